#pragma once
// The further addresses of a party (SUPAENDR), each under a two-character code
// ("00" is the party's own address, kept by the party register): the field
// checks, the whole check before a save, and the writes. No box is shown: a check
// answers the field and message of a refusal (`FalhaCFT`) and the warnings that
// do not stop a save; a database failure is thrown.
#include "registers/parties/CadastroCFT.h"

#include <QString>
#include <QStringList>

namespace zeko::registers {

// An address as the window holds it; after `ValidaEndereco` as it is stored.
struct EnderecoAlternativo {
    QString tipo, codigo, numEnder;
    QString cgc = ZerosCnpj, cpf = ZerosCpf, inscEst;
    QString cep, rua, nro, complemento, bairro, cidade, estado, pais;
};

// The country whose documents and postal codes are checked.
inline bool EnderecoNacional(const QString& pais) { return pais.trimmed() == "BR"; }

// Not blank and not "00"; the first two characters, blank-padded.
FalhaCFT VerificaCodigoEndereco(QString& numEnder);
// Zero-padded to 14 (a longer text is refused); a foreign address or a zero
// CNPJ becomes zeros unchecked. `aviso`: the CNPJ is on another address of the party.
FalhaCFT VerificaCnpjEndereco(const EnderecoAlternativo& e, QString& cgc, QString* aviso);
// The same for the CPF, kept only while the CNPJ is zero.
FalhaCFT VerificaCpfEndereco(const EnderecoAlternativo& e, QString& cpf, QString* aviso);
// The state's rule for a national address with state and registration given:
// `aviso` when the rule calls it invalid; a failure of the rule refuses.
FalhaCFT VerificaInscricaoEndereco(QString& inscricao, const QString& estado, const QString& pais, QString* aviso);
// The postal code: digits, at most eight, zero-padded. A national code must be in
// the postal-code table (`endereco`: its street, city, district and state); a
// foreign one left blank becomes zeros.
FalhaCFT ConsisteCepEndereco(QString& cep, const QString& pais, QStringList* endereco = nullptr);
// Digits only, at most five (never cut), zero-padded.
FalhaCFT VerificaNumeroEndereco(QString& nro);
// The state exists; for a national address the city exists in it.
FalhaCFT VerificaEstadoEndereco(QString& estado, const QString& cidade, const QString& pais);
FalhaCFT VerificaPaisEndereco(QString& pais);

// The whole check before a save, in the window's order; on success the address
// holds what is stored. `avisos` receives the warnings met.
FalhaCFT ValidaEndereco(EnderecoAlternativo& e, QStringList* avisos);

// The writes, inside the caller's transaction.
void IncluiEnderecoAlternativo(const EnderecoAlternativo& e);
void AlteraEnderecoAlternativo(const EnderecoAlternativo& e);
void ExcluiEnderecoAlternativo(const QString& tipo, const QString& codigo, const QString& numEnder);

// The address of a row read from SUPAENDR (CNPJ and CPF as the window shows them).
EnderecoAlternativo EnderecoDaLinha(const db::Recordset& rs);

} // namespace zeko::registers
