// The bank code every bank field takes (the bank-keyed windows, the DDA codes
// and bank, the layout registers, listings and copy): "1" is "001", and a code
// longer than three characters stays whole and is refused, never cut to its
// last three (which here name a bank of the company).
#include "registers/finance/BancoDigitado.h"

#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "support/SessaoTeste.h"
#include "common/Textos.h"

#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace zeko::registers {
namespace {

class BancoDigitado : public test::SessaoTeste {};

TEST_F(BancoDigitado, CodigoLongoFicaInteiroERecusado) {
    banco().execute("INSERT INTO Banco (CodigoEmp, Codigo, Nome, PERCIMPOSTO, VALDESPCOB, MOEDA, AGENCIABANCO) "
                    "VALUES ('01', '234', 'BANCO DOIS TRES QUATRO', 0, 0, 'R$   ', '          ')");
    const struct {
        const char* digitado;
        const char* codigo; // as written back
        const char* recusa; // nullptr: accepted
    } casos[] = {
        {"234", "234", nullptr},
        {"1234", "1234", "Banco não cadastrado. Verifique e corrija."},
        {"0234", "0234", "Banco não cadastrado. Verifique e corrija."},
        {"1", "001", "Banco não cadastrado. Verifique e corrija."},
        {"'234", "234", nullptr}, // an apostrophe is a blank
        {"  ", "  ", "Banco inválido. Não pode estar em branco."},
    };
    for (const auto& c : casos) {
        QLineEdit campo(u(c.digitado));
        QLabel nome;
        const bool aceito = VerificaBancoDigitado(&campo, &nome, u("Banco inválido. Não pode estar em branco."), "01");
        EXPECT_EQ(aceito, c.recusa == nullptr) << c.digitado;
        EXPECT_EQ(campo.text(), u(c.codigo)) << c.digitado;
        EXPECT_EQ(textos(), c.recusa ? QStringList{u(c.recusa)} : QStringList()) << c.digitado;
        EXPECT_EQ(nome.text(), c.recusa ? QString() : u("BANCO DOIS TRES QUATRO")) << c.digitado;
    }
}

} // namespace
} // namespace zeko::registers
