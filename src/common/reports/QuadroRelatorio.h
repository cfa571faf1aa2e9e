#pragma once
// The page frame every printed listing shares, reports and query windows
// alike. A listing computes its rows as data, then prints them through the
// frame, which owns what is common to all of them: "Courier New" in a block of
// N character columns placed on the page, the page header (menu item and
// company, page label and number, date), the line counter that decides when a
// page is full, the page that says there is nothing to print and the
// interruption line. Example: the batch check prints 155 columns in landscape
// at size 8, "PÁGINA :" at column 139 and its number at 151, and charges 13
// lines for each page header.
#include "platform/money/Money.h"
#include "platform/print/Printer.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace zeko::reports {

// The values a report hands to the frame.
struct ParametrosRelatorio {
    int orientacao = 3;             // 1 portrait, 2 landscape, 3 either
    double tamanhoFonte = 8;        // of the header and the body
    int larguraBloco = 155;         // N, columns of the printed block
    double divisorDeslocamento = 2; // 2 centres the block, 1.2 sets it further right
    QString rotuloPagina = QString::fromUtf8("PÁGINA :");
    int colunaRotuloPagina = 139;
    int colunaNumeroPagina = 151;
    int paginaInicial = 1; // number of the first page ("Nº Pagina Inicial")
    int colunaRotuloData = 133;
    int colunaData = 140;
    QString formatoData = "dd/MM/yyyy HH:mm";
    bool linhaSistema = false;     // "SISTEMA DE CONTABILIDADE GERENCIAL" on line 2, the title on 3
    int cargaCabecalho = 0;        // the line counter after each page header
    bool linhaInterrupcao = false; // closing the window during a run prints the interruption line
    bool semRegistros = false;     // a run without rows prints "Não existem registros a imprimir"
    // The header's sections are parted by a line of N dashes at column 1, not by
    // a drawn rule (the top rule is drawn all the same).
    bool tracosSeparadores = false;
    // The block's width is measured in bold (the text is printed regular).
    bool larguraEmNegrito = false;
};

// "00010" of a first-page field as the number of the first page; empty when the
// text is not a number ("00000" counts as 1).
std::optional<int> PaginaInicial(const QString& campo);

// One printed line of a listing composed beforehand: its text from column 1,
// the lines that must still fit on the page before it is printed (a block
// that must not be split asks for more than one), and whether it opens a page
// of its own (a page per group).
struct LinhaRelatorio {
    QString texto;
    int reserva = 1;
    bool novaPagina = false;
};

class QuadroRelatorio {
public:
    // Prints the report's own header: it calls imprimeCabecalhoRelatorio first,
    // then prints its title, criteria and column headings.
    using Cabecalho = std::function<void(QuadroRelatorio&)>;

    // `legendaMenu` is the caption of the report's menu item ("7.4.2- Conferência
    // do Lote"), `empresa` the company name of the header's first line, `agora`
    // the workstation's date and time printed on every page.
    QuadroRelatorio(print::Printer& impressora, ParametrosRelatorio parametros, QString legendaMenu,
                    QString empresa, QDateTime agora, Cabecalho cabecalho);

    // Page set-up before the first line: font, block origin, lines per page; the
    // counter starts at 9999 (no page yet).
    void inicia();
    // Before a line or a block of k lines: a full page is ended and the next one
    // starts with its header. The first page begins without a page feed.
    void VerificaFimPagina(int k = 1);
    // The common top of a page header: rule, menu item and company, page number,
    // title and date; the report's own lines follow.
    void ImprimeCabecalhoRelatorio(const QString& titulo);
    // Only the rule and line 1 (menu item and company, page number): for the
    // query windows, which compose their own line 2.
    void ImprimeTopoPagina();
    // The next VerificaFimPagina starts a new page, however much room is left;
    // before the first page it changes nothing.
    void QuebraPagina();
    // Composed lines, each after its page-full test, each charged one line.
    void imprimeLinhas(const std::vector<LinhaRelatorio>& linhas);
    // The lines of one printed line that its fields needed (see
    // ui::ComporLinhas), kept on one page and each charged: the page-full test
    // asks for all of them, or for `reserva` when a longer block must follow;
    // with `reserva` 0 the caller has made the test for a block they end.
    void imprimeBloco(const QStringList& linhas, int reserva = 1);
    // A rule across the block just above the next text line.
    void TracaLinhaRelatorio();
    // The separator of the header's sections: the rule, or a line of dashes
    // across the block where the report asks for them.
    void SeparaSecao();
    // Text at a column of the block (1-based); when the print position already
    // lies beyond it the text goes to that column of the next line.
    void imprime(int coluna, const QString& texto, bool terminaLinha = false);
    // Ends the current line (an empty line when nothing is on it).
    void terminaLinha();
    // Charges printed lines to the current page.
    void conta(int linhas = 1) { contador_ += linhas; }
    // The page of a report whose query returned no row.
    void imprimeSemRegistros();
    // The end of a run: font back to Courier New 8 regular. The window then ends
    // the document through the printer layer (ui::ReiniciaImpressora).
    void FinalizaImpressaoRelatorio();
    // The window was closed during the run: the interruption line at the print
    // position (a report may word it its own way); the window then ends the
    // document as above.
    void InterrompeImpressaoRelatorio(const QString& texto = {});

    // An amount "1.234,56" right-justified in w columns; a longer one is given
    // whole (its line grows), never cut to its last w characters.
    static QString FormataValorColuna(const Money& valor, int largura);

    int contador() const { return contador_; }
    int linhasPorPagina() const { return linhasPorPagina_; }
    // The page number printed in the header.
    int numeroPagina() const;
    const ParametrosRelatorio& parametros() const { return par_; }
    print::Printer& impressora() { return p_; }

    static constexpr int SemPagina = 9999;

private:
    void fonte(bool negrito = false);
    void posicionaBloco();
    double x(int coluna) const { return (coluna - 1) * larguraW_; }

    print::Printer& p_;
    ParametrosRelatorio par_;
    QString legendaMenu_;
    QString empresa_;
    QDateTime agora_;
    Cabecalho cabecalho_;
    double larguraW_ = 0;
    int linhasPorPagina_ = 0;
    int contador_ = SemPagina;
    bool linhaAberta_ = false;
};

} // namespace zeko::reports
