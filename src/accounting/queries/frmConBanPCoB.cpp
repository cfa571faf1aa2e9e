// The reconciliation of the bank accounts' ledger accounts.
#include "accounting/queries/ConciliacaoContabilJanela.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::accounting {
namespace {

// Sets only what tells this window apart (name, titles, menu item, help code);
// DefinicaoConciliacao() takes that and gives back the complete definition, which the constructor
// passes on to the base window.
ui::ConsultaBase::Definicao definicaoBancos() {
    ui::ConsultaBase::Definicao d;
    d.nome = "frmConBanPCoB";
    d.titulo = u("Conciliação Contábil de Bancos");
    d.itemMenu = "mnuConBanPCoB";
    d.legendaMenu = u("4.3.8- Conciliação Contábil de Bancos");
    d.codigoAjuda = "438";
    d.cargaCabecalho = 11;
    return DefinicaoConciliacao(d);
}

// Supplies the bank/branch/account range to the reconciliation window: the fields, their
// validation and reset, the reading of the lines and the printed range line. The rest of the
// window's behaviour comes from JanelaConciliacao.
class frmConBanPCoB : public JanelaConciliacao {
public:
    explicit frmConBanPCoB(QWidget* parent = nullptr);

protected:
    bool validaFaixa() override;
    void limpaFaixa() override;
    QWidget* focoAposContas() override { return txtBancoIni; }
    std::vector<LinhaConciliacao> le(const CriteriosConciliacao& base, const DescreveConta& descreve) override;
    QStringList faixaImpressa() const override;

private:
    // Null until the constructor's campo() calls. The key handlers there copy these pointers, so a
    // field has to exist before a handler that names it is set up.
    QLineEdit *txtBancoIni = nullptr, *txtBancoFin = nullptr;
    QLineEdit *txtAgenciaIni = nullptr, *txtAgenciaFin = nullptr;
    QLineEdit *txtContaIni = nullptr, *txtContaFin = nullptr;
};

frmConBanPCoB::frmConBanPCoB(QWidget* parent)
    : JanelaConciliacao(parent, definicaoBancos(), u("CONCILAÇÃO CONTÁBIL DE BANCOS EM "),
                        {u("Banco/Agência/Conta"), u("Débito"), u("Crédito")},
                        {u("BANCO/AGÊNCIA/CONTA"), u("DÉBITO"), u("CRÉDITO")}) {
    // Captions and fields of the range all go on this one row, the one the base window leaves
    // free.
    const int l = linhaLivre_;
    const QString dicaBanco = u("Informe o Número do Banco (até 3 dígitos). F2 - Consulta Bancos.");
    const QString dicaAgencia = u("Informe o Número da Agência. F2 - Consulta Agências.");
    const QString dicaConta = u("Informe o Número da Conta. F2 - Consulta Contas.");
    auto rotulo = [this, l](const char* nome, const char* texto, int coluna) {
        auto* r = new QLabel(u(texto), this);
        r->setObjectName(u(nome));
        painel()->addWidget(r, l, coluna);
    };
    rotulo("lblBanco", "Banco", 0);
    txtBancoIni = campo(l, 0, "txtBancoIni", 3, "", dicaBanco);
    txtBancoFin = campo(l, 1, "txtBancoFin", 3, "ZZZ", dicaBanco);
    rotulo("lblAgência", "Agência", 3);
    txtAgenciaIni = campo(l, 3, u("txtAgênciaIni"), 10, "", dicaAgencia);
    txtAgenciaFin = campo(l, 4, u("txtAgênciaFin"), 10, "ZZZZZZZZZZ", dicaAgencia);
    rotulo("lblConta", "Conta", 6);
    txtContaIni = campo(l, 6, "txtContaIni", 12, "", dicaConta);
    txtContaFin = campo(l, 7, "txtContaFin", 12, "ZZZZZZZZZZZZ", dicaConta);
    // The order in which Enter walks the fields. The handlers capture the list by value because
    // this local is gone by the time a key is pressed.
    const QList<QLineEdit*> ordem = {txtBancoIni, txtBancoFin, txtAgenciaIni, txtAgenciaFin, txtContaIni, txtContaFin};
    for (int i = 0; i < ordem.size(); ++i)
        aoEnter(ordem[i], [this, i, ordem] {
            // From index 0 to 4, Enter goes to the next field; from the last one, index 5, it goes
            // to the query button, and only if that button is enabled.
            if (i + 1 < ordem.size()) ordem[i + 1]->setFocus();
            else if (cmdConsultar->isEnabled()) cmdConsultar->setFocus();
            return false;
        });
    // The pickers list what the bank and agency fields hold now, as bound values.
    for (QLineEdit* b : {txtBancoIni, txtBancoFin})
        aoF2(b, [b] {
            db::Params p;
            ui::AbrePicker(b, "frmGridAll", "Selecione um Banco", ui::ListaBancos(sessao().EmpresaCodigo, p), p);
        });
    // Pairs each branch field with the bank field of the same end of the range, so F2 on the final
    // branch lists the branches of the final bank and not of the initial one.
    const std::pair<QLineEdit*, QLineEdit*> agencias[] = {{txtAgenciaIni, txtBancoIni}, {txtAgenciaFin, txtBancoFin}};
    for (const auto& [agencia, bancoCampo] : agencias)
        aoF2(agencia, [agencia, bancoCampo] {
            db::Params p;
            ui::AbrePicker(agencia, u("frmGridAll"), u("Selecione uma Agência"),
                           ui::ListaAgencias(sessao().EmpresaCodigo, bancoCampo->text(), p), p);
        });
    struct Contas {
        QLineEdit *conta, *banco, *agencia;
    };
    // As with the branches, each account field goes with the bank and branch of its own end. The
    // struct is captured by value, but the texts are read when F2 is pressed, so the list follows
    // later edits.
    for (const Contas& c : {Contas{txtContaIni, txtBancoIni, txtAgenciaIni}, Contas{txtContaFin, txtBancoFin, txtAgenciaFin}})
        aoF2(c.conta, [c, campo = c.conta] {
            db::Params p;
            ui::AbrePicker(campo, "frmGridAll", "Selecione uma Conta",
                           ui::ListaContasCorrentes(sessao().EmpresaCodigo, c.banco->text(), c.agencia->text(), p), p);
        });
    // On leaving the field the branch is brought to exactly ten characters: "123" gets seven
    // trailing blanks and a longer text is cut. validaFaixa() does the same again, which also
    // covers a text set by code, as setText() emits no editingFinished.
    connect(txtAgenciaIni, &QLineEdit::editingFinished, this,
            [this] { txtAgenciaIni->setText(SemAspas(txtAgenciaIni->text()).leftJustified(10, ' ', true)); });
    connect(txtAgenciaFin, &QLineEdit::editingFinished, this,
            [this] { txtAgenciaFin->setText(SemAspas(txtAgenciaFin->text()).leftJustified(10, ' ', true)); });
}

// Rewrites the six fields in their key form before comparing them, so le() and faixaImpressa()
// afterwards read the normalised texts from the screen.
bool frmConBanPCoB::validaFaixa() {
    for (QLineEdit* b : {txtBancoIni, txtBancoFin}) b->setText(ZerosEsquerda(SemAspas(b->text()), 3));
    for (QLineEdit* a : {txtAgenciaIni, txtAgenciaFin}) a->setText(SemAspas(a->text()).leftJustified(10, ' ', true));
    for (QLineEdit* c : {txtContaIni, txtContaFin}) c->setText(SemAspas(c->text()).leftJustified(12, ' ', true));
    // The range is one joined key and not three separate ranges: bank 001 with branch 9 up to bank
    // 002 with branch 1 is accepted, since the bank decides first. The padding above is what makes
    // the join comparable; unpadded, branch "12" with account "5" and branch "1" with account "25"
    // would give the same text.
    if (txtBancoIni->text() + txtAgenciaIni->text() + txtContaIni->text() >
        txtBancoFin->text() + txtAgenciaFin->text() + txtContaFin->text())
        return ui::Aviso(u("Banco/Agência/Conta final deve ser maior ou igual a inicial"), txtBancoFin);
    return true;
}

// Reopens the whole range. The end texts are Z repeated to the length of each field (3, 10 and
// 12), which sorts after digits and the other capital letters. They repeat the texts given to
// campo() in the constructor, so the two places have to change together.
void frmConBanPCoB::limpaFaixa() {
    txtBancoIni->clear();
    txtBancoFin->setText("ZZZ");
    txtAgenciaIni->clear();
    txtAgenciaFin->setText("ZZZZZZZZZZ");
    txtContaIni->clear();
    txtContaFin->setText("ZZZZZZZZZZZZ");
}

std::vector<LinhaConciliacao> frmConBanPCoB::le(const CriteriosConciliacao& base, const DescreveConta& descreve) {
    CriteriosBancosConciliacao c;
    // Assigning through the base reference copies the shared criteria and leaves the bank, branch
    // and account members of `c` alone; those are filled from the fields below.
    static_cast<CriteriosConciliacao&>(c) = base;
    c.bancoInicial = txtBancoIni->text();
    c.agenciaInicial = txtAgenciaIni->text();
    c.contaBancoInicial = txtContaIni->text();
    c.bancoFinal = txtBancoFin->text();
    c.agenciaFinal = txtAgenciaFin->text();
    c.contaBancoFinal = txtContaFin->text();
    return LeConciliacaoBancos(banco(), c, descreve);
}

// Takes the range from the fields as they stand when the line is built. The start columns leave
// room for full fields: the bank part takes 10 + 3 + 5 + 3 = 21 columns and ends before 35, and
// the branch part, 12 + 10 + 5 + 10 = 37 columns from 35, ends at 71, before 89.
QStringList frmConBanPCoB::faixaImpressa() const {
    const QString ate = u(" ATÉ ");
    return {ui::ComporLinha({{1, "BANCO DE: " + txtBancoIni->text() + ate + txtBancoFin->text()},
                             {35, u("AGÊNCIA DE: ") + txtAgenciaIni->text() + ate + txtAgenciaFin->text()},
                             {89, "CONTA DE: " + txtContaIni->text() + ate + txtContaFin->text()}})};
}

// The form is registered while this object is constructed at static initialisation, so no call is
// needed. The name is the one definicaoBancos() gives.
const ui::RegisterForm<frmConBanPCoB> registro("frmConBanPCoB");

} // namespace
} // namespace zeko::accounting
