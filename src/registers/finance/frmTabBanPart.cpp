// "Código de Participante para o Banco": per bank of the company, the party of
// the party register that stands for the bank (BancoParticipante), stamped
// with the server's date and the user. The user's right for the party type is
// checked at every save.
#include "common/Consultas.h"
#include "common/Formatacao.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Alinhamento.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Formulario.h"
#include "common/ui/Grade.h"
#include "common/ui/PreencheGrade.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "registers/finance/CadastroPorBanco.h"
#include "common/MostraErro.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::registers {
namespace {

using namespace zeko::ui;

class frmTabBanPart : public CadastroPorBanco {
public:
    explicit frmTabBanPart(QWidget* parent = nullptr)
        : CadastroPorBanco(parent, "frmTabBanPart", "1138", u("Código de Participante para o Banco"),
                           "BancoParticipante") {
        auto* lay = new QGridLayout(this);
        const CamposMontados c = MontaCampos(
            this, lay, 0,
            {{.nome = "txtBanco", .rotulo = "Banco", .largura = 3, .dica = "Informe o Código do Banco. F2 - Consulta Bancos. F3 - Consulta Bancos com DDA.", .nomeRotulo = "lblBanco"},
             {.nome = "txtTipoEmpresaInicial", .rotulo = "Cadastro da Empresa (Tipo/Código)", .largura = 1, .dica = "Informe o Tipo C-Cliente, F-Fornecedor, T-Transportadora, R-Representante ou O-Outros que representa a "
                                                                                                                    "Empresa",
              .tipo = TipoCampo::Combo,
              .nomeRotulo = "Label4"},
             {.nome = "txtCódigoEmpresaInicial", .rotulo = nullptr, .largura = 5, .dica = "Informe o Código que representa a Empresa. F2- Consulta Empresa.", .coluna = 2}});
        QLineEdit* banco;
        QLabel* rotulo;
        Liga(c, &banco, "txtBanco", &rotulo, "lblBanco", &txtTipo, "txtTipoEmpresaInicial", &txtCodigo,
             "txtCódigoEmpresaInicial");
        txtTipo->addItems({"C", "F", "T", "R", "O"});
        txtTipo->setCurrentIndex(-1);
        txtCodigo->setText("00000");
        QLabel* nome = CriaRotulo(this, "lblNomeBanco");
        lay->addWidget(nome, 0, 2, 1, 2);
        lblNomeCadastro = CriaRotulo(this, "lblNomeCadastro");
        lay->addWidget(lblNomeCadastro, 1, 3);
        lay->setColumnStretch(3, 1);
        grdconsulta = criaGrade(lay, c.linha, 4,
                                u("Selecione o registro para alteração, a coluna para ordenação. F2-Copia seleção"));
        defineGradeCampos(grdconsulta, {{.coluna = 0, .controle = banco},
                                        {.coluna = 1, .controle = nome},
                                        {.coluna = 2, .controle = txtTipo},
                                        {.coluna = 3, .controle = txtCodigo},
                                        {.coluna = 4, .controle = lblNomeCadastro}});
        criaComentario(lay, c.linha + 1, 4);
        auto* botoes = new QGridLayout;
        lay->addLayout(botoes, c.linha + 2, 0, 1, 4);
        criaBotoes(botoes, 0,
                   {.dicaIncluir = "Incluir código do Participante que representa os dados do Banco",
                    .dicaAlterar = "Alterar o código do Participante que representa os dados do Banco",
                    .dicaExcluir = "Excluir o código do Participante que representa os dados do Banco",
                    .porLinha = 5});
        ligaBanco(banco, rotulo, nome, txtTipo);
        aoEnter(txtTipo, [this] { return verificaTipo(); });
        aoEnter(txtCodigo, [this] { return verificaCodigo(); });
        aoF2(txtCodigo, [this] { AbrePicker(txtCodigo, "frmBuscaCFT"); });
        LigaGrade(
            grdconsulta, this, [this](int coluna) { ordem_.ordena(*grdconsulta, coluna); },
            [this](int linha) { escolhe(linha); });
        // Texts descending at the first click, the date ascending.
        QList<ColunaOrdem> ordem = OrdemGrade::Textos(7);
        ordem[6] = {OrdemPor::Numero, 7, true};
        ordem_.defineColunas(ordem);
        carregaGrade();
        txtBanco->setFocus();
    }

protected:
    void entrouBanco() override { carregaGrade(); }

    void carregaGrade() {
        PreencheGrade(
            this, *grdconsulta,
            {8,
             {"Banco", "Nome", "Tipo", "Empresa", u("Razão Social"), u("Ult.Alteração")},
             "SELECT P.CodigoBanco, B.Nome, P.TipoEmpresa, P.CodigoEmpresa, E.AEMPR_RAZAO_SOCIAL, P.DataAtual, "
             "P.MatrAtual FROM BancoParticipante P "
             "LEFT JOIN Banco B ON B.CodigoEmp = P.CodigoEmp AND B.Codigo = P.CodigoBanco "
             "LEFT JOIN SUPAEMPR E ON E.AEMPR_TIPO = P.TipoEmpresa AND E.AEMPR_CODIGO = P.CodigoEmpresa "
             "WHERE P.CodigoEmp = ? ORDER BY P.CodigoBanco",
             {sessao().EmpresaCodigo}},
            [](LoteLinhas& lote, const db::Recordset& rs) {
                const QDate d = rs["DataAtual"].toDate();
                lote.celula(0, alinha::Esquerda, rs["CodigoBanco"].toString());
                lote.celula(1, alinha::Esquerda, SemBrancosFinais(rs["Nome"].toString()));
                lote.celula(2, alinha::Esquerda, rs["TipoEmpresa"].toString());
                lote.celula(3, alinha::Esquerda, rs["CodigoEmpresa"].toString());
                lote.celula(4, alinha::Esquerda, SemBrancosFinais(rs["AEMPR_RAZAO_SOCIAL"].toString()));
                lote.celula(5, alinha::Esquerda, SemBrancosFinais(rs["MatrAtual"].toString()), u("Ult. Alteração"));
                lote.celula(6, alinha::Centro, d.isValid() ? DataBarras(d) : QString(), "99/99/9999");
                lote.texto(7, d.isValid() ? d.toString("yyyyMMdd") : QString());
            },
            [this] { TerminaGrade(*grdconsulta, 7, 4); });
    }

    void escolhe(int linha) {
        if (mostraLinhaGrade(linha)) verificaBanco();
    }

    // The type, and the user's right for it: without it the focus still moves on,
    // but no save passes.
    bool verificaTipo() {
        const QString t = txtTipo->currentText();
        if (t.isEmpty()) return Aviso(u("Tipo da Empresa inválido, não pode estar em branco"), txtTipo);
        if (!QStringList{"C", "F", "T", "R", "O"}.contains(t))
            return Aviso(u("Tipo da Empresa inválido, deve ser C-Cliente, F-Fornecedor, T-Transportadora, "
                           "R-Representante ou O-Outros "),
                         txtTipo);
        const bool permite = Mostrado(PermiteTipoEmpresa(sessao().UsuarioMatricula, t));
        if (!permite)
            msgBox(u("Não possui permissão para efetuar operações para este tipo de empresa"), MsgButtons::Ok,
                   MsgIcon::Exclamation);
        avanca(txtCodigo);
        return permite || !validando();
    }

    bool verificaCodigo() {
        lblNomeCadastro->clear();
        const QString texto = SemAspas(txtCodigo->text()).trimmed();
        const int n = SoNumeros(texto) && texto.size() <= 5 ? texto.toInt() : 0;
        if (n < 1 || n > 99999)
            return Aviso(u("Código inválido, deve ser numérico e entre 1 e 99999, inclusive."), txtCodigo);
        txtTipo->setEditText(SemAspas(txtTipo->currentText()).left(1));
        txtCodigo->setText(ZerosEsquerda(texto, 5));
        if (!ConferePessoa(txtTipo->currentText(), txtCodigo->text(), txtCodigo, lblNomeCadastro)) return false;
        avancaParaGravar();
        return true;
    }

    void mostraLinha(const db::Recordset& rs) override {
        txtTipo->setEditText(rs["TipoEmpresa"].toString());
        txtCodigo->setText(rs["CodigoEmpresa"].toString());
        lblNomeCadastro->setText(
            SemBrancosFinais(Mostrado(ObtemNomeCFT(txtTipo->currentText(), txtCodigo->text(), "R")).value_or(QString())));
    }

    bool valida() override { return verificaBanco() && verificaTipo() && verificaCodigo(); }

    void escreve(Operacao op) override {
        const db::Params k = chave();
        if (op == Operacao::Exclusao) {
            banco().execute("DELETE FROM BancoParticipante WHERE CodigoEmp = ? AND CodigoBanco = ?", k);
            return;
        }
        const QString tipo = txtTipo->currentText(), codigo = txtCodigo->text();
        if (op == Operacao::Inclusao)
            banco().execute("INSERT INTO BancoParticipante (CodigoEmp, CodigoBanco, TipoEmpresa, CodigoEmpresa, DataAtual, "
                            "MatrAtual) VALUES (?, ?, ?, ?, ?, ?)",
                            {k[0], k[1], tipo, codigo, HojeServidor(), sessao().UsuarioMatricula});
        else
            banco().execute("UPDATE BancoParticipante SET TipoEmpresa = ?, CodigoEmpresa = ?, DataAtual = ?, MatrAtual = ? "
                            "WHERE CodigoEmp = ? AND CodigoBanco = ?",
                            {tipo, codigo, HojeServidor(), sessao().UsuarioMatricula, k[0], k[1]});
    }

    void limpa() override {
        txtTipo->setCurrentIndex(-1);
        txtTipo->setEditText(QString());
        txtCodigo->clear();
        lblNomeCadastro->clear();
        limpaBanco();
    }

private:
    QLineEdit* txtCodigo;
    QComboBox* txtTipo;
    QLabel* lblNomeCadastro;
    FlexGrid* grdconsulta;
    OrdemGrade ordem_;
};

const RegisterForm<frmTabBanPart> registro("frmTabBanPart");

} // namespace
} // namespace zeko::registers
