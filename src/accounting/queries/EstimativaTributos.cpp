/*
 * Computes the tax estimate in steps: a check that a single validity covers the period, the
 * reading of that validity's rates, and the reading of revenue by class, whose two figures go with
 * the rates into the calculation. Amounts are held there as Exato, a sixteen-decimal integer, and
 * turn back into Money only when a finished row is rounded. The functions share no state; the date
 * VerificaVigencia returns is the key LeParametrosTributos looks up.
 */
#include "accounting/queries/EstimativaTributos.h"

#include "platform/db/Database.h"

namespace zeko::accounting {
namespace {

// An exact amount with sixteen decimals: a Money (four) times two rates of
// four decimals, each over a hundred, keeps every digit.
class Exato {
public:
    static constexpr __int128 Escala = __int128(1000000000000LL); // from Money's four decimals to sixteen

    Exato() = default;
    explicit Exato(Money m) : v_(__int128(m.units()) * Escala) {}

    // Times a percentage: x * p / 100.
    Exato porCento(Money p) const {
        // Only two rates in a row stay exact: the first leaves six spare zeros of the scale, the
        // second uses them up, and a third could be cut by the integer division.
        Exato r;
        r.v_ = v_ * p.units() / 1000000; // the rate's four decimals and the hundred; exact within sixteen decimals
        return r;
    }
    Exato operator+(Exato o) const { return de(v_ + o.v_); }
    Exato operator-(Exato o) const { return de(v_ - o.v_); }
    bool positivo() const { return v_ > 0; }

    // The cent, half away from zero.
    Money centavos() const {
        const __int128 passo = Escala * 100; // one cent
        // Integer division cuts toward zero and the remainder keeps the sign of v_, so each sign
        // has its own test: 0,125 gives q 12 with half a cent left, hence 13; -0,125 gives -13.
        __int128 q = v_ / passo;
        const __int128 resto = v_ % passo;
        if (resto * 2 >= passo) ++q;
        else if (resto * 2 <= -passo) --q;
        return Money::fromUnits(int64_t(q * 100));
    }

private:
    static Exato de(__int128 v) {
        Exato r;
        r.v_ = v;
        return r;
    }
    __int128 v_ = 0;
};

// The row before rounding. Both braced lists below fill by position, so the order of the fields
// here and in LinhaEstimativa must match theirs.
struct LinhaExata {
    Exato valor, lucroPresumido, excedente, pis, cofins, baseCsll, csll, baseIrpj, irpj, adicional;

    Exato total() const { return pis + cofins + irpj + adicional; }
    LinhaExata operator+(const LinhaExata& o) const {
        return {valor + o.valor, lucroPresumido + o.lucroPresumido, excedente + o.excedente, pis + o.pis,
                cofins + o.cofins, baseCsll + o.baseCsll, csll + o.csll, baseIrpj + o.baseIrpj,
                irpj + o.irpj, adicional + o.adicional};
    }
    // The total is rounded from its exact sum, not added from rounded cells: PIS 0,004 and COFINS
    // 0,004 show as 0,00 each, the total as 0,01.
    LinhaEstimativa centavos() const {
        return {valor.centavos(), lucroPresumido.centavos(), excedente.centavos(), pis.centavos(),
                cofins.centavos(), baseCsll.centavos(), csll.centavos(), baseIrpj.centavos(),
                irpj.centavos(), adicional.centavos(), total().centavos()};
    }
};

const QString MsgSemTributos =
    QString::fromUtf8("Não existe informações de tributos cadastrados para o período informado.");
const QString MsgDuasVigencias =
    QString::fromUtf8("Período informado deverá se restringir a uma vigência, verifique e corrija.");
const QString MsgSemTributosInicio =
    QString::fromUtf8("Não existe informações de tributos cadastrados para a data inicial informada.");

} // namespace

Estimativa CalculaEstimativa(Money receitaBruta, Money receitaFinanceira, const ParametrosTributos& p) {
    const Exato rb(receitaBruta), rf(receitaFinanceira);
    const Exato lp = rb.porCento(p.irpjBase);
    // Example: revenue of 100.000 at a base of 32% presumes 32.000; with 20.000 exempt the excess
    // is 12.000. A profit at or under the exempt part gives an excess of zero.
    const Exato pe = (lp - Exato(p.parcelaIsenta)).positivo() ? lp - Exato(p.parcelaIsenta) : Exato();
    const Exato rfPositiva = rf.positivo() ? rf : Exato();

    LinhaExata b, f;
    b.valor = rb;
    b.lucroPresumido = lp;
    b.excedente = pe;
    f.valor = rf;
    // Financial revenue is taken whole as profit and as tax base, with no presumed percentage; the
    // exempt part is deducted once, in the gross row.
    f.lucroPresumido = rf;
    f.excedente = rfPositiva;
    f.baseCsll = rf;
    f.baseIrpj = rf;
    if (p.pis) {
        b.pis = rb.porCento(p.pisPerc);
        f.pis = rf.porCento(p.pisPerc);
    }
    if (p.cofins) {
        b.cofins = rb.porCento(p.cofinsPerc);
        f.cofins = rf.porCento(p.cofinsPerc);
    }
    if (p.csll) {
        b.baseCsll = rb.porCento(p.csllBase);
        b.csll = b.baseCsll.porCento(p.csllPerc);
        f.csll = rf.porCento(p.csllPerc);
    }
    if (p.irpj) {
        b.baseIrpj = rb.porCento(p.irpjBase);
        b.irpj = b.baseIrpj.porCento(p.irpjPerc);
        f.irpj = rf.porCento(p.irpjPerc);
        b.adicional = pe.porCento(p.adicionalPerc);
        f.adicional = rfPositiva.porCento(p.adicionalPerc);
    }
    // The sum row is added before rounding, so it may differ by a cent from the two rounded rows.
    return {b.centavos(), f.centavos(), (b + f).centavos()};
}

// Example: with validities from 01/01 and 01/07, a period of 01/06 to 31/07 meets July first, then
// January as the second row, and is refused. That refusal still carries January's date, so
// acceptance is told by the empty message, not by a valid date.
VigenciaPeriodo VerificaVigencia(db::Database& banco, const QString& empresa, const QString& tipo,
                                 const QDate& inicio, const QDate& fim) {
    // The validities up to the end, latest first: the period lies within one
    // when the first of them already starts on or before the start.
    db::Recordset rs = banco.snapshot("SELECT VIGENCIA FROM PARAMTRIBEMP WHERE CODIGOEMP = ? AND TIPO = ? AND "
                                      "VIGENCIA < ? ORDER BY VIGENCIA DESC",
                                      {empresa, tipo, fim.addDays(1)});
    int n = 0;
    for (; !rs.eof(); rs.moveNext()) {
        ++n;
        const QDate vigencia = rs.field(0).toDate();
        if (vigencia <= inicio) return {vigencia, n == 1 ? QString() : MsgDuasVigencias};
    }
    return {{}, n == 0 ? MsgSemTributos : MsgSemTributosInicio};
}

std::optional<ParametrosTributos> LeParametrosTributos(db::Database& banco, const QString& empresa,
                                                       const QString& tipo, const QDate& vigencia) {
    // A range of one day instead of equality finds the row even when VIGENCIA carries a time.
    db::Recordset rs = banco.snapshot(
        "SELECT PIS, PISPERC, COFINS, COFINSPERC, CSLL, CSLLPERC, CSLLPERCBCPRES, IRFP, IRFPPERC, IRFPPERCBCPRES, "
        "IRFPVALPARCEXC, IRFPPERCPARCEXC FROM PARAMTRIBEMP WHERE CODIGOEMP = ? AND TIPO = ? AND VIGENCIA >= ? "
        "AND VIGENCIA < ?",
        {empresa, tipo, vigencia, vigencia.addDays(1)});
    if (rs.eof()) return std::nullopt;
    auto sim = [&rs](const char* c) { return rs[c].toString().trimmed() == "S"; };
    auto valor = [&rs](const char* c) { return rs[c].isNull() ? Money() : rs[c].toMoney(); };
    ParametrosTributos p;
    p.vigencia = vigencia;
    p.pis = sim("PIS");
    p.cofins = sim("COFINS");
    p.csll = sim("CSLL");
    p.irpj = sim("IRFP");
    p.pisPerc = valor("PISPERC");
    p.cofinsPerc = valor("COFINSPERC");
    p.csllPerc = valor("CSLLPERC");
    p.csllBase = valor("CSLLPERCBCPRES");
    p.irpjPerc = valor("IRFPPERC");
    p.irpjBase = valor("IRFPPERCBCPRES");
    p.parcelaIsenta = valor("IRFPVALPARCEXC");
    p.adicionalPerc = valor("IRFPPERCPARCEXC");
    return p;
}

ReceitasClassificadas LeReceitasClassificadas(db::Database& banco, const QString& empresa, const QString& plano,
                                              const QDate& inicio, const QDate& fim, bool efetivo) {
    // Per class, debits and credits in one statement; an account in both
    // classes counts in each.
    Money debito[2], credito[2];
    // The class becomes the index into debito and credito; ELSE can only mean RF because both
    // statements keep to RB and RF.
    const QString classe = "CASE WHEN S.CLASSE = 'RB' THEN 0 ELSE 1 END";
    db::Recordset rs;
    if (efetivo) {
        // Whole months: 15/03 to 10/05 reads from 01/03 up to, not including, 01/06.
        const QDate primeiro(inicio.year(), inicio.month(), 1);
        const QDate depois = QDate(fim.year(), fim.month(), 1).addMonths(1);
        rs = banco.snapshot("SELECT " + classe + ", SUM(B.DEBITO), SUM(B.CREDITO) FROM SALDOCONTABIL B, "
                                                 "CCSEGREGADA S WHERE B.CODIGOEMP = ? AND B.CODIGOPLANO = ? AND B.MES >= ? AND B.MES < ? "
                                                 "AND S.CODIGOEMP = B.CODIGOEMP AND S.CODIGOPLANO = B.CODIGOPLANO "
                                                 "AND S.CODIGOCONTA = B.CODIGOCONTA AND S.CLASSE IN ('RB', 'RF') GROUP BY S.CLASSE",
                            {empresa, plano, primeiro, depois});
        for (; !rs.eof(); rs.moveNext()) {
            const int i = rs.field(0).toInt();
            debito[i] += rs.field(1).toMoney();
            credito[i] += rs.field(2).toMoney();
        }
    } else {
        // The upper bound is the day after fim, excluded, so entries with a time on the last day
        // still count.
        rs = banco.snapshot("SELECT " + classe + ", L.SINAL, SUM(L.VALOR) FROM LOTEDETALHE L, CCSEGREGADA S "
                                                 "WHERE L.CODIGOEMP = ? AND L.CODIGOPLANO = ? AND L.DATALANCAMENTO >= ? "
                                                 "AND L.DATALANCAMENTO < ? AND S.CODIGOEMP = L.CODIGOEMP AND S.CODIGOPLANO = L.CODIGOPLANO "
                                                 "AND S.CODIGOCONTA = L.CODIGOCONTA AND S.CLASSE IN ('RB', 'RF') "
                                                 "GROUP BY S.CLASSE, L.SINAL",
                            {empresa, plano, inicio, fim.addDays(1)});
        // A class may come in several rows, one per sign, so the amounts are added up rather than
        // set.
        for (; !rs.eof(); rs.moveNext()) {
            const int i = rs.field(0).toInt();
            // Any sign other than a debit counts as a credit.
            (rs.field(1).toString().trimmed() == "D" ? debito[i] : credito[i]) += rs.field(2).toMoney();
        }
    }
    return {credito[0] - debito[0], credito[1] - debito[1]};
}

} // namespace zeko::accounting
