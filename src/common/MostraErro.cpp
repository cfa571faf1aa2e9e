#include "common/MostraErro.h"

#include "common/Erro.h"
#include "common/Sessao.h"
#include "platform/db/DbError.h"
#include "platform/money/Money.h"
#include "platform/ui/Messages.h"

namespace zeko {

QString TextoErro(long numero, const QString& descricao, const QString& origem, const QString& extra) {
    QString t = "Error #  " + QString::number(numero) + "\r";
    t += "    " + descricao + "\r";
    t += "    (Origem : " + origem + ")\r";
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
        return TextoErro(6, QString::fromUtf8(e.what()), "Zeko", extra);  // overflow
    return TextoErro(5, QString::fromUtf8(e.what()), "Zeko", extra);
}

QString MostraErro(const std::exception& e, const QString& extra) {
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
    if (const auto* d = dynamic_cast<const db::DbError*>(&e); d && d->number() == db::ErrReferential) {
        ui::msgBox(MsgRegistroAssociado, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
        return;
    }
    MostraErroGravacao(e, extra);
}

} // namespace zeko
