// The party query over 100,000 parties: every party (no criterion) and a
// short-name pattern, read and made into the grid's rows, against the same
// statement run on the bare database.
#include "comum/GeradorPlano.h"
#include "partes/GeradorPartes.h"
#include "comum/Medicao.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "platform/ui/Messages.h"
#include "registers/parties/ConsultaEmpresas.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

using namespace zeko;
using namespace zeko::bench;

// The rounds of a case are timed first through the program's own query and row code; the
// statements captured in them are then replayed through the copy of the generated database, and
// the two medians are reported together.
int main(int argc, char** argv) {
    return ExecutaBench(argc, argv, 5, 0, [](const OpcoesBench& o, ui::ScriptedMessages&) {
        sessao().EmpresaCodigo = "01";
        const int n = 100000;
        const auto [arquivo, copia] = GeraBancos(o.pasta, "consulta-empresas", [n](const QString& f) { geraPartes(f, n); });
        SqliteDireto direto(copia);
        const struct {
            const char* medida;
            registers::CriteriosEmpresas criterios;
            // Rows the case must yield: the pattern has to match one party in ten, 10,000 of the
            // 100,000, so a change to the generated names must keep that share.
            int linhas;
        } casos[] = {{"consulta empresas (sem critério)", {}, n},
                     {"consulta empresas (nome AL%)", {.nome = "AL%"}, n / 10}};
        for (const auto& k : casos) {
            // Made anew for each case, so that the replay takes no statement of the case before.
            Captura captura(banco());
            std::vector<double> tempos;
            for (int r = 0; r < o.repeticoes; ++r) {
                // Opened before the query runs, so that each round's statements form one operation
                // and give one bare time.
                captura.novaOperacao();
                const Cronometro c;
                const registers::SqlConsulta s = registers::SqlConsultaEmpresas(k.criterios);
                int linhas = 0;
                for (db::Recordset rs = banco().snapshot(s.sql, s.valores); !rs.eof(); rs.moveNext()) {
                    if (registers::LinhaConsultaEmpresas(rs).size() != registers::ColunasConsultaEmpresas)
                        throw std::runtime_error("wrong row");
                    ++linhas;
                }
                // The time covers building the SQL, reading the rows and converting them, but not
                // the check of their number.
                tempos.push_back(c.ms());
                if (linhas != k.linhas) throw std::runtime_error("wrong number of parties");
            }
            std::vector<double> nus;
            for (const auto& operacao : captura.operacoes) nus.push_back(direto.executa(operacao));
            linhaRelatorio(QString::fromUtf8(k.medida), n, mediana(tempos), mediana(nus));
        }
    });
}
