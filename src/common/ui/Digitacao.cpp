/*
 * Keeps the typed-input mark as a dynamic property on each window and builds the closing question
 * from it. Marking and forgetting touch one widget, while the test also searches its FormBase
 * descendants, so a cleared window still counts as holding input while a nested form keeps its
 * mark.
 */
#include "common/ui/Digitacao.h"

#include "common/ui/FormBase.h"
#include "common/ui/FrmCadastro.h"
#include "platform/ui/Messages.h"

#include <QStringList>
#include <QWidget>

namespace zeko::ui {
namespace {
const char* const Propriedade = "zekoDigitado";
}

bool TemDigitacao(const QWidget* janela) {
    if (!janela) return false;
    if (janela->property(Propriedade).toBool()) return true;
    for (const FormBase* f : janela->findChildren<FormBase*>())
        if (f->property(Propriedade).toBool()) return true;
    return false;
}

void EsqueceDigitacao(QWidget* janela) {
    if (janela) janela->setProperty(Propriedade, false);
}

void MarcaDigitacao(QWidget* janela) {
    if (janela) janela->setProperty(Propriedade, true);
}

QString TextoDigitacao(const QStringList& titulos, const QString& pergunta) {
    // Both values go in through one arg call, so a title that contains %2 is not itself replaced.
    return QString::fromUtf8("Há dados digitados e não gravados em: %1.\r%2").arg(titulos.join(", "), pergunta);
}

// Keeps what comes before the first separator: "Clientes - Consulta" gives "Clientes".
QString TituloDigitacao(const QWidget* janela) { return janela->windowTitle().section(" - ", 0, 0).trimmed(); }

bool ConfirmaFechamento(QWidget* janela) {
    // Only a window with a save holds input to lose (a query's ranges are not kept).
    if (!janela || !TemDigitacao(janela) || (!qobject_cast<FrmCadastro*>(janela) && !janela->findChild<FrmCadastro*>()))
        return true;
    return msgBox(TextoDigitacao({TituloDigitacao(janela)}, QString::fromUtf8("Deseja fechar assim mesmo?")),
                  MsgButtons::YesNo, MsgIcon::Question, {}, 2) == MsgResult::Yes;
}

} // namespace zeko::ui
