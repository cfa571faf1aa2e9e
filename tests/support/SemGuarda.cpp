// A program that links the platform but exports none of its symbols, so the
// process does not call the guard's functions:
//   zeko_sem_guarda <pasta>
// opens an embedded database made in <pasta> and prints "ABRIU", or "ERRO
// <text>" when the opening is refused. Built as zeko_guardado it exports them,
// as every program does: the opening succeeds.
#include "platform/db/Database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

using namespace zeko;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) return 2;
    const QString arquivo = QDir(QString::fromLocal8Bit(argv[1])).filePath("zeko.db");
    QFile(arquivo).open(QIODevice::WriteOnly);
    db::OpenOptions o;
    o.creating = true;
    try {
        auto banco = db::Database::open(db::EmbeddedServerKind, "DATABASE=" + arquivo + ";", QString(), o);
        banco->execute("CREATE TABLE T (A INTEGER)");
        std::printf("ABRIU\n");
    } catch (const std::exception& e) {
        std::printf("ERRO %s\n", e.what());
        return 1;
    }
    return 0;
}
