#include "company/frmTabModDataF.h"

#include "common/Conversoes.h"
#include "common/Sessao.h"
#include "common/ui/Campos.h"
#include "company/CamposParametros.h"
#include "company/Satelite.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::company {

static const ui::RegisterForm<frmTabModDataF> registerFrmTabModDataF("frmTabModDataF");

namespace {
const QColor CorComRegistro(0xFF, 0, 0);
const QColor CorSemRegistro(0, 0, 0x80);  // &H800000
}

frmTabModDataF::frmTabModDataF(QWidget* parent) : ui::FormBase(parent) {
    setObjectName("frmTabModDataF");
    setWindowTitle(LegendaJanela(QString::fromUtf8("Datas de Fechamento por Módulo")));
    satelite_ = new Satelite(this, parent);
    auto* lay = new QGridLayout(this);
    lay->addWidget(new QLabel("Empresa", this), 0, 0);
    txtCodigo = new QLineEdit(this);
    txtCodigo->setObjectName(QString::fromUtf8("txtCódigo"));
    txtNome = new QLineEdit(this);
    txtNome->setObjectName("txtNome");
    lay->addWidget(txtCodigo, 0, 1);
    lay->addWidget(txtNome, 0, 2);
    for (QLineEdit* e : {txtCodigo, txtNome}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    const struct {
        const char *codigo, *campo, *rotulo, *nome;
    } defs[] = {{"CR", "txtContasRec", "Contas a Receber", "do Contas a Receber"},
                {"CP", "txtContasPag", "Contas a Pagar", "do Contas a Pagar"},
                {"MB", "txtMovBanco", "Mov. Bancário", "de Bancos"},
                {"AT", "txtAtivoFixo", "Ativo Fixo", "do Ativo Fixo"}};
    int linha = 1;
    for (const auto& d : defs) {
        Modulo m;
        m.codigo = d.codigo;
        m.rotulo = new QLabel(QString::fromUtf8(d.rotulo), this);
        m.rotulo->setObjectName(QString("lbl") + QString(d.campo).mid(3));
        m.campo = new QLineEdit(this);
        m.campo->setObjectName(d.campo);
        m.campo->setInputMask("00/00/0000");
        m.msgBranco = QString::fromUtf8("Informe a data de Fechamento para o Módulo %1.").arg(QString::fromUtf8(d.nome));
        m.msgInvalida = QString::fromUtf8("Data de Fechamento inválida para o Módulo %1. Verifique e corrija.")
                            .arg(QString::fromUtf8(d.nome));
        setDica(m.campo, QString::fromUtf8("Informe a data de fechamento para o Módulo, F2 - Consulta o Calendário."));
        lay->addWidget(m.rotulo, linha, 0);
        lay->addWidget(m.campo, linha++, 1);
        const int i = modulos_.size();
        aoEnter(m.campo, [this, i] { return verificaData(i); });
        QLineEdit* campo = m.campo;
        aoF2(campo, [campo] { EscolheData(campo); });
        connect(campo, &QLineEdit::editingFinished, this, [campo] {
            QString t = DigitosCampo(campo);
            if (t.size() == 6) campo->setText(ExpandeAnoData(t));
        });
        modulos_.append(m);
    }
    auto botao = [&](const char* nome, const char* texto, const char* dica, int col) {
        auto* b = new QPushButton(QString::fromUtf8(texto), this);
        b->setObjectName(nome);
        setDica(b, QString::fromUtf8(dica));
        lay->addWidget(b, linha, col);
        return b;
    };
    cmdIncluir = botao("cmdIncluir", "&Incluir", "Incluir datas de fechamento para os Módulos", 0);
    cmdAlterar = botao("cmdAlterar", "&Alterar", "Alterar datas de fechamento dos Módulos", 1);
    cmdExcluir = botao("cmdExcluir", "&Excluir", "Excluir as datas de fechamento para os Módulos", 2);
    ++linha;
    cmdLimpar = botao("cmdLimpar", "&Limpar", "Cancelar a operação em andamento", 0);
    cmdFim = botao("cmdFim", "&Fim", "Terminar a execução do programa", 1);
    auto* lblComentario = new QLabel(this);
    lblComentario->setObjectName(ui::NomeRotuloComentario);
    lay->addWidget(lblComentario, linha + 1, 0, 1, 3);

    connect(cmdIncluir, &QPushButton::clicked, this, [this] { grava(); });
    connect(cmdAlterar, &QPushButton::clicked, this, [this] { grava(); });
    connect(cmdExcluir, &QPushButton::clicked, this, [this] { exclui(); });
    connect(cmdLimpar, &QPushButton::clicked, this, [this] { limpar(); });
    connect(cmdFim, &QPushButton::clicked, this, [this] { close(); });

    Ampulheta a;
    txtCodigo->setText(satelite_->textoDoChamador({QString::fromUtf8("txtCódigo"), "txtCodigo"}).left(2));
    txtNome->setText(satelite_->textoDoChamador({"txtNome"}));
    ui::DesabilitaBotoesCadastro(this);
    carrega();
}

bool frmTabModDataF::verificaData(int i) {
    const Modulo& m = modulos_[i];
    auto falha = [&](const QString& msg) {
        ui::msgBox(msg, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
        m.campo->setFocus();
        return false;
    };
    const QString digitos = DigitosCampo(m.campo);
    if (digitos.isEmpty()) return falha(m.msgBranco);
    const QDate d = LeDataDigitada(digitos);
    if (!d.isValid()) return falha(m.msgInvalida);
    m.campo->setText(DataDigitos(d));
    if (d >= HojeServidor()) return falha(QString::fromUtf8("Data de fechamento não pode ser a futuro. Verifique e corrija."));
    if (!validando_) {
        if (i + 1 < modulos_.size()) modulos_[i + 1].campo->setFocus();
        else FocaPrimeiroHabilitado(this, {"cmdIncluir", "cmdAlterar", "cmdFim"});
    }
    return true;
}

void frmTabModDataF::carrega() {
    Ampulheta a;
    db::Recordset rs;
    try {
        rs = banco().snapshot("SELECT Modulo, DataFechamento FROM PARAMMODDATAF WHERE CodigoEmp = ? ",
                              {txtCodigo->text()});
    } catch (const std::exception& e) {
        if (FalhaLeitura(e)) return;
    }
    const bool temLinhas = !rs.eof();
    if (!temLinhas) {
        // The accounting closing date of the opener is the proposal.
        QString proposta;
        if (auto* c = satelite_->chamador()) {
            if (auto* f = c->findChild<QLineEdit*>("txtDataFechamento")) proposta = DataDigitos(LeDataDigitada(DigitosCampo(f)));
        }
        for (Modulo& m : modulos_) {
            ui::DefineCorTexto(m.rotulo, CorSemRegistro);
            m.campo->setText(proposta);
        }
    }
    for (; !rs.eof(); rs.moveNext()) {
        const QString codigo = rs["Modulo"].toString().trimmed();
        for (Modulo& m : modulos_) {
            if (m.codigo != codigo) continue;
            ui::DefineCorTexto(m.rotulo, CorComRegistro);
            m.campo->setText(DataDigitos(rs["DataFechamento"].toDate()));
        }
    }
    cmdIncluir->setEnabled(!temLinhas);
    cmdAlterar->setEnabled(temLinhas);
    cmdExcluir->setEnabled(temLinhas);
}

bool frmTabModDataF::valida() {
    validando_ = true;
    bool ok = true;
    for (int i = 0; ok && i < modulos_.size(); ++i) ok = verificaData(i);
    validando_ = false;
    return ok;
}

void frmTabModDataF::grava() {
    ui::DesabilitaBotoesNavegacao(this, "N");
    if (!valida()) {
        ui::HabilitaBotoesNavegacao(this, "N");
        return;
    }
    ui::DesabilitaBotoesCadastro(this);
    // The four dates are stored together or not at all.
    {
        Ampulheta a;
        try {
            db::Transaction tr(banco());
            for (const Modulo& m : modulos_) {
                const QDate data = LeDataDigitada(DigitosCampo(m.campo));
                const bool existe =
                    !banco()
                         .snapshot("SELECT Modulo FROM PARAMMODDATAF WHERE CodigoEmp = ? AND Modulo = ? ",
                                   {txtCodigo->text(), m.codigo})
                         .eof();
                if (existe)
                    banco().execute("UPDATE PARAMMODDATAF SET DataFechamento = ? WHERE CodigoEmp = ? AND Modulo = ? ",
                                    {data, txtCodigo->text(), m.codigo});
                else
                    banco().execute("INSERT INTO PARAMMODDATAF (CodigoEmp, Modulo, DataFechamento) VALUES (?, ?, ?)",
                                    {txtCodigo->text(), m.codigo, data});
            }
            tr.commit();
        } catch (const std::exception& e) {
            if (FalhaGravacao(e)) return;
        }
    }
    ui::HabilitaBotoesNavegacao(this, "N");
    limpar();
}

void frmTabModDataF::exclui() {
    ui::DesabilitaBotoesCadastro(this);
    ui::DesabilitaBotoesNavegacao(this, "N");
    {
        Ampulheta a;
        try {
            db::Transaction tr(banco());
            banco().execute("DELETE FROM PARAMMODDATAF WHERE CodigoEmp = ? ", {txtCodigo->text()});
            tr.commit();
        } catch (const std::exception& e) {
            if (FalhaGravacao(e)) return;
        }
    }
    ui::HabilitaBotoesNavegacao(this, "N");
    limpar();
}

void frmTabModDataF::limpar() {
    ui::DesabilitaBotoesCadastro(this);
    carrega();
    modulos_.first().campo->setFocus();
}

} // namespace zeko::company
