#pragma once
// The condition that picks one batch's rows in the batch tables (header, lines,
// histories, journal); its bound values follow in this order: company, plan,
// batch.
namespace zeko::accounting {

inline constexpr const char* ChaveLote = "CODIGOEMP = ? AND CODIGOPLANO = ? AND CODIGOLOTE = ? ";

} // namespace zeko::accounting
