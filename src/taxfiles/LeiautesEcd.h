#pragma once
// The layouts of the accounting book file as data. One writer and one window
// serve every layout; what tells one layout from another lives here: its
// version, the window's inputs, the fields of each record (by the manual's
// field names), which records each book kind gets, the record list of block 9
// and the auxiliary ledger's column declarations.
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace zeko::taxfiles {

// The window's optional inputs; the plan, period, book kind and file are always there.
enum EntradaEcd : unsigned {
    EntradaSituacoes = 1u << 0,        // OptTipoSit, OptTipoInicio
    EntradaFinalidade = 1u << 1,       // OptFinalidade, txtReciboRetifica
    EntradaPorte = 1u << 2,            // OptTipoPorte
    EntradaPlanoRef = 1u << 3,         // txtPlanoRef, eleven charts
    EntradaValidadeCrc = 1u << 4,      // txtDataValCRC
    EntradaAuditor = 1u << 5,          // txtAuditorNome, txtAuditorRegistro
    EntradaAuditorDoc = 1u << 6,       // optClass, txtCGCCPF
    EntradaConsolidada = 1u << 7,      // chkEscrituracaoConsolidada
    EntradaCentroContabil = 1u << 8,   // chkCentroContabil
    EntradaPlanoCompleto = 1u << 9,    // chkPlanoCompleto
    EntradaMudancaPlano = 1u << 10,    // chkMudPlanoContas
    EntradaDescentralizada = 1u << 11, // chkEscrituracaoCentralizada, OptEscDescentralizada
    EntradaNovoNire = 1u << 12,        // txtNovoNIRE
    EntradaPlanoRefDois = 1u << 13,    // OptTipoPlanoRef: the charts "10" and "20"
};

// One column of the auxiliary ledger (I510). A size or width of 0 follows the
// company's account mask (the synthetic account), -1 the masked analytic code
// (at least 15): no account column is ever cut.
struct ColunaRazaoEcd {
    QString nome, descricao;
    int tamanho = 0;
    QString decimais;
    int largura = 0;
};

// The width of the ledger's amount columns: any amount of a NUMERIC(15,2)
// column with its sign and thousands marks.
inline constexpr int ColunaValorRazao = 21;

struct LeiauteEcd {
    int numero = 0;
    QString versao; // I010
    QString janela; // the window's registered name
    QString titulo; // the window's caption before the user and date
    unsigned entradas = 0;
    QHash<QString, QStringList> campos; // record -> its fields after the code, in file order
    QHash<QString, QString> livros;     // record -> the book kinds ("GRABZ") that may get it; absent: all
    QStringList registros;              // every record the layout names, in block-9 order
    std::vector<ColunaRazaoEcd> colunasRazao;
    // Older layouts: J100's group is the account code's first digit, and the
    // account's I052 code may come from a total line.
    bool grupoPeloCodigo = false;
    bool i052ComTotais = false;
    // Layouts 4 to 1.
    int planosRef = 11;                   // entries of txtPlanoRef
    QStringList opcoesPlanoRef;           // captions of OptTipoPlanoRef ("10", "20")
    bool naturezaPeloCodigo = false;      // I050's nature from the code's first character
    bool i051SoPlano20 = false;           // I051 only with the chart "20"
    bool i052SempreGrau4 = false;         // every analytic account's I052 is its grade-4 parent
    bool j100MesFinal = false;            // J100 of the end month alone, one amount
    bool qualificacaoComoGravada = false; // J930's qualification keeps its trailing blanks

    bool tem(EntradaEcd e) const { return (entradas & e) != 0; }
    // Whether book kind `livro` ('G', 'R', 'A', 'B', 'Z') may carry `registro`.
    bool doLivro(const QString& registro, QChar livro) const;
};

// The descriptor of layout `numero` (1 to 9); throws std::out_of_range for another.
const LeiauteEcd& LeiauteEcdNumero(int numero);
// The layouts described, newest first.
QList<int> LeiautesEcd();

} // namespace zeko::taxfiles
