#pragma once
// A company row as the register writes it, already normalized to the widths of
// Empresa, and the writes of the register: insert, alteration with its change
// log, and deletion with the company's parameters, holders and closing dates.
// Each write runs in one transaction and raises the database error; the window
// shows the messages.
#include <QString>
#include <QStringList>

namespace zeko::company {

// The values whose changes are logged ("ALTCGC" ... "ALTUSAVXI").
struct ValoresLogados {
    QString cgc; // the 15-digit field: "0" + the 14 digits
    QString ies;
    QString muni;
    QString tipo;
    QString codigoCft;
    QString moeda;
    QString endCobranca;
    QString endPagamento;
    QString usaVxi; // "S" or "N"
};

struct DadosEmpresa {
    QString codigo, nome, nomeAbrev, endereco, bairro, cidade, estado, cep;
    QString telefone1, telefone2, ramal1, ramal2, fax1, fax2, ramalFax1, ramalFax2;
    QString email;
    ValoresLogados logados;
};

// One change of a logged value, in the order the log receives them.
struct Alteracao {
    QString operacao;
    QString novo;
    QString original;
};

// The logged values that differ (trailing blanks do not count), in log order.
QList<Alteracao> AlteracoesLogadas(const ValoresLogados& antigos, const ValoresLogados& novos);

void IncluiEmpresa(const DadosEmpresa& d);
// Updates the row and writes one log row per changed value, all or nothing.
QList<Alteracao> AlteraEmpresa(const DadosEmpresa& d, const ValoresLogados& antigos);
// Deletes the rows that belong only to the company (`TabelasExcluidasComEmpresa`)
// and the row, all or nothing; rows of its business refuse it (3200).
void ExcluiEmpresa(const QString& codigo);
// After an alteration of the current company: its fields of the session.
void AtualizaSessaoEmpresa(const DadosEmpresa& d, const QList<Alteracao>& alteracoes);

} // namespace zeko::company
