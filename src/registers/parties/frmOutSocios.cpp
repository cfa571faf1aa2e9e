// "Sócios da Empresa": the partners of the party shown in the party register,
// each by its CNPJ or CPF, with name, telephone, e-mail and whether it takes part
// in credit analysis.
#include "registers/parties/SateliteCFT.h"
#include "registers/parties/SociosCFT.h"

#include "common/Formatacao.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Foco.h"
#include "common/ui/Formulario.h"
#include "common/ui/FrmCadastro.h"
#include "common/ui/Grade.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::registers {

using namespace zeko::ui;

namespace {

// Keeps the partners of one party, each a row of InfoSocioCFT. The party is fixed in empresa_ when
// the window opens; chave_ holds the partner's key and drives reading, navigation and deletion.
// Enter on the CNPJ or CPF, or a double click in the grid, runs verificaCnpj or verificaCpf, which
// pass what they found through aplica to mostra. To save, valida repeats both checks and leaves
// the approved record in socio_ for escreve, after which limpa empties the fields and reloads the
// grid.
class frmOutSocios : public FrmCadastro {
public:
    explicit frmOutSocios(QWidget* parent = nullptr) : FrmCadastro(parent) {
        setObjectName("frmOutSocios");
        Ampulheta ocupado;
        setWindowTitle(LegendaJanela(u("Sócios da Empresa")));
        // The key is a lambda, so each call takes the current chave_, and its three values follow
        // the order of .chaves. A CNPJ of zeros stands for no CNPJ, which is why mostraAtual then
        // goes to the CPF. The fields are cleared after a write whatever its result flag says.
        defineRegistro({.tabela = "InfoSocioCFT",
                        .chaves = {"TipoEmpresa", "CodigoEmpresa", "CNPJCPF"},
                        .chave = [this] { return db::Params{empresa_.tipo, empresa_.codigo, AjustaLargura(chave_, 14)}; },
                        .mostraAtual = [this] { txtCGC->text() != ZerosCnpj ? verificaCnpj() : verificaCpf(); },
                        .aposGravar = [this](Operacao, bool) { limpa(); },
                        .msgExclusao = u(MsgEmpresaAssociada)});
        auto* lay = new QGridLayout(this);
        // Has to come before limpa at the end of the constructor, because the grid is read with
        // empresa_.tipo and empresa_.codigo.
        empresa_ = AbreSateliteCFT(this, parent, lay, 0, 2, false, "cmdOutrosEndereços");
        const CamposMontados c = MontaCampos(
            this, lay, 1,
            {{.nome = "txtCGC", .rotulo = "CNPJ", .largura = 14, .dica = "Informe o CNPJ do sócio", .tipo = TipoCampo::Cnpj, .mascara = "@@.@@@.@@@/@@@@-##"},
             {.nome = "txtCPF", .rotulo = "CPF", .largura = 11, .dica = "Informe o CPF do sócio.", .tipo = TipoCampo::Cpf},
             {.nome = "txtNome", .rotulo = "Nome", .largura = 55, .dica = "Informe o nome do sócio"},
             {.nome = "txtTelefone", .rotulo = "Telefone", .largura = 20, .dica = "Informe o telefone de contato"},
             {.nome = "txtEMail", .rotulo = "E-mail", .largura = 60, .dica = "Informe o e-mail"}});
        // The member pointers have no value until this call, so the handlers and limpa can only
        // follow it.
        Liga(c, &txtCGC, "txtCGC", &txtCPF, "txtCPF", &txtNome, "txtNome", &txtTelefone, "txtTelefone",
             &txtEMail, "txtEMail");
        chkCredito = new QCheckBox(u("Análise de Crédito"), this);
        chkCredito->setObjectName("chkCredito");
        lay->addWidget(chkCredito, c.linha, 1);
        grdconsulta = criaGrade(lay, c.linha + 1, 3,
                                u("Selecione o sócio para alteração, selecione a coluna para ordenação. F2-Copia seleção"));
        const int fim = criaBotoes(lay, c.linha + 2,
                                   {.dicaIncluir = "Incluir um novo sócio no cadastro",
                                    .dicaAlterar = "Alterar os dados de um sócio no cadastro",
                                    .dicaExcluir = "Excluir um sócio do cadastro",
                                    .navegacao = true,
                                    .porLinha = 7});
        criaComentario(lay, fim, 3);
        navegacaoPropria([this] { navegaSocio(true); }, [this] { navegaSocio(false); });

        // These two checks also run from valida, so a value typed without pressing Enter is still
        // checked before it is saved.
        aoEnter(txtCGC, [this] { return verificaCnpj(); });
        aoEnter(txtCPF, [this] { return verificaCpf(); });
        aoEnter(txtNome, [this] { avanca(txtTelefone); return true; });
        aoEnter(txtTelefone, [this] { avanca(txtEMail); return true; });
        aoEnter(txtEMail, [this] { avancaParaGravar(); return true; });
        AoEntrar(this, txtCGC, [this] { carregaGrade(); });
        LigaGrade(grdconsulta, this, [this](int col) { ordem_.ordena(*grdconsulta, col); }, {});
        // mouseRow can be the heading row, or no data row at all; escolheLinha filters those out.
        connect(grdconsulta, &FlexGrid::dblClicked, this, [this] { escolheLinha(grdconsulta->mouseRow()); });
        // Comes last because it touches the fields, the check box and the grid, which must all
        // exist by then.
        limpa();
    }

private:
    // A confirmed identifier: the party's partner is shown, a new one takes the
    // name it has elsewhere.
    void aplica(const SocioLido& lido) {
        chave_ = lido.chave;
        chaveLida(lido.cadastrado, [&] { mostra(lido.socio); });
        // The proposed name is for a partner not yet registered here. During validation it is left
        // out, since it would overwrite the name the user has typed.
        if (!lido.cadastrado && !validando() && !lido.nomeProposto.isEmpty()) txtNome->setText(lido.nomeProposto);
    }

    // The routine works on the local cgc, and the field gets that value back only after the check
    // has passed. With zeros chave_ is left untouched and the focus goes to the CPF, which then
    // has to supply the key.
    bool verificaCnpj() {
        QString cgc = txtCGC->text();
        SocioLido lido;
        if (!PassaCFT(this, [&] { return VerificaCnpjSocio(empresa_.tipo, empresa_.codigo, cgc, &lido); })) return false;
        txtCGC->setText(cgc);
        if (cgc == ZerosCnpj) {
            avanca(txtCPF);
            return true;
        }
        aplica(lido);
        avanca(txtNome);
        return true;
    }

    // The CNPJ goes along with the CPF so that the two can be judged together. An empty lido.chave
    // means this check brought no key of its own, so the one already set by verificaCnpj stays in
    // force.
    bool verificaCpf() {
        QString cpf = txtCPF->text();
        SocioLido lido;
        if (!PassaCFT(this, [&] { return VerificaCpfSocio(empresa_.tipo, empresa_.codigo, txtCGC->text(), cpf, &lido); })) return false;
        txtCPF->setText(cpf);
        if (!lido.chave.isEmpty()) aplica(lido);
        avanca(txtNome);
        return true;
    }

    // The table has a single key column for both documents; DocumentosDoSocio splits it into the
    // two fields. chave_ is set here too, so navigation and deletion follow the partner on screen.
    void mostra(const SocioCFT& s) {
        chave_ = s.chave;
        QString cgc, cpf;
        DocumentosDoSocio(s.chave, cgc, cpf);
        txtCGC->setText(cgc);
        txtCPF->setText(cpf);
        txtNome->setText(s.nome);
        txtEMail->setText(s.email);
        txtTelefone->setText(s.telefone);
        chkCredito->setChecked(s.analisaCredito);
    }
    void mostraLinha(const db::Recordset& rs) override { mostra(SocioDaLinha(rs)); }

    // The CNPJ is checked before the CPF, as the second check reads the first field. The record is
    // built in a local variable and copied to socio_ only after ValidaSocio has passed, so a
    // refusal leaves the previous socio_ as it was.
    bool valida() override {
        if (!verificaCnpj() || !verificaCpf()) return false;
        SocioCFT s;
        s.tipo = empresa_.tipo;
        s.codigo = empresa_.codigo;
        s.nome = txtNome->text();
        s.telefone = txtTelefone->text();
        s.email = txtEMail->text();
        s.analisaCredito = chkCredito->isChecked();
        QString cgc = txtCGC->text(), cpf = txtCPF->text();
        if (!ValidaCFT(this, [&] { return ValidaSocio(s, cgc, cpf); })) return false;
        socio_ = s;
        return true;
    }

    // Inclusion and alteration store socio_, with the server's date and the user's registration.
    // Exclusion does not look at socio_: it removes the partner named by chave_.
    void escreve(Operacao op) override {
        switch (op) {
        case Operacao::Inclusao:
            IncluiSocio(socio_, HojeServidor(), sessao().UsuarioMatricula);
            break;
        case Operacao::Alteracao:
            AlteraSocio(socio_, HojeServidor(), sessao().UsuarioMatricula);
            break;
        case Operacao::Exclusao:
            ExcluiSocio(empresa_.tipo, empresa_.codigo, chave_);
            break;
        }
    }

    // The documents get zeros, not an empty text, because the checks compare with ZerosCnpj to
    // learn that there is no CNPJ. A new partner starts with credit analysis ticked.
    void limpa() override {
        DesabilitaBotoesCadastro(this);
        chave_.clear();
        txtCGC->setText(ZerosCnpj);
        txtCPF->setText(ZerosCpf);
        for (QLineEdit* e : {txtNome, txtTelefone, txtEMail}) e->clear();
        chkCredito->setChecked(true);
        carregaGrade();
        txtCGC->setFocus();
    }

    // Reads the nearest key below or above chave_. With two partners and the second on screen,
    // "next" finds nothing, chave_ becomes 14 blanks, and the same query then returns the first.
    void navegaSocio(bool anterior) {
        Ampulheta ocupado;
        const QString sql = anterior ? "SELECT * FROM InfoSocioCFT WHERE TipoEmpresa = ? AND CodigoEmpresa = ? AND "
                                       "CNPJCPF < ? ORDER BY CNPJCPF DESC"
                                     : "SELECT * FROM InfoSocioCFT WHERE TipoEmpresa = ? AND CodigoEmpresa = ? AND "
                                       "CNPJCPF > ? ORDER BY CNPJCPF";
        LeituraCFT([&] {
            db::Recordset rs = banco().snapshot(sql, chave());
            if (rs.eof()) {
                // chave() reads chave_, so the new limit must be in place before the second query.
                // Z sorts after the digits and a blank before them, which puts the limit beyond
                // either end of the numeric keys.
                chave_ = anterior ? QString(14, 'Z') : QString(14, ' ');
                rs = banco().snapshot(sql, chave());
            }
            if (!rs.eof()) mostraCarregada([&] { mostra(SocioDaLinha(rs)); });
            return true;
        });
        txtCGC->setFocus();
    }

    // Not a map: the row's CNPJ or CPF column decides which key field it fills.
    void escolheLinha(int r) {
        // Row 0 holds the headings.
        if (r < 1 || r >= grdconsulta->rows()) return;
        if (!grdconsulta->textMatrix(r, 0).isEmpty()) {
            // Column 0 shows the formatted CNPJ; the plain digits that the check and the key need
            // are in hidden column 8, and those of the CPF in column 9.
            chave_ = grdconsulta->textMatrix(r, 8);
            txtCGC->setText(chave_);
            txtCPF->setText(ZerosCpf);
            if (txtCGC->isEnabled()) verificaCnpj();
        } else if (!grdconsulta->textMatrix(r, 1).isEmpty()) {
            chave_ = grdconsulta->textMatrix(r, 9);
            txtCPF->setText(chave_);
            txtCGC->setText(ZerosCnpj);
            if (txtCPF->isEnabled()) verificaCpf();
        }
    }

    void carregaGrade() {
        // Of the 11 columns, the first eight have headings, the last of them blank, and the other
        // three carry keys for sorting and selection.
        const bool seguiu = CarregaGrade(
            this, 11,
            {{"CNPJ"}, {"CPF"}, {"Nome"}, {"Telefone"}, {"E-mail"}, {u("Analisa Crédito"), 2}, {u("Ult.Alteração"), 2}, {""}},
            [&](LoteLinhas& lote) {
                db::Recordset rs = banco().snapshot(
                    "SELECT CNPJCPF, Nome, Telefone, Email, AnalisaCredito, DataAtual, CodigoMatricula FROM "
                    "InfoSocioCFT WHERE TipoEmpresa = ? AND CodigoEmpresa = ? ORDER BY CNPJCPF",
                    {empresa_.tipo, empresa_.codigo});
                lote.reserva(rs.recordCount());
                for (; !rs.eof(); rs.moveNext()) {
                    lote.novaLinha();
                    const QString chave = SemBrancosFinais(rs["CNPJCPF"].toString());
                    // A CPF has 11 digits and a CNPJ 14, so the length tells them apart, but only
                    // once the trailing blanks are gone.
                    const bool cnpj = chave.size() > 11;
                    const QDate data = rs["DataAtual"].toDate();
                    lote.celula(0, 1, cnpj ? FormataCNPJ("0" + chave) : QString());
                    lote.celula(1, 1, cnpj ? QString() : FormataCPF(chave));
                    lote.celula(2, 1, SemBrancosFinais(rs["Nome"].toString()));
                    lote.celula(3, 1, SemBrancosFinais(rs["Telefone"].toString()));
                    lote.celula(4, 1, SemBrancosFinais(rs["Email"].toString()));
                    lote.celula(5, 2, rs["AnalisaCredito"].toString(), "W");
                    lote.celula(6, 2, data.isValid() ? DataBarras(data) : QString(), "99/99/9999");
                    lote.celula(7, 1, SemBrancosFinais(rs["CodigoMatricula"].toString()));
                    // The document a partner does not have is stored as zeros, so when sorting by
                    // that column those rows stay together.
                    lote.texto(8, cnpj ? chave : ZerosCnpj);
                    lote.texto(9, cnpj ? ZerosCpf : chave);
                    // As text, 20231231 sorts before 20240102, while 31/12/2023 would come after
                    // 02/01/2024.
                    lote.texto(10, data.isValid() ? data.toString("yyyyMMdd") : QString());
                }
            });
        // When the load did not go through, the column widths and the finishing step are skipped.
        if (!seguiu) return;
        for (int col = 8; col < 11; ++col) grdconsulta->setColWidth(col, 0);
        TerminaGrade(*grdconsulta, 8, 2);
    }

    EmpresaSateliteCFT empresa_;
    QLineEdit *txtCGC, *txtCPF, *txtNome, *txtTelefone, *txtEMail;
    QCheckBox* chkCredito;
    FlexGrid* grdconsulta;
    // CNPJ and CPF sort on their hidden digits, the date on its hidden yyyyMMdd.
    OrdemGrade ordem_{{{OrdemPor::Texto, 8}, {OrdemPor::Texto, 9}, {}, {}, {}, {}, {OrdemPor::Texto, 10}, {}}, true};
    // Plain digits of the partner's CNPJ or CPF, empty after limpa. navegaSocio also puts its
    // search limits here.
    QString chave_;
    // The record approved by the last successful valida, and the one escreve stores.
    SocioCFT socio_;
};

// The partners' button in frmTabCFT asks for the window by this same name.
const RegisterForm<frmOutSocios> registraOutSocios("frmOutSocios");

} // namespace
} // namespace zeko::registers
