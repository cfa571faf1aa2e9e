#include "taxfiles/JanelaIn86.h"

#include "accounting/common/BloqueioProcesso.h"
#include "common/Conversoes.h"
#include "common/Sessao.h"
#include "common/ui/AberturaJanela.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/ExecucaoProcesso.h"
#include "common/ui/FaixaDatas.h"
#include "common/ui/Formulario.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Messages.h"
#include "taxfiles/JanelaArquivoFiscal.h"
#include "common/Textos.h"
#include "common/MostraErro.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace zeko::taxfiles {

JanelaIn86::JanelaIn86(QWidget* parent, const Textos& textos) : ui::FormBase(parent), textos_(textos) {
    auto* lay = ui::AbreJanela(this, textos.nome, textos.funcao, u(textos.titulo));
    const ui::CamposMontados campos =
        ui::MontaCampos(this, lay, 0, CamposPeriodoArquivo(textos.rotulo, textos.dicaInicial, textos.dicaFinal));
    ui::Liga(campos, &txtInicial, "txtInicial", &txtFinal, "txtFinal", &txtArqLog, "txtArqLog");
    ui::SemLimiteCaracteres(txtArqLog); // the files are written at the whole path chosen
    int linha = campos;
    cmdbArqLog = ui::CriaBotao(this, "cmdbArqLog", "...");
    lay->addWidget(cmdbArqLog, linha - 1, 4);
    lblComentarioProc = ui::CriaRotulo(this, "lblComentárioProc");
    lay->addWidget(lblComentarioProc, linha++, 0, 1, 5);
    ui::BarraBotoes botao(this, lay, linha);
    cmdIncluir = botao("cmdIncluir", "&Gera Arquivo", textos.dicaGera);
    cmdLimpar = botao("cmdLimpar", "&Limpar", "");
    cmdFim = botao("cmdFim", "&Fim", "Terminar a execução do programa");
    lay->addWidget(new ui::RotuloComentario(this), linha + 1, 0, 1, 5);

    aoEnterFoca(txtInicial, [this] { confereInicial(false); });
    aoEnterFoca(txtFinal, [this] { confereFinal(false); });
    aoEnterFoca(txtArqLog, [this] {
        if (!EscolheArquivoSaida(this, txtArqLog, cmdIncluir) || !cmdIncluir->isEnabled()) txtArqLog->setFocus();
    });
    ui::FaixaDatas(txtInicial, txtFinal).liga(this);
    LigaDuploCliqueArquivo(txtArqLog, [this] { EscolheArquivoSaida(this, txtArqLog, cmdIncluir); });
    connect(cmdbArqLog, &QPushButton::clicked, this, [this] { EscolheArquivoSaida(this, txtArqLog, cmdIncluir); });
    connect(cmdIncluir, &QPushButton::clicked, this, &JanelaIn86::cmdIncluir_Click);
    connect(cmdLimpar, &QPushButton::clicked, this, &JanelaIn86::cmdLimpar_Click);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);

    cmdIncluir->setEnabled(false);
    OferecePastaLembrada(txtArqLog, textos.opcao);
}

bool JanelaIn86::confereInicial(bool silencioso) {
    if (!ConfereDataArquivo(txtInicial, textos_.vaziaInicial)) return false;
    if (!silencioso) txtFinal->setFocus();
    return true;
}

bool JanelaIn86::confereFinal(bool silencioso) {
    if (!ConfereFimArquivo(txtInicial, txtFinal, textos_.vaziaInicial, textos_.vaziaFinal, textos_.ordem))
        return false;
    if (!silencioso) txtArqLog->setFocus();
    return true;
}

bool JanelaIn86::ValidaParametros() {
    return confereInicial(true) && confereFinal(true) && ConferePastaSaida(txtArqLog, textos_.opcao);
}

void JanelaIn86::cmdIncluir_Click() {
    ui::ExecutaProcesso(
        this, [this] { return ValidaParametros(); },
        [this](const GuardaJanela&) {
            gera();
            return true;
        });
}

void JanelaIn86::progresso(const QString& texto) { Progresso(lblComentarioProc, texto); }

void JanelaIn86::AvisaSemArquivo(const std::vector<ArquivoIn86>& arquivos,
                                 std::initializer_list<std::pair<const char*, const char*>> mensagens) {
    for (const auto& [tipo, texto] : mensagens)
        if (std::none_of(arquivos.begin(), arquivos.end(), [&](const ArquivoIn86& a) { return a.tipo == tipo; }))
            ui::msgBox(u(texto));
}

void JanelaIn86::gera() {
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
        db::Database& db = *sessao().EspacoTrabalho();
        if (textos_.lotes && !AceitaLotesNaoEfetivados(db, empresa, *plano, inicio, fim, true)) {
            txtInicial->setFocus();
            return;
        }
        const auto bloqueio = TomaBloqueioArquivos(empresa, "IN86");
        if (!bloqueio) return;
        const QDate hoje = ui::HojeServidor();
        const std::vector<ArquivoIn86> arquivos = prepara({db, empresa, *plano, inicio, fim, hoje});
        if (!arquivos.empty()) {
            db::Recordset rs = db.snapshot("SELECT CGC, Nome, Cidade FROM Empresa WHERE Codigo = ? ", {empresa});
            const EmpresaListagem dados{rs.field(0).toString().trimmed(), rs.field(1).toString().trimmed(),
                                        rs.field(2).toString()};
            // A listing that cannot be written is refused before the question;
            // a set a killed run left half-named is whole before it.
            ListagensIn86(arquivos, escolhido, dados, hoje);
            ConjuntoArquivos::recompoe(escolhido);
            if (!ConfirmaArquivos(NomesArquivosIn86(arquivos, escolhido))) {
                lblComentarioProc->clear();
                txtInicial->setFocus();
                return;
            }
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

void JanelaIn86::cmdLimpar_Click() {
    cmdIncluir->setEnabled(false);
    for (QLineEdit* e : {txtInicial, txtFinal, txtArqLog}) e->clear();
    txtInicial->setFocus();
}

} // namespace zeko::taxfiles
