#include "support/VerificadorArquivosFiscais.h"

#include "common/Formatacao.h"

#include <QDate>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QRegularExpression>
#include <QTextStream>
#include <cstdlib>

namespace zeko::test {
namespace {

// The lines of a file whose every line (the last too) ends with CR LF.
QStringList LeLinhas(const QString& caminho, QStringList& erros) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        erros << "não abre: " + caminho;
        return {};
    }
    const QByteArray dados = f.readAll();
    if (!dados.isEmpty() && !dados.endsWith("\r\n")) erros << "a última linha não termina em CR LF";
    QStringList linhas;
    for (const QByteArray& l : dados.split('\n')) {
        if (l.isEmpty()) continue;
        if (!l.endsWith('\r')) erros << "linha sem CR: " + QString::fromLatin1(l.left(20));
        // Printable ISO 8859-1 only: no control character inside a line.
        for (const char ch : QByteArrayView(l).chopped(l.endsWith('\r') ? 1 : 0)) {
            const auto b = static_cast<unsigned char>(ch);
            if (b < 0x20 || (b >= 0x7F && b <= 0x9F)) {
                erros << "caractere de controle: " + QString::fromLatin1(l.left(20));
                break;
            }
        }
        linhas << QString::fromLatin1(l.endsWith('\r') ? l.chopped(1) : l);
    }
    return linhas;
}

bool Digitos(const QString& s) {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// A CNPJ or CPF with its check digits, or no document at all.
bool DocumentoValido(const QString& campo) {
    const QString v = campo.trimmed();
    if (v.isEmpty()) return true;
    if (!Digitos(v) || v.count('0') == v.size() || !campo.startsWith(v)) return false;
    try {
        return v.size() == 14 ? ValidaCNPJ("0" + v) : v.size() == 11 && ValidaCPF(v);
    } catch (const std::exception&) {
        return false;
    }
}

bool DataValida(const QString& s) { return Digitos(s) && s.size() == 8 && QDate::fromString(s, "ddMMyyyy").isValid(); }

struct CampoFixo {
    int ini, largura;
    // 'D' date, 'Z' date or zeros, 'N' number, 'C' text, 'B' blanks, 'S' side D/C,
    // 'A' kind A/S, 'O' operation (C or the file's P or R), 'J' a CNPJ (14
    // digits), a CPF (11 digits, then blanks) or blanks: never zeros
    char tipo;
};

const QHash<QString, QList<CampoFixo>>& LeiautesIn86() {
    static const QHash<QString, QList<CampoFixo>> t{
        {"Lanc", {{1, 8, 'D'}, {9, 28, 'C'}, {37, 28, 'C'}, {65, 28, 'C'}, {93, 17, 'N'}, {110, 1, 'S'}, {111, 12, 'C'}, {123, 12, 'C'}, {135, 150, 'C'}}},
        {"Sald", {{1, 8, 'D'}, {9, 28, 'C'}, {37, 17, 'N'}, {54, 1, 'S'}, {55, 17, 'N'}, {72, 17, 'N'}, {89, 17, 'N'}, {106, 1, 'S'}}},
        {"Plan", {{1, 8, 'D'}, {9, 28, 'C'}, {37, 1, 'A'}, {38, 28, 'C'}, {66, 45, 'C'}}},
        {"Cust", {{1, 8, 'D'}, {9, 28, 'C'}, {37, 45, 'C'}}},
        {"Forn", {{1, 28, 'C'}, {29, 14, 'C'}, {43, 8, 'D'}, {51, 50, 'C'}, {101, 17, 'N'}, {118, 1, 'O'}, {119, 3, 'C'}, {122, 12, 'C'}, {134, 17, 'N'}, {151, 8, 'D'}, {159, 8, 'Z'}, {167, 12, 'B'}}},
        {"PJPF", {{1, 8, 'D'}, {9, 14, 'C'}, {23, 14, 'J'}, {37, 14, 'C'}, {51, 14, 'C'}, {65, 70, 'C'}, {135, 60, 'C'}, {195, 20, 'C'}, {215, 20, 'C'}, {235, 2, 'C'}, {237, 20, 'C'}, {257, 8, 'N'}}},
    };
    return t;
}

} // namespace

QStringList VerificaIn86(const QString& caminho, const QString& tipo) {
    QStringList erros;
    const QStringList linhas = LeLinhas(caminho, erros);
    if (linhas.isEmpty()) erros << "arquivo sem registros";
    // Clie is laid out as Forn, PlaF as Plan.
    const QString leiaute = tipo == "Clie" ? "Forn" : tipo == "PlaF" ? "Plan"
                                                                     : tipo;
    const QString operacoes = tipo == "Forn" ? "CP" : "CR";
    const auto campos = LeiautesIn86().value(leiaute);
    if (campos.isEmpty()) return erros << "tipo desconhecido " + tipo;
    const int largura = campos.back().ini + campos.back().largura - 1;
    int n = 0;
    for (const QString& l : linhas) {
        ++n;
        const QString onde = QString("registro %1: ").arg(n);
        if (l.size() != largura) {
            erros << onde + QString("%1 posições, esperadas %2").arg(l.size()).arg(largura);
            continue;
        }
        for (const CampoFixo& c : campos) {
            const QString v = l.mid(c.ini - 1, c.largura);
            const QString pos = onde + QString("posição %1: \"%2\" ").arg(c.ini).arg(v);
            if (c.tipo == 'D' && !DataValida(v)) erros << pos + "data inválida";
            if (c.tipo == 'Z' && v != "00000000" && !DataValida(v)) erros << pos + "data inválida";
            if (c.tipo == 'B' && !v.trimmed().isEmpty()) erros << pos + "não está em branco";
            if (c.tipo == 'O' && (v.size() != 1 || !operacoes.contains(v))) erros << pos + "operação não é " + operacoes;
            if (c.tipo == 'N' && (!Digitos(v) || v.size() != c.largura)) erros << pos + "não numérico";
            if (c.tipo == 'S' && v != "D" && v != "C") erros << pos + "indicador não é D nem C";
            if (c.tipo == 'A' && v != "A" && v != "S") erros << pos + "tipo de conta não é A nem S";
            if (c.tipo == 'J' && !DocumentoValido(v)) erros << pos + "CNPJ/CPF inválido";
        }
    }
    return erros;
}

namespace {

struct CampoManad {
    QString nome, tipo;
    int tamanho = 0;
    bool exato = false, obrigatorio = false;
    QStringList validos;
    int decimais = -1;
};

QMap<QString, QList<CampoManad>> LeTabela(const QString& tabela, QStringList& erros) {
    QMap<QString, QList<CampoManad>> t;
    QFile f(tabela);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        erros << "não abre a tabela " + tabela;
        return t;
    }
    QTextStream in(&f);
    in.readLine();
    while (!in.atEnd()) {
        const QStringList c = in.readLine().split('\t');
        if (c.size() < 12 || c[0] != "003") continue;
        CampoManad m;
        m.nome = c[5];
        m.tipo = c[6];
        m.tamanho = c[7].toInt();
        m.decimais = c[8].isEmpty() ? -1 : c[8].toInt();
        m.obrigatorio = c[9] == "S";
        m.exato = c[10] == "E";
        if (!c[11].isEmpty()) m.validos = c[11].split(',');
        t[c[1]].append(m);
    }
    return t;
}

} // namespace

namespace {

// An amount of the file in cents, its side giving the sign (debit positive).
qint64 Centavos(const QString& valor, const QString& lado) {
    const QStringList p = valor.split(',');
    const qint64 c = p.value(0).toLongLong() * 100 + p.value(1).leftJustified(2, '0').toLongLong();
    return lado == "C" ? -c : c;
}

// I250 states each result account's balance before the closing: the end
// month's closing balance (I150) with that month's closing entries (I200 with
// IND_LCTO "E") taken back.
QStringList ResultadoAntesDoEncerramento(const QStringList& linhas) {
    QHash<QString, qint64> fim;          // account|MMYYYY: the month's closing balance
    QHash<QString, qint64> encerramento; // account|MMYYYY: the month's closing entries
    for (const QString& l : linhas) {
        const QStringList c = l.split('|');
        if (c.value(0) == "I150") fim[c.value(1) + "|" + c.value(2)] = Centavos(c.value(7), c.value(8));
        if (c.value(0) == "I200" && c.value(9) == "E")
            encerramento[c.value(2) + "|" + c.value(1).mid(2, 6)] += Centavos(c.value(5), c.value(6));
    }
    QStringList erros;
    for (const QString& l : linhas) {
        const QStringList c = l.split('|');
        if (c.value(0) != "I250") continue;
        const QString chave = c.value(2) + "|" + c.value(1).mid(2, 6);
        if (!fim.contains(chave)) {
            erros << "I250 sem o I150 do mês: " + l;
            continue;
        }
        const qint64 esperado = fim[chave] - encerramento.value(chave);
        if (Centavos(c.value(3), c.value(4)) != esperado)
            erros << QString("%1: o saldo do mês antes do encerramento é %2,%3 %4")
                         .arg(l)
                         .arg(std::abs(esperado) / 100)
                         .arg(std::abs(esperado) % 100, 2, 10, QChar('0'))
                         .arg(esperado < 0 ? "C" : "D");
    }
    return erros;
}

// The entries (I200) of each account and month add up to that month's debits
// and credits in I150: else the file tells two ledgers. Only the months wholly
// inside the period of 0000 (the balances are of whole months).
QStringList LancamentosNosSaldos(const QStringList& linhas) {
    QDate inicio, fim;
    QHash<QString, std::pair<qint64, qint64>> saldos, lancamentos; // account|MMYYYY: debits, credits
    for (const QString& l : linhas) {
        const QStringList c = l.split('|');
        if (c.value(0) == "0000") {
            inicio = QDate::fromString(c.value(12), "ddMMyyyy");
            fim = QDate::fromString(c.value(13), "ddMMyyyy");
        } else if (c.value(0) == "I150") {
            saldos[c.value(1) + "|" + c.value(2)] = {Centavos(c.value(5), "D"), Centavos(c.value(6), "D")};
        } else if (c.value(0) == "I200") {
            auto& [debitos, creditos] = lancamentos[c.value(2) + "|" + c.value(1).mid(2, 6)];
            (c.value(6) == "C" ? creditos : debitos) += Centavos(c.value(5), "D");
        }
    }
    QSet<QString> chaves;
    for (auto it = saldos.cbegin(); it != saldos.cend(); ++it) chaves << it.key();
    for (auto it = lancamentos.cbegin(); it != lancamentos.cend(); ++it) chaves << it.key();
    QStringList erros;
    for (const QString& chave : chaves) {
        const QDate mes = QDate::fromString("01" + chave.section('|', 1), "ddMMyyyy");
        if (!mes.isValid() || mes < inicio || mes.addMonths(1).addDays(-1) > fim) continue;
        const auto s = saldos.value(chave), l = lancamentos.value(chave);
        if (s != l)
            erros << QString("I200 da conta %1 em %2 somam %3 D e %4 C; o I150 diz %5 D e %6 C")
                         .arg(chave.section('|', 0, 0), chave.section('|', 1))
                         .arg(l.first)
                         .arg(l.second)
                         .arg(s.first)
                         .arg(s.second);
    }
    erros.sort();
    return erros;
}

} // namespace

QString TabelaManad() { return QString::fromUtf8(ZEKO_LEIAUTES_DIR) + "/manad.tsv"; }

QStringList VerificaManad(const QString& caminho, const QString& tabela) {
    QStringList erros;
    const auto leiaute = LeTabela(tabela, erros);
    const QStringList linhas = LeLinhas(caminho, erros);
    const QString blocos = "0IK9";
    QHash<QString, int> porRegistro;
    QHash<QChar, int> porBloco;
    int bloco = 0;
    int n = 0;
    for (const QString& l : linhas) {
        ++n;
        const QStringList campos = l.split('|');
        const QString reg = campos.value(0);
        const QString onde = QString("linha %1 (%2): ").arg(n).arg(reg);
        if (!leiaute.contains(reg)) {
            erros << onde + "registro desconhecido";
            continue;
        }
        const int b = int(blocos.indexOf(reg.at(0)));
        if (b < bloco) erros << onde + "fora da ordem dos blocos";
        bloco = std::max(bloco, b);
        ++porRegistro[reg];
        ++porBloco[reg.at(0)];
        const auto& def = leiaute[reg];
        if (campos.size() != def.size()) {
            erros << onde + QString("%1 campos, esperados %2").arg(campos.size()).arg(def.size());
            continue;
        }
        for (int i = 1; i < def.size(); ++i) {
            const CampoManad& d = def[i];
            const QString& v = campos[i];
            const QString c = onde + d.nome + " \"" + v + "\" ";
            if (v.isEmpty()) {
                if (d.obrigatorio) erros << c + "obrigatório";
                continue;
            }
            if (!d.validos.isEmpty() && !d.validos.contains(v)) erros << c + "fora dos valores válidos";
            if (d.tipo == "N" && d.decimais >= 0) {
                static const QRegularExpression valor("^[0-9]+(,[0-9]{1,2})?$");
                if (!valor.match(v).hasMatch()) erros << c + "valor mal formado";
                continue;
            }
            if (d.tipo == "N" && !Digitos(v)) erros << c + "não numérico";
            if (d.tamanho > 0 && d.exato && v.size() != d.tamanho) erros << c + "tamanho diferente de " + QString::number(d.tamanho);
            if (d.tamanho > 0 && !d.exato && v.size() > d.tamanho) erros << c + "maior que " + QString::number(d.tamanho);
            if (d.tipo == "N" && d.tamanho == 8 && d.exato && d.nome.startsWith("DT") && !DataValida(v))
                erros << c + "data inválida";
        }
    }
    // The closing records count what stands before them.
    n = 0;
    for (const QString& l : linhas) {
        ++n;
        const QStringList c = l.split('|');
        const QString reg = c.value(0);
        auto confere = [&](int esperado) {
            if (c.value(c.size() - 1) != QString::number(esperado))
                erros << QString("linha %1 (%2): conta %3, esperado %4").arg(n).arg(l).arg(c.last()).arg(esperado);
        };
        if (reg.endsWith("990") && reg != "9990") confere(porBloco.value(reg.at(0)));
        if (reg == "9990") confere(porBloco.value('9'));
        if (reg == "9999") confere(int(linhas.size()));
        if (reg == "9900") {
            const int conta = porRegistro.value(c.value(1));
            if (conta == 0) erros << "9900 de um registro ausente: " + l;
            confere(conta);
        }
    }
    for (auto it = porRegistro.constBegin(); it != porRegistro.constEnd(); ++it) {
        bool listado = false;
        for (const QString& l : linhas)
            if (l.startsWith("9900|" + it.key() + "|")) listado = true;
        if (!listado) erros << "registro sem 9900: " + it.key();
    }
    for (const char* reg : {"0000", "0001", "0990", "I001", "I990", "K001", "K990", "9001", "9990", "9999"})
        if (porRegistro.value(reg) != 1) erros << QString("%1 deve aparecer uma vez").arg(reg);
    erros << ResultadoAntesDoEncerramento(linhas);
    erros << LancamentosNosSaldos(linhas);
    return erros;
}

} // namespace zeko::test
