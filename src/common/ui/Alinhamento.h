#pragma once
// The alignment codes of a grid's cells (LoteLinhas::celula, FlexGrid).
namespace zeko::ui::alinha {

inline constexpr int Esquerda = 1;
inline constexpr int Centro = 4;
inline constexpr int Direita = 7;

} // namespace zeko::ui::alinha
