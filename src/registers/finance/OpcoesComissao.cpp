/*
 * Builds a framed set of radio buttons whose group ids are the indices handed to callers, so a
 * choice is read and set by index.
 */
#include "registers/finance/OpcoesComissao.h"

#include "common/ui/FormBase.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zeko::registers {

GrupoOpcoes::GrupoOpcoes(ui::FormBase* janela, const QString& titulo, const QString& base, int primeiro,
                         const QStringList& legendas, const QString& dica)
    : quadro_(new QGroupBox(titulo, janela)), grupo_(new QButtonGroup(janela)), primeiro_(primeiro) {
    quadro_->setObjectName("fra" + base);
    auto* lay = new QVBoxLayout(quadro_);
    for (int i = 0; i < legendas.size(); ++i) {
        auto* b = new QRadioButton(legendas[i], quadro_);
        b->setObjectName(QString("%1(%2)").arg(base).arg(primeiro + i));
        janela->setDica(b, dica);
        // The ids run on from `primeiro`: with 1 and three captions they are 1, 2 and 3, matching
        // the object names.
        grupo_->addButton(b, primeiro + i);
        lay->addWidget(b);
        opcoes_ << b;
    }
}

int GrupoOpcoes::escolhida() const { return grupo_->checkedId(); }

void GrupoOpcoes::escolhe(int indice) {
    // An exclusive group cannot be emptied by unchecking its button.
    grupo_->setExclusive(false);
    // Visiting all buttons clears the old choice too, so an index without a button leaves none
    // checked.
    for (QRadioButton* b : opcoes_) b->setChecked(grupo_->id(b) == indice);
    grupo_->setExclusive(true);
}

void GrupoOpcoes::habilita(bool sim) {
    for (QRadioButton* b : opcoes_) b->setEnabled(sim);
}

// The first button speaks for the group, since habilita sets them all alike.
bool GrupoOpcoes::habilitado() const { return !opcoes_.isEmpty() && opcoes_.first()->isEnabled(); }

QRadioButton* GrupoOpcoes::atual() const {
    if (auto* b = qobject_cast<QRadioButton*>(grupo_->checkedButton())) return b;
    // Needs at least one caption given at construction.
    return opcoes_.first();
}

} // namespace zeko::registers
