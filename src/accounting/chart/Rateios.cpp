#include "accounting/chart/Rateios.h"

#include "common/Consultas.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"

#include <QSet>

namespace zeko::accounting {

namespace {

const QString DaOrigem = "CODIGOEMP = ? AND CODIGOPLANO = ? AND CODIGOCONTAORI = ? ";
const QString DaChave = "AND APLICACAOORI = ? AND CODIGOCONTARAT = ? AND CODIGOUNIDADE = ? AND APLICACAO = ? "
                        "AND CODIGOCENTRO = ? AND CODIGOHISTORICO = ? ";

db::Params comChave(db::Params p, const ChaveRateio& c) {
    const ChaveRateio k = NormalizaChave(c);
    for (const QString& v : {k.aplicacaoOri, k.contaRateio, k.unidade, k.aplicacao, k.centro, k.historico})
        p.emplace_back(v);
    return p;
}

const QString Insercao =
    "INSERT INTO CONTARATEIO (CODIGOEMP, CODIGOPLANO, CODIGOCONTAORI, APLICACAOORI, CODIGOCONTARAT, CODIGOUNIDADE, "
    "APLICACAO, CODIGOCENTRO, CODIGOHISTORICO, PERCRATEIO, DATAATUAL, CODIGOMATRICULA) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

void insereRegra(const ContaOrigem& o, const RegraRateio& r, const QDate& dia, const QString& usuario) {
    db::Params p = comChave({o.empresa, o.plano, o.conta}, r.chave);
    p.emplace_back(r.percentual);
    p.emplace_back(dia);
    p.emplace_back(usuario);
    banco().execute(Insercao, p);
}

} // namespace

ChaveRateio NormalizaChave(const ChaveRateio& c) {
    using L = LargurasRateio;
    return {ChaveDaColuna(c.aplicacaoOri, L::Aplicacao), ChaveDaColuna(c.contaRateio, L::Conta),
            ChaveDaColuna(c.unidade, L::Unidade), ChaveDaColuna(c.aplicacao, L::Aplicacao),
            ChaveDaColuna(c.centro, L::Centro), ChaveDaColuna(c.historico, L::Historico)};
}

QList<RegraRateio> GravacaoRateio::regras() const {
    const db::Recordset rs = banco().snapshot(
        "SELECT APLICACAOORI, CODIGOCONTARAT, CODIGOUNIDADE, APLICACAO, CODIGOCENTRO, CODIGOHISTORICO, PERCRATEIO "
        "FROM CONTARATEIO WHERE " +
            DaOrigem + "ORDER BY 1, 2, 3, 4, 5, 6",
        {origem_.empresa, origem_.plano, origem_.conta});
    QList<RegraRateio> regras;
    regras.reserve(rs.recordCount());
    for (int r = 0; r < rs.recordCount(); ++r)
        regras.append({{rs.at(r, 0).toString(), rs.at(r, 1).toString(), rs.at(r, 2).toString(),
                        rs.at(r, 3).toString(), rs.at(r, 4).toString(), rs.at(r, 5).toString()},
                       rs.at(r, 6).toMoney()});
    return regras;
}

std::optional<Money> GravacaoRateio::percentual(const ChaveRateio& chave) const {
    const db::Recordset rs = banco().snapshot("SELECT PERCRATEIO FROM CONTARATEIO WHERE " + DaOrigem + DaChave,
                                              comChave({origem_.empresa, origem_.plano, origem_.conta}, chave));
    if (rs.eof()) return std::nullopt;
    return rs.field(0).toMoney();
}

Money GravacaoRateio::somaOutras(const ChaveRateio& chave) const {
    const ChaveRateio k = NormalizaChave(chave);
    // The database's exact SUM: no binary fractions in the limit.
    const db::Recordset rs = banco().snapshot(
        "SELECT SUM(PERCRATEIO) AS TOTAL FROM CONTARATEIO WHERE " + DaOrigem +
            "AND APLICACAOORI = ? AND NOT (CODIGOCONTARAT = ? AND CODIGOUNIDADE = ? AND APLICACAO = ? "
            "AND CODIGOCENTRO = ? AND CODIGOHISTORICO = ?)",
        comChave({origem_.empresa, origem_.plano, origem_.conta}, k));
    return rs.eof() ? Money() : rs.field(0).toMoney();
}

void GravacaoRateio::insere(const RegraRateio& regra, const QDate& dia, const QString& usuario) const {
    insereRegra(origem_, regra, dia, usuario);
}

long GravacaoRateio::altera(const RegraRateio& regra, const QDate& dia, const QString& usuario) const {
    return banco().execute("UPDATE CONTARATEIO SET PERCRATEIO = ?, DATAATUAL = ?, CODIGOMATRICULA = ? WHERE " +
                               DaOrigem + DaChave,
                           comChave({regra.percentual, dia, usuario, origem_.empresa, origem_.plano, origem_.conta},
                                    regra.chave));
}

long GravacaoRateio::exclui(const ChaveRateio& chave) const {
    return banco().execute("DELETE FROM CONTARATEIO WHERE " + DaOrigem + DaChave,
                           comChave({origem_.empresa, origem_.plano, origem_.conta}, chave));
}

QStringList DestinosCopiaRateio(const CopiaRateio& c) {
    const db::Recordset rs = banco().snapshot(
        "SELECT CODIGOCONTA FROM PLANODETALHE WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND CODIGOCONTA >= ? "
        "AND CODIGOCONTA <= ? AND CODIGOCONTA <> ? AND GRAU = '5' ORDER BY 1",
        {c.origem.empresa, c.origem.plano, c.inicial, c.final, c.origem.conta});
    QStringList contas;
    for (int r = 0; r < rs.recordCount(); ++r) contas << rs.at(r, 0).toString();
    return contas;
}

void CopiaRegrasRateio(const CopiaRateio& c, int* feitas) {
    if (feitas) *feitas = 0;
    const QStringList destinos = DestinosCopiaRateio(c);
    if (destinos.isEmpty()) return;
    // The origin is never a destination: its rules stay as read here.
    const QList<RegraRateio> regras = GravacaoRateio(c.origem).regras();
    const QString origem = ChaveDaColuna(c.origem.conta, LargurasRateio::Conta);
    for (const QString& destino : destinos) {
        const ContaOrigem alvo{c.origem.empresa, c.origem.plano, destino};
        db::Transaction t(banco());
        banco().execute("DELETE FROM CONTARATEIO WHERE " + DaOrigem, {alvo.empresa, alvo.plano, alvo.conta});
        QList<ChaveRateio> escritas;
        for (RegraRateio r : regras) {
            if (c.redireciona && ChaveDaColuna(r.chave.contaRateio, LargurasRateio::Conta) == origem)
                r.chave.contaRateio = destino;
            r.chave = NormalizaChave(r.chave);
            if (escritas.contains(r.chave)) continue;
            escritas.append(r.chave);
            insereRegra(alvo, r, c.dia, c.usuario);
        }
        t.commit();
        if (feitas) ++*feitas;
    }
}

} // namespace zeko::accounting
