/*
 * Holds the fixed description of each of the two programs and picks one by module code.
 */
#include "shell/Programas.h"

#include "shell/CarregaSessaoEmpresa.h"
#include "shell/MenuTabelas.h"

namespace zeko::shell {

const DefinicaoPrograma& DefinicaoDoPrograma(const QString& modulo) {
    // Built on the first call and kept until the process ends, so callers may hold the reference.
    // The values follow the member order of DefinicaoPrograma: the first list is separadorAntes,
    // the second ocultos.
    static const DefinicaoPrograma contabil{
        ModuloCtb,
        QStringLiteral("ZekoCtb"),
        QStringLiteral("Zeko Contabilidade"),
        &menuContabil,
        {QStringLiteral("mnuTabCtbAux")},
        {QStringLiteral("mnuAtualizarCadastro")},
        QString::fromUtf8("Parâmetros Contábeis não cadastrados corretamente, verifique e corrija antes de prosseguir."),
    };
    static const DefinicaoPrograma tabelas{
        ModuloTab,
        QStringLiteral("ZekoTab"),
        QStringLiteral("Zeko Tabelas"),
        &menuTabelas,
        {},
        {},
        QString::fromUtf8("Parâmetros não cadastrados corretamente, verifique e corrija antes de prosseguir."),
    };
    return modulo == ModuloTab ? tabelas : contabil;
}

} // namespace zeko::shell
