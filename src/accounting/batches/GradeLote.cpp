#include "accounting/batches/GradeLote.h"

#include "accounting/queries/FormatoConsulta.h"
#include "accounting/queries/TextosLidos.h"

#include "common/Consultas.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "platform/db/DataIso.h"
#include "platform/db/Database.h"
#include "platform/db/TextReader.h"

#include <QLocale>
#include <algorithm>
#include <array>
#include <cstring>

namespace zeko::accounting {

QString FormataValorLote(Money v) { return v.toBr(2, true); }

namespace {

// "yyyyMMdd", empty for no date.
QString ChaveDataLote(const QDate& data) {
    if (!data.isValid()) return QString();
    int a, m, d;
    data.getDate(&a, &m, &d);
    if (a < 1000 || a > 9999) return data.toString("yyyyMMdd");
    const char t[8] = {char('0' + a / 1000), char('0' + a / 100 % 10), char('0' + a / 10 % 10), char('0' + a % 10),
                       char('0' + m / 10), char('0' + m % 10), char('0' + d / 10), char('0' + d % 10)};
    return QString::fromLatin1(t, 8);
}

// A stored date's text ("YYYY-MM-DD", a time after a blank) written as
// "DD/MM/YYYY" into `br` and "YYYYMMDD" into `chave`, straight from its digits;
// false for any other text (the caller goes through the date).
bool DataDoTexto(QByteArrayView t, char* br, char* chave) {
    if (!(t.size() == 10 || (t.size() > 10 && t[10] == ' ')) || t[4] != '-' || t[7] != '-') return false;
    const char k[8] = {t[0], t[1], t[2], t[3], t[5], t[6], t[8], t[9]};
    // The eight digits checked at once: a byte below '0' or above '9' sets its top bit.
    quint64 x;
    std::memcpy(&x, k, 8);
    if (((x - 0x3030303030303030ull) | (x + 0x4646464646464646ull)) & 0x8080808080808080ull) return false;
    const int a = db::DigitosIso(t, 0, 4), m = db::DigitosIso(t, 5, 2), d = db::DigitosIso(t, 8, 2);
    if (a < 1000 || m < 1 || m > 12 || d < 1) return false;
    static constexpr int Dias[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool bissexto = a % 4 == 0 && (a % 100 != 0 || a % 400 == 0);
    if (d > Dias[m - 1] + (m == 2 && bissexto ? 1 : 0)) return false;
    const char b[10] = {t[8], t[9], '/', t[5], t[6], '/', t[0], t[1], t[2], t[3]};
    std::copy(b, b + 10, br);
    std::copy(k, k + 8, chave);
    return true;
}

// The amount as FormataValorLote writes it ("-1.234,56") and as its sort key
// ("-1234,56"), both in one pass over its digits; the lengths written.
void EscreveValorLote(Money v, char (&br)[32], int& tamanhoBr, char (&chave)[32], int& tamanhoChave) {
    // Most amounts have two decimals already.
    const int64_t u = v.units() % 100 == 0 ? v.units() : v.rounded(2).units();
    const bool negativo = u < 0;
    const uint64_t a = negativo ? uint64_t(0) - uint64_t(u) : uint64_t(u);
    uint64_t inteiro = a / uint64_t(Money::Scale);
    const uint64_t centavos = a % uint64_t(Money::Scale) / 100;
    int b = 32, k = 32;
    br[--b] = chave[--k] = char('0' + centavos % 10);
    br[--b] = chave[--k] = char('0' + centavos / 10);
    br[--b] = chave[--k] = ',';
    int digitos = 0;
    do {
        if (digitos > 0 && digitos % 3 == 0) br[--b] = '.';
        br[--b] = chave[--k] = char('0' + inteiro % 10);
        inteiro /= 10;
        ++digitos;
    } while (inteiro);
    if (negativo) br[--b] = chave[--k] = '-';
    std::memmove(br, br + b, size_t(32 - b));
    std::memmove(chave, chave + k, size_t(32 - k));
    tamanhoBr = 32 - b;
    tamanhoChave = 32 - k;
}

} // namespace

void PercorreGradeLote(const ContextoLote& lote, bool reduzido, const QStringList* linhas, DestinoGradeLote& destino) {
    // Only the columns shown, read as their texts; dates and amounts parsed and
    // written by hand (a value object per column and a format string parsed per
    // date were most of a large batch's opening).
    // The chart is joined only for the reduced code (the join was half of a large batch's read).
    // The amount comes last: every text before it is read in one call.
    QString sql = "SELECT D.LinhaLote, D.CodigoConta, D.CODIGOUNIDADE, D.Aplicacao, D.CODIGOCENTRO, "
                  "D.CodigoDocumento, D.NumeroDocumento, D.DATALANCAMENTO, D.DataReferencia, D.Sinal";
    sql += reduzido ? QStringLiteral(", P.CODIGOREDUZIDO AS CODIGOREDUZIDO, D.Valor FROM LOTEDETALHE D LEFT JOIN "
                                     "PLANODETALHE P ON P.CODIGOEMP = D.CODIGOEMP AND P.CODIGOPLANO = D.CODIGOPLANO "
                                     "AND P.CODIGOCONTA = D.CODIGOCONTA ")
                    : QStringLiteral(", D.Valor FROM LOTEDETALHE D ");
    sql += "WHERE D.CODIGOEMP = ? AND D.CODIGOPLANO = ? AND D.CODIGOLOTE = ? ";
    db::Params valores{lote.empresa, lote.plano, lote.lote};
    if (linhas) {
        if (linhas->isEmpty()) return;
        sql += "AND D.LINHALOTE IN (";
        for (qsizetype i = 0; i < linhas->size(); ++i) {
            sql += i ? ", ?" : "?";
            valores.emplace_back(PreencheChave(linhas->at(i).trimmed(), 5));
        }
        sql += ") ";
    }
    sql += "ORDER BY D.CODIGOEMP, D.CODIGOPLANO, D.CODIGOLOTE, D.LINHALOTE";
    db::TextReader rs(banco(), sql, valores);
    const int d = reduzido ? 1 : 0;
    const int colunas = reduzido ? ColunasGradeLoteReduzido : ColunasGradeLote;
    // A row's cells handed over at once; the texts read in one call but for the
    // amount, which is not made a text when stored as a REAL.
    std::array<QByteArrayView, ColunasGradeLoteReduzido> celulas;
    std::array<QByteArrayView, 11> lidas;
    const int colunaValor = 10 + d;
    QByteArray outras[2][2]; // a date not stored as "YYYY-MM-DD", written through the date
    while (rs.next()) {
        rs.texts(lidas.data(), colunaValor);
        // An amount stored as a REAL is taken from its double: writing its text
        // was a sixth of the read.
        double real = 0;
        std::optional<Money> lido;
        if (rs.real(colunaValor, real)) lido = ValorDoReal(real);
        const Money valor = lido ? *lido : ValorLido(rs.text(colunaValor));
        const QByteArrayView sinal = lidas[9];
        celulas[0] = lidas[0];
        if (reduzido) celulas[1] = lidas[10];
        for (int c = 1; c <= 6; ++c) celulas[size_t(c + d)] = lidas[size_t(c)];
        char datas[2][10], chaves[2][8];
        for (const int i : {0, 1}) {
            const int c = 7 + i;
            if (DataDoTexto(lidas[size_t(c)], datas[i], chaves[i])) {
                celulas[size_t(c + d)] = QByteArrayView(datas[i], 10);
                celulas[size_t(c + d + 4)] = QByteArrayView(chaves[i], 8);
            } else {
                const QDate data = DataLida(lidas[size_t(c)]);
                outras[i][0] = FormataData(data).toUtf8();
                outras[i][1] = ChaveDataLote(data).toUtf8();
                celulas[size_t(c + d)] = outras[i][0];
                celulas[size_t(c + d + 4)] = outras[i][1];
            }
        }
        char br[32], chave[32];
        int tamanhoBr = 0, tamanhoChave = 0;
        EscreveValorLote(valor, br, tamanhoBr, chave, tamanhoChave);
        celulas[size_t(9 + d)] = QByteArrayView(br, tamanhoBr);
        celulas[size_t(10 + d)] = sinal;
        celulas[size_t(13 + d)] = QByteArrayView(chave, tamanhoChave);
        if (!destino.linha(celulas.data(), colunas)) return;
        ++destino.quantidade;
        switch (SinalLido(sinal)) {
        case 'D': destino.debito += valor; break;
        case 'C': destino.credito += valor; break;
        default: break;
        }
    }
}

namespace {

// The rows as texts.
class LinhasGradeLote : public DestinoGradeLote {
public:
    explicit LinhasGradeLote(int colunas) : colunas_(colunas) {}
    bool linha(const QByteArrayView* celulas, int colunas) override {
        QStringList& l = linhas.emplace_back(colunas_);
        for (int c = 0; c < colunas && c < colunas_; ++c) l[c] = QString::fromUtf8(celulas[c]);
        return true;
    }
    QList<QStringList> linhas;

private:
    int colunas_;
};

GradeLote LeGradeLote(const ContextoLote& lote, bool reduzido, const QStringList* linhas) {
    LinhasGradeLote l(reduzido ? ColunasGradeLoteReduzido : ColunasGradeLote);
    PercorreGradeLote(lote, reduzido, linhas, l);
    GradeLote g;
    g.linhas = std::move(l.linhas);
    g.quantidade = l.quantidade;
    g.debito = l.debito;
    g.credito = l.credito;
    return g;
}

} // namespace

GradeLote CarregaGradeLote(const ContextoLote& lote, bool reduzido) { return LeGradeLote(lote, reduzido, nullptr); }

GradeLote CarregaGradeLote(const ContextoLote& lote, bool reduzido, const QStringList& linhas) {
    return LeGradeLote(lote, reduzido, &linhas);
}

TotaisLote CalculaTotaisLote(const GradeLote& g, int linhasDeclaradas, Money valorDeclarado) {
    TotaisLote t;
    const qint64 difLinhas = qint64(g.quantidade) - linhasDeclaradas;
    const Money difDebito = g.debito - valorDeclarado;
    const Money difCredito = g.credito - valorDeclarado;
    t.linhasDigitadas = FormataQuantidade(g.quantidade);
    t.diferencaLinhas = FormataQuantidade(difLinhas);
    t.debito = FormataValorLote(g.debito);
    t.credito = FormataValorLote(g.credito);
    t.diferencaDebito = FormataValorLote(difDebito);
    t.diferencaCredito = FormataValorLote(difCredito);
    t.linhasAbaixo = difLinhas < 0;
    t.debitoAbaixo = difDebito.isNegative();
    t.creditoAbaixo = difCredito.isNegative();
    return t;
}

} // namespace zeko::accounting
