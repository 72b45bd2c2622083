/*
 * Builds the consumer-note window and sets up the receipts, tying both to the shared component
 * that ComponenteNFCe() returns. The constructor creates the widgets first, then links the form's
 * own receipt and error display, and last applies the user's rights; the destructor takes those
 * links back. MontarTela assembles the tabs and hands the larger pages to the MontarPagina
 * methods, which fill the member pointers and return a page for the caller to put in a tab. A
 * second receipt, independent of the window, serves the cash desk and is configured again from the
 * settings at each request. The connections made here lead to slots that read and write these same
 * widgets.
 */
#include "fiscal/nfce/ui/form_nfce.h"

#include "core/config/config_flags.h"
#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/services/progresso.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/text/conversoes.h"
#include "fiscal/danfe/nfce_danfce.h"
#include "fiscal/nfce/issuing/acoes_nfce.h"
#include "fiscal/nfce/issuing/contexto_nfce.h"
#include "fiscal/nfce/issuing/envio_nfce.h"
#include "fiscal/nfce/issuing/referencias_nfce.h"
#include "fiscal/nfce/ui/lista_nfce.h"
#include "fiscal/nfe/component/zedi_nfe.h"
#include "platform/ui/message_service.h"
#include "platform/widgets/application.h"
#include "widgets/screen_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace {

// The object name is what findChild looks a widget up by, so it has to stay equal to the name
// other code asks for. The starting text goes in through the constructor, before a handler can be
// connected, so it sets off no change signal that anyone hears.
QLineEdit* EditNFCe(QWidget* pai, const char* nome, const QString& texto = {})
{
    auto* e = new QLineEdit(texto, pai);
    e->setObjectName(nome);
    return e;
}

QPushButton* BotaoNFCe(QWidget* pai, const char* nome, const QString& texto, const QString& dica = {})
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setToolTip(dica);
    // Inside a QDialog a push button is auto-default unless told otherwise: Enter typed in a field
    // would then click one of them, and on this form that could be the button that issues the
    // note.
    b->setAutoDefault(false);
    return b;
}

QCheckBox* MarcaNFCe(QWidget* pai, const char* nome, const QString& texto)
{
    auto* c = new QCheckBox(texto, pai);
    c->setObjectName(nome);
    return c;
}

// Adding items to an empty combo moves its index from -1 to 0, so the first item starts chosen. A
// caller that wants nothing chosen sets the index back to -1 afterwards; with an empty list it
// stays at -1.
QComboBox* ComboNFCe(QWidget* pai, const char* nome, const QStringList& itens)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(nome);
    c->addItems(itens);
    return c;
}

// The page is created without a parent and is owned by nobody until addTab puts it in a tab
// widget, which then deletes it with the window. A page that was built and not added would leak.
QWidget* PaginaNFCe(const char* nome)
{
    auto* p = new QWidget;
    p->setObjectName(nome);
    return p;
}

} // namespace

// Gives a receipt its starting state and is shared by the form's receipt and the cash desk's. It
// has to run before AplicarConfiguracaoReciboNFCe, which overwrites the roll width, the side
// margins and the decimals: in the opposite order the configured width would go back to 280 and
// the left margin to 0.6. The top and bottom margins, the logo size and the font are left alone by
// that second step.
void ConfigurarReciboNFCe(TZEDiNFeDANFCeFortes& r)
{
    r.MargemInferior = 0.8;
    r.MargemSuperior = 0.8;
    r.MargemEsquerda = 0.6;
    r.MargemDireita = 0.51;
    r.CasasDecimais.Formato = tdetInteger;
    r.LarguraBobina = 280;
    r.ImprimeQRCodeLateral = true;
    r.TamanhoLogoHeight = 100;
    r.TamanhoLogoWidth = 100;
    r.FonteLinhaItem = QFont("Lucida Console", 9);
    r.Sistema = QStringLiteral("Zefra");
    r.setImprimeEmUmaLinha(ConfigLocalAtiva("nfceimpitemumalinha"));
}

// Lays a company's settings over the defaults of ConfigurarReciboNFCe. It can be called again on
// the same receipt for another company, since each value it handles is assigned on both outcomes,
// the fallback included, and nothing of the previous company is kept.
void AplicarConfiguracaoReciboNFCe(TZEDiNFeDANFCeFortes& r, const ConfiguracaoFormNFCe& c,
                                   const QString& empresa)
{
    // A width that is not a positive number would lay the receipt on a sheet of no width: the
    // file's default roll then.
    const int largura = int(TextoParaValor(c.LarguraPagina));
    // The conversion to int cuts the fraction before the test: 300.7 gives a width of 300, while
    // 0.9 becomes 0 and so falls back to 280.
    r.LarguraBobina = largura > 0 ? largura : 280;
    // A margin below zero would draw the receipt's first letters off the sheet.
    r.MargemDireita = std::max(0.0, TextoParaValor(c.MargemDireita));
    // The same floor as the right margin: a configured -1, which is also what the form's left
    // margin field starts with, ends as 0.0, and 0.6 passes unchanged.
    r.MargemEsquerda = std::max(0.0, TextoParaValor(c.MargemEsquerda));
    r.CasasDecimais.setqCom(CasasQtdeNFCe(c.CasasQtde));
    r.CasasDecimais.setvUnCom(CasasVendaNFCe(c.CasasVenda));
    // The company code is part of the file name as it stands: company "01" looks for
    // LogoNFd01.bmp, so a code with stray blanks would miss its file. ReciboCaixaConfiguradoNFCe
    // trims the prepared company before passing it on.
    const QString logo = CaminhoSistema("LogoNFd" + empresa + ".bmp");
    // A missing file clears the logo instead of leaving the field alone. The cash desk's receipt
    // is one object reused between companies, and without this a company that has no logo would
    // print the one of the company before it.
    r.Logo = QFile::exists(logo) ? logo : QString();
}

// Returns the same object at each call, rewritten from the settings, so a pointer kept from an
// earlier call changes with the next one and the caller must not delete it. The defaults go in
// first, then the company's settings, then the options of this machine. The preview is left out
// only when both conditions at the end hold; if either fails the receipt is shown first.
TZEDiNFeDANFCeFortes* ReciboCaixaConfiguradoNFCe()
{
    // The program's own, for its whole life (never freed: the shared component outlives every window).
    static TZEDiNFeDANFCeFortes* recibo = new TZEDiNFeDANFCeFortes;
    // What the settings say at each print: the options, the settings file's roll, margins and
    // decimals for the company the note was prepared for, and this machine's consumer-note
    // printer (that job only; empty, the user's default printer).
    ConfigurarReciboNFCe(*recibo);
    // The context's company can be blank when no note has been prepared, and text made only of
    // spaces counts as blank after the trim. EmpresaUsuario is taken then. The one company chosen
    // here decides both the settings read and the logo file, so the two cannot belong to different
    // companies.
    const QString preparada = ContextoNFCeGlobal().Empresa.trimmed();
    const QString empresa = preparada.isEmpty() ? EmpresaUsuario : preparada;
    AplicarConfiguracaoReciboNFCe(*recibo, LerConfiguracaoFormNFCe(empresa), empresa);
    // The items print as the shop's option says, as on the form's and the menu's receipts.
    recibo->ImprimeItens = ConfigAtiva(QStringLiteral("nfceexibiritens"));
    recibo->Impressora = Settings().text("ImpressoraNotaConsumidor").trimmed();
    // The editions whose cash desk issues at the end of every sale print straight away; the
    // others show the receipt first.
    recibo->MostraPreview = !(ConfigLocalAtiva("emitirnfcefinalvenda") && EdicaoDoCaixaNFCe());
    return recibo;
}

// Stores a function, not a receipt: nothing is created or read at installation. The receipt comes
// into being at the first call, and each later call picks up settings changed in the meantime. The
// cast makes the lambda return the base report pointer.
void InstalarReciboCaixaNFCe()
{
    ReciboCaixaNFCe() = [] { return static_cast<TZEDiDFeDANFeReport*>(ReciboCaixaConfiguradoNFCe()); };
}

// Reads the arguments and creates the receipt in the initializer list, so both exist when the body
// starts. This code only prepares the screen; it neither loads a document nor sends one.
TNotaFiscalEletronicaConsumidor::TNotaFiscalEletronicaConsumidor(QWidget* parent,
                                                                 const QStringList& argumentos)
    : QDialog(parent), parametros_(LerParametrosNFCe(argumentos)),
      recibo_(std::make_unique<TZEDiNFeDANFCeFortes>())
{
    setObjectName("NotaFiscalEletronicaConsumidor");
    setWindowTitle("Nfc-e");
    // Esc never closes the screen by accident: it only leaves an open panel.
    setProperty("semEsc", true);
    // Has to come before the rest of the body that touches widgets: the rights at the end
    // dereference BtnConfigurar, Page, TabSheet5 and btnCriarEnviar, which are created in here.
    MontarTela();
    AjustarTela(this);

    // The receipt of this form, linked to the shared component while the form lives.
    ConfigurarReciboNFCe(*recibo_);
    // The component receives a plain pointer to an object that this form owns through recibo_. The
    // form therefore has to withdraw it before it is destroyed, or the component would be left
    // pointing at freed memory.
    ComponenteNFCe().setDANFE(recibo_.get());

    // While the form lives the errors no handler caught are its own display's (none unattended).
    errosAntes_ = Application::setErrorHandler([this](const QString& texto, const QString& onde) {
        // The log entry is made before the message is displayed, so it does not depend on the user
        // closing the message or on the display succeeding.
        GravarLog("ERRO", onde + "\r\n" + texto);
        ExibirErroAplicacao(texto);
    });

    // The transport page is this machine's one work row: there must be one for it to keep.
    GarantirLinhaTransporteNFCe();

    // Rights.
    BtnConfigurar->setEnabled(TemDireito("nfceconfigurar", false));
    // The settings pages (certificate, web service, proxy, receipt) change how every NFC-e of the
    // shop is sent: their tab opens under the same right as "Configurar".
    Page->setTabEnabled(Page->indexOf(TabSheet5), BtnConfigurar->isEnabled());
    btnCriarEnviar->setEnabled(TemDireito("nfceemitir", false));
}

// All the unlinking is done in the body because members are destroyed after it: recibo_ still
// exists while the component is being detached from it. Moving this work to a member's own
// destructor would lose that guarantee.
TNotaFiscalEletronicaConsumidor::~TNotaFiscalEletronicaConsumidor()
{
    // A form that issued at once and was never shown still gives its caller back (the cash desk
    // would otherwise stay minimised after the note).
    RestaurarChamador();
    // The link is cleared only if it is still this form's receipt. Should another receipt have
    // been set on the shared component in the meantime, setting null here would take that one away
    // from its user.
    if (ComponenteNFCe().DANFE() == recibo_.get())
        ComponenteNFCe().setDANFE(nullptr);
    // The status line is this form's: the shared component outlives it.
    if (avisaStatus_)
        ComponenteNFCe().OnStatusChange = nullptr;
    FecharProgresso();
    if (mensagensAntes_)
        MessageService::install(std::move(mensagensAntes_));
    // Put back without a test, unlike the message display above, because the constructor replaces
    // the error handler each time. The handler installed there captures this form, so leaving it
    // in place would run it on a destroyed object at the next uncaught error.
    Application::setErrorHandler(std::move(errosAntes_));
}

// Creates the widgets and connects them, from the outer tabs inwards. Several lambdas set here
// read member pointers that are filled further down; they look the members up when they run, so
// they must not be called before this method has ended.
void TNotaFiscalEletronicaConsumidor::MontarTela()
{
    auto* raiz = new QVBoxLayout(this);
    Paginas = new QTabWidget(this);
    Paginas->setObjectName("Paginas");
    raiz->addWidget(Paginas);

    PnEscolherNota = new ListaNFCe(this);
    PnEscolherNota->setObjectName("PnEscolherNota");
    Paginas->addTab(PnEscolherNota, "Notas");
    // The list's one-note buttons act on the selected row's document, loaded here first; its
    // e-mail goes to the recipient of the data page; its answers show on the answer pages.
    PnEscolherNota->RecarregarDocumento = [this](const ListaNFCe::LinhaSelecionada& l) {
        RecarregarDocumentoSelecionado(l.Empresa, l.Numero, l.Cliente);
    };
    // The recipient's fields do not exist yet at this point, since MontarPaginaDados creates them
    // later. They are read at the time of the call, so what the user has typed over the loaded
    // recipient is what gets used. The row received is ignored: the fields already stand for the
    // document loaded from it.
    PnEscolherNota->DestinatarioEmail = [this](const ListaNFCe::LinhaSelecionada&) {
        return DestinatarioEmailNFCe{EdtClienteEmail->text(), EdtClienteRazaoSocial->text(),
                                     EdtClienteCnpj->text()};
    };
    // Opens the emission mode from the outside in: the general panel, then the settings page, then
    // its web service tab. Changing only the innermost tab would leave it hidden behind whichever
    // outer page is on top.
    PnEscolherNota->MostrarModoEmissao = [this] {
        Paginas->setCurrentWidget(PnGeral);
        Page->setCurrentWidget(TabSheet5);
        // The web service page has no member of its own and is found by the name
        // MontarPaginaConfiguracao gives it. If that name changed, findChild would return null,
        // indexOf -1, and the settings would quietly stay on the tab they were on.
        Configuracao_->setCurrentIndex(
            Configuracao_->indexOf(Configuracao_->findChild<QWidget*>("TabSheet3")));
        if (isMinimized())
            showNormal();
    };
    connect(PnEscolherNota, &ListaNFCe::respostaRecebida, this,
            &TNotaFiscalEletronicaConsumidor::MostrarRespostaXml);
    // The service status brings the general panel's messages page on top.
    connect(PnEscolherNota->btnStatusServ, &QToolButton::clicked, this,
            [this] { Page->setCurrentWidget(PgMensagens); });
    // Leaving the cancellation of the command line leaves the form.
    connect(PnEscolherNota->CancelamentoSaida, &QPushButton::clicked, this, [this] {
        // The test is on the label's exact text, spelling included, because the same button also
        // serves cancellations that do not end the form. Rewording the label where it is set
        // without changing this text would stop the button from closing the window.
        if (PnEscolherNota->LbCancelamento->text() == "Cencelamento - Motivo")
            close();
    });

    PnGeral = PaginaNFCe("PnGeral");
    auto* geral = new QVBoxLayout(PnGeral);
    Page = new QTabWidget(PnGeral);
    Page->setObjectName("Page");
    geral->addWidget(Page);
    Paginas->addTab(PnGeral, "Nfc-e");

    // The document being issued, with its send buttons.
    QWidget* documento = MontarPaginaDados();
    Page->addTab(documento, "Dados");
    PgDados = documento;

    MemoResp = new QPlainTextEdit;
    MemoResp->setObjectName("MemoResp");
    MemoResp->setReadOnly(true);
    Page->addTab(MemoResp, "Resposta");
    WBResposta = new QPlainTextEdit;
    WBResposta->setObjectName("WBResposta");
    WBResposta->setReadOnly(true);
    Page->addTab(WBResposta, "XML Resposta");
    // Kept in a member, and not just added, because the constructor switches this tab on or off by
    // the user's rights and the emission mode shortcut brings it to the front.
    TabSheet5 = MontarPaginaConfiguracao();
    Page->addTab(TabSheet5, "Configuração");
    TabSheet4 = MontarPaginaTransporte();
    Page->addTab(TabSheet4, "Transportadora");
    PgMensagens = PaginaNFCe("PgMensagens");
    MemoNfe = new QPlainTextEdit(PgMensagens);
    MemoNfe->setObjectName("MemoNfe");
    (new QVBoxLayout(PgMensagens))->addWidget(MemoNfe);
    Page->addTab(PgMensagens, "Mensagens");

    auto* barra = new QHBoxLayout;
    btnCriarEnviar =
        BotaoNFCe(PnGeral, "btnCriarEnviar", "Gera e envia a Nota Fiscal", "Gera e envia a Nota Fiscal");
    btnVisualizarNfe = BotaoNFCe(PnGeral, "btnVisualizarNfe", "Gerar prévia", "Gerar prévia");
    btnVisualizarNfe->setVisible(false);
    BtnConfigurar =
        BotaoNFCe(PnGeral, "BtnConfigurar", "Configurar", "Configurar funcionamento geral da NFE");
    BtnSaida = BotaoNFCe(PnGeral, "BtnSaida", "Saída");
    barra->addWidget(btnCriarEnviar);
    barra->addWidget(btnVisualizarNfe);
    barra->addStretch();
    barra->addWidget(BtnConfigurar);
    barra->addWidget(BtnSaida);
    geral->addLayout(barra);
    // One handler serves both buttons and the argument tells them apart: false for creating and
    // sending, true for the preview. The preview button is connected here although it starts
    // hidden, so it works as soon as it is made visible.
    connect(btnCriarEnviar, &QPushButton::clicked, this, [this] { btnCriarEnviarClick(false); });
    connect(btnVisualizarNfe, &QPushButton::clicked, this, [this] { btnCriarEnviarClick(true); });
    connect(BtnConfigurar, &QPushButton::clicked, this, &TNotaFiscalEletronicaConsumidor::BtnConfigurarClick);
    connect(BtnSaida, &QPushButton::clicked, this, &TNotaFiscalEletronicaConsumidor::BtnSaidaClick);

    // The status row hangs from the outer layout, below the tabs, so it stays in view whichever
    // page is open. The stretch of 1 gives Status2 the width that Status does not need.
    auto* status = new QHBoxLayout;
    Status = new QLabel("Status", this);
    Status->setObjectName("Status");
    Status2 = new QLabel(this);
    Status2->setObjectName("Status2");
    status->addWidget(Status);
    status->addWidget(Status2, 1);
    raiz->addLayout(status);
}

// Builds the document page and its inner tabs. The fields start empty: this method gives them
// their places, names and editing rules, and leaves the loading of a document to others. The
// returned page has no parent until MontarTela adds it.
QWidget* TNotaFiscalEletronicaConsumidor::MontarPaginaDados()
{
    auto* pagina = PaginaNFCe("PgDados");
    auto* l = new QVBoxLayout(pagina);
    PgDados1 = new QTabWidget(pagina);
    PgDados1->setObjectName("PgDados1");
    l->addWidget(PgDados1);

    // The document and its issuer.
    auto* emitente = PaginaNFCe("PgEmitente");
    auto* fe = new QFormLayout(emitente);
    // Takes the member pointer by reference, so one call creates the field, stores it in the form
    // and adds its row. Fields are read-only unless the last argument says false; that stops
    // typing, but setText still works, which is how a program can fill them.
    const auto linha = [](QFormLayout* f, QWidget* pai, QLineEdit*& e, const char* nome,
                          const QString& rotulo, bool leitura = true) {
        e = EditNFCe(pai, nome);
        e->setReadOnly(leitura);
        f->addRow(rotulo, e);
    };
    linha(fe, emitente, EdtEmpresa, "EdtEmpresa", "Empresa");
    linha(fe, emitente, EdtArquivo, "EdtArquivo", "Arquivo");
    linha(fe, emitente, EdtNumeroDocumento, "EdtNumeroDocumento", "Documento");
    linha(fe, emitente, EdtMaquina, "EdtMaquina", "Máquina");
    linha(fe, emitente, EdtRecno, "EdtRecno", "Registro");
    linha(fe, emitente, EdtNumeroNF, "EdtNumeroNF", "Número da nota");
    linha(fe, emitente, EdtSerie, "EdtSerie", "Série");
    linha(fe, emitente, EdtCfop, "EdtCfop", "CFOP");
    linha(fe, emitente, Edt_Cnf, "Edt_Cnf", "Código numérico");
    linha(fe, emitente, EdtDataSaida, "EdtDataSaida", "Data de saída");
    linha(fe, emitente, EdtHoraSaida, "EdtHoraSaida", "Hora de saída");
    linha(fe, emitente, EdtDataEmissao, "EdtDataEmissao", "Emissão");
    linha(fe, emitente, EdtAcrescimoTotal, "EdtAcrescimoTotal", "Acréscimo");
    linha(fe, emitente, EdtImportacao, "EdtImportacao", "Importação");
    // The one field of the issuer page the user may type in; the others keep the read-only default
    // and are for display.
    linha(fe, emitente, EdtFreteValor, "EdtFreteValor", "Valor do Frete", false);
    linha(fe, emitente, EdtOrdem, "EdtOrdem", "Ordem dos itens");
    linha(fe, emitente, edtEmitCNPJ, "edtEmitCNPJ", "CNPJ");
    linha(fe, emitente, edtEmitIE, "edtEmitIE", "Inscrição Estadual");
    linha(fe, emitente, edtEmitRazao, "edtEmitRazao", "Razão Social");
    linha(fe, emitente, edtEmitFantasia, "edtEmitFantasia", "Fantasia");
    linha(fe, emitente, edtEmitFone, "edtEmitFone", "Fone");
    linha(fe, emitente, edtEmitCEP, "edtEmitCEP", "CEP");
    linha(fe, emitente, edtEmitLogradouro, "edtEmitLogradouro", "Logradouro");
    linha(fe, emitente, edtEmitNumero, "edtEmitNumero", "Número");
    linha(fe, emitente, edtEmitComp, "edtEmitComp", "Complemento");
    linha(fe, emitente, edtEmitBairro, "edtEmitBairro", "Bairro");
    linha(fe, emitente, edtEmitCodCidade, "edtEmitCodCidade", "Código da cidade");
    linha(fe, emitente, edtEmitCidade, "edtEmitCidade", "Cidade");
    linha(fe, emitente, edtEmitUF, "edtEmitUF", "UF");
    PgDados1->addTab(emitente, "Emitente");

    auto* destinatario = PaginaNFCe("TabSheet12");
    auto* fd = new QFormLayout(destinatario);
    // The recipient's fields, in contrast to the issuer's, are passed false and so can be
    // corrected by hand. The e-mail, name and CNPJ typed here are the ones the list's e-mail
    // lambda picks up.
    linha(fd, destinatario, EdtClienteRazaoSocial, "EdtClienteRazaoSocial", "Razão Social", false);
    linha(fd, destinatario, EdtClienteFantasia, "EdtClienteFantasia", "Fantasia", false);
    linha(fd, destinatario, EdtClienteCnpj, "EdtClienteCnpj", "CNPJ", false);
    linha(fd, destinatario, EdtClienteCpf, "EdtClienteCpf", "CPF", false);
    linha(fd, destinatario, EdtClienteInscricao, "EdtClienteInscricao", "Inscrição Estadual", false);
    linha(fd, destinatario, EdtClienteEndereco, "EdtClienteEndereco", "Endereço", false);
    linha(fd, destinatario, EdtClienteNumero, "EdtClienteNumero", "Número", false);
    linha(fd, destinatario, EdtClienteBairro, "EdtClienteBairro", "Bairro", false);
    linha(fd, destinatario, EdtClienteCidade, "EdtClienteCidade", "Cidade", false);
    linha(fd, destinatario, EdtClienteUf, "EdtClienteUf", "UF", false);
    linha(fd, destinatario, EdtClienteCep, "EdtClienteCep", "CEP", false);
    linha(fd, destinatario, EdtClienteEmail, "EdtClienteEmail", "E-mail", false);
    ExportarLbUF = new QLabel("UF Embarq", destinatario);
    ExportarEdtUF = EditNFCe(destinatario, "ExportarEdtUF");
    fd->addRow(ExportarLbUF, ExportarEdtUF);
    ExportarLbLocal = new QLabel("Local de Embarque", destinatario);
    ExportarEdtLocalEmbarq = EditNFCe(destinatario, "ExportarEdtLocalEmbarq");
    fd->addRow(ExportarLbLocal, ExportarEdtLocalEmbarq);
    // Label and field are hidden in pairs, as hiding only the field would leave its label alone in
    // the row. The list's type is written out because labels and line edits have different pointer
    // types, from which a common one cannot be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{ExportarLbUF, ExportarEdtUF, ExportarLbLocal,
                                                      ExportarEdtLocalEmbarq})
        w->setVisible(false);
    PgDados1->addTab(destinatario, "Destinatário");

    auto* observacoes = PaginaNFCe("TabSheet1");
    MemoObservacao = new QPlainTextEdit(observacoes);
    MemoObservacao->setObjectName("MemoObservacao");
    (new QVBoxLayout(observacoes))->addWidget(MemoObservacao);
    PgDados1->addTab(observacoes, "Observações");

    TbImportacao = PaginaNFCe("TbImportacao");
    auto* li = new QVBoxLayout(TbImportacao);
    li->addWidget(new QLabel("Itens da declaração de importação", TbImportacao));
    DbGridImport = new QTableWidget(0, 3, TbImportacao);
    DbGridImport->setObjectName("DbGridImport");
    DbGridImport->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbGridImport->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbGridImport->setHorizontalHeaderLabels({"Cod.Fab.", "Descrição", "Vl.Desc."});
    // Pairs of column and width. Only the first spells out its type: the element type is deduced
    // from it and the bare braces after it are converted, so the first entry must keep the word
    // pair.
    for (const auto& [coluna, largura] : {std::pair{0, 150}, {1, 350}, {2, 90}})
        DbGridImport->setColumnWidth(coluna, largura);
    li->addWidget(DbGridImport);
    PgDados1->addTab(TbImportacao, "Importação");
    // The page must already be in the widget, since indexOf would answer -1 before addTab. A
    // hidden tab keeps its position: this one is index 3, and the reference page added next still
    // gets 4.
    PgDados1->setTabVisible(PgDados1->indexOf(TbImportacao), false);

    NotaReferenciadas = MontarPaginaReferencias();
    PgDados1->addTab(NotaReferenciadas, "Documentos de Referência");

    TbCpfCnpjAutXML = PaginaNFCe("TbCpfCnpjAutXML");
    auto* la = new QVBoxLayout(TbCpfCnpjAutXML);
    la->addWidget(
        new QLabel("CNPJ/CPF autorizado a fazer o download do XML da NF-e no portal nacional. Max. 10",
                   TbCpfCnpjAutXML));
    auto* entrada = new QHBoxLayout;
    EdtCnpjCpfAutXML = EditNFCe(TbCpfCnpjAutXML, "EdtCnpjCpfAutXML");
    EdtCnpjCpfAutXML->setToolTip("Após digitar o CNPJ/CPF clique em incluir");
    BtnIncluirAutXml = BotaoNFCe(TbCpfCnpjAutXML, "BtnIncluirAutXml", "Incluir");
    BtnExcluirAutXml = BotaoNFCe(TbCpfCnpjAutXML, "BtnExcluirAutXml", "Excluir");
    entrada->addWidget(new QLabel("CNPJ/CPF", TbCpfCnpjAutXML));
    entrada->addWidget(EdtCnpjCpfAutXML);
    entrada->addWidget(BtnIncluirAutXml);
    entrada->addWidget(BtnExcluirAutXml);
    la->addLayout(entrada);
    LboxCpjCnpjAutXml = new QListWidget(TbCpfCnpjAutXML);
    LboxCpjCnpjAutXml->setObjectName("LboxCpjCnpjAutXml");
    la->addWidget(LboxCpjCnpjAutXml);
    connect(BtnIncluirAutXml, &QPushButton::clicked, this,
            &TNotaFiscalEletronicaConsumidor::BtnIncluirAutXmlClick);
    connect(BtnExcluirAutXml, &QPushButton::clicked, this,
            &TNotaFiscalEletronicaConsumidor::BtnExcluirAutXmlClick);
    PgDados1->addTab(TbCpfCnpjAutXML, "Autorizar Download XML");

    return pagina;
}

// Builds the settings as tabs inside a tab. The texts given here are only starting values shown
// until something loads others over them. The whole page is closed to users without the
// configuration right by disabling its outer tab in the constructor, so the fields carry no checks
// of their own.
QWidget* TNotaFiscalEletronicaConsumidor::MontarPaginaConfiguracao()
{
    auto* pagina = PaginaNFCe("TabSheet5");
    auto* l = new QVBoxLayout(pagina);
    Configuracao_ = new QTabWidget(pagina);
    Configuracao_->setObjectName("Configuracao");
    l->addWidget(Configuracao_);

    auto* certificado = PaginaNFCe("TabSheet2");
    auto* lc = new QVBoxLayout(certificado);
    LbDadosCertificado = new QLabel(certificado);
    LbDadosCertificado->setObjectName("LbDadosCertificado");
    btnCertificado = BotaoNFCe(certificado, "btnCertificado", "Definir Certificado");
    BtDownload = BotaoNFCe(certificado, "BtDownload", "Download schemas");
    lc->addWidget(LbDadosCertificado);
    lc->addWidget(btnCertificado);
    lc->addWidget(BtDownload);
    lc->addStretch();
    connect(btnCertificado, &QPushButton::clicked, this,
            &TNotaFiscalEletronicaConsumidor::btnCertificadoClick);
    connect(BtDownload, &QPushButton::clicked, this, &TNotaFiscalEletronicaConsumidor::BtDownloadClick);
    Configuracao_->addTab(certificado, "Certificado");

    auto* webservice = PaginaNFCe("TabSheet3");
    auto* fw = new QFormLayout(webservice);
    edtPathLogs = EditNFCe(webservice, "edtPathLogs");
    edtPathLogs->setReadOnly(true);
    fw->addRow("Caminho de Gravação Log", edtPathLogs);
    ckVisualizar = MarcaNFCe(webservice, "ckVisualizar", "Visualizar Mensagem");
    fw->addRow(ckVisualizar);
    auto* modo = new QGroupBox(" Modo de Emissão ", webservice);
    RdNotaNormal = new QRadioButton("Normal", modo);
    RdNotaNormal->setObjectName("RdNotaNormal");
    RdNotaNormal->setChecked(true);
    (new QVBoxLayout(modo))->addWidget(RdNotaNormal);
    fw->addRow(modo);
    CkContingenciaAuto = MarcaNFCe(webservice, "CkContingenciaAuto", "Contingência automática");
    CkContingenciaAuto->setToolTip(
        "Marcando esta opção o sistema ao ver que não tem internet entra em contingência");
    fw->addRow(CkContingenciaAuto);
    EdtMotivoContingencia = EditNFCe(webservice, "EdtMotivoContingencia", "Problemas técnicos com");
    EdtMotivoContingencia->setReadOnly(true);
    EdtDataHoraContingencia = EditNFCe(webservice, "EdtDataHoraContingencia");
    EdtDataHoraContingencia->setReadOnly(true);
    fw->addRow("Motivo da contingência", EdtMotivoContingencia);
    fw->addRow("Início da contingência", EdtDataHoraContingencia);
    btnSalvarConfig1 = BotaoNFCe(webservice, "btnSalvarConfig1", "Salvar");
    fw->addRow(btnSalvarConfig1);
    Configuracao_->addTab(webservice, "WebService");

    auto* proxy = PaginaNFCe("TabSheet6");
    auto* fp = new QFormLayout(proxy);
    edtProxyHost = EditNFCe(proxy, "edtProxyHost");
    edtProxyPorta = EditNFCe(proxy, "edtProxyPorta");
    edtProxyUser = EditNFCe(proxy, "edtProxyUser");
    edtProxySenha = EditNFCe(proxy, "edtProxySenha");
    // Changes what is drawn, not what text() returns, so the field is read like the other proxy
    // fields.
    edtProxySenha->setEchoMode(QLineEdit::Password);
    fp->addRow("Host", edtProxyHost);
    fp->addRow("Porta", edtProxyPorta);
    fp->addRow("Usuário", edtProxyUser);
    fp->addRow("Senha", edtProxySenha);
    btnSalvarConfig2 = BotaoNFCe(proxy, "btnSalvarConfig2", "Salvar");
    fp->addRow(btnSalvarConfig2);
    Configuracao_->addTab(proxy, "Proxy");

    auto* danfe = PaginaNFCe("TabSheet13");
    auto* fd = new QFormLayout(danfe);
    EdtCasasDecimaisQTDE = EditNFCe(danfe, "EdtCasasDecimaisQTDE", "2");
    EdtCasasDecimaisVLVenda = EditNFCe(danfe, "EdtCasasDecimaisVLVenda", "2");
    fd->addRow("Campo QTDE", EdtCasasDecimaisQTDE);
    fd->addRow("Campo Valor Unitário", EdtCasasDecimaisVLVenda);
    CbSchemas = ComboNFCe(danfe, "CbSchemas", {"4.00"});
    CbSchemas->setEnabled(false);
    fd->addRow("Versão", CbSchemas);
    // The same 280 stands in ConfigurarReciboNFCe and as the fallback of
    // AplicarConfiguracaoReciboNFCe, so a different default roll has to be changed in all three
    // places.
    EdtLarguraPagina = EditNFCe(danfe, "EdtLarguraPagina", "280");
    EdtMargemEsquerda = EditNFCe(danfe, "EdtMargemEsquerda", "-1");
    EdtMargemDireita = EditNFCe(danfe, "EdtMargemDireita", "0");
    fd->addRow("Largura da página", EdtLarguraPagina);
    fd->addRow("Margem esquerda", EdtMargemEsquerda);
    fd->addRow("Margem direita", EdtMargemDireita);
    CkDescResumida = MarcaNFCe(danfe, "CkDescResumida", "Usar descrição detalhada na nota em Inf. Adcional");
    CkVendaVeiculos = MarcaNFCe(danfe, "CkVendaVeiculos", "Usar campos específicos venda de veículos");
    // This box and CkInforDuplicata are hidden but still created, so code that reads or sets them
    // finds a valid widget. Leaving them out would mean guarding each use of the two pointers.
    CkVendaVeiculos->setVisible(false);
    CkGerarPrevia = MarcaNFCe(danfe, "CkGerarPrevia", "Gerar prévia da NFce");
    CkInforDuplicata = MarcaNFCe(danfe, "CkInforDuplicata",
                                 "Exibir detalhamento das duplicatas na nfe  (so utilizado pra Nfe)");
    CkInforDuplicata->setVisible(false);
    CkInforDuplicata->setEnabled(false);
    CknumPedido = MarcaNFCe(danfe, "CknumPedido", "Enviar campo objeto na tag xPed");
    for (QCheckBox* c : {CkDescResumida, CkVendaVeiculos, CkGerarPrevia, CkInforDuplicata, CknumPedido})
        fd->addRow(c);
    BtnSalvarConfig4 = BotaoNFCe(danfe, "BtnSalvarConfig4", "Salvar");
    fd->addRow(BtnSalvarConfig4);
    Configuracao_->addTab(danfe, "Danfe");

    // These three buttons, and btnSalvarConfig3 on the transport page, are connected to the same
    // slot. A change in what it does therefore affects saving from all four places.
    for (QPushButton* b : {btnSalvarConfig1, btnSalvarConfig2, BtnSalvarConfig4})
        connect(b, &QPushButton::clicked, this, &TNotaFiscalEletronicaConsumidor::btnSalvarConfigClick);
    return pagina;
}

// Puts the grid of references on top, the choice of type under it, and below them one entry panel
// for each of the three types. The panels are hidden as they are built, so the page opens showing
// just the grid and its buttons.
QWidget* TNotaFiscalEletronicaConsumidor::MontarPaginaReferencias()
{
    auto* pagina = PaginaNFCe("NotaReferenciadas");
    auto* l = new QVBoxLayout(pagina);
    DBGrid1 = new QTableWidget(pagina);
    DBGrid1->setObjectName("DBGrid1");
    // A reference typed wrong is corrected in its cell, as typed, and written on leaving it.
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    l->addWidget(DBGrid1);
    // itemChanged is also emitted when the program sets a cell, not only when the user leaves one.
    // Code that fills the grid has to keep its own changes from being taken for corrections, for
    // instance by blocking the signals meanwhile.
    connect(DBGrid1, &QTableWidget::itemChanged, this, &TNotaFiscalEletronicaConsumidor::DBGrid1ItemChanged);
    auto* barra = new QHBoxLayout;
    CbTipoReferencia = ComboNFCe(pagina, "CbTipoReferencia",
                                 {TextoTipoReferenciaNFCe(TipoReferenciaNFCe::NotasConhecimentos),
                                  TextoTipoReferenciaNFCe(TipoReferenciaNFCe::Produtor),
                                  TextoTipoReferenciaNFCe(TipoReferenciaNFCe::Cupons)});
    SpeedButton2 = BotaoNFCe(pagina, "SpeedButton2", "Incluir");
    SpeedButton7 = BotaoNFCe(pagina, "SpeedButton7", "Excluir");
    barra->addWidget(new QLabel("Tipo de Referência", pagina));
    barra->addWidget(CbTipoReferencia);
    barra->addWidget(SpeedButton2);
    barra->addWidget(SpeedButton7);
    l->addLayout(barra);
    // Connected after the combo has its items: filling it moves the index from -1 to 0, which
    // would otherwise call CarregarReferencias while the page is still half built.
    connect(CbTipoReferencia, &QComboBox::currentIndexChanged, this,
            &TNotaFiscalEletronicaConsumidor::CarregarReferencias);
    connect(SpeedButton2, &QPushButton::clicked, this, &TNotaFiscalEletronicaConsumidor::SpeedButton2Click);
    connect(SpeedButton7, &QPushButton::clicked, this, &TNotaFiscalEletronicaConsumidor::SpeedButton7Click);

    // Keys and paper notes.
    PnReferencias = new QGroupBox(" Notas de Conhecimentos Fiscais Referenciadas ", pagina);
    PnReferencias->setObjectName("PnReferencias");
    auto* lr = new QVBoxLayout(PnReferencias);
    CbRefTipoConhecimento =
        ComboNFCe(PnReferencias, "CbRefTipoConhecimento", {"NF-e", "CT-e", "Nota Fiscal"});
    // Starts with nothing chosen so that the first choice is a change, whichever it is. Left at 0,
    // picking "NF-e" would emit no currentIndexChanged and CbRefTipoConhecimentoChange would not
    // run.
    CbRefTipoConhecimento->setCurrentIndex(-1);
    lr->addWidget(CbRefTipoConhecimento);
    GrupoChave = new QGroupBox("NF-e / CT-e", PnReferencias);
    EdtRefChaveAcesso = EditNFCe(GrupoChave, "EdtRefChaveAcesso");
    ImgPesqChave = BotaoNFCe(GrupoChave, "ImgPesqChave", "Pesquisar");
    auto* linhaChave = new QHBoxLayout;
    linhaChave->addWidget(EdtRefChaveAcesso);
    linhaChave->addWidget(ImgPesqChave);
    (new QFormLayout(GrupoChave))->addRow("Chave de acesso", linhaChave);
    connect(ImgPesqChave, &QPushButton::clicked, this, &TNotaFiscalEletronicaConsumidor::ImgPesqChaveClick);
    lr->addWidget(GrupoChave);
    GrupoNotaFiscal = new QGroupBox(" Nota Fiscal ", PnReferencias);
    auto* fn = new QFormLayout(GrupoNotaFiscal);
    Edtref01serie = EditNFCe(GrupoNotaFiscal, "Edtref01serie");
    Edtref01Numero = EditNFCe(GrupoNotaFiscal, "Edtref01Numero");
    Edtref01Modelo = EditNFCe(GrupoNotaFiscal, "Edtref01Modelo");
    Edtref01UF = EditNFCe(GrupoNotaFiscal, "Edtref01UF");
    Edtref01CNPJ = EditNFCe(GrupoNotaFiscal, "Edtref01CNPJ");
    Edtref01MesRefEmis = EditNFCe(GrupoNotaFiscal, "Edtref01MesRefEmis");
    fn->addRow("Série", Edtref01serie);
    fn->addRow("Número", Edtref01Numero);
    fn->addRow("Modelo", Edtref01Modelo);
    fn->addRow("UF", Edtref01UF);
    fn->addRow("CNPJ", Edtref01CNPJ);
    fn->addRow("Mês e ano de emissão(mm/aa)", Edtref01MesRefEmis);
    lr->addWidget(GrupoNotaFiscal);
    auto* br = new QHBoxLayout;
    SpeedButton3 = BotaoNFCe(PnReferencias, "SpeedButton3", "OK");
    SpeedButton4 = BotaoNFCe(PnReferencias, "SpeedButton4", "Esc");
    br->addWidget(SpeedButton3);
    br->addWidget(SpeedButton4);
    lr->addLayout(br);
    l->addWidget(PnReferencias);
    PnReferencias->hide();
    connect(CbRefTipoConhecimento, &QComboBox::currentIndexChanged, this,
            &TNotaFiscalEletronicaConsumidor::CbRefTipoConhecimentoChange);
    connect(SpeedButton3, &QPushButton::clicked, this, &TNotaFiscalEletronicaConsumidor::SpeedButton3Click);
    // editingFinished comes on Enter as well as on leaving the field, so the handler can run more
    // than once for the same text and must give the same result again. The lambda passes the
    // field, which lets the series and the number share one handler.
    connect(Edtref01serie, &QLineEdit::editingFinished, this, [this] { Edtref01serieExit(Edtref01serie); });
    connect(Edtref01Numero, &QLineEdit::editingFinished, this, [this] { Edtref01serieExit(Edtref01Numero); });

    // Producer notes.
    PnReferenciasProdutor = new QGroupBox(" Nota Referenciada de Produtor ", pagina);
    PnReferenciasProdutor->setObjectName("PnReferenciasProdutor");
    auto* fp = new QFormLayout(PnReferenciasProdutor);
    EdtRefNFPSerie = EditNFCe(PnReferenciasProdutor, "EdtRefNFPSerie");
    EdtRefNFPnNF = EditNFCe(PnReferenciasProdutor, "EdtRefNFPnNF");
    // Starts without items and so with no current index, unlike ComboRefNFPModelo, which opens on
    // its first entry. Reading its text before it is filled gives an empty string.
    ComboRefNFPUF = ComboNFCe(PnReferenciasProdutor, "ComboRefNFPUF", {});
    EdtRefNFPCNPJ = EditNFCe(PnReferenciasProdutor, "EdtRefNFPCNPJ");
    EdtRefNFPAAMM = EditNFCe(PnReferenciasProdutor, "EdtRefNFPAAMM");
    EdtRefNFPIE = EditNFCe(PnReferenciasProdutor, "EdtRefNFPIE");
    CheckRefNFPIsento = MarcaNFCe(PnReferenciasProdutor, "CheckRefNFPIsento", "Isento");
    ComboRefNFPModelo =
        ComboNFCe(PnReferenciasProdutor, "ComboRefNFPModelo", {"04 - NF de Produtor", "01 - NF avulsa"});
    fp->addRow("Série", EdtRefNFPSerie);
    fp->addRow("Número", EdtRefNFPnNF);
    fp->addRow("UF", ComboRefNFPUF);
    fp->addRow("CPF/CNPJ", EdtRefNFPCNPJ);
    // The order is the reverse of the paper note's panel: month 3 of year 24 is typed 2403 here
    // but 03/24 there, so one parser cannot read both fields.
    fp->addRow("Ano e mês de emissão(AAMM)", EdtRefNFPAAMM);
    fp->addRow("Inscrição Estadual do Emitente", EdtRefNFPIE);
    fp->addRow(CheckRefNFPIsento);
    fp->addRow("Modelo", ComboRefNFPModelo);
    SpeedReferenciasProdutorOK = BotaoNFCe(PnReferenciasProdutor, "SpeedReferenciasProdutorOK", "OK");
    SpeedReferenciasProdutorEsc = BotaoNFCe(PnReferenciasProdutor, "SpeedReferenciasProdutorEsc", "Esc");
    fp->addRow(SpeedReferenciasProdutorOK, SpeedReferenciasProdutorEsc);
    l->addWidget(PnReferenciasProdutor);
    PnReferenciasProdutor->hide();
    connect(SpeedReferenciasProdutorOK, &QPushButton::clicked, this,
            &TNotaFiscalEletronicaConsumidor::SpeedReferenciasProdutorOKClick);
    // Uses toggled and not clicked: the slot runs on ticking and on unticking, and also when the
    // program changes the box, so the panel follows the box when it is reset by code.
    connect(CheckRefNFPIsento, &QCheckBox::toggled, this,
            &TNotaFiscalEletronicaConsumidor::CheckRefNFPIsentoClick);

    // Coupons.
    PnReferenciasCupom = new QGroupBox(" Referências ", pagina);
    PnReferenciasCupom->setObjectName("PnReferenciasCupom");
    auto* lcp = new QVBoxLayout(PnReferenciasCupom);
    CbModeloCupom = ComboNFCe(PnReferenciasCupom, "CbModeloCupom", {"2B", "2C", "2D"});
    CbTipoIncCupom = ComboNFCe(PnReferenciasCupom, "CbTipoIncCupom", {"Por Periódo", "Manualmente"});
    // Empty at first for the same reason as CbRefTipoConhecimento: any first choice, "Por Periódo"
    // included, then counts as a change and reaches CbTipoIncCupomChange.
    CbTipoIncCupom->setCurrentIndex(-1);
    lcp->addWidget(CbModeloCupom);
    lcp->addWidget(CbTipoIncCupom);
    GrupoPeriodo = new QGroupBox(" Incluir do movimento cupons no período ", PnReferenciasCupom);
    auto* fper = new QFormLayout(GrupoPeriodo);
    DocumentoInicio = EditNFCe(GrupoPeriodo, "DocumentoInicio");
    DocumentoFim = EditNFCe(GrupoPeriodo, "DocumentoFim");
    fper->addRow("Início", DocumentoInicio);
    fper->addRow("Fim", DocumentoFim);
    lcp->addWidget(GrupoPeriodo);
    GrupoManual = new QGroupBox(" Incluir registros manualmente ", PnReferenciasCupom);
    auto* fman = new QFormLayout(GrupoManual);
    EdtNumEcf = EditNFCe(GrupoManual, "EdtNumEcf");
    EdtNumCOO = EditNFCe(GrupoManual, "EdtNumCOO");
    fman->addRow("Número ECF", EdtNumEcf);
    fman->addRow("Número COO", EdtNumCOO);
    lcp->addWidget(GrupoManual);
    auto* bc = new QHBoxLayout;
    BtCupomVinculadoOk = BotaoNFCe(PnReferenciasCupom, "BtCupomVinculadoOk", "OK");
    SpeedButton5 = BotaoNFCe(PnReferenciasCupom, "SpeedButton5", "Esc");
    bc->addWidget(BtCupomVinculadoOk);
    bc->addWidget(SpeedButton5);
    lcp->addLayout(bc);
    l->addWidget(PnReferenciasCupom);
    PnReferenciasCupom->hide();
    connect(CbTipoIncCupom, &QComboBox::currentIndexChanged, this,
            &TNotaFiscalEletronicaConsumidor::CbTipoIncCupomChange);
    // activated comes only from the user's choice, even of the item already current. Setting the
    // index from code does not call CbModeloCupomChange, whereas the combo above reacts to both.
    connect(CbModeloCupom, &QComboBox::activated, this,
            &TNotaFiscalEletronicaConsumidor::CbModeloCupomChange);
    connect(BtCupomVinculadoOk, &QPushButton::clicked, this,
            &TNotaFiscalEletronicaConsumidor::BtCupomVinculadoOkClick);

    // The "Esc" of the three panels.
    for (auto [botao, painel] : {std::pair<QPushButton*, QWidget*>{SpeedButton4, PnReferencias},
                                 {SpeedReferenciasProdutorEsc, PnReferenciasProdutor},
                                 {SpeedButton5, PnReferenciasCupom}})
        connect(botao, &QPushButton::clicked, this, [this, painel] {
            // Only hides the panel: the fields keep what was typed, and nothing is written. The
            // focus goes back to the grid because the button that had it disappears with the
            // panel.
            painel->hide();
            DBGrid1->setFocus();
        });
    return pagina;
}

// Builds the carrier page, whose fields can all be typed in. Choosing a carrier in the combo,
// opening the carrier table, clearing and saving are each left to a slot.
QWidget* TNotaFiscalEletronicaConsumidor::MontarPaginaTransporte()
{
    auto* pagina = PaginaNFCe("TabSheet4");
    auto* f = new QFormLayout(pagina);
    DbgTransportadora = ComboNFCe(pagina, "DbgTransportadora", {});
    // Editable, so a carrier that is not in the list can be typed. With Qt's default insert
    // policy, Enter adds the typed name to the list as a new item, so the list may hold names that
    // came from no loaded row.
    DbgTransportadora->setEditable(true);
    f->addRow("Nome / Razão Social", DbgTransportadora);
    // Like the helper of the data page, but without a read-only option. It captures the page and
    // its layout by reference, which holds because it is used only while this method runs.
    const auto linha = [&](QLineEdit*& e, const char* nome, const QString& rotulo) {
        e = EditNFCe(pagina, nome);
        f->addRow(rotulo, e);
    };
    linha(DbPlaca, "DbPlaca", "Placa");
    linha(DbUf1, "DbUf1", "UF");
    linha(DbCnpj, "DbCnpj", "CNPJ / CPF");
    linha(DbEndereco, "DbEndereco", "Endereço");
    linha(DbMunicipio, "DbMunicipio", "Município");
    linha(DbUf2, "DbUf2", "UF");
    linha(DbInscricao, "DbInscricao", "Insc. Estadual");
    linha(DbQuantidade, "DbQuantidade", "Quantidade");
    linha(DbEspecie, "DbEspecie", "Espécie");
    linha(DbMarca, "DbMarca", "Marca");
    linha(DbNumero, "DbNumero", "Número");
    linha(DbPesoBruto, "DbPesoBruto", "Peso Bruto");
    linha(DbPesoLiquido, "DbPesoLiquido", "Peso Líquido");
    // The position is not the code: entries 0, 1 and 2 match their numbers, but "9 - Sem Frete"
    // sits at index 3. Code that stores or restores the choice has to translate between 3 and 9.
    rdTipoFrete = ComboNFCe(pagina, "rdTipoFrete",
                            {"0 - Por conta do emitente", "1 - Por conta do destinatário/remetente",
                             "2 - Por conta de terceiros", "9 - Sem Frete"});
    f->addRow(" FRETE POR CONTA ", rdTipoFrete);
    auto* barra = new QHBoxLayout;
    Caminhao = BotaoNFCe(pagina, "Caminhao", "Transportadora", "Tabela de Transportadora");
    BtLimparDados = BotaoNFCe(pagina, "BtLimparDados", "Limpar", "Limpa os dados da transportadora");
    btnSalvarConfig3 = BotaoNFCe(pagina, "btnSalvarConfig3", "Salvar");
    barra->addWidget(Caminhao);
    barra->addWidget(BtLimparDados);
    barra->addWidget(btnSalvarConfig3);
    f->addRow(barra);
    // Listens to activated so that filling the list or setting its index from code does not
    // trigger DbgTransportadoraCloseUp; only a choice made by the user does.
    connect(DbgTransportadora, &QComboBox::activated, this,
            &TNotaFiscalEletronicaConsumidor::DbgTransportadoraCloseUp);
    connect(Caminhao, &QPushButton::clicked, this, &TNotaFiscalEletronicaConsumidor::CaminhaoClick);
    connect(BtLimparDados, &QPushButton::clicked, this, &TNotaFiscalEletronicaConsumidor::BtLimparDadosClick);
    connect(btnSalvarConfig3, &QPushButton::clicked, this,
            &TNotaFiscalEletronicaConsumidor::btnSalvarConfigClick);
    return pagina;
}
