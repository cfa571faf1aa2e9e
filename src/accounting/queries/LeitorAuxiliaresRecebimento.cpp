/*
 * Reads the accounting entries tied to receipts or invoices and lays them out as text rows with
 * subtotals and totals. LeRecebimento() runs the same reading once for each kind of link: the
 * group's own entries decide which groups appear, and those found through items and instalments
 * are hung below them. Each reading joins a link table to the entries, either row by row or
 * summed. The SQL placeholders are positional, so the helpers must add their parameters to the
 * shared list in the order in which their text appears in the statement.
 */
#include "accounting/queries/LeitorAuxiliaresRecebimento.h"

#include "accounting/queries/FormatoConsulta.h"
#include "accounting/queries/LeitorPendentes.h"
#include "accounting/queries/LeitorRazaoAuxiliar.h"
#include "common/Formatacao.h"
#include "common/Textos.h"
#include "platform/db/Database.h"

#include <QHash>

namespace zeko::accounting {
namespace {

// How an entry belongs to a receipt or invoice.
enum class Vinculo {
    Proprio, // linked to the number itself
    Item,    // through the stock movement of one of its items
    Parcela  // through a payables or receivables instalment of its documents
};

// The links as a table G of the entry (EMPRESA, UNIDADE, NRO_LANC_CONTABIL),
// the group it belongs to (UNIDADEGRUPO, GRUPO) and how many link rows tie
// them (VEZES). Only numbers within the bounds: the groups come from them.
// `juncao` gets what the link asks of the entry itself.
QString tabelaVinculo(const CriteriosRecebimento& c, Vinculo v, db::Params& p, QString& juncao) {
    // Every variant below starts with the same three placeholders in this order: company, first
    // number, last number. The numbers are padded with blanks to ten characters; a longer one is
    // not cut.
    p.insert(p.end(), {c.empresa, c.numeroInicial.leftJustified(10), c.numeroFinal.leftJustified(10)});
    juncao.clear();
    switch (v) {
    // One entry may have several link rows for the same number. They are counted, and the entry's
    // value is later multiplied by the count: an entry of 100 with two rows counts as 200.
    case Vinculo::Proprio:
        if (c.faturamento)
            return "(SELECT EMPRESA, UNIDADE, NRO_LANC_CONTABIL, UNIDADE AS UNIDADEGRUPO, NUMERO_NFF AS GRUPO, "
                   "COUNT(*) AS VEZES FROM CTBALCNF WHERE EMPRESA = ? AND NUMERO_NFF >= ? AND NUMERO_NFF <= ? "
                   "AND FLAG_ENT_SAIDA_NFF = 'S' GROUP BY EMPRESA, UNIDADE, NRO_LANC_CONTABIL, NUMERO_NFF) G";
        return "(SELECT EMPRESA, UNIDADE, NRO_LANC_CONTABIL, UNIDADE AS UNIDADEGRUPO, NUMERO_NRM AS GRUPO, "
               "COUNT(*) AS VEZES FROM CTBALCRE WHERE EMPRESA = ? AND NUMERO_NRM >= ? AND NUMERO_NRM <= ? "
               "GROUP BY EMPRESA, UNIDADE, NRO_LANC_CONTABIL, NUMERO_NRM) G";
    // Several items of one document can lead to the same entry. DISTINCT folds them into one row
    // and VEZES is fixed at 1, so here the value counts once per group.
    case Vinculo::Item:
        if (c.faturamento)
            return "(SELECT DISTINCT T.EMPRESA AS EMPRESA, T.UNIDADE AS UNIDADE, T.NRO_LANC_CONTABIL AS "
                   "NRO_LANC_CONTABIL, V.ANFTR_UNIDADE AS UNIDADEGRUPO, V.ANFTR_NUM_NOTA AS GRUPO, 1 AS VEZES "
                   "FROM CTBALCTR T, VNDANFTR V WHERE V.ANFTR_EMPRESA = ? AND V.ANFTR_NUM_NOTA >= ? "
                   "AND V.ANFTR_NUM_NOTA <= ? AND V.ANFTR_TIPO_NOTA = 'S' AND V.ANFTR_EMPRESA = T.EMPRESA "
                   "AND V.ANFTR_UNIDADE = T.UNIDADE AND V.ANFTR_COD_ITEM = T.CODIGO_ITEM "
                   "AND V.ANFTR_DOCUMENTO = T.DOCUMENTO_ESTOQUE AND V.ANFTR_NUM_DOCUM = T.NUMERO_DOC_KARDEX) G";
        return "(SELECT DISTINCT T.EMPRESA AS EMPRESA, T.UNIDADE AS UNIDADE, T.NRO_LANC_CONTABIL AS "
               "NRO_LANC_CONTABIL, A.ANRTR_UNIDADE AS UNIDADEGRUPO, A.ANRTR_NUM_NRM AS GRUPO, 1 AS VEZES "
               "FROM CTBALCTR T, ADMANRTR A WHERE A.ANRTR_EMPRESA = ? AND A.ANRTR_NUM_NRM >= ? "
               "AND A.ANRTR_NUM_NRM <= ? AND A.ANRTR_EMPRESA = T.EMPRESA AND A.ANRTR_UNIDADE = T.UNIDADE "
               "AND A.ANRTR_COD_ITEM = T.CODIGO_ITEM AND A.ANRTR_DOCUMENTO = T.DOCUMENTO_ESTOQUE "
               "AND A.ANRTR_NUM_DOCUM = T.NUMERO_DOC_KARDEX) G";
    case Vinculo::Parcela:
        // Left to the code after the switch, because the invoice variant also has to set juncao.
        break;
    }
    if (c.faturamento) {
        // A receivables document counts only for the entry of its own party.
        juncao = " AND G.TIPOGRUPO = C.TIPO_EMPRESA AND G.CODIGOGRUPO = C.COD_EMPRESA";
        return "(SELECT DISTINCT R.CTBCODIGOEMP AS EMPRESA, R.CTBCODIGOUNIDADE AS UNIDADE, R.NRO_LANC_CONTABIL AS "
               "NRO_LANC_CONTABIL, D.CODIGOUNIDADE AS UNIDADEGRUPO, D.DOCUMENTOORIGEM AS GRUPO, 1 AS VEZES, "
               "D.TIPOEMPRESA AS TIPOGRUPO, D.CODIGOEMPRESA AS CODIGOGRUPO FROM CTBPARCELAR R, DocumentoR D "
               "WHERE R.CTBCODIGOEMP = ? AND D.DOCUMENTOORIGEM >= ? AND D.DOCUMENTOORIGEM <= ? "
               "AND D.CODIGOEMP = R.CODIGOEMP AND D.CODIGOUNIDADE = R.CODIGOUNIDADE "
               "AND D.CODIGODOCUMENTO = R.CODIGODOCUMENTO AND D.SERIE = R.SERIE AND D.NUMERO = R.NUMERO) G";
    }
    // The party is already matched between instalment and document inside this join, so juncao
    // stays empty for receipts.
    return "(SELECT DISTINCT P.CTBCODIGOEMP AS EMPRESA, P.CTBCODIGOUNIDADE AS UNIDADE, P.NRO_LANC_CONTABIL AS "
           "NRO_LANC_CONTABIL, V.CODIGOUNIDADE AS UNIDADEGRUPO, V.NUMNRM AS GRUPO, 1 AS VEZES "
           "FROM CTBPARCELAP P, VIEWDOCENTR V WHERE P.CTBCODIGOEMP = ? AND V.NUMNRM >= ? AND V.NUMNRM <= ? "
           "AND V.CODIGOEMP = P.CODIGOEMP AND V.CODIGOUNIDADE = P.CODIGOUNIDADE AND V.TIPOEMPRESA = P.TIPOEMPRESA "
           "AND V.CODIGOEMPRESA = P.CODIGOEMPRESA AND V.CODIGODOCUMENTO = P.CODIGODOCUMENTO AND V.SERIE = P.SERIE "
           "AND V.NUMERO = P.NUMERO) G";
}

// Ends inside the ON clause, so that juncao, which begins with AND, can extend it. For that reason
// juncao has to follow directly, before any further join.
const char* LigaG = " ON G.EMPRESA = C.CODIGOEMP AND G.UNIDADE = C.CODIGOUNIDADE "
                    "AND G.NRO_LANC_CONTABIL = C.NRO_LANC_CONTABIL";
// A left join, so an entry whose party is not registered is still listed, with no name.
const char* Partida = " LEFT JOIN SUPAEMPR S ON S.AEMPR_TIPO = C.TIPO_EMPRESA AND S.AEMPR_CODIGO = C.COD_EMPRESA ";
const char* Lote = " INNER JOIN LOTEIMPORTADO L ON L.CTBCODIGOEMP = C.CODIGOEMP AND L.CTBCODIGOUNIDADE = C.CODIGOUNIDADE "
                   "AND L.NRO_LANC_CONTABIL = C.NRO_LANC_CONTABIL";

// Company and plan; for the group's own entries also the dates and parties.
QString condicoes(const CriteriosRecebimento& c, Vinculo v, db::Params& p) {
    // These parameters come after those of the link table, so this function must be called after
    // tabelaVinculo() for the same SELECT.
    p.insert(p.end(), {c.empresa, c.plano.leftJustified(5)});
    QString sql = " WHERE C.CODIGOEMP = ? AND C.PLANO_CONTAS = ? ";
    if (v != Vinculo::Proprio) return sql;
    // An invalid date leaves that side of the period open.
    if (c.inicio.isValid()) {
        sql += "AND C.DATA_CAD_LANC >= ? ";
        p.push_back(ChaveData(c.inicio));
    }
    if (c.fim.isValid()) {
        sql += "AND C.DATA_CAD_LANC <= ? ";
        p.push_back(ChaveData(c.fim));
    }
    // The widest party range adds no condition at all, so entries whose party code falls outside
    // these bounds, or is blank, are read as well.
    if (c.partidaInicial != "C00000" || c.partidaFinal != "T99999")
        sql += CondicaoFaixaPartida("C.TIPO_EMPRESA", "C.COD_EMPRESA", c.partidaInicial, c.partidaFinal, p);
    return sql;
}

// Fills positions 4 to 8 of both SELECT lists. The ORDER BY clauses go by column number, so a
// column added or removed here shifts them.
const char* ColunasGrupo = "G.UNIDADEGRUPO AS UNIDADEGRUPO, G.GRUPO AS NUMERONRM, C.TIPO_EMPRESA AS TIPO_EMPRESA, "
                           "C.COD_EMPRESA AS COD_EMPRESA, S.AEMPR_NOME_ABREV AS NOMEABREV, ";

// One entry per row (per batch link of an imported one): pending part, then
// imported part, each as its box says.
QString analitico(const CriteriosRecebimento& c, Vinculo v, db::Params& p) {
    // With neither box ticked both parts are read, just as with both ticked. With only aImportar
    // ticked, importados comes out false and the second part is left out.
    const bool aImportar = c.estado.aImportar || !c.estado.importados;
    const bool importados = c.estado.importados || !c.estado.aImportar;
    const QString colunas = QString("SELECT C.CODIGOUNIDADE AS CODIGOUNIDADE, C.DOCUMENTO_CONTABIL AS DOCUMENTO, "
                                    "C.NRO_DOC_CONTABIL AS NUMERO, ") +
                            ColunasGrupo +
                            "C.APLICACAO AS APLICALAN, C.CONTA_CONTABIL AS CODCONTA, C.DATA_CAD_LANC AS DATALAN, "
                            "C.ORIGEM_LANC_CONT AS ORIGEM, C.VALOR_LANC_CONT * G.VEZES AS VALORLAN, "
                            "C.FLAG_DEB_CRED AS SINAL, C.NRO_LANC_CONTABIL AS NROLANC, ";
    QString sql;
    QString juncao;
    if (aImportar) {
        // Built in a statement of its own and not inside the concatenation below, where the order
        // of evaluation would not be certain: its parameters must enter the list before those of
        // condicoes(). Each half has its own placeholders, so the call is repeated for the second
        // one.
        const QString g = tabelaVinculo(c, v, p, juncao);
        sql += colunas + "' ' AS LOTE FROM CTBALCON C INNER JOIN " + g + LigaG + juncao + Partida +
               condicoes(c, v, p) + "AND C.FLAG_CONT_LOTE = ' ' ";
    }
    // The halves cannot overlap, since one asks for a blank batch flag and the other for a
    // non-blank one. UNION ALL therefore repeats nothing and keeps rows that happen to look equal.
    if (aImportar && importados) sql += "UNION ALL ";
    // An entry flagged without its link to a batch is neither.
    if (importados) {
        const QString g = tabelaVinculo(c, v, p, juncao);
        sql += colunas + "L.CODIGOLOTE AS LOTE FROM CTBALCON C INNER JOIN " + g + LigaG + juncao + Lote + Partida +
               condicoes(c, v, p) + "AND C.FLAG_CONT_LOTE <> ' ' ";
    }
    // Unit, document and group number (1, 2, 5) come first because LeRecebimento() forms its
    // blocks from consecutive rows with these three equal. Then comes the date (11). With both
    // parts present the batch (16) goes ahead of the entry number (15), which puts the pending
    // entries, with their blank batch, before the imported ones of the same date.
    if (v == Vinculo::Proprio) return sql + "ORDER BY 1, 2, 5, 11, " + (aImportar && importados ? "16, 15" : "15, 16");
    return sql + "ORDER BY 4, 5, 11, 15, 16";
}

// Sums per party, account, date, origin and sign; the group's own entries also
// per unit, document and number.
QString sintetico(const CriteriosRecebimento& c, Vinculo v, db::Params& p) {
    const bool proprio = v == Vinculo::Proprio;
    QString juncao;
    // The link parameters are added here, before condicoes() adds its own in the expression below.
    const QString g = tabelaVinculo(c, v, p, juncao);
    return QString("SELECT ") +
           (proprio ? "C.CODIGOUNIDADE AS CODIGOUNIDADE, C.DOCUMENTO_CONTABIL AS DOCUMENTO, "
                      "C.NRO_DOC_CONTABIL AS NUMERO, "
                    : "'' AS CODIGOUNIDADE, '' AS DOCUMENTO, '' AS NUMERO, ") +
           ColunasGrupo +
           "'' AS APLICALAN, C.CONTA_CONTABIL AS CODCONTA, C.DATA_CAD_LANC AS DATALAN, C.ORIGEM_LANC_CONT AS ORIGEM, "
           "SUM(C.VALOR_LANC_CONT * G.VEZES) AS VALORLAN, C.FLAG_DEB_CRED AS SINAL FROM CTBALCON C INNER JOIN " +
           g + LigaG + juncao + Partida + condicoes(c, v, p) + CondicaoImportacao(c.estado, "C") + "GROUP BY " +
           (proprio ? "C.CODIGOUNIDADE, C.DOCUMENTO_CONTABIL, C.NRO_DOC_CONTABIL, " : "") +
           "G.UNIDADEGRUPO, G.GRUPO, C.TIPO_EMPRESA, C.COD_EMPRESA, S.AEMPR_NOME_ABREV, C.CONTA_CONTABIL, "
           "C.DATA_CAD_LANC, C.ORIGEM_LANC_CONT, C.FLAG_DEB_CRED " +
           (proprio ? "ORDER BY 1, 2, 5, 10, 11, 6, 7, 12, 14" : "ORDER BY 4, 5, 10, 11, 6, 7, 12, 14");
}

// A row as read, together with the group it hangs from. The unit in grupo is the one of the
// receipt or invoice, which keeps equal numbers of different units apart.
struct Lida {
    EntradaPendente e;
    QString grupo; // "unit|number" of the receipt or invoice
    QString numeroGrupo;
};

std::vector<Lida> le(db::Database& banco, const CriteriosRecebimento& c, Vinculo v) {
    db::Params p;
    const QString sql = c.sintetico ? sintetico(c, v, p) : analitico(c, v, p);
    std::vector<Lida> r;
    db::Cursor rs = banco.cursor(sql, p);
    while (rs.next()) {
        // The summed form has no entry number and no batch column, and the flag passed here tells
        // the row reader which form it has.
        Lida l{LeEntradaPendente(rs, !c.sintetico), {}, SemBrancosFinais(rs["NUMERONRM"].toString())};
        l.e.unidade = SemBrancosFinais(rs["CODIGOUNIDADE"].toString());
        // Trailing blanks are removed from both parts, so that the keys built from the three
        // different links match when looked up: unit "01" and number "1234" give "01|1234".
        l.grupo = SemBrancosFinais(rs["UNIDADEGRUPO"].toString()) + "|" + l.numeroGrupo;
        r.push_back(l);
    }
    return r;
}

// The history lines of every entry that any of the three links ties to a
// receipt or invoice within the bounds (the entries joined once, as a set).
QHash<QString, QStringList> historicos(db::Database& banco, const CriteriosRecebimento& c) {
    db::Params p;
    QString ligados;
    QString juncao;
    for (Vinculo v : {Vinculo::Proprio, Vinculo::Item, Vinculo::Parcela}) {
        // UNION, unlike UNION ALL, drops repeated entries. One tied to a group by two links would
        // otherwise join its history twice and show each line double.
        if (!ligados.isEmpty()) ligados += " UNION ";
        // juncao is ignored because it refers to the entry table, which is not part of this query.
        // The set may thus hold more entries than are listed; their histories are simply not
        // looked up.
        ligados += "SELECT G.EMPRESA AS EMPRESA, G.UNIDADE AS UNIDADE, G.NRO_LANC_CONTABIL AS NRO_LANC_CONTABIL FROM " +
                   tabelaVinculo(c, v, p, juncao);
    }
    // The company of the outer WHERE goes last, after the three parameters of each link: ten in
    // all.
    p.push_back(c.empresa);
    const QString sql = "SELECT H.UNIDADE AS UNIDADE, H.NRO_LANC_CONTABIL AS NRO, H.HIST_LANC_CONTABIL AS HISTORICO "
                        "FROM CTBALCHI H INNER JOIN (" +
                        ligados +
                        ") K ON K.EMPRESA = H.EMPRESA AND K.UNIDADE = H.UNIDADE AND K.NRO_LANC_CONTABIL = "
                        "H.NRO_LANC_CONTABIL WHERE H.EMPRESA = ? "
                        "ORDER BY H.UNIDADE, H.NRO_LANC_CONTABIL, H.LN_LANC_CONTABIL";
    // The rows arrive sorted by line number within each entry, so appending keeps the history text
    // in its order.
    QHash<QString, QStringList> r;
    db::Cursor rs = banco.cursor(sql, p);
    while (rs.next())
        r[ChaveHistorico(rs["UNIDADE"].toString(), rs["NRO"].toString())]
            << SemBrancosFinais(rs["HISTORICO"].toString());
    return r;
}

} // namespace

// The titles number ten for sums and twelve for single entries. LeRecebimento() builds its rows
// with the same counts and order, so both must change together.
QStringList TitulosRecebimento(bool sintetico) {
    auto t = [](const char* s) { return QString::fromUtf8(s); };
    if (sintetico)
        return {"Unidade", "Documento", t("Número"), "Empresa", "Origem", "Cod.Conta", "Data", t("Descrição"),
                t("Débito"), t("Crédito")};
    return {"Unidade", "Documento", t("Número"), "Empresa", t("Aplicação"), "Origem",
            "Cod.Conta", "Data", t("Histórico"), t("Débito"), t("Crédito"), "Lote"};
}

ResultadoRecebimento LeRecebimento(db::Database& banco, const CriteriosRecebimento& c) {
    const std::vector<Lida> proprios = le(banco, c, Vinculo::Proprio);
    ResultadoRecebimento r;
    // Without own entries there are no blocks to hang anything from, so the other queries are not
    // run and not even a total row is returned.
    if (proprios.empty()) return r;
    QHash<QString, std::vector<EntradaPendente>> itens, parcelas;
    for (Lida& l : le(banco, c, Vinculo::Item)) itens[l.grupo].push_back(l.e);
    for (Lida& l : le(banco, c, Vinculo::Parcela)) parcelas[l.grupo].push_back(l.e);
    QHash<QString, QStringList> hist;
    QHash<QString, QString> descricoes;
    // Summed rows show the account's description and single entries show their history, so only
    // the one that is needed gets read.
    if (c.sintetico) descricoes = LeDescricoesPlano(banco, c.empresa, c.plano);
    else hist = historicos(banco, c);

    const int colunas = c.sintetico ? 10 : 12;
    // The text column, 7 or 8, holds the description or history and also the captions of totals;
    // debit and credit are the two columns to its right.
    const int rotulo = c.sintetico ? 7 : 8, deb = rotulo + 1, cred = rotulo + 2;
    auto vazia = [colunas] { return QStringList(colunas, QString()); };
    auto total = [&](const QString& texto, Money d, Money k, bool negrito) {
        QStringList t = vazia();
        t[rotulo] = texto;
        t[deb] = FormataValor(d);
        t[cred] = FormataValor(k);
        // Recorded before the row is added, so the current size is exactly the index that the row
        // will get.
        if (negrito) r.negrito.push_back(int(r.linhas.size()));
        r.linhas.push_back(t);
    };
    // Three levels of sums: the running segment (own, item or instalment entries), the block, and
    // the whole result.
    Money debSeg, credSeg, debGrupo, credGrupo, debGeral, credGeral;
    QString origemSeg;
    // One entry's rows; `mostraChave`: the unit, document and number cells.
    auto entrada = [&](const EntradaPendente& e, bool mostraChave, bool proprio) {
        const bool debito = EhDebito(e.sinal);
        // Each amount goes to one side only, with zero on the other. Whatever EhDebito() does not
        // accept counts as a credit.
        const Money d = debito ? e.valor : Money(), k = debito ? Money() : e.valor;
        debSeg += d;
        credSeg += k;
        // Entries reached through items or instalments count only in their segment's subtotal.
        // With own debits of 100 and item debits of 40 the subtotals show 100 and 40, while the
        // block and grand totals take just the 100.
        if (proprio) {
            debGrupo += d;
            credGrupo += k;
            debGeral += d;
            credGeral += k;
        }
        // The subtotal takes its caption from the last entry added to the segment.
        origemSeg = e.origem;
        const QString conta = FormataContaMascara(e.conta.left(10));
        if (c.sintetico) {
            const QString descricao = descricoes.value(e.conta.left(10).trimmed());
            r.linhas.push_back({mostraChave ? e.unidade : QString(), mostraChave ? e.documento : QString(),
                                mostraChave ? e.numero : QString(), e.partida(), e.origem, conta, e.dataMostrada(),
                                descricao.isEmpty() ? ContaNaoCadastrada : descricao, FormataValor(d),
                                FormataValor(k)});
            return;
        }
        const QStringList h = hist.value(ChaveHistorico(e.unidade, e.numeroLancamento));
        r.linhas.push_back({e.unidade, e.documento, e.numero, e.partida(), e.aplicacao, e.origem, conta,
                            e.dataMostrada(), h.isEmpty() ? SemHistorico : h.first(), FormataValor(d),
                            FormataValor(k), e.lote});
        // The first history line shares the row with the entry; each further one gets a row that
        // is empty apart from the text.
        for (int i = 1; i < h.size(); ++i) {
            QStringList l = vazia();
            l[rotulo] = h[i];
            r.linhas.push_back(l);
        }
    };
    auto subtotal = [&] {
        // A segment with no entries has both sums at zero and so prints no subtotal. The sums are
        // cleared in either case, ready for the next segment.
        if (!debSeg.isZero() || !credSeg.isZero()) total("Total " + origemSeg + " ", debSeg, credSeg, false);
        debSeg = credSeg = Money();
    };

    // The outer loop has no step of its own: the inner one advances i. The first row of a block
    // always matches the key made from it, so each pass consumes at least one row.
    for (size_t i = 0; i < proprios.size();) {
        const Lida& primeira = proprios[i];
        // The separator character keeps the parts distinct; without it "1" and "23" would give the
        // same key as "12" and "3".
        const QString chave = primeira.e.unidade + "\x1f" + primeira.e.documento + "\x1f" + primeira.numeroGrupo;
        debGrupo = credGrupo = debSeg = credSeg = Money();
        bool primeiraLinha = true;
        for (; i < proprios.size(); ++i) {
            const Lida& l = proprios[i];
            if (l.e.unidade + "\x1f" + l.e.documento + "\x1f" + l.numeroGrupo != chave) break;
            // Summed rows show unit, document and number only on the first row of the block;
            // single entries show them on each one.
            entrada(l.e, !c.sintetico || primeiraLinha, true);
            primeiraLinha = false;
        }
        subtotal();
        // value() returns an empty list for a group without such entries; nothing is added then,
        // and the subtotal after it stays silent.
        for (const EntradaPendente& e : itens.value(primeira.grupo)) entrada(e, !c.sintetico, false);
        subtotal();
        for (const EntradaPendente& e : parcelas.value(primeira.grupo)) entrada(e, !c.sintetico, false);
        subtotal();
        // Comes after the three segments, yet adds up the own entries alone, as does the grand
        // total at the end.
        total("Total " + primeira.e.documento + " " + primeira.numeroGrupo, debGrupo, credGrupo, true);
        r.linhas.push_back(vazia());
    }
    total("Total Geral ", debGeral, credGeral, true);
    return r;
}

} // namespace zeko::accounting
