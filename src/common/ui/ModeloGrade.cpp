/*
 * Holds a grid's rows for Qt's views, with the texts of many rows packed in shared blocks instead
 * of one string per cell. A block is filled row by row, then acrescenta() adds rows that merely
 * point into it; the first write to a cell gives its row cells of its own. The readers vista() and
 * alinhamentoProprio() hide which form a row has, and multiData() adds the column's and the fixed
 * cells' defaults. Longer results arrive through a source function that lePendentes() calls page
 * by page. Rows hold plain pointers, so blocos_ must keep a block for as long as a row reads it.
 */
#include "common/ui/ModeloGrade.h"

#include "common/ui/FlexGrid.h"
#include "platform/sys/Memoria.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zeko::ui {

// Makes room without adding rows. A character count of zero or less leaves the buffer to grow as
// texts arrive.
void BlocoLinhas::reserva(int linhas, qsizetype caracteres) {
    lugares_.reserve(size_t(std::max(0, linhas)) * size_t(colunas_));
    if (caracteres > 0 && size_t(caracteres) > capacidade_) muda(size_t(caracteres));
}

// New places have length zero, so a cell nobody fills reads as empty. The alignments are either
// absent altogether or as many as the places, with -1 for a cell that has none of its own.
void BlocoLinhas::novaLinha() {
    lugares_.resize(lugares_.size() + size_t(colunas_));
    if (!alinhamentos_.empty()) alinhamentos_.resize(lugares_.size(), qint8(-1));
}

// The new capacity must be at least tamanho_, or the copy would run past the new buffer. Places
// hold offsets and survive the move, but pointers and views into the old buffer do not.
void BlocoLinhas::muda(size_t capacidade) {
    auto novo = std::make_unique_for_overwrite<char16_t[]>(capacidade);
    if (tamanho_ > 0) std::memcpy(novo.get(), textos_.get(), tamanho_ * sizeof(char16_t));
    textos_ = std::move(novo);
    capacidade_ = capacidade;
}

void BlocoLinhas::cresce(qsizetype n) {
    // Places are 32-bit: a block that would pass them is refused, never cut.
    constexpr size_t Limite = std::numeric_limits<quint32>::max();
    if (tamanho_ + size_t(n) > Limite) throw std::length_error("a block of grid rows past 4G characters");
    // Doubling keeps the number of copies low: with 90 of 100 characters used and 20 more wanted,
    // 110 are needed and 264 are taken. The cap applies to the doubling, as the need itself was
    // checked above.
    muda(std::min(Limite, std::max(tamanho_ + size_t(n), 2 * capacidade_ + 64)));
}

// Texts are appended, so writing a cell twice leaves the first text unused in the buffer and
// points the place at the second.
void BlocoLinhas::defineTexto(int coluna, QStringView texto) {
    Q_ASSERT(coluna >= 0 && coluna < colunas_ && !lugares_.empty());
    char16_t* destino = acrescenta(texto.size());
    std::copy_n(texto.utf16(), texto.size(), destino);
    // The place is an offset and a length: 5 characters written after 10 others give {10, 5}.
    lugares_[indice(coluna)] = {quint32(destino - textos_.get()), quint32(texto.size())};
}

namespace {

// Widens the bytes to UTF-16 as they stand; whether any is past ASCII. Most
// texts of a statement are a few bytes: those of 4 or more go in two
// overlapping pieces, never read past their end.
Q_ALWAYS_INLINE bool AlargaBytes(const uchar* origem, qsizetype n, char16_t* destino) {
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // Interleaving with zero bytes turns each byte into the UTF-16 unit of the same value. For 13
    // bytes the pieces cover 0 to 7 and 5 to 12; the overlap is written twice with the same
    // values.
    if (n >= 8) {
        int altos = 0;
        auto oito = [&](qsizetype i) {
            const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(origem + i));
            altos |= _mm_movemask_epi8(b);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(destino + i), _mm_unpacklo_epi8(b, zero));
        };
        qsizetype i = 0;
        for (; i + 8 <= n; i += 8) oito(i);
        if (i < n) oito(n - 8);
        return altos != 0;
    }
    // The same with 4 to 7 bytes: for 6, the pieces cover 0 to 3 and 2 to 5.
    if (n >= 4) {
        quint32 a, b;
        std::memcpy(&a, origem, 4);
        std::memcpy(&b, origem + n - 4, 4);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(destino), _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(a)), zero));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(destino + n - 4),
                         _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(b)), zero));
        return ((a | b) & 0x80808080u) != 0;
    }
#endif
    // Without SSE2 this loop takes texts of any length, otherwise those under 4 bytes. An empty
    // text writes nothing and counts as ASCII.
    uchar bits = 0;
    for (qsizetype i = 0; i < n; ++i) {
        bits |= origem[i];
        destino[i] = origem[i];
    }
    return bits & 0x80;
}

} // namespace

void BlocoLinhas::defineTextoUtf8(int coluna, QByteArrayView texto) {
    Q_ASSERT(coluna >= 0 && coluna < colunas_ && !lugares_.empty());
    // Most texts of a statement are ASCII: those widen byte by byte, in the
    // same pass that finds whether they are.
    const qsizetype n = texto.size();
    char16_t* destino = acrescenta(n);
    if (AlargaBytes(reinterpret_cast<const uchar*>(texto.data()), n, destino)) {
        // Gives back the characters just appended before the decoded text is stored, as its length
        // may differ: "ção" has 5 bytes but 3 characters.
        tamanho_ -= size_t(n);
        return defineTexto(coluna, QString::fromUtf8(texto));
    }
    lugares_[indice(coluna)] = {quint32(destino - textos_.get()), quint32(n)};
}

// Begins the row itself, so novaLinha() must not be called for it as well. Texts past the block's
// columns are ignored, and columns without a text stay empty.
void BlocoLinhas::linhaUtf8(const QByteArrayView* textos, int n, quint32 latin1) {
    n = std::clamp(n, 0, colunas_);
    const size_t base = lugares_.size();
    novaLinha();
    qsizetype total = 0;
    for (int c = 0; c < n; ++c) total += textos[c].size();
    if (total == 0) return;
    const size_t antes = tamanho_;
    // Room for the whole row is taken at once, so the buffer cannot move while destino walks
    // through it. Starting at offset 100, texts of 2, 4 and 0 bytes get the places {100, 2}, {102,
    // 4} and {106, 0}.
    char16_t* destino = acrescenta(total);
    auto inicio = quint32(destino - textos_.get());
    Lugar* lugar = lugares_.data() + base;
    bool utf8 = false;
    for (int c = 0; c < n; ++c) {
        const qsizetype k = textos[c].size();
        const bool alto = AlargaBytes(reinterpret_cast<const uchar*>(textos[c].data()), k, destino);
        // Widened bytes are already right for Latin-1, so a high byte there forces no second pass.
        // The mask has 32 bits, hence the test before the shift: columns from 32 on are read as
        // UTF-8.
        utf8 |= alto && !(c < 32 && (latin1 >> c & 1u));
        lugar[c] = {inicio, quint32(k)};
        inicio += quint32(k);
        destino += k;
    }
    if (!utf8) return;
    // A text past ASCII read as UTF-8 (rare in a statement): the row written again cell by cell.
    tamanho_ = antes;
    for (int c = 0; c < n; ++c) {
        if (c < 32 && (latin1 >> c & 1u)) defineTexto(c, QString::fromLatin1(textos[c]));
        else defineTextoUtf8(c, textos[c]);
    }
}

ModeloGrade::ModeloGrade(QObject* parent) : QAbstractTableModel(parent) {
    // A list's blocks are freed with its window and made again by the next list.
    sys::RetemMemoriaLiberada();
}

ModeloGrade::~ModeloGrade() = default;

// Rows from linhas() on come from the passing page: with the page starting at 1000, row 1005 is
// its row 5. Such a row may be asked for only while a page covers it. The view points into stored
// text and is good until that text is changed or freed.
QStringView ModeloGrade::vista(int linha, int coluna) const {
    if (linha >= linhas()) {
        const int i = linha - passagemInicio_;
        return coluna < passagem_->colunas() ? passagem_->texto(i, coluna) : QStringView();
    }
    const Linha& l = linhas_[size_t(linha)];
    if (l.celulas) return (*l.celulas)[size_t(coluna)].texto;
    return coluna < l.colunas ? l.bloco->texto(l.indice, coluna) : QStringView();
}

// Returns -1 when the cell has no alignment of its own, and multiData() then uses the column's.
int ModeloGrade::alinhamentoProprio(int linha, int coluna) const {
    if (linha >= linhas()) {
        const int i = linha - passagemInicio_;
        return coluna < passagem_->colunas() ? passagem_->alinhamento(i, coluna) : -1;
    }
    const Linha& l = linhas_[size_t(linha)];
    if (l.celulas) return (*l.celulas)[size_t(coluna)].alinhamento;
    return coluna < l.colunas ? l.bloco->alinhamento(l.indice, coluna) : -1;
}

// Extra roles live in a row's own cells, so a row still read from a block has none.
QVariant ModeloGrade::extra(int linha, int coluna, int papel) const {
    if (linha >= linhas()) return {};
    const Linha& l = linhas_[size_t(linha)];
    if (!l.celulas) return {};
    const Celula& cel = (*l.celulas)[size_t(coluna)];
    return cel.extras ? cel.extras->value(papel) : QVariant();
}

// Copies the row out of its block at the first write, leaving the block untouched for its other
// rows. Neither index is checked, and no change is announced: the caller does both.
ModeloGrade::Celula& ModeloGrade::celula(int linha, int coluna) {
    Linha& l = linhas_[size_t(linha)];
    if (!l.celulas) {
        auto celulas = std::make_unique<std::vector<Celula>>(size_t(colunas_));
        for (int c = 0; c < l.colunas; ++c) {
            (*celulas)[size_t(c)].texto = l.bloco->texto(l.indice, c).toString();
            (*celulas)[size_t(c)].alinhamento = qint8(l.bloco->alinhamento(l.indice, c));
        }
        l.celulas = std::move(celulas);
        // With the pointer cleared, soltaBlocos() no longer counts this row as a reader of the
        // block.
        l.bloco = nullptr;
        l.colunas = 0;
    }
    return (*l.celulas)[size_t(coluna)];
}

QVariant ModeloGrade::data(const QModelIndex& indice, int papel) const {
    QModelRoleData d(papel);
    multiData(indice, d);
    return d.data();
}

// Every role the view asks of a cell in one look-up of the cell: a paint asks
// for several.
void ModeloGrade::multiData(const QModelIndex& indice, QModelRoleDataSpan papeis) const {
    // Rows of the passing page lie past linhas() and get no answer here; they are read through
    // vista().
    if (!indice.isValid() || indice.row() >= linhas() || indice.column() >= colunas_) {
        for (QModelRoleData& d : papeis) d.clearData();
        return;
    }
    const int r = indice.row(), c = indice.column();
    const Linha& l = linhas_[size_t(r)];
    const Celula* cel = l.celulas ? &(*l.celulas)[size_t(c)] : nullptr;
    const QStringView texto = vista(r, c);
    for (QModelRoleData& d : papeis) {
        const int papel = d.role();
        // A value stored for a role wins over the computed one: a background set on a fixed cell
        // replaces fundoFixas_. Text is left out of this, as it has its own field.
        if (papel != Qt::DisplayRole && papel != Qt::EditRole && cel && cel->extras) {
            const auto it = cel->extras->constFind(papel);
            if (it != cel->extras->cend()) {
                d.setData(*it);
                continue;
            }
        }
        switch (papel) {
        case Qt::DisplayRole:
        case Qt::EditRole: d.setData(cel ? cel->texto : texto.toString()); break;
        case Qt::TextAlignmentRole: {
            const int proprio = alinhamentoProprio(r, c);
            d.setData(int(AlinhamentoQt(proprio >= 0 ? proprio : alinhamentoColuna(c), texto)));
            break;
        }
        // Tells the cell's own code apart from the column's: an invalid value means that the
        // column decides.
        case PapelAlinhamento: {
            const int proprio = alinhamentoProprio(r, c);
            d.setData(proprio >= 0 ? QVariant(proprio) : QVariant());
            break;
        }
        case Qt::BackgroundRole: d.setData(fixa(r, c) ? QVariant(fundoFixas_) : QVariant()); break;
        default: d.clearData();
        }
    }
}

// Any accepted write, whatever its role, gives the row its own cells. An invalid value removes the
// alignment or the extra role. Alignment codes are kept in 8 signed bits and must fit them.
bool ModeloGrade::setData(const QModelIndex& indice, const QVariant& valor, int papel) {
    if (!indice.isValid() || indice.row() >= linhas() || indice.column() >= colunas_) return false;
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

// Going from 3 rows to 5 announces rows 3 to 4 as inserted, and going back announces the same two
// as removed. The rows go before soltaBlocos() runs, so that it counts the remaining readers.
void ModeloGrade::defineLinhas(int n) {
    n = std::max(0, n);
    if (n == linhas()) return;
    if (n > linhas()) {
        beginInsertRows({}, linhas(), n - 1);
        linhas_.resize(size_t(n));
        endInsertRows();
    } else {
        beginRemoveRows({}, n, linhas() - 1);
        linhas_.resize(size_t(n));
        soltaBlocos();
        endRemoveRows();
    }
}

// Frees the blocks that no row points into. Skipping a repeat of the last pointer keeps the list
// short when a block's rows lie together; repeats left by a reordering do no harm to the search,
// which needs only the sorted order.
void ModeloGrade::soltaBlocos() {
    if (blocos_.empty()) return;
    std::vector<const BlocoLinhas*> lidos;
    for (const Linha& l : linhas_)
        if (l.bloco && (lidos.empty() || lidos.back() != l.bloco)) lidos.push_back(l.bloco);
    std::sort(lidos.begin(), lidos.end());
    std::erase_if(blocos_, [&lidos](const auto& b) { return !std::binary_search(lidos.begin(), lidos.end(), b.get()); });
}

void ModeloGrade::defineColunas(int n) {
    n = std::max(0, n);
    if (n == colunas_) return;
    // A row's own cells follow the count; a block's cells past it are
    // forgotten, so that columns added later start empty.
    auto ajusta = [this, n] {
        for (Linha& l : linhas_) {
            if (l.celulas) l.celulas->resize(size_t(n));
            // A block row of 5 columns cut to 3 stays at 3 when the grid grows to 5 again, so its
            // old texts do not come back.
            l.colunas = std::min(l.colunas, n);
        }
        colunas_ = n;
    };
    if (n > colunas_) {
        beginInsertColumns({}, colunas_, n - 1);
        ajusta();
        alinhamentoColunas_.resize(n, AlinhamentoGeral);
        endInsertColumns();
    } else {
        beginRemoveColumns({}, n, colunas_ - 1);
        ajusta();
        alinhamentoColunas_.resize(n);
        endRemoveColumns();
    }
}

void ModeloGrade::defineFixas(int linhas, int colunas) {
    if (linhas == fixasLinhas_ && colunas == fixasColunas_) return;
    fixasLinhas_ = linhas;
    fixasColunas_ = colunas;
    // Fixed cells differ in background and in flags, so the whole grid is announced; an empty one
    // has no valid index to give.
    if (this->linhas() > 0 && colunas_ > 0) emit dataChanged(index(0, 0), index(this->linhas() - 1, colunas_ - 1));
}

void ModeloGrade::defineTexto(int linha, int coluna, const QString& texto) {
    celula(linha, coluna).texto = texto;
    mudou(linha, coluna);
}

// A column outside the grid is ignored. Cells with their own alignment keep it.
void ModeloGrade::defineAlinhamentoColuna(int coluna, int codigo) {
    if (coluna < 0 || coluna >= colunas_) return;
    alinhamentoColunas_[coluna] = codigo;
    if (linhas() > 0) emit dataChanged(index(0, coluna), index(linhas() - 1, coluna), {Qt::TextAlignmentRole});
}

void ModeloGrade::defineAlinhamento(int linha, int coluna, int codigo) {
    celula(linha, coluna).alinhamento = qint8(codigo);
    mudou(linha, coluna);
}

// Shares the blocks instead of copying texts. With 100 rows present, blocks of 4096 and 10 rows
// are announced as rows 100 to 4205; with no rows there is no valid range to announce, hence the
// early return.
void ModeloGrade::acrescenta(const BlocosLinhas& blocos) {
    size_t n = 0;
    for (const auto& b : blocos) n += size_t(b->linhas());
    if (n == 0) return;
    const int primeira = linhas();
    beginInsertRows({}, primeira, primeira + int(n) - 1);
    // Pages of a long result come one after another: room grows by doubling.
    if (linhas_.capacity() < linhas_.size() + n) linhas_.reserve(std::max(linhas_.size() + n, 2 * linhas_.capacity()));
    for (const auto& b : blocos) {
        // Extra columns of a block are not shown, and columns it lacks read as empty.
        const int colunas = std::min(b->colunas(), colunas_);
        if (b->linhas() > 0) blocos_.push_back(b);
        for (int i = 0; i < b->linhas(); ++i) linhas_.push_back(Linha{b.get(), i, colunas, nullptr});
    }
    endInsertRows();
}

// Shows a page without adding it to the rows, so no signal is sent. The page must start at
// linhas() or later, since earlier rows are read from the model's own. A null or empty page ends
// the passage.
void ModeloGrade::definePassagem(int primeira, std::shared_ptr<BlocoLinhas> pagina) {
    passagem_ = pagina && pagina->linhas() > 0 ? std::move(pagina) : nullptr;
    passagemInicio_ = primeira;
}

// The row's block stays in blocos_ even if this was its last reader, until a defineLinhas() that
// shrinks the grid.
void ModeloGrade::retiraLinha(int linha) {
    if (linha < 0 || linha >= linhas()) return;
    beginRemoveRows({}, linha, linha);
    linhas_.erase(linhas_.begin() + linha);
    endRemoveRows();
}

// Position primeira + i receives the row that was at primeira + ordem[i]: from row 1, {2, 0, 1}
// puts old row 3 first, then 1, then 2. The order must name each offset up to ultima - primeira
// once, because a row is moved out and a repeat would find it empty. Qt's indexes and selection
// stay at their positions.
void ModeloGrade::reordena(int primeira, int ultima, const std::vector<int>& ordem) {
    std::vector<Linha> copia(ordem.size());
    for (size_t i = 0; i < ordem.size(); ++i) copia[i] = std::move(linhas_[size_t(primeira + ordem[i])]);
    std::move(copia.begin(), copia.end(), linhas_.begin() + primeira);
    emit dataChanged(index(primeira, 0), index(ultima, colunas_ - 1));
}

void ModeloGrade::definePendentes(Pendentes le) {
    pendentes_ = std::move(le);
    percurso_ = nullptr;
    // The new number tells a read in progress that its source has been replaced or dropped.
    ++geracaoPendentes_;
}

// Reads until the model has that many rows, or to the end of the source when the number is
// negative. A call made while a page is being read returns at once.
void ModeloGrade::lePendentes(int linhas) {
    if (lendo_) return;
    lendo_ = true;
    // A page at a time: the reader may replace or drop the source while it
    // runs (a new result, a failure that empties the grid).
    while (pendentes_ && (linhas < 0 || this->linhas() < linhas)) {
        // The function is moved out before it runs, so that definePendentes() called from inside
        // it cannot destroy it.
        Pendentes le = std::move(pendentes_);
        pendentes_ = nullptr;
        const int geracao = ++geracaoPendentes_;
        bool resta = false;
        try {
            // Asks for the rows still missing, but at least 100: with 230 rows, a target of 730
            // asks for 500 and one of 250 asks for 100. A reader that answers true must have added
            // rows, or the loop keeps calling it.
            resta = le(linhas < 0 ? 4096 : std::max(linhas - this->linhas(), 100));
        } catch (...) {
            // A failed read leaves no source behind; the caller hears of it.
            lendo_ = false;
            throw;
        }
        // The source goes back only if nobody installed or dropped one meanwhile; otherwise that
        // later choice stands.
        if (resta && geracao == geracaoPendentes_) pendentes_ = std::move(le);
        // Every row read: the walk's second reader has nothing left to give either.
        else if (!resta && geracao == geracaoPendentes_) percurso_ = nullptr;
    }
    lendo_ = false;
}

void ModeloGrade::fetchMore(const QModelIndex& pai) {
    // The table is flat, so a valid parent has no rows to fetch.
    if (pai.isValid()) return;
    // A few screenfuls beyond the rows read. The source itself tells the
    // user of a failure: nothing may leave the view's event.
    try {
        lePendentes(linhas() + 500);
    } catch (...) {
    }
}

} // namespace zeko::ui
