#pragma once
// What the windows that stage the ledger and write the IN86 and MANAD files
// share: their date checks, the output file chosen in the dialog and its
// remembered folder, the company's staging lock, the question that lists the
// files a run writes and replaces, and the failure box that ends the run but
// never the program.
#include "accounting/common/BloqueioProcesso.h"
#include "platform/db/TravaDoDono.h"
#include "common/ui/Controles.h"
#include "common/ui/Formulario.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace zeko::accounting {
class BloqueioProcesso;
}
namespace zeko::db {
class Database;
}

namespace zeko::taxfiles {

inline const char* const MsgDataInvalida = "Data inválida. Verifique e corrija.";
inline const char* const MsgDataFutura = "Data não pode ser a futuro. Verifique e corrija.";
inline const char* const MsgDataInicialMaior = "Data inicial não pode ser maior a final. Verifique e corrija.";
inline const char* const MsgProcessamentoEfetuado = "Processamento Efetuado.";

// A typed date: blank refused with `vazia` (accepted when `vazia` is empty),
// six digits take their century, an impossible or future date is refused; a
// good one is written back as "DDMMYYYY". The warning puts the focus back.
bool ConfereDataArquivo(QLineEdit* campo, const char* vazia);
// The end date checked, then the start, then their order.
bool ConfereFimArquivo(QLineEdit* inicio, QLineEdit* fim, const char* vaziaInicio, const char* vaziaFim,
                       const char* ordem = MsgDataInicialMaior);

// A double-click on the file field opens the dialog.
void LigaDuploCliqueArquivo(QWidget* campo, std::function<void()> abre);
// The output file: the dialog (filter "Todos os Arquivos", "Arquivos Texto"),
// starting at the remembered folder of `opcao`. A chosen name goes into the
// field and enables the button; answers whether a name was chosen.
bool EscolheArquivoSaida(QWidget* janela, QLineEdit* arquivo, QPushButton* gera);
// On opening: the remembered folder of `opcao`, when it still exists, into the field.
void OferecePastaLembrada(QLineEdit* arquivo, const QString& opcao);
// The folder of the typed name must exist ("Diretório ou Arquivo inválido"); only
// then is it remembered for `opcao`.
bool ConferePastaSaida(QLineEdit* arquivo, const QString& opcao);

// The staging lock as a window holds it: a take or release that fails is shown
// right after it. Beside the company's lock row it holds a lock that ends with
// its holder (db::TravaDoDono): a row whose holder has ended (killed, a power
// failure) is taken over by the next run, with no release by hand.
class BloqueioArquivos {
public:
    BloqueioArquivos(const QString& empresa, const QString& parametro);
    ~BloqueioArquivos();
    BloqueioArquivos(const BloqueioArquivos&) = delete;
    BloqueioArquivos& operator=(const BloqueioArquivos&) = delete;
    bool ocupado() const { return !bloqueio_ || bloqueio_->ocupado(); }
    // Whether a live holder would be seen: when not (a server without session
    // locks), a row may outlive its run and only a release by hand frees it.
    bool donoVisivel() const { return dono_->conhecida(); }

private:
    Avisos avisos_; // outlives the lock
    std::unique_ptr<db::TravaDoDono> dono_;
    std::optional<accounting::BloqueioProcesso> bloqueio_;
};

// The company's staging lock; null, after the busy message naming its holder,
// when another station runs.
std::unique_ptr<BloqueioArquivos> TomaBloqueioArquivos(const QString& empresa, const QString& parametro);

// The period's batches that are not effectuated stay out of every file: they
// are named and the user asked whether to go on (No by default); true when
// there are none or on Yes. `varios`: the run writes several files.
bool AceitaLotesNaoEfetivados(db::Database& db, const QString& empresa, const QString& plano, const QDate& inicio,
                              const QDate& fim, bool varios = false);

// One question listing the files to write and those it replaces; true on Yes.
bool ConfirmaArquivos(const QStringList& nomes);

// A run that failed: the box says no file was written and why.
void AvisaFalhaArquivos(const std::exception& e);

// The progress text, with the window drawn before the next step.
void Progresso(QLabel* rotulo, const QString& texto);

// The fields both windows begin with: the entries' period and the file name.
QList<ui::Campo> CamposPeriodoArquivo(
    const char* rotulo = "Data do Lançamento  Inicial",
    const char* dicaInicial = "Informe a data inicial dos lançamentos, F2 - Consulta o Calendário.",
    const char* dicaFinal = "Informe a data final dos lançamentos, F2 - Consulta o Calendário.");

// The company's current plan; none, after saying why, when its parameters name none.
std::optional<QString> PlanoDosArquivos();

// Whether the company has its register row ("Empresa ... não cadastrada" otherwise).
bool ConfereEmpresaArquivos(const QString& empresa);

} // namespace zeko::taxfiles
