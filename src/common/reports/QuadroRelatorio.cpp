#include "common/reports/QuadroRelatorio.h"

#include "common/Conversoes.h"

#include <QLocale>
#include <algorithm>

namespace zeko::reports {

std::optional<int> PaginaInicial(const QString& campo) {
    const QString t = campo.trimmed();
    if (t.isEmpty() || t.size() > 5) return std::nullopt;
    for (const QChar c : t)
        if (c < '0' || c > '9') return std::nullopt;
    const int n = t.toInt();
    return n == 0 ? 1 : n;
}

QuadroRelatorio::QuadroRelatorio(print::Printer& impressora, ParametrosRelatorio parametros, QString legendaMenu,
                                 QString empresa, QDateTime agora, Cabecalho cabecalho)
    : p_(impressora), par_(std::move(parametros)), legendaMenu_(std::move(legendaMenu)),
      empresa_(std::move(empresa)), agora_(std::move(agora)), cabecalho_(std::move(cabecalho)) {}

void QuadroRelatorio::fonte(bool negrito) {
    p_.setFontName("Courier New");
    p_.setFontSize(par_.tamanhoFonte);
    p_.setFontBold(negrito);
}

// Column 1 is the block's left edge: the block stands (printable width - N x W)
// divided by the report's divisor from the left of the printable area.
void QuadroRelatorio::posicionaBloco() {
    if (par_.larguraEmNegrito) p_.setFontBold(true);
    larguraW_ = p_.textWidth("W");
    if (par_.larguraEmNegrito) p_.setFontBold(false);
    p_.scaleLeft = -(p_.scaleWidth() - par_.larguraBloco * larguraW_) / par_.divisorDeslocamento;
}

void QuadroRelatorio::inicia() {
    fonte();
    posicionaBloco();
    p_.currentX = 0;
    p_.currentY = 0;
    linhaAberta_ = false;
    linhasPorPagina_ = int(p_.scaleHeight() / p_.textHeight("H"));
    contador_ = SemPagina;
}

void QuadroRelatorio::VerificaFimPagina(int k) {
    if (contador_ + k < linhasPorPagina_) return;
    fonte();
    if (contador_ != SemPagina) {
        p_.newPage();
        linhaAberta_ = false;
    }
    if (cabecalho_) cabecalho_(*this);
    // The charge, not the lines the header printed, is what the page holds.
    contador_ = par_.cargaCabecalho;
}

void QuadroRelatorio::QuebraPagina() {
    if (contador_ != SemPagina) contador_ = std::max(contador_, linhasPorPagina_);
}

void QuadroRelatorio::imprimeLinhas(const std::vector<LinhaRelatorio>& linhas) {
    for (const LinhaRelatorio& l : linhas) {
        if (l.novaPagina) QuebraPagina();
        VerificaFimPagina(l.reserva);
        imprime(1, l.texto, true);
        conta();
    }
}

void QuadroRelatorio::imprimeBloco(const QStringList& linhas, int reserva) {
    if (reserva > 0) VerificaFimPagina(std::max(reserva, int(linhas.size())));
    for (const QString& l : linhas) {
        imprime(1, l, true);
        conta();
    }
}

int QuadroRelatorio::numeroPagina() const { return par_.paginaInicial + p_.page() - 1; }

void QuadroRelatorio::ImprimeTopoPagina() {
    fonte();
    posicionaBloco();
    p_.currentX = 0;
    p_.currentY = p_.textHeight("H");
    linhaAberta_ = false;
    TracaLinhaRelatorio();
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    imprime(1, SufixoTituloRelatorio(legendaMenu_) + empresa_);
    imprime(par_.colunaRotuloPagina, par_.rotuloPagina);
    imprime(par_.colunaNumeroPagina, br.toString(numeroPagina()).rightJustified(5), true);
}

void QuadroRelatorio::ImprimeCabecalhoRelatorio(const QString& titulo) {
    ImprimeTopoPagina();
    imprime(1, par_.linhaSistema ? QStringLiteral("SISTEMA DE CONTABILIDADE GERENCIAL") : titulo);
    imprime(par_.colunaRotuloData, "DATA :");
    imprime(par_.colunaData, agora_.toString(par_.formatoData), true);
    if (par_.linhaSistema) imprime(1, titulo, true);
}

void QuadroRelatorio::TracaLinhaRelatorio() {
    const double y = p_.currentY;
    p_.line(x(1), y, par_.larguraBloco * larguraW_, y);
    p_.currentY = y + p_.textHeight("H") / 10;
}

void QuadroRelatorio::SeparaSecao() {
    if (!par_.tracosSeparadores) return TracaLinhaRelatorio();
    imprime(1, QString(par_.larguraBloco, '-'), true);
}

void QuadroRelatorio::imprime(int coluna, const QString& texto, bool termina) {
    if (linhaAberta_ && p_.currentX > x(coluna)) terminaLinha();
    p_.currentX = x(coluna);
    p_.print(texto, termina);
    linhaAberta_ = !termina;
}

void QuadroRelatorio::terminaLinha() {
    p_.print();
    linhaAberta_ = false;
}

void QuadroRelatorio::imprimeSemRegistros() {
    VerificaFimPagina(1);
    terminaLinha();
    fonte(true);
    p_.print(QString::fromUtf8("Não existem registros a imprimir"));
    linhaAberta_ = false;
}

void QuadroRelatorio::FinalizaImpressaoRelatorio() {
    p_.setFontName("Courier New");
    p_.setFontSize(8);
    p_.setFontBold(false);
}

void QuadroRelatorio::InterrompeImpressaoRelatorio(const QString& texto) {
    p_.print(texto.isEmpty() ? QString::fromUtf8("Relatório foi interrompido pelo usuário antes do término normal")
                             : texto);
}

QString QuadroRelatorio::FormataValorColuna(const Money& valor, int largura) {
    // An amount wider than its column is printed whole (the line grows), never
    // without its leading digits.
    return valor.toBr(2, true).rightJustified(largura, ' ');
}

} // namespace zeko::reports
