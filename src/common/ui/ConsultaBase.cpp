/*
 * Runs a query window from its definition: it builds the fields, validates them, reads the rows
 * into a grid, and prints or exports that grid. consultar drives the flow: validaParametros,
 * executaConsulta, then iniciaResultado, acrescentaResultado and concluiResultado in that order,
 * since each relies on the grid state the one before left. Large results keep a reader open, and
 * the grid pulls further pages through callbacks that share the result. The flag validando_ stops
 * the field checks from moving the focus while they run as a group. Printing walks the same grid
 * and sends each line straight to the open page frame.
 */
#include "common/ui/ConsultaBase.h"

#include "common/Conversoes.h"
#include "common/Dialeto.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Campos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Picker.h"
#include "common/ui/Grade.h"
#include "common/ui/Impressora.h"
#include "common/ui/ModeloGrade.h"
#include "common/ui/PaginasConsulta.h"
#include "platform/db/Database.h"
#include "platform/print/Printer.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QVBoxLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QTableWidgetItem>
#include "common/ui/Formulario.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::ui {
namespace {

// The slot lives in a function static, empty until DefineExportacaoGrade fills it; geraArquivo
// does nothing while it is empty. One slot serves all the query windows.
std::function<void(FormBase*)>& exportacao() {
    static std::function<void(FormBase*)> f;
    return f;
}

// Same arrangement for the date chooser: while it is empty, F2 on a date field still fills in
// today's date but opens nothing.
std::function<bool(QDate&)>& escolhaData() {
    static std::function<bool(QDate&)> f;
    return f;
}

const QString Branco10 = QStringLiteral("          ");

// Gives null for a grid with another model, and the callers use the result without a test, so the
// grids passed here must hold a ModeloGrade.
ModeloGrade* modeloDe(FlexGrid* g) { return qobject_cast<ModeloGrade*>(g->model()); }

// Each column as wide as the widest of its headings and its longest text
// read so far; hidden columns at 0.
void ajustaLarguras(QWidget* janela, FlexGrid* g, const ResultadoConsulta& r, const std::vector<QString>& maisLongo) {
    // The title row plus the extra heading rows; `maisLongo` must hold one entry for each column
    // of the result.
    const int fixas = 1 + int(r.cabecalhos.size());
    for (int c = 0; c < int(r.colunas.size()); ++c) {
        if (r.colunas[size_t(c)].oculta) {
            g->setColWidth(c, 0);
            continue;
        }
        int largura = LarguraTextoCelula(janela, maisLongo[size_t(c)].trimmed());
        for (int l = 0; l < fixas; ++l) largura = std::max(largura, LarguraTextoCelula(janela, g->textMatrix(l, c)));
        // The width is set only when it changed, as this runs again after each page the grid
        // reads.
        if (largura != g->colWidth(c)) g->setColWidth(c, largura);
    }
}

// Result rows as a block of grid rows (an empty text makes an empty cell of
// the column's alignment); with `maisLongo`, each column's longest text measured.
std::shared_ptr<BlocoLinhas> celulasDoResultado(const ResultadoConsulta& r, const std::vector<QStringList>& linhas,
                                                std::vector<QString>* maisLongo) {
    const int ncol = int(r.colunas.size());
    auto bloco = std::make_shared<BlocoLinhas>(ncol);
    bloco->reserva(int(linhas.size()), 0);
    for (const QStringList& l : linhas) {
        // A detail row is recognised by its empty first cell, and only in results that ask for it;
        // its cells may then take another alignment.
        const bool detalhe = r.detalheSemPrimeiraCelula && (l.isEmpty() || l[0].isEmpty());
        bloco->novaLinha();
        for (int c = 0; c < ncol; ++c) {
            // A row shorter than the column list is accepted: the missing cells stay empty, like
            // those with empty text.
            if (c >= l.size() || l[c].isEmpty()) continue;
            const ColunaConsulta& col = r.colunas[size_t(c)];
            bloco->defineTexto(c, l[c]);
            // A negative alinhamentoDetalhe means the column has no separate detail alignment, so
            // the ordinary one applies.
            bloco->defineAlinhamento(c, detalhe && col.alinhamentoDetalhe >= 0 ? col.alinhamentoDetalhe : col.alinhamento);
            if (!maisLongo) continue;
            // Trailing blanks (a code laid into its mask, a padded column) take no room.
            QString& longo = (*maisLongo)[size_t(c)];
            // A column with a sample text is measured by that sample and not by its cells, so its
            // width does not depend on the data.
            const QString& medida = col.amostra.isEmpty() ? l[c] : col.amostra;
            // The plain length is compared first, so the blanks are trimmed only for texts that
            // could win. Length is in characters; the width itself is worked out later, for the
            // longest text alone.
            if (medida.size() > longo.size() && SemBrancosFinais(medida).size() > longo.size())
                longo = SemBrancosFinais(medida);
        }
    }
    return bloco;
}

// A fresh reader of the rows after the first `pular`, as grid cells, each
// column's longest text measured; `aoFim` once the last page is read.
ModeloGrade::PaginaPassagem passagemDe(std::shared_ptr<ResultadoConsulta> r, size_t pular,
                                       std::vector<QString>* maisLongo, std::function<void()> aoFim) {
    // `paginas` must hold a PaginasReabriveis here, as `target` gives null otherwise; consultar
    // tests this before it offers the pass. The reader is shared, so copies of the returned
    // function go on from the same place.
    auto le = std::make_shared<LeitorPaginas>(r->paginas.target<PaginasReabriveis>()->reabre());
    return [r, le, pular, maisLongo, aoFim](std::shared_ptr<BlocoLinhas>& bloco) mutable {
        std::vector<QStringList> pagina;
        const bool resta = (*le)(pagina, 4096);
        const size_t saltadas = std::min(pular, pagina.size());
        // The rows to skip may span several pages. With `pular` at 5000 and full pages of 4096,
        // the first page is dropped whole, leaving 904, and the second loses its first 904 rows.
        pular -= saltadas;
        pagina.erase(pagina.begin(), pagina.begin() + ptrdiff_t(saltadas));
        bloco = celulasDoResultado(*r, pagina, maisLongo);
        // Called after the last page has been measured, so that widths set by `aoFim` take in
        // every text of the pass.
        if (!resta) aoFim();
        return resta;
    };
}

// The page frame a query window is printing on, while it prints.
reports::QuadroRelatorio* quadroAberto = nullptr;

QLabel* rotulo(QWidget* pai, const QString& texto) { return new QLabel(texto, pai); }

QPushButton* botao(QWidget* pai, const QString& nome, const QString& legenda) {
    auto* b = new QPushButton(legenda, pai);
    b->setObjectName(nome);
    return b;
}

QLineEdit* campoData(QWidget* pai, const QString& nome) {
    auto* c = new QLineEdit(pai);
    c->setObjectName(nome);
    // The mask's slashes are part of text() even when nothing was typed, which is why the dates
    // are read through SoDigitos and an empty field is tested by its digits.
    c->setInputMask("00/00/0000");
    DimensionaCampo(c, 10, true);
    return c;
}

// The main window's menu item of that name, when there is a main window.
QAction* itemDoMenu(const QString& nome) {
    // A window without a menu item leaves the name empty, and must not search: findChild with an
    // empty name would match whatever action comes first.
    if (nome.isEmpty()) return nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* a = w->findChild<QAction*>(nome)) return a;
    return nullptr;
}

} // namespace

QGroupBox* CaixaOpcoes(QWidget* pai, const char* nome, const char* titulo) {
    auto* g = new QGroupBox(QString::fromUtf8(titulo), pai);
    g->setObjectName(nome);
    // The layout attaches itself to the box. MarcaOpcao and botoesOpcao add to `caixa->layout()`
    // without a test, so a box passed to them needs one.
    new QHBoxLayout(g);
    return g;
}

QCheckBox* MarcaOpcao(QGroupBox* caixa, const char* nome, const char* legenda) {
    auto* c = new QCheckBox(QString::fromUtf8(legenda), caixa);
    c->setObjectName(nome);
    caixa->layout()->addWidget(c);
    return c;
}

void DefineExportacaoGrade(std::function<void(FormBase*)> abre) { exportacao() = std::move(abre); }
void DefineEscolhaData(std::function<bool(QDate&)> escolhe) { escolhaData() = std::move(escolhe); }

// Takes six or eight digits in day, month, year order: "05032024" is cut into 2024, 03 and 05.
// Other lengths, and text that is not all digits, give a null date; an impossible day such as
// 31022024 gives an invalid one, so callers need only test isValid().
QDate DataDosDigitos(const QString& digitos) {
    QString d = digitos.trimmed();
    // The expansion comes before the length test, since a date typed with a two-digit year has to
    // reach eight digits to pass it.
    ExpandeAnoData(d);
    if (d.size() != 8 || SoDigitos(d) != d) return {};
    return QDate(d.mid(4, 4).toInt(), d.mid(2, 2).toInt(), d.left(2).toInt());
}

namespace {

// A field's text and the column (0-based) it starts at: a right-aligned text
// ends at its width's last column and takes the blanks before it when longer.
// An empty text prints nothing. The text is a view of the field's: a printed
// book places a few fields for every entry.
std::pair<int, QStringView> Coloca(const CampoImpresso& c) {
    // The views returned point into the field's text, so the fields must outlive them. The cut is
    // made before the blanks are trimmed, so leading blanks count towards `corte`.
    QStringView t = c.texto;
    if (c.corte > 0) t = t.left(c.corte);
    const QStringView aparado = t.trimmed();
    if (aparado.isEmpty()) return {0, QStringView()};
    if (!c.direita) return {c.coluna - 1, t};
    // Column 10 with width 8 covers indexes 9 to 16. "123" starts at 9 + 8 - 3 = 14 and ends at
    // 16; a text of 12 characters starts at 5, taking four places to the left. The start never
    // goes below 0.
    return {std::max(0, c.coluna - 1 + c.largura - int(aparado.size())), aparado};
}

// The width of a printed line, which a line is given room for at once.
constexpr qsizetype LarguraLinha = 160;

} // namespace

// Composes one line and never a second: a text whose place is taken is pushed to the right.
// ComporLinhas deals with the same clash by opening a new line. Fields are placed in the order
// given, so an earlier one keeps its column.
QString ComporLinha(const std::vector<CampoImpresso>& campos) {
    QString linha;
    for (const CampoImpresso& c : campos) {
        auto [inicio, t] = Coloca(c);
        if (t.isEmpty()) continue;
        // What is already on the line stays whole, one blank apart.
        const int ocupado = int(SemBrancosFinais(linha).size());
        // With "ABCDE" already placed, a text for column 4 has start 3, which is within the 5
        // taken, so it moves to 6 and leaves one blank. A text starting exactly at 5 moves too.
        if (ocupado > 0 && inicio <= ocupado) inicio = ocupado + 1;
        // The call pads or cuts the line to the start column. Only trailing blanks can be cut,
        // because the start is past the last text by now.
        linha = linha.leftJustified(inicio, ' ', true);
        linha += t;
    }
    return SemBrancosFinais(linha);
}

// The result has at least one line, which is empty when no field has text. Fields must come in
// reading order: one that starts before the end of the current text goes to a new line, even if an
// earlier line had room.
QStringList ComporLinhas(const std::vector<CampoImpresso>& campos) {
    QStringList linhas{QString()};
    linhas.back().reserve(LarguraLinha);
    bool figuraAntes = false; // the text that ends the line is a right-aligned figure
    int ocupado = 0;          // the line's length without its final blanks
    for (const CampoImpresso& c : campos) {
        const auto [inicio, t] = Coloca(c);
        if (t.isEmpty()) continue;
        // Texts may meet ("/" and the year); a figure keeps a blank on each side.
        if (ocupado > 0 && (inicio < ocupado || (inicio == ocupado && (c.direita || figuraAntes)))) {
            // "05/" fills indexes 0 to 2, so "2024" starting at 3 joins it as "05/2024". A
            // right-aligned figure starting at 3 would open a new line instead.
            linhas.push_back(QString());
            linhas.back().reserve(LarguraLinha);
            // At 0 the clash test is off for the next text, so the old value of figuraAntes does
            // no harm on the new line.
            ocupado = 0;
        }
        // Built in place: a printed book composes a few lines for every entry.
        QString& l = linhas.back();
        // Resizing serves both ways: it fills with blanks up to the start, or drops the blanks an
        // earlier text left beyond it. The test above ensures that no text is cut.
        l.resize(inicio, u' ');
        l += t;
        // t holds more than blanks, so the line now ends where t's text does.
        qsizetype fim = t.size();
        while (fim > 0 && t[fim - 1] == u' ') --fim;
        ocupado = inicio + int(fim);
        figuraAntes = c.direita;
    }
    // Left-aligned texts keep their own trailing blanks while the line is built, so each line is
    // trimmed once at the end.
    for (QString& l : linhas) {
        qsizetype n = l.size();
        while (n > 0 && l[n - 1] == u' ') --n;
        l.truncate(n);
    }
    return linhas;
}

reports::ParametrosRelatorio ParametrosConsulta(int cargaCabecalho) {
    reports::ParametrosRelatorio par;
    par.orientacao = OrientacaoPaisagem;
    par.cargaCabecalho = cargaCabecalho;
    return par;
}

// The frame must be started before the lines and finished after them. imprimeQuadro keeps the same
// order but sends its lines while they are composed.
void ImprimePaginasConsulta(reports::QuadroRelatorio& quadro, const std::vector<reports::LinhaRelatorio>& linhas) {
    quadro.inicia();
    quadro.imprimeLinhas(linhas);
    quadro.FinalizaImpressaoRelatorio();
}

// The closure owns the heading lines, so it stays valid after the caller's list is gone. The lines
// are fixed when it is made; later changes in the window do not reach it.
reports::QuadroRelatorio::Cabecalho CabecalhoConsulta(QStringList linhas) {
    return [linhas = std::move(linhas)](reports::QuadroRelatorio& q) {
        q.ImprimeTopoPagina();
        for (const QString& l : linhas) q.imprime(1, l, true);
        q.TracaLinhaRelatorio();
    };
}

// `ordem_` is built from def_ and not from the parameter, whose contents have been moved away. The
// whole window is laid out here from the definition, so def_ must be complete on entry.
ConsultaBase::ConsultaBase(QWidget* parent, Definicao definicao)
    : FormBase(parent), def_(std::move(definicao)), ordem_(def_.ordem) {
    setObjectName(def_.nome);
    setCodigoAjuda(def_.codigoAjuda);
    setWindowTitle(def_.titulo + " - " + sessao().UsuarioMatricula.trimmed() + " (" + sessao().EmpresaNomeAbrev +
                   ") - " + ObtemDataHoraServidor().toString("dd/MM/yyyy HH:mm:ss"));

    auto* lay = new QGridLayout(this);
    txtCodigoPlano = new QLineEdit(this);
    txtCodigoPlano->setObjectName(QString::fromUtf8("txtCódigoPlano"));
    txtCodigoPlano->setMaxLength(3);
    DimensionaCampo(txtCodigoPlano, 3, false);
    txtDescricaoPlano = CriaRotulo(this, "txtDescriçãoPlano");
    txtMoedaPlano = CriaRotulo(this, "txtMoedaPlano");
    {
        // The plan widgets are created even when the plan is not shown, only hidden, because
        // plano(), limpar and the printed plan line use them without a null test.
        QWidget* planoLinha[] = {rotulo(this, "Plano"), txtCodigoPlano, rotulo(this, QString::fromUtf8("Descrição")),
                                 txtDescricaoPlano, rotulo(this, "Moeda"), txtMoedaPlano};
        for (int c = 0; c < 6; ++c) {
            lay->addWidget(planoLinha[c], 0, c);
            planoLinha[c]->setVisible(def_.planoVisivel);
        }
    }
    // `linha` is the next free row of the layout; each optional block below takes a row only if it
    // is present, so no gaps are left.
    int linha = def_.planoVisivel ? 1 : 0;
    // The account fields exist only on request, and the other methods test txtContaInicial before
    // touching either. The final one starts with ten Zs, the same value contaFinal() gives without
    // a field, so untouched fields span blanks to Zs.
    if (def_.camposConta) {
        txtContaInicial = new QLineEdit(this);
        txtContaInicial->setObjectName("txtContaInicial");
        txtContaInicial->setMaxLength(10);
        DimensionaCampo(txtContaInicial, 10, false);
        txtContaFinal = new QLineEdit("ZZZZZZZZZZ", this);
        txtContaFinal->setObjectName("txtContaFinal");
        txtContaFinal->setMaxLength(10);
        DimensionaCampo(txtContaFinal, 10, false);
        lay->addWidget(rotulo(this, def_.rotuloContas), linha, 0);
        lay->addWidget(txtContaInicial, linha, 1);
        lay->addWidget(txtContaFinal, linha++, 2);
    }
    const bool datas = def_.periodo == Definicao::Periodo::Datas;
    if (datas) {
        txtInicial = campoData(this, "txtInicial");
        txtFinal = campoData(this, "txtFinal");
    } else if (def_.periodo != Definicao::Periodo::Nenhum) {
        // A month or a year needs a single field, so txtFinal is not created and later code tests
        // it separately from txtInicial.
        txtInicial = new QLineEdit(this);
        txtInicial->setObjectName("txtInicial");
        txtInicial->setInputMask(def_.periodo == Definicao::Periodo::Mes ? "00/0000" : "0000");
        DimensionaCampo(txtInicial, def_.periodo == Definicao::Periodo::Mes ? 7 : 4, true);
    }
    if (txtInicial) {
        lay->addWidget(rotulo(this, def_.rotuloDatas), linha, 0);
        lay->addWidget(txtInicial, linha, 1);
        if (txtFinal) lay->addWidget(txtFinal, linha, 2);
        ++linha;
    }
    auto* criterios = new QWidget(this);
    criterios->setObjectName("fraCriterios");
    painel_ = new QGridLayout(criterios);
    painel_->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(criterios, linha++, 0, 1, 6);
    grdconsulta = new FlexGrid(this);
    grdconsulta->setObjectName(NomeGrade);
    grdconsulta->setRows(0);
    areaGrade_ = new QVBoxLayout;
    areaGrade_->setContentsMargins(0, 0, 0, 0);
    areaGrade_->addWidget(grdconsulta, 1);
    lay->addLayout(areaGrade_, linha++, 0, 1, 6);
    // `linha` has already moved on, so the grid's own row is the one before; it alone takes the
    // spare height.
    lay->setRowStretch(linha - 1, 1);
    cmdConsultar = botao(this, "cmdConsultar", def_.legendaConsultar);
    cmdImprimir = botao(this, "cmdImprimir", "&Imprimir");
    cmdGeraArq = botao(this, "cmdGeraArq", "&Gera Arq.");
    cmdLimpar = botao(this, "cmdLimpar", "&Limpar");
    cmdFim = botao(this, "cmdFim", "&Fim");
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {cmdConsultar, cmdImprimir, cmdGeraArq, cmdLimpar, cmdFim}) botoes->addWidget(b);
    lay->addLayout(botoes, linha++, 0, 1, 6);
    auto* comentario = new RotuloComentario(this);
    lay->addWidget(comentario, linha, 0, 1, 6);

    setDica(txtCodigoPlano, "Código do Plano de Contas. F2 - Consulta Planos");
    if (datas) {
        setDica(txtInicial, QString::fromUtf8("Informe a data de lançamento inicial, F2 - Consulta o Calendário."));
        setDica(txtFinal, QString::fromUtf8("Informe a data de lançamento final, F2 - Consulta o Calendário."));
    }
    setDica(cmdConsultar, def_.dicaConsultar);
    setDica(cmdImprimir, QString::fromUtf8("Inicia a impressão com os parâmetros solicitados"));
    setDica(cmdLimpar, QString::fromUtf8("Cancelar a operação em andamento"));
    setDica(cmdFim, QString::fromUtf8("Terminar a execução do programa"));
    setDica(grdconsulta, def_.dicaGrade);
    // Without a sort definition the headings are not connected, and clicking one does nothing.
    if (!def_.ordem.isEmpty())
        LigaGrade(grdconsulta, this, [this](int coluna) { ordem_.ordena(*grdconsulta, coluna); }, {});

    aoEnter(txtCodigoPlano, [this] {
        verificaPlano();
        return false;
    });
    aoF2(txtCodigoPlano, [this] {
        AbrePicker(txtCodigoPlano, "frmGridAll", "Selecione um Plano",
                   "SELECT CODIGOPLANO AS Codigo, DESCRICAO AS Nome FROM PLANO WHERE CodigoEmp = ? ORDER BY 1",
                   {sessao().EmpresaCodigo});
    });
    if (def_.camposConta) {
        setDica(txtContaInicial,
                QString::fromUtf8("Informe o Código da Conta Contábil inicial. F2 - Consulta Contas."));
        setDica(txtContaFinal, QString::fromUtf8("Informe o Código da Conta Contábil final. F2 - Consulta Contas."));
        aoEnter(txtContaInicial, [this] {
            txtContaFinal->setFocus();
            return false;
        });
        aoEnter(txtContaFinal, [this] {
            if (QWidget* f = focoAposContas()) f->setFocus();
            return false;
        });
        for (QLineEdit* conta : {txtContaInicial, txtContaFinal})
            aoF2(conta, [conta] { AbrePicker(conta, "frmBuscaCC"); });
    }
    if (datas) {
        for (QLineEdit* c : {txtInicial, txtFinal}) {
            aoF2(c, [this, c] { escolheData(c); });
            // On leaving the field, six digits are expanded to a full year in the display. Eight
            // digits stay as typed, and an incomplete date is left for the checks to refuse.
            connect(c, &QLineEdit::editingFinished, this, [c] {
                QString t = SoDigitos(c->text());
                if (t.size() == 6) c->setText(ExpandeAnoData(t));
            });
        }
        aoEnter(txtInicial, [this] {
            verificaDataInicial();
            return false;
        });
        aoEnter(txtFinal, [this] {
            verificaDataFinal();
            return false;
        });
    }

    connect(cmdConsultar, &QPushButton::clicked, this, &ConsultaBase::consultar);
    connect(cmdImprimir, &QPushButton::clicked, this, &ConsultaBase::imprimir);
    connect(cmdGeraArq, &QPushButton::clicked, this, &ConsultaBase::geraArquivo);
    connect(cmdLimpar, &QPushButton::clicked, this, &ConsultaBase::limpar);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    // Nothing has been read yet, so there is nothing to print or export; consultar enables both
    // according to the result's habilitaSaida.
    cmdImprimir->setEnabled(false);
    cmdGeraArq->setEnabled(false);
}

// Padded or cut to exactly three characters, so "1" becomes "1" and two blanks, the same form
// verificaPlano binds to its query.
QString ConsultaBase::plano() const { return txtCodigoPlano->text().leftJustified(3, ' ', true); }
// Without the field the limit is ten blanks, the counterpart of the ten Zs in contaFinal(), so
// callers can use both without asking whether the window has accounts.
QString ConsultaBase::contaInicial() const {
    return txtContaInicial ? txtContaInicial->text().leftJustified(10, ' ', true) : Branco10;
}
QString ConsultaBase::contaFinal() const {
    return txtContaFinal ? txtContaFinal->text().leftJustified(10, ' ', true) : QStringLiteral("ZZZZZZZZZZ");
}
// A missing field gives no digits, which DataDosDigitos turns into a null date; the window's own
// code can therefore ask for dates in any period mode.
QString ConsultaBase::digitosInicial() const { return txtInicial ? SoDigitos(txtInicial->text()) : QString(); }
QString ConsultaBase::digitosFinal() const { return txtFinal ? SoDigitos(txtFinal->text()) : QString(); }
QDate ConsultaBase::dataInicial() const { return DataDosDigitos(digitosInicial()); }
QDate ConsultaBase::dataFinal() const { return DataDosDigitos(digitosFinal()); }

// Returns false in every case, so a check can warn and fail in one statement. The window is
// activated before the focus is set, as the message box took the activation.
bool ConsultaBase::aviso(const QString& texto, QWidget* foco) {
    msgBox(texto, MsgButtons::Ok, MsgIcon::Exclamation);
    activateWindow();
    if (foco) foco->setFocus();
    return false;
}

// The description and currency are cleared first, so a failed check never leaves those of an
// earlier plan beside the new code. Runs on Enter in the field and, with validando_ set, from
// validaParametros.
bool ConsultaBase::verificaPlano() {
    txtDescricaoPlano->clear();
    txtMoedaPlano->clear();
    QString codigo = txtCodigoPlano->text();
    if (codigo.trimmed().isEmpty())
        return aviso(QString::fromUtf8("Código inválido, não pode estar em branco."), txtCodigoPlano);
    // Apostrophes go before the padding: removing one afterwards would leave the code shorter than
    // the three characters the query expects.
    TiraAspas(codigo);
    codigo = codigo.leftJustified(3, ' ', true);
    txtCodigoPlano->setText(codigo);
    db::Recordset rs;
    try {
        rs = banco().snapshot("SELECT Descricao, Moeda FROM PLANO WHERE CODIGOEMP = ? AND CODIGOPLANO = ? ",
                              {sessao().EmpresaCodigo, codigo});
    } catch (const std::exception& e) {
        MostraErro(e);
        txtCodigoPlano->setFocus();
        return false;
    }
    if (rs.eof())
        return aviso(QString::fromUtf8("Plano de Contas não cadastrado. Verifique e corrija."), txtCodigoPlano);
    txtDescricaoPlano->setText(rs["Descricao"].toString());
    txtMoedaPlano->setText(rs["Moeda"].toString());
    // On Enter the focus moves on; when the whole form is being validated it must stay, or each
    // passing check would drag it along.
    if (!validando_) {
        if (QWidget* f = focoAposPlano()) f->setFocus();
    }
    return true;
}

// May give null in a window with neither accounts nor a period, so callers test it before setting
// the focus.
QWidget* ConsultaBase::focoAposPlano() { return txtContaInicial ? txtContaInicial : txtInicial; }

QWidget* ConsultaBase::focoAposContas() { return txtInicial ? txtInicial : focoConsultar(); }

QWidget* ConsultaBase::focoConsultar() const { return cmdConsultar->isEnabled() ? cmdConsultar : nullptr; }

// The caller's `botoes` array needs room for one pointer per caption, and there must be at least
// one caption, as the first button is marked at the end. The button's index is its id in the group
// and the number `escolhe` receives.
void ConsultaBase::botoesOpcao(QGroupBox* caixa, const char* prefixo, const QStringList& legendas,
                               QRadioButton** botoes, const QStringList& dicas, std::function<void(int)> escolhe) {
    auto* grupo = new QButtonGroup(caixa);
    for (int i = 0; i < legendas.size(); ++i) {
        botoes[i] = new QRadioButton(legendas[i], caixa);
        botoes[i]->setObjectName(QString("%1(%2)").arg(QString::fromUtf8(prefixo)).arg(i));
        grupo->addButton(botoes[i], i);
        caixa->layout()->addWidget(botoes[i]);
        // When there are fewer hints than buttons, the remaining ones take the first hint, so a
        // single hint can serve the whole group.
        if (!dicas.isEmpty()) setDica(botoes[i], dicas.value(i, dicas.value(0)));
        connect(botoes[i], &QRadioButton::clicked, this, [escolhe, i] { escolhe(i); });
        aoEnter(botoes[i], [escolhe, i] {
            escolhe(i);
            return false;
        });
    }
    // setChecked does not emit clicked, so `escolhe` is not called for this initial choice;
    // whatever it sets must already match option 0.
    botoes[0]->setChecked(true);
}

bool ConsultaBase::verificaDataInicial() {
    // Set before the checks and cleared only at the end, so each early return leaves the error
    // flagged without setting it itself.
    erroDataInicial_ = true;
    const QString digitos = digitosInicial();
    if (digitos.isEmpty()) {
        if (!def_.datasOpcionais) return aviso(QString::fromUtf8("Data inválida, não pode estar em branco"), txtInicial);
    } else {
        const QDate d = DataDosDigitos(digitos);
        if (!d.isValid()) return aviso(def_.dataInicialInvalida, txtInicial);
        // Written back as bare digits, since the mask supplies the slashes; a year typed with two
        // digits shows with four from here on.
        txtInicial->setText(d.toString("ddMMyyyy"));
    }
    erroDataInicial_ = false;
    if (!validando_) txtFinal->setFocus();
    return true;
}

bool ConsultaBase::verificaDataFinal() {
    // The flag is remembered because this check raises it itself to run the initial date's check
    // quietly. It must go back to the caller's value: false after Enter, true during
    // validaParametros.
    const bool lembrado = validando_;
    const QString digitos = digitosFinal();
    if (digitos.isEmpty()) {
        if (!def_.datasOpcionais) return aviso(QString::fromUtf8("Data inválida, não pode estar em branco"), txtFinal);
    } else {
        const QDate d = DataDosDigitos(digitos);
        if (!d.isValid()) return aviso(def_.dataFinalInvalida, txtFinal);
        txtFinal->setText(d.toString("ddMMyyyy"));
        // With optional dates and an empty initial one the period is open at the start, so there
        // is no order to compare. Otherwise the initial date is checked again, as it may have
        // changed since its own check.
        if (!def_.datasOpcionais || !digitosInicial().isEmpty()) {
            validando_ = true;
            const bool inicialOk = verificaDataInicial();
            validando_ = lembrado;
            if (!inicialOk) return false;
            // Equal dates pass, giving a period of one day.
            if (d < dataInicial())
                return aviso(def_.datasForaDeOrdem, txtFinal);
        }
    }
    if (!lembrado) {
        if (QWidget* f = focoAposDatas()) f->setFocus();
    }
    return true;
}

// Prefers the query button and falls back to the end button, because focus cannot go to a disabled
// one; null when both are disabled.
QWidget* ConsultaBase::focoAposDatas() {
    if (cmdConsultar->isEnabled()) return cmdConsultar;
    if (cmdFim->isEnabled()) return cmdFim;
    return nullptr;
}

// Order matters: the accounts are brought to their width before they are compared, and the plan is
// checked before validaAposPlano runs. The first failure ends the validation with its warning
// shown and the focus on the field at fault.
bool ConsultaBase::validaParametros() {
    if (txtContaInicial) {
        for (QLineEdit* c : {txtContaInicial, txtContaFinal}) {
            // Both ends get ten characters so that the text comparison below is between equal
            // widths: "12" padded with blanks sorts before "120" padded likewise.
            c->setText(SemAspas(c->text()).leftJustified(10, ' ', true));
        }
    }
    // Runs one check with the focus moves switched off and clears the flag afterwards, so that
    // Enter in a field works normally again.
    auto validado = [this](bool (ConsultaBase::*verifica)()) {
        validando_ = true;
        const bool ok = (this->*verifica)();
        validando_ = false;
        return ok;
    };
    if (def_.planoVisivel && !validado(&ConsultaBase::verificaPlano)) return false;
    if (!validaAposPlano()) return false;
    // Month and year windows go straight to validaOpcoes, where their single field is left to be
    // checked; the tests below do not run for them.
    if (def_.periodo == Definicao::Periodo::Mes || def_.periodo == Definicao::Periodo::Ano) return validaOpcoes();
    if (txtContaInicial && contaInicial() > contaFinal()) return aviso(def_.contasForaDeOrdem, txtContaInicial);
    if (def_.periodo == Definicao::Periodo::Nenhum) return validaOpcoes();
    if (!validado(&ConsultaBase::verificaDataInicial)) return false;
    if (!validado(&ConsultaBase::verificaDataFinal)) return false;
    return validaOpcoes();
}

// The buttons are disabled during the run and each exit restores the navigation group. Validation
// comes before anything on screen changes, so a refused parameter leaves the previous result in
// place.
void ConsultaBase::consultar() {
    DesabilitaBotoesNavegacao(this, "N");
    if (!validaParametros()) {
        HabilitaBotoesNavegacao(this, "N");
        return;
    }
    DesabilitaBotoesConsulta(this, "N");
    // Must be emptied before linhaPlano() is called, as that returns the kept line whenever there
    // is one and the new query would carry the old plan's name.
    linhaPlanoConsultado_.clear();
    if (def_.planoVisivel) linhaPlanoConsultado_ = linhaPlano();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    grdconsulta->hide();
    ResultadoConsulta r;
    bool falhou = false;
    try {
        // The whole first part is read before the grid is touched; iniciaResultado then sets the
        // columns that acrescentaResultado fills.
        r = executaConsulta();
        iniciaResultado(r);
        acrescentaResultado(r, r.linhas);
    } catch (const std::bad_alloc&) {
        // The wait cursor is lifted before the message, and the failure path below does not lift
        // it again. Memory exhaustion has its own handler, ahead of the general one that would
        // also catch it.
        QApplication::restoreOverrideCursor();
        msgBox(QString::fromUtf8("Informação selecionada excede a capacidade da consulta, delimite a seleção através "
                                 "dos parâmetros"));
        falhou = true;
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        MostraErro(e);
        falhou = true;
    }
    if (falhou) {
        // Nothing of a query that did not finish stays on screen.
        grdconsulta->setRows(0);
        grdconsulta->hide();
        cmdConsultar->setEnabled(true);
        HabilitaBotoesNavegacao(this, "N");
        cmdConsultar->setFocus();
        return;
    }
    concluiResultado(r);
    // With no first page there are no further rows to wait for, so an empty result takes the plain
    // branch even if it has a reader.
    if (r.paginas && !r.linhas.empty()) {
        // The grid holds the first page; the rest is read as the user scrolls
        // to it, or whole when a print, an export or the window's own code
        // addresses the grid past it. The reader lives as long as the rows to come.
        r.linhas.clear();
        r.linhas.shrink_to_fit();
        // The result moves to shared ownership because the callbacks below outlive this method and
        // need its columns and reader. From here on `r` is moved from, so the settings are read
        // from `aberto`.
        auto aberto = std::make_shared<ResultadoConsulta>(std::move(r));
        // Asked for up to `n` more rows, it appends them to the grid and answers whether more
        // remain. False also follows a failure, so the grid stops asking.
        modeloDe(grdconsulta)->definePendentes([this, aberto](int n) {
            std::vector<QStringList> pagina;
            bool resta = false;
            try {
                resta = aberto->paginas(pagina, size_t(n));
                acrescentaResultado(*aberto, pagina);
            } catch (const std::exception& e) {
                // Never half a result: the rows shown go with it.
                grdconsulta->setRows(0);
                grdconsulta->hide();
                cmdImprimir->setEnabled(false);
                cmdGeraArq->setEnabled(false);
                // One handler serves both kinds of failure because the clean-up is the same; the
                // cast only picks the message.
                if (dynamic_cast<const std::bad_alloc*>(&e))
                    msgBox(QString::fromUtf8("Informação selecionada excede a capacidade da consulta, delimite a "
                                             "seleção através dos parâmetros"));
                else MostraErro(e);
                return false;
            }
            // A later page may hold a longer text than those before it, so the widths are worked
            // out again after each one.
            ajustaLarguras(this, grdconsulta, *aberto, maisLongo_);
            return resta;
        });
        // Only a source that can be opened again allows a separate pass; any other is read through
        // the grid alone.
        if (aberto->paginas.target<PaginasReabriveis>()) {
            // Print and export read the rest afresh, past the rows the grid
            // holds; the columns widen to the texts they saw.
            const int fixas = grdconsulta->fixedRows();
            // `lidas` counts heading rows too, while the reader knows only result rows. With one
            // title row, one heading row and 502 rows in the grid, the pass skips 500.
            modeloDe(grdconsulta)->definePercurso([this, aberto, fixas](int lidas) {
                return passagemDe(aberto, size_t(std::max(0, lidas - fixas)), &maisLongo_,
                                  [this, aberto] { ajustaLarguras(this, grdconsulta, *aberto, maisLongo_); });
            });
        }
        cmdImprimir->setEnabled(aberto->habilitaSaida);
        cmdGeraArq->setEnabled(aberto->habilitaSaida);
    } else {
        cmdImprimir->setEnabled(r.habilitaSaida);
        cmdGeraArq->setEnabled(r.habilitaSaida);
    }
    cmdConsultar->setEnabled(true);
    QApplication::restoreOverrideCursor();
    // Runs once the cursor is restored and the buttons are set, so what a window changes here is
    // not undone by the button states above.
    aposConsulta();
    HabilitaBotoesNavegacao(this, "N");
    grdconsulta->setFocus();
}

// Empties the grid and drops its fixed rows before changing the columns, so no old cell or heading
// survives. The heading rows are ordinary rows for now; concluiResultado fixes them once there is
// a row below.
void ConsultaBase::iniciaResultado(const ResultadoConsulta& r) {
    FlexGrid* g = grdconsulta;
    const int ncol = int(r.colunas.size());
    g->setRows(0);
    g->setFixedRows(0);
    g->setCols(ncol);
    ZeraLargurasGradeDoForm(1, this, ncol);
    g->setRows(1);
    // Each column as wide as its widest text: the longest cell texts are
    // measured, beside the headings.
    maisLongo_.assign(static_cast<size_t>(ncol), QString());
    for (int c = 0; c < ncol; ++c) {
        const ColunaConsulta& col = r.colunas[size_t(c)];
        g->setTextMatrix(0, c, col.titulo);
        g->setCellAlignment(0, c, col.alinhamentoTitulo);
    }
    for (const QStringList& cab : r.cabecalhos) {
        // Each extra heading goes below the last row, so they end up in rows 1 onwards in the
        // order given. A heading with fewer texts than columns leaves the rest empty.
        const int l = g->rows();
        g->setRows(l + 1);
        for (int c = 0; c < ncol && c < cab.size(); ++c) {
            g->setTextMatrix(l, c, cab[c]);
            g->setCellAlignment(l, c, r.alinhamentoCabecalhos);
        }
    }
}

// Used for the first page and for each later one. It updates the longest texts but not the widths,
// which the callers set afterwards through ajustaLarguras.
void ConsultaBase::acrescentaResultado(const ResultadoConsulta& r, const std::vector<QStringList>& linhas) {
    const int ncol = int(r.colunas.size());
    if (linhas.empty() || ncol == 0) return;
    AcrescentaBlocos(*grdconsulta, {celulasDoResultado(r, linhas, &maisLongo_)});
}

void ConsultaBase::concluiResultado(const ResultadoConsulta& r) {
    FlexGrid* g = grdconsulta;
    const int ncol = int(r.colunas.size());
    const int fixas = 1 + int(r.cabecalhos.size());
    // No row past the headings means an empty result: one row is added with the notice in the
    // first column. The row also makes valid the fixed-row count and the current row set below.
    if (g->rows() == fixas) {
        g->setRows(fixas + 1);
        if (ncol > 0) g->setTextMatrix(fixas, 0, r.semMovimento);
        if (ncol > 0 && r.semMovimento.size() > maisLongo_[0].size()) maisLongo_[0] = r.semMovimento;
    }
    ajustaLarguras(this, g, r, maisLongo_);
    // The indexes count from the first result row, so with one extra heading `fixas` is 2 and
    // index 0 means grid row 2. Empty cells may have no item and are skipped.
    for (int i : r.negrito) {
        for (int c = 0; c < ncol; ++c) {
            QTableWidgetItem* it = g->item(fixas + i, c);
            if (!it) continue;
            QFont f = it->font();
            f.setBold(true);
            it->setFont(f);
        }
    }
    g->setFixedRows(fixas);
    g->setFixedCols(r.colunasFixas);
    g->setMergeRow(0, r.mesclaTitulos);
    g->setMergeCells(r.mesclaTitulos ? 4 : 0);
    g->applyMerges();
    // The cursor goes to the first result row, which exists even in an empty result thanks to the
    // notice row.
    g->setRow(fixas);
    g->setCol(0);
    g->setEnabled(true);
    g->show();
}

// Paints the grid at once instead of waiting for the event loop. The layout is activated first so
// that the grid has its final size when painted; a window not on screen has nothing to show.
void ConsultaBase::mostraPrimeiraPagina() {
    if (!isVisible()) return;
    if (layout()) layout()->activate();
    grdconsulta->repaint();
}

void ConsultaBase::limpar() {
    DesabilitaBotoesConsulta(this, "N");
    grdconsulta->setEnabled(false);
    grdconsulta->hide();
    // Drops the callback that reads further rows, so the cleared window does not go on fetching
    // from the old result.
    modeloDe(grdconsulta)->definePendentes(nullptr);
    linhaPlanoConsultado_.clear();
    txtCodigoPlano->clear();
    if (txtInicial) txtInicial->clear();
    if (txtFinal) txtFinal->clear();
    if (txtContaInicial) {
        // The final account returns to its ten Zs and not to blank, as in a new window; a blank
        // one would fall below any initial account typed.
        txtContaInicial->clear();
        txtContaFinal->setText("ZZZZZZZZZZ");
    }
    txtDescricaoPlano->clear();
    txtMoedaPlano->clear();
    // The flag is raised while the options are reset, so a check started from there does not move
    // the focus; the focus is set once, at the end.
    validando_ = true;
    limpaOpcoes();
    validando_ = false;
    cmdConsultar->setEnabled(true);
    txtCodigoPlano->setFocus();
}

void ConsultaBase::defineItemMenu(bool habilitado, bool) {
    // A window without an item, or a program without a main window holding it, is passed over
    // silently.
    if (QAction* a = itemDoMenu(def_.itemMenu)) a->setEnabled(habilitado);
}

// A result to print or export: false after a read failed (the grid then
// emptied, the failure shown). The rows still to come stay unread.
static bool temResultado(FlexGrid* g) { return LinhasLidas(*g) > 0; }

// The rows still to come read once and let go: the columns take the widths
// of the whole result, which an export lays its file out by.
static void medeResto(FlexGrid* g) {
    ModeloGrade* m = modeloDe(g);
    // With everything already in the grid, or no way to read the source again, the widths are left
    // as they are.
    if (!m->temPendentes() || !m->percurso()) return;
    // The pass starts after the rows the grid holds, whose texts were measured when they came in.
    // Each page is released before the next is read, so memory stays at one page, and the last one
    // triggers the new widths.
    const ModeloGrade::PaginaPassagem le = m->percurso()(m->rowCount());
    std::shared_ptr<BlocoLinhas> pagina;
    while (le(pagina)) pagina.reset();
}

void ConsultaBase::geraArquivo() {
    if (!exportacao() || !temResultado(grdconsulta)) return;
    try {
        medeResto(grdconsulta);
    } catch (const std::exception& e) {
        MostraErro(e);
        return;
    }
    // The menu item is disabled only after the measuring pass has succeeded, so a failed read
    // leaves it as it was. It is enabled again when the export returns.
    defineItemMenu(false, true);
    exportacao()(this);
    defineItemMenu(true, true);
}

void ConsultaBase::escolheData(QLineEdit* campo) {
    // An empty field is given the server's date first, so that the chooser opens on a valid day;
    // it stays in the field if the user then picks nothing.
    if (SoDigitos(campo->text()).trimmed().isEmpty())
        campo->setText(ObtemDataHoraServidor().date().toString("ddMMyyyy"));
    QDate d = DataDosDigitos(SoDigitos(campo->text()));
    // The date goes in as the starting day and comes back as the one chosen. A text that is no
    // valid date opens no chooser and is left as typed.
    if (d.isValid() && escolhaData() && escolhaData()(d)) campo->setText(d.toString("ddMMyyyy"));
    campo->setFocus();
}

QString ConsultaBase::planoDescrito() const {
    return plano() + " - " + txtDescricaoPlano->text().trimmed() + " MOEDA: " + txtMoedaPlano->text();
}

QString ConsultaBase::linhaPlano() const {
    // A printout names the plan its rows were read from, whatever was typed since.
    if (!linhaPlanoConsultado_.isEmpty()) return linhaPlanoConsultado_;
    return " PLANO: " + planoDescrito();
}

// "DATA :" fills columns 133 to 138 and the 16 characters of date and time start at 140. A left
// text that runs past column 131 pushes them to the right instead of being cut.
QString ConsultaBase::linhaComData(const QString& esquerda) {
    return ComporLinha({{1, esquerda},
                        {133, "DATA :"},
                        {140, QDateTime::currentDateTime().toString("dd/MM/yyyy HH:mm")}});
}

// While imprimeQuadro has a frame open, the line is printed at once and the list stays empty;
// otherwise the lines are collected for the caller. A window composing its own body through this
// call works in both cases.
void EmiteLinhaImpressa(std::vector<reports::LinhaRelatorio>& linhas, reports::LinhaRelatorio linha) {
    if (quadroAberto) quadroAberto->imprimeLinhas({std::move(linha)});
    else linhas.push_back(std::move(linha));
}

std::vector<reports::LinhaRelatorio> ConsultaBase::corpoImpressao() {
    std::vector<reports::LinhaRelatorio> linhas;
    // Declared outside the row walk because a break may be the last text of one row and then
    // applies to the first line of the next. A break with no line after it has no effect.
    bool novaPagina = false;
    PercorreLinhas(*grdconsulta, grdconsulta->fixedRows(), [&](int r) {
        const QStringList impressas = linhasImpressas(r);
        for (int i = 0; i < impressas.size(); ++i) {
            if (impressas[i] == QuebraPagina) {
                novaPagina = true;
                continue;
            }
            // Kept together: the first line asks for room for all of them.
            const int reserva = def_.linhasJuntas ? int(impressas.size()) - i : 1;
            // A row of three kept-together lines asks for 3, 2 and 1 lines of room, so a page
            // change can only come before the first. Otherwise each line asks only for its own.
            EmiteLinhaImpressa(linhas, {impressas[i], reserva, novaPagina});
            novaPagina = false;
        }
    });
    return linhas;
}

// The widget shares the grid's own layout area without stretch, so the grid keeps the spare
// height.
void ConsultaBase::acrescentaAbaixoDaGrade(QWidget* w) { areaGrade_->addWidget(w); }

reports::QuadroRelatorio::Cabecalho ConsultaBase::cabecalhoQuadro() { return CabecalhoConsulta(cabecalhoImpressao()); }

void ConsultaBase::imprimeQuadro(reports::QuadroRelatorio& quadro) {
    quadro.inicia();
    // The lines go to the page as they are composed; what the window returns comes after.
    struct Aberto {
        // Clears the shared pointer even when composing a line throws; otherwise later lines would
        // go to a frame that no longer exists.
        ~Aberto() { quadroAberto = nullptr; }
    } aberto;
    quadroAberto = &quadro;
    const std::vector<reports::LinhaRelatorio> resto = corpoImpressao();
    // Cleared before the remaining lines are printed, since the body is complete and those lines
    // go to the frame directly.
    quadroAberto = nullptr;
    quadro.imprimeLinhas(resto);
    quadro.FinalizaImpressaoRelatorio();
}

void ConsultaBase::imprimir() {
    // Nothing to print also covers a read that failed and emptied the grid, so no dialog opens for
    // it.
    if (!temResultado(grdconsulta)) return;
    DesabilitaBotoesNavegacao(this, "N");
    // The printer is set up only after the options dialog was accepted; refusing either restores
    // the buttons and prints nothing.
    if (!TelaOptImp().mostra() || !ConfiguraImpressora(OrientacaoPaisagem)) {
        HabilitaBotoesNavegacao(this, "N");
        return;
    }
    activateWindow();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    DesabilitaBotoesConsulta(this, "N");
    try {
        // The pages are drawn as the rows are read; a failure kills the document: no half report.
        reports::QuadroRelatorio quadro(Impressora(), ParametrosConsulta(def_.cargaCabecalho), def_.legendaMenu,
                                        sessao().EmpresaNome, QDateTime::currentDateTime(),
                                        cabecalhoQuadro());
        // Rows the grid has not read yet are fetched during this call, so a database failure can
        // arise in the middle of a document and is handled below.
        imprimeQuadro(quadro);
        ReiniciaImpressora();
    } catch (const std::exception& e) {
        if (TemImpressora()) Impressora().killDoc();
        // The cursor is lifted for the message and set again afterwards, so the restore at the end
        // of the method matches one override on both paths.
        QApplication::restoreOverrideCursor();
        MostraErro(e);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    HabilitaBotoesConsulta(this, "N");
    HabilitaBotoesNavegacao(this, "N");
    QApplication::restoreOverrideCursor();
    cmdFim->setFocus();
}

} // namespace zeko::ui
