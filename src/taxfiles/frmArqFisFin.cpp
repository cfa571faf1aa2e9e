#include "taxfiles/frmArqFisFin.h"

#include "accounting/common/BloqueioProcesso.h"
#include "common/Conversoes.h"
#include "common/Sessao.h"
#include "common/ui/AberturaJanela.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/ExecucaoProcesso.h"
#include "common/ui/Formulario.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "taxfiles/In86.h"
#include "taxfiles/JanelaArquivoFiscal.h"
#include "taxfiles/PreparacaoFinanceiro.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::taxfiles {

static const ui::RegisterForm<frmArqFisFin> registerFrmArqFisFin("frmArqFisFin");

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }
const QString Opcao = "ARQFISFIN ";
const char* const Titulo = "Gera Arquivos da Receita de Registro do Contas a Pagar e Receber";
const char* const VaziaInicial = "Informe a data inicial dos registros";
const char* const VaziaFinal = "Informe a data final dos registros.";
const char* const Ordem = "Data inicial não pode ser amior a final. Verifique e corrija.";

} // namespace

frmArqFisFin::frmArqFisFin(QWidget* parent) : ui::FormBase(parent) {
    auto* lay = ui::AbreJanela(this, "frmArqFisFin", "7612", u(Titulo));
    const ui::CamposMontados campos = ui::MontaCampos(
        this, lay, 0,
        CamposPeriodoArquivo("Data das Operações  Inicial",
                             "Informe a data inicial dos registros, F2 - Consulta o Calendário.",
                             "Informe a data final dos registros, F2 - Consulta o Calendário."));
    ui::Liga(campos, &txtInicial, "txtInicial", &txtFinal, "txtFinal", &txtArqLog, "txtArqLog");
    int linha = campos;
    cmdbArqLog = ui::CriaBotao(this, "cmdbArqLog", "...");
    lay->addWidget(cmdbArqLog, linha - 1, 4);
    lblComentarioProc = ui::CriaRotulo(this, "lblComentárioProc");
    lay->addWidget(lblComentarioProc, linha++, 0, 1, 5);
    ui::BarraBotoes botao(this, lay, linha);
    cmdIncluir = botao("cmdIncluir", "&Gera Arquivo",
                       "Gera Arquivos da Receita de Registro do Contas a Pagar e Receber conforme parâmetros informados");
    cmdLimpar = botao("cmdLimpar", "&Limpar", "");
    cmdFim = botao("cmdFim", "&Fim", "Terminar a execução do programa");
    lay->addWidget(new ui::RotuloComentario(this), linha + 1, 0, 1, 5);

    aoEnterFoca(txtInicial, [this] { confereInicial(false); });
    aoEnterFoca(txtFinal, [this] { confereFinal(false); });
    aoEnterFoca(txtArqLog, [this] {
        if (!EscolheArquivoSaida(this, txtArqLog, cmdIncluir) || !cmdIncluir->isEnabled()) txtArqLog->setFocus();
    });
    for (QLineEdit* data : {txtInicial, txtFinal}) aoF2(data, [data] { ui::EscolheData(data); });
    LigaDuploCliqueArquivo(txtArqLog, [this] { EscolheArquivoSaida(this, txtArqLog, cmdIncluir); });
    connect(cmdbArqLog, &QPushButton::clicked, this, [this] { EscolheArquivoSaida(this, txtArqLog, cmdIncluir); });
    connect(cmdIncluir, &QPushButton::clicked, this, &frmArqFisFin::cmdIncluir_Click);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmArqFisFin::cmdLimpar_Click);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);

    cmdIncluir->setEnabled(false);
    OferecePastaLembrada(txtArqLog, Opcao);
}

bool frmArqFisFin::confereInicial(bool silencioso) {
    if (!ConfereDataArquivo(txtInicial, VaziaInicial)) return false;
    if (!silencioso) txtFinal->setFocus();
    return true;
}

bool frmArqFisFin::confereFinal(bool silencioso) {
    if (!ConfereFimArquivo(txtInicial, txtFinal, VaziaInicial, VaziaFinal, Ordem)) return false;
    if (!silencioso) txtArqLog->setFocus();
    return true;
}

bool frmArqFisFin::ValidaParametros() {
    return confereInicial(true) && confereFinal(true) && ConferePastaSaida(txtArqLog, Opcao);
}

void frmArqFisFin::cmdIncluir_Click() {
    ui::ExecutaProcesso(
        this, [this] { return ValidaParametros(); },
        [this](const GuardaJanela&) {
            gera();
            return true;
        });
}

void frmArqFisFin::gera() {
    cmdIncluir->setEnabled(false);
    lblComentarioProc->clear();
    const QString empresa = sessao().EmpresaCodigo;
    const QDate inicio = ui::LeDataDigitada(ui::DigitosCampo(txtInicial));
    const QDate fim = ui::LeDataDigitada(ui::DigitosCampo(txtFinal));
    const QString escolhido = txtArqLog->text().trimmed();
    try {
        if (!ConfereEmpresaArquivos(empresa)) return;
        const auto plano = PlanoDosArquivos();
        if (!plano) return;
        const auto bloqueio = TomaBloqueioArquivos(empresa, "IN86");
        if (!bloqueio) return;
        db::Database& db = *sessao().EspacoTrabalho();
        const QDate hoje = ui::HojeServidor();
        ContagemFinanceiro n;
        {
            ui::Ampulheta a;
            n = PreparaFinanceiro(db, {empresa, *plano, sessao().EmpresaMoeda, inicio, fim, hoje},
                                  [this](const QString& texto) { Progresso(lblComentarioProc, texto); });
        }
        const char* const cadastro = "Não existem registros de cadastramento a importar no Período informado";
        const char* const pagamento = "Não existem registros de pagamento a importar no Período informado";
        const struct {
            int quantidade;
            const char* texto;
        } vazios[] = {{n.cadastrosPagar, cadastro},
                      {n.pagamentos, pagamento},
                      {n.cadastrosReceber, cadastro},
                      {n.recebimentos, pagamento},
                      {n.pessoas, "Não existem Empresas a importar nos parâmetros informados"},
                      {n.contas, "Não existem Contas Contábeis a importar no parâmetro informado"}};
        for (const auto& v : vazios)
            if (v.quantidade == 0) ui::msgBox(u(v.texto));

        std::vector<ArquivoIn86> arquivos;
        {
            ui::Ampulheta a;
            arquivos = MontaArquivosFinanceiro(db, empresa, inicio, fim,
                                               [this](const QString& texto) { Progresso(lblComentarioProc, texto); });
        }
        const struct {
            const char* tipo;
            const char* texto;
        } semArquivo[] = {
            {"Forn", "Não existem Operações em Títulos no Contas a Pagar no Período informado"},
            {"Clie", "Não existem Operações em Títulos no Contas a Receber no Período informado"},
            {"PJPF", "Não existem Empresas a exportar nos parâmetros informados"},
            {"PlaF", "Não existem Contas Contábeis a exportar no Período informado"}};
        for (const auto& s : semArquivo)
            if (std::none_of(arquivos.begin(), arquivos.end(), [&](const ArquivoIn86& a) { return a.tipo == s.tipo; }))
                ui::msgBox(u(s.texto));
        if (!arquivos.empty()) {
            if (!ConfirmaArquivos(NomesArquivosIn86(arquivos, escolhido))) {
                lblComentarioProc->clear();
                txtInicial->setFocus();
                return;
            }
            db::Recordset rs = db.snapshot("SELECT CGC, Nome, Cidade FROM Empresa WHERE Codigo = ? ", {empresa});
            const EmpresaListagem dados{rs.field(0).toString().trimmed(), rs.field(1).toString().trimmed(),
                                        rs.field(2).toString()};
            ui::Ampulheta a;
            Progresso(lblComentarioProc, u("Gerando listagens dos arquivos"));
            GravaArquivosIn86(arquivos, escolhido, dados, hoje);
        }
        lblComentarioProc->setText(u(MsgProcessamentoEfetuado));
        txtInicial->setFocus();
    } catch (const std::exception& e) {
        lblComentarioProc->clear();
        AvisaFalhaArquivos(e);
    }
}

void frmArqFisFin::cmdLimpar_Click() {
    cmdIncluir->setEnabled(false);
    for (QLineEdit* e : {txtInicial, txtFinal, txtArqLog}) e->clear();
    txtInicial->setFocus();
}

} // namespace zeko::taxfiles
