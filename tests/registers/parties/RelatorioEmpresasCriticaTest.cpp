#include "registers/parties/RelatorioEmpresasCritica.h"

#include "common/Sessao.h"
#include "platform/print/Printer.h"
#include "support/TestDb.h"
#include "common/Textos.h"

#include <gtest/gtest.h>

namespace zeko::registers {
namespace {

TEST(RelatorioEmpresasCritica, WhoIsPrinted) {
    const struct {
        const char *pais, *inscricao, *uf;
        bool semInscricao, impressa;
    } casos[] = {
        {"BR", "110042490114", "SP", false, false},    // valid
        {"BR", "110.042.490-114", "SP", false, false}, // valid, typed with punctuation
        {"BR", "110042490115", "SP", false, true},     // wrong check digit
        {"BR", "ISENTO", "SP", false, false},
        {"BR", "ABC", "SP", false, true},          // no digit: checked as typed
        {"BR", "110042490114", "XX", false, true}, // a state the check does not know
        {"AR", "110042490115", "SP", true, false}, // foreign: never
        {"AR", "", "", true, false},
        {"BR", "", "SP", false, false},
        {"BR", "  ", "SP", true, true},          // without one, on request
        {"BR", "110042490115", "", true, false}, // a registration without a state: never
    };
    for (const auto& c : casos)
        EXPECT_EQ(EmpresaCriticada(c.pais, c.inscricao, c.uf, c.semInscricao), c.impressa)
            << c.pais << " " << c.inscricao << " " << c.uf << " " << c.semInscricao;
}

struct Critica : ::testing::Test {
    test::TestDb t;
    db::Database& d = t.db();
    void SetUp() override {
        t.installAsSession();
        d.execute("INSERT INTO GRLASTEM VALUES ('01', 'ATIVA NORMAL', 'ATIVA', 'N')");
        const char* partes[][6] = {
            // code, name, registration, state, country, contact 2
            {"00001", "VALIDA", "110042490114", "SP", "BR", ""},
            {"00002", "INVALIDA", "110042490115", "SP", "BR", "ANA"},
            {"00003", "SEM INSCRICAO", "", "SP", "BR", ""},
            {"00004", "ESTRANGEIRA", "999", "SP", "AR", ""},
            {"00005", "ISENTA", "ISENTO", "MG", "BR", ""},
        };
        for (const auto& p : partes)
            d.execute("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_INSC_EST, "
                      "AEMPR_ESTADO, AEMPR_PAIS, AEMPR_STATUS, AEMPR_CGC_CPF, AEMPR_CGC, AEMPR_NRO, AEMPR_CEP, "
                      "AEMPR_NOME_CONT1, AEMPR_FONE_CONT1, AEMPR_NOME_CONT2, AEMPR_OBSERVACOES, AEMPR_CEP_POSTAL, "
                      "AEMPR_INSC_MUN) VALUES ('C', ?, ?, ?, ?, ?, '01', ' ', '012345678000195', 5, 1310100, 'JOAO', "
                      "'1133334444', ?, 'OBSERVACAO QUE PASSA DOS QUARENTA CARACTERES', 0, '777')",
                      {u(p[0]), u(p[1]), u(p[2]), u(p[3]), u(p[4]), u(p[5])});
    }
    QStringList imprime(bool semInscricao) {
        SelecaoEmpresas s;
        s.cliente = true;
        s.ordem = OrdemCodigo;
        print::RecordingPrinter p;
        p.setOrientation(print::Orientation::Landscape);
        reports::QuadroRelatorio q(p, ParametrosCriticaInscricao(), "1.1.6.5- Relatório", "EMPRESA UM",
                                   QDateTime(QDate(2026, 3, 5), QTime(9, 30)), [&](reports::QuadroRelatorio& r) {
                                       CabecalhoCriticaInscricao(r, s, QDateTime(QDate(2026, 3, 5), QTime(9, 30)));
                                   });
        q.inicia();
        LeituraCritica l(d, s, semInscricao);
        BlocoEmpresa b;
        while (l.proxima(b)) ImprimeBlocoEmpresa(q, b);
        return p.pageCount() ? p.pageLines(1) : QStringList();
    }
};

QString linha(std::initializer_list<std::pair<int, QString>> itens) {
    QString l;
    for (const auto& [coluna, texto] : itens) l = l.leftJustified(coluna - 1, ' ') + texto;
    while (l.endsWith(' ')) l.chop(1);
    return l;
}

TEST_F(Critica, PrintsTheFailingPartiesAndOnRequestThoseWithoutOne) {
    QStringList p = imprime(false);
    for (QString& l : p)
        while (l.endsWith(' ')) l.chop(1);
    ASSERT_EQ(p.size(), 6 + 4) << p.join('\n').toStdString();
    EXPECT_EQ(p[1], linha({{1, u("RELATÓRIO DE EMPRESAS - INSCRIÇÕES ESTADUAIS INVÁLIDAS")},
                           {56, " - EMPRESAS ATIVAS/INATIVAS"},
                           {133, "DATA :"},
                           {140, "05/03/2026 09:30"}}));
    EXPECT_EQ(p[2], linha({{1, "EMPRESA DE :"}, {13, "00000"}, {19, u("ATÉ")}, {23, "99999"}, {54, "TIPO :"}, {61, u("CLIENTE  ORDENADO POR: CÓDIGO")}}));
    EXPECT_EQ(p[5], linha({{9, "NOME CONTATO"}, {30, "TELEFONE"}, {51, "CELULAR"}, {72, "FAX"}, {93, u("OBSERVAÇÕES")}, {134, "CEP POSTAL"}, {145, "CX POSTAL"}}));
    EXPECT_EQ(p[6], linha({{1, "C"}, {3, "00002"}, {9, "INVALIDA"}, {86, "12.345.678/0001-95"}, {106, "110042490115"}, {122, "777"}, {138, "ATIVA NORMAL"}}));
    EXPECT_EQ(p[7], linha({{9, QString(40, ' ') + ",00005" + QString(12, ' ') + "-"}, {131, "01310-100"}, {141, "SP"}, {145, "BR"}}));
    EXPECT_EQ(p[8], linha({{9, "JOAO"}, {30, "(11)3333-4444"}, {93, "OBSERVACAO QUE PASSA DOS QUARENTA CARACT"}, {134, "00000-000"}}));
    EXPECT_EQ(p[9], linha({{9, "ANA"}}));

    const QStringList com = imprime(true);
    ASSERT_EQ(com.size(), 6 + 4 + 3);
    EXPECT_TRUE(com[10].startsWith("C 00003 SEM INSCRICAO")) << com[10].toStdString();
}

TEST_F(Critica, NothingQualifiesNothingRead) {
    d.execute("DELETE FROM SUPAEMPR WHERE AEMPR_CODIGO IN ('00002', '00003')");
    SelecaoEmpresas s;
    s.cliente = true;
    s.ordem = OrdemCodigo;
    LeituraCritica l(d, s, true);
    BlocoEmpresa b;
    EXPECT_FALSE(l.proxima(b));
}

} // namespace
} // namespace zeko::registers
