#include "taxfiles/Fcont.h"

#include "taxfiles/CamposSped.h"
#include "taxfiles/Ecd.h"
#include "taxfiles/Registros.h"
#include "taxfiles/VerificadorLeiaute.h"
#include "platform/db/Database.h"
#include "platform/db/ReadTransaction.h"
#include "platform/db/Value.h"
#include "platform/money/Money.h"

namespace zeko::taxfiles {

namespace {

QString texto(const db::Value& v) { return v.isNull() ? QString() : v.toString(); }
QString aparado(const db::Value& v) { return texto(v).trimmed(); }
Money valorDe(const db::Value& v) { return v.isNull() ? Money() : v.toMoney(); }
QString dma(const QDate& d) { return d.isValid() ? d.toString("ddMMyyyy") : QString(); }

// The referential chart the transition file maps to, and its entity code in I051.
const QString PlanoRefFcont = QStringLiteral("11");
const QString EntidadeRefFcont = QStringLiteral("10");

class EscritorFcont {
public:
    EscritorFcont(db::Database& banco, const ParametrosFcont& p)
        : b_(banco), p_(p), a_(Barras::EmVolta, Destino::ArquivoTrabalho) {}

    void gera(const QString& caminho, const std::function<void(const QString&)>& progresso) {
        auto diz = [&](const char* t) {
            if (progresso) progresso(QString::fromUtf8(t));
        };
        diz("Gerando Bloco 0 - Abertura, Identificação e Referências");
        bloco0();
        diz("Gerando Bloco I - Lançamentos");
        blocoI();
        diz("Gerando Bloco J - Gerando Identificação dos Signatários");
        blocoJ();
        diz("Gerando Bloco M - Gerando Registros Fiscais");
        blocoM();
        // Block 9 lists the records the file holds, as the layout's manual asks.
        a_.fechaArquivo();
        const VerificadorLeiaute leiaute = VerificadorLeiaute::Fcont();
        a_.confereCom(leiaute);
        a_.grava(caminho);
    }

private:
    void bloco0() {
        db::Cursor c = b_.cursor("SELECT E.NOME, E.CGC, E.ESTADO, E.IES, M.COD_MUNIC_IBGE, E.INSCMUNI FROM EMPRESA E "
                                 "JOIN PARAMCONTABIL P ON P.CODIGOEMP = E.CODIGO JOIN GRLAMUNI M ON "
                                 "M.UNIDADE_FEDERACAO = E.ESTADO AND M.MUNICIPIO = E.CIDADE WHERE E.CODIGO = ?",
                                 {p_.empresa});
        if (!c.next()) throw ErroRegistro(QString::fromUtf8("Código IBGE do município da empresa não cadastrado."));
        a_.registro("0000",
                    {"LALU", dma(p_.inicio()), dma(p_.fim()), aparado(c.field(0)), texto(c.field(1)), texto(c.field(2)),
                     aparado(c.field(3)), aparado(c.field(4)), aparado(c.field(5)),
                     p_.indSitEsp == 9 ? QString() : QString::number(p_.indSitEsp), QString::number(p_.indSitIniPer)},
                    p_.empresa);
    }

    void blocoI() {
        a_.registro("I001", {"0"});
        planoDeContas();
        saldos();
        AntesDoEncerramentoSped(b_, a_, p_.empresa, p_.plano, p_.fim());
        a_.fechaBloco("I990");
    }

    void planoDeContas() {
        const LargurasGrau larguras = LeLargurasGrau(b_, p_.empresa, p_.plano);
        const QHash<QString, QStringList> referenciais = ReferenciaisSped(b_, p_.empresa, PlanoRefFcont, p_.inicio());
        db::Cursor c = b_.cursor("SELECT DATAATUAL, RESULTADO, GRUPO, GRAU, CODIGOCONTA, DESCRICAO FROM PLANODETALHE "
                                 "WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND (DATAATUAL < ? OR DATAATUAL IS NULL) "
                                 "ORDER BY GRAU, CODIGOCONTA",
                                 {p_.empresa, p_.plano, p_.fim().addDays(1)});
        while (c.next()) {
            const QString grau = aparado(c.field(3));
            const int g = grau.toInt();
            const QString codigo = aparado(c.field(4));
            a_.registro("I050",
                        // An account never stamped counts from the year's start.
                        {c.field(0).isNull() ? dma(p_.inicio()) : dma(c.field(0).toDate()), NaturezaContaSped(aparado(c.field(1)), aparado(c.field(2))),
                         codigo.size() < 10 ? "S" : "A", grau, ContaSped(codigo),
                         g >= 1 && g <= 5 ? PaiPorGrau(larguras, codigo, g) : QString(),
                         TextoEmColuna(texto(c.field(5)), 50)},
                        codigo);
            for (const QString& ref : referenciais.value(codigo)) a_.registro("I051", {EntidadeRefFcont, "", ref}, codigo);
        }
    }

    // The balance-sheet accounts with monthly balances in the year: the January
    // opening (0 without a January row), the year's debits and credits.
    void saldos() {
        const QDate mesFim(p_.fim().year(), p_.fim().month(), 1);
        db::Cursor c = b_.cursor(
            "SELECT S.CODIGOCONTA, SUM(CASE WHEN S.MES < ? THEN S.SALDOANTERIOR END), SUM(S.DEBITO), SUM(S.CREDITO) "
            "FROM SALDOCONTABIL S WHERE S.CODIGOEMP = ? AND S.CODIGOPLANO = ? AND S.MES >= ? AND S.MES <= ? AND "
            "NOT EXISTS (SELECT 1 FROM PLANODETALHE P WHERE P.CODIGOEMP = S.CODIGOEMP AND P.CODIGOPLANO = "
            "S.CODIGOPLANO AND P.CODIGOCONTA = S.CODIGOCONTA AND RTRIM(P.GRUPO) IN ('Receita', 'Despesa', 'Outro')) "
            "GROUP BY S.CODIGOCONTA ORDER BY 1",
            {p_.inicio().addMonths(1), p_.empresa, p_.plano, p_.inicio(), mesFim});
        bool primeira = true;
        while (c.next()) {
            if (primeira) a_.registro("I150", {dma(p_.inicio()), dma(p_.fim())});
            primeira = false;
            // An account whose rows carry no debits gets no line.
            if (c.field(2).isNull()) continue;
            const QString codigo = aparado(c.field(0));
            const Money abertura = valorDe(c.field(1)), deb = valorDe(c.field(2)), cre = valorDe(c.field(3));
            const Money fecho = abertura + deb - cre;
            a_.registro("I155",
                        {ContaSped(codigo), "", ValorSped(abertura.abs(), "I155", codigo), IndicadorDc(abertura),
                         ValorSped(deb, "I155", codigo), ValorSped(cre, "I155", codigo),
                         ValorSped(fecho.abs(), "I155", codigo), IndicadorDc(fecho)},
                        codigo);
        }
    }

    void blocoJ() {
        a_.registro("J001", {"0"});
        db::Cursor c = b_.cursor("SELECT P.NOMECONTADOR, P.CPFCONTADOR, Q.DESCRICAO, P.QUALASSINANTE, P.CRCCONTADOR "
                                 "FROM PARAMCONTABIL P JOIN QUALASSINANTE Q ON Q.CODIGO = P.QUALASSINANTE "
                                 "WHERE P.CODIGOEMP = ?",
                                 {p_.empresa});
        if (!c.next())
            throw ErroRegistro(QString::fromUtf8("Qualificação do contador não cadastrada nos parâmetros contábeis."));
        QString descricao = texto(c.field(2));
        while (descricao.endsWith(' ')) descricao.chop(1);
        const QString nome = aparado(c.field(0));
        a_.registro("J930",
                    {nome, aparado(c.field(1)), descricao, aparado(c.field(3)),
                     TextoCortado(aparado(c.field(4)), 11).trimmed()},
                    nome);
        for (const SignatarioSped& s : SignatariosSped(b_, p_.empresa))
            a_.registro("J930", {s.nome, s.documento(), s.descricao, s.qualificacao, ""}, s.nome);
        a_.fechaBloco("J990");
    }

    // Block M as the layout has it: the identification of the transition
    // bookkeeping (M020, once) and the period's net profit (M030, the year:
    // "A00"), the sum of the result accounts before the closing batch.
    void blocoM() {
        a_.registro("M001", {"0"});
        a_.registro("M020", {"00", "0", "", "", "", "", "A", "", "", ""});
        Money lucro;
        for (const SaldoAntesEncerramento& s : SaldosAntesDoEncerramentoSped(b_, p_.empresa, p_.plano, p_.fim()))
            lucro += s.saldo;
        a_.registro("M030", {"A00", ValorSped(lucro.abs(), "M030", "A00"), IndicadorDc(lucro)});
        a_.fechaBloco("M990");
    }

    db::Database& b_;
    const ParametrosFcont& p_;
    ArquivoRegistros a_;
};

} // namespace

namespace {

// The year's closing the file's balances stand on, as the book's: an
// effectuated closing batch with lines in the year, after which every result
// account ends the year at zero (a batch effectuated or undone after it
// leaves one off zero, and the balance-sheet balances would not net to zero).
QStringList FaltasEncerramentoFcont(db::Database& banco, const ParametrosFcont& p) {
    const QString fim = p.fim().toString("dd/MM/yyyy");
    db::Cursor e = banco.cursor("SELECT MAX(B.CODIGOLOTE) FROM LOTECONTABIL B WHERE B.CODIGOEMP = ? AND B.CODIGOPLANO = ? "
                                "AND B.LOTEENCANUAL = 'S' AND B.PROCESSADO = 'S' AND EXISTS (SELECT 1 FROM LOTEDETALHE D "
                                "WHERE D.CODIGOEMP = B.CODIGOEMP AND D.CODIGOPLANO = B.CODIGOPLANO AND D.CODIGOLOTE = "
                                "B.CODIGOLOTE AND D.LINHALOTE IS NOT NULL AND D.VALOR <> 0 AND D.DATALANCAMENTO >= ? AND "
                                "D.DATALANCAMENTO < ?)",
                                {p.empresa, p.plano, p.inicio(), p.fim().addDays(1)});
    const QString lote = e.next() && !e.field(0).isNull() ? aparado(e.field(0)) : QString();
    if (lote.isEmpty())
        return {QString::fromUtf8("O arquivo chega ao fim do exercício (%1) sem o lote de encerramento do exercício "
                                  "efetivado. Efetive o encerramento antes de gerar o arquivo.")
                    .arg(fim)};
    // Each result account's year: its first month's opening and every month's movement.
    db::Cursor c = banco.cursor("SELECT S.CODIGOCONTA, S.SALDOANTERIOR, S.DEBITO, S.CREDITO FROM SALDOCONTABIL S WHERE "
                                "S.CODIGOEMP = ? AND S.CODIGOPLANO = ? AND S.MES >= ? AND S.MES <= ? AND EXISTS (SELECT 1 "
                                "FROM PLANODETALHE P WHERE P.CODIGOEMP = S.CODIGOEMP AND P.CODIGOPLANO = S.CODIGOPLANO "
                                "AND P.CODIGOCONTA = S.CODIGOCONTA AND P.RESULTADO = 'S') ORDER BY S.CODIGOCONTA, S.MES",
                                {p.empresa, p.plano, p.inicio(), QDate(p.ano, 12, 1)});
    QString conta, fora;
    Money saldo, saldoFora;
    auto confere = [&] {
        if (!conta.isEmpty() && !saldo.isZero() && fora.isEmpty()) {
            fora = conta;
            saldoFora = saldo;
        }
    };
    while (c.next()) {
        const QString codigo = aparado(c.field(0));
        if (codigo != conta) {
            confere();
            conta = codigo;
            saldo = valorDe(c.field(1));
        }
        saldo += valorDe(c.field(2)) - valorDe(c.field(3));
    }
    confere();
    if (fora.isEmpty()) return {};
    // What left it there, by batch and line, as the book names it.
    db::Cursor d = banco.cursor("SELECT MAX(D.DATALANCAMENTO) FROM LOTEDETALHE D WHERE D.CODIGOEMP = ? AND "
                                "D.CODIGOPLANO = ? AND D.CODIGOLOTE = ? AND D.LINHALOTE IS NOT NULL AND "
                                "D.DATALANCAMENTO >= ? AND D.DATALANCAMENTO < ?",
                                {p.empresa, p.plano, lote, p.inicio(), p.fim().addDays(1)});
    const QDate dia = d.next() && !d.field(0).isNull() ? d.field(0).toDate() : p.fim();
    const CausaEncerramentoSped causa =
        CausaContaForaDoEncerramentoSped(banco, p.empresa, p.plano, lote, dia, fora, saldoFora);
    return {QString::fromUtf8("As contas de resultado não terminam zeradas após o encerramento do exercício de %1 "
                              "(lote %2; conta %3): %4. %5Refaça o encerramento do exercício e gere o arquivo de novo.")
                .arg(fim, lote, fora, causa.texto,
                     causa.semContaResultado ? QString::fromUtf8("Informe a conta de resultado no plano de contas. ")
                                             : QString())};
}

} // namespace

QStringList FaltasFcont(db::Database& banco, const ParametrosFcont& p) {
    QStringList faltas = FaltasCadastroSped(banco, p.empresa);
    faltas << FaltasSignatariosSped(banco, p.empresa, false);
    db::Cursor c = banco.cursor("SELECT NOMECONTADOR, CPFCONTADOR, CRCCONTADOR, QUALASSINANTE FROM PARAMCONTABIL "
                                "WHERE CODIGOEMP = ?",
                                {p.empresa});
    if (c.next()) {
        if (aparado(c.field(0)).isEmpty()) faltas << QString::fromUtf8("Nome do contador não cadastrado nos parâmetros contábeis.");
        if (aparado(c.field(1)).isEmpty()) faltas << QString::fromUtf8("CPF do contador não cadastrado nos parâmetros contábeis.");
        // The accountant (900) signs J930 with the CRC, which the authority's validation requires.
        if (aparado(c.field(3)) == "900" && aparado(c.field(2)).isEmpty())
            faltas << QString::fromUtf8("CRC do contador não cadastrado nos parâmetros contábeis.");
    }
    faltas << FaltasEncerramentoFcont(banco, p);
    return faltas;
}

void GeraArquivoFcont(db::Database& banco, const ParametrosFcont& p, const QString& caminho,
                      const std::function<void(const QString&)>& progresso) {
    // One moment for every read, as the book's: a batch another station undoes
    // meanwhile is wholly in the balances (I155) and the result (I355, M030) or
    // wholly out.
    db::ReadTransaction leitura(banco);
    const QStringList faltas = FaltasFcont(banco, p);
    if (!faltas.isEmpty()) throw ErroRegistro(faltas.join('\n'));
    EscritorFcont e(banco, p);
    e.gera(caminho, progresso);
}

} // namespace zeko::taxfiles
