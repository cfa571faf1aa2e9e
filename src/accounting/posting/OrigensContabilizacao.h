#pragma once
// The origins of the posting run: for each, the selection of its source
// transactions in the run's window and the operation that turns them into
// pending entries. Each origin lives in a file of its own; the run reaches
// them only through SelecaoOrigem and ContabilizaOrigem.
#include "accounting/posting/Pendentes.h"
#include "platform/db/Value.h"

namespace zeko::accounting {

// A SELECT with its bound values; empty when the origin reads no table (the
// posting file).
struct SelecaoContabilizacao {
    QString sql;
    db::Params params;
};

// What an operation did, for the run's closing message.
struct ResultadoOrigem {
    bool vazia = false;  // nothing to post: "Não existem documentos para os parâmetros informados "
    int lancamentos = 0; // entries written
};

SelecaoContabilizacao SelecaoOrigem(const EstadoContabilizacao& estado);
// Runs inside the run's transaction; throws RecusaContabilizacao or db::DbError.
ResultadoOrigem ContabilizaOrigem(EstadoContabilizacao& estado, db::Recordset& selecao);

// ---- Per origin (one file each) ----------------------------------------------------

// PM and RM: registrations, with the withheld taxes when the side posts them then.
SelecaoContabilizacao SelecaoRegistros(const EstadoContabilizacao& estado);
ResultadoOrigem ContabilizaRegistros(EstadoContabilizacao& estado, db::Recordset& selecao);
ResultadoOrigem ContabilizaRegistrosImpostos(EstadoContabilizacao& estado, db::Recordset& selecao);
// CP and CR: settlements.
SelecaoContabilizacao SelecaoLiquidacoes(const EstadoContabilizacao& estado);
ResultadoOrigem ContabilizaLiquidacoes(EstadoContabilizacao& estado, db::Recordset& selecao, bool comImpostos);
// PV and RV: exchange variation of open foreign-currency documents.
SelecaoContabilizacao SelecaoVariacaoDocumentos(const EstadoContabilizacao& estado);
ResultadoOrigem ContabilizaVariacaoDocumentos(EstadoContabilizacao& estado, db::Recordset& selecao);
// MB and MV: bank movements and the exchange variation of bank accounts.
SelecaoContabilizacao SelecaoMovimentosBanco(const EstadoContabilizacao& estado);
ResultadoOrigem ContabilizaMovimentosBanco(EstadoContabilizacao& estado, db::Recordset& selecao);
SelecaoContabilizacao SelecaoVariacaoBanco(const EstadoContabilizacao& estado);
ResultadoOrigem ContabilizaVariacaoBanco(EstadoContabilizacao& estado, db::Recordset& selecao);
// AT: fixed-asset depreciation.
SelecaoContabilizacao SelecaoAtivoFixo(const EstadoContabilizacao& estado);
ResultadoOrigem ContabilizaAtivoFixo(EstadoContabilizacao& estado, db::Recordset& selecao);
// A free origin: the lines of the posting file named in the state.
ResultadoOrigem ContabilizaArquivoOutros(EstadoContabilizacao& estado);
// The posting file's part of the checks before a run: a text file of CR LF
// lines, each 86 to 92 characters long. The number of lines (documents), or
// the message that refuses the file.
struct ConferenciaArquivoOutros {
    int linhas = 0;
    QString erro;
};
ConferenciaArquivoOutros ConfereArquivoOutros(const QString& arquivo);

} // namespace zeko::accounting
