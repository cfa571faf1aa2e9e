#pragma once
// A name typed into the programs' file dialog, as a user types it, and the
// dialog accepted: what it answered and whether it stayed open (a refusal).
#include <QString>
#include <functional>

namespace zeko::test {

struct Digitado {
    QString escolhido;
    bool aindaAberto = false;
};

// Runs `abre` (a call that shows a file dialog), types `nome` into its name
// field and accepts; a dialog still open on the next tick is cancelled.
Digitado DigitaNoDialogo(const QString& nome, const std::function<QString()>& abre);

} // namespace zeko::test
