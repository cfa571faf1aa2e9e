#pragma once
// The user-defined statements (CCRegDemostra, one row per line) and the accounts
// of their lines (CCRegDemostraD): what the statement register, its line-accounts
// window and its copy write. Codes arrive as stored (plan 3, statement 10,
// sequence 4, account 10 characters); the database's errors go to the caller.
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace zeko::accounting {

struct ChaveDemonstrativo {
    QString empresa, plano, codigo;
};

// One line as stored: texts blank-padded to their columns by the writer.
struct LinhaDemonstrativo {
    QString sequencia, tituloDet, grau, grupo;
    bool totalGrupo = false, totalGeral = false;
    QString tipoValor, sinal; // "R"/"D", "D"/"C"
};

// A typed sequence as stored: digits of a value above zero, the last four
// characters zero-filled on the left; none when it is refused.
std::optional<QString> SequenciaDemonstrativo(const QString& texto);

// The statement's title (of its first line) right-trimmed and its lowest
// sequence; none when the statement has no line.
struct CabecaDemonstrativo {
    QString titulo, sequencia;
};
std::optional<CabecaDemonstrativo> CabecaDe(const ChaveDemonstrativo& d);
std::optional<LinhaDemonstrativo> LeLinha(const ChaveDemonstrativo& d, const QString& sequencia);
QList<LinhaDemonstrativo> LinhasDe(const ChaveDemonstrativo& d);

void IncluiLinha(const ChaveDemonstrativo& d, const QString& titulo, const LinhaDemonstrativo& linha);
// The title into every line of the statement, then the line, in one transaction.
void AlteraLinha(const ChaveDemonstrativo& d, const QString& titulo, const LinhaDemonstrativo& linha);
long ContasDaLinha(const ChaveDemonstrativo& d, const QString& sequencia);
// The line's accounts, then the line, in one transaction.
void ExcluiLinha(const ChaveDemonstrativo& d, const QString& sequencia);

// The next (or previous) statement of the company by plan and code, wrapping
// around; its first line. None: the company has no statement.
struct PassoDemonstrativo {
    QString plano, codigo, titulo, sequencia;
};
std::optional<PassoDemonstrativo> PassaDemonstrativo(const QString& empresa, const QString& plano,
                                                     const QString& codigo, bool anterior);

// The accounts of a line.
struct ContaDaLinha {
    QString conta, descricao, usuario;
    QDateTime data;
};
QList<ContaDaLinha> ContasAtribuidas(const ChaveDemonstrativo& d, const QString& sequencia);
// An account of the plan (any grade, active or not): its description and grade.
struct ContaDoPlano {
    QString descricao, grau;
};
std::optional<ContaDoPlano> LeContaDoPlano(const QString& empresa, const QString& plano, const QString& conta);
// Whether the line holds the account (synthetic: any account under its code).
bool LinhaTemConta(const ChaveDemonstrativo& d, const QString& sequencia, const QString& conta, bool sintetica);
// An analytic account into the line.
void IncluiContaLinha(const ChaveDemonstrativo& d, const QString& sequencia, const QString& conta,
                      const QDateTime& data, const QString& usuario);
// The analytic accounts (grade 5, inactive ones too) under a synthetic code that
// no line of the statement holds yet; returns the accounts added.
long IncluiContasSinteticas(const ChaveDemonstrativo& d, const QString& sequencia, const QString& conta,
                            const QDateTime& data, const QString& usuario);
// The account (synthetic: every account under its code) out of the line.
long ExcluiContasLinha(const ChaveDemonstrativo& d, const QString& sequencia, const QString& conta,
                       bool sintetica);

// The copy of a whole statement to another plan and code of the company, in one
// transaction: with `substitui` the target's lines and accounts go first; the
// lines whose sequence the target holds stay as they are; with `copiaContas`
// the target's accounts are rebuilt from the source's, keeping only accounts the
// target plan has. Throws `CopiaSobreSi` for a copy onto the source itself with
// `substitui`, which would delete the source.
struct CopiaSobreSi {};
void CopiaDemonstrativo(const ChaveDemonstrativo& origem, const QString& planoDestino, const QString& codigoDestino,
                        bool substitui, bool copiaContas, const QDateTime& data, const QString& usuario);

} // namespace zeko::accounting
