// The four small code registers shared by all companies: sales zones, party
// status, follow-up status and signer qualifications.
#include "common/ui/CadastroTabela.h"

#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "platform/ui/FormRegistry.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::registers {

using ui::CadastroTabela;
using ui::DefTabela;

namespace {

// Keeps five short code tables, each described by a constant definition and edited through a thin
// form over CadastroTabela. A definition names the table, its key, the text fields, any flags, the
// grid columns and the places that store the key, and the form passes it to the base constructor.
// Two forms add something of their own: the company status changes its tab order and the signer
// qualification checks its description. Field and flag names double as lookup keys, so campo() and
// flag() must be given the same text as the definition, accents included.
const DefTabela DefZat{
    .nome = "frmTabZat",
    .titulo = "Cadastro de Zona de Atuação",
    .funcao = "1156",
    .tabela = "GRLAZONA",
    .colunaChave = "AZONA_CODIGO",
    .largura = 2,
    .rotuloChave = "Zona Atuação",
    .dicaChave = "Sigla da Zona de Atuação. F2 - Consulta Zonas de Atuação",
    .msgChaveInvalida = "Código de zona de atuação inválido ",
    .tituloPicker = "Selecione uma Zona de Atuação",
    .colunaNomePicker = "AZONA_DESCRICAO",
    .dicaIncluir = "Incluir uma nova Zona de Atuação",
    .dicaAlterar = "Alterar os dados da Zona de Atuação",
    .dicaExcluir = "Excluir uma Zona de Atuação",
    .campos = {
        {"txtDescrição", "Descrição", "AZONA_DESCRICAO", 80, "Descrição da Zona de Atuação"},
        {"txtDescriçãoAbrev", "Descrição Abreviada", "AZONA_ABREVIADA", 20, "Descrição Abreviada da Zona de Atuação"},
    },
    .grade = {
        {"Tipo", "AZONA_CODIGO"},
        {"Descrição", "AZONA_DESCRICAO"},
        {"Desc. Abreviada", "AZONA_ABREVIADA"},
    },
    .guardas = {{"SUPADREP", "ADREP_ZONA_ATUA"}},
    .msgExclusao = "Zona de atuação não pode ser excluída, há registros associados a ela.",
};

const DefTabela DefSte{
    .nome = "frmTabSte",
    .titulo = "Status da Empresa",
    .funcao = "1158",
    .tabela = "GRLASTEM",
    .colunaChave = "ASTEM_CODIGO",
    .largura = 2,
    .rotuloChave = "Status",
    .dicaChave = "Sigla do Status da Empresa. F2 - Consulta Status de Empresa",
    .msgChaveInvalida = "Código de status de empresa inválido, verifique e corrija",
    .tituloPicker = "Selecione um Status da Empresa",
    .colunaNomePicker = "ASTEM_DESCRICAO",
    .dicaIncluir = "Incluir um novo Status para Empresas",
    .dicaAlterar = "Alterar os dados do Status da Empresa",
    .dicaExcluir = "Excluir um Status da Empresa",
    .campos = {
        {"txtDescrição", "Descrição", "ASTEM_DESCRICAO", 80, "Descrição do Status da Empresa"},
        {"txtDescriçãoAbrev", "Descrição Abreviada", "ASTEM_ABREVIADA", 20, "Descrição Abreviada do Status da Empresa"},
    },
    .flags = {{"chkInativo", "Status Inativo", "ASTEM_INATIVO", "Selecione se este status determina desativação da Empresa."}},
    .grade = {
        {"Status", "ASTEM_CODIGO"},
        {"Descrição", "ASTEM_DESCRICAO"},
        {"Desc. Abreviada", "ASTEM_ABREVIADA"},
        {"Inativo", "ASTEM_INATIVO", 4},
    },
    .guardas = {{"SUPAEMPR", "AEMPR_STATUS"}},
    .msgExclusao = "Status não pode ser excluído, há registros associados a ele.",
};

// The check box says "Inativo" while its column is ATIVO, and the grid heads that same column
// "Ativo", so box and column read in opposite senses. The closing true sets this flag apart from
// the one in DefSte, whose label and column agree; change label, column and that value together.
const DefTabela DefSth{
    .nome = "frmTabSth",
    .titulo = "Status de Histórico de Empresas",
    .funcao = "11510",
    .tabela = "STATUSHCOB",
    .colunaChave = "Codigo",
    .largura = 2,
    .rotuloChave = "Status",
    .dicaChave = "Sigla do Status. F2 - Consulta Status",
    .msgChaveInvalida = "Código de status inválido, verifique e corrija.",
    .tituloPicker = "Selecione um Status",
    .colunaNomePicker = "Descricao",
    .dicaIncluir = "Incluir um novo Status",
    .dicaAlterar = "Alterar os dados do Status",
    .dicaExcluir = "Excluir um Status",
    .campos = {{"txtDescrição", "Descrição", "Descricao", 30, "Descrição do Status"}},
    .flags = {{"chkInativo", "Status Inativo", "ATIVO", "Selecione para considerar registros associados desativados.", true}},
    .grade = {
        {"Status", "Codigo"},
        {"Descrição", "Descricao"},
        {"Ativo", "ATIVO", 4},
    },
    .guardas = {{"HISTCOBRANCA", "STATUS"}},
    .msgExclusao = "Status não pode ser excluído, há registros associados a ele.",
};

// The description is required by validaProprios of the form, not by this definition, so removing
// or renaming "txtDescrição" here breaks that check at run time and not when compiling.
const DefTabela DefQual{
    .nome = "frmTabQualAssinante",
    .titulo = "Códigos de Qualificação do Assinante (DNRC)",
    .funcao = "11512",
    .tabela = "QUALASSINANTE",
    .colunaChave = "Codigo",
    .largura = 3,
    .rotuloChave = "Código",
    .dicaChave = "Código de Qualificação do Assinante (DNRC)",
    .msgChaveInvalida = "Código de Qualificação do Assinante (DNRC) inválido, verifique e corrija ",
    .tituloPicker = "Selecione um Código de Qualificação do Assinante (DNRC)",
    .colunaNomePicker = "Descricao",
    .dicaIncluir = "Incluir um Código de Qualificação do Assinante (DNRC)",
    .dicaAlterar = "Alterar os dados da Qualificação do Assinante (DNRC)",
    .dicaExcluir = "Excluir um Código de Qualificação do Assinante (DNRC)",
    .campos = {
        {"txtDescrição", "Descrição", "Descricao", 70, "Descrição da Qualificação do Assinante (DNRC)"},
        {"txtDescAbrev", "Abreviada", "ABREVIADA", 30, "Descrição abreviada da qualificação"},
    },
    .grade = {
        {"Código", "Codigo"},
        {"Descrição", "Descricao"},
        {"Desc. Abrev.", "ABREVIADA"},
    },
    .guardas = {{"PARAMCONTABIL", "QUALASSINANTE"}},
    .msgExclusao = "Código de Qualificação do Assinante (DNRC) não pode ser excluído, há registros associados a ele",
    .msgRecusaServidor = "Código não pode ser excluído, há registros associados a ele.",
};

// States store this key in REGIAO_UF of GRLAUFED, which is the pair named in guardas. The width of
// 15 is repeated in the region field of the state register and in its lookup; widen all three
// together, or a longer region code could be registered here and not be entered for a state.
const DefTabela DefRegiao{
    .nome = "frmTabRegiaoUF",
    .titulo = "Cadastro de Região da Unidade de Federação",
    .funcao = "1152",
    .tabela = "GRLAREGI",
    .colunaChave = "REGIAO_UF",
    .largura = 15,
    .rotuloChave = "Região",
    .dicaChave = "Sigla da Região, F2 - Consulta Regiões.",
    .msgChaveInvalida = "Código de Região inválido, não pode ser brancos.",
    .tituloPicker = "Selecione uma Região",
    .colunaNomePicker = "DESCRICAO_REGIAO",
    .dicaIncluir = "Incluir uma nova Região",
    .dicaAlterar = "Alterar os dados de uma Região",
    .dicaExcluir = "Excluir uma Região",
    .campos = {
        {"txtDescrição", "Descrição", "DESCRICAO_REGIAO", 80, "Descrição da Região"},
        {"txtDescriçãoAbrev", "Descrição Abreviada", "ABREVIADA_REGIAO", 20, "Descrição Abreviada da Região"},
    },
    .grade = {
        {"Código", "REGIAO_UF"},
        {"Descrição", "DESCRICAO_REGIAO"},
        {"Desc. Abrev.", "ABREVIADA_REGIAO"},
    },
    .guardas = {{"GRLAUFED", "REGIAO_UF"}},
    .msgExclusao = "Região não pode ser excluída, há registros associados a ele.",
};

class frmTabZat : public CadastroTabela {
public:
    explicit frmTabZat(QWidget* p = nullptr) : CadastroTabela(DefZat, p) {}
};

// The flag comes after the buttons in the tab order (Enter still reaches it
// from the short description).
class frmTabSte : public CadastroTabela {
public:
    explicit frmTabSte(QWidget* p = nullptr) : CadastroTabela(DefSte, p) {
        // flag() finds the box by the name given in DefSte, so the two strings must match. The
        // call has to wait for the constructor body, when the base has already been built.
        setTabOrder(cmdProximo, flag("chkInativo"));
    }
};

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
    // Spaces alone count as an empty description, because the text is trimmed for the test; the
    // field itself is left as typed. On refusal the warning gets no field to return to, and the
    // focus is set on the key by the line after it.
    bool validaProprios() override {
        if (!campo("txtDescrição")->text().trimmed().isEmpty()) return true;
        ui::Aviso(QString::fromUtf8("Descrição inválida, não pode estar em branco"), nullptr);
        txtCodigo->setFocus();
        return false;
    }
};

// Objects of one source file are initialised in the order they are written, so these registrations
// stay below the definitions that the forms use. The registered string is the same as .nome in the
// matching definition; keep the two equal when renaming a form.
const ui::RegisterForm<frmTabZat> registraZat("frmTabZat");
const ui::RegisterForm<frmTabSte> registraSte("frmTabSte");
const ui::RegisterForm<frmTabSth> registraSth("frmTabSth");
const ui::RegisterForm<frmTabQualAssinante> registraQual("frmTabQualAssinante");
const ui::RegisterForm<frmTabRegiaoUF> registraRegiao("frmTabRegiaoUF");

} // namespace

} // namespace zeko::registers
