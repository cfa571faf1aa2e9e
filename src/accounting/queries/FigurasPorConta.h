#pragma once
// Figures of many accounts kept by right-trimmed code and sorted once read,
// so that the accounts below a synthetic code are one run.
#include <QString>
#include <QStringView>
#include <algorithm>
#include <utility>
#include <vector>

namespace zeko::accounting {

// `F` adds with += and starts empty.
template <typename F>
class PorConta {
public:
    // Grouped statements hand an account's rows together and the accounts in
    // code order, one run per grouping (a union of two gives two runs): a row
    // of the account before adds to its entry, any other account appends one,
    // and the runs are merged once everything is in. Rows in any other order
    // come out the same, only sorted whole.
    F& operator[](const QString& conta) {
        if (contas_.empty() || contas_.back().first != conta) {
            if (!contas_.empty() && conta < contas_.back().first) corridas_.push_back(contas_.size());
            contas_.push_back({conta, {}});
        }
        return contas_.back().second;
    }
    // Once every figure is in: no more operator[] after it.
    void ordena() {
        const auto menor = [](const auto& a, const auto& b) { return a.first < b.first; };
        if (corridas_.size() > MaisCorridas) {
            std::stable_sort(contas_.begin(), contas_.end(), menor);
        } else {
            for (size_t i = 0; i < corridas_.size(); ++i) {
                const size_t fim = i + 1 < corridas_.size() ? corridas_[i + 1] : contas_.size();
                std::inplace_merge(contas_.begin(), contas_.begin() + ptrdiff_t(corridas_[i]),
                                   contas_.begin() + ptrdiff_t(fim), menor);
            }
        }
        corridas_.clear();
        // An account met in several runs: one entry with the sum.
        size_t n = 0;
        for (size_t i = 0; i < contas_.size(); ++i) {
            if (n > 0 && contas_[n - 1].first == contas_[i].first) contas_[n - 1].second += contas_[i].second;
            else if (n++ != i) contas_[n - 1] = std::move(contas_[i]);
        }
        contas_.resize(n);
    }
    F daConta(QStringView conta) const {
        auto it = inicio(conta);
        return it != contas_.end() && it->first == conta ? it->second : F{};
    }
    F abaixoDe(QStringView prefixo) const {
        F soma;
        for (auto it = inicio(prefixo); it != contas_.end() && it->first.startsWith(prefixo); ++it) soma += it->second;
        return soma;
    }

    // Look-ups of codes in ascending order (a chart read by code): each starts
    // where the one before stopped; a code out of order is searched for.
    class EmOrdem {
    public:
        explicit EmOrdem(const PorConta& p) : p_(p) {}
        F daConta(QStringView conta) {
            vaiPara(conta);
            return i_ < p_.contas_.size() && p_.contas_[i_].first == conta ? p_.contas_[i_].second : F{};
        }
        F abaixoDe(QStringView prefixo) {
            vaiPara(prefixo);
            F soma;
            for (size_t j = i_; j < p_.contas_.size() && p_.contas_[j].first.startsWith(prefixo); ++j)
                soma += p_.contas_[j].second;
            return soma;
        }

    private:
        void vaiPara(QStringView codigo) {
            const auto& c = p_.contas_;
            if (i_ > 0 && !(QStringView(c[i_ - 1].first) < codigo)) i_ = size_t(p_.inicio(codigo) - c.begin());
            while (i_ < c.size() && QStringView(c[i_].first) < codigo) ++i_;
        }
        const PorConta& p_;
        size_t i_ = 0; // the first account not before the last code asked
    };

private:
    // More runs than this are sorted instead of merged one by one.
    static constexpr size_t MaisCorridas = 8;

    auto inicio(QStringView codigo) const {
        return std::lower_bound(contas_.begin(), contas_.end(), codigo,
                                [](const auto& e, QStringView c) { return QStringView(e.first) < c; });
    }

    std::vector<std::pair<QString, F>> contas_;
    std::vector<size_t> corridas_; // where each run after the first begins
};

} // namespace zeko::accounting
