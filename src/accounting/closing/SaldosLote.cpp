#include "accounting/closing/SaldosLote.h"

#include "accounting/common/ChaveLote.h"
#include "common/Conversoes.h"
#include "common/Textos.h"
#include "platform/db/Database.h"

namespace zeko::accounting {

std::vector<MovimentoConta> MovimentosDoLote(db::Database& db, const ContextoLote& l) {
    std::vector<MovimentoConta> movimentos;
    for (db::Recordset rs = db.snapshot(
             QString("SELECT CODIGOCONTA, SUM(CASE WHEN SINAL = 'D' THEN VALOR ELSE 0 END) AS DEBITO, "
                     "SUM(CASE WHEN SINAL = 'D' THEN 0 ELSE VALOR END) AS CREDITO FROM LOTEDETALHE WHERE %1"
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
    for (db::Recordset rs = db.snapshot(
             QString("SELECT CODIGOCONTA, DEBITO, CREDITO FROM SALDOCONTABIL WHERE CODIGOEMP = ? AND "
                     "CODIGOPLANO = ? AND MES = ? AND CODIGOCONTA IN (SELECT CODIGOCONTA FROM LOTEDETALHE "
                     "WHERE %1)")
                 .arg(ChaveLote),
             {l.empresa, l.plano, mes, l.empresa, l.plano, l.lote});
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

} // namespace zeko::accounting
