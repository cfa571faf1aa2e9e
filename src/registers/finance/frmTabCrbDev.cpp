// "Parâmetros para Devolução de Recebimento": how the receivables module books
// the return of a receipt (one PARAMCRBDEV row per company): the document,
// application and expense category of the bank reversal, and the unit,
// document, application and revenue category of the title created again.
#include "common/Consultas.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/Formulario.h"
#include "common/ui/FrmParametro.h"
#include "common/ui/Quadros.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "registers/finance/ParametrosPagarCampos.h"
#include "registers/finance/ParametrosReceber.h"
#include "registers/units/PickerMarcado.h"
#include "common/MostraErro.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::registers {
namespace {

QString empresa() { return sessao().EmpresaCodigo; }

class frmTabCrbDev : public ui::FrmParametro {
public:
    explicit frmTabCrbDev(QWidget* parent = nullptr) : FrmParametro(parent) {
        setObjectName("frmTabCrbDev");
        setCodigoAjuda("114121");
        setWindowTitle(ui::LegendaJanela(u("Parâmetros para Devolução de Recebimento")));
        defineRegistro({.tabela = "PARAMCRBDEV",
                        .chaves = {"CodigoEmp"},
                        .chave = [] { return db::Params{empresa()}; },
                        .msgExclusao = u("Informações não podem ser excluídas, há registros associados a elas."),
                        .pontoBloqueioExclusao = true});
        auto* lay = new QGridLayout(this);
        lay->addWidget(ui::CriaRotulo(this, "lblTitulo", "Informações para criação do Titulo"), 0, 0, 1, 3);
        const ui::CamposMontados c = ui::MontaCampos(
            this, lay, 1,
            {{.nome = "txtUnidadeDestino", .rotulo = "Unidade", .largura = 8, .dica = "Informe o Código da Unidade da Empresa Destino. F2- Consulta Unidades "},
             {.nome = "txtDocumentoDestino", .rotulo = "Documento", .largura = 10, .dica = "Informe o Tipo do Documento para criação do titulo, deverá ser de seqüência automática. F2 - Consulta "
                                                                                           "Documentos"},
             {.nome = "txtAplicacaoDestino", .rotulo = "Aplicação", .largura = 15, .dica = "Informe o Código da Aplicação para classificação do titulo no destino. F2 - Consulta Aplicações"},
             {.nome = "txtCategoriaDestino", .rotulo = "Categoria", .largura = 2, .dica = "Informe uma categoria especifica para receita para classificar o titulo. F2 - Consulta Categorias"}});
        lay->addWidget(ui::CriaRotulo(this, "lblEstorno", "Informações para Estorno Bancário"), c.linha, 0, 1, 3);
        const ui::CamposMontados b = ui::MontaCampos(
            this, lay, c.linha + 1,
            {{.nome = "txtDocumentoBaixa", .rotulo = "Documento", .largura = 10, .dica = "Informe o Tipo do Documento para registro bancário do estorno, deverá ser de seqüência automática. F2 "
                                                                                         "- Consulta Documentos"},
             {.nome = "txtAplicacaoBaixa", .rotulo = "Aplicação", .largura = 15, .dica = "Informe o Código da Aplicação para classificação do estorno. F2 - Consulta Aplicações"},
             {.nome = "txtCategoriaBaixa", .rotulo = "Categoria", .largura = 2, .dica = "Informe o Código da Categoria de despesa para estorno bancário. F2 - Consulta Categorias"}});
        ui::Liga(c, &txtUnidadeDestino, "txtUnidadeDestino", &txtDocumentoDestino, "txtDocumentoDestino",
                 &txtAplicacaoDestino, "txtAplicacaoDestino", &txtCategoriaDestino, "txtCategoriaDestino");
        ui::Liga(b, &txtDocumentoBaixa, "txtDocumentoBaixa", &txtAplicacaoBaixa, "txtAplicacaoBaixa",
                 &txtCategoriaBaixa, "txtCategoriaBaixa");
        RotulosDescricao(this, lay,
                         {{&rotulos_[0], "lblUnidadeDestino", 1},
                          {&rotulos_[1], "lblDocumentoDestino", 2},
                          {&rotulos_[2], "lblAplicacaoDestino", 3},
                          {&rotulos_[3], "lblCategoriaDestino", 4},
                          {&rotulos_[4], "lblDocumentoBaixa", 6},
                          {&rotulos_[5], "lblAplicacaoBaixa", 7},
                          {&rotulos_[6], "lblCategoriaBaixa", 8}});
        auto* botoes = new QGridLayout;
        lay->addLayout(botoes, b.linha, 0, 1, 3);
        criaBotoes(botoes, 0,
                   {.dicaIncluir = "Incluir os parâmetros para Devolução de Recebimentos",
                    .dicaAlterar = "Alterar os parâmetros para Devolução de Recebimentos",
                    .dicaExcluir = "Excluir os parâmetros para Devolução de Recebimentos"});
        criaComentario(lay, b.linha + 1, 3);

        const QList<QLineEdit*> ordem = campos();
        for (int i = 0; i < ordem.size(); ++i)
            aoEnterFoca(ordem[i], [this, i] {
                if (!verifica(i)) return;
                if (i + 1 < 7) avanca(campos()[i + 1]);
                else avancaParaGravar();
            });
        aoF2(txtUnidadeDestino, [this] {
            db::Params p;
            ui::AbrePicker(txtUnidadeDestino, "frmGridAll", u("Selecione uma Unidade para o Registro"), ui::ListaUnidades(empresa(), p), p);
        });
        aoF2(txtDocumentoDestino, [this] { AbreDocumentosParametro(txtDocumentoDestino, "CheckTipo(1)", {8, 9}); });
        aoF2(txtDocumentoBaixa, [this] { AbreDocumentosParametro(txtDocumentoBaixa, "CheckTipo(2)", {8, 12}); });
        for (QLineEdit* e : {txtAplicacaoDestino, txtAplicacaoBaixa})
            aoF2(e, [e] { AbrePickerMarcado(e, u("frmGridAplicação"), {"CheckTipo(2)"}); });
        aoF2(txtCategoriaDestino, [this] {
            AbrePickerMarcado(txtCategoriaDestino, "frmGridCategoria", {"CheckTipo(2)"}, u("Selecione uma Categoria para o Registro"));
        });
        aoF2(txtCategoriaBaixa, [this] {
            AbrePickerMarcado(txtCategoriaBaixa, "frmGridCategoria", {"CheckTipo(1)"}, u("Selecione uma Categoria para o Estorno"));
        });

        ui::OrdemTab(QList<QWidget*>(ordem.begin(), ordem.end()) +
                     QList<QWidget*>{cmdIncluir, cmdExcluir, cmdAlterar, cmdLimpar, cmdFim});
        CarregaParametros();
        txtUnidadeDestino->setFocus();
    }

protected:
    bool leParametros() override {
        const db::Recordset rs = banco().snapshot("SELECT * FROM PARAMCRBDEV WHERE CodigoEmp = ? ", {empresa()});
        // Without a row the fields keep what they hold (the values just deleted).
        if (rs.eof()) {
            esqueceCarregada();
            return false;
        }
        const char* colunas[] = {"CodigoUnidade", "CodigoDocumento", "CodigoAplicacao", "CodigoCategoria",
                                 "DoctoDevolucao", "AplicacaoDevolucao", "CategoriaDevolucao"};
        const QList<QLineEdit*> ordem = campos();
        for (int i = 0; i < 7; ++i) ordem[i]->setText(rs[colunas[i]].toString());
        auto mostra = [](QLabel* l, const Descricao& d) { l->setText(d ? SemBrancosFinais(*d) : QString()); };
        mostra(rotulos_[0], Mostrado(ObtemDescricaoUnidade(empresa(), txtUnidadeDestino->text(), "E")));
        mostra(rotulos_[1], Mostrado(ObtemDescricaoDocumento(empresa(), txtDocumentoDestino->text())));
        mostra(rotulos_[2], Mostrado(ObtemDescricaoAplicacao(txtAplicacaoDestino->text(), "N")));
        mostra(rotulos_[3], Mostrado(ObtemDescricaoCategoria(txtCategoriaDestino->text())));
        mostra(rotulos_[4], Mostrado(ObtemDescricaoDocumento(empresa(), txtDocumentoBaixa->text())));
        mostra(rotulos_[5], Mostrado(ObtemDescricaoAplicacao(txtAplicacaoBaixa->text(), "N")));
        mostra(rotulos_[6], Mostrado(ObtemDescricaoCategoria(txtCategoriaBaixa->text())));
        guardaCarregada();
        return true;
    }
    QWidget* primeiroCampo() const override { return txtUnidadeDestino; }

    void limpa() override {
        for (QLineEdit* e : campos()) e->clear();
        for (QLabel* l : rotulos_) l->clear();
        FrmParametro::limpa();
    }

    void aposGravar(ui::Operacao, bool gravou) override { recarregaSeGravou(gravou); }

    bool valida() override {
        for (int i = 0; i < 7; ++i)
            if (!verifica(i)) return false;
        return true;
    }

    void escreve(ui::Operacao op) override {
        db::Database& db = banco();
        if (op == ui::Operacao::Exclusao) {
            db.execute("DELETE FROM PARAMCRBDEV WHERE CodigoEmp = ?", {empresa()});
            return;
        }
        db::Params v;
        for (QLineEdit* e : campos()) v.emplace_back(e->text());
        v.emplace_back(ui::HojeServidor());
        v.emplace_back(sessao().UsuarioMatricula);
        v.emplace_back(empresa());
        if (op == ui::Operacao::Inclusao)
            db.execute("INSERT INTO PARAMCRBDEV (CodigoUnidade, CodigoDocumento, CodigoAplicacao, CodigoCategoria, "
                       "DoctoDevolucao, AplicacaoDevolucao, CategoriaDevolucao, DataAtual, CodigoMatricula, "
                       "CodigoEmp) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       v);
        else
            db.execute("UPDATE PARAMCRBDEV SET CodigoUnidade = ?, CodigoDocumento = ?, CodigoAplicacao = ?, "
                       "CodigoCategoria = ?, DoctoDevolucao = ?, AplicacaoDevolucao = ?, CategoriaDevolucao = ?, "
                       "DataAtual = ?, CodigoMatricula = ? WHERE CodigoEmp = ?",
                       v);
    }

private:
    QList<QLineEdit*> campos() const {
        return {txtUnidadeDestino, txtDocumentoDestino, txtAplicacaoDestino, txtCategoriaDestino,
                txtDocumentoBaixa, txtAplicacaoBaixa, txtCategoriaBaixa};
    }

    // The field checks in the window's order; the title's application must
    // permit receivables in the typed unit, the reversal's in some unit.
    bool verifica(int i) {
        switch (i) {
        case 0:
            return ConfereUnidadePagar(txtUnidadeDestino, rotulos_[0], u("Unidade não cadastrada. Verifique e corrija"));
        case 1:
            return ConfereDocumentoAutomatico(txtDocumentoDestino, rotulos_[1], empresa(), "1", {"1", "2"},
                                              u("Documento inválido. Não pode estar em branco"),
                                              u("Documento de registro não cadastrado. Verifique e corrija"));
        case 2:
            return ConfereAplicacaoReceber(txtAplicacaoDestino, rotulos_[2], empresa(), txtUnidadeDestino->text());
        case 3: return ConfereCategoriaGrupo(txtCategoriaDestino, rotulos_[3], 'R');
        case 4:
            return ConfereDocumentoAutomatico(txtDocumentoBaixa, rotulos_[4], empresa(), "2", {"1", "4"},
                                              u("Documento de estorno inválido. Não pode estar em branco."),
                                              u("Documento de estorno não cadastrado. Verifique e corrija."));
        case 5: return ConfereAplicacaoReceber(txtAplicacaoBaixa, rotulos_[5], empresa(), QString());
        default: return ConfereCategoriaGrupo(txtCategoriaBaixa, rotulos_[6], 'D');
        }
    }

    QLineEdit *txtUnidadeDestino, *txtDocumentoDestino, *txtAplicacaoDestino, *txtCategoriaDestino,
        *txtDocumentoBaixa, *txtAplicacaoBaixa, *txtCategoriaBaixa;
    QLabel* rotulos_[7];
};

const ui::RegisterForm<frmTabCrbDev> registro("frmTabCrbDev");

} // namespace
} // namespace zeko::registers
