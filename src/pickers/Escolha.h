#pragma once
// What every picker shares: the hourglass while it reads, centring on the
// screen and the grid's capacity. The choice goes back to the caller through
// ui::Picker (common/ui/Picker.h).
#include "common/ui/Cadastro.h"

#include <QString>
#include "common/ui/Controles.h"

namespace zeko::ui {
class FormBase;
class FlexGrid;
} // namespace zeko::ui
namespace zeko::db {
class Recordset;
class Value;
} // namespace zeko::db

namespace zeko::pickers {

// The alignment codes the pickers' grids use: left, centred.
inline constexpr int Esquerda = 1;
inline constexpr int Centro = 4;

// The busy pointer for a scope, shown at once (before a long fill starts).
class Ampulheta : public ui::Ampulheta {
public:
    Ampulheta();
};

// Top and left at (screen - window) / divisor: 2 centres, 8 the log viewer.
void PosicionaNaTela(QWidget* janela, int divisor = 2);

// The cells a picker grid takes before the list stops with the capacity message.
int CapacidadeGrade();
// Tests make it small (0 restores the default).
void DefineCapacidadeGrade(int celulas);
// True when one more row of that many columns still fits.
bool CabeLinha(const ui::FlexGrid& grade);
bool CabeLinha(int linhas, int colunas);

// A field of a result read by position, looked up by name once: a fill reads
// thousands of rows.
class CampoLido {
public:
    CampoLido(const db::Recordset& rs, const QString& nome);
    db::Value valor() const;

private:
    const db::Recordset& rs_;
    QString nome_;
    int posicao_ = -1;
};

inline const QString MsgCapacidadeMostraParte = QString::fromUtf8(
    "Informação selecionada excede a capacidade da consulta, não será mostrada toda a informação");
inline const QString MsgCapacidadeDelimite = QString::fromUtf8(
    "Informação selecionada excede a capacidade da consulta, delimite a seleção através dos parâmetros");

// The grid width in twips.
int LarguraGradeTwips(const ui::FlexGrid& grade);

// Widens the last of the given columns so that columns 0..ultima reach the grid
// width less 400 twips.
void EsticaUltimaColuna(ui::FlexGrid& grade, int ultima);

} // namespace zeko::pickers
