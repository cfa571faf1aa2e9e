/*
 * Holds the single session record of the process and gives access to it directly or by field name.
 * The tables pair names with member pointers, and setField and field search them in the same
 * order: texts, flags, then factors. banco hands out the database the session owns, so it must be
 * opened first. A reset empties the record in place.
 */
#include "common/Sessao.h"
#include "platform/db/Database.h"

namespace zeko {

// These are defaulted here rather than in the header because destroying the unique_ptr needs the
// complete Database type, which the header only declares forward.
Sessao::Sessao() = default;
Sessao::~Sessao() = default;
Sessao::Sessao(Sessao&&) noexcept = default;
Sessao& Sessao::operator=(Sessao&&) noexcept = default;

Sessao& sessao() {
    // Built on the first call and alive until the program ends. Its construction is thread-safe,
    // but nothing here locks the fields afterwards.
    static Sessao s;
    return s;
}

db::Database& banco() {
    Sessao& s = sessao();
    // Throws before the pointer is dereferenced. The reference returned on success stays valid
    // only until the session resets or replaces its database.
    if (!s.BancoDados) throw db::DbError(3420, QString::fromUtf8("Objeto inválido ou não mais definido."), "Sessao");
    return *s.BancoDados;
}

namespace {

// The fields that can be set and read by name (the scenario step "session").
struct CampoTexto {
    const char* nome;
    QString Sessao::*membro;
};
// A text field is reachable by name only if it has a row here, and one row serves both reading and
// writing.
const CampoTexto CamposTexto[] = {
    {"ConexaoString", &Sessao::ConexaoString},
    {"UsuarioMatricula", &Sessao::UsuarioMatricula},
    {"ConexaoUsuarioBanco", &Sessao::ConexaoUsuarioBanco},
    {"UsuarioNivel", &Sessao::UsuarioNivel},
    {"ConexaoArquivo", &Sessao::ConexaoArquivo},
    {"ConexaoMarcaChamada", &Sessao::ConexaoMarcaChamada},
    {"EmpresaCodigo", &Sessao::EmpresaCodigo},
    {"EmpresaNome", &Sessao::EmpresaNome},
    {"EmpresaNomeAbrev", &Sessao::EmpresaNomeAbrev},
    {"EmpresaMoeda", &Sessao::EmpresaMoeda},
    {"EmpresaTipoCFT", &Sessao::EmpresaTipoCFT},
    {"EmpresaCodigoCFT", &Sessao::EmpresaCodigoCFT},
    {"EmpresaEndCobranca", &Sessao::EmpresaEndCobranca},
    {"EmpresaEndPagamento", &Sessao::EmpresaEndPagamento},
    {"EmpresaUsaVxi", &Sessao::EmpresaUsaVxi},
    {"UsuarioOpcaoCascata", &Sessao::UsuarioOpcaoCascata},
    {"UsuarioOpcaoReajuste", &Sessao::UsuarioOpcaoReajuste},
    {"ConexaoServidor", &Sessao::ConexaoServidor},
    {"ConexaoSeparadorDecimal", &Sessao::ConexaoSeparadorDecimal},
    {"ConexaoRotinasEspecificas", &Sessao::ConexaoRotinasEspecificas},
    {"PastaAnexos", &Sessao::PastaAnexos},
    {"TelaAtivaNome", &Sessao::TelaAtivaNome},
    {"TelaAtivaTitulo", &Sessao::TelaAtivaTitulo},
    {"EmpresaMascaraConta", &Sessao::EmpresaMascaraConta},
};

struct CampoFlag {
    const char* nome;
    bool Sessao::*membro;
};
const CampoFlag CamposFlag[] = {
    {"UsuarioPorFuncao", &Sessao::UsuarioPorFuncao},
    {"PopupAtualizarContas", &Sessao::PopupAtualizarContas},
    {"PopupAtualizarClassificacao", &Sessao::PopupAtualizarClassificacao},
};

struct CampoFator {
    const char* nome;
    float Sessao::*membro;
};
const CampoFator CamposFator[] = {{"TelaFatorX", &Sessao::TelaFatorX}, {"TelaFatorY", &Sessao::TelaFatorY}};

// The array's type picks the kind of field and its size is deduced, so new rows need no other
// change. Names match exactly, case included; nullptr lets the caller try the next table.
template <class Campo, size_t N>
const Campo* campoDe(const Campo (&campos)[N], const QString& nome) {
    for (const Campo& c : campos)
        if (nome == QLatin1String(c.nome)) return &c;
    return nullptr;
}

} // namespace

bool Sessao::setField(const QString& name, const QString& value) {
    if (const CampoTexto* c = campoDe(CamposTexto, name)) {
        // The user id always has its key width once filled.
        this->*c->membro = name == "UsuarioMatricula" ? value.leftJustified(15) : value;
        return true;
    }
    if (const CampoFlag* c = campoDe(CamposFlag, name)) {
        // "1", "true" and "S" in either case switch the flag on. Other text switches it off and
        // still answers true, since the result tells only that the name is known.
        this->*c->membro = value == "1" || value.compare("true", Qt::CaseInsensitive) == 0 ||
                           value.compare("S", Qt::CaseInsensitive) == 0;
        return true;
    }
    if (const CampoFator* c = campoDe(CamposFator, name)) {
        // Text that is not a number gives 0, without a failure.
        this->*c->membro = value.toFloat();
        return true;
    }
    return false;
}

std::optional<QString> Sessao::field(const QString& name) const {
    if (const CampoTexto* c = campoDe(CamposTexto, name)) return this->*c->membro;
    if (const CampoFlag* c = campoDe(CamposFlag, name)) return QString(this->*c->membro ? "yes" : "no");
    if (const CampoFator* c = campoDe(CamposFator, name)) return QString::number(this->*c->membro);
    // The database has no table row, so its state can be read by name but not set.
    if (name == "BancoDados") return QString(BancoDados ? "open" : "closed");
    return std::nullopt;
}

void Sessao::reset() {
    // Closed first, while the other fields still hold their values; the move below would otherwise
    // replace ConexaoString, declared earlier, before the database. The record keeps its address,
    // so references from sessao() survive, but those from banco() do not.
    BancoDados.reset();
    Sessao fresh;
    *this = std::move(fresh);
}

} // namespace zeko
