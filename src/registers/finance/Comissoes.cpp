#include "registers/finance/Comissoes.h"

#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "common/Textos.h"

namespace zeko::registers::comissoes {

namespace {

// Digits only, at most `largura` of them, above zero.
std::optional<qint64> Inteiro(const QString& texto, int largura) {
    const QString s = texto.trimmed();
    if (s.isEmpty() || s.size() > largura) return std::nullopt;
    for (const QChar c : s)
        if (c < '0' || c > '9') return std::nullopt;
    const qint64 n = s.toLongLong();
    if (n <= 0) return std::nullopt;
    return n;
}

// The first period of the company, other than `periodo`, that the SELECT's
// condition finds, or nothing.
std::optional<QString> Periodo(const QString& condicao, const QString& empresa, const QString& periodo,
                               const db::Params& datas) {
    db::Params p{empresa, periodo};
    p.insert(p.end(), datas.begin(), datas.end());
    db::Recordset rs = banco().snapshot(
        "SELECT Periodo FROM PERIODO WHERE CodigoEmp = ? AND Periodo <> ? AND " + condicao + " ORDER BY Inicio", p);
    if (rs.eof()) return std::nullopt;
    return rs["Periodo"].toString();
}
} // namespace

const Money MaiorValorFaixa = Money::fromUnits(99999999999900);

std::optional<QString> NumeroFaixa(const QString& texto) {
    const auto n = Inteiro(texto, 2);
    if (!n) return std::nullopt;
    return QString::number(*n).rightJustified(2, '0');
}

std::optional<Money> ValorFaixa(const QString& texto) {
    const QString s = texto.trimmed();
    if (s.isEmpty()) return std::nullopt;
    for (const QChar c : s)
        if (!(c.isDigit() || c == '.' || c == ',' || c == '-')) return std::nullopt;
    const auto m = Money::parseBr(s);
    if (!m || m->rounded(2) != *m) return std::nullopt;
    return m;
}

std::optional<RecusaFaixa> VerificaFaixa(const TextosFaixa& t, CampoFaixa ate) {
    struct Regra {
        CampoFaixa campo;
        const QString* texto;
        const char* invalido;
        const char* excede; // nullptr: no upper bound of its own
    };
    const Regra regras[] = {
        {CampoFaixa::Inferior, &t.inferior, "Limite inferior inválido. Verifique e corrija",
         "Limite inferior excede o valor permitido. Verifique e corrija"},
        {CampoFaixa::Superior, &t.superior, "Limite superior inválido. Verifique e corrija",
         "Limite superior excede o valor permitido. Verifique e corrija"},
        {CampoFaixa::Percentual, &t.percentual,
         "Percentual de retenção inválido, deve ser maior que zero e menor ou igual a 100.", nullptr},
        {CampoFaixa::Deducao, &t.deducao, "Valor de dedução inválido, verifique e corrija",
         "Valor de dedução excede o valor permitido. Verifique e corrija"},
    };
    std::optional<Money> inferior;
    for (const Regra& r : regras) {
        const auto v = ValorFaixa(*r.texto);
        if (!v || v->isNegative()) return RecusaFaixa{r.campo, u(r.invalido)};
        if (r.excede && *v > MaiorValorFaixa) return RecusaFaixa{r.campo, u(r.excede)};
        if (r.campo == CampoFaixa::Inferior) inferior = v;
        if (r.campo == CampoFaixa::Superior && inferior && *v <= *inferior)
            return RecusaFaixa{r.campo, u("Limite inferior deve ser menor que o Limite superior. Verifique e corrija")};
        if (r.campo == CampoFaixa::Percentual && (v->isZero() || *v > Money::fromInteger(100)))
            return RecusaFaixa{r.campo, u(r.invalido)};
        if (r.campo == ate) break;
    }
    return std::nullopt;
}

std::optional<QString> NumeroPeriodo(const QString& texto) {
    const auto n = Inteiro(texto, 6);
    if (!n) return std::nullopt;
    return QString::number(*n).rightJustified(6, '0');
}

QString NomeStatusPeriodo(const QString& status) {
    const char* nomes[] = {"Aberto, sem movimentação", "Aberto, com movimentação", "Adiantamento calculado",
                           "Pagamento calculado", "Encerrado"};
    const int i = status.trimmed().toInt();
    return i >= 1 && i <= 5 ? u(nomes[i - 1]) : QString();
}

std::optional<QString> ConflitoInicio(const QString& empresa, const QString& periodo, const QDate& inicio) {
    if (const auto p = Periodo("Inicio <= ? AND Termino >= ?", empresa, periodo, {inicio, inicio}))
        return u("Data de início inválida, pertence ao período ") + *p;
    return std::nullopt;
}

std::optional<QString> ConflitoPeriodo(const QString& empresa, const QString& periodo, const QDate& inicio,
                                       const QDate& termino) {
    if (auto m = ConflitoInicio(empresa, periodo, inicio)) return m;
    if (termino <= inicio) return u("Data de início deve ser menor a data de término. Verifique e corrija");
    if (const auto p = Periodo("Inicio <= ? AND Termino >= ?", empresa, periodo, {termino, termino}))
        return u("Data de término inválida, pertence ao período ") + *p;
    // Neither end inside another period: one that starts and ends within the
    // span is the only overlap left.
    if (Periodo("Inicio <= ? AND Termino >= ?", empresa, periodo, {termino, inicio}))
        return u("Datas inválidas, há sobreposição de períodos. Verifique e corrija.");
    return std::nullopt;
}

std::optional<QString> CodigoRetencao(const QString& texto) {
    const QString s = texto.trimmed();
    if (s.isEmpty() || s.size() > 4) return std::nullopt;
    for (const QChar c : s)
        if (c < '0' || c > '9') return std::nullopt;
    return s.rightJustified(4, '0');
}

int UsosCodigoRetencao(const QString& grupo, const QString& codigo) {
    const QString pessoa = grupo == "PF" ? QString("S.AEMPR_CGC_CPF = 'F'")
                                         : QString("(S.AEMPR_CGC_CPF IS NULL OR S.AEMPR_CGC_CPF <> 'F')");
    db::Recordset rs = banco().snapshot(
        "SELECT COUNT(*) AS TITULOS FROM PARAMDIRFEMP D, SUPAEMPR S WHERE S.AEMPR_TIPO = D.TipoEmpresa "
        "AND S.AEMPR_CODIGO = D.CodigoEmpresa AND " +
            pessoa + " AND ? IN (D.CRIRRF, D.CRINSS, D.CRPIS, D.CRCOFINS, D.CRCSLL, D.CRISS)",
        {codigo});
    return rs.eof() ? 0 : rs["TITULOS"].toInt();
}

} // namespace zeko::registers::comissoes
