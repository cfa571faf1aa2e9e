#include "common/Sessao.h"
#include "platform/db/Database.h"

namespace zeko {

Sessao::Sessao() = default;
Sessao::~Sessao() = default;
Sessao::Sessao(Sessao&&) noexcept = default;
Sessao& Sessao::operator=(Sessao&&) noexcept = default;

Sessao& sessao() {
    static Sessao s;
    return s;
}

db::Database& banco() {
    Sessao& s = sessao();
    if (!s.BancoDados) throw db::DbError(3420, "Object invalid or no longer set.", "Sessao");
    return *s.BancoDados;
}

bool Sessao::setField(const QString& name, const QString& value) {
    const QHash<QString, QString*> texts = {
        {"ConexaoString", &ConexaoString},
        {"UsuarioMatricula", &UsuarioMatricula},
        {"ConexaoUsuarioBanco", &ConexaoUsuarioBanco},
        {"UsuarioNivel", &UsuarioNivel},
        {"ConexaoArquivo", &ConexaoArquivo},
        {"ConexaoMarcaChamada", &ConexaoMarcaChamada},
        {"EmpresaCodigo", &EmpresaCodigo},
        {"EmpresaNome", &EmpresaNome},
        {"EmpresaNomeAbrev", &EmpresaNomeAbrev},
        {"EmpresaMoeda", &EmpresaMoeda},
        {"EmpresaTipoCFT", &EmpresaTipoCFT},
        {"EmpresaCodigoCFT", &EmpresaCodigoCFT},
        {"EmpresaEndCobranca", &EmpresaEndCobranca},
        {"EmpresaEndPagamento", &EmpresaEndPagamento},
        {"EmpresaUsaVxi", &EmpresaUsaVxi},
        {"UsuarioOpcaoCascata", &UsuarioOpcaoCascata},
        {"UsuarioOpcaoReajuste", &UsuarioOpcaoReajuste},
        {"ConexaoServidor", &ConexaoServidor},
        {"ConexaoSeparadorDecimal", &ConexaoSeparadorDecimal},
        {"ConexaoRotinasEspecificas", &ConexaoRotinasEspecificas},
        {"PastaAnexos", &PastaAnexos},
        {"ConsultaSql", &ConsultaSql},
        {"ConsultaTitulo", &ConsultaTitulo},
        {"TelaAtivaNome", &TelaAtivaNome},
        {"TelaAtivaTitulo", &TelaAtivaTitulo},
        {"EmpresaMascaraConta", &EmpresaMascaraConta},
    };
    if (auto it = texts.constFind(name); it != texts.constEnd()) {
        // The user id always has its key width once filled.
        **it = name == "UsuarioMatricula" ? value.leftJustified(15) : value;
        return true;
    }
    const bool flag = value == "1" || value.compare("true", Qt::CaseInsensitive) == 0 ||
                      value.compare("S", Qt::CaseInsensitive) == 0;
    if (name == "UsuarioPorFuncao") UsuarioPorFuncao = flag;
    else if (name == "PopupAtualizarContas") PopupAtualizarContas = flag;
    else if (name == "PopupAtualizarClassificacao") PopupAtualizarClassificacao = flag;
    else if (name == "TelaFatorX") TelaFatorX = value.toFloat();
    else if (name == "TelaFatorY") TelaFatorY = value.toFloat();
    else return false;
    return true;
}

void Sessao::reset() {
    BancoDados.reset();
    Sessao fresh;
    *this = std::move(fresh);
}

} // namespace zeko
