// "Informações do Banco para Impressão de Boletas": the two texts the boleto
// printers of the suite print for the bank shown in the bank window, its name
// at the top when there is no logo and the payment place. One PARAMBANBOL row
// per company and bank, stamped with the server's date and the user.
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/Formulario.h"
#include "common/ui/FrmParametro.h"
#include "common/ui/Satelite.h"
#include "common/ui/Quadros.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::registers {
namespace {

class frmTabBolBan : public ui::FrmParametro {
public:
    explicit frmTabBolBan(QWidget* parent = nullptr) : FrmParametro(parent), satelite_(this, parent) {
        setObjectName("frmTabBolBan");
        setCodigoAjuda("1131");
        const QString titulo = u("Informações do Banco para Impressão de Boletas");
        setWindowTitle(titulo);
        auto* lay = new QGridLayout(this);
        QLabel* topo = ui::CriaRotulo(this, "lblTitulo");
        topo->setText(titulo);
        lay->addWidget(topo, 0, 0, 1, 5);
        const char* dica = "Informe a descrição a ser impressa.";
        auto campo = [&](int linha, const char* nome, const char* rotulo, int largura) {
            lay->addWidget(ui::CriaRotulo(this, "", rotulo), linha, 0, 1, 5);
            auto* e = new QLineEdit(this);
            e->setObjectName(u(nome));
            ui::LimitaCaracteres(e, largura);
            ui::DimensionaCampo(e, largura, false);
            setDica(e, u(dica));
            lay->addWidget(e, linha + 1, 0, 1, largura > 30 ? 5 : 2);
            ui::TiraAspasAoSair({e});
            return e;
        };
        txtDescricaoBanco = campo(1, "txtDescriçãoBanco",
                                  "Descrição a ser Impressa no topo da Boleta (Nome do Banco) no caso de não "
                                  "existir logotipo",
                                  30);
        txtLocalPagamento = campo(3, "txtLocalPagamento", "Descrição a ser impressa no local de pagamento da Boleta", 80);
        criaComentario(lay, 5, 5);
        auto* botoes = new QGridLayout;
        lay->addLayout(botoes, 6, 0, 1, 5);
        criaBotoes(botoes, 0,
                   {.dicaIncluir = "Incluir dados de impressão de Boletas",
                    .dicaAlterar = "Alterar os dados de impressão da Boleta",
                    .dicaExcluir = "Excluir os dados de impressão de Boletas",
                    .porLinha = 5});
        aoEnterFoca(txtDescricaoBanco, [this] { txtLocalPagamento->setFocus(); });
        aoEnterFoca(txtLocalPagamento, [this] { avancaParaGravar(); });
        ui::OrdemTab({txtDescricaoBanco, txtLocalPagamento, cmdIncluir, cmdExcluir, cmdAlterar,
                      cmdLimpar, cmdFim});
        CarregaParametros();
        txtDescricaoBanco->setFocus();
    }

protected:
    QString codBanco() const { return satelite_.textoDoChamador({u("txtCódigo")}); }

    bool leParametros() override {
        const db::Recordset rs = banco().snapshot("SELECT * FROM PARAMBANBOL WHERE CodigoEmp = ? AND CodigoBanco = ?",
                                                  {sessao().EmpresaCodigo, codBanco()});
        if (rs.eof()) {
            txtDescricaoBanco->clear();
            txtLocalPagamento->clear();
            return false;
        }
        txtDescricaoBanco->setText(SemBrancosFinais(rs["DescricaoBanco"].toString()));
        txtLocalPagamento->setText(SemBrancosFinais(rs["DescricaoBol1"].toString()));
        return true;
    }
    QWidget* primeiroCampo() const override { return txtDescricaoBanco; }

    bool valida() override {
        txtDescricaoBanco->setText(AjustaLargura(SemAspas(txtDescricaoBanco->text()), 30));
        txtLocalPagamento->setText(AjustaLargura(SemAspas(txtLocalPagamento->text()), 80));
        return true;
    }

    void escreve(ui::Operacao op) override {
        const QString emp = sessao().EmpresaCodigo, bco = codBanco();
        if (op == ui::Operacao::Exclusao) {
            banco().execute("DELETE FROM PARAMBANBOL WHERE CodigoEmp = ? AND CodigoBanco = ?", {emp, bco});
            return;
        }
        const QString nome = AjustaLargura(txtDescricaoBanco->text(), 30);
        const QString local = AjustaLargura(txtLocalPagamento->text(), 80);
        if (op == ui::Operacao::Inclusao)
            banco().execute("INSERT INTO PARAMBANBOL (CodigoEmp, CodigoBanco, DescricaoBanco, DescricaoBol1, DataAtual, "
                            "CodigoMatricula) VALUES (?, ?, ?, ?, ?, ?)",
                            {emp, bco, nome, local, ui::HojeServidor(), sessao().UsuarioMatricula});
        else
            banco().execute("UPDATE PARAMBANBOL SET DescricaoBanco = ?, DescricaoBol1 = ?, DataAtual = ?, "
                            "CodigoMatricula = ? WHERE CodigoEmp = ? AND CodigoBanco = ?",
                            {nome, local, ui::HojeServidor(), sessao().UsuarioMatricula, emp, bco});
    }

private:
    ui::Satelite satelite_;
    QLineEdit *txtDescricaoBanco, *txtLocalPagamento;
};

const ui::RegisterForm<frmTabBolBan> registro("frmTabBolBan");

} // namespace
} // namespace zeko::registers
