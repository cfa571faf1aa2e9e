/*
 * Fills a window's grid from one query and holds two helpers for the user id field. The load hides
 * and disables the grid, sizes the columns from the headings on, adds the records as one batch and
 * shows the grid again only after a good read. The other two bring the focus back to a field with
 * its entry action run, and turn typed text into a key.
 */
#include "registers/users/GradeUsuarios.h"

#include "common/Consultas.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/FormBase.h"
#include "common/ui/Grade.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "registers/users/Matriculas.h"

#include <optional>

namespace zeko::registers {

bool CarregaGradeUsuarios(ui::FormBase* janela, const GradeUsuarios& g, const QString& sql, const db::Params& valores,
                          const std::function<QStringList(const db::Recordset&)>& celulas) {
    ui::FlexGrid* grade = ui::GradeDoForm(1, janela);
    // Held in an optional so that the catch block can end the busy state before FalhaLeitura shows
    // its box.
    std::optional<ui::Ampulheta> ocupado(std::in_place);
    const int n = int(g.titulos.size());
    grade->setEnabled(false);
    grade->setVisible(false);
    grade->setRows(1);
    grade->setCols(n);
    grade->setFixedCols(0);
    ui::ZeraLargurasGradeDoForm(1, janela, n);
    for (int c = 0; c < n; ++c) {
        grade->setTextMatrix(0, c, g.titulos[c]);
        ui::AjustaCelulaGradeDoForm(1, janela, 0, c, g.alinhamentos.value(c, 1), g.titulos[c]);
    }
    bool falhou = false;
    try {
        db::Recordset rs = banco().snapshot(sql, valores);
        ui::LoteLinhas lote(1, janela);
        lote.reserva(rs.recordCount());
        for (; !rs.eof(); rs.moveNext()) {
            const QStringList l = celulas(rs);
            if (l.isEmpty()) continue;
            lote.novaLinha();
            for (int c = 0; c < n; ++c) lote.celula(c, g.alinhamentos.value(c, 1), l.value(c));
        }
        lote.grava();
    } catch (const std::exception& e) {
        ocupado.reset();
        falhou = ui::FalhaLeitura(e);
    }
    if (falhou) return true;
    // With no record added only the heading row exists; the extra empty row gives setRow(1) below
    // a row to select.
    if (grade->rows() == 1) grade->setRows(2);
    grade->setFixedRows(1);
    int soma = 0;
    for (int c = 0; c < n; ++c) soma += grade->colWidth(c);
    const int largura = int(grade->width() * ui::FlexGrid::twipsPerPixel());
    // Widths are in twips, with 400 kept free. In a grid of 9000 whose columns add up to 6000, the
    // wide column grows by 2600, to a total of 8600.
    if (soma < largura - 400) grade->setColWidth(g.colunaLarga, grade->colWidth(g.colunaLarga) + largura - 400 - soma);
    grade->setRow(1);
    grade->setCol(0);
    grade->setEnabled(true);
    grade->setVisible(true);
    return false;
}

void VoltaAoCampo(QWidget* campo, const std::function<void()>& entra) {
    const bool jaEstava = campo->hasFocus();
    campo->setFocus();
    // A field that already has the focus gets no new focus event, and one that could not take it
    // gets none either, so `entra` is called by hand in both cases.
    if (jaEstava || !campo->hasFocus()) entra();
}

QString ChaveMatricula(const QString& texto) {
    // One rule for every id: upper case (every letter, not only ASCII), as the
    // session compares it.
    return PreencheChave(SemAspas(texto).toUpper(), LarguraMatricula);
}

} // namespace zeko::registers
