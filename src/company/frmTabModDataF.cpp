#include "company/frmTabModDataF.h"

#include "common/Conversoes.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "common/ui/Campos.h"
#include "company/CadastroSatelite.h"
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
    const EmpresaSatelite empresa = CriaEmpresaSatelite(this, lay, 1);
    txtCodigo = empresa.txtCodigo;
    txtNome = empresa.txtNome;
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
    const BotoesCadastro botoes =
        CriaBotoesCadastro(this, lay, linha, 3, "Incluir datas de fechamento para os Módulos",
                           "Alterar datas de fechamento dos Módulos", "Excluir as datas de fechamento para os Módulos");
    cmdIncluir = botoes.cmdIncluir;
    cmdAlterar = botoes.cmdAlterar;
    cmdExcluir = botoes.cmdExcluir;
    cmdLimpar = botoes.cmdLimpar;
    cmdFim = botoes.cmdFim;

    connect(cmdIncluir, &QPushButton::clicked, this, [this] { grava(); });
    connect(cmdAlterar, &QPushButton::clicked, this, [this] { grava(); });
    connect(cmdExcluir, &QPushButton::clicked, this, [this] { exclui(); });
    connect(cmdLimpar, &QPushButton::clicked, this, [this] { limpar(); });
    connect(cmdFim, &QPushButton::clicked, this, [this] { close(); });

    Ampulheta a;
    satelite_->mostraEmpresaDoChamador(txtCodigo, txtNome);
    ui::DesabilitaBotoesCadastro(this);
    carrega();
}

bool frmTabModDataF::verificaData(int i) {
    const Modulo& m = modulos_[i];
    auto falha = [&](const QString& msg) { return Aviso(msg, m.campo); };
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
    // The four dates are stored together or not at all.
    GravaCadastro(
        this, [this] { return valida(); },
        [this] {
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
        },
        [this] { limpar(); });
}

void frmTabModDataF::exclui() {
    GravaCadastro(
        this, nullptr,
        [this] { banco().execute("DELETE FROM PARAMMODDATAF WHERE CodigoEmp = ? ", {txtCodigo->text()}); },
        [this] { limpar(); });
}

void frmTabModDataF::limpar() {
    ui::DesabilitaBotoesCadastro(this);
    carrega();
    modulos_.first().campo->setFocus();
}

} // namespace zeko::company
