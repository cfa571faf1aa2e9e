/*
 * Builds and runs the window that generates the accounting book file for one layout, described by
 * the LeiauteEcd it is given. The constructor creates the inputs of all layouts and then hides
 * those that leiaute_.tem says this layout lacks, so the other methods can read a control without
 * testing that it exists. Enter in a field goes through confere, which takes a snapshot from
 * entrada, has ConfereSped check one step and writes the values found back into the window. gera
 * repeats the steps that apply through ValidaParametrosSped, fills ParametrosEcd, writes the file
 * and only then marks the opening term. The Gera button's enabled state is shared: choosing a file
 * turns it on, and adiante reads it to decide where the focus goes.
 */
#include "taxfiles/frmArqFSpdRBase.h"

#include "accounting/common/CampoPlano.h"
#include "common/Consultas.h"
#include "common/Conversoes.h"
#include "common/Dialeto.h"
#include "common/Formatacao.h"
#include "common/MostraErro.h"
#include "common/PastaPadrao.h"
#include "common/Sessao.h"
#include "common/ui/Cadastro.h"
#include "common/ui/FormBase.h"
#include "common/ui/Formulario.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "taxfiles/Ecd.h"
#include "taxfiles/JanelaArquivoFiscal.h"
#include "taxfiles/ValidaParametrosSped.h"
#include "common/Textos.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace zeko::taxfiles {
namespace {

// Passed to LePastaPadrao with the user's registration to find the folder the file field starts
// with. The trailing blank is part of the string.
const QString OpcaoPasta = QStringLiteral("ARQFISSPR ");

} // namespace

// Builds a framed column of radio buttons whose ids are their positions in the list, from 0, so
// checkedId gives the option's index. At least one option is required, because button 0 is checked
// at the end. The buttons are children of the frame, which is why the code that hides a whole
// frame asks button(0) for its parentWidget.
QButtonGroup* GeradorEcd::grupo(QGridLayout* lay, int linha, int coluna, int colunas, const char* nome,
                                const char* titulo, std::initializer_list<const char*> opcoes) {
    auto* caixa = new QGroupBox(u(titulo), this);
    auto* v = new QVBoxLayout(caixa);
    v->setContentsMargins(4, 2, 4, 2);
    v->setSpacing(0);
    auto* g = new QButtonGroup(this);
    g->setObjectName(u(nome));
    int i = 0;
    for (const char* o : opcoes) {
        auto* b = new QRadioButton(u(o), caixa);
        // The name carries the index, as in OptTipoSit(2) for the third option.
        b->setObjectName(u(nome) + QString("(%1)").arg(i));
        g->addButton(b, i++);
        v->addWidget(b);
    }
    g->button(0)->setChecked(true);
    lay->addWidget(caixa, linha, coluna, 1, colunas);
    return g;
}

// Adds an unchecked box that spans the given columns of one row. Its caption is part of the
// control, so hiding the box leaves no label behind.
QCheckBox* GeradorEcd::marca(QGridLayout* lay, int linha, int coluna, int colunas, const char* nome,
                             const char* legenda) {
    auto* c = new QCheckBox(u(legenda), this);
    c->setObjectName(u(nome));
    lay->addWidget(c, linha, coluna, 1, colunas);
    return c;
}

// The order of the steps matters. The fields come first, because later placements look up the grid
// rows of fields already added; then the Enter and click handlers; then the hiding of what the
// layout lacks, which needs every control to exist; and last the starting folder and plan.
GeradorEcd::GeradorEcd(const LeiauteEcd& leiaute, QWidget* parent) : FormBase(parent), leiaute_(leiaute) {
    setObjectName(leiaute.janela);
    // Every layout's window opens the same help page.
    setCodigoAjuda("76223");
    setWindowTitle(ui::LegendaJanela(leiaute.titulo));
    auto* lay = new QGridLayout(this);
    // Rows a pixel apart: with the chart list's note on a row of its own the window
    // must still fit a 1024x768 screen.
    lay->setVerticalSpacing(1);
    // c.linha comes back as the first free row under these fields. The two dates share the last
    // row used, so the final date's label goes on row c.linha - 1.
    const ui::CamposMontados c = ui::MontaCampos(
        this, lay, 0,
        {{.nome = "txtCódigoPlano", .rotulo = "Plano de Contas da Empresa no período informado", .largura = 3, .dica = "Informe o Plano de Contas da Empresa no período informado. F2 - Consulta Planos"},
         // Eleven digits, read only: room for the digits, which run wider than letters.
         {"txtNIRE", "NIRE atual da Empresa", 14, "", ui::TipoCampo::Leitura},
         {.nome = "txtInicial", .rotulo = "Inicial", .dica = "Informe a data inicial dos lançamentos, F2 - Consulta o Calendário.", .tipo = ui::TipoCampo::Data},
         // The final date beside the initial one: the window must fit 768 lines.
         {"txtFinal", nullptr, 0, "Informe a data final dos lançamentos, F2 - Consulta o Calendário.", ui::TipoCampo::Data,
          nullptr, 3}});
    txtCodigoPlano = c.texto("txtCódigoPlano");
    txtNIRE = c.texto("txtNIRE");
    txtInicial = c.texto("txtInicial");
    txtFinal = c.texto("txtFinal");
    lay->addWidget(ui::CriaRotulo(this, "", "Final"), c.linha - 1, 2, Qt::AlignRight);
    // Eleven zeros stand for no NIRE found yet. confere puts them back whenever the plan is
    // checked again.
    txtNIRE->setText("00000000000");
    txtDescricaoPlano = new QLabel(this);
    txtDescricaoPlano->setObjectName(u("txtDescriçãoPlano"));
    lay->addWidget(txtDescricaoPlano, 0, 2, 1, 2);
    int l = c.linha;
    // gera casts the chosen id straight to LivroEcd, so the order of these captions has to follow
    // that enumeration.
    OptTipoRel = grupo(lay, l, 0, 2, "OptTipoRel", "Selecione a Escrituração Contábil a emitir",
                       {"Livro Diário (Completo, sem escrituração auxiliar)",
                        "Livro Diário com Escrituração Resumida (com escrituração auxiliar)",
                        "Livro Diário Auxiliar ao Diário com Escrituração ", "Livro Balancetes Diários e Balanços",
                        "Razão Auxiliar"});
    // The ids equal the digits that open the captions, and gera passes checkedId on as the
    // indicator: "3 - Incorporação" is the fourth button and gives 3. The start, finality and size
    // frames below work the same way, so an option inserted in the middle would shift the codes
    // after it.
    OptTipoSit = grupo(lay, l, 2, 2, "OptTipoSit", "Indicador de Situação Especial",
                       {"Nenhuma das opções acima", "1 - Cisão", "2 - Fusão", "3 - Incorporação", "4 - Extinção",
                        "5 - Transformação"});
    OptTipoInicio = grupo(lay, l + 1, 0, 2, "OptTipoInicio", "Situação no Início do Período",
                          {"0 - Normal (Início no primeiro dia do ano)", "1 - Abertura",
                           "2 - Resultante de cisão/fusão ou remanescente de cisão, ou realizou incorporação",
                           "3 - Início de obrigatoriedade da entrega da ECD no curso do ano calendário"});
    OptFinalidade = grupo(lay, l + 1, 2, 2, "OptFinalidade", "Indicador da finalidade da escrituração",
                          {"0 - Original", "1 - Substituta com NIRE", "2 - Substituta sem NIRE",
                           "3 - Substituta com troca de NIRE"});
    OptTipoPorte = grupo(lay, l + 2, 0, 2, "OptTipoPorte", "Indicador de Empresa de grande porte",
                         {"0 - Empresa não é de grande porte", "1 - Empresa de grande porte"});
    OptEscDescentralizada = grupo(lay, l + 2, 2, 1, "OptEscDescentralizada", "Escrituração Descentralizada",
                                  {"Matriz", "Filial"});
    optClass = grupo(lay, l + 2, 3, 1, "optClass", "Auditor independente", {"Física", "Jurídica"});
    // Overrides the first option that grupo checks. Id 1 is what entrada reads as a legal entity,
    // and limpa returns to this same choice.
    optClass->button(1)->setChecked(true);
    l += 3;
    const ui::CamposMontados d = ui::MontaCampos(
        this, lay, l,
        {{.nome = "txtReciboRetifica",
          .rotulo = "Número do Recibo da Escrituração anterior a ser retificada (Código Hash)",
          .largura = 41,
          .dica = "Informe o Número do Recibo da Escrituração anterior a ser retificada.",
          .colunas = 3},
         {.nome = "txtPlanoRef", .rotulo = "Plano de Contas Referêncial (Facultativo)", .largura = 78, .dica = "Selecione o Plano de Contas referêncial.", .tipo = ui::TipoCampo::Combo, .colunas = 3}});
    // The list's note under it: beside it the window would pass a small screen's width.
    auto* nota = ui::CriaRotulo(this, "lblNotaPlanoRef", "O registro J150 será gerado conforme Plano de Contas Referêncial informado");
    // The note takes d.linha, the first row free after the block above, so the next block starts
    // one row further down.
    lay->addWidget(nota, d.linha, 1, 1, 3);
    const ui::CamposMontados d2 = ui::MontaCampos(
        this, lay, d.linha + 1,
        {{.nome = "txtDataValCRC", .rotulo = "Data de Validade da CRC", .dica = "Informe a Data de validade da Certidão de Regularidade Profissional do Contador, F2 - Consulta o Calendário.", .tipo = ui::TipoCampo::Data},
         // Digits or capitals: a firm's CNPJ may be alphanumeric (its check digits are
         // digits). Over the row's free columns, so that its room for capitals does not
         // widen the window past a small screen.
         {.nome = "txtCGCCPF", .rotulo = "CPF/CNPJ do auditor independente", .largura = 14, .dica = "Informar o CPF do auditor independente/CNPJ da pessoa jurídica de auditoria independente ", .mascara = "@@@@@@@@@@@@##", .colunas = 3},
         {.nome = "txtAuditorNome", .rotulo = "Nome do auditor independente", .largura = 50, .dica = "Informe o Nome do auditor independente.", .colunas = 3},
         {.nome = "txtAuditorRegistro", .rotulo = "Registro na CVM do auditor independente", .largura = 20, .dica = "Informe o Registro na CVM do auditor independente."},
         {.nome = "txtArqLog", .rotulo = "Nome do Arquivo", .largura = 60, .dica = "Clique duas vezes informar nome e local do arquivo onde deverá ser gerada a informação.", .colunas = 3}});
    txtReciboRetifica = d.texto("txtReciboRetifica");
    // It takes the opening term's whole hash: one longer than the book's 41 is refused, not cut.
    ui::SemLimiteCaracteres(txtReciboRetifica);
    txtDataValCRC = d2.texto("txtDataValCRC");
    // A substitute book's verification term beside the NIRE (where the older
    // layouts, which have no term, take the new NIRE) and its reason beside the
    // CRC date: the window keeps its rows.
    txtArqRTF = static_cast<QLineEdit*>(ui::CriaCampo(
        this, {"txtArqRTF", "Termo de Verificação (RTF)", 24,
               "Clique duas vezes para informar o arquivo RTF do Termo de Verificação para fins de substituição."}));
    txtMotivoSubst = static_cast<QLineEdit*>(ui::CriaCampo(
        this, {"txtMotivoSubst", "Motivo da Substituição", 3,
               "Informe o código do motivo da substituição (001 a 005 ou 099).", ui::TipoCampo::Digitos}));
    // A path is never cut: the field shows 24 characters and holds any path.
    ui::SemLimiteCaracteres(txtArqRTF);
    {
        // The rows are asked of the grid and not written as numbers, so these two pairs follow
        // their neighbours if rows are added above. getItemPosition fills its outputs only for a
        // widget that is already in the grid.
        int linha, coluna, linhas, colunas;
        lay->getItemPosition(lay->indexOf(txtNIRE), &linha, &coluna, &linhas, &colunas);
        lay->addWidget(ui::CriaRotulo(this, "lblArqRTF", "Termo de Verificação (RTF)"), linha, 2, Qt::AlignRight);
        lay->addWidget(txtArqRTF, linha, 3, Qt::AlignLeft);
        // The CRC date's row (its field is known by now: unknown, it gave the NIRE's row).
        lay->getItemPosition(lay->indexOf(txtDataValCRC), &linha, &coluna, &linhas, &colunas);
        lay->addWidget(ui::CriaRotulo(this, "lblMotivoSubst", "Motivo da Substituição"), linha, 2, Qt::AlignRight);
        lay->addWidget(txtMotivoSubst, linha, 3, Qt::AlignLeft);
        // Typed after the receipt they go with.
        QWidget::setTabOrder(txtReciboRetifica, txtArqRTF);
        QWidget::setTabOrder(txtArqRTF, txtMotivoSubst);
    }
    txtPlanoRef = d.lista("txtPlanoRef");
    // An entry's position is the chart code: entrada sends the index found and gera uses it as
    // codPlanRef, so "10-Financeiras" must stay eleventh, at index 10. New entries belong at the
    // end, since escondeAnteriores shortens the list from there and the positions that remain keep
    // their meaning.
    for (const char* item :
         {"0-Não informar Plano Referêncial ", "1-PJ em Geral (L100A + L300A da ECF) ",
          "2-PJ em Geral - Lucro Presumido (P100 + P150 da ECF) ", "3-Financeiras (L100B + L300B da ECF) ",
          "4-Seguradoras (L100C + L300C da ECF) ", "5-Imunes e Isentas em Geral (U100A + U150A da ECF) ",
          "6-Financeiras - Imunes e Isentas (U100B + U150B da ECF) ",
          "7-Seguradoras - Imunes e Isentas (U100C + U150C da ECF) ",
          "8-Entidades Fechadas de Previdência Complementar (U100D + U150D da ECF) ",
          "9-Partidos Políticos (U100E + U150E da ECF)", "10-Financeiras – Lucro Presumido (P100B + P150B da ECF)"})
        txtPlanoRef->addItem(u(item));
    // No chart chosen at start: the user picks one, entry 0 at least, before generating.
    txtPlanoRef->setCurrentIndex(-1);
    txtCGCCPF = d2.texto("txtCGCCPF");
    txtAuditorNome = d2.texto("txtAuditorNome");
    txtAuditorRegistro = d2.texto("txtAuditorRegistro");
    txtArqLog = d2.texto("txtArqLog");
    ui::SemLimiteCaracteres(txtArqLog); // the file is written at the whole path chosen
    l = d2.linha;
    chkPlanoCompleto = marca(lay, l, 0, 4, "chkPlanoCompleto",
                             "Enviar no Plano de Contas da Empresa só contas contábeis referenciadas em Lançamentos e "
                             "Saldos no período");
    // Two boxes a row: in the columns of the frames above they would widen them.
    chkMudPlanoContas = marca(lay, l + 1, 0, 1, "chkMudPlanoContas", "Houve mudança no Plano de Contas");
    chkEscrituracaoCentralizada = marca(lay, l + 1, 1, 3, "chkEscrituracaoCentralizada", "Escrituração Descentralizada");
    chkEscrituracaoConsolidada =
        marca(lay, l + 2, 0, 1, "chkEscrituracaoConsolidada", "Escriturações Contábeis Consolidadas ");
    chkCentroContabil = marca(lay, l + 2, 1, 3, "chkCentroContabil", "Informa Centro Contábil no lançamento");
    ui::BarraBotoes barra(this, lay, l + 3);
    cmdIncluir = barra("cmdIncluir", "&Gera Arquivo", "Gera Arquivo da Receita de Lançamentos Contábeis conforme parâmetros informados");
    cmdLimpar = barra("cmdLimpar", "&Limpar", "Limpa os parâmetros informados");
    cmdFim = barra("cmdFim", "&Fim", "Terminar a execução do programa");
    // Off until a file is chosen in the dialog.
    cmdIncluir->setEnabled(false);
    lblComentarioProc = new QLabel(this);
    lblComentarioProc->setObjectName(u("lblComentárioProc"));
    lay->addWidget(lblComentarioProc, l + 4, 0, 1, 4);
    lay->addWidget(new ui::RotuloComentario(this), l + 5, 0, 1, 4);

    accounting::LigaBuscaPlanos(this, txtCodigoPlano, u("Selecione um Plano de Contas"));
    // The three dates get the same treatment: F2 opens the calendar, and a date typed short is
    // expanded on leaving the field.
    for (QLineEdit* data : {txtInicial, txtFinal, txtDataValCRC}) {
        aoF2(data, [data] { ui::EscolheData(data); });
        ui::ExpandeDataAoSair(data);
    }
    for (QAbstractButton* b : optClass->buttons()) setDica(b, u("Selecione o tipo de inscrição."));
    aoEnter(txtCodigoPlano, [this] { return confere(PassoSped::Plano); });
    aoEnter(txtInicial, [this] { return confere(PassoSped::Inicial); });
    // A valid end date jumps over the option frames to the file name, so a user who keeps the
    // default options can go on to generate at once.
    aoEnter(txtFinal, [this] { return confere(PassoSped::Final) && vai(txtArqLog); });
    // Where Enter leads depends on the finality and the layout. With finality 3 on a layout that
    // has the new NIRE, it goes to that field; with finality 1 to 3 on a layout with a
    // verification term, to the RTF path; otherwise to adiante.
    aoEnter(txtReciboRetifica, [this] {
        if (!confere(PassoSped::Recibo)) return false;
        // A substitute book that changes the NIRE takes the new one next; one
        // that carries a verification term, the term's file and reason.
        const bool novoNire = leiaute_.tem(EntradaNovoNire) && OptFinalidade->checkedId() == 3;
        if (novoNire) return vai(txtNovoNIRE);
        return vai(temTermo() && OptFinalidade->checkedId() > 0 ? txtArqRTF : adiante());
    });
    aoEnter(txtArqRTF, [this] {
        escolheTermo();
        return true;
    });
    LigaDuploCliqueArquivo(txtArqRTF, [this] { escolheTermo(); });
    aoEnter(txtMotivoSubst, [this] { return confere(PassoSped::TermoSubst) && vai(adiante()); });
    // A typed chart that is no entry is told at once; the focus stays.
    aoEnterEEscolha(txtPlanoRef, [this] {
        // entrada turns a text that matches no entry into -1, which is what this step gets to
        // judge.
        confere(PassoSped::PlanoRef);
        return false;
    });
    aoEnter(txtDataValCRC, [this] { return confere(PassoSped::ValidadeCrc) && vai(adiante()); });
    aoEnter(txtCGCCPF, [this] {
        if (!confere(PassoSped::Auditor)) return false;
        // No auditor (all zeros): its name and registration are skipped.
        const QString d = DocumentoAuditor(entrada());
        // The document is compared with as many zeros as it has characters, so the test holds for
        // a CPF of 11 digits and a CNPJ of 14 alike. Where the cost-centre box is hidden, vai
        // leaves the focus where it is.
        return vai(d == QString(d.size(), '0') ? static_cast<QWidget*>(chkCentroContabil) : txtAuditorNome);
    });
    aoEnter(txtAuditorNome, [this] { return vai(txtAuditorRegistro); });
    aoEnter(txtAuditorRegistro, [this] { return vai(adiante()); });
    // A choice in an option frame moves on to the next frame, and Enter on an
    // option chooses it; the finality is refused at once for a company
    // without a NIRE.
    const std::pair<QButtonGroup*, std::function<QWidget*(int)>> seguintes[] = {
        {OptTipoRel, [this](int) { return OptTipoSit->button(0); }},
        {OptTipoSit, [this](int) { return OptTipoInicio->button(0); }},
        {OptTipoInicio, [this](int) { return OptFinalidade->button(0); }},
        {OptFinalidade,
         [this](int id) -> QWidget* {
             // A null target tells the click handler below not to move the focus, so a refused
             // finality leaves the user in this frame.
             if (!confere(PassoSped::Finalidade)) return nullptr;
             // Finality 0, an original book, has no earlier receipt to quote and skips that field.
             return id > 0 ? txtReciboRetifica : adiante();
         }},
        {OptTipoPorte, [this](int) { return txtCGCCPF; }},
        {optClass, [this](int) { return txtCGCCPF; }},
    };
    for (const auto& [opcoes, seguinte] : seguintes) {
        // idClicked comes from a user's click or from click(), not from setChecked, so the
        // defaults set here and in limpa do not move the focus. seguinte is captured by value
        // because the table it comes from ends with the constructor.
        connect(opcoes, &QButtonGroup::idClicked, this, [this, seguinte](int id) {
            if (QWidget* w = seguinte(id)) vai(w);
        });
        // Enter goes through click() so that it selects the option and then takes the same path to
        // the next frame as the mouse does.
        for (QAbstractButton* b : opcoes->buttons()) aoEnter(b, [b] {
            b->click();
            return false;
        });
    }
    aoEnter(txtArqLog, [this] {
        escolheArquivo();
        return true;
    });
    connect(cmdIncluir, &QPushButton::clicked, this, [this] { gera(); });
    connect(cmdLimpar, &QPushButton::clicked, this, [this] { limpa(); });
    connect(cmdFim, &QPushButton::clicked, this, [this] { close(); });
    // The inputs the layout lacks are not shown; their checks are skipped.
    auto rotulo = [lay](QWidget* campo) -> QWidget* {
        int linha, coluna, linhas, colunas;
        // The caption is looked for in the cell just left of the field. A field in column 0, or
        // one whose neighbour is not a QLabel, gives null, which esconde skips.
        lay->getItemPosition(lay->indexOf(campo), &linha, &coluna, &linhas, &colunas);
        QLayoutItem* item = coluna > 0 ? lay->itemAtPosition(linha, coluna - 1) : nullptr;
        return item && qobject_cast<QLabel*>(item->widget()) ? item->widget() : nullptr;
    };
    auto esconde = [&](EntradaEcd e, std::initializer_list<QWidget*> controles) {
        if (!leiaute_.tem(e))
            for (QWidget* w : controles)
                if (w) w->hide();
    };
    esconde(EntradaValidadeCrc, {txtDataValCRC, rotulo(txtDataValCRC)});
    // The pair of radio buttons goes as a whole frame: the parent of button 0 is the group box
    // made by grupo.
    esconde(EntradaAuditorDoc, {txtCGCCPF, rotulo(txtCGCCPF), optClass->button(0)->parentWidget()});
    esconde(EntradaPlanoCompleto, {chkPlanoCompleto});
    esconde(EntradaMudancaPlano, {chkMudPlanoContas});
    esconde(EntradaDescentralizada, {chkEscrituracaoCentralizada, OptEscDescentralizada->button(0)->parentWidget()});
    // These two calls keep this order, after the fields above are in the grid. montaAnteriores
    // places its controls by the rows of txtNIRE and txtPlanoRef, and escondeAnteriores then
    // dereferences the controls it made.
    montaAnteriores(lay);
    escondeAnteriores(lay);

    // The user's stored folder is offered only if it still exists. The separator at the end leaves
    // the path ready for a file name; the Gera button stays off, since no file has been chosen
    // yet.
    QString pasta = Mostrado(LePastaPadrao(sessao().UsuarioMatricula, OpcaoPasta)).trimmed();
    if (!pasta.isEmpty() && ExisteCaminho(pasta)) txtArqLog->setText(QDir::toNativeSeparators(pasta) + QDir::separator());
    // Only the code is filled in here. The description and the NIRE that belong to it are put in
    // the window by confere when it runs the Plano step.
    if (const Descricao atual = Mostrado(ObtemPlanoAtual())) txtCodigoPlano->setText(*atual);
}

// Returns true even when the target is hidden or disabled and the focus stays put. Handlers can
// therefore end with confere(...) && vai(...), and the result is that of the check alone.
bool GeradorEcd::vai(QWidget* w) {
    if (w->isVisible() && w->isEnabled()) w->setFocus();
    return true;
}

// Once a file has been chosen the Gera button is enabled and is the next stop; before that the
// file field is, because the button could not take the focus.
QWidget* GeradorEcd::adiante() const {
    return cmdIncluir->isEnabled() ? static_cast<QWidget*>(cmdIncluir) : txtArqLog;
}

// Takes one snapshot of the window for both confere and gera, so a check and the generation read
// the inputs in the same way. Hidden controls keep their contents, so auditor and situation values
// are blanked or zeroed when the layout lacks them.
EntradaSped GeradorEcd::entrada() const {
    EntradaSped e;
    e.plano = txtCodigoPlano->text();
    e.inicial = ui::DigitosCampo(txtInicial);
    e.final = ui::DigitosCampo(txtFinal);
    e.livro = OptTipoRel->checkedId();
    e.finalidade = OptFinalidade->checkedId();
    // A typed text that is not one of the items is no chart.
    e.planoRef = txtPlanoRef->findText(txtPlanoRef->currentText());
    e.hash = txtReciboRetifica->text();
    e.validadeCrc = ui::DigitosCampo(txtDataValCRC);
    e.auditorJuridica = optClass->checkedId() == 1;
    e.auditorDocumento = txtCGCCPF->text();
    e.arquivo = txtArqLog->text().trimmed();
    e.nire = txtNIRE->text();
    e.novoNire = txtNovoNIRE->text();
    e.auditorNome = leiaute_.tem(EntradaAuditor) ? txtAuditorNome->text() : QString();
    e.auditorRegistro = leiaute_.tem(EntradaAuditor) ? txtAuditorRegistro->text() : QString();
    e.auditorComDocumento = leiaute_.tem(EntradaAuditorDoc);
    // Whether a reason is required follows from the layout's own field list for record J801 and
    // not from the layout number.
    e.comMotivo = leiaute_.campos.value("J801").contains("COD_MOT_SUBS");
    e.motivo = txtMotivoSubst->text();
    e.termoRtf = txtArqRTF->text().trimmed();
    e.fimDeMes = true;
    e.comSituacoes = leiaute_.tem(EntradaSituacoes);
    e.situacaoEspecial = e.comSituacoes ? OptTipoSit->checkedId() : 0;
    e.situacaoInicio = e.comSituacoes ? OptTipoInicio->checkedId() : 0;
    return e;
}

// Checks one step and, if it passes, shows what the check looked up. Because it changes fields,
// gera calls entrada again after all the steps have run. It returns false on a refusal, and the
// date, description and NIRE fields are then not updated from the result.
bool GeradorEcd::confere(PassoSped passo) {
    // A plan code looked up again shows no other plan's description nor NIRE, refused or not.
    if (passo == PassoSped::Plano) {
        txtDescricaoPlano->clear();
        txtNIRE->setText("00000000000");
    }
    // The hash is copied before the verdict is tested, so a refused end date can still bring it.
    // While validando_ is set it is not copied: generating runs the Final step again, and the copy
    // would replace a receipt the user typed after leaving the date.
    const ConferenciaSped r = ConfereSped(entrada(), passo, sessao().EmpresaCodigo, this);
    // Enter in the end date brings the hash the period's opening term keeps.
    if (passo == PassoSped::Final && !validando_ && !r.hashTermo.isNull() && leiaute_.tem(EntradaFinalidade))
        txtReciboRetifica->setText(r.hashTermo);
    if (!r) return false;
    // A date that passed is shown whole, its century included.
    const auto inteira = [](QLineEdit* campo) {
        campo->setText(ui::DataDigitos(ui::LeDataDigitada(ui::DigitosCampo(campo))));
    };
    // The Final step rewrites both dates, the other date steps just their own.
    if (passo == PassoSped::Inicial || passo == PassoSped::Final) inteira(txtInicial);
    if (passo == PassoSped::Final) inteira(txtFinal);
    if (passo == PassoSped::ValidadeCrc) inteira(txtDataValCRC);
    // A null description means that this step supplied none, so the one shown stays. An empty but
    // non-null one would be shown.
    if (!r.descricaoPlano.isNull()) txtDescricaoPlano->setText(r.descricaoPlano);
    // An empty NIRE leaves the field alone: after the Plano step that means the zeros set above,
    // after other steps the number already shown.
    if (!r.nire.isEmpty()) txtNIRE->setText(r.nire);
    // Kept in a member because the number turns up during the checks, while gera needs it once
    // they are over.
    if (!r.numeroTermo.isEmpty()) NumeroTermo = r.numeroTermo;
    if (passo == PassoSped::NovoNire) txtNovoNIRE->setText(r.novoNire);
    return true;
}

bool GeradorEcd::ValidaParametrosSped() {
    validando_ = true;
    // The guard lowers the flag on each way out, exceptions included. Left raised, it would stop
    // the end date from ever bringing the term's hash again.
    const auto fim = qScopeGuard([this] { validando_ = false; });
    // The plan and the two dates are not among the steps skipped below, so they are checked on
    // every layout. The others run only where the layout shows their input, because a user could
    // not correct a field that is hidden.
    for (PassoSped passo : TodosPassosSped) {
        // The two charts' options: one must be chosen.
        if (passo == PassoSped::PlanoRef && leiaute_.tem(EntradaPlanoRefDois) && OptTipoPlanoRef->checkedId() < 0) {
            ui::Aviso(u("Plano referêncial deverá ser informado"), OptTipoPlanoRef->button(0));
            return false;
        }
        // The checks of the inputs the layout has not.
        if ((passo == PassoSped::PlanoRef && !leiaute_.tem(EntradaPlanoRef)) ||
            ((passo == PassoSped::Finalidade || passo == PassoSped::Recibo) && !leiaute_.tem(EntradaFinalidade)) ||
            (passo == PassoSped::ValidadeCrc && !leiaute_.tem(EntradaValidadeCrc)) ||
            (passo == PassoSped::Auditor && !leiaute_.tem(EntradaAuditorDoc)) ||
            (passo == PassoSped::NovoNire && !leiaute_.tem(EntradaNovoNire)) ||
            (passo == PassoSped::AuditorNome && !leiaute_.tem(EntradaAuditor)) ||
            (passo == PassoSped::TermoSubst && !temTermo()))
            continue;
        if (!confere(passo)) return false;
    }
    return true;
}

// Cancelling the dialog changes nothing, so a path chosen earlier stays. A chosen file leads on to
// the reason, or to adiante where the layout asks for none.
void GeradorEcd::escolheTermo() {
    const QString nome = ui::dialogs()
                             .openFileName(u("Termo de Verificação para fins de substituição"), txtArqRTF->text(),
                                           u("Arquivos RTF (*.rtf);;Todos os Arquivos (*.*)"))
                             .trimmed();
    if (nome.isEmpty()) return;
    txtArqRTF->setText(QDir::toNativeSeparators(nome));
    vai(txtMotivoSubst->isVisible() ? txtMotivoSubst : adiante());
}

// Choosing a file here is what first enables the Gera button; typing a path does not.
void GeradorEcd::escolheArquivo() {
    const QString nome = ui::dialogs()
                             .saveFileName(u("Nome do Arquivo"), txtArqLog->text(),
                                           u("Arquivos Texto (*.txt);;Todos os Arquivos (*.*)"))
                             .trimmed();
    // Cancelling turns the Gera button off even if a file was chosen before. The old path stays in
    // the field, but the dialog has to be confirmed again.
    if (nome.isEmpty()) {
        cmdIncluir->setEnabled(false);
        txtArqLog->setFocus();
        return;
    }
    txtArqLog->setText(QDir::toNativeSeparators(nome));
    cmdIncluir->setEnabled(true);
    cmdIncluir->setFocus();
}

// Works in a fixed order: checks, parameters, open batches, file, term. Nothing is written before
// the checks and the question about open batches have passed, and the term is marked only for a
// file that exists.
void GeradorEcd::gera() {
    cmdLimpar->setEnabled(false);
    cmdFim->setEnabled(false);
    // Each exit calls this to free the Limpar and Fim buttons. It leaves the Gera button out,
    // because that one's state depends on how far the run got.
    auto volta = [this] {
        cmdLimpar->setEnabled(true);
        cmdFim->setEnabled(true);
    };
    // Cleared first so that the number used below can come only from this run's checks and not
    // from an earlier period.
    NumeroTermo.clear();
    if (!ValidaParametrosSped()) return volta();
    // Read after the validation, which may have completed the dates and filled in the NIRE.
    const EntradaSped e = entrada();
    ParametrosEcd p;
    p.leiaute = leiaute_.numero;
    p.empresa = sessao().EmpresaCodigo;
    p.plano = PlanoSped(e.plano);
    p.inicio = ui::LeDataDigitada(e.inicial);
    p.fim = ui::LeDataDigitada(e.final);
    p.livro = LivroEcd(e.livro);
    p.nire = txtNIRE->text();
    p.indSitEsp = OptTipoSit->checkedId();
    p.indSitIniPer = OptTipoInicio->checkedId();
    p.indFinalidade = e.finalidade;
    p.indGrandePorte = OptTipoPorte->checkedId();
    // A layout with the two options sends 20 for the second and 10 for the first; one with the
    // list sends the entry's index, 0 to 10; one with neither sends 0.
    p.codPlanRef = leiaute_.tem(EntradaPlanoRefDois) ? (OptTipoPlanoRef->checkedId() == 1 ? 20 : 10)
                   : leiaute_.tem(EntradaPlanoRef)   ? e.planoRef
                                                     : 0;
    p.novoNire = leiaute_.tem(EntradaNovoNire) ? txtNovoNIRE->text() : QString();
    // Brings the hash to exactly 41 characters: one of 40 gains a trailing blank, an empty one
    // becomes 41 blanks, and the last argument cuts anything longer.
    p.hashSubstituido = e.hash.leftJustified(41, ' ', true);
    p.soContasUsadas = chkPlanoCompleto->isChecked();
    p.mudancaPlano = chkMudPlanoContas->isChecked();
    p.descentralizada = chkEscrituracaoCentralizada->isChecked();
    p.filial = OptEscDescentralizada->checkedId() == 1;
    p.consolidada = chkEscrituracaoConsolidada->isChecked();
    // The box may be ticked yet hidden, so the layout is asked first.
    p.centroContabil = leiaute_.tem(EntradaCentroContabil) && chkCentroContabil->isChecked();
    p.validadeCrc = ui::LeDataDigitada(e.validadeCrc);
    p.auditorDocumento = DocumentoAuditor(e);
    p.auditorNome = leiaute_.tem(EntradaAuditor) ? txtAuditorNome->text() : QString();
    p.auditorRegistro = leiaute_.tem(EntradaAuditor) ? txtAuditorRegistro->text() : QString();
    p.numeroTermo = NumeroTermo;
    // Layouts without a verification term leave both members at their defaults. The path goes from
    // the platform's separators, as shown in the field, to Qt's forward slashes.
    if (temTermo()) {
        p.motivoSubstituicao = e.comMotivo ? e.motivo.trimmed() : QString();
        p.termoVerificacao = QDir::fromNativeSeparators(e.termoRtf);
    }
    // The book carries effectuated batches only: the open ones are named first.
    try {
        // A false answer ends the run before the file is touched. The Gera button has not been
        // turned off yet, so the user can simply try again.
        if (!AceitaLotesNaoEfetivados(banco(), p.empresa, p.plano, p.inicio, p.fim)) return volta();
    } catch (const std::exception& erro) {
        MostraErro(erro);
        return volta();
    }
    // Off while the file is being written. The two failure handlers below turn it on again for
    // another attempt; once the file is in place it stays off until a file is chosen anew.
    cmdIncluir->setEnabled(false);
    const QString caminho = QDir::fromNativeSeparators(e.arquivo);
    try {
        // Lives inside the try block, so it is already destroyed when a handler opens its message
        // box.
        ui::Ampulheta ampulheta;
        GeraArquivoEcd(banco(), p, caminho, [this](const QString& t) {
            lblComentarioProc->setText(t);
            // setText only schedules a repaint, and the event loop does not run while this call is
            // working. Painting at once is what makes the progress visible.
            lblComentarioProc->repaint();
        });
    } catch (const ErroRegistro& erro) {
        lblComentarioProc->setText(u("Arquivo não gerado."));
        ui::msgBox(erro.texto(), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
        cmdIncluir->setEnabled(true);
        return volta();
    } catch (const std::exception& erro) {
        lblComentarioProc->setText(u("Arquivo não gerado."));
        MostraErro(erro);
        cmdIncluir->setEnabled(true);
        return volta();
    }
    // The file is in place: mark the term, offering a retry while another station holds it.
    for (;;) {
        // Only a locked record leads to another attempt, and only if the user asks for it. Any
        // other error, or Cancel, ends the run with the file kept and the label saying that the
        // term was not marked.
        try {
            // The date is the server's and not the workstation's, and it is read again on each
            // attempt.
            MarcaTermoEcd(banco(), p, sessao().UsuarioMatricula, ObtemDataHoraServidor().date());
            break;
        } catch (const std::exception& erro) {
            if (ui::ClassificaFalha(erro, true) != ui::FalhaBanco::Bloqueado) {
                MostraErro(erro);
                lblComentarioProc->setText(u("Arquivo gerado; Termo de Abertura não marcado."));
                return volta();
            }
            if (ui::msgBox(u("Impossível gravar dados, Registro está bloqueado por outro usuário"),
                           ui::MsgButtons::RetryCancel, ui::MsgIcon::Exclamation) != ui::MsgResult::Retry) {
                lblComentarioProc->setText(u("Arquivo gerado; Termo de Abertura não marcado."));
                return volta();
            }
        }
    }
    lblComentarioProc->setText(u("Processamento Efetuado."));
    txtInicial->setFocus();
    volta();
}

// Returns the window to its starting choices for another book, but keeps the plan with its
// description and NIRE, and the type of book.
void GeradorEcd::limpa() {
    // The file name is cleared below, so generating must wait for a new choice in the dialog.
    cmdIncluir->setEnabled(false);
    for (QLineEdit* t : {txtInicial, txtFinal, txtArqLog, txtReciboRetifica, txtDataValCRC, txtCGCCPF, txtArqRTF,
                         txtMotivoSubst})
        t->clear();
    // The referential chart stays as chosen.
    for (QButtonGroup* g : {OptTipoPorte, OptTipoSit, OptTipoInicio, OptFinalidade}) g->button(0)->setChecked(true);
    // Back to the constructor's default, which is the second option here and not the first as in
    // the other frames.
    optClass->button(1)->setChecked(true);
    for (QCheckBox* k : {chkEscrituracaoConsolidada, chkEscrituracaoCentralizada, chkPlanoCompleto, chkMudPlanoContas})
        k->setChecked(false);
    // Layouts 4 and 3 keep the cost-centre box; the referential option stays as chosen.
    if (!leiaute_.tem(EntradaNovoNire)) chkCentroContabil->setChecked(false);
    txtNovoNIRE->setText("00000000000");
    txtInicial->setFocus();
}

} // namespace zeko::taxfiles

namespace zeko::taxfiles {

// The inputs of the older layouts: the new NIRE beside the current one, and the
// two referential charts' options where the newer layouts have their list.
void GeradorEcd::montaAnteriores(QGridLayout* lay) {
    // Made for every layout, even those that hide it, because entrada and limpa use the field
    // without a test. The eleven zeros below again stand for no number given.
    txtNovoNIRE = static_cast<QLineEdit*>(ui::CriaCampo(
        this, {.nome = "txtNovoNIRE", .rotulo = "NIRE da escrituração substituída", .largura = 11, .dica = "Informe o novo número de Identificação do Registro de Empresas da matriz ou da filial na Junta Comercial.", .tipo = ui::TipoCampo::Digitos}));
    txtNovoNIRE->setText("00000000000");
    int linha, coluna, linhas, colunas;
    lay->getItemPosition(lay->indexOf(txtNIRE), &linha, &coluna, &linhas, &colunas);
    // Named: the verification term's label shares the cell (no layout has both).
    auto* rotulo = ui::CriaRotulo(this, "lblNovoNIRE", "NIRE da escrituração substituída");
    // Columns 2 and 3 of the NIRE's row are the free half of that row.
    lay->addWidget(rotulo, linha, 2, Qt::AlignRight);
    lay->addWidget(txtNovoNIRE, linha, 3, Qt::AlignLeft);
    // Typed after the receipt it goes with.
    QWidget::setTabOrder(txtReciboRetifica, txtNovoNIRE);
    aoEnter(txtNovoNIRE, [this] { return confere(PassoSped::NovoNire) && vai(adiante()); });

    // The captions come from the layout, with 10 and 20 as the fallback. A layout that gives its
    // own must give at least two, since the loop below reads entries 0 and 1.
    const QStringList opcoes = leiaute_.opcoesPlanoRef.isEmpty() ? QStringList{"10", "20"} : leiaute_.opcoesPlanoRef;
    auto* caixa = new QGroupBox(u("Plano de Contas Referêncial"), this);
    caixa->setObjectName("Frame1");
    auto* v = new QVBoxLayout(caixa);
    v->setContentsMargins(4, 2, 4, 2);
    v->setSpacing(0);
    OptTipoPlanoRef = new QButtonGroup(this);
    OptTipoPlanoRef->setObjectName("OptTipoPlanoRef");
    // The ids 0 and 1 are what gera turns into chart codes 10 and 20, whatever the captions say.
    for (int i = 0; i < 2; ++i) {
        auto* b = new QRadioButton(opcoes[i], caixa);
        b->setObjectName(QString("OptTipoPlanoRef(%1)").arg(i));
        OptTipoPlanoRef->addButton(b, i);
        v->addWidget(b);
    }
    OptTipoPlanoRef->button(0)->setChecked(true);
    // In the referential list's row, which these layouts hide.
    lay->getItemPosition(lay->indexOf(txtPlanoRef), &linha, &coluna, &linhas, &colunas);
    // The frame covers all four columns, the label's included, so it shares cells with the list
    // and its caption. This works only because escondeAnteriores hides whichever of the two the
    // layout does not have.
    lay->addWidget(caixa, linha, 0, 1, 4);
    setTabOrder(txtPlanoRef, OptTipoPlanoRef->button(0));
}

// Completes the hiding begun in the constructor, for the controls that differ between older and
// newer layouts. Hiding does not clear a value, which is why entrada and gera ask the layout again
// before using several of these inputs.
void GeradorEcd::escondeAnteriores(QGridLayout* lay) {
    auto rotulo = [lay](QWidget* campo) -> QWidget* {
        int linha, coluna, linhas, colunas;
        // The field must already be in the grid, or the position variables stay unset.
        lay->getItemPosition(lay->indexOf(campo), &linha, &coluna, &linhas, &colunas);
        QLayoutItem* item = coluna > 0 ? lay->itemAtPosition(linha, coluna - 1) : nullptr;
        return item && qobject_cast<QLabel*>(item->widget()) ? item->widget() : nullptr;
    };
    // Each input is listed with everything that has to vanish with it. The new NIRE's label is
    // fetched by name because it shares its cell with the verification term's label, and a search
    // by position could return the wrong one. The NIRE goes with the finality: without that input
    // it is not shown, though confere still fills it and gera still sends it.
    const std::pair<EntradaEcd, std::vector<QWidget*>> entradas[] = {
        {EntradaNovoNire, {txtNovoNIRE, findChild<QWidget*>("lblNovoNIRE")}},
        {EntradaPlanoRefDois, {OptTipoPlanoRef->button(0)->parentWidget()}},
        {EntradaSituacoes,
         {OptTipoSit->button(0)->parentWidget(), OptTipoInicio->button(0)->parentWidget()}},
        {EntradaFinalidade,
         {OptFinalidade->button(0)->parentWidget(), txtReciboRetifica, rotulo(txtReciboRetifica), txtNIRE,
          rotulo(txtNIRE)}},
        {EntradaPorte, {OptTipoPorte->button(0)->parentWidget()}},
        {EntradaPlanoRef, {txtPlanoRef, rotulo(txtPlanoRef), findChild<QWidget*>("lblNotaPlanoRef")}},
        {EntradaAuditor, {txtAuditorNome, rotulo(txtAuditorNome), txtAuditorRegistro, rotulo(txtAuditorRegistro)}},
        {EntradaConsolidada, {chkEscrituracaoConsolidada}},
        {EntradaCentroContabil, {chkCentroContabil}},
    };
    for (const auto& [e, controles] : entradas)
        if (!leiaute_.tem(e))
            for (QWidget* w : controles)
                if (w) w->hide();
    // The verification term where the layout has its record; the reason where J801 names it.
    const bool motivo = temTermo() && leiaute_.campos.value("J801").contains("COD_MOT_SUBS");
    // The path and its label are set both ways, shown or hidden, from the one condition that
    // ValidaParametrosSped and gera also use.
    for (QWidget* w : {static_cast<QWidget*>(txtArqRTF), findChild<QWidget*>("lblArqRTF")})
        w->setVisible(temTermo());
    // The reason can be hidden while the term is shown; escolheTermo tests its visibility to pick
    // the next field.
    for (QWidget* w : {static_cast<QWidget*>(txtMotivoSubst), findChild<QWidget*>("lblMotivoSubst")})
        w->setVisible(motivo);
    // Layout 4 offers the charts up to the ninth.
    while (txtPlanoRef->count() > leiaute_.planosRef) txtPlanoRef->removeItem(txtPlanoRef->count() - 1);
}

} // namespace zeko::taxfiles
