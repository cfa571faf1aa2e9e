/*
 * Builds a window's fields, labels and buttons from short descriptions and checks what is typed in
 * them. CriaCampo turns one description into a widget; MontaCampos lays a list of them on a grid
 * and returns an object that finds each by its name. The rules of a field travel with it as
 * dynamic properties: "caracteres", "codigo" and "casasDecimais" are set while it is built and
 * read back later by the code and decimal checks, which let a field without a rule pass.
 * Validators and width keepers are children of their field and are deleted with it. The two label
 * classes at the end cut long text with an ellipsis instead of widening the window.
 */
#include "common/ui/Formulario.h"

#include "common/Textos.h"
#include "common/Erro.h"
#include "common/Conversoes.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/CamposTexto.h"
#include "common/ui/FormBase.h"
#include "platform/money/Money.h"

#include <QComboBox>
#include <QEvent>
#include <QCompleter>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextDocument>
#include <QRegularExpressionValidator>
#include <QValidator>

#include <algorithm>

namespace zeko::ui {

namespace {

// Keeps the first `largura` characters of what is typed or pasted; a pair of
// surrogates is one character.
class ValidadorCaracteres : public QValidator {
public:
    ValidadorCaracteres(int largura, QObject* parent) : QValidator(parent), largura_(largura) {}
    // Never refuses a key: the whole text is cut to the width and accepted. With a width of 3,
    // pasting "abcde" leaves "abc" and brings the cursor back from 5 to 3, since it may not stand
    // past the end. Typing in the middle of a full field therefore pushes its last character out.
    State validate(QString& texto, int& pos) const override {
        if (ContaCaracteres(texto) > largura_) {
            texto = PrimeirosCaracteres(texto, largura_);
            pos = std::min<int>(pos, int(texto.size()));
        }
        return Acceptable;
    }

private:
    int largura_;
};

// The mask in the line edit's notation: "#" a digit that may stay blank, "@" a
// digit or a letter, upper-cased (the alphanumeric CNPJ).
QString mascaraQt(const QString& mascara) {
    QString m = mascara.contains('@') ? QString(">") : QString();
    // A character that the line edit's notation would read as a command is escaped, so that it
    // stays a literal. The mask "@@@.@@@.@@@/@@@@-##" becomes ">nnn.nnn.nnn/nnnn-99", where the
    // leading ">" upper-cases all that follows it.
    for (QChar c : mascara) {
        if (c == '#') m += '9';
        else if (c == '@') m += 'n';
        else if (QString("AaNnXx09Dd#HhBb><!\\[]{}").contains(c)) m += QString('\\') + c;
        else m += c;
    }
    return m;
}

constexpr int LarguraMaximaTexto = 45;

// Wide enough for `caracteres` typical characters and the frame. A short field
// mostly holds a code, often of digits, which are wider than the average
// character: it gets room for as many digits.
int larguraPara(const QWidget* w, int caracteres, bool digitos) {
    // A longer text scrolls in its field: the window must still fit a small screen.
    if (!digitos) caracteres = std::min(caracteres, LarguraMaximaTexto);
    const QFontMetrics fm(w->font());
    const int digito = fm.horizontalAdvance(QLatin1Char('0'));
    const int porCaractere =
        digitos ? digito : caracteres <= 10 ? std::max(fm.averageCharWidth(), digito)
                                            : fm.averageCharWidth();
    // With digits 8 pixels wide and blanks 4, a field of 5 digits gets 8 * 5 + 2 * 4 + 8 = 56
    // pixels. A width of 0 or 1 still gets room for two characters.
    return porCaractere * std::max(caracteres, 2) + 2 * fm.horizontalAdvance(QLatin1Char(' ')) + 8;
}

// Keeps a field as wide as its characters need in its current font: the
// window's rescaling enlarges the font after the field was built.
class LarguraDoCampo : public QObject {
public:
    // The field is the parent, so a bare "new" is enough to attach the keeper. The extra pixels
    // are for what stands beside the text, such as the arrow of a list.
    LarguraDoCampo(QWidget* campo, int caracteres, bool digitos, int extra)
        : QObject(campo), campo_(campo), caracteres_(caracteres), digitos_(digitos), extra_(extra) {
        ajusta();
        campo->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* evento) override {
        // Only watches: returning false lets the field handle its own font change as usual.
        if (evento->type() == QEvent::FontChange) ajusta();
        return false;
    }

private:
    void ajusta() { campo_->setFixedWidth(larguraPara(campo_, caracteres_, digitos_) + extra_); }
    QWidget* campo_;
    int caracteres_;
    bool digitos_;
    int extra_;
};

// A text the program sets while the field has no focus shows its beginning.
void mostraInicio(QLineEdit* e) {
    // setText() leaves the cursor at the end, which would show the tail of a long text, and clears
    // the modified flag. The two conditions keep the cursor still while the user is in the field
    // or after an edit by hand.
    QObject::connect(e, &QLineEdit::textChanged, e, [e] {
        if (!e->hasFocus() && !e->isModified()) e->setCursorPosition(0);
    });
}

} // namespace

// An empty result means that the type has no mask; CriaCampo then builds a plain field with a
// length limit instead.
QString MascaraDoTipo(TipoCampo tipo) {
    switch (tipo) {
    case TipoCampo::Data: return "##/##/####";
    case TipoCampo::Cnpj: return "@@@.@@@.@@@/@@@@-##";
    case TipoCampo::Cpf: return "#########-##";
    case TipoCampo::Cep: return "#####-###";
    case TipoCampo::Telefone: return "(##) ####-####";
    default: return {};
    }
}

QString TextoDigitadoDoCodigo(const QLineEdit* campo) { return SemAspas(campo->text()); }

// An equal text is not set again, because setText() would move the cursor and drop the selection
// and the undo history.
void MostraCodigo(QLineEdit* campo, const QString& texto) {
    if (campo->text() != texto) campo->setText(texto);
}

namespace {
// The field's code as its column stores it: the field's width and padding
// (no code kind: blanks on the right); nothing when it does not fit.
std::optional<QString> CodigoNaColuna(const QLineEdit* campo) {
    const QVariant tipo = campo->property("codigo");
    const Enchimento enchimento = tipo.isNull() ? Enchimento::BrancosADireita : Enchimento(tipo.toInt());
    // The width comes from the "caracteres" property, so LimitaCaracteres or DimensionaCampo must
    // have run on the field; without it the width reads as 0.
    return TextoDaColuna(TextoDigitadoDoCodigo(campo), campo->property("caracteres").toInt(), enchimento);
}
} // namespace

// True also when there is nothing to do: no widget, not a line edit, or no code kind. False means
// only that the code does not fit; the field then keeps what was typed and no message is shown
// here.
bool NormalizaCampoCodigo(QWidget* campo) {
    auto* e = qobject_cast<QLineEdit*>(campo);
    if (!e || e->property("codigo").isNull()) return true;
    const std::optional<QString> t = CodigoNaColuna(e);
    if (!t) return false;
    MostraCodigo(e, *t);
    return true;
}

// The strict counterpart of NormalizaCampoCodigo: it throws when the code does not fit, and it
// also takes fields without a code kind. The field is rewritten before returning, so the screen
// shows the same text the caller receives.
QString TextoDoCodigo(QLineEdit* campo) {
    const std::optional<QString> t = CodigoNaColuna(campo);
    if (!t) throw ErroCodigoLargo(campo->text(), campo->property("caracteres").toInt());
    MostraCodigo(campo, *t);
    return *t;
}

void LimitaCaracteres(QLineEdit* campo, int largura) {
    // The box's own limit counts UTF-16 units: room for a pair per character.
    campo->setMaxLength(2 * largura);
    // The number that the column conversion uses as its width; it must change together with the
    // validator below.
    campo->setProperty("caracteres", largura);
    campo->setValidator(new ValidadorCaracteres(largura, campo));
}

void SemLimiteCaracteres(QLineEdit* campo) {
    campo->setValidator(nullptr);
    // 32767 is the line edit's own default limit. Setting an invalid variant next removes the
    // property, so a later DimensionaCampo can give the field a new width.
    campo->setMaxLength(32767);
    campo->setProperty("caracteres", QVariant());
}

QWidget* CriaCampo(FormBase* janela, const Campo& c) {
    // A mask in the description wins over the one of the type.
    const QString mascara = c.mascara ? QString::fromUtf8(c.mascara) : MascaraDoTipo(c.tipo);
    QWidget* w;
    if (c.tipo == TipoCampo::Combo) {
        auto* cb = new QComboBox(janela);
        // Must come first: a list that is not editable has neither the line edit nor the completer
        // used below.
        cb->setEditable(true);
        // Enter on a typed text must not add it to the list.
        cb->setInsertPolicy(QComboBox::NoInsert);
        // Case-sensitive completion: the list never rewrites what was typed.
        cb->completer()->setCaseSensitivity(Qt::CaseSensitive);
        if (c.largura > 0) LimitaCaracteres(cb->lineEdit(), c.largura);
        mostraInicio(cb->lineEdit());
        new LarguraDoCampo(cb, c.largura, false, cb->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8);
        w = cb;
    } else {
        auto* e = new QLineEdit(janela);
        if (!mascara.isEmpty()) {
            // The mask itself bounds the length, so no limit or "caracteres" is set here. For the
            // CNPJ mask the box is sized for 19 characters plus (13 + 1) / 2 = 7 for its letters,
            // 26 digits in all.
            e->setInputMask(mascaraQt(mascara));
            // A letter is up to half again as wide as a digit.
            new LarguraDoCampo(e, int(mascara.size() + (mascara.count('@') + 1) / 2), true, 0);
        } else {
            // Shown whole: the widest amount, sign and marks included, in digits.
            const int largura = c.tipo == TipoCampo::ValorLido ? std::max(c.largura, LarguraValorColuna) : c.largura;
            // The limit may exceed the visible width: the box is sized by the description, while
            // the text may be at least LarguraValorColuna long and scrolls.
            if (c.tipo == TipoCampo::ValorColuna) {
                LimitaCaracteres(e, std::max(c.largura, LarguraValorColuna));
                e->setProperty("valorColuna", true);
            } else if (largura > 0) {
                LimitaCaracteres(e, largura);
            }
            // Only these two types get the property; for the others CasasDecimaisDoCampo gives -1
            // and the decimal check lets them pass.
            if (c.tipo == TipoCampo::Valor || c.tipo == TipoCampo::ValorColuna) DefineCasasDecimais(e, c.decimais);
            if (c.tipo == TipoCampo::Codigo || c.tipo == TipoCampo::CodigoNumerico)
                e->setProperty("codigo", int(c.tipo == TipoCampo::Codigo ? Enchimento::BrancosADireita
                                                                         : Enchimento::ZerosAEsquerda));
            if (c.tipo == TipoCampo::Digitos) {
                // Replaces the doubled limit and the validator set above: a digit is one UTF-16
                // unit, so the plain count is exact. "caracteres" stays. The description must give
                // a width, as 0 would let nothing be typed.
                e->setMaxLength(c.largura);
                e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), e));
            }
            new LarguraDoCampo(e, largura, c.tipo == TipoCampo::Digitos || c.tipo == TipoCampo::Valor || c.tipo == TipoCampo::ValorColuna || c.tipo == TipoCampo::ValorLido || c.tipo == TipoCampo::CodigoNumerico, 0);
        }
        if (c.tipo == TipoCampo::Leitura || c.tipo == TipoCampo::ValorLido) {
            e->setReadOnly(true);
            // Keeps the field out of the tab order and out of reach of a click.
            e->setFocusPolicy(Qt::NoFocus);
        }
        mostraInicio(e);
        w = e;
    }
    // This name is the key by which CamposMontados finds the field.
    w->setObjectName(QString::fromUtf8(c.nome));
    if (c.dica && *c.dica) janela->setDica(w, QString::fromUtf8(c.dica));
    return w;
}

void DefineCasasDecimais(QLineEdit* campo, int casas) { campo->setProperty("casasDecimais", casas); }

// -1 means that the field has no decimal rule; 0 is a rule too and admits whole numbers only.
int CasasDecimaisDoCampo(const QWidget* campo) {
    const QVariant v = campo ? campo->property("casasDecimais") : QVariant();
    return v.isValid() ? v.toInt() : -1;
}

bool ConfereCasasDecimais(QWidget* campo) {
    const int casas = CasasDecimaisDoCampo(campo);
    const auto* e = qobject_cast<const QLineEdit*>(campo);
    if (casas < 0 || !e) return true;
    // Exactly the allowed number passes: with 2 places, a third digit is refused.
    if (CasasDecimaisDigitadas(e->text()) > casas) return Aviso(MsgCasasDecimais(e->text(), casas), campo);
    // Past every amount no window's check could read it; within, a value past
    // the column is left to the window's own refusal.
    try {
        // The amount is dropped; only whether the parsing throws matters.
        Money::parseBr(e->text());
    } catch (const MoneyError&) {
        return Aviso(QString::fromUtf8("O valor %1 é maior do que o campo admite.").arg(e->text().trimmed()), campo);
    }
    return true;
}

// Stops at the first field refused, so the user gets one message at a time. The check that shows
// the message stands last in the condition, after disabled fields and those of no concern are
// ruled out.
bool ConfereCamposValor(QWidget* janela) {
    for (QLineEdit* e : janela->findChildren<QLineEdit*>())
        if (CasasDecimaisDoCampo(e) >= 0 && e->isEnabled() && CampoDaJanela(e, janela) && !ConfereCasasDecimais(e)) return false;
    return true;
}

QLabel* CriaRotulo(QWidget* janela, const char* nome, const char* texto) {
    auto* l = new RotuloValor(janela);
    l->setText(QString::fromUtf8(texto));
    l->setObjectName(QString::fromUtf8(nome));
    return l;
}

QPushButton* CriaBotao(FormBase* janela, const char* nome, const char* legenda, const char* dica) {
    auto* b = new QPushButton(QString::fromUtf8(legenda), janela);
    b->setObjectName(QString::fromUtf8(nome));
    if (dica && *dica) janela->setDica(b, QString::fromUtf8(dica));
    return b;
}

QPushButton* BarraBotoes::operator()(const char* nome, const char* legenda, const char* dica) {
    return (*this)(nome, legenda, dica, linha_, coluna_);
}

QPushButton* BarraBotoes::operator()(const char* nome, const char* legenda, const char* dica, int coluna) {
    return (*this)(nome, legenda, dica, linha_, coluna);
}

// The other two forms end here. The position given becomes the new starting point: after a button
// at row 2, column 3, the short form places the next at row 2, column 4. A layout that is not a
// grid ignores the position and appends.
QPushButton* BarraBotoes::operator()(const char* nome, const char* legenda, const char* dica, int linha, int coluna) {
    QPushButton* b = CriaBotao(janela_, nome, legenda, dica);
    // CriaBotao registers no empty hint, so a bar that wants one registers it here.
    if (dicaVazia_ && !(dica && *dica)) janela_->setDica(b, QString());
    if (auto* grade = qobject_cast<QGridLayout*>(lay_)) grade->addWidget(b, linha, coluna);
    else if (lay_) lay_->addWidget(b);
    linha_ = linha;
    coluna_ = coluna + 1;
    return b;
}

CamposMontados MontaCampos(FormBase* janela, QGridLayout* lay, int linha, const QList<Campo>& campos) {
    CamposMontados m;
    m.janela_ = janela;
    bool primeiro = true;
    QString legenda;
    for (const Campo& c : campos) {
        // A label starts a new row, except for the first field, which uses the row given. Starting
        // at row 4, a labelled field, one without a label and another labelled one land on rows 4,
        // 4 and 5, and the returned row is 6. Fields on one row need different columns, and column
        // 0 belongs to the label.
        if (c.rotulo || primeiro) {
            if (!primeiro) ++linha;
            legenda = c.rotulo ? LimpaLegenda(QString::fromUtf8(c.rotulo)) : QString();
            if (c.rotulo) {
                auto* l = new QLabel(QString::fromUtf8(c.rotulo), janela);
                if (c.nomeRotulo) {
                    l->setObjectName(QString::fromUtf8(c.nomeRotulo));
                    m.rotulos_.append({l->objectName(), l});
                }
                lay->addWidget(l, linha, 0);
            }
        }
        primeiro = false;
        QWidget* w = CriaCampo(janela, c);
        // A field that shares its row's label is named by it.
        if (!legenda.isEmpty()) w->setProperty("legenda", legenda);
        m.campos_.append({w->objectName(), w});
        lay->addWidget(w, linha, c.coluna, 1, c.colunas, Qt::AlignLeft);
    }
    // The next free row, for what the caller adds below; an empty list used none.
    m.linha = campos.isEmpty() ? linha : linha + 1;
    return m;
}

// With a repeated name the first one added is found.
QWidget* CamposMontados::procura(const char* nome, bool rotulo) const {
    const QString n = QString::fromUtf8(nome);
    if (rotulo) {
        for (const auto& [chave, l] : rotulos_)
            if (chave == n) return l;
    } else {
        for (const auto& [chave, w] : campos_)
            if (chave == n) return w;
    }
    return nullptr;
}

namespace {
template <typename T>
T* exige(QWidget* janela, QWidget* achado, const char* nome) {
    // The cast gives null both for a name not found and for a widget of another type, so both end
    // in error 730 and the accessors below never return null.
    if (auto* t = qobject_cast<T*>(achado)) return t;
    throw ErroExecucao(730, DescricaoErro(730) + ": " + QString::fromUtf8(nome),
                       janela ? janela->objectName() : QString());
}
} // namespace

QLineEdit* CamposMontados::texto(const char* nome) const { return exige<QLineEdit>(janela_, procura(nome, false), nome); }
QComboBox* CamposMontados::lista(const char* nome) const { return exige<QComboBox>(janela_, procura(nome, false), nome); }
QLabel* CamposMontados::rotulo(const char* nome) const { return exige<QLabel>(janela_, procura(nome, true), nome); }
QWidget* CamposMontados::campo(const char* nome) const { return exige<QWidget>(janela_, procura(nome, false), nome); }

void DimensionaCampo(QWidget* campo, int caracteres, bool digitos) {
    // A width set earlier is kept, since it may be the field's real limit. This call sizes the box
    // but does not limit the typing.
    if (auto* e = qobject_cast<QLineEdit*>(campo); e && e->property("caracteres").isNull())
        e->setProperty("caracteres", caracteres);
    new LarguraDoCampo(campo, caracteres, digitos, 0);
}

RotuloValor::RotuloValor(QWidget* parent) : QLabel(parent) {}

// Decides who lays out and paints the label: the code here for one line of plain text, QLabel for
// wrapped text, pictures and anything that looks like markup.
bool RotuloValor::textoSimples() const {
    return !wordWrap() && pixmap().isNull() && textFormat() != Qt::RichText && !Qt::mightBeRichText(text());
}

QSize RotuloValor::sizeHint() const {
    const QSize inteiro = QLabel::sizeHint();
    if (!textoSimples()) return inteiro;
    // A stored value's padding takes no room.
    const QFontMetrics fm = fontMetrics();
    // Swapping only the text's share keeps margins and frame: a hint of 130 with a text of 120, or
    // 70 without its padding, becomes 80.
    return {inteiro.width() - fm.horizontalAdvance(text()) + fm.horizontalAdvance(SemBrancosFinais(text())),
            inteiro.height()};
}

QSize RotuloValor::minimumSizeHint() const {
    const QSize hint = sizeHint();
    if (!textoSimples()) return QLabel::minimumSizeHint();
    // A layout may squeeze the label to about ten characters, where paintEvent shortens the text;
    // a shorter text keeps its full width.
    return {std::min(hint.width(), fontMetrics().averageCharWidth() * 10), hint.height()};
}

void RotuloValor::paintEvent(QPaintEvent* evento) {
    if (!textoSimples()) {
        QLabel::paintEvent(evento);
        return;
    }
    QPainter p(this);
    // QLabel's own painting is skipped on this path, so the frame has to be drawn here.
    drawFrame(&p);
    const QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    p.drawText(r, int(QStyle::visualAlignment(layoutDirection(), alignment())),
               fontMetrics().elidedText(SemBrancosFinais(text()), Qt::ElideRight, r.width()));
}

RotuloComentario::RotuloComentario(QWidget* parent) : QLabel(parent) {
    setObjectName(NomeRotuloComentario);
    // The height follows the font (the window's rescaling changes it), never the text.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

// Width 0, with the ignored horizontal policy, keeps a long hint from widening the window;
// paintEvent cuts it to the room there is.
QSize RotuloComentario::sizeHint() const { return {0, fontMetrics().height() + 4}; }
QSize RotuloComentario::minimumSizeHint() const { return sizeHint(); }

void RotuloComentario::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = contentsRect();
    p.setPen(palette().color(foregroundRole()));
    p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, fontMetrics().elidedText(text(), Qt::ElideRight, r.width()));
}

} // namespace zeko::ui
