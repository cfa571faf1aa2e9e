/*
 * Base for windows that keep one row per company and bank in a given table. The constructor
 * describes the table and its key, but the key callback reads txtBanco, so the derived window must
 * call ligaBanco before any key is used. Enter in the bank field then checks the bank, reads its
 * row and moves on to the next field.
 */
#include "registers/finance/CadastroPorBanco.h"

#include "common/Sessao.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "registers/finance/BancoDigitado.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace zeko::registers {

CadastroPorBanco::CadastroPorBanco(QWidget* parent, const char* nome, const char* funcao, const QString& titulo,
                                   const QString& tabela)
    : FrmCadastro(parent), tabela_(tabela) {
    setObjectName(nome);
    setCodigoAjuda(funcao);
    setWindowTitle(ui::LegendaJanela(titulo));
    defineRegistro({.tabela = tabela,
                    .chaves = {"CodigoEmp", "CodigoBanco"},
                    .chave = [this] { return db::Params{sessao().EmpresaCodigo, txtBanco->text()}; },
                    .mostraAtual = [this] { verificaBanco(); },
                    .aposGravar = [this](ui::Operacao, bool) { limpa(); }});
}

void CadastroPorBanco::ligaBanco(QLineEdit* banco, QLabel* rotulo, QLabel* nome, QWidget* proximo) {
    txtBanco = banco;
    lblBanco = rotulo;
    lblNomeBanco = nome;
    proximo_ = proximo;
    aoEnter(txtBanco, [this] { return verificaBanco(); });
    aoF2(txtBanco, [this] { ConsultaBancos(txtBanco, "Selecione um Banco"); });
    // The signal covers the whole application, hence the filter. However the bank field gets the
    // focus, the window returns to its state of no bank chosen.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
        if (agora != txtBanco) return;
        ui::DesabilitaBotoesCadastro(this);
        ui::DefineCorTexto(lblBanco, palette().color(QPalette::ButtonText));
        entrouBanco();
    });
    ui::DesabilitaBotoesCadastro(this);
}

bool CadastroPorBanco::teclaPrevia(QKeyEvent* e, QWidget* controle) {
    // F3 offers only banks that already have a row in tabela_, while F2 offers all of the company.
    if (e->key() == Qt::Key_F3 && controle == txtBanco) {
        ConsultaBancos(txtBanco, "Selecione um Banco", tabela_);
        return true;
    }
    return FrmCadastro::teclaPrevia(e, controle);
}

bool CadastroPorBanco::verificaBanco() {
    // Must come before leChave: it writes the three-digit code into the field that chave() reads.
    if (!VerificaBancoDigitado(txtBanco, lblNomeBanco, QString::fromUtf8("Banco inválido. Não pode estar em branco.")))
        return false;
    if (!leChave("SELECT * FROM " + tabela_ + " WHERE CodigoEmp = ? AND CodigoBanco = ?", chave()))
        return false;
    ui::DefineCorTexto(lblBanco, Qt::red);
    avanca(proximo_);
    return true;
}

void CadastroPorBanco::limpaBanco() {
    txtBanco->clear();
    lblNomeBanco->clear();
    esqueceCarregada();
    // Setting the focus on a field that already has it emits no focusChanged; dropping it first
    // makes the handler in ligaBanco run.
    txtBanco->clearFocus();
    txtBanco->setFocus();
}

} // namespace zeko::registers
