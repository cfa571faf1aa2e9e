#include "accounting/queries/LeitorRazaoAuxiliarEmpresa.h"

#include "accounting/queries/FormatoConsulta.h"
#include "accounting/queries/LeitorRazaoAuxiliar.h"
#include "common/Formatacao.h"
#include "common/Textos.h"
#include "platform/db/Database.h"

#include <QHash>

namespace zeko::accounting {
namespace {

struct Movimento {
    QString tipo, codigo, nome;
    QString conta;  // as read (11)
    QString chave;  // first 10 characters: the chart account
    QString data;   // "YYYYMMDD"
    QString sinal;
    Money valor;
    QString partida() const { return tipo + codigo; }
};

QString mesDe(const QString& data) { return data.left(6); }
QDate primeiroDia(const QString& data) { return QDate(data.left(4).toInt(), data.mid(4, 2).toInt(), 1); }
QString dataTela(const QString& data) { return data.mid(6, 2) + "/" + data.mid(4, 2) + "/" + data.left(4); }

class Leitor {
public:
    Leitor(db::Database& banco, const CriteriosRazaoAuxiliarEmpresa& c) : banco_(banco), c_(c) {}
    RazaoAuxiliarEmpresaLinhas le();

private:
    std::vector<Movimento> leMovimento();
    Money abertura(const Movimento& m, const QDate& corte);
    QStringList vazia() const { return QStringList(analitico() ? 7 : 6, QString()); }
    bool analitico() const { return c_.detalhe == DetalheRazao::Analitico; }
    bool todasPartidas() const { return c_.partidaInicial == "C00000" && c_.partidaFinal == "T99999"; }
    // Company, plan, accounts, parties and origins on the entries of `a`.
    QString filtro(const QString& a, db::Params& p) const;
    void partida(const std::vector<Movimento>& mov, size_t ini, size_t fim);

    db::Database& banco_;
    const CriteriosRazaoAuxiliarEmpresa& c_;
    QHash<QString, QString> descricoes_;
    RazaoAuxiliarEmpresaLinhas r_;
};

QString Leitor::filtro(const QString& a, db::Params& p) const {
    p.insert(p.end(), {c_.empresa, c_.plano.leftJustified(5), c_.contaInicial.leftJustified(11),
                       c_.contaFinal.leftJustified(11)});
    QString sql = a + ".CODIGOEMP = ? AND " + a + ".PLANO_CONTAS = ? AND " + a + ".CONTA_CONTABIL >= ? AND " + a +
                  ".CONTA_CONTABIL <= ? ";
    if (!todasPartidas())
        sql += CondicaoFaixaPartida(a + ".TIPO_EMPRESA", a + ".COD_EMPRESA", c_.partidaInicial, c_.partidaFinal, p);
    sql += "AND " + a + ".ORIGEM_LANC_CONT >= ? AND " + a + ".ORIGEM_LANC_CONT <= ? ";
    p.insert(p.end(), {c_.origemInicial, c_.origemFinal});
    return sql;
}

std::vector<Movimento> Leitor::leMovimento() {
    const QString inicio = ChaveData(c_.inicio), fim = ChaveData(c_.fim);
    db::Params p;
    QString sql = "SELECT C.TIPO_EMPRESA AS TIPOEMPRESA, C.COD_EMPRESA AS CODEMPRESA, "
                  "S.AEMPR_RAZAO_SOCIAL AS NOMEEMPRESA, C.CONTA_CONTABIL AS LCODCONTA, C.DATA_CAD_LANC AS DATALAN, "
                  "C.FLAG_DEB_CRED AS SINAL, SUM(C.VALOR_LANC_CONT) AS VALORLAN FROM CTBALCON C, SUPAEMPR S WHERE ";
    sql += filtro("C", p);
    sql += "AND C.DATA_CAD_LANC >= ? AND C.DATA_CAD_LANC <= ? "
           "AND S.AEMPR_TIPO = C.TIPO_EMPRESA AND S.AEMPR_CODIGO = C.COD_EMPRESA" +
           CondicaoImportacao(c_.lancamentos, "C") +
           "GROUP BY C.TIPO_EMPRESA, C.COD_EMPRESA, S.AEMPR_RAZAO_SOCIAL, C.CONTA_CONTABIL, C.DATA_CAD_LANC, "
           "C.FLAG_DEB_CRED ";
    p.insert(p.end(), {inicio, fim});
    if (c_.movimento == ContasRazao::MovimentoNoPeriodo) {
        sql += "ORDER BY 1, 2, 4, 5, 6 DESC";
    } else {
        // The accounts of a party with entries before the period and none in it.
        p.push_back(inicio);
        sql += " UNION ALL SELECT C.TIPO_EMPRESA, C.COD_EMPRESA, S.AEMPR_RAZAO_SOCIAL, C.CONTA_CONTABIL, ?, 'D', 0 "
               "FROM CTBALCON C, SUPAEMPR S WHERE ";
        sql += filtro("C", p);
        sql += "AND C.DATA_CAD_LANC > '19000101' AND C.DATA_CAD_LANC < ? "
               "AND S.AEMPR_TIPO = C.TIPO_EMPRESA AND S.AEMPR_CODIGO = C.COD_EMPRESA" +
               CondicaoImportacao(c_.lancamentos, "C");
        p.push_back(inicio);
        if (c_.movimento == ContasRazao::MovimentoOuSaldo) {
            sql += "AND (SELECT SUM(V.VALOR) FROM ViewSaldoContDetAux V WHERE V.CODIGOEMP = C.CODIGOEMP "
                   "AND V.CODIGOPLANO = C.PLANO_CONTAS AND V.CODIGOCONTA = C.CONTA_CONTABIL "
                   "AND V.TIPOEMPRESA = C.TIPO_EMPRESA AND V.CODIGOEMPRESA = C.COD_EMPRESA "
                   "AND V.ORIGEM >= ? AND V.ORIGEM <= ? AND V.DATA > '19000101' AND V.DATA < ?" +
                   CondicaoImportacaoVisao(c_.lancamentosSaldo, "V") + ") <> 0 ";
            p.insert(p.end(), {c_.origemInicial, c_.origemFinal, inicio});
        }
        sql += "AND NOT EXISTS (SELECT 1 FROM CTBALCON NOVOCON WHERE NOVOCON.CODIGOEMP = C.CODIGOEMP "
               "AND NOVOCON.PLANO_CONTAS = C.PLANO_CONTAS AND NOVOCON.CONTA_CONTABIL = C.CONTA_CONTABIL "
               "AND NOVOCON.TIPO_EMPRESA = C.TIPO_EMPRESA AND NOVOCON.COD_EMPRESA = C.COD_EMPRESA "
               "AND NOVOCON.ORIGEM_LANC_CONT >= ? AND NOVOCON.ORIGEM_LANC_CONT <= ? "
               "AND NOVOCON.DATA_CAD_LANC >= ? AND NOVOCON.DATA_CAD_LANC <= ?" +
               CondicaoImportacao(c_.lancamentos, "NOVOCON") +
               ") GROUP BY C.TIPO_EMPRESA, C.COD_EMPRESA, S.AEMPR_RAZAO_SOCIAL, C.CONTA_CONTABIL "
               "ORDER BY 1, 2, 4, 5, 6 DESC";
        p.insert(p.end(), {c_.origemInicial, c_.origemFinal, inicio, fim});
    }
    db::Recordset rs = banco_.snapshot(sql, p);
    std::vector<Movimento> mov;
    mov.reserve(size_t(rs.recordCount()));
    for (; !rs.eof(); rs.moveNext()) {
        const QString conta = rs["LCODCONTA"].toString();
        mov.push_back({rs["TIPOEMPRESA"].toString(), rs["CODEMPRESA"].toString(), rs["NOMEEMPRESA"].toString(), conta,
                       conta.leftJustified(10, ' ', true), rs["DATALAN"].toString(), rs["SINAL"].toString(),
                       rs["VALORLAN"].toMoney()});
    }
    return mov;
}

Money Leitor::abertura(const Movimento& m, const QDate& corte) {
    db::Recordset rs = banco_.snapshot(
        "SELECT SUM(V.VALOR) AS SSALDOANTERIOR FROM ViewSaldoContDetAux V WHERE V.CODIGOEMP = ? "
        "AND V.CODIGOPLANO = ? AND V.CODIGOCONTA = ? AND V.TIPOEMPRESA = ? AND V.CODIGOEMPRESA = ? "
        "AND V.ORIGEM >= ? AND V.ORIGEM <= ? AND V.DATA > '19000101' AND V.DATA < ?" +
            CondicaoImportacaoVisao(c_.lancamentosSaldo, "V"),
        {c_.empresa, c_.plano.leftJustified(5), m.conta, m.tipo, m.codigo, c_.origemInicial, c_.origemFinal,
         ChaveData(corte)});
    return rs.eof() ? Money() : rs["SSALDOANTERIOR"].toMoney();
}

void Leitor::partida(const std::vector<Movimento>& mov, size_t ini, size_t fim) {
    const Movimento& p0 = mov[ini];
    const QString rotulo = p0.tipo + "-" + p0.codigo;
    if (!analitico() && !r_.linhas.empty()) r_.linhas.push_back(vazia());
    QStringList cab = vazia();
    cab[0] = rotulo;
    cab[1] = p0.nome;
    r_.linhas.push_back(cab);
    Money abPartida, debPartida, credPartida;
    size_t i = ini;
    while (i < fim) {
        const QString chave = mov[i].chave;
        size_t j = i;
        while (j < fim && mov[j].chave == chave) ++j;
        const QString codigo = FormataContaMascara(chave), descricao = descricoes_.value(SemBrancosFinais(chave));
        if (!analitico()) {
            const Money ab = abertura(mov[i], c_.inicio);
            Money d, cr;
            for (size_t k = i; k < j; ++k) (EhDebito(mov[k].sinal) ? d : cr) += mov[k].valor;
            abPartida += ab;
            debPartida += d;
            credPartida += cr;
            r_.linhas.push_back({codigo, descricao, FormataValor(ab), FormataValor(d), FormataValor(cr),
                                 FormataValor(ab + d - cr)});
            i = j;
            continue;
        }
        r_.linhas.push_back({codigo, descricao, "", "", "", "", ""});
        bool primeiroBloco = true;
        while (i < j) {
            const QString mes = mesDe(mov[i].data);
            QDate grupo = primeiroDia(mov[i].data);
            if (!grupo.isValid()) grupo = c_.inicio;
            const Money ab = abertura(mov[i], CorteAbertura(c_.inicio, grupo));
            if (primeiroBloco) abPartida += ab;
            primeiroBloco = false;
            const QString rotuloMes = MesAno(grupo);
            Money saldo = ab, d, cr;
            bool primeiraLinha = true;
            for (; i < j && mesDe(mov[i].data) == mes; ++i) {
                const Movimento& m = mov[i];
                const bool debito = EhDebito(m.sinal);
                const Money vd = debito ? m.valor : Money(), vc = debito ? Money() : m.valor;
                saldo = saldo + vd - vc;
                d += vd;
                cr += vc;
                r_.linhas.push_back({"", primeiraLinha ? QString::fromUtf8("Mês ") + rotuloMes : QString(),
                                     primeiraLinha ? FormataValor(ab) : QString(), dataTela(m.data),
                                     FormataValor(vd), FormataValor(vc), FormataValor(saldo)});
                primeiraLinha = false;
            }
            debPartida += d;
            credPartida += cr;
            r_.linhas.push_back({"", QString::fromUtf8("Somatório do Mês de ") + rotuloMes, "", "", FormataValor(d),
                                 FormataValor(cr), FormataValor(saldo)});
        }
    }
    const Money fechamento = abPartida + debPartida - credPartida;
    if (analitico())
        r_.linhas.push_back({rotulo, p0.nome.trimmed(), FormataValor(abPartida), "", FormataValor(debPartida),
                             FormataValor(credPartida), FormataValor(fechamento)});
    else
        r_.linhas.push_back({rotulo, p0.nome.trimmed(), FormataValor(abPartida), FormataValor(debPartida),
                             FormataValor(credPartida), FormataValor(fechamento)});
    r_.saldoAnterior += abPartida;
    r_.debitos += debPartida;
    r_.creditos += credPartida;
    r_.saldoAtual += fechamento;
    if (analitico()) r_.linhas.push_back(vazia());
}

RazaoAuxiliarEmpresaLinhas Leitor::le() {
    const std::vector<Movimento> mov = leMovimento();
    if (!mov.empty()) {
        db::Recordset rs = banco_.snapshot("SELECT CODIGOCONTA, DESCRICAO FROM PLANODETALHE WHERE CODIGOEMP = ? "
                                           "AND CODIGOPLANO = ? AND CODIGOCONTA >= ? AND CODIGOCONTA <= ?",
                                           {c_.empresa, c_.plano, c_.contaInicial, c_.contaFinal});
        for (; !rs.eof(); rs.moveNext())
            descricoes_.insert(SemBrancosFinais(rs["CODIGOCONTA"].toString()), rs["DESCRICAO"].toString());
    }
    for (size_t i = 0; i < mov.size();) {
        size_t j = i;
        while (j < mov.size() && mov[j].partida() == mov[i].partida()) ++j;
        partida(mov, i, j);
        i = j;
    }
    FiltroSemLote f;
    f.empresa = c_.empresa;
    f.plano = c_.plano.leftJustified(5);
    f.contaInicial = c_.contaInicial.leftJustified(11);
    f.contaFinal = c_.contaFinal.leftJustified(11);
    f.dataFinal = ChaveData(c_.fim);
    if (!todasPartidas()) {
        f.partidaInicial = c_.partidaInicial;
        f.partidaFinal = c_.partidaFinal;
    }
    f.origemInicial = c_.origemInicial;
    f.origemFinal = c_.origemFinal;
    r_.importadosSemLote = ContaImportadosSemLote(banco_, f);
    return std::move(r_);
}

} // namespace

QStringList TitulosRazaoAuxiliarEmpresa(DetalheRazao detalhe) { return TitulosRazaoAuxiliar(detalhe); }

RazaoAuxiliarEmpresaLinhas LeRazaoAuxiliarEmpresa(db::Database& banco, const CriteriosRazaoAuxiliarEmpresa& c) {
    return Leitor(banco, c).le();
}

} // namespace zeko::accounting
