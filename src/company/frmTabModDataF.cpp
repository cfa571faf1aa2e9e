#include "company/frmTabModDataF.h"

#include "common/Conversoes.h"
#include "common/Sessao.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/Formulario.h"
#include "common/ui/Satelite.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::company {

using namespace zeko::ui;

static const RegisterForm<frmTabModDataF> registerFrmTabModDataF("frmTabModDataF");

namespace {
const QColor CorComRegistro(0xFF, 0, 0);
const QColor CorSemRegistro(0, 0, 0x80); // dark blue: no row yet
const char* const DicaData = "Informe a data de fechamento para o Módulo, F2 - Consulta o Calendário.";
} // namespace

frmTabModDataF::frmTabModDataF(QWidget* parent) : FrmCadastro(parent) {
    defineRegistro({.aposGravar = [this](Operacao, bool) { limpa(); }});
    setObjectName("frmTabModDataF");
    setWindowTitle(LegendaJanela(QString::fromUtf8("Datas de Fechamento por Módulo")));
    satelite_ = new Satelite(this, parent);
    auto* lay = new QGridLayout(this);
    const EmpresaSatelite empresa = CriaEmpresaSatelite(this, lay, 1);
    txtCodigo = empresa.txtCodigo;
    txtNome = empresa.txtNome;
    const struct {
        const char *codigo, *campo, *rotulo, *nomeRotulo, *nome;
    } defs[] = {{"CR", "txtContasRec", "Contas a Receber", "lblContasRec", "do Contas a Receber"},
                {"CP", "txtContasPag", "Contas a Pagar", "lblContasPag", "do Contas a Pagar"},
                {"MB", "txtMovBanco", "Mov. Bancário", "lblMovBanco", "de Bancos"},
                {"AT", "txtAtivoFixo", "Ativo Fixo", "lblAtivoFixo", "do Ativo Fixo"}};
    QList<Campo> campos;
    for (const auto& d : defs) campos.append({.nome = d.campo, .rotulo = d.rotulo, .dica = DicaData, .tipo = TipoCampo::Data, .nomeRotulo = d.nomeRotulo});
    const CamposMontados mc = MontaCampos(this, lay, 1, campos);
    const int linha = mc.linha;
    for (const auto& d : defs) {
        Modulo m;
        m.codigo = d.codigo;
        m.rotulo = mc.rotulo(d.nomeRotulo);
        m.campo = mc.texto(d.campo);
        m.msgBranco = QString::fromUtf8("Informe a data de Fechamento para o Módulo %1.").arg(QString::fromUtf8(d.nome));
        m.msgInvalida = QString::fromUtf8("Data de Fechamento inválida para o Módulo %1. Verifique e corrija.")
                            .arg(QString::fromUtf8(d.nome));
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
    const int fim = criaBotoes(lay, linha,
                               {.dicaIncluir = "Incluir datas de fechamento para os Módulos",
                                .dicaAlterar = "Alterar datas de fechamento dos Módulos",
                                .dicaExcluir = "Excluir as datas de fechamento para os Módulos"});
    criaComentario(lay, fim, 3);

    Ampulheta a;
    satelite_->mostraEmpresaDoChamador(txtCodigo, txtNome);
    DesabilitaBotoesCadastro(this);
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
    if (i + 1 < modulos_.size()) avanca(modulos_[i + 1].campo);
    else avancaParaGravar();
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
            DefineCorTexto(m.rotulo, CorSemRegistro);
            m.campo->setText(proposta);
        }
    }
    for (; !rs.eof(); rs.moveNext()) {
        const QString codigo = rs["Modulo"].toString().trimmed();
        for (Modulo& m : modulos_) {
            if (m.codigo != codigo) continue;
            DefineCorTexto(m.rotulo, CorComRegistro);
            m.campo->setText(DataDigitos(rs["DataFechamento"].toDate()));
        }
    }
    cmdIncluir->setEnabled(!temLinhas);
    cmdAlterar->setEnabled(temLinhas);
    cmdExcluir->setEnabled(temLinhas);
}

bool frmTabModDataF::valida() {
    for (int i = 0; i < modulos_.size(); ++i)
        if (!verificaData(i)) return false;
    return true;
}

void frmTabModDataF::escreve(Operacao op) {
    if (op == Operacao::Exclusao) {
        banco().execute("DELETE FROM PARAMMODDATAF WHERE CodigoEmp = ? ", {txtCodigo->text()});
        return;
    }
    // The four dates are stored together or not at all.
    for (const Modulo& m : modulos_) {
        const QDate data = LeDataDigitada(DigitosCampo(m.campo));
        const bool existe = !banco()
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
}

void frmTabModDataF::limpa() {
    DesabilitaBotoesCadastro(this);
    carrega();
    modulos_.first().campo->setFocus();
}

} // namespace zeko::company
