/*
 * Supplies the common parts of windows that edit settings of one bank account: the codes on top,
 * the buttons and comment line below, and the reading of the CONTA row. criaCabecalho has to run
 * before leConta or chave, because both take the codes from the labels it creates, which are null
 * until then.
 */
#include "registers/finance/OpcoesConta.h"

#include "common/Consultas.h"
#include "common/Sessao.h"
#include "common/ui/Formulario.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "common/Textos.h"
#include "common/MostraErro.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace zeko::registers {

OpcoesConta::OpcoesConta(QWidget* parent, const char* nome, const char* titulo)
    : FrmParametro(parent), satelite_(this, parent) {
    setObjectName(u(nome));
    setCodigoAjuda("1131");
    setWindowTitle(u(titulo));
    defineTabela("CONTA", {"CODIGOEMP", "CodigoBanco", "CodigoAgencia", "Codigo"});
}

int OpcoesConta::criaCabecalho(QGridLayout* lay) {
    const char* rotulos[] = {"Banco", "Agência", "Conta"};
    const char* nomes[] = {"txtBanco", "txtAgencia", "txtConta"};
    // The bank window's codes (it stays disabled, so they stay what it shows).
    const QString codigos[] = {satelite_.textoDoChamador({u("txtCódigo")}),
                               satelite_.textoDoChamador({u("txtAgênciaConta")}),
                               satelite_.textoDoChamador({u("txtCódigoConta")})};
    // Pointers to the members let one loop create the three fields; label and value of field i
    // take columns 2i and 2i + 1, so 0 to 5 are used.
    QLabel** campos[] = {&txtBanco, &txtAgencia, &txtConta};
    auto* linha = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        linha->addWidget(ui::CriaRotulo(this, "", rotulos[i]), 0, 2 * i);
        *campos[i] = new ui::RotuloValor(this);
        (*campos[i])->setObjectName(nomes[i]);
        (*campos[i])->setText(codigos[i]);
        (*campos[i])->setFrameShape(QFrame::Panel);
        (*campos[i])->setFrameShadow(QFrame::Sunken);
        linha->addWidget(*campos[i], 0, 2 * i + 1);
    }
    // Column 6 is empty and takes the spare width, which keeps the fields together on the left.
    linha->setColumnStretch(6, 1);
    lay->addLayout(linha, 0, 0, 1, -1);
    return 1;
}

void OpcoesConta::criaRodape(QGridLayout* lay, int linha, int colunas, const char* dicaAlterar) {
    auto* botoes = new QGridLayout;
    criaBotoes(botoes, 0, {.dicaIncluir = "", .dicaAlterar = dicaAlterar, .dicaExcluir = nullptr, .porLinha = 4});
    // Only an existing row is changed.
    cmdIncluir->hide();
    lay->addLayout(botoes, linha, 0, 1, colunas);
    // The footer fills two rows, `linha` and the one after it.
    criaComentario(lay, linha + 1, colunas);
}

void OpcoesConta::limpa() {
    GuardaJanela guarda(this);
    cmdAlterar->setEnabled(false);
    CarregaParametros();
    // The window may be closed once the load returns, so this is checked before a field is
    // touched.
    if (guarda.fechada()) return;
    if (QWidget* campo = primeiroCampo()) campo->setFocus();
}

db::Recordset OpcoesConta::leConta() const {
    return banco().snapshot("SELECT * FROM CONTA WHERE CODIGOEMP = ? AND CodigoBanco = ? AND CodigoAgencia = ? "
                            "AND Codigo = ?",
                            chave());
}

// The order must match both the key columns given to defineTabela and the question marks in
// leConta.
db::Params OpcoesConta::chave() const {
    return {sessao().EmpresaCodigo, txtBanco->text(), txtAgencia->text(), txtConta->text()};
}

} // namespace zeko::registers
