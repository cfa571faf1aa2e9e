#pragma once
// The frame of the pickers that build their own query from criteria typed in
// the picker ("&Processar"): the criteria fields, the result grid with its
// header-click sort (one toggle for the grid), the capacity message, and the
// hand-back of a choice. Typed criteria reach the SELECT as bound values: "%"
// and "_" keep their wildcard meaning, an apostrophe is an apostrophe.
#include "common/ui/FormBase.h"
#include "common/ui/Grade.h"
#include "common/ui/Picker.h"
#include "platform/db/Value.h"

#include <QStringList>
#include "common/ui/Controles.h"

class QGroupBox;

namespace zeko::db {
class Recordset;
class TextReader;
} // namespace zeko::db

namespace zeko::ui {
class LoteLinhas;
}

namespace zeko::pickers {

// The hint of a result grid the user chooses from.
inline const QString DicaGradeEscolha =
    QString::fromUtf8("Para escolher clique duas vezes, para ordenar selecione a coluna. F2-Copia seleção ");

// A failure whose box a common routine already showed: the query stops quietly.
struct FalhaMostrada : std::exception {};

class PickerConsulta : public ui::FormBase, public ui::Picker {
    Q_OBJECT
public:
    // "&Processar": the query, its failure shown in the standard box.
    void processa();
    // A caption, when the request has one, and the option boxes it sets.
    void definePedido(const ui::PedidoPicker& pedido) override;

protected:
    PickerConsulta(QWidget* parent, const QString& nome, const QString& titulo, int larguraTwips, int alturaTwips);

    // The query of "&Processar"; raises on a failure.
    virtual void pesquisa() = 0;

    // The first focus when the picker shows.
    void showEvent(QShowEvent* evento) override;
    // After the window's rescale the option boxes are drawn again.
    void ativada() override;

    // The picker's layout: the frames side by side at the top, the buttons one
    // under another at their right, the grid below with its hint, and the hint
    // line at the bottom.
    void dispoe(const QList<QWidget*>& quadros, const QList<QPushButton*>& botoes, const QString& dicaGrade);
    // The tab order through the controls in this order.
    void ordemTabulacao(const QList<QWidget*>& ordem);
    // The option boxes the picker redraws after a rescale, and the control that
    // has the focus when it shows.
    void defineOpcoes(const QList<QCheckBox*>& opcoes, QWidget* primeiroFoco);

    // A labelled text field in the layout, with its length limit and hint.
    QLineEdit* campoTexto(QGridLayout* lay, int linha, int coluna, const char* nome, const char* rotulo, int max,
                          const char* dica);
    // The same for a criterion taking "%" and "_": the hint "Escolha <objeto>
    // que deseja consultar. Use % ou _ para definir filtros".
    QLineEdit* campoFiltro(QGridLayout* lay, int linha, int coluna, const char* nome, const char* rotulo, int max,
                           const char* objeto);
    // The frame "frameTipo" of the boxes CheckTipo(1) to CheckTipo(n), one per
    // legend, in `colunas` columns, each with the hint; `caixas[1..n]` get them.
    QGroupBox* quadroTipos(const char* titulo, const QList<const char*>& legendas, const char* dica, QCheckBox** caixas,
                           int colunas = 1);
    // The frame "frameSelecionar" ("Selecionar por") and its layout.
    QGridLayout* quadroSelecao(QGroupBox*& quadro);
    // The party criteria: the frame "Tipo de Empresa" (CheckTipo(1) to (5):
    // "Fornecedores" to "Outros") and "Selecionar por" with the patterns of code,
    // short name, legal name, CNPJ and CPF and the boxes chkStatus(0) "Ativas"
    // and (1) "Inativas", both ticked.
    struct QuadrosEmpresa {
        QGroupBox *tipo, *selecao;
        QLineEdit *codigo, *nome, *razao, *cgc, *cpf;
    };
    QuadrosEmpresa quadrosEmpresa(QCheckBox** tipos, QCheckBox** status);
    // False, after the warning, when none of the boxes is ticked.
    static bool exigeOpcao(const QList<QCheckBox*>& caixas);
    QCheckBox* caixa(QWidget* pai, const QString& nome, const char* legenda, const char* dica, bool marcada = false);
    // Enter in each field moves to the next one, the last to "&Processar".
    void encadeiaEnter(const QList<QWidget*>& campos);
    // Appends the condition with the field's text bound, when it holds more than
    // one character (one character is no filter).
    static void filtro(QString& sql, db::Params& p, const QString& condicao, const QLineEdit* campo);

    // Fills the grid from the records: rows from 1 (one empty row when none),
    // columns widened to their text with the alignment given (a negative
    // alignment: not widened, hidden key column). Stops with the capacity
    // message. Returns the rows listed.
    using Textos = std::function<QStringList(const db::Recordset&)>;
    int preencheGrade(db::Recordset& rs, const QString& formato, const QList<int>& alinhamentos, const Textos& textos,
                      const QString& msgCapacidade);
    // The same fill from a statement read a page at a time: the grid gets the
    // first rows, the rest as the view scrolls to them or whole when code
    // addresses the grid as a whole (a sort, a copy); each page widens the
    // columns to its texts. The statement stays open until its last row is read
    // or the next fill. Returns the rows listed at first.
    using TextosLidos = std::function<QStringList(const db::TextReader&)>;
    int preencheGradePaginas(const QString& sql, const db::Params& valores, const QString& formato,
                             const QList<int>& alinhamentos, const TextosLidos& textos, const QString& msgCapacidade);
    // Rows of the first screens of a paged fill.
    static constexpr int PrimeiraPaginaEscolha = 200;
    // Shows the grid (when it has data rows) with that many fixed columns.
    void mostraGrade(int colunasFixas);
    // A header click: sorts column c (or the key column) the selected rows by
    // `por`, ascending first if `crescenteAntes`; one turn for every column.
    void ordena(int coluna, ui::OrdemPor por, bool crescenteAntes);
    // The row of a double-click that may be chosen, or -1.
    int linhaEscolhida(int colunaCodigo, bool apara) const;

    // A click on the heading of a column up to `ultimaOrdenavel_`.
    virtual void ordenaColuna(int coluna) { (void)coluna; }
    // A double-click on a row that may be chosen (its code in `colunaCodigo_`,
    // `aparaCodigo_`: blanks count as empty): by default it answers the code.
    virtual void escolheLinha(int linha);
    int ultimaOrdenavel_ = -1;
    int colunaCodigo_ = 0;
    bool aparaCodigo_ = false;

    QGridLayout* grade_;
    ui::FlexGrid* grdconsulta;
    QPushButton* cmdConsultar;
    QPushButton* cmdFim;
    QLabel* lblComentario;
    ui::OrdemGrade ordem_{{}, true, true};

private:
    void iniciaGrade(const QString& formato, const QList<int>& alinhamentos);
    static void celulas(ui::LoteLinhas& lote, const QList<int>& alinhamentos, const QStringList& textos);
    QList<QCheckBox*> opcoes_;
    QWidget* primeiroFoco_ = nullptr;
};

// The text of a nullable column, a null as empty.
QString texto(const db::Recordset& rs, const char* coluna);
// "YYYYMMDD" shown as "DD/MM/YYYY" by position; blank as 10 blanks.
QString DataDeAnoMesDia(const QString& aaaammdd);

} // namespace zeko::pickers
