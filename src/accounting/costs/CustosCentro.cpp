/*
 * Turns the monthly debits and credits of cost centres and of applications into rows of text for a
 * grid. Each listing builds one SQL statement, adding the values to the parameter list in the
 * order of their placeholders, and Le reads the answer into typed rows. Consecutive rows with the
 * same code form a block: a separate query gives its opening balance and Item writes it with a
 * running balance. Listing and opening share their joins and common filter; a condition changed in
 * only one would make the balances disagree.
 */
#include "accounting/costs/CustosCentro.h"

#include "accounting/queries/FormatoConsulta.h"
#include "common/OrdemTexto.h"

namespace zeko::accounting {
namespace {

// The movements of the user's companies whose centre or application is registered.
const QString DeCentros = QStringLiteral(
    "FROM SALDOCENTROC S INNER JOIN CENTRODECUSTO C ON C.CodigoEmp = S.CodigoEmp"
    " AND C.CodigoUnidade = S.CodigoUnidade AND C.CodigoCENTRO = S.CodigoCentro"
    " INNER JOIN Permissao P ON P.CodigoEmp = S.CodigoEmp ");
const QString DeAplicacoes = QStringLiteral(
    "FROM SALDOAPLICACAO S INNER JOIN GRLAAPLC A ON A.AAPLC_CODIGO = S.Aplicacao"
    " INNER JOIN Permissao P ON P.CodigoEmp = S.CodigoEmp ");
// COALESCE counts a null amount as zero. The join to Permissao repeats a movement for each
// matching row, so the sums rely on one row per user and company.
const QString Somas = QStringLiteral("SUM(COALESCE(S.DEBITO, 0)) AS RDEBITO, SUM(COALESCE(S.CREDITO, 0)) AS RCREDITO ");

// The user's companies, the plan and, but in "Geral", the current company.
QString Comuns(const CriteriosCustos& c, db::Params& p) {
    QString w = "WHERE RTRIM(P.Matricula) = RTRIM(?) AND RTRIM(S.CODIGOPLANO) = RTRIM(?) ";
    p.push_back(c.usuario);
    p.push_back(c.plano);
    if (c.posicao != PosicaoCustos::Geral) {
        w += "AND S.CodigoEmp = ? ";
        p.push_back(c.empresa);
    }
    return w;
}

// One code, compared as text without its trailing blanks, as both databases keep them.
QString Faixa(const QString& coluna, const QString& de, const QString& ate, db::Params& p) {
    // The callers here pass one code as both ends, which makes BETWEEN an equality test. Trimming
    // both sides lets a code padded by Le and one trimmed for the chart find the same rows.
    p.push_back(de);
    p.push_back(ate);
    return "AND RTRIM(" + coluna + ") BETWEEN RTRIM(?) AND RTRIM(?) ";
}

// A range of codes, as every range of text compares (common/OrdemTexto.h).
QString FaixaCodigos(const QString& coluna, const QString& de, const QString& ate, db::Params& p) {
    return "AND " + FaixaSql(coluna, de, ate, p) + " ";
}

QString Meses(const CriteriosCustos& c, db::Params& p) {
    // Months are six-digit text with the year first, so text order is calendar order: 202312 comes
    // before 202401. Both ends are included.
    p.push_back(c.mesInicial);
    p.push_back(c.mesFinal);
    return QStringLiteral("AND S.MES BETWEEN ? AND ? ");
}

// SUM over no rows still gives one row, holding null, so an item without earlier movements opens
// at zero.
Money Soma(db::Database& db, const QString& sql, const db::Params& p) {
    db::Recordset rs = db.snapshot(sql, p);
    if (rs.eof() || rs["RSALDO"].isNull()) return Money();
    return rs["RSALDO"].toMoney();
}

struct Lida {
    QStringList chaves; // code, description (and, per unit, the centre's)
    QString mes;
    Money debito, credito;
};

// Keys are read by position: the first nChaves columns, then the month only if c.mensal put it in
// the SELECT. The column list, nChaves and larguras must change together; a width of 0 marks a
// description.
std::vector<Lida> Le(db::Database& db, const QString& sql, const db::Params& p, int nChaves, const CriteriosCustos& c,
                     const std::vector<int>& larguras) {
    std::vector<Lida> linhas;
    db::Recordset rs = db.snapshot(sql, p);
    for (; !rs.eof(); rs.moveNext()) {
        Lida l;
        int i = 0;
        for (; i < nChaves; ++i) {
            const QString t = rs.field(i).toString();
            // Codes at their width on both databases; descriptions trimmed.
            l.chaves << (larguras[size_t(i)] > 0 ? t.trimmed().leftJustified(larguras[size_t(i)]) : t.trimmed());
        }
        // Without a month column a row carries the last month asked for: 202401 to 202403 shows as
        // 03/2024.
        l.mes = c.mensal ? rs.field(i++).toString().trimmed() : c.mesFinal;
        l.debito = rs["RDEBITO"].toMoney();
        l.credito = rs["RCREDITO"].toMoney();
        linhas.push_back(std::move(l));
    }
    return linhas;
}

// One item's lines from its first read row to `fim`: the opening line, a line
// per row, the total line and an empty line. `k` is the number of key columns;
// the amounts follow the month. The item's closing balance and sums are returned.
struct Totais {
    Money debito, credito, saldo;
};
// An opening of 100.00 followed by a row of 50.00 debit and 20.00 credit and a row of 30.00 credit
// gives balances of 130.00 and 100.00; the total line reads 50.00, 50.00 and 100.00.
Totais Item(std::vector<QStringList>& grade, const std::vector<Lida>& lidas, size_t ini, size_t fim, int k,
            Money abertura, const QString& rotuloTotal) {
    // After the k key columns come month, debit, credit and balance: columns 2 to 5 when k is 2,
    // columns 4 to 7 when k is 4. Labels go in column k - 1, the last description.
    const int n = k + 4;
    auto vazia = [n] { return QStringList(QList<QString>(n)); };
    QStringList l = vazia();
    l[k - 1] = QStringLiteral(" Saldo Anterior ").leftJustified(30);
    l[k + 3] = FormataValor(abertura);
    grade.push_back(l);
    Totais t{Money(), Money(), abertura};
    for (size_t i = ini; i < fim; ++i) {
        const Lida& r = lidas[i];
        l = vazia();
        // Only the block's first row shows the keys. The window ignores a double-click where the
        // first column is blank, so filling it on later rows would change that too.
        if (i == ini)
            for (int c = 0; c < k; ++c) l[c] = r.chaves[c];
        l[k] = MesAnoCustos(r.mes);
        t.debito += r.debito;
        t.credito += r.credito;
        t.saldo += r.debito - r.credito;
        l[k + 1] = FormataValor(r.debito);
        l[k + 2] = FormataValor(r.credito);
        l[k + 3] = FormataValor(t.saldo);
        grade.push_back(l);
    }
    l = vazia();
    l[k - 1] = rotuloTotal.leftJustified(30);
    l[k + 1] = FormataValor(t.debito);
    l[k + 2] = FormataValor(t.credito);
    l[k + 3] = FormataValor(t.saldo);
    grade.push_back(l);
    grade.push_back(vazia());
    return t;
}

} // namespace

QString MesAnoCustos(const QString& anoMes) { return anoMes.mid(4, 2) + "/" + anoMes.left(4); }

Money SaldoInicialCentro(db::Database& db, const CriteriosCustos& c, const QString& unidadeInicial,
                         const QString& unidadeFinal, const QString& centro, const QString& mes) {
    db::Params p;
    QString sql = "SELECT SUM(COALESCE(S.DEBITO, 0) - COALESCE(S.CREDITO, 0)) AS RSALDO " + DeCentros + Comuns(c, p);
    sql += FaixaCodigos("S.CodigoUnidade", unidadeInicial, unidadeFinal, p);
    sql += Faixa("S.CodigoCentro", centro, centro, p);
    // Strictly before the month: the listing already counts its first month, and including it here
    // would count it twice.
    sql += "AND S.MES < ?";
    p.push_back(mes);
    return Soma(db, sql, p);
}

Money SaldoInicialAplicacao(db::Database& db, const CriteriosCustos& c, const QString& aplicacao,
                            const QString& mes) {
    db::Params p;
    QString sql = "SELECT SUM(COALESCE(S.DEBITO, 0) - COALESCE(S.CREDITO, 0)) AS RSALDO " + DeAplicacoes + Comuns(c, p);
    sql += Faixa("S.Aplicacao", aplicacao, aplicacao, p);
    sql += "AND S.MES < ?";
    p.push_back(mes);
    return Soma(db, sql, p);
}

std::vector<QStringList> LinhasCustosCentro(db::Database& db, const CriteriosCustos& c) {
    const bool porUnidade = c.posicao == PosicaoCustos::Unidade;
    const QString chaves = porUnidade ? "S.CodigoUnidade, U.NomeAbrev, S.CodigoCentro, C.Descricao"
                                      : "S.CodigoCentro, C.Descricao";
    const QString mes = c.mensal ? ", S.MES" : "";
    db::Params p;
    QString sql = "SELECT " + chaves + mes + ", " + Somas + DeCentros;
    if (porUnidade) sql += "INNER JOIN Unidade U ON U.CodigoEmp = S.CodigoEmp AND U.Codigo = S.CodigoUnidade ";
    // One statement each: the values are bound in the order the text names them.
    sql += Comuns(c, p);
    sql += FaixaCodigos("S.CodigoUnidade", c.unidadeInicial, c.unidadeFinal, p);
    sql += FaixaCodigos("S.CodigoCentro", c.centroInicial, c.centroFinal, p);
    sql += Meses(c, p);
    // Descriptions are grouped too, so a code with two descriptions, say from two companies under
    // "Geral", can give two rows for one month. Both stay in one block, since blocks compare codes
    // only.
    sql += "GROUP BY " + chaves + mes;
    // Units and centres in the reader's order: equal codes stay together, so
    // each one's total closes once.
    sql += " ORDER BY ";
    if (porUnidade) sql += OrdemSql("S.CodigoUnidade", p) + ", ";
    sql += OrdemSql("S.CodigoCentro", p) + mes + (porUnidade ? ", U.NomeAbrev, C.Descricao" : ", C.Descricao");
    const int k = porUnidade ? 4 : 2;
    const std::vector<Lida> lidas =
        Le(db, sql, p, k, c, porUnidade ? std::vector<int>{LarguraUnidade, 0, LarguraCentro, 0} : std::vector<int>{LarguraCentro, 0});
    std::vector<QStringList> grade;
    // A centre runs while its code (and, per unit, the unit) stays the same.
    auto centro = [k](const Lida& l) { return k == 4 ? l.chaves[0] + l.chaves[2] : l.chaves[0]; };
    Totais unidade;
    // Padded codes can be joined into one key without ambiguity: unit 1 with centre 23 and unit 12
    // with centre 3 stay apart.
    for (size_t i = 0; i < lidas.size();) {
        size_t fim = i + 1;
        while (fim < lidas.size() && centro(lidas[fim]) == centro(lidas[i])) ++fim;
        const QString cc = lidas[i].chaves[k - 2];
        // The opening must cover the same units as the rows: the row's own unit, or the whole
        // range when units are merged.
        const QString uniI = porUnidade ? lidas[i].chaves[0] : c.unidadeInicial;
        const QString uniF = porUnidade ? lidas[i].chaves[0] : c.unidadeFinal;
        const Totais t = Item(grade, lidas, i, fim, k, SaldoInicialCentro(db, c, uniI, uniF, cc, c.mesInicial),
                              QString::fromUtf8("Total no C.Contábil ") + cc);
        // The unit's balance adds the closing balances of its listed centres, openings included,
        // so it need not equal the unit's debit less credit.
        if (porUnidade) {
            unidade.debito += t.debito;
            unidade.credito += t.credito;
            unidade.saldo += t.saldo;
            // Closes the unit at the last block or when the next one has another unit, which needs
            // the rows ordered by unit first. The reset below keeps its sums out of the next unit.
            if (fim == lidas.size() || lidas[fim].chaves[0] != lidas[i].chaves[0]) {
                QStringList l(QList<QString>(8));
                l[3] = ("Total na Unidade " + lidas[i].chaves[0]).leftJustified(30);
                l[5] = FormataValor(unidade.debito);
                l[6] = FormataValor(unidade.credito);
                l[7] = FormataValor(unidade.saldo);
                grade.push_back(l);
                grade.push_back(QStringList(QList<QString>(8)));
                unidade = Totais();
            }
        }
        i = fim;
    }
    return grade;
}

// Works as the centre listing does, but the unit range is not read, and "Unidade" selects the same
// rows as "Empresa" because Comuns singles out only "Geral".
std::vector<QStringList> LinhasCustosAplicacao(db::Database& db, const CriteriosCustos& c) {
    const QString mes = c.mensal ? ", S.MES" : "";
    db::Params p;
    QString sql = "SELECT S.Aplicacao, A.AAPLC_DESCRICAO" + mes + ", " + Somas + DeAplicacoes;
    sql += Comuns(c, p);
    sql += FaixaCodigos("S.Aplicacao", c.aplicacaoInicial, c.aplicacaoFinal, p);
    sql += Meses(c, p);
    sql += "GROUP BY S.Aplicacao, A.AAPLC_DESCRICAO" + mes + " ORDER BY " + OrdemSql("S.Aplicacao", p) + mes +
           ", A.AAPLC_DESCRICAO";
    const std::vector<Lida> lidas = Le(db, sql, p, 2, c, {LarguraAplicacao, 0});
    std::vector<QStringList> grade;
    for (size_t i = 0; i < lidas.size();) {
        size_t fim = i + 1;
        while (fim < lidas.size() && lidas[fim].chaves[0] == lidas[i].chaves[0]) ++fim;
        const QString apl = lidas[i].chaves[0];
        // The label keeps the whole code, however long.
        Item(grade, lidas, i, fim, 2, SaldoInicialAplicacao(db, c, apl, c.mesInicial),
             QString::fromUtf8("Total na Aplicação ") + apl);
        i = fim;
    }
    return grade;
}

} // namespace zeko::accounting
