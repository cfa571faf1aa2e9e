// "Equivalência de Documentos da Empresa x Documentos do Banco": for the
// document type shown in the document register, the species each bank gives
// it and the species printed on its boletos (DocEsp). The species is looked
// up as the bank's species tab stores it ("1" is "1 "); rows stored with a
// zero-padded species still load.
#include "common/Consultas.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Alinhamento.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Foco.h"
#include "common/ui/Formulario.h"
#include "common/ui/FrmCadastro.h"
#include "common/ui/Grade.h"
#include "common/ui/PreencheGrade.h"
#include "common/ui/Satelite.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "registers/finance/BancoDigitado.h"
#include "registers/finance/RegrasBanco.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::registers {
namespace {

using namespace zeko::ui;

class frmDocEsp : public FrmCadastro {
public:
    explicit frmDocEsp(QWidget* parent = nullptr) : FrmCadastro(parent), satelite_(this, parent) {
        setObjectName("frmDocEsp");
        setCodigoAjuda("1146");
        setWindowTitle(u("Equivalência de Documentos da Empresa x Documentos do Banco"));
        defineRegistro({.tabela = "DocEsp",
                        .chaves = {"CodigoEmp", "CodigoDocumento", "CodigoBanco"},
                        .chave = [this] { return db::Params{sessao().EmpresaCodigo, documento(), txtBanco->text()}; },
                        .mostraAtual = [this] { verificaBanco(); },
                        .aposGravar = [this](Operacao, bool) { limpa(); }});
        auto* lay = new QGridLayout(this);
        QLabel* titulo = CriaRotulo(this, "lblCampos", "Dados de Equivalência");
        lay->addWidget(titulo, 0, 0, 1, 3);
        const CamposMontados c = MontaCampos(
            this, lay, 1,
            {{.nome = "txtCódigoBanco", .rotulo = "Banco", .largura = 3, .dica = "Informe o Número do Banco. F2 - Consulta Bancos.", .nomeRotulo = "lblCódigoBanco"},
             {.nome = "txtCódigoEspécie", .rotulo = "Espécie", .largura = 2, .dica = "Informe a espécie do documento conforme padrão do Banco, é unico por banco/documento. F2 - Consulta "
                                                                                     "Espécies",
              .nomeRotulo = "lblCódigoEspécie"},
             {.nome = "txtObservação", .rotulo = "Observação", .largura = 30, .dica = "Informe a observação sobre a equivalência", .colunas = 2, .nomeRotulo = "lblObservação"},
             {.nome = "txtEspecieBol", .rotulo = "Espécie para impressão de boleto", .largura = 3, .dica = "Informe o código de espécie para impressão no boleto", .nomeRotulo = "Label1"}});
        Liga(c, &txtBanco, "txtCódigoBanco", &lblBanco, "lblCódigoBanco", &txtEspecie, "txtCódigoEspécie",
             &txtObservacao, "txtObservação", &txtEspecieBol, "txtEspecieBol");
        lblDescBanco = CriaRotulo(this, "lblDescBanco");
        lay->addWidget(lblDescBanco, 1, 2);
        lblDescEspecie = CriaRotulo(this, "lblDescEspécie");
        lay->addWidget(lblDescEspecie, 2, 2);
        lay->setColumnStretch(2, 1);
        lay->addWidget(CriaRotulo(this, "lblGrid1", "Equivalência de Documentos"), c.linha, 0, 1, 3);
        grdconsulta = criaGrade(lay, c.linha + 1, 3,
                                u("Atualize os dados de equivalência de documentos, selecione a coluna para "
                                  "ordenação. F2-Copia seleção"));
        defineGradeCampos(grdconsulta, {{.coluna = 0, .controle = txtBanco},
                                        {.coluna = 1, .controle = txtEspecie},
                                        {.coluna = 2, .controle = txtObservacao},
                                        {.coluna = 3, .controle = txtEspecieBol}});
        criaComentario(lay, c.linha + 2, 3);
        auto* botoes = new QGridLayout;
        lay->addLayout(botoes, c.linha + 3, 0, 1, 3);
        criaBotoes(botoes, 0,
                   {.dicaIncluir = "Incluir um novo registro na tabela de Equivalência de Documentos",
                    .dicaAlterar = "Alterar um registro da tabela de Equivalência de Documentos",
                    .dicaExcluir = "Excluir um registro da tabela de Equivalência de Documentos",
                    .porLinha = 5});

        aoEnter(txtBanco, [this] { return verificaBanco(); });
        aoEnter(txtEspecie, [this] { return verificaEspecie(); });
        aoEnterFoca(txtObservacao, [this] { txtEspecieBol->setFocus(); });
        aoEnterFoca(txtEspecieBol, [this] { avancaParaGravar(); });
        TiraAspasAoSair({txtObservacao, txtEspecieBol});
        aoF2(txtBanco, [this] { ConsultaBancos(txtBanco, "Selecione um Banco "); });
        aoF2(txtEspecie, [this] {
            AbrePicker(txtEspecie, "frmGridAll", {.titulo = "Selecione uma Espécie ", .sql = "SELECT Codigo AS CODIGO, Descricao AS NOME FROM EspDocto WHERE CodigoEmp = ? AND CodigoBanco = ? "
                                                                                             "ORDER BY Codigo",
                                                  .parametros = {sessao().EmpresaCodigo, CodigoBancoDigitado(txtBanco->text())},
                                                  .ordemTexto = true});
        });
        aoF2(grdconsulta, [this] { CopiaGradeAreaTransferencia(*grdconsulta); });
        // Entering the bank lists the document's rows again.
        AoEntrar(this, txtBanco, [this] { carregaGrade(); });
        LigaGrade(
            grdconsulta, this, [this](int coluna) { ordem_.ordena(*grdconsulta, coluna); },
            [this](int linha) { escolhe(linha); });
        // The heading or an empty row: a new row for the bank about to be typed.
        connect(grdconsulta, &FlexGrid::dblClicked, this, [this] {
            if (LinhaEscolhida(*grdconsulta) >= 0) return;
            cmdIncluir->setEnabled(true);
            cmdAlterar->setEnabled(false);
            cmdExcluir->setEnabled(false);
            txtEspecie->setFocus();
        });
        ordem_ = OrdemGrade(OrdemGrade::Textos(4), true);
        DesabilitaBotoesCadastro(this);
        carregaGrade();
        txtBanco->setFocus();
    }

protected:
    // The document of the register that opened this window, as its code field holds it.
    QString documento() const { return PreencheChave(satelite_.textoDoChamador({u("txtCódigo")}), 10); }

    void carregaGrade() {
        PreencheGrade(
            this, *grdconsulta,
            {4,
             {"Banco", u("Espécie"), u("Observação"), u("Espécie para Boleto")},
             "SELECT CodigoBanco, CodigoEspecie, Observacao, CodigoEspecieB FROM DocEsp WHERE CodigoEmp = ? "
             "AND CodigoDocumento = ? ORDER BY CodigoBanco",
             {sessao().EmpresaCodigo, documento()}},
            [](LoteLinhas& lote, const db::Recordset& rs) {
                const char* colunas[] = {"CodigoBanco", "CodigoEspecie", "Observacao", "CodigoEspecieB"};
                for (int i = 0; i < 4; ++i) lote.celula(i, alinha::Esquerda, rs[colunas[i]].toString());
            },
            [this] { TerminaGrade(*grdconsulta, 4, 2); });
    }

    // A listed row into the fields, the bank taken as confirmed.
    void escolhe(int linha) {
        if (!mostraLinhaGrade(linha) || !verificaBanco()) return;
        mostraEspecie();
    }

    bool verificaBanco() {
        if (!VerificaBancoDigitado(txtBanco, lblDescBanco, u("Banco inválido. Não pode ser brancos."))) return false;
        const std::optional<bool> existe =
            leChave("SELECT * FROM DocEsp WHERE CodigoEmp = ? AND CodigoDocumento = ? AND CodigoBanco = ?", chave());
        if (!existe) return false;
        if (*existe && !mostraEspecie()) return false;
        DefineCorTexto(lblBanco, Qt::red);
        avanca(txtEspecie);
        return true;
    }

    // The species' description beside its code, empty when the bank lacks it.
    bool mostraEspecie() {
        lblDescEspecie->clear();
        const std::optional<QString> d = leEspecie(txtEspecie->text());
        if (!d) return false;
        lblDescEspecie->setText(SemBrancosFinais(*d));
        return true;
    }

    // The description of the bank's species (empty without one), or no value after a failed read.
    std::optional<QString> leEspecie(const QString& especie) {
        try {
            const db::Recordset rs = banco().snapshot(
                "SELECT Descricao FROM EspDocto WHERE CodigoEmp = ? AND CodigoBanco = ? AND RTRIM(Codigo) = RTRIM(?)",
                {sessao().EmpresaCodigo, txtBanco->text(), especie});
            if (rs.eof()) return QString();
            return rs["Descricao"].toString().isEmpty() ? QString(" ") : rs["Descricao"].toString();
        } catch (const std::exception& e) {
            if (FalhaLeitura(e)) return std::nullopt;
            return QString();
        }
    }

    bool verificaEspecie() {
        lblDescEspecie->clear();
        const QString msgNao = u("Código da Espécie de Documento não cadastrado. Corrija e tente novamente.");
        if (txtEspecie->text().isEmpty())
            return Aviso(u("Código da Espécie de Documento inválido. Corrija e tente novamente."), txtEspecie);
        const std::optional<QString> codigo = bancos::CodigoTabela(txtEspecie->text(), bancos::Preenchimento::Brancos, 2);
        if (!codigo) return Aviso(msgNao, txtEspecie);
        txtEspecie->setText(*codigo);
        const std::optional<QString> d = leEspecie(*codigo);
        if (!d) return false;
        if (d->isEmpty()) return Aviso(msgNao, txtEspecie);
        lblDescEspecie->setText(SemBrancosFinais(*d));
        avanca(txtObservacao);
        return true;
    }

    void mostraLinha(const db::Recordset& rs) override {
        txtBanco->setText(rs["CodigoBanco"].toString());
        txtEspecie->setText(rs["CodigoEspecie"].toString());
        txtObservacao->setText(SemBrancosFinais(rs["Observacao"].toString()));
        txtEspecieBol->setText(SemBrancosFinais(rs["CodigoEspecieB"].toString()));
    }

    bool valida() override {
        txtEspecieBol->setText(AjustaLargura(SemAspas(txtEspecieBol->text()), 3));
        txtObservacao->setText(AjustaLargura(SemAspas(txtObservacao->text()), 30));
        return verificaBanco() && verificaEspecie();
    }

    void escreve(Operacao op) override {
        const db::Params k = chave();
        const QString onde = " WHERE CodigoEmp = ? AND CodigoDocumento = ? AND CodigoBanco = ?";
        if (op == Operacao::Exclusao) {
            banco().execute("DELETE FROM DocEsp" + onde, k);
            return;
        }
        const QString especie = txtEspecie->text(), obs = AjustaLargura(txtObservacao->text(), 30),
                      bol = AjustaLargura(txtEspecieBol->text(), 3);
        if (op == Operacao::Inclusao)
            banco().execute("INSERT INTO DocEsp (CodigoEmp, CodigoDocumento, CodigoBanco, CodigoEspecie, Observacao, "
                            "CodigoEspecieB) VALUES (?, ?, ?, ?, ?, ?)",
                            {k[0], k[1], k[2], especie, obs, bol});
        else
            banco().execute("UPDATE DocEsp SET Observacao = ?, CodigoEspecie = ?, CodigoEspecieB = ?" + onde,
                            {obs, especie, bol, k[0], k[1], k[2]});
    }

    void limpa() override {
        for (QLineEdit* e : {txtBanco, txtEspecie, txtObservacao, txtEspecieBol}) e->clear();
        lblDescBanco->clear();
        lblDescEspecie->clear();
        DesabilitaBotoesCadastro(this);
        DefineCorTexto(lblBanco, palette().color(QPalette::ButtonText));
        esqueceCarregada();
        txtBanco->clearFocus();
        txtBanco->setFocus();
    }

private:
    Satelite satelite_;
    QLineEdit *txtBanco, *txtEspecie, *txtObservacao, *txtEspecieBol;
    QLabel *lblBanco, *lblDescBanco, *lblDescEspecie;
    FlexGrid* grdconsulta;
    OrdemGrade ordem_;
};

const RegisterForm<frmDocEsp> registro("frmDocEsp");

} // namespace
} // namespace zeko::registers
