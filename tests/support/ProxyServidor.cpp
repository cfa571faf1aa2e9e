#include "support/ProxyServidor.h"

#include "platform/db/Database.h"

#include <QHostAddress>
#include <QMetaObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <stdexcept>

namespace zeko::test {

// Lives in its own thread: the test's thread blocks in the driver's calls.
class Encaminhador : public QObject {
public:
    Encaminhador(QString host, quint16 porta) : host_(std::move(host)), porta_(porta) {}

    void escuta(quint16 porta) {
        if (!servidor_) {
            servidor_ = new QTcpServer(this);
            connect(servidor_, &QTcpServer::newConnection, this, [this] { aceita(); });
        }
        servidor_->listen(QHostAddress::LocalHost, porta);
        portaPropria_ = servidor_->serverPort();
    }
    void para() {
        servidor_->close();
        for (QTcpSocket* s : findChildren<QTcpSocket*>()) s->abort();
    }
    quint16 portaPropria_ = 0;

private:
    void aceita() {
        while (QTcpSocket* cliente = servidor_->nextPendingConnection()) {
            cliente->setParent(this);
            auto* destino = new QTcpSocket(this);
            destino->connectToHost(host_, porta_);
            auto liga = [](QTcpSocket* de, QTcpSocket* para) {
                connect(de, &QTcpSocket::readyRead, para, [de, para] { para->write(de->readAll()); });
                connect(de, &QTcpSocket::disconnected, para, [para] { para->abort(); });
            };
            liga(cliente, destino);
            liga(destino, cliente);
            connect(destino, &QTcpSocket::connected, cliente, [cliente, destino] {
                if (cliente->bytesAvailable()) destino->write(cliente->readAll());
            });
        }
    }
    QString host_;
    quint16 porta_;
    QTcpServer* servidor_ = nullptr;
};

struct ProxyServidor::Interno {
    QThread thread;
    Encaminhador* e = nullptr;
    quint16 porta = 0;
};

ProxyServidor::ProxyServidor(const QString& conexaoServidor) : i_(std::make_unique<Interno>()) {
    const QString host = db::connectStringValue(conexaoServidor, "SERVER");
    const quint16 porta = quint16(db::connectStringValue(conexaoServidor, "PORT").toUInt());
    if (host.isEmpty() || porta == 0) throw std::runtime_error("proxy: SERVER e PORT na string de conexão");
    i_->e = new Encaminhador(host, porta);
    i_->e->moveToThread(&i_->thread);
    i_->thread.start();
    QMetaObject::invokeMethod(
        i_->e, [this] { i_->e->escuta(0); }, Qt::BlockingQueuedConnection);
    i_->porta = i_->e->portaPropria_;
}

ProxyServidor::~ProxyServidor() {
    QMetaObject::invokeMethod(
        i_->e, [this] { delete i_->e; }, Qt::BlockingQueuedConnection);
    i_->thread.quit();
    i_->thread.wait();
}

QString ProxyServidor::conexao(const QString& conexaoServidor) const {
    QStringList partes;
    for (const QString& p : conexaoServidor.split(';', Qt::SkipEmptyParts)) {
        const QString chave = p.section('=', 0, 0).trimmed().toUpper();
        if (chave == "SERVER") partes << "SERVER=127.0.0.1";
        else if (chave == "PORT") partes << "PORT=" + QString::number(i_->porta);
        else partes << p;
    }
    return partes.join(';') + ';';
}

void ProxyServidor::cai() {
    QMetaObject::invokeMethod(
        i_->e, [this] { i_->e->para(); }, Qt::BlockingQueuedConnection);
}

void ProxyServidor::volta() {
    QMetaObject::invokeMethod(
        i_->e, [this] { i_->e->escuta(i_->porta); }, Qt::BlockingQueuedConnection);
}

} // namespace zeko::test
