/*
 * Searches the SUPAEMPR table for parties and returns the chosen one to the calling window.
 * pesquisa turns the type boxes, text fields and status boxes into one statement and loads the
 * grid by pages, adding two numeric keys to each row that ordenaColuna uses for sorting. A choice
 * passes through DestinoDaEscolha, which derives the target field names from the caller's window
 * and field names alone. abreDetalhe instead copies the selected row into two hidden fields and
 * opens the detail viewer on top.
 */
#include "pickers/frmBuscaCFT.h"

#include "pickers/frmConsEmpDetalhe.h"

#include "common/Formatacao.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/PaginasConsulta.h"
#include "pickers/Escolha.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/TextReader.h"
#include "platform/ui/FormRegistry.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

namespace zeko::pickers {

static const ui::RegisterForm<frmBuscaCFT> registerFrmBuscaCFT("frmBuscaCFT");

namespace {
// These are the titles of columns 0 to 10. The rows carry two more values, the sort keys at 11 and
// 12, which have no title here.
const QString Formato = QString::fromUtf8(
    "<Tipo|<Código|<Nome Abreviado|<Razão Social|^Status|<Contato|<Telefone|<Celular|<FAX|<CNPJ|<CPF");
// Type letters of the boxes 1 to 5.
const char* const Tipos = " FCTRO";

// The numeric sort key of an identifier: its first characters, zero-padded.
QString chaveNumerica(const QString& id, int largura) {
    // With a width of 10, "012345678901234" gives "0123456789" and so the key 123456789. An empty
    // identifier becomes all zeros and gives 0.
    const QString t = (QString(largura, '0') + id.left(largura).trimmed()).right(largura);
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    // Text that does not parse also gives 0, so the key column holds nothing but numbers.
    return QString::number(ok ? n : 0);
}
} // namespace

frmBuscaCFT::frmBuscaCFT(QWidget* parent)
    : PickerEmpresas(parent, "frmBuscaCFT",
                     QString::fromUtf8("Consulta para Selecionar Cliente, Fornecedor, Transportadora ou Representante"),
                     11370, 7665) {
    cmdDetEmpresa = new QPushButton("&Dados Cadastrais", this);
    cmdDetEmpresa->setObjectName("cmdDetEmpresa");
    // Two conditions govern this button: it appears when a type box first takes the focus, and it
    // is enabled when a search finds rows.
    cmdDetEmpresa->setVisible(false);
    cmdDetEmpresa->setEnabled(false);
    // The party handed to the detail viewer.
    txtTipoEmpresaInicial = new QLineEdit("C", this);
    txtTipoEmpresaInicial->setObjectName("txtTipoEmpresaInicial");
    txtTipoEmpresaInicial->setMaxLength(1);
    txtTipoEmpresaInicial->setVisible(false);
    txtCodigoEmpresaInicial = new QLineEdit("00000", this);
    txtCodigoEmpresaInicial->setObjectName(QString::fromUtf8("txtCódigoEmpresaInicial"));
    txtCodigoEmpresaInicial->setMaxLength(5);
    txtCodigoEmpresaInicial->setVisible(false);

    montaFiltros({cmdDetEmpresa, cmdConsultar, cmdFim},
                 QString::fromUtf8("Consultando Empresas. Para escolher clique duas vezes, para ordenar selecione a "
                                   "coluna. F2-Copia seleção"));
    for (int i = 1; i <= 5; ++i) CheckTipo[i]->installEventFilter(this);
    txtCodigo->installEventFilter(this);
    // The last titled column; the keys behind it are reached only through ordenaColuna.
    ultimaOrdenavel_ = 10;
    colunaCodigo_ = 1;
    aparaCodigo_ = true;
    connect(cmdDetEmpresa, &QPushButton::clicked, this, &frmBuscaCFT::abreDetalhe);
}

// Watches the type boxes and the code field. Both cases only react to the focus change and let it
// go on to the base class, so normal focus handling still happens.
bool frmBuscaCFT::eventFilter(QObject* alvo, QEvent* evento) {
    if (evento->type() == QEvent::FocusIn) {
        for (int i = 1; i <= 5; ++i)
            if (alvo == CheckTipo[i]) cmdDetEmpresa->setVisible(true);
    } else if (evento->type() == QEvent::FocusOut && alvo == txtCodigo) {
        // "12" is the code 00012; an empty field reads "00000", no code.
        txtCodigo->setText(("00000" + txtCodigo->text()).right(5));
    }
    return PickerConsulta::eventFilter(alvo, evento);
}

void frmBuscaCFT::pesquisa() {
    Ampulheta ampulheta;
    // Stays disabled unless this search returns rows, so the details cannot be asked for from an
    // empty list.
    cmdDetEmpresa->setEnabled(false);
    QStringList tipos;
    for (int i = 1; i <= 5; ++i)
        if (CheckTipo[i]->isChecked()) tipos << QString(QChar(Tipos[i]));
    // No type ticked means every type the user may choose. Disabled boxes are left out: if only
    // boxes 1 and 2 are enabled, both get ticked and the search covers F and C.
    if (tipos.isEmpty()) {
        for (int i = 1; i <= 5; ++i) {
            if (!CheckTipo[i]->isEnabled()) continue;
            CheckTipo[i]->setChecked(true);
            tipos << QString(QChar(Tipos[i]));
        }
    }
    // The column order is fixed by the row reader below, which takes the values by position. The
    // type letters come from the constant above, not from typed text, so they are joined straight
    // into the list, as in IN ('F','C').
    QString sql = "SELECT AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV, AEMPR_RAZAO_SOCIAL, AEMPR_STATUS, "
                  "AEMPR_NOME_CONT1, AEMPR_FONE_CONT1, AEMPR_TELEX_CONT1, AEMPR_FAX_CONT1, AEMPR_CGC, AEMPR_CPF "
                  "FROM SUPAEMPR WHERE AEMPR_TIPO IN ('" +
                  tipos.join("','") + "') ";
    db::Params p;
    // Leaving the empty code field fills it with "00000", so that value is cleared again before it
    // can act as a filter.
    if (txtCodigo->text() == "00000") txtCodigo->clear();
    filtro(sql, p, " AND AEMPR_CODIGO LIKE ? ", txtCodigo);
    filtro(sql, p, " AND AEMPR_NOME_ABREV LIKE ? ", txtNome);
    filtro(sql, p, " AND AEMPR_RAZAO_SOCIAL LIKE ? ", txtRazao);
    if (txtCGC->text().size() > 1) {
        // The stored CNPJ has a zero in front of its 14 digits.
        sql += " AND AEMPR_CGC LIKE ? ";
        // The typed "12345678%" is bound as "012345678%". A pattern that opens with a wildcard
        // still works, since "0%0001%" also matches the stored zero.
        p.emplace_back("0" + txtCGC->text());
    }
    filtro(sql, p, " AND AEMPR_CPF LIKE ? ", txtCPF);
    // Both boxes ticked, or neither, means no status filter. Otherwise box 0 asks for 'N' and box
    // 1 for 'S'; a party whose status has no row in GRLASTEM fails either test.
    if (chkStatus[0]->isChecked() != chkStatus[1]->isChecked())
        sql += QString(" AND EXISTS (SELECT * FROM GRLASTEM WHERE ASTEM_CODIGO = AEMPR_STATUS "
                       " AND ASTEM_INATIVO = '%1' )")
                   .arg(chkStatus[0]->isChecked() ? "N" : "S");
    sql += " ORDER BY AEMPR_TIPO, AEMPR_CODIGO";

    // Only the first screens are read; the rest as the list is scrolled or sorted.
    const int linhas = preencheGradePaginas(
        sql, p, Formato,
        {Esquerda, Esquerda, Esquerda, Esquerda, Centro, Esquerda, Esquerda, Esquerda, Esquerda, Esquerda, Esquerda, -1,
         -1},
        [](const db::TextReader& r) {
            // The columns in the statement's order, a NULL as empty.
            QStringList t;
            for (int c = 0; c <= 8; ++c) t << r.string(c);
            const QString cgc = r.string(9), cpf = r.string(10);
            // The keys are computed from the raw values, because the punctuation of a formatted
            // number would not parse. Each row ends up with 13 values: 0 to 8 as read, 9 and 10
            // formatted, 11 and 12 the keys.
            t << FormataCNPJ(cgc) << FormataCPF(cpf) << chaveNumerica(cgc, 10) << chaveNumerica(cpf, 9);
            return t;
        },
        MsgCapacidadeDelimite);
    if (linhas > 0) cmdDetEmpresa->setEnabled(true);
    mostraGrade(3);
}

void frmBuscaCFT::ordenaColuna(int c) {
    // CNPJ and CPF sort by their numeric keys, two columns to the right.
    if (c >= 9) ordena(c + 2, ui::OrdemPor::Numero, true);
    else ordena(c, ui::OrdemPor::Generica, true);
}

// Chooses the target by substrings of the field name, under rules that depend on how the window
// name begins. The order of the tests matters, since the shorter fragments also occur inside the
// longer names; the first match wins.
frmBuscaCFT::Destino frmBuscaCFT::DestinoDaEscolha(const QString& n, const QString& f) {
    const QString cod = QString::fromUtf8("txtCódigo");
    auto tem = [&f](const char* a, const char* b = nullptr) {
        return f.contains(QLatin1String(a)) && (!b || f.contains(QLatin1String(b)));
    };
    // empresa("Inicial") names "txtCódigoEmpresaInicial" and "txtTipoEmpresaInicial". Without
    // comTipo the type name stays empty and only the code is handed back.
    auto empresa = [&](const QString& sufixo, bool comTipo = true) {
        return Destino{cod + "Empresa" + sufixo, comTipo ? "txtTipoEmpresa" + sufixo : QString()};
    };
    // The representative's fields; the range ones end in "Ini"/"Fin" on movement
    // windows and in "Inicial"/"Final" on the others.
    auto representante = [&](const QString& inicio, const QString& fim) -> std::optional<Destino> {
        // The full word is tested before "Rep", which it contains. "txtRepresentanteInicial" leads
        // to "txtRepresentanteIni" in a movement window and to "txtRepresentanteInicial" in
        // others.
        if (tem("Representante", "Ini")) return Destino{"txtRepresentante" + inicio, {}};
        if (tem("Representante", "Fin")) return Destino{"txtRepresentante" + fim, {}};
        if (tem("Representante")) return Destino{cod + "Representante", {}};
        if (tem("Rep", "Ini")) return Destino{cod + "RepIni", {}};
        if (tem("Rep", "Fin")) return Destino{cod + "Repfin", {}};
        if (tem("Rep")) return Destino{cod + "Rep", {}};
        // No representative field: the caller goes on with its own tests.
        return std::nullopt;
    };
    if (n.startsWith("frmMov")) {
        // Must come before the tests for "Ini" and "Fin" alone, or a name such as
        // "txtCódigoRepIni" would be taken for the start of a party range.
        if (const auto r = representante("Ini", "Fin")) return *r;
        if (tem("Transportadora", "Ini")) return {"txtTransportadoraInicial", {}};
        if (tem("Transportadora", "Fin")) return {"txtTransportadoraFinal", {}};
        if (tem("Transportadora")) return {cod + "Transportadora", {}};
        // "SIni" contains "Ini", so it has to be tested first.
        if (tem("SIni")) return empresa("SInicial");
        if (tem("Ini")) return empresa("Inicial");
        if (tem("Fin")) return empresa("Final");
        return empresa("");
    }
    if (n.startsWith("frmArqFis")) {
        if (tem("SIni")) return empresa("SInicial");
        if (tem("Ini")) return empresa("Inicial");
        // Other fields of these windows have no target; both names stay empty and escolheLinha
        // then returns no value.
        return {};
    }
    if (const auto r = representante("Inicial", "Final")) return *r;
    // In these windows the range fields take the code alone; a field outside a range still gets
    // the type as well.
    const bool soCodigo = n.startsWith("frmDadCobAlt") || n.startsWith("frmTabCtbCCTemC");
    if (tem("Ini")) return empresa("Inicial", !soCodigo);
    if (tem("Fin")) return empresa("Final", !soCodigo);
    return empresa("");
}

void frmBuscaCFT::escolheLinha(int linha) {
    const QString tipo = grdconsulta->textMatrix(linha, 0), codigo = grdconsulta->textMatrix(linha, 1);
    // A row with a blank type holds no party to return.
    if (tipo.trimmed().isEmpty()) return;
    const Destino d = DestinoDaEscolha(pedido().janela, pedido().campo);
    // A caller without a named field gets nothing in it rather than a wrong field.
    ui::Escolha escolha;
    if (!d.codigo.isEmpty()) escolha.valores << ui::ValorEscolhido{.campo = d.codigo, .texto = codigo};
    if (!d.tipo.isEmpty()) escolha.valores << ui::ValorEscolhido{.campo = d.tipo, .texto = tipo};
    // Called even when no target was found, with an empty list of values.
    devolve(this, escolha);
}

void frmBuscaCFT::abreDetalhe() {
    const int r = grdconsulta->rowSel();
    // Row 0 is the title row, and the grid is filled by pages, so a row past those already read
    // has no data yet.
    if (r < 1 || r >= ui::LinhasLidas(*grdconsulta)) return;
    txtTipoEmpresaInicial->setText(grdconsulta->textMatrix(r, 0));
    txtCodigoEmpresaInicial->setText(grdconsulta->textMatrix(r, 1));
    auto* detalhe = qobject_cast<frmConsEmpDetalhe*>(ui::FormRegistry::create("frmConsEmpDetalhe"));
    // The registry creates the form by name; a result that is not this viewer class ends the call
    // here.
    if (!detalhe) return;
    if (auto* chamada = detalhe->findChild<QLabel*>("lblPgmChamada")) chamada->setText("frmBuscaCFT");
    // The hidden fields and the caller are set before the viewer is shown.
    detalhe->defineChamador(this);
    detalhe->exibeModal();
}

} // namespace zeko::pickers
