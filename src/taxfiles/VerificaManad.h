#pragma once
// The program's own check of a MANAD file (layout "003") before it takes its
// name: every line against the layout's record table (dados/leiautes/
// manad.tsv: the record codes, the number of fields, required fields, sizes,
// numbers, dates and the lists of values), the CNPJs and CPFs with their check
// digits, the municipality code in the IBGE list, the order of the file and
// every count of its closing records and block 9, and each entry (a batch's
// lines of one day) balanced. The file is read a line at a time.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>

namespace zeko::taxfiles {

// Every fault of the file at `caminho`, one per text, "linha 12 (registro
// I200): ..."; empty when it passes.
QStringList VerificaManad(const QString& caminho);

// Documents and codes the fiscal files' checks share: a CNPJ of 14 places or a
// CPF of 11 with their check digits (never all zeros); a municipality code of
// the IBGE list; a federation unit's abbreviation.
bool CnpjValido(const QString& cnpj);
bool CpfValido(const QString& cpf);
bool MunicipioIbge(const QString& codigo);
bool UfValida(const QString& uf);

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

// The refusal of a file its check failed (the older file kept), the first
// faults named.
QString TextoRecusaVerificacao(const QString& arquivo, const QStringList& faltas);

} // namespace zeko::taxfiles
