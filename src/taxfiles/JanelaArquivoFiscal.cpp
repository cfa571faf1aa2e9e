/*
 * Shared steps for windows that generate fiscal files: checking the typed period and output name,
 * holding a per-company lock, asking for confirmation and reporting progress or failure. A check
 * tells the user what is wrong itself, so a caller has only to stop on a false, null or empty
 * result. The date checks also rewrite the fields they read, and later steps read the dates back
 * from there. The lock lives as long as the BloqueioArquivos object, which pairs an owner lock in
 * the database with a process-lock row. The session supplies the user whose folder is remembered
 * and the database used for lookups.
 */
#include "taxfiles/JanelaArquivoFiscal.h"

#include "accounting/common/BloqueioProcesso.h"
#include "accounting/common/ModCTB.h"
#include "common/Consultas.h"
#include "common/Conversoes.h"
#include "common/MostraErro.h"
#include "common/PastaPadrao.h"
#include "common/Sessao.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Eventos.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/TravaDoDono.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Messages.h"
#include "taxfiles/CamposSped.h"
#include "taxfiles/PreparacaoRazao.h"
#include "taxfiles/Registros.h"
#include "common/Textos.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::taxfiles {

// The handler keeps its own copy of abre, so whatever that function captures has to stay valid for
// as long as the field can be double-clicked.
void LigaDuploCliqueArquivo(QWidget* campo, std::function<void()> abre) {
    ui::AoEvento(campo, QEvent::MouseButtonDblClick, [abre = std::move(abre)] {
        abre();
        return true;
    });
}

// An empty vazia text makes a blank field acceptable; any other text is shown as the refusal.
bool ConfereDataArquivo(QLineEdit* campo, const char* vazia) {
    QString d = ui::DigitosCampo(campo);
    if (d.trimmed().isEmpty()) return *vazia == '\0' || ui::Aviso(u(vazia), campo);
    d = ExpandeAnoData(d);
    const QDate data = ui::LeDataDigitada(d);
    if (!data.isValid() || d.size() != 8) return ui::Aviso(u(MsgDataInvalida), campo);
    // The field is rewritten in full form before the test against the server's date, so a future
    // date is refused with its expanded year already visible.
    campo->setText(ui::DataDigitos(data));
    if (data > ui::HojeServidor()) return ui::Aviso(u(MsgDataFutura), campo);
    return true;
}

// The end is checked first because a blank one that vaziaFim allows ends the check there, leaving
// the start unexamined. Both fields are then read again, since ConfereDataArquivo may have
// expanded their years. Equal dates pass: a period may be a single day.
bool ConfereFimArquivo(QLineEdit* inicio, QLineEdit* fim, const char* vaziaInicio, const char* vaziaFim,
                       const char* ordem) {
    if (!ConfereDataArquivo(fim, vaziaFim)) return false;
    if (ui::DigitosCampo(fim).isEmpty()) return true; // an end that may stay blank
    if (!ConfereDataArquivo(inicio, vaziaInicio)) return false;
    if (ui::LeDataDigitada(ui::DigitosCampo(inicio)) > ui::LeDataDigitada(ui::DigitosCampo(fim)))
        return ui::Aviso(u(ordem), fim);
    return true;
}

bool EscolheArquivoSaida(QWidget* janela, QLineEdit* arquivo, QPushButton* gera) {
    const QString escolhido =
        ui::dialogs().saveFileName(janela->windowTitle(), arquivo->text().trimmed(),
                                   "Todos os Arquivos (*.*);;Arquivos Texto (*.txt)");
    if (escolhido.isEmpty()) return false; // cancelled: nothing changes
    arquivo->setText(escolhido);
    gera->setEnabled(true);
    gera->setFocus();
    return true;
}

void OferecePastaLembrada(QLineEdit* arquivo, const QString& opcao) {
    const QString pasta = Mostrado(LePastaPadrao(sessao().UsuarioMatricula, opcao)).trimmed();
    // The separator is added only when missing, so a file name can be typed straight after it:
    // "C:/dados" becomes "C:/dados/", while "C:/dados/" stays. An unusable folder leaves the field
    // as it was.
    if (PastaUtilizavel(pasta)) arquivo->setText(pasta + (pasta.endsWith('/') || pasta.endsWith('\\') ? "" : "/"));
}

bool ConferePastaSaida(QLineEdit* arquivo, const QString& opcao) {
    const QString nome = arquivo->text().trimmed();
    // A folder alone is refused too, which catches the text OferecePastaLembrada put there when no
    // file name was added.
    if (nome.isEmpty() || PastaArquivoInvalida(nome) || QFileInfo(nome).isDir()) {
        ui::msgBox(u("Diretório ou Arquivo inválido"));
        return false;
    }
    if (ui::NomeArquivoComCuringa(nome)) return ui::Aviso(ui::TextoNomeArquivoComCuringa(nome), arquivo);
    // The folder is remembered only after the name has passed the checks above, so a refused name
    // does not replace the earlier one.
    Mostrado(GravaPastaPadrao(sessao().UsuarioMatricula, opcao, ObtemPastaArquivo(nome)));
    return true;
}

BloqueioArquivos::BloqueioArquivos(const QString& empresa, const QString& parametro)
    : dono_(std::make_unique<db::TravaDoDono>(banco(), ProcessoArquivosFiscais + " " + empresa.trimmed())) {
    // Another run that lives holds both; a row without a live holder is what
    // an ended run left.
    if (dono_->conhecida() && !dono_->tomada()) return;
    // Holding the owner lock shows that no living run has this company, so a row still present is
    // cleared before a new one is requested. When the lock's state is unknown and it was not
    // taken, the row is left alone.
    if (dono_->tomada() && !OcupanteArquivosFiscais(banco(), empresa).isEmpty())
        accounting::LiberaBloqueioProcesso(empresa, ProcessoArquivosFiscais, parametro, avisos_);
    bloqueio_.emplace(empresa, ProcessoArquivosFiscais, parametro, avisos_);
    // Emptying avisos_ here keeps the destructor from showing the same warnings again.
    MostraAvisos(std::exchange(avisos_, {}));
}

// The row is released in the body, while dono_ still exists; members are destroyed only
// afterwards, so the owner lock outlasts the row.
BloqueioArquivos::~BloqueioArquivos() {
    if (bloqueio_) bloqueio_->libera();
    MostraAvisos(avisos_);
}

// The caller must keep the returned pointer for the whole run, as dropping it releases the lock.
// Null means the company is busy and the user has been told.
std::unique_ptr<BloqueioArquivos> TomaBloqueioArquivos(const QString& empresa, const QString& parametro) {
    auto b = std::make_unique<BloqueioArquivos>(empresa, parametro);
    if (!b->ocupado()) return b;
    QString ocupante;
    try {
        ocupante = OcupanteArquivosFiscais(*sessao().EspacoTrabalho(), empresa);
    } catch (const std::exception&) {
        // The holder is only named when it can be read.
    }
    ui::msgBox(MensagemArquivosFiscaisEmUso(ocupante, empresa, !b->donoVisivel()), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
    return nullptr;
}

bool AceitaLotesNaoEfetivados(db::Database& db, const QString& empresa, const QString& plano, const QDate& inicio,
                              const QDate& fim, bool varios) {
    const QStringList abertos = LotesNaoEfetivados(db, empresa, plano, inicio, fim);
    if (abertos.isEmpty()) return true;
    const QString texto = varios ? u("Lotes não efetivados no período ficam fora dos arquivos:\n%1\nDeseja gerar os arquivos?")
                                 : u("Lotes não efetivados no período ficam fora do arquivo:\n%1\nDeseja gerar o arquivo?");
    return ui::msgBox(texto.arg(abertos.join(", ")), ui::MsgButtons::YesNo, ui::MsgIcon::Question, u("ATENÇÃO!!!"), 2) ==
           ui::MsgResult::Yes;
}

// Names already on disk appear twice: with "a.txt" and "a.lst" chosen and only "a.txt" present,
// the first list has both and the second has "a.txt".
bool ConfirmaArquivos(const QStringList& nomes) {
    QStringList novos, existentes;
    for (const QString& n : nomes) (QFile::exists(n) ? existentes : novos) << n;
    QString texto = u("Serão gravados os arquivos:\n") + nomes.join('\n');
    if (!existentes.isEmpty())
        texto += u("\n\nJá existem e serão substituídos:\n") + existentes.join('\n');
    texto += u("\n\nConfirma a geração?");
    return ui::msgBox(texto, ui::MsgButtons::YesNo, ui::MsgIcon::Question) == ui::MsgResult::Yes;
}

// The text says that no file was generated, so call this only for failures that leave none behind.
void AvisaFalhaArquivos(const std::exception& e) {
    QString motivo;
    if (const auto* r = dynamic_cast<const ErroRegistro*>(&e)) motivo = r->texto();
    else if (const auto* d = dynamic_cast<const db::DbError*>(&e)) motivo = d->description();
    else motivo = QString::fromUtf8(e.what());
    ui::msgBox(u("Nenhum arquivo foi gerado.\n") + motivo, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
}

void Progresso(QLabel* rotulo, const QString& texto) {
    rotulo->setText(texto);
    // Lets the label repaint during a long run while clicks and keys wait, so the user cannot
    // start another action in the middle of it.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QList<ui::Campo> CamposPeriodoArquivo(const char* rotulo, const char* dicaInicial, const char* dicaFinal) {
    using ui::TipoCampo;
    // Designated initialisers must follow the order in which ui::Campo declares its members; those
    // left out take their defaults.
    return {{.nome = "txtInicial", .rotulo = rotulo, .dica = dicaInicial, .tipo = TipoCampo::Data},
            {.nome = "txtFinal", .rotulo = "Final", .dica = dicaFinal, .tipo = TipoCampo::Data},
            {.nome = "txtArqLog", .rotulo = "Nome do Arquivo", .largura = 50, .dica = "Clique duas vezes informar nome e local do arquivo onde deverá ser gerada a informação.", .colunas = 3}};
}

// An empty result means generation must stop. The plan is trimmed only to test for blank and is
// returned as read.
std::optional<QString> PlanoDosArquivos() {
    const auto plano = Mostrado(ObtemPlanoAtual());
    if (!plano) return std::nullopt; // the lookup said why
    if (plano->trimmed().isEmpty()) {
        ui::msgBox(u("Plano de contas atual não informado nos parâmetros contábeis.\nNenhum arquivo foi gerado."),
                   ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
        return std::nullopt;
    }
    return plano;
}

bool ConfereEmpresaArquivos(const QString& empresa) {
    db::Recordset rs = sessao().EspacoTrabalho()->snapshot("SELECT Codigo FROM Empresa WHERE Codigo = ? ", {empresa});
    if (!rs.eof()) return true;
    ui::msgBox(u("Empresa %1 não cadastrada: nenhum arquivo foi gerado.").arg(empresa), ui::MsgButtons::Ok,
               ui::MsgIcon::Exclamation);
    return false;
}

} // namespace zeko::taxfiles
