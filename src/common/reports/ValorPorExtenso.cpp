#include "common/reports/ValorPorExtenso.h"

#include <QHash>
#include <QStringList>
#include <stdexcept>

namespace zeko::reports {
namespace {

const char* const Unidades[] = {"", "Um", "Dois", "Tres", "Quatro", "Cinco", "Seis", "Sete", "Oito", "Nove"};
const char* const DezADezenove[] = {"Dez", "Onze", "Doze", "Treze", "Quatorze",
                                    "Quinze", "Dezesseis", "Dezessete", "Dezoito", "Dezenove"};
const char* const Dezenas[] = {"", "Dez", "Vinte", "Trinta", "Quarenta",
                               "Cinquenta", "Sessenta", "Setenta", "Oitenta", "Noventa"};
const char* const Centenas[] = {"", "Cento", "Duzentos", "Trezentos", "Quatrocentos",
                                "Quinhentos", "Seiscentos", "Setecentos", "Oitocentos", "Novecentos"};

// Where the number words may be split; any other word moves whole.
const QHash<QString, QStringList>& Silabas() {
    static const QHash<QString, QStringList> tabela = [] {
        const char* const separadas[] = {
            "Bi-lhao", "Bi-lhoes", "Cen-ta-vo", "Cen-ta-vos", "Cen-to", "Cin-co", "Cin-quen-ta",
            "Dez", "De-ze-no-ve", "De-zes-seis", "De-zes-se-te", "De-zoi-to", "Dois", "Do-ze",
            "Du-zen-tos", "e", "Mil", "Mi-lhao", "Mi-lhoes", "No-ve", "No-ve-cen-tos",
            "No-ven-ta", "Oi-ten-ta", "Oi-to", "Oi-to-cen-tos", "On-ze", "Qua-ren-ta", "Qua-tor-ze",
            "Qua-tro", "Qua-tro-cen-tos", "Qui-nhen-tos", "Quin-ze", "Re-ais", "Re-al", "Seis",
            "Seis-cen-tos", "Ses-sen-ta", "Se-te", "Se-te-cen-tos", "Se-ten-ta", "Tres", "Tre-ze",
            "Tre-zen-tos", "Trin-ta", "Um", "Vin-te"};
        QHash<QString, QStringList> t;
        for (const char* s : separadas) {
            const QStringList partes = QString::fromLatin1(s).split('-');
            t.insert(partes.join(QString()), partes);
        }
        return t;
    }();
    return tabela;
}

// One three-digit group (or the cents) in words, without its name.
QString grupo(int valor) {
    QString t;
    const int centena = valor / 100, resto = valor % 100;
    if (centena > 0) {
        t += centena == 1 && resto == 0 ? QStringLiteral("Cem") : QString::fromLatin1(Centenas[centena]);
        if (resto != 0) t += " e ";
    }
    if (resto >= 10 && resto <= 19) {
        t += QString::fromLatin1(DezADezenove[resto - 10]);
    } else {
        const int dezena = resto / 10, unidade = resto % 10;
        if (dezena > 0) t += QString::fromLatin1(Dezenas[dezena]);
        if (unidade > 0) {
            if (dezena > 0) t += " e ";
            t += QString::fromLatin1(Unidades[unidade]);
        }
    }
    return t;
}

struct Linhas {
    QStringList l{QString()};
    QString& atual() { return l.back(); }
    void proxima(const QString& conteudo) { l.push_back(conteudo); }
};

// A word that does not fit: as many of its syllables as fit stay on the line
// with a "-", the rest opens the next line.
void HifenizaPalavra(const QString& palavra, const QStringList& silabas, Linhas& linhas, int largura) {
    for (int n = int(silabas.size()) - 1; n >= 1; --n) {
        const QString inicio = silabas.mid(0, n).join(QString());
        const QString candidata = " " + inicio + "-";
        if (linhas.atual().size() + candidata.size() <= largura) {
            linhas.atual() += candidata;
            linhas.proxima(palavra.mid(inicio.size()));
            return;
        }
    }
    linhas.proxima(palavra);
}

void coloca(const QString& palavra, Linhas& linhas, int largura) {
    QString& linha = linhas.atual();
    if (linha.size() + palavra.size() + 1 <= largura) {
        if (!linha.isEmpty()) linha += ' ';
        linha += palavra;
        return;
    }
    const QString busca = palavra.endsWith(',') ? palavra.chopped(1) : palavra;
    const auto it = Silabas().constFind(busca);
    if (it == Silabas().constEnd() || it->size() < 2) return linhas.proxima(palavra);
    HifenizaPalavra(palavra, *it, linhas, largura);
}

// Blanks widen the gaps from the right, one per gap and walk.
QString justifica(QString linha, int largura) {
    linha = linha.trimmed();
    int d = ObtemPosicaoUltimoEspaco(linha);
    if (d == 0) return linha.leftJustified(largura, ' ');
    while (linha.size() < largura) {
        linha.insert(d - 1, ' ');
        const int antes = ObtemPosicaoUltimoEspaco(linha.left(d - 1));
        d = antes <= 1 ? ObtemPosicaoUltimoEspaco(linha) : antes;
    }
    return linha;
}

} // namespace

bool ExtensoCabe(const Money& valor) {
    return valor.abs().rounded(2).units() < LimiteExtensoReais * Money::Scale;
}

QString ExtensoValor(const Money& valor) {
    if (valor.isNegative() || !ExtensoCabe(valor))
        throw std::invalid_argument("amount outside the words' range: " + valor.toPlain().toStdString());
    const int64_t centavos = valor.rounded(2).units() / (Money::Scale / 100);
    const int64_t reais = centavos / 100;
    const int valores[5] = {int(reais / 1000000000), int(reais / 1000000 % 1000), int(reais / 1000 % 1000),
                            int(reais % 1000), int(centavos % 100)};
    const char* const singular[5] = {" Bilhao", " Milhao", " Mil", " Real", " Centavo"};
    const char* const plural[5] = {" Bilhoes", " Milhoes", " Mil", " Reais", " Centavos"};
    const bool M = valores[1] != 0, T = valores[2] != 0, U = valores[3] != 0, C = valores[4] != 0;
    // The connectors after the billions, the millions and the thousands
    // depend on which lower groups follow.
    auto aposGrande = [C](int seguintes) {
        if (C) return seguintes > 0 ? ", " : " de Reais e ";
        return seguintes == 1 ? " e " : seguintes > 1 ? ", "
                                                      : " de Reais";
    };
    const QString conectores[5] = {
        QString::fromLatin1(aposGrande(int(M) + int(T) + int(U))),
        QString::fromLatin1(aposGrande(int(T) + int(U))),
        QString::fromLatin1(C ? (U ? ", " : " Reais e ") : (U ? " e " : " Reais")),
        QString::fromLatin1(C ? " e " : ""),
        QString(),
    };
    QString t;
    for (int g = 0; g < 5; ++g) {
        if (valores[g] == 0) continue;
        t += grupo(valores[g]);
        t += QString::fromLatin1(valores[g] > 1 ? plural[g] : singular[g]);
        t += conectores[g];
    }
    return t;
}

QString QuebraExtensoEmLinhas(const QString& texto, int linhas, int largura) {
    if (linhas > 4 || linhas < 1 || largura < 1 || qsizetype(linhas) * largura < texto.size()) return {};
    Linhas l;
    for (const QString& palavra : texto.split(' ', Qt::SkipEmptyParts)) coloca(palavra, l, largura);
    // Words past the last line are not dropped: the text does not fit.
    if (l.l.size() > linhas) return {};
    QStringList r = l.l;
    while (r.size() < linhas) r.push_back(QString());
    int vazia = -1;
    for (int i = 0; i < linhas; ++i)
        if (r[i].isEmpty()) {
            vazia = i;
            break;
        }
    const QString estrelas(largura, '*');
    const int estendida = vazia < 0 ? linhas - 1 : vazia - 1;
    for (int i = 0; i < linhas; ++i) {
        if (r[i].isEmpty()) r[i] = estrelas;
        else if (i == estendida) r[i] = (r[i] + estrelas).left(largura);
        else r[i] = justifica(r[i], largura);
    }
    return r.join(QString());
}

QString ValorPorExtenso(const Money& valor, int linhas, int largura) {
    return QuebraExtensoEmLinhas(ExtensoValor(valor), linhas, largura);
}

int ObtemPosicaoUltimoEspaco(const QString& texto) { return int(texto.lastIndexOf(' ')) + 1; }

} // namespace zeko::reports
