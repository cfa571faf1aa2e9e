#pragma once
// The copy of a key's rows into other companies: for each pass, each target in
// the order given, the pass's steps in one transaction. A target that fails
// keeps nothing of that pass and the copy stops there (the error propagates);
// the targets before it keep theirs, and a new run adds only what is missing.
#include "registers/copy/PassosCopia.h"

#include <QList>
#include <QPair>

#include <functional>

namespace zeko::registers {

// Called before each statement (the target and the step it is about to run).
using AntesDoPassoCopia = std::function<void(const QString& alvo, const PassoCopia& passo)>;

// `base` holds the source company, the date, the user and the party types; the
// units are found here. Returns the targets reached, each with the rows it got.
QList<QPair<QString, long>> CopiaParaEmpresas(const ChaveCopia& chave, const QStringList& alvos, ValoresCopia base,
                                              const AntesDoPassoCopia& antes = {});

} // namespace zeko::registers
