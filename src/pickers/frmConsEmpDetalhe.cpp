/*
 * Shows one party's register data in a read-only window and prints it. The constructor builds the
 * value labels from lists of names and files them in a name-to-label table, which the load later
 * fills by name. Showing the window puts the focus on "&Fim", and that focus starts the load, so
 * the opener must set its name and the caller before then. The load takes the party's type and
 * code, runs one query after another with them and ends with the grid of alternative addresses. A
 * failure on the way closes the window. Printing reads the texts back from the layout and the
 * grid, not from the database.
 */
#include "pickers/frmConsEmpDetalhe.h"
#include "pickers/PreencheNoFoco.h"

#include "common/Consultas.h"
#include "common/Dialeto.h"
#include "common/Formatacao.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/VerificaDocumentos.h"
#include "common/ui/Campos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Grade.h"
#include "common/ui/Impressora.h"
#include "common/ui/Resolucao.h"
#include "pickers/Escolha.h"
#include "pickers/PickerConsulta.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "common/ui/Formulario.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

namespace zeko::pickers {

static const ui::RegisterForm<frmConsEmpDetalhe> registerFrmConsEmpDetalhe("frmConsEmpDetalhe");

namespace {

// These captions stand in the same order as the twelve values gathered for a row in carregaGrade.
// A column added or moved here must be added or moved there too, along with the literal 12 used
// for the column count.
const char* const Cabecalhos[] = {"Código", "Rua", "Número", "Complemento", "Bairro/Distrito", "Cidade",
                                  "UF", "CEP", "Pais", "CNPJ", "CPF", "Insc. Estadual"};

// "YYYYMMDD" as "DD/MM/YYYY" when it is a date, else "00/00/0000".
QString dataCadastro(const QString& d) {
    // The format must match the whole text, hence the trim. Digits that form no real day, such as
    // "00000000" or "20240230", give an invalid date and so the zero text.
    const QDate data = QDate::fromString(d.trimmed(), "yyyyMMdd");
    return data.isValid() ? data.toString("dd/MM/yyyy") : "00/00/0000";
}

QString cepFormatado(const QString& cep) {
    // Zeros lost on the left are put back before the split: "1310100" becomes "01310100" and is
    // shown as "01310-100". An empty code gives "00000-000".
    const QString c = ("00000000" + cep.trimmed()).right(8);
    return c.left(5) + "-" + c.mid(5, 3);
}

// A null amount is formatted as a zero one, so it looks the same as the zero shown when no
// document is found.
QString valorFormatado(const db::Value& v) { return (v.isNull() ? Money() : v.toMoney()).toBr(2, true); }

QString descricaoOuFalha(const Descricao& d) {
    // Leaves the whole load from inside an expression. CarregaDadosEmpresa catches this type apart
    // from the others and closes the window without a further message.
    if (!d) throw FalhaMostrada();
    return *d;
}

// The conditions that keep to the party's documents in the current company,
// and to companies the user may open.
QString condicoes(const char* documento) {
    // The four placeholders are bound in the order company, party type, party code, user, which is
    // the order of `chave` in carrega. The text has no leading WHERE or AND, and the query using
    // it must name Permissao in its FROM.
    return QString(" %1.CodigoEmp = ? AND %1.TipoEmpresa = ? AND %1.CodigoEmpresa = ? "
                   " AND %1.CodigoEmp = Permissao.CodigoEmp AND Permissao.Matricula = ? ")
        .arg(QLatin1String(documento));
}

} // namespace

QString FormataTelefone(const QString& telefone) {
    QString digitos;
    for (QChar c : telefone)
        if (c.isDigit()) digitos += c;
    // Ten places for digits. "1133334444" gives "(11)3333-4444"; with eleven digits, as in
    // "01133334444", the leftmost one finds no place and is dropped, giving the same text.
    QString mascara = "(##)####-####";
    int d = int(digitos.size()) - 1;
    // Going from right to left keeps the positions still to be visited valid when a character is
    // removed. Places left without a digit go, but the brackets and the hyphen stay: "33334444"
    // gives "()3333-4444".
    for (int i = int(mascara.size()) - 1; i >= 0; --i) {
        if (mascara[i] != '#') continue;
        if (d >= 0) mascara[i] = digitos[d--];
        else mascara.remove(i, 1);
    }
    return mascara;
}

frmConsEmpDetalhe::frmConsEmpDetalhe(QWidget* parent) : ui::FormBase(parent) {
    setObjectName("frmConsEmpDetalhe");
    // Qt destroys the window once it closes, so a pointer to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setFechaComEsc(true);
    setRegistraAtivacao(false);
    const double tpp = ui::FlexGrid::twipsPerPixel();
    // The size is written in twips. At 15 twips per pixel it comes to 763 by 544 pixels.
    resize(qRound(11445 / tpp), qRound(8160 / tpp));
    // The server's time is taken once, here. The printout uses this title too, so it bears the
    // time the window was built, not the time of printing.
    setWindowTitle(" Consulta Dados Cadastrais da Empresa - " + sessao().UsuarioMatricula.trimmed() + " (" +
                   sessao().EmpresaNomeAbrev + ") - " + ObtemDataHoraServidor().toString("dd/MM/yyyy HH:mm:ss"));

    auto* lay = new QGridLayout(this);
    // Carries the name of the opener to carrega and is never shown. It is made outside rotulo(),
    // so define() cannot reach it, and it is in no layout row, so it is not printed.
    lblPgmChamada = new ui::RotuloValor(this);
    lblPgmChamada->setObjectName("lblPgmChamada");
    lblPgmChamada->setVisible(false);
    int linha = 0;
    // Adds a row of captions and below it a row of values, and moves `linha` on for the next call.
    // An empty caption list takes no row, which is how the second and third contacts or holders
    // sit directly under the first.
    auto banda = [&](std::initializer_list<const char*> legendas, std::initializer_list<const char*> nomes) {
        int c = 0;
        for (const char* l : legendas) lay->addWidget(ui::CriaRotulo(this, "", l), linha, c++);
        if (legendas.size()) ++linha;
        c = 0;
        for (const char* n : nomes) lay->addWidget(rotulo(QString::fromUtf8(n)), linha, c++);
        ++linha;
    };
    banda({}, {"lblTipoEmpresa", "lblCodigoEmpresa", "lblRazaoSocial", "lblNomeAbreviado"});
    banda({"Endereço"}, {"lblEndereco"});
    banda({"CNPJ/CPF", "Inscrição Municipal", "Inscrição Estadual", "Cadastro", "Ult. Atualização", "Status"},
          {"lblCNPJ", "lblInscricaoMunicipal", "lblInscricaoEstadual", "lblDataCadastro", "lblDataAtu", "lblStatus"});
    banda({"Representante", "", "Zona de Atuação", "Tipo de Comissão"},
          {"lblCodigoRep", "lblNomeRep", "lblZonaAtuacao", "lblTipoComissao"});
    banda({"Contatos", "(Tel., Cel., Fax)"}, {"lblContato1", "lblFone1", "lblTelex1", "lblFax1"});
    banda({}, {"lblContato2", "lblFone2", "lblTelex2", "lblFax2"});
    banda({}, {"lblContato3", "lblFone3", "lblTelex3"});
    banda({"Titulares", "(CNPJ/CPF, Tel., EMail)"}, {"lblTitular1", "lblTitCNPJCPF1", "lblTitFone1", "lblTitEMail1"});
    banda({}, {"lblTitular2", "lblTitCNPJCPF2", "lblTitFone2", "lblTitEMail2"});
    banda({}, {"lblTitular3", "lblTitCNPJCPF3", "lblTitFone3", "lblTitEMail3"});
    banda({"Cobrança", "Cart.", "Adiantamento", "Pagamento", "F.Pgto", "Adiantamento"},
          {"lblBancoCob", "lblCartCob", "lblBancoAdtCob", "lblBancoPag", "lblCartPag", "lblBancoAdtPag"});
    // The empty names hold a column open, so that each branch and account falls under its bank:
    // the third entry here is under "lblBancoAdtCob", the sixth under "lblBancoAdtPag".
    banda({}, {"lblAgenciaCob", "", "lblAgenciaAdtCob", "lblAgenciaPag", "", "lblAgenciaAdtPag"});
    banda({}, {"lblContaCob", "", "lblContaAdtCob", "lblContaPag", "", "lblContaAdtPag"});
    banda({"Situação de Crédito", "Faixa de Limite de Crédito", "Mercado"},
          {"lblSituacaoCredito", "lblFaixaCredito", "lblMercadoCob"});
    // These two headings span two columns, which banda cannot do, so they are placed by hand. They
    // are not in the name table either; carrega finds them by object name and gives them their
    // text.
    auto* pagar = new ui::RotuloValor(this);
    pagar->setObjectName("lblTotalA(22)");
    auto* receber = new ui::RotuloValor(this);
    receber->setObjectName("lblTotalA(21)");
    lay->addWidget(pagar, linha, 0, 1, 2);
    lay->addWidget(receber, linha, 3, 1, 2);
    ++linha;
    banda({"Ult. Registro", "", "Ult. Pagamento", "Ult. Registro", "", "Ult. Recebimento"},
          {"lblDataRegPag", "lblValorRegPag", "lblDataUltPag", "lblDataRegCob", "lblValorRegCob", "lblDataUltCob"});
    banda({}, {"", "", "lblValorUltPag", "", "", "lblValorUltCob"});
    lblTituloGrid = new QLabel(QString::fromUtf8("Endereços Alternativos"), this);
    lblTituloGrid->setObjectName("lblTituloGrid");
    lay->addWidget(lblTituloGrid, linha++, 0, 1, 6);
    grdconsulta = new ui::FlexGrid(this);
    grdconsulta->setObjectName(ui::NomeGrade);
    grdconsulta->setRows(1);
    grdconsulta->setCols(12);
    lay->addWidget(grdconsulta, linha, 0, 1, 6);
    // This is the one row with a stretch factor, so the grid takes the extra height when the
    // window grows.
    lay->setRowStretch(linha++, 1);
    cmdImprimir = new QPushButton("&Imprimir", this);
    cmdImprimir->setObjectName("cmdImprimir");
    cmdFim = new QPushButton("&Fim", this);
    cmdFim->setObjectName("cmdFim");
    lay->addWidget(cmdImprimir, linha, 4);
    lay->addWidget(cmdFim, linha++, 5);
    auto* lblComentario = new QLabel(this);
    lblComentario->setObjectName(ui::NomeRotuloComentario);
    lay->addWidget(lblComentario, linha, 0, 1, 6);
    setTabOrder(cmdFim, cmdImprimir);
    setTabOrder(cmdImprimir, grdconsulta);
    setRealceComoCampo(grdconsulta);

    // The load waits for the focus of "&Fim" instead of running here, because the opener can set
    // "lblPgmChamada" and the caller only after the constructor returns.
    new PreencheNoFoco(cmdFim, nullptr, [this] { CarregaDadosEmpresa(); });
    connect(cmdFim, &QPushButton::clicked, this, [this] { fecha(0); });
    connect(cmdImprimir, &QPushButton::clicked, this, &frmConsEmpDetalhe::imprime);
    const QSize tela = ui::TamanhoTela();
    // Leaves one sixteenth of the spare width at the left and half of the spare height above. On a
    // 1920 by 1080 screen a 763 by 544 window goes to 72, 268. The lower bound of zero keeps the
    // top left corner on the screen when the window is larger than it.
    move(std::max(0, (tela.width() - width()) / 16), std::max(0, (tela.height() - height()) / 2));
}

// Makes a value label owned by the form and files it under its name for define(). An empty name
// gives a bare spacer that is not filed. Names must be unique, since a second label under the same
// name would replace the first in the table.
QLabel* frmConsEmpDetalhe::rotulo(const QString& nome) {
    auto* l = new ui::RotuloValor(this);
    if (nome.isEmpty()) return l;
    l->setObjectName(nome);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    rotulos_.insert(nome, l);
    return l;
}

void frmConsEmpDetalhe::define(const QString& nome, const QString& texto) {
    // A name that is not in the table is passed over without any error, so names built at run
    // time, such as "lblFone" plus a number, must match the constructor's lists exactly.
    if (QLabel* l = rotulos_.value(nome)) l->setText(texto);
}

void frmConsEmpDetalhe::showEvent(QShowEvent* evento) {
    ui::FormBase::showEvent(evento);
    // This focus is what starts the first load. If the window is not active yet, Qt delivers the
    // focus when it becomes active, and the load runs then.
    cmdFim->setFocus(Qt::TabFocusReason);
}

void frmConsEmpDetalhe::ativada() {
    // Done on activation because the grid has its real width only after the window has been laid
    // out.
    if (sessao().UsuarioOpcaoReajuste == "S") lblTituloGrid->setFixedWidth(grdconsulta->width());
}

void frmConsEmpDetalhe::CarregaDadosEmpresa() {
    // A message box shown during the load runs its own event loop, and closing it can give the
    // focus back to "&Fim", which would start a second load inside the first. The flag turns that
    // call away, so every way out below must clear it.
    if (carregando_) return;
    carregando_ = true;
    try {
        carrega();
    } catch (const FalhaMostrada&) {
        // This failure comes from descricaoOuFalha. Its handler stands before the general one so
        // that MostraErro is not called for it.
        carregando_ = false;
        fecha(0);
        return;
    } catch (const std::exception& e) {
        MostraErro(e);
        // A party read half-way is not shown.
        carregando_ = false;
        fecha(0);
        return;
    }
    carregando_ = false;
}

void frmConsEmpDetalhe::carrega() {
    Ampulheta ampulheta;
    // The party is copied from the picker only when the opener's name matches. Otherwise the type
    // and code must already be in their labels. The caller is held by a guarded pointer that turns
    // null if the picker is destroyed, and then the labels keep what they had.
    if (lblPgmChamada->text() == "frmBuscaCFT") {
        // The picker that opened it, not any open under that name: another
        // window's picker would name another party.
        if (QWidget* w = chamador_) {
            if (auto* t = w->findChild<QLineEdit*>("txtTipoEmpresaInicial")) define("lblTipoEmpresa", t->text());
            if (auto* c = w->findChild<QLineEdit*>(QString::fromUtf8("txtCódigoEmpresaInicial")))
                define("lblCodigoEmpresa", c->text());
        }
        findChild<QLabel*>("lblTotalA(22)")->setText(QString::fromUtf8("Contas a Pagar na Empr."));
        findChild<QLabel*>("lblTotalA(21)")->setText(QString::fromUtf8("Contas a Receber na Empr."));
    }
    QString tipo = rotulos_["lblTipoEmpresa"]->text();
    QString codigo = rotulos_["lblCodigoEmpresa"]->text();
    // Without both a type and a code there is nothing to look up, and the window stays open as it
    // is.
    if (tipo.trimmed().isEmpty() || codigo.trimmed().isEmpty()) return;
    // Brings the key to its stored width, since the queries below compare it for equality: the
    // type is cut to one character and the code filled to five, so "42" becomes "00042". The
    // labels are rewritten to show the key really used.
    tipo = (tipo + " ").left(1);
    codigo = ("00000" + codigo).right(5);
    define("lblTipoEmpresa", tipo);
    define("lblCodigoEmpresa", codigo);
    const Sessao& s = sessao();
    const QString& empresa = s.EmpresaCodigo;

    db::Recordset rs =
        banco().snapshot("SELECT * FROM SUPAEMPR WHERE AEMPR_TIPO = ? AND AEMPR_CODIGO = ? ", {tipo, codigo});
    // An unknown party shows only its type and code; none of the later queries is run.
    if (rs.eof()) return;
    define("lblRazaoSocial", texto(rs, "AEMPR_RAZAO_SOCIAL"));
    define("lblNomeAbreviado", texto(rs, "AEMPR_NOME_ABREV"));
    // The street number is filled with zeros to five places, so "12" is shown as "00012".
    define("lblEndereco", texto(rs, "AEMPR_RUA_AV").trimmed() + " " + ("00000" + texto(rs, "AEMPR_NRO")).right(5) +
                              " " + texto(rs, "AEMPR_COMPL").trimmed() + " " +
                              texto(rs, "AEMPR_BAIRRO_DIST").trimmed() + " " + texto(rs, "AEMPR_CIDADE").trimmed() +
                              " " + cepFormatado(texto(rs, "AEMPR_CEP")) + " " + texto(rs, "AEMPR_ESTADO") + " " +
                              texto(rs, "AEMPR_PAIS"));
    // Despite its name this column holds a flag, not a number: "F" selects the CPF, and any other
    // value the CNPJ.
    define("lblCNPJ", texto(rs, "AEMPR_CGC_CPF") == "F" ? FormataCPF(texto(rs, "AEMPR_CPF"))
                                                        : FormataCNPJ(texto(rs, "AEMPR_CGC")));
    define("lblInscricaoMunicipal", texto(rs, "AEMPR_INSC_MUN"));
    define("lblInscricaoEstadual", texto(rs, "AEMPR_INSC_EST"));
    define("lblDataAtu", dataCadastro(texto(rs, "AEMPR_DT_ULT_ATUAL")));
    define("lblDataCadastro", dataCadastro(texto(rs, "AEMPR_DT_CADASTRO")));
    const QString representante = texto(rs, "AEMPR_REPR");
    define("lblCodigoRep", representante);
    for (int n = 1; n <= 3; ++n) {
        define(QString("lblContato%1").arg(n), texto(rs, QString("AEMPR_NOME_CONT%1").arg(n).toLatin1()));
        define(QString("lblFone%1").arg(n), texto(rs, QString("AEMPR_FONE_CONT%1").arg(n).toLatin1()));
        define(QString("lblTelex%1").arg(n), texto(rs, QString("AEMPR_TELEX_CONT%1").arg(n).toLatin1()));
    }
    // Fax stays out of the loop because the window has fax labels for the first two contacts only.
    define("lblFax1", texto(rs, "AEMPR_FAX_CONT1"));
    define("lblFax2", texto(rs, "AEMPR_FAX_CONT2"));
    const QString status = texto(rs, "AEMPR_STATUS");
    // If the description lookup fails, the exception ends the load here and the window closes,
    // even though the fields above are already filled.
    define("lblStatus",
           status + " - " + descricaoOuFalha(Mostrado(ObtemDescricaoTabelaGeral("STEM", PreencheChave(status, 2), "N"))));

    // Holders.
    db::Recordset tit =
        banco().snapshot("SELECT * FROM InfoExtCFT WHERE TipoEmpresa = ? AND CodigoEmpresa = ? ", {tipo, codigo});
    if (!tit.eof()) {
        for (int n = 1; n <= 3; ++n) {
            auto col = [&](const char* c) { return texto(tit, QString("%1%2").arg(QLatin1String(c)).arg(n).toLatin1()); };
            define(QString("lblTitular%1").arg(n), col("NomeTitular"));
            const QString cgc = col("CGCTitular"), cpf = col("CPFTitular");
            // A number made up of zeros counts as absent. The label is filled only when exactly
            // one of the two is present; with both or neither it is left alone.
            const bool semCgc = cgc == "00000000000000", semCpf = cpf == "00000000000";
            if (semCgc && !semCpf) define(QString("lblTitCNPJCPF%1").arg(n), FormataCPF(cpf));
            else if (!semCgc && semCpf) define(QString("lblTitCNPJCPF%1").arg(n), FormataCNPJ("0" + cgc));
            // Ten zeros and a blank mean no phone. Padding to eleven characters makes "0000000000"
            // match as well, in case the trailing blank was trimmed on reading.
            const QString fone = col("Telefone");
            // However the database gave back the blank that fills the column.
            if (fone.leftJustified(11) != "0000000000 ") define(QString("lblTitFone%1").arg(n), FormataTelefone(fone));
            define(QString("lblTitEMail%1").arg(n), col("EMail"));
        }
    }

    // Representative.
    db::Recordset rep = banco().snapshot("SELECT * FROM SUPAEMPR, SUPADREP WHERE AEMPR_TIPO = 'R' "
                                         " AND AEMPR_CODIGO = ? AND ADREP_TIPO = AEMPR_TIPO "
                                         " AND ADREP_CODIGO = AEMPR_CODIGO ",
                                         {representante});
    // The representative is itself a party, of type 'R', found by the code read from this party's
    // record. If there is none, the name, zone and commission labels are not touched.
    if (!rep.eof()) {
        const QString zona = texto(rep, "ADREP_ZONA_ATUA"), comissao = texto(rep, "ADREP_TIPO_COMI");
        define("lblNomeRep", texto(rep, "AEMPR_RAZAO_SOCIAL"));
        define("lblZonaAtuacao",
               zona + " - " + descricaoOuFalha(Mostrado(ObtemDescricaoTabelaGeral("ZONA", PreencheChave(zona, 2), "N"))));
        define("lblTipoComissao", comissao + " - " +
                                      descricaoOuFalha(Mostrado(ObtemDescricaoTabelaGeral("TICO", PreencheChave(comissao, 1), "N"))));
    }

    // Credit: situation and the smallest limit band that covers the limit.
    db::Recordset cred = banco().snapshot(
        "SELECT SituacaoCred, LimiteCred, Mercado FROM InfoCredCFT WHERE TipoEmpresa = ? AND CodigoEmpresa = ? ",
        {tipo, codigo});
    if (!cred.eof()) {
        const QString mercado = texto(cred, "Mercado"), situacao = texto(cred, "SituacaoCred");
        define("lblMercadoCob", mercado + " - " + descricaoOuFalha(Mostrado(ObtemDescricaoTabelaGeral("MERC", mercado, "N"))));
        // A null limit is taken as zero, so it falls into the smallest band.
        const Money limite = cred["LimiteCred"].isNull() ? Money() : cred["LimiteCred"].toMoney();
        db::Recordset sit = banco().snapshot("SELECT * FROM SituacaoCred WHERE SituacaoCred.Codigo = ? ", {situacao});
        // An unknown situation shows its bare code. It does not end the load, unlike the lookups
        // that go through descricaoOuFalha.
        define("lblSituacaoCredito", sit.eof() ? situacao : situacao + " - " + texto(sit, "Nome"));
        // ORDER BY 3 sorts by the computed LIMITE, the third item selected, so a column inserted
        // before it would change the sort. With bands of 1000, 5000 and 10000 and a limit of 3000,
        // the rows are 5000 and 10000 and the first is taken. A limit above every band leaves the
        // label empty.
        db::Recordset faixa = banco().snapshot(
            "SELECT Codigo, Descricao, QtdReferencias * Referencia AS LIMITE FROM TabLimCred "
            " WHERE QtdReferencias * Referencia >= ? ORDER BY 3 ",
            {limite});
        define("lblFaixaCredito", faixa.eof() ? QString() : texto(faixa, "Codigo") + " - " + texto(faixa, "Descricao"));
    }

    // Collection and payment data in the current company, with the advance account.
    // The bank, branch, account and portfolio read, then the advance account,
    // into the labels ending in `sufixo` ("Cob", "Pag").
    auto dadosBanco = [&](db::Recordset& rs, const QString& sufixo, const QList<const char*>& colunas) {
        // With no row the advance account is not looked up either, and all the labels with this
        // suffix stay as they are.
        if (rs.eof()) return;
        const char* rotulos[] = {"lblBanco", "lblAgencia", "lblConta", "lblCart"};
        // The caller's column list must hold four names in the order of the labels above: bank,
        // branch, account, portfolio.
        for (int i = 0; i < 4; ++i) define(QLatin1String(rotulos[i]) + sufixo, texto(rs, colunas[i]));
        const QString c = descricaoOuFalha(Mostrado(ObtemContaAdiantamentoCFT(empresa, tipo, codigo)));
        // The account comes as one fixed-width text: 3 characters of bank, 10 of branch, 12 of
        // account. "9991234567890ABCDEFGHIJKL" splits into "999", "1234567890" and "ABCDEFGHIJKL".
        define("lblBancoAdt" + sufixo, c.isEmpty() ? QString() : c.mid(0, 3));
        define("lblAgenciaAdt" + sufixo, c.isEmpty() ? QString() : c.mid(3, 10));
        define("lblContaAdt" + sufixo, c.isEmpty() ? QString() : c.mid(13, 12));
    };
    db::Recordset cob = banco().snapshot("SELECT CodigoBanco, CodigoAgencia, CodigoConta, CodigoCarteira FROM InfoCobCFT "
                                         " WHERE CodigoEmp = ? AND TipoEmpresa = ? AND CodigoEmpresa = ? ",
                                         {empresa, tipo, codigo});
    dadosBanco(cob, "Cob", {"CodigoBanco", "CodigoAgencia", "CodigoConta", "CodigoCarteira"});
    // The other sort columns are fixed by the conditions, so the order is really by unit. Only the
    // first row is used, which means the lowest unit when the party has several.
    db::Recordset pag = banco().snapshot("SELECT * FROM CPAAEMDF WHERE AEMDF_EMPRESA = ? AND AEMDF_TIPO = ? "
                                         " AND AEMDF_CODIGO = ? ORDER BY AEMDF_EMPRESA, AEMDF_UNIDADE, AEMDF_TIPO, "
                                         "AEMDF_CODIGO ",
                                         {empresa, tipo, codigo});
    // For payments the fourth value is the form of payment, which fits the "F.Pgto" caption over
    // "lblCartPag".
    dadosBanco(pag, "Pag", {"AEMDF_BANCO", "AEMDF_AGENCIA", "AEMDF_CONTA_CORR", "AEMDF_FORMA_PGTO"});

    // Last registration and last settlement of payables and receivables.
    const db::Params chave{empresa, tipo, codigo, s.UsuarioMatricula};
    // Adds the first and last second of the day to the shared parameters, so that rows with a time
    // of day are found too. They go last because the BETWEEN placeholders follow those of
    // condicoes().
    auto comDia = [&](const QDate& dia) {
        db::Params p = chave;
        p.emplace_back(QDateTime(dia, QTime(0, 0, 0)));
        p.emplace_back(QDateTime(dia, QTime(23, 59, 59)));
        return p;
    };
    // The date of the last one (shown), or none: no date and a zero amount shown.
    auto ultimoDia = [&](db::Recordset& m, const char* rotuloData, const char* rotuloValor) -> std::optional<QDate> {
        // MAX without GROUP BY returns one row even when nothing matches, with a null in it. The
        // null test, not the end-of-data test, is what detects that there is no document.
        if (m.eof() || m["DATAREG"].isNull() || m["DATAREG"].toString().isEmpty()) {
            define(rotuloData, QString());
            define(rotuloValor, Money().toBr(2, true));
            return std::nullopt;
        }
        const QDate dia = m["DATAREG"].toDate();
        define(rotuloData, dia.toString("dd/MM/yyyy"));
        return dia;
    };
    auto ultimoRegistro = [&](const char* doc, const char* rotuloData, const char* rotuloValor) {
        const QString t = QString::fromLatin1(doc);
        // A table name cannot be a bound parameter, so it is joined into the text. The calls below
        // pass fixed names, and the values still go through placeholders.
        db::Recordset m = banco().snapshot(
            "SELECT MAX(" + t + ".Emissao) AS DATAREG FROM " + t + ", Permissao WHERE " + condicoes(doc), chave);
        const std::optional<QDate> dia = ultimoDia(m, rotuloData, rotuloValor);
        if (!dia) return;
        // The first query gives only the day; this one finds the amount. Of two documents issued
        // that day and registered at 9:00 and 14:00, the one of 14:00 comes first and its total is
        // shown.
        db::Recordset v = banco().snapshot("SELECT " + t + ".ValorTotal AS ValorTotal FROM " + t +
                                               ", Permissao WHERE " + condicoes(doc) + " AND " + t +
                                               ".Emissao BETWEEN ? AND ? ORDER BY " + t + ".Cadastro DESC ",
                                           comDia(*dia));
        define(rotuloValor, v.eof() ? Money().toBr(2, true) : valorFormatado(v["ValorTotal"]));
    };
    auto ultimaBaixa = [&](bool pagar, const char* rotuloData, const char* rotuloValor) {
        const QString d = pagar ? "DocumentoP" : "DocumentoR", pc = pagar ? "ParcelaP" : "ParcelaR";
        QString juncao = QString(" AND %1.CodigoEmp = %2.CodigoEmp AND %1.CodigoUnidade = %2.CodigoUnidade "
                                 " AND %1.CodigoDocumento = %2.CodigoDocumento AND %1.Serie = %2.Serie "
                                 " AND %1.Numero = %2.Numero ")
                             .arg(d, pc);
        // condicoes() limits only the document side to the party. For payables the instalment must
        // be matched by party too, or one of another party with the same unit, document code,
        // series and number would join in.
        if (pagar)
            juncao += QString(" AND %1.TipoEmpresa = %2.TipoEmpresa AND %1.CodigoEmpresa = %2.CodigoEmpresa ").arg(d, pc);
        // The excluded status differs between the two sides. A comparison with null is not true in
        // SQL, so instalments whose DoctoRecebimento is null are left out as well.
        juncao += pagar ? " AND DocumentoP.Status <> 'T ' AND ParcelaP.DoctoRecebimento <> 'PAGPARCAN ' "
                        : " AND DocumentoR.Status <> 'C ' AND ParcelaR.DoctoRecebimento <> 'RECPARCAN ' ";
        // The date query and the amount query share this text, so both look at the same set of
        // instalments. It ends inside the WHERE clause, which lets each of them add its own AND.
        const QString de = " FROM " + pc + ", " + d + ", Permissao WHERE " + condicoes(pagar ? "DocumentoP" : "DocumentoR") + juncao;
        db::Recordset m = banco().snapshot("SELECT MAX(" + pc + ".Recebimento) AS DATAREG " + de + " AND " + pc +
                                               ".Recebimento IS NOT NULL ",
                                           chave);
        const std::optional<QDate> dia = ultimoDia(m, rotuloData, rotuloValor);
        if (!dia) return;
        // Works out the net amount in the database. A value of 1000 with a fine of 20, interest of
        // 10, a discount of 5 and IRRF of 15 gives 1010. If any term is null the whole result is
        // null, and valorFormatado shows it as zero.
        QString liquido = QString("%1.Valor + %1.ValorMulta + %1.ValorJuros - %1.ValorDesconto - %1.ValorIRRF "
                                  "- %1.ValorINSS - %1.ValorCSLL - %1.ValorCOFINS - %1.ValorPIS - %1.ValorISS ")
                              .arg(pc);
        // Three more deductions apply to payables only. Each piece added starts with its own sign,
        // so the expression stays valid with or without this one.
        if (pagar) liquido += "- ParcelaP.ValorRURAL - ParcelaP.ValorRAT - ParcelaP.ValorSENAR ";
        liquido += QString("- %1.ValorOutroD + %1.ValorOutroC").arg(pc);
        // The amount shown is that of a single instalment, the latest by time on that day, not the
        // sum of the day.
        db::Recordset v = banco().snapshot("SELECT " + liquido + " AS VALORLIQ " + de + " AND " + pc +
                                               ".Recebimento BETWEEN ? AND ? ORDER BY " + pc + ".Recebimento DESC ",
                                           comDia(*dia));
        define(rotuloValor, v.eof() ? Money().toBr(2, true) : valorFormatado(v["VALORLIQ"]));
    };
    ultimoRegistro("DocumentoP", "lblDataRegPag", "lblValorRegPag");
    ultimaBaixa(true, "lblDataUltPag", "lblValorUltPag");
    ultimoRegistro("DocumentoR", "lblDataRegCob", "lblValorRegCob");
    ultimaBaixa(false, "lblDataUltCob", "lblValorUltCob");

    carregaGrade(tipo, codigo);
}

void frmConsEmpDetalhe::carregaGrade(const QString& tipo, const QString& codigo) {
    // The load can run again on the same grid, so it is first cut back to the header row and its
    // fixed columns released before the new rows come in.
    grdconsulta->setRows(1);
    grdconsulta->setCols(12);
    grdconsulta->setFixedCols(0);
    grdconsulta->setRow(0);
    grdconsulta->setCol(0);
    ui::ZeraLargurasGradeDoForm(1, this, 12);
    for (int c = 0; c < 12; ++c) {
        const QString h = QString::fromUtf8(Cabecalhos[c]);
        ui::AjustaCelulaGradeDoForm(1, this, 0, c, Esquerda, h);
        grdconsulta->setTextMatrix(0, c, h);
    }
    db::Recordset rs = banco().snapshot(
        "SELECT AENDR_TIPO_EMPR AS TIPO_EMPR, AENDR_CODIGO AS CODIGO, AENDR_NUM_ENDER AS NUM_ENDER, "
        "AENDR_RUA_AV AS RUA_AV, AENDR_NRO AS Nro, AENDR_COMPL AS Compl, AENDR_BAIRRO_DIST AS BAIRRO_DIST, "
        "AENDR_CEP AS CEP, AENDR_CIDADE AS CIDADE, AENDR_ESTADO AS ESTADO, AENDR_PAIS AS PAIS, "
        "AENDR_CGC_CPF AS CGC_CPF, AENDR_CGC AS CGC, AENDR_CPF AS CPF, AENDR_INSC_EST AS INSC_EST "
        " FROM SUPAENDR WHERE AENDR_TIPO_EMPR = ? AND AENDR_CODIGO = ? ORDER BY AENDR_NUM_ENDER",
        {tipo, codigo});
    // With no address a blank row stands under the header, which gives the cursor a row to rest on
    // further down.
    if (rs.eof()) grdconsulta->setRows(2);
    ui::LoteLinhas lote(1, this);
    lote.reserva(rs.recordCount());
    for (; !rs.eof(); rs.moveNext()) {
        // Checked before the row is added. When the limit is reached the user is told and the loop
        // stops, but the rows gathered so far are still written.
        if (!CabeLinha(lote.linhas(), 12)) {
            ui::msgBox(QString::fromUtf8("Informação selecionada excede a capacidade da consulta"), ui::MsgButtons::Ok);
            break;
        }
        // A missing or zero number is shown blank. Others take the Brazilian thousands separator,
        // so 12500 appears as "12.500".
        const qint64 nro = rs["Nro"].isNull() ? 0 : rs["Nro"].toInt();
        const QStringList t{texto(rs, "NUM_ENDER"),
                            texto(rs, "RUA_AV"),
                            nro == 0 ? QString() : QLocale(QLocale::Portuguese, QLocale::Brazil).toString(nro),
                            texto(rs, "Compl"),
                            texto(rs, "BAIRRO_DIST"),
                            texto(rs, "CIDADE"),
                            texto(rs, "ESTADO"),
                            cepFormatado(texto(rs, "CEP")),
                            texto(rs, "PAIS"),
                            FormataCNPJ(texto(rs, "CGC")),
                            FormataCPF(texto(rs, "CPF")),
                            texto(rs, "INSC_EST")};
        lote.novaLinha();
        for (int c = 0; c < 12; ++c) lote.celula(c, Esquerda, t[c], SemBrancosFinais(t[c]));
    }
    lote.grava();
    // The header can be fixed only when a row exists below it. Code and street stay in view when
    // scrolling sideways, so the cursor goes to column 2, the first one that is not fixed.
    if (grdconsulta->rows() >= 2) {
        grdconsulta->setFixedRows(1);
        grdconsulta->setFixedCols(2);
        grdconsulta->setRow(1);
        grdconsulta->setCol(2);
        grdconsulta->setEnabled(true);
        grdconsulta->setVisible(true);
    }
}

void frmConsEmpDetalhe::imprime() {
    // Declining either dialog ends the method before anything is printed, and the focus is not
    // moved.
    if (!ui::TelaOptImp().mostra()) return;
    if (!ui::ConfiguraImpressora(ui::OrientacaoRetrato)) return;
    // The window's contents, band by band as shown.
    ui::ImprimeDocumento([this](print::Printer& p) {
        p.print(windowTitle());
        // The cast relies on the constructor having installed a QGridLayout on the window; another
        // kind of layout would break it.
        auto* lay = static_cast<QGridLayout*>(layout());
        for (int linha = 0; linha < lay->rowCount(); ++linha) {
            QStringList textos;
            for (int c = 0; c < lay->columnCount(); ++c) {
                QLayoutItem* item = lay->itemAtPosition(linha, c);
                // The cast to a label leaves out the buttons and the grid, whose rows are printed
                // after the bands. Hidden and empty labels are skipped, and a row with no text
                // prints no line.
                auto* l = item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
                if (l && l->isVisible() && !l->text().isEmpty()) textos << l->text();
            }
            if (!textos.isEmpty()) p.print(textos.join("  "));
        }
        // Starts at row 0, so the column captions are printed above the addresses.
        for (int r = 0; r < grdconsulta->rows(); ++r) {
            QStringList celulas;
            for (int c = 0; c < grdconsulta->cols(); ++c) celulas << grdconsulta->textMatrix(r, c);
            p.print(celulas.join("  "));
        }
    });
    activateWindow();
    cmdFim->setFocus(Qt::OtherFocusReason);
}

} // namespace zeko::pickers
