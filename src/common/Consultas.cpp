#include "common/Consultas.h"
#include "common/Textos.h"

#include "common/Erro.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"

namespace zeko {
namespace {

QString brancos(int n) { return QString(n, ' '); }

// The stored columns are compared with their trailing blanks ignored, so a key
// value padded to its width and the same value unpadded find the same row.
// No recordset when the read failed: the failure is in `avisos`.
std::optional<db::Recordset> abre(const QString& sql, const db::Params& params, const QString& linhaErro,
                                  Avisos& avisos, AposErro apos = AposErro::Continua) {
    try {
        return banco().snapshot(sql, params);
    } catch (const std::exception&) {
        avisos = falhaConsulta(linhaErro, apos);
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

Avisos falhaConsulta(const QString& linhaErro, AposErro apos) {
    Avisos a;
    a.falha(linhaErro, false, apos == AposErro::FechaPrincipal);
    return a;
}

DescricaoLida primeiroValor(const QString& sql, const db::Params& params, const QString& coluna,
                            const QString& semLinha, const QString& linhaErro, AposErro apos) {
    DescricaoLida r;
    auto rs = abre(sql, params, linhaErro, r.avisos, apos);
    if (!rs) return r;
    r.valor = rs->eof() ? semLinha : rs->field(coluna).toString();
    return r;
}

RespostaLida existeLinha(const QString& sql, const db::Params& params, const QString& linhaErro, AposErro apos) {
    RespostaLida r;
    auto rs = abre(sql, params, linhaErro, r.avisos, apos);
    r.valor = !rs ? Resposta::Falha : rs->eof() ? Resposta::Nao
                                                : Resposta::Sim;
    return r;
}

DescricaoLida ObtemDescricaoHistorico(const QString& empresa, const QString& codigo) {
    return primeiroValor("SELECT Nome FROM Historico WHERE CodigoEmp = ? AND Codigo = ? ", {empresa, codigo},
                         "Nome", "", "");
}

DescricaoLida ObtemDescricaoSituacaoCredito(const QString& codigo) {
    return primeiroValor("SELECT NOME FROM SITUACAOCRED WHERE Codigo = ? ", {codigo}, "NOME", brancos(30),
                         QString::fromUtf8("Erro na obtenção da Situação de Crédito: ") + codigo);
}

DescricaoLida ObtemDescricaoCategoria(const QString& codigo) {
    return primeiroValor("SELECT Nome AS DescCategoria FROM Categoria WHERE Codigo = ? ", {codigo},
                         "DescCategoria", brancos(30), QString::fromUtf8("Erro na obtenção da Categoria: ") + codigo);
}

DescricaoLida ObtemDescricaoDocumento(const QString& empresa, const QString& codigo) {
    return primeiroValor("SELECT Nome FROM Documento WHERE CodigoEmp = ? AND Codigo = ? ", {empresa, codigo}, "Nome",
                         brancos(30),
                         QString::fromUtf8("Erro na obtenção da Empresa/Documento: ") + juntaBarras({empresa, codigo}));
}

DescricaoLida ObtemSinalDocumento(const QString& empresa, const QString& codigo) {
    const DescricaoLida sinal = primeiroValor(
        "SELECT Sinal FROM Documento WHERE CodigoEmp = ? AND Codigo = ? ", {empresa, codigo}, "Sinal", "",
        QString::fromUtf8("Erro na obtenção do sinal do documento para Empresa/Documento: ") +
            juntaBarras({empresa, codigo}));
    if (!sinal.valor) return sinal;
    if (*sinal.valor == "1") return QString("Positivo");
    if (*sinal.valor == "2") return QString("Negativo");
    if (*sinal.valor == "3") return QString("Sem sinal");
    return QString();
}

DescricaoLida ObtemNomeEmpresa(const QString& empresa, const QString& modo) {
    const QString linhaErro = QString::fromUtf8("Erro na obtenção da Empresa: ") + empresa;
    const QString coluna = modo == "N" ? "Nome" : "NomeAbrev";
    DescricaoLida r;
    auto rs = abre("SELECT " + coluna + " AS NOME FROM Empresa WHERE Codigo = ? ", {empresa}, linhaErro, r.avisos);
    if (!rs) return r;
    if (rs->eof()) return QString(" ");
    const db::Value v = rs->field("NOME");
    if (!v.isNull()) return v.toString();
    try {
        throw ErroExecucao(94, "ObtemNomeEmpresa");
    } catch (const std::exception&) {
        r.avisos = falhaConsulta(linhaErro);
    }
    return r;
}

DescricaoLida ObtemDescricaoGrupoCategoria(const QString& codigo) {
    return primeiroValor("SELECT Nome FROM ClasseCategoria WHERE Codigo = ? ", {ChaveDaColuna(codigo, 2)}, "Nome",
                         brancos(30),
                         QString::fromUtf8("Erro na obtenção do Grupo de Categorias: ") + codigo);
}

DescricaoLida ObtemDescricaoAplicacao(const QString& aplicacao, const QString& modo) {
    const bool nome = modo == "N";
    return primeiroValor(QString("SELECT ") + (nome ? "AAPLC_DESCRICAO" : "AAPLC_ABREVIADA") +
                             " AS DESCRICAO FROM GRLAAPLC WHERE AAPLC_CODIGO = ? ",
                         {aplicacao}, "DESCRICAO", brancos(nome ? 80 : 20),
                         QString::fromUtf8("Erro na obtenção da aplicação: ") + aplicacao);
}

DescricaoLida ObtemDescricaoPrazoPagamento(const QString& empresa, const QString& unidade, const QString& prazo,
                                           const QString& modo) {
    const QString coluna = modo == "A" ? "ACPAG_DESC_ABREV" : "ACPAG_DESCRICAO";
    DescricaoLida d = primeiroValor("SELECT " + coluna + " AS DESCRICAO FROM GRLACPAG WHERE ACPAG_EMPRESA = ? " +
                                        " AND ACPAG_UNIDADE = ? AND ACPAG_PRAZO_PAG = ? ORDER BY " + coluna,
                                    {empresa, unidade, ChaveDaColuna(prazo, 2)}, "DESCRICAO", "", "");
    if (d.valor) d.valor = d.valor->trimmed();
    return d;
}

DescricaoLida ObtemNomeUsuario(const QString& matricula, const QString& modo) {
    const bool nome = modo == "N";
    return primeiroValor(QString("SELECT ") + (nome ? "AMATR_NOME" : "AMATR_ABREVIADA") +
                             " AS NOME FROM GRLAMATR WHERE AMATR_MATRICULA = ? ",
                         {ChaveDaColuna(matricula.toUpper(), 15)}, "NOME", brancos(nome ? 80 : 20),
                         QString::fromUtf8("Erro na obtenção da matrícula do usuário: ") + matricula);
}

DescricaoLida ObtemDescricaoCodigoDirf(const QString& codigo, const QString& grupo) {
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
    return primeiroValor(
        sql, p, "Descricao", semCadastro,
        QString::fromUtf8("Erro na obtenção do Tipo/Codigo de Retenção para DIRF: ") + grupo + "/" + codigo4);
}

DescricaoLida ObtemDescricaoServicoMunicipal(const QString& estado, const QString& cidade, const QString& codigo) {
    DescricaoLida d = primeiroValor(
        "SELECT Descricao FROM CodRecMun WHERE Estado = ? AND Cidade = ? AND CodNFSE = ? ",
        {ChaveDaColuna(estado, 2), ChaveDaColuna(cidade, 30), ChaveDaColuna(codigo, 8)}, "Descricao", "",
        QString::fromUtf8("Erro na obtenção da UF/Município/Código de serviço: ") +
            juntaBarras({estado, cidade, codigo}));
    if (d.valor) d.valor = SemBrancosFinais(*d.valor);
    return d;
}

DescricaoLida ObtemEmpresaAplicacao(const QString& aplicacao, const QString& modo) {
    const bool nome = modo == "N";
    const QString linhaErro = QString::fromUtf8("Erro na obtenção da Empresa da Aplicação/Contrato: ") + aplicacao;
    DescricaoLida r;
    auto rs = abre(QString("SELECT AEMPR_TIPO, AEMPR_CODIGO, ") +
                       (nome ? "AEMPR_RAZAO_SOCIAL" : "AEMPR_NOME_ABREV") + " AS NOME " +
                       " FROM GRLAAPLC, SUPAEMPR WHERE AAPLC_CODIGO = ? " +
                       " AND AEMPR_TIPO = AAPLC_TIPO_EMPR AND AEMPR_CODIGO = AAPLC_COD_EMPR " +
                       " ORDER BY AEMPR_TIPO, AEMPR_CODIGO ",
                   {aplicacao}, linhaErro, r.avisos);
    if (!rs) return r;
    if (rs->eof()) return brancos(nome ? 63 : 28);
    return rs->field("AEMPR_TIPO").toString() + " " + rs->field("AEMPR_CODIGO").toString() + "-" +
           SemBrancosFinais(rs->field("NOME").toString());
}

DescricaoLida ObtemDescricaoTabelaGeral(const QString& tabela, const QString& codigo, const QString& modo) {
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

DescricaoLida ObtemPlanoAtual() {
    return primeiroValor("SELECT PLANOATUAL FROM PARAMCONTABIL WHERE CodigoEmp = ? ", {sessao().EmpresaCodigo},
                         "PLANOATUAL", brancos(3), QString::fromUtf8("Erro na obtenção do Plano de Contas padrão"),
                         AposErro::FechaPrincipal);
}

DescricaoLida ObtemMascaraConta() {
    return primeiroValor("SELECT MASCARA FROM PARAMCONTABIL WHERE CodigoEmp = ? ", {sessao().EmpresaCodigo},
                         "MASCARA", "", "Erro na obtenção da Mascara para Contas Contabeis",
                         AposErro::FechaPrincipal);
}

DescricaoLida ObtemPrimeiraUnidade() {
    return primeiroValor("SELECT Codigo FROM Unidade WHERE CodigoEmp = ? ORDER BY Codigo ",
                         {sessao().EmpresaCodigo}, "Codigo", brancos(8),
                         QString::fromUtf8("Erro obtendo a unidade padrão da Empresa"), AposErro::FechaPrincipal);
}

DescricaoLida ObtemUfEmpresa() {
    return primeiroValor("SELECT Estado FROM Empresa WHERE Codigo = ? ", {sessao().EmpresaCodigo}, "Estado",
                         brancos(2), QString::fromUtf8("Erro obtendo a unidade de federação da Empresa"),
                         AposErro::FechaPrincipal);
}

RespostaLida StatusCFTInativo(const QString& status) {
    return existeLinha("SELECT ASTEM_CODIGO FROM GRLASTEM WHERE ASTEM_CODIGO = ? AND ASTEM_INATIVO = 'S' ",
                       {status}, "Erro verificando o status da Empresa", AposErro::FechaPrincipal);
}

DescricaoLida ObtemNomeCFT(const QString& tipo, const QString& codigo, const QString& modo) {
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
    DescricaoLida d = primeiroValor(sql, p, "NOME", "", "");
    if (d.valor) d.valor = SemBrancosFinais(*d.valor);
    return d;
}

DescricaoLida ObtemDescricaoConta(const QString& empresa, const QString& plano, const QString& conta) {
    return primeiroValor("SELECT Descricao FROM PlanoDetalhe WHERE CodigoEmp   = ? "
                         " AND  CodigoPlano = ? AND  CodigoConta = ? ",
                         {empresa, plano, ChaveDaColuna(conta, 10)}, "Descricao", brancos(50),
                         QString::fromUtf8("Erro na obtenção da Empresa/Plano/Conta Contábil: ") +
                             juntaBarras({empresa, plano, conta}));
}

DescricaoLida ObtemNomeCentroContabil(const QString& empresa, const QString& unidade, const QString& centro) {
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
    DescricaoLida d = primeiroValor(sql, p, "Descricao", brancos(30),
                                    QString::fromUtf8("Erro na obtenção do Centro Contábil: ") + centro);
    if (d.valor && d.valor->trimmed().isEmpty()) d.valor = brancos(30);
    return d;
}

DescricaoLida ObtemDescricaoUnidade(const QString& empresa, const QString& unidade, const QString& modo) {
    const bool abreviado = modo == "A";
    DescricaoLida d = primeiroValor(
        QString("SELECT ") + (abreviado ? "NomeAbrev" : "Nome") +
            " AS NOME FROM Unidade WHERE CodigoEmp = ? AND Codigo = ? ",
        {empresa, unidade}, "NOME", brancos(abreviado ? 20 : 50),
        QString::fromUtf8("Erro na obtenção da Empresa/Unidade: ") + juntaBarras({empresa, unidade}));
    if (d.valor && d.valor->trimmed().isEmpty()) d.valor = brancos(abreviado ? 20 : 50);
    return d;
}

} // namespace zeko
