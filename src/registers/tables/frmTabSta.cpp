// "Status da Aplicação": the status codes an application carries, shared by
// every company.
#include "common/ui/CadastroTabela.h"
#include "platform/ui/FormRegistry.h"

namespace zeko::registers {
namespace {

// The key is one character wide, and the two texts take up to 80 and 20. ASTAP_DESCRICAO is
// spelled out in the picker, in campos and in grade, so a renamed column has to change in all of
// them. Designated initialisers must follow the order in which DefTabela declares its members.
const ui::DefTabela DefSta{
    .nome = "frmTabSta",
    .titulo = "Status da Aplicação",
    .funcao = "1144",
    .tabela = "GRLASTAP",
    .colunaChave = "ASTAP_CODIGO",
    .largura = 1,
    .rotuloChave = "Status",
    .dicaChave = "Sigla do Status da Aplicação. F2 - Consulta Status da Aplicação",
    .msgChaveInvalida = "Código de status inválido, verifique e corrija",
    .tituloPicker = "Selecione um Status",
    .colunaNomePicker = "ASTAP_DESCRICAO",
    .dicaIncluir = "Incluir um novo Status para a Aplicação",
    .dicaAlterar = "Alterar os dados do Status da Aplicação",
    .dicaExcluir = "Excluir um Status da Aplicação",
    .campos = {{"txtDescrição", "Descrição", "ASTAP_DESCRICAO", 80, "Descrição do Status da Aplicação"},
               {"txtDescriçãoAbrev", "Descrição Abreviada", "ASTAP_ABREVIADA", 20,
                "Descrição Abreviada do Status da Aplicação"}},
    .grade = {{"Status", "ASTAP_CODIGO"}, {"Descrição", "ASTAP_DESCRICAO"}, {"Desc. Abreviada", "ASTAP_ABREVIADA"}},
    .guardas = {{"GRLAAPLC", "AAPLC_STATUS"}},
    .msgExclusao = "Status não pode ser excluído, há registros associados a ele.",
};

// Adds no behaviour of its own: the base class works from DefSta, which has static storage and so
// outlives the windows built on it.
class frmTabSta : public ui::CadastroTabela {
public:
    explicit frmTabSta(QWidget* parent = nullptr) : CadastroTabela(DefSta, parent) {}
};
// Constructed during static initialisation, under the same name as DefSta.nome.
const ui::RegisterForm<frmTabSta> registraSta("frmTabSta");

} // namespace
} // namespace zeko::registers
