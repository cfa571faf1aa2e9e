#pragma once
// "Lançamentos Auxiliares do Recebimento e Faturamento": the pending entries
// of each goods receipt or outgoing invoice of a number range, with those of
// its items' stock movements and of its instalments, each block subtotalled;
// per entry with its history lines or summed per account and date; printed
// and exported.
#include "accounting/queries/ConsultaPendentes.h"
#include "accounting/queries/LeitorAuxiliaresRecebimento.h"

namespace zeko::accounting {

class frmConCTBLdi : public ConsultaPendentes {
    Q_OBJECT
public:
    explicit frmConCTBLdi(QWidget* parent = nullptr);

    CriteriosRecebimento criterios() const;

protected:
    bool validaAposPlano() override;
    bool validaOpcoes() override;
    ui::ResultadoConsulta executaConsulta() override;
    void limpaOpcoes() override;
    QStringList cabecalhoImpressao() override;
    QString linhaImpressa(int linha) override;

private:
    void escolhe(QRadioButton** grupo, int i);
    void abrePickerNumero(QWidget* campo);

    QRadioButton* OptTipoDocumento[2] = {};
    QLineEdit* txtNumeroInicial = nullptr;
    QLineEdit* txtNumeroFinal = nullptr;
    CriteriosRecebimento ultimoRec_;
};

} // namespace zeko::accounting
