#include "support/TestDb.h"

#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"

#include <QDir>
#include <QRegularExpression>

namespace zeko::test {

TestDb::TestDb() : banco_(dir_.path()) { db_ = banco_.abre(100); }

TestDb::~TestDb() {
    if (daSessao_) sessao().reset();
    db_.reset();
}

std::unique_ptr<db::Database> TestDb::openAnother(int busyTimeoutMs) const { return banco_.abre(busyTimeoutMs); }

void TestDb::createTables(const QString& ddl) {
    db_->executeScript(db_->embedded() ? db::prepareSchemaSql(ddl) : ddl);
}

void TestDb::installAsSession() {
    sessao().reset();
    daSessao_ = true;
    sessao().BancoDados = openAnother();
    sessao().ConexaoServidor = banco_.servidor();
    sessao().ConexaoSeparadorDecimal = ".";
}

QString DuasCasasSql(const db::Database& db, const QString& expressao) {
    return db.embedded() ? "printf('%.2f', " + expressao + ")" : "TO_CHAR(" + expressao + ", 'FM9999999999999990.00')";
}

QString JuntaSql(const db::Database& db, const QString& expressao, const QString& separador) {
    return db.embedded() ? "GROUP_CONCAT(" + expressao + ", '" + separador + "')"
                         : "STRING_AGG(CAST(" + expressao + " AS VARCHAR), '" + separador + "')";
}

QString ComoDevolvido(const db::Database& db, const QString& texto, QChar separador) {
    if (db.embedded()) return texto;
    QStringList partes = texto.split(separador);
    for (QString& p : partes)
        while (p.endsWith(' ')) p.chop(1);
    // A value closed by a marker ("[   ]", "0001 #") loses its blanks there too.
    static const QRegularExpression antesDoFecho(QStringLiteral(" +([\\]#)>])"));
    return partes.join(separador).replace(antesDoFecho, QStringLiteral("\\1"));
}

QString JuntaOrdenadaSql(const db::Database& db, const QString& expressao, const QString& ordem,
                         const QString& separador) {
    return db.embedded() ? "GROUP_CONCAT(" + expressao + ", '" + separador + "')"
                         : "STRING_AGG(CAST(" + expressao + " AS VARCHAR), '" + separador + "' ORDER BY " + ordem + ")";
}

QString ComoDevolvidoLinhas(const db::Database& db, const QString& texto, QChar separador) {
    QStringList linhas = texto.split('\n');
    for (QString& l : linhas) l = ComoDevolvido(db, l, separador);
    return linhas.join('\n');
}

std::map<QString, std::set<QString>> ColunasDasTabelas(db::Database& db) {
    std::map<QString, std::set<QString>> colunas;
    for (db::Recordset rs = db.snapshot("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                                        "'sqlite%'");
         !rs.eof(); rs.moveNext()) {
        const QString tabela = rs.field(0).toString();
        std::set<QString>& c = colunas[tabela.toUpper()];
        for (db::Recordset r = db.snapshot(QString("SELECT name FROM pragma_table_info('%1')").arg(tabela)); !r.eof();
             r.moveNext())
            c.insert(r.field(0).toString().toUpper());
    }
    return colunas;
}

} // namespace zeko::test
