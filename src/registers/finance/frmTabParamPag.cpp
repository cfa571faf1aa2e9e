// "Parâmetros Gerais do Contas a Pagar": the company's payables rules (one
// PARAMPAGP row), read by the payables module and by the payables checks.
// Switches are written 'S' or 'N' and shown ticked unless 'N'; a limit date
// is kept only while its switch is ticked.
#include "common/Conversoes.h"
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

const char* const DicaData = "Informe a data limite para o vencimento, F2 - Consulta o Calendário.";

class frmTabParamPag : public ui::FrmParametro {
public:
    explicit frmTabParamPag(QWidget* parent = nullptr) : FrmParametro(parent) {
        setObjectName("frmTabParamPag");
        setCodigoAjuda("114115");
        setWindowTitle(ui::LegendaJanela(u("Parâmetros Gerais do Contas a Pagar")));
        auto* lay = new QGridLayout(this);
        QuadrosParametros q{this, lay};
        auto data = [&](QGridLayout* l, int lin, const char* nome) {
            l->addWidget(ui::CriaRotulo(this, "", "Data limite de vencimento"), lin, 0);
            auto* e = static_cast<QLineEdit*>(
                ui::CriaCampo(this, {.nome = nome, .rotulo = nullptr, .dica = DicaData, .tipo = ui::TipoCampo::Data}));
            l->addWidget(e, lin, 1, Qt::AlignLeft);
            return e;
        };

        QGridLayout* registro = q.quadro("fraRegistro", "Critica no registro de compromissos");
        chkCritInclVenc = q.caixa(registro, 0, "chkCritInclVenc", "Não permitir registro de compromissos vencidos");
        chkCritAplCat = q.caixa(registro, 1, "chkCritAplCat", "Criticar permissão Aplicação x Categoria");
        chkCritTempCat = q.caixa(registro, 2, "chkCritTempCat", "Criticar permissão Tipo de Empresa x Categoria");
        txtCritDiasVenc = CampoDias(this, registro, 3, "lblCritDiasVenc",
                                    "Limite para data de vencimento em nº de dias sobre a emissão", "txtCritDiasVenc",
                                    "Informe o limite em número de dias. Se informado 0 (zero) não sofrera critica.");

        QGridLayout* vinculo = q.quadro("fraVinculo", "Critica na vinculação de compromissos a documento de baixa ");
        chkCritAltBaixa = q.caixa(vinculo, 0, "chkCritAltBaixa", "Não permitir alteração dos valores de Desconto, Juros e Multa");

        QGridLayout* selecao =
            q.quadro("fraVencCons", "Data limite de vencimento na seleção para emissão de documento de baixa e EDI");
        chkCritVencCons = q.caixa(selecao, 0, "chkCritVencCons", "Criticar");
        txtVencCons = data(selecao, 1, "txtVencCons");

        QGridLayout* baixa = q.quadro("fraDataBaixa", "Data limite de vencimento para efetivação de baixa");
        chkCritDataBaixa = q.caixa(baixa, 0, "chkCritDataBaixa", "Criticar");
        txtDataBaixa = data(baixa, 1, "txtDataBaixa");

        QGridLayout* autorizacao = q.quadro("fraAutorizacao", "Critica na autorização do compromisso");
        chkCritMatrAut = q.caixa(autorizacao, 0, "chkCritMatrAut", "Não permitir autorização pelo usuário que efetuo o registro");

        const int fim = criaBotoes(lay, q.linha,
                                   {.dicaIncluir = "Incluir os parâmetros gerais do Contas a Pagar.",
                                    .dicaAlterar = "Alterar os parâmetros gerais do Contas a Pagar.",
                                    .dicaExcluir = "Excluir os parâmetros gerais do Contas a Pagar."});
        cmdCopia = BotaoCopia(this, lay, fim - 1, 2, "PARAMPAGP", "PARÂMETROS DO CONTAS A PAGAR");
        criaComentario(lay, fim, 3);

        aoEnterFoca(txtCritDiasVenc, [this] { verificaDias(); });
        aoEnterFoca(txtVencCons, [this] { verificaData(chkCritVencCons, txtVencCons, chkCritDataBaixa); });
        aoEnterFoca(txtDataBaixa, [this] { verificaData(chkCritDataBaixa, txtDataBaixa, nullptr); });
        aoEnterFoca(chkCritVencCons, [this] { marcouVencCons(); });
        aoEnterFoca(chkCritDataBaixa, [this] { marcouDataBaixa(); });
        // A click by the user moves the focus; the load sets the boxes silently.
        connect(chkCritVencCons, &QCheckBox::clicked, this, [this] { marcouVencCons(); });
        connect(chkCritDataBaixa, &QCheckBox::clicked, this, [this] { marcouDataBaixa(); });
        for (QLineEdit* d : {txtVencCons, txtDataBaixa}) {
            aoF2(d, [d] { ui::EscolheData(d); });
            connect(d, &QLineEdit::editingFinished, this, [d] {
                QString digitos = ui::DigitosCampo(d);
                if (digitos.size() == 6) d->setText(ExpandeAnoData(digitos));
            });
        }

        ui::OrdemTab({chkCritInclVenc, chkCritAplCat,
                      chkCritTempCat, txtCritDiasVenc,
                      chkCritAltBaixa, chkCritVencCons,
                      txtVencCons, chkCritDataBaixa,
                      txtDataBaixa, chkCritMatrAut,
                      cmdIncluir, cmdExcluir,
                      cmdAlterar, cmdLimpar,
                      cmdFim, cmdCopia});
        CarregaParametros();
        chkCritInclVenc->setFocus();
    }

protected:
    bool leParametros() override {
        const db::Recordset rs = banco().snapshot("SELECT * FROM PARAMPAGP WHERE CodigoEmp = ? ", {sessao().EmpresaCodigo});
        const bool existe = !rs.eof();
        auto chave = [&](QCheckBox* c, const char* coluna) {
            c->setChecked(existe && rs[coluna].toString() != "N");
        };
        chave(chkCritInclVenc, "CRITINCLVENC");
        chave(chkCritAltBaixa, "CRITALTBAIXA");
        chave(chkCritAplCat, "CRITPERAPLCAT");
        chave(chkCritTempCat, "CRITPERTEMPCAT");
        chave(chkCritVencCons, "CRITVENCCONS");
        chave(chkCritDataBaixa, "CRITDATABAIXA");
        chave(chkCritMatrAut, "CritMatrAut");
        MostraDias(txtCritDiasVenc, rs, existe, "CRITDIASVENC");
        auto data = [&](QLineEdit* e, QCheckBox* c, const char* coluna) {
            e->setText(existe && c->isChecked() && !rs[coluna].isNull() ? ui::DataDigitos(rs[coluna].toDate())
                                                                        : QString());
        };
        data(txtVencCons, chkCritVencCons, "VENCCONS");
        data(txtDataBaixa, chkCritDataBaixa, "DATABAIXA");
        return existe;
    }
    QWidget* primeiroCampo() const override { return chkCritInclVenc; }

    bool valida() override {
        return verificaDias() && verificaData(chkCritVencCons, txtVencCons, chkCritDataBaixa) &&
               verificaData(chkCritDataBaixa, txtDataBaixa, nullptr);
    }

    void escreve(ui::Operacao op) override {
        db::Database& db = banco();
        const QString empresa = sessao().EmpresaCodigo;
        if (op == ui::Operacao::Exclusao) {
            db.execute("DELETE FROM PARAMPAGP WHERE CodigoEmp = ?", {empresa});
            return;
        }
        auto sn = [](const QCheckBox* c) { return QString(c->isChecked() ? "S" : "N"); };
        auto data = [](const QCheckBox* c, const QLineEdit* e) -> db::Param {
            if (!c->isChecked()) return nullptr;
            return ui::LeDataDigitada(ui::DigitosCampo(e));
        };
        db::Params valores = {sn(chkCritInclVenc), sn(chkCritAltBaixa), sn(chkCritAplCat), sn(chkCritTempCat),
                              LeDiasLimite(txtCritDiasVenc->text()).dias, sn(chkCritVencCons),
                              data(chkCritVencCons, txtVencCons), sn(chkCritDataBaixa),
                              data(chkCritDataBaixa, txtDataBaixa), sn(chkCritMatrAut), ui::HojeServidor(),
                              sessao().UsuarioMatricula};
        if (op == ui::Operacao::Inclusao) {
            valores.insert(valores.begin(), empresa);
            db.execute("INSERT INTO PARAMPAGP (CodigoEmp, CRITINCLVENC, CRITALTBAIXA, CRITPERAPLCAT, CRITPERTEMPCAT, "
                       "CRITDIASVENC, CRITVENCCONS, VENCCONS, CRITDATABAIXA, DATABAIXA, CritMatrAut, DataAtual, "
                       "CodigoMatricula) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       valores);
        } else {
            valores.emplace_back(empresa);
            db.execute("UPDATE PARAMPAGP SET CRITINCLVENC = ?, CRITALTBAIXA = ?, CRITPERAPLCAT = ?, "
                       "CRITPERTEMPCAT = ?, CRITDIASVENC = ?, CRITVENCCONS = ?, VENCCONS = ?, CRITDATABAIXA = ?, "
                       "DATABAIXA = ?, CritMatrAut = ?, DataAtual = ?, CodigoMatricula = ? WHERE CodigoEmp = ?",
                       valores);
        }
    }

private:
    bool verificaDias() {
        if (!ConfereDias(txtCritDiasVenc)) return false;
        avanca(chkCritVencCons);
        return true;
    }

    // A limit date is checked only while its switch is ticked; today passes.
    bool verificaData(QCheckBox* chave, QLineEdit* campo, QWidget* proximo) {
        if (!chave->isChecked()) {
            campo->clear();
            return true;
        }
        const DataLimiteDigitada lida = LeDataLimite(ui::DigitosCampo(campo), ui::HojeServidor());
        if (!lida.erro.isEmpty()) return ui::Aviso(lida.erro, campo);
        campo->setText(ui::DataDigitos(lida.data));
        if (proximo) avanca(proximo);
        else avancaParaGravar();
        return true;
    }

    void marcouVencCons() {
        if (chkCritVencCons->isChecked()) {
            txtVencCons->setFocus();
            return;
        }
        txtVencCons->clear();
        chkCritDataBaixa->setFocus();
    }

    void marcouDataBaixa() {
        if (chkCritDataBaixa->isChecked()) {
            txtDataBaixa->setFocus();
            return;
        }
        txtDataBaixa->clear();
        avancaParaGravar();
    }

    QCheckBox *chkCritInclVenc, *chkCritAplCat, *chkCritTempCat, *chkCritAltBaixa, *chkCritVencCons,
        *chkCritDataBaixa, *chkCritMatrAut;
    QLineEdit *txtCritDiasVenc, *txtVencCons, *txtDataBaixa;
    QPushButton* cmdCopia;
};

const ui::RegisterForm<frmTabParamPag> registro("frmTabParamPag");

} // namespace
} // namespace zeko::registers
