// "Cadastro de Município": a municipality is keyed by its state and its short
// name of 30 positions, the value every address stores as its city.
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

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::registers {

using namespace zeko::ui;

namespace {

// Marks the label of a key part that has passed its check; entering the field again or clearing
// the window restores the normal colour.
const QColor Vermelho(Qt::red);

// Window for one row of GRLAMUNI. Enter leads through state, short name, IBGE code and
// description, each of the first three with its own check, and valida runs the same checks again
// as a whole. The key is compared in padded form, two positions for the state and thirty for the
// name, so code that reads or writes the table has to pad the same way, as chave does.
class frmTabMunicipio : public FrmCadastro {
public:
    explicit frmTabMunicipio(QWidget* parent = nullptr) : FrmCadastro(parent) {
        setObjectName("frmTabMunicipio");
        setCodigoAjuda("1154");
        setWindowTitle(LegendaJanela(u("Cadastro de Município")));
        defineRegistro({.tabela = "GRLAMUNI",
                        .chaves = {"UNIDADE_FEDERACAO", "MUNICIPIO"},
                        .msgExclusao = u("Município não pode ser excluído, há registros associados a ele."),
                        .pontoBloqueioExclusao = true});
        auto* lay = new QGridLayout(this);
        const CamposMontados mc = MontaCampos(
            this, lay, 0,
            {{.nome = "txtCódigo", .rotulo = "UF", .largura = 2, .dica = "Sigla da Unidade de Federação, F2 - Consulta UFs.", .nomeRotulo = "lblCódigo"},
             {.nome = "txtDescriçãoAbrev", .rotulo = "Descrição Abreviada do Municipio (Utilizada nos cadastros)", .largura = 30, .dica = "Descrição Abreviada do Município, F2 - Consulta Municípios na UF informada", .nomeRotulo = "lblDescAbrev"},
             {.nome = "txtCodIBGE", .rotulo = "Código IBGE", .largura = 7, .dica = "Informe o Código do IBGE para o Município.", .nomeRotulo = "Label1"},
             {.nome = "txtDescrição", .rotulo = "Descrição do Municipio", .largura = 80, .dica = "Descrição do Município", .colunas = 3, .nomeRotulo = "lblDescrição"}});
        int linha = mc.linha;
        // Fills the member pointers by field name, so the names here must match those given to
        // MontaCampos. It has to come before the handlers below, which use the pointers.
        Liga(mc, &txtCodigo, "txtCódigo", &txtDescricaoAbrev, "txtDescriçãoAbrev", &txtCodIBGE, "txtCodIBGE",
             &txtDescricao, "txtDescrição", &lblCodigo, "lblCódigo", &lblDescAbrev, "lblDescAbrev");
        const int fim = criaBotoes(lay, linha,
                                   {.dicaIncluir = "Incluir um novo Município",
                                    .dicaAlterar = "Alterar os dados de um Município",
                                    .dicaExcluir = "Excluir um Município",
                                    .navegacao = true,
                                    .porLinha = 4});
        criaComentario(lay, fim, 4);
        // The key spans two columns.
        navegacaoPropria([this] { navegaMunicipio(true); }, [this] { navegaMunicipio(false); });
        aoEnter(txtCodigo, [this] { return verificaEstado(); });
        aoEnter(txtDescricaoAbrev, [this] { return verificaMunicipio(); });
        aoEnter(txtCodIBGE, [this] { return verificaIbge(); });
        // The description has no check of its own; Enter passes to the first of these buttons that
        // is enabled.
        aoEnter(txtDescricao, [this] {
            FocaPrimeiroHabilitado({cmdIncluir, cmdAlterar, cmdFim});
            return true;
        });
        TiraAspasAoSair({txtDescricao});
        aoF2(txtCodigo, [this] {
            AbrePicker(txtCodigo, "frmGridAll", "Selecione uma UF",
                       "SELECT UNIDADE_FEDERACAO AS Codigo, DESCRICAO_UF AS Nome FROM GRLAUFED "
                       "ORDER BY UNIDADE_FEDERACAO");
        });
        // The list is narrowed to the state as it stands in the field, padded to two positions,
        // whether or not that state has been verified.
        aoF2(txtDescricaoAbrev, [this] {
            db::Params p;
            AbrePicker(txtDescricaoAbrev, "frmGridAll", u("Selecione um Município"),
                       ListaMunicipios(AjustaLargura(txtCodigo->text(), 2), p), p);
        });
        // The municipality depends on the state, so going back to the state withdraws both marks,
        // while going back to the name withdraws only its own. The buttons are disabled in both
        // cases, since the key may be about to change.
        AoEntrar(this, txtCodigo, [this] {
            DesabilitaBotoesCadastro(this);
            DefineCorTexto(lblCodigo, palette().color(QPalette::ButtonText));
            DefineCorTexto(lblDescAbrev, palette().color(QPalette::ButtonText));
        });
        AoEntrar(this, txtDescricaoAbrev, [this] {
            DesabilitaBotoesCadastro(this);
            DefineCorTexto(lblDescAbrev, palette().color(QPalette::ButtonText));
        });
        DesabilitaBotoesCadastro(this);
    }

    // The state must already exist in GRLAUFED. The field is rewritten without quotes and padded
    // to two positions before the lookup, and that same text is the parameter. A blank, an unknown
    // state or a failed read each give false and leave the focus where the warning or error put
    // it, without reaching the colour change.
    bool verificaEstado() {
        erroEstado_ = true;
        if (txtCodigo->text().trimmed().isEmpty())
            return Aviso(u("Código de Unidade de Federação inválido, deverá ser informado."), txtCodigo);
        txtCodigo->setText(AjustaLargura(SemAspas(txtCodigo->text()), 2));
        try {
            if (banco()
                    .snapshot("SELECT UNIDADE_FEDERACAO FROM GRLAUFED WHERE UNIDADE_FEDERACAO = ?", {txtCodigo->text()})
                    .eof())
                return Aviso(u("Código de Unidade de Federação não cadastrado, verifique e corrija"), txtCodigo);
        } catch (const std::exception& e) {
            FalhaLeitura(e);
            return false;
        }
        erroEstado_ = false;
        DefineCorTexto(lblCodigo, Vermelho);
        avanca(txtDescricaoAbrev);
        return true;
    }

    // Relies on the state field as well, since chave reads both fields; that is why valida checks
    // the state first. The name is cleaned and padded before chave is called, so the key read is
    // the one shown. When leChave gives false, the label keeps its normal colour and the IBGE
    // field is not reached.
    bool verificaMunicipio() {
        erroMunicipio_ = true;
        if (txtDescricaoAbrev->text().trimmed().isEmpty())
            return Aviso(u("Descrição Abreviada do Município inválida, deverá ser informada."), txtDescricaoAbrev);
        txtDescricaoAbrev->setText(AjustaLargura(SemAspas(txtDescricaoAbrev->text()), 30));
        if (!leChave("SELECT * FROM GRLAMUNI WHERE UNIDADE_FEDERACAO = ? AND MUNICIPIO = ?", chave())) return false;
        erroMunicipio_ = false;
        DefineCorTexto(lblDescAbrev, Vermelho);
        avanca(txtCodIBGE);
        return true;
    }

    bool verificaIbge() {
        erroIbge_ = true;
        const QString t = SemAspas(txtCodIBGE->text()).trimmed();
        if (t.isEmpty()) return Aviso(u("Código do IBGE deverá ser informado."), txtCodIBGE);
        bool numero = !t.isEmpty();
        // Only the ASCII digits 0 to 9 pass; a sign, a blank inside or a decimal mark is refused.
        for (QChar c : t) numero = numero && c >= '0' && c <= '9';
        if (!numero) return Aviso(u("Código do IBGE deverá ser numérico."), txtCodIBGE);
        // Left-pads with zeros to seven positions: "12345" becomes "000000012345", whose last
        // seven are "0012345". The duplicate search below compares this padded form, which is also
        // the one written.
        txtCodIBGE->setText(("0000000" + t).right(7));
        erroIbge_ = false;
        // The row with the current key is left out of the search, so altering a municipality does
        // not warn about its own code. The same name in another state counts as another
        // municipality.
        try {
            db::Recordset rs = banco().snapshot(
                "SELECT MUNICIPIO FROM GRLAMUNI WHERE COD_MUNIC_IBGE = ? AND (UNIDADE_FEDERACAO <> ? OR MUNICIPIO <> ?)",
                {txtCodIBGE->text(), AjustaLargura(txtCodigo->text(), 2), AjustaLargura(txtDescricaoAbrev->text(), 30)});
            // A warning only: the code is kept.
            if (!rs.eof())
                msgBox(u("Código do IBGE já cadastrado para outro Município.\n\rCaso o Município esteja em  território  "
                         "nacional deverá possuir código único"),
                       MsgButtons::Ok, MsgIcon::Exclamation);
        } catch (const std::exception& e) {
            // A failed search rejects even a well-formed code, because it is then unknown whether
            // another municipality has it; valida fails with it.
            FalhaLeitura(e);
            erroIbge_ = true;
            return false;
        }
        avanca(txtDescricao);
        return true;
    }

protected:
    // The checks run in key order and stop at the first failure, so a later one never works on an
    // unverified state. They repeat what Enter already did, since a field can change afterwards; a
    // duplicate IBGE code can therefore bring its warning a second time. The description is only
    // cleaned and padded to 80, and may be blank.
    bool valida() override {
        txtDescricao->setText(AjustaLargura(SemAspas(txtDescricao->text()), 80));
        return verificaEstado() && verificaMunicipio() && verificaIbge();
    }

    // State first, then name: the statements with two placeholders rely on this order, and escreve
    // picks the parts out as k[0] and k[1].
    db::Params chave() const override {
        return {AjustaLargura(txtCodigo->text(), 2), AjustaLargura(txtDescricaoAbrev->text(), 30)};
    }

    void escreve(Operacao op) override {
        const db::Params k = chave();
        switch (op) {
        case Operacao::Inclusao:
            // The columns are not in key order: the description stands between the two key parts,
            // so the values must follow the same sequence.
            banco().execute("INSERT INTO GRLAMUNI (UNIDADE_FEDERACAO, DESC_MUNICIPIO, MUNICIPIO, COD_MUNIC_IBGE) "
                            "VALUES (?, ?, ?, ?)",
                            {k[0], txtDescricao->text(), k[1], txtCodIBGE->text()});
            break;
        case Operacao::Alteracao:
            // The key columns are not altered. The row is found by the key now in the fields, so
            // typing another name addresses another row and does not rename this one.
            banco().execute("UPDATE GRLAMUNI SET DESC_MUNICIPIO = ?, COD_MUNIC_IBGE = ? "
                            "WHERE UNIDADE_FEDERACAO = ? AND MUNICIPIO = ?",
                            {txtDescricao->text(), txtCodIBGE->text(), k[0], k[1]});
            break;
        case Operacao::Exclusao: {
            // Addresses hold the state and city as text, so each table that stores them is counted
            // before the delete. The counts are added up: two companies and one postal code give
            // 3, and any total above zero refuses the exclusion.
            int usos = 0;
            for (const char* sql : {"SELECT count(*) AS TITULOS FROM SUPAEMPR WHERE AEMPR_ESTADO = ? AND AEMPR_CIDADE = ?",
                                    "SELECT count(*) AS TITULOS FROM SUPAENDR WHERE AENDR_ESTADO = ? AND AENDR_CIDADE = ?",
                                    // The postal code's city is free-width text: the padded key matches it without its blanks.
                                    "SELECT count(*) AS TITULOS FROM CEP WHERE UF = ? AND RTRIM(Cidade) = RTRIM(?)",
                                    "SELECT count(*) AS TITULOS FROM Empresa WHERE Estado = ? AND Cidade = ?",
                                    "SELECT count(*) AS TITULOS FROM Unidade WHERE Estado = ? AND Cidade = ?"}) {
                // The same two values serve each statement, so a table added to the list must also
                // test the state first and the city second.
                db::Recordset rs = banco().snapshot(sql, k);
                if (!rs.eof()) usos += rs["TITULOS"].toInt();
            }
            if (usos > 0) {
                msgBox(msgExclusaoRecusada(), MsgButtons::Ok, MsgIcon::Exclamation);
                // Leaves before the DELETE, so the municipality stays in the table.
                return;
            }
            banco().execute("DELETE FROM GRLAMUNI WHERE UNIDADE_FEDERACAO = ? AND MUNICIPIO = ?", k);
            break;
        }
        }
    }

    // The focus returns to the start of the key after any operation, whatever the arguments say.
    void aposGravar(Operacao, bool) override { txtCodigo->setFocus(); }

    // The short name is shown padded because it is part of the key, while the description loses
    // its trailing blanks, which valida puts back before writing.
    void mostraLinha(const db::Recordset& rs) override {
        txtCodigo->setText(rs["UNIDADE_FEDERACAO"].toString());
        txtDescricao->setText(SemBrancosFinais(rs["DESC_MUNICIPIO"].toString()));
        txtDescricaoAbrev->setText(AjustaLargura(rs["MUNICIPIO"].toString(), 30));
        txtCodIBGE->setText(rs["COD_MUNIC_IBGE"].toString());
    }

    // Reads the row again through the name check, using the key in the fields; the state is not
    // looked up again and the result is ignored.
    void mostraAtual() override { verificaMunicipio(); }

    void limpa() override {
        DesabilitaBotoesCadastro(this);
        for (QLineEdit* e : {txtCodigo, txtDescricaoAbrev, txtCodIBGE, txtDescricao}) e->clear();
        const QColor normal = palette().color(QPalette::ButtonText);
        // Reset here and not left to the entry handler: Qt sends no focus event when the field
        // already has the focus.
        DefineCorTexto(lblCodigo, normal);
        DefineCorTexto(lblDescAbrev, normal);
        txtCodigo->setFocus();
    }

private:
    // The neighbouring municipality in state-and-name order, around the ends.
    void navegaMunicipio(bool anterior) {
        // The search starts from the fields, not from a remembered row, so a key that is typed but
        // not stored works as a starting point too. Blank fields become blanks of full width, from
        // which the next row is the first one.
        txtCodigo->setText(AjustaLargura(SemAspas(txtCodigo->text()), 2));
        txtDescricaoAbrev->setText(AjustaLargura(SemAspas(txtDescricaoAbrev->text()), 30));
        // The name decides only within the same state; otherwise the state alone does. From the
        // last name in SP, the next row is the first one in TO. Only the first row of the result
        // is shown, so going back needs descending order to get the nearest neighbour.
        const QString sql =
            anterior ? "SELECT * FROM GRLAMUNI WHERE UNIDADE_FEDERACAO < ? OR (UNIDADE_FEDERACAO = ? "
                       "AND MUNICIPIO < ?) ORDER BY UNIDADE_FEDERACAO DESC, MUNICIPIO DESC"
                     : "SELECT * FROM GRLAMUNI WHERE UNIDADE_FEDERACAO > ? OR (UNIDADE_FEDERACAO = ? "
                       "AND MUNICIPIO > ?) ORDER BY UNIDADE_FEDERACAO, MUNICIPIO";
        try {
            // The field texts are read at each call, so the second call searches from the values
            // set in between. The state is passed twice, once for each comparison with it.
            auto le = [&] {
                return banco().snapshot(sql, {txtCodigo->text(), txtCodigo->text(), txtDescricaoAbrev->text()});
            };
            db::Recordset rs = le();
            if (rs.eof()) {
                // Nothing lies beyond the current key, so the search restarts from the opposite
                // end: ZZ with thirty Z's going back finds the last row, blanks going forward find
                // the first. It is tried once only; with an empty table the second read is empty
                // too and no row is shown.
                txtCodigo->setText(anterior ? "ZZ" : "  ");
                txtDescricaoAbrev->setText(anterior ? QString(30, 'Z') : QString(30, ' '));
                rs = le();
            }
            if (!rs.eof()) mostraCarregada([&] { mostraLinha(rs); });
        } catch (const std::exception& e) {
            // Depending on what FalhaLeitura answers, the method ends here or still goes on to
            // disable the buttons and set the focus.
            if (FalhaLeitura(e)) return;
        }
        // A row reached by walking has not been through the key checks, so the buttons go off and
        // the user starts again at the state.
        DesabilitaBotoesCadastro(this);
        txtCodigo->setFocus();
    }

    // These have no initial value; Liga sets them in the constructor, and nothing may use them
    // before that.
    QLineEdit *txtCodigo, *txtDescricaoAbrev, *txtCodIBGE, *txtDescricao;
    QLabel *lblCodigo, *lblDescAbrev;
    bool erroEstado_ = false, erroMunicipio_ = false, erroIbge_ = false;
};

// Constructed during static initialisation, which registers the class under this name before the
// window is first requested. The name is the same as the object name set in the constructor.
const RegisterForm<frmTabMunicipio> registraMunicipio("frmTabMunicipio");

} // namespace

} // namespace zeko::registers
