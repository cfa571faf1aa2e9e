/*
 * Builds a month's apportionment batch in memory and then writes it in one transaction.
 * GeraLoteRateio reads the balances and the plan's rules, matches them by origin account and
 * application, and has PartilhaSaldo split each balance in whole cents. The resulting lines are
 * collected before the header is inserted, so an empty or oversized batch ends the run without a
 * write. The totals are read back after the lines are in, and the commit comes last, once debits
 * and credits agree.
 */
#include "accounting/closing/LoteRateio.h"

#include "accounting/common/GravaLote.h"

#include "accounting/batches/LinhaLote.h"
#include "common/Consultas.h"
#include "common/Conversoes.h"
#include "common/Dialeto.h"
#include "common/Erro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "platform/db/Database.h"

#include <QHash>
#include <algorithm>
#include <numeric>
#include <vector>

namespace zeko::accounting {

namespace {

struct RegraLida {
    QString conta, unidade, centro, aplicacao, historico;
    Money percentual;
};

QString chave(const QString& conta, const QString& aplicacao) {
    // Trailing blanks are dropped so that padded and unpadded codes meet. The separator keeps the
    // pairs "12" + "3" and "1" + "23" apart. Rules and balances must both build their keys here.
    return SemBrancosFinais(conta) + '\x1f' + SemBrancosFinais(aplicacao);
}

// Every rule of the plan with its history text, grouped by origin account and
// application, each group in target-account order.
QHash<QString, std::vector<RegraLida>> regrasDoPlano(const QString& empresa, const QString& plano) {
    QHash<QString, std::vector<RegraLida>> regras;
    // The row order decides amounts too: PartilhaSaldo gives a tied cent to the earlier rule. The
    // LEFT JOIN keeps a rule whose history is not registered.
    for (db::Recordset rs = banco().snapshot(
             "SELECT R.CODIGOCONTAORI, R.APLICACAOORI, R.CODIGOCONTARAT, R.CODIGOUNIDADE, R.CODIGOCENTRO, "
             "R.APLICACAO, R.PERCRATEIO, H.Nome FROM CONTARATEIO R LEFT JOIN HISTORICO H ON H.CodigoEmp = "
             "R.CODIGOEMP AND H.Codigo = R.CODIGOHISTORICO WHERE R.CODIGOEMP = ? AND R.CODIGOPLANO = ? "
             "ORDER BY R.CODIGOCONTAORI, R.APLICACAOORI, R.CODIGOCONTARAT, R.CODIGOUNIDADE, R.APLICACAO, "
             "R.CODIGOCENTRO, R.CODIGOHISTORICO",
             {empresa, plano});
         !rs.eof(); rs.moveNext()) {
        RegraLida r;
        r.conta = rs.field(2).toString();
        r.unidade = rs.field(3).toString();
        r.centro = rs.field(4).toString();
        r.aplicacao = rs.field(5).toString();
        // A NULL percentage counts as zero and adds nothing to the amount moved.
        r.percentual = rs.field(6).isNull() ? Money() : rs.field(6).toMoney();
        // The history's name as the line keeps it: 50 characters; none or blank: the default text.
        const QString nome = rs.field(7).isNull() ? QString() : PrimeirosCaracteres(rs.field(7).toString(), 50);
        r.historico = nome.trimmed().isEmpty() ? HistoricoRateio : nome.leftJustified(50, ' ');
        regras[chave(rs.field(0).toString(), rs.field(1).toString())].push_back(std::move(r));
    }
    return regras;
}

QDateTime agoraMinuto() {
    const QDateTime t = ObtemDataHoraServidor();
    // Seconds are dropped; GeraLoteRateio calls this once, so header and lines carry the same
    // minute.
    return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute(), 0));
}

Money deCentavos(__int128 centavos) {
    // From cents to Money units, 100 to the cent: 3334 cents become 333400 units. The range is
    // tested in 128 bits, before the narrowing cast could lose digits.
    const __int128 unidades = centavos * (Money::Scale / 100);
    if (unidades > INT64_MAX || unidades < INT64_MIN) throw ErroExecucao(6, "Overflow", "GeraLoteRateio");
    return Money::fromUnits(int64_t(unidades));
}

} // namespace

std::vector<SaldoRateio> SaldosRateio(const QString& empresa, const QString& plano, const QDate& mes) {
    // Debits and credits summed apart with the exact SUM, subtracted here.
    const QDate inicio(mes.year(), mes.month(), 1);
    std::vector<SaldoRateio> saldos;
    // The rules are tested with EXISTS and not joined: an account with three rules would otherwise
    // have its sums tripled. The date range is half open, from the first of the month to before
    // the first of the next.
    for (db::Recordset rs = banco().snapshot(
             "SELECT D.CODIGOCONTA, D.APLICACAO, SUM(CASE WHEN D.SINAL = 'D' THEN D.VALOR ELSE 0 END) AS DEBITO, "
             "SUM(CASE WHEN D.SINAL = 'C' THEN D.VALOR ELSE 0 END) AS CREDITO FROM PLANODETALHE P, LOTEDETALHE D "
             "WHERE P.CODIGOEMP = ? AND P.CODIGOPLANO = ? AND P.GRAU = '5' AND D.CODIGOEMP = P.CODIGOEMP AND "
             "D.CODIGOPLANO = P.CODIGOPLANO AND D.CODIGOCONTA = P.CODIGOCONTA AND D.DATALANCAMENTO >= ? AND "
             "D.DATALANCAMENTO < ? AND EXISTS (SELECT 1 FROM CONTARATEIO R WHERE R.CODIGOEMP = P.CODIGOEMP AND "
             "R.CODIGOPLANO = P.CODIGOPLANO AND R.CODIGOCONTAORI = P.CODIGOCONTA AND R.APLICACAOORI = D.APLICACAO) "
             "GROUP BY D.CODIGOCONTA, D.APLICACAO ORDER BY 1, 2",
             {empresa, plano, inicio, inicio.addMonths(1)});
         !rs.eof(); rs.moveNext()) {
        // Debits of 500,00 and credits of 120,00 give +380,00. GeraLoteRateio later reads the side
        // of each line from this sign.
        const Money saldo = rs.field(2).toMoney() - rs.field(3).toMoney();
        if (!saldo.isZero()) saldos.push_back({rs.field(0).toString(), rs.field(1).toString(), saldo});
    }
    return saldos;
}

// Example: 100,00 over three rules of 33,3333 %. Each exact share is 3333,33 cents, cut to 3333,
// which makes 9999 in all. The sum of the shares is 9999,99 cents and rounds to 10000, so one cent
// is left. The remainders tie, so the first rule gets it: 33,34, 33,33 and 33,33.
PartilhaRateio PartilhaSaldo(Money saldo, const std::vector<Money>& percentuais) {
    // In exact products: |saldo| (units of 1/10000) x percentage (units of
    // 1/10000 %) gives cents over 10^8.
    constexpr __int128 Divisor = __int128(100'000'000);
    // The sign is dropped here, and the caller picks debit or credit from the balance itself. The
    // 128-bit type makes the products below exact.
    const __int128 base = saldo.abs().units();
    std::vector<__int128> exatos;
    __int128 soma = 0;
    for (const Money& p : percentuais) {
        exatos.push_back(base * p.units());
        soma += exatos.back();
    }
    // Integer division cuts toward zero, so the doubled remainder decides whether one more cent is
    // due.
    __int128 origem = soma / Divisor;
    const __int128 resto = soma % Divisor;
    if (2 * (resto < 0 ? -resto : resto) >= Divisor) origem += soma < 0 ? -1 : 1;

    std::vector<__int128> centavos;
    __int128 cortados = 0;
    for (const __int128 e : exatos) {
        centavos.push_back(e / Divisor);
        cortados += centavos.back();
    }
    // The cents the cut lost, one each to the largest remainders.
    std::vector<size_t> ordem(exatos.size());
    std::iota(ordem.begin(), ordem.end(), size_t(0));
    // The sort must be stable: equal remainders keep the order of the rules, which settles who
    // gets a tied cent.
    std::stable_sort(ordem.begin(), ordem.end(),
                     [&](size_t a, size_t b) { return exatos[a] % Divisor > exatos[b] % Divisor; });
    // With no percentages both sums are zero and the loop does not start. The modulo keeps the
    // index within the list.
    for (size_t i = 0; origem > cortados && !ordem.empty(); i = (i + 1) % ordem.size()) {
        ++centavos[ordem[i]];
        ++cortados;
    }

    PartilhaRateio p;
    // Taken from the cents handed out and not from the rounded share, so the origin equals the sum
    // of its targets by construction.
    p.origem = deCentavos(cortados);
    for (const __int128 c : centavos) p.destinos.push_back(deCentavos(c));
    return p;
}

ResultadoRateio GeraLoteRateio(const PedidoRateio& pedido) {
    ResultadoRateio r;
    db::Database& db = banco();
    // Opened before the reads. Each early return and each exception below leaves it without a
    // commit.
    db::Transaction t(db);
    // The balances are those before the run: read before the first line is written.
    const std::vector<SaldoRateio> saldos = SaldosRateio(pedido.empresa, pedido.plano, pedido.mes);
    const QHash<QString, std::vector<RegraLida>> regras = regrasDoPlano(pedido.empresa, pedido.plano);

    struct Linha {
        QString conta, unidade, centro, aplicacao, historico;
        Money valor;
        Sinal sinal;
    };
    std::vector<Linha> linhas;
    for (const SaldoRateio& s : saldos) {
        const auto it = regras.constFind(chave(s.conta, s.aplicacao));
        if (it == regras.cend()) continue;
        std::vector<Money> percentuais;
        for (const RegraLida& regra : *it) percentuais.push_back(regra.percentual);
        const PartilhaRateio p = PartilhaSaldo(s.saldo, percentuais);
        // A small balance can round to nothing: 0,01 at 10 % is a tenth of a cent, so it gets no
        // lines at all.
        if (p.origem.isZero()) continue;
        // A debit balance leaves the origin by a credit and reaches the targets as debits.
        const bool devedor = !s.saldo.isNegative();
        // Unit and cost centre are blank on the origin line because the balance was summed over
        // all of them.
        linhas.push_back({s.conta, QString(8, ' '), QString(10, ' '), s.aplicacao, HistoricoRateio, p.origem,
                          devedor ? Sinal::Credito : Sinal::Debito});
        // Rules, percentages and targets share one index, so the percentages must be passed in the
        // order of the rules.
        for (size_t i = 0; i < it->size(); ++i) {
            if (p.destinos[i].isZero()) continue; // a line holds a positive amount
            const RegraLida& regra = (*it)[i];
            linhas.push_back({regra.conta, regra.unidade, regra.centro, regra.aplicacao, regra.historico,
                              p.destinos[i], devedor ? Sinal::Debito : Sinal::Credito});
        }
    }
    if (linhas.empty()) {
        r.desfecho = DesfechoRateio::SemSaldos;
        return r;
    }
    if (linhas.size() > size_t(MaximoLinhasLote)) throw ErroExecucao(6, "Overflow", "GeraLoteRateio");

    const QDateTime agora = agoraMinuto();
    const QString usuario = PreencheChave(sessao().UsuarioMatricula, 15);
    const ContextoLote lote{codigo::Empresa(pedido.empresa), codigo::Plano(pedido.plano), codigo::Lote(pedido.lote)};
    try {
        // Line count and value start at zero; GravaTotaisLote fills them in once the lines exist.
        InsereCabecalhoLote(db, {.lote = lote,
                                 .descricao = pedido.descricao.leftJustified(50, ' '),
                                 .linhas = 0,
                                 .valor = Money(),
                                 .rateio = true,
                                 .encerramentoAnual = false,
                                 .cadastro = agora,
                                 .usuario = codigo::Usuario(usuario)});
    } catch (const db::DbError& e) {
        // Only the header insert is inside this try. A duplicate key there means that the batch
        // code is taken, while one from a later insert goes to the caller as an error.
        if (e.number() != db::ErrDuplicateKey) throw;
        r.desfecho = DesfechoRateio::CodigoEmUso;
        return r;
    }
    int n = 0;
    std::vector<NovaLinhaLote> novas;
    novas.reserve(linhas.size());
    for (const Linha& l : linhas) {
        // Numbers run without gaps from "00001", since zero amounts were left out earlier. History
        // and line are tied together by this number.
        const QString numero = QString::number(++n).rightJustified(5, '0');
        novas.push_back({.lote = lote,
                         .linha = codigo::LinhaLote(numero),
                         .conta = codigo::Conta(l.conta),
                         .documento = {},
                         .numero = {},
                         .unidade = codigo::Unidade(l.unidade),
                         .centro = codigo::Centro(l.centro),
                         .aplicacao = codigo::Aplicacao(l.aplicacao),
                         .lancamento = pedido.lancamento,
                         .referencia = pedido.lancamento,
                         .valor = l.valor,
                         .sinal = l.sinal,
                         .origem = OrigemLinha::Gerada,
                         .cadastro = agora,
                         .usuario = codigo::Usuario(usuario)});
        // The default text is shorter than the column's 50 characters and is padded here.
        db.execute("INSERT INTO LOTEHISTORICO (CodigoEmp, CodigoPlano, CodigoLote, LinhaLote, LinhaHistorico, "
                   "Historico) VALUES (?, ?, ?, ?, '000', ?)",
                   {pedido.empresa, pedido.plano, pedido.lote, numero, l.historico.leftJustified(50, ' ')});
    }
    // Must come before the totals query, which counts these rows.
    InsereLinhasLote(db, novas);

    // The totals as written, read back from the lines.
    db::Recordset tot = db.snapshot(
        "SELECT COUNT(LINHALOTE) AS LINHAS, SUM(CASE WHEN SINAL = 'C' THEN VALOR ELSE 0 END) AS CREDITO, "
        "SUM(CASE WHEN SINAL = 'D' THEN VALOR ELSE 0 END) AS DEBITO FROM LOTEDETALHE WHERE CODIGOEMP = ? AND "
        "CODIGOPLANO = ? AND CODIGOLOTE = ? ",
        {pedido.empresa, pedido.plano, pedido.lote});
    r.linhas = int(tot["LINHAS"].toInt());
    const Money credito = tot["CREDITO"].toMoney(), debito = tot["DEBITO"].toMoney();
    // Each origin equals its targets, so a difference means the stored rows are not those
    // computed, and the batch is not committed.
    if (credito != debito) throw ErroExecucao(5, "Invalid procedure call or argument", "GeraLoteRateio");
    // One side only: a 100,00 credit against debits of 33,34, 33,33 and 33,33 gives four lines and
    // a value of 100,00.
    r.valor = credito;
    GravaTotaisLote(db, lote, r.linhas, r.valor);
    t.commit();
    r.desfecho = DesfechoRateio::Gerado;
    return r;
}

} // namespace zeko::accounting
