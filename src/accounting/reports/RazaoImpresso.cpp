#include "accounting/reports/RazaoImpresso.h"

#include "common/Textos.h"
#include "common/reports/ParametrosRelatorios.h"

#include <initializer_list>
#include <utility>

namespace zeko::accounting {
namespace {

using reports::QuadroRelatorio;
using Tipo = ElementoRazao::Tipo;

constexpr int Bloco = 131;
constexpr int LargValor = 15;

// A line of texts at their columns (1-based). A text that runs past the next
// column (an amount wider than its column) pushes the rest of the line right
// after one blank: nothing is cut or overwritten.
QString colunas(std::initializer_list<std::pair<int, QString>> campos) {
    QString s;
    for (const auto& [coluna, texto] : campos) {
        if (s.size() < coluna - 1) s = s.leftJustified(coluna - 1, ' ');
        else if (s.size() > coluna - 1) s += ' ';
        s += texto;
    }
    return s;
}

QString valor(const Money& v) { return QuadroRelatorio::FormataValorColuna(v, LargValor); }
QString ano(const QDate& d) { return QString::number(d.year()); }
// Descriptions and history lines end before the next printed column.
constexpr int Descricao = 50;

QString linhaConta(const ElementoRazao& e) {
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

QString linhaSubConta(const ElementoRazao& e) {
    return colunas({{1, "Sub-Conta"},
                    {10, ":"},
                    {12, e.contaCodigo},
                    {28, "Titulo da Sub-Conta"},
                    {47, ":"},
                    {49, e.contaDescricao.left(Descricao)},
                    {101, "Saldo Anterior"},
                    {117, valor(e.abertura)}});
}

QString titulosAnalitico() {
    return colunas({{4, "Data"},
                    {12, "Documento"},
                    {23, "Lote"},
                    {34, QString::fromUtf8("Histórico")},
                    {87, QString::fromUtf8("Mov. A Débito")},
                    {102, QString::fromUtf8("Mov. A Crédito")},
                    {121, "Saldo Atual"}});
}

const QString Tracos(Bloco, '-');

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
                                    {49, ano(c.fim)}});
    return [linha3](QuadroRelatorio& q) {
        q.ImprimeCabecalhoRelatorio(linha3);
        q.terminaLinha();
        q.TracaLinhaRelatorio();
    };
}

void ImpressaoRazao::linha(const QString& texto, int linhas) {
    q_.imprime(1, texto, true);
    q_.conta(linhas);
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

void ImpressaoRazao::blocoMes(const ElementoRazao& b) {
    q_.terminaLinha();
    linha(colunas({{101, QString::fromUtf8("Razão do Mês")}, {114, NomeMes(b.data)}, {124, "/"}, {125, ano(b.data)}}));
    linha(colunas({{101, "Saldo Anterior"}, {117, valor(b.abertura)}}));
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
        q_.VerificaFimPagina(6);
        bloco_ = e;
        emConta_ = true;
        blocoConta(e);
        return;
    case Tipo::Mes:
        q_.VerificaFimPagina(6);
        bloco_ = e;
        blocoMes(e);
        return;
    case Tipo::Lancamento:
        q_.VerificaFimPagina(1);
        continuacao();
        linha(colunas({{1, e.data.toString("dd/MM/yyyy")},
                       {12, e.documento},
                       {23, e.lote},
                       {34, e.historico.left(Descricao)},
                       {85, valor(e.debito)},
                       {101, valor(e.credito)},
                       {117, valor(e.saldo)}}));
        return;
    case Tipo::Historico:
        q_.VerificaFimPagina(1);
        continuacao();
        linha(colunas({{34, e.historico.left(Descricao)}}));
        return;
    case Tipo::SomaMes:
        q_.VerificaFimPagina(2);
        continuacao();
        linha(colunas({{85, "--------------- --------------- ---------------"}}));
        linha(colunas({{1, QString::fromUtf8("Somatório do Mês de")},
                       {21, NomeMes(e.data)},
                       {31, "/"},
                       {32, ano(e.data)},
                       {85, valor(e.debito)},
                       {101, valor(e.credito)},
                       {117, valor(e.saldo)}}));
        return;
    case Tipo::SemMovimento:
        emConta_ = false;
        q_.VerificaFimPagina(6);
        q_.terminaLinha();
        linha(linhaConta(e));
        linha(linhaSubConta(e));
        linha(Tracos);
        linha(colunas({{101, "Saldo Atual"}, {117, valor(e.abertura)}}));
        q_.terminaLinha();
        q_.conta(2); // the two empty lines
        return;
    case Tipo::Resumo:
        if (e.novoGrupo) grupoDevido_ = true;
        if (!grupoDevido_) {
            q_.VerificaFimPagina(1);
            if (q_.contador() == carga) grupoDevido_ = true;
        } else {
            q_.VerificaFimPagina(e.semMovimento ? 6 : 1);
        }
        if (grupoDevido_) {
            cabecalhoGrupo(e);
            grupoDevido_ = false;
            if (!e.semMovimento) {
                // A break right before the line leaves the group's header due
                // for the next one.
                q_.VerificaFimPagina(1);
                if (q_.contador() == carga) grupoDevido_ = true;
            }
        }
        linha(colunas({{1, e.contaCodigo},
                       {18, e.contaDescricao.left(Descricao)},
                       {69, valor(e.abertura)},
                       {85, valor(e.debito)},
                       {101, valor(e.credito)},
                       {117, valor(e.saldo)}}));
        return;
    }
}

void ImprimeRazao(reports::QuadroRelatorio& quadro, db::Database& banco, const CriteriosRazao& c) {
    ImpressaoRazao imprime(quadro);
    LeRazaoImpresso(banco, c, [&imprime](const ElementoRazao& e) { imprime(e); });
}

} // namespace zeko::accounting
