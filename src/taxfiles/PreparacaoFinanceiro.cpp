#include "taxfiles/PreparacaoFinanceiro.h"

#include "common/Moedas.h"
#include "common/Textos.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "taxfiles/PreparacaoRazao.h"
#include "taxfiles/Registros.h"

#include <QHash>
#include <QStringList>
#include <optional>
#include <vector>

namespace zeko::taxfiles {
namespace {

QString Larg(const QString& texto, int largura) { return AjustaLargura(texto, largura); }
QString Aaaammdd(const QDate& d) { return d.isValid() ? d.toString("yyyyMMdd") : QString("00000000"); }

// A code or number padded to its field; one wider than the field would lose
// characters, so it refuses the run naming what it belongs to.
QString Cabe(const QString& valor, int largura, const QString& campo, const QString& onde) {
    const QString v = SemBrancosFinais(valor);
    if (v.size() > largura)
        throw ErroRegistro(u("%1 \"%2\" não cabe nas %3 posições do arquivo (%4).").arg(campo, v).arg(largura).arg(onde));
    return v.leftJustified(largura);
}

// The kind of a pass: which tables it reads and what it writes.
struct Passe {
    char tipo;       // 'P' payables, 'R' receivables
    bool liquidacao; // payments or receipts; registrations otherwise
};

// The withholdings and discounts subtracted from an instalment.
QStringList Deducoes(char tipo) {
    QStringList d{"ValorIRRF", "ValorINSS", "ValorCSLL", "ValorCOFINS", "ValorPIS", "ValorISS"};
    if (tipo == 'P') d += QStringList{"ValorRURAL", "ValorRAT", "ValorSENAR"};
    return d + QStringList{"ValorOutroD", "ValorDesconto"};
}

// How an instalment table meets its document and the party register.
QString Junta(char tipo) {
    const QString comum = "P.CodigoEmp = D.CodigoEmp AND P.CodigoUnidade = D.CodigoUnidade AND "
                          "P.CodigoDocumento = D.CodigoDocumento AND P.Serie = D.Serie AND P.Numero = D.Numero";
    return tipo == 'P' ? comum + " AND P.TipoEmpresa = D.TipoEmpresa AND P.CodigoEmpresa = D.CodigoEmpresa" : comum;
}

// One operation being gathered: a registration, or the instalments of one
// document settled on one day.
struct Operacao {
    QString unidade, tipoEmpresa, codigoEmpresa, documento, serie, numero, conta, historico, moeda;
    QDate data, emissao, cotacao, vencimento;
    Money valor, original;
};

class Preparacao {
public:
    Preparacao(db::Database& db, const PeriodoFinanceiro& p) : db_(db), p_(p) {}

    int passe(Passe passe) {
        std::vector<Operacao> ops = passe.liquidacao ? liquidacoes(passe.tipo) : cadastros(passe.tipo);
        for (Operacao& o : ops) grava(passe, o);
        return int(ops.size());
    }

    // Amounts the file cannot carry: every one is named before the run stops.
    void confereNegativos() const {
        if (negativos_.isEmpty()) return;
        QString texto = u("Operações com valor negativo (retenções e descontos acima do valor):");
        for (qsizetype i = 0; i < negativos_.size() && i < 10; ++i) texto += "\n" + negativos_[i];
        if (negativos_.size() > 10) texto += u("\n... e mais %1.").arg(negativos_.size() - 10);
        throw ErroRegistro(texto);
    }

    int pessoas();

private:
    std::vector<Operacao> cadastros(char tipo) {
        const QString docs = tipo == 'P' ? "DocumentoP" : "DocumentoR";
        const QString parcelas = tipo == 'P' ? "ParcelaP" : "ParcelaR";
        const QString data = tipo == 'P' ? "D.Chegada" : "D.Emissao";
        db::Cursor c = db_.cursor(
            "SELECT D.CodigoUnidade, D.TipoEmpresa, D.CodigoEmpresa, D.CodigoDocumento, D.Serie, D.Numero, " + data +
                ", D.Emissao, D.Historico, D.ValorTotal, D.Moeda, E.AEMPR_CONTA, (SELECT MIN(P.Vencimento) FROM " +
                parcelas + " P WHERE " + Junta(tipo) + ") FROM " + docs +
                " D INNER JOIN SUPAEMPR E ON E.AEMPR_TIPO = D.TipoEmpresa AND E.AEMPR_CODIGO = D.CodigoEmpresa "
                "WHERE D.CodigoEmp = ? AND " +
                data + " >= ? AND " + data + " < ? ORDER BY D.TipoEmpresa, D.CodigoEmpresa, " + data +
                ", D.CodigoUnidade, D.CodigoDocumento, D.Serie, D.Numero ",
            {p_.empresa, p_.inicio, p_.fim.addDays(1)});
        std::vector<Operacao> ops;
        while (c.next()) {
            Operacao o = identidade(c);
            o.data = c.field(6).toDateTime().date();
            o.emissao = c.field(7).toDateTime().date();
            o.cotacao = o.emissao.isValid() ? o.emissao : o.data;
            o.historico = c.field(8).toString();
            o.valor = o.original = c.field(9).toMoney();
            o.moeda = c.field(10).toString().trimmed();
            o.conta = c.field(11).toString();
            o.vencimento = c.field(12).toDateTime().date();
            ops.push_back(std::move(o));
        }
        return ops;
    }

    // The instalments settled in the period, one operation per document and
    // day: the sum of their nets, the document's total once, the earliest due
    // date among them.
    std::vector<Operacao> liquidacoes(char tipo) {
        const QString docs = tipo == 'P' ? "DocumentoP" : "DocumentoR";
        const QString parcelas = tipo == 'P' ? "ParcelaP" : "ParcelaR";
        const QStringList somas{"Valor", "ValorMulta", "ValorJuros", "ValorOutroC"};
        const QStringList menos = Deducoes(tipo);
        db::Cursor c = db_.cursor(
            "SELECT D.CodigoUnidade, D.TipoEmpresa, D.CodigoEmpresa, D.CodigoDocumento, D.Serie, D.Numero, "
            "P.Recebimento, D.Emissao, D.Historico, D.ValorTotal, D.Moeda, E.AEMPR_CONTA, P.Vencimento, P." +
                somas.join(", P.") + ", P." + menos.join(", P.") + " FROM " + parcelas + " P INNER JOIN " + docs +
                " D ON " + Junta(tipo) +
                " INNER JOIN SUPAEMPR E ON E.AEMPR_TIPO = D.TipoEmpresa AND E.AEMPR_CODIGO = D.CodigoEmpresa "
                "WHERE P.CodigoEmp = ? AND P.Recebimento >= ? AND P.Recebimento < ? ORDER BY D.TipoEmpresa, "
                "D.CodigoEmpresa, P.Recebimento, D.CodigoUnidade, D.CodigoDocumento, D.Serie, D.Numero, P.Parcela ",
            {p_.empresa, p_.inicio, p_.fim.addDays(1)});
        std::vector<Operacao> ops;
        QHash<QString, size_t> grupo;
        while (c.next()) {
            Operacao o = identidade(c);
            o.data = c.field(6).toDateTime().date();
            const QString chave = QStringList{o.unidade, o.tipoEmpresa, o.codigoEmpresa, o.documento, o.serie,
                                              o.numero, o.data.toString(Qt::ISODate)}
                                      .join('\x1f');
            Money liquido;
            int i = 13;
            for (qsizetype k = 0; k < somas.size(); ++k) liquido += c.field(i++).toMoney();
            for (qsizetype k = 0; k < menos.size(); ++k) liquido -= c.field(i++).toMoney();
            const QDate vencimento = c.field(12).toDateTime().date();
            const auto it = grupo.constFind(chave);
            if (it != grupo.constEnd()) {
                Operacao& g = ops[*it];
                g.valor += liquido;
                if (vencimento.isValid() && (!g.vencimento.isValid() || vencimento < g.vencimento))
                    g.vencimento = vencimento;
                continue;
            }
            o.emissao = c.field(7).toDateTime().date();
            o.cotacao = o.data;
            o.historico = c.field(8).toString();
            o.original = c.field(9).toMoney();
            o.moeda = c.field(10).toString().trimmed();
            o.conta = c.field(11).toString();
            o.vencimento = vencimento;
            o.valor = liquido;
            grupo.insert(chave, ops.size());
            ops.push_back(std::move(o));
        }
        return ops;
    }

    static Operacao identidade(const db::Cursor& c) {
        Operacao o;
        o.unidade = c.field(0).toString().trimmed();
        o.tipoEmpresa = c.field(1).toString().trimmed();
        o.codigoEmpresa = c.field(2).toString().trimmed();
        o.documento = c.field(3).toString().trimmed();
        o.serie = c.field(4).toString().trimmed();
        o.numero = c.field(5).toString().trimmed();
        return o;
    }

    // The quotation of a currency at a date, asked once per run.
    Money cotacao(const QString& moeda, const QDate& data) {
        const QString chave = moeda + '\x1f' + Aaaammdd(data);
        const auto it = cotacoes_.constFind(chave);
        if (it != cotacoes_.constEnd()) return *it;
        // A quotation that could not be read stops the files with that failure.
        const ComAvisos<std::optional<Money>> lida = ObtemCotacaoMoeda(moeda, Aaaammdd(data));
        lida.avisos.relancaFalha();
        const std::optional<Money>& q = lida.valor;
        if (!q) throw ErroRegistro(u("Erro na obtenção da cotação da moeda: ") + moeda);
        cotacoes_.insert(chave, *q);
        return *q;
    }

    void grava(Passe passe, Operacao& o) {
        const QString doc = QString("%1 %2%3 %4 %5/%6 %7")
                                .arg(QString(QChar(passe.tipo)), o.tipoEmpresa, o.codigoEmpresa, o.documento, o.numero,
                                     o.serie, o.unidade) +
                            u(" em ") + o.data.toString("dd/MM/yyyy");
        // A blank currency is the company's own.
        if (!o.moeda.isEmpty() && o.moeda != p_.moeda.trimmed()) {
            const Money qE = cotacao(p_.moeda.trimmed(), o.cotacao);
            const Money qD = cotacao(o.moeda, o.cotacao);
            if (qE != qD && qE > Money()) {
                o.valor = ConverteCotacao(o.valor, qD, qE);
                o.original = ConverteCotacao(o.original, qD, qE);
            }
        }
        if (o.valor.isNegative() || o.original.isNegative()) {
            negativos_ << doc + ": " + (o.valor.isNegative() ? o.valor : o.original).toBr();
            return;
        }
        const QString onde = u("documento ") + doc;
        const char operacao = passe.liquidacao ? passe.tipo : 'C';
        db_.execute("INSERT INTO TFFinTitulo (CODIGOEMP, CODIGOCONTA, CODPARTICIPANTE, DATAOPERACAO, HISTORICO, "
                    "VALOROPERACAO, TIPOOPERACAO, TIPODOCUMENTO, NUMERODOCUMENTO, VALORORIGINAL, DATAEMISSAO, "
                    "DATAVENCIMENTO, NUMEROARQUIVO, TIPO, CODIGOUNIDADE, SERIE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
                    "?, ?, ?, ?, ?, ?, ?)",
                    {p_.empresa, Cabe(o.conta, 28, u("Conta"), onde),
                     Cabe(o.tipoEmpresa + o.codigoEmpresa, 14, u("Participante"), onde), Aaaammdd(o.data),
                     Larg(o.historico.trimmed(), 50), o.valor, QString(QChar(operacao)),
                     Cabe(o.documento, 3, u("Tipo de documento"), onde),
                     Cabe(o.numero, 12, u("Número do documento"), onde), o.original, Aaaammdd(o.emissao),
                     Aaaammdd(o.vencimento), QString(12, ' '), QString(QChar(passe.tipo)), Larg(o.unidade, 8),
                     Larg(o.serie, 3)});
    }

    db::Database& db_;
    const PeriodoFinanceiro& p_;
    QHash<QString, Money> cotacoes_;
    QStringList negativos_;
};

// "YYYYMMDD" kept when it is a date; the server's date otherwise.
QString DataAlteracao(const QString& texto, const QDate& hoje) {
    const QString t = texto.trimmed();
    return t.size() == 8 && QDate::fromString(t, "yyyyMMdd").isValid() ? t : Aaaammdd(hoje);
}

// A postal code zero-filled on the left to 8 digits; a longer one is refused.
QString Cep(const db::Value& v, const QString& onde) {
    const QString digitos = v.isNull() ? QString() : SoDigitos(v.toString());
    if (digitos.size() > 8) throw ErroRegistro(u("CEP \"%1\" com mais de 8 dígitos (%2).").arg(digitos, onde));
    return digitos.rightJustified(8, '0');
}

int Preparacao::pessoas() {
    db::Cursor c = db_.cursor(
        "SELECT E.AEMPR_TIPO, E.AEMPR_CODIGO, E.AEMPR_DT_ULT_ATUAL, E.AEMPR_CGC_CPF, E.AEMPR_CGC, E.AEMPR_CPF, "
        "E.AEMPR_INSC_EST, E.AEMPR_INSC_MUN, E.AEMPR_RAZAO_SOCIAL, E.AEMPR_RUA_AV, E.AEMPR_NRO, E.AEMPR_COMPL, "
        "E.AEMPR_BAIRRO_DIST, E.AEMPR_CIDADE, E.AEMPR_ESTADO, P.ABREVIADA_PAIS, E.AEMPR_CEP, E.AEMPR_NOME_CONT1, "
        "E.AEMPR_FONE_CONT1, E.AEMPR_FAX_CONT1, E.AEMPR_TELEX_CONT1, E.AEMPR_CEP_POSTAL, E.AEMPR_CAIXA_POSTAL "
        "FROM SUPAEMPR E LEFT JOIN GRLAPAIS P ON P.PAIS = E.AEMPR_PAIS WHERE EXISTS (SELECT 1 FROM DocumentoR R "
        "WHERE R.CodigoEmp = ? AND R.TipoEmpresa = E.AEMPR_TIPO AND R.CodigoEmpresa = E.AEMPR_CODIGO) OR EXISTS "
        "(SELECT 1 FROM DocumentoP D WHERE D.CodigoEmp = ? AND D.TipoEmpresa = E.AEMPR_TIPO AND D.CodigoEmpresa = "
        "E.AEMPR_CODIGO) ORDER BY E.AEMPR_TIPO, E.AEMPR_CODIGO ",
        {p_.empresa, p_.empresa});
    int n = 0;
    while (c.next()) {
        auto t = [&](int i) { return c.field(i).toString(); };
        auto tr = [&](int i) { return c.field(i).toString().trimmed(); };
        const QString participante = tr(0) + tr(1);
        const QString onde = u("participante ") + participante;
        // "F" marks a natural person, as the party register reads it; any other
        // mark (blank, "J" of an import) a legal one. No document (zeros, as a
        // foreign party keeps it) is an empty field, as in the MANAD file.
        QString cnpjCpf = t(3).trimmed() == "F" ? t(5) : t(4).mid(1, 14);
        if (QString(cnpjCpf).remove('0').trimmed().isEmpty()) cnpjCpf.clear();
        const QString numero = c.field(10).isNull() ? QString() : tr(10);
        const bool semNumero = numero.isEmpty() || c.field(10).toMoney().isZero();
        const QString endereco = semNumero ? tr(9) + " " + tr(11) : tr(9) + " " + numero + " " + tr(11);
        db_.execute("INSERT INTO TFCadastroPJPF (CODIGOEMP, DATAATUALIZACAO, CODPARTICIPANTE, CNPJCPF, INSCESTADUAL, "
                    "INSCMUNICIPAL, RAZAOSOCIAL, ENDERECO, BAIRRO, MUNICIPIO, UF, PAIS, CEP, CONTATO, TELEFONE, FAX, "
                    "CELULAR, CARGO, CEPPOSTAL, CAIXAPOSTAL, EMAIL) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                    "?, ?, ?, ?, ?, ?, ?)",
                    {p_.empresa, DataAlteracao(t(2), p_.hoje), Cabe(participante, 14, u("Participante"), onde),
                     Cabe(cnpjCpf, 14, u("CNPJ/CPF"), onde), Cabe(t(6), 14, u("Inscrição estadual"), onde),
                     Cabe(t(7), 14, u("Inscrição municipal"), onde), Larg(t(8), 70), Larg(endereco, 60),
                     Larg(tr(12), 20), Larg(tr(13), 20), Cabe(tr(14), 2, u("UF"), onde), Larg(t(15), 20),
                     Cep(c.field(16), onde), Larg(tr(17), 20), Larg(tr(18), 20), Larg(tr(19), 20), Larg(tr(20), 20),
                     QString(20, ' '), Cep(c.field(21), onde), Cabe(tr(22), 10, u("Caixa postal"), onde),
                     QString(80, ' ')});
        ++n;
    }
    return n;
}

} // namespace

Money ConverteCotacao(const Money& valor, const Money& cotacaoDocumento, const Money& cotacaoEmpresa) {
    // In units of 1/10000: valor × qD ÷ qE, then to whole centavos.
    const __int128 num = __int128(valor.units()) * cotacaoDocumento.units();
    const __int128 den = __int128(cotacaoEmpresa.units()) * 100;
    __int128 q = num / den;
    const __int128 r = num % den;
    const __int128 r2 = (r < 0 ? -r : r) * 2;
    if (r2 >= (den < 0 ? -den : den)) q += ((num < 0) != (den < 0)) ? -1 : 1;
    return Money::fromUnits(int64_t(q * 100));
}

ContagemFinanceiro PreparaFinanceiro(db::Database& db, const PeriodoFinanceiro& periodo,
                                     const std::function<void(const QString&)>& etapa) {
    auto avisa = [&](const char* texto) {
        if (etapa) etapa(u(texto));
    };
    // Inside a caller's transaction (a run that reads at the staging's moment)
    // the staging is part of it: a savepoint would journal every page it changes.
    std::optional<db::Transaction> t;
    if (db.transactionDepth() == 0) t.emplace(db);
    for (const char* tabela : {"TFFinTitulo", "TFCadastroPJPF"})
        db.execute(QString("DELETE FROM %1 WHERE CODIGOEMP = ? ").arg(tabela), {periodo.empresa});
    ContagemFinanceiro n;
    Preparacao p(db, periodo);
    avisa("Importando Operações em Títulos no Contas a Pagar e Receber conforme parâmetros informados");
    n.cadastrosPagar = p.passe({'P', false});
    n.pagamentos = p.passe({'P', true});
    n.cadastrosReceber = p.passe({'R', false});
    n.recebimentos = p.passe({'R', true});
    p.confereNegativos();
    avisa("Importando Pessoas Físicas e Jurídicas conforme parâmetros informados");
    n.pessoas = p.pessoas();
    avisa("Importando Plano de Contas conforme parâmetros informados");
    n.contas = PreparaPlanoContas(db, {periodo.empresa, periodo.plano, periodo.inicio, periodo.fim, periodo.hoje});
    if (t) t->commit();
    return n;
}

} // namespace zeko::taxfiles
