#include "taxfiles/VerificaManad.h"

#include "common/Formatacao.h"
#include "taxfiles/VerificadorLeiaute.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace zeko::taxfiles {
namespace {

bool Digitos(const QString& s) {
    if (s.isEmpty()) return false;
    for (const QChar c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// An amount of the file, in cents: "1234,5" or "100".
bool Valor(const QString& s, qint64& centavos) {
    static const QRegularExpression re("^(\\d+)(?:,(\\d{1,2}))?$");
    const QRegularExpressionMatch m = re.match(s);
    if (!m.hasMatch() || m.captured(1).size() > 16) return false;
    centavos = m.captured(1).toLongLong() * 100 + m.captured(2).leftJustified(2, '0').toLongLong();
    return true;
}

QString ContaCentavos(qint64 c) {
    return QString("%1,%2").arg(c / 100).arg(c % 100, 2, 10, QChar('0'));
}

} // namespace

bool CnpjValido(const QString& cnpj) {
    return cnpj.size() == 14 && cnpj != QString(14, '0') && Digitos(cnpj) && CnpjConfere(cnpj);
}

bool CpfValido(const QString& cpf) {
    if (cpf.size() != 11 || !Digitos(cpf) || cpf == QString(11, '0')) return false;
    return ValidaCPF(cpf);
}

bool MunicipioIbge(const QString& codigo) {
    static const QSet<QString> codigos = [] {
        QSet<QString> c;
        QFile f(":/fiscais/municipios.txt");
        if (f.open(QIODevice::ReadOnly))
            for (const QByteArray& l : f.readAll().split('\n'))
                if (!l.startsWith('#')) c.insert(QString::fromUtf8(l.split('|').value(1)).trimmed());
        return c;
    }();
    return codigo.size() == 7 && codigos.contains(codigo);
}

bool UfValida(const QString& uf) { return CodigoUf(uf.toLatin1()) != 0; }

void LancamentosDoDia::acrescenta(QByteArrayView dia, QByteArrayView lote, qint64 centavos, int linha) {
    if (dia != QByteArrayView(dia_)) {
        conclui();
        dia_ = dia.toByteArray();
    }
    auto& l = doDia_[lote.toByteArray()];
    if (l.second == 0) l.second = linha;
    l.first += centavos;
}

void LancamentosDoDia::conclui() {
    for (const auto& [lote, l] : doDia_)
        if (l.first != 0) naoFecha_(lote, dia_, std::abs(l.first), l.second);
    doDia_.clear();
}

QString TextoRecusaVerificacao(const QString& arquivo, const QStringList& faltas) {
    constexpr int Mostradas = 10;
    QStringList t = faltas.mid(0, Mostradas);
    if (faltas.size() > Mostradas) t << QString::fromUtf8("... e mais %1 falha(s).").arg(faltas.size() - Mostradas);
    return QString::fromUtf8("O arquivo %1 não passa na conferência do leiaute e não foi gravado (o arquivo "
                             "anterior foi mantido):\n")
               .arg(QDir::toNativeSeparators(arquivo)) +
           t.join('\n');
}

QStringList VerificaManad(const QString& caminho) {
    static const VerificadorLeiaute tabela(":/leiautes/manad.tsv", "003");
    QStringList faltas;
    if (!tabela.carregado()) return {tabela.erro()};
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return {QString::fromUtf8("não foi possível ler %1: %2").arg(caminho, f.errorString())};
    int n = 0;
    QString ultimo, bloco;
    QHash<QString, int> porRegistro;
    QHash<QChar, int> porBloco;
    QHash<QString, int> listados;             // 9900
    QList<std::pair<int, QString>> contagens; // x990, 9990, 9999: line and the count to meet
    LancamentosDoDia lancamentos([&](const QByteArray& lote, const QByteArray& dia, qint64 diferenca, int linha) {
        faltas << QString::fromUtf8("linha %1 (registro I200): o lançamento do lote %2 de %3 não fecha: diferença de %4 "
                                    "entre débitos e créditos")
                      .arg(linha)
                      .arg(QString::fromLatin1(lote), QString::fromLatin1(dia), ContaCentavos(diferenca));
    });
    auto falta = [&](const QString& registro, const QString& texto) {
        faltas << QString::fromUtf8("linha %1 (registro %2): %3").arg(n).arg(registro, texto);
    };
    while (!f.atEnd()) {
        QByteArray bruta = f.readLine();
        ++n;
        if (!bruta.endsWith("\r\n")) {
            falta("?", QString::fromUtf8("a linha não termina em CR LF"));
            while (bruta.endsWith('\n') || bruta.endsWith('\r')) bruta.chop(1);
        } else {
            bruta.chop(2);
        }
        const QString linha = QString::fromLatin1(bruta);
        const QStringList c = linha.split('|');
        const QString codigo = c.value(0);
        ultimo = codigo;
        if (n == 1 && codigo != "0000") falta(codigo, QString::fromUtf8("o arquivo não começa pelo registro 0000"));
        const RegistroLeiaute* r = tabela.registro(codigo);
        if (!r) {
            falta(codigo, QString::fromUtf8("registro desconhecido no leiaute"));
            continue;
        }
        ++porRegistro[codigo];
        ++porBloco[codigo.at(0)];
        if (c.size() != int(r->campos.size())) {
            falta(codigo, QString::fromUtf8("%1 campos, o leiaute tem %2").arg(c.size()).arg(r->campos.size()));
            continue;
        }
        for (size_t i = 1; i < r->campos.size(); ++i) {
            const CampoLeiaute& campo = r->campos[i];
            const QString& v = c[int(i)];
            auto erro = [&](const QString& regra) {
                falta(codigo, QString::fromUtf8("campo %1 \"%2\": %3").arg(campo.nome, v, regra));
            };
            if (v.isEmpty()) {
                if (campo.obrigatorio) erro(QString::fromUtf8("obrigatório e vazio"));
                continue;
            }
            qint64 centavos = 0;
            if (!campo.validos.isEmpty() && !campo.validos.contains(v)) {
                erro(QString::fromUtf8("fora dos valores válidos (%1)").arg(campo.validos.join(", ")));
                continue;
            }
            if (campo.numerico) {
                const bool ok = campo.nome.startsWith("VL_") ? Valor(v, centavos) : Digitos(v);
                if (!ok) {
                    erro(QString::fromUtf8("não numérico"));
                    continue;
                }
            }
            if (campo.exato && campo.tamanho > 0 && v.size() != campo.tamanho)
                erro(QString::fromUtf8("%1 posições, devem ser %2").arg(v.size()).arg(campo.tamanho));
            else if (campo.nome.startsWith("DT_") && !QDate::fromString(v, "ddMMyyyy").isValid())
                erro(QString::fromUtf8("data inválida"));
            else if (campo.nome == "COMP_SALDO" && !QDate::fromString("01" + v, "ddMMyyyy").isValid())
                erro(QString::fromUtf8("mês inválido"));
            else if (campo.nome == "CNPJ" && !CnpjValido(v))
                erro(QString::fromUtf8("CNPJ inválido"));
            else if (campo.nome == "CPF" && !CpfValido(v))
                erro(QString::fromUtf8("CPF inválido"));
            else if (campo.nome == "COD_MUN" && !MunicipioIbge(v))
                erro(QString::fromUtf8("código de município fora da tabela do IBGE"));
            else if (campo.nome == "UF" && !UfValida(v))
                erro(QString::fromUtf8("unidade da federação inválida"));
        }
        if (codigo == "9900") listados[c[1]] = c[2].toInt();
        if (codigo.endsWith("990") || codigo == "9999") contagens.append({n, codigo + "|" + c[1]});
        qint64 v = 0;
        if (codigo == "I200" && Valor(c[5], v)) lancamentos.acrescenta(c[1].toLatin1(), c[7].toLatin1(), c[6] == "D" ? v : -v, n);
        if (codigo.endsWith("990")) porBloco[QChar('#')] = 0; // a block ends
    }
    lancamentos.conclui();
    if (n == 0) return {QString::fromUtf8("arquivo vazio")};
    if (ultimo != "9999") faltas << QString::fromUtf8("linha %1: o arquivo não termina pelo registro 9999").arg(n);
    // The closing counts: each block's lines, block 9's, the file's.
    for (const auto& [linha, texto] : contagens) {
        const QString codigo = texto.section('|', 0, 0);
        const int dito = texto.section('|', 1).toInt();
        const int conta = codigo == "9999" ? n : porBloco.value(codigo.at(0));
        if (dito != conta)
            faltas << QString::fromUtf8("linha %1 (registro %2): quantidade de linhas %3, o arquivo tem %4")
                          .arg(linha)
                          .arg(codigo)
                          .arg(dito)
                          .arg(conta);
    }
    for (auto it = porRegistro.cbegin(); it != porRegistro.cend(); ++it)
        if (listados.value(it.key(), -1) != it.value())
            faltas << QString::fromUtf8("registro 9900 do registro %1: %2 linhas, o arquivo tem %3")
                          .arg(it.key())
                          .arg(listados.value(it.key(), 0))
                          .arg(it.value());
    return faltas;
}

} // namespace zeko::taxfiles
