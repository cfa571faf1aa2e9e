#include "accounting/reports/BalanceteImpresso.h"

#include "common/Formatacao.h"
#include "common/Textos.h"
#include "common/ui/ConsultaBase.h"

namespace zeko::accounting {
namespace {

using reports::QuadroRelatorio;
using ui::CampoImpresso;

constexpr int LargValor = 15;

struct Figuras {
    Money anterior, debito, credito, atual;

    Figuras& operator+=(const LinhaBalancete& l) {
        anterior += l.anterior;
        debito += l.debito;
        credito += l.credito;
        atual += l.atual();
        return *this;
    }
};

Figuras de(const LinhaBalancete& l) {
    Figuras f;
    f += l;
    return f;
}

CampoImpresso valor(int coluna, const Money& v) { return {coluna, v.toBr(2, true), LargValor, true}; }

// Which amount columns a line shows.
enum class Colunas {
    Quatro,       // opening, debit, credit, closing
    Movimento,    // opening, debit - credit, closing
    SoSaldoAtual, // closing only
};

QString linhaValores(std::vector<CampoImpresso> campos, const Figuras& f, Colunas c) {
    switch (c) {
    case Colunas::Quatro:
        campos.insert(campos.end(), {valor(68, f.anterior), valor(84, f.debito), valor(100, f.credito)});
        break;
    case Colunas::Movimento:
        campos.insert(campos.end(), {valor(84, f.anterior), valor(100, f.debito - f.credito)});
        break;
    case Colunas::SoSaldoAtual:
        break;
    }
    campos.push_back(valor(116, f.atual));
    // A figure wider than its column goes below (ImprimeLinhas counts the lines).
    return ui::ComporLinhas(campos).join('\n');
}

QString linhaConta(const LinhaBalancete& l, Colunas c) {
    return linhaValores({{1, FormataContaMascara(l.conta)}, {17, l.descricao}}, de(l), c);
}

// The grade-1 summary names the account by its code.
QString linhaResumo(const LinhaBalancete& l, Colunas c) {
    return linhaValores({{2, SemBrancosFinais(l.conta)}, {17, l.descricao}}, de(l), c);
}

LinhaImpressa texto(const QString& t, int reserva = 1, bool nova = false) { return {t, false, reserva, nova, {}}; }
LinhaImpressa regua(int reserva = 1) { return {QString(), true, reserva, false, {}}; }

// Blank line, rule, "Totais Gerais", rule; `reserva` on the first of them.
void totais(LinhasImpressas& r, const Figuras& t, Colunas c, bool branco, int reserva) {
    if (branco) r.push_back(texto(QString(), reserva));
    r.push_back(regua(branco ? 1 : reserva));
    r.push_back(texto(linhaValores({{1, "Totais Gerais"}}, t, c)));
    r.push_back(regua());
}

QString titulos(Colunas c) {
    std::vector<CampoImpresso> t{{1, "Cod.Conta"}, {17, u("Descrição")}};
    if (c == Colunas::Quatro)
        t.insert(t.end(), {{69, "Saldo Anterior"}, {86, u("Mov. A Débito")}, {101, u("Mov. A Crédito")}});
    else if (c == Colunas::Movimento)
        t.insert(t.end(), {{85, "Saldo Anterior"}, {101, "     Movimento"}});
    t.push_back({120, "Saldo Atual"});
    return ui::ComporLinha(t);
}

// Title line, an empty line, a rule, the column titles and a rule.
QuadroRelatorio::Cabecalho cabecalho(const QString& titulo, const QString& colunas) {
    return [titulo, colunas](QuadroRelatorio& q) {
        q.ImprimeCabecalhoRelatorio(titulo);
        q.terminaLinha();
        q.TracaLinhaRelatorio();
        q.imprime(1, colunas, true);
        q.TracaLinhaRelatorio();
    };
}

QString linhaTitulo(const QString& titulo, int coluna, const QDate& mes) {
    return ui::ComporLinha({{1, titulo}, {coluna, NomeMes(mes)}, {coluna + 10, "/" + QString::number(mes.year())}});
}

bool grau1(const LinhaBalancete& l) { return l.grau == "1"; }

} // namespace

void ImprimeLinhas(QuadroRelatorio& q, const LinhasImpressas& linhas, QString* grupo) {
    for (const LinhaImpressa& l : linhas) {
        if (grupo) *grupo = l.grupo;
        if (l.novaPagina) q.QuebraPagina();
        if (l.regua) {
            q.VerificaFimPagina(l.reserva);
            q.TracaLinhaRelatorio();
            q.conta();
            continue;
        }
        // A line whose figures needed more than one line keeps them on one page.
        const QStringList partes = l.texto.split('\n');
        q.VerificaFimPagina(l.reserva + int(partes.size()) - 1);
        q.imprimeBloco(partes, 0);
    }
}

LinhasImpressas MontaBalanceteVerificacao(const std::vector<LinhaBalancete>& linhas, const OpcoesBalancete& o,
                                          const QString& gruposMovimento) {
    const Colunas c = o.resumido ? Colunas::Movimento : Colunas::Quatro;
    LinhasImpressas r;
    Figuras total;
    QChar grupo;
    bool aposAnalitica = false;
    for (const LinhaBalancete& l : linhas) {
        // A group with entries in the month begins on a page of its own.
        const QChar g = l.conta.isEmpty() ? QChar() : l.conta[0];
        bool nova = !grupo.isNull() && g != grupo && gruposMovimento.contains(g);
        grupo = g;
        if (o.sintetico) {
            r.push_back(texto(QString(), 2, nova));
            r.push_back(texto(linhaConta(l, c)));
            total += l;
        } else if (l.analitica) {
            r.push_back(texto(linhaConta(l, c), 1, nova));
            aposAnalitica = true;
        } else {
            if (aposAnalitica) {
                r.push_back(texto(QString(), 3, nova));
                nova = false;
            }
            r.push_back(texto(linhaConta(l, c), 2, nova));
            r.push_back(texto(QString()));
            aposAnalitica = false;
        }
    }
    if (!o.sintetico || o.grau > 1) {
        total = {};
        r.push_back(texto(QString()));
        for (const LinhaBalancete& l : linhas) {
            if (!grau1(l)) continue;
            r.push_back(texto(linhaResumo(l, c), 2));
            r.push_back(texto(QString()));
            total += l;
        }
    }
    totais(r, total, c, o.sintetico, o.sintetico ? 4 : 3);
    return r;
}

LinhasImpressas MontaBalanceteSaldos(const std::vector<LinhaBalancete>& linhas, const OpcoesBalancete& o) {
    const Colunas c = o.resumido ? Colunas::SoSaldoAtual : Colunas::Quatro;
    LinhasImpressas r;
    Figuras total;
    auto conta = [&](const LinhaBalancete& l) {
        // The blank line keeps its account's line on its page.
        r.push_back(texto(QString(), 2));
        r.push_back(texto(linhaConta(l, c)));
        total += l;
    };
    for (const LinhaBalancete& l : linhas) conta(l);
    if (!o.sintetico || o.grau > 1) {
        total = {};
        for (const LinhaBalancete& l : linhas)
            if (grau1(l)) conta(l);
    }
    totais(r, total, c, true, 4);
    return r;
}

BalancoMensal MontaBalancoMensal(const std::vector<LinhaBalancete>& linhas, const OpcoesBalancete& o) {
    const Colunas c = o.resumido ? Colunas::SoSaldoAtual : Colunas::Quatro;
    BalancoMensal b;
    Figuras total;
    auto conta = [&](LinhasImpressas& r, const LinhaBalancete& l) {
        r.push_back(texto(QString(), 2));
        r.push_back(texto(linhaConta(l, c)));
        // The grade-1 lines hold every balance once.
        if (grau1(l)) total += l;
    };
    for (const LinhaBalancete& l : linhas) {
        if (!l.conta.startsWith('1') && !l.conta.startsWith('2')) continue;
        if (o.sintetico && l.grau.toInt() > o.grau) continue;
        conta(b.primeiro, l);
    }
    if (o.sintetico) {
        totais(b.primeiro, total, c, true, 4);
        return b;
    }
    total = {};
    for (const LinhaBalancete& l : linhas)
        if (grau1(l) && (l.conta.startsWith('1') || l.conta.startsWith('2'))) conta(b.segundo, l);
    totais(b.segundo, total, c, true, 4);
    return b;
}

QuadroRelatorio::Cabecalho CabecalhoBalanceteVerificacao(bool resumido, const QDate& mes) {
    const QString titulo = resumido ? u("BALANCETE DE VERIFICAÇÃO RESUMIDO DO MÊS DE ")
                                    : u("BALANCETE DE VERIFICAÇÃO DETALHADO DO MÊS DE ");
    return cabecalho(linhaTitulo(titulo, 46, mes), titulos(resumido ? Colunas::Movimento : Colunas::Quatro));
}

QuadroRelatorio::Cabecalho CabecalhoBalanceteSaldos(bool resumido, const QDate& mes) {
    return cabecalho(linhaTitulo("BALANCETE MENSAL DE ", 36, mes),
                     titulos(resumido ? Colunas::SoSaldoAtual : Colunas::Quatro));
}

QuadroRelatorio::Cabecalho CabecalhoBalancoMensal(bool mensal, const QDate& mes) {
    return cabecalho(linhaTitulo(u("BALANÇO PATRIMONIAL MENSAL DE "), 31, mes),
                     titulos(mensal ? Colunas::SoSaldoAtual : Colunas::Quatro));
}

void ImprimeBalancoMensal(QuadroRelatorio& q, const BalancoMensal& b, const QString& legendaMenu,
                          const QString& empresa, const QDateTime& agora, const QuadroRelatorio::Cabecalho& cab) {
    ImprimeLinhas(q, b.primeiro);
    if (b.segundo.empty()) return;
    if (q.contador() == QuadroRelatorio::SemPagina) return ImprimeLinhas(q, b.segundo);
    // A new sheet of the same job whose pages count from the first page again.
    print::Printer& p = q.impressora();
    reports::ParametrosRelatorio par = q.parametros();
    par.paginaInicial -= p.page();
    p.newPage();
    QuadroRelatorio segundo(p, par, legendaMenu, empresa, agora, cab);
    segundo.inicia();
    ImprimeLinhas(segundo, b.segundo);
}

} // namespace zeko::accounting
