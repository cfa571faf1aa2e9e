#include "accounting/common/ContabilFixture.h"

#include "accounting/costs/ConciliacaoInventario.h"
#include "platform/db/Database.h"

using namespace zeko;
using namespace zeko::accounting;
using zeko::test::ContabilFixture;

namespace {

class ConciliacaoInventarioTest : public ContabilFixture {
protected:
    void SetUp() override {
        ContabilFixture::SetUp();
        c.empresa = "01";
        c.plano = "001";
        c.inventario = {2024, 3, 31};
        c.familiaFinal = "ZZZZZZZZZZ";
        c.itemFinal = "ZZZZZZZZZZZZZZZZ";
        c.contaFinal = "ZZZZZZZZZZ";
    }
    // An item of unit U1 with its stock, receiving and in-process accounts.
    void item(const char* codigo, const char* familia, const char* venda, const char* estq, const char* rec,
              const char* proc) {
        sql("INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO, AITCD_COMMC_CODE) VALUES (?, ?, ?)",
            {codigo, QString("ITEM ") + codigo, familia});
        sql("INSERT INTO VNDADFIT (ADFIT_COD_ITEM, ADFIT_FAM_VENDA) VALUES (?, ?)", {codigo, venda});
        sql("INSERT INTO CSTADCIT (ADCIT_EMPRESA, ADCIT_UNIDADE, ADCIT_COD_ITEM, ADCIT_CONTA_ESTQ, ADCIT_CONTA_REC, "
            "ADCIT_CONTA_PROC) VALUES ('01', 'U1', ?, ?, ?, ?)",
            {codigo, QString(estq) + " ", QString(rec) + " ", QString(proc) + " "});
    }
    void inventario(const char* codigo, const char* data, const char* estq, const char* rec, const char* proc) {
        sql("INSERT INTO LVFARICD (ARICD_EMPRESA, ARICD_UNIDADE, ARICD_COD_ITEM, ARICD_DATA_INV, ARICD_VALOR_1, "
            "ARICD_VALOR_REC_1, ARICD_VALOR_PROC1) VALUES ('01', 'U1', ?, ?, ?, ?, ?)",
            {codigo, data, *Money::parse(estq), *Money::parse(rec), *Money::parse(proc)});
    }
    QString descreve() {
        QStringList partes;
        for (const ContaInventario& a : LeConciliacaoInventario(banco(), c)) {
            QStringList itens;
            for (const ItemInventario& i : a.itens) itens << i.codigo + "=" + i.valor.toPlain();
            partes << a.conta.trimmed() + ":" + a.inventario.toPlain() + "/" + a.contabil.toPlain() + "/" +
                          a.diferenca().toPlain() + "[" + itens.join(",") + "]";
        }
        return partes.join(" ");
    }
    CriteriosInventario c;
};

} // namespace

// Each role's value goes to the item's account of that role; an item held in
// one account in two roles gives one item row with both; the values of
// another date, items of value zero and accounts whose values are all zero
// are left out; values that cancel still list the account.
TEST_F(ConciliacaoInventarioTest, InventoryPerAccountAndItem) {
    item("A", "F1", "V1", "1101", "1102", "1101");
    item("B", "F1", "V2", "1101", "1102", "1103");
    item("C", "F2", "V1", "1104", "1104", "1104");
    inventario("A", "20240331", "100", "5", "20");
    inventario("B", "20240331", "0", "0", "100");
    inventario("A", "20240229", "999", "999", "999");
    inventario("C", "20240331", "100", "0", "-100");
    EXPECT_EQ(descreve(), "1101:120.00/0.00/-120.00[A=120.00] 1102:5.00/0.00/-5.00[A=5.00] "
                          "1103:100.00/0.00/-100.00[B=100.00] 1104:0.00/0.00/0.00[]");
    // The family and item ranges, by material or by sales family.
    c.familiaFinal = "F1";
    c.itemInicial = "B";
    EXPECT_EQ(descreve(), "1103:100.00/0.00/-100.00[B=100.00]");
    c.familiaVendas = true;
    c.familiaInicial = "V1";
    c.familiaFinal = "V1";
    c.itemInicial = "";
    c.detalhado = false;
    EXPECT_EQ(descreve(), "1101:120.00/0.00/-120.00[] 1102:5.00/0.00/-5.00[] 1104:0.00/0.00/0.00[]");
    // The account range bounds the 10-character codes.
    c.contaInicial = "1102";
    c.contaFinal = "1103";
    EXPECT_EQ(descreve(), "1102:5.00/0.00/-5.00[]");
    c.inventario = {2024, 3, 30};
    EXPECT_EQ(descreve(), "");
}

// The ledger balance: the closing balance of the inventory's month
// ("Efetivo"), or every entry line of any batch up to the month's end
// ("Calculado"), debits minus credits, other signs ignored.
TEST_F(ConciliacaoInventarioTest, LedgerBalanceOfTheMonth) {
    item("A", "F1", "V1", "1101000001", "1101000001", "1101000001");
    inventario("A", "20240315", "100", "0", "0");
    sql("INSERT INTO SALDOCONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MES, SALDOANTERIOR, DEBITO, CREDITO) "
        "VALUES ('01', '001', '1101000001', ?, 1000, 250, 20)",
        {QDate(2024, 3, 1)});
    c.inventario = {2024, 3, 15};
    EXPECT_EQ(descreve(), "1101000001:100.00/1230.00/1130.00[A=100.00]");
    c.calculado = true;
    lote("0000000001", "N");
    linha("0000000001", 1, {2023, 12, 10}, "1101000001", "40", "D");
    linha("0000000001", 2, {2024, 3, 31}, "1101000001", "15", "C");
    linha("0000000001", 3, {2024, 4, 1}, "1101000001", "70", "D"); // next month
    linha("0000000001", 4, {2024, 3, 5}, "1101000001", "9", "X");
    EXPECT_EQ(descreve(), "1101000001:100.00/25.00/-75.00[A=100.00]");
    // "Efetivo" without a balance row in the month: zero.
    c.calculado = false;
    c.inventario = {2024, 4, 15};
    inventario("A", "20240415", "10", "0", "0");
    EXPECT_EQ(descreve(), "1101000001:10.00/0.00/-10.00[A=10.00]");
}

// Items and families beginning with an accented letter: the default ranges
// reach them, a bounded range files them with their base letter, and an
// account's items are listed in the reader's order.
TEST_F(ConciliacaoInventarioTest, FaixasDeTextoNaOrdemDoLeitor) {
    const QString agua = QString::fromUtf8("ÁGUA"), edi = QString::fromUtf8("ÉDI");
    item("B", "F1", "V1", "1101", "1102", "1103");
    sql("INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO, AITCD_COMMC_CODE) VALUES (?, 'ITEM', ?)", {agua, edi});
    sql("INSERT INTO VNDADFIT (ADFIT_COD_ITEM, ADFIT_FAM_VENDA) VALUES (?, ?)", {agua, edi});
    sql("INSERT INTO CSTADCIT (ADCIT_EMPRESA, ADCIT_UNIDADE, ADCIT_COD_ITEM, ADCIT_CONTA_ESTQ, ADCIT_CONTA_REC, "
        "ADCIT_CONTA_PROC) VALUES ('01', 'U1', ?, '1101 ', '1102 ', '1103 ')",
        {agua});
    inventario("B", "20240331", "10", "0", "0");
    sql("INSERT INTO LVFARICD (ARICD_EMPRESA, ARICD_UNIDADE, ARICD_COD_ITEM, ARICD_DATA_INV, ARICD_VALOR_1, "
        "ARICD_VALOR_REC_1, ARICD_VALOR_PROC1) VALUES ('01', 'U1', ?, '20240331', 7, 0, 0)",
        {agua});
    c.detalhado = true;
    const QString ambos = QString::fromUtf8("1101:17.00/0.00/-17.00[ÁGUA=7.00,B=10.00]");
    const struct {
        bool vendas;
        const char *familiaInicial, *familiaFinal, *itemInicial, *itemFinal;
        QString esperado;
    } casos[] = {
        {false, "", "ZZZZZZZZZZ", "", "ZZZZZZZZZZZZZZZZ", ambos},
        {true, "", "ZZZZZZZZZZ", "", "ZZZZZZZZZZZZZZZZ", ambos},
        {false, "E", "EZ", "", "ZZZZZZZZZZZZZZZZ", QString::fromUtf8("1101:7.00/0.00/-7.00[ÁGUA=7.00]")},
        {true, "D", "F", "A", "AZ", QString::fromUtf8("1101:7.00/0.00/-7.00[ÁGUA=7.00]")},
        {false, "", "ZZZZZZZZZZ", "B", "ZZZZZZZZZZZZZZZZ", "1101:10.00/0.00/-10.00[B=10.00]"},
    };
    for (const auto& caso : casos) {
        c.familiaVendas = caso.vendas;
        c.familiaInicial = QString::fromUtf8(caso.familiaInicial);
        c.familiaFinal = QString::fromUtf8(caso.familiaFinal);
        c.itemInicial = QString::fromUtf8(caso.itemInicial);
        c.itemFinal = QString::fromUtf8(caso.itemFinal);
        c.contaFinal = "1101";
        c.contaInicial = "1101";
        EXPECT_EQ(descreve(), caso.esperado) << caso.familiaInicial << " " << caso.itemInicial;
    }
}
