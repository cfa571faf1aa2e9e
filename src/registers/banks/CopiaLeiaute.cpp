#include "registers/banks/CopiaLeiaute.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QStringList>

namespace zeko::registers {
namespace {

struct TabelaCopiada {
    const char* nome;
    QStringList colunas;  // after the company and the bank, in the table's order
    QStringList chave;    // the columns of `colunas` that with company and bank make the key
    bool carimbo = false; // ends with the date and the user of the copy
};

const TabelaCopiada LayOut{"LayOut",
                           {"CodigoServico", "CodigoLinha", "Codigo", "Nome", "Posicao", "TAMANHO", "NATUREZA", "Tipo",
                            "Descricao", "CONTEUDO"},
                           {"CodigoServico", "CodigoLinha", "Codigo"}};
const QStringList ColunasLinha{"CodigoLinha", "Codigo", "Nome", "Posicao", "TAMANHO", "NATUREZA", "Tipo", "Descricao", "CONTEUDO"};
const TabelaCopiada LayoutEx{"LayoutEx", ColunasLinha, {"CodigoLinha", "Codigo"}};
const TabelaCopiada LayoutDDA{"LayoutDDA", ColunasLinha, {"CodigoLinha", "Codigo"}};
const TabelaCopiada Instrucao{"INSTRUCAO", {"Codigo", "Descricao"}, {"Codigo"}};
const TabelaCopiada OcorRetorno{"OCORRETORNO", {"Codigo", "Descricao", "ROTINA"}, {"Codigo"}};
const TabelaCopiada Motivo{"MOTIVO", {"CodigoOCORRENCIA", "Codigo", "Descricao"}, {"CodigoOCORRENCIA", "Codigo"}};
const TabelaCopiada Rejeicao{"REJEICAO", {"CodigoOCORRENCIA", "Codigo", "Descricao"}, {"CodigoOCORRENCIA", "Codigo"}};
const TabelaCopiada RejeicaoP{"REJEICAOP", {"CodigoOCORRENCIA", "Codigo", "Descricao"}, {"CodigoOCORRENCIA", "Codigo"}};
const TabelaCopiada OcorRemessa{"OCORREMESSA", {"Codigo", "Descricao", "PRIINSTRUCAO", "SEGINSTRUCAO", "ROTINA"}, {"Codigo"}};
const TabelaCopiada OcorRemessaP{"OCORREMESSAP", {"Codigo", "Descricao", "PRIINSTRUCAO", "SEGINSTRUCAO", "ROTINA"}, {"Codigo"}};
const TabelaCopiada TipoPagamento{"TipoPagamento", {"TipoOperacao", "TipoPagamento", "Descricao"}, {"TipoOperacao", "TipoPagamento"}};
const TabelaCopiada HistoricoExt{"HISTORICOEXT", {"Codigo", "Nome", "CodigoDocumento", "TipoTrans"}, {"Codigo"}, true};
const TabelaCopiada CarteiraDDA{"CarteiraDDA", {"Codigo", "Descricao"}, {"Codigo"}, true};
const TabelaCopiada CodMovDDA{"CODMOVDDA", {"Codigo", "Descricao"}, {"Codigo"}, true};
const TabelaCopiada CodSitDDA{"CODSITDDA", {"Codigo", "Descricao"}, {"Codigo"}, true};

const TabelaCopiada& TabelaDoGrupo(GrupoLeiaute g) {
    switch (g) {
    case GrupoLeiaute::Extrato: return LayoutEx;
    case GrupoLeiaute::Dda: return LayoutDDA;
    default: return LayOut;
    }
}

std::vector<const TabelaCopiada*> CodigosDoGrupo(GrupoLeiaute g) {
    switch (g) {
    case GrupoLeiaute::Cobranca: return {&Instrucao, &OcorRetorno, &Motivo, &Rejeicao, &OcorRemessa};
    case GrupoLeiaute::Pagamentos: return {&Instrucao, &OcorRetorno, &Motivo, &RejeicaoP, &TipoPagamento, &OcorRemessaP};
    case GrupoLeiaute::Extrato: return {&HistoricoExt};
    case GrupoLeiaute::Dda: return {&CarteiraDDA, &CodMovDDA, &CodSitDDA};
    }
    return {};
}

// The services of the group in LayOut; none for the other tables.
QString FiltroServico(GrupoLeiaute g, const QString& alias) {
    if (g == GrupoLeiaute::Cobranca) return " AND " + alias + "CodigoServico IN ('1', '2')";
    if (g == GrupoLeiaute::Pagamentos) return " AND " + alias + "CodigoServico IN ('3', '4')";
    return {};
}

// The source's rows the destination lacks, under the destination's company and
// bank; the copy's stamp at the end where the table keeps one.
void Completa(db::Database& db, const TabelaCopiada& t, const CopiaLeiaute& c, const QString& filtro) {
    const QString nome = t.nome;
    QString selecao = "?, ?";
    for (const QString& col : t.colunas) selecao += ", " + nome + "." + col;
    db::Params p{c.empresaDestino, c.bancoDestino};
    if (t.carimbo) {
        selecao += ", ?, ?";
        p.push_back(c.data);
        p.push_back(c.usuario);
    }
    QString mesma;
    for (const QString& k : t.chave) mesma += " AND NOVODOC." + k + " = " + nome + "." + k;
    for (const QString& v : {c.empresa, c.banco, c.empresaDestino, c.bancoDestino}) p.push_back(v);
    db.execute("INSERT INTO " + nome + " SELECT " + selecao + " FROM " + nome + " WHERE " + nome + ".CodigoEmp = ? AND " +
                   nome + ".CodigoBanco = ?" + filtro + " AND NOT EXISTS (SELECT 1 FROM " + nome +
                   " NOVODOC WHERE NOVODOC.CodigoEmp = ? AND NOVODOC.CodigoBanco = ?" + mesma + ")",
               p);
}

} // namespace

bool TemLeiaute(db::Database& db, GrupoLeiaute grupo, const QString& empresa, const QString& banco) {
    const TabelaCopiada& t = TabelaDoGrupo(grupo);
    db::Recordset rs = db.snapshot(QString("SELECT COUNT(*) AS TITULOS FROM ") + t.nome +
                                       " WHERE CodigoEmp = ? AND CodigoBanco = ?" + FiltroServico(grupo, ""),
                                   {empresa, banco});
    return !rs.eof() && rs["TITULOS"].toInt() > 0;
}

bool EmpresaPermitida(db::Database& db, const QString& empresa, const QString& usuario) {
    db::Recordset rs = db.snapshot("SELECT EMPRESA.Codigo AS Codigo FROM EMPRESA, PERMISSAO WHERE EMPRESA.Codigo = ? "
                                   "AND PERMISSAO.CODIGOEMP = EMPRESA.Codigo AND RTRIM(PERMISSAO.MATRICULA) = RTRIM(?)",
                                   {empresa, usuario});
    return !rs.eof();
}

void CopiaLeiauteBanco(db::Database& db, const CopiaLeiaute& c) {
    const TabelaCopiada& t = TabelaDoGrupo(c.grupo);
    db::Transaction tr(db);
    db.execute(QString("DELETE FROM ") + t.nome + " WHERE CodigoEmp = ? AND CodigoBanco = ?" + FiltroServico(c.grupo, ""),
               {c.empresaDestino, c.bancoDestino});
    Completa(db, t, c, FiltroServico(c.grupo, QString(t.nome) + "."));
    for (const TabelaCopiada* codigos : CodigosDoGrupo(c.grupo)) Completa(db, *codigos, c, {});
    tr.commit();
}

} // namespace zeko::registers
