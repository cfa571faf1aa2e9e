// The record-table checker itself: a sound small file passes, and each kind of
// structural fault is found.
#include "support/VerificadorLeiaute.h"

#include <QDir>
#include <QTemporaryFile>
#include <gtest/gtest.h>

#include <functional>

namespace zeko::test {
namespace {

const QStringList Bom = {
    "|0000|LECD|01012024|31122024|EMPRESA|11222333000181|SP||3550308|||0|0|0||0|0||N|N|0|0||",
    "|0001|0|",
    "|0007|00||",
    "|0990|4|",
    "|C001|1|",
    "|C990|2|",
    "|I001|0|",
    "|I010|G|9.00|",
    "|I030|TERMO DE ABERTURA|1|LIVRO|35|EMPRESA||11222333000181|||SAO PAULO|31122024|",
    "|I990|4|",
    "|J001|0|",
    "|J900|TERMO DE ENCERRAMENTO|1|LIVRO|EMPRESA|35|01012024|31122024|",
    "|J930|MARIA|52998224725|Diretor|203|||||||S|",
    "|J990|4|",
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
    "|9900|J930|1|",
    "|9900|J990|1|",
    "|9900|9001|1|",
    "|9900|9900|18|",
    "|9900|9990|1|",
    "|9900|9999|1|",
    "|9990|21|",
    "|9999|35|",
};

QByteArray arquivo(const QStringList& linhas) { return (linhas.join("\r\n") + "\r\n").toLatin1(); }

TEST(VerificadorLeiaute, ASoundFilePassesAndEachFaultIsFound) {
    VerificadorLeiaute v = VerificadorLeiaute::Ecd();
    ASSERT_TRUE(v.carregado()) << v.erro().toStdString();
    const QStringList bom = Bom;
    EXPECT_EQ(v.verifica(arquivo(bom)).join('\n').toStdString(), "");

    struct Caso {
        const char* porque;
        std::function<void(QStringList&)> estraga;
        const char* falta;
    };
    const Caso casos[] = {
        {"header line count", [](QStringList& l) { l[8].replace("|35|", "|33|"); }, "I030 diz 33"},
        {"unknown record", [](QStringList& l) { l[7] = "|I011|G|9.00|"; }, "registro desconhecido"},
        {"field count", [](QStringList& l) { l[7] = "|I010|G|"; }, "2 campos, o registro tem 3"},
        {"date format", [](QStringList& l) { l[0].replace("|01012024|", "|1012024|"); }, "DT_INI"},
        {"value outside its list", [](QStringList& l) { l[7] = "|I010|Q|9.00|"; }, "valor fora da lista"},
        {"child without parent", [](QStringList& l) { l.insert(7, "|I030|TERMO DE ABERTURA|1|L|35|E||11222333000181|||X|31122024|"); }, "sem registro pai"},
        {"block count", [](QStringList& l) { l[9] = "|I990|5|"; }, "conta 5 linhas, são 4"},
        {"block order", [](QStringList& l) { l.move(6, 10); }, "fora de ordem"},
        {"9900 count", [](QStringList& l) { l[22] = "|9900|I010|2|"; }, "9900 de I010 diz 2"},
        {"9900 with a code absent", [](QStringList& l) { l[22] = "|9900|I012|0|"; }, "9900 não lista I010"},
        {"line end", [](QStringList& l) { l[3] += "\n"; }, "sem CR LF"},
        // The books' own rules.
        {"block C in a book A", [](QStringList& l) { l[7] = "|I010|A|9.00|"; }, "livro A não leva o registro C001"},
        {"book G without block C", [](QStringList& l) { l.remove(4, 2); }, "livro G sem o registro C001"},
        {"entries in a book B", [](QStringList& l) { l[7] = "|I010|B|9.00|"; l.insert(9, "|I200|1|10012024|10|N||"); },
         "livro B não leva o registro I200"},
        {"no legal responsible", [](QStringList& l) { l[12].replace("|S|", "|N|"); }, "IND_RESP_LEGAL = S: 0"},
        {"two legal responsibles", [](QStringList& l) { l.insert(12, l[12]); }, "IND_RESP_LEGAL = S: 2"},
        {"a qualification J930 does not take", [](QStringList& l) { l[12].replace("|203|", "|910|"); }, "COD_ASSIN"},
        {"the accountant without an e-mail", [](QStringList& l) { l[12] = "|J930|JOSE|11144477735|Contador|900|SP1||||||S|"; },
         "contador (900) sem EMAIL"},
        {"the accountant without a telephone",
         [](QStringList& l) { l[12] = "|J930|JOSE|11144477735|Contador|900|SP1|c@x.com|||||S|"; }, "contador (900) sem FONE"},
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
             l.insert(11, "|J150|2|4|T|1||DESPESAS|||5|D|D||");
             l.insert(11, "|J150|1|3|T|1||RECEITAS|||10|C|R||");
             l.insert(11, "|J005|01012024|31122024|1||");
         },
         "J150 com NIVEL_AGL = 1: 2, deve ser exatamente um"},
        {"a balance of an account not in the chart",
         [](QStringList& l) { l.insert(9, "|I155|1.1||0|D|1|0|1|D|"); l.insert(9, "|I150|01012024|31012024|"); },
         "conta \"1.1\" sem I050"},
    };
    for (const Caso& c : casos) {
        QStringList l = bom;
        c.estraga(l);
        const QString faltas = v.verifica(arquivo(l)).join('\n');
        EXPECT_TRUE(faltas.contains(QString::fromUtf8(c.falta))) << c.porque << ":\n"
                                                                 << faltas.toStdString();
    }
}

// A table that cannot be read, or lacks the layout, is a fault named in the
// checker's answer, never an empty table to crash on.
TEST(VerificadorLeiaute, AMissingTableIsNamedNotACrash) {
    const QString ausente = QDir::temp().filePath("zeko-sem-tabela/ecd-layouts.tsv");
    const VerificadorLeiaute semArquivo(ausente, "9");
    EXPECT_FALSE(semArquivo.carregado());
    const QStringList faltas = semArquivo.verifica(arquivo(Bom));
    ASSERT_EQ(faltas.size(), 1);
    EXPECT_TRUE(faltas[0].startsWith("tabela de leiautes não encontrada: " + ausente)) << faltas[0].toStdString();

    QTemporaryFile outro;
    ASSERT_TRUE(outro.open());
    outro.write("layout\trecord\n9\t0000\n");
    outro.close();
    const VerificadorLeiaute semLeiaute(outro.fileName(), "7");
    EXPECT_EQ(semLeiaute.verifica(arquivo(Bom)), QStringList{"tabela de leiautes sem o leiaute 7: " + outro.fileName()});
}

} // namespace
} // namespace zeko::test
