#pragma once
// Runs scenario files: each on a fresh embedded database, with scripted message
// boxes, dialogs, printers and programs. The file format is described in
// docs/cenarios.md ("Scenarios").
#include <QString>
#include <QStringList>

namespace zeko::cenario {

struct Result {
    bool ok = true;
    int line = 0;
    QString message;
};

// Needs a QApplication. Returns at the end of the scenario or at its first failed step.
Result runScenarioFile(const QString& path);
Result runScenarioText(const QString& text, const QString& name = "cenario");

} // namespace zeko::cenario
