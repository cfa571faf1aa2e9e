#include "accounting/posting/frmTabCtbCopEsp.h"

#include "accounting/posting/RegrasContabilizacao.h"
#include "common/Consultas.h"
#include "common/Permissao.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/Formulario.h"
#include "common/ui/Satelite.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::accounting {

using namespace zeko::ui;

static const RegisterForm<frmTabCtbCopEsp> registerFrmTabCtbCopEsp("frmTabCtbCopEsp");

frmTabCtbCopEsp::frmTabCtbCopEsp(QWidget* parent) : FormBase(parent) {
    setObjectName("frmTabCtbCopEsp");
    satelite_ = new Satelite(this, parent);
    setWindowTitle(LegendaJanela(QString::fromUtf8("Copiar Informações para outras Empresas")));
    auto* lay = new QGridLayout(this);
    const QList<Campo> campos = {
        {"txtCódigo", "Tabela", 30, "", TipoCampo::Leitura},
        {"txtNome", nullptr, 50, "", TipoCampo::Leitura, nullptr, 2},
        {"txtEmpresaInicial", "Empresa Inicial", 2,
         "Informe o código da empresa Inicial. F2 - Consulta códigos de Empresas."},
        {"txtEmpresaFinal", "Final", 2, "Informe o código da empresa Final. F2 - Consulta códigos de Empresas."},
    };
    const int linha = MontaCampos(this, lay, 0, campos);
    txtCodigo = findChild<QLineEdit*>(QString::fromUtf8("txtCódigo"));
    txtNome = findChild<QLineEdit*>("txtNome");
    txtEmpresaInicial = findChild<QLineEdit*>("txtEmpresaInicial");
    txtEmpresaFinal = findChild<QLineEdit*>("txtEmpresaFinal");
    txtCodigo->setEnabled(false);
    txtNome->setEnabled(false);
    txtEmpresaInicial->setText("00");
    txtEmpresaFinal->setText("99");

    auto botao = [this, lay, linha](const char* nome, const char* texto, const char* dica, int coluna) {
        auto* b = new QPushButton(QString::fromUtf8(texto), this);
        b->setObjectName(nome);
        setDica(b, QString::fromUtf8(dica));
        lay->addWidget(b, linha, coluna);
        return b;
    };
    cmdIncluir = botao("cmdIncluir", "&Incluir", "Copiar Informações para outras Empresas.", 0);
    cmdLimpar = botao("cmdLimpar", "&Limpar", "Cancelar a operação em andamento", 1);
    cmdFim = botao("cmdFim", "&Fim", "Terminar a execução do programa", 2);
    lay->addWidget(new RotuloComentario(this), linha + 1, 0, 1, 3);
    connect(cmdIncluir, &QPushButton::clicked, this, [this] { copia(); });
    connect(cmdLimpar, &QPushButton::clicked, this, [this] { limpa(); });
    connect(cmdFim, &QPushButton::clicked, this, [this] { close(); });

    aoEnter(txtEmpresaInicial, [this] { txtEmpresaFinal->setFocus(); return true; });
    aoEnter(txtEmpresaFinal, [this] { FocaPrimeiroHabilitado({cmdIncluir, cmdFim}); return true; });
    for (QLineEdit* e : {txtEmpresaInicial, txtEmpresaFinal})
        aoF2(e, [] {
            AbrePicker("frmGridAll", "Selecione uma Empresa",
                       "SELECT Permissao.CodigoEmp AS CODIGO, Empresa.NomeAbrev AS NOME FROM Permissao, Empresa "
                       "WHERE Permissao.Matricula = ? AND Permissao.CodigoEmp = Empresa.Codigo ORDER BY 1",
                       {sessao().UsuarioMatricula});
        });
}

void frmTabCtbCopEsp::limpa() {
    cmdIncluir->setEnabled(false);
    txtEmpresaInicial->setText("00");
    txtEmpresaFinal->setText("99");
    cmdIncluir->setEnabled(true);
    txtEmpresaInicial->setFocus();
}

bool frmTabCtbCopEsp::validaFaixaEmpresas() {
    for (QLineEdit* e : {txtEmpresaInicial, txtEmpresaFinal}) {
        QString t = e->text();
        e->setText(PreencheChave(TiraAspas(t), 2).left(2));
    }
    if (txtEmpresaInicial->text() > txtEmpresaFinal->text()) {
        Aviso(QString::fromUtf8("O Código da Empresa inicial deverá ser menor ou igual a final. Verifique e corrija."),
              txtEmpresaFinal);
        return false;
    }
    return true;
}

void frmTabCtbCopEsp::copia() {
    DesabilitaBotoesNavegacao(this, "N");
    auto termina = [this] {
        HabilitaBotoesNavegacao(this, "N");
        cmdFim->setFocus();
    };
    if (!validaFaixaEmpresas()) return termina();
    const QString atual = sessao().EmpresaCodigo, matricula = sessao().UsuarioMatricula;
    const QString inicial = txtEmpresaInicial->text(), final = txtEmpresaFinal->text();
    QDate hoje;
    try {
        hoje = HojeServidor();
        if (EmpresasPermitidas(atual, inicial, final, matricula).isEmpty()) {
            Aviso(QString::fromUtf8("Não existe(m) Empresa(s) onde o usuário possua permissão de acesso ao sistema "
                                    "no intervalo informado."),
                  nullptr);
            return termina();
        }
    } catch (const std::exception& e) {
        if (FalhaLeitura(e)) return;
        return termina();
    }
    cmdIncluir->setEnabled(false);
    QList<CopiaFeita> feitas;
    {
        Ampulheta a;
        try {
            CopiaRegrasEmpresas(txtCodigo->text(), atual, inicial, final, matricula, hoje, feitas);
        } catch (const std::exception& e) {
            // A locked target stops the copy; the companies before it keep their rows.
            if (FalhaGravacao(e)) return;
        }
    }
    cmdIncluir->setEnabled(true);
    QStringList linhas;
    for (const auto& [empresa, n] : feitas)
        linhas << QString::fromUtf8("Empresa %1: %2 registro(s) copiado(s).").arg(empresa).arg(n);
    if (!linhas.isEmpty()) msgBox(linhas.join('\n'), MsgButtons::Ok, MsgIcon::Information);
    termina();
}

} // namespace zeko::accounting
