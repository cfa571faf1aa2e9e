#include "accounting/reports/ConferenciaLote.h"

#include "accounting/queries/FormatoConsulta.h"
#include "accounting/reports/CriteriosImpressos.h"
#include "common/Formatacao.h"
#include "common/Textos.h"
#include "common/reports/ParametrosRelatorios.h"
#include "platform/db/Database.h"

#include <QHash>
#include <QLocale>

namespace zeko::accounting {
namespace {

using reports::QuadroRelatorio;

const char* const CamposLote = "L.CODIGOLOTE AS CODLOTE, L.DESCRICAO AS DESCLOTE, L.QTDELINHAS AS QTDLLOTE, "
                               "L.VALOR AS VALORLOTE, L.MATRCAD AS MATRCAD, L.CADASTRO AS CADASTRO, "
                               "L.ULTATUAL AS ULTATUAL, L.MATREFE AS MATREFE, L.EFETIVADO AS EFETIVADO, "
                               "L.LOTERATEIO AS LOTERATEIO, L.LOTEENCANUAL AS LOTEENCANUAL";

// Lines of every batch of the range, a batch without lines as one row of
// nulls; a line whose account is not in the chart keeps its place.
const char* const DeLotes = " FROM LOTECONTABIL L "
                            "LEFT JOIN LOTEDETALHE D ON D.CODIGOEMP = L.CODIGOEMP AND D.CODIGOPLANO = L.CODIGOPLANO "
                            "AND D.CODIGOLOTE = L.CODIGOLOTE "
                            "LEFT JOIN PLANODETALHE P ON P.CODIGOEMP = D.CODIGOEMP AND P.CODIGOPLANO = D.CODIGOPLANO "
                            "AND P.CODIGOCONTA = D.CODIGOCONTA ";

// The batch range on a column, compared without the filling blanks: codes
// are stored as typed, the range comes padded. A blank start reads from the
// beginning.
QString faixaLotes(const QString& coluna, const CriteriosConferenciaLote& c, db::Params& p) {
    QString s = "WHERE " + coluna.left(1) + ".CODIGOEMP = ? AND " + coluna.left(1) + ".CODIGOPLANO = ? ";
    p.push_back(c.empresa);
    p.push_back(c.plano);
    if (!c.loteInicial.trimmed().isEmpty()) {
        s += "AND RTRIM(" + coluna + ") >= ? ";
        p.push_back(SemBrancosFinais(c.loteInicial));
    }
    s += "AND RTRIM(" + coluna + ") <= ? ";
    p.push_back(SemBrancosFinais(c.loteFinal));
    return s;
}

QString texto(const db::Value& v) { return SemBrancosFinais(v.toString()); }
QString data(const QDate& d) { return d.isValid() ? d.toString("dd/MM/yyyy") : QString(); }
ui::CampoImpresso valor(int coluna, const Money& m) { return ValorCampo(coluna, m, 16); }
QString quantidade(qint64 n) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(n).rightJustified(7); }

} // namespace

Money LoteConferido::debitos() const {
    Money m;
    for (const LinhaConferenciaLote& l : linhas) m += l.debito;
    return m;
}

Money LoteConferido::creditos() const {
    Money m;
    for (const LinhaConferenciaLote& l : linhas) m += l.credito;
    return m;
}

std::vector<LoteConferido> LeConferenciaLote(db::Database& banco, const CriteriosConferenciaLote& c) {
    db::Params p;
    QString sql = QString("SELECT ") + CamposLote;
    if (c.sintetico)
        sql += ", D.DATALANCAMENTO AS DATALAN, D.CODIGOCONTA AS CODCONTA, P.DESCRICAO AS DESCCONTA, "
               "COUNT(D.LINHALOTE) AS LINLOTE, SUM(D.VALOR) AS VALORLAN, D.SINAL AS SINAL";
    else
        sql += ", D.LINHALOTE AS LINLOTE, D.CODIGOCONTA AS CODCONTA, P.DESCRICAO AS DESCCONTA, "
               "D.DATALANCAMENTO AS DATALAN, D.VALOR AS VALORLAN, D.SINAL AS SINAL, D.CODIGODOCUMENTO AS CODDOC, "
               "D.NUMERODOCUMENTO AS NUMDOC, D.CODIGOUNIDADE AS UNIDADE, D.CODIGOCENTRO AS CENTRO, "
               "D.APLICACAO AS APLICACAO, D.DATAREFERENCIA AS DATAREF, D.MANUAL AS MANUAL, D.DATACAD AS DATACAD, "
               "D.MATRCAD AS MATRCADD, D.DATAALT AS DATAALT, D.MATRALT AS MATRALT";
    sql += DeLotes + faixaLotes("L.CODIGOLOTE", c, p);
    if (c.sintetico)
        sql += "GROUP BY L.CODIGOLOTE, L.DESCRICAO, L.QTDELINHAS, L.VALOR, L.MATRCAD, L.CADASTRO, L.ULTATUAL, "
               "L.MATREFE, L.EFETIVADO, L.LOTERATEIO, L.LOTEENCANUAL, D.DATALANCAMENTO, D.CODIGOCONTA, P.DESCRICAO, "
               "D.SINAL ORDER BY L.CODIGOLOTE, D.CODIGOCONTA, D.DATALANCAMENTO, D.SINAL";
    else sql += "ORDER BY L.CODIGOLOTE, D.LINHALOTE";

    // The history lines of the whole range at once, by batch and line.
    QHash<QString, QStringList> historicos;
    if (!c.sintetico) {
        db::Params ph;
        const QString sh = "SELECT H.CODIGOLOTE AS CODLOTE, H.LINHALOTE AS LINLOTE, H.HISTORICO AS HISTORICO "
                           "FROM LOTEHISTORICO H " +
                           faixaLotes("H.CODIGOLOTE", c, ph) +
                           "ORDER BY H.CODIGOLOTE, H.LINHALOTE, H.LINHAHISTORICO";
        for (db::Recordset rs = banco.snapshot(sh, ph); !rs.eof(); rs.moveNext()) {
            const QString h = texto(rs["HISTORICO"]);
            if (!h.trimmed().isEmpty())
                historicos[texto(rs["CODLOTE"]) + '|' + texto(rs["LINLOTE"])] << h;
        }
    }

    std::vector<LoteConferido> lotes;
    for (db::Recordset rs = banco.snapshot(sql, p); !rs.eof(); rs.moveNext()) {
        const QString codigo = texto(rs["CODLOTE"]);
        if (lotes.empty() || lotes.back().codigo != codigo) {
            LoteConferido l;
            l.codigo = codigo;
            l.descricao = texto(rs["DESCLOTE"]);
            l.cadastro = rs["CADASTRO"].toDate();
            l.ultAtual = rs["ULTATUAL"].toDate();
            l.efetivado = rs["EFETIVADO"].toDate();
            l.matrCad = texto(rs["MATRCAD"]);
            l.matrEfe = texto(rs["MATREFE"]);
            l.rateio = texto(rs["LOTERATEIO"]);
            l.encerramento = texto(rs["LOTEENCANUAL"]);
            l.linhasDeclaradas = rs["QTDLLOTE"].toInt();
            l.valorDeclarado = rs["VALORLOTE"].toMoney();
            lotes.push_back(l);
        }
        // A batch without lines: its row of nulls adds no line.
        if (c.sintetico ? rs["LINLOTE"].toInt() == 0 : rs["LINLOTE"].isNull()) continue;
        LinhaConferenciaLote d;
        d.linha = texto(rs["LINLOTE"]);
        d.conta = FormataContaMascara(rs["CODCONTA"].toString());
        d.descricaoConta = texto(rs["DESCCONTA"]);
        d.data = rs["DATALAN"].toDate();
        const Money v = rs["VALORLAN"].toMoney();
        (EhDebito(rs["SINAL"].toString()) ? d.debito : d.credito) = v;
        if (!c.sintetico) {
            d.referencia = rs["DATAREF"].toDate();
            d.unidade = texto(rs["UNIDADE"]);
            d.aplicacao = texto(rs["APLICACAO"]);
            d.centro = texto(rs["CENTRO"]);
            d.documento = texto(rs["CODDOC"]);
            d.numero = texto(rs["NUMDOC"]);
            d.manual = texto(rs["MANUAL"]);
            d.cadastro = rs["DATACAD"].toDate();
            d.alteracao = rs["DATAALT"].toDate();
            d.matrCad = texto(rs["MATRCADD"]);
            d.matrAlt = texto(rs["MATRALT"]);
            d.historicos = historicos.value(codigo + '|' + d.linha);
        }
        lotes.back().linhas.push_back(d);
    }
    return lotes;
}

reports::ParametrosRelatorio ParametrosConferenciaLote(bool sintetico) {
    reports::ParametrosRelatorio p = reports::ParametrosDaJanela("frmRelCTBLot");
    if (sintetico) p.cargaCabecalho = 12;
    return p;
}

ImpressaoConferenciaLote::ImpressaoConferenciaLote(CriteriosConferenciaLote c) : c_(std::move(c)) {}

QuadroRelatorio::Cabecalho ImpressaoConferenciaLote::cabecalho() {
    return [c = c_, estado = estado_](QuadroRelatorio& q) {
        q.ImprimeCabecalhoRelatorio(c.sintetico ? QString::fromUtf8("CONFERÊNCIA DOS LOTES DE LANÇAMENTO SINTÉTICO")
                                                : QString::fromUtf8("CONFERÊNCIA DOS LOTES DE LANÇAMENTO ANALÍTICO"));
        q.terminaLinha();
        q.imprime(1, "PLANO: " + c.plano + "-" + c.descricaoPlano + " MOEDA: " + c.moeda, true);
        q.terminaLinha();
        q.imprime(1,
                  QString::fromUtf8("LOTE       DESCRIÇÃO                                          CADASTRO        "
                                    "           ULT. ALT.  EFETIVADO               RAT/ENC LINHAS    VALOR DE CAPA"),
                  true);
        q.TracaLinhaRelatorio();
        if (estado->comLinhaLote && estado->lote) {
            const LoteConferido& l = *estado->lote;
            const std::vector<ui::CampoImpresso> campos{
                {1, l.codigo},
                {12, l.descricao},
                {63, data(l.cadastro)},
                {74, l.matrCad},
                {90, data(l.ultAtual)},
                {101, data(l.efetivado)},
                {112, l.matrEfe},
                {128, l.rateio},
                {130, l.encerramento},
                {132, quantidade(l.linhasDeclaradas)},
                valor(140, l.valorDeclarado),
            };
            ImprimeCampos(q, campos, true);
        }
        q.TracaLinhaRelatorio();
        if (c.sintetico) {
            q.imprime(1,
                      QString::fromUtf8("      CÓDIGO DA CONTA LANÇAMENTO DESCRIÇÃO                                   "
                                        "                                Nº LANC.              DÉBITO           "
                                        "CRÉDITO"),
                      true);
        } else {
            q.imprime(1,
                      QString::fromUtf8("LINHA CÓDIGO DA CONTA LANÇAMENTO REFÊRENCIA UNIDADE  APLICAÇÃO       CENTRO "
                                        "CTB DOCUMENTO  NÚMERO                                  DÉBITO           "
                                        "CRÉDITO"),
                      true);
            q.imprime(1,
                      QString::fromUtf8("                      CADASTRO                   ULT. ALTERAÇÃO             "
                                        "TIPO DE LANÇAMENTO"),
                      true);
        }
        q.TracaLinhaRelatorio();
    };
}

void ImpressaoConferenciaLote::linhaAnalitica(QuadroRelatorio& q, const LinhaConferenciaLote& l) {
    q.VerificaFimPagina(3);
    ImprimeCampos(q, {{1, ("00000" + l.linha).right(5)},
                      {7, l.conta},
                      {23, data(l.data)},
                      {34, data(l.referencia)},
                      {45, l.unidade},
                      {54, l.aplicacao},
                      {70, l.centro},
                      {81, l.documento},
                      {92, l.numero},
                      valor(122, l.debito),
                      valor(140, l.credito)});
    ImprimeColunas(q, {{23, data(l.cadastro)}, {34, l.matrCad}, {50, data(l.alteracao)}, {61, l.matrAlt}, {77, l.manual}});
    ImprimeColunas(q, {{23, l.descricaoConta}});
    q.conta(3);
    for (const QString& h : l.historicos) {
        q.VerificaFimPagina(1);
        q.imprime(23, h, true);
        q.conta();
    }
}

void ImpressaoConferenciaLote::linhaSintetica(QuadroRelatorio& q, const LinhaConferenciaLote& l) {
    q.VerificaFimPagina(1);
    ImprimeCampos(q, {{7, l.conta},
                      {23, data(l.data)},
                      {34, l.descricaoConta},
                      {111, quantidade(l.linha.toLongLong())},
                      valor(122, l.debito),
                      valor(140, l.credito)});
    q.conta();
}

void ImpressaoConferenciaLote::totais(QuadroRelatorio& q, const LoteConferido& lote) {
    estado_->comLinhaLote = false;
    q.VerificaFimPagina(3);
    const Money d = lote.debitos(), c = lote.creditos();
    ImprimeColunas(q, {{122, "----------------  ----------------"}});
    ImprimeCampos(q, {valor(122, d), valor(140, c)});
    ImprimeCampos(q, {{82, QString::fromUtf8("Situação:")},
                      {93, lote.correto() ? "CORRETO" : "INCORRETO"},
                      {108, QString::fromUtf8("Diferença:")},
                      valor(122, lote.valorDeclarado - d),
                      valor(140, lote.valorDeclarado - c)});
    q.conta(3);
}

void ImpressaoConferenciaLote::imprime(QuadroRelatorio& q, const std::vector<LoteConferido>& lotes) {
    if (lotes.empty()) {
        estado_->lote = nullptr;
        return q.imprimeSemRegistros();
    }
    for (const LoteConferido& lote : lotes) {
        estado_->lote = &lote;
        estado_->comLinhaLote = true;
        // Every batch on pages of its own.
        q.QuebraPagina();
        q.VerificaFimPagina(1);
        for (const LinhaConferenciaLote& l : lote.linhas) c_.sintetico ? linhaSintetica(q, l) : linhaAnalitica(q, l);
        totais(q, lote);
    }
}

} // namespace zeko::accounting
