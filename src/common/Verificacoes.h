#pragma once
// Register existence checks for typed codes: an active user, a unit of a
// company, an application (and whether it is closed), a category (and its
// state), whether a party may use a category. Windows show their own message
// on a negative answer; a database failure answers Falha (or no value), never a
// plausible "permitted", with the failure in `avisos` for the window to show.
#include "common/Consultas.h"

#include <QDate>

namespace zeko {

RespostaLida ExisteMatriculaAtiva(const QString& matricula);
// The closed application's stored closing date ("00000000" possible), or
// "FALSE" when it does not exist or is not closed.
DescricaoLida ObtemEncerramentoAplicacao(const QString& aplicacao);
// Whether an application still takes entries: the one reading of its closing
// that every check goes through.
struct EncerramentoAplicacao {
    enum class Estado {
        Aberta,
        EncerradaEm,      // closed on `data`
        EncerradaSemData, // closed, its date "00000000" (or one that is no date)
    };
    Estado estado = Estado::Aberta;
    QDate data{};
    bool aberta() const { return estado == Estado::Aberta; }
    // The refusal of an entry on `dia`; empty when it passes. A closing on
    // the day itself still takes it.
    QString recusaNoDia(const QDate& dia) const;
    // The refusal of any use of a closed application; empty when open.
    QString recusaDeUso() const;
};
// No value when the database failed.
ComAvisos<std::optional<EncerramentoAplicacao>> LeEncerramentoAplicacao(const QString& aplicacao);
RespostaLida ExisteUnidade(const QString& empresa, const QString& unidade);
// First character of Inativa then of Grupo (a blank for an empty column), or
// "FALSE" without a row.
DescricaoLida ObtemSituacaoCategoria(const QString& categoria);
// A party without any category rows may use every category.
RespostaLida CategoriaPermitidaCFT(const QString& tipo, const QString& codigo, const QString& categoria);

// The module whose permission ("S") an application's usage row must carry.
enum class UsoAplicacao {
    Qualquer,
    Pagar,
    Receber,
    Contabilidade,
    Orcamento,
    AtivoFixo
};
// "AAPDT_PERMITE_CPG" ... of the module; nullptr for Qualquer.
const char* ColunaUsoAplicacao(UsoAplicacao uso);
// What the usage row of the application must also meet: its unit (blank: any)
// and a module's permission. The values travel bound.
struct CondicaoUsoAplicacao {
    QString unidade;
    UsoAplicacao permite = UsoAplicacao::Qualquer;
};
// Sim when the application exists and has a usage row for the company (any
// company when the company is blank) meeting the condition. `AplicacaoPermitida`
// is the same check that throws on a database failure.
bool AplicacaoPermitida(const QString& aplicacao, const QString& empresa, const CondicaoUsoAplicacao& condicao = {});
RespostaLida ValidaAplicacao(const QString& aplicacao, const QString& empresa, const CondicaoUsoAplicacao& condicao = {});

} // namespace zeko
