#include "taxfiles/PreparacaoRazao.h"

#include "common/Textos.h"
#include "platform/db/Database.h"
#include "platform/db/JoinedText.h"
#include "platform/db/Recordset.h"
#include "platform/money/Money.h"

namespace zeko::taxfiles {
namespace {

QString Larg(const QString& texto, int largura) { return AjustaLargura(texto, largura); }
QString Aaaammdd(const QDate& d) { return d.toString("yyyyMMdd"); }
QDate PrimeiroDia(const QDate& d) { return QDate(d.year(), d.month(), 1); }

// Amount and side: "D" for zero or more.
std::pair<Money, QString> Lado(Money valor) {
    return valor.isNegative() ? std::pair{-valor, QString("C")} : std::pair{valor, QString("D")};
}

void Limpa(db::Database& db, const QString& empresa) {
    for (const char* tabela : {"TFCtbLanc", "TFCtbSaldo", "TFPlanoContas", "TFCentroCusto"})
        db.execute(QString("DELETE FROM %1 WHERE CODIGOEMP = ? ").arg(tabela), {empresa});
}

int Lancamentos(db::Database& db, const PeriodoRazao& p) {
    // One statement: each entry line of the period with its history lines
    // joined in line order, every text trimmed and padded (or cut) to its file
    // field. A line without history is staged with a blank one: it still belongs
    // to the ledger the files describe.
    const QString historico = db::orderedJoinSql(
        db, "H.HISTORICO", "",
        "FROM LOTEHISTORICO H WHERE H.CODIGOEMP = D.CODIGOEMP AND H.CODIGOPLANO = D.CODIGOPLANO AND "
        "H.CODIGOLOTE = D.CODIGOLOTE AND H.LINHALOTE = D.LINHALOTE",
        "H.LINHAHISTORICO");
    auto larg = [](const QString& expressao, int largura) {
        return QString("RPAD(COALESCE(%1, ''), %2)").arg(expressao).arg(largura);
    };
    return int(db.execute(
        "INSERT INTO TFCtbLanc (CODIGOEMP, DATALANCAMENTO, CODIGOCONTA, CENTROCUSTO, CODIGOCONTAC, VALOR, SINAL, "
        "NUMEROARQUIVO, NUMEROLANC, HISTORICO) SELECT D.CODIGOEMP, TO_CHAR(D.DATALANCAMENTO, 'YYYYMMDD'), " +
            larg("TRIM(D.CODIGOCONTA)", 28) + ", " + larg("TRIM(D.APLICACAO)", 28) + ", RPAD(' ', 28), D.VALOR, " +
            "COALESCE(TRIM(D.SINAL), ''), " + larg("TRIM(D.CODIGOLOTE)", 12) + ", " + larg("TRIM(D.LINHALOTE)", 12) +
            ", " + larg(historico, 150) +
            " FROM LOTEDETALHE D WHERE D.CODIGOEMP = ? AND D.CODIGOPLANO = ? AND D.DATALANCAMENTO >= ? AND "
            "D.DATALANCAMENTO < ? AND D.VALOR <> 0 ORDER BY D.CODIGOLOTE, D.LINHALOTE ",
        {p.empresa, p.plano, p.inicio, p.fim.addDays(1)}));
}

int Saldos(db::Database& db, const PeriodoRazao& p) {
    db::Cursor c = db.cursor("SELECT MES, CODIGOCONTA, SALDOANTERIOR, DEBITO, CREDITO FROM SALDOCONTABIL "
                             "WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND MES >= ? AND MES <= ? "
                             "ORDER BY MES, CODIGOCONTA ",
                             {p.empresa, p.plano, PrimeiroDia(p.inicio),
                              PrimeiroDia(p.fim)});
    int n = 0;
    while (c.next()) {
        const Money anterior = c.field(2).toMoney();
        const Money debito = c.field(3).toMoney();
        const Money credito = c.field(4).toMoney();
        const auto [ini, sinalIni] = Lado(anterior);
        const auto [fin, sinalFin] = Lado(anterior + debito - credito);
        db.execute("INSERT INTO TFCtbSaldo (CODIGOEMP, DATASALDOINI, CODIGOCONTA, VALORSALDOINI, SINALSALDOINI, "
                   "VALORDEBITO, VALORCREDITO, VALORSALDOFIN, SINALSALDOFIN) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {p.empresa, Aaaammdd(c.field(0).toDateTime().date()), Larg(c.field(1).toString().trimmed(), 28),
                    ini, sinalIni, debito, credito, fin, sinalFin});
        ++n;
    }
    return n;
}

int Contas(db::Database& db, const PeriodoRazao& p) {
    // The code length of each grade: that of its lowest account.
    int tamanho[6] = {0, 0, 0, 0, 0, 0};
    {
        db::Recordset rs = db.snapshot("SELECT GRAU, MIN(CODIGOCONTA) FROM PLANODETALHE WHERE CODIGOEMP = ? AND "
                                       "CODIGOPLANO = ? GROUP BY GRAU ",
                                       {p.empresa, p.plano});
        for (; !rs.eof(); rs.moveNext()) {
            const int g = rs.field(0).toString().trimmed().toInt();
            if (g >= 1 && g <= 5) tamanho[g] = int(rs.field(1).toString().trimmed().size());
        }
    }
    db::Cursor c = db.cursor("SELECT CODIGOCONTA, GRAU, GRUPO, RESULTADO, DESCRICAO FROM PLANODETALHE "
                             "WHERE CODIGOEMP = ? AND CODIGOPLANO = ? ORDER BY GRAU, CODIGOCONTA ",
                             {p.empresa, p.plano});
    int n = 0;
    while (c.next()) {
        const QString conta = c.field(0).toString().trimmed();
        const QString grau = c.field(1).toString().trimmed();
        const int g = grau.toInt();
        const QString totaliza = g <= 1 ? conta : conta.left(tamanho[g - 1 < 5 ? g - 1 : 4]);
        QString grupo = c.field(2).toString().trimmed();
        if (grupo == "Passivo PL") grupo = "Patrimonio Liquido";
        db.execute("INSERT INTO TFPlanoContas (CODIGOEMP, DATAATUALIZACAO, CODIGOCONTA, TIPOCONTA, CONTATOTALIZA, "
                   "DESCRICAO, GRUPO, GRAU, CONTADERESULTADO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {p.empresa, Aaaammdd(p.hoje), Larg(conta, 28), conta.size() >= 10 ? "A" : "S", Larg(totaliza, 28),
                    Larg(c.field(4).toString().trimmed(), 45), Larg(grupo, 20), grau,
                    db::Param::fromVariant(c.field(3).raw())});
        ++n;
    }
    return n;
}

int Centros(db::Database& db, const PeriodoRazao& p) {
    db::Cursor c = db.cursor(
        "SELECT A.AAPLC_CODIGO, A.AAPLC_DATA_CAD, A.AAPLC_DESCRICAO FROM GRLAAPLC A WHERE EXISTS (SELECT 1 FROM "
        "LOTEDETALHE D WHERE D.CODIGOEMP = ? AND D.CODIGOPLANO = ? AND D.DATALANCAMENTO >= ? AND "
        "D.DATALANCAMENTO < ? AND D.APLICACAO = A.AAPLC_CODIGO) ORDER BY A.AAPLC_CODIGO ",
        {p.empresa, p.plano, p.inicio, p.fim.addDays(1)});
    int n = 0;
    while (c.next()) {
        db.execute("INSERT INTO TFCentroCusto (CODIGOEMP, DATAATUALIZACAO, CENTROCUSTO, DESCRICAO) VALUES (?, ?, ?, ?)",
                   {p.empresa, Larg(c.field(1).toString().trimmed(), 8), Larg(c.field(0).toString().trimmed(), 28),
                    Larg(c.field(2).toString().trimmed(), 45)});
        ++n;
    }
    return n;
}

} // namespace

ContagemPreparacao PreparaRazao(db::Database& db, const PeriodoRazao& periodo) {
    db::Transaction t(db);
    Limpa(db, periodo.empresa);
    ContagemPreparacao n;
    n.lancamentos = Lancamentos(db, periodo);
    n.saldos = Saldos(db, periodo);
    n.contas = Contas(db, periodo);
    n.centros = Centros(db, periodo);
    t.commit();
    return n;
}

int PreparaPlanoContas(db::Database& db, const PeriodoRazao& periodo) {
    db.execute("DELETE FROM TFPlanoContas WHERE CODIGOEMP = ? ", {periodo.empresa});
    return Contas(db, periodo);
}

QString OcupanteArquivosFiscais(db::Database& db, const QString& empresa) {
    db::Recordset rs = db.snapshot("SELECT CODIGOMATRICULA FROM DOCBLOQUEIO WHERE CODIGOEMP = ? AND "
                                   "RTRIM(CODIGO) = RTRIM(?) ",
                                   {empresa, ProcessoArquivosFiscais});
    return rs.eof() ? QString() : rs.field(0).toString().trimmed();
}

QString MensagemArquivosFiscaisEmUso(const QString& ocupante) {
    return QString::fromUtf8("Geração de arquivos fiscais em uso") +
           (ocupante.isEmpty() ? QString() : QString::fromUtf8(" por ") + ocupante) +
           QString::fromUtf8(", tente mais tarde.");
}

QString DataArquivo(const QString& aaaammdd) {
    return aaaammdd.mid(6, 2) + aaaammdd.mid(4, 2) + aaaammdd.left(4);
}

} // namespace zeko::taxfiles
