#pragma once
// The withholding codes of the annual withholding return per company and party
// (PARAMDIRFEMP): six codes of the withholding-code table (kind 'DIRF'), of the
// party's group: 'PF' for a natural person, 'PJ' for a legal one. No box is
// shown; a database failure is thrown.
#include "registers/parties/CadastroCFT.h"

#include <QDate>
#include <QString>

namespace zeko::registers {

// The six codes in the window's order: IRRF, INSS, CSLL, COFINS, PIS/PASEP, ISS.
inline constexpr int CodigosDirf = 6;
extern const char* const ColunasDirf[CodigosDirf]; // CRIRRF ... CRISS
extern const char* const CamposDirf[CodigosDirf];  // txtCRIRRF ... txtCRISS

struct EmpresaDirf {
    QString razaoSocial;
    QString grupo = "  "; // "PF", "PJ", or two blanks for no party
    bool inativa = false;
};

// The party of the type and typed code: digits, 1 to 99999, zero-padded; it must
// be registered. Its group, legal name and whether its status is inactive.
FalhaCFT ConsisteEmpresaDirf(const QString& tipo, QString& codigo, EmpresaDirf* empresa);
// The group of a registered party ("PF" or "PJ"; two blanks for none).
QString GrupoDirf(const QString& tipo, const QString& codigo);
// A code typed in field `campo`: not blank, zero-padded to four, registered for
// the group (any group while it is blank); `descricao` its description.
FalhaCFT VerificaCodigoDirf(QString& codigo, const QString& grupo, const char* campo, QString* descricao);

struct ParametroDirf {
    QString empresa, tipo, codigo;
    QString codigos[CodigosDirf];
};

// The whole check of the codes: an empty code is checked as "0000".
FalhaCFT ValidaCodigosDirf(ParametroDirf& p, const QString& grupo);

// The writes, inside the caller's transaction, with the date and user of the change.
void IncluiDirf(const ParametroDirf& p, const QDate& data, const QString& matricula);
void AlteraDirf(const ParametroDirf& p, const QDate& data, const QString& matricula);
void ExcluiDirf(const QString& empresa, const QString& tipo, const QString& codigo);

} // namespace zeko::registers
