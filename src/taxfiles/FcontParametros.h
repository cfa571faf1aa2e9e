#pragma once
// The year of the FCONT window: a closed calendar year from 2000 with entries
// of the plan, giving the period from 1 January to 31 December.
#include <QDate>
#include <QString>

class QWidget;

namespace zeko::taxfiles {

struct AnoFcont {
    bool ok = false;
    QDate inicio, fim; // set once the year is a valid closed year
    explicit operator bool() const { return ok; }
};

// Shows the first failure's message and puts the focus on `campo`.
AnoFcont ConfereAnoFcont(const QString& ano, const QString& plano, const QString& empresa, QWidget* campo);

} // namespace zeko::taxfiles
