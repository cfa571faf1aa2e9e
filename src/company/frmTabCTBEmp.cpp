#include "company/frmTabCTBEmp.h"

#include "common/Consultas.h"
#include "common/Dialeto.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "common/Textos.h"
#include "common/ui/Campos.h"
#include "company/CamposParametros.h"
#include "platform/db/DbError.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace zeko::company {

static const ui::RegisterForm<frmTabCTBEmp> registerFrmTabCTBEmp("frmTabCTBEmp");

namespace {

// The help number of the menu item "1.1.1- Empresa".
const QString CodigoAjudaEmpresa = QStringLiteral("111");

QString U(const char* s) { return QString::fromUtf8(s); }

} // namespace

frmTabCTBEmp::frmTabCTBEmp(QWidget* parent) : ui::FormBase(parent) {
    setObjectName("frmTabCTBEmp");
    setCodigoAjuda(CodigoAjudaEmpresa);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    montaTela();
    conectaCampos();
    setWindowTitle(U("Cadastro de Empresas - ") + sessao().UsuarioMatricula.trimmed() + " (" +
                   sessao().EmpresaNomeAbrev + ") - " +
                   ObtemDataHoraServidor().toString("dd/MM/yyyy HH:mm:ss"));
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
    QApplication::restoreOverrideCursor();
}

void frmTabCTBEmp::montaTela() {
    auto* lay = new QGridLayout(this);
    int linha = 0;
    auto rotulo = [&](const QString& texto, const QString& nome = {}) {
        auto* l = new QLabel(texto, this);
        if (!nome.isEmpty()) l->setObjectName(nome);
        lay->addWidget(l, linha, 0);
        return l;
    };
    auto campo = [&](const char* nome, int largura, const char* dica, int coluna = 1) {
        auto* e = new QLineEdit(this);
        e->setObjectName(U(nome));
        e->setMaxLength(largura);
        setDica(e, U(dica));
        lay->addWidget(e, linha, coluna);
        return e;
    };
    auto combo = [&](const char* nome, int largura, const char* dica) {
        auto* c = new QComboBox(this);
        c->setObjectName(U(nome));
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->lineEdit()->setMaxLength(largura);
        setDica(c, U(dica));
        lay->addWidget(c, linha, 1);
        return c;
    };
    lblCodigo = rotulo(U("Código da Empresa - Razão Social"), U("lblCódigo"));
    txtCodigo = campo("txtCódigo", 2, "Informe o Código da Empresa (de 01 a 99). F2 - Consulta Empresas");
    txtNome = campo("txtNome", 55, "Nome da Empresa (até 55 caracteres). Para exibição e impressão.", 2);
    ++linha, rotulo("Nome Abreviado");
    txtNomeAbrev = campo("txtNomeAbrev", 20,
                         "Nome da abreviado da Empresa (até 20 caracteres). Para exibição e impressão.");
    ++linha, rotulo("CEP");
    txtCEP = campo("txtCEP", 8, "CEP da Empresa (até 8 dígitos). F2 - Consulta");
    ++linha, rotulo(U("Endereço"));
    txtEndereco = campo("txtEndereço", 50, "Endereço da Empresa (até 50 caracteres)");
    ++linha, rotulo("Bairro");
    txtBairro = campo("txtBairro", 30, "Bairro da Empresa (até 30 caracteres)");
    ++linha, rotulo("Cidade");
    txtCidade = campo("txtCidade", 30, "Cidade da Empresa (até 30 caracteres)");
    ++linha, rotulo("Estado");
    txtEstado = combo("txtEstado", 2, "Informe o Estado da Empresa");
    const char* dicaFone = "Número do Telefone para contato com a Empresa";
    const char* dicaRamal = "Número do Ramal do Telefone para contato com a Empresa (até 4 caracteres)";
    const char* dicaFax = "Número do Telefone da Empresa usado para FAX";
    const char* dicaRamalFax = "Número do Ramal do Telefone de FAX da Empresa (até 4 caracteres)";
    ++linha, rotulo("Telefone (1)");
    txtTelefone_1 = campo("txtTelefone_1", 10, dicaFone);
    txtRamal_1 = campo("txtRamal_1", 4, dicaRamal, 2);
    ++linha, rotulo("Telefone (2)");
    txtTelefone_2 = campo("txtTelefone_2", 10, dicaFone);
    txtRamal_2 = campo("txtRamal_2", 4, dicaRamal, 2);
    ++linha, rotulo("Fax (1)");
    txtFax_1 = campo("txtFax_1", 10, dicaFax);
    txtRamal_Fax_1 = campo("txtRamal_Fax_1", 4, dicaRamalFax, 2);
    ++linha, rotulo("Fax (2)");
    txtFax_2 = campo("txtFax_2", 10, dicaFax);
    txtRamal_Fax_2 = campo("txtRamal_Fax_2", 4, dicaRamalFax, 2);
    ++linha, rotulo("CNPJ");
    txtCGC = campo("txtCGC", 15, "CNPJ da Empresa");
    ++linha, rotulo(U("Inscrição Estadual"));
    txtIES = campo("txtIES", 20, "Número da Inscrição Estadual da Empresa");
    ++linha, rotulo(U("Inscrição Municipal"));
    txtMuni = campo("txtMuni", 20, "Informe o número da Inscrição Municipal da Empresa.");
    ++linha, rotulo("E-Mail");
    txtEMail = campo("txtEMail", 60, "Informe o endereço de EMail da Empresa (opcional).");
    ++linha, rotulo(U("Informação Padrão - Moeda"));
    txtMoeda = campo("txtMoeda", 5,
                     "Informe a sigla da moeda a ser usada como padrão do sistema, F2 - Consulta Moedas.");
    ++linha, rotulo(U("End. Cobrança"));
    txtEndCobranca = campo("txtEndCobrança", 2, "Código do endereço padrão de Cobrança");
    txtEndCobranca->setText("00");
    ++linha, rotulo("End. Pgto.");
    txtEndPgto = campo("txtEndPgto", 2, "Código do endereço padrão para Pagamentos");
    txtEndPgto->setText("00");
    ++linha, rotulo(U("Cadastro da Empresa (Tipo/Código)"));
    txtTipoEmpresaInicial = combo("txtTipoEmpresaInicial", 1,
                                  "Informe o Tipo C-Cliente, F-Fornecedor, T-Transportadora, R-Representante "
                                  "ou O-Outros que representa a Empresa");
    txtTipoEmpresaInicial->addItems({"C", "F", "T", "R", "O"});
    txtTipoEmpresaInicial->setCurrentIndex(-1);
    txtCodigoEmpresaInicial =
        campo("txtCódigoEmpresaInicial", 5, "Informe o Código que representa a Empresa. F2- Consulta Empresa.", 2);
    txtCodigoEmpresaInicial->setText("00000");
    lblNomeCadastro = new QLabel(this);
    lblNomeCadastro->setObjectName("lblNomeCadastro");
    lay->addWidget(lblNomeCadastro, linha, 3);

    int coluna = 0;
    ++linha;
    auto botao = [&](const char* nome, const char* texto, const char* dica, std::function<void()> acao) {
        auto* b = new QPushButton(U(texto), this);
        b->setObjectName(U(nome));
        if (dica) setDica(b, U(dica));
        lay->addWidget(b, linha + coluna / 4, coluna % 4);
        ++coluna;
        connect(b, &QPushButton::clicked, this, std::move(acao));
        return b;
    };
    cmdIncluir = botao("cmdIncluir", "&Incluir", "Incluir uma nova Empresa no cadastro", [this] { incluir(); });
    cmdAlterar = botao("cmdAlterar", "&Alterar",
                       "Alterar os dados de uma Empresa no cadastro, as alterações serão registradas.",
                       [this] { alterar(); });
    cmdExcluir = botao("cmdExcluir", "&Excluir", "Excluir os dados de uma Empresa do cadastro", [this] { excluir(); });
    cmdLimpar = botao("cmdLimpar", "&Limpar", "Cancelar a operação em andamento", [this] { limpar(); });
    cmdFim = botao("cmdFim", "&Fim", "Terminar a execução do programa", [this] { close(); });
    cmdAnterior = botao("cmdAnterior", "A&nterior", "Exibir o registro anterior", [this] { navega(true); });
    cmdProximo = botao("cmdPróximo", "&Próximo", "Exibir o próximo registro", [this] { navega(false); });
    linha += 2;
    coluna = 0;
    auto* opcoes = new QLabel(U("Opções"), this);
    lay->addWidget(opcoes, linha++, 0);
    cmdLog = botao("cmdLog", "&Reg. de Alteração", nullptr, [this] { abreLog(); });
    cmdTributos = botao("cmdTributos", "Informações de &Tributação", nullptr,
                        [this] { abreSatelite("frmTabPTributo"); });
    cmdDadosContabil = botao("cmdDadosContabil", "Informação &Contábil", nullptr,
                             [this] { abreSatelite("frmTabPContabil"); });
    ++linha;
    chkUsaVxi = new QCheckBox("Sistema Integrado", this);
    chkUsaVxi->setObjectName("chkUsaVxi");
    setDica(chkUsaVxi, "Seleccione no caso de usar o Sistema Tarvel");
    lay->addWidget(chkUsaVxi, linha++, 0);
    auto* comentario = new QLabel(this);
    comentario->setObjectName(ui::NomeRotuloComentario);
    lay->addWidget(comentario, linha, 0, 1, 4);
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
    aoEnter(txtEndCobranca, [this] { return verificaEndereco(txtEndCobranca, falhaEndCob_, txtEndPgto); });
    aoEnter(txtEndPgto, [this] { return verificaEndereco(txtEndPgto, falhaEndPgto_, txtTipoEmpresaInicial); });
    aoEnter(txtTipoEmpresaInicial, [this] { return verificaTipo(); });
    aoEnter(txtCodigoEmpresaInicial, [this] { return verificaCadastro(); });
    // Choosing a state in the list runs the same check; the Enter that already
    // ran it also reaches the list as a choice, which is not checked twice.
    connect(txtEstado, &QComboBox::activated, this, [this] {
        if (!enterNoEstado_) verificaEstadoCidade();
    });

    aoF2(txtCodigo, [this] {
        abrePicker("frmGridAll", U("Selecione um Código"), "SELECT Codigo, Nome FROM Empresa ORDER BY Codigo");
    });
    aoF2(txtMoeda, [this] {
        abrePicker("frmGridAll", U("Selecione uma Moeda"),
                   "SELECT AMOED_CODIGO as Codigo, AMOED_DESCRICAO as Nome FROM GRLAMOED ORDER BY AMOED_CODIGO ");
    });
    // The party and postal-code pickers read nothing of the caller's SELECT.
    aoF2(txtCodigoEmpresaInicial, [this] { abrePicker("frmBuscaCFT", sessao().ConsultaTitulo, QString()); });
    aoF2(txtCEP, [this] {
        abrePicker("frmBuscaCEP", U("Selecione um CEP"), QString());
        if (isVisible()) txtCEP->setFocus();
    });
    aoF2(txtCidade, [this] {
        QString sql = "SELECT MUNICIPIO as Codigo, UNIDADE_FEDERACAO as Nome FROM GRLAMUNI";
        db::Params valores;
        const QString uf = txtEstado->currentText();
        if (!uf.trimmed().isEmpty()) {
            sql += " WHERE UNIDADE_FEDERACAO = ?";
            valores.emplace_back(uf);
        }
        abrePicker("frmGridAll", U("Selecione uma Cidade"), sql + " ORDER BY 2,1 ", valores);
    });

    // Entering the code field: the action group waits for the code's Enter again.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
        if (agora != txtCodigo) return;
        acoes(false, false);
        marcaRotuloCodigo(false);
    });
    // Leaving a text field of the register drops its apostrophes.
    for (QLineEdit* e : {txtNome, txtNomeAbrev, txtEndereco, txtBairro, txtCidade, txtEMail})
        connect(e, &QLineEdit::editingFinished, this, [e] {
            QString t = e->text();
            if (t.contains('\'')) e->setText(TiraAspas(t));
        });
}

bool frmTabCTBEmp::teclaPrevia(QKeyEvent* evento, QWidget* controle) {
    return ui::FormBase::teclaPrevia(evento, controle);
}

void frmTabCTBEmp::abrePicker(const QString& nome, const QString& titulo, const QString& sql,
                              const db::Params& valores) {
    sessao().ConsultaTitulo = titulo;
    sessao().ConsultaSql = sql;
    sessao().ConsultaParametros = valores;
    QWidget* w = ui::FormRegistry::create(nome);
    if (!w) return;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowFlag(Qt::Window);
    if (auto* f = qobject_cast<ui::FormBase*>(w)) f->exibeModal();
    else w->show();
}

void frmTabCTBEmp::abreLog() {
    sessao().ConsultaTitulo = U("Log de Alterações no Cadastro da Empresa");
    sessao().ConsultaSql = "SELECT Datalog, Operacao, Original, Novo, CodigoMatricula FROM LOGEMPRESA "
                           "WHERE CodigoEmp = ?";
    sessao().ConsultaParametros = {txtCodigo->text()};
    QWidget* w = ui::FormRegistry::create("frmGridLog");
    if (!w) return;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowFlag(Qt::Window);
    if (auto* indicador = w->findChild<QLineEdit*>("txtParamEmpresa")) indicador->setText("N");
    if (auto* f = qobject_cast<ui::FormBase*>(w)) f->exibeModal();
    else w->show();
}

void frmTabCTBEmp::abreSatelite(const QString& nome) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The satellite reads this window's code and name while it loads and
    // enables this window again when it closes.
    QWidget* w = ui::FormRegistry::create(nome);
    if (w) {
        setEnabled(false);
        w->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<frmTabCTBEmp> abridor(this);
        connect(w, &QObject::destroyed, this, [abridor] {
            if (abridor) abridor->setEnabled(true);
        });
        w->move(pos() + QPoint(200 / 15, 300 / 15));
        w->show();
    }
    QApplication::restoreOverrideCursor();
}

void frmTabCTBEmp::acoes(bool incluir, bool existentes) {
    cmdIncluir->setEnabled(incluir);
    for (QPushButton* b : {cmdAlterar, cmdExcluir, cmdTributos, cmdDadosContabil}) b->setEnabled(existentes);
}

void frmTabCTBEmp::marcaRotuloCodigo(bool aceito) {
    ui::DefineCorTexto(lblCodigo, aceito ? QColor(Qt::red) : palette().color(QPalette::WindowText));
}

void frmTabCTBEmp::focoProximoBotao() { FocaPrimeiroHabilitado({cmdIncluir, cmdAlterar, cmdFim}); }

void frmTabCTBEmp::falhaBanco(const std::exception& e) {
    MostraErro(e);
    DescarregaJanelaPrincipal();
}

void frmTabCTBEmp::fimDaAcao() {
    QApplication::restoreOverrideCursor();
    txtCodigo->setFocus();
    ui::HabilitaBotoesNavegacao(this, "S");
}

} // namespace zeko::company
