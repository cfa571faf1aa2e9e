#include "common/ui/Grade.h"

#include "common/Erro.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/FormBase.h"
#include "platform/ui/Dialogs.h"

#include <QFontMetricsF>

namespace zeko::ui {
namespace {

void ajusta(FlexGrid* grade, QWidget* janela, int linha, int coluna, int alinhamento, const QString& texto) {
    const int largura = LarguraTextoCelula(janela, texto);
    if (largura > grade->colWidth(coluna)) grade->setColWidth(coluna, largura);
    grade->setCol(coluna);
    grade->setRow(linha);
    grade->setCellAlignment(alinhamento);
}

} // namespace

FlexGrid* GradeDoForm(int flagGrade, QWidget* janela) {
    const QString nome = flagGrade == 1 ? NomeGrade : NomeGradeT;
    FlexGrid* g = janela ? janela->findChild<FlexGrid*>(nome) : nullptr;
    if (!g) throw ErroExecucao(730, DescricaoErro(730) + ": " + nome, janela ? janela->objectName() : QString());
    return g;
}

int LarguraTextoCelula(QWidget* janela, const QString& texto) {
    const QFontMetricsF fm(janela->font());
    return qRound(fm.horizontalAdvance(" " + texto + " ") * FlexGrid::twipsPerPixel());
}

void ZeraLargurasGradeDoForm(int flagGrade, QWidget* janela, int n) {
    FlexGrid* g = GradeDoForm(flagGrade, janela);
    for (int c = 0; c < n; ++c) g->setColWidth(c, 0);
}

void ZeraLargurasGrade(int n) { ZeraLargurasGradeDoForm(1, FormBase::telaAtiva(), n); }
void ZeraLargurasGradeT(int n) { ZeraLargurasGradeDoForm(2, FormBase::telaAtiva(), n); }

void AjustaCelulaGrade(int linha, int coluna, int alinhamento, const QString& texto) {
    QWidget* janela = FormBase::telaAtiva();
    ajusta(GradeDoForm(1, janela), janela, linha, coluna, alinhamento, texto);
}

void AjustaCelulaGradeDoForm(int flagGrade, QWidget* janela, int linha, int coluna, int alinhamento,
                             const QString& texto) {
    ajusta(GradeDoForm(flagGrade, janela), janela, linha, coluna, alinhamento, texto);
}

void AjustaCelulaGradeEscolhida(int flagGrade, int linha, int coluna, int alinhamento, const QString& texto) {
    try {
        QWidget* janela = FormBase::telaAtiva();
        FlexGrid* grade = GradeDoForm(flagGrade, janela);
        try {
            const int largura = LarguraTextoCelula(janela, texto);
            if (largura > grade->colWidth(coluna)) grade->setColWidth(coluna, largura);
        } catch (const ErroExecucao& e) {
            if (e.numero() != 6) throw;  // an overflow is passed over
        }
        grade->setCol(coluna);
        grade->setRow(linha);
        grade->setCellAlignment(alinhamento);
    } catch (const std::exception&) {
        // any other error ends the routine without a message
    }
}

QString TextoSelecaoGrade(const FlexGrid& grade) {
    const int r1 = std::min(grade.row(), grade.rowSel()), r2 = std::max(grade.row(), grade.rowSel());
    const int cAlto = std::max(grade.col(), grade.colSel());
    const int c1 = grade.fixedCols() > 0 ? 0 : std::min(grade.col(), grade.colSel());
    QString texto;
    for (int r = r1; r <= r2; ++r) {
        for (int c = c1; c <= cAlto; ++c) {
            if (grade.colWidth(c) > 0) texto += grade.textMatrix(r, c) + '\t';
        }
        texto += '\r';
    }
    return texto;
}

void CopiaGradeAreaTransferencia(const FlexGrid& grade) {
    dialogs().setClipboardText(QString());
    dialogs().setClipboardText(TextoSelecaoGrade(grade));
}

} // namespace zeko::ui
