// The national holidays of a year against dates worked out by hand, and their
// writing into a company's holidays beside one typed before.
#include "registers/finance/FeriadosNacionais.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace zeko;
using registers::FeriadosNacionais;

namespace {

QStringList datas(int ano) {
    QStringList r;
    for (const auto& f : FeriadosNacionais(ano)) r << f.data.toString("dd/MM");
    return r;
}

} // namespace

TEST(FeriadosNacionais, AnosCalculadosAMao) {
    struct Caso {
        int ano;
        const char* pascoa;
        QStringList datas;
    };
    const Caso casos[] = {
        {2023, "09/04", {"01/01", "20/02", "21/02", "07/04", "21/04", "01/05", "08/06", "07/09", "12/10", "02/11", "15/11", "25/12"}},
        {2024, "31/03", {"01/01", "12/02", "13/02", "29/03", "21/04", "01/05", "30/05", "07/09", "12/10", "02/11", "15/11", "20/11", "25/12"}},
        {2025, "20/04", {"01/01", "03/03", "04/03", "18/04", "21/04", "01/05", "19/06", "07/09", "12/10", "02/11", "15/11", "20/11", "25/12"}},
        // Easter on its latest possible date.
        {2038, "25/04", {"01/01", "08/03", "09/03", "23/04", "21/04", "01/05", "24/06", "07/09", "12/10", "02/11", "15/11", "20/11", "25/12"}},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(registers::DomingoDePascoa(c.ano).toString("dd/MM"), c.pascoa) << c.ano;
        QStringList esperadas = c.datas;
        std::sort(esperadas.begin(), esperadas.end(), [&](const QString& a, const QString& b) {
            return QDate::fromString(a + QString::number(c.ano), "dd/MMyyyy") <
                   QDate::fromString(b + QString::number(c.ano), "dd/MMyyyy");
        });
        EXPECT_EQ(datas(c.ano), esperadas) << c.ano;
    }
    for (const auto& f : FeriadosNacionais(2025)) {
        EXPECT_LE(f.nome.size(), 30);
        EXPECT_FALSE(f.nome.contains('\''));
    }
}

TEST(FeriadosNacionais, GravaSemTocarOsDigitados) {
    test::TestDb t;
    db::Database& db = t.db();
    db.execute("INSERT INTO Feriado (CodigoEmp, Feriado, Descricao) VALUES (?, ?, ?)",
               {"01", QDate(2025, 12, 25), "NATAL DA EMPRESA"});
    registers::GravaFeriadosNacionais(db, "01", 2025, 2026);
    EXPECT_EQ(db.snapshot("SELECT COUNT(*) FROM Feriado WHERE CodigoEmp = '01'").at(0, 0).toInt(), 26);
    EXPECT_EQ(db.snapshot("SELECT Descricao FROM Feriado WHERE Feriado = ?", {QDate(2025, 12, 25)}).at(0, 0).toString().trimmed(),
              "NATAL DA EMPRESA");
    EXPECT_EQ(db.snapshot("SELECT Descricao FROM Feriado WHERE Feriado = ?", {QDate(2026, 2, 17)}).at(0, 0).toString().trimmed(),
              "Carnaval");
    // Run again, nothing doubles.
    registers::GravaFeriadosNacionais(db, "01", 2025, 2026);
    EXPECT_EQ(db.snapshot("SELECT COUNT(*) FROM Feriado").at(0, 0).toInt(), 26);
}
