// One municipality rule for every statutory file, the IBGE list's: the
// register takes any seven digits, and each writer's check refuses a code in
// no list in every record of every layout that carries one, while a code of
// the list passes. The records come from the layouts' own tables.
#include "common/MunicipiosIbge.h"
#include "support/VerificadorLeiaute.h"
#include "taxfiles/VerificaManad.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace zeko::taxfiles {
namespace {

struct RegistroComMunicipio {
    QString leiaute, registro;
    int campos = 0;     // the fields, the record's code included
    int municipio = -1; // COD_MUN's place
};

// Every record of the table `arquivo` that carries COD_MUN, by layout.
std::vector<RegistroComMunicipio> ComMunicipio(const QString& arquivo) {
    QFile f(test::PastaLeiautes() + "/" + arquivo);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
    const QStringList linhas = QString::fromUtf8(f.readAll()).split('\n');
    const QStringList cab = linhas.value(0).trimmed().split('\t');
    const auto coluna = [&](const QStringList& c, const char* nome) { return c.value(int(cab.indexOf(nome))).trimmed(); };
    std::map<std::pair<QString, QString>, RegistroComMunicipio> porRegistro;
    for (const QString& l : linhas.mid(1)) {
        const QStringList c = l.split('\t');
        if (c.size() < 6) continue;
        RegistroComMunicipio& r = porRegistro[{coluna(c, "layout"), coluna(c, "record")}];
        r.leiaute = coluna(c, "layout");
        r.registro = coluna(c, "record");
        if (coluna(c, "field_name") == "COD_MUN") r.municipio = r.campos;
        ++r.campos;
    }
    std::vector<RegistroComMunicipio> com;
    for (const auto& [chave, r] : porRegistro)
        if (r.municipio > 0) com.push_back(r);
    return com;
}

TEST(MunicipioIbge, ACodeInNoListIsRefusedByEveryWritersCheck) {
    EXPECT_TRUE(CodigoMunicipioIbge(QString("4106902")));
    EXPECT_FALSE(CodigoMunicipioIbge(QString("4199999")));
    EXPECT_FALSE(CodigoMunicipioIbge(QString("410690")));
    // Each writer: its table and the check its file goes through.
    using Confere = std::function<QStringList(const RegistroComMunicipio&, const QByteArray&)>;
    const auto delimitado = [](const std::function<VerificadorLeiaute(const QString&)>& tabela) -> Confere {
        return [tabela](const RegistroComMunicipio& r, const QByteArray& linha) {
            const VerificadorLeiaute v = tabela(r.leiaute);
            ConferenciaLeiaute c(v);
            c.acrescenta("|" + linha + "|\r\n");
            return c.conclui();
        };
    };
    const struct {
        const char* escritor;
        const char* tabela;
        Confere confere;
    } casos[] = {
        {"ECD", "ecd-layouts.tsv", delimitado([](const QString& l) { return VerificadorLeiaute::Ecd(l); })},
        {"FCONT", "fcont.tsv", delimitado([](const QString&) { return VerificadorLeiaute::Fcont(); })},
        {"ECF", "ecf.tsv", delimitado([](const QString& l) { return VerificadorLeiaute::Ecf(l); })},
        {"MANAD", "manad.tsv",
         [](const RegistroComMunicipio&, const QByteArray& linha) {
             ConferenciaManad c;
             c.acrescenta(linha + "\r\n");
             return c.conclui();
         }},
        // The IN86 files carry the municipality's name, no code.
    };
    for (const auto& c : casos) {
        const std::vector<RegistroComMunicipio> registros = ComMunicipio(c.tabela);
        EXPECT_FALSE(registros.empty()) << c.escritor;
        for (const RegistroComMunicipio& r : registros) {
            SCOPED_TRACE(QString("%1 %2 %3").arg(c.escritor, r.leiaute, r.registro).toStdString());
            const auto faltas = [&](const char* codigo) {
                QStringList campos(r.campos, QString());
                campos[0] = r.registro;
                campos[r.municipio] = codigo;
                return c.confere(r, campos.join('|').toLatin1()).filter("COD_MUN");
            };
            const QStringList fora = faltas("4199999");
            ASSERT_EQ(fora.size(), 1) << fora.join('\n').toStdString();
            EXPECT_TRUE(fora[0].contains(QString::fromUtf8("fora da tabela do IBGE"))) << fora[0].toStdString();
            EXPECT_EQ(faltas("4106902"), QStringList());
        }
    }
}

} // namespace
} // namespace zeko::taxfiles
