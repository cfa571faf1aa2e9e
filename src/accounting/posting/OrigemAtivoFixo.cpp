#include "accounting/posting/ApoioOrigensMovimentos.h"
#include "accounting/posting/OrigensContabilizacao.h"

#include "common/Sessao.h"
#include "common/Textos.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

// Fixed-asset depreciation (AT): per depreciation movement one credit on the
// asset's accumulated-depreciation account and one debit per line of the
// asset's expense apportionment.

namespace zeko::accounting {

namespace {

// The depreciation movements of the company in the window, with their asset,
// the company's own party and the module's parameters.
QString condicoesDepreciacao(const QString& mb) {
    return QString("%1.CODIGOEMP = ? AND %1.DATAMOV > ? AND %1.DATAMOV <= ? "
                   "AND EXISTS (SELECT 1 FROM TRANSATIVO T WHERE T.CODIGOEMP = %1.CODIGOEMP "
                   "AND T.CODIGO = %1.TRANSACAO AND T.DEPRECIA = 'S' AND T.SINAL = '2') ")
        .arg(mb);
}

// Columns of both kinds of row; `Valor` is the movement's amount and
// `PercRateio` the share of the row (100 for the credit).
QString colunas(const QString& tipo, const QString& conta, const QString& aplicacao, const QString& percentual) {
    return QString("SELECT '%1' AS TipoLancamento, CB.NUMEROBEM AS Numero, CB.UNIDADEDEST AS CodigoUnidade, "
                   "%2 AS ContaContabil, E.TIPOEMPRESA AS TipoEmpresa, E.CODIGOEMPRESA AS CodigoEmpresa, "
                   "MB.TRANSACAO AS TipoDocumento, CB.ABREVIADO AS Abreviado, CB.INCORPORACAO AS Incorporacao, "
                   "MB.DATAMOV AS Emissao, P.MOEDA1 AS Moeda, P.Periodicidade AS Periodicidade, "
                   "%3 AS Aplicacao, MB.OBSERVACAO AS Observacao, MB.VALOR1 AS Valor, %4 AS PercRateio ")
        .arg(tipo, conta, aplicacao, percentual);
}

const QString Juncoes = "AND CB.CODIGOEMP = MB.CODIGOEMP AND CB.NUMEROBEM = MB.NUMEROBEM "
                        "AND E.CODIGO = MB.CODIGOEMP AND P.CODIGOEMP = MB.CODIGOEMP ";

// One row of the selection kept whole, for the entry's marker.
struct Linha {
    QStringList nomes;
    std::vector<QVariant> valores;
    db::Recordset comoLinha() const { return db::Recordset(nomes, {valores}); }
};

Linha copia(const db::Recordset& s) {
    Linha l{s.fieldNames(), {}};
    for (int i = 0; i < s.fieldCount(); ++i) l.valores.push_back(s.field(i).raw());
    return l;
}

QString bem(const db::Recordset& s) {
    return SemBrancosFinais(s["Numero"].toString()) + " (" + s["Emissao"].toDateTime().toString("dd/MM/yyyy") + ")";
}

// The quota of a depreciation: months from the incorporation to the movement,
// both months counted, divided by the periodicity; rounded, and nothing when
// it rounds to zero.
QString quota(const QDate& incorporacao, const QDate& movimento, Money periodicidade) {
    const int meses = (movimento.year() * 12 + movimento.month()) - (incorporacao.year() * 12 + incorporacao.month()) + 1;
    const Money q = Money::fromInteger(meses).dividedBy(periodicidade).rounded(0);
    return q.isZero() ? QString() : q.toPlain(0);
}

} // namespace

SelecaoContabilizacao SelecaoAtivoFixo(const EstadoContabilizacao& e) {
    const QString de = "FROM MOVIMENTOBENS MB, CADBENS CB, EMPRESA E, PARAMATIVO P";
    // Apportionment lines are all kept, equal ones too: each is a debit.
    const QString sql = colunas("C", "CB.ContaContabilI", "CB.APLICACAODEST", "100") + de + " WHERE " +
                        condicoesDepreciacao("MB") + Juncoes + "UNION ALL " +
                        colunas("D", "R.CodigoContaDesp", "R.APLICACAO", "R.PERCRATEIO") + de +
                        ", CONTARATATV R WHERE " + condicoesDepreciacao("MB") + Juncoes +
                        "AND R.CODIGOEMP = MB.CODIGOEMP AND R.NUMEROBEM = MB.NUMEROBEM "
                        "ORDER BY 10, 3, 2, 7, 1, 4, 13";
    const QDateTime inicio = InicioJanelaOrigem(e, "AT");
    const QDateTime fim = FimJanelaOrigem(e);
    return {sql, {e.empresa, inicio, fim, e.empresa, inicio, fim}};
}

ResultadoOrigem ContabilizaAtivoFixo(EstadoContabilizacao& e, db::Recordset& s) {
    if (s.eof()) return {true, 0};
    const int antes = e.lancamentos;
    while (!s.eof()) {
        // A movement: its credit row, then its apportionment rows.
        if (s["TipoLancamento"].toString() != "C")
            throw RecusaContabilizacao(QString::fromUtf8("Depreciação do bem %1 sem lançamento de crédito, "
                                                         "contabilização não efetuada.")
                                           .arg(bem(s)));
        const Linha credito = copia(s);
        const QString numero = s["Numero"].toString();
        const QDateTime emissao = s["Emissao"].toDateTime();
        const QString transacao = s["TipoDocumento"].toString();
        const QString moeda = s["Moeda"].toString();
        const Money valor = s["Valor"].toMoney();
        const Money periodicidade = s["Periodicidade"].toMoney();
        const QDate incorporacao = s["Incorporacao"].toDate();
        const QString abreviado = SemBrancosFinais(s["Abreviado"].toString());
        const QString referencia = bem(s);

        if (valor.isNegative())
            throw RecusaContabilizacao(QString::fromUtf8("Valor negativo (%1) na depreciação do bem %2, "
                                                         "contabilização não efetuada.")
                                           .arg(valor.toBr(), referencia));
        if (periodicidade.isZero())
            throw RecusaContabilizacao(QString::fromUtf8("Periodicidade da depreciação não informada nos parâmetros "
                                                         "do Ativo Fixo, contabilização não efetuada."));
        if (!incorporacao.isValid())
            throw RecusaContabilizacao(QString::fromUtf8("Bem %1 sem data de incorporação, contabilização não "
                                                         "efetuada.")
                                           .arg(referencia));
        if (s["ContaContabil"].toString().trimmed().isEmpty())
            throw RecusaContabilizacao(QString::fromUtf8("Conta contábil de depreciação acumulada do bem %1 não "
                                                         "cadastrada, contabilização não efetuada.")
                                           .arg(referencia));

        std::vector<Linha> rateio;
        Money percentuais;
        for (s.moveNext(); !s.eof() && s["TipoLancamento"].toString() == "D" && s["Numero"].toString() == numero &&
                           s["Emissao"].toDateTime() == emissao && s["TipoDocumento"].toString() == transacao;
             s.moveNext()) {
            if (s["ContaContabil"].toString().trimmed().isEmpty())
                throw RecusaContabilizacao(QString::fromUtf8("Conta contábil de despesa do rateio do bem %1 não "
                                                             "cadastrada, contabilização não efetuada.")
                                               .arg(referencia));
            rateio.push_back(copia(s));
            percentuais += s["PercRateio"].toMoney();
        }
        // Without apportionment the credit would stand alone.
        if (rateio.empty())
            throw RecusaContabilizacao(QString::fromUtf8("Bem %1 sem rateio de despesa cadastrado, contabilização "
                                                         "não efetuada.")
                                           .arg(referencia));

        // The credit is converted once and apportioned in the plan's currency;
        // when the shares make 100% the last one takes what rounding left, so
        // the movement balances to the cent.
        const Money total = ValorNoPlano(e, moeda, valor, Data8(emissao.date()), referencia);
        std::vector<Money> debitos;
        Money distribuido;
        for (const Linha& r : rateio) {
            const Money perc = r.comoLinha()["PercRateio"].toMoney();
            debitos.push_back(PercentualDe(total, perc));
            distribuido += debitos.back();
        }
        if (percentuais == Money::fromInteger(100)) debitos.back() += total - distribuido;

        auto grava = [&](const Linha& r, Money montante, const QString& historico) {
            const db::Recordset linha = r.comoLinha();
            const LancamentoPendente l = DocumentoDaLinha(linha).lancamento(
                linha["ContaContabil"].toString(), linha["TipoLancamento"].toString().at(0), montante,
                Data8(emissao.date()));
            const QString n = InsereLancamentoPendente(e, l);
            GravaHistoricoMarcador(e, linha, n, historico, " ", " ", "   ", " ");
        };
        grava(credito,
              total,
              QString::fromUtf8("DEPRECIAÇÃO ACUM. QUOTA ") + quota(incorporacao, emissao.date(), periodicidade) +
                  " " + abreviado);
        for (size_t i = 0; i < rateio.size(); ++i)
            grava(rateio[i], debitos[i], QString::fromUtf8("DESPESA DE DEPRECIAÇÃO"));
    }
    // Exactly the movements of the selection, each of which was posted.
    banco().execute("UPDATE MOVIMENTOBENS SET CONTABILIZADO = 'S' WHERE " + condicoesDepreciacao("MOVIMENTOBENS") +
                        "AND EXISTS (SELECT 1 FROM CADBENS CB WHERE CB.CODIGOEMP = MOVIMENTOBENS.CODIGOEMP "
                        "AND CB.NUMEROBEM = MOVIMENTOBENS.NUMEROBEM) "
                        "AND EXISTS (SELECT 1 FROM EMPRESA E WHERE E.CODIGO = MOVIMENTOBENS.CODIGOEMP) "
                        "AND EXISTS (SELECT 1 FROM PARAMATIVO P WHERE P.CODIGOEMP = MOVIMENTOBENS.CODIGOEMP)",
                    {e.empresa, InicioJanelaOrigem(e, "AT"), FimJanelaOrigem(e)});
    return {false, e.lancamentos - antes};
}

} // namespace zeko::accounting
