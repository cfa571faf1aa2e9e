#pragma once
// A process lock held for the length of a scope: taken on construction, given
// back however the work ends (errors and early returns included).
#include "common/Avisos.h"

#include <QString>

namespace zeko::accounting {

class BloqueioProcesso {
public:
    // A take or release that fails goes to `avisos` (shown by nobody here),
    // which must outlive the lock.
    BloqueioProcesso(QString empresa, QString codigo, QString parametro, Avisos& avisos);
    ~BloqueioProcesso();
    BloqueioProcesso(const BloqueioProcesso&) = delete;
    BloqueioProcesso& operator=(const BloqueioProcesso&) = delete;

    // True when another station holds the lock or it could not be taken.
    bool ocupado() const { return !tomado_; }
    // Gives the lock back now; true when the release failed.
    bool libera();

private:
    QString empresa_, codigo_, parametro_;
    Avisos& avisos_;
    bool tomado_ = false;
};

} // namespace zeko::accounting
