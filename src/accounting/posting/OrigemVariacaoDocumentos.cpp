#include "accounting/posting/ApoioOrigensMovimentos.h"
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
    const QString sql =
        "SELECT " + ColunasDocumento(d, l.coluna, a) +
        QString(", SUM(%3.VALOR) AS ValorDocumento, SUM(%3.VALOR) AS ValorLiq "
                "FROM %1, %3, %4, DOCUMENTO "
                "WHERE %1.CODIGOEMP = ? AND %1.MOEDA <> ? AND %2 <= ? "
                "AND DOCUMENTO.CODIGOEMP = %1.CODIGOEMP AND DOCUMENTO.CODIGO = %1.CODIGODOCUMENTO "
                "AND DOCUMENTO.CONTABILIZA = 'S'%5 "
                "AND (%4.RECEBIMENTO IS NULL OR %4.RECEBIMENTO > ?) AND %4.VALOR <> 0 "
                "GROUP BY %6 "
                "ORDER BY %2, %1.CODIGOUNIDADE, %1.TIPOEMPRESA, %1.CODIGOEMPRESA, %1.CODIGODOCUMENTO, %1.SERIE, "
                "%1.NUMERO, %3.CODIGOAPLICACAO")
            .arg(d, l.coluna, a, p, juncoes, grupo);
    const QDateTime fim = FimJanelaOrigem(e);
    return {sql, {e.empresa, e.moedaPlano, fim, fim}};
}

ResultadoOrigem ContabilizaVariacaoDocumentos(EstadoContabilizacao& e, db::Recordset& s) {
    if (s.eof()) return {true, 0};
    const Lado lado = ladoDe(e);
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
