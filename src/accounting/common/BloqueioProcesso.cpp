/*
 * Ties a process lock to an object's lifetime: the constructor tries to take it, and libera or the
 * destructor gives it back.
 */
#include "accounting/common/BloqueioProcesso.h"

#include "accounting/common/ModCTB.h"

namespace zeko::accounting {

BloqueioProcesso::BloqueioProcesso(QString empresa, QString codigo, QString parametro, Avisos& avisos)
    : empresa_(std::move(empresa)), codigo_(std::move(codigo)), parametro_(std::move(parametro)), avisos_(avisos) {
    tomado_ = !BloqueiaProcesso(empresa_, codigo_, parametro_, avisos_);
}

BloqueioProcesso::~BloqueioProcesso() { libera(); }

bool BloqueioProcesso::libera() {
    if (!tomado_) return false;
    const bool falhou = LiberaBloqueioProcesso(empresa_, codigo_, parametro_, avisos_);
    // After a failed release the flag stays set, so the destructor tries once more.
    if (!falhou) tomado_ = false;
    return falhou;
}

} // namespace zeko::accounting
