// The party query over 100,000 parties: every party (no criterion) and a
// short-name pattern, read and made into the grid's rows, against the same
// statement run on the bare database.
#include "comum/GeradorPlano.h"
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

namespace {

// `partes` parties of the five types with names, documents and addresses; one
// in ten short names begins with "AL".
void geraPartes(const QString& arquivo, int partes) {
    db::createEmbeddedDatabase(arquivo);
    abreComoSessao(arquivo);
    db::Database& b = banco();
    db::Transaction t(b);
    b.execute("INSERT INTO GRLASTEM (ASTEM_CODIGO, ASTEM_DESCRICAO, ASTEM_INATIVO) VALUES ('01', 'ATIVO', 'N')");
    b.execute("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV, AEMPR_RAZAO_SOCIAL, AEMPR_STATUS, "
              "AEMPR_NOME_CONT1, AEMPR_FONE_CONT1, AEMPR_CGC, AEMPR_CPF, AEMPR_RUA_AV, AEMPR_NRO, AEMPR_BAIRRO_DIST, "
              "AEMPR_CIDADE, AEMPR_ESTADO, AEMPR_CEP, AEMPR_PAIS) "
              "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ? - 1) "
              "SELECT substr('FCTRO', i % 5 + 1, 1), printf('%05d', i / 5 + 1), "
              "CASE WHEN i % 10 = 0 THEN 'AL' ELSE 'PA' END || printf('%06d', i), printf('PARTE NUMERO %06d LTDA', i), "
              "'01', 'CONTATO', '(11) 5555-0000', printf('0%014d', i), '00000000000', 'RUA DAS FLORES', 100, "
              "'CENTRO', 'SAO PAULO', 'SP', 1001000 + i % 1000, 'BR' FROM n",
              {partes});
    t.commit();
}

} // namespace

int main(int argc, char** argv) {
    return ExecutaBench(argc, argv, 5, 0, [](const OpcoesBench& o, ui::ScriptedMessages&) {
        sessao().EmpresaCodigo = "01";
        const int n = 100000;
        const auto [arquivo, copia] = GeraBancos(o.pasta, "consulta-empresas", [n](const QString& f) { geraPartes(f, n); });
        SqliteDireto direto(copia);
        const struct {
            const char* medida;
            registers::CriteriosEmpresas criterios;
            int linhas;
        } casos[] = {{"consulta empresas (sem critério)", {}, n},
                     {"consulta empresas (nome AL%)", {.nome = "AL%"}, n / 10}};
        for (const auto& k : casos) {
            Captura captura(banco());
            std::vector<double> tempos;
            for (int r = 0; r < o.repeticoes; ++r) {
                captura.novaOperacao();
                const Cronometro c;
                const registers::SqlConsulta s = registers::SqlConsultaEmpresas(k.criterios);
                int linhas = 0;
                for (db::Recordset rs = banco().snapshot(s.sql, s.valores); !rs.eof(); rs.moveNext()) {
                    if (registers::LinhaConsultaEmpresas(rs).size() != registers::ColunasConsultaEmpresas)
                        throw std::runtime_error("wrong row");
                    ++linhas;
                }
                tempos.push_back(c.ms());
                if (linhas != k.linhas) throw std::runtime_error("wrong number of parties");
            }
            std::vector<double> nus;
            for (const auto& operacao : captura.operacoes) nus.push_back(direto.executa(operacao));
            linhaRelatorio(QString::fromUtf8(k.medida), n, mediana(tempos), mediana(nus));
        }
    });
}
