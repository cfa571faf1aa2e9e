/*
 * Checks that a default folder is stored per company, user and option, and how a file path yields
 * its folder. The first test writes and reads through a test database installed as the session,
 * which is global and so is reset at the end. The second needs a real directory, because a folder
 * counts as valid here when it exists.
 */
#include "common/PastaPadrao.h"
#include "common/Sessao.h"
#include "platform/sys/System.h"
#include "platform/ui/Messages.h"
#include "support/TestDb.h"
#include "common/MostraErro.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace zeko;

TEST(PastaPadrao, StoredPerCompanyUserAndOption) {
    test::TestDb t;
    t.installAsSession();
    sessao().EmpresaCodigo = "01";
    const QString usuario = "USR01          ";
    EXPECT_EQ(Mostrado(LePastaPadrao(usuario, "EXPGRID   ")), "");
    EXPECT_TRUE(Mostrado(GravaPastaPadrao(usuario, "EXPGRID   ", "/tmp/a")));
    // The second write replaces the first, so the read below gives /tmp/b alone.
    EXPECT_TRUE(Mostrado(GravaPastaPadrao(usuario, "EXPGRID   ", "/tmp/b")));
    EXPECT_EQ(Mostrado(LePastaPadrao(usuario, "EXPGRID   ")).trimmed(), "/tmp/b");
    EXPECT_EQ(Mostrado(LePastaPadrao("OUTRO          ", "EXPGRID   ")), "");
    // Nothing but the company changes here, so the empty answer shows it is part of the key.
    sessao().EmpresaCodigo = "02";
    EXPECT_EQ(Mostrado(LePastaPadrao(usuario, "EXPGRID   ")), "");
    // A folder longer than the column is not remembered, never stored cut.
    EXPECT_FALSE(Mostrado(GravaPastaPadrao(usuario, "EXPGRID   ", "/" + QString(160, 'a'))));
    EXPECT_EQ(Mostrado(LePastaPadrao(usuario, "EXPGRID   ")), "");
    sessao().reset();
}

TEST(PastaPadrao, FolderOfAPath) {
    QTemporaryDir dir;
    const QString existe = dir.path();
    const struct {
        QString caminho;
        QString parte;
        bool invalida;
    } casos[] = {
        {existe + "/arq.txt", existe, false},
        {existe + "/nao/arq.txt", existe + "/nao", true},
        {"arq.txt", "a:", true},
        {"", "", false},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(ParteDaPasta(c.caminho), c.parte) << c.caminho.toStdString();
        EXPECT_EQ(PastaArquivoInvalida(c.caminho), c.invalida) << c.caminho.toStdString();
    }
    // A path whose folder is missing falls back to the program folder.
    EXPECT_EQ(ObtemPastaArquivo(existe + "/nao/arq.txt"), sys::programFolder());
    EXPECT_TRUE(PastaUtilizavel(existe));
    EXPECT_FALSE(PastaUtilizavel("relativa"));
}
