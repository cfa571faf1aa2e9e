#include "common/ui/BarraGrade.h"

#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <iterator>

namespace zeko::ui {
namespace {

// Whether every pixel of the picture is covered (drawn opaque).
bool Cobre(const QImage& imagem) {
    for (int y = 0; y < imagem.height(); ++y) {
        const auto* linha = reinterpret_cast<const QRgb*>(imagem.constScanLine(y));
        for (int x = 0; x < imagem.width(); ++x)
            if (qAlpha(linha[x]) != 255) return false;
    }
    return true;
}

// What a bar's picture depends on. Plain values only: the pictures outlive the
// application's fonts and palettes, so neither is kept.
struct Aparencia {
    QRect rect;
    int state = 0, direction = 0, orientation = 0;
    int minimum = 0, maximum = 0, sliderPosition = 0, sliderValue = 0, singleStep = 0, pageStep = 0;
    bool upsideDown = false;
    qreal escala = 0;
    std::array<QRgba64, size_t(QPalette::NColorGroups) * size_t(QPalette::NColorRoles)> cores{};
    bool operator==(const Aparencia&) const = default;
};

// The palette's colours, when every brush is a plain colour (a pattern or a
// gradient is drawn as usual).
bool CoresDa(const QPalette& paleta, Aparencia& a) {
    size_t i = 0;
    for (int g = 0; g < QPalette::NColorGroups; ++g)
        for (int r = 0; r < QPalette::NColorRoles; ++r) {
            const QBrush& b = paleta.brush(QPalette::ColorGroup(g), QPalette::ColorRole(r));
            if (b.style() != Qt::SolidPattern && b.style() != Qt::NoBrush) return false;
            a.cores[i++] = b.style() == Qt::NoBrush ? QRgba64() : b.color().rgba64();
        }
    return true;
}

struct Guardada {
    Aparencia aparencia;
    QPointer<QStyle> estilo;
    QImage imagem; // null when the style's picture did not cover the bar
};

// The last looks drawn, the latest first: a few grids' bars in a few states.
std::deque<Guardada>& Guardadas() {
    static std::deque<Guardada> guardadas;
    return guardadas;
}
constexpr size_t MaximoGuardadas = 16;

} // namespace

BarraGrade::BarraGrade(Qt::Orientation orientacao, QWidget* pai) : QScrollBar(orientacao, pai) {}

void BarraGrade::mousePressEvent(QMouseEvent* evento) {
    pressionada_ = true;
    QScrollBar::mousePressEvent(evento);
}

void BarraGrade::mouseReleaseEvent(QMouseEvent* evento) {
    pressionada_ = false;
    QScrollBar::mouseReleaseEvent(evento);
}

void BarraGrade::paintEvent(QPaintEvent* evento) {
    // The bar's hover and pressed parts are its own, and a fractional scale
    // rounds the bar's pixels its own way: there it is drawn as usual.
    const qreal escala = devicePixelRatio();
    if (underMouse() || pressionada_ || isSliderDown() || escala != std::floor(escala) ||
        style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, this))
        return QScrollBar::paintEvent(evento);
    QStyleOptionSlider opcao;
    initStyleOption(&opcao);
    opcao.subControls = QStyle::SC_All;
    opcao.activeSubControls = QStyle::SC_None;
    Aparencia agora{.rect = opcao.rect,
                    .state = int(opcao.state),
                    .direction = int(opcao.direction),
                    .orientation = int(opcao.orientation),
                    .minimum = opcao.minimum,
                    .maximum = opcao.maximum,
                    .sliderPosition = opcao.sliderPosition,
                    .sliderValue = opcao.sliderValue,
                    .singleStep = opcao.singleStep,
                    .pageStep = opcao.pageStep,
                    .upsideDown = opcao.upsideDown,
                    .escala = escala};
    if (!CoresDa(opcao.palette, agora)) return QScrollBar::paintEvent(evento);

    std::deque<Guardada>& guardadas = Guardadas();
    auto it = std::find_if(guardadas.begin(), guardadas.end(), [&](const Guardada& g) {
        return g.estilo && g.estilo.data() == style() && g.aparencia == agora;
    });
    if (it == guardadas.end()) {
        QImage imagem(size() * escala, QImage::Format_ARGB32_Premultiplied);
        imagem.setDevicePixelRatio(escala);
        imagem.fill(Qt::transparent);
        {
            QPainter p(&imagem);
            style()->drawComplexControl(QStyle::CC_ScrollBar, &opcao, &p, this);
        }
        if (!Cobre(imagem)) imagem = QImage();
        if (guardadas.size() >= MaximoGuardadas) guardadas.pop_back();
        guardadas.push_front({std::move(agora), style(), std::move(imagem)});
        it = guardadas.begin();
    } else if (it != guardadas.begin()) {
        std::rotate(guardadas.begin(), it, std::next(it));
        it = guardadas.begin();
    }
    if (it->imagem.isNull()) return QScrollBar::paintEvent(evento);
    QPainter p(this);
    p.drawImage(QPoint(0, 0), it->imagem);
}

} // namespace zeko::ui
