/*
 * Builds the text that describes a posting run, logs it, and stores the run's date column and tax
 * choice per company and origin. The description reads both the previous and the current date
 * columns from the shared state, and saving the parameters overwrites the previous one. A
 * description built after that save would therefore name the current column on both sides of the
 * period.
 */
#include "accounting/posting/LogContabilizacao.h"

#include "accounting/common/ModCTB.h"
#include "common/Dialeto.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace zeko::accounting {

namespace {

const char* const ImpostosPagar[] = {"IRRF", "INSS", "CSLL", "COFINS", "PIS", "ISS", "RURAL", "RAT", "SENAR"};
const char* const ImpostosReceber[] = {"IRRF", "INSS", "CSLL", "COFINS", "PIS", "ISS"};

bool mesmaColuna(const QString& coluna, const char* nome) {
    return coluna.trimmed().compare(QLatin1String(nome), Qt::CaseInsensitive) == 0;
}

// The date kind of a date column, in words, as the description names it.
QString tipoDataPM(const QString& coluna) {
    // Any column but CHEGADA counts as Emissão here, an empty one included; for RM the fallback is
    // the reverse, Chegada.
    return mesmaColuna(coluna, "DOCUMENTOP.CHEGADA") ? " (Chegada) " : QString::fromUtf8(" (Emissão) ");
}
QString tipoDataRM(const QString& coluna) {
    return mesmaColuna(coluna, "DOCUMENTOR.EMISSAO") ? QString::fromUtf8(" (Emissão) ") : " (Chegada) ";
}
QString tipoDataCR(const QString& coluna) {
    return mesmaColuna(coluna, "PARCELAR.RECEBIMENTO") ? " (Recebimento) " : " (Movimento) ";
}

// A tax flag by its PARAMCTBIMP column name, whatever the case the window keyed it in.
QString flagImposto(const EstadoContabilizacao& e, const QString& coluna) {
    for (auto i = e.impostos.cbegin(); i != e.impostos.cend(); ++i)
        if (i.key().compare(coluna, Qt::CaseInsensitive) == 0) return i.value().trimmed().toUpper();
    // A tax without a flag gives an empty string, which matches neither "R" nor "B", so it is left
    // out of the list.
    return {};
}

// " com Impostos " with, when the side also posts taxes at the other moment,
// the taxes of this moment in parentheses; " sem Impostos " when none.
template <size_t N>
QString impostos(const EstadoContabilizacao& e, bool agora, bool outroMomento, const char* const (&nomes)[N],
                 const char* prefixo, const char* momento) {
    if (!agora) return " sem Impostos ";
    QString t = " com Impostos ";
    // Without a posting at the other moment no list is needed. With one, IRRF and ISS flagged for
    // this moment give " com Impostos ( IRRF ISS)", and no match gives empty parentheses.
    if (outroMomento) {
        t += "(";
        for (const char* nome : nomes)
            if (flagImposto(e, QString(prefixo) + nome) == QLatin1String(momento)) t += QString(" ") + nome;
        t += ")";
    }
    return t;
}

QString dataFinalFormatada(const QString& ddmmyyyy) {
    const QString d = ddmmyyyy.trimmed();
    // 31012024 becomes 31/01/2024; text of any other length passes through trimmed but otherwise
    // unchanged.
    return d.size() == 8 ? d.left(2) + "/" + d.mid(2, 2) + "/" + d.mid(4) : d;
}

} // namespace

QString DescricaoLogContabilizacao(const EstadoContabilizacao& e, const QHash<QString, QString>& rotulos) {
    const QString o = e.origem.trimmed().toUpper();
    QString t = "DE ";
    // PV and RV borrow the label and date columns of PM and RM, but get no tax phrase further
    // down.
    if (o == "PM" || o == "PV") t += rotulos.value("PM") + tipoDataPM(e.colunaAnteriorPM);
    else if (o == "RM" || o == "RV") t += rotulos.value("RM") + tipoDataRM(e.colunaAnteriorRM);
    else if (o == "CR") t += rotulos.value("CR") + tipoDataCR(e.colunaAnteriorCR);
    else if (o == "CP" || o == "MB" || o == "AT") t += rotulos.value(o);
    t += " ATE ";
    t += dataFinalFormatada(e.dataFinal);
    if (o == "PM" || o == "PV") t += tipoDataPM(e.colunaAtualPM);
    else if (o == "RM" || o == "RV") t += tipoDataRM(e.colunaAtualRM);
    else if (o == "CR") t += tipoDataCR(e.colunaAtualCR);

    // PM and RM list the taxes flagged "R", CP and CR those flagged "B"; swapping the two booleans
    // makes each side look at the other's moment.
    if (o == "PM") t += impostos(e, e.pagarNoRegistro, e.pagarNoPagamento, ImpostosPagar, "PerCPA", "R");
    else if (o == "RM") t += impostos(e, e.receberNoRegistro, e.receberNoRecebimento, ImpostosReceber, "PerCRB", "R");
    else if (o == "CP") t += impostos(e, e.pagarNoPagamento, e.pagarNoRegistro, ImpostosPagar, "PerCPA", "B");
    else if (o == "CR") t += impostos(e, e.receberNoRecebimento, e.receberNoRegistro, ImpostosReceber, "PerCRB", "B");
    return t;
}

void GravaLogContabilizacao(const EstadoContabilizacao& e, const QHash<QString, QString>& rotulos) {
    InsereLogContabil("3", "GERA CONTAB. PLANO/ORIGEM " + e.plano + "/" + e.origem,
                      DescricaoLogContabilizacao(e, rotulos));
}

void GravaParametrosContabilizacao(EstadoContabilizacao& e, const QString& origem) {
    QString* anterior = nullptr;
    QString atual;
    bool comImpostos = false;
    // The origin is compared exactly as passed, without the trimming and upper-casing the
    // description applies, so " pm" would save nothing.
    if (origem == "PM") {
        anterior = &e.colunaAnteriorPM;
        atual = e.colunaAtualPM;
        comImpostos = e.pagarNoRegistro;
    } else if (origem == "RM") {
        anterior = &e.colunaAnteriorRM;
        atual = e.colunaAtualRM;
        comImpostos = e.receberNoRegistro;
    } else if (origem == "CR") {
        anterior = &e.colunaAnteriorCR;
        atual = e.colunaAtualCR;
        comImpostos = e.receberNoRecebimento;
    } else if (origem == "CP") {
        // CP has no date column: `atual` stays empty, so 20 blanks are stored, and `anterior`
        // stays null, so no state changes at the end.
        comImpostos = e.pagarNoPagamento;
    } else {
        return; // only these four origins keep parameters
    }
    // Padded or cut to exactly 20 characters, the length of PARCELAR.RECEBIMENTO.
    const QString campo = atual.leftJustified(20, ' ', true);
    const QString flag = comImpostos ? "S" : "N";

    db::Database& db = banco();
    db::Transaction t(db);
    // The lookup shares the transaction with the write it decides, update or insert.
    const bool existe =
        !db.snapshot("SELECT ORIGEM FROM PARAMCTB WHERE CODIGOEMP = ? AND ORIGEM = ? ", {e.empresa, origem}).eof();
    if (existe) {
        // The creation time stays as first written.
        db.execute("UPDATE PARAMCTB SET CAMPOANTERIOR = ?, CAMPOATUAL = ?, IMPOSTOS = ? "
                   "WHERE CODIGOEMP = ? AND ORIGEM = ? ",
                   {campo, campo, flag, e.empresa, origem});
    } else {
        QDateTime agora = ObtemDataHoraServidor();
        // Seconds and milliseconds are dropped: 14:35:52 is stored as 14:35:00.
        agora.setTime(QTime(agora.time().hour(), agora.time().minute(), 0));
        db.execute("INSERT INTO PARAMCTB (CODIGOEMP, ORIGEM, CAMPOANTERIOR, CAMPOATUAL, IMPOSTOS, DATAATUAL) "
                   "VALUES (?, ?, ?, ?, ?, ?)",
                   {e.empresa, origem, campo, campo, flag, agora});
    }
    t.commit();
    // Done after the commit, so the state in memory does not move ahead of the table.
    if (anterior) *anterior = atual;
}

} // namespace zeko::accounting
