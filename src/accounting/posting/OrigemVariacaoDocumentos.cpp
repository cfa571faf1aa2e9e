#include "accounting/posting/ApoioOrigensMovimentos.h"
#include "accounting/posting/OrigemPagarReceberComum.h"
#include "accounting/posting/OrigensContabilizacao.h"

#include "common/Textos.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

// Exchange variation of the open foreign-currency documents of payables (PV)
// and receivables (RV): each open share is converted at its last variation
// date (or its own date the first time) and at the window end; a difference
// moves the party's ledger account against its exchange-variation account and
// records the window end as the document's new variation date.

namespace zeko::accounting {

namespace {

struct Lado {
    bool pagar;
    QString documento, aplicacao, parcela; // tables
    QString coluna;                        // the date column of the registrations' option
    QStringList chave;                     // document key shared by the three tables
};

Lado ladoDe(const EstadoContabilizacao& e) {
    if (e.origem == "PV") {
        if (e.colunaAtualPM != "DOCUMENTOP.CHEGADA" && e.colunaAtualPM != "DOCUMENTOP.EMISSAO")
            throw RecusaContabilizacao(QString::fromUtf8("Coluna de data inválida: ") + e.colunaAtualPM);
        return {true, "DOCUMENTOP", "APLICACAOP", "PARCELAP", e.colunaAtualPM, {"CODIGOEMP", "CODIGOUNIDADE", "TIPOEMPRESA", "CODIGOEMPRESA", "CODIGODOCUMENTO", "SERIE", "NUMERO"}};
    }
    if (e.colunaAtualRM != "DOCUMENTOR.EMISSAO" && e.colunaAtualRM != "DOCUMENTOR.CHEGADA")
        throw RecusaContabilizacao(QString::fromUtf8("Coluna de data inválida: ") + e.colunaAtualRM);
    return {false, "DOCUMENTOR", "APLICACAOR", "PARCELAR", e.colunaAtualRM, {"CODIGOEMP", "CODIGOUNIDADE", "CODIGODOCUMENTO", "SERIE", "NUMERO"}};
}

// The selection's conditions on a document and its open instalments, and its values.
QString condicoesAbertas(const Lado& l) {
    return QString("%1.CODIGOEMP = ? AND %1.MOEDA <> ? AND %2 <= ? "
                   "AND DOCUMENTO.CODIGOEMP = %1.CODIGOEMP AND DOCUMENTO.CODIGO = %1.CODIGODOCUMENTO "
                   "AND DOCUMENTO.CONTABILIZA = 'S' "
                   "AND (%3.RECEBIMENTO IS NULL OR %3.RECEBIMENTO > ?) AND %3.VALOR <> 0")
        .arg(l.documento, l.coluna, l.parcela);
}

db::Params valoresAbertas(const EstadoContabilizacao& e) {
    const QDateTime fim = FimJanelaOrigem(e);
    return {e.empresa, e.moedaPlano, fim, fim};
}

// Open instalments that the selection's joins leave out (no application share):
// listed, and the run refused, as registrations and settlements do, rather than
// marking a variation date past an instalment never revalued.
QList<pagrec::ParcelaRecusada> parcelasRecusadas(const EstadoContabilizacao& e, const Lado& l) {
    const QString& d = l.documento;
    const QString& a = l.aplicacao;
    const QString& p = l.parcela;
    QString daParcela, daAplicacao;
    for (const QString& c : l.chave) daParcela += QString(" AND %1.%3 = %2.%3").arg(p, d, c);
    for (const QString& c : l.chave) daAplicacao += QString(" AND %1.%3 = %2.%3").arg(a, p, c);
    const QString sql =
        QString("SELECT %1 AS Emissao, %2.CodigoUnidade AS CodigoUnidade, %2.CodigoDocumento AS TipoDocumento, "
                "%2.Serie AS Serie, %2.Numero AS Numero, %3.Parcela AS Parcela, %4 AS Motivo, ' ' AS Detalhe1, "
                "' ' AS Detalhe2 FROM %2, %3, DOCUMENTO WHERE ")
            .arg(l.coluna, d, p)
            .arg(pagrec::SemAplicacao) +
        condicoesAbertas(l) + daParcela +
        QString(" AND NOT EXISTS (SELECT 1 FROM %1 WHERE %1.Parcela = %2.Parcela%3)").arg(a, p, daAplicacao);
    return pagrec::LeParcelasRecusadas({sql}, valoresAbertas(e), 6);
}

} // namespace

SelecaoContabilizacao SelecaoVariacaoDocumentos(const EstadoContabilizacao& e) {
    const Lado l = ladoDe(e);
    const QString& d = l.documento;
    const QString& a = l.aplicacao;
    const QString& p = l.parcela;
    const QString juncoes = JuncaoParcelas(d, a, p, l.chave);
    const QString grupo = GrupoDocumento(d, l.coluna, a);
    // The open value of a share is the open instalments' sum prorated by the
    // share: within one document and application that is the shares' own sum
    // over the open instalments, which the database adds exactly.
    const QString sql = "SELECT " + ColunasDocumento(d, l.coluna, a) +
                        QString(", SUM(%1.VALOR) AS ValorDocumento, SUM(%1.VALOR) AS ValorLiq "
                                "FROM %2, %1, %3, DOCUMENTO WHERE ")
                            .arg(a, d, p) +
                        condicoesAbertas(l) + juncoes +
                        QString(" GROUP BY %4 "
                                "ORDER BY %2, %1.CODIGOUNIDADE, %1.TIPOEMPRESA, %1.CODIGOEMPRESA, %1.CODIGODOCUMENTO, "
                                "%1.SERIE, %1.NUMERO, %3.CODIGOAPLICACAO")
                            .arg(d, l.coluna, a, grupo);
    return {sql, valoresAbertas(e)};
}

ResultadoOrigem ContabilizaVariacaoDocumentos(EstadoContabilizacao& e, db::Recordset& s) {
    const Lado lado = ladoDe(e);
    if (!pagrec::ComecaSelecao(parcelasRecusadas(e, lado), s)) return {true, 0};
    const QString fim = Data8(e.fimJanela.date());
    // Payables move the "AAR" accounts, receivables the "PAR" ones.
    const QString genero = lado.pagar ? "AAR" : "PAR";
    const QString padrao = ContaParametro(e, lado.pagar ? "CCVMAtivAReal" : "CCVMPassAReal");
    const QString historicoPadrao = ContaParametro(e, lado.pagar ? "HISTVMAtivAReal" : "HISTVMPassAReal");
    const int antes = e.lancamentos;
    e.semVariacao = true;

    for (; !s.eof(); s.moveNext()) {
        const DocumentoDaLinha d(s);
        const QString& tipo = d.tipoEmpresa;
        const QString& codigo = d.codigoEmpresa;
        const QString referencia = SemBrancosFinais(d.documento) + "/" + SemBrancosFinais(d.serie) + "/" +
                                   SemBrancosFinais(d.numero);

        const QString ultima =
            ObtemUltimaVariacaoDocumento(e.origem, d.unidade, d.documento, tipo, codigo, d.numero, d.serie, d.aplicacao);
        const QString desde = ultima == SemData ? Data8(s["Emissao"].toDate()) : ultima;
        const Money valor = s["ValorLiq"].toMoney();
        const Money antigo = ValorNoPlano(e, d.moeda, valor, desde, referencia);
        const Money novo = ValorNoPlano(e, d.moeda, valor, fim, referencia);
        if (antigo == novo) continue;
        e.semVariacao = false;

        const QString participante = ObtemContaContabilCFT(tipo, codigo);
        QString variacao = ObtemContaVariacaoCFT(tipo, codigo, genero);
        if (variacao.trimmed().isEmpty()) variacao = padrao;
        if (participante.trimmed().isEmpty())
            throw RecusaContabilizacao(
                QString::fromUtf8("Conta contábil do participante %1 %2 não cadastrada, variação cambial do "
                                  "documento %3 não contabilizada.")
                    .arg(tipo.trimmed(), codigo.trimmed(), referencia));
        if (variacao.trimmed().isEmpty())
            throw RecusaContabilizacao(
                QString::fromUtf8("Contas Contábeis para Variação Cambial não foram parametrizadas, verifique."));

        // A payable that grew credits the supplier; a receivable that grew
        // debits the client. The credit is written first.
        const bool subiu = novo > antigo;
        const bool creditaParticipante = lado.pagar == subiu;
        LancamentoPendente l = d.lancamento({}, 'C', (novo - antigo).abs(), fim);
        for (const QChar dc : {QChar('C'), QChar('D')}) {
            l.debitoCredito = dc;
            l.conta = (dc == 'C') == creditaParticipante ? participante : variacao;
            const QString n = InsereLancamentoPendente(e, l);
            GravaHistoricoMarcador(e, s, n, d.documento, d.serie, d.numero, historicoPadrao, s["HISTORICO"].toString());
        }
    }
    return {false, e.lancamentos - antes};
}

} // namespace zeko::accounting
