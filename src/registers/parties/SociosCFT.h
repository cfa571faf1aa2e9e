#pragma once
// The partners of a party (InfoSocioCFT), each known by its CNPJ (14
// characters) or its CPF (11 digits and three blanks): the identifier checks,
// which also find the partner registered for the party or propose the name of
// the same partner of another party, and the writes. No box is shown; a
// database failure is thrown.
#include "registers/parties/CadastroCFT.h"

#include <QDate>
#include <QString>

namespace zeko::db {
class Recordset;
}

namespace zeko::registers {

struct SocioCFT {
    QString tipo, codigo;
    QString chave; // CNPJCPF, blank-padded to 14
    QString nome, telefone, email;
    bool analisaCredito = true;
};

// What an identifier check found.
struct SocioLido {
    QString chave; // the identifier blank-padded to 14; empty for a zero identifier
    bool cadastrado = false;
    SocioCFT socio;       // the party's partner, when registered
    QString nomeProposto; // a new partner: the name it has as another party's partner
};

// The CNPJ zero-padded to 14 (letters of an alphanumeric CNPJ kept); a zero
// CNPJ passes with no identifier; wrong check digits are refused.
FalhaCFT VerificaCnpjSocio(const QString& tipo, const QString& codigo, QString& cgc, SocioLido* lido);
// The CPF zero-padded to 11; zeros, or any CPF while the CNPJ is not zero,
// becomes zeros and passes with no identifier.
FalhaCFT VerificaCpfSocio(const QString& tipo, const QString& codigo, const QString& cgc, QString& cpf,
                          SocioLido* lido);
// The whole check before a save: the texts padded, the CNPJ, then the CPF; a
// partner needs one of them. On success `s.chave` is the key to write.
FalhaCFT ValidaSocio(SocioCFT& s, QString& cgc, QString& cpf);

SocioCFT SocioDaLinha(const db::Recordset& rs);
// The CNPJ and CPF fields of a key: a key of more than 11 characters is a CNPJ.
void DocumentosDoSocio(const QString& chave, QString& cgc, QString& cpf);

// The writes, inside the caller's transaction; the date and user of the change.
void IncluiSocio(const SocioCFT& s, const QDate& data, const QString& matricula);
void AlteraSocio(const SocioCFT& s, const QDate& data, const QString& matricula);
void ExcluiSocio(const QString& tipo, const QString& codigo, const QString& chave);

} // namespace zeko::registers
