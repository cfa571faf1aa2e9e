#include "common/OrdemTexto.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "registers/users/Autorizacoes.h"
#include "registers/users/Matriculas.h"
#include "support/Linhas.h"
#include "support/SessaoTeste.h"
#include "common/ui/FlexGrid.h"
#include "platform/ui/FormRegistry.h"

#include <QApplication>
#include <memory>

#include <QDate>
#include <gtest/gtest.h>

using namespace zeko;
using namespace zeko::registers;

namespace {

QString t(const char* s) { return QString::fromUtf8(s); }
QString id(const char* s) { return t(s).leftJustified(15); }

const QString Z15(15, 'Z');

// Users whose ids begin with an accented letter, in small letters or as an
// earlier build kept them, in the order a reader files them.
const char* const EmOrdem[] = {"Ângela", "BRUNO", "EDUARDO", "ÉRICA", "FABIO", "ítalo", "JOSE", "zé"};

// Accented letters file with their base letter, small with capital; the
// default range reaches every one.
TEST(OrdemTexto, LetrasComSuaBase) {
    struct Caso {
        const char *antes, *depois;
    };
    const Caso casos[] = {{"EDUARDO", "ÉRICA"}, {"ÉRICA", "FABIO"}, {"IGOR", "ítalo"}, {"ítalo", "JOSE"}, {"ANA", "Ângela"}, {"Ângela", "ANTONIO"}, {"ZAIRA", "zé"}, {"zé", "ZZZZZZZZZZZZZZZ"}, {"", "0001"}, {"9", "A"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.antes) + " < " + c.depois);
        EXPECT_LT(ComparaOrdem(t(c.antes), t(c.depois)), 0);
        EXPECT_GT(ComparaOrdem(t(c.depois), t(c.antes)), 0);
        EXPECT_TRUE(AntesNaOrdem(t(c.antes), t(c.depois)));
    }
    EXPECT_EQ(ComparaOrdem(t("ÿ"), t("Y")), 0);
    for (const char* u : {"Ângela", "ÉRICA", "ítalo", "zé", "ÇAIO", "ÑANDU", "_ADMIN", "{X}", "~", "€URO", "ZZZZZZZZZZZZZZZ"})
        EXPECT_TRUE(NaFaixa(id(u), "", Z15)) << u;
    // Z's alone end the order at any length; a final with another letter does not.
    EXPECT_TRUE(NaFaixa(t("ΩMEGA"), t("A"), t("ZZ")));
    EXPECT_FALSE(NaFaixa(t("ΩMEGA"), t("A"), t("ZZA")));
    EXPECT_FALSE(NaFaixa(t("ZZB"), t("A"), t("ZZA")));
    // Case and trailing blanks aside, equal texts are one place; a listing
    // still keeps two ids that differ only in case apart, always alike.
    EXPECT_EQ(ComparaOrdem(id("joão"), t("JOAO")), 0);
    EXPECT_NE(AntesNaOrdem(t("ana"), t("ANA")), AntesNaOrdem(t("ANA"), t("ana")));
    EXPECT_TRUE(NaFaixa(t("ÉRICA"), t("ERICA"), t("ERICA")));
    EXPECT_FALSE(NaFaixa(t("FABIO"), t("ÉRICA"), t("EZ")));
    EXPECT_EQ(OrdemDe().size(), OrdemPara().size());
}

class FaixasTexto : public test::SessaoTeste {
protected:
    void SetUp() override {
        test::SessaoTeste::SetUp();
        banco().execute("INSERT INTO Empresa (Codigo, Nome, NomeAbrev) VALUES ('01', 'EMPRESA UM', 'UM')");
        for (const char* u : EmOrdem) {
            banco().execute("INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME) VALUES (?, ?)", {id(u), "NOME " + t(u)});
            banco().execute("INSERT INTO Permissao (CodigoEmp, Matricula, Prioridade) VALUES ('01', ?, '1')", {id(u)});
        }
        sessao().EmpresaCodigo = "01";
    }
};

// The statements' range gives what the program's comparison gives, on either
// database: the same rows for every range, the default one reaching all.
TEST_F(FaixasTexto, BancoComparaComoOPrograma) {
    const std::pair<const char*, const char*> faixas[] = {
        {"", "ZZZZZZZZZZZZZZZ"}, {"E", "F"}, {"ERICA", "ERICA"}, {"É", "EZ"}, {"I", "IZ"}, {"a", "b"}, {"Z", "ZZ"}, {"", "F"}, {"F", "ZZZ"}};
    for (const auto& [de, ate] : faixas) {
        SCOPED_TRACE(std::string(de) + ".." + ate);
        QStringList esperadas;
        for (const char* u : EmOrdem)
            if (NaFaixa(id(u), t(de), t(ate))) esperadas << t(u);
        db::Params v;
        const QString onde = FaixaSql("AMATR_MATRICULA", t(de), t(ate), v);
        QStringList lidas = test::Linhas(banco(), "SELECT AMATR_MATRICULA FROM GRLAMATR WHERE " + onde, v,
                                         test::Brancos::SemFinais);
        std::sort(lidas.begin(), lidas.end(), AntesNaOrdem);
        EXPECT_EQ(lidas, esperadas);
    }
    db::Params v;
    EXPECT_EQ(test::Linhas(banco(), "SELECT AMATR_MATRICULA FROM GRLAMATR WHERE " + FaixaSql("AMATR_MATRICULA", "", Z15, v), v).size(),
              std::size(EmOrdem));
}

// The copy to every user of the default range writes each one's rows, the
// accented and small ones included: none is left unrestricted.
TEST_F(FaixasTexto, CopiaParaTodasAsMatriculas) {
    IncluiAutorizacao(banco(), {"01", id("BRUNO"), "7211    ", QString(30, ' '), QDate(2026, 5, 4), "ADMIN"});
    CopiaAutorizacao c;
    c.empresaAtual = "01";
    c.matricula = id("BRUNO");
    c.empresaInicial = "00";
    c.empresaFinal = "99";
    c.matriculaInicial = QString(15, ' ');
    c.matriculaFinal = Z15;
    c.paraMatriculas = true;
    c.data = QDate(2026, 5, 4);
    c.escritor = "ADMIN";
    const ResultadoCopia r = CopiaAutorizacoes(banco(), c);
    EXPECT_EQ(r.situacao, ResultadoCopia::Situacao::Copiada);
    EXPECT_EQ(r.destinos, int(std::size(EmOrdem)) - 1);
    for (const char* u : EmOrdem)
        EXPECT_EQ(ContaAutorizacoes(banco(), "01", id(u)), 1) << u;
}

// "Consulta Autorizações" and "Consulta Conexões Ativas" with their default
// criteria list every user, in the reader's order.
TEST_F(FaixasTexto, ConsultasComOsCriteriosPadrao) {
    int n = 0;
    for (const char* u : EmOrdem) {
        IncluiAutorizacao(banco(), {"01", id(u), "7211    ", QString(30, ' '), QDate(2026, 5, 4), "ADMIN"});
        banco().execute("INSERT INTO InfoConex (CodigoMatricula, Aplicacao, Conexao) VALUES (?, ?, ?)",
                        {id(u), t("ZEKOCTB").leftJustified(15), "10.0.0." + QString::number(++n)});
    }
    QStringList esperadas;
    for (const char* u : EmOrdem) esperadas << t(u);

    const FaixasAutorizacao f{"", "ZZ", "", Z15, "", QString(LarguraFuncao, 'Z')};
    EXPECT_TRUE(ExisteAutorizacao(banco(), f));
    QStringList listadas;
    for (const LinhaAutorizacao& l : LeAutorizacoes(banco(), f))
        if (l.tipo == LinhaAutorizacao::Tipo::Usuario) listadas << l.celulas[0].trimmed();
    EXPECT_EQ(listadas, esperadas);

    const FaixasConexao fc{"", Z15, "", Z15};
    EXPECT_TRUE(ExisteConexao(banco(), fc));
    QStringList conectadas;
    for (const QStringList& l : LeConexoes(banco(), fc).linhas) conectadas << l.value(0);
    EXPECT_EQ(conectadas, esperadas);
}

// The users register's grid and the users' picker of the authorisation copy
// list the ids in the reader's order on either database, as the queries do:
// "Ângela" with A, "ÉRICA" after "EDUARDO", "ítalo" with I, "zé" with Z.
TEST_F(FaixasTexto, ListagensNaOrdemDoLeitor) {
    QStringList esperadas, ids;
    for (const char* u : EmOrdem) esperadas << t(u), ids << id(u);
    db::Params v;
    const QString sql = SqlUsuarios(ids, v);
    QStringList picker;
    for (db::Recordset rs = banco().snapshot(sql, v); !rs.eof(); rs.moveNext())
        picker << rs["CODIGO"].toString().trimmed();
    EXPECT_EQ(picker, esperadas);

    // The company's users register lists the active ones.
    banco().execute("UPDATE GRLAMATR SET AMATR_STS_ATIVA = 'S'");
    for (const char* janela : {"frmTabMat", "frmTabUsu"}) {
        std::unique_ptr<QWidget> w(ui::FormRegistry::create(janela));
        w->show();
        QApplication::processEvents();
        auto* grade = w->findChild<ui::FlexGrid*>("grdconsulta");
        ASSERT_TRUE(grade) << janela;
        QStringList listadas;
        for (int r = 1; r < grade->rows(); ++r) listadas << grade->textMatrix(r, 0).trimmed();
        EXPECT_EQ(listadas, esperadas) << janela;
    }
}

} // namespace
