#include "taxfiles/RegistroLinhas.h"

#include "common/Sessao.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/FormBase.h"
#include "common/ui/Formulario.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Satelite.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Messages.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::taxfiles {
namespace {

struct BotoesLinhas {
    QPushButton *cmdContasApur, *cmdCopia, *cmdRecalcula;
};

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

} // namespace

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

ui::Campo CampoPlanoLinhas() {
    return {"txtCódigoPlano", "Plano", 3,
            "Código do Plano de Contas. F2 - Consulta Planos de Contas. F3 - Consulta Planos de Contas com "
            "Demostrativo. ",
            ui::TipoCampo::Texto, nullptr, 1, 1, "lblCódigoPlano"};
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

bool JanelaLinhas::teclaPrevia(QKeyEvent* evento, QWidget* controle) {
    if (evento->key() != Qt::Key_F3 || controle != chaves_[0]) return FrmCadastro::teclaPrevia(evento, controle);
    AbrePlanosComLinhas(demonstrativo_);
    return true;
}

void JanelaLinhas::excluiLinha() {
    const auto linha = linhaMostrada();
    if (!linha) return;
    if (ConfirmaExclusaoLinha(linha->first, linha->second)) grava(ui::Operacao::Exclusao);
    else chaves_[2]->setFocus();
}

void JanelaLinhas::abreContas() {
    if (!cmdContasApur->isEnabled()) return;
    ui::DesabilitaBotoesNavegacao(this, "S");
    bool valido;
    {
        EmValidacao v(this);
        valido = valida();
    }
    if (valido) {
        const CamposSatelite valores = camposContas();
        if (QWidget* s = ui::Satelite::abre(satContas_, this))
            for (const auto& [nome, valor] : valores)
                if (auto* x = s->findChild<QLineEdit*>(nome)) x->setText(valor);
    }
    ui::HabilitaBotoesNavegacao(this, "S");
}

void JanelaLinhas::montaGradeBotoes(QGridLayout* lay, int linha, int colunas, const std::array<QWidget*, 3>& chaves,
                                    const std::array<QLabel*, 3>& rotulos) {
    chaves_ = chaves;
    rotulosChave_ = rotulos;
    grade_ = criaGrade(lay, linha, colunas,
                       QString::fromUtf8("Selecione o registro para alteração, a coluna para ordenação. F2-Copia seleção"));
    const int fim = criaBotoes(lay, linha + 1,
                               {"Incluir um registro", "Alterar um registro", "Excluir um registro", true, colunas});
    const BotoesLinhas b = CriaBotoesLinhas(this, lay, fim);
    cmdContasApur = b.cmdContasApur;
    cmdCopia = b.cmdCopia;
    cmdRecalcula = b.cmdRecalcula;
    criaComentario(lay, fim + 1, colunas);
    cmdAlterar->setText("&Altera");

    ui::LigaGrade(
        grade_, this, [this](int col) { ordem_.ordena(*grade_, col); }, [this](int l) { escolheLinha(l); });
    aoF2(grade_, [this] { ui::CopiaGradeAreaTransferencia(*grade_); });
    navegacaoPropria([this] { navegaLinha(true); }, [this] { navegaLinha(false); });
    exclusaoPropria([this] { excluiLinha(); });
    connect(cmdContasApur, &QPushButton::clicked, this, [this] { abreContas(); });
    connect(qApp, &QApplication::focusChanged, this, [this, chaves](QWidget*, QWidget* agora) {
        for (int i = 0; i < 3; ++i)
            if (agora == chaves[i]) entraChave(i);
    });
}

void JanelaLinhas::marcaChave(int ordem) { ui::DefineCorTexto(rotulosChave_[ordem], Qt::red); }

void JanelaLinhas::desmarcaChaves(int desde) {
    for (int i = desde; i < 3; ++i) ui::DefineCorTexto(rotulosChave_[i], palette().color(QPalette::ButtonText));
}

void JanelaLinhas::entraChave(int ordem) {
    desabilitaLinha();
    desmarcaChaves(ordem);
    if (ordem == 0) carregaGrade();
}

void JanelaLinhas::habilitaLinha(bool existe) {
    cmdIncluir->setEnabled(!existe);
    for (QPushButton* b : {cmdAlterar, cmdExcluir, cmdContasApur}) b->setEnabled(existe);
}

void JanelaLinhas::desabilitaLinha() {
    for (QPushButton* b : {cmdIncluir, cmdAlterar, cmdExcluir, cmdContasApur}) b->setEnabled(false);
}

bool JanelaLinhas::planoConferido(QWidget* proximo) {
    marcaChave(0);
    if (!validando()) {
        carregaGrade();
        proximo->setFocus();
    }
    return true;
}

bool JanelaLinhas::achaVizinha(const QString& base, const PassoChave& passo, const std::function<void()>& aoRodar,
                               const std::function<void(const db::Recordset&)>& achada) {
    try {
        db::Params valores{sessao().EmpresaCodigo};
        valores.insert(valores.end(), passo.valores.begin(), passo.valores.end());
        db::Recordset rs = banco().snapshot(base + passo.depois + passo.ordem, valores);
        if (rs.eof()) {
            if (aoRodar) aoRodar();
            rs = banco().snapshot(base + passo.ordem, {sessao().EmpresaCodigo});
        }
        if (rs.eof()) return false;
        achada(rs);
        return true;
    } catch (const std::exception& e) {
        ui::FalhaLeitura(e);
        return false;
    }
}

} // namespace zeko::taxfiles
