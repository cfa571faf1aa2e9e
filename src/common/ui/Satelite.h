#pragma once
// A satellite window of a register: the window that opened it stays
// disabled while it is open and is enabled again however it closes (its "&Fim",
// the close box, or its deletion). The satellite appears 200 twips right of and
// 300 twips below the opener's corner and reads its context from the opener's
// fields.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include "common/ui/Controles.h"

namespace zeko::ui {

class FormBase;

class Satelite : public QObject {
public:
    // The opener is the window given as parent, else the window that was active
    // when the satellite was created.
    Satelite(FormBase* janela, QWidget* parent);
    ~Satelite() override;

    // Opens the registered satellite `nome` for this opener, modeless, with the
    // busy pointer while it loads; nullptr when it is not registered.
    static QWidget* abre(const QString& nome, FormBase* chamador);

    QWidget* chamador() const { return chamador_.data(); }
    // The text of the opener's field (the first of the names it has); empty
    // without an opener.
    QString textoDoChamador(const QStringList& nomes) const;
    // The opener's company into the satellite's fields: the code (two
    // characters) and the name.
    void mostraEmpresaDoChamador(QLineEdit* codigo, QLineEdit* nome) const;

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void liberaChamador();

    FormBase* janela_;
    QPointer<QWidget> chamador_;
    bool posicionada_ = false;
};

// The company a per-company satellite works on, on row 0: "Empresa", the code
// (`txtCódigo`) and the name (`txtNome`) spanning `colunasNome` columns; both
// read-only and out of the tab order.
struct EmpresaSatelite {
    QLineEdit *txtCodigo, *txtNome;
};
EmpresaSatelite CriaEmpresaSatelite(QWidget* janela, QGridLayout* lay, int colunasNome);

} // namespace zeko::ui
