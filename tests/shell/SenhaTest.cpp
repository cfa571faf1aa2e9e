/*
 * Checks how passwords are scrambled and reversed with a key, which new passwords are refused and
 * why, when a password expires, and where the key comes from. The scrambling tests pass a fixed
 * key and touch no shared state. The message and key tests change the global session, message
 * service or program context and put them back themselves, since no fixture does it for them.
 */
#include "common/Erro.h"
#include "common/Sessao.h"
#include "platform/ui/Messages.h"
#include "shell/ContextoPrograma.h"
#include "shell/Senha.h"
#include "common/MostraErro.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zeko;
using namespace zeko::shell;

namespace {

// Fixes the key so that results can be worked out by hand. The last argument limits the first
// position to the 26 letters.
QString embaralha(const QString& t, bool letra = false) { return EmbaralhaSenha(t, true, "KOLVIDRS", letra); }
QString desembaralha(const QString& t, bool letra = false) { return EmbaralhaSenha(t, false, "KOLVIDRS", letra); }

// The samples include digits in the first position and a password equal to the key, where text and
// shift are the same letters.
TEST(EmbaralhaSenha, DesembaralharDevolveASenha) {
    for (const QString& s : {QString("A1B2C3D4"), QString("ZZZZ9999"), QString("09AZ8Y7X"), QString("KOLVIDRS")}) {
        EXPECT_EQ(embaralha(s).size(), 8);
        EXPECT_EQ(desembaralha(embaralha(s)), s) << s.toStdString();
    }
    // Letters only in the first position with the first-letter rule.
    EXPECT_EQ(desembaralha(embaralha("Q1W2E3R4", true), true), "Q1W2E3R4");
}

// Each position moves its own key letter forward by the symbol's index, counted from 0. "A" moves
// nothing, and "C" has index 2, so K becomes M.
TEST(EmbaralhaSenha, PrimeiroSimboloAndaAPartirDaLetraDaChave) {
    // "A" is the first symbol: the key's own letter; the third symbol, two after it.
    EXPECT_EQ(embaralha("AAAAAAAA"), "KOLVIDRS");
    EXPECT_EQ(embaralha("C0000000").left(1), "M");
    // Counted cyclically: "9" is the last symbol, one before the key letter.
    EXPECT_EQ(embaralha("90000000").left(1), "J");
    // Lower case is the same password.
    EXPECT_EQ(embaralha("abcdefg1"), embaralha("ABCDEFG1"));
}

// The result has 8 characters whatever the input length, with blanks for positions that have no
// text. A symbol without a place also gives a blank, so it cannot be recovered afterwards.
TEST(EmbaralhaSenha, TextoCurtoUsaSoParteDaChave) {
    const QString r = embaralha("AAA");
    EXPECT_EQ(r, "KOL     ");
    EXPECT_EQ(embaralha(""), "        ");
    // A symbol outside the alphabet gives a blank.
    EXPECT_EQ(embaralha("AA-AAAAA"), "KO VIDRS");
    // Over the 26 letters, a digit in the first position has no place.
    EXPECT_EQ(embaralha("1AAAAAAA", true), " OLVIDRS");
}

// An empty reason means the password is accepted. "ABC1    " has 8 characters, a letter and a
// digit, but its trailing blanks do not count, so it is refused for its length.
TEST(Senha, RegrasDaNovaSenha) {
    struct Caso {
        const char* senha;
        bool primeiraLetra;
        const char* motivo;
    } casos[] = {
        {"ABCDEFG1", false, ""},
        {"1ABCDEFG", false, ""},
        {"ABCDEFGH", false, "A senha deverá pelo menos um caráter numérico."},
        {"12345678", false, "A senha deverá pelo menos um caráter alfabético."},
        {"ABC1    ", false, "A senha deverá ser de 8 posições."},
        {"1ABCDEFG", true, "A primeira posição deverá ser alfabética e maiúscula."},
        {"A1BCDEFG", true, ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(RegraSenhaRecusada(c.senha, c.primeiraLetra), QString::fromUtf8(c.motivo)) << c.senha;
}

// This check is looser than the rule for new passwords: "ab12    " passes although it is short and
// in lower case. Four calls therefore leave three messages.
TEST(Senha, VerificaCaracteres) {
    ui::ScriptedMessages msgs;
    ui::setMessageService(&msgs);
    sessao().ConexaoServidor = "SQLITE";
    // As the login window shows them.
    const auto mostra = [](const QString& senha) {
        // The check only returns its notices, and showing them is a separate step. True means the
        // password was refused.
        const Avisos a = VerificaCaracteresSenha(senha);
        MostraAvisos(a);
        return !a.vazio();
    };
    EXPECT_TRUE(mostra("        "));
    EXPECT_TRUE(mostra("AB-12345"));
    EXPECT_FALSE(mostra("ab12    "));
    sessao().ConexaoServidor = ServidorPrimeiraLetra;
    EXPECT_TRUE(mostra("1ABCDEFG"));
    sessao().ConexaoServidor.clear();
    // The service points to a local object, so it is reset before the assertion below can leave
    // the test early.
    ui::setMessageService(nullptr);
    ASSERT_EQ(msgs.shown.size(), 3);
    EXPECT_EQ(msgs.shown[0].text, QString::fromUtf8("Senha não cadastrada. Favor cadastrar a sua senha."));
    EXPECT_EQ(msgs.shown[1].text, QString::fromUtf8("Verifique a senha digitada."));
    EXPECT_EQ(msgs.shown[1].icon, ui::MsgIcon::Exclamation);
    EXPECT_EQ(msgs.shown[2].text, QString::fromUtf8("Verifique a senha digitada."));
}

// The day three months after the change is still valid, and the next day is not. From 30 November
// the limit falls on 28 February, the last day of that month. All zeros count as expired, while an
// empty text or a month 13 raises an error.
TEST(Senha, ExpiraTresMesesDepoisDaTroca) {
    EXPECT_FALSE(SenhaExpirada("20260115", QDate(2026, 4, 15)));
    EXPECT_TRUE(SenhaExpirada("20260115", QDate(2026, 4, 16)));
    // The end of a shorter month.
    EXPECT_FALSE(SenhaExpirada("20251130", QDate(2026, 2, 28)));
    EXPECT_TRUE(SenhaExpirada("20251130", QDate(2026, 3, 1)));
    EXPECT_TRUE(SenhaExpirada("00000000", QDate(2000, 1, 1)));
    EXPECT_THROW(SenhaExpirada("", QDate(2026, 1, 1)), ErroExecucao);
    EXPECT_THROW(SenhaExpirada("20261301", QDate(2026, 1, 1)), ErroExecucao);
}

TEST(Senha, SenhaInicialAleatoriaEValida) {
    QSet<QString> vistas;
    for (int i = 0; i < 200; ++i) {
        const QString s = GeraSenhaInicial();
        ASSERT_EQ(s.size(), 8);
        EXPECT_TRUE(RegraSenhaRecusada(s, false).isEmpty()) << s.toStdString();
        for (QChar c : s) EXPECT_TRUE(AlfabetoSenha.contains(c));
        vistas.insert(s);
    }
    // The passwords are random, so a few repeats among the 200 are tolerated.
    EXPECT_GT(vistas.size(), 190);
}

TEST(Senha, ChaveVemDaConfiguracao) {
    QTemporaryDir dir;
    // The context is global, so a copy is kept and restored at the end.
    const ContextoPrograma antes = contextoPrograma();
    contextoPrograma().pasta = dir.path();
    // The folder has no zeko.conf yet, so the default key applies.
    EXPECT_EQ(ChaveSenha(), ChaveSenhaPadrao);
    auto escreve = [&](const QByteArray& conteudo) {
        // The file object closes when the lambda returns, so the content is on disk before the key
        // is read. Opening for writing also discards the earlier content.
        QFile f(QDir(dir.path()).filePath("zeko.conf"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    };
    escreve("[Senhas]\nChave=QWERTYUI\n");
    EXPECT_EQ(ChaveSenha(), "QWERTYUI");
    EXPECT_EQ(EmbaralhaSenha("AAAAAAAA", "1"), "QWERTYUI");
    EXPECT_EQ(EmbaralhaSenha("QWERTYUI", "2"), "AAAAAAAA");
    // A key that would scramble to blanks is refused, never used.
    for (const QByteArray& ruim : {QByteArray("Chave=ABC\n"), QByteArray("Chave=ABCDEFG1\n"), QByteArray("Chave=abcdefgh\n")}) {
        // The three keys fail for length, for a digit and for lower case.
        escreve("[Senhas]\n" + ruim);
        EXPECT_THROW(ChaveSenha(), ErroExecucao) << ruim.constData();
    }
    contextoPrograma() = antes;
}

} // namespace
