#include "accounting/reports/LivroDiario.h"

#include "accounting/queries/TextosLidos.h"
#include "common/Conversoes.h"
#include "common/Formatacao.h"
#include "common/Textos.h"
#include "common/ui/ConsultaBase.h"
#include "platform/db/Database.h"
#include "platform/db/LeituraMapeada.h"
#include "platform/db/TextReader.h"

#include <QLocale>
#include <algorithm>
#include <memory>

namespace zeko::accounting {

namespace {

constexpr int Largura = 121;
constexpr int MaiorNumero = 99999; // NUMDIARIO and PAGDIARIO hold five digits

QString semBrancos(const db::Value& v) { return v.isNull() ? QString() : SemBrancosFinais(v.toString()); }

// A stored number: blank or null is 0; anything else must be a whole number.
bool leNumero(const db::Value& v, long& n) {
    const QString t = v.isNull() ? QString() : v.toString().trimmed();
    if (t.isEmpty()) {
        n = 0;
        return true;
    }
    bool ok = false;
    n = t.toLong(&ok);
    return ok && n >= 0;
}

QString numero(long n) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(qlonglong(n)); }
QString direita5(long n) { return numero(n).rightJustified(5); }
// An amount right-aligned in the 15 columns from `coluna`. A wider one keeps
// the column's right edge and takes the blanks before it; where those are taken
// the rest of the line goes below it (ui::ComporLinhas), counted like any line.
ui::CampoImpresso valor(int coluna, const Money& m) { return {coluna, m.toBr(2, true), 15, true}; }

// Texts that meet at a column go out as one: drawn apart, the first may end a
// hair past the second's column and push it to the next line.
// "LIVRO DIÁRIO DE " from column 1, the month at 17, "/" at 27, the year at 28.
QString tituloLivro(const QDate& dia) {
    return u("LIVRO DIÁRIO DE ") + NomeMes(dia).leftJustified(10) + "/" + QString::number(dia.year());
}

// The lines of the book, in print order: entry lines of the plan and range with
// their history lines (one line without history); the official book only takes
// lines of effectuated batches that no book holds.
QString condicoes(const CriteriosLivro& c) {
    QString w = "WHERE D.CODIGOEMP = ? AND D.CODIGOPLANO = ? AND D.DATALANCAMENTO >= ? AND D.DATALANCAMENTO < ? ";
    if (c.oficial)
        w += "AND NOT EXISTS (SELECT 1 FROM DIARIO R WHERE R.CODIGOEMP = D.CODIGOEMP AND R.CODIGOPLANO = "
             "D.CODIGOPLANO AND R.CODIGOLOTE = D.CODIGOLOTE AND R.LINHALOTE = D.LINHALOTE) "
             "AND EXISTS (SELECT 1 FROM LOTECONTABIL L WHERE L.CODIGOEMP = D.CODIGOEMP AND L.CODIGOPLANO = "
             "D.CODIGOPLANO AND L.CODIGOLOTE = D.CODIGOLOTE AND L.PROCESSADO = 'S') ";
    return w;
}
db::Params parametros(const CriteriosLivro& c) { return {c.empresa, c.plano, c.inicial, c.final.addDays(1)}; }

const char* const JuncaoHistorico =
    "FROM LOTEDETALHE D LEFT JOIN LOTEHISTORICO H ON H.CODIGOEMP = D.CODIGOEMP AND H.CODIGOPLANO = D.CODIGOPLANO "
    "AND H.CODIGOLOTE = D.CODIGOLOTE AND H.LINHALOTE = D.LINHALOTE ";
const char* const OrdemLivro =
    "D.DATALANCAMENTO, D.CODIGOCONTA, D.CODIGOLOTE, D.LINHALOTE, H.LINHAHISTORICO";

} // namespace

DadosLivro LeDadosLivro(db::Database& banco, const QString& empresa) {
    DadosLivro d;
    db::Recordset e =
        banco.snapshot("SELECT CGC, ENDERECO, CIDADE FROM Empresa WHERE RTRIM(CODIGO) = RTRIM(?)", {empresa});
    if (!e.eof()) {
        d.temEmpresa = true;
        d.cgc = semBrancos(e.field(0));
        d.endereco = semBrancos(e.field(1));
        d.cidade = semBrancos(e.field(2));
    }
    db::Recordset p = banco.snapshot(
        "SELECT LOCREG, NUMREG, DATAREG, NUMDIARIO, PAGDIARIO FROM PARAMCONTABIL WHERE RTRIM(CodigoEmp) = RTRIM(?)",
        {empresa});
    if (!p.eof()) {
        d.temParametros = true;
        d.localRegistro = semBrancos(p.field(0));
        d.numeroRegistro = semBrancos(p.field(1));
        d.dataRegistro = p.field(2).isNull() ? QDate() : p.field(2).toDate();
        QStringList ruins;
        if (!leNumero(p.field(3), d.ultimoLivro)) ruins << u("número do último diário");
        if (!leNumero(p.field(4), d.ultimaFolha)) ruins << u("última folha do diário");
        d.numerosInvalidos = ruins.join(", ");
    }
    return d;
}

QString FaltaParaLivroOficial(const DadosLivro& d) {
    QStringList falta;
    if (!d.temEmpresa) falta << u("cadastro da empresa");
    if (!d.temParametros) {
        falta << u("parâmetros contábeis da empresa");
    } else {
        if (d.localRegistro.isEmpty()) falta << u("local de registro");
        if (d.numeroRegistro.isEmpty()) falta << u("número de registro");
        if (!d.dataRegistro.isValid()) falta << u("data de registro");
    }
    if (!falta.isEmpty())
        return u("Diário oficial não pode ser emitido, falta(m) nos dados da empresa: ") + falta.join(", ") + ".";
    if (!d.numerosInvalidos.isEmpty())
        return u("Diário oficial não pode ser emitido, parâmetros contábeis inválidos: ") + d.numerosInvalidos + ".";
    if (d.livro() > MaiorNumero || d.primeiraFolha() > MaiorNumero)
        return u("Diário oficial não pode ser emitido, numeração de diário ou folha esgotada.");
    return {};
}

bool VerificaNumeroDiario(db::Database& banco, const QString& empresa, long livro) {
    db::Recordset rs = banco.snapshot(
        "SELECT COUNT(*) FROM DIARIO WHERE RTRIM(CODIGOEMP) = RTRIM(?) AND RTRIM(NUMDIARIO) = ?",
        {empresa, QString::number(livro)});
    return !rs.eof() && rs.field(0).toInt() > 0;
}

reports::ParametrosRelatorio ParametrosLivroDiario(const CriteriosLivro& c, const DadosLivro& d) {
    reports::ParametrosRelatorio p;
    p.orientacao = 1;
    p.tamanhoFonte = 7;
    p.larguraBloco = Largura;
    p.rotuloPagina = "FOLHA : ";
    p.colunaRotuloPagina = 104;
    p.colunaNumeroPagina = 116;
    // An official book's entry pages follow its opening term's sheet.
    p.paginaInicial = c.oficial ? int(d.primeiraFolha()) + 1 : 1;
    p.cargaCabecalho = 8;
    return p;
}

struct LivroDiario::Leitura {
    enum {
        Data,
        Conta,
        Documento,
        Historico,
        Valor,
        Lote,
        Linha,
        Plano,
        Sinal
    };
    // Each row's texts as the statement gives them (no value object per
    // column): a year of lines is read in the time of its statement.
    std::unique_ptr<db::TextReader> rs;
    bool tem = false;
    QDate data;
    void avanca() {
        tem = rs->next();
        data = tem ? DataLida(rs->text(Data)) : QDate();
    }
};

LivroDiario::LivroDiario(db::Database& banco, print::Printer& impressora, CriteriosLivro c, DadosLivro d,
                         QString empresaNome, QDateTime agora, QDateTime servidor, std::function<void()> aoPagina)
    : banco_(banco), p_(impressora), c_(std::move(c)), d_(std::move(d)), empresaNome_(std::move(empresaNome)),
      agora_(std::move(agora)), servidor_(std::move(servidor)), aoPagina_(std::move(aoPagina)),
      quadro_(impressora, ParametrosLivroDiario(c_, d_), LegendaLivroDiario, empresaNome_, agora_,
              [this](reports::QuadroRelatorio& q) { ImprimeCabecalhoDiario(q); }) {}

LivroDiario::~LivroDiario() = default;

void LivroDiario::ImprimeCabecalhoDiario(reports::QuadroRelatorio& q) {
    if (aoPagina_) aoPagina_();
    q.ImprimeTopoPagina();
    q.imprime(1, "SISTEMA DE CONTABILIDADE GERENCIAL");
    if (!c_.oficial) q.imprime(105, "DATA : " + agora_.toString("dd/MM/yyyy"));
    q.terminaLinha();
    q.imprime(1, tituloLivro(diaCabecalho_));
    if (!c_.oficial) {
        q.imprime(105, "HORA   :");
        q.imprime(114, agora_.toString("HH:mm:ss"));
    }
    q.terminaLinha();
    q.terminaLinha();
    q.TracaLinhaRelatorio();
    q.imprime(4, "Data");
    q.imprime(13, "Cod.Conta");
    q.imprime(29, "Documento");
    q.imprime(40, u("Histórico"));
    q.imprime(100, u("Débito"));
    q.imprime(115, u("Crédito"), true);
    q.TracaLinhaRelatorio();
}

// The rest of a month's last page struck through: 16 asterisks, then a walk
// of "****" right from column 15 to 123 and back, column 1 once it falls below.
void LivroDiario::enchimento() {
    reports::QuadroRelatorio& q = quadro_;
    bool primeira = true;
    int coluna = 15, passo = 4;
    while (q.contador() < q.linhasPorPagina()) {
        if (primeira) {
            q.imprime(1, "****************", true);
            primeira = false;
        } else {
            q.imprime(std::max(coluna, 1), "****", true);
            if (passo > 0 && coluna >= 120) passo = -4;
            coluna += passo;
        }
        q.conta();
    }
}

ResultadoLivro LivroDiario::imprime() {
    const db::LeituraMapeada mapeada(banco_);
    ResultadoLivro r;
    reports::QuadroRelatorio& q = quadro_;
    Leitura l;
    const QString sql = QString("SELECT D.DATALANCAMENTO AS DATALAN, D.CODIGOCONTA AS CODCONTA, D.NUMERODOCUMENTO "
                                "AS DOCUMENTO, H.HISTORICO AS HISTORICO, D.VALOR AS VALORLAN, D.CODIGOLOTE AS "
                                "CODLOTE, D.LINHALOTE AS LINLOTE, D.CODIGOPLANO AS CODPLANO, D.SINAL AS SINAL ") +
                        JuncaoHistorico + condicoes(c_) + "ORDER BY " + OrdemLivro;
    l.rs = std::make_unique<db::TextReader>(banco_, sql, parametros(c_));
    q.inicia();
    l.avanca();
    if (!l.tem) {
        diaCabecalho_ = c_.inicial;
        q.imprimeSemRegistros();
        r.paginas = p_.page();
        return r;
    }
    Money diaD, diaC, mesD, mesC;
    QByteArray lote, linha;
    bool primeira = true;
    const MascaraConta mascara;
    while (l.tem) {
        const QDate dia = l.data;
        const QString diaTexto = dia.toString("dd/MM/yyyy");
        while (l.tem && l.data == dia) {
            const db::TextReader& rs = *l.rs;
            const QByteArrayView loteAqui = rs.text(Leitura::Lote), linhaAqui = rs.text(Leitura::Linha);
            const bool abre = primeira || loteAqui != QByteArrayView(lote) || linhaAqui != QByteArrayView(linha);
            const QString historico =
                rs.isNull(Leitura::Historico) ? SemHistoricoLivro : SemBrancosLido(rs.text(Leitura::Historico));
            diaCabecalho_ = dia;
            q.VerificaFimPagina(1);
            if (abre) {
                primeira = false;
                lote = loteAqui.toByteArray();
                linha = linhaAqui.toByteArray();
                const Money v = ValorLido(rs.text(Leitura::Valor));
                const bool debito = rs.text(Leitura::Sinal) == QByteArrayView("D");
                const Money d = debito ? v : Money(), cr = debito ? Money() : v;
                diaD += d, diaC += cr, mesD += d, mesC += cr;
                r.debito += d, r.credito += cr;
                ++r.lancamentos;
                q.imprimeBloco(ui::ComporLinhas({{2, diaTexto},
                                                 {13, mascara.formata(rs.text(Leitura::Conta))},
                                                 {29, SemBrancosLido(rs.text(Leitura::Documento))},
                                                 {40, historico},
                                                 valor(91, d),
                                                 valor(107, cr)}));
            } else {
                q.imprime(40, historico, true);
                q.conta();
            }
            ++r.linhas;
            l.avanca();
        }
        // The dashes and the day's total on one page.
        const QStringList totalDia =
            ui::ComporLinhas({{2, "Total do Dia " + diaTexto}, valor(91, diaD), valor(107, diaC)});
        q.VerificaFimPagina(int(totalDia.size()));
        q.imprime(1, QString(90, ' ') + QString(15, '-') + ' ' + QString(15, '-'), true);
        q.conta();
        q.imprimeBloco(totalDia, 0);
        diaD = diaC = Money();
        ultimoDia_ = dia;
        if (l.tem && l.data.month() == dia.month() && l.data.year() == dia.year()) continue;
        const QStringList totalMes =
            ui::ComporLinhas({{2, u("Total do Mês de ") + NomeMes(dia)}, valor(91, mesD), valor(107, mesC)});
        q.VerificaFimPagina(2 + int(totalMes.size()));
        q.TracaLinhaRelatorio();
        q.conta();
        q.imprimeBloco(totalMes, 0);
        q.TracaLinhaRelatorio();
        q.conta();
        mesD = mesC = Money();
        enchimento();
    }
    l.rs.reset(); // the read ends before anything else runs
    r.paginas = p_.page();
    if (c_.oficial) {
        r.folhaFinal = d_.primeiraFolha() + r.paginas + 1;
        termo(true, r);
        termo(false, r);
    }
    return r;
}

// The header of a term page: no sheet number on it.
void LivroDiario::ImprimeCabecalhoTermoDiario() {
    reports::QuadroRelatorio& q = quadro_;
    p_.scaleLeft = -(p_.scaleWidth() - Largura * p_.textWidth("W")) / 2;
    p_.currentX = 0;
    p_.currentY = p_.textHeight("H");
    q.TracaLinhaRelatorio();
    q.imprime(1, empresaNome_, true);
    q.imprime(1, "SISTEMA DE CONTABILIDADE GERENCIAL", true);
    q.imprime(1, tituloLivro(ultimoDia_), true);
    q.terminaLinha();
    q.TracaLinhaRelatorio();
}

// A term on a page of its own, below its header and a rule.
void LivroDiario::termo(bool abertura, const ResultadoLivro& r) {
    reports::QuadroRelatorio& q = quadro_;
    if (aoPagina_) aoPagina_();
    p_.setFontName("Courier New");
    p_.setFontSize(7);
    p_.setFontBold(false);
    p_.newPage();
    ImprimeCabecalhoTermoDiario();
    q.TracaLinhaRelatorio();

    const long f = d_.primeiraFolha(), s = r.folhaFinal;
    auto vazias = [&q](int n) {
        for (int i = 0; i < n; ++i) q.terminaLinha();
    };
    vazias(5);
    q.imprime(50, u("D I Á R I O    G E R A L"), true);
    vazias(5);
    q.imprime(2, empresaNome_);
    q.imprime(107, "FOLHA: " + direita5(abertura ? f : s), true);
    vazias(6);
    if (abertura)
        q.imprime(51, "TERMO DE ABERTURA", true);
    else
        q.imprime(49, "TERMO DE ENCERRAMENTO", true);
    vazias(2);
    q.imprime(30, u("Contém, este livro ") + " " + QString::number(s - f + 1) + " ");
    q.imprime(56, "folhas numeradas eletronicamente", true);
    q.imprime(29, "do Nro.");
    q.imprime(37, direita5(f));
    q.imprime(44, "ao Nro.");
    q.imprime(52, direita5(s));
    q.imprime(59, abertura ? u("que servirá de DIÁRIO ") : u("que serviu de DIÁRIO "), true);
    q.imprime(29, "Nro.");
    q.imprime(34, direita5(d_.livro()));
    q.imprime(41, "da Empresa");
    q.imprime(52, empresaNome_, true);
    q.imprime(29, "estabelecida a");
    q.imprime(44, d_.endereco, true);
    q.imprime(29, u("Município de"));
    q.imprime(42, d_.cidade.leftJustified(30) + (abertura ? ", CNPJ  Nro" : ", CNPJ Nro"));
    q.imprime(84, FormataCNPJ("0" + d_.cgc));
    q.imprime(103, ",", true);
    q.imprime(29, "Registrado na(o)");
    q.imprime(46, d_.localRegistro);
    q.imprime(77, "em");
    q.imprime(80, d_.dataRegistro.toString("dd/MM/yyyy"));
    q.imprime(91, "sob", true);
    q.imprime(29, "o Nro");
    q.imprime(35, d_.numeroRegistro);
    q.imprime(57, u(". Declaramos que este livro acha-se totalmente"), true);
    q.imprime(29, "escriturado com base na Portaria 17/72 do DNRO.", true);
    vazias(6);
    const QDate hoje = servidor_.date();
    q.imprime(30, d_.cidade);
    q.imprime(61, ",");
    q.imprime(63, " " + QString::number(hoje.day()) + " ");
    q.imprime(70, "DE");
    q.imprime(73, NomeMes(hoje));
    q.imprime(83, "DE");
    q.imprime(86, " " + QString::number(hoje.year()) + " ", true);
    vazias(4);
    q.imprime(5, QString(40, '_') + QString(21, ' ') + QString(40, '_'), true);
    vazias(3);
    q.TracaLinhaRelatorio();
}

void RegistraLivroDiario(db::Database& banco, const CriteriosLivro& c, const DadosLivro& d, const ResultadoLivro& r) {
    const QString mudou = u("Lançamentos efetivados, desfeitos ou registrados durante a impressão: o diário impresso "
                            "não foi registrado e não tem valor. Emita-o novamente.");
    if (r.folhaFinal > MaiorNumero)
        throw RecusaRegistroLivro(u("Diário não registrado: a folha final ultrapassa a numeração possível."));
    db::Transaction t(banco);
    const DadosLivro agora = LeDadosLivro(banco, c.empresa);
    if (!agora.temParametros || agora.ultimoLivro != d.ultimoLivro || agora.ultimaFolha != d.ultimaFolha)
        throw RecusaRegistroLivro(u("Os números do diário foram alterados durante a impressão: o diário impresso "
                                    "não foi registrado e não tem valor."));
    if (VerificaNumeroDiario(banco, c.empresa, d.livro()))
        throw RecusaRegistroLivro(u("Numero de diário previamente utilizado, verifique e corrija"));
    db::Recordset soma = banco.snapshot(
        "SELECT COUNT(*), SUM(CASE WHEN D.SINAL = 'D' THEN D.VALOR ELSE 0 END), "
        "SUM(CASE WHEN D.SINAL = 'D' THEN 0 ELSE D.VALOR END) FROM LOTEDETALHE D " +
            condicoes(c),
        parametros(c));
    if (soma.field(0).toInt() != r.lancamentos || soma.field(1).toMoney() != r.debito ||
        soma.field(2).toMoney() != r.credito)
        throw RecusaRegistroLivro(mudou);
    db::Params p{QString::number(d.livro())};
    for (const db::Param& x : parametros(c)) p.push_back(x);
    const long n = banco.execute(
        QString("INSERT INTO DIARIO (CODIGOEMP, CODIGOPLANO, NUMDIARIO, LINHADIARIO, CODIGOLOTE, LINHALOTE) "
                "SELECT D.CODIGOEMP, D.CODIGOPLANO, CAST(? AS VARCHAR(5)), CAST(ROW_NUMBER() OVER (ORDER BY ") +
            OrdemLivro + ") AS VARCHAR(10)), D.CODIGOLOTE, D.LINHALOTE " + JuncaoHistorico + condicoes(c),
        p);
    if (n != r.linhas) throw RecusaRegistroLivro(mudou);
    const long m = banco.execute("UPDATE PARAMCONTABIL SET NUMDIARIO = ?, PAGDIARIO = ? WHERE RTRIM(CODIGOEMP) = "
                                 "RTRIM(?)",
                                 {QString::number(d.livro()), QString::number(r.folhaFinal), c.empresa});
    if (m != 1) throw RecusaRegistroLivro(mudou);
    t.commit();
}

} // namespace zeko::accounting
