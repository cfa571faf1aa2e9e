#pragma once
// Lookups by code: small routines that read one value of one register row by its
// key, to show the name beside a typed code or to read the current company's own
// settings. An account "1101" is looked for as "1101" and six blanks; a company
// without a chart parameter row gives the no-row value (three blanks), never an
// error. A database failure shows the standard box and gives no value, so the
// caller never mistakes it for a real name.
#include "platform/db/Value.h"

#include <QPointer>
#include <QString>
#include <optional>

namespace zeko {

// The answer of an existence check; Falha when the database failed (box shown).
enum class Resposta {
    Nao,
    Sim,
    Falha
};
// A looked-up text; no value when the database failed (box shown).
using Descricao = std::optional<QString>;

// Blank-pads on the right or cuts to exactly that width in characters (one
// outside the basic plane counts once and is never cut in half).
QString PreencheChave(const QString& valor, int largura);
// A looked-up key blank-padded to its column's width. A longer value stays
// whole and finds no row: cut, it would find another code's row.
QString ChaveDaColuna(const QString& valor, int largura);
// Closes the running program's main window "mdiMain", which ends the program.
// Every window inside it goes with it at the next event processing (a busy
// pointer, another box), even while one of its handlers is still running.
void DescarregaJanelaPrincipal();

// Taken by a window's handler before a call that may show the standard box and
// close the main window; checked after it, before the window is touched again:
//   GuardaJanela guarda(this);
//   EfetivaLotes(...);
//   if (guarda.fechada()) return;   // nothing more runs on this window
class GuardaJanela {
public:
    explicit GuardaJanela(QObject* janela);
    // The window is gone, or a main window was closed since the guard was taken.
    bool fechada() const;

private:
    QPointer<QObject> janela_;
    int descarregamentos_;
};

// What the lookups below do after showing the standard box for a failure.
enum class AposErro {
    Continua,
    FechaPrincipal
};
// The first row's column (Null as empty), or semLinha when there is none.
Descricao primeiroValor(const QString& sql, const db::Params& params, const QString& coluna,
                        const QString& semLinha, const QString& linhaErro,
                        AposErro apos = AposErro::Continua);
// Sim when the SELECT returns a row.
Resposta existeLinha(const QString& sql, const db::Params& params, const QString& linhaErro,
                     AposErro apos = AposErro::Continua);
// Shows the standard box for a failure and, when asked, closes the main window.
void falhaConsulta(const std::exception& e, const QString& linhaErro, AposErro apos);

// Descriptions and names by code.
Descricao ObtemDescricaoHistorico(const QString& empresa, const QString& codigo);
Descricao ObtemDescricaoSituacaoCredito(const QString& codigo);
Descricao ObtemDescricaoCategoria(const QString& codigo);
Descricao ObtemDescricaoDocumento(const QString& empresa, const QString& codigo);
// "Positivo", "Negativo", "Sem sinal", or empty for any other stored sign.
Descricao ObtemSinalDocumento(const QString& empresa, const QString& codigo);
// Mode "N" the full name, any other the short name; " " when the company is unknown.
Descricao ObtemNomeEmpresa(const QString& empresa, const QString& modo);
Descricao ObtemDescricaoGrupoCategoria(const QString& codigo);
Descricao ObtemDescricaoAplicacao(const QString& aplicacao, const QString& modo);
// Mode "A" the short description; trimmed on both sides.
Descricao ObtemDescricaoPrazoPagamento(const QString& empresa, const QString& unidade, const QString& prazo,
                                       const QString& modo);
Descricao ObtemNomeUsuario(const QString& matricula, const QString& modo);
// Code "1" is looked up as "0001"; a blank group adds no group condition.
Descricao ObtemDescricaoCodigoDirf(const QString& codigo, const QString& grupo);
Descricao ObtemDescricaoServicoMunicipal(const QString& estado, const QString& cidade, const QString& codigo);
// "C 00001-Name" of the application's party.
Descricao ObtemEmpresaAplicacao(const QString& aplicacao, const QString& modo);
// A general register chosen by its table code ("CANL", "ZONA", ... or a GRLATABS table).
Descricao ObtemDescricaoTabelaGeral(const QString& tabela, const QString& codigo, const QString& modo);

// The current company's own settings; a failure also closes the main window.
Descricao ObtemPlanoAtual();
Descricao ObtemMascaraConta();
Descricao ObtemPrimeiraUnidade();
Descricao ObtemUfEmpresa();
Resposta StatusCFTInativo(const QString& status);

// Mode "R" the legal name, any other the short name; mode "AC" takes the code as
// the beginning of the CNPJ.
Descricao ObtemNomeCFT(const QString& tipo, const QString& codigo, const QString& modo);
Descricao ObtemDescricaoConta(const QString& empresa, const QString& plano, const QString& conta);
Descricao ObtemNomeCentroContabil(const QString& empresa, const QString& unidade, const QString& centro);
// Mode "A" the short name.
Descricao ObtemDescricaoUnidade(const QString& empresa, const QString& unidade, const QString& modo);

} // namespace zeko
