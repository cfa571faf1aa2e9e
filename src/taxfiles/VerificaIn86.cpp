#include "taxfiles/VerificaIn86.h"

#include "taxfiles/In86.h"
#include "taxfiles/VerificaManad.h"

#include <QDate>
#include <QFile>

namespace zeko::taxfiles {
namespace {

bool Digitos(QByteArrayView s) {
    if (s.isEmpty()) return false;
    for (const char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

QByteArrayView Aparado(QByteArrayView s) {
    while (!s.isEmpty() && s.back() == ' ') s.chop(1);
    return s;
}

// A ddmmyyyy date read by hand: every entry carries one.
bool DataValida(QByteArrayView v) {
    if (v.size() != 8 || !Digitos(v)) return false;
    auto n = [&](int i, int k) {
        int r = 0;
        for (int j = i; j < i + k; ++j) r = r * 10 + (v[j] - '0');
        return r;
    };
    return QDate::isValid(n(4, 4), n(2, 2), n(0, 2));
}

// What a field must hold beyond its format, found once by its name.
enum class Regra {
    Nenhuma,
    Data,
    DataOuZeros,
    DebitoCredito,
    TipoConta,
    Operacao,
    Documento,
    Obrigatorio,
};

struct CampoConferido {
    const Campo* campo;
    int inicio;
    Regra regra;
};

Regra RegraDe(const QString& tipo, const QString& nome) {
    if (nome == QString::fromUtf8("Data do Vencimento")) return Regra::DataOuZeros;
    if (nome.startsWith(QString::fromUtf8("Data"))) return Regra::Data;
    if (nome == QString::fromUtf8("Indicador de Débito ou Crédito")) return Regra::DebitoCredito;
    if (nome == QString::fromUtf8("Tipo de Conta")) return Regra::TipoConta;
    if (nome == QString::fromUtf8("Tipo de Operação")) return Regra::Operacao;
    if (nome == QString::fromUtf8("CNPJ / CPF")) return Regra::Documento;
    static const QStringList obrigatorios{
        QString::fromUtf8("Código da Conta Analítica"), QString::fromUtf8("Código da Conta"),
        QString::fromUtf8("Código do Centro de Custo/Despesa"), QString::fromUtf8("Código do Participante"),
        QString::fromUtf8("Número de Lançamento")};
    if (obrigatorios.contains(nome) || (tipo == "Lanc" && nome == QString::fromUtf8("Número de Arquivamento")))
        return Regra::Obrigatorio;
    return Regra::Nenhuma;
}

QString Falta(Regra regra, const QString& tipo, QByteArrayView v) {
    const QByteArrayView t = Aparado(v);
    switch (regra) {
    case Regra::Nenhuma:
        return {};
    case Regra::Data:
        return DataValida(v) ? QString() : QString::fromUtf8("data inválida");
    case Regra::DataOuZeros:
        return v == "00000000" || DataValida(v) ? QString() : QString::fromUtf8("data inválida");
    case Regra::DebitoCredito:
        return t == "D" || t == "C" ? QString() : QString::fromUtf8("indicador não é D nem C");
    case Regra::TipoConta:
        return t == "A" || t == "S" ? QString() : QString::fromUtf8("tipo de conta não é A nem S");
    case Regra::Operacao: {
        const QByteArrayView proprio = tipo == "Forn" ? "P" : "R";
        return t == "C" || t == proprio ? QString()
                                        : QString::fromUtf8("operação não é C nem %1").arg(QString::fromLatin1(proprio));
    }
    case Regra::Documento: {
        if (t.isEmpty()) return {};
        const QString d = QString::fromLatin1(t);
        const bool valido = (d.size() == 14 && CnpjValido(d)) || (d.size() == 11 && CpfValido(d));
        return valido ? QString() : QString::fromUtf8("CNPJ ou CPF inválido");
    }
    case Regra::Obrigatorio:
        return t.isEmpty() ? QString::fromUtf8("obrigatório e vazio") : QString();
    }
    return {};
}

} // namespace

QStringList VerificaIn86(const QString& caminho, const QString& tipo) {
    const Leiaute& leiaute = LeiauteIn86(tipo);
    const int largura = LarguraLeiaute(leiaute);
    std::vector<CampoConferido> campos;
    int valor = -1, lado = -1, lote = -1, inicio = 0;
    for (const Campo& c : leiaute) {
        if (tipo == "Lanc" && c.nome == "Valor") valor = int(campos.size());
        if (tipo == "Lanc" && c.nome == QString::fromUtf8("Indicador de Débito ou Crédito")) lado = int(campos.size());
        if (tipo == "Lanc" && c.nome == QString::fromUtf8("Número de Arquivamento")) lote = int(campos.size());
        campos.push_back({&c, inicio, RegraDe(tipo, c.nome)});
        inicio += c.largura;
    }
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return {QString::fromUtf8("não foi possível ler %1: %2").arg(caminho, f.errorString())};
    QStringList faltas;
    LancamentosDoDia lancamentos([&](const QByteArray& lote, const QByteArray& dia, qint64 diferenca, int registro) {
        faltas << QString::fromUtf8("registro %1 (Lanc): o lançamento do lote %2 de %3 não fecha: diferença de %4 "
                                    "centavos entre débitos e créditos")
                      .arg(registro)
                      .arg(QString::fromLatin1(lote),
                           QDate::fromString(QString::fromLatin1(dia), "ddMMyyyy").toString("dd/MM/yyyy"))
                      .arg(diferenca);
    });
    int n = 0;
    QByteArray bruta;
    while (!f.atEnd()) {
        bruta = f.readLine();
        ++n;
        auto falta = [&](const QString& texto) { faltas << QString::fromUtf8("registro %1 (%2)").arg(n).arg(tipo) + texto; };
        if (!bruta.endsWith("\r\n")) {
            falta(QString::fromUtf8(": a linha não termina em CR LF"));
            while (bruta.endsWith('\n') || bruta.endsWith('\r')) bruta.chop(1);
        } else {
            bruta.chop(2);
        }
        const QByteArrayView linha(bruta);
        if (linha.size() != largura) {
            falta(QString::fromUtf8(": %1 posições, o leiaute tem %2").arg(linha.size()).arg(largura));
            continue;
        }
        for (const CampoConferido& c : campos) {
            const QByteArrayView v = linha.sliced(c.inicio, c.campo->largura);
            QString regra;
            for (const char ch : v) {
                const auto b = static_cast<unsigned char>(ch);
                if (b < 0x20 || (b >= 0x7F && b <= 0x9F)) regra = QString::fromUtf8("caractere de controle");
            }
            if (regra.isEmpty() && c.campo->formato == Formato::Numero && !Digitos(v))
                regra = QString::fromUtf8("não numérico");
            if (regra.isEmpty()) regra = Falta(c.regra, tipo, v);
            if (!regra.isEmpty())
                falta(QString::fromUtf8(", campo %1 \"%2\": %3")
                          .arg(c.campo->nome, QString::fromLatin1(Aparado(v)).trimmed(), regra));
        }
        if (valor >= 0) {
            const QByteArrayView v = linha.sliced(campos[valor].inicio, campos[valor].campo->largura);
            if (Digitos(v))
                lancamentos.acrescenta(linha.first(8), Aparado(linha.sliced(campos[lote].inicio, campos[lote].campo->largura)),
                                       linha[campos[lado].inicio] == 'C' ? -v.toLongLong() : v.toLongLong(), n);
        }
    }
    lancamentos.conclui();
    return faltas;
}

} // namespace zeko::taxfiles
