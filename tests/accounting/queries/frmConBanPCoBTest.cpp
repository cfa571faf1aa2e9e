// The printed pages of the three reconciliation windows: the header with the
// criteria the result was queried with (not the fields as changed afterwards),
// the column headings of each grouping, heading rows as one text and detail
// rows with the amounts ending under their headings.
#include "accounting/queries/JanelaConsultaFixture.h"
#include "common/Sessao.h"
#include "common/ui/ConsultaBase.h"
#include "common/ui/FlexGrid.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"
#include "support/SessaoTeste.h"

#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>
#include <memory>

namespace zeko::accounting {
namespace {

// Texts placed by the column where they end (a negative column: where they start).
QString linha(const std::vector<std::pair<int, QString>>& campos) {
    // The fields must come from left to right, since each one is placed after the text gathered so
    // far. Nothing is padded after the last, so the line ends with its text, as the exact
    // comparison in the test needs.
    QString l;
    for (const auto& [coluna, texto] : campos) {
        // Columns count from 1 while the padding width counts characters. For {-65, "05/03/2024"}
        // the width is 64 and the date starts in column 65; for {96, "100,00"} it is 96 - 6 = 90
        // and the amount fills columns 91 to 96.
        const int inicio = coluna < 0 ? -coluna - 1 : coluna - int(texto.size());
        // leftJustified pads but does not cut: a field whose start is already taken is joined
        // straight to the text before it and ends further right than its column.
        l = l.leftJustified(inicio, ' ') + texto;
    }
    return l;
}

// One small company whose entries can be worked out by hand, shared by the three windows. The
// database, the captured messages and the captured printouts are inherited; imprime() drives a
// window from its fields to its printed lines.
class ImpressaoConciliacao : public test::JanelaConsulta<test::SessaoTeste> {
protected:
    void SetUp() override {
        // The base goes first because db_ is used below, and the session values are written after
        // it so that they are the ones in force when a window is created.
        JanelaConsulta::SetUp();
        sessao().EmpresaCodigo = "01";
        sessao().EmpresaNome = "EMPRESA TESTE";
        sessao().EmpresaMoeda = "R$";
        // The mask splits the ten-digit codes stored below: 1102000001 is printed as
        // 1.1.02.000001.
        sessao().EmpresaMascaraConta = "9.9.99.999999";
        // Each entry reaches its ledger account through a register: the bank movements through
        // Conta.ContaContabil (1102000001), the supplier's and the customer's documents through
        // SUPAEMPR.AEMPR_CONTA (2101000001 and 1201000001). The movement of 10 February lies
        // before the queried month and exists to give the bank an opening balance of 100. The keys
        // repeated across document, instalment and application rows must stay equal.
        for (const char* s : {
                 "INSERT INTO GRLAMOED (AMOED_CODIGO, AMOED_DESCRICAO) VALUES ('R$', 'REAL')",
                 "INSERT INTO PARAMCONTABIL (CodigoEmp, PLANOATUAL) VALUES ('01', '001')",
                 "INSERT INTO PLANO (CODIGOEMP, CODIGOPLANO, DESCRICAO, MOEDA) VALUES ('01', '001', 'GERAL', 'R$')",
                 "INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, GRAU) VALUES"
                 " ('01', '001', '1102000001', 'BANCO UM', '5'), ('01', '001', '2101000001', 'FORNECEDORES', '5'),"
                 " ('01', '001', '1201000001', 'CLIENTES', '5')",
                 "INSERT INTO Banco (CodigoEmp, Codigo, Nome, MOEDA) VALUES ('01', '001', 'UM', 'R$')",
                 "INSERT INTO Conta (CodigoEmp, CodigoBanco, CodigoAgencia, Codigo, ContaContabil) VALUES"
                 " ('01', '001', '0001', '111', '1102000001')",
                 "INSERT INTO Documento (CodigoEmp, Codigo, Contabiliza) VALUES ('01', 'DEP', 'S'), ('01', 'PAG', 'S')",
                 "INSERT INTO Categoria (Codigo, Nome, PermAdiant) VALUES ('01', 'COMPRAS', 'N')",
                 "INSERT INTO MovimentoBanco (CodigoEmp, CodigoBanco, CodigoAgencia, CodigoConta, CodigoDocumento,"
                 " DATA, Manual, Sinal, Valor) VALUES ('01', '001', '0001', '111', 'DEP', '2024-02-10 00:00:00', 'S',"
                 " '1', 100), ('01', '001', '0001', '111', 'DEP', '2024-03-05 00:00:00', 'S', '1', 50),"
                 " ('01', '001', '0001', '111', 'DEP', '2024-03-05 00:00:00', 'S', '2', 30),"
                 " ('01', '001', '0001', '111', 'DEP', '2024-03-07 00:00:00', 'S', '2', 10)",
                 "INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_CONTA) VALUES"
                 " ('F', '00001', 'FORN UM', '2101000001'), ('C', '00001', 'CLI UM', '1201000001')",
                 "INSERT INTO DocumentoP (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie,"
                 " Numero, Chegada, Moeda) VALUES ('01', 'U1', 'F', '00001', 'NF', '1', '1', '2024-03-02 00:00:00',"
                 " 'R$')",
                 "INSERT INTO ParcelaP (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie,"
                 " Numero, Parcela, Recebimento, DoctoRecebimento, Valor) VALUES ('01', 'U1', 'F', '00001', 'NF', '1',"
                 " '1', '01', '2024-03-10 00:00:00', 'PAG', 1234567.8)",
                 "INSERT INTO AplicacaoP (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie,"
                 " Numero, Parcela, CodigoAplicacao, CodigoCategoria, Valor) VALUES ('01', 'U1', 'F', '00001', 'NF',"
                 " '1', '1', '01', 'A1', '01', 1234567.8)",
                 "INSERT INTO DocumentoR (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie,"
                 " Numero, Emissao, Moeda) VALUES ('01', 'U1', 'C', '00001', 'NF', '1', '1', '2024-03-03 00:00:00',"
                 " 'R$')",
                 "INSERT INTO ParcelaR (CodigoEmp, CodigoUnidade, CodigoDocumento, Serie, Numero, Parcela, Valor)"
                 " VALUES ('01', 'U1', 'NF', '1', '1', '01', 80)",
                 "INSERT INTO AplicacaoR (CodigoEmp, CodigoUnidade, CodigoDocumento, Serie, Numero, Parcela,"
                 " CodigoAplicacao, CodigoCategoria, Valor) VALUES ('01', 'U1', 'NF', '1', '1', '01', 'A1', '01', 80)",
             })
            db_.db().execute(QString::fromUtf8(s));
    }

    // The window queried over March 2024 with the grouping and printed.
    QStringList imprime(const char* nome, int opcao) {
        // Emptied so that the count of one printout checked below refers to this window alone, as
        // the test calls this once per window.
        impressoras_.finished.clear();
        std::unique_ptr<QWidget> w(ui::FormRegistry::create(nome));
        auto* f = dynamic_cast<ui::ConsultaBase*>(w.get());
        EXPECT_NE(f, nullptr) << nome;
        // An ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // above and the empty list keeps the null pointer from being used.
        if (!f) return {};
        f->findChild<QLineEdit*>("txtInicial")->setText("01032024");
        f->findChild<QLineEdit*>("txtFinal")->setText("31032024");
        // The grouping's number is part of the radio button's object name: opcao 2 ticks
        // "OptTipo(2)".
        f->findChild<QRadioButton*>(QString("OptTipo(%1)").arg(opcao))->setChecked(true);
        f->consultar();
        // A message shown instead of a result fails here with its text, which explains the missing
        // lines better than the comparison would.
        EXPECT_TRUE(msgs_.shown.isEmpty()) << nome << " " << msgs_.shown.value(0).text.toStdString();
        // Typed after the query: the printout keeps the queried criteria.
        f->findChild<QLineEdit*>("txtInicial")->setText("01012020");
        // Were the header built from the fields now, it would start at 01/01/2020 and the expected
        // period line would not be found.
        f->imprimir();
        EXPECT_EQ(impressoras_.finished.size(), 1u) << nome;
        // With nothing printed the empty list makes the test report every expected line as
        // missing, rather than index an empty container.
        return impressoras_.finished.empty() ? QStringList() : impressoras_.finished[0];
    }
};

std::string texto(const QStringList& l) { return l.join('\n').toStdString(); }

TEST_F(ImpressaoConciliacao, LinhasImpressasDasTresJanelas) {
    const QString ate = QString::fromUtf8(" ATÉ ");
    // The account range is never typed, so the header shows the window's own limits: ten blanks up
    // to ten Zs. The line is 78 characters long; the two company windows pad it to 85 and their
    // range starts in column 86.
    const QString periodo = linha({{-1, "DATA: 01/03/2024" + ate + "31/03/2024"},
                                   {-35, QString::fromUtf8("CONTA CONTÁBIL DE: ") + QString(10, ' ') + ate +
                                             "ZZZZZZZZZZ"}});
    const struct {
        const char* janela;
        int opcao;
        // The bank's balances run 100 + 50 - 30 = 120, then 120 - 10 = 110, and the total row adds
        // the credits to 40. The supplier's 1.234.567,80 arrives on the 2nd and is paid on the
        // 10th, closing at zero; the customer's 80 stays open.
        QStringList esperadas;
    } casos[] = {
        {"frmConBanPCoB",
         0,
         {QString::fromUtf8("CONCILAÇÃO CONTÁBIL DE BANCOS EM R$"), periodo,
          linha({{-1, "BANCO DE: 000" + ate + "ZZZ"},
                 {-35, QString::fromUtf8("AGÊNCIA DE: ") + QString(10, ' ') + ate + "ZZZZZZZZZZ"},
                 {-89, "CONTA DE: " + QString(12, ' ') + ate + "ZZZZZZZZZZZZ"}}),
          QString::fromUtf8("BANCO/AGÊNCIA/CONTA                                                DATA            SALDO "
                            "INICIAL             DÉBITO            CRÉDITO                SALDO"),
          "1.1.02.000001 BANCO UM",
          linha({{-1, "001/0001/111"}, {-65, "05/03/2024"}, {96, "100,00"}, {115, "50,00"}, {134, "30,00"}, {155, "120,00"}}),
          linha({{-65, "07/03/2024"}, {115, "0,00"}, {134, "10,00"}, {155, "110,00"}}),
          linha({{-1, "TOTAL EM 1.1.02.000001"}, {96, "100,00"}, {115, "50,00"}, {134, "40,00"}, {155, "110,00"}})}},
        {"frmConPagPCoc",
         2,
         {QString::fromUtf8("CONCILAÇÃO CONTÁBIL DE EMPRESAS NO CONTAS A PAGAR EM R$"),
          periodo.leftJustified(85) + "EMPRESA: C-00000" + ate + "T-99999",
          QString::fromUtf8("EMPRESA                                                            DATA    DOCUMENTO      "
                            "SALDO INICIAL  VALOR FAT.(BRT)  VALOR PAG.(BRT)             SALDO"),
          "2.1.01.000001 FORNECEDORES",
          linha({{-1, "F-00001 FORN UM"}, {-65, "02/03/2024"}, {-76, "NF"}, {120, "1.234.567,80"}, {137, "0,00"}, {155, "1.234.567,80"}}),
          linha({{-65, "10/03/2024"}, {-76, "NF"}, {120, "0,00"}, {137, "1.234.567,80"}, {155, "0,00"}})}},
        {"frmConRecPCoc",
         1,
         {QString::fromUtf8("CONCILAÇÃO CONTÁBIL DE EMPRESAS NO CONTAS A RECEBER EM R$"),
          periodo.leftJustified(85) + "EMPRESA: C-00000" + ate + "C-99999",
          QString::fromUtf8("EMPRESA                                                            MÊS             SALDO "
                            "INICIAL    VALOR FAT.(BRT)    VALOR PAG.(BRT)                SALDO"),
          linha({{-1, "C-00001 CLI UM"}, {-65, "03/2024"}, {115, "80,00"}, {134, "0,00"}, {155, "80,00"}})}},
    };
    for (const auto& k : casos) {
        const QStringList impressas = imprime(k.janela, k.opcao);
        for (const QString& e : k.esperadas) {
            // A line must match whole, blanks included, unless it also carries "DATA :" after the
            // expected start, as a title with more text to its right does. Only presence is
            // checked: order, repeats and extra lines go unnoticed.
            const bool achou = std::any_of(impressas.begin(), impressas.end(), [&e](const QString& l) {
                return l == e || (l.startsWith(e) && l.contains("DATA :"));
            });
            // EXPECT lets the remaining lines and windows be checked too, and the whole printout
            // is shown so that a shifted column can be seen.
            EXPECT_TRUE(achou) << k.janela << ": falta\n[" << e.toStdString() << "]\nem\n"
                               << texto(impressas);
        }
    }
}

} // namespace
} // namespace zeko::accounting
