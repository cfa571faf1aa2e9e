#include "taxfiles/RegistroLinhas.h"

#include "common/Sessao.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/FormBase.h"
#include "common/ui/Formulario.h"
#include "common/ui/Satelite.h"
#include "platform/ui/Messages.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::taxfiles {

BotoesLinhas CriaBotoesLinhas(ui::FormBase* janela, QGridLayout* lay, int linha) {
    const BotoesLinhas b{ui::CriaBotao(janela, "cmdContasApur", "Con&tas p/ Apur.",
                                       "Atualizar Contas Contábeis para apuração do registro "),
                         ui::CriaBotao(janela, "cmdCopia", "&Copia", "Copia registros por período "),
                         ui::CriaBotao(janela, "cmdRecalcula", "Calc&ula Período",
                                       "Calcula valores a partir de Contas Contábeis previamente associadas ")};
    lay->addWidget(b.cmdContasApur, linha, 0);
    lay->addWidget(b.cmdCopia, linha, 1);
    lay->addWidget(b.cmdRecalcula, linha, 2);
    return b;
}

RotulosPlano CriaRotulosPlano(ui::FormBase* janela, QGridLayout* lay) {
    const RotulosPlano r{ui::CriaRotulo(janela, "txtDescriçãoPlano"), ui::CriaRotulo(janela, "txtMoedaPlano")};
    auto* linha = new QHBoxLayout;
    linha->addWidget(ui::CriaRotulo(janela, "lblDescriçãoPlano", "Descrição"));
    linha->addWidget(r.descricao, 1);
    linha->addWidget(ui::CriaRotulo(janela, "lblMoedaPlano", "Moeda"));
    linha->addWidget(r.moeda);
    lay->addLayout(linha, 0, 2, 1, 3);
    return r;
}

PassoChave PassoNaChave(const QStringList& colunas, const QStringList& valores, bool anterior) {
    const QString op = anterior ? "<" : ">";
    PassoChave p;
    // From the last column out: "(A > ? OR (A = ? AND <the rest>))".
    QString resto = colunas.last() + " " + op + " ?";
    for (qsizetype i = colunas.size() - 2; i >= 0; --i)
        resto = QString("(%1 %2 ? OR (%1 = ? AND %3))").arg(colunas[i], op, resto);
    p.depois = " AND " + resto;
    for (qsizetype i = 0; i < colunas.size(); ++i) {
        p.valores.push_back(valores[i]);
        if (i + 1 < colunas.size()) p.valores.push_back(valores[i]);
    }
    p.ordem = " ORDER BY " + colunas.join(anterior ? " DESC, " : ", ") + (anterior ? " DESC" : "");
    return p;
}

void AbreContasLinha(ui::FormBase* janela, QPushButton* cmdContasApur, const std::function<bool()>& valida,
                     const char* satelite, const std::function<CamposSatelite()>& campos) {
    if (!cmdContasApur->isEnabled()) return;
    ui::DesabilitaBotoesNavegacao(janela, "S");
    if (valida()) {
        const CamposSatelite valores = campos();
        if (QWidget* s = ui::Satelite::abre(satelite, janela))
            for (const auto& [nome, valor] : valores)
                if (auto* x = s->findChild<QLineEdit*>(nome)) x->setText(valor);
    }
    ui::HabilitaBotoesNavegacao(janela, "S");
}

bool ConfirmaExclusaoLinha(const PeriodoLinhas& p, const QString& linha) {
    int contas = 0;
    try {
        contas = ContasDaLinha(banco(), p, linha);
    } catch (const std::exception& e) {
        ui::FalhaLeitura(e);
        return false;
    }
    return contas == 0 ||
           ui::msgBox(QString::fromUtf8("Registro possui Contas Contábeis associadas.\nDeseja prosseguir com a exclusão? "),
                      ui::MsgButtons::YesNo, ui::MsgIcon::Exclamation, QString::fromUtf8("ATENÇÃO!!!"),
                      2) == ui::MsgResult::Yes;
}

void AbrePlanosComLinhas(const Demonstrativo& d) {
    ui::AbrePicker("frmGridAll", "Selecione um Plano", SqlPlanos(d), {sessao().EmpresaCodigo});
}

bool TeclaPlanosComLinhas(QKeyEvent* evento, QWidget* controle, QWidget* plano, const Demonstrativo& d) {
    if (evento->key() != Qt::Key_F3 || controle != plano) return false;
    AbrePlanosComLinhas(d);
    return true;
}

} // namespace zeko::taxfiles
