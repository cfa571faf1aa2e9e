#include "accounting/common/ContabilFixture.h"

#include "accounting/import/ImportacaoHistorico.h"
#include "accounting/import/ImportacaoLancamentos.h"
#include "platform/db/Database.h"

#include <algorithm>

using namespace zeko;
using namespace zeko::accounting;

namespace {

Money m(const char* t) { return *Money::parse(t); }

class ImportacaoTest : public test::ContabilFixture {
protected:
    void SetUp() override {
        ContabilFixture::SetUp();
        sql("INSERT INTO PLANO (CODIGOEMP, CODIGOPLANO, DESCRICAO, MOEDA) VALUES ('01', '001', 'PLANO UM', 'R$')");
        sql("INSERT INTO PARAMCONTABIL (CodigoEmp, MESATUAL, MESfechamentoImp, PLANOATUAL) "
            "VALUES ('01', '2024-01-01 00:00:00', '2024-01-31 00:00:00', '001')");
        conta("1110000001", "5", "000001");
        conta("2110000001", "5", "000002");
        sql("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL) VALUES ('F', '00001', 'FORNECEDOR UM')");
        sql("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL) VALUES ('F', '00002', "
            "'FORNECEDOR D''OESTE')");
    }

    // One pending entry of plan 001, company 01, unit MATRIZ unless given.
    struct Pendente {
        int numero;
        const char *data, *conta, *sinal, *valor;
        const char *documento = "NF", *numeroDoc = "123", *origem = "PM", *party = "00001", *moeda = "R$",
                   *aplicacao = "", *unidade = "MATRIZ", *plano = "001", *flag = " ";
    };
    static QString numero(int n) { return QString::number(n).rightJustified(10, '0'); }
    void pendente(const Pendente& p) {
        sql("INSERT INTO CTBALCON (NRO_LANC_CONTABIL, DOCUMENTO_CONTABIL, NRO_DOC_CONTABIL, PLANO_CONTAS, "
            "CONTA_CONTABIL, CT_CONTRA_PARTIDA, FLAG_DEB_CRED, ORIGEM_LANC_CONT, CONTROLE_LANC_CONT, APLICACAO, MOEDA, "
            "VALOR_LANC_CONT, DATA_LANC_CONT, DATA_CAD_LANC, TIPO_EMPRESA, COD_EMPRESA, CODIGOEMP, CODIGOUNIDADE, "
            "DATA_CONT_LOTE, FLAG_CONT_LOTE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'G', ?, ?, ?, '20240401', ?, 'F', ?, '01', "
            "?, '00000000', ?)",
            {numero(p.numero), QString(p.documento).leftJustified(10), QString(p.numeroDoc).leftJustified(10),
             QString(p.plano) + "  ", QString(p.conta).leftJustified(11), QString(11, ' '), QString(p.sinal),
             QString(p.origem), QString(p.aplicacao).leftJustified(15), QString(p.moeda), m(p.valor),
             QString(p.data), QString(p.party), QString(p.unidade), QString(p.flag)});
    }
    void historico(int n, const QStringList& linhas, const char* unidade = "MATRIZ") {
        for (int i = 0; i < linhas.size(); ++i)
            sql("INSERT INTO CTBALCHI (EMPRESA, UNIDADE, NRO_LANC_CONTABIL, LN_LANC_CONTABIL, HIST_LANC_CONTABIL) "
                "VALUES ('01', ?, ?, ?, ?)",
                {QString(unidade), numero(n), QString::number(i + 1).rightJustified(2, '0'), linhas[i]});
    }

    // The March payables entries: a document with two debits and their credit,
    // another with a debit and a credit without history, and entries the
    // selection leaves out (another origin, imported, another plan, April).
    void fixtura() {
        pendente({1, "20240305", "1110000001", "D", "100.00"});
        pendente({2, "20240305", "1110000001", "D", "50.00", "NF", "123", "PM", "00002"});
        pendente({3, "20240305", "2110000001", "C", "150.00"});
        pendente({4, "20240306", "1110000001", "D", "30.00", "NF", "456"});
        pendente({5, "20240306", "2110000001", "C", "30.00", "NF", "456"});
        pendente({6, "20240305", "2110000001", "C", "7.00", "NF", "123", "RM"});
        pendente({7, "20240305", "2110000001", "C", "8.00", "NF", "123", "PM", "00001", "R$", "", "MATRIZ", "001", "C"});
        pendente({8, "20240305", "2110000001", "C", "9.00", "NF", "123", "PM", "00001", "R$", "", "MATRIZ", "002"});
        pendente({9, "20240401", "2110000001", "C", "10.00"});
        // 55 characters: the 47 blanks after the text become one.
        historico(1, {QString("COMPRA A").leftJustified(55), "PARCELA 1"});
        historico(2, {"COMPRA B"});
        historico(3, {"COMPRA A"});
        historico(4, {"COMPRA A"});
    }

    PedidoImportacao pedido(Agrupamento a, OpcoesHistorico h = {}, const QString& ordem = "Conta, Documento, Data",
                            const QString& origem = "PM") {
        PedidoImportacao p;
        p.selecao = {"01", "001", origem, QDate(2024, 3, 1), QDate(2024, 3, 31)};
        p.lote = "0000000001";
        p.descricao = "IMPORTACAO MARCO";
        p.agrupamento = a;
        p.historico = h;
        p.ordenacao = ClausulaOrdenacao(a, ordem);
        const DeclaracaoImportacao d = LeDeclaracaoImportacao(p.selecao);
        p.linhasDeclaradas = int(d.linhas);
        p.valorDeclarado = d.credito.value_or(Money());
        p.moedaPlano = "R$";
        return p;
    }

    // "account|document|number|date|value|sign|history rows joined by /", in line order.
    QStringList linhas(const QString& lote = "0000000001") {
        QStringList l;
        int esperada = 0;
        for (db::Recordset rs = banco().snapshot(
                 "SELECT LINHALOTE, TRIM(CODIGOCONTA), TRIM(CODIGODOCUMENTO), TRIM(NUMERODOCUMENTO), DATALANCAMENTO, "
                 "VALOR, SINAL, MANUAL FROM LOTEDETALHE WHERE CODIGOLOTE = ? ORDER BY LINHALOTE",
                 {lote});
             !rs.eof(); rs.moveNext()) {
            EXPECT_EQ(rs.field(0).toString(), QString::number(++esperada).rightJustified(5, '0'));
            EXPECT_EQ(rs.field(7).toString(), "I");
            QStringList h;
            for (db::Recordset hr = banco().snapshot("SELECT HISTORICO FROM LOTEHISTORICO WHERE CODIGOLOTE = ? "
                                                     "AND LINHALOTE = ? ORDER BY LINHAHISTORICO",
                                                     {lote, rs.field(0).toString()});
                 !hr.eof(); hr.moveNext()) {
                EXPECT_EQ(hr.field(0).toString().size(), 50);
                h << hr.field(0).toString().trimmed();
            }
            l << QStringList{rs.field(1).toString(), rs.field(2).toString(), rs.field(3).toString(),
                             rs.field(4).toDate().toString("dd/MM"), rs.field(5).toMoney().toPlain(2),
                             rs.field(6).toString(), h.join("/")}
                     .join("|");
        }
        return l;
    }
    static QStringList ordenadas(QStringList l) {
        l.sort();
        return l;
    }
    // The entry numbers a statement gives, in its order, as "1,2,3".
    QString numeros(const QString& select) {
        QStringList l;
        for (db::Recordset rs = banco().snapshot(select); !rs.eof(); rs.moveNext())
            l << QString::number(rs.field(0).toString().toLongLong());
        return l.join(',');
    }
    QString marcados() {
        return numeros("SELECT NRO_LANC_CONTABIL FROM CTBALCON WHERE FLAG_CONT_LOTE = 'C' ORDER BY 1");
    }
    QString vinculados() {
        return numeros("SELECT NRO_LANC_CONTABIL FROM LOTEIMPORTADO WHERE CODIGOLOTE = '0000000001' ORDER BY 1");
    }
    QString nadaGravado() {
        return um("SELECT (SELECT COUNT(*) FROM LOTECONTABIL) || '/' || (SELECT COUNT(*) FROM LOTEDETALHE) || '/' || "
                  "(SELECT COUNT(*) FROM LOTEHISTORICO) || '/' || (SELECT COUNT(*) FROM LOTEIMPORTADO) || '/' || "
                  "(SELECT COUNT(*) FROM CTBALCON WHERE FLAG_CONT_LOTE = 'C') || '/' || "
                  "(SELECT COUNT(*) FROM LOGCONTABIL)");
    }
};

TEST_F(ImportacaoTest, CadaAgrupamentoDaSuasLinhasValoresEHistoricos) {
    fixtura();
    const QString diversos = QString::fromUtf8("DIVERSOS (2 LANÇAMENTOS)");
    const QString vazio = HistoricoVazioImportacao;
    const struct {
        Agrupamento agrupamento;
        QStringList esperadas; // sorted: ties of the ordering keys may come in any order
        QString marcadas;
        int linhas;
        const char* valor;
    } casos[] = {
        {Agrupamento::Nenhum,
         {"1110000001|NF|123|05/03|100.00|D|COMPRA A PARCELA 1", "1110000001|NF|123|05/03|50.00|D|COMPRA B",
          "1110000001|NF|456|06/03|30.00|D|COMPRA A", "2110000001|NF|123|05/03|150.00|C|COMPRA A",
          "2110000001|NF|456|06/03|30.00|C|" + vazio},
         "1,2,3,4,5",
         5,
         "180.00"},
        {Agrupamento::DocumentoNumero,
         {"1110000001|NF|123|05/03|150.00|D|" + diversos + "/COMPRA A PARCELA 1/COMPRA B",
          "1110000001|NF|456|06/03|30.00|D|COMPRA A", "2110000001|NF|123|05/03|150.00|C|COMPRA A",
          "2110000001|NF|456|06/03|30.00|C|" + vazio},
         "1,2,3,4,5",
         4,
         "180.00"},
        {Agrupamento::DataDocumento,
         {"1110000001|NF||05/03|150.00|D|COMPRA A/COMPRA B", "1110000001|NF||06/03|30.00|D|COMPRA A",
          "2110000001|NF||05/03|150.00|C|COMPRA A", "2110000001|NF||06/03|30.00|C|" + vazio},
         "1,2,3,4,5",
         4,
         "180.00"},
        // Entry 5 has no history line: it is not read, so it stays pending.
        {Agrupamento::Historico,
         {"1110000001|||05/03|100.00|D|COMPRA A", "1110000001|||05/03|50.00|D|COMPRA B",
          "1110000001|||06/03|30.00|D|COMPRA A", "2110000001|||05/03|150.00|C|COMPRA A"},
         "1,2,3,4",
         4,
         "150.00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(int(c.agrupamento));
        sql("DELETE FROM LOTEHISTORICO");
        sql("DELETE FROM LOTEDETALHE");
        sql("DELETE FROM LOTECONTABIL");
        sql("DELETE FROM LOTEIMPORTADO");
        sql("DELETE FROM LOGCONTABIL");
        sql("UPDATE CTBALCON SET FLAG_CONT_LOTE = ' ' WHERE NRO_LANC_CONTABIL <> ?", {numero(7)});

        const ResultadoImportacao r = ImportaLancamentos(pedido(c.agrupamento));
        ASSERT_EQ(r.desfecho, DesfechoImportacao::Importado);
        EXPECT_EQ(ordenadas(linhas()), ordenadas(c.esperadas));
        EXPECT_EQ(r.linhas, c.linhas);
        EXPECT_EQ(r.valor, m(c.valor));
        db::Recordset h = banco().snapshot("SELECT QTDELINHAS, VALOR, PROCESSADO, TRIM(MATRCAD) FROM LOTECONTABIL");
        EXPECT_EQ(h.field(0).toInt(), c.linhas);
        EXPECT_EQ(h.field(1).toMoney(), m(c.valor));
        EXPECT_EQ(h.field(2).toString() + h.field(3).toString(), "NANA");
        EXPECT_EQ(marcados(), QString(c.marcadas) + ",7");
        EXPECT_EQ(vinculados(), c.marcadas);
        EXPECT_EQ(um("SELECT COUNT(*) FROM LOTEIMPORTADO WHERE TRIM(MATRIMP) = 'ANA' AND DATAIMP IS NOT NULL"),
                  QString::number(QString(c.marcadas).split(',').size()));
        EXPECT_EQ(um("SELECT TipoOperacao || '|' || TRIM(Operacao) FROM LOGCONTABIL"),
                  "1|IMPORTACAO DE PLANO/LOTE 001/0000000001");
    }
}

TEST_F(ImportacaoTest, LinhasSeguemAOrdenacaoEscolhida) {
    fixtura();
    ASSERT_EQ(ImportaLancamentos(pedido(Agrupamento::DocumentoNumero, {}, "Data, Conta, Documento")).desfecho,
              DesfechoImportacao::Importado);
    QStringList chaves;
    for (const QString& l : linhas()) chaves << l.section('|', 0, 3);
    EXPECT_EQ(chaves, (QStringList{"1110000001|NF|123|05/03", "2110000001|NF|123|05/03", "1110000001|NF|456|06/03",
                                   "2110000001|NF|456|06/03"}));
}

TEST_F(ImportacaoTest, OpcoesDeHistoricoNomeReferenciaSemEPadrao) {
    fixtura();
    sql("INSERT INTO CTBDOCUMENTOP (CTBCODIGOEMP, CTBCODIGOUNIDADE, NRO_LANC_CONTABIL, CODIGOEMP, CODIGOUNIDADE, "
        "TIPOEMPRESA, CODIGOEMPRESA, CODIGODOCUMENTO, SERIE, NUMERO) VALUES ('01', 'MATRIZ', ?, '01', 'MATRIZ', 'F', "
        "'00001', 'NF', '1', '123')",
        {numero(1)});
    sql("INSERT INTO DocumentoP (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie, "
        "Numero, DocRef, NumRef, Historico) VALUES ('01', 'MATRIZ', 'F', '00001', 'NF', '1', '123', 'PED', '77', "
        "'NAO USADO')");
    sql("INSERT INTO HISTORICO (CodigoEmp, Codigo, Nome) VALUES ('01', '010', 'COMPRA DE MATERIAL')");
    sql("INSERT INTO DOCUMENTO (CODIGOEMP, CODIGO, CODIGOHIST) VALUES ('01', 'NF', '010')");

    struct Caso {
        Agrupamento agrupamento;
        OpcoesHistorico opcoes;
        QString linha1; // history of the line holding entry 1
    };
    const Caso casos[] = {
        // Without grouping the name comes before the reference; a party name loses its apostrophe.
        {Agrupamento::Nenhum, {true, true, false, false}, "COMPRA A PARCELA 1/FORNECEDOR UM/PED 77"},
        {Agrupamento::DocumentoNumero,
         {true, true, false, false},
         QString::fromUtf8("DIVERSOS (2 LANÇAMENTOS)") + "/COMPRA A PARCELA 1/PED 77/FORNECEDOR UM/COMPRA B/" +
             "FORNECEDOR D OESTE"},
        {Agrupamento::DataDocumento, {true, false, false, false}, "COMPRA A/FORNECEDOR UM/COMPRA B/FORNECEDOR D OESTE"},
        {Agrupamento::Nenhum, {false, false, true, false}, ""},
        {Agrupamento::Nenhum, {false, false, false, true}, "COMPRA DE MATERIAL NF 123"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(int(c.agrupamento));
        sql("DELETE FROM LOTEHISTORICO");
        sql("DELETE FROM LOTEDETALHE");
        sql("DELETE FROM LOTECONTABIL");
        sql("DELETE FROM LOTEIMPORTADO");
        sql("UPDATE CTBALCON SET FLAG_CONT_LOTE = ' ' WHERE NRO_LANC_CONTABIL <> ?", {numero(7)});
        ASSERT_EQ(ImportaLancamentos(pedido(c.agrupamento, c.opcoes)).desfecho, DesfechoImportacao::Importado);
        const QString linha = um("SELECT LINHALOTE FROM LOTEDETALHE WHERE CODIGOCONTA = '1110000001' AND "
                                 "DATE(DATALANCAMENTO) = '2024-03-05' AND VALOR >= 100");
        QStringList h;
        for (db::Recordset rs = banco().snapshot(
                 "SELECT HISTORICO FROM LOTEHISTORICO WHERE LINHALOTE = ? ORDER BY LINHAHISTORICO", {linha});
             !rs.eof(); rs.moveNext())
            h << rs.field(0).toString().trimmed();
        EXPECT_EQ(h.join("/"), c.linha1);
    }
}

TEST_F(ImportacaoTest, MoedasDiferentesDaoLinhasConvertidasEAplicacaoLevaCentro) {
    sql("INSERT INTO GRLACOTA (ACOTA_MOEDA_COTA, ACOTA_DATA_COTA, ACOTA_VALOR_COTA) VALUES ('US$', '20240301', 5)");
    sql("INSERT INTO GRLAAPDT (AAPDT_EMPRESA, AAPDT_UNIDADE, AAPDT_APLICACAO, AAPDT_CENTRO) VALUES ('01', 'FILIAL', "
        "'OBRA1', 'CC01')");
    pendente({1, "20240305", "1110000001", "D", "10.00", "NF", "1", "PM", "00001", "US$", "OBRA1"});
    pendente({2, "20240305", "1110000001", "D", "20.00", "NF", "1", "PM", "00001", "R$", "OBRA1"});
    pendente({3, "20240305", "2110000001", "C", "70.00", "NF", "1", "PM", "00001", "R$", "OBRA1"});
    PedidoImportacao p = pedido(Agrupamento::DocumentoNumero);
    p.usaAplicacao = true;
    ASSERT_EQ(ImportaLancamentos(p).desfecho, DesfechoImportacao::Importado);
    // No row for the entries' unit: the centre of another unit's row.
    QStringList detalhe;
    for (db::Recordset rs = banco().snapshot("SELECT TRIM(CODIGOCONTA), VALOR, TRIM(APLICACAO), TRIM(CODIGOCENTRO) "
                                             "FROM LOTEDETALHE");
         !rs.eof(); rs.moveNext())
        detalhe << rs.field(0).toString() + "|" + rs.field(1).toMoney().toPlain(2) + "|" + rs.field(2).toString() +
                       "|" + rs.field(3).toString();
    EXPECT_EQ(ordenadas(detalhe),
              QStringList({"1110000001|20.00|OBRA1|CC01", "1110000001|50.00|OBRA1|CC01", "2110000001|70.00|OBRA1|CC01"}));

    // Without "Usa Aplicação" the lines carry neither application nor centre.
    sql("DELETE FROM LOTEHISTORICO");
    sql("DELETE FROM LOTEDETALHE");
    sql("DELETE FROM LOTECONTABIL");
    sql("DELETE FROM LOTEIMPORTADO");
    sql("UPDATE CTBALCON SET FLAG_CONT_LOTE = ' '");
    ASSERT_EQ(ImportaLancamentos(pedido(Agrupamento::Nenhum)).desfecho, DesfechoImportacao::Importado);
    EXPECT_EQ(um("SELECT COUNT(*) FROM LOTEDETALHE WHERE TRIM(APLICACAO) = '' AND TRIM(CODIGOCENTRO) = ''"), "3");
}

TEST_F(ImportacaoTest, EntradaEscritaDuranteAImportacaoNaoEMarcadaNemPerdida) {
    fixtura();
    // Another writer's entry of the same selection arrives after the run read it,
    // as the run links the entries it took.
    gatilho("CREATE TRIGGER chega AFTER INSERT ON LOTEIMPORTADO WHEN NOT EXISTS (SELECT 1 FROM CTBALCON "
            "WHERE NRO_LANC_CONTABIL = '0000000050') BEGIN "
            "INSERT INTO CTBALCON (NRO_LANC_CONTABIL, DOCUMENTO_CONTABIL, NRO_DOC_CONTABIL, PLANO_CONTAS, CONTA_CONTABIL, "
            "FLAG_DEB_CRED, ORIGEM_LANC_CONT, MOEDA, VALOR_LANC_CONT, DATA_CAD_LANC, CODIGOEMP, CODIGOUNIDADE, "
            "FLAG_CONT_LOTE) VALUES ('0000000050', 'NF', '123', '001  ', '2110000001', 'C', 'PM', 'R$', 99, '20240305', "
            "'01', 'MATRIZ', ' '); END");
    ASSERT_EQ(ImportaLancamentos(pedido(Agrupamento::DocumentoNumero)).desfecho, DesfechoImportacao::Importado);
    EXPECT_EQ(marcados(), "1,2,3,4,5,7");
    EXPECT_EQ(vinculados(), "1,2,3,4,5");
    db::Recordset chegou =
        banco().snapshot("SELECT FLAG_CONT_LOTE, VALOR_LANC_CONT FROM CTBALCON WHERE NRO_LANC_CONTABIL = '0000000050'");
    ASSERT_FALSE(chegou.eof());
    EXPECT_EQ(chegou.field(0).toString().trimmed(), "");
    EXPECT_EQ(chegou.field(1).toMoney(), m("99"));
    EXPECT_EQ(banco().snapshot("SELECT VALOR FROM LOTECONTABIL").field(0).toMoney(), m("180.00"));
}

TEST_F(ImportacaoTest, FalhaNoMeioNaoDeixaNada) {
    fixtura();
    const char* const falhas[] = {
        "CREATE TRIGGER falha BEFORE INSERT ON LOTEIMPORTADO BEGIN SELECT RAISE(ABORT, 'falha'); END",
        "CREATE TRIGGER falha BEFORE INSERT ON LOTEHISTORICO WHEN NEW.LINHALOTE = '00003' BEGIN "
        "SELECT RAISE(ABORT, 'falha'); END",
        "CREATE TRIGGER falha BEFORE UPDATE ON LOTECONTABIL BEGIN SELECT RAISE(ABORT, 'falha'); END",
        // The log row is part of the import: without it nothing stays.
        "CREATE TRIGGER falha BEFORE INSERT ON LOGCONTABIL BEGIN SELECT RAISE(ABORT, 'falha'); END",
    };
    for (const char* f : falhas) {
        SCOPED_TRACE(f);
        gatilho(f);
        EXPECT_ANY_THROW(ImportaLancamentos(pedido(Agrupamento::Nenhum)));
        EXPECT_EQ(nadaGravado(), "0/0/0/0/1/0");
        gatilho("DROP TRIGGER falha");
    }
    EXPECT_TRUE(textos().isEmpty());
}

// The window checks the period before the run; a month closed since (or the
// closing of imports moved past the entries) refuses the run inside its write,
// as does another station's closing in progress.
TEST_F(ImportacaoTest, PeriodoFechadoDepoisDaJanelaRecusaNaGravacao) {
    fixtura();
    const struct {
        const char* nome;
        const char* prepara;
        const char* mensagem;
    } casos[] = {
        {"month closed", "UPDATE PARAMCONTABIL SET MESATUAL = '2024-04-01 00:00:00'",
         "Data inválida, Período Fechado. Verifique e corrija."},
        {"imports closed on the first day", "UPDATE PARAMCONTABIL SET MESfechamentoImp = '2024-03-05 00:00:00'",
         "Data inválida, Período Fechado. Verifique e corrija."},
        {"closing in progress",
         "INSERT INTO DOCBLOQUEIO (CODIGOEMP, CODIGO, PARAMETRO, CODIGOMATRICULA) VALUES ('01', 'SALDOCONTABIL', "
         "'FECHAMENTO', 'OUTRO')",
         "Efetivação de Lotes ou Fechamento de período em uso, tente mais tarde."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const PedidoImportacao p = pedido(Agrupamento::Nenhum);
        sql(c.prepara);
        try {
            ImportaLancamentos(p);
            ADD_FAILURE() << "imported";
        } catch (const RecusaImportacao& e) {
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(c.mensagem));
        }
        EXPECT_EQ(nadaGravado(), "0/0/0/0/1/0");
        sql("UPDATE PARAMCONTABIL SET MESATUAL = '2024-01-01 00:00:00', MESfechamentoImp = '2024-01-31 00:00:00'");
        sql("DELETE FROM DOCBLOQUEIO");
    }
    // Entries after the closing of imports go in.
    sql("UPDATE PARAMCONTABIL SET MESfechamentoImp = '2024-03-04 00:00:00'");
    EXPECT_EQ(ImportaLancamentos(pedido(Agrupamento::Nenhum)).desfecho, DesfechoImportacao::Importado);
}

// A pending entry whose sign is neither debit nor credit is refused with its
// sign, never written into the batch as it came.
TEST_F(ImportacaoTest, SinalQueNaoEDebitoNemCreditoERecusado) {
    fixtura();
    sql("UPDATE CTBALCON SET FLAG_DEB_CRED = 'X' WHERE FLAG_DEB_CRED = 'D'");
    try {
        ImportaLancamentos(pedido(Agrupamento::Nenhum));
        ADD_FAILURE() << "imported";
    } catch (const RecusaImportacao& e) {
        EXPECT_EQ(e.mensagem(), QString::fromUtf8("Sinal inválido no lançamento pendente: X. Verifique e corrija."));
    }
    EXPECT_EQ(nadaGravado(), "0/0/0/0/1/0");
}

TEST_F(ImportacaoTest, LeituraVaziaCodigoTomadoESemCreditoNaoGravamNada) {
    fixtura();
    // Another station took the code: nothing written, the next free code offered.
    sql("INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, PROCESSADO) VALUES ('01', '001', "
        "'0000000001', 'N')");
    ResultadoImportacao r = ImportaLancamentos(pedido(Agrupamento::Nenhum));
    EXPECT_EQ(r.desfecho, DesfechoImportacao::CodigoEmUso);
    EXPECT_EQ(r.proximoCodigo, "0000000002");
    EXPECT_EQ(nadaGravado(), "1/0/0/0/1/0");
    sql("DELETE FROM LOTECONTABIL");

    // Under "Histórico" only entries without history: the read is empty.
    PedidoImportacao p = pedido(Agrupamento::Historico);
    p.selecao.inicio = p.selecao.fim = QDate(2024, 3, 6);
    sql("DELETE FROM CTBALCHI WHERE NRO_LANC_CONTABIL = ?", {numero(4)});
    EXPECT_EQ(ImportaLancamentos(p).desfecho, DesfechoImportacao::SemLancamentos);
    EXPECT_EQ(nadaGravado(), "0/0/0/0/1/0");

    // Only the debit has a history: a batch without credit is not written.
    historico(4, {"COMPRA A"});
    EXPECT_EQ(ImportaLancamentos(p).desfecho, DesfechoImportacao::SemCredito);
    EXPECT_EQ(nadaGravado(), "0/0/0/0/1/0");
}

// The import holds the posting lock while it writes, so that no posting, undo
// or auxiliary entry of any station interleaves with it, and lets it go on
// every way out; a lock held by another leaves everything as it was.
TEST_F(ImportacaoTest, ImportaSobATravaDaContabilizacaoELiberaEmTodoCaminho) {
    fixtura();
    auto travas = [&] { return um("SELECT COUNT(*) FROM GRLALOCK"); };
    sql("INSERT INTO GRLALOCK (ALOCK_ARQUIVO, ALOCK_CHAVE_ARQ, ALOCK_MATRICULA, ALOCK_PROGRAMA) "
        "VALUES ('CTBALCON', ' ', 'BETO', 'ZEKOCTBCONT')");
    EXPECT_EQ(ImportaLancamentos(pedido(Agrupamento::Nenhum)).desfecho, DesfechoImportacao::Ocupada);
    EXPECT_EQ(nadaGravado(), "0/0/0/0/1/0");
    EXPECT_EQ(um("SELECT RTRIM(ALOCK_MATRICULA) || '|' || RTRIM(ALOCK_PROGRAMA) FROM GRLALOCK"), "BETO|ZEKOCTBCONT");
    sql("DELETE FROM GRLALOCK");

    // A failure midway.
    gatilho("CREATE TRIGGER falha BEFORE INSERT ON LOTEIMPORTADO BEGIN SELECT RAISE(ABORT, 'falha'); END");
    EXPECT_ANY_THROW(ImportaLancamentos(pedido(Agrupamento::Nenhum)));
    EXPECT_EQ(travas(), "0");
    gatilho("DROP TRIGGER falha");

    // The code taken by another station.
    lote("0000000001", "N");
    EXPECT_EQ(ImportaLancamentos(pedido(Agrupamento::Nenhum)).desfecho, DesfechoImportacao::CodigoEmUso);
    EXPECT_EQ(travas(), "0");
    sql("DELETE FROM LOTECONTABIL");

    // While it writes its lines and their histories, the row is the import's, in
    // its user's name.
    sql("CREATE TABLE espiao (quem VARCHAR(40))");
    gatilho("CREATE TRIGGER espia AFTER INSERT ON LOTEHISTORICO BEGIN INSERT INTO espiao "
            "SELECT RTRIM(ALOCK_MATRICULA) || '|' || RTRIM(ALOCK_PROGRAMA) FROM GRLALOCK; END");
    ASSERT_EQ(ImportaLancamentos(pedido(Agrupamento::Nenhum)).desfecho, DesfechoImportacao::Importado);
    db::Recordset espiado = banco().snapshot("SELECT COUNT(DISTINCT quem), MIN(quem), COUNT(*) FROM espiao");
    EXPECT_EQ(espiado.field(0).toInt(), 1);
    EXPECT_EQ(espiado.field(1).toString(), "ANA|ZEKOCTBIMPO");
    EXPECT_EQ(espiado.field(2).toString(), um("SELECT COUNT(*) FROM LOTEHISTORICO"));
    EXPECT_GE(espiado.field(2).toInt(), 5);
    EXPECT_EQ(travas(), "0");

    // Nothing left to import.
    PedidoImportacao p = pedido(Agrupamento::Nenhum);
    p.lote = "0000000002";
    EXPECT_EQ(ImportaLancamentos(p).desfecho, DesfechoImportacao::SemLancamentos);
    EXPECT_EQ(travas(), "0");
}

TEST_F(ImportacaoTest, ValoresAteOLimiteDaColunaEntramExatosEAlemSaoRecusados) {
    auto recusa = [&](const PedidoImportacao& p) {
        try {
            ImportaLancamentos(p);
        } catch (const RecusaImportacao& e) {
            return e.mensagem();
        } catch (const std::exception& e) {
            return QString::fromStdString(e.what());
        }
        return QString("<importado>");
    };
    // A batch of 9.999.999.999.999,99: past the old literal of ten digits, to the cent.
    pendente({1, "20240305", "1110000001", "D", "9999999999999.99"});
    pendente({2, "20240305", "2110000001", "C", "5000000000000.00"});
    pendente({3, "20240305", "2110000001", "C", "4999999999999.99", "NF", "124"});
    PedidoImportacao p = pedido(Agrupamento::Nenhum);
    EXPECT_EQ(p.valorDeclarado, m("9999999999999.99"));
    const ResultadoImportacao r = ImportaLancamentos(p);
    EXPECT_EQ(r.desfecho, DesfechoImportacao::Importado);
    EXPECT_EQ(r.valor, m("9999999999999.99"));
    EXPECT_EQ(banco().snapshot("SELECT VALOR FROM LOTECONTABIL").field(0).toMoney(), m("9999999999999.99"));
    QStringList gravadas;
    for (db::Recordset rs = banco().snapshot("SELECT VALOR, SINAL FROM LOTEDETALHE ORDER BY LINHALOTE"); !rs.eof();
         rs.moveNext())
        gravadas << rs.field(0).toMoney().toPlain(2) + rs.field(1).toString();
    EXPECT_EQ(gravadas.join(' '), "9999999999999.99D 5000000000000.00C 4999999999999.99C");
    for (const char* tabela : {"LOTEHISTORICO", "LOTEIMPORTADO", "LOTEDETALHE", "LOTECONTABIL", "LOGCONTABIL"})
        sql(QString("DELETE FROM ") + tabela);
    sql("UPDATE CTBALCON SET FLAG_CONT_LOTE = ' '");

    // Grouped, the debits would make a line the column cannot hold; the credits
    // a total it cannot hold, declared or summed: refused by name, nothing written.
    pendente({4, "20240305", "1110000001", "D", "0.01"});
    pendente({5, "20240305", "2110000001", "C", "0.01", "NF", "125"});
    p = pedido(Agrupamento::DocumentoNumero);
    p.valorDeclarado = m("1");
    EXPECT_EQ(recusa(p),
              QString::fromUtf8("O valor da linha 00001 (conta 1110000001) (10.000.000.000.000,00) excede o maior "
                                "valor admitido (9.999.999.999.999,99), verifique e corrija."));
    EXPECT_EQ(nadaGravado(), "0/0/0/0/0/0");
    for (const bool declarado : {true, false}) {
        p = pedido(Agrupamento::Nenhum);
        if (!declarado) p.valorDeclarado = m("1");
        EXPECT_EQ(recusa(p), QString::fromUtf8("O total do lote (10.000.000.000.000,00) excede o maior valor admitido "
                                               "(9.999.999.999.999,99), verifique e corrija."));
        EXPECT_EQ(nadaGravado(), "0/0/0/0/0/0");
    }
}

TEST_F(ImportacaoTest, ContasForaDoPlanoEContaLongaSaoListadas) {
    fixtura();
    pendente({20, "20240310", "9990000001", "D", "1.00"});
    pendente({21, "20240310", "9990000001", "D", "1.00"});
    pendente({22, "20240310", "11100000019", "D", "1.00"});
    const ContasInvalidas c = VerificaContasImportacao({"01", "001", "PM", QDate(2024, 3, 1), QDate(2024, 3, 31)});
    EXPECT_EQ(c.quantidade, 3);
    EXPECT_EQ(MensagemContasInvalidas(c),
              QString::fromUtf8("A seleção possui 3 lançamentos com conta contábil invalida. Verifique e corrija. "
                                "Contas  - 11100000019 - 9990000001"));
}

TEST_F(ImportacaoTest, DeclaracaoOrdenacaoEDatasPendentes) {
    fixtura();
    const DeclaracaoImportacao d = LeDeclaracaoImportacao({"01", "001", "PM", QDate(2024, 3, 1), QDate(2024, 3, 31)});
    EXPECT_EQ(d.linhas, 5);
    EXPECT_EQ(d.credito, m("180.00"));
    EXPECT_FALSE(LeDeclaracaoImportacao({"01", "001", "PM", QDate(2024, 3, 6), QDate(2024, 3, 6)}).credito ==
                 std::nullopt);
    EXPECT_EQ(LeDeclaracaoImportacao({"01", "001", "XX", QDate(2024, 3, 1), QDate(2024, 3, 31)}).credito, std::nullopt);

    EXPECT_EQ(ClausulaOrdenacao(Agrupamento::Nenhum, "Data, Documento, Conta"), " ORDER BY 1,6,3,4,2 ");
    EXPECT_EQ(ClausulaOrdenacao(Agrupamento::Historico, "Data, Conta, Documento"), " ORDER BY 1,4,3 ");
    EXPECT_EQ(ClausulaOrdenacao(Agrupamento::DataDocumento, "Documento, Conta, Data"), " ORDER BY 1,5,3,2 ");
    EXPECT_EQ(ClausulaOrdenacao(Agrupamento::DocumentoNumero, "outra"), " ORDER BY 1,2 ");

    // An entry on the closing date does not count; imported entries neither.
    pendente({30, "20240131", "1110000001", "D", "1.00", "NF", "1", "CP"});
    pendente({31, "20240201", "1110000001", "D", "1.00", "NF", "1", "CP"});
    pendente({32, "20240102", "1110000001", "D", "1.00", "NF", "1", "CR", "00001", "R$", "", "MATRIZ", "001", "C"});
    const QHash<QString, QDate> datas = DatasPendentes("01", "001", QDate(2024, 1, 31));
    EXPECT_EQ(datas.value("PM"), QDate(2024, 3, 5));
    EXPECT_EQ(datas.value("CP"), QDate(2024, 2, 1));
    EXPECT_EQ(datas.value("RM"), QDate(2024, 3, 5));
    EXPECT_FALSE(datas.contains("CR"));
}

TEST(ImportacaoHistoricoTest, CompactaBrancosEFechaBloco) {
    const struct {
        QString entrada, saida;
    } casos[] = {{"A" + QString(43, ' '), "A "}, {"A" + QString(42, ' '), "A  "}, {"A  B", "A  B"}, {"A   B     C", "A B C"}, {"", ""}};
    for (const auto& c : casos) EXPECT_EQ(CompactaBrancos(c.entrada), c.saida) << c.entrada.toStdString();
    QString t = QString(51, 'X') + "  ";
    FechaBloco(t);
    EXPECT_EQ(t, QString(51, 'X') + QString(49, ' '));
    t = QString(50, 'X');
    FechaBloco(t);
    EXPECT_EQ(t.size(), 50);
    t = "   ";
    FechaBloco(t);
    EXPECT_EQ(t, "");
}

} // namespace
