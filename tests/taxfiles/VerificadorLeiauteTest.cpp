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

QString codigo(const QString& l) { return l.section('|', 1, 1); }

// The body with each block's x990, block 9 and the line counts.
QStringList Fechado(const QStringList& corpo) {
    QStringList l;
    QChar bloco;
    int noBloco = 0;
    QStringList codigos;
    QHash<QString, int> contagem;
    auto poe = [&](const QString& linha) {
        l << linha;
        const QString c = codigo(linha);
        if (!contagem.contains(c)) codigos << c;
        ++contagem[c];
    };
    auto fecha = [&] {
        if (!bloco.isNull()) poe("|" + QString(bloco) + "990|" + QString::number(noBloco + 1) + "|");
    };
    for (const QString& linha : corpo) {
        const QChar b = codigo(linha).at(0);
        if (b != bloco) {
            fecha();
            bloco = b;
            noBloco = 0;
        }
        poe(linha);
        ++noBloco;
    }
    fecha();
    poe("|9001|0|");
    const QStringList listados = QStringList(codigos) << "9900"
                                                      << "9990"
                                                      << "9999";
    for (const QString& c : listados)
        l << QString("|9900|%1|%2|").arg(c).arg(c == "9900" ? int(listados.size()) : c == "9990" || c == "9999" ? 1
                                                                                                                : contagem.value(c));
    l << QString("|9990|%1|").arg(int(listados.size()) + 3) << QString("|9999|%1|").arg(l.size() + 1);
    for (QString& linha : l) linha.replace("|#|", QString("|%1|").arg(l.size()));
    return l;
}

qsizetype Indice(const QStringList& l, const QString& comeco) {
    for (qsizetype i = 0; i < l.size(); ++i)
        if (l[i].startsWith(comeco)) return i;
    ADD_FAILURE() << "sem a linha " << comeco.toStdString();
    return 0;
}
void Troca(QStringList& l, const QString& comeco, const QString& de, const QString& para) {
    QString& x = l[Indice(l, comeco)];
    EXPECT_TRUE(x.contains(de)) << x.toStdString() << " sem " << de.toStdString();
    x.replace(de, para);
}
void Antes(QStringList& l, const QString& comeco, const QStringList& novas) {
    const qsizetype i = Indice(l, comeco);
    for (qsizetype k = novas.size(); k-- > 0;) l.insert(i, novas[k]);
}

struct CasoRegra {
    const char* regra;
    std::function<void(QStringList&)> noCorpo;   // the body's edit
    std::function<void(QStringList&)> noFechado; // the closed file's, for the counts
};

// One file made wrong on purpose for each rule the check holds.
const std::vector<CasoRegra>& CasosRegras() {
    using L = QStringList&;
    static const std::vector<CasoRegra> casos = {
        {"CONJUNTO_CARACTERES", [](L l) { Troca(l, "|I200|", "|N|", QString::fromLatin1("|N\x85|")); }, {}},
        {"CARACTERE_CONTROLE", [](L l) { Troca(l, "|I250|1.1", "VENDA", "VEN\tDA"); }, {}},
        {"REGRA_HIERARQUIA_ARQUIVO", [](L l) { Antes(l, "|I030|", {"|I155|1.1.1.01||0|D|0|0|0|D|"}); }, {}},
        {"REGRA_OCORRENCIA_UNITARIA_ARQ", [](L l) { Antes(l, "|I010|", {"|I010|G|9.00|"}); }, {}},
        {"REGRA_REGISTRO_OBRIGATORIO", [](L l) { l.remove(Indice(l, "|I250|1.1"), 2); }, {}},
        {"REGRA_REGISTRO_NAO_SE_APLICA", [](L l) { Troca(l, "|I010|", "|G|", "|B|"); }, {}},
        {"REGRA_QTD_LIN_BLOCOx", {}, [](L l) { Troca(l, "|I990|", "|I990|", "|I990|1"); }},
        {"REGRA_QTD_REG_BLC", {}, [](L l) { Troca(l, "|9900|I050|", "|6|", "|5|"); }},
        {"REGRA_QTD_REG_BLC_OBRIGATORIO", {}, [](L l) { Troca(l, "|9900|I050|", "|I050|", "|I051|"); }},
        {"REGRA_IGUAL_QTD_LIN_REG9999", {}, [](L l) { Troca(l, "|J900|", "|EMPRESA|", "|EMPRESA|1"); }},
        {"REGRA_INICIO_PERIODO", [](L l) { Troca(l, "|0000|", "|01012024|", "|15012024|"); }, {}},
        {"REGRA_FIM_PERIODO", [](L l) { Troca(l, "|0000|", "|31012024|", "|27012024|"); }, {}},
        {"REGRA_DATA_INI_MAIOR", [](L l) { Troca(l, "|I150|", "|01012024|31012024|", "|31012024|01012024|"); }, {}},
        {"REGRA_DT_INI_MAIOR_DT_FIN", [](L l) { Troca(l, "|0000|", "|01012024|", "|01022024|"); }, {}},
        {"REGRA_VALIDA_CNPJ", [](L l) { Troca(l, "|0000|", "11222333000181", "11222333000182"); }, {}},
        {"REGRA_VALIDA_CPF", [](L l) { Troca(l, "|J930|MARIA", "52998224725", "52998224726"); }, {}},
        {"REGRA_TABELA_UF", [](L l) { Troca(l, "|0000|", "|SP|", "|XX|"); }, {}},
        {"REGRA_TABELA_MUNICIPIO", [](L l) { Troca(l, "|0000|", "|3550308|", "|3304557|"); }, {}},
        {"REGRA_CAMPO_OBRIGATORIO_NIRE", [](L l) { Troca(l, "|0000|", "|3550308|||0|0|", "|3550308|||0|1|"); }, {}},
        // An NIRE typed with 8 digits, padded: its first two digits are no state's.
        {"REGRA_NIRE_UF",
         [](L l) {
             Troca(l, "|0000|", "|3550308|||0|0|", "|3550308|||0|1|");
             Troca(l, "|I030|", "|EMPRESA||", "|EMPRESA|00033200001|");
         },
         {}},
        {"REGRA_IGUAL_NOME_REG0000", [](L l) { Troca(l, "|J900|", "|EMPRESA|", "|OUTRA|"); }, {}},
        {"REGRA_IGUAL_CNPJ_REG0000", [](L l) { Troca(l, "|I030|", "11222333000181", "11444777000161"); }, {}},
        {"REGRA_IGUAL_NUM_ORD_REGI030", [](L l) { Troca(l, "|J900|", "|1|", "|2|"); }, {}},
        {"REGRA_IGUAL_DT_INI_REG0000", [](L l) { Troca(l, "|J900|", "|01012024|", "|02012024|"); }, {}},
        {"REGRA_IGUAL_DT_FIN_REG0000", [](L l) { Troca(l, "|J900|", "|31012024|", "|30012024|"); }, {}},
        {"REGRA_OBRIGATORIA_DT_EX_SOCIAL", [](L l) { Troca(l, "|I030|", "|31122024|", "||"); }, {}},
        {"REGRA_ENCERRAMENTO_EXERCICIO", [](L l) { Troca(l, "|I030|", "|31122024|", "|31012024|"); }, {}},
        {"REGRA_REGISTRO_OBRIGATORIO_J005_FIM_EXERCICIO",
         [](L l) {
             Troca(l, "|I030|", "|31122024|", "|31012024|");
             Antes(l, "|J001|", {"|I350|31012024|", "|I355|3.1||100|C|"});
         },
         {}},
        {"REGRA_OBRIGATORIO_ASSIN_CONTADOR", [](L l) { l.remove(Indice(l, "|J930|JOSE")); }, {}},
        {"REGRA_OBRIGATORIO_UM_RESP_LEGAL", [](L l) { Troca(l, "|J930|MARIA", "|S|", "|N|"); }, {}},
        {"REGRA_QUALIF_INV_RESP_LEGAL",
         [](L l) {
             Troca(l, "|J930|MARIA", "|S|", "|N|");
             Troca(l, "|J930|JOSE", "|N|", "|S|");
         },
         {}},
        {"REGRA_OBRIGATORIO_CONTADOR", [](L l) { Troca(l, "|J930|JOSE", "|c@x.com|", "||"); }, {}},
        {"REGRA_IDENT_CPF_CNPJ_COD_ASSIN_DUPLICIDADE", [](L l) { Antes(l, "|J930|JOSE", {"|J930|MARIA|52998224725|Diretor|203|||||||N|"}); }, {}},
        {"REGRA_COD_CTA_DUPLICADO", [](L l) { Antes(l, "|I150|", {"|I050|01012024|04|A|2|3.1|3|RECEITAS|"}); }, {}},
        {"REGRA_COD_CTA_SUP_OBRIGATORIO", [](L l) { Troca(l, "|I050|01012024|01|S|2|", "|1.1|1|", "|1.1||"); }, {}},
        {"REGRA_CONTA_SUPERIOR_NAO_SE_APLICA", [](L l) { Troca(l, "|I050|01012024|01|S|1|", "|1||", "|1|3|"); }, {}},
        {"REGRA_VALIDA_NIVEL_CONTAS", [](L l) { Antes(l, "|I050|01012024|04|S|1|", {"|I050|01012024|01|A|3|1.1.2|1.1|BANCO|"}); }, {}},
        {"REGRA_REGISTRO_PARA_CONTA_ANALITICA", [](L l) { Antes(l, "|I050|01012024|01|S|2|", {"|I051||1.01|"}); }, {}},
        {"REGRA_CONTA_NO_PLANO_CONTAS", [](L l) { Troca(l, "|I250|3.1|", "|3.1|", "|3.9|"); }, {}},
        {"REGRA_CONTA_ANALITICA", [](L l) { Troca(l, "|I250|3.1|", "|3.1|", "|3|"); }, {}},
        {"REGRA_VALIDACAO_SALDO_FINAL", [](L l) { Troca(l, "|I155|1.1.1.01|", "|100|D|", "|99|D|"); }, {}},
        {"REGRA_DATA_MES",
         [](L l) {
             Troca(l, "|0000|", "|31012024|", "|29022024|");
             Troca(l, "|I150|", "|31012024|", "|29022024|");
             Troca(l, "|J900|", "|31012024|", "|29022024|");
         },
         {}},
        {"REGRA_DT_INI_INICIO_MES",
         [](L l) {
             Troca(l, "|0000|", "|31012024|", "|29022024|");
             Troca(l, "|J900|", "|31012024|", "|29022024|");
             Antes(l, "|I200|", {"|I150|02022024|29022024|", "|I155|1.1.1.01||100|D|0|0|100|D|"});
         },
         {}},
        {"REGRA_DT_FIN_FIM_MES",
         [](L l) {
             Troca(l, "|0000|", "|31012024|", "|29022024|");
             Troca(l, "|J900|", "|31012024|", "|29022024|");
             Troca(l, "|I150|", "|31012024|", "|30012024|");
             Antes(l, "|I200|", {"|I150|31012024|29022024|", "|I155|1.1.1.01||100|D|0|0|100|D|"});
         },
         {}},
        {"REGRA_DUPLICIDADE_PERIODO_SALDO_PERIODICO",
         [](L l) { Antes(l, "|I200|", {"|I150|01012024|31012024|", "|I155|1.1.1.01||0|D|100|0|100|D|"}); },
         {}},
        {"REGRA_DATA_INTERVALO_DO_ARQUIVO", [](L l) { Troca(l, "|I200|", "|10012024|", "|01022024|"); }, {}},
        {"LANCAMENTO_DESBALANCEADO", [](L l) { Troca(l, "|I250|3.1|", "|100|C|", "|99,99|C|"); }, {}},
        {"REGRA_VALIDACAO_VL_LCTO_DEB", [](L l) { Troca(l, "|I200|", "|100|", "|100,01|"); }, {}},
        {"REGRA_VALIDACAO_VL_LCTO_CRED", [](L l) { Troca(l, "|I200|", "|100|", "|100,01|"); }, {}},
        {"REGRA_HISTORICO_OBRIGATORIO", [](L l) { Troca(l, "|I250|3.1|", "|VENDA|", "||"); }, {}},
        {"REGRA_VALIDACAO_SALDO_CONTA", [](L l) { Antes(l, "|J001|", {"|I350|31012024|", "|I355|3.1||50|C|"}); }, {}},
        {"REGRA_REGISTRO_OBRIGATORIO_I350", [](L l) { Troca(l, "|I200|", "|N|", "|E|"); }, {}},
        {"REGRA_VALIDACAO_CONTA_RESULTADO", [](L l) { Antes(l, "|J001|", {"|I350|31012024|", "|I355|3.1||100|C|"}); }, {}},
        // The statements' rules, on the book with its statements.
        {"REGRA_OCO_UNICA_NIVEL_1", [](L l) { Antes(l, "|J900|", {"|J150|3|4|T|1||DESPESAS|||0|D|D||"}); }, {}},
        {"REGRA_NIVEL_1_INEXISTENTE", [](L l) { Troca(l, "|J150|1|", "|T|1|", "|T|2|"); }, {}},
        {"REGRA_COD_AGL_DUPLICIDADE", [](L l) { Antes(l, "|J100|2|", {"|J100|1.1|D|2|1|A|CAIXA|0|D|0|D||"}); }, {}},
        {"REGRA_VALIDA_NIVEL_AGL", [](L l) { Troca(l, "|J100|1.1|", "|D|2|", "|D|3|"); }, {}},
        {"REGRA_COD_AGL_SUP_OBRIGATORIO", [](L l) { Troca(l, "|J100|1.1|", "|2|1|", "|2||"); }, {}},
        {"REGRA_AGLUTINACAO_EM_SINTETICA", [](L l) { Antes(l, "|I050|01012024|04|S|1|", {"|I052||1|"}); }, {}},
        {"REGRA_SOMA_DAS_PARCELAS_BALANCO_INI", [](L l) { Troca(l, "|J100|1|", "|0|D|100|", "|10|D|100|"); }, {}},
        {"REGRA_SOMA_DAS_PARCELAS_BALANCO_FIN", [](L l) { Troca(l, "|J100|1|", "|100|D|", "|90|D|"); }, {}},
        {"REGRA_SOMA_NIVEIS_DRE", [](L l) { Troca(l, "|J150|1|", "|100|C|", "|90|C|"); }, {}},
        // The rules the table does not refuse yet (its "why" says what keeps them off).
        {"REGRA_PERIODO_MAXIMO_ESCRITURACAO", [](L l) { Troca(l, "|0000|", "|01012024|", "|01122023|"); }, {}},
        {"REGRA_CTA_DE_NIVEL_SUPERIOR_INVALIDA", [](L l) { Troca(l, "|I050|01012024|01|A|4|", "|1.1.1|", "|1.1|"); }, {}},
        {"REGRA_VALIDACAO_DEB_DIF_CRED", [](L l) { Troca(l, "|I155|1.1.1.01|", "|0|D|100|0|100|D|", "|0|D|110|0|110|D|"); }, {}},
        {"REGRA_VALIDACAO_SOMA_SALDO_INICIAL", [](L l) { Troca(l, "|I155|1.1.1.01|", "|0|D|100|0|100|D|", "|10|D|100|0|110|D|"); }, {}},
        {"REGRA_VALIDACAO_SOMA_SALDO_FINAL", [](L l) { Troca(l, "|I155|1.1.1.01|", "|0|D|100|0|100|D|", "|10|D|100|0|110|D|"); }, {}},
        {"REGRA_VALIDACAO_VALOR_DEB", [](L l) { Troca(l, "|I155|1.1.1.01|", "|0|D|100|0|100|D|", "|0|D|90|0|90|D|"); }, {}},
        {"REGRA_VALIDACAO_VALOR_CRED", [](L l) { Troca(l, "|I155|3.1|", "|0|D|0|100|100|C|", "|0|D|0|90|90|C|"); }, {}},
        {"REGRA_VALIDACAO_SALDO_INI_DIF_FIN",
         [](L l) {
             Troca(l, "|0000|", "|31012024|", "|29022024|");
             Troca(l, "|J900|", "|31012024|", "|29022024|");
             Antes(l, "|I200|", {"|I150|01022024|29022024|", "|I155|1.1.1.01||0|D|0|0|0|D|", "|I155|3.1||100|C|0|0|100|C|"});
         },
         {}},
        {"REGRA_CONTINUIDADE_SALDOS_PERIODICOS", [](L l) { Troca(l, "|I150|", "|01012024|", "|02012024|"); }, {}},
        {"REGRA_EXISTEM_2_NIVEIS_1", [](L l) { Troca(l, "|J100|2|", "|1||P|", "|1||A|"); }, {}},
        {"REGRA_COD_AGL_DE_NIVEL_SUPERIOR_INVALIDO", [](L l) { Troca(l, "|J100|2.1|", "|2|2|P|", "|2|1.1|P|"); }, {}},
        {"REGRA_VALIDA_ATIVO_PASSIVO_INI",
         [](L l) {
             Troca(l, "|J100|1|", "|0|D|100|", "|10|D|100|");
             Troca(l, "|J100|1.1|", "|0|D|100|", "|10|D|100|");
         },
         {}},
        {"REGRA_BALANCO_SALDO_INI",
         [](L l) {
             Troca(l, "|J100|1|", "|0|D|100|", "|10|D|100|");
             Troca(l, "|J100|1.1|", "|0|D|100|", "|10|D|100|");
         },
         {}},
        {"REGRA_VALIDA_ATIVO_PASSIVO_FIN",
         [](L l) {
             Troca(l, "|J100|2|", "|100|C|", "|90|C|");
             Troca(l, "|J100|2.1|", "|100|C|", "|90|C|");
         },
         {}},
        {"REGRA_BALANCO_SALDO_FIN",
         [](L l) {
             Troca(l, "|J100|2|", "|100|C|", "|90|C|");
             Troca(l, "|J100|2.1|", "|100|C|", "|90|C|");
         },
         {}},
        {"REGRA_OBRIGATORIO_I052", [](L l) { l.remove(Indice(l, "|I052||1.1|")); }, {}},
        {"REGRA_OBRIGATORIO_I052_MESMO_GRUPO", [](L l) { Troca(l, "|I052||3.1|", "|3.1|", "|2.1|"); }, {}},
        {"REGRA_VALIDA_BALANCO_SALDO_FIN", [](L l) { Troca(l, "|I155|1.1.1.01|", "|0|D|100|0|100|D|", "|0|D|100|10|90|D|"); }, {}},
        {"REGRA_VALIDA_SALDO_COM_DRE", [](L l) { Antes(l, "|J001|", {"|I350|31012024|", "|I355|3.1||90|C|"}); }, {}},
    };
    return casos;
}

bool DasDemonstracoes(const char* regra) {
    const QString r = QString::fromLatin1(regra);
    return r.contains("AGL") || r.contains("NIVEL_1") || r.contains("SOMA_D") || r.contains("NIVEIS") ||
           r.contains("BALANCO") || r.contains("ATIVO") || r.contains("I052") || r.contains("DRE");
}

// Each rule of the authority's list that the writers can break is refused
// by the program's check, the fault naming it, and the file's broken rules
// list it (the writers' hints find a rule by name there). A rule the table
// does not refuse yet finds its wrong file all the same when every rule is
// read, and the sound book does not break it.
TEST(VerificadorLeiaute, EachRuleTheWritersCanBreakIsRefusedNamingIt) {
    const VerificadorLeiaute v = VerificadorLeiaute::Ecd();
    QStringList comDemonstracoes = CorpoLivro;
    Antes(comDemonstracoes, "|J900|", Demonstracoes);
    Antes(comDemonstracoes, "|I050|01012024|04|S|1|", {"|I052||1.1|"});
    Antes(comDemonstracoes, "|I150|", {"|I052||3.1|"});
    for (const QStringList& corpo : {CorpoLivro, comDemonstracoes})
        ASSERT_EQ(v.verifica(arquivo(Fechado(corpo))).join('\n').toStdString(), "");
    QHash<QString, bool> conferida;
    for (const auto& r : VerificadorLeiaute::RegrasEcd()) conferida.insert(r.nome, r.conferida);
    const auto le = [&](const QStringList& l, bool todas) {
        auto c = std::make_unique<taxfiles::ConferenciaLeiaute>(v, todas);
        c->acrescenta(arquivo(l));
        c->conclui();
        return c;
    };
    for (const CasoRegra& c : CasosRegras()) {
        const QString regra = QString::fromLatin1(c.regra);
        const QStringList base = DasDemonstracoes(c.regra) ? comDemonstracoes : CorpoLivro;
        QStringList corpo = base;
        if (c.noCorpo) c.noCorpo(corpo);
        QStringList l = Fechado(corpo);
        if (c.noFechado) c.noFechado(l);
        EXPECT_FALSE(le(Fechado(base), true)->regras().contains(regra)) << c.regra << ": o livro bom já a quebra";
        EXPECT_TRUE(le(l, true)->regras().contains(regra)) << c.regra << ": " << le(l, true)->regras().join(' ').toStdString();
        if (!conferida.value(regra)) continue;
        taxfiles::ConferenciaLeiaute conferencia(v);
        conferencia.acrescenta(arquivo(l));
        const QString faltas = conferencia.conclui().join('\n');
        EXPECT_TRUE(faltas.contains(regra + ":")) << c.regra << ":\n"
                                                  << faltas.toStdString();
        EXPECT_TRUE(conferencia.regras().contains(regra)) << c.regra << ": " << conferencia.regras().join(' ').toStdString();
    }
}

// The program's table of rules holds every rule of the authority's list (the
// copy in dados/leiautes), and every rule it says it holds has its wrong file
// above; a rule it does not refuse says why.
TEST(VerificadorLeiaute, TheRulesTableCoversTheAuthoritysListAndEachHeldRuleHasItsWrongFile) {
    QFile lista(PastaLeiautes() + "/ecd-regras.md");
    ASSERT_TRUE(lista.open(QIODevice::ReadOnly)) << lista.fileName().toStdString();
    const QString texto = QString::fromUtf8(lista.readAll());
    QSet<QString> nomes;
    // "REGRA_X_DEB` / `_CRED": the second name is the first's stem with its ending.
    static const QRegularExpression nome("`((?:REGRA_|LANCAMENTO_|CONJUNTO_|CARACTERE_)[A-Za-z0-9_]*)`(?:\\s*/\\s*`(_[A-Z]+)`)?");
    for (auto it = nome.globalMatch(texto); it.hasNext();) {
        const auto m = it.next();
        QString n = m.captured(1);
        if (n == "REGRA_IGUAL_DT_INI/_FIN_REG0000") continue;
        if (n.endsWith("/_FIN_REG0000")) n.clear();
        nomes.insert(m.captured(1));
        if (m.hasCaptured(2)) nomes.insert(m.captured(1).left(m.captured(1).lastIndexOf('_')) + m.captured(2));
    }
    // Written "REGRA_IGUAL_DT_INI/_FIN_REG0000" in the list.
    nomes.remove("REGRA_IGUAL_DT_INI");
    nomes << "REGRA_IGUAL_DT_INI_REG0000"
          << "REGRA_IGUAL_DT_FIN_REG0000";
    ASSERT_GT(nomes.size(), 70);
    QSet<QString> naTabela, casos;
    for (const CasoRegra& c : CasosRegras()) casos.insert(QString::fromLatin1(c.regra));
    for (const auto& r : VerificadorLeiaute::RegrasEcd()) {
        naTabela.insert(r.nome);
        if (r.conferida || r.porque.startsWith("written and tested"))
            EXPECT_TRUE(casos.contains(r.nome)) << r.nome.toStdString() << " sem arquivo errado de propósito";
        else
            EXPECT_FALSE(r.porque.isEmpty()) << r.nome.toStdString() << " não conferida sem dizer por quê";
    }
    for (const QString& n : nomes) EXPECT_TRUE(naTabela.contains(n)) << n.toStdString() << " da lista fora da tabela";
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
