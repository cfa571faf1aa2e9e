#include "registers/finance/CodigosServico.h"

#include "common/ChaveAlem.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace zeko::registers::servicos {

const Nivel Grupos{"CodServGrp", 2, {}, 0, "CodServFed", "Grupo"};
const Nivel Federais{"CodServFed", 5, "CodServGrp", 2, "CodRecMun", "Grupo"};
const Nivel Municipais{"CodRecMun", 8, "CodServFed", 5, "CodNFSE", "CodNFSE"};

const char* const SqlGradeAssociacoes =
    "SELECT A.Categoria, C.Nome, A.Estado, A.Cidade, A.CodNFSE, RTRIM(R.Descricao) AS Descricao FROM CodNFSE A "
    "JOIN CodRecMun R ON R.Estado = A.Estado AND R.Cidade = A.Cidade AND R.CodNFSE = A.CodNFSE "
    "JOIN Categoria C ON C.Codigo = A.Categoria "
    "WHERE C.Grupo = 'R' ORDER BY A.Categoria, A.Estado, A.Cidade, A.CodNFSE";

db::Recordset Vizinho(const QString& tabela, const QStringList& colunas, QStringList& valores,
                      const QStringList& sentinelas, bool anterior, const QString& filtro,
                      const db::Params& filtroValores) {
    const auto le = [&] {
        const CondicaoChave c = ChaveAlem(colunas, valores, anterior);
        db::Params p = filtroValores;
        p.insert(p.end(), c.valores.begin(), c.valores.end());
        const QString ordem = colunas.join(anterior ? " DESC, " : ", ") + (anterior ? " DESC" : "");
        return banco().snapshot("SELECT * FROM " + tabela + " WHERE " + (filtro.isEmpty() ? "" : filtro + " AND ") +
                                    c.sql + " ORDER BY " + ordem,
                                p);
    };
    db::Recordset rs = le();
    if (rs.eof()) {
        for (int i = 0; i < valores.size(); ++i)
            valores[i] = anterior ? sentinelas[i] : QString(sentinelas[i].size(), ' ');
        rs = le();
    }
    return rs;
}

bool EstadoExiste(const QString& estado) {
    return !banco().snapshot("SELECT UNIDADE_FEDERACAO FROM GRLAUFED WHERE UNIDADE_FEDERACAO = ?", {estado}).eof();
}

bool MunicipioExiste(const QString& estado, const QString& cidade) {
    return !banco()
                .snapshot("SELECT MUNICIPIO FROM GRLAMUNI WHERE UNIDADE_FEDERACAO = ? AND MUNICIPIO = ?",
                          {estado, AjustaLargura(cidade, LarguraCidade)})
                .eof();
}

bool PaiExiste(const Nivel& nivel, const QString& estado, const QString& cidade, const QString& pai) {
    return !banco()
                .snapshot("SELECT CodNFSE FROM " + nivel.tabelaPai + " WHERE Estado = ? AND Cidade = ? AND CodNFSE = ?",
                          {estado, AjustaLargura(cidade, LarguraCidade), AjustaLargura(pai, nivel.larguraPai)})
                .eof();
}

int Usos(const Nivel& nivel, const QString& estado, const QString& cidade, const QString& codigo) {
    db::Recordset rs = banco().snapshot("SELECT COUNT(*) AS TITULOS FROM " + nivel.tabelaUso +
                                            " WHERE Estado = ? AND Cidade = ? AND " + nivel.colunaUso + " = ?",
                                        {AjustaLargura(estado, LarguraEstado), AjustaLargura(cidade, LarguraCidade),
                                         AjustaLargura(codigo, nivel.largura)});
    return rs.eof() ? 0 : rs["TITULOS"].toInt();
}

Resultado Grava(const Nivel& nivel, Escrita escrita, const QString& estado, const QString& cidade,
                const QString& codigo, const QString& pai, const QString& descricao) {
    db::Database& db = banco();
    db::Transaction tr(db);
    const bool comPai = !nivel.tabelaPai.isEmpty();
    if (escrita == Escrita::Exclui) {
        if (Usos(nivel, estado, cidade, codigo) > 0) return Resultado::EmUso;
        db.execute("DELETE FROM " + nivel.tabela + " WHERE Estado = ? AND Cidade = ? AND CodNFSE = ?",
                   {estado, cidade, codigo});
    } else {
        if (comPai && !PaiExiste(nivel, estado, cidade, pai)) return Resultado::SemPai;
        if (escrita == Escrita::Inclui) {
            if (comPai)
                db.execute("INSERT INTO " + nivel.tabela +
                               " (Estado, Cidade, CodNFSE, Grupo, Descricao) VALUES (?, ?, ?, ?, ?)",
                           {estado, cidade, codigo, pai, descricao});
            else
                db.execute("INSERT INTO " + nivel.tabela + " (Estado, Cidade, CodNFSE, Descricao) VALUES (?, ?, ?, ?)",
                           {estado, cidade, codigo, descricao});
        } else if (comPai) {
            db.execute("UPDATE " + nivel.tabela +
                           " SET Descricao = ?, Grupo = ? WHERE Estado = ? AND Cidade = ? AND CodNFSE = ?",
                       {descricao, pai, estado, cidade, codigo});
        } else {
            db.execute("UPDATE " + nivel.tabela + " SET Descricao = ? WHERE Estado = ? AND Cidade = ? AND CodNFSE = ?",
                       {descricao, estado, cidade, codigo});
        }
    }
    tr.commit();
    return Resultado::Feito;
}

int CopiaGrupos(const QString& estadoOrigem, const QString& cidadeOrigem, const QString& estadoDestino,
                const QString& cidadeDestino) {
    db::Database& db = banco();
    db::Transaction tr(db);
    const int n = db.execute(
        "INSERT INTO CodServGrp (Estado, Cidade, CodNFSE, Descricao) "
        "SELECT ?, ?, O.CodNFSE, O.Descricao FROM CodServGrp O WHERE O.Estado = ? AND O.Cidade = ? "
        "AND NOT EXISTS (SELECT 1 FROM CodServGrp D WHERE D.Estado = ? AND D.Cidade = ? AND D.CodNFSE = O.CodNFSE)",
        {estadoDestino, AjustaLargura(cidadeDestino, LarguraCidade), estadoOrigem,
         AjustaLargura(cidadeOrigem, LarguraCidade), estadoDestino, AjustaLargura(cidadeDestino, LarguraCidade)});
    tr.commit();
    return n;
}

Resultado GravaAssociacao(Escrita escrita, const QString& categoria, const QString& estado, const QString& cidade,
                          const QString& codigo) {
    db::Database& db = banco();
    db::Transaction tr(db);
    if (escrita == Escrita::Exclui) {
        db.execute("DELETE FROM CodNFSE WHERE Categoria = ? AND Estado = ? AND Cidade = ? AND CodNFSE = ?",
                   {categoria, estado, cidade, codigo});
    } else {
        if (banco()
                .snapshot("SELECT CodNFSE FROM CodRecMun WHERE Estado = ? AND Cidade = ? AND CodNFSE = ?",
                          {estado, cidade, codigo})
                .eof())
            return Resultado::SemPai;
        const QDate hoje = ui::HojeServidor();
        const QString usuario = sessao().UsuarioMatricula;
        if (escrita == Escrita::Inclui)
            db.execute("INSERT INTO CodNFSE (Categoria, Estado, Cidade, CodNFSE, DataAtu, CodigoMatricula) "
                       "VALUES (?, ?, ?, ?, ?, ?)",
                       {categoria, estado, cidade, codigo, hoje, usuario});
        else
            db.execute("UPDATE CodNFSE SET CodNFSE = ?, DataAtu = ?, CodigoMatricula = ? "
                       "WHERE Categoria = ? AND Estado = ? AND Cidade = ?",
                       {codigo, hoje, usuario, categoria, estado, cidade});
    }
    tr.commit();
    return Resultado::Feito;
}

} // namespace zeko::registers::servicos
