/*
 * Builds the auxiliary ledger by party: each party's entries are split by account and, in the
 * analytic form, by month, and end in a party total. One cursor feeds a buffer with a single
 * party, which is written to the page before the coroutine may pause, while the grand totals grow
 * in an object shared with the caller. Those totals can also be computed by aggregate statements
 * alone, without any rows. The statements are put together from common fragments that add their
 * own parameters, so text and values must be extended in the same order.
 */
#include "accounting/queries/LeitorRazaoAuxiliarEmpresa.h"

#include "accounting/queries/FormatoConsulta.h"
#include "accounting/queries/LeitorRazaoAuxiliar.h"
#include "common/Formatacao.h"
#include "common/OrdemTexto.h"
#include "common/Textos.h"
#include "platform/db/Database.h"

#include <QHash>
#include <memory>

namespace zeko::accounting {
namespace {

struct Movimento {
    QString tipo, codigo, nome;
    QString conta; // as read (11)
    QString chave; // first 10 characters: the chart account
    QString data;  // "YYYYMMDD"
    QString sinal;
    Money valor;
    // Used to tell one party from the next while reading; the label on the rows is made apart,
    // with a dash.
    QString partida() const { return tipo + codigo; }
};

QDate primeiroDia(const QString& data) { return PrimeiroDiaMovimento(data); }

class Leitor {
public:
    // The totals object is created here, so a caller can hold it before the first page is read.
    Leitor(db::Database& banco, const CriteriosRazaoAuxiliarEmpresa& c)
        : banco_(banco), c_(c), totais_(std::make_shared<RazaoAuxiliarEmpresaLinhas>()) {}
    // The rows a page at a time, one party's entries at a time; the totals are
    // whole once the last page is read.
    Paginas paginas();
    int importadosSemLote();
    // The grand totals by aggregate statements, without the rows.
    RazaoAuxiliarEmpresaLinhas totaisGerais();
    std::shared_ptr<RazaoAuxiliarEmpresaLinhas> totais() const { return totais_; }

private:
    // FROM and WHERE (aliases C and S) of the entries listed in the period, and
    // of the accounts of a party with entries before it and none in it.
    QString noPeriodo(db::Params& p) const;
    QString semMovimento(db::Params& p) const;
    db::Cursor leMovimento();
    static Movimento movimentoDe(db::Cursor& rs);
    Money abertura(const Movimento& m, const QDate& corte);
    // Gives a row as wide as the titles of the chosen layout, for blank lines and as a base for
    // the party's heading.
    QStringList vazia() const { return QStringList(analitico() ? 7 : 6, QString()); }
    bool analitico() const { return c_.detalhe == DetalheRazao::Analitico; }
    // Compares with the ends of the full range, in which case the statements carry no party
    // condition at all.
    bool todasPartidas() const { return c_.partidaInicial == "C00000" && c_.partidaFinal == "T99999"; }
    // Company, plan, accounts, parties and origins on the entries of `a`.
    QString filtro(const QString& a, db::Params& p) const;
    void partida(const std::vector<Movimento>& mov, size_t ini, size_t fim);

    db::Database& banco_;
    // A copy, since the pages are read after the caller's criteria may be gone.
    const CriteriosRazaoAuxiliarEmpresa c_;
    QHash<QString, QString> descricoes_;
    // Collects sums and the count only; the rows go to the pages, and LeRazaoAuxiliarEmpresa joins
    // the two at the end.
    std::shared_ptr<RazaoAuxiliarEmpresaLinhas> totais_;
    std::vector<QStringList>* saida_ = nullptr; // the page being written
    bool escreveu_ = false;                     // a row was written, on any page
};

// Adds the values in the order of their markers: company, plan, accounts, then parties if
// restricted, then origins. It must come first in a WHERE whose later conditions add their own
// values.
QString Leitor::filtro(const QString& a, db::Params& p) const {
    p.insert(p.end(), {c_.empresa, c_.plano.leftJustified(5), c_.contaInicial.leftJustified(11),
                       c_.contaFinal.leftJustified(11)});
    QString sql = a + ".CODIGOEMP = ? AND " + a + ".PLANO_CONTAS = ? AND " + a + ".CONTA_CONTABIL >= ? AND " + a +
                  ".CONTA_CONTABIL <= ? ";
    if (!todasPartidas())
        sql += CondicaoFaixaPartida(a + ".TIPO_EMPRESA", a + ".COD_EMPRESA", c_.partidaInicial, c_.partidaFinal, p);
    // Origins are texts, in the reader's order.
    return sql + "AND " + FaixaSql(a + ".ORIGEM_LANC_CONT", c_.origemInicial, c_.origemFinal, p) + " ";
}

// The join with SUPAEMPR leaves out entries whose party has no register row, and brings in the
// name used for the heading.
QString Leitor::noPeriodo(db::Params& p) const {
    QString sql = "FROM CTBALCON C, SUPAEMPR S WHERE " + filtro("C", p) +
                  "AND C.DATA_CAD_LANC >= ? AND C.DATA_CAD_LANC <= ? "
                  "AND S.AEMPR_TIPO = C.TIPO_EMPRESA AND S.AEMPR_CODIGO = C.COD_EMPRESA" +
                  CondicaoImportacao(c_.lancamentos, "C");
    // Added after filtro() has run, because the two date markers follow its conditions in the
    // text.
    p.insert(p.end(), {ChaveData(c_.inicio), ChaveData(c_.fim)});
    return sql;
}

// Selects accounts of a party that have entries before the start date but none in the period. The
// start date enters `p` up to three times, once for each marker that needs it.
QString Leitor::semMovimento(db::Params& p) const {
    const QString inicio = ChaveData(c_.inicio), fim = ChaveData(c_.fim);
    QString sql = "FROM CTBALCON C, SUPAEMPR S WHERE " + filtro("C", p) +
                  "AND C.DATA_CAD_LANC > '19000101' AND C.DATA_CAD_LANC < ? "
                  "AND S.AEMPR_TIPO = C.TIPO_EMPRESA AND S.AEMPR_CODIGO = C.COD_EMPRESA" +
                  CondicaoImportacao(c_.lancamentos, "C");
    p.push_back(inicio);
    // Keeps only accounts whose earlier balance isn't zero. A sum over no rows is null, and null
    // <> 0 isn't true, so an account without rows in the view is dropped as well.
    if (c_.movimento == ContasRazao::MovimentoOuSaldo) {
        sql += "AND (SELECT SUM(V.VALOR) FROM ViewSaldoContDetAux V WHERE V.CODIGOEMP = C.CODIGOEMP "
               "AND V.CODIGOPLANO = C.PLANO_CONTAS AND V.CODIGOCONTA = C.CONTA_CONTABIL "
               "AND V.TIPOEMPRESA = C.TIPO_EMPRESA AND V.CODIGOEMPRESA = C.COD_EMPRESA "
               "AND " +
               FaixaSql("V.ORIGEM", c_.origemInicial, c_.origemFinal, p);
        sql += " AND V.DATA > '19000101' AND V.DATA < ?" + CondicaoImportacaoVisao(c_.lancamentosSaldo, "V") + ") <> 0 ";
        p.push_back(inicio);
    }
    // Repeats the origins and the state of noPeriodo(), so an entry that would be listed in the
    // period removes the account here. If the two conditions drifted apart, an account could show
    // up in both halves of the union or in neither.
    sql += "AND NOT EXISTS (SELECT 1 FROM CTBALCON NOVOCON WHERE NOVOCON.CODIGOEMP = C.CODIGOEMP "
           "AND NOVOCON.PLANO_CONTAS = C.PLANO_CONTAS AND NOVOCON.CONTA_CONTABIL = C.CONTA_CONTABIL "
           "AND NOVOCON.TIPO_EMPRESA = C.TIPO_EMPRESA AND NOVOCON.COD_EMPRESA = C.COD_EMPRESA AND " +
           FaixaSql("NOVOCON.ORIGEM_LANC_CONT", c_.origemInicial, c_.origemFinal, p);
    sql += " AND NOVOCON.DATA_CAD_LANC >= ? AND NOVOCON.DATA_CAD_LANC <= ?" +
           CondicaoImportacao(c_.lancamentos, "NOVOCON") + ") ";
    p.insert(p.end(), {inicio, fim});
    return sql;
}

db::Cursor Leitor::leMovimento() {
    db::Params p;
    QString sql = "SELECT C.TIPO_EMPRESA AS TIPOEMPRESA, C.COD_EMPRESA AS CODEMPRESA, "
                  "S.AEMPR_RAZAO_SOCIAL AS NOMEEMPRESA, C.CONTA_CONTABIL AS LCODCONTA, C.DATA_CAD_LANC AS DATALAN, "
                  "C.FLAG_DEB_CRED AS SINAL, SUM(C.VALOR_LANC_CONT) AS VALORLAN " +
                  noPeriodo(p) +
                  "GROUP BY C.TIPO_EMPRESA, C.COD_EMPRESA, S.AEMPR_RAZAO_SOCIAL, C.CONTA_CONTABIL, C.DATA_CAD_LANC, "
                  "C.FLAG_DEB_CRED ";
    if (c_.movimento != ContasRazao::MovimentoNoPeriodo) {
        // The accounts of a party with entries before the period and none in it.
        p.push_back(ChaveData(c_.inicio));
        // The added row is a debit of zero dated on the start date. With a start of 10 March 2024
        // it reads "20240310", D, 0: enough for the account to get its heading and opening without
        // changing a sum. The date's marker is in the select list, so its value goes in before
        // those of semMovimento().
        sql += " UNION ALL SELECT C.TIPO_EMPRESA, C.COD_EMPRESA, S.AEMPR_RAZAO_SOCIAL, C.CONTA_CONTABIL, ?, 'D', 0 " +
               semMovimento(p) + "GROUP BY C.TIPO_EMPRESA, C.COD_EMPRESA, S.AEMPR_RAZAO_SOCIAL, C.CONTA_CONTABIL ";
    }
    // Ordered by position, as the union has no common alias: party type, party code, account,
    // date, then sign with D first. The grouping in paginas() and partida() relies on neighbouring
    // rows.
    return banco_.cursor(sql + "ORDER BY 1, 2, 4, 5, 6 DESC", p);
}

// Works out openings, debits, credits and closing in two statements; the rows and the count of the
// result stay at their defaults.
RazaoAuxiliarEmpresaLinhas Leitor::totaisGerais() {
    RazaoAuxiliarEmpresaLinhas t;
    {
        db::Params p;
        // Whatever isn't flagged 'D', a null flag included, falls in the credits. An aggregate
        // without GROUP BY returns one row even when nothing matches, so the end isn't tested.
        db::Recordset rs = banco_.snapshot(
            "SELECT SUM(CASE WHEN TRIM(C.FLAG_DEB_CRED) = 'D' THEN C.VALOR_LANC_CONT END) AS DEBITOS, "
            "SUM(CASE WHEN TRIM(C.FLAG_DEB_CRED) = 'D' THEN NULL ELSE C.VALOR_LANC_CONT END) AS CREDITOS " +
                noPeriodo(p),
            p);
        t.debitos = rs["DEBITOS"].toMoney();
        t.creditos = rs["CREDITOS"].toMoney();
    }
    // Each party's account (its code's first ten characters) opens once, from
    // its first movement's full code, cut where its first block is: the start
    // date, or in "Analítico" the first day of a later month.
    db::Params p;
    QString contas = "SELECT C.TIPO_EMPRESA AS TIPO, C.COD_EMPRESA AS CODIGO, C.CONTA_CONTABIL AS CONTA, "
                     "MIN(C.DATA_CAD_LANC) AS PRIMEIRA " +
                     noPeriodo(p) + "GROUP BY C.TIPO_EMPRESA, C.COD_EMPRESA, C.CONTA_CONTABIL ";
    if (c_.movimento != ContasRazao::MovimentoNoPeriodo) {
        p.push_back(ChaveData(c_.inicio));
        contas += "UNION ALL SELECT C.TIPO_EMPRESA, C.COD_EMPRESA, C.CONTA_CONTABIL, ? " + semMovimento(p) +
                  "GROUP BY C.TIPO_EMPRESA, C.COD_EMPRESA, C.CONTA_CONTABIL ";
    }
    QString corte = "?";
    if (analitico()) {
        // The same cut as CorteAbertura(), in SQL. With a start of "20240310", a first entry on
        // "20240415" is cut at "20240401" and one on "20240312" at "20240310"; a month outside 01
        // to 12 falls back to the start date, as in partida().
        corte = "CASE WHEN SUBSTR(M.PRIMEIRA, 1, 6) = ? OR SUBSTR(M.PRIMEIRA, 5, 2) < '01' OR "
                "SUBSTR(M.PRIMEIRA, 5, 2) > '12' THEN ? ELSE SUBSTR(M.PRIMEIRA, 1, 6) || '01' END";
        // The analytic cut has two markers, the start month and then the start date; the plain one
        // has only the date, which the next line adds for both.
        p.push_back(ChaveData(c_.inicio).left(6));
    }
    p.push_back(ChaveData(c_.inicio));
    p.insert(p.end(), {c_.empresa, c_.plano.leftJustified(5), c_.origemInicial, c_.origemFinal});
    // M holds the accounts of each party with their first date. K keeps the lowest full code among
    // those that share the first ten characters, so that such an account opens once. The
    // parameters follow the text: those of M, those of the cut, then those of the view.
    db::Recordset rs = banco_.snapshot(
        "WITH M AS (" + contas + "), K AS (SELECT M.TIPO, M.CODIGO, M.CONTA, " + corte +
            " AS CORTE FROM M WHERE NOT EXISTS (SELECT 1 FROM M M2 WHERE M2.TIPO = M.TIPO AND M2.CODIGO = M.CODIGO "
            "AND RPAD(M2.CONTA, 10) = RPAD(M.CONTA, 10) AND M2.CONTA < M.CONTA)) "
            "SELECT SUM(V.VALOR) AS ABERTURA FROM K, ViewSaldoContDetAux V WHERE V.CODIGOEMP = ? "
            "AND V.CODIGOPLANO = ? AND V.CODIGOCONTA = K.CONTA AND V.TIPOEMPRESA = K.TIPO "
            "AND V.CODIGOEMPRESA = K.CODIGO AND V.ORIGEM >= ? AND V.ORIGEM <= ? AND V.DATA > '19000101' "
            "AND V.DATA < K.CORTE" +
            CondicaoImportacaoVisao(c_.lancamentosSaldo, "V"),
        p);
    t.saldoAnterior = rs["ABERTURA"].toMoney();
    t.saldoAtual = t.saldoAnterior + t.debitos - t.creditos;
    return t;
}

// The values are given in the order of the fields of Movimento. Nearly all are texts, so a change
// in that order would compile and put them in the wrong place.
Movimento Leitor::movimentoDe(db::Cursor& rs) {
    const QString conta = rs["LCODCONTA"].toString();
    return {rs["TIPOEMPRESA"].toString(), rs["CODEMPRESA"].toString(), rs["NOMEEMPRESA"].toString(), conta,
            conta.leftJustified(10, ' ', true), rs["DATALAN"].toString(), rs["SINAL"].toString(),
            rs["VALORLAN"].toMoney()};
}

// Sums the view as it stands, with no sign column, so VALOR has to come already signed for the
// result to work as debits minus credits. The date test is strict, which leaves the day of the cut
// to the movements.
Money Leitor::abertura(const Movimento& m, const QDate& corte) {
    db::Recordset rs = banco_.snapshot(
        "SELECT SUM(V.VALOR) AS SSALDOANTERIOR FROM ViewSaldoContDetAux V WHERE V.CODIGOEMP = ? "
        "AND V.CODIGOPLANO = ? AND V.CODIGOCONTA = ? AND V.TIPOEMPRESA = ? AND V.CODIGOEMPRESA = ? "
        "AND V.ORIGEM >= ? AND V.ORIGEM <= ? AND V.DATA > '19000101' AND V.DATA < ?" +
            CondicaoImportacaoVisao(c_.lancamentosSaldo, "V"),
        {c_.empresa, c_.plano.leftJustified(5), m.conta, m.tipo, m.codigo, c_.origemInicial, c_.origemFinal,
         ChaveData(corte)});
    return rs.eof() ? Money() : rs["SSALDOANTERIOR"].toMoney();
}

// Writes one party: heading, accounts and total line, then adds its sums to the grand totals. It
// expects a range that isn't empty, sorted by account and date, and saida_ set to the current
// page.
void Leitor::partida(const std::vector<Movimento>& mov, size_t ini, size_t fim) {
    const Movimento& p0 = mov[ini];
    const QString rotulo = p0.tipo + "-" + p0.codigo;
    // The synthetic layout puts its blank line before every party but the first, the analytic one
    // after each party. The flag is a member because the party before may be on an earlier page.
    if (!analitico() && escreveu_) saida_->push_back(vazia());
    escreveu_ = true;
    QStringList cab = vazia();
    cab[0] = rotulo;
    cab[1] = p0.nome;
    saida_->push_back(cab);
    Money abPartida, debPartida, credPartida;
    size_t i = ini;
    while (i < fim) {
        const QString chave = mov[i].chave;
        // `j` becomes the end of the account that starts at `i`, and bounds both the sums and the
        // month groups below.
        size_t j = i;
        while (j < fim && mov[j].chave == chave) ++j;
        const QString codigo = FormataContaMascara(chave), descricao = descricoes_.value(SemBrancosFinais(chave));
        if (!analitico()) {
            const Money ab = abertura(mov[i], c_.inicio);
            Money d, cr;
            // The condition chooses which of the two sums receives the value; a sign that isn't a
            // debit goes to the credits.
            for (size_t k = i; k < j; ++k) (EhDebito(mov[k].sinal) ? d : cr) += mov[k].valor;
            abPartida += ab;
            debPartida += d;
            credPartida += cr;
            saida_->push_back({codigo, descricao, FormataValor(ab), FormataValor(d), FormataValor(cr),
                               FormataValor(ab + d - cr)});
            i = j;
            continue;
        }
        saida_->push_back({codigo, descricao, "", "", "", "", ""});
        bool primeiroBloco = true;
        while (i < j) {
            QDate grupo = primeiroDia(mov[i].data);
            if (!grupo.isValid()) grupo = c_.inicio;
            const Money ab = abertura(mov[i], CorteAbertura(c_.inicio, grupo));
            // Only the first month's opening belongs to the party, since a later one already holds
            // the movements before it. With an opening of 100, 50 in March and 20 in April, April
            // opens at 150: the party closes at 100 + 70 = 170, where adding both openings would
            // give 320.
            if (primeiroBloco) abPartida += ab;
            primeiroBloco = false;
            // Moves `i` to the next month, never past `j`, and returns the month's sums so they
            // needn't be added up again here.
            const SomaMes soma = LinhasDoMes(mov, i, j, ab, MesAno(grupo), *saida_);
            debPartida += soma.debitos;
            credPartida += soma.creditos;
        }
    }
    const Money fechamento = abPartida + debPartida - credPartida;
    if (analitico())
        saida_->push_back({rotulo, p0.nome.trimmed(), FormataValor(abPartida), "", FormataValor(debPartida),
                           FormataValor(credPartida), FormataValor(fechamento)});
    else
        saida_->push_back({rotulo, p0.nome.trimmed(), FormataValor(abPartida), FormataValor(debPartida),
                           FormataValor(credPartida), FormataValor(fechamento)});
    // Added once for each party written, so the figures are partial until the last page has been
    // read.
    totais_->saldoAnterior += abPartida;
    totais_->debitos += debPartida;
    totais_->creditos += credPartida;
    totais_->saldoAtual += fechamento;
    if (analitico()) saida_->push_back(vazia());
}

// Keeps the cursor and one party's entries alive between pages. Without any row it ends at once
// and the totals stay at zero.
Paginas Leitor::paginas() {
    Paginas::Saida linhas{co_await Paginas::Inicio{}};
    db::Cursor rs = leMovimento();
    if (rs.eof()) co_return;
    descricoes_ = DescricoesContasAuxiliar(banco_, c_.empresa, c_.plano, c_.contaInicial, c_.contaFinal);
    std::vector<Movimento> mov; // one party's
    for (bool fim = false; !fim;) {
        fim = rs.eof();
        Movimento m;
        if (!fim) {
            m = movimentoDe(rs);
            rs.moveNext();
        }
        // The turn after the last row has no entry of its own and serves to write the last party.
        // Comparing whole parties keeps their accounts in one call, as the total line needs.
        if (!mov.empty() && (fim || m.partida() != mov.front().partida())) {
            saida_ = linhas.destino->linhas;
            partida(mov, 0, mov.size());
            saida_ = nullptr;
            mov.clear();
            // The wait comes after the buffer is emptied and the page pointer cleared, so a party
            // is never cut between two pages.
            co_await linhas.cheia();
        }
        if (!fim) mov.push_back(std::move(m));
    }
}

// Narrows the common filter by origin and, unless all parties are chosen, by party. The start date
// takes no part: the count reaches back to the oldest entry.
int Leitor::importadosSemLote() {
    FiltroSemLote f = FiltroSemLoteAuxiliar(c_.empresa, c_.plano, c_.contaInicial, c_.contaFinal, c_.fim);
    if (!todasPartidas()) {
        f.partidaInicial = c_.partidaInicial;
        f.partidaFinal = c_.partidaFinal;
    }
    f.origemInicial = c_.origemInicial;
    f.origemFinal = c_.origemFinal;
    return ContaImportadosSemLote(banco_, f);
}

} // namespace

QStringList TitulosRazaoAuxiliarEmpresa(DetalheRazao detalhe) { return TitulosRazaoAuxiliar(detalhe); }

PaginasAuxiliarEmpresa PaginasRazaoAuxiliarEmpresa(db::Database& banco, const CriteriosRazaoAuxiliarEmpresa& c) {
    auto leitor = std::make_shared<Leitor>(banco, c);
    PaginasAuxiliarEmpresa p{leitor->totais(), leitor, leitor->paginas()};
    // Stored in the shared totals, where the caller finds it without reading a page.
    p.totais->importadosSemLote = leitor->importadosSemLote();
    return p;
}

RazaoAuxiliarEmpresaLinhas TotaisRazaoAuxiliarEmpresa(db::Database& banco, const CriteriosRazaoAuxiliarEmpresa& c) {
    // A temporary reader is enough here, as no coroutine is left running on it.
    return Leitor(banco, c).totaisGerais();
}

RazaoAuxiliarEmpresaLinhas LeRazaoAuxiliarEmpresa(db::Database& banco, const CriteriosRazaoAuxiliarEmpresa& c) {
    PaginasAuxiliarEmpresa p = PaginasRazaoAuxiliarEmpresa(banco, c);
    // The rows must be read before the totals are copied: the sums are added as the pages are
    // written, and an earlier copy would hold zeros.
    std::vector<QStringList> linhas = p.paginas.todas();
    RazaoAuxiliarEmpresaLinhas r = *p.totais;
    r.linhas = std::move(linhas);
    return r;
}

} // namespace zeko::accounting
