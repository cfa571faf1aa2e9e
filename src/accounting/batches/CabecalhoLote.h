#pragma once
// The batch header (LOTECONTABIL) as the batch window types it: the plan check,
// the next free batch code, the checks of the declared line count and value,
// the header's read, insert and change, and the whole batch's delete. Checks
// answer the system's message (empty when none); database errors are raised.
#include "accounting/batches/LinhaLote.h"
#include "common/Avisos.h"

#include <QString>
#include <optional>

namespace zeko::accounting {

// The plan a batch may be typed in: the company's current plan, or a plan that
// receives its equivalences.
struct PlanoLote {
    QString codigo, descricao, moeda;
};
// No value and the message when the plan is refused.
std::optional<PlanoLote> VerificaPlanoLote(const QString& empresa, const QString& planoAtual, const QString& plano,
                                           QString& mensagem);

// The plan's greatest code made only of ten digits, plus one, zero-padded;
// "0000000001" for a plan without one. No value when the greatest is 9999999999.
std::optional<QString> ProximoCodigoLote(const QString& empresa, const QString& plano);
extern const QString MsgCodigosLoteEsgotados;

// The header as typed: the description is stored blank-padded.
struct CabecalhoLote {
    codigo::Plano plano;
    codigo::Lote lote;
    QString descricao;
    int linhas = 0;
    Money valor;
    QString processado = "N";
};

// Line count typed: "0" to "99999", never cut. No value and the message otherwise.
std::optional<int> LeLinhasDeclaradas(const QString& texto, QString& mensagem);
// Value typed: empty is zero; negative, unreadable, fractions of a cent refused.
std::optional<Money> LeValorDeclarado(const QString& texto, QString& mensagem);

std::optional<CabecalhoLote> LeCabecalhoLote(const ContextoLote& lote);

// A batch another station deleted (or a code never stored), whatever was asked of it.
inline const QString MsgLoteNaoCadastrado = QString::fromUtf8("Lote não cadastrado, verifique e corrija.");

enum class ResultadoCabecalho {
    Gravado,
    CodigoEmUso,   // another station took the code: proximoCodigo holds the next free one
    LoteEfetivado, // a change of a batch effectuated meanwhile: nothing touched
    LoteInexistente,
};
ResultadoCabecalho IncluiLote(const codigo::Empresa& empresa, const CabecalhoLote& c,
                              QString* proximoCodigo = nullptr);
// Changes only a batch still open. Whether the header is still as the window
// showed it is the register frame's check (over `ColunasCabecalhoComparadas`,
// the stamp line writes leave is no change), made in the same transaction.
ResultadoCabecalho AlteraLote(const codigo::Empresa& empresa, const CabecalhoLote& c);
// What the window shows of a header, compared before a change.
inline const QStringList ColunasCabecalhoComparadas = {"DESCRICAO", "QTDELINHAS", "VALOR"};
QString MensagemCodigoEmUso(const QString& proximoCodigo);

// Batch deletion.
struct ExclusaoLote {
    enum class Resultado {
        Excluido,
        RegistradoDiario,
        LoteEfetivado,   // effectuated meanwhile by another station: nothing deleted
        LoteInexistente, // deleted meanwhile by another station
        LogNaoGravado
    };
    // Lines of the batch printed in an official journal book.
    static bool registradoEmDiario(const ContextoLote& l);
    // Import links naming the batch (n > 0: built by the pending-entry import).
    static long importacoes(const ContextoLote& l);
    static QString confirmacao(long importacoes);
    // Links (their pending entries back to pending), histories, lines, header and,
    // for an imported batch, its log row: whole or not at all. The header goes
    // only while the batch is open. linhas and valor are the header's texts for the log.
    // The log routine's failure comes with the answer (LogNaoGravado).
    static ComAvisos<Resultado> exclui(const ContextoLote& l, const QString& descricao, const QString& linhas,
                                       const QString& valor);
};

} // namespace zeko::accounting
