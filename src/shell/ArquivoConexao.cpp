#include "shell/ArquivoConexao.h"

#include "platform/sys/ArquivoInteiro.h"
#include "shell/EmbaralhaTextoConexao.h"

#include <QFile>
#include <QStringDecoder>

namespace zeko::shell {
namespace {

// The file is in the workstation's ANSI code page; a file saved as UTF-8 by an
// editor is read as such.
QString decodifica(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString s = utf8.decode(bytes);
    if (!utf8.hasError()) return s;
    return QString::fromLatin1(bytes);
}

// One line as a sequence of delimited items: leading blanks skipped, an item
// ends at a comma or the end of the line, one pair of enclosing quotes removed.
QStringList itens(const QString& linha) {
    QStringList out;
    int i = 0;
    const int n = int(linha.size());
    while (i < n) {
        while (i < n && (linha[i] == ' ' || linha[i] == '\t')) ++i;
        if (i >= n) break;
        QString item;
        if (linha[i] == '"') {
            const int fecha = int(linha.indexOf('"', i + 1));
            item = fecha < 0 ? linha.mid(i + 1) : linha.mid(i + 1, fecha - i - 1);
            i = fecha < 0 ? n : fecha + 1;
            while (i < n && linha[i] != ',') ++i;
        } else {
            const int virgula = int(linha.indexOf(',', i));
            item = virgula < 0 ? linha.mid(i) : linha.mid(i, virgula - i);
            i = virgula < 0 ? n : virgula;
        }
        ++i; // the comma
        out << item;
    }
    return out;
}

// A connection file is text: a control character other than tab, line ends and
// the end-of-file mark of old editors says it is something else.
bool ehTexto(const QByteArray& bytes) {
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && c != '\t' && c != '\r' && c != '\n' && u != 0x1A) || u == 0x7F) return false;
    }
    return true;
}

} // namespace

LeituraConexao LeArquivoConexao(const QString& caminho, ValoresConexao& valores, QString* erro) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        if (erro) *erro = f.errorString();
        return LeituraConexao::NaoAbriu;
    }
    const QByteArray bytes = f.readAll();
    if (bytes.isEmpty() || !ehTexto(bytes)) return LeituraConexao::Vazio;
    for (QString linha : decodifica(bytes).split('\n')) {
        if (linha.endsWith('\r')) linha.chop(1);
        for (const QString& item : itens(linha)) {
            const int igual = int(item.indexOf('='));
            if (igual < 0) continue;
            const QString chave = item.left(igual);
            const QString guardado = item.mid(igual + 1);
            const QString valor =
                EmbaralhaTextoConexao(guardado, int(guardado.size()), ModoEmbaralha::Desembaralha);
            if (chave == ChaveServidor) valores.servidor = valor;
            else if (chave == ChaveString) valores.string = valor;
            else if (chave == ChaveSeparador) valores.separador = valor;
            else if (chave == ChaveRotinas) valores.rotinas = valor;
        }
    }
    return LeituraConexao::Lido;
}

QString GravaArquivoConexao(const QString& caminho, const ValoresConexao& valores) {
    const QList<QPair<QString, QString>> itens = {{ChaveServidor, valores.servidor},
                                                  {ChaveString, valores.string},
                                                  {ChaveSeparador, valores.separador},
                                                  {ChaveRotinas, valores.rotinas}};
    QByteArray conteudo;
    for (const auto& [chave, valor] : itens) {
        for (QChar c : valor)
            if (c == '"' || c == '\r' || c == '\n' || c.unicode() > 0xFF)
                return QString::fromUtf8("Valor inválido em \"%1\": aspas e quebras de linha não são aceitas.")
                    .arg(chave);
        conteudo += LinhaArquivoConexao(chave, valor);
    }
    // The file holds the server password: only its owner reads it, also when it replaces a file
    // that others could read. Saved whole or not at all: a full disk keeps the older file.
    try {
        sys::ArquivoInteiro f(caminho);
        f.escreve(conteudo);
        f.conclui();
    } catch (const sys::ErroGravacao& e) {
        return QString::fromUtf8("Não foi possível gravar o arquivo de conexão %1: %2").arg(caminho, e.texto());
    }
    return {};
}

QByteArray LinhaArquivoConexao(const QString& chave, const QString& valor) {
    return ('"' + chave + "=" + EmbaralhaTextoConexao(valor, int(valor.size()), ModoEmbaralha::Embaralha) + '"')
               .toLatin1() +
           "\r\n";
}

QString UsuarioDaConexao(const QString& conexao) {
    const int uid = int(conexao.indexOf("UID="));
    if (uid < 0) return {};
    const int inicio = uid + 4;
    const int fim = int(conexao.indexOf(';', inicio));
    return fim < 0 ? conexao.mid(inicio) : conexao.mid(inicio, fim - inicio);
}

} // namespace zeko::shell
