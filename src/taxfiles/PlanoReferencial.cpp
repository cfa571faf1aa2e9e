/*
 * Keeps the list of referential charts, imports a chart's accounts from a text file, and lists a
 * company's balances beside the referential accounts they map to. The import parses a line with
 * LeLinhaPlano, stores it with GravaContaPlano, and commits only when no line was refused. The
 * listing takes balances from the trial balance readers, filters them by mapping and validity, and
 * returns rows of text in a fixed column order. Account codes are padded to a fixed width before
 * they serve as keys, so both sides of a lookup must use the same padding.
 */
#include "taxfiles/PlanoReferencial.h"

#include "accounting/queries/LeitorBalancete.h"
#include "accounting/queries/TextosLidos.h"
#include "common/Formatacao.h"
#include "common/Textos.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/TextReader.h"
#include "platform/sys/LeitorTexto.h"

#include <map>

namespace zeko::taxfiles {
namespace {

QString Brancos(int n) { return QString(n, ' '); }

// Longer lines keep only their start: a chart line is a few hundred characters.
constexpr int TamanhoLinhaPlano = 65536;

// "DDMMYYYY" as a date; anything else (separators, six digits, 31/02) is none.
std::optional<QDate> DataArquivo(const QString& texto) {
    if (texto.size() != 8 || !SoNumeros(texto)) return std::nullopt;
    // QDate takes year, month, day: "05032024" is split into 2024, 3 and 5.
    const QDate d(texto.mid(4, 4).toInt(), texto.mid(2, 2).toInt(), texto.left(2).toInt());
    if (!d.isValid()) return std::nullopt;
    return d;
}

db::Param DataOuNulo(const std::optional<QDate>& d) { return d ? db::Param(*d) : db::Param(nullptr); }

// A null and an invalid stored date both come back as no date, which ForaDaVigencia treats as an
// open end.
std::optional<QDate> DataLida(const db::Value& v) {
    if (v.isNull()) return std::nullopt;
    const QDate d = v.toDate();
    if (!d.isValid()) return std::nullopt;
    return d;
}

// Ten blanks, the width of a written date, keep the column even.
QString DataGrade(const std::optional<QDate>& d) { return d ? d->toString("dd/MM/yyyy") : Brancos(10); }
// Sorts as text in date order; an account without a date gets zeros and comes before the dated
// ones.
QString ChaveData(const std::optional<QDate>& d) { return d ? d->toString("yyyyMMdd") : QStringLiteral("00000000"); }

} // namespace

const QString MsgPlanoReferencialInvalido = u("Plano de Contas referêncial inválido, verifique e corrija");

// The first two characters of each item are its code, which CodigoPlanoReferencial cuts out. "01"
// must stay first, because CamposPlanoRef::limpa() selects the first item and sets that code with
// it.
const QStringList& PlanosReferenciais() {
    static const QStringList itens = {
        u("01 - PJ em Geral (L100A + L300A da ECF) "),
        u("02 - PJ em Geral - Lucro Presumido (P100 + P150 da ECF) "),
        u("03 - Financeiras (L100B + L300B da ECF) "),
        u("04 - Seguradoras (L100C + L300C da ECF) "),
        u("05 - Imunes e Isentas em Geral (U100A + U150A da ECF) "),
        u("06 - Financeiras - Imunes e Isentas (U100B + U150B da ECF) "),
        u("07 - Seguradoras - Imunes e Isentas (U100C + U150C da ECF) "),
        u("08 - Entidades Fechadas de Previdência Complementar (U100D + U150D da ECF) "),
        u("09 - Partidos Políticos (U100E + U150E da ECF)"),
        u("10 - Secretaria da Receita Federal"),
        u("11 - Secretaria da Receita Federal - FCONT"),
        u("20 - Banco Central do Brasil (Cosif)"),
    };
    return itens;
}

// Works on typed text as well as on a listed item, as only the first two characters count: "10 -
// Secretaria" gives "10". Text that does not start with digits, "00" and "21" all give an empty
// string, which callers take as invalid.
QString CodigoPlanoReferencial(const QString& item) {
    if (item.trimmed().isEmpty()) return {};
    const QString codigo = item.left(2);
    if (!SoNumeros(codigo)) return {};
    const int n = codigo.toInt();
    return n >= 1 && n <= 20 ? codigo : QString();
}

// The form in which TFRelPContasRef keys the company's account: 10 characters of code and 18
// blanks, 28 in all.
QString ContaEquivalente(const QString& conta) { return AjustaLargura(conta, 10) + Brancos(18); }

namespace {

// An account line of the chart file, as the import stores it.
struct ContaArquivoPlano {
    QString conta;     // padded to 30
    QString descricao; // padded or cut to 110
    // No value means the line gave none, and the validity is open on that side.
    std::optional<QDate> inicio, fim;
    QChar tipo = ' '; // 'S', 'A' or ' '
};

// One line read: false when it is skipped (no ";", no description); `erros`
// gets what refuses it.
bool LeLinhaPlano(const QString& l, bool cortada, ContaArquivoPlano& c, QStringList& erros) {
    // A field counts only when its closing ";" is there and it is not blank.
    const QStringList partes = l.split(';');
    // "1;Caixa" has two parts and its last is not closed, so field 1 does not count; "1;Caixa;"
    // has three, and it does.
    auto campo = [&](int n) -> std::optional<QString> {
        if (n >= partes.size() - 1) return std::nullopt;
        if (partes[n].trimmed().isEmpty()) return std::nullopt;
        return partes[n];
    };
    // Only the first five fields count; a line cut before its fifth ";" loses one.
    if (cortada && partes.size() <= 5) {
        erros << u("linha com mais de %1 caracteres").arg(TamanhoLinhaPlano);
        // True although the line is bad: on false the import would count it as ignored and drop
        // the error just added.
        return true;
    }
    if (!l.contains(';') || !campo(1)) return false;
    const QString conta = SemAspas(partes[0]);
    // Measured before the next line fits the code to its width, since two long codes cut to 30
    // characters could become the same account.
    if (conta.size() > LarguraContaReferencial) erros << u("código com mais de 30 caracteres");
    c.conta = AjustaLargura(conta, LarguraContaReferencial);
    c.descricao = AjustaLargura(SemAspas(*campo(1)), 110);
    for (int n : {2, 3}) {
        if (const auto d = campo(n)) {
            // A blank date was passed over above and is allowed; one that is filled in but
            // unreadable refuses the line.
            const auto data = DataArquivo(*d);
            if (!data) erros << (n == 2 ? u("data inicial inválida") : u("data final inválida"));
            (n == 2 ? c.inicio : c.fim) = data;
        }
    }
    if (const auto tipo = campo(4)) {
        // The first character decides, so a whole word starting with S or A is accepted; other
        // text leaves the type blank.
        if (tipo->startsWith('S') || tipo->startsWith('A')) c.tipo = tipo->at(0);
    }
    return true;
}

// Inserts the account or updates the one stored under the same chart and padded code, and counts
// it in `r`. It opens no transaction: the caller's one covers the whole file.
void GravaContaPlano(db::Database& banco, const QString& plano, const ContaArquivoPlano& c, ResultadoImportacao& r) {
    // The stored account's dates as texts, the read closed before the write
    // (a snapshot's names and variants per account were a good part of an
    // import's cost above its statements).
    bool existe = false;
    std::optional<QDate> ini, fin;
    {
        db::TextReader rs(banco,
                          "SELECT VALIDADEINI, VALIDADEFIN FROM TFPlanoContasRef WHERE CODIGOPLANO = ? AND CODIGOCONTA = ?",
                          {plano, c.conta});
        existe = rs.next();
        // Only chart 11 merges its dates with the stored ones, so the others need no more than to
        // know that the row exists.
        if (existe && plano == "11") {
            for (const int coluna : {0, 1}) {
                const QDate d = rs.isNull(coluna) ? QDate() : accounting::DataLida(rs.text(coluna));
                (coluna == 0 ? ini : fin) = d.isValid() ? std::optional<QDate>(d) : std::nullopt;
            }
        }
    }
    if (!existe) {
        banco.execute("INSERT INTO TFPlanoContasRef (CODIGOPLANO, CODIGOCONTA, DESCRICAO, VALIDADEINI, VALIDADEFIN, "
                      "TIPO) VALUES (?, ?, ?, ?, ?, ?)",
                      {plano, c.conta, c.descricao, DataOuNulo(c.inicio), DataOuNulo(c.fim), QString(c.tipo)});
        ++r.incluidas;
        return;
    }
    std::optional<QDate> inicio = c.inicio, fim = c.fim;
    // With 01/01/2015 to 31/12/2016 stored and a line of 01/06/2014 to 31/12/2015, the result is
    // 01/06/2014 to 31/12/2016: the earlier start and the later end.
    if (plano == "11") {
        // The FCONT chart widens the stored validity instead of replacing it.
        inicio = (c.inicio && ini && *c.inicio < *ini) ? c.inicio : ini;
        // A line without an end leaves the validity open whatever was stored, while one without a
        // start keeps the stored start.
        if (!c.fim)
            fim = std::nullopt;
        else
            fim = (!fin || *fin < *c.fim) ? c.fim : fin;
    }
    banco.execute("UPDATE TFPlanoContasRef SET DESCRICAO = ?, TIPO = ?, VALIDADEINI = ?, VALIDADEFIN = ? "
                  "WHERE CODIGOPLANO = ? AND CODIGOCONTA = ?",
                  {c.descricao, QString(c.tipo), DataOuNulo(inicio), DataOuNulo(fim), plano, c.conta});
    ++r.alteradas;
}

} // namespace

// Reads the file to its end even after a fault, so the user gets the faults together and not one
// per attempt. On success, the lines read equal those inserted, updated and ignored.
ResultadoImportacao ImportaPlanoReferencial(db::Database& banco, const QString& plano, QIODevice& arquivo,
                                            const std::function<void(const QString&)>& ocorrencia) {
    ResultadoImportacao r;
    QStringList recusadas;
    int recusas = 0;
    sys::LeitorTexto leitor(arquivo, TamanhoLinhaPlano);
    db::Transaction t(banco);
    QString l;
    for (;;) {
        QStringList erros;
        try {
            if (!leitor.proxima(l)) break;
        } catch (const sys::LinhaRecusada& e) {
            // A line the reader refuses is noted like any other fault, and the reading goes on.
            erros << e.motivo();
        }
        ++r.lidas;
        ContaArquivoPlano c;
        // The error test comes first: when the reader has refused the line, `l` must not be parsed
        // as if it held it.
        if (erros.isEmpty() && !LeLinhaPlano(l, leitor.cortada(), c, erros)) {
            ++r.ignoradas;
            continue;
        }
        if (!erros.isEmpty()) {
            // Every refusal is counted but only the first ten are kept: with 13, the message lists
            // ten and adds that there are 3 more.
            if (++recusas <= 10) recusadas << u("Linha %1: %2").arg(leitor.numero()).arg(erros.join(", "));
            continue;
        }
        // After a refused line the rest is only read, for the list of faults.
        if (recusas > 0) continue;
        if (ocorrencia) ocorrencia(u("Processando Conta Contábil: ") + c.conta);
        GravaContaPlano(banco, plano, c, r);
    }
    if (recusas > 0) {
        QString msg = u("Arquivo não importado, corrija as linhas:\n") + recusadas.join('\n');
        if (recusas > 10) msg += u("\n... e mais %1 linha(s)").arg(recusas - 10);
        // Leaves before the commit, so the accounts written ahead of the first bad line are not
        // confirmed.
        throw ErroArquivoPlano(msg);
    }
    t.commit();
    return r;
}

// A single day is a period that starts and ends on it, so the overlap query answers this too.
QString TermoQueContem(db::Database& banco, const QString& empresa, const QString& tipo, const QString& numero,
                       const QDate& data) {
    return TermoSobreposto(banco, empresa, tipo, numero, data, data);
}

QString TermoSobreposto(db::Database& banco, const QString& empresa, const QString& tipo, const QString& numero,
                        const QDate& inicio, const QDate& fim) {
    // The bounds are crossed on purpose: a term overlaps when it starts by the asked end and ends
    // no earlier than the asked start. One of 01/01 to 30/06 overlaps 15/06 to 31/12. The term's
    // own number is left out, so it does not clash with itself while being edited.
    const db::Recordset rs = banco.snapshot("SELECT Numero FROM TERMOABERTURA WHERE CodigoEmp = ? AND TipoArquivo = ? "
                                            "AND Numero <> ? AND Inicio <= ? AND Termino >= ? ORDER BY Numero",
                                            {empresa, tipo, numero, fim, inicio});
    return rs.eof() ? QString() : rs["Numero"].toString();
}

// True when the validity fails to cover the whole span, even by a day; a missing date never fails
// it.
bool ForaDaVigencia(const std::optional<QDate>& inicio, const std::optional<QDate>& fim, const QDate& mes,
                    VigenciaRef vigencia) {
    const QDate primeiro(mes.year(), mes.month(), 1);
    // Going to the next month and back a day finds the last day of any month: 29/02 in 2024.
    const QDate ultimo = primeiro.addMonths(1).addDays(-1);
    // Outside the month mode, the span is the twelve months ending in `mes`: for March 2024, from
    // 01/04/2023 to 31/03/2024.
    const QDate desde = vigencia == VigenciaRef::Mes ? primeiro : primeiro.addMonths(-11);
    return (inicio && *inicio > desde) || (fim && *fim < ultimo);
}

// Lists the analytic accounts with a balance in the month, one row per referential account. An
// account goes through the filters by type first, and its references are then filtered by code
// range and validity.
std::vector<QStringList> LeSaldosReferenciais(db::Database& banco, const CriteriosSaldosRef& c) {
    accounting::CriteriosBalancete cb;
    cb.empresa = c.empresa;
    cb.plano = c.plano;
    cb.contas = accounting::FaixaTexto{c.contaInicial, c.contaFinal};
    cb.periodo = accounting::PeriodoBalancete::Mes;
    cb.inicio = QDate(c.mes.year(), c.mes.month(), 1);
    cb.saldo = accounting::SaldoInicial::Calculado;
    // Both readers take the same criteria and return the same kind of row, so the rest does not
    // depend on the source.
    const std::vector<accounting::LinhaBalancete> contas =
        c.calculado ? accounting::LeBalancete(banco, cb) : accounting::LeBalanceteSaldos(banco, cb);

    // The mapped accounts of the company in the chart, read once.
    std::map<QString, bool> mapeadas;
    {
        const db::Recordset rs = banco.snapshot(
            "SELECT DISTINCT CODIGOCONTA FROM TFRelPContasRef WHERE CODIGOEMP = ? AND CODIGOPLANOREF = ?",
            {c.empresa, c.planoRef});
        // The stored key is padded, so it is cut to the 10 characters of the code and trimmed, to
        // match the trimmed code looked up below.
        for (db::Recordset r = rs; !r.eof(); r.moveNext()) mapeadas[r["CODIGOCONTA"].toString().left(10).trimmed()] = true;
    }

    std::vector<QStringList> linhas;
    for (const accounting::LinhaBalancete& l : contas) {
        if (!l.analitica) continue;
        const Money saldo = l.atual();
        if (saldo == Money()) continue;
        const bool mapeada = mapeadas.count(l.conta.trimmed()) > 0;
        // One mode wants only accounts without a mapping, the other only those with one; any other
        // type lets both through.
        if (c.tipo == TipoSaldosRef::SemReferencia && mapeada) continue;
        if (c.tipo == TipoSaldosRef::ForaDaVigencia && !mapeada) continue;

        QStringList conta = {FormataContaMascara(l.conta), SemBrancosFinais(l.descricao), saldo.toBr(2, true)};
        const QString contaOculta = l.conta;
        const QString saldoOculto = saldo.toBr(2, false);
        auto linha = [&](const QStringList& ref) {
            // Column 9 holds the account code on each row, even where the visible ones are blank.
            // Comparing it with the last row shows the code, description and balance only on an
            // account's first row.
            QStringList r = linhas.empty() || linhas.back().value(9) != contaOculta ? conta : QStringList{"", "", ""};
            // Three account columns, a blank, five reference columns, the hidden code and balance,
            // and two date keys make 13. The test above relies on the code being at 9.
            r << " " << ref.mid(0, 5) << contaOculta << saldoOculto << ref.mid(5, 2);
            linhas.push_back(r);
        };

        const db::Recordset rs = banco.snapshot(
            "SELECT P.CODIGOCONTA AS CodigoConta, P.DESCRICAO AS Descricao, P.VALIDADEINI AS ValidadeIni, "
            "P.VALIDADEFIN AS ValidadeFin, P.TIPO AS Tipo FROM TFRelPContasRef R, TFPlanoContasRef P "
            "WHERE R.CODIGOEMP = ? AND R.CODIGOPLANOREF = ? AND R.CODIGOCONTA = ? "
            "AND P.CODIGOPLANO = R.CODIGOPLANOREF AND P.CODIGOCONTA = R.CODIGOCONTAREF ORDER BY 1",
            {c.empresa, c.planoRef, ContaEquivalente(l.conta)});
        // Covers accounts without a mapping and those mapped to a code the chart does not hold:
        // they still get one row, with blank reference columns.
        if (rs.eof()) {
            linha({"", "", Brancos(10), Brancos(10), "", "00000000", "00000000"});
            continue;
        }
        for (db::Recordset r = rs; !r.eof(); r.moveNext()) {
            const QString codigo = r["CodigoConta"].toString();
            // Compared as padded text, so the bounds must be padded as confereFaixa() leaves them.
            // An account whose references all fall outside the range gets no row.
            if (codigo < c.contaRefInicial || codigo > c.contaRefFinal) continue;
            const auto ini = DataLida(r["ValidadeIni"]), fin = DataLida(r["ValidadeFin"]);
            if (c.tipo == TipoSaldosRef::ForaDaVigencia && !ForaDaVigencia(ini, fin, c.mes, c.vigencia)) continue;
            linha({SemBrancosFinais(codigo), r["Tipo"].toString(), DataGrade(ini), DataGrade(fin),
                   SemBrancosFinais(r["Descricao"].toString()), ChaveData(ini), ChaveData(fin)});
        }
    }
    return linhas;
}

} // namespace zeko::taxfiles
