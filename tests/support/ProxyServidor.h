#pragma once
// A stand-in for the test server's network: connections made to its port reach
// the server through it, and the test can take the server "down" (every
// connection cut, new ones refused) and bring it back, as a server restart or a
// fallen network does, without touching the server other tests share.
#include <QString>
#include <memory>

namespace zeko::test {

class ProxyServidor {
public:
    // Forwards to SERVER/PORT of the connect string (ZEKO_SERVIDOR_TESTE's).
    explicit ProxyServidor(const QString& conexaoServidor);
    ~ProxyServidor();
    ProxyServidor(const ProxyServidor&) = delete;
    ProxyServidor& operator=(const ProxyServidor&) = delete;

    // The connect string with SERVER and PORT of the proxy in place of the server's.
    QString conexao(const QString& conexaoServidor) const;
    // Cuts every connection and refuses new ones until `volta`.
    void cai();
    void volta();

private:
    struct Interno;
    std::unique_ptr<Interno> i_;
};

} // namespace zeko::test
