/*
 * Reads typed amounts into Money and writes Money as number literals with the database's decimal
 * mark, alongside helpers for two-digit years, text positions, paths and report headers. The
 * literal routines share one path: paraSql picks a row of the format table, valorDoMembro reads
 * the text, cabeNoLiteral rounds and checks the width, and literal writes the mark. Their Money
 * overloads turn the amount into text first and then take that same path. The session's
 * ConexaoSeparadorDecimal steers both reading and writing, so it has to be set before these calls.
 */
#include "common/Conversoes.h"

#include "common/Erro.h"
#include "common/Sessao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace zeko {
namespace {

bool ehDigito(QChar c) { return c >= '0' && c <= '9'; }

// The database's decimal mark: "." or, for anything else, ",".
bool bancoUsaPonto() { return sessao().ConexaoSeparadorDecimal == "."; }

// Text as the workstation reads it: "," decimal, "." thousands between digits.
std::optional<Money> lerNaEstacao(const QString& texto) {
    const QString t = texto.trimmed();
    for (int i = 0; i < t.size(); ++i) {
        if (t[i] != '.') continue;
        if (i == 0 || i + 1 >= t.size() || !ehDigito(t[i - 1]) || !ehDigito(t[i + 1])) return std::nullopt;
    }
    return Money::parseBr(t);
}

// Text with "." as decimal point. Trailing characters are no longer ignored: an
// amount is read whole or refused, never read as its first digits.
std::optional<Money> lerComPonto(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return Money();
    return Money::parse(t);
}

// An amount beyond the money type is an overflow of the routine that read it.
std::optional<Money> lido(std::optional<Money> (*ler)(const QString&), const QString& texto, const char* origem) {
    // An unreadable text comes back as no value and is left to the caller, which raises the
    // conversion error; an amount too large for Money becomes error 6 here, under the calling
    // routine's name.
    try {
        return ler(texto);
    } catch (const MoneyError&) {
        throw ErroExecucao(6, origem);
    }
}

// Whether the typed text is read with "." as decimal point (else by the
// workstation): the last mark of the text decides.
bool lidoComPonto(const QString& texto) {
    if (!bancoUsaPonto()) return false;
    // With both marks absent the positions are equal at -1, so "1234" is read with the point.
    // "1.234,56" has its comma last (5 against 1) and goes to the workstation reading.
    return texto.lastIndexOf('.') >= texto.lastIndexOf(',');
}

struct Membro {
    const char* nome;
    const char* permitidos;
    int decimais;
    int largura; // of the literal
    bool comSinal;
};

const Membro& membro(FormatoValorSql f) {
    static const Membro membros[] = {
        {"ValorParaSql", "0123456789,.", 2, 13, false},
        {"ValorParaSql17", "0123456789,.", 2, 17, false},
        {"ValorParaSql18", "0123456789,.", 2, 18, false},
        {"ValorParaSqlComSinal", "0123456789,.-", 2, 13, true},
        {"ValorParaSql4Decimais", "0123456789,.", 4, 10, false},
        {"ValorParaSql4Decimais8", "0123456789,.", 4, 8, false},
    };
    // The enum value is the index, so the rows must stay in the order of FormatoValorSql.
    return membros[int(f)];
}

Money valorDoMembro(const Membro& m, const QString& argumento) {
    QString t = argumento.trimmed();
    const QString permitidos = QString::fromLatin1(m.permitidos);
    // One character outside the permitted set makes the whole amount zero instead of raising an
    // error. In the formats without a sign that includes "-", so "-5" becomes zero here.
    for (QChar c : t)
        if (!permitidos.contains(c)) return Money();
    if (t.isEmpty()) return Money();
    // A "." decimal mark with its decimals turns into the workstation's ","; with
    // "." thousands the "," already stands at that place.
    if (const int ponto = t.indexOf('.'); ponto >= 0) {
        // With two decimals "12.5" is padded to "12.50" and the mark goes to position 5 - 1 - 2 =
        // 2, giving "12,50". With four, "1.5" becomes "1.5000" and then "1,5000". In "1.234,56"
        // the position is 5, where the comma already stands.
        const int depois = t.size() - ponto - 1;
        if (m.decimais == 2 && depois == 1) t += '0';
        while (m.decimais == 4 && t.size() - ponto - 1 < 4) t += '0';
        const int pos = t.size() - 1 - m.decimais;
        if (pos >= 0) t[pos] = ',';
        else t = "," + QString(-pos - 1, ' ') + t;
    }
    const std::optional<Money> v = lido(lerNaEstacao, t, m.nome);
    if (!v) throw erroConversao(m.nome);
    return v->rounded(m.decimais);
}

Money cabeNoLiteral(const Membro& m, Money v) {
    v = v.rounded(m.decimais);
    // The width counts the whole text, mark and sign included: 13 characters with two decimals
    // hold ten integer digits, or nine after a minus. Rounding comes first because it can add a
    // digit, as with 9999999999.996.
    if (v.toPlain(m.decimais).size() > m.largura) throw ErroExecucao(6, m.nome);
    if (v.isNegative() && !m.comSinal) return Money();
    return v;
}

QString literal(const Membro& m, Money v) {
    QString t = v.toPlain(m.decimais);
    if (!bancoUsaPonto()) t.replace('.', ',');
    return t;
}

QString paraSql(FormatoValorSql f, const QString& texto) {
    const Membro& m = membro(f);
    return literal(m, cabeNoLiteral(m, valorDoMembro(m, texto)));
}

// A value is written as the workstation writes it ("-1234,5") and read back.
QString comoTexto(Money v) { return v.toBr(4, false); }

QString seculo(const QString& ano) { return ano < "90" ? "20" : "19"; }

// Directory search as the first match of the path or pattern: "." for a folder
// named with a trailing separator, the entry's name otherwise, empty for none.
QString primeiraOcorrencia(const QString& caminho) {
    if (caminho.trimmed().isEmpty()) return {};
    const QString c = QDir::fromNativeSeparators(caminho);
    const int barra = c.lastIndexOf('/');
    const QString pasta = barra >= 0 ? c.left(barra + 1) : QString("./");
    const QString nome = c.mid(barra + 1);
    if (nome.isEmpty()) return QFileInfo(pasta).isDir() ? QString(".") : QString();
    if (nome.contains('*') || nome.contains('?')) {
        const QStringList achados =
            QDir(pasta).entryList({nome}, QDir::AllEntries | QDir::Hidden | QDir::System, QDir::Name);
        return achados.isEmpty() ? QString() : achados.first();
    }
    return QFileInfo::exists(c) ? nome : QString();
}

} // namespace

Money TextoParaValor(const QString& texto) {
    const std::optional<Money> v =
        lido(lidoComPonto(texto) ? lerComPonto : lerNaEstacao, texto, "TextoParaValor");
    if (!v) throw erroConversao("TextoParaValor");
    return *v;
}

QVariant TextoParaNumero(const QString& texto) {
    if (!lidoComPonto(texto)) return texto;
    const QString t = texto.trimmed();
    if (t.isEmpty()) return 0.0;
    static const QRegularExpression numero(R"(^[+-]?(\d+\.?\d*|\.\d+)$)");
    // A comma is refused too: "1,234.5" has the point last, so it gets this far and raises the
    // conversion error. "12." and ".5" pass.
    if (!numero.match(t).hasMatch()) throw erroConversao("TextoParaNumero");
    return t.toDouble();
}

Money ValorParaParametro(const QString& texto, FormatoValorSql formato) {
    const Membro& m = membro(formato);
    return cabeNoLiteral(m, valorDoMembro(m, texto));
}

// Passing through text puts a Money under the same rules as typed input, so a negative one gives
// zero unless the format is ComSinal.
Money ValorParaParametro(Money valor, FormatoValorSql formato) { return ValorParaParametro(comoTexto(valor), formato); }

const Money MaiorValorColuna = Money::fromUnits(99999999999999900LL);

bool CabeNaColuna(Money valor) { return valor.rounded(2).abs() <= MaiorValorColuna; }

Money ValorParaColuna(Money valor) {
    if (!CabeNaColuna(valor)) throw ErroExecucao(6, "ValorParaColuna");
    return valor.rounded(2);
}

int CasasDecimaisDigitadas(const QString& texto) {
    const QString t = texto.trimmed();
    qsizetype marca = t.lastIndexOf(',');
    // Without a comma, a single point is the decimal mark unless exactly three characters follow
    // it: "12.5" has one decimal, while "1.234" and "1.234.567" hold only thousands marks.
    if (marca < 0 && t.count('.') == 1 && t.size() - t.lastIndexOf('.') - 1 != 3) marca = t.lastIndexOf('.');
    if (marca < 0) return 0;
    // For "1,2300" the end moves back from 6 to 4, and 4 - 1 - 1 leaves 2. Stopping just after the
    // mark makes "1,00" give 0.
    qsizetype fim = t.size();
    while (fim > marca + 1 && t[fim - 1] == '0') --fim;
    return int(fim - marca - 1);
}

QString MsgCasasDecimais(const QString& texto, int casas) {
    return QString::fromUtf8("O valor %1 tem mais casas decimais do que o campo admite (%2).").arg(texto.trimmed()).arg(casas);
}

Money ValorExatoParaColuna(Money valor) {
    if (!CabeNaColuna(valor)) throw ErroExecucao(6, "ValorExatoParaColuna");
    return valor;
}

QString MsgValorExcedeColuna(const QString& oQue, Money valor) {
    return oQue + " (" + valor.toBr(2) + QString::fromUtf8(") excede o maior valor admitido (") +
           MaiorValorColuna.toBr(2) + "), verifique e corrija.";
}

QString ValorParaSql(const QString& t) { return paraSql(FormatoValorSql::Padrao, t); }
QString ValorParaSql(Money v) { return ValorParaSql(comoTexto(v)); }
QString ValorParaSql17(const QString& t) { return paraSql(FormatoValorSql::Largo17, t); }
QString ValorParaSql17(Money v) { return ValorParaSql17(comoTexto(v)); }
QString ValorParaSql18(const QString& t) { return paraSql(FormatoValorSql::Largo18, t); }
QString ValorParaSql18(Money v) { return ValorParaSql18(comoTexto(v)); }
QString ValorParaSqlComSinal(const QString& t) { return paraSql(FormatoValorSql::ComSinal, t); }
QString ValorParaSqlComSinal(Money v) { return ValorParaSqlComSinal(comoTexto(v)); }
QString ValorParaSql4Decimais(const QString& t) { return paraSql(FormatoValorSql::QuatroDecimais, t); }
QString ValorParaSql4Decimais(Money v) { return ValorParaSql4Decimais(comoTexto(v)); }
QString ValorParaSql4Decimais8(const QString& t) { return paraSql(FormatoValorSql::QuatroDecimais8, t); }
QString ValorParaSql4Decimais8(Money v) { return ValorParaSql4Decimais8(comoTexto(v)); }

QString ValorEmCentavos(Money valor) {
    // Four decimals times 100 leave two: the literal cut at the database's mark
    // drops only the fractions of a cent.
    const QString texto = ValorParaSql18(valor.multipliedBy(100));
    QString marca = sessao().ConexaoSeparadorDecimal;
    // literal writes a comma for any setting other than ".", an empty one included, so the search
    // must look for the comma as well.
    if (marca.isEmpty()) marca = ",";
    const int pos = texto.indexOf(marca);
    if (pos < 0) throw ErroExecucao(5, "ValorEmCentavos");
    // 12.3456 becomes 1234.56 and then "1234". A negative amount has already been turned into zero
    // by ValorParaSql18.
    return texto.left(pos);
}

// Changes the caller's string in place as well as returning it. "311289" becomes "31122089" and
// "010190" becomes "01011990"; a second call finds eight characters and leaves them.
QString ExpandeAnoData(QString& texto) {
    if (texto.size() == 6) texto = texto.left(4) + seculo(texto.mid(4, 2)) + texto.mid(4, 2);
    return texto;
}

// Also edits in place. Four characters are taken as month and year, so expand a two-digit year
// only once: "24" becomes "2024", and a further call would give "202024".
QString ExpandeAnoMes(QString& texto) {
    if (texto.size() == 4) texto = texto.left(2) + seculo(texto.mid(2, 2)) + texto.mid(2, 2);
    else if (texto.size() == 2) texto = seculo(texto) + texto;
    return texto;
}

int PosicaoTexto(const QString& procurado, const QString& texto) {
    if (texto.isEmpty()) return 0;
    if (procurado.isEmpty()) return 1;
    const qsizetype pos = texto.indexOf(procurado, 0, Qt::CaseSensitive) + 1;
    if (pos > 32767) throw ErroExecucao(6, "PosicaoTexto");
    return int(pos);
}

bool ExisteCaminho(const QString& caminho) { return !primeiraOcorrencia(caminho).isEmpty(); }

bool VerificaCaminho(const QString& caminho) {
    const QString achado = primeiraOcorrencia(caminho);
    // A folder typed without its trailing separator comes back by name, so it gives false just as
    // a file does.
    return achado.isEmpty() || achado == ".";
}

QString SufixoTituloRelatorio(const QString& legendaMenu) {
    const QString modulo = QCoreApplication::applicationName().toUpper(); // ZEKOCTB, ZEKOTAB
    const int traco = legendaMenu.indexOf('-');
    return modulo.mid(4, 3) + " -" + (traco >= 0 ? legendaMenu.left(traco + 1) : QString()) + " ";
}

} // namespace zeko
