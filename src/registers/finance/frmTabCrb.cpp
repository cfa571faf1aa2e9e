// "Parâmetros para NFS/RPS/NFS-e": the company's one PARAMCRB row, which the
// suite's service-invoice module reads to print pre-printed invoices and to
// issue RPS and NFS-e, and the door to the note types and the per-unit sending
// parameters (usable only once the company's row exists).
#include "common/Conversoes.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/Formulario.h"
#include "common/ui/Quadros.h"
#include "common/ui/FrmParametro.h"
#include "common/ui/Satelite.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "registers/finance/ParametrosNfse.h"
#include "common/ui/Copiador.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::registers {
namespace {

// Keeps a company's single settings row for service invoices. leParametros fills the form from the
// row, or with defaults when there is none, and its result also decides whether the satellite
// buttons work. The numbered checks of verifica are shared by Enter, which runs one at a time, and
// by valida, which runs them all before escreve turns the fields into parameters. escreve relies
// on that: it converts the percentages without testing them again.
const char* const MsgValorInvalido = "Valor inválido. Corrija e tente novamente.";
const char* const MsgPercentualInvalido = "Percentual inválido. Corrija e tente novamente.";
const char* const MsgEnderecoBranco = "Código não pode ser brancos, informe um código ou 00 para endereço principal";

// The satellites, in the order of their buttons: name, caption, hint, window.
struct BotaoSatelite {
    const char* nome;
    const char* legenda;
    const char* dica;
    const char* janela;
};
// A row added here gets its button, its click handler and its enabling through habilitaAcoes
// without further code. janela has to be the name under which that window is registered.
const BotaoSatelite Satelites[] = {
    {"cmdTipoNotaF", "&Tipo Nota x Cod. Fiscal/RPS",
     "Atualizar dados de equivalência entre Tipo de Nota de Serviço e Codificação Fiscal.", "frmTipoNotaF"},
    {"cmdObsRPS", "&Observação RPS/NFS-e", "Atualizar a observação do RPS/NFS-e.", "frmTabCrbObsNFSE"},
    {"cmdEmlNFS", "&Param. p/ envio email NFS-e", "Atualizar parâmetros para envio de e-mail de NFS-e.",
     "frmTabCrbEmlNFSE"},
    {"cmdEnvioXML", "&Param. p/ envio de XML",
     "Atualizar parâmetros para envio/importação de RPS/NFS-e formato XML.", "frmTabCrbEnvXML"},
    {"cmdEnvioAPI", "&Param. para Web Service",
     "Atualizar parâmetros para envio/importação de RPS/NFS-e por Web Service.", "frmTabCrbEnvAPI"},
};

class frmTabCrb : public ui::FrmParametro {
public:
    // The satellite buttons and all fields have to exist before the load at the end, because
    // leParametros writes to every one of them.
    explicit frmTabCrb(QWidget* parent = nullptr) : FrmParametro(parent) {
        setObjectName("frmTabCrb");
        setCodigoAjuda("1141231");
        setWindowTitle(ui::LegendaJanela(u("Parâmetros para NFS/RPS/NFS-e")));
        // The key is a function, so the company code is read from the session at each use and not
        // frozen when the window opens.
        defineRegistro({.tabela = "PARAMCRB",
                        .chaves = {"CodigoEmp"},
                        .chave = [] { return db::Params{sessao().EmpresaCodigo}; }});
        auto* lay = new QGridLayout(this);
        using ui::TipoCampo;
        const ui::CamposMontados c = ui::MontaCampos(
            this, lay, 0,
            {{.nome = "txtCódigo", .rotulo = "Código para Nota Fiscal de Serviço", .largura = 8, .dica = "Código para Nota Fiscal de Serviço", .tipo = TipoCampo::Combo},
             {.nome = "txtLinhasCorpo", .rotulo = "Nº maxímo de linhas no Corpo da Nota", .largura = 30, .dica = "Informe o número maxímo de linhas para o corpo do pre-impresso."},
             {.nome = "txtNumColObs", .rotulo = "Nº maxímo de colunas na Observação do Item", .largura = 30, .dica = "Informe o número maxímo de colunas para o campo de observação do item no pre-impresso."},
             {.nome = "txtPercentual", .rotulo = "Percentual do ISS *", .largura = 13, .dica = "Informe o percentual de imposto sobre serviços. ", .tipo = TipoCampo::Valor},
             {.nome = "txtPercBCIss", .rotulo = "Percentual Base de Calculo do ISS *", .largura = 13, .dica = "Informe o percentual para base de calculo do imposto sobre serviços. ", .tipo = TipoCampo::Valor},
             {.nome = "txtCodigoCNAE", .rotulo = "Código CNAE *", .largura = 7, .dica = "Código CNAE da Empresa"},
             {.nome = "txtEndTomador", .rotulo = "Código do Endereço Padrão do Tomador do Serviço *", .largura = 2, .dica = "Código do Endereço Padrão do Tomador do Serviço"},
             {.nome = "txtEndLocalPServ", .rotulo = "Código do Endereço Padrão para Local de Prestação do Serviço *", .largura = 2, .dica = "Código do Endereço Padrão para Local de Prestação do Serviço"},
             {.nome = "txtTextoVenc", .rotulo = "Informação padrão na Nota Fiscal de Serviços", .largura = 60, .dica = "Informe um texto padrão a imprimir na Nota Fiscal."},
             {.nome = "txtObspadrao", .rotulo = "Observação padrão na Nota Fiscal de Serviços", .largura = 55, .dica = "Informe a observação padrão a imprimir na Nota Fiscal, se informada substitui o Histórico do "
                                                                                                                       "documento na observação."}});
        ui::Liga(c, &txtCodigo, "txtCódigo", &txtLinhasCorpo, "txtLinhasCorpo", &txtNumColObs, "txtNumColObs",
                 &txtPercentual, "txtPercentual", &txtPercBCIss, "txtPercBCIss", &txtCodigoCNAE, "txtCodigoCNAE",
                 &txtEndTomador, "txtEndTomador", &txtEndLocalPServ, "txtEndLocalPServ", &txtTextoVenc,
                 "txtTextoVenc", &txtObspadrao, "txtObspadrao");
        for (QLineEdit* e : {txtLinhasCorpo, txtNumColObs, txtPercentual, txtPercBCIss})
            e->setAlignment(Qt::AlignRight);
        int linha = c.linha;
        chkImpObsPadrao = ui::CriaCaixa(this, lay, linha++, "chkImpObsPadrao", "Imprime Obs. Padrão/Histórico do Documento", "", 2);
        chkImpNroContrato = ui::CriaCaixa(this, lay, linha++, "chkImpNroContrato",
                                          "Imprime o Nro. do Contrato informado no modulo de Gestão de Contratos/Projetos",
                                          "", 2);
        QLabel* nota = ui::CriaRotulo(this, "lblNota",
                                      "* No caso de existir Contrato/Projeto será substituido pelo informado no mesmo");
        nota->setWordWrap(true);
        lay->addWidget(nota, linha++, 0, 1, 2);

        auto* botoes = new QGridLayout;
        lay->addLayout(botoes, linha++, 0, 1, 2);
        criaBotoes(botoes, 0,
                   {.dicaIncluir = "Incluir dados de impressão de Nota Fiscal de Serviço",
                    .dicaAlterar = "Alterar os dados de impressão de Nota Fiscal de Serviço",
                    .dicaExcluir = "Excluir os dados de impressão de Nota Fiscal de Serviço",
                    .porLinha = 6});
        ui::BarraBotoes barra(this, botoes, 1);
        cmdCopia = barra("cmdCopia", "&Copiar");
        connect(cmdCopia, &QPushButton::clicked, this, [this] { copia(); });
        for (const BotaoSatelite& s : Satelites) {
            QPushButton* b = barra(s.nome, s.legenda, s.dica);
            satelites_ << b;
            // The name is copied into the lambda as a QString, which keeps it valid for clicks
            // long after the loop has ended.
            const QString janela = u(s.janela);
            connect(b, &QPushButton::clicked, this, [this, janela] { ui::Satelite::abre(janela, this); });
        }
        criaComentario(lay, linha, 2);

        // Enter checks the field and moves on in the designed order.
        const QList<QWidget*> ordem{txtCodigo, txtLinhasCorpo, txtNumColObs, txtPercentual, txtPercBCIss,
                                    txtCodigoCNAE, txtEndTomador, txtEndLocalPServ, txtTextoVenc, txtObspadrao};
        // The position in ordem is also the check number in verifica: 1 is txtLinhasCorpo, 5 is
        // txtCodigoCNAE, 7 is txtEndLocalPServ. Moving a field in the list means renumbering the
        // switch. The last field has no successor and leads to the save instead.
        for (int i = 0; i < ordem.size(); ++i) {
            QWidget* campo = ordem[i];
            QWidget* seguinte = i + 1 < ordem.size() ? ordem[i + 1] : nullptr;
            aoEnterFoca(campo, [this, i, seguinte] {
                // Position 0, the invoice code, is checked in valida alone, and the two free texts
                // at 8 and 9 have no check. A failed check returns before the focus moves.
                if (i >= 1 && i <= 7 && !verifica(i)) return;
                if (seguinte) avanca(seguinte);
                else avancaParaGravar();
            });
        }
        // Rewrites a readable percentage in the form ValorParaSql gives, on Enter or when the
        // field is left. Text that cannot be read stays as typed, so that verifica can refuse it
        // and the user can correct it.
        for (QLineEdit* e : {txtPercentual, txtPercBCIss})
            connect(e, &QLineEdit::editingFinished, this, [e] {
                if (const auto v = nfse::Percentual(e->text())) e->setText(ValorParaSql(*v));
            });
        ui::TiraAspasAoSair({txtTextoVenc, txtObspadrao});
        // The satellites stay off until the load has found the company's row.
        habilitaAcoes(false);
        // The call stands in the constructor's own body, where the object already counts as a
        // frmTabCrb and virtual calls from the base reach the overrides below.
        CarregaParametros();
    }

protected:
    // Returns whether the company has a row. Without one the fields get starting values: a rate of
    // 0 on a base of 100 percent, and address 00, which passes the blank check. The invoice code
    // starts empty, so valida refuses a save until it is filled in.
    bool leParametros() override {
        const db::Recordset rs =
            banco().snapshot("SELECT * FROM PARAMCRB WHERE CodigoEmp = ?", {sessao().EmpresaCodigo});
        const bool existe = !rs.eof();
        if (!existe) {
            txtLinhasCorpo->setText("0");
            txtNumColObs->setText("0");
            txtPercentual->setText("0");
            txtPercBCIss->setText("100");
            for (QLineEdit* e : {txtTextoVenc, txtObspadrao, txtCodigoCNAE}) e->clear();
            txtCodigo->setEditText({});
            txtEndTomador->setText("00");
            txtEndLocalPServ->setText("00");
            chkImpObsPadrao->setChecked(true);
            chkImpNroContrato->setChecked(false);
        } else {
            txtCodigo->setEditText(rs["PREIMPRESSO"].toString());
            txtTextoVenc->setText(rs["VENCIMENTO"].toString());
            txtLinhasCorpo->setText(rs["LINHACORPO"].toString());
            txtObspadrao->setText(rs["OBSPADRAO"].toString());
            txtCodigoCNAE->setText(rs["CodigoCNAE"].toString());
            txtNumColObs->setText(rs["NUMCOLOBS"].toString());
            txtEndTomador->setText(rs["EnderecoT"].toString());
            txtEndLocalPServ->setText(rs["EnderecoP"].toString());
            // Amounts are shown through the same ValorParaSql as typed ones, so a loaded
            // percentage and an edited one look alike.
            txtPercentual->setText(ValorParaSql(rs["PERCISS"].toMoney()));
            txtPercBCIss->setText(ValorParaSql(rs["PERCBCISS"].toMoney()));
            // Only the exact text S ticks a box; any other content leaves it clear. escreve stores
            // S or N accordingly.
            chkImpObsPadrao->setChecked(rs["IMPOBSPADRAO"].toString() == "S");
            chkImpNroContrato->setChecked(rs["IMPNROCONTRATO"].toString() == "S");
        }
        // This is the one place where the satellites can be enabled, so they follow the row just
        // read: on when it exists, off after a load that found nothing.
        habilitaAcoes(existe);
        return existe;
    }
    QWidget* primeiroCampo() const override { return txtCodigo; }

    // The satellites are switched off for the time of the write and come back when leParametros
    // next finds the row.
    void preparaGravacao(ui::Operacao op) override {
        FrmParametro::preparaGravacao(op);
        habilitaAcoes(false);
    }

    // The widths 8, 60 and 55 repeat those given to MontaCampos and must change with them. The
    // code is tested after trimming, because fitting it to eight positions may leave a text of
    // blanks. Checks 1 to 7 run again since a field can be filled or skipped without Enter; the
    // first failure ends the save.
    bool valida() override {
        txtCodigo->setEditText(AjustaLargura(SemAspas(txtCodigo->currentText()), 8));
        txtTextoVenc->setText(AjustaLargura(SemAspas(txtTextoVenc->text()), 60));
        txtObspadrao->setText(AjustaLargura(SemAspas(txtObspadrao->text()), 55));
        if (txtCodigo->currentText().trimmed().isEmpty())
            return ui::Aviso(u("Informe o Código do Pre-Impresso p/ Nota de Serviço."), txtCodigo);
        for (int i = 1; i <= 7; ++i)
            if (!verifica(i)) return false;
        return true;
    }

    void escreve(ui::Operacao op) override {
        const QString emp = sessao().EmpresaCodigo;
        if (op == ui::Operacao::Exclusao) {
            // The note types and the per-unit rows stay: a new row reaches them again.
            banco().execute("DELETE FROM PARAMCRB WHERE CodigoEmp = ?", {emp});
            return;
        }
        // Dereferences the result of nfse::Percentual without a test, so both fields must have
        // passed checks 3 and 4 in valida beforehand.
        const auto percentual = [](const QLineEdit* e) { return ValorExatoParaColuna(*nfse::Percentual(e->text())); };
        // The fourteen values stand in the order of the UPDATE's SET list, which is also the order
        // of the INSERT columns after CodigoEmp. The last two record the server's date and the
        // user who saved.
        db::Params v{txtCodigo->currentText(),
                     txtLinhasCorpo->text().toInt(),
                     percentual(txtPercentual),
                     percentual(txtPercBCIss),
                     txtTextoVenc->text(),
                     txtNumColObs->text().toInt(),
                     txtObspadrao->text(),
                     txtCodigoCNAE->text(),
                     QString(chkImpObsPadrao->isChecked() ? "S" : "N"),
                     QString(chkImpNroContrato->isChecked() ? "S" : "N"),
                     txtEndTomador->text(),
                     txtEndLocalPServ->text(),
                     ui::HojeServidor(),
                     sessao().UsuarioMatricula};
        if (op == ui::Operacao::Inclusao) {
            // The company code comes first in the INSERT, making fifteen values for fifteen
            // columns. In the UPDATE it goes to the end, where the WHERE clause takes the last
            // question mark.
            v.insert(v.begin(), emp);
            banco().execute("INSERT INTO PARAMCRB (CodigoEmp, PREIMPRESSO, LINHACORPO, PERCISS, PERCBCISS, VENCIMENTO, "
                            "NUMCOLOBS, OBSPADRAO, CodigoCNAE, IMPOBSPADRAO, IMPNROCONTRATO, EnderecoT, EnderecoP, "
                            "DataAtual, CodigoMatricula) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                            v);
            return;
        }
        v.push_back(emp);
        banco().execute("UPDATE PARAMCRB SET PREIMPRESSO = ?, LINHACORPO = ?, PERCISS = ?, PERCBCISS = ?, "
                        "VENCIMENTO = ?, NUMCOLOBS = ?, OBSPADRAO = ?, CodigoCNAE = ?, IMPOBSPADRAO = ?, "
                        "IMPNROCONTRATO = ?, EnderecoT = ?, EnderecoP = ?, DataAtual = ?, CodigoMatricula = ? "
                        "WHERE CodigoEmp = ?",
                        v);
    }

private:
    // The field checks 1 to 7 of Enter and of the save's check; a passed check
    // writes back the value as it is stored.
    bool verifica(int n) {
        // Callers pass 1 to 7, so the default branch stands for the two address fields, 6 and 7.
        switch (n) {
        case 1:
        case 2: {
            QLineEdit* e = n == 1 ? txtLinhasCorpo : txtNumColObs;
            const auto t = nfse::Contagem(e->text(), 5);
            if (!t)
                return ui::Aviso(u(n == 1 ? "Número de linhas inválido. Corrija e tente novamente."
                                          : "Número inválido. Corrija e tente novamente."),
                                 e);
            e->setText(*t);
            return true;
        }
        case 3:
        case 4: {
            QLineEdit* e = n == 3 ? txtPercentual : txtPercBCIss;
            // Two different refusals: text that is no percentage at all gives MsgValorInvalido,
            // while a readable number outside the rule for its field gives MsgPercentualInvalido.
            // The rate and the base each have their own rule. The field is not rewritten here, as
            // the editingFinished handler does that.
            const auto v = nfse::Percentual(e->text());
            if (!v) return ui::Aviso(u(MsgValorInvalido), e);
            if (!(n == 3 ? nfse::AliquotaIssValida(*v) : nfse::BaseIssValida(*v)))
                return ui::Aviso(u(MsgPercentualInvalido), e);
            return true;
        }
        case 5: {
            // Checked as a number of up to seven positions but kept as text: escreve passes the
            // field's content on without converting it.
            const auto t = nfse::Contagem(SemAspas(txtCodigoCNAE->text()), 7);
            if (!t) return ui::Aviso(u("Número inválido, deve ser número com até sete posições"), txtCodigoCNAE);
            txtCodigoCNAE->setText(*t);
            return true;
        }
        default: {
            QLineEdit* e = n == 6 ? txtEndTomador : txtEndLocalPServ;
            // Blank is tested before fitting, and 00 counts as filled; the message offers it for
            // the main address.
            if (e->text().trimmed().isEmpty()) return ui::Aviso(u(MsgEnderecoBranco), e);
            e->setText(AjustaLargura(SemAspas(e->text()), 2));
            return true;
        }
        }
    }

    // The satellites reach the company's rows only while its general row exists.
    void habilitaAcoes(bool existe) {
        for (QPushButton* b : satelites_) b->setEnabled(existe);
    }

    // The copy reaches only the documents the target company already has: the
    // user confirms before the copier opens.
    void copia() {
        const QString texto = u("A copia para Tipo de Nota x Cod. Fiscal/RPS esta limitada ") + "\n\r" +
                              u(" a documentos previamente cadastradas na Empresa destino.") + "\n\r" +
                              u("Deseja prosseguir com a copia? ");
        // Any answer but Yes, closing the box included, ends here without opening the copier.
        if (ui::msgBox(texto, ui::MsgButtons::YesNo, ui::MsgIcon::Exclamation, u("ATENÇÃO!!!")) != ui::MsgResult::Yes)
            return;
        ui::AbreCopiador(this, "TIPONOTAF", u("PARÂMETROS PARA NFS "));
    }

    // An editable combo: the code is handled as typed text through currentText and setEditText,
    // not as a list position.
    QComboBox* txtCodigo;
    QLineEdit *txtLinhasCorpo, *txtNumColObs, *txtPercentual, *txtPercBCIss, *txtCodigoCNAE, *txtEndTomador,
        *txtEndLocalPServ, *txtTextoVenc, *txtObspadrao;
    QCheckBox *chkImpObsPadrao, *chkImpNroContrato;
    QPushButton* cmdCopia;
    // The buttons made from Satelites, in table order, kept so that habilitaAcoes can switch them
    // together. cmdCopia is not among them and does not depend on the row.
    QList<QPushButton*> satelites_;
};

const ui::RegisterForm<frmTabCrb> registro("frmTabCrb");

} // namespace
} // namespace zeko::registers
