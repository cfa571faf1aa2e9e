#include "taxfiles/Registros.h"

namespace zeko::taxfiles {

int LarguraLeiaute(const Leiaute& leiaute) {
    int n = 0;
    for (const Campo& c : leiaute) n += c.largura;
    return n;
}

namespace {

bool soDigitos(const QString& s) {
    for (QChar ch : s)
        if (ch < '0' || ch > '9') return false;
    return true;
}

QString preenche(const Campo& c, const QString& valor) {
    switch (c.formato) {
    case Formato::Texto:
        return valor.leftJustified(c.largura, ' ', true);
    case Formato::Codigo:
        if (valor.size() > c.largura)
            throw ErroRegistro(QString("%1: \"%2\" excede %3 posições").arg(c.nome, valor).arg(c.largura));
        return valor.leftJustified(c.largura);
    case Formato::Numero:
        if (!soDigitos(valor))
            throw ErroRegistro(QString("%1: \"%2\" não é numérico").arg(c.nome, valor));
        if (valor.size() > c.largura)
            throw ErroRegistro(QString("%1: \"%2\" excede %3 posições").arg(c.nome, valor).arg(c.largura));
        return valor.rightJustified(c.largura, '0');
    }
    return {};
}

} // namespace

QString LinhaFixa(const Leiaute& leiaute, const QStringList& valores) {
    if (valores.size() != qsizetype(leiaute.size()))
        throw ErroRegistro(QString("%1 valores para %2 campos").arg(valores.size()).arg(leiaute.size()));
    QString linha;
    linha.reserve(LarguraLeiaute(leiaute));
    for (size_t i = 0; i < leiaute.size(); ++i) linha += preenche(leiaute[i], valores[qsizetype(i)]);
    return linha;
}

QString LinhaDelimitada(Barras barras, const QString& registro, const QStringList& campos) {
    QString linha = barras == Barras::EmVolta ? "|" + registro : registro;
    for (const QString& c : campos) {
        if (c.contains('|') || c.contains('\n') || c.contains('\r'))
            throw ErroRegistro(QString("%1: campo com \"|\" ou quebra de linha: \"%2\"").arg(registro, c));
        linha += '|' + c;
    }
    if (barras == Barras::EmVolta) linha += '|';
    return linha;
}

void ArquivoRegistros::acrescenta(const QString& codigo, const QString& linha) {
    linhas_ << linha;
    ++porRegistro_[codigo];
    if (!codigo.isEmpty()) ++porBloco_[codigo.at(0)];
}

void ArquivoRegistros::registro(const QString& codigo, const QStringList& campos) {
    acrescenta(codigo, LinhaDelimitada(barras_, codigo, campos));
}

void ArquivoRegistros::registroFixo(const QString& tipo, const Leiaute& leiaute, const QStringList& valores) {
    acrescenta(tipo, LinhaFixa(leiaute, valores));
}

void ArquivoRegistros::fechaBloco(const QString& codigo) {
    registro(codigo, {QString::number(doBloco(codigo.at(0)) + 1)});
}

void ArquivoRegistros::fechaArquivo(const QStringList& codigos) {
    registro("9001", {"0"});
    QStringList lista = codigos;
    for (const char* proprio : {"9900", "9990", "9999"})
        if (!lista.contains(proprio)) lista << proprio;
    for (const QString& c : lista) {
        int n = doRegistro(c);
        if (c == "9900") n = lista.size();
        else if (c == "9990" || c == "9999") n = 1;
        registro("9900", {c, QString::number(n)});
    }
    registro("9990", {QString::number(doBloco('9') + 2)});
    registro("9999", {QString::number(total() + 1)});
}

QString ArquivoRegistros::texto() const {
    QString t;
    for (const QString& l : linhas_) t += l + "\r\n";
    return t;
}

} // namespace zeko::taxfiles
