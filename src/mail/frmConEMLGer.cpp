// "Consulta e-mails Enviados/Recebidos": the current user's messages of the
// queue, sent and received, delivered or pending, newest first, narrowed by
// period and by typed LIKE patterns. A double click shows a message's body or
// opens an attachment; "&Imprimir" prints the list. The window never writes.
#include "common/Consultas.h"
#include "common/Conversoes.h"
#include "common/Dialeto.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/ConsultaBase.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/FormBase.h"
#include "common/ui/Formulario.h"
#include "common/ui/Grade.h"
#include "common/ui/Impressora.h"
#include "mail/ConsultaEmail.h"
#include "mail/FilaEmail.h"
#include "mail/GradeEmail.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/sys/System.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::mail {
namespace {

// A query runs in a fixed order: ValidaCriteriosEmail checks and normalizes the fields, criterios
// gathers them, SqlConsultaEmail turns them into a command, and consultar fills the grid. From
// then on the grid's text is the source: imprimir prints its rows and escolhe builds the body
// query or the attachment path from the row under the cursor. The enabled state of the two action
// buttons and validando_ together tell a check box click whether it may start a query.
class frmConEMLGer : public ui::FormBase {
public:
    explicit frmConEMLGer(QWidget* parent = nullptr) : ui::FormBase(parent) {
        setObjectName("frmConEMLGer");
        // The server's time is read once, when the window opens; the title does not follow the
        // clock.
        setWindowTitle(u("Consulta e-mails Enviados/Recebidos - ") + sessao().UsuarioMatricula.trimmed() + " (" +
                       sessao().EmpresaNome.trimmed() + ") - " +
                       ObtemDataHoraServidor().toString("dd/MM/yyyy HH:mm:ss"));
        auto* lay = new QGridLayout(this);
        auto* cima = new QGridLayout;
        lay->addLayout(cima, 0, 0);
        const ui::CamposMontados d = ui::MontaCampos(
            this, cima, 0,
            {{.nome = "txtInicial", .rotulo = "Registro", .largura = 10, .dica = "Informe a data inicial. F2 - Consulta Calendário.", .tipo = ui::TipoCampo::Data},
             {.nome = "txtFinal", .rotulo = nullptr, .largura = 10, .dica = "Informe a data final. F2 - Consulta Calendário.", .tipo = ui::TipoCampo::Data, .coluna = 2},
             {.nome = "txtHoraInicio", .rotulo = "Hora", .largura = 5, .dica = "Informe a hora inicial se desejado.", .mascara = "##:##"},
             {.nome = "txtHoraFinal", .rotulo = nullptr, .largura = 5, .dica = "Informe a hora final se desejado.", .mascara = "##:##", .coluna = 2}});
        ui::Liga(d, &txtInicial, "txtInicial", &txtFinal, "txtFinal", &txtHoraInicio, "txtHoraInicio",
                 &txtHoraFinal, "txtHoraFinal");
        auto* mensagens = new QGroupBox("Mensagens", this);
        mensagens->setObjectName("Frame1");
        auto* lm = new QHBoxLayout(mensagens);
        const char* caixas[] = {"Enviadas ", "Recebidas "};
        for (int i = 0; i < 2; ++i) {
            // Index 0 is sent and index 1 is received; criterios, consultar and cabecalho rely on
            // this order.
            chk[i] = new QCheckBox(caixas[i], mensagens);
            chk[i]->setObjectName(QString("chkConcluido(%1)").arg(i));
            chk[i]->setChecked(true);
            setDica(chk[i], "Selecione o status de email");
            lm->addWidget(chk[i]);
        }
        cima->addWidget(mensagens, 0, 3, 2, 1);
        // The second block of fields starts at the row the first one reported in d.linha.
        const ui::CamposMontados p = ui::MontaCampos(
            this, cima, d.linha,
            {{.nome = "txtAssunto", .rotulo = "Assunto", .largura = 55, .dica = "Informe o texto do assunto a consultar, informar % para determinar a seleção.", .colunas = 3},
             {.nome = "txtMensagem", .rotulo = "Mensagem", .largura = 250, .dica = "Informe o texto da mensagem a consultar, informar % para determinar a seleção.", .colunas = 3},
             {.nome = "txtDe", .rotulo = "De", .largura = 55, .dica = "Informe o e-mail de envio, informar % para determinar a seleção.", .colunas = 3},
             {.nome = "txtPara", .rotulo = "Para/Cc/Cco", .largura = 55, .dica = "Informe o e-mail para envio (Para/Cc/Cco), informar % para determinar a seleção.", .colunas = 3}});
        ui::Liga(p, &txtAssunto, "txtAssunto", &txtMensagem, "txtMensagem", &txtDe, "txtDe", &txtPara, "txtPara");
        // The body pattern may be longer than the field is wide.
        txtMensagem->setMinimumWidth(txtAssunto->sizeHint().width());
        // Takes rows 1 to 3 of the layout; row 0 holds the criteria.
        g_ = MontaGradeEmail(
            this, lay, 1,
            u("Consultando conforme parâmetros solicitados. Selecione a coluna para ordenação, o anexo para consulta "
              "ou outros campos para o corpo da mensagem. F2-Copia seleção"),
            "Iniciar a consulta com os parâmetros informados");
        grdconsulta = g_.grade;

        aoEnter(txtInicial, [this] { return verificaInicial(); });
        aoEnter(txtFinal, [this] { return verificaFinal(); });
        aoEnter(txtHoraInicio, [this] { return verificaHoraInicio(); });
        aoEnter(txtHoraFinal, [this] { return verificaHoraFinal(); });
        for (QCheckBox* c : chk) {
            // Enter goes through click(), which toggles the box and emits clicked, so the keyboard
            // and the mouse take the same path into caixaClicada.
            aoEnterFoca(c, [c] { c->click(); });
            connect(c, &QCheckBox::clicked, this, [this] { caixaClicada(); });
        }
        aoEnterFoca(txtAssunto, [this] { txtMensagem->setFocus(); });
        aoEnterFoca(txtMensagem, [this] { txtDe->setFocus(); });
        aoEnterFoca(txtDe, [this] { txtPara->setFocus(); });
        aoEnterFoca(txtPara, [this] { ui::FocaPrimeiroHabilitado({g_.consultar, g_.fim}); });
        for (QLineEdit* f : {txtInicial, txtFinal}) {
            aoF2(f, [f] { ui::EscolheData(f); });
            // Leaving the field by any route completes a short year, not just Enter.
            connect(f, &QLineEdit::editingFinished, this, [f] { expandeAno(f); });
        }
        ui::TiraAspasAoSair({txtAssunto, txtMensagem, txtDe, txtPara});
        ui::LigaGrade(grdconsulta, this, [this](int coluna) { ordem_.ordena(*grdconsulta, coluna); }, {});
        connect(grdconsulta, &ui::FlexGrid::dblClicked, this, [this] { escolhe(); });
        connect(g_.consultar, &QPushButton::clicked, this, [this] { consultar(); });
        connect(g_.imprimir, &QPushButton::clicked, this, [this] { imprimir(); });
        connect(g_.limpar, &QPushButton::clicked, this, [this] { limpar(); });
    }

private:
    // Only six digits are expanded: 050324 becomes a date with a four-digit year, its century
    // chosen by ExpandeAnoData. Other lengths stay as typed, so a second call on an eight-digit
    // date changes nothing.
    static void expandeAno(QLineEdit* f) {
        QString digitos = ui::DigitosCampo(f);
        if (digitos.size() == 6) f->setText(ExpandeAnoData(digitos));
    }
    // Has a side effect: a short year is rewritten in the field before the date is read.
    static QDate data(QLineEdit* f) {
        expandeAno(f);
        return ui::LeDataDigitada(ui::DigitosCampo(f));
    }
    // The four digits of a time field, fewer ones zero-filled on the left.
    static QString hora(QLineEdit* f) {
        const QString d = ui::DigitosCampo(f);
        // Typing 930 gives 0930 and 45 gives 0045, that is 00:45. An empty field stays empty,
        // which the callers take as no time given rather than midnight.
        return d.isEmpty() ? d : d.rightJustified(4, '0');
    }
    // 2359 passes; 2400 fails on the hour and 1260 on the minutes. The length test comes first
    // because mid and left would also accept shorter text.
    static bool horaValida(const QString& hhmm) {
        return hhmm.size() == 4 && hhmm.left(2).toInt() <= 23 && hhmm.mid(2).toInt() <= 59;
    }
    // Passes the result of ui::Aviso on as the check's own result, so a check can warn and fail in
    // one return; its callers take false as failed.
    bool aviso(const char* texto, QWidget* campo) { return ui::Aviso(u(texto), campo); }

    bool verificaInicial() {
        // An empty date is valid and means that this side of the period is open.
        if (ui::DigitosCampo(txtInicial).isEmpty()) return true;
        if (!data(txtInicial).isValid()) return aviso("Data inválida, formato incorreto", txtInicial);
        return true;
    }
    bool verificaFinal() {
        if (ui::DigitosCampo(txtFinal).isEmpty()) return true;
        const QDate fim = data(txtFinal);
        if (!fim.isValid()) return aviso("Data inválida, formato incorreto", txtFinal);
        if (!ui::DigitosCampo(txtInicial).isEmpty()) {
            const QDate inicio = data(txtInicial);
            // An invalid start date is not reported here, as verificaInicial does that; the
            // comparison is just skipped. Equal dates pass, giving a period of one day.
            if (inicio.isValid() && fim < inicio)
                return aviso("Data final deve ser maior ou igual a data inicial", txtFinal);
        }
        return true;
    }
    bool verificaHora(QLineEdit* campo, QLineEdit* dataCampo) {
        const QString h = hora(campo);
        if (h.isEmpty()) return true;
        // The date is tested before the time itself, so a time without a date gets this warning
        // even when its digits are wrong too.
        if (ui::DigitosCampo(dataCampo).isEmpty())
            return aviso("Para informar a hora deverá ser informada a data. Corrija e tente novamente.", campo);
        if (!horaValida(h)) return aviso("Hora inválida. Corrija e tente novamente.", campo);
        // Writes the padded digits back, so that the field shows the time the query will use.
        campo->setText(h);
        return true;
    }
    bool verificaHoraInicio() { return verificaHora(txtHoraInicio, txtInicial); }
    bool verificaHoraFinal() {
        if (!verificaHora(txtHoraFinal, txtFinal)) return false;
        // Times are compared as text, which matches clock order because both have four digits:
        // "0930" sorts before "1000". The comparison counts only when both dates are the same day;
        // from 22:00 on one day to 06:00 on the next is a proper period.
        const QString hi = hora(txtHoraInicio), hf = hora(txtHoraFinal);
        if (!hi.isEmpty() && !hf.isEmpty() && !ui::DigitosCampo(txtInicial).isEmpty() &&
            data(txtInicial) == data(txtFinal) && hf < hi)
            return aviso("Hora inicial maior que hora final. Corrija e tente novamente.", txtHoraFinal);
        return true;
    }
    bool verificaCaixas() {
        if (chk[0]->isChecked() || chk[1]->isChecked()) return true;
        return aviso("Pelo menos um status de email deverá ser escolhido", chk[0]);
    }
    // Once a query is possible, changing a box runs it again at once. Unchecking the last box
    // gives the warning instead. While a query or a print runs, both buttons are disabled and the
    // click starts nothing; validando_ does the same during the checks, before those buttons are
    // disabled here.
    void caixaClicada() {
        if (!verificaCaixas()) return;
        if (!validando_ && (g_.imprimir->isEnabled() || g_.consultar->isEnabled())) consultar();
    }

    // Must run before criterios and cabecalho, which read the fields as these checks leave them:
    // years expanded, times padded, quotes removed.
    bool ValidaCriteriosEmail() {
        for (QLineEdit* f : {txtAssunto, txtMensagem, txtDe, txtPara}) f->setText(SemAspas(f->text()));
        validando_ = true;
        // The && chain stops at the first failure, so the user gets one warning at a time. Dates
        // come before times because the time checks compare the dates.
        const bool ok = verificaInicial() && verificaFinal() && verificaHoraInicio() && verificaHoraFinal() &&
                        verificaCaixas();
        validando_ = false;
        if (!ok) return false;
        // Reached only when all checks pass, so a failed check leaves the earlier result as it
        // was. A caller that does not refill the grid, as imprimir, has to show and enable it
        // again.
        grdconsulta->setEnabled(false);
        grdconsulta->hide();
        return true;
    }

    // Reads the dates without expanding the year, being const, and so depends on
    // ValidaCriteriosEmail having rewritten them. A bound is set only when its date has digits;
    // otherwise it keeps the default of CriteriosEmail.
    CriteriosEmail criterios(const QString& endereco) const {
        CriteriosEmail c;
        c.endereco = endereco;
        c.enviadas = chk[0]->isChecked();
        c.recebidas = chk[1]->isChecked();
        if (!ui::DigitosCampo(txtInicial).isEmpty())
            c.inicio = InicioPeriodo(ui::LeDataDigitada(ui::DigitosCampo(txtInicial)), hora(txtHoraInicio));
        if (!ui::DigitosCampo(txtFinal).isEmpty())
            c.fim = FimPeriodo(ui::LeDataDigitada(ui::DigitosCampo(txtFinal)), hora(txtHoraFinal));
        c.de = txtDe->text();
        c.para = txtPara->text();
        c.assunto = txtAssunto->text();
        c.mensagem = txtMensagem->text();
        return c;
    }

    void consultar() {
        // Warnings and error boxes can let the window be closed meanwhile, so fechada() is asked
        // after them, before the buttons are touched again.
        GuardaJanela guarda(this);
        ui::DesabilitaBotoesNavegacao(this, "N");
        if (!ValidaCriteriosEmail()) {
            if (!guarda.fechada()) ui::HabilitaBotoesNavegacao(this, "N");
            return;
        }
        // Stays empty when the user has no row, when the address is blank, and when the read
        // failed but the method goes on; the test below ends the query in all three cases.
        QString endereco;
        try {
            // The id is padded to 15 characters, or cut to them, before it is compared.
            db::Recordset rs = banco().snapshot(
                "SELECT AMATR_EMAIL FROM GRLAMATR WHERE AMATR_MATRICULA = ? ORDER BY AMATR_MATRICULA",
                {sessao().UsuarioMatricula.leftJustified(15, ' ', true)});
            if (!rs.eof()) endereco = rs["AMATR_EMAIL"].toString().trimmed();
        } catch (const std::exception& e) {
            if (ui::FalhaLeitura(e) || guarda.fechada()) return;
        }
        if (endereco.isEmpty()) {
            ui::msgBox(u("Não existe e-mail cadastrado para o usuário"), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
            if (!guarda.fechada()) ui::HabilitaBotoesNavegacao(this, "N");
            return;
        }
        // Besides stopping a second click, this keeps caixaClicada from starting a query inside
        // this one. g_.mostra enables "&Consultar" again, and "&Imprimir" only if rows came.
        g_.consultar->setEnabled(false);
        g_.imprimir->setEnabled(false);
        bool algum = false;
        try {
            ui::Ampulheta a;
            const ComandoSql cmd = SqlConsultaEmail(criterios(endereco));
            db::Recordset rs = banco().snapshot(cmd.sql, cmd.valores);
            // Shrinking to the title row drops the lines of the previous query before the new ones
            // are added.
            grdconsulta->setRows(1);
            grdconsulta->setCols(ColunasGradeEmail);
            ui::ZeraLargurasGradeDoForm(1, this, ColunasGradeEmail);
            const QStringList titulos = TitulosGradeEmail(chk[0]->isChecked(), chk[1]->isChecked());
            for (int c = 0; c < titulos.size(); ++c) {
                ui::AjustaCelulaGradeDoForm(1, this, 0, c, c == 3 ? 4 : 1, titulos[c]);
                grdconsulta->setTextMatrix(0, c, titulos[c]);
                grdconsulta->setColAlignment(c, c == 3 ? 4 : 1);
            }
            ui::LoteLinhas lote(1, this);
            for (; !rs.eof(); rs.moveNext()) {
                const QStringList l = LinhaGradeEmail(rs);
                lote.novaLinha();
                for (int c = 0; c < ColunasGradeEmail; ++c) {
                    // Columns 0 to 9 are written with an alignment, those from 10 on as text
                    // alone. The latter still matter: linhaGrade reads them back for the body
                    // query and for printing.
                    if (c < 10) lote.celula(c, c == 3 ? 4 : 1, l[c]);
                    else lote.texto(c, l[c]);
                }
                algum = true;
            }
            // A blank line gives mostra a row 1 to stand on. algum stays false, so printing is not
            // offered, and escolhe finds the line empty and does nothing.
            if (!algum) lote.novaLinha();
            lote.grava();
        } catch (const std::exception& e) {
            if (ui::FalhaLeitura(e) || guarda.fechada()) return;
        }
        // A new order object per query forgets the column clicks made on the previous result.
        ordem_ = ui::OrdemGrade(ui::OrdemGrade::ComGemeas(10, 3, 3, 7), true);
        // Without fixed columns, column 0 can hold the cursor, which g_.mostra places there.
        grdconsulta->setFixedCols(0);
        g_.mostra(algum);
        ui::HabilitaBotoesNavegacao(this, "N");
    }

    // Returns the texts of one row in the column order LinhaGradeEmail produced, which
    // SqlCorpoEmail and LinhasImpressasEmail receive as a whole.
    QStringList linhaGrade(int r) const {
        QStringList l;
        for (int c = 0; c < ColunasGradeEmail; ++c) l << grdconsulta->textMatrix(r, c);
        return l;
    }

    void escolhe() {
        GuardaJanela guarda(this);
        const int r = grdconsulta->row(), c = grdconsulta->col();
        // Row 0 holds the titles, so a double click with the cursor there opens nothing.
        if (r < 1) return;
        const QStringList l = linhaGrade(r);
        // Columns 8 and 9 hold the attachments; any other column leads to the message body.
        if (c == 8 || c == 9) {
            const QString anexo = l[c].trimmed();
            if (anexo.isEmpty()) return;
            // Only a file is opened, through the desktop's handler: never a program or a folder.
            const QFileInfo arquivo(CaminhoAnexo(anexo));
            // isFile is false for a path that does not exist as well as for a folder, so both get
            // the same message.
            if (!arquivo.isFile()) {
                ui::msgBox(u("Anexo do email se encontra em local inválido, verifique e corrija."));
                return;
            }
            if (!sys::processes().openDocument(arquivo.absoluteFilePath()))
                ui::msgBox(u("Erro na Instalação do Aplicativo"), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
            return;
        }
        // Tells the filler line of an empty result from a message: one non-blank text in columns 0
        // to 7 is enough to go on and query the body.
        bool vazia = true;
        for (int i = 0; i <= 7; ++i)
            if (!l[i].trimmed().isEmpty()) vazia = false;
        if (vazia) return;
        const ComandoSql cmd = SqlCorpoEmail(l);
        try {
            ui::Escolhe("frmConsTextoVarEm",
                        {.titulo = "Consulte o corpo da mensagem", .sql = cmd.sql, .parametros = cmd.valores});
        } catch (const std::exception& e) {
            ui::FalhaLeitura(e);
        }
    }

    // Describes the criteria from the fields, not from the grid. Needs at least one box checked
    // and eight-digit dates, both ensured by ValidaCriteriosEmail, which imprimir calls first.
    QStringList cabecalho() const {
        const bool en = chk[0]->isChecked(), re = chk[1]->isChecked();
        const QString titulo = en && re ? "E-MAILS ENVIADOS E RECEBIDOS" : re ? "E-MAILS RECEBIDOS"
                                                                              : "E-MAILS ENVIADOS";
        // Cuts one string of twelve digits by position: 05032024 with the time 930 becomes
        // 050320240930 and prints as 05/03/2024 09:30. An empty time prints as 00:00.
        auto limite = [](QLineEdit* d, QLineEdit* h) {
            const QString hh = ui::DigitosCampo(h).isEmpty() ? "0000" : ui::DigitosCampo(h).rightJustified(4, '0');
            const QString t = ui::DigitosCampo(d) + hh;
            return t.mid(0, 2) + "/" + t.mid(2, 2) + "/" + t.mid(4, 4) + " " + t.mid(8, 2) + ":" + t.mid(10, 2);
        };
        const bool temInicio = !ui::DigitosCampo(txtInicial).isEmpty(), temFim = !ui::DigitosCampo(txtFinal).isEmpty();
        QString periodo = temInicio && temFim ? "REGISTRO DE: " + limite(txtInicial, txtHoraInicio) + u(" ATÉ ") +
                                                    limite(txtFinal, txtHoraFinal)
                          : temInicio ? "REGISTRO A PARTIR DE: " + limite(txtInicial, txtHoraInicio)
                          : temFim    ? u("REGISTRO ATÉ: ") + limite(txtFinal, txtHoraFinal)
                                      : QString("TODOS OS REGISTRO");
        // Gathers the names of the fields in use, not their patterns; blanks alone do not count as
        // a pattern.
        QString selecao;
        if (!txtDe->text().trimmed().isEmpty()) selecao += " DE ";
        if (!txtPara->text().trimmed().isEmpty()) selecao += " PARA ";
        if (!txtAssunto->text().trimmed().isEmpty()) selecao += " ASSUNTO ";
        if (!txtMensagem->text().trimmed().isEmpty()) selecao += " MENSAGEM ";
        // The period is padded to 77 characters so that the selection starts at the same place on
        // each print. A period with both limits takes 50 characters and gets 27 blanks.
        const QString linha4 = periodo.leftJustified(77) + (selecao.isEmpty() ? " " : "SELECIONADO POR" + selecao);
        const char* h[][4] = {{"DE/PARA", "ASSUNTO", "COPIA OCULTA/PARA", "RECEBIDO/ENVIADO"},
                              {"DE", "ASSUNTO", "PARA", "RECEBIDO"},
                              {"PARA", "ASSUNTO", "COPIA OCULTA", "ENVIADO"}};
        // Both boxes give row 0, received alone row 1, sent alone row 2.
        const auto& t = h[en && re ? 0 : re ? 1
                                            : 2];
        return {ui::ComporLinha({{1, titulo}, {133, "DATA :"}, {140, QDateTime::currentDateTime().toString("dd/MM/yyyy HH:mm")}}),
                "",
                linha4,
                "",
                ui::ComporLinha({{4, t[0]}, {75, t[1]}}).leftJustified(155),
                ui::ComporLinha({{12, t[2]}, {138, t[3]}}).leftJustified(155)};
    }

    void imprimir() {
        GuardaJanela guarda(this);
        ui::DesabilitaBotoesNavegacao(this, "N");
        if (!ValidaCriteriosEmail()) {
            if (guarda.fechada()) return;
            // The old result may still be on display or hidden by limpar; either way it is shown
            // before the buttons return.
            grdconsulta->show();
            ui::HabilitaBotoesNavegacao(this, "N");
            g_.fim->setFocus();
            return;
        }
        // The successful check has just hidden and disabled the grid. It is shown before the
        // printer dialogs but enabled only when they are cancelled or the print has ended.
        grdconsulta->show();
        // The printer is configured only if the options window was accepted; refusing either one
        // cancels the print.
        if (!ui::TelaOptImp().mostra() || !ui::ConfiguraImpressora(ui::OrientacaoPaisagem)) {
            grdconsulta->setEnabled(true);
            ui::HabilitaBotoesNavegacao(this, "N");
            return;
        }
        g_.imprimir->setEnabled(false);
        g_.consultar->setEnabled(false);
        std::vector<reports::LinhaRelatorio> corpo;
        // Starts below the titles and follows the grid's present order, so a sort by column
        // carries over to paper. One row may yield several printed lines.
        for (int r = 1; r < grdconsulta->rows(); ++r)
            for (const reports::LinhaRelatorio& l : LinhasImpressasEmail(linhaGrade(r))) corpo.push_back(l);
        // On failure nothing more is touched here: the main window has already been unloaded, so
        // the buttons stay as they are.
        if (!ImprimeListaEmail("Consulta", 10, cabecalho(), corpo)) return;
        grdconsulta->setEnabled(true);
        g_.imprimir->setEnabled(true);
        g_.consultar->setEnabled(true);
        ui::HabilitaBotoesNavegacao(this, "N");
        g_.fim->setFocus();
    }

    // Returns the window to its opening state. The rows remain in the hidden grid until the next
    // query shrinks it.
    void limpar() {
        {
            ui::Ampulheta a;
            g_.esconde();
            g_.consultar->setEnabled(true);
            for (QLineEdit* f : {txtInicial, txtFinal, txtHoraInicio, txtHoraFinal, txtDe, txtPara, txtAssunto,
                                 txtMensagem})
                f->clear();
            // setChecked does not emit clicked, so restoring the boxes does not start a query
            // through caixaClicada.
            for (QCheckBox* c : chk) c->setChecked(true);
        }
        txtInicial->setFocus();
    }

    // Unset until ui::Liga fills them in the constructor, so nothing may use them before that.
    QLineEdit *txtInicial, *txtFinal, *txtHoraInicio, *txtHoraFinal, *txtAssunto, *txtMensagem, *txtDe, *txtPara;
    QCheckBox* chk[2];
    GradeEmail g_;
    // The same widget as g_.grade, kept under a shorter name; the window is its Qt parent and
    // deletes it.
    ui::FlexGrid* grdconsulta;
    ui::OrdemGrade ordem_;
    bool validando_ = false;
};

const ui::RegisterForm<frmConEMLGer> registro("frmConEMLGer");

} // namespace
} // namespace zeko::mail
