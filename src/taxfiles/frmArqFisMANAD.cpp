/*
 * Runs the MANAD window from typed parameters to the written file. The constructor builds the
 * fields and gives each one an Enter check that passes the focus on; ValidaParametros repeats
 * those checks in one go before a run, and gera then turns the fields into a ParametrosManad,
 * builds the records in memory and writes them. The checks also normalise what was typed, so gera
 * must run only after they have passed. The accountant and the technician are two Parte values
 * that share the same builder and checks.
 */
#include "taxfiles/frmArqFisMANAD.h"

#include "accounting/common/BloqueioProcesso.h"
#include "common/Consultas.h"
#include "common/Sessao.h"
#include "common/ui/AberturaJanela.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/ExecucaoProcesso.h"
#include "common/ui/FaixaDatas.h"
#include "common/ui/Formulario.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "taxfiles/JanelaArquivoFiscal.h"
#include "taxfiles/Manad.h"
#include "taxfiles/PreparacaoRazao.h"
#include "common/Textos.h"
#include "common/MostraErro.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zeko::taxfiles {

static const ui::RegisterForm<frmArqFisMANAD> registerFrmArqFisMANAD("frmArqFisMANAD");

namespace {

// Key for the remembered output folder. OferecePastaLembrada and ConferePastaSaida must both get
// this same string, trailing space included.
const QString Opcao = "ARQFISMAN ";
// These texts are shared by the Enter handlers and ValidaParametros, so a field is refused with
// the same words on both paths.
const char* const VaziaInicial = "Informe a data inicial dos lançamentos.";
const char* const VaziaFinal = "Informe a data final dos lançamentos.";
const char* const VaziaServico = "Informe a data inicial da prestação do serviço.";
const char* const OrdemServico = "Data de início não pode ser maior a final. Verifique e corrija.";
const char* const DicaTipo =
    "Informe o Tipo C-Cliente, F-Fornecedor, T-Transportadora, R-Representante ou O-Outros que representa a Empresa";
const char* const DicaCodigo = "Informe o Código que representa a Empresa. F2- Consulta Empresa.";
const char* const DicaInicioServico = "Informe a data inicial da prestação do serviço, F2 - Consulta o Calendário.";
const char* const DicaFimServico = "Informe a data final da prestação do serviço, F2 - Consulta o Calendário.";

// Accepts plain 0 to 9 only: an empty string, a sign, a point or an inner space makes it false.
// Callers trim first, so blanks around the number do no harm.
bool SoDigitos(const QString& s) {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

} // namespace

frmArqFisMANAD::frmArqFisMANAD(QWidget* parent) : ui::FormBase(parent) {
    auto* lay = ui::AbreJanela(this, "frmArqFisMANAD", "7613",
                               u("Gera Arquivo da Receita Prev. de Lançamentos Contábeis (MANAD)"));
    using ui::TipoCampo;
    const ui::CamposMontados campos = ui::MontaCampos(
        this, lay, 0,
        CamposPeriodoArquivo() +
            QList<ui::Campo>{
                {.nome = "txtCEI", .rotulo = "CEI", .largura = 12, .dica = "Informe o Número de Inscrição no Cadastro Específico do INSS.", .tipo = TipoCampo::Digitos},
                {.nome = "txtNIT", .rotulo = "NIT", .largura = 11, .dica = "Informe o Número de Inscrição no cadastro correpondente (PIS/PASEP/CI/SUS).", .tipo = TipoCampo::Digitos}});
    ui::Liga(campos, &txtInicial, "txtInicial", &txtFinal, "txtFinal", &txtArqLog, "txtArqLog", &txtCEI, "txtCEI",
             &txtNIT, "txtNIT");
    ui::SemLimiteCaracteres(txtArqLog); // the file is written at the whole path chosen
    // The next free grid row. Each block below takes its rows from it and moves it on, so the
    // order of the blocks here is their order on the screen.
    int linha = campos;
    cmdbArqLog = ui::CriaBotao(this, "cmdbArqLog", "...");
    lay->addWidget(cmdbArqLog, 2, 4);

    // Builds one group of three exclusive options and stores the buttons in the member array
    // passed in. The caption list must hold at least three entries, since it is indexed up to 2.
    // The position k matters beyond the layout: gera translates it into the value for the file, so
    // reordering captions means changing gera too. No option starts checked.
    auto opcoes = [&](const char* nomeCaixa, const char* titulo, const char* prefixo, QRadioButton** botoes,
                      const QStringList& legendas) {
        auto* caixa = new QGroupBox(u(titulo), this);
        caixa->setObjectName(nomeCaixa);
        auto* lc = new QVBoxLayout(caixa);
        auto* grupo = new QButtonGroup(caixa);
        for (int k = 0; k < 3; ++k) {
            botoes[k] = new QRadioButton(legendas[k], caixa);
            botoes[k]->setObjectName(u("%1(%2)").arg(prefixo).arg(k));
            grupo->addButton(botoes[k], k);
            lc->addWidget(botoes[k]);
            // The button pointer is copied into the handler because it runs long after botoes and
            // k, which belong to this call, are gone.
            aoEnter(botoes[k], [b = botoes[k]] {
                b->setChecked(true);
                return true;
            });
        }
        lay->addWidget(caixa, linha++, 0, 1, 5);
    };
    opcoes("fraFinalidade", "Finalidade do Arquivo", "OptTipoPlanoRef", OptTipoPlanoRef,
           {u("61 - Solicitação de Auditor-Fiscal da Secretaria da Receita Previdenciária através de MPF"),
            u("62 - Entrega na Secretaria da Receita Previdenciária - Movimento anual de órgão público, conforme "
              "intimação"),
            u("90 - Dados Internos UF")});
    opcoes("fraCentralizacao", "Indicador de centralização de escrituração", "OptTipoRel", OptTipoRel,
           {u("0 - Estabelecimento sem centralização de escrituração"),
            u("1 - Estabelecimento centralizador de escrituração"),
            u("2 - Estabelecimento com escrituração centralizada")});

    // Builds the fields of one responsible party and returns their pointers. The first row holds
    // type, code and company name, the second the service dates.
    auto parte = [&](const char* titulo, const char* tipo, const char* codigo, const char* nome, const char* ini,
                     const char* fim, const char* tituloServico) {
        const ui::CamposMontados c = ui::MontaCampos(
            this, lay, linha,
            {{.nome = tipo, .rotulo = titulo, .largura = 2, .dica = DicaTipo, .tipo = TipoCampo::Combo},
             {.nome = codigo, .rotulo = nullptr, .largura = 5, .dica = DicaCodigo, .coluna = 2},
             {.nome = ini, .rotulo = tituloServico, .dica = DicaInicioServico, .tipo = TipoCampo::Data},
             {.nome = fim, .rotulo = nullptr, .dica = DicaFimServico, .tipo = TipoCampo::Data, .coluna = 2}});
        Parte p{c.lista(tipo), c.texto(codigo), ui::CriaRotulo(this, nome), c.texto(ini), c.texto(fim)};
        // The name label goes beside the code, so it must be placed before linha moves past the
        // rows just built.
        lay->addWidget(p.nome, linha, 3, 1, 2);
        linha = c;
        p.tipo->addItems({"C", "F", "T", "R", "O"});
        // No type is preselected, which makes confereTipo refuse the party until the user chooses
        // one.
        p.tipo->setCurrentIndex(-1);
        p.codigo->setText("00000");
        return p;
    };
    contador_ = parte("Contabilista/Escritório responsável (Tipo/Código)", "txtTipoEmpresaInicial",
                      "txtCódigoEmpresaInicial", "lblNomeCadastro", "txtInicialCont", "txtFinalCont",
                      "Prestação do serviço de contabilidade:  Início/Fim");
    tecnico_ = parte("Técnico/Empresa responsável pelo arquivo (Tipo/Código)", "txtTipoEmpresaSInicial",
                     "txtCódigoEmpresaSInicial", "lblNomeCadastroS", "txtInicialTec", "txtFinalTec",
                     "Prestação do serviço de informática:  Início/Fim");

    lblComentarioProc = ui::CriaRotulo(this, "lblComentárioProc");
    lay->addWidget(lblComentarioProc, linha++, 0, 1, 5);
    ui::BarraBotoes botao(this, lay, linha);
    cmdIncluir = botao("cmdIncluir", "&Gera Arquivo",
                       "Gera Arquivo da Receita de Lançamentos Contábeis conforme parâmetros informados");
    cmdLimpar = botao("cmdLimpar", "&Limpar", "");
    cmdFim = botao("cmdFim", "&Fim", "Terminar a execução do programa");
    lay->addWidget(new ui::RotuloComentario(this), linha + 1, 0, 1, 5);

    aoEnterFoca(txtInicial, [this] {
        if (ConfereDataArquivo(txtInicial, VaziaInicial)) txtFinal->setFocus();
    });
    aoEnterFoca(txtFinal, [this] {
        if (ConfereFimArquivo(txtInicial, txtFinal, VaziaInicial, VaziaFinal)) txtArqLog->setFocus();
    });
    // The button doubles as the sign that a file was chosen: EscolheArquivoSaida receives it, and
    // the focus moves on to the CEI only if it is enabled afterwards. Otherwise the focus stays on
    // the path.
    aoEnterFoca(txtArqLog, [this] {
        EscolheArquivoSaida(this, txtArqLog, cmdIncluir);
        (cmdIncluir->isEnabled() ? static_cast<QWidget*>(txtCEI) : txtArqLog)->setFocus();
    });
    aoEnterFoca(txtCEI, [this] {
        if (confereNumero(txtCEI, 12, "CEI inválido, registro deverá ser númerico")) txtNIT->setFocus();
    });
    aoEnterFoca(txtNIT, [this] {
        if (confereNumero(txtNIT, 11, "NIT inválido, registro deverá ser númerico")) OptTipoPlanoRef[0]->setFocus();
    });
    // Both parties get the same handlers. Capturing p by value is enough, as it points to a member
    // that lives as long as the window. The end dates are wired separately below because they lead
    // to different places.
    for (Parte* p : {&contador_, &tecnico_}) {
        aoEnterFoca(p->tipo, [this, p] {
            if (confereTipo(*p)) p->codigo->setFocus();
        });
        aoEnterFoca(p->codigo, [this, p] {
            if (confereCodigo(*p)) p->inicio->setFocus();
        });
        aoF2(p->codigo, [campo = p->codigo] { ui::AbrePicker(campo, "frmBuscaCFT"); });
        aoEnterFoca(p->inicio, [p] {
            if (ConfereDataArquivo(p->inicio, VaziaServico)) p->fim->setFocus();
        });
    }
    aoEnterFoca(contador_.fim, [this] {
        if (ConfereFimArquivo(contador_.inicio, contador_.fim, VaziaServico, "", OrdemServico))
            tecnico_.tipo->setFocus();
    });
    // Last field of the chain. The generate button is still disabled when no file was chosen, and
    // the focus then falls to cmdFim.
    aoEnterFoca(tecnico_.fim, [this] {
        if (ConfereFimArquivo(tecnico_.inicio, tecnico_.fim, VaziaServico, "", OrdemServico))
            ui::FocaPrimeiroHabilitado({cmdIncluir, cmdFim});
    });
    for (const ui::FaixaDatas& f : {ui::FaixaDatas(txtInicial, txtFinal), ui::FaixaDatas(contador_.inicio, contador_.fim),
                                    ui::FaixaDatas(tecnico_.inicio, tecnico_.fim)})
        f.liga(this);
    connect(cmdbArqLog, &QPushButton::clicked, this, [this] { EscolheArquivoSaida(this, txtArqLog, cmdIncluir); });
    connect(cmdIncluir, &QPushButton::clicked, this, &frmArqFisMANAD::cmdIncluir_Click);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmArqFisMANAD::cmdLimpar_Click);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    LigaDuploCliqueArquivo(txtArqLog, [this] { EscolheArquivoSaida(this, txtArqLog, cmdIncluir); });

    // Generating stays barred until a file is chosen, by Enter, by the browse button or by a
    // double click on the path; all three go through EscolheArquivoSaida with this button.
    cmdIncluir->setEnabled(false);
    OferecePastaLembrada(txtArqLog, Opcao);
}

// Checks a number and rewrites the field at exactly largura digits. For the NIT, with 11, "123"
// becomes "00000000123". Longer input passes only if the surplus on the left is all zeros:
// "0012345678901" is cut to "12345678901", while "112345678901" is refused, because cutting it
// would lose a real digit.
bool frmArqFisMANAD::confereNumero(QLineEdit* campo, int largura, const char* msg) {
    const QString v = campo->text().trimmed();
    if (!SoDigitos(v)) return ui::Aviso(u(msg), campo);
    if (v.size() > largura && v.left(v.size() - largura) != QString(v.size() - largura, '0'))
        return ui::Aviso(u(msg), campo);
    campo->setText((QString(largura, '0') + v).right(largura));
    return true;
}

// The list is compared with the untrimmed text, so "C " passes the blank test but is refused by
// the next one. An accepted type is therefore exactly one of the five letters, which gera relies
// on when it takes the first character.
bool frmArqFisMANAD::confereTipo(const Parte& p) {
    const QString t = p.tipo->currentText().trimmed();
    if (t.isEmpty()) return ui::Aviso(u("Tipo da Empresa inválido, não pode estar em branco"), p.tipo);
    if (!QStringList{"C", "F", "T", "R", "O"}.contains(p.tipo->currentText()))
        return ui::Aviso(u("Tipo da Empresa inválido, deve ser C-Cliente, F-Fornecedor, T-Transportadora, "
                           "R-Representante ou O-Outros "),
                         p.tipo);
    return true;
}

// Looks the company up by type and code together and shows its name, so the type should be checked
// first, as ValidaParametros does. Parte is const here, but its widgets are still changed through
// their pointers.
bool frmArqFisMANAD::confereCodigo(const Parte& p) {
    // Cleared before any test, so that a refused code never stands beside the name of the company
    // found earlier.
    p.nome->clear();
    const QString v = p.codigo->text().trimmed();
    if (!SoDigitos(v) || v.toLongLong() > 99999)
        return ui::Aviso(u("Código inválido, deve ser numérico e entre 1 e 99999, inclusive."), p.codigo);
    // The code is searched as five-character text: "42" must become "00042" to match. The padded
    // form also goes back to the field, where gera reads it.
    const QString codigo = (QString("00000") + v).right(5);
    p.codigo->setText(codigo);
    // Enter on the code can come before a type was chosen; the search then runs with a single
    // space as the type.
    const QString tipo = p.tipo->currentText().trimmed().left(1);
    db::Recordset rs = sessao().EspacoTrabalho()->snapshot(
        "SELECT AEMPR_RAZAO_SOCIAL FROM SUPAEMPR WHERE AEMPR_TIPO = ? AND AEMPR_CODIGO = ? ",
        {tipo.isEmpty() ? QString(" ") : tipo, codigo});
    if (rs.eof()) return ui::Aviso(u("Empresa não cadastrada. Verifique e corrija"), p.codigo);
    p.nome->setText(rs.field(0).toString().trimmed());
    return true;
}

// Repeats the field checks because a user can reach the button without pressing Enter in each
// field. It stops at the first failure, so one warning is shown at a time.
bool frmArqFisMANAD::ValidaParametros() {
    ui::EscreveComentario(txtInicial, "");
    if (!ConfereDataArquivo(txtInicial, VaziaInicial) ||
        !ConfereFimArquivo(txtInicial, txtFinal, VaziaInicial, VaziaFinal) ||
        !confereNumero(txtCEI, 12, "CEI inválido, registro deverá ser númerico") ||
        !confereNumero(txtNIT, 11, "NIT inválido, registro deverá ser númerico"))
        return false;
    // The options have no Enter check that demands a choice, so this is the only place where a
    // missing one is caught.
    if (!std::any_of(std::begin(OptTipoPlanoRef), std::end(OptTipoPlanoRef), [](auto* b) { return b->isChecked(); }))
        return ui::Aviso(u("Uma das opções de finalidade deverá ser escolhida"), OptTipoPlanoRef[0]);
    if (!std::any_of(std::begin(OptTipoRel), std::end(OptTipoRel), [](auto* b) { return b->isChecked(); }))
        return ui::Aviso(u("Um dos tipos de Escrituração deverá ser escolhido"), OptTipoRel[0]);
    for (const Parte* p : {&contador_, &tecnico_})
        if (!confereTipo(*p) || !confereCodigo(*p) || !ConfereDataArquivo(p->inicio, VaziaServico) ||
            !ConfereFimArquivo(p->inicio, p->fim, VaziaServico, "", OrdemServico))
            return false;
    if (!ConferePastaSaida(txtArqLog, Opcao)) return false;
    ui::EscreveComentario(txtInicial, u("Processando"));
    return true;
}

// The work step reports true even when gera gave up half way: gera tells the user about its own
// refusals and failures.
void frmArqFisMANAD::cmdIncluir_Click() {
    ui::ExecutaProcesso(
        this, [this] { return ValidaParametros(); },
        [this](const GuardaJanela&) {
            gera();
            return true;
        });
}

// Goes through the questions that can end the run before building anything, and writes last. Each
// early return leaves the chosen path untouched by GravaManad.
void frmArqFisMANAD::gera() {
    cmdIncluir->setEnabled(false);
    lblComentarioProc->clear();
    auto data = [](QLineEdit* e) { return ui::LeDataDigitada(ui::DigitosCampo(e)); };
    ParametrosManad p;
    p.empresa = sessao().EmpresaCodigo;
    p.inicio = data(txtInicial);
    p.fim = data(txtFinal);
    p.cei = txtCEI->text();
    p.nit = txtNIT->text();
    // Turns the button position into the file's code: position 1 gives 62. The centralisation
    // options need no table, as their position is already the printed digit. Without a checked
    // button p would keep its defaults, hence the checks in ValidaParametros.
    const int finalidades[] = {61, 62, 90};
    for (int k = 0; k < 3; ++k) {
        if (OptTipoPlanoRef[k]->isChecked()) p.finalidade = finalidades[k];
        if (OptTipoRel[k]->isChecked()) p.centralizacao = k;
    }
    auto parte = [&](const Parte& x) {
        return ParticipanteManad{x.tipo->currentText().left(1), x.codigo->text(), data(x.inicio), data(x.fim)};
    };
    p.contador = parte(contador_);
    p.tecnico = parte(tecnico_);
    // Taken once, before the run, so the confirmation and the writing use the same path even if
    // the field changes meanwhile.
    const QString escolhido = txtArqLog->text().trimmed();
    try {
        db::Database& db = *sessao().EspacoTrabalho();
        if (const QString falta = FaltaParaManad(db, p.empresa); !falta.isEmpty()) {
            ui::msgBox(falta + u("\nNenhum arquivo foi gerado."), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
            return;
        }
        const auto plano = PlanoDosArquivos();
        if (!plano) return;
        p.plano = *plano;
        if (!AceitaLotesNaoEfetivados(db, p.empresa, p.plano, p.inicio, p.fim)) {
            txtInicial->setFocus();
            return;
        }
        // Held in a local until the try block ends, so it covers the building, the confirmation
        // and the writing. A null result ends the run here.
        const auto bloqueio = TomaBloqueioArquivos(p.empresa, "MANAD");
        if (!bloqueio) return;
        // Declared outside the inner block so the records outlive the hourglass, which is gone
        // before the confirmation is asked.
        std::unique_ptr<ArquivoRegistros> arquivo;
        {
            ui::Ampulheta a;
            arquivo = GeraManad(db, p, ui::HojeServidor(), [this](const QString& t) { Progresso(lblComentarioProc, t); });
        }
        // Asked when the records are ready but before the file is touched; a refusal simply drops
        // them.
        if (!ConfirmaArquivos({escolhido})) {
            lblComentarioProc->clear();
            txtInicial->setFocus();
            return;
        }
        GravaManad(*arquivo, escolhido);
        lblComentarioProc->setText(u(MsgProcessamentoEfetuado));
        txtInicial->setFocus();
    } catch (const std::exception& e) {
        // Removes the last progress text, so that a failed run does not look as if it were still
        // working.
        lblComentarioProc->clear();
        AvisaFalhaArquivos(e);
    }
}

// Returns both parties to their starting state, code "00000" and no type. The path is emptied too,
// so the generate button goes off with it until a file is chosen again.
void frmArqFisMANAD::cmdLimpar_Click() {
    cmdIncluir->setEnabled(false);
    for (QLineEdit* e : {txtInicial, txtFinal, txtArqLog, txtCEI, txtNIT, contador_.inicio, contador_.fim,
                         tecnico_.inicio, tecnico_.fim})
        e->clear();
    for (const Parte* p : {&contador_, &tecnico_}) {
        p->tipo->setCurrentIndex(-1);
        // Dropping the index is not enough when the combo accepts typing: text typed by hand is
        // cleared here.
        p->tipo->setEditText("");
        p->nome->clear();
        p->codigo->setText("00000");
    }
    lblComentarioProc->clear();
    ui::EscreveComentario(txtInicial, "");
    txtInicial->setFocus();
}

} // namespace zeko::taxfiles
