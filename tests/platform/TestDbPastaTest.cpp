// A test's database goes with its folder, also when it was the session's: the
// guard keeps an open database's files, and the session's connection, left
// open, kept the folder with its zeko.db after every such test.
#include "common/Sessao.h"
#include "support/TestDb.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace zeko;

TEST(TestDbPasta, GoesWithItsFolderAlsoAsTheSessionsDatabase) {
    for (const bool daSessao : {false, true}) {
        SCOPED_TRACE(daSessao ? "the session's" : "its own");
        QString pasta;
        {
            test::TestDb t;
            if (daSessao) t.installAsSession();
            pasta = t.folder();
            t.db().execute("INSERT INTO SITUACAOCRED (Codigo, NOME) VALUES ('A', 'LIBERADO')");
            if (daSessao) sessao().BancoDados->execute("INSERT INTO SITUACAOCRED (Codigo, NOME) VALUES ('B', 'ÉVORA')");
        }
        EXPECT_FALSE(QFileInfo::exists(pasta)) << pasta.toStdString();
        EXPECT_FALSE(sessao().BancoDados);
    }
}
