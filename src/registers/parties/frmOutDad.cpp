// "Outros Dados de Empresa": the e-mail addresses of the party shown in the party
// register, one per identification (a label such as what the address is for,
// shared by convention across parties).
#include "registers/parties/SateliteCFT.h"

#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Foco.h"
#include "common/ui/Formulario.h"
#include "common/ui/FrmCadastro.h"
#include "common/ui/Grade.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::registers {

using namespace zeko::ui;

namespace {

// Keeps the SUPAMAIL rows of one party, each keyed by its identification, with a grid of them
// below the two fields. Typing an identification, choosing a grid row or saving all pass through
// verificaIdentificacao, which puts the text in its stored form and reads the row for it. valida
// prepares email_, escreve writes it under the key now on the screen, and limpa then empties the
// form and reloads the grid. chave reads the identification from the field each time, so whatever
// changes txtIdent also changes the row that the next statement reaches.
class frmOutDad : public FrmCadastro {
public:
    explicit frmOutDad(QWidget* parent = nullptr) : FrmCadastro(parent) {
        setObjectName("frmOutDad");
        Ampulheta ocupado;
        setWindowTitle(LegendaJanela("Outros Dados de Empresa"));
        // The third part of the key is fixed at one blank, so the form reads and writes only rows
        // whose AMAIL_ACESSO is blank. The key is a lambda because both empresa_ and the field are
        // set later. After a save the form is emptied, ready for another identification.
        defineRegistro({.tabela = "SUPAMAIL",
                        .chaves = {"AMAIL_TIPO", "AMAIL_CODIGO", "AMAIL_ACESSO", "AMAIL_IDENTIFICA"},
                        .chave = [this] { return db::Params{empresa_.tipo, empresa_.codigo, " ", identificacao()}; },
                        .mostraAtual = [this] { verificaIdentificacao(); },
                        .aposGravar = [this](Operacao, bool) { limpa(); },
                        .msgExclusao = u(MsgEmpresaAssociada)});
        auto* lay = new QGridLayout(this);
        empresa_ = AbreSateliteCFT(this, parent, lay, 0, 1, true, "cmdOutrosDados");
        const CamposMontados c = MontaCampos(
            this, lay, 1,
            {{.nome = "txtIdentificação", .rotulo = "Identificação", .largura = 20, .dica = "Informe a Identificação da informação da Empresa. F2 - Consulta Identificações", .colunas = 2, .nomeRotulo = "lblIdentificação"},
             {.nome = "txtEMail", .rotulo = "Descrição", .largura = 50, .dica = "Informe o E-Mail da Empresa ", .colunas = 2}});
        Liga(c, &txtIdent, "txtIdentificação", &lblIdent, "lblIdentificação", &txtEMail, "txtEMail");
        grdconsulta = criaGrade(lay, c.linha, 3,
                                u("Selecione o registro para alteração, selecione a coluna para ordenação. F2-Copia seleção"));
        // Ties grid columns 0 and 1 to the two fields, for showing a chosen row; the numbers must
        // match the cells that carregaGrade writes.
        defineGradeCampos(grdconsulta, {{.coluna = 0, .controle = txtIdent}, {.coluna = 1, .controle = txtEMail}});
        const int fim = criaBotoes(lay, c.linha + 1,
                                   {.dicaIncluir = "Incluir outros dados da Empresa no cadastro",
                                    .dicaAlterar = "Alterar outros dados da Empresa no cadastro",
                                    .dicaExcluir = "Excluir outros dados da Empresa no cadastro",
                                    .navegacao = true,
                                    .porLinha = 7});
        criaComentario(lay, fim, 3);
        navegacaoPropria([this] { navega(true); }, [this] { navega(false); });

        aoEnter(txtIdent, [this] { return verificaIdentificacao(); });
        aoEnter(txtEMail, [this] { avancaParaGravar(); return true; });
        // The list has no condition on the party: it gathers the identifications in use by any of
        // them, so the same label can be chosen again. The blank NOME gives the picker its second
        // column.
        aoF2(txtIdent, [this] {
            AbrePicker(txtIdent, "frmGridAll", {.titulo = u("Selecione uma Identificação"), .sql = "SELECT DISTINCT AMAIL_IDENTIFICA AS CODIGO, ' ' AS NOME FROM SUPAMAIL WHERE AMAIL_ACESSO = ' ' "
                                                                                                   "ORDER BY 1 ",
                                                .ordemTexto = true});
        });
        // Coming back to the identification refreshes the grid, which then shows what is stored at
        // that moment.
        AoEntrar(this, txtIdent, [this] { carregaGrade(); });
        LigaGrade(
            grdconsulta, this, [this](int col) { ordem_.ordena(*grdconsulta, col); },
            [this](int r) {
                // After the row's values are shown, the identification goes through the same check
                // as a typed one, so the stored row is read again. This is skipped while the field
                // is disabled.
                if (mostraLinhaGrade(r) && txtIdent->isEnabled()) verificaIdentificacao();
            });
        DesabilitaBotoesCadastro(this);
        carregaGrade();
    }

private:
    // Key form of the typed text: quotes taken out and fitted to the 20 characters of the column.
    // Reads, writes and navigation use this form, so they agree on the same row.
    QString identificacao() const { return AjustaLargura(SemAspas(txtIdent->text()), 20); }

    // Refuses a blank identification; during a save the warning is given no field to return to.
    // The text is replaced by its key form before the read, so the field shows exactly what was
    // looked up. A false result stops valida, and with it the save.
    bool verificaIdentificacao() {
        if (txtIdent->text().trimmed().isEmpty())
            return Aviso(u("Identificação inválida, verifique e corrija"), validando() ? nullptr : txtIdent);
        txtIdent->setText(identificacao());
        if (!leChave("SELECT * FROM SUPAMAIL WHERE AMAIL_TIPO = ? AND AMAIL_CODIGO = ? AND AMAIL_ACESSO = ? "
                     "AND AMAIL_IDENTIFICA = ?",
                     chave()))
            return false;
        // Red marks an identification that has been checked; limpa gives the label its normal
        // colour back.
        DefineCorTexto(lblIdent, Qt::red);
        avanca(txtEMail);
        return true;
    }

    // The identification keeps its trailing blanks because it is the key; the address is shown
    // without them.
    void mostraLinha(const db::Recordset& rs) override {
        txtIdent->setText(rs["AMAIL_IDENTIFICA"].toString());
        txtEMail->setText(SemBrancosFinais(rs["AMAIL_E_MAIL_WWW"].toString()));
    }

    // The identification is checked first, since escreve takes the key from that field. Only then
    // is the address fitted to 50 characters in email_.
    bool valida() override {
        if (!verificaIdentificacao()) return false;
        email_ = AjustaLargura(SemAspas(txtEMail->text()), 50);
        return true;
    }

    // The statements bind by position, so the place of email_ in the list matters. chave gives
    // type, code, blank, identification. Insertion adds the address at the end, as its fifth
    // value; the change puts it in front, because the placeholder of SET comes before those of
    // WHERE. Deletion uses the key alone.
    void escreve(Operacao op) override {
        db::Params p = chave();
        switch (op) {
        case Operacao::Inclusao:
            p.emplace_back(email_);
            banco().execute("INSERT INTO SUPAMAIL (AMAIL_TIPO, AMAIL_CODIGO, AMAIL_ACESSO, AMAIL_IDENTIFICA, "
                            "AMAIL_E_MAIL_WWW) VALUES (?, ?, ?, ?, ?)",
                            p);
            break;
        case Operacao::Alteracao:
            p.insert(p.begin(), email_);
            banco().execute("UPDATE SUPAMAIL SET AMAIL_E_MAIL_WWW = ? WHERE AMAIL_TIPO = ? AND AMAIL_CODIGO = ? AND "
                            "AMAIL_ACESSO = ? AND AMAIL_IDENTIFICA = ?",
                            p);
            break;
        case Operacao::Exclusao:
            banco().execute("DELETE FROM SUPAMAIL WHERE AMAIL_TIPO = ? AND AMAIL_CODIGO = ? AND AMAIL_ACESSO = ? AND "
                            "AMAIL_IDENTIFICA = ?",
                            p);
            break;
        }
    }

    // Buttons are disabled until another identification is checked. The grid is reloaded here in
    // any case, since setFocus brings no new focus event when the field already has the focus.
    void limpa() override {
        DesabilitaBotoesCadastro(this);
        txtIdent->clear();
        txtEMail->clear();
        DefineCorTexto(lblIdent, palette().color(QPalette::ButtonText));
        txtIdent->setFocus();
        carregaGrade();
    }

    // The previous or next identification of the party, wrapping round once.
    void navega(bool anterior) {
        Ampulheta ocupado;
        const QString sql = anterior ? "SELECT * FROM SUPAMAIL WHERE AMAIL_TIPO = ? AND AMAIL_CODIGO = ? AND "
                                       "AMAIL_ACESSO = ? AND AMAIL_IDENTIFICA < ? ORDER BY AMAIL_IDENTIFICA DESC"
                                     : "SELECT * FROM SUPAMAIL WHERE AMAIL_TIPO = ? AND AMAIL_CODIGO = ? AND "
                                       "AMAIL_ACESSO = ? AND AMAIL_IDENTIFICA > ? ORDER BY AMAIL_IDENTIFICA";
        // Each query returns the nearest identification first, so the first row is the one wanted.
        // When none is left in that direction, the field is set to an end value and the same query
        // runs again, as chave reads the field anew. With COBRANCA and FISCAL stored, next from
        // FISCAL finds nothing, the field becomes blanks, and the second query gives COBRANCA. If
        // that is empty too, no row is shown.
        LeituraCFT([&] {
            db::Recordset rs = banco().snapshot(sql, chave());
            if (rs.eof()) {
                txtIdent->setText(anterior ? QString(20, 'Z') : QString(20, ' '));
                rs = banco().snapshot(sql, chave());
            }
            if (!rs.eof()) mostraCarregada([&] { mostraLinha(rs); });
            return true;
        });
        txtIdent->setFocus();
    }

    void carregaGrade() {
        const bool seguiu = CarregaGrade(this, 2, {{u("Identificação")}, {u("Descrição")}}, [&](LoteLinhas& lote) {
            db::Recordset rs = banco().snapshot("SELECT AMAIL_IDENTIFICA, AMAIL_E_MAIL_WWW FROM SUPAMAIL WHERE "
                                                "AMAIL_TIPO = ? AND AMAIL_CODIGO = ? AND AMAIL_ACESSO = ' ' ORDER BY "
                                                "AMAIL_IDENTIFICA",
                                                {empresa_.tipo, empresa_.codigo});
            // Space for the rows is set aside once, before the loop.
            lote.reserva(rs.recordCount());
            for (; !rs.eof(); rs.moveNext()) {
                lote.novaLinha();
                // The identification is put in the grid as stored, since choosing the row takes it
                // back to the key field.
                lote.celula(0, 1, rs["AMAIL_IDENTIFICA"].toString());
                lote.celula(1, 1, SemBrancosFinais(rs["AMAIL_E_MAIL_WWW"].toString()));
            }
        });
        // The finishing step is left out when the load did not go through.
        if (seguiu) TerminaGrade(*grdconsulta, 2, 1);
    }

    EmpresaSateliteCFT empresa_;
    QLineEdit *txtIdent, *txtEMail;
    QLabel* lblIdent;
    FlexGrid* grdconsulta;
    // Descending first, then each way in turn.
    OrdemGrade ordem_{OrdemGrade::Textos(2)};
    // Address as it will be stored, set by valida and used by escreve for insertion and change.
    QString email_;
};

// Registers the form at static initialization under this name.
const RegisterForm<frmOutDad> registraOutDad("frmOutDad");

} // namespace
} // namespace zeko::registers
