// What a new database holds: the reference data files are whole and consistent
// (every state's municipalities, unique codes, short names within their
// column), and the first company opens through its own party.
#include "registers/initial/BancoInicial.h"

#include "common/MunicipiosIbge.h"
#include "common/Sessao.h"
#include "support/SessaoTeste.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"

#include <QDate>
#include <QLineEdit>
#include <QSet>
#include <gtest/gtest.h>
#include <memory>

using namespace zeko;

namespace {

QString valor(db::Database& db, const QString& sql) { return db.snapshot(sql).at(0, 0).toString().trimmed(); }

} // namespace

TEST(BancoInicial, ArquivosDeDadosConsistentes) {
    const auto estados = registers::LinhasDados("estados.txt");
    ASSERT_EQ(estados.size(), 27);
    QSet<QString> siglas, regioes;
    for (const auto& l : registers::LinhasDados("regioes.txt")) regioes << l[0];
    EXPECT_EQ(regioes.size(), 5);
    for (const auto& l : estados) {
        siglas << l[0];
        EXPECT_TRUE(regioes.contains(l[4])) << l.join('|').toStdString();
        EXPECT_EQ(l[2].size(), 2);
    }
    QSet<QString> codigos, curtos;
    for (const MunicipioIbge& m : MunicipiosIbge()) {
        const QStringList l{m.uf, m.codigo, m.nome};
        EXPECT_TRUE(siglas.contains(l[0])) << l.join('|').toStdString();
        // The IBGE code begins with the state's code.
        EXPECT_EQ(l[1].size(), 7);
        codigos << l[1];
        curtos << l[0] + l[2].toUpper().left(30);
    }
    EXPECT_EQ(codigos.size(), 5570);
    EXPECT_EQ(curtos.size(), 5570); // no two municipalities of a state share a short name
    QSet<QString> bancoCentral;
    for (const auto& l : registers::LinhasDados("paises.txt")) {
        EXPECT_EQ(l[1].size(), 5);
        bancoCentral << l[1];
    }
    EXPECT_EQ(bancoCentral.size(), registers::LinhasDados("paises.txt").size());
    QSet<QString> moedas;
    for (const auto& l : registers::LinhasDados("moedas.txt")) {
        ASSERT_EQ(l.size(), 2);
        EXPECT_EQ(l[0].size(), 3);
        EXPECT_NE(l[0], "BRL");
        EXPECT_LE(l[1].size(), 80);
        moedas << l[0];
    }
    EXPECT_EQ(moedas.size(), registers::LinhasDados("moedas.txt").size());
}

class BancoInicialSessao : public test::SessaoTeste {};

TEST_F(BancoInicialSessao, PrimeiraEmpresaEReferencias) {
    const QString senha = registers::CriaBancoInicial();
    EXPECT_EQ(senha.size(), 8);
    db::Database& db = banco();
    EXPECT_EQ(valor(db, "SELECT count(*) FROM GRLAMUNI"), "5570");
    EXPECT_EQ(valor(db, "SELECT REGIAO_UF || '|' || COD_UF_IBGE FROM GRLAUFED WHERE UNIDADE_FEDERACAO = 'SP'"),
              test::ComoDevolvido(db, "SUDESTE        |35"));
    EXPECT_EQ(valor(db, "SELECT MUNICIPIO FROM GRLAMUNI WHERE COD_MUNIC_IBGE = '5105507'"), QString::fromUtf8("VILA BELA DA SANTÍSSIMA TRINDA"));
    // Apostrophes become blanks, as in every typed text.
    EXPECT_EQ(valor(db, "SELECT MUNICIPIO FROM GRLAMUNI WHERE COD_MUNIC_IBGE = '3545803'"), QString::fromUtf8("SANTA BÁRBARA D OESTE"));
    EXPECT_EQ(valor(db, "SELECT COD_PAIS_IBGE FROM GRLAPAIS WHERE PAIS = 'BR'"), "01058");
    EXPECT_EQ(valor(db, "SELECT Descricao FROM QUALASSINANTE WHERE Codigo = '900'"), "Contador");
    // "R$" is the system's default currency and stands for the real; the ISO ones follow.
    EXPECT_EQ(valor(db, "SELECT AMOED_CODIGO FROM GRLAMOED, GRLATABS WHERE ATABS_TABELA = 'PDRA' "
                        "AND ATABS_CODIGO_ALFA = 'MOEDA' AND AMOED_CODIGO = substr(ATABS_DESC_ABREV, 1, 5)"),
              "R$");
    EXPECT_EQ(valor(db, "SELECT AMOED_DESCRICAO FROM GRLAMOED WHERE AMOED_CODIGO = 'USD'"), QString::fromUtf8("Dólar americano"));
    EXPECT_EQ(valor(db, "SELECT count(*) FROM GRLAMOED WHERE AMOED_CODIGO = 'BRL'"), "0");
    // The functions of both programs.
    EXPECT_EQ(valor(db, "SELECT count(*) FROM ZekoMenuSel WHERE Funcao = '111'"), "1");
    EXPECT_EQ(valor(db, "SELECT count(*) FROM ZekoMenuSel WHERE Funcao = '1155'"), "1");
    EXPECT_EQ(valor(db, "SELECT AEMPR_RAZAO_SOCIAL || AEMPR_PAIS FROM SUPAEMPR, Empresa WHERE Codigo = '01' "
                        "AND AEMPR_TIPO = TipoEmpresa AND AEMPR_CODIGO = CodigoEmpresa"),
              "EMPRESA 01BR");
    EXPECT_EQ(valor(db, "SELECT AMATR_RENOVA || AMATR_EMPRESA_O FROM GRLAMATR WHERE AMATR_MATRICULA = 'ADMIN'"), "000000001");
    EXPECT_NE(valor(db, "SELECT AMATR_SENHA FROM GRLAMATR"), senha);
    // A first client and a first application each need a situation.
    EXPECT_EQ(valor(db, "SELECT count(*) FROM GRLASTEM WHERE ASTEM_INATIVO = 'N'"), "2");
    EXPECT_EQ(valor(db, "SELECT ASTEM_CODIGO FROM GRLASTEM WHERE ASTEM_INATIVO = 'S'"), "IN");
    EXPECT_EQ(valor(db, "SELECT count(*) FROM GRLASTAP"), "3");
    // Booked from the current month, the open one: every month before it closed.
    const QDate mes(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    const QString fim = mes.addDays(-1).toString("yyyy-MM-dd");
    EXPECT_EQ(valor(db, "SELECT TO_CHAR(MESATUAL, 'YYYY-MM-DD') || '|' || TO_CHAR(MESFECHAMENTO, 'YYYY-MM-DD') || '|' || "
                        "TO_CHAR(MESfechamentoImp, 'YYYY-MM-DD') FROM PARAMCONTABIL WHERE CodigoEmp = '01'"),
              mes.toString("yyyy-MM-dd") + "|" + fim + "|" + fim);
}

// The closing window of a new database proposes the month it opened in, the
// current one, and takes it at once: the month before stands closed.
TEST_F(BancoInicialSessao, FechamentoPropoeOMesAbertoDoBancoNovo) {
    registers::CriaBancoInicial();
    sessao().EmpresaCodigo = "01";
    std::unique_ptr<QWidget> janela(ui::FormRegistry::create("frmMovCTBFec"));
    ASSERT_TRUE(janela);
    janela->show();
    auto* mes = janela->findChild<QLineEdit*>("txtMesCorrente");
    ASSERT_TRUE(mes);
    EXPECT_EQ(mes->text(), QDate::currentDate().toString("MM/yyyy"));
}
