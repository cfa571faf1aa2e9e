// The fiscal bookkeeping file window, one class for every layout: the
// layout's descriptor gives its option groups, boxes and stock methods. It
// checks each entry as it is confirmed and all of them, in a fixed order, before
// the file is written; a refusal or a failure leaves no file and the window open.
#include "accounting/common/CampoPlano.h"
#include "common/Consultas.h"
#include "common/Dialeto.h"
#include "common/PastaPadrao.h"
#include "common/Sessao.h"
#include "common/ui/Cadastro.h"
#include "common/ui/FaixaDatas.h"
#include "common/ui/FormBase.h"
#include "common/ui/Formulario.h"
#include "common/ui/RolagemVertical.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "taxfiles/Ecf.h"
#include "taxfiles/JanelaArquivoFiscal.h"
#include "taxfiles/ValidaParametrosEcf.h"
#include "taxfiles/ValidaParametrosSped.h"
#include "common/Textos.h"
#include "common/MostraErro.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zeko::taxfiles {
namespace {

// Builds the window from a LeiauteEcf descriptor, keeping the option groups by name in grupos_ and
// the boxes in marcas_. Confirming a field runs its own check, and gera() runs the checks again
// through ValidaParametrosEcf(), because a field can be left without Enter. Some checks rewrite
// their field in its final form, so gera() must read the fields after them, when it fills
// ParametrosEcf for GeraArquivoEcf. The folder key is used both to offer the remembered folder and
// to check the chosen one, so both calls must keep the same text, trailing space included.
const QString OpcaoPasta = QStringLiteral("ARQFISSPR ");
// Shared by the checks of the start and end dates, so a missing start reads the same from either.
const char* const DataInicialVazia = "Informe a data inicial dos lançamentos.";

// Holds all the behaviour; the JanelaLeiaute classes at the end add nothing but the choice of
// layout. The widgets are created with a Qt parent, which deletes them, so the raw pointers below
// own nothing.
class JanelaEcf : public ui::FormBase {
public:
    // The descriptor is kept by reference and not copied, so it must outlive the window.
    JanelaEcf(const LeiauteEcf& leiaute, QWidget* parent);
    // No taller than the work area: the body scrolls.
    QSize sizeHint() const override { return cabeNaArea(FormBase::sizeHint()); }

private:
    void montaGrupo(QGridLayout* lay, const GrupoEcf& g);
    EscolhasEcf escolhas() const;
    bool conferePlano();
    bool confereFinal();
    bool confereNatureza();
    bool confereCnae();
    bool confereGrupo(const QString& grupo);
    bool confereRecibo();
    bool confereCodigo(QLineEdit* campo, int largura, const char* invalido, const char* zerado);
    bool confereEstoque();
    bool ValidaParametrosEcf();
    void gera();
    void limpa();

    // Read again long after construction: by the checks, by limpa() and by gera(), which passes
    // its address on to the generator.
    const LeiauteEcf& l_;
    QLineEdit *txtCodigoPlano = nullptr, *txtInicial = nullptr, *txtFinal = nullptr, *txtArqLog = nullptr,
              *txtReciboRetifica = nullptr, *txtReciboAnterior = nullptr, *txtNatJuridica = nullptr,
              *txtCNAE = nullptr;
    QLabel *txtDescricaoPlano = nullptr, *lblComentarioProc = nullptr;
    QComboBox* txtMetodoEstq = nullptr;
    // Keyed by the descriptor's group name, the same text confereGrupo() receives; the id of a
    // button is its option's index.
    QHash<QString, QButtonGroup*> grupos_;
    // Boxes from three lists of the descriptor (loose, optantes and marcas), told apart later by
    // their object names alone.
    QList<QCheckBox*> marcas_;
    QPushButton *cmdIncluir = nullptr, *cmdLimpar = nullptr, *cmdFim = nullptr;
};

// Adds one group of radio buttons to the grid and records it in grupos_. Both the id and the
// object name of a button come from the option's own index, not from its place in the list, so
// reordering the options does not change what escolhas() reports.
void JanelaEcf::montaGrupo(QGridLayout* lay, const GrupoEcf& g) {
    auto* caixa = new QGroupBox(u(g.titulo), this);
    caixa->setObjectName(u(g.quadro));
    auto* grade = new QGridLayout(caixa);
    grade->setContentsMargins(4, 0, 4, 0);
    grade->setSpacing(0);
    auto* grupo = new QButtonGroup(this);
    grupo->setObjectName(u(g.nome));
    // Rounds up so that no option is left without a cell: 5 options in 2 columns give (5 + 1) / 2
    // = 3 per column, so options 0 to 2 go down the first and 3 and 4 down the second. The
    // descriptor must give at least one column.
    const int porColuna = (int(g.opcoes.size()) + g.colunasOpcoes - 1) / g.colunasOpcoes;
    int n = 0;
    for (const OpcaoEcf& o : g.opcoes) {
        auto* b = new QRadioButton(u(o.legenda), caixa);
        // confereGrupo() finds the widget to point at by object name, so this format has to agree
        // with the field names ConfereGrupoEcf returns.
        b->setObjectName(QString("%1(%2)").arg(u(g.nome)).arg(o.indice));
        b->setEnabled(o.habilitada);
        grupo->addButton(b, o.indice);
        grade->addWidget(b, n % porColuna, n / porColuna);
        ++n;
        // Setting the button by code does not emit idClicked, so Enter has to call the check
        // itself. The name is captured as its own QString.
        aoEnter(b, [this, b, nome = u(g.nome)] {
            b->setChecked(true);
            return confereGrupo(nome);
        });
    }
    // The default must be the index of one of the options just added: button() gives null for an
    // unknown id. limpa() relies on the same rule.
    grupo->button(g.padrao)->setChecked(true);
    // Reacts to clicks alone; the defaults set here and in limpa() raise no message.
    connect(grupo, &QButtonGroup::idClicked, this, [this, nome = u(g.nome)] { confereGrupo(nome); });
    grupos_[u(g.nome)] = grupo;
    lay->addWidget(caixa, g.linha, g.coluna, 1, g.colunas);
}

// Lays out three bands: plan, period and file name at the top, the scrolled parameters in the
// middle, buttons and messages at the bottom. Signals are connected once the widgets exist, and
// the remembered folder and current plan are filled in last.
JanelaEcf::JanelaEcf(const LeiauteEcf& leiaute, QWidget* parent) : FormBase(parent), l_(leiaute) {
    setObjectName(u(l_.janela));
    setCodigoAjuda("76251");
    setWindowTitle(ui::LegendaJanela(u(l_.titulo)));
    auto* lay = new QGridLayout(this);
    lay->setVerticalSpacing(2);
    lay->setContentsMargins(6, 4, 6, 4);
    const ui::CamposMontados c = ui::MontaCampos(
        this, lay, 0,
        {{.nome = "txtCódigoPlano", .rotulo = "Plano de Contas da Empresa no período informado", .largura = 3, .dica = "Informe o Plano de Contas da Empresa no período informado. F2 - Consulta Planos", .nomeRotulo = "lblCódigoPlanoEqu"},
         {.nome = "txtInicial", .rotulo = "Inicial", .dica = "Informe a data inicial dos lançamentos, F2 - Consulta o Calendário.", .tipo = ui::TipoCampo::Data, .nomeRotulo = "Label2"},
         {.nome = "txtFinal", .rotulo = nullptr, .dica = "Informe a data final dos lançamentos, F2 - Consulta o Calendário.", .tipo = ui::TipoCampo::Data, .coluna = 3},
         {.nome = "txtArqLog", .rotulo = "Nome do Arquivo", .largura = 60, .dica = "Clique duas vezes informar nome e local do arquivo onde deverá ser gerada a informação.", .colunas = 3, .nomeRotulo = "lblAplicação"}});
    txtCodigoPlano = c.texto("txtCódigoPlano");
    txtInicial = c.texto("txtInicial");
    txtFinal = c.texto("txtFinal");
    txtArqLog = c.texto("txtArqLog");
    ui::SemLimiteCaracteres(txtArqLog); // the file is written at the whole path chosen
    txtArqLog->setStyleSheet("background-color: rgb(224, 224, 224)");
    lay->addWidget(ui::CriaRotulo(this, "lblContaFinal", "Final"), 1, 2, Qt::AlignRight);
    txtDescricaoPlano = new QLabel(this);
    txtDescricaoPlano->setObjectName(u("txtDescriçãoPlano"));
    txtDescricaoPlano->setFrameShape(QFrame::Box);
    lay->addWidget(txtDescricaoPlano, 0, 2, 1, 2);

    // Eleven option groups and up to thirty indicators are taller than a
    // 768-line screen: they scroll between the period and the buttons.
    auto* corpo = new QWidget(this);
    auto* lc = new QGridLayout(corpo);
    lc->setContentsMargins(0, 0, 0, 0);
    lc->setVerticalSpacing(2);
    auto* quadros = new QGridLayout;
    quadros->setSpacing(2);
    for (const GrupoEcf& g : l_.grupos) {
        montaGrupo(quadros, g);
        // A loose box is made right after the group it names, which also places it there in Qt's
        // default tab order. One whose aposGrupo matches no group is never created, so it cannot
        // reach the generator.
        for (const MarcaSoltaEcf& s : l_.soltas)
            if (QString(s.aposGrupo) == g.nome) {
                auto* k = new QCheckBox(u(s.marca.legenda), this);
                k->setObjectName(u(s.marca.nome));
                quadros->addWidget(k, s.linha, s.coluna, 1, s.colunas);
                marcas_ << k;
            }
    }
    lc->addLayout(quadros, 0, 0, 1, 4);

    const ui::CamposMontados h = ui::MontaCampos(
        this, lc, 1,
        {{.nome = "txtReciboRetifica",
          .rotulo = "Número do Recibo da Escrituração anterior a ser retificada (Código Hash)",
          .largura = 41,
          .dica = "Informe o Número do Recibo da Escrituração anterior a ser retificada.",
          .colunas = 2,
          .nomeRotulo = "Label3"},
         {.nome = "txtReciboAnterior", .rotulo = "Hashcode da ECF do período imediatamente anterior a ser Recuperado", .largura = 41, .dica = "Informe o Número do Recibo da Escrituração anterior a ser recuperada.", .colunas = 2, .nomeRotulo = "Label7"}});
    txtReciboRetifica = h.texto("txtReciboRetifica");
    txtReciboAnterior = h.texto("txtReciboAnterior");
    auto* optantes = new QGroupBox(u("Indicador de Optante pelo"), this);
    optantes->setObjectName("FrmTipoLanc");
    auto* vo = new QGridLayout(optantes);
    vo->setContentsMargins(4, 0, 4, 0);
    vo->setSpacing(0);
    for (int i = 0; i < int(l_.optantes.size()); ++i) {
        const MarcaEcf& m = l_.optantes[size_t(i)];
        auto* k = new QCheckBox(u(m.legenda), optantes);
        k->setObjectName(u(m.nome));
        k->setEnabled(m.habilitada);
        // Fills row by row, two to a row: box 3 lands on row 1, column 1.
        vo->addWidget(k, i / 2, i % 2);
        marcas_ << k;
    }
    // Stands beside the two receipt fields, which take rows 1 and 2 and leave column 3 free.
    lc->addWidget(optantes, 1, 3, 2, 1);
    // Next free row of the scrolled grid, not of the window's own.
    int l = h.linha;

    auto* frame10 = new QGroupBox(u("Indicador de Optante pelo"), this);
    frame10->setObjectName("Frame10");
    auto* gm = new QGridLayout(frame10);
    gm->setContentsMargins(4, 0, 4, 0);
    gm->setSpacing(0);
    // Fills column by column, the first taking the odd box: with 7 boxes, (7 + 1) / 2 = 4, so box
    // 5 lands on row 1 of the second column.
    const int porColuna = (int(l_.marcas.size()) + 1) / 2;
    for (int i = 0; i < int(l_.marcas.size()); ++i) {
        const MarcaEcf& m = l_.marcas[size_t(i)];
        auto* k = new QCheckBox(u(m.legenda), frame10);
        k->setObjectName(u(m.nome));
        k->setEnabled(m.habilitada);
        gm->addWidget(k, i % porColuna, i / porColuna);
        marcas_ << k;
    }
    lc->addWidget(frame10, l++, 0, 1, 4);

    auto* frame1 = new QGroupBox(u("Método de Avaliação do Estoque Final (Facultativo)"), this);
    frame1->setObjectName("Frame1");
    auto* he = new QHBoxLayout(frame1);
    he->setContentsMargins(4, 0, 4, 0);
    txtMetodoEstq = new QComboBox(frame1);
    txtMetodoEstq->setObjectName("txtMetodoEstq");
    txtMetodoEstq->setEditable(true);
    txtMetodoEstq->addItems(l_.estoques);
    // Starts with no entry chosen; adding items to an empty combo box would otherwise select the
    // first.
    txtMetodoEstq->setCurrentIndex(-1);
    txtMetodoEstq->setEditText({});
    setDica(txtMetodoEstq, u("Selecione o Metodo de Estoque."));
    he->addWidget(txtMetodoEstq, 1);
    auto* label5 = new QLabel(u("O registro L200 será gerado conforme o informado"), frame1);
    label5->setObjectName("Label5");
    he->addWidget(label5);
    lc->addWidget(frame1, l++, 0, 1, 4);
    const ui::CamposMontados k = ui::MontaCampos(
        this, lc, l,
        {{.nome = "txtNatJuridica", .rotulo = "Natureza Jurídica", .largura = 4, .dica = "Informe o Código da natureza jurídica, conforme tabela do Sped.", .nomeRotulo = "Label1"},
         {.nome = "txtCNAE", .rotulo = nullptr, .largura = 7, .dica = "Informe o Código da atividade econômica (CNAE-Fiscal).", .tipo = ui::TipoCampo::Digitos, .coluna = 3}});
    txtNatJuridica = k.texto("txtNatJuridica");
    txtCNAE = k.texto("txtCNAE");
    lc->addWidget(ui::CriaRotulo(this, "lblNIRE", "Código da atividade econômica"), l, 2, Qt::AlignRight);
    // Spare height goes to the row below the last fields, so the frames are not stretched apart.
    lc->setRowStretch(k.linha, 1);
    lay->addWidget(new ui::RolagemVertical(corpo, "scrParametros", this), c.linha, 0, 1, 4);
    // From here l counts rows of the window's grid; the scrolled body has taken row c.linha.
    l = c.linha + 1;

    ui::BarraBotoes barra(this, lay, l);
    cmdIncluir = barra("cmdIncluir", "&Gera Arquivo", "Gera Arquivo da Receita ECF conforme parâmetros informados");
    cmdLimpar = barra("cmdLimpar", "&Limpar", "Limpa os parâmetros informados");
    cmdFim = barra("cmdFim", "&Fim", "Terminar a execução do programa");
    lblComentarioProc = new QLabel(this);
    lblComentarioProc->setObjectName(u("lblComentárioProc"));
    lay->addWidget(lblComentarioProc, l + 1, 0, 1, 4);
    lay->addWidget(new ui::RotuloComentario(this), l + 2, 0, 1, 4);
    // The button is handed to EscolheArquivoSaida, so generating depends on a file having been
    // chosen first.
    cmdIncluir->setEnabled(false);

    accounting::LigaBuscaPlanos(this, txtCodigoPlano, u("Selecione um Plano de Contas"));
    // F2, and six digits take their century however the field is left.
    ui::FaixaDatas(txtInicial, txtFinal).liga(this);
    aoEnter(txtCodigoPlano, [this] { return conferePlano(); });
    aoEnter(txtInicial, [this] { return ConfereDataArquivo(txtInicial, DataInicialVazia); });
    aoEnter(txtFinal, [this] { return confereFinal(); });
    aoEnter(txtReciboRetifica, [this] { return confereRecibo(); });
    // The previous receipt has no check of its own; ValidaParametrosEcf() just brings it to its
    // fixed width.
    aoEnter(txtReciboAnterior);
    aoEnter(txtNatJuridica, [this] { return confereNatureza(); });
    aoEnter(txtCNAE, [this] { return confereCnae(); });
    aoEnter(txtMetodoEstq, [this] { return confereEstoque(); });
    connect(txtMetodoEstq, &QComboBox::activated, this, [this] { confereEstoque(); });
    LigaDuploCliqueArquivo(txtArqLog, [this] { EscolheArquivoSaida(this, txtArqLog, cmdIncluir); });
    // When no file is chosen, focus goes back to the path instead of moving on.
    aoEnterFoca(txtArqLog, [this] {
        if (!EscolheArquivoSaida(this, txtArqLog, cmdIncluir)) txtArqLog->setFocus();
    });
    connect(cmdIncluir, &QPushButton::clicked, this, [this] { gera(); });
    connect(cmdLimpar, &QPushButton::clicked, this, [this] { limpa(); });
    connect(cmdFim, &QPushButton::clicked, this, [this] { close(); });

    OferecePastaLembrada(txtArqLog, OpcaoPasta);
    // Fills in the code alone; the description appears once conferePlano() has accepted it.
    if (const Descricao atual = Mostrado(ObtemPlanoAtual())) txtCodigoPlano->setText(*atual);
}

// One entry per group, by name. A group with no button checked gives -1, as QButtonGroup reports
// it.
EscolhasEcf JanelaEcf::escolhas() const {
    EscolhasEcf e;
    for (auto it = grupos_.constBegin(); it != grupos_.constEnd(); ++it) e[it.key()] = it.value()->checkedId();
    return e;
}

// The description is cleared first, so a refused plan never stands beside the name of the previous
// one. On success the field takes the form PlanoSped gives, and gera() later reads the plan from
// there without converting it again.
bool JanelaEcf::conferePlano() {
    txtDescricaoPlano->clear();
    EntradaSped e;
    e.plano = txtCodigoPlano->text();
    const ConferenciaSped r = ConfereSped(e, PassoSped::Plano, sessao().EmpresaCodigo, this);
    if (!r) return false;
    txtCodigoPlano->setText(PlanoSped(e.plano));
    txtDescricaoPlano->setText(r.descricaoPlano);
    return true;
}

bool JanelaEcf::confereFinal() {
    return ConfereFimArquivo(txtInicial, txtFinal, DataInicialVazia, "Informe a data final dos lançamentos.");
}

// Passing no message for zeros means a code of "0000", the value limpa() leaves, is not refused
// for being zero.
bool JanelaEcf::confereNatureza() {
    return confereCodigo(txtNatJuridica, 4, "Código da natureza jurídica inválido, registro deverá ser númerico",
                         nullptr);
}

// Zeros are refused here, so after limpa() the "0000000" it leaves must be replaced before a file
// can be generated.
bool JanelaEcf::confereCnae() {
    return confereCodigo(txtCNAE, 7, "Código da atividade econômica inválido, registro deverá ser númerico",
                         "Código da atividade econômica deverá ser informado, verifique e corrija");
}

// The rule receives the choices of all the groups, not just the named one, so the result must be
// asked for again after another group changes.
bool JanelaEcf::confereGrupo(const QString& grupo) {
    const std::optional<FalhaEcf> f = ConfereGrupoEcf(l_, escolhas(), grupo);
    if (!f) return true;
    return ui::Aviso(f->mensagem, findChild<QWidget*>(f->campo));
}

bool JanelaEcf::confereRecibo() {
    // The receipt may stay blank when the purpose is "N"; any other value, a missing one included,
    // requires it.
    if (ValoresEcf(l_, escolhas()).value("IndFinalidade") != "N" && txtReciboRetifica->text().trimmed().isEmpty())
        return ui::Aviso(u("Número do Recibo da Escrituração inválido, deverá ser informado"), txtReciboRetifica);
    if (!txtReciboRetifica->text().trimmed().isEmpty())
        txtReciboRetifica->setText(txtReciboRetifica->text().leftJustified(41, ' ', true));
    return true;
}

// Shared by the two numeric codes. Zeros are looked for in the code CodigoEcf returns, not in the
// typed text, and a null zerado skips that test. The accepted code is written back, since gera()
// takes it from the field; a refused one leaves the typed text as it was.
bool JanelaEcf::confereCodigo(QLineEdit* campo, int largura, const char* invalido, const char* zerado) {
    const std::optional<QString> codigo = CodigoEcf(campo->text(), largura);
    if (!codigo) return ui::Aviso(u(invalido), campo);
    if (zerado && *codigo == QString(largura, '0')) return ui::Aviso(u(zerado), campo);
    campo->setText(*codigo);
    return true;
}

bool JanelaEcf::confereEstoque() {
    // A typed text that is not one of the entries chooses none.
    const int i = txtMetodoEstq->currentText().trimmed().isEmpty() ? -1 : txtMetodoEstq->findText(txtMetodoEstq->currentText());
    // findText compares the whole text and its case by default, so part of an entry is not enough.
    if (i < 0) return ui::Aviso(u("Metodo de Estoque inválido, verifique e corrija"), txtMetodoEstq);
    return true;
}

// Runs the checks in order and stops at the first refusal, so the user gets one message at a time
// and later fields are not yet rewritten.
bool JanelaEcf::ValidaParametrosEcf() {
    // Done before any check and even when blank: an empty receipt becomes 41 spaces, and stays so
    // if a later step refuses.
    txtReciboAnterior->setText(txtReciboAnterior->text().leftJustified(41, ' ', true));
    // Turns a group name into a step. The pointer is captured as it is, so the names passed must
    // be string literals or live as long as the list.
    const auto grupo = [this](const char* g) { return [this, g] { return confereGrupo(u(g)); }; };
    const std::vector<std::function<bool()>> passos = {
        [this] { return conferePlano(); },
        [this] { return ConfereDataArquivo(txtInicial, DataInicialVazia); },
        [this] { return confereFinal(); },
        grupo("OptTipoRel"),
        [this] { return confereRecibo(); },
        grupo("OptTipoEsc"),
        grupo("OptIndRegLucroP"),
        grupo("OptIndAliqCSLL"),
        [this] { return confereEstoque(); },
        [this] { return confereNatureza(); },
        [this] { return confereCnae(); },
        [this] { return ConferePastaSaida(txtArqLog, OpcaoPasta); },
    };
    for (const auto& passo : passos)
        if (!passo()) return false;
    return true;
}

// Validates, gathers the parameters and writes the file. Limpar and Fim are disabled meanwhile, so
// neither can clear the fields or close the window halfway.
void JanelaEcf::gera() {
    cmdLimpar->setEnabled(false);
    cmdFim->setEnabled(false);
    // Every way out after this point has to call it, or the window keeps both buttons disabled.
    auto volta = [this] {
        cmdLimpar->setEnabled(true);
        cmdFim->setEnabled(true);
    };
    if (!ValidaParametrosEcf()) return volta();
    ParametrosEcf p;
    p.leiaute = &l_;
    p.empresa = sessao().EmpresaCodigo;
    p.plano = txtCodigoPlano->text();
    p.inicio = ui::LeDataDigitada(ui::DigitosCampo(txtInicial));
    p.fim = ui::LeDataDigitada(ui::DigitosCampo(txtFinal));
    p.valores = ValoresEcf(l_, escolhas());
    // A disabled box is left out even if ticked. The generator receives object names, so renaming
    // a box in the descriptor changes what it is told.
    for (QCheckBox* k : marcas_)
        if (k->isEnabled() && k->isChecked()) p.marcadas.insert(k->objectName());
    p.reciboRetifica = txtReciboRetifica->text();
    p.reciboAnterior = txtReciboAnterior->text();
    p.natJuridica = txtNatJuridica->text();
    p.cnae = txtCNAE->text();
    // The check has already refused a text that is not found, so this is not -1.
    p.metodoEstoque = txtMetodoEstq->findText(txtMetodoEstq->currentText());
    // Stays disabled after a success, so another run needs the file chosen again; a failure
    // enables it for a retry with the same path.
    cmdIncluir->setEnabled(false);
    try {
        ui::Ampulheta ampulheta;
        // On Windows, a path such as C:\sped\ecf.txt is passed as C:/sped/ecf.txt.
        GeraArquivoEcf(banco(), p, QDir::fromNativeSeparators(txtArqLog->text().trimmed()),
                       [this](const QString& t) { Progresso(lblComentarioProc, t); });
    } catch (const std::exception& erro) {
        // The ampulheta object ended with the try block, before this message is shown.
        lblComentarioProc->setText(u("Arquivo não gerado."));
        AvisaFalhaArquivos(erro);
        cmdIncluir->setEnabled(true);
        return volta();
    }
    lblComentarioProc->setText(u(MsgProcessamentoEfetuado));
    txtInicial->setFocus();
    volta();
}

// Goes back to the descriptor's defaults but keeps the plan and the stock method. Clearing the
// path also means disabling cmdIncluir, which needs a chosen file.
void JanelaEcf::limpa() {
    cmdIncluir->setEnabled(false);
    for (QLineEdit* t : {txtInicial, txtFinal, txtArqLog, txtReciboRetifica, txtReciboAnterior}) t->clear();
    for (const GrupoEcf& g : l_.grupos) grupos_[u(g.nome)]->button(g.padrao)->setChecked(true);
    for (QCheckBox* k : marcas_) k->setChecked(false);
    txtNatJuridica->setText("0000");
    txtCNAE->setText("0000000");
    txtInicial->setFocus();
}

// One window name per layout.
template <const LeiauteEcf& (*Leiaute)()>
class JanelaLeiaute : public JanelaEcf {
public:
    // The layout is a template argument, so a window can be created by name with a parent alone.
    explicit JanelaLeiaute(QWidget* parent = nullptr) : JanelaEcf(Leiaute(), parent) {}
};

// The registered name is what opens the window, and its suffix is not always the layout: layout 3
// answers to frmArqFSpdCF2, layout 2 to frmArqFSpdCF1 and layout 1 to frmArqFSpdCF.
const ui::RegisterForm<JanelaLeiaute<LeiauteEcf9>> registro9("frmArqFSpdCF9");
const ui::RegisterForm<JanelaLeiaute<LeiauteEcf8>> registro8("frmArqFSpdCF8");
const ui::RegisterForm<JanelaLeiaute<LeiauteEcf7>> registro7("frmArqFSpdCF7");
const ui::RegisterForm<JanelaLeiaute<LeiauteEcf6>> registro6("frmArqFSpdCF6");
const ui::RegisterForm<JanelaLeiaute<LeiauteEcf3>> registro3("frmArqFSpdCF2");
const ui::RegisterForm<JanelaLeiaute<LeiauteEcf2>> registro2("frmArqFSpdCF1");
const ui::RegisterForm<JanelaLeiaute<LeiauteEcf1>> registro1("frmArqFSpdCF");

} // namespace
} // namespace zeko::taxfiles
