/*
 * Prepares the grid of generated lines and frames each fill: inicia sets the nine visible headings
 * before rows are added, and termina settles the widths once they are in.
 */
#include "accounting/closing/GradeLinhasGeradas.h"

#include "common/ui/FlexGrid.h"

namespace zeko::accounting {

GradeLinhasGeradas::GradeLinhasGeradas(QWidget* janela, ui::FlexGrid* grade) : janela_(janela), grade_(grade) {
    grade_->setEnabled(false);
    grade_->setRows(1);
    grade_->setCols(ColunasLinhasGeradas);
    ui::LigaGrade(
        grade_, janela_,
        [this](int coluna) {
            // The heading counts as a row, so three rows mean two lines; with fewer there is
            // nothing to reorder and ordem_ stays untouched.
            if (grade_->rows() >= 3) ordem_.ordena(*grade_, coluna);
        },
        {});
}

void GradeLinhasGeradas::inicia(const ui::AlinhamentoColuna& alinhamento) {
    static const QStringList titulos{"Linha", QString::fromUtf8("C.Contábil"), "Unidade", "Centro Cont.",
                                     QString::fromUtf8("Aplicação"), QString::fromUtf8("Lançamento"),
                                     QString::fromUtf8("Referência"), "Valor", "S"};
    ui::IniciaGrade(janela_, 1, ColunasLinhasGeradas, titulos, alinhamento);
}

void GradeLinhasGeradas::termina() { ui::MostraGradeCheia(*grade_, ColunasLinhasGeradas, ColunaValorGerado); }

} // namespace zeko::accounting
