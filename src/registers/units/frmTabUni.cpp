// "Cadastro de Unidades": the establishments of the current company, with
// their CNPJ (of the company's root), address, contacts, the service
// invoice's special tax regime and layout.
#include "registers/parties/CamposEndereco.h"

#include "common/Formatacao.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/Foco.h"
#include "common/ui/Formulario.h"
#include "common/ui/FrmCadastro.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::registers {

using namespace zeko::ui;

namespace {

// Asked of the session at each call and not kept in the window, so the queries and the key built
// here use the company current at that moment.
QString empresa() { return sessao().EmpresaCodigo; }

// These hints are shared by the first and second sets of contact fields, so a change to one text
// shows in both places.
const char* const DicaFone = "Número do Telefone para contato com a Unidade";
const char* const DicaRamal = "Número do Ramal do Telefone para contato com a Unidade (até 4 caracteres)";
const char* const DicaFax = "Número do Telefone da Unidade usado para FAX";
const char* const DicaRamalFax = "Número do Ramal do Telefone de FAX da Unidade (até 4 caracteres)";

// The code field governs the window: verificaCodigo reads the unit, the other checks run on Enter
// in their own field, and valida repeats them before escreve writes. A row reaches the fields
// through mostraLinha and leaves them through chave and valores, which fix the widths and the
// stored form of the CNPJ. The checks therefore serve two callers, the user's Enter and the save,
// and most of them call avanca themselves when they pass.
class frmTabUni : public FrmCadastro {
public:
    explicit frmTabUni(QWidget* parent = nullptr) : FrmCadastro(parent) {
        setObjectName("frmTabUni");
        setCodigoAjuda("112");
        Ampulheta ocupado;
        setWindowTitle(LegendaJanela("Cadastro de Unidades"));
        // The key columns are named in the order in which chave() returns its values, company
        // first and then unit; the two must be changed together.
        defineRegistro({.tabela = "Unidade",
                        .chaves = {"CodigoEmp", "Codigo"},
                        .msgExclusao = u("Código da Unidade não pode ser excluído, há registros associados a ela")});
        auto* lay = new QGridLayout(this);
        const auto [esquerda, direita] = ColunasDeCampos(lay, 0);
        const CamposMontados a = MontaCampos(
            this, esquerda, 0,
            {{.nome = "txtCódigo", .rotulo = "Código", .largura = 8, .dica = "Código da Unidade", .nomeRotulo = "lblCódigo"},
             {.nome = "txtNome", .rotulo = "Nome", .largura = 50, .dica = "Nome da Unidade (até 50 caracteres)"},
             {.nome = "txtNomeAbrev", .rotulo = "Nome Abreviado", .largura = 20},
             {.nome = "txtCGC", .rotulo = "CNPJ", .largura = 15, .dica = "CNPJ da Unidade", .tipo = TipoCampo::Cnpj},
             {.nome = "txtIES", .rotulo = "Insc. Estadual", .largura = 20, .dica = "Número da Inscrição Estadual da Unidade"},
             {.nome = "txtInscriçãoMunicipal", .rotulo = "Inscrição Municipal", .largura = 15, .dica = "Informe a Inscrição Municipal da Unidade"},
             {.nome = "txtCEP", .rotulo = "CEP", .largura = 8, .dica = "CEP da Unidade (até 8 dígitos), F2 para consulta.", .tipo = TipoCampo::Cep},
             {.nome = "txtEndereço", .rotulo = "Endereço", .largura = 50, .dica = "Endereço da Unidade (até 50 caracteres)"},
             {.nome = "txtBairro", .rotulo = "Bairro", .largura = 30, .dica = "Bairro da Unidade (até 30 caracteres)"},
             {.nome = "txtCidade", .rotulo = "Cidade", .largura = 30, .dica = "Cidade da Unidade (até 30 caracteres)"},
             {.nome = "txtEstado", .rotulo = "Estado", .largura = 2, .dica = "Estado da Unidade (2 caracteres)", .tipo = TipoCampo::Combo}});
        const CamposMontados b = MontaCampos(
            this, direita, 0,
            {{.nome = "txtRespEst", .rotulo = "Responsável", .largura = 30, .dica = "Nome do responsável"},
             {.nome = "txtTelefone_1", .rotulo = "Telefone (1)", .largura = 10, .dica = DicaFone, .tipo = TipoCampo::Telefone},
             {.nome = "txtRamal_1", .rotulo = "Ramal", .largura = 4, .dica = DicaRamal},
             {.nome = "txtFax_1", .rotulo = "Fax (1)", .largura = 10, .dica = DicaFax, .tipo = TipoCampo::Telefone},
             {.nome = "txtRamal_Fax_1", .rotulo = "Ramal", .largura = 4, .dica = DicaRamalFax},
             {.nome = "txtRespBan", .rotulo = "Responsável Financeiro", .largura = 30, .dica = "Nome do responsável financeiro"},
             {.nome = "txtTelefone_2", .rotulo = "Telefone (2)", .largura = 10, .dica = DicaFone, .tipo = TipoCampo::Telefone},
             {.nome = "txtRamal_2", .rotulo = "Ramal", .largura = 4, .dica = DicaRamal},
             {.nome = "txtFax_2", .rotulo = "Fax (2)", .largura = 10, .dica = DicaFax, .tipo = TipoCampo::Telefone},
             {.nome = "txtRamal_Fax_2", .rotulo = "Ramal", .largura = 4, .dica = DicaRamalFax},
             {.nome = "txtRegTrib", .rotulo = "Regime Especial de Tributação da Nota (NFS-e)", .largura = 2, .dica = "Informe o Código de Regime Especial de Tributação da Nota (NFS-e). F2 - Consulta Códigos"},
             {.nome = "txtCodigoLY", .rotulo = "Código do Layout EDI para NFS-e", .largura = 2, .dica = "Informe o Código do Layout EDI para remessa de RPS em lote (NFS-e). F2 - Consulta Códigos"}});
        // The row after the right-hand fields. The regime is the last field but one there, so its
        // description goes two rows back, beside it: with twelve fields on rows 0 to 11, row 12 -
        // 2 = 10. A field added after the layout code would need this offset changed. The check
        // boxes then take the following rows.
        int linhaDireita = b.linha;
        lblDescRegTrib = CriaRotulo(this, "lblDescRegTrib");
        direita->addWidget(lblDescRegTrib, linhaDireita - 2, 2);
        chkSimples = new QCheckBox(u("Optante pelo Simples Nacional (Recolhimento pelo DAS)."), this);
        chkSimples->setObjectName("chkSimples");
        chkIncCult = new QCheckBox(u("Utilização de Incentivo Cultural"), this);
        chkIncCult->setObjectName("chkIncCult");
        direita->addWidget(chkSimples, linhaDireita++, 0, 1, 3);
        direita->addWidget(chkIncCult, linhaDireita++, 0, 1, 3);
        // Below the address, to keep the window narrow; still last in the tab order.
        const CamposMontados c = MontaCampos(
            this, esquerda, a.linha,
            {{.nome = "txtEMail", .rotulo = "E-Mail", .largura = 60, .dica = "Informe o endereço de EMail da Unidade (opcional)."}});

        // Each pointer is bound by its object name, so the strings must match the names given to
        // MontaCampos, accents included. The labels would not do as identifiers, since "Ramal" is
        // used four times.
        Liga(a, &txtCodigo, "txtCódigo", &lblCodigo, "lblCódigo", &txtNome, "txtNome", &txtNomeAbrev, "txtNomeAbrev",
             &txtCGC, "txtCGC", &txtIES, "txtIES", &txtInscricaoMunicipal, "txtInscriçãoMunicipal",
             &txtCEP, "txtCEP", &txtEndereco, "txtEndereço", &txtBairro, "txtBairro", &txtCidade, "txtCidade",
             &txtEstado, "txtEstado");
        // The second group is looked up in b, the group that created these fields; a field moved
        // to the other column has to move to the other Liga call as well.
        Liga(b, &txtRespEst, "txtRespEst", &txtTelefone_1, "txtTelefone_1", &txtRamal_1, "txtRamal_1",
             &txtFax_1, "txtFax_1", &txtRamal_Fax_1, "txtRamal_Fax_1", &txtRespBan, "txtRespBan",
             &txtTelefone_2, "txtTelefone_2", &txtRamal_2, "txtRamal_2", &txtFax_2, "txtFax_2",
             &txtRamal_Fax_2, "txtRamal_Fax_2", &txtRegTrib, "txtRegTrib", &txtCodigoLY, "txtCodigoLY");
        txtEMail = c.texto("txtEMail");

        auto* botoes = new QGridLayout;
        lay->addLayout(botoes, 1, 0, 1, 2);
        criaBotoes(botoes, 0,
                   {.dicaIncluir = "Incluir uma nova Unidade no cadastro",
                    .dicaAlterar = "Alterar os dados de uma Unidade no cadastro",
                    .dicaExcluir = "Excluir os dados de uma Unidade do cadastro",
                    .navegacao = true,
                    .porLinha = 7});
        criaComentario(lay, 2, 2);
        // The first action goes to the previous unit and the second to the next one; the flag is
        // the `anterior` of navegaUnidade.
        navegacaoPropria([this] { navegaUnidade(true); }, [this] { navegaUnidade(false); });

        // A failure to read the states is reported but does not stop the window from being built;
        // the list then holds just what was read up to that point.
        try {
            db::Recordset rs = banco().snapshot("SELECT UNIDADE_FEDERACAO FROM GRLAUFED ORDER BY UNIDADE_FEDERACAO");
            for (; !rs.eof(); rs.moveNext()) txtEstado->addItem(rs["UNIDADE_FEDERACAO"].toString());
        } catch (const std::exception& e) {
            FalhaLeitura(e);
        }
        // Qt makes the first item added to an empty combo box the current one, so without this a
        // new window would open with the first state already filled in.
        txtEstado->setEditText(QString());

        // The Enter chain follows the entry order of the fields. Those without a rule of their own
        // just pass the focus on; the code, CNPJ, CEP, state, regime and layout run their check
        // and hand back its result, and the check moves the focus when it passes.
        aoEnter(txtCodigo, [this] { return verificaCodigo(); });
        aoEnter(txtNome, [this] { avanca(txtNomeAbrev); return true; });
        aoEnter(txtNomeAbrev, [this] { avanca(txtCGC); return true; });
        aoEnter(txtCGC, [this] { return verificaCgc(); });
        aoEnter(txtIES, [this] { avanca(txtInscricaoMunicipal); return true; });
        aoEnter(txtInscricaoMunicipal, [this] { avanca(txtCEP); return true; });
        // False asks for the full behaviour: besides checking the postal code, it may fill in the
        // address of a new unit.
        aoEnter(txtCEP, [this] { return verificaCep(false); });
        aoEnter(txtEndereco, [this] { avanca(txtBairro); return true; });
        aoEnter(txtBairro, [this] { avanca(txtCidade); return true; });
        aoEnter(txtCidade, [this] { avanca(txtEstado); return true; });
        // The city is entered before the state, so this is the first point where the pair can be
        // tested. Choosing from the list runs the same check as Enter.
        aoEnterEEscolha(txtEstado, [this] { return verificaEstadoCidade(); });
        aoEnter(txtRespEst, [this] { avanca(txtTelefone_1); return true; });
        aoEnter(txtTelefone_1, [this] { avanca(txtRamal_1); return true; });
        aoEnter(txtRamal_1, [this] { avanca(txtFax_1); return true; });
        aoEnter(txtFax_1, [this] { avanca(txtRamal_Fax_1); return true; });
        aoEnter(txtRamal_Fax_1, [this] { avanca(txtRespBan); return true; });
        aoEnter(txtRespBan, [this] { avanca(txtTelefone_2); return true; });
        aoEnter(txtTelefone_2, [this] { avanca(txtRamal_2); return true; });
        aoEnter(txtRamal_2, [this] { avanca(txtFax_2); return true; });
        aoEnter(txtFax_2, [this] { avanca(txtRamal_Fax_2); return true; });
        aoEnter(txtRamal_Fax_2, [this] { avanca(txtRegTrib); return true; });
        aoEnter(txtRegTrib, [this] { return verificaRegime(); });
        aoEnter(txtCodigoLY, [this] { return verificaLayout(); });
        // The e-mail ends the chain although it is placed under the address, so from here the
        // focus goes towards saving.
        aoEnter(txtEMail, [this] { avancaParaGravar(); return true; });
        TiraAspasAoSair({txtNome, txtNomeAbrev, txtEndereco, txtBairro, txtCidade, txtRespEst, txtRespBan, txtEMail});

        aoF2(txtCodigo, [this] {
            db::Params p;
            AbrePicker(txtCodigo, "frmGridAll", "Selecione uma Unidade", ui::ListaUnidades(empresa(), p), p);
        });
        LigaConsultasEndereco(this, txtCEP, txtEstado, txtCidade);
        aoF2(txtRegTrib, [this] {
            AbrePicker(txtRegTrib, "frmGridAll", u("Selecione um Tipo de Registro Especial de Tributação"),
                       "SELECT  Codigo AS CODIGO, Descricao AS NOME FROM CodRegTrib ORDER BY 1 ");
        });
        // The layout table offers no name here, so a blank column stands in for it and the list
        // keeps the code and name columns of the regime's list. DISTINCT is needed because a code
        // may occur in several rows of the company.
        aoF2(txtCodigoLY, [this] {
            AbrePicker(txtCodigoLY, "frmGridAll", {.titulo = "Selecione um Código de Layout para envio de RPS em lote (NFS-e)", .sql = "SELECT DISTINCT CodigoLY  as Codigo, ' ' as Nome FROM LayoutNFS WHERE CodigoEmp = ? ORDER BY 1 ", .parametros = {empresa()}, .ordemTexto = true});
        });
        // Coming back to the code means another unit may be typed, so the buttons are disabled and
        // the label loses its red until verificaCodigo has passed again.
        AoEntrar(this, txtCodigo, [this] {
            DesabilitaBotoesCadastro(this);
            DefineCorTexto(lblCodigo, palette().color(QPalette::ButtonText));
        });
        DesabilitaBotoesCadastro(this);
    }

    // Reads the unit whose code is typed. An empty code is refused before any query; otherwise the
    // code is stripped of quotes and brought to the key's 8 characters, and put back in the field
    // so that what is shown is what is searched for. A false from leChave ends the check with the
    // focus not moved on.
    bool verificaCodigo() {
        erroCodigo_ = true;
        if (txtCodigo->text().trimmed().isEmpty()) return Aviso(u("Código inválido. Verifique e corrija."), txtCodigo);
        txtCodigo->setText(AjustaLargura(SemAspas(txtCodigo->text()), 8));
        if (!leChave("SELECT * FROM Unidade WHERE CodigoEmp = ? AND Codigo = ?", chave())) return false;
        erroCodigo_ = false;
        // Red marks a code that has been checked; limpa and the entry into the code field put the
        // normal colour back.
        DefineCorTexto(lblCodigo, Qt::red);
        avanca(txtNome);
        return true;
    }

    // Works on a 15-character form, a leading zero followed by the 14 digits of the CNPJ. The
    // tests go from the company's root to duplicates and then to the check digits, and the first
    // that fails leaves the message on the CNPJ field.
    bool verificaCgc() {
        const QString cgc = DocumentoDigitado(txtCGC->text(), 15);
        txtCGC->setText(cgc);
        QString raiz, pais;
        try {
            db::Recordset rs = banco().snapshot(
                "SELECT Empresa.CGC AS CGCEmpresa, SUPAEMPR.AEMPR_PAIS AS PAISEmpresa FROM Empresa, SUPAEMPR "
                "WHERE Empresa.Codigo = ? AND Empresa.TipoEmpresa = SUPAEMPR.AEMPR_TIPO "
                "AND Empresa.CodigoEmpresa = SUPAEMPR.AEMPR_CODIGO",
                {empresa()});
            // No row means that the company has no matching record in SUPAEMPR, so neither the
            // root nor the country can be trusted for the comparison below.
            if (rs.eof())
                return Aviso(u("Cadastro de Empresa inválido, não possui informações da Empresa associada."), txtCGC);
            // The first eight digits of a CNPJ identify the company and are common to its
            // establishments. For a typed 012345678000195, mid(1, 8) gives 12345678, which must
            // equal this root.
            raiz = rs["CGCEmpresa"].toString().left(8);
            pais = rs["PAISEmpresa"].toString().trimmed();
        } catch (const std::exception& e) {
            FalhaLeitura(e);
            return false;
        }
        // The column keeps 14 characters: a leading one other than zero would be lost.
        if (cgc.size() != 15 || cgc.mid(1, 8) != raiz || !cgc.startsWith('0'))
            return Aviso(u("CNPJ informado não é do grupo da Empresa, verifique e corrija."), txtCGC);
        // For a company outside Brazil the check ends here: the root has been compared, but
        // duplicates and check digits are not looked at.
        if (pais != "BR") {
            avanca(txtIES);
            return true;
        }
        // The unit's own code is excluded, or altering a unit without touching its CNPJ would find
        // itself as a duplicate. The search uses mid(1), the 14 digits, because that is how
        // valores stores the number.
        try {
            if (!banco()
                     .snapshot("SELECT Codigo FROM Unidade WHERE CodigoEmp = ? AND Codigo <> ? AND CGC = ?",
                               {empresa(), AjustaLargura(txtCodigo->text(), 8), cgc.mid(1)})
                     .eof())
                return Aviso(u("CNPJ já informado para outra unidade da Empresa, verifique e corrija."), txtCGC);
        } catch (const std::exception& e) {
            FalhaLeitura(e);
            return false;
        }
        // Fifteen zeros are refused by name because a number made up of zeros satisfies the check
        // digit arithmetic: its weighted sum is 0 and both digits come out as 0.
        if (!CnpjConfere(cgc.mid(1)) || cgc == QString(15, '0')) return Aviso(u("CNPJ inválido"), txtCGC);
        avanca(txtIES);
        return true;
    }

    // A new unit takes its address from the postal code; an existing one keeps
    // its own. `soConfere` only checks (the save's check).
    bool verificaCep(bool soConfere) {
        QString cep = DigitosCampo(txtCEP);
        if (cep.isEmpty() || !SoNumeros(cep) || cep.size() > 8) return Aviso(u("CEP inválido, verifique"), txtCEP);
        // Shorter codes are completed on the left, so 1310100 is searched for and shown as
        // 01310100. More than eight digits were refused above.
        cep = ZerosEsquerda(cep, 8);
        txtCEP->setText(cep);
        try {
            db::Recordset rs = banco().snapshot("SELECT * FROM CEP WHERE CEP = ?", {cep});
            if (rs.eof()) return Aviso(u("CEP inválido, verifique"), txtCEP);
            // Must come before the filling and the change of focus: the save needs to know just
            // that the code exists, and the address typed by the user has to survive it.
            if (soConfere || validando()) return true;
            // The insert button being enabled is the sign that the code in the window is a new
            // one; for an existing unit the block is skipped and its address stays.
            if (cmdIncluir->isEnabled()) {
                txtEndereco->setText(SemBrancosFinais(rs["ENDERECO"].toString()));
                txtCidade->setText(SemBrancosFinais(rs["Cidade"].toString()));
                txtBairro->setText(SemBrancosFinais(rs["BAIRRO"].toString()));
                txtEstado->setEditText(rs["UF"].toString().trimmed());
            }
        } catch (const std::exception& e) {
            FalhaLeitura(e);
            return false;
        }
        // Reached for new and existing units alike, so the user can review the address, filled in
        // or not.
        txtEndereco->setFocus();
        return true;
    }

    // Brings the state to two characters and leaves the test of state and city to the shared
    // VerificaEstadoCidade, giving it this window's messages and read-failure handling. On success
    // the focus crosses to the right-hand column.
    bool verificaEstadoCidade() {
        txtEstado->setEditText(AjustaLargura(SemAspas(txtEstado->currentText()), 2));
        if (!VerificaEstadoCidade(txtEstado, txtCidade, u("Estado inválido"), u("Cidade inválida, verifique e corrija."),
                                  [](const std::exception& e) { FalhaLeitura(e); }))
            return false;
        avanca(txtRespEst);
        return true;
    }

    // The regime is compulsory and must exist in CodRegTrib. The description is cleared first, so
    // a blank, unknown or unreadable code never leaves the text of the previous one beside it.
    // mostraLinha also calls this to fill the description of a unit being shown.
    bool verificaRegime() {
        lblDescRegTrib->clear();
        if (txtRegTrib->text().trimmed().isEmpty())
            return Aviso(u("Código de Regime Especial de Tributação inválido, não pode estar em branco"), txtRegTrib);
        txtRegTrib->setText(AjustaLargura(SemAspas(txtRegTrib->text()), 2));
        try {
            db::Recordset rs = banco().snapshot("SELECT * FROM CodRegTrib WHERE Codigo = ?", {txtRegTrib->text()});
            if (rs.eof())
                return Aviso(u("Código de Regime Especial de Tributação não cadastrado. Verifique e corrija"), txtRegTrib);
            lblDescRegTrib->setText(SemBrancosFinais(rs["Descricao"].toString()));
        } catch (const std::exception& e) {
            FalhaLeitura(e);
            return false;
        }
        avanca(txtCodigoLY);
        return true;
    }

    // Unlike the regime, the layout is optional: a blank passes without a query and is held as two
    // spaces, the width of the column's value. A code that is filled in must belong to the current
    // company.
    bool verificaLayout() {
        if (txtCodigoLY->text().trimmed().isEmpty()) {
            txtCodigoLY->setText("  ");
            avanca(txtEMail);
            return true;
        }
        txtCodigoLY->setText(AjustaLargura(SemAspas(txtCodigoLY->text()), 2));
        try {
            if (banco()
                    .snapshot("SELECT CodigoLY FROM LayoutNFS WHERE CodigoEmp = ? AND CodigoLY = ?",
                              {empresa(), txtCodigoLY->text()})
                    .eof())
                return Aviso(u("Código de Layout não cadastrado. Verifique e corrija"), txtCodigoLY);
        } catch (const std::exception& e) {
            FalhaLeitura(e);
            return false;
        }
        avanca(txtEMail);
        return true;
    }

protected:
    // The whole unit before a save: every field normalised, then the checks in
    // the window's order; the first that fails refuses the save.
    bool valida() override {
        // The widths repeat those given to MontaCampos for the same fields, and a change to one
        // has to be made in the other. This runs before the checks, so they and valores work on
        // the normalised text.
        for (auto [campo, largura] : {std::pair{txtNome, 50}, {txtNomeAbrev, 20}, {txtEndereco, 50}, {txtBairro, 30}, {txtCidade, 30}, {txtIES, 20}, {txtInscricaoMunicipal, 15}, {txtRespEst, 30}, {txtRespBan, 30}, {txtEMail, 60}})
            campo->setText(AjustaLargura(SemAspas(campo->text()), largura));
        // Punctuation is dropped before the zeros are added, so ten counts digits alone: 12345678
        // becomes 0012345678.
        for (QLineEdit* e : {txtTelefone_1, txtFax_1, txtTelefone_2, txtFax_2})
            e->setText(ZerosEsquerda(DigitosCampo(e), 10));
        // Extensions are trimmed but not reduced to digits, so a letter in one is kept.
        for (QLineEdit* e : {txtRamal_1, txtRamal_Fax_1, txtRamal_2, txtRamal_Fax_2}) {
            const QString t = SemAspas(e->text()).trimmed();
            e->setText(ZerosEsquerda(t, 4));
        }
        if (!verificaCodigo()) return false;
        if (txtNome->text().trimmed().isEmpty() || txtNomeAbrev->text().trimmed().isEmpty())
            return Aviso(u("Nome inválido, não pode estar em branco"), txtNome);
        // True keeps this to a check, so saving a new unit does not overwrite an address corrected
        // by hand.
        if (!verificaCep(true)) return false;
        // The focus is put on the state whichever of the two failed, since Enter there is what
        // repeats the joint check.
        if (!verificaEstadoCidade()) {
            txtEstado->setFocus();
            return false;
        }
        if (!verificaCgc()) return false;
        if (!verificaRegime()) return false;
        return verificaLayout();
    }

    // Company first, then the code at its full 8 characters. The reading, the three writes and the
    // usage counts depend on this order for their placeholders.
    db::Params chave() const override { return {empresa(), AjustaLargura(txtCodigo->text(), 8)}; }

    // The 25 values after the key, in the column order shared by the INSERT and the UPDATE.
    // Contacts go by kind, not as in the window: both telephones, both extensions, both faxes,
    // both fax extensions. A new column must take the same place here and in both statements, or
    // later values slide into the wrong columns. The CNPJ loses its leading zero to fit its 14
    // characters.
    db::Params valores() const {
        const QString s = chkSimples->isChecked() ? "S" : "N";
        const QString i = chkIncCult->isChecked() ? "S" : "N";
        return {txtNome->text(), txtNomeAbrev->text(), txtEndereco->text(), txtBairro->text(), txtCidade->text(),
                AjustaLargura(txtEstado->currentText(), 2), DigitosCampo(txtCEP), DigitosCampo(txtTelefone_1),
                DigitosCampo(txtTelefone_2), txtRamal_1->text(), txtRamal_2->text(), DigitosCampo(txtFax_1),
                DigitosCampo(txtFax_2), txtRamal_Fax_1->text(), txtRamal_Fax_2->text(),
                DocumentoDigitado(txtCGC->text(), 15).mid(1), txtIES->text(), txtInscricaoMunicipal->text(),
                txtRespEst->text(), txtRespBan->text(), txtRegTrib->text(), s, i, txtEMail->text(),
                AjustaLargura(txtCodigoLY->text(), 2)};
    }

    // Writes what valida has already normalised. Database errors are not caught here and go up to
    // the caller.
    void escreve(Operacao op) override {
        const db::Params k = chave();
        db::Params v = valores();
        switch (op) {
        case Operacao::Inclusao: {
            // In the INSERT the key comes first: 2 key values and 25 others fill the 27
            // placeholders.
            db::Params todos = k;
            todos.insert(todos.end(), v.begin(), v.end());
            banco().execute("INSERT INTO Unidade (CodigoEmp, Codigo, Nome, NomeAbrev, Endereco, Bairro, Cidade, Estado, "
                            "CEP, TELEFONE1, TELEFONE2, RAMAL1, RAMAL2, FAX1, FAX2, RAMALFAX1, RAMALFAX2, CGC, IES, "
                            "INSCMUNI, RESPEST, RESPBAN, REGESPTRIB, SIMPLES, INCCULT, EMAIL, CodigoLY) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                            todos);
            break;
        }
        case Operacao::Alteracao:
            // In the UPDATE the key goes last, since its placeholders are in the WHERE clause at
            // the end of the statement.
            v.insert(v.end(), k.begin(), k.end());
            banco().execute("UPDATE Unidade SET Nome = ?, NomeAbrev = ?, Endereco = ?, Bairro = ?, Cidade = ?, "
                            "Estado = ?, CEP = ?, TELEFONE1 = ?, TELEFONE2 = ?, RAMAL1 = ?, RAMAL2 = ?, FAX1 = ?, "
                            "FAX2 = ?, RAMALFAX1 = ?, RAMALFAX2 = ?, CGC = ?, IES = ?, INSCMUNI = ?, RESPEST = ?, "
                            "RESPBAN = ?, REGESPTRIB = ?, SIMPLES = ?, INCCULT = ?, EMAIL = ?, CodigoLY = ? "
                            "WHERE CodigoEmp = ? AND Codigo = ?",
                            v);
            break;
        // Bank movements and events that refer to the unit are added up first, and the row is
        // deleted just when the sum is zero. Both counts take the key as it stands, company and
        // then unit.
        case Operacao::Exclusao: {
            int usos = 0;
            for (const char* sql : {"SELECT count(*) AS TITULOS FROM MovimentoBanco WHERE CodigoEmp = ? AND CodigoUnidade = ?",
                                    "SELECT count(*) AS TITULOS FROM CADEVENTOS WHERE CodigoEmp = ? AND Unidade = ?"}) {
                db::Recordset rs = banco().snapshot(sql, k);
                if (!rs.eof()) usos += rs["TITULOS"].toInt();
            }
            if (usos > 0) {
                msgBox(u("Unidade não pode ser excluída, há registros associados a ela"), MsgButtons::Ok,
                       MsgIcon::Exclamation);
                return;
            }
            banco().execute("DELETE FROM Unidade WHERE CodigoEmp = ? AND Codigo = ?", k);
            break;
        }
        }
    }

    // Going back to the code field also runs its entry action, which disables the buttons until a
    // code is checked again.
    void aposGravar(Operacao, bool) override { txtCodigo->setFocus(); }

    void mostraLinha(const db::Recordset& rs) override {
        auto t = [&](const char* c) { return rs[c].toString(); };
        txtCodigo->setText(t("Codigo"));
        txtNome->setText(SemBrancosFinais(t("Nome")));
        txtNomeAbrev->setText(SemBrancosFinais(t("NomeAbrev")));
        txtEndereco->setText(SemBrancosFinais(t("Endereco")));
        txtCidade->setText(SemBrancosFinais(t("Cidade")));
        txtBairro->setText(SemBrancosFinais(t("Bairro")));
        txtRespEst->setText(SemBrancosFinais(t("RESPEST")));
        txtRespBan->setText(SemBrancosFinais(t("RESPBAN")));
        txtEMail->setText(SemBrancosFinais(t("EMAIL")));
        txtCodigoLY->setText(SemBrancosFinais(t("CodigoLY")));
        // The column holds 14 digits while the field and verificaCgc work with 15; the zero put
        // back here is the one valores removes.
        txtCGC->setText(ZerosEsquerda(t("CGC").trimmed(), 15));
        txtIES->setText(t("IES"));
        txtInscricaoMunicipal->setText(t("INSCMUNI"));
        txtCEP->setText(t("CEP"));
        txtEstado->setEditText(t("Estado"));
        txtTelefone_1->setText(t("TELEFONE1"));
        txtRamal_1->setText(t("RAMAL1"));
        txtFax_1->setText(t("FAX1"));
        txtRamal_Fax_1->setText(t("RAMALFAX1"));
        txtTelefone_2->setText(t("TELEFONE2"));
        txtRamal_2->setText(t("RAMAL2"));
        txtFax_2->setText(t("FAX2"));
        txtRamal_Fax_2->setText(t("RAMALFAX2"));
        txtRegTrib->setText(t("REGESPTRIB"));
        // A value other than "S", an empty one included, shows as unchecked and would be written
        // back as "N".
        chkSimples->setChecked(t("SIMPLES") == "S");
        chkIncCult->setChecked(t("INCCULT") == "S");
        // The regime's description, its messages included, without moving on.
        EmValidacao silencio(this);
        // Reads the code from txtRegTrib, so it has to follow the line that fills that field.
        verificaRegime();
    }

    void mostraAtual() override { verificaCodigo(); }

    // Returns the window to its starting state. The line edits are found through the window's
    // children, so a new text field is cleared without being listed here; the state, the
    // description and the check boxes are reset by name.
    void limpa() override {
        DesabilitaBotoesCadastro(this);
        DefineCorTexto(lblCodigo, palette().color(QPalette::ButtonText));
        for (QLineEdit* e : findChildren<QLineEdit*>()) e->clear();
        txtEstado->setEditText(QString());
        lblDescRegTrib->clear();
        chkSimples->setChecked(false);
        chkIncCult->setChecked(false);
        txtCodigo->setFocus();
    }

private:
    // The neighbouring unit of the company, around the ends.
    void navegaUnidade(bool anterior) {
        // The typed code is the starting point and need not exist: the strict comparison finds the
        // nearest one on either side, and just the first row of the ordered result is used.
        txtCodigo->setText(AjustaLargura(SemAspas(txtCodigo->text()), 8));
        const QString sql = anterior
                                ? "SELECT * FROM Unidade WHERE CodigoEmp = ? AND Codigo < ? ORDER BY Codigo DESC"
                                : "SELECT * FROM Unidade WHERE CodigoEmp = ? AND Codigo > ? ORDER BY Codigo";
        try {
            db::Recordset rs = banco().snapshot(sql, {empresa(), txtCodigo->text()});
            // Past an end the search restarts from beyond the other one. With units A, B and C,
            // going back from A finds nothing, the code becomes ZZZZZZZZ and the second query
            // gives C; going forward from C restarts from blanks and gives A. If that finds
            // nothing either, no unit is shown.
            if (rs.eof()) {
                txtCodigo->setText(anterior ? QString(8, 'Z') : QString(8, ' '));
                rs = banco().snapshot(sql, {empresa(), txtCodigo->text()});
            }
            if (!rs.eof()) mostraCarregada([&] { mostraLinha(rs); });
        } catch (const std::exception& e) {
            if (FalhaLeitura(e)) return;
        }
        // The unit is on display but not yet open for changes: the focus stays on the code, and
        // checking it is what leads on to the other fields.
        DesabilitaBotoesCadastro(this);
        txtCodigo->setFocus();
    }

    // These pointers have no initial value; the constructor sets them through Liga, so no code may
    // touch a field before those calls.
    QLineEdit *txtCodigo, *txtNome, *txtNomeAbrev, *txtCGC, *txtIES, *txtInscricaoMunicipal, *txtCEP, *txtEndereco,
        *txtBairro, *txtCidade, *txtRespEst, *txtTelefone_1, *txtRamal_1, *txtFax_1, *txtRamal_Fax_1, *txtRespBan,
        *txtTelefone_2, *txtRamal_2, *txtFax_2, *txtRamal_Fax_2, *txtRegTrib, *txtCodigoLY, *txtEMail;
    QComboBox* txtEstado;
    QLabel *lblCodigo, *lblDescRegTrib;
    QCheckBox *chkSimples, *chkIncCult;
    bool erroCodigo_ = false;
};

// Constructing this object during static initialisation registers the window under its name;
// nothing else in the program needs to mention the class.
const RegisterForm<frmTabUni> registraUni("frmTabUni");

} // namespace

} // namespace zeko::registers
