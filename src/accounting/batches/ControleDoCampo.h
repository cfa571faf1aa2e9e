#pragma once
// The control a refusal of an entry window points at.
#include <QWidget>
#include <array>
#include <cstddef>

namespace zeko::accounting {

// `controles` lists the window's controls in the order of the field
// enumeration after its first value (Nenhum, which points at none).
template <class Campo, std::size_t N>
QWidget* ControleDoCampo(Campo campo, const std::array<QWidget*, N>& controles) {
    const auto i = std::size_t(campo);
    return i == 0 || i > N ? nullptr : controles[i - 1];
}

} // namespace zeko::accounting
