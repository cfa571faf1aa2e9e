// The posting file of a free origin: fixed-width lines of 86 to 92 characters,
// each one or two pending entries (credit first, then debit) with their
// history lines and no marker. Every line is checked before anything is
// written: one bad line refuses the whole file, naming the line.
#include "accounting/common/ModCTB.h"
#include "accounting/posting/OrigensContabilizacao.h"
#include "common/Moedas.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/Recolhe.h"
#include "platform/sys/ArquivosBanco.h"

#include <QFile>
#include <QStringDecoder>

namespace zeko::accounting {

namespace {

constexpr int TamanhoMinimo = 86;
constexpr int TamanhoMaximo = 92;
// Bad lines named in the refusal; the rest are only counted.
constexpr int LinhasNoAviso = 10;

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
//
// The file is read a line at a time, never whole: `abre` makes one pass that
// checks the file as a whole (marks, null and control characters, the
// encoding, the line ends) and `proxima` then hands out its lines.
class LeitorArquivo {
public:
    // Empty when the file can be read; otherwise why it is refused.
    QString abre(const QString& caminho);
    // The next line without its line end; false after the last one.
    bool proxima(QString& linha);
    int numero() const { return numero_; }

private:
    // The next raw line up to the end of the text, with its LF when it has one.
    bool linhaCrua(QByteArray& linha);
    QString erroLeitura() const {
        return QString::fromUtf8("Erro lendo o arquivo %1: %2").arg(caminho_, f_.errorString());
    }

    QString caminho_;
    QFile f_;
    qint64 inicio_ = 0; // after the UTF-8 mark
    qint64 fim_ = 0;    // before the end-of-file mark
    qint64 pos_ = 0;
    bool utf8_ = false;
    // Lines decode as the whole text would: a sequence cut at the end of the
    // file stays out, as it always did.
    QStringDecoder utf8Linhas_{QStringDecoder::Utf8};
    int numero_ = 0;
};

QString LeitorArquivo::abre(const QString& caminho) {
    caminho_ = caminho;
    f_.close();
    f_.setFileName(caminho);
    utf8Linhas_ = QStringDecoder(QStringDecoder::Utf8);
    if (QString motivo; !sys::AbreLeitura(f_, motivo))
        return QString::fromUtf8("Erro abrindo o arquivo %1: %2").arg(caminho, motivo);
    const qint64 tamanho = f_.size();
    const QByteArray cabeca = f_.peek(4);
    const auto comeca = [&](std::initializer_list<unsigned char> marca) {
        if (cabeca.size() < qsizetype(marca.size())) return false;
        qsizetype i = 0;
        for (unsigned char c : marca)
            if (static_cast<unsigned char>(cabeca[i++]) != c) return false;
        return true;
    };
    if (comeca({0xFF, 0xFE}) || comeca({0xFE, 0xFF}) || comeca({0x00, 0x00, 0xFE, 0xFF}))
        return QString::fromUtf8("Arquivo %1 gravado em Unicode (UTF-16 ou UTF-32); grave-o como texto ANSI ou "
                                 "UTF-8 e tente novamente.")
            .arg(caminho);
    const bool marcaUtf8 = comeca({0xEF, 0xBB, 0xBF});
    inicio_ = marcaUtf8 ? 3 : 0;
    fim_ = tamanho;
    // The end-of-file mark of old editors.
    if (fim_ > inicio_ && f_.seek(fim_ - 1) && f_.peek(1) == "\x1A") --fim_;

    // One pass over the text: the first fault of each kind, reported by weight.
    QString erroControle, erroFimLinha;
    int nulo = 0; // the line of the first NUL
    int numeroLinha = 1;
    int crNaLinha = 0;
    bool ultimoCr = false, linhaComTexto = false;
    QStringDecoder decodificador(QStringDecoder::Utf8);
    if (!f_.seek(inicio_)) return erroLeitura();
    QByteArray bloco;
    for (qint64 p = inicio_; p < fim_ && !nulo;) {
        bloco = f_.read(std::min<qint64>(1 << 16, fim_ - p));
        if (bloco.isEmpty()) return erroLeitura();
        p += bloco.size();
        for (const char c : bloco) {
            const auto u = static_cast<unsigned char>(c);
            if (c == '\0') {
                nulo = numeroLinha;
                break;
            }
            if (c == '\n') {
                if (erroFimLinha.isEmpty() && !ultimoCr)
                    erroFimLinha = QString::fromUtf8("Arquivo %1: a linha %2 termina só com LF; as linhas devem "
                                                     "terminar com CR LF (texto do Windows). Verifique e corrija.")
                                       .arg(caminho)
                                       .arg(numeroLinha);
                else if (erroFimLinha.isEmpty() && crNaLinha > 1)
                    erroFimLinha = QString::fromUtf8("Arquivo %1: a linha %2 termina só com CR; as linhas devem "
                                                     "terminar com CR LF (texto do Windows). Verifique e corrija.")
                                       .arg(caminho)
                                       .arg(numeroLinha);
                ++numeroLinha;
                crNaLinha = 0;
                ultimoCr = linhaComTexto = false;
                continue;
            }
            linhaComTexto = true;
            ultimoCr = c == '\r';
            if (ultimoCr) ++crNaLinha;
            // Control characters other than the line ends (and tabs, refused with
            // their line) say it is no text file.
            if (erroControle.isEmpty() && ((u < 0x20 && c != '\r' && c != '\t') || u == 0x7F))
                erroControle = QString::fromUtf8("Arquivo %1 não é um arquivo texto (caractere de controle de código "
                                                 "%2 na linha %3). Verifique e corrija.")
                                   .arg(caminho)
                                   .arg(int(u))
                                   .arg(numeroLinha);
        }
        if (!nulo) {
            const QString texto = decodificador.decode(bloco);
            Q_UNUSED(texto);
        }
    }
    if (nulo)
        return QString::fromUtf8("Arquivo %1 não é um arquivo texto (contém caracteres nulos: binário ou gravado "
                                 "em Unicode; o primeiro na linha %2). Verifique e corrija.")
            .arg(caminho)
            .arg(nulo);
    if (!erroControle.isEmpty()) return erroControle;
    // A last line without its line end may hold no CR at all.
    if (erroFimLinha.isEmpty() && linhaComTexto && crNaLinha > 0)
        erroFimLinha = QString::fromUtf8("Arquivo %1: a linha %2 termina só com CR; as linhas devem terminar com "
                                         "CR LF (texto do Windows). Verifique e corrija.")
                           .arg(caminho)
                           .arg(numeroLinha);
    utf8_ = !decodificador.hasError();
    if (!utf8_ && marcaUtf8)
        return QString::fromUtf8("Arquivo %1 marcado como UTF-8 contém caracteres inválidos nessa "
                                 "codificação. Verifique e corrija.")
            .arg(caminho);
    if (!erroFimLinha.isEmpty()) return erroFimLinha;
    if (!f_.seek(inicio_)) return erroLeitura();
    pos_ = inicio_;
    numero_ = 0;
    return {};
}

bool LeitorArquivo::linhaCrua(QByteArray& linha) {
    if (pos_ >= fim_) return false;
    linha = f_.readLine();
    if (linha.isEmpty()) throw RecusaContabilizacao(erroLeitura());
    pos_ += linha.size();
    // The end-of-file mark is no part of the last line.
    if (pos_ > fim_) linha.chop(pos_ - fim_);
    return true;
}

bool LeitorArquivo::proxima(QString& linha) {
    QByteArray crua;
    if (!linhaCrua(crua)) return false;
    // The line ends were checked when the file was opened.
    if (crua.endsWith('\n')) crua.chop(1);
    if (crua.endsWith('\r')) crua.chop(1);
    linha = utf8_ ? QString(utf8Linhas_.decode(crua)) : QString::fromLatin1(crua);
    ++numero_;
    return true;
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
    Money valor; // in the plan's currency
};

struct Janela {
    QDate inicio; // excluded
    QDate fim;    // included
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
        Recolhe(ConverteMoeda(e.moedaPlano, sessao().EmpresaMoeda, bruto, campoData), e.avisos);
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
    LeitorArquivo l;
    c.erro = l.abre(arquivo);
    if (!c.erro.isEmpty()) return c;
    try {
        for (QString linha; l.proxima(linha);) {
            if (const QString t = erroTamanho(linha); !t.isEmpty()) {
                c.erro = "Arquivo " + arquivo + QString::fromUtf8(" não possui o tamanho esperado ") +
                         QString::fromUtf8("\nLinha %1: %2.").arg(l.numero()).arg(t);
                return c;
            }
        }
    } catch (const RecusaContabilizacao& x) {
        c.erro = x.mensagem();
        return c;
    }
    c.linhas = l.numero();
    return c;
}

ResultadoOrigem ContabilizaArquivoOutros(EstadoContabilizacao& e) {
    LeitorArquivo l;
    if (const QString erro = l.abre(e.arquivo); !erro.isEmpty()) throw RecusaContabilizacao(erro);
    QString linha;
    if (!l.proxima(linha)) return {true, 0};

    Janela janela;
    // An origin without entries starts after the company's closing date for imports.
    janela.inicio = e.ultimaData.contains("OU") ? e.ultimaData.value("OU").date()
                                                : Recolhe(ObtemFechamentoImportacao(e.empresa), e.avisos).date();
    janela.fim = e.fimJanela.isValid() ? e.fimJanela.date() : QDate::fromString(e.dataFinal, "ddMMyyyy");
    if (!janela.fim.isValid()) throw RecusaContabilizacao(QString::fromUtf8("Data Inválida. Verifique e corrija."));

    // Every line is checked before the first is written; the lines are then
    // read again rather than kept.
    QStringList erros;
    int totalErros = 0;
    do {
        LinhaArquivo a;
        const QString motivo = confereLinha(e, janela, linha, l.numero(), a);
        if (!motivo.isEmpty() && ++totalErros <= LinhasNoAviso)
            erros << QString::fromUtf8("Linha %1: %2.").arg(l.numero()).arg(motivo);
    } while (l.proxima(linha));
    if (totalErros > 0) throw RecusaContabilizacao(recusa(e.arquivo, erros, totalErros));
    if (const QString erro = l.abre(e.arquivo); !erro.isEmpty()) throw RecusaContabilizacao(erro);

    QHash<QString, QString> nomes; // standard-history name per document code
    ResultadoOrigem r;
    while (l.proxima(linha)) {
        LinhaArquivo a;
        // The file changed since it was checked: nothing of it is kept.
        if (const QString motivo = confereLinha(e, janela, linha, l.numero(), a); !motivo.isEmpty())
            throw RecusaContabilizacao(
                recusa(e.arquivo, {QString::fromUtf8("Linha %1: %2.").arg(l.numero()).arg(motivo)}, 1));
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
