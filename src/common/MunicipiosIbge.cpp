/*
 * Reads the municipality list from the embedded resource on first use and keeps it for the life of
 * the process. Code checks go through a set built from that list, so the first check can also
 * throw if the list cannot be loaded.
 */
#include "common/MunicipiosIbge.h"

#include <QFile>
#include <QSet>
#include <stdexcept>

namespace zeko {

const std::vector<MunicipioIbge>& MunicipiosIbge() {
    // If loading throws, the static stays uninitialised and the next call tries again.
    static const std::vector<MunicipioIbge> lista = [] {
        QFile f(":/comum/municipios.txt");
        if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("dados/municipios.txt não encontrado");
        std::vector<MunicipioIbge> l;
        for (const QString& linha : QString::fromUtf8(f.readAll()).split('\n')) {
            const QString t = linha.trimmed();
            if (t.isEmpty() || t.startsWith('#')) continue;
            const QStringList c = t.split('|');
            if (c.size() != 3) throw std::runtime_error(("dados/municipios.txt: linha \"" + t + "\" sem 3 campos").toStdString());
            l.push_back({c[0].trimmed(), c[1].trimmed(), c[2].trimmed()});
        }
        return l;
    }();
    return lista;
}

bool CodigoMunicipioIbge(QByteArrayView codigo) {
    static const QSet<QByteArray> codigos = [] {
        QSet<QByteArray> c;
        for (const MunicipioIbge& m : MunicipiosIbge()) c.insert(m.codigo.toLatin1());
        return c;
    }();
    // The match is exact, with no trimming or padding; the length test avoids copying codes that
    // cannot match.
    return codigo.size() == 7 && codigos.contains(codigo.toByteArray());
}

// The temporary bytes live until the call returns, so the view stays valid.
bool CodigoMunicipioIbge(const QString& codigo) { return CodigoMunicipioIbge(QByteArrayView(codigo.toLatin1())); }

QString TextoMunicipioForaIbge(const QString& codigo) {
    return QString::fromUtf8("código de município %1 fora da tabela do IBGE").arg(codigo);
}

} // namespace zeko
