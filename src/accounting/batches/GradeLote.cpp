#include "accounting/batches/GradeLote.h"

#include "accounting/queries/FormatoConsulta.h"

#include "common/Sessao.h"
#include "common/Textos.h"
#include "platform/db/Database.h"

#include <QLocale>

namespace zeko::accounting {

QString FormataValorLote(Money v) { return v.toBr(2, true); }

GradeLote CarregaGradeLote(const ContextoLote& lote, bool reduzido) {
    GradeLote g;
    for (db::Recordset rs = banco().snapshot(
             "SELECT D.*, P.CODIGOREDUZIDO AS CODIGOREDUZIDO FROM LOTEDETALHE D LEFT JOIN PLANODETALHE P "
             "ON P.CODIGOEMP = D.CODIGOEMP AND P.CODIGOPLANO = D.CODIGOPLANO AND P.CODIGOCONTA = D.CODIGOCONTA "
             "WHERE D.CODIGOEMP = ? AND D.CODIGOPLANO = ? AND D.CODIGOLOTE = ? "
             "ORDER BY D.CODIGOEMP, D.CODIGOPLANO, D.CODIGOLOTE, D.LINHALOTE",
             {lote.empresa, lote.plano, lote.lote});
         !rs.eof(); rs.moveNext()) {
        const QDate lanc = rs["DATALANCAMENTO"].toDate();
        const QDate ref = rs["DataReferencia"].toDate();
        const Money valor = rs["Valor"].toMoney();
        const QString sinal = rs["Sinal"].toString();
        g.linhas << QStringList{rs["LinhaLote"].toString(),
                                rs["CodigoConta"].toString(),
                                rs["CODIGOUNIDADE"].toString(),
                                rs["Aplicacao"].toString(),
                                rs["CODIGOCENTRO"].toString(),
                                rs["CodigoDocumento"].toString(),
                                rs["NumeroDocumento"].toString(),
                                lanc.toString("dd/MM/yyyy"),
                                ref.toString("dd/MM/yyyy"),
                                FormataValorLote(valor),
                                sinal,
                                lanc.toString("yyyyMMdd"),
                                ref.toString("yyyyMMdd"),
                                valor.toBr(2, false)};
        if (reduzido) g.linhas.last().insert(1, rs["CODIGOREDUZIDO"].toString());
        ++g.quantidade;
        if (sinal.trimmed() == "D") g.debito += valor;
        else if (sinal.trimmed() == "C") g.credito += valor;
    }
    return g;
}

TotaisLote CalculaTotaisLote(const GradeLote& g, int linhasDeclaradas, Money valorDeclarado) {
    TotaisLote t;
    const qint64 difLinhas = qint64(g.quantidade) - linhasDeclaradas;
    const Money difDebito = g.debito - valorDeclarado;
    const Money difCredito = g.credito - valorDeclarado;
    t.linhasDigitadas = FormataQuantidade(g.quantidade);
    t.diferencaLinhas = FormataQuantidade(difLinhas);
    t.debito = FormataValorLote(g.debito);
    t.credito = FormataValorLote(g.credito);
    t.diferencaDebito = FormataValorLote(difDebito);
    t.diferencaCredito = FormataValorLote(difCredito);
    t.linhasAbaixo = difLinhas < 0;
    t.debitoAbaixo = difDebito.isNegative();
    t.creditoAbaixo = difCredito.isNegative();
    return t;
}

} // namespace zeko::accounting
