#pragma once
// The copy of a bank's layout group to another bank of this or another company:
// the destination's rows of the group are replaced by the source's and the
// bank's code tables that the group's files use are completed with the codes
// the destination lacks, all in one transaction.
#include <QDate>
#include <QString>

namespace zeko::db {
class Database;
}

namespace zeko::registers {

enum class GrupoLeiaute {
    Cobranca,   // LayOut, services "1" and "2"
    Pagamentos, // LayOut, services "3" and "4"
    Extrato,    // LayoutEx
    Dda         // LayoutDDA
};

struct CopiaLeiaute {
    GrupoLeiaute grupo = GrupoLeiaute::Cobranca;
    QString empresa, banco;               // the source, of the current company
    QString empresaDestino, bancoDestino; // the destination
    QDate data;                           // the stamp of the copied codes
    QString usuario;
};

// Whether the bank has rows of the group.
bool TemLeiaute(db::Database& db, GrupoLeiaute grupo, const QString& empresa, const QString& banco);
// The user may work in the company.
bool EmpresaPermitida(db::Database& db, const QString& empresa, const QString& usuario);
void CopiaLeiauteBanco(db::Database& db, const CopiaLeiaute& c);

} // namespace zeko::registers
