/*
 * Gives the pickers their common helpers: window placement, a limit on grid cells, column
 * stretching and a field reader that remembers its position. The limit is a single value shared by
 * the whole process and read at each CabeLinha call, so a change applies at once.
 */
#include "pickers/Escolha.h"

#include "common/ui/FlexGrid.h"
#include "common/ui/FormBase.h"
#include "common/ui/Resolucao.h"
#include "platform/db/Recordset.h"

#include <QApplication>

namespace zeko::pickers {

namespace {
// The cells a list holds: a chart of 100,000 accounts, 15 columns each.
constexpr int CapacidadePadrao = 1500000;
int capacidade = CapacidadePadrao;
} // namespace

// Pending events run so that the pointer shows, with user input held back so that no click
// re-enters the caller.
Ampulheta::Ampulheta() { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

void PosicionaNaTela(QWidget* janela, int divisor) {
    const QSize tela = ui::TamanhoTela();
    janela->move(std::max(0, (tela.width() - janela->width()) / divisor),
                 std::max(0, (tela.height() - janela->height()) / divisor));
}

int CapacidadeGrade() { return capacidade; }

void DefineCapacidadeGrade(int celulas) { capacidade = celulas > 0 ? celulas : CapacidadePadrao; }

bool CabeLinha(const ui::FlexGrid& grade) { return CabeLinha(grade.rows(), grade.cols()); }

// Counts the row about to be added: at 15 columns and the default limit, 99,999 rows admit one
// more and 100,000 do not.
bool CabeLinha(int linhas, int colunas) { return qint64(linhas + 1) * std::max(1, colunas) <= capacidade; }

// Keeps a reference to rs, which must outlive this object.
CampoLido::CampoLido(const db::Recordset& rs, const QString& nome) : rs_(rs), nome_(nome) {
    const QStringList& nomes = rs.fieldNames();
    for (int i = 0; i < nomes.size() && posicao_ < 0; ++i)
        if (nomes[i].compare(nome, Qt::CaseInsensitive) == 0) posicao_ = i;
}

// An unknown name raises the result's own error.
db::Value CampoLido::valor() const { return posicao_ >= 0 ? rs_.field(posicao_) : rs_.field(nome_); }

int LarguraGradeTwips(const ui::FlexGrid& grade) { return qRound(grade.width() * ui::FlexGrid::twipsPerPixel()); }

void EsticaUltimaColuna(ui::FlexGrid& grade, int ultima) {
    int soma = 0;
    for (int c = 0; c <= ultima; ++c) soma += grade.colWidth(c);
    const int alvo = LarguraGradeTwips(grade) - 400;
    if (soma < alvo) grade.setColWidth(ultima, alvo - (soma - grade.colWidth(ultima)));
}

} // namespace zeko::pickers
