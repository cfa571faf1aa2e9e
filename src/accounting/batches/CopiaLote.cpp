/*
 * Backs the copying of a journal batch: it checks the plan and date typed for the copy, lists a
 * batch's lines with their totals, and writes the copy itself. The write runs in one transaction
 * that tests the period again, reads the origin's header and lines into memory, then inserts the
 * new header, the lines and the histories. The commit comes last, so a refusal returned before it
 * leaves nothing behind. A duplicate key is answered as a code already in use, while any other
 * database error goes on to the caller.
 */
#include "accounting/batches/CopiaLote.h"

#include "accounting/batches/GradeLote.h"
#include "accounting/batches/ValidaLancamento.h"
#include "accounting/common/ChaveLote.h"
#include "accounting/common/GravaLote.h"
#include "common/Consultas.h"
#include "common/Dialeto.h"
#include "common/Formatacao.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"

#include <vector>

namespace zeko::accounting {

namespace {

// Seconds are cut off, so 14:35:48 is stamped as 14:35:00.
QDateTime agoraMinuto() {
    const QDateTime t = ObtemDataHoraServidor();
    return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute(), 0));
}

// Its markers take company, plan and batch, in that order. The statements below join "ORDER BY"
// straight onto it, so the text must end in a blank.
const QString DoLote = QString("WHERE ") + ChaveLote;

} // namespace

std::optional<PlanoLote> VerificaPlanoCopia(const QString& empresa, const QString& plano, QString& mensagem) {
    mensagem.clear();
    if (plano.trimmed().isEmpty()) {
        mensagem = QString::fromUtf8("Código inválido, não pode estar em branco.");
        return std::nullopt;
    }
    // The plan is looked up, and later returned, by this three-wide key and not by the text as
    // typed, so callers should go on with the returned code.
    QString p = ChaveDaColuna(SemAspas(plano), 3);
    db::Recordset rs =
        banco().snapshot("SELECT Descricao, Moeda FROM PLANO WHERE CodigoEmp = ? AND CodigoPlano = ? ", {empresa, p});
    if (rs.eof()) {
        mensagem = QString::fromUtf8("Plano de Contas não cadastrado. Verifique e corrija.");
        return std::nullopt;
    }
    return PlanoLote{p, SemBrancosFinais(rs.field(0).toString()), SemBrancosFinais(rs.field(1).toString())};
}

// The date goes through the check of a typed entry line, in a field set holding nothing but the
// date. On a refusal the caller's text stays as typed, because it is overwritten only after
// acceptance.
ComAvisos<QString> VerificaDataCopia(const ContextoLote& novo, QString& data) {
    CamposLancamento c;
    c.dataLancamento = data;
    const Recusa r = VerificacaoLancamento(novo).dataLancamento(c);
    if (r) return {r->mensagem, c.avisos};
    data = c.dataLancamento;
    return {QString(), c.avisos};
}

GradeCopia CarregaGradeCopia(const ContextoLote& lote) {
    GradeCopia g;
    // Header and lines are read separately: without a header the declared value stays zero and the
    // lines are still looked for.
    if (const std::optional<CabecalhoLote> c = LeCabecalhoLote(lote)) {
        g.valorLote = c->valor;
        g.existe = true;
    }
    for (db::Recordset rs = banco().snapshot(
             "SELECT LINHALOTE, CODIGOCONTA, CODIGODOCUMENTO, NUMERODOCUMENTO, SINAL, DATALANCAMENTO, VALOR "
             "FROM LOTEDETALHE " +
                 DoLote + "ORDER BY LINHALOTE",
             {lote.empresa, lote.plano, lote.lote});
         !rs.eof(); rs.moveNext()) {
        const Money valor = rs["VALOR"].toMoney();
        // The stored amount has no column of its own: a 'C' line of 150,00 shows a zero debit and
        // 150,00 as credit, and the same test picks the total it is added to.
        const bool credito = rs["SINAL"].toString().trimmed() == "C";
        g.linhas << QStringList{rs["LINHALOTE"].toString(),
                                FormataContaMascara(rs["CODIGOCONTA"].toString()),
                                rs["CODIGODOCUMENTO"].toString(),
                                rs["NUMERODOCUMENTO"].toString(),
                                rs["DATALANCAMENTO"].toDate().toString("dd/MM/yyyy"),
                                FormataValorLote(credito ? Money() : valor),
                                FormataValorLote(credito ? valor : Money())};
        ++g.quantidade;
        (credito ? g.credito : g.debito) += valor;
    }
    return g;
}

ResultadoCopia CopiaLote(const PedidoCopia& p, QString* proximoCodigo, RecusaPeriodo* recusa) {
    const codigo::Lote& novo = p.novo;
    const db::Params origem = p.origem.chave();
    try {
        db::Transaction t(banco());
        // Tested again inside the transaction, whatever the window checked before. The test reads
        // the open month holding its row, so a closing cannot move that month between this answer
        // and the commit.
        if (const RecusaPeriodo r = PeriodoRecusadoNaGravacao(p.origem.empresa.texto(), p.data); r != RecusaPeriodo::Nenhuma) {
            if (recusa) *recusa = r;
            return ResultadoCopia::PeriodoRecusado;
        }
        // Taken once, so the header and its lines carry the same stamp.
        const QDateTime agora = agoraMinuto();
        const std::optional<CabecalhoLote> cabecalho = LeCabecalhoLote(p.origem);
        if (!cabecalho) return ResultadoCopia::OrigemInexistente;
        const ContextoLote destino{p.origem.empresa, p.origem.plano, novo};
        const codigo::Usuario usuario(sessao().UsuarioMatricula);
        // The lines are gathered before anything is written because the header stores their count.
        // They keep their numbers, gaps included, which is what lets the histories copied below
        // still match them. Entry and reference dates both become the new date, and the origin
        // mark is set to typed whatever the source line had.
        std::vector<NovaLinhaLote> linhas;
        for (db::Recordset rs = banco().snapshot(
                 "SELECT LINHALOTE, CODIGOCONTA, CODIGODOCUMENTO, NUMERODOCUMENTO, CODIGOUNIDADE, CODIGOCENTRO, "
                 "APLICACAO, VALOR, SINAL FROM LOTEDETALHE " +
                     DoLote + "ORDER BY LINHALOTE",
                 origem);
             !rs.eof(); rs.moveNext())
            linhas.push_back({.lote = destino,
                              .linha = codigo::LinhaLote(rs.field(0).toString()),
                              .conta = codigo::Conta(rs.field(1).toString()),
                              .documento = codigo::Documento(rs.field(2).toString()),
                              .numero = codigo::NumeroDocumento(rs.field(3).toString()),
                              .unidade = codigo::Unidade(rs.field(4).toString()),
                              .centro = codigo::Centro(rs.field(5).toString()),
                              .aplicacao = codigo::Aplicacao(rs.field(6).toString()),
                              .lancamento = p.data,
                              .referencia = p.data,
                              .valor = rs.field(7).toMoney(),
                              .sinal = SinalDoTexto(rs.field(8).toString()),
                              .origem = OrigemLinha::Digitada,
                              .cadastro = agora,
                              .usuario = usuario});
        // The header first: its key takes the code.
        InsereCabecalhoLote(banco(), {.lote = destino,
                                      .descricao = ChaveDaColuna(p.descricao, 50),
                                      .linhas = int(linhas.size()),
                                      .valor = cabecalho->valor,
                                      .rateio = false,
                                      .encerramentoAnual = false,
                                      .cadastro = agora,
                                      .usuario = usuario});
        // The header is already inserted here, and leaving without a commit takes it back. As this
        // test follows the insert, a code in use is reported ahead of an origin with no lines.
        if (linhas.empty()) return ResultadoCopia::OrigemSemLinhas;
        InsereLinhasLote(banco(), linhas);
        // The database copies the histories itself. The first marker stands in the SELECT list and
        // takes the new code; the three after it name the origin batch.
        banco().execute("INSERT INTO LOTEHISTORICO (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, LINHAHISTORICO, "
                        "HISTORICO) SELECT CODIGOEMP, CODIGOPLANO, ?, LINHALOTE, LINHAHISTORICO, HISTORICO "
                        "FROM LOTEHISTORICO " +
                            DoLote + "ORDER BY LINHALOTE, LINHAHISTORICO",
                        {novo, p.origem.empresa, p.origem.plano, p.origem.lote});
        t.commit();
        return ResultadoCopia::Copiado;
    } catch (const db::DbError& e) {
        // The transaction object is gone by the time this handler runs, so the search for a free
        // code below happens outside it.
        if (e.number() != db::ErrDuplicateKey) throw;
    }
    if (proximoCodigo) *proximoCodigo = ProximoCodigoLote(p.origem.empresa.texto(), p.origem.plano.texto()).value_or(QString());
    return ResultadoCopia::CodigoEmUso;
}

} // namespace zeko::accounting
