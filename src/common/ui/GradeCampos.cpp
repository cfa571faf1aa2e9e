#include "common/ui/GradeCampos.h"

#include "common/Erro.h"
#include "common/Textos.h"
#include "common/ui/FlexGrid.h"
#include "platform/money/Money.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTextEdit>

namespace zeko::ui {

bool LinhaListada(const FlexGrid& grade, int linha, int colunaChave) {
    return linha >= 1 && linha < grade.rows() && !grade.textMatrix(linha, colunaChave).trimmed().isEmpty();
}

QString TextoDaCelula(const QString& celula, const CampoGrade& campo) {
    switch (campo.como) {
    case Celula::Texto:
        return celula;
    case Celula::Aparado:
        return celula.trimmed();
    case Celula::Digitos:
        return SoDigitos(celula);
    case Celula::Data:
        return DataGravadaMostrada(celula);
    case Celula::Mes:
        return celula.mid(4, 2) + celula.left(4);
    case Celula::Valor: {
        if (celula.trimmed().isEmpty()) return {};
        const std::optional<Money> v = Money::parse(celula.trimmed());
        return v ? v->toBr(campo.decimais, false) : celula;
    }
    case Celula::Marca:
        return celula == "S" ? "S" : "N";
    case Celula::MarcaNao:
        return celula == "S" ? "N" : "S";
    }
    return celula;
}

namespace {

void Poe(QWidget* w, const QString& texto, Celula como) {
    if (como == Celula::Marca || como == Celula::MarcaNao) {
        // An option already checked in its group stays so until its pair is checked.
        auto* b = qobject_cast<QAbstractButton*>(w);
        if (!b) throw erroConversao(w->objectName());
        b->setChecked(texto == "S");
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(texto);
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        l->setText(texto);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
        p->setPlainText(texto);
    } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
        t->setPlainText(texto);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        if (c->isEditable()) {
            c->setEditText(texto);
        } else {
            int i = c->findData(texto);
            if (i < 0) i = c->findText(texto);
            c->setCurrentIndex(i);
        }
    } else {
        // A control the map cannot fill is a fault of the map, not of the row.
        throw erroConversao(w->objectName());
    }
}

} // namespace

bool MostraLinhaGrade(const FlexGrid& grade, int linha, const QList<CampoGrade>& campos, int colunaChave) {
    if (!LinhaListada(grade, linha, colunaChave)) return false;
    // Every cell read before any field changes: a field's change may refill the grid.
    QStringList textos;
    for (const CampoGrade& c : campos) textos << TextoDaCelula(grade.textMatrix(linha, c.coluna), c);
    for (int i = 0; i < campos.size(); ++i) Poe(campos[i].controle, textos[i], campos[i].como);
    return true;
}

} // namespace zeko::ui
