/*
 * Asks a web service for one postal code and turns its JSON answer into optional address fields.
 * The caller takes the address and the token, builds the URL, sends it and passes the returned
 * text on to be read. Failures travel as text too: an "Error: " text is not JSON, so the reading
 * step answers Invalido. Nothing is kept between calls.
 */
#include "registers/geography/ConsultaCepWeb.h"

#include "platform/sys/Configuracao.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace zeko::registers {

QString EnderecoServicoCep() { return sys::configuracao("CEP/Endereco", QString()).trimmed(); }
QString TokenServicoCep() { return sys::configuracao("CEP/Token", QString()).trimmed(); }

// Blocks its caller through a nested event loop, so other events of the program can be handled
// before it returns.
QString EnviaRequisicaoHttp(const QString& url, const QString& token, int limiteMs) {
    QNetworkAccessManager rede;
    QNetworkRequest pedido{QUrl(url)};
    pedido.setRawHeader("authorization", ("Token token=" + token).toUtf8());
    // This limit counts time without any transfer; the timer below bounds the whole request, even
    // one that trickles in.
    pedido.setTransferTimeout(limiteMs);
    QNetworkReply* resposta = rede.get(pedido);
    QEventLoop espera;
    QObject::connect(resposta, &QNetworkReply::finished, &espera, &QEventLoop::quit);
    // The window system keeps its turn while the answer is awaited.
    QTimer limite;
    limite.setSingleShot(true);
    // Aborting makes the reply emit finished, which ends the wait; the cancellation then yields an
    // error text.
    QObject::connect(&limite, &QTimer::timeout, resposta, &QNetworkReply::abort);
    limite.start(limiteMs);
    // A reply already finished would never quit the loop.
    if (!resposta->isFinished()) espera.exec();
    QString texto;
    // Network and proxy errors lie below ContentAccessDenied. From there on the server did answer,
    // for instance with a 404, and its body is returned to be read.
    if (resposta->error() != QNetworkReply::NoError && resposta->error() < QNetworkReply::ContentAccessDenied)
        texto = QString("Error: %1 - %2").arg(int(resposta->error())).arg(resposta->errorString());
    else
        texto = QString::fromUtf8(resposta->readAll());
    resposta->deleteLater();
    return texto;
}

RespostaCep LeRespostaCep(const QString& resposta, EnderecoCep& e) {
    if (resposta.trimmed() == "{}") return RespostaCep::NaoEncontrado;
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(resposta.toUtf8(), &erro);
    if (erro.error != QJsonParseError::NoError || !doc.isObject() || !doc.object().contains("cep"))
        return RespostaCep::Invalido;
    const QJsonObject o = doc.object();
    // Null, missing or non-text members stay unset.
    auto texto = [](const QJsonValue& v) -> std::optional<QString> {
        if (!v.isString()) return std::nullopt;
        return v.toString();
    };
    std::optional<QString> rua = texto(o.value("logradouro"));
    e.bairro = texto(o.value("bairro"));
    e.cidade = texto(o.value("cidade").toObject().value("nome"));
    e.estado = texto(o.value("estado").toObject().value("sigla"));
    const std::optional<QString> complemento = texto(o.value("complemento"));
    if (rua) {
        // The street type is the street's first word with its blank.
        const int branco = rua->indexOf(' ');
        e.tipoLogr = branco < 0 ? QString() : rua->left(branco + 1);
        const int virgula = rua->indexOf(',');
        // "Rua das Flores, 10" without a complement gives the type "Rua ", the street "Rua das
        // Flores" and the complement "10". When the answer brings its own complement, that one
        // wins and the "10" is dropped.
        if (complemento) {
            e.complemento = complemento;
            if (virgula >= 0) rua = rua->left(virgula);
        } else if (virgula >= 0) {
            e.complemento = rua->mid(virgula + 1).trimmed();
            rua = rua->left(virgula);
        }
    } else if (complemento) {
        e.complemento = complemento;
    }
    e.endereco = rua;
    return RespostaCep::Encontrado;
}

} // namespace zeko::registers
