#include "registers/finance/FeriadosNacionais.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QSet>

#include <algorithm>

namespace zeko::registers {

QDate DomingoDePascoa(int ano) {
    // The anonymous Gregorian computus.
    const int a = ano % 19, b = ano / 100, c = ano % 100, d = b / 4, e = b % 4;
    const int f = (b + 8) / 25, g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4, k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int mes = (h + l - 7 * m + 114) / 31;
    const int dia = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(ano, mes, dia);
}

QList<FeriadoNacional> FeriadosNacionais(int ano) {
    const QDate pascoa = DomingoDePascoa(ano);
    QList<FeriadoNacional> f{
        {QDate(ano, 1, 1), QString::fromUtf8("Confraternização Universal")},
        {pascoa.addDays(-48), QString::fromUtf8("Carnaval")},
        {pascoa.addDays(-47), QString::fromUtf8("Carnaval")},
        {pascoa.addDays(-2), QString::fromUtf8("Sexta-feira Santa")},
        {QDate(ano, 4, 21), QString::fromUtf8("Tiradentes")},
        {QDate(ano, 5, 1), QString::fromUtf8("Dia do Trabalho")},
        {pascoa.addDays(60), QString::fromUtf8("Corpus Christi")},
        {QDate(ano, 9, 7), QString::fromUtf8("Independência do Brasil")},
        {QDate(ano, 10, 12), QString::fromUtf8("Nossa Senhora Aparecida")},
        {QDate(ano, 11, 2), QString::fromUtf8("Finados")},
        {QDate(ano, 11, 15), QString::fromUtf8("Proclamação da República")},
        {QDate(ano, 12, 25), QString::fromUtf8("Natal")},
    };
    // A national holiday since the law of December 2023.
    if (ano >= 2024) f.append({QDate(ano, 11, 20), QString::fromUtf8("Consciência Negra")});
    std::stable_sort(f.begin(), f.end(), [](const FeriadoNacional& x, const FeriadoNacional& y) { return x.data < y.data; });
    return f;
}

void GravaFeriadosNacionais(db::Database& db, const QString& empresa, int de, int ate) {
    QSet<QDate> existentes;
    const db::Recordset rs = db.snapshot("SELECT Feriado FROM Feriado WHERE CodigoEmp = ? AND Feriado >= ? AND Feriado <= ?",
                                         {empresa, QDate(de, 1, 1), QDate(ate, 12, 31)});
    for (int i = 0; i < rs.recordCount(); ++i) existentes.insert(rs.at(i, 0).toDate());
    for (int ano = de; ano <= ate; ++ano)
        for (const FeriadoNacional& f : FeriadosNacionais(ano))
            if (!existentes.contains(f.data))
                db.execute("INSERT INTO Feriado (CodigoEmp, Feriado, Descricao) VALUES (?, ?, ?)",
                           {empresa, f.data, f.nome.leftJustified(30)});
}

} // namespace zeko::registers
