#include "accounting/chart/TextoContabil.h"

#include <QApplication>
#include <QWidget>

namespace zeko::contabil {

QString semAspas(const QString& texto) {
    QString t = texto;
    return t.replace('\'', ' ');
}

QString ajusta(const QString& texto, int largura) { return texto.left(largura).leftJustified(largura, ' '); }

QString completa(const QString& texto, int largura) { return texto.leftJustified(largura, ' '); }

bool soDigitos(const QString& texto) {
    if (texto.isEmpty()) return false;
    for (QChar c : texto)
        if (c < '0' || c > '9') return false;
    return true;
}

QString semBrancosDireita(const QString& texto) {
    int n = int(texto.size());
    while (n > 0 && texto[n - 1] == ' ') --n;
    return texto.left(n);
}

QDate lerDataDigitada(const QString& texto) {
    QString d;
    for (QChar c : texto)
        if (c.isDigit()) d += c;
        else if (!c.isSpace() && c != '/' && c != '-' && c != '.') return {};
    if (d.size() == 6) d = d.left(4) + (d.mid(4, 2) >= "90" ? "19" : "20") + d.mid(4, 2);
    if (d.size() != 8) return {};
    return QDate(d.mid(4, 4).toInt(), d.mid(2, 2).toInt(), d.left(2).toInt());
}

void fechaJanelaPrincipal() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "mdiMain") w->close();
}

} // namespace zeko::contabil
