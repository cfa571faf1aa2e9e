// The change of credit and collection values over a range of parties: every
// client and supplier of the code range, active or not, their credit rows (with
// a log row for each situation changed) and their collection rows of the
// company, against the same statements run on the bare database.
#include "comum/GeradorPlano.h"
#include "comum/Medicao.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/ui/Messages.h"
#include "registers/parties/CreditoCobranca.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

using namespace zeko;
using namespace zeko::bench;

namespace {

// Company "01"; `partes` parties, half clients and half suppliers, each with a
// credit row in situation "A" and a collection row of the company.
void geraPartes(const QString& arquivo, int partes) {
    db::createEmbeddedDatabase(arquivo);
    abreComoSessao(arquivo);
    db::Database& b = banco();
    db::Transaction t(b);
    b.execute("INSERT INTO Empresa (Codigo, Nome, NomeAbrev) VALUES ('01', 'EMPRESA DE MEDIDA', 'BENCH')");
    b.execute("INSERT INTO GRLASTEM (ASTEM_CODIGO, ASTEM_DESCRICAO, ASTEM_INATIVO) VALUES ('01', 'ATIVO', 'N')");
    const QString n = "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ? - 1) ";
    const QString tipo = "CASE WHEN i % 2 = 0 THEN 'C' ELSE 'F' END", codigo = "printf('%05d', i / 2 + 1)";
    b.execute("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV, AEMPR_STATUS) " + n + "SELECT " +
                  tipo + ", " + codigo + ", 'PARTE', '01' FROM n",
              {partes});
    b.execute("INSERT INTO InfoCredCFT (TipoEmpresa, CodigoEmpresa, SituacaoCred, LimiteCred) " + n + "SELECT " +
                  tipo + ", " + codigo + ", 'A', 1000 FROM n",
              {partes});
    b.execute("INSERT INTO InfoCobCFT (CodigoEmp, TipoEmpresa, CodigoEmpresa, CodigoBanco) " + n + "SELECT '01', " +
                  tipo + ", " + codigo + ", '001' FROM n",
              {partes});
    t.commit();
}

} // namespace

int main(int argc, char** argv) {
    return ExecutaBench(argc, argv, 5, 0, [](const OpcoesBench& o, ui::ScriptedMessages&) {
        sessao().EmpresaCodigo = "01";
        sessao().UsuarioMatricula = "BENCH";
        for (int n : {10000, 100000}) {
            const auto [arquivo, copia] = GeraBancos(o.pasta, QString("partes-%1").arg(n), [n](const QString& f) { geraPartes(f, n); });
            SqliteDireto direto(copia);
            Captura captura(banco());
            std::vector<double> tempos;
            for (int r = 0; r < o.repeticoes; ++r) {
                registers::AlteracaoFaixa a;
                a.tipos = {"C", "F"};
                a.inativas = true;
                a.altera = {true, true, true, true, true, true, true, true};
                a.valores.banco = "237";
                a.valores.agencia = "0001      ";
                a.valores.conta = "12345-6     ";
                a.valores.carteira = "09";
                // Each run changes every situation, so every party gets its log row.
                a.valores.situacao = r % 2 ? "A" : "B";
                captura.novaOperacao();
                const Cronometro c;
                if (registers::AlteraCobrancaOutrasEmpresas(banco(), a) != n)
                    throw std::runtime_error("wrong number of parties");
                tempos.push_back(c.ms());
            }
            std::vector<double> nus;
            for (auto operacao : captura.operacoes) {
                // The server's clock is our own function: the bare library has none.
                std::erase_if(operacao, [](const std::string& c) { return c.find("SYSDATE") != std::string::npos; });
                nus.push_back(direto.executa(operacao));
            }
            linhaRelatorio("alterar faixa (todas as caixas)", n, mediana(tempos), mediana(nus));
        }
    });
}
