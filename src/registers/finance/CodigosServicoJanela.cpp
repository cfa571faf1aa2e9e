#include "registers/finance/CodigosServicoJanela.h"

#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "registers/finance/CodigosServico.h"

#include <QLineEdit>

namespace zeko::registers::servicos {

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }

template <class F>
bool Confere(QLineEdit* campo, int largura, const char* vazio, const char* ausente, F existe) {
    if (campo->text().trimmed().isEmpty()) return ui::Aviso(u(vazio), campo);
    campo->setText(AjustaLargura(SemAspas(campo->text()), largura));
    try {
        if (!existe()) return ui::Aviso(u(ausente), campo);
    } catch (const std::exception& e) {
        ui::FalhaLeitura(e);
        return false;
    }
    return true;
}
} // namespace

bool ConfereEstado(QLineEdit* estado) {
    return Confere(estado, LarguraEstado, "Código de Unidade de Federação inválido, deverá ser informado.",
                   "Código de Unidade de Federação não cadastrado, verifique e corrija",
                   [estado] { return EstadoExiste(estado->text()); });
}

bool ConfereMunicipio(QLineEdit* estado, QLineEdit* municipio) {
    return Confere(municipio, LarguraCidade, "Município inválido, deverá ser informado.",
                   "Município não cadastrado para a UF informada, verifique e corrija", [estado, municipio] {
                       return MunicipioExiste(AjustaLargura(estado->text(), LarguraEstado), municipio->text());
                   });
}

void ConsultaEstados() {
    ui::AbrePicker("frmGridAll", "Selecione uma UF",
                   "SELECT UNIDADE_FEDERACAO AS Codigo, DESCRICAO_UF AS Nome FROM GRLAUFED ORDER BY UNIDADE_FEDERACAO");
}

void ConsultaMunicipios(QLineEdit* estado) {
    ui::AbrePicker("frmGridAll", u("Selecione um Município"),
                   "SELECT MUNICIPIO AS Codigo, DESC_MUNICIPIO AS Nome FROM GRLAMUNI WHERE UNIDADE_FEDERACAO = ? "
                   "ORDER BY 1",
                   {AjustaLargura(estado->text(), LarguraEstado)});
}

} // namespace zeko::registers::servicos
