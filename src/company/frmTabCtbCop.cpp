#include "company/frmTabCtbCop.h"

#include "common/Consultas.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/Formulario.h"
#include "company/CopiaCentros.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::company {

using namespace zeko::ui;

static const RegisterForm<frmTabCtbCop> registerFrmTabCtbCop("frmTabCtbCop");

namespace {
QString limite(QLineEdit* e) {
    QString t = e->text();
    return PreencheChave(TiraAspas(t), 2);
}
} // namespace

frmTabCtbCop::frmTabCtbCop(QWidget* parent) : FormBase(parent) {
    setObjectName("frmTabCtbCop");
    setWindowTitle(QString::fromUtf8("Copiar Informações para outras Empresas"));
    auto* lay = new QGridLayout(this);
    const char* dicaEmpresa = "Informe o código da empresa %1. F2 - Consulta códigos de Empresas.";
    const QByteArray dicaIni = QString::fromUtf8(dicaEmpresa).arg("Inicial").toUtf8();
    const QByteArray dicaFim = QString::fromUtf8(dicaEmpresa).arg("Final").toUtf8();
    const QList<Campo> campos = {
        {"txtCódigo", "Tabela", 30, "", TipoCampo::Leitura},
        {"txtNome", nullptr, 50, "", TipoCampo::Leitura, nullptr, 2},
        {"txtEmpresaInicial", "Empresa Inicial", 2, dicaIni.constData()},
        {"txtEmpresaFinal", "Final", 2, dicaFim.constData()},
    };
    const CamposMontados mc = MontaCampos(this, lay, 0, campos);
    int linha = mc.linha;
    txtCodigo = mc.texto("txtCódigo");
    txtNome = mc.texto("txtNome");
    txtEmpresaInicial = mc.texto("txtEmpresaInicial");
    txtEmpresaFinal = mc.texto("txtEmpresaFinal");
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

void frmTabCtbCop::limpa() {
    txtEmpresaInicial->setText("00");
    txtEmpresaFinal->setText("99");
    cmdIncluir->setEnabled(true);
    txtEmpresaInicial->setFocus();
}

void frmTabCtbCop::copia() {
    DesabilitaBotoesNavegacao(this, "N");
    const QString inicial = limite(txtEmpresaInicial), final = limite(txtEmpresaFinal);
    txtEmpresaInicial->setText(inicial);
    txtEmpresaFinal->setText(final);
    auto termina = [this] {
        HabilitaBotoesNavegacao(this, "N");
        cmdFim->setFocus();
    };
    if (inicial > final) {
        Aviso(QString::fromUtf8("O Código da Empresa inicial deverá ser menor ou igual a final. Verifique e corrija."),
              nullptr);
        return termina();
    }
    const QString atual = sessao().EmpresaCodigo, matricula = sessao().UsuarioMatricula;
    try {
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
    QList<QPair<QString, long>> feitas;
    bool copiou = false;
    {
        Ampulheta a;
        if (txtCodigo->text() == "CENTRODECUSTO") {
            try {
                feitas = CopiaCentros(atual, inicial, final, matricula);
                copiou = true;
            } catch (const std::exception& e) {
                if (FalhaGravacao(e)) return;
            }
        }
    }
    cmdIncluir->setEnabled(true);
    if (copiou) {
        QStringList linhas;
        for (const auto& [empresa, n] : feitas)
            linhas << QString::fromUtf8("Empresa %1: %2 Centro(s) Contábil(eis) copiado(s).").arg(empresa).arg(n);
        if (!linhas.isEmpty()) msgBox(linhas.join('\n'), MsgButtons::Ok, MsgIcon::Information);
    }
    termina();
}

} // namespace zeko::company
