#include "taxfiles/frmArqFisCon.h"

#include "accounting/common/BloqueioProcesso.h"
#include "common/Consultas.h"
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
#include "taxfiles/PreparacaoRazao.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::taxfiles {

static const ui::RegisterForm<frmArqFisCon> registerFrmArqFisCon("frmArqFisCon");

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }
const QString Opcao = "ARQFISCON ";
const char* const VaziaInicial = "Informe a data inicial dos lançamentos.";
const char* const VaziaFinal = "Informe a data final do lançamentos.";

} // namespace

frmArqFisCon::frmArqFisCon(QWidget* parent) : ui::FormBase(parent) {
    auto* lay = ui::AbreJanela(this, "frmArqFisCon", "7611", u("Gera Arquivo da Receita de Lançamentos Contábeis"));
    using ui::TipoCampo;
    const ui::CamposMontados campos = ui::MontaCampos(
        this, lay, 0,
        CamposPeriodoArquivo());
    ui::Liga(campos, &txtInicial, "txtInicial", &txtFinal, "txtFinal", &txtArqLog, "txtArqLog");
    int linha = campos;
    cmdbArqLog = ui::CriaBotao(this, "cmdbArqLog", "...");
    lay->addWidget(cmdbArqLog, linha - 1, 4);
    lblComentarioProc = ui::CriaRotulo(this, "lblComentárioProc");
    lay->addWidget(lblComentarioProc, linha++, 0, 1, 5);
    ui::BarraBotoes botao(this, lay, linha);
    cmdIncluir = botao("cmdIncluir", "&Gera Arquivo",
                       "Gera Arquivo da Receita de Lançamentos Contábeis conforme parâmetros informados");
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
    connect(cmdIncluir, &QPushButton::clicked, this, &frmArqFisCon::cmdIncluir_Click);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmArqFisCon::cmdLimpar_Click);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);

    cmdIncluir->setEnabled(false);
    OferecePastaLembrada(txtArqLog, Opcao);
}

bool frmArqFisCon::confereInicial(bool silencioso) {
    if (!ConfereDataArquivo(txtInicial, VaziaInicial)) return false;
    if (!silencioso) txtFinal->setFocus();
    return true;
}

bool frmArqFisCon::confereFinal(bool silencioso) {
    if (!ConfereFimArquivo(txtInicial, txtFinal, VaziaInicial, VaziaFinal)) return false;
    if (!silencioso) txtArqLog->setFocus();
    return true;
}

bool frmArqFisCon::ValidaParametros() {
    return confereInicial(true) && confereFinal(true) && ConferePastaSaida(txtArqLog, Opcao);
}

void frmArqFisCon::cmdIncluir_Click() {
    ui::ExecutaProcesso(
        this, [this] { return ValidaParametros(); },
        [this](const GuardaJanela&) {
            gera();
            return true;
        });
}

void frmArqFisCon::gera() {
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
        ContagemPreparacao n;
        {
            ui::Ampulheta a;
            Progresso(lblComentarioProc, u("Importando Lançamentos Contábeis conforme parâmetros informados"));
            n = PreparaRazao(db, {empresa, *plano, inicio, fim, hoje});
        }
        const struct {
            int quantidade;
            const char* texto;
        } vazios[] = {{n.lancamentos, "Não existem lançamentos a importar no Período informado"},
                      {n.saldos, "Não existem Saldos a importar no Período informado"},
                      {n.contas, "Não existem Contas Contábeis a importar no parâmetro informado"},
                      {n.centros, "Não existem Centros de Custo a importar"}};
        for (const auto& v : vazios)
            if (v.quantidade == 0) ui::msgBox(u(v.texto));

        std::vector<ArquivoIn86> arquivos;
        {
            ui::Ampulheta a;
            Progresso(lblComentarioProc, u("Gerando Arquivo de Lançamentos Contábeis conforme parâmetros informados"));
            arquivos = MontaArquivosIn86(db, empresa, inicio, fim);
        }
        const struct {
            const char* tipo;
            const char* texto;
        } semArquivo[] = {{"Lanc", "Não existem lançamentos a exportar no Período informado"},
                          {"Sald", "Não existem Saldos a exportar no Período informado"},
                          {"Plan", "Não existem Contas Contábeis a exportar no Período informado"},
                          {"Cust", "Não existem Centros de Custo a exportar no Período informado"}};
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

void frmArqFisCon::cmdLimpar_Click() {
    cmdIncluir->setEnabled(false);
    for (QLineEdit* e : {txtInicial, txtFinal, txtArqLog}) e->clear();
    txtInicial->setFocus();
}

} // namespace zeko::taxfiles
