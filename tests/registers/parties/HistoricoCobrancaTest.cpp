#include "registers/parties/HistoricoCobranca.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "support/TestDb.h"
#include "common/Textos.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zeko::registers {
namespace {

void Cadastros(db::Database& d) {
    for (const char* s : {"INSERT INTO STATUSHCOB (Codigo, Descricao, ATIVO) VALUES ('AB', 'ABERTO', 'S')",
                          "INSERT INTO STATUSHCOB (Codigo, Descricao, ATIVO) VALUES ('VE', 'VELHO', 'N')",
                          "INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME, AMATR_STS_ATIVA) VALUES "
                          "('ANA            ', 'ANA', 'S')",
                          "INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME, AMATR_STS_ATIVA) VALUES "
                          "('BIA            ', 'BIA', 'N')"})
        d.execute(u(s));
}

TEST(HistoricoCobranca, DateAndTimeChecks) {
    const QDate hoje(2026, 12, 14);
    const struct {
        const char* digitado;
        const char* gravado; // empty: refused with `msg`
        const char* msg;
    } datas[] = {
        {"", "", "Data inválida, não pode estar em branco"},
        {"15122026", "", "Data futura. Corrija e tente novamente."},
        {"14122026", "14122026", ""},
        {"141226", "14122026", ""},
        {"010195", "01011995", ""},
        {"31022026", "", "Data inválida, formato incorreto"},
        {"1412", "", "Data inválida, formato incorreto"},
    };
    for (const auto& k : datas) {
        QString d = u(k.digitado);
        QDate lida;
        EXPECT_EQ(ConfereDataHistorico(d, hoje, &lida), u(k.msg)) << k.digitado;
        if (!*k.msg) {
            EXPECT_EQ(lida.toString("ddMMyyyy"), u(k.gravado)) << k.digitado;
        }
    }
    const struct {
        const char* digitado;
        const char* gravado; // empty: refused
    } horas[] = {{"930", "0930"}, {"0000", "0000"}, {"2359", "2359"}, {"2400", ""}, {"1275", ""}, {"9a", ""}, {"", ""}, {"12345", ""}};
    for (const auto& k : horas) {
        QString h = u(k.digitado);
        const QString msg = ConfereHoraHistorico(h);
        if (*k.gravado) {
            EXPECT_TRUE(msg.isEmpty()) << k.digitado;
            EXPECT_EQ(h, u(k.gravado));
        } else {
            EXPECT_EQ(msg, MsgHoraInvalidaHistorico) << k.digitado;
        }
    }
}

TEST(HistoricoCobranca, StatusAndResponsibleMustBeActive) {
    test::TestDb t;
    Cadastros(t.db());
    const struct {
        const char* status;
        const char* msg;
    } status[] = {{"AB", ""},
                  {"  ", "Código inválido, não pode ser brancos."},
                  {"VE", "Status inválido ou inativo, verifique e corrija."},
                  {"XX", "Status inválido ou inativo, verifique e corrija."}};
    for (const auto& k : status) {
        QString s = u(k.status), descricao;
        EXPECT_EQ(ConfereStatusHistorico(t.db(), s, &descricao), u(k.msg)) << k.status;
        if (!*k.msg) {
            EXPECT_EQ(descricao, "ABERTO");
        }
    }
    const struct {
        const char* matricula;
        const char* msg;
    } usuarios[] = {{"ANA", ""},
                    {"", "Matrícula inválida. Verifique e corrija "},
                    {"BIA", "Matrícula não cadastrada ou inativa. Verifique e corrija"},
                    {"ZE", "Matrícula não cadastrada ou inativa. Verifique e corrija"}};
    for (const auto& k : usuarios) {
        QString m = u(k.matricula);
        EXPECT_EQ(ConfereResponsavelHistorico(t.db(), m), u(k.msg)) << k.matricula;
        if (!*k.msg) {
            EXPECT_EQ(m, "ANA            ");
        }
    }
}

TEST(HistoricoCobranca, AttachmentMustFitAndExist) {
    QTemporaryDir dir;
    const QString base = dir.path() + "/";
    auto arquivo = [&](int tamanho) {
        const QString p = base + QString(tamanho - base.size(), 'a');
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return p;
    };
    ASSERT_LT(base.size(), 70);
    const QString oitenta = arquivo(80), oitentaEUm = arquivo(81);
    EXPECT_EQ(ConfereAnexoHistorico(oitenta, false), QString());
    EXPECT_EQ(ConfereAnexoHistorico(oitentaEUm, false),
              u("Tamanho do caminho do anexo excede o permitido. Verifique e corrija"));
    EXPECT_EQ(ConfereAnexoHistorico(base + "nada.txt", false), u("Anexo inválido. Verifique e corrija"));
    EXPECT_EQ(ConfereAnexoHistorico(base, false), u("Anexo inválido. Verifique e corrija"));
    EXPECT_EQ(ConfereAnexoHistorico("", false), QString());
    EXPECT_EQ(DocumentoHistorico("", false), QString(80, ' '));
    EXPECT_EQ(DocumentoHistorico("C:\\A\\b.txt", true).trimmed(), "C:\\\\A\\\\b.txt");
}

// Creation, change and conclusion stamps as the saves leave them.
TEST(HistoricoCobranca, SavesStampCreatorChangerAndConcluder) {
    test::TestDb t;
    Cadastros(t.db());
    auto& d = t.db();
    EntradaHistorico e{.tipo = "C", .codigo = "00007", .registro = QDate(2026, 12, 1), .hora = "0930", .status = "AB", .contato = "JOSE", .assunto = "COBRANCA", .historico = "LIGOU", .documento = "", .responsavel = "ANA            ", .concluido = false};
    const QDateTime t1(QDate(2026, 12, 1), QTime(10, 0)), t2(QDate(2026, 12, 2), QTime(11, 0)),
        t3(QDate(2026, 12, 3), QTime(12, 0));
    const QString ana = QString("ANA").leftJustified(15), ze = QString("ZE").leftJustified(15);
    IncluiHistorico(d, e, ana, false, t1);
    auto carimbos = [&] {
        db::Recordset rs = d.snapshot("SELECT CONCLUIDO, MATRCAD, DATACAD, MATRALT, DATAALT, MATRCON, DATACON "
                                      "FROM HISTCOBRANCA");
        QStringList r;
        for (int c = 0; c < 7; ++c) {
            const db::Value v = rs.field(c);
            r << (v.isNull() ? "NULL" : c % 2 == 0 && c > 0 ? v.toDateTime().toString("dd hh")
                                                            : v.toString().trimmed());
        }
        return r.join('|');
    };
    EXPECT_EQ(carimbos(), "N|ANA|01 10||NULL||NULL");
    e.concluido = true;
    EXPECT_EQ(AlteraHistorico(d, e, ze, false, t2), 1);
    EXPECT_EQ(carimbos(), "S|ANA|01 10|ZE|02 11|ZE|02 11");
    EXPECT_EQ(AlteraHistorico(d, e, ana, false, t3), 1);
    EXPECT_EQ(carimbos(), "S|ANA|01 10|ANA|03 12|ANA|03 12");
    e.concluido = false;
    EXPECT_EQ(AlteraHistorico(d, e, ze, false, t1.addDays(5)), 1);
    EXPECT_EQ(carimbos(), "N|ANA|01 10|ZE|06 10|ANA|03 12");

    const auto lido = LeHistorico(d, "C", "00007", QDate(2026, 12, 1), "0930");
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->contato, "JOSE");
    EXPECT_EQ(lido->documento, "");
    EXPECT_FALSE(LeHistorico(d, "C", "00007", QDate(2026, 12, 1), "0931"));

    // Created concluded: the concluder from the start.
    EntradaHistorico f = e;
    f.hora = "1000";
    f.concluido = true;
    IncluiHistorico(d, f, ze, false, t2);
    db::Recordset rs = LeGradeHistorico(d, "C", "00007");
    ASSERT_FALSE(rs.eof());
    const QStringList primeira = LinhaHistorico(rs);
    EXPECT_EQ(primeira[1], "10:00"); // newest first
    EXPECT_EQ(primeira[14].trimmed(), "ZE");
    EXPECT_EQ(primeira[13], QString(10, ' '));
    EXPECT_EQ(primeira[19], "00000000");
    EXPECT_EQ(primeira[16], "20261201");
    EXPECT_EQ(ExcluiHistorico(d, "C", "00007", QDate(2026, 12, 1), "1000"), 1);
}

} // namespace
} // namespace zeko::registers
