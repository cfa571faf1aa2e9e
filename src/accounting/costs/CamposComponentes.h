#pragma once
// What the cost-component queries share on their criteria: the frame
// settings, the month field's check, the pickers of what is linked to the
// components in a plan, the query running again when an option changes while
// a result is shown, and the printout whose header grows with the detail.
#include "common/ui/ConsultaBase.h"

#include <QString>

class QLineEdit;

namespace zeko::accounting {

// "&Consulta", the month as "Mês/Ano" (without `porMes`, no period) and the
// account-range refusal.
ui::ConsultaBase::Definicao DefinicaoComponentes(const char* nome, const char* titulo, const char* itemMenu,
                                                 const char* legendaMenu, const char* codigoAjuda, bool porMes);

// The month ("MMYY" or "MMYYYY") checked and written back as "MMYYYY"; false
// after the refusal's message, the focus back on the field.
bool VerificaMesComponentes(QLineEdit* campo);

// The pickers: the plans with links, the linked accounts of a plan, the
// components linked in a plan.
void AbrePlanosVinculados(QWidget* campo);
void AbreContasVinculadas(QWidget* campo, const QString& plano);
void AbreComponentesDoPlano(QWidget* campo, const QString& plano);

class ConsultaComponentes : public ui::ConsultaBase {
public:
    using ui::ConsultaBase::ConsultaBase;

protected:
    // With a result on screen a changed option runs the query again; otherwise
    // the focus goes on to `foco` or, without one, to "&Consulta".
    void reconsulta(QWidget* foco = nullptr);
    // The month checked (VerificaMesComponentes): "&Consulta" enabled and,
    // outside a save's check, the focus on to `proximo`.
    bool verificaMes(QWidget* proximo);
    // The month field: its hint, Enter checking it (verificaMes) and the year
    // completed on leaving.
    void ligaMes(QWidget* proximo);
    // The printout's pages; the header counts one line more with the detail's headings.
    void imprimePaginas(reports::QuadroRelatorio& quadro, bool detalhado,
                        const std::vector<reports::LinhaRelatorio>& linhas);

    // The window setting its own options: no query runs again meanwhile.
    bool ajustando_ = false;
};

} // namespace zeko::accounting
