#include "company/CadastroSatelite.h"

#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "common/ui/Campos.h"
#include "common/ui/FormBase.h"
#include "company/CamposParametros.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::company {

EmpresaSatelite CriaEmpresaSatelite(QWidget* janela, QGridLayout* lay, int colunasNome) {
    lay->addWidget(new QLabel("Empresa", janela), 0, 0);
    EmpresaSatelite e;
    e.txtCodigo = new QLineEdit(janela);
    e.txtCodigo->setObjectName(QString::fromUtf8("txtCódigo"));
    e.txtNome = new QLineEdit(janela);
    e.txtNome->setObjectName("txtNome");
    lay->addWidget(e.txtCodigo, 0, 1);
    lay->addWidget(e.txtNome, 0, 2, 1, colunasNome);
    for (QLineEdit* c : {e.txtCodigo, e.txtNome}) {
        c->setReadOnly(true);
        c->setFocusPolicy(Qt::NoFocus);
    }
    return e;
}

BotoesCadastro CriaBotoesCadastro(ui::FormBase* janela, QGridLayout* lay, int linha, int colunas, const char* dicaIncluir,
                                  const char* dicaAlterar, const char* dicaExcluir) {
    auto botao = [&](const char* nome, const char* texto, const char* dica, int col) {
        auto* b = new QPushButton(QString::fromUtf8(texto), janela);
        b->setObjectName(nome);
        janela->setDica(b, QString::fromUtf8(dica));
        lay->addWidget(b, linha, col);
        return b;
    };
    BotoesCadastro b;
    b.cmdIncluir = botao("cmdIncluir", "&Incluir", dicaIncluir, 0);
    b.cmdAlterar = botao("cmdAlterar", "&Alterar", dicaAlterar, 1);
    b.cmdExcluir = botao("cmdExcluir", "&Excluir", dicaExcluir, 2);
    ++linha;
    b.cmdLimpar = botao("cmdLimpar", "&Limpar", "Cancelar a operação em andamento", 0);
    b.cmdFim = botao("cmdFim", "&Fim", "Terminar a execução do programa", 1);
    auto* lblComentario = new QLabel(janela);
    lblComentario->setObjectName(ui::NomeRotuloComentario);
    lay->addWidget(lblComentario, linha + 1, 0, 1, colunas);
    return b;
}

void GravaCadastro(QWidget* janela, const std::function<bool()>& valida, const std::function<void()>& escreve,
                   const std::function<void()>& limpar) {
    ui::DesabilitaBotoesNavegacao(janela, "N");
    if (valida && !valida()) {
        ui::HabilitaBotoesNavegacao(janela, "N");
        return;
    }
    ui::DesabilitaBotoesCadastro(janela);
    {
        Ampulheta a;
        try {
            db::Transaction tr(banco());
            escreve();
            tr.commit();
        } catch (const std::exception& e) {
            if (FalhaGravacao(e)) return;
        }
    }
    ui::HabilitaBotoesNavegacao(janela, "N");
    limpar();
}

} // namespace zeko::company
