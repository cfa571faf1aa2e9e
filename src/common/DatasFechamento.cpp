/*
 * Decides whether a day may still be used as an accounting date, and finds the latest date already
 * used. The Valida and ObtemDataContabil routines pass a fixed Origem, which pairs a condition on
 * CTBALCON with a closing module, to validaData or ultimaData. Both read the origin's latest entry
 * first; validaData then compares the day with that entry and with the closing from
 * ObtemDataFechamento, while ultimaData turns to the closing only when there is no entry. Database
 * failures end as Falha or a missing value, together with their avisos.
 */
#include "common/DatasFechamento.h"

#include "common/Dialeto.h"
#include "common/Erro.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace zeko {
namespace {

// The origin conditions are fixed texts of this file, never typed values.
struct Origem {
    const char* condicao;
    const char* modulo; // the closing module
};
// Two blanks trim to nothing in ObtemDataFechamento, so the module table is not read and the
// accounting closing alone counts.
const Origem OrigemNF{"ORIGEM_LANC_CONT = 'NF'", "  "};
const Origem OrigemRecebimentoNF{"ORIGEM_LANC_CONT = 'RE'", "  "};
const Origem OrigemAtivo{"ORIGEM_LANC_CONT = 'AT'", "AT"};
const Origem OrigemPagamento{"ORIGEM_LANC_CONT = 'CP'", "CP"};
const Origem OrigemRecebimento{"ORIGEM_LANC_CONT = 'CR'", "CR"};
// The origin code is not the closing module here: PM entries are held against the CP closing, and
// RM entries below against CR.
const Origem OrigemPagar{"ORIGEM_LANC_CONT IN ('PM')", "CP"};
const Origem OrigemReceber{"ORIGEM_LANC_CONT = 'RM'", "CR"};
const Origem OrigemBanco{"ORIGEM_LANC_CONT = 'MB'", "MB"};

// The latest DATA_CAD_LANC of the origin, empty when there is none; raises on a failure.
QString ultimoLancamento(const Origem& origem, const QString& empresa) {
    db::Recordset rs = banco().snapshot(QString(" SELECT  MAX(DATA_CAD_LANC) AS DESCTABELA  FROM CTBALCON WHERE ") +
                                            origem.condicao + "   AND CodigoEmp =  ? ",
                                        {empresa});
    // MAX without grouping gives one row even when nothing matches, so an origin with no entry
    // shows up as the Null below rather than as an empty result.
    if (rs.eof()) return {};
    const db::Value v = rs["DESCTABELA"];
    return v.isNull() ? QString() : v.toString();
}

std::optional<QDateTime> dataDe(const db::Recordset& rs, const char* coluna) {
    // No row and a Null column both count as no date recorded, which ObtemDataFechamento keeps
    // apart from a failure.
    if (rs.eof()) return std::nullopt;
    const db::Value v = rs[coluna];
    if (v.isNull()) return std::nullopt;
    return v.toDateTime();
}

RespostaLida validaData(const Origem& origem, const QString& empresa, const QString& dia,
                        const std::optional<QString>& documento, const char* textoErro) {
    // The gate comes first so that a type that is not posted is accepted without reading entries
    // or closings. An empty documento still goes through it, because only nullopt skips it.
    if (documento) {
        const DescricaoLida contabiliza = ObtemContabilizaDocumento(*documento);
        if (!contabiliza.valor) return {Resposta::Falha, contabiliza.avisos};
        if (*contabiliza.valor != "S") return Resposta::Sim;
    }
    const QDate data = QDate::fromString(dia, "ddMMyyyy");
    QString ultimo;
    try {
        ultimo = ultimoLancamento(origem, empresa);
    } catch (const std::exception&) {
        return {Resposta::Falha, falhaConsulta(QString::fromUtf8(textoErro))};
    }
    // Outside the try because ObtemDataFechamento catches its own database errors and reports them
    // in avisos, which are handed on unchanged.
    const auto lida = ObtemDataFechamento(empresa, origem.modulo);
    const std::optional<QDateTime>& fechamento = lida.valor;
    if (!fechamento) return {Resposta::Falha, lida.avisos};
    // As dates: a text that is no date is never after the closing.
    const bool permitido = data.isValid() && data > fechamento->date() &&
                           (ultimo.isEmpty() || data > QDate::fromString(ultimo.trimmed(), "yyyyMMdd"));
    // Both limits are exclusive: with a closing of 31/03/2024 and a latest entry of "20240410",
    // 10/04/2024 gives Nao and 11/04/2024 gives Sim. With no entry, the closing alone decides.
    return permitido ? Resposta::Sim : Resposta::Nao;
}

DescricaoLida ultimaData(const Origem& origem, const QString& empresa, const char* textoErro) {
    QString ultimo;
    try {
        ultimo = ultimoLancamento(origem, empresa);
        if (!ultimo.isEmpty()) {
            const QDate d = QDate::fromString(ultimo, "yyyyMMdd");
            // An invalid QDate formats as an empty text, which would pass for an answer, so it
            // raises instead.
            if (!d.isValid()) throw erroConversao("ObtemDataContabil");
            return d.toString("ddMMyyyy");
        }
    } catch (const std::exception&) {
        return {std::nullopt, falhaConsulta(QString::fromUtf8(textoErro))};
    }
    // Reached only when the origin has no entry. With no closing recorded either, the answer is
    // "01011900".
    const auto fechamento = ObtemDataFechamento(empresa, origem.modulo);
    if (!fechamento.valor) return {std::nullopt, fechamento.avisos};
    return fechamento.valor->toString("ddMMyyyy");
}

} // namespace

ComAvisos<std::optional<QDateTime>> ObtemDataFechamento(const QString& empresa, const QString& modulo) {
    try {
        const std::optional<QDateTime> contabil =
            dataDe(banco().snapshot("SELECT MESFECHAMENTO AS MESFECHAMENTO FROM PARAMContaBIL WHERE CodigoEmp =  ? ",
                                    {empresa}),
                   "MESFECHAMENTO");
        std::optional<QDateTime> doModulo;
        if (!modulo.trimmed().isEmpty())
            doModulo = dataDe(banco().snapshot("SELECT DATAFECHAMENTO AS DFECHAMENTO FROM PARAMMODDATAF "
                                               "WHERE CodigoEmp =  ?  AND  Modulo    =  ? ",
                                               {empresa, modulo}),
                              "DFECHAMENTO");
        // With no module date the accounting date goes back as read, its time of day included; the
        // branches below reset the time to midnight.
        if (!doModulo) return contabil ? *contabil : SemFechamentoRegistrado;
        if (!contabil) return QDateTime(doModulo->date(), QTime(0, 0));
        // An accounting closing of 31/03/2024 and a module closing of 15/04/2024 give 15/04/2024
        // at 00:00.
        return QDateTime(std::max(contabil->date(), doModulo->date()), QTime(0, 0));
    } catch (const std::exception&) {
        return {std::nullopt, falhaConsulta(QString::fromUtf8("Erro obtendo data de fechamento contábil"))};
    }
}

QString ObtemColunaDataModulo(const QString& modulo) {
    if (modulo == "PM") return "DocumentoP.CHEGADA";
    if (modulo == "RM") return "DocumentoR.EMISSAO";
    if (modulo == "CR") return "ParcelaR.RECEBIMENTO";
    return {};
}

DescricaoLida ObtemContabilizaDocumento(const QString& documento) {
    // A missing type counts as "S" and so stays subject to the date checks. A Null Contabiliza
    // comes back empty, which is not "S", and validaData then accepts the day.
    return primeiroValor("SELECT Contabiliza FROM Documento WHERE CodigoEmp = ? AND Codigo =  ? ",
                         {sessao().EmpresaCodigo, documento}, "Contabiliza", "S",
                         QString::fromUtf8("Erro verificando parâmetro de contabilização do documento ") +
                             documento);
}

RespostaLida ValidaDataContabilNF(const QString& dia) {
    return validaData(OrigemNF, sessao().EmpresaCodigo, dia, std::nullopt,
                      "Erro verificando data contábil em Notas Fiscais");
}

RespostaLida ValidaDataContabilRecebimentoNF(const QString& dia) {
    return validaData(OrigemRecebimentoNF, sessao().EmpresaCodigo, dia, std::nullopt,
                      "Erro verificando data contábil de Notas Fiscais de Recebimento");
}

RespostaLida ValidaDataContabilAtivo(const QString& dia) {
    return validaData(OrigemAtivo, sessao().EmpresaCodigo, dia, std::nullopt,
                      "Erro verificando data contábil do Ativo Fixo");
}

RespostaLida ValidaDataContabilPagamento(const QString& dia, const QString& documento) {
    // Passing documento turns on the posting gate in validaData; the checks that pass nullopt go
    // straight to the dates.
    return validaData(OrigemPagamento, sessao().EmpresaCodigo, dia, documento,
                      "Erro verificando data contábil de Pagamentos");
}

RespostaLida ValidaDataContabilRecebimento(const QString& dia, const QString&, const QString& documento) {
    return validaData(OrigemRecebimento, sessao().EmpresaCodigo, dia, documento,
                      "Erro verificando data contábil de Recebimentos");
}

RespostaLida ValidaDataContabilPagar(const QString& dia, const QString&, const QString& documento) {
    return validaData(OrigemPagar, sessao().EmpresaCodigo, dia, documento,
                      "Erro verificando data contábil do Contas a Pagar");
}

RespostaLida ValidaDataContabilReceber(const QString& dia, const QString&, const QString& documento) {
    return validaData(OrigemReceber, sessao().EmpresaCodigo, dia, documento,
                      "Erro verificando data contábil do Contas a Receber");
}

RespostaLida ValidaDataContabilBanco(const QString& empresa, const QString& dia) {
    return validaData(OrigemBanco, empresa, dia, std::nullopt,
                      "Erro verificando data contábil do Movimento em Bancos");
}

DescricaoLida ObtemDataContabilRecebimentoNF() {
    return ultimaData(OrigemRecebimentoNF, sessao().EmpresaCodigo,
                      "Erro obtendo data contábil de Notas Fiscais de Recebimento");
}

DescricaoLida ObtemDataContabilPagar() {
    return ultimaData(OrigemPagar, sessao().EmpresaCodigo, "Erro obtendo data contábil do Contas a Pagar");
}

DescricaoLida ObtemDataContabilNF(const QString& empresa) {
    return ultimaData(OrigemNF, empresa, "Erro obtendo data contábil em Notas Fiscais");
}

DescricaoLida ObtemDataContabilReceber(const QString& empresa) {
    // Without RM entries the answer is the later of the accounting and CR closings of the given
    // company.
    return ultimaData(OrigemReceber, empresa, "Erro obtendo data contábil do Contas a Receber");
}

} // namespace zeko
