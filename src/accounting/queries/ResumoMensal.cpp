/*
 * Builds one grouped SELECT for a summary, runs it and pivots its rows into a matrix of row keys
 * by months. The two public readers describe their keys, tables and date expression in a
 * ColunasResumo; InicioResumo opens the statement, the reader adds its own conditions and
 * FimResumo closes it. The parameter list grows along with the text, so a value has to be appended
 * in the order its question mark appears. Pivota depends on the column order of that statement and
 * on rows of the same two keys standing together.
 */
#include "accounting/queries/ResumoMensal.h"

#include "common/Textos.h"
#include "platform/db/Database.h"

#include <QHash>

namespace zeko::accounting {
namespace {

// Has to give the same text as the month column of the statements, since Pivota finds the matrix
// column by it.
QString ChaveMes(const QDate& d) { return d.toString("yyyyMM"); }

// The descriptions of the current company's plan by trimmed code, in one read.
QHash<QString, QString> Descricoes(db::Database& banco, const CriteriosResumoMensal& c) {
    QHash<QString, QString> d;
    db::Recordset rs = banco.snapshot(
        "SELECT CODIGOCONTA, DESCRICAO FROM PLANODETALHE WHERE CODIGOEMP = ? AND CODIGOPLANO = ?", {c.empresa, c.plano});
    for (; !rs.eof(); rs.moveNext()) d.insert(SemBrancosFinais(rs.field(0).toString()), rs.field(1).toString());
    return d;
}

QHash<QString, QString> NomesEmpresas(db::Database& banco) {
    QHash<QString, QString> n;
    db::Recordset rs = banco.snapshot("SELECT CODIGO, NOMEABREV FROM EMPRESA", {});
    for (; !rs.eof(); rs.moveNext()) n.insert(rs.field(0).toString().trimmed(), rs.field(1).toString().trimmed());
    return n;
}

// Rows (key, key, month "YYYYMM", sum, sign) in key order pivoted into the matrix.
ResumoMensal Pivota(db::Database& banco, const CriteriosResumoMensal& c, db::Recordset rs, bool contaNaChave1) {
    ResumoMensal r;
    // The columns come from the period and not from the rows read, so a month without entries
    // still has its place, filled with zeros.
    r.meses = MesesDoPeriodo(c.inicio, c.fim);
    const size_t m = r.meses.size();
    r.somaDebito.assign(m, Money());
    r.somaCredito.assign(m, Money());
    QHash<QString, int> indiceMes;
    for (size_t i = 0; i < m; ++i) indiceMes.insert(ChaveMes(r.meses[i]), int(i));
    for (; !rs.eof(); rs.moveNext()) {
        const QString k = rs.field(0).toString(), k1 = rs.field(1).toString();
        // A row is compared with the last one built only, which is enough because the statement
        // sorts by both keys. Unsorted input would give the same key pair several rows.
        if (r.linhas.empty() || r.linhas.back().chave != k || r.linhas.back().chave1 != k1) {
            LinhaResumoMensal l;
            l.chave = k;
            l.chave1 = k1;
            l.debito.assign(m, Money());
            l.credito.assign(m, Money());
            r.linhas.push_back(std::move(l));
        }
        const auto mes = indiceMes.constFind(rs.field(2).toString().trimmed());
        if (mes == indiceMes.constEnd()) continue; // outside the period: cannot come with the period bound
        // Taken after the push_back above, which may move the rows and would leave an earlier
        // reference dangling.
        LinhaResumoMensal& l = r.linhas.back();
        const Money v = rs.field(3).toMoney();
        // One amount feeds four sums: a debit of 100 in the second month adds 100 to the row's
        // second debit cell, the row's debit total, the second month's column sum and the grand
        // debit total. A sign other than "D" is summed as credit.
        const bool debito = rs.field(4).toString().trimmed() == "D";
        (debito ? l.debito : l.credito)[size_t(*mes)] += v;
        (debito ? l.totalDebito : l.totalCredito) += v;
        (debito ? r.somaDebito : r.somaCredito)[size_t(*mes)] += v;
        (debito ? r.totalDebito : r.totalCredito) += v;
    }
    // Names are read after the pivot, in one read per table, instead of once per row.
    const QHash<QString, QString> descricoes = Descricoes(banco, c);
    QHash<QString, QString> empresas;
    if (c.abrangencia == Abrangencia::PorEmpresa) empresas = NomesEmpresas(banco);
    for (LinhaResumoMensal& l : r.linhas) {
        l.conta = contaNaChave1 ? l.chave1 : l.chave;
        l.descricao = descricoes.value(SemBrancosFinais(l.conta), QString(50, ' '));
        if (c.abrangencia == Abrangencia::PorEmpresa)
            l.empresa = l.chave.trimmed() + "-" + empresas.value(l.chave.trimmed(), QString());
    }
    return r;
}

// Equal flags add no condition, so neither sign asked for reads the same as both.
QString Sinal(const CriteriosResumoMensal& c, const QString& coluna) {
    if (c.debito == c.credito) return {};
    return " AND " + coluna + (c.debito ? " = 'D' " : " = 'C' ");
}

// The columns of one of the two summaries: its keys (a blank literal for no
// second key), month, amount and sign, its tables and their company column.
struct ColunasResumo {
    QString chave, chave1, mes, valor, sinal, tabelas, empresa;
};

// The select list and, for one company, its condition.
QString InicioResumo(const CriteriosResumoMensal& c, const ColunasResumo& r, db::Params& p) {
    QString sql = "SELECT " + r.chave + " AS PARAM, " + r.chave1 + " AS PARAM1, " + r.mes + " AS DATALAN, SUM(" +
                  r.valor + ") AS VALORLAN, " + r.sinal + " AS SINAL FROM " + r.tabelas + " WHERE ";
    if (c.abrangencia == Abrangencia::Empresa) {
        sql += r.empresa + " = ? AND ";
        p.push_back(c.empresa);
    }
    // The text ends in "WHERE " or "AND ", so the caller's next piece has to begin with a bare
    // condition.
    return sql;
}

// The sign asked for, the companies the user may see, and the grouping by
// keys, month and sign.
QString FimResumo(const CriteriosResumoMensal& c, const ColunasResumo& r, const QString& empresaLinha, db::Params& p) {
    // The user's question mark is the last of the statement; nothing bound may be added after this
    // call.
    p.push_back(c.matricula);
    // The blank literal of a missing second key stays out of the GROUP BY. Company by company the
    // order is account first, then company, so the companies of one account stand together, and a
    // pair of keys is still contiguous for Pivota.
    return Sinal(c, r.sinal) + " AND " + empresaLinha + " = P.CODIGOEMP AND P.MATRICULA = ? " + " GROUP BY " +
           r.chave + (r.chave1 != "' '" ? ", " + r.chave1 : QString()) + ", " + r.mes + ", " + r.sinal +
           (c.abrangencia == Abrangencia::PorEmpresa ? " ORDER BY 2, 1, 3" : " ORDER BY 1, 2, 3");
}

} // namespace

int ContaMeses(const QDate& inicio, const QDate& fim) {
    // Counting months as 12 * year + month takes care of the change of year: for the header's
    // example 24062 - 24059 + 1 gives 4. An end before the start falls to the minimum of 1.
    const int n = (12 * fim.year() + fim.month()) - (12 * inicio.year() + inicio.month()) + 1;
    return n < 1 ? 1 : n;
}

std::vector<QDate> MesesDoPeriodo(const QDate& inicio, const QDate& fim) {
    std::vector<QDate> meses;
    const int n = std::min(ContaMeses(inicio, fim), MaximoMeses);
    // Counted from day 1, because addMonths on a day such as 31 is cut back in shorter months.
    const QDate primeiro(inicio.year(), inicio.month(), 1);
    for (int i = 0; i < n; ++i) meses.push_back(primeiro.addMonths(i));
    return meses;
}

ResumoMensal LeResumoMensal(db::Database& banco, const CriteriosResumoMensal& c) {
    const bool porEmpresa = c.abrangencia == Abrangencia::PorEmpresa;
    // Of the detail choices only ContaDocumento adds a second key here; the others, those with an
    // origin included, read as Resumido.
    const bool documento = !porEmpresa && c.detalhe == DetalheResumo::ContaDocumento;
    const ColunasResumo r{porEmpresa ? "D.CODIGOEMP" : "D.CODIGOCONTA",
                          porEmpresa  ? "D.CODIGOCONTA"
                          : documento ? "D.CODIGODOCUMENTO"
                                      : "' '",
                          "TO_CHAR(D.DATALANCAMENTO, 'YYYYMM')",
                          "D.VALOR",
                          "D.SINAL",
                          "LOTEDETALHE D, LOTECONTABIL L, PERMISSAO P",
                          "L.CODIGOEMP"};
    db::Params p;
    QString sql = InicioResumo(c, r, p);
    // Codes compare without their trailing blanks, stored or typed.
    sql += "L.CODIGOPLANO = ? AND RTRIM(D.CODIGOCONTA) >= RTRIM(?) AND RTRIM(D.CODIGOCONTA) <= RTRIM(?) "
           "AND RTRIM(D.CODIGODOCUMENTO) >= RTRIM(?) AND RTRIM(D.CODIGODOCUMENTO) <= RTRIM(?) "
           "AND D.DATALANCAMENTO >= ? AND D.DATALANCAMENTO < ? ";
    // The end day is included by asking for less than the day after it, so entries of that day
    // with a time still count. The values follow the order of the question marks above.
    p.insert(p.end(), {c.plano, c.contaInicial, c.contaFinal, c.documentoInicial, c.documentoFinal, c.inicio,
                       c.fim.addDays(1)});
    const std::pair<bool, const char*> tipos[] = {
        {c.manuais, "S"}, {c.importados, "I"}, {c.gerados, "G"}, {c.alterados, "A"}};
    for (const auto& [marcado, valor] : tipos) {
        if (!marcado) sql += QString(" AND D.MANUAL <> '%1' ").arg(QLatin1String(valor));
    }
    // All three columns are needed: a batch code repeated in another company or plan would match
    // too and its lines be summed more than once.
    sql += " AND D.CODIGOEMP = L.CODIGOEMP AND D.CODIGOPLANO = L.CODIGOPLANO AND D.CODIGOLOTE = L.CODIGOLOTE ";
    sql += FimResumo(c, r, "D.CODIGOEMP", p);
    return Pivota(banco, c, banco.snapshot(sql, p), porEmpresa);
}

ResumoMensal LeResumoMensalPendentes(db::Database& banco, const CriteriosResumoMensal& c) {
    const bool porEmpresa = c.abrangencia == Abrangencia::PorEmpresa;
    // contaNaChave1 has to follow the column that holds CONTA_CONTABIL, since Pivota takes the
    // account, and with it the description, from the key it points to.
    QString k = "C.CONTA_CONTABIL", k1 = "' '";
    bool contaNaChave1 = false;
    if (porEmpresa) {
        k = "C.CODIGOEMP";
        k1 = "C.CONTA_CONTABIL";
        contaNaChave1 = true;
    } else if (c.detalhe == DetalheResumo::ContaOrigem) {
        k1 = "C.ORIGEM_LANC_CONT";
    } else if (c.detalhe == DetalheResumo::OrigemConta) {
        k = "C.ORIGEM_LANC_CONT";
        k1 = "C.CONTA_CONTABIL";
        contaNaChave1 = true;
    } else if (c.detalhe == DetalheResumo::ContaDocumento) {
        k1 = "C.DOCUMENTO_CONTABIL";
    }
    const ColunasResumo r{k, k1, "SUBSTR(C.DATA_CAD_LANC, 1, 6)", "C.VALOR_LANC_CONT", "C.FLAG_DEB_CRED",
                          "CTBALCON C, PERMISSAO P", "C.CODIGOEMP"};
    db::Params p;
    QString sql = InicioResumo(c, r, p);
    sql += "RTRIM(C.PLANO_CONTAS) = RTRIM(?) ";
    p.push_back(c.plano);
    sql += CondicaoImportacao(c.estado, "C");
    sql += " AND RTRIM(C.DOCUMENTO_CONTABIL) >= RTRIM(?) AND RTRIM(C.DOCUMENTO_CONTABIL) <= RTRIM(?) "
           " AND RTRIM(C.CONTA_CONTABIL) >= RTRIM(?) AND RTRIM(C.CONTA_CONTABIL) <= RTRIM(?) "
           " AND RTRIM(C.ORIGEM_LANC_CONT) >= RTRIM(?) AND RTRIM(C.ORIGEM_LANC_CONT) <= RTRIM(?) "
           " AND C.DATA_CAD_LANC >= ? AND C.DATA_CAD_LANC <= ? ";
    // DATA_CAD_LANC is compared as "yyyyMMdd" text, which sorts like the dates themselves; the
    // first six characters of it are the month key.
    p.insert(p.end(), {c.documentoInicial, c.documentoFinal, c.contaInicial, c.contaFinal, c.origemInicial,
                       c.origemFinal, c.inicio.toString("yyyyMMdd"), c.fim.toString("yyyyMMdd")});
    sql += FimResumo(c, r, "C.CODIGOEMP", p);
    return Pivota(banco, c, banco.snapshot(sql, p), contaNaChave1);
}

} // namespace zeko::accounting
