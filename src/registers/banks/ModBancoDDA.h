#pragma once
// A bank's DDA return data: the text of its last return, and the deletion of
// its DDA data with the DDA layout and code tables.
#include <QString>

namespace zeko::db {
class Database;
}

namespace zeko::registers {

// "1.234 Em: 05/03/2010"; empty without a row. A read failure reaches the
// caller (MsgErroUltimoRetornoDDA is the line its box adds).
inline const char* const MsgErroUltimoRetornoDDA = "Erro na verificação do último retorno bancário de DDA";
QString ObtemUltimoRetornoDDA(const QString& empresa, const QString& banco);

// The bank's rows of the DDA layout and code tables.
int ContaRegistrosDDA(db::Database& db, const QString& empresa, const QString& banco);
// Deletes the bank's DDA layout, its wallet, movement and situation codes and
// its DDA data in one transaction: all of them or none.
void ExcluiBancoDDA(db::Database& db, const QString& empresa, const QString& banco);

} // namespace zeko::registers
