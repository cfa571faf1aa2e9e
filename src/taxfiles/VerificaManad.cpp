/*
 * Checks a MANAD file line by line against its layout table, and supplies the document, amount and
 * balance checks that VerificaIn86 uses as well. ConferenciaManad receives the bytes in pieces of
 * arbitrary size, rebuilds the lines and passes each to Estado::linha, which tests the fields and
 * collects counts, entries and balances. What depends on the whole file, such as the closing
 * counts and the last balances, is judged in conclui, which must come after the last piece.
 * LancamentosDoDia and ContinuidadeSaldos know no file format: they take signed cents and report
 * through a callback.
 */
#include "taxfiles/VerificaManad.h"

#include "common/Formatacao.h"
#include "common/MunicipiosIbge.h"
#include "taxfiles/VerificadorLeiaute.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>
#include <algorithm>
#include <vector>

namespace zeko::taxfiles {
namespace {

bool Digitos(QByteArrayView s) {
    if (s.isEmpty()) return false;
    for (const char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// The text must already be known to hold digits only, and few enough to fit an int; the dates and
// months here need four at most.
int Numero(QByteArrayView s) {
    int r = 0;
    for (const char c : s) r = r * 10 + (c - '0');
    return r;
}

// An amount of the file, in cents: "1234,5" or "100".
bool Valor(QByteArrayView s, qint64& centavos) {
    const qsizetype virgula = s.indexOf(',');
    const QByteArrayView inteiro = virgula < 0 ? s : s.first(virgula);
    const QByteArrayView fracao = virgula < 0 ? QByteArrayView() : s.sliced(virgula + 1);
    // At most 16 digits before the comma keep the cents within 18 digits, which a qint64 holds.
    // "12," and ",50" are refused, because a comma needs digits on both sides, and so is a minus
    // sign.
    if (!Digitos(inteiro) || inteiro.size() > 16 || (virgula >= 0 && (fracao.isEmpty() || fracao.size() > 2)) ||
        (!fracao.isEmpty() && !Digitos(fracao)))
        return false;
    qint64 v = 0;
    for (const char c : inteiro) v = v * 10 + (c - '0');
    v *= 100;
    // The first decimal is worth tens of cents: "1234,5" gives 123400 + 50 = 123450.
    if (fracao.size() >= 1) v += (fracao[0] - '0') * 10;
    if (fracao.size() == 2) v += fracao[1] - '0';
    // Written only on success; after a refusal the caller's variable keeps what it had.
    centavos = v;
    return true;
}

// ddmmyyyy, and mmyyyy for a month.
bool DataValida(QByteArrayView v) {
    return v.size() == 8 && Digitos(v) && QDate::isValid(Numero(v.sliced(4)), Numero(v.sliced(2, 2)), Numero(v.first(2)));
}
// Numbers the months in one running count: "032023" gives 2023 * 12 + 3 - 1 = 24278, so
// neighbouring months differ by one. A text that is not a month gives -1.
int MesDe(QByteArrayView mmaaaa) {
    if (mmaaaa.size() != 6 || !Digitos(mmaaaa)) return -1;
    const int m = Numero(mmaaaa.first(2));
    return m >= 1 && m <= 12 ? Numero(mmaaaa.sliced(2)) * 12 + m - 1 : -1;
}

// The sign becomes a letter, as credits are held as negative: -150 reads "1,50 C", and zero reads
// "0,00 D".
QString ReaisDc(qint64 c) { return ReaisDeCentavos(c < 0 ? -c : c) + (c < 0 ? " C" : " D"); }

// What a field must hold beyond the table's type and size, found once by its name.
enum class Regra {
    Nenhuma,
    Valor,
    Digitos,
    Data,
    Mes,
    Cnpj,
    Cpf,
    Municipio,
    Uf,
};

// The order decides: a numeric VL_ field may have a comma and must not fall to the digits rule,
// while the named fields come before the general answer at the end.
Regra RegraDe(const CampoLeiaute& c) {
    if (c.numerico && c.nome.startsWith("VL_")) return Regra::Valor;
    if (c.nome.startsWith("DT_")) return Regra::Data;
    if (c.nome == "COMP_SALDO") return Regra::Mes;
    if (c.nome == "CNPJ") return Regra::Cnpj;
    if (c.nome == "CPF") return Regra::Cpf;
    if (c.nome == "COD_MUN") return Regra::Municipio;
    if (c.nome == "UF") return Regra::Uf;
    return c.numerico ? Regra::Digitos : Regra::Nenhuma;
}

// Built on first use and shared by later checks; whether it loaded is asked in
// ConferenciaManad::conclui.
const VerificadorLeiaute& Tabela() {
    static const VerificadorLeiaute tabela(":/leiautes/manad.tsv", "003");
    return tabela;
}

// A record of the table with its fields' rules.
struct Registro {
    // Null for a code the table lacks, so that an unknown code is remembered as well and not
    // searched for again.
    const RegistroLeiaute* leiaute;
    std::vector<Regra> regras;
};

} // namespace

// Length, zeros and digits are settled before the check digits are computed. The zeros need their
// own test, since a number made only of zeros can satisfy the check digit sum.
bool CnpjValido(const QString& cnpj) {
    return cnpj.size() == 14 && cnpj != QString(14, '0') && Digitos(cnpj.toLatin1()) && CnpjConfere(cnpj);
}

bool CpfValido(const QString& cpf) {
    if (cpf.size() != 11 || !Digitos(cpf.toLatin1()) || cpf == QString(11, '0')) return false;
    return ValidaCPF(cpf);
}

bool UfValida(const QString& uf) { return CodigoUf(uf.toLatin1()) != 0; }

QString ReaisDeCentavos(qint64 centavos) {
    const bool negativo = centavos < 0;
    // Negated as unsigned, because the lowest qint64 has no positive counterpart and negating it
    // as signed would overflow.
    const quint64 a = negativo ? quint64(0) - quint64(centavos) : quint64(centavos);
    QString inteiro = QString::number(a / 100);
    // Dots go in from the right, so an insertion does not move the places still to come: "1234567"
    // becomes "1234.567" and then "1.234.567".
    for (qsizetype i = inteiro.size() - 3; i > 0; i -= 3) inteiro.insert(i, '.');
    return (negativo ? "-" : "") + inteiro + QString(",%1").arg(a % 100, 2, 10, QChar('0'));
}

// Keeps only one day in memory: a line of another day closes the current one. The lines must
// therefore come grouped by day, as a day that returns later starts from zero again.
void LancamentosDoDia::acrescenta(QByteArrayView dia, QByteArrayView lote, qint64 centavos, int linha) {
    if (dia != QByteArrayView(dia_)) {
        conclui();
        dia_ = dia.toByteArray();
    }
    auto& l = doDia_[lote.toByteArray()];
    // Remembers the first line of the batch for the message. Zero stands for "not set yet", which
    // works because callers count lines from 1.
    if (l.second == 0) l.second = linha;
    l.first += centavos;
}

// Reports each batch whose debits and credits do not cancel, with the difference as a positive
// amount. It runs at a change of day and must be called once more after the last line.
void LancamentosDoDia::conclui() {
    for (const auto& [lote, l] : doDia_)
        if (l.first != 0) naoFecha_(lote, dia_, std::abs(l.first), l.second);
    doDia_.clear();
}

// Turns the running count back into text: 24278 % 12 + 1 = 3 and 24278 / 12 = 2023, so "03/2023".
QString ContinuidadeSaldos::Mes(int mes) { return QString("%1/%2").arg(mes % 12 + 1, 2, 10, QChar('0')).arg(mes / 12); }

// Compares a balance with the last one seen for the same account. An account's months must come in
// ascending order, though accounts may be interleaved; a month with no movement and a zero balance
// may be left out.
void ContinuidadeSaldos::acrescenta(QByteArrayView conta, int mes, qint64 abertura, qint64 fechamento, int linha) {
    const QByteArray chave = conta.toByteArray();
    // The period is checked only once set, which `primeiro_` shows by not being negative. A
    // balance outside it is reported and forgotten, so it does not become the month the next one
    // is compared with.
    if (primeiro_ >= 0 && (mes < primeiro_ || mes > ultimo_)) {
        falta_(linha, chave,
               QString::fromUtf8("saldo de %1 fora do período, %2 a %3").arg(Mes(mes), Mes(primeiro_), Mes(ultimo_)));
        return;
    }
    const auto semMesAnterior = [&] {
        falta_(linha, chave,
               QString::fromUtf8("abre %1 com %2 e não tem saldo de %3").arg(Mes(mes), ReaisDc(abertura), Mes(mes - 1)));
    };
    const auto it = contas_.find(chave);
    if (it == contas_.end()) {
        // An account may open with a balance in the period's first month, as that comes from
        // before. Opening with one in a later month means that the month before is missing.
        if (abertura != 0 && primeiro_ >= 0 && mes > primeiro_) semMesAnterior();
        contas_.emplace(chave, Ultimo{mes, fechamento, linha});
        return;
    }
    Ultimo& u = it->second;
    // A repeated or earlier month leaves the stored one as it was, so the next month is still
    // compared with the latest accepted.
    if (mes <= u.mes) {
        falta_(linha, chave, QString::fromUtf8("saldo de %1 repetido ou fora de ordem").arg(Mes(mes)));
        return;
    }
    if (mes == u.mes + 1) {
        if (abertura != u.fechamento)
            falta_(linha, chave,
                   QString::fromUtf8("abre %1 com %2 e fechou %3 com %4")
                       .arg(Mes(mes), ReaisDc(abertura), Mes(u.mes), ReaisDc(u.fechamento)));
    } else if (u.fechamento != 0) {
        // Months were skipped while a balance was open: closing March with 500 and appearing next
        // in May is reported at March's line, as lacking April.
        falta_(u.linha, chave,
               QString::fromUtf8("fecha %1 com %2 e não tem saldo de %3").arg(Mes(u.mes), ReaisDc(u.fechamento), Mes(u.mes + 1)));
    } else if (abertura != 0) {
        // The skipped months followed a zero closing, which is allowed, but then the account must
        // also reopen from zero.
        semMesAnterior();
    }
    // Stored even after a fault, so a single break is reported once and not again in the following
    // months.
    u = {mes, fechamento, linha};
}

// An account with an open balance must reach the period's last month; one that closed at zero may
// stop earlier. Only after the last line can this be known.
void ContinuidadeSaldos::conclui() {
    for (const auto& [conta, u] : contas_)
        if (u.fechamento != 0 && u.mes < ultimo_)
            falta_(u.linha, conta,
                   QString::fromUtf8("fecha %1 com %2 e não tem saldo de %3").arg(Mes(u.mes), ReaisDc(u.fechamento), Mes(u.mes + 1)));
    contas_.clear();
}

// Keeps the message short enough for a window: with 13 faults it shows the first 10 and then "...
// e mais 3 falha(s).".
QString TextoRecusaVerificacao(const QString& arquivo, const QStringList& faltas) {
    constexpr int Mostradas = 10;
    QStringList t = faltas.mid(0, Mostradas);
    if (faltas.size() > Mostradas) t << QString::fromUtf8("... e mais %1 falha(s).").arg(faltas.size() - Mostradas);
    return QString::fromUtf8("O arquivo %1 não passa na conferência do leiaute e não foi gravado (o arquivo "
                             "anterior foi mantido):\n")
               .arg(QDir::toNativeSeparators(arquivo)) +
           t.join('\n');
}

// Everything gathered between two calls of acrescenta. The two callbacks capture `this`, so the
// object must stay at one address; ConferenciaManad holds it through a pointer.
struct ConferenciaManad::Estado {
    Estado()
        : lancamentos([this](const QByteArray& lote, const QByteArray& dia, qint64 diferenca, int linha) {
              faltas << QString::fromUtf8("linha %1 (registro I200): o lançamento do lote %2 de %3 não fecha: diferença "
                                          "de %4 entre débitos e créditos")
                            .arg(linha)
                            .arg(QString::fromLatin1(lote), QString::fromLatin1(dia), ReaisDeCentavos(diferenca));
          }),
          saldos([this](int linha, const QByteArray& conta, const QString& texto) {
              faltas << QString::fromUtf8("linha %1 (registro I150): conta %2 %3").arg(linha).arg(QString::fromLatin1(conta), texto);
          }) {}

    void linha(QByteArrayView bruta, bool comLf);
    const Registro* registro(QByteArrayView codigo);
    void falta(QByteArrayView registro, const QString& texto) {
        faltas << QString::fromUtf8("linha %1 (registro %2): %3").arg(n).arg(QString::fromLatin1(registro), texto);
    }

    QStringList faltas;
    // The start of a line whose end has not arrived yet.
    QByteArray resto;
    int n = 0;
    // Code of the latest line, known to the layout or not; conclui uses it to require 9999 at the
    // end.
    QByteArray ultimo;
    QHash<QByteArray, Registro> registros;
    QHash<QByteArray, int> porRegistro;
    // Lines of each block, indexed by the first byte of the record's code.
    int porBloco[256] = {};
    QHash<QByteArray, int> listados;                   // 9900
    std::vector<std::pair<int, QByteArray>> contagens; // x990, 9990, 9999: line, code and the count to meet
    std::vector<int> ditas;
    // The current line's fields, as views into its bytes: valid only while `linha` runs. It is a
    // member so that its memory is reused from line to line.
    std::vector<QByteArrayView> c;
    LancamentosDoDia lancamentos;
    ContinuidadeSaldos saldos;
};

// Looks a code up in the table the first time and answers from the cache afterwards. The pointer
// returned is good until the next insertion into `registros`, so it should not be kept beyond the
// current line.
const Registro* ConferenciaManad::Estado::registro(QByteArrayView codigo) {
    // Borrows the bytes for the lookup without a copy. The insertion below makes its own copy,
    // since the line's buffer does not outlive the call.
    const QByteArray chave = QByteArray::fromRawData(codigo.data(), codigo.size());
    if (const auto it = registros.constFind(chave); it != registros.constEnd()) return it->leiaute ? &it.value() : nullptr;
    Registro r{Tabela().registro(QString::fromLatin1(codigo)), {}};
    if (r.leiaute)
        for (const CampoLeiaute& campo : r.leiaute->campos) r.regras.push_back(RegraDe(campo));
    const auto it = registros.insert(codigo.toByteArray(), r);
    return r.leiaute ? &it.value() : nullptr;
}

void ConferenciaManad::Estado::linha(QByteArrayView bruta, bool comLf) {
    ++n;
    // `comLf` is false only for a last line without a line feed. A bad ending is reported and the
    // line is checked all the same.
    if (!comLf || !bruta.endsWith('\r')) {
        falta("?", QString::fromUtf8("a linha não termina em CR LF"));
        while (bruta.endsWith('\r')) bruta.chop(1);
    } else {
        bruta.chop(1);
    }
    c.clear();
    // A bar ends a field and what follows the last bar is a field too, so "a|b|" gives three, the
    // last one empty. There is thus at least one field, and `c[0]` exists even for an empty line.
    for (qsizetype barra; (barra = bruta.indexOf('|')) >= 0; bruta = bruta.sliced(barra + 1)) c.push_back(bruta.first(barra));
    c.push_back(bruta);
    const QByteArrayView codigo = c[0];
    ultimo = codigo.toByteArray();
    if (n == 1 && codigo != "0000") falta(codigo, QString::fromUtf8("o arquivo não começa pelo registro 0000"));
    const Registro* reg = registro(codigo);
    // An unknown record counts in `n`, and so in the file's total, but in neither its block's
    // count nor its own.
    if (!reg) {
        falta(codigo, QString::fromUtf8("registro desconhecido no leiaute"));
        return;
    }
    const RegistroLeiaute& r = *reg->leiaute;
    // Counted before the number of fields is tested: a malformed line is still a line for the
    // closing counts.
    ++porRegistro[ultimo];
    ++porBloco[static_cast<unsigned char>(codigo[0])];
    // The fields below are read by position, so a line with another number of them goes no
    // further.
    if (c.size() != r.campos.size()) {
        falta(codigo, QString::fromUtf8("%1 campos, o leiaute tem %2").arg(c.size()).arg(r.campos.size()));
        return;
    }
    // Starts at 1 because field 0 is the record's code, already matched by the lookup.
    for (size_t i = 1; i < r.campos.size(); ++i) {
        const CampoLeiaute& campo = r.campos[i];
        const QByteArrayView v = c[i];
        auto erro = [&](const QString& regra) {
            falta(codigo, QString::fromUtf8("campo %1 \"%2\": %3").arg(campo.nome, QString::fromLatin1(v), regra));
        };
        if (v.isEmpty()) {
            if (campo.obrigatorio) erro(QString::fromUtf8("obrigatório e vazio"));
            continue;
        }
        if (!campo.validosBytes.empty() &&
            std::none_of(campo.validosBytes.begin(), campo.validosBytes.end(), [&](const QByteArray& x) { return QByteArrayView(x) == v; })) {
            erro(QString::fromUtf8("fora dos valores válidos (%1)").arg(campo.validos.join(", ")));
            continue;
        }
        const Regra regra = reg->regras[i];
        qint64 centavos = 0;
        // Amounts may have a comma and go through Valor; other numeric fields, those with a rule
        // of their own included, must be digits only.
        if ((regra == Regra::Valor && !Valor(v, centavos)) || (campo.numerico && regra != Regra::Valor && !Digitos(v))) {
            erro(QString::fromUtf8("não numérico"));
            continue;
        }
        // One chain, so one fault per field: a date of the wrong length is reported for its length
        // and not also as invalid.
        if (campo.exato && campo.tamanho > 0 && v.size() != campo.tamanho)
            erro(QString::fromUtf8("%1 posições, devem ser %2").arg(v.size()).arg(campo.tamanho));
        else if (regra == Regra::Data && !DataValida(v))
            erro(QString::fromUtf8("data inválida"));
        else if (regra == Regra::Mes && MesDe(v) < 0)
            erro(QString::fromUtf8("mês inválido"));
        else if (regra == Regra::Cnpj && !CnpjValido(QString::fromLatin1(v)))
            erro(QString::fromUtf8("CNPJ inválido"));
        else if (regra == Regra::Cpf && !CpfValido(QString::fromLatin1(v)))
            erro(QString::fromUtf8("CPF inválido"));
        else if (regra == Regra::Municipio && !CodigoMunicipioIbge(v))
            erro(QString::fromUtf8("código de município fora da tabela do IBGE"));
        else if (regra == Regra::Uf && CodigoUf(v) == 0)
            erro(QString::fromUtf8("unidade da federação inválida"));
    }
    if (codigo == "0000") {
        const int ini = r.indice("DT_INI"), fim = r.indice("DT_FIN");
        // Skipping the day leaves "mmyyyy": "01032023" gives "032023". Balances are held to the
        // period only from here on, which is why record 0000 has to come before them.
        if (ini > 0 && fim > 0 && DataValida(c[size_t(ini)]) && DataValida(c[size_t(fim)]))
            saldos.periodo(MesDe(c[size_t(ini)].sliced(2)), MesDe(c[size_t(fim)].sliced(2)));
    }
    if (codigo == "9900") listados[c[1].toByteArray()] = c[2].toByteArray().toInt();
    // The count stated is only noted, with its line, since the totals to compare it with are not
    // complete until the file ends.
    if (codigo.endsWith("990") || codigo == "9999") contagens.push_back({n, ultimo + "|" + c[1].toByteArray()});
    qint64 v = 0;
    // Debits add and credits subtract, as LancamentosDoDia expects a balanced batch to sum to
    // zero.
    if (codigo == "I200" && Valor(c[5], v)) lancamentos.acrescenta(c[1], c[7], c[6] == "D" ? v : -v, n);
    qint64 ini = 0, fin = 0;
    // Month and both amounts must be readable; otherwise the balance is left out, its faults
    // having been reported above.
    if (codigo == "I150" && MesDe(c[2]) >= 0 && Valor(c[3], ini) && Valor(c[7], fin))
        saldos.acrescenta(c[1], MesDe(c[2]), c[4] == "C" ? -ini : ini, c[8] == "C" ? -fin : fin, n);
}

ConferenciaManad::ConferenciaManad() : e_(std::make_unique<Estado>()) {}
// Defined here and not in the class, because unique_ptr needs the complete Estado to destroy it.
ConferenciaManad::~ConferenciaManad() = default;

// Takes the next bytes of the file, cut anywhere, even between CR and LF. Complete lines are
// checked at once and the rest is kept for the next call.
void ConferenciaManad::acrescenta(QByteArrayView bytes) {
    Estado& e = *e_;
    // A line cut between two pieces waits in `resto` for its end.
    if (!e.resto.isEmpty()) {
        const qsizetype lf = bytes.indexOf('\n');
        // The piece holds no line end at all, so the line grows and goes on waiting.
        if (lf < 0) {
            e.resto += bytes;
            return;
        }
        e.resto += bytes.first(lf);
        e.linha(e.resto, true);
        e.resto.clear();
        bytes = bytes.sliced(lf + 1);
    }
    for (qsizetype lf; (lf = bytes.indexOf('\n')) >= 0; bytes = bytes.sliced(lf + 1)) e.linha(bytes.first(lf), true);
    // Copied, because the caller's buffer may be gone by the next call.
    e.resto = bytes.toByteArray();
}

// Closes the check and returns the faults. Without the layout table nothing found so far means
// anything, so its error is returned alone.
QStringList ConferenciaManad::conclui() {
    Estado& e = *e_;
    if (!Tabela().carregado()) return {Tabela().erro()};
    // Bytes left over are a last line without a line feed. It must be checked before the
    // accumulators close, as it may still bring an entry or a balance.
    if (!e.resto.isEmpty()) e.linha(e.resto, false);
    e.resto.clear();
    e.lancamentos.conclui();
    e.saldos.conclui();
    if (e.n == 0) return {QString::fromUtf8("arquivo vazio")};
    QStringList& faltas = e.faltas;
    if (e.ultimo != "9999") faltas << QString::fromUtf8("linha %1: o arquivo não termina pelo registro 9999").arg(e.n);
    // The closing counts: each block's lines, block 9's, the file's.
    for (const auto& [linha, texto] : e.contagens) {
        const QByteArray codigo = texto.left(texto.indexOf('|'));
        const int dito = texto.mid(texto.indexOf('|') + 1).toInt();
        // 9999 states the lines of the whole file; the others state those of their block, found by
        // the code's first character, so "I990" is compared with the lines counted under 'I'.
        const int conta = codigo == "9999" ? e.n : e.porBloco[static_cast<unsigned char>(codigo[0])];
        if (dito != conta)
            faltas << QString::fromUtf8("linha %1 (registro %2): quantidade de linhas %3, o arquivo tem %4")
                          .arg(linha)
                          .arg(QString::fromLatin1(codigo))
                          .arg(dito)
                          .arg(conta);
    }
    // Each kind of record found must be listed in a 9900 with its exact count. A missing one gives
    // -1, which no count equals, and is shown as 0 in the message.
    for (auto it = e.porRegistro.cbegin(); it != e.porRegistro.cend(); ++it)
        if (e.listados.value(it.key(), -1) != it.value())
            faltas << QString::fromUtf8("registro 9900 do registro %1: %2 linhas, o arquivo tem %3")
                          .arg(QString::fromLatin1(it.key()))
                          .arg(e.listados.value(it.key(), 0))
                          .arg(it.value());
    return faltas;
}

// Reads pieces of 1 MiB (1 << 20 bytes), so a large file is not held in memory whole; acrescenta
// joins the lines cut between pieces.
QStringList VerificaManad(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return {QString::fromUtf8("não foi possível ler %1: %2").arg(caminho, f.errorString())};
    ConferenciaManad c;
    while (!f.atEnd()) c.acrescenta(f.read(1 << 20));
    return c.conclui();
}

} // namespace zeko::taxfiles
