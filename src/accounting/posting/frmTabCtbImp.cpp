#include "accounting/posting/frmTabCtbImp.h"

#include "accounting/posting/CopiaEmpresas.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/ui/AberturaJanela.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace zeko::accounting {

using namespace zeko::ui;

static const RegisterForm<frmTabCtbImp> registerFrmTabCtbImp("frmTabCtbImp");

frmTabCtbImp::frmTabCtbImp(QWidget* parent) : FrmCadastro(parent) {
    defineRegistro({.tabela = "PARAMCTBIMP",
                    .chaves = {"CodigoEmp"},
                    .chave = [] { return db::Params{sessao().EmpresaCodigo}; },
                    .aposGravar = [this](Operacao, bool) { carrega(); },
                    .msgExclusao = QString::fromUtf8("Informações não podem ser excluídas, há registros associados a elas."),
                    .pontoBloqueioExclusao = true});
    auto* lay = AbreJanela(this, "frmTabCtbImp", "7132", QString::fromUtf8("Parâmetros para contabilização de Impostos retidos"));
    auto* pagar = new QGroupBox("Contas a Pagar", this);
    auto* receber = new QGroupBox("Contas a Receber", this);
    auto* layPagar = new QGridLayout(pagar);
    auto* layReceber = new QGridLayout(receber);
    const QString dica = QString::fromUtf8("Selecione a opção para contabilização do imposto.");
    int linhaPagar = 0, linhaReceber = 0;
    for (int i = 0; i < ImpostosRetidos; ++i) {
        const ImpostoRetido& imp = Impostos()[i];
        QGroupBox* caixa = imp.pagar ? pagar : receber;
        QGridLayout* l = imp.pagar ? layPagar : layReceber;
        const int linha = imp.pagar ? linhaPagar++ : linhaReceber++;
        auto* par = new QButtonGroup(this);
        registro[i] = new QRadioButton("Registro", caixa);
        baixa[i] = new QRadioButton(imp.pagar ? "Pagamento" : "Recebimento", caixa);
        registro[i]->setObjectName(QString(imp.controle) + "(0)");
        baixa[i]->setObjectName(QString(imp.controle) + "(1)");
        par->addButton(registro[i]);
        par->addButton(baixa[i]);
        l->addWidget(new QLabel(QString::fromUtf8(imp.rotulo), caixa), linha, 0);
        l->addWidget(registro[i], linha, 1);
        l->addWidget(baixa[i], linha, 2);
        for (QRadioButton* b : {registro[i], baixa[i]}) {
            setDica(b, dica);
            setRealceComoCampo(b);
            aoEnter(b, [this, i] { return verificaPar(i); });
        }
    }
    lay->addWidget(pagar, 0, 0, 1, 3);
    lay->addWidget(receber, 0, 3, 1, 3);
    const int fim = criaBotoes(lay, 1,
                               {.dicaIncluir = "Incluir informações relativas a contabilização de Impostos retidos",
                                .dicaAlterar = "Alterar informações relativas a contabilização de Impostos retidos",
                                .dicaExcluir = "Excluir informações relativas a contabilização de Impostos retidos.",
                                .porLinha = 6});
    cmdCopia = new QPushButton("&Copiar", this);
    cmdCopia->setObjectName("cmdCopia");
    lay->addWidget(cmdCopia, 1, 5);
    criaComentario(lay, fim, 6);
    connect(cmdCopia, &QPushButton::clicked, this, [this] {
        AbreCopiaEmpresas(this, "PARAMCTBIMP",
                          QString::fromUtf8("PARÂMETROS PARA CONTABILIZAÇÃO DE IMPOSTOS RETIDOS"));
    });
    carrega();
}

void frmTabCtbImp::mostra(const MomentosImpostos& m) {
    for (int i = 0; i < ImpostosRetidos; ++i) (m[i] ? registro[i] : baixa[i])->setChecked(true);
}

// No row: every tax at the registration.
void frmTabCtbImp::carrega() {
    std::optional<MomentosImpostos> m;
    try {
        m = LeParamCtbImp(sessao().EmpresaCodigo);
    } catch (const std::exception& e) {
        if (FalhaLeitura(e)) return;
    }
    if (!m) {
        MomentosImpostos padrao{};
        padrao.fill(true);
        mostra(padrao);
    }
    chaveLida(bool(m), [&] { mostra(*m); });
}

bool frmTabCtbImp::verificaPar(int i) {
    if (!registro[i]->isChecked() && !baixa[i]->isChecked()) {
        msgBox(QString::fromUtf8("Uma opção de contabilização deverá ser selecionada"));
        registro[i]->setFocus();
        return false;
    }
    if (i == ImpostosRetidos - 1) avancaParaGravar();
    return true;
}

bool frmTabCtbImp::valida() {
    for (int i = 0; i < ImpostosRetidos; ++i)
        if (!verificaPar(i)) return false;
    return true;
}

MomentosImpostos frmTabCtbImp::dosCampos() const {
    MomentosImpostos m{};
    for (int i = 0; i < ImpostosRetidos; ++i) m[i] = registro[i]->isChecked();
    return m;
}

void frmTabCtbImp::escreve(Operacao op) {
    const QString emp = sessao().EmpresaCodigo;
    switch (op) {
    case Operacao::Inclusao: InsereParamCtbImp(emp, dosCampos(), HojeServidor(), sessao().UsuarioMatricula); break;
    case Operacao::Alteracao: AlteraParamCtbImp(emp, dosCampos(), HojeServidor(), sessao().UsuarioMatricula); break;
    case Operacao::Exclusao: ExcluiParamCtbImp(emp); break;
    }
}

// Unsaved choices go; the stored row (or the defaults) come back.
void frmTabCtbImp::limpa() { carrega(); }

} // namespace zeko::accounting
