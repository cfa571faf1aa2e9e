/*
 * Runs the cycle of a register window: look up a key, show its rows, save them and walk to the
 * neighbouring keys. A lookup ends in mostraCarregada, which shows the row and then keeps a copy
 * of the stored rows with their key; a key without a row is remembered as new instead. The save
 * compares that copy with the rows read again under lock before an alteration, and uses the
 * remembered key to word a duplicate. The window's own steps come from the registro_ table or from
 * overrides, and since many of them may close the window, a GuardaJanela is asked before going on.
 */
#include "common/ui/FrmCadastro.h"

#include "common/ChaveAlem.h"
#include "common/Erro.h"
#include "common/Consultas.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/CamposTexto.h"
#include "common/ui/Digitacao.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Grade.h"
#include "common/ui/Formulario.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Messages.h"

#include <QGridLayout>
#include <QPushButton>
#include <algorithm>

namespace zeko::ui {

FrmCadastro::FrmCadastro(QWidget* parent) : FormBase(parent) {}

// The counter n places the buttons: with three per row the fourth goes to the second row, first
// column. A register without a delete hint leaves cmdExcluir null and the later buttons move up
// one place, so code using the button pointers has to allow for null.
int FrmCadastro::criaBotoes(QGridLayout* lay, int linha, const Botoes& b) {
    int n = 0;
    // An empty hint is kept too, so that the button clears the comment line.
    BarraBotoes barra(this, lay, linha, true);
    auto botao = [&](const char* nome, const char* texto, const char* dica) {
        // Kept in a named variable because constData() points into it and must stay valid through
        // the call below.
        const QByteArray comSufixo = QByteArray(nome) + b.sufixo;
        QPushButton* w = barra(comSufixo.constData(), texto, dica, linha + n / b.porLinha, n % b.porLinha);
        ++n;
        return w;
    };
    cmdIncluir = botao("cmdIncluir", "&Incluir", b.dicaIncluir);
    cmdAlterar = botao("cmdAlterar", "&Alterar", b.dicaAlterar);
    if (b.dicaExcluir) cmdExcluir = botao("cmdExcluir", "&Excluir", b.dicaExcluir);
    cmdLimpar = botao("cmdLimpar", "&Limpar", "Cancelar a operação em andamento");
    cmdFim = botao("cmdFim", "&Fim", "Terminar a execução do programa");
    if (b.navegacao) {
        cmdAnterior = botao("cmdAnterior", "A&nterior", "Exibir o registro anterior");
        cmdProximo = botao("cmdPróximo", "&Próximo", "Exibir o próximo registro");
    }
    connect(cmdIncluir, &QPushButton::clicked, this, [this] { grava(Operacao::Inclusao); });
    connect(cmdAlterar, &QPushButton::clicked, this, [this] { grava(Operacao::Alteracao); });
    if (cmdExcluir) connect(cmdExcluir, &QPushButton::clicked, this, [this] { grava(Operacao::Exclusao); });
    connect(cmdLimpar, &QPushButton::clicked, this, [this] {
        limpa();
        EsqueceDigitacao(this);
    });
    connect(cmdFim, &QPushButton::clicked, this, [this] { fim(); });
    if (b.navegacao) {
        connect(cmdAnterior, &QPushButton::clicked, this, [this] { navega(true); });
        connect(cmdProximo, &QPushButton::clicked, this, [this] { navega(false); });
    }
    // Rounds up to whole rows: seven buttons at three per row take (7 + 2) / 3 = 3 rows, four take
    // 2.
    return linha + (n + b.porLinha - 1) / b.porLinha;
}

void FrmCadastro::criaComentario(QGridLayout* lay, int linha, int colunas) {
    lay->addWidget(new RotuloComentario(this), linha, 0, 1, colunas);
}

FlexGrid* FrmCadastro::criaGrade(QGridLayout* lay, int linha, int colunas, const QString& dica) {
    auto* grade = new FlexGrid(this);
    grade->setObjectName(NomeGrade);
    setDica(grade, dica);
    lay->addWidget(grade, linha, 0, 1, colunas);
    return grade;
}

// The order of the calls matters: mostraLinhaGrade without a grid takes the map given first.
void FrmCadastro::defineGradeCampos(FlexGrid* grade, QList<CampoGrade> campos, int colunaChave) {
    mapasGrade_.append({.grade = grade, .campos = std::move(campos), .colunaChave = colunaChave});
}

// Grids are told apart by pointer, since criaGrade gives them the same object name. Asking for a
// grid that was not mapped, or for the first one when there is none, raises error 730.
bool FrmCadastro::mostraLinhaGrade(int linha, const FlexGrid* grade) {
    for (const MapaGrade& m : mapasGrade_)
        if (!grade || m.grade == grade) return MostraLinhaGrade(*m.grade, linha, m.campos, m.colunaChave);
    throw ErroExecucao(730, DescricaoErro(730) + ": " + NomeGrade, objectName());
}

void FrmCadastro::defineRegistro(Registro registro) { registro_ = std::move(registro); }

// Changes two members and keeps the rest, so it has to follow defineRegistro, which replaces the
// whole description.
void FrmCadastro::defineTabela(const QString& tabela, const QStringList& chaves) {
    registro_.tabela = tabela;
    registro_.chaves = chaves;
}

// Both limits are exclusive: on wrapping, navega looks for a key above the lower or below the
// upper one, so they must lie outside the codes in use.
void FrmCadastro::defineNavegacao(const QString& limiteInferior, const QString& limiteSuperior) {
    registro_.limiteInferior = limiteInferior;
    registro_.limiteSuperior = limiteSuperior;
}

db::Params FrmCadastro::chave() const { return registro_.chave ? registro_.chave() : db::Params{}; }

void FrmCadastro::mostraAtual() {
    if (registro_.mostraAtual) registro_.mostraAtual();
}

void FrmCadastro::aposGravar(Operacao op, bool gravou) {
    if (registro_.aposGravar) registro_.aposGravar(op, gravou);
}

QString FrmCadastro::msgExclusaoRecusada() const {
    return registro_.msgExclusao.isEmpty() ? MsgRegistroAssociado : registro_.msgExclusao;
}

QString FrmCadastro::msgBloqueado(Operacao op) const {
    return op == Operacao::Exclusao && registro_.pontoBloqueioExclusao ? MsgRegistroBloqueado + "."
                                                                       : MsgRegistroBloqueado;
}

QString FrmCadastro::msgJaCadastrado() const { return MsgRegistroJaCadastrado; }

QString FrmCadastro::msgJaCadastradoPorOutro() const { return MsgRegistroJaCadastradoPorOutro; }

QStringList FrmCadastro::textoChave() const {
    // Without the blanks that fill a fixed-width key: a server gives the key
    // read back without them, while the field shows it filled.
    QStringList k;
    for (const db::Param& p : chave()) k << SemBrancosFinais(p.value().toString());
    return k;
}

// The save does not enable these three again; in this class only chaveLida does, once a key has
// been looked up.
void FrmCadastro::preparaGravacao(Operacao) {
    for (QPushButton* b : {cmdIncluir, cmdAlterar, cmdExcluir})
        if (b) b->setEnabled(false);
}

void FrmCadastro::habilitaNavegacao(bool habilita) {
    for (QPushButton* b : {cmdLimpar, cmdFim, cmdAnterior, cmdProximo})
        if (b) b->setEnabled(habilita);
}

// Turns the key's rows into comparable texts. registro_.chaves must name at least one column,
// because the WHERE is written regardless, and chave() must give one value per column in the same
// order; the same values serve the joined tables, which need columns of the same names.
QStringList FrmCadastro::linhasAtuais(bool trava) const {
    QStringList condicoes;
    for (const QString& c : registro_.chaves) condicoes << c + " = ?";
    const db::Params valores = chave();
    const QString onde = " WHERE " + condicoes.join(" AND ");
    const QString colunas = registro_.colunas.isEmpty() ? QString("*") : registro_.colunas.join(", ");
    QStringList linhas;
    auto le = [&](const QString& tabela, const QString& sql) {
        const db::Recordset rs = trava ? banco().snapshotForUpdate(sql, valores) : banco().snapshot(sql, valores);
        for (int r = 0; r < rs.recordCount(); ++r) {
            // The table name in front keeps equal rows of two tables apart, and the separator
            // keeps the cells apart: "ab" and "c" do not read the same as "a" and "bc".
            QStringList campos{tabela};
            for (int c = 0; c < rs.fieldCount(); ++c) campos << rs.at(r, c).toString();
            linhas << campos.join(QChar(0x1F));
        }
    };
    le(registro_.tabela, "SELECT " + colunas + " FROM " + registro_.tabela + onde);
    for (const QString& junta : registro_.juntas) le(junta, "SELECT * FROM " + junta + onde);
    // The queries ask for no order, so without sorting the same rows returned in another order
    // would look changed.
    std::sort(linhas.begin(), linhas.end());
    return linhas;
}

bool FrmCadastro::chaveLida(const db::Recordset& rs) {
    return chaveLida(!rs.eof(), [&] { mostraLinha(rs); });
}

// When FalhaLeitura answers false, the recordset is still the empty one made above, and the key
// goes on as a new one.
std::optional<bool> FrmCadastro::leChave(const QString& sql, const db::Params& params) {
    db::Recordset rs;
    try {
        rs = banco().snapshot(sql, params);
    } catch (const std::exception& e) {
        if (FalhaLeitura(e)) return std::nullopt;
    }
    return chaveLida(rs);
}

// The buttons are set during a save's check too; only showing the row and taking the copy are held
// back, in mostraCarregada. An existing key gives "&Alterar" and "&Excluir", a new one "&Incluir".
bool FrmCadastro::chaveLida(bool existe, const std::function<void()>& mostra) {
    if (cmdIncluir) cmdIncluir->setEnabled(!existe);
    if (cmdAlterar) cmdAlterar->setEnabled(existe);
    if (cmdExcluir) cmdExcluir->setEnabled(existe);
    mostraCarregada(existe ? mostra : std::function<void()>());
    return existe;
}

void FrmCadastro::mostraCarregada(const std::function<void()>& mostra) {
    // Taking a fresh copy during a save's check would make conferidas compare the rows with
    // themselves, and another station's change would go unnoticed.
    if (validando_) return;
    if (!mostra) {
        esqueceCarregada();
        return;
    }
    GuardaJanela guarda(this);
    mostra();
    if (guarda.fechada()) return;
    // Comes after the row is shown, because the copy is read by the key that chave() gives at that
    // moment.
    guardaCarregada();
    EsqueceDigitacao(this);
}

void FrmCadastro::falhaLeitura(const std::exception& e) { FalhaLeitura(e); }

void FrmCadastro::avanca(QWidget* proximo) {
    if (!validando_ && proximo) proximo->setFocus();
}

void FrmCadastro::avancaParaGravar() {
    if (!validando_) FocaPrimeiroHabilitado({cmdIncluir, cmdAlterar, cmdFim});
}

void FrmCadastro::guardaCarregada() {
    if (validando_) return;
    chaveNova_.clear();
    if (registro_.tabela.isEmpty()) return;
    try {
        carregada_ = linhasAtuais();
        chaveCarregada_ = textoChave();
        temCarregada_ = true;
    } catch (const std::exception& e) {
        // Rows left from an earlier reading must not pass for the ones now on the screen.
        temCarregada_ = false;
        FalhaLeitura(e);
    }
}

void FrmCadastro::esqueceCarregada() {
    if (validando_) return;
    temCarregada_ = false;
    // Remembered so that grava can tell a key stored by another station since this lookup from one
    // that was not looked up.
    chaveNova_ = textoChave();
}

bool FrmCadastro::conferidas() {
    // Rows never loaded for this key (a key typed and not shown) have nothing to compare.
    if (registro_.tabela.isEmpty() || !temCarregada_ || chaveCarregada_ != textoChave()) return true;
    // Before the locked read, so that stations writing the same register take their locks in one
    // order and do not wait for each other in a circle.
    travaAntes();
    return linhasAtuais(true) == carregada_;
}

// A deletion skips both the full check and the comparison of rows. A failed check gives the
// navigation group back and leaves before aposGravar; a refusal by the database still reaches
// aposGravar, with gravou false.
void FrmCadastro::grava(Operacao op) {
    // Every hook below may show the standard box and close the main window,
    // which takes this window with it: the guard ends the save then.
    GuardaJanela guarda(this);
    // Set before the check, because valida may ask operacao() what it is checking for.
    operacao_ = op;
    habilitaNavegacao(false);
    if (op != Operacao::Exclusao) {
        bool ok;
        {
            // The inner block ends validation mode before anything else runs; were it still on,
            // the mostraAtual further down could neither show the rows nor renew the copy.
            EmValidacao v(this);
            // The typed texts and amounts first: a window's own check may read
            // an amount rounded, or pad a text with its control character in it.
            ok = ConfereCamposTexto(this) && ConfereCamposValor(this) && valida();
        }
        if (guarda.fechada()) return;
        if (!ok) {
            habilitaNavegacao(true);
            return;
        }
    }
    preparaGravacao(op);
    if (guarda.fechada()) return;
    bool gravou = false, alteradaPorOutro = false, incluidaPorOutro = false;
    try {
        Ampulheta a;
        db::Transaction tr(banco());
        if (op == Operacao::Alteracao && !conferidas()) {
            // Only noted here: the box comes after the transaction has ended, so no lock is held
            // while the user reads it.
            alteradaPorOutro = true;
        } else {
            escreve(op);
            // A write that failed its own way (box shown, main window closed)
            // keeps nothing: the transaction rolls back.
            if (guarda.fechada()) return;
            // Renews the copy with what was just written. Otherwise a second "&Alterar" on the
            // same key would find this window's own change and blame another user. Read before the
            // commit, while the rows are still held, it cannot take in a later write of another
            // station.
            if (op != Operacao::Exclusao && !registro_.tabela.isEmpty() && temCarregada_ && chaveCarregada_ == textoChave())
                carregada_ = linhasAtuais();
            tr.commit();
            gravou = true;
            // The key is stored now, by this window: a second "&Incluir" of it must get the plain
            // duplicate message.
            chaveNova_.clear();
        }
    } catch (const std::exception& e) {
        // The transaction object is already gone when this runs, so the boxes below hold no locks
        // either.
        switch (ClassificaFalha(e, op == Operacao::Exclusao)) {
        case FalhaBanco::Bloqueado:
            msgBox(msgBloqueado(op), MsgButtons::Ok, MsgIcon::Exclamation);
            break;
        case FalhaBanco::Vazia: // the row was already gone
            break;
        case FalhaBanco::Associado:
            msgBox(msgExclusaoRecusada(), MsgButtons::Ok, MsgIcon::Exclamation);
            break;
        // Example: "05" was looked up as new and another station stores it before "&Incluir";
        // chaveNova_ still equals the key, so the other-station message appears and mostraAtual
        // shows the row. Had the key been changed without a lookup, the plain message would appear
        // and the screen stay as it is.
        case FalhaBanco::Duplicado: // rolled back: nothing of the write remains
            // Looked up as new and unchanged since: another station stored it in between.
            incluidaPorOutro = op == Operacao::Inclusao && !chaveNova_.isEmpty() && chaveNova_ == textoChave();
            msgBox(incluidaPorOutro ? msgJaCadastradoPorOutro() : msgJaCadastrado(), MsgButtons::Ok,
                   MsgIcon::Exclamation);
            break;
        default:
            MostraErro(e);
            DescarregaJanelaPrincipal();
            // The main window is being closed, so neither aposGravar nor the navigation group
            // follows.
            return;
        }
    }
    if (alteradaPorOutro) msgBox(MsgRegistroAlterado, MsgButtons::Ok, MsgIcon::Exclamation);
    if (alteradaPorOutro || incluidaPorOutro) {
        mostraAtual();
        if (guarda.fechada()) return;
    }
    if (gravou) EsqueceDigitacao(this);
    aposGravar(op, gravou);
    if (guarda.fechada()) return;
    habilitaNavegacao(true);
}

// Needs the buttons already made by criaBotoes with navigation. The disconnect removes whatever
// links these buttons to this window, the frame's walk included; without it a click would run both
// walks. A direct call of navega still runs the frame's.
void FrmCadastro::navegacaoPropria(std::function<void()> anterior, std::function<void()> proximo) {
    disconnect(cmdAnterior, nullptr, this, nullptr);
    disconnect(cmdProximo, nullptr, this, nullptr);
    connect(cmdAnterior, &QPushButton::clicked, this, std::move(anterior));
    connect(cmdProximo, &QPushButton::clicked, this, std::move(proximo));
}

// Only the click is replaced: grava(Operacao::Exclusao) called directly still deletes the frame's
// way. The register must have its "&Excluir" button by then.
void FrmCadastro::exclusaoPropria(std::function<void()> exclui) {
    disconnect(cmdExcluir, nullptr, this, nullptr);
    connect(cmdExcluir, &QPushButton::clicked, this, std::move(exclui));
}

// Walks one key column and uses only the first row of the answer. From "05", "&Próximo" asks for
// keys above "05" in rising order and gets the nearest; if there is none, it asks again from the
// lower limit. An empty table shows nothing, yet aposNavegar still runs. The walk itself does not
// set the action buttons.
void FrmCadastro::navega(bool anterior) {
    if (!registro_.navegacao.isEmpty()) return navegaColunas(anterior);
    GuardaJanela guarda(this);
    const QString chave = chaveNavegacao();
    const QString coluna = registro_.chaves.value(0);
    const QString sobe = "SELECT * FROM " + registro_.tabela + " WHERE " + coluna + " > ? ORDER BY " + coluna;
    const QString desce = "SELECT * FROM " + registro_.tabela + " WHERE " + coluna + " < ? ORDER BY " + coluna + " DESC";
    try {
        db::Recordset rs = banco().snapshot(anterior ? desce : sobe, {chave});
        // Past either end: around to the other one.
        if (rs.eof()) rs = banco().snapshot(anterior ? desce : sobe, {anterior ? registro_.limiteSuperior : registro_.limiteInferior});
        if (!rs.eof()) {
            // Has to put the new key where chave() finds it, or the copy taken next would be that
            // of the previous key.
            mostraLinha(rs);
            if (guarda.fechada()) return;
            guardaCarregada();
        }
    } catch (const std::exception& e) {
        MostraErro(e);
        DescarregaJanelaPrincipal();
        return;
    }
    if (guarda.fechada()) return;
    aposNavegar();
}

// Needs valoresNavegacao and colunaEmpresa set along with navegacao. Unlike the walk over one
// column, a failed read here goes to FalhaLeitura and does not itself close the main window.
void FrmCadastro::navegaColunas(bool anterior) {
    GuardaJanela guarda(this);
    const QStringList& colunas = registro_.navegacao;
    const CondicaoChave alem = ChaveAlem(colunas, registro_.valoresNavegacao(), anterior);
    // The company comes first because its placeholder stands before those of the key condition in
    // the statement.
    db::Params valores{sessao().EmpresaCodigo};
    valores.insert(valores.end(), alem.valores.begin(), alem.valores.end());
    QStringList ordem;
    // DESC applies to a single column, so going back it is repeated on each; on the last one
    // alone, the leading columns would still rise.
    for (const QString& c : colunas) ordem << (anterior ? c + " DESC" : c);
    const QString inicio = "SELECT * FROM " + registro_.tabela + " WHERE " + registro_.colunaEmpresa + " = ? ";
    const QString fim = " ORDER BY " + ordem.join(", ");
    try {
        db::Recordset rs = banco().snapshot(inicio + "AND " + alem.sql + fim, valores);
        // Past either end: around to the other one.
        if (rs.eof()) rs = banco().snapshot(inicio + fim, {sessao().EmpresaCodigo});
        if (!rs.eof()) {
            mostraLinha(rs);
            if (guarda.fechada()) return;
            guardaCarregada();
        }
    } catch (const std::exception& e) {
        if (FalhaLeitura(e)) return;
    }
    if (guarda.fechada()) return;
    aposNavegar();
}

} // namespace zeko::ui
