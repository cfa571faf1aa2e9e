/*
 * Walks a program's menu items, keeps those that pass ehFuncao and writes one ZekoMenuSel row per
 * code, looked up by the padded code. The count and the writing share that test, so they pick the
 * same items. Repeated codes count once, and in the table the last item with the code sets the
 * row's texts.
 */
#include "shell/FuncoesMenu.h"

#include "common/Sessao.h"
#include "platform/db/Database.h"

#include <QSet>

namespace zeko::shell {
namespace {

QString ajusta(const QString& texto, int largura) { return texto.left(largura).leftJustified(largura); }

// A function: a menu item with a help code.
bool ehFuncao(const ItemMenu& m) {
    // Both conditions are needed: "mnuSai" with help code 0 is left out, and so is "cmdSai"
    // whatever its code.
    return QString::fromUtf8(m.controle).left(3).compare("MNU", Qt::CaseInsensitive) == 0 && m.ajuda != 0;
}

} // namespace

int NumeroFuncoes(const DefinicaoPrograma& programa) {
    QSet<int> codigos;
    for (const ItemMenu& m : programa.itens())
        if (ehFuncao(m)) codigos.insert(m.ajuda);
    return int(codigos.size());
}

void IncluiAtualizaFuncoes(const DefinicaoPrograma& programa,
                           const std::function<void(const std::exception&)>& bloqueado) {
    const QString modulo = ajusta(programa.titulo, 80);
    for (const ItemMenu& m : programa.itens()) {
        if (!ehFuncao(m)) continue;
        const QString nome = QString::fromUtf8(m.controle);
        const QString codigo = ajusta(QString::number(m.ajuda), 8);
        const QString descricao = ajusta(QString::fromUtf8(m.titulo).trimmed(), 80);
        try {
            db::Transaction t(banco());
            // Looked up inside the transaction that then inserts or updates, so each item's choice
            // and write are committed together.
            db::Recordset rs = banco().snapshot(" SELECT * FROM ZekoMenuSel WHERE Funcao = ? ", {codigo});
            if (rs.eof())
                banco().execute(" INSERT INTO ZekoMenuSel (Funcao, Descricao, Nome, Modulo ) VALUES ( ?, ?, ?, ? ) ",
                                {codigo, descricao, ajusta(nome, 80), modulo});
            else
                banco().execute(" UPDATE ZekoMenuSel SET Nome = ?, Descricao = ?, Modulo = ? WHERE Funcao = ? ",
                                {ajusta(nome, 80), descricao, modulo, codigo});
            t.commit();
        } catch (const db::DbError& e) {
            if (e.number() != db::ErrRecordLocked || !bloqueado) throw;
            bloqueado(e);
        }
    }
}

} // namespace zeko::shell
