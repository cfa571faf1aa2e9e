/*
 * Turns a typed year into the period from 1 January to 31 December, testing the year first and
 * then passing both dates through the shared SPED check, and stops at the first failure.
 */
#include "taxfiles/FcontParametros.h"

#include "common/Dialeto.h"
#include "common/ui/Cadastro.h"
#include "taxfiles/ValidaParametrosSped.h"

#include <QWidget>

namespace zeko::taxfiles {

AnoFcont ConfereAnoFcont(const QString& ano, const QString& plano, const QString& empresa, QWidget* campo) {
    AnoFcont r;
    const QString t = ano.trimmed();
    if (t.isEmpty()) return ui::Aviso(QString::fromUtf8("Informe o ano."), campo), r;
    bool numero = false;
    const int a = t.toInt(&numero);
    if (!numero) return ui::Aviso(QString::fromUtf8("Ano inválido, formato incorreto."), campo), r;
    // The current year is refused because it has not ended: with the server in 2024, 2023 is the
    // last year accepted.
    if (a < 2000 || a >= ObtemDataHoraServidor().date().year())
        return ui::Aviso(QString::fromUtf8("Ano inválido. Verifique e corrija."), campo), r;
    r.inicio = QDate(a, 1, 1);
    r.fim = QDate(a, 12, 31);
    // The period's dates pass the same checks as the books' typed dates; their
    // messages come back to the year.
    EntradaSped e;
    e.plano = plano;
    e.inicial = r.inicio.toString("ddMMyyyy");
    e.final = r.fim.toString("ddMMyyyy");
    e.comTermo = false;
    e.soEfetivados = false;
    // A null widget goes to ConfereSped, so the focus is set here; `r` keeps its dates while `ok`
    // stays false.
    for (PassoSped passo : {PassoSped::Inicial, PassoSped::Final})
        if (!ConfereSped(e, passo, empresa, nullptr)) {
            if (campo) campo->setFocus();
            return r;
        }
    r.ok = true;
    return r;
}

} // namespace zeko::taxfiles
