#pragma once
// The pending entries (CTBALCON) as the pending-entry queries list them: the
// entries of one plan to import, imported (with their batch) or both, per
// entry with their history lines or summed per account, date and party.
//
// Each read is one statement per table for the whole result: the entries,
// their history lines, the plan's descriptions and the accounting centres.
// An entry whose party is missing from SUPAEMPR is listed with a blank name.
#include "accounting/queries/EstadoImportacao.h"
#include "platform/db/Fwd.h"
#include "platform/money/Money.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace zeko::db {
class Cursor;
}

namespace zeko::accounting {

// The criteria both pending-entry windows share. Texts come normalised: plan 3,
// accounts 10, applications 15, origins 2, parties "C00000" (type and code).
struct FiltroPendentes {
    QString empresa;
    QString plano;
    QString contaInicial, contaFinal = QStringLiteral("ZZZZZZZZZZ");
    QString aplicacaoInicial, aplicacaoFinal = QStringLiteral("ZZZZZZZZZZZZZZZ");
    QDate inicio, fim; // an invalid date leaves that end open
    QString partidaInicial = QStringLiteral("C00000"), partidaFinal = QStringLiteral("T99999");
    QString origemInicial, origemFinal = QStringLiteral("ZZ");
    bool debito = true, credito = true; // neither: both
    EstadoImportacao estado;
    // The value test on each entry ("Analítico") or each sum ("Sintético"):
    // `igual` keeps the value equal to the initial one, else the range.
    bool valorIgual = false;
    Money valorInicial = Money(), valorFinal = Money::fromInteger(9999999999);
    bool valorPassa(Money v) const { return valorIgual ? v == valorInicial : v >= valorInicial && v <= valorFinal; }
};

// One entry as read, or one sum of the synthetic read.
struct EntradaPendente {
    QString conta; // as stored (11)
    QString data;  // "YYYYMMDD"
    QString aplicacao, tipo, codigo, nome, origem, documento, numero, unidade, numeroLancamento, lote, sinal;
    Money valor;
    QString partida() const;      // "C-00001-NOME"
    QString dataMostrada() const; // "DD/MM/YYYY"
};

// The current row of a read with the columns CODCONTA, DATALAN, APLICALAN,
// TIPO_EMPRESA, COD_EMPRESA, NOMEABREV, ORIGEM, DOCUMENTO, NUMERO, VALORLAN and
// SINAL, and when `analitica` CODIGOUNIDADE, NROLANC and LOTE.
EntradaPendente LeEntradaPendente(db::Cursor& rs, bool analitica);

// What restricts the entries beyond the shared criteria (the document and
// number block): a condition on the alias C with its bound values.
struct CondicaoExtra {
    QString sql;
    QStringList valores;
};

// Grouping of the synthetic read: with the application (overall query) or
// with the document and number (query by document).
enum class ChaveSintetica {
    Aplicacao,
    Documento
};

// The entries of the criteria in the given order (a list of result positions
// of: 1 account, 2 date, 3 application, 4 type, 5 code, 6 name, 7 origin,
// 8 document, 9 number, 12 unit, 13 entry number).
std::vector<EntradaPendente> LeEntradasPendentes(db::Database& banco, const FiltroPendentes& f,
                                                 const CondicaoExtra& extra, const QString& ordem);
// The sums per account, date, party, origin, sign and the grouping's key,
// ordered by account, date, key, party, origin and sign ("Aplicacao") or as
// `ordem` says.
std::vector<EntradaPendente> LeSomasPendentes(db::Database& banco, const FiltroPendentes& f,
                                              const CondicaoExtra& extra, ChaveSintetica chave, const QString& ordem);
// The history lines of the entries of the criteria, by "unit|number", right-trimmed.
QHash<QString, QStringList> LeHistoricosPendentes(db::Database& banco, const FiltroPendentes& f,
                                                  const CondicaoExtra& extra);
// The plan's account descriptions by code (trimmed), right-trimmed.
QHash<QString, QString> LeDescricoesPlano(db::Database& banco, const QString& empresa, const QString& plano);
// The accounting centre of each unit and application ("unit|application").
QHash<QString, QString> LeCentrosAplicacao(db::Database& banco, const QString& empresa);

QString ChaveHistorico(const QString& unidade, const QString& numero);

inline const QString ContaNaoCadastrada = QString::fromUtf8("CONTA CONTÁBIL NÃO CADASTRADA");

// The overall query ("Lançamentos Auxiliares").
enum class LeiautePendentes {
    Detalhado, // "Analítico" with "Detalhada": 14 columns
    Analitico, // 12 columns
    Sintetico  // 9 columns
};

struct CriteriosPendentes : FiltroPendentes {
    LeiautePendentes leiaute = LeiautePendentes::Analitico;
};

QStringList TitulosPendentes(LeiautePendentes leiaute);
// The grid rows: entries per account with history lines, "Total Conta " and an
// empty row per account, "Total Geral " at the end; empty when nothing passed.
std::vector<QStringList> LePendentes(db::Database& banco, const CriteriosPendentes& c);

// The query by document and number ("Lançamentos Auxiliares por Documento").
struct CriteriosPendentesDocumento : FiltroPendentes {
    bool sintetico = false;
    bool porDocumento = false; // "Doc/Número"; else " C.Contábil"
    QString documentoInicial, documentoFinal = QStringLiteral("ZZZZZZZZZZ");
    bool numeroComo = false; // the initial number is a LIKE pattern as typed
    QString numeroInicial, numeroFinal = QStringLiteral("ZZZZZZZZZZ");
    bool referenciaHistorico = false; // also entries whose first history line names them
};

QStringList TitulosPendentesDocumento(bool sintetico);
std::vector<QStringList> LePendentesDocumento(db::Database& banco, const CriteriosPendentesDocumento& c);

} // namespace zeko::accounting
