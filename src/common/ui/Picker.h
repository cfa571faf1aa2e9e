#pragma once
// How a window asks a picker for a code: it hands the picker a request (the
// caption, the SELECT and its bound values, the caller's window and field)
// and gets the row chosen back, or nothing when the picker closed without a
// choice. The caller puts the choice into its field and runs the field's own
// Enter, as if the user had typed the code and pressed Enter.
#include "platform/db/Value.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace zeko::ui {

class FormBase;

struct PedidoPicker {
    QString titulo = {};
    QString sql = {};
    db::Params parametros = {};
    // The rows listed by their first column in the reader's order, sorted as
    // read: for a SELECT DISTINCT, whose ORDER BY may name only its columns.
    bool ordemTexto = false;
    // The column that order goes by (then the first), when not the first: a
    // list by description.
    int colunaTexto = 0;
    // A change log that spans companies: its SELECT gives the company first.
    bool comEmpresa = false;
    // Option boxes unticked, then those ticked, when the picker opens
    // ("CheckTipo(1)", ...).
    QStringList desmarcadas = {};
    QStringList marcadas = {};
    // The company whose rows it lists, when not the session's.
    QString empresa = {};
    // The caller's window and field names: some pickers send a value to
    // another field of the window, chosen by these names.
    QString janela = {};
    QString campo = {};
    // The chart the account picker lists: the text of the caller's field
    // "txtCódigoPlano"; none when the caller's window has no such field.
    std::optional<QString> plano = {};
};

// A value chosen and the caller's field that takes it, by name (empty: the
// field the picker was opened from).
struct ValorEscolhido {
    QString campo = {};
    QString texto = {};
};

struct Escolha {
    QList<ValorEscolhido> valores = {};
    // The first value (the code chosen), empty when there is none.
    QString valor() const { return valores.isEmpty() ? QString() : valores.first().texto; }
};

// What every picker window implements besides its FormBase.
class Picker {
public:
    virtual ~Picker();
    // The request, before the picker shows.
    virtual void definePedido(const PedidoPicker& pedido);
    const PedidoPicker& pedido() const { return pedido_; }
    const std::optional<Escolha>& escolha() const { return escolha_; }

protected:
    // Keeps the choice and closes the picker.
    void devolve(FormBase* janela, Escolha escolha);

private:
    PedidoPicker pedido_;
    std::optional<Escolha> escolha_;
};

// Opens the picker registered under that name modally and answers the row
// chosen; nothing when it closed without one or is not registered.
std::optional<Escolha> Escolhe(const QString& nome, const PedidoPicker& pedido = {});

// Puts the choice into the field (or into the fields of its window that the
// choice names), gives the field the focus and runs its Enter.
void EntregaEscolha(QWidget* campo, const Escolha& escolha);

// The request of a picker opened from the field: the names of the field and
// of its window, and the window's plan when the request names none.
PedidoPicker PedidoDoCampo(QWidget* campo, PedidoPicker pedido = {});

// The usual F2: the picker for the field; a choice goes into it and runs its Enter.
std::optional<Escolha> AbrePicker(QWidget* campo, const QString& nome, const QString& titulo = {},
                                  const QString& sql = {}, const db::Params& valores = {});
// The same with the whole request (option boxes, a log across companies).
std::optional<Escolha> AbrePicker(QWidget* campo, const QString& nome, PedidoPicker pedido);

// A list of codes for a picker: `select` (its WHERE's values already in
// `valores`) ordered by the text `coluna` in the reader's order, alike on
// both databases ("ÉVORA" with E, "zé" with Z).
QString ListaPorTexto(const QString& select, const QString& coluna, db::Params& valores);
// The company's units, code and name, in that order.
QString ListaUnidades(const QString& empresa, db::Params& valores);
// The company's cost centres (those of the unit, when one is given), code and
// description.
QString ListaCentros(const QString& empresa, const std::optional<QString>& unidade, db::Params& valores);
// The company's banks, code and name.
QString ListaBancos(const QString& empresa, db::Params& valores);
// A bank's agencies, code and name; its bank accounts of an agency, code and
// description; its collection wallets, code and description. The bank and the
// agency as the window holds them: compared without their trailing blanks.
QString ListaAgencias(const QString& empresa, const QString& banco, db::Params& valores);
QString ListaContasCorrentes(const QString& empresa, const QString& banco, const QString& agencia,
                             db::Params& valores);
QString ListaCarteiras(const QString& empresa, const QString& banco, db::Params& valores);
// The cities, name and state, by state and then name ("Água Boa" with A):
// those of the state, when one is given.
QString ListaCidades(const std::optional<QString>& uf, db::Params& valores);
// The state's municipalities, name and description.
QString ListaMunicipios(const QString& uf, db::Params& valores);

} // namespace zeko::ui
