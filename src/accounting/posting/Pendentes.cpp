#include "accounting/posting/Pendentes.h"

#include "common/Sessao.h"
#include "common/Textos.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"

namespace zeko::accounting {

namespace {

const QString ArquivoTrava = "CTBALCON";

QString brancos(const QString& s, int n) { return AjustaLargura(s, n); }

// A code that does not fit its column is refused, never cut.
QString cabe(const QString& valor, int largura, const QString& campo) {
    const QString v = SemBrancosFinais(valor);
    if (ContaCaracteres(v) > largura)
        throw RecusaContabilizacao(QString::fromUtf8("%1 \"%2\" excede %3 caracteres, lançamento não gravado.")
                                       .arg(campo, v)
                                       .arg(largura));
    return AjustaLargura(v, largura);
}

QString texto(const db::Recordset& linha, const QString& coluna) {
    return linha.hasField(coluna) ? linha.field(coluna).toString() : QString();
}

// The document number of a marker: eight characters as the modules key them;
// a longer number is kept whole.
QString numeroMarcador(const QString& numero) {
    const QString n = SemBrancosFinais(numero);
    return n.size() <= 8 ? n.leftJustified(8, ' ') : n;
}

} // namespace

bool OrigemReservada(const QString& origem) {
    static const QStringList reservadas = {"AT", "CP", "CR", "MB", "MV", "NF", "PM", "PV", "RE", "RM", "RV", "TR"};
    return reservadas.contains(origem.toUpper());
}

std::optional<QString> ValorPorColuna(const QHash<QString, QString>& mapa, const QString& coluna) {
    const auto it = mapa.constFind(coluna);
    if (it != mapa.constEnd()) return it.value();
    for (auto i = mapa.constBegin(); i != mapa.constEnd(); ++i)
        if (i.key().compare(coluna, Qt::CaseInsensitive) == 0) return i.value();
    return std::nullopt;
}

// ---- Lock ----------------------------------------------------------------------

Trava TomaTravaContabilizacao(const QString& programa) {
    db::Database& db = banco();
    if (!db.snapshot("SELECT ALOCK_MATRICULA FROM GRLALOCK WHERE ALOCK_ARQUIVO = ? ", {ArquivoTrava}).eof())
        return Trava::Ocupada;
    try {
        db::Transaction t(db);
        db.execute("INSERT INTO GRLALOCK (ALOCK_ARQUIVO, ALOCK_CHAVE_ARQ, ALOCK_MATRICULA, ALOCK_PROGRAMA) "
                   "VALUES (?, ?, ?, ?)",
                   {ArquivoTrava, QString(80, ' '), brancos(sessao().UsuarioMatricula, 15), brancos(programa, 40)});
        t.commit();
    } catch (const db::DbError& e) {
        // Another station inserted its row between our read and our insert.
        if (e.number() == db::ErrDuplicateKey || e.number() == db::ErrRecordLocked) return Trava::Ocupada;
        throw;
    }
    return Trava::Tomada;
}

void LiberaTravaContabilizacao() {
    db::Database& db = banco();
    // A row left behind blocks every company, so a release that meets another
    // station's write waits a few busy time-outs before giving up.
    constexpr int Tentativas = 6;
    for (int tentativa = 1;; ++tentativa) {
        try {
            db::Transaction t(db);
            db.execute("DELETE FROM GRLALOCK WHERE ALOCK_ARQUIVO = ? ", {ArquivoTrava});
            t.commit();
            return;
        } catch (const db::DbError& e) {
            if (e.number() == db::ErrRecordLocked && tentativa < Tentativas) continue;
            throw;
        }
    }
}

QString MsgContabilizacaoEmUsoPor() {
    QString quem;
    try {
        db::Recordset rs = banco().snapshot(
            "SELECT ALOCK_MATRICULA, ALOCK_PROGRAMA FROM GRLALOCK WHERE ALOCK_ARQUIVO = ? ", {ArquivoTrava});
        if (!rs.eof()) quem = rs.field(0).toString().trimmed();
    } catch (const std::exception&) {
        // The holder is only a courtesy: the message stands without it.
    }
    return quem.isEmpty() ? MsgContabilizacaoEmUso
                          : MsgContabilizacaoEmUso + QString::fromUtf8("\n\rUsuário: ") + quem;
}

// ---- Numbering -------------------------------------------------------------------

qint64 ProximoNumeroLancamento() {
    db::Recordset rs = banco().snapshot("SELECT MAX(NRO_LANC_CONTABIL) AS NUMERO FROM CTBALCON ");
    if (rs.eof() || rs.field(0).isNull()) return 1;
    bool ok = false;
    const qint64 n = rs.field(0).toString().trimmed().toLongLong(&ok);
    if (!ok || n < 0)
        throw RecusaContabilizacao(
            QString::fromUtf8("Número de lançamento inválido na tabela de lançamentos pendentes: %1")
                .arg(rs.field(0).toString()));
    return n + 1;
}

QString NumeroLancamento(qint64 numero) {
    if (numero < 1 || numero > 9999999999LL)
        throw RecusaContabilizacao(QString::fromUtf8("Numeração de lançamentos esgotada, nenhum lançamento gravado."));
    return QString::number(numero).rightJustified(10, '0');
}

// ---- Entries ---------------------------------------------------------------------

DocumentoDaLinha::DocumentoDaLinha(const db::Recordset& linha)
    : unidade(linha["CodigoUnidade"].toString()), tipoEmpresa(linha["TipoEmpresa"].toString()),
      codigoEmpresa(linha["CodigoEmpresa"].toString()), documento(linha["TipoDocumento"].toString()),
      serie(linha.hasField("Serie") ? linha["Serie"].toString() : QString()), numero(linha["Numero"].toString()),
      aplicacao(linha["Aplicacao"].toString()), moeda(linha.hasField("Moeda") ? linha["Moeda"].toString() : QString()) {}

LancamentoPendente DocumentoDaLinha::lancamento(const QString& conta, QChar dc, Money valor,
                                                const QString& data) const {
    LancamentoPendente l;
    l.documento = documento;
    l.numeroDocumento = numero;
    l.conta = conta;
    l.debitoCredito = dc;
    l.aplicacao = aplicacao;
    l.valor = valor;
    l.dataCadastro = data;
    l.tipoEmpresa = tipoEmpresa;
    l.codigoEmpresa = codigoEmpresa;
    l.unidade = unidade;
    return l;
}

QString JuncaoParcelas(const QString& doc, const QString& apl, const QString& par, const QStringList& chave) {
    QString s;
    for (const QString& c : chave) s += QString(" AND %1.%3 = %2.%3").arg(apl, doc, c);
    for (const QString& c : chave) s += QString(" AND %1.%3 = %2.%3").arg(par, apl, c);
    return s + QString(" AND %1.Parcela = %2.Parcela").arg(par, apl);
}

QString ColunasDocumento(const QString& doc, const QString& data, const QString& apl) {
    return QString("%1.CodigoUnidade AS CodigoUnidade, %1.TipoEmpresa AS TipoEmpresa, "
                   "%1.CodigoEmpresa AS CodigoEmpresa, %1.CodigoDocumento AS TipoDocumento, %1.Serie AS Serie, "
                   "%1.Numero AS Numero, %2 AS Emissao, %1.Moeda AS Moeda, %1.Historico AS HISTORICO, "
                   "%3.CodigoAplicacao AS Aplicacao")
        .arg(doc, data, apl);
}

QString GrupoDocumento(const QString& doc, const QString& data, const QString& apl) {
    return QString("%1.CodigoUnidade, %1.TipoEmpresa, %1.CodigoEmpresa, %1.CodigoDocumento, %1.Serie, "
                   "%1.Numero, %2, %1.Moeda, %1.Historico, %3.CodigoAplicacao")
        .arg(doc, data, apl);
}

QString InsereLancamentoPendente(const EstadoContabilizacao& estado, const LancamentoPendente& l) {
    if (l.valor.isNegative())
        throw RecusaContabilizacao(
            QString::fromUtf8("Valor negativo (%1) no documento %2 %3, contabilização não efetuada.")
                .arg(l.valor.toBr(), SemBrancosFinais(l.documento), SemBrancosFinais(l.numeroDocumento)));
    const QString numero = NumeroLancamento(estado.proximoNumero);
    const QString contra = l.contraPartida.trimmed().isEmpty() ? QString(11, ' ')
                                                               : cabe(l.contraPartida, 11, "Contrapartida");
    banco().execute(
        "INSERT INTO CTBALCON (NRO_LANC_CONTABIL, DOCUMENTO_CONTABIL, NRO_DOC_CONTABIL, PLANO_CONTAS, "
        "CONTA_CONTABIL, CT_CONTRA_PARTIDA, FLAG_DEB_CRED, ORIGEM_LANC_CONT, CONTROLE_LANC_CONT, APLICACAO, MOEDA, "
        "VALOR_LANC_CONT, DATA_LANC_CONT, DATA_CAD_LANC, TIPO_EMPRESA, COD_EMPRESA, CODIGOEMP, CODIGOUNIDADE, "
        "DATA_CONT_LOTE, FLAG_CONT_LOTE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {numero, cabe(l.documento, 10, "Documento"), cabe(l.numeroDocumento, 10, QString::fromUtf8("Número")),
         brancos(estado.plano.trimmed(), 5), cabe(l.conta, 11, QString::fromUtf8("Conta Contábil")), contra,
         QString(l.debitoCredito), cabe(estado.origem, 2, "Origem"), QString(l.controle),
         cabe(l.aplicacao, 15, QString::fromUtf8("Aplicação")), estado.moedaPlano, l.valor.rounded(2),
         estado.dataExecucao, l.dataCadastro, cabe(l.tipoEmpresa, 1, "Tipo de Empresa"),
         cabe(l.codigoEmpresa, 5, "Empresa"), estado.empresa, cabe(l.unidade, 8, "Unidade"), "00000000", " "});
    return numero;
}

QString ObtemNomeHistorico(const QString& tipo, const QString& codigo) {
    const QString empresa = sessao().EmpresaCodigo;
    db::Recordset rs =
        tipo == "S" ? banco().snapshot("SELECT H.NOME FROM DOCUMENTO D, HISTORICO H WHERE D.CODIGOEMP = ? "
                                       "AND D.CODIGO = ? AND H.CODIGOEMP = D.CODIGOEMP AND H.CODIGO = D.CODIGOHIST ",
                                       {empresa, codigo})
                    : banco().snapshot("SELECT NOME FROM HISTORICO WHERE CODIGOEMP = ? AND CODIGO = ? ",
                                       {empresa, codigo});
    if (rs.eof() || rs.field(0).isNull()) return {};
    const QString nome = rs.field(0).toString().trimmed();
    return nome.isEmpty() ? QString() : nome + " ";
}

QString ComposicaoHistorico(const QString& origem, const QString& documento, const QString& serie,
                            const QString& numeroDocumento, const QString& origemHistorico,
                            const QString& historico) {
    if (origem == "MB" || origem == "AT") return documento;
    QString nome;
    if (origemHistorico.trimmed().isEmpty()) nome = ObtemNomeHistorico("S", documento);
    else if (origemHistorico.size() < 4) nome = ObtemNomeHistorico("C", origemHistorico);
    else nome = ObtemNomeHistorico("S", origemHistorico);
    QString referencia = SemBrancosFinais(documento) + "/";
    if (!serie.trimmed().isEmpty()) referencia += SemBrancosFinais(serie) + "/";
    referencia += SemBrancosFinais(numeroDocumento);
    if (origem == "PM" || origem == "RM") {
        // The reference fills the first line or lines; the document's own
        // history starts on a new one.
        QString t = SemBrancosFinais(nome + " " + referencia);
        if (const int n = ContaCaracteres(t); n % 55 != 0) t = AjustaLargura(t, (n / 55 + 1) * 55);
        return t + SemBrancosFinais(historico);
    }
    return nome + SemBrancosFinais(historico) + " " + referencia;
}

void GravaLinhasHistorico(const QString& empresa, const QString& unidade, const QString& numero, QString texto) {
    TiraAspas(texto);
    TiraCaracteresControle(texto);
    for (int k = 1; k <= 99; ++k) {
        const QString pedaco = TrechoCaracteres(texto, (k - 1) * 55, 55);
        if (pedaco.isEmpty() || (k > 1 && pedaco.trimmed().isEmpty())) break;
        banco().execute("INSERT INTO CTBALCHI (EMPRESA, UNIDADE, NRO_LANC_CONTABIL, LN_LANC_CONTABIL, "
                        "HIST_LANC_CONTABIL) VALUES (?, ?, ?, ?, ?)",
                        {empresa, unidade, numero, QString::number(k).rightJustified(2, '0'), pedaco});
    }
}

void GravaHistoricoMarcador(EstadoContabilizacao& estado, const db::Recordset& linha, const QString& numero,
                            const QString& documento, const QString& serie, const QString& numeroDocumento,
                            const QString& origemHistorico, const QString& historico) {
    db::Database& db = banco();
    const QString num = NumeroLancamento(numero.trimmed().toLongLong());
    const QString unidade = texto(linha, "CodigoUnidade");
    const QString& o = estado.origem;
    GravaLinhasHistorico(estado.empresa, unidade, num,
                         ComposicaoHistorico(o, documento, serie, numeroDocumento, origemHistorico, historico));

    const QString emp = estado.empresa;
    auto col = [&](const char* c) { return texto(linha, c); };
    const db::Params chave = {emp, unidade, num};
    auto insere = [&](const QString& tabela, const QString& colunas, db::Params valores) {
        db::Params p = chave;
        p.insert(p.end(), valores.begin(), valores.end());
        QString marcas;
        for (size_t i = 0; i < p.size(); ++i) marcas += i ? ", ?" : "?";
        db.execute("INSERT INTO " + tabela + " (CTBCODIGOEMP, CTBCODIGOUNIDADE, NRO_LANC_CONTABIL, " + colunas +
                       ") VALUES (" + marcas + ")",
                   p);
    };
    const QDateTime fim = estado.fimJanela;
    if (o == "PM")
        insere("CTBDOCUMENTOP",
               "CODIGOEMP, CODIGOUNIDADE, TIPOEMPRESA, CODIGOEMPRESA, CODIGODOCUMENTO, SERIE, NUMERO, "
               "CODIGOAPLICACAO, CODIGOCATEGORIA",
               {emp, unidade, col("TipoEmpresa"), col("CodigoEmpresa"), col("TipoDocumento"), col("Serie"),
                numeroMarcador(col("Numero")), col("Aplicacao"), col("Categoria")});
    else if (o == "RM")
        insere("CTBDOCUMENTOR",
               "CODIGOEMP, CODIGOUNIDADE, CODIGODOCUMENTO, SERIE, NUMERO, CODIGOAPLICACAO, CODIGOCATEGORIA",
               {emp, unidade, col("TipoDocumento"), col("Serie"), numeroMarcador(col("Numero")), col("Aplicacao"),
                col("Categoria")});
    else if (o == "CP")
        insere("CTBPARCELAP",
               "CODIGOEMP, CODIGOUNIDADE, TIPOEMPRESA, CODIGOEMPRESA, CODIGODOCUMENTO, SERIE, NUMERO, PARCELA, "
               "CODIGOAPLICACAO",
               {emp, unidade, col("TipoEmpresa"), col("CodigoEmpresa"), col("TipoDocumento"), col("Serie"),
                numeroMarcador(col("Numero")), col("Parcela"), col("Aplicacao")});
    else if (o == "CR")
        insere("CTBPARCELAR",
               "CODIGOEMP, CODIGOUNIDADE, CODIGODOCUMENTO, SERIE, NUMERO, PARCELA, CODIGOAPLICACAO",
               {emp, unidade, col("TipoDocumento"), col("Serie"), numeroMarcador(col("Numero")), col("Parcela"),
                col("Aplicacao")});
    else if (o == "PV")
        insere("CTBDOCUMENTOPVM",
               "CODIGOEMP, CODIGOUNIDADE, TIPOEMPRESA, CODIGOEMPRESA, CODIGODOCUMENTO, SERIE, NUMERO, "
               "CODIGOAPLICACAO, DATAGER",
               {emp, unidade, col("TipoEmpresa"), col("CodigoEmpresa"), col("TipoDocumento"), col("Serie"),
                numeroMarcador(col("Numero")), col("Aplicacao"), QDateTime(fim.date(), QTime(0, 0))});
    else if (o == "RV")
        insere("CTBDOCUMENTORVM",
               "CODIGOEMP, CODIGOUNIDADE, CODIGODOCUMENTO, SERIE, NUMERO, CODIGOAPLICACAO, DATAGER",
               {emp, unidade, col("TipoDocumento"), col("Serie"), numeroMarcador(col("Numero")), col("Aplicacao"),
                QDateTime(fim.date(), QTime(0, 0))});
    else if (o == "MB")
        insere("CTBMOVIMENTOBANCO", "CODIGOEMP, CODIGOBANCO, CODIGOAGENCIA, CODIGOCONTA, CODIGODOCUMENTO, NUMERO",
               {emp, col("CodigoBanco"), col("CodigoAgencia"), col("CodigoConta"), col("CodigoDocumento"),
                col("Numero")});
    else if (o == "MV")
        insere("CTBMOVIMENTOBANCOVM", "CODIGOEMP, CONTACONTABIL, DATAGER",
               {emp, col("ContaConta"), QDateTime(fim.date(), QTime(0, 0))});
    else if (o == "AT")
        insere("CTBMOVIMENTOBENS", "CODIGOEMP, NUMEROBEM, DATAMOV, TRANSACAO",
               {emp, col("Numero"), linha.field("Emissao").toDateTime(), col("TipoDocumento")});

    estado.proximoNumero = num.toLongLong() + 1;
    ++estado.lancamentos;
}

// ---- Lookups -------------------------------------------------------------------

namespace {

QString conta10(const db::Recordset& rs) {
    if (rs.eof() || rs.field(0).isNull()) return SemConta;
    const QString v = rs.field(0).toString();
    return v.trimmed().isEmpty() ? SemConta : v.leftJustified(10, ' ', true);
}

QString data8(const db::Recordset& rs) {
    if (rs.eof() || rs.field(0).isNull()) return SemData;
    const QDateTime d = rs.field(0).toDateTime();
    return d.isValid() ? d.toString("yyyyMMdd") : SemData;
}

} // namespace

QString ObtemContaContabilCFT(const QString& tipo, const QString& codigo) {
    return conta10(banco().snapshot("SELECT AEMPR_CONTA FROM SUPAEMPR WHERE AEMPR_TIPO = ? AND AEMPR_CODIGO = ? ",
                                    {tipo, codigo}));
}

QString ObtemContaContabilBanco(const QString& bancoConta, const QString& agencia, const QString& conta) {
    db::Recordset rs = banco().snapshot("SELECT CONTACONTABIL FROM CONTA WHERE CODIGOEMP = ? AND CODIGOBANCO = ? "
                                        "AND CODIGOAGENCIA = ? AND CODIGO = ? ",
                                        {sessao().EmpresaCodigo, bancoConta, agencia, conta});
    if (rs.eof() || rs.field(0).isNull() || rs.field(0).toString().trimmed().isEmpty()) return SemConta;
    return rs.field(0).toString();
}

QString ObtemContaVariacaoCFT(const QString& tipo, const QString& codigo, const QString& genero) {
    static const QHash<QString, QString> colunas = {
        {"AAR", "CCVMAtivAReal"}, {"AR", "CCVMAtivReal"}, {"PAR", "CCVMPassAReal"}, {"PR", "CCVMPassReal"}};
    const QString coluna = colunas.value(genero);
    if (coluna.isEmpty()) return SemConta;
    return conta10(banco().snapshot("SELECT " + coluna + " AS CONTACONTABIL FROM CCTIPOEMPRESAVM WHERE CODIGOEMP = ? "
                                                         "AND TipoEmpresa = ? AND CodigoEmpresa = ? ",
                                    {sessao().EmpresaCodigo, tipo, codigo}));
}

QString ObtemContaCategoriaAplicacao(const QString& categoria, const QString& aplicacao, const QString& lado) {
    const QString coluna = lado == "R" ? "CONTACONTABILC" : "CONTACONTABILD";
    db::Recordset rs = banco().snapshot("SELECT " + coluna + " FROM CCATEGORIAAPLICACAO WHERE CODIGOEMP = ? "
                                                             "AND CATEGORIA = ? AND APLICACAO = ? ",
                                        {sessao().EmpresaCodigo, categoria, aplicacao});
    if (!rs.eof() && !rs.field(0).isNull()) return conta10(rs);
    return conta10(banco().snapshot("SELECT CONTACONTABIL FROM CATEGORIA WHERE CODIGO = ? ", {categoria}));
}

QString ObtemEmissaoDocumento(const QString& genero, const QString& unidade, const QString& documento,
                              const QString& tipo, const QString& codigo, const QString& numero,
                              const QString& serie) {
    const QString emp = sessao().EmpresaCodigo;
    if (genero == "PV")
        return data8(banco().snapshot("SELECT EMISSAO FROM DOCUMENTOP WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? "
                                      "AND TIPOEMPRESA = ? AND CODIGOEMPRESA = ? AND CODIGODOCUMENTO = ? "
                                      "AND SERIE = ? AND NUMERO = ? ",
                                      {emp, unidade, tipo, codigo, documento, serie, numero}));
    return data8(banco().snapshot("SELECT EMISSAO FROM DOCUMENTOR WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? "
                                  "AND CODIGODOCUMENTO = ? AND SERIE = ? AND NUMERO = ? ",
                                  {emp, unidade, documento, serie, numero}));
}

QString ObtemUltimaVariacaoDocumento(const QString& genero, const QString& unidade, const QString& documento,
                                     const QString& tipo, const QString& codigo, const QString& numero,
                                     const QString& serie, const QString& aplicacao) {
    const QString emp = sessao().EmpresaCodigo;
    const QString n = numeroMarcador(numero);
    if (genero == "PV")
        return data8(banco().snapshot(
            "SELECT DATAGER FROM CTBDOCUMENTOPVM WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? AND TIPOEMPRESA = ? "
            "AND CODIGOEMPRESA = ? AND CODIGODOCUMENTO = ? AND SERIE = ? AND NUMERO = ? AND CODIGOAPLICACAO = ? "
            "ORDER BY DATAGER DESC",
            {emp, unidade, tipo, codigo, documento, serie, n, aplicacao}));
    return data8(banco().snapshot(
        "SELECT DATAGER FROM CTBDOCUMENTORVM WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? AND CODIGODOCUMENTO = ? "
        "AND SERIE = ? AND NUMERO = ? AND CODIGOAPLICACAO = ? ORDER BY DATAGER DESC",
        {emp, unidade, documento, serie, n, aplicacao}));
}

} // namespace zeko::accounting
