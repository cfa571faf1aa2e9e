#pragma once
// The list of the twelve referential charts in a window; what is typed over
// it is checked by the chart's code.
class QComboBox;

namespace zeko::taxfiles {

void PreenchePlanosReferenciais(QComboBox* lista);

} // namespace zeko::taxfiles
