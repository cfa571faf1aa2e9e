#pragma once
// The annual closing batch "FECHAM" + year of a plan: for every account with a
// result account and a non-zero effectuated December balance, one line that
// brings the account to zero and one that carries the same amount, with the
// opposite sign, into its result account, both dated 31 December. The batch is
// an ordinary open batch (PROCESSADO 'N', LOTEENCANUAL 'S'), effectuated and
// deleted like any other.
//
// Header, lines, histories and totals are written in one transaction; the
// header's line count and value are read back from the lines it wrote.
#include "common/Avisos.h"
#include "platform/money/Money.h"

#include <QString>
#include <functional>
#include <vector>

namespace zeko::accounting {

// "FECHAM2024".
QString CodigoLoteEncerramento(const QString& ano);
// Seven blanks, "Lote de Fechamento - Ano: " and the year, at most 50 characters.
QString DescricaoLoteEncerramento(const QString& ano);

struct SaldoEncerramento {
    QString conta, contaResultado;
    Money saldo; // debit positive
};

// The plan's accounts that have a result account, with their December balance
// (opening + debits - credits of the stored rows of December of the year), in
// account order; accounts whose balance is zero are left out. Throws on failure.
std::vector<SaldoEncerramento> SaldosEncerramento(const QString& empresa, const QString& plano, int ano);

enum class DesfechoEncerramento {
    Gerado,
    SemRegistros, // no account qualifies: nothing written
    Bloqueado,    // a record locked by another user: rolled back, the step's message
    Existente,    // the year's batch was stored meanwhile by another station: nothing written
    Falhou,       // the database refused: rolled back, the standard box with the step's message
};

struct ResultadoEncerramento {
    DesfechoEncerramento desfecho = DesfechoEncerramento::Falhou;
    int linhas = 0;
    Money valor;   // the credit lines' sum, equal to the debit lines'
    Avisos avisos; // what the window shows; after the standard box the main window closes
};

// Called after each account written: n of m.
using AoProgressoEncerramento = std::function<void(int n, int m)>;

ResultadoEncerramento GeraLoteEncerramento(const QString& empresa, const QString& plano, const QString& ano,
                                           const AoProgressoEncerramento& progresso = {});

inline const QString MsgLoteEncerramentoGerado =
    QString::fromUtf8("Lote de Fechamento para este ano já foi gerado, para regerar deve ser excluído.");
inline const QString MsgSemRegistrosEncerramento =
    QString::fromUtf8("Não existem registros para gerar do Lote de Fechamento, verifique o período.");

} // namespace zeko::accounting
