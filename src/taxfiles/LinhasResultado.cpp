#include "taxfiles/LinhasResultado.h"

#include "accounting/chart/GravacaoConta.h"
#include "common/Conversoes.h"
#include "common/Textos.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QRegularExpression>
#include <map>

namespace zeko::taxfiles {
namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

const QString CondicaoChave = QStringLiteral(
    "CODIGOEMP = ? AND CodigoPlano = ? AND Arquivo = 'SPEDC' AND CodigoPlanoRef = ? AND Registro = 'J150' AND "
    "Periodo = ?");

db::Params Periodo(const ChaveLinha& c) { return {c.empresa, c.plano, c.planoRef, c.periodo}; }

db::Params Mais(db::Params p, std::initializer_list<db::Param> mais) {
    p.insert(p.end(), mais);
    return p;
}

// The embedded database keeps a value wider than a double as its exact text
// (the column has no numeric affinity there); the servers take it as text too.
db::Param ValorParam(Money v) {
    static const Money limiteDouble = Money::fromInteger(10'000'000'000'000);
    return v.abs() < limiteDouble ? db::Param(v) : db::Param(v.toPlain(2));
}

} // namespace

const QString SqlPlanosComLinhas = QStringLiteral(
    "SELECT DISTINCT T.CODIGOPLANO AS Codigo, P.DESCRICAO AS Nome FROM TFRegEspecifico T, PLANO P WHERE T.CODIGOEMP "
    "= P.CODIGOEMP AND T.CODIGOPLANO = P.CODIGOPLANO AND T.CODIGOEMP = ? AND T.Arquivo = 'SPEDC' AND T.Registro = "
    "'J150' ORDER BY 1");
const QString SqlPeriodosDasLinhas = QStringLiteral(
    "SELECT X.Codigo, X.Nome FROM (SELECT DISTINCT Periodo, SUBSTR(Periodo, 5, 2) || SUBSTR(Periodo, 1, 4) AS Codigo, "
    "' ' AS Nome FROM TFRegEspecifico WHERE CODIGOEMP = ? AND CodigoPlano = ? AND Arquivo = 'SPEDC' AND "
    "CodigoPlanoRef = ? AND Registro = 'J150') X ORDER BY X.Periodo");

const Money MaiorValorLinha = *Money::parse("99999999999999.99");

Conferido ConfereMes(const QString& digitos) {
    QString d = digitos.trimmed();
    if (d.size() < 4) return {{}, u("Mês/Ano inválido, não pode estar em branco")};
    const QString m = d.left(2);
    if (m < "01" || m > "12") return {{}, u("Mês inválido, verifique e corrija")};
    ExpandeAnoMes(d);
    const QDate dia = QDate::fromString("01" + d, "ddMMyyyy");
    if (!dia.isValid()) return {{}, u("Mês/Ano inválido, informe mês e ano")};
    return {dia.toString("MMyyyy"), {}};
}

Conferido ConfereSequencia(const QString& texto) {
    const QString t = texto.trimmed();
    bool numero = !t.isEmpty();
    for (QChar c : t) numero = numero && c.isDigit() && c.unicode() < 128;
    const QString semZeros = QString(t).remove(QRegularExpression("^0+"));
    if (t.isEmpty() || (numero && semZeros.isEmpty()))
        return {{}, u("Sequência inválida, não pode estar em branco.")};
    if (!numero || semZeros.size() > 4) return {{}, u("Sequência inválida, verifique e corrija.")};
    return {semZeros.rightJustified(4, '0'), {}};
}

Conferido ConfereCodigoAglutinacao(const QString& texto) {
    const QString t = SemBrancosFinais(SemAspas(texto));
    if (t.trimmed().isEmpty())
        return {{}, u("Código de aglutinação das contas inválido. Corrija e tente novamente.")};
    if (t.size() > 30) return {{}, u("Código de aglutinação das contas inválido. Corrija e tente novamente.")};
    return {AjustaLargura(t, 30), {}};
}

ValorConferido ConfereValorLinha(const QString& texto) {
    std::optional<Money> m;
    if (!texto.trimmed().isEmpty()) {
        try {
            m = Money::parseBr(texto);
        } catch (const std::exception&) {
            m = Money::fromInteger(-1); // beyond every amount: refused below
        }
    }
    if (!m) return {{}, u("Valor inválido, deverá ser informado.")};
    const Money v = m->rounded(2);
    if (v.isNegative() || v > MaiorValorLinha) return {{}, u("Valor inválido, verifique e corrija.")};
    return {v, {}};
}

QString ValorMostrado(Money valor) { return valor.rounded(2).toBr(2, true); }

QStringList ColunasChaveLinha() {
    return {"CODIGOEMP", "CodigoPlano", "Arquivo", "CodigoPlanoRef", "Registro", "Periodo", "Sequencia"};
}

db::Params ValoresChaveLinha(const ChaveLinha& c) {
    return {c.empresa, c.plano, ArquivoContabil, c.planoRef, RegistroResultado, c.periodo, c.sequencia};
}

void IncluiLinha(db::Database& banco, const LinhaResultado& l) {
    db::Params p = ValoresChaveLinha(l.chave);
    p.insert(p.end(), {l.codigoAgl, l.total, l.grau, l.descricao, l.codigoAglSup, ValorParam(l.valor), l.tipoValor,
                       l.sinal, ValorParam(l.valorAnt), l.tipoValorAnt, l.sinalAnt, l.notaRef});
    banco.execute("INSERT INTO TFRegEspecifico (CODIGOEMP, CodigoPlano, Arquivo, CodigoPlanoRef, Registro, Periodo, "
                  "Sequencia, CodigoContaAgl, Total, Grau, Descricao, CodigoContaAglSup, Valor, TipoValor, Sinal, "
                  "ValorAnt, TipoValorAnt, SinalAnt, NotaRef) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                  "?, ?, ?)",
                  p);
}

void AlteraLinha(db::Database& banco, const LinhaResultado& l) {
    db::Params p{l.codigoAgl, l.grau, l.codigoAglSup, l.total, l.descricao, ValorParam(l.valor), l.sinal,
                 l.tipoValor, ValorParam(l.valorAnt), l.sinalAnt, l.notaRef, l.tipoValorAnt};
    for (const db::Param& k : Mais(Periodo(l.chave), {l.chave.sequencia})) p.push_back(k);
    banco.execute("UPDATE TFRegEspecifico SET CodigoContaAgl = ?, Grau = ?, CodigoContaAglSup = ?, Total = ?, "
                  "Descricao = ?, Valor = ?, Sinal = ?, TipoValor = ?, ValorAnt = ?, SinalAnt = ?, NotaRef = ?, "
                  "TipoValorAnt = ? WHERE " +
                      CondicaoChave + " AND Sequencia = ?",
                  p);
}

void ExcluiLinha(db::Database& banco, const ChaveLinha& c) {
    const db::Params p = Mais(Periodo(c), {c.sequencia});
    banco.execute("DELETE FROM TFRegEspecificoD WHERE " + CondicaoChave + " AND Sequencia = ?", p);
    banco.execute("DELETE FROM TFRegEspecifico WHERE " + CondicaoChave + " AND Sequencia = ?", p);
}

int ContasDaLinha(db::Database& banco, const ChaveLinha& c) {
    const db::Recordset rs = banco.snapshot(
        "SELECT COUNT(*) AS TITULOS FROM TFRegEspecificoD WHERE " + CondicaoChave + " AND Sequencia = ?",
        Mais(Periodo(c), {c.sequencia}));
    return rs.eof() ? 0 : rs["TITULOS"].toInt();
}

QString SequenciaDoCodigo(db::Database& banco, const ChaveLinha& periodo, const QString& codigoAgl) {
    const db::Recordset rs = banco.snapshot("SELECT Sequencia FROM TFRegEspecifico WHERE " + CondicaoChave +
                                                " AND CodigoContaAgl = ? ORDER BY Sequencia",
                                            Mais(Periodo(periodo), {codigoAgl}));
    return rs.eof() ? QString() : rs["Sequencia"].toString();
}

bool LinhaTemConta(db::Database& banco, const ChaveLinha& c, const QString& conta, bool sintetica) {
    const accounting::FaixaSubContas faixa(conta);
    const db::Recordset rs =
        sintetica ? banco.snapshot("SELECT CodigoConta FROM TFRegEspecificoD WHERE " + CondicaoChave +
                                       " AND Sequencia = ? AND CodigoConta BETWEEN ? AND ? AND CodigoConta LIKE ?",
                                   Mais(Periodo(c), {c.sequencia, faixa.inicio, faixa.fim, conta.trimmed() + "%"}))
                  : banco.snapshot("SELECT CodigoConta FROM TFRegEspecificoD WHERE " + CondicaoChave +
                                       " AND Sequencia = ? AND CodigoConta = ?",
                                   Mais(Periodo(c), {c.sequencia, AjustaLargura(conta, 10)}));
    return !rs.eof();
}

namespace {
QDateTime AoMinuto(const QDateTime& t) { return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute())); }
} // namespace

void IncluiConta(db::Database& banco, const ChaveLinha& c, const QString& conta, const QString& usuario,
                 const QDateTime& agora) {
    db::Params p = ValoresChaveLinha(c);
    p.insert(p.end(), {AjustaLargura(conta, 10), AoMinuto(agora), usuario});
    banco.execute("INSERT INTO TFRegEspecificoD (CODIGOEMP, CodigoPlano, Arquivo, CodigoPlanoRef, Registro, Periodo, "
                  "Sequencia, CodigoConta, DataAtual, CodigoMatricula) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                  p);
}

void IncluiContasAbaixo(db::Database& banco, const ChaveLinha& c, const QString& sintetica, const QString& usuario,
                        const QDateTime& agora) {
    const accounting::FaixaSubContas faixa(sintetica);
    banco.execute(
        "INSERT INTO TFRegEspecificoD (CODIGOEMP, CodigoPlano, Arquivo, CodigoPlanoRef, Registro, Periodo, Sequencia, "
        "CodigoConta, DataAtual, CodigoMatricula) SELECT P.CODIGOEMP, P.CODIGOPLANO, 'SPEDC', ?, 'J150', ?, ?, "
        "P.CODIGOCONTA, ?, ? FROM PLANODETALHE P WHERE P.CODIGOEMP = ? AND P.CODIGOPLANO = ? AND P.CODIGOCONTA "
        "BETWEEN ? AND ? AND P.CODIGOCONTA LIKE ? AND P.GRAU = '5' AND NOT EXISTS (SELECT 1 FROM TFRegEspecificoD D "
        "WHERE D.CODIGOEMP = P.CODIGOEMP AND D.CodigoPlano = P.CODIGOPLANO AND D.Arquivo = 'SPEDC' AND "
        "D.CodigoPlanoRef = ? AND D.Registro = 'J150' AND D.Periodo = ? AND D.CodigoConta = P.CODIGOCONTA)",
        {c.planoRef, c.periodo, c.sequencia, AoMinuto(agora), usuario, c.empresa, c.plano, faixa.inicio, faixa.fim,
         sintetica.trimmed() + "%", c.planoRef, c.periodo});
}

void ExcluiContas(db::Database& banco, const ChaveLinha& c, const QString& conta, bool sintetica) {
    const accounting::FaixaSubContas faixa(conta);
    if (sintetica)
        banco.execute("DELETE FROM TFRegEspecificoD WHERE " + CondicaoChave +
                          " AND Sequencia = ? AND CodigoConta BETWEEN ? AND ? AND CodigoConta LIKE ?",
                      Mais(Periodo(c), {c.sequencia, faixa.inicio, faixa.fim, conta.trimmed() + "%"}));
    else
        banco.execute("DELETE FROM TFRegEspecificoD WHERE " + CondicaoChave + " AND Sequencia = ? AND CodigoConta = ?",
                      Mais(Periodo(c), {c.sequencia, AjustaLargura(conta, 10)}));
}

std::vector<LinhaConsultada> LeLinhasConsultadas(db::Database& banco, const ChaveLinha& periodo, bool comContas) {
    std::vector<LinhaConsultada> linhas;
    std::map<QString, size_t> porSequencia;
    for (db::Recordset r = banco.snapshot("SELECT * FROM TFRegEspecifico WHERE " + CondicaoChave +
                                              " ORDER BY Sequencia",
                                          Periodo(periodo));
         !r.eof(); r.moveNext()) {
        LinhaResultado l;
        l.chave = periodo;
        l.chave.sequencia = r["Sequencia"].toString();
        l.codigoAgl = r["CodigoContaAgl"].toString();
        l.total = r["Total"].toString();
        l.grau = r["Grau"].toString();
        l.descricao = r["Descricao"].toString();
        l.codigoAglSup = r["CodigoContaAglSup"].toString();
        l.valor = r["Valor"].toMoney();
        l.tipoValor = r["TipoValor"].toString();
        l.sinal = r["Sinal"].toString();
        l.valorAnt = r["ValorAnt"].toMoney();
        l.tipoValorAnt = r["TipoValorAnt"].toString();
        l.sinalAnt = r["SinalAnt"].toString();
        l.notaRef = r["NotaRef"].toString();
        porSequencia[l.chave.sequencia] = linhas.size();
        linhas.push_back({l, {}});
    }
    if (!comContas || linhas.empty()) return linhas;
    // The closing balance is the opening plus debits minus credits, summed
    // exactly by the database (no arithmetic on stored amounts in SQL).
    const QDate mes = QDate::fromString(periodo.periodo + "01", "yyyyMMdd");
    for (db::Recordset r = banco.snapshot(
             "SELECT D.Sequencia, D.CodigoConta, P.DESCRICAO, SUM(S.V) AS SALDO FROM TFRegEspecificoD D INNER JOIN "
             "PLANODETALHE P ON P.CODIGOEMP = D.CODIGOEMP AND P.CODIGOPLANO = D.CodigoPlano AND P.CODIGOCONTA = "
             "D.CodigoConta LEFT JOIN (SELECT CODIGOCONTA, SALDOANTERIOR AS V FROM SALDOCONTABIL WHERE CODIGOEMP = ? "
             "AND CODIGOPLANO = ? AND MES = ? UNION ALL SELECT CODIGOCONTA, DEBITO AS V FROM SALDOCONTABIL WHERE "
             "CODIGOEMP = ? AND CODIGOPLANO = ? AND MES = ? UNION ALL SELECT CODIGOCONTA, -CREDITO AS V FROM "
             "SALDOCONTABIL WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND MES = ?) S ON S.CODIGOCONTA = D.CodigoConta "
             "WHERE D.CODIGOEMP = ? AND D.CodigoPlano = ? AND D.Arquivo = 'SPEDC' AND D.CodigoPlanoRef = ? AND "
             "D.Registro = 'J150' AND D.Periodo = ? GROUP BY D.Sequencia, D.CodigoConta, P.DESCRICAO ORDER BY "
             "D.Sequencia, D.CodigoConta",
             {periodo.empresa, periodo.plano, mes, periodo.empresa, periodo.plano, mes, periodo.empresa, periodo.plano,
              mes, periodo.empresa, periodo.plano, periodo.planoRef, periodo.periodo});
         !r.eof(); r.moveNext()) {
        const auto it = porSequencia.find(r["Sequencia"].toString());
        if (it == porSequencia.end()) continue; // accounts of a line no longer there
        linhas[it->second].contas.push_back(
            {r["CodigoConta"].toString(), r["DESCRICAO"].toString(), r["SALDO"].toMoney()});
    }
    return linhas;
}

} // namespace zeko::taxfiles
