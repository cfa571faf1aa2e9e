#include "taxfiles/PreparacaoRazao.h"

#include "common/Conversoes.h"
#include "platform/db/Database.h"
#include "platform/db/JoinedText.h"
#include "platform/db/Recordset.h"
#include "taxfiles/CamposSped.h"

#include <QSet>
#include <algorithm>
#include <optional>

namespace zeko::taxfiles {
namespace {

QString Aaaammdd(const QDate& d) { return d.toString("yyyyMMdd"); }
QDate PrimeiroDia(const QDate& d) { return QDate(d.year(), d.month(), 1); }

// A text padded with blanks (or cut) to its file field; NULL as blanks.
QString Larg(const QString& expressao, int largura) {
    return QString("RPAD(COALESCE(%1, ''), %2)").arg(expressao).arg(largura);
}

void Limpa(db::Database& db, const QString& empresa) {
    for (const char* tabela : {"TFCtbLanc", "TFCtbSaldo", "TFPlanoContas", "TFCentroCusto"})
        db.execute(QString("DELETE FROM %1 WHERE CODIGOEMP = ? ").arg(tabela), {empresa});
}

int Lancamentos(db::Database& db, const PeriodoRazao& p) {
    // One statement: each entry line of the period with its history lines
    // joined in line order, every text trimmed and padded (or cut) to its file
    // field, and its kind ("E" a line of the annual closing batch). A line
    // without history is staged with a blank one: it still belongs to the
    // ledger the files describe. Only effectuated batches: an open one is in
    // no balance, and the files would contradict themselves.
    const QString historico = db::orderedJoinSql(
        db, "H.HISTORICO", "",
        "FROM LOTEHISTORICO H WHERE H.CODIGOEMP = D.CODIGOEMP AND H.CODIGOPLANO = D.CODIGOPLANO AND "
        "H.CODIGOLOTE = D.CODIGOLOTE AND H.LINHALOTE = D.LINHALOTE",
        "H.LINHAHISTORICO");
    return int(db.execute(
        "INSERT INTO TFCtbLanc (CODIGOEMP, DATALANCAMENTO, CODIGOCONTA, CENTROCUSTO, CODIGOCONTAC, VALOR, SINAL, "
        "NUMEROARQUIVO, NUMEROLANC, HISTORICO, INDLANCAMENTO) SELECT D.CODIGOEMP, "
        "TO_CHAR(D.DATALANCAMENTO, 'YYYYMMDD'), " +
            Larg("TRIM(D.CODIGOCONTA)", 28) + ", " + Larg("TRIM(D.APLICACAO)", 28) + ", RPAD(' ', 28), D.VALOR, " +
            "COALESCE(TRIM(D.SINAL), ''), " + Larg("TRIM(D.CODIGOLOTE)", 12) + ", " + Larg("TRIM(D.LINHALOTE)", 12) +
            ", " + Larg(historico, 150) +
            ", CASE WHEN EXISTS (SELECT 1 FROM LOTECONTABIL B WHERE B.CODIGOEMP = D.CODIGOEMP AND B.CODIGOPLANO = "
            "D.CODIGOPLANO AND B.CODIGOLOTE = D.CODIGOLOTE AND B.LOTEENCANUAL = 'S') THEN 'E' ELSE 'N' END"
            " FROM LOTEDETALHE D WHERE D.CODIGOEMP = ? AND D.CODIGOPLANO = ? AND D.DATALANCAMENTO >= ? AND "
            "D.DATALANCAMENTO < ? AND D.VALOR <> 0 AND " +
            LinhaDeLoteEfetivado("D") + " ORDER BY D.CODIGOLOTE, D.LINHALOTE ",
        {p.empresa, p.plano, p.inicio, p.fim.addDays(1)}));
}

// The balance rows of the months `primeiro` to `ultimo` (first days).
int Saldos(db::Database& db, const PeriodoRazao& p, const QDate& primeiro, const QDate& ultimo) {
    // One statement: each balance row of the period's months. The closing is
    // the opening plus the debits less the credits, added by the exact SUM (F)
    // and with the opposite signs (NF); every amount goes unsigned beside its
    // side, "D" for zero or more. F is negative when it is below NF, which
    // holds whether the sum came back as a number or, past a double's digits on
    // the embedded database, as text ("-" sorts before the digits).
    const auto soma = [](const char* anterior, const char* debito, const char* credito) {
        return QString("(SELECT SUM(ZK.V) FROM (SELECT %1 AS V FROM DUAL UNION ALL SELECT %2 FROM DUAL UNION ALL "
                       "SELECT %3 FROM DUAL) ZK)")
            .arg(anterior, debito, credito);
    };
    return int(db.execute(
        "INSERT INTO TFCtbSaldo (CODIGOEMP, DATASALDOINI, CODIGOCONTA, VALORSALDOINI, SINALSALDOINI, VALORDEBITO, "
        "VALORCREDITO, VALORSALDOFIN, SINALSALDOFIN) SELECT T.CODIGOEMP, T.DATA, T.CONTA, CASE WHEN T.A < 0 THEN "
        "-T.A ELSE T.A END, CASE WHEN T.A < 0 THEN 'C' ELSE 'D' END, T.D, T.C, CASE WHEN T.F < T.NF THEN T.NF "
        "ELSE T.F END, CASE WHEN T.F < T.NF THEN 'C' ELSE 'D' END FROM (SELECT S.CODIGOEMP, "
        "TO_CHAR(S.MES, 'YYYYMMDD') AS DATA, " +
            Larg("TRIM(S.CODIGOCONTA)", 28) +
            " AS CONTA, COALESCE(S.SALDOANTERIOR, 0) AS A, COALESCE(S.DEBITO, 0) AS D, COALESCE(S.CREDITO, 0) AS C, "
            "COALESCE(" +
            soma("S.SALDOANTERIOR", "S.DEBITO", "-S.CREDITO") + ", 0) AS F, COALESCE(" +
            soma("-S.SALDOANTERIOR", "-S.DEBITO", "S.CREDITO") +
            ", 0) AS NF FROM SALDOCONTABIL S WHERE S.CODIGOEMP = ? AND S.CODIGOPLANO = ? AND S.MES >= ? AND "
            "S.MES <= ?) T",
        {p.empresa, p.plano, primeiro, ultimo}));
}

// A month of the period without a stored balance row (a quiet month nobody
// closed: there was nothing to close) carries the month before's closing
// balances with no movement, so that the files hold every month of their
// period. The month before the first is the last one stored before it,
// staged aside for the carry and then left out.
int SaldosTransportados(db::Database& db, const PeriodoRazao& p) {
    const QDate primeiro = PrimeiroDia(p.inicio), ultimo = PrimeiroDia(p.fim);
    QSet<QString> comSaldos;
    for (db::Cursor c = db.cursor("SELECT DISTINCT DATASALDOINI FROM TFCtbSaldo WHERE CODIGOEMP = ? ", {p.empresa});
         c.next();)
        comSaldos.insert(c.field(0).toString().trimmed());
    const Money zero = ValorParaColuna(Money());
    int n = 0;
    QString anterior, fora;
    for (QDate mes = primeiro; mes <= ultimo; mes = mes.addMonths(1)) {
        const QString data = Aaaammdd(mes);
        if (comSaldos.contains(data)) {
            anterior = data;
            continue;
        }
        if (anterior.isEmpty() && mes == primeiro) {
            const db::Recordset r = db.snapshot("SELECT MAX(MES) FROM SALDOCONTABIL WHERE CODIGOEMP = ? AND "
                                                "CODIGOPLANO = ? AND MES < ? ",
                                                {p.empresa, p.plano, primeiro});
            if (!r.eof() && !r.field(0).isNull()) {
                const QDate antes = PrimeiroDia(r.field(0).toDate());
                Saldos(db, p, antes, antes);
                anterior = fora = Aaaammdd(antes);
            }
        }
        if (!anterior.isEmpty())
            n += int(db.execute("INSERT INTO TFCtbSaldo (CODIGOEMP, DATASALDOINI, CODIGOCONTA, VALORSALDOINI, "
                                "SINALSALDOINI, VALORDEBITO, VALORCREDITO, VALORSALDOFIN, SINALSALDOFIN) SELECT "
                                "CODIGOEMP, ?, CODIGOCONTA, VALORSALDOFIN, SINALSALDOFIN, ?, ?, VALORSALDOFIN, "
                                "SINALSALDOFIN FROM TFCtbSaldo WHERE CODIGOEMP = ? AND DATASALDOINI = ? AND "
                                "VALORSALDOFIN <> 0 ",
                                {data, zero, zero, p.empresa, anterior}));
        anterior = data;
    }
    if (!fora.isEmpty()) db.execute("DELETE FROM TFCtbSaldo WHERE CODIGOEMP = ? AND DATASALDOINI = ? ", {p.empresa, fora});
    return n;
}

int Contas(db::Database& db, const PeriodoRazao& p) {
    // The code length of each grade: that of its lowest account.
    int tamanho[6] = {0, 0, 0, 0, 0, 0};
    {
        db::Recordset rs = db.snapshot("SELECT GRAU, MIN(CODIGOCONTA) FROM PLANODETALHE WHERE CODIGOEMP = ? AND "
                                       "CODIGOPLANO = ? GROUP BY GRAU ",
                                       {p.empresa, p.plano});
        for (; !rs.eof(); rs.moveNext()) {
            const int g = rs.field(0).toString().trimmed().toInt();
            if (g >= 1 && g <= 5) tamanho[g] = int(rs.field(1).toString().trimmed().size());
        }
    }
    // One statement: an account totals into the head of its code as long as the
    // codes of the grade above (grades past 5 as under 5); grade 1, or a grade
    // that reads as no number above 1, into itself.
    QString totaliza = "CASE TRIM(P.GRAU)";
    for (int g = 2; g <= 9; ++g)
        totaliza += QString(" WHEN '%1' THEN SUBSTR(TRIM(P.CODIGOCONTA), 1, %2)").arg(g).arg(tamanho[std::min(g - 1, 4)]);
    totaliza += " ELSE TRIM(P.CODIGOCONTA) END";
    return int(db.execute(
        "INSERT INTO TFPlanoContas (CODIGOEMP, DATAATUALIZACAO, CODIGOCONTA, TIPOCONTA, CONTATOTALIZA, DESCRICAO, "
        "GRUPO, GRAU, CONTADERESULTADO) SELECT P.CODIGOEMP, ?, " +
            Larg("TRIM(P.CODIGOCONTA)", 28) + ", CASE WHEN LENGTH(TRIM(P.CODIGOCONTA)) >= 10 THEN 'A' ELSE 'S' END, " +
            Larg(totaliza, 28) + ", " + Larg("TRIM(P.DESCRICAO)", 45) + ", " +
            Larg("CASE WHEN TRIM(P.GRUPO) = 'Passivo PL' THEN 'Patrimonio Liquido' ELSE TRIM(P.GRUPO) END", 20) +
            ", TRIM(P.GRAU), P.RESULTADO FROM PLANODETALHE P WHERE P.CODIGOEMP = ? AND P.CODIGOPLANO = ? ",
        {Aaaammdd(p.hoje), p.empresa, p.plano}));
}

int Centros(db::Database& db, const PeriodoRazao& p) {
    return int(db.execute(
        "INSERT INTO TFCentroCusto (CODIGOEMP, DATAATUALIZACAO, CENTROCUSTO, DESCRICAO) SELECT ?, " +
            Larg("TRIM(A.AAPLC_DATA_CAD)", 8) + ", " + Larg("TRIM(A.AAPLC_CODIGO)", 28) + ", " +
            Larg("TRIM(A.AAPLC_DESCRICAO)", 45) +
            " FROM GRLAAPLC A WHERE EXISTS (SELECT 1 FROM LOTEDETALHE D WHERE D.CODIGOEMP = ? AND "
            "D.CODIGOPLANO = ? AND D.DATALANCAMENTO >= ? AND D.DATALANCAMENTO < ? AND "
            "D.APLICACAO = A.AAPLC_CODIGO AND " +
            LinhaDeLoteEfetivado("D") + ") ",
        {p.empresa, p.empresa, p.plano, p.inicio, p.fim.addDays(1)}));
}

} // namespace

ContagemPreparacao PreparaRazao(db::Database& db, const PeriodoRazao& periodo) {
    // Inside a caller's transaction (a run that reads at the staging's moment)
    // the staging is part of it: a savepoint of its own would journal every
    // page it changes (the staged ledger's size in memory).
    std::optional<db::Transaction> t;
    if (db.transactionDepth() == 0) t.emplace(db);
    Limpa(db, periodo.empresa);
    ContagemPreparacao n;
    n.lancamentos = Lancamentos(db, periodo);
    n.saldos = Saldos(db, periodo, PrimeiroDia(periodo.inicio), PrimeiroDia(periodo.fim));
    n.saldos += SaldosTransportados(db, periodo);
    n.contas = Contas(db, periodo);
    n.centros = Centros(db, periodo);
    if (t) t->commit();
    return n;
}

int PreparaPlanoContas(db::Database& db, const PeriodoRazao& periodo) {
    db.execute("DELETE FROM TFPlanoContas WHERE CODIGOEMP = ? ", {periodo.empresa});
    return Contas(db, periodo);
}

QString OcupanteArquivosFiscais(db::Database& db, const QString& empresa) {
    db::Recordset rs = db.snapshot("SELECT CODIGOMATRICULA FROM DOCBLOQUEIO WHERE CODIGOEMP = ? AND "
                                   "RTRIM(CODIGO) = RTRIM(?) ",
                                   {empresa, ProcessoArquivosFiscais});
    return rs.eof() ? QString() : rs.field(0).toString().trimmed();
}

QString MensagemArquivosFiscaisEmUso(const QString& ocupante, const QString& empresa, bool liberavel) {
    QString texto = QString::fromUtf8("Geração de arquivos fiscais em uso") +
                    (ocupante.isEmpty() ? QString() : QString::fromUtf8(" por ") + ocupante) +
                    QString::fromUtf8(", tente mais tarde.");
    if (liberavel)
        texto += QString::fromUtf8("\nSe nenhuma estação está gerando arquivos fiscais (uma geração interrompida deixa o "
                                   "bloqueio), libere-o com: zeko-banco libera %1 %2")
                     .arg(empresa.trimmed(), ProcessoArquivosFiscais);
    return texto;
}

QString DataArquivo(const QString& aaaammdd) {
    return aaaammdd.mid(6, 2) + aaaammdd.mid(4, 2) + aaaammdd.left(4);
}

} // namespace zeko::taxfiles
