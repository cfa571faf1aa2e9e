// "Bloqueio de Status de documento pata autorização": the document statuses
// whose payables may not be authorised, one PARAMPAGPAUT row per company and
// blocked status. Rows of statuses other than the six shown are left alone,
// except by "&Excluir".
#include "common/Sessao.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Formulario.h"
#include "common/ui/FrmParametro.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "registers/finance/ParametrosPagar.h"
#include "registers/finance/ParametrosPagarCampos.h"
#include "common/Textos.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>

namespace zeko::registers {
namespace {

class frmTabParamPagAut : public ui::FrmParametro {
public:
    explicit frmTabParamPagAut(QWidget* parent = nullptr) : FrmParametro(parent) {
        setObjectName("frmTabParamPagAut");
        setCodigoAjuda("114116");
        setWindowTitle(ui::LegendaJanela(u("Bloqueio de Status de documento pata autorização")));
        auto* lay = new QGridLayout(this);
        auto* lq = new QGridLayout;
        lay->addLayout(lq, 0, 0, 1, 3);
        for (const StatusBloqueio& s : StatusBloqueios) {
            auto* c = new QCheckBox(u(s.legenda), this);
            c->setObjectName(s.caixa);
            lq->addWidget(c, caixas_.size() / 2, caixas_.size() % 2);
            caixas_ << c;
        }
        const int fim = criaBotoes(lay, 1,
                                   {.dicaIncluir = "Incluir os bloqueios de status do Contas a Pagar.",
                                    .dicaAlterar = "Alterar os bloqueios de status do Contas a Pagar.",
                                    .dicaExcluir = "Excluir os bloqueios de status do Contas a Pagar."});
        cmdCopia = BotaoCopia(this, lay, fim - 1, 2, "PARAMPAGPAUT", "BLOQUEIO DE STATUS DO CONTAS A PAGAR");
        criaComentario(lay, fim, 3);
        CarregaParametros();
        caixas_.first()->setFocus();
    }

protected:
    bool leParametros() override {
        for (QCheckBox* c : caixas_) c->setChecked(false);
        db::Recordset rs = banco().snapshot("SELECT CodigoSTATUS FROM PARAMPAGPAUT WHERE CodigoEmp = ? ",
                                            {sessao().EmpresaCodigo});
        bool existe = false;
        for (; !rs.eof(); rs.moveNext()) {
            existe = true;
            const QString codigo = ChaveDaColuna(SemBrancos(rs["CodigoSTATUS"].toString()), 2);
            for (int i = 0; i < caixas_.size(); ++i)
                if (codigo == u(StatusBloqueios[i].codigo)) caixas_[i]->setChecked(true);
        }
        return existe;
    }
    QWidget* primeiroCampo() const override { return caixas_.first(); }

    void escreve(ui::Operacao op) override {
        if (op == ui::Operacao::Exclusao) {
            banco().execute("DELETE FROM PARAMPAGPAUT WHERE CodigoEmp = ? ", {sessao().EmpresaCodigo});
            return;
        }
        QSet<QString> marcados;
        for (int i = 0; i < caixas_.size(); ++i)
            if (caixas_[i]->isChecked()) marcados.insert(u(StatusBloqueios[i].codigo));
        GravaBloqueios(sessao().EmpresaCodigo, marcados, sessao().UsuarioMatricula, ui::HojeServidor());
    }

private:
    static QString SemBrancos(const QString& s) { return s.trimmed(); }

    QList<QCheckBox*> caixas_;
    QPushButton* cmdCopia;
};

const ui::RegisterForm<frmTabParamPagAut> registro("frmTabParamPagAut");

} // namespace
} // namespace zeko::registers
