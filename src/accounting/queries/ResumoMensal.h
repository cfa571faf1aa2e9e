#pragma once
// The month matrices of the group summaries: debits and credits per row key
// and month over a period of at most 60 months, of the posted entry lines or of
// the pending entries, for the current company, company by company, or summed
// over every company the user may open (PERMISSAO).
//
// One grouped statement does the summing; the rows are pivoted here. Every
// criterion is a bound value; the period is the days asked, the end day
// included.
#include "accounting/queries/EstadoImportacao.h"
#include "platform/money/Money.h"

#include <QDate>
#include <QString>
#include <vector>

namespace zeko::db {
class Database;
}

namespace zeko::accounting {

inline constexpr int MaximoMeses = 60;

// The calendar months from the start's to the end's, both included; days do
// not count ("15/11/2004" to "10/02/2005" is 4). Never below 1.
int ContaMeses(const QDate& inicio, const QDate& fim);
// The first days of those months, at most MaximoMeses of them.
std::vector<QDate> MesesDoPeriodo(const QDate& inicio, const QDate& fim);

enum class Abrangencia {
    Empresa,    // the current company
    PorEmpresa, // a row per company and account
    Grupo       // summed over the companies the user may open
};

enum class DetalheResumo {
    ContaOrigem,
    OrigemConta,
    ContaDocumento,
    Resumido
};

struct CriteriosResumoMensal {
    QString empresa;                          // current company: the scope "Empresa" and the descriptions
    QString matricula;                        // the user, as in PERMISSAO
    QString plano;                            // 3 characters
    QString contaInicial, contaFinal;         // 10 characters
    QString documentoInicial, documentoFinal; // 10 characters
    QString origemInicial, origemFinal;       // pending entries only, 2 characters
    QDate inicio, fim;
    Abrangencia abrangencia = Abrangencia::Empresa;
    DetalheResumo detalhe = DetalheResumo::Resumido;
    bool debito = true, credito = true;
    // Posted lines by MANUAL: 'S' typed, 'I' imported, 'G' generated, 'A'
    // changed. All four: every line; otherwise a value not ticked is left
    // out, and so is a null.
    bool manuais = true, importados = true, gerados = true, alterados = true;
    EstadoImportacao estado; // pending entries
};

struct LinhaResumoMensal {
    QString chave;                      // the first key as read: account, company or origin
    QString chave1;                     // the second: document, origin, account, or " "
    QString conta;                      // the row's account, as read
    QString descricao;                  // of the current company's plan; blank when it lacks the account
    QString empresa;                    // "Por Empresa": "02-FILIAL"
    std::vector<Money> debito, credito; // per month
    Money totalDebito, totalCredito;
};

struct ResumoMensal {
    std::vector<QDate> meses;
    std::vector<LinhaResumoMensal> linhas;
    std::vector<Money> somaDebito, somaCredito; // column sums per month
    Money totalDebito, totalCredito;
};

// Throws the database's errors: a failed read gives nothing.
ResumoMensal LeResumoMensal(db::Database& banco, const CriteriosResumoMensal& c);
ResumoMensal LeResumoMensalPendentes(db::Database& banco, const CriteriosResumoMensal& c);

} // namespace zeko::accounting
