#pragma once
// The frame of the query windows (ledgers, trial balances, journal): a plan
// field checked against the company's plans, optional account range and entry
// date fields, one result grid "grdconsulta" and the buttons "&Consultar",
// "&Imprimir", "&Gera Arq.", "&Limpar" and "&Fim".
//
// A window derived from it only says what its query computes: the reader
// returns the grid rows as data (ResultadoConsulta) and the frame shows them,
// with "Sem movimento" when there are none. A long result comes as its first
// page and the pages after it: the first screenful is painted at once and the
// rest appended page by page. A database error stops the query
// with the standard box and leaves an empty grid: never half a result.
// Printing composes every line first and then draws the pages on the page
// frame of every listing (155 columns of Courier New 8, landscape, header on
// each page).
#include "common/Sessao.h"
#include "common/reports/QuadroRelatorio.h"
#include "common/ui/FormBase.h"
#include "common/ui/Grade.h"

#include <QDate>
#include <QStringList>
#include <functional>
#include <vector>
#include "common/ui/Controles.h"

class QGroupBox;
class QVBoxLayout;

namespace zeko::ui {

class FlexGrid;

// One column of a result grid: heading, heading alignment, cell alignment
// (the grid's alignment codes: 1 left, 4 centre, 6 right-top, 7 right).
struct ColunaConsulta {
    QString titulo;
    int alinhamentoTitulo = 1;
    int alinhamento = 1;
    bool oculta = false; // kept at width 0: the window reads it, nobody sees it
    // Measured for the column's width in place of each cell's text.
    QString amostra = {};
    // The cell alignment of the detail rows (see ResultadoConsulta::detalhe); -1: the same.
    int alinhamentoDetalhe = -1;
};

// What a query hands to the frame: the grid as data.
struct ResultadoConsulta {
    std::vector<ColunaConsulta> colunas;
    std::vector<QStringList> linhas;
    // Print and export are offered (the general ledger offers them once it read
    // any account, even when no row came of it).
    bool habilitaSaida = false;
    // The single row of an empty result.
    QString semMovimento = QStringLiteral("Sem movimento");
    // Header rows below row 0 (two-row headings), fixed with it; their cells
    // take `alinhamentoCabecalhos` and widen their columns.
    std::vector<QStringList> cabecalhos;
    int alinhamentoCabecalhos = 1;
    // Neighbouring row-0 cells of equal text show as one (a month's heading
    // over its columns).
    bool mesclaTitulos = false;
    // Leading columns that stay in place when the grid scrolls sideways.
    int colunasFixas = 0;
    // The rows that take the columns' `alinhamentoDetalhe` (an account's
    // equivalents below it, say): those whose first cell is empty.
    bool detalheSemPrimeiraCelula = false;
    // Rows of `linhas` (by index) whose cells are bold.
    std::vector<int> negrito;
    // The rows after `linhas`, for the long results (ledgers, journal): the
    // frame shows `linhas` (the first page) at once and then appends the pages
    // this gives, each at least the rows asked, until it returns false.
    std::function<bool(std::vector<QStringList>& pagina, size_t linhas)> paginas;
};

// The rows of the first page of a paged query: a screenful and more.
inline constexpr size_t LinhasPrimeiraPagina = 100;

// A text at a print column (1-based). Right-aligned texts are padded on the
// left to their width; `corte` cuts descriptive text to that many characters.
struct CampoImpresso {
    int coluna = 1;
    QString texto;
    int largura = 0;
    bool direita = false;
    int corte = 0;
};

// The printed line of the fields, left to right. A figure wider than its width
// takes the blanks before it, and when those do not suffice it pushes the rest
// of the line to the right: a figure never loses digits or its sign.
QString ComporLinha(const std::vector<CampoImpresso>& campos);
// The same fields kept at their columns on as many lines as they need: a field
// that would overlap what is already on the line, or a figure that would touch
// its neighbour (a figure wider than its width whose blanks are taken), goes to
// the next line at its own place, so a printed block keeps its width and every
// figure its column's right edge. Texts may touch.
QStringList ComporLinhas(const std::vector<CampoImpresso>& campos);

// A line of this text among a row's printed lines: the next line begins a new page.
inline const QString QuebraPagina = QStringLiteral("\f");

// The query windows on the page frame: landscape, the block of 155 columns
// centred, the header counted as `cargaCabecalho` lines.
reports::ParametrosRelatorio ParametrosConsulta(int cargaCabecalho = 10);
// Their page header: rule, line 1 with the page number, the window's own
// lines as composed, rule.
reports::QuadroRelatorio::Cabecalho CabecalhoConsulta(QStringList linhas);
// Sets the page up, prints the composed lines and restores the font; the
// caller then ends the document.
void ImprimePaginasConsulta(reports::QuadroRelatorio& quadro, const std::vector<reports::LinhaRelatorio>& linhas);

// Services the pickers library provides (it sits above this one): the grid
// export window and the calendar.
void DefineExportacaoGrade(std::function<void(FormBase*)> abre);
void DefineEscolhaData(std::function<bool(QDate&)> escolhe);

// A titled box of the criteria panel, its options side by side; a check box in it.
QGroupBox* CaixaOpcoes(QWidget* pai, const char* nome, const char* titulo);
QCheckBox* MarcaOpcao(QGroupBox* caixa, const char* nome, const char* legenda);

class ConsultaBase : public FormBase {
    Q_OBJECT
public:
    struct Definicao {
        QString nome;        // "frmConCTBRaz"
        QString titulo;      // caption before " - user (company) - time"
        QString itemMenu;    // "mnuConCtbRaz": disabled while the export is open
        QString legendaMenu; // "7.3.3.4- Razão": opens the printed title line
        QString codigoAjuda; // "7334"
        bool camposConta = true;
        bool datasOpcionais = false; // an empty date leaves that end of the range open
        QString rotuloDatas = QString::fromUtf8("Data Lançamento");
        QString legendaConsultar = QStringLiteral("&Consultar");
        QString dicaConsultar = QString::fromUtf8("Inicia a conuslta com os parâmetros solicitados");
        // Mes and Ano: one masked period field ("##/####", "####") and no end
        // date; the window checks the period and the account order itself.
        // Nenhum: no date row at all (the chart queries).
        enum class Periodo {
            Datas,
            Mes,
            Ano,
            Nenhum
        };
        Periodo periodo = Periodo::Datas;
        int cargaCabecalho = 10; // lines each printed page header counts for
        // The date refusals: start date, end date, end before start.
        QString dataInicialInvalida = QString::fromUtf8("Data inválida, formato incorreto");
        QString dataFinalInvalida = QString::fromUtf8("Data inválida, formato incorreto");
        QString datasForaDeOrdem = QString::fromUtf8("Data final deve ser maior ou igual a data inicial");
        QString rotuloContas = QStringLiteral("Conta");
        QString contasForaDeOrdem = QString::fromUtf8(
            "Código da Conta Contábil inicial não pode ser maior que o Código da Conta Contábil final");
        // False: the plan row is hidden (the account picker still reads its
        // field) and not checked; the window has no plan criterion.
        bool planoVisivel = true;
        QString dicaGrade =
            QString::fromUtf8("Consultando lançamentos conforme parâmetros solicitados. F2-Copia seleção");
        // The header-click sort, one entry per column (empty: no sort). The
        // turn is one per window: a new query or "&Limpar" keeps it. A text
        // key sorts descending at the first click; a number key marked
        // `invertida` ascending.
        QList<ColunaOrdem> ordem;
        // The printed lines of one grid row stay on one page.
        bool linhasJuntas = false;
    };

    // The criteria as typed and checked.
    QString plano() const;
    QString contaInicial() const;
    QString contaFinal() const;
    QString digitosInicial() const;
    QString digitosFinal() const;
    QDate dataInicial() const;
    QDate dataFinal() const;
    // The company, plan, account range and period into a reader's criteria.
    template <class Criterios>
    void contasEPeriodo(Criterios& c) const {
        c.empresa = sessao().EmpresaCodigo;
        c.plano = plano();
        c.contaInicial = contaInicial();
        c.contaFinal = contaFinal();
        c.inicio = dataInicial();
        c.fim = dataFinal();
    }

    // Runs the query as the button does (tests and other windows).
    void consultar();
    void imprimir();
    void limpar();

protected:
    ConsultaBase(QWidget* parent, Definicao definicao);

    // The criteria panel below the plan, account and date rows: windows add
    // their option groups here.
    QGridLayout* painel() const { return painel_; }
    // A widget under the result grid (a totals grid).
    void acrescentaAbaixoDaGrade(QWidget* w);
    FlexGrid* grade() const { return grdconsulta; }
    const Definicao& definicao() const { return def_; }

    // Checks of the window's own criteria, after the frame's; a failure shows
    // its message and puts the focus on its field.
    virtual bool validaOpcoes() { return true; }
    // Checks that run right after the plan's, before the account order.
    virtual bool validaAposPlano() { return true; }
    // The query itself: reads and computes the rows. Database errors propagate.
    virtual ResultadoConsulta executaConsulta() = 0;
    // The window's criteria back to their defaults.
    virtual void limpaOpcoes() {}
    // Where Enter on an accepted end date moves the focus.
    virtual QWidget* focoAposDatas();
    // Where Enter on the final account moves the focus.
    virtual QWidget* focoAposContas();
    // Where Enter on an accepted plan moves the focus.
    virtual QWidget* focoAposPlano();
    // After a query's result is shown (warnings that follow the grid).
    virtual void aposConsulta() {}
    // Header lines 2 to 7 of each printed page (the frame prints line 1 and the rules).
    virtual QStringList cabecalhoImpressao() = 0;
    // The printed line of one grid row (row 1 on).
    virtual QString linhaImpressa(int linha) = 0;
    // The printed lines of one grid row: blank lines or a QuebraPagina may go before it.
    virtual QStringList linhasImpressas(int linha) { return {linhaImpressa(linha)}; }
    // Every printed line, composed before the first is drawn: by default the
    // rows' linhasImpressas, a QuebraPagina opening a page for the line after
    // it. A window whose blocks must stay on one page (`reserva`) returns its
    // own list.
    virtual std::vector<reports::LinhaRelatorio> corpoImpressao();
    // The page header and the pages: by default the lines of
    // cabecalhoImpressao under the frame's top, then corpoImpressao. A window
    // whose passes carry headings of their own prints them here.
    virtual reports::QuadroRelatorio::Cabecalho cabecalhoQuadro();
    virtual void imprimeQuadro(reports::QuadroRelatorio& quadro);

    // The frame's checks, also for the windows' own validation.
    bool verificaPlano();
    bool verificaDataInicial();
    bool verificaDataFinal();
    bool validando() const { return validando_; }

    // An option group of radio buttons named "prefixo(i)" in `caixa`, the
    // first chosen; a click or Enter on one calls `escolhe(i)`.
    void botoesOpcao(QGroupBox* caixa, const char* prefixo, const QStringList& legendas, QRadioButton** botoes,
                     const QStringList& dicas, std::function<void(int)> escolhe);
    // "&Consultar" when it is enabled, else nowhere.
    QWidget* focoConsultar() const;
    // "001 - Plano Geral MOEDA: R$" of the plan fields as they stand.
    QString planoDescrito() const;

    // "PLANO: 001 - Plano Geral MOEDA: R$": the plan line of the headers, of
    // the plan the last query read (of the fields before any query).
    QString linhaPlano() const;
    // A header line with "DATA :" and the workstation's date and time at its right.
    static QString linhaComData(const QString& esquerda);

    QLineEdit* txtCodigoPlano = nullptr;
    QLabel* txtDescricaoPlano = nullptr;
    QLabel* txtMoedaPlano = nullptr;
    QLineEdit* txtContaInicial = nullptr;
    QLineEdit* txtContaFinal = nullptr;
    QLineEdit* txtInicial = nullptr;
    QLineEdit* txtFinal = nullptr;
    QPushButton* cmdConsultar = nullptr;
    QPushButton* cmdImprimir = nullptr;
    QPushButton* cmdGeraArq = nullptr;
    QPushButton* cmdLimpar = nullptr;
    QPushButton* cmdFim = nullptr;

private:
    bool validaParametros();
    // The grid of a result: headings, rows appended page by page, then the
    // widths of the longest texts, the selection and the grid shown.
    void iniciaResultado(const ResultadoConsulta& r);
    void acrescentaResultado(const ResultadoConsulta& r, const std::vector<QStringList>& linhas);
    void concluiResultado(const ResultadoConsulta& r);
    void mostraPrimeiraPagina();
    void geraArquivo();
    void escolheData(QLineEdit* campo);
    bool aviso(const QString& texto, QWidget* foco);
    void defineItemMenu(bool habilitado, bool marcado);

    Definicao def_;
    QGridLayout* painel_ = nullptr;
    QVBoxLayout* areaGrade_ = nullptr;
    FlexGrid* grdconsulta = nullptr;
    bool validando_ = false;
    bool erroDataInicial_ = false;
    QString linhaPlanoConsultado_;   // the plan line as the last query read it
    std::vector<QString> maisLongo_; // per column, while a result is shown
    OrdemGrade ordem_;
};

// The digits of a masked date box as a date (DDMMYY takes the century); an
// invalid or incomplete value gives no date.
QDate DataDosDigitos(const QString& digitos);

} // namespace zeko::ui
