#pragma once
// Screen options of the user: whether the windows the main window opens are
// cascaded or placed at the top left (one per user, PARAMAMB), and whether
// windows are rescaled to the screen at their first activation (one per user
// and program, PARAMAMBMR). Missing rows are created with both options on.
#include "common/ui/FormBase.h"
#include "common/ui/Controles.h"

namespace zeko::shell {

class frmTabAmb : public ui::FormBase {
    Q_OBJECT
public:
    explicit frmTabAmb(QWidget* parent = nullptr);

protected:
    bool teclaPrevia(QKeyEvent* evento, QWidget* controle) override;

private:
    void carrega();
    void altera();
    void encerraPrograma();

    QCheckBox* chkAmbTelas;
    QCheckBox* chkResAju;
    QPushButton* cmdAlterar;
    QPushButton* cmdFim;
    QString modulo_;
};

} // namespace zeko::shell
