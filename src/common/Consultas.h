#pragma once
// Lookups by code: small routines that read one value of one register row by its
// key, to show the name beside a typed code or to read the current company's own
// settings. An account "1101" is looked for as "1101" and six blanks; a company
// without a chart parameter row gives the no-row value (three blanks), never an
// error. A database failure gives no value, so the caller never mistakes it for a
// real name, and comes back in the answer's `avisos` for the window to show
// with Mostrado; nothing here shows a box.
#include "common/Avisos.h"
#include "platform/db/Value.h"

#include <QString>
#include <optional>

namespace zeko {

// The answer of an existence check; Falha when the database failed.
enum class Resposta {
    Nao,
    Sim,
    Falha
};
// A looked-up text; no value when the database failed.
using Descricao = std::optional<QString>;
// The same with the failure, for the window to show.
using DescricaoLida = ComAvisos<Descricao>;
using RespostaLida = ComAvisos<Resposta>;

// Blank-pads on the right or cuts to exactly that width in characters (one
// outside the basic plane counts once and is never cut in half).
QString PreencheChave(const QString& valor, int largura);
// A looked-up key blank-padded to its column's width. A longer value stays
// whole and finds no row: cut, it would find another code's row.
QString ChaveDaColuna(const QString& valor, int largura);
// What the window does after showing the standard box for a lookup's failure.
enum class AposErro {
    Continua,
    FechaPrincipal
};
// The first row's column (Null as empty), or semLinha when there is none.
DescricaoLida primeiroValor(const QString& sql, const db::Params& params, const QString& coluna,
                            const QString& semLinha, const QString& linhaErro,
                            AposErro apos = AposErro::Continua);
// Sim when the SELECT returns a row.
RespostaLida existeLinha(const QString& sql, const db::Params& params, const QString& linhaErro,
                         AposErro apos = AposErro::Continua);
// Called inside a catch block: the failure being handled, said with that extra
// line, and whether the main window closes after its box.
Avisos falhaConsulta(const QString& linhaErro, AposErro apos = AposErro::Continua);

// Descriptions and names by code.
DescricaoLida ObtemDescricaoHistorico(const QString& empresa, const QString& codigo);
DescricaoLida ObtemDescricaoSituacaoCredito(const QString& codigo);
DescricaoLida ObtemDescricaoCategoria(const QString& codigo);
DescricaoLida ObtemDescricaoDocumento(const QString& empresa, const QString& codigo);
// "Positivo", "Negativo", "Sem sinal", or empty for any other stored sign.
DescricaoLida ObtemSinalDocumento(const QString& empresa, const QString& codigo);
// Mode "N" the full name, any other the short name; " " when the company is unknown.
DescricaoLida ObtemNomeEmpresa(const QString& empresa, const QString& modo);
DescricaoLida ObtemDescricaoGrupoCategoria(const QString& codigo);
DescricaoLida ObtemDescricaoAplicacao(const QString& aplicacao, const QString& modo);
// Mode "A" the short description; trimmed on both sides.
DescricaoLida ObtemDescricaoPrazoPagamento(const QString& empresa, const QString& unidade, const QString& prazo,
                                           const QString& modo);
DescricaoLida ObtemNomeUsuario(const QString& matricula, const QString& modo);
// Code "1" is looked up as "0001"; a blank group adds no group condition.
DescricaoLida ObtemDescricaoCodigoDirf(const QString& codigo, const QString& grupo);
DescricaoLida ObtemDescricaoServicoMunicipal(const QString& estado, const QString& cidade, const QString& codigo);
// "C 00001-Name" of the application's party.
DescricaoLida ObtemEmpresaAplicacao(const QString& aplicacao, const QString& modo);
// A general register chosen by its table code ("CANL", "ZONA", ... or a GRLATABS table).
DescricaoLida ObtemDescricaoTabelaGeral(const QString& tabela, const QString& codigo, const QString& modo);

// The current company's own settings; after a failure's box the main window closes.
DescricaoLida ObtemPlanoAtual();
DescricaoLida ObtemMascaraConta();
DescricaoLida ObtemPrimeiraUnidade();
DescricaoLida ObtemUfEmpresa();
RespostaLida StatusCFTInativo(const QString& status);

// Mode "R" the legal name, any other the short name; mode "AC" takes the code as
// the beginning of the CNPJ.
DescricaoLida ObtemNomeCFT(const QString& tipo, const QString& codigo, const QString& modo);
DescricaoLida ObtemDescricaoConta(const QString& empresa, const QString& plano, const QString& conta);
DescricaoLida ObtemNomeCentroContabil(const QString& empresa, const QString& unidade, const QString& centro);
// Mode "A" the short name.
DescricaoLida ObtemDescricaoUnidade(const QString& empresa, const QString& unidade, const QString& modo);

} // namespace zeko
