/*
 * Turns the pending entries of CTBALCON into ledger rows, in pages for the grid or one by one
 * through a callback for the printed ledger. For the grid, one ordered cursor feeds a buffer that
 * holds a single chart account; when the account changes, the buffer is written out with its
 * openings, and only then may the coroutine pause. The printed path builds its own statement and
 * shares its filter with the count of imported entries without a link. Both paths compare dates
 * and codes as fixed-width text, so the keys must be padded before they reach a statement.
 */
#include "accounting/queries/LeitorRazaoAuxiliar.h"

#include "accounting/queries/FormatoConsulta.h"
#include "common/Formatacao.h"
#include "common/OrdemTexto.h"
#include "common/Textos.h"
#include "platform/db/Database.h"

#include <QHash>
#include <memory>

namespace zeko::accounting {
namespace {

// One row of the main read: the entries of one account, day and sign.
struct Movimento {
    QString conta; // CONTA_CONTABIL as read (11)
    QString chave; // its first 10 characters: the chart account
    QString data;  // "YYYYMMDD"
    // Summed by the query for the account, day and sign; which side it belongs to is told by sinal
    // alone.
    Money valor;
    QString sinal;
};

// "20240315" gives 1 March 2024. A month outside 1 to 12 gives an invalid date and no error, so
// callers have to test it.
QDate primeiroDia(const QString& data) { return PrimeiroDiaMovimento(data); }

QString mesAno(const QString& data) { return MesAno(primeiroDia(data)); }

// Debits minus credits of a read grouped by sign; other signs are left out.
Money debitosMenosCreditos(db::Recordset rs) {
    // Starts at zero, so a read without rows gives a zero balance. Debits of 500 and credits of
    // 200 give 300; a balance in credit comes out negative.
    Money s;
    for (; !rs.eof(); rs.moveNext()) {
        const QString sinal = rs["SSINAL"].toString().trimmed();
        if (sinal == "D") s += rs["SSALDOANTERIOR"].toMoney();
        else if (sinal == "C") s -= rs["SSALDOANTERIOR"].toMoney();
    }
    return s;
}

// Serves one request. The coroutine made by paginas() works on this object's members, so the
// object and the database it refers to must outlive the pages.
class Leitor {
public:
    Leitor(db::Database& banco, const CriteriosRazaoAuxiliar& c) : banco_(banco), c_(c) {}

    // The rows a page at a time: the grouped entries are read as the pages go,
    // one account's at a time.
    Paginas paginas();
    int importadosSemLote();

private:
    Money abertura(const Movimento& m, const QDate& corte);
    void analitico(const std::vector<Movimento>& mov, size_t ini, size_t fim);
    void sintetico(const std::vector<Movimento>& mov, size_t ini, size_t fim);
    QString descricao(const QString& chave) const { return descricoes_.value(SemBrancosFinais(chave)); }

    db::Database& banco_;
    // A copy, because pages are still read after the function that took the caller's criteria has
    // returned.
    const CriteriosRazaoAuxiliar c_;
    // Filled once by paginas() when the cursor has a first row. Keys carry no trailing blanks, and
    // an account without a description gives an empty text.
    QHash<QString, QString> descricoes_;
    std::vector<QStringList>* saida_ = nullptr; // the page being written
};

// Reads the balance an account starts from at `corte`, by the source chosen in the criteria. The
// stored and batch sources look it up by the ten-character chart account, the pending entries by
// the full code as read.
Money Leitor::abertura(const Movimento& m, const QDate& corte) {
    switch (c_.saldo) {
    case SaldoAuxiliar::Efetivo: {
        // Stored openings are monthly, so only the month of the cut counts: a cut on 15 March
        // looks for a MES from 1 March up to, but not including, 1 April. Without a stored row the
        // opening is zero.
        const QDate mes(corte.year(), corte.month(), 1);
        db::Recordset rs = banco_.snapshot("SELECT SALDOANTERIOR AS SSALDOANTERIOR FROM SALDOCONTABIL "
                                           "WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND CODIGOCONTA = ? "
                                           "AND MES >= ? AND MES < ? ORDER BY CODIGOPLANO, CODIGOCONTA, MES",
                                           {c_.empresa, c_.plano, m.chave, mes, mes.addMonths(1)});
        return rs.eof() ? Money() : rs["SSALDOANTERIOR"].toMoney();
    }
    case SaldoAuxiliar::Calculado:
        return debitosMenosCreditos(banco_.snapshot(
            "SELECT SUM(VALOR) AS SSALDOANTERIOR, SINAL AS SSINAL FROM LOTEDETALHE "
            "WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND CODIGOCONTA = ? AND DATALANCAMENTO < ? GROUP BY SINAL",
            {c_.empresa, c_.plano, m.chave, corte}));
    case SaldoAuxiliar::CalculadoAuxiliar:
        // The comparison with the cut is strict: entries dated on the cut itself are movements of
        // the period and would be counted twice if the opening took them too. The state filter is
        // lancamentosSaldo, which is independent of the one that picks the listed rows.
        return debitosMenosCreditos(banco_.snapshot(
            "SELECT SUM(CTBALCON.VALOR_LANC_CONT) AS SSALDOANTERIOR, CTBALCON.FLAG_DEB_CRED AS SSINAL "
            "FROM CTBALCON WHERE CTBALCON.CODIGOEMP = ? AND CTBALCON.PLANO_CONTAS = ? "
            "AND CTBALCON.CONTA_CONTABIL = ? AND CTBALCON.DATA_CAD_LANC < ? " +
                CondicaoImportacao(c_.lancamentosSaldo, "CTBALCON") + "GROUP BY CTBALCON.FLAG_DEB_CRED",
            {c_.empresa, c_.plano.leftJustified(5), m.conta, ChaveData(corte)}));
    }
    return Money();
}

// Writes the rows of one account, mov[ini] up to but not including mov[fim], seven cells each. The
// range must not be empty and must be in date order, since a month is taken as a run of
// neighbouring rows.
void Leitor::analitico(const std::vector<Movimento>& mov, size_t ini, size_t fim) {
    const Movimento& primeiro = mov[ini];
    saida_->push_back({FormataContaMascara(primeiro.chave), descricao(primeiro.chave), "", "", "", "", ""});
    size_t i = ini;
    while (i < fim) {
        QDate grupo = primeiroDia(mov[i].data);
        // A date whose month can't be read still needs a cut, so its group opens at the start
        // date.
        if (!grupo.isValid()) grupo = c_.inicio;
        const QString rotulo = mesAno(mov[i].data);
        // Moves `i` past the month by at least one row, which is what ends the loop. Each month's
        // opening is read again instead of being carried from the month before, so it follows the
        // chosen source even where that differs from the last running balance.
        LinhasDoMes(mov, i, fim, abertura(mov[i], CorteAbertura(c_.inicio, grupo)), rotulo, *saida_);
    }
    saida_->push_back({"", "", "", "", "", "", ""});
}

// Sums one account into a single line of six cells, with one opening cut at the start date
// whatever the months of its rows.
void Leitor::sintetico(const std::vector<Movimento>& mov, size_t ini, size_t fim) {
    const Movimento& primeiro = mov[ini];
    const Money ab = abertura(primeiro, c_.inicio);
    Money debitos, creditos;
    for (size_t i = ini; i < fim; ++i) {
        // A sign that isn't a debit counts as a credit. An opening of 100 with debits of 50 and
        // credits of 30 closes at 120.
        if (EhDebito(mov[i].sinal)) debitos += mov[i].valor;
        else creditos += mov[i].valor;
    }
    saida_->push_back({FormataContaMascara(primeiro.chave), descricao(primeiro.chave), FormataValor(ab),
                       FormataValor(debitos), FormataValor(creditos), FormataValor(ab + debitos - creditos)});
}

// The cursor and the buffer are locals of the coroutine, so they stay open from page to page.
Paginas Leitor::paginas() {
    Paginas::Saida linhas{co_await Paginas::Inicio{}};
    // CTBALCON is matched at 5 characters for the plan and 11 for the account: plan "001" goes in
    // with two blanks after it. The description read takes the same values unpadded.
    const QString plano5 = c_.plano.leftJustified(5);
    const QString ini11 = c_.contaInicial.leftJustified(11), fim11 = c_.contaFinal.leftJustified(11);
    // The order of this statement carries the grouping below: an account's rows must be neighbours
    // and its dates must rise. The descending sign puts the debits of a day before its credits.
    db::Cursor rs = banco_.cursor(
        "SELECT CTBALCON.CONTA_CONTABIL AS LCODCONTA, CTBALCON.DATA_CAD_LANC AS DATALAN, "
        "SUM(CTBALCON.VALOR_LANC_CONT) AS VALORLAN, CTBALCON.FLAG_DEB_CRED AS SINAL FROM CTBALCON "
        "WHERE CTBALCON.CODIGOEMP = ? AND CTBALCON.PLANO_CONTAS = ? AND CTBALCON.CONTA_CONTABIL >= ? "
        "AND CTBALCON.CONTA_CONTABIL <= ? AND CTBALCON.DATA_CAD_LANC >= ? AND CTBALCON.DATA_CAD_LANC <= ? " +
            CondicaoImportacao(c_.lancamentos, "CTBALCON") +
            "GROUP BY CTBALCON.CONTA_CONTABIL, CTBALCON.DATA_CAD_LANC, CTBALCON.FLAG_DEB_CRED "
            "ORDER BY CTBALCON.CONTA_CONTABIL, CTBALCON.DATA_CAD_LANC, CTBALCON.FLAG_DEB_CRED DESC",
        {c_.empresa, plano5, ini11, fim11, ChaveData(c_.inicio), ChaveData(c_.fim)});
    if (rs.eof()) co_return;
    descricoes_ = DescricoesContasAuxiliar(banco_, c_.empresa, c_.plano, c_.contaInicial, c_.contaFinal);
    // One account's rows at a time (their count is bounded by the days of the range).
    std::vector<Movimento> mov;
    // Runs one turn more than there are rows, to write the last account. For rows A, A, B the
    // third turn writes A and keeps B, and the fourth finds the end and writes B.
    for (bool fim = false; !fim;) {
        fim = rs.eof();
        Movimento m;
        if (!fim) {
            const QString conta = rs["LCODCONTA"].toString();
            // Cuts an eleven-character code to ten and fills a shorter one with blanks, so the
            // keys compared below have the same length.
            m = {conta, conta.leftJustified(10, ' ', true), rs["DATALAN"].toString(), rs["VALORLAN"].toMoney(),
                 rs["SINAL"].toString()};
            rs.moveNext();
        }
        if (!mov.empty() && (fim || m.chave != mov.front().chave)) {
            // Taken again for each account, as a later page may have another destination, and
            // cleared before the wait so that no pointer to a finished page is left.
            saida_ = linhas.destino->linhas;
            if (c_.detalhe == DetalheRazao::Analitico) analitico(mov, 0, mov.size());
            else sintetico(mov, 0, mov.size());
            saida_ = nullptr;
            mov.clear();
            // Waiting only here, between accounts, keeps the rows of one account together in the
            // same page.
            co_await linhas.cheia();
        }
        if (!fim) mov.push_back(std::move(m));
    }
}

int Leitor::importadosSemLote() {
    return ContaImportadosSemLote(banco_,
                                  FiltroSemLoteAuxiliar(c_.empresa, c_.plano, c_.contaInicial, c_.contaFinal, c_.fim));
}

} // namespace

// The keys are stored without trailing blanks, so a lookup must strip its code the same way. If
// two rows give the same key, the later one replaces the earlier.
QHash<QString, QString> DescricoesContasAuxiliar(db::Database& banco, const QString& empresa, const QString& plano,
                                                 const QString& contaInicial, const QString& contaFinal) {
    QHash<QString, QString> descricoes;
    db::Recordset d = banco.snapshot("SELECT CODIGOCONTA, DESCRICAO FROM PLANODETALHE WHERE CODIGOEMP = ? "
                                     "AND CODIGOPLANO = ? AND CODIGOCONTA >= ? AND CODIGOCONTA <= ?",
                                     {empresa, plano, contaInicial, contaFinal});
    for (; !d.eof(); d.moveNext())
        descricoes.insert(SemBrancosFinais(d["CODIGOCONTA"].toString()), d["DESCRICAO"].toString());
    return descricoes;
}

// Sets the plan, accounts and end date at the widths used for CTBALCON. The start date, parties
// and origins are left unset for the caller to fill in where it has them.
FiltroSemLote FiltroSemLoteAuxiliar(const QString& empresa, const QString& plano, const QString& contaInicial,
                                    const QString& contaFinal, const QDate& fim) {
    FiltroSemLote f;
    f.empresa = empresa;
    f.plano = plano.leftJustified(5);
    f.contaInicial = contaInicial.leftJustified(11);
    f.contaFinal = contaFinal.leftJustified(11);
    f.dataFinal = ChaveData(fim);
    return f;
}

namespace {

// Turns the printed ledger's criteria into the filter of the count. LeRazaoAuxiliarImpresso takes
// its padded keys from here too, so listing and count cover the same accounts and dates.
FiltroSemLote filtroImpresso(const CriteriosRazaoAuxiliarImpresso& c) {
    FiltroSemLote f;
    f.empresa = c.empresa;
    f.plano = c.plano.leftJustified(5);
    f.contaInicial = c.contaInicial.leftJustified(11);
    f.contaFinal = c.contaFinal.leftJustified(11);
    f.dataInicial = c.inicio.isValid() ? ChaveData(c.inicio) : QString();
    // An open end becomes a text that sorts after any "YYYYMMDD" date.
    f.dataFinal = c.fim.isValid() ? ChaveData(c.fim) : QStringLiteral("99999999");
    // With the full party range the two fields stay empty, which the listing takes as no party
    // condition. Changing either end brings both into the filter.
    if (c.partidaInicial != "C00000" || c.partidaFinal != "T99999") {
        f.partidaInicial = c.partidaInicial;
        f.partidaFinal = c.partidaFinal;
    }
    f.origemInicial = c.origemInicial;
    f.origemFinal = c.origemFinal;
    f.aplicacaoInicial = c.aplicacaoInicial;
    f.aplicacaoFinal = c.aplicacaoFinal;
    f.documentoInicial = c.documentoInicial;
    f.documentoFinal = c.documentoFinal;
    f.numeroComo = c.numeroComo;
    f.numeroInicial = c.numeroInicial;
    f.numeroFinal = c.numeroFinal;
    return f;
}

} // namespace

int ImportadosSemLoteImpresso(db::Database& banco, const CriteriosRazaoAuxiliarImpresso& c) {
    return ContaImportadosSemLote(banco, filtroImpresso(c));
}

// Builds the statement and its parameters side by side. The markers are positional, so a value
// must be added to `p` in the order its marker appears in the text; moving a condition means
// moving its value too.
void LeRazaoAuxiliarImpresso(db::Database& banco, const CriteriosRazaoAuxiliarImpresso& c,
                             const std::function<void(const LancamentoAuxiliar&)>& lancamento) {
    const FiltroSemLote f = filtroImpresso(c);
    db::Params p{c.empresa, f.plano, f.contaInicial, f.contaFinal};
    QString sql;
    // The synthetic form gives up to one row for each account and sign, so an account with both
    // debits and credits reaches the callback more than once.
    if (c.sintetico)
        sql = "SELECT C.CONTA_CONTABIL AS CODCONTA, SUM(C.VALOR_LANC_CONT) AS VALOR, C.FLAG_DEB_CRED AS SINAL "
              "FROM CTBALCON C ";
    else
        // A party without its register row is listed all the same, its name blank.
        sql = "SELECT C.CONTA_CONTABIL AS CODCONTA, C.DATA_CAD_LANC AS DATALAN, C.APLICACAO AS APLICACAO, "
              "C.TIPO_EMPRESA AS TIPO_EMPRESA, C.COD_EMPRESA AS COD_EMPRESA, S.AEMPR_NOME_ABREV AS NOME_ABREV, "
              "C.DOCUMENTO_CONTABIL AS DOCUMENTO, C.NRO_DOC_CONTABIL AS NUMERO, C.ORIGEM_LANC_CONT AS ORIGEM, "
              "C.VALOR_LANC_CONT AS VALOR, C.FLAG_DEB_CRED AS SINAL, C.CODIGOUNIDADE AS CODIGOUNIDADE, "
              "C.NRO_LANC_CONTABIL AS NROLANC FROM CTBALCON C "
              "LEFT JOIN SUPAEMPR S ON S.AEMPR_TIPO = C.TIPO_EMPRESA AND S.AEMPR_CODIGO = C.COD_EMPRESA ";
    sql += "WHERE C.CODIGOEMP = ? AND C.PLANO_CONTAS = ? AND C.CONTA_CONTABIL >= ? AND C.CONTA_CONTABIL <= ? ";
    if (c.inicio.isValid()) {
        sql += "AND C.DATA_CAD_LANC >= ? ";
        p.push_back(f.dataInicial);
    }
    if (c.fim.isValid()) {
        sql += "AND C.DATA_CAD_LANC <= ? ";
        p.push_back(f.dataFinal);
    }
    if (!f.partidaInicial.isEmpty())
        sql += CondicaoFaixaPartida("C.TIPO_EMPRESA", "C.COD_EMPRESA", f.partidaInicial, f.partidaFinal, p);
    // The application, number, document and origin ranges: texts, in the reader's order.
    sql += "AND " + FaixaSql("C.APLICACAO", c.aplicacaoInicial, c.aplicacaoFinal, p) + " ";
    if (c.numeroComo) {
        // The stored number is stripped of its padding because LIKE compares it whole: the pattern
        // "%5" would not match "125" followed by blanks.
        sql += "AND RTRIM(C.NRO_DOC_CONTABIL) LIKE ? ";
        p.push_back(c.numeroInicial);
    } else {
        sql += "AND " + FaixaSql("C.NRO_DOC_CONTABIL", c.numeroInicial, c.numeroFinal, p) + " ";
    }
    sql += "AND " + FaixaSql("C.DOCUMENTO_CONTABIL", c.documentoInicial, c.documentoFinal, p) + " ";
    sql += "AND " + FaixaSql("C.ORIGEM_LANC_CONT", c.origemInicial, c.origemFinal, p) + " ";
    sql += CondicaoImportacao(c.lancamentos, "C");
    sql += c.sintetico ? "GROUP BY C.CONTA_CONTABIL, C.FLAG_DEB_CRED ORDER BY C.CONTA_CONTABIL, C.FLAG_DEB_CRED DESC"
                       : "ORDER BY C.CONTA_CONTABIL, C.DATA_CAD_LANC, C.ORIGEM_LANC_CONT, C.DOCUMENTO_CONTABIL, "
                         "C.NRO_DOC_CONTABIL, C.NRO_LANC_CONTABIL";

    const QHash<QString, QString> descricoes =
        DescricoesContasAuxiliar(banco, c.empresa, c.plano, c.contaInicial, c.contaFinal);
    QString contaAtual;
    // Needed beside contaAtual, which starts empty: a first row with a blank code would otherwise
    // not be seen as a new account.
    bool primeira = true;
    for (db::Cursor rs = banco.cursor(sql, p); !rs.eof(); rs.moveNext()) {
        LancamentoAuxiliar l;
        const QString conta = rs["CODCONTA"].toString();
        // The short code is what is shown and looked up; the full one decides where an account
        // begins and which entries make its opening.
        l.conta = SemBrancosFinais(conta.left(10));
        l.novaConta = primeira || conta != contaAtual;
        primeira = false;
        contaAtual = conta;
        l.descricao = SemBrancosFinais(descricoes.value(l.conta));
        // Costs one read for each account, not for each entry. Later rows of the account keep a
        // zero opening, so a consumer must take it only where novaConta is set.
        if (l.novaConta && c.inicio.isValid())
            l.abertura = debitosMenosCreditos(banco.snapshot(
                "SELECT SUM(VALOR_LANC_CONT) AS SSALDOANTERIOR, FLAG_DEB_CRED AS SSINAL FROM CTBALCON "
                "WHERE CODIGOEMP = ? AND PLANO_CONTAS = ? AND CONTA_CONTABIL = ? AND DATA_CAD_LANC < ? "
                "GROUP BY FLAG_DEB_CRED",
                {c.empresa, f.plano, conta, f.dataInicial}));
        l.valor = rs["VALOR"].toMoney();
        l.debito = EhDebito(rs["SINAL"].toString());
        if (!c.sintetico) {
            const QString data = rs["DATALAN"].toString();
            l.data = QDate::fromString(data.left(8), "yyyyMMdd");
            l.aplicacao = rs["APLICACAO"].toString();
            l.partida = rs["TIPO_EMPRESA"].toString() + "-" + rs["COD_EMPRESA"].toString();
            l.nomeAbrev = SemBrancosFinais(rs["NOME_ABREV"].toString());
            l.documento = rs["DOCUMENTO"].toString();
            l.numero = rs["NUMERO"].toString();
            l.origem = rs["ORIGEM"].toString();
            // Read for each entry while the main cursor is still open. The lines come in their
            // stored order, and an entry without history keeps an empty list.
            db::Recordset h = banco.snapshot(
                "SELECT HIST_LANC_CONTABIL AS HISTORICO FROM CTBALCHI WHERE EMPRESA = ? AND UNIDADE = ? "
                "AND NRO_LANC_CONTABIL = ? ORDER BY LN_LANC_CONTABIL",
                {c.empresa, rs["CODIGOUNIDADE"].toString(), rs["NROLANC"].toString()});
            for (; !h.eof(); h.moveNext()) l.historicos << SemBrancosFinais(h["HISTORICO"].toString());
        }
        // The entry lives for this turn only, so the callback must copy what it wants to keep.
        lancamento(l);
    }
}

// Year first and fixed width make text order equal date order: "20240131" sorts before "20240201".
// An invalid date gives an empty text.
QString ChaveData(const QDate& d) { return d.toString("yyyyMMdd"); }

// With a start of 10 March, the March group is cut on 10 March and the April group on 1 April.
// Cutting March on its first day would lose the entries of 1 to 9 March, which are neither listed
// nor opened.
QDate CorteAbertura(const QDate& inicio, const QDate& grupo) {
    if (grupo.year() == inicio.year() && grupo.month() == inicio.month()) return inicio;
    return QDate(grupo.year(), grupo.month(), 1);
}

// The titles must agree in number and order with the cells written by sintetico (six) and
// analitico (seven).
QStringList TitulosRazaoAuxiliar(DetalheRazao detalhe) {
    if (detalhe == DetalheRazao::Sintetico)
        return {"Cod. Conta", QString::fromUtf8("Descrição"), "Saldo Anterior", QString::fromUtf8("Débito"),
                QString::fromUtf8("Crédito"), "Saldo Atual"};
    return {"Cod. Conta", QString::fromUtf8("Descrição"), "Saldo Anterior", "Data", QString::fromUtf8("Débito"),
            QString::fromUtf8("Crédito"), "Saldo Atual"};
}

PaginasAuxiliar PaginasRazaoAuxiliar(db::Database& banco, const CriteriosRazaoAuxiliar& c) {
    auto leitor = std::make_shared<Leitor>(banco, c);
    // Values in braces are evaluated from left to right, so the count is read before the pages are
    // created.
    return {leitor->importadosSemLote(), leitor, leitor->paginas()};
}

// `p` has to live until todas() returns, because it holds the reader that the pages run on. An
// error in a read leaves by exception, before partial rows can be returned.
RazaoAuxiliarLinhas LeRazaoAuxiliar(db::Database& banco, const CriteriosRazaoAuxiliar& c) {
    PaginasAuxiliar p = PaginasRazaoAuxiliar(banco, c);
    RazaoAuxiliarLinhas r;
    r.linhas = p.paginas.todas();
    r.importadosSemLote = p.importadosSemLote;
    return r;
}

} // namespace zeko::accounting
