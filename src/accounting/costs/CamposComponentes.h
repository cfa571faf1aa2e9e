#pragma once
// What the cost-component queries share on their criteria: the month field's
// check and the pickers of what is linked to the components in a plan.
#include <QString>

class QLineEdit;

namespace zeko::accounting {

// The month ("MMYY" or "MMYYYY") checked and written back as "MMYYYY"; false
// after the refusal's message, the focus back on the field.
bool VerificaMesComponentes(QLineEdit* campo);

// The pickers: the plans with links, the linked accounts of a plan, the
// components linked in a plan.
void AbrePlanosVinculados();
void AbreContasVinculadas(const QString& plano);
void AbreComponentesDoPlano(const QString& plano);

} // namespace zeko::accounting
