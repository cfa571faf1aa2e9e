/*
 * Turns the December balances of accounts that have a result account into a balanced closing
 * batch. SaldosEncerramento reads and sums the balances before the transaction opens;
 * GeraLoteEncerramento then writes the header, the lines in groups with their histories, and
 * finally the totals read back from the stored lines. The step in progress is kept in a local
 * Etapa, from which the error handler picks both the message and the outcome, so it must be set
 * before the work it describes.
 */
#include "accounting/closing/LoteEncerramento.h"

#include "accounting/common/GravaLote.h"

#include "common/Consultas.h"
#include "common/Conversoes.h"
#include "common/Dialeto.h"
#include "common/Erro.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QHash>

#include <vector>

namespace zeko::accounting {

namespace {

const QString HistoricoEncerramento = QString::fromUtf8("Lançamento de Resultado");
const int MaiorLinha = 99999; // LINHALOTE holds five digits

enum class Etapa {
    Leitura,
    Cabecalho,
    Lancamento,
    Historico,
    Totais
};

// The reading step has no message of its own; the final return serves only a value outside the
// enumeration.
QString mensagemDa(Etapa etapa) {
    switch (etapa) {
    case Etapa::Leitura: return {};
    case Etapa::Cabecalho: return QString::fromUtf8("Erro na Inclusão do header do Lote de Fechamento, verifique o lote");
    case Etapa::Lancamento:
        return QString::fromUtf8("Erro na Inclusão do lançamento do Lote de Fechamento, verifique o lote");
    case Etapa::Historico:
        return QString::fromUtf8("Erro na Inclusão do Histórico do Lote de Fechamento, verifique o lote");
    case Etapa::Totais: return QString::fromUtf8("Erro na finalização do Lote de Fechamento, verificar problemas ");
    }
    return {};
}

// Cuts to the minute without rounding: 14:35:48 becomes 14:35:00 on the same date.
QDateTime semSegundos(QDateTime t) {
    t.setTime(QTime(t.time().hour(), t.time().minute(), 0));
    return t;
}

} // namespace

// The code depends on the year alone, so a second batch for the same company, plan and year
// collides with the first on the header's key.
QString CodigoLoteEncerramento(const QString& ano) { return "FECHAM" + ano; }

// With a four-digit year the text has 7 + 26 + 4 = 37 characters, so the cut acts only on a longer
// year text.
QString DescricaoLoteEncerramento(const QString& ano) {
    return (QString(7, ' ') + "Lote de Fechamento - Ano: " + ano).left(50);
}

std::vector<SaldoEncerramento> SaldosEncerramento(const QString& empresa, const QString& plano, int ano) {
    // Summed here with Money, row by row: "+" on stored amounts in SQL would add
    // binary fractions.
    std::vector<SaldoEncerramento> saldos;
    // Maps each account pair to its index in saldos, which keeps the query's order while rows are
    // merged; an index stays valid when the vector grows.
    QHash<QString, int> posicao;
    // Ten blanks stand for "no result account". The month range is half open, from 1 December up
    // to but excluding 1 January.
    for (db::Recordset rs = banco().snapshot(
             "SELECT PLANODETALHE.CODIGOCONTA AS CodigoConta, PLANODETALHE.CONTARESULTADO AS ContaResultado, "
             "SALDOCONTABIL.SALDOANTERIOR, SALDOCONTABIL.DEBITO, SALDOCONTABIL.CREDITO FROM PLANODETALHE, "
             "SALDOCONTABIL WHERE PLANODETALHE.CODIGOEMP = ? AND PLANODETALHE.CODIGOPLANO = ? AND "
             "PLANODETALHE.CONTARESULTADO <> ? AND SALDOCONTABIL.CODIGOEMP = PLANODETALHE.CODIGOEMP AND "
             "SALDOCONTABIL.CODIGOPLANO = PLANODETALHE.CODIGOPLANO AND SALDOCONTABIL.CODIGOCONTA = "
             "PLANODETALHE.CODIGOCONTA AND SALDOCONTABIL.MES >= ? AND SALDOCONTABIL.MES < ? ORDER BY 1, 2",
             {empresa, plano, QString(10, ' '), QDate(ano, 12, 1), QDate(ano + 1, 1, 1)});
         !rs.eof(); rs.moveNext()) {
        const QString conta = rs.field(0).toString(), resultado = rs.field(1).toString();
        // The sign carries the side: opening 100, debits 50 and credits 180 give -30, a credit
        // balance.
        const Money saldo = rs.field(2).toMoney() + rs.field(3).toMoney() - rs.field(4).toMoney();
        // The separator keeps different pairs apart: without it "12" + "3" and "1" + "23" would
        // share a key.
        const QString chave = conta + '\x1f' + resultado;
        const auto it = posicao.constFind(chave);
        if (it == posicao.cend()) {
            posicao.insert(chave, int(saldos.size()));
            saldos.push_back({conta, resultado, saldo});
        } else {
            saldos[*it].saldo += saldo;
        }
    }
    // Zeros go only after the summing, since rows of one account may cancel out, such as 40 and
    // -40.
    std::erase_if(saldos, [](const SaldoEncerramento& s) { return s.saldo.isZero(); });
    return saldos;
}

ResultadoEncerramento GeraLoteEncerramento(const QString& empresa, const QString& plano, const QString& ano,
                                           const AoProgressoEncerramento& progresso) {
    ResultadoEncerramento r;
    db::Database& db = banco();
    const QString lote = CodigoLoteEncerramento(ano);
    Etapa etapa = Etapa::Leitura;
    try {
        const std::vector<SaldoEncerramento> saldos = SaldosEncerramento(empresa, plano, ano.left(4).toInt());
        if (saldos.empty()) {
            r.avisos.avisa(MsgSemRegistrosEncerramento);
            r.desfecho = DesfechoEncerramento::SemRegistros;
            return r;
        }
        // Each account takes two lines: 49999 accounts need 99998 numbers and fit, 50000 would
        // need 100000. The check comes before the transaction, so nothing has been written yet.
        if (saldos.size() * 2 > size_t(MaiorLinha))
            throw ErroExecucao(6, "Overflow", "GeraLoteEncerramento");

        // Read once, so that the header and all its lines carry the same registration time.
        const QDateTime agora = semSegundos(ObtemDataHoraServidor());
        const QDate dia(ano.left(4).toInt(), 12, 31);
        const QString usuario = sessao().UsuarioMatricula.leftJustified(15, ' ');
        db::Transaction t(db);
        etapa = Etapa::Cabecalho;
        const ContextoLote chave{codigo::Empresa(empresa), codigo::Plano(plano), codigo::Lote(lote)};
        // The header goes first with zero totals: its key reveals an existing batch before any
        // line is written, and GravaTotaisLote fills in the totals at the end.
        InsereCabecalhoLote(db, {.lote = chave,
                                 .descricao = DescricaoLoteEncerramento(ano),
                                 .linhas = 0,
                                 .valor = Money(),
                                 .rateio = false,
                                 .encerramentoAnual = true,
                                 .cadastro = agora,
                                 .usuario = codigo::Usuario(usuario)});
        int linha = 0;
        std::vector<NovaLinhaLote> linhas;
        // Sends the waiting lines and empties the vector for the next group. It sets the step
        // itself because lanca leaves it at Historico.
        auto gravaLinhas = [&] {
            etapa = Etapa::Lancamento;
            InsereLinhasLote(db, linhas);
            linhas.clear();
        };
        // Numbers run on across accounts from 00001. The line only waits in linhas while its
        // history is inserted at once, so a group's histories reach the database before its lines.
        auto lanca = [&](const QString& conta, Money valor, Sinal sinal) {
            const QString numero = QString::number(++linha).rightJustified(5, '0');
            etapa = Etapa::Lancamento;
            linhas.push_back({.lote = chave,
                              .linha = codigo::LinhaLote(numero),
                              .conta = codigo::Conta(conta),
                              .documento = {},
                              .numero = {},
                              .unidade = {},
                              .centro = {},
                              .aplicacao = {},
                              .lancamento = dia,
                              .referencia = dia,
                              .valor = valor,
                              .sinal = sinal,
                              .origem = OrigemLinha::Gerada,
                              .cadastro = agora,
                              .usuario = codigo::Usuario(usuario)});
            etapa = Etapa::Historico;
            db.execute("INSERT INTO LOTEHISTORICO (CodigoEmp, CodigoPlano, CodigoLote, LinhaLote, LinhaHistorico, "
                       "Historico) VALUES (?, ?, ?, ?, '000', ?)",
                       {empresa, plano, lote, numero, HistoricoEncerramento});
            if (linhas.size() == LinhasPorComando) gravaLinhas();
        };
        int n = 0;
        for (const SaldoEncerramento& s : saldos) {
            // A debit balance is credited on the account and debited on its result account.
            const bool devedor = !s.saldo.isNegative();
            // Both lines carry the absolute value and the sign tells the side: a balance of -30
            // debits the account 30 and credits its result account 30.
            lanca(s.conta, s.saldo.abs(), devedor ? Sinal::Credito : Sinal::Debito);
            lanca(s.contaResultado, s.saldo.abs(), devedor ? Sinal::Debito : Sinal::Credito);
            if (progresso) progresso(++n, int(saldos.size()));
        }
        // Writes the last, incomplete group. It must come before the totals, which count only
        // stored lines.
        gravaLinhas();

        etapa = Etapa::Totais;
        db::Recordset tot = db.snapshot(
            "SELECT COUNT(LINHALOTE) AS LINHAS, SUM(CASE WHEN SINAL = 'C' THEN VALOR ELSE 0 END) AS CREDITO, "
            "SUM(CASE WHEN SINAL = 'D' THEN VALOR ELSE 0 END) AS DEBITO FROM LOTEDETALHE WHERE CODIGOEMP = ? AND "
            "CODIGOPLANO = ? AND CODIGOLOTE = ? ",
            {empresa, plano, lote});
        r.linhas = int(tot["LINHAS"].toInt());
        const Money credito = tot["CREDITO"].toMoney(), debito = tot["DEBITO"].toMoney();
        // Each pair puts equal amounts on both sides, so a difference means the stored lines are
        // not what was sent; throwing here leaves the transaction uncommitted.
        if (credito != debito) throw ErroExecucao(5, "Invalid procedure call or argument", "GeraLoteEncerramento");
        r.valor = credito;
        GravaTotaisLote(db, chave, r.linhas, r.valor);
        t.commit();
        r.desfecho = DesfechoEncerramento::Gerado;
    } catch (const std::exception& e) {
        // The pointer is null for an exception that is not a database error, which then falls
        // through to the general failure.
        const auto* d = dynamic_cast<const db::DbError*>(&e);
        // Writing the totals or committing can fail after these were filled, and a failed run must
        // not report lines or a value.
        r.linhas = 0;
        r.valor = Money();
        // A duplicate key means an existing batch only while the header is written; in a later
        // step it counts as an ordinary failure.
        if (d && d->number() == db::ErrDuplicateKey && etapa == Etapa::Cabecalho) {
            r.avisos.avisa(MsgLoteEncerramentoGerado);
            r.desfecho = DesfechoEncerramento::Existente;
        } else if (d && d->number() == db::ErrRecordLocked && etapa != Etapa::Leitura) {
            r.avisos.avisa(mensagemDa(etapa));
            r.desfecho = DesfechoEncerramento::Bloqueado;
        } else {
            // A record lock met while reading also ends here, with an empty step message.
            r.avisos.falha(mensagemDa(etapa));
            r.desfecho = DesfechoEncerramento::Falhou;
        }
    }
    return r;
}

} // namespace zeko::accounting
