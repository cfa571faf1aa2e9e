#include "accounting/closing/FechamentoPeriodo.h"

#include "accounting/common/BloqueioProcesso.h"
#include "accounting/common/ModCTB.h"
#include "common/Dialeto.h"
#include "common/OrdemTexto.h"
#include "common/Conversoes.h"
#include "common/Textos.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"

#include <algorithm>
#include <map>
#include <optional>

namespace zeko::accounting {

namespace {

QDate primeiroDia(const QDate& d) { return QDate(d.year(), d.month(), 1); }
QDate proximoMes(const QDate& d) { return primeiroDia(d).addMonths(1); }

// Runs the writes under the lock and in one transaction; a write that finds
// it must not go on returns false and nothing is kept.
template <class Escrita>
ResultadoFechamento sobBloqueio(const QString& empresa, Escrita escreve, const std::function<bool()>& confirma = {}) {
    ResultadoFechamento r;
    {
        // Given back before the answer leaves: a failed release is among its messages.
        BloqueioProcesso bloqueio(empresa, ProcessoSaldoContabil, ParametroFechamento, r.avisos);
        if (bloqueio.ocupado()) {
            r.avisos.avisa(MsgProcessoEmUso);
            r.desfecho = DesfechoFechamento::Ocupado;
        } else if (confirma && !confirma()) {
            r.desfecho = DesfechoFechamento::Cancelado;
        } else {
            db::Database& db = banco();
            try {
                db::Transaction t(db);
                if (escreve(db)) t.commit();
                r.desfecho = DesfechoFechamento::Concluido;
            } catch (const std::exception&) {
                // The window closes itself after the box; the program goes on.
                r.avisos.falha({}, true, false);
                r.desfecho = r.avisos.bloqueio() ? DesfechoFechamento::Bloqueado : DesfechoFechamento::Falhou;
            }
        }
    }
    return r;
}

// Another station may have reopened earlier months since the window looked: a
// month past the open one is neither closed (the months before it would count
// as closed with balances never carried) nor reopened (that would close them).
bool depoisDoMesAberto(db::Database& db, const QString& empresa, const QDate& mes) {
    db::Recordset rs = db.snapshot("SELECT MESATUAL FROM PARAMCONTABIL WHERE CODIGOEMP = ? ", {empresa});
    return !rs.eof() && !rs.field(0).isNull() && primeiroDia(rs.field(0).toDate()) < primeiroDia(mes);
}

void atualizaMesAtual(db::Database& db, const QString& empresa, const QDate& mes) {
    db.execute("UPDATE PARAMCONTABIL SET MESATUAL = ? WHERE CODIGOEMP = ? ", {mes, empresa});
}

} // namespace

std::vector<LoteAbertoNoMes> LotesAbertosNoMes(const QString& empresa, const QDate& mes) {
    const QDate de = primeiroDia(mes), ate = proximoMes(mes);
    std::vector<LoteAbertoNoMes> lotes;
    for (db::Recordset rs = banco().snapshot(
             "SELECT PLANO.CODIGOPLANO AS CODPLANO, PLANO.DESCRICAO AS DESCPLANO, LOTECONTABIL.CODIGOLOTE AS CODLOTE, "
             "LOTECONTABIL.DESCRICAO AS DESCLOTE FROM LOTECONTABIL, PLANO WHERE PLANO.CODIGOEMP = ? AND "
             "LOTECONTABIL.CODIGOEMP = PLANO.CODIGOEMP AND LOTECONTABIL.CODIGOPLANO = PLANO.CODIGOPLANO AND "
             "LOTECONTABIL.PROCESSADO = 'N' AND EXISTS (SELECT 1 FROM LOTEDETALHE WHERE LOTEDETALHE.CODIGOEMP = "
             "LOTECONTABIL.CODIGOEMP AND LOTEDETALHE.CODIGOPLANO = LOTECONTABIL.CODIGOPLANO AND "
             "LOTEDETALHE.CODIGOLOTE = LOTECONTABIL.CODIGOLOTE AND LOTEDETALHE.DATALANCAMENTO >= ? AND "
             "LOTEDETALHE.DATALANCAMENTO < ?) ORDER BY PLANO.CODIGOEMP, PLANO.CODIGOPLANO, LOTECONTABIL.CODIGOLOTE",
             {empresa, de, ate});
         !rs.eof(); rs.moveNext()) {
        LoteAbertoNoMes l{rs["CODPLANO"].toString(), rs["DESCPLANO"].toString().trimmed(),
                          rs["CODLOTE"].toString(), rs["DESCLOTE"].toString().trimmed()};
        if (!lotes.empty() && lotes.back().plano == l.plano && lotes.back().lote == l.lote) continue;
        lotes.push_back(std::move(l));
    }
    return lotes;
}

ComAvisos<std::vector<PendentesDaOrigem>> LancamentosNaoImportados(const QString& empresa, const QDate& mes) {
    const QDate de = primeiroDia(mes);
    QString sql = "SELECT CTBALCON.PLANO_CONTAS AS CODPLANO, CTBALCON.ORIGEM_LANC_CONT AS ORIGEM, COUNT(*) AS "
                  "REGISTROS FROM CTBALCON WHERE CTBALCON.CODIGOEMP = ? AND CTBALCON.FLAG_CONT_LOTE = ' ' AND "
                  "CTBALCON.DATA_CAD_LANC >= ? AND CTBALCON.DATA_CAD_LANC <= ? ";
    db::Params p{empresa, de.toString("yyyyMMdd"), proximoMes(mes).addDays(-1).toString("yyyyMMdd")};
    // Entries on or before the closing date of imports no longer count; without
    // a recorded date every entry does.
    const auto lido = FechamentoImportacaoRegistrado(empresa);
    ComAvisos<std::vector<PendentesDaOrigem>> r{{}, lido.avisos};
    if (const auto& fechamento = lido.valor) {
        sql += "AND CTBALCON.DATA_CAD_LANC > ? ";
        p.push_back(fechamento->date().toString("yyyyMMdd"));
    }
    sql += "GROUP BY CTBALCON.PLANO_CONTAS, CTBALCON.ORIGEM_LANC_CONT ORDER BY 1, " +
           OrdemSql("CTBALCON.ORIGEM_LANC_CONT", p);
    for (db::Recordset rs = banco().snapshot(sql, p); !rs.eof(); rs.moveNext())
        r.valor.push_back({rs["CODPLANO"].toString(), rs["ORIGEM"].toString(), long(rs["REGISTROS"].toInt())});
    return r;
}

long MovimentoDoMes(const QString& empresa, const QDate& mes) {
    return long(banco()
                    .snapshot("SELECT COUNT(*) AS NUMERO FROM LOTEDETALHE WHERE CODIGOEMP = ? AND DATALANCAMENTO >= ? "
                              "AND DATALANCAMENTO < ? ",
                              {empresa, primeiroDia(mes), proximoMes(mes)})
                    .field(0)
                    .toInt());
}

bool ExisteSaldoTransportado(const QString& empresa, const QDate& mes) {
    return banco()
               .snapshot("SELECT COUNT(*) AS NUMERO FROM SALDOCONTABIL WHERE CODIGOEMP = ? AND MES > ? AND "
                         "SALDOANTERIOR <> 0 ",
                         {empresa, primeiroDia(mes)})
               .field(0)
               .toInt() > 0;
}

QDate UltimoMesComMovimento(db::Database& db, const QString& empresa) {
    const db::Value linha =
        db.snapshot("SELECT MAX(L.DATALANCAMENTO) FROM LOTEDETALHE L, LOTECONTABIL B WHERE L.CODIGOEMP = ? AND "
                    "B.CODIGOEMP = L.CODIGOEMP AND B.CODIGOPLANO = L.CODIGOPLANO AND B.CODIGOLOTE = L.CODIGOLOTE AND "
                    "B.PROCESSADO = 'S' ",
                    {empresa})
            .field(0);
    return linha.isNull() ? QDate() : primeiroDia(linha.toDate());
}

QDate UltimoMesCarregado(db::Database& db, const QString& empresa, const QDate& mes) {
    QDate ultimo;
    for (db::Recordset rs = db.snapshot("SELECT DISTINCT MES FROM SALDOCONTABIL WHERE CODIGOEMP = ? AND MES >= ? "
                                        "ORDER BY MES",
                                        {empresa, primeiroDia(mes)});
         !rs.eof(); rs.moveNext()) {
        const QDate m = primeiroDia(rs.field(0).toDate());
        if (m != (ultimo.isValid() ? ultimo.addMonths(1) : primeiroDia(mes))) break;
        ultimo = m;
    }
    return ultimo;
}

void ReconstroiSaldosMesAMes(db::Database& db, const QString& empresa, const QDate& de, const QDate& ate,
                             const AoProgressoFechamento& progresso) {
    const QDate inicio = primeiroDia(de), fim = primeiroDia(ate);
    int total = 0;
    for (QDate m = inicio; m <= fim; m = m.addMonths(1)) ++total;
    int n = 0;
    for (QDate m = inicio; m <= fim; m = m.addMonths(1)) {
        if (progresso) progresso(++n, total, m);
        db.execute("DELETE FROM SALDOCONTABIL WHERE CODIGOEMP = ? AND MES = ? ", {empresa, m});
        // The rows of VIEWSALDOCONTABIL for the month, its branches read by
        // ranges: the view's month is a text computed from every row, so that
        // a server filtering on it read every balance row the company ever kept,
        // three times, for each month rebuilt.
        const QDate anterior = m.addMonths(-1), seguinte = m.addMonths(1);
        db.execute("INSERT INTO SALDOCONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MES, SALDOANTERIOR, DEBITO, "
                   "CREDITO) SELECT ?, CODIGOPLANO, CODIGOCONTA, ?, SUM(SALDOANTERIOR), SUM(DEBITO), SUM(CREDITO) "
                   "FROM (SELECT S.CODIGOPLANO AS CODIGOPLANO, S.CODIGOCONTA AS CODIGOCONTA, S.SALDOANTERIOR AS "
                   "SALDOANTERIOR, 0 AS DEBITO, 0 AS CREDITO FROM SALDOCONTABIL S WHERE S.CODIGOEMP = ? AND "
                   "S.MES >= ? AND S.MES < ? "
                   "UNION ALL SELECT S.CODIGOPLANO, S.CODIGOCONTA, S.DEBITO, 0, 0 FROM SALDOCONTABIL S WHERE "
                   "S.CODIGOEMP = ? AND S.MES >= ? AND S.MES < ? "
                   "UNION ALL SELECT S.CODIGOPLANO, S.CODIGOCONTA, -S.CREDITO, 0, 0 FROM SALDOCONTABIL S WHERE "
                   "S.CODIGOEMP = ? AND S.MES >= ? AND S.MES < ? "
                   "UNION ALL SELECT L.CODIGOPLANO, L.CODIGOCONTA, 0, CASE WHEN L.SINAL = 'D' THEN L.VALOR ELSE 0 "
                   "END, CASE WHEN L.SINAL = 'D' THEN 0 ELSE L.VALOR END FROM LOTEDETALHE L, LOTECONTABIL B WHERE "
                   "L.CODIGOEMP = ? AND L.DATALANCAMENTO >= ? AND L.DATALANCAMENTO < ? AND B.CODIGOEMP = "
                   "L.CODIGOEMP AND B.CODIGOPLANO = L.CODIGOPLANO AND B.CODIGOLOTE = L.CODIGOLOTE AND "
                   "B.PROCESSADO = 'S') X WHERE 1 = 1 GROUP BY CODIGOPLANO, CODIGOCONTA",
                   {empresa, m, empresa, anterior, m, empresa, anterior, m, empresa, anterior, m, empresa, m,
                    seguinte});
        db.execute("DELETE FROM SALDOCONTABIL WHERE CODIGOEMP = ? AND MES = ? AND DEBITO = 0 AND CREDITO = 0 AND "
                   "SALDOANTERIOR = 0 ",
                   {empresa, m});
    }
}

namespace {

// Every month of the run in one statement, on the embedded database: one grouped
// read of the months' effectuated lines per account and month (G), and each
// month's opening as a running exact SUM over the account's amounts in the order
// of the month they open: the stored closing of the month before the run (its
// opening, debits and negated credits) opens the first month, a month's debits
// and negated credits open the next. A probe row per account and month takes
// the running sum at that month. A row whose three amounts are zero is not
// written. The result is the month-by-month rebuild's, row for row: month m of
// the view is the rebuilt month m - 1 carried plus m's lines, and a row dropped
// as all-zero carries nothing.
const char* const ReconstrucaoNumaPassagem =
    "WITH G AS MATERIALIZED (SELECT L.CODIGOPLANO AS CODIGOPLANO, L.CODIGOCONTA AS CODIGOCONTA, "
    "strftime('%Y%m', L.DATALANCAMENTO) AS TEXTO, "
    "strftime('%Y%m', L.DATALANCAMENTO, 'start of month', '+1 month') AS PROXIMO, "
    "SUM(CASE WHEN L.SINAL = 'D' THEN L.VALOR ELSE 0 END) AS DEBITO, "
    "SUM(CASE WHEN L.SINAL = 'D' THEN 0 ELSE L.VALOR END) AS CREDITO "
    "FROM LOTEDETALHE L, LOTECONTABIL B WHERE L.CODIGOEMP = ? AND L.DATALANCAMENTO >= ? AND "
    "L.DATALANCAMENTO < ? AND B.CODIGOEMP = L.CODIGOEMP AND B.CODIGOPLANO = L.CODIGOPLANO AND "
    "B.CODIGOLOTE = L.CODIGOLOTE AND B.PROCESSADO = 'S' "
    "GROUP BY L.CODIGOPLANO, L.CODIGOCONTA, strftime('%Y%m', L.DATALANCAMENTO)), "
    "ANTES AS MATERIALIZED (SELECT CODIGOPLANO, CODIGOCONTA, SALDOANTERIOR, DEBITO, CREDITO FROM SALDOCONTABIL "
    "WHERE CODIGOEMP = ? AND MES = ?), "
    "MESES(MES, TEXTO) AS (%1), "
    "CONTAS AS (SELECT CODIGOPLANO, CODIGOCONTA FROM ANTES UNION SELECT CODIGOPLANO, CODIGOCONTA FROM G), "
    "ITENS(CODIGOPLANO, CODIGOCONTA, EFEITO, V, SONDA) AS ("
    "SELECT CODIGOPLANO, CODIGOCONTA, ?, SALDOANTERIOR, 0 FROM ANTES "
    "UNION ALL SELECT CODIGOPLANO, CODIGOCONTA, ?, DEBITO, 0 FROM ANTES "
    "UNION ALL SELECT CODIGOPLANO, CODIGOCONTA, ?, -CREDITO, 0 FROM ANTES "
    "UNION ALL SELECT CODIGOPLANO, CODIGOCONTA, PROXIMO, DEBITO, 0 FROM G "
    "UNION ALL SELECT CODIGOPLANO, CODIGOCONTA, PROXIMO, -CREDITO, 0 FROM G "
    "UNION ALL SELECT C.CODIGOPLANO, C.CODIGOCONTA, M.TEXTO, NULL, 1 FROM CONTAS C, MESES M), "
    "ABERTURAS AS (SELECT CODIGOPLANO, CODIGOCONTA, EFEITO, SONDA, SUM(V) OVER (PARTITION BY CODIGOPLANO, "
    "CODIGOCONTA ORDER BY EFEITO) AS ABERTURA FROM ITENS) "
    "INSERT INTO SALDOCONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MES, SALDOANTERIOR, DEBITO, CREDITO) "
    "SELECT ?, A.CODIGOPLANO, A.CODIGOCONTA, M.MES, COALESCE(A.ABERTURA, 0), COALESCE(G.DEBITO, 0), "
    "COALESCE(G.CREDITO, 0) FROM ABERTURAS A JOIN MESES M ON M.TEXTO = A.EFEITO LEFT JOIN G ON "
    "G.CODIGOPLANO = A.CODIGOPLANO AND G.CODIGOCONTA = A.CODIGOCONTA AND G.TEXTO = A.EFEITO "
    "WHERE A.SONDA = 1 AND NOT (COALESCE(A.ABERTURA, 0) = 0 AND COALESCE(G.DEBITO, 0) = 0 AND "
    "COALESCE(G.CREDITO, 0) = 0)";

} // namespace

namespace {

// Why a rebuild failed, when it was a figure its column cannot hold: the first
// month (then plan and account) whose opening, debits or credits pass the
// column, summed in Money from the stored row of the month before the run and
// the months' effectuated lines as the rebuild sums them. Read only after a
// failure, so it costs nothing on a closing that goes through.
std::optional<QString> SaldoForaDaColuna(db::Database& db, const QString& empresa, const QDate& de,
                                         const QDate& ate) {
    struct Mov {
        Money debito, credito;
    };
    struct Conta {
        Money abertura;
        std::map<QDate, Mov> meses;
    };
    std::map<std::pair<QString, QString>, Conta> contas;
    const QDate inicio = primeiroDia(de), fim = primeiroDia(ate);
    for (db::Recordset rs = db.snapshot("SELECT CODIGOPLANO, CODIGOCONTA, SALDOANTERIOR, DEBITO, CREDITO FROM "
                                        "SALDOCONTABIL WHERE CODIGOEMP = ? AND MES = ? ",
                                        {empresa, inicio.addMonths(-1)});
         !rs.eof(); rs.moveNext())
        contas[{rs.field(0).toString(), rs.field(1).toString()}].abertura =
            rs.field(2).toMoney() + rs.field(3).toMoney() - rs.field(4).toMoney();
    for (db::Recordset rs = db.snapshot(
             "SELECT L.CODIGOPLANO, L.CODIGOCONTA, L.DATALANCAMENTO, "
             "SUM(CASE WHEN L.SINAL = 'D' THEN L.VALOR ELSE 0 END), "
             "SUM(CASE WHEN L.SINAL = 'D' THEN 0 ELSE L.VALOR END) FROM LOTEDETALHE L, LOTECONTABIL B "
             "WHERE L.CODIGOEMP = ? AND L.DATALANCAMENTO >= ? AND L.DATALANCAMENTO < ? AND "
             "B.CODIGOEMP = L.CODIGOEMP AND B.CODIGOPLANO = L.CODIGOPLANO AND B.CODIGOLOTE = L.CODIGOLOTE AND "
             "B.PROCESSADO = 'S' GROUP BY L.CODIGOPLANO, L.CODIGOCONTA, L.DATALANCAMENTO",
             {empresa, inicio, fim.addMonths(1)});
         !rs.eof(); rs.moveNext()) {
        Mov& m = contas[{rs.field(0).toString(), rs.field(1).toString()}].meses[primeiroDia(rs.field(2).toDate())];
        m.debito += rs.field(3).toMoney();
        m.credito += rs.field(4).toMoney();
    }
    for (QDate mes = inicio; mes <= fim; mes = mes.addMonths(1))
        for (auto& [chave, c] : contas) {
            const Mov m = c.meses.count(mes) ? c.meses.at(mes) : Mov{};
            const QString onde = QString::fromUtf8("de %1 da conta %2 do plano %3")
                                     .arg(mes.toString("MM/yyyy"), SemBrancosFinais(chave.second),
                                          SemBrancosFinais(chave.first));
            if (!CabeNaColuna(c.abertura)) return MsgValorExcedeColuna("O saldo anterior " + onde, c.abertura);
            if (!CabeNaColuna(m.debito)) return MsgValorExcedeColuna(QString::fromUtf8("O débito ") + onde, m.debito);
            if (!CabeNaColuna(m.credito))
                return MsgValorExcedeColuna(QString::fromUtf8("O crédito ") + onde, m.credito);
            c.abertura = c.abertura + m.debito - m.credito;
        }
    return std::nullopt;
}

} // namespace

void ReconstroiSaldos(db::Database& db, const QString& empresa, const QDate& de, const QDate& ate,
                      const AoProgressoFechamento& progresso) {
    if (!BancoEmbutido()) {
        ReconstroiSaldosMesAMes(db, empresa, de, ate, progresso);
        return;
    }
    const QDate inicio = primeiroDia(de), fim = primeiroDia(ate);
    std::vector<QDate> meses;
    for (QDate m = inicio; m <= fim; m = m.addMonths(1)) meses.push_back(m);
    if (meses.empty()) return;
    // The months are written in one statement: each is announced as it goes in.
    for (size_t i = 0; i < meses.size(); ++i)
        if (progresso) progresso(int(i) + 1, int(meses.size()), meses[i]);
    QStringList valores, marcas;
    db::Params pMeses, pApaga{empresa};
    for (const QDate& m : meses) {
        valores << "SELECT ?, ?";
        marcas << "?";
        pMeses.push_back(m);
        pMeses.push_back(m.toString("yyyyMM"));
        pApaga.push_back(m);
    }
    db.execute(QString("DELETE FROM SALDOCONTABIL WHERE CODIGOEMP = ? AND MES IN (%1)").arg(marcas.join(", ")),
               pApaga);
    const QString primeiro = inicio.toString("yyyyMM");
    db::Params p{empresa, inicio, fim.addMonths(1), empresa, inicio.addMonths(-1)};
    p.insert(p.end(), pMeses.begin(), pMeses.end());
    for (const db::Param& x : db::Params{primeiro, primeiro, primeiro, empresa}) p.push_back(x);
    db.execute(QString(ReconstrucaoNumaPassagem).arg(valores.join(" UNION ALL ")), p);
}

ResultadoFechamento FechaPeriodo(const QString& empresa, const QDate& mes, bool comMovimento,
                                 const AoProgressoFechamento& progresso) {
    const QDate proximo = proximoMes(mes);
    bool lotesAbertos = false, foraDeSequencia = false;
    QString recusa;
    ResultadoFechamento r = sobBloqueio(empresa, [&](db::Database& db) {
        if (depoisDoMesAberto(db, empresa, mes)) {
            foraDeSequencia = true;
            return false;
        }
        // The open month moves before the look for open batches: a line being
        // written holds the month's row as it read it (see the line writer), so
        // on a server the move waits for that line's commit and the look then
        // finds it.
        atualizaMesAtual(db, empresa, proximo);
        if (!LotesAbertosNoMes(empresa, mes).empty()) {
            lotesAbertos = true;
            return false;
        }
        // Later months were built from the old figures of this one: those that
        // hold effectuated movement and the run of months that earlier closings
        // carried right after it are rebuilt, each from the month before it.
        // Nothing is written past them (a month years ahead whose batch was
        // undone is no reason to fill every month up to it).
        QDate ate = UltimoMesComMovimento(db, empresa);
        const QDate carregados = UltimoMesCarregado(db, empresa, proximo);
        if (carregados.isValid() && (!ate.isValid() || carregados > ate)) ate = carregados;
        if (!ate.isValid() || ate < proximo) ate = proximo;
        const QDate de = comMovimento ? primeiroDia(mes) : proximo;
        try {
            ReconstroiSaldos(db, empresa, de, ate, progresso);
        } catch (const db::DbError&) {
            // A balance past its column fails the write with the database's own
            // words: the refusal names the account and month instead.
            const std::optional<QString> fora = SaldoForaDaColuna(db, empresa, de, ate);
            if (!fora) throw;
            recusa = *fora;
            return false;
        }
        return true;
    });
    if (r.desfecho != DesfechoFechamento::Concluido) return r;
    if (!recusa.isEmpty()) {
        // Rolled back and the lock given back before the window's box.
        r.avisos.avisa(recusa);
        r.desfecho = DesfechoFechamento::Recusado;
    } else if (foraDeSequencia) {
        r.desfecho = DesfechoFechamento::ForaDeSequencia;
    } else if (lotesAbertos) {
        r.desfecho = DesfechoFechamento::LotesAbertos;
    }
    return r;
}

ResultadoFechamento DesfazFechamento(const QString& empresa, const QDate& mes, const std::function<bool()>& confirma) {
    const QDate anterior = primeiroDia(mes).addMonths(-1);
    bool foraDeSequencia = false;
    ResultadoFechamento r = sobBloqueio(
        empresa,
        [&](db::Database& db) {
            if (depoisDoMesAberto(db, empresa, mes)) {
                foraDeSequencia = true;
                return false;
            }
            atualizaMesAtual(db, empresa, anterior);
            return true;
        },
        confirma);
    if (foraDeSequencia && r.desfecho == DesfechoFechamento::Concluido) r.desfecho = DesfechoFechamento::ForaDeSequencia;
    return r;
}

} // namespace zeko::accounting
