#include "accounting/reports/BalancoAnualImpresso.h"

#include "common/Formatacao.h"
#include "common/Textos.h"
#include "common/reports/ValorPorExtenso.h"
#include "common/ui/ConsultaBase.h"
#include "platform/db/Database.h"

#include <QHash>
#include <map>

namespace zeko::accounting {
namespace {

using reports::QuadroRelatorio;

struct Saldo {
    Money anterior, debito, credito;
    Money atual() const { return anterior - credito + debito; }
};

} // namespace

std::vector<GrupoBalanco> LeBalancoAnual(db::Database& banco, const CriteriosBalancoAnual& c) {
    auto pedida = [&c](const QString& conta) {
        return (c.ativo && conta.startsWith(*c.ativo)) || (c.passivo && conta.startsWith(*c.passivo));
    };
    const QDate inicio(c.ano, 1, 1);
    // Per account: its latest month of the year, and its row of the balance month.
    std::map<QString, Saldo> ultimo, doMes;
    db::Recordset rs = banco.snapshot("SELECT CODIGOCONTA, MES, SALDOANTERIOR, DEBITO, CREDITO FROM SALDOCONTABIL "
                                      "WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND MES >= ? AND MES < ? "
                                      "ORDER BY CODIGOCONTA, MES",
                                      {c.empresa, c.plano, inicio, inicio.addYears(1)});
    for (; !rs.eof(); rs.moveNext()) {
        const QString conta = SemBrancosFinais(rs.field(0).toString());
        const Saldo s{rs.field(2).toMoney(), rs.field(3).toMoney(), rs.field(4).toMoney()};
        ultimo[conta] = s;
        if (rs.field(1).toDate().month() == c.mesSaldo) {
            Saldo& m = doMes[conta];
            m.anterior += s.anterior;
            m.debito += s.debito;
            m.credito += s.credito;
        }
    }
    std::vector<GrupoBalanco> grupos;
    QChar inicial;
    db::Recordset contas = banco.snapshot("SELECT CODIGOCONTA, DESCRICAO, GRAU FROM PLANODETALHE "
                                          "WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND GRAU >= ? AND GRAU <= ? "
                                          "ORDER BY CODIGOCONTA, GRAU",
                                          {c.empresa, c.plano, c.grauInicial, c.grauFinal});
    for (; !contas.eof(); contas.moveNext()) {
        const QString codigo = SemBrancosFinais(contas.field(0).toString());
        if (codigo.isEmpty() || !pedida(codigo)) continue;
        if (grupos.empty() || codigo[0] != inicial) {
            inicial = codigo[0];
            GrupoBalanco g;
            if (c.contaAtivo.startsWith(inicial)) g.titulo = u("  A T I V O ");
            else if (c.contaPassivo.startsWith(inicial)) g.titulo = u("P A S S I V O");
            grupos.push_back(g);
        }
        const QString grau = contas.field(2).toString().trimmed();
        std::optional<Money> saldo;
        if (grau == "5") {
            const auto it = ultimo.find(codigo);
            if (it != ultimo.end()) saldo = it->second.atual();
        } else {
            Saldo soma;
            bool algum = false;
            for (auto it = doMes.lower_bound(codigo); it != doMes.end() && it->first.startsWith(codigo); ++it) {
                soma.anterior += it->second.anterior;
                soma.debito += it->second.debito;
                soma.credito += it->second.credito;
                algum = true;
            }
            if (algum) saldo = soma.atual();
        }
        if (!saldo) continue;
        GrupoBalanco& g = grupos.back();
        g.contas.push_back({contas.field(0).toString(), contas.field(1).toString(), grau, *saldo});
        if (grau == c.grauInicial.trimmed()) g.resultado += *saldo;
    }
    return grupos;
}

LinhasImpressas MontaBalancoAnual(const std::vector<GrupoBalanco>& grupos, const QString& moeda) {
    LinhasImpressas r;
    auto linha = [&r](const QString& texto, const QString& grupo, int reserva = 1, bool nova = false) {
        r.push_back({texto, false, reserva, nova, grupo});
    };
    for (size_t i = 0; i < grupos.size(); ++i) {
        const GrupoBalanco& g = grupos[i];
        bool nova = i > 0;
        for (const ContaBalanco& c : g.contas) {
            linha(QString(), g.titulo, 2, nova);
            nova = false;
            // A balance wider than its column goes below the description (counted).
            const QStringList l = ui::ComporLinhas(
                {{1, FormataContaMascara(c.conta)}, {18, c.descricao}, {70, c.saldo.toBr(2, true), 15, true}});
            linha(l.join('\n'), g.titulo);
        }
        // The words of the result: three lines, a fourth when it holds words.
        const QString extenso = reports::ValorPorExtenso(g.resultado.abs(), 4, 55);
        QStringList palavras;
        for (int l = 0; l < 4; ++l) {
            const QString t = extenso.mid(l * 55, 55);
            if (l < 3 || t != QString(55, '*')) palavras << t;
        }
        linha(QString(), g.titulo, 5 + int(palavras.size()), nova);
        linha(QString(), g.titulo);
        linha(ui::ComporLinha({{16, u("Reconhecemos a exatidão do presente Balanço Patrimonial")}}), g.titulo);
        // The stars close the amount's column right after its last digit.
        linha(ui::ComporLinha({{16, "apresentando um resultado de"},
                               {45, moeda.left(5)},
                               {51, QuadroRelatorio::FormataValorColuna(g.resultado, 15), 15, true}})
                      .leftJustified(65, ' ') +
                  "*****",
              g.titulo);
        for (const QString& p : palavras) linha(QString(15, ' ') + p, g.titulo);
    }
    return r;
}

QuadroRelatorio::Cabecalho CabecalhoBalancoAnual(int ano, const QDate& hoje, std::shared_ptr<QString> grupo) {
    return [ano, hoje, grupo](QuadroRelatorio& q) {
        q.ImprimeTopoPagina();
        q.imprime(1, "SISTEMA DE CONTABILIDADE GERENCIAL");
        q.imprime(69, "DATA:");
        q.imprime(75, hoje.toString("dd/MM/yyyy"), true);
        q.imprime(1, u("BALANÇO PATRIMONIAL DE"));
        q.imprime(24, QString::number(ano), true);
        q.terminaLinha();
        q.TracaLinhaRelatorio();
        q.imprime(36, grupo ? *grupo : QString(), true);
        q.TracaLinhaRelatorio();
    };
}

void ImprimeBalancoAnual(QuadroRelatorio& q, const LinhasImpressas& linhas, const std::shared_ptr<QString>& grupo) {
    ImprimeLinhas(q, linhas, grupo.get());
}

} // namespace zeko::accounting
