#include "common/Consultas.h"
#include "common/Textos.h"

#include "common/Erro.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"

#include <QApplication>
#include <QWidget>

namespace zeko {
namespace {

QString brancos(int n) { return QString(n, ' '); }

// Main windows closed by DescarregaJanelaPrincipal so far in this process.
int descarregamentos = 0;

// The stored columns are compared with their trailing blanks ignored, so a key
// value padded to its width and the same value unpadded find the same row.
std::optional<db::Recordset> abre(const QString& sql, const db::Params& params, const QString& linhaErro,
                                  AposErro apos) {
    try {
        return banco().snapshot(sql, params);
    } catch (const std::exception& e) {
        falhaConsulta(e, linhaErro, apos);
        return std::nullopt;
    }
}

QString juntaBarras(std::initializer_list<QString> valores) {
    QStringList l(valores);
    return l.join('/');
}

} // namespace

QString PreencheChave(const QString& valor, int largura) { return AjustaLargura(valor, largura); }

QString ChaveDaColuna(const QString& valor, int largura) {
    return valor + QString(std::max(0, largura - ContaCaracteres(valor)), ' ');
}

void DescarregaJanelaPrincipal() {
    bool fechou = false;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "mdiMain" && w->isVisible()) {
            ++descarregamentos;
            w->close();
            fechou = true;
        }
    if (!fechou) return;
    // The program ends whole: a window made without a parent (an entry line's
    // window) goes with the main window instead of staying on screen alone.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isWindow() && w->isVisible() && w->objectName() != "mdiMain" && !w->inherits("QMenu")) w->close();
}

GuardaJanela::GuardaJanela(QObject* janela) : janela_(janela), descarregamentos_(descarregamentos) {}

bool GuardaJanela::fechada() const { return !janela_ || descarregamentos != descarregamentos_; }

void falhaConsulta(const std::exception& e, const QString& linhaErro, AposErro apos) {
    MostraErro(e, linhaErro);
    if (apos == AposErro::FechaPrincipal) DescarregaJanelaPrincipal();
}

Descricao primeiroValor(const QString& sql, const db::Params& params, const QString& coluna,
                        const QString& semLinha, const QString& linhaErro, AposErro apos) {
    auto rs = abre(sql, params, linhaErro, apos);
    if (!rs) return std::nullopt;
    if (rs->eof()) return semLinha;
    return rs->field(coluna).toString();
}

Resposta existeLinha(const QString& sql, const db::Params& params, const QString& linhaErro, AposErro apos) {
    auto rs = abre(sql, params, linhaErro, apos);
    if (!rs) return Resposta::Falha;
    return rs->eof() ? Resposta::Nao : Resposta::Sim;
}

Descricao ObtemDescricaoHistorico(const QString& empresa, const QString& codigo) {
    return primeiroValor("SELECT Nome FROM Historico WHERE CodigoEmp = ? AND Codigo = ? ", {empresa, codigo},
                         "Nome", "", "");
}

Descricao ObtemDescricaoSituacaoCredito(const QString& codigo) {
    return primeiroValor("SELECT NOME FROM SITUACAOCRED WHERE Codigo = ? ", {codigo}, "NOME", brancos(30),
                         QString::fromUtf8("Erro na obtenção da Situação de Crédito: ") + codigo);
}

Descricao ObtemDescricaoCategoria(const QString& codigo) {
    return primeiroValor("SELECT Nome AS DescCategoria FROM Categoria WHERE Codigo = ? ", {codigo},
                         "DescCategoria", brancos(30), QString::fromUtf8("Erro na obtenção da Categoria: ") + codigo);
}

Descricao ObtemDescricaoDocumento(const QString& empresa, const QString& codigo) {
    return primeiroValor("SELECT Nome FROM Documento WHERE CodigoEmp = ? AND Codigo = ? ", {empresa, codigo}, "Nome",
                         brancos(30),
                         QString::fromUtf8("Erro na obtenção da Empresa/Documento: ") + juntaBarras({empresa, codigo}));
}

Descricao ObtemSinalDocumento(const QString& empresa, const QString& codigo) {
    const Descricao sinal = primeiroValor(
        "SELECT Sinal FROM Documento WHERE CodigoEmp = ? AND Codigo = ? ", {empresa, codigo}, "Sinal", "",
        QString::fromUtf8("Erro na obtenção do sinal do documento para Empresa/Documento: ") +
            juntaBarras({empresa, codigo}));
    if (!sinal) return std::nullopt;
    if (*sinal == "1") return QString("Positivo");
    if (*sinal == "2") return QString("Negativo");
    if (*sinal == "3") return QString("Sem sinal");
    return QString();
}

Descricao ObtemNomeEmpresa(const QString& empresa, const QString& modo) {
    const QString linhaErro = QString::fromUtf8("Erro na obtenção da Empresa: ") + empresa;
    const QString coluna = modo == "N" ? "Nome" : "NomeAbrev";
    auto rs = abre("SELECT " + coluna + " AS NOME FROM Empresa WHERE Codigo = ? ", {empresa}, linhaErro,
                   AposErro::Continua);
    if (!rs) return std::nullopt;
    if (rs->eof()) return QString(" ");
    const db::Value v = rs->field("NOME");
    if (v.isNull()) {
        falhaConsulta(ErroExecucao(94, "ObtemNomeEmpresa"), linhaErro, AposErro::Continua);
        return std::nullopt;
    }
    return v.toString();
}

Descricao ObtemDescricaoGrupoCategoria(const QString& codigo) {
    return primeiroValor("SELECT Nome FROM ClasseCategoria WHERE Codigo = ? ", {ChaveDaColuna(codigo, 2)}, "Nome",
                         brancos(30),
                         QString::fromUtf8("Erro na obtenção do Grupo de Categorias: ") + codigo);
}

Descricao ObtemDescricaoAplicacao(const QString& aplicacao, const QString& modo) {
    const bool nome = modo == "N";
    return primeiroValor(QString("SELECT ") + (nome ? "AAPLC_DESCRICAO" : "AAPLC_ABREVIADA") +
                             " AS DESCRICAO FROM GRLAAPLC WHERE AAPLC_CODIGO = ? ",
                         {aplicacao}, "DESCRICAO", brancos(nome ? 80 : 20),
                         QString::fromUtf8("Erro na obtenção da aplicação: ") + aplicacao);
}

Descricao ObtemDescricaoPrazoPagamento(const QString& empresa, const QString& unidade, const QString& prazo,
                                       const QString& modo) {
    const QString coluna = modo == "A" ? "ACPAG_DESC_ABREV" : "ACPAG_DESCRICAO";
    const Descricao d = primeiroValor("SELECT " + coluna + " AS DESCRICAO FROM GRLACPAG WHERE ACPAG_EMPRESA = ? " +
                                          " AND ACPAG_UNIDADE = ? AND ACPAG_PRAZO_PAG = ? ORDER BY " + coluna,
                                      {empresa, unidade, ChaveDaColuna(prazo, 2)}, "DESCRICAO", "", "");
    if (!d) return std::nullopt;
    return d->trimmed();
}

Descricao ObtemNomeUsuario(const QString& matricula, const QString& modo) {
    const bool nome = modo == "N";
    return primeiroValor(QString("SELECT ") + (nome ? "AMATR_NOME" : "AMATR_ABREVIADA") +
                             " AS NOME FROM GRLAMATR WHERE AMATR_MATRICULA = ? ",
                         {ChaveDaColuna(matricula.toUpper(), 15)}, "NOME", brancos(nome ? 80 : 20),
                         QString::fromUtf8("Erro na obtenção da matrícula do usuário: ") + matricula);
}

Descricao ObtemDescricaoCodigoDirf(const QString& codigo, const QString& grupo) {
    const QString codigo4 = ("0000" + codigo).right(4);
    const QString semCadastro = QString::fromUtf8("Codigo de Retenção não cadastrado.");
    QString sql = "SELECT Descricao FROM CODRECFED WHERE Tipo = 'DIRF' ";
    db::Params p;
    if (!grupo.trimmed().isEmpty()) {
        sql += " AND Grupo = ? ";
        p.push_back(grupo);
    }
    sql += " AND Codigo = ? ";
    p.push_back(codigo4);
    const Descricao d = primeiroValor(
        sql, p, "Descricao", semCadastro,
        QString::fromUtf8("Erro na obtenção do Tipo/Codigo de Retenção para DIRF: ") + grupo + "/" + codigo4);
    return d;
}

Descricao ObtemDescricaoServicoMunicipal(const QString& estado, const QString& cidade, const QString& codigo) {
    const Descricao d = primeiroValor(
        "SELECT Descricao FROM CodRecMun WHERE Estado = ? AND Cidade = ? AND CodNFSE = ? ",
        {ChaveDaColuna(estado, 2), ChaveDaColuna(cidade, 30), ChaveDaColuna(codigo, 8)}, "Descricao", "",
        QString::fromUtf8("Erro na obtenção da UF/Município/Código de serviço: ") +
            juntaBarras({estado, cidade, codigo}));
    if (!d) return std::nullopt;
    return SemBrancosFinais(*d);
}

Descricao ObtemEmpresaAplicacao(const QString& aplicacao, const QString& modo) {
    const bool nome = modo == "N";
    const QString linhaErro = QString::fromUtf8("Erro na obtenção da Empresa da Aplicação/Contrato: ") + aplicacao;
    auto rs = abre(QString("SELECT AEMPR_TIPO, AEMPR_CODIGO, ") +
                       (nome ? "AEMPR_RAZAO_SOCIAL" : "AEMPR_NOME_ABREV") + " AS NOME " +
                       " FROM GRLAAPLC, SUPAEMPR WHERE AAPLC_CODIGO = ? " +
                       " AND AEMPR_TIPO = AAPLC_TIPO_EMPR AND AEMPR_CODIGO = AAPLC_COD_EMPR " +
                       " ORDER BY AEMPR_TIPO, AEMPR_CODIGO ",
                   {aplicacao}, linhaErro, AposErro::Continua);
    if (!rs) return std::nullopt;
    if (rs->eof()) return brancos(nome ? 63 : 28);
    return rs->field("AEMPR_TIPO").toString() + " " + rs->field("AEMPR_CODIGO").toString() + "-" +
           SemBrancosFinais(rs->field("NOME").toString());
}

Descricao ObtemDescricaoTabelaGeral(const QString& tabela, const QString& codigo, const QString& modo) {
    struct Registro {
        const char* codigo;
        const char* tabela;
        const char* chave;
        const char* nome;
        const char* abreviado;
    };
    static const Registro registros[] = {
        {"CANL", "GRLACANL", "ACANL_CODIGO", "ACANL_DESCRICAO", "ACANL_ABREVIADA"},
        {"ZONA", "GRLAZONA", "AZONA_CODIGO", "AZONA_DESCRICAO", "AZONA_ABREVIADA"},
        {"MERC", "GRLAMERC", "AMERC_CODIGO", "AMERC_DESCRICAO", "AMERC_ABREVIADA"},
        {"STAP", "GRLASTAP", "ASTAP_CODIGO", "ASTAP_DESCRICAO", "ASTAP_ABREVIADA"},
        {"NTOP", "GRLANTOP", "ANTOP_NAT_OPER", "ANTOP_DESCRICAO", "ANTOP_DESCRICAO"},
        {"TPVE", "GRLATPVE", "ATPVE_CODIGO", "ATPVE_DESCRICAO", "ATPVE_ABREVIADA"},
        {"STEM", "GRLASTEM", "ASTEM_CODIGO", "ASTEM_DESCRICAO", "ASTEM_ABREVIADA"},
        {"TPIT", "GRLATPIT", "TIPO_ITEM", "DESC_TIPO_ITEM", "ABREV_TIPO_ITEM"},
        {"DEST", "GRLADEST", "ADEST_CODIGO", "ADEST_DESCRICAO", "ADEST_ABREVIADA"},
        {"TICO", "GRLATICO", "ATICO_CODIGO", "ATICO_DESCRICAO", "ATICO_ABREVIADA"},
    };
    const bool nome = modo == "N";
    QString sql;
    db::Params p;
    for (const Registro& r : registros) {
        if (tabela == QLatin1String(r.codigo)) {
            sql = QString("SELECT %1 AS DESCRICAO FROM %2 WHERE %3 = ? ")
                      .arg(QLatin1String(nome ? r.nome : r.abreviado), QLatin1String(r.tabela),
                           QLatin1String(r.chave));
            p = {codigo};
        }
    }
    if (sql.isEmpty()) {
        sql = QString("SELECT %1 AS DESCRICAO FROM GRLATABS WHERE ATABS_TABELA = ? AND ATABS_CODIGO_ALFA = ? ")
                  .arg(nome ? "ATABS_DESCRICAO" : "ATABS_DESC_ABREV");
        p = {tabela, codigo};
    }
    return primeiroValor(sql, p, "DESCRICAO", " ",
                         QString::fromUtf8("Erro na obtenção de informação na tabela geral: ") + tabela);
}

Descricao ObtemPlanoAtual() {
    return primeiroValor("SELECT PLANOATUAL FROM PARAMCONTABIL WHERE CodigoEmp = ? ", {sessao().EmpresaCodigo},
                         "PLANOATUAL", brancos(3), QString::fromUtf8("Erro na obtenção do Plano de Contas padrão"),
                         AposErro::FechaPrincipal);
}

Descricao ObtemMascaraConta() {
    return primeiroValor("SELECT MASCARA FROM PARAMCONTABIL WHERE CodigoEmp = ? ", {sessao().EmpresaCodigo},
                         "MASCARA", "", "Erro na obtenção da Mascara para Contas Contabeis",
                         AposErro::FechaPrincipal);
}

Descricao ObtemPrimeiraUnidade() {
    return primeiroValor("SELECT Codigo FROM Unidade WHERE CodigoEmp = ? ORDER BY Codigo ",
                         {sessao().EmpresaCodigo}, "Codigo", brancos(8),
                         QString::fromUtf8("Erro obtendo a unidade padrão da Empresa"), AposErro::FechaPrincipal);
}

Descricao ObtemUfEmpresa() {
    return primeiroValor("SELECT Estado FROM Empresa WHERE Codigo = ? ", {sessao().EmpresaCodigo}, "Estado",
                         brancos(2), QString::fromUtf8("Erro obtendo a unidade de federação da Empresa"),
                         AposErro::FechaPrincipal);
}

Resposta StatusCFTInativo(const QString& status) {
    return existeLinha("SELECT ASTEM_CODIGO FROM GRLASTEM WHERE ASTEM_CODIGO = ? AND ASTEM_INATIVO = 'S' ",
                       {status}, "Erro verificando o status da Empresa", AposErro::FechaPrincipal);
}

Descricao ObtemNomeCFT(const QString& tipo, const QString& codigo, const QString& modo) {
    const QString coluna = modo == "R" ? "AEMPR_RAZAO_SOCIAL" : "AEMPR_NOME_ABREV";
    QString sql = "SELECT " + coluna + " AS NOME FROM SUPAEMPR WHERE AEMPR_TIPO = ? ";
    db::Params p{tipo};
    if (modo == "AC") {
        sql += " AND AEMPR_CGC LIKE ? ";
        p.push_back("0" + codigo + "%");
    } else {
        sql += " AND AEMPR_CODIGO = ? ";
        p.push_back(codigo);
    }
    const Descricao d = primeiroValor(sql, p, "NOME", "", "");
    if (!d) return std::nullopt;
    return SemBrancosFinais(*d);
}

Descricao ObtemDescricaoConta(const QString& empresa, const QString& plano, const QString& conta) {
    return primeiroValor("SELECT Descricao FROM PlanoDetalhe WHERE CodigoEmp   = ? "
                         " AND  CodigoPlano = ? AND  CodigoConta = ? ",
                         {empresa, plano, ChaveDaColuna(conta, 10)}, "Descricao", brancos(50),
                         QString::fromUtf8("Erro na obtenção da Empresa/Plano/Conta Contábil: ") +
                             juntaBarras({empresa, plano, conta}));
}

Descricao ObtemNomeCentroContabil(const QString& empresa, const QString& unidade, const QString& centro) {
    QString sql = "SELECT Descricao FROM CENTRODECUSTO WHERE CodigoCENTRO = ? ";
    db::Params p{centro};
    if (!empresa.trimmed().isEmpty()) {
        sql += " AND CodigoEmp = ? ";
        p.push_back(empresa);
    }
    if (!unidade.trimmed().isEmpty()) {
        sql += " AND CodigoUnidade = ? ";
        p.push_back(unidade);
    }
    const Descricao d = primeiroValor(sql, p, "Descricao", brancos(30),
                                      QString::fromUtf8("Erro na obtenção do Centro Contábil: ") + centro);
    if (d && d->trimmed().isEmpty()) return brancos(30);
    return d;
}

Descricao ObtemDescricaoUnidade(const QString& empresa, const QString& unidade, const QString& modo) {
    const bool abreviado = modo == "A";
    const Descricao d = primeiroValor(
        QString("SELECT ") + (abreviado ? "NomeAbrev" : "Nome") +
            " AS NOME FROM Unidade WHERE CodigoEmp = ? AND Codigo = ? ",
        {empresa, unidade}, "NOME", brancos(abreviado ? 20 : 50),
        QString::fromUtf8("Erro na obtenção da Empresa/Unidade: ") + juntaBarras({empresa, unidade}));
    if (d && d->trimmed().isEmpty()) return brancos(abreviado ? 20 : 50);
    return d;
}

} // namespace zeko
