/*
 * Builds one SQL statement for the entry lines and turns its ordered result into grid rows or
 * plain line records. The select list in sqlLinhas and the positions in colunasLidas form one
 * contract per layout and must change together. For the grid, PaginasRazaoParametros feeds each
 * row to Montagem, which finds group changes by comparing with the row before, so the ORDER BY is
 * part of the logic. Montagem keeps running totals; a group is closed when the next one opens, the
 * last one by fecha. LeLinhasRazaoParametros uses the same statement without Montagem and leaves
 * subtotals to its caller.
 */
#include "accounting/queries/LeitorRazaoParametros.h"

#include "accounting/queries/FormatoConsulta.h"
#include "common/Formatacao.h"
#include "common/OrdemTexto.h"
#include "common/Textos.h"
#include "accounting/queries/TextosLidos.h"
#include "platform/db/Database.h"
#include "platform/db/TextReader.h"
#include "platform/money/Money.h"

#include <QHash>
#include <array>
#include <string>

namespace zeko::accounting {
namespace {

struct Classe {
    const char* total;
    const char* saldo;
};
// Indexed by the result of ClasseDoGrupo, so the order here must follow its numbers 0 to 4.
const Classe Classes[5] = {{"Total no Ativo", "Saldo Ativo"},
                           {"Total no Passivo", "Saldo Passivo"},
                           {"Total em Receita", "Saldo Receita"},
                           {"Total em Despesa", "Saldo Despesa"},
                           {"Total em Outros", "Saldo Outros"}};

const QString Regua = QStringLiteral("---------------");

// Columns of the label, the debit and the credit of a layout.
struct Colunas {
    // n is the row's cell count; the positions must agree with the headings of
    // TitulosRazaoParametros.
    int n, rotulo, debito, credito;
};
Colunas colunasDe(LayoutRazao l) {
    return l == LayoutRazao::Analitico || l == LayoutRazao::LoteData ? Colunas{8, 5, 6, 7} : Colunas{6, 3, 4, 5};
}

// The columns of the lines' statement by layout (sqlLinhas), by position; -1
// where the layout reads none.
struct ColunasLidas {
    int codigo = 0, conta = 1, grupo = 2, sinal = 3;
    int data, historico, linhaHistorico, valor, lote, linhaLote;
};
// Counts the select list of sqlLinhas from zero. LoteData selects no history line number, so its
// amount moves up to 6, where Analitico has it at 7.
ColunasLidas colunasLidas(LayoutRazao l) {
    switch (l) {
    case LayoutRazao::Analitico: return {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    case LayoutRazao::LoteData: return {0, 1, 2, 3, 4, 5, -1, 6, 7, 8};
    default: return {0, 1, 2, 3, -1, 4, -1, 5, -1, 6};
    }
}

// The statement's text, its bound values in the order they appear.
struct Sql {
    QString texto;
    db::Params params;
    Sql& operator()(const QString& t) {
        texto += t;
        return *this;
    }
    // For a fragment holding exactly one "?": text and value are added together, which keeps the
    // markers and the values in step.
    Sql& operator()(const QString& t, const db::Param& v) {
        texto += t;
        params.push_back(v);
        return *this;
    }
    // The group's range: its codes have letters, filed in the reader's order.
    Sql& faixa(const QString& expressao, const QString& inicial, const QString& final) {
        texto += "AND " + FaixaSql(expressao, inicial, final, params) + " ";
        return *this;
    }
};

} // namespace

// The comparison is case-sensitive: " Ativo " gives 0, "ativo" gives -1. A line of class -1 still
// counts in its group's totals but in no class subtotal.
int ClasseDoGrupo(const QString& grupo) {
    const QString g = grupo.trimmed();
    if (g == "Ativo") return 0;
    if (g == "Passivo" || g == "Passivo PL") return 1;
    if (g == "Receita") return 2;
    if (g == "Despesa") return 3;
    if (g == "Outro") return 4;
    return -1;
}

// The rows stand in the order of AgrupamentoRazao, whose value is the index. The column name is
// spliced into the SQL text as it is, so it has to come from this fixed table and not from input.
// The table is static, so the returned reference stays valid.
const DadosAgrupamento& Agrupamento(AgrupamentoRazao a) {
    static const std::array<DadosAgrupamento, 5> dados = {{
        {"Unidade", "CODIGOUNIDADE", 8, "ZZZZZZZZ"},
        {QString::fromUtf8("Centro Contábil"), "CODIGOCENTRO", 10, "ZZZZZZZZZZ"},
        {QString::fromUtf8("Aplicação"), "APLICACAO", 15, "ZZZZZZZZZZZZZZZ"},
        {"Documento", "CODIGODOCUMENTO", 10, "ZZZZZZZZZZ"},
        {"Empresa", "CODIGOEMP", 2, "ZZ"},
    }};
    return dados[size_t(a)];
}

QStringList TitulosRazaoParametros(AgrupamentoRazao a, LayoutRazao layout) {
    const QString g = Agrupamento(a).legenda;
    const QString deb = QString::fromUtf8("Débito"), cred = QString::fromUtf8("Crédito");
    switch (layout) {
    case LayoutRazao::Analitico:
        return {g, "Lote", "Linha", "Data", "Cod. Conta", QString::fromUtf8("Histórico"), deb, cred};
    case LayoutRazao::LoteData:
        return {g, "Lote", QString::fromUtf8("Nº Lanç."), "Data", "Cod. Conta", QString::fromUtf8("Descrição"), deb,
                cred};
    case LayoutRazao::Sintetico:
        return {g, QString::fromUtf8("Nº Lanç."), "Cod. Conta", QString::fromUtf8("Descrição"), deb, cred};
    case LayoutRazao::PorConta:
        break;
    }
    // PorConta leaves the second heading blank because its rows carry no entry count there.
    return {g, QString(), "Cod. Conta", QString::fromUtf8("Descrição"), deb, cred};
}

namespace {

// The lines' statement: grouped and ordered as the layout shows them.
// `porClasse` orders each group by account class first, as the printed ledger
// subtotals them.
Sql sqlLinhas(const CriteriosRazaoParametros& c, const QString& g, LayoutRazao layout, bool porClasse = false) {
    const QString classe = porClasse ? ", P.GRUPO" : "";
    const bool lista = !c.listaContas.isEmpty();
    Sql s;
    s("SELECT " + g + " AS CODIGO, D.CODIGOCONTA AS CODCONTA, P.GRUPO AS GRUPO, D.SINAL AS SINAL, ");
    // The columns added here follow the four common ones, in the order colunasLidas expects for
    // the layout.
    switch (layout) {
    case LayoutRazao::Analitico:
        s("D.DATALANCAMENTO AS DATALAN, H.HISTORICO AS HISTORICO, H.LINHAHISTORICO AS LINHAHIST, D.VALOR AS VALORLAN, "
          "D.CODIGOLOTE AS CODLOTE, D.LINHALOTE AS LINLOTE ");
        break;
    case LayoutRazao::LoteData:
        // Each row is a sum over several entry lines, and LINLOTE holds how many there were, not a
        // line number.
        s("D.DATALANCAMENTO AS DATALAN, P.DESCRICAO AS HISTORICO, SUM(D.VALOR) AS VALORLAN, D.CODIGOLOTE AS CODLOTE, "
          "COUNT(*) AS LINLOTE ");
        break;
    default:
        s("P.DESCRICAO AS HISTORICO, SUM(D.VALOR) AS VALORLAN, COUNT(*) AS LINLOTE ");
    }
    s("FROM LOTEDETALHE D "
      "JOIN LOTECONTABIL L ON L.CODIGOEMP = D.CODIGOEMP AND L.CODIGOPLANO = D.CODIGOPLANO "
      "AND L.CODIGOLOTE = D.CODIGOLOTE "
      "JOIN PLANODETALHE P ON P.CODIGOEMP = D.CODIGOEMP AND P.CODIGOPLANO = D.CODIGOPLANO "
      "AND P.CODIGOCONTA = D.CODIGOCONTA ");
    // The left join keeps entry lines that have no history. A line with several history rows comes
    // back once per row with its amount repeated, so the readers must count that amount once.
    if (layout == LayoutRazao::Analitico)
        s("LEFT JOIN LOTEHISTORICO H ON H.CODIGOEMP = D.CODIGOEMP AND H.CODIGOPLANO = D.CODIGOPLANO "
          "AND H.CODIGOLOTE = D.CODIGOLOTE AND H.LINHALOTE = D.LINHALOTE ");
    // An inner join used as a filter: accounts outside the list drop out. Its "?" comes before
    // those of PERMISSAO and the WHERE, so the value must be bound at this point.
    if (lista)
        s("JOIN CCRELATORIODET R ON R.CODIGOEMP = P.CODIGOEMP AND R.RELATORIO = ? "
          "AND R.CODIGOPLANO = P.CODIGOPLANO AND R.CODIGOCONTA = P.CODIGOCONTA ",
          c.listaContas);
    // Companies without a PERMISSAO row for this user yield no lines, whichever grouping is
    // chosen.
    s("JOIN PERMISSAO U ON U.CODIGOEMP = L.CODIGOEMP AND U.MATRICULA = ? ", c.matricula);
    s("WHERE L.CODIGOPLANO = ? ", c.plano);
    // When grouping by company, the group range below selects the companies instead.
    if (c.agrupamento != AgrupamentoRazao::Empresa) s("AND L.CODIGOEMP = ? ", c.empresa);
    s.faixa(g, c.grupoInicial, c.grupoFinal);
    if (c.inicio.isValid()) s("AND D.DATALANCAMENTO >= ? ", c.inicio);
    // The end day is included whole: an end of 31 January becomes "before 1 February", so an entry
    // with a time of day on the 31st still counts.
    if (c.fim.isValid()) s("AND D.DATALANCAMENTO < ? ", c.fim.addDays(1));
    s("AND D.CODIGOCONTA >= ? ", c.contaInicial)("AND D.CODIGOCONTA <= ? ", c.contaFinal);
    // The groups are texts: listed in the reader's order, the same on both databases.
    const QString ordem = OrdemSql(g, s.params);
    // OrdemSql was given the parameters after the WHERE values were in, because ORDER BY comes
    // last in the text and bound values must follow the order of their markers.
    switch (layout) {
    case LayoutRazao::Analitico:
        // Batch and line before the history number keep the history rows of one entry line next to
        // each other, which the repeat checks rely on.
        s("ORDER BY " + ordem + classe + ", D.CODIGOCONTA, D.CODIGOLOTE, D.LINHALOTE, H.LINHAHISTORICO");
        break;
    case LayoutRazao::LoteData:
        s("GROUP BY " + g + ", D.CODIGOLOTE, D.CODIGOCONTA, P.DESCRICAO, P.GRUPO, D.DATALANCAMENTO, D.SINAL "
                            "ORDER BY " +
          ordem + classe + ", D.CODIGOCONTA, D.CODIGOLOTE, D.DATALANCAMENTO, D.SINAL");
        break;
    default:
        // The sign is part of the grouping, so an account with both debits and credits gives two
        // adjacent rows; PorConta later merges them.
        s("GROUP BY " + g + ", D.CODIGOCONTA, P.DESCRICAO, P.GRUPO, D.SINAL ORDER BY " + ordem + classe +
          ", D.CODIGOCONTA, D.SINAL");
    }
    return s;
}

// The openings of every group (debits less credits before the start date);
// none without a start date.
QHash<QString, Money> leAberturas(db::Database& banco, const CriteriosRazaoParametros& c, const QString& g) {
    // Keys are group codes without trailing blanks, the form abreGrupo looks up. A group that has
    // an opening but no line in the period is read here yet never shown, since only a line opens a
    // group.
    QHash<QString, Money> aberturas;
    if (!c.inicio.isValid()) return aberturas;
    Sql a;
    a("SELECT " + g + " AS CODIGO, D.SINAL AS SSINAL, SUM(D.VALOR) AS SSALDOANTERIOR FROM LOTEDETALHE D ");
    if (!c.listaContas.isEmpty())
        a("JOIN CCRELATORIODET R ON R.CODIGOEMP = D.CODIGOEMP AND R.RELATORIO = ? "
          "AND R.CODIGOPLANO = D.CODIGOPLANO AND R.CODIGOCONTA = D.CODIGOCONTA ",
          c.listaContas);
    a("WHERE D.CODIGOPLANO = ? ", c.plano);
    if (c.agrupamento != AgrupamentoRazao::Empresa) a("AND D.CODIGOEMP = ? ", c.empresa);
    a.faixa(g, c.grupoInicial, c.grupoFinal);
    a("AND D.CODIGOCONTA >= ? ", c.contaInicial)("AND D.CODIGOCONTA <= ? ", c.contaFinal);
    // Strictly before the start date, the exact complement of the ">=" in sqlLinhas, so no entry
    // falls in both the opening and the lines.
    a("AND D.DATALANCAMENTO < ? GROUP BY " + g + ", D.SINAL", c.inicio);
    for (db::Recordset ra = banco.snapshot(a.texto, a.params); !ra.eof(); ra.moveNext()) {
        const QString sinal = ra["SSINAL"].toString().trimmed();
        // Codes that differ only in trailing blanks land on the same key and add up. Debits of
        // 1000 and credits of 300 leave an opening of 700.
        Money& m = aberturas[SemBrancosFinais(ra["CODIGO"].toString())];
        if (sinal == "D") m += ra["SSALDOANTERIOR"].toMoney();
        else if (sinal == "C") m -= ra["SSALDOANTERIOR"].toMoney();
    }
    return aberturas;
}

// The rows of the read lines: a group opens with its opening balance and
// closes with its totals (by account class when asked); PorConta sums each
// account into one row.
class Montagem {
public:
    // The criteria are kept by reference and must outlive this object; the column positions must
    // be those of the layout the statement was built with.
    Montagem(Paginas::Saida linhas, const CriteriosRazaoParametros& c, LayoutRazao layout,
             QHash<QString, Money> aberturas)
        : linhas_(linhas), c_(c), layout_(layout), col_(colunasDe(layout)), lidas_(colunasLidas(layout)),
          legenda_(Agrupamento(c.agrupamento).legenda), aberturas_(std::move(aberturas)) {}

    void linha(const db::TextReader& rs);
    // The account goes first: fechaConta writes its row and adds its amounts to the group. The
    // other way round, the last account would appear below the totals and be missing from them.
    void fecha() {
        fechaConta();
        fechaGrupo();
    }

private:
    // A row with empty cells, the first holding as many blanks as the group code has characters.
    QStringList nova() const {
        QStringList l;
        l.reserve(col_.n);
        l << QString(grupo_.size(), ' ');
        for (int i = 1; i < col_.n; ++i) l << QString();
        return l;
    }
    void rotulada(const QString& rotulo, const QString& debito, const QString& credito) {
        QStringList r = nova();
        r[col_.rotulo] = rotulo;
        r[col_.debito] = debito;
        r[col_.credito] = credito;
        linhas_.push_back(r);
    }
    void abreGrupo(const QString& codigo);
    void fechaGrupo();
    void fechaConta();
    // The group totals take every amount, the class arrays only those with a known class, so the
    // class subtotals can add up to less than the group's total.
    void soma(Money d, Money cr, int classe) {
        debitos_ += d;
        creditos_ += cr;
        if (classe < 0) return;
        classeDeb_[size_t(classe)] += d;
        classeCred_[size_t(classe)] += cr;
    }

    Paginas::Saida linhas_;
    const CriteriosRazaoParametros& c_;
    const LayoutRazao layout_;
    const Colunas col_;
    const ColunasLidas lidas_;
    const MascaraConta mascara_;
    const QString legenda_;
    const QHash<QString, Money> aberturas_;

    // Needed besides grupo_, because a group's code may itself be blank and could not be told from
    // "no group yet".
    bool primeiro_ = true;
    QString grupo_;
    Money debitos_, creditos_, abertura_;
    std::array<Money, 5> classeDeb_{}, classeCred_{};
    QString linhaAnterior_;  // batch and line of the last entry line shown (Analítico)
    std::string codigoLido_; // the group's code as last read
    // The account being assembled (PorConta).
    QStringList contaAberta_;
    Money contaDeb_, contaCred_;
    int contaClasse_ = -1;
};

// The previous group must be closed before grupo_ and the totals change, since its closing rows
// print them.
void Montagem::abreGrupo(const QString& codigo) {
    if (!primeiro_) fecha();
    primeiro_ = false;
    grupo_ = codigo;
    debitos_ = creditos_ = Money();
    classeDeb_ = {};
    classeCred_ = {};
    // Batch and line numbers can recur in the next group, for instance in another company; a key
    // left over would make its first line look like a further history line.
    linhaAnterior_.clear();
    // A group without earlier entries is not in the hash and gets a zero balance.
    abertura_ = aberturas_.value(SemBrancosFinais(codigo));
    if (c_.inicio.isValid())
        rotulada("Saldo Anterior em " + legenda_ + ": " + grupo_.trimmed(), QString(), FormataValor(abertura_));
}

void Montagem::fechaGrupo() {
    if (c_.subtotais) {
        for (size_t k = 0; k < 5; ++k) {
            // A class with neither debits nor credits gets no subtotal rows.
            if (classeDeb_[k].isZero() && classeCred_[k].isZero()) continue;
            rotulada(QString(), Regua, Regua);
            rotulada(QString::fromUtf8(Classes[k].total), FormataValor(classeDeb_[k]), FormataValor(classeCred_[k]));
            rotulada(QString::fromUtf8(Classes[k].saldo), " ........", FormataValor(classeDeb_[k] - classeCred_[k]));
        }
    }
    rotulada(QString(), Regua, Regua);
    rotulada("Total em " + grupo_, FormataValor(debitos_), FormataValor(creditos_));
    linhas_.push_back(nova());
    // With an opening of 700, debits of 500 and credits of 200, the closing balance is 1000.
    // Without a start date the opening is zero and this is the period's movement alone.
    rotulada("Saldo em " + legenda_ + ": " + grupo_.trimmed(), QString(),
             FormataValor(abertura_ + debitos_ - creditos_));
    linhas_.push_back(nova());
}

// An empty contaAberta_ means no account is pending, so fecha can call this in every layout. In
// PorConta the amounts reach the group totals here and nowhere else.
void Montagem::fechaConta() {
    if (contaAberta_.isEmpty()) return;
    contaAberta_[col_.debito] = FormataValor(contaDeb_);
    contaAberta_[col_.credito] = FormataValor(contaCred_);
    linhas_.push_back(contaAberta_);
    soma(contaDeb_, contaCred_, contaClasse_);
    contaAberta_.clear();
    contaDeb_ = contaCred_ = Money();
}

// Expects the rows in the statement's order. It opens a group when the code changes, then either
// adds to the pending account, appends a further history text, or writes a full row and adds its
// amounts.
void Montagem::linha(const db::TextReader& rs) {
    const ColunasLidas& k = lidas_;
    const QByteArrayView codigo = rs.text(k.codigo);
    // The raw bytes are compared first, so the conversion and trimming run only when the code
    // differs from the last one read.
    if (primeiro_ || codigo != QByteArrayView(codigoLido_)) {
        // Codes differing only in their trailing blanks are one group.
        const QString texto = QString::fromUtf8(codigo);
        codigoLido_.assign(codigo.data(), size_t(codigo.size()));
        if (primeiro_ || SemBrancosFinais(texto) != SemBrancosFinais(grupo_)) abreGrupo(texto);
    }
    const bool debito = SinalLido(rs.text(k.sinal)) == 'D';
    const Money valor = ValorLido(rs.text(k.valor));
    const Money d = debito ? valor : Money(), cr = debito ? Money() : valor;
    const QString conta = mascara_.formata(rs.text(k.conta)).trimmed();
    const int classe = ClasseDoGrupo(rs.string(k.grupo));

    // A debit row of 500 and a credit row of 200 for one account become a single row showing both.
    // The row is held back until another account, another group or the end arrives.
    if (layout_ == LayoutRazao::PorConta) {
        if (!contaAberta_.isEmpty() && contaAberta_[2] != conta) fechaConta();
        if (contaAberta_.isEmpty()) {
            contaAberta_ = nova();
            contaAberta_[0] = grupo_;
            contaAberta_[2] = conta;
            contaAberta_[3] = rs.string(k.historico);
            contaClasse_ = classe;
        }
        contaDeb_ += d;
        contaCred_ += cr;
        return;
    }
    if (layout_ == LayoutRazao::Analitico) {
        // An entry line of 100 with three history rows arrives as three rows of 100. The first is
        // written and summed; the other two match this key and add just their text.
        const QString chave = rs.string(k.lote) + '|' + rs.string(k.linhaLote);
        if (chave == linhaAnterior_) {
            // A further history line of the same entry line: its amount counted once.
            QStringList r = nova();
            r[col_.rotulo] = rs.string(k.historico);
            linhas_.push_back(r);
            return;
        }
        linhaAnterior_ = chave;
    }
    QStringList r = nova();
    r[0] = grupo_;
    switch (layout_) {
    case LayoutRazao::Analitico:
        r[1] = rs.string(k.lote);
        r[2] = rs.string(k.linhaLote);
        r[3] = FormataData(DataLida(rs.text(k.data)));
        r[4] = conta;
        // The null line number shows that the left join found no history row, which an empty
        // history text would not tell.
        r[5] = rs.isNull(k.linhaHistorico) ? SemHistorico : rs.string(k.historico);
        break;
    case LayoutRazao::LoteData:
        r[1] = rs.string(k.lote);
        // In this layout the position holds the number of entry lines summed, not a line number.
        r[2] = QString::number(InteiroLido(rs.text(k.linhaLote)));
        r[3] = FormataData(DataLida(rs.text(k.data)));
        r[4] = conta;
        r[5] = rs.string(k.historico);
        break;
    default:
        r[1] = QString::number(InteiroLido(rs.text(k.linhaLote)));
        r[2] = conta;
        r[3] = rs.string(k.historico);
    }
    r[col_.debito] = FormataValor(d);
    r[col_.credito] = FormataValor(cr);
    linhas_.push_back(r);
    soma(d, cr, classe);
}

} // namespace

// The criteria are taken by value because this is a coroutine: its body runs on after the call has
// returned, and Montagem refers to them. The database is held by reference and must outlive the
// pages.
Paginas PaginasRazaoParametros(db::Database& banco, CriteriosRazaoParametros c) {
    Paginas::Saida linhas{co_await Paginas::Inicio{}};
    const QString g = "D." + Agrupamento(c.agrupamento).coluna;
    // A list of accounts is shown account by account.
    const LayoutRazao layout = c.listaContas.isEmpty() ? c.layout : LayoutRazao::PorConta;
    // The statement and Montagem must get this same layout rather than c.layout, or the columns
    // would be read from wrong positions.
    const Sql s = sqlLinhas(c, g, layout);
    // The lines are read as the pages go.
    db::TextReader rs(banco, s.texto, s.params);
    // Without any line there are no rows at all, and the openings are not read.
    if (!rs.next()) co_return;
    Montagem montagem(linhas, c, layout, leAberturas(banco, c, g));
    // The first row is already fetched by the check above, hence the test at the end. The totals
    // live in montagem across page breaks, so a group may span several pages.
    do {
        co_await linhas.cheia();
        montagem.linha(rs);
    } while (rs.next());
    // No later group arrives to close the last one; without this call its totals and closing
    // balance would be missing.
    montagem.fecha();
}

void LeLinhasRazaoParametros(db::Database& banco, const CriteriosRazaoParametros& c,
                             const std::function<void(const LinhaRazaoParametros&)>& linha) {
    const QString g = "D." + Agrupamento(c.agrupamento).coluna;
    // Ordering by class within the group lets a caller print class subtotals as the lines come in.
    const Sql s = sqlLinhas(c, g, c.layout, true);
    const ColunasLidas k = colunasLidas(c.layout);
    QString anterior; // group, batch and line of the last entry line (Analítico)
    for (db::TextReader rs(banco, s.texto, s.params); rs.next();) {
        LinhaRazaoParametros l;
        l.codigo = SemBrancosLido(rs.text(k.codigo));
        l.conta = rs.string(k.conta);
        l.classe = SemBrancosLido(rs.text(k.grupo));
        l.descricao = SemBrancosLido(rs.text(k.historico));
        // The Sintetico statement has neither batch nor date; their positions are -1 and must not
        // be read.
        if (c.layout != LayoutRazao::Sintetico) {
            l.lote = SemBrancosLido(rs.text(k.lote));
            l.data = DataLida(rs.text(k.data));
        }
        if (c.layout == LayoutRazao::Analitico) {
            if (rs.isNull(k.linhaHistorico)) l.descricao = SemHistorico;
            // The group code is part of the key because nothing here resets it when the group
            // changes.
            const QString chave = l.codigo + '|' + l.lote + '|' + rs.string(k.linhaLote);
            l.continuacao = chave == anterior;
            anterior = chave;
        }
        // Further history lines keep both amounts at zero, so a caller can add up every line
        // without counting an entry twice.
        if (!l.continuacao) {
            const Money v = ValorLido(rs.text(k.valor));
            (SinalLido(rs.text(k.sinal)) == 'D' ? l.debito : l.credito) = v;
        }
        linha(l);
    }
}

// Runs the paged reader to its end and collects the rows, so both ways of reading give the same
// grid.
std::vector<QStringList> LeRazaoParametros(db::Database& banco, const CriteriosRazaoParametros& c) {
    return PaginasRazaoParametros(banco, c).todas();
}

} // namespace zeko::accounting
