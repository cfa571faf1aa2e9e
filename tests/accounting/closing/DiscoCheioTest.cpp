// "Efetiva Mês" and the closing on a disk that fills mid-run: one message
// naming the disk and the file, the lock row given back, every balance as the
// last commit left it.
#include "accounting/closing/EfetivacaoLote.h"
#include "accounting/closing/FechamentoPeriodo.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/ui/Messages.h"
#include "support/ModoArquivo.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zeko;
using namespace zeko::accounting;

namespace {

const QDate Mai(2025, 5, 1);

class DiscoCheioTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!disco_.ok()) GTEST_SKIP() << "no small file system can be mounted here (root only)";
        arquivo_ = QDir(dir_.path()).filePath("zeko.db");
        db::createEmbeddedDatabase(arquivo_);
        Sessao& s = sessao();
        s.reset();
        s.BancoDados = db::Database::open(db::EmbeddedServerKind, "DATABASE=zeko.db;", dir_.path());
        s.ConexaoServidor = db::EmbeddedServerKind;
        s.ConexaoSeparadorDecimal = ".";
        s.EmpresaCodigo = "01";
        s.UsuarioMatricula = "ANA";
        ui::setMessageService(&msgs_);
        db::Database& db = banco();
        db.execute("INSERT INTO PLANO (CODIGOEMP, CODIGOPLANO, DESCRICAO) VALUES ('01', '001', 'PLANO UM')");
        db.execute("INSERT INTO PARAMCONTABIL (CodigoEmp, MESATUAL, PLANOATUAL) VALUES ('01', ?, '001')", {Mai});
        // Batches whose balances take far more room than is left: a line per
        // account, each batch on accounts of its own.
        db::Transaction t(db);
        for (int lote = 1; lote <= 3; ++lote) {
            const QString codigo = QString("B%1").arg(lote);
            db.execute("INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, DESCRICAO, PROCESSADO, "
                       "LOTEENCANUAL) VALUES ('01', '001', ?, 'LOTE', 'N', 'N')",
                       {codigo});
            for (int i = 0; i < 2000; ++i)
                db.execute("INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, "
                           "DATALANCAMENTO, VALOR, SINAL) VALUES ('01', '001', ?, ?, ?, ?, ?, ?)",
                           {codigo, QString::number(i + 1).rightJustified(5, '0'),
                            QString("%1%2").arg(lote).arg(i, 9, 10, QChar('0')), QDate(2025, 5, 10),
                            Money::fromUnits(100), i % 2 ? "C" : "D"});
        }
        t.commit();
    }
    void TearDown() override {
        ui::setMessageService(nullptr);
        sessao().reset();
    }
    QString um(const QString& sql) { return banco().snapshot(sql).field(0).toString(); }

    QTemporaryDir dir_;
    test::DiscoPequeno disco_{dir_.path(), 16384};
    QString arquivo_;
    ui::ScriptedMessages msgs_;
};

} // namespace

// From a disk that leaves room for the lock row alone (its release, after the
// failed run, finds none either) to one that leaves a little more.
TEST_F(DiscoCheioTest, TheMonthsEffectuationSaysItOnceAndGivesTheLockBack) {
    const QString cheio = QString::fromUtf8("O disco está cheio: o banco de dados ") + QDir::toNativeSeparators(arquivo_);
    for (int livres = 8; livres <= 64; livres += 4) {
        SCOPED_TRACE(livres);
        // The log emptied first, as after a quiet while: what is left is the disk's.
        banco().snapshot("PRAGMA wal_checkpoint(TRUNCATE)");
        disco_.enche(livres);
        const ResultadoEfetivacao r = EfetivaLotes({"01", "001", "B1"}, true);
        MostraAvisos(r.avisos);
        disco_.esvazia();
        ASSERT_TRUE(r.efetivados.isEmpty());
        ASSERT_FALSE(r.avisos.textos().isEmpty());
        EXPECT_TRUE(r.avisos.textos()[0].startsWith(cheio)) << r.avisos.textos().join("\n").toStdString();
        EXPECT_EQ(um("SELECT COUNT(*) FROM DOCBLOQUEIO"), "0");
        EXPECT_EQ(um("SELECT COUNT(*) FROM SALDOCONTABIL"), "0");
        EXPECT_EQ(um("SELECT COUNT(*) FROM LOTECONTABIL WHERE PROCESSADO = 'S'"), "0");
        // The window shows it once, and the program ends.
        ASSERT_EQ(msgs_.shown.size(), 1u);
        EXPECT_EQ(msgs_.shown[0].text, r.avisos.textos()[0]);
        msgs_.shown.clear();
        // The next run of the test is another program's start.
        sessao().BancoDados = db::Database::open(db::EmbeddedServerKind, "DATABASE=zeko.db;", dir_.path());
    }
}

TEST_F(DiscoCheioTest, TheClosingSaysItOnceAndGivesTheLockBack) {
    ASSERT_EQ(EfetivaLotes({"01", "001", "B1"}, true).efetivados, (QStringList{"B1", "B2", "B3"}));
    const QString saldos = um("SELECT COUNT(*) FROM SALDOCONTABIL");
    disco_.enche(64);
    const ResultadoFechamento r = FechaPeriodo("01", Mai);
    EXPECT_EQ(r.desfecho, DesfechoFechamento::Falhou);
    ASSERT_FALSE(r.avisos.textos().isEmpty());
    EXPECT_TRUE(r.avisos.textos()[0].startsWith(QString::fromUtf8("O disco está cheio: o banco de dados ") +
                                                QDir::toNativeSeparators(arquivo_)))
        << r.avisos.textos().join("\n").toStdString();
    EXPECT_EQ(um("SELECT COUNT(*) FROM DOCBLOQUEIO"), "0");
    EXPECT_EQ(um("SELECT COUNT(*) FROM SALDOCONTABIL"), saldos);
    EXPECT_EQ(um("SELECT TO_CHAR(MESATUAL, 'YYYY-MM') FROM PARAMCONTABIL"), "2025-05");
    MostraAvisos(r.avisos);
    EXPECT_EQ(msgs_.shown.size(), 1u);
}
