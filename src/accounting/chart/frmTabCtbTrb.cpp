#include "accounting/chart/frmTabCtbTrb.h"

#include "accounting/chart/OrcamentoCampos.h"
#include "accounting/common/GradeRegras.h"
#include "common/Consultas.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/AberturaJanela.h"
#include "common/ui/Alinhamento.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Formulario.h"
#include "common/ui/Grade.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::accounting {

using namespace zeko::ui;

namespace {

const RegisterForm<frmTabCtbTrb> registro("frmTabCtbTrb");

const QString ReceitaBruta = QStringLiteral("Receita Bruta");
const QString ReceitaFinanceira = QStringLiteral("Receita Financeira");

} // namespace

frmTabCtbTrb::frmTabCtbTrb(QWidget* parent) : CadastroRegra(parent) {
    defineRegistro({.tabela = "CCSEGREGADA",
                    .chaves = {"CODIGOEMP", "CLASSE", "CODIGOPLANO", "CODIGOCONTA"},
                    .chave = [this] { return db::Params{sessao().EmpresaCodigo, classe_, plano(), conta()}; },
                    .mostraAtual = [this] { verificaConta(); },
                    .aposGravar = [this](Operacao, bool) { voltaAoPlano(); },
                    .msgExclusao = MsgRegistroAssociado + ".",
                    // Past every account of the current plan and class.
                    .navegacao = {"CODIGOPLANO", "CLASSE"},
                    .colunaEmpresa = "CODIGOEMP",
                    .valoresNavegacao =
                        [this] {
                            txtCodigoPlano->setText(plano());
                            if (classe_.isEmpty()) classe_ = "RB";
                            return QStringList{txtCodigoPlano->text(), classe_};
                        }});
    auto* lay = AbreJanela(this, "frmTabCtbTrb", "715",
                           QString::fromUtf8("Contas Contábeis para Calculo de Tributação da Empresa"));
    const CamposMontados mc = MontaCampos(
        this, lay, 0,
        {campoPlanoChave(),
         {.nome = "txtRegime", .rotulo = "Tipo", .largura = 20, .dica = "Selecione o Tipo", .tipo = TipoCampo::Combo},
         {.nome = "txtCódigoConta", .rotulo = "Conta Contábil", .largura = 10, .dica = "Informe o Código da Conta Contábil. F2 - Consulta Contas", .nomeRotulo = "lblCódigoConta"}});
    montaPlanoChave(mc, lay, [this] { return verificaPlano(); });
    Liga(mc, &txtRegime, "txtRegime", &txtCodigoConta, "txtCódigoConta", &lblCodigoConta, "lblCódigoConta");
    // A choice only: the two classes, none chosen.
    txtRegime->setEditable(false);
    txtRegime->clear();
    txtRegime->addItems({ReceitaBruta, ReceitaFinanceira});
    txtRegime->setCurrentIndex(-1);
    txtDescricaoConta = CriaRotulo(this, "txtDescriçãoConta");
    lay->addWidget(txtDescricaoConta, 2, 2, 1, 3);

    const int linha = criaGrade(lay, mc.linha, 5, {{0}, {1}});
    defineGradeCampos(grdconsulta, {{.coluna = 0, .controle = txtCodigoConta}, {.coluna = 1, .controle = txtDescricaoConta}});
    const int fim = criaBotoesRegra(lay, linha, {.dicaIncluir = "Incluir um registro", .dicaAlterar = "", .dicaExcluir = "Excluir um registro", .navegacao = true, .porLinha = 6});
    cmdAlterar->hide();
    setDica(cmdAnterior, "Exibir o registro anterior");
    setDica(cmdProximo, QString::fromUtf8("Exibir o próximo registro"));
    criaComentario(lay, fim, 5);

    connect(txtRegime, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] {
        esqueceEncontrada();
        if (!validando()) verificaRegime();
    });
    aoEnter(txtRegime, [this] {
        verificaRegime();
        return false;
    });
    aoEnter(txtCodigoConta, [this] {
        verificaConta();
        return false;
    });
    connect(txtCodigoConta, &QLineEdit::textEdited, this, [this] { esqueceEncontrada(); });
    aoF2(txtCodigoConta, [this] { AbrePicker(txtCodigoConta, "frmBuscaCC"); });
    DesabilitaBotoesCadastro(this);
}

QString frmTabCtbTrb::conta() const { return PreencheChave(SemAspas(txtCodigoConta->text()), 10); }

void frmTabCtbTrb::esqueceEncontrada() {
    encontrada_.clear();
    DesabilitaBotoesCadastro(this);
}

bool frmTabCtbTrb::verificaPlano() {
    if (conferePlano(txtCodigoPlano, txtDescricao, txtMoeda) != Plano::Cadastrado) return false;
    marcaChave(lblCodigo, true);
    avanca(txtRegime);
    return true;
}

bool frmTabCtbTrb::verificaRegime() {
    classe_.clear();
    const QString texto = txtRegime->currentText().trimmed();
    if (texto == ReceitaBruta) classe_ = "RB";
    else if (texto == ReceitaFinanceira) classe_ = "RF";
    else return Aviso(QString::fromUtf8("Regime inválido, verifique e corrija"), txtRegime);
    avanca(txtCodigoConta);
    return true;
}

bool frmTabCtbTrb::verificaConta() {
    encontrada_.clear();
    txtDescricaoConta->clear();
    if (txtCodigoConta->text().trimmed().isEmpty())
        return Aviso(QString::fromUtf8("Código da Conta inválido. Corrija e tente novamente."), txtCodigoConta);
    txtCodigoConta->setText(conta());
    const QString empresa = sessao().EmpresaCodigo;
    QString descricao, recusa;
    db::Recordset rs;
    try {
        recusa = RecusaContaAnalitica(banco(), empresa, plano(), conta(), descricao);
        if (recusa.isEmpty())
            rs = banco().snapshot("SELECT CODIGOPLANO, CLASSE, CODIGOCONTA FROM CCSEGREGADA WHERE CODIGOEMP = ? AND "
                                  "CLASSE = ? AND CODIGOPLANO = ? AND CODIGOCONTA = ?",
                                  {empresa, classe_, plano(), conta()});
    } catch (const std::exception& e) {
        if (FalhaLeitura(e)) return false;
        if (recusa.isEmpty()) recusa = QString::fromUtf8("Conta não cadastrada ou inativa. Verifique e corrija.");
    }
    txtDescricaoConta->setText(descricao);
    if (!recusa.isEmpty()) return Aviso(recusa, txtCodigoConta);
    marcaChave(lblCodigoConta, true);
    const bool existe = !rs.eof();
    if (existe) encontrada_ = {empresa, classe_, plano(), conta()};
    chaveLida(existe, [] {});
    if (!validando()) FocaPrimeiroHabilitado({cmdIncluir, cmdExcluir, cmdFim});
    return true;
}

bool frmTabCtbTrb::valida() {
    EmValidacao v(this);
    return verificaPlano() && verificaRegime() && verificaConta();
}

void frmTabCtbTrb::escreve(Operacao op) {
    if (op == Operacao::Exclusao) {
        // The row the check found, whatever the fields hold now.
        if (encontrada_.empty()) return;
        banco().execute("DELETE FROM CCSEGREGADA WHERE CODIGOEMP = ? AND CLASSE = ? AND CODIGOPLANO = ? AND "
                        "CODIGOCONTA = ?",
                        encontrada_);
        encontrada_.clear();
        return;
    }
    banco().execute("INSERT INTO CCSEGREGADA (CODIGOEMP, CLASSE, CODIGOPLANO, CODIGOCONTA, DATAATUAL, "
                    "CODIGOMATRICULA) VALUES (?, ?, ?, ?, ?, ?)",
                    {sessao().EmpresaCodigo, classe_, plano(), conta(), HojeServidor(), sessao().UsuarioMatricula});
}

void frmTabCtbTrb::limpa() {
    Ampulheta a;
    limpaPlanoChave(lblCodigoConta);
    txtCodigoConta->clear();
    txtDescricaoConta->clear();
    classe_.clear();
    encontrada_.clear();
    esqueceCarregada();
    txtCodigoPlano->setFocus();
}

void frmTabCtbTrb::preencheGrade() {
    const bool lida = preencheGradeRegra(
        {2,
         {QString::fromUtf8("Código"), QString::fromUtf8("Descrição")},
         -1,
         "SELECT S.CODIGOCONTA, P.DESCRICAO FROM PLANODETALHE P, CCSEGREGADA S WHERE S.CODIGOEMP = ? AND "
         "S.CODIGOPLANO = ? AND S.CLASSE = ? AND P.CODIGOEMP = S.CODIGOEMP AND P.CODIGOPLANO = S.CODIGOPLANO AND "
         "P.CODIGOCONTA = S.CODIGOCONTA ORDER BY S.CODIGOCONTA",
         {sessao().EmpresaCodigo, plano(), classe_}},
        [](LoteLinhas& lote, const db::Recordset& rs) {
            lote.celula(0, alinha::Esquerda, rs.field(0).toString());
            lote.celula(1, alinha::Esquerda, SemBrancosFinais(rs.field(1).toString()));
        });
    if (lida) alargaColuna(1, 1);
}

void frmTabCtbTrb::escolheLinha(int r) {
    if (mostraLinhaGrade(r) && txtCodigoConta->isEnabled()) verificaConta();
}

void frmTabCtbTrb::mostra(const QString& plano, const QString& classe, const QString& conta) {
    txtCodigoPlano->setText(plano);
    classe_ = classe.trimmed() == "RF" ? "RF" : "RB";
    {
        EmValidacao v(this);
        txtRegime->setCurrentIndex(classe_ == "RF" ? 1 : 0);
    }
    txtCodigoConta->setText(conta);
    EmValidacao v(this);
    if (verificaPlano()) verificaConta();
}

// The first row of a plan and class the walk reached.
void frmTabCtbTrb::mostraLinha(const db::Recordset& rs) {
    mostra(rs["CODIGOPLANO"].toString(), rs["CLASSE"].toString(), rs["CODIGOCONTA"].toString());
}

} // namespace zeko::accounting
