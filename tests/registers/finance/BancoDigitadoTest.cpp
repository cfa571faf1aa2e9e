// A bank code longer than three characters (the field's limit stops typing,
// not a text put there whole): kept whole and refused in every window that
// takes one, never cut to its last three (which here name a bank of the
// company).
#include "apps/cenario/runner/ScenarioRunner.h"

#include <gtest/gtest.h>

namespace zeko::registers {
namespace {

TEST(BancoDigitado, UmCodigoLongoFicaInteiroERecusado) {
    const struct {
        const char* janela;
        const char* campo;
        const char* recusa;
    } casos[] = {
        {"frmTabCarDDA", "txtBanco", "Banco não cadastrado. Verifique e corrija."},
        {"frmTabBanDda", "txtBanco", "Banco não cadastrado. Verifique e corrija."},
        {"frmConTabLy", "txtBanco", "Banco não cadastrado. Verifique e corrija."},
        {"frmTabBanWs", "txtBanco", "Banco não cadastrado. Verifique e corrija."},
        {"frmTabBanPart", "txtBanco", "Banco não cadastrado. Verifique e corrija."},
        {"frmTabLayEDI", "txtBanco", "Banco não cadastrado. Verifique e corrija."},
        {"frmTabLayDDA", "txtBanco", "Banco não cadastrado. Verifique e corrija."},
        {"frmTabLayCop", "txtBancoOrigem", "Banco não cadastrado"},
        {"frmTabBan", "txtCódigo", "Código inválido, deve ser de 001 até 999."},
    };
    for (const auto& c : casos) {
        const QString roteiro = QString::fromUtf8(R"(
initial-data
session UsuarioMatricula=ADMIN EmpresaCodigo=01 "EmpresaNomeAbrev=EMPRESA 01"
sql INSERT INTO Banco (CodigoEmp, Codigo, Nome, PERCIMPOSTO, VALDESPCOB, MOEDA, AGENCIABANCO) VALUES ('01', '234', 'BANCO DOIS TRES QUATRO', 0, 0, 'R$   ', '          ')
open %1
set %2 1234
key Enter %2
expect-message "%3"
expect-text %2 1234
)")
                                    .arg(c.janela, QString::fromUtf8(c.campo), QString::fromUtf8(c.recusa));
        const cenario::Result r = cenario::runScenarioText(roteiro, c.janela);
        EXPECT_TRUE(r.ok) << c.janela << " line " << r.line << ": " << r.message.toStdString();
    }
}

} // namespace
} // namespace zeko::registers
