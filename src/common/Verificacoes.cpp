/*
 * Looks codes up in the register tables and answers with Sim, Nao or Falha, or with a short text
 * that encodes a state. Most codes first pass through ChaveDaColuna with a width for their column,
 * and the result is bound. The closing of an application is read in two steps: the stored text is
 * fetched, then turned into an EncerramentoAplicacao that words the refusals itself. Exceptions
 * become missing values or Falha at the edge, except in AplicacaoPermitida, which lets them
 * through to its caller.
 */
#include "common/Verificacoes.h"

#include "common/Erro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "platform/db/Database.h"

namespace zeko {
namespace {

// Always gives exactly one character, which keeps the two positions of ObtemSituacaoCategoria
// fixed. An empty Inativa with Grupo "AB" yields " A" there.
QString primeiroOuBranco(const db::Value& v) {
    const QString s = v.toString();
    return s.isEmpty() ? QString(" ") : s.left(1);
}

} // namespace

// An unknown user and an inactive one both answer Nao, since the active flag is part of the
// condition.
RespostaLida ExisteMatriculaAtiva(const QString& matricula) {
    return existeLinha("SELECT AMATR_NOME FROM GRLAMATR WHERE AMATR_MATRICULA = ? AND AMATR_STS_ATIVA = 'S' ",
                       {ChaveDaColuna(matricula, 15)},
                       QString::fromUtf8("Erro na verificação da matrícula do usuário"));
}

DescricaoLida ObtemEncerramentoAplicacao(const QString& aplicacao) {
    const QString linhaErro = QString::fromUtf8("Erro na verificação do encerramento da Aplicação: ") + aplicacao;
    try {
        db::Recordset rs = banco().snapshot(
            "SELECT AAPLC_ENCERRADA AS ENCERRADA, AAPLC_DATA_ENC AS DATA_ENCERRADA FROM GRLAAPLC "
            " WHERE AAPLC_CODIGO = ? AND AAPLC_ENCERRADA = 'S' ",
            {ChaveDaColuna(aplicacao, 15)});
        // The query selects closed rows only, so this answer does not prove that the application
        // exists; ValidaAplicacao can tell that.
        if (rs.eof()) return QString("FALSE");
        const db::Value data = rs["DATA_ENCERRADA"];
        // A closed application without its closing date is a broken row.
        if (data.isNull()) throw ErroExecucao(94, "ObtemEncerramentoAplicacao");
        return data.toString();
    } catch (const std::exception&) {
        return {std::nullopt, falhaConsulta(linhaErro)};
    }
}

ComAvisos<std::optional<EncerramentoAplicacao>> LeEncerramentoAplicacao(const QString& aplicacao) {
    const DescricaoLida lida = ObtemEncerramentoAplicacao(aplicacao);
    if (!lida.valor) return {std::nullopt, lida.avisos};
    const QString t = lida.valor->trimmed();
    using Estado = EncerramentoAplicacao::Estado;
    // Must come before the date is parsed: "FALSE" is no valid date and would otherwise read as
    // closed without one. The default object is the open state.
    if (t == "FALSE") return EncerramentoAplicacao{};
    const QDate data = QDate::fromString(t, "yyyyMMdd");
    // "20240315" parses to 15 March 2024, while "00000000" has no month or day and lands here. The
    // application stays closed, so unreadable text never reopens it.
    if (!data.isValid()) return EncerramentoAplicacao{.estado = Estado::EncerradaSemData};
    return EncerramentoAplicacao{.estado = Estado::EncerradaEm, .data = data};
}

QString EncerramentoAplicacao::recusaNoDia(const QDate& dia) const {
    // Closed on 10 March, entries dated 9 and 10 March pass and one dated 11 March is refused.
    if (estado == Estado::EncerradaEm && !(data < dia)) return {};
    if (estado == Estado::EncerradaEm)
        return u("Aplicação já encerrada para esta data, data de encerramento ") + data.toString("dd/MM/yyyy") +
               ". Verifique e corrija";
    // Only the open state and the closing without a date get here: the first passes, the second is
    // refused whatever the day.
    return recusaDeUso();
}

QString EncerramentoAplicacao::recusaDeUso() const {
    switch (estado) {
    case Estado::Aberta: return {};
    case Estado::EncerradaSemData:
        return u("Aplicação já encerrada, mas sem data de encerramento. Verifique e corrija");
    case Estado::EncerradaEm:
        return u("Aplicação já encerrada, data de encerramento ") + data.toString("dd/MM/yyyy") +
               u(". Verifique e corrija");
    }
    // Reached only if `estado` holds a value outside the enumeration, since every state returns
    // above.
    return {};
}

RespostaLida ExisteUnidade(const QString& empresa, const QString& unidade) {
    return existeLinha("SELECT Codigo FROM Unidade WHERE CodigoEmp = ? AND Codigo = ? ",
                       {ChaveDaColuna(empresa, 2), ChaveDaColuna(unidade, 8)},
                       QString::fromUtf8("Erro na verificação da Empresa/Unidade: ") + empresa + "/" + unidade);
}

DescricaoLida ObtemSituacaoCategoria(const QString& categoria) {
    try {
        db::Recordset rs = banco().snapshot("SELECT * FROM Categoria WHERE Codigo = ? ", {ChaveDaColuna(categoria, 2)});
        // Five letters cannot be confused with a real state, which is always two characters long.
        if (rs.eof()) return QString("FALSE");
        return primeiroOuBranco(rs["Inativa"]) + primeiroOuBranco(rs["Grupo"]);
    } catch (const std::exception&) {
        return {std::nullopt, falhaConsulta(QString::fromUtf8("Erro na verificação da Categoria: ") + categoria)};
    }
}

RespostaLida CategoriaPermitidaCFT(const QString& tipo, const QString& codigo, const QString& categoria) {
    const QString linhaErro = QString::fromUtf8("Erro na critica de permissão por Empresa/Categoria");
    const QString sql = "SELECT * FROM InfoCategoriaCFT WHERE TipoEmpresa = ? AND CodigoEmpresa = ? ";
    // Asks first whether the party has any category rows at all, because those rows act as a list
    // of what is permitted.
    const RespostaLida restrita = existeLinha(sql, {ChaveDaColuna(tipo, 1), codigo}, linhaErro);
    if (restrita.valor == Resposta::Nao) return Resposta::Sim;
    // A failure must stop here, so that it is not taken for a restriction or a permission. With
    // rows for "01" and "02", the query below answers Sim for "02" and Nao for "03".
    if (restrita.valor == Resposta::Falha) return restrita;
    return existeLinha(sql + " AND CodigoCategoria = ? ",
                       {ChaveDaColuna(tipo, 1), codigo, ChaveDaColuna(categoria, 2)}, linhaErro);
}

const char* ColunaUsoAplicacao(UsoAplicacao uso) {
    // Indexed by the enumeration's value, so the order must follow UsoAplicacao: Contabilidade is
    // 3 and gives "AAPDT_PERMITE_CTB". A new enumerator needs its entry here, or the index runs
    // past the array.
    static const char* const colunas[] = {nullptr, "AAPDT_PERMITE_CPG", "AAPDT_PERMITE_CRB", "AAPDT_PERMITE_CTB",
                                          "AAPDT_PERMITE_ORC", "AAPDT_PERMITE_ATV"};
    return colunas[int(uso)];
}

bool AplicacaoPermitida(const QString& aplicacao, const QString& empresa, const CondicaoUsoAplicacao& condicao) {
    const QString apl = ChaveDaColuna(aplicacao, 15);
    // The join drops an application without a usage row. Further conditions are added to the same
    // row, so one row must meet company, unit and permission together.
    QString sql = "SELECT AAPDT_APLICACAO FROM GRLAAPLC, GRLAAPDT WHERE AAPLC_CODIGO = ? "
                  "AND AAPDT_APLICACAO = AAPLC_CODIGO ";
    db::Params params{apl};
    // Each optional condition adds its marker and its value together; a blank argument adds
    // neither.
    if (!empresa.trimmed().isEmpty()) {
        sql += "AND AAPDT_EMPRESA = ? ";
        params.push_back(ChaveDaColuna(empresa, 2));
    }
    if (!condicao.unidade.trimmed().isEmpty()) {
        sql += "AND AAPDT_UNIDADE = ? ";
        params.push_back(ChaveDaColuna(condicao.unidade, 8));
    }
    // The column name cannot be bound, so it comes from the fixed table above. Qualquer gives a
    // null pointer and adds no condition.
    if (const char* coluna = ColunaUsoAplicacao(condicao.permite))
        sql += QString("AND %1 = 'S' ").arg(QLatin1String(coluna));
    return !banco().snapshot(sql, params).eof();
}

RespostaLida ValidaAplicacao(const QString& aplicacao, const QString& empresa, const CondicaoUsoAplicacao& condicao) {
    try {
        return AplicacaoPermitida(aplicacao, empresa, condicao) ? Resposta::Sim : Resposta::Nao;
    } catch (const std::exception&) {
        return {Resposta::Falha, falhaConsulta(u("Erro na verificação da Empresa/Aplicação: ") + empresa + "/" + aplicacao)};
    }
}

} // namespace zeko
