#include "accounting/costs/ConciliacaoInventario.h"

#include "common/OrdemTexto.h"
#include "common/Textos.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QMap>
#include <algorithm>

namespace zeko::accounting {

namespace {

// The three roles of an item's account and the inventory value each takes.
struct Papel {
    const char* conta;
    const char* valor;
};
const Papel Papeis[3] = {{"A.ADCIT_CONTA_ESTQ", "I.ARICD_VALOR_1"},
                         {"A.ADCIT_CONTA_REC", "I.ARICD_VALOR_REC_1"},
                         {"A.ADCIT_CONTA_PROC", "I.ARICD_VALOR_PROC1"}};

// The inventory rows of the date joined to their cost items (the item's
// accounts are those of its unit) and, by the family kind, to the item's
// family, with their values appended to `v`; `conta` bounds the role's
// account column, its values the caller's. The item and family ranges are
// codes with letters, in the reader's order. The description of the item
// register joins too when `descricao`.
QString DeOnde(const CriteriosInventario& c, const Papel& p, const QString& conta, bool descricao, db::Params& v) {
    QString s = " FROM LVFARICD I INNER JOIN CSTADCIT A ON A.ADCIT_EMPRESA = I.ARICD_EMPRESA "
                "AND A.ADCIT_UNIDADE = I.ARICD_UNIDADE AND A.ADCIT_COD_ITEM = I.ARICD_COD_ITEM";
    if (!c.familiaVendas || descricao) s += " INNER JOIN ENGAITCD E ON E.AITCD_COD_ITEM = A.ADCIT_COD_ITEM";
    if (c.familiaVendas) s += " INNER JOIN VNDADFIT F ON F.ADFIT_COD_ITEM = A.ADCIT_COD_ITEM";
    const QString familia = c.familiaVendas ? "F.ADFIT_FAM_VENDA" : "E.AITCD_COMMC_CODE";
    v.push_back(c.empresa);
    v.push_back(c.inventario.toString("yyyyMMdd"));
    s += " WHERE I.ARICD_EMPRESA = ? AND I.ARICD_DATA_INV = ? AND " +
         FaixaSql("A.ADCIT_COD_ITEM", c.itemInicial, c.itemFinal, v);
    s += " AND " + FaixaSql(familia, c.familiaInicial, c.familiaFinal, v);
    return s + " AND " + QString::fromUtf8(p.conta) + conta;
}

Money SaldoContabil(db::Database& db, const CriteriosInventario& c, const QString& conta) {
    const QDate inicio(c.inventario.year(), c.inventario.month(), 1);
    if (!c.calculado) {
        // The account's closing balance of the inventory's month.
        const db::Recordset rs = db.snapshot("SELECT SALDOANTERIOR, CREDITO, DEBITO FROM SALDOCONTABIL WHERE CODIGOEMP = ? "
                                             "AND CODIGOPLANO = ? AND CODIGOCONTA = ? AND MES >= ? AND MES < ?",
                                             {c.empresa, c.plano, conta, inicio, inicio.addMonths(1)});
        if (rs.eof()) return Money();
        return rs["SALDOANTERIOR"].toMoney() - rs["CREDITO"].toMoney() + rs["DEBITO"].toMoney();
    }
    // Every entry line up to the month's end, whatever the state of its batch.
    db::Recordset rs = db.snapshot("SELECT SINAL, SUM(VALOR) AS VALOR FROM LOTEDETALHE WHERE CODIGOEMP = ? "
                                   "AND CODIGOPLANO = ? AND CODIGOCONTA = ? AND DATALANCAMENTO < ? GROUP BY SINAL",
                                   {c.empresa, c.plano, conta, inicio.addMonths(1)});
    Money saldo;
    for (; !rs.eof(); rs.moveNext()) {
        const QString sinal = rs["SINAL"].toString().trimmed();
        if (sinal == "D") saldo += rs["VALOR"].toMoney();
        else if (sinal == "C") saldo -= rs["VALOR"].toMoney();
    }
    return saldo;
}

std::vector<ItemInventario> LeItens(db::Database& db, const CriteriosInventario& c, const QString& conta) {
    QStringList partes;
    db::Params p;
    for (const Papel& papel : Papeis) {
        partes << "SELECT A.ADCIT_COD_ITEM AS CODITEM, E.AITCD_DESCRICAO AS DESCITEM, SUM(" +
                      QString::fromUtf8(papel.valor) + ") AS VALORESTQ" + DeOnde(c, papel, " = ?", true, p) +
                      " GROUP BY A.ADCIT_COD_ITEM, E.AITCD_DESCRICAO";
        p.push_back(conta + " ");
    }
    db::Recordset rs = db.snapshot(partes.join(" UNION ALL ") + " ORDER BY 1", p);
    // One row per role the account holds the item in: summed per item.
    QMap<QString, ItemInventario> itens;
    for (; !rs.eof(); rs.moveNext()) {
        const QString codigo = SemBrancosFinais(rs["CODITEM"].toString());
        ItemInventario& i = itens[codigo];
        i.codigo = codigo;
        i.descricao = SemBrancosFinais(rs["DESCITEM"].toString());
        i.valor += rs["VALORESTQ"].toMoney();
    }
    std::vector<ItemInventario> r;
    for (const ItemInventario& i : itens)
        if (!i.valor.isZero()) r.push_back(i);
    // Listed in the reader's order, the same on both databases.
    std::sort(r.begin(), r.end(),
              [](const ItemInventario& a, const ItemInventario& b) { return AntesNaOrdem(a.codigo, b.codigo); });
    return r;
}

} // namespace

std::vector<ContaInventario> LeConciliacaoInventario(db::Database& db, const CriteriosInventario& c) {
    QStringList partes;
    db::Params p;
    for (const Papel& papel : Papeis) {
        partes << "SELECT " + QString::fromUtf8(papel.conta) + " AS CONTAESTQ, SUM(" + QString::fromUtf8(papel.valor) +
                      ") AS SALDOATUAL" +
                      DeOnde(c, papel, " >= ? AND " + QString::fromUtf8(papel.conta) + " <= ?", false, p) +
                      " GROUP BY " + QString::fromUtf8(papel.conta);
        p.push_back(c.contaInicial.leftJustified(10, ' ', true) + " ");
        p.push_back(c.contaFinal.leftJustified(10, ' ', true) + "Z");
    }
    db::Recordset rs = db.snapshot(partes.join(" UNION ALL ") + " ORDER BY 1", p);
    // The rows of an account's roles summed; listed only when one is not zero.
    struct Soma {
        Money valor;
        bool listada = false;
    };
    QMap<QString, Soma> contas;
    for (; !rs.eof(); rs.moveNext()) {
        const Money v = rs["SALDOATUAL"].toMoney();
        Soma& s = contas[rs["CONTAESTQ"].toString().left(10).leftJustified(10, ' ')];
        s.valor += v;
        s.listada = s.listada || !v.isZero();
    }
    std::vector<ContaInventario> r;
    for (auto i = contas.cbegin(); i != contas.cend(); ++i) {
        if (!i->listada) continue;
        ContaInventario conta{i.key(), i->valor, SaldoContabil(db, c, i.key()), {}};
        if (c.detalhado) conta.itens = LeItens(db, c, i.key());
        r.push_back(std::move(conta));
    }
    return r;
}

} // namespace zeko::accounting
