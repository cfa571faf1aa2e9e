#pragma once
// The start and end fields of a date range, typed as DDMMYY or DDMMYYYY: F2
// opens the calendar, six digits take their century when the field is left,
// and the checks give the system's messages with the focus back in the field.
#include <QDate>

class QLineEdit;

namespace zeko::ui {

class FormBase;

class FaixaDatas {
public:
    FaixaDatas() = default;
    FaixaDatas(QLineEdit* inicial, QLineEdit* final) : inicial_(inicial), final_(final) {}

    // F2 and the century of six digits on both fields of `janela`.
    void liga(FormBase* janela) const;

    // A blank or impossible date is refused; a valid one is written back whole.
    bool confereInicial() const;
    // The end date as the start, then never before the start (which is checked too).
    bool confereFinal() const;

    // The typed dates; null when blank or invalid.
    QDate inicio() const { return le(inicial_); }
    QDate fim() const { return le(final_); }

    static QDate le(const QLineEdit* campo);
    static bool confere(QLineEdit* campo);

private:
    QLineEdit* inicial_ = nullptr;
    QLineEdit* final_ = nullptr;
};

} // namespace zeko::ui
