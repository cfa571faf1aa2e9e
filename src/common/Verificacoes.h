#pragma once
// Register existence checks for typed codes: an active user, a unit of a
// company, an application (and whether it is closed), a category (and its
// state), whether a party may use a category. Windows show their own message
// on a negative answer; a database failure shows the standard box and answers
// Falha (or no value), never a plausible "permitted".
#include "common/Consultas.h"

namespace zeko {

Resposta ExisteMatriculaAtiva(const QString& matricula);
// The closed application's stored closing date ("00000000" possible), or
// "FALSE" when it does not exist or is not closed.
Descricao ObtemEncerramentoAplicacao(const QString& aplicacao);
Resposta ExisteUnidade(const QString& empresa, const QString& unidade);
// First character of Inativa then of Grupo (a blank for an empty column), or
// "FALSE" without a row. The extra condition is a fixed SQL fragment of the caller.
Descricao ObtemSituacaoCategoria(const QString& categoria, const QString& condicaoExtra = {});
// A party without any category rows may use every category.
Resposta CategoriaPermitidaCFT(const QString& tipo, const QString& codigo, const QString& categoria);
// Sim when the application exists (with condicao1) and has a detail row for the
// company, or for any company when the company is blank (with condicao2).
// Both conditions are fixed SQL fragments of the caller (" AND AAPDT_PERMITE_CTB = 'S' ").
Resposta ValidaAplicacao(const QString& aplicacao, const QString& condicao1, const QString& empresa,
                         const QString& condicao2);

} // namespace zeko
