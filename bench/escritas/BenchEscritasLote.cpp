// The bulk writers of a batch's lines with the header's mark of line writes and
// without it (its triggers dropped for the other side's rounds, the same
// database and statements otherwise):
//   zeko-bench-escritas-lote (--arquivo F | --conexao C) [--linhas 1000,5000,20000] [--rodadas R]
// F: an embedded database file, C: an ODBC connect string with DATABASE=, each
// made by `zeko-banco criar` and holding nothing else (escritas/escritas.sh).
// For each size: the copy of a batch of that many lines (`CopiaLote`), the
// import of that many pending entries (`ImportaLancamentos`, one line each) and
// the deletion of a batch like the copy (`ExclusaoLote::exclui`, five times a
// side in each round, the sides taking turns), each in its own transaction as
// the windows run them. Rounds alternate which side runs first;
// the first round is a warm-up. A round runs both sides of a size one after the
// other, so its ratio sees the machine at one pace; the goals are read on the
// median of the rounds' ratios (the medians of the times, and their ratio, are
// printed beside it). Exits 1 when a writer takes more than 1.2x without the
// mark at any size, or a line of it costs more than 1.5x at the largest size
// what it costs at the smallest.
#include "accounting/batches/CabecalhoLote.h"
#include "accounting/batches/CopiaLote.h"
#include "accounting/common/GravaLote.h"
#include "accounting/import/ImportacaoLancamentos.h"
#include "comum/GeradorPlano.h"
#include "comum/Medicao.h"
#include "comum/Opcoes.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/ui/Messages.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <map>
#include <stdexcept>
#include <vector>

using namespace zeko;
using namespace zeko::accounting;

namespace {

db::Database& b() { return banco(); }

std::string carga() {
    QFile f("/proc/loadavg");
    if (!f.open(QIODevice::ReadOnly)) return "?";
    return f.readLine().split(' ').mid(0, 3).join(' ').toStdString();
}

void abre(const bench::Opcoes& o) {
    if (!o.contains("conexao")) return bench::abreComoSessao(o.value("arquivo"));
    bench::abreServidorComoSessao(o.value("conexao"));
}

// The month of a size's lines and pending entries: March, April, May...
QDate mesDe(int indice) { return QDate(2024, 3 + indice, 1); }
QString loteCopiado(int n) { return QString("8%1").arg(n, 9, 10, QChar('0')); }
QString loteImportado(int n) { return QString("9%1").arg(n, 9, 10, QChar('0')); }
QString origem(int n) { return QString("7%1").arg(n, 9, 10, QChar('0')); }

// The header of a batch of n lines, pairs of a debit and a credit of 10.
void cabecalho(const ContextoLote& o, const QString& descricao, int n, const QDate& dia) {
    InsereCabecalhoLote(b(), {.lote = o,
                              .descricao = descricao,
                              .linhas = n,
                              .valor = Money::fromInteger(n / 2 * 10),
                              .rateio = false,
                              .encerramentoAnual = false,
                              .cadastro = QDateTime(dia, QTime(9, 0)),
                              .usuario = codigo::Usuario("BENCH")});
}

// The company, its plan and two accounts, the open month and a supplier; for
// each size a batch to copy (pairs of a debit and a credit, each line with a
// history line) and as many pending entries of payables in its month.
void prepara(const QList<int>& tamanhos) {
    db::Transaction t(b());
    b().execute("INSERT INTO PLANO (CODIGOEMP, CODIGOPLANO, DESCRICAO, MOEDA) VALUES ('01', '001', 'PLANO', 'R$')");
    b().execute("UPDATE PARAMCONTABIL SET MESATUAL = ?, MESfechamentoImp = ?, PLANOATUAL = '001' WHERE CodigoEmp = '01'",
                {QDate(2024, 1, 1), QDate(2024, 1, 31)});
    for (const auto& [codigo, reduzido] : {std::pair{"1110000001", "000001"}, std::pair{"2110000001", "000002"}})
        b().execute("INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, GRAU, CODIGOREDUZIDO, "
                    "DATAATUAL) VALUES ('01', '001', ?, 'CONTA', '5', ?, ?)",
                    {QString(codigo), QString(reduzido), QDate(2024, 1, 1)});
    b().execute("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL) VALUES ('F', '00001', 'FORNECEDOR')");
    int numero = 0;
    for (int i = 0; i < tamanhos.size(); ++i) {
        const int n = tamanhos[i];
        const QDate dia = mesDe(i).addDays(4);
        const ContextoLote o{"01", "001", codigo::Lote(origem(n))};
        cabecalho(o, "ORIGEM", n, dia);
        for (int l = 1; l <= n; ++l) {
            const QString linha = QString::number(l).rightJustified(5, '0');
            InsereLinhaLote(b(), {.lote = o,
                                  .linha = codigo::LinhaLote(linha),
                                  .conta = codigo::Conta(l % 2 ? "1110000001" : "2110000001"),
                                  .documento = codigo::Documento("NF"),
                                  .numero = codigo::NumeroDocumento(QString::number(l / 2)),
                                  .unidade = codigo::Unidade("MATRIZ"),
                                  .centro = codigo::Centro(""),
                                  .aplicacao = codigo::Aplicacao(""),
                                  .lancamento = dia,
                                  .referencia = dia,
                                  .valor = Money::fromInteger(10),
                                  .sinal = l % 2 ? Sinal::Debito : Sinal::Credito,
                                  .origem = OrigemLinha::Digitada,
                                  .cadastro = QDateTime(dia, QTime(9, 0)),
                                  .usuario = codigo::Usuario("BENCH")});
            b().execute("INSERT INTO LOTEHISTORICO (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, LINHAHISTORICO, "
                        "HISTORICO) VALUES ('01', '001', ?, ?, '001', ?)",
                        {o.lote, linha, QString("HISTORICO DA LINHA %1").arg(l)});
            const QString nro = QString::number(++numero).rightJustified(10, '0');
            b().execute("INSERT INTO CTBALCON (NRO_LANC_CONTABIL, DOCUMENTO_CONTABIL, NRO_DOC_CONTABIL, PLANO_CONTAS, "
                        "CONTA_CONTABIL, CT_CONTRA_PARTIDA, FLAG_DEB_CRED, ORIGEM_LANC_CONT, CONTROLE_LANC_CONT, "
                        "APLICACAO, MOEDA, VALOR_LANC_CONT, DATA_LANC_CONT, DATA_CAD_LANC, TIPO_EMPRESA, COD_EMPRESA, "
                        "CODIGOEMP, CODIGOUNIDADE, DATA_CONT_LOTE, FLAG_CONT_LOTE) VALUES (?, 'NF        ', ?, "
                        "'001  ', ?, ?, ?, 'PM', 'G', ?, 'R$', ?, ?, ?, 'F', '00001', '01', 'MATRIZ', '00000000', ' ')",
                        {nro, QString::number(l / 2).leftJustified(10),
                         QString(l % 2 ? "1110000001" : "2110000001").leftJustified(11), QString(11, ' '),
                         QString(l % 2 ? "D" : "C"), QString(15, ' '), Money::fromInteger(10), dia.toString("yyyyMMdd"),
                         dia.toString("yyyyMMdd")});
            b().execute("INSERT INTO CTBALCHI (EMPRESA, UNIDADE, NRO_LANC_CONTABIL, LN_LANC_CONTABIL, "
                        "HIST_LANC_CONTABIL) VALUES ('01', 'MATRIZ', ?, '01', ?)",
                        {nro, QString("COMPRA %1").arg(l)});
        }
    }
    t.commit();
}

// The triggers that keep the header's mark and its dates of the lines, as the
// database holds them: dropped for the rounds without the mark, created again
// as they were.
class Marca {
public:
    Marca() {
        const QString gatilhos =
            b().embedded()
                ? "SELECT name, sql FROM sqlite_master WHERE type = 'trigger' AND tbl_name = 'LOTEDETALHE' "
                  "AND (name LIKE 'LOTEDETALHE_VERSAO%' OR name LIKE 'LOTEDETALHE_DATAS%')"
                : "SELECT tgname, pg_get_triggerdef(oid) FROM pg_trigger WHERE tgrelid = 'lotedetalhe'::regclass "
                  "AND NOT tgisinternal AND tgname LIKE 'lotedetalhe_transacao%'";
        for (db::Recordset rs = b().snapshot(gatilhos); !rs.eof(); rs.moveNext())
            partes_.push_back({rs.field(0).toString(), rs.field(1).toString(), "TRIGGER"});
        // Embedded: the mark's three and the changed dates'; a server: inclusion, change, the deletion's
        // row and statement triggers, TRUNCATE.
        if (partes_.size() != (b().embedded() ? 4u : 5u)) throw std::runtime_error("the triggers of the mark were not found");
    }
    void liga(bool sim) {
        if (sim == ligada_) return;
        for (const auto& [nome, ddl, tipo] : partes_) {
            if (sim) b().execute(ddl);
            else b().execute(b().embedded() ? "DROP TRIGGER " + nome : "DROP " + tipo + " " + nome + " ON LOTEDETALHE");
        }
        ligada_ = sim;
    }

private:
    struct Parte {
        QString nome, ddl, tipo;
    };
    std::vector<Parte> partes_;
    bool ligada_ = true;
};

PedidoImportacao pedido(int indice, int n) {
    PedidoImportacao p;
    const QDate mes = mesDe(indice);
    p.selecao = {"01", "001", "PM", mes, mes.addMonths(1).addDays(-1)};
    p.lote = loteImportado(n);
    p.descricao = "IMPORTACAO";
    p.agrupamento = Agrupamento::Nenhum;
    p.ordenacao = ClausulaOrdenacao(Agrupamento::Nenhum, "Conta, Documento, Data");
    const DeclaracaoImportacao d = LeDeclaracaoImportacao(p.selecao);
    p.linhasDeclaradas = int(d.linhas);
    p.valorDeclarado = d.credito.value_or(Money());
    p.moedaPlano = "R$";
    return p;
}

void exclui(const QString& codigo) {
    const ContextoLote l{"01", "001", codigo::Lote(codigo)};
    const auto r = ExclusaoLote::exclui(l, "LOTE", "0", "0,00");
    if (r.valor != ExclusaoLote::Resultado::Excluido) throw std::runtime_error("delete failed: " + codigo.toStdString());
}

struct Medidas {
    std::vector<double> copia, importacao, exclusao;
};

// One side's round of a size: copy and import timed, both batches deleted
// untimed (the imported one's entries back to pending).
// The log is checkpointed before each timed writer: each side then pays the
// checkpoints of its own pages, not one the writes before it left due (the same
// volumes in the same order each round put it on the same side). On the server
// the bench's user needs the pg_checkpoint role (escritas.sh grants it). The
// throw-away server runs no autovacuum: the lines each round deletes stay in
// the table and its indexes, and a later deletion of the same batch walks them
// all, so the side that runs second in more rounds would pay more; the table is
// vacuumed first.
void checkpoint() {
    if (b().embedded()) {
        b().snapshot("PRAGMA wal_checkpoint(TRUNCATE)");
        return;
    }
    b().execute("VACUUM LOTEDETALHE");
    b().execute("CHECKPOINT");
}

// A deletion takes a few milliseconds, where one busy moment of the machine
// weighs as much as the mark: each round times it on several batches, each
// made (untimed) as the copy makes it: its header, lines and history lines.
constexpr int DelecoesPorRodada = 5;

void refazCopia(int indice, int n) {
    const ContextoLote o{"01", "001", codigo::Lote(loteCopiado(n))};
    db::Transaction t(b());
    cabecalho(o, "COPIA", n, mesDe(indice).addDays(9));
    // The lines as one bulk writer writes them, the mark moved once after them.
    {
        db::GatilhosDesligados semGatilhos(b());
        const QString colunas = "CODIGOCONTA, CODIGODOCUMENTO, NUMERODOCUMENTO, CODIGOUNIDADE, CODIGOCENTRO, APLICACAO, "
                                "DATALANCAMENTO, DATAREFERENCIA, VALOR, SINAL, MANUAL, DATACAD, MATRCAD, DATAALT, MATRALT";
        b().execute("INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, " + colunas +
                        ") SELECT CODIGOEMP, CODIGOPLANO, ?, LINHALOTE, " + colunas +
                        " FROM LOTEDETALHE WHERE CODIGOEMP = '01' AND CODIGOPLANO = '001' AND CODIGOLOTE = ?",
                    {o.lote, origem(n)});
        b().execute("INSERT INTO LOTEHISTORICO (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, LINHAHISTORICO, HISTORICO) "
                    "SELECT CODIGOEMP, CODIGOPLANO, ?, LINHALOTE, LINHAHISTORICO, HISTORICO FROM LOTEHISTORICO "
                    "WHERE CODIGOEMP = '01' AND CODIGOPLANO = '001' AND CODIGOLOTE = ?",
                    {o.lote, origem(n)});
    }
    MarcaLinhasLote(b(), o);
    t.commit();
}

// The deletions of a size, both sides taking turns (one, the other, the other,
// the one...), so that each pair of a ratio is timed within a second of the
// machine's time whatever the size.
void delecoes(int indice, int n, bool primeiro, Marca& marca, std::map<bool, Medidas>* m) {
    for (int vez = 0; vez < DelecoesPorRodada; ++vez)
        for (const bool com : {primeiro == (vez % 2 == 0), primeiro != (vez % 2 == 0)}) {
            marca.liga(com);
            refazCopia(indice, n);
            checkpoint();
            bench::Cronometro e;
            exclui(loteCopiado(n));
            if (m) (*m)[com].exclusao.push_back(e.ms());
        }
}

void rodada(int indice, int n, Medidas& m) {
    const PedidoCopia copia{.origem = {"01", "001", codigo::Lote(origem(n))},
                            .novo = codigo::Lote(loteCopiado(n)),
                            .descricao = "COPIA",
                            .data = mesDe(indice).addDays(9)};
    checkpoint();
    bench::Cronometro c;
    if (CopiaLote(copia) != ResultadoCopia::Copiado) throw std::runtime_error("copy failed");
    m.copia.push_back(c.ms());
    const PedidoImportacao p = pedido(indice, n);
    checkpoint();
    bench::Cronometro i;
    const ResultadoImportacao r = ImportaLancamentos(p);
    m.importacao.push_back(i.ms());
    if (r.desfecho != DesfechoImportacao::Importado || r.linhas != n)
        throw std::runtime_error("import wrote " + std::to_string(r.linhas) + " lines");
    exclui(loteCopiado(n));
    exclui(loteImportado(n));
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const auto opcoes = bench::LeOpcoes(app.arguments(), {}, "(--arquivo F | --conexao C) [--linhas L,L,L] [--rodadas R]");
    if (!opcoes) return 2;
    const bench::Opcoes& o = *opcoes;
    if (o.contains("arquivo") == o.contains("conexao")) {
        std::fprintf(stderr, "give --arquivo or --conexao\n");
        return 2;
    }
    ui::ScriptedMessages msgs;
    ui::setMessageService(&msgs);
    QList<int> tamanhos;
    for (const QString& n : o.value("linhas", "1000,5000,20000").split(',', Qt::SkipEmptyParts)) tamanhos << n.toInt();
    const int rodadas = bench::Rodadas(o, 5);
    bool falhou = false;
    try {
        abre(o);
        const char* base = b().embedded() ? "embedded" : "server";
        std::printf("load average at the start: %s\n", carga().c_str());
        bench::Cronometro preparo;
        prepara(tamanhos);
        // The throw-away server runs no autovacuum: without figures the untimed
        // deletion of each round's imported batch walks the pending entries.
        if (!b().embedded()) b().execute("ANALYZE");
        std::printf("%s database prepared in %.1f s\n", base, preparo.ms() / 1000);
        Marca marca;
        std::map<int, std::map<bool, Medidas>> medidas;
        for (int r = 0; r <= rodadas; ++r)
            for (int i = 0; i < tamanhos.size(); ++i) {
                for (const bool com : {r % 2 == 0, r % 2 != 0}) {
                    marca.liga(com);
                    Medidas descarte;
                    rodada(i, tamanhos[i], r == 0 ? descarte : medidas[i][com]);
                }
                delecoes(i, tamanhos[i], r % 2 == 0, marca, r == 0 ? nullptr : &medidas[i]);
            }
        marca.liga(true);
        if (!msgs.shown.isEmpty()) throw std::runtime_error("box: " + msgs.shown.first().text.toStdString());
        std::printf("\n%s database, %d rounds after a warm-up (medians)\n\n", base, rodadas);
        std::printf("| writer | lines | with the mark (ms) | without (ms) | their ratio | ratio of the rounds | "
                    "µs a line with | goal ≤ 1.2x |\n");
        std::printf("|---|---|---|---|---|---|---|---|\n");
        struct Escritor {
            const char* nome;
            std::vector<double> Medidas::*campo;
        };
        const Escritor escritores[] = {{"copy", &Medidas::copia},
                                       {"import", &Medidas::importacao},
                                       {"delete", &Medidas::exclusao}};
        for (const Escritor& e : escritores) {
            const auto tempos = [&](int i, bool com) -> const std::vector<double>& { return medidas[i][com].*e.campo; };
            for (int i = 0; i < tamanhos.size(); ++i) {
                const double com = bench::mediana(tempos(i, true));
                const double sem = bench::mediana(tempos(i, false));
                const double razao = bench::medianaDasRazoes(tempos(i, true), tempos(i, false));
                const bool ok = razao <= 1.2;
                falhou = falhou || !ok;
                std::printf("| %s | %d | %.1f | %.1f | %.2f | %.2f | %.1f | %s |\n", e.nome, tamanhos[i], com, sem,
                            com / sem, razao, com * 1000 / tamanhos[i], ok ? "yes" : "NO");
            }
            // A line's cost at the largest size against the smallest, with the
            // mark, within each round.
            const int ultimo = int(tamanhos.size()) - 1;
            const double crescimento = bench::medianaDasRazoes(tempos(ultimo, true), tempos(0, true)) * tamanhos[0] /
                                       tamanhos[ultimo];
            const bool ok = crescimento <= 1.5;
            falhou = falhou || !ok;
            std::printf("| %s: a line at %d / at %d | | | | %.2f | %.2f | | goal ≤ 1.5x: %s |\n", e.nome, tamanhos.back(),
                        tamanhos.front(),
                        bench::mediana(tempos(ultimo, true)) / tamanhos[ultimo] /
                            (bench::mediana(tempos(0, true)) / tamanhos[0]),
                        crescimento, ok ? "yes" : "NO");
        }
        std::printf("\nload average at the end: %s\n", carga().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "failed: %s\n", e.what());
        sessao().reset();
        return 1;
    }
    sessao().reset();
    if (falhou) std::fprintf(stderr, "goal missed\n");
    return falhou ? 1 : 0;
}
