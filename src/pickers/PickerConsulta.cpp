#include "pickers/PickerConsulta.h"

#include "common/ui/Picker.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Campos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Grade.h"
#include "common/ui/LoteLinhas.h"
#include "pickers/Escolha.h"
#include "common/ui/PaginasConsulta.h"
#include "common/ui/ModeloGrade.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/TextReader.h"
#include "platform/ui/Messages.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::pickers {

namespace {

ui::ModeloGrade* modelo(ui::FlexGrid& g) { return qobject_cast<ui::ModeloGrade*>(g.model()); }

} // namespace

PickerConsulta::PickerConsulta(QWidget* parent, const QString& nome, const QString& titulo, int larguraTwips,
                               int alturaTwips)
    : ui::FormBase(parent) {
    setObjectName(nome);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(titulo);
    setFechaComEsc(true);
    const double tpp = ui::FlexGrid::twipsPerPixel();
    resize(qRound(larguraTwips / tpp), qRound(alturaTwips / tpp));

    grade_ = new QGridLayout(this);
    grdconsulta = new ui::FlexGrid(this);
    grdconsulta->setObjectName(ui::NomeGrade);
    grdconsulta->setRows(1);
    grdconsulta->setVisible(false);
    cmdConsultar = new QPushButton("&Processar", this);
    cmdConsultar->setObjectName("cmdConsultar");
    cmdFim = new QPushButton("&Cancelar", this);
    cmdFim->setObjectName("cmdFim");
    lblComentario = new QLabel(this);
    lblComentario->setObjectName(ui::NomeRotuloComentario);
    connect(cmdConsultar, &QPushButton::clicked, this, &PickerConsulta::processa);
    connect(cmdFim, &QPushButton::clicked, this, [this] { fecha(0); });
    connect(grdconsulta, &ui::FlexGrid::clicked, this, [this] {
        const int c = grdconsulta->mouseCol();
        if (grdconsulta->mouseRow() == 0 && c >= 0 && c <= ultimaOrdenavel_) ordenaColuna(c);
    });
    connect(grdconsulta, &ui::FlexGrid::dblClicked, this, [this] {
        if (const int linha = linhaEscolhida(colunaCodigo_, aparaCodigo_); linha >= 0) escolheLinha(linha);
    });
    PosicionaNaTela(this);
}

void PickerConsulta::definePedido(const ui::PedidoPicker& pedido) {
    ui::Picker::definePedido(pedido);
    if (!pedido.titulo.isEmpty()) setWindowTitle(pedido.titulo);
    for (const QStringList* nomes : {&pedido.desmarcadas, &pedido.marcadas})
        for (const QString& nome : *nomes)
            if (auto* c = findChild<QCheckBox*>(nome)) c->setChecked(nomes == &pedido.marcadas);
}

void PickerConsulta::escolheLinha(int linha) {
    devolve(this, {{{.campo = {}, .texto = grdconsulta->textMatrix(linha, colunaCodigo_)}}});
}

void PickerConsulta::showEvent(QShowEvent* evento) {
    ui::FormBase::showEvent(evento);
    if (primeiroFoco_) primeiroFoco_->setFocus(Qt::TabFocusReason);
}

void PickerConsulta::ativada() {
    if (sessao().UsuarioOpcaoReajuste != "S") return;
    for (QCheckBox* c : opcoes_) c->update();
}

void PickerConsulta::dispoe(const QList<QWidget*>& quadros, const QList<QPushButton*>& botoes,
                            const QString& dicaGrade) {
    const int linhas = int(botoes.size());
    const int colunas = int(quadros.size()) + 1;
    for (int c = 0; c < quadros.size(); ++c) grade_->addWidget(quadros[c], 0, c, linhas, 1);
    for (int l = 0; l < linhas; ++l) grade_->addWidget(botoes[l], l, colunas - 1);
    grade_->addWidget(grdconsulta, linhas, 0, 1, colunas);
    grade_->addWidget(lblComentario, linhas + 1, 0, 1, colunas);
    grade_->setRowStretch(linhas, 1);
    setDica(grdconsulta, dicaGrade);
    setRealceComoCampo(grdconsulta);
}

void PickerConsulta::ordemTabulacao(const QList<QWidget*>& ordem) {
    for (int i = 0; i + 1 < ordem.size(); ++i) setTabOrder(ordem[i], ordem[i + 1]);
}

void PickerConsulta::defineOpcoes(const QList<QCheckBox*>& opcoes, QWidget* primeiroFoco) {
    opcoes_ = opcoes;
    primeiroFoco_ = primeiroFoco;
}

void PickerConsulta::processa() {
    try {
        pesquisa();
    } catch (const FalhaMostrada&) {
    } catch (const std::exception& e) {
        MostraErro(e);
    }
}

QLineEdit* PickerConsulta::campoTexto(QGridLayout* lay, int linha, int coluna, const char* nome, const char* rotulo,
                                      int max, const char* dica) {
    auto* pai = lay->parentWidget();
    lay->addWidget(new QLabel(QString::fromUtf8(rotulo), pai), linha, coluna);
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromUtf8(nome));
    e->setMaxLength(max);
    lay->addWidget(e, linha, coluna + 1);
    setDica(e, QString::fromUtf8(dica));
    return e;
}

QLineEdit* PickerConsulta::campoFiltro(QGridLayout* lay, int linha, int coluna, const char* nome, const char* rotulo,
                                       int max, const char* objeto) {
    const QByteArray dica =
        QByteArray("Escolha ") + objeto + " que deseja consultar. Use % ou _ para definir filtros";
    return campoTexto(lay, linha, coluna, nome, rotulo, max, dica.constData());
}

QGroupBox* PickerConsulta::quadroTipos(const char* titulo, const QList<const char*>& legendas, const char* dica,
                                       QCheckBox** caixas, int colunas) {
    auto* quadro = new QGroupBox(QString::fromUtf8(titulo), this);
    quadro->setObjectName("frameTipo");
    auto* lay = new QGridLayout(quadro);
    for (int i = 0; i < legendas.size(); ++i) {
        caixas[i + 1] = caixa(quadro, QString("CheckTipo(%1)").arg(i + 1), legendas[i], dica);
        lay->addWidget(caixas[i + 1], i / colunas, i % colunas);
    }
    return quadro;
}

QGridLayout* PickerConsulta::quadroSelecao(QGroupBox*& quadro) {
    quadro = new QGroupBox("Selecionar por", this);
    quadro->setObjectName("frameSelecionar");
    return new QGridLayout(quadro);
}

PickerConsulta::QuadrosEmpresa PickerConsulta::quadrosEmpresa(QCheckBox** tipos, QCheckBox** status) {
    QuadrosEmpresa q;
    q.tipo = quadroTipos("Tipo de Empresa", {"Fornecedores", "Clientes", "Transportadoras", "Representantes", "Outros"},
                         "Escolha o tipo de Empresa que deseja consultar", tipos);
    QGridLayout* lay = quadroSelecao(q.selecao);
    q.codigo = campoFiltro(lay, 0, 0, "txtCódigo", "Código", 5, "o código");
    q.nome = campoFiltro(lay, 1, 0, "txtNome", "Nome Abreviado", 20, "o Nome Abreviado");
    q.razao = campoFiltro(lay, 2, 0, "txtRazão", "Razão Social", 55, "a Razão Social");
    q.cgc = campoFiltro(lay, 3, 0, "txtCGC", "CNPJ", 14, "o CNPJ");
    q.cpf = campoFiltro(lay, 3, 2, "txtCPF", "CPF", 11, "o CPF");
    const char* legendas[] = {"Ativas", "Inativas"};
    for (int i = 0; i < 2; ++i) {
        status[i] = caixa(q.selecao, QString("chkStatus(%1)").arg(i), legendas[i],
                          "Escolha o status de Empresa que deseja consultar", true);
        lay->addWidget(status[i], 4, i * 2, 1, 2);
    }
    return q;
}

bool PickerConsulta::exigeOpcao(const QList<QCheckBox*>& caixas) {
    for (const QCheckBox* c : caixas)
        if (c->isChecked()) return true;
    ui::msgBox(QString::fromUtf8("Pelo menos uma opção deverá ser selecionada."), ui::MsgButtons::Ok,
               ui::MsgIcon::Exclamation);
    return false;
}

QCheckBox* PickerConsulta::caixa(QWidget* pai, const QString& nome, const char* legenda, const char* dica,
                                 bool marcada) {
    auto* c = new QCheckBox(QString::fromUtf8(legenda), pai);
    c->setObjectName(nome);
    c->setChecked(marcada);
    setDica(c, QString::fromUtf8(dica));
    return c;
}

void PickerConsulta::encadeiaEnter(const QList<QWidget*>& campos) {
    for (int i = 0; i < campos.size(); ++i) {
        QWidget* proximo = i + 1 < campos.size() ? campos[i + 1] : cmdConsultar;
        aoEnter(campos[i], [proximo] {
            proximo->setFocus();
            return true;
        });
    }
}

void PickerConsulta::filtro(QString& sql, db::Params& p, const QString& condicao, const QLineEdit* campo) {
    if (campo->text().size() <= 1) return;
    sql += condicao;
    p.emplace_back(campo->text());
}

void PickerConsulta::iniciaGrade(const QString& formato, const QList<int>& alinhamentos) {
    const int nc = int(alinhamentos.size());
    modelo(*grdconsulta)->definePendentes(nullptr);
    grdconsulta->setVisible(false);
    grdconsulta->setFixedCols(0);
    grdconsulta->setRows(1);
    grdconsulta->setRow(0);
    grdconsulta->setCols(nc);
    grdconsulta->setFormatString(formato);
    // Hidden key columns have no heading.
    grdconsulta->setCols(nc);
    for (int c = 0; c < nc; ++c)
        if (alinhamentos[c] < 0) grdconsulta->setColWidth(c, 0);
}

void PickerConsulta::celulas(ui::LoteLinhas& lote, const QList<int>& alinhamentos, const QStringList& t) {
    lote.novaLinha();
    for (int c = 0; c < int(alinhamentos.size()); ++c) {
        if (alinhamentos[c] >= 0) lote.celula(c, alinhamentos[c], t.value(c), SemBrancosFinais(t.value(c)));
        else lote.texto(c, t.value(c));
    }
}

int PickerConsulta::preencheGrade(db::Recordset& rs, const QString& formato, const QList<int>& alinhamentos,
                                  const Textos& textos, const QString& msgCapacidade) {
    const int nc = int(alinhamentos.size());
    iniciaGrade(formato, alinhamentos);
    if (rs.eof()) grdconsulta->setRows(2);
    ui::LoteLinhas lote(*grdconsulta, this);
    lote.reserva(rs.recordCount());
    int linhas = 0;
    for (; !rs.eof(); rs.moveNext()) {
        if (!CabeLinha(lote.linhas(), nc)) {
            ui::msgBox(msgCapacidade, ui::MsgButtons::Ok);
            break;
        }
        celulas(lote, alinhamentos, textos(rs));
        ++linhas;
    }
    lote.grava();
    return linhas;
}

int PickerConsulta::preencheGradePaginas(const QString& sql, const db::Params& valores, const QString& formato,
                                         const QList<int>& alinhamentos, const TextosLidos& textos,
                                         const QString& msgCapacidade) {
    const int nc = int(alinhamentos.size());
    iniciaGrade(formato, alinhamentos);
    // The statement stays open behind the grid, one row looked ahead so that
    // its end is known; it is let go with its last row.
    struct Leitura {
        std::unique_ptr<db::TextReader> rs;
        bool temLinha = false;
    };
    auto l = std::make_shared<Leitura>();
    l->rs = std::make_unique<db::TextReader>(banco(), sql, valores);
    l->temLinha = l->rs->next();
    if (!l->temLinha) {
        grdconsulta->setRows(2);
        return 0;
    }
    // Each page's columns widen to its texts, as the grid grows.
    auto le = [this, l, nc, alinhamentos, textos, msgCapacidade](int n) {
        try {
            ui::LoteLinhas lote(*grdconsulta, this);
            for (int lidas = 0; l->temLinha && lidas < n; ++lidas) {
                if (!CabeLinha(lote.linhas(), nc)) {
                    ui::msgBox(msgCapacidade, ui::MsgButtons::Ok);
                    l->temLinha = false;
                    break;
                }
                celulas(lote, alinhamentos, textos(*l->rs));
                l->temLinha = l->rs->next();
            }
            lote.grava();
        } catch (const std::exception& e) {
            // Never half a list: the rows shown go with it.
            l->temLinha = false;
            grdconsulta->setRows(1);
            grdconsulta->setRows(2);
            MostraErro(e);
        }
        if (!l->temLinha) l->rs.reset();
        return l->temLinha;
    };
    le(PrimeiraPaginaEscolha);
    const int linhas = ui::LinhasLidas(*grdconsulta) - 1;
    if (l->temLinha) modelo(*grdconsulta)->definePendentes(le);
    return linhas;
}

void PickerConsulta::mostraGrade(int colunasFixas) {
    if (ui::LinhasLidas(*grdconsulta) <= 1) return;
    grdconsulta->setFixedRows(1);
    grdconsulta->setFixedCols(colunasFixas);
    grdconsulta->setRow(1);
    grdconsulta->setCol(0);
    grdconsulta->setEnabled(true);
    grdconsulta->setVisible(true);
    grdconsulta->setFocus();
}

void PickerConsulta::ordena(int coluna, ui::OrdemPor por, bool crescenteAntes) {
    ordem_.ordena(*grdconsulta, coluna, ui::ColunaOrdem{por, -1, !crescenteAntes});
}

int PickerConsulta::linhaEscolhida(int colunaCodigo, bool apara) const {
    if (grdconsulta->mouseRow() < 1) return -1;
    const int linha = grdconsulta->row();
    if (linha < 1 || linha >= ui::LinhasLidas(*grdconsulta)) return -1;
    const QString codigo = grdconsulta->textMatrix(linha, colunaCodigo);
    if ((apara ? codigo.trimmed() : codigo).isEmpty()) return -1;
    return linha;
}

QString texto(const db::Recordset& rs, const char* coluna) {
    const db::Value v = rs.field(QString::fromLatin1(coluna));
    return v.isNull() ? QString() : v.toString();
}

QString DataDeAnoMesDia(const QString& d) {
    if (d.trimmed().isEmpty()) return QString(10, ' ');
    return d.mid(6, 2) + "/" + d.mid(4, 2) + "/" + d.mid(0, 4);
}

} // namespace zeko::pickers
