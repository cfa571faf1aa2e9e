#include "accounting/batches/frmMovCTBLotDet.h"

#include "accounting/batches/HistoricoLinha.h"
#include "accounting/batches/JanelaLote.h"
#include "accounting/batches/frmMovCTBLot.h"
#include "accounting/common/ModCTB.h"
#include "common/Consultas.h"
#include "common/Conversoes.h"
#include "common/Dialeto.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Campos.h"
#include "pickers/Escolha.h"
#include "pickers/frmCalendar.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace zeko::accounting {

static const ui::RegisterForm<frmMovCTBLotDet> registerFrmMovCTBLotDet("frmMovCTBLotDet");

using lote::aviso;

namespace {

const QColor Vermelho(0xFF, 0, 0);
constexpr int LimiteHistorico = 4950;

QString dataTexto(const QDate& d) { return d.isValid() ? d.toString("ddMMyyyy") : QString(); }

} // namespace

frmMovCTBLotDet::frmMovCTBLotDet(QWidget* parent) : ui::FormBase(parent) {
    setObjectName("frmMovCTBLotDet");
    setWindowTitle(QString::fromUtf8("Cadastro de Lotes, Lançamentos - ") + sessao().UsuarioMatricula.trimmed() +
                   " (" + sessao().EmpresaNomeAbrev + ") - " +
                   ObtemDataHoraServidor().toString("dd/MM/yyyy HH:mm:ss"));
    auto* lay = new QGridLayout(this);
    int r = 0;
    auto rotulo = [&](const QString& texto, const QString& nome, int linha, int coluna) {
        auto* l = new QLabel(texto, this);
        l->setObjectName(nome);
        lay->addWidget(l, linha, coluna);
        return l;
    };
    auto contexto = [&](const char* legenda, const char* nome, int coluna) {
        rotulo(QString::fromUtf8(legenda), {}, r, coluna);
        return rotulo({}, QString::fromUtf8(nome), r, coluna + 1);
    };
    rotulo(QString::fromUtf8("Dados do Lote "), "fraLote", r++, 0);
    txtCódigoPlano = contexto("Plano", "txtCódigoPlano", 0);
    txtDescriçãoPlano = contexto("Descrição", "txtDescriçãoPlano", 2);
    txtMoedaPlano = contexto("Moeda", "txtMoedaPlano", 4);
    ++r;
    txtCódigoLote = contexto("Lote", "txtCódigoLote", 0);
    txtDescriçãoLote = contexto("Descrição", "txtDescriçãoLote", 2);
    ++r;
    txtLinhas = contexto("Linhas", "txtLinhas", 0);
    txtValor = contexto("Total", "txtValor", 2);
    ++r;
    rotulo(QString::fromUtf8("Dados do Lançamento "), "fraLancamento", r++, 0);

    auto campo = [&](const char* legenda, const char* nomeRotulo, const char* nome, int largura, const char* dica,
                     const char* descricao = nullptr) {
        QLabel* l = rotulo(QString::fromUtf8(legenda), QString::fromUtf8(nomeRotulo), r, 0);
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromUtf8(nome));
        if (largura > 0) e->setMaxLength(largura);
        setDica(e, QString::fromUtf8(dica));
        lay->addWidget(e, r, 1);
        QLabel* d = descricao ? rotulo({}, QString::fromUtf8(descricao), r, 2) : nullptr;
        ++r;
        return std::tuple{l, e, d};
    };
    QLabel* d = nullptr;
    std::tie(lblLinha, txtLinha, d) = campo("Linha", "lblLinha", "txtLinha", 5, "Número da Linha do Lote");
    std::tie(std::ignore, txtDataLançamento, d) =
        campo("Lançamento", "lblDataLançamento", "txtDataLançamento", 0,
              "Informe a data de contabilização do Lançamento, F2 - Consulta o Calendário.");
    std::tie(std::ignore, txtDataReferência, d) =
        campo("Referência", "lblDataReferência", "txtDataReferência", 0,
              "Informe a data de referência para conversão monetária, F2 - Consulta o Calendário.");
    std::tie(std::ignore, txtCódigoConta, txtDescriçãoConta) =
        campo("Conta", "lblCódigoConta", "txtCódigoConta", 10, "Código da Conta. F2 - Consulta Contas",
              "txtDescriçãoConta");
    std::tie(std::ignore, txtCódigoUnidade, txtDescriçãoUnidade) =
        campo("Unidade", "lblCódigoUnidade", "txtCódigoUnidade", 8,
              "Informe o Código da Unidade. F2 - Consulta Unidades.", "txtDescriçãoUnidade");
    std::tie(lblAplicação, txtAplicação, txtDescriçãoAplicação) =
        campo("Aplicação", "lblAplicação", "txtAplicação", 15,
              "Informe o código da Aplicação. F2 - Consulta Aplicações.", "txtDescriçãoAplicação");
    std::tie(std::ignore, txtCódigoCentro, txtDescriçãoCentro) =
        campo("Centro Contábil", "lblCódigoCentro", "txtCódigoCentro", 10,
              "Informe o código do Centro Contábil. F2 - Consulta Centro Contábil.", "txtDescriçãoCentro");
    std::tie(std::ignore, txtCódigoDocumento, txtDescriçãoDocumento) =
        campo("Documento", "lblCódigoDocumento", "txtCódigoDocumento", 10, "Informe o Código do Documento",
              "txtDescriçãoDocumento");
    std::tie(std::ignore, txtNúmeroDocumento, d) =
        campo("Número", "lblNúmeroDocumento", "txtNúmeroDocumento", 10, "Informe o número do documento");
    std::tie(std::ignore, txtValorLançamento, d) =
        campo("Valor", "lblValorLançamento", "txtValorLançamento", 18, "Informe o valor do lançamento");
    std::tie(std::ignore, txtSinal, d) = campo("Sinal", "lblSinal", "txtSinal", 1,
                                               "Informe o sinal do Lançamento (D) para débito ou (C) para crédito");
    std::tie(std::ignore, txtCódigoHistórico, d) = campo("Histórico", "lblCódigoHistórico", "txtCódigoHistórico", 3,
                                                         "Código de Histórico padrão. F2 - Consulta Históricos");
    txtHistórico = new QPlainTextEdit(this);
    txtHistórico->setObjectName(QString::fromUtf8("txtHistórico"));
    txtHistórico->setFont(QFont("Courier", 10));
    setDica(txtHistórico,
            QString::fromUtf8("Informe o complemento do histórico padrão ou o histórico completo conforme o caso"));
    lay->addWidget(txtHistórico, r++, 0, 1, 3);
    std::tie(std::ignore, txtContraPartida, txtDescriçãoContraPartida) =
        campo("CC da contrapartida", "lblContraPartida", "txtContraPartida", 10,
              "Informe a Conta Contábil da contrapartida para geração automática do lançamento. F2 - Consulta Contas",
              "txtDescriçãoContraPartida");
    for (QLineEdit* e : {txtDataLançamento, txtDataReferência}) e->setInputMask("00/00/0000");

    auto* barra = new QHBoxLayout;
    auto botao = [&](const char* nome, const char* texto, const char* dica) {
        auto* b = new QPushButton(QString::fromUtf8(texto), this);
        b->setObjectName(QString::fromUtf8(nome));
        setDica(b, QString::fromUtf8(dica));
        barra->addWidget(b);
        return b;
    };
    cmdIncluir = botao("cmdIncluir", "&Incluir", "Incluir um novo lançamento.");
    cmdExcluir = botao("cmdExcluir", "&Excluir", "Excluir o lançamento.");
    cmdAlterar = botao("cmdAlterar", "&Alterar", "Alterar os dados do lançamento.");
    cmdLimpar = botao("cmdLimpar", "&Limpar", "Cancelar a operação em andamento");
    cmdFim = botao("cmdFim", "&Fim", "Terminar a execução do programa");
    cmdAnterior = botao("cmdAnterior", "A&nterior", "Exibir o registro anterior");
    cmdPróximo = botao("cmdPróximo", "&Próximo", "Exibir o próximo registro");
    lay->addLayout(barra, r++, 0, 1, 3);
    auto* comentario = new QLabel(this);
    comentario->setObjectName(ui::NomeRotuloComentario);
    lay->addWidget(comentario, r++, 0, 1, 3);

    aoEnter(txtLinha, [this] { return verificaLinha(); });
    aoEnter(txtDataLançamento, [this] { return verifica(&VerificacaoLancamento::dataLancamento); });
    aoEnter(txtDataReferência, [this] { return verifica(&VerificacaoLancamento::dataReferencia); });
    aoEnter(txtCódigoConta, [this] { return verifica(&VerificacaoLancamento::conta); });
    aoEnter(txtCódigoUnidade, [this] { return verifica(&VerificacaoLancamento::unidade); });
    aoEnter(txtAplicação, [this] {
        const bool ok = verifica(&VerificacaoLancamento::aplicacao);
        if (ok) ui::DefineCorTexto(lblAplicação, Vermelho);
        return ok;
    });
    aoEnter(txtCódigoCentro, [this] { return verifica(&VerificacaoLancamento::centro); });
    aoEnter(txtCódigoDocumento, [this] { return verificaDocumento(); });
    aoEnter(txtNúmeroDocumento);
    aoEnter(txtValorLançamento, [this] {
        std::optional<Money> v;
        try {
            v = TextoParaValor(txtValorLançamento->text());
        } catch (const std::exception&) {
        }
        // Only an amount that the format shows whole is reformatted.
        if (cmdIncluir->isEnabled() && v && v->rounded(2) == *v) txtValorLançamento->setText(v->toBr(2, true));
        return true;
    });
    aoEnter(txtSinal, [this] {
        QString s = txtSinal->text();
        txtSinal->setText(TiraAspas(s).toUpper());
        return true;
    });
    aoEnter(txtCódigoHistórico, [this] { return verificaHistoricoPadrao(); });
    aoEnter(txtHistórico, [this] {
        if (cmdIncluir->isEnabled()) txtContraPartida->setFocus();
        else if (cmdAlterar->isEnabled()) cmdAlterar->setFocus();
        else txtLinha->setFocus();
        return true;
    });
    aoEnter(txtContraPartida, [this] { return verificaContraPartida(); });

    aoF2(txtCódigoConta, [] {
        if (auto* p = qobject_cast<ui::FormBase*>(ui::FormRegistry::create("frmBuscaCC"))) p->exibeModal();
    });
    aoF2(txtContraPartida, [] {
        if (auto* p = qobject_cast<ui::FormBase*>(ui::FormRegistry::create("frmBuscaCC"))) p->exibeModal();
    });
    aoF2(txtCódigoUnidade, [] {
        lote::abreListaCodigos("Selecione uma Unidade",
                               "SELECT Codigo, Nome FROM UNIDADE WHERE CODIGOEMP = ? ORDER BY Codigo",
                               {sessao().EmpresaCodigo});
    });
    aoF2(txtCódigoCentro, [this] {
        lote::abreListaCodigos(QString::fromUtf8("Selecione um Centro Contábil"),
                               "SELECT CodigoCentro as Codigo, Descricao AS Nome FROM CENTRODECUSTO WHERE "
                               "CODIGOEMP = ? AND CODIGOUNIDADE = ? ORDER BY CodigoCentro",
                               {sessao().EmpresaCodigo, PreencheChave(txtCódigoUnidade->text(), 8)});
    });
    aoF2(txtCódigoHistórico, [] {
        lote::abreListaCodigos(QString::fromUtf8("Selecione um Histórico"),
                               "SELECT Codigo, Nome FROM HISTORICO WHERE CODIGOEMP = ? ORDER BY CodigoEmp, Codigo",
                               {sessao().EmpresaCodigo});
    });
    aoF2(txtAplicação, [] {
        if (auto* p = qobject_cast<ui::FormBase*>(ui::FormRegistry::create(QString::fromUtf8("frmGridAplicação")))) {
            p->setProperty("usoContabilidade", true);
            p->exibeModal();
        }
    });
    aoF2(txtCódigoDocumento, [] {
        sessao().ConsultaTitulo = "Selecione um Documento";
        if (auto* p = qobject_cast<ui::FormBase*>(ui::FormRegistry::create("frmGridDocumento"))) p->exibeModal();
    });
    aoF2(txtDataLançamento, [this] { f2Data(txtDataLançamento); });
    aoF2(txtDataReferência, [this] { f2Data(txtDataReferência); });

    connect(txtHistórico, &QPlainTextEdit::textChanged, this, [this] { limitaHistorico(); });
    lote::aoFoco(txtHistórico, QEvent::FocusOut, [e = txtHistórico] {
        const QString limpo = LimpaHistorico(e->toPlainText());
        if (limpo != e->toPlainText()) e->setPlainText(limpo);
    });
    lote::aoFoco(txtDataReferência, QEvent::FocusIn,
                 [ref = txtDataReferência, lanc = QPointer<QLineEdit>(txtDataLançamento)] {
                     if (lanc) ref->setText(lote::digitos(lanc));
                 });

    connect(cmdIncluir, &QPushButton::clicked, this, [this] { incluir(); });
    connect(cmdAlterar, &QPushButton::clicked, this, [this] { alterar(); });
    connect(cmdExcluir, &QPushButton::clicked, this, [this] { excluir(); });
    connect(cmdLimpar, &QPushButton::clicked, this, [this] { limpar(); });
    connect(cmdAnterior, &QPushButton::clicked, this, [this] { navega(false); });
    connect(cmdPróximo, &QPushButton::clicked, this, [this] { navega(true); });
    connect(cmdFim, &QPushButton::clicked, this, [this] {
        if (cabecalho_)
            if (auto* p = cabecalho_->findChild<QLineEdit*>("pDetalhe")) p->setText("S");
        close();
    });
    desabilitaBotoesLancamento();
}

frmMovCTBLotDet::~frmMovCTBLotDet() = default;

void frmMovCTBLotDet::defineLote(frmMovCTBLot* cabecalho, const QString& descricaoPlano, const QString& moeda,
                                 const QString& descricaoLote, const QString& linhas, const QString& valor) {
    cabecalho_ = cabecalho;
    const ContextoLote l = cabecalho->contexto();
    txtCódigoPlano->setText(l.plano);
    txtDescriçãoPlano->setText(descricaoPlano);
    txtMoedaPlano->setText(moeda);
    txtCódigoLote->setText(l.lote);
    txtDescriçãoLote->setText(descricaoLote);
    txtLinhas->setText(linhas);
    txtValor->setText(valor);
}

ContextoLote frmMovCTBLotDet::contexto() const {
    return {sessao().EmpresaCodigo, PreencheChave(txtCódigoPlano->text(), 3), txtCódigoLote->text()};
}

void frmMovCTBLotDet::leCampos() {
    c_.linha = txtLinha->text();
    c_.dataLancamento = lote::digitos(txtDataLançamento);
    c_.dataReferencia = lote::digitos(txtDataReferência);
    c_.conta = txtCódigoConta->text();
    c_.unidade = txtCódigoUnidade->text();
    c_.aplicacao = txtAplicação->text();
    c_.centro = txtCódigoCentro->text();
    c_.documento = txtCódigoDocumento->text();
    c_.numero = txtNúmeroDocumento->text();
    c_.valor = txtValorLançamento->text();
    c_.sinal = txtSinal->text();
    c_.historico = txtHistórico->toPlainText();
    c_.contraPartida = txtContraPartida->text();
}

void frmMovCTBLotDet::escreveCampos() {
    txtLinha->setText(c_.linha);
    txtDataLançamento->setText(c_.dataLancamento);
    txtDataReferência->setText(c_.dataReferencia);
    txtCódigoConta->setText(c_.conta);
    txtCódigoUnidade->setText(c_.unidade);
    txtAplicação->setText(c_.aplicacao);
    txtCódigoCentro->setText(c_.centro);
    txtCódigoDocumento->setText(c_.documento);
    txtNúmeroDocumento->setText(c_.numero);
    txtValorLançamento->setText(c_.valor);
    txtSinal->setText(c_.sinal);
    if (txtHistórico->toPlainText() != c_.historico) txtHistórico->setPlainText(c_.historico);
    txtContraPartida->setText(c_.contraPartida);
    txtDescriçãoConta->setText(c_.descricaoConta);
    txtDescriçãoUnidade->setText(c_.descricaoUnidade);
    txtDescriçãoAplicação->setText(c_.descricaoAplicacao);
    txtDescriçãoCentro->setText(c_.descricaoCentro);
    txtDescriçãoDocumento->setText(c_.descricaoDocumento);
    txtDescriçãoContraPartida->setText(c_.descricaoContraPartida);
}

QWidget* frmMovCTBLotDet::campoDe(CampoLancamento c) const {
    switch (c) {
    case CampoLancamento::Linha: return txtLinha;
    case CampoLancamento::DataLancamento: return txtDataLançamento;
    case CampoLancamento::DataReferencia: return txtDataReferência;
    case CampoLancamento::Conta: return txtCódigoConta;
    case CampoLancamento::Unidade: return txtCódigoUnidade;
    case CampoLancamento::Aplicacao: return txtAplicação;
    case CampoLancamento::Centro: return txtCódigoCentro;
    case CampoLancamento::Documento: return txtCódigoDocumento;
    case CampoLancamento::Valor: return txtValorLançamento;
    case CampoLancamento::Sinal: return txtSinal;
    case CampoLancamento::Historico: return txtHistórico;
    case CampoLancamento::ContraPartida: return txtContraPartida;
    case CampoLancamento::Nenhum: break;
    }
    return nullptr;
}

bool frmMovCTBLotDet::recusa(const Recusa& r) {
    escreveCampos();
    if (!r) return true;
    if (!r->mensagem.isEmpty()) aviso(r->mensagem);
    if (QWidget* w = campoDe(r->campo); w && w->isEnabled()) w->setFocus();
    return false;
}

bool frmMovCTBLotDet::verifica(Recusa (VerificacaoLancamento::*f)(CamposLancamento&) const) {
    leCampos();
    try {
        return recusa((verificacao().*f)(c_));
    } catch (const std::exception& e) {
        lote::falhaFatal(e);
        return false;
    }
}

void frmMovCTBLotDet::modoLinha(bool nova) {
    cmdIncluir->setEnabled(nova);
    txtContraPartida->setEnabled(nova);
    cmdAlterar->setEnabled(!nova);
    cmdExcluir->setEnabled(!nova);
}

void frmMovCTBLotDet::desabilitaBotoesLancamento() {
    for (QWidget* w : std::initializer_list<QWidget*>{cmdIncluir, cmdAlterar, cmdExcluir, txtContraPartida})
        w->setEnabled(false);
}

bool frmMovCTBLotDet::verificaLinha() {
    leCampos();
    try {
        const Recusa r = verificacao().linha(c_);
        txtLinha->setText(c_.linha);
        if (r) return recusa(r);
        if (c_.linhaExiste && !validando_) mostraLinha(c_.linha);
    } catch (const std::exception& e) {
        lote::falhaFatal(e);
        return false;
    }
    modoLinha(!c_.linhaExiste);
    ui::DefineCorTexto(lblLinha, Vermelho);
    if (!validando_) txtDataLançamento->setFocus();
    return true;
}

bool frmMovCTBLotDet::verificaDocumento() {
    leCampos();
    try {
        const ResultadoDocumento d = verificacao().documento(c_, cmdIncluir->isEnabled());
        if (d.recusa) return recusa(d.recusa);
        for (const QString& a : d.avisos) aviso(a);
        if (!d.codigoHistorico.isEmpty()) txtCódigoHistórico->setText(d.codigoHistorico);
        escreveCampos();
        txtNúmeroDocumento->setFocus();
        return true;
    } catch (const std::exception& e) {
        lote::falhaFatal(e);
        return false;
    }
}

bool frmMovCTBLotDet::verificaHistoricoPadrao() {
    try {
        Recusa r;
        const std::optional<QString> nome = verificacao().historicoPadrao(txtCódigoHistórico->text(), r);
        if (r) return aviso(r->mensagem, txtCódigoHistórico);
        if (nome) txtHistórico->setPlainText(*nome);
        txtHistórico->setFocus();
        return true;
    } catch (const std::exception& e) {
        lote::falhaFatal(e);
        return false;
    }
}

bool frmMovCTBLotDet::verificaContraPartida() {
    leCampos();
    try {
        if (!recusa(verificacao().contraPartida(c_))) return false;
    } catch (const std::exception& e) {
        lote::falhaFatal(e);
        return false;
    }
    if (!validando_) cmdIncluir->setFocus();
    return true;
}

bool frmMovCTBLotDet::valida() {
    leCampos();
    validando_ = true;
    QList<RecusaLancamento> r;
    try {
        r = verificacao().valida(c_, [](const QString& texto) {
            return ui::msgBox(texto, ui::MsgButtons::YesNo, ui::MsgIcon::Exclamation, QString::fromUtf8("ATENÇÃO!!!"),
                              1) == ui::MsgResult::Yes;
        });
    } catch (const std::exception& e) {
        validando_ = false;
        lote::falhaFatal(e);
        return false;
    }
    validando_ = false;
    escreveCampos();
    modoLinha(!c_.linhaExiste);
    ui::DefineCorTexto(lblLinha, Vermelho);
    for (const RecusaLancamento& x : r) recusa(x);
    return r.isEmpty();
}

void frmMovCTBLotDet::fimGravacao(const QString& proximaLinha) {
    ui::DefineCorTexto(lblLinha, palette().color(QPalette::ButtonText));
    if (cabecalho_) cabecalho_->LoadGridLoteDetalheC();
    if (!proximaLinha.isNull()) txtLinha->setText(proximaLinha);
    txtLinha->setFocus();
    ui::HabilitaBotoesNavegacao(this, "S");
}

void frmMovCTBLotDet::incluir() {
    ui::DesabilitaBotoesNavegacao(this, "S");
    if (!valida()) {
        ui::HabilitaBotoesNavegacao(this, "S");
        return;
    }
    desabilitaBotoesLancamento();
    QString proxima;
    try {
        pickers::Ampulheta a;
        QString ultima;
        const ResultadoGravacaoLinha r = GravacaoLinha::insere(
            contexto(), c_.paraGravar(), c_.historico, c_.contraPartidaPedida ? c_.contraPartida : QString(), &ultima);
        if (r == ResultadoGravacaoLinha::LoteEfetivado) aviso(QString::fromUtf8("Lote Efetivado, verifique e corrija."));
        else if (r == ResultadoGravacaoLinha::LimiteLinhas)
            aviso(QString::fromUtf8("Lote já possui 99999 linhas, não é possível incluir outra."));
        else if (ultima.toInt() < MaximoLinhasLote) proxima = QString::number(ultima.toInt() + 1).rightJustified(5, '0');
        else proxima = "";
    } catch (const std::exception& e) {
        if (lote::numeroErro(e) != db::ErrRecordLocked) {
            lote::falhaFatal(e);
            return;
        }
        aviso(MsgRegistroBloqueado);
    }
    fimGravacao(proxima);
}

void frmMovCTBLotDet::alterar() {
    ui::DesabilitaBotoesNavegacao(this, "S");
    if (!valida()) {
        ui::HabilitaBotoesNavegacao(this, "S");
        return;
    }
    desabilitaBotoesLancamento();
    try {
        pickers::Ampulheta a;
        const ResultadoGravacaoLinha r = GravacaoLinha::altera(contexto(), c_.paraGravar(), c_.historico);
        if (r == ResultadoGravacaoLinha::LoteEfetivado) aviso(QString::fromUtf8("Lote Efetivado, verifique e corrija."));
        else if (r == ResultadoGravacaoLinha::LinhaInexistente)
            aviso(QString::fromUtf8("Lançamento não cadastrado, verifique e corrija."));
    } catch (const std::exception& e) {
        if (lote::numeroErro(e) != db::ErrRecordLocked) {
            lote::falhaFatal(e);
            return;
        }
        aviso(MsgRegistroBloqueado);
    }
    fimGravacao(QString());
}

void frmMovCTBLotDet::excluir() {
    ui::DesabilitaBotoesNavegacao(this, "S");
    const ContextoLote l = contexto();
    if (VerificaLoteEfetivado(l.empresa, l.plano, l.lote)) {
        aviso(QString::fromUtf8("Lote Efetivado, verifique e corrija."));
        ui::HabilitaBotoesNavegacao(this, "S");
        return;
    }
    desabilitaBotoesLancamento();
    try {
        pickers::Ampulheta a;
        const ResultadoGravacaoLinha r = GravacaoLinha::exclui(l, PreencheChave(txtLinha->text(), 5));
        if (r == ResultadoGravacaoLinha::LoteEfetivado) aviso(QString::fromUtf8("Lote Efetivado, verifique e corrija."));
    } catch (const std::exception& e) {
        const long n = lote::numeroErro(e);
        if (n == db::ErrRecordLocked) {
            aviso(QString::fromUtf8("Impossível gravar dados, registro está bloqueado por outro usuário."));
        } else if (n == db::ErrOdbcCallFailed || n == db::ErrReferential) {
            aviso(QString::fromUtf8("Lançamento não pode ser excluído, há registros associados a ele."));
        } else {
            lote::falhaFatal(e);
            return;
        }
    }
    ui::HabilitaBotoesNavegacao(this, "S");
    limpar();
    if (cabecalho_) cabecalho_->LoadGridLoteDetalheC();
}

void frmMovCTBLotDet::navega(bool proximo) {
    QString t = txtLinha->text();
    const QString linha = ("00000" + TiraAspas(t).trimmed()).right(5);
    const ContextoLote l = contexto();
    auto le = [&](const QString& n) {
        return banco().snapshot(QString("SELECT LINHALOTE FROM LOTEDETALHE WHERE CODIGOEMP = ? AND CODIGOPLANO = ? "
                                        "AND CODIGOLOTE = ? AND LINHALOTE %1 ? ORDER BY CODIGOEMP, CODIGOPLANO, "
                                        "CODIGOLOTE, LINHALOTE%2")
                                    .arg(proximo ? ">" : "<", proximo ? "" : " DESC"),
                                {l.empresa, l.plano, l.lote, n});
    };
    try {
        db::Recordset rs = le(linha);
        if (rs.eof()) {
            txtLinha->setText(proximo ? "00000" : "99999");
            rs = le(txtLinha->text());
        }
        if (!rs.eof()) mostraLinha(rs.field(0).toString());
    } catch (const std::exception& e) {
        lote::falhaFatal(e);
        return;
    }
    txtLinha->setFocus();
}

void frmMovCTBLotDet::limpar() {
    pickers::Ampulheta a;
    desabilitaBotoesLancamento();
    ui::DefineCorTexto(lblLinha, palette().color(QPalette::ButtonText));
    for (QLineEdit* e : {txtLinha, txtDataLançamento, txtDataReferência, txtCódigoConta, txtCódigoUnidade,
                         txtAplicação, txtCódigoCentro, txtCódigoDocumento, txtNúmeroDocumento, txtValorLançamento,
                         txtSinal, txtCódigoHistórico, txtContraPartida})
        e->clear();
    txtHistórico->clear();
    for (QLabel* d : {txtDescriçãoConta, txtDescriçãoUnidade, txtDescriçãoAplicação, txtDescriçãoCentro,
                      txtDescriçãoDocumento, txtDescriçãoContraPartida})
        d->clear();
    txtLinha->setFocus();
}

void frmMovCTBLotDet::mostraLinha(const QString& linha) {
    try {
        if (const std::optional<LinhaArmazenada> a = LeLinhaLote(contexto(), linha)) mostra(*a);
    } catch (const std::exception& e) {
        lote::falhaFatal(e);
    }
}

void frmMovCTBLotDet::mostra(const LinhaArmazenada& a) {
    const LinhaLote& l = a.dados;
    txtLinha->setText(l.linha);
    txtCódigoConta->setText(l.conta);
    txtCódigoUnidade->setText(l.unidade);
    txtCódigoCentro->setText(l.centro);
    txtAplicação->setText(l.aplicacao);
    txtCódigoDocumento->setText(l.documento);
    txtNúmeroDocumento->setText(l.numero);
    txtDataLançamento->setText(dataTexto(l.dataLancamento));
    txtDataReferência->setText(dataTexto(l.dataReferencia));
    txtValorLançamento->setText(l.valor.toBr(2, true));
    txtSinal->setText(l.sinal);
    manual_ = l.manual;
    txtHistórico->setPlainText(a.historico);
    txtDescriçãoConta->setText(a.descricaoConta);
    txtDescriçãoUnidade->setText(a.descricaoUnidade);
    txtDescriçãoCentro->setText(a.descricaoCentro);
    txtDescriçãoAplicação->setText(a.descricaoAplicacao);
    txtDescriçãoDocumento->setText(a.descricaoDocumento);
}

void frmMovCTBLotDet::f2Data(QLineEdit* campo) {
    if (lote::digitos(campo).isEmpty()) campo->setText(ObtemDataHoraServidor().date().toString("ddMMyyyy"));
    QDate d = QDate::fromString(lote::digitos(campo), "ddMMyyyy");
    if (d.isValid() && pickers::frmCalendar::GetDate(d)) campo->setText(d.toString("ddMMyyyy"));
    campo->setFocus();
}

void frmMovCTBLotDet::limitaHistorico() {
    // The box holds at most 99 history rows; typing stops there.
    const QString t = txtHistórico->toPlainText();
    if (t.size() <= LimiteHistorico) return;
    QSignalBlocker b(txtHistórico);
    txtHistórico->undo();
    if (txtHistórico->toPlainText().size() > LimiteHistorico)
        txtHistórico->setPlainText(txtHistórico->toPlainText().left(LimiteHistorico));
    txtHistórico->moveCursor(QTextCursor::End);
}

} // namespace zeko::accounting
