#include "registers/banks/ListagemLeiaute.h"
#include "common/Textos.h"

#include <gtest/gtest.h>

using namespace zeko::registers::leiautes;
using zeko::u;

namespace {

CampoListado campo(const char* servico, const char* linha, const char* numero, int p, int t) {
    return {servico, linha, numero, "NOME", p, t, "V", "9", "", "DESC"};
}

QStringList colunas(const std::vector<LinhaListada>& l, int c) {
    QStringList r;
    for (const LinhaListada& x : l) r << x.celulas[c];
    return r;
}

} // namespace

// Headings, fields, totals and the separator between two file kinds; the real
// position of each field and its mark.
TEST(ListagemLeiaute, GruposDoLayoutEdi) {
    const std::vector<CampoListado> campos{campo("1", "0", "01", 1, 3), campo("1", "0", "02", 4, 237),
                                           campo("1", "P", "01", 1, 10), campo("1", "P", "02", 5, 10),
                                           campo("3", "0", "01", 1, 240)};
    const std::vector<LinhaListada> r = MontaListagem(Listagem::Edi, campos);
    EXPECT_EQ(colunas(r, 0), QStringList({u("Remessa Cobrança"), "Header", "01", "02", "", "Detalhe SegmentoP", "01", "02",
                                          "", "", "Remessa Pagamentos", "Header", "01", ""}));
    EXPECT_EQ(colunas(r, 1)[4], u("Nº de Campos: 2"));
    EXPECT_EQ(colunas(r, 4)[4], "240"); // the header's sizes fill the line
    EXPECT_EQ(colunas(r, 4)[3], "240"); // "Pos. Final" of field 02
    EXPECT_EQ(colunas(r, 5)[7], "11");  // field 02 of segment P should start at 11
    EXPECT_EQ(r[7].marca, Marca::Sobreposicao);
    EXPECT_EQ(r[3].marca, Marca::Nenhuma);
    EXPECT_EQ(colunas(r, 4)[13], "240");
}

TEST(ListagemLeiaute, OutrasListagensSemMarcas) {
    const std::vector<CampoListado> campos{campo("", "1", "01", 1, 8), campo("", "1", "02", 20, 5)};
    const std::vector<LinhaListada> r = MontaListagem(Listagem::Extrato, campos);
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0].celulas[0], "Detalhe");
    EXPECT_EQ(r[3].celulas[3], "13");
    EXPECT_EQ(r[2].marca, Marca::Nenhuma);
    EXPECT_EQ(r[1].celulas.size(), 8);
    const std::vector<LinhaListada> n =
        MontaListagem(Listagem::Nfs, {{"2", "9", "01", "STATUSDOC ", 1, 2, "V", "V", "", ""}});
    EXPECT_EQ(colunas(n, 0), QStringList({"Retorno", "Trailler", "01", ""}));
    EXPECT_EQ(n[2].celulas[5], u("Variável"));
    EXPECT_EQ(n[2].celulas.size(), 7);
}

// The printed lines of a field: the values at their columns, the mark at 102,
// the content and the description each on a line of their own at 35.
TEST(ListagemLeiaute, LinhasImpressas) {
    LinhaListada x{{"01", "LOTE", "4", "4", "7", "4", "Fixo", u("Numérico"), "0000", "LOTE DE SERVICO"}, Marca::Lacuna};
    const QStringList l = LinhasImpressas(Listagem::Edi, x);
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[0].left(101), QString("01").leftJustified(19) + QString("LOTE").leftJustified(20) + "      4" + " " +
                                  "      4" + "    " + "      7" + "  " + "          4" + " " + "Fixo    " + " " +
                                  u("Numérico").leftJustified(13));
    EXPECT_EQ(l[0].mid(101), u(" VERIFIQUE LAYOUT - EXISTE ESPAÇOS NÃO PREENCHIDOS"));
    EXPECT_EQ(l[1], QString(34, ' ') + "0000");
    EXPECT_EQ(l[2], QString(34, ' ') + "LOTE DE SERVICO");
    // A total row: its text at 15 and nothing at 102.
    const QStringList t =
        LinhasImpressas(Listagem::Edi, {{"", u("Nº de Campos: 2"), "", "", "240", "", "", "", "", ""}, Marca::Nenhuma});
    ASSERT_EQ(t.size(), 1);
    EXPECT_EQ(t[0].mid(58, 7), "    240");
    EXPECT_EQ(t[0].indexOf(u("Nº")), 14);
}
