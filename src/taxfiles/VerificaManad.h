#pragma once
// The program's own check of a MANAD file (layout "003") before it takes its
// name: every line against the layout's record table (dados/leiautes/
// manad.tsv: the record codes, the number of fields, required fields, sizes,
// numbers, dates and the lists of values), the CNPJs and CPFs with their check
// digits, the municipality code in the IBGE list, the order of the file and
// every count of its closing records and block 9, each entry (a batch's lines
// of one day) balanced, and the balances' continuity: every month of the
// period holds the I150 of each account that carries a balance, each opening
// the month before's closing. The writer feeds it the bytes it writes, so the
// file is read once.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>

namespace zeko::taxfiles {

// One MANAD file's check, fed its bytes as they are written (in pieces of any size).
class ConferenciaManad {
public:
    ConferenciaManad();
    ~ConferenciaManad();
    ConferenciaManad(const ConferenciaManad&) = delete;
    ConferenciaManad& operator=(const ConferenciaManad&) = delete;

    void acrescenta(QByteArrayView bytes);
    // Every fault of the file, one per text, "linha 12 (registro I200): ...";
    // empty when it passes.
    QStringList conclui();

private:
    struct Estado;
    std::unique_ptr<Estado> e_;
};

// The same check of the file at `caminho`.
QStringList VerificaManad(const QString& caminho);

// Documents and codes the fiscal files' checks share: a CNPJ of 14 places or a
// CPF of 11 with their check digits (never all zeros); a federation unit's
// abbreviation.
bool CnpjValido(const QString& cnpj);
bool CpfValido(const QString& cpf);
bool UfValida(const QString& uf);

// An amount in cents as the refusals write it, in reais: 4252811 "42.528,11".
QString ReaisDeCentavos(qint64 centavos);

// The entries of one day of a file written in date order (a batch's lines of
// one day must balance): each batch's debits less its credits in cents and its
// first line; a day ends when the next begins, and conclui() ends the last.
class LancamentosDoDia {
public:
    // `naoFecha` hears each batch out of balance: its code, the day (ddmmyyyy),
    // the difference in cents and its first line.
    explicit LancamentosDoDia(std::function<void(const QByteArray&, const QByteArray&, qint64, int)> naoFecha)
        : naoFecha_(std::move(naoFecha)) {}
    void acrescenta(QByteArrayView dia, QByteArrayView lote, qint64 centavos, int linha);
    void conclui();

private:
    std::function<void(const QByteArray&, const QByteArray&, qint64, int)> naoFecha_;
    std::map<QByteArray, std::pair<qint64, int>> doDia_;
    QByteArray dia_;
};

// The months' balances of a file, account by account: each month's opening
// the month before's closing, and every month from the first to `ultimo`
// present for an account that closes one with a balance. Months count as
// year * 12 + month - 1; amounts are signed cents, debits positive.
class ContinuidadeSaldos {
public:
    // `falta` hears each fault: the line, the account and the text.
    explicit ContinuidadeSaldos(std::function<void(int, const QByteArray&, const QString&)> falta)
        : falta_(std::move(falta)) {}
    // The period's first and last months.
    void periodo(int primeiro, int ultimo) {
        primeiro_ = primeiro;
        ultimo_ = ultimo;
    }
    void acrescenta(QByteArrayView conta, int mes, qint64 abertura, qint64 fechamento, int linha);
    // The accounts that close their last month with a balance before the period's end.
    void conclui();
    // "02/2025".
    static QString Mes(int mes);

private:
    struct Ultimo {
        int mes;
        qint64 fechamento;
        int linha;
    };
    std::function<void(int, const QByteArray&, const QString&)> falta_;
    std::map<QByteArray, Ultimo> contas_;
    int primeiro_ = -1, ultimo_ = -1;
};

// The refusal of a file its check failed (the older file kept), the first
// faults named.
QString TextoRecusaVerificacao(const QString& arquivo, const QStringList& faltas);

} // namespace zeko::taxfiles
