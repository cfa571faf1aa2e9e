#include "accounting/batches/VerificaLote.h"

#include "accounting/common/ChaveLote.h"
#include "accounting/common/GravaLote.h"
#include "common/Consultas.h"
#include "common/Conversoes.h"
#include "common/Dialeto.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "platform/db/Database.h"

#include <QMap>
#include <algorithm>

namespace zeko::accounting {

namespace {

QDate primeiroDia(const QDate& d) { return QDate(d.year(), d.month(), 1); }

// What the check reads of a batch's lines: per day, its lines, the day's debits
// minus credits (only 'D' and 'C' lines) and the debit and credit totals (every
// line that is not a debit counts as a credit); then the lines whose account is
// marked inactive. The lines are read by the batch's key into a materialised
// table first: grouped or filtered by account directly, the embedded planner
// walks an index of the whole plan instead of the batch's few hundred lines.
// Each line's account is one probe of the chart's key: joined, the server would
// hash the whole chart for every batch. Summed by the database, a batch comes
// back as a row per day instead of a row per line.
struct LinhasDoLote {
    QMap<QString, Money> saldoDoDia; // debits minus credits per day (its stored text), in date order
    QStringList inativas;            // accounts of the batch marked inactive, sorted, once each
    int linhas = 0;
    QDate primeira, ultima;
    Money debito, credito;
};

LinhasDoLote leLinhas(db::Database& db, const db::Params& chave) {
    LinhasDoLote l;
    db::Params params = chave;
    params.insert(params.end(), chave.begin(), chave.begin() + 2);
    for (db::Recordset rs = db.snapshot(
             "WITH L AS MATERIALIZED (SELECT DATALANCAMENTO, SINAL, VALOR, CODIGOCONTA FROM LOTEDETALHE WHERE "
             "CODIGOEMP = ? AND CODIGOPLANO = ? AND CODIGOLOTE = ?) "
             "SELECT 1, DATALANCAMENTO, COUNT(*), SUM(CASE WHEN SINAL = 'D' THEN VALOR WHEN SINAL = 'C' THEN -VALOR "
             "ELSE 0 END), SUM(CASE WHEN SINAL = 'D' THEN VALOR ELSE 0 END), SUM(CASE WHEN SINAL = 'D' THEN 0 ELSE "
             "VALOR END), NULL FROM L WHERE 1 = 1 GROUP BY DATALANCAMENTO "
             "UNION ALL SELECT 2, NULL, 0, NULL, NULL, NULL, CODIGOCONTA FROM L WHERE (SELECT P.INATIVA FROM "
             "PLANODETALHE P WHERE P.CODIGOEMP = ? AND P.CODIGOPLANO = ? AND P.CODIGOCONTA = L.CODIGOCONTA) = 'S'",
             params);
         !rs.eof(); rs.moveNext()) {
        if (rs.field(0).toInt() == 2) {
            l.inativas << rs.field(6).toString();
            continue;
        }
        const db::Value data = rs.field(1);
        l.linhas += int(rs.field(2).toInt());
        // Keyed by the text: a date is converted once per day shown.
        l.saldoDoDia[data.toString()] = rs.field(3).toMoney();
        l.debito += rs.field(4).toMoney();
        l.credito += rs.field(5).toMoney();
        if (!data.isNull()) {
            const QDate d = data.toDate();
            if (!l.primeira.isValid() || d < l.primeira) l.primeira = d;
            if (!l.ultima.isValid() || d > l.ultima) l.ultima = d;
        }
    }
    std::sort(l.inativas.begin(), l.inativas.end(),
              [](const QString& a, const QString& b) { return SemBrancosFinais(a) < SemBrancosFinais(b); });
    l.inativas.erase(std::unique(l.inativas.begin(), l.inativas.end(),
                                 [](const QString& a, const QString& b) {
                                     return SemBrancosFinais(a) == SemBrancosFinais(b);
                                 }),
                     l.inativas.end());
    return l;
}

// The month rules, asked only when the company has balances: an open batch of
// the company (any plan) with a line in the month before, and the month's
// balances not begun.
struct RegrasDoMes {
    bool abertosAnterior = false, semSaldoMes = false;
};

// Whether an open batch of the company (any plan) has a line in the month
// before is read from the headers' dates of their lines (schema step 0056): the
// open headers whose earliest line falls in that month, and those whose lines
// span months from before it into it or past it (by their latest date, step
// 0061: those that end before it are never read), each asked for a line of
// the month through the index by batch and date (a header's dates may be wider
// than its lines, never narrower). Neither read grows with the open headers of
// other months, the month before's lines or the month's own batches. One
// statement with the balances' questions (one exchange with a server).
// EFETIVALOTE_MESES asks it the same way.
RegrasDoMes regrasDoMes(db::Database& db, const QString& empresa, const QDate& mes) {
    const QDate anterior = mes.addMonths(-1);
    // The condition of LOTECONTABIL_ABERTOS_VARIOS_MESES, as each database's index states it.
    const QString variosMeses =
        BancoEmbutido() ? "substr(B.DATAPRIMEIRA, 1, 7) <> substr(B.DATAULTIMA, 1, 7)"
                        : "date_trunc('month', CAST(B.DATAPRIMEIRA AS TIMESTAMP)) <> date_trunc('month', "
                          "CAST(B.DATAULTIMA AS TIMESTAMP))";
    const QString linha = " AND EXISTS (SELECT 1 FROM LOTEDETALHE D WHERE D.CODIGOEMP = B.CODIGOEMP AND D.CODIGOPLANO = "
                          "B.CODIGOPLANO AND D.CODIGOLOTE = B.CODIGOLOTE AND D.LINHALOTE IS NOT NULL AND "
                          "D.DATALANCAMENTO >= ? AND D.DATALANCAMENTO < ?)";
    // Each read its first row in its index's order: a server's planner that
    // guesses the rows it looks for spread evenly (the headers' dates apart from
    // their state, the month's balances among the earlier months', which lie
    // before them) would otherwise read the table from its start. A server of
    // another dialect asks whether one exists.
    const QString primeira = PrimeirasLinhasSql(1);
    const auto existe = [&](const QString& leitura, const QString& ordem) {
        return primeira.isEmpty() ? "EXISTS (" + leitura + ")"
                                  : "(" + leitura + " ORDER BY " + ordem + primeira + ") IS NOT NULL";
    };
    // The embedded planner rates the index by state and date above the few
    // headers of several months for a date before the month: it is named.
    const QString varios = BancoEmbutido() ? " INDEXED BY LOTECONTABIL_ABERTOS_VARIOS_MESES" : "";
    const auto aberto = [&](const QString& indice, const QString& condicao, const QString& ordem) {
        return existe("SELECT 1 FROM LOTECONTABIL B" + indice + " WHERE B.CODIGOEMP = ? AND B.PROCESSADO = 'N' AND " +
                          condicao + linha,
                      ordem);
    };
    // The month's balances begun: the company's first month from the batch's on
    // is the batch's (asked as an equality, the month leaves a server's planner
    // no order to keep, and it reads the earlier months' rows).
    const QString saldos = "SELECT 1 FROM SALDOCONTABIL WHERE CODIGOEMP = ?";
    const QString saldosDoMes =
        primeira.isEmpty() ? "EXISTS (" + saldos + " AND MES = ?)"
                           : "(SELECT MES FROM SALDOCONTABIL WHERE CODIGOEMP = ? AND MES >= ? ORDER BY CODIGOEMP, MES" +
                                 primeira + ") = ?";
    db::Params p{empresa, empresa, mes};
    if (!primeira.isEmpty()) p.push_back(mes);
    p.insert(p.end(), {empresa, anterior, mes, anterior, mes, empresa, anterior, anterior, anterior, mes});
    db::Recordset rs = db.snapshot(
        "SELECT CASE WHEN " + existe(saldos, "CODIGOEMP, MES") + " THEN 1 ELSE 0 END, CASE WHEN " + saldosDoMes +
            " THEN 0 ELSE 1 END, CASE WHEN " +
            aberto("", "B.DATAPRIMEIRA >= ? AND B.DATAPRIMEIRA < ?", "B.CODIGOEMP, B.PROCESSADO, B.DATAPRIMEIRA") +
            " OR " +
            aberto(varios, variosMeses + " AND B.DATAULTIMA >= ? AND B.DATAPRIMEIRA < ?", "B.CODIGOEMP, B.DATAULTIMA") +
            " THEN 1 ELSE 0 END FROM DUAL",
        p);
    RegrasDoMes r;
    if (rs.field(0).toInt() == 0) return r;
    r.semSaldoMes = rs.field(1).toInt() != 0;
    r.abertosAnterior = rs.field(2).toInt() != 0;
    return r;
}

} // namespace

QString verifica_lote::NumeroSimples(Money valor) {
    QString t = valor.toBr(4, false);
    while (t.endsWith('0')) t.chop(1);
    if (t.endsWith(',')) t.chop(1);
    return t;
}

// Each rule is restated on a server by EFETIVALOTE_CONFERE and EFETIVALOTE_MESES
// (the value of RegraEfetivacao it gives names the part); RegrasEfetivacaoTest
// holds them together.
ResultadoVerificaLote VerificaLote(const ContextoLote& l, ModoVerificaLote modo) {
    ResultadoVerificaLote r;
    auto avisa = [&r](const QString& texto) { r.avisos.avisa(texto); };
    db::Database& db = banco();
    const db::Params chave = l.chave();
    try {
        bool falhou = false;

        const LinhasDoLote lidas = leLinhas(db, chave);
        QString dias;
        for (auto it = lidas.saldoDoDia.cbegin(); it != lidas.saldoDoDia.cend(); ++it)
            if (!it.value().isZero())
                dias += db::Value(QVariant(it.key())).toDate().toString("dd/MM/yyyy") + " = " +
                        it.value().toBr(2, true) + "\n\r";
        if (!dias.isEmpty()) {
            r.diasComDiferenca = true;
            if (modo != ModoVerificaLote::Cadastro) r.regra = RegraEfetivacao::DiasSemEquilibrio;
            avisa(QString::fromUtf8("Saldos Períodicos com diferença ") + "\n\r" + dias + " Verifique.");
            if (modo != ModoVerificaLote::Cadastro) falhou = true;
        }

        if (!lidas.inativas.isEmpty()) {
            QString texto = "Existem Contas Inativas no Lote: ";
            for (const QString& c : lidas.inativas) texto += " - " + c;
            avisa(texto + ". Verifique.");
            r.regra = RegraEfetivacao::ContaInativa;
            return r;
        }

        r.linhas = lidas.linhas;
        const QDate primeira = lidas.primeira;
        r.ultimaData = lidas.ultima;
        r.debito = lidas.debito;
        r.credito = lidas.credito;
        if (r.linhas == 0) {
            avisa(verifica_lote::MsgSemLinhas);
            r.regra = RegraEfetivacao::SemLinhas;
            return r;
        }
        const QDate mes = primeiroDia(r.ultimaData);
        const bool trocaMes = primeiroDia(primeira) != mes;

        // Asked again for every batch, also within a run: another station may
        // have typed a line of the month before since the last batch.
        const RegrasDoMes regras = regrasDoMes(db, l.empresa.texto(), mes);
        const bool abertosAnterior = regras.abertosAnterior;
        const bool semSaldoMes = regras.semSaldoMes;

        QString recusa;
        const auto recusaPor = [&](RegraEfetivacao regra, const QString& texto) {
            r.regra = regra;
            recusa = texto;
        };
        if (abertosAnterior) recusaPor(RegraEfetivacao::LotesAnterioresAbertos, verifica_lote::MsgLotesAnteriores);
        else if (semSaldoMes) recusaPor(RegraEfetivacao::PeriodoAnteriorNaoFechado, verifica_lote::MsgPeriodoAnterior);
        else if (trocaMes) recusaPor(RegraEfetivacao::ForaDoMes, verifica_lote::MsgForaDoMes);
        else if (!CabeNaColuna(std::max(r.debito, r.credito)))
            recusaPor(RegraEfetivacao::TotalAlemDaColuna,
                      MsgValorExcedeColuna("O total do lote", std::max(r.debito, r.credito)));
        else if (r.debito != r.credito)
            recusaPor(RegraEfetivacao::DebitoDiferenteDoCredito,
                      QString::fromUtf8("Existe diferença entre o valor de débito e crédito no lote. Crédito : ") +
                          verifica_lote::NumeroSimples(r.credito) + " , e Débitos : " +
                          verifica_lote::NumeroSimples(r.debito) + ".");
        if (!recusa.isEmpty()) {
            avisa(recusa);
            return r;
        }

        if (modo == ModoVerificaLote::Efetivacao) {
            db::Transaction t(db);
            GravaTotaisLote(db, l, r.linhas, r.credito);
            t.commit();
        }
        r.aprovado = !falhou;
    } catch (const std::exception&) {
        // A rule that could not be read never counts as passed. A locked row is
        // the lock message; anything else the standard box, and the program ends.
        r.avisos.falha({}, true);
        r.erroBanco = true;
        r.aprovado = false;
    }
    return r;
}

} // namespace zeko::accounting
