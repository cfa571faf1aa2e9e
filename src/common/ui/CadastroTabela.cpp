/*
 * Runs a whole register window from one DefTabela: the fields, flags, grid, buttons and SQL text
 * all come from its lists and names, while row values travel as bound parameters. Focus reaching
 * the key field goes to entraChave, which turns the write buttons off and reloads the grid; Enter
 * goes to verificaChave, which reads the row and hands it to the frame's chaveLida. A save passes
 * valida before escreve builds the statement. campos_ and flags_ run parallel to the definition's
 * lists, so one index serves the control and its column. chaveAtual gives the one form of the key
 * that reads, writes and delete counts share.
 */
#include "common/ui/CadastroTabela.h"

#include "common/OrdemTexto.h"
#include "common/Consultas.h"
#include "common/Erro.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Formulario.h"
#include "common/ui/Grade.h"
#include "common/ui/Satelite.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Messages.h"
#include "common/ui/Copiador.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::ui {

namespace {
const QColor Vermelho(Qt::red);
} // namespace

// def_ is kept as a reference, so the definition must outlive the window. The lambdas given to
// defineRegistro use controls that are created only further down, so they must not run before this
// constructor has finished.
CadastroTabela::CadastroTabela(const DefTabela& def, QWidget* parent) : FrmCadastro(parent), def_(def) {
    setObjectName(u(def.nome));
    setCodigoAjuda(u(def.funcao));
    setWindowTitle(LegendaJanela(u(def.titulo)));
    defineRegistro({.tabela = u(def.tabela),
                    .chaves = def.colunaEmpresa ? QStringList{u(def.colunaEmpresa), u(def.colunaChave)}
                                                : QStringList{u(def.colunaChave)},
                    .chave =
                        [this] {
                            // The values follow the order of the key columns listed above: company
                            // first, then the key.
                            if (def_.colunaEmpresa) return db::Params{sessao().EmpresaCodigo, chaveAtual()};
                            return db::Params{chaveAtual()};
                        },
                    .mostraAtual = [this] { verificaChave(); },
                    .aposGravar =
                        [this](Operacao, bool) {
                            // entraChave is called outright because setFocus raises no
                            // focusChanged when the key field already has the focus.
                            txtCodigo->setFocus();
                            entraChave();
                        },
                    .msgExclusao = u(def.msgRecusaServidor ? def.msgRecusaServidor : def.msgExclusao),
                    .pontoBloqueioExclusao = true,
                    .limiteInferior = QString(def.largura, ' '),
                    .limiteSuperior = QString(def.largura, 'Z')});
    layout_ = new QGridLayout(this);
    // The key leads the list, so it takes the first place on the screen; the definition's fields
    // follow in their own order.
    QList<Campo> campos{{.nome = "txtCódigo", .rotulo = def.rotuloChave, .largura = def.largura, .dica = def.dicaChave, .nomeRotulo = "lblCódigo"}};
    for (const CampoTabela& c : def.campos) campos.append({.nome = c.nome, .rotulo = c.rotulo, .largura = c.largura, .dica = c.dica});
    const CamposMontados m = MontaCampos(this, layout_, 0, campos);
    int linha = m.linha;
    txtCodigo = m.texto("txtCódigo");
    lblCodigo = m.rotulo("lblCódigo");
    for (const CampoTabela& c : def.campos) campos_ << m.texto(c.nome);
    for (const FlagTabela& f : def.flags) {
        auto* chk = new QCheckBox(u(f.rotulo), this);
        chk->setObjectName(u(f.nome));
        if (*f.dica) setDica(chk, u(f.dica));
        layout_->addWidget(chk, linha++, 1, 1, 2);
        flags_ << chk;
    }
    // Taken before the grid goes to row 100 and the buttons to row 101, so a register can place
    // its own controls in the rows between.
    linhaLivre_ = linha;
    grdconsulta = criaGrade(layout_, 100, 4, u(def.dicaGrade));
    defineGradeCampos(grdconsulta, {{.coluna = 0, .controle = txtCodigo}});
    int fim = criaBotoes(layout_, 101, {.dicaIncluir = def.dicaIncluir, .dicaAlterar = def.dicaAlterar, .dicaExcluir = def.dicaExcluir, .navegacao = true, .porLinha = 4});
    if (def.chaveCopia) {
        cmdCopia = CriaBotao(this, "cmdCopia", "&Copiar");
        // Beside the last standard button when that row has room.
        const int botoes = def.dicaExcluir ? 7 : 6;
        // With four buttons to a row, seven standard buttons leave column 3 free (7 % 4) and six
        // leave column 2, so the copy button joins the last row.
        if (botoes % 4) layout_->addWidget(cmdCopia, fim - 1, botoes % 4);
        else layout_->addWidget(cmdCopia, fim++, 0);
        connect(cmdCopia, &QPushButton::clicked, this, [this] { copia(); });
    }
    criaComentario(layout_, fim, 4);
    if (def.colunaEmpresa)
        navegacaoPropria([this] { navegaNaEmpresa(true); }, [this] { navegaNaEmpresa(false); });

    aoEnter(txtCodigo, [this] { return verificaChave(); });
    const int n = campos_.size() + flags_.size();
    // One index covers the fields and then the flags: with two fields and one flag, index 2 is
    // flags_[0].
    for (int i = 0; i < n; ++i) {
        QWidget* w = i < campos_.size() ? static_cast<QWidget*>(campos_[i]) : flags_[i - campos_.size()];
        aoEnter(w, [this, i] {
            proximoCampo(i);
            return true;
        });
    }
    for (QLineEdit* e : campos_) TiraAspasAoSair({e});
    aoF2(txtCodigo, [this] {
        // The company value opens the list because its placeholder stands in the WHERE clause of
        // the picker's query.
        db::Params p = valoresEmpresa();
        AbrePicker(txtCodigo, "frmGridAll", u(def_.tituloPicker),
                   ListaPorTexto(QString("SELECT %1 AS Codigo, %2 AS Nome FROM %3 WHERE 1 = 1%4")
                                     .arg(u(def_.colunaChave), u(def_.colunaNomePicker), u(def_.tabela),
                                          condicaoEmpresa()),
                                 u(def_.colunaChave), p),
                   p);
    });
    // The signal is application-wide, hence the test for the key field. It catches a focus change
    // by mouse, Tab or code alike, and having this window as its context ends the connection with
    // the window.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
        if (agora == txtCodigo) entraChave();
    });
    LigaGrade(
        grdconsulta, this, [this](int) { ordenaGrade(); }, [this](int r) { escolheLinhaGrade(r); });
    // The buttons stay off until a key is checked. The first grid load is queued because a virtual
    // call made inside this constructor would reach this class's leGrade and aposCarregarGrade,
    // not the register's overrides.
    DesabilitaBotoesCadastro(this);
    // Once the register's own part is built: it may read the grid its own way.
    QMetaObject::invokeMethod(
        this, [this] { carregaGrade(); }, Qt::QueuedConnection);
}

// Finds a field by the control name in the definition; a name that is not there raises error 730
// with the name in its text, so the result is never null.
QLineEdit* CadastroTabela::campo(const char* nome) const {
    for (int i = 0; i < campos_.size(); ++i)
        if (qstrcmp(def_.campos[i].nome, nome) == 0) return campos_[i];
    throw ErroExecucao(730, DescricaoErro(730) + ": " + u(nome), objectName());
}

// The same lookup among the flags, with the same error for an unknown name.
QCheckBox* CadastroTabela::flag(const char* nome) const {
    for (int i = 0; i < flags_.size(); ++i)
        if (qstrcmp(def_.flags[i].nome, nome) == 0) return flags_[i];
    throw ErroExecucao(730, DescricaoErro(730) + ": " + u(nome), objectName());
}

// With a width of 4, a numeric key typed "12" becomes "0012" and a text key "AB" becomes "AB" and
// two blanks. rightJustified does not cut, so a numeric key longer than the width keeps its
// length.
QString CadastroTabela::chaveAtual() const {
    if (def_.chaveNumerica) return txtCodigo->text().trimmed().rightJustified(def_.largura, '0');
    return AjustaLargura(txtCodigo->text(), def_.largura);
}

// Starts with " AND ", so it must follow a condition; that is why the queries open with "WHERE 1 =
// 1" or with the key's own test.
QString CadastroTabela::condicaoEmpresa() const {
    return def_.colunaEmpresa ? QString(" AND %1 = ?").arg(u(def_.colunaEmpresa)) : QString();
}

// Goes with condicaoEmpresa: one value for its one placeholder, or none for neither. Callers must
// put the value at the same position as the placeholder.
db::Params CadastroTabela::valoresEmpresa() const {
    if (def_.colunaEmpresa) return {sessao().EmpresaCodigo};
    return {};
}

namespace {
// Digits only, above zero.
bool CodigoNumericoValido(const QString& t) {
    // Blanks around the number are accepted, but a blank inside it, a sign or a non-ASCII digit is
    // refused.
    const QString s = t.trimmed();
    if (s.isEmpty()) return false;
    for (const QChar c : s)
        if (c < '0' || c > '9') return false;
    // toLongLong answers 0 on overflow, so a run of digits beyond 64 bits is refused just as "000"
    // is.
    return s.toLongLong() > 0;
}
} // namespace

// Enter on the last field or flag goes to the first enabled write button.
void CadastroTabela::proximoCampo(int indice) {
    // With two fields and one flag, index 1 leads to flags_[0] and index 2, the last, leads to the
    // buttons.
    const int n = campos_.size() + flags_.size();
    if (indice + 1 < n) {
        QWidget* w = indice + 1 < campos_.size() ? static_cast<QWidget*>(campos_[indice + 1])
                                                 : flags_[indice + 1 - campos_.size()];
        w->setFocus();
    } else {
        // cmdFim comes last as the fallback for when neither write button is enabled; the delete
        // button is left out, so Enter does not lead to it.
        FocaPrimeiroHabilitado({cmdIncluir, cmdAlterar, cmdFim});
    }
}

// The register's hook runs before the reload, so whatever it changes is already in place when
// leGrade reads. The label loses the red that verificaChave gives a checked key.
void CadastroTabela::entraChave() {
    DesabilitaBotoesCadastro(this);
    entrouChave();
    carregaGrade();
    DefineCorTexto(lblCodigo, palette().color(QPalette::ButtonText));
}

db::Recordset CadastroTabela::leGrade() {
    // A register's own grid order stays; by its key, the reader's order.
    db::Params p = valoresEmpresa();
    // The company placeholder comes before ORDER BY in the text, so its value has to be the first
    // in p.
    const QString ordem = def_.ordemGrade ? u(def_.ordemGrade) : OrdemSql(u(def_.colunaChave), p);
    return banco().snapshot(
        QString("SELECT * FROM %1 WHERE 1 = 1%3 ORDER BY %2").arg(u(def_.tabela), ordem, condicaoEmpresa()), p);
}

// Answers false for a refused key or a failed read, and true for a new key as well as a registered
// one. The normalised key is written back to the field, so what the user sees is exactly what was
// searched for.
bool CadastroTabela::verificaChave() {
    chaveInvalida_ = false;
    if (txtCodigo->text().trimmed().isEmpty() || (def_.chaveNumerica && !CodigoNumericoValido(txtCodigo->text()))) {
        chaveInvalida_ = true;
        return Aviso(u(def_.msgChaveInvalida), txtCodigo);
    }
    // SemAspas comes before the width is applied, so a change it makes to the length is made good
    // by the padding.
    txtCodigo->setText(SemAspas(txtCodigo->text()));
    txtCodigo->setText(chaveAtual());
    db::Recordset rs;
    try {
        db::Params p = valoresEmpresa();
        p.push_back(txtCodigo->text());
        rs = banco().snapshot(
            QString("SELECT * FROM %1 WHERE 1 = 1%3 AND %2 = ?").arg(u(def_.tabela), u(def_.colunaChave), condicaoEmpresa()),
            p);
    } catch (const std::exception& e) {
        // Only a real failure stops here. An empty result falls through with the empty recordset,
        // and the key is then treated like any other that was read.
        if (FalhaLeitura(e)) return false;
    }
    const bool existe = chaveLida(rs);
    chaveVerificada(existe);
    // Red marks a key that has been checked; entraChave and limpa set the normal colour again.
    DefineCorTexto(lblCodigo, Vermelho);
    // A register with neither fields nor flags gets no move of the focus here.
    if (!campos_.isEmpty()) avanca(campos_.first());
    else if (!flags_.isEmpty()) avanca(flags_.first());
    return true;
}

// Trailing blanks are taken off the fields for display; valida puts them back before a save where
// the definition asks for it.
void CadastroTabela::mostraRegistro(const db::Recordset& rs) {
    txtCodigo->setText(rs[def_.colunaChave].toString());
    for (int i = 0; i < campos_.size(); ++i) campos_[i]->setText(SemBrancosFinais(rs[def_.campos[i].coluna].toString()));
    for (int i = 0; i < flags_.size(); ++i) {
        // Anything other than "S", an empty value included, counts as "N". With invertido, a
        // stored "S" shows an unchecked box, the mirror of what escreve stores.
        const bool s = rs[def_.flags[i].coluna].toString() == "S";
        flags_[i]->setChecked(def_.flags[i].invertido ? !s : s);
    }
    mostraProprios(rs);
}

// The key is read again at save time because another station may have changed the table since
// Enter. The fields are normalised before validaProprios, so the register's checks see the texts
// that will be written.
bool CadastroTabela::valida() {
    if (!verificaChave() || chaveInvalida_) return false;
    for (int i = 0; i < campos_.size(); ++i)
        campos_[i]->setText(def_.campos[i].preenche ? AjustaLargura(SemAspas(campos_[i]->text()), def_.campos[i].largura)
                                                    : SemAspas(campos_[i]->text()));
    // The test trims first because the padding above has already turned an empty field into
    // blanks.
    if (def_.msgDescricaoVazia && !campos_.isEmpty() && campos_.first()->text().trimmed().isEmpty())
        return Aviso(u(def_.msgDescricaoVazia), campos_.first());
    return validaProprios();
}

// Adds up the rows that name the key over all the guards and the register's own count; -1 means a
// failed read. The company condition applies to the guard tables too, so for a table per company
// each of them needs a company column of the same name.
int CadastroTabela::usos() {
    int total = 0;
    try {
        for (const GuardaExclusao& g : def_.guardas) {
            db::Params p = valoresEmpresa();
            p.push_back(chaveAtual());
            db::Recordset rs = banco().snapshot(QString("SELECT count(*) AS TITULOS FROM %1 WHERE 1 = 1%3 AND %2 = ?")
                                                    .arg(u(g.tabela), u(g.coluna), condicaoEmpresa()),
                                                p);
            if (!rs.eof()) total += rs["TITULOS"].toInt();
        }
    } catch (const std::exception& e) {
        if (FalhaLeitura(e)) return -1;
    }
    const int extras = usosExtras();
    return extras < 0 ? -1 : total + extras;
}

// colunas and valores are built side by side and must stay equal in length and order, since values
// are bound by position. The key is at index 0 and the update relies on it.
void CadastroTabela::escreve(Operacao op) {
    QStringList colunas{u(def_.colunaChave)};
    db::Params valores{chaveAtual()};
    const QString ondeChave = QString("%1 = ?%2").arg(u(def_.colunaChave), condicaoEmpresa());
    // Key first, then company, matching the placeholders in ondeChave.
    db::Params chaveEmpresa{chaveAtual()};
    for (const db::Param& p : valoresEmpresa()) chaveEmpresa.push_back(p);
    for (int i = 0; i < campos_.size(); ++i) {
        colunas << u(def_.campos[i].coluna);
        valores.push_back(campos_[i]->text());
    }
    for (int i = 0; i < flags_.size(); ++i) {
        colunas << u(def_.flags[i].coluna);
        // The two booleans are compared for difference: a checked box with invertido gives false
        // and stores "N", an unchecked one stores "S".
        const bool marcado = flags_[i]->isChecked() != def_.flags[i].invertido;
        valores.push_back(QString(marcado ? "S" : "N"));
    }
    // The register's names and values come from two separate methods, which must answer the same
    // number in the same order.
    colunas << colunasProprias();
    for (const db::Param& p : valoresProprios()) valores.push_back(p);
    switch (op) {
    case Operacao::Inclusao: {
        colunas << colunasExtras();
        for (const db::Param& p : valoresExtras()) valores.push_back(p);
        // Only the insert writes the company; the update and the delete use it in their condition.
        if (def_.colunaEmpresa) {
            colunas << u(def_.colunaEmpresa);
            valores.push_back(sessao().EmpresaCodigo);
        }
        QStringList marcas;
        for (int i = 0; i < colunas.size(); ++i) marcas << "?";
        banco().execute(QString("INSERT INTO %1 (%2) VALUES (%3)").arg(u(def_.tabela), colunas.join(", "), marcas.join(", ")),
                        valores);
        break;
    }
    case Operacao::Alteracao: {
        QStringList sets;
        db::Params v;
        // Starts at 1 to leave the key out of SET. The values of SET come first and those of the
        // condition after them, as in the statement.
        for (int i = 1; i < colunas.size(); ++i) {
            sets << colunas[i] + " = ?";
            v.push_back(valores[i]);
        }
        for (const db::Param& p : chaveEmpresa) v.push_back(p);
        banco().execute(QString("UPDATE %1 SET %2 WHERE %3").arg(u(def_.tabela), sets.join(", "), ondeChave), v);
        break;
    }
    case Operacao::Exclusao: {
        // Counted right before the delete. A negative count means the read failed and its box was
        // already shown, so nothing more is said.
        const int n = usos();
        if (n < 0) return;
        if (n > 0) {
            msgBox(u(def_.msgExclusao), MsgButtons::Ok, MsgIcon::Exclamation);
            return;
        }
        banco().execute(QString("DELETE FROM %1 WHERE %2").arg(u(def_.tabela), ondeChave), chaveEmpresa);
        break;
    }
    }
}

// Normalises without refusing anything, so a walk can start from an empty field: a numeric key of
// width 4 becomes "0000", and the next key is then the first one above it.
QString CadastroTabela::chaveNavegacao() {
    txtCodigo->setText(SemAspas(txtCodigo->text()));
    txtCodigo->setText(chaveAtual());
    return txtCodigo->text();
}

// The walk in key order within the company, around past either end; an empty
// company leaves the limit in the key field.
void CadastroTabela::navegaNaEmpresa(bool anterior) {
    const QString chave = chaveNavegacao();
    // The key's placeholder comes before the company's, so p must hold them in that order.
    const QString sql = QString("SELECT * FROM %1 WHERE %2 %3 ?%4 ORDER BY %2%5")
                            .arg(u(def_.tabela), u(def_.colunaChave), anterior ? "<" : ">", condicaoEmpresa(),
                                 anterior ? " DESC" : "");
    try {
        db::Params p{chave};
        for (const db::Param& e : valoresEmpresa()) p.push_back(e);
        db::Recordset rs = banco().snapshot(sql, p);
        if (rs.eof()) {
            // Past the first row going back, a numeric key of width 3 restarts from "999" and
            // takes the highest key below it; past the last row going forward it restarts from
            // "000".
            const QString limite = anterior ? QString(def_.largura, def_.chaveNumerica ? '9' : 'Z')
                                            : QString(def_.largura, def_.chaveNumerica ? '0' : ' ');
            txtCodigo->setText(limite);
            // Only the key is replaced; the company value behind it stays, and the same statement
            // runs again.
            p[0] = db::Param(limite);
            rs = banco().snapshot(sql, p);
        }
        if (!rs.eof()) mostraCarregada([&] { mostraRegistro(rs); });
    } catch (const std::exception& e) {
        // Here each failure shows its box and closes the main window, with no separate case for an
        // empty result, since eof covers that above.
        MostraErro(e);
        DescarregaJanelaPrincipal();
        return;
    }
    aposNavegar();
}

// The register stays disabled while the copier is open; the copier takes the
// copy key and the title in its key and description fields.
void CadastroTabela::copia() { AbreCopiador(this, u(def_.chaveCopia), u(def_.tituloCopia)); }

// A walk only displays the row: the write buttons stay off until Enter checks the key. entraChave
// is called outright for a key field that already has the focus.
void CadastroTabela::aposNavegar() {
    DesabilitaBotoesCadastro(this);
    txtCodigo->setFocus();
    entraChave();
}

// The busy pointer lasts until the method returns, so it covers the grid reload in entraChave. The
// register's own controls are cleared before that, so its entrouChave hook finds them empty.
void CadastroTabela::limpa() {
    Ampulheta a;
    DesabilitaBotoesCadastro(this);
    DefineCorTexto(lblCodigo, palette().color(QPalette::ButtonText));
    txtCodigo->clear();
    for (QLineEdit* e : campos_) e->clear();
    for (QCheckBox* c : flags_) c->setChecked(false);
    limpaProprios();
    txtCodigo->setFocus();
    entraChave();
}

// Cells are filled by column name from whatever leGrade returns, so an override of leGrade has to
// deliver the columns that the grid definition names.
void CadastroTabela::carregaGrade() {
    const int n = def_.grade.size();
    QList<TituloGrade> titulos;
    for (const ColunaGrade& c : def_.grade) titulos.append({u(c.titulo), c.alinhamento});
    const bool seguiu = CarregaGrade(this, n, titulos, [&](LoteLinhas& lote) {
        db::Recordset rs = leGrade();
        lote.reserva(rs.recordCount());
        for (; !rs.eof(); rs.moveNext()) {
            lote.novaLinha();
            for (int c = 0; c < n; ++c)
                lote.celula(c, def_.grade[c].alinhamento, SemBrancosFinais(rs[def_.grade[c].coluna].toString()));
        }
    });
    // When the load does not go through, the finishing step and the register's hook are both
    // skipped.
    if (!seguiu) return;
    TerminaGrade(*grdconsulta, n, def_.colunaFolga);
    aposCarregarGrade();
}

// The first click on a header sorts descending, the next ascending, whatever the column.
void CadastroTabela::ordenaGrade() {
    // A click outside the defined columns is ignored.
    const int coluna = grdconsulta->mouseCol();
    if (coluna < 0 || coluna >= def_.grade.size()) return;
    // The flag is turned here only when the register did the sorting itself; otherwise the shared
    // flag is handed to OrdenaColunaGrade.
    if (ordenaColuna(coluna, ordemAscendente_)) {
        ordemAscendente_ = !ordemAscendente_;
        return;
    }
    ui::OrdenaColunaGrade(*grdconsulta, coluna, ordemAscendente_);
}

// A chosen row goes through the same check as Enter in the key, so the buttons and the label
// follow; with the key field disabled the row is shown without the check.
void CadastroTabela::escolheLinhaGrade(int r) {
    if (mostraLinhaGrade(r) && txtCodigo->isEnabled()) verificaChave();
}

} // namespace zeko::ui
