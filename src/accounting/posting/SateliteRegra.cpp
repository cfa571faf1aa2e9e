/*
 * Shared pieces for small windows that run one operation over a range: a row of three buttons,
 * Enter moving through the two range fields, the run itself and the check of the plan typed. The
 * window supplies its own validation, write and follow-up as callbacks, and the button set made
 * first is what the Enter chain later focuses.
 */
#include "accounting/posting/SateliteRegra.h"

#include "common/Consultas.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/FormBase.h"
#include "common/ui/Formulario.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::accounting {

using namespace zeko::ui;

// Takes two grid rows, `linha` for the buttons and `linha` + 1 for the comment label, so the
// caller must keep both free. The window is the context of each connection, which ends the
// callbacks with it.
BotoesSatelite CriaBotoesSatelite(FormBase* janela, QGridLayout* lay, int linha, int colunas, const char* legenda,
                                  const char* dica, std::function<void()> executa, std::function<void()> limpa) {
    BotoesSatelite b{CriaBotao(janela, "cmdIncluir", legenda, dica),
                     CriaBotao(janela, "cmdLimpar", "&Limpar", "Cancelar a operação em andamento"),
                     CriaBotao(janela, "cmdFim", "&Fim", "Terminar a execução do programa")};
    lay->addWidget(b.cmdIncluir, linha, 0);
    lay->addWidget(b.cmdLimpar, linha, 1);
    lay->addWidget(b.cmdFim, linha, 2);
    lay->addWidget(new RotuloComentario(janela), linha + 1, 0, 1, colunas);
    QObject::connect(b.cmdIncluir, &QPushButton::clicked, janela, std::move(executa));
    QObject::connect(b.cmdLimpar, &QPushButton::clicked, janela, std::move(limpa));
    QObject::connect(b.cmdFim, &QPushButton::clicked, janela, [janela] { janela->close(); });
    return b;
}

void EncadeiaFaixa(FormBase* janela, QLineEdit* inicial, QLineEdit* final, const BotoesSatelite& b) {
    janela->aoEnter(inicial, [final] {
        final->setFocus();
        return true;
    });
    // The button set is captured by value because the handler outlives this call; only the
    // pointers are copied.
    janela->aoEnter(final, [b] {
        FocaPrimeiroHabilitado({b.cmdIncluir, b.cmdFim});
        return true;
    });
}

// Runs validation, then the write, then `gravou`, which is called only after `grava` returned
// true. A refused validation writes nothing and goes straight to restoring the navigation buttons
// and focusing `fim`.
void ExecutaSatelite(FormBase* janela, QPushButton* incluir, QPushButton* fim, const std::function<bool()>& valida,
                     const std::function<bool()>& grava, const std::function<void()>& gravou) {
    DesabilitaBotoesNavegacao(janela, "N");
    if (valida()) {
        incluir->setEnabled(false);
        bool feito = false;
        {
            // The inner block ends the wait object before `gravou` runs.
            Ampulheta a;
            try {
                if (!grava()) return;
                feito = true;
            } catch (const std::exception& e) {
                if (FalhaGravacao(e)) return;
            }
        }
        if (feito && gravou) gravou();
        incluir->setEnabled(true);
    }
    HabilitaBotoesNavegacao(janela, "N");
    fim->setFocus();
}

bool VerificaPlanoComRegras(QLineEdit* campo, QLabel* descricao, QLabel* moeda, const QString& tabela,
                            const QString& msgSemRegras, QWidget* alvo) {
    // Cleared before any check, so a refused code never keeps the name and currency of the
    // previous plan.
    descricao->clear();
    moeda->clear();
    if (campo->text().isEmpty()) return Aviso(QString::fromUtf8("Código inválido, não pode estar em branco."), alvo);
    const codigo::Plano plano = CodigoDoCampo<codigo::Plano>(campo);
    try {
        // A table name cannot be a bound parameter, so `tabela` is joined into the text: pass a
        // fixed name of a table that has CodigoEmp and CODIGOPLANO. EXISTS keeps one row per plan
        // however many rules it has.
        const db::Recordset rs = banco().snapshot(
            "SELECT * FROM PLANO P WHERE P.CODIGOEMP = ? AND P.CODIGOPLANO = ? AND EXISTS (SELECT 1 FROM " + tabela +
                " F WHERE F.CodigoEmp = P.CODIGOEMP AND F.CODIGOPLANO = P.CODIGOPLANO)",
            {sessao().EmpresaCodigo, plano});
        if (rs.eof()) return Aviso(msgSemRegras, alvo);
        descricao->setText(SemBrancosFinais(rs["DESCRICAO"].toString()));
        moeda->setText(SemBrancosFinais(rs["MOEDA"].toString()));
    } catch (const std::exception& e) {
        FalhaLeitura(e);
        return false;
    }
    return true;
}

} // namespace zeko::accounting
