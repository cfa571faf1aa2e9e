// One user's query of sent and received e-mails on a queue of 200,000 rows
// (2,000 users, each the sender of 100 messages and among the addressees of
// about 300), as the query window runs it and reads every row into grid rows,
// against the same statement run on the bare database. The sent messages come
// by the sender's index; the received ones need a pass over the lists.
#include "comum/GeradorPlano.h"
#include "comum/Medicao.h"
#include "common/Sessao.h"
#include "mail/ConsultaEmail.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "platform/ui/Messages.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

using namespace zeko;
using namespace zeko::bench;

namespace {

// A multiple of Usuarios, so that each sender gets exactly 200,000 / 2,000 = 100 messages. The row
// counts expected in main rest on both constants.
constexpr int Linhas = 200000;
constexpr int Usuarios = 2000;

void geraFila(const QString& arquivo) {
    db::createEmbeddedDatabase(arquivo);
    abreComoSessao(arquivo);
    db::Database& b = banco();
    db::Transaction t(b);
    // Row i goes from user i % 2000 to users i + 1 and i + 7, with a copy to i + 13, all modulo
    // 2000. The offsets differ, so no user appears twice in one message. The values bound are the
    // row count, then the number of users four times: sender, two addressees, copy. Odd rows keep
    // a null DATAEFE; even ones get it five minutes after DATAENVIO.
    b.execute("INSERT INTO GRLAEVML (DE, DENOME, PARA, PARANOME, DATAENVIO, COPIAESC, COPIA, ASSUNTO, MENSAGEM, "
              "ANEXO1, ANEXO2, Documento, NUMERO, DATAEFE) "
              "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
              "SELECT printf('%-50s', 'usuario' || (i % ?) || '@empresa.com.br'), printf('%-40s', 'USUARIO'), "
              "printf('%-250s', 'usuario' || ((i + 1) % ?) || '@empresa.com.br;usuario' || ((i + 7) % ?) || "
              "'@empresa.com.br'), printf('%-40s', ''), datetime('2024-01-01', '+' || (i % 500000) || ' minutes'), "
              "printf('%-250s', ''), printf('%-250s', 'usuario' || ((i + 13) % ?) || '@empresa.com.br'), "
              "printf('%-80s', 'Assunto ' || i), printf('%-2000s', 'Mensagem ' || i), printf('%-150s', ''), "
              "printf('%-150s', ''), printf('%-10s', ''), printf('%-10s', ''), "
              "CASE WHEN i % 2 = 0 THEN datetime('2024-01-01', '+' || (i % 500000 + 5) || ' minutes') END FROM n",
              {Linhas, Usuarios, Usuarios, Usuarios, Usuarios});
    t.commit();
}

} // namespace

int main(int argc, char** argv) {
    return ExecutaBench(argc, argv, 20, 0, [](const OpcoesBench& o, ui::ScriptedMessages&) {
        const auto [arquivo, copia] = GeraBancos(o.pasta, "email", [](const QString& f) { geraFila(f); });
        struct Medida {
            const char* nome;
            bool recebidas;
            int esperadas;
        };
        SqliteDireto direto(copia);
        // User 42 sends the rows where i % 2000 is 42, which makes 100. He receives those where it
        // is 41, 35 or 29, another 300 with no overlap, hence 400 for both.
        for (const Medida m : {Medida{"enviadas (indice do remetente)", false, 100},
                               Medida{"enviadas e recebidas", true, 400}}) {
            mail::CriteriosEmail c;
            c.endereco = "usuario42@empresa.com.br";
            c.recebidas = m.recebidas;
            // One capture for each measure, so that the replay below runs only this measure's
            // statements.
            Captura captura(banco());
            std::vector<double> tempos;
            for (int r = 0; r < o.repeticoes; ++r) {
                captura.novaOperacao();
                const Cronometro relogio;
                // Building the statement is inside the timed part, as are the fetch and the
                // conversion of each row.
                const mail::ComandoSql cmd = mail::SqlConsultaEmail(c);
                int lidas = 0;
                for (db::Recordset rs = banco().snapshot(cmd.sql, cmd.valores); !rs.eof(); rs.moveNext()) {
                    // The grid row is discarded: only the cost of making it counts here.
                    mail::LinhaGradeEmail(rs);
                    ++lidas;
                }
                tempos.push_back(relogio.ms());
                // Checked after the clock is read, in every repetition, so a query that finds too
                // few or too many rows stops the run instead of reporting a time.
                if (lidas != m.esperadas)
                    throw std::runtime_error(std::string("wrong row count: ") + m.nome + " " + std::to_string(lidas));
            }
            std::vector<double> nus;
            for (const auto& operacao : captura.operacoes) nus.push_back(direto.executa(operacao));
            linhaRelatorio(m.nome, Linhas, mediana(tempos), mediana(nus));
        }
    });
}
