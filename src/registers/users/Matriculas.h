#pragma once
// The users of the suite (GRLAMATR) and what they may open: the writes of the
// users register and its access windows, each one transaction, the change-log
// rows of the party-type rights, the approval limit of a signature and the
// listing of the connected stations with its printed lines.
//
// A new user and a released password get a random password, stored scrambled
// with the renewal date "00000000": the caller shows it once, and the login
// then asks for a new one. The password is never kept or logged in the clear.
#include "platform/money/Money.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace zeko::db {
class Database;
}

namespace zeko::registers {

inline constexpr int LarguraMatricula = 15;

// The party types a user may work with, in the order of the rights' columns.
inline constexpr std::array<char, 5> TiposEmpresa = {'C', 'F', 'R', 'T', 'O'};

// A user as the register writes it: texts already without apostrophes;
// `direitos` "1" or "0" per type C, F, R, T, O.
struct Matricula {
    QString matricula, nome, abreviada, email;
    std::array<QString, 5> direitos{"0", "0", "0", "0", "0"};
};

// A typed id as the users table holds it: the text as it stands when a user
// has it (earlier builds kept ids in lower case), else upper-cased (how ids are
// stored now), else the one stored id that equals it but for case; upper case
// for an id nobody has. So no stored user is out of reach, and of two ids that
// differ only in case each is reached by typing it.
QString MatriculaGuardada(db::Database& db, const QString& texto);

// A typed id as the company's signatures keep it, found the same way: among
// the signatures, else among the ids with access to the company (which a new
// signature takes); upper case when neither has it, or several ids differing
// only in case have it.
QString MatriculaAssinatura(db::Database& db, const QString& empresa, const QString& texto);

// Inserts the user with the selector, unit and group of `usuarioAtual` and a
// new random password; returns that password in clear (for the caller to
// show once). A user already stored is error 3022.
QString IncluiMatricula(db::Database& db, const Matricula& m, const QString& usuarioAtual);

// Updates name, short name, e-mail and rights and writes, in the same
// transaction, one change-log row per right that went from "1" to "0" or from
// "0" to "1" against `carregados` (the rights as shown), in the order C, F, R,
// T, O. Returns the number of log rows.
int AlteraMatricula(db::Database& db, const Matricula& m, const std::array<QString, 5>& carregados,
                    const QString& empresa, const QString& usuarioAtual);

// A new random password with the renewal "00000000" and its log row
// "LIBERA MATRICULA", in one transaction; returns the password in clear.
QString LiberaSenha(db::Database& db, const QString& matricula, const QString& empresa,
                    const QString& usuarioAtual);

// One change-log row of the users register (company, "GRLAMATR", the user, the
// server's clock, the operation and the two values padded to their widths).
void GravaLogMatricula(db::Database& db, const QString& empresa, const QString& matricula,
                       const QString& operacao, const QString& original, const QString& novo,
                       const QString& usuarioAtual);

// The rows elsewhere that still name the user: VIEWDELMATR, and DELVMATR when
// the company uses the integrated application.
long ReferenciasMatricula(db::Database& db, const QString& matricula, bool usaIntegrado);

// Deletes the user and its rows of every company in every table of
// `TabelasDoUsuario` (common/MatriculaGuardada.h), under every casing of the id, in one transaction, after counting the references inside it: a user
// still named is refused with error 3200 and nothing is deleted.
void ExcluiMatricula(db::Database& db, const QString& matricula, bool usaIntegrado);

// Company access: the insert gives the user its screen option "S" when it has
// none; the delete takes the user's signature of that company and the user's
// screen options with it. Each one transaction.
void IncluiPermissaoEmpresa(db::Database& db, const QString& empresa, const QString& matricula,
                            const QString& prioridade);
void ExcluiPermissaoEmpresa(db::Database& db, const QString& empresa, const QString& matricula);

// The approval limit as typed ("1.234,56"): the amount, or the refusal's text.
struct LimiteLido {
    std::optional<Money> valor;
    QString recusa;
};
LimiteLido LeLimite(const QString& texto);

// The connected stations in the ranges, by user and the latest registration
// first: the grid rows (id and name only on a user's first row) and the totals.
struct Conexoes {
    std::vector<QStringList> linhas; // id, name, program, address, "DD/MM/YYYY HH:MM"
    int usuarios = 0;
    int conexoes = 0;
};
struct FaixasConexao {
    QString matriculaInicial, matriculaFinal, aplicativoInicial, aplicativoFinal;
};
// Whether any station row falls in the ranges (whoever's user it is).
bool ExisteConexao(db::Database& db, const FaixasConexao& f);
Conexoes LeConexoes(db::Database& db, const FaixasConexao& f);
// The printed line of one grid row of the connections.
QString LinhaConexao(const QStringList& linha);
// Header lines 2 on of each printed page of the connections.
QStringList CabecalhoConexoes(const FaixasConexao& f, const QDateTime& agora);

} // namespace zeko::registers
