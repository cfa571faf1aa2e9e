/*
 * Prepares the books that the stress stations post to, reopens them from a folder, and afterwards
 * reads them through for contradictions. CriaBancoEstresse seeds one company, and for a server
 * database it leaves the kind and connect string in the file "banco", which AbreBancoEstresse
 * reads back, so the folder alone is enough to find the database. VerificaInvariantes sums the
 * effectuated lines in memory by account and month and by batch, then holds balances, batch
 * headers and month openings against those sums. A broken rule adds a text to the list and the
 * reading goes on, so one run can report several kinds of damage.
 */
#include "Invariantes.h"

#include "platform/db/Database.h"
#include "platform/db/ReadTransaction.h"
#include "platform/db/Schema.h"
#include "platform/money/Money.h"

#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <QFile>
#include <QFileInfo>
#include <map>
#include <set>
#include <tuple>

namespace zeko::test {

namespace {

// Brings a line's date to the key form of the balance months: 03/02/2025 becomes 01/02/2025.
QDate primeiroDia(const QDate& d) { return QDate(d.year(), d.month(), 1); }

struct Movimento {
    Money debito, credito;
};
// The closing balance is anterior + debito - credito, so an account with more credits than debits
// closes negative: 0 + 0 - 100 = -100, and the next month must open with -100.
struct Saldo {
    Money anterior, debito, credito;
};
using Chave = std::tuple<QString, QString, QDate>; // plan, account, month

// Gives for example "001/2110100001 02/2025".
QString texto(const Chave& k) {
    return QString("%1/%2 %3").arg(std::get<0>(k), std::get<1>(k), std::get<2>(k).toString("MM/yyyy"));
}

// Pending entries: each with its history, none imported without its batch,
// and every origin balanced (the stations post pairs).
void verificaPendentes(db::Database& db, const QString& empresa, QStringList& falhas) {
    // Each query given here must be a COUNT with exactly one placeholder, the company. A COUNT
    // answers one row even when nothing matches, so field 0 is read without testing for the end.
    auto conta = [&](const QString& sql) { return db.snapshot(sql, {empresa}).field(0).toInt(); };
    // Every pending entry came with its history; no history line outlives its entry.
    if (const int n = conta("SELECT COUNT(*) FROM CTBALCON C WHERE C.CODIGOEMP = ? AND NOT EXISTS (SELECT 1 FROM "
                            "CTBALCHI H WHERE H.EMPRESA = C.CODIGOEMP AND H.UNIDADE = C.CODIGOUNIDADE AND "
                            "H.NRO_LANC_CONTABIL = C.NRO_LANC_CONTABIL AND H.LN_LANC_CONTABIL = '01')"))
        falhas << QString("%1 lançamento(s) pendente(s) sem histórico").arg(n);
    // The reverse direction is looser: a history line of whatever number needs its entry, while
    // the query above insists that line '01' exists.
    if (const int n = conta("SELECT COUNT(*) FROM CTBALCHI H WHERE H.EMPRESA = ? AND NOT EXISTS (SELECT 1 FROM "
                            "CTBALCON C WHERE C.CODIGOEMP = H.EMPRESA AND C.CODIGOUNIDADE = H.UNIDADE AND "
                            "C.NRO_LANC_CONTABIL = H.NRO_LANC_CONTABIL)"))
        falhas << QString("%1 linha(s) de histórico sem lançamento").arg(n);
    // Imported exactly when linked to a batch that exists.
    if (const int n = conta("SELECT COUNT(*) FROM CTBALCON C WHERE C.CODIGOEMP = ? AND C.FLAG_CONT_LOTE = 'C' AND "
                            "NOT EXISTS (SELECT 1 FROM LOTEIMPORTADO I, LOTECONTABIL B WHERE I.CTBCODIGOEMP = "
                            "C.CODIGOEMP AND I.CTBCODIGOUNIDADE = C.CODIGOUNIDADE AND I.NRO_LANC_CONTABIL = "
                            "C.NRO_LANC_CONTABIL AND B.CODIGOEMP = I.CODIGOEMP AND B.CODIGOPLANO = I.CODIGOPLANO "
                            "AND B.CODIGOLOTE = I.CODIGOLOTE)"))
        falhas << QString("%1 lançamento(s) importado(s) sem lote").arg(n);
    // Selected by the link's CODIGOEMP, the company of the batch; the entry's own company stands
    // in CTBCODIGOEMP and is what the subquery joins on.
    if (const int n = conta("SELECT COUNT(*) FROM LOTEIMPORTADO I WHERE I.CODIGOEMP = ? AND NOT EXISTS (SELECT 1 "
                            "FROM CTBALCON C WHERE C.CODIGOEMP = I.CTBCODIGOEMP AND C.CODIGOUNIDADE = "
                            "I.CTBCODIGOUNIDADE AND C.NRO_LANC_CONTABIL = I.NRO_LANC_CONTABIL AND "
                            "C.FLAG_CONT_LOTE = 'C')"))
        falhas << QString("%1 vínculo(s) de importação sem lançamento importado").arg(n);
    // Each line of a posting file is a credit and a debit of one amount.
    for (db::Recordset rs = db.snapshot("SELECT ORIGEM_LANC_CONT, SUM(CASE WHEN FLAG_DEB_CRED = 'D' THEN "
                                        "VALOR_LANC_CONT ELSE 0 END), SUM(CASE WHEN FLAG_DEB_CRED = 'D' THEN 0 ELSE "
                                        "VALOR_LANC_CONT END) FROM CTBALCON WHERE CODIGOEMP = ? GROUP BY 1",
                                        {empresa});
         !rs.eof(); rs.moveNext())
        if (rs.field(1).toMoney() != rs.field(2).toMoney())
            falhas << QString("origem %1 sem equilíbrio: D %2 C %3")
                          .arg(rs.field(0).toString(), rs.field(1).toMoney().toPlain(), rs.field(2).toMoney().toPlain());
}

} // namespace

// Ten-digit codes, 1110100001 to 1110100006 and 2110100001 to 2110100006. The number is padded to
// five places, so the codes keep one length and their last five digits tell them apart within a
// group.
QStringList ContasEstresse() {
    QStringList contas;
    for (int i = 1; i <= 6; ++i) contas << QString("11101%1").arg(i, 5, 10, QChar('0'));
    for (int i = 1; i <= 6; ++i) contas << QString("21101%1").arg(i, 5, 10, QChar('0'));
    return contas;
}

// The returned object must outlive every connection to the database. Throws when the file "banco"
// cannot be opened or written, before a row is inserted.
std::unique_ptr<cenario::BancoTeste> CriaBancoEstresse(const QString& pasta) {
    auto banco = std::make_unique<cenario::BancoTeste>(pasta);
    if (!db::isEmbedded(banco->servidor())) {
        // The block must end before AbreBancoEstresse is called below: leaving it destroys the
        // QFile, which flushes and closes it, and only then are both lines there to be read. An
        // embedded database needs no such file, since its absence already means zeko.db in the
        // folder.
        QFile f(QDir(pasta).filePath("banco"));
        if (!f.open(QIODevice::WriteOnly) || f.write((banco->servidor() + "\n" + banco->conexao() + "\n").toUtf8()) < 0)
            throw std::runtime_error("não foi possível gravar o arquivo banco");
    }
    auto db = AbreBancoEstresse(pasta);
    // Declared after the connection, so that it is destroyed before it. The seed rows become
    // visible to other connections together, at the commit.
    db::Transaction t(*db);
    db->execute("INSERT INTO GRLAMOED (AMOED_CODIGO, AMOED_DESCRICAO) VALUES ('R$', 'Real')");
    db->execute("INSERT INTO Empresa (Codigo, Nome, NomeAbrev, MOEDAPADRAO, ENDCOBRANCA, ENDPAGAMENTO, USAVXI) "
                "VALUES (?, 'EMPRESA UM', 'UM', 'R$', '00', '00', 'N')",
                {EmpresaEstresse});
    // Imports closed up to the day before the first month: postings start there.
    db->execute("INSERT INTO PARAMCONTABIL (CodigoEmp, MESATUAL, PLANOATUAL, MESfechamentoImp) VALUES (?, ?, ?, ?)",
                {EmpresaEstresse, MesInicialEstresse, PlanoEstresse, MesInicialEstresse.addDays(-1)});
    db->execute("INSERT INTO PLANO (CODIGOEMP, CODIGOPLANO, DESCRICAO, MOEDA) VALUES (?, ?, 'PLANO GERAL', 'R$')",
                {EmpresaEstresse, PlanoEstresse});
    // The reduced code is the first digit plus the last five: 1110100003 gives 100003 and
    // 2110100003 gives 200003, so the two groups do not collide.
    for (const QString& c : ContasEstresse())
        db->execute("INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, GRAU, CODIGOREDUZIDO, "
                    "INATIVA) VALUES (?, ?, ?, 'CONTA', '5', ?, 'N')",
                    {EmpresaEstresse, PlanoEstresse, c, c.left(1) + c.right(5)});
    t.commit();
    return banco;
}

// Without a readable file "banco" the folder is taken to hold the embedded database.
std::unique_ptr<db::Database> AbreBancoEstresse(const QString& pasta, QString* servidor, QString* conexao) {
    QString tipo = db::EmbeddedServerKind, texto = "DATABASE=zeko.db;";
    QFile f(QDir(pasta).filePath("banco"));
    if (f.open(QIODevice::ReadOnly)) {
        const QStringList l = QString::fromUtf8(f.readAll()).split('\n');
        // QStringList::value answers an empty string for a missing line instead of failing, so a
        // truncated file shows up as an error of the open, not as an access out of range.
        tipo = l.value(0);
        texto = l.value(1);
    }
    // Both answers are filled in before the open, so the caller has them even when the open
    // throws. For the embedded kind the full path is given, because the text used here names
    // zeko.db relative to the folder.
    if (servidor) *servidor = tipo;
    if (conexao) *conexao = db::isEmbedded(tipo) ? QDir(pasta).filePath("zeko.db") : texto;
    return db::Database::open(tipo, texto, pasta);
}

// Tries at least once, even with esperaMs at 0. The limit governs when a new wait may begin; an
// attempt that is itself slow can run past it.
std::unique_ptr<db::Database> AbreBancoEstresseComEspera(const QString& pasta, int esperaMs, QString* servidor) {
    QElapsedTimer relogio;
    relogio.start();
    for (;;) {
        try {
            return AbreBancoEstresse(pasta, servidor);
        } catch (const db::DbError& e) {
            // Only a failed open is worth repeating; other database errors go straight to the
            // caller. The coming second is counted in advance: with esperaMs 5000, a failure at
            // 3900 ms waits again, one at 4100 ms is thrown, since 4100 + 1000 passes 5000.
            if (e.number() != db::ErrOpenFailed || relogio.elapsed() + 1000 > esperaMs) throw;
        }
        QThread::msleep(1000);
    }
}

QStringList VerificaInvariantes(db::Database& db, const QString& empresa) {
    QStringList falhas;
    // One moment for every read: on a server a killed station's last statement
    // may still commit while they run, and reads apart would each see another state.
    const db::ReadTransaction leitura(db);
    if (db.embedded()) {
        db::Recordset rs = db.snapshot("PRAGMA integrity_check");
        if (rs.eof() || rs.field(0).toString() != "ok")
            falhas << "integrity_check: " + (rs.eof() ? QString("(vazio)") : rs.field(0).toString());
    }

    // Effectuated lines per account and month, and per batch.
    std::map<Chave, Movimento> efetivado;
    // The dates start invalid, which stands for "no line seen yet".
    struct Lote {
        Money debito, credito;
        QDate primeira, ultima;
        int linhas = 0;
    };
    std::map<std::pair<QString, QString>, Lote> lotes;
    // The join keeps only lines whose batch is marked processed; lines of open batches must not
    // count, as the balances are compared with effectuated lines alone.
    for (db::Recordset rs = db.snapshot(
             "SELECT L.CODIGOPLANO, L.CODIGOLOTE, L.CODIGOCONTA, L.DATALANCAMENTO, L.VALOR, L.SINAL "
             "FROM LOTEDETALHE L, LOTECONTABIL B WHERE L.CODIGOEMP = ? AND B.CODIGOEMP = L.CODIGOEMP AND "
             "B.CODIGOPLANO = L.CODIGOPLANO AND B.CODIGOLOTE = L.CODIGOLOTE AND B.PROCESSADO = 'S'",
             {empresa});
         !rs.eof(); rs.moveNext()) {
        // Codes are trimmed here and in the reads below, so that padded and unpadded forms of a
        // code meet under the same map key.
        const QString plano = rs.field(0).toString().trimmed(), conta = rs.field(2).toString().trimmed();
        const QDate dia = rs.field(3).toDate();
        const Money valor = rs.field(4).toMoney();
        const bool debito = rs.field(5).toString() == "D";
        // The month comes from the line, not from the batch, so a batch wrongly spread over two
        // months still adds each line to the month of its own date. Indexing creates a missing
        // entry with zero sums.
        Movimento& m = efetivado[{plano, conta, primeiroDia(dia)}];
        Lote& l = lotes[{plano, rs.field(1).toString().trimmed()}];
        (debito ? m.debito : m.credito) += valor;
        (debito ? l.debito : l.credito) += valor;
        ++l.linhas;
        // An invalid QDate sorts before every valid one, so without the isValid test the
        // comparison would never be true and primeira would stay unset.
        if (!l.primeira.isValid() || dia < l.primeira) l.primeira = dia;
        if (!l.ultima.isValid() || dia > l.ultima) l.ultima = dia;
    }
    for (const auto& [k, l] : lotes) {
        if (l.debito != l.credito)
            falhas << QString("lote efetivado %1/%2 sem equilíbrio: D %3 C %4")
                          .arg(k.first, k.second, l.debito.toPlain(), l.credito.toPlain());
        // An entry exists only because a line created it, so both dates were set. Lines of 10/01
        // and 31/01 pass; 03/02 and 03/03 do not.
        if (primeiroDia(l.primeira) != primeiroDia(l.ultima))
            falhas << QString("lote efetivado %1/%2 em dois meses").arg(k.first, k.second);
    }
    // The header of an effectuated batch states its lines and its credit total.
    for (db::Recordset rs = db.snapshot("SELECT CODIGOPLANO, CODIGOLOTE, QTDELINHAS, VALOR FROM LOTECONTABIL "
                                        "WHERE CODIGOEMP = ? AND PROCESSADO = 'S'",
                                        {empresa});
         !rs.eof(); rs.moveNext()) {
        const std::pair<QString, QString> k{rs.field(0).toString().trimmed(), rs.field(1).toString().trimmed()};
        // A processed batch without lines is missing from the map; its header must then state 0
        // lines and a zero total.
        const auto l = lotes.find(k);
        const int linhas = l == lotes.end() ? 0 : l->second.linhas;
        const Money credito = l == lotes.end() ? Money() : l->second.credito;
        const int linhasCabecalho = int(rs.field(2).toInt());
        const Money valorCabecalho = rs.field(3).toMoney();
        // NULL is tested apart from the amounts, so that a header never filled in cannot pass as
        // zero for a batch without lines.
        if (rs.field(2).isNull() || rs.field(3).isNull() || linhasCabecalho != linhas || valorCabecalho != credito)
            falhas << QString("lote efetivado %1/%2: cabeçalho com %3 linha(s) e %4, as linhas são %5 e somam %6")
                          .arg(k.first, k.second)
                          .arg(rs.field(2).isNull() ? QString("nulo") : QString::number(linhasCabecalho))
                          .arg(rs.field(3).isNull() ? QString("nulo") : valorCabecalho.toPlain())
                          .arg(linhas)
                          .arg(credito.toPlain());
    }

    // MES is taken as stored, not brought to the first of the month. A row with movement dated on
    // another day therefore finds no partner and is reported as a difference.
    std::map<Chave, Saldo> saldos;
    for (db::Recordset rs = db.snapshot("SELECT CODIGOPLANO, CODIGOCONTA, MES, SALDOANTERIOR, DEBITO, CREDITO "
                                        "FROM SALDOCONTABIL WHERE CODIGOEMP = ?",
                                        {empresa});
         !rs.eof(); rs.moveNext())
        saldos[{rs.field(0).toString().trimmed(), rs.field(1).toString().trimmed(), rs.field(2).toDate()}] = {
            rs.field(3).toMoney(), rs.field(4).toMoney(), rs.field(5).toMoney()};

    // Debits and credits stored = effectuated, row by row, both ways.
    std::set<Chave> chaves;
    for (const auto& [k, v] : efetivado) chaves.insert(k);
    for (const auto& [k, v] : saldos) chaves.insert(k);
    // Going through the union catches both a balance without lines and lines without a balance;
    // the missing side counts as zero. With 30.00 effectuated and 31.00 stored, the debits differ
    // and the key is named.
    for (const Chave& k : chaves) {
        const auto e = efetivado.find(k);
        const auto s = saldos.find(k);
        const Money de = e == efetivado.end() ? Money() : e->second.debito;
        const Money ce = e == efetivado.end() ? Money() : e->second.credito;
        const Money ds = s == saldos.end() ? Money() : s->second.debito;
        const Money cs = s == saldos.end() ? Money() : s->second.credito;
        if (de != ds || ce != cs)
            falhas << QString("saldo %1: gravado D %2 C %3, lançamentos efetivados D %4 C %5")
                          .arg(texto(k), ds.toPlain(), cs.toPlain(), de.toPlain(), ce.toPlain());
        // A row without movement is legitimate while it carries an opening balance; only one with
        // all three amounts at zero is reported.
        if (s != saldos.end() && s->second.anterior.isZero() && ds.isZero() && cs.isZero())
            falhas << "saldo " + texto(k) + " todo zerado";
    }

    // Closed months: the next month opens with this one's closing balance.
    db::Recordset aberto = db.snapshot("SELECT MESATUAL FROM PARAMCONTABIL WHERE CODIGOEMP = ?", {empresa});
    // Without a parameter row there is no open month to stop at, and without balances there is
    // nothing to carry.
    if (!aberto.eof() && !saldos.empty()) {
        const QDate mesAtual = primeiroDia(aberto.field(0).toDate());
        std::set<std::pair<QString, QString>> contas;
        QDate primeiro;
        for (const auto& [k, v] : saldos) {
            contas.insert({std::get<0>(k), std::get<1>(k)});
            if (!primeiro.isValid() || std::get<2>(k) < primeiro) primeiro = std::get<2>(k);
        }
        // Compares each closed month with its successor and stops before the open month. With
        // balances from 01/2025 and 02/2025 open, only January against February is checked.
        for (QDate m = primeiro; m.addMonths(1) <= mesAtual; m = m.addMonths(1)) {
            // Accounts come from all months, so one whose row is missing in either month is still
            // compared, with zero in its place. An account closing at 0 + 100 - 0 = 100 fails if
            // the next month has no row for it.
            for (const auto& [plano, conta] : contas) {
                const auto s = saldos.find({plano, conta, m});
                const auto p = saldos.find({plano, conta, m.addMonths(1)});
                const Money fecha = s == saldos.end()
                                        ? Money()
                                        : s->second.anterior + s->second.debito - s->second.credito;
                const Money abre = p == saldos.end() ? Money() : p->second.anterior;
                if (fecha != abre)
                    falhas << QString("mês fechado %1 conta %2/%3: saldo final %4, saldo anterior do mês seguinte %5")
                                  .arg(m.toString("MM/yyyy"), plano, conta, fecha.toPlain(), abre.toPlain());
            }
        }
    }
    // Every header's dates of its lines are as wide as its lines: the month rule reads them.
    const QString dasLinhas = "FROM LOTEDETALHE D WHERE D.CODIGOEMP = C.CODIGOEMP AND D.CODIGOPLANO = C.CODIGOPLANO "
                              "AND D.CODIGOLOTE = C.CODIGOLOTE AND D.LINHALOTE IS NOT NULL)";
    // Looks at every batch of the company, processed or not, but passes over those without lines.
    // A header may be wider than its lines: 01/01 to 31/01 is accepted for lines of 10/01 only.
    for (db::Recordset rs = db.snapshot(
             "SELECT CODIGOPLANO, CODIGOLOTE, DATAPRIMEIRA, DATAULTIMA, PRIMEIRA, ULTIMA FROM (SELECT C.CODIGOPLANO, "
             "C.CODIGOLOTE, C.DATAPRIMEIRA, C.DATAULTIMA, (SELECT MIN(D.DATALANCAMENTO) " +
                 dasLinhas + " AS PRIMEIRA, (SELECT MAX(D.DATALANCAMENTO) " + dasLinhas +
                 " AS ULTIMA FROM LOTECONTABIL C WHERE C.CODIGOEMP = ?) X WHERE PRIMEIRA IS NOT NULL AND "
                 "(DATAPRIMEIRA IS NULL OR DATAPRIMEIRA > PRIMEIRA OR DATAULTIMA IS NULL OR DATAULTIMA < ULTIMA)",
             {empresa});
         !rs.eof(); rs.moveNext()) {
        const auto dia = [&rs](int i) {
            return rs.field(i).isNull() ? QString("nula") : rs.field(i).toDate().toString("dd/MM/yyyy");
        };
        falhas << QString("lote %1/%2: cabeçalho com as datas %3 a %4, as linhas vão de %5 a %6")
                      .arg(rs.field(0).toString().trimmed(), rs.field(1).toString().trimmed(), dia(2), dia(3), dia(4),
                           dia(5));
    }
    // Still inside the read transaction opened at the top, so entries and import links are seen at
    // the same moment as the batches.
    verificaPendentes(db, empresa, falhas);
    return falhas;
}

} // namespace zeko::test
