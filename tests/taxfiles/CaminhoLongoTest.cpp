// The generator windows' scenarios run again here, their folder a temporary
// one of this test: every file they write is read back at the whole path the
// file dialog gave (about 150 characters through accented folders) by its
// layout's checker, and a signing holder that is a company signs with its
// CNPJ, never with a CPF of zeros.
#include "apps/cenario/runner/ScenarioRunner.h"
#include "support/VerificadorArquivosFiscais.h"
#include "support/VerificadorLeiaute.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zeko::taxfiles {
namespace {

const QString PastaLonga = QString::fromUtf8(
    "/Documentos do Usuário/Escritório Contábil São João/Indústria e Comércio Ação Ltda/Obrigações Acessórias 2024/");

enum class Leiaute {
    Ecd,
    Fcont,
    Ecf,
    Manad,
    In86
};

QStringList Verificado(Leiaute l, const QString& caminho, const QString& tipoIn86) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return {"não existe: " + caminho};
    const QByteArray bytes = f.readAll();
    switch (l) {
    case Leiaute::Ecd: return test::VerificadorLeiaute::Ecd("9").verifica(bytes);
    case Leiaute::Fcont: return test::VerificadorLeiaute::Fcont().verifica(bytes);
    case Leiaute::Ecf: return test::VerificadorLeiaute::Ecf("9").verifica(bytes);
    case Leiaute::Manad: return test::VerificaManad(caminho);
    case Leiaute::In86: return test::VerificaIn86(caminho, tipoIn86);
    }
    return {};
}

TEST(CaminhoLongo, EachWindowWritesAtTheWholePathAFileThatPassesItsChecker) {
    struct Caso {
        const char* roteiro;
        Leiaute leiaute;
        const char* arquivo; // in the scenario's folder
        QStringList tipos;   // IN86: the kinds of the set, each a file of its own
        const char* contem = "";
    };
    const Caso casos[] = {
        {"frmArqFSpdR9.cen", Leiaute::Ecd, "livro-diario-empresa-01.txt", {}},
        {"frmArqFSpdF.cen", Leiaute::Fcont, "fcont-empresa-01.2020.txt", {}, "|J930|HOLDING PARTICIPACOES SA|11444777000161|Administrador|205||\r\n"},
        {"frmArqFSpdCF9.cen", Leiaute::Ecf, "ecf-empresa-01.txt", {}, "|0930|HOLDING PARTICIPACOES SA|11444777000161|"},
        {"frmArqFisMANAD.cen", Leiaute::Manad, "manad-empresa-01.txt", {}},
        {"frmArqFisCon.cen", Leiaute::In86, "in86-empresa-01%1.txt", {"Lanc", "Sald", "Plan", "Cust"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.roteiro);
        QFile roteiro(QStringLiteral(ZEKO_TESTES_DIR "/taxfiles/") + c.roteiro);
        ASSERT_TRUE(roteiro.open(QIODevice::ReadOnly));
        QTemporaryDir pasta;
        const cenario::Result r = cenario::runScenarioText(QString::fromUtf8(roteiro.readAll()).replace("$DIR", pasta.path()));
        ASSERT_TRUE(r.ok) << r.line << ": " << r.message.toStdString();
        const QString caminho = pasta.path() + PastaLonga + c.arquivo;
        ASSERT_GE(caminho.size(), 140);
        for (const QString& tipo : c.tipos.isEmpty() ? QStringList{QString()} : c.tipos) {
            const QString arquivo = tipo.isEmpty() ? caminho : caminho.arg(tipo);
            EXPECT_EQ(Verificado(c.leiaute, arquivo, tipo), QStringList()) << arquivo.toStdString();
        }
        if (*c.contem) {
            QFile f(caminho);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_TRUE(f.readAll().contains(c.contem)) << c.contem;
        }
    }
}

// Layout 9's book of the scenario with a signing holder that is a company and
// an auditor firm with an alphanumeric CNPJ: both CNPJs in the book, which
// passes its checker.
TEST(CaminhoLongo, AlphanumericCnpjsOfAHolderAndAnAuditorGoIntoTheBook) {
    QFile roteiro(QStringLiteral(ZEKO_TESTES_DIR "/taxfiles/frmArqFSpdR9-cnpj-alfanumerico.cen"));
    ASSERT_TRUE(roteiro.open(QIODevice::ReadOnly));
    QTemporaryDir pasta;
    const cenario::Result r = cenario::runScenarioText(QString::fromUtf8(roteiro.readAll()).replace("$DIR", pasta.path()));
    ASSERT_TRUE(r.ok) << r.line << ": " << r.message.toStdString();
    QFile f(pasta.filePath("ecd.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_EQ(test::VerificadorLeiaute::Ecd("9").verifica(bytes), QStringList());
    EXPECT_TRUE(bytes.contains("|J930|HOLDING PARTICIPACOES SA|12ABC34501DE35|Administrador|205|||||||N|\r\n"))
        << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("|J935|12ABC34501DE35|AUDITORES SA|CVM1|\r\n")) << bytes.toStdString();
}

} // namespace
} // namespace zeko::taxfiles
