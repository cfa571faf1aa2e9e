#pragma once
// Figures of many accounts kept by right-trimmed code and sorted once read,
// so that the accounts below a synthetic code are one run.
#include <QString>
#include <QStringView>
#include <algorithm>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace zeko::accounting {

// How a key is seen and compared: a QString as UTF-16, or a statement's
// UTF-8 bytes kept in a std::string (a code fits its small-string buffer, and
// the bytes sort as the database's codes do).
template <typename Chave>
struct VistaDe;
template <>
struct VistaDe<QString> {
    using Tipo = QStringView;
    static bool comeca(QStringView texto, QStringView prefixo) { return texto.startsWith(prefixo); }
};
template <>
struct VistaDe<std::string> {
    using Tipo = std::string_view;
    static bool comeca(std::string_view texto, std::string_view prefixo) { return texto.starts_with(prefixo); }
};

// `F` adds with += and starts empty.
template <typename F, typename Chave = QString>
class PorConta {
    using Vista = typename VistaDe<Chave>::Tipo;
    static bool comeca(Vista texto, Vista prefixo) { return VistaDe<Chave>::comeca(texto, prefixo); }

public:
    // Grouped statements hand an account's rows together and the accounts in
    // code order, one run per grouping (a union of two gives two runs): a row
    // of the account before adds to its entry, any other account appends one,
    // and the runs are merged once everything is in. Rows in any other order
    // come out the same, only sorted whole.
    F& operator[](const Chave& conta) {
        return entrada(Vista(conta), [&] { return conta; });
    }
    // Bytes read: a key is made of them only for an account not met just before.
    F& operator[](Vista conta) requires(!std::is_same_v<Chave, QString>) {
        return entrada(conta, [&] { return Chave(conta); });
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
    F daConta(Vista conta) const {
        auto it = inicio(conta);
        return it != contas_.end() && Vista(it->first) == conta ? it->second : F{};
    }
    F abaixoDe(Vista prefixo) const {
        F soma;
        for (auto it = inicio(prefixo); it != contas_.end() && comeca(it->first, prefixo); ++it) soma += it->second;
        return soma;
    }

    // Look-ups of codes in ascending order (a chart read by code): each starts
    // where the one before stopped; a code out of order is searched for.
    class EmOrdem {
    public:
        explicit EmOrdem(const PorConta& p) : p_(p) {}
        F daConta(Vista conta) {
            vaiPara(conta);
            return i_ < p_.contas_.size() && Vista(p_.contas_[i_].first) == conta ? p_.contas_[i_].second : F{};
        }
        F abaixoDe(Vista prefixo) {
            vaiPara(prefixo);
            F soma;
            for (size_t j = i_; j < p_.contas_.size() && comeca(p_.contas_[j].first, prefixo); ++j)
                soma += p_.contas_[j].second;
            return soma;
        }

    private:
        void vaiPara(Vista codigo) {
            const auto& c = p_.contas_;
            if (i_ > 0 && !(Vista(c[i_ - 1].first) < codigo)) i_ = size_t(p_.inicio(codigo) - c.begin());
            while (i_ < c.size() && Vista(c[i_].first) < codigo) ++i_;
        }
        const PorConta& p_;
        size_t i_ = 0; // the first account not before the last code asked
    };

private:
    template <typename Faz>
    F& entrada(Vista conta, Faz chave) {
        if (contas_.empty() || Vista(contas_.back().first) != conta) {
            if (!contas_.empty() && conta < Vista(contas_.back().first)) corridas_.push_back(contas_.size());
            contas_.push_back({chave(), {}});
        }
        return contas_.back().second;
    }

    // More runs than this are sorted instead of merged one by one.
    static constexpr size_t MaisCorridas = 8;

    auto inicio(Vista codigo) const {
        return std::lower_bound(contas_.begin(), contas_.end(), codigo,
                                [](const auto& e, Vista c) { return Vista(e.first) < c; });
    }

    std::vector<std::pair<Chave, F>> contas_;
    std::vector<size_t> corridas_; // where each run after the first begins
};

} // namespace zeko::accounting
