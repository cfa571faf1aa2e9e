#include "registers/finance/CodigosServicoJanela.h"

#include "common/Consultas.h"
#include "common/MostraErro.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/FormBase.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Messages.h"
#include "registers/finance/CodigosServico.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

namespace zeko::registers::servicos {

namespace {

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

void ConsultaEstados(QWidget* campo) {
    ui::AbrePicker(campo, "frmGridAll", "Selecione uma UF",
                   "SELECT UNIDADE_FEDERACAO AS Codigo, DESCRICAO_UF AS Nome FROM GRLAUFED ORDER BY UNIDADE_FEDERACAO");
}

void ConsultaMunicipios(QWidget* campo, QLineEdit* estado) {
    db::Params p;
    ui::AbrePicker(campo, "frmGridAll", u("Selecione um Município"),
                   ui::ListaMunicipios(AjustaLargura(estado->text(), LarguraEstado), p), p);
}

void LigaCoresChave(ui::FormBase* janela, const std::vector<std::pair<QLineEdit*, QLabel*>>& chave,
                    const std::function<void()>& aoPrimeiro) {
    QObject::connect(qApp, &QApplication::focusChanged, janela, [janela, chave, aoPrimeiro](QWidget*, QWidget* agora) {
        const QColor normal = janela->palette().color(QPalette::ButtonText);
        if (agora == chave.front().first) {
            ui::DesabilitaBotoesCadastro(janela);
            for (const auto& [campo, rotulo] : chave) ui::DefineCorTexto(rotulo, normal);
            aoPrimeiro();
            return;
        }
        for (const auto& [campo, rotulo] : chave)
            if (agora == campo) {
                ui::DesabilitaBotoesCadastro(janela);
                ui::DefineCorTexto(rotulo, normal);
            }
    });
}

void NavegaChave(ui::FormBase* janela, const std::vector<QLineEdit*>& campos, QStringList chave,
                 const std::function<db::Recordset(QStringList&)>& vizinho,
                 const std::function<void(const db::Recordset&)>& mostra) {
    try {
        const db::Recordset rs = vizinho(chave);
        for (std::size_t i = 0; i < campos.size(); ++i) campos[i]->setText(chave[qsizetype(i)]);
        if (!rs.eof()) mostra(rs);
    } catch (const std::exception& e) {
        if (ui::FalhaLeitura(e)) return;
    }
    ui::DesabilitaBotoesCadastro(janela);
    campos.front()->setFocus();
}

bool ExcluiSemPergunta(ui::FormBase* janela, const std::function<void()>& apaga, const QString& msgBloqueado,
                       const QString& msgAssociado) {
    GuardaJanela guarda(janela);
    ui::DesabilitaBotoesNavegacao(janela, "S");
    ui::DesabilitaBotoesCadastro(janela);
    try {
        ui::Ampulheta a;
        apaga();
    } catch (const std::exception& e) {
        switch (ui::ClassificaFalha(e, true)) {
        case ui::FalhaBanco::Associado:
            if (!msgAssociado.isEmpty()) ui::msgBox(msgAssociado, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
            break;
        case ui::FalhaBanco::Bloqueado: ui::msgBox(msgBloqueado, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation); break;
        case ui::FalhaBanco::Vazia: break;
        default:
            MostraErro(e);
            DescarregaJanelaPrincipal();
            return false;
        }
    }
    return !guarda.fechada();
}

} // namespace zeko::registers::servicos
