/*
 * Finds the document and number groups of a batch whose debits and credits differ, and turns them
 * into grid rows and a printed list. ConsultaSaldoDocumento reads and sums the lines,
 * LinhasSaldoDocumento formats the groups as five texts each, and ImprimeSaldoDocumento prints
 * such rows, reading the amount back from the fifth text. The column order of the rows is
 * therefore shared by the last two and must change in both together.
 */
#include "accounting/batches/SaldoDocumento.h"

#include "common/Textos.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"

namespace zeko::accounting {

namespace {

constexpr int LarguraLinhas = 43;
constexpr int LarguraValor = 17;

// The line numbers in pieces of at most 43 columns, broken before a separator.
QStringList quebraLinhas(const QString& texto) {
    QStringList partes;
    QString resto = texto;
    while (resto.size() > LarguraLinhas) {
        // The search goes back from position 42. Five-digit numbers put separators at 7, 15, 23,
        // 31 and 39, so the first piece holds five numbers in 39 columns and the next begins with
        // "- 00006".
        qsizetype corte = resto.lastIndexOf(" - ", LarguraLinhas - 1);
        // Without a usable separator the text is cut at the full width, which also makes each pass
        // shorten it so that the loop ends.
        if (corte <= 0) corte = LarguraLinhas;
        partes << resto.left(corte);
        resto = resto.mid(corte).trimmed();
    }
    partes << resto;
    return partes;
}

} // namespace

SaldoPorDocumento ConsultaSaldoDocumento(const ContextoLote& lote) {
    SaldoPorDocumento s;
    // The sort by document and number keeps each group's rows together; the grouping below only
    // compares neighbours and would split a group in any other order.
    db::Recordset rs = banco().snapshot(
        "SELECT LOTEDETALHE.LINHALOTE       AS LINHALOTE, LOTEDETALHE.CODIGODOCUMENTO AS CODIGODOCUMENTO, "
        "LOTEDETALHE.NUMERODOCUMENTO AS NUMERODOCUMENTO, LOTEDETALHE.SINAL           AS SINAL, "
        "LOTEDETALHE.VALOR           AS VALOR FROM LOTEDETALHE WHERE CODIGOEMP = ? AND CODIGOPLANO = ? "
        "AND CODIGOLOTE = ?  ORDER BY 2,3,1 ",
        {lote.empresa, lote.plano, lote.lote});
    s.temLancamentos = !rs.eof();
    while (!rs.eof()) {
        DiferencaDocumento g;
        g.documento = SemBrancosFinais(rs["CODIGODOCUMENTO"].toString());
        g.numero = SemBrancosFinais(rs["NUMERODOCUMENTO"].toString());
        Money debito, credito;
        // This inner loop is the one that advances the recordset. Its first row always matches,
        // since the group's key was taken from it, so the outer loop moves on each time.
        for (; !rs.eof() && SemBrancosFinais(rs["CODIGODOCUMENTO"].toString()) == g.documento &&
               SemBrancosFinais(rs["NUMERODOCUMENTO"].toString()) == g.numero;
             rs.moveNext()) {
            g.linhas += " - " + rs["LINHALOTE"].toString().trimmed();
            const QString sinal = rs["SINAL"].toString().trimmed();
            if (sinal == "D") debito += rs["VALOR"].toMoney();
            else if (sinal == "C") credito += rs["VALOR"].toMoney();
        }
        // Balanced groups are dropped here. Debits of 100.00 against credits of 80.00 are kept,
        // with a difference of -20.00.
        if (credito == debito) continue;
        g.linhas = g.linhas.trimmed();
        g.diferenca = credito - debito;
        s.diferencas << g;
    }
    return s;
}

QList<QStringList> LinhasSaldoDocumento(const SaldoPorDocumento& s) {
    QList<QStringList> linhas;
    for (const DiferencaDocumento& d : s.diferencas)
        linhas << QStringList{d.documento.trimmed(), d.numero.trimmed(), d.linhas, d.diferenca.toBr(2, true),
                              d.diferenca.toBr(2, false)};
    // The message row leaves its amount text empty, which is how the printing tells it from a
    // group.
    if (linhas.isEmpty())
        linhas << QStringList{s.temLancamentos ? SemDiferencas : SemLancamentos, {}, {}, {}, {}};
    return linhas;
}

reports::ParametrosRelatorio ParametrosSaldoDocumento() {
    reports::ParametrosRelatorio p;
    p.orientacao = 1;
    p.tamanhoFonte = 8;
    p.larguraBloco = 100;
    p.divisorDeslocamento = 2;
    p.colunaRotuloPagina = 84;
    p.colunaNumeroPagina = 96;
    p.colunaRotuloData = 78;
    p.colunaData = 85;
    p.formatoData = "dd/MM/yyyy HH:mm";
    p.cargaCabecalho = 11;
    return p;
}

void CabecalhoSaldoDocumento(reports::QuadroRelatorio& q, const QString& plano, const QString& lote) {
    q.ImprimeCabecalhoRelatorio(QString::fromUtf8("CONSISTÊNCIA DE SALDOS POR DOCUMENTO/NÚMERO"));
    q.terminaLinha();
    q.imprime(1, "PLANO DE CONTAS : " + plano);
    q.imprime(24, QString::fromUtf8("NÚMERO DO LOTE: ") + lote, true);
    q.terminaLinha();
    // The headings follow the print positions below: 1, 12 and 25, then 65 blanks after column 30
    // so that "VALOR" ends at column 100, where the amount (17 wide from 84) ends too.
    q.imprime(1,
              QString::fromUtf8("DOCUMENTO  NÚMERO       LINHAS") + QString(65, ' ') + "VALOR",
              true);
    q.TracaLinhaRelatorio();
}

void ImprimeSaldoDocumento(reports::QuadroRelatorio& q, const QList<QStringList>& linhas) {
    for (const QStringList& l : linhas) {
        const std::optional<Money> valor = Money::parseBr(l.value(4));
        if (!valor) {
            // The row that says there is nothing to analyse goes whole.
            q.VerificaFimPagina(2);
            q.imprime(1, l.value(0), true);
            q.terminaLinha();
            q.conta(2);
            continue;
        }
        const QStringList partes = quebraLinhas(l.value(2));
        // Room for the whole group is asked for before its first line, with the same count given
        // to conta afterwards: two pieces make 3.
        q.VerificaFimPagina(int(partes.size()) + 1);
        q.imprime(1, l.value(0).leftJustified(10, ' ', true));
        q.imprime(12, l.value(1).leftJustified(10, ' ', true));
        q.imprime(25, partes[0].leftJustified(LarguraLinhas, ' ', true));
        // An amount wider than its column runs on to the right: never a shorter figure.
        q.imprime(84, valor->toBr(2, true).rightJustified(LarguraValor), true);
        for (qsizetype i = 1; i < partes.size(); ++i) q.imprime(25, partes[i], true);
        q.terminaLinha();
        q.conta(int(partes.size()) + 1);
    }
    q.FinalizaImpressaoRelatorio();
}

} // namespace zeko::accounting
