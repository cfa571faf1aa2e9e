#include "accounting/posting/frmTabCtbCaA.h"

#include "accounting/posting/CopiaEmpresas.h"
#include "accounting/posting/frmTabCtbCaAC.h"
#include "common/Consultas.h"
#include "common/Formatacao.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/Verificacoes.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Formulario.h"
#include "common/ui/Grade.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

namespace zeko::accounting {

using namespace zeko::ui;

static const RegisterForm<frmTabCtbCaA> registerFrmTabCtbCaA("frmTabCtbCaA");

namespace {
constexpr int Esquerda = 1;
constexpr int Centro = 4;
const QColor Vermelho(Qt::red);
const QString ContaNaoEncontrada =
    QString::fromUtf8("Conta Contábil não cadastrada ou se encontra inativa. Verifique e corrija.");

} // namespace

frmTabCtbCaA::frmTabCtbCaA(QWidget* parent) : FrmCadastro(parent) {
    setObjectName("frmTabCtbCaA");
    setCodigoAjuda("7133");
    setWindowTitle(LegendaJanela(QString::fromUtf8("Contas Contábeis para Categoria x Aplicação")));
    defineTabela("CCategoriaAplicacao", {"CodigoEmp", "Categoria", "Aplicacao"});
    auto* lay = new QGridLayout(this);
    int linha = MontaCampos(
        this, lay, 0,
        {
            {"txtCategoria", "Categoria", 2,
             "Informe uma categoria. F2 - Consulta Categorias. F3 - Consulta Categorias com registros",
             TipoCampo::Texto, nullptr, 1, 1, "lblCat"},
            {"txtAplicação", "Aplicação", 15,
             "Informe o Código da Aplicação. F2 - Consulta Aplicações. F3 - Consulta Aplicações com registros",
             TipoCampo::Texto, nullptr, 1, 1, "lblAplicacao"},
            {"txtCCCredito", "Conta Contábil para Crédito", 10,
             "Informe o Código da Conta Contábil para Crédito. F2 - Consulta Contas"},
            {"txtCCDebito", "Conta Contábil para Débito", 10,
             "Informe o Código da Conta Contábil para Débito. F2 - Consulta Contas"},
            {"txtObservacao", "Observação", 80, "Observação (até 80 caracteres)", TipoCampo::Texto, nullptr, 1, 4},
        });
    txtCategoria = findChild<QLineEdit*>("txtCategoria");
    txtAplicacao = findChild<QLineEdit*>(QString::fromUtf8("txtAplicação"));
    txtCCCredito = findChild<QLineEdit*>("txtCCCredito");
    txtCCDebito = findChild<QLineEdit*>("txtCCDebito");
    txtObservacao = findChild<QLineEdit*>("txtObservacao");
    lblCat = findChild<QLabel*>("lblCat");
    lblAplicacao = findChild<QLabel*>("lblAplicacao");
    lblCategoria = CriaRotulo(this, "lblCategoria");
    lblTipoCat = CriaRotulo(this, "lblTipoCat");
    lblDescAplicacao = CriaRotulo(this, "lblAplicação");
    lblNomeCredito = CriaRotulo(this, "lblNomeCredito");
    lblNomeDebito = CriaRotulo(this, "lblNomeDebito");
    lay->addWidget(lblCategoria, 0, 2, 1, 2);
    lay->addWidget(lblTipoCat, 0, 4);
    lay->addWidget(lblDescAplicacao, 1, 2, 1, 3);
    lay->addWidget(lblNomeCredito, 2, 2, 1, 3);
    lay->addWidget(lblNomeDebito, 3, 2, 1, 3);
    txtCodigoPlano = new QLineEdit(this);
    txtCodigoPlano->setObjectName(QString::fromUtf8("txtCódigoPlano"));
    txtCodigoPlano->setVisible(false);

    grdconsulta = new FlexGrid(this);
    grdconsulta->setObjectName("grdconsulta");
    setDica(grdconsulta,
            QString::fromUtf8("Selecione o registro para alteração, a coluna para ordenação. F2-Copia seleção"));
    lay->addWidget(grdconsulta, linha++, 0, 1, 5);

    const int fim = criaBotoes(lay, linha,
                               {"Incluir Contas Contábeis para Categoria x Aplicação",
                                "Alterar Contas Contábeis para Categoria x Aplicação.",
                                "Excluir Contas Contábeis para Categoria x Aplicação", true, 5});
    cmdAlterar->setText("&Altera");
    cmdExcluirCat = CriaBotao(this, "cmdExcluirCat", "E&xcluir Categoria ",
                              "Excluir Contas Contábeis para Categoria x Aplicação");
    cmdAtualiza = CriaBotao(this, "cmdAtualiza", "C&opia por Categoria\\Aplicação");
    cmdCopia = CriaBotao(this, "cmdCopia", "&Copiar");
    lay->addWidget(cmdExcluirCat, fim, 0);
    lay->addWidget(cmdAtualiza, fim, 1, 1, 2);
    lay->addWidget(cmdCopia, fim, 3);
    criaComentario(lay, fim + 1, 5);

    navegacaoPropria([this] { navegaRegistro(true); }, [this] { navegaRegistro(false); });
    connect(cmdExcluirCat, &QPushButton::clicked, this, [this] { excluiCategoria(); });
    connect(cmdAtualiza, &QPushButton::clicked, this, [this] { abreCopiaFaixa(); });
    connect(cmdCopia, &QPushButton::clicked, this, [this] { copiaEmpresas(); });

    aoEnter(txtCategoria, [this] { return verificaCategoria(); });
    aoEnter(txtAplicacao, [this] { return verificaAplicacao(); });
    aoEnter(txtCCCredito, [this] { return verificaConta(txtCCCredito, lblNomeCredito, txtCCDebito); });
    aoEnter(txtCCDebito, [this] { return verificaConta(txtCCDebito, lblNomeDebito, txtObservacao); });
    aoEnter(txtObservacao, [this] {
        FocaPrimeiroHabilitado({cmdIncluir, cmdAlterar, cmdFim});
        return true;
    });
    connect(txtObservacao, &QLineEdit::editingFinished, this,
            [this] { txtObservacao->setText(SemAspas(txtObservacao->text())); });
    aoF2(txtCategoria, [] {
        auto* p = qobject_cast<FormBase*>(FormRegistry::create("frmGridCategoria"));
        if (!p) return;
        for (const char* n : {"CheckTipo(1)", "CheckTipo(2)"})
            if (auto* c = p->findChild<QCheckBox*>(n)) c->setChecked(true);
        p->exibeModal();
    });
    aoF2(txtAplicacao, [] {
        if (auto* p = qobject_cast<FormBase*>(FormRegistry::create(QString::fromUtf8("frmGridAplicação"))))
            p->exibeModal();
    });
    for (QLineEdit* e : {txtCCCredito, txtCCDebito}) aoF2(e, [] { AbrePicker("frmBuscaCC"); });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
        if (agora == txtCategoria) entraCategoria();
        else if (agora == txtAplicacao) entraAplicacao();
    });
    connect(grdconsulta, &FlexGrid::clicked, this, [this] {
        if (grdconsulta->mouseRow() == 0) ordenaGrade();
    });
    connect(grdconsulta, &FlexGrid::dblClicked, this, [this] { escolheLinhaGrade(); });

    txtCodigoPlano->setText(ObtemPlanoAtual().value_or(QString(3, ' ')));
    desabilitaBotoes();
    preencheGrade();
}

QString frmTabCtbCaA::msgExclusaoRecusada() const { return MsgRegistroAssociado + "."; }

void frmTabCtbCaA::mostraAtual() {
    try {
        if (auto c = LeCategoriaAplicacao(sessao().EmpresaCodigo, txtCategoria->text(), txtAplicacao->text())) {
            mostra(*c);
            guardaCarregada();
        }
    } catch (const std::exception& e) {
        FalhaLeitura(e);
    }
}

db::Params frmTabCtbCaA::chave() const {
    return {sessao().EmpresaCodigo, txtCategoria->text(), txtAplicacao->text()};
}

void frmTabCtbCaA::desabilitaBotoes() {
    DesabilitaBotoesCadastro(this);
    for (QPushButton* b : {cmdExcluirCat, cmdAtualiza, cmdCopia}) b->setEnabled(false);
}

// Every visit of a key field asks for Enter again before a write.
void frmTabCtbCaA::entraCategoria() {
    desabilitaBotoes();
    preencheGrade();
    const QColor normal = palette().color(QPalette::ButtonText);
    DefineCorTexto(lblCat, normal);
    DefineCorTexto(lblAplicacao, normal);
}

void frmTabCtbCaA::entraAplicacao() {
    desabilitaBotoes();
    DefineCorTexto(lblAplicacao, palette().color(QPalette::ButtonText));
}

bool frmTabCtbCaA::verificaCategoria() {
    lblCategoria->clear();
    lblTipoCat->clear();
    if (txtCategoria->text().trimmed().isEmpty())
        return Aviso(QString::fromUtf8("Código de categoria inválido, não pode estar em branco."), txtCategoria);
    txtCategoria->setText(PreencheChave(SemAspas(txtCategoria->text()).left(2), 2));
    const Descricao situacao = ObtemSituacaoCategoria(txtCategoria->text());
    if (!situacao) {
        DescarregaJanelaPrincipal();
        return false;
    }
    if (*situacao == "FALSE")
        return Aviso(QString::fromUtf8("Categoria não cadastrada. Verifique e corrija."), txtCategoria);
    lblCategoria->setText(ObtemDescricaoCategoria(txtCategoria->text()).value_or(QString()).trimmed());
    lblTipoCat->setText(situacao->mid(1, 1) == "R" ? "Receita" : "Debito");
    if (situacao->left(1) == "1")
        return Aviso(QString::fromUtf8("Categoria inativa. Verifique e corrija."), txtCategoria);
    DefineCorTexto(lblCat, Vermelho);
    if (!validando()) txtAplicacao->setFocus();
    return true;
}

bool frmTabCtbCaA::verificaAplicacao() {
    lblDescAplicacao->clear();
    if (txtAplicacao->text().trimmed().isEmpty())
        return Aviso(QString::fromUtf8("Aplicação inválida, Aplicação não pode ser brancos"), txtAplicacao);
    txtAplicacao->setText(PreencheChave(SemAspas(txtAplicacao->text()), 15));
    const Resposta r = ValidaAplicacao(txtAplicacao->text(), {}, sessao().EmpresaCodigo, {});
    if (r == Resposta::Falha) {
        DescarregaJanelaPrincipal();
        return false;
    }
    if (r == Resposta::Nao)
        return Aviso(QString::fromUtf8("Aplicação não cadastrada ou sem permissão. Verifique e corrija"), txtAplicacao);
    lblDescAplicacao->setText(ObtemDescricaoAplicacao(txtAplicacao->text(), "N").value_or(QString()).trimmed());
    std::optional<CategoriaAplicacao> linha;
    try {
        linha = LeCategoriaAplicacao(sessao().EmpresaCodigo, txtCategoria->text(), txtAplicacao->text());
    } catch (const std::exception& e) {
        if (FalhaLeitura(e)) return false;
    }
    if (linha && !validando()) {
        EmValidacao v(this);
        mostra(*linha);
    }
    cmdIncluir->setEnabled(!linha);
    for (QPushButton* b : {cmdAlterar, cmdExcluir, cmdExcluirCat, cmdAtualiza, cmdCopia}) b->setEnabled(bool(linha));
    // The check before a save leaves what was shown as it was loaded: an
    // alteration then writes only while the row still holds it.
    if (!validando()) {
        if (linha) guardaCarregada();
        else esqueceCarregada();
    }
    DefineCorTexto(lblAplicacao, Vermelho);
    if (!validando()) txtCCCredito->setFocus();
    return true;
}

QString frmTabCtbCaA::nomeContaAnalitica(const QString& conta) {
    try {
        return DescricaoContaAnalitica(sessao().EmpresaCodigo, txtCodigoPlano->text(), conta)
            .value_or(ContaNaoEncontrada);
    } catch (const std::exception& e) {
        if (ClassificaFalha(e) != FalhaBanco::Vazia) MostraErro(e, QString::fromUtf8("Erro obtendo Conta Contábil"));
        return ContaNaoEncontrada;
    }
}

bool frmTabCtbCaA::verificaConta(QLineEdit* campo, QLabel* nome, QWidget* proximo) {
    nome->clear();
    if (campo->text().isEmpty())
        return Aviso(QString::fromUtf8("Código inválido, não pode estar em branco, deve ser numérico e ter 10 posições."),
                     campo);
    campo->setText(ChaveDaColuna(campo->text(), 10));
    nome->setText(nomeContaAnalitica(campo->text()));
    if (nome->text() == ContaNaoEncontrada) return Aviso(ContaNaoEncontrada, campo);
    if (!validando()) proximo->setFocus();
    return true;
}

// A stored row keeps its own plan: its accounts are checked there.
void frmTabCtbCaA::mostra(const CategoriaAplicacao& c) {
    txtCodigoPlano->setText(c.plano);
    txtCategoria->setText(c.categoria);
    txtAplicacao->setText(c.aplicacao);
    txtCCCredito->setText(c.contaCredito);
    txtCCDebito->setText(c.contaDebito);
    txtObservacao->setText(SemBrancosFinais(c.observacao));
    lblNomeCredito->setText(nomeContaAnalitica(c.contaCredito));
    lblNomeDebito->setText(nomeContaAnalitica(c.contaDebito));
    EmValidacao v(this);
    if (verificaCategoria()) verificaAplicacao();
}

bool frmTabCtbCaA::valida() {
    txtObservacao->setText(PreencheChave(SemAspas(txtObservacao->text()), 80));
    return verificaCategoria() && verificaAplicacao() &&
           verificaConta(txtCCCredito, lblNomeCredito, txtCCDebito) &&
           verificaConta(txtCCDebito, lblNomeDebito, txtObservacao);
}

CategoriaAplicacao frmTabCtbCaA::dosCampos() const {
    return {txtCategoria->text(), txtAplicacao->text(), txtCodigoPlano->text(),
            txtCCCredito->text(), txtCCDebito->text(),  txtObservacao->text()};
}

void frmTabCtbCaA::escreve(Operacao op) {
    const QString emp = sessao().EmpresaCodigo;
    switch (op) {
    case Operacao::Inclusao:
        InsereCategoriaAplicacao(emp, dosCampos(), HojeServidor(), sessao().UsuarioMatricula);
        break;
    case Operacao::Alteracao:
        AlteraCategoriaAplicacao(emp, dosCampos(), HojeServidor(), sessao().UsuarioMatricula);
        break;
    case Operacao::Exclusao: {
        const QString categoria = PreencheChave(SemAspas(txtCategoria->text()), 2);
        if (categoriaInteira_) ExcluiCategoria(emp, categoria);
        else ExcluiCategoriaAplicacao(emp, categoria, PreencheChave(SemAspas(txtAplicacao->text()), 15));
        break;
    }
    }
}

void frmTabCtbCaA::aposGravar(Operacao, bool) {
    categoriaInteira_ = false;
    txtCategoria->setFocus();
    entraCategoria();
}

void frmTabCtbCaA::excluiCategoria() {
    const QString texto = QString::fromUtf8("Todos os registros relacionados \n\r a Categoria informada serão excluídos"
                                            "\n\rDeseja prosseguir com a exclusão? ");
    if (msgBox(texto, MsgButtons::YesNo, MsgIcon::Exclamation, QString::fromUtf8("ATENÇÃO!!!")) != MsgResult::Yes) {
        txtCategoria->setFocus();
        return;
    }
    categoriaInteira_ = true;
    grava(Operacao::Exclusao);
    categoriaInteira_ = false;
}

void frmTabCtbCaA::limpa() {
    Ampulheta a;
    desabilitaBotoes();
    const QColor normal = palette().color(QPalette::ButtonText);
    DefineCorTexto(lblCat, normal);
    DefineCorTexto(lblAplicacao, normal);
    for (QLineEdit* e : {txtCategoria, txtAplicacao, txtCCCredito, txtCCDebito, txtObservacao}) e->clear();
    for (QLabel* l : {lblCategoria, lblTipoCat, lblDescAplicacao, lblNomeCredito, lblNomeDebito}) l->clear();
    txtCodigoPlano->setText(ObtemPlanoAtual().value_or(QString(3, ' ')));
    esqueceCarregada();
    txtCategoria->setFocus();
    entraCategoria();
}

void frmTabCtbCaA::preencheGrade() {
    std::optional<Ampulheta> ocupado(std::in_place);
    constexpr int Colunas = 12;
    grdconsulta->setEnabled(false);
    grdconsulta->setVisible(false);
    grdconsulta->setRows(1);
    grdconsulta->setCols(Colunas);
    grdconsulta->setFixedCols(0);
    ZeraLargurasGradeDoForm(1, this, Colunas);
    const char* const titulos[8] = {"Categoria",  "Descrição", "Aplicação",  "Descrição",
                                    "CC. Crédito", "CC. Débito", "Observação", "Ult. Atual."};
    for (int c = 0; c < 8; ++c) {
        AjustaCelulaGradeDoForm(1, this, 0, c, c == 7 ? Centro : Esquerda, QString::fromUtf8(titulos[c]));
        grdconsulta->setTextMatrix(0, c, QString::fromUtf8(titulos[c]));  // the cell routine does not write it
    }
    try {
        db::Recordset rs = banco().snapshot(
            "SELECT C.Categoria, T.Descricao AS DescCategoria, C.Aplicacao, A.AAPLC_DESCRICAO, C.ContaContabilC, "
            "C.ContaContabilD, C.Descricao, C.DataAtual, C.CodigoMatricula "
            "FROM CCategoriaAplicacao C INNER JOIN GRLAAPLC A ON A.AAPLC_CODIGO = C.Aplicacao "
            "INNER JOIN Categoria T ON T.Codigo = C.Categoria "
            "WHERE C.CodigoEmp = ? AND C.Categoria = ? ORDER BY C.Categoria, C.Aplicacao",
            {sessao().EmpresaCodigo, PreencheChave(txtCategoria->text(), 2)});
        LoteGrade lote(1, this);
        lote.reserva(rs.recordCount());
        for (; !rs.eof(); rs.moveNext()) {
            const QDate data = rs["DataAtual"].toDate();
            lote.novaLinha();
            lote.celula(0, Esquerda, SemBrancosFinais(rs["Categoria"].toString()));
            lote.celula(1, Esquerda, SemBrancosFinais(rs["DescCategoria"].toString()));
            lote.celula(2, Esquerda, SemBrancosFinais(rs["Aplicacao"].toString()));
            lote.celula(3, Esquerda, SemBrancosFinais(rs["AAPLC_DESCRICAO"].toString()));
            lote.celula(4, Esquerda, FormataContaMascara(rs["ContaContabilC"].toString()));
            lote.celula(5, Esquerda, FormataContaMascara(rs["ContaContabilD"].toString()));
            lote.celula(6, Esquerda, SemBrancosFinais(rs["Descricao"].toString()));
            lote.celula(7, Centro, data.isValid() ? data.toString("dd/MM/yyyy") : QString(), "99/99/9999");
            lote.celula(8, Esquerda, SemBrancosFinais(rs["CodigoMatricula"].toString()));
            lote.texto(9, rs["ContaContabilC"].toString());
            lote.texto(10, rs["ContaContabilD"].toString());
            lote.texto(11, data.isValid() ? data.toString("yyyyMMdd") : QString());
        }
        lote.grava();
    } catch (const std::exception& e) {
        ocupado.reset();
        grdconsulta->setEnabled(true);
        grdconsulta->setVisible(true);
        if (FalhaLeitura(e)) return;
    }
    if (grdconsulta->rows() == 1) grdconsulta->setRows(2);
    grdconsulta->setFixedRows(1);
    int soma = 0;
    for (int c = 0; c <= 8; ++c) soma += grdconsulta->colWidth(c);
    const int larguraTwips = grdconsulta->width() * 15;
    if (soma < larguraTwips - 400) grdconsulta->setColWidth(6, grdconsulta->colWidth(6) + larguraTwips - 400 - soma);
    grdconsulta->setRow(1);
    grdconsulta->setCol(0);
    grdconsulta->setEnabled(true);
    grdconsulta->setVisible(true);
}

// Accounts by their raw codes, the date by "YYYYMMDD" as a number; each click
// turns the direction.
void frmTabCtbCaA::ordenaGrade() {
    const int clicada = grdconsulta->mouseCol();
    if (clicada < 0 || clicada > 8) return;
    int coluna = clicada;
    bool numero = false;
    if (clicada == 4) coluna = 9;
    else if (clicada == 5) coluna = 10;
    else if (clicada == 7) {
        coluna = 11;
        numero = true;
    }
    grdconsulta->setRow(1);
    grdconsulta->setRowSel(grdconsulta->rows() - 1);
    grdconsulta->setCol(coluna);
    grdconsulta->setColSel(coluna);
    grdconsulta->sort(numero ? (ordemAscendente_ ? 3 : 4) : (ordemAscendente_ ? 7 : 8));
    ordemAscendente_ = !ordemAscendente_;
}

void frmTabCtbCaA::escolheLinhaGrade() {
    const int r = grdconsulta->mouseRow();
    if (r < 1 || grdconsulta->textMatrix(r, 0).isEmpty()) return;
    txtCategoria->setText(grdconsulta->textMatrix(r, 0));
    txtAplicacao->setText(grdconsulta->textMatrix(r, 2));
    if (txtCategoria->isEnabled() && verificaCategoria()) verificaAplicacao();
}

// The neighbouring row of the company in category-and-application order,
// around the ends.
void frmTabCtbCaA::navegaRegistro(bool anterior) {
    txtCategoria->setText(PreencheChave(SemAspas(txtCategoria->text()), 2));
    txtAplicacao->setText(PreencheChave(SemAspas(txtAplicacao->text()), 15));
    const QString sql = anterior ? "SELECT * FROM CCategoriaAplicacao WHERE CodigoEmp = ? "
                                   "AND Categoria || Aplicacao < ? ORDER BY Categoria DESC, Aplicacao DESC"
                                 : "SELECT * FROM CCategoriaAplicacao WHERE CodigoEmp = ? "
                                   "AND Categoria || Aplicacao > ? ORDER BY Categoria, Aplicacao";
    const QString emp = sessao().EmpresaCodigo;
    try {
        db::Recordset rs = banco().snapshot(sql, {emp, txtCategoria->text() + txtAplicacao->text()});
        if (rs.eof()) {
            txtCategoria->setText(anterior ? "ZZ" : QString(2, ' '));
            txtAplicacao->setText(anterior ? QString(15, 'Z') : QString(15, ' '));
            rs = banco().snapshot(sql, {emp, txtCategoria->text() + txtAplicacao->text()});
        }
        if (!rs.eof()) {
            mostra({rs["Categoria"].toString(), rs["Aplicacao"].toString(), rs["PlanoContas"].toString(),
                    rs["ContaContabilC"].toString(), rs["ContaContabilD"].toString(), rs["Descricao"].toString()});
            guardaCarregada();
        }
    } catch (const std::exception& e) {
        if (FalhaLeitura(e)) return;
    }
    txtCategoria->setFocus();
    entraCategoria();
}

bool frmTabCtbCaA::teclaPrevia(QKeyEvent* evento, QWidget* controle) {
    if (evento->key() != Qt::Key_F3) return FrmCadastro::teclaPrevia(evento, controle);
    const QString emp = sessao().EmpresaCodigo;
    if (controle == txtAplicacao)
        AbrePicker("frmGridAll", QString::fromUtf8("Selecione uma Aplicação já informada"),
                   "SELECT DISTINCT C.Aplicacao AS Codigo, A.AAPLC_DESCRICAO AS Nome FROM CCategoriaAplicacao C, "
                   "GRLAAPLC A WHERE C.CodigoEmp = ? AND A.AAPLC_CODIGO = C.Aplicacao ORDER BY 1",
                   {emp});
    else if (controle == txtCategoria)
        AbrePicker("frmGridAll", QString::fromUtf8("Selecione uma Categoria já informada"),
                   "SELECT DISTINCT C.Categoria AS Codigo, T.Descricao AS Nome FROM CCategoriaAplicacao C, "
                   "Categoria T WHERE C.CodigoEmp = ? AND T.Codigo = C.Categoria ORDER BY 1",
                   {emp});
    return true;
}

void frmTabCtbCaA::abreCopiaFaixa() {
    Ampulheta a;
    auto* w = qobject_cast<frmTabCtbCaAC*>(FormRegistry::create("frmTabCtbCaAC", parentWidget()));
    if (!w) return;
    setEnabled(false);
    w->recebe(this, {txtCategoria->text(), lblCategoria->text(), lblTipoCat->text(), txtAplicacao->text(),
                     txtCCCredito->text(), txtCCDebito->text()});
    w->setAttribute(Qt::WA_DeleteOnClose);
    connect(w, &QObject::destroyed, this, [this] {
        setEnabled(true);
        cmdFim->setFocus();
    });
    w->show();
    w->move(pos() + QPoint(200 / 15, 300 / 15));
}

void frmTabCtbCaA::copiaEmpresas() {
    const QString texto = QString::fromUtf8(
        "A copia esta limitada a Empresas que possuam\n\r o Plano de Contas, Contas Contábeis\n\r"
        " e a Aplicação possua permissão a Empresa conforme o informado. \n\rDeseja prosseguir com a copia? ");
    if (msgBox(texto, MsgButtons::YesNo, MsgIcon::Exclamation, QString::fromUtf8("ATENÇÃO!!!")) != MsgResult::Yes)
        return;
    AbreCopiaEmpresas(this, "CCATEGORIAAPLICACAO", QString::fromUtf8("CONTAS CONTÁBEIS POR CATEGORIA X APLICAÇÃO"));
}

} // namespace zeko::accounting
