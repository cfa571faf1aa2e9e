#include "common/ui/Grade.h"

#include "common/ui/EnchimentoGrade.h"

#include "common/Erro.h"
#include "common/ui/Cadastro.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/FormBase.h"
#include "common/ui/LoteLinhas.h"
#include "platform/ui/Dialogs.h"

#include <QFontMetricsF>
#include <algorithm>
#include <optional>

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
            if (e.numero() != 6) throw; // an overflow is passed over
        }
        grade->setCol(coluna);
        grade->setRow(linha);
        grade->setCellAlignment(alinhamento);
    } catch (const std::exception&) {
        // any other error ends the routine without a message
    }
}

int LarguraMaximaTextos(QWidget* janela, const QList<QString>& textos) {
    LarguraTextos largura(janela->font());
    for (const QString& t : textos) largura.mede(t);
    return largura.twips();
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

void OrdenaGrade(FlexGrid& grade, int coluna, OrdemPor por, bool crescente, bool soSelecao) {
    // The grid's own sort codes: odd ascending, 1/2 generic, 3/4 numeric, 7/8 text.
    int codigo = 0;
    switch (por) {
    case OrdemPor::Nada: return;
    case OrdemPor::Generica: codigo = 1; break;
    case OrdemPor::Numero:
    case OrdemPor::Data: codigo = 3; break;
    case OrdemPor::Texto: codigo = 7; break;
    }
    if (!soSelecao) {
        grade.setRow(1);
        grade.setRowSel(1);
    }
    grade.setCol(coluna);
    grade.setColSel(coluna);
    grade.sort(crescente ? codigo : codigo + 1);
}

bool OrdemGrade::ordena(FlexGrid& grade, int coluna, const QList<ColunaOrdem>& colunas) {
    if (coluna < 0 || coluna >= colunas.size() || colunas[coluna].por == OrdemPor::Nada) return false;
    ordena(grade, coluna, colunas[coluna]);
    return true;
}

void OrdemGrade::ordena(FlexGrid& grade, int coluna, const ColunaOrdem& como) {
    OrdenaGrade(grade, como.chave < 0 ? coluna : como.chave, como.por, como.invertida ? !crescente_ : crescente_,
                soSelecao_);
    crescente_ = !crescente_;
}

int LinhaEscolhida(const FlexGrid& grade) {
    const int r = grade.mouseRow();
    return r >= 1 && r < grade.rows() && !grade.textMatrix(r, 0).isEmpty() ? r : -1;
}

void LigaGrade(FlexGrid* grade, QObject* contexto, std::function<void(int)> cabecalho,
               std::function<void(int)> escolhe) {
    if (cabecalho)
        QObject::connect(grade, &FlexGrid::clicked, contexto, [grade, cabecalho = std::move(cabecalho)] {
            if (grade->mouseRow() == 0) cabecalho(grade->mouseCol());
        });
    if (escolhe)
        QObject::connect(grade, &FlexGrid::dblClicked, contexto, [grade, escolhe = std::move(escolhe)] {
            if (const int r = LinhaEscolhida(*grade); r >= 0) escolhe(r);
        });
}

void OrdenaColunaGrade(FlexGrid& grade, int coluna, bool& ascendente, bool numerica) {
    OrdenaGrade(grade, coluna, numerica ? OrdemPor::Numero : OrdemPor::Texto, ascendente);
    ascendente = !ascendente;
}

// A wide column the grid does not have (-1: none) widens nothing.
void TerminaGrade(FlexGrid& grade, int visiveis, int colunaLarga) {
    if (grade.rows() == 1) grade.setRows(2);
    grade.setFixedRows(1);
    if (colunaLarga >= 0 && colunaLarga < grade.cols()) {
        int soma = 0;
        for (int c = 0; c < std::min(visiveis, grade.cols()); ++c) soma += grade.colWidth(c);
        const int largura = grade.width() * 15;
        if (soma < largura - 400) grade.setColWidth(colunaLarga, grade.colWidth(colunaLarga) + largura - 400 - soma);
    }
    grade.setRow(1);
    grade.setCol(0);
    grade.setEnabled(true);
    grade.setVisible(true);
}

bool CarregaGrade(QWidget* janela, int colunas, const QList<TituloGrade>& titulos,
                  const std::function<void(LoteLinhas&)>& preenche) {
    FlexGrid* grade = GradeDoForm(1, janela);
    std::optional<Ampulheta> ocupado(std::in_place);
    QStringList textos;
    for (const TituloGrade& t : titulos) textos.append(t.texto);
    IniciaGrade(janela, 1, colunas, textos, [&titulos](int c) { return c < titulos.size() ? titulos[c].alinhamento : 1; });
    try {
        LoteLinhas lote(1, janela);
        preenche(lote);
        lote.grava();
    } catch (const std::exception& e) {
        ocupado.reset();
        grade->setEnabled(true);
        grade->setVisible(true);
        if (FalhaLeitura(e)) return false;
    }
    return true;
}

void FinalizaGradeSatelite(FlexGrid& grade, int colunas) {
    if (grade.rows() == 1) grade.setRows(2);
    grade.setFixedRows(1);
    grade.setRow(1);
    int soma = 0;
    for (int c = 0; c < colunas; ++c) soma += grade.colWidth(c);
    const int largura = int(grade.width() * FlexGrid::twipsPerPixel());
    if (soma < largura - 400) grade.setColWidth(colunas - 1, grade.colWidth(colunas - 1) + largura - 400 - soma);
    grade.setCol(0);
    grade.setEnabled(true);
    grade.setVisible(true);
}

} // namespace zeko::ui
