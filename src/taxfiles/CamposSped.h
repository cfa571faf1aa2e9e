#pragma once
// Pieces the digital bookkeeping files share: the amount text and its D/C
// mark, the masked account codes and their parents by grade, the account
// nature, the referential mapping, the result accounts before the closing
// batch and the company's signers.
#include "platform/money/Money.h"
#include "taxfiles/Registros.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace zeko::db {
class Database;
class Value;
} // namespace zeko::db

namespace zeko::taxfiles {

// A column's text: empty for a null; trimmed; without its trailing blanks.
QString TextoSped(const db::Value& v);
QString AparadoSped(const db::Value& v);
QString SemFimBrancosSped(const db::Value& v);

// Decimal comma, no thousands mark, no trailing zero decimals ("1234,5",
// "100"). More than two decimals or more than 19 digits refuse the file,
// naming the record and its key.
QString ValorSped(const Money& m, const QString& registro, const QString& chave);
// ValorSped's text appended to `destino` when the amount has at most two
// decimals; false, nothing appended, when only ValorSped can tell.
bool AcrescentaValorSimplesSped(const Money& m, QByteArray& destino);
// "C" below zero, else "D" (zero included).
QString IndicadorDc(const Money& m);

// The account code laid on the company's mask.
QString ContaSped(const QString& codigo);

// The entry lines a file carries, those of effectuated batches (an open batch
// is in no balance either): a condition on the LOTEDETALHE rows under `alias`.
QString LinhaDeLoteEfetivado(const QString& alias);
// Whether the period holds an entry line of a value other than zero; with
// `soEfetivados`, one a book carries (of an effectuated batch): without one
// there is no book.
bool TemLancamentosSped(db::Database& banco, const QString& empresa, const QString& plano, const QDate& inicio,
                        const QDate& fim, bool soEfetivados = true);
inline const char* const MsgSemLancamentosSped =
    "Não existem lançamentos contábeis para o período informado. Verifique e corrija.";
// The company's NIRE (accounting parameters) that is not its state's: the
// refusal naming the field to mend; empty for a sound NIRE or none.
QString FaltaNireSped(db::Database& banco, const QString& empresa);
// The batches with lines in the period that are not effectuated, by code: no
// file carries them.
QStringList LotesNaoEfetivados(db::Database& banco, const QString& empresa, const QString& plano,
                               const QDate& inicio, const QDate& fim);

// The code lengths of grades 1 to 4 in a plan (index = grade; 0 when absent).
using LargurasGrau = std::array<int, 5>;
LargurasGrau LeLargurasGrau(db::Database& banco, const QString& empresa, const QString& plano);
// The masked parent of an account: empty for grade 1, else its prefix as long
// as the codes of the grade above.
QString PaiPorGrau(const LargurasGrau& larguras, const QString& codigo, int grau);

// "01" assets, "02" liabilities, "03" equity, "04" result, "09" others.
QString NaturezaContaSped(const QString& resultado, const QString& grupo);

// Each account's referential accounts of a referential chart valid on `data`,
// keyed by the trimmed account code, each listed once in code order.
QHash<QString, QStringList> ReferenciaisSped(db::Database& banco, const QString& empresa, const QString& planoRef,
                                             const QDate& data);

// The result accounts' balances of the month of `fim` before the closing batch,
// by account code (trimmed), in code order: the I355 lines of every file that
// writes them, each naming its own fields.
struct SaldoAntesEncerramento {
    QString codigo;
    Money saldo;
};
std::vector<SaldoAntesEncerramento> SaldosAntesDoEncerramentoSped(db::Database& banco, const QString& empresa,
                                                                  const QString& plano, const QDate& fim);
// I355 in the FCONT file's positional form, after the I350 line of that date.
void AntesDoEncerramentoSped(db::Database& banco, ArquivoRegistros& a, const QString& empresa, const QString& plano,
                             const QDate& fim);

// The CNPJ of a holder registered as a company (its register stores a CPF of
// zeros beside the CNPJ); empty for a person.
QString CnpjDoTitular(const QString& cpf, const QString& cnpj);

struct SignatarioSped {
    QString nome, cpf, qualificacao, descricao, email;
    QString descricaoComoGravada; // the qualification's description with its trailing blanks
    bool respLegal = false;       // the company's legal responsible (TITULAR.RESPLEGAL)
    QString cnpj;                 // a holder that is a company: its CNPJ (CnpjDoTitular)
    bool pessoaJuridica() const { return !cnpj.isEmpty(); }
    // What a CPF-or-CNPJ field carries: the CNPJ of a company, never its CPF of zeros.
    const QString& documento() const { return pessoaJuridica() ? cnpj : cpf; }
};
// The company's signers (TITULAR.SIGNATARIO = 'S') with a registered qualification, by name.
std::vector<SignatarioSped> SignatariosSped(db::Database& banco, const QString& empresa);

} // namespace zeko::taxfiles
