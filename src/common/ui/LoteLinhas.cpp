#include "common/ui/LoteLinhas.h"

#include "common/Erro.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Grade.h"
#include "common/ui/ModeloGrade.h"

#include <QHash>
#include <QWidget>
#include <algorithm>
#include <cstring>

namespace zeko::ui {
namespace {

// Rows per block: a long result is held in blocks of this many, so that no
// buffer is copied whole as it grows. A result of unknown size starts with a
// small block, and the next ones are made to its measure.
constexpr int LinhasPorBloco = 4096;
constexpr int PrimeiroBlocoSemReserva = 256;

} // namespace

namespace {

// The advances of printable ASCII in a font, measured once a program; control
// characters (no glyph of their own: each would search the fallback fonts)
// far below zero, measured as met. Kept by the font's description (no font
// object outlives the program's fonts); the screen's resolution is the
// program's own.
const std::array<qreal, 128>& AvancosAscii(const QString& chave, const QFontMetricsF& fm) {
    static std::vector<std::pair<QString, std::unique_ptr<std::array<qreal, 128>>>> fontes;
    for (const auto& [k, a] : fontes)
        if (k == chave) return *a;
    auto a = std::make_unique<std::array<qreal, 128>>();
    for (char16_t u = 0; u < 128; ++u) (*a)[u] = u >= 32 && u < 127 ? fm.horizontalAdvance(QChar(u)) : -1e30;
    return *fontes.emplace_back(chave, std::move(a)).second;
}

} // namespace

LarguraTextos::LarguraTextos(const QFont& fonte)
    : fm_(fonte), fonte_(fonte.key()), ascii_(&AvancosAscii(fonte_, fm_)) {
    avanco_.fill(-1);
}

void LarguraTextos::mede(QStringView t) {
    medido_ = true;
    qreal soma = 0;
    for (const QChar ch : t) {
        const char16_t u = ch.unicode();
        if (u >= 256) {
            maior_ = std::max(maior_, inteiro(t));
            return;
        }
        soma += avanco(u);
    }
    candidato(soma, t);
}

void LarguraTextos::medeOutro(QByteArrayView t) {
    for (const char c : t)
        if (uchar(c) >= 0x80) return mede(QString::fromUtf8(t));
    mede(QString::fromLatin1(t));
}

void LarguraTextos::candidatoAscii(qreal soma, QByteArrayView t) {
    ultimoTamanho_ = t.size() <= qsizetype(sizeof ultimo_) ? t.size() : -1;
    if (ultimoTamanho_ > 0) std::memcpy(ultimo_, t.data(), size_t(ultimoTamanho_));
    candidato(soma, QLatin1StringView(t));
}

template <typename Texto>
void LarguraTextos::candidato(qreal soma, Texto t) {
    const bool cheio = int(maiores_.size()) == Candidatos;
    if (cheio && soma <= maiores_.back().first) return;
    // A text kept already has the same sum: only then are the texts compared.
    if (std::any_of(maiores_.begin(), maiores_.end(), [soma, &t](const auto& m) { return m.first == soma && m.second == t; }))
        return;
    if (cheio) maiores_.pop_back();
    maiores_.insert(std::upper_bound(maiores_.begin(), maiores_.end(), soma,
                                     [](qreal s, const auto& m) { return s > m.first; }),
                    {soma, t.toString()});
    if (int(maiores_.size()) == Candidatos) limite_ = maiores_.back().first;
}

int LarguraTextos::twips() const {
    qreal maior = maior_;
    for (const auto& m : maiores_) maior = std::max(maior, inteiro(m.second));
    return maior < 0 ? 0 : qRound(maior * FlexGrid::twipsPerPixel());
}

qreal LarguraTextos::inteiro(QStringView t) const {
    QString s;
    s.reserve(t.size() + 2);
    s.append(u' ').append(t).append(u' ');
    // The widest texts of a list are measured again each time it is listed
    // (a picker opened again on the same chart): each is laid out once a
    // program, kept by the font's description as the advances are.
    static QHash<std::pair<QString, QString>, qreal> medidos;
    auto chave = std::pair{fonte_, std::move(s)};
    if (const auto it = medidos.constFind(chave); it != medidos.cend()) return *it;
    if (medidos.size() >= 4096) medidos.clear();
    const qreal largura = fm_.horizontalAdvance(chave.second);
    medidos.insert(std::move(chave), largura);
    return largura;
}

LoteLinhas::LoteLinhas(FlexGrid& grade, QWidget* janela)
    : grade_(&grade), janela_(janela), colunas_(grade.cols()),
      medidas_(size_t(colunas_), LarguraTextos(janela->font())) {}

LoteLinhas::LoteLinhas(int flagGrade, QWidget* janela) : LoteLinhas(*GradeDoForm(flagGrade, janela), janela) {}

LoteLinhas::~LoteLinhas() = default;

int LoteLinhas::linhas() const { return grade_->rows() + linhasLote_; }

void LoteLinhas::reserva(int linhas) { reserva_ = std::max(0, linhas); }

BlocoLinhas& LoteLinhas::proximoBloco() {
    // Without the result's count the first block is a small one.
    if (!atual_ || atual_->linhas() >= (blocos_.size() == 1 && reserva_ <= 0 ? PrimeiroBlocoSemReserva : LinhasPorBloco))
        abreBloco();
    ++linhasLote_;
    return *atual_;
}

void LoteLinhas::novaLinha() { proximoBloco().novaLinha(); }

void LoteLinhas::defineMedida(int coluna, Medida medida) {
    if (coluna < 0 || coluna >= colunas_) foraDoLote(coluna);
    std::erase_if(medidasLinha_, [coluna](const auto& m) { return m.first == coluna; });
    if (medida != Medida::Nenhuma)
        medidasLinha_.insert(std::upper_bound(medidasLinha_.begin(), medidasLinha_.end(), std::pair{coluna, medida}),
                             {coluna, medida});
}

void LoteLinhas::linhaUtf8(const QByteArrayView* textos, int n, quint32 latin1) {
    if (n > colunas_) foraDoLote(n - 1);
    proximoBloco().linhaUtf8(textos, n, latin1);
    for (const auto& [c, m] : medidasLinha_) {
        if (c >= n) break;
        if (!(c < 32 && (latin1 >> c & 1u))) {
            medidas_[size_t(c)].medeUtf8(textos[c], m == Medida::SemBrancosFinais);
            continue;
        }
        QByteArrayView t = textos[c];
        if (m == Medida::SemBrancosFinais)
            while (!t.isEmpty() && t.back() == ' ') t.chop(1);
        medidas_[size_t(c)].mede(QString::fromLatin1(t));
    }
}

void LoteLinhas::abreBloco() {
    const int linhas = reserva_ > linhasLote_ ? std::min(reserva_ - linhasLote_, LinhasPorBloco)
                       : blocos_.empty()      ? PrimeiroBlocoSemReserva
                                              : LinhasPorBloco;
    // The texts as long as the last block's rows had them, a little more.
    qsizetype caracteres = 0;
    if (!blocos_.empty() && blocos_.back()->linhas() > 0) {
        const BlocoLinhas& ultimo = *blocos_.back();
        caracteres = ultimo.caracteres() / ultimo.linhas() * linhas * 9 / 8;
    }
    blocos_.push_back(std::make_shared<BlocoLinhas>(colunas_));
    blocos_.back()->reserva(linhas, caracteres);
    atual_ = blocos_.back().get();
}

void LoteLinhas::foraDoLote(int coluna) const {
    if (coluna < 0 || coluna >= colunas_) throw ErroExecucao(30010, grade_->objectName());
    throw ErroExecucao(30009, grade_->objectName());
}

void LoteLinhas::celula(int coluna, int alinhamento, QStringView texto) { celula(coluna, alinhamento, texto, texto); }

void LoteLinhas::celula(int coluna, int alinhamento, QStringView texto, QStringView medida) {
    BlocoLinhas& b = bloco(coluna);
    b.defineTexto(coluna, texto);
    b.defineAlinhamento(coluna, alinhamento);
    medidas_[size_t(coluna)].mede(medida);
}

void LoteLinhas::celulaUtf8(int coluna, int alinhamento, QByteArrayView texto) {
    BlocoLinhas& b = bloco(coluna);
    b.defineTextoUtf8(coluna, texto);
    b.defineAlinhamento(coluna, alinhamento);
    // From its bytes: a text that repeats the column's last is not measured again.
    medidas_[size_t(coluna)].medeUtf8(texto, false);
}

void LoteLinhas::celulaUtf8(int coluna, int alinhamento, QByteArrayView texto, QStringView medida) {
    BlocoLinhas& b = bloco(coluna);
    b.defineTextoUtf8(coluna, texto);
    b.defineAlinhamento(coluna, alinhamento);
    medidas_[size_t(coluna)].mede(medida);
}

void LoteLinhas::texto(int coluna, QStringView texto) { bloco(coluna).defineTexto(coluna, texto); }

void LoteLinhas::textoUtf8(int coluna, QByteArrayView texto) { bloco(coluna).defineTextoUtf8(coluna, texto); }

void LoteLinhas::textoUtf8Medido(int coluna, QByteArrayView texto) {
    bloco(coluna).defineTextoUtf8(coluna, texto);
    medidas_[size_t(coluna)].medeUtf8(texto);
}

void LoteLinhas::textoUtf8MedidoInteiro(int coluna, QByteArrayView texto) {
    bloco(coluna).defineTextoUtf8(coluna, texto);
    medidas_[size_t(coluna)].medeUtf8(texto, false);
}

void LoteLinhas::mede(int coluna, QStringView texto) {
    bloco(coluna);
    medidas_[size_t(coluna)].mede(texto);
}

void LoteLinhas::grava() {
    for (int c = 0; c < colunas_; ++c) {
        LarguraTextos& m = medidas_[size_t(c)];
        if (!m.medido()) continue;
        const int largura = m.twips();
        if (largura > grade_->colWidth(c)) grade_->setColWidth(c, largura);
        m = LarguraTextos(janela_->font());
    }
    AcrescentaBlocos(*grade_, blocos_);
    blocos_.clear();
    atual_ = nullptr;
    linhasLote_ = 0;
}

} // namespace zeko::ui
