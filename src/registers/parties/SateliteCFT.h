#pragma once
// What the party register's satellite windows share: the party they work on,
// taken from the party window that opened them (type, code and legal name), the
// labels that show it, and the party window's button that gets the focus back
// when the satellite closes.
#include "common/ui/Cadastro.h"
#include "registers/parties/CadastroCFT.h"

#include <QString>
#include <QWidget>
#include <exception>
#include "common/ui/Controles.h"

namespace zeko::ui {
class FormBase;
class FrmCadastro;
class Satelite;
} // namespace zeko::ui

namespace zeko::registers {

struct EmpresaSateliteCFT {
    QString tipo, codigo, razaoSocial;
    QLabel *lbltxtTipo = nullptr, *lbltxtCodigo = nullptr, *lbltxtRazaoSocial = nullptr;
};

// The window made a satellite of the party window: when it closes, however it
// closes, the party window is enabled again and its button `botao` takes the focus.
ui::Satelite* SateliteEmpresaCFT(ui::FormBase* janela, QWidget* parent, const char* botao);

// Opens the window as a satellite of the party window and shows the party on row
// `linha` of `lay` ("Empresa", type, code, name across `colunas` columns);
// `comTipo` adds the type label `lbltxtTipo`. When the window closes, however it
// closes, the party window is enabled again and its button `botao` takes the focus.
EmpresaSateliteCFT AbreSateliteCFT(ui::FormBase* janela, QWidget* parent, QGridLayout* lay, int linha, int colunas,
                                   bool comTipo, const char* botao);

// A check that reads the database: a failed read shows the standard box (which
// may close the program) and fails the check.
template <typename F>
bool LeituraCFT(F f) {
    try {
        return f();
    } catch (const std::exception& e) {
        ui::FalhaLeitura(e);
        return false;
    }
}

// A save's check that may read the database (`verifica` answers its FalhaCFT):
// true when it passed; false after a failed read or a refusal (its message, the
// focus to its field).
template <typename F>
bool ValidaCFT(QWidget* janela, F verifica) {
    FalhaCFT f;
    if (!LeituraCFT([&] {
            f = verifica();
            return true;
        }))
        return false;
    return !f || ui::Aviso(f.mensagem, janela->findChild<QWidget*>(f.campo));
}

// What a satellite answers when the party's row cannot go: rows depend on it.
inline constexpr const char* MsgEmpresaAssociada = "Empresa não pode ser excluída, há registros associados a ela";

// A refusal: its message, the focus to its field (none during a save's check,
// which runs the field checks again); false.
bool RecusaCFT(ui::FrmCadastro* janela, const FalhaCFT& f);

// A field check that may read the database (`verifica` answers its FalhaCFT):
// true when it passed; false after a failed read or a refusal (RecusaCFT).
template <typename F>
bool PassaCFT(ui::FrmCadastro* janela, F verifica) {
    FalhaCFT f;
    if (!LeituraCFT([&] {
            f = verifica();
            return true;
        }))
        return false;
    return !f || RecusaCFT(janela, f);
}

// The list filled with the first column of the SELECT, what it shows kept.
void EncheListaCFT(QComboBox* lista, const QString& sql, const db::Params& valores = {});

} // namespace zeko::registers
