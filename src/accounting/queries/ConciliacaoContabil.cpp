#include "accounting/queries/ConciliacaoContabil.h"

#include "common/Erro.h"
#include "common/Textos.h"

#include <algorithm>
#include <tuple>

namespace zeko::accounting {
namespace {

QString chaveLinha(const MovimentoConciliacao& m, AgrupamentoConciliacao a) {
    if (a == AgrupamentoConciliacao::Mes) return m.data.toString("yyyyMM");
    const QString dia = m.data.toString("yyyyMMdd");
    return a == AgrupamentoConciliacao::DataDocumento ? dia + "|" + m.documento : dia;
}

struct Totais {
    Money inicial, entrada, saida; // saida signed (zero or below)
    LinhaConciliacao linha(TipoLinhaConciliacao tipo, const QString& texto) const {
        LinhaConciliacao l;
        l.tipo = tipo;
        l.texto = texto;
        l.inicial = inicial;
        l.mostraInicial = true;
        l.entrada = entrada;
        l.saida = saida.abs();
        l.saldo = inicial + entrada + saida;
        return l;
    }
};

} // namespace

std::vector<LinhaConciliacao> MontaConciliacao(std::vector<MovimentoConciliacao> movimentos,
                                               const SaldosAnteriores& anteriores, AgrupamentoConciliacao agrupamento,
                                               const DescreveConta& descreve) {
    // Per account and party, the movements in the order of their lines; the
    // parties with an opening only join them.
    std::map<ChaveSaldo, std::vector<const MovimentoConciliacao*>> grupos;
    if (agrupamento == AgrupamentoConciliacao::Mes) {
        std::vector<MovimentoConciliacao> somados;
        std::map<std::tuple<QString, QString, QString, QString>, size_t> onde;
        for (MovimentoConciliacao& m : movimentos) {
            const auto [it, novo] = onde.try_emplace({m.conta, m.chave, chaveLinha(m, agrupamento), m.origem},
                                                     somados.size());
            if (novo) somados.push_back(std::move(m));
            else somados[it->second].valor += m.valor;
        }
        movimentos = std::move(somados);
    }
    std::stable_sort(movimentos.begin(), movimentos.end(), [agrupamento](const auto& a, const auto& b) {
        return chaveLinha(a, agrupamento) < chaveLinha(b, agrupamento);
    });
    for (const MovimentoConciliacao& m : movimentos) grupos[{m.conta, m.chave}].push_back(&m);
    for (const auto& [chave, saldo] : anteriores)
        if (!saldo.valor.isZero()) grupos[chave];

    std::vector<LinhaConciliacao> r;
    if (grupos.empty()) {
        LinhaConciliacao l;
        l.tipo = TipoLinhaConciliacao::SemMovimento;
        l.conta = SemMovimentoConciliacao;
        r.push_back(l);
        return r;
    }
    Totais daConta, geral;
    QString contaAtual, contaMascarada;
    bool primeira = true;
    auto fechaConta = [&] {
        r.push_back(daConta.linha(TipoLinhaConciliacao::Total, "TOTAL EM " + contaMascarada));
        r.push_back({});
        daConta = {};
    };
    for (const auto& [chave, movs] : grupos) {
        if (primeira || chave.first != contaAtual) {
            if (!primeira) fechaConta();
            primeira = false;
            contaAtual = chave.first;
            const ContaDescrita d = descreve(contaAtual);
            contaMascarada = d.mascarada;
            LinhaConciliacao cab;
            cab.tipo = TipoLinhaConciliacao::Conta;
            cab.conta = d.mascarada;
            cab.texto = SemBrancosFinais(d.descricao);
            r.push_back(cab);
        }
        const auto anterior = anteriores.find(chave);
        const Money inicial = anterior == anteriores.end() ? Money() : anterior->second.valor;
        daConta.inicial += inicial;
        geral.inicial += inicial;
        Money saldo = inicial;
        LinhaConciliacao linha;
        linha.tipo = TipoLinhaConciliacao::Detalhe;
        linha.texto = movs.empty() ? anterior->second.rotulo : movs.front()->rotulo;
        linha.inicial = inicial;
        linha.mostraInicial = !inicial.isZero();
        auto escreve = [&] {
            linha.saldo = saldo;
            r.push_back(linha);
            linha.texto.clear();
            linha.inicial = Money();
            linha.mostraInicial = false;
            linha.entrada = linha.saida = Money();
        };
        if (movs.empty()) escreve(); // an opening with nothing in the period
        for (size_t i = 0; i < movs.size(); ++i) {
            const MovimentoConciliacao& m = *movs[i];
            if (i == 0 || chaveLinha(m, agrupamento) != chaveLinha(*movs[i - 1], agrupamento)) {
                if (i > 0) escreve();
                linha.periodo = agrupamento == AgrupamentoConciliacao::Mes ? m.data.toString("MM/yyyy")
                                                                           : m.data.toString("dd/MM/yyyy");
                linha.documento = agrupamento == AgrupamentoConciliacao::DataDocumento ? m.documento : QString();
            }
            // The column follows the sign of each sum, not the block it came from.
            if (m.valor > Money()) {
                linha.entrada += m.valor;
                daConta.entrada += m.valor;
                geral.entrada += m.valor;
            } else {
                linha.saida += m.valor.abs();
                daConta.saida += m.valor;
                geral.saida += m.valor;
            }
            saldo += m.valor;
        }
        if (!movs.empty()) escreve();
        r.push_back({});
    }
    fechaConta();
    r.push_back(geral.linha(TipoLinhaConciliacao::Final, "SALDO FINAL"));
    return r;
}

QStringList CelulasConciliacao(const LinhaConciliacao& l) {
    auto v = [](Money m) { return m.toBr(2, true); };
    switch (l.tipo) {
    case TipoLinhaConciliacao::Conta: return {l.conta, l.texto, "", "", "", "", "", ""};
    case TipoLinhaConciliacao::SemMovimento: return {l.conta, "", "", "", "", "", "", ""};
    case TipoLinhaConciliacao::Separador: return QStringList(8, QString());
    case TipoLinhaConciliacao::Detalhe:
        return {"", l.texto, l.periodo, l.documento, l.mostraInicial ? v(l.inicial) : " ", v(l.entrada), v(l.saida),
                v(l.saldo)};
    case TipoLinhaConciliacao::Total:
    case TipoLinhaConciliacao::Final: break;
    }
    return {"", l.texto, "", "", v(l.inicial), v(l.entrada), v(l.saida), v(l.saldo)};
}

CotacoesConciliacao::CotacoesConciliacao(QString moedaDestino, QString moedaEmpresa, Leitor leitor)
    : destino_(SemBrancosFinais(moedaDestino)), empresa_(SemBrancosFinais(moedaEmpresa)), leitor_(std::move(leitor)) {}

Money CotacoesConciliacao::cotacao(const QString& moeda, const QDate& data) {
    auto lida = lidas_.find(moeda);
    if (lida == lidas_.end()) lida = lidas_.emplace(moeda, leitor_(moeda)).first;
    const auto& datas = lida->second;
    auto it = datas.upper_bound(data.toString("yyyyMMdd"));
    if (it != datas.begin()) return std::prev(it)->second;
    if (moeda == empresa_) return Money::fromInteger(1);
    throw ErroExecucao(5,
                       QString::fromUtf8("Moeda %1 sem cotação cadastrada até %2. Cadastre a cotação ou escolha "
                                         "outra moeda.")
                           .arg(moeda, data.toString("dd/MM/yyyy")),
                       "ConverteMoeda");
}

Money CotacoesConciliacao::converte(const QString& moeda, Money valor, const QDate& data) {
    if (valor.isZero()) return valor;
    QString de = SemBrancosFinais(moeda);
    if (de.isEmpty()) de = empresa_; // a document without a currency is in the company's
    if (de == destino_) return valor;
    const Money q = cotacao(de, data);
    const Money qd = cotacao(destino_, data);
    if (qd <= Money() || q == qd) return valor;
    return valor.multipliedBy(q).dividedBy(qd, Rounding::HalfEven);
}

} // namespace zeko::accounting
