#pragma once
// The postal-code web service: one GET of "<address>/api/v3/cep?cep=<code>" with
// the access token in the "authorization" header, and the reading of its JSON
// answer. The address and the token are settings of zeko.conf, section
// [CEP], keys Endereco and Token; there is no built-in token.
#include <QString>
#include <optional>

namespace zeko::registers {

struct EnderecoCep {
    std::optional<QString> endereco, tipoLogr, complemento, bairro, cidade, estado;
};

enum class RespostaCep {
    Encontrado,
    NaoEncontrado,
    Invalido
};

// The answer's text (or an error text beginning with "Error: ") after at most
// `limiteMs` milliseconds; the window system keeps running meanwhile.
QString EnviaRequisicaoHttp(const QString& url, const QString& token, int limiteMs = 15000);

// Reads an answer: "{}" is no such code; text that is not a JSON object with
// a member "cep" is invalid. Fields the answer lacks stay unset.
RespostaCep LeRespostaCep(const QString& resposta, EnderecoCep& endereco);

// The configured address and token (empty when not set).
QString EnderecoServicoCep();
QString TokenServicoCep();

} // namespace zeko::registers
