/*
 * Turns the option chosen in each group into named window values and refuses choices that are
 * missing or do not go together. The taxation form is worked out first, because it decides which
 * groups count; both the values and the group check derive it afresh from the layout and the
 * choices, so no state is kept between calls. Typed codes are checked apart from this.
 */
#include "taxfiles/ValidaParametrosEcf.h"
#include "common/Textos.h"

namespace zeko::taxfiles {

namespace {

const GrupoEcf* grupoDe(const LeiauteEcf& l, const QString& nome) {
    for (const GrupoEcf& g : l.grupos)
        if (u(g.nome) == nome) return &g;
    return nullptr;
}

// An index that matches no enabled option counts as no choice, so a choice whose option is
// disabled gives null.
const OpcaoEcf* escolhida(const GrupoEcf& g, const EscolhasEcf& escolhas) {
    const int i = escolhas.value(u(g.nome), -1);
    for (const OpcaoEcf& o : g.opcoes)
        if (o.indice == i && o.habilitada) return &o;
    return nullptr;
}

int forma(const LeiauteEcf& l, const EscolhasEcf& escolhas) {
    const GrupoEcf* g = grupoDe(l, "OptTipoRel");
    const OpcaoEcf* o = g ? escolhida(*g, escolhas) : nullptr;
    // No choice or a non-numeric value gives 0, which the 1 to 7 check refuses.
    return o ? QString(o->valor).toInt() : 0;
}

// With option 1 of group OptTipoRel, campo becomes "OptTipoRel(1)".
FalhaEcf falha(const char* mensagem, const GrupoEcf& g, int opcao) {
    return {u(mensagem), QString("%1(%2)").arg(u(g.nome)).arg(opcao)};
}

} // namespace

QHash<QString, QString> ValoresEcf(const LeiauteEcf& leiaute, const EscolhasEcf& escolhas) {
    QHash<QString, QString> v;
    const bool presumido = FormaPresumido(forma(leiaute, escolhas));
    for (const GrupoEcf& g : leiaute.grupos) {
        const OpcaoEcf* o = escolhida(g, escolhas);
        // The key is set even when the value is empty.
        v[u(g.valor)] = o && (presumido || !g.soPresumido) ? u(o->valor) : QString();
    }
    return v;
}

std::optional<FalhaEcf> ConfereGrupoEcf(const LeiauteEcf& leiaute, const EscolhasEcf& escolhas,
                                        const QString& grupo) {
    const GrupoEcf* g = grupoDe(leiaute, grupo);
    if (!g) return std::nullopt; // a group the layout lacks is neither set nor checked
    const QHash<QString, QString> v = ValoresEcf(leiaute, escolhas);
    const int f = forma(leiaute, escolhas);
    if (grupo == "OptTipoRel" && (f < 1 || f > 7))
        return falha("Um dos tipos de Forma de Tributação deverá ser escolhido", *g, 1);
    // Stands before the presumed-profit exit, so the rate is demanded in whatever form is chosen.
    if (grupo == "OptIndAliqCSLL" && !escolhida(*g, escolhas)) return falha("Selecione uma aliquota de CSLL", *g, 1);
    // A group read only in the presumed-profit forms is asked for only there.
    if (g->soPresumido && !FormaPresumido(f)) return std::nullopt;
    if (grupo == "OptTipoEsc" && v.value("TipoEscrituracao").isEmpty())
        return falha("Selecione um Tipo de Escrituração", *g, 0);
    if (grupo == "OptIndRegLucroP") {
        if (v.value("RegimeLucroPresumido").isEmpty())
            return falha("Selecione o tipo de Regime para Lucro Presumido", *g, 0);
        // Regime "2" is also refused while no bookkeeping type is chosen, since its value is then
        // empty.
        if (v.value("RegimeLucroPresumido") == "2" && v.value("TipoEscrituracao") != "C")
            return falha("Tipo de Regime inválido para o tipo de Escrituração", *g, 0);
    }
    return std::nullopt;
}

std::optional<QString> CodigoEcf(const QString& texto, int largura) {
    const QString t = texto.trimmed();
    if (t.isEmpty() || t.size() > largura) return std::nullopt;
    for (QChar c : t)
        if (!c.isDigit() || c.unicode() > 127) return std::nullopt;
    // With largura 4, " 42 " gives "0042".
    return t.rightJustified(largura, '0');
}

} // namespace zeko::taxfiles
