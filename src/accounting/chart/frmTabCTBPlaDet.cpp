#include "accounting/chart/frmTabCTBPlaDet.h"

#include "accounting/chart/ArvorePlano.h"
#include "accounting/chart/GravacaoConta.h"
#include "accounting/chart/frmTabCTBPla.h"
#include "common/Consultas.h"
#include "common/Conversoes.h"
#include "common/Dialeto.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "pickers/frmCalendar.h"
#include "common/Textos.h"
#include "common/ui/Campos.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zeko::accounting {

static const ui::RegisterForm<frmTabCTBPlaDet> registerFrmTabCTBPlaDet("frmTabCTBPlaDet");

namespace {

const QString JanelaEquivalencia = "frmTabCTBPlaEqu";
const QString JanelaRateio = "frmTabCTBPlaRat";

int numeroErro(const std::exception& e) {
    const auto* d = dynamic_cast<const db::DbError*>(&e);
    return d ? d->number() : 0;
}

void aviso(const QString& texto) { ui::msgBox(texto, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation); }

QString marca(const QCheckBox* c) { return c->isChecked() ? "S" : "N"; }

} // namespace

frmTabCTBPlaDet::frmTabCTBPlaDet(QWidget* parent) : ui::FormBase(parent) {
    setObjectName("frmTabCTBPlaDet");
    auto* lay = new QGridLayout(this);
    int linha = 0;
    auto rotulo = [&](const char* texto, const char* nome = "") {
        auto* l = new QLabel(QString::fromUtf8(texto), this);
        l->setObjectName(QString::fromUtf8(nome));
        lay->addWidget(l, linha, 0);
        return l;
    };
    auto valor = [&](const char* nome, int coluna) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromUtf8(nome));
        lay->addWidget(l, linha, coluna);
        return l;
    };
    auto campo = [&](const char* nome, int largura, const char* dica) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromUtf8(nome));
        e->setMaxLength(largura);
        lay->addWidget(e, linha++, 1, 1, 3);
        setDica(e, QString::fromUtf8(dica));
        return e;
    };
    auto lista = [&](const char* nome, const QStringList& itens, const char* dica) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromUtf8(nome));
        c->setEditable(true);
        c->addItems(itens);
        c->setCurrentIndex(-1);
        lay->addWidget(c, linha++, 1, 1, 3);
        setDica(c, QString::fromUtf8(dica));
        return c;
    };
    rotulo("Dados do Plano de Conta ");
    // A read-only field rather than a label: the account picker reads the plan from it.
    txtCodigoPlano = new QLineEdit(this);
    txtCodigoPlano->setObjectName(QString::fromUtf8("txtCódigoPlano"));
    txtCodigoPlano->setReadOnly(true);
    txtCodigoPlano->setFrame(false);
    txtCodigoPlano->setFocusPolicy(Qt::NoFocus);
    lay->addWidget(txtCodigoPlano, linha, 1);
    txtDescricaoPlano = valor("txtDescriçãoPlano", 2);
    txtMoedaPlano = valor("txtMoedaPlano", 3);
    ++linha;
    lblCodigoConta = rotulo("Código", "lblCódigoConta");
    txtCodigoConta = campo("txtCódigoConta", 10, "Código da Conta. F2 - Consulta Contas");
    rotulo("Descrição");
    txtDescricaoConta = campo("txtDescriçãoConta", 50, "Descrição da Conta (até 50 caracteres)");
    rotulo("Grau");
    cboGrau = lista("cboGrau", {"1", "2", "3", "4", "5"}, "Informe o grau da Conta");
    rotulo("Código Reduzido");
    txtCodigoReduzido = campo("txtCódigoReduzido", 6,
                              "Informe o Cód. Reduzido da Conta, <Enter> para Seq. Automático. F2 - Consulta Contas");
    rotulo("Código Alternativo");
    txtCodigoAlterna = campo("txtCodigoAlterna", 20,
                             "Código alternativo para a Conta Contábil. F2 - Consulta Códigos alternativos");
    rotulo("Conta de Resultado");
    txtContaResultado = campo(
        "txtContaResultado", 10,
        "Informe o Código da Conta Contábil de Resultado para Fechamento Anual. F2 - Consulta Contas");
    rotulo("Classificação");
    CmbGrupo = lista("CmbGrupo", {"Ativo", "Despesa", "Outro", "Passivo", "Passivo PL", "Receita"},
                     "Escolha o Grupo de Classificação da Conta.");
    rotulo("Ult. Atualização");
    txtInicial = campo("txtInicial", 10, "Informe a data de ultima atualização, F2 - Consulta o Calendário.");

    auto quadro = [&](const char* titulo, int coluna) {
        auto* g = new QGroupBox(QString::fromUtf8(titulo), this);
        new QVBoxLayout(g);
        lay->addWidget(g, linha, coluna);
        return g;
    };
    auto opcao = [&](QGroupBox* g, const char* nome, const char* texto, const char* dica) {
        auto* r = new QRadioButton(QString::fromUtf8(texto), g);
        r->setObjectName(QString::fromUtf8(nome));
        g->layout()->addWidget(r);
        setDica(r, QString::fromUtf8(dica));
        return r;
    };
    auto caixa = [&](QWidget* dono, const char* nome, const char* texto, const char* dica) {
        auto* c = new QCheckBox(QString::fromUtf8(texto), dono);
        c->setObjectName(QString::fromUtf8(nome));
        dono->layout()->addWidget(c);
        setDica(c, QString::fromUtf8(dica));
        return c;
    };
    const char* dicaSinal = "Informe o Sinal padrão para a Conta";
    const char* dicaPadrao = "Informe o Padrão de conversão monetária da conta";
    QGroupBox* sinal = quadro("Sinal Padrão", 0);
    optCredor = opcao(sinal, "optSinal(1)", "Credor", dicaSinal);
    optDevedor = opcao(sinal, "optSinal(2)", "Devedor", dicaSinal);
    optIndefinido = opcao(sinal, "optSinal(3)", "Indefinido", dicaSinal);
    QGroupBox* padrao = quadro("Padrão Monetário", 1);
    optHistorico = opcao(padrao, "optPadrãoMonetário(1)", "Valor Histórico", dicaPadrao);
    optPresente = opcao(padrao, "optPadrãoMonetário(2)", "Valor Presente", dicaPadrao);
    QGroupBox* atributos = quadro("Atributos", 2);
    ChkResultado = caixa(atributos, "ChkResultado", "Resultado", "Selecione se a conta for de resultado");
    chkEncerramento = caixa(atributos, "chkEncerramento", "Encerramento", "Selecione se a conta for de Encerramento");
    ChkIRRF = caixa(atributos, "ChkIRRF", "IR", "Selecione se o valor da conta incide sobre o Imposto de Renda");
    ChkAplicacao = caixa(atributos, "ChkAplicacao", "Aplicação",
                         "Selecione se o lançamento para esta Conta exige Aplicação");
    ChkCentroCusto = caixa(atributos, "ChkCentroCusto", "Centro Contábil",
                           "Selecione se o lançamento para esta Conta exige Centro Contábil");
    QGroupBox* status = quadro("Status", 3);
    ChkInativa = caixa(status, "ChkInativa", "Inativa", "Selecione para bloquear lançamentos para esta Conta.");
    ++linha;

    int n = 0;
    auto botao = [&](const char* nome, const char* texto, const char* dica) {
        auto* b = new QPushButton(QString::fromUtf8(texto), this);
        b->setObjectName(QString::fromUtf8(nome));
        lay->addWidget(b, linha + n / 5, n % 5);
        ++n;
        setDica(b, QString::fromUtf8(dica));
        return b;
    };
    cmdIncluir = botao("cmdIncluir", "&Incluir", "Incluir uma nova Conta no cadastro");
    cmdAlterar = botao("cmdAlterar", "&Alterar", "Alterar os dados de uma Conta no cadastro");
    cmdExcluir = botao("cmdExcluir", "&Excluir", "Excluir os dados de uma Conta do cadastro");
    cmdEquivalencia = botao("cmdEquivalência", "&Conta  Equiv.",
                            "Atualizar equivalência desta conta para outros planos de Conta");
    cmdRateio = botao("cmdRateio", "Cta de &Rateio", "Atualizar informações de rateio de valor para esta Conta.");
    cmdLimpar = botao("cmdLimpar", "&Limpar", "Cancelar a operação em andamento");
    cmdFim = botao("cmdFim", "&Fim", "Terminar a execução do programa");
    cmdAnterior = botao("cmdAnterior", "A&nterior", "Exibir o registro anterior");
    cmdProximo = botao("cmdPróximo", "&Próximo", "Exibir o próximo registro");
    lblComentario = new QLabel(this);
    lblComentario->setObjectName(ui::NomeRotuloComentario);
    lay->addWidget(lblComentario, linha + 2, 0, 1, 5);

    connect(cmdIncluir, &QPushButton::clicked, this, [this] { grava(true); });
    connect(cmdAlterar, &QPushButton::clicked, this, [this] { grava(false); });
    connect(cmdExcluir, &QPushButton::clicked, this, &frmTabCTBPlaDet::excluir);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmTabCTBPlaDet::limpar);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdAnterior, &QPushButton::clicked, this, [this] { navega(false); });
    connect(cmdProximo, &QPushButton::clicked, this, [this] { navega(true); });
    connect(cmdEquivalencia, &QPushButton::clicked, this, [this] { abreSatelite(JanelaEquivalencia); });
    connect(cmdRateio, &QPushButton::clicked, this, [this] { abreSatelite(JanelaRateio); });

    // Enter moves through the fields in the register's order, each check first.
    aoEnter(txtCodigoConta, [this] { return verificaCodigo(); });
    aoEnter(txtDescricaoConta, [this] { return avanca(cboGrau); });
    aoEnter(cboGrau, [this] { return avanca(txtCodigoReduzido); });
    aoEnter(txtCodigoReduzido, [this] { return verificaReduzido(); });
    aoEnter(txtCodigoAlterna, [this] { return avanca(txtContaResultado); });
    aoEnter(txtContaResultado, [this] { return verificaResultado(); });
    aoEnter(CmbGrupo, [this] { return avanca(sinalEscolhido()); });
    for (QRadioButton* r : {optCredor, optDevedor, optIndefinido})
        aoEnter(r, [this] { return avanca(padraoEscolhido()); });
    for (QRadioButton* r : {optHistorico, optPresente}) aoEnter(r, [this] { return avanca(ChkResultado); });
    const QList<QCheckBox*> caixas = {ChkResultado, chkEncerramento, ChkIRRF, ChkAplicacao, ChkCentroCusto};
    for (int i = 0; i < int(caixas.size()); ++i) {
        QCheckBox* proxima = i + 1 < int(caixas.size()) ? caixas[i + 1] : nullptr;
        auto segue = [this, proxima] {
            if (!codigoAceito()) return avanca(txtCodigoConta);
            if (proxima) return avanca(proxima);
            vaiParaBotao();
            return true;
        };
        aoEnter(caixas[i], segue);
        connect(caixas[i], &QCheckBox::clicked, this, segue);
    }
    auto paraSinal = [this] { return avanca(codigoAceito() ? static_cast<QWidget*>(sinalEscolhido()) : txtCodigoConta); };
    aoEnter(ChkInativa, paraSinal);
    connect(ChkInativa, &QCheckBox::clicked, this, paraSinal);
    connect(CmbGrupo, &QComboBox::activated, this, [this] { avanca(sinalEscolhido()); });
    aoEnter(txtInicial, [this] { return verificaData(); });

    aoF2(txtCodigoConta, [this] { abrePicker("frmBuscaCC"); });
    aoF2(txtCodigoReduzido, [this] { abrePicker("frmBuscaCC"); });
    aoF2(txtContaResultado, [this] { abrePicker("frmBuscaCC"); });
    aoF2(txtCodigoAlterna, [this] {
        abrePicker("frmGridAll",
                   "SELECT DISTINCT CODIGOALTERNA AS Codigo, ' ' AS Nome FROM PLANODETALHE WHERE CODIGOEMP = ? "
                   "AND CODIGOPLANO = ? AND GRAU <> '5' ORDER BY CODIGOALTERNA",
                   "Selecione um Codigo alternativo", {sessao().EmpresaCodigo, plano()});
    });
    aoF2(txtInicial, [this] { dataF2(); });
    connect(qApp, &QApplication::focusChanged, this, &frmTabCTBPlaDet::focoMudou);

    setWindowTitle(QString::fromUtf8("Cadastro de Planos de Contas, Conta Contábil - ") +
                   sessao().UsuarioMatricula.trimmed() + " (" + sessao().EmpresaNomeAbrev + ") - " +
                   ObtemDataHoraServidor().toString("dd/MM/yyyy HH:mm:ss"));
    optIndefinido->setChecked(true);
    optHistorico->setChecked(true);
    desabilitaConta();
}

QString frmTabCTBPlaDet::plano() const { return PreencheChave(txtCodigoPlano->text(), 3); }

bool frmTabCTBPlaDet::codigoAceito() const { return ui::CorTexto(lblCodigoConta) == QColor(Qt::red); }

QRadioButton* frmTabCTBPlaDet::sinalEscolhido() const {
    return optCredor->isChecked() ? optCredor : optDevedor->isChecked() ? optDevedor : optIndefinido;
}

QRadioButton* frmTabCTBPlaDet::padraoEscolhido() const { return optPresente->isChecked() ? optPresente : optHistorico; }

bool frmTabCTBPlaDet::avanca(QWidget* proximo) {
    proximo->setFocus();
    return true;
}

void frmTabCTBPlaDet::vaiParaBotao() {
    for (QPushButton* b : {cmdIncluir, cmdAlterar, cmdFim})
        if (b->isEnabled()) {
            b->setFocus();
            return;
        }
}

void frmTabCTBPlaDet::focaCodigo() {
    activateWindow();
    txtCodigoConta->setFocus();
}

void frmTabCTBPlaDet::definePlano(frmTabCTBPla* registro, const QString& plano, const QString& descricao,
                                  const QString& moeda) {
    registro_ = registro;
    txtCodigoPlano->setText(plano);
    txtDescricaoPlano->setText(descricao);
    txtMoedaPlano->setText(moeda);
    estrutura_ = EstruturaConta(PreencheChave(plano, 3));
}

void frmTabCTBPlaDet::contaNova() {
    txtCodigoConta->clear();
    txtCodigoReduzido->clear();
    cboGrau->setEditText(QString());
    txtDescricaoConta->clear();
}

void frmTabCTBPlaDet::mostraConta(const db::Recordset& rs) {
    auto texto = [&](const char* coluna) { return rs[coluna].toString(); };
    auto sim = [&](const char* coluna) { return texto(coluna) == "S"; };
    txtCodigoConta->setText(texto("CODIGOCONTA"));
    txtDescricaoConta->setText(texto("DESCRICAO"));
    cboGrau->setEditText(texto("GRAU"));
    txtCodigoReduzido->setText(texto("CODIGOREDUZIDO"));
    txtCodigoAlterna->setText(texto("CODIGOALTERNA"));
    txtContaResultado->setText(texto("CONTARESULTADO"));
    CmbGrupo->setEditText(texto("GRUPO"));
    ChkInativa->setChecked(sim("INATIVA"));
    ChkResultado->setChecked(sim("RESULTADO"));
    chkEncerramento->setChecked(sim("ENCERRAMENTO"));
    ChkIRRF->setChecked(sim("INCIDEIRRF"));
    ChkAplicacao->setChecked(sim("EXIGEAPLICACAO"));
    ChkCentroCusto->setChecked(sim("EXIGECCUSTO"));
    const QString s = texto("SINAL");
    (s == "C" ? optCredor : s == "D" ? optDevedor : optIndefinido)->setChecked(true);
    (texto("PADMONETARIO") == "H" ? optHistorico : optPresente)->setChecked(true);
    const QDate d = rs["DATAATUAL"].toDate();
    txtInicial->setText(d.isValid() ? d.toString("ddMMyyyy") : QString());
}

void frmTabCTBPlaDet::desabilitaConta() {
    for (QPushButton* b : {cmdIncluir, cmdAlterar, cmdExcluir, cmdEquivalencia, cmdRateio}) b->setEnabled(false);
}

void frmTabCTBPlaDet::focoMudou(QWidget* antes, QWidget* agora) {
    if (antes == txtDescricaoConta || antes == txtCodigoAlterna) {
        auto* e = static_cast<QLineEdit*>(antes);
        QString t = e->text();
        e->setText(TiraAspas(t));
    } else if (antes == txtInicial) {
        QString t = txtInicial->text();
        txtInicial->setText(ExpandeAnoData(t));
    }
    if (agora == cboGrau || agora == CmbGrupo) {
        // Like every text field: what is typed replaces the whole text.
        if (QLineEdit* e = static_cast<QComboBox*>(agora)->lineEdit()) e->selectAll();
    }
    if (agora == txtCodigoConta) {
        desabilitaConta();
        ui::DefineCorTexto(lblCodigoConta, palette().color(QPalette::WindowText));
    }
}

void frmTabCTBPlaDet::falhaFatal(const std::exception& e) {
    MostraErro(e);
    DescarregaJanelaPrincipal();
}

bool frmTabCTBPlaDet::verificaCodigo() {
    const Verificacao v = estrutura_.ValidaCodigoConta(txtCodigoConta->text());
    if (v != Verificacao::Aceito) {
        if (v == Verificacao::Recusado) txtCodigoConta->setFocus();
        return false;
    }
    txtCodigoConta->setText(estrutura_.codigo());
    if (estrutura_.existe()) {
        mostraConta(estrutura_.conta());
        cmdIncluir->setEnabled(false);
        cmdAlterar->setEnabled(true);
        cmdExcluir->setEnabled(true);
        const bool analitica = cboGrau->currentText().trimmed() == "5";
        cmdEquivalencia->setEnabled(analitica && ui::FormRegistry::has(JanelaEquivalencia));
        cmdRateio->setEnabled(analitica && ui::FormRegistry::has(JanelaRateio));
    } else {
        txtInicial->setText(estrutura_.dataServidor());
        cmdIncluir->setEnabled(true);
        cmdAlterar->setEnabled(false);
        cmdExcluir->setEnabled(false);
        cmdEquivalencia->setEnabled(false);
        cmdRateio->setEnabled(false);
    }
    ui::DefineCorTexto(lblCodigoConta, Qt::red);
    return avanca(txtDescricaoConta);
}

bool frmTabCTBPlaDet::verificaReduzido() {
    QString r = txtCodigoReduzido->text();
    const Verificacao v = estrutura_.ValidaCodigoReduzido(r, cmdIncluir->isEnabled(), cmdAlterar->isEnabled());
    if (v != Verificacao::Aceito) {
        if (v == Verificacao::Recusado) txtCodigoReduzido->setFocus();
        return false;
    }
    txtCodigoReduzido->setText(r);
    return avanca(txtCodigoAlterna);
}

bool frmTabCTBPlaDet::verificaResultado() {
    QString c = txtContaResultado->text();
    const Verificacao v = estrutura_.ValidaContaResultado(c);
    if (v != Verificacao::Aceito) {
        if (v == Verificacao::Recusado) txtContaResultado->setFocus();
        return false;
    }
    txtContaResultado->setText(c);
    return avanca(CmbGrupo);
}

bool frmTabCTBPlaDet::verificaData() {
    QString d = txtInicial->text();
    const Verificacao v = estrutura_.ValidaData(d, cboGrau->currentText(), cmdIncluir->isEnabled());
    if (v == Verificacao::Erro) {
        close();
        return false;
    }
    if (v == Verificacao::Recusado) {
        txtInicial->setFocus();
        return false;
    }
    txtInicial->setText(d);
    vaiParaBotao();
    return true;
}

ContaPlano frmTabCTBPlaDet::valores(const CamposConta& c) const {
    ContaPlano p;
    p.plano = plano();
    p.codigo = c.codigo;
    p.descricao = c.descricao;
    p.sinal = optCredor->isChecked() ? "C" : optDevedor->isChecked() ? "D" : "I";
    p.grau = c.grau.trimmed();
    p.padMonetario = optHistorico->isChecked() ? "H" : "P";
    p.encerramento = marca(chkEncerramento);
    p.reduzido = c.reduzido;
    p.resultado = marca(ChkResultado);
    p.incideIrrf = marca(ChkIRRF);
    p.exigeAplicacao = marca(ChkAplicacao);
    p.exigeCCusto = marca(ChkCentroCusto);
    p.contaResultado = c.contaResultado;
    p.inativa = marca(ChkInativa);
    p.grupo = c.grupo;
    p.alterna = c.alterna;
    p.data = QDate::fromString(c.data, "ddMMyyyy");
    return p;
}

void frmTabCTBPlaDet::grava(bool incluindo) {
    ui::DesabilitaBotoesNavegacao(this, "S");
    CamposConta c{txtCodigoConta->text(),   txtDescricaoConta->text(), cboGrau->currentText(),
                  txtCodigoReduzido->text(), txtCodigoAlterna->text(), txtContaResultado->text(),
                  CmbGrupo->currentText(),   txtInicial->text()};
    bool erro = false;
    const EstruturaConta::Campo falhou =
        estrutura_.ValidacaoCompleta(c, cmdIncluir->isEnabled(), cmdAlterar->isEnabled(), &erro);
    if (falhou != EstruturaConta::Campo::Nenhum) {
        ui::HabilitaBotoesNavegacao(this, "S");
        if (erro) {
            // The date counts close this window; the other checks closed the program.
            if (falhou == EstruturaConta::Campo::Data) close();
            return;
        }
        QWidget* campo = txtCodigoConta;
        switch (falhou) {
        case EstruturaConta::Campo::Descricao: campo = txtDescricaoConta; break;
        case EstruturaConta::Campo::Grau: campo = cboGrau; break;
        case EstruturaConta::Campo::Reduzido: campo = txtCodigoReduzido; break;
        case EstruturaConta::Campo::ContaResultado: campo = txtContaResultado; break;
        case EstruturaConta::Campo::Grupo: campo = CmbGrupo; break;
        case EstruturaConta::Campo::Data: campo = txtInicial; break;
        default: break;
        }
        campo->setFocus();
        return;
    }
    txtCodigoConta->setText(c.codigo);
    txtDescricaoConta->setText(c.descricao);
    txtCodigoReduzido->setText(c.reduzido);
    txtCodigoAlterna->setText(c.alterna);
    txtContaResultado->setText(c.contaResultado);
    txtInicial->setText(c.data);
    if (incluindo) cmdIncluir->setEnabled(false);
    else desabilitaConta();
    const ContaPlano conta = valores(c);
    try {
        if (incluindo) GravacaoConta::insere(conta, estrutura_.elevaSubContas());
        else GravacaoConta::altera(conta, estrutura_.elevaSubContas());
    } catch (const std::exception& e) {
        if (numeroErro(e) != db::ErrRecordLocked) {
            falhaFatal(e);
            return;
        }
        aviso(MsgRegistroBloqueado);
        txtCodigoConta->setFocus();
        ui::HabilitaBotoesNavegacao(this, "S");
        return;
    }
    atualizaArvore(false);
    txtCodigoConta->setFocus();
    ui::HabilitaBotoesNavegacao(this, "S");
}

void frmTabCTBPlaDet::excluir() {
    ui::DesabilitaBotoesNavegacao(this, "S");
    const QString codigo = PreencheChave(txtCodigoConta->text(), 10);
    try {
        if (GravacaoConta::temNivelInferior(plano(), codigo)) {
            aviso(QString::fromUtf8("Conta com nível inferior. Não pode ser excluida "));
            txtCodigoConta->setFocus();
            ui::HabilitaBotoesNavegacao(this, "S");
            return;
        }
        const Descricao atual = ObtemPlanoAtual();
        if (!atual) return;
        if (GravacaoConta::usos(plano(), codigo, PreencheChave(*atual, 3) == plano()) > 0) {
            aviso(QString::fromUtf8("Conta não pode ser excluida, há registros associados a ela"));
        } else {
            GravacaoConta::exclui(plano(), codigo);
            atualizaArvore(true);
        }
    } catch (const std::exception& e) {
        const int n = numeroErro(e);
        if (n == db::ErrReferential) {
            aviso(MsgRegistroAssociado);
        } else if (n == db::ErrRecordLocked) {
            aviso(MsgRegistroBloqueado);
        } else {
            falhaFatal(e);
            return;
        }
    }
    ui::HabilitaBotoesNavegacao(this, "S");
    limpar();
}

void frmTabCTBPlaDet::limpar() {
    desabilitaConta();
    txtCodigoConta->clear();
    txtDescricaoConta->clear();
    cboGrau->setEditText(QString());
    txtCodigoAlterna->clear();
    txtContaResultado->clear();
    txtCodigoReduzido->setText("000000");
    for (QCheckBox* c : {ChkInativa, ChkResultado, chkEncerramento, ChkIRRF, ChkAplicacao, ChkCentroCusto})
        c->setChecked(false);
    optIndefinido->setChecked(true);
    optHistorico->setChecked(true);
    txtInicial->setText(ObtemDataHoraServidor().toString("ddMMyyyy"));
    ui::DefineCorTexto(lblCodigoConta, palette().color(QPalette::WindowText));
    txtCodigoConta->setFocus();
}

void frmTabCTBPlaDet::navega(bool proximo) {
    QString t = txtCodigoConta->text();
    const QString codigo = PreencheChave(TiraAspas(t), 10);
    const QString sql = QString("SELECT * FROM PLANODETALHE WHERE CODIGOEMP = ? AND CODIGOPLANO = ? "
                                "AND CODIGOCONTA %1 ? ORDER BY CODIGOCONTA %2")
                            .arg(proximo ? ">" : "<", proximo ? "" : "DESC");
    try {
        db::Recordset rs = banco().snapshot(sql, {sessao().EmpresaCodigo, plano(), codigo});
        // Start again from the other end.
        if (rs.eof())
            rs = banco().snapshot(sql, {sessao().EmpresaCodigo, plano(),
                                        proximo ? QString(10, ' ') : QString(10, QChar(127))});
        if (!rs.eof()) mostraConta(rs);
    } catch (const std::exception& e) {
        falhaFatal(e);
        return;
    }
    txtCodigoConta->setFocus();
    desabilitaConta();
}

void frmTabCTBPlaDet::atualizaArvore(bool excluida) {
    frmTabCTBPla* registro = registro_ ? registro_.data() : frmTabCTBPla::aberto();
    if (!registro) return;
    try {
        // The saved account's node changes in place; the whole plan is read again
        // only when the tree cannot tell where it goes.
        ArvorePlano* arvore = registro->arvore();
        const QString codigo = txtCodigoConta->text();
        const bool feito = registro->plano() == plano() &&
                           (excluida ? arvore->retiraConta(plano(), codigo)
                                     : arvore->gravaConta(plano(), codigo, txtDescricaoConta->text(),
                                                          cboGrau->currentText()));
        if (!feito) arvore->carrega(registro->plano());
        arvore->mostraConta(codigo, cboGrau->currentText());
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        MostraErro(e);
        close();
    }
}

void frmTabCTBPlaDet::abreSatelite(const QString& nome) {
    QWidget* w = ui::FormRegistry::create(nome, nullptr);
    if (!w) return;
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (nome == JanelaRateio) {
        if (QObject* o = w->findChild<QObject*>("txtContaOrigem"))
            o->setProperty("text", PreencheChave(txtCodigoConta->text(), 10));
        if (QObject* o = w->findChild<QObject*>("txtDescContaOrigem"))
            o->setProperty("text", PreencheChave(txtDescricaoConta->text(), 50));
    }
    setEnabled(false);
    connect(w, &QObject::destroyed, this, [this] { setEnabled(true); });
    w->show();
}

void frmTabCTBPlaDet::abrePicker(const QString& nome, const QString& sql, const QString& titulo,
                                 const db::Params& valores) {
    if (!ui::FormRegistry::has(nome)) return;
    if (!sql.isEmpty()) {
        sessao().ConsultaSql = sql;
        sessao().ConsultaTitulo = titulo;
        sessao().ConsultaParametros = valores;
    }
    // No parent: a picker that takes the focus while it is built must not take
    // it from this window's field, where its choice goes.
    QWidget* w = ui::FormRegistry::create(nome);
    if (auto* f = qobject_cast<ui::FormBase*>(w)) {
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->exibeModal();
    } else {
        delete w;
    }
}

void frmTabCTBPlaDet::dataF2() {
    if (txtInicial->text().trimmed().isEmpty()) txtInicial->setText(ObtemDataHoraServidor().toString("ddMMyyyy"));
    QString texto = txtInicial->text().trimmed();
    QDate data = QDate::fromString(ExpandeAnoData(texto), "ddMMyyyy");
    if (data.isValid() && pickers::frmCalendar::GetDate(data)) txtInicial->setText(data.toString("ddMMyyyy"));
    txtInicial->setFocus();
}

} // namespace zeko::accounting
