#include "accounting/posting/LogContabilizacao.h"

namespace zeko::accounting {

// Not written yet.
QString DescricaoLogContabilizacao(const EstadoContabilizacao&, const QHash<QString, QString>&) { return {}; }
void GravaLogContabilizacao(const EstadoContabilizacao&, const QHash<QString, QString>&) {}
void GravaParametrosContabilizacao(EstadoContabilizacao&, const QString&) {}

} // namespace zeko::accounting
