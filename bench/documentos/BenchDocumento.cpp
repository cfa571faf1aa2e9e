// The document-type register's checks on a company with many instalments: the
// use count of a shown document, its posted flag and the delete check, for a
// document most instalments name and for one nothing names (every test of the
// check reads its index and finds nothing), against the same statements run
// on the bare database.
#include "comum/GeradorPlano.h"
#include "comum/Medicao.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/ui/Messages.h"
#include "registers/documents/UsoDocumento.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <stdexcept>

using namespace zeko;
using namespace zeko::bench;

namespace {

// Company "01" with `parcelas` payables instalments: all but one in a hundred
// of document "NF", the rest of "DP" settled with "NF".
void geraParcelas(const QString& arquivo, int parcelas) {
    db::createEmbeddedDatabase(arquivo);
    abreComoSessao(arquivo);
    db::Database& b = banco();
    db::Transaction t(b);
    b.execute("INSERT INTO Empresa (Codigo, Nome, NomeAbrev) VALUES ('01', 'EMPRESA DE MEDIDA', 'BENCH')");
    b.execute("INSERT INTO ParcelaP (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie, "
              "Numero, Parcela, DoctoRecebimento) "
              "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
              "SELECT '01', '00000001', 'F', '00001', CASE WHEN i % 100 = 0 THEN 'DP' ELSE 'NF' END, '1', "
              "printf('%010d', i), '01', CASE WHEN i % 100 = 0 THEN 'NF' ELSE NULL END FROM n",
              {parcelas});
    t.commit();
}

} // namespace

int main(int argc, char** argv) {
    return ExecutaBench(argc, argv, 200, 0, [](const OpcoesBench& o, ui::ScriptedMessages&) {
        for (int n : {10000, 1000000}) {
            const auto [arquivo, copia] = GeraBancos(o.pasta, QString("documentos-%1").arg(n), [n](const QString& f) { geraParcelas(f, n); });
            const QString nf = "NF        ", livre = "LIVRE     ";
            const std::vector<MedidaVerificacao> medidas = {
                {"uso do documento em uso", [&] { return registers::DocumentoEmUso("01", nf); }, true},
                {"uso de documento livre", [&] { return registers::DocumentoEmUso("01", livre); }, false},
                {"contabilizado (livre)", [&] { return registers::DocumentoContabilizado("01", livre); }, false},
                {"exclusao de documento livre", [&] { return registers::DocumentoReferenciado("01", livre); }, false},
            };
            MedeVerificacoes(copia, n, o.repeticoes, medidas);
        }
    });
}
