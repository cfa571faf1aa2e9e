#include "common/ui/PreencheGrade.h"

#include "common/Sessao.h"
#include "common/ui/Cadastro.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Grade.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <optional>

namespace zeko::ui {

namespace {
constexpr int Esquerda = 1;
constexpr int Centro = 4;
} // namespace

void IniciaGrade(QWidget* janela, FlexGrid& grade, int colunas, const QStringList& titulos, int colunaCentro) {
    grade.setEnabled(false);
    grade.setVisible(false);
    grade.setRows(1);
    grade.setCols(colunas);
    grade.setFixedCols(0);
    ZeraLargurasGradeDoForm(1, janela, colunas);
    for (int c = 0; c < titulos.size(); ++c) {
        AjustaCelulaGradeDoForm(1, janela, 0, c, c == colunaCentro ? Centro : Esquerda, titulos[c]);
        grade.setTextMatrix(0, c, titulos[c]);
    }
}

bool PreencheGrade(QWidget* janela, FlexGrid& grade, const LeituraGrade& leitura,
                   const std::function<void(LoteGrade&, const db::Recordset&)>& linha,
                   const std::function<void()>& termina) {
    std::optional<Ampulheta> ocupado(std::in_place);
    IniciaGrade(janela, grade, leitura.colunas, leitura.titulos, leitura.colunaCentro);
    try {
        db::Recordset rs = banco().snapshot(leitura.sql, leitura.parametros);
        LoteGrade lote(1, janela);
        lote.reserva(rs.recordCount());
        for (; !rs.eof(); rs.moveNext()) {
            lote.novaLinha();
            linha(lote, rs);
        }
        lote.grava();
    } catch (const std::exception& e) {
        ocupado.reset();
        grade.setEnabled(true);
        grade.setVisible(true);
        if (FalhaLeitura(e)) return false;
    }
    termina();
    return true;
}

} // namespace zeko::ui
