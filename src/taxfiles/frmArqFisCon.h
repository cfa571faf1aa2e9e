#pragma once
// "Gera Arquivo da Receita de Lançamentos Contábeis": stages the period's
// ledger and writes the IN86 accounting files (entries, balances, chart, cost
// centres), each with its listing.
#include "taxfiles/JanelaIn86.h"

namespace zeko::taxfiles {

class frmArqFisCon : public JanelaIn86 {
    Q_OBJECT
public:
    explicit frmArqFisCon(QWidget* parent = nullptr);

private:
    std::vector<ArquivoIn86> prepara(const Geracao& g) override;
};

} // namespace zeko::taxfiles
