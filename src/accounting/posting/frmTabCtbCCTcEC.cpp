/*
 * Copies a set of four account codes to the parties of one type whose codes lie in a range. The
 * user gives the type and the two codes, while the accounts sit in read-only fields that no method
 * of this class fills. Enter on the type checks it and moves to the range; the button starts
 * copia(), which hands ExecutaSatelite the full validation and the copy as two separate steps. The
 * accounting plan has no field here: it is looked up at the moment of copying.
 */
#include "accounting/posting/frmTabCtbCCTcEC.h"

#include "accounting/posting/ContasTipoFamilia.h"
#include "accounting/posting/SateliteRegra.h"
#include "common/Consultas.h"
#include "common/Formatacao.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/Formulario.h"
#include "common/ui/Satelite.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "common/MostraErro.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::accounting {

using namespace zeko::ui;

// Makes the form creatable by this name, so the string is part of the contract with the windows
// that open it.
static const RegisterForm<frmTabCtbCCTcEC> registerFrmTabCtbCCTcEC("frmTabCtbCCTcEC");

frmTabCtbCCTcEC::frmTabCtbCCTcEC(QWidget* parent) : FormBase(parent) {
    setObjectName("frmTabCtbCCTcEC");
    satelite_ = new Satelite(this, parent);
    setWindowTitle(QString::fromUtf8("Copia por Faixa de Empresas"));
    auto* lay = new QGridLayout(this);
    const CamposMontados mc = MontaCampos(this, lay, 0,
                                          {
                                              {.nome = "txtNTipoEmpresa", .rotulo = "Tipo", .largura = 1, .dica = "Informe o Tipo de Empresa para copia. ", .tipo = TipoCampo::Combo},
                                              {.nome = "txtCódigoEmpresaInicial", .rotulo = "Código", .largura = 5, .dica = "Informe o Código de Empresa inicial. F2 - Consulta Empresas"},
                                              {.nome = "txtCódigoEmpresaFinal", .rotulo = nullptr, .largura = 5, .dica = "Informe a Empresa Final. F2 - Consulta Empresas", .coluna = 2},
                                              {.nome = "txtCCVMAtivAReal",
                                               .rotulo = "Variação Cambial a Realizar - Ativo",
                                               .largura = 10,
                                               .tipo = TipoCampo::Leitura},
                                              {.nome = "txtCCVMPassAReal",
                                               .rotulo = "Variação Cambial a Realizar - Passivo",
                                               .largura = 10,
                                               .tipo = TipoCampo::Leitura},
                                              {.nome = "txtCCVMAtivReal",
                                               .rotulo = "Variação Cambial Realizada - Ativo",
                                               .largura = 10,
                                               .tipo = TipoCampo::Leitura},
                                              {.nome = "txtCCVMPassReal",
                                               .rotulo = "Variação Cambial Realizada - Passivo",
                                               .largura = 10,
                                               .tipo = TipoCampo::Leitura},
                                          });
    // The lookup names must match the table above letter by letter, accents included, although the
    // members are spelled without them.
    txtNTipoEmpresa = mc.lista("txtNTipoEmpresa");
    txtNTipoEmpresa->addItems({"C", "F", "T", "R", "O"});
    txtNTipoEmpresa->setEditText("C");
    txtCodigoEmpresaInicial = mc.texto("txtCódigoEmpresaInicial");
    txtCodigoEmpresaFinal = mc.texto("txtCódigoEmpresaFinal");
    txtCodigoEmpresaInicial->setText("00000");
    txtCodigoEmpresaFinal->setText("99999");
    // This order fixes what each position of txtContas means: asset to realize, liability to
    // realize, asset realized, liability realized. copia() passes the accounts on by position, so
    // a swap here would compile and write accounts into the wrong places.
    const char* const nomes[4] = {"txtCCVMAtivAReal", "txtCCVMPassAReal", "txtCCVMAtivReal", "txtCCVMPassReal"};
    for (int i = 0; i < 4; ++i) txtContas[i] = mc.texto(nomes[i]);

    const BotoesSatelite b =
        CriaBotoesSatelite(
            this, lay, mc.linha, 3, "&Incluir",
            "Copia das contas contabeis selecionadas para nova Faixa de Empresas.", [this] { copia(); },
            [this] { limpa(); });
    cmdIncluir = b.cmdIncluir;
    cmdLimpar = b.cmdLimpar;
    cmdFim = b.cmdFim;

    // The argument false marks a check made by Enter, after which the focus may move on. The full
    // validation passes true and leaves the focus where it is.
    aoEnter(txtNTipoEmpresa, [this] { return verificaTipo(false); });
    EncadeiaFaixa(this, txtCodigoEmpresaInicial, txtCodigoEmpresaFinal, b);
    for (QLineEdit* e : {txtCodigoEmpresaInicial, txtCodigoEmpresaFinal})
        aoF2(e, [e] { AbrePicker(e, "frmBuscaCFT"); });
    aoF2(txtNTipoEmpresa, [] {});
}

// Cuts the entry to one character, writes that back and tests it against the list, then asks for
// the user's right to the type. "Cliente" becomes "C" and passes; "X" is refused. The shortened
// text stays in the field, and copia() later reads it from there.
bool frmTabCtbCCTcEC::verificaTipo(bool validacao) {
    if (txtNTipoEmpresa->currentText().trimmed().isEmpty())
        return Aviso(QString::fromUtf8("Tipo de Empresa inválido, não pode estar em branco"), txtNTipoEmpresa);
    const QString t = SemAspas(txtNTipoEmpresa->currentText()).left(1);
    txtNTipoEmpresa->setEditText(t);
    // The empty test is needed because QString::contains() answers true for an empty string, so an
    // entry with nothing left after SemAspas would pass as a type.
    if (t.isEmpty() || !QString("CFTRO").contains(t))
        return Aviso(QString::fromUtf8("Tipo de Empresa inválido, deve ser C-Cliente, F-Fornecedor, T-Transportadora, "
                                       "R-Representante ou O-Outros"),
                     txtNTipoEmpresa);
    if (!Mostrado(PermiteTipoEmpresa(sessao().UsuarioMatricula, t)))
        return Aviso(QString::fromUtf8("Não possui permissão para efetuar operações para este tipo de empresa"),
                     txtNTipoEmpresa);
    if (!validacao) txtCodigoEmpresaInicial->setFocus();
    return true;
}

// Repeats the checks at the time of the copy, since the fields may have been edited after the last
// Enter.
bool frmTabCtbCCTcEC::validaCamposCopiaVariacao() {
    // Both codes are normalized and written back first, because the comparison below and the copy
    // read the fields again.
    for (QLineEdit* e : {txtCodigoEmpresaInicial, txtCodigoEmpresaFinal}) e->setText(CodigoEmpresaDigitado(e->text()));
    if (!verificaTipo(true)) return false;
    // This compares text, which agrees with numeric order only while both codes have the same
    // width: "00010" is above "00009", but "10" would sort below "9". Equal codes pass and give a
    // range of one party.
    if (txtCodigoEmpresaInicial->text() > txtCodigoEmpresaFinal->text())
        return Aviso(QString::fromUtf8("O Código da Empresa inicial deverá ser menor ou igual a final. Verifique e "
                                       "corrija"),
                     txtCodigoEmpresaFinal);
    return true;
}

void frmTabCtbCCTcEC::copia() {
    ExecutaSatelite(
        this, cmdIncluir, cmdFim, [this] { return validaCamposCopiaVariacao(); }, [this] {
        // The plan is fetched inside the write step, so it is the one current at that moment and
        // not when the window opened. It may come back empty and must be tested before it is
        // dereferenced below.
        const Descricao atual = Mostrado(ObtemPlanoAtual());
        if (!atual) return false; // the box shown, the main window closing: nothing is copied
        std::array<QString, 4> contas;
        for (int i = 0; i < 4; ++i) contas[i] = txtContas[i]->text();
        CopiaVariacaoFaixaEmpresas(sessao().EmpresaCodigo, txtNTipoEmpresa->currentText(),
                                   txtCodigoEmpresaInicial->text(), txtCodigoEmpresaFinal->text(), *atual, contas,
                                   HojeServidor(), sessao().UsuarioMatricula);
        return true; });
}

// Leaves the four accounts in place, so another range can be copied with them. The type is emptied
// and not put back to "C", which means verificaTipo() refuses a copy until one is chosen.
void frmTabCtbCCTcEC::limpa() {
    cmdIncluir->setEnabled(false);
    txtNTipoEmpresa->setEditText(QString());
    txtCodigoEmpresaInicial->setText("00000");
    txtCodigoEmpresaFinal->setText("99999");
    cmdIncluir->setEnabled(true);
    txtNTipoEmpresa->setFocus();
}

} // namespace zeko::accounting
