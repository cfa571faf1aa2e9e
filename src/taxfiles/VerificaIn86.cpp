/*
 * Checks an IN86 data file against the layout table built into the program and returns the faults
 * as texts. The table is loaded once, on first use, and shared by later calls. VerificaIn86 cuts
 * each record into the table's fixed places, tests each field and feeds the amounts of well-formed
 * records to two accumulators, one for entries that must balance and one for monthly balances that
 * must follow on. Those accumulators report through callbacks into the same list, and need a
 * closing call after the last record.
 */
#include "taxfiles/VerificaIn86.h"

#include "taxfiles/VerificaManad.h"

#include <QFile>
#include <QHash>
#include <algorithm>

namespace zeko::taxfiles {
namespace {

// An empty view is not a number, so callers need no separate test for it.
bool Digitos(QByteArrayView s) {
    if (s.isEmpty()) return false;
    for (const char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Drops the blanks that pad a field on the right. The result still points into the record's buffer
// and lasts only as long as that does.
QByteArrayView Aparado(QByteArrayView s) {
    while (!s.isEmpty() && s.back() == ' ') s.chop(1);
    return s;
}

// Expects digits only and does not test for overflow; the callers here pass at most four digits, a
// day, a month or a year.
int Numero(QByteArrayView v) {
    int r = 0;
    for (const char c : v) r = r * 10 + (c - '0');
    return r;
}

// A ddmmyyyy date read by hand: every entry carries one.
bool DataValida(QByteArrayView v) {
    // Size and digits are tested before the slicing and the conversion, which rely on them.
    // "29022023" reaches isValid as 2023, 2, 29 and fails, as 2023 has no 29 February.
    return v.size() == 8 && Digitos(v) && QDate::isValid(Numero(v.sliced(4)), Numero(v.sliced(2, 2)), Numero(v.first(2)));
}

// What a field must hold beyond its format, found once by its key.
enum class Regra {
    Nenhuma,
    Data,
    DataOuZeros,
    Documento,
};

// DT_VENC has to be tested before the "DT_" prefix, which would otherwise claim it and refuse its
// zeros.
Regra RegraDe(const QByteArray& campo) {
    if (campo == "DT_VENC") return Regra::DataOuZeros;
    if (campo.startsWith("DT_")) return Regra::Data;
    if (campo == "CNPJ_CPF") return Regra::Documento;
    return Regra::Nenhuma;
}

// How a refusal names a field of a list: "indicador não é D nem C".
QString ForaDaLista(const CampoIn86& c) {
    // The prefix also covers IND_DC_INI and IND_DC_FIN, the sides of an opening and a closing
    // balance.
    const QString nome = c.campo.startsWith("IND_DC") ? QString::fromUtf8("indicador")
                         : c.campo == "IND_CTA"       ? QString::fromUtf8("tipo de conta")
                         : c.campo == "IND_OPER"      ? QString::fromUtf8("operação")
                                                      : c.nome;
    return QString::fromUtf8("%1 não é %2").arg(nome, c.validos.join(QString::fromUtf8(" nem ")));
}

struct TabelaIn86 {
    QHash<QString, std::vector<CampoIn86>> tipos;
    QString erro;
};

// The static is filled by the first call and kept until the program ends, an error included: a
// table that failed to load is not tried again.
const TabelaIn86& Tabela() {
    static const TabelaIn86 t = [] {
        TabelaIn86 t;
        const QString caminho = ":/leiautes/in86.tsv";
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly)) {
            t.erro = QString::fromUtf8("tabela de leiautes não encontrada: %1 (%2)").arg(caminho, f.errorString());
            return t;
        }
        const QStringList linhas = QString::fromUtf8(f.readAll()).split('\n');
        QHash<QString, int> colunas;
        const QStringList cab = linhas.value(0).trimmed().split('\t');
        // Columns are found by their heading, so their order in the table may change without
        // touching this code.
        for (int i = 0; i < cab.size(); ++i) colunas[cab[i]] = i;
        // An unknown heading gives position -1, for which value() returns an empty text. The
        // trimming also removes a carriage return left at the end of a row.
        auto col = [&](const QStringList& c, const char* nome) { return c.value(colunas.value(nome, -1)).trimmed(); };
        for (int i = 1; i < linhas.size(); ++i) {
            const QStringList c = linhas[i].split('\t');
            // Skips blank and short rows; one column may be missing, for a row whose last cell is
            // empty and has lost its tab.
            if (c.size() < cab.size() - 1) continue;
            std::vector<CampoIn86>& campos = t.tipos[col(c, "kind")];
            CampoIn86 campo;
            campo.campo = col(c, "field").toLatin1();
            campo.nome = col(c, "name");
            // The table counts places from 1, the code from 0.
            campo.inicio = col(c, "start").toInt() - 1;
            campo.tamanho = col(c, "size").toInt();
            campo.tipo = col(c, "type").isEmpty() ? 'C' : col(c, "type").at(0).toLatin1();
            campo.obrigatorio = col(c, "required") == "S";
            if (const QString v = col(c, "valid_values"); !v.isEmpty()) campo.validos = v.split(',');
            // Kept as bytes too, so that comparing with the file needs no conversion for each
            // record.
            for (const QString& v : campo.validos) campo.validosBytes.push_back(v.toLatin1());
            // The places follow one another: a row out of place is the table's fault.
            const int esperado = campos.empty() ? 0 : campos.back().inicio + campos.back().tamanho;
            // A first field with start 1, size 8 and end 8 gets `inicio` 0, and 0 + 8 matches its
            // end; the next must then start at 9. Loading goes on after a misplaced row, so `erro`
            // ends up naming the last one found.
            if (campo.inicio != esperado || campo.tamanho <= 0 || col(c, "end").toInt() != campo.inicio + campo.tamanho)
                t.erro = QString::fromUtf8("tabela %1, linha %2: campo %3 fora de lugar").arg(caminho).arg(i + 1).arg(col(c, "field"));
            campos.push_back(campo);
        }
        if (t.tipos.isEmpty() && t.erro.isEmpty()) t.erro = QString::fromUtf8("tabela %1 vazia").arg(caminho);
        return t;
    }();
    return t;
}

} // namespace

// The reference stays valid for the whole run, as it points to static data that does not change
// after loading. An unknown kind gives an empty list and leaves `erro` to speak of the table only.
const std::vector<CampoIn86>& LeiauteConferidoIn86(const QString& tipo, QString* erro) {
    static const std::vector<CampoIn86> nenhum;
    const TabelaIn86& t = Tabela();
    if (erro) *erro = t.erro;
    const auto it = t.tipos.constFind(tipo);
    return it == t.tipos.constEnd() ? nenhum : *it;
}

QStringList VerificaIn86(const QString& caminho, const QString& tipo, const QDate& inicio, const QDate& fim) {
    QString erro;
    const std::vector<CampoIn86>& campos = LeiauteConferidoIn86(tipo, &erro);
    if (!erro.isEmpty()) return {erro};
    if (campos.empty()) return {QString::fromUtf8("tipo de arquivo %1 fora da tabela do leiaute").arg(tipo)};
    // Since the fields follow one another without gaps, the last one's end is the width of the
    // record.
    const int largura = campos.back().inicio + campos.back().tamanho;
    std::vector<Regra> regras;
    QHash<QByteArray, int> indice;
    for (const CampoIn86& c : campos) {
        indice.insert(c.campo, int(regras.size()));
        // Same position as in `campos`, so the loop over the fields reads a rule by index and
        // compares no names.
        regras.push_back(RegraDe(c.campo));
    }
    // Null when the kind has no such field, which is how the two extra checks below find out
    // whether they apply.
    const auto de = [&](const char* campo) -> const CampoIn86* {
        const int i = indice.value(campo, -1);
        return i < 0 ? nullptr : &campos[size_t(i)];
    };
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return {QString::fromUtf8("não foi possível ler %1: %2").arg(caminho, f.errorString())};
    QStringList faltas;
    LancamentosDoDia lancamentos([&](const QByteArray& lote, const QByteArray& dia, qint64 diferenca, int registro) {
        faltas << QString::fromUtf8("registro %1 (Lanc): o lançamento do lote %2 de %3 não fecha: diferença de %4 "
                                    "entre débitos e créditos")
                      .arg(registro)
                      .arg(QString::fromLatin1(lote),
                           QDate::fromString(QString::fromLatin1(dia), "ddMMyyyy").toString("dd/MM/yyyy"),
                           ReaisDeCentavos(diferenca));
    });
    ContinuidadeSaldos saldos([&](int registro, const QByteArray& conta, const QString& texto) {
        faltas << QString::fromUtf8("registro %1 (Sald): conta %2 %3").arg(registro).arg(QString::fromLatin1(conta), texto);
    });
    // Months are counted as year * 12 + month - 1, so January 2023 is 24276 and following months
    // differ by one, across a year's end too. If either date is missing, no period is set.
    if (inicio.isValid() && fim.isValid())
        saldos.periodo(inicio.year() * 12 + inicio.month() - 1, fim.year() * 12 + fim.month() - 1);
    // The fields the entries' balance and the months' continuity read.
    const CampoIn86 *valor = de("VL_LANC"), *lado = de("IND_DC"), *lote = de("NUM_ARQ"), *data = de("DT_LANC");
    const CampoIn86 *conta = de("COD_CTA"), *mes = de("DT_SLD_INI"), *abertura = de("VL_SLD_INI"),
                    *ladoAbertura = de("IND_DC_INI"), *fechamento = de("VL_SLD_FIN"), *ladoFechamento = de("IND_DC_FIN");
    // The fields present decide, not the kind's name: a kind takes part in a check only if its
    // table has all the fields that the check reads.
    const bool entradas = valor && lado && lote && data;
    const bool meses = conta && mes && abertura && ladoAbertura && fechamento && ladoFechamento;
    int n = 0;
    QByteArray bruta;
    while (!f.atEnd()) {
        bruta = f.readLine();
        ++n;
        auto falta = [&](const QString& texto) { faltas << QString::fromUtf8("registro %1 (%2)").arg(n).arg(tipo) + texto; };
        // A wrong line ending is reported once and then stripped, so the rest of the record is
        // still checked at its proper width.
        if (!bruta.endsWith("\r\n")) {
            falta(QString::fromUtf8(": a linha não termina em CR LF"));
            while (bruta.endsWith('\n') || bruta.endsWith('\r')) bruta.chop(1);
        } else {
            bruta.chop(2);
        }
        const QByteArrayView linha(bruta);
        // With another width the places cannot be trusted, so the record is skipped whole and its
        // amounts do not enter the balances either.
        if (linha.size() != largura) {
            falta(QString::fromUtf8(": %1 posições, o leiaute tem %2").arg(linha.size()).arg(largura));
            continue;
        }
        const auto em = [&](const CampoIn86* c) { return linha.sliced(c->inicio, c->tamanho); };
        for (size_t i = 0; i < campos.size(); ++i) {
            const CampoIn86& c = campos[i];
            const QByteArrayView v = em(&c);
            const QByteArrayView t = Aparado(v);
            QString regra;
            // Tests bytes, not characters: below 0x20, and from 0x7F to 0x9F, are the control
            // codes of Latin-1.
            for (const char ch : v) {
                const auto b = static_cast<unsigned char>(ch);
                if (b < 0x20 || (b >= 0x7F && b <= 0x9F)) regra = QString::fromUtf8("caractere de controle");
            }
            // From here each test runs only if no earlier one failed, so a field gives one fault
            // at most. Digits are tested on the untrimmed value: a number padded with blanks is
            // refused.
            if (regra.isEmpty() && c.tipo == 'N' && !Digitos(v)) regra = QString::fromUtf8("não numérico");
            if (regra.isEmpty() && c.obrigatorio && t.isEmpty()) regra = QString::fromUtf8("obrigatório e vazio");
            // The trimmed value is compared, so a one-letter code in a wider field still matches
            // its list.
            if (regra.isEmpty() && !c.validosBytes.empty() &&
                std::none_of(c.validosBytes.begin(), c.validosBytes.end(), [&](const QByteArray& x) { return QByteArrayView(x) == t; }))
                regra = ForaDaLista(c);
            if (regra.isEmpty()) {
                switch (regras[i]) {
                case Regra::Nenhuma:
                    break;
                case Regra::Data:
                    if (!DataValida(v)) regra = QString::fromUtf8("data inválida");
                    break;
                case Regra::DataOuZeros:
                    if (v != "00000000" && !DataValida(v)) regra = QString::fromUtf8("data inválida");
                    break;
                case Regra::Documento: {
                    const QString d = QString::fromLatin1(t);
                    // Letting a blank through is right here, because a required field that is
                    // blank was already refused above.
                    if (!d.isEmpty() && !(d.size() == 14 && CnpjValido(d)) && !(d.size() == 11 && CpfValido(d)))
                        regra = QString::fromUtf8("CNPJ ou CPF inválido");
                    break;
                }
                }
            }
            if (!regra.isEmpty())
                falta(QString::fromUtf8(", campo %1 \"%2\": %3").arg(c.nome, QString::fromLatin1(t).trimmed(), regra));
        }
        // Debits count as positive and credits as negative, so a balanced entry sums to zero: D
        // 10000 and C 10000 give 10000 - 10000. An amount that is not numeric is left out, as its
        // conversion would be meaningless.
        if (entradas && Digitos(em(valor)))
            lancamentos.acrescenta(em(data), Aparado(em(lote)), em(lado) == "C" ? -em(valor).toLongLong() : em(valor).toLongLong(), n);
        if (meses && DataValida(em(mes)) && Digitos(em(abertura)) && Digitos(em(fechamento))) {
            const QByteArrayView m = em(mes);
            const auto sinal = [&](const CampoIn86* v, const CampoIn86* l) {
                return em(l) == "C" ? -em(v).toLongLong() : em(v).toLongLong();
            };
            // For "01032023" the month is 2023 * 12 + 3 - 1 = 24278, the same count that gave the
            // period its limits. Balances are signed like the entries, credit negative.
            saldos.acrescenta(Aparado(em(conta)), Numero(m.sliced(4)) * 12 + Numero(m.sliced(2, 2)) - 1,
                              sinal(abertura, ladoAbertura), sinal(fechamento, ladoFechamento), n);
        }
    }
    // The last day has no later day to close it, and an account that stops before the period's end
    // shows only once the file is over; both faults come from these calls and so stand after those
    // of the records.
    lancamentos.conclui();
    saldos.conclui();
    return faltas;
}

} // namespace zeko::taxfiles
