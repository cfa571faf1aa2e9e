#include "accounting/closing/SaldosLote.h"

#include "accounting/common/ChaveLote.h"
#include "common/Conversoes.h"
#include "common/Dialeto.h"
#include "common/Textos.h"
#include "platform/db/Database.h"

namespace zeko::accounting {

std::vector<MovimentoConta> MovimentosDoLote(db::Database& db, const ContextoLote& l) {
    std::vector<MovimentoConta> movimentos;
    // The lines are read by the batch's key into a materialised table first:
    // grouped and ordered by account directly, the embedded planner walks the
    // index by account of the whole plan, every line of every year.
    for (db::Recordset rs = db.snapshot(
             QString("WITH L AS MATERIALIZED (SELECT CODIGOCONTA, SINAL, VALOR FROM LOTEDETALHE WHERE %1) "
                     "SELECT CODIGOCONTA, SUM(CASE WHEN SINAL = 'D' THEN VALOR ELSE 0 END) AS DEBITO, "
                     "SUM(CASE WHEN SINAL = 'D' THEN 0 ELSE VALOR END) AS CREDITO FROM L WHERE 1 = 1 "
                     "GROUP BY CODIGOCONTA ORDER BY CODIGOCONTA")
                 .arg(ChaveLote),
             l.chave());
         !rs.eof(); rs.moveNext())
        movimentos.push_back({rs.field(0).toString(), rs.field(1).toMoney(), rs.field(2).toMoney()});
    return movimentos;
}

QHash<QString, std::pair<Money, Money>> SaldosDasContasDoLote(db::Database& db, const ContextoLote& l,
                                                              const QDate& mes) {
    QHash<QString, std::pair<Money, Money>> saldos;
    // The batch's accounts read by its key (the amount read too: the account
    // alone is in the plan's index by date, which the embedded planner would
    // walk whole instead).
    for (db::Recordset rs = db.snapshot(
             QString("WITH L AS MATERIALIZED (SELECT CODIGOCONTA, VALOR FROM LOTEDETALHE WHERE %1) "
                     "SELECT CODIGOCONTA, DEBITO, CREDITO FROM SALDOCONTABIL WHERE CODIGOEMP = ? AND "
                     "CODIGOPLANO = ? AND MES = ? AND CODIGOCONTA IN (SELECT CODIGOCONTA FROM L WHERE 1 = 1)")
                 .arg(ChaveLote),
             {l.empresa, l.plano, l.lote, l.empresa, l.plano, mes});
         !rs.eof(); rs.moveNext())
        saldos.insert(SemBrancosFinais(rs.field(0).toString()), {rs.field(1).toMoney(), rs.field(2).toMoney()});
    return saldos;
}

void GravaSaldoContaMes(db::Database& db, const SaldoContaMes& s, LinhaSaldo linha) {
    if (linha == LinhaSaldo::Nova)
        db.execute("INSERT INTO SALDOCONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MES, SALDOANTERIOR, DEBITO, CREDITO) "
                   "VALUES (?, ?, ?, ?, 0, ?, ?)",
                   {s.empresa, s.plano, s.conta, s.mes, ValorParaColuna(s.debito), ValorParaColuna(s.credito)});
    else
        db.execute("UPDATE SALDOCONTABIL SET DEBITO = ?, CREDITO = ? WHERE CODIGOEMP = ? AND CODIGOPLANO = ? "
                   "AND CODIGOCONTA = ? AND MES = ? ",
                   {ValorParaColuna(s.debito), ValorParaColuna(s.credito), s.empresa, s.plano, s.conta, s.mes});
}

void ApagaSaldosZerados(db::Database& db, const QString& empresa) {
    db.execute(ApagaSaldosZeradosSql(), {empresa});
}

} // namespace zeko::accounting
