/*
 * Runs the screen that issues a service invoice for one movement, from loading it to printing and
 * mailing the result. The widgets are created by name and kept in maps, so the steps find them by
 * those names and use their texts as shared state; above all the mmXML memo, whose text is what
 * gets sent, printed and mailed. The opener at the end loads the movement, then prepares the
 * settings, then shows the dialog, and the preparation relies on the loaded fields. An issue runs
 * from the screen's fields to a TX2 text, through the proxy to signed XML and on to the provider;
 * the reply, read from the component's last reply log or from the answer itself, puts a protocol
 * or an invoice number back on the screen and the movement.
 */
#include "fiscal/nfse/ui/tela_nfse.h"

#include "core/db/activity_log.h"
#include "core/db/qv_db.h"
#include "core/services/janelas_registradas.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "fiscal/dfe/servicos_dfe.h"
#include "fiscal/nfse/engine/custom_nfse.h"
#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/layout.h"
#include "fiscal/nfse/engine/proxy_nfse.h"
#include "fiscal/nfse/engine/retornos.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "fiscal/nfse/issuing/impressao_nfse.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/silent_abort.h"
#include "printing/pdf_pictures.h"
#include "printing/ui/email_enviar.h"
#include "printing/ui/envio_email.h"
#include "printing/ui/report_dispatch.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Each name is at once the widget's object name, its row label and its key in edits_, so changing
// one here means changing the tables in MostrarNotaFiscal and lerDadosDaTela and the Edit calls
// that use it. The array order is the order of the form's rows. Besides the issuer's data the list
// holds the movement's own fields, such as EdtRecno and EdtNumeroNF.
const char* const kEditsEmitente[] = {"edtEmitCNPJ",
                                      "edtEmitInscricaoMunicipal",
                                      "edtEmitInscricaoEstadual",
                                      "edtEmitRazao",
                                      "edtEmitFantasia",
                                      "edtEmitLogradouro",
                                      "edtEmitNumero",
                                      "edtEmitComp",
                                      "edtEmitBairro",
                                      "edtEmitCidade",
                                      "edtEmitUF",
                                      "edtEmitCEP",
                                      "edtEmitFone",
                                      "edtEmitCodCidade",
                                      "EdtEmitCodCNAE",
                                      "EdtEmpresa",
                                      "EdtNumeroDocumento",
                                      "EdtCfop",
                                      "EdtArquivo",
                                      "EdtArquivoDet",
                                      "EdtRecno",
                                      "EdtNumeroNF",
                                      "EdtNumeroRPS",
                                      "EdtDataEmissao",
                                      "EdtDataSaida",
                                      "EdtNumeroCupom"};
// Holds the customer's fields and a few of the movement's. EdtClienteProtocolo matters most: its
// text decides whether the movement can be queried, and whether GerarEEnviar goes on to the query
// and the mail.
const char* const kEditsTomador[] = {"EdtClienteCnpj",
                                     "EdtClienteCpf",
                                     "EdtClienteRazaoSocial",
                                     "EdtClienteFantasia",
                                     "EdtClienteInscricaoEstadual",
                                     "EdtClienteInscricaoMunicipal",
                                     "EdtClienteTipoEndereco",
                                     "EdtClienteEndereco",
                                     "EdtClienteNumero",
                                     "EdtClienteComplemento",
                                     "EdtClienteBairro",
                                     "EdtClienteCidade",
                                     "EdtClienteCodigoCidade",
                                     "EdtClienteUf",
                                     "EdtClienteCep",
                                     "EdtClienteTelefone",
                                     "EdtClientePais",
                                     "EdtClienteEmail",
                                     "EdtClienteProtocolo",
                                     "EdtSerie",
                                     "EdtOrdem",
                                     "EdtAcrescimoTotal",
                                     "EdtDestIdDest"};

// The user's name opens the screen's messages, which is why the texts joined to it begin with a
// comma or a blank. The refusals handed back by Carregar and GarantirRps are appended to it
// directly too, so they must bring their own separator.
QString usuarioNfse()
{
    return NomeUsuario;
}

// The component's settings file that could not be written, as the clerk is told it.
QString falhaArquivoComponente(const QString& pastaSistema)
{
    // The phrase begins in lower case and without a comma because it is placed mid-sentence: after
    // "name, " in Preparar and after "..., mas " in SalvarConfiguracao.
    return QStringLiteral("não foi possível gravar o arquivo de configuração da NFS-e ") +
           QDir(pastaSistema).filePath(QStringLiteral("nfseConfig.ini")) +
           QStringLiteral(" (verifique a pasta Arquivos do sistema).");
}

// The one open screen, if there is one. The QPointer turns null by itself when the dialog is
// destroyed, so the opener can test it without being told that the clerk closed the window.
QPointer<TNFSEletronica>& telaNfseAberta()
{
    static QPointer<TNFSEletronica> t;
    return t;
}

} // namespace

// The proxy receives a raw pointer to the component, so nfse_ must be built before proxy_; the
// order of the members in the class decides that, not the order written here. ConexaoRede() is
// dereferenced at once, so the connection has to exist before a screen is created.
TNFSEletronica::TNFSEletronica(LeitorCertificadoNFSe certificado, QWidget* parent)
    : QDialog(parent), certificado_(std::move(certificado)), nfse_(std::make_unique<TznNFSe>()),
      proxy_(std::make_unique<TznProxyNFSe>(nfse_.get())),
      emissao_(std::make_unique<EmissaoNFSe>(*ConexaoRede()))
{
    setObjectName(QStringLiteral("TNFSEletronica"));
    setWindowTitle(QStringLiteral("Nota fiscal de Serviços"));
    montar();
}

// The proxy is detached from the component before the members are destroyed, so it cannot reach a
// component that is already gone. The movement window that MostrarNotaFiscal minimised comes back
// here, which covers the refused load and the failed preparation as well as an ordinary close.
TNFSEletronica::~TNFSEletronica()
{
    proxy_->setComponenteNFSe(nullptr);
    if (formMovimento_)
        formMovimento_->showNormal();
}

void TNFSEletronica::montar()
{
    auto* raiz = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    const std::pair<const char*, const char*> botoes[] = {
        {"btnGerarPrevia", "Gerar prévia"},
        {"btConvetPdf", "Gerar PDF da Nota Fiscal Eletrônica"},
        {"btnConsultar", "Consultar Nota Fiscal"},
        {"btnImprimir", "Preview de Impressão"},
        {"btnCriarEnviar", "Gerar e Enviar Lote RPS"},
        {"ImEmail", "Enviar email"},
        {"BtnSaida", "Saída"}};
    for (const auto& [nome, texto] : botoes) {
        auto* b = new QPushButton(QString::fromUtf8(texto), this);
        b->setObjectName(QString::fromLatin1(nome));
        barra->addWidget(b);
        botoes_[QString::fromLatin1(nome)] = b;
    }
    raiz->addLayout(barra);
    // The pages are used by position elsewhere: 0 is the data, 1 the settings, 2 the answers. A
    // tab inserted before one of them would send every setCurrentIndex on page_ to the wrong page.
    page_ = new QTabWidget(this);
    page_->setObjectName(QStringLiteral("Page"));
    page_->addTab(paginaDados(), QStringLiteral("Dados"));
    page_->addTab(paginaConfiguracao(), QStringLiteral("Configuração"));
    page_->addTab(paginaRespostas(), QStringLiteral("Respostas"));
    raiz->addWidget(page_);

    // The connections come after the three pages are built, because btnSalvarConfig and rgTipoAmb
    // are created by paginaConfiguracao and are looked up here by name.
    connect(Botao("btnGerarPrevia"), &QPushButton::clicked, this, [this] { GerarPrevia(); });
    connect(Botao("btConvetPdf"), &QPushButton::clicked, this, [this] { GerarPdf(); });
    connect(Botao("btnConsultar"), &QPushButton::clicked, this, [this] { Consultar(); });
    connect(Botao("btnImprimir"), &QPushButton::clicked, this, [this] { Imprimir(); });
    connect(Botao("btnCriarEnviar"), &QPushButton::clicked, this, [this] { GerarEEnviar(); });
    connect(Botao("ImEmail"), &QPushButton::clicked, this, [this] { EnviarEmail(); });
    connect(Botao("BtnSaida"), &QPushButton::clicked, this, [this] { Sair(); });
    connect(Botao("btnSalvarConfig"), &QPushButton::clicked, this, [this] { SalvarConfiguracao(); });
    // Each environment has its own address: the one of the environment chosen is shown.
    connect(Grupo("rgTipoAmb"), &QButtonGroup::idClicked, this, [this](int id) {
        // Id 0 is production. The signal behind this comes only from a click, not from setChecked,
        // so Preparar fills the address itself after it restores the saved environment. An address
        // typed but not saved is replaced when the clerk changes the environment.
        Edit("EdtEnderecoServico")->setText(EnderecoServicoNFSe(pastaSistema(), cidadeSelecionada_, id == 0));
    });
}

QWidget* TNFSEletronica::paginaDados()
{
    auto* dados = new QTabWidget;
    dados->setObjectName(QStringLiteral("PaginasDados"));
    // Builds one form from a list of names. The generic parameter takes the array by reference, so
    // the two lists may have different lengths and the loop still knows where each one ends.
    auto formulario = [this](const auto& nomes) {
        auto* w = new QWidget;
        auto* f = new QFormLayout(w);
        for (const char* nome : nomes) {
            auto* e = new QLineEdit(w);
            e->setObjectName(QString::fromLatin1(nome));
            f->addRow(QString::fromLatin1(nome), e);
            edits_[QString::fromLatin1(nome)] = e;
        }
        return w;
    };
    QWidget* destinatario = formulario(kEditsTomador);
    // The buyer's presence: shown and chosen here, not carried by the TX2.
    auto* presenca = new QComboBox(destinatario);
    presenca->setObjectName(QStringLiteral("CbIndPress"));
    presenca->addItems({QStringLiteral("Não se aplica"), QStringLiteral("Presencial"),
                        QStringLiteral("Internet"), QStringLiteral("Teleatendimento"),
                        QStringLiteral("Outros")});
    // The cast holds because the lambda above gives each page it builds a QFormLayout; another
    // kind of layout there would make it invalid.
    static_cast<QFormLayout*>(destinatario->layout())->addRow(QStringLiteral("CbIndPress"), presenca);
    combos_[presenca->objectName()] = presenca;
    dados->addTab(destinatario, QStringLiteral("Destinatário"));
    dados->addTab(formulario(kEditsEmitente), QStringLiteral("Emitente"));
    Edit("EdtClienteProtocolo")
        ->setToolTip(
            QStringLiteral("O valor deste campo é gerado pelo sistema, caso haja a necessidade o usuário "
                           "pode determinar o róximo número, apartir dai o sistema nos próximos assume a "
                           "sequência"));
    return dados;
}

QWidget* TNFSEletronica::paginaConfiguracao()
{
    auto* w = new QWidget;
    auto* f = new QFormLayout(w);
    // The item texts are themselves the saved values: ConfiguracaoDaTela stores the current text
    // and mostrarConfiguracao searches for it again. Their trailing blanks count in that search,
    // so rewording or trimming an item makes values saved earlier match nothing.
    const std::pair<const char*, QStringList> listas[] = {
        {"cbNaturezaTrib",
         {"1 - Simples Nacional", "2 - Fixo", "3 - Depósito em Juízo", "4 - Exig. susp. decisão judicial",
          "5 - Exig. susp. procedimento administrativo"}},
        {"cbRegEspTrib",
         {"1 - Microempresa municipal ", "2 - Estimativa ", "3 - Sociedade de profissionais ",
          "4 - Cooperativa ", "5 - Microempresário Individual (MEI) ",
          "6 - Micro. e Emp. Peq. Porte, (ME EPP) ", "7 - Lucro Real. ", "8 - Lucro Presumido."}},
        {"cbTipoTrib",
         {"1 - Isenta de ISS ", "2 - Imune ", "3 - Não Incidência no Município ", "4 - Não Tributável ",
          "5 - Retida ", "6 - Tributável dentro do município ", "7 - Tributável fora do município"}},
        {"cbIssRetido", {"1 - Retido", "2 - Não retido"}},
        {"cbIncCultural", {"1 - Sim", "2 - Não"}}};
    // Parallel to the list above, five labels for five combos in the same order; a combo added
    // there needs its label at the same position here.
    const char* const rotulos[] = {"Natureza Tributação", "Regime Especial Tributação", "Tipo Tributação",
                                   "ISS Retido", "Incentivador Cultural"};
    int i = 0;
    for (const auto& [nome, itens] : listas) {
        auto* c = new QComboBox(w);
        c->setObjectName(QString::fromLatin1(nome));
        c->addItems(itens);
        // No item is chosen at first, so the current text is empty until the clerk or the saved
        // settings pick one. GerarTx2 relies on that to ask for the tax type, the ISS retention
        // and the cultural incentive instead of sending a first item nobody chose.
        c->setCurrentIndex(-1);
        f->addRow(QString::fromUtf8(rotulos[i++]), c);
        combos_[QString::fromLatin1(nome)] = c;
    }
    auto* codigo = new QLineEdit(w);
    codigo->setObjectName(QStringLiteral("EdtCodigoTributacaoMunicipio"));
    edits_[codigo->objectName()] = codigo;
    f->addRow(QStringLiteral("Código Tributacao Municipio"), codigo);
    // Creates a radio group whose button ids are the positions in the item list. These ids are
    // what gets saved and compared: 0 is "Produção" and 1 "Homologação", 0 is "Síncrono" and 1
    // "Assíncrono". Reordering the items would change the meaning of settings already stored.
    auto grupo = [&](const char* nome, const QString& titulo, const QStringList& itens) {
        auto* box = new QGroupBox(titulo, w);
        box->setObjectName(QString::fromLatin1(nome));
        auto* l = new QHBoxLayout(box);
        auto* g = new QButtonGroup(box);
        for (int k = 0; k < itens.size(); ++k) {
            auto* r = new QRadioButton(itens[k], box);
            l->addWidget(r);
            g->addButton(r, k);
        }
        grupos_[QString::fromLatin1(nome)] = g;
        f->addRow(box);
        return box;
    };
    grupo("rgTipoAmb", QStringLiteral("Selecione o Ambiente de Destino"), {"Produção", "Homologação"});
    grupo("rgTipoEnvio", QStringLiteral("Tipo Envio"), {"Síncrono", "Assíncrono"});
    // Hidden because the program chooses it, not the clerk: GerarTx2 checks button 0 (the RPS),
    // the synchronous send and the query check button 1 (the invoice), and dadosImpressao reads
    // the choice to select the print mode.
    grupo("rgImpressao", QStringLiteral("Impressão"), {"printRPS", "printNFSe"})->hide();
    ckbEnviarEmailPDF_ = new QCheckBox(QStringLiteral("Enviar por Email"), w);
    ckbEnviarEmailPDF_->setObjectName(QStringLiteral("ckbEnviarEmailPDF"));
    f->addRow(ckbEnviarEmailPDF_);
    for (const char* nome : {"edtLogoMarca", "cbListaCertificados"}) {
        auto* e = new QLineEdit(w);
        e->setObjectName(QString::fromLatin1(nome));
        edits_[e->objectName()] = e;
        f->addRow(QString::fromLatin1(nome), e);
    }
    auto* logo = new QPushButton(QStringLiteral("Logo Emitente"), w);
    logo->setObjectName(QStringLiteral("ImLogoMarca"));
    botoes_[logo->objectName()] = logo;
    f->addRow(logo);
    connect(logo, &QPushButton::clicked, this, [this] { EscolherLogo(); });
    imgLogoEmitente_ = new QLabel(w);
    imgLogoEmitente_->setObjectName(QStringLiteral("ImgLogoEmitente"));
    imgLogoEmitente_->setFixedSize(160, 80);
    imgLogoEmitente_->setScaledContents(true);
    f->addRow(imgLogoEmitente_);
    // The logo named is shown as soon as it is there; a path typed that names no file is said
    // when the clerk leaves the field (not at every key).
    connect(Edit("edtLogoMarca"), &QLineEdit::textChanged, this, [this](const QString& arquivo) {
        // The pixmap stays null for an empty path, a folder, a missing file or a picture Qt cannot
        // load, and setting a null pixmap clears the preview, so the logo of an earlier path does
        // not remain on view.
        QPixmap figura;
        if (!arquivo.isEmpty() && QFileInfo(arquivo).isFile())
            figura.load(arquivo);
        imgLogoEmitente_->setPixmap(figura);
    });
    connect(Edit("edtLogoMarca"), &QLineEdit::editingFinished, this, [this] {
        // isModified is true only after typing, since setText resets it; a logo set by the program
        // gives no warning here. The flag is cleared before the message is shown because the
        // message box takes the focus from the field, which can emit editingFinished again and
        // would repeat the warning.
        if (Edit("edtLogoMarca")->isModified()) {
            Edit("edtLogoMarca")->setModified(false);
            avisarLogoAusente();
        }
    });
    // The certificate is the company's A1 file from the company registry: shown, not chosen here.
    Edit("cbListaCertificados")->setReadOnly(true);
    Edit("cbListaCertificados")
        ->setToolTip(QStringLiteral("Apenas para as cidades que usam o certificado para assinar o arquivo"));
    // The city's service address in the environment chosen, where the program ships none.
    auto* endereco = new QLineEdit(w);
    endereco->setObjectName(QStringLiteral("EdtEnderecoServico"));
    endereco->setToolTip(
        QStringLiteral("Endereço do web service do provedor da cidade no ambiente escolhido"));
    edits_[endereco->objectName()] = endereco;
    f->addRow(QStringLiteral("Endereço do serviço"), endereco);
    // What the city's provider knows the company by, besides the certificate: built when the
    // city is known (Preparar), hidden for a provider that asks for none.
    gbCredenciais_ = new QGroupBox(QStringLiteral("Acesso ao provedor"), w);
    gbCredenciais_->setObjectName(QStringLiteral("gbCredenciais"));
    formCredenciais_ = new QFormLayout(gbCredenciais_);
    gbCredenciais_->hide();
    f->addRow(gbCredenciais_);
    auto* salvar = new QPushButton(QStringLiteral("Salvar"), w);
    salvar->setObjectName(QStringLiteral("btnSalvarConfig"));
    botoes_[salvar->objectName()] = salvar;
    f->addRow(salvar);
    return w;
}

// The memos are used by position as well as by name: 0 typed result, 1 formatted XML, 2 XML, 3
// CSV. mmXML is more than a display: it carries the document from one step to the next, so
// whatever is written there becomes the input of the next send, print or mail.
QWidget* TNFSEletronica::paginaRespostas()
{
    pcMensagens_ = new QTabWidget;
    pcMensagens_->setObjectName(QStringLiteral("pcMensagens"));
    const std::pair<const char*, const char*> memos[] = {
        {"mmTipado", "Resultado da operação (Campos Formatados)"},
        {"mmXMLFormatado", "XML Formatado"},
        {"mmXML", "XML"},
        {"mmCSV", "CSV"}};
    for (const auto& [nome, titulo] : memos) {
        auto* m = new QPlainTextEdit;
        m->setObjectName(QString::fromLatin1(nome));
        m->setReadOnly(true);
        memos_[QString::fromLatin1(nome)] = m;
        pcMensagens_->addTab(m, QString::fromUtf8(titulo));
    }
    // Only the typed result is offered as a tab; the other pages are shown by the steps that
    // fill them.
    for (int i = 1; i < pcMensagens_->count(); ++i)
        pcMensagens_->setTabVisible(i, false);
    return pcMensagens_;
}

QString TNFSEletronica::pastaSistema() const
{
    return ServicosDFeInstalados().PastaPrograma();
}

// A file that cannot be opened, an empty path among them, gives an empty text, just as an empty
// file does. The send methods hand the result straight to the reply readers, so a reply that was
// not logged reaches them as an empty reply.
QString TNFSEletronica::lerArquivo(const QString& caminho) const
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Loads the movement into emissao_ and copies it to the fields, the first step before Preparar.
// False means there is nothing to show: with a refusal text the clerk has been told why, without
// one the load stops silently. The movement window is already minimised by then, so the caller
// must still destroy the dialog to bring it back.
bool TNFSEletronica::MostrarNotaFiscal(QWidget* formMovimento, const QString& empresa, const QString& numero,
                                       const QString& clienteFantasia, const QString& ordem)
{
    clienteMovimento_ = clienteFantasia;
    numeroMovimento_ = numero;
    Edit("EdtEmpresa")->setText(empresa);
    formMovimento_ = formMovimento;
    if (formMovimento_)
        formMovimento_->showMinimized();
    QString recusa;
    if (!emissao_->Carregar(empresa, numero, clienteFantasia, recusa, ordem)) {
        if (!recusa.isEmpty())
            MostrarMensagem(usuarioNfse() + recusa, QStringLiteral("Atenção !!!"), QStringLiteral("OK"),
                            {.cor = Vermelho});
        return false;
    }
    const EmitenteNFSe& e = emissao_->Emitente;
    const TomadorNFSe& t = emissao_->Tomador;
    const MovimentoNFSe& m = emissao_->Movimento;
    // Pairs each field with the loaded value that fills it; for the issuer and the customer
    // lerDadosDaTela is the way back, so a field added to one table normally belongs in the other.
    // The issue date fills both EdtDataEmissao and EdtDataSaida, and EdtEmpresa, set from the
    // argument before the load, now takes the movement's own company.
    const std::pair<const char*, QString> valores[] = {{"edtEmitCNPJ", e.cnpj},
                                                       {"edtEmitInscricaoMunicipal", e.inscricaoMunicipal},
                                                       {"edtEmitInscricaoEstadual", e.inscricaoEstadual},
                                                       {"edtEmitRazao", e.razao},
                                                       {"edtEmitFantasia", e.fantasia},
                                                       {"edtEmitLogradouro", e.logradouro},
                                                       {"edtEmitNumero", e.numero},
                                                       {"edtEmitComp", e.complemento},
                                                       {"edtEmitBairro", e.bairro},
                                                       {"edtEmitCidade", e.cidade},
                                                       {"edtEmitUF", e.uf},
                                                       {"edtEmitCEP", e.cep},
                                                       {"edtEmitFone", e.fone},
                                                       {"edtEmitCodCidade", e.codigoCidade},
                                                       {"EdtEmitCodCNAE", e.codigoCnae},
                                                       {"EdtClienteCnpj", t.cnpj},
                                                       {"EdtClienteCpf", t.cpf},
                                                       {"EdtClienteRazaoSocial", t.razao},
                                                       {"EdtClienteFantasia", t.fantasia},
                                                       {"EdtClienteInscricaoEstadual", t.inscricaoEstadual},
                                                       {"EdtClienteInscricaoMunicipal", t.inscricaoMunicipal},
                                                       {"EdtClienteEndereco", t.endereco},
                                                       {"EdtClienteNumero", t.numero},
                                                       {"EdtClienteComplemento", t.complemento},
                                                       {"EdtClienteBairro", t.bairro},
                                                       {"EdtClienteCidade", t.cidade},
                                                       {"EdtClienteCodigoCidade", t.codigoCidade},
                                                       {"EdtClienteUf", t.uf},
                                                       {"EdtClienteCep", t.cep},
                                                       {"EdtClienteTelefone", t.telefone},
                                                       {"EdtClientePais", t.pais},
                                                       {"EdtClienteEmail", t.email},
                                                       {"EdtArquivo", m.tabela},
                                                       {"EdtArquivoDet", m.tabelaItens},
                                                       {"EdtOrdem", m.ordem},
                                                       {"EdtDataEmissao", m.dataEmissao},
                                                       {"EdtDataSaida", m.dataEmissao},
                                                       {"EdtAcrescimoTotal", m.acrescimo},
                                                       {"EdtNumeroNF", m.nf},
                                                       {"EdtCfop", m.cfop},
                                                       {"EdtNumeroDocumento", m.numero},
                                                       {"EdtEmpresa", m.empresa},
                                                       {"EdtRecno", m.recno},
                                                       {"EdtSerie", m.serie},
                                                       {"EdtNumeroCupom", m.cupom},
                                                       {"EdtNumeroRPS", m.rps},
                                                       {"EdtClienteProtocolo", m.protocolo}};
    for (const auto& [nome, valor] : valores)
        Edit(QString::fromLatin1(nome))->setText(valor);
    return true;
}

// Copies the issuer's and the customer's fields back into emissao_, so that what the clerk
// corrected on the screen is what gets issued. MontarTx2 is given only the settings and the time,
// so it must run after this. The movement's own fields are not read back here.
void TNFSEletronica::lerDadosDaTela()
{
    // A line break would end the TX2 line the value stands on.
    auto campo = [this](const char* nome) {
        // The breaks are removed without leaving a blank: "Rua A", a line break and "Sala 2" would
        // become "Rua ASala 2".
        return Edit(QString::fromLatin1(nome))->text().remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    };
    EmitenteNFSe& e = emissao_->Emitente;
    // Each pair holds the address of a member of the loaded record and the field it is read from;
    // the loops below write through those pointers into emissao_ itself, not into a copy.
    const std::pair<QString*, const char*> emitente[] = {{&e.cnpj, "edtEmitCNPJ"},
                                                         {&e.inscricaoMunicipal, "edtEmitInscricaoMunicipal"},
                                                         {&e.inscricaoEstadual, "edtEmitInscricaoEstadual"},
                                                         {&e.razao, "edtEmitRazao"},
                                                         {&e.fantasia, "edtEmitFantasia"},
                                                         {&e.logradouro, "edtEmitLogradouro"},
                                                         {&e.numero, "edtEmitNumero"},
                                                         {&e.complemento, "edtEmitComp"},
                                                         {&e.bairro, "edtEmitBairro"},
                                                         {&e.cidade, "edtEmitCidade"},
                                                         {&e.uf, "edtEmitUF"},
                                                         {&e.cep, "edtEmitCEP"},
                                                         {&e.fone, "edtEmitFone"},
                                                         {&e.codigoCidade, "edtEmitCodCidade"},
                                                         {&e.codigoCnae, "EdtEmitCodCNAE"}};
    TomadorNFSe& t = emissao_->Tomador;
    const std::pair<QString*, const char*> tomador[] = {
        {&t.cnpj, "EdtClienteCnpj"},
        {&t.cpf, "EdtClienteCpf"},
        {&t.razao, "EdtClienteRazaoSocial"},
        {&t.fantasia, "EdtClienteFantasia"},
        {&t.inscricaoEstadual, "EdtClienteInscricaoEstadual"},
        {&t.inscricaoMunicipal, "EdtClienteInscricaoMunicipal"},
        {&t.tipoEndereco, "EdtClienteTipoEndereco"},
        {&t.endereco, "EdtClienteEndereco"},
        {&t.numero, "EdtClienteNumero"},
        {&t.complemento, "EdtClienteComplemento"},
        {&t.bairro, "EdtClienteBairro"},
        {&t.cidade, "EdtClienteCidade"},
        {&t.codigoCidade, "EdtClienteCodigoCidade"},
        {&t.uf, "EdtClienteUf"},
        {&t.cep, "EdtClienteCep"},
        {&t.telefone, "EdtClienteTelefone"},
        {&t.pais, "EdtClientePais"},
        {&t.email, "EdtClienteEmail"}};
    for (const auto& [valor, nome] : emitente)
        *valor = campo(nome);
    for (const auto& [valor, nome] : tomador)
        *valor = campo(nome);
}

// Collects the settings as they stand on the screen, saved or not. Preparar, the save and the TX2
// conversion all read through it, so a changed combo counts in the next conversion even without
// "Salvar".
ConfiguracaoNFSe TNFSEletronica::ConfiguracaoDaTela() const
{
    ConfiguracaoNFSe c;
    c.natureza = Combo("cbNaturezaTrib")->currentText();
    c.regime = Combo("cbRegEspTrib")->currentText();
    c.tipo = Combo("cbTipoTrib")->currentText();
    c.incentivo = Combo("cbIncCultural")->currentText();
    c.iss = Combo("cbIssRetido")->currentText();
    c.codigoTributacao = Edit("EdtCodigoTributacaoMunicipio")->text();
    c.enviarEmail = ckbEnviarEmailPDF_->isChecked();
    c.certificado = Edit("cbListaCertificados")->text();
    c.logo = Edit("edtLogoMarca")->text();
    c.cidade = Edit("edtEmitCidade")->text();
    // checkedId is -1 while no button is checked; max turns that into 0, the first button, so a
    // negative id is never stored.
    c.ambiente = std::max(0, Grupo("rgTipoAmb")->checkedId());
    c.tipoEnvio = std::max(0, Grupo("rgTipoEnvio")->checkedId());
    c.impressao = std::max(0, Grupo("rgImpressao")->checkedId());
    return c;
}

// Puts saved settings on the screen. Preparar calls it before it looks up the city and before it
// reads the environment, since both may change here.
void TNFSEletronica::mostrarConfiguracao(const ConfiguracaoNFSe& c)
{
    const std::pair<const char*, QString> combos[] = {{"cbNaturezaTrib", c.natureza},
                                                      {"cbRegEspTrib", c.regime},
                                                      {"cbTipoTrib", c.tipo},
                                                      {"cbIncCultural", c.incentivo},
                                                      {"cbIssRetido", c.iss}};
    for (const auto& [nome, valor] : combos) {
        // An empty saved value leaves the combo as it is instead of clearing it.
        if (valor.isEmpty())
            continue;
        QComboBox* cb = Combo(QString::fromLatin1(nome));
        // The match covers the whole text and ignores case. A saved text that is no longer in the
        // list gives -1, which leaves the combo empty, so for the three required combos GerarTx2
        // asks again.
        cb->setCurrentIndex(cb->findText(valor, Qt::MatchFixedString));
    }
    if (!c.codigoTributacao.isEmpty())
        Edit("EdtCodigoTributacaoMunicipio")->setText(c.codigoTributacao);
    ckbEnviarEmailPDF_->setChecked(c.enviarEmail);
    // The city of the settings takes precedence over the one loaded with the issuer, and the
    // lookup in the locals file then goes by it.
    if (!c.cidade.isEmpty())
        Edit("edtEmitCidade")->setText(c.cidade);
    Edit("edtLogoMarca")->setText(c.logo);
    // A saved id with no button of its own, say 5 in a group of two, finds none and leaves the
    // group's choice untouched.
    auto marcar = [this](const char* nome, int id) {
        if (QAbstractButton* b = Grupo(QString::fromLatin1(nome))->button(id))
            b->setChecked(true);
    };
    marcar("rgTipoAmb", c.ambiente);
    marcar("rgTipoEnvio", c.tipoEnvio);
    marcar("rgImpressao", c.impressao);
}

// Hands the screen's data to the component. It runs in Preparar and again after a save, so the
// environment the component works in is the one chosen at those moments: clicking another
// environment without saving does not change where a lote is sent.
void TNFSEletronica::definirDiretorios()
{
    // The certificate reader may be an empty function; the screen then works with an empty
    // certificate instead of calling it.
    const CertificadoNFSe cert = certificado_ ? certificado_(Edit("EdtEmpresa")->text()) : CertificadoNFSe{};
    // The program's folder first; the settings file, when it names one ("DiretorioLogErro"), has
    // the last word.
    nfse_->setDiretorioLogErro(QDir(pastaSistema()).filePath(QStringLiteral("Bin/LogErro/")));
    const QString ini = QDir(pastaSistema()).filePath(QStringLiteral("nfseConfig.ini"));
    if (QFileInfo::exists(ini))
        nfse_->LoadConfig(QString());
    // From here on the screen's values are set after LoadConfig, so they replace whatever the
    // settings file brought for the same properties. The CNPJ goes in as digits only:
    // "12.345.678/0001-95" becomes "12345678000195".
    nfse_->CNPJ = SomenteNumeros(Edit("edtEmitCNPJ")->text()).trimmed();
    nfse_->InscricaoMunicipal = Edit("edtEmitInscricaoMunicipal")->text();
    nfse_->Ambiente = Grupo("rgTipoAmb")->checkedId() == 0 ? akProducao : akHomologacao;
    // Without a certificate file for the company nothing is set, and the component keeps the path
    // and password it already has, those of the settings file if it loaded any.
    if (!cert.arquivo.isEmpty()) {
        nfse_->setCaminhoCertificado(cert.arquivo);
        nfse_->setSenhaCertificado(cert.senha);
    }
    // An unknown city is not passed on, so the component keeps its previous one; GerarTx2 stops on
    // the empty name before a number is assigned.
    if (!cidadeSelecionada_.isEmpty())
        nfse_->setCidade(cidadeSelecionada_);
    // Keeps the path of the last log only when that log is a reply: each log reported first
    // empties logResposta_, and only a name containing "resposta" fills it again. The send methods
    // read this path right after the proxy returns, before another operation can replace it. The
    // captured screen owns the component.
    nfse_->OnLog = [this](const QString& nome, const QString&, const QString& arquivo) {
        logResposta_.clear();
        if (nome.contains(QStringLiteral("resposta"), Qt::CaseInsensitive))
            logResposta_ = arquivo;
    };
}

// Only informs; the callers decide what follows. Preparar goes on, so the settings can still be
// seen, while GerarTx2 stops.
void TNFSEletronica::avisarCidadeAusente()
{
    MostrarMensagem(usuarioNfse() + QStringLiteral(", a cidade ") + Edit("edtEmitCidade")->text().trimmed() +
                        QStringLiteral(" - ") + Edit("edtEmitUF")->text().trimmed() +
                        QStringLiteral(" da empresa não consta no arquivo de cidades da NFS-e (") +
                        ArquivoNFSeDaLoja(pastaSistema(), QStringLiteral("nfseLocais.ini")) +
                        QStringLiteral("). Inclua a cidade com o padrão do seu provedor para emitir NFS-e."),
                    QStringLiteral("Atenção"), QStringLiteral("OK"), {.cor = Amarelo});
}

// Rebuilds the credential fields for the provider of the current city. It needs definirDiretorios
// to have run, because the city set there decides which layout CarregarCidade loads, and the
// layout's name decides which credentials are asked for.
void TNFSEletronica::montarCredenciais()
{
    for (auto& [nome, edit] : credenciais_)
        formCredenciais_->removeRow(edit);
    // removeRow has just deleted the line edits, so the list holds dangling pointers until it is
    // cleared; nothing may read credenciais_ between the two steps.
    credenciais_.clear();
    QStringList nomes;
    try {
        nfse_->CarregarCidade();
        nomes = CredenciaisDoLayout(nfse_->ConfiguracoesWebService.CollectionName);
    } catch (const std::exception&) {
        // A city the settings cannot load asks for nothing here; the first operation says why.
    }
    const CredenciaisNFSe gravadas = emissao_->LerCredenciais(Edit("EdtEmpresa")->text());
    for (const QString& nome : nomes) {
        auto* e = new QLineEdit(gbCredenciais_);
        e->setObjectName(QStringLiteral("EdtCredencial") + nome);
        if (CredencialSecreta(nome))
            e->setEchoMode(QLineEdit::Password);
        // Saved values are matched to the fields by name without regard to case. A saved name the
        // layout does not ask for is left out, and a field with no saved value stays empty for the
        // clerk to fill.
        for (const CredencialNFSe& c : gravadas)
            if (c.nome.compare(nome, Qt::CaseInsensitive) == 0)
                e->setText(c.valor);
        formCredenciais_->addRow(nome, e);
        credenciais_.emplace_back(nome, e);
    }
    gbCredenciais_->setVisible(!credenciais_.empty());
}

// Returns one entry for each field on the screen, in the order shown, including those left blank.
// For a provider that asks for nothing the list is empty.
CredenciaisNFSe TNFSEletronica::CredenciaisDaTela() const
{
    CredenciaisNFSe r;
    for (const auto& [nome, edit] : credenciais_)
        r.push_back({nome, edit->text()});
    return r;
}

// Looks a field up by its credential name, ignoring case, and gives null when the provider has no
// such field. credenciaisValidas uses the result without a test because the name it passes comes
// from this same list.
QLineEdit* TNFSEletronica::Credencial(const QString& nome) const
{
    for (const auto& [n, edit] : credenciais_)
        if (n.compare(nome, Qt::CaseInsensitive) == 0)
            return edit;
    return nullptr;
}

// Builds the text of extra parameters that goes with each proxy operation: the credentials first,
// then the synchronous mark. The separator is added only when something comes before it, so
// without credentials the result is exactly "EnvioSincrono=true". Recife's layout reads that mark
// during the conversion to choose the mapping of its synchronous request.
QString TNFSEletronica::extras(bool sincrono) const
{
    QString r = ExtrasDasCredenciais(CredenciaisDaTela());
    if (sincrono)
        r += (r.isEmpty() ? QString() : QStringLiteral(";")) + QStringLiteral("EnvioSincrono=true");
    return r;
}

// The extras text separates its parts with semicolons, so a value holding one would be read as two
// parameters. It therefore has to pass before the credentials are saved or an invoice is
// generated; an empty answer from CredencialRecusada means no value was refused.
bool TNFSEletronica::credenciaisValidas()
{
    const QString recusada = CredencialRecusada(CredenciaisDaTela());
    if (recusada.isEmpty())
        return true;
    MostrarMensagem(usuarioNfse() + QStringLiteral(", o campo ") + recusada +
                        QStringLiteral(" do acesso ao provedor não pode conter ponto e vírgula (;)."),
                    QStringLiteral("Atenção"), QStringLiteral("OK"), {.cor = Vermelho});
    // The settings page is brought to the front before the focus is set, since a field on a hidden
    // page cannot take the focus.
    page_->setCurrentIndex(1);
    Credencial(recusada)->setFocus();
    return false;
}

void TNFSEletronica::EscolherLogo()
{
    const QString atual = Edit("edtLogoMarca")->text();
    const QString arquivo =
        ChooseOpenFile(this, QStringLiteral("Selecione o Logo"), atual.isEmpty() ? pastaSistema() : atual,
                       QStringLiteral("Arquivos BMP (*.bmp);;Todos os Arquivos (*.*)"));
    if (arquivo.isEmpty())
        return;
    // setText updates the preview through textChanged but does not emit editingFinished, so the
    // check for a missing file is called explicitly on the next line. A cancelled dialog has
    // already returned, leaving the earlier logo in place.
    Edit("edtLogoMarca")->setText(arquivo);
    avisarLogoAusente();
}

// An empty path is no error, as the logo is optional. A path that names no file is reported but
// stays in the field.
void TNFSEletronica::avisarLogoAusente()
{
    const QString arquivo = Edit("edtLogoMarca")->text();
    if (arquivo.isEmpty() || QFileInfo(arquivo).isFile())
        return;
    MostrarMensagem(usuarioNfse() +
                        QStringLiteral(", a logomarca do emitente não foi encontrada no caminho ") + arquivo +
                        QStringLiteral(". Defina na configuração em (Logo emitente) a logomarca correta !!!"),
                    QStringLiteral("Sucesso !!!"), QStringLiteral("OK"));
}

// Readies the screen once MostrarNotaFiscal has filled it. The steps depend on one another: the
// settings may change the city, the city selects the provider, the component's files must be
// written before definirDiretorios loads them, and the credentials need the city loaded. False
// means the screen has already closed itself and must not be shown.
bool TNFSEletronica::Preparar()
{
    ConfiguracaoNFSe c = emissao_->LerConfiguracao(Edit("EdtEmpresa")->text());
    // A logo the settings name but the disk does not have is dropped, and said so.
    if (!c.logo.isEmpty() && !QFileInfo::exists(c.logo)) {
        const QString texto =
            QStringLiteral(", não foi encontrado o arquivo de logo difinido na configuração "
                           "para a nota fiscal, favor verificar!\r\nO caminho e arquivo "
                           "definido é ") +
            c.logo + QStringLiteral(", para evitar problemas o sistema irá deixar em branco!");
        // The activity log keeps the text without the user's name (the row names the user).
        GravarLog(QStringLiteral("NFE"), texto);
        MostrarMensagem(usuarioNfse() + texto, QStringLiteral("Atenção"), QStringLiteral("OK"),
                        {.cor = Amarelo});
        // The path is cleared both in this copy, so that mostrarConfiguracao does not show it, and
        // in the saved settings, so that the message does not return at the next opening.
        c.logo.clear();
        emissao_->LimparLogo(Edit("EdtEmpresa")->text());
    }
    mostrarConfiguracao(c);
    const CertificadoNFSe cert = certificado_ ? certificado_(Edit("EdtEmpresa")->text()) : CertificadoNFSe{};
    // Only the file name is shown, not its folder. The field also serves as the test for a
    // certificate further down: an empty path gives an empty name.
    Edit("cbListaCertificados")->setText(QFileInfo(cert.arquivo).fileName());
    const QString pasta = pastaSistema();
    // The certificate's name reaches the component's settings only here (the rewrite keeps it).
    bool componente = Edit("cbListaCertificados")->text().isEmpty() ||
                      GravarCertificadoComponenteNFSe(pasta, Edit("cbListaCertificados")->text());
    const QString locais = ArquivoNFSeDaLoja(pasta, QStringLiteral("nfseLocais.ini"));
    // The city as the locals file knows it, empty when the name and state are not found there. It
    // is looked up only here: a city edited later on the screen does not change the provider, not
    // even after a save, until the screen is opened again.
    cidadeSelecionada_ =
        CidadeDoArquivoLocais(locais, Edit("edtEmitCidade")->text(), Edit("edtEmitUF")->text());
    if (cidadeSelecionada_.isEmpty())
        avisarCidadeAusente();
    // An empty certificate name counts as success because there is nothing to write for it. If
    // writing the certificate failed, the short circuit skips this second write, and the one
    // failure message covers both.
    componente = componente && GravarDadosComponenteNFSe(pasta, emissao_->Emitente, ConfiguracaoDaTela(),
                                                         cidadeSelecionada_);
    // Without its settings file the component would run on whatever an earlier one left, or on
    // none: the screen says so and closes.
    if (!componente) {
        MostrarMensagem(usuarioNfse() + QStringLiteral(", ") + falhaArquivoComponente(pasta),
                        QStringLiteral("Atenção"), QStringLiteral("OK"), {.cor = Vermelho});
        // The opener sets WA_DeleteOnClose, and Qt defers that deletion to the event loop, so the
        // return after close() still runs on a live object.
        close();
        return false;
    }
    definirDiretorios();
    montarCredenciais();
    Edit("EdtEnderecoServico")
        ->setText(EnderecoServicoNFSe(pasta, cidadeSelecionada_, Grupo("rgTipoAmb")->checkedId() == 0));
    page_->setCurrentIndex(1);
    // A missing certificate is only a warning, because not every city signs with one.
    if (Edit("cbListaCertificados")->text().isEmpty())
        MostrarMensagem(usuarioNfse() +
                            QStringLiteral(", o cadastro da empresa não tem certificado A1; informe-o "
                                           "no cadastro da empresa para que seja possível gerar NFS-e."),
                        QStringLiteral("Atenção"), QStringLiteral("OK"), {.cor = Amarelo});
    // A movement that already has both a number and a protocol is queried at once, so its XML is
    // in the memo for printing or mailing. This happens before the opener shows the dialog, and
    // the query's messages appear first.
    if (!Edit("EdtNumeroNF")->text().isEmpty() && !Edit("EdtClienteProtocolo")->text().isEmpty())
        Consultar();
    return true;
}

// Saves in an order that lets a refusal stop early: the checks first, then the service address,
// then the company's row, and last the component's files. A refused address therefore leaves the
// row as it was, while a failure in the files comes after the row is written, which is what its
// message says.
void TNFSEletronica::SalvarConfiguracao()
{
    if (!credenciaisValidas())
        return;
    // Kept encrypted in the company row: what it cannot hold whole is refused before anything is
    // written (it would be cut and read back as nothing).
    if (!CredenciaisCabem(CredenciaisDaTela())) {
        MostrarMensagem(usuarioNfse() + QStringLiteral(", o acesso ao provedor é longo demais para ser "
                                                       "guardado; confira os valores digitados."),
                        QStringLiteral("Atenção"), QStringLiteral("OK"), {.cor = Vermelho});
        return;
    }
    const bool producao = Grupo("rgTipoAmb")->checkedId() == 0;
    const QString endereco = Edit("EdtEnderecoServico")->text().trimmed();
    // An address typed for a city the locals file does not name is refused with its reason, not
    // dropped.
    if (endereco != EnderecoServicoNFSe(pastaSistema(), cidadeSelecionada_, producao)) {
        const QString recusa =
            GravarEnderecoServicoNFSe(pastaSistema(), cidadeSelecionada_, producao, endereco);
        if (!recusa.isEmpty()) {
            MostrarMensagem(usuarioNfse() + QStringLiteral(", ") + recusa + QStringLiteral("."),
                            QStringLiteral("Atenção"), QStringLiteral("OK"), {.cor = Vermelho});
            Edit("EdtEnderecoServico")->setFocus();
            return;
        }
    }
    // With no credential fields on the screen, because the provider asks for none or the city
    // could not be loaded, only the settings are written, and no empty list is passed to be stored
    // over earlier credentials.
    if (credenciais_.empty())
        emissao_->GravarConfiguracao(Edit("EdtEmpresa")->text(), ConfiguracaoDaTela());
    else
        emissao_->GravarConfiguracaoECredenciais(Edit("EdtEmpresa")->text(), ConfiguracaoDaTela(),
                                                 CredenciaisDaTela());
    const bool componente =
        GravarCertificadoComponenteNFSe(pastaSistema(), Edit("cbListaCertificados")->text()) &&
        GravarDadosComponenteNFSe(pastaSistema(), emissao_->Emitente, ConfiguracaoDaTela(),
                                  cidadeSelecionada_);
    // The component runs on its settings file: one that could not be written (no "Arquivos"
    // folder, a file the program may not write) is said so, never a success, and the screen
    // closes, as it does when the folder is missing at its opening.
    if (!componente) {
        MostrarMensagem(usuarioNfse() + QStringLiteral(", as configurações foram gravadas na empresa, mas ") +
                            falhaArquivoComponente(pastaSistema()),
                        QStringLiteral("Atenção"), QStringLiteral("OK"), {.cor = Vermelho});
        close();
        return;
    }
    // The component still holds the earlier values in memory; without this call the next send
    // would use the environment and the registration in force before the save.
    definirDiretorios();
    MostrarMensagem(usuarioNfse() + QStringLiteral(", configurações salvas com sucesso !!!"),
                    QStringLiteral("Sucesso !!!"), QStringLiteral("OK"), {.cor = Verde});
}

void TNFSEletronica::Sair()
{
    // Asked with "?", MostrarMensagem answers "SIM" for yes; whatever else comes back keeps the
    // window open. The other questions of the screen are read the same way.
    if (MostrarMensagem(
            usuarioNfse() + QStringLiteral(", deseja sair da nota fiscal eletrônica  de serviço?"),
            QStringLiteral("Responda-me"), QStringLiteral("?"), {.cor = Amarelo}) == QLatin1String("SIM"))
        close();
}

namespace {

// Colours the whole memo through its palette, so the colour stays until the next change: each step
// that writes to the formatted page sets its own, red for a failure and blue for a document or a
// protocol.
void corDoTexto(QPlainTextEdit* memo, const QColor& cor)
{
    QPalette p = memo->palette();
    p.setColor(QPalette::Text, cor);
    memo->setPalette(p);
}

} // namespace

// The three characters of "-1;" are cut off, so "-1;envio.xml" gives "envio.xml".
QString TNFSEletronica::arquivoDaResposta(const QString& resposta) const
{
    // The item answers "-1;" and its reply log; a bare "-1" (or nothing) leaves the log the
    // component reported last.
    return resposta.startsWith(QStringLiteral("-1;")) ? resposta.mid(3) : logResposta_;
}

// Only the formatted page receives the text; mmXML keeps whatever the failed step left there.
void TNFSEletronica::mostrarFalha(const QString& texto)
{
    corDoTexto(Memo("mmXMLFormatado"), Qt::red);
    Memo("mmXMLFormatado")->setPlainText(texto);
}

// Makes the text the current document in mmXML and shows a readable version beside it. Because
// mmXML feeds the later steps, calling this with a provider's reply replaces the document that was
// sent.
void TNFSEletronica::exibirXml(const QString& texto)
{
    Memo("mmXML")->setPlainText(texto);
    corDoTexto(Memo("mmXMLFormatado"), Qt::blue);
    QString formatado = TznCustomNFSe::ExtrairRetornoEscapado(texto);
    // Some answers are not XML, such as a "-1;" followed by a path; the formatter then throws and
    // the text is shown as it came, without indentation.
    try {
        formatado = FormatarXml(formatado);
    } catch (const std::exception&) {
    }
    Memo("mmXMLFormatado")->setPlainText(formatado);
}

// Validates the screen, secures the RPS number, converts the data to XML and, when enviar is true,
// also signs it. True means mmXML holds the document ready for the next step; false means the
// clerk has been told what is lacking or the conversion gave nothing. Errors the proxy throws pass
// through to GerarPrevia and GerarEEnviar, which report them.
bool TNFSEletronica::GerarTx2(bool enviar)
{
    // Answering no goes on without a logo; only a yes stops here and opens the settings page.
    if (Edit("edtLogoMarca")->text().isEmpty() &&
        MostrarMensagem(
            usuarioNfse() + QStringLiteral(", não foi definido Logo do Emitente. Deseja configurar agora ?"),
            QStringLiteral("Responda-me"), QStringLiteral("?"), {.cor = Amarelo}) == QLatin1String("SIM")) {
        page_->setCurrentIndex(1);
        return false;
    }
    const std::pair<const char*, const char*> exigidos[] = {
        {"cbTipoTrib", ", necessário informar qual Tipo de Tributação."},
        {"cbIssRetido", ", necessário informar se o ISS do RPS é retido."},
        {"cbIncCultural", ", necessário informar se o Prestador é Incentivador Cultural."}};
    for (const auto& [nome, texto] : exigidos) {
        if (Combo(QString::fromLatin1(nome))->currentText().isEmpty()) {
            MostrarMensagem(usuarioNfse() + QString::fromUtf8(texto), QStringLiteral("Atenção"),
                            QStringLiteral("OK"), {.cor = Vermelho});
            Combo(QString::fromLatin1(nome))->setFocus();
            return false;
        }
    }
    // A city the locals file lacks is no city at all: nothing is numbered or converted.
    if (cidadeSelecionada_.isEmpty()) {
        avisarCidadeAusente();
        return false;
    }
    if (!credenciaisValidas())
        return false;
    // From here the checks and the conversion use emissao_, not the fields, so the copy has to
    // come first.
    lerDadosDaTela();
    // The municipality where the service is taxed is the company's own: without its code the
    // provider would be told another city.
    if (emissao_->Emitente.codigoCidade.trimmed().isEmpty()) {
        MostrarMensagem(usuarioNfse() + QStringLiteral(", a cidade ") + emissao_->Emitente.cidade.trimmed() +
                            QStringLiteral(" - ") + emissao_->Emitente.uf.trimmed() +
                            QStringLiteral(" da empresa não tem o código do IBGE no cadastro de cidades. "
                                           "Informe o código para emitir NFS-e."),
                        QStringLiteral("Atenção"), QStringLiteral("OK"), {.cor = Vermelho});
        return false;
    }
    // A number the clerk typed is the RPS's, unless another movement has it.
    QString recusaRps;
    // Called after the other checks, so a form refused for a missing field or an unknown city does
    // not take a number. An empty result is a refusal, with its reason in recusaRps; otherwise the
    // number settled on goes back to the field. A preview takes this path too, so it also fixes
    // the movement's number.
    const QString rps = emissao_->GarantirRps(Edit("EdtNumeroRPS")->text(), recusaRps);
    if (rps.isEmpty()) {
        MostrarMensagem(usuarioNfse() + recusaRps, QStringLiteral("Atenção"), QStringLiteral("OK"),
                        {.cor = Vermelho});
        Edit("EdtNumeroRPS")->setFocus();
        return false;
    }
    Edit("EdtNumeroRPS")->setText(rps);
    const QString tx2 = emissao_->MontarTx2(ConfiguracaoDaTela(), QDateTime::currentDateTime());
    const QString arquivo = QDir(pastaSistema()).filePath(QStringLiteral("Arquivos/NivaroNFSe.tx2"));
    {
        // The file is a copy on disk for the user who runs the program; the conversion below works
        // from the text in memory, so it goes on even when the file cannot be written. The inner
        // block closes the file before the conversion starts.
        QFile f(arquivo);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate, QFile::ReadOwner | QFile::WriteOwner))
            f.write(tx2.toUtf8());
    }
    page_->setCurrentIndex(2);
    pcMensagens_->setCurrentIndex(0);
    // A failed conversion stops here: nothing is sent on whatever the XML memo held before.
    Memo("mmXML")->clear();
    // The synchronous mark is passed already at the conversion because the way of sending may
    // change the document itself, as in Recife, where a synchronous RPS is converted by another
    // mapping.
    const QString xml = proxy_->GerarXMLPorTX2(tx2, extras(Grupo("rgTipoEnvio")->checkedId() == 0));
    if (xml.trimmed().isEmpty())
        return false;
    exibirXml(xml);
    // At this point only an RPS exists, so the print mode goes back to the RPS; otherwise a
    // preview made after a query would still be printed as an invoice.
    Grupo("rgImpressao")->button(0)->setChecked(true);
    if (enviar) {
        // The signed document replaces the converted one in mmXML, and the send methods take it
        // from there. A preview skips this and shows the unsigned XML.
        exibirXml(proxy_->AssinarXML(xml, extras()));
        pcMensagens_->setCurrentIndex(1);
    }
    // Keeps a copy of the document as it stands now, signed when enviar is true. A copy that
    // cannot be written does not stop the issue.
    QFile copia(QDir(pastaSistema()).filePath(QStringLiteral("nfsetemp1.xml")));
    if (copia.open(QIODevice::WriteOnly | QIODevice::Truncate, QFile::ReadOwner | QFile::WriteOwner))
        copia.write(Memo("mmXML")->toPlainText().toUtf8());
    return true;
}

// Generates, signs and sends in one go, then queries and mails when there is a protocol. The two
// ways of sending report errors differently: the asynchronous one shares the handler of the
// generation, the synchronous one has its own, whose message names the web service.
void TNFSEletronica::GerarEEnviar()
{
    // Asks about the environment held by the component, the one that will really be used, and not
    // about the radio button, which may have been clicked without saving.
    if (nfse_->Ambiente == akProducao &&
        MostrarMensagem(
            usuarioNfse() + QStringLiteral(", O componente está configurado para enviar em ambiente de "
                                           "produção, deseja continuar?"),
            QStringLiteral("Responda-me"), QStringLiteral("?"), {.cor = Amarelo}) != QLatin1String("SIM"))
        return;
    const bool sincrono = Grupo("rgTipoEnvio")->checkedId() == 0;
    try {
        if (!GerarTx2(true))
            return;
        if (!sincrono)
            enviarAssincrono();
    } catch (const EznException& e) {
        MostrarMensagem(usuarioNfse() + QStringLiteral(", erro ao tentar gerar NFS-e: ") + e.Mensagem(),
                        QStringLiteral("Atenção"), QStringLiteral("OK"), {.cor = Vermelho});
        return;
    }
    bool emitida = false;
    if (sincrono) {
        // Whatever fails while the invoice is asked for is the provider's side: said so, and the
        // screen stays as it is.
        try {
            // Stays false when the send fails or throws, so a protocol left by an earlier send is
            // still queried below.
            emitida = enviarSincrono();
        } catch (const SilentAbort&) {
            // This handler stands before the general one so that a silent abort leaves the method
            // without a message.
            throw;
        } catch (const std::exception& e) {
            MostrarMensagem(usuarioNfse() + QStringLiteral(", erro ao tentar gerar NFS-e: ") + MensagemDe(e) +
                                QStringLiteral(" (Servidor WebService)"),
                            QStringLiteral("Atenção"), QStringLiteral("OK"), {.cor = Vermelho});
        }
    }
    // A movement with a protocol (the lote just taken, or one an earlier send left on the row,
    // whichever way this send went) is queried (its failure is a message), then mailed either
    // way. An invoice the synchronous send has just returned is newer than that lote's: it is not
    // queried over, only mailed.
    if (!Edit("EdtClienteProtocolo")->text().isEmpty()) {
        if (!emitida)
            Consultar();
        EnviarEmail();
    }
}

// Sends the signed lote and keeps its protocol. Two sources are read: the proxy's answer decides
// between success and failure, while the reply log, parsed by the layout's own reader, supplies
// the status and reason shown to the clerk.
void TNFSEletronica::enviarAssincrono()
{
    const QString resposta = proxy_->Enviar(Memo("mmXML")->toPlainText(), extras());
    // From here mmXML holds the provider's answer and no longer the signed lote, so another
    // attempt has to go through GerarTx2 again.
    Memo("mmXML")->setPlainText(resposta);
    Memo("mmXMLFormatado")->clear();
    const QString texto = lerArquivo(logResposta_);
    const TznRetornoEnvio r =
        LerRetornoEnvio(LeitorDoLayout(nfse_->ConfiguracoesWebService.CollectionName), texto);
    Memo("mmCSV")->setPlainText(RetornoEnvioCsv(r));
    QPlainTextEdit* tipado = Memo("mmTipado");
    tipado->clear();
    const char* const status[] = {"Status: SUCESSO", "Status: EM PROCESSAMENTO", "Status: ERRO"};
    // The status indexes the array above: 0 is success, 1 still processing, 2 error. Another value
    // prints no status line and does not read past the array.
    if (r.Status >= 0 && r.Status <= 2)
        tipado->appendPlainText(QString::fromUtf8(status[r.Status]));
    tipado->appendPlainText(QStringLiteral("Motivo: ") + r.Motivo);
    tipado->appendPlainText(QStringLiteral("Protocolo: ") + r.Protocolo);
    // A failure is "-1", "-1;" with the reply log, "0" or nothing: only a real protocol is kept.
    const bool falhou = resposta.trimmed().isEmpty() || resposta.startsWith(QStringLiteral("-1")) ||
                        resposta.trimmed() == QStringLiteral("0");
    if (falhou) {
        Edit("EdtNumeroNF")->clear();
        // The provider's own log may still hold the protocol of a lote it took for later
        // processing (the send item judged the reply by a stricter rule): kept on the movement,
        // the lote is queried now and later. A protocol beside the provider's error messages is
        // a refused lote's, never kept: its issue date would shut out the next send's protocol.
        if (r.Status == 0 && !r.Protocolo.isEmpty()) {
            emissao_->GravarProtocolo(r.Protocolo, QDateTime::currentDateTime());
            Edit("EdtClienteProtocolo")->setText(r.Protocolo);
        }
        mostrarFalha(
            QStringLiteral("Envio de RPS sem sucesso. A resposta do servidor está gravada no arquivo de "
                           "log localizado em: ") +
            arquivoDaResposta(resposta));
        return;
    }
    emissao_->GravarProtocolo(resposta, QDateTime::currentDateTime());
    Edit("EdtClienteProtocolo")->setText(resposta);
    // The protocol stands in the number field until a query finds the invoice. consultarNota
    // relies on this: a number equal to the protocol means there is no invoice yet.
    Edit("EdtNumeroNF")->setText(resposta);
    corDoTexto(Memo("mmXMLFormatado"), Qt::blue);
    Memo("mmXMLFormatado")->setPlainText(QStringLiteral("Protocolo: ") + resposta);
    // Only the layouts that send through "EnviarLoteRPS" keep the print files' warning there; a
    // layout of its own model (São Paulo's "EnvioLoteRPS") has no such item, and the taken lote
    // must still be queried.
    TznCollection* colecao = nfse_->Colecao();
    // The item is looked for before it is fetched, and the cast gives null when it is of another
    // class; either way the warning is skipped and the method ends normally.
    auto* envio = colecao && colecao->GetItems().Existe(QStringLiteral("EnviarLoteRPS"))
                      ? dynamic_cast<TznItemSoapDescrito*>(&nfse_->ObterItem(QStringLiteral("EnviarLoteRPS")))
                      : nullptr;
    if (envio && !envio->Classificacao().Aviso.isEmpty())
        MostrarMensagem(usuarioNfse() +
                            QStringLiteral(", o lote foi enviado, mas os arquivos de impressão não "
                                           "foram gravados: ") +
                            envio->Classificacao().Aviso,
                        QStringLiteral("Atenção"), QStringLiteral("OK"), {.cor = Amarelo});
}

// Sends the signed document and expects the invoice in the same reply. True only when an invoice
// came back and was recorded; GerarEEnviar then skips the query. Errors thrown by the proxy are
// left to the caller.
bool TNFSEletronica::enviarSincrono()
{
    const QString resposta = proxy_->EnviarSincrono(Memo("mmXML")->toPlainText(), extras());
    exibirXml(resposta);
    Grupo("rgImpressao")->button(1)->setChecked(true);
    Memo("mmCSV")->clear();
    const TznRetornoNotas r = LerRetornoNotas(LeitorDoLayout(nfse_->ConfiguracoesWebService.CollectionName),
                                              lerArquivo(logResposta_));
    Memo("mmCSV")->setPlainText(RetornoNotasCsv(r));
    // False keeps mostrarNotas from writing a number into the field: the reply is shown first and
    // judged afterwards, and only an accepted one sets EdtNumeroNF.
    mostrarNotas(r, false);
    // One sign of failure is enough: a "-1" answer, status 1 or 2, or a reply without invoices.
    // The last test also protects the call to back() below, which needs at least one entry.
    if (resposta.startsWith(QStringLiteral("-1")) || r.Status == 1 || r.Status == 2 || r.Notas.empty()) {
        mostrarFalha(QStringLiteral("Envio de RPS no modo Síncrono sem sucesso. A resposta do servidor está "
                                    "gravada no arquivo de log localizado em: ") +
                     arquivoDaResposta(resposta));
        return false;
    }
    // The invoice came back at once: it is written now, as the query writes it after a lote.
    const QString numero = r.Notas.back().NumeroNfse;
    emissao_->GravarNotaSincrona(numero, QDateTime::currentDateTime());
    Edit("EdtNumeroNF")->setText(numero);
    return true;
}

// Writes the reply into the typed page. While the lote is processing, or after an error, it
// returns before the loop, so the number field keeps its earlier text. With consulta true each
// invoice writes its number to the field and the last one stays, the same one the synchronous send
// takes with back().
void TNFSEletronica::mostrarNotas(const TznRetornoNotas& r, bool consulta)
{
    QPlainTextEdit* t = Memo("mmTipado");
    t->clear();
    if (r.Status == 1) {
        t->appendPlainText(QStringLiteral("Status: EMPROCESSAMENTO"));
        return;
    }
    if (r.Status == 2) {
        t->appendPlainText(QStringLiteral("Status: ERRO"));
        t->appendPlainText(QStringLiteral("Motivo: ") + r.Motivo);
        return;
    }
    for (const TznNotaRetorno& n : r.Notas) {
        if (consulta)
            Edit("EdtNumeroNF")->setText(n.NumeroNfse);
        // The first row carries only its label, so its value is empty; each of the others becomes
        // one line of label and value, left bare when the provider gave nothing.
        const std::pair<const char*, QString> linhas[] = {{"Status: SUCESSO", {}},
                                                          {"CNPJ: ", n.Cnpj},
                                                          {"Inscricao Municipal: ", n.InscricaoMunicipal},
                                                          {"Serie do RPS: ", n.SerieRps},
                                                          {"Número do RPS: ", n.NumeroRps},
                                                          {"Número da NFS-e: ", n.NumeroNfse},
                                                          {"Data de Emissão: ", n.DataEmissao},
                                                          {"Código de Verificação: ", n.CodigoVerificacao},
                                                          {"Situação: ", n.Situacao},
                                                          {"Data De Cancelamento: ", n.DataCancelamento},
                                                          {"Chave de Cancelamento: ", n.ChaveCancelamento},
                                                          {"Tipo: ", n.Tipo},
                                                          {"Motivo: ", n.Motivo},
                                                          {"XML: ", n.Xml}};
        for (const auto& [rotulo, valor] : linhas)
            t->appendPlainText(QString::fromUtf8(rotulo) + valor);
        t->appendPlainText(QString());
        t->appendPlainText(QString(48, QLatin1Char('=')));
        t->appendPlainText(QString());
    }
}

// Asks for the lote by its protocol and decides by the number field whether an invoice exists. The
// proxy call stands outside the inner try, so its errors reach Consultar with their own text,
// while trouble in reading or showing the answer does not end the query.
void TNFSEletronica::consultarNota()
{
    const QString protocolo = Edit("EdtClienteProtocolo")->text();
    const QString resposta = proxy_->ConsultarLote(protocolo, extras());
    try {
        exibirXml(resposta);
        Grupo("rgImpressao")->button(1)->setChecked(true);
        // Here the answer itself is parsed, not the reply log as in the two send methods.
        const TznRetornoNotas r =
            LerRetornoNotas(LeitorDoLayout(nfse_->ConfiguracoesWebService.CollectionName), resposta);
        Memo("mmCSV")->setPlainText(RetornoNotasCsv(r));
        mostrarNotas(r, true);
    } catch (const std::exception&) {
    }
    const QString nf = Edit("EdtNumeroNF")->text();
    // After a send the field holds the protocol. With protocol 900 still in the field as 900, no
    // invoice was found and the error message follows; once the query has put 57 there, 57 is
    // recorded as the invoice number and the preview is offered.
    if (!nf.isEmpty() && nf != protocolo) {
        page_->setCurrentIndex(2);
        pcMensagens_->setCurrentIndex(3);
        emissao_->GravarNumeroNFSe(nf);
        if (MostrarMensagem(
                usuarioNfse() + QStringLiteral(", deseja visualizar a nota fiscal eletrônica de serviço?"),
                QStringLiteral("Responda-me"), QStringLiteral("?"), {.cor = Amarelo}) == QLatin1String("SIM"))
            VisualizarImpressao();
        return;
    }
    MostrarMensagem(usuarioNfse() + QStringLiteral(", erro ao consultar NFS-e para o protocolo de número: ") +
                        protocolo,
                    QStringLiteral("Atenção"), QStringLiteral("OK"), {.cor = Vermelho});
}

// The entry to the query for the button, for Preparar and for the end of a send. The component's
// errors become a message here instead of passing on, so GerarEEnviar reaches its mailing step
// even after a query that failed that way.
void TNFSEletronica::Consultar()
{
    if (Edit("EdtClienteProtocolo")->text().isEmpty()) {
        MostrarMensagem(usuarioNfse() +
                            QStringLiteral(" protocolo da nota no destinatário esta em branco impossivel "
                                           "fazer consulta !!!"),
                        QStringLiteral("Informativo"), QStringLiteral("OK"));
        return;
    }
    try {
        consultarNota();
    } catch (const EznException& e) {
        MostrarMensagem(usuarioNfse() +
                            QStringLiteral(", erro ao consultar NFS-e para o protocolo de número: ") +
                            Edit("EdtClienteProtocolo")->text() + QLatin1Char(' ') + e.Mensagem(),
                        QStringLiteral("Atenção"), QStringLiteral("OK"), {.cor = Vermelho});
    }
}

// Converts the movement without signing or sending it and offers the RPS for viewing. The checks
// are those of a real issue, so a movement that cannot be issued cannot be previewed either.
void TNFSEletronica::GerarPrevia()
{
    try {
        if (!GerarTx2(false))
            return;
    } catch (const EznException& e) {
        MostrarMensagem(usuarioNfse() + QStringLiteral(", erro ao tentar gerar NFS-e: ") + e.Mensagem(),
                        QStringLiteral("Atenção"), QStringLiteral("OK"), {.cor = Vermelho});
        return;
    }
    if (MostrarMensagem(usuarioNfse() + QStringLiteral(", deseja visualizar prévia do RPS? "),
                        QStringLiteral("Responda-me"), QStringLiteral("?"),
                        {.cor = Amarelo}) == QLatin1String("SIM"))
        VisualizarImpressao();
}

// The guard before printing or exporting: acao completes the sentence shown to the clerk. It tests
// only that mmXML is not blank, not that its text is valid XML.
bool TNFSEletronica::temXml(const QString& acao)
{
    if (!Memo("mmXML")->toPlainText().trimmed().isEmpty())
        return true;
    MostrarMensagem(usuarioNfse() +
                        QStringLiteral(" não existe nota gerada para este movimento. impossivel ") + acao +
                        QStringLiteral(" !!!"),
                    QStringLiteral("Informativo"), QStringLiteral("OK"));
    return false;
}

namespace {

// Gathers what printing, viewing and the PDF need from the screen's current state, so the three
// show the same document. Only button 1 selects the invoice; no choice at all counts as the RPS.
DadosImpressaoNFSe dadosImpressao(TNFSEletronica& tela)
{
    DadosImpressaoNFSe d;
    d.xml = tela.Memo("mmXML")->toPlainText();
    d.modo = tela.Grupo("rgImpressao")->checkedId() == 1 ? ModoImpressaoNFSe::NFSe : ModoImpressaoNFSe::RPS;
    d.logo = tela.Edit("edtLogoMarca")->text();
    // The layout's register pairs an invoice with the RPS it came from (the logged request).
    PrepararDadosDoLayoutNFSe(tela.Componente(), d, tela.Edit("edtEmitRazao")->text());
    return d;
}

} // namespace

void TNFSEletronica::Imprimir()
{
    if (!temXml(QStringLiteral("gerar Impressão")))
        return;
    // Straight to the default printer; a failure reaches the program's error box.
    if (!ImprimirNFSe(dadosImpressao(*this)))
        MostrarMensagem(usuarioNfse() +
                            QStringLiteral(", não foi possível imprimir a NFS-e na impressora padrão."),
                        QStringLiteral("Atenção"), QStringLiteral("OK"), {.cor = Vermelho});
}

void TNFSEletronica::VisualizarImpressao()
{
    // Viewing follows a query or a preview whose results already stand, so a failure here ends as
    // a message and does not undo or interrupt them.
    try {
        VisualizarNFSe(dadosImpressao(*this));
    } catch (const std::exception& e) {
        MostrarMensagem(usuarioNfse() +
                            QStringLiteral(", erro ao consultar NFS-e com o Protocolo de número: ") +
                            Edit("EdtClienteProtocolo")->text() + QLatin1Char(' ') +
                            QString::fromUtf8(e.what()) + QLatin1Char('.'),
                        QStringLiteral("Atenção"), QStringLiteral("OK"), {.cor = Vermelho});
    }
}

// Exports to the given path and returns it. A failure is thrown, and both callers catch it, so
// neither goes on to mail a PDF that was not made.
QString TNFSEletronica::gerarPdf(const QString& arquivo)
{
    ExportarPdfNFSe(dadosImpressao(*this), arquivo);
    return arquivo;
}

// Exports to a file the clerk chooses, with the city's name as the suggestion, and then mails it
// if the settings say so. The leading "::" on the mail call matters: inside the class the plain
// name would find this screen's own EnviarEmail.
void TNFSEletronica::GerarPdf()
{
    if (!temXml(QStringLiteral("gerar PDF")))
        return;
    const QString arquivo =
        ChooseSaveFile(this, QStringLiteral("Exportar"), nfse_->Cidade() + QStringLiteral(".pdf"),
                       QStringLiteral("Arquivos pdf (*.pdf)"));
    if (arquivo.isEmpty())
        return;
    try {
        gerarPdf(arquivo);
    } catch (const std::exception& e) {
        MostrarMensagem(usuarioNfse() + QStringLiteral(", erro ao gerar o PDF: ") +
                            QString::fromUtf8(e.what()),
                        QStringLiteral("Atenção"), QStringLiteral("OK"), {.cor = Vermelho});
        return;
    }
    if (!ckbEnviarEmailPDF_->isChecked())
        return;
    InputRequest pedido;
    pedido.title = QStringLiteral("Envio de Email");
    pedido.label = QStringLiteral("Informe o email destinatário");
    pedido.text = Edit("EdtClienteEmail")->text();
    // A cancelled box gives no value and an emptied one gives blanks; both end here with the PDF
    // already saved and nothing mailed.
    const auto destino = DialogService::current().input(pedido);
    if (!destino || destino->trimmed().isEmpty())
        return;
    // The PDF goes out through the program's own mail account (configgeral), never a built-in one.
    ::EnviarEmail({}, QStringLiteral("Nota Fiscal Eletrônica de Serviço"), destino->trimmed(), {},
                  QStringLiteral("Nota Fiscal Eletrônica de Serviço"), {}, Edit("EdtNumeroDocumento")->text(),
                  Edit("EdtEmpresa")->text(), {arquivo});
}

// Checks the address, the document and the mail account, turns the document into a PDF and page
// pictures, and hands these to the mail window. Each check that fails ends in its own message, so
// GerarEEnviar can call this after a send without testing anything beforehand.
void TNFSEletronica::EnviarEmail()
{
    if (Edit("EdtClienteEmail")->text().isEmpty()) {
        MostrarMensagem(usuarioNfse() + QStringLiteral(", o e-mail do destinatário não está configurado. "),
                        QStringLiteral("Atenção"), QStringLiteral("OK"), {.cor = Amarelo});
        return;
    }
    // Writes mmXML back unchanged but renews the formatted page, so an error text left there gives
    // way to the document about to be mailed.
    exibirXml(Memo("mmXML")->toPlainText());
    // An invoice number and a protocol are both required, so an RPS that was only previewed is not
    // mailed.
    if (Memo("mmXML")->toPlainText().isEmpty() || Edit("EdtNumeroNF")->text().isEmpty() ||
        Edit("EdtClienteProtocolo")->text().isEmpty()) {
        MostrarMensagem(usuarioNfse() +
                            QStringLiteral(" não existe nota gerada para este movimento. impossivel enviar "
                                           "e-mail !!!"),
                        QStringLiteral("Informativo"), QStringLiteral("OK"));
        return;
    }
    const ContaEmail conta = LerContaEmail();
    // The password is tested without trimming, unlike the other account fields: one made of blanks
    // counts as filled in.
    if (conta.conta.trimmed().isEmpty() || conta.senha.isEmpty() || conta.servidor.trimmed().isEmpty() ||
        conta.porta.trimmed().isEmpty() || conta.protocolo.trimmed().isEmpty()) {
        MostrarMensagem(usuarioNfse() +
                            QStringLiteral(", preencha os dados de E-mail na configuração geral do sistema."),
                        QStringLiteral("Atenção"), QStringLiteral("OK"), {.cor = Amarelo});
        return;
    }
    const QDir pasta(pastaSistema());
    const QString pdf = pasta.filePath(QStringLiteral("pdfrel.pdf"));
    // The file name is fixed, so the PDF of the previous invoice is removed first and cannot be
    // taken for this one if the export writes nothing.
    QFile::remove(pdf);
    try {
        gerarPdf(pdf);
    } catch (const std::exception& e) {
        MostrarMensagem(usuarioNfse() + QStringLiteral(", erro ao gerar o PDF: ") +
                            QString::fromUtf8(e.what()),
                        QStringLiteral("Atenção"), QStringLiteral("OK"), {.cor = Vermelho});
        return;
    }
    // The pages as pictures in the body: the pictures of a longer earlier document go first.
    auto figura = [&](int n) {
        // The page number is padded to three digits: 1 gives "p001pdfrel.jpg" and 12 gives
        // "p012pdfrel.jpg". The pattern has to match the names the conversion below gives its
        // pictures, as the pages are found again only by these names.
        return pasta.filePath(QStringLiteral("p%1pdfrel.jpg").arg(n, 3, 10, QLatin1Char('0')));
    };
    // Removes pages from the first up to the first gap. If an earlier document had five pages and
    // this one has two, pages 3 to 5 would otherwise still be there and be collected below as part
    // of this invoice.
    for (int n = 1; QFile::exists(figura(n)); ++n)
        QFile::remove(figura(n));
    PdfParaJpg(pdf, pasta.filePath(QStringLiteral("pdfrel.jpg")), QStringLiteral("150x150"));
    QStringList imagens;
    for (int n = 1; QFile::exists(figura(n)); ++n)
        imagens << figura(n);
    // The mail is composed in the program's e-mail window, where the clerk sees the pages and
    // sends them (or not): after a query that found the lote still in process the pages are the
    // provider's answer, not the invoice.
    for (const char* velha : {"webrelt.htm", "webrel.htm"})
        QFile::remove(CaminhoSistema(QString::fromLatin1(velha)));
    despacho::GravarPaginasEmail(imagens);
    // An existing mail window is reused and its fields are overwritten; a new one is created only
    // when there is none.
    TFormEmailEnviar* janela = FormEmailEnviar ? FormEmailEnviar.data() : new TFormEmailEnviar;
    janela->EdDestino->setPlainText(Edit("EdtClienteEmail")->text());
    janela->Assunto->setText(QStringLiteral("Nota Fiscal Eletrônica de Serviço"));
    janela->ImageFilesMemo = imagens;
    janela->Referencia1 = Edit("EdtNumeroDocumento")->text();
    janela->Referencia2 = Edit("EdtEmpresa")->text();
    // Comes last because the recipient, the subject, the pictures and the references have to be in
    // the window before the mail is composed.
    janela->CriarEmailUnico(CaminhoSistema(QStringLiteral("webmail.htm")),
                            CaminhoSistema(QStringLiteral("webxml.htm")));
}

// Registers how the program opens the "NFS-e" window. The certificate reader is captured by value,
// so it outlives this call and each screen opened later receives its own copy.
void RegistrarJanelasNFSe(LeitorCertificadoNFSe certificado)
{
    RegistrarAbridorDocumento(QStringLiteral("NFS-e"), [certificado](const PedidoDocumento& p) {
        // Only one screen is kept open: an earlier one is closed before the next is created, so
        // two do not work on a movement side by side.
        if (telaNfseAberta())
            telaNfseAberta()->close();
        auto* tela = new TNFSEletronica(certificado);
        // Set before the movement is loaded, so each early exit below frees the screen just by
        // closing it, and the destructor then restores the movement window.
        tela->setAttribute(Qt::WA_DeleteOnClose);
        telaNfseAberta() = tela;
        if (!tela->MostrarNotaFiscal(p.formulario, p.empresa, p.registro, p.cliente, p.ordem)) {
            tela->close();
            return;
        }
        // On false Preparar has already closed the screen, so unlike the refused load above there
        // is no close here.
        if (!tela->Preparar())
            return;
        // open() returns at once, so the registered function ends while the screen stays up; its
        // lifetime then rests on WA_DeleteOnClose and not on this function.
        tela->open();
    });
}
