#pragma once
// The cells of a result grid, held flat (row by row) as the rows were read:
// a text and an alignment code per cell, and only for the few cells that have
// them the other looks (font, colour, ...). The view draws from it; nothing is
// created per cell.
#include <QAbstractTableModel>
#include <QBrush>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace zeko::ui {

class ModeloGrade : public QAbstractTableModel {
    Q_OBJECT
public:
    // The role of a cell's own alignment code (absent: the column's).
    static constexpr int PapelAlinhamento = Qt::UserRole + 1;
    static constexpr int AlinhamentoGeral = 9;

    explicit ModeloGrade(QObject* parent = nullptr);

    int rowCount(const QModelIndex& pai = {}) const override { return pai.isValid() ? 0 : linhas_; }
    int columnCount(const QModelIndex& pai = {}) const override { return pai.isValid() ? 0 : colunas_; }
    QVariant data(const QModelIndex& indice, int papel) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int papel) override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;

    void defineLinhas(int n);
    void defineColunas(int n);
    void defineFixas(int linhas, int colunas);
    bool fixa(int linha, int coluna) const { return linha < fixasLinhas_ || coluna < fixasColunas_; }
    void defineFundoFixas(const QBrush& fundo) { fundoFixas_ = fundo; }

    const QString& texto(int linha, int coluna) const { return celula(linha, coluna).texto; }
    void defineTexto(int linha, int coluna, const QString& texto);
    int alinhamentoColuna(int coluna) const { return alinhamentoColunas_.value(coluna, AlinhamentoGeral); }
    void defineAlinhamentoColuna(int coluna, int codigo);
    // The cell's own code, -1 when it follows its column.
    int alinhamentoProprio(int linha, int coluna) const { return celula(linha, coluna).alinhamento; }
    void defineAlinhamento(int linha, int coluna, int codigo);
    // What a role other than text and alignment holds for the cell.
    QVariant extra(int linha, int coluna, int papel) const;

    // Rows after the last: `textos` row by row, `colunas` a row (a null text
    // leaves the cell empty), `alinhamentos` each cell's own code (-1: none).
    void acrescenta(int colunas, const QList<QString>& textos, const QList<qint8>& alinhamentos);
    void retiraLinha(int linha);
    // Rows `primeira` to `ultima` in the order of `ordem` (indexes from 0
    // within that range).
    void reordena(int primeira, int ultima, const std::vector<int>& ordem);

    // Rows still to come (a long result shown from its first page): `le(n)`
    // appends at least n rows and returns false once nothing is left. They
    // are read as the view scrolls to the end, or all at once by whoever
    // addresses the grid as a whole. A null source (or a new one) forgets
    // those not read.
    using Pendentes = std::function<bool(int linhas)>;
    void definePendentes(Pendentes le);
    bool temPendentes() const { return bool(pendentes_); }
    // Reads until the model holds `linhas` rows or nothing is left; a
    // negative count reads everything. Does nothing while a read is on. The
    // source's failure propagates, the source dropped.
    void lePendentes(int linhas = -1);
    bool canFetchMore(const QModelIndex& pai) const override { return !pai.isValid() && temPendentes(); }

    // Rows served past those held, for one walk over the whole result (a
    // print, an export): rows `primeira` on, their cells as `acrescenta`
    // takes them. No view hears of them and nothing stays: the next page
    // replaces them, an empty one ends the walk.
    void definePassagem(int primeira, int colunas, const QList<QString>& textos, const QList<qint8>& alinhamentos);
    bool naPassagem(int linha) const {
        return linha >= linhas_ && linha - passagemInicio_ >= 0 && linha - passagemInicio_ < passagemLinhas_;
    }
    // A walk's reader of the rows still to come: the next page's cells as
    // `acrescenta` takes them; false once nothing is left.
    using PaginaPassagem = std::function<bool(QList<QString>& textos, QList<qint8>& alinhamentos)>;
    // Where a walk takes the rows not read (PercorreLinhas): `abre(lidas)`
    // reads those after the first `lidas`. A new source of pending rows (or
    // none) drops it.
    void definePercurso(std::function<PaginaPassagem(int lidas)> abre) { percurso_ = std::move(abre); }
    const std::function<PaginaPassagem(int)>& percurso() const { return percurso_; }
    void fetchMore(const QModelIndex& pai) override;

private:
    struct Celula {
        QString texto;
        qint8 alinhamento = -1;
        std::unique_ptr<QHash<int, QVariant>> extras;
    };
    const Celula& celula(int linha, int coluna) const {
        if (linha >= linhas_) return passagem_[size_t(linha - passagemInicio_) * colunas_ + coluna];
        return celulas_[size_t(linha) * colunas_ + coluna];
    }
    Celula& celula(int linha, int coluna) { return celulas_[size_t(linha) * colunas_ + coluna]; }
    void mudou(int linha, int coluna);

    int linhas_ = 0;
    int colunas_ = 0;
    int fixasLinhas_ = 1;
    int fixasColunas_ = 0;
    std::vector<Celula> celulas_;
    std::vector<Celula> passagem_;
    int passagemInicio_ = 0;
    int passagemLinhas_ = 0;
    std::function<PaginaPassagem(int)> percurso_;
    QList<int> alinhamentoColunas_;
    QBrush fundoFixas_;
    Pendentes pendentes_;
    int geracaoPendentes_ = 0;
    bool lendo_ = false;
};

} // namespace zeko::ui
