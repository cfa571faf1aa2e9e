#pragma once
// Stand-ins for the workstation functions: starting other programs with an
// argument list (never through a shell), the station's IPv4 address, and the
// program's own pt-BR formats.
#include <QString>
#include <QStringList>

namespace zeko::sys {

struct StartedProgram {
    QString program;
    QStringList arguments;
};

class ProcessService {
public:
    virtual ~ProcessService() = default;
    // False when the program could not be started.
    virtual bool start(const QString& program, const QStringList& arguments) = 0;
    // Opens a document with the desktop's handler.
    virtual bool openDocument(const QString& path) = 0;
};

ProcessService& processes();
void setProcessService(ProcessService* service);

class RecordingProcesses : public ProcessService {
public:
    bool start(const QString& program, const QStringList& arguments) override {
        started.push_back({program, arguments});
        return succeed;
    }
    bool openDocument(const QString& path) override {
        started.push_back({"<documento>", {path}});
        return succeed;
    }
    std::vector<StartedProgram> started;
    bool succeed = true;
};

// First non-loopback IPv4 address of the machine's interfaces; empty when none.
QString stationIpv4();

// The program's locale: dates dd/MM/yyyy, "," decimal and "." thousands. The
// workstation's own settings are never changed.
void applyBrazilianLocale();
// The machine's time zone named for the C library when the environment names
// none (TZ unset), before any date is converted. Unnamed, the library looks at
// /etc/localtime again at every local date and time it converts: a system call
// each, 80 ms of reading a list of 5,000 batches. The zone stays the same.
void fixLocalTimeZone();
// Qt's own dialogs (print, file, buttons) in Brazilian Portuguese, from Qt's
// translations folder; false when they are not installed (the dialogs stay in English).
bool installQtTranslations();

// Folder of the running program (connection files, database, HELP).
QString programFolder();

} // namespace zeko::sys
