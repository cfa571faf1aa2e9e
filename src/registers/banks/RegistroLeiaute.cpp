/*
 * Builds and runs the register of layout fields for four families of file: one form class whose
 * controls, key and table depend on the definition it is given. The user confirms the key part by
 * part, verificaNumero looks up the row, and valida checks the typed field before escreve stores
 * it. The codes of file kind and line type live in servico_ and linha_, apart from the texts in
 * the combos, and must be set before valoresChave builds a key. Controls that a family lacks are
 * null, and much of the code branches on that.
 */
#include "registers/banks/RegistroLeiaute.h"

#include "common/Bancos.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/Formulario.h"
#include "common/ui/Satelite.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "common/ui/Copiador.h"
#include "registers/banks/Leiautes.h"
#include "registers/banks/ModBancoDDA.h"
#include "registers/finance/BancoDigitado.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

namespace zeko::registers {

using namespace zeko::ui;
namespace lay = leiautes;

namespace {

// Doubles as state: a key label in this colour means that part was confirmed, and the Enter
// handlers of the content and the description read it back from the label's palette.
const QColor Vermelho(Qt::red);

// "###,###": thousands grouped, zero shows nothing.
QString Sequencia(const db::Value& v) {
    // Null is read as 0, so an account without a sequence shows an empty label.
    const qint64 n = v.isNull() ? 0 : v.toInt();
    return n == 0 ? QString() : QLocale(QLocale::Portuguese, QLocale::Brazil).toString(n);
}

// The controls of the statement register carry the suffix "ImpEx".
const char* N(bool extrato, const char* comum, const char* impex) { return extrato ? impex : comum; }

} // namespace

// Builds the window from top to bottom: key fields, labels of the bank, options, field number,
// then the group with the field's data. `linha` carries the next free grid row from block to
// block, so a new block must start at it and advance it. Signals are connected after the controls
// exist, and limpa comes last because it touches nearly all of them.
RegistroLeiaute::RegistroLeiaute(const DefLeiaute& def, QWidget* parent) : FrmCadastro(parent), def_(def) {
    setObjectName(u(def.nome));
    setCodigoAjuda(u(def.funcao));
    setWindowTitle(LegendaJanela(u(def.titulo)));
    defineRegistro({.tabela = tabela(),
                    .chaves = chaves(),
                    .chave = [this] { return valoresChave(); },
                    .mostraAtual = [this] { verificaNumero(); },
                    .msgExclusao = u("Registro não pode ser excluído, há registros associados a ele")});
    // The statement layout has no line-type combo, so its line code is fixed here. limpa leaves it
    // alone for the same reason; otherwise keys would be built with an empty line code.
    if (extrato()) linha_ = "1";
    const bool x = extrato();
    auto* grade = new QGridLayout(this);
    QList<Campo> topo;
    if (nfs())
        topo.push_back({.nome = "txtCodigoLY", .rotulo = "Código do Layout", .largura = 2, .dica = def.dicaChave, .nomeRotulo = "lblCodigoLY"});
    else
        topo.push_back({.nome = "txtBanco", .rotulo = "Banco", .largura = 3, .dica = def.dicaChave, .nomeRotulo = "lblBanco"});
    if (edi() || nfs())
        topo.push_back({.nome = "txtServiço", .rotulo = "Tipo de Arquivo", .largura = 20, .dica = "Informe o Tipo do Arquivo", .tipo = TipoCampo::Combo, .colunas = 2, .nomeRotulo = "lblServiço"});
    if (!x)
        topo.push_back({.nome = "txtTipoLinha", .rotulo = "Tipo de Linha", .largura = 30, .dica = "Informe o Tipo de Linha", .tipo = TipoCampo::Combo, .colunas = 2, .nomeRotulo = "lblTipoLinha"});
    if (x) {
        topo.push_back({.nome = "txtIniArq", .rotulo = "Nro de linhas a ignorar no inicio do arquivo", .largura = 3, .dica = "Informe a quantidade de linhas a ignorar no inicio do Arquivo"});
        topo.push_back({.nome = "txtFinArq", .rotulo = "Nro de linhas a ignorar no final do arquivo", .largura = 3, .dica = "Informe a quantidade de linhas a ignorar no final do Arquivo"});
    }
    const CamposMontados c = MontaCampos(this, grade, 0, topo);
    txtChave = c.texto(nfs() ? "txtCodigoLY" : "txtBanco");
    // The labels are found by object name once MontaCampos has made them; they are kept because
    // their colour marks a confirmed key.
    lblChave = findChild<QLabel*>(nfs() ? "lblCodigoLY" : "lblBanco");
    int linha = c.linha;
    if (!nfs()) {
        lblNomeBanco = CriaRotulo(this, "lblNomeBanco");
        grade->addWidget(lblNomeBanco, 0, 2, 1, 2);
    }
    if (edi() || x) {
        txtMoeda = CriaRotulo(this, "txtMoeda");
        grade->addWidget(new QLabel("Moeda", this), 0, 4);
        grade->addWidget(txtMoeda, 0, 5);
    }
    if (edi()) {
        // Same order as the column list in mostraRotulosBanco, which fills these labels by index.
        const char* nomes[] = {"lblUltRemessaCPA", "lblUltRetornoCPA", "lblUltRemessaCRB", "lblUltRetornoCRB"};
        const char* rotulos[] = {"Ult. Remessa CPA", "Ult. Retorno CPA", "Ult. Remessa CRB", "Ult. Retorno CRB"};
        for (int i = 0; i < 4; ++i) {
            sequencias_[i] = CriaRotulo(this, nomes[i]);
            grade->addWidget(new QLabel(rotulos[i], this), 1 + i, 4);
            grade->addWidget(sequencias_[i], 1 + i, 5);
        }
    }
    if (dda()) {
        lblUltRetorno = CriaRotulo(this, "lblUltRetorno");
        grade->addWidget(new QLabel("Ult. Retorno", this), 0, 4);
        grade->addWidget(lblUltRetorno, 0, 5);
    }
    if (x) {
        txtIniArq = c.texto("txtIniArq");
        txtFinArq = c.texto("txtFinArq");
        chkDelimitar = new QCheckBox("Campos delimitados", this);
        chkDelimitar->setObjectName("chkDelimitar");
        grade->addWidget(chkDelimitar, linha, 1, 1, 2);
        setDica(chkDelimitar, u("Selecione caso o lançamento a importar do extrato possua informações de tamanho variável "));
        ++linha;
        const CamposMontados d = MontaCampos(
            this, grade, linha,
            {{.nome = "txtDelimitador", .rotulo = "Delimitador", .largura = 1, .dica = "Informe o simbolo delimitador a ser usado para a separação da informação na importação do lançamento."}});
        txtDelimitador = d.texto("txtDelimitador");
        linha = d.linha;
    }
    const CamposMontados n = MontaCampos(this, grade, linha,
                                         {{.nome = N(x, "txtCódigoCampo", "txtCódigoCampoImpEx"), .rotulo = "Número", .largura = 2, .dica = "Informe o número do campo", .nomeRotulo = N(x, "lblCódigoCampo", "lblCódigoCampoImpEx")}});
    txtNumero = n.texto(N(x, "txtCódigoCampo", "txtCódigoCampoImpEx"));
    lblNumero = findChild<QLabel*>(u(N(x, "lblCódigoCampo", "lblCódigoCampoImpEx")));
    linha = n.linha;
    if (edi() || nfs()) {
        txtServico = c.lista("txtServiço");
        txtServico->addItems(edi() ? lay::ServicosEDI() : lay::ServicosNFS());
        // Adding items to an empty combo selects the first one, hence the reset to -1: the user
        // has to choose.
        txtServico->setCurrentIndex(-1);
        lblServico = findChild<QLabel*>(u("lblServiço"));
    }
    if (!x) {
        txtTipoLinha = c.lista("txtTipoLinha");
        txtTipoLinha->addItems(edi() ? lay::LinhasEDI() : nfs() ? lay::LinhasNFS()
                                                                : lay::LinhasDDA());
        txtTipoLinha->setCurrentIndex(-1);
        lblTipoLinha = findChild<QLabel*>("lblTipoLinha");
    }

    auto* quadro = new QGroupBox(u(def.quadro), this);
    auto* gq = new QGridLayout(quadro);
    grade->addWidget(quadro, linha, 0, 1, 6);
    // Three digits reach 999 and four reach 9999; whether the field ends within the line is
    // checked later by VerificaPosicao with limite().
    const int digitos = edi() || x ? 3 : 4;
    // The name has two controls, a text box and a list of known names. The list has no label of
    // its own, since the nature decides which of the two is shown (see escolheNatureza).
    QList<Campo> campos{
        {N(x, "txtNaturezaCampo", "txtNaturezaCampoImpEx"), "Natureza", 10, "Informe a Natureza do Campo", TipoCampo::Combo},
        {N(x, "txtNomeCampo", "txtNomeCampoImpEx"), "Nome", 14, "Informe o nome do Campo"},
        {N(x, "txtnomecombo1", "txtnomecombo2"), nullptr, 15, "Informe o nome do Campo", TipoCampo::Combo, nullptr, 2},
        {N(x, "txtPosiçãoCampo", "txtPosiçãoCampoImpEx"), "Posição", digitos,
         "Informe a posição inicial do Campo dentro da linha"},
        {N(x, "txtTamanhoCampo", "txtTamanhoCampoImpEx"), "Tamanho", digitos, "Informe o Tamanho do Campo"},
        {N(x, "txtTipoCampo", "txtTipoCampoImpEx"), "Tipo", 14, "Informe o Tipo do Campo", TipoCampo::Combo},
        {.nome = N(x, "txtConteúdoCampo", "txtConteúdoCampoImpEx"), .rotulo = "Conteúdo", .largura = 254, .dica = "Conteúdo do campo (Somente para campos fixos)", .colunas = 3}};
    // The LayoutNFS table is written without a Descricao column, so txtDescricao is null for that
    // family and has to be tested before use.
    if (!nfs())
        campos.push_back({.nome = "txtDescricao", .rotulo = "Descrição do conteúdo do campo", .largura = 50, .dica = "Informe a descrição do conteúdo do campo se desejar", .colunas = 3});
    const CamposMontados f = MontaCampos(this, gq, 0, campos);
    txtNatureza = f.lista(N(x, "txtNaturezaCampo", "txtNaturezaCampoImpEx"));
    txtNome = f.texto(N(x, "txtNomeCampo", "txtNomeCampoImpEx"));
    txtNomeLista = f.lista(N(x, "txtnomecombo1", "txtnomecombo2"));
    txtPosicao = f.texto(N(x, "txtPosiçãoCampo", "txtPosiçãoCampoImpEx"));
    txtTamanho = f.texto(N(x, "txtTamanhoCampo", "txtTamanhoCampoImpEx"));
    txtTipo = f.lista(N(x, "txtTipoCampo", "txtTipoCampoImpEx"));
    txtConteudo = f.texto(N(x, "txtConteúdoCampo", "txtConteúdoCampoImpEx"));
    if (!nfs()) txtDescricao = f.texto("txtDescricao");
    txtNatureza->addItems({"Fixo", u("Variável")});
    txtNatureza->setCurrentIndex(-1);
    QStringList tipos{u("Alfabético"), u("Alfanumérico"), u("Numérico")};
    if (nfs()) tipos << u("Variável");
    txtTipo->addItems(tipos);
    txtTipo->setCurrentIndex(-1);
    txtNomeLista->addItems(edi() ? lay::VocabularioEDI() : x   ? lay::VocabularioExtrato()
                                                       : nfs() ? lay::VocabularioNFS()
                                                               : lay::VocabularioDDA());
    txtNomeLista->setCurrentIndex(-1);
    ++linha;

    criaComentario(grade, criaBotoes(grade, linha, {.dicaIncluir = def.dicaIncluir, .dicaAlterar = def.dicaAlterar, .dicaExcluir = def.dicaExcluir, .navegacao = true, .porLinha = 4}), 6);
    auto* cmdCopia = CriaBotao(this, "cmdCopia", "&Copiar");
    grade->addWidget(cmdCopia, linha + 1, 4);
    connect(cmdCopia, &QPushButton::clicked, this, [this] { copia(); });
    navegacaoPropria([this] { navegaLeiaute(true); }, [this] { navegaLeiaute(false); });

    // The options are loaded here and not in verificaChave, because valida calls verificaChave as
    // well and a load there would overwrite the counts and the delimiter just typed, before they
    // are written.
    aoEnterFoca(txtChave, [this] {
        if (verificaChave() && extrato()) carregaOpcoes();
    });
    aoF2(txtChave, [this] {
        if (nfs())
            AbrePicker(txtChave, "frmGridAll", {.titulo = u("Selecione um Código de Layout"), .sql = "SELECT DISTINCT CodigoLY AS Codigo, ' ' AS Nome FROM LayoutNFS WHERE CodigoEmp = ? ORDER BY 1", .parametros = {empresa()}, .ordemTexto = true});
        else {
            db::Params p;
            AbrePicker(txtChave, "frmGridAll", "Selecione um Banco", ui::ListaBancos(empresa(), p), p);
        }
    });
    if (txtServico) {
        aoEnterFoca(txtServico, [this] { sequenciaChave(); });
        // `activated` follows the user's choice and is not sent by setCurrentIndex or
        // setCurrentText, so mostraLinha and limpa can set the combo without running the key
        // sequence.
        connect(txtServico, &QComboBox::activated, this, [this] { sequenciaChave(); });
    }
    if (txtTipoLinha) {
        aoEnterFoca(txtTipoLinha, [this] { sequenciaChave(); });
        connect(txtTipoLinha, &QComboBox::activated, this, [this] { sequenciaChave(); });
    }
    if (x) {
        aoEnterFoca(txtIniArq, [this] {
            if (verificaContagem(txtIniArq)) avanca(txtFinArq);
        });
        aoEnterFoca(txtFinArq, [this] {
            if (verificaContagem(txtFinArq)) avanca(chkDelimitar);
        });
        // Enter is turned into a click so that the handler below decides the next control.
        // `clicked`, unlike `toggled`, is not sent by setChecked, so loading the options moves no
        // focus.
        aoEnterFoca(chkDelimitar, [this] { chkDelimitar->click(); });
        connect(chkDelimitar, &QCheckBox::clicked, this, [this] {
            if (chkDelimitar->isChecked()) avanca(txtDelimitador);
            else avanca(txtNumero);
        });
        // With the box unchecked verificaDelimitador empties the text and accepts it, so the box
        // is tested again before moving on.
        aoEnterFoca(txtDelimitador, [this] {
            if (verificaDelimitador() && chkDelimitar->isChecked()) avanca(txtNumero);
        });
        // An empty number leaves the focus here without a message.
        aoEnterFoca(txtNumero, [this] {
            if (!txtNumero->text().trimmed().isEmpty() && verificaNumero()) avanca(txtNatureza);
        });
    } else {
        // sequenciaChave needs txtTipoLinha, which the statement register lacks; that is why the
        // branch above checks the number directly.
        aoEnterFoca(txtNumero, [this] { sequenciaChave(); });
    }
    aoEnterFoca(txtNatureza, [this] { escolheNatureza(); });
    connect(txtNatureza, &QComboBox::activated, this, [this] { escolheNatureza(); });
    aoEnterFoca(txtNome, [this] { avanca(txtPosicao); });
    aoEnterFoca(txtNomeLista, [this] { avanca(txtPosicao); });
    aoEnterFoca(txtPosicao, [this] { avanca(txtTamanho); });
    aoEnterFoca(txtTamanho, [this] { avanca(txtTipo); });
    aoEnterFoca(txtTipo, [this] { avanca(txtConteudo); });
    connect(txtTipo, &QComboBox::activated, this, [this] { avanca(txtConteudo); });
    // After the content and the description: on to the buttons once the key is
    // confirmed, else back to the key's first part after the bank.
    QLabel* confirmado = edi() || nfs() ? lblServico : x ? lblNumero
                                                         : lblTipoLinha;
    QWidget* volta = txtServico ? static_cast<QWidget*>(txtServico) : txtTipoLinha ? static_cast<QWidget*>(txtTipoLinha)
                                                                                   : txtNumero;
    // verificaNumero colours the labels together once the lookup went through, so one of them can
    // stand for the key parts after the bank or layout code. The palette is read when Enter is
    // pressed, not when the lambda is made.
    const auto vermelho = [confirmado] { return confirmado->palette().color(QPalette::WindowText) == Vermelho; };
    aoEnterFoca(txtConteudo, [this, vermelho, volta] {
        // Nfs has no description to visit, so a confirmed key leads straight to avancaParaGravar.
        if (nfs()) vermelho() ? avancaParaGravar() : avanca(volta);
        else avanca(vermelho() ? static_cast<QWidget*>(txtDescricao) : volta);
    });
    if (txtDescricao)
        aoEnterFoca(txtDescricao, [this, vermelho, volta] {
            if (vermelho()) avancaParaGravar();
            else avanca(volta);
        });
    ui::TiraAspasAoSair({txtConteudo});
    if (txtDescricao) ui::TiraAspasAoSair({txtDescricao});
    // Entering a key part: the key is to be confirmed again.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
        // The signal comes from the application and also reports focus changes in other windows;
        // comparing the pointer picks out this form's own controls.
        if (agora == txtChave) {
            DesabilitaBotoesCadastro(this);
            DefineCorTexto(lblChave, CorNormal);
        } else if (agora == txtNumero && extrato()) {
            DefineCorTexto(lblNumero, CorNormal);
        }
    });
    limpa();
}

QString RegistroLeiaute::tabela() const {
    switch (def_.familia) {
    case FamiliaLeiaute::Edi: return "LayOut";
    case FamiliaLeiaute::Extrato: return "LayoutEx";
    case FamiliaLeiaute::Nfs: return "LayoutNFS";
    case FamiliaLeiaute::Dda: return "LayoutDDA";
    }
    return {};
}

// The order matters: valoresChave lists its values in this same order, and the SQL of
// verificaNumero, escreve and navegaLeiaute pairs them by position. navegaLeiaute also drops the
// first entry, taking it to be the company.
QStringList RegistroLeiaute::chaves() const {
    if (edi() || nfs()) return {"CodigoEmp", colunaChave(), "CodigoServico", "CodigoLinha", "Codigo"};
    return {"CodigoEmp", "CodigoBanco", "CodigoLinha", "Codigo"};
}

// A number that NumeroCampo accepts goes in padded, "5" as "05", so that it matches the stored
// form. Otherwise the raw text is kept, which lets navigation start from a text that is no field
// number.
db::Params RegistroLeiaute::valoresChave() const {
    const QString numero = lay::NumeroCampo(txtNumero->text());
    const QString n = numero.isEmpty() ? txtNumero->text() : numero;
    if (edi() || nfs()) return {empresa(), txtChave->text(), servico_, linha_, n};
    return {empresa(), txtChave->text(), linha_, n};
}

QString RegistroLeiaute::empresa() const { return sessao().EmpresaCodigo; }

// Nfs has no bank: its code is cut or padded to two characters and accepted without a lookup. For
// the other families the bank must be registered. Success turns the label red and moves the focus
// to the next key part or option; valida calls this for the result and so causes that focus move
// too.
bool RegistroLeiaute::verificaChave() {
    if (nfs()) {
        if (txtChave->text().trimmed().isEmpty()) return Aviso(u("Código inválido, não pode ser brancos."), txtChave);
        txtChave->setText(SemAspas(txtChave->text()).leftJustified(2, ' ', true));
        DefineCorTexto(lblChave, Vermelho);
        avanca(txtServico);
        return true;
    }
    // Cleared before the checks, so that a refused bank does not leave the previous bank's name
    // beside it.
    if (lblNomeBanco) lblNomeBanco->clear();
    if (lblUltRetorno) lblUltRetorno->clear();
    if (txtChave->text().trimmed().isEmpty()) return Aviso(u("Banco inválido. Não pode estar em branco."), txtChave);
    txtChave->setText(CodigoBancoDigitado(txtChave->text()));
    // A failed lookup stops without the "not registered" message, since nothing is then known
    // about the bank.
    switch (Mostrado(ExisteBanco(empresa(), txtChave->text()))) {
    case Resposta::Falha: return false;
    case Resposta::Nao: return Aviso(u("Banco não cadastrado. Verifique e corrija."), txtChave);
    case Resposta::Sim: break;
    }
    mostraRotulosBanco();
    DefineCorTexto(lblChave, Vermelho);
    // The first control that exists is taken: the service for Edi, the line type for Dda, the
    // first line count for Extrato.
    avanca(txtServico ? static_cast<QWidget*>(txtServico) : txtTipoLinha ? static_cast<QWidget*>(txtTipoLinha)
                                                                         : txtIniArq);
    return true;
}

// The code is stored after the text is accepted, so a refusal keeps the earlier servico_. Dda and
// Extrato have no such combo and pass at once.
bool RegistroLeiaute::verificaServico() {
    if (!txtServico) return true;
    const lay::Codificado c = edi() ? lay::CodificaServicoEDI(txtServico->currentText())
                                    : lay::CodificaServicoNFS(txtServico->currentText());
    if (!c.aceito()) return Aviso(c.erro, txtServico);
    servico_ = c.codigo;
    return true;
}

// Must run after verificaServico: for Edi and Nfs the text is coded for the file kind in servico_,
// and a stale one would code it for the wrong kind. Without the combo, linha_ keeps the value set
// by the constructor.
bool RegistroLeiaute::verificaLinha() {
    if (!txtTipoLinha) return true;
    const QString t = txtTipoLinha->currentText();
    const lay::Codificado c = edi()   ? lay::CodificaLinhaEDI(servico_, t)
                              : nfs() ? lay::CodificaLinhaNFS(servico_, t)
                                      : lay::CodificaLinhaDDA(t);
    if (!c.aceito()) return Aviso(c.erro, txtTipoLinha);
    linha_ = c.codigo;
    return true;
}

// Walks the key from the service to the number and stops at the first part that is missing or
// refused. It starts again from the service on every call, because a changed service may no longer
// admit the line type chosen before. txtTipoLinha is used without a null test, so Extrato must not
// be wired to it.
void RegistroLeiaute::sequenciaChave() {
    if (!verificaServico()) return;
    avanca(txtTipoLinha);
    if (txtTipoLinha->currentText().trimmed().isEmpty()) return;
    if (!verificaLinha()) return;
    avanca(txtNumero);
    if (txtNumero->text().trimmed().isEmpty()) return;
    if (verificaNumero()) avanca(txtNatureza);
    else txtNumero->setFocus();
}

// Looks up the row of the current key through leChave and then marks the key parts as confirmed;
// on a bad number, or when leChave returns false, the labels keep their colour. For Dda the clause
// reads WHERE CodigoEmp = ? AND CodigoBanco = ? AND CodigoLinha = ? AND Codigo = ?, matched by
// position with valoresChave. The constructor also hands it to the base class as mostraAtual.
bool RegistroLeiaute::verificaNumero() {
    if (lay::NumeroCampo(txtNumero->text()).isEmpty())
        return Aviso(u("Número do campo inválido, deve estar entre 01 e 99."), txtNumero);
    QString onde;
    for (const QString& k : chaves()) onde += (onde.isEmpty() ? " WHERE " : " AND ") + k + " = ?";
    if (!leChave("SELECT * FROM " + tabela() + onde, valoresChave()))
        return false;
    for (QLabel* l : {lblServico, lblTipoLinha, lblNumero})
        if (l) DefineCorTexto(l, Vermelho);
    return true;
}

// Accepts one to three digits, 0 to 999. An empty box is refused, so "no lines to ignore" has to
// be typed as 0. The trimmed text is written back before the test, and gravaOpcoes later converts
// it with toInt.
bool RegistroLeiaute::verificaContagem(QLineEdit* campo) {
    const QString t = SemAspas(campo->text()).trimmed();
    campo->setText(t);
    if (t.isEmpty() || t.size() > 3 || !SoNumeros(t))
        return Aviso(u("Quantidade de linhas inválida. Verifique e corrija."), campo);
    return true;
}

// Without the check mark a delimiter has no meaning, so it is emptied and gravaOpcoes stores a
// blank; with it, the text must not be empty.
bool RegistroLeiaute::verificaDelimitador() {
    if (!chkDelimitar->isChecked()) {
        txtDelimitador->clear();
        return true;
    }
    if (txtDelimitador->text().isEmpty()) return Aviso(u("Simbolo delimitador deverá ser informado"), txtDelimitador);
    return true;
}

// A fixed field gets a typed name, any other nature one from the vocabulary list. The control
// being hidden keeps its text, but nomeCampo chooses by nature again, so that text is not stored.
void RegistroLeiaute::escolheNatureza() {
    const bool fixo = lay::NaturezaFixa(txtNatureza->currentText());
    txtNome->setVisible(fixo);
    txtNome->setEnabled(fixo);
    txtNomeLista->setVisible(!fixo);
    txtNomeLista->setEnabled(!fixo);
    avanca(fixo ? static_cast<QWidget*>(txtNome) : txtNomeLista);
}

// Fills the labels beside the bank code. Dda shows the name and the last return and leaves early,
// because it has no currency label and txtMoeda is null there. A read error is shown to the user
// but does not refuse the bank: verificaChave goes on, since these labels are not part of the key.
void RegistroLeiaute::mostraRotulosBanco() {
    if (dda()) {
        lblNomeBanco->setText(SemBrancosFinais(Mostrado(ObtemDescricaoBanco(empresa(), txtChave->text(), "N")).value_or(QString())));
        try {
            lblUltRetorno->setText(ObtemUltimoRetornoDDA(empresa(), txtChave->text()));
        } catch (const std::exception& e) {
            lblUltRetorno->clear();
            MostraErro(e, QString::fromUtf8(MsgErroUltimoRetornoDDA));
        }
        return;
    }
    lblNomeBanco->clear();
    txtMoeda->clear();
    for (QLabel* l : sequencias_)
        if (l) l->clear();
    try {
        db::Recordset rs = banco().snapshot("SELECT Nome, MOEDA FROM Banco WHERE CodigoEmp = ? AND Codigo = ?",
                                            {empresa(), txtChave->text()});
        if (!rs.eof()) {
            lblNomeBanco->setText(SemBrancosFinais(rs["Nome"].toString()));
            txtMoeda->setText(SemBrancosFinais(rs["MOEDA"].toString()));
        }
        if (!edi()) return;
        // Among the bank's accounts with GeraEDI = 'S' and at least one sequence other than zero,
        // the one with the latest DataAtual supplies the four labels. Without such an account they
        // stay empty from the clearing above.
        rs = banco().snapshot("SELECT SeqRemessaCPA, SeqRetornoCPA, SeqRemessa, SeqRetorno FROM Conta "
                              "WHERE CodigoEmp = ? AND CodigoBanco = ? AND GeraEDI = 'S' AND (SeqRemessaCPA <> 0 "
                              "OR SeqRetornoCPA <> 0 OR SeqRemessa <> 0 OR SeqRetorno <> 0) ORDER BY DataAtual DESC",
                              {empresa(), txtChave->text()});
        if (rs.eof()) return;
        const char* colunas[] = {"SeqRemessaCPA", "SeqRetornoCPA", "SeqRemessa", "SeqRetorno"};
        for (int i = 0; i < 4; ++i) sequencias_[i]->setText(Sequencia(rs[colunas[i]]));
    } catch (const std::exception& e) {
        MostraErro(e, edi() ? u("Erro na verificação do Banco e do último movimento de EDI bancário")
                            : u("Erro na verificação do Banco"));
    }
}

// The bank's options; a registered bank without them gets the defaults at once.
void RegistroLeiaute::carregaOpcoes() {
    // Defaults come first, so that a failed read or a bank without an options row shows 0, 0,
    // unchecked and no delimiter instead of the previous bank's values.
    txtIniArq->setText("0");
    txtFinArq->setText("0");
    chkDelimitar->setChecked(false);
    txtDelimitador->clear();
    try {
        db::Recordset rs = banco().snapshot("SELECT IniArq, FinArq, CamposDelimitados, Delimitador FROM LayoutDetEx "
                                            "WHERE CodigoEmp = ? AND CodigoBanco = ?",
                                            {empresa(), txtChave->text()});
        if (!rs.eof()) {
            txtIniArq->setText(QString::number(rs["IniArq"].toInt()));
            txtFinArq->setText(QString::number(rs["FinArq"].toInt()));
            chkDelimitar->setChecked(rs["CamposDelimitados"].toString() == "S");
            txtDelimitador->setText(rs["Delimitador"].toString().trimmed());
            return;
        }
        // Navigation gets here without passing through verificaChave, so the bank is checked
        // before a row is created for it.
        if (Mostrado(ExisteBanco(empresa(), txtChave->text())) != Resposta::Sim) return;
        banco().execute("INSERT INTO LayoutDetEx (CodigoEmp, CodigoBanco, IniArq, FinArq, CamposDelimitados, "
                        "Delimitador) VALUES (?, ?, 0, 0, 'N', ' ')",
                        {empresa(), txtChave->text()});
    } catch (const std::exception& e) {
        MostraErro(e, u("Erro na verificação do detalhe do Layout do Banco"));
    }
}

// Inside the write's transaction: the options go with the field row.
void RegistroLeiaute::gravaOpcoes() {
    // A blank stands for no delimiter, and carregaOpcoes trims it back to an empty text. A longer
    // text is cut to its first character.
    const QString delimitador = txtDelimitador->text().isEmpty() ? " " : txtDelimitador->text().left(1);
    const db::Params valores{txtIniArq->text().toInt(), txtFinArq->text().toInt(), chkDelimitar->isChecked() ? "S" : "N",
                             delimitador, empresa(), txtChave->text()};
    // No updated row means the bank has no options yet, so they are inserted. The INSERT lists its
    // columns in the order of the UPDATE's placeholders, company and bank last, which lets one
    // parameter list serve both.
    if (banco().execute("UPDATE LayoutDetEx SET IniArq = ?, FinArq = ?, CamposDelimitados = ?, Delimitador = ? "
                        "WHERE CodigoEmp = ? AND CodigoBanco = ?",
                        valores) == 0)
        banco().execute("INSERT INTO LayoutDetEx (IniArq, FinArq, CamposDelimitados, Delimitador, CodigoEmp, "
                        "CodigoBanco) VALUES (?, ?, ?, ?, ?, ?)",
                        valores);
}

// Stops at the first refusal and rewrites the texts to their stored form on the way. The key parts
// come first because servico_ and linha_ feed both the lookup and the overlap query. The position
// and size must be checked before the overlap test, which converts them with toInt; nature, type
// and content follow it.
bool RegistroLeiaute::valida() {
    if (!verificaChave()) return false;
    if (extrato() && (!verificaContagem(txtIniArq) || !verificaContagem(txtFinArq) || !verificaDelimitador()))
        return false;
    if (!verificaServico() || !verificaLinha()) return false;
    // A copy of the texts as typed, taken before the padding below; VerificaConteudo works on this
    // copy further down.
    const lay::CampoDigitado campo{txtNumero->text(), SemAspas(txtPosicao->text()),
                                   SemAspas(txtTamanho->text()), txtNatureza->currentText(),
                                   txtTipo->currentText(), SemAspas(txtConteudo->text())};
    // Maps the field named in a Falha to its control, so that the checks in leiautes need know
    // nothing of widgets. Numero and Nenhum both fall to the number box.
    const auto recusa = [&](const lay::Falha& f) {
        QWidget* alvo = txtNumero;
        switch (f.campo) {
        case lay::CampoLeiaute::Posicao: alvo = txtPosicao; break;
        case lay::CampoLeiaute::Tamanho: alvo = txtTamanho; break;
        case lay::CampoLeiaute::Natureza: alvo = txtNatureza; break;
        case lay::CampoLeiaute::Tipo: alvo = txtTipo; break;
        case lay::CampoLeiaute::Conteudo: alvo = txtConteudo; break;
        default: break;
        }
        return Aviso(f.mensagem, alvo);
    };
    if (const auto f = lay::VerificaPosicao(campo, limite())) return recusa(*f);
    txtNumero->setText(lay::NumeroCampo(txtNumero->text()));
    // 7 becomes "007" and 1200 stays "1200": three is a minimum width here, and toInt later reads
    // the value back unchanged.
    txtPosicao->setText(QString::number(txtPosicao->text().trimmed().toInt()).rightJustified(3, '0'));
    txtTamanho->setText(QString::number(txtTamanho->text().trimmed().toInt()).rightJustified(3, '0'));
    // The key as it stands now, typed over or not.
    if (!verificaNumero()) return false;
    // Of the four families Edi alone is tested for overlap, against the rows of the same bank,
    // file kind and line type.
    if (edi()) {
        std::vector<lay::PosicaoCampo> linha;
        try {
            db::Recordset rs = banco().snapshot("SELECT Codigo, Posicao, TAMANHO FROM LayOut WHERE CodigoEmp = ? AND "
                                                "CodigoBanco = ? AND CodigoServico = ? AND CodigoLinha = ? ORDER BY Posicao",
                                                {empresa(), txtChave->text(), servico_, linha_});
            for (; !rs.eof(); rs.moveNext())
                linha.push_back({rs["Codigo"].toString(), int(rs["Posicao"].toInt()), int(rs["TAMANHO"].toInt())});
        } catch (const std::exception& e) {
            FalhaLeitura(e);
            return false;
        }
        // When a field is being altered, its own stored row is in the list as well. The number and
        // the flag let Sobrepoe treat it differently from a new field that starts at an occupied
        // position.
        if (lay::Sobrepoe(linha, txtNumero->text(), txtPosicao->text().toInt(), txtTamanho->text().toInt(),
                          operacao() == Operacao::Inclusao))
            return Aviso(u("Posição informada já definida no layout, verifique e corrija."), txtPosicao);
    }
    if (const auto f = lay::VerificaConteudo(campo, nfs())) return recusa(*f);
    // The widths 14, 254 and 50 repeat those given to the controls in the constructor, so both
    // places change together.
    txtNome->setText(AjustaLargura(SemAspas(txtNome->text()), 14));
    txtConteudo->setText(AjustaLargura(SemAspas(txtConteudo->text()), 254));
    if (txtDescricao) txtDescricao->setText(AjustaLargura(SemAspas(txtDescricao->text()), 50));
    return true;
}

// Chooses by nature and not by which control is visible, so a leftover text in the other control
// is not stored.
QString RegistroLeiaute::nomeCampo() const {
    return lay::NaturezaFixa(txtNatureza->currentText()) ? txtNome->text() : txtNomeLista->currentText();
}

// Expects texts that valida has accepted, since toInt converts them here without a check. A
// deletion leaves early: it removes the field's row and keeps the bank's options in LayoutDetEx,
// which serve its other fields too.
void RegistroLeiaute::escreve(Operacao op) {
    const db::Params k = valoresChave();
    QString onde;
    for (const QString& c : chaves()) onde += (onde.isEmpty() ? " WHERE " : " AND ") + c + " = ?";
    if (op == Operacao::Exclusao) {
        banco().execute("DELETE FROM " + tabela() + onde, k);
        return;
    }
    if (extrato()) gravaOpcoes();
    // Must follow the order of `colunas` below; the description, where the table has one, goes
    // between Tipo and CONTEUDO.
    db::Params dados{nomeCampo(), txtPosicao->text().toInt(), txtTamanho->text().toInt(),
                     lay::CodigoNatureza(txtNatureza->currentText()), lay::CodigoTipo(txtTipo->currentText(), nfs())};
    if (txtDescricao) dados.push_back(txtDescricao->text());
    dados.push_back(txtConteudo->text());
    const QString colunas = nfs() ? "Nome, Posicao, TAMANHO, NATUREZA, Tipo, CONTEUDO"
                                  : "Nome, Posicao, TAMANHO, NATUREZA, Tipo, Descricao, CONTEUDO";
    if (op == Operacao::Inclusao) {
        db::Params valores = k;
        // Key first, then data, as in the column list of the INSERT. An Edi row has 5 + 7 = 12
        // values and so gets 12 placeholders.
        valores.insert(valores.end(), dados.begin(), dados.end());
        QString marcas;
        for (size_t i = 0; i < valores.size(); ++i) marcas += i ? ", ?" : "?";
        banco().execute("INSERT INTO " + tabela() + " (" + chaves().join(", ") + ", " + colunas + ") VALUES (" + marcas +
                            ")",
                        valores);
        return;
    }
    QString sets = colunas;
    // "Nome, Posicao, ..." becomes "Nome = ?, Posicao = ?, ..."; the last column has no comma
    // after it and gets its " = ?" when the statement is joined. This relies on exactly one blank
    // after each comma in `colunas`.
    sets.replace(", ", " = ?, ");
    // Here the key follows the data, the reverse of the insertion, because WHERE comes after SET.
    dados.insert(dados.end(), k.begin(), k.end());
    banco().execute("UPDATE " + tabela() + " SET " + sets + " = ?" + onde, dados);
}

// Nothing is cleared here after an insertion. An alteration empties the field's data but keeps its
// number, and a deletion clears the number too. In each case the focus returns to the number, with
// bank, service and line type left for the next field.
void RegistroLeiaute::aposGravar(Operacao op, bool gravou) {
    FrmCadastro::aposGravar(op, gravou);
    if (op != Operacao::Inclusao) limpaCampos(op == Operacao::Exclusao);
    txtNumero->setFocus();
}

// Fills the form from a stored row and takes servico_ and linha_ from it, so that the next key is
// built from this row. servico_ must be set before the line text is looked up, since TextoLinhaEDI
// reads the same code differently for collection and payments.
void RegistroLeiaute::mostraLinha(const db::Recordset& rs) {
    txtChave->setText(rs[colunaChave()].toString());
    linha_ = rs["CodigoLinha"].toString();
    if (edi() || nfs()) {
        servico_ = rs["CodigoServico"].toString();
        txtServico->setCurrentText(edi() ? lay::TextoServicoEDI(servico_) : lay::TextoServicoNFS(servico_));
    }
    if (txtTipoLinha)
        txtTipoLinha->setCurrentText(edi()   ? lay::TextoLinhaEDI(servico_, linha_)
                                     : nfs() ? lay::TextoLinhaNFS(linha_)
                                             : lay::TextoLinhaDDA(linha_));
    txtNumero->setText(rs["Codigo"].toString());
    txtPosicao->setText(QString::number(rs["Posicao"].toInt()));
    txtTamanho->setText(QString::number(rs["TAMANHO"].toInt()));
    const QString natureza = rs["NATUREZA"].toString();
    txtNatureza->setCurrentText(lay::TextoNatureza(natureza));
    const bool fixo = natureza == "F";
    // The name goes to the control that fits the nature and the other one is emptied. The
    // visibility then follows the same rule as in escolheNatureza, but without moving the focus.
    txtNome->setText(fixo ? SemBrancosFinais(rs["Nome"].toString()) : QString());
    txtNomeLista->setCurrentText(fixo ? QString() : rs["Nome"].toString());
    txtNome->setVisible(fixo);
    txtNome->setEnabled(fixo);
    txtNomeLista->setVisible(!fixo);
    txtNomeLista->setEnabled(!fixo);
    txtTipo->setCurrentText(lay::TextoTipo(rs["Tipo"].toString(), nfs()));
    txtConteudo->setText(nfs() ? rs["CONTEUDO"].toString().trimmed() : SemBrancosFinais(rs["CONTEUDO"].toString()));
    if (txtDescricao) txtDescricao->setText(SemBrancosFinais(rs["Descricao"].toString()));
}

// Empties the field's data and, when asked, its number, leaving bank, service and line type in
// place. Both name controls stay hidden and disabled until a nature is chosen or a row is shown.
void RegistroLeiaute::limpaCampos(bool numero) {
    if (numero) txtNumero->clear();
    txtNome->clear();
    txtNomeLista->setCurrentIndex(-1);
    txtNomeLista->setEditText(QString());
    for (QWidget* w : {static_cast<QWidget*>(txtNome), static_cast<QWidget*>(txtNomeLista)}) {
        w->hide();
        w->setEnabled(false);
    }
    for (QLineEdit* e : {txtPosicao, txtTamanho, txtConteudo, txtDescricao})
        if (e) e->clear();
    for (QComboBox* cb : {txtNatureza, txtTipo}) {
        cb->setCurrentIndex(-1);
        cb->setEditText(QString());
    }
}

// Returns the window to its opening state; the constructor ends with it. Optional controls are
// tested for null, so one body serves the four families. Moving the focus to txtChave can also set
// off the focusChanged handler, which agrees with what is done here: buttons disabled, label in
// the normal colour.
void RegistroLeiaute::limpa() {
    DesabilitaBotoesCadastro(this);
    txtChave->clear();
    if (lblNomeBanco) lblNomeBanco->clear();
    if (txtMoeda) txtMoeda->clear();
    if (lblUltRetorno) lblUltRetorno->clear();
    for (QLabel* l : sequencias_)
        if (l) l->clear();
    for (QLabel* l : {lblChave, lblServico, lblTipoLinha, lblNumero})
        if (l) DefineCorTexto(l, CorNormal);
    for (QComboBox* cb : {txtServico, txtTipoLinha})
        if (cb) {
            cb->setCurrentIndex(-1);
            cb->setEditText(QString());
        }
    if (!extrato()) servico_.clear(), linha_.clear();
    if (extrato()) {
        txtIniArq->setText("0");
        txtFinArq->setText("0");
        chkDelimitar->setChecked(false);
        txtDelimitador->clear();
    }
    limpaCampos(true);
    esqueceCarregada();
    txtChave->setFocus();
}

// The company's rows in the order of their key; past either end the walk
// starts again from the other end once.
void RegistroLeiaute::navegaLeiaute(bool anterior) {
    if (nfs()) txtChave->setText(SemAspas(txtChave->text()).leftJustified(2, ' ', true));
    else txtChave->setText(CodigoBancoDigitado(txtChave->text()));
    txtNumero->setText(SemAspas(txtNumero->text()).leftJustified(2, '0', true));
    // CodigoEmp is tested for equality and so stays out of the compared columns; valoresChave
    // still supplies it first, for the first placeholder.
    QStringList colunas = chaves().mid(1);
    QString marcas;
    for (qsizetype i = 0; i < colunas.size(); ++i) marcas += i ? ", ?" : "?";
    QStringList ordem = colunas;
    // In SQL, DESC applies to a single column, so it is added to them one by one. With it the
    // first row read is the nearest one before the key, not the first of the company.
    if (anterior)
        for (QString& o : ordem) o += " DESC";
    // The comparison is decided by the first column that differs. For Dda, the rows after ('001',
    // '1', '05') include ('001', '1', '06') and ('001', '2', '01'). The same statement serves the
    // first read and the one that starts again from the other end.
    const QString sql = "SELECT * FROM " + tabela() + " WHERE CodigoEmp = ? AND (" + colunas.join(", ") + ") " +
                        (anterior ? "<" : ">") + " (" + marcas + ") ORDER BY " + ordem.join(", ");
    const auto le = [&](const db::Params& k) { return banco().snapshot(sql, k); };
    try {
        db::Recordset rs = le(valoresChave());
        if (rs.eof()) {
            if (anterior) {
                txtChave->setText(nfs() ? "ZZ" : "999");
                txtNumero->setText("99");
                db::Params k = valoresChave();
                // Skips the company, the bank or layout code and, at the end, the number; what
                // lies between is the service, where there is one, and the line type. "ZZ" sorts
                // after codes such as "1" or "9", so the strict "<" can reach the last rows. For
                // Edi the key becomes company, 999, ZZ, ZZ, 99.
                for (size_t i = 2; i + 1 < k.size(); ++i) k[i] = QString("ZZ");
                rs = le(k);
                if (rs.eof()) txtNumero->clear();
            } else {
                txtChave->clear();
                txtNumero->clear();
                db::Params k{empresa()};
                // Empty texts sort before the stored codes, so ">" starts at the company's first
                // row.
                for (qsizetype i = 0; i < colunas.size(); ++i) k.push_back(QString());
                rs = le(k);
            }
        }
        // If the second read was empty as well, no row is shown.
        if (!rs.eof()) mostraCarregada([&] { mostraLinha(rs); });
    } catch (const std::exception& e) {
        FalhaLeitura(e);
        return;
    }
    DesabilitaBotoesCadastro(this);
    // Labels and options are not part of the layout row and are read apart. The code is empty here
    // when a forward walk found nothing, and there is then no bank to read them for. carregaOpcoes
    // may also write, when the bank has no options row yet.
    if (!nfs() && !txtChave->text().isEmpty()) mostraRotulosBanco();
    if (extrato() && !txtChave->text().isEmpty()) carregaOpcoes();
    txtNumero->setFocus();
}

void RegistroLeiaute::copia() { ui::AbreCopiador(this, QString::fromUtf8(def_.chaveCopia), QString::fromUtf8(def_.tituloCopia)); }

// F3 is taken over for the whole form: the result is true even where no list opens, so the base
// class does not see the key. Other keys go on to it.
bool RegistroLeiaute::teclaPrevia(QKeyEvent* evento, QWidget* controle) {
    if (evento->key() == Qt::Key_F3) {
        if (controle == txtChave && !nfs()) {
            // EXISTS lists a bank once, however many fields its layout has. Dda looks in BancoDDA
            // and not in LayoutDDA, so a bank that has DDA data but no layout fields yet is listed
            // as well.
            db::Params p{empresa()};
            AbrePicker(controle, "frmGridAll", "Selecione um Banco",
                       ui::ListaPorTexto("SELECT Banco.Codigo AS Codigo, Banco.Nome AS NOME FROM Banco WHERE "
                                         "Banco.CodigoEmp = ? AND EXISTS (SELECT 1 FROM " +
                                             (dda() ? QString("BancoDDA") : tabela()) +
                                             " L WHERE L.CodigoEmp = Banco.CodigoEmp AND L.CodigoBanco = Banco.Codigo)",
                                         "Banco.Codigo", p),
                       p);
        }
        return true;
    }
    return FrmCadastro::teclaPrevia(evento, controle);
}

namespace {

// The definitions are filled by position, so a member added to DefLeiaute has to be put in the
// right place in the four of them. They are objects at namespace scope because Janela takes them
// as reference template arguments, which a local object could not be.
const DefLeiaute Edi{"frmTabLayEDI", "Cadastro de Layout para EDI Bancário", "11321", FamiliaLeiaute::Edi, "LAYOUT",
                     "LAYOUT DE EDI BANCOS",
                     "Informe o Código do Banco. F2 - Consulta Bancos. F3 - Consulta Bancos com EDI",
                     "Incluir um novo campo no Layout de Transferência de Dados",
                     "Alterar os dados de registro do Layout Transferência de Dados",
                     "Excluir um campo do Layout Transferência de Dados", "Dados dos Campos  "};
const DefLeiaute Extrato{"frmTabLayEXT", "Cadastro de Layout para Importação de Extrato Bancário", "11322",
                         FamiliaLeiaute::Extrato, "LAYOUTEX", "LAYOUT DE IMPORTAÇÃO DE EXTRATO",
                         "Informe o Código do Banco. F2 - Consulta Bancos. F3 - Consulta Bancos com Layout de "
                         "Importação de Extrato",
                         "Incluir um novo campo no Layout de Importação de Extrato Bancário",
                         "Alterar os dados de registro do Layout de Importação de Extrato Bancário",
                         "Excluir um campo do Layout de Importação de Extrato Bancário",
                         "Dados dos Campos do registro no Extrato  "};
const DefLeiaute Nfs{"frmTabLayNF", "Cadastro de Lay Out para EDI de Notas Fiscais de Serviço", "1141232",
                     FamiliaLeiaute::Nfs, "LAYOUTNFS", "LAYOUT DE REMESSA DE NFS-e",
                     "Informe o código do layout. F2 - Consulta Códigos", "Incluir um novo campo no Layout de NFS-e",
                     "Alterar os dados de um campo no Layout de NFS-e.", "Excluir um campo no Layout de NFS-e.",
                     "Dados dos Campos  "};
const DefLeiaute Dda{"frmTabLayDDA", "Cadastro de Layout para EDI de DDA", "11323", FamiliaLeiaute::Dda, "LAYOUTDDA",
                     "LAYOUT DE IMPORTAÇÃO DE DDA",
                     "Informe o Código do Banco. F2 - Consulta Bancos. F3 - Consulta Bancos com DDA",
                     "Incluir um novo campo no Layout de DDA", "Alterar os dados de um campo no Layout de DDA.",
                     "Excluir um campo no Layout de DDA.", "Dados dos Campos  "};

// Gives a definition a window class of its own that can be built from a parent alone, since
// RegisterForm is handed just a type and a name.
template <const DefLeiaute& D>
class Janela : public RegistroLeiaute {
public:
    explicit Janela(QWidget* parent = nullptr) : RegistroLeiaute(D, parent) {}
};

// The names repeat those that open the definitions, which the constructor uses as object names; a
// renamed window has to change in both places.
const RegisterForm<Janela<Edi>> registraEdi("frmTabLayEDI");
const RegisterForm<Janela<Extrato>> registraExtrato("frmTabLayEXT");
const RegisterForm<Janela<Nfs>> registraNfs("frmTabLayNF");
const RegisterForm<Janela<Dda>> registraDda("frmTabLayDDA");

} // namespace

} // namespace zeko::registers
