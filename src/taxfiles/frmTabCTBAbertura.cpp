// The numbered opening terms of the digital books, per company and kind of
// book: period, hash code of the signed file, whether the book is digital and
// whether its remittance was authenticated. The periods of one kind never meet.
#include "common/Consultas.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Formulario.h"
#include "common/ui/FrmCadastro.h"
#include "common/ui/Grade.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "taxfiles/PlanoReferencial.h"

#include <QLineEdit>
#include <QPushButton>
#include <QLabel>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zeko::taxfiles {
namespace {

// Maintains TERMOABERTURA, whose rows are keyed by company, kind of book and a ten-digit number.
// verificaNumero pads the number and looks the key up, the date checks ask the database about
// other terms of the same kind, and escreve then adds, changes or deletes the row. After that
// aposGravar reports a refused deletion and goes back to the number. The kind in tipo_ enters the
// key, the grid's query, the pickers and the navigation, so it must agree with the checked radio
// button. The grid also holds date keys, used for sorting and for filling the date fields.
QString DataOuVazio(const db::Value& v) { return v.isNull() ? QString() : v.toDate().toString("dd/MM/yyyy"); }
// Sort key for a date column: 20231231 comes before 20240201, while as shown 31/12/2023 would come
// after 01/02/2024. A null date gives eight blanks, the same length as a key.
QString ChaveOuBrancos(const db::Value& v) { return v.isNull() ? QString(8, ' ') : v.toDate().toString("yyyyMMdd"); }

class frmTabCTBAbertura : public ui::FrmCadastro {
public:
    explicit frmTabCTBAbertura(QWidget* parent = nullptr);

protected:
    void limpa() override;
    bool valida() override;
    void escreve(ui::Operacao op) override;
    void aposGravar(ui::Operacao op, bool gravou) override;
    void mostraLinha(const db::Recordset& rs) override;

private:
    // TipoArquivo holds the button's index as text, "0" to "4"; mostraLinha turns it back into an
    // index.
    QString tipo() const { return QString::number(tipo_); }
    // The field's text as it stands. It has the stored ten-digit form only after verificaNumero
    // has padded it, so that check must precede any use of the key.
    QString numero() const { return txtCodigo->text(); }
    bool verificaNumero();
    bool verificaInicio();
    bool verificaTermino();
    // Parsed from the field at each call, with no copy kept, so a later edit counts at once and
    // the result may be invalid until verificaInicio has accepted it.
    QDate inicio() const { return ui::LeDataDigitada(ui::DigitosCampo(txtInicio)); }
    QDate termino() const { return ui::LeDataDigitada(ui::DigitosCampo(txtTermino)); }
    void escolheTipo(int t);
    void entraNumero();
    void CarregaGradeTermos();
    void navegaTermo(bool anterior);
    void escolheLinha(int linha);

    QRadioButton* OptTipoRel[5] = {};
    QLineEdit *txtCodigo = nullptr, *txtDescricao = nullptr, *txtInicio = nullptr, *txtTermino = nullptr,
              *txtNomeArquivo = nullptr;
    QCheckBox *chkEnviadoSped = nullptr, *ChkAutenticado = nullptr;
    QLabel* lblCodigo = nullptr;
    ui::FlexGrid* grade_ = nullptr;
    ui::OrdemGrade ordem_;
    // Index of the checked OptTipoRel button. Checking a button from code does not update it,
    // because the buttons are connected through clicked, which setChecked does not emit; such code
    // has to assign it as well.
    int tipo_ = 0;
    // Carries a refused deletion from escreve to aposGravar, which shows the message and clears
    // the mark.
    bool recusada_ = false;
};

frmTabCTBAbertura::frmTabCTBAbertura(QWidget* parent) : FrmCadastro(parent) {
    setObjectName("frmTabCTBAbertura");
    setCodigoAjuda("76211");
    setWindowTitle(ui::LegendaJanela(u("Informações da Remessa Sped Contábil/Termos de Abertura")));
    // The lambda builds the key anew from the current kind and number whenever it is called, and
    // its values must follow the order of the column names in chaves.
    defineRegistro({.tabela = "TERMOABERTURA",
                    .chaves = {"CodigoEmp", "TipoArquivo", "Numero"},
                    .chave = [this] { return db::Params{sessao().EmpresaCodigo, tipo(), numero()}; },
                    .mostraAtual = [this] { verificaNumero(); },
                    .msgExclusao = u("Número não pode ser excluído, há registros associados a ele.")});
    auto* lay = new QGridLayout(this);
    auto* frmTipoRel = new QGroupBox(u("Selecione a Escrituração Contábil"), this);
    frmTipoRel->setObjectName("frmTipoRel");
    auto* layTipo = new QVBoxLayout(frmTipoRel);
    const char* tipos[] = {"Livro Diário (Completo, sem escrituração auxiliar)",
                           "Livro Diário com Escrituração Resumida (com escrituração auxiliar)",
                           "Livro Diário Auxiliar ao Diário com Escrituração ", "Livro Balancetes Diários e Balanços",
                           "Razão Auxiliar"};
    for (int i = 0; i < 5; ++i) {
        OptTipoRel[i] = new QRadioButton(u(tipos[i]), frmTipoRel);
        OptTipoRel[i]->setObjectName(QString("OptTipoRel(%1)").arg(i));
        layTipo->addWidget(OptTipoRel[i]);
        connect(OptTipoRel[i], &QRadioButton::clicked, this, [this, i] { escolheTipo(i); });
        // setChecked does not emit clicked, so Enter has to call escolheTipo itself; otherwise the
        // button would change while tipo_ and the grid kept the old kind.
        aoEnter(OptTipoRel[i], [this, i] {
            OptTipoRel[i]->setChecked(true);
            escolheTipo(i);
            return false;
        });
    }
    OptTipoRel[0]->setChecked(true);
    lay->addWidget(frmTipoRel, 0, 0, 1, 4);
    const ui::CamposMontados c = ui::MontaCampos(
        this, lay, 1,
        {{.nome = "txtCódigo", .rotulo = "Nº do Termo de Abertura", .largura = 10, .dica = "Número de ordem do instrumento de escrituração para o período. F2 - Consulta Números previamente "
                                                                                           "cadastrados.",
          .tipo = ui::TipoCampo::Digitos,
          .nomeRotulo = "lblCódigo"},
         {.nome = "txtDescrição", .rotulo = "Observação", .largura = 70, .dica = "Registre alguma se observação se houver", .colunas = 3, .nomeRotulo = "lblDescrição"},
         {.nome = "txtInício", .rotulo = "Início", .dica = "Informe a data de início do Período. F2 - Consulta o Calendário.", .tipo = ui::TipoCampo::Data, .nomeRotulo = "lblEmissão"},
         {.nome = "txtTérmino", .rotulo = "Término", .dica = "Informe a data de término do Período. F2 - Consulta o Calendário.", .tipo = ui::TipoCampo::Data, .nomeRotulo = "lblTérmino"},
         {.nome = "txtNomeArquivo", .rotulo = "Código Hash do arquivo", .largura = 80, .dica = "Registre o Código Hash do arquivo gerado na assinatura digital.", .colunas = 3, .nomeRotulo = "lblNomeArquivo"}});
    // The strings tie each pointer to a field of the list above, so they must be spelled as there,
    // accents included.
    ui::Liga(c, &txtCodigo, "txtCódigo", &txtDescricao, "txtDescrição", &txtInicio, "txtInício", &txtTermino,
             "txtTérmino", &txtNomeArquivo, "txtNomeArquivo");
    lblCodigo = c.rotulo("lblCódigo");
    chkEnviadoSped = new QCheckBox(u("Escrituração do livro é digital (incluído no Sped)"), this);
    chkEnviadoSped->setObjectName("chkEnviadoSped");
    ChkAutenticado = new QCheckBox(u("Arquivo Autenticado"), this);
    ChkAutenticado->setObjectName("ChkAutenticado");
    lay->addWidget(chkEnviadoSped, c.linha, 1, 1, 2);
    lay->addWidget(ChkAutenticado, c.linha, 3);
    grade_ = criaGrade(lay, c.linha + 1, 4,
                       u("Selecione o registro para alteração, a coluna para ordenação. F2-Copia seleção"));
    // The dates are taken from the key columns 13 and 14, not from the formatted text in 1 and 2.
    // These numbers depend on the order in which CarregaGradeTermos fills the cells.
    defineGradeCampos(grade_, {{.coluna = 0, .controle = txtCodigo},
                               {.coluna = 12, .controle = txtDescricao},
                               {.coluna = 13, .controle = txtInicio, .como = ui::Celula::Data},
                               {.coluna = 14, .controle = txtTermino, .como = ui::Celula::Data},
                               {.coluna = 7, .controle = chkEnviadoSped, .como = ui::Celula::Marca},
                               {.coluna = 3, .controle = ChkAutenticado, .como = ui::Celula::Marca}});
    const int fim = criaBotoes(lay, c.linha + 2,
                               {.dicaIncluir = "Incluir Informações da Remessa Sped Contábil/Termos de Abertura ",
                                .dicaAlterar = "Alterar as Informações da Remessa Sped Contábil/Termos de Abertura ",
                                .dicaExcluir = "Excluir as Informações de uma Remessa Sped Contábil/Termos de Abertura ",
                                .navegacao = true,
                                .porLinha = 7});
    criaComentario(lay, fim, 4);

    QList<ui::ColunaOrdem> colunas = ui::OrdemGrade::Textos(13);
    // Pairs of a visible date column and the key column it sorts by: a click on column 5 orders by
    // column 15. The other visible columns keep the text order set above. The keys must stay in
    // step with the texto calls in CarregaGradeTermos.
    const int chaves[][2] = {{1, 13}, {2, 14}, {5, 15}, {8, 16}, {10, 17}};
    for (const auto& [col, chave] : chaves) colunas[col] = {ui::OrdemPor::Numero, chave, true};
    ordem_.defineColunas(colunas);
    ui::LigaGrade(
        grade_, this, [this](int col) { ordem_.ordena(*grade_, col); }, [this](int linha) { escolheLinha(linha); });

    // Enter leads from number to description, start, end and hash code, then to saving. The number
    // and the two dates advance only if their checks pass; the description moves on unchecked.
    aoEnter(txtCodigo, [this] { return verificaNumero(); });
    aoEnter(txtDescricao, [this] {
        txtInicio->setFocus();
        return false;
    });
    aoEnter(txtInicio, [this] { return verificaInicio(); });
    aoEnter(txtTermino, [this] { return verificaTermino(); });
    aoEnter(txtNomeArquivo, [this] {
        avancaParaGravar();
        return false;
    });
    ui::TiraAspasAoSair({txtDescricao, txtNomeArquivo});
    // The kind is read when F2 is pressed, so the list holds the numbers of the kind chosen at
    // that moment.
    aoF2(txtCodigo, [this] {
        ui::AbrePicker(txtCodigo, "frmGridAll", u("Selecione um Número "),
                       "SELECT NUMERO as Codigo, DESCRICAO as Nome FROM TERMOABERTURA WHERE CODIGOEMP = ? AND "
                       "TIPOARQUIVO = ? ORDER BY 1 DESC ",
                       {sessao().EmpresaCodigo, tipo()});
    });
    aoF2(txtInicio, [this] { ui::EscolheData(txtInicio); });
    aoF2(txtTermino, [this] { ui::EscolheData(txtTermino); });
    aoF2(grade_, [this] { ui::CopiaGradeAreaTransferencia(*grade_); });
    navegacaoPropria([this] { navegaTermo(true); }, [this] { navegaTermo(false); });
    // Watching the application's focus catches the number field being entered by mouse, by Tab or
    // from code. With this window as the context object, the connection ends when the window is
    // destroyed.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
        if (agora == txtCodigo) entraNumero();
    });
    // No key has been looked up yet, so the window starts with the record buttons disabled.
    ui::DesabilitaBotoesCadastro(this);
}

void frmTabCTBAbertura::escolheTipo(int t) {
    // The kind must be stored first, because the grid's query reads it through tipo().
    tipo_ = t;
    CarregaGradeTermos();
    txtCodigo->setFocus();
}

// Puts the window back to entering a key: the record buttons go off until the number is checked
// again, and the label loses the red that verificaNumero gives it.
void frmTabCTBAbertura::entraNumero() {
    ui::DesabilitaBotoesCadastro(this);
    CarregaGradeTermos();
    ui::DefineCorTexto(lblCodigo, palette().color(QPalette::ButtonText));
}

bool frmTabCTBAbertura::verificaNumero() {
    const QString texto = SemAspas(txtCodigo->text()).trimmed();
    if (texto.isEmpty() || !SoNumeros(texto)) return ui::Aviso(u("Número inválido, verifique e corrija "), txtCodigo);
    // 12 becomes 0000000012. With equal lengths the text order of the numbers is their numeric
    // order, which the navigation and the sorted queries count on. The field is rewritten before
    // the lookup because numero() reads it back.
    txtCodigo->setText(ZerosEsquerda(texto, 10));
    // If leChave returns false the check fails here, with the label's colour and the focus
    // unchanged.
    if (!leChave("SELECT * FROM TERMOABERTURA WHERE CodigoEmp = ? AND TipoArquivo = ? AND Numero = ?",
                 {sessao().EmpresaCodigo, tipo(), numero()}))
        return false;
    // Red shows that the number has been looked up; entraNumero and limpa restore the normal
    // colour.
    ui::DefineCorTexto(lblCodigo, Qt::red);
    avanca(txtDescricao);
    return true;
}

bool frmTabCTBAbertura::verificaInicio() {
    if (ui::DigitosCampo(txtInicio).isEmpty())
        return ui::Aviso(u("Data de início deverá ser informada. Verifique e corrija"), txtInicio);
    if (!inicio().isValid()) return ui::Aviso(u("Data de início inválida. Verifique e corrija"), txtInicio);
    // Rewrites the field from the parsed date, so what is shown is the date that the checks and
    // escreve use.
    txtInicio->setText(ui::DataDigitos(inicio()));
    QString outro;
    try {
        // The term's own number goes along so that, when an existing term is changed, its stored
        // period can be told apart from the others'.
        outro = TermoQueContem(banco(), sessao().EmpresaCodigo, tipo(), numero(), inicio());
    } catch (const std::exception& e) {
        // A failed read counts as a failed check: without an answer about the other terms the date
        // is not accepted.
        ui::FalhaLeitura(e);
        return false;
    }
    if (!outro.isEmpty()) return ui::Aviso(u("Data de início inválida, pertence ao Número ") + outro, txtInicio);
    avanca(txtTermino);
    return true;
}

bool frmTabCTBAbertura::verificaTermino() {
    if (ui::DigitosCampo(txtTermino).isEmpty())
        return ui::Aviso(u("Data de término deverá ser informada. Verifique e corrija"), txtTermino);
    if (!termino().isValid()) return ui::Aviso(u("Data de término inválida. Verifique e corrija"), txtTermino);
    txtTermino->setText(ui::DataDigitos(termino()));
    {
        // The start may have been edited since its own check, so it is checked again. The guard
        // covers just this block: it keeps the repeated check from moving the focus and has ended
        // by the time avanca runs below.
        EmValidacao v(this);
        if (!verificaInicio()) return false;
    }
    // Equal dates are refused too, so a term covers at least two days: 01/01 to 01/01 fails, 01/01
    // to 02/01 passes.
    if (termino() <= inicio())
        return ui::Aviso(u("Data de início deve ser menor a data de término. Verifique e corrija"), txtTermino);
    QString contem, sobreposto;
    try {
        // Looking up the two ends is not enough. With a stored term from 01/03 to 31/03 and a
        // typed one from 01/01 to 30/06, neither typed end lies inside the stored period, so the
        // whole range goes to TermoSobreposto as well.
        contem = TermoQueContem(banco(), sessao().EmpresaCodigo, tipo(), numero(), termino());
        sobreposto = TermoSobreposto(banco(), sessao().EmpresaCodigo, tipo(), numero(), inicio(), termino());
    } catch (const std::exception& e) {
        ui::FalhaLeitura(e);
        return false;
    }
    // Tested before the overlap because this message can name the conflicting number, while the
    // next one is general.
    if (!contem.isEmpty()) return ui::Aviso(u("Data de término inválida, pertence ao Número ") + contem, txtTermino);
    if (!sobreposto.isEmpty())
        return ui::Aviso(u("Datas inválidas, há sobreposição de períodos. Verifique e corrija."), txtTermino);
    avanca(txtNomeArquivo);
    return true;
}

// The number goes first because the date checks use its padded form to leave the term itself out.
// A refusal stops the chain, so the later checks do not run.
bool frmTabCTBAbertura::valida() { return verificaNumero() && verificaInicio() && verificaTermino(); }

void frmTabCTBAbertura::escreve(ui::Operacao op) {
    const QString empresa = sessao().EmpresaCodigo;
    const QString matricula = AjustaLargura(sessao().UsuarioMatricula, 15);
    // Read once, so the update date and any authentication date written by the same save are
    // equal.
    const QDate hoje = ui::HojeServidor();
    const bool autenticado = ChkAutenticado->isChecked();
    // The authentication date and user follow the box: ticked stores today and the current user,
    // unticked stores null and 15 blanks. Each save with the box ticked writes both again.
    const db::Param dataEfe = autenticado ? db::Param(hoje) : db::Param(nullptr);
    const QString matriculaEfe = autenticado ? matricula : QString(15, ' ');
    // Quotes are dropped and the text is brought to 70 characters, or 80 for the hash code; the
    // trailing blanks are taken off again when the row is shown.
    const QString descricao = AjustaLargura(SemAspas(txtDescricao->text()), 70);
    const QString hash = AjustaLargura(SemAspas(txtNomeArquivo->text()), 80);
    const QString enviado = chkEnviadoSped->isChecked() ? "S" : "N";
    // Cleared before each operation, so an earlier refusal cannot be reported for this one.
    recusada_ = false;
    switch (op) {
    case ui::Operacao::Inclusao:
        // The 14 values follow the order of the column list. DataGer is not written here and
        // MatriculaGer starts as 15 blanks; the update below leaves both untouched.
        banco().execute("INSERT INTO TERMOABERTURA (CodigoEmp, TipoArquivo, Numero, Descricao, Inicio, Termino, "
                        "Autenticado, DataEfe, MatriculaEfe, NomeArquivo, EnviadoSped, DataAtu, MatriculaAtu, "
                        "MatriculaGer) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                        {empresa, tipo(), numero(), descricao, inicio(), termino(), autenticado ? "S" : "N", dataEfe,
                         matriculaEfe, hash, enviado, hoje, matricula, QString(15, ' ')});
        break;
    case ui::Operacao::Alteracao:
        // Company, kind and number appear only in the condition, so a change cannot move a term to
        // another key. Their values come last, as their marks do.
        banco().execute("UPDATE TERMOABERTURA SET Descricao = ?, Inicio = ?, Termino = ?, NomeArquivo = ?, "
                        "EnviadoSped = ?, Autenticado = ?, DataEfe = ?, MatriculaEfe = ?, DataAtu = ?, "
                        "MatriculaAtu = ? WHERE CodigoEmp = ? AND TipoArquivo = ? AND Numero = ?",
                        {descricao, inicio(), termino(), hash, enviado, autenticado ? "S" : "N", dataEfe,
                         matriculaEfe, hoje, matricula, empresa, tipo(), numero()});
        break;
    case ui::Operacao::Exclusao: {
        // The stored mark decides, not the box: a term authenticated by
        // another station is kept too.
        const db::Recordset rs = banco().snapshot(
            "SELECT Autenticado FROM TERMOABERTURA WHERE CodigoEmp = ? AND TipoArquivo = ? AND Numero = ?",
            {empresa, tipo(), numero()});
        // Returning here skips the deletion without an exception, so recusada_ is what tells
        // aposGravar about it. If the row is already gone, the deletion below runs and finds
        // nothing.
        if (!rs.eof() && rs["Autenticado"].toString() == "S") {
            recusada_ = true;
            return;
        }
        banco().execute("DELETE FROM TERMOABERTURA WHERE CodigoEmp = ? AND TipoArquivo = ? AND Numero = ?",
                        {empresa, tipo(), numero()});
        break;
    }
    }
}

void frmTabCTBAbertura::aposGravar(ui::Operacao, bool) {
    if (recusada_) {
        recusada_ = false;
        ui::msgBox(u("Remessa autenticada, não pode ser excluída"), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
    }
    // entraNumero is also called directly because setFocus causes no focus change when the number
    // field already has the focus, and the grid would then keep the rows from before the save.
    txtCodigo->setFocus();
    entraNumero();
}

void frmTabCTBAbertura::mostraLinha(const db::Recordset& rs) {
    const int t = rs["TipoArquivo"].toString().toInt();
    // Guards the array of five buttons: a stored kind outside 0 to 4 leaves the current choice as
    // it is. Button and tipo_ are set together, without escolheTipo, which would reload the grid
    // and move the focus.
    if (t >= 0 && t < 5) {
        tipo_ = t;
        OptTipoRel[t]->setChecked(true);
    }
    txtCodigo->setText(rs["Numero"].toString());
    txtDescricao->setText(SemBrancosFinais(rs["Descricao"].toString()));
    txtInicio->setText(ui::DataDigitos(rs["Inicio"].toDate()));
    txtTermino->setText(ui::DataDigitos(rs["Termino"].toDate()));
    txtNomeArquivo->setText(SemBrancosFinais(rs["NomeArquivo"].toString()));
    chkEnviadoSped->setChecked(rs["EnviadoSped"].toString() == "S");
    ChkAutenticado->setChecked(rs["Autenticado"].toString() == "S");
}

void frmTabCTBAbertura::CarregaGradeTermos() {
    const QList<ui::TituloGrade> titulos = {
        {u("Número"), 1}, {u("Início"), 4}, {u("Término"), 4}, {u("Autenticado"), 4}, {u("Arquivo"), 1}, {u("Data Atual."), 4}, {u("Matrícula"), 1}, {u("Env. pelo Sped"), 4}, {u("Data Geração"), 4}, {u("Matrícula"), 1}, {u("Data Autent."), 4}, {u("Matrícula"), 1}, {u("Observação"), 1}};
    // Of the 18 columns the first 13 have titles; 13 to 17 hold the sort keys of the five date
    // columns.
    ui::CarregaGrade(this, 18, titulos, [this](ui::LoteLinhas& g) {
        const db::Recordset rs = banco().snapshot(
            "SELECT Numero, Descricao, Inicio, Termino, Autenticado, NomeArquivo, DataAtu, MatriculaAtu, EnviadoSped, "
            "DataGer, MatriculaGer, DataEfe, MatriculaEfe FROM TERMOABERTURA WHERE CodigoEmp = ? AND TipoArquivo = ? "
            "ORDER BY 1 DESC",
            {sessao().EmpresaCodigo, tipo()});
        // Walks a copy because rs is const and moveNext changes the position of the set it is
        // called on.
        for (db::Recordset r = rs; !r.eof(); r.moveNext()) {
            g.novaLinha();
            g.celula(0, 1, r["Numero"].toString());
            g.celula(1, 4, DataOuVazio(r["Inicio"]));
            g.celula(2, 4, DataOuVazio(r["Termino"]));
            g.celula(3, 4, r["Autenticado"].toString());
            g.celula(4, 1, SemBrancosFinais(r["NomeArquivo"].toString()));
            g.celula(5, 4, DataOuVazio(r["DataAtu"]));
            g.celula(6, 1, SemBrancosFinais(r["MatriculaAtu"].toString()));
            g.celula(7, 4, r["EnviadoSped"].toString());
            g.celula(8, 4, DataOuVazio(r["DataGer"]));
            g.celula(9, 1, SemBrancosFinais(r["MatriculaGer"].toString()));
            g.celula(10, 4, DataOuVazio(r["DataEfe"]));
            g.celula(11, 1, SemBrancosFinais(r["MatriculaEfe"].toString()));
            g.celula(12, 1, SemBrancosFinais(r["Descricao"].toString()));
            // Keys in the order start, end, update, generation and authentication date, matching
            // the pairs given to ordem_ in the constructor.
            g.texto(13, ChaveOuBrancos(r["Inicio"]));
            g.texto(14, ChaveOuBrancos(r["Termino"]));
            g.texto(15, ChaveOuBrancos(r["DataAtu"]));
            g.texto(16, ChaveOuBrancos(r["DataGer"]));
            g.texto(17, ChaveOuBrancos(r["DataEfe"]));
        }
    });
    // The terms' columns keep their own widths: none is widened to the grid.
    ui::TerminaGrade(*grade_, 13, -1);
}

// Previous and next within the kind, wrapping around; Enter on the number then
// enables the change.
void frmTabCTBAbertura::navegaTermo(bool anterior) {
    const QString texto = txtCodigo->text().trimmed();
    // 7 becomes 0000000007, and an empty field becomes ten zeros: next then finds the lowest
    // number above zero, while previous finds none below and wraps to the highest. Text that is
    // not a number is compared as typed.
    QString chave = SoNumeros(texto) ? ZerosEsquerda(texto, 10) : (texto.isEmpty() ? QString(10, '0') : texto);
    const QString sql = anterior ? "SELECT * FROM TERMOABERTURA WHERE CodigoEmp = ? AND TipoArquivo = ? AND Numero < ? "
                                   "ORDER BY Numero DESC"
                                 : "SELECT * FROM TERMOABERTURA WHERE CodigoEmp = ? AND TipoArquivo = ? AND Numero > ? "
                                   "ORDER BY Numero";
    try {
        // The strict comparison leaves out the current number and the ordering puts its nearest
        // neighbour first, so only the first row is used.
        db::Recordset rs = banco().snapshot(sql, {sessao().EmpresaCodigo, tipo(), chave});
        // Nothing further on that side, so the search restarts beyond the other end: ten Z sort
        // after the digits, ten blanks before them. With terms 1, 2 and 3, next from 3 restarts at
        // the blanks and gives 1.
        if (rs.eof()) rs = banco().snapshot(sql, {sessao().EmpresaCodigo, tipo(), anterior ? QString(10, 'Z') : QString(10, ' ')});
        // Still no row means the kind has no terms, and the fields keep their content.
        if (!rs.eof()) mostraLinha(rs);
    } catch (const std::exception& e) {
        if (ui::FalhaLeitura(e)) return;
    }
    ui::DesabilitaBotoesCadastro(this);
    txtCodigo->setFocus();
}

void frmTabCTBAbertura::escolheLinha(int linha) {
    // The grid may be older than the table, so the chosen number is looked up again instead of
    // relying on the copied cells. When the number field is disabled the row is just copied.
    if (mostraLinhaGrade(linha) && txtCodigo->isEnabled()) verificaNumero();
}

void frmTabCTBAbertura::limpa() {
    ui::DesabilitaBotoesCadastro(this);
    OptTipoRel[0]->setChecked(true);
    // Assigned by hand because setChecked does not emit clicked, and before the grid is loaded at
    // the end, which would otherwise list the previous kind beside the first button.
    tipo_ = 0;
    ui::DefineCorTexto(lblCodigo, palette().color(QPalette::ButtonText));
    for (QLineEdit* t : {txtCodigo, txtDescricao, txtInicio, txtTermino, txtNomeArquivo}) t->clear();
    chkEnviadoSped->setChecked(false);
    ChkAutenticado->setChecked(false);
    txtCodigo->setFocus();
    CarregaGradeTermos();
}

const ui::RegisterForm<frmTabCTBAbertura> registro("frmTabCTBAbertura");

} // namespace
} // namespace zeko::taxfiles
