// The posting file of a free origin: fixed-width lines of 86 to 92 characters,
// each one or two pending entries (credit first, then debit) with their
// history lines and no marker. Every line is checked before anything is
// written: one bad line refuses the whole file, naming the line.
#include "accounting/common/ModCTB.h"
#include "accounting/posting/OrigensContabilizacao.h"
#include "common/Moedas.h"
#include "common/Sessao.h"
#include "common/Textos.h"

#include <QFile>
#include <QStringDecoder>
#include <vector>

namespace zeko::accounting {

namespace {

constexpr int TamanhoMinimo = 86;
constexpr int TamanhoMaximo = 92;
// Bad lines named in the refusal; the rest are only counted.
constexpr int LinhasNoAviso = 10;

struct Leitura {
    QStringList linhas;
    QString erro;  // the file as a whole is refused
};

// Blanks only, as the layout counts them (a tab is no blank).
QString semBrancos(const QString& s) {
    qsizetype i = 0, f = s.size();
    while (i < f && s[i] == ' ') ++i;
    while (f > i && s[f - 1] == ' ') --f;
    return s.mid(i, f - i);
}

// The file is text in the workstation's ANSI code page, one byte a
// character; a file saved as UTF-8 (with or without its mark) is read as
// such. Lines end in CR LF; the last one may end without.
Leitura leArquivo(const QString& caminho) {
    Leitura l;
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        l.erro = QString::fromUtf8("Erro abrindo o arquivo %1: %2").arg(caminho, f.errorString());
        return l;
    }
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        l.erro = QString::fromUtf8("Erro lendo o arquivo %1: %2").arg(caminho, f.errorString());
        return l;
    }
    const auto comeca = [&](std::initializer_list<unsigned char> marca) {
        if (bytes.size() < qsizetype(marca.size())) return false;
        qsizetype i = 0;
        for (unsigned char c : marca)
            if (static_cast<unsigned char>(bytes[i++]) != c) return false;
        return true;
    };
    if (comeca({0xFF, 0xFE}) || comeca({0xFE, 0xFF}) || comeca({0x00, 0x00, 0xFE, 0xFF})) {
        l.erro = QString::fromUtf8("Arquivo %1 gravado em Unicode (UTF-16 ou UTF-32); grave-o como texto ANSI ou "
                                   "UTF-8 e tente novamente.")
                     .arg(caminho);
        return l;
    }
    bool utf8 = false;
    if (comeca({0xEF, 0xBB, 0xBF})) {
        bytes.remove(0, 3);
        utf8 = true;
    }
    if (bytes.contains('\0')) {
        l.erro = QString::fromUtf8("Arquivo %1 não é um arquivo texto (contém caracteres nulos: binário ou gravado "
                                   "em Unicode). Verifique e corrija.")
                     .arg(caminho);
        return l;
    }
    // The end-of-file mark of old editors.
    if (bytes.endsWith('\x1A')) bytes.chop(1);
    if (bytes.isEmpty()) return l;
    // Control characters other than the line ends (and tabs, refused with their
    // line) say it is no text file.
    int numeroLinha = 1;
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\n') ++numeroLinha;
        if ((u < 0x20 && c != '\r' && c != '\n' && c != '\t') || u == 0x7F) {
            l.erro = QString::fromUtf8("Arquivo %1 não é um arquivo texto (caractere de controle de código %2 na "
                                       "linha %3). Verifique e corrija.")
                         .arg(caminho)
                         .arg(int(u))
                         .arg(numeroLinha);
            return l;
        }
    }

    QStringDecoder decodificador(QStringDecoder::Utf8);
    QString texto = decodificador.decode(bytes);
    if (decodificador.hasError()) {
        if (utf8) {
            l.erro = QString::fromUtf8("Arquivo %1 marcado como UTF-8 contém caracteres inválidos nessa "
                                       "codificação. Verifique e corrija.")
                         .arg(caminho);
            return l;
        }
        texto = QString::fromLatin1(bytes);
    }

    const QStringList pedacos = texto.split('\n');
    for (qsizetype i = 0; i < pedacos.size(); ++i) {
        QString linha = pedacos[i];
        const bool ultima = i == pedacos.size() - 1;
        if (ultima && linha.isEmpty()) break;  // the file ended with its line end
        const int numero = int(i) + 1;
        if (!ultima) {
            if (!linha.endsWith('\r')) {
                l.erro = QString::fromUtf8("Arquivo %1: a linha %2 termina só com LF; as linhas devem terminar com "
                                           "CR LF (texto do Windows). Verifique e corrija.")
                             .arg(caminho)
                             .arg(numero);
                return l;
            }
            linha.chop(1);
        }
        if (linha.contains('\r')) {
            l.erro = QString::fromUtf8("Arquivo %1: a linha %2 termina só com CR; as linhas devem terminar com "
                                       "CR LF (texto do Windows). Verifique e corrija.")
                         .arg(caminho)
                         .arg(numero);
            return l;
        }
        l.linhas << linha;
    }
    return l;
}

// The length test of every line; empty when the line passes.
QString erroTamanho(const QString& linha) {
    const int n = ContaCaracteres(semBrancos(linha));
    if (n >= TamanhoMinimo && n <= TamanhoMaximo) return {};
    return QString::fromUtf8("%1 caracteres sem os brancos das pontas, esperado de %2 a %3")
        .arg(n)
        .arg(TamanhoMinimo)
        .arg(TamanhoMaximo);
}

// One line as the entries take it.
struct LinhaArquivo {
    int numero = 0;
    QString unidade, documento, numeroDocumento, contaCredito, contaDebito, aplicacao, data;
    QString tipoEmpresa, codigoEmpresa;
    Money valor;  // in the plan's currency
};

struct Janela {
    QDate inicio;  // excluded
    QDate fim;     // included
};

// The checks of one line; the reason it fails, or empty. Positions count
// characters: one outside the basic plane takes one position, as in the layout.
QString confereLinha(const EstadoContabilizacao& e, const Janela& janela, const QString& linha, int numero,
                     LinhaArquivo& a) {
    const auto mid = [&linha](int inicio, int largura) { return TrechoCaracteres(linha, inicio, largura); };
    for (qsizetype i = 0, posicao = 1; i < linha.size(); ++i, ++posicao) {
        const char16_t c = linha[i].unicode();
        if (c < 0x20 || c == 0x7F)
            return QString::fromUtf8("caractere de controle na posição %1").arg(posicao);
        if (linha[i].isHighSurrogate() && i + 1 < linha.size() && linha[i + 1].isLowSurrogate()) ++i;
    }
    if (const QString t = erroTamanho(linha); !t.isEmpty()) return t;

    // Amount in hundredths, blanks around it allowed.
    const QString campoValor = mid(66, 12);
    const QString digitos = semBrancos(campoValor).rightJustified(12, '0');
    bool soDigitos = digitos.size() == 12;
    for (const QChar c : digitos) soDigitos = soDigitos && c >= '0' && c <= '9';
    if (!soDigitos)
        return QString::fromUtf8("valor \"%1\" inválido (posições 67 a 78, em centavos)").arg(campoValor);
    const qint64 centavos = digitos.toLongLong();
    if (centavos == 0) return QString::fromUtf8("valor zerado (posições 67 a 78)");

    const QString campoData = mid(78, 8);
    bool dataDigitos = campoData.size() == 8;
    for (const QChar c : campoData) dataDigitos = dataDigitos && c >= '0' && c <= '9';
    const QDate data = dataDigitos ? QDate::fromString(campoData, "yyyyMMdd") : QDate();
    if (!data.isValid())
        return QString::fromUtf8("data \"%1\" inválida (posições 79 a 86, AAAAMMDD)").arg(campoData);
    if (data <= janela.inicio)
        return QString::fromUtf8("data %1 não é posterior à última data contabilizada da origem (%2)")
            .arg(data.toString("dd/MM/yyyy"), janela.inicio.toString("dd/MM/yyyy"));
    if (data > janela.fim)
        return QString::fromUtf8("data %1 posterior à data final (%2)")
            .arg(data.toString("dd/MM/yyyy"), janela.fim.toString("dd/MM/yyyy"));

    const QString conta = mid(28, 11);
    const QString contra = mid(39, 11);
    if (conta.trimmed().isEmpty() && contra.trimmed().isEmpty())
        return QString::fromUtf8("conta e contrapartida em branco (posições 29 a 50)");
    // "C" at 51: the account is the credit side; anything else (a lower-case c
    // included) makes it the debit side.
    const bool credito = mid(50, 1) == "C";
    a.contaCredito = credito ? conta : contra;
    a.contaDebito = credito ? contra : conta;

    const Money bruto = Money::fromUnits(centavos * (Money::Scale / 100));
    const std::optional<Money> convertido =
        ConverteMoeda(e.moedaPlano, sessao().EmpresaMoeda, bruto, campoData);
    if (!convertido)
        return QString::fromUtf8("valor %1 sem conversão de %2 para %3 em %4")
            .arg(bruto.toBr(), sessao().EmpresaMoeda.trimmed(), e.moedaPlano.trimmed(), data.toString("dd/MM/yyyy"));

    a.numero = numero;
    a.unidade = mid(0, 8);
    a.documento = mid(8, 10);
    a.numeroDocumento = mid(18, 10);
    a.aplicacao = mid(51, 15);
    a.valor = *convertido;
    a.data = campoData;
    a.tipoEmpresa = mid(86, 1);
    a.codigoEmpresa = mid(87, 5);
    // Blank party positions: the company's own party.
    if (a.tipoEmpresa == " " && a.codigoEmpresa == QString(5, ' ')) {
        a.tipoEmpresa = sessao().EmpresaTipoCFT;
        a.codigoEmpresa = sessao().EmpresaCodigoCFT;
    }
    return {};
}

QString recusa(const QString& arquivo, const QStringList& erros, int totalErros) {
    QString m = QString::fromUtf8("Arquivo %1 não contabilizado, nenhum lançamento gravado:").arg(arquivo);
    for (const QString& e : erros) m += "\n" + e;
    if (totalErros > erros.size())
        m += QString::fromUtf8("\n... e mais %1 linha(s) com erro.").arg(totalErros - erros.size());
    return m;
}

} // namespace

ConferenciaArquivoOutros ConfereArquivoOutros(const QString& arquivo) {
    ConferenciaArquivoOutros c;
    Leitura l = leArquivo(arquivo);
    if (!l.erro.isEmpty()) {
        c.erro = l.erro;
        return c;
    }
    for (qsizetype i = 0; i < l.linhas.size(); ++i) {
        if (const QString t = erroTamanho(l.linhas[i]); !t.isEmpty()) {
            c.erro = "Arquivo " + arquivo + QString::fromUtf8(" não possui o tamanho esperado ") +
                     QString::fromUtf8("\nLinha %1: %2.").arg(i + 1).arg(t);
            return c;
        }
    }
    c.linhas = int(l.linhas.size());
    return c;
}

ResultadoOrigem ContabilizaArquivoOutros(EstadoContabilizacao& e) {
    const Leitura l = leArquivo(e.arquivo);
    if (!l.erro.isEmpty()) throw RecusaContabilizacao(l.erro);
    if (l.linhas.isEmpty()) return {true, 0};

    Janela janela;
    // An origin without entries starts after the company's closing date for imports.
    janela.inicio = e.ultimaData.contains("OU") ? e.ultimaData.value("OU").date()
                                                : ObtemFechamentoImportacao(e.empresa).date();
    janela.fim = e.fimJanela.isValid() ? e.fimJanela.date() : QDate::fromString(e.dataFinal, "ddMMyyyy");
    if (!janela.fim.isValid()) throw RecusaContabilizacao(QString::fromUtf8("Data Inválida. Verifique e corrija."));

    std::vector<LinhaArquivo> linhas;
    linhas.reserve(size_t(l.linhas.size()));
    QStringList erros;
    int totalErros = 0;
    for (qsizetype i = 0; i < l.linhas.size(); ++i) {
        LinhaArquivo a;
        const QString motivo = confereLinha(e, janela, l.linhas[i], int(i) + 1, a);
        if (motivo.isEmpty()) {
            linhas.push_back(std::move(a));
        } else if (++totalErros <= LinhasNoAviso) {
            erros << QString::fromUtf8("Linha %1: %2.").arg(i + 1).arg(motivo);
        }
    }
    if (totalErros > 0) throw RecusaContabilizacao(recusa(e.arquivo, erros, totalErros));

    QHash<QString, QString> nomes;  // standard-history name per document code
    ResultadoOrigem r;
    for (const LinhaArquivo& a : linhas) {
        if (!nomes.contains(a.documento)) nomes.insert(a.documento, ObtemNomeHistorico("S", a.documento));
        const QString historico = SemBrancosFinais(nomes.value(a.documento) + " " + SemBrancosFinais(a.documento) +
                                                   "/" + SemBrancosFinais(a.numeroDocumento));
        const auto grava = [&](QChar lado, const QString& conta, const QString& contra) {
            LancamentoPendente p;
            p.documento = a.documento;
            p.numeroDocumento = a.numeroDocumento;
            p.conta = conta;
            p.contraPartida = contra;
            p.debitoCredito = lado;
            p.controle = 'I';
            p.aplicacao = a.aplicacao;
            p.valor = a.valor;
            p.dataCadastro = a.data;
            p.tipoEmpresa = a.tipoEmpresa;
            p.codigoEmpresa = a.codigoEmpresa;
            p.unidade = a.unidade;
            const QString numero = InsereLancamentoPendente(e, p);
            GravaLinhasHistorico(e.empresa, a.unidade, numero, historico);
            ++e.proximoNumero;
            ++e.lancamentos;
            ++r.lancamentos;
        };
        try {
            if (!a.contaCredito.trimmed().isEmpty()) grava('C', a.contaCredito, a.contaDebito);
            if (!a.contaDebito.trimmed().isEmpty()) grava('D', a.contaDebito, a.contaCredito);
        } catch (const RecusaContabilizacao& x) {
            throw RecusaContabilizacao(recusa(e.arquivo, {QString::fromUtf8("Linha %1: %2").arg(a.numero).arg(x.mensagem())}, 1));
        }
    }
    return r;
}

} // namespace zeko::accounting
