/*
 * Sets up query windows whose rows are picked by pairs of initial and final fields. One function
 * fills the window definition with the account, plan and period parts switched off, another wires
 * Enter and F2 on the fields, and a third runs the caller's existence test before a query goes on.
 * The fields must come pair by pair, in the order of their pickers.
 */
#include "registers/users/ConsultaFaixas.h"

#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/FlexGrid.h"

#include <QLineEdit>
#include <QPushButton>

namespace zeko::registers {

ui::ConsultaBase::Definicao ConsultaFaixas::definicao(const char* nome, const char* titulo, const char* itemMenu,
                                                      const char* legendaMenu, const char* codigoAjuda,
                                                      int cargaCabecalho) {
    Definicao d;
    d.nome = QString::fromUtf8(nome);
    d.titulo = QString::fromUtf8(titulo);
    d.itemMenu = QString::fromUtf8(itemMenu);
    d.legendaMenu = QString::fromUtf8(legendaMenu);
    d.codigoAjuda = QString::fromUtf8(codigoAjuda);
    d.camposConta = false;
    d.planoVisivel = false;
    d.periodo = Definicao::Periodo::Nenhum;
    d.cargaCabecalho = cargaCabecalho;
    d.dicaConsultar = QString::fromUtf8("Inicia a consulta com os parâmetros solicitados");
    return d;
}

void ConsultaFaixas::ligaFaixas(std::span<QLineEdit* const> campos, std::span<const Busca> buscas,
                                size_t semAspasDesde) {
    for (size_t i = 0; i < campos.size(); ++i) {
        QLineEdit* c = campos[i];
        if (i >= semAspasDesde) ui::TiraAspasAoSair({c});
        if (i + 1 < campos.size()) aoEnter(c);
        // Fields 0 and 1 take buscas[0], fields 2 and 3 take buscas[1], so one entry is needed per
        // pair. The F2 handler keeps its own copy, because the span may be gone when the key is
        // pressed.
        const Busca b = buscas[i / 2];
        aoF2(c, [b, c] { ui::AbrePicker(c, "frmGridAll", b.titulo, b.sql, b.valores); });
    }
    aoEnter(campos.back(), [this] {
        ui::FocaPrimeiroHabilitado({cmdConsultar, cmdFim});
        return false;
    });
}

bool ConsultaFaixas::existeNasFaixas(const std::function<bool()>& existe, QLineEdit* foco) {
    bool ha = false;
    try {
        ha = existe();
    } catch (const std::exception& e) {
        // When FalhaLeitura returns true no second message follows; otherwise `ha` is still false
        // and the refusal below is shown.
        if (ui::FalhaLeitura(e)) return false;
    }
    if (!ha) {
        grade()->hide();
        cmdImprimir->setEnabled(false);
        cmdGeraArq->setEnabled(false);
        return ui::Aviso(QString::fromUtf8("Não existe informação para os parâmetros informados."), foco);
    }
    return true;
}

} // namespace zeko::registers
