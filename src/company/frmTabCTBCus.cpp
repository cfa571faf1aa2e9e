#include "company/frmTabCTBCus.h"

#include "common/Consultas.h"
#include "common/MostraErro.h"
#include "common/OrdemTexto.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/Verificacoes.h"
#include "common/ui/AberturaJanela.h"
#include "common/ui/Alinhamento.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Foco.h"
#include "common/ui/Formulario.h"
#include "common/ui/Grade.h"
#include "common/ui/PreencheGrade.h"
#include "common/ui/PosicaoSatelite.h"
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

namespace zeko::company {

using namespace zeko::ui;

static const RegisterForm<frmTabCTBCus> registerFrmTabCTBCus("frmTabCTBCus");

namespace {
const QColor Vermelho(Qt::red);

} // namespace

frmTabCTBCus::frmTabCTBCus(QWidget* parent) : FrmCadastro(parent) {
    defineRegistro({.tabela = "CENTRODECUSTO",
                    .chaves = {"CodigoEmp", "CodigoUnidade", "CodigoCENTRO"},
                    .chave = [this] { return db::Params{sessao().EmpresaCodigo, txtUnidade->text(), txtCodigo->text()}; },
                    // After a refused alteration: the centre as it is now.
                    .mostraAtual = [this] { verificaCentro(); },
                    .aposGravar =
                        [this](Operacao, bool) {
                            txtCodigo->setFocus();
                            entraCampo(false);
                        },
                    // The company's centres in unit-and-centre order.
                    .navegacao = {"CodigoUnidade", "CodigoCENTRO"},
                    .colunaEmpresa = "CodigoEmp",
                    .valoresNavegacao =
                        [this] {
                            txtUnidade->setText(PreencheChave(SemAspas(txtUnidade->text()), 8));
                            txtCodigo->setText(PreencheChave(SemAspas(txtCodigo->text()), 10));
                            return QStringList{txtUnidade->text(), txtCodigo->text()};
                        }});
    auto* lay = AbreJanela(this, "frmTabCTBCus", "711", QString::fromUtf8("Cadastro de Centros Contábeis"));
    const QList<Campo> campos = {
        {.nome = "txtUnidade", .rotulo = "Unidade", .largura = 8, .dica = "Código da Unidade. F2 - Consulta Unidades.", .nomeRotulo = "lblUnidade"},
        {.nome = "txtCódigo", .rotulo = "Centro Contábil", .largura = 10, .dica = "Código do Centro Contábil. F2 - Consulta Centro Contábil", .nomeRotulo = "lblCódigo"},
        {.nome = "txtDescrição", .rotulo = "Descrição", .largura = 50, .dica = "Descrição do Centro Contábil (até 50 caracteres)", .colunas = 3},
    };
    const CamposMontados m = MontaCampos(this, lay, 0, campos);
    int linha = m.linha;
    Liga(m, &txtUnidade, "txtUnidade", &txtCodigo, "txtCódigo", &txtDescricao, "txtDescrição",
         &lblUnidade, "lblUnidade", &lblCodigo, "lblCódigo");
    lblNomeUnidade = new ui::RotuloValor(this);
    lblNomeUnidade->setObjectName("lblNomeUnidade");
    lay->addWidget(lblNomeUnidade, 0, 2, 1, 2);

    grdconsulta = new FlexGrid(this);
    grdconsulta->setObjectName("grdconsulta");
    setDica(grdconsulta,
            QString::fromUtf8("Selecione o registro para alteração, a coluna para ordenação. F2-Copia seleção"));
    lay->addWidget(grdconsulta, linha++, 0, 1, 4);
    defineGradeCampos(grdconsulta, {{.coluna = 0, .controle = txtUnidade},
                                    {.coluna = 1, .controle = lblNomeUnidade},
                                    {.coluna = 2, .controle = txtCodigo},
                                    {.coluna = 3, .controle = txtDescricao}});

    const int fim = criaBotoes(lay, linha,
                               {.dicaIncluir = "Incluir um novo Centro Contábil no cadastro",
                                .dicaAlterar = "Alterar os dados de um Centro Contábil no cadastro",
                                .dicaExcluir = "Excluir os dados de um Centro Contábil do cadastro",
                                .navegacao = true,
                                .porLinha = 4});
    cmdCopia = CriaBotao(this, "cmdCopia", "&Copiar", "Copiar os Centros Contábeis para outras Empresas");
    lay->addWidget(cmdCopia, fim - 1, 3);
    criaComentario(lay, fim, 4);
    connect(cmdCopia, &QPushButton::clicked, this, [this] { copia(); });

    aoEnter(txtUnidade, [this] { return verificaUnidade(); });
    aoEnter(txtCodigo, [this] { return verificaCentro(); });
    aoEnter(txtDescricao, [this] {
        if (!unidadeValidada()) txtUnidade->setFocus();
        else FocaPrimeiroHabilitado({cmdIncluir, cmdAlterar});
        return true;
    });
    TiraAspasAoSair({txtDescricao});
    aoF2(txtUnidade, [this] {
        db::Params p;
        AbrePicker(txtUnidade, "frmGridAll", "Selecione uma Unidade", ui::ListaUnidades(sessao().EmpresaCodigo, p), p);
    });
    aoF2(txtCodigo, [this] {
        db::Params p;
        AbrePicker(txtCodigo, "frmGridAll", QString::fromUtf8("Selecione um Centro Contábil"),
                   ui::ListaCentros(sessao().EmpresaCodigo, txtUnidade->text(), p), p);
    });
    AoEntrar(this, txtUnidade, [this] { entraCampo(true); });
    AoEntrar(this, txtCodigo, [this] { entraCampo(false); });
    ui::LigaGrade(
        grdconsulta, this, [this](int c) { ordem_.ordena(*grdconsulta, c); }, [this](int r) { escolheLinhaGrade(r); });

    DesabilitaBotoesCadastro(this);
    preencheGrade();
}

bool frmTabCTBCus::unidadeValidada() const { return lblUnidade->palette().color(QPalette::WindowText) == Vermelho; }

// Every visit of a key field asks for Enter again before a write.
void frmTabCTBCus::entraCampo(bool unidade) {
    DesabilitaBotoesCadastro(this);
    const QColor normal = palette().color(QPalette::ButtonText);
    DefineCorTexto(lblCodigo, normal);
    if (unidade) DefineCorTexto(lblUnidade, normal);
    preencheGrade();
}

bool frmTabCTBCus::verificaUnidade() {
    unidadeInvalida_ = false;
    lblNomeUnidade->clear();
    const QString digitado = SemAspas(txtUnidade->text());
    bool ok = true;
    if (digitado.trimmed().isEmpty()) {
        Aviso(QString::fromUtf8("Código de Unidade inválido, não pode estar em branco."), nullptr);
        ok = false;
    } else {
        txtUnidade->setText(PreencheChave(digitado, 8));
        const Resposta r = Mostrado(ExisteUnidade(sessao().EmpresaCodigo, txtUnidade->text()));
        if (r == Resposta::Falha) return false;
        if (r == Resposta::Nao) {
            Aviso(QString::fromUtf8("Unidade não cadastrada. Verifique e corrija."), nullptr);
            ok = false;
        }
    }
    if (!ok) {
        unidadeInvalida_ = true;
        txtUnidade->setFocus();
        return false;
    }
    DefineCorTexto(lblUnidade, Vermelho);
    const Descricao nome = Mostrado(ObtemDescricaoUnidade(sessao().EmpresaCodigo, txtUnidade->text(), ""));
    lblNomeUnidade->setText(nome.value_or(QString()));
    avanca(txtCodigo);
    return true;
}

bool frmTabCTBCus::verificaCentro() {
    centroEmBranco_ = false;
    if (txtCodigo->text().isEmpty()) {
        centroEmBranco_ = true;
        return Aviso(QString::fromUtf8("Código inválido, não pode estar em branco."), txtCodigo);
    }
    txtCodigo->setText(PreencheChave(SemAspas(txtCodigo->text()), 10));
    if (!leChave("SELECT * FROM CENTRODECUSTO WHERE CodigoEmp = ? AND CodigoUnidade = ? AND CodigoCENTRO = ?",
                 {sessao().EmpresaCodigo, txtUnidade->text(), txtCodigo->text()}))
        return false;
    DefineCorTexto(lblUnidade, Vermelho);
    DefineCorTexto(lblCodigo, Vermelho);
    avanca(txtDescricao);
    return true;
}

void frmTabCTBCus::mostraLinha(const db::Recordset& rs) {
    mostra(PreencheChave(rs["CodigoUnidade"].toString(), 8), PreencheChave(rs["CodigoCENTRO"].toString(), 10),
           rs["Descricao"].toString());
}

void frmTabCTBCus::aposNavegar() {
    txtUnidade->setFocus();
    entraCampo(true);
}

bool frmTabCTBCus::valida() {
    if (!verificaUnidade()) return false;
    if (!verificaCentro() || centroEmBranco_) return false;
    if (SemAspas(txtDescricao->text()).trimmed().isEmpty())
        return Aviso(QString::fromUtf8("Descrição inválida, não pode estar em branco"), txtDescricao);
    txtDescricao->setText(AjustaLargura(SemAspas(txtDescricao->text()), 50));
    return true;
}

int frmTabCTBCus::referencias() {
    const db::Params k = chave();
    int total = 0;
    try {
        for (const char* tabela : {"ContaContabil", "LoteDetalhe", "ContaRateio"})
            total += banco()
                         .snapshot(QString("SELECT count(*) AS TITULOS FROM %1 WHERE CodigoEmp = ? "
                                           "AND CodigoUnidade = ? AND CodigoCENTRO = ?")
                                       .arg(tabela),
                                   k)["TITULOS"]
                         .toInt();
        total += banco()
                     .snapshot("SELECT count(*) AS TITULOS FROM GRLAAPDT WHERE AAPDT_EMPRESA = ? "
                               "AND AAPDT_UNIDADE = ? AND AAPDT_CENTRO = ?",
                               {sessao().EmpresaCodigo, txtUnidade->text(), PreencheChave(txtCodigo->text(), 15)})["TITULOS"]
                     .toInt();
    } catch (const std::exception& e) {
        if (FalhaLeitura(e)) return -1;
    }
    return total;
}

void frmTabCTBCus::escreve(Operacao op) {
    const QString emp = sessao().EmpresaCodigo;
    switch (op) {
    case Operacao::Inclusao:
        banco().execute("INSERT INTO CENTRODECUSTO (CodigoEmp, CodigoUnidade, CodigoCENTRO, Descricao) "
                        "VALUES (?, ?, ?, ?)",
                        {emp, txtUnidade->text(), txtCodigo->text(), txtDescricao->text()});
        break;
    case Operacao::Alteracao:
        banco().execute("UPDATE CENTRODECUSTO SET Descricao = ? WHERE CodigoEmp = ? AND CodigoUnidade = ? "
                        "AND CodigoCENTRO = ?",
                        {txtDescricao->text(), emp, txtUnidade->text(), txtCodigo->text()});
        break;
    case Operacao::Exclusao: {
        // Counted inside the delete's transaction; the schema refuses as well.
        const int n = referencias();
        if (n < 0) return;
        if (n > 0) {
            msgBox(QString::fromUtf8("Centro Cóntabil não pode ser excluído, há registros associados a ele"),
                   MsgButtons::Ok, MsgIcon::Exclamation);
            return;
        }
        banco().execute("DELETE FROM CENTRODECUSTO WHERE CodigoEmp = ? AND CodigoUnidade = ? AND CodigoCENTRO = ?",
                        chave());
        break;
    }
    }
}

void frmTabCTBCus::limpa() {
    DesabilitaBotoesCadastro(this);
    const QColor normal = palette().color(QPalette::ButtonText);
    DefineCorTexto(lblUnidade, normal);
    DefineCorTexto(lblCodigo, normal);
    for (QLineEdit* e : {txtUnidade, txtCodigo, txtDescricao}) e->clear();
    lblNomeUnidade->clear();
    txtUnidade->setFocus();
    entraCampo(true);
}

void frmTabCTBCus::preencheGrade() {
    // Units and centres in the reader's order.
    db::Params p{sessao().EmpresaCodigo};
    const QString ordem = OrdemSql("CENTRODECUSTO.CodigoUnidade", p) + ", " + OrdemSql("CENTRODECUSTO.CodigoCENTRO", p);
    PreencheGrade(
        this, *grdconsulta,
        {4,
         {"Unidade", QString::fromUtf8("Descrição"), QString::fromUtf8("Centro Contábil"),
          QString::fromUtf8("Descrição")},
         "SELECT CENTRODECUSTO.CodigoUnidade AS CodigoUnidade, CENTRODECUSTO.CodigoCentro AS CodigoCentro, "
         "CENTRODECUSTO.Descricao AS Descricao, UNIDADE.Nome AS DescricaoUnid FROM CENTRODECUSTO, UNIDADE "
         "WHERE CENTRODECUSTO.CodigoEmp = ? AND CENTRODECUSTO.CodigoEmp = UNIDADE.CodigoEmp "
         "AND CENTRODECUSTO.CodigoUnidade = UNIDADE.Codigo "
         "ORDER BY " +
             ordem,
         p},
        [](LoteLinhas& lote, const db::Recordset& rs) {
            lote.celula(0, alinha::Esquerda, rs["CodigoUnidade"].toString());
            lote.celula(1, alinha::Esquerda, SemBrancosFinais(rs["DescricaoUnid"].toString()));
            lote.celula(2, alinha::Esquerda, rs["CodigoCentro"].toString());
            lote.celula(3, alinha::Esquerda, SemBrancosFinais(rs["Descricao"].toString()));
        },
        [this] {
            // Nothing listed: one empty row, the grid left as the start put it.
            if (grdconsulta->rows() == 1) grdconsulta->setRows(2);
            else TerminaGrade(*grdconsulta, 4, 3);
        });
}

void frmTabCTBCus::mostra(const QString& unidade, const QString& centro, const QString& descricao) {
    txtUnidade->setText(unidade);
    txtCodigo->setText(centro);
    txtDescricao->setText(SemBrancosFinais(descricao));
    const Descricao nome = Mostrado(ObtemDescricaoUnidade(sessao().EmpresaCodigo, unidade, ""));
    lblNomeUnidade->setText(nome.value_or(QString()));
}

void frmTabCTBCus::escolheLinhaGrade(int r) {
    if (mostraLinhaGrade(r) && txtCodigo->isEnabled()) verificaCentro();
}

void frmTabCTBCus::copia() {
    const QString texto = QString::fromUtf8(
        "A copia esta limitada a registros na Unidade padrão da Empresa atual \n\r"
        "para a Unidade padrão da Empresa destino. \n\rDeseja prosseguir com a copia? ");
    if (msgBox(texto, MsgButtons::YesNo, MsgIcon::Exclamation, QString::fromUtf8("ATENÇÃO!!!")) != MsgResult::Yes)
        return;
    Ampulheta a;
    QWidget* w = FormRegistry::create("frmTabCtbCop", parentWidget());
    if (!w) return;
    setEnabled(false);
    if (auto* t = w->findChild<QLineEdit*>(QString::fromUtf8("txtCódigo"))) t->setText("CENTRODECUSTO");
    if (auto* t = w->findChild<QLineEdit*>("txtNome")) t->setText(QString::fromUtf8("TABELA DE CENTROS CONTÁBEIS"));
    w->setAttribute(Qt::WA_DeleteOnClose);
    // Enabled again whenever the copy window goes.
    connect(w, &QObject::destroyed, this, [this] { setEnabled(true); });
    w->show();
    PosicionaSobreChamador(w, this);
}

} // namespace zeko::company
