#pragma once
// "Gera Arquivos da Receita de Registro do Contas a Pagar e Receber": stages
// the period's payables and receivables operations, their parties and the
// chart, and writes the IN86 files Forn, Clie, PJPF and PlaF, each with its
// listing.
#include "taxfiles/JanelaIn86.h"

namespace zeko::taxfiles {

class frmArqFisFin : public JanelaIn86 {
    Q_OBJECT
public:
    explicit frmArqFisFin(QWidget* parent = nullptr);

private:
    std::vector<ArquivoIn86> prepara(const Geracao& g) override;
};

} // namespace zeko::taxfiles
