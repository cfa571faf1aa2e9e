#pragma once
// The checks of an entry line, field by field as the line window runs them on
// Enter, and all together in their fixed order before an insert or a change
// (ValidaLancamento). A check normalises its field in place (codes padded to
// their columns, dates as "DDMMYYYY"), fills the names shown beside the codes
// and answers the refusal it found: the field and the system's message. None
// shows a box: what the lookups said (a failed read) goes to the fields'
// `avisos`, which the window shows before the refusal (and before a question
// the check asks); database errors are raised to the window.
#include "accounting/batches/LinhaLote.h"
#include "accounting/common/ContaLancavel.h"
#include "common/Avisos.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace zeko::accounting {

enum class CampoLancamento {
    Nenhum,
    Linha,
    DataLancamento,
    DataReferencia,
    Conta,
    Unidade,
    Aplicacao,
    Centro,
    Documento,
    Valor,
    Sinal,
    Historico,
    ContraPartida,
};

struct RecusaLancamento {
    CampoLancamento campo = CampoLancamento::Nenhum;
    QString mensagem; // empty: the refusal needs no box (a question answered No)
};
using Recusa = std::optional<RecusaLancamento>;

// The line fields as typed (dates as their digits "DDMMYYYY" or "DDMMYY") and
// what the checks learned about them.
struct CamposLancamento {
    QString linha, dataLancamento, dataReferencia, conta, unidade, aplicacao, centro, documento, numero, valor,
        sinal, historico, contraPartida;
    // Typed by reduced code: the account and counterpart as typed; `conta` and
    // `contraPartida` then hold the ten-digit codes the checks found.
    QString contaReduzida, contraPartidaReduzida;

    bool linhaExiste = false;         // the number names a stored line (stored-line mode)
    bool exigeAplicacao = false;      // EXIGEAPLICACAO of the account
    bool exigeCCusto = false;         // EXIGECCUSTO: unit and cost centre required
    bool contraPartidaPedida = false; // the counterpart field holds an accepted account
    QString descricaoConta, descricaoUnidade, descricaoAplicacao, descricaoCentro, descricaoDocumento,
        descricaoContraPartida;
    Money valorLido;
    Avisos avisos; // what the checks' lookups said, in order, for the window to show

    // The line as written, once ValidaLancamento accepted the fields.
    LinhaLote paraGravar() const;
};

// What the document check found: a refusal, or warnings to show and pass.
struct ResultadoDocumento {
    Recusa recusa;
    QStringList avisos;
    QString codigoHistorico; // the document's standard history
};

class VerificacaoLancamento {
public:
    explicit VerificacaoLancamento(ContextoLote lote, CodigoConta codigo = CodigoConta::Completo)
        : lote_(std::move(lote)), codigo_(codigo) {}

    // Pads the number or proposes the next one; sets the mode. Refuses only a
    // batch already holding line 99999.
    Recusa linha(CamposLancamento& c) const;
    Recusa dataLancamento(CamposLancamento& c) const;
    Recusa dataReferencia(CamposLancamento& c) const;
    Recusa conta(CamposLancamento& c) const;
    Recusa unidade(CamposLancamento& c) const;
    Recusa aplicacao(CamposLancamento& c) const;
    Recusa centro(CamposLancamento& c) const;
    ResultadoDocumento documento(CamposLancamento& c, bool linhaNova) const;
    // A field that is no account code of 10 (reduced: 6) is emptied: no counterpart.
    Recusa contraPartida(CamposLancamento& c) const;
    // A standard history's text, or its refusal.
    std::optional<QString> historicoPadrao(const QString& codigo, Recusa& recusa) const;

    // Asked when the account's classification is missing; true lets the line in.
    using Pergunta = std::function<bool(const QString& texto)>;

    // Every check in the fixed order. All refusals found are answered in the
    // order their boxes are shown (an effectuated batch does not stop the
    // account and counterpart checks); the line may be written when none is.
    // By reduced code a history of blanks passes (only an empty one is refused).
    // For an insertion (`inclusao`) a number that names a stored line is
    // refused; when it is `linhaLivre`, the number the window found free, another
    // station took it meanwhile and the next free number replaces it.
    QList<RecusaLancamento> valida(CamposLancamento& c, const Pergunta& pergunta, bool inclusao = false,
                                   const QString& linhaLivre = {}) const;

    const ContextoLote& lote() const { return lote_; }
    bool reduzido() const { return codigo_ == CodigoConta::Reduzido; }

private:
    ContextoLote lote_;
    CodigoConta codigo_;
};

// The text of the classification question for the account.
QString PerguntaClassificacao(const QString& conta);

} // namespace zeko::accounting
