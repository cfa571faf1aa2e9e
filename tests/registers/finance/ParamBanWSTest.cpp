// The web-service texts as stored: required, never cut, the address an
// absolute http(s) URL with a host, the secrets exactly as typed.
#include "registers/finance/ParamBanWS.h"

#include <gtest/gtest.h>

using namespace zeko::registers;

TEST(ParamBanWS, TextosComoGuardados) {
    const QString cem(100, 'k');
    const QString recusado = "<recusado>";
    struct Caso {
        CampoWS campo;
        QString digitado;
        QString guardado; // before the padding to 100
    };
    const Caso casos[] = {
        {CampoWS::UrlApi, "https://api.banco.com.br/v1", "https://api.banco.com.br/v1"},
        {CampoWS::UrlApi, "HTTP://10.0.0.5:8080/cobranca?x=1", "HTTP://10.0.0.5:8080/cobranca?x=1"},
        {CampoWS::UrlApi, "api.banco.com.br/v1", recusado},    // no scheme
        {CampoWS::UrlApi, "ftp://api.banco.com.br", recusado}, // another scheme
        {CampoWS::UrlApi, "https://", recusado},               // no host
        {CampoWS::UrlApi, "https:///caminho", recusado},       // no host
        {CampoWS::UrlApi, "https://api.banco'.com", recusado}, // the apostrophe becomes a blank
        {CampoWS::UrlApi, "   ", recusado},
        {CampoWS::ApiKey, "a'b c", "a'b c"},   // a secret keeps its apostrophes
        {CampoWS::Token, cem, cem},            // 100 fit
        {CampoWS::Token, cem + "x", recusado}, // 101 refused, never cut
        {CampoWS::ApiKey, "", recusado},
        {CampoWS::IdConta, "123456'789012", "123456 789012"},
        {CampoWS::Responsavel, QString(101, 'n'), recusado},
    };
    for (const Caso& c : casos) {
        const std::optional<QString> r = TextoWS(c.campo, c.digitado);
        EXPECT_EQ(r.value_or(recusado), c.guardado == recusado ? recusado : c.guardado.leftJustified(100))
            << c.digitado.toStdString();
    }
    EXPECT_EQ(MensagemCampoWS(CampoWS::UrlApi), QString::fromUtf8("Url inválida. Corrija e tente novamente."));
}
