#include "company/frmTabCTBEmp.h"

#include "common/Consultas.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/Foco.h"
#include "common/ui/Formulario.h"
#include "common/ui/Satelite.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace zeko::company {

using namespace zeko::ui;

static const RegisterForm<frmTabCTBEmp> registerFrmTabCTBEmp("frmTabCTBEmp");

namespace {

// The help number of the menu item "1.1.1- Empresa".
const QString CodigoAjudaEmpresa = QStringLiteral("111");

const char* const DicaFone = "Número do Telefone para contato com a Empresa";
const char* const DicaRamal = "Número do Ramal do Telefone para contato com a Empresa (até 4 caracteres)";
const char* const DicaFax = "Número do Telefone da Empresa usado para FAX";
const char* const DicaRamalFax = "Número do Ramal do Telefone de FAX da Empresa (até 4 caracteres)";

// The form: one row per labelled field; a field without a label joins the row above.
const QList<Campo> CamposEmpresa = {
    {.nome = "txtCódigo", .rotulo = "Código da Empresa - Razão Social", .largura = 2, .dica = "Informe o Código da Empresa (de 01 a 99). F2 - Consulta Empresas", .tipo = TipoCampo::CodigoNumerico, .nomeRotulo = "lblCódigo"},
    {.nome = "txtNome", .rotulo = nullptr, .largura = 55, .dica = "Nome da Empresa (até 55 caracteres). Para exibição e impressão.", .coluna = 2, .colunas = 2},
    {.nome = "txtNomeAbrev", .rotulo = "Nome Abreviado", .largura = 20, .dica = "Nome da abreviado da Empresa (até 20 caracteres). Para exibição e impressão."},
    {.nome = "txtCEP", .rotulo = "CEP", .largura = 8, .dica = "CEP da Empresa (até 8 dígitos). F2 - Consulta", .tipo = TipoCampo::Cep},
    {.nome = "txtEndereço", .rotulo = "Endereço", .largura = 50, .dica = "Endereço da Empresa (até 50 caracteres)", .colunas = 2},
    {.nome = "txtBairro", .rotulo = "Bairro", .largura = 30, .dica = "Bairro da Empresa (até 30 caracteres)", .colunas = 2},
    {.nome = "txtCidade", .rotulo = "Cidade", .largura = 30, .dica = "Cidade da Empresa (até 30 caracteres)", .colunas = 2},
    {.nome = "txtEstado", .rotulo = "Estado", .largura = 2, .dica = "Informe o Estado da Empresa", .tipo = TipoCampo::Combo},
    {.nome = "txtTelefone_1", .rotulo = "Telefone (1)", .largura = 10, .dica = DicaFone, .tipo = TipoCampo::Telefone},
    {.nome = "txtRamal_1", .rotulo = nullptr, .largura = 4, .dica = DicaRamal, .coluna = 2},
    {.nome = "txtTelefone_2", .rotulo = "Telefone (2)", .largura = 10, .dica = DicaFone, .tipo = TipoCampo::Telefone},
    {.nome = "txtRamal_2", .rotulo = nullptr, .largura = 4, .dica = DicaRamal, .coluna = 2},
    {.nome = "txtFax_1", .rotulo = "Fax (1)", .largura = 10, .dica = DicaFax, .tipo = TipoCampo::Telefone},
    {.nome = "txtRamal_Fax_1", .rotulo = nullptr, .largura = 4, .dica = DicaRamalFax, .coluna = 2},
    {.nome = "txtFax_2", .rotulo = "Fax (2)", .largura = 10, .dica = DicaFax, .tipo = TipoCampo::Telefone},
    {.nome = "txtRamal_Fax_2", .rotulo = nullptr, .largura = 4, .dica = DicaRamalFax, .coluna = 2},
    {.nome = "txtCGC", .rotulo = "CNPJ", .largura = 15, .dica = "CNPJ da Empresa", .tipo = TipoCampo::Cnpj},
    {.nome = "txtIES", .rotulo = "Inscrição Estadual", .largura = 20, .dica = "Número da Inscrição Estadual da Empresa"},
    {.nome = "txtMuni", .rotulo = "Inscrição Municipal", .largura = 20, .dica = "Informe o número da Inscrição Municipal da Empresa."},
    {.nome = "txtEMail", .rotulo = "E-Mail", .largura = 60, .dica = "Informe o endereço de EMail da Empresa (opcional).", .colunas = 3},
    {.nome = "txtMoeda", .rotulo = "Informação Padrão - Moeda", .largura = 5, .dica = "Informe a sigla da moeda a ser usada como padrão do sistema, F2 - Consulta Moedas."},
    {.nome = "txtEndCobrança", .rotulo = "End. Cobrança", .largura = 2, .dica = "Código do endereço padrão de Cobrança"},
    {.nome = "txtEndPgto", .rotulo = "End. Pgto.", .largura = 2, .dica = "Código do endereço padrão para Pagamentos"},
    {.nome = "txtTipoEmpresaInicial", .rotulo = "Cadastro da Empresa (Tipo/Código)", .largura = 1, .dica = "Informe o Tipo C-Cliente, F-Fornecedor, T-Transportadora, R-Representante ou O-Outros que representa a "
                                                                                                           "Empresa",
     .tipo = TipoCampo::Combo},
    {.nome = "txtCódigoEmpresaInicial", .rotulo = nullptr, .largura = 5, .dica = "Informe o Código que representa a Empresa. F2- Consulta Empresa.", .coluna = 2},
};

} // namespace

frmTabCTBEmp::frmTabCTBEmp(QWidget* parent) : FrmCadastro(parent) {
    setObjectName("frmTabCTBEmp");
    setCodigoAjuda(CodigoAjudaEmpresa);
    defineRegistro({.tabela = "Empresa",
                    .chaves = {"Codigo"},
                    .chave = [this] { return db::Params{txtCodigo->text()}; },
                    .msgExclusao = QString::fromUtf8("Empresa não pode ser excluída, há registros associados a ela")});
    Ampulheta a;
    montaTela();
    conectaCampos();
    setWindowTitle(LegendaJanela("Cadastro de Empresas"));
    try {
        db::Recordset rs = banco().snapshot("SELECT UNIDADE_FEDERACAO FROM GRLAUFED ORDER BY UNIDADE_FEDERACAO");
        for (; !rs.eof(); rs.moveNext()) txtEstado->addItem(rs["UNIDADE_FEDERACAO"].toString());
        txtEstado->setCurrentIndex(-1);
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        falhaBanco(e);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    pais_.clear();
    acoes(false, false);
}

void frmTabCTBEmp::montaTela() {
    auto* lay = new QGridLayout(this);
    const CamposMontados mc = MontaCampos(this, lay, 0, CamposEmpresa);
    int linha = mc.linha;
    auto texto = [&mc](const char* nome) { return mc.texto(nome); };
    auto combo = [&mc](const char* nome) { return mc.lista(nome); };
    lblCodigo = mc.rotulo("lblCódigo");
    txtCodigo = texto("txtCódigo");
    txtNome = texto("txtNome");
    txtNomeAbrev = texto("txtNomeAbrev");
    txtCEP = texto("txtCEP");
    txtEndereco = texto("txtEndereço");
    txtBairro = texto("txtBairro");
    txtCidade = texto("txtCidade");
    txtEstado = combo("txtEstado");
    txtTelefone_1 = texto("txtTelefone_1");
    txtRamal_1 = texto("txtRamal_1");
    txtTelefone_2 = texto("txtTelefone_2");
    txtRamal_2 = texto("txtRamal_2");
    txtFax_1 = texto("txtFax_1");
    txtRamal_Fax_1 = texto("txtRamal_Fax_1");
    txtFax_2 = texto("txtFax_2");
    txtRamal_Fax_2 = texto("txtRamal_Fax_2");
    txtCGC = texto("txtCGC");
    txtIES = texto("txtIES");
    txtMuni = texto("txtMuni");
    txtEMail = texto("txtEMail");
    txtMoeda = texto("txtMoeda");
    txtEndCobranca = texto("txtEndCobrança");
    txtEndPgto = texto("txtEndPgto");
    txtTipoEmpresaInicial = combo("txtTipoEmpresaInicial");
    txtCodigoEmpresaInicial = texto("txtCódigoEmpresaInicial");
    txtEndCobranca->setText("00");
    txtEndPgto->setText("00");
    txtTipoEmpresaInicial->addItems({"C", "F", "T", "R", "O"});
    txtTipoEmpresaInicial->setCurrentIndex(-1);
    txtCodigoEmpresaInicial->setText("00000");
    lblNomeCadastro = new ui::RotuloValor(this);
    lblNomeCadastro->setObjectName("lblNomeCadastro");
    lay->addWidget(lblNomeCadastro, linha - 1, 3);

    linha = criaBotoes(lay, linha,
                       {.dicaIncluir = "Incluir uma nova Empresa no cadastro",
                        .dicaAlterar = "Alterar os dados de uma Empresa no cadastro, as alterações serão registradas.",
                        .dicaExcluir = "Excluir os dados de uma Empresa do cadastro",
                        .navegacao = true,
                        .porLinha = 4});
    lay->addWidget(new QLabel(QString::fromUtf8("Opções"), this), linha++, 0);
    BarraBotoes barra(this, lay, linha);
    auto opcao = [&](const char* nome, const char* texto, std::function<void()> acao) {
        QPushButton* b = barra(nome, texto);
        connect(b, &QPushButton::clicked, this, std::move(acao));
        return b;
    };
    cmdLog = opcao("cmdLog", "&Reg. de Alteração", [this] { abreLog(); });
    cmdTributos = opcao("cmdTributos", "Informações de &Tributação", [this] { Satelite::abre("frmTabPTributo", this); });
    cmdDadosContabil =
        opcao("cmdDadosContabil", "Informação &Contábil", [this] { Satelite::abre("frmTabPContabil", this); });
    ++linha;
    chkUsaVxi = new QCheckBox("Sistema Integrado", this);
    chkUsaVxi->setObjectName("chkUsaVxi");
    setDica(chkUsaVxi, "Seleccione no caso de usar o Sistema Tarvel");
    lay->addWidget(chkUsaVxi, linha++, 0);
    criaComentario(lay, linha, 4);
}

void frmTabCTBEmp::conectaCampos() {
    aoEnter(txtCodigo, [this] { return verificaCodigo(); });
    for (QWidget* w : std::initializer_list<QWidget*>{txtNome, txtNomeAbrev, txtEndereco, txtBairro, txtCidade,
                                                      txtTelefone_1, txtRamal_1, txtTelefone_2, txtRamal_2, txtFax_1,
                                                      txtRamal_Fax_1, txtFax_2, txtRamal_Fax_2, txtIES, txtMuni,
                                                      txtEMail})
        aoEnter(w);
    aoEnter(txtCEP, [this] { return verificaCep(); });
    aoEnter(txtEstado, [this] {
        enterNoEstado_ = true;
        QTimer::singleShot(0, this, [this] { enterNoEstado_ = false; });
        return verificaEstadoCidade();
    });
    aoEnter(txtCGC, [this] { return verificaCgc(); });
    aoEnter(txtMoeda, [this] { return verificaMoeda(); });
    aoEnter(txtEndCobranca, [this] { return verificaEndereco(txtEndCobranca, txtEndPgto); });
    aoEnter(txtEndPgto, [this] { return verificaEndereco(txtEndPgto, txtTipoEmpresaInicial); });
    aoEnter(txtTipoEmpresaInicial, [this] { return verificaTipo(); });
    aoEnter(txtCodigoEmpresaInicial, [this] { return verificaCadastro(); });
    // Choosing a state in the list runs the same check; the Enter that already
    // ran it also reaches the list as a choice, which is not checked twice.
    connect(txtEstado, &QComboBox::activated, this, [this] {
        if (!enterNoEstado_) verificaEstadoCidade();
    });

    aoF2(txtCodigo, [this] {
        AbrePicker(txtCodigo, "frmGridAll", "Selecione um Código", "SELECT Codigo, Nome FROM Empresa ORDER BY Codigo");
    });
    aoF2(txtMoeda, [this] {
        AbrePicker(txtMoeda, "frmGridAll", {.titulo = "Selecione uma Moeda", .sql = "SELECT AMOED_CODIGO as Codigo, AMOED_DESCRICAO as Nome FROM GRLAMOED ORDER BY AMOED_CODIGO ", .ordemTexto = true});
    });
    // The party and postal-code pickers read nothing of the caller's SELECT.
    aoF2(txtCodigoEmpresaInicial, [this] { AbrePicker(txtCodigoEmpresaInicial, "frmBuscaCFT"); });
    LigaConsultasEndereco(this, txtCEP, txtEstado, txtCidade);

    // Entering the code field: the action group waits for the code's Enter again.
    AoEntrar(this, txtCodigo, [this] {
        acoes(false, false);
        marcaRotuloCodigo(false);
    });
    // Leaving a text field of the register drops its apostrophes.
    TiraAspasAoSair({txtNome, txtNomeAbrev, txtEndereco, txtBairro, txtCidade, txtEMail});
}

void frmTabCTBEmp::abreLog() {
    AbreLogAlteracoes(QString::fromUtf8("Log de Alterações no Cadastro da Empresa"),
                      "SELECT Datalog, Operacao, Original, Novo, CodigoMatricula FROM LOGEMPRESA WHERE CodigoEmp = ?",
                      {txtCodigo->text()}, false);
}

void frmTabCTBEmp::acoes(bool incluir, bool existentes) {
    cmdIncluir->setEnabled(incluir);
    for (QPushButton* b : {cmdAlterar, cmdExcluir, cmdTributos, cmdDadosContabil}) b->setEnabled(existentes);
}

void frmTabCTBEmp::marcaRotuloCodigo(bool aceito) {
    DefineCorTexto(lblCodigo, aceito ? QColor(Qt::red) : palette().color(QPalette::WindowText));
}

void frmTabCTBEmp::falhaBanco(const std::exception& e) {
    MostraErro(e);
    DescarregaJanelaPrincipal();
}

} // namespace zeko::company
