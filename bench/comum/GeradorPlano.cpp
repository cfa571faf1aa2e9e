/*
 * Builds the benches' databases, opens them as the session's and copies them for the bare engine.
 * GeraBancos ties the steps together: it clears the old files, lets the given function create and
 * open the database, then copies it. The session holds one database at a time and banco() means
 * that one, so whatever is generated must still be open there when copiaBanco runs.
 */
#include "comum/GeradorPlano.h"

#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>
#include <memory>
#include <stdexcept>

namespace zeko::bench {

namespace {

// The first three counts each become a single digit of the account code, so they must stay at 9 or
// less; PorGrau4 has two digits.
constexpr int Grau1 = 5, PorGrau2 = 5, PorGrau3 = 5, PorGrau4 = 4;
// Counted from the inside out: 1 + 4 = 5 per grade-3 account, 1 + 5 * 5 = 26 per grade-2, 1 + 5 *
// 26 = 131 per grade-1, and 5 * 131 = 655.
constexpr int Sinteticas = Grau1 * (1 + PorGrau2 * (1 + PorGrau3 * (1 + PorGrau4)));

const char* grupoDe(int classe) {
    static const char* grupos[] = {"Ativo", "Passivo", "Passivo PL", "Receita", "Despesa"};
    return grupos[(classe - 1) % 5];
}

} // namespace

namespace {

// The session of every bench: company 01, user BENCH, on the database given
// (the earlier one closed before it was opened).
void abreSessao(std::unique_ptr<db::Database> banco, const QString& tipo) {
    sessao().BancoDados = std::move(banco);
    sessao().ConexaoServidor = tipo;
    sessao().ConexaoSeparadorDecimal = ".";
    sessao().EmpresaCodigo = "01";
    sessao().UsuarioMatricula = "BENCH";
    sessao().EmpresaNomeAbrev = "BENCH";
}

} // namespace

void abreComoSessao(const QString& arquivo) {
    const QFileInfo info(arquivo);
    // The reset comes before the open, so the previous connection is gone even when the same file
    // is opened again.
    sessao().reset();
    abreSessao(db::Database::open(db::EmbeddedServerKind, "DATABASE=" + info.fileName() + ";", info.absolutePath()),
               db::EmbeddedServerKind);
}

void abreServidorComoSessao(const QString& conexao) {
    sessao().reset();
    abreSessao(db::Database::open("ORACLE", conexao, QString()), "ORACLE");
}

// Page by page through SQLite: no other code of the process may open an open
// database's file (its locks would go with the copy's close).
void copiaBanco(const QString& origem, const QString& destino) {
    // This runs on the session's connection, so origem must be the file the session has open; the
    // log of another file would not be touched.
    banco().snapshot("PRAGMA wal_checkpoint(TRUNCATE)");
    QFile::remove(destino);
    sqlite3* de = nullptr;
    sqlite3* para = nullptr;
    // The destination is opened only if the source was, and a failure in either skips the backup.
    bool ok = sqlite3_open_v2(QFile::encodeName(origem).constData(), &de, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
              sqlite3_open(QFile::encodeName(destino).constData(), &para) == SQLITE_OK;
    if (sqlite3_backup* copia = ok ? sqlite3_backup_init(para, "main", de, "main") : nullptr) {
        // -1 asks for all the pages in one step. The finish must follow in any case, as it
        // releases the backup before the connections are closed.
        sqlite3_backup_step(copia, -1);
        ok = sqlite3_backup_finish(copia) == SQLITE_OK;
    } else {
        ok = false;
    }
    // SQLite may hand back a handle even when the open fails, and closing a null one does nothing,
    // so both are closed on every path before the throw.
    sqlite3_close(de);
    sqlite3_close(para);
    if (!ok) throw std::runtime_error("copy failed: " + destino.toStdString());
}

BancosGerados GeraBancos(const QString& pasta, const QString& nome, const std::function<void(const QString&)>& gera) {
    // A --pasta named for the first time does not exist yet: the database could not be created in it.
    if (!QDir().mkpath(pasta)) throw std::runtime_error("não foi possível criar a pasta " + pasta.toStdString());
    const QDir d(pasta);
    const BancosGerados b{d.filePath(nome + ".db"), d.filePath(nome + "-direto.db")};
    // Both files go first, because the generators create their database from nothing.
    QFile::remove(b.arquivo);
    QFile::remove(b.copia);
    gera(b.arquivo);
    copiaBanco(b.arquivo, b.copia);
    return b;
}

PlanoGerado geraPlano(const QString& arquivo, int contas) {
    // For 5000 accounts this leaves 5000 - 655 = 4345 analytic ones. The check below asks for at
    // least 500, so that no grade-4 account is left without one.
    const int analiticas = contas - Sinteticas;
    const int grau4 = Grau1 * PorGrau2 * PorGrau3 * PorGrau4;
    if (analiticas < grau4) throw std::runtime_error("a chart needs at least 1155 accounts");
    db::createEmbeddedDatabase(arquivo);
    abreComoSessao(arquivo);
    PlanoGerado p;
    p.arquivo = arquivo;
    db::Database& b = banco();
    // One transaction holds the whole chart; otherwise SQLite would commit each account by itself.
    db::Transaction t(b);
    b.execute("INSERT INTO Empresa (Codigo, Nome, NomeAbrev) VALUES ('01', 'EMPRESA DE MEDIDA', 'BENCH')");
    b.execute("INSERT INTO PLANO (CODIGOEMP, CODIGOPLANO, DESCRICAO, MOEDA) VALUES ('01', '001', 'PLANO GERAL', 'R$')");
    int reduzido = 0;
    const QDate data(2020, 1, 1);
    // Writes one account. Classes 1 and 5 get sign D and the others C. The reduced code follows
    // the order of creation, parents before children: '1' is 000001, '11' is 000002, '111' is
    // 000003.
    auto conta = [&](const QString& codigo, int grau, int classe) {
        b.execute("INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, SINAL, GRAU, "
                  "PADMONETARIO, ENCERRAMENTO, CODIGOREDUZIDO, RESULTADO, INCIDEIRRF, EXIGEAPLICACAO, EXIGECCUSTO, "
                  "CONTARESULTADO, INATIVA, GRUPO, CODIGOALTERNA, DATAATUAL, CODIGOMATRICULA) "
                  "VALUES ('01', '001', ?, ?, ?, ?, 'H', 'N', ?, ?, 'N', 'N', ?, ' ', 'N', ?, ' ', ?, 'BENCH')",
                  {codigo, QString("CONTA %1 GRAU %2").arg(codigo).arg(grau), classe == 1 || classe == 5 ? "D" : "C",
                   QString::number(grau), QString::number(++reduzido).rightJustified(6, '0'),
                   classe >= 4 ? "S" : "N", grau == 5 && classe == 5 ? "S" : "N", QString(grupoDe(classe)), data});
        ++p.contas;
    };
    // The analytic accounts go evenly under the grade-4 ones, the first getting the rest.
    const int porConta = analiticas / grau4;
    // With 4345 analytic accounts over 500, porConta is 8 and sobra 345: the first 345 grade-4
    // accounts get 9 and the other 155 get 8, and maiorSufixo ends at 9.
    int sobra = analiticas % grau4;
    for (int a = 1; a <= Grau1; ++a) {
        const QString c1 = QString::number(a);
        conta(c1, 1, a);
        for (int b2 = 1; b2 <= PorGrau2; ++b2) {
            const QString c2 = c1 + QString::number(b2);
            conta(c2, 2, a);
            for (int c = 1; c <= PorGrau3; ++c) {
                const QString c3 = c2 + QString::number(c);
                conta(c3, 3, a);
                for (int d = 1; d <= PorGrau4; ++d) {
                    // Branch 1, 2, 3, 4 gives '12304', and its first analytic account is
                    // '1230400001', ten digits long.
                    const QString c4 = c3 + QString::number(d).rightJustified(2, '0');
                    conta(c4, 4, a);
                    p.grau4 << c4;
                    const int n = porConta + (sobra > 0 ? 1 : 0);
                    if (sobra > 0) --sobra;
                    for (int e = 1; e <= n; ++e) conta(c4 + QString::number(e).rightJustified(5, '0'), 5, a);
                    p.maiorSufixo = std::max(p.maiorSufixo, n);
                }
            }
        }
    }
    t.commit();
    return p;
}

} // namespace zeko::bench
