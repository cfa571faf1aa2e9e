#pragma once
// The account lists the specific queries read (CCRELATORIO, one header per list,
// with its accounts in CCRELATORIODET): what the list register and its range copy
// write. Codes arrive as stored (list 10, plan 3, account 10 characters); the
// database's errors go to the caller.
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace zeko::accounting {

struct ListaContasChave {
    QString empresa, codigo;
};

// Who writes and when: the header keeps the user and the day of its last change.
struct Carimbo {
    QString usuario;
    QDate data;
};

// One account of a list as its grid shows it.
struct ContaDaLista {
    QString plano, conta, descricao;
};

// The list's title right-trimmed; none when the list has no header.
std::optional<QString> TituloLista(const ListaContasChave& lista);
// The accounts of the list in plan and account order (`plano` blank: every plan);
// an account missing from the chart does not show.
QList<ContaDaLista> ContasDaLista(const ListaContasChave& lista, const QString& plano);
bool ListaTemConta(const ListaContasChave& lista, const QString& plano, const QString& conta);

// The account into the list, and the header with `titulo` when the list has none,
// in one transaction. False when the list held the account already (nothing written).
bool IncluiContaLista(const ListaContasChave& lista, const QString& titulo, const QString& plano,
                      const QString& conta, const Carimbo& carimbo);
// The account out of the list, and the header with it when no account is left,
// in one transaction.
void ExcluiContaLista(const ListaContasChave& lista, const QString& plano, const QString& conta);
// The title of an existing header (0: no header, nothing written).
long AlteraTituloLista(const ListaContasChave& lista, const QString& titulo, const Carimbo& carimbo);
// Every active analytic account of `plano` between the two codes that the list
// does not hold yet, and the header when the list gets its first account, in one
// transaction. Returns the accounts added.
long CopiaFaixaLista(const ListaContasChave& lista, const QString& titulo, const QString& plano,
                     const QString& inicial, const QString& final, const Carimbo& carimbo);

// The next (or previous) pair of list and plan of the company after `codigo` and
// `plano`, wrapping around; its lowest (or highest) account. None: the company
// has no list account.
struct PassoLista {
    QString codigo, plano, conta;
};
std::optional<PassoLista> PassaLista(const QString& empresa, const QString& codigo, const QString& plano,
                                     bool anterior);

} // namespace zeko::accounting
