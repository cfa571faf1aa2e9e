#include "accounting/queries/LeitorBalancete.h"

#include "accounting/queries/FigurasPorConta.h"

#include "common/Textos.h"
#include "accounting/queries/TextosLidos.h"
#include "platform/db/Database.h"
#include "platform/db/TextReader.h"

#include <QHash>
#include <algorithm>
#include <string>
#include <string_view>

namespace zeko::accounting {
namespace {

struct Figuras {
    Money anterior, debito, credito;
    int linhasSaldo = 0; // stored balance rows behind the figures

    Figuras& operator+=(const Figuras& o) {
        anterior += o.anterior;
        debito += o.debito;
        credito += o.credito;
        linhasSaldo += o.linhasSaldo;
        return *this;
    }
};

// Keyed by the statement's bytes: no string is made for an account's figures.
using FigurasPorConta = PorConta<Figuras, std::string>;

// A code's bytes without their trailing blanks.
std::string_view CodigoLido(QByteArrayView t) {
    qsizetype n = t.size();
    while (n > 0 && t[n - 1] == ' ') --n;
    return std::string_view(t.data(), size_t(n));
}

const char* const ColunasAtributo[5] = {"RESULTADO", "INCIDEIRRF", "EXIGECCUSTO", "EXIGEAPLICACAO", "ENCERRAMENTO"};

// The ticked attributes as conditions on the chart's row `t`.
QString condicaoAtributos(const CriteriosBalancete& c, const QString& t) {
    QString sql;
    for (int i = 0; i < 5; ++i)
        if (c.atributos[i]) sql += "AND " + t + "." + ColunasAtributo[i] + " = 'S' ";
    return sql;
}

// Rows of table `t` whose account bears every ticked attribute; empty when none is ticked.
QString soComAtributos(const CriteriosBalancete& c, const QString& t) {
    const QString condicao = condicaoAtributos(c, "A");
    if (condicao.isEmpty()) return {};
    return "AND EXISTS (SELECT 1 FROM PLANODETALHE A WHERE A.CODIGOEMP = " + t + ".CODIGOEMP AND A.CODIGOPLANO = " +
           t + ".CODIGOPLANO AND A.CODIGOCONTA = " + t + ".CODIGOCONTA " + condicao + ") ";
}

// A sign's amount into debit or credit; other signs count nowhere.
void somaSinal(Money& debito, Money& credito, char sinal, Money valor) {
    if (sinal == 'D') debito += valor;
    else if (sinal == 'C') credito += valor;
}

// The figures of a trial balance from the entry lines, in one statement: the
// period's sums per account and sign, and the openings (stored rows of the
// first month, or the sums before the period).
FigurasPorConta LeFigurasLancamentos(db::Database& banco, const CriteriosBalancete& c) {
    FigurasPorConta figuras;
    const QDate primeiroMes = c.inicio.addMonths(1);
    enum Origem {
        Movimento = 1,
        Anterior = 2,
        Saldo = 3
    };
    // An account list keeps the rows of its accounts.
    const bool lista = !c.listaContas.isEmpty();
    auto soDaLista = [](const QString& t) {
        return "AND EXISTS (SELECT 1 FROM CCRELATORIODET R WHERE R.CODIGOEMP = " + t + ".CODIGOEMP "
                                                                                       "AND R.RELATORIO = ? AND R.CODIGOPLANO = " +
               t + ".CODIGOPLANO AND R.CODIGOCONTA = " + t +
               ".CODIGOCONTA) ";
    };
    QString sql;
    db::Params p;
    if (c.saldo == SaldoInicial::Efetivo) {
        p = {c.empresa, c.plano, c.inicio, primeiroMes};
        QString saldos = "SELECT CODIGOCONTA, 3 AS ORIGEM, NULL AS SINAL, SALDOANTERIOR AS VALOR FROM SALDOCONTABIL "
                         "WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND MES >= ? AND MES < ? ";
        if (lista) {
            saldos += soDaLista("SALDOCONTABIL");
            p.push_back(c.listaContas);
        }
        saldos += soComAtributos(c, "SALDOCONTABIL");
        QString movimento = "SELECT CODIGOCONTA, 1, SINAL, SUM(VALOR) FROM LOTEDETALHE "
                            "WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND DATALANCAMENTO >= ? AND DATALANCAMENTO < ? ";
        p.insert(p.end(), {c.empresa, c.plano, c.inicio, c.fim()});
        if (lista) {
            movimento += soDaLista("LOTEDETALHE");
            p.push_back(c.listaContas);
        }
        movimento += soComAtributos(c, "LOTEDETALHE");
        sql = saldos + "UNION ALL " + movimento + "GROUP BY CODIGOCONTA, SINAL";
    } else {
        // The origin is named in a derived table: a server does not take two
        // bound values for one grouped expression.
        p = {c.inicio, c.empresa, c.plano, c.fim()};
        sql = "SELECT CODIGOCONTA, ORIGEM, SINAL, SUM(VALOR) FROM ("
              "SELECT CODIGOCONTA, CASE WHEN DATALANCAMENTO < ? THEN 2 ELSE 1 END AS ORIGEM, SINAL, VALOR "
              "FROM LOTEDETALHE WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND DATALANCAMENTO < ? ";
        if (lista) {
            sql += soDaLista("LOTEDETALHE");
            p.push_back(c.listaContas);
        }
        sql += soComAtributos(c, "LOTEDETALHE");
        sql += ") M GROUP BY CODIGOCONTA, ORIGEM, SINAL";
    }
    // Rows of one account come together (its signs): they add to its last entry.
    for (db::TextReader rs(banco, sql, p); rs.next();) {
        Figuras& f = figuras[CodigoLido(rs.text(0))];
        const qint64 origem = InteiroLido(rs.text(1));
        if (origem == Saldo) {
            f.anterior += ValorLido(rs.text(3));
            ++f.linhasSaldo;
            continue;
        }
        if (origem != Movimento && origem != Anterior) continue;
        // Only a debit or a credit counts: the amount of any other sign is not read.
        const char sinal = SinalLido(rs.text(2));
        if (sinal == 0) continue;
        const Money valor = ValorLido(rs.text(3));
        if (origem == Movimento) somaSinal(f.debito, f.credito, sinal, valor);
        else f.anterior += sinal == 'D' ? valor : Money() - valor;
    }
    figuras.ordena();
    return figuras;
}

FigurasPorConta LeFigurasSaldos(db::Database& banco, const CriteriosBalancete& c) {
    FigurasPorConta figuras;
    const QDate mes(c.inicio.year(), c.inicio.month(), 1);
    for (db::TextReader rs(banco,
                           "SELECT CODIGOCONTA, SALDOANTERIOR, DEBITO, CREDITO FROM SALDOCONTABIL "
                           "WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND MES >= ? AND MES < ? " +
                               soComAtributos(c, "SALDOCONTABIL"),
                           {c.empresa, c.plano, mes, mes.addMonths(1)});
         rs.next();) {
        Figuras& f = figuras[CodigoLido(rs.text(0))];
        f.anterior += ValorLido(rs.text(1));
        f.debito += ValorLido(rs.text(2));
        f.credito += ValorLido(rs.text(3));
        ++f.linhasSaldo;
    }
    figuras.ordena();
    return figuras;
}

// The chart's accounts of the ranges in code order, each with its figures
// (its own, or for a synthetic account those of every account below it); only
// the accounts `inclui` keeps become lines, and only theirs make texts.
template <typename Inclui>
std::vector<LinhaBalancete> Monta(db::Database& banco, const CriteriosBalancete& c, const FigurasPorConta& figuras,
                                  Inclui inclui) {
    QString sql = "SELECT CODIGOCONTA, DESCRICAO, GRAU FROM PLANODETALHE WHERE CODIGOEMP = ? AND CODIGOPLANO = ? " +
                  condicaoAtributos(c, "PLANODETALHE");
    db::Params p{c.empresa, c.plano};
    if (c.graus) {
        sql += "AND GRAU >= ? AND GRAU <= ? ";
        p.push_back(c.graus->inicial);
        p.push_back(c.graus->final);
    }
    if (c.contas) {
        sql += "AND CODIGOCONTA >= ? AND CODIGOCONTA <= ? ";
        p.push_back(c.contas->inicial);
        p.push_back(c.contas->final);
    }
    sql += "ORDER BY CODIGOCONTA, GRAU";
    // The grades are a handful of texts: each line shares one of them.
    static const QString graus[] = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                    QStringLiteral("4"), QStringLiteral("5")};
    std::vector<LinhaBalancete> linhas;
    linhas.reserve(figuras.tamanho());
    // The chart comes in code order: one walk over the figures.
    FigurasPorConta::EmOrdem busca(figuras);
    for (db::TextReader rs(banco, sql, p); rs.next();) {
        const QByteArrayView g = rs.text(2).trimmed();
        const bool umGrau = g.size() == 1 && g[0] >= '1' && g[0] <= '5';
        const bool analitica = umGrau && g[0] == '5';
        const QByteArrayView conta = rs.text(0);
        const std::string_view codigo = CodigoLido(conta);
        const Figuras f = analitica ? busca.daConta(codigo) : busca.abaixoDe(codigo);
        if (!inclui(f)) continue;
        linhas.push_back({QString::fromUtf8(conta), rs.string(1), analitica,
                          umGrau ? graus[g[0] - '1'] : QString::fromUtf8(g), f.anterior, f.debito, f.credito});
    }
    return linhas;
}

} // namespace

QDate CriteriosBalancete::fim() const {
    return periodo == PeriodoBalancete::Ano ? inicio.addYears(1) : inicio.addMonths(1);
}

std::vector<LinhaBalancete> LeBalancete(db::Database& banco, const CriteriosBalancete& c) {
    if (!c.matricula.isEmpty() &&
        banco.snapshot("SELECT 1 FROM PERMISSAO WHERE CODIGOEMP = ? AND MATRICULA = ?", {c.empresa, c.matricula})
            .eof())
        return {};
    const FigurasPorConta figuras = LeFigurasLancamentos(banco, c);
    return Monta(banco, c, figuras, [](const Figuras& f) {
        return !f.anterior.isZero() || !f.debito.isZero() || !f.credito.isZero();
    });
}

std::vector<LinhaBalancete> LeBalanceteSaldos(db::Database& banco, const CriteriosBalancete& c) {
    const FigurasPorConta figuras = LeFigurasSaldos(banco, c);
    return Monta(banco, c, figuras, [](const Figuras& f) { return f.linhasSaldo > 0; });
}

QString GruposComMovimento(db::Database& banco, const CriteriosBalancete& c) {
    const QDate mes(c.inicio.year(), c.inicio.month(), 1);
    db::Recordset rs = banco.snapshot("SELECT CODIGOCONTA FROM LOTEDETALHE WHERE CODIGOEMP = ? AND CODIGOPLANO = ? "
                                      "AND DATALANCAMENTO >= ? AND DATALANCAMENTO < ? " +
                                          soComAtributos(c, "LOTEDETALHE") + "GROUP BY CODIGOCONTA",
                                      {c.empresa, c.plano, mes, mes.addMonths(1)});
    QString grupos;
    for (; !rs.eof(); rs.moveNext()) {
        const QString conta = rs.field(0).toString();
        if (!conta.isEmpty() && !grupos.contains(conta[0])) grupos += conta[0];
    }
    return grupos;
}

QString NumeroSimples(Money valor) {
    QString t = valor.toBr(4, false);
    while (t.endsWith('0')) t.chop(1);
    if (t.endsWith(',')) t.chop(1);
    return t == "-0" ? QStringLiteral("0") : t;
}

} // namespace zeko::accounting
