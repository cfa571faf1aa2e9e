// Collects the company's plan, a closed calendar year and the FCONT indicators,
// checks them in a fixed order and writes the year's FCONT file. The window
// writes nothing to the database but the remembered output folder.
#include "accounting/common/CampoPlano.h"
#include "common/Consultas.h"
#include "common/Sessao.h"
#include "common/ui/Cadastro.h"
#include "common/ui/ExecucaoProcesso.h"
#include "common/ui/FormBase.h"
#include "common/ui/Formulario.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "taxfiles/Fcont.h"
#include "taxfiles/FcontParametros.h"
#include "taxfiles/JanelaArquivoFiscal.h"
#include "taxfiles/ValidaParametrosSped.h"
#include "common/Textos.h"
#include "common/MostraErro.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zeko::taxfiles {
namespace {

// Drives the window from the typed year: confereAno() turns it into the period shown, and the
// options hold the indicator codes as button ids. The generate button hands ExecutaProcesso two
// steps, ValidaParametrosSped() and gera(). The second converts the fields without checking them,
// so it counts on the first having passed. The folder key serves both the folder offered at
// opening and the check of the chosen one, and differs from the key of the ECF windows, so the two
// remember separate folders.
const QString OpcaoPasta = QStringLiteral("ARQFISSPF ");

// The plan, the year and the two option groups are the input; the dates and the plan's description
// are results shown beside them.
class frmArqFSpdF : public ui::FormBase {
public:
    explicit frmArqFSpdF(QWidget* parent = nullptr);

private:
    QButtonGroup* opcoes(QGridLayout* lay, int linha, int coluna, const char* nome, const char* titulo,
                         const QList<std::pair<int, const char*>>& legendas);
    bool confereAno();
    bool ValidaParametrosSped();
    void escolheArquivo();
    bool gera();
    void limpa();

    QLineEdit *txtCodigoPlano = nullptr, *txtAno = nullptr, *txtInicial = nullptr, *txtFinal = nullptr,
              *txtArqLog = nullptr;
    QLabel *txtDescricaoPlano = nullptr, *lblComentarioProc = nullptr;
    // checkedId() gives the code to be written, or -1 when nothing is checked.
    QButtonGroup *OptTipoSit = nullptr, *OptTipoAtvPJ = nullptr;
    QPushButton *cmdIncluir = nullptr, *cmdLimpar = nullptr, *cmdFim = nullptr;
};

// A frame of options; each button's id is the code it stands for.
QButtonGroup* frmArqFSpdF::opcoes(QGridLayout* lay, int linha, int coluna, const char* nome, const char* titulo,
                                  const QList<std::pair<int, const char*>>& legendas) {
    auto* caixa = new QGroupBox(u(titulo), this);
    auto* v = new QVBoxLayout(caixa);
    v->setContentsMargins(4, 2, 4, 2);
    auto* g = new QButtonGroup(this);
    g->setObjectName(u(nome));
    // Affects the object names alone, never the ids. OptTipoSit counts from 1, so its last option
    // is named OptTipoSit(5) while its id is 9. Comparing with a QLatin1String compares the text,
    // not the pointers.
    int indice = nome == QLatin1String("OptTipoSit") ? 1 : 0;
    for (const auto& [codigo, legenda] : legendas) {
        auto* b = new QRadioButton(u(legenda), caixa);
        b->setObjectName(u("%1(%2)").arg(u(nome)).arg(indice++));
        g->addButton(b, codigo);
        v->addWidget(b);
        // Enter just selects the option; these groups have no rule of their own, and
        // ValidaParametrosSped() makes sure that one is chosen.
        aoEnter(b, [b] {
            b->setChecked(true);
            return true;
        });
    }
    lay->addWidget(caixa, linha, coluna, 1, 2);
    return g;
}

// Builds the fields, the two option frames side by side and the buttons, then connects them and
// sets the starting state. The defaults need the option groups, so they come after opcoes().
frmArqFSpdF::frmArqFSpdF(QWidget* parent) : FormBase(parent) {
    setObjectName("frmArqFSpdF");
    setCodigoAjuda("76221");
    setWindowTitle(ui::LegendaJanela(u("Gerador de Arquivo Digital Sped-FCONT")));
    auto* lay = new QGridLayout(this);
    const ui::CamposMontados c = ui::MontaCampos(
        this, lay, 0,
        {{.nome = "txtCódigoPlano", .rotulo = "Plano de Contas da Empresa no período informado", .largura = 3, .dica = "Informe o Plano de Contas da Empresa no período informado. F2 - Consulta Planos"},
         {.nome = "txtAno", .rotulo = "Ano", .largura = 4, .dica = "Informe o ano a consultar. F2 - Consulta anos.", .tipo = ui::TipoCampo::Digitos},
         // The period follows from the year: shown, never typed.
         {"txtInicial", "Período", 0, "", ui::TipoCampo::Data},
         {.nome = "txtFinal", .rotulo = nullptr, .tipo = ui::TipoCampo::Data, .coluna = 2}});
    txtCodigoPlano = c.texto("txtCódigoPlano");
    txtAno = c.texto("txtAno");
    txtInicial = c.texto("txtInicial");
    txtFinal = c.texto("txtFinal");
    for (QLineEdit* data : {txtInicial, txtFinal}) {
        // confereAno() can still fill them, since setText works on a read-only field; without
        // focus, Tab and the mouse pass them by.
        data->setReadOnly(true);
        data->setFocusPolicy(Qt::NoFocus);
    }
    txtDescricaoPlano = ui::CriaRotulo(this, "txtDescriçãoPlano");
    lay->addWidget(txtDescricaoPlano, 0, 2, 1, 2);
    int l = c.linha;
    // The number in each pair becomes the button id and goes to the generator unchanged. Code 9
    // stands for none of the situations, so it has to stay distinct from the -1 of an empty group.
    OptTipoSit = opcoes(lay, l, 0, "OptTipoSit", "Indicador de Situação Especial",
                        {{1, "1 - Cisão"}, {2, "2 - Fusão"}, {3, "3 - Incorporação"}, {4, "4 - Encerramento"}, {9, "Nenhuma das opções acima"}});
    // Here 0 is a real code, the start on the first day of the year, so a test for "nothing
    // chosen" must look for a negative id and not for zero.
    OptTipoAtvPJ = opcoes(lay, l, 2, "OptTipoAtvPJ", "Indicador de Início de Período ",
                          {{0, "0 - Início no primeiro dia do ano"},
                           {1, "1 - Abertura"},
                           {2, "2 - Resultante de cisão/fusão ou remanescente de cisão ou realizou Incorporação"},
                           {3, "3 - Início da obrigatoriedade da entrega da FCONT no curso do ano-calendário"}});
    // Row l holds the two option frames, so the file name goes on the next one.
    const ui::CamposMontados d = ui::MontaCampos(
        this, lay, l + 1,
        {{.nome = "txtArqLog", .rotulo = "Nome do Arquivo", .largura = 60, .dica = "Clique duas vezes informar nome e local do arquivo onde deverá ser gerada a informação.", .colunas = 3}});
    txtArqLog = d.texto("txtArqLog");
    ui::SemLimiteCaracteres(txtArqLog); // the file is written at the whole path chosen
    l = d.linha;
    ui::BarraBotoes barra(this, lay, l);
    cmdIncluir = barra("cmdIncluir", "&Gera Arquivo",
                       "Gera Arquivo da Receita de Lançamentos Contábeis conforme parâmetros informados");
    cmdLimpar = barra("cmdLimpar", "&Limpar", "");
    cmdFim = barra("cmdFim", "&Fim", "Terminar a execução do programa");
    lblComentarioProc = ui::CriaRotulo(this, "lblComentárioProc");
    lay->addWidget(lblComentarioProc, l + 1, 0, 1, 4);
    lay->addWidget(new ui::RotuloComentario(this), l + 2, 0, 1, 4);

    accounting::LigaBuscaPlanos(this, txtCodigoPlano, u("Selecione um Plano de Contas"));
    aoF2(txtAno, [] {});
    // Clears the description before checking, so a refused plan shows none. The typed code is left
    // as it is; gera() converts it with PlanoSped.
    aoEnter(txtCodigoPlano, [this] {
        EntradaSped e;
        e.plano = txtCodigoPlano->text();
        txtDescricaoPlano->clear();
        const ConferenciaSped r = ConfereSped(e, PassoSped::Plano, sessao().EmpresaCodigo, this);
        if (r) txtDescricaoPlano->setText(r.descricaoPlano);
        return bool(r);
    });
    aoEnter(txtAno, [this] { return confereAno(); });
    aoEnter(txtArqLog, [this] {
        escolheArquivo();
        return true;
    });
    LigaDuploCliqueArquivo(txtArqLog, [this] { escolheArquivo(); });
    // The check and the writing go in as separate steps, so the fields are read when the button is
    // pressed, not when the window is built.
    connect(cmdIncluir, &QPushButton::clicked, this, [this] {
        ui::ExecutaProcesso(
            this, [this] { return ValidaParametrosSped(); }, [this](const GuardaJanela&) { return gera(); });
    });
    connect(cmdLimpar, &QPushButton::clicked, this, [this] { limpa(); });
    connect(cmdFim, &QPushButton::clicked, this, [this] { close(); });

    // No file has been chosen yet; EscolheArquivoSaida receives this button along with the path
    // field.
    cmdIncluir->setEnabled(false);
    OptTipoSit->button(9)->setChecked(true);
    OptTipoAtvPJ->button(0)->setChecked(true);
    OferecePastaLembrada(txtArqLog, OpcaoPasta);
    // With no current plan to show, the field stays empty.
    if (const Descricao atual = Mostrado(ObtemPlanoAtual())) txtCodigoPlano->setText(*atual);
}

// The year gives the period; the dates stay filled when the year has no entries.
bool frmArqFSpdF::confereAno() {
    // The year is checked for the plan now in the field, so changing the plan afterwards makes the
    // earlier answer stale. ValidaParametrosSped() therefore checks the plan first and then asks
    // again.
    const AnoFcont r = ConfereAnoFcont(txtAno->text(), txtCodigoPlano->text(), sessao().EmpresaCodigo, txtAno);
    txtInicial->setText(ui::DataDigitos(r.inicio));
    txtFinal->setText(ui::DataDigitos(r.fim));
    return bool(r);
}

// Stops at the first refusal, in the order plan, year, special situation, start of period and
// output folder. The plan and the year are checked again even if already confirmed with Enter,
// since either may have changed since.
bool frmArqFSpdF::ValidaParametrosSped() {
    EntradaSped e;
    e.plano = txtCodigoPlano->text();
    const ConferenciaSped plano = ConfereSped(e, PassoSped::Plano, sessao().EmpresaCodigo, this);
    if (!plano) return false;
    txtDescricaoPlano->setText(plano.descricaoPlano);
    if (!confereAno()) return false;
    // An empty group gets its default but the run is still refused, so the user sees which option
    // was set before pressing the button again.
    if (OptTipoSit->checkedId() < 0) {
        OptTipoSit->button(9)->setChecked(true);
        return ui::Aviso(u("Uma das opções de Indicador de Situação Especial deverá ser escolhida"),
                         OptTipoSit->button(9));
    }
    if (OptTipoAtvPJ->checkedId() < 0) {
        OptTipoAtvPJ->button(0)->setChecked(true);
        return ui::Aviso(u("Um dos tipos de Indicador de Início de Período deverá ser escolhido"),
                         OptTipoAtvPJ->button(0));
    }
    // Comes last, so the folder is not looked at while another parameter is still refused.
    return ConferePastaSaida(txtArqLog, OpcaoPasta);
}

// Shared by Enter and the double click; when no file is chosen, the focus stays on the path.
void frmArqFSpdF::escolheArquivo() {
    if (!EscolheArquivoSaida(this, txtArqLog, cmdIncluir)) txtArqLog->setFocus();
}

// Returns true after a failure as well, because the failure has already been reported here through
// the label and the message.
bool frmArqFSpdF::gera() {
    // Enabled again just on failure, where the same path can be retried. After a success a new run
    // needs the file chosen again.
    cmdIncluir->setEnabled(false);
    ParametrosFcont p;
    p.empresa = sessao().EmpresaCodigo;
    p.plano = PlanoSped(txtCodigoPlano->text());
    // toInt() gives 0 for a text that is not a number, so this relies on the year having been
    // checked; " 2012 " gives 2012.
    p.ano = txtAno->text().trimmed().toInt();
    p.indSitEsp = OptTipoSit->checkedId();
    p.indSitIniPer = OptTipoAtvPJ->checkedId();
    try {
        ui::Ampulheta ampulheta;
        GeraArquivoFcont(banco(), p, txtArqLog->text().trimmed(),
                         [this](const QString& t) { Progresso(lblComentarioProc, t); });
    } catch (const std::exception& erro) {
        lblComentarioProc->setText(u("Arquivo não gerado."));
        AvisaFalhaArquivos(erro);
        cmdIncluir->setEnabled(true);
        return true;
    }
    lblComentarioProc->setText(u(MsgProcessamentoEfetuado));
    // Back to the year, ready for another one with the same plan and options.
    txtAno->setFocus();
    return true;
}

// The plan and its description stay. The dates go with the year they came from, and the button is
// disabled because the path is now empty.
void frmArqFSpdF::limpa() {
    cmdIncluir->setEnabled(false);
    for (QLineEdit* t : {txtAno, txtInicial, txtFinal, txtArqLog}) t->clear();
    OptTipoSit->button(9)->setChecked(true);
    OptTipoAtvPJ->button(0)->setChecked(true);
    txtAno->setFocus();
}

// Makes the window available by this name, which is also its object name.
const ui::RegisterForm<frmArqFSpdF> registro("frmArqFSpdF");

} // namespace
} // namespace zeko::taxfiles
