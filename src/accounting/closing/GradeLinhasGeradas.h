#pragma once
// The grid of a generated batch's lines, as the annual-closing and the
// apportionment windows show it: "Linha" to "S", then the dates and the value
// again as hidden sort twins (yyyyMMdd, plain number). A click on a heading
// sorts by it (the dates and the value numerically by their twins), one turn
// for every column.
#include "common/ui/EnchimentoGrade.h"
#include "common/ui/Grade.h"

#include "common/ui/Controles.h"

namespace zeko::accounting {

inline constexpr int ColunasLinhasGeradas = 12;
inline constexpr int ColunaValorGerado = 7;

class GradeLinhasGeradas {
public:
    // Over the window's "grdconsulta", empty and disabled until filled.
    GradeLinhasGeradas(QWidget* janela, ui::FlexGrid* grade);
    ui::FlexGrid& grade() const { return *grade_; }
    // The start of a fill: the headings aligned as the window shows them.
    void inicia(const ui::AlinhamentoColuna& alinhamento);
    // The end of a fill: "Valor" takes the width the other columns leave.
    void termina();

private:
    QWidget* janela_;
    ui::FlexGrid* grade_;
    ui::OrdemGrade ordem_{ui::OrdemGrade::ComGemeas(9, 5, ColunaValorGerado, 4), true};
};

} // namespace zeko::accounting
