// "Cadastro de Tipo de Comissão": the commission types every company shares. A
// type a representative still names is never deleted.
#include "common/ui/CadastroTabela.h"
#include "platform/ui/FormRegistry.h"

namespace zeko::registers {

namespace {

// guardas pairs the table SUPADREP with ADREP_TIPO_COMI, the column where a representative names
// its type, and msgExclusao is worded for that case. colunaEmpresa is not set and keeps the
// default DefTabela gives it. The ATICO_ columns recur in campos and grade, so a rename has to
// reach each place.
const ui::DefTabela DefTco{
    .nome = "frmTabTco",
    .titulo = "Cadastro de Tipo de Comissão",
    .funcao = "1157",
    .tabela = "GRLATICO",
    .colunaChave = "ATICO_CODIGO",
    .largura = 1,
    .rotuloChave = "Tipo Comissão",
    .dicaChave = "Sigla do Tipo de Comissão. F2 - Consulta Tipo de Comissão",
    .msgChaveInvalida = "Código de tipo de comissão inválido, verifique e corrija",
    .tituloPicker = "Selecione um Tipo de Comissão",
    .colunaNomePicker = "ATICO_DESCRICAO",
    .dicaIncluir = "Incluir um novo Tipo de Comissão",
    .dicaAlterar = "Alterar os dados do Tipo de Comissão",
    .dicaExcluir = "Excluir um Tipo de Comissão",
    .campos = {{"txtDescrição", "Descrição", "ATICO_DESCRICAO", 80, "Descrição do Tipo de Comissão"},
               {"txtDescriçãoAbrev", "Descrição Abreviada", "ATICO_ABREVIADA", 20,
                "Descrição Abreviada do Tipo de Comissão"}},
    .grade = {{"Tipo", "ATICO_CODIGO"}, {"Descrição", "ATICO_DESCRICAO"}, {"Desc. Abreviada", "ATICO_ABREVIADA"}},
    .guardas = {{"SUPADREP", "ADREP_TIPO_COMI"}},
    .msgExclusao = "Tipo de Comissão não pode ser excluído, há registros associados a ele.",
};

// Only binds DefTco to the generic window; a rule that the table cannot express would need an
// override here, as frmTabTrC does.
class frmTabTco : public ui::CadastroTabela {
public:
    explicit frmTabTco(QWidget* parent = nullptr) : CadastroTabela(DefTco, parent) {}
};

// The name repeats DefTco.nome, so the two change together.
const ui::RegisterForm<frmTabTco> registraTco("frmTabTco");

} // namespace

} // namespace zeko::registers
