#include "accounting/posting/OrigemPagarReceberComum.h"

#include "common/Moedas.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "platform/db/Database.h"
#include "common/Recolhe.h"

namespace zeko::accounting::pagrec {

const std::vector<Imposto>& Impostos() {
    static const std::vector<Imposto> lista = {{"IRRF", false}, {"INSS", false}, {"CSLL", false}, {"COFINS", false}, {"PIS", false}, {"ISS", false}, {"RURAL", true}, {"RAT", true}, {"SENAR", true}};
    return lista;
}

QString ContaParametro(const EstadoContabilizacao& e, const QString& coluna) {
    return Conta11(ValorPorColuna(e.contas, coluna).value_or(QString()));
}

QString HistoricoParametro(const EstadoContabilizacao& e, const QString& coluna) {
    return ValorPorColuna(e.contas, coluna).value_or(QString());
}

std::vector<Imposto> ImpostosNoMomento(const EstadoContabilizacao& e, bool pagar, const QString& momento) {
    const QString prefixo = pagar ? "PerCPA" : "PerCRB";
    std::vector<Imposto> r;
    for (const Imposto& i : Impostos())
        if ((pagar || !i.soPagar) && FlagImposto(e, prefixo + i.coluna) == momento) r.push_back(i);
    return r;
}

QString FlagImposto(const EstadoContabilizacao& e, const QString& coluna) {
    return ValorPorColuna(e.impostos, coluna).value_or(QString()).trimmed().toUpper();
}

QString Conta11(const QString& conta) { return conta.size() >= 11 ? conta : conta.leftJustified(11, ' '); }

Money Rateia(Money x, Money parte, Money total, const QString& referencia) {
    if (total.isZero())
        throw RecusaContabilizacao(
            QString::fromUtf8("Parcelas de valor total zero no documento %1, contabilização não efetuada.")
                .arg(referencia));
    if (parte == total) return x;
    const __int128 num = __int128(x.units()) * parte.units();
    const __int128 den = total.units();
    __int128 q = num / den;
    const __int128 r = num % den;
    // Half away from zero.
    const __int128 r2 = (r < 0 ? -r : r) * 2;
    if (r2 >= (den < 0 ? -den : den)) q += ((num < 0) != (den < 0)) ? -1 : 1;
    if (q > INT64_MAX || q < INT64_MIN)
        throw RecusaContabilizacao(
            QString::fromUtf8("Valor excede o limite no documento %1, contabilização não efetuada.").arg(referencia));
    return Money::fromUnits(int64_t(q));
}

Money ConverteParaPlano(const EstadoContabilizacao& e, const QString& moeda, Money valor, const QString& data,
                        const QString& referencia) {
    const std::optional<Money> v = Recolhe(ConverteMoeda(e.moedaPlano, moeda, valor, data), e.avisos);
    if (!v)
        throw RecusaContabilizacao(
            QString::fromUtf8("Erro na conversão de Moeda: %1 para %2 no documento %3, contabilização não efetuada.")
                .arg(moeda.trimmed(), e.moedaPlano.trimmed(), referencia));
    return *v;
}

QString DataTexto(const db::Recordset& linha, const QString& coluna) {
    const QDateTime d = linha.field(coluna).toDateTime();
    return d.isValid() ? d.toString("yyyyMMdd") : QString();
}

QDateTime InicioJanela(const EstadoContabilizacao& e, const QString& origem) {
    const QDateTime ultima = e.inicioJanela(origem);
    if (!ultima.isValid()) return {};
    return QDateTime(ultima.date(), QTime(23, 59, 59));
}

QString ColunaData(const QString& coluna, const QStringList& permitidas) {
    for (const QString& p : permitidas)
        if (p.compare(coluna.trimmed(), Qt::CaseInsensitive) == 0) return p;
    return permitidas.first();
}

QString ReferenciaDocumento(const db::Recordset& linha) {
    QString r = SemBrancosFinais(linha.field("TipoDocumento").toString()) + "/";
    const QString serie = linha.field("Serie").toString();
    if (!serie.trimmed().isEmpty()) r += SemBrancosFinais(serie) + "/";
    r += SemBrancosFinais(linha.field("Numero").toString());
    if (linha.hasField("Parcela")) r += QString::fromUtf8(" parcela ") + linha.field("Parcela").toString().trimmed();
    return r;
}

void RecusaNegativo(Money valor, const QString& oQue, const QString& referencia) {
    if (!valor.isNegative()) return;
    throw RecusaContabilizacao(
        QString::fromUtf8("%1 negativo (%2) no documento %3, contabilização não efetuada.")
            .arg(oQue, valor.rounded(2).toBr(), referencia));
}

QString ExigeConta(const QString& conta, const QString& qual, const QString& referencia) {
    if (conta.trimmed().isEmpty())
        throw RecusaContabilizacao(QString::fromUtf8("Conta contábil %1 não cadastrada, documento %2 não contabilizado.")
                                       .arg(qual, referencia));
    return conta;
}

QString ExigeContaParticipante(const QString& conta, const QString& tipo, const QString& codigo,
                               const QString& referencia) {
    return ExigeConta(conta, QString::fromUtf8("do participante %1 %2").arg(tipo.trimmed(), codigo.trimmed()),
                      referencia);
}

QString ExigeContaCategoria(const QString& conta, const QString& categoria, const QString& aplicacao,
                            const QString& referencia) {
    const QString qual =
        QString::fromUtf8("da categoria %1 e aplicação %2").arg(categoria.trimmed(), aplicacao.trimmed());
    return ExigeConta(conta, qual, referencia);
}

QString ExigeContaParametro(const EstadoContabilizacao& e, const QString& coluna, const QString& evento,
                            const QString& referencia) {
    const QString conta = ContaParametro(e, coluna);
    if (conta.trimmed().isEmpty())
        throw RecusaContabilizacao(QString::fromUtf8("Conta Contábil para %1 (%2) não foi parametrizada, documento "
                                                     "%3 não contabilizado.")
                                       .arg(evento, coluna, referencia));
    return conta;
}

void RecusaParcelas(const QList<ParcelaRecusada>& recusadas) {
    if (recusadas.isEmpty()) return;
    constexpr int Mostradas = 10;
    QString m = QString::fromUtf8("Parcelas que não podem ser contabilizadas, nenhum lançamento gravado:");
    for (qsizetype i = 0; i < recusadas.size() && i < Mostradas; ++i)
        m += "\n" + recusadas[i].referencia + ": " + recusadas[i].motivo;
    if (recusadas.size() > Mostradas)
        m += QString::fromUtf8("\n... e mais %1 parcela(s) recusada(s).").arg(recusadas.size() - Mostradas);
    throw RecusaContabilizacao(m);
}

namespace {

QString textoMotivo(const db::Recordset& linha) {
    const QString a = linha.field("Detalhe1").toString().trimmed();
    const QString b = linha.field("Detalhe2").toString().trimmed();
    switch (linha.field("Motivo").toInt()) {
    case SemDocumento: return QString::fromUtf8("documento não cadastrado");
    case SemParticipante: return QString::fromUtf8("participante %1 %2 não cadastrado").arg(a, b);
    case SemAplicacao: return QString::fromUtf8("sem aplicação cadastrada");
    case SemCategoria: return QString::fromUtf8("categoria %1 da aplicação %2 não cadastrada").arg(a, b);
    case CategoriaSemTipo:
        return QString::fromUtf8("categoria %1 da aplicação %2 sem indicação de adiantamento (S ou N)").arg(a, b);
    default:
        return QString::fromUtf8("conta bancária %1/%2/%3 não cadastrada")
            .arg(a, b, linha.field("Detalhe3").toString().trimmed());
    }
}

} // namespace

QList<ParcelaRecusada> LeParcelasRecusadas(const QStringList& partes, const db::Params& params, int colunas) {
    db::Params todos;
    for (int i = 0; i < partes.size(); ++i) todos.insert(todos.end(), params.begin(), params.end());
    QStringList ordem;
    for (int c = 1; c <= colunas; ++c) ordem << QString::number(c);
    QList<ParcelaRecusada> r;
    for (db::Recordset rs = banco().snapshot(partes.join(" UNION ALL ") + " ORDER BY " + ordem.join(", "), todos);
         !rs.eof(); rs.moveNext())
        r.append({ReferenciaDocumento(rs), textoMotivo(rs)});
    return r;
}

bool ComecaSelecao(const QList<ParcelaRecusada>& recusadas, db::Recordset& selecao) {
    RecusaParcelas(recusadas);
    selecao.moveFirst();
    return !selecao.eof();
}

void Lanca(EstadoContabilizacao& e, const db::Recordset& linha, const LancamentoPendente& l,
           const QString& documento, const QString& serie, const QString& numeroDocumento,
           const QString& origemHistorico, const QString& historico) {
    const QString numero = InsereLancamentoPendente(e, l);
    GravaHistoricoMarcador(e, linha, numero, documento, serie, numeroDocumento, origemHistorico, historico);
}

} // namespace zeko::accounting::pagrec
