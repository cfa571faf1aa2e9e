// The payables reconciliation over generated instalments: the query by date
// and by month, every party and account, read whole through our reader (the
// openings and the movements, converted and walked into rows) against the
// statements it ran, values written in, on the bare database (what the sqlite3
// shell does). Medians of the rounds.
//   zeko-bench-conciliacao --arquivo F --parcelas N [--rodadas R]
// 1,000 suppliers over 20 ledger accounts; one instalment and one split per
// document, arrived over two years; two in three settled with a posted
// document type, one in ten of an advance category, one in twenty in dollars.
#include "accounting/queries/LeitorConciliacao.h"
#include "comum/GeradorPlano.h"
#include "comum/Medicao.h"
#include "comum/Opcoes.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/money/Money.h"
#include "platform/ui/Messages.h"

#include <QApplication>
#include <QDate>
#include <QFile>

#include <algorithm>
#include <cstdio>

using namespace zeko;
using namespace zeko::bench;

namespace {

void geraParcelas(int n) {
    db::Database& b = banco();
    db::Transaction t(b);
    for (int p = 0; p < 1000; ++p)
        b.execute("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_CONTA) "
                  "VALUES ('F', ?, ?, ?)",
                  {QString::number(p).rightJustified(5, '0'), QString("FORNECEDOR %1").arg(p),
                   QString("21010%1").arg(p % 20, 5, 10, QChar('0'))});
    b.execute("INSERT INTO Categoria (Codigo, Nome, PermAdiant) VALUES ('01', 'COMPRAS', 'N'), ('02', 'ADIANT', 'S')");
    b.execute("INSERT INTO Documento (CodigoEmp, Codigo, Contabiliza) VALUES ('01', 'PAG', 'S'), ('01', 'PAGX', 'N')");
    b.execute("INSERT INTO Conta (CodigoEmp, CodigoBanco, CodigoAgencia, Codigo, ContaContabil) "
              "VALUES ('01', '001', '0001', 'F00001', '1105000001')");
    for (int d = 0; d < 730; d += 7)
        b.execute("INSERT INTO GRLACOTA (ACOTA_MOEDA_COTA, ACOTA_DATA_COTA, ACOTA_VALOR_COTA) VALUES ('USD', ?, ?)",
                  {QDate(2023, 1, 1).addDays(d).toString("yyyyMMdd"), Money::fromInteger(5 + d % 3)});
    const QDate inicio(2023, 1, 1);
    for (int i = 1; i <= n; ++i) {
        const QString codigo = QString::number(i % 1000).rightJustified(5, '0');
        const QString numero = QString::number(i);
        const QDate chegada = inicio.addDays(i % 730);
        b.execute("INSERT INTO DocumentoP (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, "
                  "Serie, Numero, Chegada, Moeda) VALUES ('01', 'U1', 'F', ?, 'NF', '1', ?, ?, ?)",
                  {codigo, numero, chegada, QString(i % 20 == 0 ? "USD" : "R$")});
        const bool liquidada = i % 3 != 0;
        b.execute("INSERT INTO ParcelaP (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, "
                  "Serie, Numero, Parcela, Recebimento, DoctoRecebimento, Valor) "
                  "VALUES ('01', 'U1', 'F', ?, 'NF', '1', ?, '01', ?, ?, ?)",
                  {codigo, numero, liquidada ? db::Param(chegada.addDays(30)) : db::Param(nullptr),
                   QString(i % 11 == 0 ? "PAGX" : "PAG"), Money::fromInteger(i % 900 + 10)});
        b.execute("INSERT INTO AplicacaoP (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, "
                  "Serie, Numero, Parcela, CodigoAplicacao, CodigoCategoria, Valor) "
                  "VALUES ('01', 'U1', 'F', ?, 'NF', '1', ?, '01', 'A1', ?, ?)",
                  {codigo, numero, QString(i % 10 == 0 ? "02" : "01"), Money::fromInteger(i % 900 + 10)});
    }
    t.commit();
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const auto opcoes = bench::LeOpcoes(app.arguments(), {"arquivo", "parcelas"}, "--arquivo F --parcelas N [--rodadas R]");
    if (!opcoes) return 2;
    const bench::Opcoes& o = *opcoes;
    ui::ScriptedMessages msgs;
    ui::setMessageService(&msgs);
    try {
        QFile::remove(o.value("arquivo"));
        geraPlano(o.value("arquivo"), 2000);
        sessao().EmpresaMascaraConta = "9.9.99.999999";
        geraParcelas(o.value("parcelas").toInt());
        const int rodadas = bench::Rodadas(o);
        accounting::CriteriosEmpresasConciliacao c;
        c.empresa = "01";
        c.inicio = QDate(2024, 1, 1);
        c.fim = QDate(2024, 12, 31);
        c.moeda = "R$   ";
        c.moedaEmpresa = "R$";
        c.bancoAdiantamento = "001";
        c.agenciaAdiantamento = "0001";
        accounting::CriteriosEmpresasConciliacao mes = c;
        mes.agrupamento = accounting::AgrupamentoConciliacao::Mes;
        const accounting::DescreveConta descreve = accounting::DescreveContasPlano(banco(), "01", "001");
        MedeLeituras(o.value("arquivo"), rodadas,
                     {
                         {"8.1.2.15 por data, todos", [&] { return accounting::LeConciliacaoEmpresas(banco(), c, descreve).size(); }},
                         {"8.1.2.15 por mês, todos", [&] { return accounting::LeConciliacaoEmpresas(banco(), mes, descreve).size(); }},
                     });
    } catch (const std::exception& e) {
        std::fprintf(stderr, "falhou: %s\n", e.what());
        return 1;
    }
    sessao().reset();
    return 0;
}
