#include "accounting/posting/frmTabCtbCCTem.h"

#include "accounting/posting/ContasTipoFamilia.h"
#include "accounting/posting/GradeRegras.h"
#include "accounting/posting/RegrasContabilizacao.h"
#include "common/Consultas.h"
#include "common/Formatacao.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Formulario.h"
#include "common/ui/Grade.h"
#include "common/ui/Satelite.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

namespace zeko::accounting {

using namespace zeko::ui;

static const RegisterForm<frmTabCtbCCTem> registerFrmTabCtbCCTem("frmTabCtbCCTem");

namespace {
const QColor Vermelho(Qt::red);
const QString ContaNaoEncontrada =
    QString::fromUtf8("Conta Contábil não cadastrada ou se encontra inativa. Verifique e corrija.");

} // namespace

frmTabCtbCCTem::frmTabCtbCCTem(QWidget* parent) : FrmCadastro(parent) {
    setObjectName("frmTabCtbCCTem");
    setCodigoAjuda("7179");
    setWindowTitle(LegendaJanela(QString::fromUtf8("Conta Contábil para Tipo de Empresa")));
    defineTabela("CCTipoEmp", {"CodigoEmp", "CODIGOPLANO", "TipoEmpresa"});
    auto* lay = new QGridLayout(this);
    int linha = MontaCampos(this, lay, 0,
                            {
                                {"txtCódigoPlano", "Plano", 3, "Código do Plano de Contas", TipoCampo::Texto, nullptr,
                                 1, 1, "lblCódigo"},
                                {"txtTipoEmpresa", "Tipo de Empresa", 1,
                                 "Informe um Tipo de Empresa. F2 - Consulta Tipos de Empresa.", TipoCampo::Texto,
                                 nullptr, 1, 1, "lblTipoEmpresa"},
                                {"txtContaContabil", "Conta Contábil", 10,
                                 "Informe o Código da Conta Contábil para o Tipo de Empresa. F2 - Consulta Contas"},
                            });
    txtCodigoPlano = findChild<QLineEdit*>(QString::fromUtf8("txtCódigoPlano"));
    txtTipoEmpresa = findChild<QLineEdit*>("txtTipoEmpresa");
    txtContaContabil = findChild<QLineEdit*>("txtContaContabil");
    lblCodigo = findChild<QLabel*>(QString::fromUtf8("lblCódigo"));
    lblTipoEmpresa = findChild<QLabel*>("lblTipoEmpresa");
    txtDescricao = CriaRotulo(this, "txtDescrição");
    txtMoeda = CriaRotulo(this, "txtMoeda");
    lblNomeContaContabil = CriaRotulo(this, "lblNomeContaContabil");
    lay->addWidget(new QLabel(QString::fromUtf8("Descrição"), this), 0, 2);
    lay->addWidget(txtDescricao, 0, 3);
    lay->addWidget(new QLabel("Moeda", this), 0, 4);
    lay->addWidget(txtMoeda, 0, 5);
    lay->addWidget(lblNomeContaContabil, 2, 2, 1, 4);

    grdconsulta = new FlexGrid(this);
    grdconsulta->setObjectName("grdconsulta");
    setDica(grdconsulta,
            QString::fromUtf8("Selecione o registro para alteração, a coluna para ordenação. F2-Copia seleção"));
    lay->addWidget(grdconsulta, linha++, 0, 1, 6);

    const int fim = criaBotoes(lay, linha,
                               {"Incluir Conta Contábil para Tipo de Empresa",
                                "Alterar Conta Contábil para Tipo de Empresa.",
                                "Excluir Conta Contábil para Tipo de Empresa", true, 5});
    cmdAlterar->setText("&Altera");
    cmdAtualiza = CriaBotao(this, "cmdAtualiza", "A&tualiza Contas em Empresas");
    lay->addWidget(cmdAtualiza, fim, 0, 1, 3);
    criaComentario(lay, fim + 1, 6);

    navegacaoPropria([this] { navegaRegistro(true); }, [this] { navegaRegistro(false); });
    exclusaoPropria([this] { exclui(); });
    connect(cmdAtualiza, &QPushButton::clicked, this, [this] { abreAtualizacao(); });

    aoEnter(txtCodigoPlano, [this] { return verificaPlano(); });
    aoEnter(txtTipoEmpresa, [this] { return verificaTipo(); });
    aoEnter(txtContaContabil, [this] { return verificaConta(); });
    aoF2(txtCodigoPlano, [] {
        AbrePicker("frmGridAll", "Selecione um Plano",
                   "SELECT CODIGOPLANO AS Codigo, DESCRICAO AS Nome FROM PLANO WHERE CODIGOEMP = ? ORDER BY 1",
                   {sessao().EmpresaCodigo});
    });
    aoF2(txtTipoEmpresa, [] {
        AbrePicker("frmGridAll", "Selecione um Tipo de Empresa",
                   "SELECT DISTINCT AEMPR_TIPO AS Codigo, ' ' AS Nome FROM SUPAEMPR ORDER BY 1");
    });
    aoF2(txtContaContabil, [] { AbrePicker("frmBuscaCC"); });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
        if (agora == txtCodigoPlano) entraPlano();
        else if (agora == txtTipoEmpresa) entraTipo();
    });
    connect(grdconsulta, &FlexGrid::clicked, this, [this] {
        if (grdconsulta->mouseRow() == 0) ordenaGrade();
    });
    connect(grdconsulta, &FlexGrid::dblClicked, this, [this] { escolheLinhaGrade(); });

    txtCodigoPlano->setText(ObtemPlanoAtual().value_or(QString(3, ' ')));
    DesabilitaBotoesCadastro(this);
    preencheGrade();
}

QString frmTabCtbCCTem::plano() const { return PreencheChave(SemAspas(txtCodigoPlano->text()), 3); }

QString frmTabCtbCCTem::tipo() const {
    const QString t = SemAspas(txtTipoEmpresa->text()).left(1);
    return t.isEmpty() ? " " : t;
}

db::Params frmTabCtbCCTem::chave() const { return {sessao().EmpresaCodigo, plano(), tipo()}; }

void frmTabCtbCCTem::entraPlano() {
    DesabilitaBotoesCadastro(this);
    preencheGrade();
    DefineCorTexto(lblCodigo, palette().color(QPalette::ButtonText));
}

void frmTabCtbCCTem::entraTipo() {
    DesabilitaBotoesCadastro(this);
    DefineCorTexto(lblTipoEmpresa, palette().color(QPalette::ButtonText));
}

bool frmTabCtbCCTem::verificaPlano() {
    txtDescricao->clear();
    txtMoeda->clear();
    planoIntegrado_.clear();
    if (txtCodigoPlano->text().isEmpty())
        return Aviso(QString::fromUtf8("Código inválido, não pode estar em branco."), txtCodigoPlano);
    txtCodigoPlano->setText(plano());
    try {
        const db::Recordset rs = banco().snapshot("SELECT * FROM PLANO WHERE CODIGOEMP = ? AND CODIGOPLANO = ?",
                                                  {sessao().EmpresaCodigo, plano()});
        if (rs.eof()) {
            Aviso(QString::fromUtf8("Plano de Contas não cadastrado. Verifique e corrija"), txtCodigoPlano);
            if (!validando()) preencheGrade();
            return false;
        }
        txtDescricao->setText(SemBrancosFinais(rs["DESCRICAO"].toString()));
        txtMoeda->setText(SemBrancosFinais(rs["MOEDA"].toString()));
        if (!validando()) preencheGrade();
        if (sessao().EmpresaUsaVxi != "S") {
            DefineCorTexto(lblCodigo, Vermelho);
            if (!validando()) txtTipoEmpresa->setFocus();
            return true;
        }
        const db::Recordset pc =
            banco().snapshot("SELECT PLANO_CONTAS FROM GRLAPCTI WHERE EMPRESA = ?", {sessao().EmpresaCodigo});
        if (pc.eof())
            return Aviso(QString::fromUtf8("Informações contábeis não foram informadas no Tarvel para a empresa. "
                                           "Verifique e corrija"),
                         txtCodigoPlano);
        planoIntegrado_ = SemBrancosFinais(pc["PLANO_CONTAS"].toString());
    } catch (const std::exception& e) {
        FalhaLeitura(e);
        return false;
    }
    DefineCorTexto(lblCodigo, Vermelho);
    if (validando()) return true;
    if (planoIntegrado_ != txtCodigoPlano->text())
        msgBox(QString::fromUtf8("Plano de Contas ") + planoIntegrado_ +
                   QString::fromUtf8(" cadastrado para o Tarvel, difere do informado."),
               MsgButtons::Ok, MsgIcon::Exclamation);
    txtTipoEmpresa->setFocus();
    return true;
}

bool frmTabCtbCCTem::verificaTipo() {
    if (txtTipoEmpresa->text().trimmed().isEmpty())
        return Aviso(QString::fromUtf8("Tipo de Empresa inválido. Não pode estar em branco."), txtTipoEmpresa);
    txtTipoEmpresa->setText(tipo());
    std::optional<ContaTipoEmpresa> linha;
    try {
        if (banco().snapshot("SELECT AEMPR_TIPO FROM SUPAEMPR WHERE AEMPR_TIPO = ?", {tipo()}).eof())
            return Aviso(QString::fromUtf8("Tipo de Empresa não cadastrado. Verifique e corrija"), txtTipoEmpresa);
        DefineCorTexto(lblTipoEmpresa, Vermelho);
        linha = LeContaTipoEmpresa(sessao().EmpresaCodigo, plano(), tipo());
    } catch (const std::exception& e) {
        if (FalhaLeitura(e)) return false;
    }
    if (linha && !validando()) mostra(*linha);
    cmdIncluir->setEnabled(!linha);
    cmdAlterar->setEnabled(bool(linha));
    cmdExcluir->setEnabled(bool(linha));
    if (!validando()) {
        if (linha) guardaCarregada();
        else esqueceCarregada();
        txtContaContabil->setFocus();
    }
    return true;
}

QString frmTabCtbCCTem::nomeContaAtiva(const QString& conta) {
    try {
        return DescricaoContaAnalitica(sessao().EmpresaCodigo, plano(), conta).value_or(ContaNaoEncontrada);
    } catch (const std::exception& e) {
        if (ClassificaFalha(e) != FalhaBanco::Vazia) MostraErro(e, QString::fromUtf8("Erro obtendo Conta Contábil"));
        return ContaNaoEncontrada;
    }
}

bool frmTabCtbCCTem::verificaConta() {
    lblNomeContaContabil->clear();
    if (txtContaContabil->text().isEmpty())
        return Aviso(QString::fromUtf8("Código inválido, não pode estar em branco, deve ser numérico e ter 10 posições."),
                     txtContaContabil);
    txtContaContabil->setText(ChaveDaColuna(txtContaContabil->text(), 10));
    lblNomeContaContabil->setText(nomeContaAtiva(txtContaContabil->text()));
    if (lblNomeContaContabil->text() == ContaNaoEncontrada) return Aviso(ContaNaoEncontrada, txtContaContabil);
    if (!validando()) FocaPrimeiroHabilitado({cmdIncluir, cmdAlterar, cmdFim});
    return true;
}

void frmTabCtbCCTem::mostra(const ContaTipoEmpresa& c) {
    txtCodigoPlano->setText(c.plano);
    txtTipoEmpresa->setText(c.tipo);
    txtContaContabil->setText(c.conta);
    lblNomeContaContabil->setText(nomeContaAtiva(c.conta));
    EmValidacao v(this);
    verificaTipo();
}

void frmTabCtbCCTem::mostraAtual() {
    try {
        if (auto c = LeContaTipoEmpresa(sessao().EmpresaCodigo, plano(), tipo())) {
            mostra(*c);
            guardaCarregada();
        }
    } catch (const std::exception& e) {
        FalhaLeitura(e);
    }
}

bool frmTabCtbCCTem::permiteTipo() {
    if (PermiteTipoEmpresa(sessao().UsuarioMatricula, tipo())) return true;
    return Aviso(QString::fromUtf8("Não possui permissão para efetuar operações para este tipo de empresa"),
                 txtTipoEmpresa);
}

bool frmTabCtbCCTem::valida() { return verificaPlano() && verificaTipo() && verificaConta() && permiteTipo(); }

void frmTabCtbCCTem::preparaGravacao(Operacao) {
    aviso_.clear();
    DesabilitaBotoesCadastro(this);
    cmdAtualiza->setEnabled(false);
}

void frmTabCtbCCTem::escreve(Operacao op) {
    const QString emp = sessao().EmpresaCodigo;
    const ContaTipoEmpresa c{plano(), tipo(), txtContaContabil->text()};
    switch (op) {
    case Operacao::Inclusao:
        // The type may have got its row since the key was last confirmed.
        if (LeContaTipoEmpresa(emp, c.plano, c.tipo)) {
            aviso_ = QString::fromUtf8("Já existe registro para este Tipo de Empresa no plano. Nada foi incluído.");
            return;
        }
        InsereContaTipoEmpresa(emp, c, HojeServidor(), sessao().UsuarioMatricula);
        break;
    case Operacao::Alteracao:
        if (AlteraContaTipoEmpresa(emp, c, HojeServidor(), sessao().UsuarioMatricula) == 0)
            aviso_ = QString::fromUtf8("Não existe registro para este Tipo de Empresa no plano. Nada foi alterado.");
        break;
    case Operacao::Exclusao:
        ExcluiContaTipoEmpresa(emp, c.plano, c.tipo);
        break;
    }
}

void frmTabCtbCCTem::aposGravar(Operacao, bool) {
    if (!aviso_.isEmpty()) {
        msgBox(aviso_, MsgButtons::Ok, MsgIcon::Exclamation);
        aviso_.clear();
    }
    cmdAtualiza->setEnabled(true);
    txtCodigoPlano->setFocus();
    entraPlano();
}

void frmTabCtbCCTem::exclui() {
    if (!permiteTipo()) return;
    grava(Operacao::Exclusao);
}

void frmTabCtbCCTem::limpa() {
    Ampulheta a;
    DesabilitaBotoesCadastro(this);
    const QColor normal = palette().color(QPalette::ButtonText);
    DefineCorTexto(lblCodigo, normal);
    DefineCorTexto(lblTipoEmpresa, normal);
    txtCodigoPlano->setText(ObtemPlanoAtual().value_or(QString(3, ' ')));
    for (QLineEdit* e : {txtTipoEmpresa, txtContaContabil}) e->clear();
    for (QLabel* l : {txtDescricao, txtMoeda, lblNomeContaContabil}) l->clear();
    esqueceCarregada();
    cmdAtualiza->setEnabled(true);
    txtCodigoPlano->setFocus();
    entraPlano();
}

void frmTabCtbCCTem::preencheGrade() {
    std::optional<Ampulheta> ocupado(std::in_place);
    IniciaGradeRegra(this, *grdconsulta, 7,
                     {"Tipo Empresa", QString::fromUtf8("Conta Contábil"), QString::fromUtf8("Descrição"),
                      "Ult. Atual."},
                     3);
    try {
        db::Recordset rs = banco().snapshot(
            "SELECT T.TipoEmpresa, T.CodigoConta, P.DESCRICAO, T.DataAtual, T.CodigoMatricula "
            "FROM CCTipoEmp T INNER JOIN PLANODETALHE P ON P.CODIGOEMP = T.CODIGOEMP "
            "AND P.CODIGOPLANO = T.CODIGOPLANO AND P.CODIGOCONTA = T.CodigoConta "
            "WHERE T.CODIGOEMP = ? AND T.CODIGOPLANO = ? ORDER BY T.TipoEmpresa",
            {sessao().EmpresaCodigo, plano()});
        LoteGrade lote(1, this);
        lote.reserva(rs.recordCount());
        for (; !rs.eof(); rs.moveNext()) {
            const QDate data = rs["DataAtual"].toDate();
            lote.novaLinha();
            lote.mede(2, "Receita");
            lote.celula(0, AlinhaEsquerda, SemBrancosFinais(rs["TipoEmpresa"].toString()));
            lote.celula(1, AlinhaEsquerda, FormataContaMascara(rs["CodigoConta"].toString()));
            lote.celula(2, AlinhaEsquerda, SemBrancosFinais(rs["DESCRICAO"].toString()));
            lote.celula(3, AlinhaCentro, DataGrade(data), "99/99/9999");
            lote.celula(4, AlinhaEsquerda, SemBrancosFinais(rs["CodigoMatricula"].toString()));
            lote.texto(5, rs["CodigoConta"].toString());
            lote.texto(6, DataOrdem(data));
        }
        lote.grava();
    } catch (const std::exception& e) {
        ocupado.reset();
        TerminaGradeRegra(*grdconsulta);
        if (FalhaLeitura(e)) return;
    }
    TerminaGradeRegra(*grdconsulta);
}

void frmTabCtbCCTem::ordenaGrade() {
    const int clicada = grdconsulta->mouseCol();
    if (clicada == 0 || clicada == 2 || clicada == 4) OrdenaGradeRegra(*grdconsulta, clicada, false, ordemAscendente_);
    else if (clicada == 1) OrdenaGradeRegra(*grdconsulta, 5, false, ordemAscendente_);
    else if (clicada == 3) OrdenaGradeRegra(*grdconsulta, 6, true, ordemAscendente_);
}

void frmTabCtbCCTem::escolheLinhaGrade() {
    const int r = grdconsulta->mouseRow();
    if (r < 1 || grdconsulta->textMatrix(r, 0).isEmpty()) return;
    txtTipoEmpresa->setText(grdconsulta->textMatrix(r, 0));
    verificaTipo();
}

// The neighbouring row of the company in plan-and-type order, across plans and
// around the ends.
void frmTabCtbCCTem::navegaRegistro(bool anterior) {
    txtCodigoPlano->setText(plano());
    txtTipoEmpresa->setText(tipo());
    const QString sql = anterior ? "SELECT * FROM CCTipoEmp WHERE CODIGOEMP = ? AND CODIGOPLANO || TipoEmpresa < ? "
                                   "ORDER BY CODIGOPLANO DESC, TipoEmpresa DESC"
                                 : "SELECT * FROM CCTipoEmp WHERE CODIGOEMP = ? AND CODIGOPLANO || TipoEmpresa > ? "
                                   "ORDER BY CODIGOPLANO, TipoEmpresa";
    const QString emp = sessao().EmpresaCodigo;
    try {
        db::Recordset rs = banco().snapshot(sql, {emp, txtCodigoPlano->text() + txtTipoEmpresa->text()});
        if (rs.eof()) {
            txtCodigoPlano->setText(anterior ? "999" : "000");
            txtTipoEmpresa->setText(anterior ? "Z" : " ");
            rs = banco().snapshot(sql, {emp, txtCodigoPlano->text() + txtTipoEmpresa->text()});
        }
        if (!rs.eof()) {
            mostra({rs["CODIGOPLANO"].toString(), rs["TipoEmpresa"].toString(), rs["CodigoConta"].toString()});
            guardaCarregada();
        }
    } catch (const std::exception& e) {
        if (FalhaLeitura(e)) return;
    }
    DesabilitaBotoesCadastro(this);
    txtCodigoPlano->setFocus();
    entraPlano();
}

void frmTabCtbCCTem::abreAtualizacao() {
    DesabilitaBotoesNavegacao(this, "S");
    QString planoIntegrado;
    const bool integrado = sessao().EmpresaUsaVxi == "S";
    if (integrado) {
        EmValidacao v(this);
        verificaPlano();
        planoIntegrado = PreencheChave(SemAspas(planoIntegrado_), 3);
    }
    if (QWidget* w = Satelite::abre("frmTabCtbCCTemC", this)) {
        if (integrado)
            if (auto* e = w->findChild<QLineEdit*>(QString::fromUtf8("txtCódigoPlano"))) e->setText(planoIntegrado);
    }
    HabilitaBotoesNavegacao(this, "S");
}

} // namespace zeko::accounting
