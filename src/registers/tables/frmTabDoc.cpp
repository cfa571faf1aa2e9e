// The company's document types: sign, application, restriction type, the
// history their postings take and the properties the type allows. A document
// that records already use keeps its sign (and its type unless generic); one
// posted to accounting asks before it is saved as not posted; one that any
// record names is not deleted.
#include "common/OrdemTexto.h"
#include "common/Consultas.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/CadastroTabela.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Formulario.h"
#include "common/ui/Satelite.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "registers/documents/RegraTipoDocumento.h"
#include "registers/documents/UsoDocumento.h"
#include "common/MostraErro.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zeko::registers {
namespace {

// Edits document types whose options limit one another. A row read from the table fills the
// history, the option groups and the flags; the rule for the chosen type then clears and locks the
// flags it does not allow, and use by other records locks sign and type. On saving, validaProprios
// works out the values and stores them in members, which valoresProprios later returns, so the
// check must come before the write. Deleting takes two looks at the records that name the document
// and removes its dependents first. Everything is read and written for the session's company.
const ui::DefTabela DefDoc{
    .nome = "frmTabDoc",
    .titulo = "Cadastro de Documentos",
    .funcao = "1146",
    .tabela = "Documento",
    .colunaChave = "Codigo",
    .largura = 10,
    .rotuloChave = "Código do Documento",
    .dicaChave = "Informe o Código do Documento (até 10 caracteres). F2 - Consulta Documentos",
    .msgChaveInvalida = "Código inválido, não pode estar em branco",
    .tituloPicker = "Selecione um Documento",
    .colunaNomePicker = "Nome",
    .dicaIncluir = "Incluir um novo Documento no cadastro",
    .dicaAlterar = "Alterar os dados de um Documento no cadastro",
    .dicaExcluir = "Excluir os dados de um Documento do cadastro",
    .campos = {{"txtNome", "Descrição", "Nome", 30, "Descrição do Documento (até 30 caracteres)"}},
    .grade = {{"Documento", "Codigo"},
              {"Descrição", "Nome"},
              {"Sinal", "SINALT", 4},
              {"Aplicação", "APLICACAOT", 4},
              {"Tipo", "TIPOT", 4},
              {"Contabiliza", "Contabiliza", 4},
              {"Histórico", "Codigohist"},
              {"Descrição", "DESCRICAOH"},
              {"Impostos/Desp. Cob.", "IncideImp", 4},
              {"Seq. Automática", "SeqAutomatica", 4},
              {"Compensação Automática", "Compensa", 4},
              {"Calcula Sit. Crédito", "CalculaSC", 4}},
    .msgExclusao = "Documento não pode ser excluído, há registros associados.",
    .msgRecusaServidor = "Registro não pode ser excluído, há registros associados.",
    .colunaFolga = 7,
    .colunaEmpresa = "CodigoEmp",
    .chaveCopia = "DOCUMENTO",
    .tituloCopia = "TABELA DE DOCUMENTO",
    .msgDescricaoVazia = "Descrição inválida, não pode estar em branco",
};

// Overrides hook into the base register: chaveVerificada and mostraProprios set up the screen for
// a new or an existing code, validaProprios prepares the values, and escreve and usosExtras guard
// the delete. Locks and flags left by one document stay on the widgets until one of these resets
// them.
class frmTabDoc : public ui::CadastroTabela {
public:
    explicit frmTabDoc(QWidget* parent = nullptr);

protected:
    bool validaProprios() override;
    void mostraProprios(const db::Recordset& rs) override;
    void limpaProprios() override;
    QStringList colunasProprias() const override;
    db::Params valoresProprios() const override;
    int usosExtras() override;
    void escreve(ui::Operacao op) override;
    db::Recordset leGrade() override;
    void aposCarregarGrade() override;
    void chaveVerificada(bool existe) override;
    void entrouChave() override;

private:
    QGroupBox* grupo(const char* titulo, QButtonGroup*& botoes, const char* prefixo, const QStringList& textos,
                     const char* dica, QList<QRadioButton*>& opcoes);
    static void seleciona(QButtonGroup* g, const QString& digito);
    static QString digito(QButtonGroup* g, const QString& semEscolha);
    QRadioButton* escolhida(QButtonGroup* g, QRadioButton* padrao) const;
    void aplicaRegra(int tipo);
    void habilitaGrupo(const QList<QRadioButton*>& opcoes, bool sim);
    bool verificaHistorico();
    void moveParaAplicacao();
    void moveParaTipo();
    void abreLog();
    void abreSatelite(const char* nome, bool comDados);

    // The id of each button is the digit stored in the table, starting at 1. The lists below hold
    // the same buttons in id order, so position 0 is id 1.
    QButtonGroup *sinal_ = nullptr, *aplicacao_ = nullptr, *tipo_ = nullptr;
    QList<QRadioButton*> optSinal_, optAplicacao_, optTipo_;
    QCheckBox *chkContabiliza = nullptr, *chkCPMFDespCob = nullptr, *chkSeqAutomatica = nullptr,
              *chkCompensa = nullptr, *chkCalculaSC = nullptr;
    QLineEdit* txtCodigoHistorico = nullptr;
    QLabel* lblNomeCadastro = nullptr;
    QPushButton *cmdImpDesp = nullptr, *cmdEspecie = nullptr, *cmdLog = nullptr;
    // Set when an existing row is shown, cleared when the code turns out to be new, and read by
    // validaProprios to decide whether to ask about the accounting flag.
    bool contabilizado_ = false;
    // The row being saved, as the save's check computed it.
    QString sinalG_, aplicacaoG_, tipoG_, flagsG_[5];
};

// The order of textos is part of the stored data: the first text gets id 1, the second id 2, and
// so on, and those ids are saved as digits. Inserting "X" between "Positivo" and "Negativo" would
// turn every stored "2" into "X". Add new options at the end, and extend the CASE lists of leGrade
// to match.
QGroupBox* frmTabDoc::grupo(const char* titulo, QButtonGroup*& botoes, const char* prefixo, const QStringList& textos,
                            const char* dica, QList<QRadioButton*>& opcoes) {
    auto* g = new QGroupBox(u(titulo), this);
    auto* lay = new QVBoxLayout(g);
    botoes = new QButtonGroup(this);
    for (int i = 0; i < textos.size(); ++i) {
        auto* o = new QRadioButton(textos[i], g);
        // The number in the object name is the same as the button id, so the first sign option is
        // "OptSinal(1)".
        o->setObjectName(QString("%1(%2)").arg(u(prefixo)).arg(i + 1));
        setDica(o, u(dica));
        botoes->addButton(o, i + 1);
        lay->addWidget(o);
        opcoes << o;
    }
    return g;
}

// Rows are counted from the base's first free one. If that is 3, the three option groups share row
// 3, the accounting and property boxes share row 4, the buttons take row 5, and linhaLivre_ is
// handed back as 6. The post-increment on the last item of each row is what moves to the next.
frmTabDoc::frmTabDoc(QWidget* parent) : CadastroTabela(DefDoc, parent) {
    QGridLayout* lay = layout_;
    int linha = linhaLivre_;
    lay->addWidget(grupo("Sinal", sinal_, "OptSinal", {"Positivo", "Negativo", "Nenhum"}, "Sinal do Documento", optSinal_),
                   linha, 0);
    lay->addWidget(grupo("Aplicação", aplicacao_, "OptAplicação", {"Automático", "Manual", "Ambos"},
                         "Tipo de Aplicação do documento", optAplicacao_),
                   linha, 1);
    lay->addWidget(grupo("Tipo ", tipo_, "OptTipoRestrição",
                         {"Genérico", "Registro", "Baixa/Pgto", "Mov. Banco", "Mov.Contábil", "Previsão"},
                         "Tipo de restrição do Documento", optTipo_),
                   linha++, 2, 1, 2);

    auto* contab = new QGroupBox(u("Informação para a Contabilidade"), this);
    auto* lc = new QGridLayout(contab);
    chkContabiliza = new QCheckBox("Contabiliza ", contab);
    chkContabiliza->setObjectName("chkContabiliza");
    lc->addWidget(chkContabiliza, 0, 0, 1, 3);
    lc->addWidget(new QLabel(u("Histórico Contábil"), contab), 1, 0);
    // The label was already placed by hand in the cell to the left, hence the null rotulo. The
    // field is created on the form and then moved into the accounting box.
    txtCodigoHistorico = qobject_cast<QLineEdit*>(ui::CriaCampo(
        this, {.nome = "txtCódigoHistórico", .rotulo = nullptr, .largura = 3, .dica = "Informe o Código do Histórico. F2 - Consulta Histórico Padrão"}));
    txtCodigoHistorico->setParent(contab);
    lc->addWidget(txtCodigoHistorico, 1, 1);
    lblNomeCadastro = ui::CriaRotulo(contab, "lblNomeCadastro");
    lc->addWidget(lblNomeCadastro, 1, 2);
    lay->addWidget(contab, linha, 0, 1, 2);

    auto* props = new QGroupBox("Propriedades", this);
    auto* lp = new QVBoxLayout(props);
    // Builds one property box and returns it, so that the members below can keep it. It captures
    // props and lp by reference and is used only inside this constructor.
    auto caixa = [&](const char* nome, const char* texto, const char* dica) {
        auto* c = new QCheckBox(u(texto), props);
        c->setObjectName(u(nome));
        setDica(c, u(dica));
        lp->addWidget(c);
        return c;
    };
    chkCPMFDespCob = caixa("chkCPMFDespCob",
                           "Gera Imposto sobre Transações de Pagamento / Gera Tarifa de Despesas de Cobrança",
                           "Marque para informar a incidencia de imposto sobre transações ou de tarifa de despesa de "
                           "cobrança efetuadas com este documento.");
    chkSeqAutomatica = caixa("chkSeqAutomatica", "Sugerir Sequência Automática",
                             "Marque para sugerir um número de sequencia para este documento.");
    chkCompensa = caixa("chkCompensa", "Compensação Bancária Automática",
                        "Marque para compensar automáticamente o lançamento bancário na baixa do documento.");
    chkCalculaSC = caixa("chkCalculaSC", "Calcula Situação de Credito",
                         "Marque para considerar os documentos registrados neste código no calculo para situação de "
                         "crédito.");
    lay->addWidget(props, linha++, 2, 1, 2);
    // Written straight into the hint line, as this box has always done.
    setDica(chkContabiliza, u("Selecione para determinar se o documento sofrera contabilização para lançamentos manuais."));

    cmdImpDesp = ui::CriaBotao(this, "cmdImpDesp", "&Dados Registro", "Atualizar dados para registro do lançamento Bancário");
    cmdEspecie = ui::CriaBotao(this, "cmdEspécie", "E&spécie",
                               "Atualizar dados de Equivalência entre Documentos da Empresa e Espécies de Documentos "
                               "Bancários");
    cmdLog = ui::CriaBotao(this, "cmdLog", "&Reg. de Alteração");
    lay->addWidget(cmdImpDesp, linha, 0);
    lay->addWidget(cmdEspecie, linha, 1);
    lay->addWidget(cmdLog, linha++, 2);
    linhaLivre_ = linha;

    // Enter and clicks move through the groups in order.
    QLineEdit* txtNome = campo("txtNome");
    // The sign is locked for a document in use; focus then goes straight to the application, which
    // this form never locks.
    aoEnter(txtNome, [this] {
        if (optSinal_.first()->isEnabled()) escolhida(sinal_, optSinal_.first())->setFocus();
        else moveParaAplicacao();
        return true;
    });
    // clicked is tied here, and Qt does not emit it for setChecked(). Filling the groups from a
    // row therefore does not move the focus; a signal such as toggled would do so on each record
    // shown.
    for (QRadioButton* o : optSinal_) {
        aoEnter(o, [this] { moveParaAplicacao(); return true; });
        connect(o, &QRadioButton::clicked, this, [this] { moveParaAplicacao(); });
    }
    for (QRadioButton* o : optAplicacao_) {
        aoEnter(o, [this] { moveParaTipo(); return true; });
        connect(o, &QRadioButton::clicked, this, [this] { moveParaTipo(); });
    }
    for (int i = 0; i < optTipo_.size(); ++i) {
        // The index is captured by value because the handler outlives the loop. It is counted from
        // 0 and the types from 1, so "Baixa/Pgto" at index 2 applies rule 3. The rule runs before
        // the focus leaves, so the property boxes are already right when the user reaches them.
        auto passa = [this, i] {
            aplicaRegra(i + 1);
            txtCodigoHistorico->setFocus();
        };
        aoEnter(optTipo_[i], [passa] { passa(); return true; });
        connect(optTipo_[i], &QRadioButton::clicked, this, passa);
    }
    aoEnter(txtCodigoHistorico, [this] { return verificaHistorico(); });
    connect(chkCPMFDespCob, &QCheckBox::clicked, this, [this] { avancaParaGravar(); });

    aoF2(txtCodigo, [this] {
        ui::AbrePicker(txtCodigo, "frmGridDocumento", {.marcadas = {"CheckTipo(1)", "CheckTipo(2)", "CheckTipo(3)"}});
    });
    // Histories belong to a company, so the list is limited to the session's one, as
    // verificaHistorico does when it checks the code.
    aoF2(txtCodigoHistorico, [this] {
        ui::AbrePicker(txtCodigoHistorico, "frmGridAll", u("Selecione um Histórico"),
                       "SELECT Codigo, Nome FROM HISTORICO WHERE CodigoEmp = ? ORDER BY CodigoEmp, Codigo",
                       {sessao().EmpresaCodigo});
    });
    connect(cmdLog, &QPushButton::clicked, this, [this] { abreLog(); });
    connect(cmdEspecie, &QPushButton::clicked, this, [this] { abreSatelite("frmDocEsp", false); });
    connect(cmdImpDesp, &QPushButton::clicked, this, [this] { abreSatelite("frmDocAplCat", true); });
    // Called last, when both buttons exist, so that they start disabled. A virtual call made by
    // the base constructor would not have reached this override.
    entrouChave();
}

// Gives the selected button, or the caller's default when nothing is selected, so the focus has
// somewhere to go on a blank form.
QRadioButton* frmTabDoc::escolhida(QButtonGroup* g, QRadioButton* padrao) const {
    auto* o = qobject_cast<QRadioButton*>(g->checkedButton());
    return o ? o : padrao;
}

void frmTabDoc::moveParaAplicacao() { escolhida(aplicacao_, optAplicacao_.first())->setFocus(); }

// The type is locked for a document in use unless it is generic; the history is then the next
// field that can be edited.
void frmTabDoc::moveParaTipo() {
    if (optTipo_.first()->isEnabled()) escolhida(tipo_, optTipo_.first())->setFocus();
    else txtCodigoHistorico->setFocus();
}

// A digit outside the group's options leaves none selected.
void frmTabDoc::seleciona(QButtonGroup* g, const QString& digito) {
    // "2" selects the second button. An empty text fails to convert and "9" finds no button, so
    // both fall through to clearing the group.
    bool ok = false;
    const int id = digito.trimmed().toInt(&ok);
    if (ok && g->button(id)) {
        g->button(id)->setChecked(true);
        return;
    }
    // An exclusive group does not let its selected button be unchecked, so exclusivity is lifted
    // while the buttons are cleared and restored afterwards.
    g->setExclusive(false);
    for (QAbstractButton* b : g->buttons()) b->setChecked(false);
    g->setExclusive(true);
}

// checkedId() is -1 when nothing is selected, and the caller's substitute is returned then. With
// "Negativo" selected the result is "2".
QString frmTabDoc::digito(QButtonGroup* g, const QString& semEscolha) {
    return g->checkedId() > 0 ? QString::number(g->checkedId()) : semEscolha;
}

// Takes the sign from the screen, so the sign group must be filled before this is called; with
// none selected it counts as "3". A property the rule forbids is unticked as well as disabled,
// otherwise a tick the user can no longer remove would be saved. A property that is allowed keeps
// its present state. The accounting box is not governed by this rule.
void frmTabDoc::aplicaRegra(int tipo) {
    const RegraTipo r = AplicaRegraTipo(tipo, digito(sinal_, "3"));
    const std::pair<QCheckBox*, bool> caixas[] = {
        {chkCPMFDespCob, r.incideImp}, {chkSeqAutomatica, r.seqAutomatica}, {chkCompensa, r.compensa}, {chkCalculaSC, r.calculaSC}};
    for (const auto& [c, permitida] : caixas) {
        if (!permitida) c->setChecked(false);
        c->setEnabled(permitida);
    }
    // The button for the bank entry data follows the same permission as the tax and charge
    // property.
    cmdImpDesp->setEnabled(r.incideImp);
}

void frmTabDoc::habilitaGrupo(const QList<QRadioButton*>& opcoes, bool sim) {
    for (QRadioButton* o : opcoes) o->setEnabled(sim);
}

// Until a code is checked there is no document for these two windows to work on. The null test
// covers a call made before the constructor has created the buttons.
void frmTabDoc::entrouChave() {
    for (QPushButton* b : {cmdEspecie, cmdImpDesp})
        if (b) b->setEnabled(false);
}

// For a new code, undoes what the previously shown document may have locked: sign, type, the
// property boxes and the note that it was posted. For an existing one, just the species button is
// set here, and mostraProprios decides the rest from the row.
void frmTabDoc::chaveVerificada(bool existe) {
    cmdEspecie->setEnabled(existe);
    if (existe) return;
    contabilizado_ = false;
    habilitaGrupo(optSinal_, true);
    habilitaGrupo(optTipo_, true);
    for (QCheckBox* c : {chkContabiliza, chkCPMFDespCob, chkSeqAutomatica, chkCompensa, chkCalculaSC}) c->setEnabled(true);
    cmdImpDesp->setEnabled(true);
}

// Order matters: flags are ticked from the row first, then sign and type are selected, and only
// then is the rule applied, since it reads the sign and may untick flags. The locks for use come
// last, because the one on the type depends on the type just selected.
void frmTabDoc::mostraProprios(const db::Recordset& rs) {
    // Anything but "N" counts as ticked, an empty value included.
    auto marcada = [&](const char* coluna) { return rs[coluna].toString().trimmed() != "N"; };
    txtCodigoHistorico->setText(rs["Codigohist"].toString());
    seleciona(aplicacao_, rs["Aplicacao"].toString());
    chkCPMFDespCob->setChecked(marcada("IncideImp"));
    chkSeqAutomatica->setChecked(marcada("SeqAutomatica"));
    chkCompensa->setChecked(marcada("Compensa"));
    chkCalculaSC->setChecked(marcada("CalculaSC"));
    const QString codigo = chaveAtual();
    bool emUso = false;
    try {
        const Descricao nome = Mostrado(ObtemDescricaoHistorico(sessao().EmpresaCodigo, txtCodigoHistorico->text()));
        lblNomeCadastro->setText(nome ? SemBrancosFinais(*nome) : QString());
        emUso = DocumentoEmUso(sessao().EmpresaCodigo, codigo);
        contabilizado_ = DocumentoContabilizado(sessao().EmpresaCodigo, codigo);
    } catch (const std::exception& e) {
        ui::FalhaLeitura(e);
        return;
    }
    seleciona(sinal_, rs["Sinal"].toString());
    seleciona(tipo_, rs["Tipo"].toString());
    // A row whose type is not one of the six options selects nothing, and no rule is applied to
    // it.
    if (tipo_->checkedId() > 0) aplicaRegra(tipo_->checkedId());
    habilitaGrupo(optSinal_, !emUso);
    // A document in use keeps its type, except that type 1, the generic one, may still be changed.
    habilitaGrupo(optTipo_, !emUso || tipo_->checkedId() == 1);
    chkContabiliza->setChecked(marcada("Contabiliza"));
}

// Clears the description first, so a refused code does not keep the name of the earlier one. Then
// it pads the code, looks it up for the session's company and, on success, shows its name and
// moves on towards saving. The padded code stays in the field, where valoresProprios picks it up.
bool frmTabDoc::verificaHistorico() {
    lblNomeCadastro->clear();
    if (txtCodigoHistorico->text().trimmed().isEmpty())
        return ui::Aviso(u("Código de Histórico inválido, não pode estar em branco"), txtCodigoHistorico);
    QString codigo = txtCodigoHistorico->text();
    // "7" becomes "007" and "12" becomes "012"; a code that already has three characters is left
    // as it is.
    txtCodigoHistorico->setText(TiraAspas(codigo).trimmed().rightJustified(3, '0'));
    db::Recordset rs;
    try {
        rs = banco().snapshot("SELECT * FROM HISTORICO WHERE CodigoEmp = ? AND Codigo = ?",
                              {sessao().EmpresaCodigo, txtCodigoHistorico->text()});
    } catch (const std::exception& e) {
        if (ui::FalhaLeitura(e)) return false;
    }
    if (rs.eof()) return ui::Aviso(u("Código de Histórico não cadastrado. Verifique e corrija"), txtCodigoHistorico);
    lblNomeCadastro->setText(SemBrancosFinais(rs["Nome"].toString()));
    avancaParaGravar();
    return true;
}

// Works out the values to save. The history comes first because its check pads the field that is
// saved later. Groups with nothing selected fall back to "3" for sign and application and "1" for
// type.
bool frmTabDoc::validaProprios() {
    if (!verificaHistorico()) return false;
    sinalG_ = digito(sinal_, "3");
    aplicacaoG_ = digito(aplicacao_, "3");
    tipoG_ = digito(tipo_, "1");
    // The rule is applied again before the flags are read: with no type selected, the type becomes
    // "1" here and its rule has not yet been applied to the boxes.
    aplicaRegra(tipoG_.toInt());
    // This order fixes the meaning of flagsG_: position 0 is the accounting flag, and 1 to 4
    // follow the columns IncideImp, SeqAutomatica, Compensa and CalculaSC.
    const QCheckBox* caixas[] = {chkContabiliza, chkCPMFDespCob, chkSeqAutomatica, chkCompensa, chkCalculaSC};
    for (int i = 0; i < 5; ++i) flagsG_[i] = caixas[i]->isChecked() ? "S" : "N";
    // The question comes up only when an existing document that was posted is about to be saved as
    // "N". Any answer but Yes stops the save.
    if (operacao() == ui::Operacao::Alteracao && flagsG_[0] == "N" && contabilizado_) {
        const auto r = ui::msgBox(u("Este documento já foi contabilizado no passado.") + "\n\r" +
                                      u("Deseja prosseguir com a mudança do atributo?"),
                                  ui::MsgButtons::YesNo, ui::MsgIcon::Exclamation, u("ATENÇÃO"), 2);
        if (r != ui::MsgResult::Yes) return false;
    }
    return true;
}

// Pairs by position with valoresProprios: nine names here, nine values there. A column added to
// one list without the other shifts the values that follow it.
QStringList frmTabDoc::colunasProprias() const {
    return {"Sinal", "Aplicacao", "Codigohist", "Tipo", "Contabiliza", "IncideImp", "SeqAutomatica", "Compensa",
            "CalculaSC"};
}

// Returns what validaProprios stored, apart from the history code, which comes from the field that
// the check has padded.
db::Params frmTabDoc::valoresProprios() const {
    return {sinalG_, aplicacaoG_, txtCodigoHistorico->text(), tipoG_, flagsG_[0],
            flagsG_[1], flagsG_[2], flagsG_[3], flagsG_[4]};
}

// Inside the delete's transaction: the records that keep the document are
// named; otherwise its species per bank and its bank-expense application go
// with it, so that a type created again under the code inherits neither.
void frmTabDoc::escreve(ui::Operacao op) {
    if (op == ui::Operacao::Exclusao) {
        const QStringList retida = RegistrosQueRetemDocumento(sessao().EmpresaCodigo, chaveAtual());
        if (!retida.isEmpty()) {
            ui::msgBox(u(DefDoc.msgExclusao) + "\n" + u("Registros em: ") + retida.join(", ") + ".", ui::MsgButtons::Ok,
                       ui::MsgIcon::Exclamation);
            // Leaving here skips both the removal of the dependents and the base delete, so a
            // retained document stays whole.
            return;
        }
        ExcluiDependentesDocumento(banco(), sessao().EmpresaCodigo, chaveAtual());
    }
    // Other operations come straight to this call; a delete gets here only after its dependents
    // have gone.
    CadastroTabela::escreve(op);
}

// Inside the delete's transaction: any record that names the document keeps it.
int frmTabDoc::usosExtras() {
    try {
        return DocumentoReferenciado(sessao().EmpresaCodigo, chaveAtual()) ? 1 : 0;
    } catch (const std::exception& e) {
        if (ui::FalhaLeitura(e)) return -1;
        return 0;
    }
}

// SINALT, APLICACAOT, TIPOT and DESCRICAOH, named in the grid of DefDoc, exist only as aliases in
// this query. A digit outside the options shows as a blank. The left join keeps a document in the
// list even when its history is not registered, and it matches the company too, since history
// codes repeat between companies.
db::Recordset frmTabDoc::leGrade() {
    // The company goes in first because its mark in WHERE comes before ORDER BY, and OrdemSql is
    // handed the same list.
    db::Params p{sessao().EmpresaCodigo};
    const QString ordem = OrdemSql("D.Codigo", p);
    return banco().snapshot(
        "SELECT D.Codigo AS Codigo, D.Nome AS Nome, "
        "CASE D.Sinal WHEN '1' THEN 'Positivo' WHEN '2' THEN 'Negativo' WHEN '3' THEN 'Nenhum' ELSE ' ' END AS SINALT, "
        "CASE D.Aplicacao WHEN '1' THEN 'Automático' WHEN '2' THEN 'Manual' WHEN '3' THEN 'Ambos' ELSE ' ' END "
        "AS APLICACAOT, "
        "CASE D.Tipo WHEN '1' THEN 'Genérico' WHEN '2' THEN 'Registro' WHEN '3' THEN 'Baixa/Pgto' "
        "WHEN '4' THEN 'Mov. Banco' WHEN '5' THEN 'Mov. Contábil' WHEN '6' THEN 'Previsão' ELSE ' ' END AS TIPOT, "
        "D.Contabiliza AS Contabiliza, D.Codigohist AS Codigohist, H.Nome AS DESCRICAOH, D.IncideImp AS IncideImp, "
        "D.SeqAutomatica AS SeqAutomatica, D.Compensa AS Compensa, D.CalculaSC AS CalculaSC "
        "FROM Documento D LEFT JOIN HISTORICO H ON H.CodigoEmp = D.CodigoEmp AND H.Codigo = D.Codigohist "
        "WHERE D.CodigoEmp = ? ORDER BY " +
            ordem,
        p);
}

// With fewer than two rows the grid is left without a fixed column.
void frmTabDoc::aposCarregarGrade() {
    if (grdconsulta->rows() >= 2) grdconsulta->setFixedCols(1);
}

// Passing an empty digit to seleciona clears a group. Enabled states are not touched here;
// chaveVerificada and mostraProprios handle those.
void frmTabDoc::limpaProprios() {
    txtCodigoHistorico->clear();
    lblNomeCadastro->clear();
    for (QButtonGroup* g : {sinal_, aplicacao_, tipo_}) seleciona(g, {});
    for (QCheckBox* c : {chkContabiliza, chkCPMFDespCob, chkSeqAutomatica, chkCompensa, chkCalculaSC})
        c->setChecked(false);
}

// The log table serves several registers, so the rows are narrowed by company, by table name and
// by the code on screen.
void frmTabDoc::abreLog() {
    ui::AbreLogAlteracoes(u("Log de Alterações no Cadastro de Documentos"),
                          "SELECT Datalog, Operacao, Original, Novo, CodigoMatricula FROM LOGTABZEKO "
                          "WHERE CodigoEmp = ? AND Tabela = 'DOCUMENTO' AND Codigo = ?",
                          {sessao().EmpresaCodigo, txtCodigo->text()}, false);
}

// The satellites of the bank register; nothing opens until they are built.
void frmTabDoc::abreSatelite(const char* nome, bool comDados) {
    QWidget* w = ui::Satelite::abre(u(nome), this);
    if (!w || !comDados) return;
    if (auto* c = w->findChild<QLineEdit*>(u("txtCódigo"))) c->setText(txtCodigo->text());
    if (auto* n = w->findChild<QLineEdit*>("txtNome")) n->setText(campo("txtNome")->text());
}

const ui::RegisterForm<frmTabDoc> registraDoc("frmTabDoc");

} // namespace
} // namespace zeko::registers
