#pragma once
// The scrambler of the connection-file values: the server kind and the connect
// string (with the database user and password) are never stored in plain text.
// Each character is swapped through one of two substitution alphabets; the
// alphabet in use changes whenever a character has been seen twice. Blanks,
// commas and double quotes are outside the alphabets (copied unchanged), so the
// scrambler never puts a comma or a quote into a value, which would cut the
// item when the file is read.
#include <QString>

namespace zeko::shell {

enum class ModoEmbaralha {
    Embaralha = 1,
    Desembaralha = 2
};

// The processed value blank-padded or cut to tamanho characters.
QString EmbaralhaTextoConexao(const QString& valor, int tamanho, ModoEmbaralha modo);

} // namespace zeko::shell
