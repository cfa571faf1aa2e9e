// "Relatório de Conferência de Empresas": the parties of the chosen types,
// code range and status in one of five orders, each with its address,
// contacts and observations, optionally its billing and payment addresses and
// six complementary sections.
#include "common/Consultas.h"
#include "common/Sessao.h"
#include "common/reports/QuadroRelatorio.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/FormBase.h"
#include "common/ui/Formulario.h"
#include "common/ui/Impressora.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "registers/parties/CreditoCobranca.h"
#include "registers/parties/RelatorioEmpresasJanela.h"
#include "common/Textos.h"
#include "common/MostraErro.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zeko::registers {

using namespace zeko::ui;

namespace {

const QString LegendaMenu = QString::fromUtf8("1.1.6.3- Relatório de Empresas");

// The base window supplies the party selection, the buttons and the print run. This class adds
// eight check boxes and turns them into the OpcoesListagem that the reading, the page parameters
// and the heading share.
class frmTabRelCFT : public JanelaRelatorioEmpresas {
public:
    explicit frmTabRelCFT(QWidget* parent = nullptr) : JanelaRelatorioEmpresas(parent) {
        setObjectName("frmTabRelCFT");
        setCodigoAjuda("1163");
        {
            Ampulheta a;
            setWindowTitle(LegendaJanela(u("Relatório de Conferência de Empresas")));
        }
        // Comes first: it returns the layout that the groups below are added to, and sel_ is used
        // at the end of the constructor.
        QGridLayout* lay = montaSelecao();

        auto* endereco = new QGroupBox(u("Endereço"), this);
        auto* le = new QGridLayout(endereco);
        chkEndCob = caixa(endereco, "chkEndCob", "Cobrança");
        chkEndPag = caixa(endereco, "chkEndPag", "Pagamento");
        le->addWidget(chkEndCob, 0, 0);
        le->addWidget(chkEndPag, 1, 0);
        lay->addWidget(endereco, 2, 0);

        auto* info = new QGroupBox(u("Info. Complementar"), this);
        auto* li = new QGridLayout(info);
        // The index k ties name, caption, chkSecao and o.secoes together, so the order must not
        // change in one place alone. Boxes fill two rows of three: k = 4, Conta Adto., lands on
        // row 1, column 1.
        const char* nomes[6] = {"chkCob", "chkPag", "chkComissao", "chkTitular", "chkContaAdt", "chkSocios"};
        const char* textos[6] = {"Cobrança", "Pagamento", "Comissão", "Titulares", "Conta Adto.", "Sócios"};
        for (int k = 0; k < 6; ++k) {
            chkSecao[k] = caixa(info, nomes[k], textos[k]);
            li->addWidget(chkSecao[k], k / 3, k % 3);
        }
        lay->addWidget(info, 2, 1);

        montaBotoes(lay, 3);
        sel_->chkCliente->setFocus();
    }

private:
    QCheckBox* caixa(QWidget* pai, const char* nome, const char* texto) {
        auto* c = new QCheckBox(u(texto), pai);
        c->setObjectName(u(nome));
        semRealce(c);
        return c;
    }

    // Printing is disabled while the selection and options are being reset, and enabled again once
    // they agree.
    void limpar() override {
        Ampulheta a;
        cmdImprimir->setEnabled(false);
        sel_->limpa();
        chkEndCob->setChecked(false);
        chkEndPag->setChecked(false);
        for (QCheckBox* c : chkSecao) c->setChecked(false);
        cmdImprimir->setEnabled(true);
        sel_->chkCliente->setFocus();
    }

    void imprimir() override {
        executaImpressao([this](const SelecaoEmpresas& s) {
            // The options are copied out of the boxes once, so every part of this run works from
            // the same choices.
            OpcoesListagem o;
            o.enderecoCobranca = chkEndCob->isChecked();
            o.enderecoPagamento = chkEndPag->isChecked();
            for (int k = 0; k < 6; ++k) o.secoes[k] = chkSecao[k]->isChecked();
            // One moment for the whole run, so each heading drawn carries the same date and time.
            const QDateTime agora = QDateTime::currentDateTime();
            // Each call opens a new reading that starts from the first party. It borrows the
            // selection and options by reference, so it must be called before this function
            // returns.
            const auto abre = [&]() -> ProximoBloco {
                const Descricao plano = Mostrado(ObtemPlanoAtual());
                // Without a current plan, three blanks stand in for it and the report still runs.
                const ContextoListagem c{sessao().EmpresaCodigo, plano.value_or("   "), sessao().EmpresaEndCobranca,
                                         sessao().EmpresaEndPagamento};
                auto leitura = std::make_shared<LeituraListagem>(banco(), s, o, c);
                // Said once for the run, not for every party.
                if (leitura->semAgenciaAdiantamento())
                    msgBox(MsgSemAgenciaAdiantamento, MsgButtons::Ok, MsgIcon::Exclamation);
                // The callback shares ownership of the reading, which therefore outlives abre;
                // copies of the callback continue from the same position.
                return [leitura](BlocoEmpresa& b) { return leitura->proxima(b); };
            };
            return ImprimeRelatorioEmpresas(
                ParametrosListagemEmpresas(o), LegendaMenu,
                [s, o, agora](reports::QuadroRelatorio& q) {
                    CabecalhoListagemEmpresas(q, s, o, agora);
                },
                abre, quadro_);
        });
    }

    QCheckBox *chkEndCob, *chkEndPag;
    // Same order as OpcoesListagem::secoes, filled in the constructor.
    QCheckBox* chkSecao[6];
};

const RegisterForm<frmTabRelCFT> registraRelCFT("frmTabRelCFT");

} // namespace

} // namespace zeko::registers
