#pragma once
// The month calendar of the date fields: one month of day cells (Sunday
// first, six rows), the selected day framed, the server's today in bold.
// Arrows move by days and weeks, Page Up/Down by months, "<<" and ">>" by
// months; Enter or a double-click accepts, Esc leaves. After either the
// caller's field takes its Enter; the close box leaves without it.
#include "common/ui/Cadastro.h"
#include "common/ui/FormBase.h"

#include <QDate>
#include "common/ui/Controles.h"

namespace zeko::pickers {

class frmCalendar : public ui::FormBase {
    Q_OBJECT
public:
    explicit frmCalendar(QWidget* parent = nullptr);

    // Shows the calendar on the date (today when none), below `campo` at its
    // place within its window when given; answers how it closed. A title
    // replaces the caption.
    static ui::DataEscolhida Escolhe(const QDate& data, QWidget* campo = nullptr, const QString& titulo = {});

    QDate dataAtual() const { return atual_; }
    void defineData(const QDate& data);
    bool escolhido() const { return escolhido_; }
    // The day shown in a cell of the month grid (0 for a blank cell).
    int diaDaCelula(int coluna, int linha) const;
    // Mouse press at a point of the month grid, in pixels.
    void selecionaPonto(const QPoint& p);
    int larguraCelula() const { return larguraCelula_; }
    int alturaCelula() const { return alturaCelula_; }

protected:
    bool teclaPrevia(QKeyEvent* evento, QWidget* controle) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    void ativada() override;

private:
    void moveData(const QDate& nova);
    void aceita();
    void pinta();
    void calculaCelulas();
    QRect celulaDoDia(int dia) const;
    int inicio() const;

    QWidget* picMonth;
    QLabel* lblMonth;
    QLabel* lblPrev;
    QLabel* lblNext;
    QDate atual_;
    QDate hoje_; // the server's, read once per opening
    bool escolhido_ = false;
    int larguraCelula_ = 0;
    int alturaCelula_ = 0;
};

} // namespace zeko::pickers
