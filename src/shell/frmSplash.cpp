/*
 * Sizes and places itself from the primary screen when constructed, then paints its two text lines
 * directly, with no child widgets, at each paint event.
 */
#include "shell/frmSplash.h"

#include "platform/ui/FormRegistry.h"
#include "shell/MDIMainLog.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace zeko::shell {
namespace {

const ui::RegisterForm<frmSplash> registro("frmSplash");

// Twips (1/1440 inch) to pixels of this screen.
int pixels(const QWidget* w, int twips) { return twips * w->logicalDpiY() / 1440; }

} // namespace

frmSplash::frmSplash(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName("frmSplash");
    if (const QScreen* tela = QGuiApplication::primaryScreen()) {
        const QRect r = tela->geometry();
        resize(r.width() / 2, r.height() / 3);
        // Works from the new size, so it must follow resize(): on a 1920 x 1080 screen the window
        // is 960 x 360 and starts at (480, 360).
        move(r.center() - rect().center());
    }
}

void frmSplash::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    const int direita = width() - pixels(this, 180);
    // Right-aligns by subtracting the text's width; drawText places the baseline, so the ascent is
    // added to make topo the text's upper edge.
    auto linha = [&](const QString& texto, int pontos, int topo) {
        QFont f = font();
        f.setPointSize(pontos);
        p.setFont(f);
        const QFontMetrics m(f);
        p.drawText(direita - m.horizontalAdvance(texto), pixels(this, topo) + m.ascent(), texto);
    };
    linha("Varmix Group", 14, 90);
    linha(NomeProduto() + " " + VersaoProduto(), 12, 1360);
}

} // namespace zeko::shell
