#pragma once
// Forms described as tables of fields. Each field has its name (the control's
// object name), its label, its width in characters, its hint, its kind and,
// when it differs from the kind's, its mask; one builder lays them out on a
// grid, one field per row unless a field has no label (then it joins the row
// above, in its own column). Every field built here:
// - holds at most its width in characters (a character outside the basic plane
//   counts once and is never cut in half);
// - is as wide as its width in its current font (also after the window's
//   rescaling changed the font): a 2-digit code gets a narrow field, a masked
//   field room for its whole mask; a text longer than 45 characters scrolls in
//   a field of 45, so that windows fit a 1024-pixel screen;
// - shows the beginning of a text the program puts into it while it does not
//   have the focus.
#include <QLabel>
#include <QList>
#include <QPair>
#include <QString>
#include "common/Codigos.h"
#include "common/ui/Controles.h"

class QLayout;

namespace zeko::ui {

class FormBase;

enum class TipoCampo {
    Texto,          // free text
    Combo,          // editable list; what is typed stays as typed (no case folding)
    Data,           // "##/##/####"
    Cnpj,           // "@@@.@@@.@@@/@@@@-##", 15 digits or capitals (the alphanumeric CNPJ)
    Cpf,            // "#########-##", 11 digits
    Cep,            // "#####-###"
    Telefone,       // "(##) ####-####", 10 digits
    Digitos,        // digits only, as many as the width
    Valor,          // an amount as typed ("1.234,56"): free text, as wide as its width in digits
    ValorColuna,    // an amount of a NUMERIC(15,2) column: as Valor, and always room for the widest one formatted
    Leitura,        // shown, neither typed into nor in the tab order
    ValorLido,      // an amount of a NUMERIC(15,2) column shown as Leitura: wide enough for the widest one formatted
    Codigo,         // a key code: on leaving, apostrophes blanked and blank-padded to its width
    CodigoNumerico, // a numbered key code: on leaving, zero-padded on the left to its width
};

// "-9.999.999.999.999,99": what an amount field of a NUMERIC(15,2) column must hold, whatever
// width it shows, so that neither typing nor reformatting ever cuts a value.
inline constexpr int LarguraValorColuna = 21;

struct Campo {
    const char* nome;      // object name (UTF-8)
    const char* rotulo;    // label text; nullptr: joins the row above
    int largura = 0;       // characters (0: the kind's)
    const char* dica = ""; // hint shown in the comment line
    TipoCampo tipo = TipoCampo::Texto;
    const char* mascara = nullptr;    // the kind's mask unless given ("#" a digit, "@" a digit or capital letter)
    int coluna = 1;                   // grid column of the field
    int colunas = 1;                  // grid columns it spans
    const char* nomeRotulo = nullptr; // object name of the label, when it has one
    int decimais = 2;                 // kinds Valor, ValorColuna: the decimals the amount's column keeps
};

// The input mask of a kind ("##/##/####"); empty for unmasked kinds.
QString MascaraDoTipo(TipoCampo tipo);

// What `MontaCampos` built: the row after the last field (it converts to that
// row, for callers that only lay out more rows) and the controls by their names,
// typed. A name that is not among the fields built, or a field of another kind,
// raises the control-not-found error at once, when the window is built.
class CamposMontados {
public:
    int linha = 0;
    operator int() const { return linha; }

    QLineEdit* texto(const char* nome) const;     // every kind but Combo
    QComboBox* lista(const char* nome) const;     // Combo
    QLabel* rotulo(const char* nomeRotulo) const; // the label named by `nomeRotulo`
    QWidget* campo(const char* nome) const;

private:
    friend CamposMontados MontaCampos(FormBase*, QGridLayout*, int, const QList<Campo>&);
    QWidget* procura(const char* nome, bool rotulo) const;
    QWidget* janela_ = nullptr;
    QList<QPair<QString, QWidget*>> campos_;
    QList<QPair<QString, QLabel*>> rotulos_;
};

// Builds the fields from row `linha` on. Hints go to the window's comment line
// through `setDica`.
CamposMontados MontaCampos(FormBase* janela, QGridLayout* lay, int linha, const QList<Campo>& campos);

// One field as the builder makes it, without placing it.
QWidget* CriaCampo(FormBase* janela, const Campo& campo);

// A label with its object name: a caption, or a value the window shows
// ("txtDescriçãoPlano"). A text longer than the room the label has is shown
// elided (text() keeps it whole), so a long description never squeezes the
// window's fields.
QLabel* CriaRotulo(QWidget* janela, const char* nome, const char* texto = "");

// A button with its caption and, when given, its hint.
QPushButton* CriaBotao(FormBase* janela, const char* nome, const char* legenda, const char* dica = "");

// A window's button bar: each button built as CriaBotao builds it, then put in
// the next column of row `linha` of a grid, at the end of a box layout, or
// nowhere (no layout: the window places it). With `dicaVazia` an empty hint is
// kept too, so the button clears the comment line when it takes the focus.
class BarraBotoes {
public:
    BarraBotoes(FormBase* janela, QLayout* lay, int linha = 0, bool dicaVazia = false)
        : janela_(janela), lay_(lay), linha_(linha), dicaVazia_(dicaVazia) {}
    QPushButton* operator()(const char* nome, const char* legenda, const char* dica = "");
    // At that column (the next buttons follow it).
    QPushButton* operator()(const char* nome, const char* legenda, const char* dica, int coluna);
    // At that row and column of the grid (the next buttons follow it).
    QPushButton* operator()(const char* nome, const char* legenda, const char* dica, int linha, int coluna);

private:
    FormBase* janela_;
    QLayout* lay_;
    int linha_;
    bool dicaVazia_;
    int coluna_ = 0;
};

// A code field (kinds Codigo, CodigoNumerico) set to its column's form, as on
// leaving it (a blank one as its column stores no code). Any other control is left alone. False when
// the text does not fit the width (left whole, for its check to refuse).
bool NormalizaCampoCodigo(QWidget* campo);
// The code a field holds, written back in its column's form (apostrophes
// blanked). A text too wide for the code's column, which only the program can
// put there, raises ErroCodigoLargo and is left as it is.
QString TextoDigitadoDoCodigo(const QLineEdit* campo); // apostrophes blanked
void MostraCodigo(QLineEdit* campo, const QString& texto);
template <class C>
C CodigoDoCampo(QLineEdit* campo) {
    const C c(TextoDigitadoDoCodigo(campo));
    MostraCodigo(campo, c.texto());
    return c;
}
// The same for a code of no code type: the field's own width and padding
// (kind CodigoNumerico: zeros on the left; any other: blanks on the right).
QString TextoDoCodigo(QLineEdit* campo);

// Amount fields: those of kinds Valor and ValorColuna, and any other given
// its decimals, know the decimals of the column they are written to. What is
// typed with more is refused, never rounded: on Enter in the field, and by the
// register frame's save for every amount field of the window before its own
// check ("O valor 1,2399 tem mais casas decimais do que o campo admite (2).").
void DefineCasasDecimais(QLineEdit* campo, int casas);
// The field's decimals; -1 for a field that is no amount field.
int CasasDecimaisDoCampo(const QWidget* campo);
// False (the refusal shown, the focus back in the field) when the amount field
// holds more decimals than it admits; true for any other field.
bool ConfereCasasDecimais(QWidget* campo);
// The same for each enabled amount field of the window, in the order they were
// made, leaving out those of windows placed inside it (which check their own).
bool ConfereCamposValor(QWidget* janela);

// The limit of a text box in characters (see above).
void LimitaCaracteres(QLineEdit* campo, int largura);
// A field that holds a text of any length (a file's path) while it shows the width it was built with.
void SemLimiteCaracteres(QLineEdit* campo);
// A field built elsewhere sized as the builder sizes its fields: `caracteres`
// wide (digits when `digitos`) in its current font, whatever the font becomes.
void DimensionaCampo(QWidget* campo, int caracteres, bool digitos);

// A label showing a value: as wide as its text when there is room, down to ten
// characters when there is not, the rest elided; a stored value's trailing
// blanks are neither shown nor given room (text() keeps them).
class RotuloValor : public QLabel {
public:
    explicit RotuloValor(QWidget* parent);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    bool textoSimples() const;
};

// The comment line "lblComentário": one line of fixed height whose width the
// text never changes; a longer text is shown elided, text() keeps it whole.
class RotuloComentario : public QLabel {
public:
    explicit RotuloComentario(QWidget* parent);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;
};

} // namespace zeko::ui
