#pragma once
// What "&Copiar" of each register copies into the user's other companies: per
// copy key, the calling window, its title and the passes of steps. A step is
// data (table, copied columns, values the copy sets, duplicate key, conditions);
// one generator turns it into an INSERT ... SELECT ... WHERE NOT EXISTS with
// named columns, every company, unit, date and user bound.
#include "platform/db/Value.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace zeko::registers {

// A row that must exist for the source row to be copied: in the target company
// (a bank, a document, an account, a wallet) or in the source company (the
// histories that the source's documents name). `pares`: the other table's
// column and the source row's column, pair by pair.
struct LinhaExigida {
    const char* tabela;
    std::vector<std::pair<const char*, const char*>> pares;
    bool naOrigem = false;
};

// A column the copy sets to a constant instead of copying it.
struct ValorFixo {
    const char* coluna;
    db::Param valor;
};

struct PassoCopia {
    const char* tabela;
    const char* colunaEmpresa = "CodigoEmp";
    std::vector<const char*> colunas; // copied as they are
    std::vector<ValorFixo> fixos;
    const char* colunaData = nullptr;    // receives the copy date
    const char* colunaUsuario = nullptr; // receives the user id
    std::vector<const char*> chave;      // with the company (and unit): the target has the row; empty = any row
    std::vector<LinhaExigida> exigidas;
    bool soTiposPermitidos = false; // only parties of the types the user may work with
};

// Steps run for one target in one transaction, in order; a per-unit pass goes
// from the source's default unit to the target's and skips a target without
// units.
struct PassagemCopia {
    bool porUnidade = false;
    std::vector<PassoCopia> passos;
};

struct ChaveCopia {
    const char* chave;
    const char* janela; // the register whose "&Copiar" sends this key
    const char* titulo;
    std::vector<PassagemCopia> passagens;
};

// The 25 keys, in the order of their registers.
const std::vector<ChaveCopia>& ChavesCopia();
// The key exactly as written (no trimming, upper case); nullptr when unknown.
const ChaveCopia* ProcuraChaveCopia(const QString& chave);

// The values one statement is bound with.
struct ValoresCopia {
    QString origem, alvo;
    QString unidadeOrigem, unidadeAlvo; // per-unit passes only
    QDate data;
    QString usuario;
    QStringList tipos; // the party types the user may work with
};

struct ComandoCopia {
    QString sql;
    db::Params valores;
};

// The statement of a step for one target.
ComandoCopia MontaComandoCopia(const PassoCopia& passo, bool porUnidade, const ValoresCopia& v);

} // namespace zeko::registers
