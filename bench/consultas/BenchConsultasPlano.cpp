// The chart queries on a whole chart: the accounts with every attribute box
// ticked and the accounts with their equivalents, each read to its last grid
// row, against the same statements run on the bare database.
#include "accounting/queries/LeitorPlanoContas.h"
#include "comum/GeradorPlano.h"
#include "comum/Medicao.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/ui/Messages.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

using namespace zeko;
using namespace zeko::bench;

namespace {

// A second plan with the same accounts, equivalences both ways, attribute
// flags, classifications and apportionment rules over the generated chart.
void completaPlano() {
    db::Database& b = banco();
    db::Transaction t(b);
    // The order matters: plan 002 is copied from 001 first, because the equivalences back to 001
    // select from the copied accounts. The flags, classifications and rules go to grade 5 accounts
    // whose number from the sixth character on divides by 3, 5 and 2 respectively, so the three
    // meet on multiples of 30: number 30 gets them all, 15 gets flags and a classification but no
    // rule.
    const char* comandos[] = {
        "INSERT INTO PLANO (CODIGOEMP, CODIGOPLANO, DESCRICAO, MOEDA) VALUES ('01', '002', 'PLANO FISCAL', 'R$')",
        "INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, SINAL, GRAU, PADMONETARIO,"
        " ENCERRAMENTO, CODIGOREDUZIDO, RESULTADO, INCIDEIRRF, EXIGEAPLICACAO, EXIGECCUSTO, CONTARESULTADO, INATIVA,"
        " GRUPO, CODIGOALTERNA, DATAATUAL, CODIGOMATRICULA) SELECT CODIGOEMP, '002', CODIGOCONTA, DESCRICAO, SINAL,"
        " GRAU, PADMONETARIO, ENCERRAMENTO, CODIGOREDUZIDO, RESULTADO, INCIDEIRRF, EXIGEAPLICACAO, EXIGECCUSTO,"
        " CONTARESULTADO, INATIVA, GRUPO, CODIGOALTERNA, DATAATUAL, CODIGOMATRICULA FROM PLANODETALHE"
        " WHERE CODIGOPLANO = '001'",
        // Every analytic account maps to its twin; every second one is also a target.
        "INSERT INTO CONTAEQUIVALENTE (CODIGOEMP, CODIGOPLANOORI, CODIGOCONTAORI, CODIGOPLANOEQU, CODIGOCONTAEQU)"
        " SELECT CODIGOEMP, '001', CODIGOCONTA, '002', CODIGOCONTA FROM PLANODETALHE"
        " WHERE CODIGOPLANO = '001' AND GRAU = '5'",
        "INSERT INTO CONTAEQUIVALENTE (CODIGOEMP, CODIGOPLANOORI, CODIGOCONTAORI, CODIGOPLANOEQU, CODIGOCONTAEQU)"
        " SELECT CODIGOEMP, '002', CODIGOCONTA, '001', CODIGOCONTA FROM PLANODETALHE"
        " WHERE CODIGOPLANO = '002' AND GRAU = '5' AND CAST(SUBSTR(CODIGOCONTA, 6) AS INTEGER) % 2 = 0",
        "UPDATE PLANODETALHE SET RESULTADO = 'S', INCIDEIRRF = 'S', ENCERRAMENTO = 'S', EXIGECCUSTO = 'S',"
        " EXIGEAPLICACAO = 'S' WHERE CODIGOPLANO = '001' AND GRAU = '5'"
        " AND CAST(SUBSTR(CODIGOCONTA, 6) AS INTEGER) % 3 = 0",
        "INSERT INTO CONTACONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, SEQUENCIA, CODIGOUNIDADE, CODIGOCENTRO,"
        " APLICACAO) SELECT CODIGOEMP, CODIGOPLANO, CODIGOCONTA, '00001', '01', '0000000001', 'APL'"
        " FROM PLANODETALHE WHERE CODIGOPLANO = '001' AND GRAU = '5'"
        " AND CAST(SUBSTR(CODIGOCONTA, 6) AS INTEGER) % 5 = 0",
        "INSERT INTO CONTARATEIO (CODIGOEMP, CODIGOPLANO, CODIGOCONTAORI, APLICACAOORI, CODIGOCONTARAT,"
        " CODIGOUNIDADE, APLICACAO, CODIGOCENTRO, CODIGOHISTORICO, PERCRATEIO) SELECT CODIGOEMP, CODIGOPLANO,"
        " CODIGOCONTA, 'APL', CODIGOCONTA, '01', 'APL', '0000000001', '000', 100 FROM PLANODETALHE"
        " WHERE CODIGOPLANO = '001' AND GRAU = '5' AND CAST(SUBSTR(CODIGOCONTA, 6) AS INTEGER) % 2 = 0",
    };
    for (const char* c : comandos) b.execute(QString::fromLatin1(c));
    t.commit();
}

// Both times are medians in milliseconds; linhas is the row count of the last run, which main
// checks before it reports.
struct Figura {
    double nosso = 0, direto = 0;
    size_t linhas = 0;
};

// The median of the reader's runs and of its statements on the bare copy.
template <class Le>
Figura mede(const QString& copia, int repeticoes, Le le) {
    Figura f;
    std::vector<double> tempos;
    {
        // Has to outlive the timing loop, since its lists are replayed below. The replay goes
        // through a connection of its own, so it adds nothing to them.
        Captura captura(banco());
        for (int r = 0; r < repeticoes; ++r) {
            // Starts this run's list before the clock does, so that the replay can time the
            // statements of one run at a time.
            captura.novaOperacao();
            const Cronometro c;
            // The reader's whole result is built inside the timed span, and a result returned by
            // value is also freed before the clock is read.
            f.linhas = le().size();
            tempos.push_back(c.ms());
        }
        f.nosso = mediana(tempos);
        SqliteDireto direto(copia);
        std::vector<double> tempoDireto;
        // One bare time per captured run, all on the same connection and after the reader's runs
        // are over. There is no warm-up: with five repetitions the median is the third time in
        // order, so one slow first run does not set the figure.
        for (const auto& operacao : captura.operacoes) tempoDireto.push_back(direto.executa(operacao));
        f.direto = mediana(tempoDireto);
    }
    return f;
}

} // namespace

int main(int argc, char** argv) {
    return ExecutaBench(argc, argv, 5, 50, [](const OpcoesBench& o, ui::ScriptedMessages& msgs) {
        for (int n : o.tamanhos) {
            const QString arquivo = QDir(o.pasta).filePath(QString("consultas-plano-%1.db").arg(n));
            const QString copia = QDir(o.pasta).filePath(QString("consultas-plano-%1-direto.db").arg(n));
            // A folder given with --pasta can still hold the database of an earlier run, which
            // must not mix with the chart generated now.
            QFile::remove(arquivo);
            geraPlano(arquivo, n);
            completaPlano();
            // Copied only after completaPlano has committed, so that the bare connection finds the
            // same second plan, flags and equivalences; a copy taken earlier would give the
            // replayed statements less to read.
            copiaBanco(arquivo, copia);

            accounting::CriteriosPlanoContas todas;
            todas.empresa = "01";
            todas.plano = "001";
            // Open bounds as wide as the fields: in byte order a space comes before digits and
            // letters, and Z after digits and the other capitals, so a code such as "2101000005"
            // falls between them.
            todas.contaInicial = QString(10, ' ');
            todas.contaFinal = QString(10, 'Z');
            todas.descricaoInicial = QString(50, ' ');
            todas.descricaoFinal = QString(50, 'Z');
            todas.atributos.fill(true);
            const Figura caixas =
                mede(copia, o.repeticoes, [&] { return accounting::LePlanoContas(banco(), todas); });
            // An empty result would still yield a time and a ratio, but one that measures no rows,
            // so the run stops before the report line is written.
            if (caixas.linhas == 0) throw std::runtime_error("no account has every attribute");
            linhaRelatorio("plano de contas, as nove caixas marcadas", n, caixas.nosso, caixas.direto);

            const accounting::CriteriosPlanoEquivalente equivalencia{"01", "001", QString(10, ' '),
                                                                     QString(10, 'Z')};
            const Figura equ =
                mede(copia, o.repeticoes, [&] { return accounting::LePlanoEquivalente(banco(), equivalencia); });
            // The whole plan is asked for, so at least one row per requested account is expected:
            // with n = 5000, 4999 rows end the run, while more than 5000 are accepted.
            if (int(equ.linhas) < n) throw std::runtime_error("the equivalence query listed too few rows");
            linhaRelatorio("plano equivalente, plano integral", n, equ.nosso, equ.direto);
        }
        // Scripted boxes do not hold up the run, so a message raised while measuring shows up
        // here, after the last size, as an error with the first box's text.
        if (!msgs.shown.isEmpty()) throw std::runtime_error("a box was shown: " + msgs.shown[0].text.toStdString());
    });
}
