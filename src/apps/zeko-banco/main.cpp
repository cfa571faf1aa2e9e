// zeko-banco: creates the embedded database from the schema compiled into it.
//   zeko-banco criar [arquivo]   (default: zeko.db beside the programs)
#include "platform/db/DbError.h"
#include "platform/db/Schema.h"
#include "platform/sys/System.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args[0] != "criar" || args.size() > 2) {
        err << "uso: zeko-banco criar [arquivo]\n";
        return 2;
    }
    const QString file = args.size() == 2 ? args[1] : QDir(zeko::sys::programFolder()).filePath("zeko.db");
    try {
        zeko::db::createEmbeddedDatabase(file);
    } catch (const zeko::db::DbError& e) {
        err << "zeko-banco: " << e.description() << "\n";
        return 1;
    }
    out << "Banco criado: " << QDir::toNativeSeparators(file) << "\n";
    return 0;
}
