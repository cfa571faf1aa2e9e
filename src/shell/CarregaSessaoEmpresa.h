#pragma once
// Loading the company and user part of the session at start-up, and the
// version stamp of the running module per company ("6.4 Rev. 2").
#include <QString>

namespace zeko::shell {

inline const QString ModuloCtb = QStringLiteral("ZEKOCTB");
inline const QString ModuloTab = QStringLiteral("ZEKOTAB");

enum class Carga {
    Carregada,
    SemPermissao,
    Falhou
};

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
