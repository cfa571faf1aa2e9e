#pragma once
// What the posted-entry query windows share: their frame settings (optional
// entry dates, "&Consulta", the date messages), text fields, the origin boxes,
// the period text of the printed headers and the refusal box.
#include "accounting/queries/LeitorLancamentosPostados.h"
#include "common/ui/ConsultaBase.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QGridLayout;
class QLineEdit;

namespace zeko::accounting {

ui::ConsultaBase::Definicao DefinicaoLancamentos(const char* nome, const char* titulo, const char* itemMenu,
                                                 const char* legendaMenu, const char* codigoAjuda);

// A criteria text field of `largura` characters.
QLineEdit* CampoLancamentos(QWidget* pai, const char* nome, int largura, const QString& texto = {});
// Apostrophes to blanks, then padded with blanks or cut to `largura`; written back.
QString NormalizaCampo(QLineEdit* campo, int largura);
// Apostrophes to blanks and trailing blanks removed (a pattern); written back.
QString NormalizaPadrao(QLineEdit* campo);

// "PERÍODO DE: 01/03/2024 A 31/03/2024", "PERÍODO A PARTIR DE: ...",
// "PERÍODO ATÉ: ..." or `nenhum`.
QString PeriodoImpresso(const QDate& inicio, const QDate& fim, const QString& nenhum = QStringLiteral(" "));

// The warning box; the window comes to the front and `foco` takes the focus. False.
bool RecusaLancamentos(QWidget* janela, const QString& texto, QWidget* foco);

// The pickers of a batch of the plan and of a document type (the signed
// types that post).
void AbrePickerLotes(QWidget* campo, const QString& plano);
void AbrePickerDocumento(QWidget* campo);

// The four origin boxes "Manuais", "Importados", "Gerados", "Alterados (I/G)"
// (ChkManuais(0..3)) in a box "Lançamentos", all ticked.
struct OrigensMarcadas {
    QGroupBox* caixa = nullptr;
    std::array<QCheckBox*, 4> chk{};
    OrigensLancamento valores() const;
    bool alguma() const;
    void marcaTodas();
    // "- MANUAIS - IMPORTADOS ..." of the ticked boxes.
    QString impressas(const char* alterados = "- ALTERADOS (I/G) ") const;
};
OrigensMarcadas CaixaOrigens(ui::FormBase* janela);

} // namespace zeko::accounting
