#include "accounting/queries/LeitorRazaoParametros.h"

#include "accounting/queries/FormatoConsulta.h"
#include "common/Formatacao.h"
#include "common/Textos.h"
#include "platform/db/Database.h"
#include "platform/money/Money.h"

#include <QHash>
#include <array>

namespace zeko::accounting {
namespace {

struct Classe {
    const char* total;
    const char* saldo;
};
const Classe Classes[5] = {{"Total no Ativo", "Saldo Ativo"},
                           {"Total no Passivo", "Saldo Passivo"},
                           {"Total em Receita", "Saldo Receita"},
                           {"Total em Despesa", "Saldo Despesa"},
                           {"Total em Outros", "Saldo Outros"}};

// The class of an account's GRUPO, -1 for none.
int classeDoGrupo(const QString& grupo) {
    const QString g = grupo.trimmed();
    if (g == "Ativo") return 0;
    if (g == "Passivo" || g == "Passivo PL") return 1;
    if (g == "Receita") return 2;
    if (g == "Despesa") return 3;
    if (g == "Outro") return 4;
    return -1;
}

const QString Regua = QStringLiteral("---------------");

// Columns of the label, the debit and the credit of a layout.
struct Colunas {
    int n, rotulo, debito, credito;
};
Colunas colunasDe(LayoutRazao l) {
    return l == LayoutRazao::Analitico || l == LayoutRazao::LoteData ? Colunas{8, 5, 6, 7} : Colunas{6, 3, 4, 5};
}

// The statement's text, its bound values in the order they appear.
struct Sql {
    QString texto;
    db::Params params;
    Sql& operator()(const QString& t) {
        texto += t;
        return *this;
    }
    Sql& operator()(const QString& t, const db::Param& v) {
        texto += t;
        params.push_back(v);
        return *this;
    }
};

} // namespace

const DadosAgrupamento& Agrupamento(AgrupamentoRazao a) {
    static const std::array<DadosAgrupamento, 5> dados = {{
        {"Unidade", "CODIGOUNIDADE", 8, "ZZZZZZZZ"},
        {QString::fromUtf8("Centro Contábil"), "CODIGOCENTRO", 10, "ZZZZZZZZZZ"},
        {QString::fromUtf8("Aplicação"), "APLICACAO", 15, "ZZZZZZZZZZZZZZZ"},
        {"Documento", "CODIGODOCUMENTO", 10, "ZZZZZZZZZZ"},
        {"Empresa", "CODIGOEMP", 2, "ZZ"},
    }};
    return dados[size_t(a)];
}

QStringList TitulosRazaoParametros(AgrupamentoRazao a, LayoutRazao layout) {
    const QString g = Agrupamento(a).legenda;
    const QString deb = QString::fromUtf8("Débito"), cred = QString::fromUtf8("Crédito");
    switch (layout) {
    case LayoutRazao::Analitico:
        return {g, "Lote", "Linha", "Data", "Cod. Conta", QString::fromUtf8("Histórico"), deb, cred};
    case LayoutRazao::LoteData:
        return {g, "Lote", QString::fromUtf8("Nº Lanç."), "Data", "Cod. Conta", QString::fromUtf8("Descrição"), deb,
                cred};
    case LayoutRazao::Sintetico:
        return {g, QString::fromUtf8("Nº Lanç."), "Cod. Conta", QString::fromUtf8("Descrição"), deb, cred};
    case LayoutRazao::PorConta:
        break;
    }
    return {g, QString(), "Cod. Conta", QString::fromUtf8("Descrição"), deb, cred};
}

Paginas PaginasRazaoParametros(db::Database& banco, CriteriosRazaoParametros c) {
    Paginas::Saida linhas{co_await Paginas::Inicio{}};
    const QString g = "D." + Agrupamento(c.agrupamento).coluna;
    const bool empresas = c.agrupamento == AgrupamentoRazao::Empresa;
    const bool lista = !c.listaContas.isEmpty();
    const LayoutRazao layout = lista ? LayoutRazao::PorConta : c.layout;
    const bool analitico = layout == LayoutRazao::Analitico;

    // The lines.
    Sql s;
    s("SELECT " + g + " AS CODIGO, D.CODIGOCONTA AS CODCONTA, P.GRUPO AS GRUPO, D.SINAL AS SINAL, ");
    switch (layout) {
    case LayoutRazao::Analitico:
        s("D.DATALANCAMENTO AS DATALAN, H.HISTORICO AS HISTORICO, H.LINHAHISTORICO AS LINHAHIST, D.VALOR AS VALORLAN, "
          "D.CODIGOLOTE AS CODLOTE, D.LINHALOTE AS LINLOTE ");
        break;
    case LayoutRazao::LoteData:
        s("D.DATALANCAMENTO AS DATALAN, P.DESCRICAO AS HISTORICO, SUM(D.VALOR) AS VALORLAN, D.CODIGOLOTE AS CODLOTE, "
          "COUNT(*) AS LINLOTE ");
        break;
    default:
        s("P.DESCRICAO AS HISTORICO, SUM(D.VALOR) AS VALORLAN, COUNT(*) AS LINLOTE ");
    }
    s("FROM LOTEDETALHE D "
      "JOIN LOTECONTABIL L ON L.CODIGOEMP = D.CODIGOEMP AND L.CODIGOPLANO = D.CODIGOPLANO "
      "AND L.CODIGOLOTE = D.CODIGOLOTE "
      "JOIN PLANODETALHE P ON P.CODIGOEMP = D.CODIGOEMP AND P.CODIGOPLANO = D.CODIGOPLANO "
      "AND P.CODIGOCONTA = D.CODIGOCONTA ");
    if (analitico)
        s("LEFT JOIN LOTEHISTORICO H ON H.CODIGOEMP = D.CODIGOEMP AND H.CODIGOPLANO = D.CODIGOPLANO "
          "AND H.CODIGOLOTE = D.CODIGOLOTE AND H.LINHALOTE = D.LINHALOTE ");
    if (lista)
        s("JOIN CCRELATORIODET R ON R.CODIGOEMP = P.CODIGOEMP AND R.RELATORIO = ? "
          "AND R.CODIGOPLANO = P.CODIGOPLANO AND R.CODIGOCONTA = P.CODIGOCONTA ",
          c.listaContas);
    s("JOIN PERMISSAO U ON U.CODIGOEMP = L.CODIGOEMP AND U.MATRICULA = ? ", c.matricula);
    s("WHERE L.CODIGOPLANO = ? ", c.plano);
    if (!empresas) s("AND L.CODIGOEMP = ? ", c.empresa);
    s("AND " + g + " >= ? ", c.grupoInicial)("AND " + g + " <= ? ", c.grupoFinal);
    if (c.inicio.isValid()) s("AND D.DATALANCAMENTO >= ? ", c.inicio);
    if (c.fim.isValid()) s("AND D.DATALANCAMENTO < ? ", c.fim.addDays(1));
    s("AND D.CODIGOCONTA >= ? ", c.contaInicial)("AND D.CODIGOCONTA <= ? ", c.contaFinal);
    switch (layout) {
    case LayoutRazao::Analitico:
        s("ORDER BY " + g + ", D.CODIGOCONTA, D.CODIGOLOTE, D.LINHALOTE, H.LINHAHISTORICO");
        break;
    case LayoutRazao::LoteData:
        s("GROUP BY " + g + ", D.CODIGOLOTE, D.CODIGOCONTA, P.DESCRICAO, P.GRUPO, D.DATALANCAMENTO, D.SINAL "
                            "ORDER BY " +
          g + ", D.CODIGOCONTA, D.CODIGOLOTE, D.DATALANCAMENTO, D.SINAL");
        break;
    default:
        s("GROUP BY " + g + ", D.CODIGOCONTA, P.DESCRICAO, P.GRUPO, D.SINAL ORDER BY " + g + ", D.CODIGOCONTA, D.SINAL");
    }
    // The lines are read as the pages go.
    db::Cursor rs = banco.cursor(s.texto, s.params);
    if (rs.eof()) co_return;

    // The openings of every group, only with a start date.
    QHash<QString, Money> aberturas;
    if (c.inicio.isValid()) {
        Sql a;
        a("SELECT " + g + " AS CODIGO, D.SINAL AS SSINAL, SUM(D.VALOR) AS SSALDOANTERIOR FROM LOTEDETALHE D ");
        if (lista)
            a("JOIN CCRELATORIODET R ON R.CODIGOEMP = D.CODIGOEMP AND R.RELATORIO = ? "
              "AND R.CODIGOPLANO = D.CODIGOPLANO AND R.CODIGOCONTA = D.CODIGOCONTA ",
              c.listaContas);
        a("WHERE D.CODIGOPLANO = ? ", c.plano);
        if (!empresas) a("AND D.CODIGOEMP = ? ", c.empresa);
        a("AND " + g + " >= ? ", c.grupoInicial)("AND " + g + " <= ? ", c.grupoFinal);
        a("AND D.CODIGOCONTA >= ? ", c.contaInicial)("AND D.CODIGOCONTA <= ? ", c.contaFinal);
        a("AND D.DATALANCAMENTO < ? GROUP BY " + g + ", D.SINAL", c.inicio);
        for (db::Recordset ra = banco.snapshot(a.texto, a.params); !ra.eof(); ra.moveNext()) {
            const QString sinal = ra["SSINAL"].toString().trimmed();
            Money& m = aberturas[SemBrancosFinais(ra["CODIGO"].toString())];
            if (sinal == "D") m += ra["SSALDOANTERIOR"].toMoney();
            else if (sinal == "C") m -= ra["SSALDOANTERIOR"].toMoney();
        }
    }

    const Colunas col = colunasDe(layout);
    const QString legenda = Agrupamento(c.agrupamento).legenda;
    auto nova = [&](const QString& grupo) {
        QStringList l;
        l.reserve(col.n);
        l << QString(grupo.size(), ' ');
        for (int i = 1; i < col.n; ++i) l << QString();
        return l;
    };

    QString grupo;
    Money debitos, creditos, abertura;
    std::array<Money, 5> classeDeb{}, classeCred{};
    auto fechaGrupo = [&] {
        if (c.subtotais) {
            for (int k = 0; k < 5; ++k) {
                if (classeDeb[size_t(k)].isZero() && classeCred[size_t(k)].isZero()) continue;
                QStringList r = nova(grupo);
                r[col.debito] = Regua;
                r[col.credito] = Regua;
                linhas.push_back(r);
                r = nova(grupo);
                r[col.rotulo] = QString::fromUtf8(Classes[k].total);
                r[col.debito] = FormataValor(classeDeb[size_t(k)]);
                r[col.credito] = FormataValor(classeCred[size_t(k)]);
                linhas.push_back(r);
                r = nova(grupo);
                r[col.rotulo] = QString::fromUtf8(Classes[k].saldo);
                r[col.debito] = " ........";
                r[col.credito] = FormataValor(classeDeb[size_t(k)] - classeCred[size_t(k)]);
                linhas.push_back(r);
            }
        }
        QStringList r = nova(grupo);
        r[col.debito] = Regua;
        r[col.credito] = Regua;
        linhas.push_back(r);
        r = nova(grupo);
        r[col.rotulo] = "Total em " + grupo;
        r[col.debito] = FormataValor(debitos);
        r[col.credito] = FormataValor(creditos);
        linhas.push_back(r);
        linhas.push_back(nova(grupo));
        r = nova(grupo);
        r[col.rotulo] = "Saldo em " + legenda + ": " + grupo.trimmed();
        r[col.credito] = FormataValor(abertura + debitos - creditos);
        linhas.push_back(r);
        linhas.push_back(nova(grupo));
    };

    bool primeiro = true;
    QString linhaAnterior; // batch and line of the last entry line shown (Analítico)
    // The account being assembled (PorConta).
    QStringList contaAberta;
    Money contaDeb, contaCred;
    int contaClasse = -1;
    auto fechaConta = [&] {
        if (contaAberta.isEmpty()) return;
        contaAberta[col.debito] = FormataValor(contaDeb);
        contaAberta[col.credito] = FormataValor(contaCred);
        linhas.push_back(contaAberta);
        debitos += contaDeb;
        creditos += contaCred;
        if (contaClasse >= 0) {
            classeDeb[size_t(contaClasse)] += contaDeb;
            classeCred[size_t(contaClasse)] += contaCred;
        }
        contaAberta.clear();
        contaDeb = contaCred = Money();
    };

    for (; !rs.eof(); rs.moveNext()) {
        co_await linhas.cheia();
        const QString codigo = rs["CODIGO"].toString();
        if (primeiro || SemBrancosFinais(codigo) != SemBrancosFinais(grupo)) {
            if (!primeiro) {
                fechaConta();
                fechaGrupo();
            }
            primeiro = false;
            grupo = codigo;
            debitos = creditos = Money();
            classeDeb = {};
            classeCred = {};
            linhaAnterior.clear();
            abertura = aberturas.value(SemBrancosFinais(codigo));
            if (c.inicio.isValid()) {
                QStringList r = nova(grupo);
                r[col.rotulo] = "Saldo Anterior em " + legenda + ": " + grupo.trimmed();
                r[col.credito] = FormataValor(abertura);
                linhas.push_back(r);
            }
        }
        const bool debito = EhDebito(rs["SINAL"].toString());
        const Money valor = rs["VALORLAN"].toMoney();
        const Money d = debito ? valor : Money(), cr = debito ? Money() : valor;
        const QString conta = FormataContaMascara(rs["CODCONTA"].toString()).trimmed();
        const int classe = classeDoGrupo(rs["GRUPO"].toString());

        if (layout == LayoutRazao::PorConta) {
            if (!contaAberta.isEmpty() && contaAberta[2] != conta) fechaConta();
            if (contaAberta.isEmpty()) {
                contaAberta = nova(grupo);
                contaAberta[0] = grupo;
                contaAberta[2] = conta;
                contaAberta[3] = rs["HISTORICO"].toString();
                contaClasse = classe;
            }
            contaDeb += d;
            contaCred += cr;
            continue;
        }
        if (analitico) {
            const QString chave = rs["CODLOTE"].toString() + '|' + rs["LINLOTE"].toString();
            if (chave == linhaAnterior) {
                // A further history line of the same entry line: its amount counted once.
                QStringList r = nova(grupo);
                r[col.rotulo] = rs["HISTORICO"].toString();
                linhas.push_back(r);
                continue;
            }
            linhaAnterior = chave;
        }
        QStringList r = nova(grupo);
        r[0] = grupo;
        switch (layout) {
        case LayoutRazao::Analitico: {
            const db::Value h = rs["HISTORICO"];
            r[1] = rs["CODLOTE"].toString();
            r[2] = rs["LINLOTE"].toString();
            r[3] = FormataData(rs["DATALAN"].toDate());
            r[4] = conta;
            r[5] = rs["LINHAHIST"].isNull() ? SemHistorico : h.toString();
            break;
        }
        case LayoutRazao::LoteData:
            r[1] = rs["CODLOTE"].toString();
            r[2] = QString::number(rs["LINLOTE"].toInt());
            r[3] = FormataData(rs["DATALAN"].toDate());
            r[4] = conta;
            r[5] = rs["HISTORICO"].toString();
            break;
        default:
            r[1] = QString::number(rs["LINLOTE"].toInt());
            r[2] = conta;
            r[3] = rs["HISTORICO"].toString();
        }
        r[col.debito] = FormataValor(d);
        r[col.credito] = FormataValor(cr);
        linhas.push_back(r);
        debitos += d;
        creditos += cr;
        if (classe >= 0) {
            classeDeb[size_t(classe)] += d;
            classeCred[size_t(classe)] += cr;
        }
    }
    fechaConta();
    fechaGrupo();
}

std::vector<QStringList> LeRazaoParametros(db::Database& banco, const CriteriosRazaoParametros& c) {
    return PaginasRazaoParametros(banco, c).todas();
}

} // namespace zeko::accounting
