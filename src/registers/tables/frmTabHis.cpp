// The company's standard history texts.
#include "common/ui/CadastroTabela.h"
#include "platform/ui/FormRegistry.h"

namespace zeko::registers {
namespace {

const ui::DefTabela DefHis{
    .nome = "frmTabHis",
    .titulo = "Cadastro de Históricos",
    .funcao = "1147",
    .tabela = "HISTORICO",
    .colunaChave = "Codigo",
    .largura = 3,
    .rotuloChave = "Código do Histórico",
    .dicaChave = "Código do Histórico (de 001 até 999). F2 - Consulta Códigos de Históricos ",
    .msgChaveInvalida = "Código inválido, deve ser > 0 e < 1000",
    .tituloPicker = "Selecione um Histórico",
    .colunaNomePicker = "Nome",
    .dicaIncluir = "Incluir um nova Histórico no cadastro",
    .dicaAlterar = "Alterar os dados de um Histórico no cadastro",
    .dicaExcluir = "Excluir os dados de um Histórico do cadastro",
    .campos = {{"txtNome", "Descrição", "Nome", 30, "Descrição do Histórico (até 30 caracteres)"}},
    .grade = {{"Código", "Codigo"}, {"Descrição", "Nome"}},
    // Nothing is counted before the delete: the database refuses a history
    // that a document type, the posting rules or an apportionment rule names.
    .msgExclusao = "Registro não pode ser excluído, há registros associados a ele",
    .colunaEmpresa = "CodigoEmp",
    .chaveCopia = "HISTORICO",
    .tituloCopia = "TABELA DE HISTÓRICO PADRÃO",
    .msgDescricaoVazia = "Descrição inválida, não pode estar em branco",
    .chaveNumerica = true,
};

class frmTabHis : public ui::CadastroTabela {
public:
    explicit frmTabHis(QWidget* parent = nullptr) : CadastroTabela(DefHis, parent) {}
};
const ui::RegisterForm<frmTabHis> registraHis("frmTabHis");

} // namespace
} // namespace zeko::registers
