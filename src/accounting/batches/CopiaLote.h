#pragma once
// The copy of a journal batch into a new open batch of the same plan: a new
// code and description, and every entry line and history line of the batch
// copied with one new date. The plan, the new date and the two batches'
// grids are read here; the window only moves texts and button states.
#include "accounting/batches/CabecalhoLote.h"

#include <QDate>
#include <QList>
#include <QStringList>

namespace zeko::accounting {

// The plan of a copy: any plan of the company. No value and the message when refused.
std::optional<PlanoLote> VerificaPlanoCopia(const QString& empresa, const QString& plano, QString& mensagem);

// The new date typed ("DDMMYYYY", or "DDMMYY" taking its century) for every
// line of the new batch: the checks of a typed entry date (blank, not a date,
// closed period). Answers the refusal's message, empty when accepted, with
// what the period's lookups said; the text becomes "DDMMYYYY".
ComAvisos<QString> VerificaDataCopia(const ContextoLote& novo, QString& data);

inline constexpr int ColunasGradeCopia = 7;

// One batch as the copy window shows it: per line "Linha", the account in the
// company's mask, "Documento", "Número", "Data Lanc.", "Débito", "Crédito".
struct GradeCopia {
    QList<QStringList> linhas;
    int quantidade = 0;
    Money debito, credito; // 'C' lines are credits, any other sign a debit
    Money valorLote;       // the header's declared value (zero without a header)
    bool existe = false;   // the header exists
};
GradeCopia CarregaGradeCopia(const ContextoLote& lote);

struct PedidoCopia {
    ContextoLote origem;
    codigo::Lote novo; // in the origin's company and plan
    QString descricao;
    QDate data;
};

enum class ResultadoCopia {
    Copiado,
    CodigoEmUso,       // the new code names a batch (taken meanwhile): nothing written
    OrigemInexistente, // the batch to copy is gone: nothing written
    OrigemSemLinhas,   // nothing to copy: nothing written
    PeriodoRecusado,   // the new date is closed, or a closing is under way: nothing written
};

// The new header (declared value of the origin, its line count), the lines and
// the histories, whole or not at all. For a code taken meanwhile proximoCodigo
// gets the plan's next free code (empty when there is none); for a refused
// period recusa gets why.
ResultadoCopia CopiaLote(const PedidoCopia& p, QString* proximoCodigo = nullptr, RecusaPeriodo* recusa = nullptr);

} // namespace zeko::accounting
