#include "accounting/chart/PlanoFerramenta.h"

#include "common/Consultas.h"
#include "common/Conversoes.h"
#include "common/Textos.h"
#include "common/ui/Formulario.h"
#include "common/ui/Cadastro.h"
#include "common/ui/ExecucaoProcesso.h"
#include "common/MostraErro.h"

#include <QLineEdit>
#include <QPushButton>

namespace zeko::accounting {

bool PlanoFerramentaAceito(CampoPlano plano, bool& invalido, const std::function<void(const QString&)>& falha) {
    plano.naoCadastrado = MsgPlanoFerramenta;
    return ConferePlano(plano, invalido, falha) == PlanoConferido::Aceito;
}

std::optional<codigo::Conta> ContaNumericaDigitada(QLineEdit* campo) {
    const QString texto = SemAspas(campo->text());
    try {
        if (!(TextoParaValor(texto) > Money())) return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt; // any other text counts as zero
    }
    codigo::Conta conta(texto.trimmed());
    ui::MostraCodigo(campo, conta.texto());
    return conta;
}

void ExecutaFerramenta(QWidget* janela, QPushButton* botao, QWidget* foco, bool& silencio,
                       const std::function<bool()>& valida, const std::function<void()>& obra) {
    const auto silenciosa = [&] {
        silencio = true;
        const bool aceita = valida();
        silencio = false;
        return aceita;
    };
    ui::ExecutaProcesso(janela, silenciosa, [&](const GuardaJanela&) {
        botao->setEnabled(false);
        {
            ui::Ampulheta a;
            try {
                obra();
            } catch (const std::exception& e) {
                if (ui::FalhaGravacao(e)) return false;
            }
        }
        foco->setFocus();
        botao->setEnabled(false);
        return true;
    });
}

} // namespace zeko::accounting
