#pragma once
// Figures of many accounts kept by right-trimmed code and sorted once read,
// so that the accounts below a synthetic code are one run.
#include <QString>
#include <QtGlobal>
#include <QStringView>
#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace zeko::accounting {

// How a key is seen and compared: a QString as UTF-16, or a statement's
// UTF-8 bytes kept in a std::string (the bytes sort as the database's codes
// do). The keys of all accounts are kept one after another in one `Texto`.
template <typename Chave>
struct VistaDe;
template <>
struct VistaDe<QString> {
    using Tipo = QStringView;
    using Texto = QString;
    static bool comeca(QStringView texto, QStringView prefixo) { return texto.startsWith(prefixo); }
    static QStringView parte(const QString& t, size_t inicio, size_t tamanho) {
        return QStringView(t.constData() + inicio, qsizetype(tamanho));
    }
    static void acrescenta(QString& t, QStringView v) { t.append(v); }
};
template <>
struct VistaDe<std::string> {
    using Tipo = std::string_view;
    using Texto = std::string;
    static bool comeca(std::string_view texto, std::string_view prefixo) { return texto.starts_with(prefixo); }
    static std::string_view parte(const std::string& t, size_t inicio, size_t tamanho) {
        return std::string_view(t.data() + inicio, tamanho);
    }
    static void acrescenta(std::string& t, std::string_view v) { t.append(v); }
};

// `F` adds with += and starts empty.
template <typename F, typename Chave = QString>
class PorConta {
    using Vista = typename VistaDe<Chave>::Tipo;
    static bool comeca(Vista texto, Vista prefixo) { return VistaDe<Chave>::comeca(texto, prefixo); }

    // An account's figures and where its code lies in `chaves_`: an entry
    // moves as plain bytes when the runs are merged, and no key is a heap block.
    struct Entrada {
        quint32 inicio, tamanho;
        F figuras;
    };

public:
    // Grouped statements hand an account's rows together and the accounts in
    // code order, one run per grouping (a union of two gives two runs): a row
    // of the account before adds to its entry, any other account appends one,
    // and the runs are merged once everything is in. Rows in any other order
    // come out the same, only sorted whole.
    F& operator[](const Chave& conta) { return entrada(Vista(conta)); }
    // Bytes read: a key is kept of them only for an account not met just before.
    F& operator[](Vista conta) requires(!std::is_same_v<Chave, QString>) { return entrada(conta); }
    // Once every figure is in: no more operator[] after it.
    void ordena() {
        if (corridas_.size() > MaisCorridas) {
            std::stable_sort(contas_.begin(), contas_.end(),
                             [this](const Entrada& a, const Entrada& b) { return chave(a) < chave(b); });
            // An account met in several runs: one entry with the sum.
            size_t n = 0;
            for (size_t i = 0; i < contas_.size(); ++i) {
                if (n > 0 && chave(contas_[n - 1]) == chave(contas_[i])) contas_[n - 1].figuras += contas_[i].figuras;
                else if (n++ != i) contas_[n - 1] = contas_[i];
            }
            contas_.resize(n);
        } else if (!corridas_.empty()) {
            // Each run into the accounts of the runs before it, an account met
            // in both summed (the earlier figures first).
            std::vector<Entrada> corridas, juntas;
            corridas.swap(contas_);
            const auto fimDa = [&](size_t i) {
                return i + 1 < corridas_.size() ? corridas.cbegin() + ptrdiff_t(corridas_[i + 1]) : corridas.cend();
            };
            for (size_t i = 0; i < corridas_.size(); ++i) {
                // The accounts so far: the first run, then the merged ones.
                auto a = i == 0 ? corridas.cbegin() : contas_.cbegin();
                const auto fimA = i == 0 ? corridas.cbegin() + ptrdiff_t(corridas_[0]) : contas_.cend();
                auto b = corridas.cbegin() + ptrdiff_t(corridas_[i]);
                const auto fimB = fimDa(i);
                juntas.clear();
                juntas.reserve(size_t(fimA - a) + size_t(fimB - b));
                while (a != fimA && b != fimB) {
                    const int c = chave(*a).compare(chave(*b));
                    if (c < 0) {
                        juntas.push_back(*a++);
                    } else if (c > 0) {
                        juntas.push_back(*b++);
                    } else {
                        juntas.push_back(*a++);
                        juntas.back().figuras += b++->figuras;
                    }
                }
                juntas.insert(juntas.end(), a, fimA);
                juntas.insert(juntas.end(), b, fimB);
                contas_.swap(juntas);
            }
        }
        corridas_.clear();
    }
    size_t tamanho() const { return contas_.size(); }
    F daConta(Vista conta) const {
        const size_t i = inicio(conta);
        return i < contas_.size() && chave(contas_[i]) == conta ? contas_[i].figuras : F{};
    }
    F abaixoDe(Vista prefixo) const { return soma(inicio(prefixo), prefixo); }

    // Look-ups of codes in ascending order (a chart read by code): each starts
    // where the one before stopped; a code out of order is searched for.
    class EmOrdem {
    public:
        explicit EmOrdem(const PorConta& p) : p_(p) {}
        F daConta(Vista conta) {
            vaiPara(conta);
            return i_ < p_.contas_.size() && p_.chave(p_.contas_[i_]) == conta ? p_.contas_[i_].figuras : F{};
        }
        F abaixoDe(Vista prefixo) {
            vaiPara(prefixo);
            return p_.soma(i_, prefixo);
        }

    private:
        void vaiPara(Vista codigo) {
            const auto& c = p_.contas_;
            if (i_ > 0 && !(p_.chave(c[i_ - 1]) < codigo)) i_ = p_.inicio(codigo);
            while (i_ < c.size() && p_.chave(c[i_]) < codigo) ++i_;
        }
        const PorConta& p_;
        size_t i_ = 0; // the first account not before the last code asked
    };

private:
    Vista chave(const Entrada& e) const { return VistaDe<Chave>::parte(chaves_, e.inicio, e.tamanho); }

    F& entrada(Vista conta) {
        if (!contas_.empty()) {
            const int c = conta.compare(chave(contas_.back()));
            if (c == 0) return contas_.back().figuras;
            if (c < 0) corridas_.push_back(contas_.size());
        }
        const size_t inicio = size_t(std::size(chaves_));
        // The keys' room is counted in 32 bits: past it is an error, never a wrong key.
        if (inicio + size_t(conta.size()) > std::numeric_limits<quint32>::max())
            throw std::length_error("códigos de conta demais");
        VistaDe<Chave>::acrescenta(chaves_, conta);
        contas_.push_back({quint32(inicio), quint32(conta.size()), F{}});
        return contas_.back().figuras;
    }

    // The first entry not before `codigo`.
    size_t inicio(Vista codigo) const {
        return size_t(std::lower_bound(contas_.begin(), contas_.end(), codigo,
                                       [this](const Entrada& e, Vista c) { return chave(e) < c; }) -
                      contas_.begin());
    }

    // The figures of the entries from `i` whose code begins with `prefixo`:
    // one run, probed at i, i+1, i+3, i+7, ... while inside it, its end then
    // found by halving between the last probe inside and the first outside.
    F soma(size_t i, Vista prefixo) const {
        const auto dentro = [&](const Entrada& e) { return comeca(chave(e), prefixo); };
        size_t depois = i, sonda = i, passo = 1;
        while (sonda < contas_.size() && dentro(contas_[sonda])) {
            depois = sonda + 1;
            sonda += passo;
            passo *= 2;
        }
        const auto fim = std::partition_point(contas_.begin() + ptrdiff_t(depois),
                                              contas_.begin() + ptrdiff_t(std::min(sonda, contas_.size())), dentro);
        F total;
        for (auto it = contas_.begin() + ptrdiff_t(i); it != fim; ++it) total += it->figuras;
        return total;
    }

    // More runs than this are sorted instead of merged one by one.
    static constexpr size_t MaisCorridas = 8;

    typename VistaDe<Chave>::Texto chaves_;
    std::vector<Entrada> contas_;
    std::vector<size_t> corridas_; // where each run after the first begins
};

} // namespace zeko::accounting
