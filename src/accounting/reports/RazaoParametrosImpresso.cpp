#include "accounting/reports/RazaoParametrosImpresso.h"

#include "common/Formatacao.h"
#include "common/Textos.h"
#include "common/reports/ParametrosRelatorios.h"
#include "common/ui/ConsultaBase.h"
#include "platform/db/Database.h"

namespace zeko::accounting {
namespace {

using reports::QuadroRelatorio;

const QString Reguas = QStringLiteral("---------------  ---------------");

// An amount right-aligned in the 15 columns from `coluna`; a wider one takes the
// blanks before it, or goes to the next line (ui::ComporLinhas), counted.
ui::CampoImpresso valor(int coluna, const Money& m) { return {coluna, m.toBr(2, true), 15, true}; }

// Lines composed beforehand, each ended and charged.
void imprimeTodas(QuadroRelatorio& q, const QStringList& linhas) {
    for (const QString& l : linhas) {
        q.imprime(1, l, true);
        q.conta();
    }
}
QString data(const QDate& d) { return d.isValid() ? d.toString("dd/MM/yyyy") : QString(); }

struct Registro {
    const char* sql;
    bool daEmpresa;      // read within the current company
    const char* ausente; // description of a code without its row
    int colunaCodigo;
    const char* rotuloEstado; // nullptr: no state on the group line
};

// By AgrupamentoRazao; the code is compared without its filling blanks.
const Registro Registros[] = {
    {"SELECT Nome AS DESCRICAO, Estado AS STATUS FROM Unidade WHERE RTRIM(Codigo) = ? AND CodigoEmp = ?", true,
     "Código de Unidade não cadastrado. ", 15, "Estado : "},
    {"SELECT Descricao AS DESCRICAO, '  ' AS STATUS FROM CENTRODECUSTO WHERE RTRIM(CODIGOCENTRO) = ? AND CodigoEmp = ?", true,
     "Código de Centro Contábil não cadastrado. ", 19, nullptr},
    {"SELECT AAPLC_DESCRICAO AS DESCRICAO, AAPLC_STATUS AS STATUS FROM GRLAAPLC WHERE RTRIM(AAPLC_CODIGO) = ?", false,
     "Aplicação não cadastrada. ", 15, "Status : "},
    {"SELECT Nome AS DESCRICAO, Tipo AS STATUS FROM Documento WHERE RTRIM(Codigo) = ? AND CodigoEmp = ?", true,
     "Código de Documento não cadastrado. ", 15, "Tipo : "},
    {"SELECT Nome AS DESCRICAO, Estado AS STATUS FROM Empresa WHERE RTRIM(Codigo) = ?", false,
     "Código de Empresa não cadastrado. ", 19, nullptr},
};

QString tipoDocumento(const QString& t) {
    static const char* const nomes[] = {"Genérico", "Registro", "Baixa/Pgto",
                                        "Mov.Banco", "Mov.Contábil", "Previsão"};
    const int i = t.trimmed().toInt();
    return i >= 1 && i <= 6 ? QString::fromUtf8(nomes[i - 1]) : QString();
}

} // namespace

DescricaoGrupo LeDescricaoGrupo(db::Database& banco, AgrupamentoRazao a, const QString& empresa,
                                const QString& codigo) {
    const Registro& r = Registros[size_t(a)];
    db::Params p{codigo};
    if (r.daEmpresa) p.push_back(empresa);
    db::Recordset rs = banco.snapshot(r.sql, p);
    if (rs.eof()) return {QString::fromUtf8(r.ausente), QString()};
    DescricaoGrupo d{SemBrancosFinais(rs["DESCRICAO"].toString()), SemBrancosFinais(rs["STATUS"].toString())};
    if (a == AgrupamentoRazao::Documento) d.estado = tipoDocumento(d.estado);
    return d;
}

reports::ParametrosRelatorio ParametrosRazaoParametros() { return reports::ParametrosDaJanela("frmRelCTBRap"); }

ImpressaoRazaoParametros::ImpressaoRazaoParametros(CriteriosRazaoImpressoParametros c) : c_(std::move(c)) {}

QuadroRelatorio::Cabecalho ImpressaoRazaoParametros::cabecalho() {
    return [c = c_, grupo = grupo_](QuadroRelatorio& q) {
        const CriteriosRazaoParametros& l = c.leitura;
        const DadosAgrupamento& a = Agrupamento(l.agrupamento);
        const Registro& r = Registros[size_t(l.agrupamento)];
        q.ImprimeCabecalhoRelatorio("Razão por " + a.legenda +
                                    (l.layout == LayoutRazao::Analitico ? QString::fromUtf8(" - ANALÍTICO")
                                                                        : QString::fromUtf8(" - SINTÉTICO")));
        q.terminaLinha();
        q.imprime(1, "PLANO :");
        q.imprime(9, l.plano);
        q.imprime(13, "-");
        q.imprime(15, c.descricaoPlano);
        q.imprime(67, "MOEDA :");
        q.imprime(75, c.moeda);
        q.imprime(82, QString::fromUtf8("PERÍODO : "));
        q.imprime(92, data(l.inicio));
        q.imprime(102, "A");
        q.imprime(105, data(l.fim), true);
        q.SeparaSecao();
        q.imprime(1, a.legenda + " : ");
        if (!grupo->codigo.isEmpty()) q.imprime(r.colunaCodigo, grupo->codigo);
        q.imprime(31, "-");
        if (!grupo->descricao.descricao.isEmpty()) q.imprime(33, grupo->descricao.descricao);
        if (r.rotuloEstado) {
            q.imprime(90, QString::fromUtf8(r.rotuloEstado));
            if (!grupo->descricao.estado.isEmpty()) q.imprime(99, grupo->descricao.estado);
        }
        q.terminaLinha();
        q.SeparaSecao();
        q.imprime(1,
                  l.layout == LayoutRazao::Sintetico
                      ? QString::fromUtf8(" Código da Conta  Descrição/Histórico                                   "
                                          "                   Débito          Crédito")
                      : QString::fromUtf8(" Lote        Código da Conta  Descrição/Histórico                        "
                                          "                  Débito          Crédito    Data"),
                  true);
        q.SeparaSecao();
    };
}

void ImpressaoRazaoParametros::subtotalClasse(QuadroRelatorio& q) {
    const QStringList total =
        ui::ComporLinhas({{50, "Total em " + classe_ + " ........"}, valor(83, classeDeb_), valor(100, classeCred_)});
    const QStringList saldo =
        ui::ComporLinhas({{50, "Saldo em " + classe_ + " ........"}, valor(100, classeDeb_ - classeCred_)});
    q.VerificaFimPagina(4 + int(total.size() + saldo.size()));
    // Ends an open summary line; elsewhere it leaves an empty line.
    q.terminaLinha();
    q.conta();
    imprimeTodas(q, {ui::ComporLinha({{83, Reguas}})});
    imprimeTodas(q, total);
    imprimeTodas(q, saldo);
    imprimeTodas(q, {ui::ComporLinha({{83, Reguas}})});
    q.terminaLinha();
    q.conta();
    classeDeb_ = classeCred_ = Money();
}

void ImpressaoRazaoParametros::totalGrupo(QuadroRelatorio& q, bool fecha) {
    const QStringList total =
        ui::ComporLinhas({{50, "Total Geral      ........"}, valor(83, grupoDeb_), valor(100, grupoCred_)});
    const QStringList saldo = ui::ComporLinhas({{50, "Saldo Geral      ........"}, valor(100, grupoDeb_ - grupoCred_)});
    // The run's last total (no closing rule) must fit too: it used to run
    // below the page when the class total filled it.
    q.VerificaFimPagina((fecha ? 3 : 1) + int(total.size() + saldo.size()));
    imprimeTodas(q, {ui::ComporLinha({{83, Reguas}})});
    imprimeTodas(q, total);
    imprimeTodas(q, saldo);
    if (fecha) {
        imprimeTodas(q, {ui::ComporLinha({{83, Reguas}})});
        q.terminaLinha();
        q.conta();
    }
    grupoDeb_ = grupoCred_ = Money();
}

void ImpressaoRazaoParametros::detalhe(QuadroRelatorio& q, const LinhaRazaoParametros& l) {
    const QString conta = FormataContaMascara(l.conta);
    switch (c_.leitura.layout) {
    case LayoutRazao::Analitico:
        if (l.continuacao) {
            q.imprime(31, l.descricao, true);
            q.conta();
            break;
        }
        [[fallthrough]];
    case LayoutRazao::LoteData:
        q.imprimeBloco(ui::ComporLinhas({{2, l.lote},
                                         {14, conta},
                                         {31, l.descricao},
                                         valor(83, l.debito),
                                         valor(100, l.credito),
                                         {116, data(l.data)}}));
        break;
    default: {
        const QStringList linhas =
            ui::ComporLinhas({{2, conta}, {19, l.descricao}, valor(83, l.debito), valor(100, l.credito)});
        q.VerificaFimPagina(int(linhas.size()));
        imprimeTodas(q, linhas.mid(0, linhas.size() - 1));
        // Left open: what is printed next ends it.
        q.imprime(1, linhas.back());
        q.conta();
    }
    }
    classeDeb_ += l.debito;
    classeCred_ += l.credito;
    grupoDeb_ += l.debito;
    grupoCred_ += l.credito;
}

void ImpressaoRazaoParametros::imprime(QuadroRelatorio& q, db::Database& banco) {
    const CriteriosRazaoParametros& c = c_.leitura;
    bool primeira = true;
    LeLinhasRazaoParametros(banco, c, [&](const LinhaRazaoParametros& l) {
        if (primeira) {
            primeira = false;
            grupo_->codigo = l.codigo;
            grupo_->descricao = LeDescricaoGrupo(banco, c.agrupamento, c.empresa, l.codigo);
            classe_ = l.classe;
        }
        q.VerificaFimPagina(1);
        const bool novoGrupo = l.codigo != grupo_->codigo;
        if (novoGrupo || l.classe != classe_) {
            subtotalClasse(q);
            classe_ = l.classe;
        }
        if (novoGrupo) {
            totalGrupo(q, true);
            grupo_->codigo = l.codigo;
            grupo_->descricao = LeDescricaoGrupo(banco, c.agrupamento, c.empresa, l.codigo);
            // Every group on pages of its own.
            q.QuebraPagina();
            q.VerificaFimPagina(1);
        }
        detalhe(q, l);
    });
    if (primeira) {
        *grupo_ = Grupo();
        return q.imprimeSemRegistros();
    }
    if (q.contador() + 6 >= q.linhasPorPagina()) {
        q.QuebraPagina();
        q.VerificaFimPagina(1);
    }
    subtotalClasse(q);
    totalGrupo(q, false);
}

} // namespace zeko::accounting
