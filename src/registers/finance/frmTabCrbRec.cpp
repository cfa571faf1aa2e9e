// "Parâmetros para Recibo de Cobrança": how the receivables module fills the
// observation of the collection receipt it prints (one PARAMCRBREC row per
// company): the column count, a standard observation that replaces the
// document's history, and whether the history and the contract number print.
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/Formulario.h"
#include "common/ui/FrmParametro.h"
#include "common/ui/Quadros.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "registers/finance/ParametrosNfse.h"
#include "registers/finance/ParametrosPagarCampos.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::registers {
namespace {

QString empresa() { return sessao().EmpresaCodigo; }

class frmTabCrbRec : public ui::FrmParametro {
public:
    explicit frmTabCrbRec(QWidget* parent = nullptr) : FrmParametro(parent) {
        setObjectName("frmTabCrbRec");
        setCodigoAjuda("114125");
        setWindowTitle(ui::LegendaJanela(u("Parâmetros para Recibo de Cobrança")));
        defineRegistro({.tabela = "PARAMCRBREC", .chaves = {"CodigoEmp"}, .chave = [] { return db::Params{empresa()}; }});
        auto* lay = new QGridLayout(this);
        const ui::CamposMontados c = ui::MontaCampos(
            this, lay, 0,
            {{.nome = "txtNumColObs", .rotulo = "Nº maxímo de colunas na Observação", .largura = 30, .dica = "Informe o número maxímo de colunas para o campo de observação.", .nomeRotulo = "lblNumColObs"},
             {.nome = "txtObspadrao", .rotulo = "Observação padrão do Recibo", .largura = 55, .dica = "Informe a observação padrão a imprimir no Recibo, se informada substitui o Histórico do documento na "
                                                                                                      "observação.",
              .nomeRotulo = "lblObspadrao"}});
        ui::Liga(c, &txtNumColObs, "txtNumColObs", &txtObspadrao, "txtObspadrao");
        txtNumColObs->setAlignment(Qt::AlignRight);
        int linha = c.linha;
        chkImpObsPadrao = ui::CriaCaixa(this, lay, linha++, "chkImpObsPadrao", "Imprime Histórico do Documento/Observação padrão do Recibo", "", 2);
        chkImpNroContrato = ui::CriaCaixa(this, lay, linha++, "chkImpNroContrato",
                                          "Imprime o Nro. do Contrato informado no modulo de Gestão de Contratos/Projetos",
                                          "", 2);
        auto* botoes = new QGridLayout;
        lay->addLayout(botoes, linha++, 0, 1, 2);
        const int fim = criaBotoes(botoes, 0,
                                   {.dicaIncluir = "Incluir dados de impressão de Recibo de Cobrança",
                                    .dicaAlterar = "Alterar os dados de impressão de Recibo de Cobrança",
                                    .dicaExcluir = "Excluir os dados de impressão de Recibo de Cobrança"});
        cmdCopia = BotaoCopia(this, botoes, fim - 1, 2, "PARAMCRBREC", "PARÂMETROS PARA RECIBO DE COBRANÇA ");
        criaComentario(lay, linha, 2);

        aoEnter(txtNumColObs, [this] { return verificaColunas(); });
        aoEnterFoca(txtObspadrao, [this] { avancaParaGravar(); });
        ui::TiraAspasAoSair({txtObspadrao});

        ui::OrdemTab({txtNumColObs, txtObspadrao, chkImpObsPadrao, chkImpNroContrato, cmdIncluir,
                      cmdExcluir, cmdAlterar, cmdLimpar, cmdFim, cmdCopia});
        CarregaParametros();
        txtNumColObs->setFocus();
    }

protected:
    bool leParametros() override {
        const db::Recordset rs = banco().snapshot("SELECT * FROM PARAMCRBREC WHERE CodigoEmp = ? ", {empresa()});
        const bool existe = !rs.eof();
        if (!existe) {
            txtNumColObs->setText("0");
            txtObspadrao->clear();
            chkImpObsPadrao->setChecked(true);
            chkImpNroContrato->setChecked(false);
            esqueceCarregada();
            return false;
        }
        txtNumColObs->setText(rs["NUMCOLOBS"].isNull() ? QString("0") : QString::number(rs["NUMCOLOBS"].toInt()));
        txtObspadrao->setText(rs["OBSPADRAO"].toString());
        chkImpObsPadrao->setChecked(rs["IMPOBSPADRAO"].toString() == "S");
        chkImpNroContrato->setChecked(rs["IMPNROCONTRATO"].toString() == "S");
        guardaCarregada();
        return true;
    }
    QWidget* primeiroCampo() const override { return txtNumColObs; }

    bool valida() override {
        txtObspadrao->setText(AjustaLargura(SemAspas(txtObspadrao->text()), 55));
        return verificaColunas();
    }

    void escreve(ui::Operacao op) override {
        db::Database& db = banco();
        if (op == ui::Operacao::Exclusao) {
            db.execute("DELETE FROM PARAMCRBREC WHERE CodigoEmp = ?", {empresa()});
            return;
        }
        auto sn = [](const QCheckBox* c) { return QString(c->isChecked() ? "S" : "N"); };
        const db::Params valores = {txtNumColObs->text().toInt(), txtObspadrao->text(), sn(chkImpObsPadrao),
                                    sn(chkImpNroContrato), ui::HojeServidor(), sessao().UsuarioMatricula,
                                    empresa()};
        if (op == ui::Operacao::Inclusao)
            db.execute("INSERT INTO PARAMCRBREC (NUMCOLOBS, OBSPADRAO, IMPOBSPADRAO, IMPNROCONTRATO, DataAtual, "
                       "CodigoMatricula, CodigoEmp) VALUES (?, ?, ?, ?, ?, ?, ?)",
                       valores);
        else
            db.execute("UPDATE PARAMCRBREC SET NUMCOLOBS = ?, OBSPADRAO = ?, IMPOBSPADRAO = ?, IMPNROCONTRATO = ?, "
                       "DataAtual = ?, CodigoMatricula = ? WHERE CodigoEmp = ?",
                       valores);
    }

private:
    // At most five digits, shown zero-filled ("40" is "00040"); a sign, a
    // decimal mark or a sixth digit is refused rather than dropped.
    bool verificaColunas() {
        const auto t = nfse::Contagem(txtNumColObs->text(), 5);
        if (!t) return ui::Aviso(u("Número inválido. Corrija e tente novamente."), txtNumColObs);
        txtNumColObs->setText(*t);
        return true;
    }

    QLineEdit *txtNumColObs, *txtObspadrao;
    QCheckBox *chkImpObsPadrao, *chkImpNroContrato;
    QPushButton* cmdCopia;
};

const ui::RegisterForm<frmTabCrbRec> registro("frmTabCrbRec");

} // namespace
} // namespace zeko::registers
