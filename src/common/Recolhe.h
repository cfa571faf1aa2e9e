#pragma once
// A routine that asks a lookup keeps what the lookup had to say in its own
// answer, in the order it arose, and goes on with the value (the window shows
// it all with MostraAvisos afterwards, as if each box had come at its place).
#include "common/Avisos.h"

#include <utility>

namespace zeko {

template <class T>
T Recolhe(ComAvisos<T> r, Avisos& avisos) {
    avisos.junta(r.avisos);
    return std::move(r.valor);
}

} // namespace zeko
