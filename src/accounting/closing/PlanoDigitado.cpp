#include "accounting/closing/PlanoDigitado.h"

#include "common/Consultas.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "platform/db/Database.h"

#include <QLabel>
#include <QLineEdit>

namespace zeko::accounting {

QString ConferePlanoDigitado(QLineEdit* codigo, QLabel* descricao, QLabel* moeda) {
    descricao->clear();
    moeda->clear();
    if (codigo->text().trimmed().isEmpty()) return QString::fromUtf8("Código inválido, não pode estar em branco.");
    codigo->setText(PreencheChave(SemAspas(codigo->text()), 3));
    db::Recordset rs = banco().snapshot("SELECT Descricao, Moeda FROM PLANO WHERE CODIGOEMP = ? AND CODIGOPLANO = ? ",
                                        {sessao().EmpresaCodigo, codigo->text()});
    if (rs.eof()) return MsgPlanoNaoCadastrado;
    descricao->setText(rs.field(0).toString());
    moeda->setText(rs.field(1).toString());
    return QString();
}

} // namespace zeko::accounting
