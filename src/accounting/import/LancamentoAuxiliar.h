#pragma once
// Auxiliary pending entries: the entries of free origins that users type
// themselves. The field checks (each normalises its field, fills the names
// shown beside the codes and answers the refusal it found), the validation
// that runs them in their fixed order before an action, the grid's rows, and
// the three writes:
// - an insertion takes the posting lock, numbers the entry (and its generated
//   counterpart) and writes both with their history lines and log rows in one
//   transaction, then releases the lock whatever happened;
// - an alteration takes no lock; it changes the entry only while it is still
//   pending (an import between the check and the write refuses it);
// - a deletion takes the lock and removes the entry, and the counterpart that
//   was generated with it, in one transaction.
// No box is shown here; database errors are raised to the window.
#include "common/Avisos.h"
#include "platform/money/Money.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <stdexcept>

namespace zeko::accounting {

// The origins of the suite's modules: never typed, loaded or listed here. The
// exchange variation of bank accounts ("MV") is not among them.
bool OrigemExclusivaAuxiliar(const QString& origem);

enum class CampoAuxiliar {
    Nenhum,
    Linha,
    Plano,
    Origem,
    Data,
    Conta,
    Unidade,
    Aplicacao,
    TipoEmpresa,
    CodigoEmpresa,
    Documento,
    Valor,
    Sinal,
    Historico,
    ContraPartida,
};

struct RecusaAuxiliar {
    CampoAuxiliar campo = CampoAuxiliar::Nenhum;
    QString mensagem;
    bool simples = false; // a plain OK box rather than the warning box
};
using RecusaAux = std::optional<RecusaAuxiliar>;

// A stored entry as the window shows it.
struct LancamentoAuxiliarLido {
    QString numero, empresa, plano, origem, controle, flagLote, dataLote, dataCadastro, dataLancamento, conta,
        contraPartida, unidade, aplicacao, tipoEmpresa, codigoEmpresa, documento, numeroDocumento, sinal, moeda;
    Money valor;
};

// The fields as typed (dates as their digits "DDMMYYYY" or "DDMMYY") and what
// the checks learned about them.
struct CamposAuxiliar {
    QString linha, plano, origem, data, conta, unidade, aplicacao, tipoEmpresa, codigoEmpresa, documento,
        numeroDocumento, valor, sinal, codigoHistorico, historico, contraPartida;
    QString dataReferencia; // "DDMMYYYY": the day the entry was typed
    QString descricaoPlano, moedaPlano, descricaoConta, descricaoUnidade, descricaoAplicacao, nomeEmpresa,
        descricaoDocumento, descricaoContraPartida;
    // The last imported day of the origin in the plan, "DDMMYYYY235959"; empty
    // until the origin check ran.
    QString ultimaDataImportada;
    bool existente = false;           // the number names a loadable entry
    bool contraPartidaPedida = false; // the counterpart field holds an accepted account
    Money valorLido;
    Avisos avisos; // what the checks' lookups said, in order: the window shows it before a warning or refusal
};

// A check's warnings that do not refuse (an inactive party, a document type).
using AvisoAuxiliar = std::function<void(const QString& texto)>;

class VerificacaoAuxiliar {
public:
    explicit VerificacaoAuxiliar(QString empresa);

    // Empty: a new entry (the typing day becomes the server's). Otherwise the
    // number is padded to ten digits and must name a loadable entry of the
    // company, which is returned in `lido`.
    RecusaAux numero(CamposAuxiliar& c, std::optional<LancamentoAuxiliarLido>* lido = nullptr) const;
    RecusaAux plano(CamposAuxiliar& c) const;
    RecusaAux origem(CamposAuxiliar& c) const;
    RecusaAux data(CamposAuxiliar& c) const;
    // Interactive only: an empty sign takes the account's.
    RecusaAux conta(CamposAuxiliar& c, bool interativo) const;
    RecusaAux unidade(CamposAuxiliar& c) const;
    RecusaAux aplicacao(CamposAuxiliar& c) const;
    RecusaAux tipoEmpresa(CamposAuxiliar& c) const;
    RecusaAux codigoEmpresa(CamposAuxiliar& c, const AvisoAuxiliar& aviso) const;
    // A new entry takes the document's standard history code.
    RecusaAux documento(CamposAuxiliar& c, bool novo, const AvisoAuxiliar& aviso) const;
    RecusaAux valor(CamposAuxiliar& c) const;
    RecusaAux sinal(CamposAuxiliar& c) const;
    // A field that is no ten-digit account is emptied: no counterpart.
    RecusaAux contraPartida(CamposAuxiliar& c) const;
    // The name of a standard history; a refusal when the code names none;
    // nothing when the text is no positive number.
    std::optional<QString> historicoPadrao(QString& codigo, RecusaAux& recusa) const;

    // The thirteen checks in their fixed order; the first refusal ends it.
    RecusaAux valida(CamposAuxiliar& c, const AvisoAuxiliar& aviso) const;

    const QString& empresa() const { return empresa_; }

private:
    QString empresa_;
};

// The stored entry of that number (any company), none when there is none.
std::optional<LancamentoAuxiliarLido> LeLancamentoAuxiliar(const QString& numero);
// The entry's history line "01" under that unit, right-trimmed; none when it has none.
std::optional<QString> ObtemHistoricoAuxiliar(const QString& empresa, const QString& unidade,
                                              const QString& numero);

// Browsing: the company's next entry above (or below) the number, listable
// ones only, around once at the end. None when there is none at all.
std::optional<LancamentoAuxiliarLido> NavegaLancamentoAuxiliar(const QString& empresa, const QString& numero,
                                                               bool anterior);

// One row of the grid, the 22 columns' texts.
struct LinhaGradeAuxiliar {
    QStringList colunas;
};
// The company's listable entries, by number; an entry whose party is missing
// is listed with the type and code alone.
QList<LinhaGradeAuxiliar> LeGradeAuxiliares(const QString& empresa);
// The grid's headings.
QStringList CabecalhoGradeAuxiliares();

// The summary the log keeps of an entry.
QString ResumoLogAuxiliar(const CamposAuxiliar& c);

enum class ResultadoAuxiliar {
    Gravado,
    TravaOcupada
};

struct GravacaoAuxiliar {
    ResultadoAuxiliar resultado = ResultadoAuxiliar::Gravado;
    QString numero;              // the entry written
    QString numeroContraPartida; // its generated counterpart, empty when none
};

// A refusal met while writing (the entry was imported meanwhile, its
// counterpart was): nothing was written.
class RecusaGravacaoAuxiliar : public std::runtime_error {
public:
    explicit RecusaGravacaoAuxiliar(const QString& msg) : std::runtime_error(msg.toStdString()), msg_(msg) {}
    const QString& mensagem() const { return msg_; }

private:
    QString msg_;
};

// The write was committed but the posting lock could not be released: the
// row stays and keeps postings and auxiliary entries refused until removed.
class ErroControleAcesso : public std::runtime_error {
public:
    ErroControleAcesso() : std::runtime_error("controle de acesso") {}
};

// The fields must have passed `valida`; `gerarContraPartida` only with an
// accepted counterpart.
GravacaoAuxiliar IncluiLancamentoAuxiliar(const CamposAuxiliar& c, bool gerarContraPartida);
void AlteraLancamentoAuxiliar(const CamposAuxiliar& c);
GravacaoAuxiliar ExcluiLancamentoAuxiliar(const CamposAuxiliar& c);

inline const QString MsgLancamentoImportado =
    QString::fromUtf8("Lançamento já foi importado, não permite alterações. Verifique e corrija.");

} // namespace zeko::accounting
