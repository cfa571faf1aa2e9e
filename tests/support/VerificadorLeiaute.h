#pragma once
// Reads a delimited statutory file against the tax authority's record and
// field tables (one row per field) and lists every structural fault: record
// codes, order and hierarchy, occurrences, field counts, field formats (a
// signer's or auditor's CPF or CNPJ with its check digits, never zeros), block
// closings, the block-9 counts and the line counts that headers carry.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace zeko::test {

struct CampoLeiaute {
    QString nome;
    bool numerico = false;
    int tamanho = 0; // 0: free
    int decimais = 0;
    bool obrigatorio = false;
    bool exato = false;
    QStringList validos;
};

struct RegistroLeiaute {
    QString codigo;
    int nivel = 0;
    QString ocorrencia;
    int ordem = 0; // position in the table
    std::vector<CampoLeiaute> campos;
};

class VerificadorLeiaute {
public:
    // The tables of one layout of a tab-separated file (ecd-layouts.tsv, fcont.tsv).
    VerificadorLeiaute(const QString& arquivoTsv, const QString& leiaute);
    // The same, from the reference folder of the project's tree.
    static VerificadorLeiaute Ecd(const QString& leiaute = "9");
    // The FCONT file's tables (fcont.tsv).
    static VerificadorLeiaute Fcont();
    // The fiscal bookkeeping file (ecf.tsv): layouts 7 to 9 are the earlier
    // layout's table with the records that layout 12 gives anew; layouts 6 to 1
    // the earlier table with their own changes.
    static VerificadorLeiaute Ecf(const QString& leiaute = "9");

    bool carregado() const { return !registros_.isEmpty(); }
    // Why nothing was loaded: the table's path and the reason; empty when loaded.
    const QString& erro() const { return erro_; }
    const RegistroLeiaute* registro(const QString& codigo) const;

    // Every fault found, one per text, "linha 12 (I250): ..."; empty when the file passes.
    QStringList verifica(const QByteArray& arquivo) const;

private:
    // The rules of the accounting book (ECD) and the FCONT file beyond the
    // record tables: which records each book kind carries, the year-end
    // records, the signers, the substitute book, the establishments, the
    // auxiliary ledger's declared columns and the accounts the figures name.
    enum class Regras {
        Nenhuma,
        Ecd,
        Fcont
    };
    struct Lida {
        int linha;
        QStringList campos; // the code first
    };
    void regrasDosLivros(const std::vector<Lida>& lidas, QStringList& faltas) const;
    // The value of field `nome` of a line read (empty when the record has none).
    QString valor(const Lida& l, const QString& nome) const;

    Regras regras_ = Regras::Nenhuma;
    QString leiaute_;
    QHash<QString, RegistroLeiaute> registros_;
    QStringList blocos_; // block letters in the table's order
    // Records every file must hold; empty: those of the standard list the layout has.
    QStringList obrigatorios_;
    QString erro_;
};

// The faults of a file on disk, for EXPECT_EQ(..., QStringList()).
QStringList VerificaArquivoEcd(const QString& caminho);
QStringList VerificaArquivoEcf(const QString& caminho, const QString& leiaute = "9");

} // namespace zeko::test
