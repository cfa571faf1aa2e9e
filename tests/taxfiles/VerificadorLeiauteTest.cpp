// The program's check of the layouts: a sound small file passes, and each kind
// of structural fault and each rule across records is found, named as the
// authority names it; a file fed in pieces reads as the whole.
#include "support/VerificadorLeiaute.h"

#include <QDir>
#include <QTemporaryFile>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace zeko::test {
namespace {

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
    "|I030|TERMO DE ABERTURA|1|LIVRO|35|EMPRESA||11222333000181|||SAO PAULO|31122024|",
    "|I990|4|",
    "|J001|0|",
    "|J900|TERMO DE ENCERRAMENTO|1|LIVRO|EMPRESA|35|01012024|31012024|",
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
        // The rules across records of the authority's validation.
        {"a book ending inside a month", [](QStringList& l) { l[0].replace("|31012024|", "|27012024|"); },
         "REGRA_FIM_PERIODO: DT_FIN 27/01/2024"},
        {"a special situation may end inside a month: the month of I150 beyond the end",
         [](QStringList& l) {
             l[0].replace("|31012024|", "|27012024|").replace("|3550308|||0|", "|3550308||4|0|");
             l.insert(9, "|I150|01012024|31012024|");
         },
         "REGRA_DATA_INTERVALO_DO_ARQUIVO: DT_FIN 31/01/2024 fora do período do arquivo, 01/01/2024 a 27/01/2024"},
        {"an entry after the period", [](QStringList& l) { l.insert(9, "|I200|1|01022024|10|N||"); },
         "REGRA_DATA_INTERVALO_DO_ARQUIVO: DT_LCTO 01/02/2024"},
        {"a balance period of two months",
         [](QStringList& l) {
             l[0].replace("|31012024|", "|29022024|");
             l.insert(9, "|I150|01012024|29022024|");
         },
         "REGRA_DATA_MES"},
        {"a later balance period starting inside its month",
         [](QStringList& l) {
             l[0].replace("|31012024|", "|29022024|");
             l.insert(9, "|I150|02022024|29022024|");
             l.insert(9, "|I150|01012024|31012024|");
         },
         "REGRA_DT_INI_INICIO_MES"},
        {"the fiscal year ending inside the book without its closing",
         [](QStringList& l) { l[8].replace("|31122024|", "|31012024|"); }, "REGRA_ENCERRAMENTO_EXERCICIO"},
        {"the fiscal year ending inside the book without its statements",
         [](QStringList& l) {
             l[8].replace("|31122024|", "|31012024|");
             l.insert(9, "|I350|31012024|");
         },
         "REGRA_REGISTRO_OBRIGATORIO_J005_FIM_EXERCICIO"},
        {"a result account not at zero after the closing",
         [](QStringList& l) {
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
        QStringList l = bom;
        c.estraga(l);
        const QString faltas = v.verifica(arquivo(l)).join('\n');
        EXPECT_TRUE(faltas.contains(QString::fromUtf8(c.falta))) << c.porque << ":\n"
                                                                 << faltas.toStdString();
    }
}

// The writers feed the check the bytes as they go out: pieces cut anywhere,
// a line's end among them, read as the whole file.
TEST(VerificadorLeiaute, AFileFedInPiecesReadsAsTheWhole) {
    const VerificadorLeiaute v = VerificadorLeiaute::Ecd();
    QStringList l = Bom;
    l[7] = "|I010|Q|9.00|";
    const QByteArray bytes = arquivo(l);
    const QStringList inteiro = v.verifica(bytes);
    ASSERT_FALSE(inteiro.isEmpty());
    for (const qsizetype passo : {1, 2, 7, 64}) {
        taxfiles::ConferenciaLeiaute c(v);
        for (qsizetype i = 0; i < bytes.size(); i += passo) c.acrescenta(QByteArrayView(bytes).sliced(i, std::min(passo, bytes.size() - i)));
        EXPECT_EQ(c.conclui(), inteiro) << passo;
    }
    taxfiles::ConferenciaLeiaute semFim(v);
    semFim.acrescenta(bytes.chopped(2));
    EXPECT_TRUE(semFim.conclui().contains("o arquivo não termina em CR LF"));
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
