#pragma once
// A grid filled in one go, to the same result as the cell routines cell by
// cell (each column as wide as its widest text, each cell aligned), but with
// the row count set once, each column measured and widened once and no cell
// moving the selection: the way to fill a grid from a query. Each text goes
// straight into the blocks the grid keeps (ModeloGrade.h): no string per cell
// gathered, none copied again, and per column only its few widest texts kept
// to measure.
#include "common/ui/ModeloGrade.h"

#include <QByteArrayView>
#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <QStringView>

#include <array>
#include <memory>
#include <vector>

class QWidget;

namespace zeko::ui {

class FlexGrid;

// The widest of texts taken one by one, as LarguraTextoCelula measures them.
// Measuring a text whole costs a layout: each text is first sized by the sum
// of its characters' advances (each character measured once), and only the
// few widest are measured whole. Texts of other scripts are measured whole.
class LarguraTextos {
public:
    explicit LarguraTextos(const QFont& fonte);
    void mede(QStringView texto);
    // The same for a UTF-8 text, its trailing blanks left out unless told.
    // Printable ASCII is summed from the font's table in one pass (inline: a
    // fill measures most of its cells); anything else goes the long way.
    void medeUtf8(QByteArrayView texto, bool semBrancosFinais = true) {
        const char* p = texto.data();
        qsizetype n = texto.size();
        if (semBrancosFinais)
            while (n > 0 && p[n - 1] == ' ') --n;
        const qreal* ascii = ascii_->data();
        qreal soma = 0;
        uchar bits = 0;
        for (qsizetype i = 0; i < n; ++i) {
            const auto u = uchar(p[i]);
            bits |= u;
            soma += ascii[u & 0x7f];
        }
        // A byte past ASCII, or a control character (its entry is far below zero).
        if ((bits & 0x80) || soma < 0) return medeOutro(QByteArrayView(p, n));
        medido_ = true;
        if (soma <= limite_) return;
        // Codes, documents and signs repeat down a column: the text handed on
        // last was kept or refused already.
        if (n == ultimoTamanho_) {
            qsizetype i = 0;
            while (i < n && p[i] == ultimo_[i]) ++i;
            if (i == n) return;
        }
        candidatoAscii(soma, QByteArrayView(p, n));
    }
    // Whether any text was measured.
    bool medido() const { return medido_; }
    // The widest in twips, 0 when none.
    int twips() const;

private:
    qreal inteiro(QStringView texto) const;
    qreal avanco(char16_t u) {
        if (u < 128 && (*ascii_)[u] >= 0) return (*ascii_)[u];
        if (avanco_[u] < 0) avanco_[u] = fm_.horizontalAdvance(QChar(u));
        return avanco_[u];
    }
    void medeOutro(QByteArrayView texto);
    // An ASCII text that sums more than the narrowest kept.
    void candidatoAscii(qreal soma, QByteArrayView texto);
    // A text whose sum of advances may make it one of the widest.
    template <typename Texto>
    void candidato(qreal soma, Texto texto);

    static constexpr int Candidatos = 8;
    QFontMetricsF fm_;
    QString fonte_; // the font's description
    // The font's advances of printable ASCII, measured once a program (every
    // column of every fill sums them); the rest of Latin-1 measured as met.
    const std::array<qreal, 128>* ascii_;
    std::array<qreal, 256> avanco_;
    std::vector<std::pair<qreal, QString>> maiores_;
    // The narrowest of the widest kept once there are as many as kept: a text
    // that sums no more cannot be one of them.
    qreal limite_ = -1;
    qreal maior_ = -1;
    bool medido_ = false;
    // The last ASCII text handed on as a candidate (-1: none kept).
    char ultimo_[24];
    qsizetype ultimoTamanho_ = -1;
};

class LoteLinhas {
public:
    // Texts are measured in the window's font.
    LoteLinhas(FlexGrid& grade, QWidget* janela);
    // The grid of that flag on the window (control-not-found otherwise).
    LoteLinhas(int flagGrade, QWidget* janela);
    ~LoteLinhas();
    // The grid's rows and the rows gathered.
    int linhas() const;
    // The result's row count, so the blocks are made to their size.
    void reserva(int linhas);
    // Starts a row, its cells empty.
    void novaLinha();
    // A cell of the row: its text, its alignment code, and its column widened to
    // " " + medida + " " (the text itself unless given).
    void celula(int coluna, int alinhamento, QStringView texto);
    void celula(int coluna, int alinhamento, QStringView texto, QStringView medida);
    // The same for strings and literals (a measure like "9999999999").
    void celula(int coluna, int alinhamento, const QString& texto) { celula(coluna, alinhamento, QStringView(texto)); }
    void celula(int coluna, int alinhamento, const QString& texto, const QString& medida) {
        celula(coluna, alinhamento, QStringView(texto), QStringView(medida));
    }
    // The same from a statement's UTF-8 text.
    void celulaUtf8(int coluna, int alinhamento, QByteArrayView texto);
    void celulaUtf8(int coluna, int alinhamento, QByteArrayView texto, QStringView medida);
    // A cell written as it stands: no widening, the column's alignment.
    void texto(int coluna, QStringView texto);
    void texto(int coluna, const QString& t) { texto(coluna, QStringView(t)); }
    void textoUtf8(int coluna, QByteArrayView texto);
    // The same, its column widened to the text without its trailing blanks
    // (the cell keeps them, the column's alignment).
    void textoUtf8Medido(int coluna, QByteArrayView texto);
    // The same, the column widened to the text as it stands, blanks included
    // (as celulaUtf8 measures it).
    void textoUtf8MedidoInteiro(int coluna, QByteArrayView texto);
    // Widens the column for one more text, not written anywhere.
    void mede(int coluna, QStringView texto);
    void mede(int coluna, const QString& texto) { mede(coluna, QStringView(texto)); }
    // How linhaUtf8 widens a column: not at all (the default), to the text
    // without its trailing blanks (as textoUtf8Medido), or to it whole (as
    // textoUtf8MedidoInteiro).
    enum class Medida : quint8 {
        Nenhuma,
        SemBrancosFinais,
        Inteira
    };
    void defineMedida(int coluna, Medida medida);
    // A new row of a statement's texts at once, each with its column's
    // alignment and widening (defineMedida): cell c takes textos[c] (c < n),
    // UTF-8, or Latin-1 where bit c of `latin1` is set (the fixed words a
    // coded column shows); one call a row instead of one a cell.
    void linhaUtf8(const QByteArrayView* textos, int n, quint32 latin1 = 0);
    // Writes the gathered rows below the grid's rows and widens the columns.
    void grava();

private:
    // The current row's block; raises the grid's errors for a column outside
    // it or no row begun.
    BlocoLinhas& bloco(int coluna) {
        if (coluna < 0 || coluna >= colunas_ || !atual_) foraDoLote(coluna);
        return *atual_;
    }
    [[noreturn]] void foraDoLote(int coluna) const;
    // The block that takes the next row.
    BlocoLinhas& proximoBloco();
    void abreBloco();

    FlexGrid* grade_;
    QWidget* janela_;
    int colunas_;
    std::vector<std::shared_ptr<BlocoLinhas>> blocos_;
    BlocoLinhas* atual_ = nullptr;
    int linhasLote_ = 0;
    int reserva_ = 0;
    std::vector<LarguraTextos> medidas_;
    // The columns linhaUtf8 measures, and how.
    std::vector<std::pair<int, Medida>> medidasLinha_;
};

} // namespace zeko::ui
