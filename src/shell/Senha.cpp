/*
 * Scrambles and unscrambles passwords, checks them against the character and composition rules,
 * works out their expiry and draws initial ones. The two-argument EmbaralhaSenha fetches the key
 * and the first-letter rule and hands them to the four-argument one, which depends on its
 * arguments alone. RegraSenhaRecusada needs upper-case text, while VerificaCaracteresSenha takes
 * either case.
 */
#include "shell/Senha.h"

#include "common/Erro.h"
#include "common/Sessao.h"
#include "platform/sys/Configuracao.h"
#include "shell/ContextoPrograma.h"

#include <QRandomGenerator>

namespace zeko::shell {

QString ChaveSenha() {
    const QString chave = sys::configuracao("Senhas/Chave", ChaveSenhaPadrao, contextoPrograma().pasta);
    // The search is case-sensitive, so a key in lower case is refused just like one of the wrong
    // length.
    bool valida = chave.size() == 8;
    for (QChar c : chave) valida = valida && AlfabetoLetras.contains(c);
    if (!valida)
        throw ErroExecucao(5, QString::fromUtf8("Chave de senhas inválida em zeko.conf (Senhas/Chave): "
                                                "são 8 letras maiúsculas de A a Z"),
                           "Senhas");
    return chave;
}

bool ExigePrimeiraLetra() { return sessao().ConexaoServidor == ServidorPrimeiraLetra; }

QString EmbaralhaSenha(const QString& texto, const QString& modo) {
    return EmbaralhaSenha(texto, modo == "1", ChaveSenha(), ExigePrimeiraLetra());
}

QString EmbaralhaSenha(const QString& texto, bool embaralha, const QString& chave, bool primeiraLetra) {
    // Only as many key letters as the password has characters.
    const QString k = chave.left(int(texto.trimmed().size())).leftJustified(8, ' ');
    QString out;
    for (int i = 0; i < 8; ++i) {
        const QString& alfabeto = primeiraLetra && i == 0 ? AlfabetoLetras : AlfabetoSenha;
        const int n = int(alfabeto.size());
        const QChar c = i < texto.size() ? texto[i].toUpper() : QChar(' ');
        // A blank, a symbol outside the alphabet or a missing key letter gives index -1 and a
        // blank in the result, so a short password keeps its trailing blanks.
        const int pc = c == ' ' ? -1 : int(alfabeto.indexOf(c));
        const int pk = k[i] == ' ' ? -1 : int(alfabeto.indexOf(k[i].toUpper()));
        if (pc < 0 || pk < 0) {
            out += ' ';
            continue;
        }
        // With 36 symbols, key letter C (2) and symbol 9 (35) give (2 + 35) % 36 = 1, which is B.
        // On the way back (1 - 2) % 36 is -1 in C++, and adding n gives 35, the 9 again.
        out += embaralha ? alfabeto[(pk + pc) % n] : alfabeto[((pc - pk) % n + n) % n];
    }
    return out;
}

Avisos VerificaCaracteresSenha(const QString& texto) {
    Avisos a;
    if (texto.trimmed().isEmpty()) {
        a.avisa(QString::fromUtf8("Senha não cadastrada. Favor cadastrar a sua senha."));
        return a;
    }
    QString t = texto;
    while (t.endsWith(' ')) t.chop(1);
    const bool primeiraLetra = ExigePrimeiraLetra();
    for (int i = 0; i < t.size(); ++i) {
        const QString& alfabeto = primeiraLetra && i == 0 ? AlfabetoLetras : AlfabetoSenha;
        if (!alfabeto.contains(t[i].toUpper())) {
            a.avisa(QString::fromUtf8("Verifique a senha digitada."));
            return a;
        }
    }
    return a;
}

QString RegraSenhaRecusada(const QString& nova, bool primeiraLetra) {
    if (nova.trimmed().size() < 8) return QString::fromUtf8("A senha deverá ser de 8 posições.");
    bool letra = false, digito = false;
    for (QChar c : nova) {
        letra = letra || (c >= 'A' && c <= 'Z');
        digito = digito || (c >= '0' && c <= '9');
    }
    if (!letra) return QString::fromUtf8("A senha deverá pelo menos um caráter alfabético.");
    if (!digito) return QString::fromUtf8("A senha deverá pelo menos um caráter numérico.");
    // Reading nova[0] needs no check of its own, since shorter texts have already returned above.
    if (primeiraLetra && !(nova[0] >= 'A' && nova[0] <= 'Z'))
        return QString::fromUtf8("A primeira posição deverá ser alfabética e maiúscula.");
    return {};
}

bool SenhaExpirada(const QString& renova, const QDate& hoje) {
    if (renova == "00000000") return true;
    const QDate d = QDate::fromString(renova, "yyyyMMdd");
    if (!d.isValid()) throw ErroExecucao(13, "Senhas");
    // The last day still counts: after a change on 20240131, addMonths gives 30 April, and the
    // password expires on 1 May.
    return hoje > d.addMonths(3);
}

QString GeraSenhaInicial() {
    auto* rng = QRandomGenerator::system();
    for (;;) {
        QString s;
        for (int i = 0; i < 8; ++i) s += AlfabetoSenha[int(rng->bounded(quint32(AlfabetoSenha.size())))];
        // A draw of letters only or digits only is thrown away and repeated.
        if (RegraSenhaRecusada(s, false).isEmpty()) return s;
    }
}

} // namespace zeko::shell
