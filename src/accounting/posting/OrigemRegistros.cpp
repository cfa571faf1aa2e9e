// Registrations of payables (PM) and receivables (RM): per document share of an
// application and category, the share against the party and, where the side
// posts withheld taxes at registration, the taxes taken off the party.
#include "accounting/posting/OrigemPagarReceberComum.h"
#include "accounting/posting/OrigensContabilizacao.h"

#include "common/Textos.h"

namespace zeko::accounting {

using namespace pagrec;

namespace {

bool ehPagar(const EstadoContabilizacao& e) { return e.origem.trimmed().toUpper() == "PM"; }

QString listaSomasImpostos(bool pagar, const QString& parcela) {
    QString s;
    for (const Imposto& i : Impostos()) {
        if (i.soPagar && !pagar) continue;
        s += QString(", SUM(%1.Valor%2) AS Soma%2").arg(parcela, i.coluna);
    }
    return s;
}

// The amounts of one selection row, prorated to its share.
struct ValoresRegistro {
    Money documento;  // the share
    Money liquido;    // the instalments' value prorated to the share
    QHash<QString, Money> impostos;
};

ValoresRegistro valores(const db::Recordset& linha, bool pagar) {
    const QString ref = ReferenciaDocumento(linha);
    ValoresRegistro v;
    v.documento = linha.field("ValorDocumento").toMoney();
    const Money parcelas = linha.field("SomaParcelas").toMoney();
    v.liquido = Rateia(parcelas, v.documento, parcelas, ref);
    for (const Imposto& i : Impostos()) {
        if (i.soPagar && !pagar) continue;
        const QString c = i.coluna;
        v.impostos[c] = Rateia(linha.field("Soma" + c).toMoney(), v.documento, parcelas, ref);
    }
    return v;
}

ResultadoOrigem contabiliza(EstadoContabilizacao& e, db::Recordset& selecao, bool comImpostos) {
    selecao.moveFirst();
    if (selecao.eof()) return {true, 0};
    const bool pagar = ehPagar(e);
    const QString lado = pagar ? "P" : "R";
    const QString prefixoFlag = pagar ? "PerCPA" : "PerCRB";
    const int inicio = e.lancamentos;

    for (; !selecao.eof(); selecao.moveNext()) {
        const db::Recordset& linha = selecao;
        const QString ref = ReferenciaDocumento(linha);
        const ValoresRegistro v = valores(linha, pagar);
        const QString tipoEmpresa = linha.field("TipoEmpresa").toString();
        const QString codigoEmpresa = linha.field("CodigoEmpresa").toString();
        const QString documento = linha.field("TipoDocumento").toString();
        const QString serie = linha.field("Serie").toString();
        const QString numero = linha.field("Numero").toString();
        const QString moeda = linha.field("Moeda").toString();
        const QString historico = linha.field("HISTORICO").toString();
        const QString data = DataTexto(linha, "Emissao");

        RecusaNegativo(v.documento, QString::fromUtf8("Valor"), ref);
        RecusaNegativo(v.liquido, QString::fromUtf8("Valor"), ref);

        const QString contaParte =
            Conta11(ObtemContaContabilCFT(tipoEmpresa, codigoEmpresa));
        const QString contaCota = Conta11(ObtemContaCategoriaAplicacao(
            linha.field("Categoria").toString(), linha.field("Aplicacao").toString(), pagar ? "D" : "R"));

        auto lanca = [&](const QString& conta, QChar dc, Money valor, const QString& origemHistorico,
                         const QString& texto) {
            LancamentoPendente l;
            l.documento = documento;
            l.numeroDocumento = numero;
            l.conta = conta;
            l.debitoCredito = dc;
            l.aplicacao = linha.field("Aplicacao").toString();
            l.valor = ConverteParaPlano(e, moeda, valor, data, ref);
            l.dataCadastro = data;
            l.tipoEmpresa = tipoEmpresa;
            l.codigoEmpresa = codigoEmpresa;
            l.unidade = linha.field("CodigoUnidade").toString();
            Lanca(e, linha, l, documento, serie, numero, origemHistorico, texto);
        };
        const QString semHistorico = "   ";

        // The share against the party: payables credit the party with the
        // instalments and debit the share; receivables the other way round.
        if (pagar) {
            lanca(contaParte, 'C', v.liquido, semHistorico, historico);
            lanca(contaCota, 'D', v.documento, semHistorico, historico);
        } else {
            lanca(contaCota, 'C', v.documento, semHistorico, historico);
            lanca(contaParte, 'D', v.liquido, semHistorico, historico);
        }
        if (!comImpostos) continue;

        // The taxes withheld at registration, each rounded to cents, come off the party.
        Money total;
        for (const Imposto& i : Impostos()) {
            if (i.soPagar && !pagar) continue;
            if (FlagImposto(e, prefixoFlag + i.coluna) != "R") continue;
            RecusaNegativo(v.impostos.value(i.coluna), i.coluna, ref);
            total += v.impostos.value(i.coluna).rounded(2);
        }
        if (total > Money())
            lanca(contaParte, pagar ? 'D' : 'C', total, semHistorico, "IMP. RETIDOS NA FONTE " + historico);
        for (const Imposto& i : Impostos()) {
            if (i.soPagar && !pagar) continue;
            const QString c = i.coluna;
            if (FlagImposto(e, prefixoFlag + c) != "R") continue;
            const Money imposto = v.impostos.value(c);
            if (imposto <= Money()) continue;
            lanca(ContaParametro(e, "CC" + c + lado), pagar ? 'C' : 'D', imposto,
                  HistoricoParametro(e, "HIST" + c + lado), historico);
        }
    }
    return {false, e.lancamentos - inicio};
}

} // namespace

SelecaoContabilizacao SelecaoRegistros(const EstadoContabilizacao& e) {
    const bool pagar = ehPagar(e);
    const QString doc = pagar ? "DOCUMENTOP" : "DOCUMENTOR";
    const QString apl = pagar ? "APLICACAOP" : "APLICACAOR";
    const QString par = pagar ? "PARCELAP" : "PARCELAR";
    const QStringList colunas = pagar ? QStringList{"DOCUMENTOP.CHEGADA", "DOCUMENTOP.EMISSAO"}
                                      : QStringList{"DOCUMENTOR.EMISSAO", "DOCUMENTOR.CHEGADA"};
    const QString atual = ColunaData(pagar ? e.colunaAtualPM : e.colunaAtualRM, colunas);
    const QString anterior = ColunaData(pagar ? e.colunaAnteriorPM : e.colunaAnteriorRM, colunas);

    // Document key shared by the three tables; receivables key no party.
    QStringList chave = {"CodigoEmp", "CodigoUnidade", "CodigoDocumento", "Serie", "Numero"};
    if (pagar) chave = {"CodigoEmp", "CodigoUnidade", "TipoEmpresa", "CodigoEmpresa", "CodigoDocumento", "Serie", "Numero"};
    QString juncao;
    for (const QString& c : chave) juncao += QString(" AND %1.%3 = %2.%3").arg(apl, doc, c);
    for (const QString& c : chave) juncao += QString(" AND %1.%3 = %2.%3").arg(par, apl, c);
    juncao += QString(" AND %1.Parcela = %2.Parcela").arg(par, apl);

    const QString grupo = QString("%1.CodigoUnidade, %1.TipoEmpresa, %1.CodigoEmpresa, %1.CodigoDocumento, %1.Serie, "
                                  "%1.Numero, %2, %1.Moeda, %1.Historico, %3.CodigoAplicacao, %3.CodigoCategoria")
                              .arg(doc, atual, apl);
    QString sql =
        QString("SELECT %1.CodigoUnidade AS CodigoUnidade, %1.TipoEmpresa AS TipoEmpresa, "
                "%1.CodigoEmpresa AS CodigoEmpresa, %1.CodigoDocumento AS TipoDocumento, %1.Serie AS Serie, "
                "%1.Numero AS Numero, %2 AS Emissao, %1.Moeda AS Moeda, %1.Historico AS HISTORICO, "
                "%3.CodigoAplicacao AS Aplicacao, %3.CodigoCategoria AS Categoria, "
                "SUM(%3.Valor) AS ValorDocumento, SUM(%4.Valor) AS SomaParcelas")
            .arg(doc, atual, apl, par) +
        listaSomasImpostos(pagar, par) +
        QString(" FROM %1, %2, %3, DOCUMENTO, CATEGORIA WHERE %3.CodigoEmp = ? ").arg(apl, par, doc);
    db::Params p = {e.empresa};
    sql += pagar ? QString("AND DOCUMENTOP.Manual = 'M' ")
                 : QString("AND (DOCUMENTOR.Manual = 'M' OR (DOCUMENTOR.Manual IS NULL "
                           "AND RTRIM(DOCUMENTOR.DocRef) = 'PEDIDO')) ");
    const QDateTime inicio = InicioJanela(e, pagar ? "PM" : "RM");
    if (inicio.isValid()) {
        sql += QString("AND %1 > ? ").arg(anterior);
        p.push_back(inicio);
    }
    sql += QString("AND %1 <= ? ").arg(atual);
    p.push_back(e.fimJanela);
    sql += QString("AND DOCUMENTO.CodigoEmp = %1.CodigoEmp AND DOCUMENTO.Codigo = %1.CodigoDocumento "
                   "AND DOCUMENTO.Contabiliza = 'S'")
               .arg(doc) +
           juncao +
           QString(" AND CATEGORIA.Codigo = %1.CodigoCategoria AND CATEGORIA.PermAdiant = 'N' "
                   "AND %2.Valor <> 0 GROUP BY %3 "
                   "ORDER BY %4, %5.CodigoUnidade, %5.TipoEmpresa, %5.CodigoEmpresa, %5.CodigoDocumento, "
                   "%5.Serie, %5.Numero, %1.CodigoAplicacao, %1.CodigoCategoria")
               .arg(apl, par, grupo, atual, doc);
    return {sql, p};
}

ResultadoOrigem ContabilizaRegistros(EstadoContabilizacao& e, db::Recordset& selecao) {
    return contabiliza(e, selecao, false);
}

ResultadoOrigem ContabilizaRegistrosImpostos(EstadoContabilizacao& e, db::Recordset& selecao) {
    return contabiliza(e, selecao, true);
}

} // namespace zeko::accounting
