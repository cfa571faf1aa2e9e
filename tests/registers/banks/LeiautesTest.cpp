#include "registers/banks/Leiautes.h"
#include "common/Textos.h"

#include <gtest/gtest.h>

using namespace zeko::registers::leiautes;
using zeko::u;

namespace {

const QString ReservadoCobranca = u("Tipo de Linha inválido, reservado para remessa\\retorno de Cobrança.");
const QString ReservadoPagamentos = u("Tipo de Linha inválido, reservado para remessa\\retorno de Pagamentos.");
const QString SoRetornoCobranca = u("Tipo de Linha inválido, reservado para retorno de Cobrança.");
const QString SoRemessa = u("Tipo de Linha inválido, exclusivo para remessa.");

} // namespace

// Every list text under every file kind: the code stored, or the refusal.
TEST(Leiautes, LinhaPorTipoDeArquivo) {
    const struct {
        const char* texto;
        const char* codigos[4]; // file kinds "1" to "4"; a refusal starts with '!'
    } casos[] = {
        {"Header (Cabeçalho)", {"0", "0", "0", "0"}},
        {"Header Lote (Cab. do Lote)", {"2", "2", "1", "1"}},
        {"Detalhe (Itens)", {"1", "1", "3", "3"}},
        {"Detalhe (Chave NF-e)", {"4", "!remessa", "!cobranca", "!cobranca"}},
        {"Detalhe (SegmentoP)", {"P", "!remessa", "!cobranca", "!cobranca"}},
        {"Detalhe (SegmentoQ)", {"Q", "!remessa", "!cobranca", "!cobranca"}},
        {"Detalhe (SegmentoR)", {"R", "!remessa", "!cobranca", "!cobranca"}},
        {"Detalhe (SegmentoS)", {"S", "!remessa", "!cobranca", "!cobranca"}},
        {"Detalhe (SegmentoY52)", {"Y", "!remessa", "!cobranca", "!cobranca"}},
        {"Detalhe (SegmentoT)", {"!retorno", "T", "!cobranca", "!cobranca"}},
        {"Detalhe (SegmentoU)", {"!retorno", "U", "!cobranca", "!cobranca"}},
        {"Detalhe (Bloqueto)", {"!pagamentos", "!pagamentos", "4", "4"}},
        {"Detalhe (SegmentoB)", {"!pagamentos", "!pagamentos", "B", "!remessa"}},
        {"Detalhe (SegmentoJ52)", {"!pagamentos", "!pagamentos", "J", "!remessa"}},
        {"Trailler Lote (Total do Lote)", {"5", "5", "5", "5"}},
        {"Trailler (Total)", {"9", "9", "9", "9"}},
    };
    const auto mensagem = [](const std::string& m) {
        if (m == "!remessa") return SoRemessa;
        if (m == "!retorno") return SoRetornoCobranca;
        if (m == "!cobranca") return ReservadoCobranca;
        return ReservadoPagamentos;
    };
    ASSERT_EQ(LinhasEDI().size(), 16);
    for (const auto& c : casos) {
        for (int s = 0; s < 4; ++s) {
            const QString servico = QString::number(s + 1);
            const Codificado r = CodificaLinhaEDI(servico, u(c.texto));
            const std::string esperado = c.codigos[s];
            if (esperado[0] == '!') {
                EXPECT_EQ(r.erro, mensagem(esperado)) << c.texto << " / " << s + 1;
            } else {
                EXPECT_EQ(r.codigo, QString::fromStdString(esperado)) << c.texto << " / " << s + 1;
                EXPECT_TRUE(r.erro.isEmpty()) << c.texto << " / " << s + 1;
                // Loading the row shows the same text again.
                EXPECT_EQ(TextoLinhaEDI(servico, r.codigo), u(c.texto)) << c.texto << " / " << s + 1;
            }
        }
    }
}

// Typed texts: any case and accents; a text that names no line type is refused.
TEST(Leiautes, LinhaDigitada) {
    const struct {
        const char* servico;
        const char* texto;
        const char* codigo;
        const char* erro;
    } casos[] = {
        {"1", "detalhe (segmentop)", "P", ""},
        {"1", "HEADER (CABECALHO)", "0", ""},
        {"3", "Detalhe", "", "Tipo de Linha inválido, deve ser Header, Detalhe ou Trailler."},
        {"1", "Detalhe", "", "Tipo de Linha inválido para layout de Cobrança."},
        {"1", "Xis", "", "Tipo de Linha inválido para layout de Cobrança."},
        {"4", "Rodapé", "", "Tipo de Linha inválido, deve ser Header, Detalhe ou Trailler."},
    };
    for (const auto& c : casos) {
        const Codificado r = CodificaLinhaEDI(c.servico, u(c.texto));
        EXPECT_EQ(r.codigo, c.codigo) << c.texto;
        EXPECT_EQ(r.erro, u(c.erro)) << c.texto;
    }
    EXPECT_EQ(TextoLinhaEDI("1", "Z"), "Trailler (Total)");
    EXPECT_EQ(CodificaServicoEDI(u("retorno cobrança")).codigo, "2");
    EXPECT_EQ(CodificaServicoEDI("Remessa").erro, u("Tipo de Arquivo inválido, deve ser Remessa ou Retorno."));
}

TEST(Leiautes, LinhasDdaENotas) {
    const struct {
        const char* texto;
        const char* dda;
        const char* remessa;
        const char* retorno;
    } casos[] = {
        {"Header (Cabeçalho)", "0", "1", "1"},
        {"Header Lote (Cab. do Lote)", "1", "", ""},
        {"Detalhe (Notas)", "2", "2", "2"},
        {"Detalhe (G)", "3", "", ""},
        {"Detalhe (H)", "4", "", ""},
        {"Notas Recebidas", "", "3", "9"},
        {"Trailler Lote (Total do Lote)", "5", "", ""},
        {"Trailler (Total)", "9", "9", "9"},
        {"Detalhe", "", "", ""},
        {"Nota", "", "", ""},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(CodificaLinhaDDA(u(c.texto)).codigo, c.dda) << c.texto;
        EXPECT_EQ(CodificaLinhaNFS("1", u(c.texto)).codigo, c.remessa) << c.texto;
        EXPECT_EQ(CodificaLinhaNFS("2", u(c.texto)).codigo, c.retorno) << c.texto;
    }
    EXPECT_EQ(CodificaLinhaDDA("Detalhe").erro, u("Tipo de Linha inválido, deve ser Header, Detalhe ou Trailler."));
    EXPECT_EQ(CodificaLinhaNFS("1", "Nota").erro,
              u("Tipo de Linha inválido, deve ser Header, Detalhe, Notas Recebidas ou Trailler."));
    EXPECT_EQ(TextoLinhaNFS("9"), "Trailler (Total)");
    EXPECT_EQ(TextoLinhaDDA("7"), "Trailler (Total)");
    EXPECT_EQ(TextoLinhaDDA("4"), "Detalhe (H)");
}

TEST(Leiautes, NaturezaETipo) {
    EXPECT_EQ(CodigoNatureza("fixo"), "F");
    EXPECT_EQ(CodigoNatureza(u("Variável")), "V");
    EXPECT_EQ(TextoNatureza("X"), "Variavel");
    const struct {
        const char* texto;
        const char* tres;
        const char* quatro;
    } casos[] = {{"Alfabético", "A", "A"}, {"ALFANUMERICO", "X", "X"}, {"Numérico", "9", "9"}, {"Variável", "9", "V"}};
    for (const auto& c : casos) {
        EXPECT_EQ(CodigoTipo(u(c.texto), false), c.tres) << c.texto;
        EXPECT_EQ(CodigoTipo(u(c.texto), true), c.quatro) << c.texto;
    }
    EXPECT_EQ(TextoTipo("V", true), "Variavel");
    EXPECT_EQ(TextoTipo("V", false), "Numerico");
    EXPECT_EQ(TipoListado("9", false), u("Numérico"));
}

TEST(Leiautes, VerificaCampo) {
    const QString fixo = "Fixo", var = u("Variável"), num = u("Numérico");
    const struct {
        CampoDigitado campo;
        int limite;
        CampoLeiaute falha;
        const char* mensagem;
    } casos[] = {
        {{"7", "7", "3", fixo, num, "X"}, 500, CampoLeiaute::Nenhum, ""},
        {{"0", "1", "3", fixo, num, "X"}, 500, CampoLeiaute::Numero, "Número do campo inválido, deve estar entre 01 e 99."},
        {{"1a", "1", "3", fixo, num, "X"}, 500, CampoLeiaute::Numero, "Número do campo inválido, deve estar entre 01 e 99."},
        {{"1", "501", "1", fixo, num, "X"}, 500, CampoLeiaute::Posicao, "Posição inicial inválida, deve estar entre 1 e 500."},
        {{"1", "-5", "1", fixo, num, "X"}, 500, CampoLeiaute::Posicao, "Posição inicial inválida, deve estar entre 1 e 500."},
        {{"1", "495", "6", var, num, ""}, 500, CampoLeiaute::Nenhum, ""},
        {{"1", "495", "7", var, num, ""}, 500, CampoLeiaute::Tamanho, "Tamanho inválido, não há espaço disponível à partir da posição inicial."},
        {{"1", "700", "801", var, num, ""}, 1500, CampoLeiaute::Nenhum, ""},
        {{"1", "700", "802", var, num, ""}, 1500, CampoLeiaute::Tamanho, "Tamanho inválido, não há espaço disponível à partir da posição inicial."},
        {{"1", "1200", "1", var, num, ""}, 1500, CampoLeiaute::Nenhum, ""},
        {{"1", "1", "0", var, num, ""}, 1500, CampoLeiaute::Tamanho, "Tamanho inválido, deve estar entre 1 e 1500."},
        {{"1", "1", "2", "Livre", num, ""}, 500, CampoLeiaute::Natureza, "Natureza do campo inválida, deve ser Fixo ou Variável."},
        {{"1", "1", "2", var, "Data", ""}, 500, CampoLeiaute::Tipo, "Tipo do campo inválido, deve ser Alfabético, Alfanumérico ou Numérico."},
        {{"1", "1", "2", fixo, num, " "}, 500, CampoLeiaute::Conteudo, "Campos FIXOS têm conteúdo obrigatório."},
        {{"1", "1", "2", var, num, "0"}, 500, CampoLeiaute::Conteudo, "Campos VARIÁVEIS não podem ter conteúdo."},
    };
    for (const auto& c : casos) {
        const auto f = VerificaCampo(c.campo, c.limite, false);
        EXPECT_EQ(f ? f->campo : CampoLeiaute::Nenhum, c.falha) << c.mensagem << c.campo.posicao.toStdString();
        EXPECT_EQ(f ? f->mensagem : QString(), u(c.mensagem));
    }
    EXPECT_FALSE(VerificaCampo({"1", "1", "2", var, var, ""}, 1500, true));
    EXPECT_EQ(VerificaCampo({"1", "1", "2", var, "Data", ""}, 1500, true)->mensagem,
              u("Tipo do campo inválido, deve ser Alfabético, Alfanumérico, Numérico ou Variável."));
    EXPECT_EQ(NumeroCampo("7"), "07");
}

TEST(Leiautes, Sobreposicao) {
    const std::vector<PosicaoCampo> linha{{"01", 1, 10}, {"05", 10, 5}, {"06", 30, 5}};
    const struct {
        const char* numero;
        int posicao, tamanho;
        bool novo, conflito;
    } casos[] = {
        {"02", 1, 1, true, true},    // the same start as field 01
        {"02", 15, 5, true, false},  // right after field 05
        {"02", 14, 1, true, true},   // inside field 05
        {"02", 20, 11, true, true},  // reaches into field 06
        {"02", 20, 10, true, false}, // ends right before it
        {"05", 8, 2, false, true},   // field 01 reaches into it
        {"05", 11, 19, false, false},
        {"01", 1, 9, false, false}, // its own place is no conflict
    };
    for (const auto& c : casos)
        EXPECT_EQ(Sobrepoe(linha, c.numero, c.posicao, c.tamanho, c.novo), c.conflito) << c.numero << " " << c.posicao;
    // Field 01 at 1 size 10: a new field at 10 meets it, at 11 it does not.
    EXPECT_TRUE(Sobrepoe({{"01", 1, 10}}, "02", 10, 1, true));
    EXPECT_FALSE(Sobrepoe({{"01", 1, 10}}, "02", 11, 1, true));
}

TEST(Leiautes, MarcasDaListagem) {
    using M = Marca;
    const struct {
        std::vector<std::pair<int, int>> campos;
        std::vector<Marcado> esperado;
    } casos[] = {
        {{{1, 3}, {4, 7}, {11, 10}}, {{1, M::Nenhuma}, {4, M::Nenhuma}, {11, M::Nenhuma}}},
        {{{1, 3}, {6, 5}, {11, 1}}, {{1, M::Nenhuma}, {4, M::Lacuna}, {11, M::Nenhuma}}},
        {{{1, 10}, {5, 10}, {15, 5}, {20, 5}}, {{1, M::Nenhuma}, {11, M::Sobreposicao}, {15, M::Nenhuma}, {20, M::Nenhuma}}},
        {{{5, 3}, {8, 2}}, {{1, M::Lacuna}, {8, M::Nenhuma}}},
        {{{1, 4}, {1, 4}}, {{1, M::Nenhuma}, {5, M::Sobreposicao}}},
    };
    for (const auto& c : casos) {
        const auto r = MarcaCampos(c.campos);
        ASSERT_EQ(r.size(), c.esperado.size());
        for (size_t i = 0; i < r.size(); ++i) {
            EXPECT_EQ(r[i].real, c.esperado[i].real) << i;
            EXPECT_EQ(r[i].marca, c.esperado[i].marca) << i;
        }
    }
}

TEST(Leiautes, UltimoRetornoDda) {
    EXPECT_EQ(TextoUltimoRetorno(1234, QDate(2010, 3, 5)), "1.234 Em: 05/03/2010");
    EXPECT_EQ(TextoUltimoRetorno(0, QDate(2010, 3, 5)), " Em: 05/03/2010");
    EXPECT_EQ(TextoUltimoRetorno(1234567, QDate(2026, 12, 31)), "1.234.567 Em: 31/12/2026");
}

TEST(Leiautes, Vocabularios) {
    EXPECT_EQ(VocabularioEDI().size(), 120);
    EXPECT_EQ(VocabularioExtrato().size(), 26);
    EXPECT_EQ(VocabularioDDA().size(), 59);
    EXPECT_EQ(VocabularioNFS().size(), 152);
    EXPECT_TRUE(VocabularioDDA().contains("ZEROS "));
    EXPECT_TRUE(VocabularioExtrato().contains(QString::fromLatin1("SINAL(C") + QChar('\\') + "D)"));
    EXPECT_TRUE(VocabularioNFS().contains("STATUSDOC "));
    for (const QStringList* v : {&VocabularioEDI(), &VocabularioDDA(), &VocabularioNFS()})
        for (const QString& n : *v) EXPECT_LE(n.trimmed().size(), 14) << n.toStdString();
}

// A collection remittance's file header of 240 positions, cut by its fields.
TEST(Leiautes, CortaHeaderDeRemessa) {
    const QString linha = "00100000         212345678000195CONV0012345         0123450000000123456 EMPRESA EXEMPLO DE "
                          "TESTE LTDA BANCO DO EXEMPLO S.A.                   10503201014300000012308400000"
                          "                                                                     ";
    ASSERT_EQ(linha.size(), 240);
    const std::vector<std::pair<int, int>> campos{
        {1, 3}, {4, 4}, {8, 1}, {9, 9}, {18, 1}, {19, 14}, {33, 20}, {53, 5}, {58, 1}, {59, 12}, {71, 1}, {72, 1}, {73, 30}, {103, 30}, {133, 10}, {143, 1}, {144, 8}, {152, 6}, {158, 6}, {164, 3}, {167, 5}, {172, 20}, {192, 20}, {212, 29}};
    const QStringList esperado{"001", "0000", "0", QString(9, ' '), "2", "12345678000195", "CONV0012345         ",
                               "01234", "5", "000000012345", "6", " ", "EMPRESA EXEMPLO DE TESTE LTDA ",
                               "BANCO DO EXEMPLO S.A.         ", QString(10, ' '), "1", "05032010", "143000", "000123",
                               "084", "00000", QString(20, ' '), QString(20, ' '), QString(29, ' ')};
    EXPECT_EQ(CortaLinha(linha, campos), esperado);
    // The fields fill the line: no mark, and the last ends at 240.
    for (const Marcado& m : MarcaCampos(campos)) EXPECT_EQ(m.marca, Marca::Nenhuma);
    EXPECT_EQ(campos.back().first + campos.back().second - 1, 240);
}
