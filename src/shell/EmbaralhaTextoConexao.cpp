#include "shell/EmbaralhaTextoConexao.h"

#include <array>

namespace zeko::shell {
namespace {

constexpr int Tamanho = 95;

struct Alfabetos {
    QString base;
    std::array<QString, 2> troca;
};

// Printable ASCII without blank, comma and double quote (92), and three letters
// of the Portuguese keys, 95 in all. The two substitution alphabets are fixed
// arrangements of the base: files written by one program are read by the other.
const Alfabetos& alfabetos() {
    static const Alfabetos a = [] {
        Alfabetos r;
        for (char c = '!'; c <= '~'; ++c)
            if (c != ',' && c != '"') r.base += QLatin1Char(c);
        r.base += QString::fromUtf8("çãé");
        Q_ASSERT(r.base.size() == Tamanho);
        for (int p = 0; p < Tamanho; ++p) {
            r.troca[0] += r.base[(p + 47) % Tamanho];
            r.troca[1] += r.base[(p * 37 + 11) % Tamanho]; // 37 is prime to 95
        }
        return r;
    }();
    return a;
}

} // namespace

QString EmbaralhaTextoConexao(const QString& valor, int tamanho, ModoEmbaralha modo) {
    const Alfabetos& a = alfabetos();
    int fim = int(valor.size());
    while (fim > 0 && valor[fim - 1] == ' ') --fim;

    std::array<int, Tamanho> contagem{};
    int emUso = 0;
    QString saida;
    saida.reserve(fim);
    for (int i = 0; i < fim; ++i) {
        const QChar c = valor[i];
        const int p = modo == ModoEmbaralha::Embaralha ? int(a.base.indexOf(c)) : int(a.troca[emUso].indexOf(c));
        if (p < 0) {
            saida += c;
            continue;
        }
        saida += modo == ModoEmbaralha::Embaralha ? a.troca[emUso][p] : a.base[p];
        // The count follows the plain character in both directions.
        if (++contagem[size_t(p)] == 2) {
            contagem[size_t(p)] = 0;
            emUso = 1 - emUso;
        }
    }
    if (tamanho <= 0) return {};
    return saida.leftJustified(tamanho, ' ', true);
}

} // namespace zeko::shell
