#include "accounting/closing/DesfazEfetivacao.h"

#include "accounting/batches/CabecalhoLote.h"
#include "accounting/closing/EfetivacaoLote.h"
#include "accounting/closing/SaldosLote.h"
#include "accounting/closing/SituacaoLote.h"
#include "accounting/common/BloqueioProcesso.h"
#include "accounting/common/ChaveLote.h"
#include "accounting/common/ModCTB.h"
#include "common/Consultas.h"
#include "common/Conversoes.h"
#include "common/Erro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "platform/db/Database.h"

#include <QHash>

namespace zeko::accounting {

namespace {

QDate primeiroDia(const QDate& d) { return QDate(d.year(), d.month(), 1); }

// The month the batch was posted into: that of its lowest line number.
QDate mesDoLote(db::Database& db, const db::Params& chave) {
    db::Params p = chave;
    p.insert(p.end(), chave.begin(), chave.end());
    db::Recordset rs = db.snapshot(QString("SELECT DATALANCAMENTO FROM LOTEDETALHE WHERE %1AND LINHALOTE = "
                                           "(SELECT MIN(LINHALOTE) FROM LOTEDETALHE WHERE %1)")
                                       .arg(ChaveLote),
                                   p);
    return rs.eof() ? QDate() : primeiroDia(rs.field(0).toDate());
}

// The check before has made sure nothing is negative; a balance only shrinks here.
Money valorSaldo(Money valor) {
    if (valor.isNegative()) throw ErroExecucao(5, "Invalid procedure call or argument", "EstornaSaldosLote");
    return ValorParaColuna(valor);
}

} // namespace

QString PerguntaLotesEncerrados(const QDate& mesSeguinte) {
    return QString::fromUtf8("Existem Lotes encerrados para o mês ") + mesSeguinte.toString("MM/yyyy") +
           "\n\rDeseja prosseguir? ";
}

QString MsgDiarioRegistrado(const QString& numDiario) {
    return QString::fromUtf8("Existe Diário Nº ") + numDiario.trimmed() +
           QString::fromUtf8(" registrado para este lote, verifique e corrija.");
}

QString MsgSaldoNegativo(const QString& conta, const QDate& mes) {
    return QString::fromUtf8("O saldo da conta %1 no mês %2 ficaria negativo. A efetivação não foi desfeita, "
                             "verifique.")
        .arg(SemBrancosFinais(conta), mes.toString("MM/yyyy"));
}

ResultadoVerificaDesfaz VerificaDesfazEfetivacao(const ContextoLote& l, const ConfirmaDesfaz& confirma) {
    ResultadoVerificaDesfaz r;
    db::Database& db = banco();
    const db::Params chave = l.chave();
    try {
        // "LINHALOTE IS NOT NULL" (true of every line) lets the read use the
        // index by batch and date: one probe, not the plan's lines by date.
        db::Recordset ultima = db.snapshot(
            QString("SELECT MAX(DATALANCAMENTO) FROM LOTEDETALHE WHERE %1AND LINHALOTE IS NOT NULL").arg(ChaveLote),
            chave);
        if (ultima.eof() || ultima.field(0).isNull()) {
            // Without lines nothing was posted: only the header goes back.
            r.aprovado = true;
            return r;
        }
        const QDate mesLote = mesDoLote(db, chave);
        const QDate seguinte = primeiroDia(ultima.field(0).toDate()).addMonths(1);

        // A month before the open one has been closed, whatever its next month
        // holds: balanced books carry opening balances that add up to zero.
        db::Recordset aberto = db.snapshot("SELECT MESATUAL FROM PARAMCONTABIL WHERE CODIGOEMP = ? ", {l.empresa});
        const bool fechado = !aberto.eof() && !aberto.field(0).isNull() && mesLote.isValid() &&
                             mesLote < primeiroDia(aberto.field(0).toDate());

        bool recusado = fechado;
        if (!recusado) {
            db::Recordset soma = db.snapshot("SELECT SUM(SALDOANTERIOR) AS NumReg FROM SALDOCONTABIL WHERE "
                                             "CODIGOEMP = ? AND CODIGOPLANO = ? AND MES = ? ",
                                             {l.empresa, l.plano, seguinte});
            if (!soma.eof() && !soma.field(0).isNull() && !soma.field(0).toMoney().isZero()) {
                recusado = true;
            } else if (!soma.eof() && !soma.field(0).isNull()) {
                db::Recordset movimento = db.snapshot(
                    "SELECT COUNT(*) AS NumReg FROM SALDOCONTABIL WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND MES = ? "
                    "AND (DEBITO <> 0 OR CREDITO <> 0 ) ",
                    {l.empresa, l.plano, seguinte});
                if (!movimento.eof() && movimento.field(0).toInt() != 0)
                    recusado = !confirma || !confirma(PerguntaLotesEncerrados(seguinte));
            }
        }
        if (recusado) {
            r.avisos.avisa(MsgPeriodoJaFechado);
            return r;
        }
        r.aprovado = true;
    } catch (const std::exception&) {
        r.avisos.falha();
        r.erroBanco = true;
    }
    return r;
}

QString EstornaSaldosLote(const ContextoLote& l) {
    db::Database& db = banco();
    const db::Params chave = l.chave();
    const QDate mes = mesDoLote(db, chave);
    if (mes.isValid()) {
        const std::vector<MovimentoConta> movimentos = MovimentosDoLote(db, l);
        const auto saldos = SaldosDasContasDoLote(db, l, mes);

        // Every new figure is known before the first write: a batch whose
        // subtraction would go below zero anywhere changes nowhere. A missing
        // row holds zero.
        struct Novo {
            QString conta;
            Money debito, credito;
            bool existe;
        };
        std::vector<Novo> novos;
        for (const MovimentoConta& m : movimentos) {
            const auto it = saldos.constFind(SemBrancosFinais(m.conta));
            const bool existe = it != saldos.cend();
            const Money debito = (existe ? it->first : Money()) - m.debito;
            const Money credito = (existe ? it->second : Money()) - m.credito;
            if (debito.isNegative() || credito.isNegative()) return MsgSaldoNegativo(m.conta, mes);
            novos.push_back({m.conta, debito, credito, existe});
        }
        for (const Novo& n : novos) {
            if (!n.existe) continue; // nothing posted and nothing to take back (a zero line)
            GravaSaldoContaMes(db,
                               {.empresa = l.empresa,
                                .plano = l.plano,
                                .conta = codigo::Conta(n.conta),
                                .mes = Periodo(mes),
                                .debito = valorSaldo(n.debito),
                                .credito = valorSaldo(n.credito)},
                               LinhaSaldo::Armazenada);
        }
    }
    ApagaSaldosZerados(db, l.empresa.texto());
    return QString();
}

namespace {

// The undo once the lock is held.
void desfazSobBloqueio(ResultadoDesfazEfetivacao& r, const ContextoLote& l, const ConfirmaDesfaz& confirma) {
    const ResultadoVerificaDesfaz v = VerificaDesfazEfetivacao(l, confirma);
    r.avisos.junta(v.avisos);
    if (v.erroBanco) return;
    r.desfecho = DesfechoDesfaz::Recusado;
    if (!v.aprovado) return;

    db::Database& db = banco();
    const db::Params chave = l.chave();
    try {
        db::Recordset diario =
            db.snapshot(QString("SELECT NUMDIARIO FROM DIARIO WHERE %1ORDER BY 1").arg(ChaveLote), chave);
        if (!diario.eof()) {
            r.avisos.avisa(MsgDiarioRegistrado(diario.field(0).toString()));
            return;
        }
    } catch (const std::exception&) {
        r.avisos.falha();
        r.desfecho = DesfechoDesfaz::Falhou;
        return;
    }

    // The window's boxes wait until the transaction is over: no write lock is
    // held while a message is on the screen.
    QString recusa;
    try {
        db::Transaction t(db);
        // Not effectuated any more, or deleted by another station since.
        recusa = MarcaLoteAberto(db, l) ? EstornaSaldosLote(l)
                 : LeCabecalhoLote(l)   ? MsgLoteNaoEfetivado
                                        : MsgLoteNaoCadastrado;
        if (recusa.isEmpty()) t.commit();
    } catch (const std::exception&) {
        r.avisos.falha({}, true);
        r.desfecho = DesfechoDesfaz::Falhou;
        return;
    }
    if (!recusa.isEmpty()) {
        r.avisos.avisa(recusa);
        return;
    }
    r.avisos.avisa(MsgExcluirEquivalentes);
    r.desfecho = DesfechoDesfaz::Desfeito;
}

} // namespace

ResultadoDesfazEfetivacao DesfazEfetivacao(const ContextoLote& l, const ConfirmaDesfaz& confirma) {
    const QString empresa = l.empresa.texto();
    ResultadoDesfazEfetivacao r;
    {
        // Given back before the answer leaves: a failed release is among its messages.
        BloqueioProcesso bloqueio(empresa, ProcessoSaldoContabil, ParametroEfetivacao, r.avisos);
        if (bloqueio.ocupado()) {
            r.avisos.avisa(MsgProcessoEmUsoPor(empresa));
            r.desfecho = DesfechoDesfaz::Ocupado;
        } else {
            desfazSobBloqueio(r, l, confirma);
        }
    }
    return r;
}

} // namespace zeko::accounting
