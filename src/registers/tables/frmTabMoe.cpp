// The currencies every company shares, the current company's default currency
// and, through "&Cotação", the dated quotes of the currency shown.
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/CadastroTabela.h"
#include "common/ui/Campos.h"
#include "common/ui/Formulario.h"
#include "common/ui/Satelite.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::registers {
namespace {

// Shared by DefMoe and by the in-use check in escreve, so both refusals show the same text.
const char* const MsgMoedaAssociada = "Moeda não pode ser excluída, há registros associados a ela.";

// Two of the grid sources, CODIGO and MOEDAEMP, are not columns of GRLAMOED but aliases made by
// the query in leGrade. Rename them in both places together.
const ui::DefTabela DefMoe{
    .nome = "frmTabMoe",
    .titulo = "Cadastro de Moedas/Cotação",
    .funcao = "1145",
    .tabela = "GRLAMOED",
    .colunaChave = "AMOED_CODIGO",
    .largura = 5,
    .rotuloChave = "Moeda",
    .dicaChave = "Informe a Sigla da Moeda. F2 - Consulta Moedas",
    .msgChaveInvalida = "Código de moeda inválido, não pode ser brancos.",
    .tituloPicker = "Selecione uma Moeda",
    .colunaNomePicker = "AMOED_DESCRICAO",
    .dicaIncluir = "Incluir um nova Moeda",
    .dicaAlterar = "Alterar os dados da Moeda",
    .dicaExcluir = "Excluir uma Moeda",
    .campos = {{"txtDescrição", "Descrição", "AMOED_DESCRICAO", 80, "Descrição da Moeda"},
               {"txtDescriçãoAbrev", "Descrição Abreviada", "AMOED_ABREVIADA", 20, "Descrição Abreviada da Moeda"}},
    .grade = {{"Moeda", "CODIGO"},
              {"Descrição", "AMOED_DESCRICAO"},
              {"Desc. Abreviada", "AMOED_ABREVIADA"},
              {"Moeda Padrão", "MOEDAEMP", 4}},
    .msgExclusao = MsgMoedaAssociada,
    .colunaFolga = 2,
};

// Adds a default-currency box and a quotes button to the table form that CadastroTabela drives
// from DefMoe. On a save, escreve writes the currency and, if the box is ticked, the company's
// default, and notes in gravouPadrao_ whether that second write took effect. aposGravar then
// copies the new default to the session, but only for a save that succeeded. mostraProprios reads
// the session to set the box, so the session must not run ahead of the database.
class frmTabMoe : public ui::CadastroTabela {
public:
    explicit frmTabMoe(QWidget* parent = nullptr);

protected:
    void mostraProprios(const db::Recordset& rs) override;
    void limpaProprios() override { chkPadrao->setChecked(false); }
    db::Recordset leGrade() override;
    // The one place that enables the button: quotes can be opened only for a currency that exists.
    void chaveVerificada(bool existe) override { cmdCotacao->setEnabled(existe); }
    void entrouChave() override {
        // The button is null until the constructor creates it, hence the test before use.
        if (cmdCotacao) cmdCotacao->setEnabled(false);
    }
    void preparaGravacao(ui::Operacao op) override {
        CadastroTabela::preparaGravacao(op);
        // Keeps the quotes form from being opened on a currency that is being written or deleted.
        cmdCotacao->setEnabled(false);
    }
    void escreve(ui::Operacao op) override;
    void aposGravar(ui::Operacao op, bool gravou) override;

private:
    // Cuts the key to the five characters that DefMoe sets as its width, so "ABCDEFG" gives
    // "ABCDE". Nothing is padded here, which is why comparisons go through AjustaLargura.
    QString sigla() const { return chaveAtual().left(5); }

    QCheckBox* chkPadrao = nullptr;
    QPushButton* cmdCotacao = nullptr;
    // The company's default was written by the save being committed.
    bool gravouPadrao_ = false;
};

frmTabMoe::frmTabMoe(QWidget* parent) : CadastroTabela(DefMoe, parent) {
    chkPadrao = new QCheckBox(u("Moeda Padrão"), this);
    chkPadrao->setObjectName(u("chkPadrão"));
    setDica(chkPadrao, u("Marque se esta for a Moeda Padrão do sistema"));
    // Each widget takes the next free row: the box goes on row n and the button on row n + 1.
    layout_->addWidget(chkPadrao, linhaLivre_++, 1);
    cmdCotacao = ui::CriaBotao(this, "cmdCotacao", "&Cotação", "Atualizar Cotação de Moedas");
    layout_->addWidget(cmdCotacao, linhaLivre_++, 0);
    // Enter goes from the abbreviated description to the box, and from the box on to saving.
    aoEnter(campo("txtDescriçãoAbrev"), [this] {
        chkPadrao->setFocus();
        return true;
    });
    aoEnter(chkPadrao, [this] {
        avancaParaGravar();
        return true;
    });
    connect(cmdCotacao, &QPushButton::clicked, this, [this] { ui::Satelite::abre("frmTabCot", this); });
    cmdCotacao->setEnabled(false);
    setTabOrder(campo("txtDescriçãoAbrev"), chkPadrao);
}

db::Recordset frmTabMoe::leGrade() {
    // The default flag is worked out per row, 'S' for the currency named in the current company's
    // Empresa row and 'N' for the rest. It comes from the database, not from the session value
    // that the box uses.
    return banco().snapshot(
        "SELECT AMOED_CODIGO AS CODIGO, AMOED_DESCRICAO, AMOED_ABREVIADA, "
        "CASE WHEN EXISTS (SELECT 1 FROM Empresa E WHERE E.Codigo = ? AND E.MOEDAPADRAO = GRLAMOED.AMOED_CODIGO) "
        "THEN 'S' ELSE 'N' END AS MOEDAEMP FROM GRLAMOED ORDER BY 1",
        {sessao().EmpresaCodigo});
}

// The box follows the session's default, which a committed default change updates.
void frmTabMoe::mostraProprios(const db::Recordset& rs) {
    txtCodigo->setText(rs["AMOED_CODIGO"].toString().left(5));
    // Both codes are brought to width 5 first, so a difference in padding alone does not leave the
    // box unticked.
    chkPadrao->setChecked(AjustaLargura(sessao().EmpresaMoeda, 5) == AjustaLargura(sigla(), 5));
}

void frmTabMoe::escreve(ui::Operacao op) {
    // Cleared first, so a flag left by an earlier save cannot reach aposGravar through a deletion
    // or an unticked box.
    gravouPadrao_ = false;
    if (op != ui::Operacao::Exclusao) {
        // The currency row is written before Empresa is pointed at it. The flag turns true only if
        // the UPDATE changed at least one row.
        CadastroTabela::escreve(op);
        // An unticked box leaves the company's default alone.
        if (chkPadrao->isChecked())
            gravouPadrao_ = banco().execute("UPDATE Empresa SET MOEDAPADRAO = ? WHERE Codigo = ?",
                                            {sigla(), sessao().EmpresaCodigo}) > 0;
        return;
    }
    // In use by payables, receivables, a chart or any company's default.
    const db::Recordset uso = banco().snapshot(
        "SELECT CASE WHEN EXISTS (SELECT 1 FROM DocumentoP WHERE Moeda = ?) "
        "OR EXISTS (SELECT 1 FROM DocumentoR WHERE Moeda = ?) OR EXISTS (SELECT 1 FROM PLANO WHERE MOEDA = ?) "
        "OR EXISTS (SELECT 1 FROM Empresa WHERE MOEDAPADRAO = ?) THEN 1 ELSE 0 END AS TITULOS FROM DUAL",
        {sigla(), sigla(), sigla(), sigla()});
    // The query over DUAL gives a single row holding 1 or 0. The code is bound four times, once
    // for each table tested.
    if (!uso.eof() && uso["TITULOS"].toInt() > 0) {
        ui::msgBox(u(MsgMoedaAssociada), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
        return;
    }
    // The system-wide default is kept in a general table, apart from the company defaults tested
    // above. RTRIM lets a stored code with trailing blanks still match, and if no row is found
    // this check does not block the deletion.
    const db::Recordset sistema = banco().snapshot(
        "SELECT ATABS_DESC_ABREV FROM GRLATABS WHERE ATABS_TABELA = 'PDRA' AND RTRIM(ATABS_CODIGO_ALFA) = ?",
        {QString("MOEDA")});
    if (!sistema.eof() && AjustaLargura(sistema["ATABS_DESC_ABREV"].toString(), 5) == AjustaLargura(sigla(), 5)) {
        ui::msgBox(u("Moeda não pode ser excluída por ser a moeda padrão do sistema."), ui::MsgButtons::Ok,
                   ui::MsgIcon::Exclamation);
        return;
    }
    // The currency and its quotes go together, or neither.
    banco().execute("DELETE FROM GRLAMOED WHERE AMOED_CODIGO = ?", {sigla()});
    banco().execute("DELETE FROM GRLACOTA WHERE ACOTA_MOEDA_COTA = ?", {sigla()});
}

void frmTabMoe::aposGravar(ui::Operacao op, bool gravou) {
    // Runs before the base handler, so anything redisplayed there sees the new default, and the
    // key is read before the base can change it. If the save failed, the session keeps the old
    // default.
    if (gravou && gravouPadrao_) sessao().EmpresaMoeda = sigla();
    gravouPadrao_ = false;
    CadastroTabela::aposGravar(op, gravou);
}

const ui::RegisterForm<frmTabMoe> registraMoe("frmTabMoe");

} // namespace
} // namespace zeko::registers
