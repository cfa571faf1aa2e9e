// "Códigos de Retenção de Impostos": the federal withholding codes of the annual
// withholding return, shared by every company, for payees with a CNPJ ('PJ')
// and with a CPF ('PF'). Codes are kept with their four digits, as the parties'
// return data and the return read them ("561" is "0561"). A code the return
// data of any company names is not deleted.
#include "common/MostraErro.h"
#include "common/Consultas.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Formulario.h"
#include "common/ui/FrmCadastro.h"
#include "common/ui/Grade.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "registers/finance/Comissoes.h"
#include "registers/finance/OpcoesComissao.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zeko::registers {
namespace {

using namespace comissoes;

class frmTabRef : public ui::FrmCadastro {
public:
    explicit frmTabRef(QWidget* parent = nullptr)
        : FrmCadastro(parent),
          tipo_(this, "Formulario", "OptTipo", 0, {"DIRF"}, {}),
          grupo_(this, "Para", "OptGrupo", 0, {"CNPJ", "CPF"}, {}) {
        setObjectName("frmTabRef");
        setCodigoAjuda("114113");
        setWindowTitle(ui::LegendaJanela(u("Códigos de Retenção de Impostos")));
        defineRegistro({.tabela = "CODRECFED",
                        .chaves = {"Tipo", "Grupo", "Codigo"},
                        .chave = [this] { return db::Params{"DIRF", grupo(), codigo()}; },
                        .mostraAtual = [this] { PesquisaCodigo(); },
                        .aposGravar =
                            [this](ui::Operacao, bool) {
                                txtCodigo->setFocus();
                                CarregaGradeCodigos();
                            },
                        .msgExclusao = u("Código não pode ser excluído, há registros associados a ele.")});
        // The only form kind: shown chosen, never changed.
        tipo_.opcoes().first()->setObjectName("OptTipo");
        tipo_.escolhe(0);
        tipo_.habilita(false);
        grupo_.escolhe(0);
        auto* lay = new QGridLayout(this);
        lay->addWidget(tipo_.quadro(), 0, 0, 1, 2);
        lay->addWidget(grupo_.quadro(), 0, 2, 1, 2);
        const ui::CamposMontados c = ui::MontaCampos(
            this, lay, 1,
            {{.nome = "txtCódigo", .rotulo = "Código", .largura = 4, .dica = "Código de Retenção", .nomeRotulo = "lblCódigo"},
             {.nome = "txtDescrição", .rotulo = "Descrição", .largura = 70, .dica = "Descrição do rendimento", .colunas = 3}});
        ui::Liga(c, &txtCodigo, "txtCódigo", &txtDescricao, "txtDescrição", &lblCodigo, "lblCódigo");
        grdconsulta = criaGrade(lay, c.linha, 4,
                                u("Selecione o registro para alteração, a coluna para ordenação. F2-Copia seleção"));
        defineGradeCampos(grdconsulta, {{.coluna = 0, .controle = txtCodigo}, {.coluna = 1, .controle = txtDescricao}});
        const int fim = criaBotoes(lay, c.linha + 1,
                                   {.dicaIncluir = "Incluir um Código de Retenção",
                                    .dicaAlterar = "Alterar os dados do Código de Retençao",
                                    .dicaExcluir = "Excluir um Código de Retenção",
                                    .navegacao = true,
                                    .porLinha = 4});
        criaComentario(lay, fim, 4);
        navegacaoPropria([this] { navegaCodigo(true); }, [this] { navegaCodigo(false); });

        for (QRadioButton* b : grupo_.opcoes()) {
            aoEnterFoca(b, [this, b] {
                b->setChecked(true);
                CarregaGradeCodigos();
            });
            connect(b, &QRadioButton::clicked, this, [this] { CarregaGradeCodigos(); });
        }
        aoEnter(txtCodigo, [this] { return PesquisaCodigo(); });
        aoEnterFoca(txtDescricao, [this] { avancaParaGravar(); });
        ui::TiraAspasAoSair({txtDescricao});
        aoF2(txtCodigo, [this] {
            ui::AbrePicker(txtCodigo, "frmGridAll", u("Selecione um Código de Retenção "),
                           "SELECT Codigo  as Codigo, Descricao as Nome FROM CODRECFED WHERE Tipo = 'DIRF' ORDER BY "
                           "Grupo, Codigo ");
        });
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
            if (agora == txtCodigo) {
                ui::DesabilitaBotoesCadastro(this);
                CarregaGradeCodigos();
            } else if (grupo_.opcoes().contains(agora)) {
                CarregaGradeCodigos();
            }
        });
        ui::LigaGrade(
            grdconsulta, this, [this](int col) { ordem_.ordena(*grdconsulta, col); },
            [this](int r) { escolheLinha(r); });
        ui::DesabilitaBotoesCadastro(this);
        CarregaGradeCodigos();
    }

protected:
    void limpa() override {
        ui::Ampulheta a;
        ui::DesabilitaBotoesCadastro(this);
        ui::DefineCorTexto(lblCodigo, palette().color(QPalette::ButtonText));
        grupo_.escolhe(0);
        CarregaGradeCodigos();
        txtCodigo->clear();
        txtDescricao->clear();
        txtCodigo->setFocus();
    }

    bool valida() override {
        txtDescricao->setText(AjustaLargura(SemAspas(txtDescricao->text()), 70));
        if (!PesquisaCodigo()) return false;
        if (txtDescricao->text().trimmed().isEmpty())
            return ui::Aviso(u("Descrição inválida, não pode estar em branco"), txtCodigo);
        return true;
    }

    void escreve(ui::Operacao op) override {
        switch (op) {
        case ui::Operacao::Inclusao:
            banco().execute("INSERT INTO CODRECFED (Tipo, Grupo, Codigo, Descricao) VALUES ('DIRF', ?, ?, ?)",
                            {grupo(), codigo(), txtDescricao->text()});
            break;
        case ui::Operacao::Alteracao:
            banco().execute("UPDATE CODRECFED SET Descricao = ? WHERE Tipo = 'DIRF' AND Grupo = ? AND Codigo = ?",
                            {txtDescricao->text(), grupo(), codigo()});
            break;
        case ui::Operacao::Exclusao:
            // Counted inside the delete's transaction, over every company.
            if (UsosCodigoRetencao(grupo(), codigo()) > 0) {
                ui::msgBox(u("Código de Retenção não pode ser excluído, há registros associados a ele"),
                           ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
                return;
            }
            banco().execute("DELETE FROM CODRECFED WHERE Tipo = 'DIRF' AND Grupo = ? AND Codigo = ?",
                            {grupo(), codigo()});
            break;
        }
    }

    void mostraLinha(const db::Recordset& rs) override {
        grupo_.escolhe(rs["Grupo"].toString().trimmed() == "PJ" ? 0 : 1);
        txtCodigo->setText(rs["Codigo"].toString());
        txtDescricao->setText(SemBrancosFinais(rs["Descricao"].toString()));
    }

private:
    QString grupo() const { return grupo_.escolhida() == 1 ? "PF" : "PJ"; }
    QString codigo() const { return CodigoRetencao(SemAspas(txtCodigo->text())).value_or(txtCodigo->text()); }

    bool PesquisaCodigo() {
        const auto c = CodigoRetencao(SemAspas(txtCodigo->text()));
        if (!c) return ui::Aviso(u("Código de retenção inválido, verifique e corrija "), txtCodigo);
        txtCodigo->setText(*c);
        if (!leChave("SELECT * FROM CODRECFED WHERE Tipo = 'DIRF' AND Grupo = ? AND Codigo = ?", {grupo(), *c}))
            return false;
        ui::DefineCorTexto(lblCodigo, Qt::red);
        avanca(txtDescricao);
        return true;
    }

    // Both groups in one walk, by code; the group options follow the row shown.
    void navegaCodigo(bool anterior) {
        QString c = AjustaLargura(SemAspas(txtCodigo->text()), 4);
        const QString sql = anterior ? "SELECT * FROM CODRECFED WHERE Tipo = 'DIRF' AND Codigo < ? "
                                       "ORDER BY Grupo DESC, Codigo DESC"
                                     : "SELECT * FROM CODRECFED WHERE Tipo = 'DIRF' AND Codigo > ? "
                                       "ORDER BY Grupo, Codigo";
        try {
            db::Recordset rs = banco().snapshot(sql, {c});
            if (rs.eof()) rs = banco().snapshot(sql, {anterior ? QString("ZZZZ") : QString("    ")});
            if (!rs.eof()) {
                grupo_.escolhe(rs["Grupo"].toString().trimmed() == "PJ" ? 0 : 1);
                txtCodigo->setText(rs["Codigo"].toString());
                PesquisaCodigo();
                CarregaGradeCodigos();
            }
        } catch (const std::exception& e) {
            MostraErro(e);
            DescarregaJanelaPrincipal();
        }
    }

    void CarregaGradeCodigos() {
        const bool seguiu =
            ui::CarregaGrade(this, 2, {{"Código", 1}, {"Descrição", 1}}, [&](ui::LoteLinhas& lote) {
                db::Recordset rs = banco().snapshot(
                    "SELECT Codigo, Descricao FROM CODRECFED WHERE Tipo = 'DIRF' AND Grupo = ? ORDER BY Codigo",
                    {grupo()});
                lote.reserva(rs.recordCount());
                for (; !rs.eof(); rs.moveNext()) {
                    lote.novaLinha();
                    lote.celula(0, 1, rs["Codigo"].toString());
                    lote.celula(1, 1, SemBrancosFinais(rs["Descricao"].toString()));
                }
            });
        if (seguiu) ui::TerminaGrade(*grdconsulta, 2, 1);
    }

    void escolheLinha(int r) {
        if (mostraLinhaGrade(r) && txtCodigo->isEnabled()) PesquisaCodigo();
    }

    GrupoOpcoes tipo_, grupo_;
    QLineEdit *txtCodigo = nullptr, *txtDescricao = nullptr;
    QLabel* lblCodigo = nullptr;
    ui::FlexGrid* grdconsulta = nullptr;
    ui::OrdemGrade ordem_{ui::OrdemGrade::Textos(2)};
};

const ui::RegisterForm<frmTabRef> registraRef("frmTabRef");

} // namespace
} // namespace zeko::registers
