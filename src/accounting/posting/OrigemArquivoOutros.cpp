#include "accounting/posting/OrigensContabilizacao.h"

namespace zeko::accounting {

// Not posted yet: the file is not read.
ResultadoOrigem ContabilizaArquivoOutros(EstadoContabilizacao&) { return {true, 0}; }

} // namespace zeko::accounting
