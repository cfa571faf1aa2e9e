#pragma once
// The rows of a layout listing, apart from the window: one row per field,
// grouped by file kind and line type, each group closed by its count and the
// sum of its sizes; in the payments and collection listing each field's real
// position and its mark. Also the printed lines of a row.
#include "registers/banks/Leiautes.h"

#include <QStringList>

#include <vector>

namespace zeko::registers::leiautes {

enum class Listagem {
    Edi,     // LayOut: 10 columns with "Pos. Final" and "Posição Real"
    Extrato, // LayoutEx: 8 columns, grouped by line
    Nfs,     // LayoutNFS: 7 columns, by file kind and line
    Dda      // LayoutDDA: 8 columns, by line
};

struct CampoListado {
    QString servico, linha, codigo, nome;
    int posicao = 0, tamanho = 0;
    QString natureza, tipo, conteudo, descricao;
};

struct LinhaListada {
    QStringList celulas;
    Marca marca = Marca::Nenhuma; // of "Posição Real"
};

// "#,###": thousands grouped, zero shows nothing.
QString Milhar(qint64 n);
int ColunasListagem(Listagem l);
std::vector<LinhaListada> MontaListagem(Listagem l, const std::vector<CampoListado>& campos);
// The printed lines of one listed row (one to three).
QStringList LinhasImpressas(Listagem l, const LinhaListada& linha);

} // namespace zeko::registers::leiautes
