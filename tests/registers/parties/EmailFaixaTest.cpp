#include "registers/parties/EmailFaixa.h"

#include "common/Sessao.h"
#include "common/Textos.h"
#include "platform/db/Database.h"
#include "platform/print/Printer.h"
#include "support/TestDb.h"
#include "support/Linhas.h"

#include <QFile>
#include <gtest/gtest.h>

namespace zeko::registers {
namespace {

QStringList linhas(db::Database& d, const QString& sql) {
    return test::Linhas(d, sql, {}, test::Brancos::SemBordas, "NULL");
}

QStringList codigos(const std::vector<EmpresaEmail>& l) {
    QStringList r;
    for (const EmpresaEmail& e : l) r << e.tipo + e.codigo;
    return r;
}

const QString UsuarioA = AjustaLargura("USR01", 15), UsuarioB = AjustaLargura("USR02", 15);

// Clients 00001 and 00002 active, 00003 inactive, each with a "FINANCEIRO"
// address; supplier 00001 with a "COMPRAS" address only.
struct EmailFaixa : ::testing::Test {
    test::TestDb t;
    db::Database& d = t.db();
    void SetUp() override {
        t.installAsSession();
        d.execute("INSERT INTO GRLASTEM (ASTEM_CODIGO, ASTEM_INATIVO) VALUES ('01', 'N')");
        d.execute("INSERT INTO GRLASTEM (ASTEM_CODIGO, ASTEM_INATIVO) VALUES ('02', 'S')");
        const char* partes[][5] = {{"C", "00001", "01", "FINANCEIRO", "a@cliente.com"},
                                   {"C", "00002", "01", "FINANCEIRO", "b@cliente.com"},
                                   {"C", "00003", "02", "FINANCEIRO", "c@cliente.com"},
                                   {"F", "00001", "01", "COMPRAS", "f@fornecedor.com"}};
        for (const auto& p : partes) {
            d.execute("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_STATUS) "
                      "VALUES (?, ?, ?, ?)",
                      {u(p[0]), u(p[1]), "EMPRESA " + u(p[1]), u(p[2])});
            d.execute("INSERT INTO SUPAMAIL (AMAIL_TIPO, AMAIL_CODIGO, AMAIL_ACESSO, AMAIL_IDENTIFICA, "
                      "AMAIL_E_MAIL_WWW) VALUES (?, ?, 'E', ?, ?)",
                      {u(p[0]), u(p[1]), AjustaLargura(u(p[3]), 20), u(p[4])});
        }
    }
    static CriteriosEmail clientes(const QString& usuario, bool ativas = true, bool inativas = false) {
        CriteriosEmail c;
        c.selecao.cliente = true;
        c.selecao.ativas = ativas;
        c.selecao.inativas = inativas;
        c.identificacao = AjustaLargura("FINANCEIRO", 20);
        c.usuario = usuario;
        return c;
    }
    mail::Mensagem mensagem() const {
        mail::Mensagem m;
        m.de = "eu@empresa.com";
        m.deNome = "USUARIO UM";
        m.assunto = "Aviso d'agora";
        m.corpo = "Linha 1\nLinha 2";
        m.copiaOculta = "oculta@empresa.com";
        return m;
    }
    static QDateTime relogio() { return QDateTime(QDate(2026, 3, 5), QTime(9, 30, 41)); }
};

TEST_F(EmailFaixa, CandidatesByStatusAndIdentification) {
    const struct {
        bool ativas, inativas;
        const char* esperados;
    } casos[] = {{true, false, "C00001 C00002"}, {false, true, "C00003"}, {true, true, "C00001 C00002 C00003"}};
    for (const auto& c : casos)
        EXPECT_EQ(codigos(CandidatasEmail(d, clientes(UsuarioA, c.ativas, c.inativas))).join(' '), u(c.esperados));
    CriteriosEmail f = clientes(UsuarioA);
    f.selecao.fornecedor = true;
    EXPECT_EQ(codigos(CandidatasEmail(d, f)).join(' '), "C00001 C00002");
    f.identificacao = AjustaLargura("COMPRAS", 20);
    EXPECT_EQ(codigos(CandidatasEmail(d, f)).join(' '), "F00001");

    QString ident = " ";
    EXPECT_EQ(VerificaIdentificacaoEmail(d, ident), u("Identificação inválida, verifique e corrija"));
    ident = "VENDAS";
    EXPECT_EQ(VerificaIdentificacaoEmail(d, ident), u("Identificação não cadastrada, verifique e corrija"));
    ident = "FINANCEIRO";
    EXPECT_EQ(VerificaIdentificacaoEmail(d, ident), "");
    EXPECT_EQ(ident, AjustaLargura("FINANCEIRO", 20));
}

// Every statement on the selection names its user: one user's choice never
// reaches another's lists, queuing or emptying.
TEST_F(EmailFaixa, TwoUsersSelectionsKeptApart) {
    EXPECT_EQ(SelecionaTodasEmail(d, clientes(UsuarioA)), 2);
    EXPECT_TRUE(CandidatasEmail(d, clientes(UsuarioA)).empty());
    EXPECT_EQ(codigos(SelecionadasEmail(d, clientes(UsuarioA))).join(' '), "C00001 C00002");
    EXPECT_EQ(codigos(CandidatasEmail(d, clientes(UsuarioB))).join(' '), "C00001 C00002");
    EXPECT_TRUE(SelecionadasEmail(d, clientes(UsuarioB)).empty());

    EXPECT_TRUE(SelecionaEmpresaEmail(d, UsuarioB, "C", "00002"));
    EXPECT_FALSE(SelecionaEmpresaEmail(d, UsuarioB, "C", "00002"));
    RetiraEmpresaEmail(d, UsuarioA, "C", "00002");
    EXPECT_EQ(codigos(SelecionadasEmail(d, clientes(UsuarioB))).join(' '), "C00002");

    const auto r = GeraEmailsFaixa(d, mensagem(), SelecionadasEmail(d, clientes(UsuarioB)), UsuarioB, relogio);
    EXPECT_EQ(r.enfileiradas, 1);
    EXPECT_EQ(linhas(d, "SELECT PARA FROM GRLAEVML"), QStringList{"b@cliente.com"});
    LimpaSelecaoEmail(d, UsuarioB);
    EXPECT_EQ(linhas(d, "SELECT TipoEmpresa, CodigoEmpresa, CodigoMatricula FROM AuxEmailGEmpr"),
              QStringList{"C|00001|USR01"});
    // A selected party that no longer meets the criteria stays selected but is not listed.
    EXPECT_TRUE(SelecionadasEmail(d, clientes(UsuarioA, false, true)).empty());
}

TEST_F(EmailFaixa, QueuedRowColumnByColumn) {
    const QString anexo = t.folder() + "/boleto.txt";
    QFile f(anexo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const struct {
        bool comCopia;
        const char *cc, *copia;
    } casos[] = {{false, "x@y.com;z@y.com", "x@y.com;z@y.com"},
                 {true, "x@y.com;z@y.com ", "x@y.com;z@y.com;eu@empresa.com"},
                 {true, "  ", "eu@empresa.com"},
                 {false, "", ""}};
    for (const auto& c : casos) {
        d.execute("DELETE FROM GRLAEVML");
        ASSERT_TRUE(SelecionaEmpresaEmail(d, UsuarioA, "C", "00001"));
        mail::Mensagem m = mensagem();
        m.copia = c.comCopia ? CopiaComRemetente(u(c.cc), m.de) : u(c.cc);
        m.anexo1 = "\"" + anexo + "\"";
        const auto r = GeraEmailsFaixa(d, m, SelecionadasEmail(d, clientes(UsuarioA)), UsuarioA, relogio);
        ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
        EXPECT_EQ(linhas(d, "SELECT DE, DENOME, PARA, PARANOME, COPIAESC, COPIA, ASSUNTO, ANEXO1, ANEXO2, Documento, "
                            "NUMERO, DATAEFE FROM GRLAEVML"),
                  QStringList{"eu@empresa.com|USUARIO UM|a@cliente.com||oculta@empresa.com|" + u(c.copia) +
                              "|Aviso d agora|\"" + anexo + "\"||||NULL"})
            << c.cc;
        const db::Recordset rs = d.snapshot("SELECT DATAENVIO, MENSAGEM, ASSUNTO FROM GRLAEVML");
        EXPECT_EQ(rs.field(0).toDateTime(), QDateTime(QDate(2026, 3, 5), QTime(9, 30, 0)));
        EXPECT_EQ(rs.field(1).toString().trimmed(), "Linha 1\nLinha 2");
        EXPECT_EQ(rs.field(2).toString(), test::ComoDevolvido(d, AjustaLargura("Aviso d agora", 80)));
        EXPECT_TRUE(SelecionadasEmail(d, clientes(UsuarioA)).empty());
    }
}

// Each party's row and the removal of its selection row are one transaction:
// a failure at the second party leaves the first queued and the second selected.
TEST_F(EmailFaixa, FailureOnTheSecondPartyKeepsTheFirstQueued) {
    SelecionaTodasEmail(d, clientes(UsuarioA));
    d.executeScript("CREATE TRIGGER FALHA_FILA BEFORE INSERT ON GRLAEVML WHEN NEW.PARA LIKE 'b@%' "
                    "BEGIN SELECT RAISE(ABORT, 'falha'); END");
    EXPECT_ANY_THROW(GeraEmailsFaixa(d, mensagem(), SelecionadasEmail(d, clientes(UsuarioA)), UsuarioA, relogio));
    EXPECT_EQ(linhas(d, "SELECT PARA FROM GRLAEVML"), QStringList{"a@cliente.com"});
    EXPECT_EQ(codigos(SelecionadasEmail(d, clientes(UsuarioA))).join(' '), "C00002");
    EXPECT_EQ(codigos(CandidatasEmail(d, clientes(UsuarioA))).join(' '), "C00001");

    // A party address the queue refuses stops there too, with its message.
    d.executeScript("DROP TRIGGER FALHA_FILA");
    d.execute("UPDATE SUPAMAIL SET AMAIL_E_MAIL_WWW = 'sem arroba' WHERE AMAIL_CODIGO = '00002'");
    const auto r = GeraEmailsFaixa(d, mensagem(), SelecionadasEmail(d, clientes(UsuarioA)), UsuarioA, relogio);
    EXPECT_EQ(r.enfileiradas, 0);
    EXPECT_TRUE(r.erro.startsWith(u("E-mail inválido: sem arroba"))) << r.erro.toStdString();
    EXPECT_EQ(codigos(SelecionadasEmail(d, clientes(UsuarioA))).join(' '), "C00002");
}

TEST_F(EmailFaixa, PrintedSelection) {
    std::vector<EmpresaEmail> l;
    for (int k = 1; k <= 60; ++k)
        l.push_back({"C", QString::number(k).rightJustified(5, '0'), "EMPRESA", "e" + QString::number(k) + "@x.com"});
    print::RecordingPrinter p;
    p.setOrientation(print::Orientation::Landscape);
    const SelecaoEmpresas s = clientes(UsuarioA).selecao;
    reports::QuadroRelatorio q(p, ParametrosSelecaoEmail(), "1.1.6.6- Gera email", "EMPRESA UM",
                               QDateTime(QDate(2026, 3, 5), QTime(9, 30)), [&](reports::QuadroRelatorio& r) {
                                   CabecalhoSelecaoEmail(r, s, QDateTime(QDate(2026, 3, 5), QTime(9, 30)));
                               });
    q.inicia();
    ImprimeSelecaoEmail(q, l);
    ASSERT_EQ(p.pageCount(), 2);
    const QStringList p1 = p.pageLines(1);
    EXPECT_TRUE(p1[1].startsWith(u("RELAÇÃO DE EMPRESAS PARA GERAÇÃO DE EMAIL  - ATIVAS"))) << p1[1].toStdString();
    EXPECT_TRUE(p1[2].startsWith(u("EMPRESA DE: 00000 ATÉ 99999    TIPO : CLIENTE"))) << p1[2].toStdString();
    EXPECT_EQ(p1[3].trimmed(), QString("EMPRESA").leftJustified(62) + "EMAIL");
    EXPECT_EQ(p1[4], "C00001 EMPRESA" + QString(48, ' ') + "e1@x.com");
    // 57 lines a page, 9 for the header: rows while the counter + 1 is below 57.
    EXPECT_EQ(p1.size() - 4, 47);
    EXPECT_TRUE(p.pageLines(2)[4].startsWith("C00048"));
}

} // namespace
} // namespace zeko::registers
