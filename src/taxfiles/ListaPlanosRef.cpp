#include "taxfiles/ListaPlanosRef.h"

#include "taxfiles/PlanoReferencial.h"

#include <QComboBox>

namespace zeko::taxfiles {

void PreenchePlanosReferenciais(QComboBox* lista) {
    lista->addItems(PlanosReferenciais());
}

} // namespace zeko::taxfiles
