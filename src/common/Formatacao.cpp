#include "common/Formatacao.h"

#include "common/Consultas.h"
#include "common/Erro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "platform/db/Database.h"

namespace zeko {
namespace {

// The characters are taken by position; a shorter text gives shorter pieces.
QString pedaco(const QString& t, int inicio, int tamanho) { return t.mid(inicio - 1, tamanho); }

int digito(const QString& t, int posicao, const char* origem, bool letras = false) {
    const QChar c = posicao <= t.size() ? t[posicao - 1] : QChar();
    // The alphanumeric CNPJ: a capital letter is worth its code minus 48.
    if (letras && c >= 'A' && c <= 'Z') return c.unicode() - '0';
    if (c < '0' || c > '9') throw erroConversao(origem);
    return c.unicode() - '0';
}

// Modulus 11 over the base characters; a remainder of 0 or 1 gives 0.
int digitoVerificador(const QString& t, int inicio, const std::initializer_list<int>& pesos, int extra,
                      const char* origem, bool letras = false) {
    int soma = extra, i = inicio;
    for (int peso : pesos) soma += digito(t, i++, origem, letras) * peso;
    const int r = soma % 11;
    return r < 2 ? 0 : 11 - r;
}

QString semBrancosAFinal(const QString& t) {
    if (t.trimmed().isEmpty()) return t; // an all-blank part stays whole
    qsizetype n = t.size();
    while (n > 0 && t[n - 1] == ' ') --n;
    return t.left(n);
}

} // namespace

QString FormataContaMascara(const QString& conta) {
    const QString mascara = sessao().EmpresaMascaraConta.trimmed();
    const qsizetype tamanhoConta = conta.trimmed().size();
    QString r;
    qsizetype p = 0;
    for (QChar m : mascara) {
        const bool temCodigo = p < tamanhoConta;
        if (m == '9') {
            r += temCodigo ? conta[p] : QChar(' ');
            ++p;
        } else {
            r += temCodigo ? m : QChar(' ');
        }
    }
    // Positions the mask lacks (no mask recorded: all of them) follow as typed,
    // so a code is never shown blank or cut.
    if (p < tamanhoConta) r += conta.mid(p, tamanhoConta - p);
    return r.leftJustified(15);
}

QString FormataCPF(const QString& c) {
    return pedaco(c, 1, 3) + "." + pedaco(c, 4, 3) + "." + pedaco(c, 7, 3) + "-" + pedaco(c, 10, 2);
}

QString FormataCNPJ(const QString& c) {
    return pedaco(c, 2, 2) + "." + pedaco(c, 4, 3) + "." + pedaco(c, 7, 3) + "/" + pedaco(c, 10, 4) + "-" +
           pedaco(c, 14, 2);
}

QString FormataCNPJSemPontos(const QString& c) {
    return pedaco(c, 2, 8) + "/" + pedaco(c, 10, 4) + "-" + pedaco(c, 14, 2);
}

QString FormataEndereco(const QString& e) {
    return semBrancosAFinal(pedaco(e, 1, 40)) + "," + pedaco(e, 41, 5) + " " + semBrancosAFinal(pedaco(e, 46, 10)) +
           " - " + pedaco(e, 56, 30);
}

bool ValidaCPF(const QString& cpf) {
    const char* o = "ValidaCPF";
    const int d1 = digitoVerificador(cpf, 1, {10, 9, 8, 7, 6, 5, 4, 3, 2}, 0, o);
    const int d2 = digitoVerificador(cpf, 1, {11, 10, 9, 8, 7, 6, 5, 4, 3}, d1 * 2, o);
    return digito(cpf, 10, o) == d1 && digito(cpf, 11, o) == d2;
}

bool ValidaCNPJ(const QString& texto) {
    const QString cnpj = texto.toUpper(); // a program's lower-case letters are the same CNPJ
    const char* o = "ValidaCNPJ";
    const int d1 = digitoVerificador(cnpj, 2, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}, 0, o, true);
    const int d2 = digitoVerificador(cnpj, 2, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3}, d1 * 2, o, true);
    return digito(cnpj, 14, o) == d1 && digito(cnpj, 15, o) == d2;
}

QString DocumentoDigitado(const QString& texto, int largura) {
    QString r;
    for (QChar c : texto.toUpper())
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) r += c;
    return r.size() <= largura ? r.rightJustified(largura, '0') : r;
}

bool CnpjConfere(const QString& cnpj) {
    try {
        return cnpj.size() == 14 && ValidaCNPJ("0" + cnpj);
    } catch (const std::exception&) {
        return false; // a character that is no part of a CNPJ
    }
}

ComAvisos<bool> PermiteTipoEmpresa(const QString& matricula, const QString& tipo) {
    // The column comes from this fixed list only; an unknown type names a
    // column no table has, which every server refuses (a select list left
    // empty is taken by some).
    QString coluna = " AMATR_EMPRESA_ AS REG ";
    for (const char* t : {"C", "F", "R", "T", "O"})
        if (tipo == QLatin1String(t)) coluna = QString(" AMATR_EMPRESA_%1 AS REG  ").arg(t);
    try {
        db::Recordset rs = banco().snapshot("SELECT " + coluna + " FROM GRLAMATR  WHERE AMATR_MATRICULA = ? ",
                                            {matricula.leftJustified(15)});
        return !rs.eof() && rs["REG"].toString() == "1";
    } catch (const std::exception&) {
        return {false, falhaConsulta(u("Erro na verificação de permissão ao Tipo de Empresa da matrícula do usuário"))};
    }
}

} // namespace zeko
