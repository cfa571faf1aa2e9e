/*
 * Shows one month as a grid of days and returns the day picked with mouse or keyboard. Escolhe is
 * the entry point: it creates the window, gives it a date, runs it modally and reads the outcome
 * from its members before releasing it. The selected date in atual_ is the central state: keys and
 * clicks change it through moveData, which refreshes the title and requests a repaint. The day
 * area is a plain widget whose painting and mouse events are handled in eventFilter, with cell
 * sizes recomputed on each resize.
 */
#include "pickers/frmCalendar.h"

#include "common/Dialeto.h"
#include "common/ui/Ajuda.h"
#include "common/ui/Cadastro.h"
#include "common/ui/FlexGrid.h"
#include "platform/ui/FormRegistry.h"
#include "common/ui/Formulario.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace zeko::pickers {

static const ui::RegisterForm<frmCalendar> registerFrmCalendar("frmCalendar");
// The registers' F2 on a date opens this calendar.
static const bool escolhaDataInstalada =
    (ui::DefineEscolhaData([](const QDate& data, QWidget* campo) { return frmCalendar::Escolhe(data, campo); }), true);

namespace {
constexpr int Colunas = 7;
// Six weeks cover the longest case: a month of 31 days starting on Saturday needs 6 + 31 = 37
// cells, more than five rows hold.
constexpr int Linhas = 6;
// What fecha() is given on Esc: no date, but the caller's field takes its Enter.
constexpr int RespostaEsc = 2;
} // namespace

frmCalendar::frmCalendar(QWidget* parent) : ui::FormBase(parent) {
    setObjectName("frmCalendar");
    setWindowTitle(QString::fromUtf8("Calendário"));
    auto* lay = new QGridLayout(this);
    lblPrev = new QLabel("<<", this);
    lblPrev->setObjectName("lblPrev");
    lblMonth = new ui::RotuloValor(this);
    lblMonth->setObjectName("lblMonth");
    lblMonth->setAlignment(Qt::AlignCenter);
    lblNext = new QLabel(">>", this);
    lblNext->setObjectName("lblNext");
    lblNext->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lay->addWidget(lblPrev, 0, 0);
    lay->addWidget(lblMonth, 0, 1);
    lay->addWidget(lblNext, 0, 2);
    picMonth = new QWidget(this);
    picMonth->setObjectName("picMonth");
    picMonth->setFocusPolicy(Qt::StrongFocus);
    picMonth->setMinimumSize(Colunas * 30, Linhas * 22);
    picMonth->setAutoFillBackground(true);
    lay->addWidget(picMonth, 1, 0, 1, 3);
    lay->setRowStretch(1, 1);
    for (QWidget* w : {static_cast<QWidget*>(lblPrev), static_cast<QWidget*>(lblNext), picMonth})
        w->installEventFilter(this);

    // Read once from the server; it only decides which day is drawn in bold.
    hoje_ = ObtemDataHoraServidor().date();
    adjustSize();
    // Needs the size that adjustSize has just given to the day area.
    calculaCelulas();
    picMonth->setFocus();
}

ui::DataEscolhida frmCalendar::Escolhe(const QDate& data, QWidget* campo, const QString& titulo) {
    // The guarded pointer turns null if the window is destroyed while it is open, which is tested
    // after the modal call.
    QPointer<frmCalendar> f = new frmCalendar;
    f->defineData(data.isValid() ? data : ObtemDataHoraServidor().date());
    if (!titulo.isEmpty()) f->setWindowTitle(titulo);
    // Below the caller's field, at its place within its window.
    if (campo) {
        const QPoint p = campo->mapTo(campo->window(), QPoint(0, 0));
        // The gap below the field is 1000 twips: at 15 twips to the pixel, 67 pixels.
        f->move(p.x(), p.y() + campo->height() + qRound(1000 / ui::FlexGrid::twipsPerPixel()));
    }
    const int resultado = f->exibeModal();
    if (!f) return {};
    // There are three outcomes: an accepted day gives date and Enter, Esc gives only the Enter,
    // and closing the window in another way gives neither.
    ui::DataEscolhida fim{.data = std::nullopt, .enter = f->escolhido_ || resultado == RespostaEsc};
    if (f->escolhido_) fim.data = f->atual_;
    f->deleteLater();
    return fim;
}

void frmCalendar::defineData(const QDate& data) {
    atual_ = data;
    lblMonth->setText(QLocale().toString(atual_, "MMMM yyyy"));
    picMonth->update();
}

void frmCalendar::ativada() { calculaCelulas(); }

void frmCalendar::calculaCelulas() {
    // A width of 211 gives cells of 30 pixels. The minimum of 1 keeps selecionaPonto from dividing
    // by zero when the area is tiny.
    larguraCelula_ = std::max(1, (picMonth->width() - 1) / Colunas);
    alturaCelula_ = std::max(1, (picMonth->height() - 1) / Linhas);
}

// The weekday of the first of the month, Sunday 0.
int frmCalendar::inicio() const { return QDate(atual_.year(), atual_.month(), 1).dayOfWeek() % 7; }

// Returns 0 for the blank cells before the first day and after the last.
int frmCalendar::diaDaCelula(int coluna, int linha) const {
    // In a month that starts on Wednesday (3), column 3 of row 0 is day 1, and column 0 of row 1
    // is 0 + 7 - 3 + 1 = day 5.
    const int d = coluna + Colunas * linha - inicio() + 1;
    return d >= 1 && d <= atual_.daysInMonth() ? d : 0;
}

QRect frmCalendar::celulaDoDia(int dia) const {
    // The inverse of diaDaCelula: in that same month day 5 has index 3 + 5 - 1 = 7, which is
    // column 0 of row 1.
    const int i = inicio() + dia - 1;
    return QRect((i % Colunas) * larguraCelula_, (i / Colunas) * alturaCelula_, larguraCelula_, alturaCelula_);
}

void frmCalendar::moveData(const QDate& nova) {
    // A step beyond the range of QDate gives an invalid date; the current one is then kept.
    if (!nova.isValid()) return;
    // One repaint draws the month and the frame of the new day.
    defineData(nova);
}

void frmCalendar::selecionaPonto(const QPoint& p) {
    // Integer division rounds toward zero, so a point just left of or above the area would
    // otherwise count as column or row 0.
    if (p.x() < 0 || p.y() < 0) return;
    const int d = diaDaCelula(p.x() / larguraCelula_, p.y() / alturaCelula_);
    if (d > 0) moveData(QDate(atual_.year(), atual_.month(), d));
}

void frmCalendar::aceita() {
    // Escolhe reads this flag, not the dialog result, to know that a day was accepted.
    escolhido_ = true;
    fecha(1);
}

bool frmCalendar::teclaPrevia(QKeyEvent* evento, QWidget* controle) {
    switch (evento->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        aceita();
        return true;
    case Qt::Key_Escape:
        fecha(RespostaEsc);
        return true;
    // QDate shortens the day to fit the month: one month after 31 January is the last day of
    // February, and going back from there does not restore the 31.
    case Qt::Key_PageUp: moveData(atual_.addMonths(-1)); return true;
    case Qt::Key_PageDown: moveData(atual_.addMonths(1)); return true;
    case Qt::Key_Left: moveData(atual_.addDays(-1)); return true;
    case Qt::Key_Right: moveData(atual_.addDays(1)); return true;
    // A step of seven days keeps the weekday and may cross into the neighbouring month, which then
    // becomes the one shown.
    case Qt::Key_Up: moveData(atual_.addDays(-7)); return true;
    case Qt::Key_Down: moveData(atual_.addDays(7)); return true;
    default: return ui::FormBase::teclaPrevia(evento, controle);
    }
}

bool frmCalendar::eventFilter(QObject* alvo, QEvent* evento) {
    const auto tipo = evento->type();
    if (alvo == picMonth) {
        if (tipo == QEvent::Paint) {
            pinta();
            // The event ends here, so the widget's own painting does not run after this one.
            return true;
        }
        if (tipo == QEvent::Resize) calculaCelulas();
        if (tipo == QEvent::MouseButtonPress) selecionaPonto(static_cast<QMouseEvent*>(evento)->position().toPoint());
        if (tipo == QEvent::MouseButtonDblClick) {
            // The first press of the double-click has already selected the day under the pointer.
            // On a blank cell the date selected before is accepted.
            aceita();
            return true;
        }
    } else if ((alvo == lblPrev || alvo == lblNext) &&
               (tipo == QEvent::MouseButtonPress || tipo == QEvent::MouseButtonDblClick)) {
        // Only a mouse event is read as one.
        const bool esquerdo = static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton;
        // Qt sends a double-click in place of the second press, so counting it too makes two quick
        // clicks move two months.
        if (esquerdo || tipo == QEvent::MouseButtonDblClick) {
            moveData(atual_.addMonths(alvo == lblPrev ? -1 : 1));
            return true;
        }
    }
    return ui::FormBase::eventFilter(alvo, evento);
}

void frmCalendar::pinta() {
    QPainter p(picMonth);
    const QPalette& pal = picMonth->palette();
    p.fillRect(picMonth->rect(), pal.color(QPalette::Window));
    // Without this test the same day number would be bold in every month.
    const bool mesDeHoje = hoje_.year() == atual_.year() && hoje_.month() == atual_.month();
    QFont normal = picMonth->font(), negrito = normal;
    negrito.setBold(true);
    p.setPen(pal.color(QPalette::WindowText));
    for (int d = 1; d <= atual_.daysInMonth(); ++d) {
        p.setFont(mesDeHoje && d == hoje_.day() ? negrito : normal);
        p.drawText(celulaDoDia(d), Qt::AlignCenter, QString::number(d));
    }
    // The selected day as a sunken cell: shadow on the top-left, light on the bottom-right.
    const QRect c = celulaDoDia(atual_.day()).adjusted(0, 0, -1, -1);
    // Drawn after the day numbers so that the frame lies on top of them.
    p.setPen(pal.color(QPalette::Dark));
    p.drawLine(c.bottomLeft(), c.topLeft());
    p.drawLine(c.topLeft(), c.topRight());
    p.setPen(pal.color(QPalette::Light));
    p.drawLine(c.topRight(), c.bottomRight());
    p.drawLine(c.bottomRight(), c.bottomLeft());
}

} // namespace zeko::pickers
