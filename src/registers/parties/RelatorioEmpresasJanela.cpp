/*
 * Builds the selection controls of the party reports, reads and checks them, and runs a report
 * from the button to the printer. In a report window montaSelecao comes first, since montaBotoes
 * and executaImpressao use the `sel_` it creates. executaImpressao validates the criteria, asks
 * for the print settings and calls the given function, for which ImprimeRelatorioEmpresas does the
 * reading and printing. While a report runs, a pointer to its frame is published so that
 * closeEvent can interrupt it.
 */
#include "registers/parties/RelatorioEmpresasJanela.h"

#include "common/Consultas.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Impressora.h"
#include "platform/ui/Messages.h"
#include "common/ui/Campos.h"
#include "common/ui/FormBase.h"
#include "common/ui/Formulario.h"
#include "common/Textos.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QPushButton>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

namespace zeko::registers {

using namespace zeko::ui;

// The widgets belong to the window through their Qt parents; this object only keeps plain pointers
// to them and must not be used after the window is gone.
SelecaoEmpresasJanela::SelecaoEmpresasJanela(FormBase* janela, const OpcoesSelecaoJanela& o)
    : janela_(janela), comOrdem_(o.comOrdem) {
    fraTipo = new QGroupBox("Tipo Empresa", janela);
    fraTipo->setObjectName("Frame1");
    auto* lt = new QGridLayout(fraTipo);
    const struct {
        QCheckBox** caixa;
        const char* nome;
        const char* texto;
        const char* dica;
    } caixas[] = {{&chkCliente, "chkCliente", "Cliente", "Marque esta opção se deseja Clientes"},
                  {&chkFornecedor, "chkFornecedor", "Fornecedor", o.dicaFornecedor},
                  {&chkTransportadora, "chkTransportadora", "Transportadora",
                   "Marque esta opção se deseja Transportadoras"},
                  {&chkRepresentante, "chkRepresentante", "Representante", "Marque esta opção se deseja Representante"},
                  {&chkOutros, "chkOutros", "Outros", "Marque esta opção se deseja Outras Empresas"}};
    int i = 0;
    for (const auto& c : caixas) {
        *c.caixa = new QCheckBox(u(c.texto), fraTipo);
        (*c.caixa)->setObjectName(c.nome);
        janela->setDica(*c.caixa, u(c.dica));
        // Three boxes to a row: "Representante", index 3, opens row 1 at column 0.
        lt->addWidget(*c.caixa, i / 3, i % 3);
        ++i;
    }

    fraCodigo = new QGroupBox("Empresa", janela);
    auto* lf = new QGridLayout(fraCodigo);
    const CamposMontados f = MontaCampos(
        janela, lf, 0,
        {{.nome = "txtCódigoEmpresaInicial", .rotulo = o.rotuloInicial, .largura = 5, .dica = "Informe o Código de Empresa inicial. F2 - Consulta Empresas"},
         {.nome = "txtCódigoEmpresaFinal", .rotulo = o.rotuloFinal, .largura = 5, .dica = "Informe o Código de Empresa final. F2 - Consulta Empresas"}});
    txtInicial = f.texto("txtCódigoEmpresaInicial");
    txtFinal = f.texto("txtCódigoEmpresaFinal");
    txtInicial->setText("00000");
    txtFinal->setText("99999");
    // The picker writes the chosen party's type here; nothing reads it.
    txtTipoInicial = new QLineEdit(janela);
    txtTipoInicial->setObjectName("txtTipoEmpresaInicial");
    txtTipoFinal = new QLineEdit(janela);
    txtTipoFinal->setObjectName("txtTipoEmpresaFinal");
    for (QLineEdit* e : {txtTipoInicial, txtTipoFinal}) {
        e->setMaxLength(1);
        e->setVisible(false);
    }
    for (QLineEdit* e : {txtInicial, txtFinal}) janela->aoF2(e, [e] { AbrePicker(e, "frmBuscaCFT"); });

    // Without the ordering frame `fraOrdem` and the five option pointers stay null, which le()
    // tests for.
    if (comOrdem_) {
        fraOrdem = new QGroupBox(u("Ordenação"), janela);
        fraOrdem->setObjectName(u("frmOrdenação"));
        auto* lo = new QGridLayout(fraOrdem);
        auto* grupo = new QButtonGroup(fraOrdem);
        const char* textos[] = {"Código", "Razão Social", "CNPJ", "CPF", "Nome Abreviado"};
        for (int k = 0; k < 5; ++k) {
            OptOrdenacao[k] = new QRadioButton(u(textos[k]), fraOrdem);
            OptOrdenacao[k]->setObjectName(u("OptOrdenação(%1)").arg(k));
            // The index is the ordering's number: button 1 is OrdemRazaoSocial. le() relies on
            // this, so the captions must keep the order of OrdemEmpresas. None starts checked.
            grupo->addButton(OptOrdenacao[k], k);
            lo->addWidget(OptOrdenacao[k], k / 3, k % 3);
        }
    }

    fraStatus = new QGroupBox("Status", janela);
    fraStatus->setObjectName("frmAtributo");
    auto* ls = new QGridLayout(fraStatus);
    OptAtributo[0] = new QCheckBox("Ativas", fraStatus);
    OptAtributo[1] = new QCheckBox("Inativas", fraStatus);
    for (int k = 0; k < 2; ++k) {
        OptAtributo[k]->setObjectName(QString("OptAtributo(%1)").arg(k));
        OptAtributo[k]->setChecked(true);
        janela->setDica(OptAtributo[k], u("Selecione o status."));
        ls->addWidget(OptAtributo[k], 0, k);
        // `clicked` comes from the user only, so setChecked here and in limpa() neither runs the
        // check nor moves the focus. The lambda holds `this`, which therefore must stay alive and
        // in place as long as the window can send the signal.
        QObject::connect(OptAtributo[k], &QCheckBox::clicked, janela, [this] { verificaStatus(false); });
        janela->aoEnterFoca(OptAtributo[k], [this] { verificaStatus(false); });
    }

    const QList<QWidget*> cadeia = {chkCliente, chkFornecedor, chkTransportadora, chkRepresentante, chkOutros,
                                    txtInicial, txtFinal};
    // Seven fields give six links. The final code, last in the chain, gets its link from
    // defineAposFinal: the first ordering button when there is one, otherwise whatever the owner
    // of the window sets.
    for (int k = 0; k + 1 < cadeia.size(); ++k) {
        QWidget* proximo = cadeia[k + 1];
        janela->aoEnterFoca(cadeia[k], [proximo] { proximo->setFocus(); });
    }
    if (comOrdem_) defineAposFinal(OptOrdenacao[0]);
}

void SelecaoEmpresasJanela::defineAposFinal(QWidget* campo) {
    janela_->aoEnterFoca(txtFinal, [campo] { campo->setFocus(); });
}

void SelecaoEmpresasJanela::defineAposStatus(std::function<void()> aposStatus) { aposStatus_ = std::move(aposStatus); }

// With `validando` true only the check is made and the focus is not sent onwards; `aposStatus_`
// may also be unset.
bool SelecaoEmpresasJanela::verificaStatus(bool validando) {
    if (!OptAtributo[0]->isChecked() && !OptAtributo[1]->isChecked())
        return Aviso(u("Pelo menos um status deverá ser escolhido"), OptAtributo[0]);
    if (!validando && aposStatus_) aposStatus_();
    return true;
}

SelecaoEmpresas SelecaoEmpresasJanela::le() const {
    SelecaoEmpresas s;
    s.cliente = chkCliente->isChecked();
    s.fornecedor = chkFornecedor->isChecked();
    s.transportadora = chkTransportadora->isChecked();
    s.representante = chkRepresentante->isChecked();
    s.outros = chkOutros->isChecked();
    s.inicial = txtInicial->text();
    s.final = txtFinal->text();
    s.ativas = OptAtributo[0]->isChecked();
    s.inativas = OptAtributo[1]->isChecked();
    // With no button checked, or no ordering frame, `ordem` keeps OrdemNenhuma.
    for (int k = 0; k < 5; ++k)
        if (OptOrdenacao[k] && OptOrdenacao[k]->isChecked()) s.ordem = k;
    return s;
}

void SelecaoEmpresasJanela::mostraCodigos(const SelecaoEmpresas& s) {
    txtInicial->setText(s.inicial);
    txtFinal->setText(s.final);
}

// The check pads the codes inside `s`, and they are shown again before its result is looked at, so
// "12" turns into "00012" on the screen even when another criterion is refused.
bool SelecaoEmpresasJanela::valida(SelecaoEmpresas& s) {
    s = le();
    const FalhaFaixa f = ValidaSelecaoEmpresas(s, comOrdem_);
    mostraCodigos(s);
    if (!f) return true;
    janela_->activateWindow();
    // The field comes back as a name and is looked up in the window, so the object names given in
    // the constructor have to match those ValidaSelecaoEmpresas answers.
    return Aviso(f.mensagem, ControleDaJanela(janela_, f.campo));
}

// Holds accented text as bytes; closeEvent converts it with fromUtf8.
const char* const MsgRelatorioInterrompido = "RELATÓRIO FOI INTERROMPIDO PELO USUÁRIO ANTES DO TÉRMINO NORMAL";

bool ImprimeRelatorioEmpresas(const reports::ParametrosRelatorio& parametros, const QString& legendaMenu,
                              reports::QuadroRelatorio::Cabecalho cabecalho, const std::function<ProximoBloco()>& abre,
                              reports::QuadroRelatorio*& emCurso) {
    Ampulheta a;
    try {
        const ProximoBloco proxima = abre();
        BlocoEmpresa bloco;
        // The first block is read before the frame exists, so an empty selection starts no page.
        // It answers true because nothing failed, and the caller then gives the buttons back.
        if (!proxima(bloco)) {
            DescartaImpressora();
            msgBox(u("Não existe informação para os parâmetros informados."), MsgButtons::Ok, MsgIcon::Exclamation);
            return true;
        }
        reports::QuadroRelatorio quadro(Impressora(), parametros, legendaMenu, sessao().EmpresaNome,
                                        QDateTime::currentDateTime(), std::move(cabecalho));
        emCurso = &quadro;
        quadro.inicia();
        // The first block is already in hand, hence the test at the end; each call refills the
        // same `bloco`.
        do {
            ImprimeBlocoEmpresa(quadro, bloco);
        } while (proxima(bloco));
        quadro.FinalizaImpressaoRelatorio();
        // Cleared while `quadro` still exists, so the window's close can't reach a frame that is
        // gone.
        emCurso = nullptr;
        ReiniciaImpressora();
        return true;
    } catch (const std::exception& e) {
        // The frame was destroyed when the exception left the try block. The pointer is cleared
        // before the error box opens, as a close during it would otherwise use a dead frame.
        emCurso = nullptr;
        // A half list never reaches the printer.
        DescartaImpressora();
        MostraErro(e);
        DescarregaJanelaPrincipal();
        return false;
    }
}

void SelecaoEmpresasJanela::limpa() {
    for (QCheckBox* c : {chkCliente, chkFornecedor, chkTransportadora, chkRepresentante, chkOutros})
        c->setChecked(false);
    txtInicial->setText("00000");
    txtFinal->setText("99999");
    OptAtributo[0]->setChecked(true);
    OptAtributo[1]->setChecked(true);
}

QGridLayout* JanelaRelatorioEmpresas::montaSelecao() {
    auto* lay = new QGridLayout(this);
    // The default options include the ordering, so `fraOrdem` exists to be laid out below. The
    // frames take rows 0 and 1, which leaves row 2 onwards for montaBotoes.
    sel_ = std::make_unique<SelecaoEmpresasJanela>(this, OpcoesSelecaoJanela{});
    lay->addWidget(sel_->fraTipo, 0, 0);
    lay->addWidget(sel_->fraCodigo, 0, 1);
    lay->addWidget(sel_->fraOrdem, 1, 0);
    lay->addWidget(sel_->fraStatus, 1, 1);
    return lay;
}

void JanelaRelatorioEmpresas::executaImpressao(const std::function<bool(const SelecaoEmpresas&)>& imprime) {
    // Dialogs and printing can let the window close in the meantime; the guard tells, and no
    // member may be touched once it answers closed.
    GuardaJanela guarda(this);
    ui::DesabilitaBotoesNavegacao(this, "N");
    SelecaoEmpresas s;
    // Evaluated left to right: the print options appear only for a valid selection, and the
    // printer setup only after the options are accepted. Any refusal gives the buttons back and
    // prints nothing.
    if (!sel_->valida(s) || !ui::TelaOptImp().mostra() || !ui::ConfiguraImpressora(ui::OrientacaoPaisagem)) {
        if (!guarda.fechada()) ui::HabilitaBotoesNavegacao(this, "N");
        return;
    }
    activateWindow();
    cmdImprimir->setEnabled(false);
    // On failure or a closed window it leaves at once, without restoring buttons that may no
    // longer exist.
    if (!imprime(s) || guarda.fechada()) return;
    ui::EscreveComentario(this, {});
    cmdImprimir->setEnabled(true);
    ui::HabilitaBotoesNavegacao(this, "N");
    cmdFim->setFocus();
}

void JanelaRelatorioEmpresas::montaBotoes(QGridLayout* lay, int linha) {
    auto* botoes = new QGridLayout;
    lay->addLayout(botoes, linha, 0, 1, 2);
    ui::BarraBotoes b(this, botoes);
    cmdImprimir = b("cmdImprimir", "&Imprimir", "Iniciar a impressão do relátorio");
    cmdLimpar = b("cmdLimpar", "&Limpar", "Cancelar a operação em andamento");
    cmdFim = b("cmdFim", "&Fim", "Terminar a execução do programa atual");
    lay->addWidget(new ui::RotuloComentario(this), linha + 1, 0, 1, 2);
    // The choice is made when the focus moves, so with "&Imprimir" disabled it goes to "&Fim".
    sel_->defineAposStatus([this] { ui::FocaPrimeiroHabilitado({cmdImprimir, cmdFim}); });
    connect(cmdImprimir, &QPushButton::clicked, this, [this] { imprimir(); });
    connect(cmdLimpar, &QPushButton::clicked, this, [this] { limpar(); });
    connect(cmdFim, &QPushButton::clicked, this, [this] { close(); });
}

// `quadro_` is set only while a report is in course. The interruption is written before the
// printer is reset, and the pointer is cleared before the base class handles the close.
void JanelaRelatorioEmpresas::closeEvent(QCloseEvent* e) {
    if (quadro_) {
        quadro_->InterrompeImpressaoRelatorio(QString::fromUtf8(MsgRelatorioInterrompido));
        ReiniciaImpressora();
        quadro_ = nullptr;
    }
    ui::FormBase::closeEvent(e);
}

} // namespace zeko::registers
