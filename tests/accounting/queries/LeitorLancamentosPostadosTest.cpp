// The five posted-entry readers over one small set of batches: per reader a
// table of criteria with the rows and totals worked out by hand.
#include "accounting/queries/LeitorLancamentosPostados.h"
#include "accounting/queries/LeitorLancamentosPostadosFixture.h"
#include "common/Textos.h"

#include <gtest/gtest.h>

#include <functional>

namespace zeko::accounting {
namespace {

using Linhas = std::vector<QStringList>;

// Each row as its cells without trailing blanks, joined by "|", the empty
// cells at its end left out (a blank row is "").
QStringList juntas(const Linhas& linhas, int colunas = -1) {
    QStringList r;
    for (const QStringList& l : linhas) {
        QStringList c;
        // With -1 each row keeps its own width. A positive count cuts the row there, and value()
        // gives an empty text past the end, so a count larger than the row does no harm.
        for (int i = 0; i < (colunas < 0 ? l.size() : colunas); ++i) c << SemBrancosFinais(l.value(i));
        // Because empty cells at the end are dropped, a row with trailing empty cells compares
        // equal to a shorter one; blank cells at the start or in the middle still count as
        // separators.
        QString s = c.join('|');
        while (s.endsWith('|')) s.chop(1);
        r << s;
    }
    return r;
}

// The literals hold accented letters, so they are decoded as UTF-8 to compare equal to the text
// that the readers return.
QStringList texto(std::initializer_list<const char*> linhas) {
    QStringList r;
    for (const char* l : linhas) r << QString::fromUtf8(l);
    return r;
}

// Takes day/month/year with two, two and four digits; text in another form gives an invalid QDate,
// not an error.
QDate dia(const char* d) { return QDate::fromString(d, "dd/MM/yyyy"); }

// Works for each criteria type that has the fields empresa and plano. The argument is taken by
// value and handed back, so the other fields keep their defaults and a case sets just what it is
// about.
template <class C>
C base(C c) {
    c.empresa = "01";
    c.plano = "001";
    return c;
}

// One row of a test table: a reader call and the rows it must give. The name is printed when the
// comparison fails.
struct Caso {
    const char* nome;
    // The call is stored, not its result, so the reader runs inside confere, when the fixture has
    // already filled the database.
    std::function<Linhas(db::Database&)> le;
    QStringList esperado;
    // Number of leading cells to compare, or -1 for whole rows. It lets a case ignore the far
    // columns of a wide result.
    int colunas = -1;
};

class LancamentosPostadosLeitor : public test::LancamentosPostados {
protected:
    // Runs each case on the same database. EXPECT_EQ lets the loop go on after a failure, so one
    // run reports each case that differs; this relies on the cases just reading.
    void confere(const std::vector<Caso>& casos) {
        for (const Caso& c : casos) EXPECT_EQ(juntas(c.le(db_.db()), c.colunas), c.esperado) << c.nome;
    }
};

// Columns of the analytic layout are batch, line, date, account, document type, number, history,
// debit and credit. Each batch closes with a total and a blank row, and a batch without listed
// lines gets neither.
TEST_F(LancamentosPostadosLeitor, PorLote) {
    auto lote = [](std::function<void(CriteriosPorLote&)> ajusta) {
        // The adjustment is captured by copy, because the returned function is kept in a Caso and
        // called after the helper has returned.
        return [ajusta](db::Database& b) {
            CriteriosPorLote c = base(CriteriosPorLote{});
            ajusta(c);
            return LePorLote(b, c);
        };
    };
    confere({
        {"analytic, every line: history rows, no-history line counted, totals per batch",
         lote([](CriteriosPorLote&) {}),
         texto({"L1|00001|10/01/2024|1.1.01.000001|NF|000010|VENDA A VISTA|100,00|0,00",
                "||||||NOTA 10",
                "||||||CLIENTE BALCAO",
                "L1|00002|10/01/2024|3.1.01.000001|NF|000010|RECEITA DA VENDA|0,00|100,00",
                "L1|00003|20/01/2024|4.1.01.000001|RC|000011|LANÇAMENTO SEM HISTÓRICO|30,00|0,00",
                "||||||Total do Lote|130,00|100,00", "",
                "L2|00001|05/02/2024|2.1.01.000001|RC|000011|PAGAMENTO FORNECEDOR|0,00|30,00",
                "L2|00002|05/02/2024|9.1.01.000001|NF|000012|COMPENSACAO|50,00|0,00",
                "L2|00003|06/02/2024|1.1.01.000001|NF|000012|VENDA A PRAZO|50,00|0,00",
                "L2|00004|06/02/2024|1.1.01.000001|NF|000013|VENDA A PRAZO|50,00|0,00",
                "||||||Total do Lote|150,00|30,00", ""})},
        {"analytic, February debits only", lote([](CriteriosPorLote& c) {
             c.inicio = dia("01/02/2024");
             c.fim = dia("29/02/2024");
             c.credito = false;
         }),
         texto({"L2|00002|05/02/2024|9.1.01.000001|NF|000012|COMPENSACAO|50,00|0,00",
                "L2|00003|06/02/2024|1.1.01.000001|NF|000012|VENDA A PRAZO|50,00|0,00",
                "L2|00004|06/02/2024|1.1.01.000001|NF|000013|VENDA A PRAZO|50,00|0,00",
                "||||||Total do Lote|150,00|0,00", ""})},
        {"analytic, amount equal to 30,00", lote([](CriteriosPorLote& c) {
             c.igualA = true;
             // parseBr gives a result that has to be dereferenced, so the text must be a valid
             // amount.
             c.valorInicial = *Money::parseBr("30");
         }),
         texto({"L1|00003|20/01/2024|4.1.01.000001|RC|000011|LANÇAMENTO SEM HISTÓRICO|30,00|0,00",
                "||||||Total do Lote|30,00|0,00", "",
                "L2|00001|05/02/2024|2.1.01.000001|RC|000011|PAGAMENTO FORNECEDOR|0,00|30,00",
                "||||||Total do Lote|0,00|30,00", ""})},
        {"analytic, batch L2 and amounts between 40 and 60 of one account", lote([](CriteriosPorLote& c) {
             // One bound is plain and the other padded with blanks as in the table; both have to
             // mean the same batch.
             c.loteInicial = "L2";
             c.loteFinal = "L2        ";
             c.contaInicial = "1101000001";
             c.contaFinal = "1101000001";
             c.valorInicial = *Money::parseBr("40");
             c.valorFinal = *Money::parseBr("60");
         }),
         texto({"L2|00003|06/02/2024|1.1.01.000001|NF|000012|VENDA A PRAZO|50,00|0,00",
                "L2|00004|06/02/2024|1.1.01.000001|NF|000013|VENDA A PRAZO|50,00|0,00",
                "||||||Total do Lote|100,00|0,00", ""})},
        {"synthetic, groups summing 100,00: two lines counted in one group; L1's 30,00 left out",
         lote([](CriteriosPorLote& c) {
             c.layout = LayoutLancamentos::Sintetico;
             c.igualA = true;
             c.valorInicial = *Money::parseBr("100");
         }),
         texto({"L1|1|10/01/2024|1.1.01.000001|NF|CAIXA|100,00|0,00",
                "L1|1|10/01/2024|3.1.01.000001|NF|VENDAS|0,00|100,00", "|||||Total do Lote|100,00|100,00", "",
                "L2|2|06/02/2024|1.1.01.000001|NF|CAIXA|100,00|0,00", "|||||Total do Lote|100,00|0,00", ""})},
        {"synthetic, a batch none of whose groups qualifies shows nothing", lote([](CriteriosPorLote& c) {
             // With 50,00 the two lines on account 1101000001 in L2 no longer qualify, since their
             // group sums 100,00, which leaves 9101000001. The groups of L1 sum 100, 100 and 30,
             // so L1 has no rows and no total.
             c.layout = LayoutLancamentos::Sintetico;
             c.igualA = true;
             c.valorInicial = *Money::parseBr("50");
         }),
         texto({"L2|1|05/02/2024|9.1.01.000001|NF|COMPENSACAO|50,00|0,00", "|||||Total do Lote|50,00|0,00", ""})},
        {"nothing in range", lote([](CriteriosPorLote& c) { c.loteInicial = "L9"; }), {}},
    });
}

// Selection works on single history lines, but the output is by entry line: one match brings in
// the whole history of that entry. The batch code appears on the first entry of each batch, and
// totals count the listed entries alone.
TEST_F(LancamentosPostadosLeitor, PorHistorico) {
    // With como true the text is a pattern with % wildcards; with false it is the lower bound of a
    // range, whose upper bound stays at the default.
    auto hist = [](bool como, const char* inicial) {
        return [como, inicial](db::Database& b) {
            CriteriosPorHistorico c = base(CriteriosPorHistorico{});
            c.como = como;
            c.historicoInicial = QString::fromUtf8(inicial);
            // Padding is for the range only. Blanks added after a pattern such as %NOTA% would
            // become part of what has to match. As a bound, the padded VENDA A VISTA must still
            // include the same stored text, while VENDA A PRAZO sorts before it and is left out.
            if (!como) c.historicoInicial = c.historicoInicial.leftJustified(50);
            return LePorHistorico(b, c);
        };
    };
    confere({
        {"a pattern lists the entry line with all its history lines", hist(true, "%NOTA%"),
         texto({"L1|10/01/2024|1.1.01.000001|NF|000010|VENDA A VISTA|100,00|0,00", "|||||NOTA 10",
                "|||||CLIENTE BALCAO", "|||||Total do Lote|100,00|0,00", ""})},
        {"a word anywhere, once per entry line, batch totals", hist(true, "%VENDA%"),
         texto({"L1|10/01/2024|1.1.01.000001|NF|000010|VENDA A VISTA|100,00|0,00", "|||||NOTA 10",
                "|||||CLIENTE BALCAO", "|10/01/2024|3.1.01.000001|NF|000010|RECEITA DA VENDA|0,00|100,00",
                "|||||Total do Lote|100,00|100,00", "",
                "L2|06/02/2024|1.1.01.000001|NF|000012|VENDA A PRAZO|50,00|0,00",
                "|06/02/2024|1.1.01.000001|NF|000013|VENDA A PRAZO|50,00|0,00", "|||||Total do Lote|100,00|0,00",
                ""})},
        {"a range from a whole stored text (padded bound) up to the Zs", hist(false, "VENDA A VISTA"),
         texto({"L1|10/01/2024|1.1.01.000001|NF|000010|VENDA A VISTA|100,00|0,00", "|||||NOTA 10",
                "|||||CLIENTE BALCAO", "|||||Total do Lote|100,00|0,00", ""})},
        {"a line without history is never listed", hist(true, "%SEM%"), {}},
    });
}

// Groups the lines by a chosen code, here unit or application, and closes each group with its own
// total followed by five totals by account group.
TEST_F(LancamentosPostadosLeitor, PorParametro) {
    auto param = [](ParametroLancamento p, LayoutLancamentos l, OrigensLancamento o) {
        // Captures by copy, as the parameters of the outer function are gone when the case runs.
        return [=](db::Database& b) {
            CriteriosPorParametro c = base(CriteriosPorParametro{});
            c.parametro = p;
            c.layout = l;
            // The upper bound is filled with Z to the parameter's own width, so it covers the full
            // range for a unit as well as for the wider application.
            c.codigoFinal = QString(Parametro(p).largura, 'Z');
            c.origens = o;
            return LePorParametro(b, c);
        };
    };
    const OrigensLancamento todas{true, true, true, true};
    // In U1 the debits are 100 + 50 + 50 = 200, but Ativo has 150: the other 50 belongs to the
    // group Compensa, which is in none of the five totals, not even Outros. Sorting by group text
    // explains why 4.1.01.000001 (Despesa) comes before 2.1.01.000001 (Passivo PL) in U2. In the
    // second case A2 has 50 imported plus 30 generated, 80 in all.
    confere({
        {"analytic by unit: by group text, then account; five group totals; unknown group in the code total only",
         param(ParametroLancamento::Unidade, LayoutLancamentos::Analitico, todas),
         texto({"U1|10/01/2024|1.1.01.000001|L1/00001|VENDA A VISTA|100,00|0,00", "||||NOTA 10",
                "||||CLIENTE BALCAO", "|06/02/2024|1.1.01.000001|L2/00003|VENDA A PRAZO|50,00|0,00",
                "|05/02/2024|9.1.01.000001|L2/00002|COMPENSACAO|50,00|0,00",
                "|10/01/2024|3.1.01.000001|L1/00002|RECEITA DA VENDA|0,00|100,00",
                "||||Total Unidade|200,00|100,00", "||||Total Ativo|150,00|0,00", "||||Total Passivo|0,00|0,00",
                "||||Total Receitas|0,00|100,00", "||||Total Despesas|0,00|0,00", "||||Total Outros|0,00|0,00", "",
                "U2|06/02/2024|1.1.01.000001|L2/00004|VENDA A PRAZO|50,00|0,00",
                "|20/01/2024|4.1.01.000001|L1/00003|LANÇAMENTO SEM HISTÓRICO|30,00|0,00",
                "|05/02/2024|2.1.01.000001|L2/00001|PAGAMENTO FORNECEDOR|0,00|30,00",
                "||||Total Unidade|80,00|30,00", "||||Total Ativo|50,00|0,00", "||||Total Passivo|0,00|30,00",
                "||||Total Receitas|0,00|0,00", "||||Total Despesas|30,00|0,00", "||||Total Outros|0,00|0,00", ""})},
        {"synthetic by application, imported and generated only (no origin left out too)",
         param(ParametroLancamento::Aplicacao, LayoutLancamentos::Sintetico, {false, true, true, false}),
         texto({"A1||3.1.01.000001||VENDAS|0,00|100,00", "||||Total Aplicação|0,00|100,00",
                "||||Total Ativo|0,00|0,00", "||||Total Passivo|0,00|0,00", "||||Total Receitas|0,00|100,00",
                "||||Total Despesas|0,00|0,00", "||||Total Outros|0,00|0,00", "",
                "A2||1.1.01.000001||CAIXA|50,00|0,00", "||4.1.01.000001||TARIFAS|30,00|0,00",
                "||||Total Aplicação|80,00|0,00", "||||Total Ativo|50,00|0,00", "||||Total Passivo|0,00|0,00",
                "||||Total Receitas|0,00|0,00", "||||Total Despesas|30,00|0,00", "||||Total Outros|0,00|0,00",
                ""})},
    });
}

// Groups by document type and number, across batches: RC 000011 joins a debit of L1 and a credit
// of L2 under one total. Type totals follow the last document of the type; NF adds 100 + 100 + 50
// = 250 in debits.
TEST_F(LancamentosPostadosLeitor, PorDocumento) {
    auto doc = [](std::function<void(CriteriosPorDocumento&)> ajusta) {
        return [ajusta](db::Database& b) {
            CriteriosPorDocumento c = base(CriteriosPorDocumento{});
            ajusta(c);
            return LePorDocumento(b, c);
        };
    };
    // The batch code is repeated on each entry line, while type and number appear once per
    // document. In the analytic rows the order is by batch and line; in the synthetic rows it is
    // by account, so 2.1.01.000001 precedes 4.1.01.000001.
    confere({
        {"analytic: document and type subtotals", doc([](CriteriosPorDocumento&) {}),
         texto({"NF|000010|L1|00001|10/01/2024|1.1.01.000001|VENDA A VISTA|100,00|0,00", "||||||NOTA 10",
                "||||||CLIENTE BALCAO", "||L1|00002|10/01/2024|3.1.01.000001|RECEITA DA VENDA|0,00|100,00",
                "||||||Total Documento|100,00|100,00", "",
                "NF|000012|L2|00002|05/02/2024|9.1.01.000001|COMPENSACAO|50,00|0,00",
                "||L2|00003|06/02/2024|1.1.01.000001|VENDA A PRAZO|50,00|0,00",
                "||||||Total Documento|100,00|0,00", "",
                "NF|000013|L2|00004|06/02/2024|1.1.01.000001|VENDA A PRAZO|50,00|0,00",
                "||||||Total Documento|50,00|0,00", "", "||||||Total em NF|250,00|100,00", "",
                "RC|000011|L1|00003|20/01/2024|4.1.01.000001|LANÇAMENTO SEM HISTÓRICO|30,00|0,00",
                "||L2|00001|05/02/2024|2.1.01.000001|PAGAMENTO FORNECEDOR|0,00|30,00",
                "||||||Total Documento|30,00|30,00", "", "||||||Total em RC|30,00|30,00", ""})},
        {"synthetic, number like a pattern", doc([](CriteriosPorDocumento& c) {
             // With como on, numeroInicial is a pattern. The number was inserted as 000013
             // followed by blanks, so a pattern ending in 3 can match it only if trailing blanks
             // do not count.
             c.layout = LayoutLancamentos::Sintetico;
             c.como = true;
             c.numeroInicial = "%3";
         }),
         texto({"NF|000013|1.1.01.000001|CAIXA|50,00|0,00", "|||Total Documento|50,00|0,00", "",
                "|||Total em NF|50,00|0,00", ""})},
        {"synthetic, one type and number range", doc([](CriteriosPorDocumento& c) {
             // Again one padded and one plain bound for the same value, this time on both type and
             // number; the two ranges apply together.
             c.layout = LayoutLancamentos::Sintetico;
             c.documentoInicial = "RC";
             c.documentoFinal = "RC        ";
             c.numeroInicial = "000011";
             c.numeroFinal = "000011    ";
         }),
         texto({"RC|000011|2.1.01.000001|FORNECEDORES|0,00|30,00", "||4.1.01.000001|TARIFAS|30,00|0,00",
                "|||Total Documento|30,00|30,00", "", "|||Total em RC|30,00|30,00", ""})},
    });
}

// Parameters and documents that begin with an accented letter: the default
// range reaches them, a bounded range files them with their base letter.
TEST_F(LancamentosPostadosLeitor, FaixasDeTextoNaOrdemDoLeitor) {
    // One extra line carries an accented code in each tested column, so a single insert serves the
    // whole table. In plain character order these letters come after Z, and an upper bound made of
    // Zs would leave them out.
    db_.db().execute(QString::fromUtf8(
        "INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, CODIGODOCUMENTO,"
        " NUMERODOCUMENTO, CODIGOUNIDADE, CODIGOCENTRO, APLICACAO, DATALANCAMENTO, DATAREFERENCIA, VALOR, SINAL,"
        " MANUAL, DATACAD, MATRCAD) VALUES ('01', '001', 'L1', '00009', '1101000001', 'ÍT', 'ÁB1', 'ÚN', 'Ç9',"
        " 'ÉDI', '2024-01-10 00:00:00', '2024-01-10 00:00:00', 3, 'D', 'S', '2024-01-10 09:00:00', 'ANA')"));
    const struct {
        const char* nome;
        int parametro; // -1: by document, -2: by document number
        // The bounds, then the first cell to look for. In the case by number it is the document
        // type ÍT, not the number ÁB1, because the type is what the listing shows in its first
        // cell.
        const char *inicial, *final, *acento;
    } casos[] = {
        {"unit, default", int(ParametroLancamento::Unidade), "", "ZZZZZZZZ", "ÚN"},
        {"unit, U..UZ", int(ParametroLancamento::Unidade), "U", "UZ", "ÚN"},
        {"centre, C..CZ", int(ParametroLancamento::Centro), "C", "CZ", "Ç9"},
        {"application, default", int(ParametroLancamento::Aplicacao), "", "ZZZZZZZZZZZZZZZ", "ÉDI"},
        {"application, E..EZ", int(ParametroLancamento::Aplicacao), "E", "EZ", "ÉDI"},
        {"application, F..", int(ParametroLancamento::Aplicacao), "F", "ZZZZZZZZZZZZZZZ", nullptr},
        {"document, default", -1, "", "ZZZZZZZZZZ", "ÍT"},
        {"document, I..IZ", -1, "I", "IZ", "ÍT"},
        {"document, J..", -1, "J", "ZZZZZZZZZZ", nullptr},
        {"number, A..AZ", -2, "A", "AZ", "ÍT"},
    };
    // Ú counts as U, so ÚN lies between U and UZ; É counts as E, so ÉDI lies between E and EZ but
    // before F.
    for (const auto& caso : casos) {
        const QString ini = QString::fromUtf8(caso.inicial), fim = QString::fromUtf8(caso.final);
        QStringList primeiras;
        // Values from zero up are ParametroLancamento codes and are cast back; the negative ones
        // choose the reader by document.
        if (caso.parametro >= 0) {
            CriteriosPorParametro c = base(CriteriosPorParametro{});
            c.parametro = ParametroLancamento(caso.parametro);
            c.layout = LayoutLancamentos::Sintetico;
            c.codigoInicial = ini;
            c.codigoFinal = fim;
            // Continuation, total and blank rows add empty texts to the list, which do not disturb
            // the search.
            for (const QStringList& l : LePorParametro(db_.db(), c)) primeiras << l.value(0).trimmed();
        } else {
            CriteriosPorDocumento c = base(CriteriosPorDocumento{});
            // Only the range under test is narrowed below; the other one keeps its default.
            c.layout = LayoutLancamentos::Sintetico;
            (caso.parametro == -1 ? c.documentoInicial : c.numeroInicial) = ini;
            (caso.parametro == -1 ? c.documentoFinal : c.numeroFinal) = fim;
            for (const QStringList& l : LePorDocumento(db_.db(), c)) primeiras << l.value(0).trimmed();
        }
        EXPECT_EQ(primeiras.contains(QString::fromUtf8(caso.acento ? caso.acento : "ÉDI")), caso.acento != nullptr)
            << caso.nome;
    }
}

// The groups of the query by parameter and the documents of the query by
// document are listed in the reader's order on either database: an accented
// or small first letter with its base letter, not after Z.
TEST_F(LancamentosPostadosLeitor, GruposListadosNaOrdemDoLeitor) {
    // Plain character order would give FAB, ÁGUA, ébano, since the accented letters have higher
    // codes than F.
    const char* const emOrdem[] = {"ÁGUA", "ébano", "FAB"};
    // Lines are numbered from 00021, because linha is raised before use, clear of the fixture's
    // lines in L1.
    int linha = 20;
    // The insert order is the reverse of the expected one, so rows returned as they were stored
    // would fail too. Each code goes in as document type and as application, which lets both
    // readers be tested on the same three lines.
    for (const char* codigo : {"FAB", "ébano", "ÁGUA"})
        db_.db().execute("INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA,"
                         " CODIGODOCUMENTO, NUMERODOCUMENTO, CODIGOUNIDADE, CODIGOCENTRO, APLICACAO, DATALANCAMENTO,"
                         " DATAREFERENCIA, VALOR, SINAL, MANUAL, DATACAD, MATRCAD) VALUES ('01', '001', 'L1', ?,"
                         " '1101000001', ?, '1', 'U1', 'C1', ?, '2024-01-10 00:00:00', '2024-01-10 00:00:00', 3, 'D',"
                         " 'S', '2024-01-10 09:00:00', 'ANA')",
                         {QString("%1").arg(++linha, 5, 10, QChar('0')), QString::fromUtf8(codigo), QString::fromUtf8(codigo)});
    QStringList esperados;
    for (const char* c : emOrdem) esperados << QString::fromUtf8(c);
    // The first cells that are one of ours, each once, in their order.
    const auto nossos = [&esperados](const Linhas& linhas) {
        QStringList r;
        for (const QStringList& l : linhas) {
            const QString c = SemBrancosFinais(l.value(0));
            // The fixture's own groups, such as A1 or NF, are skipped, and so are blank first
            // cells. A group repeated further down counts once, at its first place.
            if (esperados.contains(c) && !r.contains(c)) r << c;
        }
        return r;
    };
    // Both layouts are checked, so neither may order its groups differently.
    for (LayoutLancamentos layout : {LayoutLancamentos::Sintetico, LayoutLancamentos::Analitico}) {
        CriteriosPorParametro c = base(CriteriosPorParametro{});
        c.parametro = ParametroLancamento::Aplicacao;
        c.layout = layout;
        c.codigoInicial = "";
        // Fifteen Zs fill the width of an application code, ten that of a document type or number,
        // so the three codes are all in range.
        c.codigoFinal = QString(15, 'Z');
        EXPECT_EQ(nossos(LePorParametro(db_.db(), c)), esperados) << int(layout);
        CriteriosPorDocumento d = base(CriteriosPorDocumento{});
        d.layout = layout;
        d.documentoInicial = "";
        d.documentoFinal = QString(10, 'Z');
        d.numeroInicial = "";
        d.numeroFinal = QString(10, 'Z');
        EXPECT_EQ(nossos(LePorDocumento(db_.db(), d)), esperados) << int(layout);
    }
}

// The chosen type decides which date and which user fill the first two columns, the ones that the
// range and the user bounds are compared with.
TEST_F(LancamentosPostadosLeitor, PorDataUsuario) {
    auto data = [](std::function<void(CriteriosPorDataUsuario&)> ajusta) {
        return [ajusta](db::Database& b) {
            CriteriosPorDataUsuario c = base(CriteriosPorDataUsuario{});
            // Set before the case's own adjustment, so that a case can switch it off again. With
            // it on and aEfetivar at its default, lines of both batches are candidates.
            c.efetivados = true;
            ajusta(c);
            return LePorDataUsuario(b, c);
        };
    };
    // A full row has 23 cells: 14 formatted ones, then the dates, account, batch, line and amount
    // again in plain form, such as 202401311530 and 100.00. Cases about selection or order compare
    // the first 4 or 14.
    std::vector<Caso> casos{
        {"last change on the final day after midnight is listed; the other dates beside it",
         data([](CriteriosPorDataUsuario& c) {
             c.tipo = TipoDataLancamento::Alteracao;
             // The change was made at 15:30, so an end bound taken as midnight at the start of the
             // 31st would miss it. The end day has to count in full.
             c.inicio = c.fim = dia("31/01/2024");
         }),
         texto({"31/01/2024 15:30|CAIO|3.1.01.000001|L1/00002|10/01/2024|ANA|10/01/2024|ANA|10/01/2024 09:00|ANA|"
                "01/02/2024 10:00|C|100,00|VENDAS|202401311530|3101000001|L1|00002|20240110|20240110|"
                "202401100900|202402011000|100.00"}),
         23},
        {"creation stamps of one day in time order", data([](CriteriosPorDataUsuario& c) {
             c.tipo = TipoDataLancamento::Cadastro;
             c.inicio = c.fim = dia("05/02/2024");
         }),
         texto({"05/02/2024 08:00|ANA|9.1.01.000001|L2/00002", "05/02/2024 23:59|BIA|2.1.01.000001|L2/00001"}), 4},
        {"the batch creator, open batches only", data([](CriteriosPorDataUsuario& c) {
             // With the type at its default, the user is the one who created the batch. BIA is
             // shown on all four lines of L2, though ANA created three of them.
             c.efetivados = false;
             c.matriculaInicial = "BIA";
             c.matriculaFinal = "BIA";
         }),
         texto({"05/02/2024|BIA|2.1.01.000001|L2/00001", "05/02/2024|BIA|9.1.01.000001|L2/00002",
                "06/02/2024|BIA|1.1.01.000001|L2/00003", "06/02/2024|BIA|1.1.01.000001|L2/00004"}),
         4},
        {"typed lines of effectuated batches, by reference date", data([](CriteriosPorDataUsuario& c) {
             c.tipo = TipoDataLancamento::Referencia;
             c.aEfetivar = false;
             c.origens = {true, false, false, false};
         }),
         texto({"10/01/2024|ANA|1.1.01.000001|L1/00001|10/01/2024|ANA|10/01/2024 09:00|ANA|||01/02/2024 10:00|D|"
                "100,00|CAIXA"}),
         14},
    };
    confere(casos);
}

} // namespace
} // namespace zeko::accounting
