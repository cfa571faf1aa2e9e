// The printed auxiliary ledger of pending entries: the import-state choices
// (a blank flag, a flag with its link, a flag without it, counted apart), a
// party without its register row listed in both forms, the opening of every
// pending entry before the first date, and a "Como" number pattern.
#include "accounting/reports/RazaoAuxiliarImpresso.h"

#include "common/Sessao.h"
#include "platform/print/Printer.h"
#include "support/SessaoTeste.h"
#include "common/Textos.h"

#include <gtest/gtest.h>

namespace zeko::accounting {
namespace {

using reports::QuadroRelatorio;

class RazaoAuxiliarImpresso : public test::SessaoTeste {
protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        sessao().EmpresaMascaraConta = "9.9.99.999999";
        for (const char* sql : {
                 "INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, GRAU) VALUES"
                 " ('01', '001', '1100000001', 'CAIXA', '5')",
                 "INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV) VALUES ('C', '00001', 'CLIENTE UM')",
                 "INSERT INTO CTBALCON (CODIGOEMP, CODIGOUNIDADE, NRO_LANC_CONTABIL, PLANO_CONTAS, CONTA_CONTABIL,"
                 " DATA_CAD_LANC, APLICACAO, ORIGEM_LANC_CONT, TIPO_EMPRESA, COD_EMPRESA, DOCUMENTO_CONTABIL,"
                 " NRO_DOC_CONTABIL, VALOR_LANC_CONT, FLAG_DEB_CRED, FLAG_CONT_LOTE) VALUES"
                 " ('01', 'U1', '0000000000', '001  ', '1100000001 ', '20231231', 'AP9', '09', 'T', '00009', 'XX',"
                 " '9', 1000, 'D', 'S'),"
                 " ('01', 'U1', '0000000001', '001  ', '1100000001 ', '20240105', 'AP1', '01', 'C', '00001', 'NF',"
                 " '1001', 100, 'D', ' '),"
                 " ('01', 'U1', '0000000002', '001  ', '1100000001 ', '20240110', 'AP1', '01', 'C', '00001', 'NF',"
                 " '1002', 30, 'C', 'S'),"
                 " ('01', 'U1', '0000000003', '001  ', '1100000001 ', '20240112', 'AP1', '01', 'C', '00001', 'NF',"
                 " '2003', 50, 'D', 'S'),"
                 " ('01', 'U1', '0000000004', '001  ', '1100000001 ', '20240115', 'AP1', '02', 'F', '00009', 'RC',"
                 " '1004', 20, 'C', ' ')",
                 "INSERT INTO LOTEIMPORTADO (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, CTBCODIGOEMP, CTBCODIGOUNIDADE,"
                 " NRO_LANC_CONTABIL) VALUES ('01', '001', 'L1', '01', 'U1', '0000000002')",
                 "INSERT INTO CTBALCHI (EMPRESA, UNIDADE, NRO_LANC_CONTABIL, LN_LANC_CONTABIL, HIST_LANC_CONTABIL)"
                 " VALUES ('01', 'U1', '0000000001', '01', 'VENDA A VISTA   '), ('01', 'U1', '0000000001', '02',"
                 " 'NOTA 1001')",
             })
            db_.db().execute(QString::fromUtf8(sql));
    }

    static CriteriosRazaoAuxiliarImpressao criterios(EstadoImportacao e, bool sintetico = false) {
        CriteriosRazaoAuxiliarImpressao ci;
        CriteriosRazaoAuxiliarImpresso& c = ci.leitura;
        c.empresa = "01";
        c.plano = "001";
        c.contaInicial = QString(10, ' ');
        c.contaFinal = "ZZZZZZZZZZ";
        c.inicio = QDate(2024, 1, 1);
        c.fim = QDate(2024, 1, 31);
        c.aplicacaoInicial = QString(15, ' ');
        c.aplicacaoFinal = QString(15, 'Z');
        c.documentoInicial = c.numeroInicial = QString(10, ' ');
        c.documentoFinal = c.numeroFinal = QString(10, 'Z');
        c.origemInicial = "  ";
        c.origemFinal = "ZZ";
        c.lancamentos = e;
        c.sintetico = sintetico;
        ci.descricaoPlano = "PLANO GERAL";
        ci.moeda = "R$";
        return ci;
    }

    print::RecordingPrinter imprime(const CriteriosRazaoAuxiliarImpressao& c) {
        print::RecordingPrinter p;
        p.setOrientation(print::Orientation::Landscape);
        QuadroRelatorio q(p, ParametrosRazaoAuxiliarImpresso(), QString::fromUtf8("7.4.3.1- Razão Auxiliar (Imp.)"),
                          "EMPRESA TESTE", QDateTime(QDate(2025, 2, 3), QTime(9, 5)), CabecalhoRazaoAuxiliarImpresso(c));
        q.inicia();
        ImprimeRazaoAuxiliar(q, db_.db(), c.leitura);
        return p;
    }

    // The body's lines, header left out, blanks squeezed.
    static QStringList corpo(const print::RecordingPrinter& p) {
        QStringList r;
        const QStringList l = p.allLines();
        for (int i = 7; i < l.size(); ++i) r << l[i].simplified();
        return r;
    }
};

TEST_F(RazaoAuxiliarImpresso, AnalyticPageReadsAsLaidOut) {
    const QStringList l = imprime(criterios({true, true})).pageLines(1);
    const QStringList esperado{
        "CTB -7.4.3.1- EMPRESA TESTE" + QString(90, ' ') + u("PÁGINA :        1"),
        u("RAZÃO AUXILIAR (IMP.) ANALÍTICO LANÇAMENTOS A IMPORTAR E IMPORTADOS") + QString(44, ' ') +
            "DATA : 03/02/2025 09:05",
        " PLANO: 001 - PLANO GERAL MOEDA: R$" + QString(53, ' ') + u("CONTA   DE :              ATÉ ZZZZZZZZZZ"),
        u(" PERÍODO : 01/01/2024 A 31/01/2024 APLICAÇÃO DE :                 ATÉ ZZZZZZZZZZZZZZZ   EMPRESA DE : "
          "C-00000 ATÉ T-99999"),
        u(" DOCUMENTO DE:             ATÉ ZZZZZZZZZZ   NÚMERO DE :            ATÉ ZZZZZZZZZZ       ORIGEM DE  :    "
          "ATÉ ZZ"),
        u("DATA       APLICAÇÃO       EMPRESA                      DOCUMENTO  NÚMERO   ORIGEM          DÉBITO        "
          "   CRÉDITO       SALDO ATUAL"),
        // Opening: every pending entry before the first date, imported without a link or not.
        "CONTA : 1.1.00.000001    - CAIXA" + QString(69, ' ') + "SALDO ANTERIOR           1.000,00",
        "05/01/2024 AP1             C-00001 CLIENTE UM           NF         1001       01            100,00" +
            QString(28, ' ') + "1.100,00",
        "           VENDA A VISTA",
        "           NOTA 1001",
        "10/01/2024 AP1             C-00001 CLIENTE UM           NF         1002       01" + QString(31, ' ') +
            "30,00          1.070,00",
        // A party without its register row: listed, its name blank.
        "15/01/2024 AP1             F-00009                      RC         1004       02" + QString(31, ' ') +
            "20,00          1.050,00",
        QString(47, ' ') + "TOTAL NA CONTA 1.1.00.000001                 100,00             50,00          1.050,00",
        u("Lançam. importados sem lote, não considerados: 1"),
    };
    ASSERT_EQ(l.size(), esperado.size());
    for (int i = 0; i < esperado.size(); ++i) EXPECT_EQ(l[i].toStdString(), esperado[i].toStdString()) << i + 1;
}

// The entries each choice lists, the account's closing line in both forms,
// and the count of the flagged entries without their link.
TEST_F(RazaoAuxiliarImpresso, ImportStateChoices) {
    const struct Caso {
        EstadoImportacao estado;
        const char* situacao;
        QStringList datas;
        const char* total;     // analytic: debits, credits, balance
        QStringList sintetico; // synthetic: the amount lines
    } casos[] = {
        {{true, false}, "LANÇAMENTOS A IMPORTAR", {"05/01/2024", "15/01/2024"}, "100,00 20,00 1.080,00", {"100,00 1.100,00", "20,00 1.080,00"}},
        {{false, true}, "LANÇAMENTOS IMPORTADOS", {"10/01/2024"}, "0,00 30,00 970,00", {"30,00 970,00"}},
        {{true, true}, "LANÇAMENTOS A IMPORTAR E IMPORTADOS", {"05/01/2024", "10/01/2024", "15/01/2024"}, "100,00 50,00 1.050,00", {"100,00 1.100,00", "50,00 1.050,00"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.situacao);
        const QStringList a = imprime(criterios(k.estado)).allLines();
        EXPECT_TRUE(a.value(1).contains(QString::fromUtf8(k.situacao)));
        QStringList datas;
        for (const QString& l : a)
            if (QDate::fromString(l.left(10), "dd/MM/yyyy").isValid()) datas << l.left(10);
        EXPECT_EQ(datas, k.datas);
        EXPECT_EQ(a.value(a.size() - 2).simplified().toStdString(),
                  ("TOTAL NA CONTA 1.1.00.000001 " + QString(k.total)).toStdString());
        EXPECT_EQ(a.last(), QString::fromUtf8("Lançam. importados sem lote, não considerados: 1"));

        const QStringList s = imprime(criterios(k.estado, true)).allLines();
        QStringList valores;
        for (int i = 7; i < s.size() - 1; ++i) valores << s[i].simplified();
        EXPECT_EQ(valores, k.sintetico);
    }
}

TEST_F(RazaoAuxiliarImpresso, ComoPatternKeepsItsWildcards) {
    CriteriosRazaoAuxiliarImpressao c = criterios({true, true});
    c.leitura.numeroComo = true;
    c.leitura.numeroInicial = "10_2";
    const QStringList a = imprime(c).allLines();
    ASSERT_FALSE(a.isEmpty());
    QStringList numeros;
    for (const QString& l : a)
        if (QDate::fromString(l.left(10), "dd/MM/yyyy").isValid()) numeros << l.mid(67, 10).trimmed();
    EXPECT_EQ(numeros, QStringList{"1002"});
    EXPECT_FALSE(a.last().startsWith(QString::fromUtf8("Lançam."))) << "the flagged entry's number does not match";
}

TEST_F(RazaoAuxiliarImpresso, NothingQualifyingPrintsNothing) {
    CriteriosRazaoAuxiliarImpressao c = criterios({true, true});
    c.leitura.origemInicial = c.leitura.origemFinal = "77";
    EXPECT_TRUE(imprime(c).items.empty());
}

} // namespace
} // namespace zeko::accounting
