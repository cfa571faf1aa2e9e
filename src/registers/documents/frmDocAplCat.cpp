// "Dados para registro do Lançamento Bancário": the application and category
// under which the suite registers the bank expense of the document type shown
// in the document register, with an observation (AplicacaoCatDoc, one row per
// document). The application must be open and permitted in payables for the
// company, the category an active expense category.
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/Verificacoes.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/Formulario.h"
#include "common/ui/FrmParametro.h"
#include "common/ui/Satelite.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "registers/units/AplicacaoPagar.h"
#include "registers/units/PickerMarcado.h"
#include "common/MostraErro.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::registers {
namespace {

using namespace zeko::ui;

class frmDocAplCat : public FrmParametro {
public:
    explicit frmDocAplCat(QWidget* parent = nullptr) : FrmParametro(parent), satelite_(this, parent) {
        setObjectName("frmDocAplCat");
        setCodigoAjuda("1146");
        setWindowTitle(u("Dados para registro do Lançamento Bancário"));
        defineTabela("AplicacaoCatDoc", {"CodigoEmp", "CodigoDocumento"});
        auto* lay = new QGridLayout(this);
        const CamposMontados c = MontaCampos(
            this, lay, 0,
            {{.nome = "txtCódigo", .rotulo = "Documento", .largura = 10, .tipo = TipoCampo::Leitura, .nomeRotulo = "lblCódigo"},
             {.nome = "txtNome", .rotulo = nullptr, .largura = 30, .tipo = TipoCampo::Leitura, .coluna = 2},
             {.nome = "txtAplicacaoDestino", .rotulo = "Aplicação", .largura = 15, .dica = "Informe o Código da Aplicação para classificação da despesa no Banco. F2 - Consulta Aplicações", .nomeRotulo = "lblAplicacao"},
             {.nome = "txtCategoriaDestino", .rotulo = "Categoria", .largura = 2, .dica = "Informe uma categoria especifica para despesa no Banco. F2 - Consulta Categorias", .nomeRotulo = "lblCategoria"},
             {.nome = "txtObservação", .rotulo = "Observação", .largura = 30, .dica = "Informe a observação sobre se necessario", .colunas = 2, .nomeRotulo = "lblObservação"}});
        Liga(c, &txtCodigo, "txtCódigo", &txtNome, "txtNome", &txtAplicacao, "txtAplicacaoDestino", &txtCategoria,
             "txtCategoriaDestino", &txtObservacao, "txtObservação");
        lblAplicacaoDestino = CriaRotulo(this, "lblAplicacaoDestino");
        lay->addWidget(lblAplicacaoDestino, 1, 2);
        lblCategoriaDestino = CriaRotulo(this, "lblCategoriaDestino");
        lay->addWidget(lblCategoriaDestino, 2, 2);
        lay->setColumnStretch(2, 1);
        criaComentario(lay, c.linha, 3);
        auto* botoes = new QGridLayout;
        lay->addLayout(botoes, c.linha + 1, 0, 1, 3);
        criaBotoes(botoes, 0,
                   {.dicaIncluir = "Incluir dados de registro do lançamento bancário",
                    .dicaAlterar = "Alterar dados de registro do lançamento bancário",
                    .dicaExcluir = "Excluir dados de registro do lançamento bancário",
                    .porLinha = 5});

        aoEnter(txtAplicacao, [this] { return verificaAplicacao(); });
        aoEnter(txtCategoria, [this] { return verificaCategoria(); });
        aoEnterFoca(txtObservacao, [this] { avancaParaGravar(); });
        TiraAspasAoSair({txtObservacao});
        aoF2(txtAplicacao, [this] {
            AbrePickerMarcado(txtAplicacao, u("frmGridAplicação"), {"CheckTipo(1)"});
        });
        aoF2(txtCategoria, [this] {
            AbrePickerMarcado(txtCategoria, "frmGridCategoria", {"CheckTipo(1)"}, u("Selecione uma Categoria para classificação da despesa"));
        });

        // The document of the register that opened this window.
        txtCodigo->setText(satelite_.textoDoChamador({u("txtCódigo")}));
        txtNome->setText(satelite_.textoDoChamador({"txtNome"}));
        {
            Ampulheta ocupado;
            CarregaParametros();
        }
        txtAplicacao->setFocus();
    }

protected:
    QString empresa() const { return sessao().EmpresaCodigo; }
    QString documento() const { return PreencheChave(txtCodigo->text(), 10); }
    db::Params chave() const override { return {empresa(), documento()}; }

    bool leParametros() override {
        lblAplicacaoDestino->clear();
        lblCategoriaDestino->clear();
        const db::Recordset rs = banco().snapshot(
            "SELECT * FROM AplicacaoCatDoc WHERE CodigoEmp = ? AND CodigoDocumento = ? ORDER BY CodigoEmp, CodigoDocumento",
            chave());
        if (rs.eof()) {
            for (QLineEdit* e : {txtAplicacao, txtCategoria, txtObservacao}) e->clear();
            return false;
        }
        txtAplicacao->setText(rs["CodigoAplicacao"].toString());
        txtCategoria->setText(rs["CodigoCategoria"].toString());
        txtObservacao->setText(SemBrancosFinais(rs["Observacao"].toString()));
        lblAplicacaoDestino->setText(SemBrancosFinais(Mostrado(ObtemDescricaoAplicacao(txtAplicacao->text(), "")).value_or(QString())));
        lblCategoriaDestino->setText(SemBrancosFinais(Mostrado(ObtemDescricaoCategoria(txtCategoria->text())).value_or(QString())));
        return true;
    }
    QWidget* primeiroCampo() const override { return txtAplicacao; }

    bool verificaAplicacao() {
        if (!VerificaAplicacaoPagar(txtAplicacao, lblAplicacaoDestino, empresa())) return false;
        avanca(txtCategoria);
        return true;
    }

    bool verificaCategoria() {
        lblCategoriaDestino->clear();
        if (txtCategoria->text().trimmed().isEmpty())
            return Aviso(u("Código de categoria inválido, não pode estar em branco."), txtCategoria);
        txtCategoria->setText(AjustaLargura(SemAspas(txtCategoria->text()), 2));
        const Descricao situacao = Mostrado(ObtemSituacaoCategoria(txtCategoria->text()));
        if (!situacao) return false;
        if (*situacao == "FALSE") return Aviso(u("Categoria não cadastrada. Verifique e corrija."), txtCategoria);
        if (const Descricao d = Mostrado(ObtemDescricaoCategoria(txtCategoria->text())))
            lblCategoriaDestino->setText(SemBrancosFinais(*d));
        if (situacao->left(1) == "1") return Aviso(u("Categoria inativa. Verifique e corrija."), txtCategoria);
        if (situacao->mid(1, 1) != "D") return Aviso(u("Categoria especifica para Receitas, verifique."), txtCategoria);
        avanca(txtObservacao);
        return true;
    }

    bool valida() override {
        txtObservacao->setText(AjustaLargura(SemAspas(txtObservacao->text()), 30));
        return verificaAplicacao() && verificaCategoria();
    }

    void escreve(Operacao op) override {
        const db::Params k = chave();
        const QString onde = " WHERE CodigoEmp = ? AND CodigoDocumento = ?";
        if (op == Operacao::Exclusao) {
            banco().execute("DELETE FROM AplicacaoCatDoc" + onde, k);
            return;
        }
        const QString apl = AjustaLargura(txtAplicacao->text(), 15), cat = AjustaLargura(txtCategoria->text(), 2),
                      obs = AjustaLargura(txtObservacao->text(), 30);
        if (op == Operacao::Inclusao)
            banco().execute("INSERT INTO AplicacaoCatDoc (CodigoEmp, CodigoDocumento, CodigoAplicacao, CodigoCategoria, "
                            "Observacao, DataAtual, Matricula) VALUES (?, ?, ?, ?, ?, ?, ?)",
                            {k[0], k[1], apl, cat, obs, HojeServidor(), sessao().UsuarioMatricula});
        else
            banco().execute("UPDATE AplicacaoCatDoc SET Observacao = ?, CodigoAplicacao = ?, CodigoCategoria = ?, "
                            "DataAtual = ?, Matricula = ?" +
                                onde,
                            {obs, apl, cat, HojeServidor(), sessao().UsuarioMatricula, k[0], k[1]});
    }

private:
    Satelite satelite_;
    QLineEdit *txtCodigo, *txtNome, *txtAplicacao, *txtCategoria, *txtObservacao;
    QLabel *lblAplicacaoDestino, *lblCategoriaDestino;
};

const RegisterForm<frmDocAplCat> registro("frmDocAplCat");

} // namespace
} // namespace zeko::registers
