// The accounting book file in its first layouts, 4 to 1, on a small company:
// a chart of five grades with a balance-sheet, a result and a memorandum
// branch, three batches (the last one the year's closing), income-statement
// lines and referential mappings for the charts each layout reads. Every file
// made here goes through its layout's record-table checker.
#include "taxfiles/Ecd.h"

#include "taxfiles/LeiautesEcd.h"
#include "taxfiles/LinhasResultado.h"
#include "taxfiles/RecalculoPeriodo.h"
#include "taxfiles/ValidaParametrosSped.h"

#include "accounting/closing/EfetivacaoLote.h"
#include "apps/cenario/runner/ScenarioRunner.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "support/EmpresaSpedTeste.h"
#include "support/VerificadorLeiaute.h"
#include "common/Textos.h"

#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace zeko::taxfiles {
namespace {

class EcdAnteriores : public test::EmpresaSpedTeste {
protected:
    void SetUp() override {
        // A qualification's description stored with trailing blanks.
        abreEmpresa("EMPRESA TESTE", "Contador  ");
        signatarios();
        planoCincoGraus();
        termoELotes();
        termosVinculados();
        executaSql({
            "INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, GRAU, GRUPO, RESULTADO)"
            " VALUES ('01', '001', '4', 'CUSTOS', '1', 'Ativo', 'N'), ('01', '001', '5', 'COMPENSACAO', '1', 'Passivo', 'N'),"
            " ('01', '001', '51', 'CONTRATOS', '2', 'Passivo', 'N'), ('01', '001', '511', 'GARANTIAS', '3', 'Passivo', 'N'),"
            " ('01', '001', '51101', 'AVAIS', '4', 'Passivo', 'N'), ('01', '001', '5110100001', 'AVAL A', '5', 'Passivo', 'N'),"
            " ('01', '001', '8', 'APURACAO', '1', 'Ativo', 'S')",
            "INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, NUMERODOCUMENTO,"
            " DATALANCAMENTO, VALOR, SINAL, CODIGOCENTRO) VALUES"
            " ('01', '001', 'L1', '00001', '1110100001', 'NF1', '2024-01-10 00:00:00', 100, 'D', 'ADM'),"
            " ('01', '001', 'L1', '00002', '3110100001', 'NF1', '2024-01-10 00:00:00', 100, 'C', NULL),"
            " ('01', '001', 'L2', '00001', '1110100001', 'C1', '2024-02-05 00:00:00', 30.5, 'D', NULL),"
            " ('01', '001', 'L2', '00002', '2110100001', 'C1', '2024-02-05 00:00:00', 30.5, 'C', NULL),"
            " ('01', '001', 'LE', '00001', '3110100001', '', '2024-12-31 00:00:00', 100, 'D', NULL),"
            " ('01', '001', 'LE', '00002', '2110100001', '', '2024-12-31 00:00:00', 100, 'C', NULL)",
            "INSERT INTO LOTEHISTORICO (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, LINHAHISTORICO, HISTORICO)"
            " VALUES ('01', '001', 'L1', '00001', '001', 'VENDA A VISTA')",
            // The income statement of each chart a layout may read: none
            // (00), the Federal Revenue's (10) and the Central Bank's (20).
            "INSERT INTO TFRegEspecifico (CODIGOEMP, CodigoPlano, Arquivo, CodigoPlanoRef, Registro, Periodo,"
            " Sequencia, CodigoContaAgl, Total, Grau, Descricao, Valor, TipoValor, Sinal, ValorAnt, TipoValorAnt)"
            " VALUES ('01', '001', 'SPEDC', '00', 'J150', '202412', '0001', '3.00', 'N', '1', 'RECEITAS', 100, 'R',"
            " 'C', 80, 'R'), ('01', '001', 'SPEDC', '10', 'J150', '202412', '0001', '3.10', 'N', '1', 'RECEITA RF',"
            " 100, 'R', 'C', 0, NULL), ('01', '001', 'SPEDC', '20', 'J150', '202412', '0001', '3.20', 'N', '1',"
            " 'RECEITA BC', 100, 'R', 'C', 0, NULL)",
            "INSERT INTO TFRegEspecificoD (CODIGOEMP, CodigoPlano, Arquivo, CodigoPlanoRef, Registro, Periodo,"
            " Sequencia, CodigoConta) VALUES ('01', '001', 'SPEDC', '00', 'J150', '202412', '0001', '3110100001'),"
            " ('01', '001', 'SPEDC', '10', 'J150', '202412', '0001', '3110100001'),"
            " ('01', '001', 'SPEDC', '20', 'J150', '202412', '0001', '3110100001')",
            "INSERT INTO TFPlanoContasRef (CODIGOPLANO, CODIGOCONTA, DESCRICAO, TIPO) VALUES"
            " ('10', '1.01.01.01.01', 'CAIXA', 'A'), ('20', '1.1.1.10.00', 'CAIXA', 'A'),"
            " ('01', '1.01.01.01.01', 'CAIXA', 'A')",
            "INSERT INTO TFRelPContasRef (CODIGOEMP, CODIGOCONTA, CENTROCUSTO, CODIGOPLANOREF, CODIGOCONTAREF)"
            " VALUES ('01', '1110100001', ' ', '10', '1.01.01.01.01'), ('01', '1110100001', ' ', '20', '1.1.1.10.00'),"
            " ('01', '1110100001', ' ', '01', '1.01.01.01.01')",
        });
        // The balances as the effectuation and the closing leave them.
        saldosPeloFechamento();
    }

    ParametrosEcd parametros(int leiaute, LivroEcd livro = LivroEcd::G) { return parametrosEcd(leiaute, livro); }
    // December's income statements (each referential chart's) recalculated
    // from the balances without the closing.
    void recalculaDezembro() {
        for (const char* planoRef : {"00", "10", "20"})
            EXPECT_EQ(RecalculaPeriodo(db_.db(), {&DemonstrativoResultado, "01", "001", planoRef, "202412"}, true, false),
                      1);
    }

    // The file's lines without their CR LF, after its layout's checker.
    QStringList gera(const ParametrosEcd& p) {
        const QString caminho = dir_.filePath("ecd.txt");
        GeraArquivoEcd(db_.db(), p, caminho);
        return linhasVerificadas(caminho, test::VerificadorLeiaute::Ecd(QString::number(p.leiaute)));
    }
};

using test::LinhasDoRegistro;

// Every field a layout's J930 cannot go without is asked for before writing,
// all in one refusal and nothing written; a layout whose J930 lacks the field
// writes the book.
TEST_F(EcdAnteriores, EachLayoutAsksForTheSignersFieldsItsJ930Requires) {
    const QString fone = u("Telefone do contador JOSE CONTADOR não informado nos parâmetros contábeis (exigido no J930).");
    const QString email = u("E-mail do contador JOSE CONTADOR não informado nos parâmetros contábeis (exigido no J930).");
    const QString cpf = u("%1 do signatário MARIA DIRETORA não informado em Titulares da Empresa (exigido no J930).");
    const QString qualificacao = u("Descrição da qualificação 203 do signatário MARIA DIRETORA não cadastrada em "
                                   "Qualificação do Assinante (exigida no J930).");
    const QString nome = u("Nome do contador não informado nos parâmetros contábeis (exigido no J930).");
    const QString crc = u("CRC do contador JOSE CONTADOR não informado nos parâmetros contábeis (exigido no J930).");
    const QString uf =
        u("Estado do CRC do contador JOSE CONTADOR não informado nos parâmetros contábeis (exigido no J930).");
    struct Caso {
        QStringList sql;
        QString nove, quatro, um; // the refusal of layouts 9 to 5, 4 to 2 and 1; empty: written
    };
    const Caso casos[] = {
        {{"UPDATE PARAMCONTABIL SET TELCONTADOR = '   '"}, fone, fone, ""},
        {{"UPDATE PARAMCONTABIL SET NOMECONTADOR = NULL"}, nome, nome, nome},
        // The CRC and its state blank, as an earlier build or an import leaves them.
        {{"UPDATE PARAMCONTABIL SET CRCCONTADOR = '   '"}, crc, crc, crc},
        {{"UPDATE PARAMCONTABIL SET CRCUF = NULL"}, uf, uf, ""},
        {{"UPDATE PARAMCONTABIL SET CRCCONTADOR = NULL, CRCUF = '  ', TELCONTADOR = NULL"},
         QStringList{crc, fone, uf}.join('\n'),
         QStringList{crc, fone, uf}.join('\n'),
         crc},
        {{"UPDATE PARAMCONTABIL SET TELCONTADOR = NULL, EMAILCONTADOR = NULL",
          "UPDATE TITULAR SET CPFTITULAR = '00000000000'", "UPDATE QUALASSINANTE SET DESCRICAO = ' ' WHERE CODIGO = '203'"},
         QStringList{email, fone, cpf.arg("CPF/CNPJ"), qualificacao}.join('\n'),
         QStringList{email, fone, cpf.arg("CPF"), qualificacao}.join('\n'),
         QStringList{cpf.arg("CPF"), qualificacao}.join('\n')},
    };
    const QString caminho = dir_.filePath("ecd.txt");
    for (const Caso& c : casos) {
        for (int leiaute : LeiautesEcd()) {
            SCOPED_TRACE(QString("%1: %2").arg(leiaute).arg(c.sql.join("; ")).toStdString());
            db::Transaction t(db_.db());
            for (const QString& sql : c.sql) db_.db().execute(sql);
            const QString falta = leiaute >= 5 ? c.nove : leiaute >= 2 ? c.quatro
                                                                       : c.um;
            QFile::remove(caminho);
            if (falta.isEmpty()) {
                gera(parametros(leiaute));
                continue;
            }
            try {
                GeraArquivoEcd(db_.db(), parametros(leiaute), caminho);
                ADD_FAILURE() << "not refused";
            } catch (const ErroRegistro& e) {
                EXPECT_EQ(e.texto(), falta);
            }
            EXPECT_FALSE(QFile::exists(caminho));
        }
    }
}

// The new NIRE: required and new for finality 3, zeros for any other.
TEST(NovoNireSped, OnlyASubstituteWithANewNireKeepsIt) {
    struct Caso {
        int finalidade;
        const char* texto;
        const char* valor;
        const char* mensagem;
    };
    const Caso casos[] = {
        {0, "12345678901", "00000000000", ""},
        {1, "12345678901", "00000000000", ""},
        {2, "", "00000000000", ""},
        {3, "", "", "NIRE inválido, registro deverá ser númerico"},
        {3, "123 45", "123 45", "NIRE inválido, registro deverá ser númerico"},
        {3, "35300000001", "35300000001", "NIRE inválido a opção requer o novo número, verifique e corrija"},
        {3, "00000000000", "00000000000", "NIRE inválido a opção requer o novo número, verifique e corrija"},
        {3, "0", "0", "NIRE inválido a opção requer o novo número, verifique e corrija"},
        {3, "35300000002", "35300000002", ""},
        {3, "4567", "00000004567", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.finalidade) + " " + c.texto);
        const NovoNireSped n = ConfereNovoNire(c.finalidade, c.texto, "35300000001");
        EXPECT_EQ(n.valor, u(c.valor));
        EXPECT_EQ(n.mensagem, u(c.mensagem));
    }
}

// Layout 4's 0000: the finality's own digit, the new NIRE in its own field,
// empty for zeros; no consolidated-books mark after "N".
TEST_F(EcdAnteriores, LayoutFourWritesTheNewNireOfASubstituteBook) {
    const QString inicio = "|0000|LECD|01012024|31122024|EMPRESA TESTE|11222333000181|SP|123|3550308|456||0|1|";
    struct Caso {
        int finalidade;
        const char* novo;
        QString linha;
    };
    const Caso casos[] = {
        {0, "00000000000", inicio + "0|||0|0||N|"},
        {2, "00000000000", inicio + "2|" + QString(40, 'A') + "||0|0||N|"},
        {3, "00000004567", inicio + "3|" + QString(40, 'A') + "|00000004567|0|0||N|"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.finalidade);
        ParametrosEcd p = parametros(4);
        p.indFinalidade = c.finalidade;
        p.hashSubstituido = c.finalidade ? QString(40, 'A') : QString();
        p.novoNire = c.novo;
        EXPECT_EQ(LinhasDoRegistro(gera(p), "0000"), QStringList{c.linha});
    }
}

// I050's nature: layout 4 on goes by the code's first character, a result
// account always 04; layout 5 by the account's group.
TEST_F(EcdAnteriores, TheNatureOfAnAccountByItsCodesFirstCharacter) {
    auto naturezas = [&](int leiaute) {
        QHash<QString, QString> n;
        for (const QString& l : LinhasDoRegistro(gera(parametros(leiaute)), "I050")) n[l.section('|', 6, 6).trimmed()] = l.section('|', 3, 3);
        return n;
    };
    const QHash<QString, QString> cinco = naturezas(5), quatro = naturezas(4);
    struct Caso {
        const char* conta;
        const char* cinco;
        const char* quatro;
    };
    const Caso casos[] = {
        {"1", "01", "01"},
        {"2.1", "02", "02"},
        {"3", "04", "04"},
        {"4", "01", "04"},
        {"5", "02", "09"},
        {"8", "04", "04"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(cinco.value(c.conta), c.cinco) << c.conta;
        EXPECT_EQ(quatro.value(c.conta), c.quatro) << c.conta;
    }
}

// One fixture in each layout against the next newer one: the lines that only
// one of them has, the line counts (I030, J900, the blocks' closings, block 9) left aside.
TEST_F(EcdAnteriores, EachLayoutDiffersFromTheNextNewerWhereItsManualSays) {
    struct Caso {
        int leiaute;
        QStringList soNovo, soVelho; // lines of the newer layout only, of this one only
    };
    const QString contador = "|J930|JOSE CONTADOR|11144477735|Contador|900|SP123456|c@x.com|1133334444|SP|SP/2024/001|";
    const QString titular = "|J930|MARIA DIRETORA|52998224725|Diretor|203||m@x.com|||||";
    // The memorandum branch (5) and the ledger account 4: their nature.
    auto i050 = [](const char* natureza) {
        QStringList l{QString("|I050|31122024|%1|S|1|4              ||%2|").arg(natureza == QString("09") ? "04" : "01", QString("CUSTOS").leftJustified(50))};
        const char* const contas[][4] = {{"1", "5", "", "COMPENSACAO"}, {"2", "5.1", "5", "CONTRATOS"}, {"3", "5.1.1", "5.1", "GARANTIAS"}, {"4", "5.1.1.01", "5.1.1", "AVAIS"}, {"5", "5.1.1.01.00001", "5.1.1.01", "AVAL A"}};
        for (const auto& c : contas)
            l << QString("|I050|31122024|%1|%2|%3|%4|%5|%6|")
                     .arg(natureza, c[0][0] == '5' ? "A" : "S", c[0], QString(c[1]).leftJustified(15),
                          c[2][0] ? QString(c[2]).leftJustified(15) : QString(), QString(c[3]).leftJustified(50));
        return l;
    };
    QStringList novo5 = i050("02"), velho4 = i050("09");
    // The balance-sheet branch of 1 or 2, grades 1 to 4, with its amounts.
    auto j100 = [](const char* raiz, const char* grupo, const char* nome, const char* valores) {
        const QString r(raiz);
        const QStringList codigos{r, r + ".1", r + ".1.1", r + ".1.1.01"};
        const QStringList nomes{nome, "CIRCULANTE", r == "1" ? "DISPONIVEL" : "FORNECEDORES", r == "1" ? "CAIXA E BANCOS" : "NACIONAIS"};
        QStringList l;
        for (int g = 0; g < 4; ++g)
            l << QString("|J100|%1|%2|%3|%4%5").arg(codigos[g].leftJustified(15)).arg(g + 1).arg(grupo, nomes[g], valores);
        return l;
    };
    // Sorted into file order: grade by grade.
    auto porGrau = [](QStringList l) {
        std::stable_sort(l.begin(), l.end(), [](const QString& a, const QString& b) {
            return a.section('|', 5, 5) < b.section('|', 5, 5);
        });
        return l;
    };
    const Caso casos[] = {
        {4,
         QStringList{"|0000|LECD|01012024|31122024|EMPRESA TESTE|11222333000181|SP|123|3550308|456||0|1|0||0|0||N|N|",
                     "|I010|G|5.00|"} +
             porGrau(novo5) + QStringList{contador + "|N|", titular + "S|"},
         QStringList{"|0000|LECD|01012024|31122024|EMPRESA TESTE|11222333000181|SP|123|3550308|456||0|1|0|||0|0||N|",
                     "|I010|G|4.00|"} +
             porGrau(velho4) + QStringList{contador + "|", titular}},
        {3,
         {"|0000|LECD|01012024|31122024|EMPRESA TESTE|11222333000181|SP|123|3550308|456||0|1|0|||0|0||N|",
          "|I010|G|4.00|", "|J150|3.00|1|RECEITAS|100|R|80|R|", contador + "|"},
         {"|0000|LECD|01012024|31122024|EMPRESA TESTE|11222333000181|SP|123|3550308|456||0|1|0|||0|0||",
          "|I010|G|3.00|", "|J150|3.00|1|RECEITAS|100|R|", QString(contador).replace("Contador", "Contador  ") + "|"}},
        // Layout 2 reads the chart "10" where layout 3 reads none.
        {2,
         {"|0000|LECD|01012024|31122024|EMPRESA TESTE|11222333000181|SP|123|3550308|456||0|1|0|||0|0||",
          "|I010|G|3.00|", "|I052||3.00|", "|J150|3.00|1|RECEITAS|100|R|"},
         {"|0000|LECD|01012024|31122024|EMPRESA TESTE|11222333000181|SP|123|3550308|456||0|1|0|||0|",
          "|I010|G|2.00|", "|I052||3.10|", "|J150|3.10|1|RECEITA RF|100|R|"}},
        // Layout 1: I051 with the chart "10" too, I052 always the grade-4 parent,
        // J100 of December alone.
        {1,
         QStringList{"|0000|LECD|01012024|31122024|EMPRESA TESTE|11222333000181|SP|123|3550308|456||0|1|0|||0|",
                     "|I010|G|2.00|", "|I052||3.10|"} +
             j100("1", "A", "ATIVO", "|130,5|D|0|D|") + j100("2", "P", "PASSIVO", "|130,5|C|0|D|") +
             QStringList{QString(contador).replace("Contador", "Contador  ") + "|", titular},
         QStringList{"|0000|LECD|01012024|31122024|EMPRESA TESTE|11222333000181|SP|123|3550308|456|0|", "|I010|G|1.00|",
                     "|I051||1.01.01.01.01|", "|I052||3.1.1.01       |", "|I052||5.1.1.01       |"} +
             j100("1", "A", "ATIVO", "|130,5|D|") + j100("2", "P", "PASSIVO", "|130,5|C|") +
             QStringList{"|J930|JOSE CONTADOR|11144477735|Contador  |900|SP123456|", "|J930|MARIA DIRETORA|52998224725|Diretor|203||"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.leiaute);
        const QStringList novo = gera(parametros(c.leiaute + 1)), velho = gera(parametros(c.leiaute));
        const QRegularExpression contagem("^\\|(I030|I990|J900|J990|9900|9990|9999)\\|");
        QStringList soNovo, soVelho;
        for (const QString& l : novo)
            if (!velho.contains(l) && !contagem.match(l).hasMatch()) soNovo << l;
        for (const QString& l : velho)
            if (!novo.contains(l) && !contagem.match(l).hasMatch()) soVelho << l;
        EXPECT_EQ(soNovo.join('\n').toStdString(), c.soNovo.join('\n').toStdString());
        EXPECT_EQ(soVelho.join('\n').toStdString(), c.soVelho.join('\n').toStdString());
    }
}

// Layout 2: the auditor closes I030 (there is no J935), I051 only with the
// chart "20", no cost centres.
TEST_F(EcdAnteriores, LayoutTwoTakesTheAuditorIntoI030AndMapsOnlyTheCentralBanksChart) {
    const QString i030 = "|I030|TERMO DE ABERTURA|7|" + u("Livro Diário (Completo, sem escrituração auxiliar)").leftJustified(80) +
                         "|%1|EMPRESA TESTE|35300000001|11222333000181|10012020||SAO PAULO|31122024|%2|";
    struct Caso {
        const char* nome;
        const char* registro;
        int plano;
        const char* auditor; // the end of I030
        QStringList i051;
    };
    const Caso casos[] = {
        {"", "", 10, "|", {}},
        {" AUDITORES SA ", " CVM1 ", 20, "AUDITORES SA|CVM1", {"|I051||1.1.1.10.00|"}},
        {"AUDITORIA X", "", 20, "AUDITORIA X|", {"|I051||1.1.1.10.00|"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.registro);
        ParametrosEcd p = parametros(2);
        p.auditorNome = c.nome;
        p.auditorRegistro = c.registro;
        p.codPlanRef = c.plano;
        p.centroContabil = true;
        const QStringList l = gera(p);
        EXPECT_EQ(LinhasDoRegistro(l, "I030"), QStringList{i030.arg(l.size()).arg(c.auditor)});
        EXPECT_TRUE(LinhasDoRegistro(l, "J935").isEmpty());
        EXPECT_EQ(LinhasDoRegistro(l, "I051"), c.i051);
        // The chart "20"'s income statement and aggregation codes.
        EXPECT_EQ(LinhasDoRegistro(l, "J150").value(0).section('|', 2, 2), c.plano == 20 ? "3.20" : "3.10");
        EXPECT_TRUE(LinhasDoRegistro(l, "I100").isEmpty());
        EXPECT_TRUE(LinhasDoRegistro(l, "I250").contains("|I250|1.1.1.01.00001 ||100|D|L1        00001||VENDA A VISTA ||"))
            << LinhasDoRegistro(l, "I250").join('\n').toStdString();
    }
}

// I051: layout 2 maps only the Central Bank's chart, layout 1 either chart.
TEST_F(EcdAnteriores, TheReferentialChartsOfLayoutsTwoAndOne) {
    struct Caso {
        int leiaute, plano;
        QStringList i051;
    };
    const Caso casos[] = {
        {2, 10, {}},
        {2, 20, {"|I051||1.1.1.10.00|"}},
        {1, 10, {"|I051||1.01.01.01.01|"}},
        {1, 20, {"|I051||1.1.1.10.00|"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.leiaute) + "/" + std::to_string(c.plano));
        ParametrosEcd p = parametros(c.leiaute);
        p.codPlanRef = c.plano;
        const QStringList l = gera(p);
        EXPECT_EQ(LinhasDoRegistro(l, "I051"), c.i051);
        // Under the cash account's I050, before its I052.
        if (!c.i051.isEmpty()) {
            const qsizetype i = l.indexOf(c.i051.first());
            EXPECT_TRUE(l.value(i - 1).startsWith("|I050|31122024|01|A|5|1.1.1.01.00001 |")) << l.value(i - 1).toStdString();
        }
    }
}

// Every book kind of every older layout passes its layout's checker.
TEST_F(EcdAnteriores, EveryBookKindPassesItsLayoutsChecker) {
    db_.db().execute("INSERT INTO TERMOABERTURA (CodigoEmp, TipoArquivo, Numero, Inicio, Termino, NomeArquivo, EnviadoSped)"
                     " VALUES ('01', '1', '1', '2024-01-01 00:00:00', '2024-12-31 00:00:00', ?, 'S'),"
                     " ('01', '3', '3', '2024-01-01 00:00:00', '2024-12-31 00:00:00', ?, 'S')",
                     {QString(40, 'A'), QString(40, 'C')});
    for (int leiaute : LeiautesEcd()) {
        if (leiaute > 4) continue;
        for (LivroEcd livro : {LivroEcd::G, LivroEcd::R, LivroEcd::A, LivroEcd::B, LivroEcd::Z}) {
            SCOPED_TRACE(std::to_string(leiaute) + LetraLivroEcd(livro).toLatin1());
            ParametrosEcd p = parametros(leiaute, livro);
            p.centroContabil = true;
            p.auditorNome = "AUDITORES SA";
            p.auditorRegistro = "CVM1";
            const QStringList l = gera(p);
            EXPECT_EQ(LinhasDoRegistro(l, "I010"), QStringList{"|I010|" + QString(LetraLivroEcd(livro)) + QString("|%1.00|").arg(leiaute)});
        }
    }
}

// The older layouts' windows opened from the menu: each book written passes its
// layout's checker.
TEST(GeradorEcdAnterioresCenarios, EachScenariosBookPassesItsLayoutsChecker) {
    struct Caso {
        const char* janela;
        const char* leiaute;
        const char* inicio; // of its 0000 line
    };
    const Caso casos[] = {
        {"frmArqFSpdR4", "4", "|0000|LECD|01012024|30112024|EMPRESA 01|11222333000181|SP||3550308|||0|1|3|AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA|00000004567|0|0||N|\r\n"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.janela);
        QFile roteiro(QStringLiteral(ZEKO_TESTES_DIR "/taxfiles/%1.cen").arg(c.janela));
        ASSERT_TRUE(roteiro.open(QIODevice::ReadOnly));
        QTemporaryDir pasta;
        const cenario::Result r =
            cenario::runScenarioText(QString::fromUtf8(roteiro.readAll()).replace("$DIR/ecd.txt", pasta.filePath("ecd.txt")));
        ASSERT_TRUE(r.ok) << r.line << ": " << r.message.toStdString();
        QFile ecd(pasta.filePath("ecd.txt"));
        ASSERT_TRUE(ecd.open(QIODevice::ReadOnly));
        const QByteArray bytes = ecd.readAll();
        EXPECT_EQ(test::VerificadorLeiaute::Ecd(c.leiaute).verifica(bytes), QStringList());
        EXPECT_TRUE(bytes.startsWith(c.inicio)) << bytes.left(200).toStdString();
    }
}

// A book of part of the year declares the end of the fiscal year that holds
// its end (31/12), outside its period: no closing nor statements are due in
// it, and it passes its layout's rules in every layout.
TEST_F(EcdAnteriores, APartOfTheYearDeclaresTheFiscalYearsEndAndPassesItsLayoutsRules) {
    struct Periodo {
        QDate inicio, fim;
    };
    const Periodo periodos[] = {{QDate(2024, 2, 1), QDate(2024, 2, 29)}, {QDate(2024, 1, 1), QDate(2024, 6, 30)}};
    for (int leiaute : {9, 8, 5, 2})
        for (const Periodo& periodo : periodos) {
            SCOPED_TRACE(QString("%1: %2").arg(leiaute).arg(periodo.fim.toString("dd/MM/yyyy")).toStdString());
            ParametrosEcd p = parametros(leiaute);
            p.inicio = periodo.inicio;
            p.fim = periodo.fim;
            const QStringList l = gera(p);
            ASSERT_EQ(LinhasDoRegistro(l, "I030").size(), 1);
            EXPECT_EQ(LinhasDoRegistro(l, "I030")[0].split('|').value(12), "31122024");
            EXPECT_EQ(LinhasDoRegistro(l, "J005"), QStringList());
        }
    // The year's book holds the fiscal year's end, its closing and statements.
    const QStringList ano = gera(parametros(9));
    EXPECT_EQ(LinhasDoRegistro(ano, "I030")[0].split('|').value(12), "31122024");
    EXPECT_EQ(LinhasDoRegistro(ano, "I350"), QStringList{"|I350|31122024|"});
}

// A book's end inside a month is refused before writing, unless a special
// situation ends the company's period that day; then the last month's balances
// end with the book.
TEST_F(EcdAnteriores, AnEndInsideAMonthIsRefusedUnlessASpecialSituationEndsThePeriod) {
    const QString caminho = dir_.filePath("ecd.txt");
    ParametrosEcd p = parametros(9);
    p.inicio = QDate(2024, 2, 1);
    p.fim = QDate(2024, 2, 15);
    try {
        GeraArquivoEcd(db_.db(), p, caminho);
        ADD_FAILURE() << "not refused";
    } catch (const ErroRegistro& e) {
        EXPECT_EQ(e.texto(), u("Data final deverá ser o último dia do mês (29/02/2024), exceto em situação especial de "
                               "cisão, fusão, incorporação ou extinção. Verifique e corrija."));
    }
    EXPECT_FALSE(QFile::exists(caminho));
    EXPECT_EQ(FimDeMesSped(QDate(2024, 2, 29), 0), QString());
    EXPECT_EQ(FimDeMesSped(QDate(2024, 2, 15), 5), FimDeMesSped(QDate(2024, 2, 10), 0));
    EXPECT_EQ(FimDeMesSped(QDate(2024, 2, 15), 4), QString());
    // The book of the event's period (an auxiliary one: a book with the
    // closing needs it that day, below).
    p.indSitEsp = 4;
    p.livro = LivroEcd::A;
    termosVinculados(p.inicio, p.fim);
    const QStringList l = gera(p);
    EXPECT_EQ(LinhasDoRegistro(l, "I150"), QStringList{"|I150|01022024|15022024|"});
}

// The period the layout takes: a start on a month's first day unless a start
// situation says otherwise, both dates in one calendar year; layout 1, which
// has no situations, is told where they are. Refused before writing in every
// layout, nothing written; with the start situation the book is written.
TEST_F(EcdAnteriores, AStartInsideAMonthOrAPeriodAcrossTwoYearsIsRefusedInEveryLayout) {
    const QString caminho = dir_.filePath("ecd.txt");
    const QString inicio = u("Data inicial deverá ser o primeiro dia do mês (01/02/2024), exceto em situação no início "
                             "do período de abertura, cisão, fusão, incorporação ou início de obrigatoriedade. "
                             "Verifique e corrija.");
    const QString inicio1 = u("Data inicial deverá ser o primeiro dia do mês (01/02/2024): este leiaute não tem "
                              "situação no início do período; em abertura, cisão, fusão, incorporação ou início de "
                              "obrigatoriedade gere o arquivo num leiaute a partir do 2. Verifique e corrija.");
    const QString fim1 = u("Data final deverá ser o último dia do mês (29/02/2024): este leiaute não tem situação "
                           "especial; em cisão, fusão, incorporação ou extinção gere o arquivo num leiaute a partir do "
                           "2. Verifique e corrija.");
    const QString anos = u("Data inicial e data final deverão ser do mesmo ano: o arquivo é de um só ano-calendário "
                           "(2023 a 2024). Verifique e corrija.");
    struct Caso {
        QDate inicio, fim;
        int situacaoInicio, situacaoEspecial;
    };
    const Caso casos[] = {
        {QDate(2024, 2, 5), QDate(2024, 2, 29), 0, 0},
        {QDate(2023, 7, 1), QDate(2024, 6, 30), 0, 0},
        // The situations say nothing in layout 1, which writes neither.
        {QDate(2024, 2, 5), QDate(2024, 2, 29), 1, 0},
        {QDate(2024, 2, 1), QDate(2024, 2, 15), 0, 4},
    };
    for (int leiaute : LeiautesEcd())
        for (const Caso& c : casos) {
            const bool situacoes = leiaute > 1;
            if (situacoes && (c.situacaoInicio || c.situacaoEspecial)) continue;
            SCOPED_TRACE(QString("%1: %2 %3").arg(leiaute).arg(c.inicio.toString("dd/MM/yyyy"), c.fim.toString("dd/MM/yyyy")).toStdString());
            ParametrosEcd p = parametros(leiaute);
            p.inicio = c.inicio;
            p.fim = c.fim;
            p.indSitIniPer = c.situacaoInicio;
            p.indSitEsp = c.situacaoEspecial;
            const QString esperada = c.inicio.year() != c.fim.year() ? anos
                                     : c.inicio.day() != 1           ? (situacoes ? inicio : inicio1)
                                                                     : fim1;
            try {
                GeraArquivoEcd(db_.db(), p, caminho);
                ADD_FAILURE() << "not refused";
            } catch (const ErroRegistro& e) {
                EXPECT_TRUE(e.texto().split('\n').contains(esperada)) << e.texto().toStdString();
            }
            EXPECT_FALSE(QFile::exists(caminho));
        }
    // A start situation (opening, merger, obligation begun) lets the book start that day.
    for (int situacao : {1, 2, 3}) {
        ParametrosEcd p = parametros(9);
        p.inicio = QDate(2024, 2, 5);
        p.fim = QDate(2024, 2, 29);
        p.indSitIniPer = situacao;
        EXPECT_EQ(LinhasDoRegistro(gera(p), "I150"), QStringList{"|I150|05022024|29022024|"});
    }
}

// An NIRE typed short (padded with zeros) or of another state is no NIRE of the
// company's state: every layout refuses the book before writing, naming the
// field to mend.
TEST_F(EcdAnteriores, AnNireNotOfTheCompanysStateRefusesTheBookNamingItsField) {
    const QString caminho = dir_.filePath("ecd.txt");
    struct Caso {
        const char *nire, *escrito;
    };
    const Caso casos[] = {{"33200001", "00033200001"}, {"33200000001", "33200000001"}};
    for (const Caso& c : casos)
        for (int leiaute : LeiautesEcd()) {
            SCOPED_TRACE(QString("%1: %2").arg(leiaute).arg(c.nire).toStdString());
            db_.db().execute("UPDATE PARAMCONTABIL SET NIRE = ?", {QString(c.nire)});
            try {
                GeraArquivoEcd(db_.db(), parametros(leiaute), caminho);
                ADD_FAILURE() << "not refused";
            } catch (const ErroRegistro& e) {
                EXPECT_EQ(e.texto(), u("NIRE %1 não começa pelo código da UF SP da Empresa (35): corrija o campo NIRE "
                                       "em Informação Contábil da Empresa.")
                                         .arg(c.escrito));
            }
            EXPECT_FALSE(QFile::exists(caminho));
        }
}

// A batch undone after the year's effectuated closing leaves the result
// accounts off zero at the closing: the book is refused naming the rule and
// the closing to redo, the earlier file kept (nothing is marked done).
TEST_F(EcdAnteriores, ABatchUndoneAfterTheClosingRefusesTheBookNamingTheClosing) {
    const QString caminho = dir_.filePath("ecd.txt");
    gera(parametros(9));
    const QByteArray anterior = verificado(caminho, test::VerificadorLeiaute::Ecd("9"));
    // L1 undone (its months reopened, the batch undone, the months closed
    // again): its amounts out of every month's balances.
    executaSql({"UPDATE LOTECONTABIL SET PROCESSADO = 'N' WHERE CODIGOLOTE = 'L1'"});
    saldosPeloFechamento();
    for (int leiaute : {9, 2}) {
        SCOPED_TRACE(leiaute);
        try {
            GeraArquivoEcd(db_.db(), parametros(leiaute), caminho);
            ADD_FAILURE() << "not refused";
        } catch (const ErroRegistro& e) {
            EXPECT_TRUE(e.texto().contains("(I155): REGRA_VALIDACAO_CONTA_RESULTADO: a conta de resultado")) << e.texto().toStdString();
            EXPECT_TRUE(e.texto().endsWith(u("As contas de resultado não terminam zeradas após o encerramento do exercício "
                                             "de 31/12/2024 (lote LE): o lote de encerramento deixa a conta "
                                             "3.1.1.01.00001 com saldo 100,00 D: um lote foi desfeito depois dele (o "
                                             "lote L1, não efetivado, tem a linha 00002 da conta). "
                                             "Refaça o encerramento do exercício e gere o arquivo de novo.")))
                << e.texto().toStdString();
        }
        EXPECT_EQ(verificado(caminho, test::VerificadorLeiaute::Ecd("9")), anterior);
    }
}

// A closing batch without a line of a result account that has a balance (no
// batch moved after it): the refusal says so, and whether the account names
// its result account, which the closing needs to take it.
TEST_F(EcdAnteriores, AClosingWithoutAnAccountsLineSaysSo) {
    const QString caminho = dir_.filePath("ecd.txt");
    executaSql({"INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, GRAU, GRUPO, RESULTADO)"
                " VALUES ('01', '001', '3110100002', 'VENDAS A PRAZO', '5', 'Receita', 'S')",
                "INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, PROCESSADO, LOTEENCANUAL) VALUES"
                " ('01', '001', 'L3', 'S', 'N')",
                "INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, DATALANCAMENTO,"
                " VALOR, SINAL) VALUES ('01', '001', 'L3', '00001', '1110100001', '2024-06-10 00:00:00', 50, 'D'),"
                " ('01', '001', 'L3', '00002', '3110100002', '2024-06-10 00:00:00', 50, 'C')"});
    saldosPeloFechamento();
    struct Caso {
        const char *sql, *causa;
    };
    const Caso casos[] = {
        {"UPDATE PLANODETALHE SET CONTARESULTADO = NULL WHERE CODIGOCONTA = '3110100002'",
         "o lote de encerramento não tem linha da conta 3.1.1.01.00002 (saldo 50,00 C antes dele), que não tem conta "
         "de resultado no plano de contas. Informe a conta de resultado no plano de contas. Refaça"},
        {"UPDATE PLANODETALHE SET CONTARESULTADO = '2110100001' WHERE CODIGOCONTA = '3110100002'",
         "o lote de encerramento não tem linha da conta 3.1.1.01.00002 (saldo 50,00 C antes dele). Refaça"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sql);
        executaSql({c.sql});
        try {
            GeraArquivoEcd(db_.db(), parametros(9), caminho);
            ADD_FAILURE() << "not refused";
        } catch (const ErroRegistro& e) {
            EXPECT_TRUE(e.texto().contains(u("encerramento do exercício de 31/12/2024 (lote LE): ") + u(c.causa)))
                << e.texto().toStdString();
            EXPECT_FALSE(e.texto().contains(u("um lote foi"))) << e.texto().toStdString();
        }
        EXPECT_FALSE(QFile::exists(caminho));
    }
}

// An entry line stored a cent short by another module or by hand: the real
// writer's book carries an unbalanced entry, which the program's check
// refuses naming its rule; the earlier book stays.
TEST_F(EcdAnteriores, AnEntryUnbalancedByACentIsRefusedNamingItsRule) {
    const QString caminho = dir_.filePath("ecd.txt");
    gera(parametros(9));
    const QByteArray anterior = verificado(caminho, test::VerificadorLeiaute::Ecd("9"));
    executaSql({"UPDATE LOTEDETALHE SET VALOR = 99.99 WHERE CODIGOLOTE = 'L1' AND LINHALOTE = '00002'"});
    for (int leiaute : {9, 8, 5, 2}) {
        SCOPED_TRACE(leiaute);
        try {
            GeraArquivoEcd(db_.db(), parametros(leiaute), caminho);
            ADD_FAILURE() << "not refused";
        } catch (const ErroRegistro& e) {
            EXPECT_TRUE(e.regras().contains("LANCAMENTO_DESBALANCEADO")) << e.texto().toStdString();
            EXPECT_TRUE(e.texto().contains(u("(I200): LANCAMENTO_DESBALANCEADO: lançamento "))) << e.texto().toStdString();
        }
        EXPECT_EQ(verificado(caminho, test::VerificadorLeiaute::Ecd("9")), anterior);
    }
}

// Every rule of the layout, those the program's table does not hold included.
QStringList TodasAsFaltas(const QByteArray& arquivo, int leiaute) {
    const VerificadorLeiaute v = VerificadorLeiaute::Ecd(QString::number(leiaute));
    ConferenciaLeiaute c(v, true);
    c.acrescenta(arquivo);
    return c.conclui();
}

// Months with no balance rows because nobody closed the month before them
// (there was nothing to close): January's batch effectuated by the program,
// which writes its own month's rows only. Every month of the book has its
// I150, a quiet month carrying the month before's closings with no movement,
// in books G, R and B and layouts 9, 8 and 2; so too with February's batch
// left open (the question answered Yes leaves it out) and with the first
// movement in March (the months before it at zero). (A quiet month alone has
// no entry line: refused before writing.)
TEST_F(EcdAnteriores, QuietMonthsNobodyClosedCarryTheMonthBeforesBalances) {
    const QStringList semL2{"DELETE FROM LOTEHISTORICO WHERE CODIGOLOTE = 'L2'",
                            "DELETE FROM LOTEDETALHE WHERE CODIGOLOTE = 'L2'",
                            "DELETE FROM LOTECONTABIL WHERE CODIGOLOTE = 'L2'"};
    const QStringList carregados{"|I155|1.1.1.01.00001 ||100|D|0|0|100|D|", "|I155|3.1.1.01.00001 ||100|C|0|0|100|C|"};
    struct Caso {
        const char* nome;
        QStringList sql;
        QStringList i155; // each month's, first to last
    };
    const Caso casos[] = {
        {"fevereiro e março sem movimento", semL2,
         QStringList{"|I155|1.1.1.01.00001 ||0|D|100|0|100|D|", "|I155|3.1.1.01.00001 ||0|D|0|100|100|C|"} + carregados +
             carregados},
        {"o lote de fevereiro não efetivado", {}, QStringList{"|I155|1.1.1.01.00001 ||0|D|100|0|100|D|", "|I155|3.1.1.01.00001 ||0|D|0|100|100|C|"} + carregados + carregados},
        {"o primeiro movimento em março",
         semL2 + QStringList{"UPDATE LOTEDETALHE SET DATALANCAMENTO = '2024-03-10 00:00:00' WHERE CODIGOLOTE = 'L1'"},
         {"|I155|1.1.1.01.00001 ||0|D|0|0|0|D|", "|I155|3.1.1.01.00001 ||0|D|0|0|0|D|",
          "|I155|1.1.1.01.00001 ||0|D|0|0|0|D|", "|I155|3.1.1.01.00001 ||0|D|0|0|0|D|",
          "|I155|1.1.1.01.00001 ||0|D|100|0|100|D|", "|I155|3.1.1.01.00001 ||0|D|0|100|100|C|"}},
    };
    // The books R and B of the quarter name their linked books.
    db_.db().execute("INSERT INTO TERMOABERTURA (CodigoEmp, TipoArquivo, Numero, Inicio, Termino, NomeArquivo, EnviadoSped)"
                     " VALUES ('01', '2', '2', '2024-01-01 00:00:00', '2024-03-31 00:00:00', ?, 'N'),"
                     " ('01', '4', '4', '2024-01-01 00:00:00', '2024-03-31 00:00:00', ?, 'N')",
                     {QString(40, 'A'), QString(40, 'D')});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executaSql({"DELETE FROM SALDOCONTABIL", "UPDATE LOTECONTABIL SET PROCESSADO = 'N'"});
        for (const QString& sql : c.sql) db_.db().execute(sql);
        ASSERT_EQ(accounting::EfetivaLote({"01", "001", "L1"}).desfecho, accounting::DesfechoLote::Efetivado);
        for (LivroEcd livro : {LivroEcd::G, LivroEcd::R, LivroEcd::B})
            for (int leiaute : {9, 8, 2}) {
                SCOPED_TRACE(QString("livro %1, leiaute %2").arg(LetraLivroEcd(livro)).arg(leiaute).toStdString());
                ParametrosEcd p = parametros(leiaute, livro);
                p.fim = QDate(2024, 3, 31);
                const QStringList l = gera(p);
                QStringList i150;
                for (int m = 1; m <= 3; ++m)
                    i150 << "|I150|" + QDate(2024, m, 1).toString("ddMMyyyy") + "|" +
                                QDate(2024, m, 1).addMonths(1).addDays(-1).toString("ddMMyyyy") + "|";
                EXPECT_EQ(LinhasDoRegistro(l, "I150"), i150);
                EXPECT_EQ(LinhasDoRegistro(l, "I155"), c.i155);
                EXPECT_TRUE(LinhasDoRegistro(l, "I200").filter("|L2|").isEmpty());
                EXPECT_EQ(TodasAsFaltas((l.join("\r\n") + "\r\n").toLatin1(), leiaute), QStringList());
            }
    }
}

// A month whose I155 leave out an account the month before closed off zero
// opens it at zero: the check refuses the file, naming the account.
TEST_F(EcdAnteriores, AMonthThatLeavesOutAnAccountWithABalanceIsRefused) {
    QStringList l = gera(parametros(9));
    const QString fevereiro = "|I155|1.1.1.01.00001 ||100|D|30,5|0|130,5|D|";
    ASSERT_TRUE(l.contains(fevereiro));
    l.removeOne(fevereiro);
    const QStringList faltas =
        VerificadorLeiaute::Ecd("9").verifica((l.join("\r\n") + "\r\n").toLatin1()).filter("SALDO_INI_DIF_FIN");
    EXPECT_TRUE(faltas.contains(u("linha 39 (I150): REGRA_VALIDACAO_SALDO_INI_DIF_FIN: conta \"1.1.1.01.00001 \" sem "
                                  "I155 em 01/02/2024, o mês anterior fecha com 100,00 D")))
        << faltas.join('\n').toStdString();
}

// Two lines of the effectuated closing made a cent larger by SQL, behind the
// balances: the entries no longer add up to the stored debits and credits
// (books G and R, which carry both), the book is refused naming both rules,
// and the earlier book stays.
TEST_F(EcdAnteriores, AClosingAlteredBehindTheBalancesIsRefused) {
    const QString caminho = dir_.filePath("ecd.txt");
    db_.db().execute("INSERT INTO TERMOABERTURA (CodigoEmp, TipoArquivo, Numero, Inicio, Termino, NomeArquivo, EnviadoSped)"
                     " VALUES ('01', '2', '2', '2024-01-01 00:00:00', '2024-12-31 00:00:00', ?, 'N')",
                     {QString(40, 'A')});
    for (LivroEcd livro : {LivroEcd::G, LivroEcd::R})
        for (int leiaute : {9, 8, 2}) {
            SCOPED_TRACE(QString("livro %1, leiaute %2").arg(LetraLivroEcd(livro)).arg(leiaute).toStdString());
            const QByteArray antes = (gera(parametros(leiaute, livro)).join("\r\n") + "\r\n").toLatin1();
            executaSql({"UPDATE LOTEDETALHE SET VALOR = 100.01 WHERE CODIGOLOTE = 'LE'"});
            // The income statement the changed closing no longer gives is
            // refused first; recalculated, as that refusal asks.
            recalculaDezembro();
            try {
                GeraArquivoEcd(db_.db(), parametros(leiaute, livro), caminho);
                ADD_FAILURE() << "not refused";
            } catch (const ErroRegistro& e) {
                EXPECT_TRUE(e.texto().startsWith(u("O arquivo gerado não passa na conferência das regras do leiaute")))
                    << e.texto().toStdString();
                EXPECT_TRUE(e.regras().contains("REGRA_VALIDACAO_VALOR_DEB")) << e.texto().toStdString();
                EXPECT_TRUE(e.regras().contains("REGRA_VALIDACAO_VALOR_CRED")) << e.texto().toStdString();
                EXPECT_TRUE(e.texto().contains(u("conta \"3.1.1.01.00001 \", 01/12/2024 a 31/12/2024: os lançamentos "
                                                 "debitam 100,01, o saldo diz 100,00")))
                    << e.texto().toStdString();
            }
            QFile f(caminho);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), antes);
            executaSql({"UPDATE LOTEDETALHE SET VALOR = 100 WHERE CODIGOLOTE = 'LE'"});
            recalculaDezembro();
        }
}

// A stored month that does not open with the month before's closings (the
// closing of January undone, a January batch effectuated, January not closed
// again) is refused before writing, naming the month to close.
TEST_F(EcdAnteriores, AMonthBuiltBeforeTheMonthBeforeChangedIsRefusedNamingTheMonthToClose) {
    const QString caminho = dir_.filePath("ecd.txt");
    const QByteArray antes = (gera(parametros(9)).join("\r\n") + "\r\n").toLatin1();
    executaSql({"INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, PROCESSADO, LOTEENCANUAL) VALUES"
                " ('01', '001', 'L9', 'N', 'N')",
                "INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, DATALANCAMENTO,"
                " VALOR, SINAL) VALUES ('01', '001', 'L9', '00001', '1110100001', '2024-01-20 00:00:00', 20, 'D'),"
                " ('01', '001', 'L9', '00002', '2110100001', '2024-01-20 00:00:00', 20, 'C')"});
    ASSERT_EQ(accounting::EfetivaLote({"01", "001", "L9"}).desfecho, accounting::DesfechoLote::Efetivado);
    for (LivroEcd livro : {LivroEcd::G, LivroEcd::B})
        for (int leiaute : {9, 2}) {
            SCOPED_TRACE(QString("livro %1, leiaute %2").arg(LetraLivroEcd(livro)).arg(leiaute).toStdString());
            try {
                GeraArquivoEcd(db_.db(), parametros(leiaute, livro), caminho);
                ADD_FAILURE() << "not refused";
            } catch (const ErroRegistro& e) {
                EXPECT_EQ(e.texto(), u("Os saldos de 02/2024 não começam pelos saldos finais do mês anterior (conta "
                                       "1.1.1.01.00001: saldo inicial 100,00 D, o mês anterior termina com 120,00 D). "
                                       "Feche o mês 01/2024 de novo e gere o arquivo."));
            }
            QFile f(caminho);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), antes);
        }
    // Closed again, January carries the batch into the months after it.
    saldosPeloFechamento();
    EXPECT_TRUE(LinhasDoRegistro(gera(parametros(9)), "I155").contains("|I155|1.1.1.01.00001 ||120|D|30,5|0|150,5|D|"));
}

// A year's book without its effectuated closing would declare the fiscal
// year's end without I350 nor statements: refused before writing, saying so.
TEST_F(EcdAnteriores, AYearsBookWithoutItsClosingIsRefusedBeforeWriting) {
    executaSql({"UPDATE LOTECONTABIL SET PROCESSADO = 'N' WHERE CODIGOLOTE = 'LE'"});
    const QString caminho = dir_.filePath("ecd.txt");
    for (int leiaute : {9, 2}) {
        try {
            GeraArquivoEcd(db_.db(), parametros(leiaute), caminho);
            ADD_FAILURE() << "not refused";
        } catch (const ErroRegistro& e) {
            EXPECT_EQ(e.texto(), u("O livro chega ao fim do exercício (31/12/2024) sem o lote de encerramento do "
                                   "exercício efetivado. Efetive o encerramento antes de gerar o arquivo."));
        }
        EXPECT_FALSE(QFile::exists(caminho));
    }
    // The auxiliary books carry no closing.
    gera(parametros(9, LivroEcd::A));
}

// A tab or a C1 character stored in a history or a register's text goes into
// the book as a blank: the file passes the authority's character set.
TEST_F(EcdAnteriores, ControlCharactersOfStoredTextsGoAsBlanks) {
    db_.db().execute("UPDATE LOTEHISTORICO SET HISTORICO = ? WHERE CODIGOLOTE = 'L1'", {u("VENDA\tA VISTA\u0085")});
    db_.db().execute("UPDATE PLANODETALHE SET DESCRICAO = ? WHERE CODIGOCONTA = '1110100001'", {u("CAIXA\tGERAL\u0085")});
    db_.db().execute("UPDATE EMPRESA SET NOME = ? WHERE CODIGO = '01'", {u("EMPRESA\u0085TESTE")});
    for (LivroEcd livro : {LivroEcd::G, LivroEcd::R, LivroEcd::Z}) {
        SCOPED_TRACE(LetraLivroEcd(livro).toLatin1());
        const QStringList l = gera(parametros(9, livro));
        const QString todo = l.join('\n');
        EXPECT_TRUE(todo.contains("CAIXA GERAL ")) << todo.toStdString();
        EXPECT_TRUE(todo.contains("|EMPRESA TESTE|")) << todo.toStdString();
        if (livro == LivroEcd::G) {
            EXPECT_TRUE(todo.contains("VENDA A VISTA ")) << todo.toStdString();
        }
    }
}

// A text is cut to its column as the file holds it: an ellipsis takes three
// positions there, so it is made plain before the cut. The auxiliary ledger's
// history column stays as wide as I510 declares in every layout, and the
// chart's name and the accountant's e-mail keep their widths.
TEST_F(EcdAnteriores, AnEllipsisInATextKeepsItsColumnsWidthInEveryLayout) {
    db_.db().execute("UPDATE LOTEHISTORICO SET HISTORICO = ? WHERE CODIGOLOTE = 'L1'", {u("VENDA… A VISTA")});
    db_.db().execute("UPDATE PLANODETALHE SET DESCRICAO = ? WHERE CODIGOCONTA = '1110100001'",
                     {QString(49, 'C') + u("…")});
    db_.db().execute("UPDATE PARAMCONTABIL SET EMAILCONTADOR = ? WHERE CODIGOEMP = '01'",
                     {QString(55, 'c') + u("@x.c…")});
    for (int leiaute : LeiautesEcd()) {
        SCOPED_TRACE(leiaute);
        const QStringList l = gera(parametros(leiaute, LivroEcd::Z));
        const QStringList i550 = LinhasDoRegistro(l, "I550").filter("VENDA");
        ASSERT_EQ(i550.size(), 1);
        EXPECT_EQ(i550[0].split('|').value(7), QString("VENDA... A VISTA").leftJustified(50)) << i550[0].toStdString();
        const QStringList i050 = LinhasDoRegistro(l, "I050").filter("CCCC");
        ASSERT_EQ(i050.size(), 1);
        EXPECT_TRUE(i050[0].endsWith("|" + QString(49, 'C') + ".|")) << i050[0].toStdString();
        const QStringList j930 = LinhasDoRegistro(l, "J930").filter(QString(55, 'c'));
        if (LeiauteEcdNumero(leiaute).campos.value("J930").contains("EMAIL")) {
            ASSERT_EQ(j930.size(), 1);
            EXPECT_TRUE(j930[0].contains("|" + QString(55, 'c') + "@x.c.|")) << j930[0].toStdString();
        }
    }
}

// The level-1 lines of a book's balance sheet (J100), assets against
// liabilities and equity, at the statement's start and at its end: each side's
// balance in cents, debits positive.
struct LadosBalanco {
    qint64 ativoIni = 0, passivoIni = 0, ativoFim = 0, passivoFim = 0;
    int linhas = 0;
};
LadosBalanco Balanco(const QStringList& linhas, int leiaute) {
    const QStringList nomes = LeiauteEcdNumero(leiaute).campos.value("J100");
    auto campo = [&](const QStringList& f, std::initializer_list<const char*> nomesCampo) {
        for (const char* n : nomesCampo)
            if (const qsizetype i = nomes.indexOf(QLatin1String(n)); i >= 0) return f.value(i + 2);
        return QString();
    };
    auto centavos = [](const QString& valor, const QString& dc) {
        const qint64 c = qRound64(QString(valor).replace(',', '.').toDouble() * 100);
        return dc == "C" ? -c : c;
    };
    LadosBalanco b;
    for (const QString& l : LinhasDoRegistro(linhas, "J100")) {
        const QStringList f = l.split('|');
        if (campo(f, {"NIVEL_AGL"}) != "1") continue;
        ++b.linhas;
        const qint64 ini = centavos(campo(f, {"VL_CTA_INI"}), campo(f, {"IND_DC_CTA_INI", "IND_DC_BAL_INI"}));
        const qint64 fim = centavos(campo(f, {"VL_CTA_FIN", "VL_CTA"}), campo(f, {"IND_DC_CTA_FIN", "IND_DC_BAL"}));
        const bool ativo = campo(f, {"IND_GRP_BAL"}) == "A";
        (ativo ? b.ativoIni : b.passivoIni) += ini;
        (ativo ? b.ativoFim : b.passivoFim) += fim;
    }
    return b;
}

// A book that reaches 31/12 but starts after January (the last month alone,
// or July to December) opens its balance sheet at the fiscal year's start,
// where its income statement (the year's result before the closing) starts:
// assets equal liabilities and equity at both ends in every layout with an
// opening side, though the result of the months before the book is in no
// account the balance sheet holds at the book's start.
TEST_F(EcdAnteriores, ABookStartingAfterJanuaryBalancesItsBalanceSheetAtBothEnds) {
    for (int leiaute : {9, 8, 5, 2})
        for (int mesInicial : {12, 7}) {
            SCOPED_TRACE(QString("leiaute %1, de %2/2024").arg(leiaute).arg(mesInicial).toStdString());
            ParametrosEcd p = parametros(leiaute);
            p.inicio = QDate(2024, mesInicial, 1);
            const QStringList l = gera(p);
            EXPECT_EQ(LinhasDoRegistro(l, "I350"), QStringList{"|I350|31122024|"});
            const LadosBalanco b = Balanco(l, leiaute);
            EXPECT_EQ(b.linhas, 2);
            EXPECT_EQ(b.ativoIni + b.passivoIni, 0) << l.filter("J100").join('\n').toStdString();
            EXPECT_EQ(b.ativoFim + b.passivoFim, 0) << l.filter("J100").join('\n').toStdString();
            EXPECT_EQ(b.ativoFim, 13050);
        }
}

// A book ended by a special situation (cisão, fusão, incorporação, extinção)
// ends the company's period with the event: it declares that day as the
// fiscal year's end, and a book that carries the closing needs one effectuated
// that day (I350 and the statements of that day); without it the book is
// refused before writing, naming why. An auxiliary book carries no closing.
TEST_F(EcdAnteriores, ABookEndedByASpecialSituationDeclaresItsEndAndNeedsItsClosingThatDay) {
    const QString caminho = dir_.filePath("ecd.txt");
    ParametrosEcd p = parametros(9);
    p.inicio = QDate(2024, 2, 1);
    p.fim = QDate(2024, 2, 15);
    p.indSitEsp = 4;
    EXPECT_EQ(FimDoExercicioEcd(p), QDate(2024, 2, 15));
    try {
        GeraArquivoEcd(db_.db(), p, caminho);
        ADD_FAILURE() << "not refused";
    } catch (const ErroRegistro& e) {
        EXPECT_EQ(e.texto(), u("O livro termina por situação especial em 15/02/2024, que encerra o exercício social "
                               "nesse dia, e não há lote de encerramento do exercício efetivado com essa data (o Lote "
                               "de Fechamento Anual encerra o exercício em 31/12)."));
    }
    EXPECT_FALSE(QFile::exists(caminho));
    ParametrosEcd auxiliar = p;
    auxiliar.livro = LivroEcd::A;
    termosVinculados(p.inicio, p.fim);
    EXPECT_EQ(LinhasDoRegistro(gera(auxiliar), "I030")[0].split('|').value(12), "15022024");
    // The closing of the event's day: the result of the period into equity.
    executaSql({"INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, PROCESSADO, LOTEENCANUAL) VALUES"
                " ('01', '001', 'LX', 'S', 'S')",
                "INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, NUMERODOCUMENTO,"
                " DATALANCAMENTO, VALOR, SINAL) VALUES ('01', '001', 'LX', '00001', '3110100001', '', '2024-02-15 00:00:00',"
                " 100, 'D'), ('01', '001', 'LX', '00002', '2110100001', '', '2024-02-15 00:00:00', 100, 'C')"});
    saldosPeloFechamento();
    const QStringList l = gera(p);
    EXPECT_EQ(LinhasDoRegistro(l, "I030")[0].split('|').value(12), "15022024");
    EXPECT_EQ(LinhasDoRegistro(l, "I350"), QStringList{"|I350|15022024|"});
    EXPECT_EQ(LinhasDoRegistro(l, "J005"), QStringList{"|J005|01022024|15022024|1||"});
    const LadosBalanco b = Balanco(l, 9);
    EXPECT_EQ(b.ativoFim + b.passivoFim, 0);
    EXPECT_EQ(b.ativoIni + b.passivoIni, 0);
    // A book ended on 31/12 by the event takes the year's closing.
    p.inicio = QDate(2024, 1, 1);
    p.fim = QDate(2024, 12, 31);
    EXPECT_EQ(FimDoExercicioEcd(p), QDate(2024, 12, 31));
}

} // namespace
} // namespace zeko::taxfiles
