// Registrations of payables (PM) and receivables (RM): per document share of an
// application and category, the share against the party and, where the side
// posts withheld taxes at registration, the taxes taken off the party.
#include "accounting/posting/OrigemPagarReceberComum.h"
#include "accounting/posting/OrigensContabilizacao.h"

#include "common/Textos.h"
#include "platform/db/Recordset.h"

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
    Money documento; // the share
    Money liquido;   // the instalments' value prorated to the share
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

// The window of the run over the documents: company, manual documents, the
// date columns chosen, and document types that are posted.
struct JanelaRegistros {
    bool pagar;
    QString doc, apl, par, atual, anterior;
    QStringList chave; // document key shared by the three tables; receivables key no party
    QString condicoes; // over `doc` and DOCUMENTO
    db::Params params;
};

JanelaRegistros janela(const EstadoContabilizacao& e) {
    JanelaRegistros j;
    j.pagar = ehPagar(e);
    j.doc = j.pagar ? "DOCUMENTOP" : "DOCUMENTOR";
    j.apl = j.pagar ? "APLICACAOP" : "APLICACAOR";
    j.par = j.pagar ? "PARCELAP" : "PARCELAR";
    const QStringList colunas = j.pagar ? QStringList{"DOCUMENTOP.CHEGADA", "DOCUMENTOP.EMISSAO"}
                                        : QStringList{"DOCUMENTOR.EMISSAO", "DOCUMENTOR.CHEGADA"};
    j.atual = ColunaData(j.pagar ? e.colunaAtualPM : e.colunaAtualRM, colunas);
    j.anterior = ColunaData(j.pagar ? e.colunaAnteriorPM : e.colunaAnteriorRM, colunas);
    j.chave = {"CodigoEmp", "CodigoUnidade", "CodigoDocumento", "Serie", "Numero"};
    if (j.pagar)
        j.chave = {"CodigoEmp", "CodigoUnidade", "TipoEmpresa", "CodigoEmpresa", "CodigoDocumento", "Serie", "Numero"};

    j.condicoes = QString("%1.CodigoEmp = ? ").arg(j.doc);
    j.params = {e.empresa};
    j.condicoes += j.pagar ? QString("AND DOCUMENTOP.Manual = 'M' ")
                           : QString("AND (DOCUMENTOR.Manual = 'M' OR (DOCUMENTOR.Manual IS NULL "
                                     "AND RTRIM(DOCUMENTOR.DocRef) = 'PEDIDO')) ");
    const QDateTime inicio = InicioJanela(e, j.pagar ? "PM" : "RM");
    if (inicio.isValid()) {
        j.condicoes += QString("AND %1 > ? ").arg(j.anterior);
        j.params.push_back(inicio);
    }
    j.condicoes += QString("AND %1 <= ? ").arg(j.atual);
    j.params.push_back(e.fimJanela);
    j.condicoes += QString("AND DOCUMENTO.CodigoEmp = %1.CodigoEmp AND DOCUMENTO.Codigo = %1.CodigoDocumento "
                           "AND DOCUMENTO.Contabiliza = 'S'")
                       .arg(j.doc);
    return j;
}

// " AND a.k = b.k" for each key column.
QString chaves(const QString& a, const QString& b, const QStringList& chave) {
    QString s;
    for (const QString& c : chave) s += QString(" AND %1.%3 = %2.%3").arg(a, b, c);
    return s;
}

// Instalments of the window that the selection's joins would leave out.
QList<ParcelaRecusada> parcelasRecusadas(const EstadoContabilizacao& e) {
    const JanelaRegistros j = janela(e);
    const QString& doc = j.doc;
    const QString& apl = j.apl;
    const QString& par = j.par;
    // The instalments of the window's documents, as the selection takes them.
    const QString base = QString("SELECT %1 AS Emissao, %2.CodigoUnidade AS CodigoUnidade, "
                                 "%2.CodigoDocumento AS TipoDocumento, %2.Serie AS Serie, %2.Numero AS Numero, "
                                 "%3.Parcela AS Parcela, ")
                             .arg(j.atual, doc, par);
    const QString deParcela = QString(" WHERE ") + j.condicoes + chaves(par, doc, j.chave) +
                              QString(" AND %1.Valor <> 0").arg(par);
    const QString daAplicacao = chaves(apl, par, j.chave) + QString(" AND %1.Parcela = %2.Parcela").arg(apl, par);
    const QStringList partes = {
        // An instalment without any application share.
        base + QString("%1 AS Motivo, ' ' AS Detalhe1, ' ' AS Detalhe2 FROM %2, %3, DOCUMENTO").arg(SemAplicacao).arg(doc, par) +
            deParcela + QString(" AND NOT EXISTS (SELECT 1 FROM %1 WHERE 1 = 1").arg(apl) + daAplicacao + ")",
        // A share whose category is not registered.
        base + QString("%1 AS Motivo, %2.CodigoCategoria AS Detalhe1, %2.CodigoAplicacao AS Detalhe2 "
                       "FROM %3, %4, DOCUMENTO, %2")
                   .arg(SemCategoria)
                   .arg(apl, doc, par) +
            deParcela + daAplicacao +
            QString(" AND NOT EXISTS (SELECT 1 FROM CATEGORIA WHERE CATEGORIA.Codigo = %1.CodigoCategoria)").arg(apl),
        // A share whose category says neither advance nor not.
        base + QString("%1 AS Motivo, %2.CodigoCategoria AS Detalhe1, %2.CodigoAplicacao AS Detalhe2 "
                       "FROM %3, %4, DOCUMENTO, %2, CATEGORIA")
                   .arg(CategoriaSemTipo)
                   .arg(apl, doc, par) +
            deParcela + daAplicacao +
            QString(" AND CATEGORIA.Codigo = %1.CodigoCategoria AND (CATEGORIA.PermAdiant IS NULL "
                    "OR CATEGORIA.PermAdiant NOT IN ('S', 'N'))")
                .arg(apl),
    };
    return LeParcelasRecusadas(partes, j.params, 8);
}

ResultadoOrigem contabiliza(EstadoContabilizacao& e, db::Recordset& selecao, bool comImpostos) {
    if (!ComecaSelecao(parcelasRecusadas(e), selecao)) return {true, 0};
    const bool pagar = ehPagar(e);
    const QString lado = pagar ? "P" : "R";
    const std::vector<Imposto> retidos = ImpostosNoMomento(e, pagar, "R");
    const int inicio = e.lancamentos;

    for (; !selecao.eof(); selecao.moveNext()) {
        const db::Recordset& linha = selecao;
        const QString ref = ReferenciaDocumento(linha);
        const ValoresRegistro v = valores(linha, pagar);
        const DocumentoDaLinha d(linha);
        const QString historico = linha.field("HISTORICO").toString();
        const QString data = DataTexto(linha, "Emissao");

        RecusaNegativo(v.documento, QString::fromUtf8("Valor"), ref);
        RecusaNegativo(v.liquido, QString::fromUtf8("Valor"), ref);

        const QString contaParte =
            ExigeContaParticipante(Conta11(ObtemContaContabilCFT(d.tipoEmpresa, d.codigoEmpresa)), d.tipoEmpresa,
                                   d.codigoEmpresa, ref);
        const QString categoria = linha.field("Categoria").toString();
        const QString contaCota = ExigeContaCategoria(
            Conta11(ObtemContaCategoriaAplicacao(categoria, d.aplicacao, pagar ? "D" : "R")), categoria, d.aplicacao, ref);

        auto lanca = [&](const QString& conta, QChar dc, Money valor, const QString& origemHistorico,
                         const QString& texto) {
            const LancamentoPendente l = d.lancamento(conta, dc, ConverteParaPlano(e, d.moeda, valor, data, ref), data);
            Lanca(e, linha, l, d.documento, d.serie, d.numero, origemHistorico, texto);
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
        for (const Imposto& i : retidos) {
            RecusaNegativo(v.impostos.value(i.coluna), i.coluna, ref);
            total += v.impostos.value(i.coluna).rounded(2);
        }
        if (total > Money())
            lanca(contaParte, pagar ? 'D' : 'C', total, semHistorico, "IMP. RETIDOS NA FONTE " + historico);
        for (const Imposto& i : retidos) {
            const QString c = i.coluna;
            const Money imposto = v.impostos.value(c);
            if (imposto <= Money()) continue;
            lanca(ExigeContaParametro(e, "CC" + c + lado, c, ref), pagar ? 'C' : 'D', imposto,
                  HistoricoParametro(e, "HIST" + c + lado), historico);
        }
    }
    return {false, e.lancamentos - inicio};
}

} // namespace

SelecaoContabilizacao SelecaoRegistros(const EstadoContabilizacao& e) {
    const JanelaRegistros j = janela(e);
    const QString& doc = j.doc;
    const QString& apl = j.apl;
    const QString& par = j.par;
    const QString juncao = JuncaoParcelas(doc, apl, par, j.chave);

    const QString grupo = GrupoDocumento(doc, j.atual, apl) + QString(", %1.CodigoCategoria").arg(apl);
    const QString sql =
        "SELECT " + ColunasDocumento(doc, j.atual, apl) +
        QString(", %1.CodigoCategoria AS Categoria, SUM(%1.Valor) AS ValorDocumento, SUM(%2.Valor) AS SomaParcelas")
            .arg(apl, par) +
        listaSomasImpostos(j.pagar, par) +
        QString(" FROM %1, %2, %3, DOCUMENTO, CATEGORIA WHERE ").arg(apl, par, doc) + j.condicoes + juncao +
        QString(" AND CATEGORIA.Codigo = %1.CodigoCategoria AND CATEGORIA.PermAdiant = 'N' "
                "AND %2.Valor <> 0 GROUP BY %3 "
                "ORDER BY %4, %5.CodigoUnidade, %5.TipoEmpresa, %5.CodigoEmpresa, %5.CodigoDocumento, "
                "%5.Serie, %5.Numero, %1.CodigoAplicacao, %1.CodigoCategoria")
            .arg(apl, par, grupo, j.atual, doc);
    return {sql, j.params};
}

ResultadoOrigem ContabilizaRegistros(EstadoContabilizacao& e, db::Recordset& selecao) {
    return contabiliza(e, selecao, false);
}

ResultadoOrigem ContabilizaRegistrosImpostos(EstadoContabilizacao& e, db::Recordset& selecao) {
    return contabiliza(e, selecao, true);
}

} // namespace zeko::accounting
