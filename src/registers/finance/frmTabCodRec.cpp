// The service codes of the service invoice per state and municipality: the
// groups, the federal codes in a group and the municipal codes under a federal
// code, three registers of one shape. A key is state, municipality and code;
// a parent is always one of the same state and municipality.
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Formulario.h"
#include "common/ui/FrmCadastro.h"
#include "common/ui/Grade.h"
#include "common/ui/Satelite.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "registers/finance/CodigosServico.h"
#include "registers/finance/CodigosServicoJanela.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace zeko::registers {
namespace {

using namespace zeko::ui;
namespace sv = servicos;

// Edits three linked code tables through one window class: JanelaCodigoServico receives a
// DefNivel, and whether its level names a parent table decides if the parent field, the parent's
// description and the Copy button exist. The user works down the key fields; a passed key check
// paints its label red and moves on, and entering a key field again takes the write buttons away.
// Saving goes through the overrides valida, preparaGravacao and escreve, and sv::Grava writes the
// row. The grid is read for the state and municipality now in the fields, so the fields have to be
// set before carregaGrade runs.
const QColor Vermelho(Qt::red);
const char* const MsgCodigoInvalido = "Código de serviço inválido, deverá ser informado.";

// Texts and level of one register. nivel is a reference, so building a constant only binds it to
// the level object; tables and widths are read when a window is constructed. The last three texts
// are used when the level has a parent table, so the two must agree: a level with tabelaPai needs
// all three, one without may leave them null.
struct DefNivel {
    const char* nome;
    const char* titulo;
    const char* funcao;
    const sv::Nivel& nivel;
    const char* rotuloPai; // nullptr: no parent
    const char* dicaPai;
    const char* colunaPai;
};

// txtGrupo and txtDescServFed exist in levels with a parent, cmdCopia in the level without one.
// Code that touches them asks temPai or tests the pointer first, or is reached from a call that
// did, as verificaPai is; a new use has to keep to this or it meets a null pointer.
class JanelaCodigoServico : public FrmCadastro {
public:
    JanelaCodigoServico(const DefNivel& def, QWidget* parent) : FrmCadastro(parent), def_(def), n_(def.nivel) {
        setObjectName(def.nome);
        setCodigoAjuda(def.funcao);
        setWindowTitle(LegendaJanela(u(def.titulo)));
        // The names in chaves and the values returned by chave() stand in the same order: state,
        // municipality, code. Change one and the other has to follow.
        defineRegistro({.tabela = n_.tabela,
                        .chaves = {"Estado", "Cidade", "CodNFSE"},
                        .chave = [this] { return chave(); },
                        .mostraAtual = [this] { verificaCodigo(); },
                        .aposGravar =
                            [this](Operacao, bool) {
                                // The reload is explicit because setFocus on a txtCodigo that
                                // already has the focus raises no focusChanged, and the handler
                                // below would then not refresh the rows after the write.
                                carregaGrade();
                                txtCodigo->setFocus();
                            },
                        .msgExclusao = u("Código de serviço não pode ser excluído, há registros associados a ele."),
                        .pontoBloqueioExclusao = true});
        auto* lay = new QGridLayout(this);
        QList<Campo> campos{
            {.nome = "txtCódigo", .rotulo = "UF", .largura = 2, .dica = "Sigla da Unidade de Federação, F2 - Consulta UFs.", .nomeRotulo = "lblCódigo"},
            {.nome = "txtMunicipio", .rotulo = "Município", .largura = 30, .dica = "Descrição Abreviada do Município, F2 - Consulta Municípios na UF informada", .nomeRotulo = "lblMunicipio"},
            {.nome = "txtCodNFSe", .rotulo = "Código do Serviço", .largura = n_.largura, .dica = "Informe o código do serviço, F2 - Consulta Códigos do Serviços", .nomeRotulo = "lblCodNFSe"}};
        if (temPai())
            campos.push_back({.nome = "txtGrupo", .rotulo = def.rotuloPai, .largura = n_.larguraPai, .dica = def.dicaPai, .nomeRotulo = "Label1"});
        const CamposMontados c = MontaCampos(this, lay, 0, campos);
        Liga(c, &txtCodigo, "txtCódigo", &txtMunicipio, "txtMunicipio", &txtCodNFSe, "txtCodNFSe", &lblCodigo,
             "lblCódigo", &lblMunicipio, "lblMunicipio", &lblCodNFSe, "lblCodNFSe");
        if (temPai()) txtGrupo = c.texto("txtGrupo");
        int linha = c.linha;
        lay->addWidget(CriaRotulo(this, "lblDescrição", "Descrição"), linha, 0, Qt::AlignTop);
        txtDescricao = textoLongo("txtDescrição");
        setDica(txtDescricao, u("Descrição do código de serviço"));
        lay->addWidget(txtDescricao, linha++, 1, 1, 3);
        if (temPai()) {
            txtDescServFed = textoLongo("txtDescServFed");
            txtDescServFed->setReadOnly(true);
            txtDescServFed->setFocusPolicy(Qt::NoFocus);
            lay->addWidget(txtDescServFed, linha++, 1, 1, 3);
        }
        grdconsulta = criaGrade(lay, linha++, 4,
                                u("Selecione o registro para alteração, a coluna para ordenação. F2-Copia seleção"));
        QList<CampoGrade> mapa{{.coluna = 0, .controle = txtCodigo},
                               {.coluna = 1, .controle = txtMunicipio},
                               {.coluna = 2, .controle = txtCodNFSe}};
        if (temPai()) mapa.append({.coluna = 3, .controle = txtGrupo});
        // The index is taken before the entry is appended, so it equals the number of columns
        // mapped so far: 3 for groups, 4 where txtGrupo has taken column 3.
        mapa.append({.coluna = int(mapa.size()), .controle = txtDescricao});
        defineGradeCampos(grdconsulta, mapa);
        int fim = criaBotoes(lay, linha, {.dicaIncluir = "Incluir um novo Código de serviço", .dicaAlterar = "Alterar a descrição de um código de serviço", .dicaExcluir = "Excluir um Código de serviço", .navegacao = true, .porLinha = 4});
        // Copying starts from the groups alone. In the other two registers cmdCopia stays null.
        if (!temPai()) {
            cmdCopia = new QPushButton(u("&Copiar"), this);
            cmdCopia->setObjectName("cmdCopia");
            lay->addWidget(cmdCopia, fim - 1, 3);
            connect(cmdCopia, &QPushButton::clicked, this, [this] { copia(); });
        }
        criaComentario(lay, fim, 4);
        navegacaoPropria([this] { navegaCodigo(true); }, [this] { navegaCodigo(false); });

        aoEnter(txtCodigo, [this] { return verificaEstado(); });
        aoEnter(txtMunicipio, [this] { return verificaMunicipio(); });
        aoEnter(txtCodNFSe, [this] { return verificaCodigo(); });
        if (temPai()) aoEnter(txtGrupo, [this] { return verificaPai(); });
        aoEnterFoca(txtDescricao, [this] { FocaPrimeiroHabilitado({cmdIncluir, cmdAlterar, cmdFim}); });
        // qApp reports focus changes of the whole application, other windows included, so the
        // handler compares pointers and ignores the rest. With this as the context object the
        // connection ends when the window is destroyed. Leaving the description passes it through
        // SemAspas. Entering a key field disables writing, since a key that may change has to be
        // checked again before a save.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* antes, QWidget* agora) {
            if (antes == txtDescricao) txtDescricao->setPlainText(SemAspas(txtDescricao->toPlainText()));
            const QColor normal = palette().color(QPalette::ButtonText);
            if (agora == txtCodigo) {
                desabilitaGravacao();
                // The other key parts depend on the state, so going back to it unmarks all three
                // labels; going back to the municipality or the code unmarks that one label.
                for (QLabel* l : {lblCodigo, lblMunicipio, lblCodNFSe}) DefineCorTexto(l, normal);
                carregaGrade();
            } else if (agora == txtMunicipio) {
                desabilitaGravacao();
                DefineCorTexto(lblMunicipio, normal);
            } else if (agora == txtCodNFSe) {
                desabilitaGravacao();
                DefineCorTexto(lblCodNFSe, normal);
            }
        });
        aoF2(txtCodigo, [this] { sv::ConsultaEstados(txtCodigo); });
        aoF2(txtMunicipio, [this] { sv::ConsultaMunicipios(txtMunicipio, txtCodigo); });
        aoF2(txtCodNFSe, [this] { consultaCodigos(txtCodNFSe, n_.tabela); });
        if (temPai()) aoF2(txtGrupo, [this] { consultaCodigos(txtGrupo, n_.tabelaPai); });
        LigaGrade(
            grdconsulta, this, [this](int coluna) { OrdenaColunaGrade(*grdconsulta, coluna, ascendente_); },
            [this](int r) { escolheLinha(r); });
        // No key has been checked yet, so nothing may be written. The fields are still empty, and
        // the first load therefore shows headings without rows.
        desabilitaGravacao();
        carregaGrade();
    }

protected:
    // Each part is brought to its column's width, in the same way as escreve does it, so that the
    // key searched and the key written are the same text.
    db::Params chave() const override { return {estado(), cidade(), AjustaLargura(txtCodNFSe->text(), n_.largura)}; }

    // Repeats the checks of Enter in key order and stops at the first that fails. The order
    // matters: the municipality is checked together with the state, and the code and the parent
    // are looked up under both. The description is fitted to its column before any check runs.
    bool valida() override {
        txtDescricao->setPlainText(AjustaLargura(SemAspas(txtDescricao->toPlainText()), sv::LarguraDescricao));
        if (!verificaEstado() || !verificaMunicipio() || !verificaCodigo()) return false;
        return !temPai() || verificaPai();
    }

    void preparaGravacao(Operacao) override { desabilitaGravacao(); }

    // Anything that is neither inclusion nor alteration is written as a deletion. A refusal comes
    // back from sv::Grava as a result value: SemPai warns on the parent field, EmUso shows the
    // message for a refused deletion.
    void escreve(Operacao op) override {
        const sv::Escrita e = op == Operacao::Inclusao    ? sv::Escrita::Inclui
                              : op == Operacao::Alteracao ? sv::Escrita::Altera
                                                          : sv::Escrita::Exclui;
        const QString pai = temPai() ? AjustaLargura(txtGrupo->text(), n_.larguraPai) : QString();
        switch (sv::Grava(n_, e, estado(), cidade(), AjustaLargura(txtCodNFSe->text(), n_.largura), pai,
                          AjustaLargura(txtDescricao->toPlainText(), sv::LarguraDescricao))) {
        case sv::Resultado::Feito:
            break;
        case sv::Resultado::SemPai:
            Aviso(u(MsgCodigoInvalido), txtGrupo);
            break;
        case sv::Resultado::EmUso:
            msgBox(msgExclusaoRecusada(), MsgButtons::Ok, MsgIcon::Exclamation);
            break;
        }
    }

    // Trailing blanks are dropped for display; AjustaLargura brings the values back to column
    // width when they are used as a key or written.
    void mostraLinha(const db::Recordset& rs) override {
        txtCodigo->setText(SemBrancosFinais(rs["Estado"].toString()));
        txtMunicipio->setText(SemBrancosFinais(rs["Cidade"].toString()));
        txtCodNFSe->setText(SemBrancosFinais(rs["CodNFSE"].toString()));
        if (temPai()) txtGrupo->setText(SemBrancosFinais(rs["Grupo"].toString()));
        txtDescricao->setPlainText(SemBrancosFinais(rs["Descricao"].toString()));
        if (temPai()) {
            // verificaPai is reused to look up and show the parent's description for this row. v
            // lives to the end of the block and so covers the whole check, including the avanca
            // that closes it.
            EmValidacao v(this);
            verificaPai();
        }
    }

    // The inner block ends the life of Ampulheta before the grid is loaded. The key fields must be
    // empty by then, because carregaGrade reads them and skips the query when they are blank. The
    // label colours are reset here as well, since the focus handler does so only if the focus
    // really moves to txtCodigo.
    void limpa() override {
        {
            Ampulheta a;
            desabilitaGravacao();
            grdconsulta->setEnabled(false);
            grdconsulta->hide();
            const QColor normal = palette().color(QPalette::ButtonText);
            for (QLabel* l : {lblCodigo, lblMunicipio, lblCodNFSe}) DefineCorTexto(l, normal);
            for (QLineEdit* e : {txtCodigo, txtMunicipio, txtCodNFSe}) e->clear();
            if (temPai()) {
                txtGrupo->clear();
                txtDescServFed->clear();
            }
            txtDescricao->clear();
        }
        carregaGrade();
        txtCodigo->setFocus();
    }

private:
    // The level's table name decides, not the null texts in DefNivel.
    bool temPai() const { return !n_.tabelaPai.isEmpty(); }
    QString estado() const { return AjustaLargura(txtCodigo->text(), sv::LarguraEstado); }
    QString cidade() const { return AjustaLargura(txtMunicipio->text(), sv::LarguraCidade); }

    // Builds a box four text lines high in which Tab moves to the next field instead of entering a
    // tab character.
    QPlainTextEdit* textoLongo(const char* nome) {
        auto* t = new QPlainTextEdit(this);
        t->setObjectName(u(nome));
        t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        t->setTabChangesFocus(true);
        t->setFixedHeight(t->fontMetrics().height() * 4);
        // The column holds 4000 characters: a longer paste is cut there.
        connect(t, &QPlainTextEdit::textChanged, this, [t] {
            const QString s = t->toPlainText();
            if (s.size() <= sv::LarguraDescricao) return;
            // setPlainText raises textChanged again, so this handler runs a second time from
            // within itself. With 4005 characters the first run cuts to 4000, and the nested run
            // finds 4000 within the limit and returns. The replacement also puts the cursor at the
            // start, hence the move to the end.
            t->setPlainText(s.left(sv::LarguraDescricao));
            t->moveCursor(QTextCursor::End);
        });
        return t;
    }

    // cmdCopia is treated apart from the register buttons. verificaCodigo is the one place that
    // enables it, so a copy needs a code that has been checked since a key field was last entered.
    void desabilitaGravacao() {
        DesabilitaBotoesCadastro(this);
        if (cmdCopia) cmdCopia->setEnabled(false);
    }

    // Red marks a key part that passed, not an error. The grid is reloaded on both outcomes,
    // because the typed state may no longer be the one its rows belong to; the focus moves on only
    // after a pass.
    bool verificaEstado() {
        erroEstado_ = !sv::ConfereEstado(txtCodigo);
        if (!erroEstado_) DefineCorTexto(lblCodigo, Vermelho);
        carregaGrade();
        if (!erroEstado_) avanca(txtMunicipio);
        return !erroEstado_;
    }

    // The state field is an input of this check, so the state has to be settled first. valida and
    // the order of the fields under Enter both respect that.
    bool verificaMunicipio() {
        erroMunicipio_ = !sv::ConfereMunicipio(txtCodigo, txtMunicipio);
        if (!erroMunicipio_) DefineCorTexto(lblMunicipio, Vermelho);
        carregaGrade();
        if (!erroMunicipio_) avanca(txtCodNFSe);
        return !erroMunicipio_;
    }

    // The text goes back into the field fitted to its width before chave() reads it for the query.
    // A table name cannot be bound as a parameter, so it comes from the level, and just the three
    // key values are passed for the question marks. When leChave returns false the method leaves
    // before the label turns red or cmdCopia is enabled.
    bool verificaCodigo() {
        erroCodigo_ = true;
        if (txtCodNFSe->text().trimmed().isEmpty()) return Aviso(u(MsgCodigoInvalido), txtCodNFSe);
        txtCodNFSe->setText(AjustaLargura(SemAspas(txtCodNFSe->text()), n_.largura));
        if (!leChave("SELECT * FROM " + n_.tabela + " WHERE Estado = ? AND Cidade = ? AND CodNFSE = ?", chave()))
            return false;
        if (cmdCopia) cmdCopia->setEnabled(true);
        erroCodigo_ = false;
        DefineCorTexto(lblCodNFSe, Vermelho);
        // QLineEdit and QPlainTextEdit pointers have no common type for the conditional operator,
        // so one side is cast to QWidget and the other converts to it.
        avanca(temPai() ? static_cast<QWidget*>(txtGrupo) : txtDescricao);
        return true;
    }

    // The shown description is cleared first, so that a blank, unknown or unreadable parent leaves
    // no text of the former one behind. The typed code is fitted to larguraPai rather than
    // largura, because it is a key of the parent's table.
    bool verificaPai() {
        erroPai_ = true;
        txtDescServFed->clear();
        if (txtGrupo->text().trimmed().isEmpty()) return Aviso(u(MsgCodigoInvalido), txtGrupo);
        txtGrupo->setText(AjustaLargura(SemAspas(txtGrupo->text()), n_.larguraPai));
        db::Recordset rs;
        try {
            rs = banco().snapshot("SELECT Descricao FROM " + n_.tabelaPai +
                                      " WHERE Estado = ? AND Cidade = ? AND CodNFSE = ?",
                                  {estado(), cidade(), txtGrupo->text()});
        } catch (const std::exception& e) {
            if (FalhaLeitura(e)) return false;
        }
        if (rs.eof()) return Aviso(u(MsgCodigoInvalido), txtGrupo);
        txtDescServFed->setPlainText(rs["Descricao"].toString());
        erroPai_ = false;
        avanca(txtDescricao);
        return true;
    }

    // Serves both lists: the level's own codes and, from the parent field, the codes of the
    // parent's table. ORDER BY 1 sorts by the first selected column, the code. State and
    // municipality are taken at the moment F2 is pressed.
    void consultaCodigos(QWidget* campo, const QString& tabela) {
        AbrePicker(campo, "frmGridAll", u("Selecione um Código de Serviço"),
                   "SELECT CodNFSE AS Codigo, Descricao AS Nome FROM " + tabela +
                       " WHERE Estado = ? AND Cidade = ? ORDER BY 1",
                   {estado(), cidade()});
    }

    // The fields are read into locals before the load starts, and the loader reads no field
    // itself. A blank state or municipality gives headings without rows and saves the query.
    void carregaGrade() {
        QList<TituloGrade> titulos{{"UF"}, {u("Município")}, {u("Código do Serviço ")}};
        if (temPai()) titulos.push_back({u(def_.colunaPai)});
        titulos.push_back({u("Descrição")});
        const int colunas = int(titulos.size());
        const QString uf = estado(), cid = cidade();
        const bool vazia = txtCodigo->text().trimmed().isEmpty() || txtMunicipio->text().trimmed().isEmpty();
        const bool pai = temPai();
        const QString tabela = n_.tabela;
        CarregaGrade(this, colunas, titulos, [&](LoteLinhas& lote) {
            if (vazia) return;
            db::Recordset rs = banco().snapshot("SELECT * FROM " + tabela +
                                                    " WHERE Estado = ? AND Cidade = ? ORDER BY Estado, Cidade, CodNFSE",
                                                {uf, cid});
            lote.reserva(rs.recordCount());
            for (; !rs.eof(); rs.moveNext()) {
                lote.novaLinha();
                // The cells must follow the order of titulos above and of mapa in the constructor.
                // A column added to one of the three has to be added to the others, or a picked
                // row fills the wrong fields.
                int c = 0;
                lote.celula(c++, 1, rs["Estado"].toString());
                lote.celula(c++, 1, rs["Cidade"].toString());
                lote.celula(c++, 1, rs["CodNFSE"].toString());
                if (pai) lote.celula(c++, 1, rs["Grupo"].toString());
                // A long description widens its column only as far as the grid.
                const QString d = SemBrancosFinais(rs["Descricao"].toString());
                lote.celula(c, 1, d, d.left(120));
            }
        });
        TerminaGrade(*grdconsulta, colunas, colunas - 1);
    }

    // Focus comes first and the check second. Entering txtCodNFSe makes the focus handler disable
    // writing, so in the opposite order it would undo what verificaCodigo has just enabled.
    void escolheLinha(int r) {
        if (!mostraLinhaGrade(r)) return;
        if (txtCodNFSe->isEnabled()) {
            txtCodNFSe->setFocus();
            verificaCodigo();
        }
    }

    // The neighbouring code in state, municipality and code order, around the ends.
    void navegaCodigo(bool anterior) {
        // k goes in as the current key and is copied back to the fields afterwards, whether or not
        // a row was found. The fourth argument is a key of Z in the full width of each column,
        // such as ZZ for the state; in plain character order it sorts after digits and capital
        // letters and so marks the upper end.
        QStringList k{AjustaLargura(SemAspas(txtCodigo->text()), sv::LarguraEstado),
                      AjustaLargura(txtMunicipio->text(), sv::LarguraCidade),
                      AjustaLargura(txtCodNFSe->text(), n_.largura)};
        try {
            db::Recordset rs = sv::Vizinho(n_.tabela, {"Estado", "Cidade", "CodNFSE"}, k,
                                           {"ZZ", QString(sv::LarguraCidade, 'Z'), QString(n_.largura, 'Z')}, anterior);
            txtCodigo->setText(k[0]);
            txtMunicipio->setText(k[1]);
            txtCodNFSe->setText(k[2]);
            if (!rs.eof()) mostraCarregada([&] { mostraLinha(rs); });
        } catch (const std::exception& e) {
            if (FalhaLeitura(e)) return;
        }
        // A row reached this way is for viewing. Moving the focus to txtCodigo makes the focus
        // handler reload the grid for the new state and municipality, and the key has to pass its
        // checks again before a write.
        desabilitaGravacao();
        txtCodigo->setFocus();
    }

    // The copy window is opened by its registered name and reads the texts of txtCódigo and
    // txtMunicipio from this one by object name, so renaming either field here breaks its origin.
    void copia() {
        Ampulheta a;
        Satelite::abre("frmTabCodRecGrpCop", this);
    }

    // Both are references: the DefNivel and its level must outlive the window. The constants below
    // do, having static storage.
    const DefNivel& def_;
    const sv::Nivel& n_;
    QLineEdit *txtCodigo, *txtMunicipio, *txtCodNFSe, *txtGrupo = nullptr;
    QPlainTextEdit *txtDescricao, *txtDescServFed = nullptr;
    QLabel *lblCodigo, *lblMunicipio, *lblCodNFSe;
    QPushButton* cmdCopia = nullptr;
    FlexGrid* grdconsulta;
    // Sort direction handed to OrdenaColunaGrade; it is kept in the window so that it lasts from
    // one heading click to the next.
    bool ascendente_ = false;
    bool erroEstado_ = false, erroMunicipio_ = false, erroCodigo_ = false, erroPai_ = false;
};

const DefNivel DefGrupos{"frmTabCodRecGrp", "Códigos de Grupos Serviços para NFS-e", "1141233", sv::Grupos, nullptr,
                         nullptr, nullptr};
const DefNivel DefFederais{"frmTabCodRecFed",
                           "Códigos de Serviços Federais para NFS-e",
                           "1141234",
                           sv::Federais,
                           "Código do Grupo de Serviço",
                           "Informe o código do grupo de serviços, F2 - Consulta Códigos do Serviços",
                           "Código do Grupo de Serviços"};
// The field's label, its hint and the grid heading come from the last three texts, which name the
// federal code here and the group in DefFederais.
const DefNivel DefMunicipais{"frmTabCodRecMun",
                             "Códigos de Serviços para NFS-e",
                             "1141235",
                             sv::Municipais,
                             "Código do Serviço Fed.",
                             "Informe o código do serviço federal, F2 - Consulta Códigos do Serviços",
                             "Código do Serviço Fed."};

// RegisterForm takes a type, while the base constructor also wants a DefNivel. Each level
// therefore has a small class whose constructor needs nothing but the parent widget.
class frmTabCodRecGrp : public JanelaCodigoServico {
public:
    explicit frmTabCodRecGrp(QWidget* parent = nullptr) : JanelaCodigoServico(DefGrupos, parent) {}
};
class frmTabCodRecFed : public JanelaCodigoServico {
public:
    explicit frmTabCodRecFed(QWidget* parent = nullptr) : JanelaCodigoServico(DefFederais, parent) {}
};
class frmTabCodRecMun : public JanelaCodigoServico {
public:
    explicit frmTabCodRecMun(QWidget* parent = nullptr) : JanelaCodigoServico(DefMunicipais, parent) {}
};
// These objects are built during static initialisation and tie each window name to its class. The
// names match the object names given in the DefNivel constants.
const RegisterForm<frmTabCodRecGrp> registraGrupos("frmTabCodRecGrp");
const RegisterForm<frmTabCodRecFed> registraFederais("frmTabCodRecFed");
const RegisterForm<frmTabCodRecMun> registraMunicipais("frmTabCodRecMun");

} // namespace
} // namespace zeko::registers
