/*
 * Maintains the plans of one company: includes, alters and deletes a PLANO record. The company is
 * not typed here but read from the window that opened this one, and on closing the plan code is
 * written back there. FrmCadastro runs the operation with the key and callback given to
 * defineRegistro, while this class supplies the checks, the writing and the clearing. A deletion
 * refused without an exception travels from escreve to the callback in exclusaoRecusada_.
 */
#include "accounting/chart/frmTabPlaPla.h"

#include "accounting/chart/CopiaPlano.h"
#include "accounting/common/PlanoDeEmpresa.h"
#include "common/Consultas.h"
#include "common/Moedas.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/Formulario.h"
#include "common/ui/Satelite.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "common/MostraErro.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::accounting {

using namespace zeko::ui;

static const RegisterForm<frmTabPlaPla> registerFrmTabPlaPla("frmTabPlaPla");

namespace {
// Shared by the checks of the plan code and of the currency.
const QString MsgBranco = QString::fromUtf8("Código inválido, não pode estar em branco.");
// Object name looked up in the calling window by closeEvent; it must match the name given to the
// field there, or the lookup finds nothing and the code is not returned.
const QString CampoDestino = "txtPlanoDestino";

} // namespace

frmTabPlaPla::frmTabPlaPla(QWidget* parent) : FrmCadastro(parent) {
    setObjectName("frmTabPlaPla");
    setWindowTitle(LegendaJanela("Cadastro de Plano de Contas"));
    satelite_ = new Satelite(this, parent);
    // The key is a function, not a value, so it reflects the company and plan on screen at the
    // time it is asked for. The callback reports a refused deletion, resets the flag so that the
    // message is not repeated after the next operation, and puts the user back on the code.
    defineRegistro({.tabela = "PLANO",
                    .chaves = {"CODIGOEMP", "CODIGOPLANO"},
                    .chave = [this] { return db::Params{empresa(), plano()}; },
                    .aposGravar =
                        [this](Operacao op, bool) {
                            if (op == Operacao::Exclusao && exclusaoRecusada_)
                                msgBox(msgExclusaoRecusada(), MsgButtons::Ok, MsgIcon::Exclamation);
                            exclusaoRecusada_ = false;
                            DesabilitaBotoesCadastro(this);
                            txtCodigo->setFocus();
                        },
                    .msgExclusao = QString::fromUtf8("Plano de Contas não pode ser excluído, há registros associados a ele.")});
    auto* lay = new QGridLayout(this);
    const CamposMontados mc = MontaCampos(
        this, lay, 0,
        {{.nome = "txtCódigo", .rotulo = "Código do Plano", .largura = 3, .dica = "Código do Plano de Contas. F2 - Consulta Planos de Contas", .nomeRotulo = "lblCódigo"},
         {.nome = "txtDescrição", .rotulo = "Descrição", .largura = 50, .dica = "Descrição do Plano de Contas (até 50 caracteres)"},
         {.nome = "txtMoeda", .rotulo = "Moeda", .largura = 5, .dica = "Informe o código da moeda usada pelo Plano de Contas, F2 - Consulta Moedas."}});
    int linha = mc.linha;
    linha = criaBotoes(lay, linha,
                       {.dicaIncluir = "Incluir um novo Plano de Contas",
                        .dicaAlterar = "Alterar os dados do Plano de Contas",
                        .dicaExcluir = "Excluir um Plano de Contas",
                        .porLinha = 5});
    criaComentario(lay, linha, 5);
    setDica(cmdLimpar, QString::fromUtf8("Cancelar a operação em andamento"));
    setDica(cmdFim, QString::fromUtf8("Terminar a execução do programa"));
    Liga(mc, &txtCodigo, "txtCódigo", &txtDescricao, "txtDescrição", &txtMoeda, "txtMoeda", &lblCodigo, "lblCódigo");

    // Enter leads from code to description to currency. The description moves on unchecked at this
    // point; valida looks at it before anything is written.
    aoEnter(txtCodigo, [this] { return verificaCodigo(); });
    aoEnter(txtDescricao, [this] {
        txtMoeda->setFocus();
        return true;
    });
    aoEnter(txtMoeda, [this] { return verificaMoeda(); });
    aoF2(txtCodigo, [this] {
        AbrePicker(txtCodigo, "frmGridAll", "Selecione um Plano de Contas", PlanoDeEmpresa::BuscaPlanos, {empresa()});
    });
    aoF2(txtMoeda, [this] {
        AbrePicker(txtMoeda, "frmGridAll", {.titulo = "Selecione uma Moeda", .sql = "SELECT AMOED_CODIGO AS Codigo, AMOED_DESCRICAO AS Nome FROM GRLAMOED ORDER BY AMOED_CODIGO", .ordemTexto = true});
    });
    // Going back to the code withdraws the buttons and the red label, as the record on screen may
    // no longer match what will be typed.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
        if (agora == txtCodigo) {
            DesabilitaBotoesCadastro(this);
            DefineCorTexto(lblCodigo, palette().color(QPalette::ButtonText));
        } else if (agora == txtMoeda) {
            // The session company's currency is proposed, whatever the destination.
            txtMoeda->setText(sessao().EmpresaMoeda);
            // With the proposal selected, typing replaces it at once and Enter accepts it.
            txtMoeda->selectAll();
        }
    });
    DesabilitaBotoesCadastro(this);
}

// Evaluated on every call and not stored, so a company changed in the calling window takes effect
// in the next read or write.
QString frmTabPlaPla::empresa() const {
    return PreencheChave(SemAspas(satelite_->textoDoChamador({"txtEmpresaDestino"})), 2);
}

// The single source of the plan key: the record key, the lookup and the writes all use this form,
// so what is checked is also what is written.
QString frmTabPlaPla::plano() const { return PreencheChave(SemAspas(txtCodigo->text()), 3); }

// A missing plan is not an error, since it may be about to be included. The result of the lookup
// goes to chaveLida together with the function that shows the stored data, and in both cases the
// code counts as accepted.
bool frmTabPlaPla::verificaCodigo() {
    if (txtCodigo->text().trimmed().isEmpty()) {
        activateWindow();
        return Aviso(MsgBranco, txtCodigo);
    }
    txtCodigo->setText(plano());
    QString descricao, moeda;
    bool existe;
    try {
        // descricao and moeda are filled through pointers and reach the screen solely through the
        // function given to chaveLida.
        existe = PlanoDeEmpresa(empresa()).le(plano(), &descricao, &moeda);
    } catch (const std::exception& e) {
        FalhaLeitura(e);
        return false;
    }
    chaveLida(existe, [&] {
        txtDescricao->setText(descricao);
        txtMoeda->setText(moeda);
    });
    DefineCorTexto(lblCodigo, Qt::red);
    avanca(txtDescricao);
    return true;
}

// Tells three answers apart: a failed lookup refuses without a further warning here, an unknown
// currency is reported on the field, and a known one moves on to the saving step.
bool frmTabPlaPla::verificaMoeda() {
    if (txtMoeda->text().trimmed().isEmpty()) {
        activateWindow();
        return Aviso(MsgBranco, txtMoeda);
    }
    txtMoeda->setText(PreencheChave(SemAspas(txtMoeda->text()), 5));
    const Resposta r = Mostrado(ExisteMoeda(txtMoeda->text()));
    if (r == Resposta::Falha) return false;
    if (r == Resposta::Nao) return Aviso(QString::fromUtf8("Moeda não cadastrada. Verifique e corrija."), txtMoeda);
    avancaParaGravar();
    return true;
}

bool frmTabPlaPla::valida() {
    // The short circuit stops at the first refusal, so the user gets one message at a time and the
    // currency is not looked up for a refused code.
    if (!verificaCodigo() || !verificaMoeda()) return false;
    if (txtDescricao->text().trimmed().isEmpty())
        return Aviso(QString::fromUtf8("Descrição inválida, não pode estar em branco"), txtDescricao);
    // Rewritten in the field because escreve takes the text from there.
    txtDescricao->setText(PreencheChave(SemAspas(txtDescricao->text()), 50));
    return true;
}

void frmTabPlaPla::escreve(Operacao op) {
    const PlanoDeEmpresa p(empresa());
    // Reset before the switch, so that a refusal from an earlier deletion cannot be reported for
    // this operation, even if the write throws.
    exclusaoRecusada_ = false;
    switch (op) {
    case Operacao::Inclusao: p.insere(plano(), txtDescricao->text(), txtMoeda->text()); break;
    case Operacao::Alteracao: p.altera(plano(), txtDescricao->text(), txtMoeda->text()); break;
    // exclui returning false means the plan was not deleted although no exception was raised; the
    // message waits for the aposGravar callback.
    case Operacao::Exclusao: exclusaoRecusada_ = !p.exclui(plano()); break;
    }
}

// The currency goes back to that of the session company instead of being emptied, the same value
// proposed when the field gets the focus.
void frmTabPlaPla::limpa() {
    DesabilitaBotoesCadastro(this);
    DefineCorTexto(lblCodigo, palette().color(QPalette::ButtonText));
    txtCodigo->clear();
    txtDescricao->clear();
    txtMoeda->setText(sessao().EmpresaMoeda);
    txtCodigo->setFocus();
}

// The code is handed back even if nothing was saved, and an empty field empties the one in the
// caller. Without a caller, or without that field in it, the window just closes.
void frmTabPlaPla::closeEvent(QCloseEvent* evento) {
    // Whatever was done, the copy window checks the code again.
    if (QWidget* chamador = satelite_->chamador())
        if (auto* destino = chamador->findChild<QLineEdit*>(CampoDestino)) destino->setText(txtCodigo->text());
    FrmCadastro::closeEvent(evento);
}

} // namespace zeko::accounting
