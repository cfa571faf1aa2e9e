/*
 * Builds the ECF text file from the company registers and the stored cost lines, and refuses to
 * start while a register lacks what the records need. GeraArquivoEcf opens one read transaction,
 * joins the refusals of FaltasEcf and FaltasCustosEcf, and runs the writer when there are none.
 * The writer appends blocks 0, L and 9 in that order to one shared ArquivoRegistros. Block 9 is
 * computed from the counts that object has gathered, so nothing may be appended after it. The
 * period and value helpers at the end give the quarters and the number format that block L uses.
 */
#include "taxfiles/Ecf.h"
#include "taxfiles/VerificadorLeiaute.h"

#include "common/Textos.h"
#include "platform/db/Database.h"
#include "platform/db/ReadTransaction.h"
#include "platform/db/Value.h"
#include "platform/money/Money.h"
#include "taxfiles/CamposSped.h"
#include "taxfiles/LinhasResultado.h"
#include "taxfiles/RecalculoPeriodo.h"

#include <algorithm>

namespace zeko::taxfiles {

namespace {

QString texto(const db::Value& v) { return v.isNull() ? QString() : v.toString(); }
// Cuts blanks at the end only, so leading blanks survive, unlike with trimmed(). It also serves to
// compare codes read from padded columns.
QString semFimBrancos(QString s) {
    while (s.endsWith(' ')) s.chop(1);
    return s;
}
// Texts reach the file without the field separator.
QString limpo(QString s) { return TrocaBarraVertical(s); }
QString dma(const QDate& d) { return d.toString("ddMMyyyy"); }
// With the year first, these texts compare in date order, which the PERIODO ranges in the queries
// rely on.
QString mes(const QDate& d) { return d.toString("yyyyMM"); }

// The fields of a record from its map (see EcfLeiaute.h).
QStringList campos(const QStringList& mapa, const QHash<QString, QString>& valores, const QSet<QString>& marcadas) {
    // Each map entry gives one field: an empty entry an empty field, "=X" the literal X, a name
    // starting with "Chk" S or N, and any other name its value. The prefixes are tested first, so
    // a value whose name starts with "Chk" would never be looked up.
    QStringList r;
    for (const QString& fonte : mapa) {
        if (fonte.isEmpty()) r << QString();
        else if (fonte.startsWith('=')) r << fonte.mid(1);
        else if (fonte.startsWith("Chk")) r << (marcadas.contains(fonte) ? "S" : "N");
        else {
            // A "*n" suffix repeats the value inside the same field: "Nome*3" with the value "0"
            // gives "000", not three fields.
            const qsizetype vezes = fonte.indexOf('*');
            const QString nome = vezes < 0 ? fonte : fonte.left(vezes);
            // A name absent from the values stops the file, since the lookup below would otherwise
            // write an empty field unnoticed. A name present with an empty value is accepted.
            if (!valores.contains(nome)) throw ErroRegistro(QString("Valor \"%1\" não definido no leiaute").arg(nome));
            r << valores.value(nome).repeated(vezes < 0 ? 1 : fonte.mid(vezes + 1).toInt());
        }
    }
    return r;
}

// The holders who sign the file.
const char* const Signatarios = "FROM TITULAR T JOIN QUALASSINANTE Q ON RTRIM(Q.CODIGO) = RTRIM(T.QUALASSINANTE) "
                                "WHERE T.CODIGOEMP = ? AND T.SIGNATARIO = 'S' ";

// The address lives in the participant register, found by the company's type and code. It is an
// inner join: without that participant row the company itself yields no row, which FaltasEcf
// reports on its own. The closing blank lets callers append their next clause directly.
const char* const JuntaEndereco =
    " FROM EMPRESA E JOIN SUPAEMPR S ON S.AEMPR_TIPO = E.TIPOEMPRESA AND S.AEMPR_CODIGO = E.CODIGOEMPRESA ";

// Writes one file and is then spent, because the records pile up in a_. It keeps references to the
// database, the parameters and the layout behind p.leiaute, so all three must outlive it and
// p.leiaute must not be null.
class Escritor {
public:
    Escritor(db::Database& banco, const ParametrosEcf& p)
        : b_(banco), p_(p), l_(*p.leiaute), a_(Barras::EmVolta, Destino::ArquivoTrabalho) {}

    void gera(const QString& caminho, const std::function<void(const QString&)>& progresso) {
        auto diz = [&](const char* t) {
            if (progresso) progresso(u(t));
        };
        diz("Gerando Bloco 0 - Identificação e referências, conforme parâmetros informados");
        bloco0();
        diz("Gerando Bloco L - Encerramento do arquivo conforme parâmetros informados");
        blocoL();
        bloco9();
        // The comparison with the layout comes after block 9, so it covers the complete set of
        // records, and before grava, so it precedes the writing at the chosen path.
        const VerificadorLeiaute leiaute = VerificadorLeiaute::Ecf(QString::number(l_.numero));
        a_.confereCom(leiaute);
        a_.grava(caminho);
    }

private:
    void bloco0() {
        // Every join is an inner one: a missing address, accounting parameter row, qualification,
        // state or city leaves no row at all. FaltasEcf looks these up one by one beforehand, so
        // that the user reads which one is lacking.
        db::Cursor c = b_.cursor(
            QString("SELECT E.NOME, E.CGC, E.TELEFONE1, E.EMAIL, S.AEMPR_RUA_AV, S.AEMPR_NRO, S.AEMPR_COMPL, "
                    "S.AEMPR_BAIRRO_DIST, S.AEMPR_CEP, S.AEMPR_ESTADO, M.COD_MUNIC_IBGE, P.NOMECONTADOR, "
                    "P.CPFCONTADOR, P.QUALASSINANTE, P.CRCCONTADOR, P.EMAILCONTADOR, P.TELCONTADOR, Q.DESCRICAO") +
                JuntaEndereco +
                "JOIN PARAMCONTABIL P ON P.CODIGOEMP = E.CODIGO "
                "JOIN QUALASSINANTE Q ON RTRIM(Q.CODIGO) = RTRIM(P.QUALASSINANTE) "
                "JOIN GRLAUFED F ON RTRIM(F.UNIDADE_FEDERACAO) = RTRIM(S.AEMPR_ESTADO) "
                "JOIN GRLAMUNI M ON RTRIM(M.UNIDADE_FEDERACAO) = RTRIM(S.AEMPR_ESTADO) "
                "AND RTRIM(M.MUNICIPIO) = RTRIM(S.AEMPR_CIDADE) WHERE E.CODIGO = ? ORDER BY 1",
            {p_.empresa});
        if (!c.next()) throw ErroRegistro(u("Empresa sem os dados do registro 0000"));
        // The indexes of e follow the SELECT list, from e[0] for NOME to e[17] for DESCRICAO. A
        // column inserted in the middle shifts every use below.
        QStringList e;
        for (int i = 0; i < c.fieldCount(); ++i) e << texto(c.field(i));

        // Starts from a copy of the caller's values. The keys set here replace any of the same
        // name, so the registers and the period prevail over what the caller passed.
        QHash<QString, QString> v = p_.valores;
        v["Versao"] = QString::fromUtf8(l_.versao);
        v["CNPJ"] = e[1];
        v["Nome"] = limpo(e[0].trimmed());
        v["Inicio"] = dma(p_.inicio);
        v["Fim"] = dma(p_.fim);
        v["ReciboRetifica"] = limpo(semFimBrancos(p_.reciboRetifica));
        v["ReciboAnterior"] = limpo(semFimBrancos(p_.reciboAnterior));
        a_.registro("0000", campos(l_.r0000, v, p_.marcadas), p_.empresa);
        a_.registro("0001", {"0"});
        a_.registro("0010", campos(l_.r0010, v, p_.marcadas), p_.empresa);
        a_.registro("0020", campos(l_.r0020, v, p_.marcadas), p_.empresa);
        // The postal code is kept as a number: its leading zeros come back here.
        const QString cep = e[8].trimmed().isEmpty() ? QString() : e[8].trimmed().rightJustified(8, '0');
        // Unlike its neighbours, this record has no map: its field order is fixed here and is the
        // same for every layout.
        a_.registro("0030",
                    {p_.natJuridica, p_.cnae, limpo(semFimBrancos(e[4])), limpo(e[5]), limpo(semFimBrancos(e[6])),
                     limpo(semFimBrancos(e[7])), e[9], e[10], cep, limpo(semFimBrancos(e[2])),
                     limpo(semFimBrancos(e[3]))},
                    p_.empresa);
        // A short CRC fills its 11 places; a longer one is kept whole.
        QHash<QString, QString> contador{{"Nome", limpo(e[11].trimmed())},
                                         {"Cpf", e[12]},
                                         {"Qualificacao", e[13]},
                                         {"Crc", limpo(e[14].trimmed().leftJustified(11))},
                                         {"Email", limpo(e[15].trimmed())},
                                         {"Telefone", limpo(e[16].trimmed())},
                                         {"QualificacaoDescricao", limpo(e[17].trimmed())}};
        // The accountant and the holders use separate maps over separate value sets. A map may
        // name only keys present in its own set; for instance, "Crc" exists for the accountant and
        // would make campos throw for a holder.
        a_.registro("0930", campos(l_.r0930Contador, contador, {}), contador["Nome"]);
        db::Cursor t = b_.cursor(QString("SELECT T.NOMETITULAR, T.CPFTITULAR, T.QUALASSINANTE, T.EMAIL, Q.DESCRICAO, "
                                         "T.TELEFONE, T.CGCTITULAR ") +
                                     Signatarios + "ORDER BY 1",
                                 {p_.empresa});
        // One 0930 per signing holder, after the accountant's. Without signing holders the
        // accountant's record stands alone.
        while (t.next()) {
            // A holder that is a company signs with its CNPJ, which IDENT_CPF_CNPJ takes.
            const QString cnpj = CnpjDoTitular(texto(t.field(1)), texto(t.field(6)));
            QHash<QString, QString> titular{{"Nome", limpo(texto(t.field(0)).trimmed())},
                                            {"Cpf", cnpj.isEmpty() ? texto(t.field(1)) : cnpj},
                                            {"Qualificacao", texto(t.field(2))},
                                            {"Email", limpo(texto(t.field(3)).trimmed())},
                                            {"QualificacaoDescricao", limpo(texto(t.field(4)).trimmed())},
                                            {"Telefone", limpo(texto(t.field(5)).trimmed())}};
            a_.registro("0930", campos(l_.r0930Titular, titular, {}), titular["Nome"]);
        }
        a_.fechaBloco("0990");
    }

    void l210(const QString& codigo, const QString& descricao, const Money& valor) {
        a_.registro("L210", {limpo(semFimBrancos(codigo)), limpo(semFimBrancos(descricao)), ValorEcf(valor)}, codigo);
    }

    // Opens a period: L030 with its dates and code, then L200 with the stock method. The L210
    // lines written next belong to this period, so this call must come before them.
    void l030(const QDate& ini, const QDate& fim, const QString& periodo) {
        a_.registro("L030", {dma(ini), dma(fim), periodo});
        a_.registro("L200", {QString::number(p_.metodoEstoque)});
    }

    // Shared start of both readings of the cost lines. Callers add their period condition and
    // order, and must pass company and plan as the first two parameters.
    static constexpr const char* Linhas = "SELECT PERIODO, CODIGOCUSTO, DESCRICAO, VALOR FROM TFRegEspCusto "
                                          "WHERE CODIGOEMP = ? AND RTRIM(CODIGOPLANO) = RTRIM(?) AND ARQUIVO = 'SPEDF' "
                                          "AND REGISTRO = 'L210' ";

    // Block L opens even without data: the manual asks every block to open and close.
    void blocoL() {
        const int forma = p_.valores.value("FormaTributacao").toInt();
        // A missing or non-numeric tax form reads as 0 and so counts as no data. FaltasCustosEcf
        // skips its check on the same condition; the two must change together, or lines would be
        // written unchecked.
        const bool comDados = forma >= 1 && forma <= 4 && p_.metodoEstoque >= 1;
        if (!comDados) {
            // L001 carries "1" for a block without data and "0" for one with data.
            a_.registro("L001", {"1"});
            a_.fechaBloco("L990");
            return;
        }
        a_.registro("L001", {"0"});
        // Any value other than "A", an absent one included, takes the quarterly path.
        if (p_.valores.value("PeriodoApuracao") == "A") anual();
        else trimestral();
        a_.fechaBloco("L990");
    }

    // The year's line (month "00") and the months of the period, each its own L030.
    void anual() {
        // As text, "202400" sorts before "202401", so ordering by PERIODO puts the year's line
        // ahead of its months. The year's line is taken for the starting year of the period.
        db::Cursor c = b_.cursor(QString(Linhas) + "AND (PERIODO = ? OR (PERIODO >= ? AND PERIODO <= ?)) "
                                                   "ORDER BY PERIODO, CODIGOCUSTO",
                                 {p_.empresa, p_.plano, QString::number(p_.inicio.year()) + "00", mes(p_.inicio),
                                  mes(p_.fim)});
        QString atual;
        while (c.next()) {
            const QString periodo = texto(c.field(0)).trimmed();
            // The rows come ordered by period, so a change of period opens the next L030. Here a
            // month without cost lines gets no L030, whereas the quarterly path opens one for
            // every quarter.
            if (periodo != atual) {
                atual = periodo;
                const QString m = periodo.mid(4, 2);
                QDate ini = p_.inicio, fim = p_.fim;
                // A month is cut to the file's period, while "00" keeps the whole of it. With a
                // period starting on 15/03/2024, "202403" gives 15/03 to 31/03 under the code
                // "A03". Going to the next month's first day and back one finds the month's end in
                // leap years too.
                if (m != "00") {
                    const QDate primeiro = QDate::fromString(periodo + "01", "yyyyMMdd");
                    ini = std::max(ini, primeiro);
                    fim = std::min(fim, primeiro.addMonths(1).addDays(-1));
                }
                l030(ini, fim, "A" + m);
            }
            l210(texto(c.field(1)), texto(c.field(2)), c.field(3).isNull() ? Money() : c.field(3).toMoney());
        }
    }

    // One L030 per quarter; one L210 per code, summed over the quarter's months,
    // with the description of its latest month.
    void trimestral() {
        // The year's "00" line cannot enter a quarter: for 2024 the first one begins at "202401"
        // or later, above "202400".
        for (const PeriodoEcf& t : TrimestresEcf(p_.inicio, p_.fim)) {
            l030(t.inicio, t.fim, t.codigo);
            db::Cursor c = b_.cursor(QString(Linhas) + "AND PERIODO >= ? AND PERIODO <= ? ORDER BY CODIGOCUSTO, PERIODO",
                                     {p_.empresa, p_.plano, t.de, t.ate});
            QString codigo, descricao;
            Money soma;
            bool tem = false;
            while (c.next()) {
                const QString cod = texto(c.field(1));
                // The rows come ordered by code, so a change of code closes the running sum. With
                // 10 and 20 under one code and 5 under the next, the first is written as 30 when
                // the second appears. The flag tem keeps the first row from writing an empty line.
                if (tem && semFimBrancos(cod) != semFimBrancos(codigo)) {
                    l210(codigo, descricao, soma);
                    soma = Money();
                }
                tem = true;
                codigo = cod;
                descricao = texto(c.field(2));
                // A null value adds nothing, but its row still counts, so a code with only nulls
                // is written as zero.
                if (!c.field(3).isNull()) soma += c.field(3).toMoney();
            }
            // The last code has no following row to close it, so it is written here; a quarter
            // without rows writes none.
            if (tem) l210(codigo, descricao, soma);
        }
    }

    // The manual lists in block 9 the codes the file holds, in the layout's order.
    void bloco9() {
        // A code the layout does not list would be left out of the 9900 lines below, so it stops
        // the file instead.
        for (const QString& c : a_.codigos())
            if (!l_.registros.contains(c)) throw ErroRegistro(QString("Registro %1 fora do leiaute").arg(c));
        QStringList lista;
        // This must run before 9001 is written: the block 9 codes still count zero here, so they
        // are not listed twice once added by hand below.
        for (const QString& c : l_.registros)
            if (a_.doRegistro(c) > 0) lista << c;
        lista << "9001"
              << "9900"
              << "9990"
              << "9999";
        a_.registro("9001", {"0"});
        for (const QString& c : lista) {
            // The count held so far is right for the earlier records and for 9001, already
            // written. The other three are still incomplete: there is one 9900 per list entry, its
            // own included, and one each of 9990 and 9999. With 10 codes before block 9 the list
            // has 14 entries, so 9900 declares 14.
            int n = a_.doRegistro(c);
            if (c == "9900") n = int(lista.size());
            else if (c == "9990" || c == "9999") n = 1;
            a_.registro("9900", {c, QString::number(n), "", ""});
        }
        // The 2 stands for this record and 9999, neither yet written. With 14 lines of 9900 and
        // one 9001, the block holds 15 and declares 17.
        a_.registro("9990", {QString::number(a_.doBloco('9') + 2)});
        // The 1 is this record itself, which must be the last line.
        a_.registro("9999", {QString::number(a_.total() + 1)});
    }

    db::Database& b_;
    const ParametrosEcf& p_;
    const LeiauteEcf& l_;
    ArquivoRegistros a_;
};

} // namespace

// Compares each stored cost line with the balances of its accounts, month by month, and returns at
// most one message that lists every difference. It returns nothing when block L will carry no
// data.
QStringList FaltasCustosEcf(db::Database& banco, const ParametrosEcf& p) {
    const int forma = p.valores.value("FormaTributacao").toInt();
    if (forma < 1 || forma > 4 || p.metodoEstoque < 1) return {};
    QStringList linhas;
    // Stepping from the first day of each month reaches every month the period touches: 15/01 to
    // 10/03 gives January, February and March. From the 15th, March would be skipped. The variable
    // hides the function mes inside the loop.
    for (QDate mes(p.inicio.year(), p.inicio.month(), 1); mes <= p.fim; mes = mes.addMonths(1)) {
        const PeriodoLinhas periodo{&DemonstrativoCustos, p.empresa, p.plano, QString(), mes.toString("yyyyMM")};
        QHash<QString, Money> com, sem;
        // Balances are held without sign, under trimmed codes, because the stored side is also
        // compared by absolute value and trimmed code.
        for (const auto& [linha, saldo] : SaldosDasLinhas(banco, periodo, false)) com.insert(linha.trimmed(), saldo.abs());
        // Without balances there is nothing to compare, and the second reading is spared.
        if (com.isEmpty()) continue;
        for (const auto& [linha, saldo] : SaldosDasLinhas(banco, periodo, true)) sem.insert(linha.trimmed(), saldo.abs());
        // The same periodo supplies the condition and its parameters, so their order stays in
        // step.
        db::Params v;
        periodo.acrescenta(v);
        db::Cursor c = banco.cursor("SELECT CODIGOCUSTO, DESCRICAO, VALOR FROM TFRegEspCusto WHERE " +
                                        periodo.condicao() + " ORDER BY CODIGOCUSTO",
                                    v);
        while (c.next()) {
            const QString codigo = texto(c.field(0)).trimmed();
            const auto s = com.constFind(codigo);
            // A stored line that has no balance among the month's lines is passed over.
            if (s == com.cend()) continue;
            const Money valor = c.field(2).isNull() ? Money() : c.field(2).toMoney();
            // Either balance is accepted, with or without the closing batch. Where these are 0,00
            // and 100,00, a stored 100,00 passes and 90,00 is reported. A code absent from the
            // second set counts as zero there.
            if (valor.abs() == *s || valor.abs() == sem.value(codigo)) continue;
            linhas << QString::fromUtf8("a linha %1 (%2) de %3 guarda %4 e as suas contas somam %5 (%6 sem o lote de "
                                        "encerramento)")
                          .arg(codigo, semFimBrancos(texto(c.field(1))), mes.toString("MM/yyyy"), valor.toBr(2),
                               s->toBr(2), sem.value(codigo).toBr(2));
        }
    }
    if (linhas.isEmpty()) return {};
    return {QString::fromUtf8("A Composição dos Custos (L210) não confere com os saldos das suas contas: %1. Recalcule "
                              "o mês em \"Recalcula Período\" (botão \"Calcula Período\" de \"7.6.2.1.6- Informativo "
                              "da Composição de Custos (L210) - ECF\") e gere o arquivo de novo.")
                .arg(linhas.join("; "))};
}

// Gathers every lack so that the user can mend them in one go. It returns early in two cases: when
// the company does not exist, and when it has no participant row to take an address from.
QStringList FaltasEcf(db::Database& banco, const QString& empresa) {
    db::Cursor e = banco.cursor("SELECT TIPOEMPRESA, CODIGOEMPRESA, CGC, EMAIL FROM EMPRESA WHERE CODIGO = ?", {empresa});
    if (!e.next()) return {QString(u("Empresa %1 não cadastrada")).arg(empresa)};
    QStringList faltas;
    // The fields the layout requires that the registers fill, named where they are kept.
    const auto vazio = [](const db::Value& v) { return texto(v).trimmed().isEmpty(); };
    if (vazio(e.field(2))) faltas << u("CNPJ da empresa não informado no cadastro da empresa");
    if (vazio(e.field(3))) faltas << u("E-mail da empresa não informado no cadastro da empresa");
    db::Cursor p = banco.cursor("SELECT QUALASSINANTE, NOMECONTADOR, CPFCONTADOR, CRCCONTADOR, EMAILCONTADOR, "
                                "TELCONTADOR FROM PARAMCONTABIL WHERE CODIGOEMP = ?",
                                {empresa});
    if (!p.next()) {
        faltas << u("Parâmetros contábeis da empresa (contador) não cadastrados");
    } else {
        const QString qual = texto(p.field(0)).trimmed();
        db::Cursor q = banco.cursor("SELECT CODIGO FROM QUALASSINANTE WHERE RTRIM(CODIGO) = RTRIM(?)", {qual});
        if (!q.next())
            faltas << QString(u("Qualificação do contador \"%1\" não cadastrada em Qualificação do Assinante")).arg(qual);
        // The CRC as the authority's validation asks it of an accountant (900) only.
        const char* const dados[] = {"Nome", "CPF", "CRC", "E-mail", "Telefone"};
        // Column 0 is the qualification, so dados[i] describes column i + 1. Index 2 is the CRC,
        // demanded only when the qualification is 900.
        for (int i = 0; i < 5; ++i)
            if (vazio(p.field(i + 1)) && (i != 2 || qual == "900"))
                faltas << QString(u("%1 do contador não informado nos parâmetros contábeis")).arg(u(dados[i]));
    }
    // Uses the same selection of signers as the 0930 records, so the holders checked are the ones
    // written.
    db::Cursor t = banco.cursor(QString("SELECT T.NOMETITULAR, T.EMAIL, T.TELEFONE ") + Signatarios + "ORDER BY 1",
                                {empresa});
    while (t.next()) {
        const QString nome = texto(t.field(0)).trimmed();
        if (vazio(t.field(1))) faltas << QString(u("E-mail do signatário %1 não informado em Titulares da Empresa")).arg(nome);
        if (vazio(t.field(2)))
            faltas << QString(u("Telefone do signatário %1 não informado em Titulares da Empresa")).arg(nome);
    }
    db::Cursor s = banco.cursor(QString("SELECT S.AEMPR_ESTADO, S.AEMPR_CIDADE, S.AEMPR_RUA_AV, S.AEMPR_NRO, "
                                        "S.AEMPR_BAIRRO_DIST, S.AEMPR_CEP") +
                                    JuntaEndereco + "WHERE E.CODIGO = ?",
                                {empresa});
    if (!s.next()) {
        faltas << QString(u("Empresa sem cadastro próprio de participante (tipo \"%1\", código \"%2\"): sem endereço"))
                      .arg(texto(e.field(0)).trimmed(), texto(e.field(1)).trimmed());
        return faltas;
    }
    const char* const endereco[] = {"Logradouro", "Número", "Bairro", "CEP"};
    // The state and the city occupy columns 0 and 1, hence the shift of 2; they are checked
    // against their own registers below.
    for (int i = 0; i < 4; ++i)
        if (vazio(s.field(i + 2)))
            faltas << QString(u("%1 do endereço da empresa não informado no seu cadastro de participante")).arg(u(endereco[i]));
    const QString uf = texto(s.field(0)).trimmed(), cidade = texto(s.field(1)).trimmed();
    db::Cursor f = banco.cursor("SELECT UNIDADE_FEDERACAO FROM GRLAUFED WHERE RTRIM(UNIDADE_FEDERACAO) = RTRIM(?)", {uf});
    if (!f.next()) faltas << QString(u("Estado \"%1\" da empresa não cadastrado")).arg(uf);
    db::Cursor m = banco.cursor("SELECT COD_MUNIC_IBGE FROM GRLAMUNI WHERE RTRIM(UNIDADE_FEDERACAO) = RTRIM(?) AND "
                                "RTRIM(MUNICIPIO) = RTRIM(?)",
                                {uf, cidade});
    if (!m.next()) faltas << QString(u("Município \"%1\" (%2) da empresa não cadastrado")).arg(cidade, uf);
    return faltas;
}

// Splits the period into calendar quarters, cutting the first and the last to its limits. An
// invalid or reversed period gives an empty list.
std::vector<PeriodoEcf> TrimestresEcf(const QDate& inicio, const QDate& fim) {
    std::vector<PeriodoEcf> r;
    if (!inicio.isValid() || !fim.isValid() || inicio > fim) return r;
    // The integer division finds the quarter's first month: May gives (5 - 1) / 3 * 3 + 1 = 4,
    // April.
    QDate q(inicio.year(), (inicio.month() - 1) / 3 * 3 + 1, 1);
    for (; q <= fim; q = q.addMonths(3)) {
        const QDate ultimo = q.addMonths(3).addDays(-1);
        PeriodoEcf t;
        // For 15/02/2024 to 10/05/2024 this gives T01 from 15/02 to 31/03, months 202402 to
        // 202403, and T02 from 01/04 to 10/05, months 202404 to 202405.
        t.inicio = std::max(q, inicio);
        t.fim = std::min(ultimo, fim);
        t.codigo = "T0" + QString::number((q.month() - 1) / 3 + 1);
        t.de = mes(t.inicio);
        t.ate = mes(t.fim);
        r.push_back(t);
    }
    return r;
}

// Writes the shortest form with a decimal comma: 1234.50 becomes "1234,5" and 100.00 becomes
// "100".
QString ValorEcf(const Money& valor) {
    QString t = valor.toPlain(2);
    // Zeros are cut only when there is a decimal point; otherwise "100" would shrink to "1".
    if (t.contains('.')) {
        while (t.endsWith('0')) t.chop(1);
        if (t.endsWith('.')) t.chop(1);
    }
    // A negative amount that rounds to zero would otherwise keep its sign.
    if (t == "-0") t = "0";
    t.replace('.', ',');
    return t;
}

void GeraArquivoEcf(db::Database& banco, const ParametrosEcf& p, const QString& caminho,
                    const std::function<void(const QString&)>& progresso) {
    // One moment for every read: cost lines typed at another station meanwhile
    // are wholly in the file (every quarter's reading) or wholly out.
    db::ReadTransaction leitura(banco);
    // The checks run inside the same transaction as the writer, so the data they passed is the
    // data written. Their messages are thrown together, one per line, before any record is built.
    QStringList faltas = FaltasEcf(banco, p.empresa);
    faltas << FaltasCustosEcf(banco, p);
    if (!faltas.isEmpty()) throw ErroRegistro(faltas.join('\n'));
    Escritor(banco, p).gera(caminho, progresso);
}

} // namespace zeko::taxfiles
