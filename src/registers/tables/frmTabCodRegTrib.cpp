// "Cadastro de Tipo de Registro Especial de Tributação": the special tax regimes
// an NFS-e declares (CodRegTrib, shared by every company), each with the code
// the municipal remittance carries for it. Units name a regime; the database
// refuses to delete one that a unit still names.
#include "common/Textos.h"
#include "common/ui/CadastroTabela.h"
#include "platform/ui/FormRegistry.h"

#include <QLineEdit>

namespace zeko::registers {
namespace {

const ui::DefTabela DefRegTrib{
    .nome = "frmTabCodRegTrib",
    .titulo = "Cadastro de Tipo de Registro Especial de Tributação",
    .funcao = "1141237",
    .tabela = "CodRegTrib",
    .colunaChave = "Codigo",
    .largura = 2,
    .rotuloChave = "Código",
    .dicaChave = "Código do Tipo de Registro Especial de Tributação. F2 - Consulta Tipos de Registro Especial de "
                 "Tributação",
    .msgChaveInvalida = "Código inválido, deverá ser informado",
    .tituloPicker = "Selecione um Tipo de Registro Especial de Tributação",
    .colunaNomePicker = "Descricao",
    .dicaIncluir = "Incluir um novo Tipo de Registro Especial de Tributação no cadastro",
    .dicaAlterar = "Alterar os dados de um Tipo de Registro Especial de Tributação no cadastro",
    .dicaExcluir = "Excluir os dados de um Tipo de Registro Especial de Tributação do cadastro",
    .campos = {{"txtNome", "Descrição", "Descricao", 80,
                "Descrição do Tipo de Registro Especial de Tributação (até 80 caracteres)"},
               {"txtCodRemessa", "Cod. Remessa (NFS-e)", "CodRemessa", 2,
                "Código do Tipo de Registro Especial de Tributação a ser usado na remessa (NFS-e)", false}},
    .grade = {{"Código", "Codigo"}, {"Descrição", "Descricao"}, {"Cod. de Remessa", "CodRemessa"}},
    .msgExclusao = "Registro não pode ser excluído, há registros associados a ele",
    .msgDescricaoVazia = "Descrição inválida, não pode estar em branco",
};

class frmTabCodRegTrib : public ui::CadastroTabela {
public:
    explicit frmTabCodRegTrib(QWidget* parent = nullptr) : CadastroTabela(DefRegTrib, parent) {}

protected:
    // A regime saved without a remittance code is sent under its own code.
    bool validaProprios() override {
        QLineEdit* remessa = campo("txtCodRemessa");
        if (remessa->text().trimmed().isEmpty()) remessa->setText(txtCodigo->text());
        return true;
    }
    QString msgBloqueado(ui::Operacao) const override {
        return QString::fromUtf8("Impossível gravar dados, Registro está bloqueado por outro usuário");
    }
};
const ui::RegisterForm<frmTabCodRegTrib> registro("frmTabCodRegTrib");

} // namespace
} // namespace zeko::registers
