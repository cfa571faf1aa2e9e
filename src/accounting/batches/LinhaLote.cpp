/*
 * Reads, inserts, changes and deletes the entry lines of a batch, each write in its own
 * transaction. A write first stamps the batch header, which proves the batch is still open and
 * holds its row. Insert and change then test the entry date against the accounting period. After
 * that the line and its history are written, the line version is read again for callers that asked
 * for it, and the commit closes the work. A refusal on the way returns without committing, so the
 * header stamp is undone as well.
 */
#include "accounting/batches/LinhaLote.h"

#include "accounting/common/GravaLote.h"

#include "accounting/batches/CabecalhoLote.h"
#include "accounting/batches/HistoricoLinha.h"
#include "accounting/common/ModCTB.h"
#include "common/Consultas.h"
#include "common/Dialeto.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "platform/db/Database.h"
#include "common/Recolhe.h"

namespace zeko::accounting {

const QString MsgLinhaCadastrada = QString::fromUtf8("Linha já cadastrada neste lote, verifique e corrija.");
const QString MsgLimiteLinhas = QString::fromUtf8("Lote já possui 99999 linhas, não é possível incluir outra.");

// An empty number means that no line is left to propose, so the limit is reported in place of the
// clash.
QString MensagemLinhaEmUso(const QString& proximaLivre) {
    if (proximaLivre.isEmpty()) return MsgLimiteLinhas;
    return QString::fromUtf8("Linha já cadastrada por outro usuário, verifique e corrija.") + "\r\n" +
           QString::fromUtf8("Próxima linha disponível: ") + proximaLivre;
}

namespace {

QString usuario() { return PreencheChave(sessao().UsuarioMatricula, 15); }

// Server time to the minute, as the header and line stamps keep it.
QDateTime agoraMinuto() {
    const QDateTime t = ObtemDataHoraServidor();
    return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute(), 0));
}

// The header stamp; a refusal when the batch is effectuated or gone.
std::optional<ResultadoGravacaoLinha> carimbaCabecalho(const ContextoLote& lote) {
    // One statement stamps the header, tests that the batch is not effectuated and keeps the row
    // locked until the transaction ends. Testing first and updating afterwards would let another
    // station effectuate the batch in between.
    if (banco().execute("UPDATE LOTECONTABIL SET MATRMOV = ?, ULTATUAL = ? WHERE CODIGOEMP = ? "
                        "AND CODIGOPLANO = ? AND CODIGOLOTE = ? AND PROCESSADO = 'N' ",
                        {usuario(), agoraMinuto(), lote.empresa, lote.plano, lote.lote}) == 1)
        return std::nullopt;
    // No row updated has two causes, told apart by reading the header: still there means
    // effectuated, otherwise the batch is gone.
    return LeCabecalhoLote(lote) ? ResultadoGravacaoLinha::LoteEfetivado : ResultadoGravacaoLinha::LoteInexistente;
}

// Line number, account and sign come as arguments and not from the typed line, so that the
// counterpart line can reuse the remaining data.
void insereLinha(const ContextoLote& lote, const LinhaLote& l, const QString& linha, const QString& conta,
                 Sinal sinal) {
    InsereLinhaLote(banco(), {.lote = lote,
                              .linha = codigo::LinhaLote(linha),
                              .conta = codigo::Conta(conta),
                              .documento = codigo::Documento(l.documento),
                              .numero = codigo::NumeroDocumento(l.numero),
                              .unidade = codigo::Unidade(l.unidade),
                              .centro = codigo::Centro(l.centro),
                              .aplicacao = codigo::Aplicacao(l.aplicacao),
                              .lancamento = l.dataLancamento,
                              .referencia = l.dataReferencia,
                              .valor = l.valor,
                              .sinal = sinal,
                              .origem = OrigemLinha::Digitada,
                              .cadastro = agoraMinuto(),
                              .usuario = codigo::Usuario(sessao().UsuarioMatricula)});
}

QString cincoDigitos(qint64 n) { return QString::number(n).rightJustified(5, '0'); }

// The answer is the highest number plus one, and gaps are not filled: with "00041" the highest,
// "00042" comes next even if "00007" was deleted. MAX compares texts, which works because the
// numbers are padded to five digits.
std::optional<QString> proximaLinha(const ContextoLote& lote) {
    db::Recordset rs = banco().snapshot("SELECT MAX(LinhaLote) AS LinhaLote FROM LOTEDETALHE WHERE CODIGOEMP = ? "
                                        "AND CODIGOPLANO = ? AND CODIGOLOTE = ? ",
                                        {lote.empresa, lote.plano, lote.lote});
    // On a batch without lines MAX still answers one row, holding null, so testing eof alone would
    // miss that case.
    const QString maior = rs.eof() ? QString() : rs.field(0).toString().trimmed();
    if (maior.isEmpty()) return QString("00001");
    const qint64 n = maior.toLongLong();
    if (n >= MaximoLinhasLote) return std::nullopt;
    return cincoDigitos(n + 1);
}

// A name not found becomes an empty text, so the windows need not tell the two apart.
QString descricao(const Descricao& d) { return d ? SemBrancosFinais(*d) : QString(); }

// The stored line with its history and reduced code, without the names.
std::optional<LinhaArmazenada> leLinha(const ContextoLote& lote, const QString& linha) {
    // The left join keeps a line readable when its account is no longer in the plan; its reduced
    // code is then null and becomes an empty text below.
    db::Recordset rs = banco().snapshot(
        "SELECT D.*, P.CODIGOREDUZIDO AS CODIGOREDUZIDO FROM LOTEDETALHE D LEFT JOIN PLANODETALHE P "
        "ON P.CODIGOEMP = D.CODIGOEMP AND P.CODIGOPLANO = D.CODIGOPLANO AND P.CODIGOCONTA = D.CODIGOCONTA "
        "WHERE D.CODIGOEMP = ? AND D.CODIGOPLANO = ? AND D.CODIGOLOTE = ? AND D.LINHALOTE = ? ",
        {lote.empresa, lote.plano, lote.lote, linha});
    if (rs.eof()) return std::nullopt;
    LinhaArmazenada a;
    LinhaLote& l = a.dados;
    l.linha = rs["LinhaLote"].toString();
    l.conta = rs["CodigoConta"].toString();
    l.unidade = rs["CODIGOUNIDADE"].toString();
    l.centro = rs["CODIGOCENTRO"].toString();
    l.aplicacao = rs["Aplicacao"].toString();
    l.documento = rs["CodigoDocumento"].toString();
    l.numero = rs["NumeroDocumento"].toString();
    l.dataLancamento = rs["DATALANCAMENTO"].toDate();
    l.dataReferencia = rs["DataReferencia"].toDate();
    l.valor = rs["Valor"].toMoney();
    l.sinal = rs["Sinal"].toString();
    l.manual = rs["Manual"].toString();
    a.historico = LeHistoricoLinha(lote, l.linha);
    a.contaReduzida = rs["CODIGOREDUZIDO"].isNull() ? QString() : rs["CODIGOREDUZIDO"].toString();
    return a;
}

// A refusal of the period as the line writes answer it.
std::optional<ResultadoGravacaoLinha> periodoRecusado(const ContextoLote& lote, const QDate& data) {
    switch (PeriodoRecusadoNaGravacao(lote.empresa.texto(), data)) {
    case RecusaPeriodo::Nenhuma: return std::nullopt;
    case RecusaPeriodo::PeriodoFechado: return ResultadoGravacaoLinha::PeriodoFechado;
    case RecusaPeriodo::FechamentoEmCurso: return ResultadoGravacaoLinha::FechamentoEmCurso;
    }
    return std::nullopt;
}

// The mark before the save's writes (the header held, so no other station
// writes lines until this one commits) and, through `feita`, after them.
class ContaVersao {
public:
    // Create it after carimbaCabecalho: before the header is held, another station could still
    // change the lines between this reading and the writes. The batch is kept by reference and
    // must outlive the object.
    ContaVersao(const ContextoLote& lote, VersaoLinhas* versao) : lote_(lote), versao_(versao) {
        if (versao_) antes_ = LeVersaoLinhas(lote_);
    }
    // Call it after the last write and before the commit, while the header is still held. Both
    // marks are handed over here together, so a save refused earlier leaves the caller's structure
    // untouched.
    void feita() const {
        if (!versao_) return;
        versao_->antes = antes_;
        versao_->depois = LeVersaoLinhas(lote_);
    }

private:
    const ContextoLote& lote_;
    VersaoLinhas* versao_;
    qint64 antes_ = -1;
};

} // namespace

qint64 LeVersaoLinhas(const ContextoLote& lote) {
    db::Recordset rs = banco().snapshot(QString("SELECT VERSAOLINHAS FROM LOTECONTABIL WHERE %1").arg(ChaveLote),
                                        lote.chave());
    // A missing header and a null version both count as version 0.
    return rs.eof() || rs.field(0).isNull() ? 0 : rs.field(0).toInt();
}

void TravaCabecalhoLote(const ContextoLote& lote) {
    // The value read is dropped, as the call is made for the row lock. It has to run inside the
    // caller's transaction, which is what keeps the lock.
    banco().snapshotForUpdate("SELECT PROCESSADO FROM LOTECONTABIL WHERE CODIGOEMP = ? AND CODIGOPLANO = ? "
                              "AND CODIGOLOTE = ? ",
                              {lote.empresa, lote.plano, lote.lote});
}

RecusaPeriodo PeriodoRecusadoNaGravacao(const QString& empresa, const QDate& data) {
    // A closing holds its lock row from before it looks for open batches until
    // after it moves the open month, so a line is either written before the
    // closing looks, or sees the lock, or sees the month closed. On a server a
    // line not yet committed is invisible to the closing's look: the open month
    // is read holding its row (the embedded database runs one writer at a time),
    // and the closing moves that row before it looks, so the closing waits for
    // this line's commit, or this read for the closing's.
    if (!banco()
             .snapshot("SELECT CODIGOEMP FROM DOCBLOQUEIO WHERE CODIGOEMP = ? AND CODIGO = ? AND PARAMETRO = ? ",
                       {empresa, PreencheChave(ProcessoSaldoContabil, 20), PreencheChave(ParametroFechamento, 20)})
             .eof())
        return RecusaPeriodo::FechamentoEmCurso;
    db::Recordset rs =
        banco().snapshotForUpdate("SELECT MESATUAL, MESfechamentoImp FROM PARAMCONTABIL WHERE CODIGOEMP = ? ", {empresa});
    // A company without a parameter row has no closed period.
    if (rs.eof()) return RecusaPeriodo::Nenhuma;
    const db::Value mes = rs.field(0), importacao = rs.field(1);
    // The two limits differ at the edge. With the open month at 1 March and the import closing at
    // 10 March, 29 February fails the first test, 10 March fails the second, and 11 March passes.
    // A null column sets no limit.
    if ((!mes.isNull() && data < mes.toDate()) || (!importacao.isNull() && data <= importacao.toDate()))
        return RecusaPeriodo::PeriodoFechado;
    return RecusaPeriodo::Nenhuma;
}

QString MensagemRecusaPeriodo(RecusaPeriodo r) {
    return r == RecusaPeriodo::FechamentoEmCurso ? MsgProcessoEmUso
           : r == RecusaPeriodo::PeriodoFechado  ? MsgPeriodoFechado
                                                 : QString();
}

std::optional<QString> ProximaLinhaLote(const ContextoLote& lote) { return proximaLinha(lote); }

std::optional<LinhaArmazenada> LeLinhaLote(const ContextoLote& lote, const QString& linha) {
    std::optional<LinhaArmazenada> a = leLinha(lote, linha);
    if (!a) return a;
    const LinhaLote& l = a->dados;
    Avisos& avisos = a->avisos;
    // Each name has its own lookup, and what the lookups warn about is gathered in the line's
    // notices instead of stopping the read. The centre is looked up together with its unit.
    a->descricaoConta = descricao(Recolhe(ObtemDescricaoConta(lote.empresa.texto(), lote.plano.texto(), l.conta), avisos));
    a->descricaoUnidade = descricao(Recolhe(ObtemDescricaoUnidade(lote.empresa.texto(), l.unidade, "E"), avisos));
    a->descricaoCentro = SemBrancosFinais(Recolhe(ObtemDescricaoCentro(lote.empresa.texto(), l.unidade, l.centro), avisos));
    a->descricaoAplicacao = descricao(Recolhe(ObtemDescricaoAplicacao(l.aplicacao, "N"), avisos));
    a->descricaoDocumento = descricao(Recolhe(ObtemDescricaoDocumento(lote.empresa.texto(), l.documento), avisos));
    return a;
}

ResultadoGravacaoLinha GravacaoLinha::insere(const ContextoLote& lote, const LinhaLote& l, const QString& historico,
                                             const QString& contraPartida, QString* ultimaLinha,
                                             QString* proximaLivre, VersaoLinhas* versao) {
    try {
        db::Transaction t(banco());
        // The header comes before the period test and the line, the same order in altera and
        // exclui, so two stations writing to one batch wait for each other here.
        if (const auto recusa = carimbaCabecalho(lote)) return *recusa;
        if (const auto recusa = periodoRecusado(lote, l.dataLancamento)) return *recusa;
        const ContaVersao versoes(lote, versao);
        const Sinal sinal = SinalDoTexto(l.sinal);
        insereLinha(lote, l, l.linha, l.conta, sinal);
        GravaHistoricoLinha(lote, l.linha, historico);
        QString ultima = l.linha;
        // The counterpart repeats the line with another account and the opposite sign: a debit of
        // 500,00 gets a credit of 500,00, with the same documents, dates and history. A blank
        // account means no counterpart.
        if (!contraPartida.trimmed().isEmpty()) {
            // Numbered inside the transaction, after the main line took its own.
            const std::optional<QString> linha = proximaLinha(lote);
            // The main line is already inserted at this point; returning without a commit drops it
            // too, so half of a pair is never stored.
            if (!linha) return ResultadoGravacaoLinha::LimiteLinhas;
            insereLinha(lote, l, *linha, contraPartida, SinalOposto(sinal));
            GravaHistoricoLinha(lote, *linha, historico);
            ultima = *linha;
        }
        versoes.feita();
        t.commit();
        // Set after the commit, so the caller never gets the number of a line that was rolled
        // back. It is the counterpart's number when there is one.
        if (ultimaLinha) *ultimaLinha = ultima;
        return ResultadoGravacaoLinha::Gravada;
    } catch (const db::DbError& e) {
        // The number was stored meanwhile (or typed over a stored line): rolled back whole.
        if (e.number() != db::ErrDuplicateKey) throw;
    }
    // Read once the failed transaction has ended. The number is a proposal and not a reservation:
    // another station may take it first, and the next insert then ends here again.
    if (proximaLivre) *proximaLivre = proximaLinha(lote).value_or(QString());
    return ResultadoGravacaoLinha::LinhaEmUso;
}

ResultadoGravacaoLinha GravacaoLinha::altera(const ContextoLote& lote, const LinhaLote& l, const QString& historico,
                                             VersaoLinhas* versao) {
    db::Transaction t(banco());
    if (const auto recusa = carimbaCabecalho(lote)) return *recusa;
    if (const auto recusa = periodoRecusado(lote, l.dataLancamento)) return *recusa;
    const ContaVersao versoes(lote, versao);
    // MANUAL keeps 'S' when the line already has it and becomes 'A' otherwise. The line number is
    // in the condition and not among the values set, so a change never renumbers a line.
    const long n = banco().execute(
        "UPDATE LOTEDETALHE SET CODIGOCONTA = ?, CODIGOUNIDADE = ?, CODIGOCENTRO = ?, APLICACAO = ?, "
        "CODIGODOCUMENTO = ?, NUMERODOCUMENTO = ?, DATALANCAMENTO = ?, DATAREFERENCIA = ?, VALOR = ?, "
        "MANUAL = CASE WHEN MANUAL = 'S' THEN 'S' ELSE 'A' END, SINAL = ?, MATRALT = ?, DATAALT = ? "
        "WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND CODIGOLOTE = ? AND LINHALOTE = ? ",
        {l.conta, l.unidade, l.centro, l.aplicacao, l.documento, l.numero, l.dataLancamento, l.dataReferencia,
         l.valor, l.sinal, usuario(), agoraMinuto(), lote.empresa, lote.plano, lote.lote, l.linha});
    // No row matched, as when another station has deleted the line. The header stamp made above is
    // undone with the transaction.
    if (n != 1) return ResultadoGravacaoLinha::LinhaInexistente;
    // The history is replaced whole. A text cut from three pieces to one would otherwise keep rows
    // "002" and "003", and the next read would join them to the new text.
    banco().execute("DELETE FROM LOTEHISTORICO WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND CODIGOLOTE = ? "
                    "AND LINHALOTE = ? ",
                    {lote.empresa, lote.plano, lote.lote, l.linha});
    GravaHistoricoLinha(lote, l.linha, historico);
    versoes.feita();
    t.commit();
    return ResultadoGravacaoLinha::Gravada;
}

ResultadoGravacaoLinha GravacaoLinha::exclui(const ContextoLote& lote, const QString& linha, VersaoLinhas* versao) {
    db::Transaction t(banco());
    // The header's stamp first, the lock order of every write of the batch.
    if (const auto recusa = carimbaCabecalho(lote)) return *recusa;
    const ContaVersao versoes(lote, versao);
    // The history rows go before the line they belong to. If the line then proves to be missing,
    // the return below leaves without a commit and this deletion is undone.
    banco().execute("DELETE FROM LOTEHISTORICO WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND CODIGOLOTE = ? "
                    "AND LINHALOTE = ? ",
                    {lote.empresa, lote.plano, lote.lote, linha});
    if (banco().execute("DELETE FROM LOTEDETALHE WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND CODIGOLOTE = ? "
                        "AND LINHALOTE = ? ",
                        {lote.empresa, lote.plano, lote.lote, linha}) != 1)
        return ResultadoGravacaoLinha::LinhaInexistente;
    // The mark is read after both deletions and before the commit, so it describes the batch
    // without the line.
    versoes.feita();
    t.commit();
    return ResultadoGravacaoLinha::Gravada;
}

} // namespace zeko::accounting
