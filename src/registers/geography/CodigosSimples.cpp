// The four small code registers shared by all companies: sales zones, party
// status, follow-up status and signer qualifications.
#include "registers/geography/CadastroTabela.h"

#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "platform/ui/FormRegistry.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::registers {

namespace {

// Each register here is a plain record handed to CadastroTabela by a constructor, with no SQL of
// its own. It runs from the form's name and title through the table, key column and texts to the
// fields, the flags (none here), the grid columns and the places where the code is used. A column
// can stand in several of these lists: renaming AZONA_DESCRICAO means changing the description
// column, the field and the grid column together.
const DefTabela DefZat{
    "frmTabZat", "Cadastro de Zona de Atuação", "1156", "GRLAZONA", "AZONA_CODIGO", 2, "Zona Atuação",
    "Sigla da Zona de Atuação. F2 - Consulta Zonas de Atuação", "Código de zona de atuação inválido ",
    "Selecione uma Zona de Atuação", "AZONA_DESCRICAO", "Incluir uma nova Zona de Atuação",
    "Alterar os dados da Zona de Atuação", "Excluir uma Zona de Atuação",
    {{"txtDescrição", "Descrição", "AZONA_DESCRICAO", 80, "Descrição da Zona de Atuação"},
     {"txtDescriçãoAbrev", "Descrição Abreviada", "AZONA_ABREVIADA", 20, "Descrição Abreviada da Zona de Atuação"}},
    {},
    {{"Tipo", "AZONA_CODIGO"}, {"Descrição", "AZONA_DESCRICAO"}, {"Desc. Abreviada", "AZONA_ABREVIADA"}},
    {{"SUPADREP", "ADREP_ZONA_ATUA"}},
    "Zona de atuação não pode ser excluída, há registros associados a ela."};

// Unlike the zones, a company status carries a flag, kept in ASTEM_INATIVO and shown again as the
// fourth grid column. The name "chkInativo" is also the key by which frmTabSte fetches the box, so
// the two strings must stay equal. The pair SUPAEMPR and AEMPR_STATUS belongs to the refusal text
// below it: a status that companies still carry is not to be deleted.
const DefTabela DefSte{
    "frmTabSte", "Status da Empresa", "1158", "GRLASTEM", "ASTEM_CODIGO", 2, "Status",
    "Sigla do Status da Empresa. F2 - Consulta Status de Empresa",
    "Código de status de empresa inválido, verifique e corrija", "Selecione um Status da Empresa", "ASTEM_DESCRICAO",
    "Incluir um novo Status para Empresas", "Alterar os dados do Status da Empresa", "Excluir um Status da Empresa",
    {{"txtDescrição", "Descrição", "ASTEM_DESCRICAO", 80, "Descrição do Status da Empresa"},
     {"txtDescriçãoAbrev", "Descrição Abreviada", "ASTEM_ABREVIADA", 20, "Descrição Abreviada do Status da Empresa"}},
    {{"chkInativo", "Status Inativo", "ASTEM_INATIVO", "Selecione se este status determina desativação da Empresa."}},
    {{"Status", "ASTEM_CODIGO"}, {"Descrição", "ASTEM_DESCRICAO"}, {"Desc. Abreviada", "ASTEM_ABREVIADA"},
     {"Inativo", "ASTEM_INATIVO", 4}},
    {{"SUPAEMPR", "AEMPR_STATUS"}},
    "Status não pode ser excluído, há registros associados a ele."};

// Here the caption and the column say opposite things: the box reads "Status Inativo" while the
// column is ATIVO and the grid heads it "Ativo". The closing true of the flag entry, absent in
// DefSte where both say inactive, marks that difference. Keep it when copying one definition from
// the other.
const DefTabela DefSth{
    "frmTabSth", "Status de Histórico de Empresas", "11510", "STATUSHCOB", "Codigo", 2, "Status",
    "Sigla do Status. F2 - Consulta Status", "Código de status inválido, verifique e corrija.", "Selecione um Status",
    "Descricao", "Incluir um novo Status", "Alterar os dados do Status", "Excluir um Status",
    {{"txtDescrição", "Descrição", "Descricao", 30, "Descrição do Status"}},
    {{"chkInativo", "Status Inativo", "ATIVO", "Selecione para considerar registros associados desativados.", true}},
    {{"Status", "Codigo"}, {"Descrição", "Descricao"}, {"Ativo", "ATIVO", 4}},
    {{"HISTCOBRANCA", "STATUS"}},
    "Status não pode ser excluído, há registros associados a ele."};

// This record ends with two refusal texts where the others have one, a long one naming the
// register and a short one. The description may not stay blank, a rule the record cannot express
// and frmTabQualAssinante adds in code.
const DefTabela DefQual{
    "frmTabQualAssinante", "Códigos de Qualificação do Assinante (DNRC)", "11512", "QUALASSINANTE", "Codigo", 3,
    "Código", "Código de Qualificação do Assinante (DNRC)",
    "Código de Qualificação do Assinante (DNRC) inválido, verifique e corrija ",
    "Selecione um Código de Qualificação do Assinante (DNRC)", "Descricao",
    "Incluir um Código de Qualificação do Assinante (DNRC)", "Alterar os dados da Qualificação do Assinante (DNRC)",
    "Excluir um Código de Qualificação do Assinante (DNRC)",
    {{"txtDescrição", "Descrição", "Descricao", 70, "Descrição da Qualificação do Assinante (DNRC)"},
     {"txtDescAbrev", "Abreviada", "ABREVIADA", 30, "Descrição abreviada da qualificação"}},
    {},
    {{"Código", "Codigo"}, {"Descrição", "Descricao"}, {"Desc. Abrev.", "ABREVIADA"}},
    {{"PARAMCONTABIL", "QUALASSINANTE"}},
    "Código de Qualificação do Assinante (DNRC) não pode ser excluído, há registros associados a ele",
    "Código não pode ser excluído, há registros associados a ele."};

// The regions group the states: GRLAUFED, the table from which JanelaCep fills its list of states,
// holds the region code in REGIAO_UF. A region that a state still names is therefore refused with
// the last text.
const DefTabela DefRegiao{
    "frmTabRegiaoUF", "Cadastro de Região da Unidade de Federação", "1152", "GRLAREGI", "REGIAO_UF", 15, "Região",
    "Sigla da Região, F2 - Consulta Regiões.", "Código de Região inválido, não pode ser brancos.",
    "Selecione uma Região", "DESCRICAO_REGIAO", "Incluir uma nova Região", "Alterar os dados de uma Região",
    "Excluir uma Região",
    {{"txtDescrição", "Descrição", "DESCRICAO_REGIAO", 80, "Descrição da Região"},
     {"txtDescriçãoAbrev", "Descrição Abreviada", "ABREVIADA_REGIAO", 20, "Descrição Abreviada da Região"}},
    {},
    {{"Código", "REGIAO_UF"}, {"Descrição", "DESCRICAO_REGIAO"}, {"Desc. Abrev.", "ABREVIADA_REGIAO"}},
    {{"GRLAUFED", "REGIAO_UF"}},
    "Região não pode ser excluída, há registros associados a ele."};

class frmTabZat : public CadastroTabela {
public:
    explicit frmTabZat(QWidget* p = nullptr) : CadastroTabela(DefZat, p) {}
};

// The flag comes after the buttons in the tab order (Enter still reaches it
// from the short description).
class frmTabSte : public CadastroTabela {
public:
    explicit frmTabSte(QWidget* p = nullptr) : CadastroTabela(DefSte, p) {
        // This can run only after the base constructor, which has to have built both the button
        // and the box. The name must match the flag entry in DefSte.
        setTabOrder(cmdProximo, flag("chkInativo"));
    }
};

// Its definition has a flag too, but the tab order is left as the base class sets it.
class frmTabSth : public CadastroTabela {
public:
    explicit frmTabSth(QWidget* p = nullptr) : CadastroTabela(DefSth, p) {}
};

class frmTabRegiaoUF : public CadastroTabela {
public:
    explicit frmTabRegiaoUF(QWidget* p = nullptr) : CadastroTabela(DefRegiao, p) {}
};

// A qualification needs a description.
class frmTabQualAssinante : public CadastroTabela {
public:
    explicit frmTabQualAssinante(QWidget* p = nullptr) : CadastroTabela(DefQual, p) {}

protected:
    // Adds the one check the definition cannot state. The text is trimmed first, so a description
    // of blanks counts as empty just as a missing one does; returning false refuses the entry.
    bool validaProprios() override {
        if (!campo("txtDescrição")->text().trimmed().isEmpty()) return true;
        ui::Aviso(QString::fromUtf8("Descrição inválida, não pode estar em branco"), nullptr);
        // The warning is given no field of its own, and the focus goes to the code, not to the
        // empty description.
        txtCodigo->setFocus();
        return false;
    }
};

// These objects register the forms while the program loads, before any window exists. Each string
// is the same one that opens the matching definition, so a renamed form has to change in both
// places.
const ui::RegisterForm<frmTabZat> registraZat("frmTabZat");
const ui::RegisterForm<frmTabSte> registraSte("frmTabSte");
const ui::RegisterForm<frmTabSth> registraSth("frmTabSth");
const ui::RegisterForm<frmTabQualAssinante> registraQual("frmTabQualAssinante");
const ui::RegisterForm<frmTabRegiaoUF> registraRegiao("frmTabRegiaoUF");

} // namespace

} // namespace zeko::registers
