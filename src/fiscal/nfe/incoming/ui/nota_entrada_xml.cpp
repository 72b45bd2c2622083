/*
 * Runs the entry of a supplier's NF-e into purchases, from choosing or downloading an XML to
 * posting it as a stock movement. A file path reaches the screen from the file dialog, from a
 * download with the company's certificate or from the portal route, and the capture step then
 * loads it into the one NF-e component the form holds. That component is shared by preview,
 * download and capture, so each of them loads or configures what it needs before using it. Capture
 * checks the note, settles product associations and the financial question, posts, and only then
 * opens the size/colour grids. Options on the screen are kept in an INI file between uses.
 */
#include "fiscal/nfe/incoming/ui/nota_entrada_xml.h"

#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/services/movimento_lancado.h"
#include "core/services/progresso.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/dfe/ini_file.h"
#include "fiscal/dfe/issuing/config_fiscal.h"
#include "fiscal/dfe/servicos_dfe.h"
#include "fiscal/nfce/issuing/config_form_nfce.h"
#include "fiscal/nfe/incoming/associacao_codigos.h"
#include "fiscal/nfe/incoming/lancamento_compra.h"
#include "fiscal/nfe/incoming/nota_compra.h"
#include "fiscal/nfe/incoming/notas_destinadas.h"
#include "fiscal/nfe/incoming/ui/associa_codigos.h"
#include "fiscal/nfe/incoming/ui/consulta_portal.h"
#include "fiscal/nfe/incoming/ui/nfe_destinadas.h"
#include "platform/ui/dialog_service.h"
#include "products/ui/grid/grade_lancamento.h"
#include "tables/ui/tabelas_admin.h"
#include "widgets/screen_lists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The caption doubles as the tooltip when no hint is given, so a button whose caption says little,
// such as "...", should be given one. The parent widget owns the button and deletes it.
QPushButton* BotaoEntrada(QWidget* dono, const char* nome, const QString& texto, const QString& dica = {})
{
    auto* b = new QPushButton(texto, dono);
    b->setObjectName(nome);
    b->setToolTip(dica.isEmpty() ? texto : dica);
    return b;
}

} // namespace

// Builds the capture area and the hidden access key panel, connects the buttons, prepares the
// component and finally fills the options and companies. That last part has to stay at the end:
// LerDadosTela ticks widgets created above, and the event filter is installed on fields that must
// already exist.
TNotaEntradaXml::TNotaEntradaXml(QWidget* parent) : QDialog(parent)
{
    setObjectName("NotaEntradaXml");
    setWindowTitle("Entrada de nota pelo Xml - mod. 55");
    auto* raiz = new QVBoxLayout(this);
    auto* captura = new QFrame(this);
    captura->setObjectName("PnCapturaXml");
    auto* grade = new QGridLayout(captura);
    grade->addWidget(new QLabel("Captura para empresa", captura), 0, 0);
    CbEmpresa = new QComboBox(captura);
    CbEmpresa->setObjectName("CbEmpresa");
    grade->addWidget(CbEmpresa, 0, 1, 1, 2);
    grade->addWidget(new QLabel("Local e nome do XML", captura), 1, 0);
    EdNomeXml = new QLineEdit(captura);
    EdNomeXml->setObjectName("EdNomeXml");
    EdNomeXml->setReadOnly(true);
    grade->addWidget(EdNomeXml, 1, 1);
    BtCapturarXML = BotaoEntrada(captura, "BtCapturarXML", "...", "Selecionar o XML");
    grade->addWidget(BtCapturarXML, 1, 2);

    auto* busca = new QGroupBox(" Buscar produto no cadastro de estoque usando", captura);
    auto* buscaLayout = new QVBoxLayout(busca);
    // The search buttons share the group box as parent, which makes them mutually exclusive in Qt.
    // A new search mode has to be created through this helper, and also be added to OpcoesDaTela
    // and LerDadosTela, or it will neither be read nor restored.
    const auto radio = [&](const char* nome, const char* texto) {
        auto* r = new QRadioButton(QString::fromUtf8(texto), busca);
        r->setObjectName(nome);
        buscaLayout->addWidget(r);
        return r;
    };
    CkProdInterno = radio("CkProdInterno", "Código (cProd) do Xml no Código Interno");
    CkProdFabrica = radio("CkProdFabrica", "Código (cProd) do Xml no Código de Fábrica");
    CkFabricaEanInterno = radio("CkFabricaEanInterno", "Código Fabrica(cEAN) do Xml no Código Interno");
    CkFabricaEanFabrica = radio("CkFabricaEanFabrica", "Código Fabrica(cEAN) do Xml no Código de Fábrica");
    CkRelaciona = radio("CkRelaciona", "Lista de Relacionamento");
    grade->addWidget(busca, 2, 0, 1, 3);
    const auto caixa = [&](const char* nome, const char* texto, int linha) {
        auto* c = new QCheckBox(QString::fromUtf8(texto), captura);
        c->setObjectName(nome);
        grade->addWidget(c, linha, 0, 1, 3);
        return c;
    };
    CkUsarDetalhadaExistente =
        caixa("CkUsarDetalhadaExistente", "Preencher campo detalhada com o do cadastro de estoque", 3);
    CkDividirMVA = caixa("CkDividirMVA", "Dividir tag MVA por 100", 4);
    CkNoCadastroPreencherExtra1ComCprod =
        caixa("CkNoCadastroPreencherExtra1ComCprod",
              "No cadastro do item incluir no campo Extra1 o código(cProd) do xml", 5);

    auto* barra = new QHBoxLayout;
    BtSiga = BotaoEntrada(captura, "BtSiga", "Executar");
    BtSaida = BotaoEntrada(captura, "BtSaida", "Saída");
    BtOnLine = BotaoEntrada(
        captura, "BtOnLine", "Recuperar XML",
        "Recuperar XML, somente para emitente ou destinatário e no prazo determinado pela sefaz");
    btManifesto = BotaoEntrada(captura, "btManifesto", "Manif. Dest. - Conf. Operação");
    BtEditar = BotaoEntrada(captura, "BtEditar", "Ver todo o arquivo de relação");
    btnVisualizarNfe = BotaoEntrada(captura, "btnVisualizarNfe", "Danfe", "Visualizar o DANFE de um XML");
    // The order here is the one seen on screen. BtSaida was created second but is placed last, so
    // its position in the bar does not follow the order of creation.
    for (QPushButton* b : {BtSiga, BtOnLine, btManifesto, BtEditar, btnVisualizarNfe, BtSaida})
        barra->addWidget(b);
    grade->addLayout(barra, 6, 0, 1, 3);
    raiz->addWidget(captura);

    pnChaveAcesso = new QFrame(this);
    pnChaveAcesso->setObjectName("pnChaveAcesso");
    pnChaveAcesso->setFrameShape(QFrame::Box);
    auto* chave = new QGridLayout(pnChaveAcesso);
    chave->addWidget(new QLabel("Chave de acesso", pnChaveAcesso), 0, 0);
    EdtChaveDeAcesso = new QLineEdit(pnChaveAcesso);
    EdtChaveDeAcesso->setObjectName("EdtChaveDeAcesso");
    chave->addWidget(EdtChaveDeAcesso, 0, 1, 1, 2);
    chave->addWidget(new QLabel("Para este passo é necessário ter o Certificado configurado", pnChaveAcesso),
                     1, 0, 1, 3);
    // These two buttons have the key panel as parent, so choosing a download method does not
    // disturb the product search chosen in the other group.
    RbDowMetodoDireto = new QRadioButton("Usando certificado", pnChaveAcesso);
    RbDowMetodoDireto->setObjectName("RbDowMetodoDireto");
    RbDowMetodoDireto->setChecked(true);
    RbDowMetodoMontado = new QRadioButton("Sem Certificado", pnChaveAcesso);
    RbDowMetodoMontado->setObjectName("RbDowMetodoMontado");
    chave->addWidget(RbDowMetodoDireto, 2, 0);
    chave->addWidget(RbDowMetodoMontado, 2, 1);
    BtCapturarXmlCertificado = BotaoEntrada(pnChaveAcesso, "BtCapturarXmlCertificado", "Executar");
    BtSairChave = BotaoEntrada(pnChaveAcesso, "BtSairChave", "Saída");
    chave->addWidget(BtCapturarXmlCertificado, 3, 1);
    chave->addWidget(BtSairChave, 3, 2);
    // The panel stays out of sight until BtOnLine shows it; FecharPainelChave hides it again.
    pnChaveAcesso->hide();
    raiz->addWidget(pnChaveAcesso);

    connect(BtSiga, &QPushButton::clicked, this, [this] { SigaCapturaXmlClick(); });
    connect(BtSaida, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtCapturarXML, &QPushButton::clicked, this, [this] { CapturarXMLClick(); });
    connect(btnVisualizarNfe, &QPushButton::clicked, this, [this] { btnVisualizarNfeClick(); });
    connect(BtOnLine, &QPushButton::clicked, this, [this] {
        pnChaveAcesso->show();
        EdtChaveDeAcesso->setFocus();
    });
    // The execute button is enabled again on leaving, so the panel is usable the next time it
    // opens.
    connect(BtSairChave, &QPushButton::clicked, this, [this] {
        BtCapturarXmlCertificado->setEnabled(true);
        FecharPainelChave();
    });
    connect(BtCapturarXmlCertificado, &QPushButton::clicked, this,
            [this] { BtnCapturarXmlCertificadoClick(); });
    connect(btManifesto, &QPushButton::clicked, this,
            [this] { MostrarNfeDestinadas(CbEmpresa->currentText(), this); });
    connect(BtEditar, &QPushButton::clicked, this, [this] {
        // The table editor takes the screen: the entry waits minimised and comes back as it was.
        const Qt::WindowStates estado = windowState();
        showMinimized();
        AbrirEditorTabela("EditarCodOrigFornec", "M");
        setWindowState(estado);
    });

    ZEDiNFe1.Configuracoes().WebServices().setTimeOut(20000);
    // The callback holds a bare pointer to this form, which is why the destructor clears it.
    ZEDiNFe1.OnStatusChange = [this] { ZEDiNFe1StatusChange(ZEDiNFe1.Status()); };
    ZEDiNFeDANFeRL1.setZEDiNFe(&ZEDiNFe1);
    for (QWidget* w : std::initializer_list<QWidget*>{CbEmpresa, EdNomeXml, EdtChaveDeAcesso})
        w->installEventFilter(this);
    // The path must be set before LerDadosTela reads from it. GravarDadosTela writes to the same
    // file, and ConfigurarComponenteCaptura takes the decimal places from it.
    ArquivoOpcoes = ArquivoConfiguracaoNFCe();
    LerDadosTela();
    CarregarEmpresas();
}

// Members are destroyed after this body runs. Without clearing the callback, a status change
// raised while the component shuts down would call into a form already being torn down.
TNotaEntradaXml::~TNotaEntradaXml()
{
    ZEDiNFe1.OnStatusChange = nullptr;
}

// Paints the background of the three watched fields light yellow while they have the focus and
// white when they lose it. The event is passed on to QDialog afterwards, so the fields still
// handle their focus normally.
bool TNotaEntradaXml::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut) {
        auto* w = qobject_cast<QWidget*>(objeto);
        if (w == CbEmpresa || w == EdNomeXml || w == EdtChaveDeAcesso) {
            QPalette paleta = w->palette();
            paleta.setColor(QPalette::Base,
                            evento->type() == QEvent::FocusIn ? QColor(255, 255, 128) : QColor(Qt::white));
            w->setPalette(paleta);
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// Statuses count from 1 and the array from 0: status 4 reads textos[3], "Consultando NFe...".
// Anything outside 1 to 7 gives an empty text, which the caller takes as nothing to show. Adding a
// text means raising the upper limit as well.
QString TNotaEntradaXml::TextoStatusComponente(int status)
{
    static const char* const textos[] = {
        "Verificando Status do servico...", "Enviando dados da NFe...",
        "Recebendo dados da NFe...",        "Consultando NFe...",
        "Enviando cancelamento de NFe...",  "Enviando pedido de Inutilização...",
        "Consultando Recibo de Lote..."};
    return status >= 1 && status <= 7 ? QString::fromUtf8(textos[status - 1]) : QString();
}

void TNotaEntradaXml::ZEDiNFe1StatusChange(int status)
{
    // The idle state closes the notice; the states without a text leave it as it is.
    if (status == 0)
        MostrarAlerta({}, 0);
    else if (const QString texto = TextoStatusComponente(status); !texto.isEmpty())
        MostrarAlerta(texto, 0);
    // Paints at once instead of queueing the update, since a queued one would wait for the event
    // loop and a request that blocks would hold it back.
    repaint();
}

// Opens the entry as a modal window and returns its dialog result, which is Accepted once a
// purchase has been posted. The caller, when there is one, waits minimised and gets back the exact
// window state it had, for instance maximised. A null caller is accepted.
int TNotaEntradaXml::NotaEletronicaCompra(QWidget* chamador)
{
    const Qt::WindowStates estado = chamador ? chamador->windowState() : Qt::WindowNoState;
    if (chamador)
        chamador->showMinimized();
    TNotaEntradaXml janela;
    const int resultado = ExecModal(janela);
    if (chamador)
        chamador->setWindowState(estado);
    return resultado;
}

// Gives the path without creating the folder; CapturarXMLClick creates it before opening its file
// dialog there.
QString TNotaEntradaXml::PastaXmlCompra()
{
    return QDir(PastaPrograma()).filePath("nfe/XmlCompra");
}

void TNotaEntradaXml::CarregarEmpresas()
{
    CarregarCombo(CbEmpresa, ConexaoRede(), "empresa", "Descricao", {}, {}, true, true);
}

// Reads the search mode as a chain of choices ending in the internal code, so that mode also
// applies if no button is ticked. LerDadosTela makes the opposite translation and has the same
// fallback; the two must be changed together.
OpcoesCaptura TNotaEntradaXml::OpcoesDaTela() const
{
    OpcoesCaptura o;
    o.busca = CkProdFabrica->isChecked()         ? BuscaProduto::CodigoFabrica
              : CkFabricaEanInterno->isChecked() ? BuscaProduto::EanInterno
              : CkFabricaEanFabrica->isChecked() ? BuscaProduto::EanFabrica
              : CkRelaciona->isChecked()         ? BuscaProduto::Relacionamento
                                                 : BuscaProduto::CodigoInterno;
    o.usarDetalhadaExistente = CkUsarDetalhadaExistente->isChecked();
    o.dividirMVA = CkDividirMVA->isChecked();
    o.extra1ComCprod = CkNoCadastroPreencherExtra1ComCprod->isChecked();
    return o;
}

void TNotaEntradaXml::GravarDadosTela()
{
    // The capture goes on with the options on the screen; only keeping them for next time failed.
    if (!GravarOpcoesCaptura(ArquivoOpcoes, OpcoesDaTela()))
        MostrarMensagem(NomeUsuario + ", não foi possível gravar as opções da captura no arquivo " +
                            ArquivoOpcoes + ", elas não ficarão guardadas para a próxima vez!",
                        "Atenção", "OK", {.cor = Amarelo});
}

// Puts the stored options on the screen. Ticking the one matching radio button is enough, because
// its exclusive group unticks the others.
void TNotaEntradaXml::LerDadosTela()
{
    const OpcoesCaptura o = LerOpcoesCaptura(ArquivoOpcoes);
    CkUsarDetalhadaExistente->setChecked(o.usarDetalhadaExistente);
    CkDividirMVA->setChecked(o.dividirMVA);
    CkNoCadastroPreencherExtra1ComCprod->setChecked(o.extra1ComCprod);
    QRadioButton* marcado = o.busca == BuscaProduto::CodigoFabrica    ? CkProdFabrica
                            : o.busca == BuscaProduto::EanInterno     ? CkFabricaEanInterno
                            : o.busca == BuscaProduto::EanFabrica     ? CkFabricaEanFabrica
                            : o.busca == BuscaProduto::Relacionamento ? CkRelaciona
                                                                      : CkProdInterno;
    marcado->setChecked(true);
}

// The text is joined directly to the user's name, so it has to begin with its own punctuation, as
// in ", selecione uma empresa para continuar!". Messages that come from the purchase checks are
// shown this way too. A null focus widget leaves the focus where it is.
void TNotaEntradaXml::Recusar(const QString& texto, QWidget* foco)
{
    MostrarMensagem(NomeUsuario + texto, "Atenção", "OK", {.cor = Vermelho});
    if (foco)
        foco->setFocus();
}

// Does not touch the execute button: the paths that disabled it enable it again before coming
// here.
void TNotaEntradaXml::FecharPainelChave()
{
    pnChaveAcesso->hide();
    EdNomeXml->setFocus();
}

// Only puts the chosen path in the field; the XML is not opened until SigaCapturaXmlClick runs.
// Cancelling the file dialog keeps the path that was there.
void TNotaEntradaXml::CapturarXMLClick()
{
    if (CbEmpresa->currentText().trimmed().isEmpty()) {
        Recusar(", selecione uma empresa para continuar!", CbEmpresa);
        return;
    }
    // Creates missing parent folders too, and does nothing harmful when the folder already exists.
    QDir().mkpath(PastaXmlCompra());
    const QString arquivo = ChooseOpenFile(this, "Selecione a NFE de compra", PastaXmlCompra(),
                                           "Arquivos XML (*.XML *.xml);;Todos os Arquivos (*.*)");
    if (arquivo.isEmpty())
        return;
    EdNomeXml->setText(arquivo);
    EdNomeXml->setFocus();
}

// Previews any chosen XML without needing a company and without changing the path to be captured.
// It loads the note into the same component as the capture, which is why SigaCapturaXmlClick loads
// its own file again instead of relying on what is in memory.
void TNotaEntradaXml::btnVisualizarNfeClick()
{
    const QString arquivo = ChooseOpenFile(this, "Selecione a NFE de compra", PastaXmlCompra(),
                                           "Arquivos XML (*.XML *.xml);;Todos os Arquivos (*.*)");
    if (arquivo.isEmpty())
        return;
    QString erro;
    if (!CarregarNotaCompra(ZEDiNFe1, arquivo, erro)) {
        MostrarMensagem(NomeUsuario + ", " + erro + " !!!", "Atenção", "OK", {.cor = Vermelho});
        return;
    }
    if (ZEDiNFe1.DANFE())
        ZEDiNFe1.NotasFiscais.Imprimir();
    else
        MostrarMensagem("Componente DANFE não associado.", "Atenção", "OK", {.cor = Vermelho});
}

// Prepares the component for a download under the company selected now. It runs before each
// certificate download because the company or the key may have changed since the last one. General
// values are set first and the company's own are loaded at the end, so moving that last call up
// would let the defaults overwrite them.
void TNotaEntradaXml::ConfigurarComponenteCaptura()
{
    const QString empresa = CbEmpresa->currentText();
    ZEDiNFe1.Configuracoes().WebServices().setUF(
        BuscarCampo("empresa", ConexaoRede(), "descricao", empresa, "siglaestado").toUpper());
    // The DANFE's decimal places of quantities and unit prices, from the company's section of the
    // program's INI (at least 0 and 2).
    IniFile ini(ArquivoOpcoes);
    ini.Carregar();
    // The company's description is the section name in the INI, so the places are looked up under
    // the text shown in the combo.
    ZEDiNFeDANFeRL1.CasasDecimais.setqCom(CasasQtdeNFCe(ini.LerTexto(empresa, "casasqtde")));
    ZEDiNFeDANFeRL1.CasasDecimais.setvUnCom(CasasVendaNFCe(ini.LerTexto(empresa, "casasvenda")));
    // The key goes through ChaveDoId here as in the download itself, so blanks typed between its
    // groups do not shift the position where the model is read.
    DefinirModeloPelaChave(ChaveDoId(EdtChaveDeAcesso->text()));
    // The component's log, events, voidings and notes go to the program's NF-e folder, and the
    // download asks as a normal emission; the company's settings loaded below may say otherwise.
    const QString pastaNFe = QDir(PastaPrograma()).filePath("nfe");
    TArquivosConfNFe& arquivos = ZEDiNFe1.Configuracoes().Arquivos();
    arquivos.setPathSalvar(pastaNFe);
    arquivos.PathEvento = pastaNFe;
    arquivos.PathInu = pastaNFe;
    arquivos.PathNFe = pastaNFe;
    ZEDiNFe1.Configuracoes().Geral().FormaEmissao = teNormal;
    // The certificate of a company chosen before goes first: a company without one of its own
    // must never ask the authority under another company's.
    TCertificadosConf& certificado = ZEDiNFe1.Configuracoes().Certificados();
    ZEDiNFe1.SSL().DescarregarCertificado();
    certificado.setDadosPFX({});
    certificado.setArquivoPFX({});
    certificado.setNumeroSerie({});
    certificado.setSenha({});
    CarregarCertificadoEmpresa(empresa, ZEDiNFe1);
}

// Chooses layout version, schema folder and document model for the key. Positions count from 0, so
// mid(20, 2) takes the two characters after the first twenty: "55" there selects NF-e and "65"
// NFC-e. An empty key counts as NF-e. A key too short to reach that place yields no match and
// keeps the current model.
void TNotaEntradaXml::DefinirModeloPelaChave(const QString& chave)
{
    TGeralConfNFe& geral = ZEDiNFe1.Configuracoes().Geral();
    geral.VersaoDF = nfe::ve400;
    // The schemas the program downloads beside it when they are there whole, else the set it
    // ships with, as the other NF-e screens take them.
    const QString baixados = CaminhoSistema("schemas/ve400");
    // A missing file reports size 0, so an absent schema and an empty one, as a broken download
    // might leave, both lead to the shipped set.
    ZEDiNFe1.Configuracoes().Arquivos().setPathSchemas(
        QFileInfo(QDir(baixados).filePath(QStringLiteral("leiauteNFe_v4.00.xsd"))).size() > 0
            ? baixados
            : PastaConjuntoSchemas(QStringLiteral("nfe-PL_010_V1.30")));
    // The model sits in the key's 21st and 22nd places; a key of another model leaves it as it was.
    const QString modelo = chave.mid(20, 2);
    if (chave.isEmpty() || modelo == "55")
        geral.setModeloDF(nfe::moNFe);
    else if (modelo == "65")
        geral.setModeloDF(nfe::moNFCe);
    ZEDiNFeDANFeRL1.setZEDiNFe(&ZEDiNFe1);
}

// Fetches the XML for a typed access key in one of two ways. With the certificate, the file is
// downloaded and its path filled in, and the user starts the capture afterwards. Without it, the
// portal window is used and the capture starts by itself.
void TNotaEntradaXml::BtnCapturarXmlCertificadoClick()
{
    const QString empresa = CbEmpresa->currentText().trimmed();
    // Disabled so a second click cannot start another download while this one is running. Every
    // way out of the method must enable it again, the early returns included.
    BtCapturarXmlCertificado->setEnabled(false);
    if (empresa.isEmpty()) {
        MostrarMensagem("Selecione uma empresa antes de continuar!", "Atenção", "OK", {.cor = Vermelho});
        BtCapturarXmlCertificado->setEnabled(true);
        pnChaveAcesso->hide();
        CbEmpresa->setFocus();
        return;
    }
    // The key as typed, blanks and case aside: its digits and the letters of an alphanumeric CNPJ.
    const QString chave = ChaveDoId(EdtChaveDeAcesso->text());
    if (chave.isEmpty()) {
        MostrarMensagem("Favor preencher a chave de acesso!", "Atenção", "OK", {.cor = Vermelho});
        BtCapturarXmlCertificado->setEnabled(true);
        EdtChaveDeAcesso->setFocus();
        return;
    }
    if (RbDowMetodoDireto->isChecked()) {
        ConfigurarComponenteCaptura();
        // The download asks on behalf of the selected company, so its CNPJ is read from the
        // company table and not from the key, whose CNPJ belongs to the issuer.
        const QString cnpj = BuscarCampo("empresa", ConexaoRede(), "descricao", empresa, "cnpj");
        const DownloadPorChave d = BaixarXmlPorChave(ZEDiNFe1, cnpj, chave, PastaXmlCompra());
        if (d.baixado) {
            MostrarMensagem("Arquivo baixado para o seguinte caminho: " + d.arquivo, "Sucesso", "OK",
                            {.cor = Verde});
            EdNomeXml->setText(d.arquivo);
        } else {
            // A specific reason, when the download gives one, is shown before the general notice,
            // so the user may see two messages for one failure.
            if (!d.mensagem.isEmpty())
                MostrarMensagem(d.mensagem, "Atenção", "OK", {.cor = Amarelo});
            MostrarMensagem(
                "Não foi possível baixar o XML! Lembre-se de que o fornecimento do XML é do seu fornecedor!",
                "Atenção", "OK", {.cor = Vermelho});
        }
        BtCapturarXmlCertificado->setEnabled(true);
        FecharPainelChave();
        return;
    }
    BtCapturarXmlCertificado->setEnabled(true);
    RecuperarXmlPortal(chave, PastaXmlCompra() + "/", this);
    // The path is built from the key and not returned by the portal step, so the name must match
    // the file saved there. If the file cannot be loaded, SigaCapturaXmlClick says so and the form
    // stays open.
    EdNomeXml->setText(QDir(PastaXmlCompra()).filePath(chave + ".XML"));
    FecharPainelChave();
    // Comes last because a successful capture closes the dialog.
    SigaCapturaXmlClick();
}

namespace {

// Each posted item whose product has a size/colour grid has its quantity distributed over the
// grid's cells: the grid opens until it is done, or the user leaves it and takes on, in the
// activity log, to complete it by editing the item in the movement. The purchase is posted first
// (no window waits while its unit holds the rows).
void DistribuirGradesCompra(const ResultadoCompraXml& r, const QString& empresa)
{
    for (const ItemGradeCompraXml& item : r.itensGrade) {
        QString situacao = QStringLiteral("0");
        // "0" means the grid was left undistributed. Answering "SIM" opens the same item's grid
        // again; any other answer records the pending work in the log and leaves this inner loop
        // only, so the next item still gets its grid.
        while (situacao == "0") {
            situacao = TGradeLancamento::AbrirCamposGrade(item.recnoItem, item.codigo, empresa, r.numero,
                                                          item.quantidade, QStringLiteral("2"), {});
            if (situacao != "0")
                break;
            if (MostrarMensagem(NomeUsuario + ", a grade não foi distribuída definida para este item! "
                                              "Deseja voltar e completar as informações da grade?",
                                "Responda", "?") == "SIM")
                continue;
            GravarLog(
                "Captura XML",
                "o usuário não continuou com o lançamento da grade, optou em editar o item no movimento "
                "para completar os dados da grade:\n\rEmpresa: " +
                    empresa + " Número do movimento: " + r.numero + "  Código: " + item.codigo +
                    "  Descrição: " + item.descricao + "\n\rChave da nota de entrada: " + r.chave);
            MostrarMensagem(NomeUsuario + ", foi registrado no log o seu comprometimento de completar o "
                                          "lançamento, editando o item para completar os dados da grade !!! "
                                          "Tecle (Enter)",
                            "Atenção", "OK");
            break;
        }
    }
}

} // namespace

// Carries out the whole capture in order: save options, check company and path, load the XML,
// verify the purchase, associate products when that search mode is chosen, ask about the bills,
// post, and distribute the grids. A refusal at any step before posting returns with the window
// still open, so the user can correct the entry and run it again.
void TNotaEntradaXml::SigaCapturaXmlClick()
{
    // Saved before the checks, so the choices are kept even when the capture is then refused.
    GravarDadosTela();
    const QString empresa = CbEmpresa->currentText().trimmed();
    if (empresa.isEmpty()) {
        Recusar(", selecione uma empresa para continuar!", CbEmpresa);
        return;
    }
    if (EdNomeXml->text().trimmed().isEmpty()) {
        Recusar(", defina primeiro o XML pra capturar !!!", EdNomeXml);
        return;
    }
    QString erro;
    if (!CarregarNotaCompra(ZEDiNFe1, EdNomeXml->text().trimmed(), erro)) {
        Recusar(", o XML não pode ser capturado: " + erro + " !!!", EdNomeXml);
        return;
    }
    PedidoCompraXml pedido;
    pedido.empresa = empresa;
    pedido.opcoes = OpcoesDaTela();
    // A first check made before the user is asked for anything: a purchase that would be refused
    // should not cost the work of associating its products. An empty message means it may go on.
    ResultadoCompraXml previo = VerificarCompraXml(ZEDiNFe1, pedido);
    if (!previo.mensagem.isEmpty()) {
        // The check names the field to correct as text. "CbEmpresa" sends the focus to the
        // company; any other value, an empty one included, sends it to the XML path.
        Recusar(previo.mensagem, previo.foco == "CbEmpresa" ? static_cast<QWidget*>(CbEmpresa) : EdNomeXml);
        return;
    }
    // This is a reference into the component's list, not a copy, and it is read again after the
    // association window closes. Loading another note into ZEDiNFe1 between here and the last use
    // would leave it pointing at the wrong or a destroyed note.
    const nfe::TNFe& nota = ZEDiNFe1.NotasFiscais[0].NFe;
    if (pedido.opcoes.busca == BuscaProduto::Relacionamento) {
        const QString fornecedor = ChaveFornecedor(Texto(nota.Emit.CNPJCPF));
        // The tax regime code comes from the fiscal settings of the buying company, not from the
        // supplier's data in the XML.
        const QString crt =
            PrimeiroCampoSql("select configfiscal.crt from configfiscal inner join empresa on "
                             "empresa.recno=configfiscal.id_empresa and empresa.descricao=" +
                                 ColocarAspas(empresa),
                             ConexaoRede());
        PrepararAssociacao(nota, empresa, fornecedor, crt);
        // The association takes the screen: the capture waits minimised and comes back after it.
        const Qt::WindowStates estado = windowState();
        // showMinimized would make a hidden form appear, so the state is changed and restored only
        // when the form is on screen.
        const bool visivel = isVisible();
        if (visivel)
            showMinimized();
        TFormAssociaCod associacao(this);
        const bool concluiu = associacao.AssociarProdutos(ZEDiNFe1, empresa, EdNomeXml->text(),
                                                          pedido.opcoes.extra1ComCprod, fornecedor);
        if (visivel)
            setWindowState(estado);
        // Counted before the blank associations are cleared, so that the clean-up cannot alter the
        // count. The clean-up runs whether the user finished or gave up.
        const bool faltam = ItensSemAssociacao(empresa, fornecedor) > 0;
        LimparAssociacoesVazias();
        // Both conditions are needed: a window closed as finished may still have left items
        // without a product. The capture then stops without posting, and the user can start it
        // again.
        if (!concluiu || faltam)
            return;
    }
    // The question is asked only for notes that carry instalments. With none, the request keeps
    // its default for the financial part.
    if (nota.Cobr.dup.Count() > 0)
        pedido.incluirFinanceiro =
            MostrarMensagem(NomeUsuario + ", Deseja incluir o financeiro em contas à pagar "
                                          "referênte a esta nota?",
                            "Responda-me", "?") == "SIM";
    const ResultadoCompraXml r = LancarCompraXml(ZEDiNFe1, pedido);
    // Success is judged by the outcome and not by an empty message, unlike the earlier check.
    // Nothing below may run for a purchase that was not posted, since the grids and the notice
    // need its movement number.
    if (r.desfecho != DesfechoCompraXml::Lancada) {
        Recusar(r.mensagem, r.foco == "CbEmpresa" ? static_cast<QWidget*>(CbEmpresa) : EdNomeXml);
        return;
    }
    // Leaving a grid unfinished here does not undo the purchase; it is already posted, and the
    // pending item is noted in the log.
    DistribuirGradesCompra(r, empresa);
    MostrarMensagem(NomeUsuario + ", Arquivo XML incluido no movimento de estoque/Compra com o número [" +
                        r.numero + "]!",
                    "Sucesso", "OK", {.cor = Verde});
    BtOnLine->setEnabled(true);
    // The documents screen that opened the entry shows the new purchase.
    AvisarMovimentoLancado(r.numero);
    // Closes the form with Accepted, the result NotaEletronicaCompra hands to its caller. The
    // grids and the success message come earlier because they belong to a form that is still open.
    accept();
}
