// The bank register's reads on a company with many bank movements: the Enter
// in the bank code (the bank's row and whether it has movements, which keeps
// its currency) and the advance-agency check, for a bank most movements name
// and for one none names, against the same statements run on the bare database.
#include "comum/GeradorPlano.h"
#include "comum/Medicao.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "platform/ui/Messages.h"
#include "registers/finance/RegrasBanco.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <stdexcept>

using namespace zeko;
using namespace zeko::bench;

namespace {

// Company "01", banks "001" and "237", `movimentos` movements of bank "001"
// over ten agencies.
void geraMovimentos(const QString& arquivo, int movimentos) {
    db::createEmbeddedDatabase(arquivo);
    abreComoSessao(arquivo);
    db::Database& b = banco();
    db::Transaction t(b);
    b.execute("INSERT INTO Empresa (Codigo, Nome, NomeAbrev) VALUES ('01', 'EMPRESA DE MEDIDA', 'BENCH')");
    for (const char* c : {"001", "237"})
        b.execute("INSERT INTO Banco (CodigoEmp, Codigo, Nome, MOEDA, AGENCIABANCO) VALUES ('01', ?, 'BANCO', 'R$', ' ')",
                  {c});
    b.execute("INSERT INTO MovimentoBanco (CodigoEmp, CodigoBanco, CodigoAgencia, CodigoConta, Numero, DATA, Sinal) "
              "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
              "SELECT '01', '001', printf('%-10d', i % 10), '12345-6     ', printf('%010d', i), '2026-01-01', '1' "
              "FROM n",
              {movimentos});
    t.commit();
}

// The Enter in the bank code reads these two.
bool enterNoBanco(const QString& codigo) {
    const bool existe =
        !banco().snapshot("SELECT * FROM Banco WHERE CodigoEmp = ? AND Codigo = ?", {"01", codigo}).eof();
    return existe && registers::bancos::ExisteMovimento(banco(), "01", codigo);
}

} // namespace

int main(int argc, char** argv) {
    return ExecutaBench(argc, argv, 200, 0, [](const OpcoesBench& o, ui::ScriptedMessages&) {
        for (int n : {10000, 1000000}) {
            const auto [arquivo, copia] = GeraBancos(o.pasta, QString("bancos-%1").arg(n), [n](const QString& f) { geraMovimentos(f, n); });
            const std::vector<MedidaVerificacao> medidas = {
                {"enter no banco com movimento", [] { return enterNoBanco("001"); }, true},
                {"enter no banco sem movimento", [] { return enterNoBanco("237"); }, false},
                {"agencia de adiantamento com movimento",
                 [] { return !registers::bancos::RecusaAgenciaAdiantamento(banco(), "01", "001", "3         ").isEmpty(); },
                 true},
                {"agencia de adiantamento livre",
                 [] { return !registers::bancos::RecusaAgenciaAdiantamento(banco(), "01", "237", "3         ").isEmpty(); },
                 false},
            };
            MedeVerificacoes(copia, n, o.repeticoes, medidas);
        }
    });
}
