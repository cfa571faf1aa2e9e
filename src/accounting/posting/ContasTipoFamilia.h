#pragma once
// Accounts kept per party and the account templates per party type and per
// product family: the exchange-variation accounts of a party
// (CCTipoEmpresaVM), the account of a party type (CCTipoEmp) pushed into the
// party register, and the accounts of a sales or material family
// (CCFamiliaV, CCFamiliaM) pushed into the integrated application's item
// registers with a change-log row per register row. The routines show no box;
// codes arrive normalized (blank-padded to their columns).
#include "platform/db/Fwd.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

namespace zeko::accounting {

// ---- Exchange-variation accounts per party -----------------------------------

struct VariacaoEmpresa {
    QString tipo;   // 1
    QString codigo; // 5 digits
    QString plano;  // the plan the accounts were checked in
    // Unrealised asset, unrealised liability, realised asset, realised liability.
    std::array<QString, 4> contas;
    QString observacao; // 80
};

// "7" is the party "00007"; apostrophes become blanks. A longer text stays whole.
QString CodigoEmpresaDigitado(const QString& texto);

std::optional<VariacaoEmpresa> LeVariacaoEmpresa(const QString& empresa, const QString& tipo, const QString& codigo);
VariacaoEmpresa VariacaoDaLinha(const db::Recordset& rs);
void InsereVariacaoEmpresa(const QString& empresa, const VariacaoEmpresa& v, const QDate& data, const QString& usuario);
int AlteraVariacaoEmpresa(const QString& empresa, const VariacaoEmpresa& v, const QDate& data, const QString& usuario);
int ExcluiVariacaoEmpresa(const QString& empresa, const QString& tipo, const QString& codigo);
// Every party of the type.
int ExcluiTipoVariacaoEmpresa(const QString& empresa, const QString& tipo);

// The four accounts to every party of the type in the code range that has no
// row yet, in the current plan and with a blank observation; one transaction.
// Returns the rows written.
int CopiaVariacaoFaixaEmpresas(const QString& empresa, const QString& tipo, const QString& inicial,
                               const QString& final, const QString& plano, const std::array<QString, 4>& contas,
                               const QDate& data, const QString& usuario);

// ---- Party account per party type ----------------------------------------------

struct ContaTipoEmpresa {
    QString plano; // 3
    QString tipo;  // 1
    QString conta; // 10
};

std::optional<ContaTipoEmpresa> LeContaTipoEmpresa(const QString& empresa, const QString& plano, const QString& tipo);
void InsereContaTipoEmpresa(const QString& empresa, const ContaTipoEmpresa& c, const QDate& data,
                            const QString& usuario);
int AlteraContaTipoEmpresa(const QString& empresa, const ContaTipoEmpresa& c, const QDate& data,
                           const QString& usuario);
int ExcluiContaTipoEmpresa(const QString& empresa, const QString& plano, const QString& tipo);

// The type's account of the plan (blank-padded to 11) into every party of the
// type in the code range, whatever account it had; one transaction. Returns
// the parties updated (0 when the plan keeps no account for the type).
int AtualizaContasEmpresas(const QString& empresa, const QString& plano, const QString& tipo, const QString& inicial,
                           const QString& final);

// ---- Accounts per sales or material family -----------------------------------------

// What differs between the sales families and the material families.
struct DefinicaoFamilia {
    QString tabela;           // CCFamiliaV
    QString familias;         // GRLAFAVE
    QString codigoFamilia;    // AFAVE_CODIGO
    QString descricaoFamilia; // AFAVE_DESCRICAO
    QStringList contas;       // template columns, in the table's order
    QString vinculo;          // VNDADFIT: the family of each item
    QString vinculoItem, vinculoFamilia;
    QString registro; // VNDAVITM
    QString registroEmpresa, registroUnidade, registroItem;
    QStringList contasRegistro; // the register's columns, as `contas`
};
const DefinicaoFamilia& FamiliaVendas();
const DefinicaoFamilia& FamiliaMateriais();

struct ContasFamilia {
    QString plano;      // 3
    QString familia;    // 10
    QStringList contas; // as DefinicaoFamilia::contas
};

std::optional<ContasFamilia> LeContasFamilia(const DefinicaoFamilia& d, const QString& empresa, const QString& plano,
                                             const QString& familia);
ContasFamilia ContasFamiliaDaLinha(const DefinicaoFamilia& d, const db::Recordset& rs);
void InsereContasFamilia(const DefinicaoFamilia& d, const QString& empresa, const ContasFamilia& c, const QDate& data,
                         const QString& usuario);
int AlteraContasFamilia(const DefinicaoFamilia& d, const QString& empresa, const ContasFamilia& c, const QDate& data,
                        const QString& usuario);
int ExcluiContasFamilia(const DefinicaoFamilia& d, const QString& empresa, const QString& plano,
                        const QString& familia);

struct AtualizacaoItens {
    QString empresa, plano;
    QString familiaInicial, familiaFinal; // 10
    QString itemInicial, itemFinal;       // 16
    QString usuario;
};
struct ResultadoAtualizacaoItens {
    int itens = 0;       // items of the families in the ranges
    int atualizados = 0; // register rows updated (one log row each)
};
// The family accounts (blank-padded to 11) into the register rows of every
// item of the ranges, in item order; each item's update and its log rows
// (stamped by `relogio`) in one transaction. A failure throws with the items
// before it kept; `r` holds what was done so far.
void AtualizaContasItens(const DefinicaoFamilia& d, const AtualizacaoItens& a,
                         const std::function<QDateTime()>& relogio, ResultadoAtualizacaoItens& r);

} // namespace zeko::accounting
