#include "accounting/queries/LeitorRazao.h"

#include "accounting/queries/FormatoConsulta.h"
#include "common/Formatacao.h"
#include "common/Textos.h"
#include "platform/db/Database.h"

#include <QHash>
#include <QSet>

namespace zeko::accounting {
namespace {

struct Lancamento {
    QDate data;
    Money valor;
    QString sinal;
};

bool mesmoMes(const QDate& a, const QDate& b) { return a.year() == b.year() && a.month() == b.month(); }

QString chaveMes(const QString& conta, const QDate& d) { return conta + '|' + d.toString("yyyyMM"); }

QStringList linha(std::initializer_list<QString> celulas) { return QStringList(celulas); }

} // namespace

QStringList TitulosRazao(DetalheRazao detalhe) {
    if (detalhe == DetalheRazao::Sintetico)
        return {"Cod. Conta", QString::fromUtf8("Descrição"), QString::fromUtf8("Nº de lançamentos"),
                "Saldo Anterior", QString::fromUtf8("Débito"), QString::fromUtf8("Crédito"), "Saldo Atual"};
    return {"Cod. Conta", QString::fromUtf8("Descrição"), "Saldo Anterior", "Data", QString::fromUtf8("Débito"),
            QString::fromUtf8("Crédito"), "Saldo Atual"};
}

struct PaginasRazao::Estado {
    CriteriosRazao c;
    bool contasLidas = false;
    bool analitico = true;
    QString zero;
    db::Recordset contas;
    QSet<QString> listadas;
    QHash<QString, Money> efetivos;
    QHash<QString, Money> anteriores;

    // The entry line under the cursor.
    db::Cursor lancamentos;
    bool temLinha = false;
    QString contaLinha;
    Lancamento atual;

    // Where the rows stand: the account and the month group being written.
    bool emConta = false;
    QString conta, codigo, descricao;
    Money antesNoPeriodo;
    bool emMes = false;
    QDate mes;
    Money ab, saldo, debitos, creditos;
    bool primeiro = true;

    void avanca() {
        temLinha = lancamentos.next();
        if (!temLinha) return;
        contaLinha = SemBrancosFinais(lancamentos.field(0).toString());
        atual = {lancamentos.field(1).toDate(), lancamentos.field(2).toMoney(), lancamentos.field(3).toString()};
    }
    bool linhaDaConta() const { return temLinha && contaLinha == conta; }

    // The opening of a month group: the entries of the period before it count
    // in a calculated opening (debits and credits only).
    Money abertura(const QDate& data, Money antes) const {
        if (c.saldo == SaldoInicial::Efetivo) return efetivos.value(chaveMes(conta, data));
        return anteriores.value(conta) + antes;
    }

    // Writes what comes next (no row, one or a few); false when nothing is left.
    bool passo(std::vector<QStringList>& r);
};

bool PaginasRazao::Estado::passo(std::vector<QStringList>& r) {
    if (!emConta) {
        if (contas.eof()) return false;
        conta = SemBrancosFinais(contas["CODIGOCONTA"].toString());
        codigo = FormataContaMascara(contas["CODIGOCONTA"].toString());
        descricao = contas["DESCRICAO"].toString();
        // Lines of accounts the criteria leave out are passed by; both reads
        // are in account order.
        while (temLinha && !listadas.contains(contaLinha)) avanca();
        if (!linhaDaConta()) {
            const bool lista = contas["GRAU"].toString().trimmed() == "5" && c.contas != ContasRazao::MovimentoNoPeriodo;
            contas.moveNext();
            if (!lista) return true;
            const Money a = abertura(c.inicio, Money());
            if (c.contas == ContasRazao::MovimentoOuSaldo && a.isZero()) return true;
            const QString s = FormataValor(a);
            if (analitico) {
                r.push_back(linha({codigo, descricao, s, FormataData(c.inicio), zero, zero, s}));
                r.push_back(
                    linha({"", QString::fromUtf8("Somatório do Mês de ") + MesAno(c.inicio), "", "", zero, zero, s}));
                r.push_back(linha({"", "", "", "", "", "", ""}));
            } else {
                r.push_back(linha({codigo, descricao, "0", s, zero, zero, s}));
            }
            return true;
        }
        if (!analitico) {
            const Money a = abertura(atual.data, Money());
            Money s = a, d, cr;
            qint64 n = 0;
            for (; linhaDaConta(); avanca()) {
                ++n;
                if (EhDebito(atual.sinal)) d += atual.valor, s += atual.valor;
                else cr += atual.valor, s -= atual.valor;
            }
            r.push_back(linha({codigo, descricao, FormataQuantidade(n), FormataValor(a), FormataValor(d),
                               FormataValor(cr), FormataValor(s)}));
            contas.moveNext();
            return true;
        }
        r.push_back(linha({codigo, descricao, "", "", "", "", ""}));
        emConta = true;
        emMes = false;
        antesNoPeriodo = Money();
        return true;
    }
    if (!emMes) {
        if (!linhaDaConta()) {
            r.push_back(linha({"", "", "", "", "", "", ""}));
            emConta = false;
            contas.moveNext();
            return true;
        }
        mes = atual.data;
        ab = abertura(mes, antesNoPeriodo);
        saldo = ab;
        debitos = creditos = Money();
        primeiro = true;
        emMes = true;
        return true;
    }
    if (linhaDaConta() && mesmoMes(atual.data, mes)) {
        const Lancamento& l = atual;
        const bool debito = EhDebito(l.sinal);
        const Money d = debito ? l.valor : Money(), cr = debito ? Money() : l.valor;
        saldo = saldo - cr + d;
        debitos += d;
        creditos += cr;
        const QString s = l.sinal.trimmed();
        if (s == "D") antesNoPeriodo += l.valor;
        else if (s == "C") antesNoPeriodo -= l.valor;
        if (primeiro)
            r.push_back(linha({"", QString::fromUtf8("Mês ") + MesAno(l.data), FormataValor(ab), FormataData(l.data),
                               FormataValor(d), FormataValor(cr), FormataValor(saldo)}));
        else
            r.push_back(linha({"", "", "", FormataData(l.data), FormataValor(d), FormataValor(cr), FormataValor(saldo)}));
        primeiro = false;
        avanca();
        return true;
    }
    r.push_back(linha({"", QString::fromUtf8("Somatório do Mês de ") + MesAno(mes), "", "", FormataValor(debitos),
                       FormataValor(creditos), FormataValor(saldo)}));
    emMes = false;
    return true;
}

PaginasRazao::PaginasRazao(db::Database& banco, const CriteriosRazao& c) : e_(std::make_unique<Estado>()) {
    Estado& e = *e_;
    e.c = c;
    e.analitico = c.detalhe == DetalheRazao::Analitico;
    e.zero = FormataValor(Money());
    static const char* const colunasAtributo[5] = {"RESULTADO", "INCIDEIRRF", "EXIGECCUSTO", "EXIGEAPLICACAO",
                                                   "ENCERRAMENTO"};
    QString sql = "SELECT CODIGOPLANO, CODIGOCONTA, DESCRICAO, GRAU FROM PLANODETALHE "
                  "WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND CODIGOCONTA >= ? AND CODIGOCONTA <= ? ";
    for (int i = 0; i < 5; ++i)
        if (c.atributos[i]) sql += QString(" AND ") + colunasAtributo[i] + " = 'S' ";
    sql += "ORDER BY CODIGOPLANO, CODIGOCONTA, GRAU";
    const db::Params faixa{c.empresa, c.plano, c.contaInicial, c.contaFinal};
    e.contas = banco.snapshot(sql, faixa);
    if (e.contas.eof()) return;
    e.contasLidas = true;
    for (int i = 0; i < e.contas.recordCount(); ++i) e.listadas.insert(SemBrancosFinais(e.contas.at(i, 1).toString()));

    // The openings: stored per month, or the sums before the start.
    if (c.saldo == SaldoInicial::Efetivo) {
        db::Params p = faixa;
        p.push_back(QDate(c.inicio.year(), c.inicio.month(), 1));
        p.push_back(QDate(c.fim.year(), c.fim.month(), 1).addMonths(1));
        db::Recordset rs = banco.snapshot("SELECT CODIGOCONTA, MES, SALDOANTERIOR FROM SALDOCONTABIL "
                                          "WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND CODIGOCONTA >= ? "
                                          "AND CODIGOCONTA <= ? AND MES >= ? AND MES < ? ORDER BY CODIGOCONTA, MES",
                                          p);
        for (; !rs.eof(); rs.moveNext()) {
            const QString k = chaveMes(SemBrancosFinais(rs["CODIGOCONTA"].toString()), rs["MES"].toDate());
            if (!e.efetivos.contains(k)) e.efetivos.insert(k, rs["SALDOANTERIOR"].toMoney());
        }
    } else {
        db::Params p = faixa;
        p.push_back(c.inicio);
        db::Recordset rs = banco.snapshot("SELECT CODIGOCONTA, SINAL, SUM(VALOR) AS SVALOR FROM LOTEDETALHE "
                                          "WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND CODIGOCONTA >= ? "
                                          "AND CODIGOCONTA <= ? AND DATALANCAMENTO < ? GROUP BY CODIGOCONTA, SINAL",
                                          p);
        for (; !rs.eof(); rs.moveNext()) {
            const QString conta = SemBrancosFinais(rs["CODIGOCONTA"].toString());
            const QString sinal = rs["SINAL"].toString().trimmed();
            if (sinal == "D") e.anteriores[conta] += rs["SVALOR"].toMoney();
            else if (sinal == "C") e.anteriores[conta] -= rs["SVALOR"].toMoney();
        }
    }

    // Every entry line of the range, account by account in date order, read as the pages go.
    db::Params p = faixa;
    p.push_back(c.inicio);
    p.push_back(c.fim.addDays(1));
    e.lancamentos = banco.cursor("SELECT CODIGOCONTA, DATALANCAMENTO, VALOR, SINAL FROM LOTEDETALHE "
                                 "WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND CODIGOCONTA >= ? AND CODIGOCONTA <= ? "
                                 "AND DATALANCAMENTO >= ? AND DATALANCAMENTO < ? "
                                 "ORDER BY CODIGOCONTA, DATALANCAMENTO, CODIGOLOTE, LINHALOTE",
                                 p);
    e.avanca();
}

PaginasRazao::~PaginasRazao() = default;

bool PaginasRazao::contasLidas() const { return e_->contasLidas; }

bool PaginasRazao::proxima(std::vector<QStringList>& pagina, size_t linhas) {
    const size_t alvo = pagina.size() + linhas;
    bool resta = true;
    while (pagina.size() < alvo && (resta = e_->passo(pagina))) {
    }
    return resta;
}

RazaoLinhas LeRazao(db::Database& banco, const CriteriosRazao& c) {
    RazaoLinhas r;
    PaginasRazao paginas(banco, c);
    r.contasLidas = paginas.contasLidas();
    while (paginas.proxima(r.linhas, 4096)) {
    }
    return r;
}

} // namespace zeko::accounting
