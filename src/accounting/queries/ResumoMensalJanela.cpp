/*
 * Runs the windows of the monthly summaries: JanelaResumoMensal turns a ResumoMensal into the
 * result grid, a grid of totals and the printed passes, and JanelaResumoLancamentos adds the
 * options, their validation and the row keys. executaConsulta keeps the criteria it read with in
 * consultado_ and calls resultadoResumo, which leaves totais_, mescla_ and ocultas_ for
 * aposConsulta. Printing works from the grid and these members instead of a new read, so it
 * describes the last query even after an option was changed. ajusta marks the changes the code
 * itself makes to the buttons.
 */
#include "accounting/queries/ResumoMensalJanela.h"

#include "common/OrdemTexto.h"
#include "accounting/queries/FormatoConsulta.h"
#include "accounting/queries/frmConCTBLanComum.h"
#include "common/Textos.h"
#include "common/ui/Alinhamento.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Grade.h"
#include "platform/ui/Messages.h"

#include <QCheckBox>
#include <QDateTime>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace zeko::accounting {

ui::ConsultaBase::Definicao DefinicaoResumoMensal(const char* nome, const char* titulo, const char* itemMenu,
                                                  const char* legendaMenu, const char* codigoAjuda) {
    ui::ConsultaBase::Definicao d = DefinicaoLancamentos(nome, titulo, itemMenu, legendaMenu, codigoAjuda);
    d.datasOpcionais = false; // the months come from both dates
    return d;
}

ui::CampoImpresso Valor(int coluna, const QString& texto, int largura) { return {coluna, texto, largura, true}; }

JanelaResumoMensal::JanelaResumoMensal(QWidget* parent, Definicao definicao, bool comTotais)
    : ui::ConsultaBase(parent, std::move(definicao)) {
    // A window without totals gets no grdConsultaT, which is why aposConsulta tests the pointer
    // before anything else.
    if (!comTotais) return;
    grdConsultaT = new ui::FlexGrid(this);
    grdConsultaT->setObjectName("grdConsultaT");
    grdConsultaT->setRows(0);
    grdConsultaT->setFixedHeight(4 * grdConsultaT->fontMetrics().height() + 24);
    grdConsultaT->hide();
    acrescentaAbaixoDaGrade(grdConsultaT);
    setDica(grdConsultaT, this->definicao().dicaGrade);
    aoF2(grdConsultaT, [this] { ui::CopiaGradeAreaTransferencia(*grdConsultaT); });
    // The totals stay under their month columns while the result scrolls sideways.
    connect(grade()->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int v) { grdConsultaT->horizontalScrollBar()->setValue(v); });
}

QCheckBox* JanelaResumoMensal::marca(QGroupBox* caixa, const char* nome, const char* legenda) {
    QCheckBox* c = ui::MarcaOpcao(caixa, nome, legenda);
    c->setChecked(true);
    // Connected to clicked and not to toggled, so a setChecked made in code does not start a
    // query.
    connect(c, &QCheckBox::clicked, this, [this] { reconsulta(); });
    aoEnter(c, [this] {
        reconsulta();
        return false;
    });
    return c;
}

// An option change reads again only while cmdImprimir is enabled; until then the choice just waits
// for the next query. Nothing is read while ajusta is moving the buttons.
void JanelaResumoMensal::reconsulta() {
    if (ajustando()) return;
    if (cmdImprimir->isEnabled()) consultar();
}

// The former value is put back instead of false, so an ajusta inside another one does not end the
// outer one's protection early.
void JanelaResumoMensal::ajusta(const std::function<void()>& f) {
    const bool antes = ajuste_;
    ajuste_ = true;
    f();
    ajuste_ = antes;
}

// Answers false in every case, so a validation can warn and refuse in one return statement. The
// focus is set after the box has closed, otherwise the box would take it away again.
bool JanelaResumoMensal::avisa(const QString& texto, QWidget* foco) {
    ui::msgBox(texto, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
    activateWindow();
    foco->setFocus();
    return false;
}

// MesesDoPeriodo stops at 60 months; without this test the entries of month 61 onwards would be
// read and find no column.
bool JanelaResumoMensal::periodoAceito() {
    if (ContaMeses(dataInicial(), dataFinal()) <= MaximoMeses) return true;
    return avisa(QString::fromUtf8("Período informado excede 60 meses. Verifique e corrija"), txtFinal);
}

// With neither sign ticked the statement would carry no sign condition and read both, while both
// value columns of each month are hidden.
bool JanelaResumoMensal::sinalEscolhido() {
    if (ChkDebito->isChecked() || ChkCredito->isChecked()) return true;
    return avisa(QString::fromUtf8("Nenhuma opção de sinal foi escolhida"), ChkDebito);
}

// Null when the period is refused: the warning has by then put the focus on txtFinal.
QWidget* JanelaResumoMensal::focoAposDatas() { return periodoAceito() ? focoAposPeriodo() : nullptr; }

// The grid has three key columns, then a debit and a credit column per month, then the pair of
// totals. With m months that makes 2m + 5 columns, the totals in 2m + 3 and 2m + 4: for 3 months,
// month 1 is in columns 3 and 4, the totals in 9 and 10, and there are 11 columns. aposConsulta
// and passagensResumo count on these positions.
ui::ResultadoConsulta JanelaResumoMensal::resultadoResumo(
    const ResumoMensal& r, const QStringList& titulos,
    const std::function<QStringList(const LinhaResumoMensal&)>& chaves, bool ocultaColuna2, bool debito,
    bool credito) {
    const int m = int(r.meses.size());
    ui::ResultadoConsulta res;
    QStringList sinais = {"", "", ""};
    for (int c = 0; c < 3; ++c) res.colunas.push_back({titulos.value(c), 1, 1, c == 2 && ocultaColuna2});
    // The column of a sign not asked for is hidden, not left out, so the column numbers are the
    // same for any choice of signs.
    auto grupo = [&](const QString& titulo) {
        res.colunas.push_back({titulo, 7, 7, !debito});
        res.colunas.push_back({titulo, 7, 7, !credito});
        sinais << QString::fromUtf8("Débito") << QString::fromUtf8("Crédito");
    };
    for (const QDate& mes : r.meses) grupo(MesAno(mes));
    grupo("Total");
    // The signs form a second heading row under the month titles, with three blanks over the keys.
    res.cabecalhos.push_back(sinais);
    matrizMensal(res, m, debito, credito);
    for (const LinhaResumoMensal& l : r.linhas) {
        QStringList linha = chaves(l);
        for (int j = 0; j < m; ++j) linha << FormataValor(l.debito[size_t(j)]) << FormataValor(l.credito[size_t(j)]);
        linha << FormataValor(l.totalDebito).trimmed() << FormataValor(l.totalCredito).trimmed();
        res.linhas.push_back(linha);
    }
    // Two empty rows close the matrix, and no "Sem movimento" row stands for an empty one.
    res.linhas.push_back(QStringList());
    res.linhas.push_back(QStringList());
    // Built with the same three leading blanks as the keys, so that an index into totais_ is also
    // a grid column.
    totais_ = QStringList{"", "", ""};
    for (int j = 0; j < m; ++j)
        totais_ << FormataValor(r.somaDebito[size_t(j)]) << FormataValor(r.somaCredito[size_t(j)]);
    totais_ << FormataValor(r.totalDebito).trimmed() << FormataValor(r.totalCredito).trimmed();
    // The result goes to the caller, so what aposConsulta needs to know of merging and hidden
    // columns is copied here. matrizMensal has to run before this, as it sets mesclaTitulos.
    mescla_ = res.mesclaTitulos;
    ocultas_.clear();
    for (const ui::ColunaConsulta& c : res.colunas) ocultas_.push_back(c.oculta);
    return res;
}

// Titles are merged only with both signs on show, when two neighbouring columns carry the same
// month; with one sign there is no visible pair. The number of months is kept for passagensResumo.
void JanelaResumoMensal::matrizMensal(ui::ResultadoConsulta& res, int meses, bool debito, bool credito) {
    numeroMeses_ = meses;
    res.alinhamentoCabecalhos = 7;
    res.mesclaTitulos = debito && credito;
    res.colunasFixas = 1;
    res.habilitaSaida = true;
}

// Fills the totals grid to match the result above it: rows 0 and 1 repeat its two heading rows,
// row 2 holds totais_, and the last two rows stay empty.
void JanelaResumoMensal::aposConsulta() {
    if (!grdConsultaT) return;
    ui::FlexGrid* g = grade();
    ui::FlexGrid* t = grdConsultaT;
    const int ncol = g->cols();
    // Emptied and freed of fixed rows and columns first, so nothing of an earlier query with
    // another number of months remains.
    t->setRows(0);
    t->setFixedRows(0);
    t->setFixedCols(0);
    t->setCols(ncol);
    t->setRows(5);
    for (int c = 0; c < ncol; ++c) {
        for (int l = 0; l < 2; ++l) {
            t->setTextMatrix(l, c, c < 3 ? QString() : g->textMatrix(l, c));
            t->setCellAlignment(l, c, ui::alinha::Direita);
        }
        t->setTextMatrix(2, c, totais_.value(c));
        t->setCellAlignment(2, c, ui::alinha::Direita);
        // As wide as the column above, wider where a total needs it.
        int largura = g->colWidth(c);
        // A hidden column keeps the width read from the grid above; measuring its text could widen
        // it into view.
        if (largura > 0 && !(c < int(ocultas_.size()) && ocultas_[size_t(c)]))
            for (int l = 0; l < 3; ++l) largura = std::max(largura, ui::LarguraTextoCelula(this, t->textMatrix(l, c)));
        t->setColWidth(c, largura);
    }
    // Fixed only now, after the cells are filled: the two heading rows and the first column stay
    // in place while the rest scrolls.
    t->setFixedRows(2);
    t->setFixedCols(1);
    t->setMergeRow(0, mescla_);
    t->setMergeCells(mescla_ ? 4 : 0);
    t->applyMerges();
    t->setRow(2);
    t->setCol(0);
    t->setEnabled(true);
    t->show();
}

// The first pass prints the keys, the period's totals and month 1; the later passes print the
// remaining months without keys. All passes go through the grid rows in the same order, so a row
// is found by its position from one pass to the next. Six months with both signs give three
// passes: month 1, months 2 to 5, month 6. With one sign there are two: month 1 and months 2 to 6.
std::vector<JanelaResumoMensal::Passagem> JanelaResumoMensal::passagensResumo(
    const std::function<QString(int linha)>& chaves, const QString& titulo, bool debito, bool credito) {
    ui::FlexGrid* g = grade();
    const int n = numeroMeses_;
    // The total columns of resultadoResumo's layout; for 3 months they are 9 and 10.
    const int tD = 2 * n + 3, tC = 2 * n + 4;
    // The width 6 + !debito used below is the length of the word printed: 6 for "DÉBITO", 7 for
    // "CRÉDITO".
    const QString D = QString::fromUtf8("DÉBITO"), C = QString::fromUtf8("CRÉDITO");
    // Takes the way to read a cell as an argument, so that the grid rows and the grand total,
    // which comes from totais_, share the same print positions. With both signs the total comes at
    // 85 and 103 and the first month at 121 and 139; one sign alone uses 103 and 139.
    auto valores = [&](auto celula) {
        std::vector<ui::CampoImpresso> v;
        if (debito && credito) {
            v = {Valor(85, celula(tD)), Valor(103, celula(tC)), Valor(121, celula(3)), Valor(139, celula(4))};
        } else if (debito || credito) {
            v = {Valor(103, celula(debito ? tD : tC)), Valor(139, celula(debito ? 3 : 4))};
        }
        return v;
    };
    std::vector<Passagem> passagens;
    Passagem primeira;
    // Column 4 is the first month's credit column; its title is the same text as in column 3,
    // hidden or not.
    primeira.cabecalho << ui::ComporLinha({{1, titulo}, Valor(120, g->textMatrix(0, 4), 36)});
    if (debito && credito)
        primeira.cabecalho << ui::ComporLinha({Valor(96, D, 6), Valor(113, C, 7), Valor(132, D, 6), Valor(149, C, 7)});
    else if (debito || credito)
        primeira.cabecalho << ui::ComporLinha({Valor(114, debito ? D : C, 6 + !debito), Valor(150, debito ? D : C, 6 + !debito)});
    // Without a sign there are no value columns, so the heading with "TOTAL" and the month is
    // replaced by the plain title.
    if (!debito && !credito) primeira.cabecalho = QStringList{titulo};
    // Starts below the heading rows. The two empty rows that resultadoResumo adds are included and
    // leave a gap before the grand total.
    for (int r = g->fixedRows(); r < g->rows(); ++r) {
        std::vector<ui::CampoImpresso> campos = {{1, chaves(r)}};
        for (const auto& v : valores([&](int c) { return g->textMatrix(r, c); })) campos.push_back(v);
        primeira.linhas.push_back({ui::ComporLinha(campos)});
    }
    std::vector<ui::CampoImpresso> geral = {{1, "TOTAL GERAL"}};
    for (const auto& v : valores([&](int c) { return totais_.value(c); })) geral.push_back(v);
    primeira.linhas.push_back({ui::ComporLinha(geral)});
    passagens.push_back(std::move(primeira));
    // The months after the first, 4 to a block with both signs, else 8.
    const int porBloco = debito && credito ? 4 : 8;
    // Months count from 1 here and month 1 is already printed. Twelve months with both signs start
    // blocks at 2, 6 and 10, holding 4, 4 and 12 - 10 + 1 = 3 months; with one sign the blocks
    // start at 2 and 10 and hold 8 and 3.
    for (int inicio = 2; inicio <= n; inicio += porBloco) {
        const int meses = std::min(porBloco, n - inicio + 1);
        Passagem bloco;
        if (debito || credito) {
            std::vector<ui::CampoImpresso> legendas, sinais;
            for (int j = 0; j < meses; ++j) {
                // The debit column of month k is 2k + 1 and its credit column the next: month 2 is
                // in columns 5 and 6.
                const int col = 2 * (inicio + j) + 1;
                if (debito && credito) {
                    legendas.push_back(Valor(1 + 36 * j, g->textMatrix(0, col), 36));
                    sinais.push_back(Valor(1 + 36 * j, D, 18));
                    sinais.push_back(Valor(19 + 36 * j, C, 18));
                } else {
                    legendas.push_back(Valor(1 + 18 * j, g->textMatrix(0, col), 18));
                    sinais.push_back(Valor(1 + 18 * j, debito ? D : C, 18));
                }
            }
            bloco.cabecalho << ui::ComporLinha(legendas) << ui::ComporLinha(sinais);
        }
        // Like valores, it serves both the grid rows and the totals, so the two cannot drift apart
        // in position.
        auto linha = [&](auto celula) {
            std::vector<ui::CampoImpresso> campos;
            for (int j = 0; j < meses; ++j) {
                const int col = 2 * (inicio + j) + 1;
                if (debito && credito) {
                    campos.push_back(Valor(2 + 36 * j, celula(col)));
                    campos.push_back(Valor(20 + 36 * j, celula(col + 1)));
                } else if (debito || credito) {
                    campos.push_back(Valor(2 + 18 * j, celula(debito ? col : col + 1)));
                }
            }
            return ui::ComporLinha(campos);
        };
        for (int r = g->fixedRows(); r < g->rows(); ++r)
            bloco.linhas.push_back({linha([&](int c) { return g->textMatrix(r, c); })});
        bloco.linhas.push_back({linha([&](int c) { return totais_.value(c); })});
        passagens.push_back(std::move(bloco));
    }
    return passagens;
}

// Answers a list of one line; the pending summary takes that line out with value(0) and composes
// it again with fields of its own.
QStringList JanelaResumoMensal::linhasPeriodo(const QString& esquerda, const QDate& inicio, const QDate& fim,
                                              const QString& direita, int colunaDireita) {
    const QString periodo = QString::fromUtf8("PERÍODO DE: ") + inicio.toString("dd/MM/yyyy") + " A " +
                            fim.toString("dd/MM/yyyy");
    std::vector<ui::CampoImpresso> campos = {{2, esquerda}, {49, periodo}};
    if (!direita.isEmpty()) campos.push_back({colunaDireita, direita});
    return {ui::ComporLinha(campos)};
}

// The query's lines are composed once and copied into the function, so the date and time in them
// are the same on all pages. The column headings are read from cabecalhoColunas_ when the function
// runs and so follow the pass being printed.
reports::QuadroRelatorio::Cabecalho JanelaResumoMensal::cabecalhoQuadro() {
    const QStringList fixas = cabecalhoConsulta();
    return [this, fixas](reports::QuadroRelatorio& q) {
        q.ImprimeTopoPagina();
        for (const QString& l : fixas) q.imprime(1, l, true);
        for (const QString& l : cabecalhoColunas_) q.imprime(1, l, true);
        q.TracaLinhaRelatorio();
    };
}

void JanelaResumoMensal::imprimeQuadro(reports::QuadroRelatorio& quadro) {
    // Every pass is composed before the first line is drawn.
    std::vector<Passagem> todas = passagens();
    quadro.inicia();
    for (Passagem& p : todas) {
        // Set before the pass's lines are drawn, because its first line asks for a new page and
        // the heading of that page has to be this pass's.
        cabecalhoColunas_ = p.cabecalho;
        if (!p.linhas.empty()) p.linhas.front().novaPagina = true;
        quadro.imprimeLinhas(p.linhas);
    }
    quadro.FinalizaImpressaoRelatorio();
}

} // namespace zeko::accounting

#include "accounting/queries/frmConCTBLanComum.h"
#include "common/Formatacao.h"
#include "common/Sessao.h"
#include "common/ui/Cadastro.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"

#include <QButtonGroup>
#include <algorithm>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace zeko::accounting {
namespace {

QString t(const char* s) { return QString::fromUtf8(s); }

} // namespace

// `pendentes` decides which controls exist: the origin fields, the two origin details and the
// status boxes for pending entries, the ChkManuais boxes for posted ones. The other methods
// therefore test pendentes_ or the pointer before using them.
JanelaResumoLancamentos::JanelaResumoLancamentos(QWidget* parent, Definicao definicao, bool pendentes)
    : JanelaResumoMensal(parent, std::move(definicao), true), pendentes_(pendentes) {
    int linha = 0;
    if (pendentes) {
        txtOrigemInicial = CampoLancamentos(this, "txtOrigemInicial", 2);
        // A blank start and "ZZ" are the opening range; limpaOpcoes puts the same values back, so
        // the two places have to agree.
        txtOrigemFinal = CampoLancamentos(this, "txtOrigemFinal", 2, "ZZ");
        setDica(txtOrigemInicial, t("Informe o Origem inicial"));
        setDica(txtOrigemFinal, t("Informe o Origem final"));
        painel()->addWidget(new QLabel("Origem", this), linha, 0);
        painel()->addWidget(txtOrigemInicial, linha, 1);
        painel()->addWidget(txtOrigemFinal, linha++, 2);
        auto origens = [](QWidget* campo) {
            // The origins of the companies the user may open.
            ui::AbrePicker(campo, "frmGridAll", "Selecione uma Origem",
                           "SELECT ORIGEM_LANC_CONT as Codigo, '    '  as Nome FROM CTBALCON WHERE EXISTS "
                           "(SELECT 1 FROM PERMISSAO P WHERE P.CODIGOEMP = CTBALCON.CODIGOEMP AND P.MATRICULA = ?) "
                           "GROUP BY ORIGEM_LANC_CONT ",
                           {sessao().UsuarioMatricula});
        };
        // The handlers hold their own copies of the picker function and the field pointer, as both
        // names are gone when F2 is pressed.
        for (QLineEdit* e : {txtOrigemInicial, txtOrigemFinal}) aoF2(e, [origens, e] { origens(e); });
    }
    txtDocumentoInicial = CampoLancamentos(this, "txtDocumentoInicial", 10);
    txtDocumentoFinal = CampoLancamentos(this, "txtDocumentoFinal", 10, "ZZZZZZZZZZ");
    setDica(txtDocumentoInicial, t("Informe o Código do Documento inicial. F2 - Consulta Documentos."));
    setDica(txtDocumentoFinal, t("Informe o Código do Documento final. F2 - Consulta Documentos."));
    painel()->addWidget(new QLabel("Documento", this), linha, 0);
    painel()->addWidget(txtDocumentoInicial, linha, 1);
    painel()->addWidget(txtDocumentoFinal, linha++, 2);
    for (QLineEdit* e : {txtDocumentoInicial, txtDocumentoFinal}) aoF2(e, [e] { AbrePickerDocumento(e); });

    auto* tipo = ui::CaixaOpcoes(this, "fraTipo", t("Opção").toUtf8().constData());
    botoesOpcao(tipo, "OptTipo", {"Empresa", "Por Empresa", "Grupo"}, OptTipo, {t("Escolha um tipo de Opção")},
                [this](int i) { escolheAbrangencia(i); });
    auto* detalhe = ui::CaixaOpcoes(this, "fraDetalhe", "Detalhe");
    auto* grupo = new QButtonGroup(detalhe);
    const QStringList legendas = {"Conta/Origem", "Origem/Conta", "Conta/Documento", "Resumido"};
    // The index of a button is the value of its DetalheResumo, which detalhe() relies on. Posted
    // entries start at 2, as LeResumoMensal has no origin key; places 0 and 1 get no button.
    for (int i = pendentes ? 0 : 2; i < 4; ++i) {
        OptTipoRel[i] = new QRadioButton(legendas[i], detalhe);
        OptTipoRel[i]->setObjectName(QString("OptTipoRel(%1)").arg(i));
        grupo->addButton(OptTipoRel[i], i);
        detalhe->layout()->addWidget(OptTipoRel[i]);
        // With a result to print, a new detail reads at once; otherwise the focus moves on to the
        // query button if that can be used.
        connect(OptTipoRel[i], &QRadioButton::clicked, this, [this] {
            if (ajustando()) return;
            if (cmdImprimir->isEnabled()) consultar();
            else if (cmdConsultar->isEnabled()) cmdConsultar->setFocus();
        });
    }
    OptTipoRel[3]->setChecked(true);
    auto* sinal = ui::CaixaOpcoes(this, "fraSinal", "Sinal Lanc.");
    ChkDebito = marca(sinal, "ChkDebito", "Débito");
    ChkCredito = marca(sinal, "ChkCredito", "Crédito");
    auto* tipos = ui::CaixaOpcoes(this, pendentes ? "fraStatus" : "fraLancamentos",
                                  pendentes ? "Status" : "Lançamentos");
    if (pendentes) {
        ChkAImp = marca(tipos, "ChkAImp", "A Importar");
        ChkImp = marca(tipos, "ChkImp", "Importados");
        // marca ticks its box, so this one is cleared again: the window opens with the entries
        // still to be imported.
        ChkImp->setChecked(false);
    } else {
        const char* nomes[] = {"Manuais", "Importados", "Gerados", "Alterados (I/G)"};
        // On screen the order is Manuais, Gerados, Importados, Alterados, but the indexes stay 0
        // manual, 1 imported, 2 generated, 3 changed, as criterios() reads them.
        for (int i : {0, 2, 1, 3}) ChkManuais[i] = marca(tipos, QString("ChkManuais(%1)").arg(i).toUtf8().constData(), nomes[i]);
    }
    // Two rows of frames, so that the window fits a 1024-pixel screen.
    auto* caixas = new QGridLayout;
    caixas->addWidget(tipo, 0, 0);
    caixas->addWidget(detalhe, 0, 1);
    caixas->addWidget(sinal, 1, 0);
    caixas->addWidget(tipos, 1, 1);
    painel()->addLayout(caixas, linha, 0, 1, 3);

    // Enter normalizes the field being left and moves on: origins first where there are any, then
    // the documents, then the scope buttons.
    aoEnterFoca(txtDocumentoInicial, [this] {
        NormalizaCampo(txtDocumentoInicial, 10);
        txtDocumentoFinal->setFocus();
    });
    aoEnterFoca(txtDocumentoFinal, [this] {
        NormalizaCampo(txtDocumentoFinal, 10);
        OptTipo[0]->setFocus();
    });
    if (pendentes) {
        aoEnterFoca(txtOrigemInicial, [this] {
            NormalizaCampo(txtOrigemInicial, 2);
            txtOrigemFinal->setFocus();
        });
        aoEnterFoca(txtOrigemFinal, [this] {
            NormalizaCampo(txtOrigemFinal, 2);
            txtDocumentoInicial->setFocus();
        });
    }
}

// The topmost field of the option rows, which is the origin when there is one.
QWidget* JanelaResumoLancamentos::focoAposPeriodo() { return pendentes_ ? txtOrigemInicial : txtDocumentoInicial; }

// The index is 0 for the current company, 1 for company by company and 2 for the group. While the
// code is adjusting the buttons only choice 0 goes on, and just far enough to enable the detail
// buttons again, with no message, query or move of the focus.
void JanelaResumoLancamentos::escolheAbrangencia(int i) {
    if (ajustando() && i != 0) return;
    if (i != 0 && !ajustando())
        ui::msgBox(t("Só serão mostradas as informações das Empresas as quais tem permissão de acesso"));
    // "Por Empresa" keys by company and account: only "Resumido".
    ajusta([this, i] {
        // Leaving "Por Empresa" enables the other details again; the pointer test skips the two
        // places without a button.
        for (QRadioButton* b : OptTipoRel)
            if (b && b != OptTipoRel[3]) b->setEnabled(i != 1);
        // Moves the choice off a button that was just disabled, so detalhe() cannot answer a
        // detail this scope does not offer.
        if (i == 1) OptTipoRel[3]->setChecked(true);
    });
    if (ajustando()) return;
    // Without a result to refresh, the focus goes to the first detail that can still be chosen:
    // "Resumido" for company by company, otherwise the first button this window has.
    if (cmdImprimir->isEnabled()) consultar();
    else (i == 1 ? OptTipoRel[3] : OptTipoRel[pendentes_ ? 0 : 2])->setFocus();
}

// The cast holds as long as the buttons keep the order of the enum: 0 ContaOrigem, 1 OrigemConta,
// 2 ContaDocumento, 3 Resumido.
DetalheResumo JanelaResumoLancamentos::detalhe() const {
    for (int i = 0; i < 4; ++i)
        if (OptTipoRel[i] && OptTipoRel[i]->isChecked()) return DetalheResumo(i);
    return DetalheResumo::Resumido;
}

// Stops at the first refusal, which has already shown its message and set the focus. The fields
// are normalized again here because a query can start without Enter having been pressed in them,
// and the ranges are compared after that, with both ends in the same form.
bool JanelaResumoLancamentos::validaOpcoes() {
    if (!periodoAceito()) return false;
    for (QLineEdit* c : {txtDocumentoInicial, txtDocumentoFinal}) NormalizaCampo(c, 10);
    if (pendentes_) {
        for (QLineEdit* c : {txtOrigemInicial, txtOrigemFinal}) NormalizaCampo(c, 2);
        // The pending summary completes its choices instead of refusing them.
        ajusta([this] {
            // Neither sign becomes both signs, and neither status becomes "A Importar", the state
            // limpaOpcoes sets too.
            if (!ChkDebito->isChecked() && !ChkCredito->isChecked()) {
                ChkDebito->setChecked(true);
                ChkCredito->setChecked(true);
            }
            if (!ChkAImp->isChecked() && !ChkImp->isChecked()) ChkAImp->setChecked(true);
        });
        if (!FaixaEmOrdem(txtOrigemInicial->text(), txtOrigemFinal->text()))
            return avisa(t("Código de Origem inicial maior que o Código de Origem final"), txtOrigemInicial);
    }
    if (!FaixaEmOrdem(txtDocumentoInicial->text(), txtDocumentoFinal->text()))
        return avisa(t("Documento inicial maior que Documento final"), txtDocumentoInicial);
    if (pendentes_) return true;
    if (!sinalEscolhido()) return false;
    // With none of the four ticked LeResumoMensal would exclude all four values of MANUAL.
    if (std::none_of(std::begin(ChkManuais), std::end(ChkManuais), [](QCheckBox* c) { return c->isChecked(); }))
        return avisa(t("Nenhuma tipo de lançamento foi escolhido"), ChkManuais[0]);
    return true;
}

// The accounts and the period come from contasEPeriodo. In a posted summary the origins and the
// import state keep their defaults, which LeResumoMensal does not read.
CriteriosResumoMensal JanelaResumoLancamentos::criterios() const {
    CriteriosResumoMensal c;
    contasEPeriodo(c);
    c.matricula = sessao().UsuarioMatricula;
    c.documentoInicial = txtDocumentoInicial->text();
    c.documentoFinal = txtDocumentoFinal->text();
    if (pendentes_) {
        c.origemInicial = txtOrigemInicial->text();
        c.origemFinal = txtOrigemFinal->text();
        c.estado = {ChkAImp->isChecked(), ChkImp->isChecked()};
    } else {
        c.manuais = ChkManuais[0]->isChecked();
        c.importados = ChkManuais[1]->isChecked();
        c.gerados = ChkManuais[2]->isChecked();
        c.alterados = ChkManuais[3]->isChecked();
    }
    c.abrangencia = OptTipo[1]->isChecked()   ? Abrangencia::PorEmpresa
                    : OptTipo[2]->isChecked() ? Abrangencia::Grupo
                                              : Abrangencia::Empresa;
    c.detalhe = detalhe();
    c.debito = ChkDebito->isChecked();
    c.credito = ChkCredito->isChecked();
    return c;
}

// Reads with the current options, then picks the three key columns to suit the scope and detail.
// passagens() takes the same cases apart again by column number, so a change to the order of the
// keys has to be made in both.
ui::ResultadoConsulta JanelaResumoLancamentos::executaConsulta() {
    // Hidden before the read, so that totals of the previous query are not left standing if it
    // fails.
    grdConsultaT->hide();
    const CriteriosResumoMensal c = criterios();
    const ResumoMensal r =
        pendentes_ ? LeResumoMensalPendentes(banco(), c) : LeResumoMensal(banco(), c);
    // Kept only after the read has succeeded; an exception leaves the criteria of the last good
    // query for the printed heading.
    consultado_ = c;
    planoConsultado_ = linhaPlano();
    const bool porEmpresa = c.abrangencia == Abrangencia::PorEmpresa;
    QStringList titulos;
    std::function<QStringList(const LinhaResumoMensal&)> chaves;
    const QString conta = "Cod. Conta";
    if (porEmpresa) {
        titulos = {"Empresa", conta, ""};
        chaves = [](const LinhaResumoMensal& l) {
            return QStringList{l.empresa, FormataContaMascara(l.conta), l.descricao};
        };
    } else if (c.detalhe == DetalheResumo::OrigemConta) {
        titulos = {"Origem", conta, ""};
        chaves = [](const LinhaResumoMensal& l) {
            return QStringList{l.chave, FormataContaMascara(l.conta), l.descricao};
        };
    } else {
        const QString terceiro = c.detalhe == DetalheResumo::ContaOrigem      ? QString("Origem")
                                 : c.detalhe == DetalheResumo::ContaDocumento ? QString("Documento")
                                                                              : QString();
        titulos = {conta, "", terceiro};
        chaves = [](const LinhaResumoMensal& l) {
            return QStringList{FormataContaMascara(l.conta), l.descricao, l.chave1};
        };
    }
    // "Resumido" has no third key. The column is hidden and not dropped, so the months still begin
    // at column 3; company by company it holds the description and stays visible.
    const bool ocultaColuna2 = !porEmpresa && c.detalhe == DetalheResumo::Resumido;
    ui::ResultadoConsulta res = resultadoResumo(r, titulos, chaves, ocultaColuna2, c.debito, c.credito);
    if (pendentes_)
        for (size_t i = 3; i < res.colunas.size(); ++i) res.colunas[i].alinhamentoTitulo = 6;
    return res;
}

// Puts the options back to their opening state inside ajusta, so that the changes bring neither
// the permission message nor a new query.
void JanelaResumoLancamentos::limpaOpcoes() {
    grdConsultaT->setEnabled(false);
    grdConsultaT->hide();
    ajusta([this] {
        OptTipo[0]->setChecked(true);
        // A previous "Por Empresa" may have left these disabled.
        for (QRadioButton* b : OptTipoRel)
            if (b) b->setEnabled(true);
        if (pendentes_) {
            txtOrigemInicial->clear();
            txtOrigemFinal->setText("ZZ");
        }
        txtDocumentoInicial->clear();
        txtDocumentoFinal->setText("ZZZZZZZZZZ");
        OptTipoRel[3]->setChecked(true);
        ChkDebito->setChecked(true);
        ChkCredito->setChecked(true);
        if (pendentes_) {
            ChkAImp->setChecked(true);
            ChkImp->setChecked(false);
        } else {
            for (QCheckBox* c : ChkManuais) c->setChecked(true);
        }
    });
}

// Describes the criteria of the query shown, from consultado_ and planoConsultado_, not what the
// fields hold now.
QStringList JanelaResumoLancamentos::cabecalhoConsulta() {
    const CriteriosResumoMensal& c = consultado_;
    const QString base = pendentes_ ? t("RESUMO MENSAL DE LANÇAMENTOS (IMPORTAÇÃO)") : t("RESUMO MENSAL DE LANÇAMENTOS");
    const QString titulo = base + (c.abrangencia == Abrangencia::Empresa      ? " - NA EMPRESA"
                                   : c.abrangencia == Abrangencia::PorEmpresa ? " - POR EMPRESAS"
                                                                              : " - NO GRUPO");
    const QString soSinal = c.debito == c.credito ? QString() : c.debito ? t("- SÓ DÉBITOS ")
                                                                         : t("- SÓ CRÉDITOS ");
    std::vector<ui::CampoImpresso> linha2 = {{1, titulo}};
    if (pendentes_) {
        // Equal flags can only mean both here, since validaOpcoes ticks a status when neither is
        // chosen.
        const QString estado = c.estado.aImportar == c.estado.importados ? "- A IMPORTAR E IMPORTADOS"
                               : c.estado.aImportar                      ? "- A IMPORTAR"
                                                                         : "- IMPORTADOS";
        linha2.push_back({58, estado});
        if (!soSinal.isEmpty()) linha2.push_back({84, soSinal});
    } else {
        QString selecao;
        if (c.manuais) selecao += "- MANUAIS ";
        if (c.importados) selecao += "- IMPORTADOS ";
        if (c.gerados) selecao += "- GERADOS ";
        if (c.alterados) selecao += "- ALTERADOS (I/G) ";
        // The types and the sign are joined into one text, so the sign follows directly after
        // however many types were ticked.
        linha2.push_back({45, selecao + soSinal});
    }
    linha2.push_back({133, "DATA :"});
    linha2.push_back({140, QDateTime::currentDateTime().toString("dd/MM/yyyy HH:mm")});
    const QString contas = t("CONTA CONTÁBIL DE: ") + c.contaInicial + t(" ATÉ ") + c.contaFinal;
    const QString documentos = t("DOCUMENTO DE: ") + c.documentoInicial + t(" ATÉ ") + c.documentoFinal;
    QStringList linhas = {ui::ComporLinha(linha2), QString(), planoConsultado_};
    if (pendentes_) {
        const QString origens = t("ORIGEM DE: ") + c.origemInicial + t(" ATÉ ") + c.origemFinal;
        // Called without a right-hand text, so the column 0 is not used; origins and documents are
        // then placed at 87 and 110. The posted summary has no origins and gives its documents the
        // place at 87.
        const QString periodo = linhasPeriodo(contas, c.inicio, c.fim, {}, 0).value(0);
        linhas << ui::ComporLinha({{1, periodo}, {87, origens}, {110, documentos}});
    } else {
        linhas << linhasPeriodo(contas, c.inicio, c.fim, documentos, 87);
    }
    linhas << QString();
    return linhas;
}

// Chooses the column titles and the function that composes a row's keys. Both follow consultado_,
// as the grid was filled under those criteria, and the positions in a title have to match those of
// its keys.
std::vector<JanelaResumoMensal::Passagem> JanelaResumoLancamentos::passagens() {
    const CriteriosResumoMensal& c = consultado_;
    ui::FlexGrid* g = grade();
    const bool porEmpresa = c.abrangencia == Abrangencia::PorEmpresa;
    QString titulo;
    std::function<QString(int)> chaves;
    auto celula = [g](int r, int col) { return g->textMatrix(r, col); };
    if (porEmpresa) {
        titulo = ui::ComporLinha({{1, "EMPRESA"}, {25, t("CONTA CONTÁBIL")}, {115, "TOTAL"}});
        chaves = [celula](int r) {
            // mid(3, 20) drops a two-character company code and its dash: "02-FILIAL" prints as
            // "FILIAL". The description is cut to 46 characters, so from column 38 it ends at 83,
            // short of the first total at 85.
            return ui::ComporLinha({{1, celula(r, 0).mid(3, 20)}, {22, celula(r, 1)}, {38, celula(r, 2).leftJustified(46, ' ', true)}});
        };
    } else if (c.detalhe == DetalheResumo::OrigemConta) {
        titulo = ui::ComporLinha({{1, "OR"}, {4, t("CONTA CONTÁBIL")}, {115, "TOTAL"}});
        chaves = [celula](int r) {
            return ui::ComporLinha({{1, celula(r, 0)}, {4, celula(r, 1)}, {20, celula(r, 2)}});
        };
    } else if (c.detalhe == DetalheResumo::Resumido) {
        titulo = ui::ComporLinha({{1, t("CONTA CONTÁBIL")}, {115, "TOTAL"}});
        chaves = [celula](int r) { return ui::ComporLinha({{1, celula(r, 0)}, {17, celula(r, 1)}}); };
    } else {
        titulo = ui::ComporLinha({{1, t("CONTA CONTÁBIL")},
                                  {73, c.detalhe == DetalheResumo::ContaOrigem ? QString("OR") : QString("DOCUMENTO")},
                                  {115, "TOTAL"}});
        // The third key, origin or document, is printed at 73, under the title set above for the
        // same detail.
        chaves = [celula](int r) {
            return ui::ComporLinha({{1, celula(r, 0)}, {17, celula(r, 1)}, {73, celula(r, 2)}});
        };
    }
    return passagensResumo(chaves, titulo, c.debito, c.credito);
}

} // namespace zeko::accounting
