/*
 * Builds record files line by line, with fixed-width or bar-delimited fields, and writes them in
 * ISO 8859-1 with CRLF line ends. Lines gather in memory or in a locked working file, while counts
 * by record and by block feed the closing records. A value not known yet goes in as a marker and
 * is replaced when the file is written, so it must be defined before then. The closing records
 * must come after the lines they count. A line with a character outside the character set is noted
 * when added and makes the writing fail, with the noted places listed together.
 */
#include "taxfiles/Registros.h"

#include "taxfiles/TrabalhosAbandonados.h"
#include "taxfiles/VerificadorLeiaute.h"

#include "platform/sys/ArquivoInteiro.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <optional>
#include <cerrno>

namespace zeko::taxfiles {

int LarguraLeiaute(const Leiaute& leiaute) {
    int n = 0;
    for (const Campo& c : leiaute) n += c.largura;
    return n;
}

namespace {

// Marca opens and closes a marker; Largura, inside one, parts the name from the width and kind of
// its fixed field. Both are control characters, which ordinary text loses in PontuacaoPlana.
constexpr QChar Marca = QChar(0x1A);
constexpr QChar Largura = QChar(0x1F);

// A control character stored in a text (a tab, a C1 byte from another
// module's data) goes as a blank: the authority takes printable characters
// only. A line break stays a fault of the caller, who cleans texts first.
bool ControleEmBranco(char16_t u) { return (u < 0x20 && u != u'\r' && u != u'\n') || (u >= 0x7F && u <= 0x9F); }

// The minimum of two keeps a lone mark, first and last character at once, from passing as a
// marker.
bool ehMarcador(const QString& v) {
    return v.size() >= 2 && v.front() == Marca && v.back() == Marca;
}

// The letter travels inside a marker and is read back by formatoDaLetra, so the two must change
// together; there, a letter other than T or C reads as a number.
QChar letraFormato(Formato f) {
    return f == Formato::Texto ? 'T' : f == Formato::Codigo ? 'C'
                                                            : 'N';
}

Formato formatoDaLetra(QChar c) {
    return c == 'T' ? Formato::Texto : c == 'C' ? Formato::Codigo
                                                : Formato::Numero;
}

// An empty text passes, so an empty numeric value is filled with zeros to its width.
bool soDigitos(const QString& s) {
    for (QChar ch : s)
        if (ch < '0' || ch > '9') return false;
    return true;
}

// Where the first character outside ISO 8859-1 is, -1 when none.
qsizetype PrimeiroForaDoLatin1(const QString& texto) {
    for (qsizetype i = 0; i < texto.size(); ++i)
        if (texto.at(i).unicode() > 0xFF) return i;
    return -1;
}

// In a field of 5, a text "ABCDEFG" is cut to "ABCDE", a code "AB" becomes "AB" and three blanks,
// and a number "42" becomes "00042". Only texts are cut; a code or number too long is refused, as
// losing part of it would change its meaning. A sign or a decimal separator also makes a number
// fail.
QString preenche(const Campo& c, const QString& valor) {
    switch (c.formato) {
    case Formato::Texto:
        return valor.leftJustified(c.largura, ' ', true);
    case Formato::Codigo:
        if (valor.size() > c.largura)
            throw ErroRegistro(QString("%1: \"%2\" excede %3 posições").arg(c.nome, valor).arg(c.largura));
        return valor.leftJustified(c.largura);
    case Formato::Numero:
        if (!soDigitos(valor))
            throw ErroRegistro(QString("%1: \"%2\" não é numérico").arg(c.nome, valor));
        if (valor.size() > c.largura)
            throw ErroRegistro(QString("%1: \"%2\" excede %3 posições").arg(c.nome, valor).arg(c.largura));
        return valor.rightJustified(c.largura, '0');
    }
    return {};
}

// The refusals of a record's text, the same whichever way the line is built.
ErroRegistro CampoComBarra(const QString& registro, const QString& campo) {
    return ErroRegistro(QString("%1: campo com \"|\" ou quebra de linha: \"%2\"").arg(registro, campo));
}
QString TextoForaDoLatin1(const QString& codigo, const QString& chave, const QString& linha, qsizetype i) {
    return QString("Registro %1 (%2): caractere %3 fora do ISO 8859-1").arg(codigo, chave.trimmed(), DescreveCaractere(linha, i));
}

} // namespace

QString LinhaFixa(const Leiaute& leiaute, const QStringList& valores) {
    // Values match fields by position alone, so a differing count is refused before a line is
    // built.
    if (valores.size() != qsizetype(leiaute.size()))
        throw ErroRegistro(QString("%1 valores para %2 campos").arg(valores.size()).arg(leiaute.size()));
    QString linha;
    linha.reserve(LarguraLeiaute(leiaute));
    for (size_t i = 0; i < leiaute.size(); ++i) {
        const QString& v = valores[qsizetype(i)];
        const Campo& c = leiaute[i];
        // A value given later keeps its field's width and kind, to be filled then.
        if (ehMarcador(v))
            linha += v.chopped(1) + Largura + QString::number(c.largura) + letraFormato(c.formato) + Marca;
        else
            linha += preenche(c, v);
    }
    return linha;
}

QString LinhaDelimitada(Barras barras, const QString& registro, const QStringList& campos) {
    // One bar for each field and two for the outer bars. Record "0001" with the field "0" takes 4
    // + 1 + 2 + 1 = 8 characters, "|0001|0|"; without outer bars it is "0001|0", and the
    // truncation below drops the two to spare.
    qsizetype tamanho = registro.size() + campos.size() + 2;
    for (const QString& c : campos) tamanho += c.size();
    // Filled in place: one allocation a line.
    QString linha(tamanho, Qt::Uninitialized);
    QChar* d = linha.data();
    auto poe = [&d](const QString& t) {
        std::copy(t.cbegin(), t.cend(), d);
        d += t.size();
    };
    if (barras == Barras::EmVolta) *d++ = u'|';
    poe(registro);
    for (const QString& c : campos) {
        // A bar or a line break inside a field would shift the fields after it or split the
        // record. The first comparison lets characters above the bar through with a single test.
        for (const QChar ch : c)
            if (ch.unicode() <= u'|' && (ch == u'|' || ch == u'\n' || ch == u'\r'))
                throw CampoComBarra(registro, c);
        *d++ = u'|';
        poe(c);
    }
    if (barras == Barras::EmVolta) *d++ = u'|';
    linha.truncate(d - linha.constData());
    return linha;
}

// Replaces typographic punctuation by its plain form, so that dashes and quotes pasted from a word
// processor fit ISO 8859-1. Other characters outside the set stay as they are, to be reported when
// the line is added.
QString PontuacaoPlana(const QString& texto) {
    // A value given later keeps its marks.
    if (ehMarcador(texto)) return texto;
    // Most texts hold none of them: the same text, no copy made.
    if (std::none_of(texto.begin(), texto.end(), [](QChar ch) {
            // Wider than the cases below: a euro sign also takes the slow path and comes out
            // unchanged.
            return ch.unicode() == 0x00A0 || ch.unicode() >= 0x2010 || ControleEmBranco(ch.unicode());
        }))
        return texto;
    QString t;
    t.reserve(texto.size());
    for (QChar ch : texto) {
        if (ControleEmBranco(ch.unicode())) {
            t += ' ';
            continue;
        }
        switch (ch.unicode()) {
        case 0x00A0: t += ' '; break;
        case 0x2010:
        case 0x2011:
        case 0x2012:
        case 0x2013:
        case 0x2014:
        case 0x2015:
        case 0x2212: t += '-'; break;
        case 0x2018:
        case 0x2019:
        case 0x201A:
        case 0x201B:
        case 0x2032: t += '\''; break;
        case 0x201C:
        case 0x201D:
        case 0x201E:
        case 0x201F:
        case 0x2033: t += '"'; break;
        // One character becomes three, so widths have to be applied after this step.
        case 0x2026: t += "..."; break;
        default: t += ch;
        }
    }
    return t;
}

// Punctuation is made plain before the cut, so the width holds for the final text: "ab…" cut to 4
// gives "ab..".
QString TextoCortado(const QString& texto, int largura) { return PontuacaoPlana(texto).left(largura); }

QString TextoEmColuna(const QString& texto, int largura) {
    return PontuacaoPlana(texto).leftJustified(largura, ' ', true);
}

// Answers a null character when the whole text fits the set.
QChar ForaDoLatin1(const QString& texto) {
    const qsizetype i = PrimeiroForaDoLatin1(texto);
    return i < 0 ? QChar() : texto.at(i);
}

// The index must lie inside the text. The pair D83D DE00 is shown as one character with the code
// U+1F600, and a euro sign as U+20AC; codes are padded to four digits.
QString DescreveCaractere(const QString& texto, qsizetype i) {
    const QChar ch = texto.at(i);
    // A character past the first plane (an emoji) is two halves: both are
    // shown, and its code point, so that it is seen even where no font draws it.
    char32_t ponto = ch.unicode();
    QString mostrado(ch);
    if (ch.isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate()) {
        ponto = QChar::surrogateToUcs4(ch, texto.at(i + 1));
        mostrado += texto.at(i + 1);
    } else if (ch.isSurrogate()) {
        mostrado.clear(); // half a pair draws as nothing
    }
    const QString codigo = QString("U+%1").arg(uint(ponto), 4, 16, QChar('0')).toUpper();
    return mostrado.isEmpty() ? codigo : QString("\"%1\" (%2)").arg(mostrado, codigo);
}

namespace {

// A full disk and an exhausted user quota ask the same of the user: to free space.
bool PastaCheia(int codigo) { return codigo == ENOSPC || codigo == EDQUOT; }

QString TextoPastaTrabalhoCheia(const QString& pasta) {
    return QString::fromUtf8("O disco está cheio: a pasta temporária %1 não tem espaço para o arquivo de trabalho. "
                             "Libere espaço nessa pasta e tente de novo.")
        .arg(QDir::toNativeSeparators(pasta));
}

} // namespace

ArquivoRegistros::ArquivoRegistros(Barras barras, Destino destino) : barras_(barras), destino_(destino) {
    if (destino_ == Destino::ArquivoTrabalho) {
        // Locked for this process's life: a later run removes it only once this
        // process has ended. One another run's sweep took meanwhile is given up
        // for another name.
        for (int tentativa = 0;; ++tentativa) {
            auto t = std::make_unique<QTemporaryFile>(QDir::tempPath() + "/" + PrefixoTrabalho + "XXXXXX");
            // Cleared so that a reason left by an earlier call is not taken for this one's.
            errno = 0;
            if (!t->open() && PastaCheia(errno)) throw ErroRegistro(TextoPastaTrabalhoCheia(QDir::tempPath()));
            if (!t->isOpen())
                throw ErroRegistro(QString("Não foi possível criar o arquivo de trabalho: %1").arg(t->errorString()));
            if (MarcaTrabalho(t->handle(), t->fileName())) {
                trabalho_ = std::move(t);
                break;
            }
            // Dropping `t` would otherwise delete the file by its name.
            t->setAutoRemove(false); // its name may be another run's file by now
            // The first try and a hundred more; after that the failure is reported instead of
            // looping on.
            if (tentativa >= 100)
                throw ErroRegistro(QString("Não foi possível criar o arquivo de trabalho: %1")
                                       .arg(QDir::toNativeSeparators(t->fileName())));
        }
    }
}

ArquivoRegistros::~ArquivoRegistros() = default;

void ArquivoRegistros::descarrega() const {
    // Written from its bytes: the buffer is never shared with the file's own,
    // and so never copied when the next line goes in.
    errno = 0;
    // A failed write and a short one both differ from the count; the throw leaves `usado_` as it
    // was.
    if (trabalho_->write(pendente_.constData(), usado_) != usado_) falhaTrabalho();
    // Only the count goes back to zero; the buffer keeps its size for the next lines.
    usado_ = 0;
}

void ArquivoRegistros::falhaTrabalho() const {
    // A short write sets no error of the file's own: the system's reason is
    // the one it left.
    const int codigo = errno ? errno : EIO;
    // The working file lies in the temporary folder, which nobody chose and
    // no earlier file of the user's shares: a full disk names that folder.
    if (PastaCheia(codigo)) throw ErroRegistro(TextoPastaTrabalhoCheia(QFileInfo(trabalho_->fileName()).absolutePath()));
    throw ErroRegistro(sys::TextoFalhaGravacao(trabalho_->fileName(), codigo));
}

// Hands out room for n bytes, already counted as used, so the caller must fill them all or set
// `usado_` back. The pointer holds only until the next call, which may move the buffer. The spare
// 64 KiB past the flush size let a buffer still below that size take a line of up to 64 KiB
// without growing.
char* ArquivoRegistros::reservaPendente(qsizetype n) {
    if (usado_ + n > pendente_.size()) pendente_.resize(std::max(usado_ + n, TamanhoGravacao + (qsizetype(1) << 16)));
    char* p = pendente_.data() + usado_;
    usado_ += n;
    return p;
}

void ArquivoRegistros::acrescenta(const QString& codigo, const QString& linha, const QString& chave) {
    // A line that cannot be written is noted and the file goes on, so that
    // its refusal names every place at once.
    if (const qsizetype i = PrimeiroForaDoLatin1(linha); i >= 0) {
        // Such a line is neither stored nor counted; confereTextos later refuses the file on its
        // account.
        foraDoLatin1_ << TextoForaDoLatin1(codigo, chave, linha, i);
        return;
    }
    if (trabalho_) {
        // The lines gather in one buffer written a large piece at a time.
        char* p = reservaPendente(linha.size() + 2);
        for (QChar ch : linha) *p++ = char(ch.unicode());
        *p++ = '\r';
        *p = '\n';
        if (usado_ >= TamanhoGravacao) descarrega();
    } else {
        linhas_ << linha;
    }
    conta(codigo);
}

void ArquivoRegistros::conta(const QString& codigo) {
    ++total_;
    // Records come in runs of one code: its counts are looked up once a run.
    if (!contagem_ || codigo != codigoContado_) {
        // The null test matters for a first record with an empty code, which would equal the
        // initial `codigoContado_`. In a run C170, C170, C100 the lookup happens on the first and
        // the third.
        contagem_ = &porRegistro_[codigo];
        // The block is the code's first character; an empty code belongs to none.
        contagemBloco_ = codigo.isEmpty() ? nullptr : &porBloco_[codigo.at(0)];
        codigoContado_ = codigo;
    }
    // A code's first line fixes its place in the list the closing records are made from.
    if ((*contagem_)++ == 0) ordem_ << codigo;
    if (contagemBloco_) ++*contagemBloco_;
}

void ArquivoRegistros::registro(const QString& codigo, const QStringList& campos, const QString& chave) {
    QStringList planos;
    planos.reserve(campos.size());
    // Made plain before the bars go in. The first field names the record in a refusal when no key
    // is given.
    for (const QString& c : campos) planos << PontuacaoPlana(c);
    acrescenta(codigo, LinhaDelimitada(barras_, codigo, planos), chave.isEmpty() ? planos.value(0) : chave);
}

// The quick way for fields already in ISO 8859-1: their bytes go straight into the working file's
// buffer, with no text built in between. Lines kept in memory take the ordinary way. Its result
// must match that of LinhaDelimitada plus the line end.
void ArquivoRegistros::registroLatin1(const QString& codigo, std::span<const QByteArrayView> campos) {
    if (!trabalho_) {
        QStringList textos;
        textos.reserve(qsizetype(campos.size()));
        for (const QByteArrayView c : campos) textos << QString::fromLatin1(c);
        registro(codigo, textos);
        return;
    }
    // Checked before room is reserved, so nothing has to be undone. The code is the one part here
    // that may hold wider characters.
    if (const qsizetype i = PrimeiroForaDoLatin1(codigo); i >= 0)
        throw ErroRegistro(TextoForaDoLatin1(codigo, campos.empty() ? QString() : QString::fromLatin1(campos.front()), codigo, i));
    const bool emVolta = barras_ == Barras::EmVolta;
    // The code, a bar for each field, the two outer bars if used, and the line end; the fields'
    // own bytes are added next. The total must be exact, as the loop below writes unchecked.
    qsizetype tamanho = codigo.size() + qsizetype(campos.size()) + (emVolta ? 2 : 0) + 2;
    for (const QByteArrayView c : campos) tamanho += c.size();
    const qsizetype inicio = usado_;
    char* p = reservaPendente(tamanho);
    if (emVolta) *p++ = '|';
    for (const QChar ch : codigo) *p++ = char(ch.unicode());
    for (const QByteArrayView c : campos) {
        *p++ = '|';
        for (const char ch : c) {
            if (ch == '|' || ch == '\n' || ch == '\r') {
                // Gives back the room of the half-written line, so that the buffer still ends at
                // the last whole one.
                usado_ = inicio;
                throw CampoComBarra(codigo, PontuacaoPlana(QString::fromLatin1(c)));
            }
            // The non-breaking space goes plain, as in every delimited field,
            // and a control character blank.
            const auto u = static_cast<unsigned char>(ch);
            *p++ = u == 0xA0 || ControleEmBranco(u) ? ' ' : ch;
        }
    }
    if (emVolta) *p++ = '|';
    *p++ = '\r';
    *p = '\n';
    if (usado_ >= TamanhoGravacao) descarrega();
    // Counted last, once the line is complete.
    conta(codigo);
}

// Values are made plain before LinhaFixa applies the widths, since an ellipsis grows to three
// characters.
void ArquivoRegistros::registroFixo(const QString& tipo, const Leiaute& leiaute, const QStringList& valores,
                                    const QString& chave) {
    QStringList planos;
    planos.reserve(valores.size());
    for (const QString& v : valores) planos << PontuacaoPlana(v);
    const QString onde = chave.isEmpty() ? planos.value(0) : chave;
    QString linha;
    try {
        linha = LinhaFixa(leiaute, planos);
    } catch (const ErroRegistro& e) {
        // A value that does not fit its field, named with its record.
        throw ErroRegistro(QString("Registro %1 (%2): %3").arg(tipo, onde.trimmed(), e.texto()));
    }
    acrescenta(tipo, linha, onde);
}

// Raised at the writing and not at the adding, so that one message lists the places noted.
void ArquivoRegistros::confereTextos() const {
    if (!foraDoLatin1_.isEmpty()) throw ErroRegistro(foraDoLatin1_.join('\n'));
}

void ArquivoRegistros::fechaBloco(const QString& codigo) {
    // The closing record counts itself: with 5 lines so far in the block it says 6. The code must
    // not be empty, as its first character names the block.
    registro(codigo, {QString::number(doBloco(codigo.at(0)) + 1)});
}

// Writes the closing block with counts that include lines still to come. With 0000, 0001 and 0990
// written once each and 9001 listed, the list grows to 7 codes and gives seven 9900 lines. The
// 9990 then says 10, the 8 lines of the block so far plus itself and the 9999, and the 9999 says
// 13, the 12 before it plus itself.
void ArquivoRegistros::fechaArquivo(const QStringList& codigos) {
    registro("9001", {"0"});
    QStringList lista = codigos;
    for (const char* proprio : {"9900", "9990", "9999"})
        if (!lista.contains(proprio)) lista << proprio;
    for (const QString& c : lista) {
        int n = doRegistro(c);
        // One 9900 line goes out for each code in the list, its own included, so the list's size
        // is the count; the running count would still be short.
        if (c == "9900") n = lista.size();
        else if (c == "9990" || c == "9999") n = 1;
        registro("9900", {c, QString::number(n)});
    }
    registro("9990", {QString::number(doBloco('9') + 2)});
    registro("9999", {QString::number(total() + 1)});
}

void ArquivoRegistros::fechaArquivo() {
    QStringList lista = ordem_;
    // The list is taken before the 9001 is written, so that code is added by hand.
    lista << "9001";
    fechaArquivo(lista);
}

// The answer is put in a record as a field's whole value; with other text around it, ehMarcador
// would not know it.
QString ArquivoRegistros::marcador(const QString& nome) {
    marcadores_.insert(nome);
    return Marca + nome + Marca;
}

// A later value for the same name replaces the earlier one; a missing one shows only when a line
// that uses it is written.
void ArquivoRegistros::defineMarcador(const QString& nome, const QString& valor) {
    valores_[nome] = valor;
}

// Copies the text between markers as it stands and puts each marker's value in its place, so a
// line may hold several. A line without markers comes back unchanged.
QString ArquivoRegistros::substitui(const QString& linha) const {
    if (!linha.contains(Marca)) return linha;
    QString saida;
    qsizetype i = 0;
    while (i < linha.size()) {
        const qsizetype ini = linha.indexOf(Marca, i);
        if (ini < 0) {
            saida += QStringView(linha).mid(i);
            break;
        }
        const qsizetype fim = linha.indexOf(Marca, ini + 1);
        if (fim < 0) throw ErroRegistro(QString("Marcador sem fim na linha \"%1\"").arg(linha));
        saida += QStringView(linha).mid(i, ini - i);
        const QString corpo = linha.mid(ini + 1, fim - ini - 1);
        const qsizetype sep = corpo.indexOf(Largura);
        const QString nome = sep < 0 ? corpo : corpo.left(sep);
        // The name must have been handed out by `marcador` and given a value since; otherwise the
        // writing stops instead of leaving a gap.
        if (!marcadores_.contains(nome) || !valores_.contains(nome))
            throw ErroRegistro(QString("Valor de \"%1\" não definido").arg(nome));
        const QString valor = valores_.value(nome);
        if (sep < 0) {
            saida += valor;
        } else {
            const QString largura = corpo.mid(sep + 1);
            // The fixed field is filled now, by a layout of one field: a body ending in "10N" with
            // the value "13" gives "0000000013". A value too long is refused here as in any fixed
            // record.
            saida += LinhaFixa({{nome, largura.chopped(1).toInt(), formatoDaLetra(largura.back())}}, {valor});
        }
        i = fim + 1;
    }
    // The values put in have not passed the check made when lines are added, and a line break
    // among them would split the record.
    for (QChar ch : saida)
        if (ch.unicode() > 0xFF || ch == '\r' || ch == '\n')
            throw ErroRegistro(QString("Valor inválido na linha \"%1\"").arg(saida));
    return saida;
}

QString ArquivoRegistros::texto() const {
    confereTextos();
    QString t;
    // Reads the lines kept in memory, so it serves that destination and not the working file.
    for (const QString& l : linhas_) t += substitui(l) + "\r\n";
    return t;
}

void ArquivoRegistros::grava(const QString& caminho) const {
    confereTextos();
    try {
        sys::ArquivoInteiro saida(caminho);
        grava(saida);
        // Reached only when the whole content went through; an error on the way leaves before it.
        // Write errors are turned into ErroRegistro, the kind the other refusals here have.
        saida.conclui();
    } catch (const sys::ErroGravacao& e) {
        throw ErroRegistro(e.texto());
    }
}

namespace {

QString TextoRecusaLeiaute(const QStringList& faltas) {
    constexpr int Mostradas = 10;
    // Ten are shown in full: with 13 failures the last entry speaks of 3 more.
    QStringList t = faltas.mid(0, Mostradas);
    if (faltas.size() > Mostradas) t << QString::fromUtf8("... e mais %1 falha(s).").arg(faltas.size() - Mostradas);
    return QString::fromUtf8("O arquivo gerado não passa na conferência das regras do leiaute e não foi gravado "
                             "(o arquivo anterior foi mantido):\n") +
           t.join('\n');
}

} // namespace

void ArquivoRegistros::grava(sys::ArquivoInteiro& saida) const { grava(saida, {}); }

void ArquivoRegistros::grava(sys::ArquivoInteiro& saida, const std::function<void(QByteArrayView)>& ouve) const {
    confereTextos();
    std::optional<ConferenciaLeiaute> conferencia;
    if (verificador_) conferencia.emplace(*verificador_);
    // The file, the layout check and the listener get the same bytes in the same order. The pieces
    // may hold many lines, so a listener cannot take one call for one record.
    auto poe = [&](QByteArrayView b) {
        saida.escreve(b);
        if (conferencia) conferencia->acrescenta(b);
        if (ouve) ouve(b);
    };
    auto escreve = [&](const QString& linha) { poe(QByteArray(substitui(linha).toLatin1() + "\r\n")); };
    if (trabalho_) {
        // Both steps are needed before a second handle reads the file: the first empties this
        // class's buffer, the second that of the file object.
        descarrega();
        errno = 0;
        if (!trabalho_->flush()) falhaTrabalho();
        QFile leitura(trabalho_->fileName());
        if (!leitura.open(QIODevice::ReadOnly))
            throw ErroRegistro(QString("Não foi possível ler o arquivo de trabalho: %1").arg(leitura.errorString()));
        auto copia = [&](QByteArrayView b) { poe(b); };
        // Whole lines a large piece at a time; only a line with a marker is
        // taken apart.
        QByteArray resto;
        for (bool fim = false; !fim;) {
            QByteArray bloco = resto + leitura.read(TamanhoGravacao);
            if (leitura.error() != QFileDevice::NoError)
                throw ErroRegistro(QString("Não foi possível ler o arquivo de trabalho: %1").arg(leitura.errorString()));
            fim = leitura.atEnd();
            // Only whole lines go on: from "A\r\nB\r" the first three bytes are passed and "B\r"
            // waits for the next piece. With no line end at all the cut is 0 and the piece is
            // carried over entire. At the end of the file the remainder goes as it is.
            const qsizetype corte = fim ? bloco.size() : bloco.lastIndexOf('\n') + 1;
            resto = bloco.mid(corte);
            QByteArrayView inteiras = QByteArrayView(bloco).first(corte);
            while (!inteiras.isEmpty()) {
                const qsizetype marca = inteiras.indexOf(char(0x1A));
                if (marca < 0) {
                    copia(inteiras);
                    break;
                }
                // With no line end before the marker the search gives -1, and the line starts at
                // 0.
                const qsizetype inicio = inteiras.first(marca).lastIndexOf('\n') + 1;
                qsizetype fimLinha = inteiras.indexOf('\n', marca);
                fimLinha = fimLinha < 0 ? inteiras.size() : fimLinha + 1;
                copia(inteiras.first(inicio));
                QByteArrayView linha = inteiras.sliced(inicio, fimLinha - inicio);
                // Taken off because `escreve` adds a line end of its own.
                if (linha.endsWith("\r\n")) linha.chop(2);
                escreve(QString::fromLatin1(linha));
                // Goes on after the rewritten line, as the same piece may hold further markers.
                inteiras = inteiras.sliced(fimLinha);
            }
        }
    } else {
        for (const QString& l : linhas_) escreve(l);
    }
    // The verdict needs the last byte, so by now the content has gone to `saida`. The throw is
    // what keeps the caller from concluding the file.
    if (conferencia)
        if (const QStringList faltas = conferencia->conclui(); !faltas.isEmpty())
            throw ErroRegistro(TextoRecusaLeiaute(faltas), conferencia->regras());
}

} // namespace zeko::taxfiles
