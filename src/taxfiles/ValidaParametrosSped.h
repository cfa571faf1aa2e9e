#pragma once
// The checks of the accounting book window, each on its own (Enter in a field)
// and all in their fixed order before the file is written. A failing check
// shows its message and puts the focus back on its field.
#include <QDate>
#include <QString>
#include <QStringList>

class QWidget;

namespace zeko::taxfiles {

// What the window's fields hold, as typed.
struct EntradaSped {
    QString plano;
    QString inicial, final; // DDMMYYYY digits
    int livro = 0;          // 0-4
    int finalidade = 0;     // 0-3
    int planoRef = 0;       // list index, -1 none chosen
    QString hash;
    QString validadeCrc; // DDMMYYYY digits
    bool auditorJuridica = true;
    QString auditorDocumento;
    QString arquivo;
    // The period's opening term is looked up after the final date (the books).
    bool comTermo = true;
    // The period's entries are the lines a book carries, of effectuated
    // batches; the FCONT year's check counts every line.
    bool soEfetivados = true;
    // The accounting book's period begins and ends with a month, in one
    // calendar year, unless a start situation (1 to 3, `situacaoInicio`) begins
    // it or a special situation (1 to 4, `situacaoEspecial`) ends it on another
    // day, where the layout has them (`comSituacoes`).
    bool fimDeMes = false;
    int situacaoEspecial = 0, situacaoInicio = 0;
    bool comSituacoes = true;
    QString nire, novoNire; // layouts 4 to 2: the current NIRE shown and the new one typed
    QString auditorNome, auditorRegistro;
    bool auditorComDocumento = true; // the layout identifies the auditor by CPF or CNPJ
    // A substitute book: the reason code (where the layout has it) and the verification term's RTF.
    bool comMotivo = true;
    QString motivo, termoRtf;
};

enum class PassoSped {
    Plano,
    Inicial,
    Final,
    PlanoRef,
    Finalidade,
    Recibo,
    ValidadeCrc,
    Auditor,
    Arquivo,
    NovoNire,
    AuditorNome,
    TermoSubst,
};
inline constexpr PassoSped TodosPassosSped[] = {PassoSped::Plano, PassoSped::Inicial, PassoSped::Final,
                                                PassoSped::PlanoRef, PassoSped::Finalidade, PassoSped::Recibo,
                                                PassoSped::NovoNire, PassoSped::TermoSubst, PassoSped::ValidadeCrc,
                                                PassoSped::Auditor, PassoSped::AuditorNome, PassoSped::Arquivo};

struct ConferenciaSped {
    bool ok = false;
    QString descricaoPlano; // Plano: the plan's description (null when not read)
    QString nire;           // Plano: the company's NIRE, 11 digits
    QString numeroTermo;    // Final: the opening term of the period
    QString hashTermo;      // Final: the term's hash (NomeArquivo), right-trimmed; null when no term was read
    QString novoNire;       // NovoNire: the value the field keeps
    explicit operator bool() const { return ok; }
};

// The refusal of a book's end `fim` that is not a month's last day, empty when
// it is or when the special situation (1 to 4) allows another day. A layout
// without the situations (`comSituacoes` false) is told where they are.
QString FimDeMesSped(const QDate& fim, int situacaoEspecial, bool comSituacoes = true);
// The same for a start `inicio` that is not a month's first day, which a
// start situation (1 to 3: opening, merger or split, obligation begun in the
// year) allows.
QString InicioDeMesSped(const QDate& inicio, int situacaoInicio, bool comSituacoes = true);
// The refusal of a period whose dates lie in two calendar years; empty when they do not.
QString MesmoAnoSped(const QDate& inicio, const QDate& fim);
// The period's refusals at the run, in the field's order: the start, the end, the year.
QStringList FaltasPeriodoSped(const QDate& inicio, const QDate& fim, int situacaoInicio, int situacaoEspecial,
                              bool comSituacoes);

// The plan code as looked up: apostrophes blanked, 3 characters.
QString PlanoSped(const QString& texto);
// The auditor's CPF (11) or CNPJ (14, letters of an alphanumeric one as capitals),
// zero-filled; a longer text stays whole, for its check to refuse it.
QString DocumentoAuditor(const EntradaSped& e);

// The new NIRE of a substitute book that changes it (finality 3): digits, and
// neither zeros nor the current NIRE; it keeps 11 digits. Any other finality
// keeps zeros. `mensagem` is empty when accepted.
struct NovoNireSped {
    QString valor, mensagem;
};
NovoNireSped ConfereNovoNire(int finalidade, const QString& texto, const QString& nireAtual);

ConferenciaSped ConfereSped(const EntradaSped& e, PassoSped passo, const QString& empresa, QWidget* janela);

} // namespace zeko::taxfiles
