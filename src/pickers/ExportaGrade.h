#pragma once
// Export of a query grid to a text file: fixed-width (each visible column padded
// to a width taken from its width on screen) or delimited (a one-character
// delimiter after every cell), header row first, hidden columns left out.
#include <QString>
#include <QStringList>
#include <functional>
#include "common/ui/Controles.h"

namespace zeko::pickers {

struct OpcoesExportacao {
    bool semAcentos = false;
    bool delimitado = false;
    QString delimitador;     // one character, used when delimitado
    QString janelaChamadora; // the calling window's name (header rules of two queries)
    bool soDebito = false;   // the caller's "ChkDebito" checked and "ChkCredito" not
    bool soCredito = false;  // the reverse
};

// The file's lines, without line ends; a "sep=" line first when the file name is
// a CSV name and the cells are delimited.
QStringList LinhasExportacao(ui::FlexGrid& grade, const OpcoesExportacao& opcoes, const QString& arquivo);
// The same lines handed on one at a time: a long result's rows still to come
// are read a page at a time and never held whole.
void PercorreExportacao(ui::FlexGrid& grade, const OpcoesExportacao& opcoes, const QString& arquivo,
                        const std::function<void(const QString& linha)>& f);

enum class ResultadoGravacao {
    Ok,
    SemAcesso
};

// Writes the lines in the Western code page with CR LF; the file takes its name
// only once it is whole, an earlier file of that name staying as it was until
// then. SemAcesso: the folder or the file refused it (no permission, or the
// name is a folder's). Any other failure throws sys::ErroGravacao (naming the
// file and the cause: a name too long, the database's file, a read-only or
// full disk) and leaves no file behind.
ResultadoGravacao GravaArquivoExportacao(const QString& arquivo, const QStringList& linhas);
// The grid's export written as its lines are composed. A failed read of the
// rows leaves no file behind and propagates.
ResultadoGravacao GravaExportacao(const QString& arquivo, ui::FlexGrid& grade, const OpcoesExportacao& opcoes);

} // namespace zeko::pickers
