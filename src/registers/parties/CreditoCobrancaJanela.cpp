/*
 * Builds the parts shared by windows opened from the party register and moves data between their
 * widgets and the advance-account routines. criaParte copies the party out of the caller once;
 * from then on tipo() and codigo() read it back from the labels, so the labels are the state later
 * lookups depend on. The widget pointers start null, so criaParte and criaAdiantamento have to run
 * before mostraContaAdiantamento, and criaAdiantamento before limpaAdiantamento. After a save,
 * avisaConta's answer tells whether the following display should still warn.
 */
#include "registers/parties/CreditoCobrancaJanela.h"

#include "common/Consultas.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/Formulario.h"
#include "common/ui/Satelite.h"
#include "platform/ui/Messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::registers {

using namespace zeko::ui;

// The text of `botao` is not copied, only its pointer, and fim() reads it when the window closes:
// pass a string literal or other storage that outlives the window.
SateliteCredito::SateliteCredito(QWidget* parent, const char* botao)
    : FrmCadastro(parent), satelite_(new Satelite(this, parent)), botao_(botao) {}

void SateliteCredito::criaParte(QGridLayout* lay, int colunas) {
    auto* parte = new QGridLayout;
    lay->addLayout(parte, 0, 0, 1, colunas);
    parte->addWidget(CriaRotulo(this, "lblEmpresa", "Empresa"), 0, 0);
    lbltxtTipo = CriaRotulo(this, "lbltxtTipo");
    lbltxtCodigo = CriaRotulo(this, "lbltxtCódigo");
    lbltxtRazaoSocial = CriaRotulo(this, "lbltxtRazaoSocial");
    parte->addWidget(lbltxtTipo, 0, 1);
    parte->addWidget(lbltxtCodigo, 0, 2);
    parte->addWidget(lbltxtRazaoSocial, 0, 3);
    parte->setColumnStretch(3, 1);
    // Without a calling window the three labels stay empty, and so do tipo() and codigo().
    if (QWidget* chamador = satelite_->chamador()) {
        if (auto* t = chamador->findChild<QComboBox*>("txtTipoEmpresa")) lbltxtTipo->setText(t->currentText().left(1));
        // Padded here because codigo() hands the label's text on as the lookup key: "123" becomes
        // "00123".
        lbltxtCodigo->setText(
            ZerosEsquerda(satelite_->textoDoChamador({QString::fromUtf8("txtCódigoEmpresa")}).trimmed(), 5));
        lbltxtRazaoSocial->setText(satelite_->textoDoChamador({"txtRazaoSocial"}));
    }
}

QGroupBox* SateliteCredito::criaAdiantamento() {
    auto* adt = new QGroupBox(QString::fromUtf8("Banco/Agência/Conta de Adiantamento"), this);
    adt->setObjectName("fraAdiantamento");
    auto* la = new QGridLayout(adt);
    chkAdiantamento = new QCheckBox("Usa", adt);
    chkAdiantamento->setObjectName("chkAdiantamento");
    setDica(chkAdiantamento,
            QString::fromUtf8("Selecione para incluir a conta corrente de adiantamento, para excluir deixe em branco, "
                              "não será excluída no caso possuir lançamentos."));
    la->addWidget(chkAdiantamento, 0, 0);
    int col = 1;
    // Each entry carries the address of a member pointer, so the loop fills the members
    // themselves. The widths 3, 10 and 12 are the pieces mostraContaAdiantamento cuts.
    for (auto [campo, nome, largura] : {std::tuple{&txtBancoAdt, "txtBancoAdt", 3},
                                        {&txtAgenciaAdt, "txtAgenciaAdt", 10},
                                        {&txtContaAdt, "txtContaAdt", 12}}) {
        *campo = qobject_cast<QLineEdit*>(CriaCampo(this, {.nome = nome, .rotulo = nullptr, .largura = largura, .tipo = TipoCampo::Leitura}));
        la->addWidget(*campo, 0, col++);
    }
    return adt;
}

// Here the parameter `banco` hides the banco() that gives the database elsewhere in this class.
void SateliteCredito::ligaPickersBanco(QLineEdit* txtBanco, QLineEdit* txtAgencia, QLineEdit* txtConta,
                                       std::function<QString()> banco) {
    // The company is captured by value when the pickers are wired, whereas bank and agency are
    // read at each F2, so a list follows what is typed at that moment.
    const QString empresa = sessao().EmpresaCodigo;
    aoF2(txtBanco, [empresa, txtBanco] {
        db::Params p;
        AbrePicker(txtBanco, "frmGridAll", "Selecione um Banco", ui::ListaBancos(empresa, p), p);
    });
    aoF2(txtAgencia, [empresa, banco, txtAgencia] {
        db::Params p;
        AbrePicker(txtAgencia, "frmGridAll", QString::fromUtf8("Selecione uma Agência"),
                   ui::ListaAgencias(empresa, banco(), p), p);
    });
    aoF2(txtConta, [empresa, banco, txtAgencia, txtConta] {
        db::Params p;
        AbrePicker(txtConta, "frmGridAll", "Selecione uma Conta Corrente",
                   ui::ListaContasCorrentes(empresa, banco(), PreencheChave(SemAspas(txtAgencia->text()), 10), p), p);
    });
}

QString SateliteCredito::tipo() const { return lbltxtTipo->text(); }
QString SateliteCredito::codigo() const { return lbltxtCodigo->text(); }

// A read failure either leaves the frame as it was, when FalhaLeitura answers true, or goes on
// with an empty account, which unticks the box and blanks the fields.
void SateliteCredito::mostraContaAdiantamento(bool avisa) {
    bool semAgencia = false;
    QString conta;
    try {
        conta = ContaAdiantamentoCFT(banco(), tipo(), codigo(), &semAgencia);
    } catch (const std::exception& e) {
        if (FalhaLeitura(e)) return;
    }
    if (semAgencia && avisa) msgBox(MsgSemAgenciaAdiantamento, MsgButtons::Ok, MsgIcon::Exclamation);
    chkAdiantamento->setChecked(!conta.isEmpty());
    // The account comes as one string of 25 positions: bank 0 to 2, agency 3 to 12, account 13 to
    // 24. An empty string gives three empty pieces.
    txtBancoAdt->setText(conta.mid(0, 3));
    txtAgenciaAdt->setText(conta.mid(3, 10));
    txtContaAdt->setText(conta.mid(13, 12));
}

void SateliteCredito::limpaAdiantamento() {
    chkAdiantamento->setChecked(false);
    for (QLineEdit* e : {txtBancoAdt, txtAgenciaAdt, txtContaAdt}) e->clear();
}

// Only SemAgencia answers true; SemEmpresa warns too but answers false. Excluida gives no message
// although the account may have been kept, so only a new reading shows which happened.
bool SateliteCredito::avisaConta(ContaAdiantamentoFeita feita) {
    if (feita == ContaAdiantamentoFeita::SemAgencia) {
        msgBox(MsgSemAgenciaAdiantamento, MsgButtons::Ok, MsgIcon::Exclamation);
        return true;
    }
    if (feita == ContaAdiantamentoFeita::SemEmpresa)
        msgBox(MsgEmpresaNaoCadastrada, MsgButtons::Ok, MsgIcon::Exclamation);
    return false;
}

// The party register again, its focus on this window's button (not on the
// party's code, whose focus would start a new lookup there).
void SateliteCredito::fim() {
    // Enabled before the focus is set, since Qt gives no focus to a disabled widget.
    if (QWidget* c = satelite_->chamador()) {
        c->setEnabled(true);
        if (auto* b = c->findChild<QPushButton*>(QString::fromUtf8(botao_))) b->setFocus();
    }
    close();
}

QString SateliteCredito::msgExclusaoRecusada() const {
    return QString::fromUtf8("Empresa não pode ser excluída, há registros associados a ela");
}

} // namespace zeko::registers
