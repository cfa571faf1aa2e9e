#pragma once
// The connection file (an "*.INI" in the program folder): one item per line,
// key "=" value, every value scrambled. Example, before scrambling:
//   Servidor de Dados SQL=SQLITE
//   String de Conexão=DATABASE=zeko.db;
//   Separador Decimal=.
//   Rotinas Específicas=
// Items with other keys are skipped; a key given twice keeps its last value.
// Items are written between double quotes, which the reading removes.
#include <QByteArray>
#include <QString>

namespace zeko::shell {

inline const QString ChaveServidor = QStringLiteral("Servidor de Dados SQL");
inline const QString ChaveString = QString::fromUtf8("String de Conexão");
inline const QString ChaveSeparador = QStringLiteral("Separador Decimal");
inline const QString ChaveRotinas = QString::fromUtf8("Rotinas Específicas");

struct ValoresConexao {
    QString servidor;
    QString string;
    QString separador;
    QString rotinas;
};

enum class LeituraConexao {
    Lido,
    Vazio,
    NaoAbriu
};

// Reads and unscrambles the known keys; "Vazio" for a file without a single
// byte or one that is no text (binary): both are "Arquivo inválido".
LeituraConexao LeArquivoConexao(const QString& caminho, ValoresConexao& valores, QString* erro = nullptr);

// One item as written: between double quotes, so that a comma of the plain
// value (the decimal separator ",") does not end the item; CR LF at the end.
QByteArray LinhaArquivoConexao(const QString& chave, const QString& valor);

// Writes the four items in their order, each value scrambled. A value holding a
// double quote or a line break could not be read back: nothing is written and
// the reason is returned. Empty text on success.
QString GravaArquivoConexao(const QString& caminho, const ValoresConexao& valores);

// The text of a connect string between "UID=" and the next ";" (to the end
// when there is none).
QString UsuarioDaConexao(const QString& conexao);

} // namespace zeko::shell
