/*
 * Starts programs and opens documents, finds the station's IPv4 address and sets the process's
 * locale, time zone and Qt texts. Callers reach the process functions through processes(), which
 * setProcessService can point at a replacement. The zone has to be fixed before dates are
 * converted, and the translator needs the application object to exist, as it becomes its child.
 */
#include "platform/sys/System.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QHostAddress>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QNetworkInterface>
#include <QProcess>
#include <QUrl>

#include <ctime>

namespace zeko::sys {
namespace {

ProcessService* current = nullptr;

class RealProcesses : public ProcessService {
public:
    bool start(const QString& program, const QStringList& arguments) override {
        return QProcess::startDetached(program, arguments);
    }
    bool openDocument(const QString& path) override {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }
};

} // namespace

// The replacement is not owned: it must outlive its use, and nullptr brings the real service back.
ProcessService& processes() {
    static RealProcesses real;
    return current ? *current : real;
}

void setProcessService(ProcessService* service) { current = service; }

QString stationIpv4() {
    for (const QNetworkInterface& nic : QNetworkInterface::allInterfaces()) {
        if (nic.flags().testFlag(QNetworkInterface::IsLoopBack)) continue;
        for (const QNetworkAddressEntry& e : nic.addressEntries()) {
            const QHostAddress a = e.ip();
            if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback()) return a.toString();
        }
    }
    return {};
}

void fixLocalTimeZone() {
    // A TZ set to an empty text counts as set and is left alone.
    if (qEnvironmentVariableIsSet("TZ")) return;
    qputenv("TZ", ":/etc/localtime");
    tzset();
}

void applyBrazilianLocale() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

bool installQtTranslations() {
    static QTranslator* instalada = nullptr;
    if (instalada) return true;
    auto* t = new QTranslator(QCoreApplication::instance());
    // A failed load leaves `instalada` null, so a later call tries again.
    if (!t->load(QLocale(QLocale::Portuguese, QLocale::Brazil), "qtbase", "_",
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    instalada = t;
    return true;
}

QString programFolder() { return QCoreApplication::applicationDirPath(); }

} // namespace zeko::sys
