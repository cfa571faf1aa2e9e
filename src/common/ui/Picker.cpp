/*
 * Runs a registered form as a modal picker, writes the chosen values into the caller's fields, and
 * builds the SQL of common pick lists. AbrePicker completes the request with what the calling
 * window holds, Escolhe creates and shows the form, the form hands its choice over through
 * devolve, and EntregaEscolha spreads it over the fields and sends Return to the calling one.
 * Events run while the picker is open, so the windows involved are followed by guarded pointers.
 * The list functions return a SELECT and append its parameters to the caller's vector in
 * placeholder order, so text and vector must be used together.
 */
#include "common/ui/Picker.h"

#include "common/OrdemTexto.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/FormBase.h"
#include "platform/ui/FormRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

#include <memory>

namespace zeko::ui {

namespace {

// The window a field belongs to: the outermost form below its own window or
// MDI frame (a register placed inside another form answers for that form).
FormBase* janelaDoCampo(QWidget* campo) {
    // A match doesn't stop the walk: each form further out replaces the one before. The cast comes
    // before the window test so that a form that is itself the window still counts. Null when no
    // form is met.
    FormBase* janela = nullptr;
    for (QWidget* p = campo; p; p = p->parentWidget()) {
        if (auto* f = qobject_cast<FormBase*>(p)) janela = f;
        if (p->isWindow() || qobject_cast<QMdiSubWindow*>(p)) break;
    }
    return janela;
}

// Writes the value into the field as its text: a text box, a combo box, a text
// area or, for a grid, its current cell. A value longer than the field's limit
// is written whole (the field's check judges it), never cut.
void escreveNoCampo(QWidget* campo, const QString& valor) {
    if (!campo) return;
    if (auto* e = qobject_cast<QLineEdit*>(campo)) {
        // QLineEdit cuts text at maxLength, so the limit is raised first: with a limit of 5, a
        // value of 8 characters makes it 8, and it stays 8 afterwards.
        if (e->maxLength() < valor.size()) e->setMaxLength(valor.size());
        e->setText(valor);
    } else if (auto* c = qobject_cast<QComboBox*>(campo)) {
        // A fixed list can only select an item it has; a value not found leaves the current
        // selection as it was.
        if (c->isEditable()) c->setEditText(valor);
        else if (const int i = c->findText(valor); i >= 0) c->setCurrentIndex(i);
    } else if (auto* t = qobject_cast<QPlainTextEdit*>(campo)) {
        t->setPlainText(valor);
    } else if (auto* t = qobject_cast<QTextEdit*>(campo)) {
        t->setPlainText(valor);
    } else if (auto* g = qobject_cast<FlexGrid*>(campo)) {
        if (g->row() < g->rows() && g->col() < g->cols()) g->setTextMatrix(g->row(), g->col(), valor);
    } else {
        campo->setProperty("text", valor);
    }
}

// The text a control shows, whatever its kind: a caller's plan may sit in a
// text box, a combo box or a label.
QString textoDoControle(const QWidget* w) {
    if (auto* c = qobject_cast<const QComboBox*>(w)) return c->currentText();
    if (auto* t = qobject_cast<const QPlainTextEdit*>(w)) return t->toPlainText();
    if (auto* t = qobject_cast<const QTextEdit*>(w)) return t->toPlainText();
    // A widget without a text property gives an empty string.
    return w->property("text").toString();
}

} // namespace

Picker::~Picker() = default;

void Picker::definePedido(const PedidoPicker& pedido) { pedido_ = pedido; }

// The choice is stored before the window closes, because Escolhe reads it as soon as exibeModal
// returns.
void Picker::devolve(FormBase* janela, Escolha escolha) {
    escolha_ = std::move(escolha);
    janela->fecha(1);
}

std::optional<Escolha> Escolhe(const QString& nome, const PedidoPicker& pedido) {
    if (!FormRegistry::has(nome)) return std::nullopt;
    QWidget* w = FormRegistry::create(nome);
    auto* janela = qobject_cast<FormBase*>(w);
    if (!janela) {
        delete w;
        return std::nullopt;
    }
    // Null for a form that isn't a Picker: it is still shown, but gets no request and yields no
    // choice.
    auto* picker = dynamic_cast<Picker*>(w);
    // A request the picker refuses (its query failed) takes the window with it.
    std::unique_ptr<QWidget> dono(w);
    if (picker) picker->definePedido(pedido);
    dono.release();
    // Deleted here once its choice is read, not when it closes.
    janela->setAttribute(Qt::WA_DeleteOnClose, false);
    janela->setWindowFlag(Qt::Window);
    // Turns null if the window is destroyed while shown. picker points into that same object, so
    // this is tested before the choice is read.
    const QPointer<FormBase> aberta(janela);
    janela->exibeModal();
    if (!aberta) return std::nullopt;
    std::optional<Escolha> escolha = picker ? picker->escolha() : std::nullopt;
    janela->deleteLater();
    return escolha;
}

void EntregaEscolha(QWidget* campo, const Escolha& escolha) {
    if (!campo) return;
    FormBase* janela = janelaDoCampo(campo);
    // An empty field name means the calling field itself; any other is looked up by object name in
    // its window. A name not found, or a field outside any form, gives null and that value is
    // skipped.
    for (const ValorEscolhido& v : escolha.valores)
        escreveNoCampo(v.campo.isEmpty() ? campo : janela ? janela->findChild<QWidget*>(v.campo)
                                                          : nullptr,
                       v.texto);
    if (campo->isVisible()) campo->setFocus();
    // Sent after all values are written, so the field's Return handling sees them complete.
    // sendEvent delivers at once and takes no ownership, so the event can live on the stack.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(campo, &enter);
}

std::optional<Escolha> AbrePicker(QWidget* campo, const QString& nome, const QString& titulo, const QString& sql,
                                  const db::Params& valores) {
    return AbrePicker(campo, nome, PedidoPicker{.titulo = titulo, .sql = sql, .parametros = valores});
}

// Fills in the window, the field and, unless the caller set one, the plan. Without a field the
// request goes back unchanged.
PedidoPicker PedidoDoCampo(QWidget* campo, PedidoPicker pedido) {
    if (!campo) return pedido;
    if (FormBase* janela = janelaDoCampo(campo)) {
        pedido.janela = janela->objectName();
        // The plan as the caller's window holds it now: the picker is modal.
        if (!pedido.plano)
            if (auto* plano = janela->findChild<QWidget*>(QString::fromUtf8("txtCódigoPlano")))
                pedido.plano = textoDoControle(plano);
    }
    pedido.campo = campo->objectName();
    return pedido;
}

std::optional<Escolha> AbrePicker(QWidget* campo, const QString& nome, PedidoPicker pedido) {
    // A null field also works: the picker opens and the choice is only returned, written nowhere.
    const QPointer<QWidget> alvo(campo);
    std::optional<Escolha> escolha = Escolhe(nome, PedidoDoCampo(campo, std::move(pedido)));
    // The caller may have closed while the picker was open.
    if (!alvo) return escolha;
    if (escolha) EntregaEscolha(alvo, *escolha);
    else if (alvo->isVisible()) alvo->setFocus();
    return escolha;
}

// Call it after the WHERE values are in valores: the ORDER BY comes last in the text, so anything
// OrdemSql adds must follow them.
QString ListaPorTexto(const QString& select, const QString& coluna, db::Params& valores) {
    return select + " ORDER BY " + OrdemSql(coluna, valores);
}

QString ListaUnidades(const QString& empresa, db::Params& valores) {
    valores.push_back(empresa);
    return ListaPorTexto("SELECT Codigo, Nome FROM Unidade WHERE CodigoEmp = ?", "Codigo", valores);
}

// Without a unit the list covers the whole company. A unit that is present but empty still
// filters.
QString ListaCentros(const QString& empresa, const std::optional<QString>& unidade, db::Params& valores) {
    QString sql = "SELECT CodigoCentro AS Codigo, Descricao AS Nome FROM CENTRODECUSTO WHERE CodigoEmp = ?";
    valores.push_back(empresa);
    if (unidade) {
        sql += " AND CodigoUnidade = ?";
        valores.push_back(*unidade);
    }
    return ListaPorTexto(sql, "CodigoCentro", valores);
}

QString ListaBancos(const QString& empresa, db::Params& valores) {
    valores.push_back(empresa);
    return ListaPorTexto("SELECT Codigo, Nome FROM Banco WHERE CodigoEmp = ?", "Codigo", valores);
}

// RTRIM on both sides lets a code stored with trailing spaces match one without: "001  " equals
// "001".
QString ListaAgencias(const QString& empresa, const QString& banco, db::Params& valores) {
    valores.insert(valores.end(), {empresa, banco});
    return ListaPorTexto("SELECT Codigo, Nome FROM Agencia WHERE CodigoEmp = ? AND RTRIM(CodigoBanco) = RTRIM(?)",
                         "Codigo", valores);
}

QString ListaContasCorrentes(const QString& empresa, const QString& banco, const QString& agencia,
                             db::Params& valores) {
    valores.insert(valores.end(), {empresa, banco, agencia});
    return ListaPorTexto("SELECT Codigo, Descricao AS Nome FROM Conta WHERE CodigoEmp = ? AND RTRIM(CodigoBanco) = "
                         "RTRIM(?) AND RTRIM(CodigoAgencia) = RTRIM(?)",
                         "Codigo", valores);
}

// Doesn't use ListaPorTexto because the state sorts ahead of the municipality. The state is also
// what appears as Nome here.
QString ListaCidades(const std::optional<QString>& uf, db::Params& valores) {
    QString sql = "SELECT MUNICIPIO AS Codigo, UNIDADE_FEDERACAO AS Nome FROM GRLAMUNI";
    if (uf) {
        sql += " WHERE UNIDADE_FEDERACAO = ?";
        valores.push_back(*uf);
    }
    return sql + " ORDER BY UNIDADE_FEDERACAO, " + OrdemSql("MUNICIPIO", valores);
}

QString ListaMunicipios(const QString& uf, db::Params& valores) {
    valores.push_back(uf);
    return ListaPorTexto("SELECT MUNICIPIO AS Codigo, DESC_MUNICIPIO AS Nome FROM GRLAMUNI WHERE UNIDADE_FEDERACAO = ?",
                         "MUNICIPIO", valores);
}

QString ListaCarteiras(const QString& empresa, const QString& banco, db::Params& valores) {
    valores.insert(valores.end(), {empresa, banco});
    return ListaPorTexto("SELECT Codigo, Descricao AS Nome FROM Carteira WHERE CodigoEmp = ? AND "
                         "RTRIM(CodigoBanco) = RTRIM(?)",
                         "Codigo", valores);
}

} // namespace zeko::ui
