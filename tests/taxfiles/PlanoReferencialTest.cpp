// The referential charts: the import file's rules (accents of either code page,
// refused lines, re-imports that replace or widen validity), the overlap of the
// opening terms, the one-mapping-per-chart key, and the balances by referential
// account at the validity edges.
#include "taxfiles/PlanoReferencial.h"

#include "accounting/queries/BalanceteFixture.h"
#include "common/Textos.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "support/TestDb.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace zeko::taxfiles {
namespace {

QString AjustaRef(const QString& s) { return AjustaLargura(s, 30); }

class PlanoReferencial : public test::Balancete {
protected:
    // "code|description|start|end|type" of the chart, codes and texts trimmed.
    QStringList plano(const QString& codigo) {
        QStringList r;
        db::Recordset rs = db_.db().snapshot("SELECT CODIGOCONTA, DESCRICAO, VALIDADEINI, VALIDADEFIN, TIPO FROM "
                                             "TFPlanoContasRef WHERE CODIGOPLANO = ? ORDER BY CODIGOCONTA",
                                             {codigo});
        for (; !rs.eof(); rs.moveNext()) {
            auto data = [&](const char* c) { return rs[c].isNull() ? QString("-") : rs[c].toDate().toString("ddMMyyyy"); };
            r << QStringList{rs["CODIGOCONTA"].toString().trimmed(), rs["DESCRICAO"].toString().trimmed(),
                             data("VALIDADEINI"), data("VALIDADEFIN"),
                             // a blank type as one blank, which a server gives back empty
                             rs["TIPO"].toString().leftJustified(1)}
                     .join('|');
        }
        return r;
    }
    ResultadoImportacao importa(const QString& codigo, QByteArray arquivo) {
        QBuffer b(&arquivo);
        b.open(QIODevice::ReadOnly);
        return ImportaPlanoReferencial(db_.db(), codigo, b);
    }
};

TEST(PlanosReferenciais, CodigoDoItem) {
    EXPECT_EQ(PlanosReferenciais().size(), 12);
    EXPECT_EQ(CodigoPlanoReferencial(PlanosReferenciais().first()), "01");
    EXPECT_EQ(CodigoPlanoReferencial(PlanosReferenciais().last()), "20");
    for (const char* recusado : {"", "  ", "00 - X", "21 - X", "AB - X", "1 - X"})
        EXPECT_TRUE(CodigoPlanoReferencial(recusado).isEmpty()) << recusado;
}

TEST_F(PlanoReferencial, LinhasDoArquivoEAcentosDasDuasCodificacoes) {
    const QString linhas = u("1.01;ATIVO CIRCULANTE;01012024;31122024;A;\n"
                             "1.02;SEM TIPO FECHADO;01012024;31122024;A\n"
                             "1.03;SO CONTA E DESCRICAO;\n"
                             "1.04;tipo minúsculo;;;s;\n"
                             "SEM PONTO E VIRGULA\n"
                             "1.05;;01012024;;A;\n"
                             "1.06;DESCRIÇÃO D'ÁGUA;;;S;ignorado;\n"
                             ";CONTA EM BRANCO;\n");
    const QByteArray utf16(reinterpret_cast<const char*>(linhas.utf16()), linhas.size() * 2);
    for (const QByteArray& arquivo : {linhas.toLatin1(), linhas.toUtf8(), QByteArray("\xEF\xBB\xBF") + linhas.toUtf8(),
                                      QByteArray("\xFF\xFE") + utf16, utf16}) {
        db_.db().execute("DELETE FROM TFPlanoContasRef");
        const ResultadoImportacao r = importa("10", arquivo);
        EXPECT_EQ(r.lidas, 8);
        EXPECT_EQ(r.incluidas, 6);
        EXPECT_EQ(r.ignoradas, 2);
        EXPECT_EQ(plano("10"), (QStringList{"|CONTA EM BRANCO|-|-| ", "1.01|ATIVO CIRCULANTE|01012024|31122024|A",
                                            "1.02|SEM TIPO FECHADO|01012024|31122024| ",
                                            "1.03|SO CONTA E DESCRICAO|-|-| ", u("1.04|tipo minúsculo|-|-| "),
                                            u("1.06|DESCRIÇÃO D ÁGUA|-|-|S")}));
    }
    // No remark: nothing of 4,000 blanks per account.
    const db::Recordset rs =
        db_.db().snapshot("SELECT COUNT(*) AS N FROM TFPlanoContasRef WHERE OBSERVACAO IS NOT NULL");
    EXPECT_EQ(rs["N"].toInt(), 0);
}

// Chart 10 replaces the validity; chart 11 widens the start, keeps a later one,
// and gives an open end the file's end (none in the file opens it). The remark
// typed by hand stays.
TEST_F(PlanoReferencial, ReimportacaoSubstituiOuAlargaAVigencia) {
    for (const char* codigo : {"10", "11"}) {
        importa(codigo, "A;CONTA A;01012020;31122020;A;\nB;CONTA B;01012020;;A;\nC;CONTA C;01012020;31122020;S;\n"
                        "D;CONTA D;;31122020;A;\n");
        db_.db().execute("UPDATE TFPlanoContasRef SET OBSERVACAO = 'NOTA' WHERE RTRIM(CODIGOCONTA) = 'A'");
        const ResultadoImportacao r =
            importa(codigo, "A;CONTA A NOVA;01012019;;A;\nB;CONTA B;01012021;31122021;A;\n"
                            "C;CONTA C;01012021;31122019;;\nD;CONTA D;01012019;31122021;A;\nE;NOVA;;;A;\nE;NOVA DUAS;;;S;\n");
        EXPECT_EQ(r.incluidas, 1);
        EXPECT_EQ(r.alteradas, 5);
        EXPECT_EQ(db_.db().snapshot("SELECT OBSERVACAO FROM TFPlanoContasRef WHERE CODIGOPLANO = ? AND RTRIM(CODIGOCONTA) = 'A'",
                                    {QString(codigo)})["OBSERVACAO"]
                      .toString()
                      .trimmed(),
                  "NOTA");
    }
    EXPECT_EQ(plano("10"), (QStringList{"A|CONTA A NOVA|01012019|-|A", "B|CONTA B|01012021|31122021|A",
                                        "C|CONTA C|01012021|31122019| ", "D|CONTA D|01012019|31122021|A",
                                        "E|NOVA DUAS|-|-|S"}));
    EXPECT_EQ(plano("11"), (QStringList{"A|CONTA A NOVA|01012019|-|A", "B|CONTA B|01012020|31122021|A",
                                        "C|CONTA C|01012020|31122020| ", "D|CONTA D|-|31122021|A",
                                        "E|NOVA DUAS|-|-|S"}));
}

// A date that is given but no date, a code over 30 characters, a NUL in a
// field, or a line cut before its fields end, refuses the whole file: nothing
// of it is kept.
TEST_F(PlanoReferencial, ArquivoComLinhaInvalidaNaoAlteraNada) {
    importa("10", "A;CONTA A;01012020;;A;\n");
    const struct {
        QByteArray arquivo;
        QString cita;
    } casos[] = {
        {"A;MUDADA;01012021;;A;\nB;NOVA;31022020;;A;\n", "Linha 2: data inicial"},
        {"A;MUDADA;;01/01/2021;A;\n", "Linha 1: data final"},
        {"A;MUDADA;010120;;A;\n", "Linha 1: data inicial"},
        {QByteArray(31, '9') + ";LONGA;;;A;\n", u("Linha 1: código com mais de 30")},
        {QByteArray("B;NOVA;;;A;\n1\0.02;NUL;;;A;\n", 27), u("Linha 2: caractere nulo")},
        {QByteArray("B;NOVA;;;A;\nC;NUL\0;;;A;\n", 24), u("Linha 2: caractere nulo")},
        {"B;" + QByteArray(70000, 'D') + ";;;A;\n", u("Linha 1: linha com mais de 65536 caracteres")},
    };
    for (const auto& caso : casos) {
        try {
            importa("10", caso.arquivo);
            ADD_FAILURE() << caso.cita.toStdString();
        } catch (const ErroArquivoPlano& e) {
            EXPECT_TRUE(e.texto().contains(caso.cita)) << e.texto().toStdString();
        }
        EXPECT_EQ(plano("10"), QStringList{"A|CONTA A|01012020|-|A"});
    }
    QByteArray muitas;
    for (int i = 1; i <= 12; ++i) muitas += "X" + QByteArray::number(i) + ";D;99999999;;A;\n";
    try {
        importa("10", muitas);
        ADD_FAILURE();
    } catch (const ErroArquivoPlano& e) {
        EXPECT_TRUE(e.texto().contains("Linha 10:"));
        EXPECT_FALSE(e.texto().contains("Linha 11:"));
        EXPECT_TRUE(e.texto().contains("mais 2 linha"));
    }
}

// The plain interval test: a new period that encloses a term which is neither
// the earliest nor the latest of the kind overlaps it.
TEST_F(PlanoReferencial, TermosSobrepostos) {
    db_.db().execute("INSERT INTO TERMOABERTURA (CodigoEmp, TipoArquivo, Numero, Inicio, Termino) VALUES "
                     "('01', '0', '0000000001', '2020-01-01 00:00:00', '2020-12-31 00:00:00'),"
                     "('01', '0', '0000000002', '2022-01-01 00:00:00', '2022-06-30 00:00:00'),"
                     "('01', '0', '0000000003', '2024-01-01 00:00:00', '2024-12-31 00:00:00')");
    const struct {
        const char* tipo;
        const char* numero;
        QDate inicio, fim;
        const char* sobreposto;
    } casos[] = {
        {"0", "0000000009", QDate(2021, 6, 1), QDate(2022, 12, 31), "0000000002"}, // encloses the middle term
        {"0", "0000000009", QDate(2020, 12, 31), QDate(2021, 3, 31), "0000000001"},
        {"0", "0000000009", QDate(2019, 6, 1), QDate(2021, 6, 30), "0000000001"},
        {"0", "0000000009", QDate(2021, 1, 1), QDate(2021, 12, 31), ""},
        {"0", "0000000002", QDate(2021, 1, 1), QDate(2022, 12, 31), ""}, // its own period is no clash
        {"1", "0000000009", QDate(2020, 1, 1), QDate(2020, 12, 31), ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TermoSobreposto(db_.db(), "01", c.tipo, c.numero, c.inicio, c.fim), c.sobreposto)
            << c.inicio.toString().toStdString();
    EXPECT_EQ(TermoQueContem(db_.db(), "01", "0", "0000000009", QDate(2022, 6, 30)), "0000000002");
    EXPECT_EQ(TermoQueContem(db_.db(), "02", "0", "0000000009", QDate(2022, 6, 30)), "");
}

// Another station cannot map the same account of a chart a second time.
TEST_F(PlanoReferencial, UmaContaReferencialPorContaEPlano) {
    const char* insere = "INSERT INTO TFRelPContasRef (CODIGOEMP, CODIGOCONTA, CENTROCUSTO, CODIGOPLANOREF, "
                         "CODIGOCONTAREF, DESCRICAO) VALUES ('01', ?, ?, '10', ?, ' ')";
    db_.db().execute(insere, {ContaEquivalente("1100000001"), QString(28, ' '), AjustaRef("1.01")});
    const auto outra = db_.openAnother();
    EXPECT_ANY_THROW(outra->execute(insere, {ContaEquivalente("1100000001"), QString(28, ' '), AjustaRef("1.02")}));
    EXPECT_NO_THROW(outra->execute(
        "INSERT INTO TFRelPContasRef (CODIGOEMP, CODIGOCONTA, CENTROCUSTO, CODIGOPLANOREF, CODIGOCONTAREF, DESCRICAO) "
        "VALUES ('01', ?, ?, '11', ?, ' ')",
        {ContaEquivalente("1100000001"), QString(28, ' '), AjustaRef("1.02")}));
}

TEST(VigenciaReferencial, BordasDoMesEDosDozeMeses) {
    const QDate marco(2024, 3, 15);
    using D = std::optional<QDate>;
    const struct {
        D inicio, fim;
        bool foraMes, foraDoze;
    } casos[] = {
        {QDate(2024, 3, 1), D{}, false, true},
        {QDate(2024, 3, 2), D{}, true, true},
        {QDate(2024, 2, 29), D{}, false, true},
        {QDate(2023, 4, 1), D{}, false, false},
        {QDate(2023, 4, 2), D{}, false, true},
        {D{}, QDate(2024, 3, 30), true, true},
        {D{}, QDate(2024, 3, 31), false, false},
        {D{}, D{}, false, false},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(ForaDaVigencia(c.inicio, c.fim, marco, VigenciaRef::Mes), c.foraMes);
        EXPECT_EQ(ForaDaVigencia(c.inicio, c.fim, marco, VigenciaRef::DozeMeses), c.foraDoze);
    }
}

// March 2024 of the fixture's chart, four accounts mapped to referential
// accounts at the edges of the month.
TEST_F(PlanoReferencial, SaldosPorContaReferencial) {
    importa("10", "R1;VALIDA DESDE O MES;01032024;;A;\nR2;VALIDA DESDE FEVEREIRO;29022024;;A;\n"
                  "R3;TERMINA ANTES DO FIM;;30032024;A;\nR4;SEM VIGENCIA;;;A;\n");
    for (const auto& [conta, ref] : std::vector<std::pair<QString, QString>>{
             {"1100000001", "R3"}, {"1100000002", "R4"}, {"1100000003", "R1"}, {"2100000001", "R2"}})
        db_.db().execute("INSERT INTO TFRelPContasRef (CODIGOEMP, CODIGOCONTA, CENTROCUSTO, CODIGOPLANOREF, "
                         "CODIGOCONTAREF, DESCRICAO) VALUES ('01', ?, ?, '10', ?, ' ')",
                         {ContaEquivalente(conta), QString(28, ' '), AjustaRef(ref)});
    // Another chart's mapping does not count.
    db_.db().execute("INSERT INTO TFRelPContasRef (CODIGOEMP, CODIGOCONTA, CENTROCUSTO, CODIGOPLANOREF, CODIGOCONTAREF,"
                     " DESCRICAO) VALUES ('01', ?, ?, '11', ?, ' ')",
                     {ContaEquivalente("0100000001"), QString(28, ' '), AjustaRef("R1")});
    auto le = [&](TipoSaldosRef tipo, VigenciaRef vigencia, bool calculado) {
        CriteriosSaldosRef c;
        c.empresa = "01";
        c.plano = "001";
        c.planoRef = "10";
        c.mes = QDate(2024, 3, 1);
        c.contaInicial = QString(10, ' ');
        c.contaFinal = "ZZZZZZZZZZ";
        c.contaRefInicial = QString(30, ' ');
        c.contaRefFinal = QString(30, 'Z');
        c.tipo = tipo;
        c.vigencia = vigencia;
        c.calculado = calculado;
        QStringList r;
        for (const QStringList& l : LeSaldosReferenciais(db_.db(), c)) r << QStringList{l[0].trimmed(), l[1], l[2], l[4]}.join('|');
        return r;
    };
    EXPECT_EQ(le(TipoSaldosRef::Todos, VigenciaRef::Mes, false),
              (QStringList{"0.1.00.000001|GARANTIAS|5,00|", "1.1.00.000001|CAIXA|850,55|R3",
                           "1.1.00.000002|BANCO|300,00|R4", "1.1.00.000003|APLICACAO|50,00|R1",
                           "2.1.00.000001|FORNECEDORES|-1.150,55|R2"}));
    EXPECT_EQ(le(TipoSaldosRef::SemReferencia, VigenciaRef::Mes, true),
              (QStringList{"0.1.00.000001|GARANTIAS|5,00|", "1.2.00.000001|IMOVEIS|500,00|"}));
    EXPECT_EQ(le(TipoSaldosRef::ForaDaVigencia, VigenciaRef::Mes, true), QStringList{"1.1.00.000001|CAIXA|850,55|R3"});
    EXPECT_EQ(le(TipoSaldosRef::ForaDaVigencia, VigenciaRef::DozeMeses, false),
              (QStringList{"1.1.00.000001|CAIXA|850,55|R3", "1.1.00.000003|APLICACAO|50,00|R1",
                           "2.1.00.000001|FORNECEDORES|-1.150,55|R2"}));
}

} // namespace
} // namespace zeko::taxfiles
