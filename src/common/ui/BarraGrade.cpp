#include "common/ui/BarraGrade.h"

#include <QPainter>
#include <QStyle>

#include <cmath>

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

} // namespace

BarraGrade::BarraGrade(Qt::Orientation orientacao, QWidget* pai) : QScrollBar(orientacao, pai) {}

bool BarraGrade::Aparencia::operator==(const Aparencia& o) const {
    const QStyleOptionSlider &a = opcao, &b = o.opcao;
    return paleta == o.paleta && escala == o.escala && estilo == o.estilo && a.rect == b.rect && a.state == b.state &&
           a.direction == b.direction && a.subControls == b.subControls &&
           a.activeSubControls == b.activeSubControls && a.orientation == b.orientation &&
           a.minimum == b.minimum && a.maximum == b.maximum && a.sliderPosition == b.sliderPosition &&
           a.sliderValue == b.sliderValue && a.singleStep == b.singleStep && a.pageStep == b.pageStep &&
           a.upsideDown == b.upsideDown;
}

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
        style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, this)) {
        conhecida_ = false;
        return QScrollBar::paintEvent(evento);
    }
    Aparencia agora;
    initStyleOption(&agora.opcao);
    agora.opcao.subControls = QStyle::SC_All;
    agora.opcao.activeSubControls = QStyle::SC_None;
    agora.paleta = palette().cacheKey();
    agora.escala = escala;
    agora.estilo = style();
    if (!conhecida_ || !(agora == aparencia_)) {
        QImage imagem(size() * agora.escala, QImage::Format_ARGB32_Premultiplied);
        imagem.setDevicePixelRatio(agora.escala);
        imagem.fill(Qt::transparent);
        {
            QPainter p(&imagem);
            style()->drawComplexControl(QStyle::CC_ScrollBar, &agora.opcao, &p, this);
        }
        imagem_ = Cobre(imagem) ? std::move(imagem) : QImage();
        aparencia_ = std::move(agora);
        conhecida_ = true;
    }
    if (imagem_.isNull()) return QScrollBar::paintEvent(evento);
    QPainter p(this);
    p.drawImage(QPoint(0, 0), imagem_);
}

} // namespace zeko::ui
