/*
 * Answers, before a run, whether an origin can be posted: when the company books its withheld
 * taxes, whether the plan has the accounts the origin needs, and how many rows fall in the
 * origin's window. The loaders write into the EstadoContabilizacao they receive, and the counters
 * only read it. CarregaImpostosContabilizacao has to run before ConfereContasOrigem, because its
 * flags decide whether PM and RM need accounts and which message CP and CR give. The counters join
 * fixed SQL fragments and bind values by position, so parameters must be pushed in the order of
 * their question marks.
 */
#include "accounting/posting/VerificaContabilizacao.h"

#include "common/Sessao.h"
#include "common/Textos.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <stdexcept>

namespace zeko::accounting {

namespace {

const QStringList ImpostosPagar = {"IRRF", "INSS", "CSLL", "COFINS", "PIS", "ISS", "RURAL", "RAT", "SENAR"};
const QStringList ImpostosReceber = {"IRRF", "INSS", "CSLL", "COFINS", "PIS", "ISS"};

// The posting events of PARAMCONTAS by the names the posting rules give them.
const QStringList EventosContas = {
    "IRRFP", "INSSP", "CSLLP", "COFINSP", "PISP", "ISSP", "RURALP",
    "RATP", "SENARP", "DescontoP", "JurosP", "MultaP", "AbatimentoP", "AcrescimoP",
    "IRRFR", "INSSR", "CSLLR", "COFINSR", "PISR", "ISSR", "DescontoR",
    "JurosR", "MultaR", "AbatimentoR", "AcrescimoR", "VMAtivAReal", "VMPassAReal", "VMAtivReal",
    "VMPassReal"};

// Date columns come from the window's options, never from typing; anything
// else is refused before it reaches the SQL text.
QString coluna(const QString& nome) {
    // The match is exact, case included, so a new date option in the posting window needs its
    // column here too, or the count throws.
    static const QStringList validas = {"DOCUMENTOP.CHEGADA", "DOCUMENTOP.EMISSAO", "DOCUMENTOR.EMISSAO",
                                        "DOCUMENTOR.CHEGADA", "PARCELAR.RECEBIMENTO", "PARCELAR.MOVIMENTO"};
    if (!validas.contains(nome)) throw std::invalid_argument(("date column " + nome).toStdString());
    return nome;
}

QDateTime inicio(const EstadoContabilizacao& e, const QString& origem) {
    const QDateTime d = e.inicioJanela(origem);
    // An origin without a valid start gets the first day of 1900, so the `> ?` tests still have a
    // date to compare with and take in whatever was dated later.
    return d.isValid() ? d : QDateTime(QDate(1900, 1, 1), QTime(0, 0));
}

int conta(const QString& sql, const db::Params& p) {
    db::Recordset rs = banco().snapshot(sql, p);
    // The query must name its count `linhas`. An empty result or a null count reads as 0, which
    // the window treats as nothing to post.
    return rs.eof() || rs.field("linhas").isNull() ? 0 : rs.field("linhas").toInt();
}

// %1 is the table being counted and %2 its column with the document code. The fragment has no
// question mark, so it can go between conditions without upsetting the parameter order.
const char* ContabilizaDocumento = " AND DOCUMENTO.CODIGOEMP = %1.CODIGOEMP AND DOCUMENTO.Codigo = %2 "
                                   " AND DOCUMENTO.Contabiliza = 'S' ";

// The payable key has TipoEmpresa and CodigoEmpresa on top of the five columns of chavesReceber;
// without them, rows differing only in those two would be joined. Both builders start with AND, so
// the SQL before them must already hold a condition, hence the `WHERE 1 = 1` of the callers.
QString chavesPagar(const QString& a, const QString& b) {
    QString s;
    for (const char* c : {"CodigoEmp", "CodigoUnidade", "TipoEmpresa", "CodigoEmpresa", "CodigoDocumento", "Serie",
                          "Numero"})
        s += QString(" AND %1.%3 = %2.%3").arg(a, b, c);
    return s;
}

QString chavesReceber(const QString& a, const QString& b) {
    QString s;
    for (const char* c : {"CodigoEmp", "CodigoUnidade", "CodigoDocumento", "Serie", "Numero"})
        s += QString(" AND %1.%3 = %2.%3").arg(a, b, c);
    return s;
}

// Registrations (PM, RM) and open foreign-currency documents (PV, RV).
int contaDocumentos(const EstadoContabilizacao& e, bool pagar, bool variacao) {
    const QString doc = pagar ? "DOCUMENTOP" : "DOCUMENTOR";
    const QString apl = pagar ? "APLICACAOP" : "APLICACAOR";
    const QString par = pagar ? "PARCELAP" : "PARCELAR";
    const QString atual = coluna(pagar ? e.colunaAtualPM : e.colunaAtualRM);
    const QString anterior = coluna(pagar ? e.colunaAnteriorPM : e.colunaAnteriorRM);
    auto chaves = pagar ? chavesPagar : chavesReceber;
    QString sql = QString("SELECT COUNT(*) AS linhas FROM %1, DOCUMENTO WHERE %1.CODIGOEMP = ? ").arg(doc);
    db::Params p{e.empresa};
    if (variacao) {
        // Variation has no lower bound: a foreign-currency document still open at the end of the
        // window counts however old it is.
        sql += QString(" AND %1 <= ? AND %2.MOEDA <> ? ").arg(atual, doc);
        p.push_back(e.fimJanela);
        p.push_back(e.moedaPlano);
    } else {
        // The two bounds may test different columns. With PM switched to emission while the
        // previous column is still arrival, a document needs CHEGADA after the start and EMISSAO
        // up to the end.
        sql += QString(" AND %1.MANUAL = 'M' AND %2 > ? AND %3 <= ? ").arg(doc, anterior, atual);
        p.push_back(inicio(e, pagar ? "PM" : "RM"));
        p.push_back(e.fimJanela);
    }
    sql += QString(ContabilizaDocumento).arg(doc, doc + ".CodigoDocumento");
    if (variacao) {
        // EXISTS makes a document count once however many instalments match. An instalment settled
        // after the window still counts as open: with an end on the 31st, one received on the 5th
        // of the next month qualifies. The end of the window is therefore bound a second time,
        // after the currency.
        sql += QString(" AND EXISTS (SELECT 1 FROM %1, %2").arg(apl, par);
        sql += " WHERE 1 = 1" + chaves(apl, doc) + chaves(par, apl) +
               QString(" AND %1.Parcela = %2.Parcela").arg(par, apl);
        sql += QString(" AND %1.VALOR <> 0").arg(par);
        sql += QString(" AND (%1.RECEBIMENTO IS NULL OR %1.RECEBIMENTO > ?)").arg(par);
        p.push_back(e.fimJanela);
    } else {
        // An instalment the run would refuse (no share, or a share whose category
        // is not a registered advance one) counts too, so that the run lists it.
        sql += QString(" AND EXISTS (SELECT 1 FROM %1 WHERE 1 = 1").arg(par) + chaves(par, doc) +
               QString(" AND %1.VALOR <> 0 AND (NOT EXISTS (SELECT 1 FROM %2 WHERE 1 = 1").arg(par, apl) +
               chaves(apl, par) + QString(" AND %1.Parcela = %2.Parcela)").arg(apl, par) +
               QString(" OR EXISTS (SELECT 1 FROM %1 WHERE 1 = 1").arg(apl) + chaves(apl, par) +
               QString(" AND %1.Parcela = %2.Parcela AND NOT EXISTS (SELECT 1 FROM CATEGORIA WHERE "
                       "CATEGORIA.CODIGO = %1.CODIGOCATEGORIA AND CATEGORIA.PERMADIANT = 'S')))")
                   .arg(apl, par);
    }
    // Closes the EXISTS that either branch opened.
    sql += ") ";
    return conta(sql, p);
}

// Counts instalments, not documents: three instalments of one document settled inside the window
// give 3. The document kind is looked up through DoctoRecebimento, not the kind the document was
// registered with.
int contaLiquidacoes(const EstadoContabilizacao& e, bool pagar) {
    const QString par = pagar ? "PARCELAP" : "PARCELAR";
    // Receipts count by their settlement date whatever the date option.
    const QString sql = QString("SELECT COUNT(*) AS linhas FROM %1, DOCUMENTO WHERE %1.CODIGOEMP = ? "
                                " AND %1.RECEBIMENTO > ? AND %1.RECEBIMENTO <= ? ")
                            .arg(par) +
                        QString(ContabilizaDocumento).arg(par, par + ".DoctoRecebimento");
    return conta(sql, {e.empresa, inicio(e, pagar ? "CP" : "CR"), e.fimJanela});
}

int contaBanco(const EstadoContabilizacao& e, bool variacao) {
    QString sql = "SELECT COUNT(*) AS linhas FROM MOVIMENTOBANCO, DOCUMENTO";
    if (variacao) sql += ", BANCO, CONTA";
    sql += " WHERE MOVIMENTOBANCO.CODIGOEMP = ? AND MOVIMENTOBANCO.DATA > ? AND MOVIMENTOBANCO.DATA <= ? "
           " AND MOVIMENTOBANCO.SINAL <> '3' ";
    sql += QString(ContabilizaDocumento).arg("MOVIMENTOBANCO", "MOVIMENTOBANCO.CodigoDocumento");
    db::Params p{e.empresa, inicio(e, variacao ? "MV" : "MB"), e.fimJanela};
    if (variacao) {
        // The joins compare the bank's currency with the plan's and drop movements whose bank or
        // account has no row. The currency is pushed last because its question mark follows the
        // three of the common part.
        sql += " AND BANCO.CODIGOEMP = MOVIMENTOBANCO.CODIGOEMP AND BANCO.Codigo = MOVIMENTOBANCO.CodigoBanco "
               " AND BANCO.Moeda <> ? AND CONTA.CODIGOEMP = MOVIMENTOBANCO.CODIGOEMP "
               " AND CONTA.CODIGOBANCO = MOVIMENTOBANCO.CODIGOBANCO "
               " AND CONTA.CODIGOAGENCIA = MOVIMENTOBANCO.CODIGOAGENCIA AND CONTA.CODIGO = MOVIMENTOBANCO.CODIGOCONTA ";
        p.push_back(e.moedaPlano);
    } else {
        sql += " AND (MOVIMENTOBANCO.MANUAL = 'S' "
               "  OR (MOVIMENTOBANCO.MANUAL = 'N' AND MOVIMENTOBANCO.CODIGODOCUMENTO = 'CPMF      ')) ";
    }
    return conta(sql, p);
}

int contaAtivo(const EstadoContabilizacao& e) {
    return conta("SELECT COUNT(*) AS linhas FROM MOVIMENTOBENS, TRANSATIVO WHERE MOVIMENTOBENS.CODIGOEMP = ? "
                 " AND MOVIMENTOBENS.DATAMOV > ? AND MOVIMENTOBENS.DATAMOV <= ? "
                 " AND TRANSATIVO.CODIGOEMP = MOVIMENTOBENS.CODIGOEMP AND TRANSATIVO.Codigo = MOVIMENTOBENS.TRANSACAO "
                 " AND TRANSATIVO.DEPRECIA = 'S' AND TRANSATIVO.SINAL = '2' ",
                 {e.empresa, inicio(e, "AT"), e.fimJanela});
}

} // namespace

void CarregaImpostosContabilizacao(EstadoContabilizacao& e) {
    e.impostos.clear();
    e.pagarNoRegistro = e.pagarNoPagamento = e.receberNoRegistro = e.receberNoRecebimento = false;
    QStringList colunas;
    for (const QString& t : ImpostosPagar) colunas << "PerCPA" + t;
    for (const QString& t : ImpostosReceber) colunas << "PerCRB" + t;
    // The keys go in with empty text first, so all fifteen exist even when the company has no row.
    for (const QString& c : colunas) e.impostos.insert(c, QString());
    db::Recordset rs = banco().snapshot("SELECT " + colunas.join(", ") +
                                            " FROM PARAMCTBIMP WHERE CODIGOEMP = ? ORDER BY CODIGOEMP ",
                                        {sessao().EmpresaCodigo});
    if (rs.eof()) return;
    for (const QString& c : colunas) {
        const QString v = rs.field(c).isNull() ? QString() : rs.field(c).toString();
        e.impostos.insert(c, v);
        const bool pagar = c.startsWith("PerCPA");
        // One tax is enough to raise a flag, and both flags of a side can be up together:
        // PerCPAISS = "R" with PerCPAPIS = "B" sets pagarNoRegistro and pagarNoPagamento.
        if (v == "R") (pagar ? e.pagarNoRegistro : e.receberNoRegistro) = true;
        if (v == "B") (pagar ? e.pagarNoPagamento : e.receberNoRecebimento) = true;
    }
}

bool CarregaContasContabilizacao(EstadoContabilizacao& e) {
    db::Recordset rs = banco().snapshot("SELECT * FROM PARAMCONTAS WHERE CODIGOEMP = ? AND PLANOCONTAS = ? ",
                                        {e.empresa, e.plano});
    if (rs.eof()) return false;
    for (const QString& evento : EventosContas) {
        const QString cc = "CC" + evento, hist = "HIST" + evento;
        const QString conta = rs.field(cc).isNull() ? QString() : rs.field(cc).toString();
        const QString historico = rs.field(hist).isNull() ? QString() : rs.field(hist).toString();
        // A short account such as "1101" gets seven blanks after it, and a null one becomes eleven
        // blanks, so a reader testing for a missing account must trim first.
        e.contas.insert(cc, conta.leftJustified(11, ' ', true));
        e.contas.insert(hist, historico);
    }
    return true;
}

// The message is chosen first and also marks that the origin needs accounts; PARAMCONTAS is read
// only when there is one. CP, CR, PV and RV need them in any case, PM and RM only when a tax is
// booked at registration. Other origins return empty and leave `contas` untouched.
QString ConfereContasOrigem(EstadoContabilizacao& e) {
    const QString& o = e.origem;
    QString msg;
    if ((o == "PM" && e.pagarNoRegistro) || (o == "RM" && e.receberNoRegistro))
        msg = "Contas Contábeis para Impostos Ret. na Fonte não foram parametrizadas, verifique.";
    else if (o == "CP")
        msg = e.pagarNoPagamento
                  ? "Contas Contábeis para Pagamentos e Impostos Ret. na Fonte não foram parametrizadas, verifique."
                  : "Contas Contábeis para Pagamentos não foram parametrizadas, verifique.";
    else if (o == "CR")
        msg = e.receberNoRecebimento
                  ? "Contas Contábeis para Recebimentos e Impostos Ret. na Fonte não foram parametrizadas, verifique."
                  : "Contas Contábeis para Recebimentos não foram parametrizadas, verifique.";
    else if (o == "PV" || o == "RV")
        msg = "Contas Contábeis para Variação Cambial não foram parametrizadas, verifique.";
    if (msg.isEmpty() || CarregaContasContabilizacao(e)) return {};
    return msg;
}

int ContaDocumentosOrigem(const EstadoContabilizacao& e) {
    const QString& o = e.origem;
    if (o == "PM" || o == "RM") return contaDocumentos(e, o == "PM", false);
    if (o == "PV" || o == "RV") return contaDocumentos(e, o == "PV", true);
    if (o == "CP" || o == "CR") return contaLiquidacoes(e, o == "CP");
    if (o == "MB" || o == "MV") return contaBanco(e, o == "MV");
    if (o == "AT") return contaAtivo(e);
    // A free origin code ends here with 0; its lines are counted from the chosen file by the
    // window.
    return 0;
}

bool TravaContabilizacaoOcupada() {
    // Only looks for the lock row and takes nothing, so the caller must still handle a busy answer
    // from the operation itself.
    return !banco().snapshot("SELECT ALOCK_ARQUIVO FROM GRLALOCK WHERE ALOCK_ARQUIVO = 'CTBALCON' ").eof();
}

QString RecusaSiglaOutros(const QString& sigla) {
    const QString s = SemAspas(sigla).toUpper();
    if (s.trimmed().isEmpty()) return MsgSiglaBranca;
    // Only the first two characters are judged, as the window keeps no more: "pmx" is tested as
    // "PM". Trimming lets a one-letter code be compared without its blank.
    if (OrigemReservada(s.left(2).trimmed())) return MsgSiglaInvalida;
    return {};
}

} // namespace zeko::accounting
