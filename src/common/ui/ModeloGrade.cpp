#include "common/ui/ModeloGrade.h"

#include "common/ui/FlexGrid.h"

#include <algorithm>

namespace zeko::ui {

ModeloGrade::ModeloGrade(QObject* parent) : QAbstractTableModel(parent) {}

QVariant ModeloGrade::data(const QModelIndex& indice, int papel) const {
    if (!indice.isValid() || indice.row() >= linhas_ || indice.column() >= colunas_) return {};
    const int r = indice.row(), c = indice.column();
    const Celula& cel = celula(r, c);
    if (papel != Qt::DisplayRole && papel != Qt::EditRole && cel.extras) {
        const auto it = cel.extras->constFind(papel);
        if (it != cel.extras->cend()) return *it;
    }
    switch (papel) {
    case Qt::DisplayRole:
    case Qt::EditRole: return cel.texto;
    case Qt::TextAlignmentRole:
        return int(AlinhamentoQt(cel.alinhamento >= 0 ? cel.alinhamento : alinhamentoColuna(c), cel.texto));
    case PapelAlinhamento: return cel.alinhamento >= 0 ? QVariant(int(cel.alinhamento)) : QVariant();
    case Qt::BackgroundRole: return fixa(r, c) ? QVariant(fundoFixas_) : QVariant();
    default: return {};
    }
}

bool ModeloGrade::setData(const QModelIndex& indice, const QVariant& valor, int papel) {
    if (!indice.isValid() || indice.row() >= linhas_ || indice.column() >= colunas_) return false;
    const int r = indice.row(), c = indice.column();
    Celula& cel = celula(r, c);
    if (papel == Qt::DisplayRole || papel == Qt::EditRole) {
        cel.texto = valor.toString();
    } else if (papel == PapelAlinhamento) {
        cel.alinhamento = valor.isValid() ? qint8(valor.toInt()) : qint8(-1);
    } else {
        if (!cel.extras) cel.extras = std::make_unique<QHash<int, QVariant>>();
        if (valor.isValid()) cel.extras->insert(papel, valor);
        else cel.extras->remove(papel);
    }
    mudou(r, c);
    return true;
}

Qt::ItemFlags ModeloGrade::flags(const QModelIndex& indice) const {
    if (!indice.isValid()) return Qt::NoItemFlags;
    return fixa(indice.row(), indice.column()) ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void ModeloGrade::mudou(int linha, int coluna) {
    const QModelIndex i = index(linha, coluna);
    emit dataChanged(i, i);
}

void ModeloGrade::defineLinhas(int n) {
    n = std::max(0, n);
    if (n == linhas_) return;
    if (n > linhas_) {
        beginInsertRows({}, linhas_, n - 1);
        celulas_.resize(size_t(n) * colunas_);
        linhas_ = n;
        endInsertRows();
    } else {
        beginRemoveRows({}, n, linhas_ - 1);
        celulas_.resize(size_t(n) * colunas_);
        linhas_ = n;
        endRemoveRows();
    }
}

void ModeloGrade::defineColunas(int n) {
    n = std::max(0, n);
    if (n == colunas_) return;
    // Cells move to their new places row by row.
    std::vector<Celula> novas(size_t(linhas_) * n);
    const int comuns = std::min(n, colunas_);
    for (int r = 0; r < linhas_; ++r)
        for (int c = 0; c < comuns; ++c) novas[size_t(r) * n + c] = std::move(celula(r, c));
    if (n > colunas_) {
        beginInsertColumns({}, colunas_, n - 1);
        celulas_ = std::move(novas);
        colunas_ = n;
        alinhamentoColunas_.resize(n, AlinhamentoGeral);
        endInsertColumns();
    } else {
        beginRemoveColumns({}, n, colunas_ - 1);
        celulas_ = std::move(novas);
        colunas_ = n;
        alinhamentoColunas_.resize(n);
        endRemoveColumns();
    }
}

void ModeloGrade::defineFixas(int linhas, int colunas) {
    if (linhas == fixasLinhas_ && colunas == fixasColunas_) return;
    fixasLinhas_ = linhas;
    fixasColunas_ = colunas;
    if (linhas_ > 0 && colunas_ > 0) emit dataChanged(index(0, 0), index(linhas_ - 1, colunas_ - 1));
}

void ModeloGrade::defineTexto(int linha, int coluna, const QString& texto) {
    celula(linha, coluna).texto = texto;
    mudou(linha, coluna);
}

void ModeloGrade::defineAlinhamentoColuna(int coluna, int codigo) {
    if (coluna < 0 || coluna >= colunas_) return;
    alinhamentoColunas_[coluna] = codigo;
    if (linhas_ > 0) emit dataChanged(index(0, coluna), index(linhas_ - 1, coluna), {Qt::TextAlignmentRole});
}

void ModeloGrade::defineAlinhamento(int linha, int coluna, int codigo) {
    celula(linha, coluna).alinhamento = qint8(codigo);
    mudou(linha, coluna);
}

QVariant ModeloGrade::extra(int linha, int coluna, int papel) const {
    const Celula& cel = celula(linha, coluna);
    return cel.extras ? cel.extras->value(papel) : QVariant();
}

void ModeloGrade::acrescenta(int colunas, const QList<QString>& textos, const QList<qint8>& alinhamentos) {
    const int primeira = linhas_;
    const int n = int((textos.size() + colunas - 1) / colunas);
    beginInsertRows({}, primeira, primeira + n - 1);
    celulas_.resize(size_t(primeira + n) * colunas_);
    for (qsizetype i = 0; i < textos.size(); ++i) {
        Celula& cel = celula(primeira + int(i / colunas), int(i % colunas));
        if (!textos[i].isNull()) cel.texto = textos[i];
        if (i < alinhamentos.size()) cel.alinhamento = alinhamentos[i];
    }
    linhas_ = primeira + n;
    endInsertRows();
}

void ModeloGrade::definePassagem(int primeira, int colunas, const QList<QString>& textos,
                                 const QList<qint8>& alinhamentos) {
    passagem_.clear();
    passagemInicio_ = primeira;
    passagemLinhas_ = colunas > 0 && colunas_ > 0 ? int((textos.size() + colunas - 1) / colunas) : 0;
    passagem_.resize(size_t(passagemLinhas_) * colunas_);
    for (qsizetype i = 0; i < textos.size() && passagemLinhas_ > 0; ++i) {
        if (i % colunas >= colunas_) continue;
        Celula& cel = passagem_[size_t(i / colunas) * colunas_ + size_t(i % colunas)];
        if (!textos[i].isNull()) cel.texto = textos[i];
        if (i < alinhamentos.size()) cel.alinhamento = alinhamentos[i];
    }
}

void ModeloGrade::retiraLinha(int linha) {
    if (linha < 0 || linha >= linhas_) return;
    beginRemoveRows({}, linha, linha);
    const auto inicio = celulas_.begin() + ptrdiff_t(size_t(linha) * colunas_);
    celulas_.erase(inicio, inicio + colunas_);
    --linhas_;
    endRemoveRows();
}

void ModeloGrade::reordena(int primeira, int ultima, const std::vector<int>& ordem) {
    std::vector<Celula> copia(size_t(ultima - primeira + 1) * colunas_);
    for (size_t i = 0; i < ordem.size(); ++i)
        for (int c = 0; c < colunas_; ++c)
            copia[i * colunas_ + c] = std::move(celula(primeira + ordem[i], c));
    std::move(copia.begin(), copia.end(), celulas_.begin() + ptrdiff_t(size_t(primeira) * colunas_));
    emit dataChanged(index(primeira, 0), index(ultima, colunas_ - 1));
}

void ModeloGrade::definePendentes(Pendentes le) {
    pendentes_ = std::move(le);
    percurso_ = nullptr;
    ++geracaoPendentes_;
}

void ModeloGrade::lePendentes(int linhas) {
    if (lendo_) return;
    lendo_ = true;
    // A page at a time: the reader may replace or drop the source while it
    // runs (a new result, a failure that empties the grid).
    while (pendentes_ && (linhas < 0 || linhas_ < linhas)) {
        Pendentes le = std::move(pendentes_);
        pendentes_ = nullptr;
        const int geracao = ++geracaoPendentes_;
        bool resta = false;
        try {
            resta = le(linhas < 0 ? 4096 : std::max(linhas - linhas_, 100));
        } catch (...) {
            // A failed read leaves no source behind; the caller hears of it.
            lendo_ = false;
            throw;
        }
        if (resta && geracao == geracaoPendentes_) pendentes_ = std::move(le);
        // Every row read: the walk's second reader has nothing left to give either.
        else if (!resta && geracao == geracaoPendentes_) percurso_ = nullptr;
    }
    lendo_ = false;
}

void ModeloGrade::fetchMore(const QModelIndex& pai) {
    if (pai.isValid()) return;
    // A few screenfuls beyond the rows read. The source itself tells the
    // user of a failure: nothing may leave the view's event.
    try {
        lePendentes(linhas_ + 500);
    } catch (...) {
    }
}

} // namespace zeko::ui
