#include "accounting/posting/FrmContasFamilia.h"

#include "accounting/posting/ContasTipoFamilia.h"
#include "accounting/posting/GradeRegras.h"
#include "accounting/posting/RegrasContabilizacao.h"
#include "accounting/posting/frmTabCtbCCFamC.h"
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

namespace {

const QColor Vermelho(Qt::red);
const QString ContaNaoEncontrada =
    QString::fromUtf8("Conta Contábil não cadastrada ou se encontra inativa. Verifique e corrija.");

QString conta(const char* texto) {
    return QString::fromUtf8("Informe o Código da Conta Contábil para %1. F2 - Consulta Contas").arg(
        QString::fromUtf8(texto));
}

const JanelaFamilia& JanelaVendas() {
    static const JanelaFamilia j{
        "frmTabCtbCCFav",
        "Contas Contábeis para Família de Vendas de Produtos",
        "7177",
        &FamiliaVendas,
        "txtFamiliaVendas",
        "lblFamiliaVendas",
        "Família de Vendas",
        "lblDescFamiliaVendas",
        "Informe um Código de Família de Vendas. F2 - Consulta Famílias de Vendas.",
        "Código de Família de Vendas inválido. Não pode estar em branco.",
        "Código de Família de Vendas não cadastrado. Verifique e corrija",
        "Selecione um Código de Família de Vendas",
        {
            {"txtCCCusto", "Custo", "ContaCusto", "Custo de Venda", "lblNomeCusto", "Custo",
             "Contas Contábeis sobre Venda "},
            {"txtCCReceita", "Receita", "ContaReceita", "Receita de Venda", "lblNomeReceita", "Receita", nullptr},
            {"txtCCDevolve", "Devolução", "ContaDevolve", "Devolução de Venda", "lblNomeDevolve", "Devolução",
             nullptr},
            {"txtCCIPI", "IPI", "ContaDespIpi", "despesa com IPI", "lblNomeIPI", "Desp. IPI",
             "Contas Contábeis - Despesa sobre Venda "},
            {"txtCCICMS", "ICMS", "ContaDespIcm", "despesa com ICMS", "lblNomeICMS", "Desp. ICMS", nullptr},
            {"txtCCDIFAL", "DIFAL", "ContaDespDif", "despesa com DIFAL", "lblNomeDIFAL", "Desp. DIFAL", nullptr},
            {"txtCCCOFINS", "COFINS", "ContaDespCof", "despesa com COFINS", "lblNomeCOFINS", "Desp. COFINS",
             nullptr},
            {"txtCCPIS", "PIS/PASEP", "ContaDespPis", "despesa com PIS/PASEP", "lblNomePIS", "Desp. PIS/PASEP",
             nullptr},
            {"txtCCISS", "ISS", "ContaDespIss", "despesa com ISS", "lblNomeISS", "Desp. ISS", nullptr},
            {"txtCCSUB", "ICMS Subt.", "ContaDespSub", "despesa com ICMS Subt", "lblNomeSUB", "Desp. ICMS Subt.",
             nullptr},
        },
        "Incluir Contas Contábeis para Família de Vendas",
        "Alterar Contas Contábeis para Família de Vendas.",
        "Excluir Contas Contábeis para Família de Vendas",
        "A&tualiza Contas Contábeis em Produtos",
        "Produto",
        "CCFav"};
    return j;
}

const JanelaFamilia& JanelaMateriais() {
    static const JanelaFamilia j{
        "frmTabCtbCCFac",
        "Contas Contábeis para Família de Materiais de Itens",
        "7178",
        &FamiliaMateriais,
        "txtFamiliaMat",
        "lblFamiliaMat",
        "Família de Materiais",
        "lblDescFamiliaMat",
        "Informe um Código de Família de Materiais. F2 - Consulta Famílias de Materiais.",
        "Código de Família de Materiais inválido. Não pode estar em branco.",
        "Código de Família de Materiais não cadastrado. Verifique e corrija",
        "Selecione um Código de Família de Materiais",
        {
            {"txtCCRecebimento", "Recebimento", "ContaReceb", "Recebimento", "lblNomeRecebimento", "Recebimento",
             nullptr},
            {"txtCCEstoque", "Estoque", "ContaEstoque", "Estoque", "lblNomeEstoque", "Estoque", nullptr},
            {"txtCCProcesso", "Processo", "ContaProcesso", "material em Processo", "lblNomeProcesso", "Processo",
             nullptr},
            {"txtCCDespesa", "Despesa", "ContaDespesa", "despesa com material", "lblNomeDespesa", "Despesa", nullptr},
        },
        "Incluir Contas Contábeis para Família de Materiais",
        "Alterar Contas Contábeis para Família de Materiais.",
        "Excluir Contas Contábeis para Família de Materiais",
        "A&tualiza Contas Contábeis em Itens",
        "Código do Item",
        "CCFac"};
    return j;
}

} // namespace

static const RegisterForm<frmTabCtbCCFav> registerFrmTabCtbCCFav("frmTabCtbCCFav");
static const RegisterForm<frmTabCtbCCFac> registerFrmTabCtbCCFac("frmTabCtbCCFac");

frmTabCtbCCFav::frmTabCtbCCFav(QWidget* parent) : FrmContasFamilia(JanelaVendas(), parent) {}
frmTabCtbCCFac::frmTabCtbCCFac(QWidget* parent) : FrmContasFamilia(JanelaMateriais(), parent) {}

FrmContasFamilia::FrmContasFamilia(const JanelaFamilia& j, QWidget* parent)
    : FrmCadastro(parent), j_(j), d_(j.definicao()) {
    setObjectName(QString::fromUtf8(j.nome));
    setCodigoAjuda(j.ajuda);
    setWindowTitle(LegendaJanela(QString::fromUtf8(j.titulo)));
    defineTabela(d_.tabela, {"CODIGOEMP", "CODIGOPLANO", "CODIGOFAM"});
    auto* lay = new QGridLayout(this);
    QList<QByteArray> dicas;
    for (const CampoContaFamilia& c : j.contas) dicas << conta(c.dica).toUtf8();
    QList<Campo> campos{
        {"txtCódigoPlano", "Plano", 3, "Código do Plano de Contas", TipoCampo::Texto, nullptr, 1, 1, "lblCódigo"},
        {j.campoFamilia, j.textoFamilia, 10, j.dicaFamilia, TipoCampo::Texto, nullptr, 1, 1, j.rotuloFamilia},
    };
    for (int i = 0; i < j.contas.size(); ++i)
        campos << Campo{j.contas[i].campo, j.contas[i].rotulo, 10, dicas[i].constData()};
    // One field per row from row 0 on; the group captions stand beside their first field.
    int linha = MontaCampos(this, lay, 0, campos);
    txtCodigoPlano = findChild<QLineEdit*>(QString::fromUtf8("txtCódigoPlano"));
    txtFamilia = findChild<QLineEdit*>(QString::fromUtf8(j.campoFamilia));
    lblCodigo = findChild<QLabel*>(QString::fromUtf8("lblCódigo"));
    lblFamilia = findChild<QLabel*>(QString::fromUtf8(j.rotuloFamilia));
    txtDescricao = CriaRotulo(this, "txtDescrição");
    txtMoeda = CriaRotulo(this, "txtMoeda");
    lblDescFamilia = CriaRotulo(this, j.descricaoFamilia);
    lay->addWidget(CriaRotulo(this, "lblDescrição", "Descrição"), 0, 2);
    lay->addWidget(txtDescricao, 0, 3);
    lay->addWidget(CriaRotulo(this, "lblMoeda", "Moeda"), 0, 4);
    lay->addWidget(txtMoeda, 0, 5);
    lay->addWidget(lblDescFamilia, 1, 2, 1, 4);
    int grupo = 1;
    for (int i = 0; i < j.contas.size(); ++i) {
        const CampoContaFamilia& c = j.contas[i];
        txtContas << findChild<QLineEdit*>(QString::fromUtf8(c.campo));
        lblContas << CriaRotulo(this, c.nomeRotulo);
        lay->addWidget(lblContas.last(), 2 + i, 2, 1, 3);
        colunaDoCampo_ << int(d_.contas.indexOf(QString::fromLatin1(c.coluna)));
        if (c.grupo) {
            auto* g = CriaRotulo(this, QString("lblGrid%1").arg(grupo == 1 ? 2 : 1).toUtf8().constData(), c.grupo);
            lay->addWidget(g, 2 + i, 5);
            ++grupo;
        }
    }

    grdconsulta = new FlexGrid(this);
    grdconsulta->setObjectName("grdconsulta");
    setDica(grdconsulta,
            QString::fromUtf8("Selecione o registro para alteração, a coluna para ordenação. F2-Copia seleção"));
    lay->addWidget(grdconsulta, linha++, 0, 1, 6);
    const int fim = criaBotoes(lay, linha, {j.dicaIncluir, j.dicaAlterar, j.dicaExcluir, true, 5});
    cmdAlterar->setText("&Altera");
    cmdAtualiza = CriaBotao(this, "cmdAtualiza", j.legendaAtualiza);
    lay->addWidget(cmdAtualiza, fim, 0, 1, 3);
    criaComentario(lay, fim + 1, 6);

    navegacaoPropria([this] { navegaRegistro(true); }, [this] { navegaRegistro(false); });
    connect(cmdAtualiza, &QPushButton::clicked, this, [this] { abreAtualizacao(); });

    aoEnter(txtCodigoPlano, [this] { return verificaPlano(); });
    aoEnter(txtFamilia, [this] { return verificaFamilia(); });
    for (int i = 0; i < txtContas.size(); ++i) {
        aoEnter(txtContas[i], [this, i] { return verificaConta(i); });
        aoF2(txtContas[i], [] { AbrePicker("frmBuscaCC"); });
    }
    aoF2(txtCodigoPlano, [] {
        AbrePicker("frmGridAll", "Selecione um Plano",
                   "SELECT CODIGOPLANO AS Codigo, DESCRICAO AS Nome FROM PLANO WHERE CodigoEmp = ? ORDER BY 1",
                   {sessao().EmpresaCodigo});
    });
    aoF2(txtFamilia, [this] {
        AbrePicker("frmGridAll", QString::fromUtf8(j_.tituloConsultaFamilia),
                   "SELECT " + d_.codigoFamilia + " AS Codigo, " + d_.descricaoFamilia + " AS Nome FROM " +
                       d_.familias + " ORDER BY 1");
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
        if (agora == txtCodigoPlano) entraPlano();
        else if (agora == txtFamilia) entraFamilia();
    });
    connect(grdconsulta, &FlexGrid::clicked, this, [this] {
        if (grdconsulta->mouseRow() == 0) ordenaGrade();
    });
    connect(grdconsulta, &FlexGrid::dblClicked, this, [this] { escolheLinhaGrade(); });

    txtCodigoPlano->setText(ObtemPlanoAtual().value_or(QString(3, ' ')));
    DesabilitaBotoesCadastro(this);
    try {
        const db::Recordset rs =
            banco().snapshot("SELECT PLANO_CONTAS FROM GRLAPCTI WHERE EMPRESA = ?", {sessao().EmpresaCodigo});
        if (!rs.eof()) planoIntegrado_ = SemBrancosFinais(rs["PLANO_CONTAS"].toString());
        else
            msgBox(QString::fromUtf8("Informações contábeis não foram informadas no Tarvel para a empresa. "
                                     "Verifique e corrija"),
                   MsgButtons::Ok, MsgIcon::Exclamation);
    } catch (const std::exception& e) {
        FalhaLeitura(e);
    }
    preencheGrade();
}

QString FrmContasFamilia::plano() const { return PreencheChave(SemAspas(txtCodigoPlano->text()), 3); }
QString FrmContasFamilia::familia() const { return PreencheChave(SemAspas(txtFamilia->text()), 10); }

db::Params FrmContasFamilia::chave() const { return {sessao().EmpresaCodigo, plano(), familia()}; }

void FrmContasFamilia::entraPlano() {
    DesabilitaBotoesCadastro(this);
    preencheGrade();
    DefineCorTexto(lblCodigo, palette().color(QPalette::ButtonText));
}

void FrmContasFamilia::entraFamilia() {
    DesabilitaBotoesCadastro(this);
    DefineCorTexto(lblFamilia, palette().color(QPalette::ButtonText));
}

bool FrmContasFamilia::verificaPlano() {
    txtDescricao->clear();
    txtMoeda->clear();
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
    } catch (const std::exception& e) {
        FalhaLeitura(e);
        return false;
    }
    if (!validando()) preencheGrade();
    // Rows may be kept for any plan of the company: a warning only.
    if (SemBrancosFinais(plano()) != planoIntegrado_)
        msgBox(QString::fromUtf8("Plano de Contas ") + planoIntegrado_ +
                   QString::fromUtf8(" cadastrado para o Tarvel, difere do informado."),
               MsgButtons::Ok, MsgIcon::Exclamation);
    DefineCorTexto(lblCodigo, Vermelho);
    if (!validando()) txtFamilia->setFocus();
    return true;
}

bool FrmContasFamilia::verificaFamilia() {
    lblDescFamilia->clear();
    if (txtFamilia->text().trimmed().isEmpty()) return Aviso(QString::fromUtf8(j_.familiaEmBranco), txtFamilia);
    txtFamilia->setText(familia());
    std::optional<ContasFamilia> linha;
    try {
        const db::Recordset rs = banco().snapshot(
            "SELECT " + d_.descricaoFamilia + " FROM " + d_.familias + " WHERE " + d_.codigoFamilia + " = ?",
            {familia()});
        if (rs.eof()) return Aviso(QString::fromUtf8(j_.familiaNaoCadastrada), txtFamilia);
        DefineCorTexto(lblFamilia, Vermelho);
        lblDescFamilia->setText(SemBrancosFinais(rs.at(0, 0).toString()));
        linha = LeContasFamilia(d_, sessao().EmpresaCodigo, plano(), familia());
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
        txtContas[0]->setFocus();
    }
    return true;
}

QString FrmContasFamilia::descricaoContaValida(const QString& conta) {
    try {
        return DescricaoContaAnalitica(sessao().EmpresaCodigo, plano(), conta).value_or(ContaNaoEncontrada);
    } catch (const std::exception& e) {
        if (ClassificaFalha(e) != FalhaBanco::Vazia) MostraErro(e, QString::fromUtf8("Erro obtendo Conta Contábil"));
        return ContaNaoEncontrada;
    }
}

bool FrmContasFamilia::verificaConta(int i) {
    QLineEdit* campo = txtContas[i];
    lblContas[i]->clear();
    if (campo->text().isEmpty())
        return Aviso(QString::fromUtf8("Código inválido, não pode estar em branco, deve ser numérico e ter 10 posições."),
                     campo);
    campo->setText(ChaveDaColuna(campo->text(), 10));
    lblContas[i]->setText(descricaoContaValida(campo->text()));
    if (lblContas[i]->text() == ContaNaoEncontrada) return Aviso(ContaNaoEncontrada, campo);
    if (!validando()) {
        if (i + 1 < txtContas.size()) txtContas[i + 1]->setFocus();
        else FocaPrimeiroHabilitado({cmdIncluir, cmdAlterar, cmdFim});
    }
    return true;
}

void FrmContasFamilia::mostra(const ContasFamilia& c) {
    txtCodigoPlano->setText(c.plano);
    txtFamilia->setText(c.familia);
    for (int i = 0; i < txtContas.size(); ++i) {
        txtContas[i]->setText(c.contas.value(colunaDoCampo_[i]));
        lblContas[i]->setText(descricaoContaValida(txtContas[i]->text()));
    }
    EmValidacao v(this);
    verificaFamilia();
}

void FrmContasFamilia::mostraAtual() {
    try {
        if (auto c = LeContasFamilia(d_, sessao().EmpresaCodigo, plano(), familia())) {
            mostra(*c);
            guardaCarregada();
        }
    } catch (const std::exception& e) {
        FalhaLeitura(e);
    }
}

bool FrmContasFamilia::valida() {
    if (!verificaPlano() || !verificaFamilia()) return false;
    for (int i = 0; i < txtContas.size(); ++i)
        if (!verificaConta(i)) return false;
    return true;
}

ContasFamilia FrmContasFamilia::dosCampos() const {
    ContasFamilia c{plano(), familia(), {}};
    for (int k = 0; k < d_.contas.size(); ++k) c.contas << QString();
    for (int i = 0; i < txtContas.size(); ++i) c.contas[colunaDoCampo_[i]] = txtContas[i]->text();
    return c;
}

void FrmContasFamilia::preparaGravacao(Operacao) {
    aviso_.clear();
    DesabilitaBotoesCadastro(this);
    cmdAtualiza->setEnabled(false);
}

void FrmContasFamilia::escreve(Operacao op) {
    const QString emp = sessao().EmpresaCodigo;
    const ContasFamilia c = dosCampos();
    switch (op) {
    case Operacao::Inclusao:
        // The family may have got its row since the key was last confirmed.
        if (LeContasFamilia(d_, emp, c.plano, c.familia)) {
            aviso_ = QString::fromUtf8("Já existe registro para esta Família no plano. Nada foi incluído.");
            return;
        }
        InsereContasFamilia(d_, emp, c, HojeServidor(), sessao().UsuarioMatricula);
        break;
    case Operacao::Alteracao:
        if (AlteraContasFamilia(d_, emp, c, HojeServidor(), sessao().UsuarioMatricula) == 0)
            aviso_ = QString::fromUtf8("Não existe registro para esta Família no plano. Nada foi alterado.");
        break;
    case Operacao::Exclusao:
        ExcluiContasFamilia(d_, emp, c.plano, c.familia);
        break;
    }
}

void FrmContasFamilia::aposGravar(Operacao, bool) {
    if (!aviso_.isEmpty()) {
        msgBox(aviso_, MsgButtons::Ok, MsgIcon::Exclamation);
        aviso_.clear();
    }
    cmdAtualiza->setEnabled(true);
    txtCodigoPlano->setFocus();
    entraPlano();
}

void FrmContasFamilia::limpa() {
    Ampulheta a;
    DesabilitaBotoesCadastro(this);
    cmdAtualiza->setEnabled(false);
    const QColor normal = palette().color(QPalette::ButtonText);
    DefineCorTexto(lblCodigo, normal);
    DefineCorTexto(lblFamilia, normal);
    txtCodigoPlano->setText(ObtemPlanoAtual().value_or(QString(3, ' ')));
    txtFamilia->clear();
    for (QLineEdit* e : txtContas) e->clear();
    for (QLabel* l : lblContas) l->clear();
    for (QLabel* l : {txtDescricao, txtMoeda, lblDescFamilia}) l->clear();
    esqueceCarregada();
    cmdAtualiza->setEnabled(true);
    txtCodigoPlano->setFocus();
    entraPlano();
}

void FrmContasFamilia::preencheGrade() {
    std::optional<Ampulheta> ocupado(std::in_place);
    const int n = int(txtContas.size());
    QStringList titulos{QString::fromUtf8("Família"), QString::fromUtf8("Descrição")};
    QStringList colunas;
    for (const CampoContaFamilia& c : j_.contas) {
        titulos << QString::fromUtf8(c.titulo);
        colunas << "F." + QString::fromLatin1(c.coluna);
    }
    titulos << "Ult. Atual.";
    IniciaGradeRegra(this, *grdconsulta, 2 * n + 5, titulos, n + 2);
    try {
        db::Recordset rs = banco().snapshot(
            "SELECT F.CODIGOFAM, G." + d_.descricaoFamilia + " AS DESCRICAO, " + colunas.join(", ") +
                ", F.DataAtual, F.CodigoMatricula FROM " + d_.tabela + " F, " + d_.familias + " G "
                "WHERE F.CODIGOEMP = ? AND F.CODIGOPLANO = ? AND F.CODIGOFAM = G." + d_.codigoFamilia +
                " ORDER BY F.CODIGOFAM",
            {sessao().EmpresaCodigo, plano()});
        LoteGrade lote(1, this);
        lote.reserva(rs.recordCount());
        for (; !rs.eof(); rs.moveNext()) {
            const QDate data = rs["DataAtual"].toDate();
            lote.novaLinha();
            lote.celula(0, AlinhaEsquerda, SemBrancosFinais(rs["CODIGOFAM"].toString()));
            lote.celula(1, AlinhaEsquerda, SemBrancosFinais(rs["DESCRICAO"].toString()));
            for (int i = 0; i < n; ++i) {
                const QString conta = rs.field(2 + i).isNull() ? QString() : rs.field(2 + i).toString();
                lote.celula(2 + i, AlinhaEsquerda, FormataContaMascara(conta));
                lote.texto(n + 4 + i, conta);
            }
            lote.celula(n + 2, AlinhaCentro, DataGrade(data), "99/99/9999");
            lote.celula(n + 3, AlinhaEsquerda, SemBrancosFinais(rs["CodigoMatricula"].toString()));
            lote.texto(2 * n + 4, DataOrdem(data));
        }
        lote.grava();
    } catch (const std::exception& e) {
        ocupado.reset();
        TerminaGradeRegra(*grdconsulta);
        if (FalhaLeitura(e)) return;
    }
    TerminaGradeRegra(*grdconsulta);
}

void FrmContasFamilia::ordenaGrade() {
    const int n = int(txtContas.size());
    const int c = grdconsulta->mouseCol();
    if (c == 0 || c == 1 || c == n + 3) OrdenaGradeRegra(*grdconsulta, c, false, ordemAscendente_);
    else if (c >= 2 && c <= n + 1) OrdenaGradeRegra(*grdconsulta, c + n + 2, false, ordemAscendente_);
    else if (c == n + 2) OrdenaGradeRegra(*grdconsulta, 2 * n + 4, true, ordemAscendente_);
}

void FrmContasFamilia::escolheLinhaGrade() {
    const int r = grdconsulta->mouseRow();
    if (r < 1 || grdconsulta->textMatrix(r, 0).isEmpty()) return;
    txtFamilia->setText(grdconsulta->textMatrix(r, 0));
    lblDescFamilia->setText(grdconsulta->textMatrix(r, 1));
    if (txtFamilia->isEnabled()) verificaFamilia();
}

// The neighbouring row of the company in plan-and-family order, across plans
// and around the ends.
void FrmContasFamilia::navegaRegistro(bool anterior) {
    txtCodigoPlano->setText(plano());
    txtFamilia->setText(familia());
    const QString sql = anterior ? "SELECT * FROM " + d_.tabela +
                                       " WHERE CODIGOEMP = ? AND CODIGOPLANO || CODIGOFAM < ? "
                                       "ORDER BY CODIGOPLANO DESC, CODIGOFAM DESC"
                                 : "SELECT * FROM " + d_.tabela +
                                       " WHERE CODIGOEMP = ? AND CODIGOPLANO || CODIGOFAM > ? "
                                       "ORDER BY CODIGOPLANO, CODIGOFAM";
    const QString emp = sessao().EmpresaCodigo;
    try {
        db::Recordset rs = banco().snapshot(sql, {emp, txtCodigoPlano->text() + txtFamilia->text()});
        if (rs.eof()) {
            txtCodigoPlano->setText(anterior ? "999" : "000");
            txtFamilia->setText(anterior ? QString(10, 'Z') : QString(10, ' '));
            rs = banco().snapshot(sql, {emp, txtCodigoPlano->text() + txtFamilia->text()});
        }
        if (!rs.eof()) {
            mostra(ContasFamiliaDaLinha(d_, rs));
            guardaCarregada();
        }
    } catch (const std::exception& e) {
        if (FalhaLeitura(e)) return;
    }
    DesabilitaBotoesCadastro(this);
    txtCodigoPlano->setFocus();
    entraPlano();
}

void FrmContasFamilia::abreAtualizacao() {
    QWidget* w = Satelite::abre("frmTabCtbCCFamC", this);
    if (auto* push = qobject_cast<frmTabCtbCCFamC*>(w))
        push->recebe(PreencheChave(SemAspas(planoIntegrado_), 3), QString::fromUtf8(j_.textoFamilia),
                     QString::fromUtf8(j_.rotuloProduto), QString::fromLatin1(j_.marcador));
}

} // namespace zeko::accounting
