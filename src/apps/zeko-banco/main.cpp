// zeko-banco: creates the embedded database from the schema compiled into it,
// fills the reference data (states, municipalities, countries, ...) and the
// function list, with a first company "01" and a first user "ADMIN" allowed to
// open it, and writes the default connection file ZEKO.INI beside the programs
// (kept when one exists already). The first user gets a random password, printed once here and
// stored only scrambled; it has to be changed at the first login.
//   zeko-banco criar [--mes-inicial MM/AAAA] [arquivo]   (default: zeko.db beside the programs)
// The first company books from the month --mes-inicial names (default the
// current month; a later one is refused, its closing date would lie ahead):
// every earlier month is closed.
// On a database server, the connection is a connection file or an ODBC connect
// string (server kind ORACLE); the database must hold no tables yet:
//   zeko-banco criar ZEKO.INI
//   zeko-banco criar "DRIVER={PostgreSQL Unicode};SERVER=...;DATABASE=...;UID=...;PWD=...;"
// A process lock of a program that ended in the middle of its work stays until
// someone removes it (the windows then say the process is in use, naming its
// holder); [arquivo] may be a server's connect string or connection file:
//   zeko-banco bloqueios [arquivo]                  lists the locks
//   zeko-banco libera <empresa> <codigo> [arquivo]  removes a company's lock of that process
//   zeko-banco libera-contabilizacao [arquivo]      removes the posting lock (one for all companies,
//                                                   taken by postings, undos, auxiliary entries and imports)
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Schema.h"
#include "platform/sys/System.h"
#include "registers/initial/BancoInicial.h"
#include "shell/ArquivoConexao.h"
#include "shell/Senha.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace {

const char* const PrimeiroUsuario = "ADMIN";

// Answers the first user's initial password.
QString criaPrimeiraEmpresa(const QString& arquivo, const QDate& mesInicial) {
    using namespace zeko;
    const QFileInfo info(arquivo);
    sessao().BancoDados =
        db::Database::open(db::EmbeddedServerKind, "DATABASE=" + info.fileName() + ";", info.absolutePath());
    const QString senha = registers::CriaBancoInicial(mesInicial);
    sessao().BancoDados.reset();
    return senha;
}

bool ehServidor(const QString& alvo);
zeko::shell::ValoresConexao conexaoDoServidor(const QString& alvo);

std::unique_ptr<zeko::db::Database> abreExistente(const QString& arquivo) {
    if (ehServidor(arquivo)) {
        const auto v = conexaoDoServidor(arquivo);
        return zeko::db::Database::open(v.servidor, v.string, zeko::sys::programFolder());
    }
    const QFileInfo info(arquivo);
    return zeko::db::Database::open(zeko::db::EmbeddedServerKind, "DATABASE=" + info.fileName() + ";",
                                    info.absolutePath());
}

int bloqueios(const QString& arquivo, QTextStream& out) {
    auto db = abreExistente(arquivo);
    int n = 0;
    for (zeko::db::Recordset rs = db->snapshot(
             "SELECT CODIGOEMP, CODIGO, PARAMETRO, CODIGOMATRICULA FROM DOCBLOQUEIO ORDER BY 1, 2");
         !rs.eof(); rs.moveNext(), ++n)
        out << QString::fromUtf8("Empresa %1  Processo %2  Operação %3  Usuário %4\n")
                   .arg(rs.field(0).toString().trimmed(), rs.field(1).toString().trimmed(),
                        rs.field(2).toString().trimmed(), rs.field(3).toString().trimmed());
    for (zeko::db::Recordset rs = db->snapshot(
             "SELECT ALOCK_MATRICULA, ALOCK_PROGRAMA FROM GRLALOCK WHERE ALOCK_ARQUIVO = 'CTBALCON' ORDER BY 1");
         !rs.eof(); rs.moveNext(), ++n)
        out << QString::fromUtf8("Contabilização (todas as empresas)  Programa %1  Usuário %2\n")
                   .arg(rs.field(1).toString().trimmed(), rs.field(0).toString().trimmed());
    if (n == 0) out << QString::fromUtf8("Nenhum processo bloqueado.\n");
    return 0;
}

int liberaContabilizacao(const QString& arquivo, QTextStream& out) {
    auto db = abreExistente(arquivo);
    zeko::db::Transaction t(*db);
    const long n = db->execute("DELETE FROM GRLALOCK WHERE ALOCK_ARQUIVO = 'CTBALCON'");
    t.commit();
    out << QString::fromUtf8("Bloqueios removidos: %1\n").arg(n);
    return n > 0 ? 0 : 1;
}

int libera(const QString& arquivo, const QString& empresa, const QString& codigo, QTextStream& out) {
    auto db = abreExistente(arquivo);
    // The key as the lock routine writes it: a longer code is no code of ours.
    if (codigo.size() > 20 || empresa.size() > 2) {
        out << QString::fromUtf8("Nenhum bloqueio removido.\n");
        return 1;
    }
    zeko::db::Transaction t(*db);
    const long n = db->execute("DELETE FROM DOCBLOQUEIO WHERE CODIGOEMP = ? AND CODIGO = ? ",
                               {empresa, codigo.leftJustified(20, ' ')});
    t.commit();
    out << QString::fromUtf8("Bloqueios removidos: %1\n").arg(n);
    return n > 0 ? 0 : 1;
}

// A connection file or a connect string names a server; anything else is the
// embedded database's file.
bool ehServidor(const QString& alvo) {
    return alvo.contains('=') || alvo.endsWith(".INI", Qt::CaseInsensitive);
}

// A connect string (server kind ORACLE) or a connection file naming a server.
zeko::shell::ValoresConexao conexaoDoServidor(const QString& alvo) {
    using namespace zeko;
    shell::ValoresConexao v{QStringLiteral("ORACLE"), alvo, ".", ""};
    if (!alvo.contains('=')) {
        QString erro;
        if (shell::LeArquivoConexao(alvo, v, &erro) != shell::LeituraConexao::Lido)
            throw db::DbError(db::ErrOpenFailed,
                              QString::fromUtf8("Arquivo de conexão inválido: ") + alvo +
                                  (erro.isEmpty() ? QString() : " (" + erro + ")"),
                              "zeko-banco");
        if (db::isEmbedded(v.servidor)) throw db::DbError(db::ErrOpenFailed,
                                                          QString::fromUtf8("O arquivo de conexão indica o banco embutido: use zeko-banco criar <arquivo do banco>."),
                                                          "zeko-banco");
    }
    return v;
}

// Schema and first data in one transaction: a failure leaves the database empty.
QString criaNoServidor(const QString& alvo, const QDate& mesInicial) {
    using namespace zeko;
    const shell::ValoresConexao v = conexaoDoServidor(alvo);
    db::OpenOptions criacao;
    criacao.creating = true;
    sessao().BancoDados = db::Database::open(v.servidor, v.string, sys::programFolder(), criacao);
    sessao().ConexaoServidor = v.servidor;
    db::Database& db = *sessao().BancoDados;
    db::Transaction t(db);
    db::createServerDatabase(db);
    const QString senha = registers::CriaBancoInicial(mesInicial);
    t.commit();
    sessao().BancoDados.reset();
    return senha;
}

// Runs `passo`; a failure is told on `err` (false).
template <typename F>
bool executa(QTextStream& err, F passo) {
    try {
        passo();
        return true;
    } catch (const zeko::db::DbError& e) {
        err << "zeko-banco: " << e.description() << "\n";
    } catch (const std::exception& e) {
        err << "zeko-banco: " << QString::fromUtf8(e.what()) << "\n";
    }
    return false;
}

void mostraSenha(QTextStream& out, const QString& senha) {
    out << QString::fromUtf8("Usuário inicial: %1  Senha inicial: %2\n").arg(QString::fromLatin1(PrimeiroUsuario), senha);
    out << QString::fromUtf8("Anote a senha: ela não será mostrada de novo e deverá ser trocada no primeiro acesso.\n");
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    QStringList args = app.arguments().mid(1);
    // "--mes-inicial MM/AAAA" (or "--mes-inicial=MM/AAAA") anywhere after "criar".
    QDate mesInicial = zeko::registers::MesInicialPadrao();
    for (qsizetype i = 1; args.value(0) == "criar" && i < args.size(); ++i) {
        QString valor;
        if (args[i] == "--mes-inicial") {
            valor = args.value(i + 1);
            args.remove(i, std::min<qsizetype>(2, args.size() - i));
        } else if (args[i].startsWith("--mes-inicial=")) {
            valor = args[i].mid(14);
            args.remove(i);
        } else {
            continue;
        }
        const std::optional<QDate> lido = zeko::registers::LeMesInicial(valor);
        if (!lido) {
            err << QString::fromUtf8("zeko-banco: mês inicial inválido: \"%1\" (use MM/AAAA, por exemplo 01/%2)\n")
                       .arg(valor)
                       .arg(QDate::currentDate().year());
            return 2;
        }
        // The parameters window takes only a closing date before today.
        if (*lido > zeko::registers::MesInicialPadrao()) {
            err << QString::fromUtf8("zeko-banco: mês inicial posterior ao mês corrente: \"%1\" (use %2 ou um mês anterior)\n")
                       .arg(valor, zeko::registers::MesInicialPadrao().toString("MM/yyyy"));
            return 2;
        }
        mesInicial = *lido;
        --i;
    }
    const QDir pasta(zeko::sys::programFolder());
    const QString cmd = args.value(0);
    if (((cmd == "bloqueios" || cmd == "libera-contabilizacao") && args.size() <= 2) ||
        (cmd == "libera" && (args.size() == 3 || args.size() == 4))) {
        const int n = cmd == "libera" ? 3 : 1;
        const QString alvo = args.size() > n ? args[n] : pasta.filePath("zeko.db");
        const QString file = ehServidor(alvo) ? alvo : QFileInfo(alvo).absoluteFilePath();
        try {
            if (cmd == "libera-contabilizacao") return liberaContabilizacao(file, out);
            return cmd == "bloqueios" ? bloqueios(file, out) : libera(file, args[1], args[2], out);
        } catch (const std::exception& e) {
            err << "zeko-banco: " << QString::fromUtf8(e.what()) << "\n";
            return 1;
        }
    }
    if (args.isEmpty() || args[0] != "criar" || args.size() > 2) {
        err << "uso: zeko-banco criar [--mes-inicial MM/AAAA] [arquivo | arquivo de conexão .INI | string de conexão] | bloqueios [arquivo] | libera <empresa> <codigo> [arquivo] | "
               "libera-contabilizacao [arquivo]\n";
        return 2;
    }
    QString senha;
    if (args.size() == 2 && ehServidor(args[1])) {
        if (!executa(err, [&] {
                zeko::shell::ChaveSenha();
                senha = criaNoServidor(args[1], mesInicial);
            }))
            return 1;
        out << QString::fromUtf8("Banco criado no servidor.\n");
        out << QString::fromUtf8("Primeiro mês aberto da empresa 01: %1\n").arg(mesInicial.toString("MM/yyyy"));
        mostraSenha(out, senha);
        return 0;
    }
    const QString file = QFileInfo(args.size() == 2 ? args[1] : pasta.filePath("zeko.db")).absoluteFilePath();
    if (!executa(err, [&] {
            // The key must be readable before anything is created.
            zeko::shell::ChaveSenha();
            zeko::db::createEmbeddedDatabase(file);
            senha = criaPrimeiraEmpresa(file, mesInicial);
        }))
        return 1;
    out << "Banco criado: " << QDir::toNativeSeparators(file) << "\n";
    out << QString::fromUtf8("Primeiro mês aberto da empresa 01: %1\n").arg(mesInicial.toString("MM/yyyy"));
    mostraSenha(out, senha);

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
