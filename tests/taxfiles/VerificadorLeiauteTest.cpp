// The program's check of the layouts: a sound small file passes, and each kind
// of structural fault and each rule across records is found, named as the
// authority names it; a file fed in pieces reads as the whole.
#include "support/VerificadorLeiaute.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryFile>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace zeko::test {
namespace {

// Cases below edit these lines by index, so the order is part of the fixture: 0 is the header, 7
// the I010, 8 the I030, 9 the I990, 12 and 13 the two J930, 23 the 9900 of I010. A new line here
// shifts those indexes. The counts are written by hand: 36 lines in all, repeated in I030, J900
// and 9999; 18 lines of 9900, one for each code; and 21 in 9990, which is 9001, the 18, 9990
// itself and 9999.
const QStringList Bom = {
    // A month's book: its fiscal year ends after it.
    "|0000|LECD|01012024|31012024|EMPRESA|11222333000181|SP||3550308|||0|0|0||0|0||N|N|0|0||",
    "|0001|0|",
    "|0007|00||",
    "|0990|4|",
    "|C001|1|",
    "|C990|2|",
    "|I001|0|",
    "|I010|G|9.00|",
    "|I030|TERMO DE ABERTURA|1|LIVRO|36|EMPRESA||11222333000181|||SAO PAULO|31122024|",
    "|I990|4|",
    "|J001|0|",
    "|J900|TERMO DE ENCERRAMENTO|1|LIVRO|EMPRESA|36|01012024|31012024|",
    "|J930|MARIA|52998224725|Diretor|203|||||||S|",
    "|J930|JOSE|11144477735|Contador|900|SP1|c@x.com|1199999|SP|||N|",
    "|J990|5|",
    "|9001|0|",
    "|9900|0000|1|",
    "|9900|0001|1|",
    "|9900|0007|1|",
    "|9900|0990|1|",
    "|9900|C001|1|",
    "|9900|C990|1|",
    "|9900|I001|1|",
    "|9900|I010|1|",
    "|9900|I030|1|",
    "|9900|I990|1|",
    "|9900|J001|1|",
    "|9900|J900|1|",
    "|9900|J930|2|",
    "|9900|J990|1|",
    "|9900|9001|1|",
    "|9900|9900|18|",
    "|9900|9990|1|",
    "|9900|9999|1|",
    "|9990|21|",
    "|9999|36|",
};

// Ends each line, the last one too, with CR LF, as the check demands. Latin-1 gives one byte to
// each character, so a U+0085 put in by a case reaches the check as the single byte 85 and not as
// a UTF-8 pair.
QByteArray arquivo(const QStringList& linhas) { return (linhas.join("\r\n") + "\r\n").toLatin1(); }

// Runs the small file once as it stands and then once for each edit. The edits are raw: an
// inserted or removed line leaves the 9900, 9990 and 9999 counts stale, so a wrong file may well
// earn other faults besides the one sought. That is why the test looks for a piece of text among
// the faults and does not compare the whole answer.
TEST(VerificadorLeiaute, ASoundFilePassesAndEachFaultIsFound) {
    VerificadorLeiaute v = VerificadorLeiaute::Ecd();
    // Without the table no later expectation means anything, so the test stops here and prints the
    // checker's own reason.
    ASSERT_TRUE(v.carregado()) << v.erro().toStdString();
    const QStringList bom = Bom;
    // Comparing the joined faults with an empty text, and not just asking whether the list is
    // empty, makes a failure print the faults themselves.
    EXPECT_EQ(v.verifica(arquivo(bom)).join('\n').toStdString(), "");

    struct Caso {
        const char* porque;
        // Edits a copy of the sound file in place. The positions it uses are those of the
        // untouched list, so a case with several inserts must count the shift made by its own
        // earlier ones.
        std::function<void(QStringList&)> estraga;
        // A piece of the expected message, not all of it. The accented ones are UTF-8 in the
        // source, hence the fromUtf8 where they are compared.
        const char* falta;
    };
    const Caso casos[] = {
        {"header line count", [](QStringList& l) { l[8].replace("|36|", "|33|"); }, "I030 diz 33"},
        {"unknown record", [](QStringList& l) { l[7] = "|I011|G|9.00|"; }, "registro desconhecido"},
        {"field count", [](QStringList& l) { l[7] = "|I010|G|"; }, "2 campos, o registro tem 3"},
        {"date format", [](QStringList& l) { l[0].replace("|01012024|", "|1012024|"); }, "DT_INI"},
        {"value outside its list", [](QStringList& l) { l[7] = "|I010|Q|9.00|"; }, "valor fora da lista"},
        {"child without parent", [](QStringList& l) { l.insert(7, "|I030|TERMO DE ABERTURA|1|L|35|E||11222333000181|||X|31122024|"); }, "sem registro pai"},
        {"block count", [](QStringList& l) { l[9] = "|I990|5|"; }, "conta 5 linhas, são 4"},
        {"block order", [](QStringList& l) { l.move(6, 10); }, "fora de ordem"},
        {"9900 count", [](QStringList& l) { l[23] = "|9900|I010|2|"; }, "9900 de I010 diz 2"},
        {"9900 with a code absent", [](QStringList& l) { l[23] = "|9900|I012|0|"; }, "9900 não lista I010"},
        {"line end", [](QStringList& l) { l[3] += "\n"; }, "sem CR LF"},
        // The books' own rules.
        {"block C in a book A", [](QStringList& l) { l[7] = "|I010|A|9.00|"; }, "livro A não leva o registro C001"},
        {"book G without block C", [](QStringList& l) { l.remove(4, 2); }, "livro G sem o registro C001"},
        {"entries in a book B", [](QStringList& l) { l[7] = "|I010|B|9.00|"; l.insert(9, "|I200|1|10012024|10|N||"); },
         "livro B não leva o registro I200"},
        {"no legal responsible", [](QStringList& l) { l[12].replace("|S|", "|N|"); }, "IND_RESP_LEGAL = S: 0"},
        {"two legal responsibles", [](QStringList& l) { l.insert(12, l[12]); }, "IND_RESP_LEGAL = S: 2"},
        {"a qualification J930 does not take", [](QStringList& l) { l[12].replace("|203|", "|910|"); }, "COD_ASSIN"},
        {"the accountant without an e-mail", [](QStringList& l) { l[13] = "|J930|JOSE|11144477735|Contador|900|SP1||||||N|"; },
         "contador (900) sem EMAIL"},
        {"the accountant without a telephone",
         [](QStringList& l) { l[13] = "|J930|JOSE|11144477735|Contador|900|SP1|c@x.com|||||N|"; }, "contador (900) sem FONE"},
        {"a substitute book without J801", [](QStringList& l) { l[0].replace("|0|0|0||0|0||", "|0|0|1||0|0||"); },
         "livro substituto sem um J801"},
        {"decentralised without 0020", [](QStringList& l) { l[0].replace("|N|N|0|0||", "|N|N|1|0||"); },
         "escrituração descentralizada sem 0020"},
        {"0020 of the book's own CNPJ", [](QStringList& l) { l.insert(3, "|0020|0|11222333000181|SP||3550308|||"); },
         "CNPJ do próprio 0000"},
        {"closing entries without the result before closing",
         [](QStringList& l) { l.insert(9, "|I200|1|31122024|10|E||"); }, "lançamentos de encerramento sem I350"},
        {"year-end records apart", [](QStringList& l) { l.insert(9, "|I350|31122024|"); }, "I350 sem o registro J005"},
        {"an income statement of two lines of level 1 (REGRA_OCO_UNICA_NIVEL_1)",
         [](QStringList& l) {
             // Repeated inserts at one index come out in reverse: the last one written stands
             // first. The file gets J005, then RECEITAS, then DESPESAS, all between J001 and J900,
             // so the two lines of level 1 have their parent above them.
             l.insert(11, "|J150|2|4|T|1||DESPESAS|||5|D|D||");
             l.insert(11, "|J150|1|3|T|1||RECEITAS|||10|C|R||");
             l.insert(11, "|J005|01012024|31122024|1||");
         },
         "J150 com NIVEL_AGL = 1: 2, deve ser exatamente um"},
        {"a balance of an account not in the chart",
         [](QStringList& l) { l.insert(9, "|I155|1.1||0|D|1|0|1|D|"); l.insert(9, "|I150|01012024|31012024|"); },
         "conta \"1.1\" sem I050"},
        // The rules across records of the authority's validation.
        {"a book ending inside a month", [](QStringList& l) { l[0].replace("|31012024|", "|27012024|"); },
         "REGRA_FIM_PERIODO: DT_FIN 27/01/2024"},
        {"a special situation may end inside a month: the month of I150 beyond the end",
         [](QStringList& l) {
             // The special situation indicator 4 is set together with the end on the 27th, which
             // makes that end acceptable. The I150 added next still runs to the 31st, so it is the
             // balance period that passes the file's end, and the expected message gives both
             // dates.
             l[0].replace("|31012024|", "|27012024|").replace("|3550308|||0|", "|3550308||4|0|");
             l.insert(9, "|I150|01012024|31012024|");
         },
         "REGRA_DATA_INTERVALO_DO_ARQUIVO: DT_FIN 31/01/2024 fora do período do arquivo, 01/01/2024 a 27/01/2024"},
        {"an entry after the period", [](QStringList& l) { l.insert(9, "|I200|1|01022024|10|N||"); },
         "REGRA_DATA_INTERVALO_DO_ARQUIVO: DT_LCTO 01/02/2024"},
        {"a balance period of two months",
         [](QStringList& l) {
             // The header's end moves to 29 February, a real date as 2024 is a leap year, so that
             // the I150 of two months lies wholly inside the file. Otherwise the period rule would
             // be broken as well.
             l[0].replace("|31012024|", "|29022024|");
             l.insert(9, "|I150|01012024|29022024|");
         },
         "REGRA_DATA_MES"},
        {"a later balance period starting inside its month",
         [](QStringList& l) {
             // The header covers both months, so neither I150 falls outside the file.
             l[0].replace("|31012024|", "|29022024|");
             l.insert(9, "|I150|02022024|29022024|");
             // Inserted last at the same index, so January ends up before February. The period
             // that starts on the 2nd is then the second one of the file, which is the side this
             // case is about.
             l.insert(9, "|I150|01012024|31012024|");
         },
         "REGRA_DT_INI_INICIO_MES"},
        {"the fiscal year ending inside the book without its closing",
         [](QStringList& l) { l[8].replace("|31122024|", "|31012024|"); }, "REGRA_ENCERRAMENTO_EXERCICIO"},
        {"the fiscal year ending inside the book without its statements",
         [](QStringList& l) {
             // I030's last date is the end of the fiscal year. Bringing it from December to 31
             // January puts that end inside the book, which is what makes the year-end records
             // due.
             l[8].replace("|31122024|", "|31012024|");
             // The I350 supplies the closing whose absence the previous case tests, which leaves
             // the missing J005 as the point of this one.
             l.insert(9, "|I350|31012024|");
         },
         "REGRA_REGISTRO_OBRIGATORIO_J005_FIM_EXERCICIO"},
        {"a result account not at zero after the closing",
         [](QStringList& l) {
             // Written from the bottom up: after the four inserts at index 9 the file reads I050,
             // I150, I155, I350. The account has nature 04 and its balance goes from 0 through 10
             // of credits to 10 C, so on the closing date it is not at zero, and the message must
             // give that date and amount.
             l.insert(9, "|I350|31012024|");
             l.insert(9, "|I155|3.1||0|D|0|10|10|C|");
             l.insert(9, "|I150|01012024|31012024|");
             l.insert(9, "|I050|01012024|04|A|1|3.1||RECEITA|");
         },
         "REGRA_VALIDACAO_CONTA_RESULTADO: a conta de resultado \"3.1\" termina 31/01/2024 com saldo 10 C"},
        {"a tab in a field", [](QStringList& l) { l[8].replace("|EMPRESA|", "|EMP\tRESA|"); }, "CARACTERE_CONTROLE"},
        {"a C1 byte in a field", [](QStringList& l) { l[8].replace("|EMPRESA|", QString::fromLatin1("|EMP\x85RESA|")); },
         "CONJUNTO_CARACTERES"},
    };
    for (const Caso& c : casos) {
        // A fresh copy for each case, so no edit leaks into the next one.
        QStringList l = bom;
        c.estraga(l);
        const QString faltas = v.verifica(arquivo(l)).join('\n');
        EXPECT_TRUE(faltas.contains(QString::fromUtf8(c.falta))) << c.porque << ":\n"
                                                                 << faltas.toStdString();
    }
}

// A month's book G with its chart, balances and one entry, its closing
// records and line counts made from its body ("#": the file's lines), so that
// each wrong file below breaks only what it edits.
const QStringList CorpoLivro = {
    "|0000|LECD|01012024|31012024|EMPRESA|11222333000181|SP||3550308|||0|0|0||0|0||N|N|0|0||",
    "|0001|0|",
    "|0007|00||",
    "|C001|1|",
    "|I001|0|",
    "|I010|G|9.00|",
    "|I030|TERMO DE ABERTURA|1|LIVRO|#|EMPRESA||11222333000181|||SAO PAULO|31122024|",
    "|I050|01012024|01|S|1|1||ATIVO|",
    "|I050|01012024|01|S|2|1.1|1|CIRCULANTE|",
    "|I050|01012024|01|S|3|1.1.1|1.1|DISPONIVEL|",
    "|I050|01012024|01|A|4|1.1.1.01|1.1.1|CAIXA|",
    "|I050|01012024|04|S|1|3||RESULTADO|",
    "|I050|01012024|04|A|2|3.1|3|RECEITAS|",
    "|I150|01012024|31012024|",
    "|I155|1.1.1.01||0|D|100|0|100|D|",
    "|I155|3.1||0|D|0|100|100|C|",
    "|I200|1|10012024|100|N||",
    "|I250|1.1.1.01||100|D|||VENDA||",
    "|I250|3.1||100|C|||VENDA||",
    "|J001|0|",
    "|J900|TERMO DE ENCERRAMENTO|1|LIVRO|EMPRESA|#|01012024|31012024|",
    "|J930|MARIA|52998224725|Diretor|203|||||||S|",
    "|J930|JOSE|11144477735|Contador|900|SP1|c@x.com|1199999|SP|||N|",
};

// The statements a book's J005 carries, inserted after J001.
const QStringList Demonstracoes = {
    "|J005|01012024|31012024|1||",
    "|J100|1|T|1||A|ATIVO|0|D|100|D||",
    "|J100|1.1|D|2|1|A|CAIXA|0|D|100|D||",
    "|J100|2|T|1||P|PASSIVO|0|C|100|C||",
    "|J100|2.1|D|2|2|P|LUCROS|0|C|100|C||",
    "|J150|1|3|T|1||RESULTADO|||100|C|R||",
    "|J150|2|3.1|D|2|3|RECEITAS|||100|C|R||",
};

// Each line begins with a bar, so section 0 is empty and the record's code is section 1:
// "|I050|01012024|" gives "I050".
QString codigo(const QString& l) { return l.section('|', 1, 1); }

// The FCONT's year: a chart, its balances, the signer and block M.
const QStringList CorpoFcont = {
    "|0000|LALU|01012024|31122024|EMPRESA|11222333000181|SP||3550308|||0|",
    "|I001|0|",
    "|I050|01012024|01|S|1|1||ATIVO|",
    "|I050|01012024|01|S|2|1.1|1|CIRCULANTE|",
    "|I050|01012024|01|S|3|1.1.1|1.1|DISPONIVEL|",
    "|I050|01012024|01|A|4|1.1.1.01|1.1.1|CAIXA|",
    "|I050|01012024|02|S|1|2||PASSIVO|",
    "|I050|01012024|02|S|2|2.1|2|CIRCULANTE|",
    "|I050|01012024|02|S|3|2.1.1|2.1|FORNECEDORES|",
    "|I050|01012024|02|A|4|2.1.1.01|2.1.1|FORNECEDOR|",
    "|I150|01012024|31122024|",
    "|I155|1.1.1.01||0|D|100|0|100|D|",
    "|I155|2.1.1.01||0|D|0|100|100|C|",
    "|J001|0|",
    "|J930|JOSE|11144477735|Contador|900|SP1|",
    "|M001|0|",
    "|M020|00|0|||||||||",
    "|M030|A00|0|C|",
};

// The body with each block's x990 (block 0's where the layout has it), block 9
// and the line counts.
QStringList Fechado(const QStringList& corpo, bool bloco0Fechado = true) {
    // The result grows in file order: body lines, the x990 at each change of block, then block 9.
    // The "#" marks stay until the end, because the total of lines is not known before that.
    QStringList l;
    // Starts null, meaning that no block is open yet, so the first call of fecha writes nothing.
    QChar bloco;
    // Counts the body's lines of the open block only. The x990 goes through poe and does not touch
    // it, and so is added by hand when the block is closed.
    int noBloco = 0;
    // The codes in the order they first appear, which becomes the order of the 9900 lines. The
    // hash beside it holds the counts but keeps no order of its own.
    QStringList codigos;
    QHash<QString, int> contagem;
    // Every line that a 9900 must count goes through here. The 9900, 9990 and 9999 lines are
    // appended directly, since their counts are worked out from the size of the list.
    auto poe = [&](const QString& linha) {
        l << linha;
        const QString c = codigo(linha);
        if (!contagem.contains(c)) codigos << c;
        ++contagem[c];
    };
    // The closing line counts itself, hence the + 1: the three lines of block 0 in the book give
    // "|0990|4|". Block 0 is skipped when the caller says the layout has no 0990, as for the
    // FCONT.
    auto fecha = [&] {
        if (!bloco.isNull() && (bloco != '0' || bloco0Fechado)) poe("|" + QString(bloco) + "990|" + QString::number(noBloco + 1) + "|");
    };
    for (const QString& linha : corpo) {
        // The first character of the code is its block. It needs a code that is not empty, so each
        // body line must have the form "|CODE|...".
        const QChar b = codigo(linha).at(0);
        // A block is closed when the letter changes, not when its letter is used up. A body that
        // came back to an earlier block would get that block's x990 twice, so edits must keep the
        // lines of a block together.
        if (b != bloco) {
            fecha();
            bloco = b;
            noBloco = 0;
        }
        poe(linha);
        ++noBloco;
    }
    // The loop closes a block only on meeting the next one, so the last block is closed here.
    fecha();
    // 9001 goes through poe so that it gets its own 9900 line with a count of 1.
    poe("|9001|0|");
    // One 9900 line is written for each code, and the codes of block 9 still to come are listed
    // too. The plain month's book has 20 codes up to 9001, so 23 are listed.
    const QStringList listados = QStringList(codigos) << "9900"
                                                      << "9990"
                                                      << "9999";
    // The 9900 of 9900 counts the listing itself, which is the size of the list, 23 for the plain
    // book. 9990 and 9999 occur once each, and the remaining codes take the count poe kept.
    for (const QString& c : listados)
        l << QString("|9900|%1|%2|").arg(c).arg(c == "9900" ? int(listados.size()) : c == "9990" || c == "9999" ? 1
                                                                                                                : contagem.value(c));
    // Block 9 is the listing plus 9001, 9990 and 9999, hence the + 3. For 9999 the size is read
    // after 9990 has been appended, so + 1 counts 9999 itself. The plain book has 23 body lines
    // and 4 closing ones; with 9001, 23 lines of 9900, 9990 and 9999 that makes 53.
    l << QString("|9990|%1|").arg(int(listados.size()) + 3) << QString("|9999|%1|").arg(l.size() + 1);
    // The total goes into I030 and J900 last, now that the list is complete. Replacing the mark
    // changes no number of lines, so the total stays true.
    for (QString& linha : l) linha.replace("|#|", QString("|%1|").arg(l.size()));
    return l;
}

// Finds the first line with the given beginning, so a caller after a later one needs a longer
// beginning: "|I050|" stops at account 1, while "|I050|01012024|01|A|4|" reaches the cash account.
// When nothing matches it records a failure and returns 0, so the test goes on with the header in
// place of the line and still ends as failed.
qsizetype Indice(const QStringList& l, const QString& comeco) {
    for (qsizetype i = 0; i < l.size(); ++i)
        if (l[i].startsWith(comeco)) return i;
    ADD_FAILURE() << "sem a linha " << comeco.toStdString();
    return 0;
}
// Edits one line and fails the test if the text to replace is not there; without that check an
// outdated case would leave the file sound and look like a fault of the checker. All occurrences
// in the line are replaced, so the text given has to be long enough to be unique: "|100|D|" hits
// only the final balance of "|0|D|100|0|100|D|".
void Troca(QStringList& l, const QString& comeco, const QString& de, const QString& para) {
    QString& x = l[Indice(l, comeco)];
    EXPECT_TRUE(x.contains(de)) << x.toStdString() << " sem " << de.toStdString();
    x.replace(de, para);
}
// Puts the new lines above the first line with that beginning, in the order given. It inserts from
// the last to the first at the same index, each pushing down the ones already there.
void Antes(QStringList& l, const QString& comeco, const QStringList& novas) {
    const qsizetype i = Indice(l, comeco);
    for (qsizetype k = novas.size(); k-- > 0;) l.insert(i, novas[k]);
}

// The book kinds a wrong file starts from: the month's book G (with its
// statements for their rules), R and A with their linked book's records
// (I012, I015), B without entries, Z without block C and entries.
enum class Base {
    // NomeBase uses these values as indexes into its names, so a new kind must take the same place
    // in both lists.
    G,
    GComDemonstracoes,
    R,
    A,
    B,
    Z,
    Fcont
};

// Builds the body of one kind of book by editing the month's book G. Each edit keeps the records
// agreeing with one another, because the test first requires the untouched kind to pass whole. The
// closing lines are not here: Fechado adds them afterwards, so removing records needs no change of
// counts.
QStringList Corpo(Base base) {
    // The FCONT has a body of its own and returns before the book G is copied. Its case in the
    // switch below is there only so that each value of the enumeration is named.
    if (base == Base::Fcont) return CorpoFcont;
    QStringList l = CorpoLivro;
    // Drops the entry and its items together: first the I200, then the two I250 lines, which are
    // adjacent. The balances stay, since these books carry balances without entries.
    const auto semEntradas = [&] {
        l.remove(Indice(l, "|I200|"));
        l.remove(Indice(l, "|I250|"), 2);
    };
    // The linked book and its account go in just above I030, with the I012 first as the I015
    // belongs under it. The first field stays the same; only the name of the linked book varies.
    const auto vinculado = [&](const char* livro) { Antes(l, "|I030|", {QString("|I012|2|%1|0||").arg(livro), "|I015|3.1|"}); };
    switch (base) {
    case Base::G:
        break;
    case Base::GComDemonstracoes:
        // Going in before J900 puts the statements right after J001, where block J expects them.
        Antes(l, "|J900|", Demonstracoes);
        Antes(l, "|I050|01012024|04|S|1|", {"|I052||1.1|"});
        Antes(l, "|I150|", {"|I052||3.1|"});
        break;
    case Base::R:
        Troca(l, "|I010|", "|G|", "|R|");
        vinculado("LIVRO AUXILIAR");
        break;
    case Base::A:
        Troca(l, "|I010|", "|G|", "|A|");
        // C001 is the only body line of block C, so without it the block disappears whole and
        // Fechado writes no C990 either.
        l.remove(Indice(l, "|C001|"));
        vinculado("LIVRO RESUMIDO");
        break;
    case Base::B:
        Troca(l, "|I010|", "|G|", "|B|");
        semEntradas();
        break;
    case Base::Fcont:
        break;
    case Base::Z:
        // Book Z combines the edits of the others: no block C, no entries, a linked book. It then
        // needs the I500, I510 and I550 lines at the end of block I, that is, above J001.
        Troca(l, "|I010|", "|G|", "|Z|");
        l.remove(Indice(l, "|C001|"));
        semEntradas();
        vinculado("LIVRO BALANCETES");
        Antes(l, "|J001|", {"|I500|10|", "|I510|CAMPO|DESCRICAO|C|10||1|", "|I550|VALOR|"});
        break;
    }
    return l;
}

const char* NomeBase(Base b) {
    // In the order of Base, as the value is the index. The names only appear in the messages of
    // failed tests.
    static const char* nomes[] = {"G", "G com demonstrações", "R", "A", "B", "Z", "FCONT"};
    return nomes[int(b)];
}

using Edita = std::function<void(QStringList&)>;

struct CasoRegra {
    // Must be written exactly as the check raises it, because the tests compare whole names.
    const char* regra;
    const char* lado; // the side of the manual it breaks
    Base base;
    // Runs before the file is closed, so the x990, 9900 and total lines are made from the edited
    // body and agree with it. May be empty, and the test asks before calling it.
    Edita noCorpo;   // the body's edit
    // Runs on the finished file, the only moment when the count lines exist to be falsified. May
    // be empty too.
    Edita noFechado; // the closed file's, for the counts
};

// For a wrong record or field: the edit goes to the body and the counts follow it. The base is the
// last argument, so that the common case of the plain book G can leave it out.
CasoRegra Caso(const char* regra, const char* lado, Edita noCorpo, Base base = Base::G) {
    return {regra, lado, base, std::move(noCorpo), {}};
}
// For a wrong count: the edit goes to the closed file, with no edit of the body. It starts from
// the plain book G.
CasoRegra NasContagens(const char* regra, const char* lado, Edita noFechado) {
    return {regra, lado, Base::G, {}, std::move(noFechado)};
}

// The test's own list of wrong files: for each rule the check refuses, one
// file per side the manual gives it (each book kind it lists, both values of
// an indicator, each record it names), each to be refused under that rule by
// the check as the program runs it. It does not read the table: the table
// must hold every rule listed here.
const std::vector<CasoRegra>& CasosRegras() {
    using L = QStringList&;
    // Built on the first call and shared by the two tests that read it. L is a reference, so the
    // lambdas edit the caller's list although the parameter looks like a copy. Count cases add a
    // digit in front or behind, as in "|I990|16|" becoming "|I990|116|". The text with the byte 7F
    // is split in two literals because D and A are hexadecimal digits and would otherwise be read
    // as part of the escape.
    static const std::vector<CasoRegra> casos = {
        // The file and its records.
        Caso("CONJUNTO_CARACTERES", "um byte C1", [](L l) { Troca(l, "|I200|", "|N|", QString::fromLatin1("|N\x85|")); }),
        Caso("CARACTERE_CONTROLE", "uma tabulação", [](L l) { Troca(l, "|I250|1.1", "VENDA", "VEN\tDA"); }),
        Caso("CARACTERE_CONTROLE", "o byte 7F", [](L l) { Troca(l, "|I250|1.1", "VENDA", QString::fromLatin1("VEN\x7f"
                                                                                                             "DA")); }),
        Caso("REGRA_HIERARQUIA_ARQUIVO", "sem registro pai", [](L l) { Antes(l, "|I030|", {"|I155|1.1.1.01||0|D|0|0|0|D|"}); }),
        Caso("REGRA_HIERARQUIA_ARQUIVO", "fora de ordem entre irmãos", [](L l) { Antes(l, "|I200|", {"|I050|01012024|04|A|2|3.2|3|OUTRAS|"}); }),
        Caso("REGRA_OCORRENCIA_UNITARIA_ARQ", "I010 duas vezes", [](L l) { Antes(l, "|I010|", {"|I010|G|9.00|"}); }),
        Caso("REGRA_REGISTRO_OBRIGATORIO", "I200 sem I250", [](L l) { l.remove(Indice(l, "|I250|1.1"), 2); }),
        Caso("REGRA_REGISTRO_OBRIGATORIO", "I150 sem I155", [](L l) { l.remove(Indice(l, "|I155|1.1"), 2); }),
        Caso("REGRA_REGISTRO_OBRIGATORIO", "livro G sem o bloco C", [](L l) { l.remove(Indice(l, "|C001|")); }),
        Caso(
            "REGRA_REGISTRO_OBRIGATORIO", "livro Z sem I500", [](L l) { l.remove(Indice(l, "|I500|")); }, Base::Z),
        Caso(
            "REGRA_REGISTRO_OBRIGATORIO", "livro R sem I012", [](L l) { l.remove(Indice(l, "|I012|"), 2); }, Base::R),
        Caso(
            "REGRA_REGISTRO_OBRIGATORIO", "livro A sem I012", [](L l) { l.remove(Indice(l, "|I012|"), 2); }, Base::A),
        Caso(
            "REGRA_REGISTRO_OBRIGATORIO", "livro Z sem I012", [](L l) { l.remove(Indice(l, "|I012|"), 2); }, Base::Z),
        Caso("REGRA_REGISTRO_NAO_SE_APLICA", "lançamentos no livro B", [](L l) { Troca(l, "|I010|", "|G|", "|B|"); }),
        Caso("REGRA_REGISTRO_NAO_SE_APLICA", "bloco C no livro A", [](L l) { Troca(l, "|I010|", "|G|", "|A|"); }),
        Caso("REGRA_REGISTRO_NAO_SE_APLICA", "I012 no livro G", [](L l) { Antes(l, "|I030|", {"|I012|2|LIVRO|0||", "|I015|3.1|"}); }),
        NasContagens("REGRA_QTD_LIN_BLOCOx", "I990", [](L l) { Troca(l, "|I990|", "|I990|", "|I990|1"); }),
        NasContagens("REGRA_QTD_LIN_BLOCOx", "9990", [](L l) { Troca(l, "|9990|", "|9990|", "|9990|1"); }),
        NasContagens("REGRA_QTD_REG_BLC", "9900 de I050", [](L l) { Troca(l, "|9900|I050|", "|6|", "|5|"); }),
        NasContagens("REGRA_QTD_REG_BLC_OBRIGATORIO", "9900 sem I050", [](L l) { Troca(l, "|9900|I050|", "|I050|", "|I051|"); }),
        NasContagens("REGRA_IGUAL_QTD_LIN_REG9999", "9999", [](L l) { Troca(l, "|9999|", "|9999|", "|9999|1"); }),
        NasContagens("REGRA_IGUAL_QTD_LIN_REG9999", "I030", [](L l) { Troca(l, "|I030|", "|LIVRO|", "|LIVRO|1"); }),
        NasContagens("REGRA_IGUAL_QTD_LIN_REG9999", "J900", [](L l) { Troca(l, "|J900|", "|EMPRESA|", "|EMPRESA|1"); }),
        // The header and the period.
        Caso("REGRA_INICIO_PERIODO", "IND_SIT_INI_PER 0", [](L l) { Troca(l, "|0000|", "|01012024|", "|15012024|"); }),
        Caso("REGRA_FIM_PERIODO", "sem IND_SIT_ESP", [](L l) { Troca(l, "|0000|", "|31012024|", "|27012024|"); }),
        Caso("REGRA_DATA_INI_MAIOR", "I150", [](L l) { Troca(l, "|I150|", "|01012024|31012024|", "|31012024|01012024|"); }),
        Caso("REGRA_DT_INI_MAIOR_DT_FIN", "0000", [](L l) { Troca(l, "|0000|", "|01012024|", "|01022024|"); }),
        Caso("REGRA_PERIODO_MAXIMO_ESCRITURACAO", "dois anos civis", [](L l) { Troca(l, "|0000|", "|01012024|", "|01122023|"); }),
        Caso("REGRA_VALIDA_CNPJ", "0000", [](L l) { Troca(l, "|0000|", "11222333000181", "11222333000182"); }),
        Caso("REGRA_VALIDA_CNPJ", "0000, alfanumérico", [](L l) { Troca(l, "|0000|", "11222333000181", "12ABC34501DE99"); }),
        Caso("REGRA_VALIDA_CNPJ", "0020", [](L l) { Antes(l, "|C001|", {"|0020|0|11222333000182|SP||3550308|||"}); }),
        Caso("REGRA_VALIDA_CNPJ", "0150", [](L l) { Antes(l, "|C001|", {"|0150|P1|FORNECEDOR|01058|11222333000182|||SP|||3550308|||", "|0180|01|01012024||"}); }),
        Caso("REGRA_VALIDA_CNPJ", "I030", [](L l) { Troca(l, "|I030|", "11222333000181", "11222333000182"); }),
        Caso("REGRA_VALIDA_CNPJ", "J930 de um signatário", [](L l) { Troca(l, "|J930|MARIA", "52998224725", "11222333000182"); }),
        Caso("REGRA_VALIDA_CPF", "0150", [](L l) { Antes(l, "|C001|", {"|0150|P1|FORNECEDOR|01058||52998224726||SP|||3550308|||", "|0180|01|01012024||"}); }),
        Caso("REGRA_VALIDA_CPF", "J930 de um signatário", [](L l) { Troca(l, "|J930|MARIA", "52998224725", "52998224726"); }),
        Caso("REGRA_TABELA_UF", "0000", [](L l) { Troca(l, "|0000|", "|SP|", "|XX|"); }),
        Caso("REGRA_TABELA_UF", "0020", [](L l) { Antes(l, "|C001|", {"|0020|0|11444777000161|XX||3550308|||"}); }),
        Caso("REGRA_TABELA_UF", "0150", [](L l) { Antes(l, "|C001|", {"|0150|P1|FORNECEDOR|01058|11444777000161|||XX|||3550308|||", "|0180|01|01012024||"}); }),
        Caso("REGRA_TABELA_MUNICIPIO", "0000, município de outra UF", [](L l) { Troca(l, "|0000|", "|3550308|", "|3304557|"); }),
        Caso("REGRA_TABELA_MUNICIPIO", "0020, município de outra UF", [](L l) { Antes(l, "|C001|", {"|0020|0|11444777000161|SP||3304557|||"}); }),
        Caso(
            "REGRA_TABELA_MUNICIPIO", "0000, código em nenhuma lista do IBGE", [](L l) { Troca(l, "|0000|", "|3550308|", "|3599999|"); }, Base::G),
        Caso("REGRA_CAMPO_OBRIGATORIO_NIRE", "IND_NIRE 1 sem NIRE", [](L l) { Troca(l, "|0000|", "|3550308|||0|0|", "|3550308|||0|1|"); }),
        Caso(
            "REGRA_CAMPO_OBRIGATORIO_NIRE", "IND_NIRE 0 com NIRE de zeros", [](L l) { Troca(l, "|I030|", "|EMPRESA||", "|EMPRESA|00000000000|"); }, Base::G),
        // An NIRE typed with 8 digits, padded: its first two digits are no state's.
        Caso("REGRA_NIRE_UF", "IND_NIRE 1, NIRE de outra UF",
             [](L l) {
                 // The header must say that there is an NIRE before I030 gives one. With both
                 // edits the indicator and the field agree, and what remains wrong is the state in
                 // the number's first digits.
                 Troca(l, "|0000|", "|3550308|||0|0|", "|3550308|||0|1|");
                 Troca(l, "|I030|", "|EMPRESA||", "|EMPRESA|00033200001|");
             }),
        Caso(
            "REGRA_NIRE_UF", "IND_NIRE 0 com NIRE de zeros", [](L l) { Troca(l, "|I030|", "|EMPRESA||", "|EMPRESA|00000000000|"); }, Base::G),
        // The terms repeat the header.
        Caso("REGRA_IGUAL_NOME_REG0000", "J900", [](L l) { Troca(l, "|J900|", "|EMPRESA|", "|OUTRA|"); }),
        Caso("REGRA_IGUAL_NOME_REG0000", "I030", [](L l) { Troca(l, "|I030|", "|EMPRESA|", "|OUTRA|"); }),
        Caso("REGRA_IGUAL_CNPJ_REG0000", "I030", [](L l) { Troca(l, "|I030|", "11222333000181", "11444777000161"); }),
        Caso("REGRA_IGUAL_NUM_ORD_REGI030", "J900", [](L l) { Troca(l, "|J900|", "|1|", "|2|"); }),
        Caso("REGRA_IGUAL_DT_INI_REG0000", "J900", [](L l) { Troca(l, "|J900|", "|01012024|", "|02012024|"); }),
        Caso("REGRA_IGUAL_DT_FIN_REG0000", "J900", [](L l) { Troca(l, "|J900|", "|31012024|", "|30012024|"); }),
        Caso("REGRA_OBRIGATORIA_DT_EX_SOCIAL", "I030", [](L l) { Troca(l, "|I030|", "|31122024|", "||"); }),
        Caso("REGRA_ENCERRAMENTO_EXERCICIO", "livro G", [](L l) { Troca(l, "|I030|", "|31122024|", "|31012024|"); }),
        Caso(
            "REGRA_ENCERRAMENTO_EXERCICIO", "livro R", [](L l) { Troca(l, "|I030|", "|31122024|", "|31012024|"); }, Base::R),
        Caso(
            "REGRA_ENCERRAMENTO_EXERCICIO", "livro B", [](L l) { Troca(l, "|I030|", "|31122024|", "|31012024|"); }, Base::B),
        Caso("REGRA_REGISTRO_OBRIGATORIO_J005_FIM_EXERCICIO", "livro G",
             [](L l) {
                 // The fiscal year now ends with the book, and the I350 with its I355 shows the
                 // closing, so the statements are what is missing. Account 3.1 still ends at 100 C
                 // in the I155, which breaks the rule of result accounts as well; the test allows
                 // that, as long as some fault names this rule alone.
                 Troca(l, "|I030|", "|31122024|", "|31012024|");
                 Antes(l, "|J001|", {"|I350|31012024|", "|I355|3.1||100|C|"});
             }),
        Caso(
            "REGRA_REGISTRO_OBRIGATORIO_J005_FIM_EXERCICIO", "livro R",
            [](L l) {
                // The same edits as for book G, on a book that also has its I012 and I015: the
                // rule has to hold for each kind of book it lists.
                Troca(l, "|I030|", "|31122024|", "|31012024|");
                Antes(l, "|J001|", {"|I350|31012024|", "|I355|3.1||100|C|"});
            },
            Base::R),
        Caso(
            "REGRA_REGISTRO_OBRIGATORIO_J005_FIM_EXERCICIO", "livro B",
            [](L l) {
                // Book B has no entries, so here the I350 and the moved date alone make the
                // statements due.
                Troca(l, "|I030|", "|31122024|", "|31012024|");
                Antes(l, "|J001|", {"|I350|31012024|", "|I355|3.1||100|C|"});
            },
            Base::B),
        // The signers.
        Caso("REGRA_OBRIGATORIO_ASSIN_CONTADOR", "sem o contador", [](L l) { l.remove(Indice(l, "|J930|JOSE")); }),
        Caso("REGRA_OBRIGATORIO_UM_RESP_LEGAL", "nenhum", [](L l) { Troca(l, "|J930|MARIA", "|S|", "|N|"); }),
        Caso("REGRA_OBRIGATORIO_UM_RESP_LEGAL", "dois", [](L l) { Antes(l, "|J930|JOSE", {"|J930|ANA|12345678909|Diretor|203|||||||S|"}); }),
        Caso("REGRA_QUALIF_INV_RESP_LEGAL", "o contador responsável",
             [](L l) {
                 // The mark is moved from the director to the accountant, not added. There is
                 // still exactly one legal responsible, so the count rule stays satisfied and the
                 // qualification is what is refused.
                 Troca(l, "|J930|MARIA", "|S|", "|N|");
                 Troca(l, "|J930|JOSE", "|N|", "|S|");
             }),
        Caso("REGRA_OBRIGATORIO_CONTADOR", "sem IND_CRC", [](L l) { Troca(l, "|J930|JOSE", "|SP1|", "||"); }),
        Caso("REGRA_OBRIGATORIO_CONTADOR", "sem EMAIL", [](L l) { Troca(l, "|J930|JOSE", "|c@x.com|", "||"); }),
        Caso("REGRA_OBRIGATORIO_CONTADOR", "sem FONE", [](L l) { Troca(l, "|J930|JOSE", "|1199999|", "||"); }),
        Caso("REGRA_OBRIGATORIO_CONTADOR", "sem UF_CRC", [](L l) { Troca(l, "|J930|JOSE", "|1199999|SP|", "|1199999||"); }),
        Caso("REGRA_IDENT_CPF_CNPJ_COD_ASSIN_DUPLICIDADE", "o diretor duas vezes", [](L l) { Antes(l, "|J930|JOSE", {"|J930|MARIA|52998224725|Diretor|203|||||||N|"}); }),
        // The chart.
        Caso("REGRA_COD_CTA_DUPLICADO", "I050", [](L l) { Antes(l, "|I150|", {"|I050|01012024|04|A|2|3.1|3|RECEITAS|"}); }),
        Caso("REGRA_CTA_DE_NIVEL_SUPERIOR_INVALIDA", "superior de outro nível", [](L l) { Troca(l, "|I050|01012024|01|A|4|", "|1.1.1|", "|1.1|"); }),
        Caso("REGRA_CTA_DE_NIVEL_SUPERIOR_INVALIDA", "superior fora do I050", [](L l) { Troca(l, "|I050|01012024|01|A|4|", "|1.1.1|", "|1.1.9|"); }),
        Caso("REGRA_CTA_DE_NIVEL_SUPERIOR_INVALIDA", "superior analítica", [](L l) { Antes(l, "|I050|01012024|04|S|1|", {"|I050|01012024|01|A|5|1.1.1.01.1|1.1.1.01|SUB|"}); }),
        Caso("REGRA_CTA_DE_NIVEL_SUPERIOR_INVALIDA", "superior de outra natureza", [](L l) { Troca(l, "|I050|01012024|01|S|3|", "|01|S|3|", "|02|S|3|"); }),
        Caso("REGRA_COD_CTA_SUP_OBRIGATORIO", "nível 2 sem superior", [](L l) { Troca(l, "|I050|01012024|01|S|2|", "|1.1|1|", "|1.1||"); }),
        Caso("REGRA_CONTA_SUPERIOR_NAO_SE_APLICA", "nível 1 com superior", [](L l) { Troca(l, "|I050|01012024|01|S|1|", "|1||", "|1|3|"); }),
        Caso("REGRA_VALIDA_NIVEL_CONTAS", "ativo", [](L l) { Antes(l, "|I050|01012024|04|S|1|", {"|I050|01012024|01|A|3|1.1.2|1.1|BANCO|"}); }),
        Caso("REGRA_VALIDA_NIVEL_CONTAS", "passivo", [](L l) { Antes(l, "|I050|01012024|04|S|1|", {"|I050|01012024|02|A|1|2||PASSIVO|"}); }),
        Caso("REGRA_VALIDA_NIVEL_CONTAS", "patrimônio líquido", [](L l) { Antes(l, "|I050|01012024|04|S|1|", {"|I050|01012024|03|A|1|2||CAPITAL|"}); }),
        Caso("REGRA_REGISTRO_PARA_CONTA_ANALITICA", "I051", [](L l) { Antes(l, "|I050|01012024|01|S|2|", {"|I051||1.01|"}); }),
        Caso("REGRA_REGISTRO_PARA_CONTA_ANALITICA", "I052", [](L l) { Antes(l, "|I050|01012024|01|S|2|", {"|I052||1|"}); }),
        Caso("REGRA_REGISTRO_PARA_CONTA_ANALITICA", "I053", [](L l) { Antes(l, "|I050|01012024|01|S|2|", {"|I053|1|1.1.1.01|02|"}); }),
        Caso("REGRA_CONTA_NO_PLANO_CONTAS", "I250", [](L l) { Troca(l, "|I250|3.1|", "|3.1|", "|3.9|"); }),
        Caso("REGRA_CONTA_NO_PLANO_CONTAS", "I155", [](L l) { Troca(l, "|I155|3.1|", "|3.1|", "|3.9|"); }),
        Caso("REGRA_CONTA_NO_PLANO_CONTAS", "I355", [](L l) { Antes(l, "|J001|", {"|I350|31012024|", "|I355|3.9||100|C|"}); }),
        Caso(
            "REGRA_CONTA_NO_PLANO_CONTAS", "I310", [](L l) { Antes(l, "|J001|", {"|I300|10012024|", "|I310|3.9||0|0|"}); }, Base::B),
        Caso("REGRA_CONTA_ANALITICA", "I250", [](L l) { Troca(l, "|I250|3.1|", "|3.1|", "|3|"); }),
        Caso("REGRA_CONTA_ANALITICA", "I155", [](L l) { Troca(l, "|I155|3.1|", "|3.1|", "|3|"); }),
        // The chart's and the balances' rules the FCONT's block I shares.
        Caso(
            "REGRA_COD_CTA_DUPLICADO", "FCONT", [](L l) { Antes(l, "|I150|", {"|I050|01012024|02|A|4|2.1.1.01|2.1.1|FORNECEDOR|"}); }, Base::Fcont),
        Caso(
            "REGRA_CTA_DE_NIVEL_SUPERIOR_INVALIDA", "FCONT", [](L l) { Troca(l, "|I050|01012024|02|A|4|", "|2.1.1|", "|2.1|"); }, Base::Fcont),
        Caso(
            "REGRA_COD_CTA_SUP_OBRIGATORIO", "FCONT", [](L l) { Troca(l, "|I050|01012024|02|S|2|", "|2.1|2|", "|2.1||"); }, Base::Fcont),
        Caso(
            "REGRA_CONTA_SUPERIOR_NAO_SE_APLICA", "FCONT", [](L l) { Troca(l, "|I050|01012024|02|S|1|", "|2||", "|2|1|"); }, Base::Fcont),
        Caso(
            "REGRA_VALIDA_NIVEL_CONTAS", "FCONT", [](L l) { Antes(l, "|I150|", {"|I050|01012024|02|A|3|2.1.2|2.1|OUTROS|"}); }, Base::Fcont),
        Caso(
            "REGRA_REGISTRO_PARA_CONTA_ANALITICA", "FCONT", [](L l) { Antes(l, "|I050|01012024|01|S|2|", {"|I051|10||1.01|"}); }, Base::Fcont),
        Caso(
            "REGRA_CONTA_NO_PLANO_CONTAS", "FCONT", [](L l) { Troca(l, "|I155|2.1.1.01|", "|2.1.1.01|", "|2.1.1.09|"); }, Base::Fcont),
        Caso(
            "REGRA_CONTA_ANALITICA", "FCONT", [](L l) { Troca(l, "|I155|2.1.1.01|", "|2.1.1.01|", "|2.1.1|"); }, Base::Fcont),
        Caso(
            "REGRA_VALIDACAO_SALDO_FINAL", "FCONT", [](L l) { Troca(l, "|I155|1.1.1.01|", "|100|D|", "|99|D|"); }, Base::Fcont),
        Caso(
            "REGRA_DATA_INTERVALO_DO_ARQUIVO", "FCONT", [](L l) { Troca(l, "|I150|", "|31122024|", "|31012025|"); }, Base::Fcont),
        Caso(
            "REGRA_VALIDACAO_DEB_DIF_CRED", "FCONT", [](L l) { Troca(l, "|I155|1.1.1.01|", "|0|D|100|0|100|D|", "|0|D|110|0|110|D|"); }, Base::Fcont),
        Caso(
            "REGRA_VALIDACAO_SOMA_SALDO_INICIAL", "FCONT", [](L l) { Troca(l, "|I155|1.1.1.01|", "|0|D|100|0|100|D|", "|10|D|100|0|110|D|"); }, Base::Fcont),
        Caso(
            "REGRA_VALIDACAO_SOMA_SALDO_FINAL", "FCONT", [](L l) { Troca(l, "|I155|1.1.1.01|", "|0|D|100|0|100|D|", "|10|D|100|0|110|D|"); }, Base::Fcont),
        // The balances and the entries.
        Caso("REGRA_VALIDACAO_SALDO_FINAL", "a débito", [](L l) { Troca(l, "|I155|1.1.1.01|", "|100|D|", "|99|D|"); }),
        Caso("REGRA_VALIDACAO_SALDO_FINAL", "a crédito", [](L l) { Troca(l, "|I155|3.1|", "|100|C|", "|100|D|"); }),
        Caso(
            "REGRA_VALIDACAO_DEB_DIF_CRED", "livro G", [](L l) { Troca(l, "|I155|1.1.1.01|", "|0|D|100|0|100|D|", "|0|D|110|0|110|D|"); }, Base::G),
        Caso(
            "REGRA_VALIDACAO_DEB_DIF_CRED", "livro R", [](L l) { Troca(l, "|I155|1.1.1.01|", "|0|D|100|0|100|D|", "|0|D|110|0|110|D|"); }, Base::R),
        Caso(
            "REGRA_VALIDACAO_SOMA_SALDO_INICIAL", "livro G", [](L l) { Troca(l, "|I155|1.1.1.01|", "|0|D|100|0|100|D|", "|10|D|100|0|110|D|"); }, Base::G),
        Caso(
            "REGRA_VALIDACAO_SOMA_SALDO_INICIAL", "livro R", [](L l) { Troca(l, "|I155|1.1.1.01|", "|0|D|100|0|100|D|", "|10|D|100|0|110|D|"); }, Base::R),
        Caso(
            "REGRA_VALIDACAO_SOMA_SALDO_FINAL", "livro G", [](L l) { Troca(l, "|I155|1.1.1.01|", "|0|D|100|0|100|D|", "|10|D|100|0|110|D|"); }, Base::G),
        Caso(
            "REGRA_VALIDACAO_SOMA_SALDO_FINAL", "livro R", [](L l) { Troca(l, "|I155|1.1.1.01|", "|0|D|100|0|100|D|", "|10|D|100|0|110|D|"); }, Base::R),
        Caso(
            "REGRA_VALIDACAO_VALOR_DEB", "livro G", [](L l) { Troca(l, "|I155|1.1.1.01|", "|0|D|100|0|100|D|", "|0|D|90|0|90|D|"); }, Base::G),
        Caso(
            "REGRA_VALIDACAO_VALOR_DEB", "livro R", [](L l) { Troca(l, "|I155|1.1.1.01|", "|0|D|100|0|100|D|", "|0|D|90|0|90|D|"); }, Base::R),
        Caso(
            "REGRA_VALIDACAO_VALOR_CRED", "livro G", [](L l) { Troca(l, "|I155|3.1|", "|0|D|0|100|100|C|", "|0|D|0|90|90|C|"); }, Base::G),
        Caso(
            "REGRA_VALIDACAO_VALOR_CRED", "livro R", [](L l) { Troca(l, "|I155|3.1|", "|0|D|0|100|100|C|", "|0|D|0|90|90|C|"); }, Base::R),
        Caso(
            "REGRA_VALIDACAO_SALDO_INI_DIF_FIN", "o segundo mês",
            [](L l) {
                // The header and J900 are extended together because J900 has to repeat the
                // header's end date.
                Troca(l, "|0000|", "|31012024|", "|29022024|");
                Troca(l, "|J900|", "|31012024|", "|29022024|");
                // January leaves the cash account at 100 D, and February opens it at 0: that is
                // the break. Account 3.1 opens at 100 C as it should. The February lines go in
                // before I200, which keeps the I150 records together.
                Antes(l, "|I200|", {"|I150|01022024|29022024|", "|I155|1.1.1.01||0|D|0|0|0|D|", "|I155|3.1||100|C|0|0|100|C|"});
            },
            Base::G),
        Caso(
            "REGRA_CONTINUIDADE_SALDOS_PERIODICOS", "o primeiro mês depois do início", [](L l) { Troca(l, "|I150|", "|01012024|", "|02012024|"); }, Base::G),
        Caso(
            "REGRA_CONTINUIDADE_SALDOS_PERIODICOS", "o último mês antes do fim",
            [](L l) {
                // The book now runs to the end of February while its only I150 ends on 31 January,
                // so the balances stop one month short of the end.
                Troca(l, "|0000|", "|31012024|", "|29022024|");
                Troca(l, "|J900|", "|31012024|", "|29022024|");
            },
            Base::G),
        Caso(
            "REGRA_CONTINUIDADE_SALDOS_PERIODICOS", "um mês faltando entre dois",
            [](L l) {
                // With the book ending on 31 March and periods for January and March only, the
                // first and the last month are right and February is the gap. March opens with
                // January's final balances, so the missing month shows by its dates and not by its
                // amounts.
                Troca(l, "|0000|", "|31012024|", "|31032024|");
                Troca(l, "|J900|", "|31012024|", "|31032024|");
                Antes(l, "|I200|", {"|I150|01032024|31032024|", "|I155|1.1.1.01||100|D|0|0|100|D|", "|I155|3.1||100|C|0|0|100|C|"});
            },
            Base::G),
        Caso("REGRA_DATA_MES", "I150 de dois meses",
             [](L l) {
                 // All three dates move together, so the single I150 covers the file exactly and
                 // is wrong only in spanning two months.
                 Troca(l, "|0000|", "|31012024|", "|29022024|");
                 Troca(l, "|I150|", "|31012024|", "|29022024|");
                 Troca(l, "|J900|", "|31012024|", "|29022024|");
             }),
        Caso("REGRA_DT_INI_INICIO_MES", "o segundo I150",
             [](L l) {
                 Troca(l, "|0000|", "|31012024|", "|29022024|");
                 Troca(l, "|J900|", "|31012024|", "|29022024|");
                 // Opens at 100 D, January's final balance, so the cash account carries over and
                 // the start on the 2nd is what is wrong.
                 Antes(l, "|I200|", {"|I150|02022024|29022024|", "|I155|1.1.1.01||100|D|0|0|100|D|"});
             }),
        Caso("REGRA_DT_FIN_FIM_MES", "o primeiro I150",
             [](L l) {
                 Troca(l, "|0000|", "|31012024|", "|29022024|");
                 Troca(l, "|J900|", "|31012024|", "|29022024|");
                 // The first period ends one day early and the next one, added below, starts on
                 // the 31st. No day is left out between them, so the fault lies in where the month
                 // is cut.
                 Troca(l, "|I150|", "|31012024|", "|30012024|");
                 Antes(l, "|I200|", {"|I150|31012024|29022024|", "|I155|1.1.1.01||100|D|0|0|100|D|"});
             }),
        Caso("REGRA_DUPLICIDADE_PERIODO_SALDO_PERIODICO", "o mesmo mês duas vezes",
             [](L l) { Antes(l, "|I200|", {"|I150|01012024|31012024|", "|I155|1.1.1.01||0|D|100|0|100|D|"}); }),
        Caso("REGRA_DATA_INTERVALO_DO_ARQUIVO", "I200", [](L l) { Troca(l, "|I200|", "|10012024|", "|01022024|"); }),
        Caso("REGRA_DATA_INTERVALO_DO_ARQUIVO", "I150", [](L l) { Troca(l, "|I150|", "|01012024|31012024|", "|01022024|29022024|"); }),
        Caso("REGRA_DATA_INTERVALO_DO_ARQUIVO", "I350", [](L l) { Antes(l, "|J001|", {"|I350|01022024|", "|I355|3.1||100|C|"}); }),
        Caso(
            "REGRA_DATA_INTERVALO_DO_ARQUIVO", "I300", [](L l) { Antes(l, "|J001|", {"|I300|01022024|", "|I310|1.1.1.01||0|0|"}); }, Base::B),
        Caso("LANCAMENTO_DESBALANCEADO", "livro G", [](L l) { Troca(l, "|I250|3.1|", "|100|C|", "|99,99|C|"); }),
        Caso(
            "LANCAMENTO_DESBALANCEADO", "livro R", [](L l) { Troca(l, "|I250|3.1|", "|100|C|", "|99,99|C|"); }, Base::R),
        Caso("REGRA_VALIDACAO_VL_LCTO_DEB", "livro G", [](L l) { Troca(l, "|I200|", "|100|", "|100,01|"); }),
        Caso(
            "REGRA_VALIDACAO_VL_LCTO_DEB", "livro R", [](L l) { Troca(l, "|I200|", "|100|", "|100,01|"); }, Base::R),
        Caso("REGRA_VALIDACAO_VL_LCTO_CRED", "livro G", [](L l) { Troca(l, "|I200|", "|100|", "|100,01|"); }),
        Caso(
            "REGRA_VALIDACAO_VL_LCTO_CRED", "livro R", [](L l) { Troca(l, "|I200|", "|100|", "|100,01|"); }, Base::R),
        Caso("REGRA_HISTORICO_OBRIGATORIO", "I250 sem histórico", [](L l) { Troca(l, "|I250|3.1|", "|VENDA|", "||"); }),
        // The closing.
        Caso("REGRA_VALIDACAO_SALDO_CONTA", "I355 contra o I155", [](L l) { Antes(l, "|J001|", {"|I350|31012024|", "|I355|3.1||50|C|"}); }),
        Caso("REGRA_REGISTRO_OBRIGATORIO_I350", "livro G", [](L l) { Troca(l, "|I200|", "|N|", "|E|"); }),
        Caso(
            "REGRA_REGISTRO_OBRIGATORIO_I350", "livro R", [](L l) { Troca(l, "|I200|", "|N|", "|E|"); }, Base::R),
        Caso("REGRA_VALIDACAO_CONTA_RESULTADO", "a receita depois do encerramento", [](L l) { Antes(l, "|J001|", {"|I350|31012024|", "|I355|3.1||100|C|"}); }),
        // The statements' rules, on the book with its statements.
        Caso(
            "REGRA_EXISTEM_2_NIVEIS_1", "sem o passivo", [](L l) { Troca(l, "|J100|2|", "|1||P|", "|1||A|"); }, Base::GComDemonstracoes),
        Caso(
            "REGRA_OCO_UNICA_NIVEL_1", "J150", [](L l) { Antes(l, "|J900|", {"|J150|3|4|T|1||DESPESAS|||0|D|D||"}); }, Base::GComDemonstracoes),
        Caso(
            "REGRA_NIVEL_1_INEXISTENTE", "J150", [](L l) { Troca(l, "|J150|1|", "|T|1|", "|T|2|"); }, Base::GComDemonstracoes),
        Caso(
            "REGRA_COD_AGL_DUPLICIDADE", "J100", [](L l) { Antes(l, "|J100|2|", {"|J100|1.1|D|2|1|A|CAIXA|0|D|0|D||"}); }, Base::GComDemonstracoes),
        Caso(
            "REGRA_VALIDA_NIVEL_AGL", "um nível saltado", [](L l) { Troca(l, "|J100|1.1|", "|D|2|", "|D|3|"); }, Base::GComDemonstracoes),
        Caso(
            "REGRA_VALIDA_NIVEL_AGL", "nível 1 com superior", [](L l) { Troca(l, "|J100|2|", "|T|1||P|", "|T|1|1|P|"); }, Base::GComDemonstracoes),
        Caso(
            "REGRA_COD_AGL_SUP_OBRIGATORIO", "J100", [](L l) { Troca(l, "|J100|1.1|", "|2|1|", "|2||"); }, Base::GComDemonstracoes),
        Caso(
            "REGRA_COD_AGL_DE_NIVEL_SUPERIOR_INVALIDO", "sob uma linha de detalhe", [](L l) { Troca(l, "|J100|2.1|", "|2|2|P|", "|2|1.1|P|"); }, Base::GComDemonstracoes),
        Caso(
            "REGRA_COD_AGL_DE_NIVEL_SUPERIOR_INVALIDO", "sob uma linha ausente", [](L l) { Troca(l, "|J100|2.1|", "|2|2|P|", "|2|9|P|"); }, Base::GComDemonstracoes),
        Caso(
            "REGRA_AGLUTINACAO_EM_SINTETICA", "I052", [](L l) { Antes(l, "|I050|01012024|04|S|1|", {"|I052||1|"}); }, Base::GComDemonstracoes),
        Caso(
            "REGRA_SOMA_DAS_PARCELAS_BALANCO_INI", "J100", [](L l) { Troca(l, "|J100|1|", "|0|D|100|", "|10|D|100|"); }, Base::GComDemonstracoes),
        Caso(
            "REGRA_SOMA_DAS_PARCELAS_BALANCO_FIN", "J100", [](L l) { Troca(l, "|J100|1|", "|100|D|", "|90|D|"); }, Base::GComDemonstracoes),
        Caso(
            "REGRA_SOMA_NIVEIS_DRE", "J150", [](L l) { Troca(l, "|J150|1|", "|100|C|", "|90|C|"); }, Base::GComDemonstracoes),
        Caso(
            "REGRA_VALIDA_ATIVO_PASSIVO_INI", "o ativo maior",
            [](L l) {
                // The total and its only detail line are both raised to 10, so the sum of the
                // parts still agrees. Assets then open at 10 against liabilities of 0, which is
                // the difference this rule looks for.
                Troca(l, "|J100|1|", "|0|D|100|", "|10|D|100|");
                Troca(l, "|J100|1.1|", "|0|D|100|", "|10|D|100|");
            },
            Base::GComDemonstracoes),
        Caso(
            "REGRA_BALANCO_SALDO_INI", "o ativo maior",
            [](L l) {
                // The same edits as the case before, on purpose: this file must be refused under
                // two names. Since a fault may name only one rule, the check has to give a
                // separate fault for each.
                Troca(l, "|J100|1|", "|0|D|100|", "|10|D|100|");
                Troca(l, "|J100|1.1|", "|0|D|100|", "|10|D|100|");
            },
            Base::GComDemonstracoes),
        Caso(
            "REGRA_VALIDA_ATIVO_PASSIVO_FIN", "o passivo menor",
            [](L l) {
                // Both the total and the detail of the liabilities go down to 90, so they still
                // add up, and the assets at 100 no longer match them.
                Troca(l, "|J100|2|", "|100|C|", "|90|C|");
                Troca(l, "|J100|2.1|", "|100|C|", "|90|C|");
            },
            Base::GComDemonstracoes),
        Caso(
            "REGRA_BALANCO_SALDO_FIN", "o passivo menor",
            [](L l) {
                // The same file as for the previous rule, which must also be refused under this
                // name.
                Troca(l, "|J100|2|", "|100|C|", "|90|C|");
                Troca(l, "|J100|2.1|", "|100|C|", "|90|C|");
            },
            Base::GComDemonstracoes),
        Caso(
            "REGRA_OBRIGATORIO_I052", "conta analítica do balanço", [](L l) { l.remove(Indice(l, "|I052||1.1|")); }, Base::GComDemonstracoes),
        Caso(
            "REGRA_OBRIGATORIO_I052", "conta analítica de resultado", [](L l) { l.remove(Indice(l, "|I052||3.1|")); }, Base::GComDemonstracoes),
        Caso(
            "REGRA_OBRIGATORIO_I052_MESMO_GRUPO", "resultado no balanço", [](L l) { Troca(l, "|I052||3.1|", "|3.1|", "|2.1|"); }, Base::GComDemonstracoes),
        Caso(
            "REGRA_OBRIGATORIO_I052_MESMO_GRUPO", "ativo no passivo", [](L l) { Troca(l, "|I052||1.1|", "|1.1|", "|2.1|"); }, Base::GComDemonstracoes),
        Caso(
            "REGRA_VALIDA_BALANCO_SALDO_FIN", "J100 contra o I155", [](L l) { Troca(l, "|I155|1.1.1.01|", "|0|D|100|0|100|D|", "|0|D|100|10|90|D|"); }, Base::GComDemonstracoes),
        Caso(
            "REGRA_VALIDA_SALDO_COM_DRE", "J150 contra o I355", [](L l) { Antes(l, "|J001|", {"|I350|31012024|", "|I355|3.1||90|C|"}); }, Base::GComDemonstracoes),
    };
    return casos;
}

// The sides the manual lets pass: each file passes the check whole, every rule read.
struct LadoQuePassa {
    const char* regra;
    const char* lado;
    Base base;
    // Called without asking whether it is set, unlike the edits of the wrong files, so each row
    // must give one. An empty std::function would throw when called.
    Edita noCorpo;
};
// These files must come out with no fault at all, even with every rule read, so each row also
// changes whatever depends on its main edit. A start on the 15th, for example, moves 0000, I150
// and J900 together, and moves the entry from the 10th to the 20th, as it would otherwise fall
// before the period.
const std::vector<LadoQuePassa>& LadosQuePassam() {
    using L = QStringList&;
    static const std::vector<LadoQuePassa> lados = {
        {"REGRA_INICIO_PERIODO", "IND_SIT_INI_PER 1", Base::G, [](L l) { Troca(l, "|0000|", "|01012024|31012024|EMPRESA|11222333000181|SP||3550308|||0|", "|15012024|31012024|EMPRESA|11222333000181|SP||3550308|||1|"); Troca(l, "|I150|", "|01012024|", "|15012024|"); Troca(l, "|I200|", "|10012024|", "|20012024|"); Troca(l, "|J900|", "|01012024|", "|15012024|"); }},
        {"REGRA_INICIO_PERIODO", "IND_SIT_INI_PER 2", Base::G, [](L l) { Troca(l, "|0000|", "|01012024|31012024|EMPRESA|11222333000181|SP||3550308|||0|", "|15012024|31012024|EMPRESA|11222333000181|SP||3550308|||2|"); Troca(l, "|I150|", "|01012024|", "|15012024|"); Troca(l, "|I200|", "|10012024|", "|20012024|"); Troca(l, "|J900|", "|01012024|", "|15012024|"); }},
        {"REGRA_FIM_PERIODO", "IND_SIT_ESP 4", Base::G, [](L l) { Troca(l, "|0000|", "|31012024|EMPRESA|11222333000181|SP||3550308|||", "|27012024|EMPRESA|11222333000181|SP||3550308||4|"); Troca(l, "|I150|", "|31012024|", "|27012024|"); Troca(l, "|J900|", "|31012024|", "|27012024|"); }},
        {"REGRA_ENCERRAMENTO_EXERCICIO", "livro A", Base::A, [](L l) { Troca(l, "|I030|", "|31122024|", "|31012024|"); }},
        {"LANCAMENTO_DESBALANCEADO", "livro A", Base::A, [](L l) { Troca(l, "|I250|3.1|", "|100|C|", "|99,99|C|"); Troca(l, "|I155|3.1|", "|0|100|100|C|", "|0|99,99|99,99|C|"); }},
        {"REGRA_VALIDACAO_VL_LCTO_DEB", "livro A", Base::A, [](L l) { Troca(l, "|I200|", "|100|", "|100,01|"); }},
        {"REGRA_REGISTRO_OBRIGATORIO", "FCONT: I350 sem I355", Base::Fcont, [](L l) { Antes(l, "|J001|", {"|I350|31122024|"}); }},
        {"REGRA_CAMPO_OBRIGATORIO_NIRE", "IND_NIRE 1 com o NIRE da UF", Base::G, [](L l) { Troca(l, "|0000|", "|3550308|||0|0|", "|3550308|||0|1|"); Troca(l, "|I030|", "|EMPRESA||", "|EMPRESA|35300000001|"); }},
    };
    return lados;
}

using Conferencia = std::unique_ptr<taxfiles::ConferenciaLeiaute>;
// Gives back the finished check itself, for the tests that ask it for the rules it raised. The
// faults conclui returns are dropped here; Faltas is the one that keeps them. With todas true
// every rule is read, with false only those the table has switched on, as in the program.
Conferencia Le(const VerificadorLeiaute& v, const QStringList& l, bool todas) {
    auto c = std::make_unique<taxfiles::ConferenciaLeiaute>(v, todas);
    c->acrescenta(arquivo(l));
    c->conclui();
    return c;
}
QStringList Faltas(const VerificadorLeiaute& v, const QStringList& l, bool todas) {
    // The same run as in Le, in the same order: the whole file is fed first, then conclui closes
    // the check and gives the faults.
    taxfiles::ConferenciaLeiaute c(v, todas);
    c.acrescenta(arquivo(l));
    return c.conclui();
}

// The rule names a fault line carries ("linha 3 (I030): REGRA_X: ...").
QStringList NomesNaFalta(const QString& falta) {
    QStringList nomes;
    for (const QString& n : VerificadorLeiaute::RegrasDaConferencia())
        for (qsizetype i = falta.indexOf(n); i >= 0; i = falta.indexOf(n, i + 1)) {
            // Several names begin with another one: REGRA_REGISTRO_OBRIGATORIO is the start of
            // REGRA_REGISTRO_OBRIGATORIO_I350. A match counts only if the name ends there, that
            // is, if no underscore, letter or digit follows. At the end of the text the character
            // is null and the match counts. A name found twice is listed twice, so the callers see
            // repeats too.
            const QChar depois = i + n.size() < falta.size() ? falta.at(i + n.size()) : QChar();
            if (depois != '_' && !depois.isLetterOrNumber()) nomes << n;
        }
    return nomes;
}

// Each wrong file of the list is refused by the check as the program runs it,
// a fault naming its rule once and no fault naming two; the book it starts
// from passes whole. A rule switched off in the table, or a row dropped from
// it, leaves its wrong files written: this test fails.
TEST(VerificadorLeiaute, EachRuleTheWritersCanBreakIsRefusedNamingIt) {
    const VerificadorLeiaute ecd = VerificadorLeiaute::Ecd(), fcont = VerificadorLeiaute::Fcont();
    // The return type is written out so that a reference comes back; a plain lambda would copy a
    // whole checker at each call.
    const auto verificador = [&](Base b) -> const VerificadorLeiaute& { return b == Base::Fcont ? fcont : ecd; };
    // The one place where the layouts differ in closing: the FCONT has no 0990.
    const auto fechado = [](Base b, const QStringList& corpo) { return Fechado(corpo, b != Base::Fcont); };
    // Matches anything shaped like a rule's name, known or not. NomesNaFalta can only find names
    // of the check's own list, so a misspelt name in a message would pass it unseen; this pattern
    // catches it.
    static const QRegularExpression nomeDeRegra("\\b(?:REGRA_|LANCAMENTO_|CONJUNTO_|CARACTERE_)[A-Za-z0-9_]+");
    const QStringList doCodigo = VerificadorLeiaute::RegrasDaConferencia();
    // The starting books come first: if one of them had a fault already, a wrong file made from it
    // would prove nothing about its own edit.
    for (const Base b : {Base::G, Base::GComDemonstracoes, Base::R, Base::A, Base::B, Base::Z, Base::Fcont})
        EXPECT_EQ(Faltas(verificador(b), fechado(b, Corpo(b)), true).join('\n').toStdString(), "") << "livro " << NomeBase(b);
    for (const CasoRegra& c : CasosRegras()) {
        // Adds the rule, the side and the book to each failure below, which would otherwise not
        // say which of the many cases it came from.
        SCOPED_TRACE(QString("%1 (%2, livro %3)").arg(c.regra, QString::fromUtf8(c.lado), NomeBase(c.base)).toStdString());
        const QString regra = QString::fromLatin1(c.regra);
        const VerificadorLeiaute& v = verificador(c.base);
        QStringList corpo = Corpo(c.base);
        // The order matters: edit the body, close the file, then edit the counts. A count edited
        // before Fechado would not exist yet, and a body edited after it would leave the counts
        // wrong.
        if (c.noCorpo) c.noCorpo(corpo);
        QStringList l = fechado(c.base, corpo);
        if (c.noFechado) c.noFechado(l);
        // The same file is read twice: with every rule, and with the table's switches as in the
        // program. A rule that shows only in the first reading is one the check knows and the
        // table has turned off.
        const QStringList todas = Faltas(v, l, true), doPrograma = Faltas(v, l, false);
        for (const QString& f : todas) {
            EXPECT_LE(NomesNaFalta(f).size(), 1) << f.toStdString();
            // A rule's name in a fault is one the check raises, never text of its own.
            for (auto it = nomeDeRegra.globalMatch(f); it.hasNext();)
                EXPECT_TRUE(doCodigo.contains(it.next().captured(0))) << f.toStdString();
        }
        // Asks the check for the rules it raised, apart from the text of the faults. The count
        // below looks at the text, so both the record of the rule and its message have to be
        // right.
        const bool recusada = Le(v, l, false)->regras().contains(regra);
        EXPECT_TRUE(Le(v, l, true)->regras().contains(regra)) << todas.join('\n').toStdString();
        EXPECT_TRUE(VerificadorLeiaute::RegraConferida(regra)) << "a tabela não confere a regra";
        EXPECT_TRUE(recusada) << doPrograma.join('\n').toStdString();
        int nomeando = 0;
        // Adds 1 for a fault whose list of names is exactly this rule. A fault that also names
        // another rule, or names this one twice, does not count.
        for (const QString& f : doPrograma) nomeando += NomesNaFalta(f) == QStringList{regra};
        EXPECT_GE(nomeando, 1) << doPrograma.join('\n').toStdString();
    }
    for (const LadoQuePassa& p : LadosQuePassam()) {
        QStringList corpo = Corpo(p.base);
        // No closed-file edit here: the counts of a passing file must stay as Fechado makes them.
        // The check then reads every rule, so a side let through only by a switched-off rule would
        // still be found.
        p.noCorpo(corpo);
        EXPECT_EQ(Faltas(verificador(p.base), fechado(p.base, corpo), true).join('\n').toStdString(), "") << p.regra << " (" << p.lado << ")";
    }
}

// The table is the one switch: every rule name the check raises is its row,
// every row it holds a name the check raises with its wrong file in the list
// above; a row the check does not raise is a warning of the manual. And the
// table holds every rule of the authority's list (the copy in dados/leiautes).
TEST(VerificadorLeiaute, TheRulesTableCoversTheAuthoritysListAndEachHeldRuleHasItsWrongFile) {
    // Read from the same folder as the layouts, and as UTF-8. If it cannot be opened the test
    // stops, since an empty list of names would satisfy the comparison at the end.
    QFile lista(PastaLeiautes() + "/ecd-regras.md");
    ASSERT_TRUE(lista.open(QIODevice::ReadOnly)) << lista.fileName().toStdString();
    const QString texto = QString::fromUtf8(lista.readAll());
    QSet<QString> nomes;
    // "REGRA_X_DEB` / `_CRED": the second name is the first's stem with its ending.
    static const QRegularExpression nome("`((?:REGRA_|LANCAMENTO_|CONJUNTO_|CARACTERE_)[A-Za-z0-9_]*)`(?:\\s*/\\s*`(_[A-Z]+)`)?");
    for (auto it = nome.globalMatch(texto); it.hasNext();) {
        const auto m = it.next();
        nomes.insert(m.captured(1));
        // For the short form, the first name is cut at its last underscore and the second ending
        // is put on: REGRA_VALIDACAO_VALOR_DEB with _CRED gives REGRA_VALIDACAO_VALOR_CRED.
        if (m.hasCaptured(2)) nomes.insert(m.captured(1).left(m.captured(1).lastIndexOf('_')) + m.captured(2));
    }
    // Written "REGRA_IGUAL_DT_INI/_FIN_REG0000" in the list.
    nomes.remove("REGRA_IGUAL_DT_INI");
    // The two full names are put in by hand, as the pattern does not build them from that way of
    // writing.
    nomes << "REGRA_IGUAL_DT_INI_REG0000"
          << "REGRA_IGUAL_DT_FIN_REG0000";
    // Guards against a pattern that stops matching: with few or no names found, the loop over them
    // at the end would pass without checking much. The same goes for the check's own list below.
    ASSERT_GT(nomes.size(), 70);

    const QStringList doCodigo = VerificadorLeiaute::RegrasDaConferencia();
    ASSERT_GT(doCodigo.size(), 70);
    // The names that have a wrong file, and the names met in the table. The loops below compare
    // these with the check's list and the authority's, in both directions where both must agree.
    QSet<QString> comArquivo, naTabela;
    for (const CasoRegra& c : CasosRegras()) comArquivo.insert(QString::fromLatin1(c.regra));
    for (const auto& r : VerificadorLeiaute::RegrasEcd()) {
        // Tested before the insert, because a set would silently merge the second row with the
        // first.
        EXPECT_FALSE(naTabela.contains(r.nome)) << r.nome.toStdString() << " duas vezes na tabela";
        naTabela.insert(r.nome);
        // A row switched on promises that the check raises the rule, so the name must be in the
        // check's list. A row switched off must give its reason.
        if (r.conferida) {
            EXPECT_TRUE(doCodigo.contains(r.nome)) << r.nome.toStdString() << " conferida sem que a conferência a levante";
        } else {
            EXPECT_FALSE(r.porque.isEmpty()) << r.nome.toStdString() << " não conferida sem dizer por quê";
        }
        // Applies to rows switched on and off alike: a name the check never raises is accepted
        // only if its reason says "warning".
        if (!doCodigo.contains(r.nome)) {
            EXPECT_TRUE(r.porque.contains("warning")) << r.nome.toStdString() << " fora da conferência sem ser um aviso";
        }
    }
    // The other direction: a rule added to the check must get both a row in the table and a wrong
    // file. As the test above requires each rule with a wrong file to be switched on, a rule the
    // check raises cannot be turned off quietly.
    for (const QString& n : doCodigo) {
        EXPECT_TRUE(naTabela.contains(n)) << n.toStdString() << " levantada pela conferência e fora da tabela";
        EXPECT_TRUE(comArquivo.contains(n)) << n.toStdString() << " sem arquivo errado de propósito";
    }
    // Finds a wrong file written for a misspelt or withdrawn name.
    for (const QString& n : comArquivo) EXPECT_TRUE(doCodigo.contains(n)) << n.toStdString() << " da lista de arquivos errados não é levantada";
    for (const QString& n : nomes) EXPECT_TRUE(naTabela.contains(n)) << n.toStdString() << " da lista fora da tabela";
}

// The writers feed the check the bytes as they go out: pieces cut anywhere,
// a line's end among them, read as the whole file.
TEST(VerificadorLeiaute, AFileFedInPiecesReadsAsTheWhole) {
    const VerificadorLeiaute v = VerificadorLeiaute::Ecd();
    QStringList l = Bom;
    // One wrong field, so that the answer has something in it. For a sound file the comparison
    // would be between two empty lists and would show little.
    l[7] = "|I010|Q|9.00|";
    const QByteArray bytes = arquivo(l);
    const QStringList inteiro = v.verifica(bytes);
    ASSERT_FALSE(inteiro.isEmpty());
    // A step of 1 puts each byte in its own piece, so CR and LF always arrive apart. The larger
    // steps cut lines and fields at varying places, and 64 can bring the end of one line and the
    // start of the next together.
    for (const qsizetype passo : {1, 2, 7, 64}) {
        taxfiles::ConferenciaLeiaute c(v);
        // The last piece is usually shorter than the step, and the min keeps the slice inside the
        // bytes, as sliced requires. The view copies nothing and stays valid because bytes
        // outlives the loop.
        for (qsizetype i = 0; i < bytes.size(); i += passo) c.acrescenta(QByteArrayView(bytes).sliced(i, std::min(passo, bytes.size() - i)));
        // Compares the whole list, so the text, the line numbers in it and the order of the faults
        // must not depend on the cuts.
        EXPECT_EQ(c.conclui(), inteiro) << passo;
    }
    taxfiles::ConferenciaLeiaute semFim(v);
    // Takes away the final CR LF, so the last line is still open when conclui is called. The check
    // must report it then, as no more bytes will come.
    semFim.acrescenta(bytes.chopped(2));
    EXPECT_TRUE(semFim.conclui().contains("o arquivo não termina em CR LF"));
}

// A table that cannot be read, or lacks the layout, is a fault named in the
// checker's answer, never an empty table to crash on.
TEST(VerificadorLeiaute, AMissingTableIsNamedNotACrash) {
    // A folder the test does not create, under the temporary folder, so the file is not expected
    // to exist.
    const QString ausente = QDir::temp().filePath("zeko-sem-tabela/ecd-layouts.tsv");
    const VerificadorLeiaute semArquivo(ausente, "9");
    EXPECT_FALSE(semArquivo.carregado());
    const QStringList faltas = semArquivo.verifica(arquivo(Bom));
    // One fault for the whole file, not one for each line. The ASSERT also protects the access to
    // faltas[0] that follows.
    ASSERT_EQ(faltas.size(), 1);
    EXPECT_TRUE(faltas[0].startsWith("tabela de leiautes não encontrada: " + ausente)) << faltas[0].toStdString();

    QTemporaryFile outro;
    ASSERT_TRUE(outro.open());
    // A table that can be read but whose only row is of layout 9. The checker is then asked for
    // layout 7, which separates this fault from that of a file not found.
    outro.write("layout\trecord\n9\t0000\n");
    // Closing writes the buffered text to disk before the checker opens the file by its name. The
    // file itself stays until outro is destroyed at the end of the test.
    outro.close();
    const VerificadorLeiaute semLeiaute(outro.fileName(), "7");
    // The full answer is compared, so the fault must stand alone and name both the layout asked
    // for and the table's path.
    EXPECT_EQ(semLeiaute.verifica(arquivo(Bom)), QStringList{"tabela de leiautes sem o leiaute 7: " + outro.fileName()});
}

} // namespace
} // namespace zeko::test
