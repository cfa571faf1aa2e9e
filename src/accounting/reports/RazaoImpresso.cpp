#include "accounting/reports/RazaoImpresso.h"

#include "accounting/queries/FormatoConsulta.h"
#include "common/Textos.h"
#include "common/ui/ConsultaBase.h"
#include "common/reports/ParametrosRelatorios.h"
#include "platform/db/LeituraMapeada.h"

#include <initializer_list>
#include <utility>

namespace zeko::accounting {
namespace {

using reports::QuadroRelatorio;
using Tipo = ElementoRazao::Tipo;

constexpr int Bloco = 131;
constexpr int LargValor = 15;

// A line of texts at their columns (1-based), amounts right-aligned in their
// 15 columns. A text that would meet the one before it (an amount wider than
// its column whose blanks are taken) goes below at its own place: nothing is
// cut, overwritten or pushed past the block, and the page counts every line.
using Campos = std::vector<ui::CampoImpresso>;
QStringList colunas(const Campos& campos) { return ui::ComporLinhas(campos); }

ui::CampoImpresso valor(int coluna, const Money& v) { return {coluna, v.toBr(2, true), LargValor, true}; }
QString ano(const QDate& d) { return QString::number(d.year()); }
// Descriptions and history lines end before the next printed column.
constexpr int Descricao = 50;

QStringList linhaConta(const ElementoRazao& e) {
    return colunas({{1, "Conta"},
                    {10, ":"},
                    {12, e.grupoCodigo},
                    {28, "Titulo da Conta"},
                    {47, ":"},
                    {49, e.grupoDescricao.left(Descricao)},
                    {101, QString::fromUtf8("Razão do Mês")},
                    {114, NomeMes(e.data)},
                    {124, "/"},
                    {125, ano(e.data)}});
}

QStringList linhaSubConta(const ElementoRazao& e) {
    return colunas({{1, "Sub-Conta"},
                    {10, ":"},
                    {12, e.contaCodigo},
                    {28, "Titulo da Sub-Conta"},
                    {47, ":"},
                    {49, e.contaDescricao.left(Descricao)},
                    {101, "Saldo Anterior"},
                    valor(117, e.abertura)});
}

// Composed once: every month block prints it.
const QStringList& titulosAnalitico() {
    static const QStringList titulos = colunas({{4, "Data"},
                                                {12, "Documento"},
                                                {23, "Lote"},
                                                {34, QString::fromUtf8("Histórico")},
                                                {87, QString::fromUtf8("Mov. A Débito")},
                                                {102, QString::fromUtf8("Mov. A Crédito")},
                                                {121, "Saldo Atual"}});
    return titulos;
}

QStringList saldoAnterior(const ElementoRazao& e) { return colunas({{101, "Saldo Anterior"}, valor(117, e.abertura)}); }

const QStringList Tracos{QString(Bloco, '-')};

} // namespace

reports::ParametrosRelatorio ParametrosRazao(int paginaInicial) {
    return reports::ParametrosDaJanela("frmRelCTBRaz", paginaInicial);
}

reports::QuadroRelatorio::Cabecalho CabecalhoRazao(const CriteriosRazao& c) {
    const QString titulo = c.detalhe == DetalheRazao::Sintetico ? QString::fromUtf8("RAZÃO SINTÉTICO DE")
                                                                : QString::fromUtf8("RAZÃO ANALÍTICO DE");
    const QString linha3 = colunas({{1, titulo},
                                    {20, NomeMes(c.inicio)},
                                    {30, "/"},
                                    {31, ano(c.inicio)},
                                    {36, "A"},
                                    {38, NomeMes(c.fim)},
                                    {48, "/"},
                                    {49, ano(c.fim)}})
                               .join(' ');
    return [linha3](QuadroRelatorio& q) {
        q.ImprimeCabecalhoRelatorio(linha3);
        q.terminaLinha();
        q.TracaLinhaRelatorio();
    };
}

void ImpressaoRazao::linha(const QStringList& linhas) {
    for (const QString& texto : linhas) {
        q_.imprime(1, texto, true);
        q_.conta();
    }
}

void ImpressaoRazao::blocoConta(const ElementoRazao& b) {
    q_.terminaLinha();
    linha(linhaConta(b));
    linha(linhaSubConta(b));
    linha(Tracos);
    linha(titulosAnalitico());
    linha(Tracos);
    q_.conta(1); // the empty line
}

void ImpressaoRazao::blocoMes(const ElementoRazao& b, const QStringList& saldo) {
    q_.terminaLinha();
    static const QString razaoDoMes = QString::fromUtf8("Razão do Mês");
    linha(colunas({{101, razaoDoMes}, {114, NomeMes(b.data)}, {124, "/"}, {125, ano(b.data)}}));
    linha(saldo);
    linha(Tracos);
    linha(titulosAnalitico());
    linha(Tracos);
    q_.conta(1);
}

// Right after a page header inside an account's block: the block's heading again.
void ImpressaoRazao::continuacao() {
    if (emConta_ && q_.contador() == q_.parametros().cargaCabecalho) blocoConta(bloco_);
}

void ImpressaoRazao::cabecalhoGrupo(const ElementoRazao& e) {
    q_.terminaLinha();
    linha(colunas({{1, "Conta"},
                   {10, ":"},
                   {12, e.grupoCodigo},
                   {28, "Titulo da Conta"},
                   {47, ":"},
                   {49, e.grupoDescricao.left(Descricao)}}));
    linha(Tracos);
    linha(colunas({{2, "Sub-Conta"},
                   {18, QString::fromUtf8("Descrição")},
                   {70, "Saldo Anterior"},
                   {87, QString::fromUtf8("Mov. A Débito")},
                   {102, QString::fromUtf8("Mov. A Crédito")},
                   {121, "Saldo Atual"}}));
    linha(Tracos);
    q_.conta(1);
}

void ImpressaoRazao::operator()(const ElementoRazao& e) {
    const int carga = q_.parametros().cargaCabecalho;
    switch (e.tipo) {
    case Tipo::Conta:
        q_.VerificaFimPagina(5 + int(linhaSubConta(e).size()));
        bloco_ = e;
        emConta_ = true;
        blocoConta(e);
        return;
    case Tipo::Mes: {
        const QStringList saldo = saldoAnterior(e);
        q_.VerificaFimPagina(5 + int(saldo.size()));
        bloco_ = e;
        blocoMes(e, saldo);
        return;
    }
    case Tipo::Lancamento: {
        const QStringList l = colunas({{1, FormataData(e.data)},
                                       {12, e.documento},
                                       {23, e.lote},
                                       {34, e.historico.left(Descricao)},
                                       valor(85, e.debito),
                                       valor(101, e.credito),
                                       valor(117, e.saldo)});
        q_.VerificaFimPagina(int(l.size()));
        continuacao();
        linha(l);
        return;
    }
    case Tipo::Historico:
        q_.VerificaFimPagina(1);
        continuacao();
        linha(colunas({{34, e.historico.left(Descricao)}}));
        return;
    case Tipo::SomaMes: {
        const QStringList l = colunas({{1, QString::fromUtf8("Somatório do Mês de")},
                                       {21, NomeMes(e.data)},
                                       {31, "/"},
                                       {32, ano(e.data)},
                                       valor(85, e.debito),
                                       valor(101, e.credito),
                                       valor(117, e.saldo)});
        q_.VerificaFimPagina(1 + int(l.size()));
        continuacao();
        linha(colunas({{85, "--------------- --------------- ---------------"}}));
        linha(l);
        return;
    }
    case Tipo::SemMovimento: {
        emConta_ = false;
        const QStringList sub = linhaSubConta(e), atual = colunas({{101, "Saldo Atual"}, valor(117, e.abertura)});
        q_.VerificaFimPagina(4 + int(sub.size() + atual.size()));
        q_.terminaLinha();
        linha(linhaConta(e));
        linha(sub);
        linha(Tracos);
        linha(atual);
        q_.terminaLinha();
        q_.conta(2); // the two empty lines
        return;
    }
    case Tipo::Resumo: {
        const QStringList resumo = colunas({{1, e.contaCodigo},
                                            {18, e.contaDescricao.left(Descricao)},
                                            valor(69, e.abertura),
                                            valor(85, e.debito),
                                            valor(101, e.credito),
                                            valor(117, e.saldo)});
        const int n = int(resumo.size());
        if (e.novoGrupo) grupoDevido_ = true;
        if (!grupoDevido_) {
            q_.VerificaFimPagina(n);
            if (q_.contador() == carga) grupoDevido_ = true;
        } else {
            q_.VerificaFimPagina(e.semMovimento ? 5 + n : n);
        }
        if (grupoDevido_) {
            cabecalhoGrupo(e);
            grupoDevido_ = false;
            if (!e.semMovimento) {
                // A break right before the line leaves the group's header due
                // for the next one.
                q_.VerificaFimPagina(n);
                if (q_.contador() == carga) grupoDevido_ = true;
            }
        }
        linha(resumo);
        return;
    }
    }
}

void ImprimeRazao(reports::QuadroRelatorio& quadro, db::Database& banco, const CriteriosRazao& c) {
    const db::LeituraMapeada mapeada(banco);
    ImpressaoRazao imprime(quadro);
    LeRazaoImpresso(banco, c, [&imprime](const ElementoRazao& e) { imprime(e); });
}

} // namespace zeko::accounting
