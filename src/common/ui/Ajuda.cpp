#include "common/ui/Ajuda.h"

#include "common/Erro.h"
#include "common/MostraErro.h"
#include "common/ui/FormBase.h"
#include "platform/sys/System.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

namespace zeko::ui {
namespace {

QString& pastaDefinida() {
    static QString p;
    return p;
}

// A directory entry matched without regard to case, as the workstation's file
// system does.
QString entrada(const QDir& pasta, const QString& nome, QDir::Filters tipo) {
    for (const QString& e : pasta.entryList(tipo | QDir::Hidden | QDir::System))
        if (e.compare(nome, Qt::CaseInsensitive) == 0) return pasta.filePath(e);
    return {};
}

// The field the key goes to: the focused field of the window that is active
// once the current event (a picker closing) is done.
QWidget* destinoTecla() {
    QWidget* f = QApplication::focusWidget();
    if (f && f->isVisible()) return f;
    if (FormBase* ativa = FormBase::ativa()) {
        if (QWidget* campo = ativa->focusWidget()) return campo;
        return ativa;
    }
    return f;
}

void entrega(int tecla, bool pressiona, QPointer<QWidget> modal, int tentativas) {
    // The picker that sent the key may still be closing: wait for it to go.
    if (modal && modal->isVisible() && tentativas > 0) {
        QTimer::singleShot(0, qApp, [=] { entrega(tecla, pressiona, modal, tentativas - 1); });
        return;
    }
    QWidget* alvo = destinoTecla();
    if (!alvo) return;
    const int chave = TeclaQt(tecla);
    const QString texto = chave == Qt::Key_Return   ? QStringLiteral("\r")
                          : chave == Qt::Key_Escape ? QString(QChar(27))
                                                    : QString();
    QKeyEvent ev(pressiona ? QEvent::KeyPress : QEvent::KeyRelease, chave, Qt::NoModifier, texto);
    QApplication::sendEvent(alvo, &ev);
}

} // namespace

void DefinePastaAjuda(const QString& pastaPrograma) { pastaDefinida() = pastaPrograma; }

QString DocumentoAjuda(const QString& pastaPrograma, const QString& nome) {
    const QString n = nome.trimmed();
    if (n.isEmpty()) return {};
    const QString ajuda = entrada(QDir(pastaPrograma), "HELP", QDir::Dirs);
    if (ajuda.isEmpty()) return {};
    const QDir pasta(ajuda);
    for (const char* ext : {".DOC", ".TXT", ".PDF", ".CHM"}) {
        const QString doc = entrada(pasta, n + ext, QDir::Files);
        if (!doc.isEmpty()) return QDir::toNativeSeparators(doc);
    }
    return {};
}

void AbreAjuda(const QString& nome) {
    const QString programa = pastaDefinida().isEmpty() ? sys::programFolder() : pastaDefinida();
    const QString doc = DocumentoAjuda(programa, nome);
    if (doc.isEmpty()) return;
    // The path goes as one argument, never through a shell: blanks in the folder are safe.
    const bool iniciado = doc.endsWith(".CHM", Qt::CaseInsensitive) ? sys::processes().start("HH.EXE", {doc})
                                                                    : sys::processes().openDocument(doc);
    if (!iniciado)
        MostraErro(ErroExecucao(53, DescricaoErro(53) + ": " + doc, "AbreAjuda"),
                   QString::fromUtf8("Erro na Instalação do Aplicativo"));
}

int TeclaQt(int codigoVirtual) {
    switch (codigoVirtual) {
    case 13: return Qt::Key_Return;
    case 9: return Qt::Key_Tab;
    case 27: return Qt::Key_Escape;
    case 32: return Qt::Key_Space;
    default: break;
    }
    if (codigoVirtual >= 112 && codigoVirtual <= 123) return Qt::Key_F1 + (codigoVirtual - 112);
    if ((codigoVirtual >= '0' && codigoVirtual <= '9') || (codigoVirtual >= 'A' && codigoVirtual <= 'Z'))
        return codigoVirtual;
    return 0;
}

void EnviaTecla(int tecla, bool pressiona) {
    QPointer<QWidget> modal = QApplication::activeModalWidget();
    QTimer::singleShot(0, qApp, [=] { entrega(tecla, pressiona, modal, 100); });
}

} // namespace zeko::ui
