#include "accounting/queries/BalanceteMensal.h"

#include "common/Textos.h"
#include "platform/db/Database.h"

#include <QHash>
#include <algorithm>

namespace zeko::accounting {
namespace {

struct Figuras {
    Money anterior;
    std::vector<Money> debito, credito;
    bool movimento = false;

    void soma(const Figuras& o) {
        anterior += o.anterior;
        for (size_t i = 0; i < debito.size(); ++i) {
            debito[i] += o.debito[i];
            credito[i] += o.credito[i];
        }
        movimento = movimento || o.movimento;
    }
};

// Every account's figures by right-trimmed code, sorted, so that the accounts
// under a synthetic code are one run.
class PorConta {
public:
    explicit PorConta(size_t meses) : meses_(meses) {}
    Figuras& operator[](const QString& conta) {
        auto it = indice_.find(conta);
        if (it == indice_.end()) {
            it = indice_.insert(conta, contas_.size());
            Figuras f;
            f.debito.assign(meses_, Money());
            f.credito.assign(meses_, Money());
            contas_.push_back({conta, std::move(f)});
        }
        return contas_[*it].second;
    }
    void ordena() {
        std::sort(contas_.begin(), contas_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        indice_.clear();
    }
    Figuras de(const QString& codigo, bool analitica) const {
        Figuras soma;
        soma.debito.assign(meses_, Money());
        soma.credito.assign(meses_, Money());
        auto it = std::lower_bound(contas_.begin(), contas_.end(), codigo,
                                   [](const auto& e, const QString& c) { return e.first < c; });
        for (; it != contas_.end() && (analitica ? it->first == codigo : it->first.startsWith(codigo)); ++it)
            soma.soma(it->second);
        return soma;
    }

private:
    size_t meses_;
    std::vector<std::pair<QString, Figuras>> contas_;
    QHash<QString, size_t> indice_;
};

// The company condition: the current company, or the companies the user may open.
QString Empresas(const CriteriosBalanceteMensal& c, const QString& tabela, db::Params& p) {
    if (!c.grupo) {
        p.push_back(c.empresa);
        return tabela + ".CODIGOEMP = ? ";
    }
    p.push_back(c.matricula);
    return "EXISTS (SELECT 1 FROM PERMISSAO P WHERE P.CODIGOEMP = " + tabela + ".CODIGOEMP AND P.MATRICULA = ?) ";
}

const char* SemEncerramento = " AND NOT EXISTS (SELECT 1 FROM LOTECONTABIL B WHERE B.CODIGOEMP = D.CODIGOEMP "
                              "AND B.CODIGOPLANO = D.CODIGOPLANO AND B.CODIGOLOTE = D.CODIGOLOTE "
                              "AND B.LOTEENCANUAL = 'S') ";

void LeMovimento(db::Database& banco, const CriteriosBalanceteMensal& c, const std::vector<QDate>& meses,
                 PorConta& figuras) {
    QHash<QString, int> indiceMes;
    for (size_t i = 0; i < meses.size(); ++i) indiceMes.insert(meses[i].toString("yyyyMM"), int(i));
    db::Params p;
    const QString mes = "TO_CHAR(D.DATALANCAMENTO, 'YYYYMM')";
    QString sql = "SELECT D.CODIGOCONTA, " + mes + " AS DATALAN, D.SINAL, SUM(D.VALOR) AS VALORLAN "
                                                   "FROM LOTEDETALHE D WHERE " +
                  Empresas(c, "D", p) +
                  "AND D.CODIGOPLANO = ? AND D.DATALANCAMENTO >= ? AND D.DATALANCAMENTO < ? ";
    p.insert(p.end(), {c.plano, c.inicio, c.fim.addDays(1)});
    if (c.semEncerramento) sql += SemEncerramento;
    sql += "GROUP BY D.CODIGOCONTA, " + mes + ", D.SINAL";
    db::Recordset rs = banco.snapshot(sql, p);
    for (; !rs.eof(); rs.moveNext()) {
        Figuras& f = figuras[SemBrancosFinais(rs.field(0).toString())];
        f.movimento = true;
        const auto m = indiceMes.constFind(rs.field(1).toString().trimmed());
        if (m == indiceMes.constEnd()) continue;
        const Money v = rs.field(3).toMoney();
        (rs.field(2).toString().trimmed() == "D" ? f.debito : f.credito)[size_t(*m)] += v;
    }
}

void LeAberturas(db::Database& banco, const CriteriosBalanceteMensal& c, PorConta& figuras) {
    db::Params p;
    QString sql;
    const QDate mes(c.inicio.year(), c.inicio.month(), 1);
    if (c.saldo == SaldoInicial::Calculado) {
        sql = "SELECT D.CODIGOCONTA, D.SINAL, SUM(D.VALOR) FROM LOTEDETALHE D WHERE " + Empresas(c, "D", p) +
              "AND D.CODIGOPLANO = ? AND D.DATALANCAMENTO < ? ";
        p.insert(p.end(), {c.plano, c.inicio});
        if (c.semEncerramento) sql += SemEncerramento;
        sql += "GROUP BY D.CODIGOCONTA, D.SINAL";
        db::Recordset rs = banco.snapshot(sql, p);
        for (; !rs.eof(); rs.moveNext()) {
            const QString sinal = rs.field(1).toString().trimmed();
            if (sinal != "D" && sinal != "C") continue;
            Figuras& f = figuras[SemBrancosFinais(rs.field(0).toString())];
            f.anterior += sinal == "D" ? rs.field(2).toMoney() : -rs.field(2).toMoney();
        }
        return;
    }
    if (c.semEncerramento && c.inicio.month() == 1) {
        // December before its annual closing.
        sql = "SELECT V.CODIGOCONTA, SUM(V.SALDOATUAL) FROM VIEWSALDOANTENC V WHERE " + Empresas(c, "V", p) +
              "AND V.CODIGOPLANO = ? AND V.MES = ? GROUP BY V.CODIGOCONTA";
        p.insert(p.end(), {c.plano, mes.addMonths(-1).toString("yyyyMM")});
    } else {
        sql = "SELECT S.CODIGOCONTA, SUM(S.SALDOANTERIOR) FROM SALDOCONTABIL S WHERE " + Empresas(c, "S", p) +
              "AND S.CODIGOPLANO = ? AND S.MES >= ? AND S.MES < ? GROUP BY S.CODIGOCONTA";
        p.insert(p.end(), {c.plano, mes, mes.addMonths(1)});
    }
    db::Recordset rs = banco.snapshot(sql, p);
    for (; !rs.eof(); rs.moveNext())
        figuras[SemBrancosFinais(rs.field(0).toString())].anterior += rs.field(1).toMoney();
}

} // namespace

BalanceteMensal LeBalanceteMensal(db::Database& banco, const CriteriosBalanceteMensal& c) {
    BalanceteMensal r;
    r.meses = MesesDoPeriodo(c.inicio, c.fim);
    const size_t m = r.meses.size();
    // The list is the current company's plan, and only when the user may open it.
    QString sql = "SELECT D.CODIGOCONTA, D.DESCRICAO, D.GRAU FROM PLANODETALHE D, PERMISSAO P "
                  "WHERE D.CODIGOEMP = ? AND D.CODIGOPLANO = ? AND RTRIM(D.CODIGOCONTA) >= RTRIM(?) "
                  "AND RTRIM(D.CODIGOCONTA) <= RTRIM(?) ";
    if (c.contas == ContasBalancete::Analiticas) sql += "AND D.GRAU = '5' ";
    else if (c.contas == ContasBalancete::Sinteticas) sql += "AND D.GRAU <> '5' ";
    sql += "AND D.CODIGOEMP = P.CODIGOEMP AND P.MATRICULA = ? ORDER BY D.CODIGOCONTA, D.GRAU";
    db::Recordset contas =
        banco.snapshot(sql, {c.empresa, c.plano, c.contaInicial, c.contaFinal, c.matricula});
    if (contas.eof()) return r;
    PorConta figuras(m);
    LeMovimento(banco, c, r.meses, figuras);
    LeAberturas(banco, c, figuras);
    figuras.ordena();
    for (; !contas.eof(); contas.moveNext()) {
        LinhaBalanceteMensal l;
        l.conta = contas.field(0).toString();
        l.descricao = contas.field(1).toString();
        l.analitica = contas.field(2).toString().trimmed() == "5";
        const Figuras f = figuras.de(SemBrancosFinais(l.conta), l.analitica);
        if (c.linhas == LinhasBalancete::ComMovimento && !f.movimento) continue;
        l.anterior = f.anterior;
        l.saldo.resize(m);
        Money saldo = f.anterior;
        for (size_t i = 0; i < m; ++i) {
            l.saldo[i] = saldo;
            saldo += f.debito[i] - f.credito[i];
            l.totalDebito += f.debito[i];
            l.totalCredito += f.credito[i];
        }
        l.debito = f.debito;
        l.credito = f.credito;
        if (c.linhas == LinhasBalancete::ComSaldoOuMovimento && l.anterior.isZero() && l.totalDebito.isZero() &&
            l.totalCredito.isZero())
            continue;
        r.linhas.push_back(std::move(l));
    }
    return r;
}

} // namespace zeko::accounting
