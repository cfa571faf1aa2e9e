// The documents' listing ranges and lists its codes in the reader's order on
// either database: a code beginning with an accented letter within the
// default range and filed with its base letter, not after Z.
#include "registers/documents/ListagemDocumentos.h"
#include "support/SessaoTeste.h"

#include "platform/db/Database.h"

#include <gtest/gtest.h>

using namespace zeko;
using namespace zeko::registers;

namespace {

class ListagemDocumentos : public test::SessaoTeste {};

TEST_F(ListagemDocumentos, CodigosNaOrdemDoLeitor) {
    for (const char* codigo : {"FAB", "ébano", "ÁGUA", "NF"})
        db_.db().execute("INSERT INTO Documento (CodigoEmp, Codigo, Nome, Sinal, Aplicacao, CodigoHist, Tipo, Contabiliza,"
                         " IncideImp, SeqAutomatica, Compensa, CalculaSC) VALUES ('01', ?, 'DOC', '1', '1', '', '1', 'N',"
                         " 'N', 'N', 'N', 'N')",
                         {QString::fromUtf8(codigo)});
    const auto codigos = [this](const char* de, const char* ate) {
        CriteriosDocumentos c;
        c.documentoInicial = QString::fromUtf8(de).leftJustified(10);
        c.documentoFinal = QString::fromUtf8(ate).leftJustified(10);
        c.sinais = {true, true, true};
        c.aplicacoes = {true, true, true};
        c.tipos = {true, true, true, true, true, true};
        c.atributos[4] = true;
        QStringList l;
        for (const UnidadeListagem& u : LeListagemDocumentos(db_.db(), c, "01"))
            if (!u.linhas.isEmpty() && !u.linhas[0].isEmpty() && u.linhas[0][0].first == 1)
                l << u.linhas[0][0].second.trimmed();
        return l;
    };
    EXPECT_EQ(codigos("", "ZZZZZZZZZZ"), QStringList({QString::fromUtf8("ÁGUA"), QString::fromUtf8("ébano"), "FAB", "NF"}));
    EXPECT_EQ(codigos("E", "FZ"), QStringList({QString::fromUtf8("ébano"), "FAB"}));
}

} // namespace
