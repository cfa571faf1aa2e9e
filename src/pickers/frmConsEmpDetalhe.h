#pragma once
// The read-only record of one party: register data, holders, representative,
// credit, the collection and payment bank data and advance account in the
// current company, the last registration and settlement of its payables and
// receivables there, and its alternative addresses. The party picker opens
// it ("frmBuscaCFT" in "lblPgmChamada", itself as the caller) and the party
// comes from that picker's hidden fields. "&Imprimir" prints the window's contents.
#include "common/ui/FormBase.h"

#include <QHash>
#include <QPointer>
#include "common/ui/Controles.h"

namespace zeko::pickers {

class frmConsEmpDetalhe : public ui::FormBase {
    Q_OBJECT
public:
    explicit frmConsEmpDetalhe(QWidget* parent = nullptr);

    // The party picker whose fields name the party.
    void defineChamador(QWidget* chamador) { chamador_ = chamador; }
    // Reads every field again (what each focus of "&Fim" does).
    void CarregaDadosEmpresa();

protected:
    void showEvent(QShowEvent* evento) override;
    void ativada() override;

private:
    QLabel* rotulo(const QString& nome);
    void define(const QString& nome, const QString& texto);
    void carrega();
    void carregaGrade(const QString& tipo, const QString& codigo);
    void imprime();

    QHash<QString, QLabel*> rotulos_;
    QLabel* lblPgmChamada;
    QLabel* lblTituloGrid;
    ui::FlexGrid* grdconsulta;
    QPushButton* cmdImprimir;
    QPushButton* cmdFim;
    bool carregando_ = false;
    QPointer<QWidget> chamador_;
};

// "(##)####-####" filled from the right with the phone's digits.
QString FormataTelefone(const QString& telefone);

} // namespace zeko::pickers
