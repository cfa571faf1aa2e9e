#pragma once
// A satellite window of the company windows: the window that opened it stays
// disabled while it is open and is enabled again however it closes (its "&Fim",
// the close box, or its deletion). The satellite appears 200 twips right of and
// 300 twips below the opener's corner and reads its context from the opener's
// fields.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QLineEdit;
class QWidget;

namespace zeko::ui { class FormBase; }

namespace zeko::company {

class Satelite : public QObject {
public:
    // The opener is the window given as parent, else the window that was active
    // when the satellite was created.
    Satelite(ui::FormBase* janela, QWidget* parent);
    ~Satelite() override;

    // Opens the registered satellite `nome` for this opener, modeless.
    static QWidget* abre(const QString& nome, ui::FormBase* chamador);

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

    ui::FormBase* janela_;
    QPointer<QWidget> chamador_;
    bool posicionada_ = false;
};

} // namespace zeko::company
