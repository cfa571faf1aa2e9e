#include "taxfiles/Ecd.h"
#include "taxfiles/VerificadorLeiaute.h"

#include "taxfiles/LeiautesEcd.h"

#include "accounting/common/ModCTB.h"
#include "accounting/queries/TextosLidos.h"
#include "common/Formatacao.h"
#include "common/Textos.h"
#include "platform/db/Database.h"
#include "platform/db/ReadTransaction.h"
#include "platform/db/TextReader.h"
#include "platform/db/Value.h"
#include "platform/money/Money.h"
#include "platform/sys/ArquivosBanco.h"
#include "taxfiles/CamposSped.h"
#include "taxfiles/LinhasResultado.h"
#include "taxfiles/RecalculoPeriodo.h"
#include "taxfiles/ValidaParametrosSped.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <vector>

namespace zeko::taxfiles {

namespace {

// The entry lines a book carries: those of effectuated batches.
const QString Efetivado = LinhaDeLoteEfetivado("D");

const char* const Naturezas[] = {
    "Livro Diário (Completo, sem escrituração auxiliar)",
    "Livro Diário com Escrituração Resumida (com escrituração auxiliar)",
    "Livro Diário Auxiliar ao Diário com Escrituração",
    "Livro Balancetes Diários e Balanços",
    "Razão Auxiliar",
};

// An entry line as the user finds it: its batch and line.
QString OndeLancamento(const QString& lote, const QString& linha) {
    const QString l = lote.trimmed(), n = linha.trimmed();
    QString t;
    t.reserve(13 + l.size() + n.size());
    t.append(u"lote ").append(l).append(u", linha ").append(n);
    return t;
}

// A date of a four-digit year as DDMMYYYY into `t`; false for any other.
bool DmaDigitos(const QDate& d, char* t) {
    if (!d.isValid() || d.year() < 1000 || d.year() > 9999) return false;
    const int v[] = {d.day() / 10, d.day() % 10, d.month() / 10, d.month() % 10, d.year() / 1000,
                     d.year() / 100 % 10, d.year() / 10 % 10, d.year() % 10};
    for (int i = 0; i < 8; ++i) t[i] = char('0' + v[i]);
    return true;
}

QString dma(const QDate& d) {
    if (!d.isValid()) return QString();
    // Digits by hand for the years of four digits: a date per entry.
    char t[8];
    if (!DmaDigitos(d, t)) return d.toString("ddMMyyyy");
    return QString::fromLatin1(t, 8);
}

bool ascii(QByteArrayView t) {
    for (const char c : t)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// Blanks only, as QString::trimmed sees them.
bool soBrancos(QByteArrayView t) {
    if (!ascii(t)) return QString::fromUtf8(t).trimmed().isEmpty();
    return std::all_of(t.begin(), t.end(), [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

// The text without its trailing blanks: how the embedded database's RTRIM
// columns and the server's fixed-width ones compare.
QByteArrayView SemFim(QByteArrayView t) {
    while (!t.isEmpty() && t.back() == ' ') t.chop(1);
    return t;
}

Money valorDe(const db::Value& v) { return v.isNull() ? Money() : v.toMoney(); }

QString conta(const QString& codigo) { return ContaSped(codigo); }
QString valor(const Money& m, const QString& registro, const QString& chave) { return ValorSped(m, registro, chave); }
QString dc(const Money& m) { return IndicadorDc(m); }

// The first characters of a code laid on the mask: the parent of an account.
QString pai(const QString& codigo, int largura) { return conta(codigo.left(largura)); }

// The book a summarised or auxiliary book refers to (I012): the kind of its
// term, and whether its terms lie within the period (the auxiliary books of
// a summarised book) or are of the same period.
struct VinculoLivroEcd {
    LivroEcd livro, vinculado;
    bool dentro;
    bool exigido; // the layout requires I012 in this kind
};
const VinculoLivroEcd Vinculos[] = {{LivroEcd::R, LivroEcd::A, true, true},
                                    {LivroEcd::A, LivroEcd::R, false, true},
                                    {LivroEcd::B, LivroEcd::Z, true, false},
                                    {LivroEcd::Z, LivroEcd::B, false, true}};

const VinculoLivroEcd* VinculoDoLivro(LivroEcd livro) {
    for (const VinculoLivroEcd& v : Vinculos)
        if (v.livro == livro) return &v;
    return nullptr;
}

// The linked book's terms, by number: number, sent mark, file hash.
db::Cursor TermosVinculados(db::Database& banco, const ParametrosEcd& p, const VinculoLivroEcd& v) {
    const QString periodo = v.dentro ? "AND INICIO >= ? AND TERMINO <= ? " : "AND INICIO = ? AND TERMINO = ? ";
    return banco.cursor("SELECT NUMERO, ENVIADOSPED, NOMEARQUIVO FROM TERMOABERTURA WHERE CODIGOEMP = ? AND "
                        "TIPOARQUIVO = ? " +
                            periodo + "ORDER BY NUMERO",
                        {p.empresa, QString::number(int(v.vinculado)), p.inicio, p.fim});
}

class Escritor {
public:
    Escritor(db::Database& banco, const ParametrosEcd& p)
        : b_(banco), p_(p), lt_(LeiauteEcdNumero(p.leiaute)), a_(Barras::EmVolta, Destino::ArquivoTrabalho) {
        letra_ = LetraLivroEcd(p.livro);
        for (const QString& r : lt_.registros) registros_.insert(r);
        // The ledger's lines carry the columns its declarations name.
        QStringList colunas;
        for (const ColunaRazaoEcd& k : lt_.colunasRazao) colunas << k.nome;
        campos_ = lt_.campos;
        campos_.insert("I550", colunas);
        campos_.insert("I555", colunas);
        mesIni_ = QDate(p.inicio.year(), p.inicio.month(), 1);
        mesFimMais1_ = QDate(p.fim.year(), p.fim.month(), 1).addMonths(1);
        fimMais1_ = p.fim.addDays(1);
        planoRef_ = QString::number(p.codPlanRef).rightJustified(2, '0');
        natureza_ = QString::fromUtf8(Naturezas[int(p.livro)]).leftJustified(80, ' ', true);
    }

    void gera(const QString& caminho, const std::function<void(const QString&)>& progresso) {
        auto diz = [&](const char* t) {
            if (progresso) progresso(QString::fromUtf8(t));
        };
        diz("Gerando Bloco 0 - Identificação e referências, conforme parâmetros informados");
        dataEncerramento_ = dataDoEncerramento();
        encerramento_ = dataEncerramento_.isValid();
        bloco0();
        // Block C: the manual's indicator for a block without data, in the
        // books it applies to.
        if (registros_.contains("C001") && livro("C001")) {
            reg("C001", {{"IND_DAD", "1"}});
            a_.fechaBloco("C990");
        }
        diz("Gerando Bloco I - Informações contábeis (registros de dados) conforme parâmetros informados");
        blocoI();
        diz("Gerando Bloco J - Encerramento do arquivo conforme parâmetros informados");
        blocoJ();
        a_.confereTextos();
        a_.fechaArquivo();
        a_.defineMarcador("linhas", QString::number(a_.total()));
        const VerificadorLeiaute leiaute = VerificadorLeiaute::Ecd(QString::number(p_.leiaute));
        a_.confereCom(leiaute);
        try {
            a_.grava(caminho);
        } catch (const ErroRegistro& e) {
            // Result accounts left off zero by a batch effectuated or undone
            // after the year's closing: the closing is what must be done again.
            if (!encerramento_ || !e.regras().contains("REGRA_VALIDACAO_CONTA_RESULTADO")) throw;
            throw ErroRegistro(e.texto() + "\n" + refazEncerramento(), e.regras());
        }
    }

private:
    bool livro(const QString& registro) const { return lt_.doLivro(registro, letra_); }

    // The period holds the annual closing: an effectuated closing batch with
    // lines in it, dated its latest line. Every book kind learns it before its block I.
    QDate dataDoEncerramento() {
        // Only the closing batches' lines are read, by batch and date.
        db::Cursor c = b_.cursor("SELECT MAX(D.DATALANCAMENTO) FROM LOTEDETALHE D WHERE D.CODIGOEMP = ? AND "
                                 "D.CODIGOPLANO = ? AND D.LINHALOTE IS NOT NULL AND D.DATALANCAMENTO >= ? AND "
                                 "D.DATALANCAMENTO < ? AND D.VALOR <> 0 AND D.CODIGOLOTE IN (SELECT B.CODIGOLOTE FROM "
                                 "LOTECONTABIL B WHERE B.CODIGOEMP = ? AND B.CODIGOPLANO = ? AND B.LOTEENCANUAL = 'S' "
                                 "AND B.PROCESSADO = 'S')",
                                 {p_.empresa, p_.plano, p_.inicio, fimMais1_, p_.empresa, p_.plano});
        return c.next() && !c.field(0).isNull() ? c.field(0).toDate() : QDate();
    }
    // The closing to redo, named by its batch and day, with what left each
    // result account off zero.
    QString refazEncerramento() {
        db::Cursor c = b_.cursor("SELECT B.CODIGOLOTE FROM LOTECONTABIL B WHERE B.CODIGOEMP = ? AND "
                                 "B.CODIGOPLANO = ? AND B.LOTEENCANUAL = 'S' AND B.PROCESSADO = 'S' AND EXISTS (SELECT 1 "
                                 "FROM LOTEDETALHE D WHERE D.CODIGOEMP = B.CODIGOEMP AND D.CODIGOPLANO = B.CODIGOPLANO "
                                 "AND D.CODIGOLOTE = B.CODIGOLOTE AND D.LINHALOTE IS NOT NULL AND D.DATALANCAMENTO = ?) "
                                 "ORDER BY B.CODIGOLOTE DESC",
                                 {p_.empresa, p_.plano, dataEncerramento_});
        const QString lote = c.next() ? AparadoSped(c.field(0)) : QString();
        const QDate mes(dataEncerramento_.year(), dataEncerramento_.month(), 1);
        // The closing batches' lines of the month, by account (debit positive).
        QHash<QString, Money> noEncerramento;
        db::Cursor e = b_.cursor("SELECT D.CODIGOCONTA, D.SINAL, D.VALOR FROM LOTEDETALHE D JOIN LOTECONTABIL B ON "
                                 "B.CODIGOEMP = D.CODIGOEMP AND B.CODIGOPLANO = D.CODIGOPLANO AND B.CODIGOLOTE = "
                                 "D.CODIGOLOTE WHERE D.CODIGOEMP = ? AND D.CODIGOPLANO = ? AND D.DATALANCAMENTO >= ? AND "
                                 "D.DATALANCAMENTO < ? AND B.LOTEENCANUAL = 'S' AND B.PROCESSADO = 'S'",
                                 {p_.empresa, p_.plano, mes, mes.addMonths(1)});
        while (e.next()) {
            const Money v = e.field(2).isNull() ? Money() : e.field(2).toMoney();
            noEncerramento[AparadoSped(e.field(0))] += AparadoSped(e.field(1)) == "D" ? v : -v;
        }
        QStringList causas;
        bool semContaResultado = false;
        const std::vector<SaldoAntesEncerramento> antes =
            SaldosAntesDoEncerramentoSped(b_, p_.empresa, p_.plano, dataEncerramento_);
        for (const SaldoAntesEncerramento& s : antes) {
            const Money depois = s.saldo + noEncerramento.value(s.codigo);
            if (depois.isZero()) continue;
            const CausaEncerramentoSped k =
                CausaContaForaDoEncerramentoSped(b_, p_.empresa, p_.plano, lote, dataEncerramento_, s.codigo, depois);
            causas << k.texto;
            semContaResultado = semContaResultado || k.semContaResultado;
        }
        if (causas.isEmpty()) causas << QString::fromUtf8("um lote foi efetivado ou desfeito depois dele");
        return QString::fromUtf8("As contas de resultado não terminam zeradas após o encerramento do exercício de %1 "
                                 "(lote %2): %3. %4Refaça o encerramento do exercício e gere o arquivo de novo.")
            .arg(dataEncerramento_.toString("dd/MM/yyyy"), lote, causas.join("; "),
                 semContaResultado ? QString::fromUtf8("Informe a conta de resultado no plano de contas. ") : QString());
    }
    // Cost centres only where the layout's window offers them.
    bool centros() const { return p_.centroContabil && lt_.tem(EntradaCentroContabil); }

    // The older layouts' nature: a result account is 04, any other goes by the
    // first character of its code as read.
    static QString naturezaPeloCodigo(const QString& resultado, const QString& codigo) {
        if (resultado == "S") return "04";
        const QChar c = codigo.isEmpty() ? QChar() : codigo.at(0);
        if (c == '1') return "01";
        if (c == '2') return "02";
        return c == '3' || c == '4' ? "04" : "09";
    }

    // The balance sheet's accounts: where I050's nature and J100's group come
    // from the account's group, by that group, so that an asset or liability
    // account coded otherwise is aggregated and shown; the older layouts by
    // the code's first digit, as their nature and group.
    bool balancoPeloGrupo() const { return !lt_.naturezaPeloCodigo && !lt_.grupoPeloCodigo; }
    bool doBalanco(const QString& codigo, const QString& natureza) const {
        return balancoPeloGrupo() ? natureza == "01" || natureza == "02" || natureza == "03"
                                  : codigo.startsWith('1') || codigo.startsWith('2');
    }

    using Campos = std::initializer_list<std::pair<const char*, QString>>;

    // One record in the layout's form: its fields in the layout's order, taken
    // by name from what the engine read; a field the engine has no value for is
    // empty. A record the layout does not name is a fault of the program.
    void reg(const QString& codigo, Campos campos, const QString& chave = {}) {
        Registro& r = registroDoLeiaute(codigo);
        QStringList v;
        if (!r.nomes) {
            for (const auto& c : campos) v << c.second;
        } else {
            v.reserve(r.nomes->size());
            for (const int i : posicoes(r, campos)) v << (i < 0 ? QString() : campos.begin()[i].second);
        }
        // Typographic punctuation goes plain; a character with no plain form
        // is noted and the run goes on, so that the refusal names every place.
        a_.registro(codigo, v, chave);
    }

    // reg() for the records written by the million, from fields in bytes that
    // are plain ASCII: written straight into the file's buffer.
    using CamposBytes = std::initializer_list<std::pair<const char*, QByteArrayView>>;
    void regBytes(const QString& codigo, CamposBytes campos) {
        Registro& r = registroDoLeiaute(codigo);
        ordenados_.clear();
        if (!r.nomes) {
            for (const auto& c : campos) ordenados_.push_back(c.second);
        } else {
            for (const int i : posicoes(r, campos)) ordenados_.push_back(i < 0 ? QByteArrayView() : campos.begin()[i].second);
        }
        a_.registroLatin1(codigo, ordenados_);
    }

    // What a record code needs, looked up once: whether the layout has it, its
    // fields, and where each of them is among the fields a call gives (-1: not
    // given). A record is written from the same place many times, mostly many
    // in a row: the places found once serve every call naming the same fields.
    struct Registro {
        bool lido = false, existe = false;
        const QStringList* nomes = nullptr; // the layout's fields; none: the call's order
        std::vector<const char*> dados;
        std::vector<int> posicoes;
    };
    Registro& registro(const QString& codigo) {
        if (!atual_ || codigo != codigoAtual_) {
            atual_ = &registrosVistos_[codigo];
            codigoAtual_ = codigo;
            if (!atual_->lido) {
                atual_->lido = true;
                atual_->existe = registros_.contains(codigo);
                const auto nomes = campos_.constFind(codigo);
                atual_->nomes = nomes == campos_.cend() ? nullptr : &*nomes;
            }
        }
        return *atual_;
    }
    Registro& registroDoLeiaute(const QString& codigo) {
        Registro& r = registro(codigo);
        if (!r.existe)
            throw ErroRegistro(QString("Registro %1 não existe no leiaute %2").arg(codigo).arg(lt_.numero));
        return r;
    }
    template <typename Lista>
    const std::vector<int>& posicoes(Registro& r, const Lista& campos) {
        const bool mesma = r.dados.size() == campos.size() &&
                           std::equal(campos.begin(), campos.end(), r.dados.begin(),
                                      [](const auto& c, const char* d) { return c.first == d; });
        if (!mesma) {
            r.dados.clear();
            for (const auto& c : campos) r.dados.push_back(c.first);
            r.posicoes.clear();
            for (const QString& nome : *r.nomes) {
                int achado = -1;
                for (size_t i = 0; i < r.dados.size() && achado < 0; ++i)
                    if (nome == QLatin1String(r.dados[i])) achado = int(i);
                r.posicoes.push_back(achado);
            }
        }
        return r.posicoes;
    }

    void leEmpresa() {
        db::Cursor c = b_.cursor(
            "SELECT E.NOME, E.CGC, E.ESTADO, E.IES, M.COD_MUNIC_IBGE, E.INSCMUNI, E.CIDADE, P.NIRE, P.DATAREG, "
            "P.NOMECONTADOR, P.CPFCONTADOR, Q.DESCRICAO, P.QUALASSINANTE, P.CRCCONTADOR, P.EMAILCONTADOR, "
            "P.TELCONTADOR, P.CRCUF, P.SEQCRCCONTADOR "
            "FROM EMPRESA E JOIN PARAMCONTABIL P ON P.CODIGOEMP = E.CODIGO "
            "JOIN GRLAMUNI M ON M.UNIDADE_FEDERACAO = E.ESTADO AND M.MUNICIPIO = E.CIDADE "
            "JOIN QUALASSINANTE Q ON Q.CODIGO = P.QUALASSINANTE WHERE E.CODIGO = ?",
            {p_.empresa});
        if (!c.next()) throw ErroRegistro("Empresa sem parâmetros contábeis, município ou qualificação do contador");
        for (int i = 0; i < c.fieldCount(); ++i) e_ << TextoSped(c.field(i));
        dataReg_ = c.field(8).isNull() ? QDate() : c.field(8).toDate();
    }

    // The company's NIRE in its 11 digits; empty for a company without one
    // (blank or zeros, as "Informação Contábil" takes it), which the layouts
    // want empty: with IND_NIRE 0, and where there is no indicator.
    QString nire() const {
        const QString n = e_[7].trimmed();
        return n.isEmpty() || n == QString(n.size(), '0') ? QString() : ("00000000000" + n).right(11);
    }

    void bloco0() {
        leEmpresa();
        const QString cnpj = e_[1];
        reg("0000",
            {{"LECD", "LECD"},
             {"DT_INI", dma(p_.inicio)},
             {"DT_FIN", dma(p_.fim)},
             {"NOME", e_[0].trimmed()},
             {"CNPJ", cnpj},
             {"UF", e_[2]},
             {"IE", e_[3].trimmed()},
             {"COD_MUN", e_[4].trimmed()},
             {"IM", e_[5].trimmed()},
             // Layout 1 has no situations: its indicator is a plain 0.
             {"IND_SIT_ESP", !lt_.tem(EntradaSituacoes) ? QString("0")
                             : p_.indSitEsp == 0        ? QString()
                                                        : QString::number(p_.indSitEsp)},
             {"IND_SIT_INI_PER", QString::number(p_.indSitIniPer)},
             // The stored NIRE, as I030 carries it: none is blank or zeros.
             {"IND_NIRE", nire().isEmpty() ? "0" : "1"},
             // Layouts with the new NIRE tell the three kinds of substitute book apart.
             {"IND_FIN_ESC", lt_.tem(EntradaNovoNire) ? QString::number(p_.indFinalidade)
                             : p_.indFinalidade == 0  ? QString("0")
                                                      : QString("1")},
             {"COD_HASH_SUB", p_.hashSubstituido.trimmed()},
             {"IND_GRANDE_PORTE", QString::number(p_.indGrandePorte)},
             {"IND_EMP_GRD_PRT", QString::number(p_.indGrandePorte)},
             {"NIRE_SUBST", p_.novoNire.trimmed().isEmpty() || p_.novoNire == "00000000000"
                                ? QString()
                                : ("00000000000" + p_.novoNire.trimmed()).right(11)},
             {"TIP_ECD", "0"},
             {"IDENT_MF", "N"},
             {"IND_ESC_CONS", p_.consolidada ? "S" : "N"},
             {"IND_CENTRALIZADA", p_.descentralizada ? "1" : "0"},
             {"IND_MUDANC_PC", p_.mudancaPlano ? "1" : "0"},
             {"COD_PLAN_REF", p_.codPlanRef == 0 ? QString() : QString::number(p_.codPlanRef)}},
            p_.empresa);
        reg("0001", {{"IND_DAD", "0"}});
        const QString outras = "FROM UNIDADE U WHERE U.CODIGOEMP = ? AND U.CGC <> '00000000000000' AND "
                               "RTRIM(U.CGC) <> '' AND U.CGC IS NOT NULL AND U.CGC <> ? ";
        int n = 0;
        db::Cursor u = b_.cursor("SELECT DISTINCT U.CGC, U.ESTADO " + outras + "ORDER BY U.ESTADO, U.CGC",
                                 {p_.empresa, cnpj});
        while (u.next()) {
            reg("0007", {{"COD_ENT_REF", TextoSped(u.field(1))}, {"COD_INSCR", TextoSped(u.field(0))}});
            ++n;
        }
        if (n == 0) reg("0007", {{"COD_ENT_REF", "00"}});
        // Only a layout that asks whether the book is decentralised lists its establishments.
        if (p_.descentralizada && lt_.tem(EntradaDescentralizada) && registros_.contains("0020")) {
            // The head office's book lists its branches, a branch's book the
            // other establishments: never the 0000's own CNPJ, which the layout
            // refuses here.
            db::Cursor f = b_.cursor("SELECT U.CGC, U.ESTADO, U.IES, M.COD_MUNIC_IBGE, U.INSCMUNI " + outras.left(outras.indexOf("WHERE")) +
                                         "JOIN GRLAMUNI M ON M.UNIDADE_FEDERACAO = U.ESTADO AND M.MUNICIPIO = U.CIDADE " +
                                         outras.mid(outras.indexOf("WHERE")) + "ORDER BY U.ESTADO, U.CGC",
                                     {p_.empresa, cnpj});
            int linhas = 0;
            while (f.next()) {
                reg("0020", {{"IND_DEC", p_.filial ? "1" : "0"},
                             {"CNPJ", TextoSped(f.field(0))},
                             {"UF", TextoSped(f.field(1))},
                             {"IE", AparadoSped(f.field(2))},
                             {"COD_MUN", AparadoSped(f.field(3))},
                             {"IM", AparadoSped(f.field(4))},
                             // A unit's NIRE is not kept: the field stays empty, as for no NIRE.
                             {"NIRE", QString()}});
                ++linhas;
            }
            // A decentralised book names at least one other establishment.
            if (linhas == 0)
                throw ErroRegistro(QString::fromUtf8("Escrituração descentralizada sem outro estabelecimento com CNPJ "
                                                     "próprio e município cadastrado nas Unidades da empresa."));
        }
        a_.fechaBloco("0990");
    }

    void blocoI() {
        reg("I001", {{"IND_DAD", "0"}});
        reg("I010", {{"IND_ESC", QString(letra_)}, {"COD_VER_LC", lt_.versao}});
        // The accounts of the summarised books sit under the books they refer to.
        if (p_.livro != LivroEcd::G) i012();
        reg("I030",
            {{"DNRC_ABERT", "TERMO DE ABERTURA"},
             {"NUM_ORD", p_.numeroTermo.trimmed()},
             {"NAT_LIVR", natureza_},
             {"QTD_LIN", a_.marcador("linhas")},
             {"NOME", e_[0].trimmed()},
             {"NIRE", nire()},
             {"CNPJ", e_[1]},
             {"DT_ARQ", dma(dataReg_)},
             {"DESC_MUN", e_[6].trimmed()},
             // The end of the fiscal year that holds the book's end, not the
             // book's end: a month's book is not a year's closing, but an event
             // that ends the book ends the company's period.
             {"DT_EX_SOCIAL", dma(FimDoExercicioEcd(p_))},
             {"NOME_AUDITOR", p_.auditorNome.trimmed()},
             {"COD_CVM_AUDITOR", p_.auditorRegistro.trimmed()}},
            p_.numeroTermo.trimmed());
        saldosDeAbertura();
        planoDeContas();
        if (centros() && livro("I100")) i100();
        saldos();
        if (livro("I200")) lancamentos();
        if (p_.livro == LivroEcd::B) balancetesDiarios();
        if (encerramento_ && livro("I350")) antesDoEncerramento();
        if (p_.livro == LivroEcd::Z) razaoAuxiliar();
        a_.fechaBloco("I990");
    }

    // Each book referred to, with the accounts under it: every I012 has its I015.
    void i012() {
        const VinculoLivroEcd* v = VinculoDoLivro(p_.livro);
        if (!v) return;
        db::Cursor c = TermosVinculados(b_, p_, *v);
        while (c.next()) {
            reg("I012", {{"NUM_ORD", AparadoSped(c.field(0))},
                         {"NAT_LIVR", QString::fromUtf8(Naturezas[int(v->vinculado)]).leftJustified(80, ' ', true)},
                         {"TIPO", AparadoSped(c.field(1)) == "S" ? "0" : "1"},
                         {"COD_HASH_AUX", AparadoSped(c.field(2))}});
            i015();
            if (!v->dentro) break;
        }
    }

    void i015() {
        const bool saldosLivro = p_.livro == LivroEcd::A || p_.livro == LivroEcd::Z;
        db::Cursor c = saldosLivro
                           ? b_.cursor("SELECT DISTINCT CODIGOCONTA FROM SALDOCONTABIL WHERE CODIGOEMP = ? AND "
                                       "CODIGOPLANO = ? AND MES >= ? AND MES < ? ORDER BY 1",
                                       {p_.empresa, p_.plano, mesIni_, mesFimMais1_})
                           : b_.cursor("SELECT DISTINCT D.CODIGOCONTA FROM LOTEDETALHE D WHERE D.CODIGOEMP = ? AND "
                                       "D.CODIGOPLANO = ? AND D.DATALANCAMENTO >= ? AND D.DATALANCAMENTO < ? AND "
                                       "D.VALOR <> 0 AND " +
                                           Efetivado + " ORDER BY 1",
                                       {p_.empresa, p_.plano, p_.inicio, fimMais1_});
        while (c.next()) reg("I015", {{"COD_CTA_RES", conta(TextoSped(c.field(0)))}});
    }

    void larguras() { L_ = LeLargurasGrau(b_, p_.empresa, p_.plano); }

    QString paiPorGrau(const QString& codigo, int grau) const { return PaiPorGrau(L_, codigo, grau); }

    void planoDeContas() {
        larguras();
        // The mapping and the aggregation codes are as many as the accounts, not the lines.
        QHash<QString, QStringList> referenciais;
        if (p_.codPlanRef > 0 && (!lt_.i051SoPlano20 || p_.codPlanRef == 20))
            referenciais = ReferenciaisSped(b_, p_.empresa, planoRef_, p_.inicio);
        QHash<QString, QString> aglutinacao;
        const bool comI052 = livro("I052");
        j150Preparado_ = temLinhasJ150();
        if (comI052 && j150Preparado_) {
            db::Cursor c = b_.cursor(
                "SELECT D.CODIGOCONTA, E.CODIGOCONTAAGL FROM TFRegEspecificoD D JOIN TFRegEspecifico E ON "
                "E.CODIGOEMP = D.CODIGOEMP AND E.CODIGOPLANO = D.CODIGOPLANO AND E.ARQUIVO = D.ARQUIVO AND "
                "E.CODIGOPLANOREF = D.CODIGOPLANOREF AND E.REGISTRO = D.REGISTRO AND E.PERIODO = D.PERIODO AND "
                "E.SEQUENCIA = D.SEQUENCIA WHERE E.CODIGOEMP = ? AND E.CODIGOPLANO = ? AND E.ARQUIVO = 'SPEDC' AND "
                "E.CODIGOPLANOREF = ? AND E.REGISTRO = 'J150' AND E.PERIODO = ? AND E.TIPOVALOR IN ('D', 'R') " +
                    QString(lt_.i052ComTotais ? "" : "AND E.TOTAL = 'N' ") + "ORDER BY D.CODIGOCONTA, E.CODIGOCONTAAGL",
                {p_.empresa, p_.plano, planoRef_, p_.fim.toString("yyyyMM")});
            while (c.next()) {
                const QString k = AparadoSped(c.field(0));
                if (!aglutinacao.contains(k)) aglutinacao.insert(k, SemFimBrancosSped(c.field(1)));
            }
        }

        const QString sql = "SELECT P.GRAU, P.CODIGOCONTA, P.RESULTADO, P.GRUPO, P.DESCRICAO FROM PLANODETALHE P "
                            "WHERE P.CODIGOEMP = ? AND P.CODIGOPLANO = ? ";
        std::vector<std::pair<QString, db::Params>> leituras;
        if (!p_.soContasUsadas) {
            leituras.push_back({sql + "ORDER BY P.GRAU, P.CODIGOCONTA", {p_.empresa, p_.plano}});
        } else {
            // One read per grade: an account is used when an entry or a balance of
            // the period falls under it, its code being the first characters of
            // theirs, as many as its grade's length (the whole code in grade 5).
            for (int g = 1; g <= 5; ++g) {
                if (g < 5 && L_[g] == 0) continue; // no account of that grade
                const QString sob = g == 5 ? QString("X.CODIGOCONTA = RTRIM(P.CODIGOCONTA)")
                                           : QString("SUBSTR(X.CODIGOCONTA, 1, %1) = RTRIM(P.CODIGOCONTA)").arg(L_[g]);
                leituras.push_back(
                    {sql + "AND P.GRAU = ? AND (EXISTS (SELECT 1 FROM LOTEDETALHE X WHERE X.CODIGOEMP = P.CODIGOEMP "
                           "AND X.CODIGOPLANO = P.CODIGOPLANO AND X.DATALANCAMENTO >= ? AND X.DATALANCAMENTO < ? AND " +
                         LinhaDeLoteEfetivado("X") + " AND " + sob +
                         ") OR EXISTS (SELECT 1 FROM SALDOCONTABIL X WHERE X.CODIGOEMP = P.CODIGOEMP AND "
                         "X.CODIGOPLANO = P.CODIGOPLANO AND X.MES >= ? AND X.MES < ? AND " +
                         sob + ")) ORDER BY P.CODIGOCONTA",
                     {p_.empresa, p_.plano, QString::number(g), p_.inicio, fimMais1_, mesContas_, mesFimMais1_}});
            }
        }
        for (const auto& [consulta, par] : leituras) {
            db::Cursor c = b_.cursor(consulta, par);
            lista(c, referenciais, aglutinacao, comI052);
        }
    }

    // The chart's lines of one read: I050 with its I051 and I052.
    void lista(db::Cursor& c, const QHash<QString, QStringList>& referenciais,
               const QHash<QString, QString>& aglutinacao, bool comI052) {
        while (c.next()) {
            const int grau = AparadoSped(c.field(0)).toInt();
            const QString codigo = AparadoSped(c.field(1));
            // Without its grade an account has no parent to name.
            if (grau < 1 || grau > 5)
                throw ErroRegistro(QString("Registro I050 (%1): grau \"%2\" fora de 1 a 5").arg(codigo, AparadoSped(c.field(0))));
            const QString nat = lt_.naturezaPeloCodigo ? naturezaPeloCodigo(AparadoSped(c.field(2)), TextoSped(c.field(1)))
                                                       : NaturezaContaSped(AparadoSped(c.field(2)), AparadoSped(c.field(3)));
            reg("I050",
                {{"DT_ALT", dma(p_.fim)},
                 {"COD_NAT", nat},
                 {"IND_CTA", codigo.size() < 10 ? "S" : "A"},
                 {"NIVEL", QString::number(grau)},
                 {"COD_CTA", conta(codigo)},
                 {"COD_CTA_SUP", paiPorGrau(codigo, grau)},
                 {"CTA", TextoEmColuna(TextoSped(c.field(4)), 50)}},
                codigo);
            for (const QString& ref : referenciais.value(codigo)) reg("I051", {{"COD_CTA_REF", ref}}, codigo);
            if (comI052 && grau == 5) {
                // Without prepared statement lines the income statement is the chart's
                // own, aggregated like the balance sheet at grade 4.
                if (doBalanco(codigo, nat) || lt_.i052SempreGrau4 || !j150Preparado_)
                    reg("I052", {{"COD_AGL", pai(codigo, L_[4])}}, codigo);
                else if (aglutinacao.contains(codigo))
                    reg("I052", {{"COD_AGL", aglutinacao.value(codigo)}}, codigo);
            }
        }
    }

    void i100() {
        db::Cursor c = b_.cursor("SELECT DISTINCT D.CODIGOCENTRO FROM LOTEDETALHE D WHERE D.CODIGOEMP = ? AND "
                                 "D.CODIGOPLANO = ? AND D.DATALANCAMENTO >= ? AND D.DATALANCAMENTO < ? AND "
                                 "D.VALOR <> 0 AND " +
                                     Efetivado + " ORDER BY 1",
                                 {p_.empresa, p_.plano, p_.inicio, fimMais1_});
        QStringList centros;
        while (c.next())
            if (!AparadoSped(c.field(0)).isEmpty()) centros << SemFimBrancosSped(c.field(0));
        for (const QString& centro : centros) {
            // A name that could not be read stops the file rather than leave it blank.
            const ComAvisos<QString> nome = accounting::ObtemDescricaoCentro(p_.empresa, "", centro);
            nome.avisos.relancaFalha();
            reg("I100", {{"DT_ALT", dma(p_.fim)}, {"COD_CCUS", centro}, {"CCUS", nome.valor}}, centro);
        }
    }

    // An account's balance carried from one month to the next.
    struct SaldoLevado {
        QByteArray conta;
        Money saldo;
    };

    // The balances the period's first month opens with when it has no stored
    // rows (a quiet month nobody closed): the closings of the latest month
    // before it with rows; with none, the openings of the period's first month
    // with rows, held since the book's start. `mesContas_` is the first month
    // whose rows the book stands on (its chart's "used accounts").
    void saldosDeAbertura() {
        mesContas_ = mesIni_;
        db::Cursor c = b_.cursor("SELECT MIN(MES) FROM SALDOCONTABIL WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND "
                                 "MES >= ? AND MES < ?",
                                 {p_.empresa, p_.plano, mesIni_, mesFimMais1_});
        const QDate primeiro = c.next() && !c.field(0).isNull() ? inicioDoMes(c.field(0).toDate()) : QDate();
        if (primeiro == mesIni_) return;
        db::Cursor a = b_.cursor("SELECT MAX(MES) FROM SALDOCONTABIL WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND MES < ?",
                                 {p_.empresa, p_.plano, mesIni_});
        const QDate antes = a.next() && !a.field(0).isNull() ? inicioDoMes(a.field(0).toDate()) : QDate();
        if (!antes.isValid() && !primeiro.isValid()) return;
        const QDate mes = antes.isValid() ? antes : primeiro;
        if (antes.isValid()) mesContas_ = antes;
        db::Cursor s = b_.cursor("SELECT CODIGOCONTA, SALDOANTERIOR, DEBITO, CREDITO FROM SALDOCONTABIL WHERE "
                                 "CODIGOEMP = ? AND CODIGOPLANO = ? AND MES >= ? AND MES < ? ORDER BY CODIGOCONTA",
                                 {p_.empresa, p_.plano, mes, mes.addMonths(1)});
        while (s.next()) {
            const Money ant = valorDe(s.field(1));
            const Money saldo = antes.isValid() ? ant + valorDe(s.field(2)) - valorDe(s.field(3)) : ant;
            abertura_.push_back({s.field(0).toString().trimmed().toUtf8(), saldo});
        }
        ultimoGravado_ = antes;
    }

    static QDate inicioDoMes(const QDate& d) { return d.isValid() ? QDate(d.year(), d.month(), 1) : d; }

    // One month's I150: a period that starts or ends inside a month (a special
    // situation) cuts its first and last months to it.
    void i150(const QDate& mes) {
        reg("I150", {{"DT_INI", dma(std::max(mes, p_.inicio))},
                     {"DT_FIN", dma(std::min(mes.addMonths(1).addDays(-1), p_.fim))}});
    }

    void i155(QByteArrayView codigoLido, const Money& ant, const Money& deb, const Money& cre) {
        static const QString i155 = QStringLiteral("I155");
        auto dcBytes = [](const Money& m) { return QByteArrayView(m.isNegative() ? "C" : "D"); };
        const Money fim = ant - cre + deb;
        QByteArray& t = linhaSaldo_; // the line's account and amounts in bytes, one after another
        t.resize(0);
        mascara_.acrescenta(codigoLido, t);
        qsizetype fins[5] = {t.size()};
        bool simples = ascii(t);
        const Money valores[] = {ant.abs(), deb, cre, fim.abs()};
        for (int v = 0; v < 4 && simples; ++v) {
            simples = AcrescentaValorSimplesSped(valores[v], t);
            fins[v + 1] = t.size();
        }
        if (simples) {
            const QByteArrayView b(t);
            auto campo = [&](int v) { return b.sliced(fins[v], fins[v + 1] - fins[v]); };
            regBytes(i155, {{"COD_CTA", b.first(fins[0])},
                            {"VL_SLD_INI", campo(0)},
                            {"IND_DC_INI", dcBytes(ant)},
                            {"VL_DEB", campo(1)},
                            {"VL_CRED", campo(2)},
                            {"VL_SLD_FIN", campo(3)},
                            {"IND_DC_FIN", dcBytes(fim)}});
            return;
        }
        const QString codigo = QString::fromUtf8(codigoLido);
        reg(i155,
            {{"COD_CTA", conta(codigo)},
             {"VL_SLD_INI", valor(ant.abs(), i155, codigo)},
             {"IND_DC_INI", dc(ant)},
             {"VL_DEB", valor(deb, i155, codigo)},
             {"VL_CRED", valor(cre, i155, codigo)},
             {"VL_SLD_FIN", valor(fim.abs(), i155, codigo)},
             {"IND_DC_FIN", dc(fim)}},
            codigo);
    }

    // A stored month that does not open with the closings of the month before
    // was built before that month changed (its closing undone and a batch
    // effectuated since): the closing of the last month with rows before it
    // carries them again.
    [[noreturn]] void saldosDesatualizados(const QDate& mes, QByteArrayView codigo, const Money& abre, const Money& antes) {
        const QDate fechar = ultimoGravado_.isValid() ? ultimoGravado_ : mes.addMonths(-1);
        const auto br = [](const Money& m) { return m.abs().toBr(2) + " " + dc(m); };
        throw ErroRegistro(QString::fromUtf8("Os saldos de %1 não começam pelos saldos finais do mês anterior (conta "
                                             "%2: saldo inicial %3, o mês anterior termina com %4). Feche o mês %5 "
                                             "de novo e gere o arquivo.")
                               .arg(mes.toString("MM/yyyy"), conta(QString::fromUtf8(codigo)).trimmed(), br(abre),
                                    br(antes), fechar.toString("MM/yyyy")));
    }

    // Every month of the period: its stored rows, or, in a month without them
    // (quiet, nobody closed the month before), the closings of the month
    // before carried with no movement. A stored month opens with the month
    // before's closings, or the book is refused naming the month to close.
    void saldos() {
        db::TextReader c(b_,
                         "SELECT MES, CODIGOCONTA, SALDOANTERIOR, DEBITO, CREDITO FROM SALDOCONTABIL WHERE "
                         "CODIGOEMP = ? AND CODIGOPLANO = ? AND MES >= ? AND MES < ? ORDER BY MES, CODIGOCONTA",
                         {p_.empresa, p_.plano, mesIni_, mesFimMais1_});
        std::vector<SaldoLevado> fechou = std::move(abertura_), fecha; // the month before's closings, this month's
        QHash<QByteArray, Money> aAbrir;                               // the month before's non-zero closings not yet met in this month
        QDate mes, proximo = mesIni_;                                  // the stored month being written, the next month without its I150
        const auto levaAte = [&](const QDate& ate) {
            for (; proximo < ate; proximo = proximo.addMonths(1)) {
                i150(proximo);
                // Zero balances are not carried, unless every one is (an I150 holds at least one I155).
                const bool algum = std::any_of(fechou.begin(), fechou.end(), [](const SaldoLevado& s) { return !s.saldo.isZero(); });
                for (const SaldoLevado& s : fechou)
                    if (!algum || !s.saldo.isZero()) i155(s.conta, s.saldo, Money(), Money());
            }
        };
        const auto fechaMes = [&] {
            if (!mes.isValid()) return;
            if (!aAbrir.isEmpty()) {
                const QList<QByteArray> faltam = aAbrir.keys();
                const QByteArray primeira = *std::min_element(faltam.begin(), faltam.end());
                saldosDesatualizados(mes, primeira, Money(), aAbrir.value(primeira));
            }
            fechou = std::move(fecha);
            fecha.clear();
            ultimoGravado_ = mes;
        };
        while (c.next()) {
            const QDate m = accounting::DataLida(c.text(0));
            const QDate primeiro(m.year(), m.month(), 1);
            const QByteArrayView codigoLido = c.text(1).trimmed();
            if (primeiro != mes) {
                fechaMes();
                levaAte(primeiro);
                mes = primeiro;
                proximo = mes.addMonths(1);
                i150(mes);
                aAbrir.clear();
                // The period's first month opens the book: nothing of it to hold against.
                if (mes > mesIni_)
                    for (const SaldoLevado& s : fechou)
                        if (!s.saldo.isZero()) aAbrir.insert(s.conta, s.saldo);
            }
            const Money ant = accounting::ValorLido(c.text(2)), deb = accounting::ValorLido(c.text(3)),
                        cre = accounting::ValorLido(c.text(4));
            if (mes > mesIni_) {
                const auto it = aAbrir.find(QByteArray::fromRawData(codigoLido.data(), codigoLido.size()));
                const Money antes = it == aAbrir.end() ? Money() : *it;
                if (it != aAbrir.end()) aAbrir.erase(it);
                if (antes != ant) saldosDesatualizados(mes, codigoLido, ant, antes);
            }
            fecha.push_back({codigoLido.toByteArray(), ant + deb - cre});
            i155(codigoLido, ant, deb, cre);
        }
        fechaMes();
        levaAte(mesFimMais1_);
    }

    // An entry line of the open group: its texts in UTF-8 one after another in
    // the group's buffer, each ending where the next begins.
    struct LinhaLancamento {
        qsizetype conta, centro, sinal, linha, arquivo, fim;
        int historico; // among the batch's histories; -1: none
        Money valor;
        bool ascii; // every text plain ASCII: the record goes out as bytes
    };
    // One batch's histories: each entry line's history lines joined, in UTF-8.
    struct Historico {
        qsizetype linha, texto, fim; // in historicos_
        bool ascii;
    };

    // The batch's histories from `h` (ordered by batch, line and history
    // line), while its batch is `lote`; `h` is left on the next batch.
    void leHistoricos(db::TextReader& h, bool& temH, QByteArrayView lote) {
        historicos_.resize(0);
        historico_.clear();
        porLinha_.clear();
        for (; temH && SemFim(h.text(0)) == lote; temH = h.next()) {
            const QByteArrayView linha = SemFim(h.text(1));
            if (historico_.empty() ||
                QByteArrayView(historicos_).sliced(historico_.back().linha, historico_.back().texto - historico_.back().linha) != linha) {
                if (!historico_.empty()) historico_.back().fim = historicos_.size();
                const qsizetype inicio = historicos_.size();
                historicos_.append(linha);
                historico_.push_back({inicio, historicos_.size(), historicos_.size(), true});
            }
            if (h.isNull(2)) continue;
            // A full line keeps its blanks; a shorter one ends in one.
            const QByteArrayView lido = h.text(2);
            if (ascii(lido)) {
                const QByteArrayView aparado = lido.trimmed();
                if (aparado.size() == 50) historicos_.append(lido);
                else historicos_.append(aparado).append(' ');
            } else {
                const QString texto = QString::fromUtf8(lido), aparado = texto.trimmed();
                historicos_.append((aparado.size() == 50 ? texto : aparado + u' ').toUtf8());
                historico_.back().ascii = false;
            }
        }
        if (!historico_.empty()) historico_.back().fim = historicos_.size();
        porLinha_.reserve(qsizetype(historico_.size()));
        for (int i = 0; i < int(historico_.size()); ++i) {
            const Historico& x = historico_[size_t(i)];
            porLinha_.insert(QByteArrayView(historicos_).sliced(x.linha, x.texto - x.linha), i);
        }
    }

    void lancamentos() {
        // The lines alone, in the file's order; their batches' state and
        // histories come from two reads of their own, taken while this one is
        // open (the same moment of the data), instead of a search per line.
        db::TextReader c(b_,
                         "SELECT D.CODIGOLOTE, D.DATALANCAMENTO, D.SINAL, D.CODIGOCONTA, D.LINHALOTE, D.VALOR, "
                         "D.CODIGOCENTRO FROM LOTEDETALHE D WHERE D.CODIGOEMP = ? AND D.CODIGOPLANO = ? AND "
                         "D.DATALANCAMENTO >= ? AND D.DATALANCAMENTO < ? AND D.VALOR <> 0 ORDER BY D.CODIGOLOTE, "
                         "D.DATALANCAMENTO, D.SINAL, D.CODIGOCONTA, D.LINHALOTE",
                         {p_.empresa, p_.plano, p_.inicio, fimMais1_});
        if (!c.next()) return;
        // The effectuated batches with lines in the period, by code.
        const QString lotes = "FROM LOTECONTABIL B WHERE B.CODIGOEMP = ? AND B.CODIGOPLANO = ? AND B.PROCESSADO = 'S' AND "
                              "EXISTS (SELECT 1 FROM LOTEDETALHE D WHERE D.CODIGOEMP = B.CODIGOEMP AND "
                              "D.CODIGOPLANO = B.CODIGOPLANO AND D.CODIGOLOTE = B.CODIGOLOTE AND D.LINHALOTE IS NOT NULL "
                              "AND D.DATALANCAMENTO >= ? AND D.DATALANCAMENTO < ? AND D.VALOR <> 0)";
        QHash<QByteArray, bool> encerramentos; // an effectuated batch: whether it is the annual closing
        {
            db::TextReader b(b_, "SELECT B.CODIGOLOTE, B.LOTEENCANUAL " + lotes, {p_.empresa, p_.plano, p_.inicio, fimMais1_});
            while (b.next()) encerramentos.insert(SemFim(b.text(0)).toByteArray(), b.text(1).trimmed() == "S");
        }
        // Their histories, in the lines' batch order.
        db::TextReader h(b_,
                         "SELECT H.CODIGOLOTE, H.LINHALOTE, H.HISTORICO FROM LOTEHISTORICO H WHERE H.CODIGOEMP = ? AND "
                         "H.CODIGOPLANO = ? AND H.CODIGOLOTE IN (SELECT B.CODIGOLOTE " +
                             lotes + ") ORDER BY H.CODIGOLOTE, H.LINHALOTE, H.LINHAHISTORICO",
                         {p_.empresa, p_.plano, p_.empresa, p_.plano, p_.inicio, fimMais1_});
        bool temH = h.next();
        const accounting::MascaraConta mascara;
        // One batch-and-date group at a time.
        std::vector<LinhaLancamento> grupo;
        QByteArray textos; // the group's lines' texts
        QString loteAnterior;
        QByteArray loteLido, dataLida, loteDoPasseio; // the group's texts as read; the batch walked
        QDate data;
        bool encAnual = false, efetivado = false, primeira = true, passeio = false;
        int nData = 0;
        auto fecha = [&] {
            if (grupo.empty()) return;
            fechaGrupo(grupo, textos, loteLido, loteAnterior, nData, data, encAnual);
            grupo.clear();
            textos.resize(0);
        };
        do {
            const QByteArrayView loteAqui = c.text(0), dataAqui = c.text(1), linhaAqui = c.text(4);
            if (!passeio || SemFim(loteAqui) != QByteArrayView(loteDoPasseio)) {
                // The group open holds places among its batch's histories.
                fecha();
                passeio = true;
                loteDoPasseio = SemFim(loteAqui).toByteArray();
                const auto e = encerramentos.constFind(loteDoPasseio);
                efetivado = e != encerramentos.cend();
                encAnual = efetivado && *e;
                leHistoricos(h, temH, loteDoPasseio);
            }
            if (!efetivado) continue;
            // The group is the batch and the day (the stored time of day aside).
            const bool mesmoDia = !primeira && (dataAqui == QByteArrayView(dataLida) || accounting::DataLida(dataAqui) == data);
            if (primeira || loteAqui != QByteArrayView(loteLido) || !mesmoDia) {
                fecha();
                primeira = false;
                loteLido = loteAqui.toByteArray();
                dataLida = dataAqui.toByteArray();
                data = accounting::DataLida(dataAqui);
            }
            LinhaLancamento l;
            l.conta = textos.size();
            mascara.acrescenta(c.text(3).trimmed(), textos);
            l.centro = textos.size();
            if (centros()) {
                const QByteArrayView centro = SemFim(c.text(6));
                if (!soBrancos(centro)) textos.append(centro);
            }
            l.sinal = textos.size();
            textos.append(c.text(2).trimmed());
            l.linha = textos.size();
            textos.append(linhaAqui);
            l.arquivo = textos.size();
            // Batch and line as their columns hold them, whatever the server pads.
            if (ascii(loteAqui) && ascii(linhaAqui)) {
                textos.append(loteAqui);
                if (loteAqui.size() < 10) textos.append(10 - loteAqui.size(), ' ');
                textos.append(linhaAqui);
                if (linhaAqui.size() < 5) textos.append(5 - linhaAqui.size(), ' ');
            } else {
                textos.append((QString::fromUtf8(loteAqui).leftJustified(10) + QString::fromUtf8(linhaAqui).leftJustified(5)).toUtf8());
            }
            l.fim = textos.size();
            l.valor = accounting::ValorLido(c.text(5));
            const auto x = porLinha_.constFind(SemFim(linhaAqui));
            l.historico = x == porLinha_.cend() ? -1 : *x;
            l.ascii = ascii(loteAqui) && ascii(QByteArrayView(textos).sliced(l.conta, l.fim - l.conta));
            grupo.push_back(l);
        } while (c.next());
        fecha();
        // Every history read belongs to a batch the lines named: else the two
        // reads saw different data.
        if (temH)
            throw ErroRegistro(QString::fromUtf8("Os lançamentos mudaram durante a geração do arquivo (lote %1). Gere o arquivo novamente.")
                                   .arg(QString::fromUtf8(SemFim(h.text(0)))));
    }

    // The I200 of a batch-and-date group and the I250 of its lines.
    void fechaGrupo(const std::vector<LinhaLancamento>& grupo, const QByteArray& textos, const QByteArray& loteLido,
                    QString& loteAnterior, int& nData, const QDate& data, bool encAnual) {
        static const QString i200 = QStringLiteral("I200"), i250 = QStringLiteral("I250");
        const QString lote = QString::fromUtf8(loteLido);
        Money deb, cre;
        for (const LinhaLancamento& l : grupo)
            (QByteArrayView(textos).sliced(l.sinal, l.linha - l.sinal) == "D" ? deb : cre) += l.valor;
        QString numero = lote.trimmed();
        if (lote == loteAnterior) numero += " " + QString::number(++nData);
        else nData = 0;
        loteAnterior = lote;
        const Money total = cre.isZero() ? deb : cre;
        const QByteArrayView tipo = encAnual ? "E" : "N";
        char dia[8];
        numeroBytes_.resize(0);
        valorBytes_.resize(0);
        if (ascii(loteLido) && DmaDigitos(data, dia) && AcrescentaValorSimplesSped(total, valorBytes_)) {
            numeroBytes_ = numero.toLatin1();
            regBytes(i200, {{"NUM_LCTO", numeroBytes_},
                            {"DT_LCTO", QByteArrayView(dia, 8)},
                            {"VL_LCTO", valorBytes_},
                            {"IND_LCTO", tipo}});
        } else {
            reg(i200,
                {{"NUM_LCTO", numero},
                 {"DT_LCTO", dma(data)},
                 {"VL_LCTO", valor(total, i200, "lote " + lote.trimmed())},
                 {"IND_LCTO", QString::fromLatin1(tipo)}},
                numero);
        }
        const QByteArrayView t(textos);
        for (const LinhaLancamento& l : grupo) {
            const auto campo = [&](qsizetype ini, qsizetype fim) { return t.sliced(ini, fim - ini); };
            const Historico* hist = l.historico < 0 ? nullptr : &historico_[size_t(l.historico)];
            const QByteArrayView historico =
                hist ? QByteArrayView(historicos_).sliced(hist->texto, hist->fim - hist->texto) : QByteArrayView();
            valorBytes_.resize(0);
            if (l.ascii && (!hist || hist->ascii) && AcrescentaValorSimplesSped(l.valor, valorBytes_)) {
                regBytes(i250, {{"COD_CTA", campo(l.conta, l.centro)},
                                {"COD_CCUS", campo(l.centro, l.sinal)},
                                {"VL_DC", valorBytes_},
                                {"IND_DC", campo(l.sinal, l.linha)},
                                {"NUM_ARQ", campo(l.arquivo, l.fim)},
                                {"HIST", soBrancos(historico) ? QByteArrayView("SEM HISTORICO") : historico}});
                continue;
            }
            const QString arquivo = QString::fromUtf8(campo(l.arquivo, l.fim)), h = QString::fromUtf8(historico);
            const bool semTexto = std::all_of(h.cbegin(), h.cend(), [](QChar ch) { return ch.isSpace(); });
            // A refusal names the batch and line in words, not as the padded column.
            const QString onde = OndeLancamento(lote, QString::fromUtf8(campo(l.linha, l.arquivo)));
            reg(i250,
                {{"COD_CTA", QString::fromUtf8(campo(l.conta, l.centro))},
                 {"COD_CCUS", QString::fromUtf8(campo(l.centro, l.sinal))},
                 {"VL_DC", valor(l.valor, i250, onde)},
                 {"IND_DC", QString::fromUtf8(campo(l.sinal, l.linha))},
                 {"NUM_ARQ", arquivo},
                 {"HIST", semTexto ? QStringLiteral("SEM HISTORICO") : h}},
                onde);
        }
    }

    void balancetesDiarios() {
        db::Cursor c = b_.cursor("SELECT D.DATALANCAMENTO, D.CODIGOCONTA, D.SINAL, SUM(D.VALOR) FROM LOTEDETALHE D "
                                 "WHERE D.CODIGOEMP = ? AND D.CODIGOPLANO = ? AND D.DATALANCAMENTO >= ? AND "
                                 "D.DATALANCAMENTO < ? AND D.VALOR <> 0 AND " +
                                     Efetivado +
                                     " GROUP BY D.DATALANCAMENTO, D.CODIGOCONTA, D.SINAL ORDER BY 1, 2, 3",
                                 {p_.empresa, p_.plano, p_.inicio, fimMais1_});
        QDate dia;
        QString codigo;
        Money deb, cre;
        auto fecha = [&] {
            if (codigo.isNull()) return;
            reg("I310",
                {{"COD_CTA", conta(codigo)},
                 {"VAL_DEBD", valor(deb, "I310", codigo)},
                 {"VAL_CREDD", valor(cre, "I310", codigo)}},
                codigo);
            codigo = QString();
            deb = cre = Money();
        };
        while (c.next()) {
            const QDate d = c.field(0).toDate();
            const QString k = AparadoSped(c.field(1));
            if (d != dia || k != codigo) fecha();
            if (d != dia) {
                dia = d;
                reg("I300", {{"DT_BCTE", dma(dia)}});
            }
            codigo = k;
            (AparadoSped(c.field(2)) == "D" ? deb : cre) += valorDe(c.field(3));
        }
        fecha();
    }

    void antesDoEncerramento() {
        // The result as it stood when the closing batch took it, whatever the period's end.
        reg("I350", {{"DT_RES", dma(dataEncerramento_)}});
        for (const SaldoAntesEncerramento& s : SaldosAntesDoEncerramentoSped(b_, p_.empresa, p_.plano, dataEncerramento_))
            reg("I355",
                {{"COD_CTA", conta(s.codigo)}, {"VL_CTA", valor(s.saldo.abs(), "I355", s.codigo)}, {"IND_DC", dc(s.saldo)}},
                s.codigo);
    }

    void razaoAuxiliar();

    void blocoJ() {
        reg("J001", {{"IND_DAD", "0"}});
        if (encerramento_ && livro("J005")) demonstracoes();
        // A substitute book carries the verification term that justifies it.
        if (p_.indFinalidade > 0 && registros_.contains("J801"))
            reg("J801", {{"TIPO_DOC", "001"}, {"DESC_RTF", QString::fromUtf8("Termo de Verificação para Fins de Substituição")}, {"COD_MOT_SUBS", p_.motivoSubstituicao.trimmed()}, {"ARQ_RTF", TermoVerificacaoRtf(p_.termoVerificacao)}, {"IND_FIM_RTF", "J801FIM"}},
                "J801");
        reg("J900",
            {{"DNRC_ENCER", "TERMO DE ENCERRAMENTO"},
             {"NUM_ORD", p_.numeroTermo.trimmed()},
             {"NAT_LIVRO", natureza_},
             {"NOME", e_[0].trimmed()},
             {"QTD_LIN", a_.marcador("linhas")},
             {"DT_INI_ESCR", dma(p_.inicio)},
             {"DT_FIN_ESCR", dma(p_.fim)}},
            p_.numeroTermo.trimmed());
        const QString qual = e_[12].trimmed();
        const QString crc = TextoCortado(e_[13].trimmed(), 11).trimmed();
        const QString email = TextoCortado(e_[14].trimmed(), 60).trimmed();
        const QString fone = TextoCortado(e_[15].trimmed(), 11).trimmed();
        const QString seq = e_[17].trimmed();
        const QString dataCrc = seq.isEmpty() || !lt_.tem(EntradaValidadeCrc) ? QString() : dma(p_.validadeCrc);
        reg("J930",
            {{"IDENT_NOM", e_[9].trimmed()},
             {"IDENT_CPF_CNPJ", e_[10].trimmed()},
             {"IDENT_CPF", e_[10].trimmed()},
             {"IDENT_QUALIF", lt_.qualificacaoComoGravada ? e_[11] : semFim(e_[11])},
             {"COD_ASSIN", qual},
             {"IND_CRC", crc},
             {"EMAIL", email},
             {"FONE", fone},
             {"UF_CRC", e_[16].trimmed()},
             {"NUM_SEQ_CRC", seq},
             {"DT_CRC", dataCrc},
             // The accountant is never the company's legal responsible.
             {"IND_RESP_LEGAL", "N"}},
            e_[9].trimmed());
        for (const SignatarioSped& t : SignatariosSped(b_, p_.empresa))
            reg("J930",
                {{"IDENT_NOM", t.nome},
                 {"IDENT_CPF_CNPJ", t.documento()},
                 {"IDENT_CPF", t.cpf},
                 {"IDENT_QUALIF", lt_.qualificacaoComoGravada ? t.descricaoComoGravada : t.descricao},
                 {"COD_ASSIN", t.qualificacao},
                 {"EMAIL", t.email},
                 {"IND_RESP_LEGAL", t.respLegal ? "S" : "N"}},
                t.nome);
        // The substitution term is signed by the accountant responsible for the
        // verification term: the manual takes only 910 or 920 in its code.
        if (p_.indFinalidade > 0 && registros_.contains("J932"))
            reg("J932",
                {{"IDENT_NOM_T", e_[9].trimmed()},
                 {"IDENT_CPF_CNPJ_T", e_[10].trimmed()},
                 {"IDENT_QUALIF_T", semFim(e_[11])},
                 {"COD_ASSIN_T", "910"},
                 {"IND_CRC_T", crc},
                 {"EMAIL_T", email},
                 {"FONE_T", fone},
                 {"UF_CRC_T", e_[16].trimmed()},
                 {"NUM_SEQ_CRC_T", seq},
                 {"DT_CRC_T", dataCrc}},
                e_[9].trimmed());
        if ((!p_.auditorNome.trimmed().isEmpty() || !p_.auditorRegistro.trimmed().isEmpty()) &&
            registros_.contains("J935"))
            reg("J935", {{"NI_CPF_CNPJ", p_.auditorDocumento},
                         {"NOME_AUDITOR_FIRMA", p_.auditorNome.trimmed()},
                         {"NOME_AUDITOR", p_.auditorNome.trimmed()},
                         {"COD_CVM_AUDITOR", p_.auditorRegistro.trimmed()}});
        a_.fechaBloco("J990");
    }

    // Whether the user prepared the income statement's lines for the period's
    // end under the chosen referential chart ("00" without one).
    bool temLinhasJ150() {
        db::Cursor c = b_.cursor("SELECT COUNT(*) FROM TFRegEspecifico WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND "
                                 "ARQUIVO = 'SPEDC' AND CODIGOPLANOREF = ? AND REGISTRO = 'J150' AND PERIODO = ?",
                                 {p_.empresa, p_.plano, planoRef_, p_.fim.toString("yyyyMM")});
        return c.next() && c.field(0).toInt() > 0;
    }

    // The income statement from the chart when no lines were prepared: the
    // result accounts of grades 1 to 4, each the sum of its analytic accounts'
    // balances before the closing batch, in code order. The statement has one
    // line of level 1 (the authority accepts no other): the chart's result
    // account of grade 1 when it has one, else the period's result, a total
    // line above them all, each account one level below its grade.
    void resultadoDoPlano() {
        const std::vector<SaldoAntesEncerramento> saldos =
            SaldosAntesDoEncerramentoSped(b_, p_.empresa, p_.plano, dataEncerramento_);
        db::Cursor c = b_.cursor("SELECT CODIGOCONTA, DESCRICAO, GRUPO, GRAU FROM PLANODETALHE WHERE CODIGOEMP = ? AND "
                                 "CODIGOPLANO = ? AND RESULTADO = 'S' AND GRAU IN ('1', '2', '3', '4') "
                                 "ORDER BY CODIGOCONTA, GRAU",
                                 {p_.empresa, p_.plano});
        struct Linha {
            QString codigo, descricao, grupo;
            int grau;
            Money total;
        };
        std::vector<Linha> linhas;
        Money resultado;
        int raizes = 0;
        while (c.next()) {
            Linha l{AparadoSped(c.field(0)), SemFimBrancosSped(c.field(1)), AparadoSped(c.field(2)),
                    AparadoSped(c.field(3)).toInt(), Money()};
            bool algum = false;
            for (const SaldoAntesEncerramento& x : saldos)
                if (x.codigo.startsWith(l.codigo)) {
                    l.total += x.saldo;
                    algum = true;
                }
            if (!algum) continue;
            if (l.grau == 1) {
                ++raizes;
                resultado += l.total;
            }
            linhas.push_back(l);
        }
        const bool acima = raizes > 1;
        int ordem = 0;
        auto linha = [&](const QString& codigo, const QString& agl, const QString& tipo, int nivel,
                         const QString& sup, const QString& descricao, const QString& grupo, const Money& total) {
            const QString dre = grupo == "Receita" ? "R" : grupo == "Despesa" ? "D"
                                                       : total.isNegative()   ? "R"
                                                                              : "D";
            const QString v = valor(total.abs(), "J150", codigo);
            reg("J150",
                {{"NU_ORDEM", QString::number(++ordem)},
                 {"COD_AGL", agl},
                 {"IND_COD_AGL", tipo},
                 {"NIVEL_AGL", QString::number(nivel)},
                 {"COD_AGL_SUP", sup},
                 {"DESCR_COD_AGL", descricao},
                 {"VL_CTA_FIN", v},
                 {"VL_CTA", v},
                 {"IND_DC_CTA_FIN", dc(total)},
                 {"IND_DC_CTA", dc(total)},
                 {"IND_GRP_DRE", dre},
                 {"IND_VL", dre}},
                codigo);
        };
        if (acima)
            linha(ResultadoDoPeriodo, ResultadoDoPeriodo, "T", 1, QString(),
                  QString::fromUtf8("RESULTADO DO PERÍODO"), QString(), resultado);
        for (const Linha& l : linhas)
            linha(l.codigo, conta(l.codigo), l.grau <= 3 ? "T" : "D", l.grau + (acima ? 1 : 0),
                  acima && l.grau == 1 ? ResultadoDoPeriodo : paiPorGrau(l.codigo, l.grau), l.descricao, l.grupo,
                  l.total);
    }
    // The first month of the fiscal year the book ends in: January, or the
    // book's own start when it starts the company's period (its opening, or
    // the event that made it) or lies in an earlier year.
    QDate inicioDoExercicio() const {
        if (p_.indSitIniPer == 1 || p_.indSitIniPer == 2) return mesIni_;
        return std::min(mesIni_, QDate(p_.fim.year(), 1, 1));
    }
    // The code of the line above the chart's result accounts: no account's.
    static inline const QString ResultadoDoPeriodo = QStringLiteral("RESULTADO");

    static QString semFim(QString s) {
        while (s.endsWith(' ')) s.chop(1);
        return s;
    }

    void demonstracoes() {
        reg("J005", {{"DT_INI", dma(p_.inicio)}, {"DT_FIN", dma(p_.fim)}, {"ID_DEM", "1"}});
        // Layout 1's balance sheet is the end month's alone. The others open at
        // the fiscal year's start: the income statement beside it (J150, as
        // I355) is the year's result before its closing, so a book that starts
        // after January (its last month alone) would otherwise open with that
        // result outside both sides and not balance.
        const QDate deMes = lt_.j100MesFinal ? QDate(p_.fim.year(), p_.fim.month(), 1) : inicioDoExercicio();
        // Balances summed over the months from there, whatever years they span.
        db::Cursor c = b_.cursor(
            "SELECT P.CODIGOCONTA, P.DESCRICAO, P.GRUPO, P.GRAU, "
            "SUM(CASE WHEN S.MES < ? THEN S.SALDOANTERIOR ELSE 0 END), SUM(S.DEBITO), SUM(S.CREDITO) "
            "FROM PLANODETALHE P JOIN SALDOCONTABIL S ON S.CODIGOEMP = P.CODIGOEMP AND S.CODIGOPLANO = "
            "P.CODIGOPLANO AND SUBSTR(S.CODIGOCONTA, 1, LENGTH(RTRIM(P.CODIGOCONTA))) = RTRIM(P.CODIGOCONTA) "
            "AND S.MES >= ? AND S.MES < ? WHERE P.CODIGOEMP = ? AND P.CODIGOPLANO = ? AND "
            "(" +
                QString(balancoPeloGrupo() ? "COALESCE(RTRIM(P.RESULTADO), 'N') <> 'S' AND RTRIM(P.GRUPO) IN ('Ativo', "
                                             "'Passivo', 'Passivo PL')"
                                           : "P.CODIGOCONTA LIKE '1%' OR P.CODIGOCONTA LIKE '2%'") +
                ") AND P.GRAU IN ('1', '2', '3', '4') "
                "GROUP BY P.CODIGOCONTA, P.DESCRICAO, P.GRUPO, P.GRAU ORDER BY P.CODIGOCONTA, P.GRAU",
            {deMes.addMonths(1), deMes, mesFimMais1_, p_.empresa, p_.plano});
        while (c.next()) {
            const QString codigo = AparadoSped(c.field(0));
            const int grau = AparadoSped(c.field(3)).toInt();
            const Money ini = valorDe(c.field(4));
            const Money fim = ini - valorDe(c.field(6)) + valorDe(c.field(5));
            reg("J100",
                {{"COD_AGL", conta(codigo)},
                 {"IND_COD_AGL", grau <= 3 ? "T" : "D"},
                 {"NIVEL_AGL", QString::number(grau)},
                 {"COD_AGL_SUP", paiPorGrau(codigo, grau)},
                 // Older layouts take the group from the code's first digit, in the manual's letters.
                 {"IND_GRP_BAL", lt_.grupoPeloCodigo ? QString(codigo.startsWith('1') ? "A" : "P")
                                                     : AparadoSped(c.field(2)).toUpper().left(1)},
                 // Without the blanks that fill the column: the embedded database
                 // keeps them as stored, the server's driver does not give them.
                 {"DESCR_COD_AGL", SemFimBrancosSped(c.field(1))},
                 {"VL_CTA_INI", valor(ini.abs(), "J100", codigo)},
                 {"IND_DC_CTA_INI", dc(ini)},
                 {"VL_CTA_FIN", valor(fim.abs(), "J100", codigo)},
                 {"IND_DC_CTA_FIN", dc(fim)},
                 {"VL_CTA", valor(fim.abs(), "J100", codigo)},
                 {"IND_DC_BAL", dc(fim)},
                 {"IND_DC_BAL_INI", dc(ini)}},
                codigo);
        }
        db::Cursor j = b_.cursor(
            "SELECT SEQUENCIA, CODIGOCONTAAGL, TOTAL, GRAU, CODIGOCONTAAGLSUP, DESCRICAO, VALORANT, SINALANT, VALOR, "
            "SINAL, TIPOVALOR, NOTAREF, TIPOVALORANT FROM TFRegEspecifico WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND "
            "ARQUIVO = 'SPEDC' AND CODIGOPLANOREF = ? AND REGISTRO = 'J150' AND PERIODO = ? ORDER BY SEQUENCIA",
            {p_.empresa, p_.plano, planoRef_, p_.fim.toString("yyyyMM")});
        if (!j150Preparado_) return resultadoDoPlano();
        while (j.next()) {
            const QString seq = SemFimBrancosSped(j.field(0));
            const QString anterior = AparadoSped(j.field(12));
            reg("J150",
                {{"NU_ORDEM", seq},
                 {"COD_AGL", SemFimBrancosSped(j.field(1))},
                 {"IND_COD_AGL", AparadoSped(j.field(2)) == "S" ? "T" : "D"},
                 {"NIVEL_AGL", AparadoSped(j.field(3))},
                 {"COD_AGL_SUP", SemFimBrancosSped(j.field(4))},
                 {"DESCR_COD_AGL", SemFimBrancosSped(j.field(5))},
                 {"VL_CTA_INI_", valor(valorDe(j.field(6)), "J150", seq)},
                 {"IND_DC_CTA_INI", AparadoSped(j.field(7))},
                 {"VL_CTA_FIN", valor(valorDe(j.field(8)), "J150", seq)},
                 {"VL_CTA", valor(valorDe(j.field(8)), "J150", seq)},
                 {"IND_DC_CTA", AparadoSped(j.field(9))},
                 {"IND_VL", AparadoSped(j.field(10))},
                 {"VL_CTA_ULT_DRE", anterior.isEmpty() ? QString() : valor(valorDe(j.field(6)), "J150", seq)},
                 {"IND_VL_ULT_DRE", anterior},
                 {"IND_DC_CTA_FIN", AparadoSped(j.field(9))},
                 {"IND_GRP_DRE", AparadoSped(j.field(10))},
                 {"NOTA_EXP_REF", SemFimBrancosSped(j.field(11))}},
                seq);
        }
    }

    db::Database& b_;
    const ParametrosEcd& p_;
    const LeiauteEcd& lt_;
    QChar letra_;
    QSet<QString> registros_;
    QHash<QString, QStringList> campos_;
    ArquivoRegistros a_;
    QStringList e_; // the company, its parameters and accountant
    QDate dataReg_, mesIni_, mesFimMais1_, fimMais1_;
    // The balances: the closings the first month opens with when it has no
    // rows, the first month whose rows the book stands on, the last month
    // written from its rows; an I155's bytes.
    std::vector<SaldoLevado> abertura_;
    QDate mesContas_, ultimoGravado_;
    const accounting::MascaraConta mascara_;
    QByteArray linhaSaldo_;
    QDate dataEncerramento_; // the closing batch's date, when the period holds one
    QString planoRef_, natureza_;
    LargurasGrau L_{0, 0, 0, 0, 0};
    bool encerramento_ = false;
    bool j150Preparado_ = false; // the income statement's lines were prepared for the period
    QHash<QString, Registro> registrosVistos_;
    Registro* atual_ = nullptr; // the last code's, valid until another code is first seen
    QString codigoAtual_;
    std::vector<QByteArrayView> ordenados_; // a byte record's fields in the layout's order
    // The batch walked: its histories and where each line's is.
    QByteArray historicos_;
    std::vector<Historico> historico_;
    QHash<QByteArrayView, int> porLinha_;
    QByteArray numeroBytes_, valorBytes_; // a record's texts made in bytes
};

// The auxiliary ledger: the declared columns, then per analytic account one
// line per history line and one total per month.
void Escritor::razaoAuxiliar() {
    // "Conta" is as wide as the masked code, never cut.
    const int larguraConta = int(conta(QString(10, '9')).trimmed().size());
    const int larguraSub = std::max(15, larguraConta);
    reg("I500", {{"TAM_FONTE", "6"}});
    for (const ColunaRazaoEcd& k : lt_.colunasRazao) {
        const int tam = k.tamanho > 0 ? k.tamanho : k.tamanho == 0 ? larguraConta
                                                                   : larguraSub;
        const int larg = k.largura > 0 ? k.largura : k.largura == 0 ? larguraConta + 1
                                                                    : larguraSub + 1;
        reg("I510", {{"NM_CAMPO", k.nome},
                     {"DESC_CAMPO", k.descricao},
                     {"TIPO_CAMPO", "C"},
                     {"TAM_CAMPO", QString::number(tam)},
                     {"DEC_CAMPO", k.decimais},
                     {"COL_CAMPO", QString::number(larg)}});
    }
    // An amount fills its column, right-aligned; one that does not fit refuses the file.
    auto quantia = [](const Money& m, const QString& onde) {
        const QString t = m.toBr(2, true);
        if (t.size() > ColunaValorRazao)
            throw ErroRegistro(QString("Razão auxiliar (%1): valor %2 não cabe em %3 posições")
                                   .arg(onde.trimmed(), t)
                                   .arg(ColunaValorRazao));
        return t.rightJustified(ColunaValorRazao);
    };
    // Two ordered reads walked together: the chart's accounts with their
    // entries, and the monthly balances that open each month.
    db::Cursor c = b_.cursor(
        "SELECT P.CODIGOCONTA, P.GRAU, D.DATALANCAMENTO, D.NUMERODOCUMENTO, H.HISTORICO, D.VALOR, D.CODIGOLOTE, "
        "D.LINHALOTE, D.SINAL FROM PLANODETALHE P LEFT JOIN LOTEDETALHE D ON D.CODIGOEMP = P.CODIGOEMP AND "
        "D.CODIGOPLANO = P.CODIGOPLANO AND D.CODIGOCONTA = P.CODIGOCONTA AND D.DATALANCAMENTO >= ? AND "
        "D.DATALANCAMENTO < ? AND D.VALOR <> 0 AND " +
            Efetivado + " LEFT JOIN LOTEHISTORICO H ON H.CODIGOEMP = D.CODIGOEMP AND "
                        "H.CODIGOPLANO = D.CODIGOPLANO AND H.CODIGOLOTE = D.CODIGOLOTE AND H.LINHALOTE = D.LINHALOTE "
                        "WHERE P.CODIGOEMP = ? AND P.CODIGOPLANO = ? ORDER BY P.CODIGOCONTA, P.GRAU, D.DATALANCAMENTO, "
                        "D.CODIGOLOTE, D.LINHALOTE, H.LINHAHISTORICO",
        {p_.inicio, fimMais1_, p_.empresa, p_.plano});
    db::Cursor s = b_.cursor("SELECT CODIGOCONTA, MES, SALDOANTERIOR FROM SALDOCONTABIL WHERE CODIGOEMP = ? AND "
                             "CODIGOPLANO = ? AND MES >= ? AND MES < ? ORDER BY CODIGOCONTA, MES",
                             {p_.empresa, p_.plano, mesIni_, mesFimMais1_});
    bool temSaldo = s.next();
    auto abreMes = [&](const QString& codigo, int am) {
        while (temSaldo) {
            const QString k = AparadoSped(s.field(0));
            const QDate m = s.field(1).toDate();
            const int amS = m.year() * 100 + m.month();
            if (k > codigo || (k == codigo && amS > am)) break;
            if (k == codigo && amS == am) return valorDe(s.field(2));
            temSaldo = s.next();
        }
        return Money();
    };
    QString sintetica, analitica, contaAtual, lote, linha;
    int anoMes = -1;
    QDate primeiraData;
    Money abertura, corrente, debMes, creMes;
    auto totalMes = [&] {
        if (anoMes < 0) return;
        reg("I555",
            {{"Conta", sintetica.leftJustified(larguraConta)},
             {"SubConta", analitica.leftJustified(larguraSub)},
             {"Data", (NomeMes(primeiraData).left(3) + "/" + QString::number(primeiraData.year())).leftJustified(10)},
             {"SaldoAnterior", quantia(abertura, analitica)},
             {"Debito", quantia(debMes, analitica)},
             {"Credito", quantia(creMes, analitica)},
             {"SaldoAtual", quantia(corrente, analitica)}},
            analitica);
        anoMes = -1;
    };
    while (c.next()) {
        const QString codigo = AparadoSped(c.field(0));
        const bool analiticaAqui = AparadoSped(c.field(1)) == "5";
        if (codigo != contaAtual) {
            totalMes();
            contaAtual = codigo;
            if (!analiticaAqui) {
                sintetica = conta(codigo).trimmed();
                analitica.clear();
            } else {
                analitica = conta(codigo);
            }
        }
        if (c.field(2).isNull() || !analiticaAqui) continue;
        const QDate data = c.field(2).toDate();
        // The month breaks on year and month alike.
        const int am = data.year() * 100 + data.month();
        if (am != anoMes) {
            totalMes();
            anoMes = am;
            primeiraData = data;
            abertura = corrente = abreMes(codigo, am);
            debMes = creMes = Money();
            lote.clear();
            linha.clear();
        }
        QString colData, doc, colLote;
        QString sAnt(ColunaValorRazao, ' '), sDeb(ColunaValorRazao, ' '), sCre(ColunaValorRazao, ' '),
            sAtu(ColunaValorRazao, ' ');
        const QString loteAqui = TextoSped(c.field(6)), linhaAqui = TextoSped(c.field(7));
        if (loteAqui != lote || linhaAqui != linha) {
            lote = loteAqui;
            linha = linhaAqui;
            const Money v = valorDe(c.field(5));
            const bool debito = AparadoSped(c.field(8)) == "D";
            const Money d = debito ? v : Money(), cr = debito ? Money() : v;
            corrente = corrente - cr + d;
            debMes += d;
            creMes += cr;
            colData = data.toString("dd/MM/yyyy");
            doc = TextoEmColuna(TextoSped(c.field(3)), 10);
            colLote = TextoEmColuna(loteAqui, 10);
            const QString onde = OndeLancamento(loteAqui, linhaAqui);
            sAnt = quantia(abertura, onde);
            sDeb = quantia(d, onde);
            sCre = quantia(cr, onde);
            sAtu = quantia(corrente, onde);
        }
        const QString historico = c.field(4).isNull() ? QString("SEM HISTORICO") : TextoSped(c.field(4));
        reg("I550",
            {{"Conta", sintetica.leftJustified(larguraConta)},
             {"SubConta", analitica.leftJustified(larguraSub)},
             {"Data", colData},
             {"Documento", doc},
             {"Lote", colLote},
             {"Historico", TextoEmColuna(historico, 50)},
             {"SaldoAnterior", sAnt},
             {"Debito", sDeb},
             {"Credito", sCre},
             {"SaldoAtual", sAtu}},
            OndeLancamento(loteAqui, linhaAqui));
    }
    totalMes();
}

} // namespace

QChar LetraLivroEcd(LivroEcd livro) { return QString("GRABZ").at(int(livro)); }

QString NaturezaLivroEcd(LivroEcd livro) { return QString::fromUtf8(Naturezas[int(livro)]); }

const QStringList& MotivosSubstituicaoEcd() {
    static const QStringList m = {"001", "002", "003", "004", "005", "099"};
    return m;
}

const QStringList& QualificacoesJ930() {
    static const QStringList q = {"001", "203", "204", "205", "206", "207", "220", "222", "223", "226",
                                  "309", "312", "313", "315", "401", "801", "900", "940", "999"};
    return q;
}

std::vector<CampoSignatarioEcd> CamposExigidosSignatariosEcd(int leiaute) {
    static const CampoSignatarioEcd todos[] = {
        {.campo = "IDENT_NOM", .soContador = false, .documento = false, .falta = "Nome do %1 não informado %2 (exigido no J930)."},
        {.campo = "IDENT_CPF_CNPJ", .soContador = false, .documento = true, .falta = "CPF/CNPJ do %1 não informado %2 (exigido no J930)."},
        {.campo = "IDENT_CPF", .soContador = false, .documento = true, .falta = "CPF do %1 não informado %2 (exigido no J930)."},
        {.campo = "IDENT_QUALIF", .soContador = false, .documento = false, .falta = "Descrição da qualificação %3 do %1 não cadastrada em Qualificação do Assinante (exigida no J930)."},
        {.campo = "IND_CRC", .soContador = true, .documento = false, .falta = "CRC do %1 não informado %2 (exigido no J930)."},
        {.campo = "EMAIL", .soContador = true, .documento = false, .falta = "E-mail do %1 não informado %2 (exigido no J930)."},
        {.campo = "FONE", .soContador = true, .documento = false, .falta = "Telefone do %1 não informado %2 (exigido no J930)."},
        {.campo = "UF_CRC", .soContador = true, .documento = false, .falta = "Estado do CRC do %1 não informado %2 (exigido no J930)."},
    };
    const QStringList j930 = LeiauteEcdNumero(leiaute).campos.value("J930");
    std::vector<CampoSignatarioEcd> campos;
    for (const CampoSignatarioEcd& c : todos)
        if (j930.contains(QLatin1String(c.campo))) campos.push_back(c);
    return campos;
}

QString TermoVerificacaoRtf(const QString& caminho) {
    if (caminho.trimmed().isEmpty())
        throw ErroRegistro(QString::fromUtf8("Informe o arquivo RTF do Termo de Verificação para fins de substituição."));
    QFile f(caminho);
    if (QString motivo; !sys::AbreLeitura(f, motivo))
        throw ErroRegistro(QString::fromUtf8("Arquivo do Termo de Verificação não pode ser lido: %1").arg(caminho));
    const QByteArray bytes = f.readAll();
    if (!bytes.startsWith("{\\rtf"))
        throw ErroRegistro(QString::fromUtf8("Arquivo do Termo de Verificação não é um arquivo RTF: %1").arg(caminho));
    QString t = QString::fromLatin1(bytes);
    t.remove('\r').remove('\n');
    return t.replace("|", "\\'7c");
}

CausaEncerramentoSped CausaContaForaDoEncerramentoSped(db::Database& banco, const QString& empresa,
                                                       const QString& plano, const QString& lote, const QDate& dia,
                                                       const QString& conta, const Money& depois) {
    db::Cursor b = banco.cursor("SELECT EFETIVADO, CADASTRO FROM LOTECONTABIL WHERE CODIGOEMP = ? AND CODIGOPLANO = ? "
                                "AND CODIGOLOTE = ?",
                                {empresa, plano, lote});
    QDateTime efetivado, gerado;
    if (b.next()) {
        if (!b.field(0).isNull()) efetivado = b.field(0).toDateTime();
        if (!b.field(1).isNull()) gerado = b.field(1).toDateTime();
    }
    // The first line of the year up to the closing, of another batch in the
    // state `condicao`, on the account: its batch and line.
    const auto linhaDe = [&](const QString& condicao, const db::Params& extra) {
        db::Params params{empresa, plano, conta, QDate(dia.year(), 1, 1), dia.addDays(1), lote};
        params.insert(params.end(), extra.begin(), extra.end());
        db::Cursor l = banco.cursor("SELECT D.CODIGOLOTE, D.LINHALOTE FROM LOTEDETALHE D JOIN LOTECONTABIL B ON "
                                    "B.CODIGOEMP = D.CODIGOEMP AND B.CODIGOPLANO = D.CODIGOPLANO AND B.CODIGOLOTE = "
                                    "D.CODIGOLOTE WHERE D.CODIGOEMP = ? AND D.CODIGOPLANO = ? AND D.CODIGOCONTA = ? AND "
                                    "D.DATALANCAMENTO >= ? AND D.DATALANCAMENTO < ? AND D.VALOR <> 0 AND "
                                    "D.CODIGOLOTE <> ? AND " +
                                        condicao + " ORDER BY D.CODIGOLOTE, D.LINHALOTE",
                                    params);
        return l.next() ? QStringList{AparadoSped(l.field(0)), AparadoSped(l.field(1))} : QStringList();
    };
    const QString efetivadoDepois = "B.PROCESSADO = 'S' AND B.EFETIVADO > ? AND (B.LOTEENCANUAL IS NULL OR "
                                    "B.LOTEENCANUAL <> 'S')";
    const QString nome = ContaSped(conta).trimmed();
    if (efetivado.isValid())
        if (const QStringList l = linhaDe(efetivadoDepois, {efetivado}); !l.isEmpty())
            return {QString::fromUtf8("o lote %1 foi efetivado depois dele (linha %2, conta %3)").arg(l[0], l[1], nome)};
    db::Cursor e = banco.cursor("SELECT 1 FROM LOTEDETALHE WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND CODIGOLOTE = ? "
                                "AND CODIGOCONTA = ? AND LINHALOTE IS NOT NULL",
                                {empresa, plano, lote, conta});
    if (!e.next()) {
        db::Cursor r = banco.cursor("SELECT CONTARESULTADO FROM PLANODETALHE WHERE CODIGOEMP = ? AND CODIGOPLANO = ? "
                                    "AND CODIGOCONTA = ?",
                                    {empresa, plano, conta});
        const bool semConta = !r.next() || AparadoSped(r.field(0)).isEmpty();
        return {(semConta ? QString::fromUtf8("o lote de encerramento não tem linha da conta %1 (saldo %2 %3 antes "
                                              "dele), que não tem conta de resultado no plano de contas")
                          : QString::fromUtf8("o lote de encerramento não tem linha da conta %1 (saldo %2 %3 antes "
                                              "dele)"))
                    .arg(nome, depois.abs().toBr(2), IndicadorDc(depois)),
                semConta};
    }
    const QString deixa = QString::fromUtf8("o lote de encerramento deixa a conta %1 com saldo %2 %3: ")
                              .arg(nome, depois.abs().toBr(2), IndicadorDc(depois));
    // Effectuated again as it was after another batch was: its lines leave that batch out.
    if (gerado.isValid())
        if (const QStringList l = linhaDe(efetivadoDepois, {gerado}); !l.isEmpty())
            return {deixa + QString::fromUtf8("foi gerado antes de o lote %1 ser efetivado (linha %2 da conta) e "
                                              "não o leva")
                                .arg(l[0], l[1])};
    // An undo keeps no time: the open batch with a line of the account is named.
    if (const QStringList l = linhaDe("(B.PROCESSADO IS NULL OR B.PROCESSADO <> 'S')", {}); !l.isEmpty())
        return {deixa + QString::fromUtf8("um lote foi desfeito depois dele (o lote %1, não efetivado, tem a linha "
                                          "%2 da conta)")
                            .arg(l[0], l[1])};
    return {deixa + QString::fromUtf8("o saldo da conta mudou depois dele")};
}

QStringList FaltasCadastroSped(db::Database& banco, const QString& empresa) {
    QStringList faltas;
    db::Cursor c = banco.cursor(
        "SELECT E.CODIGO, P.CODIGOEMP, M.COD_MUNIC_IBGE, P.QUALASSINANTE, Q.CODIGO FROM EMPRESA E "
        "LEFT JOIN PARAMCONTABIL P ON P.CODIGOEMP = E.CODIGO "
        "LEFT JOIN GRLAMUNI M ON M.UNIDADE_FEDERACAO = E.ESTADO AND M.MUNICIPIO = E.CIDADE "
        "LEFT JOIN QUALASSINANTE Q ON Q.CODIGO = P.QUALASSINANTE WHERE E.CODIGO = ?",
        {empresa});
    if (!c.next()) return {"Empresa não cadastrada."};
    if (c.field(1).isNull()) faltas << "Parâmetros contábeis da empresa não cadastrados.";
    if (AparadoSped(c.field(2)).isEmpty()) faltas << "Código IBGE do município da empresa não cadastrado.";
    if (!c.field(1).isNull() && c.field(4).isNull())
        faltas << "Qualificação do contador não cadastrada nos parâmetros contábeis.";
    return faltas;
}

QStringList FaltasSignatariosSped(db::Database& banco, const QString& empresa, bool responsavelLegal, bool soCpf) {
    QStringList faltas;
    auto confere = [&](const QString& nome, const QString& codigo) {
        if (!QualificacoesJ930().contains(codigo))
            faltas << QString::fromUtf8("Qualificação %1 do signatário %2 não é aceita no livro digital (J930).")
                          .arg(codigo, nome);
    };
    db::Cursor c = banco.cursor("SELECT NOMECONTADOR, QUALASSINANTE FROM PARAMCONTABIL WHERE CODIGOEMP = ?", {empresa});
    if (c.next() && !AparadoSped(c.field(1)).isEmpty()) confere(AparadoSped(c.field(0)), AparadoSped(c.field(1)));
    int responsaveis = 0;
    for (const SignatarioSped& s : SignatariosSped(banco, empresa)) {
        confere(s.nome, s.qualificacao);
        if (soCpf && s.pessoaJuridica())
            faltas << QString::fromUtf8("Titular %1 é pessoa jurídica: o signatário deve ter CPF.").arg(s.nome);
        if (s.respLegal) ++responsaveis;
    }
    if (responsavelLegal && responsaveis == 0)
        faltas << QString::fromUtf8("Nenhum signatário marcado como responsável legal nos Titulares da Empresa.");
    if (responsavelLegal && responsaveis > 1)
        faltas << QString::fromUtf8("Mais de um signatário marcado como responsável legal nos Titulares da Empresa.");
    return faltas;
}

namespace {

// Each field of J930 the layout cannot go without, of the accountant's line and
// of every signing holder's, as the book would write it.
QStringList faltasCamposSignatarios(db::Database& banco, const QString& empresa, int leiaute) {
    const std::vector<CampoSignatarioEcd> exigidos = CamposExigidosSignatariosEcd(leiaute);
    QStringList faltas;
    const auto confere = [&](const QHash<QString, QString>& linha, bool contador, const QString& nome,
                             const QString& onde, const QString& qualificacao) {
        const QString quem = QString::fromUtf8(contador ? "contador" : "signatário") +
                             (nome.isEmpty() ? QString() : " " + nome);
        for (const CampoSignatarioEcd& c : exigidos) {
            if (c.soContador && !(contador && qualificacao == "900")) continue;
            const QString v = linha.value(QLatin1String(c.campo)).trimmed();
            if (!v.isEmpty() && !(c.documento && v.count('0') == v.size())) continue;
            faltas << QString::fromUtf8(c.falta).replace("%3", qualificacao).replace("%2", onde).replace("%1", quem);
        }
    };
    // The accountant's line, once its qualification is one of the register's
    // (FaltasCadastroSped names it otherwise).
    db::Cursor c = banco.cursor("SELECT P.NOMECONTADOR, P.CPFCONTADOR, Q.DESCRICAO, P.QUALASSINANTE, "
                                "P.EMAILCONTADOR, P.TELCONTADOR, P.CRCCONTADOR, P.CRCUF FROM PARAMCONTABIL P "
                                "JOIN QUALASSINANTE Q ON Q.CODIGO = P.QUALASSINANTE WHERE P.CODIGOEMP = ?",
                                {empresa});
    if (c.next()) {
        confere({{"IDENT_NOM", TextoSped(c.field(0))},
                 {"IDENT_CPF_CNPJ", TextoSped(c.field(1))},
                 {"IDENT_CPF", TextoSped(c.field(1))},
                 {"IDENT_QUALIF", TextoSped(c.field(2))},
                 {"EMAIL", TextoSped(c.field(4))},
                 {"FONE", TextoSped(c.field(5))},
                 {"IND_CRC", TextoSped(c.field(6))},
                 {"UF_CRC", TextoSped(c.field(7))}},
                true, AparadoSped(c.field(0)), QString::fromUtf8("nos parâmetros contábeis"), AparadoSped(c.field(3)));
    }
    for (const SignatarioSped& s : SignatariosSped(banco, empresa)) {
        // A company where only a CPF goes is refused by FaltasSignatariosSped.
        const QString cpf = s.pessoaJuridica() ? s.cnpj : s.cpf;
        confere({{"IDENT_NOM", s.nome},
                 {"IDENT_CPF_CNPJ", s.documento()},
                 {"IDENT_CPF", cpf},
                 {"IDENT_QUALIF", s.descricao}},
                false, s.nome.isEmpty() ? s.documento() : s.nome, QString::fromUtf8("em Titulares da Empresa"),
                s.qualificacao);
    }
    return faltas;
}

} // namespace

namespace {

// An effectuated annual closing batch with lines from `desde` to the book's end.
bool EncerramentoEfetivado(db::Database& banco, const ParametrosEcd& p, const QDate& desde) {
    db::Cursor c = banco.cursor("SELECT 1 FROM LOTEDETALHE D WHERE D.CODIGOEMP = ? AND D.CODIGOPLANO = ? AND "
                                "D.LINHALOTE IS NOT NULL AND D.DATALANCAMENTO >= ? AND D.DATALANCAMENTO < ? AND "
                                "D.VALOR <> 0 AND D.CODIGOLOTE IN (SELECT B.CODIGOLOTE FROM LOTECONTABIL B WHERE "
                                "B.CODIGOEMP = ? AND B.CODIGOPLANO = ? AND B.LOTEENCANUAL = 'S' AND B.PROCESSADO = 'S')",
                                {p.empresa, p.plano, desde, p.fim.addDays(1), p.empresa, p.plano});
    return c.next();
}

// A book of the kinds that carry the closing (I350 and the statements) and
// reach the fiscal year's end needs its effectuated closing: without it the
// authority refuses the book. An event that ends the book ends the year that
// day, and the closing must be of that day.
QStringList FaltasEncerramentoEcd(db::Database& banco, const ParametrosEcd& p) {
    const QDate exercicio = FimDoExercicioEcd(p);
    if (p.fim < exercicio || p.inicio > exercicio || !LeiauteEcdNumero(p.leiaute).registros.contains("I350") ||
        !QString("GRB").contains(LetraLivroEcd(p.livro)))
        return {};
    if (exercicio != QDate(exercicio.year(), 12, 31)) {
        if (EncerramentoEfetivado(banco, p, exercicio)) return {};
        return {QString::fromUtf8("O livro termina por situação especial em %1, que encerra o exercício social nesse dia, "
                                  "e não há lote de encerramento do exercício efetivado com essa data (o Lote de "
                                  "Fechamento Anual encerra o exercício em 31/12).")
                    .arg(exercicio.toString("dd/MM/yyyy"))};
    }
    if (EncerramentoEfetivado(banco, p, p.inicio)) return {};
    return {QString::fromUtf8("O livro chega ao fim do exercício (%1) sem o lote de encerramento do exercício "
                              "efetivado. Efetive o encerramento antes de gerar o arquivo.")
                .arg(exercicio.toString("dd/MM/yyyy"))};
}

// A summarised or auxiliary book names the book it refers to (I012, with the
// accounts in I015), which the layout requires in books R, A and Z: without
// that book's term for the period the book would go without them.
QStringList FaltaTermoVinculadoEcd(db::Database& banco, const ParametrosEcd& p) {
    const VinculoLivroEcd* v = VinculoDoLivro(p.livro);
    if (!v || !v->exigido || !LeiauteEcdNumero(p.leiaute).registros.contains("I012")) return {};
    if (TermosVinculados(banco, p, *v).next()) return {};
    return {QString::fromUtf8("O livro %1, \"%2\", leva o registro I012 do livro a que se refere, e não há Termo de "
                              "Abertura do livro %3, \"%4\", %5 %6 a %7: cadastre-o em \"7.6.2.1.1- Informações da "
                              "Remessa/Termo de Abertura\" e gere o arquivo de novo.")
                .arg(LetraLivroEcd(p.livro))
                .arg(NaturezaLivroEcd(p.livro))
                .arg(LetraLivroEcd(v->vinculado))
                .arg(NaturezaLivroEcd(v->vinculado), v->dentro ? QString::fromUtf8("dentro do período de") : QString::fromUtf8("do período de"),
                     p.inicio.toString("dd/MM/yyyy"), p.fim.toString("dd/MM/yyyy"))};
}

// The income statement the book takes from the lines prepared for its end
// month (J150) stands on the result before the closing: a line whose stored
// value or sign is not its accounts' (the balances changed since the last
// recalculation: the closing undone, a batch effectuated, the closing done
// again) is refused before writing, naming the window that recalculates it.
// While the closing itself leaves a result account off zero, the closing's
// refusal comes first: the statement is recalculated after it is redone.
QStringList FaltasDemonstracaoEcd(db::Database& banco, const ParametrosEcd& p) {
    const LeiauteEcd& l = LeiauteEcdNumero(p.leiaute);
    if (!l.registros.contains("J150") || !l.doLivro("J150", LetraLivroEcd(p.livro)) ||
        !EncerramentoEfetivado(banco, p, p.inicio))
        return {};
    const QDate mes(p.fim.year(), p.fim.month(), 1);
    db::Cursor r = banco.cursor("SELECT S.SALDOANTERIOR, S.DEBITO, S.CREDITO FROM SALDOCONTABIL S WHERE "
                                "S.CODIGOEMP = ? AND S.CODIGOPLANO = ? AND S.MES = ? AND EXISTS (SELECT 1 FROM "
                                "PLANODETALHE P WHERE P.CODIGOEMP = S.CODIGOEMP AND P.CODIGOPLANO = S.CODIGOPLANO AND "
                                "P.CODIGOCONTA = S.CODIGOCONTA AND P.RESULTADO = 'S')",
                                {p.empresa, p.plano, mes});
    while (r.next())
        if (!(valorDe(r.field(0)) + valorDe(r.field(1)) - valorDe(r.field(2))).isZero()) return {};
    const PeriodoLinhas periodo{&DemonstrativoResultado, p.empresa, p.plano,
                                QString::number(p.codPlanRef).rightJustified(2, '0'), p.fim.toString("yyyyMM")};
    QHash<QString, Money> saldos;
    for (const auto& [linha, saldo] : SaldosDasLinhas(banco, periodo, true)) saldos.insert(linha.trimmed(), saldo);
    if (saldos.isEmpty()) return {};
    db::Params v;
    periodo.acrescenta(v);
    db::Cursor c = banco.cursor("SELECT SEQUENCIA, CODIGOCONTAAGL, DESCRICAO, VALOR, SINAL FROM TFRegEspecifico "
                                "WHERE " +
                                    periodo.condicao() + " ORDER BY SEQUENCIA",
                                v);
    QStringList linhas;
    bool sinais = false;
    while (c.next()) {
        const auto s = saldos.constFind(AparadoSped(c.field(0)));
        if (s == saldos.cend()) continue; // none of its accounts has a balance: kept as typed
        const Money valor = valorDe(c.field(3));
        const QString sinal = AparadoSped(c.field(4));
        const bool sinalTrocado = !s->isZero() && sinal != IndicadorDc(*s);
        if (valor == s->abs() && !sinalTrocado) continue;
        sinais = sinais || sinalTrocado;
        linhas << QString::fromUtf8("a linha %1 (%2 %3) guarda %4 %5 e as suas contas somam %6 %7")
                      .arg(AparadoSped(c.field(0)), SemFimBrancosSped(c.field(1)), SemFimBrancosSped(c.field(2)),
                           valor.toBr(2, true), sinal, s->abs().toBr(2, true), IndicadorDc(*s));
    }
    if (linhas.isEmpty()) return {};
    return {QString::fromUtf8("A Demonstração do Resultado do Exercício (J150) de %1 não confere com os saldos antes "
                              "do encerramento: %2. Recalcule o mês em \"Recalcula Período\" (botão \"Calcula "
                              "Período\" de \"7.6.2.1.3- Demonstração do Resultado do Exercício (J150)\") com "
                              "\"Saldos sem Lote de Encerramento\"%3 e gere o arquivo de novo.")
                .arg(p.fim.toString("MM/yyyy"), linhas.join("; "),
                     sinais ? QString::fromUtf8(", corrija o sinal das linhas nesse cadastro") : QString())};
}

} // namespace

QDate FimDoExercicioEcd(const ParametrosEcd& p) {
    const bool evento = LeiauteEcdNumero(p.leiaute).tem(EntradaSituacoes) && p.indSitEsp >= 1 && p.indSitEsp <= 4;
    return evento ? p.fim : QDate(p.fim.year(), 12, 31);
}

QStringList FaltasEcd(db::Database& banco, const ParametrosEcd& p) {
    QStringList faltas = FaltasCadastroSped(banco, p.empresa);
    if (!faltas.isEmpty() && faltas.first() == QString::fromUtf8("Empresa não cadastrada.")) return faltas;
    const LeiauteEcd& l = LeiauteEcdNumero(p.leiaute);
    // Only effectuated batches go in: a period whose batches were all left out
    // as open (or undone since the window's check) has no entries to write.
    if (!TemLancamentosSped(banco, p.empresa, p.plano, p.inicio, p.fim))
        faltas << QString::fromUtf8(MsgSemLancamentosSped);
    faltas << FaltasPeriodoSped(p.inicio, p.fim, p.indSitIniPer, p.indSitEsp, l.tem(EntradaSituacoes));
    if (const QString nire = FaltaNireSped(banco, p.empresa); !nire.isEmpty()) faltas << nire;
    faltas << FaltasEncerramentoEcd(banco, p);
    faltas << FaltasDemonstracaoEcd(banco, p);
    faltas << FaltaTermoVinculadoEcd(banco, p);
    // Layouts 1 to 4 name J930's field IDENT_CPF: no place for a company's CNPJ.
    faltas << FaltasSignatariosSped(banco, p.empresa, l.campos.value("J930").contains("IND_RESP_LEGAL"),
                                    l.campos.value("J930").contains("IDENT_CPF"));
    faltas << faltasCamposSignatarios(banco, p.empresa, p.leiaute);
    // An auditor is named and identified, where the layout has the fields.
    const bool auditor = !p.auditorNome.trimmed().isEmpty() || !p.auditorRegistro.trimmed().isEmpty();
    const QStringList j935 = l.campos.value("J935");
    if (auditor && (l.registros.contains("J935") || l.campos.value("I030").contains("NOME_AUDITOR"))) {
        if (p.auditorNome.trimmed().isEmpty()) faltas << QString::fromUtf8("Nome do auditor independente deverá ser informado.");
        const QString doc = p.auditorDocumento.trimmed();
        if (j935.contains("NI_CPF_CNPJ") && (doc.isEmpty() || doc == QString(doc.size(), '0')))
            faltas << QString::fromUtf8("CPF/CNPJ do auditor independente deverá ser informado.");
    }
    // A substitute book's verification term.
    if (p.indFinalidade > 0 && l.registros.contains("J801")) {
        if (l.campos.value("J801").contains("COD_MOT_SUBS") && !MotivosSubstituicaoEcd().contains(p.motivoSubstituicao.trimmed()))
            faltas << QString::fromUtf8("Motivo da substituição inválido, informe 001 a 005 ou 099.");
        try {
            TermoVerificacaoRtf(p.termoVerificacao);
        } catch (const ErroRegistro& e) {
            faltas << e.texto();
        }
    }
    return faltas;
}

void GeraArquivoEcd(db::Database& banco, const ParametrosEcd& p, const QString& caminho,
                    const std::function<void(const QString&)>& progresso) {
    // Every read of the book sees one moment: a batch another station
    // effectuates or undoes meanwhile is wholly in the book or wholly out.
    db::ReadTransaction leitura(banco);
    const QStringList faltas = FaltasEcd(banco, p);
    if (!faltas.isEmpty()) throw ErroRegistro(faltas.join('\n'));
    Escritor e(banco, p);
    e.gera(caminho, progresso);
}

void MarcaTermoEcd(db::Database& banco, const ParametrosEcd& p, const QString& matricula, const QDate& hoje) {
    db::Transaction t(banco);
    banco.execute("UPDATE TERMOABERTURA SET DATAGER = ?, ENVIADOSPED = 'S', MATRICULAGER = ? WHERE CODIGOEMP = ? "
                  "AND TIPOARQUIVO = ? AND RTRIM(NUMERO) = RTRIM(?) AND INICIO = ? AND TERMINO = ?",
                  {hoje, matricula, p.empresa, QString::number(int(p.livro)), p.numeroTermo, p.inicio, p.fim});
    t.commit();
}

} // namespace zeko::taxfiles
