// The grid of the category to municipal service code associations at 100,000
// rows (500 revenue categories over 200 municipalities), as the window reads it
// into grid rows, beside the same statement on the bare database. The join
// takes each association's municipal code and category by their keys.
#include "comum/GeradorPlano.h"
#include "comum/Medicao.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "platform/ui/Messages.h"
#include "registers/finance/CodigosServico.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

using namespace zeko;
using namespace zeko::bench;

namespace {

// The three counts are tied: 500 categories times 200 municipalities give the 100,000
// associations. gera checks the product and main checks the rows read, so changing one count alone
// makes the bench throw.
constexpr int Associacoes = 100000;
constexpr int Categorias = 500;
constexpr int Municipios = 200;

// The first insert counts i from 0 to 499 but keeps i < 100, giving '00' to '99'. The second runs
// i from 0 to 399 and builds a letter pair from i / 20 and i % 20: 0 is 'AA', 21 is 'BB', 399 is
// 'TT'. The two sets cannot collide.
void gera(const QString& arquivo) {
    db::createEmbeddedDatabase(arquivo);
    abreComoSessao(arquivo);
    db::Database& b = banco();
    db::Transaction t(b);
    b.execute("INSERT INTO Categoria (Codigo, Nome, Grupo) "
              "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ? - 1) "
              "SELECT printf('%02d', i % 100) || '', 'CATEGORIA ' || i, 'R' FROM n WHERE i < 100",
              {Categorias});
    // Two-character codes: 100 digits pairs and 400 letter pairs.
    b.execute("INSERT INTO Categoria (Codigo, Nome, Grupo) "
              "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ? - 1) "
              "SELECT char(65 + i / 20) || char(65 + i % 20), 'CATEGORIA L' || i, 'R' FROM n",
              {Categorias - 100});
    // City, code and description are padded to fixed widths, so every row read carries a
    // 4000-character description. The service code is the same in all 200 rows; the city is what
    // tells them apart.
    b.execute("INSERT INTO CodRecMun (Estado, Cidade, CodNFSE, Descricao, Grupo) "
              "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ? - 1) "
              "SELECT 'SP', printf('%-30s', 'MUNICIPIO ' || i), printf('%-8s', '0101'), "
              "printf('%-4000s', 'SERVICO DO MUNICIPIO ' || i), '10101' FROM n",
              {Municipios});
    // Estado, Cidade and CodNFSE are copied from CodRecMun with their padding, so the
    // association's key matches the municipal row exactly.
    b.execute("INSERT INTO CodNFSE (Categoria, Estado, Cidade, CodNFSE, DataAtu, CodigoMatricula) "
              "SELECT C.Codigo, R.Estado, R.Cidade, R.CodNFSE, '2025-01-01 00:00:00', 'ADMIN' "
              "FROM Categoria C CROSS JOIN CodRecMun R");
    t.commit();
    if (b.snapshot("SELECT COUNT(*) AS N FROM CodNFSE")["N"].toInt() != Associacoes)
        throw std::runtime_error("wrong association count");
}

} // namespace

int main(int argc, char** argv) {
    return ExecutaBench(argc, argv, 10, 0, [](const OpcoesBench& o, ui::ScriptedMessages&) {
        const auto [arquivo, copia] = GeraBancos(o.pasta, "associacoes", [](const QString& f) { gera(f); });
        SqliteDireto direto(copia);
        // The capture stays on during the timed rounds, so each round leaves its own list of
        // statements to replay.
        Captura captura(banco());
        std::vector<double> tempos;
        for (int r = 0; r < o.repeticoes; ++r) {
            captura.novaOperacao();
            const Cronometro relogio;
            int lidas = 0;
            QStringList linha;
            // The recordset lives in the loop's header, so it is destroyed before the stopwatch is
            // read and its release counts in the time.
            for (db::Recordset rs = banco().snapshot(registers::servicos::SqlGradeAssociacoes); !rs.eof();
                 rs.moveNext()) {
                // Every column is converted and the padding cut, because the window's work per row
                // is part of what is measured; the row is overwritten each time, so memory does
                // not grow with the grid.
                linha = {rs["Categoria"].toString(), SemBrancosFinais(rs["Nome"].toString()), rs["Estado"].toString(),
                         rs["Cidade"].toString(), rs["CodNFSE"].toString(),
                         SemBrancosFinais(rs["Descricao"].toString())};
                ++lidas;
            }
            tempos.push_back(relogio.ms());
            if (lidas != Associacoes) throw std::runtime_error("wrong row count: " + std::to_string(lidas));
        }
        std::vector<double> nus;
        // Replayed only after all our rounds, one bare run for each captured round, so both
        // medians rest on the same number of samples.
        for (const auto& operacao : captura.operacoes) nus.push_back(direto.executa(operacao));
        linhaRelatorio("grade das associacoes", Associacoes, mediana(tempos), mediana(nus));
    });
}
