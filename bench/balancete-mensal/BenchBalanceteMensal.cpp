// The monthly trial balance of the group over 60 months: a generated chart of
// N accounts copied to three companies the user may open, a line per analytic
// account, company and month, and the stored openings of the first month; read
// whole through our reader ("Grupo", every account, "Todas", "Efetivo"), against
// the statements it ran, values written in, on the bare database (what the
// sqlite3 shell does). Medians of the rounds.
//   zeko-bench-balancete-mensal [--contas 5000] [--rodadas 5] [--pasta DIR]
#include "accounting/queries/BalanceteMensal.h"
#include "comum/Opcoes.h"
#include "comum/GeradorPlano.h"
#include "comum/Medicao.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/ui/Messages.h"

#include <QApplication>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace zeko;
using namespace zeko::bench;

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // No option is required: LeOpcoes always answers.
    const bench::Opcoes o = *bench::LeOpcoes(app.arguments(), {}, "");
    ui::ScriptedMessages msgs;
    ui::setMessageService(&msgs);
    QTemporaryDir temporaria;
    const QString pasta = o.value("pasta", temporaria.path());
    try {
        const int contas = o.value("contas", "5000").toInt();
        const int rodadas = bench::Rodadas(o);
        const QString arquivo = QDir(pasta).filePath(QString("balancete-mensal-%1.db").arg(contas));
        QFile::remove(arquivo);
        geraPlano(arquivo, contas);
        db::Database& b = banco();
        const QString usuario = sessao().UsuarioMatricula;
        b.execute("INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, GRAU) "
                  "SELECT E.C, CODIGOPLANO, CODIGOCONTA, DESCRICAO, GRAU FROM PLANODETALHE, "
                  "(SELECT '02' AS C UNION ALL SELECT '03') E WHERE CODIGOEMP = '01'");
        b.execute("DELETE FROM PERMISSAO WHERE MATRICULA = ?", {usuario});
        for (const char* e : {"01", "02", "03"}) b.execute("INSERT INTO PERMISSAO VALUES (?, ?, '5')", {QString(e), usuario});
        // A batch per company and month, a line per analytic account in it.
        b.execute("WITH RECURSIVE M(N) AS (SELECT 0 UNION ALL SELECT N + 1 FROM M WHERE N < 59) "
                  "INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, PROCESSADO, LOTEENCANUAL) "
                  "SELECT E.C, '001', printf('M%03d', N), 'S', 'N' FROM M, "
                  "(SELECT '01' AS C UNION ALL SELECT '02' UNION ALL SELECT '03') E");
        b.execute("WITH RECURSIVE M(N) AS (SELECT 0 UNION ALL SELECT N + 1 FROM M WHERE N < 59) "
                  "INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, "
                  "DATALANCAMENTO, VALOR, SINAL, MANUAL) "
                  "SELECT P.CODIGOEMP, '001', printf('M%03d', N), "
                  "printf('%05d', ROW_NUMBER() OVER (PARTITION BY P.CODIGOEMP, N ORDER BY P.CODIGOCONTA)), "
                  "P.CODIGOCONTA, date('2020-01-10', '+' || N || ' months') || ' 00:00:00', "
                  "(abs(random()) % 100000) / 100.0, CASE WHEN abs(random()) % 2 = 0 THEN 'D' ELSE 'C' END, 'S' "
                  "FROM PLANODETALHE P, M WHERE P.GRAU = '5'");
        b.execute("INSERT INTO SALDOCONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MES, SALDOANTERIOR, DEBITO, CREDITO) "
                  "SELECT CODIGOEMP, '001', CODIGOCONTA, '2020-01-01 00:00:00', 100, 0, 0 FROM PLANODETALHE "
                  "WHERE GRAU = '5'");
        accounting::CriteriosBalanceteMensal c;
        c.empresa = "01";
        c.matricula = usuario;
        c.plano = "001";
        c.contaInicial = QString(10, ' ');
        c.contaFinal = "ZZZZZZZZZZ";
        c.inicio = QDate(2020, 1, 1);
        c.fim = QDate(2024, 12, 31);
        c.grupo = true;
        c.contas = accounting::ContasBalancete::Todas;
        c.linhas = accounting::LinhasBalancete::Todas;
        std::vector<std::string> comandos;
        size_t linhas = 0;
        {
            Captura captura(b);
            captura.novaOperacao();
            linhas = accounting::LeBalanceteMensal(b, c).linhas.size();
            comandos = captura.operacoes.back();
        }
        // The shell has no TO_CHAR of our connections: its own month text in its place.
        for (std::string& sql : comandos)
            sql = QString::fromStdString(sql)
                      .replace(QRegularExpression("TO_CHAR\\(([A-Z.]+), 'YYYYMM'\\)"), "strftime('%Y%m', \\1)")
                      .toStdString();
        const QString copia = QDir(pasta).filePath("balancete-mensal-copia.db");
        QFile::remove(copia);
        copiaBanco(arquivo, copia);
        SqliteDireto direto(copia);
        std::vector<double> nosso, bare;
        for (int i = 0; i < rodadas; ++i) {
            const Cronometro cr;
            accounting::LeBalanceteMensal(b, c);
            nosso.push_back(cr.ms());
            bare.push_back(direto.executa(comandos));
        }
        const double a = mediana(nosso), d = mediana(bare);
        std::printf("| medida | contas | linhas | nosso (ms) | sqlite (ms) | razão |\n|---|---|---|---|---|---|\n");
        std::printf("| 7.3.4.3 balancete mensal, grupo de 3 empresas, 60 meses | %d | %zu | %.1f | %.1f | %.2f |\n",
                    contas, linhas, a, d, a / d);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "falhou: %s\n", e.what());
        return 1;
    }
    sessao().reset();
    return 0;
}
