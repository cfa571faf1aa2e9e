/*
 * Turns exceptions and collected notices into message boxes, and closes the program when the
 * database can no longer serve it. MostraErroExclusao hands what it does not recognise to
 * MostraErroGravacao, which hands the rest to MostraErro; MostraAvisos walks a list of notices and
 * chooses among the last two. Closings are counted in one process-wide counter, which GuardaJanela
 * compares so that a handler can tell, after a box, whether its window may still be used.
 */
#include "common/MostraErro.h"

#include "common/Consultas.h"
#include "common/Erro.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/FalhaDisco.h"
#include "platform/money/Money.h"
#include "platform/ui/Messages.h"

#include <QApplication>
#include <QHash>
#include <QWidget>

namespace zeko {

namespace {
// Main windows closed by DescarregaJanelaPrincipal so far in this process.
int descarregamentos = 0;
} // namespace

void DescarregaJanelaPrincipal() {
    bool fechou = false;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "mdiMain" && w->isVisible()) {
            // Counted before close(), so a guard checked by code that runs during the closing
            // already reports it.
            ++descarregamentos;
            w->close();
            fechou = true;
        }
    // Without a visible main window nothing else is closed, which makes a repeated call harmless.
    if (!fechou) return;
    // The program ends whole: a window made without a parent (an entry line's
    // window) goes with the main window instead of staying on screen alone.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isWindow() && w->isVisible() && w->objectName() != "mdiMain" && !w->inherits("QMenu")) w->close();
}

// Keeps the counter's value at this moment, so the guard must be built before the call that may
// close the window.
GuardaJanela::GuardaJanela(QObject* janela) : janela_(janela), descarregamentos_(descarregamentos) {}

// The pointer turns null once the object is destroyed; the counter covers the time when the window
// still exists but the main one was closed. A guard taken at 0 reports closed once the counter
// reaches 1.
bool GuardaJanela::fechada() const { return !janela_ || descarregamentos != descarregamentos_; }

QString DescricaoErro(long numero) {
    // The texts of the Portuguese workstations the users come from.
    static const QHash<long, QString> textos = {
        {3, QString::fromUtf8("Return sem GoSub")},
        {5, QString::fromUtf8("Chamada de procedimento ou argumento inválido")},
        {6, QString::fromUtf8("Estouro")},
        {7, QString::fromUtf8("Memória insuficiente")},
        {9, QString::fromUtf8("Subscrito fora do intervalo")},
        {11, QString::fromUtf8("Divisão por zero")},
        {13, QString::fromUtf8("Tipos incompatíveis")},
        {52, QString::fromUtf8("Nome ou número de arquivo incorreto")},
        {53, QString::fromUtf8("Arquivo não encontrado")},
        {55, QString::fromUtf8("O arquivo já está aberto")},
        {57, QString::fromUtf8("Erro de E/S no dispositivo")},
        {58, QString::fromUtf8("O arquivo já existe")},
        {61, QString::fromUtf8("Disco cheio")},
        {62, QString::fromUtf8("Entrada após o final do arquivo")},
        {68, QString::fromUtf8("Dispositivo não disponível")},
        {70, QString::fromUtf8("Permissão negada")},
        {71, QString::fromUtf8("Disco não está pronto")},
        {75, QString::fromUtf8("Erro de acesso ao caminho/arquivo")},
        {76, QString::fromUtf8("Caminho não encontrado")},
        {91, QString::fromUtf8("Variável de objeto ou variável do bloco With não definida")},
        {94, QString::fromUtf8("Uso inválido de Null")},
        {482, QString::fromUtf8("Erro de impressora")},
        {730, QString::fromUtf8("Controle não encontrado")},
        {30009, QString::fromUtf8("Valor de linha inválido")},
        {30010, QString::fromUtf8("Valor de coluna inválido")},
    };
    // A number missing from the table gives an empty text.
    return textos.value(numero);
}

QString TextoErro(long numero, const QString& descricao, const QString& origem, const QString& extra) {
    QString t = "Error #  " + QString::number(numero) + "\r";
    t += "    " + descricao + "\r";
    t += "    (Origem : " + origem + ")\r";
    // The window name is read from the session at this moment, so the text should be built while
    // the failing screen is still the active one.
    t += "  (Programa : " + sessao().TelaAtivaNome + ")\r";
    if (!extra.trimmed().isEmpty()) t += "  " + extra + " \r";
    return t;
}

QString TextoErro(const std::exception& e, const QString& extra) {
    if (const auto* d = dynamic_cast<const db::DbError*>(&e))
        return TextoErro(d->number(), d->description(), d->source(), extra);
    if (const auto* r = dynamic_cast<const ErroExecucao*>(&e))
        return TextoErro(r->numero(), r->descricao(), r->origem(), extra);
    if (dynamic_cast<const MoneyError*>(&e))
        return TextoErro(6, DescricaoErro(6), "Zeko", extra); // overflow
    // Other exceptions appear as error 5 with their own message as the description, taken as
    // UTF-8.
    return TextoErro(5, QString::fromUtf8(e.what()), "Zeko", extra);
}

QString MostraErro(const std::exception& e, const QString& extra) {
    if (const auto* d = dynamic_cast<const db::DbError*>(&e); d && db::EndsTheProgram(d->number())) {
        // A lost connection or a disk fault: said once in the system's words,
        // and the program ends whole: every later step would fail the same way.
        db::Database* b = sessao().BancoDados.get();
        // The box is shown when there is no database object, when that object does not report the
        // fault, or when the notice function answers true. The short circuit calls that function
        // only once the fault is reported by the database.
        const bool primeira = !b || (d->number() == db::ErrConnectionLost ? !b->connectionLost() || b->noticeLoss()
                                                                          : !db::DiskFaultMet(*b) || db::NoticeDiskFault(*b));
        if (primeira)
            ui::msgBox(d->description(), ui::MsgButtons::Ok, ui::MsgIcon::Critical);
        DescarregaJanelaPrincipal();
        // The plain description is returned, without the standard layout, even when the box was
        // skipped.
        return d->description();
    }
    const QString text = TextoErro(e, extra);
    ui::msgBox(text, ui::MsgButtons::Ok, ui::MsgIcon::None);
    return text;
}

void MostraErroGravacao(const std::exception& e, const QString& extra) {
    if (const auto* d = dynamic_cast<const db::DbError*>(&e); d && d->number() == db::ErrRecordLocked) {
        ui::msgBox(MsgRegistroBloqueado, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
        return;
    }
    MostraErro(e, extra);
}

void MostraErroExclusao(const std::exception& e, const QString& extra) {
    // The referential refusal is tested here first; a locked record is still recognised by the
    // write convention below.
    if (const auto* d = dynamic_cast<const db::DbError*>(&e); d && d->number() == db::ErrReferential) {
        ui::msgBox(MsgRegistroAssociado, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
        return;
    }
    MostraErroGravacao(e, extra);
}

bool MostraAvisos(const Avisos& avisos) {
    for (const Ocorrencia& a : avisos.itens()) {
        // A notice without an exception is a plain warning: it does not stop the list, and its
        // encerra flag is not looked at.
        if (!a.erro) {
            ui::msgBox(a.texto, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
            continue;
        }
        bool fecha = a.encerra;
        try {
            // Rethrowing recovers the exception's real type, which the choice of box depends on.
            std::rethrow_exception(a.erro);
        } catch (const std::exception& e) {
            const auto* d = dynamic_cast<const db::DbError*>(&e);
            // A lost connection or a disk fault ends the program: nothing after it is shown.
            if (d && db::EndsTheProgram(d->number())) fecha = true;
            if (a.gravacao) {
                MostraErroGravacao(e, a.texto);
                // A locked record can be tried again, so the program stays open even if the notice
                // asked to end it.
                if (d && d->number() == db::ErrRecordLocked) fecha = false;
            } else {
                MostraErro(e, a.texto);
            }
        }
        if (fecha) {
            // For a fault that ends the program MostraErro has already asked for the closing; the
            // call is needed for failures that close only because the notice says so.
            DescarregaJanelaPrincipal();
            return false;
        }
    }
    // Reached when nothing closed the program; a failure that was shown and survived still gives
    // false.
    return !avisos.falhou();
}

} // namespace zeko
