/*
 * Lists accounting entries from CTBALCON, not yet imported or already linked to a batch, as text
 * rows with group totals. Both listings follow one path: a shared filter writes the SQL conditions
 * with their bound values, a reader returns sorted entries or sums, descriptions and histories are
 * read into hashes, and a helper class adds total rows as the key changes. The sort order must
 * therefore keep equal group keys together. Titles, rows and totals use fixed column positions, so
 * they have to change together.
 */
#include "accounting/queries/LeitorPendentes.h"

#include "accounting/queries/FormatoConsulta.h"
#include "accounting/queries/LeitorRazaoAuxiliar.h"
#include "common/Formatacao.h"
#include "common/OrdemTexto.h"
#include "platform/db/Database.h"

#include <functional>
#include <utility>

namespace zeko::accounting {
namespace {

// Strips trailing white space but keeps leading blanks, so padded and unpadded column values give
// the same text and hash key.
QString rt(const QString& s) {
    int n = int(s.size());
    while (n > 0 && s.at(n - 1).isSpace()) --n;
    return s.left(n);
}

QString texto(db::Cursor& rs, const char* coluna) { return rt(rs[QString::fromLatin1(coluna)].toString()); }

// Company, plan, accounts, applications, origins, dates, sign and parties on C.
QString filtro(const FiltroPendentes& f, const CondicaoExtra& extra, db::Params& p) {
    // Values go into p in the order of the question marks, so a condition and its values must be
    // added together. Appending at the end lets one statement use the filter twice, one call per
    // SELECT.
    p.insert(p.end(), {f.empresa, f.plano.leftJustified(5), f.contaInicial.leftJustified(11),
                       f.contaFinal.leftJustified(11)});
    // Applications and origins in the reader's order; the account stays a byte range.
    QString sql = "C.CODIGOEMP = ? AND C.PLANO_CONTAS = ? AND C.CONTA_CONTABIL >= ? AND C.CONTA_CONTABIL <= ? ";
    sql += "AND " + FaixaSql("C.APLICACAO", f.aplicacaoInicial, f.aplicacaoFinal, p) + " ";
    sql += "AND " + FaixaSql("C.ORIGEM_LANC_CONT", f.origemInicial, f.origemFinal, p) + " ";
    if (f.inicio.isValid()) {
        sql += "AND C.DATA_CAD_LANC >= ? ";
        p.push_back(ChaveData(f.inicio));
    }
    if (f.fim.isValid()) {
        sql += "AND C.DATA_CAD_LANC <= ? ";
        p.push_back(ChaveData(f.fim));
    }
    // Both signs chosen, or neither, gives no condition.
    if (f.debito != f.credito) sql += f.debito ? "AND C.FLAG_DEB_CRED = 'D' " : "AND C.FLAG_DEB_CRED = 'C' ";
    // The full range C00000 to T99999 adds no condition, so entries are then listed whatever their
    // party columns hold.
    if (f.partidaInicial != "C00000" || f.partidaFinal != "T99999")
        sql += CondicaoFaixaPartida("C.TIPO_EMPRESA", "C.COD_EMPRESA", f.partidaInicial, f.partidaFinal, p);
    // The caller's values must match its question marks in number and order. The condition is
    // joined with AND, so an OR inside it needs its own parentheses.
    if (!extra.sql.isEmpty()) {
        sql += "AND " + extra.sql + " ";
        for (const QString& v : extra.valores) p.push_back(v);
    }
    return sql;
}

// The column order matters because callers sort by position: 1 is the account, 2 the date, 7 the
// origin, 8 and 9 document and number, 13 the entry number. The SELECTs that use this list add the
// batch as 14.
const char* Colunas = "C.CONTA_CONTABIL AS CODCONTA, C.DATA_CAD_LANC AS DATALAN, C.APLICACAO AS APLICALAN, "
                      "C.TIPO_EMPRESA AS TIPO_EMPRESA, C.COD_EMPRESA AS COD_EMPRESA, S.AEMPR_NOME_ABREV AS NOMEABREV, "
                      "C.ORIGEM_LANC_CONT AS ORIGEM, C.DOCUMENTO_CONTABIL AS DOCUMENTO, C.NRO_DOC_CONTABIL AS NUMERO, "
                      "C.VALOR_LANC_CONT AS VALORLAN, C.FLAG_DEB_CRED AS SINAL, C.CODIGOUNIDADE AS CODIGOUNIDADE, "
                      "C.NRO_LANC_CONTABIL AS NROLANC, ";
// A left join, so an entry whose party has no SUPAEMPR row is still listed, without a short name.
const char* Partida = " LEFT JOIN SUPAEMPR S ON S.AEMPR_TIPO = C.TIPO_EMPRESA AND S.AEMPR_CODIGO = C.COD_EMPRESA ";

QStringList vazia(int n) { return QStringList(n, QString()); }

// The groups of a pending-entry listing: a new key closes the open group with
// its total row (then a blank row), the sums run per group and for the whole
// listing, and the end adds "Total Geral ".
class GruposPendentes {
public:
    // Keeps a reference to the caller's rows, which must outlive this object. The callback gets a
    // group's total row just before it is added, to fill further columns; the general total does
    // not pass through it.
    GruposPendentes(std::vector<QStringList>& linhas, int colunas, int historico, int debito, int credito,
                    QString rotulo, std::function<void(QStringList&)> completaTotal)
        : linhas_(linhas), colunas_(colunas), historico_(historico), debito_(debito), credito_(credito),
          rotulo_(std::move(rotulo)), completaTotal_(std::move(completaTotal)) {}

    // True when `chave` opens a group.
    bool abre(const QString& chave) {
        // The flag lets the first key open a group even when it is empty. With keys A, A, B the
        // third call writes A's total and a blank row, then clears the group sums; the general
        // sums run on. The callback runs inside this call, so callers must replace their saved
        // group texts after it, not before.
        const bool nova = !aberto_ || chave != chave_;
        if (nova) {
            if (aberto_) fecha();
            aberto_ = true;
            chave_ = chave;
            debGrupo_ = credGrupo_ = Money();
        }
        return nova;
    }
    // The amount on its side (the other side zero), added to the sums.
    std::pair<Money, Money> soma(const EntradaPendente& e) {
        // Call abre first for the same entry, since it clears the group sums. A debit of 10
        // returns {10, 0}, a credit of 10 returns {0, 10}.
        const bool debito = EhDebito(e.sinal);
        const Money deb = debito ? e.valor : Money(), cred = debito ? Money() : e.valor;
        debGrupo_ += deb;
        credGrupo_ += cred;
        debGeral_ += deb;
        credGeral_ += cred;
        return {deb, cred};
    }
    // The history lines after the first, a row each.
    void continuacoes(const QStringList& historicos) {
        // Starts at 1 because the entry's own row already shows the first history line.
        for (int i = 1; i < historicos.size(); ++i) {
            QStringList h = vazia(colunas_);
            h[historico_] = historicos[i];
            linhas_.push_back(h);
        }
    }
    void termina() {
        // With no group opened the listing stays empty, without even a general total. Otherwise
        // the last group is closed here, as no new key comes to close it.
        if (!aberto_) return;
        fecha();
        linhas_.push_back(total("Total Geral ", debGeral_, credGeral_));
    }

private:
    QStringList total(const QString& rotulo, const Money& deb, const Money& cred) const {
        QStringList t = vazia(colunas_);
        t[historico_] = rotulo;
        t[debito_] = FormataValor(deb);
        t[credito_] = FormataValor(cred);
        return t;
    }
    void fecha() {
        QStringList t = total(rotulo_, debGrupo_, credGrupo_);
        completaTotal_(t);
        linhas_.push_back(t);
        linhas_.push_back(vazia(colunas_));
    }

    std::vector<QStringList>& linhas_;
    int colunas_, historico_, debito_, credito_;
    QString rotulo_;
    std::function<void(QStringList&)> completaTotal_;
    QString chave_;
    bool aberto_ = false;
    Money debGrupo_, credGrupo_, debGeral_, credGeral_;
};

} // namespace

// Reads by column name, so it serves both entry and sum statements. The sums have no unit, entry
// number or batch column, hence `analitica` must be false for them. The account is kept as stored;
// callers cut it to 10 characters.
EntradaPendente LeEntradaPendente(db::Cursor& rs, bool analitica) {
    EntradaPendente e;
    e.conta = rs["CODCONTA"].toString();
    e.data = texto(rs, "DATALAN");
    e.aplicacao = texto(rs, "APLICALAN");
    e.tipo = texto(rs, "TIPO_EMPRESA");
    e.codigo = texto(rs, "COD_EMPRESA");
    e.nome = texto(rs, "NOMEABREV");
    e.origem = texto(rs, "ORIGEM");
    e.documento = texto(rs, "DOCUMENTO");
    e.numero = texto(rs, "NUMERO");
    e.sinal = texto(rs, "SINAL");
    e.valor = rs["VALORLAN"].toMoney();
    if (analitica) {
        e.unidade = texto(rs, "CODIGOUNIDADE");
        e.numeroLancamento = texto(rs, "NROLANC");
        e.lote = rs["LOTE"].toString().trimmed();
    }
    return e;
}

QString EntradaPendente::partida() const { return tipo + "-" + codigo + "-" + nome; }

// The stored date is text with the year first: "20240315" is cut into "15", "03" and "2024" and
// shown as "15/03/2024".
QString EntradaPendente::dataMostrada() const { return data.mid(6, 2) + "/" + data.mid(4, 2) + "/" + data.left(4); }

// Trailing blanks are dropped from both parts, so a key built from CTBALCHI equals the one built
// from CTBALCON even if one side is padded.
QString ChaveHistorico(const QString& unidade, const QString& numero) { return rt(unidade) + "|" + rt(numero); }

std::vector<EntradaPendente> LeEntradasPendentes(db::Database& banco, const FiltroPendentes& f,
                                                 const CondicaoExtra& extra, const QString& ordem) {
    db::Params p;
    // Neither state chosen means both: two false flags give true and true here, while a single set
    // flag leaves the other false. At least one SELECT is therefore written.
    const bool aImportar = f.estado.aImportar || !f.estado.importados;
    const bool importados = f.estado.importados || !f.estado.aImportar;
    QString sql;
    if (aImportar)
        sql += QString("SELECT ") + Colunas + "' ' AS LOTE FROM CTBALCON C" + Partida + "WHERE " +
               filtro(f, extra, p) + "AND C.FLAG_CONT_LOTE = ' ' ";
    // The halves cannot share an entry, as one wants a blank FLAG_CONT_LOTE and the other a
    // non-blank one. Each calls filtro itself, so the bound values stand twice in p, in the order
    // of the SELECTs.
    if (aImportar && importados) sql += "UNION ALL ";
    // An entry flagged without its link to a batch is neither to import nor imported.
    if (importados)
        sql += QString("SELECT ") + Colunas +
               "L.CODIGOLOTE AS LOTE FROM CTBALCON C INNER JOIN LOTEIMPORTADO L ON L.CTBCODIGOEMP = C.CODIGOEMP "
               "AND L.CTBCODIGOUNIDADE = C.CODIGOUNIDADE AND L.NRO_LANC_CONTABIL = C.NRO_LANC_CONTABIL" +
               Partida + "WHERE " + filtro(f, extra, p) + "AND C.FLAG_CONT_LOTE <> ' ' ";
    // Positions are used because the table aliases are gone after the union; the batch, column 14,
    // decides last.
    sql += "ORDER BY " + ordem + ", 14";
    std::vector<EntradaPendente> r;
    db::Cursor rs = banco.cursor(sql, p);
    while (rs.next()) r.push_back(LeEntradaPendente(rs, true));
    return r;
}

std::vector<EntradaPendente> LeSomasPendentes(db::Database& banco, const FiltroPendentes& f,
                                              const CondicaoExtra& extra, ChaveSintetica chave, const QString& ordem) {
    db::Params p;
    const bool aplic = chave == ChaveSintetica::Aplicacao;
    // Columns outside the chosen key come back as empty texts, so names and positions stay equal
    // for both keys: document 8, number 9, sign 11. The sign is part of the grouping, which keeps
    // debit and credit sums on separate rows.
    QString sql = QString("SELECT C.CONTA_CONTABIL AS CODCONTA, C.DATA_CAD_LANC AS DATALAN, ") +
                  (aplic ? "C.APLICACAO" : "''") +
                  " AS APLICALAN, C.TIPO_EMPRESA AS TIPO_EMPRESA, C.COD_EMPRESA AS COD_EMPRESA, "
                  "S.AEMPR_NOME_ABREV AS NOMEABREV, C.ORIGEM_LANC_CONT AS ORIGEM, " +
                  (aplic ? "'' AS DOCUMENTO, '' AS NUMERO, "
                         : "C.DOCUMENTO_CONTABIL AS DOCUMENTO, C.NRO_DOC_CONTABIL AS NUMERO, ") +
                  "SUM(C.VALOR_LANC_CONT) AS VALORLAN, C.FLAG_DEB_CRED AS SINAL FROM CTBALCON C" + Partida +
                  "WHERE " + filtro(f, extra, p) + CondicaoImportacao(f.estado, "C") +
                  "GROUP BY C.CONTA_CONTABIL, C.DATA_CAD_LANC, " +
                  (aplic ? "C.APLICACAO, " : "C.DOCUMENTO_CONTABIL, C.NRO_DOC_CONTABIL, ") +
                  "C.TIPO_EMPRESA, C.COD_EMPRESA, S.AEMPR_NOME_ABREV, C.ORIGEM_LANC_CONT, C.FLAG_DEB_CRED "
                  "ORDER BY " +
                  ordem + ", 11";
    std::vector<EntradaPendente> r;
    db::Cursor rs = banco.cursor(sql, p);
    while (rs.next()) r.push_back(LeEntradaPendente(rs, false));
    return r;
}

// Reads the histories through the entries' own filter, in one statement instead of one per entry.
// The import state is not tested, so lines of unlisted entries may be read too; their keys are
// simply not looked up.
QHash<QString, QStringList> LeHistoricosPendentes(db::Database& banco, const FiltroPendentes& f,
                                                  const CondicaoExtra& extra) {
    db::Params p;
    const QString sql = "SELECT H.UNIDADE AS UNIDADE, H.NRO_LANC_CONTABIL AS NRO, H.HIST_LANC_CONTABIL AS HISTORICO "
                        "FROM CTBALCHI H WHERE EXISTS (SELECT 1 FROM CTBALCON C WHERE C.CODIGOEMP = H.EMPRESA "
                        "AND C.CODIGOUNIDADE = H.UNIDADE AND C.NRO_LANC_CONTABIL = H.NRO_LANC_CONTABIL AND " +
                        filtro(f, extra, p) +
                        ") ORDER BY H.UNIDADE, H.NRO_LANC_CONTABIL, H.LN_LANC_CONTABIL";
    QHash<QString, QStringList> r;
    db::Cursor rs = banco.cursor(sql, p);
    while (rs.next())
        r[ChaveHistorico(rs["UNIDADE"].toString(), rs["NRO"].toString())] << texto(rs, "HISTORICO");
    return r;
}

// Keys are trimmed on both sides, so look-ups must trim as well. An account without a row yields
// an empty description, which the summed listings replace with ContaNaoCadastrada.
QHash<QString, QString> LeDescricoesPlano(db::Database& banco, const QString& empresa, const QString& plano) {
    QHash<QString, QString> r;
    db::Cursor rs = banco.cursor("SELECT CODIGOCONTA, DESCRICAO FROM PLANODETALHE WHERE CODIGOEMP = ? "
                                 "AND RTRIM(CODIGOPLANO) = RTRIM(?)",
                                 {empresa, plano});
    while (rs.next()) r.insert(rs["CODIGOCONTA"].toString().trimmed(), texto(rs, "DESCRICAO"));
    return r;
}

// The key is unit, a bar and application, the form LePendentes builds from an entry. The first row
// read for a key is kept and later ones are ignored.
QHash<QString, QString> LeCentrosAplicacao(db::Database& banco, const QString& empresa) {
    QHash<QString, QString> r;
    db::Cursor rs = banco.cursor("SELECT AAPDT_UNIDADE, AAPDT_APLICACAO, AAPDT_CENTRO FROM GRLAAPDT "
                                 "WHERE AAPDT_EMPRESA = ?",
                                 {empresa});
    while (rs.next()) {
        const QString k = rt(rs["AAPDT_UNIDADE"].toString()) + "|" + rt(rs["AAPDT_APLICACAO"].toString());
        if (!r.contains(k)) r.insert(k, texto(rs, "AAPDT_CENTRO"));
    }
    return r;
}

// ---- The overall query -------------------------------------------------

QStringList TitulosPendentes(LeiautePendentes leiaute) {
    // The order must match posicoes and the rows built in LePendentes: 14, 12 and 9 columns.
    auto t = [](const char* s) { return QString::fromUtf8(s); };
    switch (leiaute) {
    case LeiautePendentes::Detalhado:
        return {t("Cod. Conta"), t("Descrição"), "Data", "Unid.", t("Aplicação"),
                t("Centro Cont."), "Empresa", "Documento", t("Número"), t("Histórico"),
                t("Débito"), t("Crédito"), "Lote", "Origem"};
    case LeiautePendentes::Analitico:
        return {t("Cod. Conta"), "Data", t("Aplicação"), "Empresa", "Origem", "Documento",
                t("Número"), t("Histórico"), t("Débito"), t("Crédito"), "Lote", t("Descrição Conta Contábil")};
    case LeiautePendentes::Sintetico:
        break;
    }
    return {t("Cod. Conta"), "Data", t("Aplicação"), "Empresa", "Origem", t("Descrição"), t("Débito"), t("Crédito"),
            QString()};
}

namespace {

// Where each layout writes what a row holds.
struct Posicoes {
    // Zero-based indexes after the column count. descricaoTotal is where a total row repeats the
    // account description, or -1 for none.
    int colunas, historico, debito, credito, descricaoTotal;
};

Posicoes posicoes(LeiautePendentes l) {
    switch (l) {
    case LeiautePendentes::Detalhado: return {14, 9, 10, 11, 1};
    case LeiautePendentes::Analitico: return {12, 7, 8, 9, 11};
    case LeiautePendentes::Sintetico: break;
    }
    return {9, 5, 6, 7, -1};
}

} // namespace

std::vector<QStringList> LePendentes(db::Database& banco, const CriteriosPendentes& c) {
    const bool sintetico = c.leiaute == LeiautePendentes::Sintetico;
    const bool detalhado = c.leiaute == LeiautePendentes::Detalhado;
    const Posicoes pos = posicoes(c.leiaute);
    const CondicaoExtra nenhuma;
    // The account, column 1, leads both orders. The reader appends its own last column, so the
    // summed order becomes "1, 2, 3, 4, 5, 7, 11".
    const std::vector<EntradaPendente> entradas =
        sintetico ? LeSomasPendentes(banco, c, nenhuma, ChaveSintetica::Aplicacao, "1, 2, 3, 4, 5, 7")
                  : LeEntradasPendentes(banco, c, nenhuma, "1, 2, 3, 4, 5, 7, 13");
    const QHash<QString, QString> descricoes = LeDescricoesPlano(banco, c.empresa, c.plano);
    QHash<QString, QStringList> historicos;
    if (!sintetico) historicos = LeHistoricosPendentes(banco, c, nenhuma);
    QHash<QString, QString> centros;
    if (detalhado) centros = LeCentrosAplicacao(banco, c.empresa);

    std::vector<QStringList> linhas;
    // The callback reads this by reference; it must still hold the closing group's description
    // while abre or termina writes the total row.
    QString descricaoGrupo;
    GruposPendentes grupos(linhas, pos.colunas, pos.historico, pos.debito, pos.credito, "Total Conta ",
                           [&](QStringList& t) {
                               if (pos.descricaoTotal >= 0) t[pos.descricaoTotal] = descricaoGrupo;
                           });
    for (const EntradaPendente& e : entradas) {
        // Tested before abre, so a rejected amount neither opens a group nor enters the totals. In
        // the summed layout the amount tested is the sum, not the single entries.
        if (!c.valorPassa(e.valor)) continue;
        const QString formatada = FormataContaMascara(e.conta.left(10));
        const bool primeira = grupos.abre(formatada);
        const QString descricao = descricoes.value(e.conta.left(10).trimmed());
        if (primeira) descricaoGrupo = descricao;
        const auto [deb, cred] = grupos.soma(e);
        QStringList l = vazia(pos.colunas);
        const QString conta = primeira ? formatada : QString();
        const QStringList hist = historicos.value(ChaveHistorico(e.unidade, e.numeroLancamento));
        const QString primeiraLinha = hist.isEmpty() ? SemHistorico : hist.first();
        if (detalhado)
            l = QStringList{conta, primeira ? descricao : QString(),
                            e.dataMostrada(), e.unidade,
                            e.aplicacao, centros.value(e.unidade + "|" + e.aplicacao),
                            e.partida(), e.documento,
                            e.numero, primeiraLinha,
                            FormataValor(deb), FormataValor(cred),
                            e.lote, e.origem};
        else if (!sintetico)
            l = QStringList{conta, e.dataMostrada(), e.aplicacao, e.partida(), e.origem,
                            e.documento, e.numero, primeiraLinha, FormataValor(deb),
                            FormataValor(cred), e.lote, primeira ? descricao : QString()};
        else
            l = QStringList{conta,
                            e.dataMostrada(),
                            e.aplicacao,
                            e.partida(),
                            e.origem,
                            descricao.isEmpty() ? ContaNaoCadastrada : descricao,
                            FormataValor(deb),
                            FormataValor(cred),
                            QString()};
        linhas.push_back(l);
        // Must directly follow the entry's row, which these lines continue. In the summed layout
        // no histories were read, so nothing is added.
        grupos.continuacoes(hist);
    }
    grupos.termina();
    return linhas;
}

// ---- The query by document and number ---------------------------------

QStringList TitulosPendentesDocumento(bool sintetico) {
    // In the summed form the column titled "Histórico" receives the account description.
    auto t = [](const char* s) { return QString::fromUtf8(s); };
    if (sintetico)
        return {t("Cod. Conta"), "Data", "Origem", "Documento", t("Número"), "Empresa", t("Histórico"), t("Débito"),
                t("Crédito")};
    return {t("Cod. Conta"), "Data", t("Aplicação"), "Origem", "Documento", t("Número"),
            "Empresa", t("Histórico"), t("Débito"), t("Crédito"), "Lote", t("Descrição Conta Contábil")};
}

namespace {

// The document and number block: the ranges (or the number pattern), or the
// first history line naming the initial document or number.
CondicaoExtra blocoDocumento(const CriteriosPendentesDocumento& c) {
    // Builds ((number AND document) OR EXISTS ...), the last part on request. The number's values
    // are collected before the document's, as the two conditions stand in the text.
    CondicaoExtra x;
    db::Params v;
    QString numero;
    if (c.numeroComo) {
        numero = "RTRIM(C.NRO_DOC_CONTABIL) LIKE ?";
        v.push_back(rt(c.numeroInicial));
    } else {
        numero = FaixaSql("C.NRO_DOC_CONTABIL", c.numeroInicial, c.numeroFinal, v);
    }
    x.sql = "((" + numero + " AND " + FaixaSql("C.DOCUMENTO_CONTABIL", c.documentoInicial, c.documentoFinal, v) + ")";
    for (const db::Param& valor : v) x.valores << valor.value().toString();
    const QString doc = c.documentoInicial.trimmed(), num = c.numeroInicial.trimmed();
    if (c.referenciaHistorico && (!doc.isEmpty() || !num.isEmpty())) {
        x.sql += " OR EXISTS (SELECT 1 FROM CTBALCHI H WHERE H.EMPRESA = C.CODIGOEMP AND H.UNIDADE = C.CODIGOUNIDADE "
                 "AND H.NRO_LANC_CONTABIL = C.NRO_LANC_CONTABIL AND H.LN_LANC_CONTABIL = '01'";
        if (!doc.isEmpty()) {
            x.sql += " AND H.HIST_LANC_CONTABIL LIKE ?";
            x.valores << "%" + doc + "%";
        }
        if (!num.isEmpty()) {
            x.sql += " AND H.HIST_LANC_CONTABIL LIKE ?";
            // Under the pattern option the number gets no added percent signs, so the pattern must
            // match the whole history line.
            x.valores << (c.numeroComo ? num : "%" + num + "%");
        }
        x.sql += ")";
    }
    // The outer parentheses keep the OR inside this block; without them it would override the
    // company, plan and date conditions in filtro.
    x.sql += ")";
    return x;
}

} // namespace

std::vector<QStringList> LePendentesDocumento(db::Database& banco, const CriteriosPendentesDocumento& c) {
    const CondicaoExtra extra = blocoDocumento(c);
    const int colunas = c.sintetico ? 9 : 12;
    const int hist = c.sintetico ? 6 : 7, deb = hist + 1, cred = hist + 2;
    // The order starts with the group key, 8 and 9 for document and number or 1 for the account;
    // otherwise a group would be totalled in pieces.
    const std::vector<EntradaPendente> entradas =
        c.sintetico ? LeSomasPendentes(banco, c, extra, ChaveSintetica::Documento,
                                       c.porDocumento ? "8, 9, 2, 1, 7, 6" : "1, 2, 7, 8, 9, 6")
                    : LeEntradasPendentes(banco, c, extra,
                                          c.porDocumento ? "8, 9, 2, 1, 7, 4, 5, 6, 13" : "1, 2, 7, 8, 9, 4, 5, 6, 13");
    const QHash<QString, QString> descricoes = LeDescricoesPlano(banco, c.empresa, c.plano);
    QHash<QString, QStringList> historicos;
    if (!c.sintetico) historicos = LeHistoricosPendentes(banco, c, extra);

    std::vector<QStringList> linhas;
    QString descricaoGrupo, documentoGrupo, numeroGrupo;
    GruposPendentes grupos(linhas, colunas, hist, deb, cred,
                           c.porDocumento ? QString::fromUtf8("Total Doc./Número ") : QStringLiteral("Total Conta "),
                           [&](QStringList& t) {
                               // Fills in the texts saved from the closing group's first entry.
                               // Summed by account, nothing is added, as the rows themselves show
                               // the description.
                               if (c.porDocumento) {
                                   t[c.sintetico ? 3 : 4] = documentoGrupo;
                                   t[c.sintetico ? 4 : 5] = numeroGrupo;
                               } else if (!c.sintetico) {
                                   t[11] = descricaoGrupo;
                               }
                           });
    for (const EntradaPendente& e : entradas) {
        if (!c.valorPassa(e.valor)) continue;
        const QString formatada = FormataContaMascara(e.conta.left(10));
        // The separator keeps different pairs apart: "A" with "12" and "A1" with "2" would
        // otherwise both give "A12".
        const bool primeira = grupos.abre(c.porDocumento ? e.documento + "\x1f" + e.numero : formatada);
        if (primeira) {
            documentoGrupo = e.documento;
            numeroGrupo = e.numero;
        }
        const QString descricao = descricoes.value(e.conta.left(10).trimmed());
        if (primeira) descricaoGrupo = descricao;
        const auto [vd, vc] = grupos.soma(e);
        // By account the account shows on the group's first row only.
        const bool mostraConta = c.porDocumento || primeira;
        if (c.sintetico) {
            linhas.push_back({mostraConta ? formatada : QString(), e.dataMostrada(), e.origem, e.documento, e.numero,
                              e.partida(), descricao.isEmpty() ? ContaNaoCadastrada : descricao, FormataValor(vd),
                              FormataValor(vc)});
            continue;
        }
        const QStringList h = historicos.value(ChaveHistorico(e.unidade, e.numeroLancamento));
        linhas.push_back({mostraConta ? formatada : QString(), e.dataMostrada(), e.aplicacao, e.origem, e.documento,
                          e.numero, e.partida(), h.isEmpty() ? SemHistorico : h.first(), FormataValor(vd),
                          FormataValor(vc), e.lote, mostraConta ? descricao : QString()});
        grupos.continuacoes(h);
    }
    grupos.termina();
    return linhas;
}

} // namespace zeko::accounting
