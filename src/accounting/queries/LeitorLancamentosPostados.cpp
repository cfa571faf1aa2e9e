/*
 * Lists entry lines by batch, history, parameter, document or date and user, each query being a
 * coroutine that builds one statement and walks its cursor once. Comando gathers the text and its
 * bound values, inicio supplies the part they share, and the query adds its conditions, then its
 * order. The walk relies on that order: it notices a change of key, closes the open group with its
 * totals and goes on. The Le functions run the same coroutines and return all the rows together,
 * so both ways of reading share one logic.
 */
#include "accounting/queries/LeitorLancamentosPostados.h"

#include "accounting/queries/FormatoConsulta.h"
#include "accounting/queries/LeitorRazaoParametros.h"
#include "common/Formatacao.h"
#include "common/OrdemTexto.h"
#include "common/Textos.h"
#include "platform/db/Database.h"

namespace zeko::accounting {
namespace {

QString t(const char* s) { return QString::fromUtf8(s); }

// A statement's text with its bound values in order.
struct Comando {
    // Text and values grow together: the nth question mark takes the nth value, so the pieces must
    // be added in the order in which they stand in the statement.
    QString texto;
    db::Params params;
    // For text without placeholders; text with one goes through com, which binds its value in the
    // same step.
    Comando& operator<<(const QString& s) {
        texto += s;
        return *this;
    }
    Comando& com(const QString& s, const db::Param& v) {
        texto += s;
        params.push_back(v);
        return *this;
    }
    // A code range: the lower bound without trailing blanks, the upper padded.
    // A blank start is the start of everything: bound, an empty text would
    // be a null, which no row passes.
    Comando& faixa(const QString& coluna, const QString& de, const QString& ate) {
        const QString inicio = SemBrancosFinais(de);
        if (!inicio.isEmpty()) com("AND " + coluna + " >= ? ", inicio);
        return com("AND " + coluna + " <= ? ", ate);
    }
    // A range of text (a history, a user id, a code with letters), as every
    // range of text compares.
    Comando& faixaTexto(const QString& coluna, const QString& de, const QString& ate) {
        // FaixaSql is handed the parameter list itself, so its text has to join the statement
        // here, before anything else is bound.
        texto += "AND " + FaixaSql(coluna, de, ate, params) + " ";
        return *this;
    }
    // An optional date range on a date or a time stamp: the final day whole.
    Comando& datas(const QString& coluna, const QDate& de, const QDate& ate) {
        if (de.isValid()) com("AND " + coluna + " >= ? ", de);
        if (ate.isValid()) com("AND " + coluna + " < ? ", ate.addDays(1));
        return *this;
    }
    // The origins left out, as the server compares them (a null origin is
    // left out too once any box is cleared).
    Comando& origens(const OrigensLancamento& o) {
        // Box i stands for CodigosOrigem[i], so both must keep the same order. With the four boxes
        // ticked no condition is sent, and null origins stay in.
        for (int i = 0; i < 4; ++i)
            if (!o[size_t(i)]) com("AND D.MANUAL <> ? ", QString(QChar::fromLatin1(CodigosOrigem[i])));
        return *this;
    }
};

const QString JuntaHistorico = QStringLiteral(
    "LEFT JOIN LOTEHISTORICO H ON H.CODIGOEMP = D.CODIGOEMP AND H.CODIGOPLANO = D.CODIGOPLANO "
    "AND H.CODIGOLOTE = D.CODIGOLOTE AND H.LINHALOTE = D.LINHALOTE ");
const QString JuntaConta = QStringLiteral(
    "JOIN PLANODETALHE P ON P.CODIGOEMP = D.CODIGOEMP AND P.CODIGOPLANO = D.CODIGOPLANO "
    "AND P.CODIGOCONTA = D.CODIGOCONTA ");
const QString JuntaLote = QStringLiteral("JOIN LOTECONTABIL L ON L.CODIGOEMP = D.CODIGOEMP "
                                         "AND L.CODIGOPLANO = D.CODIGOPLANO AND L.CODIGOLOTE = D.CODIGOLOTE ");

// Opens a statement up to the account range. The joins have to come in here, ahead of the WHERE;
// callers then add conditions that begin with AND, and last the grouping and order. The values
// bound so far are the company, the plan and the account bounds.
Comando inicio(const QString& selecao, const QString& juntas, const CriteriosLancamentosBase& c) {
    Comando s;
    s << "SELECT " + selecao + " FROM LOTEDETALHE D " + juntas;
    s.com("WHERE D.CODIGOEMP = ? ", c.empresa).com("AND D.CODIGOPLANO = ? ", c.plano);
    s.faixa("D.CODIGOCONTA", c.contaInicial, c.contaFinal);
    return s;
}

// The history text of a row: the first line of an entry line without any shows so.
QString historico(db::Cursor& rs) {
    // LINHAHIST is null when the left join found no history line; a history line whose text is
    // null shows the same words. The statement must select both columns.
    return rs["LINHAHIST"].isNull() || rs["HISTORICO"].isNull() ? SemHistorico : rs["HISTORICO"].toString();
}

// An amount split by its sign: the side that does not apply is zero, so both can be added to the
// totals without a test.
struct Lados {
    Money debito, credito;
};
// Whatever EhDebito does not take for a debit falls on the credit side.
Lados lados(db::Cursor& rs, const char* coluna = "VALORLAN") {
    const Money v = rs[coluna].toMoney();
    return EhDebito(rs["SINAL"].toString()) ? Lados{v, Money()} : Lados{Money(), v};
}

QStringList vazia(int n) {
    QStringList l;
    for (int i = 0; i < n; ++i) l << QString();
    return l;
}

// A totals row of n cells: the caption at `rotulo`, the debit and credit in the two cells after
// it, so rotulo + 2 must be below n. With n = 9 and rotulo = 6 it fills cells 6, 7 and 8.
QStringList total(int n, int rotulo, const QString& legenda, Money d, Money c) {
    QStringList l = vazia(n);
    l[rotulo] = legenda;
    l[rotulo + 1] = FormataValor(d);
    l[rotulo + 2] = FormataValor(c);
    return l;
}

QString conta(db::Cursor& rs) { return FormataContaMascara(rs["CODCONTA"].toString()); }

const QString TotalLote = QStringLiteral("Total do Lote ");

} // namespace

// ---- by batch

QStringList TitulosPorLote(LayoutLancamentos l) {
    // The synthetic layout has eight columns and the analytic nine; PaginasPorLote builds its rows
    // to the same counts and positions.
    if (l == LayoutLancamentos::Sintetico)
        return {"Lote", t("Nº Lanç."), "Data", "Cod. Conta", "Documento", t("Descrição"), t("Débito"), t("Crédito")};
    return {"Lote", "Linha", "Data", "Cod. Conta", "Documento",
            t("Número"), t("Histórico"), t("Débito"), t("Crédito")};
}

// The criteria come by value because the coroutine may be suspended long after the caller's own
// are gone; its frame keeps the copy. The database is held by reference and must outlive the
// reading.
Paginas PaginasPorLote(db::Database& banco, CriteriosPorLote c) {
    Paginas::Saida linhas{co_await Paginas::Inicio{}};
    const bool analitico = c.layout == LayoutLancamentos::Analitico;
    // The analytic layout reads a row per history line and sums here. The synthetic one lets the
    // server sum per batch, date, account, document and sign, and needs the plan for the account's
    // description.
    Comando s = analitico
                    ? inicio("D.CODIGOLOTE AS CODLOTE, D.DATALANCAMENTO AS DATALAN, D.LINHALOTE AS LINLOTE, "
                             "D.CODIGOCONTA AS CODCONTA, D.CODIGODOCUMENTO AS CODDOCUMENTO, "
                             "D.NUMERODOCUMENTO AS DOCUMENTO, D.VALOR AS VALORLAN, D.SINAL AS SINAL, "
                             "H.HISTORICO AS HISTORICO, H.LINHAHISTORICO AS LINHAHIST",
                             JuntaHistorico, c)
                    : inicio("D.CODIGOLOTE AS CODLOTE, D.DATALANCAMENTO AS DATALAN, D.CODIGOCONTA AS CODCONTA, "
                             "D.CODIGODOCUMENTO AS DOCUMENTO, P.DESCRICAO AS HISTORICO, D.SINAL AS SINAL, "
                             "COUNT(*) AS NUMEROLAN, SUM(D.VALOR) AS VALORLAN",
                             JuntaConta, c);
    s.faixa("D.CODIGOLOTE", c.loteInicial, c.loteFinal);
    s.datas("D.DATALANCAMENTO", c.inicio, c.fim);
    // The synthetic layout filters its groups' sums; the untouched bounds filter nothing.
    const CriteriosPorLote padrao;
    const bool valores = c.igualA || c.valorInicial != padrao.valorInicial || c.valorFinal != padrao.valorFinal;
    // The value of an entry line can be tested in the WHERE; the sum of a group exists only after
    // the grouping, so the synthetic layout tests it in the walk below.
    if (analitico && valores) {
        if (c.igualA) s.com("AND D.VALOR = ? ", c.valorInicial);
        else s.com("AND D.VALOR >= ? ", c.valorInicial).com("AND D.VALOR <= ? ", c.valorFinal);
    }
    // Both boxes ticked, or neither, leave the sign unfiltered.
    if (c.debito != c.credito) s.com("AND D.SINAL = ? ", QString(c.debito ? "D" : "C"));
    if (analitico)
        s << "ORDER BY D.CODIGOLOTE, D.DATALANCAMENTO, D.LINHALOTE, H.LINHAHISTORICO";
    else
        s << "GROUP BY D.CODIGOLOTE, D.DATALANCAMENTO, D.CODIGOCONTA, D.CODIGODOCUMENTO, P.DESCRICAO, D.SINAL "
             "ORDER BY D.CODIGOLOTE, D.DATALANCAMENTO, D.CODIGOCONTA, D.CODIGODOCUMENTO, D.SINAL";

    // Row width and caption position, in step with the titles of each layout: the debit and credit
    // columns come right after the caption.
    const int n = analitico ? 9 : 8;
    const int rotulo = analitico ? 6 : 5;
    Money deb, cred;
    QString lote, linhaAnterior;
    bool aberto = false;
    // Closes the open batch with its totals and a blank row, then clears the sums. With no batch
    // open it does nothing, so an empty result gets no totals.
    auto fecha = [&] {
        if (!aberto) return;
        linhas.push_back(total(n, rotulo, TotalLote, deb, cred));
        linhas.push_back(vazia(n));
        deb = cred = Money();
        aberto = false;
    };
    for (db::Cursor rs = banco.cursor(s.texto, s.params); !rs.eof(); rs.moveNext()) {
        // A point where the coroutine may pause, placed before the row is touched: cursor, sums
        // and keys live on in its frame, and the walk resumes on this same row.
        co_await linhas.cheia();
        const QString codLote = rs["CODLOTE"].toString();
        // Codes are compared without trailing blanks, so that padding alone does not open a new
        // batch. This comes before the sum is tested, so the previous batch is closed even when
        // the new one has nothing to show.
        if (aberto && SemBrancosFinais(codLote) != SemBrancosFinais(lote)) fecha();
        const Lados v = lados(rs);
        if (!analitico) {
            const Money soma = rs["VALORLAN"].toMoney();
            // Tested on the group's own sum, whichever its sign letter: a credit group of 500
            // passes a range of 100 to 600 just as a debit group does.
            const bool qualifica = c.igualA ? soma == c.valorInicial : c.valorInicial <= soma && soma <= c.valorFinal;
            if (!qualifica) continue;
            // Set only once a group qualifies: a batch whose groups all fail leaves neither rows
            // nor a total.
            aberto = true;
            lote = codLote;
            linhas.push_back({codLote, FormataQuantidade(rs["NUMEROLAN"].toInt()), FormataData(rs["DATALAN"].toDate()),
                              conta(rs), rs["DOCUMENTO"].toString(), rs["HISTORICO"].toString(),
                              FormataValor(v.debito), FormataValor(v.credito)});
            deb += v.debito;
            cred += v.credito;
            continue;
        }
        const QString chave = codLote + '|' + rs["LINLOTE"].toString();
        // A further history line of the entry line just shown: the row carries the text alone, and
        // the amount is not added again.
        if (aberto && chave == linhaAnterior) {
            QStringList r = vazia(n);
            r[6] = rs["HISTORICO"].toString();
            linhas.push_back(r);
            continue;
        }
        aberto = true;
        lote = codLote;
        linhaAnterior = chave;
        linhas.push_back({codLote, rs["LINLOTE"].toString(), FormataData(rs["DATALAN"].toDate()), conta(rs),
                          rs["CODDOCUMENTO"].toString(), rs["DOCUMENTO"].toString(), historico(rs),
                          FormataValor(v.debito), FormataValor(v.credito)});
        deb += v.debito;
        cred += v.credito;
    }
    // The last batch has no following row to close it.
    fecha();
}

// Same rows as the paged reading, held in memory together.
std::vector<QStringList> LePorLote(db::Database& banco, const CriteriosPorLote& c) {
    return PaginasPorLote(banco, c).todas();
}

// ---- by history

QStringList TitulosPorHistorico() {
    return {"Lote", "Data", "Cod. Conta", "Documento", t("Número"), t("Histórico"), t("Débito"), t("Crédito")};
}

// Batches follow one another as in the listing by batch, but the batch code shows on the first row
// of its batch alone, and the other cells of an entry line on its first history line alone.
Paginas PaginasPorHistorico(db::Database& banco, CriteriosPorHistorico c) {
    Paginas::Saida linhas{co_await Paginas::Inicio{}};
    Comando s = inicio("D.DATALANCAMENTO AS DATALAN, D.CODIGOCONTA AS CODCONTA, D.CODIGODOCUMENTO AS CODDOCUMENTO, "
                       "D.NUMERODOCUMENTO AS DOCUMENTO, H.HISTORICO AS HISTORICO, H.LINHAHISTORICO AS LINHAHIST, "
                       "D.VALOR AS VALORLAN, D.CODIGOLOTE AS CODLOTE, D.LINHALOTE AS LINLOTE, D.SINAL AS SINAL",
                       JuntaHistorico, c);
    s.faixa("D.CODIGOLOTE", c.loteInicial, c.loteFinal);
    s.datas("D.DATALANCAMENTO", c.inicio, c.fim);
    // EXISTS picks the entry lines having at least one matching history line, while the join on H
    // still brings all their lines. A condition on H itself would drop the lines that do not match
    // and leave the text incomplete.
    s << "AND EXISTS (SELECT 1 FROM LOTEHISTORICO A WHERE A.CODIGOEMP = D.CODIGOEMP "
         "AND A.CODIGOPLANO = D.CODIGOPLANO AND A.CODIGOLOTE = D.CODIGOLOTE AND A.LINHALOTE = D.LINHALOTE ";
    // Trailing blanks are cut on both sides, since under LIKE the padding of a stored text could
    // defeat a pattern that ends in a letter. Only the initial text serves as pattern. Either
    // branch closes the parenthesis of the EXISTS.
    if (c.como) s.com("AND RTRIM(A.HISTORICO) LIKE ?) ", SemBrancosFinais(c.historicoInicial));
    else s.faixaTexto("A.HISTORICO", c.historicoInicial, c.historicoFinal) << ") ";
    s << "ORDER BY D.CODIGOLOTE, D.DATALANCAMENTO, D.LINHALOTE, H.LINHAHISTORICO";

    Money deb, cred;
    QString lote, linhaAnterior;
    bool aberto = false;
    auto fecha = [&] {
        if (!aberto) return;
        linhas.push_back(total(8, 5, TotalLote, deb, cred));
        linhas.push_back(vazia(8));
        deb = cred = Money();
        aberto = false;
    };
    for (db::Cursor rs = banco.cursor(s.texto, s.params); !rs.eof(); rs.moveNext()) {
        co_await linhas.cheia();
        const QString codLote = rs["CODLOTE"].toString();
        // True on the very first row too, where fecha finds nothing open and adds no total.
        const bool novoLote = !aberto || SemBrancosFinais(codLote) != SemBrancosFinais(lote);
        if (novoLote) {
            fecha();
            aberto = true;
            lote = codLote;
        }
        QStringList r = vazia(8);
        r[0] = novoLote ? codLote : QString();
        r[5] = historico(rs);
        const QString chave = codLote + '|' + rs["LINLOTE"].toString();
        // First history line of an entry line: date, account, document and amounts are filled and
        // summed here. With three history lines and a debit of 80, the batch gains 80 once and the
        // other two rows keep those cells empty. The key contains a bar, so it differs from the
        // empty starting value.
        if (chave != linhaAnterior) {
            linhaAnterior = chave;
            const Lados v = lados(rs);
            r[1] = FormataData(rs["DATALAN"].toDate());
            r[2] = conta(rs);
            r[3] = rs["CODDOCUMENTO"].toString();
            r[4] = rs["DOCUMENTO"].toString();
            r[6] = FormataValor(v.debito);
            r[7] = FormataValor(v.credito);
            deb += v.debito;
            cred += v.credito;
        }
        linhas.push_back(r);
    }
    fecha();
}

std::vector<QStringList> LePorHistorico(db::Database& banco, const CriteriosPorHistorico& c) {
    return PaginasPorHistorico(banco, c).todas();
}

// ---- by unit, centre, application or document

const DadosParametro& Parametro(ParametroLancamento p) {
    auto dados = [](AgrupamentoRazao a, const QString& total) { return DadosParametro{Agrupamento(a), total}; };
    // Indexed by the value of ParametroLancamento, so the entries must keep the order of that
    // enumeration. Built once and static, which lets callers keep the returned reference, even
    // across the pauses of a coroutine.
    static const std::array<DadosParametro, 4> todos = {
        dados(AgrupamentoRazao::Unidade, "Total Unidade "),
        dados(AgrupamentoRazao::Centro, t("Total C.Contábil ")),
        dados(AgrupamentoRazao::Aplicacao, t("Total Aplicação ")),
        dados(AgrupamentoRazao::Documento, "Total Documento "),
    };
    return todos[size_t(p)];
}

QStringList TitulosPorParametro(ParametroLancamento p, LayoutLancamentos l) {
    const QString g = Parametro(p).legenda;
    if (l == LayoutLancamentos::Sintetico)
        return {g, QString(), "Cod. Conta", QString(), t("Descrição"), t("Débito"), t("Crédito")};
    return {g, "Data", "Cod. Conta", "Lote/Linha", t("Histórico"), t("Débito"), t("Crédito")};
}

namespace {

// In the order of the classes ClasseDoGrupo returns, 0 to 4, which also index the sums by group.
const char* const TotaisGrupos[5] = {"Total Ativo ", "Total Passivo ", "Total Receitas ", "Total Despesas ",
                                     "Total Outros "};

} // namespace

// One query serves the four parameters: the table entry gives the column to group by, its width
// and the caption of its total. The code of the parameter shows on the first row of its group
// only.
Paginas PaginasPorParametro(db::Database& banco, CriteriosPorParametro c) {
    Paginas::Saida linhas{co_await Paginas::Inicio{}};
    const DadosParametro& p = Parametro(c.parametro);
    // A column name cannot be a bound value, so it is written into the text; it comes from the
    // fixed table, not from the criteria.
    const QString g = "D." + p.coluna;
    const bool analitico = c.layout == LayoutLancamentos::Analitico;
    // The batch and plan joins are inner ones: an entry line without a batch header or without its
    // account in the plan is neither listed nor summed here.
    Comando s = analitico
                    ? inicio(g + " AS CODIGO, D.DATALANCAMENTO AS DATALAN, D.CODIGOCONTA AS CODCONTA, "
                                 "H.HISTORICO AS HISTORICO, H.LINHAHISTORICO AS LINHAHIST, D.VALOR AS VALORLAN, "
                                 "P.GRUPO AS GRUPO, D.CODIGOLOTE AS CODLOTE, D.LINHALOTE AS LINLOTE, D.SINAL AS SINAL",
                             JuntaLote + JuntaConta + JuntaHistorico, c)
                    : inicio(g + " AS CODIGO, D.CODIGOCONTA AS CODCONTA, P.DESCRICAO AS DESCCONTA, "
                                 "SUM(D.VALOR) AS VALORLAN, P.GRUPO AS GRUPO, D.SINAL AS SINAL",
                             JuntaLote + JuntaConta, c);
    // Both bounds are brought to exactly the column's width, padded or cut: at a width of 5, AB
    // gains three blanks and ABCDEFG becomes ABCDE.
    s.faixaTexto(g, c.codigoInicial.leftJustified(p.largura, ' ', true),
                 c.codigoFinal.leftJustified(p.largura, ' ', true));
    s.datas("D.DATALANCAMENTO", c.inicio, c.fim);
    s.origens(c.origens);
    // The groups are texts: listed in the reader's order, the same on both databases.
    const QString ordem = OrdemSql(g, s.params);
    if (analitico)
        s << "ORDER BY " + ordem + ", P.GRUPO, D.CODIGOCONTA, D.CODIGOLOTE, D.LINHALOTE, H.LINHAHISTORICO";
    else
        s << "GROUP BY " + g + ", D.CODIGOCONTA, P.DESCRICAO, P.GRUPO, D.SINAL ORDER BY " + ordem +
                 ", P.GRUPO, D.CODIGOCONTA, D.SINAL";

    bool aberto = false;
    QString codigo, linhaAnterior;
    Money deb, cred;
    std::array<Money, 5> grupoDeb{}, grupoCred{};
    // Seven rows per code: its total, the five group totals, zero ones included, and a blank row.
    auto fecha = [&] {
        if (!aberto) return;
        linhas.push_back(total(7, 4, p.total, deb, cred));
        for (size_t k = 0; k < 5; ++k) linhas.push_back(total(7, 4, t(TotaisGrupos[k]), grupoDeb[k], grupoCred[k]));
        linhas.push_back(vazia(7));
        deb = cred = Money();
        grupoDeb = {};
        grupoCred = {};
        aberto = false;
    };
    // Fills the two untitled columns of the synthetic layout.
    const QString dezBrancos(10, ' ');
    for (db::Cursor rs = banco.cursor(s.texto, s.params); !rs.eof(); rs.moveNext()) {
        co_await linhas.cheia();
        const QString cod = rs["CODIGO"].toString();
        const bool novo = !aberto || SemBrancosFinais(cod) != SemBrancosFinais(codigo);
        if (novo) {
            fecha();
            aberto = true;
            codigo = cod;
        }
        QStringList r = vazia(7);
        r[0] = novo ? cod : QString();
        // Stays true in the synthetic layout, where each row is a sum of its own; in the analytic
        // one it turns false on the further history lines of an entry line.
        bool soma = true;
        if (analitico) {
            r[4] = historico(rs);
            const QString lote = rs["CODLOTE"].toString(), linha = rs["LINLOTE"].toString();
            const QString chave = lote + '|' + linha;
            soma = chave != linhaAnterior;
            linhaAnterior = chave;
            if (soma) {
                r[1] = FormataData(rs["DATALAN"].toDate());
                r[2] = conta(rs);
                r[3] = SemBrancosFinais(lote) + '/' + SemBrancosFinais(linha);
            }
        } else {
            r[1] = r[3] = dezBrancos;
            r[2] = conta(rs);
            r[4] = rs["DESCCONTA"].toString();
        }
        if (soma) {
            const Lados v = lados(rs);
            r[5] = FormataValor(v.debito);
            r[6] = FormataValor(v.credito);
            deb += v.debito;
            cred += v.credito;
            const int k = ClasseDoGrupo(rs["GRUPO"].toString());
            // A group outside the five classes counts in the total of the code but in none of the
            // group totals, so these may add up to less than that total.
            if (k >= 0) {
                grupoDeb[size_t(k)] += v.debito;
                grupoCred[size_t(k)] += v.credito;
            }
        }
        linhas.push_back(r);
    }
    fecha();
}

std::vector<QStringList> LePorParametro(db::Database& banco, const CriteriosPorParametro& c) {
    return PaginasPorParametro(banco, c).todas();
}

// ---- by document and number

QStringList TitulosPorDocumento(LayoutLancamentos l) {
    if (l == LayoutLancamentos::Sintetico)
        return {"Documento", t("Número"), "Cod. Conta", t("Histórico"), t("Débito"), t("Crédito")};
    return {"Documento", t("Número"), "Lote", "Linha", "Data", "Cod. Conta", t("Histórico"), t("Débito"), t("Crédito")};
}

// Two levels of totals, by document number within document code. The sums of a number pass into
// those of its code when the number closes, so each amount is added once in the walk.
Paginas PaginasPorDocumento(db::Database& banco, CriteriosPorDocumento c) {
    Paginas::Saida linhas{co_await Paginas::Inicio{}};
    const bool analitico = c.layout == LayoutLancamentos::Analitico;
    Comando s = analitico ? inicio("D.CODIGODOCUMENTO AS CODDOCUMENTO, D.NUMERODOCUMENTO AS NUMDOCUMENTO, "
                                   "D.CODIGOLOTE AS CODLOTE, D.LINHALOTE AS LINLOTE, D.DATALANCAMENTO AS DATALAN, "
                                   "D.CODIGOCONTA AS CODCONTA, H.HISTORICO AS HISTORICO, H.LINHAHISTORICO AS LINHAHIST, "
                                   "D.SINAL AS SINAL, D.VALOR AS VALORLAN",
                                   JuntaHistorico, c)
                          : inicio("D.CODIGODOCUMENTO AS CODDOCUMENTO, D.NUMERODOCUMENTO AS NUMDOCUMENTO, "
                                   "D.CODIGOCONTA AS CODCONTA, P.DESCRICAO AS HISTORICO, D.SINAL AS SINAL, "
                                   "SUM(D.VALOR) AS VALORLAN",
                                   JuntaConta, c);
    s.faixaTexto("D.CODIGODOCUMENTO", c.documentoInicial, c.documentoFinal);
    // The pattern is the initial number alone, matched against the stored one without its trailing
    // blanks; the final number then plays no part.
    if (c.como) s.com("AND RTRIM(D.NUMERODOCUMENTO) LIKE ? ", SemBrancosFinais(c.numeroInicial));
    else s.faixaTexto("D.NUMERODOCUMENTO", c.numeroInicial, c.numeroFinal);
    // Documents and their numbers are texts, listed in the reader's order.
    QString ordem = OrdemSql("D.CODIGODOCUMENTO", s.params);
    // Called in the order in which the two texts stand in the ORDER BY, so that anything bound for
    // them keeps the order of the placeholders.
    ordem += ", " + OrdemSql("D.NUMERODOCUMENTO", s.params);
    if (analitico)
        s << "ORDER BY " + ordem + ", D.CODIGOLOTE, D.LINHALOTE, H.LINHAHISTORICO";
    else
        s << "GROUP BY D.CODIGODOCUMENTO, D.NUMERODOCUMENTO, D.CODIGOCONTA, P.DESCRICAO, D.SINAL "
             "ORDER BY " +
                 ordem + ", D.CODIGOCONTA, D.SINAL";

    const int n = analitico ? 9 : 6;
    const int rotulo = analitico ? 6 : 3;
    bool aberto = false;
    QString codigo, numero, linhaAnterior;
    Money docDeb, docCred, codDeb, codCred;
    // Carries the number's sums up to the code before clearing them, so it must run before
    // fechaCodigo. It has no test of its own for an open group: the callers check.
    auto fechaDocumento = [&] {
        linhas.push_back(total(n, rotulo,
                               analitico ? QStringLiteral("Total Documento ").leftJustified(50)
                                         : QStringLiteral("Total Documento "),
                               docDeb, docCred));
        linhas.push_back(vazia(n));
        codDeb += docDeb;
        codCred += docCred;
        docDeb = docCred = Money();
    };
    auto fechaCodigo = [&] {
        // Takes the caption from `codigo`, which must therefore still hold the code being closed:
        // the walk assigns the new one only afterwards.
        linhas.push_back(total(n, rotulo, ("Total em " + codigo).leftJustified(50), codDeb, codCred));
        linhas.push_back(vazia(n));
        codDeb = codCred = Money();
    };
    for (db::Cursor rs = banco.cursor(s.texto, s.params); !rs.eof(); rs.moveNext()) {
        co_await linhas.cheia();
        const QString cod = rs["CODDOCUMENTO"].toString(), num = rs["NUMDOCUMENTO"].toString();
        const bool outroCodigo = !aberto || SemBrancosFinais(cod) != SemBrancosFinais(codigo);
        // A new code opens a new document even if the number repeats: number 10 under one code and
        // number 10 under the next are two documents.
        const bool outroDocumento = outroCodigo || SemBrancosFinais(num) != SemBrancosFinais(numero);
        // The inner level closes first. With debits of 100 on number 1 and 50 on number 2 of one
        // code, a row of another code first shows 50 for number 2, then 150 for the code.
        if (aberto && outroDocumento) fechaDocumento();
        if (aberto && outroCodigo) fechaCodigo();
        aberto = true;
        codigo = cod;
        numero = num;
        QStringList r = vazia(n);
        if (outroDocumento) {
            r[0] = cod;
            r[1] = num;
        }
        if (!analitico) {
            const Lados v = lados(rs);
            r[2] = conta(rs);
            r[3] = rs["HISTORICO"].toString();
            r[4] = FormataValor(v.debito);
            r[5] = FormataValor(v.credito);
            docDeb += v.debito;
            docCred += v.credito;
            linhas.push_back(r);
            continue;
        }
        r[6] = historico(rs);
        const QString chave = rs["CODLOTE"].toString() + '|' + rs["LINLOTE"].toString();
        // Sums an entry line on its first history line; the further ones add a row with the text
        // alone.
        if (outroDocumento || chave != linhaAnterior) {
            const Lados v = lados(rs);
            r[2] = rs["CODLOTE"].toString();
            r[3] = rs["LINLOTE"].toString();
            r[4] = FormataData(rs["DATALAN"].toDate());
            r[5] = conta(rs);
            r[7] = FormataValor(v.debito);
            r[8] = FormataValor(v.credito);
            docDeb += v.debito;
            docCred += v.credito;
        }
        linhaAnterior = chave;
        linhas.push_back(r);
    }
    // Closes the last document and its code; without this test an empty read would show two totals
    // of zero.
    if (aberto) {
        fechaDocumento();
        fechaCodigo();
    }
}

std::vector<QStringList> LePorDocumento(db::Database& banco, const CriteriosPorDocumento& c) {
    return PaginasPorDocumento(banco, c).todas();
}

// ---- by date kind and user

QString LegendaTipoData(TipoDataLancamento t) {
    // Indexed by the value of the enumeration, in the same order as DatasLancamento below.
    static const char* const legendas[4] = {"Lançamento", "Referência", "Cadastro", "Ult. Alteração"};
    return QString::fromUtf8(legendas[int(t)]);
}

namespace {

// What one kind of date needs: its column, the column of the user shown beside it, and whether the
// time matters. The first two kinds take the user from the batch header, the last two from the
// entry line.
struct ColunasData {
    const char* data;
    const char* matricula;
    bool hora; // a time stamp: shown with its time
};
const ColunasData DatasLancamento[4] = {{"D.DATALANCAMENTO", "L.MATRCAD", false},
                                        {"D.DATAREFERENCIA", "L.MATRCAD", false},
                                        {"D.DATACAD", "D.MATRCAD", true},
                                        {"D.DATAALT", "D.MATRALT", true}};

// The text shown for a date, empty for a null; the time stamps go down to the minute.
QString dataMostrada(const db::Value& v, bool hora) {
    if (v.isNull()) return QString();
    const QDateTime dt = v.toDateTime();
    return hora ? dt.toString("dd/MM/yyyy HH:mm") : dt.date().toString("dd/MM/yyyy");
}
// A text of fixed width that sorts as the date does: 5 March 2024 at 14:07 gives 202403051407, or
// 20240305 without the time. A null gives zeros, which sort before any real date.
QString dataChave(const db::Value& v, bool hora) {
    if (v.isNull()) return hora ? QStringLiteral("000000000000") : QStringLiteral("00000000");
    const QDateTime dt = v.toDateTime();
    return hora ? dt.toString("yyyyMMddHHmm") : dt.date().toString("yyyyMMdd");
}

} // namespace

// Twenty-four columns, as PaginasPorDataUsuario fills them: four at the start, a date and user
// pair for each of the three other kinds, four more up to the description, and ten without a
// title.
QStringList TitulosPorDataUsuario(TipoDataLancamento tipo) {
    QStringList l = {LegendaTipoData(tipo), QString(), "Cod. Conta", "Lote/Linha"};
    for (int k = 0; k < 4; ++k)
        if (k != int(tipo)) l << LegendaTipoData(TipoDataLancamento(k)) << QString();
    l << "Efetivado"
      << "S"
      << "Valor" << t("Descrição");
    for (int i = 14; i < 24; ++i) l << QString();
    return l;
}

// One row per entry line, without totals, as no history is joined. The chosen kind of date drives
// the first two columns, the period, the user range and the order; the other three kinds follow as
// plain columns.
Paginas PaginasPorDataUsuario(db::Database& banco, CriteriosPorDataUsuario c) {
    Paginas::Saida linhas{co_await Paginas::Inicio{}};
    const int tipo = int(c.tipo);
    const ColunasData& escolhida = DatasLancamento[tipo];
    // The other three dates in their fixed order, each with its user.
    QString selecao = QString("%1 AS DATA, %2 AS MATR, ").arg(escolhida.data, escolhida.matricula);
    // Numbers the aliases of the other dates from 1, skipping the chosen kind. With kind 1 chosen,
    // DATA1, DATA2 and DATA3 stand for kinds 0, 2 and 3.
    int n = 1;
    for (int k = 0; k < 4; ++k) {
        if (k == tipo) continue;
        selecao += QString("%1 AS DATA%2, %3 AS MATR%2, ")
                       .arg(DatasLancamento[k].data)
                       .arg(n++)
                       .arg(DatasLancamento[k].matricula);
    }
    selecao += "D.CODIGOLOTE AS CODLOTE, D.LINHALOTE AS LINLOTE, D.CODIGOCONTA AS CODCONTA, "
               "L.EFETIVADO AS EFETIVADO, P.DESCRICAO AS DESCCONTA, D.VALOR AS VALORLAN, D.SINAL AS SINAL";
    Comando s = inicio(selecao, JuntaLote + JuntaConta, c);
    // Both boxes ticked, or neither, send no condition.
    if (c.aEfetivar != c.efetivados) s << (c.aEfetivar ? "AND L.EFETIVADO IS NULL " : "AND L.EFETIVADO IS NOT NULL ");
    // Needed when the period is open at both ends: datas then adds nothing, and lines that were
    // never changed would be listed.
    if (c.tipo == TipoDataLancamento::Alteracao) s << "AND D.DATAALT IS NOT NULL ";
    s.datas(escolhida.data, c.inicio, c.fim);
    s.faixaTexto(escolhida.matricula, c.matriculaInicial, c.matriculaFinal);
    s.origens(c.origens);
    // Within a date the users' ids in the reader's order.
    s << "ORDER BY " + QString(escolhida.data) + ", " + OrdemSql(escolhida.matricula, s.params) +
             ", D.CODIGOCONTA, D.CODIGOLOTE, D.LINHALOTE";

    for (db::Cursor rs = banco.cursor(s.texto, s.params); !rs.eof(); rs.moveNext()) {
        co_await linhas.cheia();
        const QString lote = rs["CODLOTE"].toString(), linha = rs["LINLOTE"].toString();
        const Money valor = rs["VALORLAN"].toMoney();
        QStringList r = vazia(24);
        r[0] = dataMostrada(rs["DATA"], escolhida.hora);
        r[1] = SemBrancosFinais(rs["MATR"].toString());
        r[2] = conta(rs);
        r[3] = SemBrancosFinais(lote) + '/' + SemBrancosFinais(linha);
        int k = 0;
        // Here i numbers the aliases and k the kinds, jumping the chosen one just as the SELECT
        // did. With kind 1 chosen, i = 1, 2, 3 meets k = 0, 2, 3, which picks the right time flag
        // for each date.
        for (int i = 1; i <= 3; ++i, ++k) {
            if (k == tipo) ++k;
            const bool hora = DatasLancamento[k].hora;
            const db::Value d = rs[QString("DATA%1").arg(i)];
            // Date and user go to cells 4 and 5, 6 and 7, 8 and 9; the sortable keys of the three
            // dates go to cells 18, 19 and 20.
            r[2 + 2 * i] = dataMostrada(d, hora);
            r[3 + 2 * i] = SemBrancosFinais(rs[QString("MATR%1").arg(i)].toString());
            r[17 + i] = dataChave(d, hora);
        }
        r[10] = dataMostrada(rs["EFETIVADO"], true);
        r[11] = rs["SINAL"].toString();
        r[12] = FormataValor(valor);
        r[13] = SemBrancosFinais(rs["DESCCONTA"].toString());
        // From here on the untitled cells: the same data in raw or sortable form, since the shown
        // dd/MM/yyyy texts would not sort by date. Cells 14 to 17 hold the chosen date, account,
        // batch and line, 21 the effectuation, 22 the amount.
        r[14] = dataChave(rs["DATA"], escolhida.hora);
        r[15] = rs["CODCONTA"].toString();
        r[16] = lote;
        r[17] = linha;
        r[21] = dataChave(rs["EFETIVADO"], true);
        r[22] = valor.toPlain(2);
        // Batch and line run together as read, blanks kept, unlike the trimmed pair with a slash
        // in cell 3.
        r[23] = lote + linha;
        linhas.push_back(r);
    }
}

std::vector<QStringList> LePorDataUsuario(db::Database& banco, const CriteriosPorDataUsuario& c) {
    return PaginasPorDataUsuario(banco, c).todas();
}

} // namespace zeko::accounting
