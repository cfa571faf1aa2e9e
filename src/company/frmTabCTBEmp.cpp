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
    {"txtCódigo", "Código da Empresa - Razão Social", 2,
     "Informe o Código da Empresa (de 01 a 99). F2 - Consulta Empresas", TipoCampo::Texto, nullptr, 1, 1, "lblCódigo"},
    {"txtNome", nullptr, 55, "Nome da Empresa (até 55 caracteres). Para exibição e impressão.", TipoCampo::Texto,
     nullptr, 2, 2},
    {"txtNomeAbrev", "Nome Abreviado", 20,
     "Nome da abreviado da Empresa (até 20 caracteres). Para exibição e impressão."},
    {"txtCEP", "CEP", 8, "CEP da Empresa (até 8 dígitos). F2 - Consulta", TipoCampo::Cep},
    {"txtEndereço", "Endereço", 50, "Endereço da Empresa (até 50 caracteres)", TipoCampo::Texto, nullptr, 1, 2},
    {"txtBairro", "Bairro", 30, "Bairro da Empresa (até 30 caracteres)", TipoCampo::Texto, nullptr, 1, 2},
    {"txtCidade", "Cidade", 30, "Cidade da Empresa (até 30 caracteres)", TipoCampo::Texto, nullptr, 1, 2},
    {"txtEstado", "Estado", 2, "Informe o Estado da Empresa", TipoCampo::Combo},
    {"txtTelefone_1", "Telefone (1)", 10, DicaFone, TipoCampo::Telefone},
    {"txtRamal_1", nullptr, 4, DicaRamal, TipoCampo::Texto, nullptr, 2},
    {"txtTelefone_2", "Telefone (2)", 10, DicaFone, TipoCampo::Telefone},
    {"txtRamal_2", nullptr, 4, DicaRamal, TipoCampo::Texto, nullptr, 2},
    {"txtFax_1", "Fax (1)", 10, DicaFax, TipoCampo::Telefone},
    {"txtRamal_Fax_1", nullptr, 4, DicaRamalFax, TipoCampo::Texto, nullptr, 2},
    {"txtFax_2", "Fax (2)", 10, DicaFax, TipoCampo::Telefone},
    {"txtRamal_Fax_2", nullptr, 4, DicaRamalFax, TipoCampo::Texto, nullptr, 2},
    {"txtCGC", "CNPJ", 15, "CNPJ da Empresa", TipoCampo::Cnpj},
    {"txtIES", "Inscrição Estadual", 20, "Número da Inscrição Estadual da Empresa"},
    {"txtMuni", "Inscrição Municipal", 20, "Informe o número da Inscrição Municipal da Empresa."},
    {"txtEMail", "E-Mail", 60, "Informe o endereço de EMail da Empresa (opcional).", TipoCampo::Texto, nullptr, 1, 3},
    {"txtMoeda", "Informação Padrão - Moeda", 5,
     "Informe a sigla da moeda a ser usada como padrão do sistema, F2 - Consulta Moedas."},
    {"txtEndCobrança", "End. Cobrança", 2, "Código do endereço padrão de Cobrança"},
    {"txtEndPgto", "End. Pgto.", 2, "Código do endereço padrão para Pagamentos"},
    {"txtTipoEmpresaInicial", "Cadastro da Empresa (Tipo/Código)", 1,
     "Informe o Tipo C-Cliente, F-Fornecedor, T-Transportadora, R-Representante ou O-Outros que representa a "
     "Empresa",
     TipoCampo::Combo},
    {"txtCódigoEmpresaInicial", nullptr, 5, "Informe o Código que representa a Empresa. F2- Consulta Empresa.",
     TipoCampo::Texto, nullptr, 2},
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
                       {"Incluir uma nova Empresa no cadastro",
                        "Alterar os dados de uma Empresa no cadastro, as alterações serão registradas.",
                        "Excluir os dados de uma Empresa do cadastro", true, 4});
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

    aoF2(txtCodigo, [] {
        AbrePicker("frmGridAll", "Selecione um Código", "SELECT Codigo, Nome FROM Empresa ORDER BY Codigo");
    });
    aoF2(txtMoeda, [] {
        AbrePicker("frmGridAll", "Selecione uma Moeda",
                   "SELECT AMOED_CODIGO as Codigo, AMOED_DESCRICAO as Nome FROM GRLAMOED ORDER BY AMOED_CODIGO ");
    });
    // The party and postal-code pickers read nothing of the caller's SELECT.
    aoF2(txtCodigoEmpresaInicial, [] { AbrePicker("frmBuscaCFT", sessao().ConsultaTitulo); });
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
