// "Informações para DIRF da Empresa": per company and party, the six withholding
// codes of the annual withholding return, each of the party's group (natural or
// legal person).
#include "registers/parties/DirfCFT.h"
#include "registers/parties/SateliteCFT.h"

#include "common/Consultas.h"
#include "common/Formatacao.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/Formulario.h"
#include "common/ui/FrmCadastro.h"
#include "common/ui/Satelite.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "common/ui/Copiador.h"
#include "common/MostraErro.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::registers {

using namespace zeko::ui;

namespace {

// Parallel to CamposDirf and ColunasDirf: one index i means the same tax in label, field, hint,
// column and ParametroDirf::codigos. Reordering a single array would show or store a code under
// another tax.
const char* const Impostos[CodigosDirf] = {"IRRF", "INSS", "CSLL", "COFINS", "PIS/PASEP", "ISS"};
const char* const Descricoes[CodigosDirf] = {"lblNomeIRRF", "lblNomeINSS", "lblNomeCSLL",
                                             "lblNomeCOFINS", "lblNomePIS", "lblNomeISS"};
const char* const Dicas[CodigosDirf] = {
    "Informe o Código de Retenção para o IRRF Retido na Fonte. F2 - Consulta Códigos de Retenção",
    "Informe o Código de Retenção para o INSS Retido na Fonte. F2 - Consulta Códigos de Retenção",
    "Informe o Código de Retenção para a CSLL Retido na Fonte. F2 - Consulta Códigos de Retenção",
    "Informe o Código de Retenção para a COFINS Retido na Fonte. F2 - Consulta Códigos de Retenção",
    "Informe o Código de Retenção para o PIS/PASEP Retido na Fonte. F2 - Consulta Códigos de Retenção",
    "Informe o Código de Retenção para o ISS Retido na Fonte. F2 - Consulta Códigos de Retenção"};

// Checking the key sets the state the rest relies on: verificaTipo and verificaCodigo fill
// permite_ and grupo_, and verificaCR judges each code within grupo_. A save runs the same checks
// again in valida, which leaves its result in parametro_ for escreve.
class frmTabEmpresaDirf : public FrmCadastro {
public:
    explicit frmTabEmpresaDirf(QWidget* parent = nullptr) : FrmCadastro(parent) {
        setObjectName("frmTabEmpresaDirf");
        setCodigoAjuda("1162");
        setWindowTitle(LegendaJanela(u("Informações para DIRF da Empresa")));
        // The values of chave follow the order of chaves, and leLinha relies on that same order
        // for its three placeholders. They are read from the widgets at each call, so the key is
        // the one on screen at that moment.
        defineRegistro({.tabela = "PARAMDIRFEMP",
                        .chaves = {"CodigoEmp", "TipoEmpresa", "CodigoEmpresa"},
                        .chave = [this] { return db::Params{sessao().EmpresaCodigo, tipo(), codigo()}; },
                        .mostraAtual = [this] { verificaCodigo(); },
                        .aposGravar = [this](Operacao, bool) { limpa(); },
                        .msgExclusao = u("Registro não pode ser excluído, há registros associados a ele")});
        auto* lay = new QGridLayout(this);
        QList<Campo> campos{{"txtTipoEmpresa", "Tipo", 1, "Escolha um dos tipos de Empresa", TipoCampo::Combo, nullptr,
                             1, 1, "lblTipo"},
                            {.nome = "txtCódigoEmpresa", .rotulo = "Código", .largura = 5, .dica = "Informe o Código da Empresa. F2- Consulta Empresa.", .nomeRotulo = "lblCódigo"}};
        // Appended after the two key fields, which take rows 1 and 2, so the codes fall on rows 3
        // to 8. The description labels below are placed at 3 + i to match.
        for (int i = 0; i < CodigosDirf; ++i) campos.append({.nome = CamposDirf[i], .rotulo = Impostos[i], .largura = 4, .dica = Dicas[i]});
        const CamposMontados c = MontaCampos(this, lay, 1, campos);
        lay->addWidget(new QLabel("Imposto", this), 0, 0);
        lay->addWidget(new QLabel(u("Código de Retenção/Descrição"), this), 0, 1, 1, 2);
        txtTipo = c.lista("txtTipoEmpresa");
        txtTipo->addItems({"C", "F", "T", "R", "O"});
        // Filling an empty combo box selects its first item; the text is blanked so that the form
        // does not open with type C already chosen.
        txtTipo->setEditText(QString());
        Liga(c, &lblTipo, "lblTipo", &txtCodigo, "txtCódigoEmpresa", &lblCodigo, "lblCódigo");
        lblNomeEmpresa = CriaRotulo(this, "lblNomeEmpresa");
        lay->addWidget(lblNomeEmpresa, 2, 2);
        for (int i = 0; i < CodigosDirf; ++i) {
            txtCR[i] = c.texto(CamposDirf[i]);
            lblNome[i] = CriaRotulo(this, Descricoes[i]);
            lay->addWidget(lblNome[i], 3 + i, 2);
        }
        lay->setColumnMinimumWidth(2, 420);
        // One row of buttons under the fields: in the fields' grid the wide
        // description column stretched some of them.
        auto* barra = new QGridLayout;
        lay->addLayout(barra, c.linha, 0, 1, 3);
        criaBotoes(barra, 0,
                   {.dicaIncluir = "Incluir Códigos de Retenção por Imposto para a Empresa a ser usado na geração da DIRF.",
                    .dicaAlterar = "Alterar Códigos de Retenção por Imposto para a Empresa a ser usado na geração da DIRF.",
                    .dicaExcluir = "Excluir Códigos de Retenção por Imposto para a Empresa a ser usado na geração da DIRF.",
                    .navegacao = true,
                    .porLinha = 8});
        cmdCopia = CriaBotao(this, "cmdCopia", "&Copiar");
        barra->addWidget(cmdCopia, 0, 7);
        setDica(cmdLimpar, "Cancelar a operação em andamento");
        setDica(cmdFim, "Terminar a execução do programa");
        criaComentario(lay, c.linha + 1, 3);
        navegacaoPropria([this] { navega(true); }, [this] { navega(false); });

        aoEnter(txtTipo, [this] { return verificaTipo(); });
        // Picking from the list counts as Enter. The signal comes only from a choice by the user,
        // so the setEditText calls in this class do not start the check.
        connect(txtTipo, qOverload<int>(&QComboBox::activated), this, [this](int) { verificaTipo(); });
        aoEnter(txtCodigo, [this] { return verificaCodigo(); });
        for (int i = 0; i < CodigosDirf; ++i) {
            aoEnter(txtCR[i], [this, i] { return verificaCR(i); });
            // The group is read when F2 is pressed, not when the form is built, so the list
            // follows the party checked or browsed to last.
            aoF2(txtCR[i], [this, campo = txtCR[i]] {
                AbrePicker(campo, "frmGridAll", u("Selecione um Código de Retenção para DIRF"),
                           "SELECT Codigo, Descricao as Nome FROM CODRECFED WHERE Tipo = 'DIRF' AND Grupo = ? ORDER BY "
                           "Codigo",
                           {grupo_});
            });
        }
        // Both key fields open the same search with the code field as its target, even when F2 is
        // pressed on the type.
        for (QWidget* w : {static_cast<QWidget*>(txtTipo), static_cast<QWidget*>(txtCodigo)})
            aoF2(w, [this] { AbrePicker(txtCodigo, "frmBuscaCFT"); });
        connect(cmdCopia, &QPushButton::clicked, this,
                [this] { AbreCopiador(this, "PARAMDIRFEMP", u("INFORMAÇÕES PARA GERAÇÃO DA DIRF ")); });
        // Going back to the key takes the buttons away, so a changed key has to be confirmed
        // before it can be written. The combo box and its inner line edit are both tested because
        // either may be the widget that gets the focus. Naming this as context ends the connection
        // with the form, which matters since the application object outlives it.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
            if (agora == txtCodigo || agora == txtTipo || agora == txtTipo->lineEdit()) DesabilitaBotoesCadastro(this);
        });
        DesabilitaBotoesCadastro(this);
    }

private:
    QString tipo() const { return SemAspas(txtTipo->currentText()).left(1); }
    // Padded to five places, so 123 is looked up as 00123. Browsing compares codes as text and
    // needs the equal width.
    QString codigo() const { return ZerosEsquerda(SemAspas(txtCodigo->text()).trimmed(), 5); }

    bool verificaTipo() {
        // Dropped first, so a refused type does not keep the right obtained for an earlier one.
        permite_ = false;
        QString t = txtTipo->currentText();
        if (FalhaCFT f = VerificaTipoCFT(t)) return RecusaCFT(this, f);
        txtTipo->setEditText(t);
        permite_ = Mostrado(PermiteTipoEmpresa(sessao().UsuarioMatricula, t));
        // Lacking the right is announced but not refused: the method still returns true and the
        // row can be looked at. It is leLinha that then disables the buttons.
        if (!permite_)
            msgBox(u("Não possui permissão para efetuar operações para este tipo de empresa"), MsgButtons::Ok,
                   MsgIcon::Exclamation);
        DefineCorTexto(lblTipo, Qt::red);
        avanca(txtCodigo);
        return true;
    }

    // The party: its group and name, then its row of the company (shown outside a save).
    bool verificaCodigo() {
        lblNomeEmpresa->clear();
        QString cod = txtCodigo->text();
        EmpresaDirf empresa;
        FalhaCFT f;
        // The lambda itself returns true, so a false here comes from LeituraCFT and not from the
        // party check. The refusal travels in f and is shown once the read is over.
        if (!LeituraCFT([&] {
                f = ConsisteEmpresaDirf(tipo(), cod, &empresa);
                return true;
            }))
            return false;
        // Taken before f is looked at, so a refused party also replaces the group left by the
        // previous one.
        grupo_ = empresa.grupo;
        if (f) return RecusaCFT(this, f);
        // The code has to be back in the field before leLinha, whose key is read from the screen
        // through codigo().
        txtCodigo->setText(cod);
        permite_ = Mostrado(PermiteTipoEmpresa(sessao().UsuarioMatricula, tipo()));
        if (empresa.inativa) msgBox(u("Atenção, Empresa Inativa."), MsgButtons::Ok, MsgIcon::Exclamation);
        lblNomeEmpresa->setText(empresa.razaoSocial);
        if (!leLinha()) return false;
        avanca(txtCR[0]);
        return true;
    }

    // The row of the company, type and code: shown (or the codes emptied) outside
    // a save; the buttons only with the right for the type.
    bool leLinha() {
        // Three outcomes: no value ends the check with false, true means the row exists, and false
        // means the party has no row yet.
        const std::optional<bool> lida = leChave(
            "SELECT * FROM PARAMDIRFEMP WHERE CodigoEmp = ? AND TipoEmpresa = ? AND CodigoEmpresa = ?", chave());
        if (!lida) return false;
        const bool existe = *lida;
        // Not during a save: a new party has no row, and clearing here would empty the typed codes
        // just before valida copies them into p.
        if (!existe && !validando())
            for (int i = 0; i < CodigosDirf; ++i) {
                txtCR[i]->clear();
                lblNome[i]->clear();
            }
        if (!permite_) DesabilitaBotoesCadastro(this);
        if (existe) DefineCorTexto(lblCodigo, Qt::red);
        return true;
    }

    // Checks the code of tax i within the party's group and shows its description. Focus goes on
    // to the next tax, from 0 to 1 and so on; after the last one, avancaParaGravar takes over.
    bool verificaCR(int i) {
        QString cr = txtCR[i]->text(), descricao;
        FalhaCFT f;
        if (!LeituraCFT([&] {
                f = VerificaCodigoDirf(cr, grupo_, CamposDirf[i], &descricao);
                return true;
            }))
            return false;
        // Set before the refusal is handled, so a refused code does not keep the description of
        // the one before it.
        lblNome[i]->setText(descricao);
        if (f) return RecusaCFT(this, f);
        txtCR[i]->setText(cr);
        if (i + 1 < CodigosDirf) avanca(txtCR[i + 1]);
        else avancaParaGravar();
        return true;
    }

    // Needs grupo_ to be that of the row's party already, since the codes are described within it;
    // navega and limpa therefore read the group first.
    void mostraLinha(const db::Recordset& rs) override {
        txtTipo->setEditText(rs["TipoEmpresa"].toString());
        txtCodigo->setText(rs["CodigoEmpresa"].toString());
        for (int i = 0; i < CodigosDirf; ++i) {
            const QString cr = rs[ColunasDirf[i]].toString();
            txtCR[i]->setText(cr);
            // The check works on the copy c and its result is dropped, so a stored code that no
            // longer passes still appears as stored. A blank code skips the read and gets an empty
            // description.
            QString descricao, c = cr;
            if (!cr.trimmed().isEmpty())
                LeituraCFT([&] {
                    VerificaCodigoDirf(c, grupo_, CamposDirf[i], &descricao);
                    return true;
                });
            lblNome[i]->setText(descricao);
        }
        // Looked up by the key on screen, hence after the two key fields are filled. When no name
        // comes back the label is emptied.
        lblNomeEmpresa->setText(Mostrado(ObtemNomeCFT(tipo(), codigo(), "R")).value_or(QString()));
    }

    bool valida() override {
        // Padded in the fields themselves, because p.codigos is taken from them further down: 588
        // is saved as 0588.
        for (QLineEdit* e : txtCR) {
            const QString t = SemAspas(e->text()).trimmed();
            e->setText(ZerosEsquerda(t, 4));
        }
        // Type before code, as the party is looked up by both. The second check also renews
        // grupo_, which ValidaCodigosDirf needs.
        if (!verificaTipo() || !verificaCodigo()) return false;
        ParametroDirf p;
        p.empresa = sessao().EmpresaCodigo;
        p.tipo = tipo();
        p.codigo = codigo();
        for (int i = 0; i < CodigosDirf; ++i) p.codigos[i] = txtCR[i]->text();
        if (!ValidaCFT(this, [&] { return ValidaCodigosDirf(p, grupo_); })) return false;
        // Assigned only when every check has passed, so escreve does not receive half-checked
        // values.
        parametro_ = p;
        return true;
    }

    // Inserting and altering write what valida left in parametro_, with the server's date and the
    // user's registration. Deleting takes its key from the screen and does not depend on
    // parametro_.
    void escreve(Operacao op) override {
        switch (op) {
        case Operacao::Inclusao:
            IncluiDirf(parametro_, HojeServidor(), sessao().UsuarioMatricula);
            break;
        case Operacao::Alteracao:
            AlteraDirf(parametro_, HojeServidor(), sessao().UsuarioMatricula);
            break;
        case Operacao::Exclusao:
            ExcluiDirf(sessao().EmpresaCodigo, tipo(), codigo());
            break;
        }
    }

    // The row on screen read again: unsaved edits are dropped.
    void limpa() override {
        DesabilitaBotoesCadastro(this);
        // Only a usable key is read again: a type that is not blank and a numeric code. Otherwise
        // the fields stay as they are.
        if (!tipo().trimmed().isEmpty() && SoNumeros(txtCodigo->text().trimmed())) {
            // The group comes before leLinha, because a row is described within the group of its
            // party.
            LeituraCFT([this] {
                grupo_ = GrupoDirf(tipo(), codigo());
                return true;
            });
            leLinha();
        }
        txtTipo->setFocus();
    }

    // The previous or next type and code of the company, as a pair, wrapping round once.
    void navega(bool anterior) {
        Ampulheta ocupado;
        // Type and code are compared as a pair. Going forward from C 00010, the remaining C codes
        // above 00010 come first, then the F rows from their lowest code. The type fills two
        // placeholders, so it is passed twice.
        const QString sql =
            anterior ? "SELECT * FROM PARAMDIRFEMP WHERE CodigoEmp = ? AND (TipoEmpresa < ? OR (TipoEmpresa = ? AND "
                       "CodigoEmpresa < ?)) ORDER BY TipoEmpresa DESC, CodigoEmpresa DESC"
                     : "SELECT * FROM PARAMDIRFEMP WHERE CodigoEmp = ? AND (TipoEmpresa > ? OR (TipoEmpresa = ? AND "
                       "CodigoEmpresa > ?)) ORDER BY TipoEmpresa, CodigoEmpresa";
        LeituraCFT([&] {
            QString t = AjustaLargura(tipo(), 1), c = codigo();
            db::Recordset rs = banco().snapshot(sql, {sessao().EmpresaCodigo, t, t, c});
            // Past either end the search restarts from a key outside the range: Z 99999 lies after
            // the types offered, a blank with 00000 before them. Next on the last row thus finds
            // the first. It is tried once, so a company without rows does not loop.
            if (rs.eof()) {
                t = anterior ? "Z" : " ";
                c = anterior ? "99999" : "00000";
                txtTipo->setEditText(t);
                txtCodigo->setText(c);
                rs = banco().snapshot(sql, {sessao().EmpresaCodigo, t, t, c});
            }
            if (!rs.eof()) {
                // The codes are described in the group of the party shown.
                grupo_ = GrupoDirf(rs["TipoEmpresa"].toString(), rs["CodigoEmpresa"].toString());
                mostraCarregada([&] { mostraLinha(rs); });
            }
            return true;
        });
        // Browsing only shows: the key has to be confirmed again before the buttons return.
        DesabilitaBotoesCadastro(this);
        txtTipo->setFocus();
    }

    QComboBox* txtTipo;
    QLineEdit *txtCodigo, *txtCR[CodigosDirf];
    QLabel *lblTipo, *lblCodigo, *lblNomeEmpresa, *lblNome[CodigosDirf];
    QPushButton* cmdCopia;
    // Group of the party last checked, browsed to or reread. The F2 list, the code check and the
    // save all depend on it, so it must change whenever the party does.
    QString grupo_;
    // The user's right for the type last checked; false until a check grants it.
    bool permite_ = false;
    // Filled by valida and consumed by escreve; not kept in step with the screen in between.
    ParametroDirf parametro_;
};

const RegisterForm<frmTabEmpresaDirf> registraEmpresaDirf("frmTabEmpresaDirf");

} // namespace
} // namespace zeko::registers
