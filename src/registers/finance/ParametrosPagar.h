#pragma once
// The payables rules of a company (PARAMPAGP) as the payables checks read them,
// the category permissions they enforce, and what the payables parameter
// windows share: the day limit as typed, the statuses that block authorisation
// and the taxes whose payables are generated with their pending documents.
// A switch counts as on only when it holds 'S'. A database failure answers
// Falha (or no value) with the failure, said with the routine's line, in
// `avisos` for the window to show; the permission routines answer Falha too,
// so a failed check never lets a category through.
#include "common/Consultas.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace zeko::registers {

// The switches of the current company's rules.
RespostaLida CriticaAplicacaoCategoria();
RespostaLida CriticaTipoEmpresaCategoria();
RespostaLida CriticaInclusaoVencidos();
RespostaLida CriticaAlteracaoBaixa();
RespostaLida CriticaMatriculaAutorizacao();
// The whole part of the company's day limit; 0 without a row.
ComAvisos<std::optional<int>> ObtemDiasCriticaVencimento(const QString& empresa);

// Sim when the rule is off, or on and the permission row exists. The codes are
// blank-padded to their columns; a longer code finds no row.
RespostaLida PermiteCategoriaAplicacao(const QString& empresa, const QString& aplicacao, const QString& categoria);
RespostaLida PermiteCategoriaTipoEmpresa(const QString& empresa, const QString& tipo, const QString& categoria);

// "Empresa: XX Unidade: YYYYYYYY" of the first payable document of the party
// with that type, series and number in any company; empty when none.
DescricaoLida DescreveDocumentoPagar(const QString& tipo, const QString& codigo, const QString& documento,
                                     const QString& serie, const QString& numero);

// The due-date limits in force: Sim when the switch is 'S' and the date is
// stored; the date then goes into the variable, which otherwise stays.
extern QDate DataLimiteBaixa;
extern QDate DataLimiteVencCons;
RespostaLida ObtemDataBaixaLimite();
RespostaLida ObtemVencimentoLimite();

// Over the application rows of an instalment: selector "CP" the payables rows
// (with the party), any other the receivables rows. Sim when there is more
// than one row; for advances, when a row of another category has the
// category's advance mark equal to the flag ("S", else "N").
RespostaLida ContaAplicacoesParcela(const QString& seletor, const QString& unidade, const QString& tipo,
                                    const QString& codigo, const QString& documento, const QString& serie,
                                    const QString& numero, const QString& parcela);
RespostaLida ContaAplicacoesAdiantamento(const QString& seletor, const QString& unidade, const QString& tipo,
                                         const QString& codigo, const QString& documento, const QString& serie,
                                         const QString& numero, const QString& parcela, const QString& categoria,
                                         const QString& adiantamento);

// The day limit as typed: digits in the program's format ("1234", "1.234")
// from 0 to 9999; a fraction or a sign is refused, a number beyond 16 bits is
// Excede (the field then shows "0").
struct DiasLimite {
    enum Estado {
        Valido,
        Invalido,
        Excede
    } estado = Invalido;
    int dias = 0;
};
DiasLimite LeDiasLimite(const QString& texto);
// "#,##0" in the program's format: 1234 is "1.234".
QString FormataDias(int dias);
// A limit date as typed (its digits, "DDMMYY" widened): the date, or the
// message that refuses it. Today passes, an earlier day does not.
struct DataLimiteDigitada {
    QDate data;
    QString erro;
};
DataLimiteDigitada LeDataLimite(const QString& digitos, const QDate& hoje);

// The statuses whose documents may block authorisation, in the order they are
// written: the check box, its caption and the stored code.
struct StatusBloqueio {
    const char* caixa;
    const char* legenda;
    const char* codigo;
};
extern const QList<StatusBloqueio> StatusBloqueios;
// Makes the company's stored set of the six statuses the ticked set (codes as
// stored, "A "), in one transaction: the set becomes the ticked one or stays
// as it was. Rows already stored keep their date and user; rows of other
// codes are left alone. Database errors propagate.
void GravaBloqueios(const QString& empresa, const QSet<QString>& marcados, const QString& matricula,
                    const QDate& hoje);

// The taxes whose payable is generated: the list text, the stored code and
// the codes of the pending documents it covers (a joint code covers its
// single taxes).
struct ImpostoRetido {
    const char* texto;
    const char* codigo;
    QStringList pendentes;
};
extern const QList<ImpostoRetido> ImpostosRetidos;
// The tax of a list text or of a stored code; nullptr for any other.
const ImpostoRetido* ImpostoDoTexto(const QString& texto);
const ImpostoRetido* ImpostoDoCodigo(const QString& codigo);
// Sim when the company has a withheld-tax document of that unit and payee
// for one of the tax's codes that is not effected yet.
RespostaLida ExistemDocumentosImposto(const QString& empresa, const QString& unidade, const QString& tipo,
                                      const QString& codigo, const ImpostoRetido& imposto);

} // namespace zeko::registers
