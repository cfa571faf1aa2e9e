#include "accounting/chart/GravacaoConta.h"

#include "common/Consultas.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"

namespace zeko::accounting {

namespace {

long conta(const QString& sql, const db::Params& p) {
    db::Recordset rs = banco().snapshot(sql, p);
    return rs.eof() ? 0 : long(rs.field(0).toInt());
}

// The account picker refuses NULL in the columns it shows: an empty text is stored blank.
QString branco(const QString& s) { return s.isNull() ? QString("") : s; }

QString usuario() { return PreencheChave(sessao().UsuarioMatricula, 15); }

// Sub-accounts of the code dated before the date take it, with the current user.
void elevaSubContas(const QString& plano, const QString& codigo, const QDate& data) {
    const FaixaSubContas faixa(codigo);
    banco().execute("UPDATE PLANODETALHE SET DATAATUAL = ?, CODIGOMATRICULA = ? "
                    "WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND CODIGOCONTA BETWEEN ? AND ? "
                    "AND CODIGOCONTA LIKE ? AND DATAATUAL < ? ",
                    {data, usuario(), sessao().EmpresaCodigo, plano, faixa.inicio, faixa.fim,
                     codigo.trimmed() + "%", data});
}

} // namespace

FaixaSubContas::FaixaSubContas(const QString& codigo)
    : inicio(PreencheChave(codigo.trimmed(), 10)), fim(codigo.trimmed().leftJustified(10, 'Z')) {}

void GravacaoConta::insere(const ContaPlano& c, bool eleva) {
    db::Transaction t(banco());
    banco().execute("INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, SINAL, GRAU, "
                    "PADMONETARIO, ENCERRAMENTO, CODIGOREDUZIDO, RESULTADO, INCIDEIRRF, EXIGEAPLICACAO, "
                    "EXIGECCUSTO, CONTARESULTADO, INATIVA, GRUPO, CODIGOALTERNA, DATAATUAL, CODIGOMATRICULA) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    {sessao().EmpresaCodigo, c.plano, c.codigo, branco(c.descricao), branco(c.sinal), branco(c.grau),
                     branco(c.padMonetario), branco(c.encerramento), branco(c.reduzido), branco(c.resultado), branco(c.incideIrrf),
                     branco(c.exigeAplicacao), branco(c.exigeCCusto), branco(c.contaResultado), branco(c.inativa), branco(c.grupo),
                     branco(c.alterna), c.data, usuario()});
    if (eleva) elevaSubContas(c.plano, c.codigo, c.data);
    t.commit();
}

bool GravacaoConta::reduzidoEmUso(const ContaPlano& c) {
    return conta("SELECT COUNT(*) FROM PLANODETALHE WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND CODIGOREDUZIDO = ? "
                 "AND CODIGOCONTA <> ? ",
                 {sessao().EmpresaCodigo, c.plano, branco(c.reduzido), c.codigo}) > 0;
}

void GravacaoConta::altera(const ContaPlano& c, bool eleva) {
    db::Transaction t(banco());
    banco().execute("UPDATE PLANODETALHE SET DESCRICAO = ?, SINAL = ?, GRAU = ?, PADMONETARIO = ?, "
                    "ENCERRAMENTO = ?, CODIGOREDUZIDO = ?, RESULTADO = ?, INCIDEIRRF = ?, EXIGEAPLICACAO = ?, "
                    "EXIGECCUSTO = ?, CONTARESULTADO = ?, INATIVA = ?, GRUPO = ?, CODIGOALTERNA = ?, "
                    "DATAATUAL = ?, CODIGOMATRICULA = ? "
                    "WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND CODIGOCONTA = ? ",
                    {branco(c.descricao), branco(c.sinal), branco(c.grau), branco(c.padMonetario), branco(c.encerramento), branco(c.reduzido),
                     branco(c.resultado), branco(c.incideIrrf), branco(c.exigeAplicacao), branco(c.exigeCCusto), branco(c.contaResultado),
                     branco(c.inativa), branco(c.grupo), branco(c.alterna), c.data, usuario(), sessao().EmpresaCodigo, c.plano, c.codigo});
    if (eleva) elevaSubContas(c.plano, c.codigo, c.data);
    t.commit();
}

bool GravacaoConta::temNivelInferior(const QString& plano, const QString& codigo) {
    const QString c = codigo.trimmed();
    // Every synthetic code can have accounts below it, whatever lengths the plan
    // learned for its grades; only a full-length analytic code cannot.
    if (c.isEmpty() || c.size() >= TamanhoContaAnalitica) return false;
    const FaixaSubContas faixa(c);
    return conta("SELECT COUNT(*) FROM PLANODETALHE WHERE CODIGOEMP = ? AND CODIGOPLANO = ? "
                 "AND CODIGOCONTA BETWEEN ? AND ? AND CODIGOCONTA <> ? ",
                 {sessao().EmpresaCodigo, plano, faixa.inicio, faixa.fim, faixa.inicio}) > 0;
}

long GravacaoConta::usos(const QString& plano, const QString& codigo, bool planoAtual) {
    const QString empresa = sessao().EmpresaCodigo;
    const QString c = PreencheChave(codigo, 10);
    long n = 0;
    if (planoAtual) {
        n += conta("SELECT COUNT(*) FROM CATEGORIA WHERE ContaContabil = ? ", {c});
        n += conta("SELECT COUNT(*) FROM SUPAEMPR WHERE AEMPR_CONTA = ? ", {c + " "});
        n += conta("SELECT COUNT(*) FROM CONTA WHERE CODIGOEMP = ? AND ContaContabil = ? ", {empresa, c});
    }
    n += conta("SELECT COUNT(*) FROM CTBALCON WHERE CODIGOEMP = ? AND PLANO_CONTAS = ? AND CONTA_CONTABIL = ? ",
               {empresa, PreencheChave(plano, 3) + "  ", c + " "});
    return n;
}

void GravacaoConta::exclui(const QString& plano, const QString& codigo) {
    const QString e = sessao().EmpresaCodigo;
    const QString c = PreencheChave(codigo, 10);
    db::Transaction t(banco());
    for (const char* tabela : {"CCSEGREGADA", "CCORCAMENTO", "CCRELATORIODET", "CONTACONTABIL"})
        banco().execute(QString("DELETE FROM %1 WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND CODIGOCONTA = ? ")
                            .arg(tabela),
                        {e, plano, c});
    banco().execute("DELETE FROM CONTAEQUIVALENTE WHERE CODIGOEMP = ? AND CODIGOPLANOORI = ? AND CODIGOCONTAORI = ? ",
                    {e, plano, c});
    banco().execute("DELETE FROM CONTAEQUIVALENTE WHERE CODIGOEMP = ? AND CODIGOPLANOEQU = ? AND CODIGOCONTAEQU = ? ",
                    {e, plano, c});
    banco().execute("DELETE FROM CONTARATEIO WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND CODIGOCONTAORI = ? ",
                    {e, plano, c});
    banco().execute("DELETE FROM CONTARATEIO WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND CODIGOCONTARAT = ? ",
                    {e, plano, c});
    banco().execute("DELETE FROM PLANODETALHE WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND CODIGOCONTA = ? ",
                    {e, plano, c});
    t.commit();
}

} // namespace zeko::accounting
