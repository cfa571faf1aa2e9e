#include "accounting/chart/frmTabCTBOrc.h"

#include "accounting/common/CampoPlano.h"
#include "accounting/common/GradeRegras.h"
#include "accounting/queries/FormatoConsulta.h"
#include "common/Consultas.h"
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

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::accounting {

using namespace zeko::ui;

namespace {

const RegisterForm<frmTabCTBOrc> registro("frmTabCTBOrc");

} // namespace

frmTabCTBOrc::frmTabCTBOrc(QWidget* parent) : CadastroRegra(parent) {
    defineRegistro({.tabela = "CCORCAMENTO",
                    .chaves = {"CODIGOEMP", "CODIGOPLANO", "CODIGOCONTA", "REFERENCIA"},
                    .chave = [this] { return db::Params{sessao().EmpresaCodigo, plano(), conta(), mes()}; },
                    .mostraAtual = [this] { verificaReferencia(); },
                    .aposGravar =
                        [this](Operacao, bool) {
                            preencheGrade();
                            txtCodigoConta->setFocus();
                        }});
    auto* lay = AbreJanela(this, "frmTabCTBOrc", "714", QString::fromUtf8("Orçamento por Conta Contábil"));
    const CamposMontados mc = MontaCampos(
        this, lay, 0,
        {
            CampoCodigoPlano,
            {.nome = "txtCódigoConta", .rotulo = "Conta Contábil", .largura = 10, .dica = "Informe o Código da Conta Contábil. F2 - Consulta Conta Contábil", .nomeRotulo = "lblCódigoConta"},
            {.nome = "txtReferência", .rotulo = "Mês de Referência", .largura = 7, .dica = "Informe o período de referência para a previsão orçamentária (MM/AAAA).", .mascara = "##/####", .nomeRotulo = "lblReferência"},
            {.nome = "txtReceitas", .rotulo = "Receitas", .largura = 17, .dica = "Informe a previsão orçamentária para receitas", .tipo = TipoCampo::ValorColuna},
            {.nome = "txtDespesas", .rotulo = "Despesas", .largura = 17, .dica = "Informe a previsão orçamentária para despesas", .tipo = TipoCampo::ValorColuna},
        });
    Liga(mc, &txtCodigoPlano, "txtCódigoPlano", &txtCodigoConta, "txtCódigoConta", &txtReferencia, "txtReferência",
         &txtReceitas, "txtReceitas", &txtDespesas, "txtDespesas", &lblCodigoPlano, "lblCódigoPlano", &lblCodigoConta,
         "lblCódigoConta", &lblReferencia, "lblReferência");
    txtDescricaoPlano = CriaRotulo(this, "txtDescriçãoPlano");
    txtMoedaPlano = RotuloComValor(this, lay, "lblMoeda", "Moeda", "txtMoedaPlano", 0, 3);
    lblNomeCodigoConta = CriaRotulo(this, "lblNomeCódigoConta");
    lay->addWidget(txtDescricaoPlano, 0, 2);
    lay->addWidget(lblNomeCodigoConta, 1, 2, 1, 3);
    lay->addWidget(CriaRotulo(this, "lblDadosOrcamento", "Dados de Orçamento"), 2, 2);

    // Month, revenue and expense sort by their hidden plain twins.
    const int linha = criaGrade(lay, mc.linha, 5, {{0}, {1}, {2}, {6, true}, {7, true}, {8, true}});
    // The amounts as listed, which their fields read back.
    defineGradeCampos(grdconsulta, {{.coluna = 3, .controle = txtReferencia, .como = Celula::Digitos},
                                    {.coluna = 4, .controle = txtReceitas},
                                    {.coluna = 5, .controle = txtDespesas}});
    setDica(grdconsulta, QString::fromUtf8("Atualize o valor de Orcamento para a Plano/Código da Conta corrente. "
                                           "Ordene a consulta escolhendo a coluna desejada. F2-Copia seleção"));
    criaComentario(lay,
                   criaBotoes(lay, linha,
                              {.dicaIncluir = "Incluir um novo registro na tabela de Orçamento da Conta Contábil",
                               .dicaAlterar = "Alterar um registro da tabela de Orçamento da Conta Contábil",
                               .dicaExcluir = "Excluir um registro da tabela de Orçamento da Conta Contábil",
                               .porLinha = 5}),
                   5);

    aoEnter(txtCodigoPlano, [this] { return verificaPlano(); });
    aoEnter(txtCodigoConta, [this] { return verificaConta(); });
    aoEnter(txtReferencia, [this] { return verificaReferencia(); });
    aoEnter(txtReceitas, [this] { return verificaValor(txtReceitas, txtDespesas); });
    aoEnter(txtDespesas, [this] { return verificaValor(txtDespesas, nullptr); });
    ExpandeMesAoSair(txtReferencia);
    LigaBuscaPlanos(this, txtCodigoPlano, "Selecione um Plano");
    aoF2(txtCodigoConta, [this] { AbrePicker(txtCodigoConta, "frmBuscaCC"); });
    // Entering a key field asks for its Enter again before a write.
    aoEntrar({txtCodigoPlano}, [this] {
        DesabilitaBotoesCadastro(this);
        for (QLabel* l : {lblCodigoPlano, lblCodigoConta, lblReferencia}) marcaChave(l, false);
        if (primeiraCarga_) preencheGrade();
    });
    aoEntrar({txtCodigoConta}, [this] {
        DesabilitaBotoesCadastro(this);
        for (QLabel* l : {lblCodigoConta, lblReferencia}) marcaChave(l, false);
    });
    aoEntrar({txtReferencia}, [this] {
        DesabilitaBotoesCadastro(this);
        marcaChave(lblReferencia, false);
    });
    txtCodigoPlano->setText(planoAtual());
    DesabilitaBotoesCadastro(this);
}

QString frmTabCTBOrc::conta() const { return PreencheChave(SemAspas(txtCodigoConta->text()), 10); }

QDate frmTabCTBOrc::mes() const { return LeMesOrcamento(DigitosCampo(txtReferencia)); }

bool frmTabCTBOrc::verificaPlano() {
    bool invalido = false;
    const CampoPlano campo{txtCodigoPlano, txtDescricaoPlano, txtMoedaPlano, MsgPlanoNaoCadastrado, {}, lblCodigoPlano, validando() ? nullptr : txtCodigoConta};
    return ConferePlano(campo, invalido, [this](const QString& recusa) { Aviso(recusa, txtCodigoPlano); }) ==
           PlanoConferido::Aceito;
}

bool frmTabCTBOrc::verificaConta() {
    lblNomeCodigoConta->clear();
    if (txtCodigoConta->text().trimmed().isEmpty())
        return Aviso(QString::fromUtf8("Código de Conta inválido. Corrija e tente novamente."), txtCodigoConta);
    txtCodigoConta->setText(conta());
    QString descricao, recusa;
    try {
        recusa = RecusaContaAnalitica(banco(), sessao().EmpresaCodigo, plano(), conta(), descricao);
    } catch (const std::exception& e) {
        if (FalhaLeitura(e)) return false;
        recusa = QString::fromUtf8("Conta não cadastrada ou inativa. Verifique e corrija.");
    }
    lblNomeCodigoConta->setText(descricao);
    if (!recusa.isEmpty()) return Aviso(recusa, txtCodigoConta);
    marcaChave(lblCodigoConta, true);
    if (!validando()) {
        if (DigitosCampo(txtReferencia).isEmpty()) txtReferencia->setText(HojeServidor().toString("MMyyyy"));
        txtReferencia->setFocus();
    }
    return true;
}

bool frmTabCTBOrc::verificaReferencia() {
    // A blank month asks nothing: only its lookup enables a write.
    if (DigitosCampo(txtReferencia).isEmpty())
        return validando() && Aviso(QString::fromUtf8("Referência inválida. Corrija e tente novamente."), txtReferencia);
    const QDate m = mes();
    if (!m.isValid()) return Aviso(QString::fromUtf8("Referência inválida. Corrija e tente novamente."), txtReferencia);
    txtReferencia->setText(m.toString("MMyyyy"));
    if (!leChave("SELECT RECEITA, DESPESAS FROM CCORCAMENTO WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND "
                 "CODIGOCONTA = ? AND REFERENCIA = ?",
                 {sessao().EmpresaCodigo, plano(), conta(), m}))
        return false;
    marcaChave(lblReferencia, true);
    avanca(txtReceitas);
    return true;
}

void frmTabCTBOrc::mostraLinha(const db::Recordset& rs) {
    txtReceitas->setText(rs["RECEITA"].toMoney().toBr(2));
    txtDespesas->setText(rs["DESPESAS"].toMoney().toBr(2));
}

bool frmTabCTBOrc::verificaValor(QLineEdit* campo, QWidget* proximo) {
    const ValorOrcamento v = LeValorOrcamento(campo->text());
    if (!v.aceito()) return Aviso(v.erro, campo);
    if (proximo) avanca(proximo);
    else avancaParaGravar();
    return true;
}

bool frmTabCTBOrc::valida() {
    if (!verificaPlano() || !verificaConta() || !verificaReferencia()) return false;
    if (!verificaValor(txtReceitas, nullptr) || !verificaValor(txtDespesas, nullptr)) return false;
    if (LeValorOrcamento(txtReceitas->text()).valor.isZero() && LeValorOrcamento(txtDespesas->text()).valor.isZero()) {
        for (QLineEdit* e : {txtReceitas, txtDespesas})
            if (e->text().trimmed().isEmpty()) e->setText("0,00");
        activateWindow();
        return Aviso(MsgOrcamentoSemValor, txtReceitas);
    }
    return true;
}

void frmTabCTBOrc::escreve(Operacao op) {
    const db::Params chave{sessao().EmpresaCodigo, plano(), conta(), mes()};
    db::Database& b = banco();
    if (op == Operacao::Exclusao) {
        b.execute("DELETE FROM CCORCAMENTO WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND CODIGOCONTA = ? AND "
                  "REFERENCIA = ?",
                  chave);
        return;
    }
    // Read once, here, as they are written.
    const Money receita = LeValorOrcamento(txtReceitas->text()).valor;
    const Money despesa = LeValorOrcamento(txtDespesas->text()).valor;
    if (op == Operacao::Inclusao)
        b.execute("INSERT INTO CCORCAMENTO (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, REFERENCIA, RECEITA, DESPESAS) "
                  "VALUES (?, ?, ?, ?, ?, ?)",
                  {chave[0], chave[1], chave[2], chave[3], receita, despesa});
    else
        b.execute("UPDATE CCORCAMENTO SET RECEITA = ?, DESPESAS = ? WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND "
                  "CODIGOCONTA = ? AND REFERENCIA = ?",
                  {receita, despesa, chave[0], chave[1], chave[2], chave[3]});
}

void frmTabCTBOrc::limpa() {
    Ampulheta a;
    DesabilitaBotoesCadastro(this);
    for (QLabel* l : {lblCodigoPlano, lblCodigoConta, lblReferencia}) marcaChave(l, false);
    for (QLineEdit* e : {txtCodigoPlano, txtCodigoConta, txtReferencia, txtReceitas, txtDespesas}) e->clear();
    for (QLabel* l : {txtDescricaoPlano, txtMoedaPlano, lblNomeCodigoConta}) l->clear();
    esqueceCarregada();
    primeiraCarga_ = true;
    preencheGrade();
    txtCodigoPlano->setFocus();
}

void frmTabCTBOrc::preencheGrade() {
    primeiraCarga_ = false;
    const bool lida = preencheGradeRegra(
        {9,
         {"Plano", QString::fromUtf8("Conta Contábil"), QString::fromUtf8("Descrição"),
          QString::fromUtf8("Mês de Referência"), "Receitas", "Despesas"},
         3,
         "SELECT O.CODIGOPLANO, O.CODIGOCONTA, P.DESCRICAO, O.REFERENCIA, O.RECEITA, O.DESPESAS "
         "FROM CCORCAMENTO O INNER JOIN PLANODETALHE P ON P.CODIGOEMP = O.CODIGOEMP AND "
         "P.CODIGOPLANO = O.CODIGOPLANO AND P.CODIGOCONTA = O.CODIGOCONTA WHERE O.CODIGOEMP = ? "
         "ORDER BY O.REFERENCIA DESC, O.CODIGOPLANO, O.CODIGOCONTA",
         {sessao().EmpresaCodigo}},
        [](LoteLinhas& lote, const db::Recordset& rs) {
            const QDate ref = rs.field(3).toDate();
            const Money receita = rs.field(4).toMoney(), despesa = rs.field(5).toMoney();
            lote.celula(0, alinha::Esquerda, rs.field(0).toString());
            lote.celula(1, alinha::Esquerda, rs.field(1).toString());
            lote.celula(2, alinha::Esquerda, rs.field(2).toString());
            lote.celula(3, alinha::Centro, ref.toString("MM/yyyy"), "99/9999");
            lote.celula(4, alinha::Direita, FormataValor(receita));
            lote.celula(5, alinha::Direita, FormataValor(despesa));
            lote.texto(6, ref.toString("yyyyMM"));
            lote.texto(7, receita.toPlain(2));
            lote.texto(8, despesa.toPlain(2));
        });
    if (lida) alargaColuna(2, 5);
}

void frmTabCTBOrc::escolheLinha(int r) {
    // The account goes in only once its plan passes: no map says that.
    txtCodigoPlano->setText(grdconsulta->textMatrix(r, 0));
    {
        EmValidacao v(this);
        if (verificaPlano()) {
            txtCodigoConta->setText(grdconsulta->textMatrix(r, 1));
            verificaConta();
        }
    }
    mostraLinhaGrade(r);
    txtReferencia->setFocus();
}

} // namespace zeko::accounting
