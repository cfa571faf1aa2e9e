#pragma once
// Figures of many accounts kept by right-trimmed code and sorted once read,
// so that the accounts below a synthetic code are one run.
#include <QHash>
#include <QString>
#include <algorithm>
#include <utility>
#include <vector>

namespace zeko::accounting {

// `F` adds with += and starts empty.
template <typename F>
class PorConta {
public:
    F& operator[](const QString& conta) {
        // Grouped statements hand the accounts in code order: while they come
        // so, each is appended (no index, nothing to sort); the first one out
        // of order indexes what is there and goes on by the index.
        if (emOrdem_) {
            if (contas_.empty() || contas_.back().first < conta) {
                contas_.push_back({conta, {}});
                return contas_.back().second;
            }
            if (contas_.back().first == conta) return contas_.back().second;
            emOrdem_ = false;
            for (size_t i = 0; i < contas_.size(); ++i) indice_.insert(contas_[i].first, i);
        }
        auto it = indice_.find(conta);
        if (it == indice_.end()) {
            it = indice_.insert(conta, contas_.size());
            contas_.push_back({conta, {}});
        }
        return contas_[*it].second;
    }
    // Once every figure is in: no more operator[] after it.
    void ordena() {
        if (!emOrdem_)
            std::sort(contas_.begin(), contas_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        indice_.clear();
    }
    F daConta(const QString& conta) const {
        auto it = inicio(conta);
        return it != contas_.end() && it->first == conta ? it->second : F{};
    }
    F abaixoDe(const QString& prefixo) const {
        F soma;
        for (auto it = inicio(prefixo); it != contas_.end() && it->first.startsWith(prefixo); ++it) soma += it->second;
        return soma;
    }

private:
    auto inicio(const QString& codigo) const {
        return std::lower_bound(contas_.begin(), contas_.end(), codigo,
                                [](const auto& e, const QString& c) { return e.first < c; });
    }

    std::vector<std::pair<QString, F>> contas_;
    QHash<QString, size_t> indice_;
    bool emOrdem_ = true; // every code so far came after the one before it
};

} // namespace zeko::accounting
