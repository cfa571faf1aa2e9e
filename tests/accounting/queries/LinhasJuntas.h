#pragma once
// A result's rows as texts, each row's cells joined by "|", so that one
// comparison shows every row that differs.
#include <QStringList>
#include <vector>

namespace zeko::test {

inline QStringList juntas(const std::vector<QStringList>& linhas) {
    QStringList r;
    for (const QStringList& l : linhas) r << l.join('|');
    return r;
}

} // namespace zeko::test
