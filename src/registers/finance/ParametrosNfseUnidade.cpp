/*
 * Runs a form whose record is keyed by the session's company and a typed unit, against whichever
 * table the definition names. The constructor wires up the unit field; a derived window then lays
 * out its own fields and calls termina for the buttons. Entering the unit field disables the write
 * buttons, and verificaUnidade checks the unit and reads its row. valida guards a save, and
 * escreve builds the SQL from the column names and values that the derived window supplies.
 */
#include "registers/finance/ParametrosNfseUnidade.h"

#include "common/Consultas.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/Verificacoes.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/Formulario.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "common/MostraErro.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace zeko::registers {

namespace {
constexpr int LarguraUnidade = 8;
} // namespace

ParametrosNfseUnidade::ParametrosNfseUnidade(const Def& def, QWidget* parent)
    : FrmCadastro(parent), def_(def), satelite_(this, parent) {
    setObjectName(u(def.nome));
    setWindowTitle(u(def.titulo));
    // The key is a lambda so that it takes the field's text when asked, after verificaUnidade has
    // padded it. Returning the focus to the unit after a write leads through focusChanged to
    // entraUnidade.
    defineRegistro({.tabela = u(def.tabela),
                    .chaves = {"CodigoEmp", "CodigoUnidade"},
                    .chave = [this] { return db::Params{sessao().EmpresaCodigo, txtUnidade->text()}; },
                    .mostraAtual = [this] { verificaUnidade(); },
                    .aposGravar = [this](ui::Operacao, bool) { txtUnidade->setFocus(); }});
    lay_ = new QGridLayout(this);
    const ui::CamposMontados c =
        ui::MontaCampos(this, lay_, 0,
                        {{.nome = "txtUnidade", .rotulo = "Unidade", .largura = LarguraUnidade, .dica = def.dicaUnidade, .nomeRotulo = "lblUnidade"}});
    txtUnidade = c.texto("txtUnidade");
    lblUnidade = c.rotulo("lblUnidade");
    lblDescUnidade = new ui::RotuloValor(this);
    lblDescUnidade->setObjectName("lblDescUnidade");
    lay_->addWidget(lblDescUnidade, 0, 2, 1, 2);
    aoEnter(txtUnidade, [this] { return verificaUnidade(); });
    // The signal covers the whole application, so the handler picks out this one field. With the
    // window as context, the connection ends when the window is destroyed.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
        if (agora == txtUnidade) entraUnidade();
    });
}

// The derived window calls this once its fields are on the grid, with the first free row. The
// buttons may wrap onto several rows, so the hint line goes on the row that criaBotoes returns.
void ParametrosNfseUnidade::termina(int linha) {
    lay_->setColumnStretch(3, 1);
    const int fim = criaBotoes(lay_, linha, {.dicaIncluir = def_.dicaIncluir, .dicaAlterar = def_.dicaAlterar, .dicaExcluir = def_.dicaExcluir, .porLinha = 5});
    criaComentario(lay_, fim, 4);
    DesabilitaBotoesCadastro(this);
    txtUnidade->setFocus();
}

// Entering the unit: nothing can be written until a unit is read again; a
// blank unit takes the company's first.
void ParametrosNfseUnidade::entraUnidade() {
    ui::DefineCorTexto(lblUnidade, palette().color(QPalette::ButtonText));
    DesabilitaBotoesCadastro(this);
    if (!txtUnidade->text().trimmed().isEmpty()) return;
    // The window may be closed while a lookup error is on show, so the guard is asked before a
    // field is touched again.
    GuardaJanela guarda(this);
    const Descricao primeira = Mostrado(ObtemPrimeiraUnidade());
    if (guarda.fechada() || !primeira) return;
    txtUnidade->setText(SemBrancosFinais(*primeira));
}

// unidadeLida_ is set only after each lookup has passed, so a refused or failed check leaves the
// unit read earlier in place.
bool ParametrosNfseUnidade::verificaUnidade() {
    if (txtUnidade->text().trimmed().isEmpty())
        return ui::Aviso(u("Unidade inválida. Não pode estar em branco"), txtUnidade);
    // Brings the text to the key's width: "01" becomes "01" and six blanks, and that padded form
    // is what escreve writes.
    txtUnidade->setText(AjustaLargura(SemAspas(txtUnidade->text()), LarguraUnidade));
    GuardaJanela guarda(this);
    // The lookups, the row read and unidadeLida_ share these copies, so the unit remembered is
    // exactly the one queried.
    const QString emp = sessao().EmpresaCodigo, unidade = txtUnidade->text();
    const Resposta existe = Mostrado(ExisteUnidade(emp, unidade));
    if (guarda.fechada() || existe == Resposta::Falha) return false;
    if (existe == Resposta::Nao) return ui::Aviso(u("Unidade não cadastrada. Verifique e corrija"), txtUnidade);
    const Descricao nome = Mostrado(ObtemDescricaoUnidade(emp, unidade, "E"));
    if (guarda.fechada() || !nome) return false;
    lblDescUnidade->setText(*nome);
    if (!leChave(QString("SELECT * FROM %1 WHERE CodigoEmp = ? AND CodigoUnidade = ?").arg(u(def_.tabela)),
                 {emp, unidade}))
        return false;
    unidadeLida_ = unidade;
    // Red marks a unit that has been read; entraUnidade and limpa put the normal colour back.
    ui::DefineCorTexto(lblUnidade, Qt::red);
    avanca(primeiroCampo());
    return true;
}

// The window's own checks run only once the unit is known to be registered.
bool ParametrosNfseUnidade::valida() {
    preparaCampos();
    return verificaUnidade() && validaCampos();
}

void ParametrosNfseUnidade::escreve(ui::Operacao op) {
    const QString tabela = u(def_.tabela);
    if (op == ui::Operacao::Exclusao) {
        banco().execute(QString("DELETE FROM %1 WHERE CodigoEmp = ? AND CodigoUnidade = ?").arg(tabela),
                        {sessao().EmpresaCodigo, unidadeLida_});
        return;
    }
    // colunas and valores must agree in number and order, because both statements pair them by
    // position.
    const QStringList cols = colunas();
    db::Params v = valores();
    if (op == ui::Operacao::Inclusao) {
        // The key values go in front, as in the column list. With columns A and B the text ends in
        // "VALUES (?, ?, ?, ?)".
        v.insert(v.begin(), {sessao().EmpresaCodigo, txtUnidade->text()});
        banco().execute(QString("INSERT INTO %1 (CodigoEmp, CodigoUnidade, %2) VALUES (?, ?%3)")
                            .arg(tabela, cols.join(", "), QString(", ?").repeated(int(cols.size()))),
                        v);
        return;
    }
    // Here the key values go last, because the WHERE placeholders follow those of SET. Columns A
    // and B give "SET A = ?, B = ?".
    v.push_back(sessao().EmpresaCodigo);
    v.push_back(txtUnidade->text());
    banco().execute(QString("UPDATE %1 SET %2 = ? WHERE CodigoEmp = ? AND CodigoUnidade = ?").arg(tabela, cols.join(" = ?, ")),
                    v);
}

void ParametrosNfseUnidade::limpa() {
    DesabilitaBotoesCadastro(this);
    ui::DefineCorTexto(lblUnidade, palette().color(QPalette::ButtonText));
    txtUnidade->clear();
    lblDescUnidade->clear();
    unidadeLida_.clear();
    limpaCampos();
    txtUnidade->setFocus();
    // setFocus emits no focusChanged when the unit already has the focus, so the refill is called
    // directly. A second pass over a filled field stops before the lookup.
    entraUnidade();
}

// F2: every unit of the company; F3: those that have a row here.
void ParametrosNfseUnidade::consultaUnidades(QWidget* campo, bool comLinha) {
    const QString empresa = sessao().EmpresaCodigo;
    db::Params p;
    QString sql;
    if (comLinha) {
        p.push_back(empresa);
        sql = ui::ListaPorTexto(QString("SELECT Unidade.Codigo, Unidade.Nome FROM Unidade, %1 P WHERE Unidade.CodigoEmp "
                                        "= ? AND P.CodigoEmp = Unidade.CodigoEmp AND P.CodigoUnidade = Unidade.Codigo")
                                    .arg(u(def_.tabela)),
                                "Unidade.Codigo", p);
    } else {
        sql = ui::ListaUnidades(empresa, p);
    }
    ui::AbrePicker(campo, "frmGridAll", u("Selecione uma Unidade"), sql, p);
}

// F2 and F3 are consumed in every control, even where no list opens; other keys go to the base
// class.
bool ParametrosNfseUnidade::teclaPrevia(QKeyEvent* evento, QWidget* controle) {
    if (evento->key() != Qt::Key_F2 && evento->key() != Qt::Key_F3) return FrmCadastro::teclaPrevia(evento, controle);
    if (controle == txtUnidade) consultaUnidades(txtUnidade, evento->key() == Qt::Key_F3);
    return true;
}

} // namespace zeko::registers
