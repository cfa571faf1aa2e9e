#pragma once
// The rules of the bank and service-invoice file layouts, apart from any
// window: the codes of file kinds, line types, natures and field types and the
// texts shown for them, the checks of one field row, the overlap check of the
// payments and collection layouts, the marks of the layout listing, a line cut
// by its field rows, and the variable-field vocabularies.
#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace zeko::registers::leiautes {

// A coded text: the code, or the refusal's message.
struct Codificado {
    QString codigo;
    QString erro; // not empty: refused
    bool aceito() const { return erro.isEmpty(); }
};

// Upper case without accents: how every list text is compared.
QString Normaliza(const QString& texto);

// ---- payments and collection files (LayOut) ----
// "Remessa Cobrança" "1" ... "Retorno Pagamentos" "4".
const QStringList& ServicosEDI();
const QStringList& LinhasEDI(); // the sixteen line-type texts
Codificado CodificaServicoEDI(const QString& texto);
// The line code of a text for a file kind "1" to "4". A text that names none
// of the line types of the kind is refused.
Codificado CodificaLinhaEDI(const QString& servico, const QString& texto);
// The text shown for a stored code (collection for "1"/"2", payments otherwise).
QString TextoLinhaEDI(const QString& servico, const QString& codigo);
QString TextoServicoEDI(const QString& codigo);

// The listing's line filter: an empty code is no filter; the service may be empty.
Codificado FiltroLinhaEDI(const QString& servicoTexto, const QString& texto);
// The heading rows of the listing, by code.
QString TituloServicoEDI(const QString& codigo);
QString TituloLinhaEDI(const QString& servico, const QString& codigo);

// ---- DDA return files (LayoutDDA) ----
const QStringList& LinhasDDA();
Codificado CodificaLinhaDDA(const QString& texto);
QString TextoLinhaDDA(const QString& codigo);

// ---- statement import (LayoutEx): one line type, "1"; the listing's filter items ----
const QStringList& LinhasExtrato();

// ---- service-invoice files (LayoutNFS) ----
const QStringList& ServicosNFS(); // "Remessa", "Retorno"
const QStringList& LinhasNFS();
Codificado CodificaServicoNFS(const QString& texto);
Codificado CodificaLinhaNFS(const QString& servico, const QString& texto);
QString TextoLinhaNFS(const QString& codigo);
QString TextoServicoNFS(const QString& codigo);

// ---- nature and type ----
QString CodigoNatureza(const QString& texto); // "F" for "Fixo", else "V"
QString TextoNatureza(const QString& codigo); // "Fixo" / "Variavel"
bool NaturezaFixa(const QString& texto);
// "A", "X", "9"; with `variavel` also "V" (service-invoice layouts).
QString CodigoTipo(const QString& texto, bool variavel);
QString TextoTipo(const QString& codigo, bool variavel);
// The listings' texts of a nature and a type.
QString NaturezaListada(const QString& codigo);
QString TipoListado(const QString& codigo, bool variavel);

// ---- one field row ----
enum class CampoLeiaute {
    Nenhum,
    Numero,
    Posicao,
    Tamanho,
    Natureza,
    Tipo,
    Conteudo
};
struct Falha {
    QString mensagem;
    CampoLeiaute campo = CampoLeiaute::Nenhum;
};
struct CampoDigitado {
    QString numero, posicao, tamanho, natureza, tipo, conteudo;
};
// The number "1" to "99" zero-padded to 2; empty when it is no such number.
QString NumeroCampo(const QString& texto);
// The checks of the number, position, size (each digits only), the end of the
// field within `limite` (500 or 1500), nature, type and content, in this order.
std::optional<Falha> VerificaCampo(const CampoDigitado& c, int limite, bool tipoVariavel);
// The two halves: number to the field's end, then nature, type and content
// (the overlap check of the payments and collection layouts runs between them).
std::optional<Falha> VerificaPosicao(const CampoDigitado& c, int limite);
std::optional<Falha> VerificaConteudo(const CampoDigitado& c, bool tipoVariavel);

// One stored field of a line: its number, position and size.
struct PosicaoCampo {
    QString numero;
    int posicao = 0;
    int tamanho = 0;
};
// Whether a field at `posicao` of `tamanho`, numbered `numero`, meets a field
// of the line: one starting at the same place (only for a new field), one before
// that reaches into it, or one after that it reaches into.
bool Sobrepoe(const std::vector<PosicaoCampo>& linha, const QString& numero, int posicao, int tamanho, bool novo);

// The listing's mark of a field, in position order within its line.
enum class Marca {
    Nenhuma,
    Sobreposicao, // red: starts before the previous field ends
    Lacuna        // green: positions left unfilled before it
};
struct Marcado {
    int real = 0; // where the field should start
    Marca marca = Marca::Nenhuma;
};
// Fields of one line as (position, size), in position order; the first field
// is compared with position 1.
std::vector<Marcado> MarcaCampos(const std::vector<std::pair<int, int>>& campos);

// The texts of a line cut by its fields; a field past the line's end gives
// what the line holds of it.
QStringList CortaLinha(const QString& linha, const std::vector<std::pair<int, int>>& campos);

// ---- DDA ----
// "1.234 Em: 05/03/2010"; a sequence 0 shows nothing before " Em: ".
QString TextoUltimoRetorno(qint64 sequencia, const QDate& data);

// ---- vocabularies of variable-field names, as their lists hold them ----
const QStringList& VocabularioEDI();
const QStringList& VocabularioExtrato();
const QStringList& VocabularioDDA();
const QStringList& VocabularioNFS();

} // namespace zeko::registers::leiautes
