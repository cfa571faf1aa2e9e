/*
 * Answers the payables checks from a company's parameter row, and holds the lists and parsers for
 * typed values that the parameter windows use. Small helpers carry the shared work: one reads a
 * switch, one puts a switch in front of a row check, one ties a date to its switch, and one builds
 * the filter of an instalment. Database errors in the reads are caught and come back as answers
 * with notices, while GravaBloqueios lets them pass out of its transaction. The two limit dates
 * are globals that hold the last date found.
 */
#include "registers/finance/ParametrosPagar.h"

#include "common/Sessao.h"
#include "common/ui/Cadastro.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/money/Money.h"
#include "common/Textos.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace zeko::registers {

// Both dates are invalid until a lookup first answers Sim. After Nao or Falha an older date may
// still be here, so test the answer before using the variable.
QDate DataLimiteBaixa;
QDate DataLimiteVencCons;

namespace {

const QString ErroParametros = u("Erro obtendo parâmetros do Contas a Pagar");

// The switch column is one of the fixed names below, never outside text.
RespostaLida chaveLigada(const char* coluna, const QString& linhaErro = ErroParametros) {
    // A column name cannot be a bound parameter, so it is put into the text, while the company is
    // bound.
    const DescricaoLida v = primeiroValor(
        QString("SELECT %1 AS CHAVE FROM PARAMPAGP WHERE CodigoEmp = ? ").arg(coluna), {sessao().EmpresaCodigo},
        "CHAVE", QString(), linhaErro);
    // A missing value means the read failed and keeps its notices. An empty one is an ordinary
    // answer and ends as Nao.
    if (!v.valor) return {Resposta::Falha, v.avisos};
    return *v.valor == "S" ? Resposta::Sim : Resposta::Nao;
}

// The rule's switch first: off lets everything pass without reading the rows.
RespostaLida permissao(const RespostaLida& regra, const QString& sql, const db::Params& valores,
                       const QString& linhaErro) {
    // A failed switch goes back with its own notices; going on to the row check would hide it
    // behind a second answer.
    if (regra.valor == Resposta::Falha) return regra;
    // The answer turns round here: Nao to "is the rule on" becomes Sim to "is it allowed".
    if (regra.valor == Resposta::Nao) return Resposta::Sim;
    return existeLinha(sql, valores, linhaErro);
}

// The limit date of a switch: the switch, then the date of the same row.
RespostaLida dataLimite(const char* chave, const char* coluna, const QString& linhaErro, QDate& destino) {
    const RespostaLida ligada = chaveLigada(chave, linhaErro);
    // Both an off switch and a failed read leave here, before the destination is touched.
    if (ligada.valor != Resposta::Sim) return ligada;
    std::optional<QDate> data;
    try {
        db::Recordset rs = banco().snapshot(
            QString("SELECT %1 AS LIMITE FROM PARAMPAGP WHERE CodigoEmp = ? ").arg(coluna), {sessao().EmpresaCodigo});
        // A missing row or a null date becomes an invalid QDate, which the test below answers with
        // Nao. A switch that is on without a date therefore sets no limit.
        data = rs.eof() || rs["LIMITE"].isNull() ? QDate() : rs["LIMITE"].toDate();
    } catch (const std::exception&) {
        return {Resposta::Falha, falhaConsulta(linhaErro)};
    }
    if (!data->isValid()) return Resposta::Nao;
    destino = *data;
    return Resposta::Sim;
}

// The application rows of an instalment: payables with the party, receivables without.
QString condicaoParcela(const QString& seletor, const QString& tabela, db::Params& p, const QString& unidade,
                        const QString& tipo, const QString& codigo, const QString& documento, const QString& serie,
                        const QString& numero, const QString& parcela) {
    // The table name goes into the text, so it must come from fixed names, as both callers do.
    // RTRIM on both sides makes the comparison independent of blank padding.
    QString sql = " WHERE " + tabela + ".CodigoEmp = ? AND RTRIM(" + tabela + ".CodigoUnidade) = RTRIM(?) ";
    // The list is replaced, not extended, so callers must append their own values afterwards. The
    // order follows the placeholders: eight values for "CP", six otherwise, where the party is
    // left out.
    p = {sessao().EmpresaCodigo, unidade};
    if (seletor == "CP") {
        sql += " AND " + tabela + ".TipoEmpresa = ? AND " + tabela + ".CodigoEmpresa = ? ";
        p.insert(p.end(), {tipo, codigo});
    }
    sql += " AND RTRIM(" + tabela + ".CodigoDocumento) = RTRIM(?) AND RTRIM(" + tabela + ".SERIE) = RTRIM(?) AND RTRIM(" +
           tabela + ".NUMERO) = RTRIM(?) AND " + tabela + ".PARCELA = ? ";
    p.insert(p.end(), {documento, serie, numero, parcela});
    return sql;
}

// Turns a count into an answer by a threshold. With a minimum of 2, a count of 1 gives Nao and 2
// gives Sim; an empty value counts as too few.
RespostaLida contagem(const QString& sql, const db::Params& p, qint64 minimo) {
    const DescricaoLida n = primeiroValor(sql, p, "Nroreg", QString(), QString());
    if (!n.valor) return {Resposta::Falha, n.avisos};
    return !n.valor->isEmpty() && n.valor->toLongLong() >= minimo ? Resposta::Sim : Resposta::Nao;
}

} // namespace

RespostaLida CriticaAplicacaoCategoria() { return chaveLigada("CRITPERAPLCAT"); }
RespostaLida CriticaTipoEmpresaCategoria() { return chaveLigada("CRITPERTEMPCAT"); }
RespostaLida CriticaInclusaoVencidos() { return chaveLigada("CRITINCLVENC"); }
RespostaLida CriticaAlteracaoBaixa() { return chaveLigada("CRITALTBAIXA"); }
RespostaLida CriticaMatriculaAutorizacao() { return chaveLigada("CritMatrAut"); }

ComAvisos<std::optional<int>> ObtemDiasCriticaVencimento(const QString& empresa) {
    try {
        db::Recordset rs = banco().snapshot(
            "SELECT CRITDIASVENC AS PARAM FROM PARAMPAGP WHERE CodigoEmp = ? ORDER BY CodigoEmp ", {empresa});
        // No row and a null column both mean 0 days, while a failed read gives no value, so the
        // caller can tell the two apart.
        if (rs.eof() || rs["PARAM"].isNull()) return 0;
        // The fraction is dropped, not rounded: 7.9 gives 7.
        return int(std::trunc(rs["PARAM"].toDouble()));
    } catch (const std::exception&) {
        return {std::nullopt, falhaConsulta(ErroParametros)};
    }
}

// The switch is read while the arguments are evaluated, and permissao queries the permission rows
// only if it is on.
RespostaLida PermiteCategoriaAplicacao(const QString& empresa, const QString& aplicacao, const QString& categoria) {
    return permissao(CriticaAplicacaoCategoria(),
                     "SELECT CodigoCategoria FROM AplicacaoCategoria WHERE CodigoEmp = ? "
                     "AND RTRIM(CodigoAplicacao) = RTRIM(?) AND RTRIM(CodigoCategoria) = RTRIM(?) ",
                     {ChaveDaColuna(empresa, 2), ChaveDaColuna(aplicacao, 15), ChaveDaColuna(categoria, 2)},
                     u("Erro na critica de permissão por Aplicação/Categoria"));
}

// Takes the same path as the application check, but over the party type, a one-character code that
// needs no trimming.
RespostaLida PermiteCategoriaTipoEmpresa(const QString& empresa, const QString& tipo, const QString& categoria) {
    return permissao(CriticaTipoEmpresaCategoria(),
                     "SELECT CodigoCategoria FROM TEMPRESACategoria WHERE CodigoEmp = ? "
                     "AND TipoEmpresa = ? AND RTRIM(CodigoCategoria) = RTRIM(?) ",
                     {ChaveDaColuna(empresa, 2), ChaveDaColuna(tipo, 1), ChaveDaColuna(categoria, 2)},
                     u("Erro na critica de permissão por Tipo de Empresa/Categoria"));
}

DescricaoLida DescreveDocumentoPagar(const QString& tipo, const QString& codigo, const QString& documento,
                                     const QString& serie, const QString& numero) {
    try {
        // The order decides which document is named when several match: the lowest company code,
        // then the lowest unit. The filter has no company, so a match in another one is found too.
        db::Recordset rs = banco().snapshot(
            "SELECT CODIGOEMP, CodigoUnidade FROM DocumentoP WHERE TipoEmpresa = ? AND CodigoEmpresa = ? "
            "AND RTRIM(CodigoDocumento) = RTRIM(?) AND RTRIM(SERIE) = RTRIM(?) AND RTRIM(NUMERO) = RTRIM(?) "
            "ORDER BY CODIGOEMP, CodigoUnidade",
            {tipo, codigo, documento, serie, numero});
        if (rs.eof()) return QString();
        return "Empresa: " + rs["CODIGOEMP"].toString() + " Unidade: " + rs["CodigoUnidade"].toString();
    } catch (const std::exception&) {
        return {std::nullopt, falhaConsulta(u("Erro na verificação de documento previamente cadastrado em outra Unidade"))};
    }
}

// Each call asks the database again; the global receives the result but does not save a read.
RespostaLida ObtemDataBaixaLimite() {
    return dataLimite("CRITDATABAIXA", "DATABAIXA", u("Erro na critica de venc./baixa no Contas a Pagar"),
                      DataLimiteBaixa);
}

RespostaLida ObtemVencimentoLimite() {
    return dataLimite("CRITVENCCONS", "VENCCONS", u("Erro na critica de venc./consulta no Contas a Pagar"),
                      DataLimiteVencCons);
}

RespostaLida ContaAplicacoesParcela(const QString& seletor, const QString& unidade, const QString& tipo,
                                    const QString& codigo, const QString& documento, const QString& serie,
                                    const QString& numero, const QString& parcela) {
    // condicaoParcela tests the same selector, so the table and the party filter change together.
    // Any text other than "CP" means receivables.
    const QString tabela = seletor == "CP" ? "AplicacaoP" : "AplicacaoR";
    db::Params p;
    const QString onde = condicaoParcela(seletor, tabela, p, unidade, tipo, codigo, documento, serie, numero, parcela);
    // The threshold of 2 makes the answer "more than one row".
    return contagem("SELECT count(*) AS Nroreg FROM " + tabela + onde, p, 2);
}

RespostaLida ContaAplicacoesAdiantamento(const QString& seletor, const QString& unidade, const QString& tipo,
                                         const QString& codigo, const QString& documento, const QString& serie,
                                         const QString& numero, const QString& parcela, const QString& categoria,
                                         const QString& adiantamento) {
    const QString tabela = seletor == "CP" ? "AplicacaoP" : "AplicacaoR";
    db::Params p;
    // The category table joins the FROM list before the filter is appended, which is why
    // condicaoParcela puts the table name before every column.
    QString sql = "SELECT count(*) AS Nroreg FROM " + tabela + ", Categoria" +
                  condicaoParcela(seletor, tabela, p, unidade, tipo, codigo, documento, serie, numero, parcela) +
                  " AND RTRIM(" + tabela + ".CodigoCategoria) <> RTRIM(?) AND " + tabela +
                  ".CodigoCategoria = Categoria.Codigo AND Categoria.PermAdiant = ? ";
    // These placeholders stand at the end of the text, so their values follow those of
    // condicaoParcela. Any flag but "S", an empty one included, is sent as "N".
    p.insert(p.end(), {categoria, adiantamento == "S" ? "S" : "N"});
    return contagem(sql, p, 1);
}

// "1.234" gives 1234, while "12.34" fits neither form and is Invalido. "12345" is also Invalido,
// being above 9999 but within 16 bits, and "40000" is Excede.
DiasLimite LeDiasLimite(const QString& texto) {
    // Digits, with thousands marks only in whole groups of three: a fraction
    // or a sign is refused rather than dropped.
    static const QRegularExpression numero(R"(^\s*([0-9]{1,3}(?:\.[0-9]{3})+|[0-9]+)\s*$)");
    const QRegularExpressionMatch m = numero.match(texto);
    if (!m.hasMatch()) return {};
    // Leading zeros go before the length is tested, so "0000012" is 12 and not Excede. The last
    // digit is kept, so "000" becomes "0".
    QString digitos = m.captured(1).remove('.');
    while (digitos.size() > 1 && digitos.startsWith('0')) digitos.remove(0, 1);
    // The length is tested first so that toInt sees at most five digits and cannot overflow.
    if (digitos.size() > 5 || digitos.toInt() > std::numeric_limits<qint16>::max()) return {DiasLimite::Excede, 0};
    const int dias = digitos.toInt();
    if (dias > 9999) return {};
    return {DiasLimite::Valido, dias};
}

QString FormataDias(int dias) { return Money::fromInteger(dias).toBr(0, true); }

// An empty message is the sign of success; each refusal returns an invalid date with its text. The
// checks run from blank to unreadable to past, so the message fits the first thing wrong.
DataLimiteDigitada LeDataLimite(const QString& digitos, const QDate& hoje) {
    if (digitos.trimmed().isEmpty()) return {{}, u("Informe a data limite para o vencimento.")};
    const QDate data = ui::LeDataDigitada(digitos);
    if (!data.isValid()) return {{}, u("Data limite para o vencimento inválida. Verifique e corrija.")};
    if (data < hoje) return {{}, u("Data limite informada no passado. Verifique e corrija.")};
    return {data, {}};
}

// GravaBloqueios walks this list, so an entry added here is also written and deleted there.
const QList<StatusBloqueio> StatusBloqueios = {
    {"chkAberta", "Aberta", "A "},
    {"chkConfParcial", "Confirmada parcialmente", "B "},
    {"chkConfTotal", "Confirmada Total", "C "},
    {"chkDevTotal", "Devolução Total", "D "},
    {"chkDevParcial", "Confirmada com devolução parcial", "P "},
    {"chkEmAnalise", "Em analise no CQ", "Q "},
};

void GravaBloqueios(const QString& empresa, const QSet<QString>& marcados, const QString& matricula,
                    const QDate& hoje) {
    db::Database& db = banco();
    db::Transaction t(db);
    for (const StatusBloqueio& s : StatusBloqueios) {
        const QString codigo = u(s.codigo);
        // The comparison is exact, blank included: "A" in the set does not match "A ", and that
        // status would be treated as unticked and its row deleted.
        if (!marcados.contains(codigo)) {
            db.execute("DELETE FROM PARAMPAGPAUT WHERE CodigoEmp = ? AND RTRIM(CodigoSTATUS) = RTRIM(?)",
                       {empresa, codigo});
            continue;
        }
        // A stored row is left alone instead of being deleted and rewritten, which is what
        // preserves its date and user.
        const db::Recordset rs = db.snapshot(
            "SELECT CodigoSTATUS FROM PARAMPAGPAUT WHERE CodigoEmp = ? AND RTRIM(CodigoSTATUS) = RTRIM(?)",
            {empresa, codigo});
        if (rs.eof())
            db.execute("INSERT INTO PARAMPAGPAUT (CodigoEmp, CodigoSTATUS, DataAtual, CodigoMatricula) "
                       "VALUES (?, ?, ?, ?)",
                       {empresa, codigo, hoje, matricula});
    }
    // An exception in the loop skips this line, so a partly changed set is not committed.
    t.commit();
}

// The stored codes are four characters, blanks included, because ImpostoDoCodigo pads its argument
// to four before comparing; a shorter entry would not be found.
const QList<ImpostoRetido> ImpostosRetidos = {
    {"IRRF", "IRRF", {"IRRF"}},
    {"INSS", "INSS", {"INSS"}},
    {"PIS/PASEP", "PIS ", {"PIS "}},
    {"COFINS", "COFI", {"COFI"}},
    {"CSLL", "CSLL", {"CSLL"}},
    {"ISS", "ISS ", {"ISS "}},
    {"PIS/COFINS", "PC  ", {"PIS ", "COFI"}},
    {"PIS/COFINS/CSLL", "PCC ", {"PIS ", "COFI", "CSLL"}},
    {"FUNRURAL", "RURA", {"RURA"}},
    {"RAT", "RAT ", {"RAT "}},
    {"SENAR", "SENA", {"SENA"}},
};

// The match is exact in case and blanks. The pointer leads into the constant list, so the caller
// must not delete it.
const ImpostoRetido* ImpostoDoTexto(const QString& texto) {
    for (const ImpostoRetido& i : ImpostosRetidos)
        if (texto == u(i.texto)) return &i;
    return nullptr;
}

// A code without its padding is found too: "ISS" is widened to "ISS " before the comparison.
const ImpostoRetido* ImpostoDoCodigo(const QString& codigo) {
    for (const ImpostoRetido& i : ImpostosRetidos)
        if (ChaveDaColuna(codigo, 4) == u(i.codigo)) return &i;
    return nullptr;
}

RespostaLida ExistemDocumentosImposto(const QString& empresa, const QString& unidade, const QString& tipo,
                                      const QString& codigo, const ImpostoRetido& imposto) {
    QStringList marcas;
    db::Params p{empresa, unidade, tipo, codigo};
    // One placeholder is added per pending code, after the four key values. "PCC " gives three
    // placeholders and seven values in all. The list must not be empty, or the text would hold "IN
    // ()".
    for (const QString& c : imposto.pendentes) {
        marcas << "RTRIM(?)";
        p.emplace_back(c);
    }
    return existeLinha("SELECT CodigoImposto FROM DOCIMPOSTOP WHERE CodigoEmp = ? AND RTRIM(CodigoUnidadeR) = RTRIM(?) "
                       "AND TipoEmpresaR = ? AND CodigoEmpresaR = ? AND RTRIM(CodigoImposto) IN (" +
                           marcas.join(", ") + ") AND DOCIMPOSTOP.EFETIVACAO IS NULL",
                       p, QString());
}

} // namespace zeko::registers
