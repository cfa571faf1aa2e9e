#include "shell/Estacao.h"

#include "common/Consultas.h"
#include "common/Dialeto.h"
#include "common/MatriculaGuardada.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/sys/System.h"

namespace zeko::shell {
namespace {

// The user's rows of the module, under every casing of the id.
LinhasDoUsuario estacoes(db::Database& db, const QString& matricula, const QString& aplicacao) {
    return DoUsuario(db, "InfoConex", "CodigoMatricula", matricula, "Aplicacao = ?", {aplicacao});
}

} // namespace

QString ObtemIpEstacao() { return sys::stationIpv4(); }

QString FormataEnderecoIp(const std::array<uint8_t, 4>& bytes) {
    return QString("%1.%2.%3.%4").arg(bytes[0]).arg(bytes[1]).arg(bytes[2]).arg(bytes[3]);
}

Avisos RegistraEstacao(const QString& modulo, const QString& endereco) {
    Avisos avisos;
    const Sessao& s = sessao();
    const QString aplicacao = PreencheChave(modulo, 15), conexao = PreencheChave(endereco, 15);
    // Two stations of one user starting together both find no row; the second
    // insert then meets the row the first committed (on a server, after waiting
    // for it), and is done again as the update it now is.
    constexpr int Tentativas = 3;
    for (int tentativa = 1;; ++tentativa) {
        try {
            const QDateTime agora = ObtemDataHoraServidor();
            const QString literal = DataHoraParaSql(agora.toString("ddMMyyyyHHmm") + "00");
            db::Database& db = banco();
            db::Transaction t(db);
            const LinhasDoUsuario l = estacoes(db, s.UsuarioMatricula, aplicacao);
            db::Params p{conexao};
            p.insert(p.end(), l.valores.begin(), l.valores.end());
            if (db.execute("UPDATE InfoConex SET Conexao = ?, DataAtual = " + literal + l.onde, p) == 0)
                db.execute("INSERT INTO InfoConex ( CodigoMatricula, Aplicacao, Conexao, DataAtual) VALUES ( ?, ?, ?, " +
                               literal + ")",
                           {l.dono, aplicacao, conexao});
            t.commit();
        } catch (const db::DbError& e) {
            if (e.number() == db::ErrDuplicateKey) {
                if (tentativa < Tentativas) continue;
                avisos.avisa(MsgEstacaoNaoRegistrada);
            } else {
                avisos.falha({}, true, false);
            }
        } catch (const std::exception&) {
            avisos.falha({}, true, false);
        }
        return avisos;
    }
}

Avisos RemoveEstacao(const QString& modulo, const QString& matricula) {
    Avisos avisos;
    try {
        db::Database& db = banco();
        db::Transaction t(db);
        const LinhasDoUsuario l = estacoes(db, matricula, PreencheChave(modulo, 15));
        db.execute("DELETE FROM InfoConex" + l.onde, l.valores);
        t.commit();
    } catch (const std::exception&) {
        avisos.falha({}, true, false);
    }
    return avisos;
}

} // namespace zeko::shell
