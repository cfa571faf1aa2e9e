// "Copia de Layouts EDI entre Bancos": one layout group of a bank of the
// current company copied to a bank of this or another company the user may
// work in. The copy checks the source, the destination company and the
// destination bank again when it runs, so a field typed over after its Enter
// never reaches it unchecked.
#include "common/Bancos.h"
#include "common/Dialeto.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/FormBase.h"
#include "common/ui/Formulario.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "registers/banks/CopiaLeiaute.h"
#include "registers/finance/BancoDigitado.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zeko::registers {
namespace {

using namespace zeko::ui;

const QColor Vermelho(Qt::red);

// Three checks lead to the copy: source bank, destination company, destination bank. On Enter they
// run with naCopia false and pass the focus along; copia runs them again with true. "&Copia" is
// enabled in one place, at the end of verificaDestino, and disabled again by edits, by going back
// to an earlier field and by the copy itself.
class frmTabLayCop : public FormBase {
public:
    explicit frmTabLayCop(QWidget* parent = nullptr) : FormBase(parent) {
        Ampulheta a;
        setObjectName("frmTabLayCop");
        setCodigoAjuda("11324");
        setWindowTitle(LegendaJanela(u("Copia de Layouts EDI entre Bancos")));
        auto* lay = new QGridLayout(this);
        auto* opcoes = new QGroupBox("Tipo", this);
        opcoes->setObjectName("Opcoes");
        auto* vo = new QVBoxLayout(opcoes);
        // The order is fixed by grupo, which turns a button's index into a GrupoLeiaute. Moving a
        // caption without its enum value would make the window copy a different group from the one
        // shown.
        const char* legendas[] = {"Layout para EDI Bancário - Cobrança", "Layout para EDI Bancário - Pagamentos",
                                  "Layout para Importação de Extrato Bancário", "Layout para EDI de DDA"};
        for (int i = 0; i < 4; ++i) {
            opt_[i] = new QRadioButton(u(legendas[i]), opcoes);
            opt_[i]->setObjectName(QString("optTipoConta(%1)").arg(i));
            vo->addWidget(opt_[i]);
        }
        // Radio buttons with the same parent exclude one another, so starting with one checked
        // means that a group is selected from then on.
        opt_[0]->setChecked(true);
        lay->addWidget(opcoes, 0, 0, 1, 4);
        const CamposMontados c = MontaCampos(
            this, lay, 1,
            {{.nome = "txtBancoOrigem", .rotulo = "Banco Origem  ", .largura = 3, .dica = "Código do Banco", .nomeRotulo = "lblCódigo"},
             {.nome = "txtDescriçãoOrigem", .rotulo = nullptr, .largura = 30, .tipo = TipoCampo::Leitura, .coluna = 2},
             {.nome = "txtMoedaOrigem", .rotulo = nullptr, .largura = 5, .tipo = TipoCampo::Leitura, .coluna = 3},
             {.nome = "txtEmpresaDestino", .rotulo = "Empresa", .largura = 2, .dica = "Código da Empresa de Destino."},
             {.nome = "txtBancoDestino", .rotulo = "Banco Destino  ", .largura = 3, .dica = "Código do Banco destino"},
             {.nome = "txtDescriçãoDestino", .rotulo = nullptr, .largura = 30, .tipo = TipoCampo::Leitura, .coluna = 2},
             {.nome = "txtMoedaDestino", .rotulo = nullptr, .largura = 5, .tipo = TipoCampo::Leitura, .coluna = 3}});
        Liga(c, &txtOrigem, "txtBancoOrigem", &txtEmpresa, "txtEmpresaDestino", &txtDestino, "txtBancoDestino",
             &nomeOrigem, "txtDescriçãoOrigem", &moedaOrigem, "txtMoedaOrigem", &nomeDestino, "txtDescriçãoDestino",
             &moedaDestino, "txtMoedaDestino");
        lblCodigo = findChild<QLabel*>(u("lblCódigo"));
        auto* barra = new QGridLayout;
        lay->addLayout(barra, c.linha + 1, 0, 1, 4);
        BarraBotoes b(this, barra);
        cmdCopia = b("cmdCopia", "&Copia", "Copia um Layout de Banco.");
        cmdLimpar = b("cmdLimpar", "&Limpar", "Cancelar a operação em andamento");
        cmdFim = b("cmdFim", "&Fim", "Terminar a execução do programa");
        lay->addWidget(new RotuloComentario(this), c.linha, 0, 1, 4);
        connect(cmdCopia, &QPushButton::clicked, this, [this] { copia(); });
        connect(cmdLimpar, &QPushButton::clicked, this, [this] { limpa(); });
        connect(cmdFim, &QPushButton::clicked, this, [this] { close(); });
        aoEnter(txtOrigem, [this] { return verificaOrigem(false); });
        aoEnter(txtEmpresa, [this] { return verificaEmpresa(false); });
        aoEnter(txtDestino, [this] { return verificaDestino(false); });
        aoF2(txtOrigem, [this] {
            db::Params p;
            AbrePicker(txtOrigem, "frmGridAll", "Selecione um Banco (Origem)", ui::ListaBancos(empresa(), p), p);
        });
        // Lists the banks of the company typed as destination, which need not be the current one,
        // so the company has to be filled in first.
        aoF2(txtDestino, [this] {
            db::Params p;
            AbrePicker(txtDestino, "frmGridAll", "Selecione um Banco (Destino)", ui::ListaBancos(txtEmpresa->text(), p),
                       p);
        });
        // Offers the companies for which the user has a row in PERMISSAO. RTRIM on both sides lets
        // a registration stored with trailing blanks match one without them.
        aoF2(txtEmpresa, [this] {
            AbrePicker(txtEmpresa, "frmGridAll", "Selecione uma Empresa",
                       "SELECT EMPRESA.Codigo AS Codigo, EMPRESA.Nome AS Nome FROM EMPRESA, PERMISSAO WHERE "
                       "PERMISSAO.CODIGOEMP = EMPRESA.CODIGO AND RTRIM(PERMISSAO.MATRICULA) = RTRIM(?) ORDER BY 1",
                       {sessao().UsuarioMatricula});
        });
        // "&Copia" waits for a destination bank confirmed again, and any change
        // of the destination's fields asks for it anew.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
            // Going back to the source or the company means that the destination has to be
            // confirmed again. The destination field is not listed, since Enter there is what
            // confirms it.
            if (agora == txtOrigem || agora == txtEmpresa) cmdCopia->setEnabled(false);
            if (agora == txtOrigem) DefineCorTexto(lblCodigo, CorNormal);
        });
        // textEdited reports typing and not setText, so the checks can rewrite a code in its full
        // form without disabling the button.
        for (QLineEdit* e : {txtOrigem, txtEmpresa, txtDestino})
            connect(e, &QLineEdit::textEdited, this, [this] { cmdCopia->setEnabled(false); });
        limpa();
    }

private:
    QString empresa() const { return sessao().EmpresaCodigo; }

    // Tests buttons 1 to 3 and takes the first group when none of them is checked, so button 0
    // needs no test.
    GrupoLeiaute grupo() const {
        for (int i = 1; i < 4; ++i)
            if (opt_[i]->isChecked()) return GrupoLeiaute(i);
        return GrupoLeiaute::Cobranca;
    }

    // Refuses a field and returns false, so a check can end with it directly. The name and
    // currency of the refused bank are cleared, unless null is passed to keep them. With plano the
    // message is a plain msgBox and the focus is set here; otherwise Aviso does the work.
    bool recusa(const QString& texto, QLineEdit* campo, QLineEdit* nome, QLineEdit* moeda, bool plano = false) {
        if (nome) nome->clear();
        if (moeda) moeda->clear();
        if (plano) {
            msgBox(texto);
            campo->setFocus();
            return false;
        }
        return Aviso(texto, campo);
    }

    // Brings the code to its full form, then asks for the bank and for a layout of the selected
    // group, in that order, so the message names the first thing that is wrong. naCopia suppresses
    // just the move of the focus.
    bool verificaOrigem(bool naCopia) {
        if (txtOrigem->text().isEmpty())
            return recusa(u("Código inválido, não pode estar em branco."), txtOrigem, nomeOrigem, moedaOrigem);
        txtOrigem->setText(CodigoBancoDigitado(txtOrigem->text()));
        // Anything but a clear Sim refuses the bank, so a lookup without a definite answer does
        // not let the copy go on.
        if (Mostrado(ExisteBanco(empresa(), txtOrigem->text())) != Resposta::Sim)
            return recusa(u("Banco não cadastrado"), txtOrigem, nomeOrigem, moedaOrigem);
        nomeOrigem->setText(SemBrancosFinais(Mostrado(ObtemDescricaoBanco(empresa(), txtOrigem->text(), "N")).value_or(QString())));
        moedaOrigem->setText(Mostrado(ObtemDescricaoBanco(empresa(), txtOrigem->text(), "M")).value_or(QString()));
        bool tem = false;
        // A failed read is reported as such and ends the check, so it is not mistaken for a bank
        // without a layout.
        try {
            tem = TemLeiaute(banco(), grupo(), empresa(), txtOrigem->text());
        } catch (const std::exception& e) {
            FalhaLeitura(e);
            return false;
        }
        if (!tem)
            return recusa(u("Não existe registro do layout selecionado para o Banco informado"), txtOrigem, nomeOrigem,
                          moedaOrigem);
        DefineCorTexto(lblCodigo, Vermelho);
        if (!naCopia) txtEmpresa->setFocus();
        return true;
    }

    bool verificaEmpresa(bool naCopia) {
        if (txtEmpresa->text().trimmed().isEmpty())
            return Aviso(u("Código de Empresa inválido, não pode estar em branco"), txtEmpresa);
        // Makes the code exactly two characters long, as in "1" to "1 " or "123" to "12". The
        // permission lookup, the comparison with the source and the copy all use this form.
        txtEmpresa->setText(SemAspas(txtEmpresa->text()).leftJustified(2, ' ', true));
        bool permitida = false;
        try {
            // The field accepts free typing, so the permission is looked up here and not inferred
            // from the F2 list. copia repeats the lookup.
            permitida = EmpresaPermitida(banco(), txtEmpresa->text(), sessao().UsuarioMatricula);
        } catch (const std::exception& e) {
            FalhaLeitura(e);
            return false;
        }
        if (!permitida)
            return Aviso(u("Empresa de destino não cadastrada ou sem usuário sem permissão de acesso."), txtEmpresa);
        if (!naCopia) txtDestino->setFocus();
        return true;
    }

    // On Enter it asks before a destination layout is replaced; on "&Copia" it
    // only checks again.
    bool verificaDestino(bool naCopia) {
        if (txtDestino->text().isEmpty())
            return recusa(u("Código inválido, não pode estar em branco."), txtDestino, nomeDestino, moedaDestino);
        txtDestino->setText(CodigoBancoDigitado(txtDestino->text()));
        // Company and bank are compared together, because copying a layout onto itself is refused
        // while the same bank in another company is allowed: "01" with "999" may go to "02" with
        // "999". The names on screen are kept, as null is passed for them.
        if (txtEmpresa->text() + txtDestino->text() == empresa() + txtOrigem->text())
            return recusa(u("Banco origem e destino são os mesmos, verifique e corrija."), txtDestino, nullptr, nullptr,
                          true);
        if (Mostrado(ExisteBanco(txtEmpresa->text(), txtDestino->text())) != Resposta::Sim) {
            cmdCopia->setEnabled(false);
            return recusa(u("Banco não cadastrado"), txtDestino, nomeDestino, moedaDestino, true);
        }
        nomeDestino->setText(
            SemBrancosFinais(Mostrado(ObtemDescricaoBanco(txtEmpresa->text(), txtDestino->text(), "N")).value_or(QString())));
        moedaDestino->setText(Mostrado(ObtemDescricaoBanco(txtEmpresa->text(), txtDestino->text(), "M")).value_or(QString()));
        if (naCopia) return true;
        bool tem = false;
        try {
            tem = TemLeiaute(banco(), grupo(), txtEmpresa->text(), txtDestino->text());
        } catch (const std::exception& e) {
            FalhaLeitura(e);
            return false;
        }
        // Asked when the destination already has rows of the selected group. Any answer but Yes
        // keeps "&Copia" disabled and returns to the destination field.
        if (tem && msgBox(u("Existe registro do layout na Empresa/Banco selecionada.\n\rA informação será substituida. "
                            "Deseja prosseguir? "),
                          MsgButtons::YesNo, MsgIcon::Exclamation, u("ATENÇÃO!!!")) != MsgResult::Yes) {
            cmdCopia->setEnabled(false);
            nomeDestino->clear();
            moedaDestino->clear();
            txtDestino->setFocus();
            return false;
        }
        // Reached after the bank was found and any replacement agreed to.
        cmdCopia->setEnabled(true);
        DefineCorTexto(lblCodigo, Vermelho);
        cmdCopia->setFocus();
        return true;
    }

    void copia() {
        // A failure message can leave time for the window to be closed. guarda is asked
        // afterwards, and if that has happened the method returns without touching the widgets
        // again.
        GuardaJanela guarda(this);
        // Clearing the fields or closing the window halfway would pull the data from under the
        // copy, so both buttons are off until fim turns them on again.
        cmdLimpar->setEnabled(false);
        cmdFim->setEnabled(false);
        const auto fim = [this] {
            cmdLimpar->setEnabled(true);
            cmdFim->setEnabled(true);
        };
        // The order counts: verificaDestino uses the company code that verificaEmpresa has just
        // padded. The first refusal skips the remaining checks and leaves its message and focus in
        // place.
        if (!verificaOrigem(true) || !verificaEmpresa(true) || !verificaDestino(true)) {
            fim();
            return;
        }
        // One confirmation serves for one copy; a further one needs Enter in the destination field
        // again.
        cmdCopia->setEnabled(false);
        {
            // Lives in its own block, so it ends before the focus moves on below.
            Ampulheta a;
            // Gathers the codes after the checks have rewritten them, together with the server's
            // date and the user, so CopiaLeiauteBanco does not depend on the fields of the window.
            const CopiaLeiaute c{grupo(), empresa(), txtOrigem->text(), txtEmpresa->text(), txtDestino->text(),
                                 ObtemDataHoraServidor().date(), sessao().UsuarioMatricula};
            try {
                CopiaLeiauteBanco(banco(), c);
            } catch (const std::exception& e) {
                if (!FalhaGravacao(e) || guarda.fechada()) return;
            }
        }
        // Moving the focus here also sets off the focusChanged handler, which returns the label of
        // the source bank to its normal colour.
        txtOrigem->setFocus();
        fim();
    }

    // The destination company starts as the current one, the usual case of a copy within a
    // company. The selected group is not reset.
    void limpa() {
        cmdCopia->setEnabled(false);
        txtEmpresa->setText(empresa());
        for (QLineEdit* e : {txtOrigem, txtDestino}) e->clear();
        for (QLineEdit* l : {nomeOrigem, moedaOrigem, nomeDestino, moedaDestino}) l->clear();
        txtOrigem->setFocus();
    }

    // The index is the number of the group in GrupoLeiaute; see grupo.
    QRadioButton* opt_[4] = {};
    QLineEdit *txtOrigem, *txtEmpresa, *txtDestino;
    QLineEdit *nomeOrigem, *moedaOrigem, *nomeDestino, *moedaDestino;
    // The label of the source bank, red once a check has accepted the bank.
    QLabel* lblCodigo;
    QPushButton *cmdCopia, *cmdLimpar, *cmdFim;
};

const RegisterForm<frmTabLayCop> registro("frmTabLayCop");

} // namespace
} // namespace zeko::registers
