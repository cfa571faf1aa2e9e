// The state-registration rules: per state, registrations computed by hand from
// the state's sheet (the weighted sums in the notes) and numbers each refused by
// one rule (check digit, length, prefix or range).
#include "common/InscricaoEstadual.h"

#include <gtest/gtest.h>
#include <vector>

namespace zeko {
namespace {

struct Numero {
    const char* inscricao;
    const char* nota; // the weighted sums, or what the number breaks
};
struct Estado {
    const char* uf;
    std::vector<Numero> validas;
    std::vector<Numero> invalidas;
};

TEST(InscricaoEstadual, EveryStateByItsRule) {
    const std::vector<Estado> estados = {
        {"AC",
         {{"0100482300112", "120, 141"}, {"0123456789001", "231, 252"}},
         {{"0100482300113", "second check digit"}, {"010048230011", "12 digits"}, {"0200482300112", "not 01"}}},
        {"AL",
         {{"240000048", "58"}, {"243000057", "81"}},
         {{"240000047", "check digit"}, {"24000048", "8 digits"}, {"241000048", "kind 1"}, {"250000048", "not 24"}}},
        {"AP",
         {{"030123459", "5 + 74, p 5"}, {"030170071", "9 + 79 = 88, remainder 0: d 1"}, {"030200008", "0 + 36, p 0"}},
         {{"030123458", "check digit"}, {"03012345", "8 digits"}, {"040123459", "not 03"}}},
        {"AM",
         {{"999999990", "396"}, {"041234561", "109"}},
         {{"041234562", "check digit"}, {"41234561", "8 digits"}, {"0412345610", "10 digits"}}},
        {"BA",
         {{"12345663", "77, 110, modulus 10"}, {"61234557", "92, 123, modulus 11"}, {"100000306", "14, 18, modulus 10"}, {"061234557", "92, 123, second digit 6: modulus 11"}},
         {{"12345664", "second check digit"}, {"61234567", "first check digit"}, {"1234566", "7 digits"}, {"0612345570", "10 digits"}}},
        {"CE",
         {{"060000015", "50"}, {"061234567", "125"}},
         {{"060000016", "check digit"}, {"06000001", "8 digits"}, {"0600000150", "10 digits"}}},
        {"DF",
         {{"0730000100109", "34, 46"}, {"0701234567808", "177, 212"}},
         {{"0730000100108", "second check digit"}, {"073000010010", "12 digits"}, {"0830000100109", "not 07"}}},
        {"ES",
         {{"999999990", "396"}, {"082123454", "128"}},
         {{"082123455", "check digit"}, {"82123454", "8 digits"}, {"0821234540", "10 digits"}}},
        {"GO",
         {{"109876547", "202"}, {"101031051", "45, remainder 1 inside the range: 1"}, {"101200030", "34, remainder 1 outside it: 0"}, {"110944021", "the one number taking 0 or 1"}},
         {{"109876548", "check digit"}, {"101200031", "remainder 1 outside the range"}, {"10987654", "8 digits"}, {"129876547", "not 10, 11 or 15"}}},
        {"MA",
         {{"120000385", "50"}, {"123456789", "156"}},
         {{"120000386", "check digit"}, {"12000038", "8 digits"}, {"130000385", "not 12"}}},
        {"MT",
         {{"00130000019", "35"}, {"12345679", "112, padded to 11"}},
         {{"00130000018", "check digit"}, {"001300000190", "12 digits"}, {"12345678", "padded, check digit"}}},
        {"MS",
         {{"280000006", "82"}, {"283456787", "213"}},
         {{"280000007", "check digit"}, {"28000006", "8 digits"}, {"290000006", "not 28"}}},
        {"MG",
         {{"0623079040081", "digits 32, 219"}, {"0623079040162", "digits 34, 218"}},
         {{"0623079040082", "second check digit"}, {"0623079040091", "first check digit"}, {"062307904008", "12 digits"}}},
        {"PA",
         {{"159999995", "292"}, {"151234566", "126"}},
         {{"159999994", "check digit"}, {"15999999", "8 digits"}, {"169999995", "not 15"}}},
        {"PB",
         {{"060000015", "50"}, {"161234569", "134"}},
         {{"060000014", "check digit"}, {"06000001", "8 digits"}, {"0600000150", "10 digits"}}},
        {"PR",
         {{"1234567850", "138, 166"}, {"4100123407", "44, 59"}},
         {{"1234567851", "second check digit"}, {"1234567860", "first check digit"}, {"123456785", "9 digits"}}},
        {"PE",
         {{"032141840", "73, 100"}, {"012345601", "77, 98"}, {"18100100000049", "57, 14 digits"}},
         {{"032141841", "second check digit"}, {"18100100000048", "check digit, 14 digits"}, {"0321418400", "10 digits"}}},
        {"PI",
         {{"012345679", "112"}, {"193012340", "132"}},
         {{"012345678", "check digit"}, {"01234567", "8 digits"}, {"0123456790", "10 digits"}}},
        {"RJ",
         {{"99999993", "261"}, {"78123451", "120"}},
         {{"99999994", "check digit"}, {"9999993", "7 digits"}, {"999999930", "9 digits"}}},
        {"RN",
         {{"200400401", "54"}, {"2000400400", "56, 10 digits"}},
         {{"200400402", "check digit"}, {"2000400401", "check digit, 10 digits"}, {"210400401", "not 20"}}},
        {"RS",
         {{"2243658792", "207"}, {"0961234563", "206"}},
         {{"2243658793", "check digit"}, {"224365879", "9 digits"}, {"22436587920", "11 digits"}}},
        {"RO",
         {{"101625213", "74, before 2000"}, {"00000000625213", "74, 14 digits"}},
         {{"101625214", "check digit"}, {"00000000625214", "check digit, 14 digits"}, {"1016252130", "10 digits"}}},
        {"RR",
         {{"240066281", "154"}, {"240123452", "110"}},
         {{"240066282", "check digit"}, {"24006628", "8 digits"}, {"250066281", "not 24"}}},
        {"SC",
         {{"251040852", "119"}, {"251234568", "135"}},
         {{"251040853", "check digit"}, {"25104085", "8 digits"}, {"2510408520", "10 digits"}}},
        {"SP",
         {{"110042490114", "164, 125"}, {"P011004243002", "91, rural producer"}, {"P-01100424.3/002", "the same as typed"}},
         {{"110042490115", "second check digit"}, {"110042491114", "first check digit"}, {"11004249011", "11 digits"}, {"P011004244002", "rural producer, check digit"}, {"011004243002", "the producer's digits alone"}}},
        {"SE",
         {{"271234563", "151"}, {"270000127", "81"}},
         {{"271234564", "check digit"}, {"27123456", "8 digits"}, {"2712345630", "10 digits"}}},
        {"TO",
         {{"29010227836", "170, kind 01"}, {"290212340", "132, 9 digits"}},
         {{"29010227837", "check digit"}, {"29050227836", "kind 05"}, {"2901022783", "10 digits"}}},
    };
    ASSERT_EQ(estados.size(), 27u);
    for (const Estado& e : estados) {
        ASSERT_GE(e.validas.size(), 2u) << e.uf;
        ASSERT_GE(e.invalidas.size(), 3u) << e.uf;
        for (const Numero& n : e.validas)
            EXPECT_EQ(ConsisteInscricaoEstadual(InscricaoParaConsulta(n.inscricao, e.uf), e.uf), InscricaoValida)
                << e.uf << " " << n.inscricao << " (" << n.nota << ")";
        for (const Numero& n : e.invalidas)
            EXPECT_EQ(ConsisteInscricaoEstadual(InscricaoParaConsulta(n.inscricao, e.uf), e.uf), InscricaoInvalida)
                << e.uf << " " << n.inscricao << " (" << n.nota << ")";
    }
}

TEST(InscricaoEstadual, ExemptPunctuationAndUnknownState) {
    EXPECT_EQ(ConsisteInscricaoEstadual("ISENTO", "MG"), InscricaoValida);
    EXPECT_EQ(ConsisteInscricaoEstadual(" isento ", "sp"), InscricaoValida);
    EXPECT_EQ(ConsisteInscricaoEstadual("110.042.490.114", "SP"), InscricaoValida);
    EXPECT_EQ(ConsisteInscricaoEstadual("ISENTA", "SP"), InscricaoInvalida);
    EXPECT_EQ(ConsisteInscricaoEstadual("11004249011X", "SP"), InscricaoInvalida);
    EXPECT_EQ(ConsisteInscricaoEstadual("", "SP"), InscricaoInvalida);
    EXPECT_EQ(ConsisteInscricaoEstadual("P011004243002", "MG"), InscricaoInvalida); // only SP has producers
    EXPECT_EQ(ConsisteInscricaoEstadual("110042490114", "EX"), InscricaoUfDesconhecida);
    EXPECT_EQ(ConsisteInscricaoEstadual("110042490114", ""), InscricaoUfDesconhecida);

    EXPECT_EQ(ExtraiDigitos("P-01.100/424 3"), "011004243");
    EXPECT_EQ(ExtraiDigitos("ISENTO"), "");
    // What the window hands the check: digits, the text without any, a SP producer whole.
    EXPECT_EQ(InscricaoParaConsulta(" 062.307.904/0081 ", "MG"), "0623079040081");
    EXPECT_EQ(InscricaoParaConsulta("ISENTO         ", "MG"), "ISENTO");
    EXPECT_EQ(InscricaoParaConsulta("P-01100424.3/002", "SP"), "P-01100424.3/002");
    EXPECT_EQ(InscricaoParaConsulta("P-01100424.3/002", "MG"), "011004243002");
}

} // namespace
} // namespace zeko
