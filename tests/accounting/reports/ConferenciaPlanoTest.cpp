// The chart-of-accounts check: the attribute filters alone and together with
// their header markers (the "Exige" alternatives kept inside the company), the
// detailed sections of an analytic account, and the account line repeated on
// a page its details go on to.
#include "accounting/reports/ConferenciaPlano.h"

#include "common/Sessao.h"
#include "platform/print/Printer.h"
#include "support/SessaoTeste.h"
#include "common/Textos.h"

#include <gtest/gtest.h>

namespace zeko::accounting {
namespace {

using reports::QuadroRelatorio;

class ConferenciaPlano : public test::SessaoTeste {
protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        sessao().EmpresaMascaraConta = "9.9.99.999999";
        for (const char* sql : {
                 "INSERT INTO PLANO (CODIGOEMP, CODIGOPLANO, DESCRICAO, MOEDA) VALUES ('01', '001', 'PLANO GERAL', "
                 "'R$'), ('01', '002', 'PLANO FISCAL', 'R$')",
                 "INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, GRAU, CODIGOREDUZIDO, SINAL,"
                 " PADMONETARIO, ENCERRAMENTO, RESULTADO, INCIDEIRRF, EXIGEAPLICACAO, EXIGECCUSTO, CONTARESULTADO,"
                 " INATIVA, GRUPO, CODIGOALTERNA) VALUES"
                 " ('01', '001', '1', 'ATIVO', '1', '1', 'D', 'P', 'N', 'N', 'N', 'N', 'N', NULL, 'N', 'Ativo', NULL),"
                 " ('01', '001', '1101000001', 'CAIXA', '5', '11', 'D', 'H', 'N', 'S', 'N', 'N', 'N', '3101000001',"
                 " 'N', 'Ativo', 'CX'),"
                 " ('01', '001', '1101000002', 'BANCO', '5', '12', 'X', 'P', 'N', 'N', 'S', 'N', 'S', NULL, 'S',"
                 " 'Ativo', NULL),"
                 " ('01', '001', '2101000001', 'FORNECEDOR', '5', '21', 'C', 'P', 'S', 'S', 'N', 'S', 'N', NULL, 'N',"
                 " 'Passivo', NULL),"
                 " ('02', '001', '1101000003', 'OUTRA EMPRESA', '5', '13', 'D', 'P', 'N', 'N', 'N', 'N', 'N', NULL,"
                 " 'N', 'Ativo', NULL)",
                 "INSERT INTO CONTACONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, SEQUENCIA, CODIGOUNIDADE,"
                 " CODIGOCENTRO, APLICACAO) VALUES ('01', '001', '1101000001', '00001', 'UN1', 'CC1', 'APL1'),"
                 " ('01', '001', '1101000001', '00002', 'UN1', 'CC9', 'APL9'),"
                 " ('02', '001', '1101000003', '00001', 'UN1', 'CC1', 'APL1')",
                 "INSERT INTO Unidade (CodigoEmp, Codigo, Nome) VALUES ('01', 'UN1', 'MATRIZ')",
                 "INSERT INTO CENTRODECUSTO (CodigoEmp, CodigoUnidade, CodigoCENTRO, Descricao) VALUES"
                 " ('01', 'UN1', 'CC1', 'ADMINISTRACAO')",
                 "INSERT INTO GRLAAPLC (AAPLC_CODIGO, AAPLC_DESCRICAO) VALUES ('APL1', 'APLICACAO UM')",
                 "INSERT INTO CONTAEQUIVALENTE (CODIGOEMP, CODIGOPLANOORI, CODIGOCONTAORI, CODIGOPLANOEQU,"
                 " CODIGOCONTAEQU, OBSERVACAO) VALUES ('01', '001', '2101000001', '002', '2201000001', 'FISCAL'),"
                 " ('01', '002', '9101000001', '001', '1101000001', 'DE VOLTA')",
                 "INSERT INTO CONTARATEIO (CODIGOEMP, CODIGOPLANO, CODIGOCONTAORI, APLICACAOORI, CODIGOCONTARAT,"
                 " CODIGOUNIDADE, APLICACAO, CODIGOCENTRO, CODIGOHISTORICO, PERCRATEIO) VALUES"
                 " ('01', '001', '1101000001', 'APL1', '2101000001', 'UN1', 'APL2', 'CC1', '001', 60),"
                 " ('01', '001', '1101000001', 'APL1', '1101000002', 'UN1', 'APL2', 'CC1', '999', 40)",
                 "INSERT INTO HISTORICO (CodigoEmp, Codigo, Nome) VALUES ('01', '001', 'RATEIO DE DESPESAS')",
             })
            db_.db().execute(QString::fromUtf8(sql));
    }

    static CriteriosConferenciaPlano criterios() {
        CriteriosConferenciaPlano c;
        c.empresa = "01";
        c.plano = "001";
        c.descricaoPlano = "PLANO GERAL";
        c.moeda = "R$";
        c.contaInicial = QString(10, ' ');
        c.contaFinal = "ZZZZZZZZZZ";
        return c;
    }

    print::RecordingPrinter imprime(const CriteriosConferenciaPlano& c, int pagina = 1, double fonte = 7) {
        print::RecordingPrinter p;
        p.setOrientation(print::Orientation::Portrait);
        reports::ParametrosRelatorio par = ParametrosConferenciaPlano(pagina);
        par.tamanhoFonte = fonte;
        QuadroRelatorio q(p, par, QString::fromUtf8("7.4.1- Conferência do Plano"), "EMPRESA TESTE",
                          QDateTime(QDate(2025, 2, 3), QTime(9, 5)), CabecalhoConferenciaPlano(c));
        q.inicia();
        ImprimeConferenciaPlano(q, db_.db(), c);
        return p;
    }
};

TEST_F(ConferenciaPlano, AttributeFiltersAndTheirMarkers) {
    const struct Caso {
        std::vector<AtributoPlano> caixas;
        const char* marcadores;
        QStringList contas;
    } casos[] = {
        {{}, "-TODAS", {"1", "1.1.01.000001", "1.1.01.000002", "2.1.01.000001"}},
        {{Resultado}, "-RESULTADO ", {"1.1.01.000001", "2.1.01.000001"}},
        {{ARatear, Resultado}, "-RESULTADO -A RATEAR ", {"1.1.01.000001"}},
        {{DeRateio}, "-DE RATEIO ", {"1.1.01.000002", "2.1.01.000001"}},
        // The flag or a classification, never another company's account.
        {{ExigeCentro}, "-EXIGE C.CONTÁBIL ", {"1.1.01.000001", "1.1.01.000002"}},
        {{ExigeAplicacao}, "-EXIGE APLICAÇÃO ", {"1.1.01.000001", "2.1.01.000001"}},
        {{PossuiEquivalencia}, "-POSSUI EQUIV. ", {"2.1.01.000001"}},
        {{EhEquivalente}, "-É EQUIV. ", {"1.1.01.000001"}},
        {{Encerramento, IncideIR}, "-INCIDE IR -ENCERRAMENTO ", {}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.marcadores);
        CriteriosConferenciaPlano c = criterios();
        c.detalhado = false;
        for (AtributoPlano a : k.caixas) c.atributos[size_t(a)] = true;
        const print::RecordingPrinter p = imprime(c);
        if (k.contas.isEmpty()) {
            EXPECT_TRUE(p.items.empty()) << "nothing printed, not even a header";
            continue;
        }
        const QStringList l = p.pageLines(1);
        EXPECT_EQ(l.value(2).toStdString(), ("TIPO DE CONTAS " + QString::fromUtf8(k.marcadores)).toStdString());
        QStringList contas;
        for (int i = 5; i < l.size(); ++i) contas << l[i].left(17).trimmed();
        EXPECT_EQ(contas, k.contas);
    }
}

TEST_F(ConferenciaPlano, DetailedAccountReadsAsLaidOut) {
    CriteriosConferenciaPlano c = criterios();
    c.contaInicial = "1101000001";
    c.contaFinal = "1101000002";
    const print::RecordingPrinter p = imprime(c, 7);
    ASSERT_EQ(p.pageCount(), 1);
    const QStringList l = p.pageLines(1);
    const QStringList esperado{
        "CTB -7.4.1- EMPRESA TESTE" + QString(89, ' ') + u("PÁGINA :        7"),
        "LISTAGEM DO PLANO DE CONTAS DETALHADO" + QString(71, ' ') + "DATA : 03/02/2025 09:05",
        "TIPO DE CONTAS -TODAS",
        "PLANO: 001-PLANO GERAL  MOEDA: R$",
        u("CÓDIGO DE CONTA  DESCRIÇÃO                                          GRAU  CÓD.RED. GRUPO       STATUS   "
          "CÓDIGO ALTERNATIVO"),
        "  CONTA RESULTADO ATRIBUTOS",
        u("  UNIDADE                            APLICAÇÃO                                 CENTRO CONTÁBIL"),
        "1.1.01.000001    CAIXA" + QString(48, ' ') + "5   11       Ativo       Ativa    CX",
        u("  3.1.01.000001    Sinal Devedor Val. Histórico Cta. de Resultado "),
        "  UN1      MATRIZ                    APL1            APLICACAO UM              CC1        ADMINISTRACAO",
        // Centre and application gone from their registers: printed, their names blank.
        "  UN1      MATRIZ                    APL9                                      CC9",
        "  PLANO ORI.  EQUI. 002 - PLANO FISCAL                                       R$",
        u("        CONTA CONTÁBIL 9.1.01.000001     DE VOLTA"),
        u("  APLICAÇÃO ORIG. CONTA DE RATEIO UNIDADE  C.CONTÁBIL APLICAÇÃO DEST. HISTÓRICO                             "
          "%RATEIO"),
        // A history code without its row: the code, the dash and blanks.
        "  APL1            1.1.01.000002   UN1      CC1        APL2            999 -                                   40,00",
        "  APL1            2.1.01.000001   UN1      CC1        APL2            001 - RATEIO DE DESPESAS                60,00",
        "1.1.01.000002    BANCO" + QString(48, ' ') + "5   12       Ativo       Inativa",
        "                   Sinal Indefinido Val. Presente Incide IR Exige C.Contábil",
        u("  CONTA A RATEAR  APLICAÇÃO ORIG. UNIDADE  C.CONTÁBIL APLICAÇÃO DEST. HISTÓRICO                             "
          "%RATEIO"),
        "  1.1.01.000001   APL1            UN1      CC1        APL2            999 -                                   40,00",
    };
    ASSERT_EQ(l.size(), esperado.size());
    for (int i = 0; i < esperado.size(); ++i) EXPECT_EQ(l[i].toStdString(), esperado[i].toStdString()) << i + 1;
}

// Size 33: 20 lines a page, 14 charged to the header.
TEST_F(ConferenciaPlano, AccountLineRepeatedOnAPageItsDetailsGoOnTo) {
    CriteriosConferenciaPlano c = criterios();
    c.contaInicial = "1101000001";
    c.contaFinal = "1101000002";
    const print::RecordingPrinter p = imprime(c, 1, 33);
    ASSERT_EQ(p.pageCount(), 4);
    for (int pagina : {2, 3}) {
        SCOPED_TRACE(pagina);
        EXPECT_TRUE(p.pageLines(pagina).value(7).startsWith("1.1.01.000001    CAIXA"));
    }
    EXPECT_TRUE(p.pageLines(2).value(8).contains(QString::fromUtf8("PLANO ORI.  EQUI.")));
    // A page begun between two accounts repeats nothing.
    EXPECT_TRUE(p.pageLines(4).value(7).startsWith("1.1.01.000002    BANCO"));
    EXPECT_FALSE(p.pageLines(4).join('\n').contains("CAIXA"));
}

} // namespace
} // namespace zeko::accounting
