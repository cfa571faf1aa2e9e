// "Listagem de Bancos": the bank accounts of the current company in a range of
// bank, agency and account, with the chosen attributes, printed by bank and
// agency with their wallets, payment forms, roles and ledger accounts.
#include "common/Consultas.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/reports/ListagemCadastro.h"
#include "common/reports/QuadroRelatorio.h"
#include "common/ui/AberturaJanela.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/FormBase.h"
#include "common/ui/Formulario.h"
#include "common/ui/Impressora.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"
#include "registers/finance/ListagemBancos.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::registers {

using namespace zeko::ui;

namespace {

const QString LegendaMenu = QStringLiteral("1.3.1- Bancos");

// Gathers the criteria only. The constructor builds and wires the fields, ValidaParametrosBancos
// turns them into a CriteriosBancos, and imprimir hands that to the reading and drawing functions
// of ListagemBancos.
class frmTabRelBan : public reports::JanelaListagem {
public:
    explicit frmTabRelBan(QWidget* parent = nullptr) : JanelaListagem(parent) {
        auto* lay = AbreJanela(this, "frmTabRelBan", "131", "Listagem de Bancos");
        const char* dicaBanco = "Informe o Número do Banco (até 3 dígitos). F2 - Consulta Bancos.";
        const char* dicaAgencia = "Informe o Número da Agência. F2- Consulta Agências ";
        const char* dicaConta = "Informe o Número da Conta. F2 - Consulta Contas.";
        const CamposMontados c =
            MontaCampos(this, lay, 0,
                        {{.nome = "txtBancoIni", .rotulo = "Banco", .largura = 3, .dica = dicaBanco, .nomeRotulo = "Label1"},
                         {.nome = "txtBancoFin", .rotulo = nullptr, .largura = 3, .dica = dicaBanco, .coluna = 2},
                         {.nome = "txtAgênciaIni", .rotulo = "Agência", .largura = 10, .dica = dicaAgencia, .nomeRotulo = "Label2"},
                         {.nome = "txtAgênciaFin", .rotulo = nullptr, .largura = 10, .dica = dicaAgencia, .coluna = 2},
                         {.nome = "txtContaIni", .rotulo = "Conta", .largura = 12, .dica = dicaConta, .nomeRotulo = "Label3"},
                         {.nome = "txtContaFin", .rotulo = nullptr, .largura = 12, .dica = dicaConta, .coluna = 2}});
        // Liga finds each field by its object name, so these strings must match the .nome values
        // above letter for letter, accent included; only the C++ members drop the accent.
        Liga(c, &txtBancoIni, "txtBancoIni", &txtBancoFin, "txtBancoFin", &txtAgenciaIni, "txtAgênciaIni",
             &txtAgenciaFin, "txtAgênciaFin", &txtContaIni, "txtContaIni", &txtContaFin, "txtContaFin");
        // The position of a caption is its index in OptAtributo and later in
        // CriteriosBancos::atributos: "Ativas" is 0, "Conta Contábil x Carteira" is 7. Reordering
        // the captions would silently change which attribute is filtered.
        auto* quadro = MontaCaixas("Contas", "OptAtributo",
                                   {"Ativas", "Internas", "Inativas", "Externas", "Fluxo de Caixa", "Investimento",
                                    "EDI", "Conta Contábil x Carteira"},
                                   OptAtributo, "Selecione o(s) atributo(s) da Conta para filtrar a consulta.", 2);
        quadro->setObjectName("frmAtributo");
        lay->addWidget(quadro, c.linha, 0, 1, 3);
        MontaBotoes(lay, c.linha + 1);
        // The Enter chain in typing order. txtContaFin is left out because it has no next field;
        // its own handler below goes to the buttons.
        QLineEdit* ordem[] = {txtBancoIni, txtBancoFin, txtAgenciaIni, txtAgenciaFin, txtContaIni};
        for (int i = 0; i < 5; ++i) {
            QLineEdit* proximo = i < 4 ? ordem[i + 1] : txtContaFin;
            // proximo is captured by value, since the handler runs long after this loop has ended.
            aoEnter(ordem[i], [proximo] {
                proximo->setFocus();
                return true;
            });
        }
        aoEnter(txtContaFin, [this] {
            FocaPrimeiroHabilitado({cmdImprimir, cmdFim});
            return true;
        });
        // The agency takes its width of 10 as soon as the field is left. ValidaParametrosBancos
        // does it again, so the criteria don't depend on this signal.
        for (QLineEdit* e : {txtAgenciaIni, txtAgenciaFin})
            connect(e, &QLineEdit::editingFinished, this, [e] { e->setText(AjustaLargura(e->text(), 10)); });
        for (QLineEdit* e : {txtBancoIni, txtBancoFin})
            aoF2(e, [e] {
                db::Params p;
                AbrePicker(e, "frmGridAll", "Selecione um Banco", ui::ListaBancos(sessao().EmpresaCodigo, p), p);
            });
        // Each agency field is paired with the bank of the same end of the range, so F2 on the
        // final agency looks under the final bank. The bank text is read when F2 is pressed, not
        // here.
        const std::pair<QLineEdit*, QLineEdit*> agencias[] = {{txtAgenciaIni, txtBancoIni},
                                                              {txtAgenciaFin, txtBancoFin}};
        // The lambda copies the two pointers. It must not refer to the array, which is gone when
        // the constructor returns.
        for (const auto& [agencia, banco] : agencias)
            aoF2(agencia, [agencia, banco] {
                db::Params p;
                AbrePicker(agencia, "frmGridAll", u("Selecione uma Agência"),
                           ui::ListaAgencias(sessao().EmpresaCodigo, banco->text(), p), p);
            });
        // Same pairing one level down: an account is looked up under the bank and agency of its
        // own end of the range.
        const std::tuple<QLineEdit*, QLineEdit*, QLineEdit*> contas[] = {{txtContaIni, txtBancoIni, txtAgenciaIni},
                                                                         {txtContaFin, txtBancoFin, txtAgenciaFin}};
        for (const auto& [conta, banco, agencia] : contas)
            aoF2(conta, [conta, banco, agencia] {
                db::Params p;
                AbrePicker(conta, "frmGridAll", "Selecione uma Conta",
                           ui::ListaContasCorrentes(sessao().EmpresaCodigo, banco->text(), agencia->text(), p), p);
            });
        // Must stay last: it uses the button made by MontaBotoes and the fields set by Liga.
        // Called from the constructor, it resolves to the version of this class.
        limpar();
    }

private:
    void limpar() override {
        cmdImprimir->setEnabled(true);
        txtBancoIni->clear();
        txtAgenciaIni->clear();
        txtContaIni->clear();
        // The final values fill their fields with Z to the full width (3, 10 and 12), which sorts
        // after digits and capital letters, so the untouched window covers the widest range.
        txtBancoFin->setText("ZZZ");
        txtAgenciaFin->setText("ZZZZZZZZZZ");
        txtContaFin->setText("ZZZZZZZZZZZZ");
        for (QCheckBox* c : OptAtributo) c->setChecked(false);
        txtBancoIni->setFocus();
    }

    // Rewrites the fields in their normal form, compares the two ends, and only then fills c; a
    // refused range leaves c untouched.
    bool ValidaParametrosBancos(CriteriosBancos& c) {
        for (QLineEdit* e : {txtBancoIni, txtBancoFin}) e->setText(NormalizaBanco(SemAspas(e->text())));
        for (QLineEdit* e : {txtAgenciaIni, txtAgenciaFin}) e->setText(AjustaLargura(SemAspas(e->text()), 10));
        for (QLineEdit* e : {txtContaIni, txtContaFin}) e->setText(AjustaLargura(SemAspas(e->text()), 12));
        // Bank, agency and account are compared as one text, so the first difference decides: bank
        // 001 with account 900 up to bank 237 with account 100 is accepted, because the bank
        // settles it. The fixed widths set above keep agency and account aligned in the joined
        // text.
        if (txtBancoIni->text() + txtAgenciaIni->text() + txtContaIni->text() >
            txtBancoFin->text() + txtAgenciaFin->text() + txtContaFin->text())
            return Aviso(u("Banco/Agência/Conta Final deve ser maior ou igual a Inicial"), txtBancoFin);
        // Taken from the fields after they were rewritten, so the criteria are what the window now
        // shows.
        c.bancoInicial = txtBancoIni->text();
        c.bancoFinal = txtBancoFin->text();
        c.agenciaInicial = txtAgenciaIni->text();
        c.agenciaFinal = txtAgenciaFin->text();
        c.contaInicial = txtContaIni->text();
        c.contaFinal = txtContaFin->text();
        for (int i = 0; i < 8; ++i) c.atributos[size_t(i)] = OptAtributo[i]->isChecked();
        return true;
    }

    void imprimir() override {
        // Shared by the two callbacks: the validation fills it by reference and the reading uses
        // it, so the validation has to run first.
        CriteriosBancos c;
        ImprimeListagem(
            LegendaMenu, [&] { return ValidaParametrosBancos(c); },
            [&] {
                // Without a current chart of accounts the reading still gets a value, three
                // blanks.
                const Descricao plano = Mostrado(ObtemPlanoAtual());
                // Held by a shared pointer so that the drawing function can be copied without
                // copying the list, and the list lives as long as that function does.
                auto unidades = std::make_shared<const std::vector<UnidadeListagem>>(
                    LeListagemBancos(banco(), c, sessao().EmpresaCodigo, plano.value_or("   ")));
                // The drawing functions capture c and unidades by value, because the listing may
                // be drawn after the locals of this method are gone.
                return reports::Listagem{ParametrosListagem(14),
                                         [c](reports::QuadroRelatorio& q) { CabecalhoListagemBancos(q, c); },
                                         [unidades](reports::QuadroRelatorio& q) { ImprimeUnidades(q, *unidades); }};
            });
    }

    QLineEdit *txtBancoIni, *txtBancoFin, *txtAgenciaIni, *txtAgenciaFin, *txtContaIni, *txtContaFin;
    QCheckBox* OptAtributo[8];
};

const RegisterForm<frmTabRelBan> registro("frmTabRelBan");

} // namespace

} // namespace zeko::registers
