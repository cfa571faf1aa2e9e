#include "registers/parties/RelatorioEmpresas.h"

#include "common/Sessao.h"
#include "platform/print/Printer.h"
#include "support/TestDb.h"
#include "common/Textos.h"

#include <QDate>
#include <gtest/gtest.h>

namespace zeko::registers {
namespace {

// A printed line composed from (column, text) items, trailing blanks dropped.
QString linha(std::initializer_list<std::pair<int, QString>> itens) {
    QString l;
    for (const auto& [coluna, texto] : itens) {
        l = l.leftJustified(coluna - 1, ' ');
        l += texto;
    }
    while (l.endsWith(' ')) l.chop(1);
    return l;
}
QString larg(const char* t, int n) { return u(t).leftJustified(n, ' ', true); }
QString dir(const char* t, int n) { return u(t).rightJustified(n); }

QStringList semFinais(QStringList l) {
    for (QString& s : l)
        while (s.endsWith(' ')) s.chop(1);
    return l;
}

TEST(RelatorioEmpresas, PrintedForms) {
    const struct {
        const char* fone;
        const char* impresso;
    } fones[] = {{"1133334444", "(11)3333-4444"}, {"11999998888", "(119)9999-8888"}, {"33334444", "()3333-4444"}, {"0011 ", "()-11"}, {"", ""}, {"(11) 3333", "(11) 3333"}};
    for (const auto& f : fones) EXPECT_EQ(FoneImpresso(u(f.fone)), u(f.impresso)) << f.fone;
    EXPECT_EQ(CepImpresso("1310100"), "01310-100");
    EXPECT_EQ(DataTextoImpressa("20240115"), "15/01/2024");
    EXPECT_EQ(ValorSimples(*Money::parseBr("2,50")), "2,5");
    EXPECT_EQ(ValorSimples(*Money::parseBr("15000")), "15000");
    // Wider than its column: whole, never cut to its last characters.
    EXPECT_EQ(AlinhaDireita("12,3456", 6), "12,3456");
    EXPECT_EQ(AlinhaDireita("2,5", 6), "   2,5");
}

TEST(RelatorioEmpresas, SelectionCheck) {
    const struct {
        bool c, f;
        const char *ini, *fim;
        int ordem;
        bool ativas, inativas;
        const char* campo;
    } casos[] = {
        {false, false, "1", "20", 0, true, true, "chkCliente"},
        {true, false, "00500", "00100", 0, true, true, "txtCódigoEmpresaInicial"},
        {true, true, "00500", "00100", 0, true, true, ""}, // two types: the order is not tested
        {true, false, "1", "20", -1, true, true, "OptOrdenação(0)"},
        {true, false, "1", "20", 0, false, false, "OptAtributo(0)"},
        {true, false, "1234567", "20", 0, true, true, "txtCódigoEmpresaInicial"},
    };
    for (const auto& c : casos) {
        SelecaoEmpresas s;
        s.cliente = c.c;
        s.fornecedor = c.f;
        s.inicial = c.ini;
        s.final = c.fim;
        s.ordem = c.ordem;
        s.ativas = c.ativas;
        s.inativas = c.inativas;
        EXPECT_EQ(ValidaSelecaoEmpresas(s, true).campo, u(c.campo)) << c.ini << " " << c.campo;
    }
    SelecaoEmpresas s;
    s.cliente = true;
    s.inicial = "12";
    s.final = "1234567";
    s.ordem = OrdemCodigo;
    EXPECT_FALSE(ValidaSelecaoEmpresas(s, true));
    EXPECT_EQ(s.inicial, "00012");
    EXPECT_EQ(s.final, "34567");
    // The mass e-mail has no ordering.
    s.ordem = OrdemNenhuma;
    EXPECT_FALSE(ValidaSelecaoEmpresas(s, false));
}

// Client 00001 with every section and both address options; client 00002, a
// natural person, with nothing; supplier 00001 inactive.
struct Listagem : ::testing::Test {
    test::TestDb t;
    db::Database& d = t.db();

    void SetUp() override {
        t.installAsSession();
        sessao().EmpresaCodigo = "01";
        sessao().EmpresaMascaraConta = "9.9.99.999999";
        for (const char* s : {
                 "INSERT INTO GRLASTEM VALUES ('01', 'ATIVA NORMAL', 'ATIVA', 'N')",
                 "INSERT INTO GRLASTEM VALUES ('02', 'INATIVA', 'INAT', 'S')",
                 "INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_CGC, AEMPR_CPF, AEMPR_RAZAO_SOCIAL, "
                 "AEMPR_NOME_ABREV, AEMPR_CONTA, AEMPR_STATUS, AEMPR_CGC_CPF, AEMPR_INSC_EST, AEMPR_INSC_MUN, "
                 "AEMPR_RUA_AV, AEMPR_NRO, AEMPR_COMPL, AEMPR_BAIRRO_DIST, AEMPR_CEP, AEMPR_CIDADE, AEMPR_ESTADO, "
                 "AEMPR_NOME_CONT1, AEMPR_FONE_CONT1, AEMPR_TELEX_CONT1, AEMPR_FAX_CONT1, AEMPR_NOME_CONT2, "
                 "AEMPR_NOME_CONT3, AEMPR_FONE_CONT3, AEMPR_TELEX_CONT3, AEMPR_DT_ULT_ATUAL, AEMPR_DT_CADASTRO, "
                 "AEMPR_CEP_POSTAL, AEMPR_CAIXA_POSTAL, AEMPR_OBSERVACOES, AEMPR_PAIS) VALUES ('C', '00001', "
                 "'012345678000195', '00000000000', 'ALFA COMERCIO LTDA', 'ALFA', '1101000001', '01', ' ', "
                 "'110042490114', '12345', 'RUA DAS FLORES', 12, 'SALA 1', 'CENTRO', 1310100, 'SAO PAULO', 'SP', "
                 "'JOAO', '1133334444', '11999998888', '1133335555', '                    ', 'MARIA', '2122223333', "
                 "'', '20250201', '20240115', 1000000, '123', 'CLIENTE ANTIGO', 'BR')",
                 "INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_CGC, AEMPR_CPF, AEMPR_RAZAO_SOCIAL, "
                 "AEMPR_NOME_ABREV, AEMPR_CONTA, AEMPR_STATUS, AEMPR_CGC_CPF, AEMPR_NRO, AEMPR_CEP, AEMPR_PAIS, "
                 "AEMPR_DT_ULT_ATUAL, AEMPR_DT_CADASTRO, AEMPR_CEP_POSTAL) VALUES ('C', '00002', "
                 "'000000000000000', '98765432100', 'BETA SILVA', 'BETA', 'ABC', '01', 'F', 0, 0, 'BR', "
                 "'20250101', '20250101', 0)",
                 "INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_STATUS, AEMPR_CGC_CPF) "
                 "VALUES ('F', '00001', 'GAMA', '02', ' ')",
                 "INSERT INTO SUPAENDR (AENDR_TIPO_EMPR, AENDR_CODIGO, AENDR_NUM_ENDER, AENDR_RUA_AV, AENDR_NRO, "
                 "AENDR_BAIRRO_DIST, AENDR_CEP, AENDR_CIDADE, AENDR_ESTADO, AENDR_PAIS) VALUES ('C', '00001', '01', "
                 "'AV PAULISTA', 1000, 'BELA VISTA', 1311000, 'SAO PAULO', 'SP', 'BR')",
                 "INSERT INTO GRLACANL (ACANL_CODIGO, ACANL_ABREVIADA) VALUES ('V1', 'VAREJO')",
                 "INSERT INTO GRLAMERC (AMERC_CODIGO, AMERC_ABREVIADA) VALUES ('M1', 'INTERNO')",
                 "INSERT INTO GRLAZONA (AZONA_CODIGO, AZONA_ABREVIADA) VALUES ('Z1', 'SUL')",
                 "INSERT INTO GRLATICO (ATICO_CODIGO, ATICO_ABREVIADA) VALUES ('V', 'VENDA')",
                 "INSERT INTO Carteira (CodigoEmp, CodigoBanco, Codigo, Descricao) VALUES ('01', '341', '09', "
                 "'SIMPLES')",
                 "INSERT INTO SITUACAOCRED (Codigo, NOME, DiasAtraso, PermitePed, PermiteNff, PermitePro, "
                 "PermitePrj, CriticaAtraso) VALUES ('A', 'LIBERADO', 10, 'N', 'S', 'S', 'N', 'S')",
                 "INSERT INTO InfoCredCFT (TipoEmpresa, CodigoEmpresa, SituacaoCred, LimiteCred, CanalVendas, "
                 "Mercado) VALUES ('C', '00001', 'A', 15000.5, 'V1', 'M1')",
                 "INSERT INTO InfoCobCFT (CodigoEmp, TipoEmpresa, CodigoEmpresa, CodigoBanco, CodigoAgencia, "
                 "CodigoConta, CodigoCarteira, PercentualJuros, PercentualDescF, PercentualDescC) VALUES ('01', 'C', "
                 "'00001', '341', '0009', '12345-6', '09', 2.5, 1.25, 0)",
                 // Collection data of another company only: no section for the second client.
                 "INSERT INTO InfoCredCFT (TipoEmpresa, CodigoEmpresa, SituacaoCred) VALUES ('C', '00002', 'A')",
                 "INSERT INTO InfoCobCFT (CodigoEmp, TipoEmpresa, CodigoEmpresa, CodigoBanco) VALUES ('02', 'C', "
                 "'00002', '341')",
                 "INSERT INTO FormaPagamento (CodigoEmp, CodigoBanco, Codigo, Descricao) VALUES ('01', '001', '01', "
                 "'DOC')",
                 "INSERT INTO FormaPagamento (CodigoEmp, CodigoBanco, Codigo, Descricao) VALUES ('01', '001', '02', "
                 "'TED')",
                 "INSERT INTO CPAAEMDF (AEMDF_EMPRESA, AEMDF_UNIDADE, AEMDF_TIPO, AEMDF_CODIGO, AEMDF_BANCO, "
                 "AEMDF_AGENCIA, AEMDF_CONTA_CORR, AEMDF_FORMA_PGTO) VALUES ('01', 'U2', 'C', '00001', '001', "
                 "'1234', '5555', '02')",
                 "INSERT INTO CPAAEMDF (AEMDF_EMPRESA, AEMDF_UNIDADE, AEMDF_TIPO, AEMDF_CODIGO, AEMDF_BANCO, "
                 "AEMDF_AGENCIA, AEMDF_CONTA_CORR, AEMDF_FORMA_PGTO) VALUES ('01', 'U1', 'C', '00001', '001', "
                 "'1234', '5555', '01')",
                 "INSERT INTO SUPADREP (ADREP_TIPO, ADREP_CODIGO, ADREP_ZONA_ATUA, ADREP_MERCADO, ADREP_TIPO_COMI, "
                 "ADREP_PERC_COMI) VALUES ('C', '00001', 'Z1', 'M1', 'V', 2.5)",
                 "INSERT INTO ContaPadrao (CodigoEmp, Tipo, CodigoBanco, CodigoAgencia) VALUES ('01', 'AD', '001', "
                 "'1234      ')",
                 "INSERT INTO CONTA (CODIGOEMP, CodigoBanco, CodigoAgencia, Codigo, Inativa, ContaContabil) VALUES "
                 "('01', '001', '1234      ', 'C00001      ', '0', '1101000009')",
                 "INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO) VALUES ('01', '001', "
                 "'1101000009', 'ADIANTAMENTOS')",
                 "INSERT INTO InfoSocioCFT (TipoEmpresa, CodigoEmpresa, CNPJCPF, NOME, TELEFONE, EMAIL, "
                 "ANALISACREDITO) VALUES ('C', '00001', '98765432100', 'SOCIO PF', '1155557777', 's2@x.com', 'N')",
                 "INSERT INTO InfoSocioCFT (TipoEmpresa, CodigoEmpresa, CNPJCPF, NOME, TELEFONE, EMAIL, "
                 "ANALISACREDITO) VALUES ('C', '00001', '11222333000181', 'SOCIO PJ', '1155556666', 's@x.com', 'S')",
             })
            d.execute(u(s));
        d.execute("INSERT INTO InfoExtCFT (TipoEmpresa, CodigoEmpresa, LOCREG, NUMREG, DATAREG, NomeTITULAR1, "
                  "CGCTITULAR1, CPFTITULAR1, TELEFONE1, EMAIL1, NomeTITULAR2, CGCTITULAR2, CPFTITULAR2, TELEFONE2, "
                  "EMAIL2, NomeTITULAR3, DataAtual, CodigoMatricula) VALUES ('C', '00001', 'JUCESP', '35200000001', "
                  "?, 'PEDRO', '00000000000000', '12345678909', '1144445555 ', 'p@x.com', 'ANA', '11222333000181', "
                  "'00000000000', '0000000000 ', 'a@x.com', '   ', ?, 'USR01')",
                  {QDate(2020, 3, 4), QDate(2025, 1, 2)});
    }

    // The account mask is the session's: later tests must not print through it.
    void TearDown() override { sessao().EmpresaMascaraConta.clear(); }

    static SelecaoEmpresas clientes(int ordem) {
        SelecaoEmpresas s;
        s.cliente = true;
        s.ordem = ordem;
        return s;
    }
    static OpcoesListagem tudo() {
        OpcoesListagem o;
        o.enderecoCobranca = o.enderecoPagamento = true;
        o.secoes.fill(true);
        return o;
    }
    ContextoListagem contexto() const { return {"01", "001", "01", "02"}; }

    // The listing printed on a recorder: the lines of each page.
    std::vector<QStringList> imprime(const SelecaoEmpresas& s, const OpcoesListagem& o) {
        print::RecordingPrinter p;
        p.setOrientation(print::Orientation::Landscape);
        reports::QuadroRelatorio q(p, ParametrosListagemEmpresas(o), "1.1.6.3- Relatório de Empresas", "EMPRESA UM",
                                   QDateTime(QDate(2026, 3, 5), QTime(9, 30)), [&](reports::QuadroRelatorio& r) {
                                       CabecalhoListagemEmpresas(r, s, o, QDateTime(QDate(2026, 3, 5), QTime(9, 30)));
                                   });
        q.inicia();
        LeituraListagem l(d, s, o, contexto());
        BlocoEmpresa b;
        while (l.proxima(b)) ImprimeBlocoEmpresa(q, b);
        std::vector<QStringList> paginas;
        for (int k = 1; k <= p.pageCount(); ++k) paginas.push_back(semFinais(p.pageLines(k)));
        return paginas;
    }
};

// Every line of the block of a party with all its sections, laid out by the
// columns of the ordering "Código".
TEST_F(Listagem, BlockWithEverySection) {
    const std::vector<QStringList> paginas = imprime(clientes(OrdemCodigo), tudo());
    ASSERT_EQ(paginas.size(), 1u);
    const QStringList& p = paginas[0];
    ASSERT_GE(p.size(), 14);
    EXPECT_EQ(p[1], linha({{1, u("RELATÓRIO DE EMPRESAS")}, {23, " - ATIVAS/INATIVAS"}, {133, "DATA :"}, {140, "05/03/2026 09:30"}}));
    EXPECT_EQ(p[2], linha({{1, u("EMPRESA DE: 00000 ATÉ 99999")}, {32, "TIPO :"}, {39, u("CLIENTE  ORDENADO POR: CÓDIGO")}}));
    EXPECT_EQ(p[3], linha({{2, u("CÓDIGO")}, {9, u("RAZÃO SOCIAL")}, {65, "NOME FANTASIA"}, {86, "CNPJ/CPF"}, {106, "INSC. ESTADUAL"}, {122, "INSC. MUNICIPAL"}, {138, u("CONTA CONTÁBIL")}}));
    // Three fixed heading lines, then one per section (two for the holders).
    EXPECT_EQ(p[13], linha({{9, "CNPJ/CPF"}, {29, "NOME"}, {85, "TELEFONE/EMAIL"}, {141, u("ANALISA CRÉDITO")}}));
    const QString propria = linha({{9, u("RUA DAS FLORES,00012 SALA 1 - CENTRO")}, {100, "SAO PAULO"}, {131, "01310-100"}, {141, "SP"}, {145, "BR"}});
    const QStringList esperado = {
        linha({{1, "C"}, {3, "00001"}, {9, "ALFA COMERCIO LTDA"}, {65, "ALFA"}, {86, "12.345.678/0001-95"}, {106, "110042490114"}, {122, "12345"}, {138, "1.1.01.000001"}}),
        propria,
        // A blank complement stays whole in the address text.
        linha({{5, "COB-"}, {9, "AV PAULISTA,01000" + QString(12, ' ') + "- BELA VISTA"}, {100, "SAO PAULO"}, {131, "01311-000"}, {141, "SP"}, {145, "BR"}}),
        // No payment address: the party's own.
        linha({{5, "PAG-"}}) + propria.mid(8),
        linha({{9, "JOAO"}, {30, larg("(11)3333-4444", 23)}, {54, larg("(119)9999-8888", 23)}, {78, "(11)3333-5555"}}),
        // Contact 2 blank, contact 3 without fax.
        linha({{9, "MARIA"}, {30, "(21)2222-3333"}}),
        linha({{9, "CLIENTE ANTIGO"}, {65, larg("ATIVA NORMAL", 20)}, {86, "01000-000"}, {97, "123"}, {110, "15/01/2024"}, {124, "01/02/2025"}}),
        linha({{9, "V1-" + larg("VAREJO", 20)}, {33, "341/0009/12345-6/09-" + larg("SIMPLES", 20)}, {85, "M1-" + larg("INTERNO", 20)}, {118, dir("0", 6)}, {125, dir("1,25", 6)}, {132, dir("2,5", 6)}, {139, dir("15000,5", 17)}}),
        linha({{9, u("SITUAÇÃO DE CRÉDITO A-") + larg("LIBERADO", 30)}, {62, "DIAS: 10"}, {72, u("CRITICA ATRASO PERM.NF NÃO PERM.PED. PERM.PRORROGAÇÃO NÃO PERM.PROJETO")}}),
        linha({{9, "U1"}, {33, "001/1234/5555/01-DOC"}}),
        linha({{9, "U2"}, {33, "001/1234/5555/02-TED"}}),
        linha({{9, "Z1-" + larg("SUL", 20)}, {33, "M1-" + larg("INTERNO", 20)}, {65, "V-" + larg("VENDA", 20)}, {88, dir("2,5", 6)}}),
        linha({{9, "JUCESP"}, {40, "35200000001"}, {63, "04/03/2020"}, {75, "02/01/2025"}, {86, "USR01"}}),
        linha({{9, "PEDRO"}, {60, "123.456.789-09"}, {80, "(11)4444-5555"}, {94, "p@x.com"}}),
        // A CNPJ holder; the phone of zeros is left out.
        linha({{9, "ANA"}, {60, "11.222.333/0001-81"}, {94, "a@x.com"}}),
        linha({{9, "001/1234/C00001"}, {39, "S"}, {43, "1.1.01.000009   - ADIANTAMENTOS"}}),
        linha({{9, "11.222.333/0001-81"}, {29, "SOCIO PJ"}, {85, larg("1155556666/s@x.com", 68)}, {154, "S"}}),
        linha({{9, "987.654.321-00"}, {29, "SOCIO PF"}, {85, larg("1155557777/s2@x.com", 68)}, {154, "N"}}),
    };
    for (int k = 0; k < esperado.size(); ++k) EXPECT_EQ(p[14 + k], esperado[k]) << k;
    // The second client: its block alone, nothing of another company's data,
    // "COB-" and "PAG-" its own address, no advance account.
    const QStringList segundo = p.mid(14 + esperado.size());
    ASSERT_EQ(segundo.size(), 6) << segundo.join('\n').toStdString();
    EXPECT_EQ(segundo[0], linha({{1, "C"}, {3, "00002"}, {9, "BETA SILVA"}, {65, "BETA"}, {86, "987.654.321-00"}, {138, "ABC"}}));
    EXPECT_TRUE(segundo[2].startsWith("    COB-" + QString(40, ' ') + ",00000" + QString(12, ' ') + "- "))
        << segundo[2].toStdString();
    EXPECT_EQ(segundo[5], linha({{9, u("NÃO POSSUI CONTA DE ADIANTAMENTO")}}));
}

// The party line and its heading by ordering; the CNPJ ordering takes legal
// entities only, the CPF ordering natural persons only.
TEST_F(Listagem, PartyLineByOrdering) {
    const struct {
        int ordem;
        const char* codigos; // the listed clients, by their party lines
        std::initializer_list<std::pair<int, const char*>> titulos;
        std::initializer_list<std::pair<int, const char*>> primeira;
    } casos[] = {
        {OrdemRazaoSocial,
         "00001 00002",
         {{3, "RAZÃO SOCIAL"}, {59, "NOME FANTASIA"}, {79, "CÓDIGO"}, {86, "CNPJ/CPF"}},
         {{1, "C"}, {3, "ALFA COMERCIO LTDA"}, {59, "ALFA"}, {80, "00001"}, {86, "12.345.678/0001-95"}}},
        {OrdemCnpj,
         "00001",
         {{3, "CNPJ/CPF"}, {22, "CÓDIGO"}, {29, "RAZÃO SOCIAL"}, {85, "NOME FANTASIA"}},
         {{1, "C"}, {3, "12.345.678/0001-95"}, {23, "00001"}, {29, "ALFA COMERCIO LTDA"}, {85, "ALFA"}}},
        {OrdemCpf,
         "00002",
         {{3, "CNPJ/CPF"}, {22, "CÓDIGO"}, {29, "RAZÃO SOCIAL"}, {85, "NOME FANTASIA"}},
         {{1, "C"}, {3, "987.654.321-00"}, {23, "00002"}, {29, "BETA SILVA"}, {85, "BETA"}}},
        {OrdemNomeAbreviado,
         "00001 00002",
         {{3, "CNPJ/CPF"}, {22, "CÓDIGO"}, {29, "RAZÃO SOCIAL"}, {85, "NOME FANTASIA"}},
         {{1, "C"}, {3, "12.345.678/0001-95"}, {23, "00001"}, {29, "ALFA COMERCIO LTDA"}, {85, "ALFA"}}},
    };
    for (const auto& c : casos) {
        const QStringList p = imprime(clientes(c.ordem), OpcoesListagem{})[0];
        QString titulos, primeira;
        for (const auto& [coluna, t] : c.titulos) titulos = titulos.leftJustified(coluna - 1) + u(t);
        for (const auto& [coluna, t] : c.primeira) primeira = primeira.leftJustified(coluna - 1) + u(t);
        EXPECT_TRUE(p[3].startsWith(titulos)) << c.ordem << p[3].toStdString();
        EXPECT_TRUE(p[7].startsWith(primeira)) << c.ordem << p[7].toStdString();
        QStringList listados;
        for (const QString& l : p.mid(7))
            if (l.startsWith("C ")) listados << l.mid(c.ordem == OrdemRazaoSocial ? 79 : c.ordem == OrdemCodigo ? 2
                                                                                                                : 22,
                                                      5);
        EXPECT_EQ(listados.join(' '), u(c.codigos)) << c.ordem;
    }
    // "Inativas" alone: only the inactive supplier.
    SelecaoEmpresas s = clientes(OrdemCodigo);
    s.fornecedor = true;
    s.ativas = false;
    const QStringList p = imprime(s, OpcoesListagem{})[0];
    EXPECT_TRUE(p[1].contains(" - INATIVAS")) << p[1].toStdString();
    EXPECT_TRUE(p[7].startsWith("F 00001")) << p[7].toStdString();
    EXPECT_EQ(p.size(), 10);
}

// By "Razão Social" or "Nome Abreviado" the parties are listed by their names
// in the reader's order, alike on both databases, the printed listing and
// the selection's reader the same.
TEST_F(Listagem, NamesInTheReadersOrder) {
    int n = 3;
    for (const char* nome : {"ÉVORA", "EVORA", "zé", "Ângela", "ítalo"})
        d.execute("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_NOME_ABREV, AEMPR_STATUS, "
                  "AEMPR_CGC_CPF) VALUES ('C', ?, ?, ?, '01', ' ')",
                  {QString("%1").arg(n++, 5, 10, QChar('0')), u(nome), u(nome)});
    const QStringList razoes{"ALFA COMERCIO LTDA", u("Ângela"), "BETA SILVA", "EVORA", u("ÉVORA"), u("ítalo"), u("zé")};
    QStringList impressas;
    for (const QStringList& p : imprime(clientes(OrdemRazaoSocial), OpcoesListagem{}))
        for (const QString& l : p.mid(7))
            if (l.startsWith("C ")) impressas << l.mid(2, 56).trimmed();
    EXPECT_EQ(impressas, razoes);
    const QStringList abreviados{"ALFA", u("Ângela"), "BETA", "EVORA", u("ÉVORA"), u("ítalo"), u("zé")};
    QStringList lidos;
    for (db::Cursor c = LeEmpresasSelecionadas(d, clientes(OrdemNomeAbreviado)); !c.eof(); c.moveNext())
        lidos << c.field("AEMPR_NOME_ABREV").toString().trimmed();
    EXPECT_EQ(lidos, abreviados);
}

// Blocks of four lines under a 12-line header on 57-line pages: a block
// starts on the page only while the counter + 4 is below the lines per page.
TEST_F(Listagem, BlockStartsOnANewPageWhenFourLinesDoNotFit) {
    for (int k = 3; k <= 13; ++k)
        d.execute("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_STATUS, AEMPR_CGC_CPF, "
                  "AEMPR_NOME_CONT1, AEMPR_NOME_CONT2, AEMPR_NOME_CONT3) VALUES ('C', ?, 'OUTRA', '01', ' ', '', '', '')",
                  {QString::number(k).rightJustified(5, '0')});
    d.execute("UPDATE SUPAEMPR SET AEMPR_NOME_CONT1 = '', AEMPR_NOME_CONT3 = '' WHERE AEMPR_TIPO = 'C'");
    const std::vector<QStringList> paginas = imprime(clientes(OrdemCodigo), OpcoesListagem{});
    ASSERT_EQ(paginas.size(), 2u);
    // Eleven blocks (counter 12, 16, ... 52); the twelfth would start at 56.
    int blocos = 0;
    for (const QString& l : paginas[0]) blocos += l.startsWith("C ");
    EXPECT_EQ(blocos, 11);
    // The next page's header, numbered 2.
    EXPECT_EQ(paginas[1][0].left(150), paginas[0][0].left(150));
    EXPECT_EQ(paginas[1][0].mid(150), "    2");
    EXPECT_TRUE(paginas[1][7].startsWith("C 00012")) << paginas[1][7].toStdString();
}

TEST_F(Listagem, AdvanceAgencyMissingIsToldOnceAndEveryPartyHasNoAccount) {
    d.execute("DELETE FROM ContaPadrao");
    OpcoesListagem o;
    o.secoes[SecaoContaAdiantamento] = true;
    LeituraListagem l(d, clientes(OrdemCodigo), o, contexto());
    EXPECT_TRUE(l.semAgenciaAdiantamento());
    BlocoEmpresa b;
    int sem = 0;
    while (l.proxima(b))
        for (const LinhaBloco& x : b)
            if (!x.itens.empty() && x.itens[0].texto == u("NÃO POSSUI CONTA DE ADIANTAMENTO")) ++sem;
    EXPECT_EQ(sem, 2);
    EXPECT_EQ(LinhasCabecalhoListagem(o), 13);
    EXPECT_EQ(LinhasCabecalhoListagem(tudo()), 19);
}

} // namespace
} // namespace zeko::registers
