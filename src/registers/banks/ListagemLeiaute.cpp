/*
 * Turns the stored fields of a layout into the rows of its listing, and those rows into printed
 * text. MontaListagem walks the fields once, opening a group with its headings, adding one row per
 * field and closing with the totals; LinhasImpressas then takes one such row at a time and puts
 * its cells at fixed print columns. Both depend on the same cell order, which changes with the
 * Listagem value, so a column added to one has to be added to the other and counted in
 * ColunasListagem.
 */
#include "registers/banks/ListagemLeiaute.h"

#include "common/Textos.h"
#include "common/ui/ConsultaBase.h"

#include <QLocale>

namespace zeko::registers::leiautes {
namespace {

QString TituloServico(Listagem l, const QString& s) {
    if (l == Listagem::Edi) return TituloServicoEDI(s);
    if (l == Listagem::Nfs) return TextoServicoNFS(s);
    return {};
}

QString TituloLinha(Listagem l, const QString& servico, const QString& c) {
    switch (l) {
    case Listagem::Edi: return TituloLinhaEDI(servico, c);
    case Listagem::Extrato: return c == "0" ? "Header" : c == "1" ? "Detalhe"
                                                     : c == "9"   ? "Trailler"
                                                                  : QString();
    case Listagem::Nfs:
        return c == "1" ? "Header" : c == "2" ? "Detalhe"
                                 : c == "3"   ? "Notas Recebidas"
                                 : c == "9"   ? "Trailler"
                                              : QString();
    case Listagem::Dda: {
        static const char* t[] = {"Header", "Header Lote", "Detalhe (Notas)", "Detalhe (G)", "Detalhe (H)", "Trailler Lote"};
        // The index alone is not enough: indexOf gives 0 for an empty code and 1 for "12", so the
        // size test keeps both from taking a heading.
        const int i = QString("012345").indexOf(c);
        return c.size() == 1 && i >= 0 ? QString(t[i]) : c == "9" ? "Trailler"
                                                                  : QString();
    }
    }
    return {};
}

} // namespace

QString Milhar(qint64 n) { return n == 0 ? QString() : QLocale(QLocale::Portuguese, QLocale::Brazil).toString(n); }

int ColunasListagem(Listagem l) { return l == Listagem::Edi ? 10 : l == Listagem::Nfs ? 7
                                                                                      : 8; }

// Groups are runs of neighbouring fields, so the caller must pass them sorted by service (where
// used), line and position; an unsorted list would repeat headings and give wrong marks. An empty
// list gives no rows.
std::vector<LinhaListada> MontaListagem(Listagem l, const std::vector<CampoListado>& campos) {
    std::vector<LinhaListada> r;
    const int n = ColunasListagem(l);
    const bool porServico = l == Listagem::Edi || l == Listagem::Nfs;
    // Adds a row of n cells and returns its index, not a reference, since a later push_back may
    // move the rows.
    const auto linha = [&](int coluna = -1, const QString& texto = {}) {
        LinhaListada x{QStringList(n, QString())};
        if (coluna >= 0) x.celulas[coluna] = texto;
        r.push_back(x);
        return r.size() - 1;
    };
    size_t i = 0;
    QString servicoAnterior;
    bool primeiro = true;
    while (i < campos.size()) {
        const QString servico = porServico ? campos[i].servico : QString();
        const QString codLinha = campos[i].linha;
        size_t fim = i;
        while (fim < campos.size() && (!porServico || campos[fim].servico == servico) && campos[fim].linha == codLinha) ++fim;
        // `primeiro` is needed beside the comparison: an empty first service equals the initial
        // servicoAnterior and would otherwise get no heading.
        if (porServico && (primeiro || servico != servicoAnterior)) {
            if (!primeiro) linha();
            linha(0, TituloServico(l, servico));
        }
        linha(0, TituloLinha(l, servico, codLinha));
        std::vector<std::pair<int, int>> posicoes;
        for (size_t k = i; k < fim; ++k) posicoes.emplace_back(campos[k].posicao, campos[k].tamanho);
        const std::vector<Marcado> marcas = MarcaCampos(posicoes);
        qint64 soma = 0;
        for (size_t k = i; k < fim; ++k) {
            const CampoListado& c = campos[k];
            QStringList cel{c.codigo, SemBrancosFinais(c.nome), QString::number(c.posicao), QString::number(c.tamanho)};
            // Last position covered: position 11 with size 5 ends at 15.
            if (l == Listagem::Edi) cel << Milhar(c.posicao + c.tamanho - 1) << Milhar(marcas[k - i].real);
            cel << NaturezaListada(c.natureza) << TipoListado(c.tipo, l == Listagem::Nfs)
                << SemBrancosFinais(c.conteudo);
            if (l != Listagem::Nfs) cel << SemBrancosFinais(c.descricao);
            r.push_back({cel, l == Listagem::Edi ? marcas[k - i].marca : Marca::Nenhuma});
            soma += c.tamanho;
        }
        const size_t total = linha(1, u("Nº de Campos: ") + Milhar(qint64(fim - i)));
        r[total].celulas[l == Listagem::Edi ? 4 : 3] = Milhar(soma);
        servicoAnterior = servico;
        primeiro = false;
        i = fim;
    }
    return r;
}

QStringList LinhasImpressas(Listagem l, const LinhaListada& x) {
    using ui::CampoImpresso;
    const QStringList& c = x.celulas;
    // A totals row has an empty first cell and its count starts at column 15; a field row starts
    // its name at 20, clear of the code.
    const int nome = c[0].trimmed().isEmpty() ? 15 : 20;
    QStringList r;
    if (l == Listagem::Edi) {
        const QString marca = x.marca == Marca::Sobreposicao ? u(" VERIFIQUE LAYOUT - EXISTE SUPERPOSIÇÃO DE INFORMAÇÃO")
                              : x.marca == Marca::Lacuna     ? u(" VERIFIQUE LAYOUT - EXISTE ESPAÇOS NÃO PREENCHIDOS")
                                                             : QString(" ");
        r << ui::ComporLinha({{1, c[0]},
                              {nome, c[1]},
                              {40, c[2], 7, true},
                              {48, c[3], 7, true},
                              {59, c[4], 7, true},
                              {68, c[5], 11, true},
                              {80, c[6]},
                              {89, c[7]},
                              {102, marca}});
        if (!c[8].trimmed().isEmpty()) r << ui::ComporLinha({{35, c[8].left(121)}});
        if (!c[9].trimmed().isEmpty()) r << ui::ComporLinha({{35, c[9]}});
        return r;
    }
    // Here the content shares the first line, cut to 82 characters, and the description goes below
    // it. An Nfs row has 7 cells, so c[7] must not be read for it.
    r << ui::ComporLinha({{1, c[0]},
                          {nome, c[1]},
                          {35, c[2], 7, true},
                          {43, c[3], 7, true},
                          {51, c[4]},
                          {60, c[5]},
                          {73, c[6].left(82)}});
    if (l != Listagem::Nfs && !c[7].trimmed().isEmpty()) r << ui::ComporLinha({{73, c[7]}});
    return r;
}

} // namespace zeko::registers::leiautes
