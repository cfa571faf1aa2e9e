/*
 * Edits up to two holders of a company, stored as TITULAR rows numbered "01" and "02" and shown in
 * two identical groups of fields. The constructor builds the groups, takes the company from the
 * calling window and then loads its rows, which are looked up by that company code. Enter in a
 * document or qualification field checks that one slot, and valida goes over both slots before a
 * save. escreve replaces whole rows instead of updating columns, and after a write the form
 * reloads, so it shows what was stored.
 */
#include "company/frmTabTitular.h"

#include "common/Formatacao.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/Formulario.h"
#include "common/ui/Satelite.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::company {

using namespace zeko::ui;

// Constructing this static object does the registering while the program loads, so the form can be
// found by its name without a call from here.
static const ui::RegisterForm<frmTabTitular> registerFrmTabTitular("frmTabTitular");

namespace {
// Besides padding short numbers, the row of zeros stands for "no CNPJ", and the checks compare
// with it to decide which document a holder has. Zeros11 does the same for the CPF.
const QString Zeros14(14, '0');
const QString Zeros11(11, '0');

} // namespace

frmTabTitular::frmTabTitular(QWidget* parent) : FrmCadastro(parent) {
    setObjectName("frmTabTitular");
    // txtCodigo is assigned further down. The key function captures this and reads the field when
    // it is called, so it can be defined here but must not run before CriaEmpresaSatelite has
    // returned.
    defineRegistro({.tabela = "TITULAR",
                    .chaves = {"CodigoEmp"},
                    .chave = [this] { return db::Params{txtCodigo->text()}; },
                    .aposGravar = [this](Operacao, bool) { limpa(); }});
    setWindowTitle(LegendaJanela("Titulares da Empresa"));
    satelite_ = new Satelite(this, parent);
    auto* lay = new QGridLayout(this);
    const EmpresaSatelite empresa = CriaEmpresaSatelite(this, lay, 2);
    txtCodigo = empresa.txtCodigo;
    txtNome = empresa.txtNome;

    // Running layout row: each MontaCampos call starts at it and hands back the next free one.
    int linha = 1;
    for (int i = 0; i < 2; ++i) {
        // Refers to an element of the member slots_, not to a loop variable, so the Enter handlers
        // below can keep it by reference after the loop has ended.
        Slot& s = slots_[i];
        const QString n = QString::number(i + 1);
        const QByteArray titular = ("Titular (" + n + ")").toUtf8();
        const QByteArray nomes[] = {("txtTitular" + n).toUtf8(), ("txtCGCTitular" + n).toUtf8(),
                                    ("txtCPFTitular" + n).toUtf8(), ("txtQualAssinante" + n).toUtf8(),
                                    ("txtEMail" + n).toUtf8(), ("txtTelefone" + n).toUtf8()};
        // The holder's CNPJ keeps its 14 characters (letters of an alphanumeric one).
        const QList<Campo> campos = {
            {.nome = nomes[0], .rotulo = titular, .largura = 50, .dica = "Informe o nome do Titular da Empresa", .colunas = 2},
            {.nome = nomes[1], .rotulo = "CNPJ", .dica = "Informe o CNPJ do Titular da Empresa (se for o caso)", .tipo = TipoCampo::Cnpj, .mascara = "@@.@@@.@@@/@@@@-##", .colunas = 2},
            {.nome = nomes[2], .rotulo = "CPF", .dica = "Informe o CPF do Titular da Empresa (se for o caso)", .tipo = TipoCampo::Cpf, .colunas = 2},
            {.nome = nomes[3], .rotulo = "Qualificação do Assinante (DNRC)", .largura = 3, .dica = "Informe o Código da Qualificação do Assinante. F2 - Consulta Códigos", .colunas = 2},
        };
        const CamposMontados mc = MontaCampos(this, lay, linha, campos);
        linha = mc.linha;
        s.nome = mc.texto(nomes[0]);
        s.cgc = mc.texto(nomes[1]);
        s.cpf = mc.texto(nomes[2]);
        s.qual = mc.texto(nomes[3]);
        s.descQual = new ui::RotuloValor(this);
        s.descQual->setObjectName("lblDescQualAssinante" + n);
        // linha is already the next free row, so linha - 1 is the row of the qualification, the
        // last field built. The description therefore appears beside its code.
        lay->addWidget(s.descQual, linha - 1, 3);
        // The fiscal bookkeeping file names every signer's e-mail and telephone.
        const CamposMontados contato = MontaCampos(
            this, lay, linha,
            {{.nome = nomes[4], .rotulo = "E-Mail", .largura = 60, .dica = "Informe o endereço de EMail do Titular (opcional).", .colunas = 2},
             {.nome = nomes[5], .rotulo = "Telefone", .largura = 14, .dica = "Informe o telefone do Titular, com DDD (opcional).", .colunas = 2}});
        linha = contato.linha;
        s.email = contato.texto(nomes[4]);
        s.telefone = contato.texto(nomes[5]);
        s.signatario = new QCheckBox(QString::fromUtf8("Signatário da Escrituração Contábil"), this);
        s.signatario->setObjectName("chkArqMagnetico" + n);
        lay->addWidget(s.signatario, linha, 1);
        s.respLegal = new QCheckBox(QString::fromUtf8("Responsável Legal pela Escrituração"), this);
        s.respLegal->setObjectName("chkRespLegal" + n);
        // The two check boxes share one row; the row advances with the second.
        lay->addWidget(s.respLegal, linha++, 2);

        aoEnter(s.nome, [&s] { s.cgc->setFocus(); return true; });
        aoEnter(s.cgc, [this, &s] { return verificaCNPJ(s); });
        aoEnter(s.cpf, [this, &s] { return verificaCPF(s); });
        aoEnter(s.qual, [this, &s] { return verificaQualificacao(s, false); });
        aoF2(s.qual, [campo = s.qual] {
            AbrePicker(campo, "frmGridAll", QString::fromUtf8("Selecione um Código de Qualificação do Assinante (DNRC)"),
                       "SELECT Codigo as Codigo, Descricao as Nome FROM QUALASSINANTE ORDER BY Codigo ");
        });
        TiraAspasAoSair({s.nome, s.email, s.telefone});
        aoEnter(s.email, [&s] { s.telefone->setFocus(); return true; });
    }
    // The telephone handlers are set outside the loop because they lead to different places: the
    // first slot goes on to the second holder's name, the second to whichever listed button is
    // enabled.
    aoEnter(slots_[0].telefone, [this] { slots_[1].nome->setFocus(); return true; });
    aoEnter(slots_[1].telefone, [this] {
        FocaPrimeiroHabilitado(this, {"cmdIncluir", "cmdAlterar", "cmdFim"});
        return true;
    });

    const int fim = criaBotoes(lay, linha,
                               {.dicaIncluir = "Incluir Titulares da Empresa",
                                .dicaAlterar = "Alterar Titulares da Empresa",
                                .dicaExcluir = "Excluir Titulares da Empresa"});
    criaComentario(lay, fim, 4);

    Ampulheta a;
    // Must come before carrega, which selects the rows by the code placed in txtCodigo here.
    satelite_->mostraEmpresaDoChamador(txtCodigo, txtNome);
    carrega();
}

// A slot without a name is unused, so its number is not checked and the focus goes on to the
// qualification.
bool frmTabTitular::verificaCNPJ(Slot& s) {
    if (SemAspas(s.nome->text()).trimmed().isEmpty()) {
        avanca(s.qual);
        return true;
    }
    const QString cnpj = DocumentoDigitado(SemAspas(s.cgc->text()), 14);
    s.cgc->setText(cnpj);
    if (!CnpjConfere(cnpj)) return Aviso(QString::fromUtf8("CNPJ inválido"), s.cgc);
    // Zeros mean no CNPJ was given, so the CPF is asked for next. With a real CNPJ the CPF field
    // is skipped.
    avanca(cnpj == Zeros14 ? s.cpf : s.qual);
    return true;
}

bool frmTabTitular::verificaCPF(Slot& s) {
    // A holder with a CNPJ has no CPF.
    if (SemAspas(s.nome->text()).trimmed().isEmpty() || DocumentoDigitado(s.cgc->text(), 14) != Zeros14) {
        s.cpf->setText(Zeros11);
        avanca(s.qual);
        return true;
    }
    // Pads on the left to eleven digits: 1234567 becomes 00001234567. Of a longer input the last
    // eleven digits are kept.
    const QString cpf = (Zeros11 + SoDigitos(SemAspas(s.cpf->text()))).right(11);
    s.cpf->setText(cpf);
    if (!ValidaCPF(cpf)) return Aviso(QString::fromUtf8("CPF inválido"), s.cpf);
    // Without a CPF the focus returns to the CNPJ, because valida requires one of the two from a
    // named holder.
    avanca(cpf == Zeros11 ? s.cgc : s.qual);
    return true;
}

// Looks up the code and shows its description. carrega calls it with silenciosa true, where a
// blank or unknown code just leaves the description empty; from the field itself both bring a
// warning.
bool frmTabTitular::verificaQualificacao(Slot& s, bool silenciosa) {
    s.descQual->clear();
    const QString digitado = SemAspas(s.qual->text()).trimmed();
    if (digitado.isEmpty()) {
        if (silenciosa) return true;
        return Aviso(QString::fromUtf8("Código da Qualificação do Assinante inválido, não pode estar em branco"), s.qual);
    }
    // Fills up to three characters: "7" becomes "0007" and its last three are "007".
    const QString codigo = (QString("000") + digitado).right(3);
    bool existe = false;
    try {
        db::Recordset rs = banco().snapshot("SELECT * FROM QUALASSINANTE WHERE Codigo = ? ", {codigo});
        if (!rs.eof()) {
            existe = true;
            s.descQual->setText(rs["Descricao"].toString());
        }
    } catch (const std::exception& e) {
        if (FalhaLeitura(e)) return false;
    }
    if (!existe) {
        if (silenciosa) return true;
        return Aviso(QString::fromUtf8("Código da Qualificação do Assinante não cadastrado. Verifique e corrija"), s.qual);
    }
    // Reached just for a code that was found, so an unknown one stays in the field as typed.
    s.qual->setText(codigo);
    avanca(s.email);
    return true;
}

bool frmTabTitular::valida() {
    for (Slot& s : slots_) {
        // Names are brought to a fixed width of 50 here, which is why the tests for an empty name
        // below trim the text first.
        s.nome->setText(AjustaLargura(SemAspas(s.nome->text()), 50));
        s.email->setText(AjustaLargura(SemAspas(s.email->text()), 60));
        s.telefone->setText(SemAspas(s.telefone->text()).trimmed());
    }
    if (slots_[0].nome->text().trimmed().isEmpty() && slots_[1].nome->text().trimmed().isEmpty())
        return Aviso(QString::fromUtf8("Pelo menos um dos títulares deverá ser informado."), slots_[0].nome);
    for (Slot& s : slots_) {
        // Both numbers get their full length before the loop below compares them with the rows of
        // zeros; a short or blank entry would otherwise not be recognised.
        s.cgc->setText(DocumentoDigitado(SemAspas(s.cgc->text()), 14));
        s.cpf->setText((Zeros11 + SoDigitos(SemAspas(s.cpf->text()))).right(11));
    }
    // Collects the result over both slots instead of stopping at the first error. The check stands
    // to the left of "&& ok", so it still runs and warns for the second holder when the first has
    // failed.
    bool ok = true;
    for (Slot& s : slots_) {
        if (s.nome->text().trimmed().isEmpty()) continue;
        // A named holder needs exactly one document: two rows of zeros are refused, and so are two
        // real numbers. The one that is present then goes through its own check.
        const bool semCnpj = DocumentoDigitado(s.cgc->text(), 14) == Zeros14;
        const bool semCpf = DigitosCampo(s.cpf) == Zeros11;
        if (semCnpj && semCpf) ok = Aviso(QString::fromUtf8("CNPJ ou CPF deverá ser informado para títular."), s.cgc) && ok;
        else if (!semCnpj && !semCpf)
            ok = Aviso(QString::fromUtf8("Só CNPJ ou CPF deverá ser informado para o títular, não ambos."), s.cgc) && ok;
        else ok = (semCnpj ? verificaCPF(s) : verificaCNPJ(s)) && ok;
    }
    if (!ok) return false;
    // The digital book names one legal responsible among its signers.
    for (Slot& s : slots_)
        if (!s.nome->text().trimmed().isEmpty() && s.respLegal->isChecked() && !s.signatario->isChecked())
            return Aviso(QString::fromUtf8("O responsável legal deverá ser signatário da escrituração contábil."),
                         s.respLegal);
    // Slots without a name are left out of this test because escreve does not insert them, so a
    // mark left on an empty slot does no harm.
    if (slots_[0].respLegal->isChecked() && slots_[1].respLegal->isChecked() &&
        !slots_[0].nome->text().trimmed().isEmpty() && !slots_[1].nome->text().trimmed().isEmpty())
        return Aviso(QString::fromUtf8("Só um titular pode ser o responsável legal pela escrituração."), slots_[1].respLegal);
    // A qualification code typed but never confirmed is checked here: an unknown
    // code is never stored.
    for (Slot& s : slots_) {
        // A blank code is accepted when saving, although Enter in the field refuses it.
        if (s.nome->text().trimmed().isEmpty() || SemAspas(s.qual->text()).trimmed().isEmpty()) continue;
        const QString digitado = SemAspas(s.qual->text()).trimmed();
        const QString codigo = (QString("000") + digitado).right(3);
        bool existe = false;
        try {
            existe = !banco().snapshot("SELECT Codigo FROM QUALASSINANTE WHERE Codigo = ? ", {codigo}).eof();
        } catch (const std::exception& e) {
            // Whatever FalhaLeitura returns, the save stops here, since the code could not be
            // confirmed.
            FalhaLeitura(e);
            return false;
        }
        if (!existe)
            return Aviso(QString::fromUtf8("Código da Qualificação do Assinante não cadastrado. Verifique e corrija"), s.qual);
        // Stores the padded form in the field, because gravaSlot writes the field's text as it
        // stands.
        s.qual->setText(codigo);
    }
    return true;
}

// Rows fill the slots in the order of their sequence, not by its number. If a company has just row
// "02", it appears in the first slot, and the next change writes it as "01".
void frmTabTitular::carrega() {
    db::Recordset rs;
    try {
        rs = banco().snapshot("SELECT * FROM TITULAR WHERE CodigoEmp = ? ORDER BY CodigoEmp, SEQUENCIATITULAR",
                              {txtCodigo->text()});
    } catch (const std::exception& e) {
        if (FalhaLeitura(e)) return;
    }
    // Taken before the loop, which moves the recordset on and may leave it at its end even though
    // rows were found.
    const bool temLinhas = !rs.eof();
    for (Slot& s : slots_) {
        if (!rs.eof()) {
            s.nome->setText(SemBrancosFinais(rs["NomeTITULAR"].toString()));
            // A blank number in the table becomes fourteen zeros, the form the checks take as "no
            // CNPJ".
            s.cgc->setText((Zeros14 + rs["CGCTITULAR"].toString().trimmed()).right(14));
            s.cpf->setText((Zeros11 + rs["CPFTITULAR"].toString().trimmed()).right(11));
            s.qual->setText(rs["QUALASSINANTE"].toString());
            s.email->setText(SemBrancosFinais(rs["EMAIL"].toString()));
            s.telefone->setText(rs["TELEFONE"].toString().trimmed());
            s.signatario->setChecked(rs["SIGNATARIO"].toString() == "S");
            s.respLegal->setChecked(rs["RESPLEGAL"].toString().trimmed() == "S");
            rs.moveNext();
        } else {
            // Slots beyond the last row are emptied, so nothing from an earlier load stays on
            // screen.
            for (QLineEdit* e : {s.nome, s.cgc, s.cpf, s.qual, s.email, s.telefone}) e->clear();
            s.signatario->setChecked(false);
            s.respLegal->setChecked(false);
        }
    }
    cmdIncluir->setEnabled(!temLinhas);
    cmdAlterar->setEnabled(temLinhas);
    cmdExcluir->setEnabled(temLinhas);
    {
        EmValidacao v(this);
        // Fills both descriptions from the loaded codes. The braces end the life of v before the
        // lines that follow.
        for (Slot& s : slots_) verificaQualificacao(s, true);
    }
    // Comes last because the lookup above may have rewritten a code to its three characters.
    guardaCarregada();
}

// Inserts one slot as a row. Qualification and telephone are written just as they stand in the
// fields, so their trimming and padding rest on valida.
void frmTabTitular::gravaSlot(const Slot& s, const QString& sequencia) {
    banco().execute("INSERT INTO TITULAR (CodigoEmp, SEQUENCIATITULAR, NomeTITULAR, CGCTITULAR, CPFTITULAR, "
                    "QUALASSINANTE, EMAIL, SIGNATARIO, TELEFONE, RESPLEGAL) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    {txtCodigo->text(), sequencia, AjustaLargura(s.nome->text(), 50), DocumentoDigitado(s.cgc->text(), 14),
                     DigitosCampo(s.cpf), s.qual->text(), AjustaLargura(s.email->text(), 60),
                     s.signatario->isChecked() ? "S" : "N", s.telefone->text(), s.respLegal->isChecked() ? "S" : "N"});
}

void frmTabTitular::escreve(Operacao op) {
    // Both slots are replaced together or not at all.
    if (op == Operacao::Exclusao) {
        banco().execute("DELETE FROM TITULAR WHERE CodigoEmp = ? ", {txtCodigo->text()});
        return;
    }
    // The position of a slot fixes its sequence: the first is stored as "01", the second as "02".
    const QString seq[2] = {"01", "02"};
    for (int i = 0; i < 2; ++i) {
        // On a change the old row goes first even when the slot is now empty, so clearing the
        // second holder's name removes row "02". An insert deletes nothing, as carrega offers it
        // just when no rows exist.
        if (op == Operacao::Alteracao)
            banco().execute("DELETE FROM TITULAR WHERE CodigoEmp = ? AND SEQUENCIATITULAR = ? ",
                            {txtCodigo->text(), seq[i]});
        if (!slots_[i].nome->text().trimmed().isEmpty()) gravaSlot(slots_[i], seq[i]);
    }
}

// Also runs after a write, through aposGravar. The buttons go off first and carrega turns on those
// that fit the rows found, so they stay off when it leaves early on a failed read.
void frmTabTitular::limpa() {
    DesabilitaBotoesCadastro(this);
    carrega();
    slots_[0].nome->setFocus();
}

} // namespace zeko::company
