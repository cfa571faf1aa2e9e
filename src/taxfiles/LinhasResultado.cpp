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

const QString CondicaoChave = QStringLiteral(
    "CODIGOEMP = ? AND CodigoPlano = ? AND Arquivo = 'SPEDC' AND CodigoPlanoRef = ? AND Registro = 'J150' AND "
    "Periodo = ?");

db::Params Periodo(const ChaveLinha& c) { return {c.empresa, c.plano, c.planoRef, c.periodo}; }

db::Params Mais(db::Params p, std::initializer_list<db::Param> mais) {
    p.insert(p.end(), mais);
    return p;
}

} // namespace

// The embedded database keeps a value wider than a double as its exact text
// (the column has no numeric affinity there); the servers take it as text too.
db::Param ValorParam(Money v) {
    static const Money limiteDouble = Money::fromInteger(10'000'000'000'000);
    return v.abs() < limiteDouble ? db::Param(v) : db::Param(v.toPlain(2));
}

const Demonstrativo DemonstrativoResultado{
    "TFRegEspecifico", "TFRegEspecificoD", ArquivoContabil, RegistroResultado, "Sequencia", true, {"CODIGOEMP", "CodigoPlano", "Arquivo", "CodigoPlanoRef", "Registro", "Periodo", "Sequencia", "CodigoContaAgl", "Total", "Grau", "Descricao", "CodigoContaAglSup", "Valor", "TipoValor", "Sinal", "ValorAnt", "TipoValorAnt", "SinalAnt", "NotaRef"}};
const Demonstrativo DemonstrativoCustos{
    "TFRegEspCusto", "TFRegEspCustoD", "SPEDF", "L210", "CodigoCusto", false, {"CODIGOEMP", "CodigoPlano", "Arquivo", "Registro", "Periodo", "CodigoCusto", "Descricao", "Valor"}};

QString PeriodoLinhas::condicao(const QString& alias) const {
    const QString a = alias.isEmpty() ? QString() : alias + ".";
    QString c = a + "CODIGOEMP = ? AND " + a + "CodigoPlano = ? AND " + a + "Arquivo = '" + d->arquivo + "' AND ";
    if (d->comPlanoRef) c += a + "CodigoPlanoRef = ? AND ";
    return c + a + "Registro = '" + d->registro + "' AND " + a + "Periodo = ?";
}

db::Params PeriodoLinhas::valores() const {
    if (d->comPlanoRef) return {empresa, plano, planoRef, periodo};
    return {empresa, plano, periodo};
}

void PeriodoLinhas::acrescenta(db::Params& v) const {
    const db::Params mais = valores();
    v.insert(v.end(), mais.begin(), mais.end());
}

QStringList PeriodoLinhas::colunasChave() const {
    QStringList c{"CODIGOEMP", "CodigoPlano", "Arquivo"};
    if (d->comPlanoRef) c << "CodigoPlanoRef";
    return c << "Registro"
             << "Periodo" << d->colunaLinha;
}

db::Params PeriodoLinhas::valoresChave(const QString& linha) const {
    db::Params p{empresa, plano, d->arquivo};
    if (d->comPlanoRef) p.push_back(planoRef);
    p.insert(p.end(), {d->registro, periodo, linha});
    return p;
}

SqlSaldos SaldosDoMes(const QString& empresa, const QString& plano, const QString& periodo, bool semEncerramento) {
    // The view keeps the month as its "YYYYMM" text, the table as its first day.
    const QString fonte = semEncerramento ? "VIEWSALDOANTENCDET" : "SALDOCONTABIL";
    const db::Param mes = semEncerramento ? db::Param(periodo) : db::Param(QDate::fromString(periodo + "01", "yyyyMMdd"));
    QStringList partes;
    db::Params valores;
    for (const char* v : {"SALDOANTERIOR", "DEBITO", "-CREDITO"}) {
        partes << "SELECT CODIGOCONTA, " + QString(v) + " AS V FROM " + fonte +
                      " WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND MES = ?";
        valores.insert(valores.end(), {empresa, plano, mes});
    }
    return {partes.join(" UNION ALL "), valores};
}

QString SqlPlanos(const Demonstrativo& d) {
    return "SELECT DISTINCT T.CODIGOPLANO AS Codigo, P.DESCRICAO AS Nome FROM " + d.linhas +
           " T, PLANO P WHERE T.CODIGOEMP = P.CODIGOEMP AND T.CODIGOPLANO = P.CODIGOPLANO AND T.CODIGOEMP = ? AND "
           "T.Arquivo = '" +
           d.arquivo + "' AND T.Registro = '" + d.registro + "' ORDER BY 1";
}

const QString SqlPlanosComLinhas = SqlPlanos(DemonstrativoResultado);
QString SqlPeriodos(const Demonstrativo& d, bool dasContas) {
    QString onde = "CODIGOEMP = ? AND CodigoPlano = ? AND Arquivo = '" + d.arquivo + "' AND ";
    if (d.comPlanoRef) onde += "CodigoPlanoRef = ? AND ";
    onde += "Registro = '" + d.registro + "'";
    return "SELECT X.Codigo, X.Nome FROM (SELECT DISTINCT Periodo, SUBSTR(Periodo, 5, 2) || SUBSTR(Periodo, 1, 4) "
           "AS Codigo, ' ' AS Nome FROM " +
           (dasContas ? d.contas : d.linhas) + " WHERE " + onde + ") X ORDER BY X.Periodo";
}

const QString SqlPeriodosDasLinhas = SqlPeriodos(DemonstrativoResultado, false);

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

Conferido ConfereAno(const QString& digitos) {
    QString d = digitos.trimmed();
    if (d.size() < 4) return {{}, u("Mês/Ano inválido, não pode estar em branco")};
    ExpandeAnoMes(d);
    const QString ano = d.mid(2);
    bool numero = false;
    ano.toInt(&numero);
    if (d.size() != 6 || !numero || ano < "2000" || ano > "3000") return {{}, u("Ano inválido, informe o ano")};
    return {d, {}};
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

void ExcluiLinha(db::Database& banco, const ChaveLinha& c) { ExcluiLinha(banco, c.periodoLinhas(), c.sequencia); }

int ContasDaLinha(db::Database& banco, const ChaveLinha& c) { return ContasDaLinha(banco, c.periodoLinhas(), c.sequencia); }

void ExcluiLinha(db::Database& banco, const PeriodoLinhas& p, const QString& linha) {
    const QString onde = " WHERE " + p.condicao() + " AND " + p.d->colunaLinha + " = ?";
    const db::Params v = Mais(p.valores(), {linha});
    banco.execute("DELETE FROM " + p.d->contas + onde, v);
    banco.execute("DELETE FROM " + p.d->linhas + onde, v);
}

int ContasDaLinha(db::Database& banco, const PeriodoLinhas& p, const QString& linha) {
    const db::Recordset rs = banco.snapshot("SELECT COUNT(*) AS TITULOS FROM " + p.d->contas + " WHERE " +
                                                p.condicao() + " AND " + p.d->colunaLinha + " = ?",
                                            Mais(p.valores(), {linha}));
    return rs.eof() ? 0 : rs["TITULOS"].toInt();
}

QString SequenciaDoCodigo(db::Database& banco, const ChaveLinha& periodo, const QString& codigoAgl) {
    const db::Recordset rs = banco.snapshot("SELECT Sequencia FROM TFRegEspecifico WHERE " + CondicaoChave +
                                                " AND CodigoContaAgl = ? ORDER BY Sequencia",
                                            Mais(Periodo(periodo), {codigoAgl}));
    return rs.eof() ? QString() : rs["Sequencia"].toString();
}

namespace {
QDateTime AoMinuto(const QDateTime& t) { return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute())); }

// The line's accounts, or those under a synthetic code: the condition on the
// account table (no alias) and its values.
std::pair<QString, db::Params> ContasDaLinhaSql(const PeriodoLinhas& p, const QString& linha, const QString& conta,
                                                bool sintetica) {
    QString onde = p.condicao() + " AND " + p.d->colunaLinha + " = ?";
    db::Params v = Mais(p.valores(), {linha});
    if (sintetica) {
        const accounting::FaixaSubContas faixa(conta);
        onde += " AND CodigoConta BETWEEN ? AND ? AND CodigoConta LIKE ?";
        v.insert(v.end(), {faixa.inicio, faixa.fim, conta.trimmed() + "%"});
    } else {
        onde += " AND CodigoConta = ?";
        v.push_back(AjustaLargura(conta, 10));
    }
    return {onde, v};
}
} // namespace

bool LinhaTemConta(db::Database& banco, const PeriodoLinhas& p, const QString& linha, const QString& conta,
                   bool sintetica) {
    const auto [onde, v] = ContasDaLinhaSql(p, linha, conta, sintetica);
    return !banco.snapshot("SELECT CodigoConta FROM " + p.d->contas + " WHERE " + onde, v).eof();
}

void IncluiConta(db::Database& banco, const PeriodoLinhas& p, const QString& linha, const QString& conta,
                 const QString& usuario, const QDateTime& agora) {
    const QStringList colunas = p.colunasChave() << "CodigoConta"
                                                 << "DataAtual"
                                                 << "CodigoMatricula";
    db::Params v = p.valoresChave(linha);
    v.insert(v.end(), {AjustaLargura(conta, 10), AoMinuto(agora), usuario});
    banco.execute("INSERT INTO " + p.d->contas + " (" + colunas.join(", ") + ") VALUES (" +
                      QStringList(colunas.size(), "?").join(", ") + ")",
                  v);
}

void IncluiContasAbaixo(db::Database& banco, const PeriodoLinhas& p, const QString& linha, const QString& sintetica,
                        const QString& usuario, const QDateTime& agora) {
    const accounting::FaixaSubContas faixa(sintetica);
    const QStringList colunas = p.colunasChave() << "CodigoConta"
                                                 << "DataAtual"
                                                 << "CodigoMatricula";
    QStringList constantes(colunas.size() - 3, "?");
    constantes[0] = "P.CODIGOEMP";
    constantes[1] = "P.CODIGOPLANO";
    db::Params v = p.valoresChave(linha);
    v.erase(v.begin(), v.begin() + 2);
    v.insert(v.end(), {AoMinuto(agora), usuario, p.empresa, p.plano, faixa.inicio, faixa.fim, sintetica.trimmed() + "%"});
    p.acrescenta(v);
    banco.execute("INSERT INTO " + p.d->contas + " (" + colunas.join(", ") + ") SELECT " + constantes.join(", ") +
                      ", P.CODIGOCONTA, ?, ? FROM PLANODETALHE P WHERE P.CODIGOEMP = ? AND P.CODIGOPLANO = ? AND "
                      "P.CODIGOCONTA BETWEEN ? AND ? AND P.CODIGOCONTA LIKE ? AND P.GRAU = '5' AND NOT EXISTS "
                      "(SELECT 1 FROM " +
                      p.d->contas + " D WHERE " + p.condicao("D") + " AND D.CodigoConta = P.CODIGOCONTA)",
                  v);
}

void ExcluiContas(db::Database& banco, const PeriodoLinhas& p, const QString& linha, const QString& conta,
                  bool sintetica) {
    const auto [onde, v] = ContasDaLinhaSql(p, linha, conta, sintetica);
    banco.execute("DELETE FROM " + p.d->contas + " WHERE " + onde, v);
}

bool LinhaTemConta(db::Database& banco, const ChaveLinha& c, const QString& conta, bool sintetica) {
    return LinhaTemConta(banco, c.periodoLinhas(), c.sequencia, conta, sintetica);
}

void IncluiConta(db::Database& banco, const ChaveLinha& c, const QString& conta, const QString& usuario,
                 const QDateTime& agora) {
    IncluiConta(banco, c.periodoLinhas(), c.sequencia, conta, usuario, agora);
}

void IncluiContasAbaixo(db::Database& banco, const ChaveLinha& c, const QString& sintetica, const QString& usuario,
                        const QDateTime& agora) {
    IncluiContasAbaixo(banco, c.periodoLinhas(), c.sequencia, sintetica, usuario, agora);
}

void ExcluiContas(db::Database& banco, const ChaveLinha& c, const QString& conta, bool sintetica) {
    ExcluiContas(banco, c.periodoLinhas(), c.sequencia, conta, sintetica);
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
    const SqlSaldos saldos = SaldosDoMes(periodo.empresa, periodo.plano, periodo.periodo, false);
    db::Params valores = saldos.valores;
    valores.insert(valores.end(), {periodo.empresa, periodo.plano, periodo.planoRef, periodo.periodo});
    for (db::Recordset r = banco.snapshot(
             "SELECT D.Sequencia, D.CodigoConta, P.DESCRICAO, SUM(S.V) AS SALDO FROM TFRegEspecificoD D INNER JOIN "
             "PLANODETALHE P ON P.CODIGOEMP = D.CODIGOEMP AND P.CODIGOPLANO = D.CodigoPlano AND P.CODIGOCONTA = "
             "D.CodigoConta LEFT JOIN (" +
                 saldos.sql +
                 ") S ON S.CODIGOCONTA = D.CodigoConta WHERE D.CODIGOEMP = ? AND D.CodigoPlano = ? AND D.Arquivo = "
                 "'SPEDC' AND D.CodigoPlanoRef = ? AND D.Registro = 'J150' AND D.Periodo = ? GROUP BY D.Sequencia, "
                 "D.CodigoConta, P.DESCRICAO ORDER BY D.Sequencia, D.CodigoConta",
             valores);
         !r.eof(); r.moveNext()) {
        const auto it = porSequencia.find(r["Sequencia"].toString());
        if (it == porSequencia.end()) continue; // accounts of a line no longer there
        linhas[it->second].contas.push_back(
            {r["CodigoConta"].toString(), r["DESCRICAO"].toString(), r["SALDO"].toMoney()});
    }
    return linhas;
}

} // namespace zeko::taxfiles
