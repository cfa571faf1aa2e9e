#include "accounting/batches/VerificaLote.h"

#include "common/Consultas.h"
#include "common/Conversoes.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/ui/Messages.h"

#include <QMap>

namespace zeko::accounting {

namespace {

struct Falha {}; // a database failure, its box already shown

// Any read or write failure ends the check failed: a rule that could not be
// read never counts as passed. A locked row shows the lock message; anything
// else the standard box, and the main window closes.
[[noreturn]] void falhaBanco(const std::exception& e) {
    const auto* d = dynamic_cast<const db::DbError*>(&e);
    if (d && d->number() == db::ErrRecordLocked) {
        ui::msgBox(MsgRegistroBloqueado, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
    } else {
        MostraErro(e);
        DescarregaJanelaPrincipal();
    }
    throw Falha{};
}

template <class F>
auto le(F corpo) {
    try {
        return corpo();
    } catch (const std::exception& e) {
        falhaBanco(e);
    }
}

QDate primeiroDia(const QDate& d) { return QDate(d.year(), d.month(), 1); }

const char* const ChaveLote = "CODIGOEMP = ? AND CODIGOPLANO = ? AND CODIGOLOTE = ? ";

// Step 1: the days whose debits differ from their credits, as the report's lines.
QString diasComDiferenca(db::Database& db, const db::Params& chave) {
    const QString sql =
        QString("SELECT DATALANCAMENTO AS DATA, SUM(VALOR) AS DEBITO, 0 AS CREDITO FROM LOTEDETALHE WHERE %1"
                "AND SINAL = 'D' GROUP BY DATALANCAMENTO "
                "UNION ALL SELECT DATALANCAMENTO AS DATA, 0 AS DEBITO, SUM(VALOR) AS CREDITO FROM LOTEDETALHE "
                "WHERE %1AND SINAL = 'C' GROUP BY DATALANCAMENTO ORDER BY 1")
            .arg(ChaveLote);
    db::Params p = chave;
    p.insert(p.end(), chave.begin(), chave.end());
    QMap<QDateTime, Money> saldo; // debits minus credits per day, in date order
    for (db::Recordset rs = db.snapshot(sql, p); !rs.eof(); rs.moveNext())
        saldo[rs.field(0).toDateTime()] += rs.field(1).toMoney() - rs.field(2).toMoney();
    QString linhas;
    for (auto it = saldo.cbegin(); it != saldo.cend(); ++it)
        if (!it.value().isZero())
            linhas += it.key().date().toString("dd/MM/yyyy") + " = " + it.value().toBr(2, true) + "\n\r";
    return linhas;
}

} // namespace

QString verifica_lote::NumeroSimples(Money valor) {
    QString t = valor.toBr(4, false);
    while (t.endsWith('0')) t.chop(1);
    if (t.endsWith(',')) t.chop(1);
    return t;
}

ResultadoVerificaLote VerificaLote(const QString& empresa, const QString& plano, const QString& lote,
                                   ModoVerificaLote modo, const AvisoVerificaLote& avisaDado) {
    const AvisoVerificaLote avisa = avisaDado ? avisaDado : [](const QString& texto) {
        ui::msgBox(texto, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
    };
    ResultadoVerificaLote r;
    db::Database& db = banco();
    const db::Params chave{empresa, plano, lote};
    try {
        bool falhou = false;

        const QString dias = le([&] { return diasComDiferenca(db, chave); });
        if (!dias.isEmpty()) {
            r.diasComDiferenca = true;
            avisa(QString::fromUtf8("Saldos Períodicos com diferença ") + "\n\r" + dias + " Verifique.");
            if (modo != ModoVerificaLote::Cadastro) falhou = true;
        }

        const QStringList inativas = le([&] {
            QStringList contas;
            for (db::Recordset rs = db.snapshot(
                     QString("SELECT DISTINCT CODIGOCONTA FROM LOTEDETALHE WHERE %1AND EXISTS (SELECT 1 FROM "
                             "PLANODETALHE WHERE LOTEDETALHE.CODIGOEMP = PLANODETALHE.CODIGOEMP AND "
                             "LOTEDETALHE.CODIGOPLANO = PLANODETALHE.CODIGOPLANO AND LOTEDETALHE.CODIGOCONTA = "
                             "PLANODETALHE.CODIGOCONTA AND PLANODETALHE.INATIVA = 'S') ORDER BY CODIGOCONTA")
                         .arg(ChaveLote),
                     chave);
                 !rs.eof(); rs.moveNext())
                contas << rs.field(0).toString();
            return contas;
        });
        if (!inativas.isEmpty()) {
            QString texto = "Existem Contas Inativas no Lote: ";
            for (const QString& c : inativas) texto += " - " + c;
            avisa(texto + ". Verifique.");
            return r;
        }

        // Step 3 as one pass: a month change between consecutive lines in date
        // order is the first and the last line lying in different months.
        QDate primeira;
        le([&] {
            db::Recordset rs = db.snapshot(
                QString("SELECT COUNT(*) AS LINHAS, MIN(DATALANCAMENTO) AS PRIMEIRA, MAX(DATALANCAMENTO) AS ULTIMA, "
                        "SUM(CASE WHEN SINAL = 'D' THEN VALOR ELSE 0 END) AS DEBITO, "
                        "SUM(CASE WHEN SINAL = 'D' THEN 0 ELSE VALOR END) AS CREDITO FROM LOTEDETALHE WHERE %1")
                    .arg(ChaveLote),
                chave);
            r.linhas = int(rs.field(0).toInt());
            primeira = rs.field(1).toDate();
            r.ultimaData = rs.field(2).toDate();
            r.debito = rs.field(3).toMoney();
            r.credito = rs.field(4).toMoney();
            return 0;
        });
        if (r.linhas == 0) {
            avisa(verifica_lote::MsgSemLinhas);
            return r;
        }
        const QDate mes = primeiroDia(r.ultimaData);
        const bool trocaMes = primeiroDia(primeira) != mes;

        bool abertosAnterior = false, semSaldoMes = false;
        const bool temSaldos = le([&] {
            return db.snapshot("SELECT COUNT(*) AS NumReg FROM SALDOCONTABIL WHERE CODIGOEMP = ? ", {empresa})
                       .field(0)
                       .toInt() > 0;
        });
        if (temSaldos) {
            // Every plan of the company counts, not only this batch's.
            abertosAnterior = le([&] {
                return db.snapshot("SELECT COUNT(*) AS NumReg FROM LOTEDETALHE, LOTECONTABIL WHERE "
                                   "LOTECONTABIL.CODIGOEMP = ? AND LOTECONTABIL.PROCESSADO = 'N' AND "
                                   "LOTECONTABIL.CODIGOEMP = LOTEDETALHE.CODIGOEMP AND LOTECONTABIL.CODIGOPLANO = "
                                   "LOTEDETALHE.CODIGOPLANO AND LOTECONTABIL.CODIGOLOTE = LOTEDETALHE.CODIGOLOTE "
                                   "AND LOTEDETALHE.DATALANCAMENTO >= ? AND LOTEDETALHE.DATALANCAMENTO < ? ",
                                   {empresa, mes.addMonths(-1), mes})
                           .field(0)
                           .toInt() > 0;
            });
            semSaldoMes = le([&] {
                return db.snapshot("SELECT COUNT(*) AS NumReg FROM SALDOCONTABIL WHERE CODIGOEMP = ? AND MES = ? ",
                                   {empresa, mes})
                           .field(0)
                           .toInt() == 0;
            });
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
            try {
                db::Transaction t(db);
                db.execute(QString("UPDATE LOTECONTABIL SET QTDELINHAS = ?, VALOR = ? WHERE %1").arg(ChaveLote),
                           {r.linhas, ValorParaColuna(r.credito), empresa, plano, lote});
                t.commit();
            } catch (const std::exception& e) {
                falhaBanco(e);
            }
        }
        r.aprovado = !falhou;
    } catch (const Falha&) {
        r.erroBanco = true;
        r.aprovado = false;
    }
    return r;
}

} // namespace zeko::accounting
