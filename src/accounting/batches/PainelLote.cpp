/*
 * Builds the grid of a batch with three figures beneath it, each with its difference, and writes
 * those figures in later. MontaPainelTotaisLote creates the widgets and hands back plain pointers
 * to them; mostra and limpa write through these pointers, so they may run only after the mounting
 * and while the window's widgets exist.
 */
#include "accounting/batches/PainelLote.h"

#include "accounting/batches/GradeLote.h"
#include "common/ui/Campos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/FormBase.h"
#include "common/ui/Formulario.h"
#include "common/ui/Grade.h"

#include <QColor>
#include <QGridLayout>
#include <QLabel>

namespace zeko::accounting {

// The row counter moves by one for the grid, one for the caption and two for the figures: called
// with 0, it comes back as 4.
PainelTotaisLote MontaPainelTotaisLote(QWidget* janela, QGridLayout* lay, int& linha) {
    PainelTotaisLote p{};
    p.grade = new ui::FlexGrid(janela);
    p.grade->setObjectName(ui::NomeGrade);
    if (auto* form = qobject_cast<ui::FormBase*>(janela))
        form->setDica(p.grade,
                      QString::fromUtf8("Lançamentos do Lote. Selecione a coluna para ordenação. F2-Copia seleção"));
    lay->addWidget(p.grade, linha++, 0, 1, 6);

    lay->addWidget(ui::CriaRotulo(janela, "fraLancamentos", "Lançamentos "), linha++, 0, 1, 6);
    // The order of these entries is fixed by the indexes read after the loop: 0 lines, 1 debit, 2
    // credit. Entry i takes columns 2i and 2i+1, so credit sits in columns 4 and 5.
    const struct {
        const char *nome, *rotulo, *diferenca;
    } totais[] = {{"txtLinhasDigitadas", "Linhas", "txtDiferençaLinhas"},
                  {"txtDébito", "Débito", "txtDiferençaDébito"},
                  {"txtCrédito", "Crédito", "txtDiferençaCrédito"}};
    QLabel* valores[3];
    QLabel* diferencas[3];
    for (int i = 0; i < 3; ++i) {
        lay->addWidget(ui::CriaRotulo(janela, "", totais[i].rotulo), linha, 2 * i);
        valores[i] = ui::CriaRotulo(janela, totais[i].nome);
        lay->addWidget(valores[i], linha, 2 * i + 1);
        lay->addWidget(ui::CriaRotulo(janela, "", "Diferença"), linha + 1, 2 * i);
        diferencas[i] = ui::CriaRotulo(janela, totais[i].diferenca);
        lay->addWidget(diferencas[i], linha + 1, 2 * i + 1);
    }
    linha += 2;
    p.linhas = valores[0];
    p.debito = valores[1];
    p.credito = valores[2];
    p.diferencaLinhas = diferencas[0];
    p.diferencaDebito = diferencas[1];
    p.diferencaCredito = diferencas[2];
    return p;
}

void PainelTotaisLote::mostra(const TotaisLote& t, const QColor& realce) const {
    linhas->setText(t.linhasDigitadas);
    debito->setText(t.debito);
    credito->setText(t.credito);
    diferencaLinhas->setText(t.diferencaLinhas);
    diferencaDebito->setText(t.diferencaDebito);
    diferencaCredito->setText(t.diferencaCredito);
    // Black is set explicitly because the labels are reused: a highlight from an earlier batch
    // would otherwise stay on a figure no longer below.
    const QColor preto(0, 0, 0);
    ui::DefineCorTexto(diferencaLinhas, t.linhasAbaixo ? realce : preto);
    ui::DefineCorTexto(diferencaDebito, t.debitoAbaixo ? realce : preto);
    ui::DefineCorTexto(diferencaCredito, t.creditoAbaixo ? realce : preto);
}

// Only the texts go; a highlight stays on the empty label until the next mostra sets all three
// colours again.
void PainelTotaisLote::limpa() const {
    for (QLabel* l : {linhas, debito, credito, diferencaLinhas, diferencaDebito, diferencaCredito}) l->clear();
}

} // namespace zeko::accounting
