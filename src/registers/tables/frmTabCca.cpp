// "Grupo de Categorias": the groups the financial categories are classed
// into, shared by every company.
#include "common/ui/Cadastro.h"
#include "common/ui/CadastroTabela.h"
#include "platform/ui/FormRegistry.h"

#include <QLineEdit>

namespace zeko::registers {
namespace {

// Keeps the groups of financial categories as a plain code and name table. The definition supplies
// table, fields, grid and the column of Categoria that stores the group, and CadastroTabela is
// built from it. The one addition is a check that the name is filled in.
const ui::DefTabela DefCca{
    .nome = "frmTabCca",
    .titulo = "Grupo de Categoria",
    .funcao = "1142",
    .tabela = "ClasseCategoria",
    .colunaChave = "Codigo",
    .largura = 2,
    .rotuloChave = "Grupo de Categoria",
    .dicaChave = "Informe o Código de Grupo de Categoria. F2 - Consulta Grupos de Categorias",
    .msgChaveInvalida = "Código inválido, deverá ser informado.",
    .tituloPicker = "Selecione um Grupo de Categoria",
    .colunaNomePicker = "Nome",
    .dicaIncluir = "Incluir um novo Grupo de Categoria",
    .dicaAlterar = "Alterar os dados de Grupo de Categoria",
    .dicaExcluir = "Excluir um Grupo de Categoria",
    .campos = {{"txtDescrição", "Descrição", "Nome", 30, "Descrição do Grupo de Categoria"}},
    .grade = {{"Grupo de Categoria", "Codigo"}, {"Descrição", "Nome"}},
    .guardas = {{"Categoria", "Classe"}},
    .msgExclusao = "Grupo não pode ser excluído, há registros associados a ele.",
    .dicaGrade = "Selecione o registro para alteração, selecione a coluna para ordenação. F2-Copia seleção",
};

class frmTabCca : public ui::CadastroTabela {
public:
    explicit frmTabCca(QWidget* parent = nullptr) : CadastroTabela(DefCca, parent) {}

protected:
    // A group needs its name.
    bool validaProprios() override {
        // The text is trimmed for the test only, so a name made of spaces is refused while a valid
        // one is kept as typed. The warning carries the field that has to be corrected.
        if (campo("txtDescrição")->text().trimmed().isEmpty())
            return ui::Aviso(QString::fromUtf8("Descrição inválida, não pode estar em branco"), campo("txtDescrição"));
        return true;
    }
};
const ui::RegisterForm<frmTabCca> registraCca("frmTabCca");

} // namespace
} // namespace zeko::registers
