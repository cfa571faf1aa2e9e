/*
 * Joins the session's connection, company and user fields into the launcher's return text, and
 * words the message for a field that is too long.
 */
#include "shell/ParametroRetorno.h"
#include "common/Textos.h"

#include "common/Sessao.h"

namespace zeko::shell {
std::optional<QString> MontaParametroRetorno(const Sessao& s, CampoLongo* longo) {
    QString saida;
    // Drops trailing blanks, then either pads the value to its full width or refuses it, noting
    // name and width if the caller passed a place for them.
    auto campo = [&](const QString& nome, const QString& valor, int largura, QChar enche = ' ', bool esquerda = false) {
        const QString v = SemBrancosFinais(valor);
        if (v.size() > largura) {
            if (longo) *longo = {nome, largura};
            return false;
        }
        saida += esquerda ? v.rightJustified(largura, enche) : v.leftJustified(largura, enche);
        return true;
    };
    if (!campo(QString::fromUtf8("String de Conexão"), s.ConexaoString, 60)) return std::nullopt;
    if (!campo(QString::fromUtf8("Arquivo de Conexão"), s.ConexaoArquivo, 15)) return std::nullopt;
    // Zeros fill from the left: company "5" becomes "05", and an empty code becomes "00".
    if (!campo("Empresa", s.EmpresaCodigo.trimmed(), 2, '0', true)) return std::nullopt;
    if (!campo(QString::fromUtf8("Matrícula"), s.UsuarioMatricula, 15)) return std::nullopt;
    if (!campo("Servidor de Dados", s.ConexaoServidor, 15)) return std::nullopt;
    saida += s.ConexaoSeparadorDecimal;
    if (!campo("Chamada", s.ConexaoMarcaChamada, 8)) return std::nullopt;
    return saida;
}

QString MensagemCampoLongo(const CampoLongo& c) {
    return QString::fromUtf8("Retorno ao menu principal cancelado: %1 com mais de %2 caracteres.")
        .arg(c.campo)
        .arg(c.largura);
}

} // namespace zeko::shell
