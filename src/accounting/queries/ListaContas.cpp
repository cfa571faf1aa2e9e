#include "accounting/queries/ListaContas.h"

#include "common/Dialeto.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "platform/db/Database.h"

namespace zeko::accounting {

QString CodigoListaContas(const QString& texto) {
    return SemAspas(texto).leftJustified(10, ' ', true);
}

QString RecusaListaContas(db::Database& banco, const QString& empresa, const QString& plano, const QString& codigo) {
    if (codigo.trimmed().isEmpty())
        return QString::fromUtf8("Código de Consulta/Relatório inválido, não pode estar em branco.");
    if (banco.snapshot("SELECT RELATORIO FROM CCRELATORIO WHERE CODIGOEMP = ? AND RELATORIO = ?", {empresa, codigo})
            .eof())
        return QString::fromUtf8("Código de Consulta/Relatório não cadastrado, verifique e corrija.");
    if (banco.snapshot("SELECT CODIGOCONTA FROM CCRELATORIODET WHERE CODIGOEMP = ? AND RELATORIO = ? "
                       "AND CODIGOPLANO = ? ORDER BY 1",
                       {empresa, codigo, plano})
            .eof())
        return QString::fromUtf8("Código de Consulta/Relatório não possui Contas associadas para o plano de contas "
                                 "informado, verifique e corrija.");
    return {};
}

void AbrePickerListas() {
    ui::AbrePicker("frmGridAll", QString::fromUtf8("Selecione um Código de Consulta/Relatório"), SqlPickerListas,
                   {sessao().EmpresaCodigo});
}

QString LegendaConsulta(const QString& titulo) {
    return titulo + " - " + sessao().UsuarioMatricula.trimmed() + " (" + sessao().EmpresaNomeAbrev + ") - " +
           ObtemDataHoraServidor().toString("dd/MM/yyyy HH:mm:ss");
}

} // namespace zeko::accounting
