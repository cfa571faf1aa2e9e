#pragma once
// The menu functions a user may use in a company (AutorizaMatr): the single
// writes of the authorisations register, the copy to other companies or users,
// the grant of a whole module and the grouped listing with its printed lines.
//
// A user with no row in a company may use every menu item there; a user with
// rows only the items whose function codes have rows. A user's rows are those
// under every casing of the id (earlier builds kept them in lower case, this
// register in upper case): one set, listed, counted and deleted whole. Every
// write first folds them under the id it is given, which the windows take from
// the users register, so the set ends under one casing. Copies and module
// grants write set-based, one transaction per target.
#include "platform/db/Fwd.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

namespace zeko::registers {

inline constexpr int LarguraFuncao = 8;
inline constexpr int LarguraObservacao = 30;

// A typed user id of a range: apostrophes to blanks, 15 characters, upper
// case; compared by common/OrdemTexto.h.
QString MatriculaAutorizacao(const QString& texto);

// One row as the register writes it: texts at their widths, the server's date
// and the writer's id.
struct Autorizacao {
    QString empresa, matricula, funcao, observacao;
    QDate data;
    QString escritor;
};
// Both write under the id as given, the user's rows under its other casings
// folded there first (inside the caller's transaction).
void IncluiAutorizacao(db::Database& db, const Autorizacao& a);
// Observation, date and writer of the row of company, user and function.
void AlteraAutorizacao(db::Database& db, const Autorizacao& a);
// The function's rows, or all the user's rows, under every casing of the id.
void ExcluiAutorizacao(db::Database& db, const QString& empresa, const QString& matricula, const QString& funcao);
void ExcluiAutorizacoes(db::Database& db, const QString& empresa, const QString& matricula);
// The functions the user holds in the company, under any casing.
int ContaAutorizacoes(db::Database& db, const QString& empresa, const QString& matricula);

// The users (ids as the users register holds them, in order) with access to
// the company, a `Permissao` row under any casing of the id; with
// `comAutorizacoes`, only those who also have authorisation rows there.
QStringList UsuariosComAcesso(db::Database& db, const QString& empresa, bool comAutorizacoes = false);
// A picker's statement (CODIGO, NOME) over those users, their ids bound.
QString SqlUsuarios(const QStringList& usuarios, db::Params& valores);
// The user a typed id names, as the users register holds it, with his own
// name, when he has access to the company; an empty id otherwise.
struct UsuarioAutorizado {
    QString matricula, nome;
};
UsuarioAutorizado UsuarioComAcesso(db::Database& db, const QString& empresa, const QString& texto);

// The copy of the source user's rows of the current company.
struct CopiaAutorizacao {
    QString empresaAtual, matricula;          // the source
    QString empresaInicial, empresaFinal;     // 2 characters each
    QString matriculaInicial, matriculaFinal; // 15 characters each
    bool paraMatriculas = false;              // false: the same user in other companies
    bool substitui = false;                   // the target's rows replaced, else only the missing added
    QDate data;
    QString escritor;
};
struct ResultadoCopia {
    enum class Situacao {
        Copiada,
        SemEmpresas, // no company of the range where the source user has access
        Bloqueada    // a target locked by another station: the targets before it stay written
    };
    Situacao situacao = Situacao::Copiada;
    int destinos = 0; // targets written
};
// Option 0: every company of the range where the source user has access, but
// the current one. Option 1: in every such company (the current one included),
// every user with access there whose id falls within the user range (in the
// order of common/OrdemTexto.h), but the source. Users and access are found as the users register
// holds the ids, their rows under every casing. Each
// target (company, user) is written in one transaction; any failure but a lock
// is thrown after the targets before it.
ResultadoCopia CopiaAutorizacoes(db::Database& db, const CopiaAutorizacao& c);

// The first character of a function code (its module) in the server's dialect.
QString PrimeiroCaractere();
// The fixed observation of the rows a module grant writes (30 characters).
extern const QString ObservacaoModulo;
// The functions of module `modulo` (the first character of their codes) in
// ZekoMenuSel replace the user's rows of that module, in one transaction.
// Returns the number of rows written.
int AutorizaModulo(db::Database& db, const QString& empresa, const QString& matricula, const QString& modulo,
                   const QDate& data, const QString& escritor);

// The listing: the rows of the ranges (inclusive; ids and functions in the
// order of common/OrdemTexto.h, companies as their codes), grouped by the user whose rows they are (his id as the
// users register holds it, his own name) and company.
struct FaixasAutorizacao {
    QString empresaInicial, empresaFinal, matriculaInicial, matriculaFinal, funcaoInicial, funcaoFinal;
};
bool ExisteAutorizacao(db::Database& db, const FaixasAutorizacao& f);
struct LinhaAutorizacao {
    enum class Tipo {
        Usuario,
        Empresa,
        Autorizacao,
        Contagem,
        Separador
    };
    Tipo tipo;
    QStringList celulas;     // the 7 grid columns
    bool sublinhada = false; // the description held an accelerator mark
};
std::vector<LinhaAutorizacao> LeAutorizacoes(db::Database& db, const FaixasAutorizacao& f);
// The printed lines of a grid row (columns 0 to 6): one, or two with the observation.
QStringList LinhasImpressasAutorizacao(const QStringList& celulas, bool sublinhada);
// Header lines 2 on of each printed page.
QStringList CabecalhoAutorizacoes(const FaixasAutorizacao& f, const QDateTime& agora);

} // namespace zeko::registers
