// The service codes per municipality: each level's parent is looked for in the
// same state and municipality, read again inside the write; a code named by the
// next level (or by a category association) stays; the walk in key order wraps
// around; the copy of groups fills only what the destination lacks.
#include "registers/finance/CodigosServico.h"

#include "common/Textos.h"
#include "platform/db/Database.h"
#include "support/SessaoTeste.h"

#include <gtest/gtest.h>

using namespace zeko;
using namespace zeko::registers::servicos;

namespace {

QString cid(const char* c) { return AjustaLargura(QString::fromUtf8(c), LarguraCidade); }

class CodigosServico : public test::SessaoTeste {
protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        db::Database& db = db_.db();
        for (const char* uf : {"SP", "RJ"})
            db.execute("INSERT INTO GRLAUFED (UNIDADE_FEDERACAO, DESCRICAO_UF) VALUES (?, ?)", {QString(uf), QString(uf)});
        for (auto [uf, m] : {std::pair{"SP", "CAMPINAS"}, {"SP", "SANTOS"}, {"RJ", "NITEROI"}})
            db.execute("INSERT INTO GRLAMUNI (UNIDADE_FEDERACAO, MUNICIPIO, DESC_MUNICIPIO) VALUES (?, ?, ?)",
                       {QString(uf), cid(m), QString(m)});
    }
    int conta(const QString& sql) { return db_.db().snapshot(sql).field(0).toInt(); }
    Resultado grava(const Nivel& n, Escrita e, const char* uf, const char* c, const char* cod, const char* pai,
                    const char* desc = "D") {
        return Grava(n, e, uf, cid(c), AjustaLargura(cod, n.largura), n.tabelaPai.isEmpty() ? QString() : AjustaLargura(pai, n.larguraPai),
                     desc);
    }
};

} // namespace

TEST_F(CodigosServico, ChecagensEncadeadas) {
    ASSERT_EQ(grava(Grupos, Escrita::Inclui, "SP", "CAMPINAS", "01", ""), Resultado::Feito);
    const struct {
        const char* uf;
        const char* cidade;
        const char* grupo;
        bool estado, municipio, pai;
    } casos[] = {
        {"MG", "CAMPINAS", "01", false, false, false}, // state unknown
        {"RJ", "CAMPINAS", "01", true, false, false},  // municipality of another state
        {"SP", "SANTOS", "01", true, true, false},     // the group exists only in another municipality
        {"SP", "CAMPINAS", "01", true, true, true},
        {"SP", "CAMPINAS", "02", true, true, false},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(EstadoExiste(c.uf), c.estado) << c.uf << c.cidade;
        EXPECT_EQ(MunicipioExiste(c.uf, c.cidade), c.municipio) << c.uf << c.cidade;
        EXPECT_EQ(PaiExiste(Federais, c.uf, cid(c.cidade), c.grupo), c.pai) << c.uf << c.cidade << c.grupo;
        EXPECT_EQ(grava(Federais, Escrita::Inclui, c.uf, c.cidade, "10101", c.grupo) == Resultado::Feito, c.pai)
            << c.uf << c.cidade << c.grupo;
    }
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CodServFed"), 1);
}

TEST_F(CodigosServico, ExclusaoGuardadaPeloNivelSeguinte) {
    db::Database& db = db_.db();
    ASSERT_EQ(grava(Grupos, Escrita::Inclui, "SP", "CAMPINAS", "01", ""), Resultado::Feito);
    ASSERT_EQ(grava(Grupos, Escrita::Inclui, "SP", "SANTOS", "01", ""), Resultado::Feito);
    ASSERT_EQ(grava(Federais, Escrita::Inclui, "SP", "CAMPINAS", "10101", "01"), Resultado::Feito);
    ASSERT_EQ(grava(Municipais, Escrita::Inclui, "SP", "CAMPINAS", "0101", "10101"), Resultado::Feito);
    db.execute("INSERT INTO Categoria (Codigo, Nome, Grupo) VALUES ('R1', 'SERVICOS', 'R')");
    ASSERT_EQ(GravaAssociacao(Escrita::Inclui, "R1", "SP", cid("CAMPINAS"), AjustaLargura("0101", 8)), Resultado::Feito);

    // Each level is kept by the one below it in the same municipality only.
    EXPECT_EQ(grava(Grupos, Escrita::Exclui, "SP", "CAMPINAS", "01", ""), Resultado::EmUso);
    EXPECT_EQ(grava(Grupos, Escrita::Exclui, "SP", "SANTOS", "01", ""), Resultado::Feito);
    EXPECT_EQ(grava(Federais, Escrita::Exclui, "SP", "CAMPINAS", "10101", ""), Resultado::EmUso);
    EXPECT_EQ(grava(Municipais, Escrita::Exclui, "SP", "CAMPINAS", "0101", ""), Resultado::EmUso);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CodServGrp") + conta("SELECT COUNT(*) FROM CodServFed") +
                  conta("SELECT COUNT(*) FROM CodRecMun"),
              3);

    // Bottom up, each goes once nothing names it.
    ASSERT_EQ(GravaAssociacao(Escrita::Exclui, "R1", "SP", cid("CAMPINAS"), AjustaLargura("0101", 8)), Resultado::Feito);
    EXPECT_EQ(grava(Municipais, Escrita::Exclui, "SP", "CAMPINAS", "0101", ""), Resultado::Feito);
    EXPECT_EQ(grava(Federais, Escrita::Exclui, "SP", "CAMPINAS", "10101", ""), Resultado::Feito);
    EXPECT_EQ(grava(Grupos, Escrita::Exclui, "SP", "CAMPINAS", "01", ""), Resultado::Feito);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CodServGrp"), 0);
}

TEST_F(CodigosServico, AlterarMudaOGrupoEADescricao) {
    for (const char* g : {"01", "02"}) ASSERT_EQ(grava(Grupos, Escrita::Inclui, "SP", "CAMPINAS", g, ""), Resultado::Feito);
    ASSERT_EQ(grava(Federais, Escrita::Inclui, "SP", "CAMPINAS", "10101", "01", "ANTES"), Resultado::Feito);
    const QString longa(LarguraDescricao, QChar(0x00E7)); // 4000 characters, none ASCII
    ASSERT_EQ(grava(Federais, Escrita::Altera, "SP", "CAMPINAS", "10101", "02", longa.toUtf8().constData()),
              Resultado::Feito);
    db::Recordset rs = db_.db().snapshot("SELECT Grupo, Descricao FROM CodServFed");
    EXPECT_EQ(rs["Grupo"].toString(), "02");
    EXPECT_EQ(rs["Descricao"].toString(), longa);
    // A group of another municipality is no parent.
    EXPECT_EQ(grava(Federais, Escrita::Altera, "SP", "SANTOS", "10101", "02"), Resultado::SemPai);
}

TEST_F(CodigosServico, PaiExcluidoPorOutraEstacaoAntesDaGravacao) {
    ASSERT_EQ(grava(Grupos, Escrita::Inclui, "SP", "CAMPINAS", "01", ""), Resultado::Feito);
    ASSERT_TRUE(PaiExiste(Federais, "SP", cid("CAMPINAS"), "01")); // the window's check
    auto outra = db_.openAnother();
    outra->execute("DELETE FROM CodServGrp");
    EXPECT_EQ(grava(Federais, Escrita::Inclui, "SP", "CAMPINAS", "10101", "01"), Resultado::SemPai);
    db_.db().execute("INSERT INTO Categoria (Codigo, Nome, Grupo) VALUES ('R1', 'SERVICOS', 'R')");
    EXPECT_EQ(GravaAssociacao(Escrita::Inclui, "R1", "SP", cid("CAMPINAS"), AjustaLargura("0101", 8)),
              Resultado::SemPai);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CodServFed") + conta("SELECT COUNT(*) FROM CodNFSE"), 0);
}

TEST_F(CodigosServico, NavegacaoPorTresMunicipios) {
    const QStringList colunas{"Estado", "Cidade", "CodNFSE"};
    const QStringList sentinelas{"ZZ", QString(LarguraCidade, 'Z'), "ZZ"};
    QStringList k{"  ", QString(LarguraCidade, ' '), "  "};
    // Empty table: nothing, the keys left at the sentinels.
    EXPECT_TRUE(Vizinho("CodServGrp", colunas, k, sentinelas, true).eof());
    EXPECT_EQ(k, sentinelas);
    EXPECT_TRUE(Vizinho("CodServGrp", colunas, k, sentinelas, false).eof());
    EXPECT_EQ(k, (QStringList{"  ", QString(LarguraCidade, ' '), "  "}));

    for (auto [uf, c, g] : {std::tuple{"SP", "SANTOS", "01"}, {"RJ", "NITEROI", "02"}, {"SP", "CAMPINAS", "09"}, {"SP", "CAMPINAS", "10"}})
        ASSERT_EQ(grava(Grupos, Escrita::Inclui, uf, c, g, ""), Resultado::Feito);
    const auto passo = [&](bool anterior) {
        db::Recordset rs = Vizinho("CodServGrp", colunas, k, sentinelas, anterior);
        k = {rs["Estado"].toString(), rs["Cidade"].toString(), rs["CodNFSE"].toString()};
        return SemBrancosFinais(k[1]) + "/" + k[2];
    };
    QStringList frente, tras;
    for (int i = 0; i < 5; ++i) frente << passo(false);
    EXPECT_EQ(frente, (QStringList{"NITEROI/02", "CAMPINAS/09", "CAMPINAS/10", "SANTOS/01", "NITEROI/02"}));
    for (int i = 0; i < 5; ++i) tras << passo(true);
    EXPECT_EQ(tras, (QStringList{"SANTOS/01", "CAMPINAS/10", "CAMPINAS/09", "NITEROI/02", "SANTOS/01"}));
}

TEST_F(CodigosServico, CopiaSoOQueODestinoNaoTem) {
    ASSERT_EQ(grava(Grupos, Escrita::Inclui, "SP", "CAMPINAS", "01", "", "ORIGEM UM"), Resultado::Feito);
    ASSERT_EQ(grava(Grupos, Escrita::Inclui, "SP", "CAMPINAS", "02", "", "ORIGEM DOIS"), Resultado::Feito);
    ASSERT_EQ(grava(Grupos, Escrita::Inclui, "RJ", "NITEROI", "02", "", "DESTINO DOIS"), Resultado::Feito);
    ASSERT_EQ(grava(Federais, Escrita::Inclui, "SP", "CAMPINAS", "10101", "01"), Resultado::Feito);
    EXPECT_EQ(CopiaGrupos("SP", "CAMPINAS", "RJ", "NITEROI"), 1);
    EXPECT_EQ(CopiaGrupos("SP", "CAMPINAS", "RJ", "NITEROI"), 0);
    EXPECT_EQ(CopiaGrupos("SP", "SANTOS", "RJ", "NITEROI"), 0); // an origin without groups
    db::Recordset rs = db_.db().snapshot("SELECT CodNFSE, Descricao FROM CodServGrp WHERE Estado = 'RJ' ORDER BY CodNFSE");
    QStringList r;
    for (; !rs.eof(); rs.moveNext()) r << rs["CodNFSE"].toString() + "|" + rs["Descricao"].toString();
    EXPECT_EQ(r, (QStringList{"01|ORIGEM UM", "02|DESTINO DOIS"}));
    // Only the groups travel.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CodServFed WHERE Estado = 'RJ'"), 0);
}

TEST_F(CodigosServico, AlterarAssociacaoTrocaOCodigo) {
    db::Database& db = db_.db();
    db.execute("INSERT INTO Categoria (Codigo, Nome, Grupo) VALUES ('R1', 'SERVICOS', 'R')");
    for (const char* m : {"0101", "0202"})
        db.execute("INSERT INTO CodRecMun (Estado, Cidade, CodNFSE, Grupo, Descricao) VALUES ('SP', ?, ?, '10101', 'X')",
                   {cid("CAMPINAS"), AjustaLargura(m, 8)});
    ASSERT_EQ(GravaAssociacao(Escrita::Inclui, "R1", "SP", cid("CAMPINAS"), AjustaLargura("0101", 8)), Resultado::Feito);
    ASSERT_EQ(GravaAssociacao(Escrita::Altera, "R1", "SP", cid("CAMPINAS"), AjustaLargura("0202", 8)), Resultado::Feito);
    db::Recordset rs = db.snapshot("SELECT CodNFSE, CodigoMatricula, DataAtu FROM CodNFSE");
    EXPECT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs["CodNFSE"].toString().trimmed(), "0202");
    EXPECT_TRUE(rs["DataAtu"].toDate().isValid());
}
