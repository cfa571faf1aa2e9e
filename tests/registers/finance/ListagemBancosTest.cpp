#include "registers/finance/ListagemBancos.h"

#include "common/Formatacao.h"
#include "platform/print/Printer.h"
#include "support/TestDb.h"
#include "common/Textos.h"

#include <gtest/gtest.h>

namespace zeko::registers {
namespace {

// The text printed from a column (1-based) on.
QString Em(const QString& linha, int coluna) { return linha.mid(coluna - 1); }

struct ListagemBancosDados : ::testing::Test {
    void SetUp() override {
        auto& db = t.db();
        db.execute("INSERT INTO Banco (CodigoEmp, Codigo, Nome, PERCIMPOSTO, VALDESPCOB, MOEDA, AGENCIABANCO) VALUES "
                   "('01', '001', 'BANCO UM', 0.38, 1234.5, 'R$', '0001'), "
                   "('01', '002', 'BANCO DOIS', 12, 0, 'R$', NULL), ('01', '003', 'BANCO TRES', 0, 0, 'R$', NULL), "
                   "('02', '001', 'OUTRA EMPRESA', 0, 0, 'R$', NULL)");
        db.execute("INSERT INTO Agencia (CodigoEmp, CodigoBanco, Codigo, Nome, GERENTE, TELEFONE, RAMAL, CELULAR, "
                   "RAMALC, FAX, RAMALFAX, CONTAAGENCIA) VALUES "
                   "('01', '001', '0001', 'CENTRO', 'JOSE', '1133334444', '12', '11999998888', '', '113333444', "
                   "'9', '1234'), "
                   "('01', '002', '4', 'QUATRO', '', '', '', '', '', '', '', NULL), "
                   "('01', '002', '8', 'OITO', '', '', '', '', '', '', '', NULL), "
                   "('01', '003', '6', 'SEIS', '', '', '', '', '', '', '', NULL), "
                   "('01', '003', '9', 'NOVE', '', '', '', '', '', '', '', NULL)");
        db.execute("INSERT INTO Conta (CodigoEmp, CodigoBanco, CodigoAgencia, Codigo, Descricao, ContaContabil, "
                   "Inativa, FluxoCaixa, CriticaSaldoReg, CriticaSaldoBai, Interna, Limite, Investimento, GeraEDI) "
                   "VALUES ('01', '001', '0001', '1234', 'MOVIMENTO', '1101000001', '0', '1', '0', '2', '0', "
                   "1500000, 'N', 'S'), "
                   "('01', '002', '4', '1', 'C1', 'ABC', '1', '0', '1', '0', '1', 0, 'S', 'N'), "
                   "('01', '002', '8', '1', 'C2', '', '0', '0', '0', '0', '1', 0, 'N', 'N'), "
                   "('01', '003', '6', '1', 'C3', '', '0', '0', '0', '0', '0', 0, 'N', 'N'), "
                   "('01', '003', '9', '1', 'C4', '', '0', '0', '0', '0', '0', 0, 'N', 'N')");
        db.execute("INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO) VALUES "
                   "('01', '001', '1101000001', 'BANCO UM MOVIMENTO')");
        db.execute("INSERT INTO Carteira (CodigoEmp, CodigoBanco, Codigo, Descricao, CarteiraExt, DiasRegMov, "
                   "Desconto, Caucao, Garantia) VALUES ('01', '001', '01', 'SIMPLES', '109', 5, 'N', 'N', 'N'), "
                   "('01', '001', '02', 'CAUCIONADA', '112', 10, 'S', 'S', 'N'), "
                   "('01', '002', '01', 'SIMPLES', '001', 0, 'N', 'N', 'N')");
        db.execute("INSERT INTO FormaPagamento (CodigoEmp, CodigoBanco, Codigo, Descricao, CodigoBarras, "
                   "CodBarrasBanco, SEGMENTOB, TipoOperacao, TipoPagamento, TipoPIX, CodigoCamComp) VALUES "
                   "('01', '001', '01', 'BOLETO', '1', 'O', '1', 'C', '20', 'Q', '018')");
        db.execute("INSERT INTO ContaPadrao (CodigoEmp, Tipo, CodigoBanco, CodigoAgencia, CodigoConta) VALUES "
                   "('01', 'AD', '001', '0001', '9999'), ('01', 'CR', '001', '0001', '1234'), "
                   "('01', 'CP', '001', '0001', '1234')");
        db.execute("INSERT INTO CONTACCARTEIRA (CodigoEmp, CodigoBanco, CodigoAgencia, CodigoConta, Carteira, "
                   "CodigoPlano, ContaContabil, Descricao) VALUES "
                   "('01', '001', '0001', '1234', '02', '001', '1101000002', 'CAUCAO'), "
                   "('01', '001', '0001', '1234', '01', '001', '1101000001', 'SIMPLES')");
    }
    CriteriosBancos todos() const {
        return {"000", "ZZZ", QString(10, ' '), "ZZZZZZZZZZ", QString(12, ' '), "ZZZZZZZZZZZZ", {}};
    }
    QStringList imprime(const CriteriosBancos& c) {
        print::RecordingPrinter impressora;
        impressora.setOrientation(print::Orientation::Landscape);
        reports::QuadroRelatorio q(impressora, ParametrosListagem(14), "1.3.1- Bancos", "EMPRESA 01",
                                   QDateTime(QDate(2026, 3, 5), QTime(9, 30)),
                                   [c](reports::QuadroRelatorio& r) { CabecalhoListagemBancos(r, c); });
        q.inicia();
        ImprimeUnidades(q, LeListagemBancos(t.db(), c, "01", "001"));
        paginas = impressora.pageCount();
        porPagina.clear();
        for (int i = 1; i <= paginas; ++i) porPagina.push_back(impressora.pageLines(i));
        return impressora.allLines();
    }
    QStringList contas(const CriteriosBancos& c) {
        QStringList r;
        for (const UnidadeListagem& un : LeListagemBancos(t.db(), c, "01", "001"))
            for (const LinhaColunas& l : un.linhas)
                if (!l.isEmpty() && l.first().first == 18) r << l.first().second;
        return r;
    }
    test::TestDb t;
    int paginas = 0;
    std::vector<QStringList> porPagina;
};

// A bank with wallets and a payment form, an agency with its roles, an
// account with two roles and its wallet ledger lines.
TEST_F(ListagemBancosDados, PrintedLinesOfABank) {
    CriteriosBancos c = todos();
    c.bancoFinal = "001";
    const QStringList l = imprime(c);
    ASSERT_GE(l.size(), 14) << l.join('\n').toStdString();
    EXPECT_TRUE(l[1].startsWith(u("RELAÇÃO DE BANCOS - CONTAS - TODAS"))) << l[1].toStdString();
    EXPECT_EQ(l[2], u("BANCO DE : 000 ATÉ 001   AGÊNCIA DE :            ATÉ ZZZZZZZZZZ   CONTA DE :              "
                      "ATÉ ZZZZZZZZZZZZ"));
    const QStringList corpo = l.mid(7);
    EXPECT_EQ(Em(corpo[0], 2).left(3), "001");
    EXPECT_EQ(Em(corpo[0], 7).left(8), "BANCO UM");
    EXPECT_EQ(Em(corpo[0], 38).left(2), "R$");
    EXPECT_EQ(Em(corpo[0], 62).left(5), "  ,38");
    EXPECT_EQ(Em(corpo[0], 77), "  1.234,50");
    EXPECT_EQ(Em(corpo[1], 7), u("CARTEIRAS DE COBRANÇA 01 SIMPLES CÓD. EXT.: 109 DIAS P/REG. MOV.: 5 ATRIB.: "
                                 "Disponível"));
    EXPECT_EQ(Em(corpo[2], 7), u("                      02 CAUCIONADA CÓD. EXT.: 112 DIAS P/REG. MOV.: 10 ATRIB.: "
                                 "Desconto Bancário Cobrança Caução"));
    EXPECT_EQ(Em(corpo[3], 7), u("FORMAS DE PAGAMENTO   01 BOLETO COMPENSAÇÃO: 018 -Cod.Barras: S (Outros Bancos) "
                                 "-PIX: QR-CODE -SegmentoB: S -Tipo Pag.: C-20"));
    // The fax has 9 digits: its column stays empty.
    const struct {
        int coluna;
        const char* texto;
    } agencia[] = {{7, "0001"}, {18, "CENTRO"}, {49, "JOSE"}, {80, "(11)3333-4444"}, {94, "12"}, {99, "(11)99999-8888"}, {133, "9 ADT DO BANCO"}};
    for (const auto& a : agencia) EXPECT_EQ(Em(corpo[4], a.coluna).left(int(strlen(a.texto))), a.texto);
    EXPECT_EQ(Em(corpo[4], 119).left(13).trimmed(), "");
    EXPECT_EQ(Em(corpo[5], 18), u("1234         MOVIMENTO                      ") + FormataContaMascara("1101000001").leftJustified(16) + u("BANCO UM MOVIMENTO"))
        << corpo[5].toStdString();
    EXPECT_TRUE(Em(corpo[6], 31).startsWith(u("FLX.CX. ATIVA EXTERNA NÃO CRIT.SALDO NO REGISTRO CRITICA SALDO NA "
                                              "BAIXA ")));
    EXPECT_EQ(Em(corpo[6], 114), u("    1.500.000,00 CPA CRB DA AGÊNCIA"));
    EXPECT_EQ(Em(corpo[7], 31), u("CARTEIRAS DE COBRANÇA X CONTA CONTABIL"));
    EXPECT_TRUE(Em(corpo[8], 34).startsWith(u("CART.: 01 PLANO/CONTA: 001-"))) << corpo[8].toStdString();
    EXPECT_TRUE(Em(corpo[9], 34).startsWith(u("CART.: 02 PLANO/CONTA: 001-"))) << corpo[9].toStdString();
    EXPECT_EQ(corpo.size(), 10);
}

// The range over the three codes together: the agency limits bound only the
// first and the last bank; the other company never shows.
TEST_F(ListagemBancosDados, RangeAndAttributes) {
    CriteriosBancos c = todos();
    c.bancoInicial = "001";
    c.bancoFinal = "003";
    c.agenciaInicial = "5         ";
    c.agenciaFinal = "7         ";
    EXPECT_EQ(contas(c), QStringList({"1", "1", "1"})) << contas(c).join(',').toStdString();
    const struct {
        std::array<bool, 8> a;
        int contas;
    } casos[] = {
        {{}, 5},
        {{true, false, true, false, false, false, false, false}, 5}, // both active and inactive: no condition
        {{true, false, false, false, false, false, false, false}, 4},
        {{false, false, true, false, false, false, false, false}, 1},
        {{false, true, false, false, false, false, false, false}, 2},
        {{false, false, false, true, false, false, false, false}, 3},
        {{false, false, false, false, true, false, false, false}, 1},
        {{false, false, false, false, false, true, false, false}, 1},
        {{false, false, false, false, false, false, true, false}, 1},
        {{false, false, false, false, false, false, false, true}, 1},
    };
    for (const auto& k : casos) {
        c = todos();
        c.atributos = k.a;
        EXPECT_EQ(contas(c).size(), k.contas);
    }
    std::array<bool, 8> a{};
    EXPECT_EQ(FiltroBancos(a), "- TODAS");
    a[0] = a[2] = a[7] = true;
    EXPECT_EQ(FiltroBancos(a), "- ATIVAS - INATIVAS - CC x CARTEIRA");
}

TEST_F(ListagemBancosDados, EmptyListingAndPageBreaks) {
    CriteriosBancos c = todos();
    c.bancoInicial = "004";
    QStringList l = imprime(c);
    EXPECT_EQ(paginas, 1);
    EXPECT_EQ(l.last(), " Sem registros a imprimir");
    // Enough accounts for a second page: no account is split across pages.
    for (int i = 10; i < 40; ++i)
        t.db().execute("INSERT INTO Conta (CodigoEmp, CodigoBanco, CodigoAgencia, Codigo, Descricao, Inativa, "
                       "Interna) VALUES ('01', '003', '9', ?, 'EXTRA', '0', '0')",
                       {QString::number(i)});
    l = imprime(todos());
    ASSERT_GE(paginas, 2);
    // Each page opens with its header and never ends between an account's two lines.
    for (const QStringList& p : porPagina) {
        EXPECT_TRUE(p[0].startsWith("1.3.1- Bancos") || p[0].contains("EMPRESA 01")) << p[0].toStdString();
        EXPECT_NE(Em(p.last(), 31).left(5), "EXTRA") << p.last().toStdString();
    }
}

TEST(ListagemBancos, Telephones) {
    EXPECT_EQ(FormataTelefone("1133334444 "), "(11)3333-4444");
    EXPECT_EQ(FormataTelefone("113333444"), "");
    EXPECT_EQ(FormataTelefone("11333344445"), "");
    EXPECT_EQ(FormataTelefone("11-3333-44"), "");
    EXPECT_EQ(FormataTelefone("0000000000"), "");
    EXPECT_EQ(FormataCelular("11999998888"), "(11)99999-8888");
    EXPECT_EQ(FormataCelular("119999988"), "");
    EXPECT_EQ(NormalizaBanco("1"), "001");
    EXPECT_EQ(NormalizaBanco(""), "000");
}

} // namespace
} // namespace zeko::registers
