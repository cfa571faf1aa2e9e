#pragma once
// The two windows that give a first key (a revenue category, a document type
// of the company) a code per state and municipality: the key's state and
// municipality, the first key's name beside it and the grid of the rows, and
// what clearing, the state's check and a locked row do alike.
#include "common/ui/FrmCadastro.h"

#include <functional>
#include <initializer_list>

class QLabel;
class QLineEdit;

namespace zeko::ui {
class FlexGrid;
class RotuloValor;
} // namespace zeko::ui

namespace zeko::registers::servicos {

class AssociacaoMunicipio : public ui::FrmCadastro {
public:
    using FrmCadastro::FrmCadastro;

protected:
    QString estado() const;
    QString cidade() const;

    // The window's own walk and delete; Enter and F2 in the state and the
    // municipality.
    void ligaChave();
    virtual void percorre(bool anterior) = 0;
    virtual void exclui() = 0;

    // Enter in the state: checked, its label marked, on to the municipality.
    bool verificaEstado();
    virtual bool verificaMunicipio() = 0;

    // The register's buttons off, the grid hidden, the labels back to normal,
    // the fields and the first key's name cleared; then the grid read again
    // and the focus on the first field.
    void limpaChave(std::initializer_list<QLabel*> rotulos, std::initializer_list<QLineEdit*> campos);

    virtual void carregaGrade() = 0;

    // Enter in the first key: blank refused with `branco`; padded to `largura`;
    // its row read by `sql` with `params` (taken after the padding), the name
    // (column Nome) shown; none refused with `ausente`. Then its label is
    // marked and the state follows.
    bool verificaPrimeira(QLineEdit* campo, QLabel* rotulo, int largura, const char* branco, const QString& sql,
                          const std::function<db::Params()>& params, const char* ausente);

    // The grid's columns in field order: the first key, its name, state,
    // municipality and then `seguintes`.
    void defineGradeChave(QLineEdit* primeiro, std::initializer_list<QLineEdit*> seguintes);

    // The name of the first key, beside it on the first row.
    void criaDescricao(QGridLayout* lay, const char* nome);

    QLineEdit *txtCodigo = nullptr, *txtMunicipio = nullptr;
    QLabel *lblCodigo = nullptr, *lblMunicipio = nullptr;
    ui::RotuloValor* lblDescricaoChave = nullptr;
    ui::FlexGrid* grdconsulta = nullptr;
};

} // namespace zeko::registers::servicos
