#include "company/ParamContabil.h"

#include "common/Dialeto.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "company/LogEmpresa.h"

namespace zeko::company {

using namespace zeko::ui;
namespace {

QString barras(const QString& ddmmyyyy) {
    return ddmmyyyy.size() == 8 ? ddmmyyyy.left(2) + "/" + ddmmyyyy.mid(2, 2) + "/" + ddmmyyyy.mid(4) : ddmmyyyy;
}

QString dataDe(const db::Recordset& rs, const char* coluna) {
    const db::Value v = rs[coluna];
    return v.isNull() ? QString() : DataDigitos(v.toDate());
}

QString rtrim(const QString& s) {
    int n = s.size();
    while (n > 0 && s.at(n - 1).isSpace()) --n;
    return s.left(n);
}

// A date column from eight checked digits; a blank one is stored null.
db::Param data(const QString& ddmmyyyy) {
    return ddmmyyyy.trimmed().isEmpty() ? db::Param(nullptr) : db::Param(DataParaParametro(ddmmyyyy));
}

} // namespace

QList<AlteracaoLog> AlteracoesParamContabil(const ParamContabil& a, const ParamContabil& n) {
    QList<AlteracaoLog> r;
    auto texto = [&](const char* op, const QString& antes, const QString& depois) {
        if (antes != depois) r.append({op, antes, depois});
    };
    auto aparado = [&](const char* op, const QString& antes, const QString& depois) {
        if (antes.trimmed() != depois.trimmed()) r.append({op, antes, depois});
    };
    auto datas = [&](const char* op, const QString& antes, const QString& depois) {
        if (antes != depois) r.append({op, barras(antes), barras(depois)});
    };
    aparado("ALTLOCALREG", a.locReg, n.locReg);
    aparado("ALTNUMEROREG", a.numReg, n.numReg);
    datas("ALTDATAREG", a.dataReg, n.dataReg);
    aparado("ALTCONTADOR", a.contador, n.contador);
    aparado("ALTCRC", a.crc, n.crc);
    texto("ALTUFCRC", a.ufCrc, n.ufCrc);
    texto("ALTCPFCONTADOR", a.cpfContador, n.cpfContador);
    datas("ALTDATAFECH", a.dataFechamento, n.dataFechamento);
    datas("ALTDATAFECHIMP", a.dataFechamentoImp, n.dataFechamentoImp);
    texto("ALTNUMDIARIO", a.numDiario, n.numDiario);
    texto("ALTPAGDIARIO", ZerosEsquerda(a.pagDiario, 5), n.pagDiario);
    texto("ALTMASCARA", a.mascara, n.mascara);
    texto("ALTPLANO", a.plano, n.plano);
    texto("ALTNIRE", a.nire, n.nire);
    texto("ALTQUALASSINANTE", a.qualAssinante, n.qualAssinante);
    return r;
}

bool MascaraValida(const QString& mascara) {
    return mascara.size() >= 10 && mascara.size() <= 15 && mascara.count('9') == 10 && mascara.count('.') <= 5;
}

std::optional<ParamContabil> LeParamContabil(const QString& empresa) {
    db::Recordset rs = banco().snapshot("SELECT * FROM PARAMCONTABIL WHERE CodigoEmp = ? ", {empresa});
    if (rs.eof()) return std::nullopt;
    ParamContabil p;
    p.locReg = rtrim(rs["LOCREG"].toString());
    p.numReg = rtrim(rs["NUMREG"].toString());
    p.contador = rtrim(rs["NomeContador"].toString());
    p.crc = rtrim(rs["CRCContador"].toString());
    p.dataReg = dataDe(rs, "DATAREG");
    p.dataFechamentoImp = dataDe(rs, "MESfechamentoImp");
    p.dataFechamento = dataDe(rs, "MESFECHAMENTO");
    p.mesAtual = dataDe(rs, "MESATUAL");
    p.ufCrc = rs["CRCUF"].toString();
    p.numDiario = rs["NumDiario"].toString();
    p.pagDiario = rs["PAGDIARIO"].toString();
    p.mascara = rs["MASCARA"].toString();
    p.plano = rs["PLANOATUAL"].toString();
    p.qualAssinante = rs["QUALASSINANTE"].toString();
    p.emailContador = rs["EmailContador"].toString();
    p.telContador = rs["TelContador"].toString();
    p.seqCrcContador = rs["SeqCRCContador"].toString();
    p.cpfContador = ZerosEsquerda(rs["CPFContador"].toString(), 11);
    p.nire = ZerosEsquerda(rs["NIRE"].toString(), 11);
    return p;
}

bool ExisteParamContabil(const QString& empresa) {
    return !banco().snapshot("SELECT CodigoEmp FROM PARAMCONTABIL WHERE CodigoEmp = ? ", {empresa}).eof();
}

void InsereParamContabil(const QString& empresa, const ParamContabil& p) {
    db::Transaction tr(banco());
    banco().execute(
        "INSERT INTO PARAMCONTABIL (CodigoEmp, LOCREG, NUMREG, DATAREG, NomeContador, CRCContador, CRCUF, "
        "CPFContador, MESATUAL, NumDiario, PAGDIARIO, MESFECHAMENTO, MESfechamentoImp, MASCARA, PLANOATUAL, "
        "NIRE, QUALASSINANTE, SeqCRCContador, EmailContador, TelContador) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {empresa, p.locReg, p.numReg, data(p.dataReg), p.contador, p.crc, p.ufCrc, p.cpfContador,
         data(p.dataFechamento), p.numDiario, p.pagDiario, data(p.dataFechamento), data(p.dataFechamentoImp),
         p.mascara, p.plano, p.nire, p.qualAssinante, p.seqCrcContador, p.emailContador, p.telContador});
    tr.commit();
}

void AlteraParamContabil(const QString& empresa, const ParamContabil& carregado, const ParamContabil& p) {
    db::Transaction tr(banco());
    banco().execute(
        "UPDATE PARAMCONTABIL SET LOCREG = ?, NUMREG = ?, DATAREG = ?, NomeContador = ?, CRCContador = ?, "
        "CRCUF = ?, CPFContador = ?, NumDiario = ?, PAGDIARIO = ?, MESFECHAMENTO = ?, MESfechamentoImp = ?, "
        "MASCARA = ?, PLANOATUAL = ?, NIRE = ?, QUALASSINANTE = ?, EmailContador = ?, TelContador = ?, "
        "SeqCRCContador = ? WHERE CodigoEmp = ? ",
        {p.locReg, p.numReg, data(p.dataReg), p.contador, p.crc, p.ufCrc, p.cpfContador, p.numDiario,
         p.pagDiario, data(p.dataFechamento), data(p.dataFechamentoImp), p.mascara, p.plano, p.nire,
         p.qualAssinante, p.emailContador, p.telContador, p.seqCrcContador, empresa});
    for (const AlteracaoLog& a : AlteracoesParamContabil(carregado, p))
        GravaLogEmpresa(empresa, a.operacao, AjustaLargura(a.novo, 30), AjustaLargura(a.original, 30));
    tr.commit();
}

} // namespace zeko::company
