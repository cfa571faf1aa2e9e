/*
 * Turns database columns and amounts into the field texts of bookkeeping records, and runs the
 * queries that several files share. Column texts pass through TextoSped, so a null is already
 * empty text before any trimming. Amounts first try ValorSimples, which works on the integer
 * units; what it turns away goes through ValorSped's general path, which can throw. Periods arrive
 * as two inclusive dates and are queried up to, but not including, the day after the last. No
 * state is kept between calls.
 */
#include "taxfiles/CamposSped.h"

#include "common/Formatacao.h"
#include "common/NireUf.h"
#include "platform/db/Database.h"
#include "platform/db/Value.h"
#include "platform/money/Money.h"

#include <algorithm>
#include <limits>

namespace zeko::taxfiles {

QString TextoSped(const db::Value& v) { return v.isNull() ? QString() : v.toString(); }
QString AparadoSped(const db::Value& v) { return TextoSped(v).trimmed(); }
// Blanks at the start stay, unlike in AparadoSped, and only the space character is cut.
QString SemFimBrancosSped(const db::Value& v) {
    QString s = TextoSped(v);
    while (s.endsWith(' ')) s.chop(1);
    return s;
}

// The one argument fills all three %1 marks. The alias becomes part of the SQL text instead of a
// bound value, so it must be a name fixed in the code, and not B, which the subquery uses itself.
QString LinhaDeLoteEfetivado(const QString& alias) {
    return QString("EXISTS (SELECT 1 FROM LOTECONTABIL B WHERE B.CODIGOEMP = %1.CODIGOEMP AND "
                   "B.CODIGOPLANO = %1.CODIGOPLANO AND B.CODIGOLOTE = %1.CODIGOLOTE AND "
                   "B.PROCESSADO = 'S')")
        .arg(alias);
}

// The plan is padded to three characters before it is compared ("1" is bound as "1" and two
// blanks). The strict comparison with the day after `fim` keeps entries of the last day even when
// the column holds a time.
bool TemLancamentosSped(db::Database& banco, const QString& empresa, const QString& plano, const QDate& inicio,
                        const QDate& fim, bool soEfetivados) {
    // Whether one exists, not how many: the first line found by the plan and
    // date index answers (a count read every line of the period).
    db::Cursor c = banco.cursor("SELECT CASE WHEN EXISTS (SELECT 1 FROM LOTEDETALHE D WHERE D.CODIGOEMP = ? AND "
                                "D.CODIGOPLANO = ? AND D.DATALANCAMENTO >= ? AND D.DATALANCAMENTO < ? AND "
                                "D.VALOR <> 0" +
                                    (soEfetivados ? " AND " + LinhaDeLoteEfetivado("D") : QString()) +
                                    ") THEN 1 ELSE 0 END FROM DUAL",
                                {empresa, plano.trimmed().leftJustified(3), inicio, fim.addDays(1)});
    return c.next() && c.field(0).toInt() == 1;
}

QString FaltaNireSped(db::Database& banco, const QString& empresa) {
    db::Cursor c = banco.cursor("SELECT P.NIRE, E.ESTADO FROM PARAMCONTABIL P JOIN EMPRESA E ON E.CODIGO = P.CODIGOEMP "
                                "WHERE P.CODIGOEMP = ?",
                                {empresa});
    if (!c.next()) return {};
    // Padding moves the digits that are compared with the state: 1234567890 becomes 01234567890
    // and then begins with 01. A null or blank NIRE reaches NireForaDaUf as eleven zeros, not as
    // empty text.
    const QString nire = AparadoSped(c.field(0)).rightJustified(11, '0');
    const QString uf = CodigoUfEmpresa(banco, empresa);
    if (!NireForaDaUf(nire, uf)) return {};
    return QString::fromUtf8("NIRE %1 não começa pelo código da UF %2 da Empresa (%3): corrija o campo NIRE em "
                             "Informação Contábil da Empresa.")
        .arg(nire, AparadoSped(c.field(1)), uf);
}

// NOT EXISTS catches a batch whose PROCESSADO is null or other than 'S', and also lines whose
// batch has no LOTECONTABIL row. A batch with only zero lines in the period is not listed.
QStringList LotesNaoEfetivados(db::Database& banco, const QString& empresa, const QString& plano,
                               const QDate& inicio, const QDate& fim) {
    db::Cursor c = banco.cursor("SELECT DISTINCT D.CODIGOLOTE FROM LOTEDETALHE D WHERE D.CODIGOEMP = ? AND "
                                "D.CODIGOPLANO = ? AND D.DATALANCAMENTO >= ? AND D.DATALANCAMENTO < ? AND "
                                "D.VALOR <> 0 AND NOT " +
                                    LinhaDeLoteEfetivado("D") + " ORDER BY 1",
                                {empresa, plano, inicio, fim.addDays(1)});
    QStringList lotes;
    while (c.next()) lotes << AparadoSped(c.field(0));
    return lotes;
}

namespace {

// The text of an amount of at most two decimals, written backwards to end at
// `fim` (32 bytes are enough: a Money never has 19 digits): where it begins;
// null for an amount with more decimals.
char* ValorSimples(const Money& m, char* fim) {
    // Units are ten-thousandths, so 1234.5 is 12345000; a remainder by 100 means a third or fourth
    // decimal. The smallest int64 has no positive counterpart, so it must leave before the sign
    // change below.
    const int64_t u = m.units();
    if (u == std::numeric_limits<int64_t>::min() || u % 100 != 0) return nullptr;
    // From here the amount is in cents: 12345000 gives 123450, which splits into 50 cents and 1234
    // whole.
    uint64_t a = uint64_t(u < 0 ? -u : u) / 100;
    char* p = fim;
    const int centavos = int(a % 100);
    a /= 100;
    if (centavos != 0) {
        // The last digit of the cents is written only when it is not zero: 50 ends as ",5", 5 as
        // ",05" and 25 as ",25".
        if (centavos % 10 != 0) *--p = char('0' + centavos % 10);
        *--p = char('0' + centavos / 10);
        *--p = ',';
    }
    // The loop runs at least once, so an amount below one still gets its "0" before the comma, and
    // zero itself gives "0".
    do {
        *--p = char('0' + a % 10);
        a /= 10;
    } while (a != 0);
    if (u < 0) *--p = '-';
    return p;
}

} // namespace

// The text has no terminator, so its length comes from the pointers: "1234,5" starts at byte 26 of
// the 32 and six bytes are appended. On false the caller still has to go to ValorSped.
bool AcrescentaValorSimplesSped(const Money& m, QByteArray& destino) {
    char buf[32];
    const char* p = ValorSimples(m, buf + sizeof buf);
    if (!p) return false;
    destino.append(p, buf + sizeof buf - p);
    return true;
}

QString ValorSped(const Money& m, const QString& registro, const QString& chave) {
    // Straight from the units when it has at most two decimals: the text the
    // general path below gives.
    char buf[32];
    if (const char* p = ValorSimples(m, buf + sizeof buf)) return QString::fromLatin1(p, buf + sizeof buf - p);
    QString t = m.toPlain(4);
    // Zeros are cut only behind a decimal point; without this test a plain "100" would shrink to
    // "1".
    if (t.contains('.')) {
        while (t.endsWith('0')) t.chop(1);
        if (t.endsWith('.')) t.chop(1);
    }
    const qsizetype ponto = t.indexOf('.');
    QString digitos = t;
    digitos.remove('-').remove('.');
    // Decimals are counted after the zeros are gone: "12.3450" has become "12.345", and 6 - 2 - 1
    // leaves three, so the record is refused. Sign and point do not count among the 19 digits.
    if ((ponto >= 0 && t.size() - ponto - 1 > 2) || digitos.size() > 19)
        throw ErroRegistro(QString("Registro %1 (%2): valor %3 não cabe no campo").arg(registro, chave, t));
    t.replace('.', ',');
    return t;
}

QString IndicadorDc(const Money& m) { return m.isNegative() ? "C" : "D"; }

QString ContaSped(const QString& codigo) { return FormataContaMascara(codigo.trimmed()); }

// The smallest code of each grade stands for its whole grade, so the result holds only where the
// codes of one grade share one length.
LargurasGrau LeLargurasGrau(db::Database& banco, const QString& empresa, const QString& plano) {
    LargurasGrau l{0, 0, 0, 0, 0};
    db::Cursor c = banco.cursor("SELECT GRAU, MIN(CODIGOCONTA) FROM PLANODETALHE WHERE CODIGOEMP = ? AND "
                                "CODIGOPLANO = ? GROUP BY GRAU",
                                {empresa, plano});
    while (c.next()) {
        const int g = AparadoSped(c.field(0)).toInt();
        // The test also keeps the index inside the five places of the array; deeper grades are
        // left out because PaiPorGrau never looks past 4.
        if (g >= 1 && g <= 4) l[g] = int(AparadoSped(c.field(1)).size());
    }
    return l;
}

// With lengths 1, 2, 3 and 5 for grades 1 to 4, code 11101001 of grade 5 has parent 11101. Grades
// above 5 also take the length of grade 4. The prefix is cut from the bare code and masked
// afterwards, since mask marks would shift the count.
QString PaiPorGrau(const LargurasGrau& larguras, const QString& codigo, int grau) {
    return grau <= 1 ? QString() : ContaSped(codigo.left(larguras[std::min(grau - 1, 4)]));
}

// The result flag is looked at before the group, so an account marked "S" is "04" even under
// "Ativo". Group names must match exactly, including case.
QString NaturezaContaSped(const QString& resultado, const QString& grupo) {
    const QString g = grupo.trimmed();
    if (resultado.trimmed() == "S" || g == "Despesa" || g == "Receita") return "04";
    if (g == "Ativo") return "01";
    if (g == "Passivo") return "02";
    if (g == "Passivo PL") return "03";
    return "09";
}

// A null limit leaves that side of the validity open. An account with no referential valid on
// `data` gets no key at all, so callers must expect a missing entry.
QHash<QString, QStringList> ReferenciaisSped(db::Database& banco, const QString& empresa, const QString& planoRef,
                                             const QDate& data) {
    QHash<QString, QStringList> referenciais;
    db::Cursor c = banco.cursor(
        "SELECT R.CODIGOCONTA, R.CODIGOCONTAREF FROM TFRelPContasRef R JOIN TFPlanoContasRef P ON "
        "P.CODIGOPLANO = R.CODIGOPLANOREF AND P.CODIGOCONTA = R.CODIGOCONTAREF WHERE R.CODIGOEMP = ? AND "
        "R.CODIGOPLANOREF = ? AND (P.VALIDADEINI IS NULL OR P.VALIDADEINI <= ?) AND "
        "(P.VALIDADEFIN IS NULL OR P.VALIDADEFIN >= ?) ORDER BY R.CODIGOCONTA, R.CODIGOCONTAREF",
        {empresa, planoRef, data, data});
    while (c.next()) {
        QStringList& l = referenciais[AparadoSped(c.field(0))];
        const QString ref = AparadoSped(c.field(1));
        // The same pair can come twice, when the chart holds two valid rows for a code or when
        // codes differ only in outer blanks. Skipping it here keeps the order of the query.
        if (!l.contains(ref)) l << ref;
    }
    return referenciais;
}

std::vector<SaldoAntesEncerramento> SaldosAntesDoEncerramentoSped(db::Database& banco, const QString& empresa,
                                                                  const QString& plano, const QDate& fim) {
    std::vector<SaldoAntesEncerramento> saldos;
    db::Cursor c = banco.cursor(
        "SELECT V.CODIGOCONTA, V.SALDOATUAL FROM VIEWSALDOANTENC V WHERE V.CODIGOEMP = ? AND V.CODIGOPLANO = ? "
        "AND V.MES = ? AND EXISTS (SELECT 1 FROM PLANODETALHE P WHERE P.CODIGOEMP = V.CODIGOEMP AND "
        "P.CODIGOPLANO = V.CODIGOPLANO AND P.CODIGOCONTA = V.CODIGOCONTA AND P.RESULTADO = 'S') "
        "ORDER BY V.CODIGOCONTA",
        {empresa, plano, fim.toString("yyyyMM")});
    // An account with a null balance still gets its entry, with zero.
    while (c.next())
        saldos.push_back({AparadoSped(c.field(0)), c.field(1).isNull() ? Money() : c.field(1).toMoney()});
    return saldos;
}

// The I350 record is written even when no result account follows. Amounts go out unsigned and the
// mark carries the sign: -150.25 becomes "150,25" with "C". ValorSped may throw midway, when
// earlier records are already in `a`, so the caller must then give up the whole file.
void AntesDoEncerramentoSped(db::Database& banco, ArquivoRegistros& a, const QString& empresa, const QString& plano,
                             const QDate& fim) {
    a.registro("I350", {fim.toString("ddMMyyyy")});
    for (const SaldoAntesEncerramento& s : SaldosAntesDoEncerramentoSped(banco, empresa, plano, fim))
        a.registro("I355", {ContaSped(s.codigo), "", ValorSped(s.saldo.abs(), "I355", s.codigo), IndicadorDc(s.saldo)},
                   s.codigo);
}

QString CnpjDoTitular(const QString& cpf, const QString& cnpj) {
    // Blank text and text made only of zeros both count as no document. A CPF that is filled in
    // wins, even when a CNPJ stands beside it.
    auto vazio = [](const QString& d) { return d.trimmed().isEmpty() || d.trimmed().count('0') == d.trimmed().size(); };
    return vazio(cpf) && !vazio(cnpj) ? cnpj.trimmed() : QString();
}

std::vector<SignatarioSped> SignatariosSped(db::Database& banco, const QString& empresa) {
    std::vector<SignatarioSped> s;
    db::Cursor t = banco.cursor("SELECT T.NOMETITULAR, T.CPFTITULAR, T.QUALASSINANTE, Q.DESCRICAO, T.EMAIL, T.RESPLEGAL, "
                                "T.CGCTITULAR FROM "
                                "TITULAR T JOIN QUALASSINANTE Q ON Q.CODIGO = T.QUALASSINANTE WHERE "
                                "T.CODIGOEMP = ? AND T.SIGNATARIO = 'S' ORDER BY T.NOMETITULAR",
                                {empresa});
    // The braces fill SignatarioSped by position, so this order must follow the struct's fields.
    // The description goes in twice, once without its trailing blanks and once as read.
    while (t.next())
        s.push_back({AparadoSped(t.field(0)), AparadoSped(t.field(1)), AparadoSped(t.field(2)), SemFimBrancosSped(t.field(3)),
                     AparadoSped(t.field(4)), t.field(3).isNull() ? QString() : t.field(3).toString(),
                     AparadoSped(t.field(5)) == "S", CnpjDoTitular(AparadoSped(t.field(1)), AparadoSped(t.field(6)))});
    return s;
}

} // namespace zeko::taxfiles
