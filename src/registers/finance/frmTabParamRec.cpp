// "Parâmetros Gerais do Contas a Receber": the company's receivables rules (one
// PARAMRECR row), read by the receivables module and by the receivables
// checks. Switches are written 'S' or 'N' and shown ticked unless 'N'; the two
// day limits are whole numbers from 0 to 9999.
#include "common/Sessao.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Formulario.h"
#include "common/ui/FrmParametro.h"
#include "common/ui/Quadros.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "registers/finance/ParametrosPagar.h"
#include "registers/finance/ParametrosPagarCampos.h"
#include "common/Textos.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::registers {
namespace {

QString empresa() { return sessao().EmpresaCodigo; }

class frmTabParamRec : public ui::FrmParametro {
public:
    explicit frmTabParamRec(QWidget* parent = nullptr) : FrmParametro(parent) {
        setObjectName("frmTabParamRec");
        setCodigoAjuda("114124");
        setWindowTitle(ui::LegendaJanela(u("Parâmetros Gerais do Contas a Receber")));
        defineRegistro({.tabela = "PARAMRECR", .chaves = {"CodigoEmp"}, .chave = [] { return db::Params{empresa()}; }});
        auto* lay = new QGridLayout(this);
        QuadrosParametros q{this, lay};
        QGridLayout* permite = q.quadro("fraPermite", "Permite no registro de compromissos");
        chkPermEmissaoFut =
            q.caixa(permite, 0, "chkPermEmissaoFut", "Registro de compromissos com data de emissão futura");
        chkPermVencNUtil = q.caixa(permite, 1, "chkPermVencNUtil",
                                   "Data de vencimento em dia não útil (feriado cadastrado, Sabado, Domingo)");
        QGridLayout* registro = q.quadro("fraCritica", "Critica no registro de compromissos");
        txtCritDiasVenc = CampoDias(this, registro, 0, "lblcritdiasvenc", "Limite para data de vencimento em nº de dias sobre a emissão",
                                    "txtCritDiasVenc",
                                    "Informe o limite em número de dias. Se informado 0 (zero) não sofrera critica.");
        QGridLayout* baixa = q.quadro("fraBaixa", "Critica na baixa do compromissos");
        chkPermBaixaFut = q.caixa(baixa, 0, "chkPermBaixaFut", "Data de movimento informada na baixa pode ser a futuro");
        txtCritDiasBaix = CampoDias(this, baixa, 1, "Label1", "Limite de nº de dias sobre a data atual", "txtCritDiasBaix",
                                    "Informe o limite em número de dias futuros.");

        const int fim = criaBotoes(lay, q.linha,
                                   {.dicaIncluir = "Incluir os parâmetros gerais do Contas a Receber.",
                                    .dicaAlterar = "Alterar os parâmetros gerais do Contas a Receber.",
                                    .dicaExcluir = "Excluir os parâmetros gerais do Contas a Receber."});
        cmdCopia = BotaoCopia(this, lay, fim - 1, 2, "PARAMRECR", "PARÂMETROS DO CONTAS A RECEBER");
        criaComentario(lay, fim, 3);

        aoEnterFoca(txtCritDiasVenc, [this] {
            if (ConfereDias(txtCritDiasVenc)) avanca(chkPermBaixaFut);
        });
        aoEnterFoca(txtCritDiasBaix, [this] {
            if (ConfereDias(txtCritDiasBaix)) avancaParaGravar();
        });

        ui::OrdemTab({chkPermEmissaoFut, chkPermVencNUtil, txtCritDiasVenc, chkPermBaixaFut,
                      txtCritDiasBaix, cmdIncluir, cmdExcluir, cmdAlterar, cmdLimpar, cmdFim,
                      cmdCopia});
        CarregaParametros();
        chkPermEmissaoFut->setFocus();
    }

protected:
    bool leParametros() override {
        const db::Recordset rs = banco().snapshot("SELECT * FROM PARAMRECR WHERE CodigoEmp = ? ", {empresa()});
        const bool existe = !rs.eof();
        auto chave = [&](QCheckBox* c, const char* coluna) { c->setChecked(existe && rs[coluna].toString() != "N"); };
        chave(chkPermEmissaoFut, "PermEmissaoFut");
        chave(chkPermVencNUtil, "PermVencNUtil");
        chave(chkPermBaixaFut, "PermBaixaFut");
        MostraDias(txtCritDiasVenc, rs, existe, "CritDiasVenc");
        MostraDias(txtCritDiasBaix, rs, existe, "CritDiasBaix");
        if (existe) guardaCarregada();
        else esqueceCarregada();
        return existe;
    }
    QWidget* primeiroCampo() const override { return chkPermEmissaoFut; }

    bool valida() override { return ConfereDias(txtCritDiasVenc) && ConfereDias(txtCritDiasBaix); }

    void escreve(ui::Operacao op) override {
        db::Database& db = banco();
        if (op == ui::Operacao::Exclusao) {
            db.execute("DELETE FROM PARAMRECR WHERE CodigoEmp = ?", {empresa()});
            return;
        }
        auto sn = [](const QCheckBox* c) { return QString(c->isChecked() ? "S" : "N"); };
        const db::Params valores = {sn(chkPermEmissaoFut),
                                    sn(chkPermVencNUtil),
                                    LeDiasLimite(txtCritDiasVenc->text()).dias,
                                    sn(chkPermBaixaFut),
                                    LeDiasLimite(txtCritDiasBaix->text()).dias,
                                    ui::HojeServidor(),
                                    sessao().UsuarioMatricula,
                                    empresa()};
        if (op == ui::Operacao::Inclusao)
            db.execute("INSERT INTO PARAMRECR (PermEmissaoFut, PermVencNUtil, CritDiasVenc, PermBaixaFut, CritDiasBaix, "
                       "DataAtual, CodigoMatricula, CodigoEmp) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                       valores);
        else
            db.execute("UPDATE PARAMRECR SET PermEmissaoFut = ?, PermVencNUtil = ?, CritDiasVenc = ?, "
                       "PermBaixaFut = ?, CritDiasBaix = ?, DataAtual = ?, CodigoMatricula = ? WHERE CodigoEmp = ?",
                       valores);
    }

private:
    QCheckBox *chkPermEmissaoFut, *chkPermVencNUtil, *chkPermBaixaFut;
    QLineEdit *txtCritDiasVenc, *txtCritDiasBaix;
    QPushButton* cmdCopia;
};

const ui::RegisterForm<frmTabParamRec> registro("frmTabParamRec");

} // namespace
} // namespace zeko::registers
