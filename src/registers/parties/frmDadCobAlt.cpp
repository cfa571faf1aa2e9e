// "Alterar Informações de Cobrança em outras Empresas": the values the credit
// and collection window handed over, applied to every party of the ticked
// types, code range and status; eight boxes say which values.
#include "registers/parties/CreditoCobranca.h"

#include "common/Consultas.h"
#include "common/Formatacao.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/ExecucaoProcesso.h"
#include "common/ui/FormBase.h"
#include "common/ui/Formulario.h"
#include "common/ui/Satelite.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "common/Textos.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::registers {

using namespace zeko::ui;

namespace {

const char* const MsgSemPermissao = "Não possui permissão para efetuar operações para este tipo de empresa";

// A run goes through three methods: alteracao() copies the window's state into one AlteracaoFaixa,
// altera() has it validated and the user's permission checked for each ticked type, and only then
// is it handed to AlteraCobrancaOutrasEmpresas. The value fields are read-only here, so the user
// chooses which of them to apply and to whom, not what they contain.
class frmDadCobAlt : public FormBase {
public:
    explicit frmDadCobAlt(QWidget* parent = nullptr) : FormBase(parent) {
        setObjectName("frmDadCobAlt");
        satelite_ = new Satelite(this, parent);
        setWindowTitle(LegendaJanela(u("Alterar Informações de Cobrança em outras Empresas")));
        auto* lay = new QGridLayout(this);

        // The values, shown as the credit and collection window handed them over.
        auto* valores = new QGroupBox(u("Informações"), this);
        valores->setObjectName("fraInformacoes");
        auto* lv = new QGridLayout(valores);
        // A caixa of -1 gives the row no box: agency, account and carteira cannot be ticked by
        // themselves. The other eight rows use the indexes 0 to 7 once each, and limpa() and
        // alteracao() depend on that, since they go through the whole of chkAltera without testing
        // for null.
        const struct {
            const char* nome;
            const char* rotulo;
            int largura;
            int caixa;
            int decimais; // an amount's: those of its column, as the credit window's field
        } campos[] = {{"txtBanco", "Banco", 3, 0, -1},
                      {"txtAgencia", "Agência", 10, -1, -1},
                      {"txtContaCorrente", "Conta Corrente", 12, -1, -1},
                      {"txtCobrança", "Carteira de Cobrança", 2, -1, -1},
                      {"txtPercFinan", "% Desc. Financeiro", 17, 1, 4},
                      {"txtPercDescCom", "% Desc. Comercial", 17, 2, 4},
                      {"txtJurosDpl", "% Juros Cobrança", 17, 3, 4},
                      {"txtLimCredito", "Limite de Crédito", 17, 4, 2},
                      {"txtMercado", "Mercado", 10, 5, -1},
                      {"txtCanal", "Canal", 2, 6, -1},
                      {"txtSituação", "Situação", 1, 7, -1}};
        const char* dicaCaixa =
            "Marque esta opção se deseja alterar esta informação para as faixa de empresas selecionadas";
        int linha = 0;
        for (const auto& c : campos) {
            if (c.caixa >= 0) {
                auto* caixa = new QCheckBox(valores);
                caixa->setObjectName(QString("chkAltera(%1)").arg(c.caixa));
                setDica(caixa, u(dicaCaixa));
                chkAltera[c.caixa] = caixa;
                lv->addWidget(caixa, linha, 0);
            }
            lv->addWidget(CriaRotulo(this, "", c.rotulo), linha, 1);
            auto* e = qobject_cast<QLineEdit*>(CriaCampo(this, {.nome = c.nome, .rotulo = nullptr, .largura = c.largura, .tipo = TipoCampo::Leitura}));
            if (c.decimais >= 0) DefineCasasDecimais(e, c.decimais);
            // The row number advances only here, after box, label and field have used it, so the
            // three stay on one line even where there is no box.
            lv->addWidget(e, linha++, 2);
            // The map is keyed by the field's name, accents included. alteracao() looks the values
            // up with the same spelling, so a name changed here has to change there too.
            valor_[QString::fromUtf8(c.nome)] = e;
        }
        lay->addWidget(valores, 0, 0, 3, 1);

        auto* tipos = new QGroupBox("Tipo Empresa", this);
        tipos->setObjectName("fraTipoEmpresa");
        auto* lt = new QGridLayout(tipos);
        // Each entry holds the address of a member pointer, so the loop both creates the box and
        // stores it in its member. The members have no value before this loop.
        const struct {
            QCheckBox** caixa;
            const char* nome;
            const char* texto;
            const char* dica;
        } caixas[] = {{&chkCliente, "chkCliente", "Cliente", "Marque esta opção se deseja alterar Clientes"},
                      {&chkFornecedor, "chkFornecedor", "Fornecedor", "Marque esta opção se deseja alterar Fornecedores"},
                      {&chkTransportadora, "chkTransportadora", "Transportadora",
                       "Marque esta opção se deseja alterar Transportadoras"},
                      {&chkRepresentante, "chkRepresentante", "Representante",
                       "Marque esta opção se deseja alterar Representantes"},
                      {&chkOutros, "chkOutros", "Outros", "Marque esta opção se deseja alterar Outras Empresas"}};
        int i = 0;
        for (const auto& c : caixas) {
            *c.caixa = new QCheckBox(u(c.texto), tipos);
            (*c.caixa)->setObjectName(c.nome);
            setDica(*c.caixa, u(c.dica));
            lt->addWidget(*c.caixa, i++, 0);
        }
        lay->addWidget(tipos, 0, 1);

        auto* faixa = new QGroupBox("Empresa", this);
        auto* lf = new QGridLayout(faixa);
        const CamposMontados f = MontaCampos(
            this, lf, 0,
            {{.nome = "txtCódigoEmpresaInicial", .rotulo = "Inicial", .largura = 5, .dica = "Informe o Código de Empresa inicial. F2 - Consulta Empresas"},
             {.nome = "txtCódigoEmpresaFinal", .rotulo = "Final", .largura = 5, .dica = "Informe o Código de Empresa final. F2 - Consulta Empresas"}});
        txtInicial = f.texto("txtCódigoEmpresaInicial");
        txtFinal = f.texto("txtCódigoEmpresaFinal");
        lay->addWidget(faixa, 1, 1);

        auto* status = new QGroupBox("Status", this);
        auto* ls = new QGridLayout(status);
        // These are check boxes and not radio buttons, because active and inactive parties may be
        // changed in one run. verificaStatus() covers the case of neither being ticked.
        OptAtributo[0] = new QCheckBox("Ativas", status);
        OptAtributo[1] = new QCheckBox("Inativas", status);
        for (int k = 0; k < 2; ++k) {
            OptAtributo[k]->setObjectName(QString("OptAtributo(%1)").arg(k));
            setDica(OptAtributo[k], u("Selecione o status."));
            ls->addWidget(OptAtributo[k], 0, k);
        }
        lay->addWidget(status, 2, 1);

        auto* botoes = new QGridLayout;
        lay->addLayout(botoes, 3, 0, 1, 2);
        BarraBotoes b(this, botoes);
        // This button goes by "cmdIncluir" although the member is cmdAlterar, so a search by
        // object name has to use the former.
        cmdAlterar = b("cmdIncluir", "&Alterar", "Copiar Informações para outras Empresas.");
        cmdLimpar = b("cmdLimpar", "&Limpar", "Cancelar a operação em andamento");
        cmdFim = b("cmdFim", "&Fim", "Terminar a execução do programa");
        lay->addWidget(new RotuloComentario(this), 4, 0, 1, 2);

        // Enter walks through the seven controls in this order. The loop makes six links and stops
        // before the last control, txtFinal, whose Enter is set apart below because it leaves for
        // the buttons.
        const QList<QWidget*> cadeia = {chkCliente, chkFornecedor, chkTransportadora, chkRepresentante, chkOutros,
                                        txtInicial, txtFinal};
        for (int k = 0; k + 1 < cadeia.size(); ++k) {
            QWidget* proximo = cadeia[k + 1];
            aoEnter(cadeia[k], [proximo] {
                proximo->setFocus();
                return false;
            });
        }
        aoEnter(txtFinal, [this] {
            FocaPrimeiroHabilitado({cmdAlterar, cmdFim});
            return false;
        });
        for (QLineEdit* e : {txtInicial, txtFinal})
            aoF2(e, [e] { AbrePicker(e, "frmBuscaCFT"); });
        // clicked is emitted for the user's clicks but not for setChecked(), so limpa() can reset
        // the boxes without raising the warning or moving the focus to the buttons.
        for (QCheckBox* c : OptAtributo) {
            connect(c, &QCheckBox::clicked, this, [this] { verificaStatus(); });
            aoEnter(c, [this] {
                verificaStatus();
                return false;
            });
        }
        connect(cmdAlterar, &QPushButton::clicked, this, [this] { altera(); });
        connect(cmdLimpar, &QPushButton::clicked, this, [this] { limpa(); });
        connect(cmdFim, &QPushButton::clicked, this, [this] { close(); });
        // The reset comes last because it touches nearly all the controls created above, and it
        // also gives the window its starting state.
        limpa();
    }

private:
    // Success has a side effect: the focus leaves for the buttons. With "Inativas" clear,
    // unticking "Ativas" leaves no status, so the warning appears at once and points to the first
    // box.
    bool verificaStatus() {
        if (!OptAtributo[0]->isChecked() && !OptAtributo[1]->isChecked())
            return Aviso(u("Pelo menos um status deverá ser escolhido"), OptAtributo[0]);
        FocaPrimeiroHabilitado({cmdAlterar, cmdFim});
        return true;
    }

    // Goes back to clients only, the full code range, active parties and no value ticked. The
    // values themselves stay, as they came from another window and could not be typed again here.
    // It also turns cmdAlterar on, whatever state an earlier run left it in.
    void limpa() {
        cmdAlterar->setEnabled(false);
        chkCliente->setChecked(true);
        for (QCheckBox* c : {chkFornecedor, chkTransportadora, chkRepresentante, chkOutros}) c->setChecked(false);
        txtInicial->setText("00000");
        txtFinal->setText("99999");
        OptAtributo[0]->setChecked(true);
        OptAtributo[1]->setChecked(false);
        for (QCheckBox* c : chkAltera) c->setChecked(false);
        cmdAlterar->setEnabled(true);
        txtInicial->setFocus();
    }

    // The selection and the values as the range change takes them.
    AlteracaoFaixa alteracao() const {
        AlteracaoFaixa a;
        // The order the parties are listed in: C, F, O, R, T.
        const std::pair<QCheckBox*, const char*> tipos[] = {
            {chkCliente, "C"}, {chkFornecedor, "F"}, {chkOutros, "O"}, {chkRepresentante, "R"}, {chkTransportadora, "T"}};
        // With Cliente and Transportadora ticked, a.tipos becomes C, T. With no type ticked it
        // stays empty, and the permission loop in altera() then has nothing to check.
        for (const auto& [caixa, letra] : tipos)
            if (caixa->isChecked()) a.tipos << letra;
        a.inicial = txtInicial->text();
        a.final = txtFinal->text();
        a.ativas = OptAtributo[0]->isChecked();
        a.inativas = OptAtributo[1]->isChecked();
        // Copied index by index, so the numbering of the caixa column in the constructor must
        // agree with the one AlteracaoFaixa uses.
        for (int k = 0; k < 8; ++k) a.altera[k] = chkAltera[k]->isChecked();
        CreditoCobranca& v = a.valores;
        // value() yields a null pointer for a name that is not in the map, and it is dereferenced
        // at once. Each name below must therefore match a row of the constructor's table exactly.
        const auto texto = [this](const char* nome) { return valor_.value(QString::fromUtf8(nome))->text(); };
        v.banco = texto("txtBanco");
        // The widths passed to PreencheChave here and below equal those of the fields: 10 for
        // agency and Mercado, 12 for the account, 2 for Canal.
        v.agencia = PreencheChave(texto("txtAgencia"), 10);
        v.conta = PreencheChave(texto("txtContaCorrente"), 12);
        v.carteira = texto("txtCobrança");
        // A text that gives no amount within its range becomes a default Money instead of stopping
        // the run. The range differs by value: both discounts use AbaixoDeCem, the interest AteCem
        // and the credit limit NaoNegativo.
        v.percFinan = LeValorCobranca(texto("txtPercFinan"), FaixaValor::AbaixoDeCem).value_or(Money());
        v.percDescCom = LeValorCobranca(texto("txtPercDescCom"), FaixaValor::AbaixoDeCem).value_or(Money());
        v.juros = LeValorCobranca(texto("txtJurosDpl"), FaixaValor::AteCem).value_or(Money());
        v.limite = LeValorCobranca(texto("txtLimCredito"), FaixaValor::NaoNegativo).value_or(Money());
        v.mercado = PreencheChave(texto("txtMercado"), 10);
        v.canal = PreencheChave(texto("txtCanal"), 2);
        v.situacao = texto("txtSituação").left(1);
        return a;
    }

    void altera() {
        // Both callbacks below capture this one object by reference, so the write works with the
        // range exactly as the validation left it.
        AlteracaoFaixa a = alteracao();
        ExecutaProcesso(
            this,
            [&] {
                const FalhaFaixa f = ValidaAlteracaoFaixa(a);
                // The range is shown again before the result is tested, so that on a refusal too
                // the user sees the codes that were judged.
                txtInicial->setText(a.inicial);
                txtFinal->setText(a.final);
                // f.campo is an object name, looked up among the window's children to place the
                // focus; renaming a control breaks this link without a compile error.
                if (f) return Aviso(f.mensagem, findChild<QWidget*>(f.campo));
                // A type the user may not work with stops the run before anything is written.
                for (const QString& t : a.tipos)
                    if (!Mostrado(PermiteTipoEmpresa(sessao().UsuarioMatricula, t))) return Aviso(u(MsgSemPermissao), chkCliente);
                return true;
            },
            [&](const GuardaJanela& guarda) {
                // Turned off for the length of the write so that a second click cannot start
                // another run.
                cmdAlterar->setEnabled(false);
                // -1 means the write did not finish, and 0 that it ran and found no party. A
                // failure that does not return below therefore never shows the "no parties"
                // message.
                int partes = -1;
                try {
                    Ampulheta ocupado;
                    partes = AlteraCobrancaOutrasEmpresas(banco(), a);
                } catch (const std::exception& e) {
                    // A locked row was reported and nothing of the run was kept.
                    if (FalhaGravacao(e) || guarda.fechada()) return false;
                }
                if (partes == 0)
                    msgBox(u("Não existem empresas para os parâmetros informados"));
                // The window may have been closed while the message was open, so this is tested
                // before its buttons are touched again.
                if (guarda.fechada()) return false;
                cmdAlterar->setEnabled(true);
                cmdFim->setFocus();
                return true;
            });
    }

    Satelite* satelite_;
    QHash<QString, QLineEdit*> valor_;
    // Indexes: 0 bank, 1 financial discount, 2 commercial discount, 3 interest, 4 credit limit, 5
    // Mercado, 6 Canal, 7 Situação.
    QCheckBox* chkAltera[8] = {};
    QCheckBox *chkCliente, *chkFornecedor, *chkTransportadora, *chkRepresentante, *chkOutros;
    // Index 0 is active and 1 inactive, as alteracao() reads them.
    QCheckBox* OptAtributo[2];
    QLineEdit *txtInicial, *txtFinal;
    QPushButton *cmdAlterar, *cmdLimpar, *cmdFim;
};

const RegisterForm<frmDadCobAlt> registro("frmDadCobAlt");

} // namespace
} // namespace zeko::registers
