#pragma once
// The window "Copiar Informações para outras Empresas" of the registers whose
// rows can be copied to other companies: the table (code and name, read-only),
// the company range ("00" to "99" at first), "&Incluir", "&Limpar" and "&Fim".
// The window says what "&Incluir" copies; the range checks are shared.
#include "common/ui/FormBase.h"
#include "common/ui/Controles.h"

#include <QDate>

#include <optional>

namespace zeko::ui {

class JanelaCopiaEmpresas : public FormBase {
    Q_OBJECT
public:
    void limpa();

protected:
    JanelaCopiaEmpresas(const char* nome, QWidget* parent);

    virtual void copia() = 0; // "&Incluir"

    // The companies of the range that the user may open. `Nenhuma` has shown
    // why; `Encerra` is a read failure that has ended the work.
    enum class Permitidas {
        Sim,
        Nenhuma,
        Encerra
    };
    Permitidas verificaPermitidas(const QString& inicial, const QString& final);
    // Each bound without apostrophes, padded with blanks to 2 characters and
    // written back; an inverted range is refused with its warning.
    bool validaFaixaEmpresas();
    // "&Incluir" up to the copy: "&Limpar" and "&Fim" off, the range checked,
    // the server's date taken, a company of the user's in the range. The date,
    // or nothing when the copy must not go on (the reason shown, the window
    // back to idle unless the program is ending).
    std::optional<QDate> iniciaCopia();
    void avisaFaixaInvertida(QWidget* campo);
    // The buttons again, the focus on "&Fim".
    void termina();

    QLineEdit *txtCodigo, *txtNome, *txtEmpresaInicial, *txtEmpresaFinal;
    QPushButton *cmdIncluir, *cmdLimpar, *cmdFim;
};

} // namespace zeko::ui
