#include "pickers/frmBuscaCC.h"

#include "common/Erro.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "common/ui/Campos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Formulario.h"
#include "common/ui/Grade.h"
#include "common/ui/LoteLinhas.h"
#include "pickers/Escolha.h"
#include "platform/db/TextReader.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <array>
#include <stdexcept>

namespace zeko::pickers {

static const ui::RegisterForm<frmBuscaCC> registerFrmBuscaCC("frmBuscaCC");

namespace {

constexpr int NumColunas = 15;
constexpr int ColunaReduzido = 5;

const QString Formato = QString::fromUtf8(
    "<Conta|<Descrição|^Grau|<Grupo|^Status|<Cod. Reduzido|<Sinal|<Padrão Monet.|^Encerramento|^Resultado|"
    "<Cta. Resultado|^IR|^Exg. Aplicação|^Exg. C.Contábil|<Cod. Alternativo");

const QString SelectContas = QStringLiteral(
    "SELECT PlanoDetalhe.CodigoConta    AS CodigoConta, "
    "       PlanoDetalhe.Descricao      AS Descricao, "
    "       PlanoDetalhe.Grau           AS Grau, "
    "       PlanoDetalhe.Grupo          AS Grupo, "
    "       PlanoDetalhe.Inativa        AS Inativa, "
    "       PlanoDetalhe.CodigoReduzido AS CodigoReduzido, "
    "       PlanoDetalhe.Sinal          AS SINAL, "
    "       PlanoDetalhe.PadMonetario   AS PADMONETARIO, "
    "       PlanoDetalhe.Encerramento   AS ENCERRAMENTO, "
    "       PlanoDetalhe.Resultado      AS RESULTADO, "
    "       PlanoDetalhe.ContaResultado AS ContaResultado, "
    "       PlanoDetalhe.IncideIRRF     AS IRRF, "
    "       PlanoDetalhe.ExigeAplicacao AS EXAPLC, "
    "       PlanoDetalhe.ExigeCCusto    AS EXCCUSTO, "
    "       PlanoDetalhe.CodigoAlterna  AS CodigoAlterna "
    " FROM  PlanoDetalhe "
    " WHERE PlanoDetalhe.CodigoEmp = ? "
    "  AND  PlanoDetalhe.CodigoPlano = ? ");

// Column, its field, alignment, and whether it widens for "S" only (flags).
struct Coluna {
    const char* campo;
    int alinhamento;
    bool bandeira;
};
const Coluna Colunas[NumColunas] = {
    {"CodigoConta", Esquerda, false},
    {"Descricao", Esquerda, false},
    {"Grau", Centro, false},
    {"Grupo", Esquerda, false},
    {"Inativa", Centro, false},
    {"CodigoReduzido", Esquerda, false},
    {"SINAL", Esquerda, false},
    {"PADMONETARIO", Esquerda, false},
    {"ENCERRAMENTO", Centro, true},
    {"RESULTADO", Centro, true},
    {"ContaResultado", Esquerda, false},
    {"IRRF", Centro, true},
    {"EXAPLC", Centro, true},
    {"EXCCUSTO", Centro, true},
    {"CodigoAlterna", Esquerda, false},
};

// The words a coded column shows, by its stored letter (the last word for any
// other letter).
struct Codificada {
    int coluna;
    const char* letras;
    QStringList palavras;
};
const Codificada Codificadas[] = {
    {4, "N", {QStringLiteral("Ativa"), QStringLiteral("Inativa")}},
    {6, "CD", {QStringLiteral("Credor"), QStringLiteral("Devedor"), QStringLiteral("Indefinido")}},
    {7, "H", {QString::fromUtf8("Valor Histórico"), QStringLiteral("Valor Presente")}},
};

qsizetype PalavraDe(const Codificada& cod, QByteArrayView v) {
    if (v.size() == 1)
        for (qsizetype i = 0; cod.letras[i]; ++i)
            if (cod.letras[i] == v[0]) return i;
    return cod.palavras.size() - 1;
}

// The rows of a list into the batch, each cell as its column shows it: the
// coded columns as their words, the others as the statement's text. A column
// whose width goes by a fixed text (the words, the flags' "S") is measured once
// per list, not per cell.
class Celulas {
public:
    Celulas(ui::LoteLinhas& lote, const QString& origem) : lote_(lote), origem_(origem) {
        for (int c = 0; c < NumColunas; ++c)
            if (!Colunas[c].bandeira) lote_.defineMedida(c, ui::LoteLinhas::Medida::Inteira);
        for (size_t k = 0; k < std::size(Codificadas); ++k) {
            lote_.defineMedida(Codificadas[k].coluna, ui::LoteLinhas::Medida::Nenhuma);
            latin1_ |= 1u << Codificadas[k].coluna;
            for (const QString& p : Codificadas[k].palavras) palavras_[k] << p.toLatin1();
        }
    }

    // The row's texts go into the batch in one call, the words as their Latin-1 bytes.
    void linha(const db::TextReader& rs) {
        std::array<QByteArrayView, NumColunas> textos;
        rs.texts(textos.data());
        for (size_t k = 0; k < std::size(Codificadas); ++k) {
            const Codificada& cod = Codificadas[k];
            const qsizetype i = PalavraDe(cod, textos[size_t(cod.coluna)]);
            textos[size_t(cod.coluna)] = palavras_[k][i];
            usadas_[k] |= 1u << i;
        }
        // Only an empty text can be a NULL (a word never is).
        for (int c = 0; c < NumColunas; ++c)
            if (textos[size_t(c)].isEmpty() && rs.isNull(c)) throw ErroExecucao(94, origem_);
        lote_.linhaUtf8(textos.data(), NumColunas, latin1_);
        vazio_ = false;
    }

    // The fixed texts measured, before the batch is written.
    void mede() {
        if (vazio_) return;
        for (size_t k = 0; k < std::size(Codificadas); ++k)
            for (qsizetype i = 0; i < Codificadas[k].palavras.size(); ++i)
                if (usadas_[k] & (1u << i)) lote_.mede(Codificadas[k].coluna, Codificadas[k].palavras[i]);
        static const QString bandeira = QStringLiteral("S");
        for (int c = 0; c < NumColunas; ++c)
            if (Colunas[c].bandeira) lote_.mede(c, bandeira);
    }

private:
    ui::LoteLinhas& lote_;
    const QString& origem_;
    unsigned usadas_[std::size(Codificadas)] = {};
    QList<QByteArray> palavras_[std::size(Codificadas)];
    quint32 latin1_ = 0;
    bool vazio_ = true;
};

} // namespace

frmBuscaCC::frmBuscaCC(QWidget* parent) : ui::FormBase(parent) {
    setObjectName("frmBuscaCC");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8("Consulta para Selecionar Conta Contábil"));
    setFechaComEsc(true);
    const double tpp = ui::FlexGrid::twipsPerPixel();
    resize(qRound(9960 / tpp), qRound(6705 / tpp));

    auto* lay = new QGridLayout(this);
    auto* frameSelecionar = new QGroupBox("Selecionar por", this);
    frameSelecionar->setObjectName("frameSelecionar");
    auto* laySel = new QGridLayout(frameSelecionar);
    auto campo = [&](QLineEdit*& e, const char* nome, const char* rotulo, int max, int linha, const char* dica) {
        laySel->addWidget(new QLabel(QString::fromUtf8(rotulo), frameSelecionar), linha, 0);
        e = new QLineEdit(frameSelecionar);
        e->setObjectName(QString::fromUtf8(nome));
        e->setMaxLength(max);
        laySel->addWidget(e, linha, 1);
        setDica(e, QString::fromUtf8(dica));
    };
    campo(txtCodigo, "txtCódigo", "Código Conta", 10, 0,
          "Escolha o código que deseja consultar. Use % ou _ para definir filtros");
    campo(txtCodigoReduzido, "txtCódigoReduzido", "Código Reduzido", 10, 1,
          "Escolha o código reduzido que deseja consultar. Use % ou _ para definir filtros");
    campo(txtRazao, "txtRazão", "Descrição", 50, 2,
          "Escolha a Descrição que deseja consultar. Use % ou _ para definir filtros");
    lay->addWidget(frameSelecionar, 0, 0);

    auto* framaOrdenar = new QGroupBox("Ordenar por", this);
    framaOrdenar->setObjectName("framaOrdenar");
    auto* layOrd = new QGridLayout(framaOrdenar);
    const char* opcoes[3] = {"Código Conta", "Cod.Reduzido", "Cta. Resultado"};
    for (int i = 0; i < 3; ++i) {
        OptionOrdenar[i] = new QRadioButton(QString::fromUtf8(opcoes[i]), framaOrdenar);
        OptionOrdenar[i]->setObjectName(QString("OptionOrdenar(%1)").arg(i));
        layOrd->addWidget(OptionOrdenar[i], i, 0);
        setDica(OptionOrdenar[i], QString::fromUtf8("Escolha o critério de ordenação desejado"));
    }
    lay->addWidget(framaOrdenar, 0, 1);

    cmdConsultar = new QPushButton("&Processar", this);
    cmdConsultar->setObjectName("cmdConsultar");
    cmdFim = new QPushButton("&Cancelar", this);
    cmdFim->setObjectName("cmdFim");
    auto* botoes = new QVBoxLayout;
    botoes->addWidget(cmdConsultar);
    botoes->addWidget(cmdFim);
    botoes->addStretch();
    lay->addLayout(botoes, 0, 2);

    grdconsulta = new ui::FlexGrid(this);
    grdconsulta->setObjectName(ui::NomeGrade);
    grdconsulta->setRows(1);
    grdconsulta->setCols(NumColunas);
    grdconsulta->setVisible(false);
    // Its place is kept while hidden: when the list shows, only the grid is laid out and painted.
    QSizePolicy politica = grdconsulta->sizePolicy();
    politica.setRetainSizeWhenHidden(true);
    grdconsulta->setSizePolicy(politica);
    setDica(grdconsulta, QString::fromUtf8("Consultando Plano de Contas. Para escolher clique duas vezes, para "
                                           "ordenar selecione a coluna. F2-Copia seleção "));
    lay->addWidget(grdconsulta, 1, 0, 1, 3);
    // A hint shown there never lays the window out again (the window is as wide as its widest hint).
    lay->addWidget(new ui::RotuloComentario(this), 2, 0, 1, 3);
    lay->setRowStretch(1, 1);

    QWidget* ordem[] = {txtCodigo, txtCodigoReduzido, txtRazao, OptionOrdenar[0], OptionOrdenar[1],
                        OptionOrdenar[2], cmdConsultar, cmdFim, grdconsulta};
    for (size_t i = 0; i + 1 < std::size(ordem); ++i) setTabOrder(ordem[i], ordem[i + 1]);

    aoEnter(txtCodigo, [this] { txtCodigoReduzido->setFocus(); return true; });
    aoEnter(txtCodigoReduzido, [this] { txtRazao->setFocus(); return true; });
    aoEnter(txtRazao, [this] { cmdConsultar->setFocus(); return true; });
    connect(cmdConsultar, &QPushButton::clicked, this, &frmBuscaCC::processa);
    connect(cmdFim, &QPushButton::clicked, this, [this] { fecha(0); });
    connect(grdconsulta, &ui::FlexGrid::clicked, this, &frmBuscaCC::clique);
    connect(grdconsulta, &ui::FlexGrid::dblClicked, this, &frmBuscaCC::escolhe);
    PosicionaNaTela(this);
}

void frmBuscaCC::cabeDicas() {
    // The comment line shows each control's hint on one line and never widens
    // the window: the window is as wide as the widest hint from the start, so
    // that none is shown cut.
    auto* rotulo = findChild<QLabel*>(ui::NomeRotuloComentario);
    if (!rotulo || !layout()) return;
    QLabel medida;
    medida.setFont(rotulo->font());
    int largura = 0;
    for (QWidget* w : findChildren<QWidget*>()) {
        const QString d = dica(w);
        if (d.isEmpty()) continue;
        medida.setText(d);
        largura = std::max(largura, medida.minimumSizeHint().width());
    }
    const QMargins m = layout()->contentsMargins();
    largura += m.left() + m.right();
    if (largura > width()) resize(largura, height());
}

void frmBuscaCC::showEvent(QShowEvent* evento) {
    cabeDicas();
    ui::FormBase::showEvent(evento);
    // Only once shown: the caller keeps its focused field until then, and the
    // choice goes by that field.
    txtCodigo->setFocus(Qt::TabFocusReason);
}

void frmBuscaCC::ativada() {
    // The rescaling to the screen comes with the first activation.
    cabeDicas();
    if (sessao().UsuarioOpcaoReajuste == "S")
        for (QRadioButton* o : OptionOrdenar) o->update();
}

void frmBuscaCC::processa() {
    try {
        pesquisa();
    } catch (const std::exception& e) {
        MostraErro(e);
    }
}

void frmBuscaCC::pesquisa() {
    Ampulheta ampulheta;
    // A caller without a plan field: the control-not-found error, as before.
    if (!pedido().plano)
        throw ErroExecucao(730, DescricaoErro(730) + QString::fromUtf8(": txtCódigoPlano"), objectName());
    const QString& plano = *pedido().plano;

    // Typed criteria are bound values: "%" and "_" keep their meaning, nothing
    // else does. A whole code matches however its column is filled with blanks.
    QString sql = SelectContas;
    db::Params params{sessao().EmpresaCodigo, plano};
    const std::pair<QLineEdit*, const char*> filtros[] = {
        {txtCodigo, " AND RTRIM(CodigoConta) LIKE ? "},
        {txtCodigoReduzido, " AND RTRIM(CodigoReduzido) LIKE ? "},
        {txtRazao, " AND RTRIM(Descricao) LIKE ? "}};
    for (const auto& [campo, condicao] : filtros) {
        if (campo->text().trimmed().isEmpty()) continue;
        sql += condicao;
        params.emplace_back(campo->text());
    }
    if (OptionOrdenar[1]->isChecked()) sql += " ORDER BY CodigoReduzido ";
    else if (OptionOrdenar[2]->isChecked()) sql += " ORDER BY ContaResultado, CodigoConta ";
    else sql += " ORDER BY CodigoConta ";

    // Each cell straight from the statement's texts: no value object per column.
    db::TextReader rs(banco(), sql, params);
    if (rs.columnCount() != NumColunas) throw std::logic_error("the account list's statement lost a column");
    grdconsulta->setVisible(false);
    grdconsulta->setFixedCols(0);
    grdconsulta->setRows(1);
    grdconsulta->setRow(0);
    grdconsulta->setCols(NumColunas);
    grdconsulta->setFormatString(Formato);
    // Each cell follows its column's alignment (the format string's).
    for (int c = 0; c < NumColunas; ++c) grdconsulta->setColAlignment(c, Colunas[c].alinhamento);
    ui::LoteLinhas lote(*grdconsulta, this);
    const QString origem = objectName();
    Celulas celulas(lote, origem);
    bool vazio = true;
    for (int linhas = lote.linhas(); rs.next(); ++linhas) {
        vazio = false;
        if (!CabeLinha(linhas, NumColunas)) {
            ui::msgBox(MsgCapacidadeDelimite, ui::MsgButtons::Ok);
            break;
        }
        celulas.linha(rs);
    }
    if (vazio) grdconsulta->setRows(2);
    celulas.mede();
    lote.grava();
    mostraGrade();
}

void frmBuscaCC::mostraGrade() {
    if (grdconsulta->rows() <= 1) return;
    grdconsulta->setFixedRows(1);
    grdconsulta->setFixedCols(1);
    grdconsulta->setRow(1);
    grdconsulta->setCol(0);
    grdconsulta->setEnabled(true);
    grdconsulta->setVisible(true);
    grdconsulta->setFocus();
}

void frmBuscaCC::clique() {
    const int c = grdconsulta->mouseCol();
    if (grdconsulta->mouseRow() != 0 || c < 0 || c >= NumColunas) return;
    // Reduced codes are numbers (2 before 10); every other column is text.
    ordem_.ordena(*grdconsulta, c, ui::ColunaOrdem{c == ColunaReduzido ? ui::OrdemPor::Numero : ui::OrdemPor::Texto});
}

frmBuscaCC::Alvo frmBuscaCC::AlvoDaEscolha(const QString& n, const QString& f) {
    if (n.startsWith("frmMovCTBLotRed"))
        return {f.contains("Red") ? QString::fromUtf8("txtCódigoContaRed") : "txtContraPartida", ColunaReduzido};
    if (n.startsWith("frmTab") || n.startsWith("frmMov")) {
        if (f.contains("Reduzido")) return {QString::fromUtf8("txtCódigoReduzido"), ColunaReduzido};
        if (f.contains("Partida")) return {"txtContraPartida", 0};
        if (f.contains("Resultado")) return {"txtContaResultado", 0};
        return {QString(), 0};
    }
    return {f.contains("Ini") ? "txtContaInicial" : "txtContaFinal", 0};
}

void frmBuscaCC::escolhe() {
    if (grdconsulta->mouseRow() < 1) return;
    const int linha = grdconsulta->row();
    if (linha < 1 || linha >= grdconsulta->rows() || grdconsulta->textMatrix(linha, 0).trimmed().isEmpty()) return;
    const Alvo alvo = AlvoDaEscolha(pedido().janela, pedido().campo);
    devolve(this, {{{.campo = alvo.campo, .texto = grdconsulta->textMatrix(linha, alvo.coluna)}}});
}

} // namespace zeko::pickers
