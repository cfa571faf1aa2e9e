/*
 * Builds the general ledger by walking two ordered reads side by side: the accounts of the range
 * and their entry lines, with one line read ahead. The opening balances are loaded into hashes
 * beforehand, and both outputs look them up through Aberturas. PaginasRazao keeps the walk in
 * Estado and moves it on in small steps, so a page can end in the middle of an account and the
 * next call resumes there. LeRazaoImpresso makes a similar walk in one pass of nested loops and
 * hands out typed elements instead of grid rows. Both rely on the two statements sorting by
 * account code in the same way.
 */
#include "accounting/queries/LeitorRazao.h"

#include "accounting/queries/FormatoConsulta.h"
#include "common/Formatacao.h"
#include "common/Textos.h"
#include "accounting/queries/TextosLidos.h"
#include "platform/db/Database.h"
#include "platform/db/TextReader.h"

#include <QHash>
#include <QSet>
#include <string>

namespace zeko::accounting {
namespace {

struct Lancamento {
    QDate data;
    Money valor;
    char sinal = 0; // 'D', 'C' or 0 (SinalLido)
    // False for 'C' and also for 0, so callers that only ask this put a line without a sign on the
    // credit side.
    bool debito() const { return sinal == 'D'; }
};

// The year counts too: January of one year and January of the next are separate groups.
bool mesmoMes(const QDate& a, const QDate& b) { return a.year() == b.year() && a.month() == b.month(); }

// The day is dropped, so an entry of 2024-03-17 in account 1101 finds the balance stored for that
// month under "1101|202403".
QString chaveMes(const QString& conta, const QDate& d) { return conta + '|' + d.toString("yyyyMM"); }

QStringList linha(std::initializer_list<QString> celulas) { return QStringList(celulas); }

// The accounts of the range that carry every attribute asked, in code order;
// `porGrau`: only those of the criteria's grade and below it (text order, as
// the grades are stored).
db::Recordset abreContas(db::Database& banco, const CriteriosRazao& c, bool porGrau) {
    // The order must match that of c.atributos, since the loop below pairs the two by index.
    static const char* const colunasAtributo[5] = {"RESULTADO", "INCIDEIRRF", "EXIGECCUSTO", "EXIGEAPLICACAO",
                                                   "ENCERRAMENTO"};
    QString sql = "SELECT CODIGOPLANO, CODIGOCONTA, DESCRICAO, GRAU FROM PLANODETALHE "
                  "WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND CODIGOCONTA >= ? AND CODIGOCONTA <= ? ";
    // Only these fixed column names are joined into the text; the criteria's values stay bound as
    // parameters.
    for (int i = 0; i < 5; ++i)
        if (c.atributos[i]) sql += QString(" AND ") + colunasAtributo[i] + " = 'S' ";
    db::Params p{c.empresa, c.plano, c.contaInicial, c.contaFinal};
    if (porGrau) {
        // The fifth placeholder: its value has to be pushed after the four above, because the
        // parameters are bound by position.
        sql += " AND GRAU >= ? ";
        p.push_back(c.grau);
    }
    // Account order is what lets callers match this read with the entry lines in one forward pass.
    // CODIGOCONTA must also stay the second column selected, as the callers collect the codes by
    // index 1.
    sql += "ORDER BY CODIGOPLANO, CODIGOCONTA, GRAU";
    return banco.snapshot(sql, p);
}

// The openings: stored per month ("Efetivo"), or the sums before the start
// ("Calculado"), for every account of the range.
struct Aberturas {
    SaldoInicial tipo = SaldoInicial::Efetivo;
    // Keyed by chaveMes, account and month.
    QHash<QString, Money> efetivos;
    // Keyed by account alone: debits minus credits before the start of the period.
    QHash<QString, Money> anteriores;

    // The opening of a month group at `data`: the entries of the period before
    // it (`antes`, debits and credits only) count in a calculated one.
    Money em(const QString& conta, const QDate& data, Money antes) const {
        // A month without a stored balance gives a default Money. `antes` is ignored here, because
        // each month has its own stored opening.
        if (tipo == SaldoInicial::Efetivo) return efetivos.value(chaveMes(conta, data));
        // With 100 before the start and a first month of 50 debit and 20 credit, `antes` is 30 and
        // the second month opens at 130.
        return anteriores.value(conta) + antes;
    }
};

// Fills only the hash that the chosen kind of opening needs; the other stays empty and em() does
// not read it.
Aberturas leAberturas(db::Database& banco, const CriteriosRazao& c) {
    Aberturas a;
    a.tipo = c.saldo;
    db::Params p{c.empresa, c.plano, c.contaInicial, c.contaFinal};
    if (c.saldo == SaldoInicial::Efetivo) {
        // Whole months are read even when the period starts or ends inside one: 15 March to 10 May
        // asks for MES from 1 March up to, but not including, 1 June.
        p.push_back(QDate(c.inicio.year(), c.inicio.month(), 1));
        p.push_back(QDate(c.fim.year(), c.fim.month(), 1).addMonths(1));
        db::Recordset rs = banco.snapshot("SELECT CODIGOCONTA, MES, SALDOANTERIOR FROM SALDOCONTABIL "
                                          "WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND CODIGOCONTA >= ? "
                                          "AND CODIGOCONTA <= ? AND MES >= ? AND MES < ? ORDER BY CODIGOCONTA, MES",
                                          p);
        for (; !rs.eof(); rs.moveNext()) {
            const QString k = chaveMes(SemBrancosFinais(rs["CODIGOCONTA"].toString()), rs["MES"].toDate());
            // If an account has more than one row in the same month, the first one read is kept.
            if (!a.efetivos.contains(k)) a.efetivos.insert(k, rs["SALDOANTERIOR"].toMoney());
        }
        return a;
    }
    p.push_back(c.inicio);
    // Grouping by sign gives at most a few rows per account, however many entries came before the
    // start; they are netted in the loop below.
    db::Recordset rs = banco.snapshot("SELECT CODIGOCONTA, SINAL, SUM(VALOR) AS SVALOR FROM LOTEDETALHE "
                                      "WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND CODIGOCONTA >= ? "
                                      "AND CODIGOCONTA <= ? AND DATALANCAMENTO < ? GROUP BY CODIGOCONTA, SINAL",
                                      p);
    for (; !rs.eof(); rs.moveNext()) {
        const QString conta = SemBrancosFinais(rs["CODIGOCONTA"].toString());
        const QString sinal = rs["SINAL"].toString().trimmed();
        // Sums under a sign other than D or C are left out of the opening.
        if (sinal == "D") a.anteriores[conta] += rs["SVALOR"].toMoney();
        else if (sinal == "C") a.anteriores[conta] -= rs["SVALOR"].toMoney();
    }
    return a;
}

// Every entry line of the range, account by account in date order; with
// `historicos` one row per history line (an entry without any gives one row
// with an empty history).
struct SqlLancamentos {
    QString texto;
    db::Params params;
};
// Both forms begin with the same four columns, which LeituraLancamentos::proxima reads by
// position; the history form adds columns 4 to 7, read by LeRazaoImpresso.
SqlLancamentos sqlLancamentos(const CriteriosRazao& c, bool historicos) {
    // The end is the day after `fim` with a strict comparison, so an entry on the last day is
    // included even if its date carries a time.
    db::Params p{c.empresa, c.plano, c.contaInicial, c.contaFinal, c.inicio, c.fim.addDays(1)};
    const QString filtro = "WHERE D.CODIGOEMP = ? AND D.CODIGOPLANO = ? AND D.CODIGOCONTA >= ? AND D.CODIGOCONTA <= ? "
                           "AND D.DATALANCAMENTO >= ? AND D.DATALANCAMENTO < ? ";
    if (!historicos)
        return {"SELECT D.CODIGOCONTA, D.DATALANCAMENTO, D.VALOR, D.SINAL FROM LOTEDETALHE D " + filtro +
                    "ORDER BY D.CODIGOCONTA, D.DATALANCAMENTO, D.CODIGOLOTE, D.LINHALOTE",
                p};
    // The join repeats the entry's value on each of its history lines. The order by batch, line
    // and history line keeps those rows together, which is how LeRazaoImpresso tells a repeat from
    // a new entry.
    return {"SELECT D.CODIGOCONTA, D.DATALANCAMENTO, D.VALOR, D.SINAL, D.NUMERODOCUMENTO, D.CODIGOLOTE, D.LINHALOTE, "
            "H.HISTORICO FROM LOTEDETALHE D LEFT JOIN LOTEHISTORICO H ON H.CODIGOEMP = D.CODIGOEMP "
            "AND H.CODIGOPLANO = D.CODIGOPLANO AND H.CODIGOLOTE = D.CODIGOLOTE AND H.LINHALOTE = D.LINHALOTE " +
                filtro + "ORDER BY D.CODIGOCONTA, D.DATALANCAMENTO, D.CODIGOLOTE, D.LINHALOTE, H.LINHAHISTORICO",
            p};
}

// The entry lines read as texts, each value parsed once; the account's code
// is made again only when the account changes.
class LeituraLancamentos {
public:
    LeituraLancamentos(db::Database& banco, const CriteriosRazao& c, bool historicos) {
        const SqlLancamentos s = sqlLancamentos(c, historicos);
        rs_ = std::make_unique<db::TextReader>(banco, s.texto, s.params);
    }
    // The next line into `conta` and `l`; false after the last.
    bool proxima(QString& conta, Lancamento& l) {
        // After the last line `conta` and `l` keep their old contents, so callers must test the
        // result before using them.
        if (!rs_->next()) return false;
        const QByteArrayView codigo = rs_->text(0);
        // `conta` is written only when the code changes, so the caller has to pass the same
        // variable on each call and leave it unmodified in between.
        if (codigo != QByteArrayView(codigo_)) {
            codigo_.assign(codigo.data(), size_t(codigo.size()));
            conta = SemBrancosLido(codigo);
        }
        // The order follows the fields of Lancamento and the first columns of sqlLancamentos;
        // changing one means changing the others.
        l = {DataLida(rs_->text(1)), ValorLido(rs_->text(2)), SinalLido(rs_->text(3))};
        return true;
    }
    // Gives access to the further columns of the line that proxima() has just read.
    const db::TextReader& linha() const { return *rs_; }

private:
    std::unique_ptr<db::TextReader> rs_;
    std::string codigo_;
};

} // namespace

// The headings must stay in step with the seven cells that Estado::passo writes for the same
// detail.
QStringList TitulosRazao(DetalheRazao detalhe) {
    if (detalhe == DetalheRazao::Sintetico)
        return {"Cod. Conta", QString::fromUtf8("Descrição"), QString::fromUtf8("Nº de lançamentos"),
                "Saldo Anterior", QString::fromUtf8("Débito"), QString::fromUtf8("Crédito"), "Saldo Atual"};
    return {"Cod. Conta", QString::fromUtf8("Descrição"), "Saldo Anterior", "Data", QString::fromUtf8("Débito"),
            QString::fromUtf8("Crédito"), "Saldo Atual"};
}

// Everything that has to survive between two calls of proxima(): the criteria, both reads, the
// openings and the position within the current account and month.
struct PaginasRazao::Estado {
    CriteriosRazao c;
    bool contasLidas = false;
    bool analitico = true;
    QString zero;
    db::Recordset contas;
    // The entry statement filters by code range but not by attributes, so this set tells which of
    // its lines belong to a listed account.
    QSet<QString> listadas;
    Aberturas aberturas;

    // The entry line under the reader.
    std::unique_ptr<LeituraLancamentos> lancamentos;
    // False once the lines run out; contaLinha and atual then still hold the last line, which is
    // why linhaDaConta() tests this first.
    bool temLinha = false;
    QString contaLinha;
    Lancamento atual;

    // Where the rows stand: the account and the month group being written.
    bool emConta = false;
    QString conta, codigo, descricao;
    // Debits minus credits of the account's lines already written, in all its months so far; it
    // feeds the next calculated opening.
    Money antesNoPeriodo;
    bool emMes = false;
    QDate mes;
    Money ab, saldo, debitos, creditos;
    // Set until the month's first line is written, since that row alone carries the month name and
    // the opening.
    bool primeiro = true;

    void avanca() { temLinha = lancamentos->proxima(contaLinha, atual); }
    bool linhaDaConta() const { return temLinha && contaLinha == conta; }

    Money abertura(const QDate& data, Money antes) const { return aberturas.em(conta, data, antes); }

    // Writes what comes next (no row, one or a few); false when nothing is left.
    bool passo(std::vector<QStringList>& r);
};

// Works as a small state machine: between accounts (emConta false), between months of an account
// (emMes false), or inside a month. Some steps only change state and write nothing, so true means
// "call again", not "a row was added".
bool PaginasRazao::Estado::passo(std::vector<QStringList>& r) {
    if (!emConta) {
        if (contas.eof()) return false;
        conta = SemBrancosFinais(contas["CODIGOCONTA"].toString());
        codigo = FormataContaMascara(contas["CODIGOCONTA"].toString());
        descricao = contas["DESCRICAO"].toString();
        // Lines of accounts the criteria leave out are passed by; both reads
        // are in account order.
        while (temLinha && !listadas.contains(contaLinha)) avanca();
        // After the skipping above, a line of another account belongs to a listed account further
        // on, so this one has no entries in the period.
        if (!linhaDaConta()) {
            // Without movement only accounts of grade 5 are listed, and not at all when just those
            // with movement are asked for.
            const bool lista = contas["GRAU"].toString().trimmed() == "5" && c.contas != ContasRazao::MovimentoNoPeriodo;
            // Moving on already here is fine because code, mask and description were copied above,
            // and it covers each of the returns below.
            contas.moveNext();
            if (!lista) return true;
            const Money a = abertura(c.inicio, Money());
            if (c.contas == ContasRazao::MovimentoOuSaldo && a.isZero()) return true;
            const QString s = FormataValor(a);
            if (analitico) {
                r.push_back(linha({codigo, descricao, s, FormataData(c.inicio), zero, zero, s}));
                r.push_back(
                    linha({"", QString::fromUtf8("Somatório do Mês de ") + MesAno(c.inicio), "", "", zero, zero, s}));
                r.push_back(linha({"", "", "", "", "", "", ""}));
            } else {
                r.push_back(linha({codigo, descricao, "0", s, zero, zero, s}));
            }
            return true;
        }
        if (!analitico) {
            // The opening is looked up at the account's first entry; a calculated one does not
            // depend on that date.
            const Money a = abertura(atual.data, Money());
            Money s = a, d, cr;
            qint64 n = 0;
            // Consumes all the account's lines in a single step, leaving the reader on the first
            // line of the next account.
            for (; linhaDaConta(); avanca()) {
                ++n;
                if (atual.debito()) d += atual.valor, s += atual.valor;
                else cr += atual.valor, s -= atual.valor;
            }
            r.push_back(linha({codigo, descricao, FormataQuantidade(n), FormataValor(a), FormataValor(d),
                               FormataValor(cr), FormataValor(s)}));
            contas.moveNext();
            return true;
        }
        r.push_back(linha({codigo, descricao, "", "", "", "", ""}));
        emConta = true;
        emMes = false;
        // Must start from zero for each account, or the previous account's movement would enter
        // this one's calculated openings.
        antesNoPeriodo = Money();
        return true;
    }
    if (!emMes) {
        // No line of this account is left: a blank row closes it and the next step takes the
        // following account.
        if (!linhaDaConta()) {
            r.push_back(linha({"", "", "", "", "", "", ""}));
            emConta = false;
            contas.moveNext();
            return true;
        }
        mes = atual.data;
        // Taken before any line of the month is added to antesNoPeriodo, so the month's own
        // entries are not counted twice.
        ab = abertura(mes, antesNoPeriodo);
        saldo = ab;
        debitos = creditos = Money();
        primeiro = true;
        emMes = true;
        return true;
    }
    if (linhaDaConta() && mesmoMes(atual.data, mes)) {
        const Lancamento& l = atual;
        const bool debito = l.debito();
        const Money d = debito ? l.valor : Money(), cr = debito ? Money() : l.valor;
        // Debits raise the balance and credits lower it: from 100, a credit of 30 gives 70 and a
        // debit of 50 then gives 120.
        saldo = saldo - cr + d;
        debitos += d;
        creditos += cr;
        // Tests both signs explicitly, like the sums before the start, so a line without a sign
        // does not carry into later calculated openings.
        if (l.sinal == 'D') antesNoPeriodo += l.valor;
        else if (l.sinal == 'C') antesNoPeriodo -= l.valor;
        if (primeiro)
            r.push_back(linha({"", QString::fromUtf8("Mês ") + MesAno(l.data), FormataValor(ab), FormataData(l.data),
                               FormataValor(d), FormataValor(cr), FormataValor(saldo)}));
        else
            r.push_back(linha({"", "", "", FormataData(l.data), FormataValor(d), FormataValor(cr), FormataValor(saldo)}));
        primeiro = false;
        avanca();
        return true;
    }
    // Reached when the line ahead is in another month or account, or there is none; that line is
    // not consumed and the next step decides what it opens.
    r.push_back(linha({"", QString::fromUtf8("Somatório do Mês de ") + MesAno(mes), "", "", FormataValor(debitos),
                       FormataValor(creditos), FormataValor(saldo)}));
    emMes = false;
    return true;
}

PaginasRazao::PaginasRazao(db::Database& banco, const CriteriosRazao& c) : e_(std::make_unique<Estado>()) {
    Estado& e = *e_;
    // A copy, because steps made long after construction still read the criteria.
    e.c = c;
    e.analitico = c.detalhe == DetalheRazao::Analitico;
    e.zero = FormataValor(Money());
    e.contas = abreContas(banco, c, false);
    // With no accounts the line reader is never created; passo() then finds the end of the
    // accounts first and returns false without touching it.
    if (e.contas.eof()) return;
    e.contasLidas = true;
    for (int i = 0; i < e.contas.recordCount(); ++i) e.listadas.insert(SemBrancosFinais(e.contas.at(i, 1).toString()));
    e.aberturas = leAberturas(banco, c);
    e.lancamentos = std::make_unique<LeituraLancamentos>(banco, c, false);
    // Reads the first line ahead, as passo() expects temLinha and atual to be set before its first
    // step.
    e.avanca();
}

// Defined here because Estado is an incomplete type in the header and unique_ptr needs the full
// type to delete it.
PaginasRazao::~PaginasRazao() = default;

bool PaginasRazao::contasLidas() const { return e_->contasLidas; }

bool PaginasRazao::proxima(std::vector<QStringList>& pagina, size_t linhas) {
    // Counts from what the page already holds, since rows are appended. A step can write up to
    // three rows, so the page may end slightly above the target.
    const size_t alvo = pagina.size() + linhas;
    bool resta = true;
    while (pagina.size() < alvo && (resta = e_->passo(pagina))) {
    }
    // A page filled by the very last rows still returns true; the next call then adds nothing and
    // returns false.
    return resta;
}

RazaoLinhas LeRazao(db::Database& banco, const CriteriosRazao& c) {
    RazaoLinhas r;
    PaginasRazao paginas(banco, c);
    r.contasLidas = paginas.contasLidas();
    // The same vector is passed each time, so every round adds about 4096 rows to it until the
    // end.
    while (paginas.proxima(r.linhas, 4096)) {
    }
    return r;
}

} // namespace zeko::accounting

namespace zeko::accounting {

void LeRazaoImpresso(db::Database& banco, const CriteriosRazao& c,
                     const std::function<void(const ElementoRazao&)>& recebe) {
    using Tipo = ElementoRazao::Tipo;
    const bool analitico = c.detalhe == DetalheRazao::Analitico;
    // The summary leaves out grades above the chosen one; the detailed print needs them all to
    // find each account's nearest group.
    db::Recordset contas = abreContas(banco, c, !analitico);
    if (contas.eof()) return;
    QSet<QString> listadas;
    for (int i = 0; i < contas.recordCount(); ++i) listadas.insert(SemBrancosFinais(contas.at(i, 1).toString()));
    const Aberturas aberturas = leAberturas(banco, c);
    LeituraLancamentos leitura(banco, c, analitico);

    // The entry line under the reader.
    struct Linha : Lancamento {
        QString conta, documento, lote, linha, historico;
        bool historicoNulo = true;
    } atual;
    bool temLinha = false;
    auto avanca = [&] {
        // The same object serves twice: proxima() fills the account code by name and only the
        // Lancamento part through the base reference.
        temLinha = leitura.proxima(atual.conta, atual);
        // The summary's statement has no columns 4 to 7, so they must not be read for it.
        if (!temLinha || !analitico) return;
        const db::TextReader& rs = leitura.linha();
        atual.documento = SemBrancosLido(rs.text(4));
        atual.lote = SemBrancosLido(rs.text(5));
        atual.linha = rs.string(6).trimmed();
        // Kept apart from the text, so that a missing history can be told from one stored empty.
        atual.historicoNulo = rs.isNull(7);
        atual.historico = SemBrancosLido(rs.text(7));
    };
    avanca();

    // One element is reused for the whole print and passed by reference, so a receiver that keeps
    // anything must copy it, and fields not reset keep their earlier value.
    ElementoRazao e;
    bool grupoNovo = false;
    for (; !contas.eof(); contas.moveNext()) {
        const QString grau = contas["GRAU"].toString().trimmed();
        if (grau != "5") {
            // The group account: the nearest synthetic account read before an
            // analytic one, or in the summary the last one of the grade.
            if (analitico || grau == c.grau.trimmed()) {
                e.grupoCodigo = FormataContaMascara(contas["CODIGOCONTA"].toString());
                e.grupoDescricao = SemBrancosFinais(contas["DESCRICAO"].toString());
                // Stays set until a summary line is really sent, so a group whose first accounts
                // are skipped still announces itself on its first printed one.
                grupoNovo = !analitico;
            }
            continue;
        }
        const QString conta = SemBrancosFinais(contas["CODIGOCONTA"].toString());
        e.contaCodigo = FormataContaMascara(contas["CODIGOCONTA"].toString());
        e.contaDescricao = SemBrancosFinais(contas["DESCRICAO"].toString());
        // Lines of accounts the criteria leave out are passed by; both reads
        // are in account order.
        while (temLinha && !listadas.contains(atual.conta)) avanca();
        const bool movimento = temLinha && atual.conta == conta;
        e.documento.clear();
        e.lote.clear();
        e.historico.clear();
        e.debito = e.credito = Money();
        if (!movimento) {
            if (c.contas == ContasRazao::MovimentoNoPeriodo) continue;
            const Money a = aberturas.em(conta, c.inicio, Money());
            // The opening is tested, not the movement: an account without entries is kept here
            // only if it starts the period with a balance.
            if (c.contas == ContasRazao::MovimentoOuSaldo && a.isZero()) continue;
            e.tipo = analitico ? Tipo::SemMovimento : Tipo::Resumo;
            e.data = c.inicio;
            e.abertura = e.saldo = a;
            e.semMovimento = true;
            e.novoGrupo = grupoNovo;
            grupoNovo = false;
            recebe(e);
            continue;
        }
        if (!analitico) {
            e.tipo = Tipo::Resumo;
            e.data = c.inicio;
            e.abertura = e.saldo = aberturas.em(conta, c.inicio, Money());
            for (; temLinha && atual.conta == conta; avanca()) {
                if (atual.debito()) e.debito += atual.valor, e.saldo += atual.valor;
                else e.credito += atual.valor, e.saldo -= atual.valor;
            }
            e.semMovimento = false;
            e.novoGrupo = grupoNovo;
            grupoNovo = false;
            recebe(e);
            continue;
        }
        Money antes; // the period's entries before the block, for a calculated opening
        bool primeiro = true;
        // One round per month block; the inner loop stops at the first line of another month,
        // which then opens the next block.
        while (temLinha && atual.conta == conta) {
            const QDate mes = atual.data;
            e.tipo = primeiro ? Tipo::Conta : Tipo::Mes;
            primeiro = false;
            e.data = mes;
            // Sent with the opening as balance and no amounts, as the heading of the block before
            // its first entry.
            e.abertura = e.saldo = aberturas.em(conta, mes, antes);
            e.debito = e.credito = Money();
            recebe(e);
            Money debitos, creditos;
            QString lote, linha;
            bool temEntrada = false;
            for (; temLinha && atual.conta == conta && mesmoMes(atual.data, mes); avanca()) {
                const QString texto = atual.historicoNulo ? SemHistorico : atual.historico;
                // An entry of 100 with three history lines arrives as three rows: the first is
                // sent as Lancamento, the other two as Historico, and 100 is added once. The
                // element still holds the entry's amounts in those two.
                if (temEntrada && atual.lote == lote && atual.linha == linha) {
                    e.tipo = Tipo::Historico;
                    e.historico = texto;
                    recebe(e);
                    continue;
                }
                temEntrada = true;
                lote = atual.lote;
                linha = atual.linha;
                const bool debito = atual.debito();
                e.tipo = Tipo::Lancamento;
                e.data = atual.data;
                e.debito = debito ? atual.valor : Money();
                e.credito = debito ? Money() : atual.valor;
                e.saldo = e.saldo + e.debito - e.credito;
                debitos += e.debito;
                creditos += e.credito;
                // Runs through all the account's months, unlike debitos and creditos, which
                // restart with each block.
                if (atual.sinal == 'D') antes += atual.valor;
                else if (atual.sinal == 'C') antes -= atual.valor;
                e.documento = atual.documento;
                e.lote = atual.lote;
                e.historico = texto;
                recebe(e);
            }
            // e.saldo is not set here: it still holds the balance after the month's last entry,
            // while the amounts are replaced by the month's sums.
            e.tipo = Tipo::SomaMes;
            e.data = mes;
            e.debito = debitos;
            e.credito = creditos;
            e.documento.clear();
            e.lote.clear();
            e.historico.clear();
            recebe(e);
        }
    }
}

} // namespace zeko::accounting
