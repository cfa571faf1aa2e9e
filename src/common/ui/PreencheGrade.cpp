#include "common/ui/PreencheGrade.h"

#include "common/Sessao.h"
#include "common/ui/EnchimentoGrade.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Grade.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace zeko::ui {

namespace {
constexpr int Esquerda = 1;
constexpr int Centro = 4;
} // namespace

// The register grids are the window's result grid (flag 1): the start is the
// one every fill shares.
void IniciaGrade(QWidget* janela, FlexGrid& grade, int colunas, const QStringList& titulos, int colunaCentro) {
    Q_ASSERT(&grade == GradeDoForm(1, janela));
    (void)grade;
    IniciaGrade(janela, 1, colunas, titulos, [colunaCentro](int c) { return c == colunaCentro ? Centro : Esquerda; });
}

bool PreencheGrade(QWidget* janela, FlexGrid& grade, const LeituraGrade& leitura,
                   const std::function<void(LoteLinhas&, const db::Recordset&)>& linha,
                   const std::function<void()>& termina) {
    Q_ASSERT(&grade == GradeDoForm(1, janela));
    QList<TituloGrade> titulos;
    for (int c = 0; c < leitura.titulos.size(); ++c)
        titulos.append({leitura.titulos[c], c == leitura.colunaCentro ? Centro : Esquerda});
    const bool segue = CarregaGrade(janela, leitura.colunas, titulos, [&](LoteLinhas& lote) {
        db::Recordset rs = banco().snapshot(leitura.sql, leitura.parametros);
        lote.reserva(rs.recordCount());
        for (; !rs.eof(); rs.moveNext()) {
            lote.novaLinha();
            linha(lote, rs);
        }
    });
    if (!segue) return false;
    termina();
    return true;
}

} // namespace zeko::ui
