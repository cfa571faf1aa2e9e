#pragma once
// The e-mail queue row (GRLAEVML): built and checked in one place for every
// writer (the composing window, the mass e-mail), and the folders of the two
// attachment options (PARAMIMPEMAIL). Nothing here sends mail: the suite's
// delivery program reads the rows whose DATAEFE is NULL, sends them and stamps
// DATAEFE. What it turns into mail headers (addresses, subject, sender's name)
// is checked here, so a typed text cannot add a header of its own.
#include "common/Avisos.h"
#include "platform/db/Value.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace zeko::db {
class Database;
}

namespace zeko::mail {

// Widths of the queue row's columns.
inline constexpr int LarguraEndereco = 50;
inline constexpr int LarguraNome = 40;
inline constexpr int LarguraLista = 250;
inline constexpr int LarguraAssunto = 80;
inline constexpr int LarguraMensagem = 2000;
inline constexpr int LarguraAnexo = 150;
inline constexpr int LarguraDocumento = 10;
// A folder of PARAMIMPEMAIL.
inline constexpr int LarguraPastaAnexo = 80;

// A message as the user wrote it (apostrophes already blanks or not: the
// builder blanks them).
struct Mensagem {
    QString de;     // the sender's address (GRLAMATR.AMATR_EMAIL)
    QString deNome; // the sender's name (GRLAMATR.AMATR_NOME)
    QString para, copia, copiaOculta;
    QString assunto, corpo;
    QString anexo1, anexo2;   // as typed, or a chosen file in double quotes
    bool comCopia = false;    // a copy to the sender, added to the Cc list
    bool dobraBarras = false; // the server reads "\" as an escape: paths stored doubled
};

// The row as written, column by column in the table's order.
struct LinhaFila {
    QString de, deNome, para, paraNome;
    QDateTime dataEnvio;
    QString copiaEsc, copia, assunto, mensagem, anexo1, anexo2, documento, numero;
    // DATAEFE is always NULL when queued.
    db::Params valores() const;
};

// Which field a refusal is about (the window puts the focus there).
enum class CampoEmail {
    Nenhum,
    Remetente,
    Para,
    Copia,
    CopiaOculta,
    Assunto,
    Mensagem,
    Anexo1,
    Anexo2
};

struct ResultadoFila {
    LinhaFila linha;
    QString erro; // empty: the row may be queued
    CampoEmail campo = CampoEmail::Nenhum;
    bool ok() const { return erro.isEmpty(); }
};

// Checks the message and builds its row; `agora` is the server's clock, kept
// to the minute (seconds 00).
ResultadoFila MontaLinhaEmail(const Mensagem& m, const QDateTime& agora);

// One address: local part, "@", domain; no blank, quote, angle bracket or
// control character.
bool EnderecoValido(const QString& endereco);
// The first address of a ";"-separated list that is not valid (blanks around
// each address and empty entries aside); empty when all are.
QString EnderecoInvalido(const QString& lista);
// An attachment as its field holds it: the path without the double quotes a
// chosen file gets.
QString CaminhoAnexo(const QString& campo);

// Inserts the row with bound values.
void GravaLinhaEmail(db::Database& db, const LinhaFila& linha);

// The folder of attachment option "1" (LOCALEMAIL) or any other (LOCALANEXO),
// doubled backslashes collapsed and trimmed; "" when there is none. Without a
// PARAMIMPEMAIL row it says "Verifique os parâmetros de anexos de Email. Corrija
// e tente novamente."; a failed read comes with the answer (the program goes on).
ComAvisos<QString> ObtemPastaEmail(const QString& tipo);

} // namespace zeko::mail
