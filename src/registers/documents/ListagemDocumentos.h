#pragma once
// The printed document-type listing: its criteria, the line of each document
// type with its optional sections (bank species, fiscal codes, application and
// category), and its page header.
#include "registers/finance/ListagemBancos.h"

#include <array>

namespace zeko::registers {

struct CriteriosDocumentos {
    QString documentoInicial, documentoFinal; // 10 characters
    std::array<bool, 3> sinais{};             // '1' to '3'
    std::array<bool, 3> aplicacoes{};         // '1' to '3'
    std::array<bool, 6> tipos{};              // '1' to '6' (the last: forecasts)
    // 0 IncideImp, 1 SeqAutomatica, 2 Compensa, 3 Contabiliza, 4 "Todos".
    std::array<bool, 5> atributos{};
    bool especie = false, codigoFiscal = false, dadosRegistro = false;
};

std::vector<UnidadeListagem> LeListagemDocumentos(db::Database& db, const CriteriosDocumentos& c,
                                                  const QString& empresa);
// The page header: 9 lines and one per section chosen.
void CabecalhoListagemDocumentos(reports::QuadroRelatorio& q, const CriteriosDocumentos& c);
int CargaCabecalhoDocumentos(const CriteriosDocumentos& c);

} // namespace zeko::registers
