// The copy of the key "BANCO" into 20 companies: 50 banks of 20 agencies with
// 10 accounts each, and a wallet, a species and a form per bank, from company
// 01 into the empty companies 02 to 21, against the same statements run on the
// bare database.
#include "comum/GeradorPlano.h"
#include "comum/Medicao.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/ui/Messages.h"
#include "registers/copy/CopiaEmpresas.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

using namespace zeko;
using namespace zeko::bench;

namespace {

// Parents stand before the tables whose rows name them (Banco, then Agencia, then Conta), because
// the cleanup in main walks this list backwards. A table added here must come after those it
// refers to. Tables that geraBancos leaves empty are cleaned as well.
const char* const Tabelas[] = {"Banco", "Agencia", "Conta", "Carteira", "EspDocto",
                               "DocEsp", "FormaPagamento", "HISTORICOEXT", "INSTRUCAO", "OCORRETORNO",
                               "MOTIVO", "OCORREMESSA", "OCORREMESSAP", "PARAMCHEQUE", "REJEICAO",
                               "REJEICAOP", "TipoPagamento", "PARAMBANBOL"};

void geraBancos(const QString& arquivo, int bancos) {
    db::createEmbeddedDatabase(arquivo);
    abreComoSessao(arquivo);
    db::Database& b = banco();
    db::Transaction t(b);
    // Yields i from 0 to the bound count minus 1. Its placeholder comes first in each statement,
    // so the count is the first value bound.
    const QString n = "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ? - 1) ";
    // Codes "01" to "21": the source company and the 20 targets, which get no banks here.
    b.execute("INSERT INTO Empresa (Codigo, Nome, NomeAbrev) " + n +
                  "SELECT printf('%02d', i + 1), 'EMPRESA', 'BENCH' FROM n",
              {21});
    b.execute("INSERT INTO Banco (CodigoEmp, Codigo, Nome, MOEDA) " + n + "SELECT '01', printf('%03d', i + 1), 'BANCO', 'R$' FROM n",
              {bancos});
    // Integer division picks the bank and the remainder the agency: i = 45 gives bank "003" and
    // agency "5", padded with blanks to ten characters.
    b.execute("INSERT INTO Agencia (CodigoEmp, CodigoBanco, Codigo, Nome) " + n +
                  "SELECT '01', printf('%03d', i / 20 + 1), printf('%-10d', i % 20), 'AGENCIA' FROM n",
              {bancos * 20});
    // Each bank takes 200 consecutive values of i and each agency ten: i = 1234 gives bank "007",
    // agency "3", account "4". The agency is padded exactly as in the insert above, so that the
    // account names an existing row.
    b.execute("INSERT INTO Conta (CodigoEmp, CodigoBanco, CodigoAgencia, Codigo, Descricao, SeqRemessa, ContaContabil) " +
                  n + "SELECT '01', printf('%03d', i / 200 + 1), printf('%-10d', (i / 10) % 20), printf('%-12d', i % 10), "
                      "'CONTA', 7, '1120300001' FROM n",
              {bancos * 200});
    b.execute("INSERT INTO Carteira (CodigoEmp, CodigoBanco, Codigo, Descricao) " + n +
                  "SELECT '01', printf('%03d', i + 1), '01', 'SIMPLES' FROM n",
              {bancos});
    b.execute("INSERT INTO EspDocto (CodigoEmp, CodigoBanco, Codigo, Descricao) " + n +
                  "SELECT '01', printf('%03d', i + 1), '01', 'DUPLICATA' FROM n",
              {bancos});
    b.execute("INSERT INTO FormaPagamento (CodigoEmp, CodigoBanco, Codigo, Descricao) " + n +
                  "SELECT '01', printf('%03d', i + 1), '01', 'CREDITO' FROM n",
              {bancos});
    t.commit();
}

} // namespace

int main(int argc, char** argv) {
    return ExecutaBench(argc, argv, 5, 0, [](const OpcoesBench& o, ui::ScriptedMessages&) {
        sessao().EmpresaCodigo = "01";
        sessao().UsuarioMatricula = "BENCH";
        const int bancos = 50;
        const QString arquivo = QDir(o.pasta).filePath("copia-bancos.db");
        const QString copia = QDir(o.pasta).filePath("copia-bancos-direto.db");
        QFile::remove(arquivo);
        QFile::remove(copia);
        geraBancos(arquivo, bancos);
        // Taken before any copy runs, so the bare side also starts with company 01's banks alone.
        copiaBanco(arquivo, copia);
        QStringList alvos;
        for (int e = 2; e <= 21; ++e) alvos << QString("%1").arg(e, 2, 10, QChar('0'));
        std::vector<std::string> limpeza;
        // A bank is deleted after what names it.
        for (auto t = std::rbegin(Tabelas); t != std::rend(Tabelas); ++t)
            limpeza.push_back(QString("DELETE FROM %1 WHERE CodigoEmp <> '01'").arg(*t).toStdString());
        registers::ValoresCopia v;
        v.origem = "01";
        v.usuario = "BENCH";
        v.data = QDate(2026, 12, 15);
        SqliteDireto direto(copia);
        Captura captura(banco());
        std::vector<double> tempos;
        for (int r = 0; r < o.repeticoes; ++r) {
            // The operation is opened before the cleanup, so the captured statements include its
            // deletes; they are filtered out before the replay. The clock starts only after the
            // cleanup.
            captura.novaOperacao();
            for (const std::string& c : limpeza) banco().execute(QString::fromStdString(c));
            const Cronometro c;
            long linhas = 0;
            for (const auto& [alvo, n] : registers::CopiaParaEmpresas(*registers::ProcuraChaveCopia("BANCO"), alvos, v))
                linhas += n;
            tempos.push_back(c.ms());
            // Each bank brings 1 + 20 + 200 + 3 = 224 rows, so 50 banks into 20 companies make
            // 224,000. A change in geraBancos has to be carried into this sum.
            if (linhas != 20L * (bancos * (1 + 20 + 200 + 3))) throw std::runtime_error("wrong number of rows copied");
        }
        std::vector<double> nus;
        for (auto operacao : captura.operacoes) {
            // Works on a copy of the captured list. Whatever starts with DELETE goes, since the
            // cleanup is run separately below, with its time discarded.
            std::erase_if(operacao, [](const std::string& c) { return c.rfind("DELETE", 0) == 0; });
            direto.executa(limpeza);
            nus.push_back(direto.executa(operacao));
        }
        linhaRelatorio("copia BANCO para 20 empresas", bancos, mediana(tempos), mediana(nus));
    });
}
