#include "accounting/chart/frmTabCTBPla.h"

#include "accounting/chart/ArvorePlano.h"
#include "accounting/chart/GravacaoPlano.h"
#include "accounting/common/ModCTB.h"
#include "accounting/chart/frmTabCTBPlaDet.h"
#include "common/Consultas.h"
#include "common/Dialeto.h"
#include "common/Moedas.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Campos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Grade.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace zeko::accounting {

static const ui::RegisterForm<frmTabCTBPla> registerFrmTabCTBPla("frmTabCTBPla");

namespace {

const QString MsgCodigoBranco = QString::fromUtf8("Código inválido, não pode estar em branco.");
const QString JanelaClassificacao = "frmTabCTBPlaCon";

QString semBrancosDireita(const QString& t) {
    qsizetype n = t.size();
    while (n > 0 && t[n - 1] == ' ') --n;
    return t.left(n);
}

void aviso(const QString& texto) { ui::msgBox(texto, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation); }

// Apostrophes to blanks, then blank-padded or cut to the column.
QString chave(const QString& texto, int largura) {
    QString t = texto;
    return PreencheChave(TiraAspas(t), largura);
}

void defineTexto(QWidget* janela, const QString& nome, const QString& texto) {
    if (QObject* o = janela->findChild<QObject*>(nome)) o->setProperty("text", texto);
}

} // namespace

frmTabCTBPla::frmTabCTBPla(QWidget* parent) : ui::FormBase(parent) {
    setObjectName("frmTabCTBPla");
    setCodigoAjuda("712");
    auto* lay = new QGridLayout(this);
    auto rotulo = [&](const char* texto, const char* nome, int linha) {
        auto* l = new QLabel(QString::fromUtf8(texto), this);
        l->setObjectName(QString::fromUtf8(nome));
        lay->addWidget(l, linha, 0);
        return l;
    };
    auto campo = [&](const char* nome, int largura, int linha, const char* dica) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromUtf8(nome));
        e->setMaxLength(largura);
        lay->addWidget(e, linha, 1, 1, 3);
        setDica(e, QString::fromUtf8(dica));
        return e;
    };
    lblCodigo = rotulo("Código", "lblCódigo", 0);
    txtCodigo = campo("txtCódigo", 3, 0, "Código do Plano de Contas. F2 - Consulta Planos");
    rotulo("Descrição", "lblDescrição", 1);
    txtDescricao = campo("txtDescrição", 50, 1, "Descrição do Plano de Contas (até 50 caracteres)");
    rotulo("Moeda", "lblMoeda", 2);
    txtMoeda = campo("txtMoeda", 5, 2,
                     "Informe o código da moeda usada pelo Plano de Contas, F2 - Consulta Moedas.");

    detPlanodeContas = new ArvorePlano(this);
    lay->addWidget(detPlanodeContas, 3, 0, 1, 4);
    setDica(detPlanodeContas, "Clique duas vezes para editar as contas do plano atual");
    grdconsulta = new ui::FlexGrid(this);
    grdconsulta->setObjectName(ui::NomeGrade);
    lay->addWidget(grdconsulta, 4, 0, 1, 4);
    setDica(grdconsulta, QString::fromUtf8("Selecione uma Classificação Contábil para atualizar. F2-Copia seleção"));

    int n = 0;
    auto botao = [&](const char* nome, const char* texto, const char* dica, void (frmTabCTBPla::*acao)()) {
        auto* b = new QPushButton(QString::fromUtf8(texto), this);
        b->setObjectName(QString::fromUtf8(nome));
        lay->addWidget(b, 5 + n / 4, n % 4);
        ++n;
        setDica(b, QString::fromUtf8(dica));
        if (acao) connect(b, &QPushButton::clicked, this, acao);
        return b;
    };
    cmdIncluir = botao("cmdIncluir", "&Incluir", "Incluir um novo Plano de Contas.", &frmTabCTBPla::incluir);
    cmdAlterar = botao("cmdAlterar", "&Alterar", "Alterar os dados do Plano de Contas.", &frmTabCTBPla::alterar);
    cmdExcluir = botao("cmdExcluir", "&Excluir", "Excluir o Plano de Contas.", &frmTabCTBPla::excluir);
    cmdLimpar = botao("cmdLimpar", "&Limpar", "Cancelar a operação em andamento", &frmTabCTBPla::limpar);
    cmdFim = botao("cmdFim", "&Fim", "Terminar a execução do programa", nullptr);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    cmdAnterior = botao("cmdAnterior", "A&nterior", "Exibir o registro anterior", nullptr);
    connect(cmdAnterior, &QPushButton::clicked, this, [this] { navega(false); });
    cmdProximo = botao("cmdPróximo", "&Próximo", "Exibir o próximo registro", nullptr);
    connect(cmdProximo, &QPushButton::clicked, this, [this] { navega(true); });
    lblComentario = new QLabel(this);
    lblComentario->setObjectName(ui::NomeRotuloComentario);
    lay->addWidget(lblComentario, 8, 0, 1, 4);

    // The tree's pop-up menu: each item only raises its session flag.
    mnuAtualizarCadastro = new QMenu("&Atualizar Cadastro CTB", this);
    mnuAtualizarCadastro->setObjectName("mnuAtualizarCadastro");
    mnuAtualizarContas = mnuAtualizarCadastro->addAction("Atualizar Contas");
    mnuAtualizarContas->setObjectName("mnuAtualizarContas");
    mnuAtualizarClassificacao = mnuAtualizarCadastro->addAction(QString::fromUtf8("Atualizar Classificação"));
    mnuAtualizarClassificacao->setObjectName(QString::fromUtf8("mnuAtualizarClassificação"));
    mnuAtualizarClassificacao->setEnabled(ui::FormRegistry::has(JanelaClassificacao));
    // The menu returns after the item raised its flag; the flags then choose.
    auto retorno = [this] {
        mnuAtualizarCadastro->hide();
        QTreeWidgetItem* item = detPlanodeContas->currentItem();
        if (!item) return;
        if (sessao().PopupAtualizarContas) abreConta(ArvorePlano::contaDoNo(item), false);
        else if (sessao().PopupAtualizarClassificacao) CarregaClassificacoes(ArvorePlano::contaDoNo(item));
    };
    connect(mnuAtualizarContas, &QAction::triggered, this, [retorno] {
        sessao().PopupAtualizarContas = true;
        retorno();
    });
    connect(mnuAtualizarClassificacao, &QAction::triggered, this, [retorno] {
        sessao().PopupAtualizarClassificacao = true;
        retorno();
    });

    aoEnter(txtCodigo, [this] { return verificaCodigo(false); });
    aoEnter(txtDescricao);
    aoEnter(txtMoeda, [this] { return verificaMoeda(false); });
    aoF2(txtCodigo, [this] {
        abrePicker(GravacaoPlano::BuscaPlanos, "Selecione um Plano de Contas", {sessao().EmpresaCodigo});
    });
    aoF2(txtMoeda, [this] {
        abrePicker(GravacaoPlano::BuscaMoedas, "Selecione uma Moeda");
    });
    connect(qApp, &QApplication::focusChanged, this, &frmTabCTBPla::focoMudou);
    connect(detPlanodeContas, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* i) { cliqueNo(i); });
    connect(grdconsulta, &ui::FlexGrid::clicked, this, &frmTabCTBPla::cliqueGrade);
    connect(grdconsulta, &ui::FlexGrid::dblClicked, this, &frmTabCTBPla::duploCliqueGrade);

    setWindowTitle("Cadastro de Planos de Contas - " + sessao().UsuarioMatricula.trimmed() + " (" +
                   sessao().EmpresaNomeAbrev + ") - " +
                   ObtemDataHoraServidor().toString("dd/MM/yyyy HH:mm:ss"));
    habilitaRegistro(false, false);
    habilitaConsulta(false);
    grdconsulta->setRows(1);
    grdconsulta->setCols(4);
    grdconsulta->setFormatString(QString::fromUtf8("<Número|<Unidade|<C.Contábil|<Aplicação"));
}

QString frmTabCTBPla::plano() const { return PreencheChave(txtCodigo->text(), 3); }

frmTabCTBPla* frmTabCTBPla::aberto() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<frmTabCTBPla*>(w); f && f->isVisible()) return f;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* f = qobject_cast<frmTabCTBPla*>(w); f && f->isVisible()) return f;
    return nullptr;
}

void frmTabCTBPla::HabilitaItemMenu(bool habilitado) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "mdiMain")
            if (auto* a = w->findChild<QAction*>("mnuTabCtbPla")) a->setEnabled(habilitado);
}

void frmTabCTBPla::falhaFatal(const std::exception& e) {
    QApplication::restoreOverrideCursor();
    MostraErro(e);
    DescarregaJanelaPrincipal();
}

void frmTabCTBPla::habilitaRegistro(bool incluir, bool alterarExcluir) {
    cmdIncluir->setEnabled(incluir);
    cmdAlterar->setEnabled(alterarExcluir);
    cmdExcluir->setEnabled(alterarExcluir);
}

void frmTabCTBPla::habilitaConsulta(bool habilitado) {
    detPlanodeContas->setEnabled(habilitado);
    grdconsulta->setEnabled(habilitado);
}

void frmTabCTBPla::focoMudou(QWidget* antes, QWidget* agora) {
    if (antes == txtDescricao) {
        QString t = txtDescricao->text();
        txtDescricao->setText(TiraAspas(t));
    }
    if (agora == txtCodigo) {
        habilitaRegistro(false, false);
        ui::DefineCorTexto(lblCodigo, palette().color(QPalette::ButtonText));
    } else if (agora == txtMoeda && txtMoeda->text().trimmed().isEmpty()) {
        // The company's currency is proposed; a plan's stored currency is kept.
        txtMoeda->setText(sessao().EmpresaMoeda);
        txtMoeda->selectAll();
    }
}

void frmTabCTBPla::closeEvent(QCloseEvent* evento) {
    HabilitaItemMenu(true);
    ui::FormBase::closeEvent(evento);
}

void frmTabCTBPla::mostraPlano(const QString& codigo, const QString& descricao, const QString& moeda) {
    txtCodigo->setText(codigo);
    txtDescricao->setText(semBrancosDireita(descricao));
    txtMoeda->setText(moeda);
    CarregaArvorePlano();
}

bool frmTabCTBPla::CarregaArvorePlano() {
    try {
        detPlanodeContas->carrega(txtCodigo->text());
        return true;
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        MostraErro(e);
        return false;
    }
}

bool frmTabCTBPla::verificaCodigo(bool soVerifica) {
    codigoInvalido_ = false;
    if (txtCodigo->text().trimmed().isEmpty()) {
        aviso(MsgCodigoBranco);
        codigoInvalido_ = true;
        txtCodigo->setFocus();
        return false;
    }
    const QString codigo = chave(txtCodigo->text(), 3);
    txtCodigo->setText(codigo);
    try {
        db::Recordset rs = GravacaoPlano::le(codigo);
        if (!rs.eof()) {
            if (!soVerifica) mostraPlano(codigo, rs["DESCRICAO"].toString(), rs["MOEDA"].toString());
            habilitaRegistro(false, true);
            habilitaConsulta(true);
        } else {
            habilitaRegistro(true, false);
        }
    } catch (const std::exception& e) {
        codigoInvalido_ = true;
        falhaFatal(e);
        return false;
    }
    ui::DefineCorTexto(lblCodigo, Qt::red);
    if (!soVerifica) txtDescricao->setFocus();
    return true;
}

bool frmTabCTBPla::verificaMoeda(bool soVerifica) {
    moedaInvalida_ = false;
    const auto recusa = [this](const QString& texto) {
        aviso(texto);
        activateWindow();
        moedaInvalida_ = true;
        txtMoeda->setFocus();
        return false;
    };
    if (txtMoeda->text().trimmed().isEmpty()) return recusa(MsgCodigoBranco);
    txtMoeda->setText(chave(txtMoeda->text(), 5));
    const Resposta r = ExisteMoeda(txtMoeda->text());
    if (r == Resposta::Falha) {
        moedaInvalida_ = true;
        DescarregaJanelaPrincipal();
        return false;
    }
    if (r == Resposta::Nao) return recusa(QString::fromUtf8("Moeda não cadastrada. Verifique e corrija."));
    if (soVerifica) return true;
    if (ui::CorTexto(lblCodigo) != QColor(Qt::red)) txtCodigo->setFocus();
    else if (cmdIncluir->isEnabled()) cmdIncluir->setFocus();
    else cmdAlterar->setFocus();
    return true;
}

bool frmTabCTBPla::verificaCampos() {
    if (!verificaCodigo(true)) return false;
    if (txtDescricao->text().trimmed().isEmpty()) {
        aviso(QString::fromUtf8("Descrição inválida, não pode estar em branco"));
        txtDescricao->setFocus();
        return false;
    }
    txtDescricao->setText(chave(txtDescricao->text(), 50));
    return verificaMoeda(true);
}

namespace {

int numeroErro(const std::exception& e) {
    const auto* d = dynamic_cast<const db::DbError*>(&e);
    return d ? d->number() : 0;
}

} // namespace

void frmTabCTBPla::incluir() {
    ui::DesabilitaBotoesNavegacao(this, "S");
    if (!verificaCampos()) {
        ui::HabilitaBotoesNavegacao(this, "S");
        return;
    }
    habilitaRegistro(false, false);
    habilitaConsulta(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool gravou = false;
    try {
        GravacaoPlano::insere(plano(), txtDescricao->text(), txtMoeda->text());
        gravou = true;
    } catch (const std::exception& e) {
        if (numeroErro(e) != db::ErrRecordLocked) {
            falhaFatal(e);
            ui::HabilitaBotoesNavegacao(this, "S");
            return;
        }
        QApplication::restoreOverrideCursor();
        aviso(MsgRegistroBloqueado);
    }
    if (gravou) {
        QApplication::restoreOverrideCursor();
        txtCodigo->setFocus();
        habilitaConsulta(true);
        // The first accounts of a new plan are typed at once.
        abreConta(QString(), true);
    } else {
        limpar();
    }
    ui::HabilitaBotoesNavegacao(this, "S");
}

void frmTabCTBPla::alterar() {
    ui::DesabilitaBotoesNavegacao(this, "S");
    if (!verificaCampos()) {
        ui::HabilitaBotoesNavegacao(this, "S");
        return;
    }
    habilitaRegistro(false, false);
    habilitaConsulta(false);
    try {
        GravacaoPlano::altera(plano(), txtDescricao->text(), txtMoeda->text());
    } catch (const std::exception& e) {
        if (numeroErro(e) != db::ErrRecordLocked) {
            falhaFatal(e);
            ui::HabilitaBotoesNavegacao(this, "S");
            return;
        }
        aviso(MsgRegistroBloqueado);
    }
    ui::HabilitaBotoesNavegacao(this, "S");
    limpar();
}

void frmTabCTBPla::excluir() {
    ui::DesabilitaBotoesNavegacao(this, "S");
    habilitaRegistro(false, false);
    habilitaConsulta(false);
    try {
        GravacaoPlano::exclui(plano());
    } catch (const std::exception& e) {
        const int n = numeroErro(e);
        if (n == db::ErrRecordLocked) {
            aviso(MsgRegistroBloqueado + ".");
        } else if (n == db::ErrReferential) {
            aviso(QString::fromUtf8("Plano de Contas não pode ser excluído, há registros associados a ele."));
        } else {
            falhaFatal(e);
            ui::HabilitaBotoesNavegacao(this, "S");
            return;
        }
    }
    ui::HabilitaBotoesNavegacao(this, "S");
    limpar();
}

void frmTabCTBPla::limpar() {
    habilitaRegistro(false, false);
    habilitaConsulta(false);
    ui::DefineCorTexto(lblCodigo, palette().color(QPalette::ButtonText));
    txtCodigo->clear();
    txtDescricao->clear();
    txtMoeda->clear();
    txtCodigo->setFocus();
    CarregaArvorePlano();
}

void frmTabCTBPla::navega(bool proximo) {
    const QString codigo = chave(txtCodigo->text(), 3);
    txtCodigo->setText(codigo);
    try {
        db::Recordset rs = GravacaoPlano::vizinho(codigo, proximo);
        if (rs.eof()) {
            // Start again from the other end.
            txtCodigo->setText(proximo ? QString(3, ' ') : QString(3, QChar(127)));
            rs = GravacaoPlano::vizinho(txtCodigo->text(), proximo);
        }
        if (!rs.eof())
            mostraPlano(rs["CODIGOPLANO"].toString(), rs["DESCRICAO"].toString(), rs["MOEDA"].toString());
    } catch (const std::exception& e) {
        falhaFatal(e);
        return;
    }
    txtCodigo->setFocus();
    habilitaRegistro(false, false);
}

void frmTabCTBPla::abrePicker(const QString& sql, const QString& titulo, const db::Params& valores) {
    if (!ui::FormRegistry::has("frmGridAll")) return;
    sessao().ConsultaSql = sql;
    sessao().ConsultaParametros = valores;
    sessao().ConsultaTitulo = titulo;
    QWidget* w = ui::FormRegistry::create("frmGridAll");
    if (auto* f = qobject_cast<ui::FormBase*>(w)) {
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->exibeModal();
    } else {
        delete w;
    }
}

void frmTabCTBPla::cliqueNo(QTreeWidgetItem* item) {
    if (!item) return;
    if (!item->isExpanded()) {
        item->setExpanded(true);
        return;
    }
    sessao().PopupAtualizarContas = false;
    sessao().PopupAtualizarClassificacao = false;
    mnuAtualizarClassificacao->setEnabled(ui::FormRegistry::has(JanelaClassificacao));
    mnuAtualizarCadastro->popup(QCursor::pos());
}

void frmTabCTBPla::abreConta(const QString& conta, bool nova) {
    try {
        db::Recordset rs;
        if (!nova) {
            rs = GravacaoPlano::conta(plano(), conta);
            if (rs.eof()) return;
        }
        auto* det = new frmTabCTBPlaDet(nullptr);
        det->setAttribute(Qt::WA_DeleteOnClose);
        det->definePlano(this, plano(), txtDescricao->text(), txtMoeda->text());
        if (nova) det->contaNova();
        else det->mostraConta(rs);
        setEnabled(false);
        HabilitaItemMenu(false);
        connect(det, &QObject::destroyed, this, [this] {
            setEnabled(true);
            HabilitaItemMenu(true);
        });
        det->move(pos() + QPoint(13, 20));
        det->show();
        det->activateWindow();
        det->focaCodigo();
    } catch (const std::exception& e) {
        if (nova) {
            falhaFatal(e);
        } else {
            MostraErro(e);
            close();
        }
    }
}

void frmTabCTBPla::CarregaClassificacoes(const QString& conta) {
    try {
        grdconsulta->setRows(1);
        db::Recordset rs = GravacaoPlano::classificacoes(plano(), conta);
        ui::LoteGrade lote(1, this);
        for (; !rs.eof(); rs.moveNext()) {
            lote.novaLinha();
            for (int c = 0; c < 4; ++c) lote.celula(c, 1, rs.field(c).toString());
        }
        lote.grava();
        if (grdconsulta->rows() > 1) {
            grdconsulta->setFocus();
            grdconsulta->setFixedRows(1);
            grdconsulta->setRow(1);
        }
    } catch (const std::exception& e) {
        MostraErro(e);
        close();
    }
}

void frmTabCTBPla::cliqueGrade() {
    if (grdconsulta->mouseRow() != 0) return;
    grdconsulta->setCol(grdconsulta->mouseCol());
    grdconsulta->sort(descendente_ ? 2 : 1);
    descendente_ = !descendente_;
}

void frmTabCTBPla::duploCliqueGrade() {
    if (grdconsulta->mouseRow() < 1 || !ui::FormRegistry::has(JanelaClassificacao)) return;
    const QString conta = ArvorePlano::contaDoNo(detPlanodeContas->currentItem());
    try {
        db::Recordset rs = GravacaoPlano::conta(plano(), conta);
        QWidget* w = ui::FormRegistry::create(JanelaClassificacao, nullptr);
        if (!w) return;
        w->setAttribute(Qt::WA_DeleteOnClose);
        setEnabled(false);
        HabilitaItemMenu(false);
        connect(w, &QObject::destroyed, this, [this] {
            setEnabled(true);
            HabilitaItemMenu(true);
        });
        defineTexto(w, QString::fromUtf8("txtCódigoPlano"), plano());
        defineTexto(w, QString::fromUtf8("txtDescriçãoPlano"), txtDescricao->text());
        defineTexto(w, "txtMoedaPlano", txtMoeda->text());
        defineTexto(w, QString::fromUtf8("txtCódigoConta"), conta);
        defineTexto(w, QString::fromUtf8("txtDescriçãoConta"), rs.eof() ? QString() : rs["DESCRICAO"].toString());
        defineTexto(w, "txtGrau", rs.eof() ? QString() : rs["GRAU"].toString());
        const int r = grdconsulta->row();
        const bool linha = r >= 1 && !grdconsulta->textMatrix(r, 0).trimmed().isEmpty();
        const QString seq = linha ? grdconsulta->textMatrix(r, 0) : QString();
        const QString uni = linha ? grdconsulta->textMatrix(r, 1) : QString();
        const QString cen = linha ? grdconsulta->textMatrix(r, 2) : QString();
        const QString apl = linha ? grdconsulta->textMatrix(r, 3) : QString();
        const QString emp = sessao().EmpresaCodigo;
        defineTexto(w, QString::fromUtf8("txtSequência"), seq);
        defineTexto(w, QString::fromUtf8("txtCódigoUnidade"), uni);
        defineTexto(w, QString::fromUtf8("txtCódigoCentro"), cen);
        defineTexto(w, QString::fromUtf8("txtAplicação"), apl);
        defineTexto(w, QString::fromUtf8("txtDescriçãoUnidade"),
                    linha ? ObtemDescricaoUnidade(emp, uni, "N").value_or(QString()) : QString());
        defineTexto(w, QString::fromUtf8("txtDescriçãoCentro"),
                    linha ? ObtemDescricaoCentro(emp, uni, cen) : QString());
        defineTexto(w, QString::fromUtf8("txtDescriçãoAplicação"),
                    linha ? ObtemDescricaoAplicacao(apl, "N").value_or(QString()) : QString());
        w->show();
    } catch (const std::exception& e) {
        MostraErro(e);
        close();
    }
}

} // namespace zeko::accounting
