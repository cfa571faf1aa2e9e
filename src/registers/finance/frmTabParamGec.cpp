// "Parâmetros Gerais de Contratos/Projetos": the company's two switches for the
// commitments the contract and project module generates in receivables. A
// switch is shown on unless it holds 'N'.
#include "common/Dialeto.h"
#include "common/Sessao.h"
#include "common/ui/Cadastro.h"
#include "common/ui/FrmParametro.h"
#include "common/ui/Satelite.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "common/ui/Copiador.h"
#include "common/Textos.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zeko::registers {
namespace {

class frmTabParamGec : public ui::FrmParametro {
public:
    explicit frmTabParamGec(QWidget* parent = nullptr) : FrmParametro(parent) {
        setObjectName("frmTabParamGec");
        setCodigoAjuda("11413");
        setWindowTitle(ui::LegendaJanela(u("Parâmetros Gerais de Contratos/Projetos")));
        defineTabela("PARAMGEC", {"CodigoEmp"});
        auto* lay = new QGridLayout(this);
        auto* quadro = new QGroupBox(u("Permite geração de compromissos no Contas a Receber"), this);
        quadro->setObjectName("frmAtributos");
        auto* lq = new QVBoxLayout(quadro);
        chkPermVencNUtil =
            new QCheckBox(u("Com data de vencimento em dia não útil (feriado cadastrado, Sabado, Domingo)"), quadro);
        chkPermVencNUtil->setObjectName("chkPermVencNUtil");
        chkDataCalcPos =
            new QCheckBox(u("Calculo de nova data de vencimento deverá ser posterior ao vencimento atual"), quadro);
        chkDataCalcPos->setObjectName("chkDataCalcPos");
        lq->addWidget(chkPermVencNUtil);
        lq->addWidget(chkDataCalcPos);
        lay->addWidget(quadro, 0, 0, 1, 4);
        int fim = criaBotoes(lay, 1,
                             {.dicaIncluir = "Incluir os parâmetros gerais de Contratos/Projetos.",
                              .dicaAlterar = "Alterar os parâmetros gerais de Contratos/Projetos.",
                              .dicaExcluir = "Excluir os parâmetros gerais de Contratos/Projetos.",
                              .porLinha = 4});
        cmdCopia = new QPushButton("&Copiar", this);
        cmdCopia->setObjectName("cmdCopia");
        lay->addWidget(cmdCopia, fim - 1, 1);
        connect(cmdCopia, &QPushButton::clicked, this, [this] { copia(); });
        criaComentario(lay, fim, 4);
        aoEnterFoca(chkPermVencNUtil, [this] { chkDataCalcPos->setFocus(); });
        aoEnterFoca(chkDataCalcPos, [this] { avancaParaGravar(); });
        CarregaParametros();
        chkPermVencNUtil->setFocus();
    }

protected:
    bool leParametros() override {
        db::Recordset rs = banco().snapshot("SELECT PermVencNUtil, DataCalcPos FROM PARAMGEC WHERE CodigoEmp = ?",
                                            {sessao().EmpresaCodigo});
        if (rs.eof()) {
            chkPermVencNUtil->setChecked(false);
            chkDataCalcPos->setChecked(false);
            return false;
        }
        chkPermVencNUtil->setChecked(rs["PermVencNUtil"].toString() != "N");
        chkDataCalcPos->setChecked(rs["DataCalcPos"].toString() != "N");
        return true;
    }
    QWidget* primeiroCampo() const override { return chkPermVencNUtil; }

    void escreve(ui::Operacao op) override {
        const QString empresa = sessao().EmpresaCodigo;
        if (op == ui::Operacao::Exclusao) {
            banco().execute("DELETE FROM PARAMGEC WHERE CodigoEmp = ?", {empresa});
            return;
        }
        const db::Params valores{QString(chkPermVencNUtil->isChecked() ? "S" : "N"),
                                 QString(chkDataCalcPos->isChecked() ? "S" : "N"), ObtemDataHoraServidor().date(),
                                 sessao().UsuarioMatricula, empresa};
        if (op == ui::Operacao::Inclusao)
            banco().execute("INSERT INTO PARAMGEC (PermVencNUtil, DataCalcPos, DataAtual, CodigoMatricula, CodigoEmp) "
                            "VALUES (?, ?, ?, ?, ?)",
                            valores);
        else
            banco().execute("UPDATE PARAMGEC SET PermVencNUtil = ?, DataCalcPos = ?, DataAtual = ?, "
                            "CodigoMatricula = ? WHERE CodigoEmp = ?",
                            valores);
    }

private:
    // The register stays disabled while the cross-company copier is open.
    void copia() { ui::AbreCopiador(this, "PARAMGEC", u("PARÂMETROS DE CONTRATOS/PROJETOS")); }

    QCheckBox *chkPermVencNUtil = nullptr, *chkDataCalcPos = nullptr;
    QPushButton* cmdCopia = nullptr;
};

const ui::RegisterForm<frmTabParamGec> registraParamGec("frmTabParamGec");

} // namespace
} // namespace zeko::registers
