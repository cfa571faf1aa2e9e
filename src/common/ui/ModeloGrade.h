#pragma once
// The cells of a result grid. Rows come in as a result gives them, in blocks
// (BlocoLinhas: the texts of many rows end to end in one buffer, an alignment
// code per cell), and the model keeps those blocks: a row read costs a place
// in a block, not an object per cell. A row whose cells are written one by one
// (a heading, an edited cell, a cell's font or colour) holds its own cells
// instead, a text, an alignment code and the other looks each. The view draws
// from either.
#include <QAbstractTableModel>
#include <QBrush>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace zeko::ui {

// Rows of `colunas` cells, written row after row; each cell a text and its
// own alignment code (-1: its column's). Texts are copied in as they come.
class BlocoLinhas {
public:
    explicit BlocoLinhas(int colunas) : colunas_(std::max(0, colunas)) {}
    int colunas() const { return colunas_; }
    int linhas() const { return colunas_ > 0 ? int(lugares_.size() / size_t(colunas_)) : 0; }
    qsizetype caracteres() const { return qsizetype(tamanho_); }
    void reserva(int linhas, qsizetype caracteres);
    // Starts a row, its cells empty.
    void novaLinha();
    // The last row's cell (any order; written again, the last text counts).
    void defineTexto(int coluna, QStringView texto);
    void defineTextoUtf8(int coluna, QByteArrayView texto);
    // A whole row at once from a statement's texts: cell c takes textos[c]
    // (c < n), UTF-8, or Latin-1 where bit c of `latin1` is set; the others
    // stay empty. One call a row, the row's room taken once.
    void linhaUtf8(const QByteArrayView* textos, int n, quint32 latin1 = 0);
    void defineAlinhamento(int coluna, int codigo) {
        // Made on the first cell given one: most fills leave every cell to its column.
        if (alinhamentos_.size() < lugares_.size()) alinhamentos_.resize(lugares_.size(), qint8(-1));
        alinhamentos_[indice(coluna)] = qint8(codigo);
    }
    QStringView texto(int linha, int coluna) const {
        const Lugar& l = lugares_[size_t(linha) * size_t(colunas_) + size_t(coluna)];
        return QStringView(textos_.get() + l.inicio, qsizetype(l.tamanho));
    }
    int alinhamento(int linha, int coluna) const {
        const size_t i = size_t(linha) * size_t(colunas_) + size_t(coluna);
        return i < alinhamentos_.size() ? alinhamentos_[i] : -1;
    }

private:
    struct Lugar {
        quint32 inicio = 0, tamanho = 0;
    };
    size_t indice(int coluna) const { return lugares_.size() - size_t(colunas_) + size_t(coluna); }
    // Room for `n` more characters at the end, taken; a block never passes 4G
    // characters (its room never does either).
    char16_t* acrescenta(qsizetype n) {
        if (tamanho_ + size_t(n) > capacidade_) cresce(n);
        char16_t* fim = textos_.get() + tamanho_;
        tamanho_ += size_t(n);
        return fim;
    }
    void cresce(qsizetype n);
    void muda(size_t capacidade);

    int colunas_;
    // The texts end to end, grown by hand: room is not filled before it is written.
    std::unique_ptr<char16_t[]> textos_;
    size_t tamanho_ = 0, capacidade_ = 0;
    std::vector<Lugar> lugares_;
    std::vector<qint8> alinhamentos_; // shorter than lugares_: the cells past it follow their column
};

using BlocosLinhas = std::vector<std::shared_ptr<BlocoLinhas>>;

class FlexGrid;

// Writes the blocks' rows after the grid's rows, the blocks kept as they are:
// the row count set once, no cell moving the selection. A block wider than
// the grid is refused. Returns the first row written.
int AcrescentaBlocos(FlexGrid& grade, const BlocosLinhas& blocos);

// Qt alignment of a cell alignment code; general (9) aligns numbers right.
Qt::Alignment AlinhamentoQt(int codigo, QStringView texto);

class ModeloGrade : public QAbstractTableModel {
    Q_OBJECT
public:
    // The role of a cell's own alignment code (absent: the column's).
    static constexpr int PapelAlinhamento = Qt::UserRole + 1;
    static constexpr int AlinhamentoGeral = 9;

    explicit ModeloGrade(QObject* parent = nullptr);
    ~ModeloGrade() override;

    int rowCount(const QModelIndex& pai = {}) const override { return pai.isValid() ? 0 : linhas(); }
    int columnCount(const QModelIndex& pai = {}) const override { return pai.isValid() ? 0 : colunas_; }
    QVariant data(const QModelIndex& indice, int papel) const override;
    void multiData(const QModelIndex& indice, QModelRoleDataSpan papeis) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int papel) override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;

    void defineLinhas(int n);
    void defineColunas(int n);
    void defineFixas(int linhas, int colunas);
    bool fixa(int linha, int coluna) const { return linha < fixasLinhas_ || coluna < fixasColunas_; }
    void defineFundoFixas(const QBrush& fundo) { fundoFixas_ = fundo; }

    QString texto(int linha, int coluna) const { return vista(linha, coluna).toString(); }
    // The text where it is held, valid until the grid changes.
    QStringView vista(int linha, int coluna) const;
    void defineTexto(int linha, int coluna, const QString& texto);
    int alinhamentoColuna(int coluna) const { return alinhamentoColunas_.value(coluna, AlinhamentoGeral); }
    void defineAlinhamentoColuna(int coluna, int codigo);
    // The cell's own code, -1 when it follows its column.
    int alinhamentoProprio(int linha, int coluna) const;
    void defineAlinhamento(int linha, int coluna, int codigo);
    // What a role other than text and alignment holds for the cell.
    QVariant extra(int linha, int coluna, int papel) const;

    // The blocks' rows after the last (columns past the grid's are left out).
    void acrescenta(const BlocosLinhas& blocos);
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
    // print, an export): the block's rows from row `primeira` on. No view
    // hears of them and nothing stays: the next page replaces them, a null or
    // empty one ends the walk.
    void definePassagem(int primeira, std::shared_ptr<BlocoLinhas> pagina);
    bool naPassagem(int linha) const {
        return linha >= linhas() && passagem_ && linha - passagemInicio_ >= 0 &&
               linha - passagemInicio_ < passagem_->linhas();
    }
    // A walk's reader of the rows still to come: sets the next page; false
    // once nothing is left.
    using PaginaPassagem = std::function<bool(std::shared_ptr<BlocoLinhas>& pagina)>;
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
    // A row: its place in a block as read, or its own cells once one of them
    // is written (or none: an empty row).
    // The block is held by blocos_: a row costs no count of its own.
    struct Linha {
        const BlocoLinhas* bloco = nullptr;
        int indice = 0;
        int colunas = 0; // of the block, within the grid's
        std::unique_ptr<std::vector<Celula>> celulas;
    };
    int linhas() const { return int(linhas_.size()); }
    // The row's own cells, made from its block on the first write.
    Celula& celula(int linha, int coluna);
    void mudou(int linha, int coluna);
    // Lets go of the blocks no row reads any more.
    void soltaBlocos();

    int colunas_ = 0;
    int fixasLinhas_ = 1;
    int fixasColunas_ = 0;
    std::vector<Linha> linhas_;
    std::vector<std::shared_ptr<const BlocoLinhas>> blocos_;
    std::shared_ptr<BlocoLinhas> passagem_;
    int passagemInicio_ = 0;
    std::function<PaginaPassagem(int)> percurso_;
    QList<int> alinhamentoColunas_;
    QBrush fundoFixas_;
    Pendentes pendentes_;
    int geracaoPendentes_ = 0;
    bool lendo_ = false;
};

} // namespace zeko::ui
