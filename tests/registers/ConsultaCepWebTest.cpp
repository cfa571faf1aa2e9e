// The postal-code web service against a server of the test on the loopback
// address: the request it receives, a found code, an unknown one, a malformed
// answer and one that never comes.
#include "registers/geography/ConsultaCepWeb.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

using namespace zeko::registers;

namespace {

// Answers every request with the body given (never, when empty), and keeps the
// last request's head.
class ServidorTeste {
public:
    // Port 0 lets the system choose a free port, which url() reads back. The server lives in the
    // test's own thread, so these handlers run only while EnviaRequisicaoHttp processes events as
    // it waits.
    explicit ServidorTeste(QByteArray corpo) : corpo_(std::move(corpo)) {
        servidor_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&servidor_, &QTcpServer::newConnection, [this] {
            QTcpSocket* s = servidor_.nextPendingConnection();
            QObject::connect(s, &QTcpSocket::readyRead, [this, s] {
                // A request may arrive in several pieces, so they are joined until the blank line
                // that ends the head. Nothing clears pedido_ between requests; each test makes its
                // own server.
                pedido_ += s->readAll();
                if (!pedido_.contains("\r\n\r\n") || corpo_.isEmpty()) return;
                // Content-Length counts the bytes of the UTF-8 body, not its characters: the "ã"
                // of "São Paulo" counts as two.
                s->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                         QByteArray::number(corpo_.size()) + "\r\nConnection: close\r\n\r\n" + corpo_);
                // Closes only after the pending bytes have been written, so the answer is not cut
                // short.
                s->disconnectFromHost();
            });
        });
    }
    QString url() const { return QString("http://127.0.0.1:%1").arg(servidor_.serverPort()); }
    const QByteArray& pedido() const { return pedido_; }

private:
    QTcpServer servidor_;
    QByteArray corpo_;
    QByteArray pedido_;
};

const QByteArray Encontrado = QString::fromUtf8(
                                  R"({"cep":"01310100","logradouro":"Avenida Paulista, 1000","bairro":"Bela Vista",)"
                                  R"("cidade":{"ibge":"3550308","nome":"São Paulo"},"estado":{"sigla":"SP"}})")
                                  .toUtf8();

} // namespace

TEST(ConsultaCepWeb, PedidoLevaOTokenEAResposta) {
    ServidorTeste servidor(Encontrado);
    const QString resposta = EnviaRequisicaoHttp(servidor.url() + "/api/v3/cep?cep=01310100", "abc123", 5000);
    EXPECT_TRUE(servidor.pedido().startsWith("GET /api/v3/cep?cep=01310100 HTTP/1.1"));
    // The comparison is case-sensitive, so the header's name must arrive in lower case.
    EXPECT_TRUE(servidor.pedido().contains("authorization: Token token=abc123"));
    EnderecoCep e;
    ASSERT_EQ(LeRespostaCep(resposta, e), RespostaCep::Encontrado);
    // The one "logradouro" text fills three fields: the part before the comma, the part after it
    // without its blank, and the first word with its blank kept.
    EXPECT_EQ(e.endereco, "Avenida Paulista");
    EXPECT_EQ(e.complemento, "1000");
    EXPECT_EQ(e.tipoLogr, "Avenida ");
    EXPECT_EQ(e.bairro, "Bela Vista");
    EXPECT_EQ(e.cidade, QString::fromUtf8("São Paulo"));
    EXPECT_EQ(e.estado, "SP");
}

TEST(ConsultaCepWeb, SemRespostaNoPrazoEhErro) {
    // Braces are needed: with parentheses this line would declare a function.
    ServidorTeste servidor{QByteArray()};
    const QString resposta = EnviaRequisicaoHttp(servidor.url() + "/api/v3/cep?cep=1", "t", 300);
    // The failure comes back as text in place of the JSON, and LeRespostaCep then reads that text
    // as Invalido.
    EXPECT_TRUE(resposta.startsWith("Error: ")) << resposta.toStdString();
    EnderecoCep e;
    EXPECT_EQ(LeRespostaCep(resposta, e), RespostaCep::Invalido);
}

TEST(ConsultaCepWeb, LeituraDasRespostas) {
    const struct {
        const char* resposta;
        RespostaCep esperado;
        // No value means the field was never set, unlike an empty text: "Travessa" alone, without
        // a blank, gives an empty type but no complement. In "Rua A, lado par" the answer's own
        // complement, "ate 100", wins over the text after the comma.
        std::optional<QString> endereco, complemento, tipo;
    } casos[] = {
        {"{}", RespostaCep::NaoEncontrado, {}, {}, {}},
        {"{\"cep\":\"1\",\"logradouro\":", RespostaCep::Invalido, {}, {}, {}},
        {"[1,2]", RespostaCep::Invalido, {}, {}, {}},
        {"{\"erro\":\"token\"}", RespostaCep::Invalido, {}, {}, {}},
        {"{\"cep\":\"1\",\"logradouro\":\"Rua A, lado par\",\"complemento\":\"ate 100\"}", RespostaCep::Encontrado,
         QString("Rua A"), QString("ate 100"), QString("Rua ")},
        {"{\"cep\":\"1\",\"logradouro\":\"Travessa\"}", RespostaCep::Encontrado, QString("Travessa"), {}, QString()},
        {"{\"cep\":\"1\",\"bairro\":\"Centro\"}", RespostaCep::Encontrado, {}, {}, {}},
    };
    for (const auto& c : casos) {
        // A new address for each case, so no field set by an earlier one can remain.
        EnderecoCep e;
        EXPECT_EQ(LeRespostaCep(QString::fromUtf8(c.resposta), e), c.esperado) << c.resposta;
        EXPECT_EQ(e.endereco, c.endereco) << c.resposta;
        EXPECT_EQ(e.complemento, c.complemento) << c.resposta;
        EXPECT_EQ(e.tipoLogr, c.tipo) << c.resposta;
    }
}
