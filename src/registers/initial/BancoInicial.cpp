#include "registers/initial/BancoInicial.h"

#include "common/MunicipiosIbge.h"
#include "common/Textos.h"
#include "company/ParamContabil.h"
#include "platform/db/Database.h"
#include "registers/finance/FeriadosNacionais.h"
#include "common/Sessao.h"
#include "shell/CarregaSessaoEmpresa.h"
#include "shell/FuncoesMenu.h"
#include "shell/Senha.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <stdexcept>

namespace zeko::registers {

namespace {

const char* const PrimeiroUsuario = "ADMIN";

QString ajusta(const QString& texto, int largura) { return texto.left(largura).leftJustified(largura); }

QString campo(const QStringList& linha, int i, const QString& nome) {
    if (i >= linha.size()) throw std::runtime_error(("dados/" + nome + ": linha incompleta: " + linha.join('|')).toStdString());
    return linha[i].trimmed();
}

void gravaRegioes(db::Database& db) {
    for (const QStringList& l : LinhasDados("regioes.txt"))
        db.execute("INSERT INTO GRLAREGI (REGIAO_UF, DESCRICAO_REGIAO, ABREVIADA_REGIAO) VALUES (?, ?, ?)",
                   {ajusta(campo(l, 0, "regioes.txt"), 15), ajusta(campo(l, 1, "regioes.txt"), 80),
                    ajusta(campo(l, 2, "regioes.txt"), 20)});
}

void gravaEstados(db::Database& db) {
    for (const QStringList& l : LinhasDados("estados.txt")) {
        // Stored texts never hold an apostrophe (typed ones lose theirs the same
        // way), so a name typed in a register finds its row.
        const QString nome = SemAspas(campo(l, 1, "estados.txt"));
        db.execute("INSERT INTO GRLAUFED (UNIDADE_FEDERACAO, DESCRICAO_UF, ABREVIADA_UF, COD_UF_IBGE, COD_SINIEF_UF, "
                   "REGIAO_UF, BASE_DIF_UF) VALUES (?, ?, ?, ?, ?, ?, '0')",
                   {campo(l, 0, "estados.txt"), ajusta(nome, 80), ajusta(nome, 20), campo(l, 2, "estados.txt"),
                    campo(l, 3, "estados.txt"), ajusta(campo(l, 4, "estados.txt"), 15)});
    }
}

// The short name, the value every address stores as its city, is the name in
// capitals cut to its 30 positions.
void gravaMunicipios(db::Database& db) {
    for (const MunicipioIbge& m : MunicipiosIbge()) {
        const QString nome = SemAspas(m.nome).toUpper();
        db.execute("INSERT INTO GRLAMUNI (UNIDADE_FEDERACAO, MUNICIPIO, DESC_MUNICIPIO, COD_MUNIC_IBGE) "
                   "VALUES (?, ?, ?, ?)",
                   {m.uf, ajusta(nome, 30), ajusta(nome, 80), m.codigo});
    }
}

void gravaPaises(db::Database& db) {
    for (const QStringList& l : LinhasDados("paises.txt"))
        db.execute("INSERT INTO GRLAPAIS (PAIS, DESCRICAO_PAIS, ABREVIADA_PAIS, COD_PAIS_IBGE) VALUES (?, ?, ?, ?)",
                   {campo(l, 0, "paises.txt"), ajusta(SemAspas(campo(l, 2, "paises.txt")), 80),
                    ajusta(SemAspas(campo(l, 3, "paises.txt")), 20), campo(l, 1, "paises.txt")});
}

void gravaQualificacoes(db::Database& db) {
    for (const QStringList& l : LinhasDados("qualificacoes.txt"))
        db.execute("INSERT INTO QUALASSINANTE (Codigo, Descricao, ABREVIADA) VALUES (?, ?, ?)",
                   {campo(l, 0, "qualificacoes.txt"), ajusta(SemAspas(campo(l, 1, "qualificacoes.txt")), 70),
                    ajusta(SemAspas(campo(l, 2, "qualificacoes.txt")), 30)});
}

// The ISO currencies and "R$", the real, which is the system's default currency.
void gravaMoedas(db::Database& db) {
    db.execute("INSERT INTO GRLAMOED (AMOED_CODIGO, AMOED_DESCRICAO, AMOED_ABREVIADA) VALUES (?, ?, ?)",
               {"R$", ajusta("Real", 80), ajusta("Real", 20)});
    for (const QStringList& l : LinhasDados("moedas.txt"))
        db.execute("INSERT INTO GRLAMOED (AMOED_CODIGO, AMOED_DESCRICAO, AMOED_ABREVIADA) VALUES (?, ?, ?)",
                   {campo(l, 0, "moedas.txt"), ajusta(SemAspas(campo(l, 1, "moedas.txt")), 80), ajusta({}, 20)});
    db.execute("INSERT INTO GRLATABS (ATABS_TABELA, ATABS_CODIGO_ALFA, ATABS_DESCRICAO, ATABS_DESC_ABREV) "
               "VALUES ('PDRA', 'MOEDA', ?, ?)",
               {QString::fromUtf8("Moeda padrão do sistema"), "R$"});
}

// The usual situations of a party and of an application, so that the first
// client and the first application can be registered; more are typed in their
// registers ("Status da Empresa", "Status de Aplicação").
void gravaSituacoes(db::Database& db) {
    const struct {
        const char *codigo, *descricao, *abreviada, *inativo;
    } empresas[] = {
        {"AT", "ATIVA", "ATIVA", "N"},
        {"BL", "BLOQUEADA", "BLOQUEADA", "N"},
        {"IN", "INATIVA", "INATIVA", "S"},
    };
    for (const auto& e : empresas)
        db.execute("INSERT INTO GRLASTEM (ASTEM_CODIGO, ASTEM_DESCRICAO, ASTEM_ABREVIADA, ASTEM_INATIVO) VALUES (?, ?, ?, ?)",
                   {e.codigo, ajusta(e.descricao, 80), ajusta(e.abreviada, 20), e.inativo});
    const struct {
        const char *codigo, *descricao;
    } aplicacoes[] = {
        {"ATIVA", "EM ANDAMENTO"},
        {"SUSPENSA", "SUSPENSA"},
        {"ENCERRADA", "ENCERRADA"},
    };
    for (const auto& a : aplicacoes)
        db.execute("INSERT INTO GRLASTAP (ASTAP_CODIGO, ASTAP_DESCRICAO, ASTAP_ABREVIADA) VALUES (?, ?, ?)",
                   {a.codigo, a.descricao, a.descricao});
}

// A unit names one of the service invoice's special tax regimes; the code is
// kept as the unit register pads it.
void gravaRegimesTributacao(db::Database& db) {
    for (const QStringList& l : LinhasDados("regimes-tributacao.txt")) {
        // Each regime is sent in the remittance under its own code.
        const QString codigo = campo(l, 0, "regimes-tributacao.txt");
        db.execute("INSERT INTO CodRegTrib (Codigo, Descricao, CodRemessa) VALUES (?, ?, ?)",
                   {ajusta(codigo, 2), ajusta(SemAspas(campo(l, 1, "regimes-tributacao.txt")), 80), codigo.trimmed()});
    }
}

// The central bank's list of clearing codes: a bank new to a company takes its name from it.
void gravaBancos(db::Database& db) {
    for (const QStringList& l : LinhasDados("bancos.txt"))
        db.execute("INSERT INTO BANCOCOMPE (Codigo, ISPB, Nome) VALUES (?, ?, ?)",
                   {campo(l, 0, "bancos.txt"), campo(l, 1, "bancos.txt"), SemAspas(campo(l, 2, "bancos.txt"))});
}

} // namespace

QList<QStringList> LinhasDados(const QString& nome) {
    QFile f(":/dados/" + nome);
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error(("dados/" + nome + " não encontrado").toStdString());
    QList<QStringList> linhas;
    for (const QString& linha : QString::fromUtf8(f.readAll()).split('\n')) {
        const QString t = linha.trimmed();
        if (t.isEmpty() || t.startsWith('#')) continue;
        linhas << t.split('|');
    }
    return linhas;
}

void GravaDadosReferencia(db::Database& db) {
    gravaRegioes(db);
    gravaEstados(db);
    gravaMunicipios(db);
    gravaPaises(db);
    gravaQualificacoes(db);
    gravaMoedas(db);
    gravaSituacoes(db);
    gravaRegimesTributacao(db);
    gravaBancos(db);
}

QDate MesInicialPadrao() {
    const QDate hoje = QDate::currentDate();
    return QDate(hoje.year(), hoje.month(), 1);
}

std::optional<QDate> LeMesInicial(const QString& texto) {
    static const QRegularExpression forma("^(\\d{2})/(\\d{4})$");
    const QRegularExpressionMatch m = forma.match(texto.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    const QDate d(m.captured(2).toInt(), m.captured(1).toInt(), 1);
    if (!d.isValid() || d.year() < 1900) return std::nullopt;
    return d;
}

void GravaPrimeiraEmpresa(db::Database& db, const QString& senhaGuardada, const QDate& mesInicial) {
    const QString hoje = QDate::currentDate().toString("yyyyMMdd");
    // The company's own party: the company register loads "01" through it.
    db.execute("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_NOME_ABREV, AEMPR_CGC_CPF, "
               "AEMPR_PAIS, AEMPR_DT_CADASTRO, AEMPR_DT_ULT_ATUAL) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
               {"O", "00001", "EMPRESA 01", "EMPRESA 01", " ", "BR", hoje, hoje});
    db.execute("INSERT INTO Empresa (Codigo, Nome, NomeAbrev, MOEDAPADRAO, ENDCOBRANCA, ENDPAGAMENTO, USAVXI, "
               "TipoEmpresa, CodigoEmpresa) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
               {"01", "EMPRESA 01", "EMPRESA 01", "R$", "00", "00", "N", "O", "00001"});
    db.execute("INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME, AMATR_ABREVIADA, AMATR_SENHA, AMATR_RENOVA, "
               "AMATR_STS_ATIVA, AMATR_EMPRESA_C, AMATR_EMPRESA_F, AMATR_EMPRESA_R, AMATR_EMPRESA_T, AMATR_EMPRESA_O) "
               "VALUES (?, ?, ?, ?, ?, ?, '1', '1', '1', '1', '1')",
               {PrimeiroUsuario, "ADMINISTRADOR", PrimeiroUsuario, senhaGuardada, "00000000", "S"});
    db.execute("INSERT INTO Permissao (CodigoEmp, Matricula, Prioridade) VALUES (?, ?, ?)",
               {"01", PrimeiroUsuario, "0"});
    // Its accounting parameters as the parameters window proposes them, closed
    // up to the day before its first month; the user completes them there.
    company::ParamContabil p;
    p.pagDiario = "0";
    p.mascara = company::MascaraContaPadrao;
    const QDate primeiro(mesInicial.year(), mesInicial.month(), 1);
    p.dataFechamento = p.dataFechamentoImp = primeiro.addDays(-1).toString("ddMMyyyy");
    company::InsereParamContabil("01", p);
    // The open month is that first month itself: left at the closing date, the
    // month before would stand as open, to be closed before the first one.
    db.execute("UPDATE PARAMCONTABIL SET MESATUAL = ? WHERE CodigoEmp = ? ", {primeiro, "01"});
    // The national bank holidays from its first year to the next one; later
    // ones and regional ones are typed in the holidays register.
    const int ano = QDate::currentDate().year();
    GravaFeriadosNacionais(db, "01", std::min(primeiro.year(), ano), std::max(primeiro.year(), ano) + 1);
}

QString CriaBancoInicial(const QDate& mesInicial) {
    db::Database& db = banco();
    const QString senha = shell::GeraSenhaInicial();
    const QString guardada = shell::EmbaralhaSenha(senha, true, shell::ChaveSenha(), false);
    db::Transaction t(db);
    GravaDadosReferencia(db);
    // The function list of both programs, as the about window fills it.
    for (const QString& modulo : {shell::ModuloCtb, shell::ModuloTab})
        shell::IncluiAtualizaFuncoes(shell::DefinicaoDoPrograma(modulo));
    GravaPrimeiraEmpresa(db, guardada, mesInicial);
    t.commit();
    return senha;
}

} // namespace zeko::registers
