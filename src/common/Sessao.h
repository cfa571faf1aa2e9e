#pragma once
// The one session record of the running program: the open database, the
// connection-file values, the company, the user and his options, the active
// window and the hand-over area of the pickers. Filled at start-up or login.
#include "platform/db/Fwd.h"

#include <QString>
#include <memory>
#include <optional>

namespace zeko {

struct Sessao {
    Sessao();
    ~Sessao();
    Sessao(Sessao&&) noexcept;
    Sessao& operator=(Sessao&&) noexcept;

    QString ConexaoString;
    // The open database; EspacoTrabalho is the name the writes use for it when
    // they run a transaction.
    std::unique_ptr<db::Database> BancoDados;
    db::Database* EspacoTrabalho() const { return BancoDados.get(); }
    QString UsuarioMatricula;
    QString ConexaoUsuarioBanco;
    QString UsuarioNivel;
    QString ConexaoArquivo;
    QString ConexaoMarcaChamada;
    QString EmpresaCodigo;
    QString EmpresaNome;
    QString EmpresaNomeAbrev;
    QString EmpresaMoeda;
    QString EmpresaTipoCFT;
    QString EmpresaCodigoCFT;
    QString EmpresaEndCobranca;
    QString EmpresaEndPagamento;
    QString EmpresaUsaVxi;
    QString UsuarioOpcaoCascata;
    QString UsuarioOpcaoReajuste;
    QString ConexaoServidor;
    QString ConexaoSeparadorDecimal;
    QString ConexaoRotinasEspecificas;
    QString PastaAnexos;
    bool PopupAtualizarContas = false;
    bool UsuarioPorFuncao = false;
    bool PopupAtualizarClassificacao = false;
    QString TelaAtivaNome;
    QString TelaAtivaTitulo;
    QString EmpresaMascaraConta;
    float TelaFatorX = 0;
    float TelaFatorY = 0;

    // Sets a text or flag field by its name; false for an unknown name.
    bool setField(const QString& name, const QString& value);
    // A field by its name as text (flags "yes"/"no", BancoDados "open"/"closed");
    // none for an unknown name.
    std::optional<QString> field(const QString& name) const;
    // Clears every field and closes the database.
    void reset();
};

// The process-wide session.
Sessao& sessao();

// The open database of the session; throws when none is open.
db::Database& banco();

} // namespace zeko
