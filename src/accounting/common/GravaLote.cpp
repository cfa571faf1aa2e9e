#include "accounting/common/GravaLote.h"

#include "common/Conversoes.h"
#include "common/Erro.h"
#include "common/Textos.h"
#include "platform/db/Database.h"

#include <QStringList>

#include <algorithm>
#include <optional>
#include <vector>

namespace zeko::accounting {

namespace {

const QString SemUsuario(15, ' ');

db::Param data(const QDate& d) { return d.isValid() ? db::Param(d) : db::Param(nullptr); }
db::Param marca(bool b) { return QString(b ? "S" : "N"); }

const QString ColunasLinha = "INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, "
                             "CODIGODOCUMENTO, NUMERODOCUMENTO, CODIGOUNIDADE, CODIGOCENTRO, APLICACAO, "
                             "DATALANCAMENTO, DATAREFERENCIA, VALOR, SINAL, MANUAL, DATACAD, MATRCAD, DATAALT, "
                             "MATRALT) VALUES ";
const QString ValoresLinha = "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL, ?)";

void ValoresDaLinha(db::Params& p, const NovaLinhaLote& l) {
    p.insert(p.end(), {l.lote.empresa, l.lote.plano, l.lote.lote, l.linha, l.conta, l.documento, l.numero, l.unidade,
                       l.centro, l.aplicacao, data(l.lancamento), data(l.referencia), ValorParaColuna(l.valor),
                       TextoDoSinal(l.sinal), QString(QChar(char(l.origem))), l.cadastro, l.usuario, SemUsuario});
}

} // namespace

Sinal SinalDoTexto(const QString& texto) {
    const QString t = SemBrancosFinais(texto);
    if (t == "D") return Sinal::Debito;
    if (t == "C") return Sinal::Credito;
    throw ErroExecucao(5, "Sinal");
}

void InsereLinhaLote(db::Database& db, const NovaLinhaLote& l) { InsereLinhasLote(db, {&l, 1}); }

void InsereLinhasLote(db::Database& db, std::span<const NovaLinhaLote> linhas) {
    // One line is a statement with its own mark; more are written without the
    // triggers, which would move the header's mark once for each of them, and
    // the mark moves once for each batch after them.
    std::optional<db::GatilhosDesligados> semGatilhos;
    if (linhas.size() > 1) semGatilhos.emplace(db);
    QString bloco;
    for (size_t inicio = 0; inicio < linhas.size(); inicio += LinhasPorComando) {
        const std::span<const NovaLinhaLote> parte = linhas.subspan(inicio, std::min(LinhasPorComando, linhas.size() - inicio));
        // The full blocks share one text (and on the embedded database its prepared statement).
        if (bloco.isEmpty() || parte.size() != LinhasPorComando) {
            QStringList valores;
            for (size_t i = 0; i < parte.size(); ++i) valores << ValoresLinha;
            bloco = ColunasLinha + valores.join(", ");
        }
        db::Params p;
        p.reserve(parte.size() * 18);
        for (const NovaLinhaLote& l : parte) ValoresDaLinha(p, l);
        db.execute(bloco, p);
    }
    if (!semGatilhos) return;
    semGatilhos.reset();
    // Each batch's mark and dates once, by the writer itself: a caller may hold
    // the triggers off around it too.
    std::vector<const ContextoLote*> porLote;
    for (const NovaLinhaLote& l : linhas)
        if (std::none_of(porLote.begin(), porLote.end(), [&](const ContextoLote* o) { return *o == l.lote; }))
            porLote.push_back(&l.lote);
    for (const ContextoLote* l : porLote) MarcaLinhasLote(db, *l);
}

void MarcaLinhasLote(db::Database& db, const ContextoLote& lote) {
    // The header's lock first, in a statement of its own: an update's
    // subqueries read the lines when it starts, before it waits for the header,
    // and left out the lines of a writer that held it meanwhile (their dates
    // ended narrower than the lines). The next statement sees what the lock
    // waited for. The embedded database has one writer at a time.
    db.snapshotForUpdate("SELECT VERSAOLINHAS FROM LOTECONTABIL WHERE " + QString(ChaveLote), lote.chave());
    // The embedded mark is a count; a server's the id of the transaction (step 0051).
    const QString marca =
        db.embedded() ? "COALESCE(VERSAOLINHAS, 0) + 1" : "CAST(CAST(pg_current_xact_id() AS TEXT) AS BIGINT)";
    const QString linhas = "FROM LOTEDETALHE D WHERE D.CODIGOEMP = ? AND D.CODIGOPLANO = ? AND D.CODIGOLOTE = ? AND "
                           "D.LINHALOTE IS NOT NULL)";
    db::Params p = lote.chave();
    const db::Params chave = p;
    p.insert(p.end(), chave.begin(), chave.end());
    p.insert(p.end(), chave.begin(), chave.end());
    db.execute("UPDATE LOTECONTABIL SET VERSAOLINHAS = " + marca + ", DATAPRIMEIRA = (SELECT MIN(D.DATALANCAMENTO) " +
                   linhas + ", DATAULTIMA = (SELECT MAX(D.DATALANCAMENTO) " + linhas +
                   " WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND CODIGOLOTE = ?",
               p);
}

void InsereCabecalhoLote(db::Database& db, const NovoCabecalhoLote& c) {
    if (ContaCaracteres(c.descricao) > 50) throw ErroCodigoLargo(c.descricao, 50);
    db.execute("INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, DESCRICAO, QTDELINHAS, VALOR, "
               "PROCESSADO, MATRCAD, CADASTRO, MATRMOV, MATREFE, LOTERATEIO, LOTEENCANUAL) "
               "VALUES (?, ?, ?, ?, ?, ?, 'N', ?, ?, ?, ?, ?, ?)",
               {c.lote.empresa, c.lote.plano, c.lote.lote, c.descricao, c.linhas, ValorParaColuna(c.valor), c.usuario,
                c.cadastro, SemUsuario, SemUsuario, marca(c.rateio), marca(c.encerramentoAnual)});
}

void GravaTotaisLote(db::Database& db, const ContextoLote& lote, int linhas, Money valor) {
    db.execute(QString("UPDATE LOTECONTABIL SET QTDELINHAS = ?, VALOR = ? WHERE %1").arg(ChaveLote),
               {linhas, ValorParaColuna(valor), lote.empresa, lote.plano, lote.lote});
}

} // namespace zeko::accounting
