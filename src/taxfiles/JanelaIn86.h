#pragma once
// The windows that write IN86 files: a period of dates, the output file and
// the three buttons. The generation checks the company and its plan, takes the
// staging lock, stages and builds the files (the window's own part), says which
// kinds have no records, asks once and writes them all with their listings.
#include "common/ui/FormBase.h"

#include "common/ui/Controles.h"
#include "taxfiles/In86.h"

#include <QDate>
#include <vector>

namespace zeko::db {
class Database;
}

namespace zeko::taxfiles {

class JanelaIn86 : public ui::FormBase {
    Q_OBJECT
public:
    struct Textos {
        const char* nome;   // object name, also the registered one
        const char* funcao; // help code
        const char* titulo; // caption
        const char* rotulo; // label of the start date
        const char* dicaInicial;
        const char* dicaFinal;
        const char* dicaGera; // hint of "&Gera Arquivo"
        const char* vaziaInicial;
        const char* vaziaFinal;
        const char* ordem;  // start after end
        const char* opcao;  // the remembered folder's option
        bool lotes = false; // the files carry the ledger's batches: the open ones are named first
    };

    JanelaIn86(QWidget* parent, const Textos& textos);

protected:
    struct Geracao {
        db::Database& db;
        QString empresa, plano;
        QDate inicio, fim, hoje;
    };
    // Stages the period and builds its files (a kind without records left out),
    // showing the messages of what is empty; throws on failure.
    virtual std::vector<ArquivoIn86> prepara(const Geracao& g) = 0;
    // The progress line of the generation.
    void progresso(const QString& texto);
    // The message of each kind ({kind, text}) that has no file among `arquivos`.
    static void AvisaSemArquivo(const std::vector<ArquivoIn86>& arquivos,
                                std::initializer_list<std::pair<const char*, const char*>> mensagens);

private:
    bool confereInicial(bool silencioso);
    bool confereFinal(bool silencioso);
    bool ValidaParametros();
    void cmdIncluir_Click();
    void cmdLimpar_Click();
    void gera();

    Textos textos_;
    QLineEdit *txtInicial, *txtFinal, *txtArqLog;
    QPushButton *cmdbArqLog, *cmdIncluir, *cmdLimpar, *cmdFim;
    QLabel* lblComentarioProc;
};

} // namespace zeko::taxfiles
