// "Categorias x Códigos de Serviços para NFS-e": for a revenue category and a
// municipality, the municipal service code its service invoices carry there
// (CodNFSE, shared by every company). The window keeps one code per category
// and municipality: a second one is offered as a change of the first.
#include "common/Consultas.h"
#include "common/MostraErro.h"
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
#include "registers/finance/AssociacaoMunicipio.h"
#include "registers/finance/CodigosServico.h"
#include "registers/finance/CodigosServicoJanela.h"
#include "registers/units/PickerMarcado.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::registers {
namespace {

using namespace zeko::ui;
namespace sv = servicos;

const QColor Vermelho(Qt::red);
constexpr int LarguraCodigo = 8;

class frmTabCodNFSE : public sv::AssociacaoMunicipio {
public:
    explicit frmTabCodNFSE(QWidget* parent = nullptr) : AssociacaoMunicipio(parent) {
        setObjectName("frmTabCodNFSE");
        setCodigoAjuda("1141236");
        setWindowTitle(LegendaJanela(u("Categorias x Códigos de Serviços para NFS-e")));
        defineRegistro({.tabela = "CodNFSE",
                        .chaves = {"Categoria", "Estado", "Cidade"},
                        .chave = [this] { return db::Params{categoria(), estado(), cidade()}; },
                        .mostraAtual = [this] { verificaCodigo(); },
                        .aposGravar =
                            [this](Operacao, bool) {
                                carregaGrade();
                                txtCategoria->setFocus();
                            },
                        .msgExclusao = u("Categoria/Código de serviço não pode ser excluído, há registros associados a ele."),
                        .pontoBloqueioExclusao = true});
        auto* lay = new QGridLayout(this);
        const CamposMontados c = MontaCampos(
            this, lay, 0,
            {{.nome = "txtCategoria", .rotulo = "Categoria", .largura = 2, .dica = "Informe o Código da Categoria de receita, F2 - Consulta Categorias de receita, F3 - Consulta Categorias "
                                                                                   "já informadas",
              .nomeRotulo = "lblCategoria"},
             {.nome = "txtCódigo", .rotulo = "UF", .largura = 2, .dica = "Sigla da Unidade de Federação, F2 - Consulta UFs, F3 - Consulta UFs já informadas", .nomeRotulo = "lblCódigo"},
             {.nome = "txtMunicipio", .rotulo = "Município", .largura = 30, .dica = "Descrição Abreviada do Município, F2 - Consulta Municípios na UF informada , F3 - Consulta Municipios "
                                                                                    "já informados",
              .nomeRotulo = "lblMunicipio"},
             {.nome = "txtCodNFSe", .rotulo = "Código do Serviço", .largura = LarguraCodigo, .dica = "Informe o código do serviço, F2 - Consulta Códigos do Serviços, F3 - Consulta Códigos do Serviços já "
                                                                                                     "informados",
              .nomeRotulo = "lblCodNFSe"}});
        Liga(c, &txtCategoria, "txtCategoria", &txtCodigo, "txtCódigo", &txtMunicipio, "txtMunicipio", &txtCodNFSe,
             "txtCodNFSe", &lblCategoria, "lblCategoria", &lblCodigo, "lblCódigo",
             &lblMunicipio, "lblMunicipio", &lblCodNFSe, "lblCodNFSe");
        // The service's description, shown whole: nothing reads it back.
        lay->addWidget(CriaRotulo(this, "lblDescrição", "Descrição"), c.linha, 0);
        txtDescricao = new QLineEdit(this);
        txtDescricao->setObjectName(u("txtDescrição"));
        txtDescricao->setReadOnly(true);
        txtDescricao->setFocusPolicy(Qt::NoFocus);
        lay->addWidget(txtDescricao, c.linha, 1, 1, 3);
        criaDescricao(lay, "lblDescCategoria");
        grdconsulta = criaGrade(lay, c.linha + 1, 4,
                                u("Selecione o registro para alteração, selecione a coluna para ordenação. F2-Copia "
                                  "seleção"));
        defineGradeChave(txtCategoria, {txtCodNFSe, txtDescricao});
        const int fim = criaBotoes(lay, c.linha + 2,
                                   {.dicaIncluir = "Associar um Código de serviço a uma categoria de receita",
                                    .dicaAlterar = "Alterar o código de serviço para a categoria de receita",
                                    .dicaExcluir = "Excluir uma associação de Código de serviço a categoria de receita",
                                    .navegacao = true,
                                    .porLinha = 4});
        criaComentario(lay, fim, 4);
        ligaChave();
        aoEnter(txtCategoria, [this] { return verificaCategoria(); });
        aoEnter(txtCodNFSe, [this] { return verificaCodigo(); });
        aoF2(txtCategoria, [this] {
            AbrePickerMarcado(txtCategoria, "frmGridCategoria", {"CheckTipo(2)"}, u("Selecione uma Categoria de Receita"));
        });
        aoF2(txtCodNFSe, [this] {
            AbrePicker(txtCodNFSe, "frmGridAll", u("Selecione um Código de Serviço"),
                       "SELECT CodNFSE AS Codigo, Descricao AS Nome FROM CodRecMun WHERE Estado = ? AND Cidade = ? "
                       "ORDER BY 1",
                       {estado(), cidade()});
        });
        sv::LigaCoresChave(this,
                           {{txtCategoria, lblCategoria},
                            {txtCodigo, lblCodigo},
                            {txtMunicipio, lblMunicipio},
                            {txtCodNFSe, lblCodNFSe}},
                           [this] { carregaGrade(); });
        LigaGrade(
            grdconsulta, this, [this](int coluna) { OrdenaColunaGrade(*grdconsulta, coluna, ascendente_); },
            [this](int r) { escolheLinha(r); });
        DesabilitaBotoesCadastro(this);
        carregaGrade();
    }

protected:
    bool teclaPrevia(QKeyEvent* evento, QWidget* controle) override {
        if (evento->key() != Qt::Key_F3) return FrmCadastro::teclaPrevia(evento, controle);
        consultaInformados(controle);
        return true;
    }

    bool valida() override {
        return verificaCategoria() && verificaEstado() && verificaMunicipio() && verificaCodigo();
    }

    void escreve(Operacao op) override {
        const sv::Escrita e = op == Operacao::Inclusao ? sv::Escrita::Inclui : sv::Escrita::Altera;
        if (sv::GravaAssociacao(e, categoria(), estado(), cidade(), codigo()) == sv::Resultado::SemPai)
            Aviso(u("Código de serviço não cadastrado para a UF e Município informado, verifique e corrija."),
                  txtCodNFSe);
    }

    void mostraLinha(const db::Recordset& rs) override {
        txtCategoria->setText(AjustaLargura(rs["Categoria"].toString(), 2));
        txtCodigo->setText(AjustaLargura(rs["Estado"].toString(), sv::LarguraEstado));
        txtMunicipio->setText(AjustaLargura(rs["Cidade"].toString(), sv::LarguraCidade));
        txtCodNFSe->setText(AjustaLargura(rs["CodNFSE"].toString(), LarguraCodigo));
        mostraDescricoes();
    }

    void limpa() override {
        limpaChave({lblCategoria, lblCodigo, lblMunicipio, lblCodNFSe},
                   {txtCategoria, txtCodigo, txtMunicipio, txtCodNFSe, txtDescricao});
    }

private:
    QString categoria() const { return AjustaLargura(txtCategoria->text(), 2); }
    QString codigo() const { return AjustaLargura(txtCodNFSe->text(), LarguraCodigo); }

    void mostraDescricoes() {
        txtDescricao->setText(Mostrado(ObtemDescricaoServicoMunicipal(estado(), cidade(), codigo())).value_or(QString()));
        lblDescricaoChave->setText(Mostrado(ObtemDescricaoCategoria(categoria())).value_or(QString()));
    }

    bool verificaCategoria() {
        return verificaPrimeira(
            txtCategoria, lblCategoria, 2, "Código de Categoria inválido, não pode estar em branco.",
            "SELECT Nome FROM Categoria WHERE Codigo = ? AND Grupo = 'R'",
            [this] { return db::Params{categoria()}; },
            "Código de Categoria de receita não cadastrado, verifique e corrija.");
    }

    bool verificaMunicipio() override {
        if (!sv::ConfereMunicipio(txtCodigo, txtMunicipio)) return false;
        DefineCorTexto(lblMunicipio, Vermelho);
        avanca(txtCodNFSe);
        return true;
    }

    bool verificaCodigo() {
        txtDescricao->clear();
        if (txtCodNFSe->text().trimmed().isEmpty())
            return Aviso(u("Código de serviço inválido, deverá ser informado."), txtCodNFSe);
        txtCodNFSe->setText(AjustaLargura(SemAspas(txtCodNFSe->text()), LarguraCodigo));
        db::Recordset servico, outro, rs;
        try {
            servico = banco().snapshot("SELECT CodNFSE FROM CodRecMun WHERE Estado = ? AND Cidade = ? AND CodNFSE = ?",
                                       {estado(), cidade(), codigo()});
            if (!servico.eof()) {
                outro = banco().snapshot("SELECT CodNFSE FROM CodNFSE WHERE Categoria = ? AND Estado = ? AND Cidade = ? "
                                         "AND CodNFSE <> ?",
                                         {categoria(), estado(), cidade(), codigo()});
                if (outro.eof())
                    rs = banco().snapshot("SELECT * FROM CodNFSE WHERE Categoria = ? AND Estado = ? AND Cidade = ? "
                                          "AND CodNFSE = ?",
                                          {categoria(), estado(), cidade(), codigo()});
            }
        } catch (const std::exception& e) {
            if (FalhaLeitura(e)) return false;
        }
        if (servico.eof())
            return Aviso(u("Código de serviço não cadastrado para a UF e Município informado, verifique e corrija."),
                         txtCodNFSe);
        txtDescricao->setText(Mostrado(ObtemDescricaoServicoMunicipal(estado(), cidade(), codigo())).value_or(QString()));
        if (!outro.eof()) {
            if (msgBox(u("Categoria já esta associada a outro Código de serviço para a UF e Município informado.\n\r"
                         "Deseja prosseguir com a alteração? "),
                       MsgButtons::YesNo, MsgIcon::Exclamation, u("ATENÇÃO!!!"), 2) != MsgResult::Yes) {
                txtCodNFSe->setFocus();
                return false;
            }
            cmdIncluir->setEnabled(false);
            cmdAlterar->setEnabled(true);
            cmdExcluir->setEnabled(false);
        } else {
            chaveLida(rs);
        }
        DefineCorTexto(lblCodNFSe, Vermelho);
        avancaParaGravar();
        return true;
    }

    // "&Excluir": the association of the four fields, with no question.
    void exclui() override {
        if (!sv::ExcluiSemPergunta(
                this, [this] { sv::GravaAssociacao(sv::Escrita::Exclui, categoria(), estado(), cidade(), codigo()); },
                msgBloqueado(Operacao::Exclusao), msgExclusaoRecusada()))
            return;
        txtCategoria->setFocus();
        HabilitaBotoesNavegacao(this, "S");
    }

    void percorre(bool anterior) override {
        sv::NavegaChave(
            this, {txtCategoria, txtCodigo, txtMunicipio, txtCodNFSe},
            {AjustaLargura(SemAspas(txtCategoria->text()), 2), AjustaLargura(SemAspas(txtCodigo->text()), 2), cidade(),
             codigo()},
            [anterior](QStringList& k) {
                return sv::Vizinho("CodNFSE", {"Categoria", "Estado", "Cidade", "CodNFSE"}, k,
                                   {"ZZ", "ZZ", QString(sv::LarguraCidade, 'Z'), QString(LarguraCodigo, 'Z')}, anterior);
            },
            [this](const db::Recordset& rs) { mostraCarregada([&] { mostraLinha(rs); }); });
    }

    // F3: the values the associations already name.
    void consultaInformados(QWidget* foco) {
        if (foco == grdconsulta) {
            CopiaGradeAreaTransferencia(*grdconsulta);
        } else if (foco == txtCategoria) {
            AbrePicker(foco, "frmGridAll", {.titulo = u("Selecione uma Categoria de Receita"), .sql = "SELECT DISTINCT C.Codigo AS Codigo, C.Nome AS Nome FROM Categoria C "
                                                                                                      "WHERE C.Grupo = 'R' AND EXISTS (SELECT 1 FROM CodNFSE A WHERE A.Categoria = C.Codigo) ORDER BY 1",
                                            .ordemTexto = true});
        } else if (foco == txtCodigo) {
            AbrePicker(foco, "frmGridAll", "Selecione uma UF",
                       "SELECT DISTINCT U.UNIDADE_FEDERACAO AS Codigo, U.DESCRICAO_UF AS Nome FROM GRLAUFED U "
                       "WHERE EXISTS (SELECT 1 FROM CodNFSE A WHERE A.Estado = U.UNIDADE_FEDERACAO) ORDER BY 1");
        } else if (foco == txtMunicipio) {
            AbrePicker(foco, "frmGridAll",
                       {.titulo = u("Selecione um Município"),
                        .sql = "SELECT DISTINCT M.MUNICIPIO AS Codigo, M.DESC_MUNICIPIO AS Nome FROM GRLAMUNI M "
                               "WHERE M.UNIDADE_FEDERACAO = ? AND EXISTS (SELECT 1 FROM CodNFSE A "
                               "WHERE A.Estado = M.UNIDADE_FEDERACAO AND A.Cidade = M.MUNICIPIO) ORDER BY 1",
                        .parametros = {estado()},
                        .ordemTexto = true});
        } else if (foco == txtCodNFSe) {
            AbrePicker(foco, "frmGridAll", u("Selecione um Código de Serviço"),
                       "SELECT DISTINCT R.CodNFSE AS Codigo, R.Descricao AS Nome FROM CodRecMun R "
                       "WHERE R.Estado = ? AND R.Cidade = ? AND EXISTS (SELECT 1 FROM CodNFSE A "
                       "WHERE A.Estado = R.Estado AND A.Cidade = R.Cidade) ORDER BY 1",
                       {estado(), cidade()});
        }
    }

    void carregaGrade() override {
        CarregaGrade(this, 6,
                     {{"Categoria"}, {""}, {"UF"}, {u("Município")}, {u("Código do Serviço")}, {u("Descrição")}},
                     [](LoteLinhas& lote) {
                         db::Recordset rs = banco().snapshot(sv::SqlGradeAssociacoes);
                         lote.reserva(rs.recordCount());
                         for (; !rs.eof(); rs.moveNext()) {
                             lote.novaLinha();
                             lote.celula(0, 1, rs["Categoria"].toString());
                             lote.celula(1, 1, SemBrancosFinais(rs["Nome"].toString()));
                             lote.celula(2, 1, rs["Estado"].toString());
                             lote.celula(3, 1, rs["Cidade"].toString());
                             lote.celula(4, 1, rs["CodNFSE"].toString());
                             const QString d = SemBrancosFinais(rs["Descricao"].toString());
                             lote.celula(5, 1, d, d.left(120));
                         }
                     });
        TerminaGrade(*grdconsulta, 6, 5);
    }

    void escolheLinha(int r) {
        if (!mostraLinhaGrade(r)) return;
        if (txtCodNFSe->isEnabled()) {
            txtCodNFSe->setFocus();
            verificaCodigo();
        }
    }

    QLineEdit *txtCategoria, *txtCodNFSe, *txtDescricao;
    QLabel *lblCategoria, *lblCodNFSe;
    bool ascendente_ = false;
};

const RegisterForm<frmTabCodNFSE> registra("frmTabCodNFSE");

} // namespace
} // namespace zeko::registers
