#include "accounting/queries/LeitorRazao.h"

#include "accounting/queries/FormatoConsulta.h"
#include "common/Formatacao.h"
#include "common/Textos.h"
#include "platform/db/Database.h"

#include <QHash>

namespace zeko::accounting {
namespace {

struct Lancamento {
    QDate data;
    Money valor;
    QString sinal;
};

bool mesmoMes(const QDate& a, const QDate& b) { return a.year() == b.year() && a.month() == b.month(); }

QString chaveMes(const QString& conta, const QDate& d) { return conta + '|' + d.toString("yyyyMM"); }

QStringList linha(std::initializer_list<QString> celulas) { return QStringList(celulas); }

} // namespace

QStringList TitulosRazao(DetalheRazao detalhe) {
    if (detalhe == DetalheRazao::Sintetico)
        return {"Cod. Conta", QString::fromUtf8("Descrição"), QString::fromUtf8("Nº de lançamentos"),
                "Saldo Anterior", QString::fromUtf8("Débito"), QString::fromUtf8("Crédito"), "Saldo Atual"};
    return {"Cod. Conta", QString::fromUtf8("Descrição"), "Saldo Anterior", "Data", QString::fromUtf8("Débito"),
            QString::fromUtf8("Crédito"), "Saldo Atual"};
}

RazaoLinhas LeRazao(db::Database& banco, const CriteriosRazao& c) {
    RazaoLinhas r;
    static const char* const colunasAtributo[5] = {"RESULTADO", "INCIDEIRRF", "EXIGECCUSTO", "EXIGEAPLICACAO",
                                                   "ENCERRAMENTO"};
    QString sql = "SELECT CODIGOPLANO, CODIGOCONTA, DESCRICAO, GRAU FROM PLANODETALHE "
                  "WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND CODIGOCONTA >= ? AND CODIGOCONTA <= ? ";
    for (int i = 0; i < 5; ++i)
        if (c.atributos[i]) sql += QString(" AND ") + colunasAtributo[i] + " = 'S' ";
    sql += "ORDER BY CODIGOPLANO, CODIGOCONTA, GRAU";
    const db::Params faixa{c.empresa, c.plano, c.contaInicial, c.contaFinal};
    db::Recordset contas = banco.snapshot(sql, faixa);
    if (contas.eof()) return r;
    r.contasLidas = true;

    // Every entry line of the range, account by account in date order.
    std::vector<Lancamento> lancamentos;
    QHash<QString, std::pair<size_t, size_t>> porConta;
    {
        db::Params p = faixa;
        p.push_back(c.inicio);
        p.push_back(c.fim.addDays(1));
        db::Recordset rs = banco.snapshot(
            "SELECT CODIGOCONTA, DATALANCAMENTO, VALOR, SINAL FROM LOTEDETALHE "
            "WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND CODIGOCONTA >= ? AND CODIGOCONTA <= ? "
            "AND DATALANCAMENTO >= ? AND DATALANCAMENTO < ? "
            "ORDER BY CODIGOCONTA, DATALANCAMENTO, CODIGOLOTE, LINHALOTE",
            p);
        lancamentos.reserve(size_t(rs.recordCount()));
        QString atual;
        for (; !rs.eof(); rs.moveNext()) {
            const QString conta = SemBrancosFinais(rs["CODIGOCONTA"].toString());
            if (conta != atual || lancamentos.empty()) {
                atual = conta;
                porConta.insert(conta, {lancamentos.size(), lancamentos.size()});
            }
            lancamentos.push_back({rs["DATALANCAMENTO"].toDate(), rs["VALOR"].toMoney(), rs["SINAL"].toString()});
            porConta[conta].second = lancamentos.size();
        }
    }

    // The openings: stored per month, or the sums before the start.
    QHash<QString, Money> efetivos;
    QHash<QString, Money> anteriores;
    if (c.saldo == SaldoInicial::Efetivo) {
        db::Params p = faixa;
        p.push_back(QDate(c.inicio.year(), c.inicio.month(), 1));
        p.push_back(QDate(c.fim.year(), c.fim.month(), 1).addMonths(1));
        db::Recordset rs = banco.snapshot("SELECT CODIGOCONTA, MES, SALDOANTERIOR FROM SALDOCONTABIL "
                                          "WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND CODIGOCONTA >= ? "
                                          "AND CODIGOCONTA <= ? AND MES >= ? AND MES < ? ORDER BY CODIGOCONTA, MES",
                                          p);
        for (; !rs.eof(); rs.moveNext()) {
            const QString k = chaveMes(SemBrancosFinais(rs["CODIGOCONTA"].toString()), rs["MES"].toDate());
            if (!efetivos.contains(k)) efetivos.insert(k, rs["SALDOANTERIOR"].toMoney());
        }
    } else {
        db::Params p = faixa;
        p.push_back(c.inicio);
        db::Recordset rs = banco.snapshot("SELECT CODIGOCONTA, SINAL, SUM(VALOR) AS SVALOR FROM LOTEDETALHE "
                                          "WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND CODIGOCONTA >= ? "
                                          "AND CODIGOCONTA <= ? AND DATALANCAMENTO < ? GROUP BY CODIGOCONTA, SINAL",
                                          p);
        for (; !rs.eof(); rs.moveNext()) {
            const QString conta = SemBrancosFinais(rs["CODIGOCONTA"].toString());
            const QString sinal = rs["SINAL"].toString().trimmed();
            if (sinal == "D") anteriores[conta] += rs["SVALOR"].toMoney();
            else if (sinal == "C") anteriores[conta] -= rs["SVALOR"].toMoney();
        }
    }
    // The opening of a month group: the entries of the period before it count
    // in a calculated opening (debits and credits only).
    auto abertura = [&](const QString& conta, const QDate& data, Money antesNoPeriodo) -> Money {
        if (c.saldo == SaldoInicial::Efetivo) return efetivos.value(chaveMes(conta, data));
        return anteriores.value(conta) + antesNoPeriodo;
    };

    const QString zero = FormataValor(Money());
    const bool analitico = c.detalhe == DetalheRazao::Analitico;
    for (; !contas.eof(); contas.moveNext()) {
        const QString conta = SemBrancosFinais(contas["CODIGOCONTA"].toString());
        const QString codigo = FormataContaMascara(contas["CODIGOCONTA"].toString());
        const QString descricao = contas["DESCRICAO"].toString();
        const auto faixaConta = porConta.value(conta, {0, 0});
        if (faixaConta.first == faixaConta.second) {
            if (contas["GRAU"].toString().trimmed() != "5" || c.contas == ContasRazao::MovimentoNoPeriodo) continue;
            const Money ab = abertura(conta, c.inicio, Money());
            if (c.contas == ContasRazao::MovimentoOuSaldo && ab.isZero()) continue;
            const QString s = FormataValor(ab);
            if (analitico) {
                r.linhas.push_back(linha({codigo, descricao, s, FormataData(c.inicio), zero, zero, s}));
                r.linhas.push_back(
                    linha({"", QString::fromUtf8("Somatório do Mês de ") + MesAno(c.inicio), "", "", zero, zero, s}));
                r.linhas.push_back(linha({"", "", "", "", "", "", ""}));
            } else {
                r.linhas.push_back(linha({codigo, descricao, "0", s, zero, zero, s}));
            }
            continue;
        }
        if (!analitico) {
            const Money ab = abertura(conta, lancamentos[faixaConta.first].data, Money());
            Money saldo = ab, debitos, creditos;
            qint64 n = 0;
            for (size_t i = faixaConta.first; i < faixaConta.second; ++i) {
                const Lancamento& l = lancamentos[i];
                ++n;
                if (EhDebito(l.sinal)) debitos += l.valor, saldo += l.valor;
                else creditos += l.valor, saldo -= l.valor;
            }
            r.linhas.push_back(linha({codigo, descricao, FormataQuantidade(n), FormataValor(ab), FormataValor(debitos),
                                      FormataValor(creditos), FormataValor(saldo)}));
            continue;
        }
        r.linhas.push_back(linha({codigo, descricao, "", "", "", "", ""}));
        Money antesNoPeriodo;
        size_t i = faixaConta.first;
        while (i < faixaConta.second) {
            const QDate mes = lancamentos[i].data;
            const Money ab = abertura(conta, mes, antesNoPeriodo);
            Money saldo = ab, debitos, creditos;
            bool primeiro = true;
            for (; i < faixaConta.second && mesmoMes(lancamentos[i].data, mes); ++i) {
                const Lancamento& l = lancamentos[i];
                const bool debito = EhDebito(l.sinal);
                const Money d = debito ? l.valor : Money(), cr = debito ? Money() : l.valor;
                saldo = saldo - cr + d;
                debitos += d;
                creditos += cr;
                const QString s = l.sinal.trimmed();
                if (s == "D") antesNoPeriodo += l.valor;
                else if (s == "C") antesNoPeriodo -= l.valor;
                if (primeiro)
                    r.linhas.push_back(linha({"", QString::fromUtf8("Mês ") + MesAno(l.data), FormataValor(ab),
                                              FormataData(l.data), FormataValor(d), FormataValor(cr),
                                              FormataValor(saldo)}));
                else
                    r.linhas.push_back(linha({"", "", "", FormataData(l.data), FormataValor(d), FormataValor(cr),
                                              FormataValor(saldo)}));
                primeiro = false;
            }
            r.linhas.push_back(linha({"", QString::fromUtf8("Somatório do Mês de ") + MesAno(mes), "", "",
                                      FormataValor(debitos), FormataValor(creditos), FormataValor(saldo)}));
        }
        r.linhas.push_back(linha({"", "", "", "", "", "", ""}));
    }
    return r;
}

} // namespace zeko::accounting
