#pragma once
// What makes one layout of the fiscal bookkeeping file: the window's option
// groups and boxes, the values each option gives, the stock methods, the field
// maps of the records of block 0 and the record codes of the layout. Kept as
// data, so that one window and one writer serve every layout.
//
// A field map lists one source per field after the record code:
//   ""        an empty field
//   "=X"      the constant X
//   "Chk..."  "S" when that box is ticked, else "N"
//   a name    the value of that name (a window value, a typed code, a column)
#include <QString>
#include <QStringList>
#include <vector>

namespace zeko::taxfiles {

struct OpcaoEcf {
    int indice;
    const char* legenda;
    const char* valor; // what the window value becomes when this option is chosen
    bool habilitada = true;
};

struct GrupoEcf {
    const char* nome;   // the options are nome(indice)
    const char* quadro; // the frame's object name
    const char* titulo;
    const char* valor;          // the window value the group sets
    int padrao;                 // index chosen at opening and by "Limpar"
    bool soPresumido;           // the value is empty, and not asked for, outside the presumed-profit forms
    int linha, coluna, colunas; // place in the window's grid of frames
    int colunasOpcoes;          // options laid out in this many columns
    std::vector<OpcaoEcf> opcoes;
};

struct MarcaEcf {
    const char* nome;
    const char* legenda;
    bool habilitada = true;
};

// A box of its own, outside the frames, in the window's grid of frames; in the
// tab order after the options of the group it follows.
struct MarcaSoltaEcf {
    MarcaEcf marca;
    const char* aposGrupo;
    int linha, coluna, colunas;
};

struct LeiauteEcf {
    int numero;         // 9, 8, ...
    const char* versao; // "0009": record 0000's layout version
    const char* janela; // the window's name
    const char* titulo; // the caption before user, company and clock
    std::vector<GrupoEcf> grupos;
    std::vector<MarcaEcf> optantes; // frame "Indicador de Optante pelo" beside the hash codes (Refis ...)
    std::vector<MarcaEcf> marcas;   // frame of the indicators of record 0020, in tab order
    std::vector<MarcaSoltaEcf> soltas;
    QStringList estoques; // the stock methods; position = value
    QStringList r0000, r0010, r0020, r0930Contador, r0930Titular;
    QStringList registros; // the record codes of blocks 0 to Y, in the order of block 9
};

const LeiauteEcf& LeiauteEcf9();
const LeiauteEcf& LeiauteEcf8();
const LeiauteEcf& LeiauteEcf7();
const LeiauteEcf& LeiauteEcf6();
const LeiauteEcf& LeiauteEcf3();
const LeiauteEcf& LeiauteEcf2();
const LeiauteEcf& LeiauteEcf1();
// Every layout, the newest first.
const std::vector<const LeiauteEcf*>& LeiautesEcf();
// The layout of a window name; null when none.
const LeiauteEcf* LeiauteEcfDaJanela(const QString& janela);

// The presumed-profit taxation forms (3, 4, 5, 7).
bool FormaPresumido(int forma);

} // namespace zeko::taxfiles
