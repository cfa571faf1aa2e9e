#pragma once
// The commission data of a party (SUPADREP, one row per party, shared by every
// company): zone, market, commission type and percentage. The field checks, the
// writes and the deletion, which is refused while the current company has
// payable or receivable documents of the party. No box is shown; a database
// failure is thrown.
#include "registers/parties/CadastroCFT.h"

#include "platform/money/Money.h"

#include <QDate>
#include <QString>

namespace zeko::registers {

struct ComissaoCFT {
    QString tipo, codigo;
    QString zona = "  ", mercado = QString(10, ' '), tipoComissao = " ";
    Money percentual;
};

// A blank code is accepted as blanks; any other must be registered (`descricao`).
FalhaCFT VerificaZonaComissao(QString& zona, QString* descricao);
FalhaCFT VerificaMercadoComissao(QString& mercado, QString* descricao);
// A representative needs one.
FalhaCFT VerificaTipoComissao(QString& tipoComissao, const QString& tipoEmpresa, QString* descricao);
// 0 to 100 with at most two decimals, typed with the Brazilian marks; a text
// that is no number is 0 for any party but a representative.
FalhaCFT VerificaPercentualComissao(const QString& texto, const QString& tipoEmpresa, Money* valor);
// The four checks in order.
FalhaCFT ValidaComissao(ComissaoCFT& c, const QString& percentual);

// The writes, inside the caller's transaction: `dataHora` of the server and
// the user make the last change.
void IncluiComissao(const ComissaoCFT& c, const QDate& data, const QString& matricula);
void AlteraComissao(const ComissaoCFT& c, const QDate& data, const QString& matricula);
// In one transaction: false (nothing deleted) while the company has payable or
// receivable documents of the party.
bool ExcluiDadosComissao(const QString& empresa, const QString& tipo, const QString& codigo);

extern const char* const MsgComissaoAssociada;

} // namespace zeko::registers
