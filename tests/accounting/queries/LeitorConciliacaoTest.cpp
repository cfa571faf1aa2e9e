// The reconciliation reads on a small company: payables invoiced, settled by
// a posted and by an unposted document type, a negative invoice, advances of a
// party with and without an advance account, an opening-only party; receivables;
// bank movements typed and not, CPMF, net settled and received instalments with
// every term, a wallet with its own ledger account, a movement at 23:59 of the
// last day and a foreign-currency bank by month.
#include "accounting/queries/LeitorConciliacao.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "support/SessaoTeste.h"

#include <gtest/gtest.h>

namespace zeko::accounting {
namespace {

std::string texto(const QStringList& l) { return l.join('\n').toStdString(); }

QStringList linhas(const std::vector<LinhaConciliacao>& r) {
    QStringList t;
    for (const LinhaConciliacao& l : r) t << CelulasConciliacao(l).join('|');
    return t;
}

class LeitorConciliacao : public test::SessaoTeste {
protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        sessao().EmpresaCodigo = "01";
        sessao().EmpresaMascaraConta = "9.9.99.999999";
        sql("INSERT INTO PLANO (CODIGOEMP, CODIGOPLANO, DESCRICAO, MOEDA) VALUES ('01', '001', 'GERAL', 'R$')");
        sql("INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, GRAU) VALUES"
            " ('01', '001', '1102000001', 'BANCO UM', '5'), ('01', '001', '1102000002', 'BANCO DOLAR', '5'),"
            " ('01', '001', '1103000001', 'CARTEIRA', '5'), ('01', '001', '1105000001', 'ADIANTAMENTOS', '5'),"
            " ('01', '001', '2101000001', 'FORNECEDORES', '5'), ('01', '001', '1201000001', 'CLIENTES', '5')");
        sql("INSERT INTO Categoria (Codigo, Nome, PermAdiant) VALUES ('01', 'COMPRAS', 'N'), ('02', 'ADIANT', 'S')");
        sql("INSERT INTO Documento (CodigoEmp, Codigo, Contabiliza) VALUES ('01', 'PAG', 'S'), ('01', 'PAGX', 'N'),"
            " ('01', 'NF', 'S'), ('01', 'DEP', 'S'), ('01', 'CPMF', 'S'), ('01', 'TAR', 'S'), ('01', 'NOPE', 'N'),"
            " ('01', 'REC', 'S')");
        sql("INSERT INTO GRLACOTA (ACOTA_MOEDA_COTA, ACOTA_DATA_COTA, ACOTA_VALOR_COTA) VALUES"
            " ('USD', '20240301', 5), ('USD', '20240315', 6)");
    }
    void sql(const QString& s) { db_.db().execute(s); }

    // A payable of one instalment and one split; an empty `recebimento` leaves it open.
    void pagar(const char* partida, const char* numero, const char* chegada, const char* categoria,
               const char* valor, const char* recebimento = "", const char* docto = "PAG") {
        const QString t = QString(partida).left(1), c = QString(partida).mid(1);
        const QString chave = "'01', 'U1', '" + t + "', '" + c + "', 'NF', '1', '" + numero + "'";
        sql("INSERT INTO DocumentoP (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie,"
            " Numero, Chegada, Moeda) VALUES (" +
            chave + ", '" + chegada + " 00:00:00', 'R$')");
        const QString rec = QString(recebimento).isEmpty() ? "NULL" : "'" + QString(recebimento) + " 00:00:00'";
        sql("INSERT INTO ParcelaP (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie,"
            " Numero, Parcela, Recebimento, DoctoRecebimento, Valor) VALUES (" +
            chave + ", '01', " + rec + ", '" + docto + "', " + valor + ")");
        sql("INSERT INTO AplicacaoP (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie,"
            " Numero, Parcela, CodigoAplicacao, CodigoCategoria, Valor) VALUES (" +
            chave + ", '01', 'A1', '" + categoria + "', " + valor + ")");
    }

    static CriteriosEmpresasConciliacao marco(ModuloConciliacao m) {
        CriteriosEmpresasConciliacao c;
        c.empresa = "01";
        c.inicio = QDate(2024, 3, 1);
        c.fim = QDate(2024, 3, 31);
        c.moeda = "R$   ";
        c.moedaEmpresa = "R$";
        c.modulo = m;
        c.bancoAdiantamento = "001";
        c.agenciaAdiantamento = "0001      ";
        return c;
    }

    DescreveConta descreve() { return DescreveContasPlano(db_.db(), "01", "001"); }
};

TEST_F(LeitorConciliacao, QuatroBlocosDoContasAPagar) {
    sql("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_CONTA) VALUES"
        " ('F', '00001', 'FORN UM', '2101000001'), ('F', '00002', 'FORN DOIS', '2101000001'),"
        " ('F', '00003', 'FORN TRES', '2101000001')");
    // F00002's advance account in the 'AD' bank and agency.
    sql("INSERT INTO Conta (CodigoEmp, CodigoBanco, CodigoAgencia, Codigo, ContaContabil) VALUES"
        " ('01', '001', '0001', 'F00002', '1105000001')");
    pagar("F00001", "0", "2024-02-01", "01", "25");                       // the opening
    pagar("F00001", "1", "2024-03-02", "01", "100", "2024-03-10");        // invoiced and settled
    pagar("F00001", "2", "2024-03-04", "01", "40", "2024-03-11", "PAGX"); // settled by an unposted type
    pagar("F00001", "3", "2024-03-05", "01", "-15");                      // a negative invoice
    pagar("F00002", "4", "2024-03-06", "02", "70", "2024-03-12");         // advance, advance account
    pagar("F00001", "5", "2024-03-06", "02", "30", "2024-03-13");         // advance, no advance account
    pagar("F00003", "6", "2024-01-15", "01", "8");                        // only an opening
    pagar("F00001", "7", "2024-04-01", "01", "999");                      // after the period

    // The account of blanks masks to nothing.
    const QString semConta;
    const QStringList esperado = {
        semConta + "|||||||",
        "|F-00001 FORN UM|13/03/2024|| |0,00|30,00|-30,00",
        "|||||||",
        "|TOTAL EM " + semConta + "|||0,00|0,00|30,00|-30,00",
        "|||||||",
        "1.1.05.000001|ADIANTAMENTOS||||||",
        "|F-00002 FORN DOIS|12/03/2024|| |0,00|70,00|-70,00",
        "|||||||",
        "|TOTAL EM 1.1.05.000001|||0,00|0,00|70,00|-70,00",
        "|||||||",
        "2.1.01.000001|FORNECEDORES||||||",
        "|F-00001 FORN UM|02/03/2024||25,00|100,00|0,00|125,00",
        "||04/03/2024|| |40,00|0,00|165,00",
        "||05/03/2024|| |0,00|15,00|150,00",
        "||10/03/2024|| |0,00|100,00|50,00",
        "|||||||",
        "|F-00003 FORN TRES|||8,00|0,00|0,00|8,00",
        "|||||||",
        "|TOTAL EM 2.1.01.000001|||33,00|140,00|115,00|58,00",
        "|||||||",
        "|SALDO FINAL|||33,00|140,00|215,00|-42,00",
    };
    EXPECT_EQ(texto(linhas(LeConciliacaoEmpresas(db_.db(), marco(ModuloConciliacao::Pagar), descreve()))),
              texto(esperado));

    // By month each block nets its days: 100 + 40 - 15 invoiced, 100 settled.
    CriteriosEmpresasConciliacao mes = marco(ModuloConciliacao::Pagar);
    mes.agrupamento = AgrupamentoConciliacao::Mes;
    const QStringList porMes = linhas(LeConciliacaoEmpresas(db_.db(), mes, descreve()));
    EXPECT_TRUE(porMes.contains("|F-00001 FORN UM|03/2024||25,00|125,00|100,00|50,00")) << texto(porMes);
    EXPECT_EQ(porMes.last(), "|SALDO FINAL|||33,00|125,00|200,00|-42,00");

    // Without the company's advance bank no party has an advance account; a
    // party range and an account range narrow the rest.
    CriteriosEmpresasConciliacao c = marco(ModuloConciliacao::Pagar);
    c.bancoAdiantamento = "SEM";
    c.agenciaAdiantamento = " CADASTRO ";
    c.partidaInicial = "F00002";
    c.partidaFinal = "F00003";
    const QStringList semAdiantamento = linhas(LeConciliacaoEmpresas(db_.db(), c, descreve()));
    EXPECT_EQ(semAdiantamento.value(1), "|F-00002 FORN DOIS|12/03/2024|| |0,00|70,00|-70,00");
    EXPECT_EQ(semAdiantamento.value(5), "2.1.01.000001|FORNECEDORES||||||");
    EXPECT_EQ(semAdiantamento.value(6), "|F-00003 FORN TRES|||8,00|0,00|0,00|8,00");
    EXPECT_EQ(semAdiantamento.last(), "|SALDO FINAL|||8,00|0,00|70,00|-62,00");
    c.contaInicial = "2101000001";
    EXPECT_EQ(linhas(LeConciliacaoEmpresas(db_.db(), c, descreve())).last(), "|SALDO FINAL|||8,00|0,00|70,00|-62,00")
        << "the advances without an account ignore the account range";
    c.contaFinal = "2101000000";
    c.contaInicial = "1";
    EXPECT_EQ(linhas(LeConciliacaoEmpresas(db_.db(), c, descreve())).last(), "|SALDO FINAL|||0,00|0,00|70,00|-70,00");
}

TEST_F(LeitorConciliacao, ContasAReceberEmissaoEFaixaDeClientes) {
    sql("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_CONTA) VALUES"
        " ('C', '00001', 'CLI UM', '1201000001'), ('C', '00002', 'CLI DOIS', '1201000001')");
    for (const char* c : {"00001", "00002"}) {
        const QString chave = QString("'01', 'U1', 'NF', '1', '%1'").arg(c);
        sql("INSERT INTO DocumentoR (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie,"
            " Numero, Emissao, Chegada, Moeda) VALUES ('01', 'U1', 'C', '" +
            QString(c) + "', 'NF', '1', '" + c + "', '2024-03-03 00:00:00', '2024-02-01 00:00:00', 'R$')");
        sql("INSERT INTO ParcelaR (CodigoEmp, CodigoUnidade, CodigoDocumento, Serie, Numero, Parcela, Recebimento,"
            " DoctoRecebimento, Valor) VALUES (" +
            chave + ", '01', '2024-03-20 00:00:00', 'REC', 60)");
        sql("INSERT INTO AplicacaoR (CodigoEmp, CodigoUnidade, CodigoDocumento, Serie, Numero, Parcela,"
            " CodigoAplicacao, CodigoCategoria, Valor) VALUES (" +
            chave + ", '01', 'A1', '01', 60)");
    }
    CriteriosEmpresasConciliacao c = marco(ModuloConciliacao::Receber);
    c.partidaInicial = "C00002";
    c.partidaFinal = "C99999";
    const QStringList esperado = {
        "1.2.01.000001|CLIENTES||||||",
        "|C-00002 CLI DOIS|03/03/2024|| |60,00|0,00|60,00",
        "||20/03/2024|| |0,00|60,00|0,00",
        "|||||||",
        "|TOTAL EM 1.2.01.000001|||0,00|60,00|60,00|0,00",
        "|||||||",
        "|SALDO FINAL|||0,00|60,00|60,00|0,00",
    };
    EXPECT_EQ(texto(linhas(LeConciliacaoEmpresas(db_.db(), c, descreve()))), texto(esperado));
}

class LeitorConciliacaoBancos : public LeitorConciliacao {
protected:
    void SetUp() override {
        LeitorConciliacao::SetUp();
        sql("INSERT INTO Banco (CodigoEmp, Codigo, Nome, MOEDA) VALUES ('01', '001', 'UM', 'R$'),"
            " ('01', '002', 'DOLAR', 'USD')");
        sql("INSERT INTO Conta (CodigoEmp, CodigoBanco, CodigoAgencia, Codigo, ContaContabil) VALUES"
            " ('01', '001', '0001', '111', '1102000001'), ('01', '002', '0001', '222', '1102000002')");
        sql("INSERT INTO ContaCCarteira (CODIGOEMP, CODIGOBANCO, CODIGOAGENCIA, CODIGOCONTA, CARTEIRA, CONTACONTABIL)"
            " VALUES ('01', '001', '0001', '111', '02', '1103000001')");
        const struct {
            const char *banco, *conta, *documento, *data, *manual, *sinal, *valor;
        } movimentos[] = {
            {"001", "111", "DEP", "2024-02-10 00:00:00", "S", "1", "100"}, // the opening
            {"001", "111", "DEP", "2024-03-05 00:00:00", "S", "1", "50"},
            {"001", "111", "DEP", "2024-03-05 00:00:00", "S", "2", "30"},
            {"001", "111", "CPMF", "2024-03-06 00:00:00", "N", "2", "0.38"},
            {"001", "111", "TAR", "2024-03-06 00:00:00", "N", "2", "5"},    // not typed, not CPMF
            {"001", "111", "NOPE", "2024-03-06 00:00:00", "S", "1", "99"},  // not posted
            {"001", "111", "DEP", "2024-03-31 23:59:00", "S", "1", "7"},    // the last minute
            {"001", "111", "DEP", "2024-04-01 00:00:00", "S", "1", "1000"}, // after it
            {"002", "222", "DEP", "2024-03-05 00:00:00", "S", "1", "10"},   // 5 a dollar
            {"002", "222", "DEP", "2024-03-20 00:00:00", "S", "1", "10"},   // 6 a dollar
        };
        for (const auto& m : movimentos)
            sql(QString("INSERT INTO MovimentoBanco (CodigoEmp, CodigoBanco, CodigoAgencia, CodigoConta,"
                        " CodigoDocumento, DATA, Manual, Sinal, Valor) VALUES ('01', '%1', '0001', '%2', '%3', '%4',"
                        " '%5', '%6', %7)")
                    .arg(m.banco, m.conta, m.documento, m.data, m.manual, m.sinal, m.valor));
        // A payable settled from the account with every term: 943,15 net.
        sql("INSERT INTO DocumentoP (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie,"
            " Numero, Moeda) VALUES ('01', 'U1', 'F', '00001', 'NF', '1', '1', 'R$')");
        sql("INSERT INTO ParcelaP (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie,"
            " Numero, Parcela, Recebimento, DoctoRecebimento, BancoRecebimento, AgenciaRecebimento,"
            " ContaRecebimento, Valor, ValorDesconto, ValorJuros, ValorMulta, ValorOutroD, ValorOutroC, ValorIRRF,"
            " ValorINSS, ValorCSLL, ValorCOFINS, ValorPIS, ValorISS, ValorRURAL, ValorRAT, ValorSENAR) VALUES"
            " ('01', 'U1', 'F', '00001', 'NF', '1', '1', '01', '2024-03-08 00:00:00', 'PAG', '001', '0001', '111',"
            " 1000, 10, 5, 3, 2, 1, 15, 11, 1, 3, 0.65, 20, 2, 1, 0.2)");
        // Receivables into the account: 477,85 net in wallet 01 (no wallet
        // account), 200 in wallet 02 (its own ledger account).
        sql("INSERT INTO DocumentoR (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie,"
            " Numero, Moeda) VALUES ('01', 'U1', 'C', '00001', 'NF', '1', '1', 'R$')");
        sql("INSERT INTO ParcelaR (CodigoEmp, CodigoUnidade, CodigoDocumento, Serie, Numero, Parcela, Movimento,"
            " DoctoRecebimento, BancoRecebimento, AgenciaRecebimento, ContaRecebimento, CodigoCarteira, Valor,"
            " ValorDesconto, ValorJuros, ValorMulta, ValorOutroD, ValorOutroC, ValorIRRF, ValorINSS, ValorCSLL,"
            " ValorCOFINS, ValorPIS, ValorISS) VALUES"
            " ('01', 'U1', 'NF', '1', '1', '01', '2024-03-09 00:00:00', 'REC', '001', '0001', '111', '01', 500, 5,"
            " 2, 1, 1, 3, 7.5, 0, 1, 3, 0.65, 10),"
            " ('01', 'U1', 'NF', '1', '1', '02', '2024-03-09 00:00:00', 'REC', '001', '0001', '111', '02', 200,"
            " NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)");
    }

    static CriteriosBancosConciliacao marcoBancos() {
        CriteriosBancosConciliacao c;
        c.empresa = "01";
        c.inicio = QDate(2024, 3, 1);
        c.fim = QDate(2024, 3, 31);
        c.moeda = "R$   ";
        c.moedaEmpresa = "R$";
        return c;
    }
};

TEST_F(LeitorConciliacaoBancos, BlocosCarteiraEUltimoMinuto) {
    const QStringList esperado = {
        "1.1.02.000001|BANCO UM||||||",
        "|001/0001/111|05/03/2024||100,00|50,00|30,00|120,00",
        "||06/03/2024|| |0,00|0,38|119,62",
        "||08/03/2024|| |0,00|943,15|-823,53",
        "||09/03/2024|| |477,85|0,00|-345,68",
        "||31/03/2024|| |7,00|0,00|-338,68",
        "|||||||",
        "|TOTAL EM 1.1.02.000001|||100,00|534,85|973,53|-338,68",
        "|||||||",
        "1.1.02.000002|BANCO DOLAR||||||",
        "|002/0001/222|05/03/2024|| |50,00|0,00|50,00",
        "||20/03/2024|| |60,00|0,00|110,00",
        "|||||||",
        "|TOTAL EM 1.1.02.000002|||0,00|110,00|0,00|110,00",
        "|||||||",
        "1.1.03.000001|CARTEIRA||||||",
        "|001/0001/111|09/03/2024|| |200,00|0,00|200,00",
        "|||||||",
        "|TOTAL EM 1.1.03.000001|||0,00|200,00|0,00|200,00",
        "|||||||",
        "|SALDO FINAL|||100,00|844,85|973,53|-28,68",
    };
    EXPECT_EQ(texto(linhas(LeConciliacaoBancos(db_.db(), marcoBancos(), descreve()))), texto(esperado));
}

// The month sums each day converted at its own quotation; a bank range keeps
// one bank; a currency unquoted on a row's date stops the read.
TEST_F(LeitorConciliacaoBancos, MesEmMoedaEstrangeiraEFaixaDeBancos) {
    CriteriosBancosConciliacao c = marcoBancos();
    c.agrupamento = AgrupamentoConciliacao::Mes;
    c.bancoInicial = "002";
    c.bancoFinal = "002";
    const QStringList esperado = {
        "1.1.02.000002|BANCO DOLAR||||||",
        "|002/0001/222|03/2024|| |110,00|0,00|110,00",
        "|||||||",
        "|TOTAL EM 1.1.02.000002|||0,00|110,00|0,00|110,00",
        "|||||||",
        "|SALDO FINAL|||0,00|110,00|0,00|110,00",
    };
    EXPECT_EQ(texto(linhas(LeConciliacaoBancos(db_.db(), c, descreve()))), texto(esperado));

    sql("DELETE FROM GRLACOTA WHERE ACOTA_DATA_COTA = '20240301'");
    try {
        LeConciliacaoBancos(db_.db(), c, descreve());
        ADD_FAILURE() << "a row without its quotation was converted";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("USD")) << e.what();
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("05/03/2024")) << e.what();
    }
}

} // namespace
} // namespace zeko::accounting
