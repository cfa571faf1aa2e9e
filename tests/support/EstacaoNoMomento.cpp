/*
 * Prepares a database the program can start on, then hooks the statement watch. When a statement
 * names a waiting point, the hook runs the other station's save and a start of the program before
 * returning, which holds the writer meanwhile. Failures gather as text for the test to read.
 */
#include "support/EstacaoNoMomento.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "shell/ArquivoConexao.h"
#include "support/ProcessoFilho.h"

#include <QDir>

namespace zeko::test {

EstacaoNoMomento::EstacaoNoMomento(TestDb& db, CaixaDeMatricula& caixa, QStringList pontos, QStringList sql)
    : db_(db), caixa_(caixa), pontos_(std::move(pontos)), sql_(std::move(sql)) {
    db::Database& d = db_.db();
    // Inserted only when absent, so a fixture that already has the user or a permission keeps its
    // own.
    if (d.snapshot("SELECT 1 FROM GRLAMATR WHERE AMATR_MATRICULA = 'USR01'").eof())
        d.execute("INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME, AMATR_STS_ATIVA) VALUES ('USR01', 'USUARIO UM', 'S')");
    if (d.snapshot("SELECT 1 FROM Permissao WHERE CodigoEmp = '01'").eof())
        d.execute("INSERT INTO Permissao VALUES ('01', 'USR01', '0')");
    d.execute("UPDATE Empresa SET MOEDAPADRAO = 'R$', ENDCOBRANCA = '00', ENDPAGAMENTO = '00', USAVXI = 'N' WHERE "
              "Codigo = '01'");
    shell::GravaArquivoConexao(QDir(db_.folder()).filePath("CTB.INI"), {db_.servidor(), db_.conexao(), ".", ""});
    caixa_.aoComecar([this](const QString& texto) {
        for (qsizetype i = 0; i < pontos_.size(); ++i)
            if (texto.contains(pontos_[i])) {
                // Taking the point out of the list first makes it fire once; the return allows one
                // hold per statement.
                segura(pontos_.takeAt(i));
                return;
            }
    });
}

// The hook captures this object, so it must go before the object does.
EstacaoNoMomento::~EstacaoNoMomento() { caixa_.aoComecar({}); }

void EstacaoNoMomento::segura(const QString& ponto) {
    vistos_ << ponto;
    try {
        // A failed save is noted, not thrown on through the SQLite callback this runs in.
        auto outra = db_.openAnother(2000);
        db::Transaction t(*outra);
        for (const QString& s : sql_) outra->execute(s);
        t.commit();
    } catch (const std::exception& e) {
        falhas_ << ponto + ": a outra estação não gravou: " + QString::fromUtf8(e.what());
    }
    const Filho f = executaFilho({"programa", db_.folder(), "ZEKOCTB", "CTB.INI             01        USR01"});
    if (!f.terminou || !f.normal || f.codigo != 0 || !f.caixas.isEmpty())
        falhas_ << ponto + ": o programa não iniciou: " + f.caixas.join(" / ") + " " + f.saida.right(300);
}

} // namespace zeko::test
