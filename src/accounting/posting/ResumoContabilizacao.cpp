/*
 * Answers what was last posted per origin and lists the pending entries of CTBALCON that a posting
 * window covers. Both last-date queries share the helpers below: the plan is padded the way the
 * entries hold it, the stored text date becomes a day at 23:59:59, and the import closing date
 * stands in when no usable date is found. The entry listing works on its own, adding up debits and
 * credits while it reads. Failed secondary reads are gathered as warnings next to the result.
 */
#include "accounting/posting/ResumoContabilizacao.h"

#include "accounting/common/ModCTB.h"
#include "common/Consultas.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "common/Recolhe.h"

namespace zeko::accounting {

namespace {

const QTime FimDoDia(23, 59, 59);

// Pending entries name their plan by its code and two blanks.
QString planoLancamento(const QString& plano) { return plano.left(3).leftJustified(5, ' '); }

// The flag stays false although a date is set: callers can compute with the closing date while the
// label still says there are no entries.
UltimaData semLancamentos(const QString& empresa, Avisos& avisos) {
    return {QDateTime(Recolhe(ObtemFechamentoImportacao(empresa), avisos).date(), FimDoDia), false};
}

// Blank or malformed text gives no value, so the callers keep their fallback instead of an invalid
// date.
std::optional<UltimaData> deTexto(const QString& aaaammdd) {
    const QDate d = QDate::fromString(aaaammdd.trimmed(), "yyyyMMdd");
    if (!d.isValid()) return std::nullopt;
    return UltimaData{QDateTime(d, FimDoDia), true};
}

} // namespace

QString UltimaData::rotulo() const {
    return temLancamentos ? data.date().toString("dd/MM/yyyy") : MsgSemLancamentos;
}

ComAvisos<QHash<QString, UltimaData>> UltimasDatasContabilizacao(const QString& empresa, const QString& plano,
                                                                 const QString& outro) {
    ComAvisos<QHash<QString, UltimaData>> r;
    QHash<QString, UltimaData>& datas = r.valor;
    // Every key is seeded with the fallback first, so the loop only overwrites origins that have a
    // valid date and a lookup by module code finds an entry.
    const UltimaData inicial = semLancamentos(empresa, r.avisos);
    for (const QString& o : OrigensModulos) datas.insert(o, inicial);
    datas.insert(ChaveOutros, inicial);
    const QString livre = outro.trimmed().toUpper();
    for (db::Recordset rs = banco().snapshot(
             "SELECT ORIGEM_LANC_CONT AS ORIGEM, MAX(DATA_CAD_LANC) AS DATA FROM CTBALCON "
             "WHERE CODIGOEMP = ? AND PLANO_CONTAS = ? GROUP BY ORIGEM_LANC_CONT ORDER BY ORIGEM_LANC_CONT ",
             {empresa, planoLancamento(plano)});
         !rs.eof(); rs.moveNext()) {
        const QString origem = rs.field("ORIGEM").toString().trimmed();
        const auto data = deTexto(rs.field("DATA").toString());
        if (!data) continue;
        if (OrigensModulos.contains(origem)) datas.insert(origem, *data);
        // Not an else: if the free code is itself a module's, say "CP", the same date goes under
        // both "CP" and "OU".
        if (!livre.isEmpty() && origem == livre) datas.insert(ChaveOutros, *data);
    }
    return r;
}

ComAvisos<UltimaData> UltimaDataOrigem(const QString& empresa, const QString& plano, const QString& origem) {
    db::Recordset rs = banco().snapshot("SELECT MAX(DATA_CAD_LANC) AS DATA FROM CTBALCON "
                                        "WHERE ORIGEM_LANC_CONT = ? AND CODIGOEMP = ? AND PLANO_CONTAS = ? ",
                                        {origem, empresa, planoLancamento(plano)});
    // MAX without GROUP BY yields one row even when nothing matches, with a null in it, so eof
    // alone would not detect an origin without entries.
    if (!rs.eof() && !rs.field(0).isNull())
        if (const auto data = deTexto(rs.field(0).toString())) return *data;
    Avisos avisos;
    UltimaData d = semLancamentos(empresa, avisos);
    return {std::move(d), std::move(avisos)};
}

ResumoLancamentos LancamentosContabilizados(const QString& empresa, const QString& origem,
                                            const std::optional<QDate>& depoisDe, const QDate& ate) {
    ResumoLancamentos r;
    if (!ate.isValid()) return r;
    QString sql = "SELECT CODIGOUNIDADE, DOCUMENTO_CONTABIL, NRO_DOC_CONTABIL, CONTA_CONTABIL, APLICACAO, "
                  "ORIGEM_LANC_CONT, PLANO_CONTAS, DATA_CAD_LANC, VALOR_LANC_CONT, FLAG_DEB_CRED FROM CTBALCON "
                  "WHERE CODIGOEMP = ? AND ORIGEM_LANC_CONT = ? ";
    db::Params p{empresa, origem};
    // Dates are compared as yyyyMMdd text, which sorts chronologically. After 31/01/2024 up to
    // 29/02/2024 leaves out "20240131" and takes in "20240229". Parameters must be pushed in the
    // order of their placeholders.
    if (depoisDe) {
        sql += "AND DATA_CAD_LANC > ? ";
        p.push_back(depoisDe->toString("yyyyMMdd"));
    }
    sql += "AND DATA_CAD_LANC <= ? ORDER BY NRO_LANC_CONTABIL ";
    p.push_back(ate.toString("yyyyMMdd"));
    QHash<QString, QString> descricoes; // one lookup per plan and account
    for (db::Recordset rs = banco().snapshot(sql, p); !rs.eof(); rs.moveNext()) {
        LinhaResumo l;
        l.unidade = rs.field(0).toString();
        l.documento = rs.field(1).toString();
        l.numero = rs.field(2).toString();
        l.conta = rs.field(3).toString();
        l.aplicacao = rs.field(4).toString();
        l.origem = rs.field(5).toString();
        l.plano = rs.field(6).toString();
        l.data = rs.field(7).toString();
        l.valor = rs.field(8).isNull() ? Money() : rs.field(8).toMoney();
        l.debitoCredito = rs.field(9).toString();
        const QString chave = l.plano.left(3) + '|' + l.conta.left(10);
        auto it = descricoes.find(chave);
        // A description that could not be obtained is cached too, as 50 blanks, so the lookup is
        // not repeated for each entry of that account.
        if (it == descricoes.end())
            it = descricoes.insert(chave, Recolhe(ObtemDescricaoConta(empresa, l.plano.left(3), l.conta.left(10)),
                                                  r.avisos)
                                              .value_or(QString(50, ' ')));
        l.descricaoConta = *it;
        // With 100 flagged "D", 60 flagged "C" and 40 with a blank flag, both totals are 100. The
        // sums must come before the line is moved into the list.
        if (l.debitoCredito == "D") r.debito += l.valor;
        else r.credito += l.valor;
        r.linhas.push_back(std::move(l));
    }
    return r;
}

} // namespace zeko::accounting
