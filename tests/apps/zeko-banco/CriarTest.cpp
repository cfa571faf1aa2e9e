// zeko-banco criar as an office runs it: the first month the company books in
// comes from the command line (the current month by default), every month
// before it closed and that month the open one; a month that is not one, or
// one after the current month, is refused before anything is made.
#include "platform/db/Database.h"
#include "registers/initial/BancoInicial.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zeko;

namespace {

struct Criacao {
    int status = -1;
    QString saida;
    QString fechamento; // MESATUAL|MESFECHAMENTO|MESfechamentoImp of company 01, as DDMMYYYY
};

// Runs a copy of zeko-banco in a folder of its own (it writes ZEKO.INI beside itself).
Criacao cria(const QStringList& opcoes) {
    Criacao c;
    QTemporaryDir pasta;
    const QString programa = QDir(pasta.path()).filePath("zeko-banco");
    EXPECT_TRUE(QFile::copy(QDir(QCoreApplication::applicationDirPath()).filePath("zeko-banco"), programa));
    QProcess p;
    p.setWorkingDirectory(pasta.path()); // a file named alone is made there
    p.start(programa, QStringList{"criar"} + opcoes);
    EXPECT_TRUE(p.waitForFinished(120000));
    c.status = p.exitCode();
    c.saida = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    if (!QFile::exists(QDir(pasta.path()).filePath("zeko.db"))) return c;
    auto db = db::Database::open(db::EmbeddedServerKind, "DATABASE=zeko.db;", pasta.path());
    db::Recordset rs = db->snapshot("SELECT MESATUAL, MESFECHAMENTO, MESfechamentoImp FROM PARAMCONTABIL WHERE CodigoEmp = '01'");
    QStringList d;
    for (int i = 0; i < 3; ++i) d << rs.field(i).toDate().toString("ddMMyyyy");
    c.fechamento = d.join('|');
    return c;
}

} // namespace

TEST(ZekoBancoCriar, MesInicialFechaOsMesesAnteriores) {
    const QDate mes = registers::MesInicialPadrao();
    const QString fimMesPassado = mes.addDays(-1).toString("ddMMyyyy");
    const struct {
        QStringList opcoes;
        QString fechamento;
    } casos[] = {
        {{}, mes.toString("ddMMyyyy") + "|" + fimMesPassado + "|" + fimMesPassado},
        {{"--mes-inicial", "03/2025"}, "01032025|28022025|28022025"},
        {{"--mes-inicial=01/2024", "zeko.db"}, "01012024|31122023|31122023"},
    };
    for (const auto& c : casos) {
        const Criacao r = cria(c.opcoes);
        EXPECT_EQ(r.status, 0) << r.saida.toStdString();
        EXPECT_EQ(r.fechamento, c.fechamento) << c.opcoes.join(QChar(32)).toStdString();
    }
    EXPECT_TRUE(cria({"--mes-inicial", "03/2025"}).saida.contains(QString::fromUtf8("Primeiro mês aberto da empresa 01: 03/2025")));
}

TEST(ZekoBancoCriar, MesInicialInvalidoNaoCriaNada) {
    for (const char* texto : {"13/2025", "3/2025", "03-2025", "00/2025", ""}) {
        const QString v = texto;
        const Criacao r = cria({"--mes-inicial", v});
        EXPECT_EQ(r.status, 2) << v.toStdString();
        EXPECT_TRUE(r.saida.contains(QString::fromUtf8("mês inicial inválido"))) << r.saida.toStdString();
        EXPECT_TRUE(r.fechamento.isEmpty()) << v.toStdString();
    }
    const Criacao futuro = cria({"--mes-inicial", registers::MesInicialPadrao().addMonths(1).toString("MM/yyyy")});
    EXPECT_EQ(futuro.status, 2);
    EXPECT_TRUE(futuro.saida.contains(QString::fromUtf8("mês inicial posterior ao mês corrente"))) << futuro.saida.toStdString();
    EXPECT_TRUE(futuro.fechamento.isEmpty());
}

TEST(ZekoBancoCriar, LeMesInicial) {
    EXPECT_EQ(registers::LeMesInicial("12/2026"), QDate(2026, 12, 1));
    EXPECT_EQ(registers::LeMesInicial(" 01/1999 "), QDate(1999, 1, 1));
    EXPECT_FALSE(registers::LeMesInicial("12/26"));
    EXPECT_FALSE(registers::LeMesInicial("01/1899"));
    EXPECT_EQ(registers::MesInicialPadrao(), QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1));
}
