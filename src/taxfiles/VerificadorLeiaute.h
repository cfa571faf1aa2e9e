#pragma once
// Reads a delimited statutory file (the accounting book, FCONT, ECF) against
// the tax authority's record and field tables (one row per field, kept in
// dados/leiautes and built into the program) and lists every fault: record
// codes, order and hierarchy, occurrences, field counts, field formats (a
// signer's or auditor's CPF or CNPJ with its check digits, never zeros), the
// character set, block closings, the block-9 counts and the line counts that
// headers carry, and the rules across records the authority's validation
// applies (each named as the authority names it). The writers check every
// file with it before it takes its name; the file is read a line at a time.
#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace zeko::taxfiles {

struct CampoLeiaute {
    QString nome;
    bool numerico = false;
    int tamanho = 0; // 0: free
    int decimais = 0;
    bool obrigatorio = false;
    bool exato = false;
    bool documento = false; // a person's CPF or CNPJ
    bool municipio = false; // a municipality's code (COD_MUN)
    QStringList validos;
    std::vector<QByteArray> validosBytes;
};

struct RegistroLeiaute {
    QString codigo;
    int nivel = 0;
    QString ocorrencia;
    int ordem = 0;      // position in the table
    int maximo = 0;     // occurrences under one parent; 0: any
    bool livre = false; // the ledger's lines: one field per declared column
    // What the rules across records read it for, found once by its code.
    int papel = 0;
    bool guardado = false;       // kept whole for the rules read at the file's end
    const char* filho = nullptr; // the child it must carry, when the table has both
    std::vector<CampoLeiaute> campos;
    // The position of a field by its name; -1 when the record has none.
    int indice(const QString& nome) const;
};

class ConferenciaLeiaute;

class VerificadorLeiaute {
public:
    // The tables of one layout of a tab-separated file (ecd-layouts.tsv,
    // fcont.tsv), by its path or the program's own (":/leiautes/...").
    VerificadorLeiaute(const QString& arquivoTsv, const QString& leiaute);
    // The accounting book's layouts "1" to "9".
    static VerificadorLeiaute Ecd(const QString& leiaute = "9");
    // The FCONT file's tables.
    static VerificadorLeiaute Fcont();
    // The fiscal bookkeeping file's layouts "9" to "1", each its rows of
    // ecf.tsv (7 to 9: the earlier list with layout 12's records; 6 to 1: the
    // earlier list with their own changes; the source column says which).
    static VerificadorLeiaute Ecf(const QString& leiaute = "9");

    bool carregado() const { return !registros_.isEmpty(); }
    // Why nothing was loaded: the table's path and the reason; empty when loaded.
    const QString& erro() const { return erro_; }
    const RegistroLeiaute* registro(const QString& codigo) const;

    // Every fault found, one per text, "linha 12 (I250): ..."; empty when the file passes.
    QStringList verifica(const QByteArray& arquivo) const;

    // The authority's rules the check holds, by name, from the program's table
    // (dados/leiautes/ecd-regras.tsv): each with whether it is held and why not.
    struct RegraLeiaute {
        QString nome, grupo;
        bool conferida = false;
        QString porque;
    };
    static const std::vector<RegraLeiaute>& RegrasEcd();
    // Every rule name a fault of the check can carry (the names the code
    // raises, each its own cell of the table).
    static QStringList RegrasDaConferencia();
    // Whether the table holds a rule: its row says S. A rule the table lacks
    // is not refused, as a warning of the manual is not.
    static bool RegraConferida(const QString& regra);

    // The rules of the accounting book (ECD) and the FCONT file beyond the
    // record tables.
    enum class Regras {
        Nenhuma,
        Ecd,
        Fcont
    };

private:
    friend class ConferenciaLeiaute;
    void indexa();

    Regras regras_ = Regras::Nenhuma;
    QString leiaute_;
    QHash<QString, RegistroLeiaute> registros_;
    // The records by their code's bytes, for the reading of each line.
    QHash<QByteArray, const RegistroLeiaute*> porBytes_;
    QStringList blocos_; // block letters in the table's order
    // Records every file must hold; empty: those of the standard list the layout has.
    QStringList obrigatorios_;
    QString erro_;
};

// One file's check, fed its bytes as they are written (in pieces of any size).
class ConferenciaLeiaute {
public:
    // `todasAsRegras`: also the rules the program's table does not yet refuse
    // (how their tests read a wrong file).
    explicit ConferenciaLeiaute(const VerificadorLeiaute& verificador, bool todasAsRegras = false);
    ~ConferenciaLeiaute();
    ConferenciaLeiaute(const ConferenciaLeiaute&) = delete;
    ConferenciaLeiaute& operator=(const ConferenciaLeiaute&) = delete;

    void acrescenta(QByteArrayView bytes);
    // The faults of the whole file; empty when it passes.
    QStringList conclui();
    // The authority's rules the faults break, by their names ("REGRA_NIRE_UF"),
    // each once, in the order first broken; read after conclui().
    const QStringList& regras() const;

private:
    struct Estado;
    std::unique_ptr<Estado> e_;
};

// The IBGE code of a state ("SP": 35), which its municipalities' codes and its
// NIREs begin with; 0 for no state.
int CodigoUf(QByteArrayView uf);

} // namespace zeko::taxfiles
