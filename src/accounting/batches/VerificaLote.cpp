#include "accounting/batches/VerificaLote.h"

#include "accounting/common/ChaveLote.h"
#include "common/Consultas.h"
#include "common/Conversoes.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "platform/db/Database.h"

#include <QMap>
#include <algorithm>

namespace zeko::accounting {

namespace {

QDate primeiroDia(const QDate& d) { return QDate(d.year(), d.month(), 1); }

// What the check reads of a batch's lines, in one pass over them by the batch's
// key. Grouped or filtered by account in SQL, the embedded planner walks an
// index of the whole plan (for its grouping order, or because it holds the
// columns) instead of the batch's few hundred lines.
struct LinhasDoLote {
    QMap<QString, Money> saldoDoDia; // debits minus credits per day (its stored text), in date order
    QStringList inativas;            // accounts of the batch marked inactive, sorted, once each
    int linhas = 0;
    QDate primeira, ultima;
    Money debito, credito;
};

LinhasDoLote leLinhas(db::Database& db, const db::Params& chave) {
    LinhasDoLote l;
    for (db::Recordset rs = db.snapshot(
             QString("SELECT L.DATALANCAMENTO, L.SINAL, L.VALOR, L.CODIGOCONTA, P.INATIVA FROM LOTEDETALHE L "
                     "LEFT JOIN PLANODETALHE P ON P.CODIGOEMP = L.CODIGOEMP AND P.CODIGOPLANO = L.CODIGOPLANO AND "
                     "P.CODIGOCONTA = L.CODIGOCONTA WHERE L.CODIGOEMP = ? AND L.CODIGOPLANO = ? AND "
                     "L.CODIGOLOTE = ? "),
             chave);
         !rs.eof(); rs.moveNext()) {
        ++l.linhas;
        const db::Value data = rs.field(0);
        const QString sinal = rs.field(1).toString().trimmed();
        const Money valor = rs.field(2).toMoney();
        // The day's figures take only 'D' and 'C' lines; the totals count every
        // line that is not a debit as a credit.
        // Keyed by the text: a date is converted once per day shown, not per line.
        if (sinal == "D") l.saldoDoDia[data.toString()] += valor;
        else if (sinal == "C") l.saldoDoDia[data.toString()] -= valor;
        if (sinal == "D") l.debito += valor;
        else l.credito += valor;
        if (!data.isNull()) {
            const QDate d = data.toDate();
            if (!l.primeira.isValid() || d < l.primeira) l.primeira = d;
            if (!l.ultima.isValid() || d > l.ultima) l.ultima = d;
        }
        if (rs.field(4).toString() == "S") l.inativas << rs.field(3).toString();
    }
    std::sort(l.inativas.begin(), l.inativas.end(),
              [](const QString& a, const QString& b) { return SemBrancosFinais(a) < SemBrancosFinais(b); });
    l.inativas.erase(std::unique(l.inativas.begin(), l.inativas.end(),
                                 [](const QString& a, const QString& b) {
                                     return SemBrancosFinais(a) == SemBrancosFinais(b);
                                 }),
                     l.inativas.end());
    return l;
}

} // namespace

QString verifica_lote::NumeroSimples(Money valor) {
    QString t = valor.toBr(4, false);
    while (t.endsWith('0')) t.chop(1);
    if (t.endsWith(',')) t.chop(1);
    return t;
}

ResultadoVerificaLote VerificaLote(const QString& empresa, const QString& plano, const QString& lote,
                                   ModoVerificaLote modo) {
    ResultadoVerificaLote r;
    auto avisa = [&r](const QString& texto) { r.avisos.avisa(texto); };
    db::Database& db = banco();
    const db::Params chave{empresa, plano, lote};
    try {
        bool falhou = false;

        const LinhasDoLote lidas = leLinhas(db, chave);
        QString dias;
        for (auto it = lidas.saldoDoDia.cbegin(); it != lidas.saldoDoDia.cend(); ++it)
            if (!it.value().isZero())
                dias += db::Value(QVariant(it.key())).toDate().toString("dd/MM/yyyy") + " = " +
                        it.value().toBr(2, true) + "\n\r";
        if (!dias.isEmpty()) {
            r.diasComDiferenca = true;
            avisa(QString::fromUtf8("Saldos Períodicos com diferença ") + "\n\r" + dias + " Verifique.");
            if (modo != ModoVerificaLote::Cadastro) falhou = true;
        }

        if (!lidas.inativas.isEmpty()) {
            QString texto = "Existem Contas Inativas no Lote: ";
            for (const QString& c : lidas.inativas) texto += " - " + c;
            avisa(texto + ". Verifique.");
            return r;
        }

        r.linhas = lidas.linhas;
        const QDate primeira = lidas.primeira;
        r.ultimaData = lidas.ultima;
        r.debito = lidas.debito;
        r.credito = lidas.credito;
        if (r.linhas == 0) {
            avisa(verifica_lote::MsgSemLinhas);
            return r;
        }
        const QDate mes = primeiroDia(r.ultimaData);
        const bool trocaMes = primeiroDia(primeira) != mes;

        bool abertosAnterior = false, semSaldoMes = false;
        const bool temSaldos =
            db.snapshot("SELECT COUNT(*) AS NumReg FROM SALDOCONTABIL WHERE CODIGOEMP = ? ", {empresa})
                .field(0)
                .toInt() > 0;
        if (temSaldos) {
            // Every plan of the company counts, not only this batch's.
            abertosAnterior =
                db.snapshot("SELECT COUNT(*) AS NumReg FROM LOTEDETALHE, LOTECONTABIL WHERE "
                            "LOTECONTABIL.CODIGOEMP = ? AND LOTECONTABIL.PROCESSADO = 'N' AND "
                            "LOTECONTABIL.CODIGOEMP = LOTEDETALHE.CODIGOEMP AND LOTECONTABIL.CODIGOPLANO = "
                            "LOTEDETALHE.CODIGOPLANO AND LOTECONTABIL.CODIGOLOTE = LOTEDETALHE.CODIGOLOTE "
                            "AND LOTEDETALHE.DATALANCAMENTO >= ? AND LOTEDETALHE.DATALANCAMENTO < ? ",
                            {empresa, mes.addMonths(-1), mes})
                    .field(0)
                    .toInt() > 0;
            semSaldoMes = db.snapshot("SELECT COUNT(*) AS NumReg FROM SALDOCONTABIL WHERE CODIGOEMP = ? AND MES = ? ",
                                      {empresa, mes})
                              .field(0)
                              .toInt() == 0;
        }

        QString recusa;
        if (abertosAnterior) recusa = verifica_lote::MsgLotesAnteriores;
        else if (semSaldoMes) recusa = verifica_lote::MsgPeriodoAnterior;
        else if (trocaMes) recusa = verifica_lote::MsgForaDoMes;
        else if (!CabeNaColuna(std::max(r.debito, r.credito)))
            recusa = MsgValorExcedeColuna("O total do lote", std::max(r.debito, r.credito));
        else if (r.debito != r.credito)
            recusa = QString::fromUtf8("Existe diferença entre o valor de débito e crédito no lote. Crédito : ") +
                     verifica_lote::NumeroSimples(r.credito) + " , e Débitos : " +
                     verifica_lote::NumeroSimples(r.debito) + ".";
        if (!recusa.isEmpty()) {
            avisa(recusa);
            return r;
        }

        if (modo == ModoVerificaLote::Efetivacao) {
            db::Transaction t(db);
            db.execute(QString("UPDATE LOTECONTABIL SET QTDELINHAS = ?, VALOR = ? WHERE %1").arg(ChaveLote),
                       {r.linhas, ValorParaColuna(r.credito), empresa, plano, lote});
            t.commit();
        }
        r.aprovado = !falhou;
    } catch (const std::exception&) {
        // A rule that could not be read never counts as passed. A locked row is
        // the lock message; anything else the standard box, and the program ends.
        r.avisos.falha({}, true);
        r.erroBanco = true;
        r.aprovado = false;
    }
    return r;
}

} // namespace zeko::accounting
