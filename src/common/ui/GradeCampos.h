#pragma once
// A register's grid column -> control map: a row chosen in the grid puts its
// cells in the window's fields, each as the field is typed (a date as its
// digits, an amount with the decimal comma, a flag as a check), so that the
// key check that follows reads what a user would have typed.
#include <QList>
#include <QString>

class QWidget;

namespace zeko::ui {

class FlexGrid;

enum class Celula {
    Texto,    // as listed: a line, a label, a text box; a combo takes the item of that code
    Aparado,  // without the blanks around it
    Digitos,  // only its digits: "31/12/2024" is typed "31122024", "12/2024" "122024"
    Data,     // a hidden yyyyMMdd twin typed as ddMMyyyy; blanks or zeros: an empty field
    Mes,      // a hidden period twin yyyyMM (a day or more after it) typed as MMyyyy
    Valor,    // a hidden plain amount ("1234.5600") typed with a decimal comma, `decimais` places
    Marca,    // a check box or option, checked when the cell is "S"
    MarcaNao, // checked unless the cell is "S" (the other option of a pair)
};

struct CampoGrade {
    int coluna;
    QWidget* controle;
    Celula como = Celula::Texto;
    int decimais = 2; // of an amount
};

// A row listed below the heading whose `colunaChave` is not blank.
bool LinhaListada(const FlexGrid& grade, int linha, int colunaChave = 0);
// The text a field takes from a cell; a flag's is "S" when it ends checked. A
// cell that is not what its kind says (an amount that does not parse) is
// taken as it stands, never as a made-up value.
QString TextoDaCelula(const QString& celula, const CampoGrade& campo);
// The cells of row `linha` in their controls, in the map's order; false, and
// nothing changed, for a row that is not listed.
bool MostraLinhaGrade(const FlexGrid& grade, int linha, const QList<CampoGrade>& campos, int colunaChave = 0);

} // namespace zeko::ui
