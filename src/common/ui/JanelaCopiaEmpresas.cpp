/*
 * Lays out a form with a table's code and name and a range of two company codes, and runs the
 * checks that come before a copy. A click on "&Incluir" reaches the derived window's copia(),
 * which can call iniciaCopia() to turn the buttons off, tidy and compare the range, read the
 * server's date and look for a permitted company. The two range fields are the shared state:
 * validaFaixaEmpresas() writes the tidied codes back, and the later steps read them from there. A
 * refusal goes through termina(), which brings the buttons back, except when a read failure is
 * ending the work.
 */
#include "common/ui/JanelaCopiaEmpresas.h"

#include "common/Consultas.h"
#include "common/Permissao.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/Formulario.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::ui {

JanelaCopiaEmpresas::JanelaCopiaEmpresas(const char* nome, QWidget* parent) : FormBase(parent) {
    setObjectName(QString::fromUtf8(nome));
    auto* lay = new QGridLayout(this);
    const QList<Campo> campos = {
        {.nome = "txtCódigo", .rotulo = "Tabela", .largura = 30, .tipo = TipoCampo::Leitura},
        {.nome = "txtNome", .rotulo = nullptr, .largura = 50, .tipo = TipoCampo::Leitura, .coluna = 2},
        {.nome = "txtEmpresaInicial", .rotulo = "Empresa Inicial", .largura = 2, .dica = "Informe o código da empresa Inicial. F2 - Consulta códigos de Empresas."},
        {.nome = "txtEmpresaFinal", .rotulo = "Final", .largura = 2, .dica = "Informe o código da empresa Final. F2 - Consulta códigos de Empresas."},
    };
    const CamposMontados mc = MontaCampos(this, lay, 0, campos);
    const int linha = mc.linha;
    // Members are tied to the fields by name, so each name here must match one in campos.
    Liga(mc, &txtCodigo, "txtCódigo", &txtNome, "txtNome", &txtEmpresaInicial, "txtEmpresaInicial",
         &txtEmpresaFinal, "txtEmpresaFinal");
    txtCodigo->setEnabled(false);
    txtNome->setEnabled(false);
    // The caller's title is shown whole, however long.
    SemLimiteCaracteres(txtNome);
    txtEmpresaInicial->setText("00");
    txtEmpresaFinal->setText("99");

    cmdIncluir = CriaBotao(this, "cmdIncluir", "&Incluir", "Copiar Informações para outras Empresas.");
    cmdLimpar = CriaBotao(this, "cmdLimpar", "&Limpar", "Cancelar a operação em andamento");
    cmdFim = CriaBotao(this, "cmdFim", "&Fim", "Terminar a execução do programa");
    lay->addWidget(cmdIncluir, linha, 0);
    lay->addWidget(cmdLimpar, linha, 1);
    lay->addWidget(cmdFim, linha, 2);
    lay->addWidget(new RotuloComentario(this), linha + 1, 0, 1, 3);
    // The lambda calls copia() at the click, when the derived object is complete; a direct call
    // from this constructor would not reach the override.
    connect(cmdIncluir, &QPushButton::clicked, this, [this] { copia(); });
    connect(cmdLimpar, &QPushButton::clicked, this, [this] { limpa(); });
    connect(cmdFim, &QPushButton::clicked, this, [this] { close(); });

    aoEnter(txtEmpresaInicial, [this] { txtEmpresaFinal->setFocus(); return true; });
    aoEnter(txtEmpresaFinal, [this] { FocaPrimeiroHabilitado({cmdIncluir, cmdFim}); return true; });
    // The user's registration is read when F2 is pressed, so the list follows the session of that
    // moment. The inner join leaves out permissions whose company has no row in Empresa.
    for (QLineEdit* e : {txtEmpresaInicial, txtEmpresaFinal})
        aoF2(e, [e] {
            AbrePicker(e, "frmGridAll", "Selecione uma Empresa",
                       "SELECT Permissao.CodigoEmp AS CODIGO, Empresa.NomeAbrev AS NOME FROM Permissao, Empresa "
                       "WHERE Permissao.Matricula = ? AND Permissao.CodigoEmp = Empresa.Codigo ORDER BY 1",
                       {sessao().UsuarioMatricula});
        });
}

// The table's code and name stay as they are, since they say what is being copied.
void JanelaCopiaEmpresas::limpa() {
    txtEmpresaInicial->setText("00");
    txtEmpresaFinal->setText("99");
    cmdIncluir->setEnabled(true);
    txtEmpresaInicial->setFocus();
}

bool JanelaCopiaEmpresas::validaFaixaEmpresas() {
    // Both bounds must have the same width before the comparison, which is of text and not of
    // numbers: "9" would sort after "10", while "09" sorts before it. Equal bounds pass and mean a
    // single company.
    for (QLineEdit* e : {txtEmpresaInicial, txtEmpresaFinal}) e->setText(PreencheChave(SemAspas(e->text()), 2).left(2));
    if (txtEmpresaInicial->text() > txtEmpresaFinal->text()) {
        avisaFaixaInvertida(txtEmpresaFinal);
        return false;
    }
    return true;
}

// On success the buttons are still off, so the caller has to call termina() once its copy is over,
// whether it worked or not.
std::optional<QDate> JanelaCopiaEmpresas::iniciaCopia() {
    DesabilitaBotoesNavegacao(this, "N");
    if (!validaFaixaEmpresas()) {
        termina();
        return std::nullopt;
    }
    QDate hoje;
    try {
        hoje = HojeServidor();
    } catch (const std::exception& e) {
        // A true result means the program is ending, and the window is then left alone.
        if (!FalhaLeitura(e)) termina();
        return std::nullopt;
    }
    switch (verificaPermitidas(txtEmpresaInicial->text(), txtEmpresaFinal->text())) {
    case Permitidas::Sim: return hoje;
    case Permitidas::Nenhuma: termina(); return std::nullopt;
    case Permitidas::Encerra: return std::nullopt;
    }
    return std::nullopt;
}

void JanelaCopiaEmpresas::avisaFaixaInvertida(QWidget* campo) {
    Aviso(QString::fromUtf8("O Código da Empresa inicial deverá ser menor ou igual a final. Verifique e corrija."),
          campo);
}

// One permitted company is enough for `Sim`: with 01 to 10 asked and just 05 permitted the answer
// is still `Sim`, so it does not say that the whole range may be written.
JanelaCopiaEmpresas::Permitidas JanelaCopiaEmpresas::verificaPermitidas(const QString& inicial, const QString& final) {
    try {
        if (EmpresasPermitidas(sessao().EmpresaCodigo, inicial, final, sessao().UsuarioMatricula).isEmpty()) {
            Aviso(QString::fromUtf8("Não existe(m) Empresa(s) onde o usuário possua permissão de acesso ao sistema "
                                    "no intervalo informado."),
                  nullptr);
            return Permitidas::Nenhuma;
        }
    } catch (const std::exception& e) {
        return FalhaLeitura(e) ? Permitidas::Encerra : Permitidas::Nenhuma;
    }
    return Permitidas::Sim;
}

// The buttons come back first because Qt gives no focus to a disabled widget.
void JanelaCopiaEmpresas::termina() {
    HabilitaBotoesNavegacao(this, "N");
    cmdFim->setFocus();
}

} // namespace zeko::ui
