// zeko-banco: creates the embedded database from the schema compiled into it,
// fills the reference data (states, municipalities, countries, ...) and the
// function list, with a first company "01" and a first user "ADMIN" allowed to
// open it, and writes the default connection file ZEKO.INI beside the programs
// (kept when one exists already). The first user gets a random password, printed once here and
// stored only scrambled; it has to be changed at the first login.
//   zeko-banco criar [arquivo]   (default: zeko.db beside the programs)
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Schema.h"
#include "platform/sys/System.h"
#include "registers/geography/BancoInicial.h"
#include "shell/ArquivoConexao.h"
#include "shell/Senha.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace {

const char* const PrimeiroUsuario = "ADMIN";

// Answers the first user's initial password.
QString criaPrimeiraEmpresa(const QString& arquivo) {
    using namespace zeko;
    const QFileInfo info(arquivo);
    sessao().BancoDados =
        db::Database::open(db::EmbeddedServerKind, "DATABASE=" + info.fileName() + ";", info.absolutePath());
    const QString senha = registers::CriaBancoInicial();
    sessao().BancoDados.reset();
    return senha;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args[0] != "criar" || args.size() > 2) {
        err << "uso: zeko-banco criar [arquivo]\n";
        return 2;
    }
    const QDir pasta(zeko::sys::programFolder());
    const QString file = QFileInfo(args.size() == 2 ? args[1] : pasta.filePath("zeko.db")).absoluteFilePath();
    QString senha;
    try {
        // The key must be readable before anything is created.
        zeko::shell::ChaveSenha();
        zeko::db::createEmbeddedDatabase(file);
        senha = criaPrimeiraEmpresa(file);
    } catch (const zeko::db::DbError& e) {
        err << "zeko-banco: " << e.description() << "\n";
        return 1;
    } catch (const std::exception& e) {
        err << "zeko-banco: " << QString::fromUtf8(e.what()) << "\n";
        return 1;
    }
    out << "Banco criado: " << QDir::toNativeSeparators(file) << "\n";
    out << QString::fromUtf8("Usuário inicial: %1  Senha inicial: %2\n").arg(QString::fromLatin1(PrimeiroUsuario), senha);
    out << QString::fromUtf8("Anote a senha: ela não será mostrada de novo e deverá ser trocada no primeiro acesso.\n");

    const QString ini = pasta.filePath("ZEKO.INI");
    if (QFileInfo::exists(ini)) {
        out << QString::fromUtf8("Arquivo de conexão mantido: ") << QDir::toNativeSeparators(ini) << "\n";
        return 0;
    }
    // The programs find a database beside themselves by its name alone.
    const QString banco = QFileInfo(file).absolutePath() == QFileInfo(pasta.path()).absoluteFilePath()
                              ? QFileInfo(file).fileName()
                              : file;
    const QString erro = zeko::shell::GravaArquivoConexao(
        ini, {zeko::db::EmbeddedServerKind, "DATABASE=" + banco + ";", ".", ""});
    if (!erro.isEmpty()) {
        err << "zeko-banco: " << erro << "\n";
        return 1;
    }
    out << QString::fromUtf8("Arquivo de conexão criado: ") << QDir::toNativeSeparators(ini) << "\n";
    return 0;
}
