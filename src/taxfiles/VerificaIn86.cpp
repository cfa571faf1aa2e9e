#include "taxfiles/VerificaIn86.h"

#include "taxfiles/In86.h"
#include "taxfiles/VerificaManad.h"

#include <QDate>
#include <QFile>
#include <map>

namespace zeko::taxfiles {
namespace {

bool Digitos(QStringView s) {
    if (s.isEmpty()) return false;
    for (const QChar c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// What a field must hold beyond its format, by the layout's name of it.
QString Regra(const QString& tipo, const QString& nome, const QString& v) {
    const QString t = v.trimmed();
    if (nome.startsWith(QString::fromUtf8("Data"))) {
        if (nome == QString::fromUtf8("Data do Vencimento") && v == "00000000") return {};
        if (!QDate::fromString(v, "ddMMyyyy").isValid()) return QString::fromUtf8("data inválida");
        return {};
    }
    if (nome == QString::fromUtf8("Indicador de Débito ou Crédito") && t != "D" && t != "C")
        return QString::fromUtf8("indicador não é D nem C");
    if (nome == QString::fromUtf8("Tipo de Conta") && t != "A" && t != "S")
        return QString::fromUtf8("tipo de conta não é A nem S");
    if (nome == QString::fromUtf8("Tipo de Operação")) {
        const QString proprio = tipo == "Forn" ? "P" : "R";
        if (t != "C" && t != proprio) return QString::fromUtf8("operação não é C nem %1").arg(proprio);
    }
    if (nome == QString::fromUtf8("CNPJ / CPF") && !t.isEmpty()) {
        const bool cnpj = t.size() == 14 && CnpjValido(t);
        const bool cpf = t.size() == 11 && v.startsWith(t) && CpfValido(t);
        if (!cnpj && !cpf) return QString::fromUtf8("CNPJ ou CPF inválido");
    }
    static const QStringList obrigatorios{QString::fromUtf8("Código da Conta Analítica"), QString::fromUtf8("Código da Conta"),
                                          QString::fromUtf8("Código do Centro de Custo/Despesa"),
                                          QString::fromUtf8("Código do Participante"), QString::fromUtf8("Número de Lançamento")};
    if (t.isEmpty() && (obrigatorios.contains(nome) || (tipo == "Lanc" && nome == QString::fromUtf8("Número de Arquivamento"))))
        return QString::fromUtf8("obrigatório e vazio");
    return {};
}

} // namespace

QStringList VerificaIn86(const QString& caminho, const QString& tipo) {
    const Leiaute& leiaute = LeiauteIn86(tipo);
    const int largura = LarguraLeiaute(leiaute);
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return {QString::fromUtf8("não foi possível ler %1: %2").arg(caminho, f.errorString())};
    QStringList faltas;
    // An entry: the batch and the day, its debits less its credits in cents and its first record.
    std::map<std::pair<QString, QString>, std::pair<qint64, int>> lancamentos;
    int n = 0;
    while (!f.atEnd()) {
        QByteArray bruta = f.readLine();
        ++n;
        const QString onde = QString::fromUtf8("registro %1 (%2)").arg(n).arg(tipo);
        if (!bruta.endsWith("\r\n")) {
            faltas << onde + QString::fromUtf8(": a linha não termina em CR LF");
            while (bruta.endsWith('\n') || bruta.endsWith('\r')) bruta.chop(1);
        } else {
            bruta.chop(2);
        }
        const QString linha = QString::fromLatin1(bruta);
        if (linha.size() != largura) {
            faltas << onde + QString::fromUtf8(": %1 posições, o leiaute tem %2").arg(linha.size()).arg(largura);
            continue;
        }
        int pos = 0;
        QString valor, lado, lote, data;
        for (const Campo& c : leiaute) {
            const QString v = linha.mid(pos, c.largura);
            pos += c.largura;
            QString regra;
            for (const QChar ch : v)
                if (ch.unicode() < 0x20 || (ch.unicode() >= 0x7F && ch.unicode() <= 0x9F)) regra = QString::fromUtf8("caractere de controle");
            if (regra.isEmpty() && c.formato == Formato::Numero && !Digitos(v)) regra = QString::fromUtf8("não numérico");
            if (regra.isEmpty()) regra = Regra(tipo, c.nome, v);
            if (!regra.isEmpty())
                faltas << onde + QString::fromUtf8(", campo %1 \"%2\": %3").arg(c.nome, v.trimmed(), regra);
            if (tipo == "Lanc") {
                if (c.nome == "Valor") valor = v;
                else if (c.nome == QString::fromUtf8("Indicador de Débito ou Crédito")) lado = v;
                else if (c.nome == QString::fromUtf8("Número de Arquivamento")) lote = v.trimmed();
                else if (c.nome == "Data") data = v;
            }
        }
        if (tipo == "Lanc" && Digitos(valor)) {
            auto& l = lancamentos[{lote, data}];
            if (l.second == 0) l.second = n;
            l.first += lado == "C" ? -valor.toLongLong() : valor.toLongLong();
        }
    }
    for (const auto& [chave, l] : lancamentos)
        if (l.first != 0)
            faltas << QString::fromUtf8("registro %1 (Lanc): o lançamento do lote %2 de %3 não fecha: diferença de %4 "
                                        "centavos entre débitos e créditos")
                          .arg(l.second)
                          .arg(chave.first, QDate::fromString(chave.second, "ddMMyyyy").toString("dd/MM/yyyy"))
                          .arg(std::abs(l.first));
    return faltas;
}

} // namespace zeko::taxfiles
