#pragma once
// Loading the company and user part of the session at start-up, and the
// version stamp of the running module per company ("6.4 Rev. 2").
#include "common/MatriculaGuardada.h"
#include "platform/db/Fwd.h"

#include <QString>

namespace zeko::shell {

inline const QString ModuloCtb = QStringLiteral("ZEKOCTB");
inline const QString ModuloTab = QStringLiteral("ZEKOTAB");

enum class Carga {
    Carregada,
    SemPermissao,
    Falhou
};

// The user's `Permissao` rows (with the filter, when given): under every
// casing of the id for a user of the users register, the id as the login
// matched it; the id as it stands for one the register lacks (the launcher
// may name him), never widened to another casing.
LinhasDoUsuario AcessosDoUsuario(db::Database& db, const QString& matricula, const QString& filtro = {},
                                 const db::Params& valores = {});
// The order of one user's `Permissao` rows of a company when an earlier build
// left it under two casings of his id: the row under his id as the users
// register holds it (`dono`: the one this system writes and changes), else
// the lowest level; one defined level whatever order the database reads them
// in. The value bound is appended to `valores`.
QString OrdemDosAcessos(const QString& dono, db::Params& valores);
// The company's row with the user's access to it (CODIGO, NIVEL from
// `nivel`, the company's columns the session takes; the first row by
// `OrdemDosAcessos`); empty when he has none.
db::Recordset AcessoEmpresa(db::Database& db, const QString& empresa, const QString& matricula,
                            const QString& nivel);

// Fills the company, permission and screen options of EmpresaCodigo and
// UsuarioMatricula. SemPermissao after its message when the user may not open
// the company; Falhou after the standard box on a database error.
Carga CarregaSessaoEmpresa(const QString& modulo);

// "major.minor Rev. revision" of a "6.04.0002" style version, blank-padded or cut to 10.
QString TextoVersao(const QString& versao);

// Inserts or updates the version row of EmpresaCodigo and the module; false
// after the standard box when the database refused it, or after the lock
// message when another station held the database past the busy time-out
// (then *bloqueado is set).
bool GravaVersaoModulo(const QString& modulo, const QString& versao = QStringLiteral(ZEKO_VERSION),
                       bool* bloqueado = nullptr);

} // namespace zeko::shell
