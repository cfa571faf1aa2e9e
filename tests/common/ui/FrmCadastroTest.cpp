// A register given by its description alone: the frame's steps for the key, the
// rows shown again after a refused alteration and the step after the save come
// from it, and another station's change is still never overwritten.
#include "common/Consultas.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/ui/FrmCadastro.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "support/OutraEstacao.h"
#include "support/SessaoTeste.h"

#include <QLineEdit>
#include <gtest/gtest.h>

using namespace zeko;

namespace {

class JanelaDescrita : public ui::FrmCadastro {
public:
    JanelaDescrita() {
        codigo_ = new QLineEdit(this);
        descricao_ = new QLineEdit(this);
        defineRegistro({.tabela = "GRLASTAP",
                        .chaves = {"ASTAP_CODIGO"},
                        .chave = [this] { return db::Params{codigo_->text()}; },
                        .mostraAtual = [this] { le(codigo_->text()); },
                        .aposGravar =
                            [this](ui::Operacao op, bool gravou) {
                                depois << QString("%1 %2").arg(int(op)).arg(gravou ? "gravou" : "recusou");
                            }});
    }
    // The key check: reads the key's row and hands it to the frame.
    void le(const QString& codigo) {
        codigo_->setText(codigo);
        chaveLida(banco().snapshot("SELECT * FROM GRLASTAP WHERE ASTAP_CODIGO = ?", {codigo}));
    }

    QLineEdit *codigo_, *descricao_;
    QStringList depois;

protected:
    void limpa() override {}
    void mostraLinha(const db::Recordset& rs) override { descricao_->setText(rs["ASTAP_DESCRICAO"].toString()); }
    void escreve(ui::Operacao) override {
        banco().execute("UPDATE GRLASTAP SET ASTAP_DESCRICAO = ? WHERE ASTAP_CODIGO = ?",
                        {descricao_->text(), codigo_->text()});
    }
};

class FrmCadastroTest : public test::SessaoTeste {};

TEST_F(FrmCadastroTest, AlterationRunsTheDescribedStepsAndKeepsAnotherStationsChange) {
    const struct {
        const char* caso;
        const char* outraEstacao; // written between the load and "&Alterar" (nullptr: nothing)
        QStringList mensagens;
        const char* gravada; // the stored description afterwards
        const char* mostrada;
        const char* depois;
    } casos[] = {
        {"unchanged", nullptr, {}, "NOVA", "NOVA", "1 gravou"},
        {"changed by another station", "OUTRA", {MsgRegistroAlterado}, "OUTRA", "OUTRA", "1 recusou"},
    };
    for (const auto& c : casos) {
        banco().execute("DELETE FROM GRLASTAP");
        banco().execute("INSERT INTO GRLASTAP (ASTAP_CODIGO, ASTAP_DESCRICAO) VALUES ('A', 'ANTES')");
        JanelaDescrita janela;
        janela.le("A");
        ASSERT_EQ(janela.descricao_->text(), "ANTES") << c.caso;
        if (c.outraEstacao)
            banco().execute("UPDATE GRLASTAP SET ASTAP_DESCRICAO = ? WHERE ASTAP_CODIGO = 'A'", {c.outraEstacao});
        janela.descricao_->setText("NOVA");
        janela.grava(ui::Operacao::Alteracao);
        EXPECT_EQ(textos(), c.mensagens) << c.caso;
        EXPECT_EQ(banco().snapshot("SELECT ASTAP_DESCRICAO FROM GRLASTAP")["ASTAP_DESCRICAO"].toString(), c.gravada)
            << c.caso;
        EXPECT_EQ(janela.descricao_->text(), c.mostrada) << c.caso;
        EXPECT_EQ(janela.depois, QStringList{c.depois}) << c.caso;
    }
}

// A key of two columns of the company's rows: the unit and the centre.
class JanelaCentros : public ui::FrmCadastro {
public:
    JanelaCentros() {
        unidade_ = new QLineEdit(this);
        centro_ = new QLineEdit(this);
        defineRegistro({.tabela = "CENTRODECUSTO",
                        .chaves = {"CodigoEmp", "CodigoUnidade", "CodigoCENTRO"},
                        .chave = [this] { return db::Params{sessao().EmpresaCodigo, unidade_->text(), centro_->text()}; },
                        .navegacao = {"CodigoUnidade", "CodigoCENTRO"},
                        .colunaEmpresa = "CodigoEmp",
                        .valoresNavegacao =
                            [this] {
                                unidade_->setText(PreencheChave(unidade_->text(), 8));
                                centro_->setText(PreencheChave(centro_->text(), 10));
                                return QStringList{unidade_->text(), centro_->text()};
                            }});
    }
    QString chaveMostrada() const { return unidade_->text().trimmed() + "/" + centro_->text().trimmed(); }

    QLineEdit *unidade_, *centro_;
    int navegacoes = 0;

protected:
    void limpa() override {}
    void escreve(ui::Operacao) override {}
    void mostraLinha(const db::Recordset& rs) override {
        unidade_->setText(PreencheChave(rs["CodigoUnidade"].toString(), 8));
        centro_->setText(PreencheChave(rs["CodigoCENTRO"].toString(), 10));
    }
    void aposNavegar() override { ++navegacoes; }
};
// Two stations race one row: B has written its change and not yet committed
// when A's "&Alterar" compares the row. A waits for B and then compares with
// what B committed: B's change is kept and A is told, on either database.
TEST_F(FrmCadastroTest, AChangeWaitsForAnotherStationsUncommittedOneAndKeepsIt) {
    banco().execute("INSERT INTO GRLASTAP (ASTAP_CODIGO, ASTAP_DESCRICAO) VALUES ('A', 'ANTES')");
    // This station waits for B's row longer than B holds it.
    sessao().BancoDados = db_.openAnother(10000);
    JanelaDescrita janela;
    janela.le("A");
    ASSERT_EQ(janela.descricao_->text(), "ANTES");

    {
        test::OutraEstacao b(db_, {"UPDATE GRLASTAP SET ASTAP_DESCRICAO = 'OUTRA' WHERE ASTAP_CODIGO = 'A'"});
        janela.descricao_->setText("NOVA");
        janela.grava(ui::Operacao::Alteracao);
        EXPECT_EQ(b.termina(), 0);
    }

    EXPECT_EQ(textos(), QStringList{MsgRegistroAlterado});
    EXPECT_EQ(banco().snapshot("SELECT ASTAP_DESCRICAO FROM GRLASTAP")["ASTAP_DESCRICAO"].toString(), "OUTRA");
    EXPECT_EQ(janela.descricao_->text(), "OUTRA");
    EXPECT_EQ(janela.depois, QStringList{"1 recusou"});
}

} // namespace

// "A&nterior"/"&Próximo" over a key of two columns: the company's rows in
// unit-and-centre order, compared column by column (a joined text would put
// "A/Z" after "AB/A" where the server drops the blanks), round the ends to
// the first or last row, whatever the codes hold.
TEST_F(FrmCadastroTest, WalkOverSeveralKeyColumns) {
    sessao().EmpresaCodigo = "01";
    JanelaCentros janela;
    janela.navega(false);
    EXPECT_EQ(janela.chaveMostrada(), "/") << "no row: nothing shown";
    EXPECT_EQ(janela.navegacoes, 1);
    for (const char* sql : {"INSERT INTO CENTRODECUSTO (CodigoEmp, CodigoUnidade, CodigoCENTRO) VALUES ('01', 'A', 'Z')",
                            "INSERT INTO CENTRODECUSTO (CodigoEmp, CodigoUnidade, CodigoCENTRO) VALUES ('01', 'AB', 'A')",
                            "INSERT INTO CENTRODECUSTO (CodigoEmp, CodigoUnidade, CodigoCENTRO) VALUES ('01', 'A', 'B')",
                            "INSERT INTO CENTRODECUSTO (CodigoEmp, CodigoUnidade, CodigoCENTRO) VALUES ('01', 'zz', 'zz')",
                            "INSERT INTO CENTRODECUSTO (CodigoEmp, CodigoUnidade, CodigoCENTRO) VALUES ('02', 'A', 'C')"})
        banco().execute(sql);
    const struct {
        bool anterior;
        const char* mostrada;
    } passos[] = {
        {false, "A/B"},
        {false, "A/Z"},
        {false, "AB/A"},
        {false, "zz/zz"},
        {false, "A/B"},  // round the end
        {true, "zz/zz"}, // round the start
        {true, "AB/A"},
        {true, "A/Z"},
        {true, "A/B"},
    };
    int i = 0;
    for (const auto& p : passos) {
        janela.navega(p.anterior);
        EXPECT_EQ(janela.chaveMostrada(), p.mostrada) << "passo " << i++;
    }
    // From a key typed between rows.
    janela.unidade_->setText("A");
    janela.centro_->setText("C");
    janela.navega(false);
    EXPECT_EQ(janela.chaveMostrada(), "A/Z");
    EXPECT_TRUE(textos().isEmpty());
}
