#pragma once
// The accounting parameters of a company (one PARAMCONTABIL row): book
// registration, journal book, accountant, current plan, account mask and the
// closing dates. MESATUAL, the start of the open period, is written only when
// the row is first recorded; the period closing advances it afterwards.
#include <QList>
#include <QString>
#include <optional>

namespace zeko::company {

struct ParamContabil {
    QString locReg, numReg, dataReg; // dates as "DDMMYYYY"
    QString numDiario, pagDiario;
    QString contador, crc, ufCrc, cpfContador;
    QString plano, mascara, nire, qualAssinante;
    QString emailContador, telContador, seqCrcContador;
    QString dataFechamentoImp, dataFechamento;
    QString mesAtual; // read only
};

// One change row of the company log.
struct AlteracaoLog {
    QString operacao, original, novo;
    bool operator==(const AlteracaoLog&) const = default;
};

// The change rows an alteration writes, in the log's order, from the values
// loaded and the values about to be stored. E-mail, telephone and CRC sequence
// are not logged.
QList<AlteracaoLog> AlteracoesParamContabil(const ParamContabil& carregado, const ParamContabil& novo);

// The mask a new row starts with.
inline const QString MascaraContaPadrao = "9.9.9.9.99.9999";

// The mask rule: 10 to 15 characters, exactly ten "9", at most five ".".
bool MascaraValida(const QString& mascara);

// Database errors propagate (DbError).
std::optional<ParamContabil> LeParamContabil(const QString& empresa);
bool ExisteParamContabil(const QString& empresa);
// MESATUAL takes the closing date.
void InsereParamContabil(const QString& empresa, const ParamContabil& p);
// The update and its change rows in one transaction; MESATUAL stays.
void AlteraParamContabil(const QString& empresa, const ParamContabil& carregado, const ParamContabil& p);

} // namespace zeko::company
