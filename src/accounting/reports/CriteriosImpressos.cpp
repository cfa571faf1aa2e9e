#include "accounting/reports/CriteriosImpressos.h"

#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/Formulario.h"

#include <QLineEdit>

namespace zeko::accounting {

QDate DataDoCampo(QLineEdit* campo) { return ui::LeDataDigitada(ui::DigitosCampo(campo)); }

bool ConfereDataObrigatoria(QLineEdit* campo) {
    if (ui::DigitosCampo(campo).isEmpty())
        return ui::Aviso(QString::fromUtf8("Data inválida, não pode estar em branco"), campo);
    const QDate d = DataDoCampo(campo);
    if (!d.isValid()) return ui::Aviso(QString::fromUtf8("Data inválida, formato incorreto"), campo);
    campo->setText(ui::DataDigitos(d));
    return true;
}

bool ConfereDataFinalObrigatoria(QLineEdit* inicial, QLineEdit* final) {
    if (!ConfereDataObrigatoria(final) || !ConfereDataObrigatoria(inicial)) return false;
    if (DataDoCampo(final) < DataDoCampo(inicial))
        return ui::Aviso(QString::fromUtf8("Data final deve ser maior ou igual a data inicial"), final);
    return true;
}

bool ConferePaginaInicial(QLineEdit* campo) {
    const QString t = SemAspas(campo->text()).trimmed();
    const QString cinco = ("00000" + t).right(5);
    if (t.size() > 5 || !reports::PaginaInicial(cinco))
        return ui::Aviso(QString::fromUtf8("Numero de pagina inválido."), campo);
    campo->setText(cinco == "00000" ? "00001" : cinco);
    return true;
}

void ImprimeColunas(reports::QuadroRelatorio& q, std::initializer_list<std::pair<int, QString>> campos) {
    for (const auto& [coluna, t] : campos)
        if (!t.isEmpty()) q.imprime(coluna, t);
    q.terminaLinha();
}

} // namespace zeko::accounting
