/*
 * Shows one window with two panels, the SAT settings and the log of a sale being sent, both
 * working on the same Emissao object. Settings are loaded from the file into Emissao.Config and
 * from there into the controls; on the way back the controls are copied into Emissao.Config, which
 * is then saved to the file or applied to the device. The constructor ties Emissao's callbacks to
 * the log and the status bar. Other code opens the window by the names registered at the end,
 * which must be registered first.
 */
#include "fiscal/sat/ui/form_sat_cfe.h"

#include "core/business/verificacao_sat_caixa.h"
#include "core/db/activity_log.h"
#include "core/db/qv_db.h"
#include "core/services/janelas_registradas.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "devices/pos_printer.h"
#include "fiscal/dfe/issuing/baixar_ibptax.h"
#include "fiscal/nfce/issuing/tributacao_nfce.h"
#include "fiscal/sat/issuing/verificacao_sat.h"
#include "fiscal/sat/ui/menu_nfce.h"
#include "fiscal/sat/ui/serial_sat_tela.h"
#include "platform/sql/connection.h"
#include "platform/ui/dialog_service.h"
#include "platform/widgets/application.h"
#include "widgets/screen_helpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTime>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <typeinfo>

namespace {

// Callers depend on the order of the items, because the settings keep the index and not the text.
QComboBox* ListaSat(QWidget* dono, const QStringList& itens)
{
    auto* c = new QComboBox(dono);
    c->addItems(itens);
    return c;
}

// QSpinBox pulls a value outside the range to the nearest limit: a stored cash desk number of 0
// shows as 1 in a box of 1 to 999, and the next save writes 1.
QSpinBox* NumeroSat(QWidget* dono, int minimo, int maximo)
{
    auto* s = new QSpinBox(dono);
    s->setRange(minimo, maximo);
    return s;
}

// segredo only hides the characters on the screen; text() still gives what was typed.
QLineEdit* TextoSat(QWidget* dono, bool segredo = false)
{
    auto* e = new QLineEdit(dono);
    if (segredo)
        e->setEchoMode(QLineEdit::Password);
    return e;
}

} // namespace

// Builds the panels, then connects the signals, then sets Emissao's callbacks. No settings are
// loaded here: LerConfiguracao must run before the controls are saved or applied, or their initial
// values would be taken as the settings.
TFormSatCFe::TFormSatCFe(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FormSatCFe"));
    // The openers at the end of the file create the form with new and keep no pointer to it, so
    // closing it has to free it as well.
    setAttribute(Qt::WA_DeleteOnClose);
    Paineis = new QStackedWidget(this);
    PnConfiguracao = new QWidget(Paineis);
    PnTrabalho = new QWidget(Paineis);
    Paineis->addWidget(PnConfiguracao);
    Paineis->addWidget(PnTrabalho);
    Status = new QStatusBar(this);
    // Two panels: the session of the last answer, and its return code (or the time of the last
    // save).
    LbSessaoStatus = new QLabel(Status);
    LbSessaoStatus->setObjectName(QStringLiteral("LbSessaoStatus"));
    LbRetornoStatus = new QLabel(Status);
    LbRetornoStatus->setObjectName(QStringLiteral("LbRetornoStatus"));
    Status->addWidget(LbSessaoStatus);
    Status->addWidget(LbRetornoStatus, 1);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Paineis);
    todo->addWidget(Status);

    // The settings panel.
    auto* paginas = new QTabWidget(PnConfiguracao);
    // Adds a tab and returns its form layout. The controls are created with PnConfiguracao as
    // parent, and Qt moves them to the tab's page when addRow places them.
    auto pagina = [&](const QString& titulo) {
        auto* p = new QWidget(paginas);
        paginas->addTab(p, titulo);
        return new QFormLayout(p);
    };
    QWidget* w = PnConfiguracao;
    CbEmpresa = new QComboBox(w);
    // The list is filled before currentTextChanged is connected further down, so the first company
    // added here doesn't start a load of its settings.
    try {
        const ResultSet r = QvDbGlobal().Tmp.query("select Descricao from tempempresav" + CodigoMaquina);
        for (const auto& l : r.rows)
            CbEmpresa->addItem(l[0].value_or(QString()));
    } catch (const SqlError&) {
        // A workstation whose companies table was not made yet lists none.
    }
    QFormLayout* sat = pagina(QStringLiteral("Dados SAT CFe"));
    // The index is stored as Modelo, and CbModeloChange turns the component's model back into an
    // index. The order must therefore follow the component's own numbering.
    CbModelo = ListaSat(w, {"satNenhum", "satDinamico_cdecl", "satDinamico_stdcall", "mfe_Integrador_XML"});
    EdArqLog = TextoSat(w);
    EdNomeDLL = TextoSat(w);
    EdCodigoAtivacao = TextoSat(w, true);
    EdCodigoUF = TextoSat(w);
    SeNumeroCaixa = NumeroSat(w, 1, 999);
    CbAmbiente = ListaSat(w, {"taProducao", "taHomologacao"});
    // 65001 is the code page number of UTF-8; the handlers below keep this box and CkUTF8 in step.
    SePaginaDeCodigo = NumeroSat(w, 0, 65001);
    CkUTF8 = new QCheckBox(QStringLiteral("UTF8"), w);
    EdVersao = TextoSat(w);
    CkFormatarXML = new QCheckBox(QStringLiteral("Formatar XML"), w);
    CkSalvarCFe = new QCheckBox(QStringLiteral("Salvar CFes"), w);
    CkSalvarCFeCanc = new QCheckBox(QStringLiteral("Salvar CFeCanc"), w);
    CkSalvarEnvio = new QCheckBox(QStringLiteral("Salvar Envio"), w);
    CkSepararPorCNPJ = new QCheckBox(QStringLiteral("Separar por CNPJ"), w);
    CkSepararPorMES = new QCheckBox(QStringLiteral("Separar por MES"), w);
    sat->addRow(QStringLiteral("Empresa"), CbEmpresa);
    BtCarregarConfig = new QPushButton(QStringLiteral("Carregar Configurações"), w);
    BtCarregarConfig->setObjectName(QStringLiteral("BtCarregarConfig"));
    sat->addRow(BtCarregarConfig);
    sat->addRow(QStringLiteral("Modelo"), CbModelo);
    sat->addRow(QStringLiteral("Arq.Log:"), EdArqLog);
    sat->addRow(QStringLiteral("Nome DLL"), EdNomeDLL);
    sat->addRow(QStringLiteral("Código de Ativação"), EdCodigoAtivacao);
    sat->addRow(QStringLiteral("Cód.UF"), EdCodigoUF);
    sat->addRow(QStringLiteral("Num.Caixa"), SeNumeroCaixa);
    sat->addRow(QStringLiteral("Ambiente"), CbAmbiente);
    sat->addRow(QStringLiteral("Pág.Código"), SePaginaDeCodigo);
    sat->addRow(CkUTF8);
    sat->addRow(QStringLiteral("Versão"), EdVersao);
    for (QCheckBox* c :
         {CkFormatarXML, CkSalvarCFe, CkSalvarCFeCanc, CkSalvarEnvio, CkSepararPorCNPJ, CkSepararPorMES})
        sat->addRow(c);
    // The MF-e's Integrador folders (model mfe_Integrador_XML).
    EdIntegradorInput = TextoSat(w);
    EdIntegradorOutput = TextoSat(w);
    sat->addRow(QStringLiteral("Pasta Input Integrador"), EdIntegradorInput);
    sat->addRow(QStringLiteral("Pasta Output Integrador"), EdIntegradorOutput);

    QFormLayout* emitente = pagina(QStringLiteral("Dados Emitente"));
    EdUF = TextoSat(w);
    EdCNPJ = TextoSat(w);
    EdIE = TextoSat(w);
    EdIM = TextoSat(w);
    // These four are for display only: LerConfiguracao fills them from the company's record and
    // controlesParaConfig does not read them back.
    for (QLineEdit* e : {EdUF, EdCNPJ, EdIE, EdIM}) {
        e->setReadOnly(true);
        e->setToolTip(QStringLiteral("Definido na tabela de empresas"));
    }
    // VerificarConfiguracaoSat tests the stored index against 0 for Simples Nacional, so the first
    // item must stay first.
    CbRegTributario = ListaSat(w, {"RTSimplesNacional", "RTRegimeNormal"});
    CbRegTribISSQN =
        ListaSat(w, {"RTISSMicroempresaMunicipal", "RTISSEstimativa", "RTISSSociedadeProfissionais",
                     "RTISSCooperativa", "RTISSMEI", "RTISSMEEPP", "RTISSNenhum"});
    CbIndRatISSQN = ListaSat(w, {"irSim", "irNao"});
    EdSerieNota = TextoSat(w);
    emitente->addRow(QStringLiteral("UF"), EdUF);
    emitente->addRow(QStringLiteral("CNPJ"), EdCNPJ);
    emitente->addRow(QStringLiteral("Insc.Estadual"), EdIE);
    emitente->addRow(QStringLiteral("Insc.Municipal"), EdIM);
    emitente->addRow(QStringLiteral("Regime Tributario"), CbRegTributario);
    emitente->addRow(QStringLiteral("Regime Trib. ISSQN"), CbRegTribISSQN);
    emitente->addRow(QStringLiteral("Ind.Rat.ISSQN"), CbIndRatISSQN);
    emitente->addRow(QStringLiteral("Série nota"), EdSerieNota);

    QFormLayout* swh = pagina(QStringLiteral("Dados Sw.House"));
    EdSwHCNPJ = TextoSat(w);
    // Filled from CnpjSoftwareHouseSat when settings are shown, and not copied back on saving.
    EdSwHCNPJ->setReadOnly(true);
    EdAssinatura = TextoSat(w);
    swh->addRow(QStringLiteral("CNPJ"), EdSwHCNPJ);
    swh->addRow(QStringLiteral("Assinatura Sw.House (344 caracteres)"), EdAssinatura);

    QFormLayout* rede = pagina(QStringLiteral("Rede"));
    // The indexes of this list and the next are used as numbers in mostrarCaixasRede and
    // redeParaComponente: here 1 is WIFI, and there 1 is PPPoE and 2 is IPFIX. A new item belongs
    // at the end.
    CbTipoInter = ListaSat(w, {"ETHE", "WIFI"});
    CbTipoLan = ListaSat(w, {"DHCP", "PPPoE", "IPFIX"});
    EdSSID = TextoSat(w);
    EdSenhaWifi = TextoSat(w, true);
    // The order must match the segs array in redeParaComponente, which is read with this index.
    CbSeg = ListaSat(w, {"NONE", "WEP", "WPA-PERSONAL", "WPA-ENTERPRISE"});
    EdLanIP = TextoSat(w);
    EdLanMask = TextoSat(w);
    EdLanGW = TextoSat(w);
    EdLanDNS1 = TextoSat(w);
    EdLanDNS2 = TextoSat(w);
    EdUsuarioPppoe = TextoSat(w);
    EdSenhaPppoe = TextoSat(w, true);
    // The index equals the digit in the text and goes to the component unchanged as the proxy
    // number.
    CbProxy = ListaSat(w, {"0= Não usa proxy", "1= Proxy com configuração", "2= Proxy transparente"});
    EdProxyIP = TextoSat(w);
    EdProxyUsuario = TextoSat(w);
    EdProxySenha = TextoSat(w, true);
    SeProxyPorta = NumeroSat(w, 0, 999999);
    rede->addRow(QStringLiteral("Tipo Rede"), CbTipoInter);
    rede->addRow(QStringLiteral("Tipo Rede"), CbTipoLan);
    rede->addRow(QStringLiteral("SSID:"), EdSSID);
    rede->addRow(QStringLiteral("Senha"), EdSenhaWifi);
    rede->addRow(QStringLiteral("Seg:"), CbSeg);
    rede->addRow(QStringLiteral("IP"), EdLanIP);
    rede->addRow(QStringLiteral("Mask"), EdLanMask);
    rede->addRow(QStringLiteral("Gateway"), EdLanGW);
    rede->addRow(QStringLiteral("DNS1"), EdLanDNS1);
    rede->addRow(QStringLiteral("DNS2"), EdLanDNS2);
    rede->addRow(QStringLiteral("Usuario"), EdUsuarioPppoe);
    rede->addRow(QStringLiteral("Senha"), EdSenhaPppoe);
    rede->addRow(QStringLiteral("Proxy"), CbProxy);
    rede->addRow(QStringLiteral("IP"), EdProxyIP);
    rede->addRow(QStringLiteral("Usuario"), EdProxyUsuario);
    rede->addRow(QStringLiteral("Senha"), EdProxySenha);
    rede->addRow(QStringLiteral("Porta"), SeProxyPorta);
    // Each kind of network shows the box of its own fields only: WiFi's for WIFI, PPPoE's and
    // IPFIX's for their kind of address.
    const auto mostrarCaixasRede = [this, rede] {
        const bool wifi = CbTipoInter->currentIndex() == 1;
        for (QWidget* c : std::initializer_list<QWidget*>{EdSSID, EdSenhaWifi, CbSeg})
            rede->setRowVisible(c, wifi);
        // DHCP, index 0, matches neither test below, so both groups are hidden for it.
        const int lan = CbTipoLan->currentIndex();
        for (QWidget* c : std::initializer_list<QWidget*>{EdUsuarioPppoe, EdSenhaPppoe})
            rede->setRowVisible(c, lan == 1);
        for (QWidget* c : std::initializer_list<QWidget*>{EdLanIP, EdLanMask, EdLanGW, EdLanDNS1, EdLanDNS2})
            rede->setRowVisible(c, lan == 2);
    };
    connect(CbTipoInter, &QComboBox::currentIndexChanged, this, mostrarCaixasRede);
    connect(CbTipoLan, &QComboBox::currentIndexChanged, this, mostrarCaixasRede);
    // Called once by hand because the signals fire only on a change, and both lists already stand
    // at index 0. Without it, all the boxes would show until the first choice.
    mostrarCaixasRede();

    QFormLayout* imp = pagina(QStringLiteral("Impressão"));
    CkUsarFortes = new QCheckBox(QStringLiteral("Usar Fortes"), w);
    CkUsarEscPos = new QCheckBox(QStringLiteral("Usar EscPOS"), w);
    SeLargura = NumeroSat(w, 0, 5000);
    SeMargemTopo = NumeroSat(w, 0, 100);
    SeMargemFundo = NumeroSat(w, 0, 100);
    SeMargemEsquerda = NumeroSat(w, 0, 100);
    SeMargemDireita = NumeroSat(w, 0, 100);
    CkPreview = new QCheckBox(QStringLiteral("Preview"), w);
    LbImpressora = new QLabel(w);
    // The index is stored as PosModelo, so reordering the list would change the printer model of
    // settings already saved.
    CbPosModelo = ListaSat(w, {"ppTexto", "ppEscPosEpson", "ppEscBematech", "ppEscDaruma", "ppEscVox",
                               "ppEscDiebold", "ppEscEpsonP2", "ppCustomPos", "ppEscPosStar", "ppEscZJiang",
                               "ppEscGPrinter", "ppEscDatecs", "ppEscSunmi", "ppExterno"});
    CbPorta = new QComboBox(w);
    // The user can type a port that the list doesn't offer, such as a shared printer on another
    // machine.
    CbPorta->setEditable(true);
    {
        QStringList portas;
        Emissao.PosPrinter().Device.AcharPortasSeriais(portas, 64);
        CbPorta->addItems(portas);
        CbPorta->addItems({"LPT1", "LPT2", "/dev/ttyS0", "/dev/ttyS1", "/dev/ttyUSB0", "/dev/ttyUSB1",
                           "\\\\localhost\\Epson", "c:\\temp\\ecf.txt", "/tmp/ecf.txt"});
    }
    BtSerial = new QPushButton(QStringLiteral("Serial"), w);
    BtSerial->setObjectName(QStringLiteral("BtSerial"));
    SeColunas = NumeroSat(w, 0, 999);
    SeEspacoLinhas = NumeroSat(w, 0, 255);
    SeLinhasEntreCupons = NumeroSat(w, 0, 255);
    CbPosPaginaDeCodigo = ListaSat(w, {"pcNone", "pc437", "pc850", "pc852", "pc860", "pcUTF8", "pc1252"});
    CkItemUmaLinha = new QCheckBox(QStringLiteral("Imprimir Item em 1 Linha"), w);
    CkCodigoEan = new QCheckBox(QStringLiteral("Usar codigo EAN Impresso"), w);
    CkCortarPapel = new QCheckBox(QStringLiteral("Cortar papel"), w);
    imp->addRow(CkUsarFortes);
    imp->addRow(CkUsarEscPos);
    imp->addRow(QStringLiteral("Largura"), SeLargura);
    imp->addRow(QStringLiteral("Topo"), SeMargemTopo);
    imp->addRow(QStringLiteral("Fundo"), SeMargemFundo);
    imp->addRow(QStringLiteral("Esquerda"), SeMargemEsquerda);
    imp->addRow(QStringLiteral("Direita"), SeMargemDireita);
    imp->addRow(CkPreview);
    imp->addRow(QStringLiteral("Definir Impressora"), LbImpressora);
    imp->addRow(QStringLiteral("Modelo"), CbPosModelo);
    imp->addRow(QStringLiteral("Porta"), CbPorta);
    imp->addRow(BtSerial);
    imp->addRow(QStringLiteral("Colunas"), SeColunas);
    imp->addRow(QStringLiteral("Espaços Linhas"), SeEspacoLinhas);
    imp->addRow(QStringLiteral("Linhas Pular"), SeLinhasEntreCupons);
    imp->addRow(QStringLiteral("Paginação Codigo"), CbPosPaginaDeCodigo);
    imp->addRow(CkItemUmaLinha);
    imp->addRow(CkCodigoEan);
    imp->addRow(CkCortarPapel);

    // The device's buttons on their pages.
    BtInicializar = new QPushButton(QStringLiteral("Inicializar SAT"), w);
    BtInicializar->setObjectName(QStringLiteral("BtInicializar"));
    sat->addRow(BtInicializar);
    BtVerLog = new QPushButton(QStringLiteral("..."), w);
    BtVerLog->setObjectName(QStringLiteral("BtVerLog"));
    sat->addRow(QStringLiteral("Arq.Log:"), BtVerLog);
    BtDefinirImpressora = new QPushButton(QStringLiteral("Definir Impressora"), w);
    BtDefinirImpressora->setObjectName(QStringLiteral("BtDefinirImpressora"));
    imp->addRow(BtDefinirImpressora);
    BtConfigurarRede = new QPushButton(QStringLiteral("Configurar Rede "), w);
    BtConfigurarRede->setObjectName(QStringLiteral("BtConfigurarRede"));
    rede->addRow(BtConfigurarRede);
    // The network XML last sent, as text.
    MemoXmlRede = new QPlainTextEdit(w);
    MemoXmlRede->setObjectName(QStringLiteral("MemoXmlRede"));
    MemoXmlRede->setReadOnly(true);
    pagina(QStringLiteral("XML Rede"))->addRow(MemoXmlRede);

    BtGravar = new QPushButton(QStringLiteral("Gravar"), w);
    BtGravar->setObjectName(QStringLiteral("BtGravarConfig"));
    auto* saida = new QPushButton(QStringLiteral("Saída"), w);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtGravar);
    botoes->addWidget(saida);
    auto* config = new QVBoxLayout(PnConfiguracao);
    config->addWidget(paginas);
    config->addLayout(botoes);

    // The work panel: the command log, and the XML texts as text.
    MemoLog = new QPlainTextEdit(PnTrabalho);
    MemoLog->setReadOnly(true);
    MemoXmlGerado = new QPlainTextEdit(PnTrabalho);
    MemoXmlRecebido = new QPlainTextEdit(PnTrabalho);
    MemoXmlGerado->setReadOnly(true);
    MemoXmlRecebido->setReadOnly(true);
    // These two are in no layout and stay hidden; EnviarVendaSat still puts the XML texts into
    // them.
    MemoXmlGerado->hide();
    MemoXmlRecebido->hide();
    auto* sair = new QPushButton(QStringLiteral("Sair"), PnTrabalho);
    sair->setObjectName(QStringLiteral("BtSairTrabalho"));
    auto* trabalho = new QVBoxLayout(PnTrabalho);
    trabalho->addWidget(new QLabel(QStringLiteral("SAT"), PnTrabalho));
    trabalho->addWidget(MemoLog);
    trabalho->addWidget(sair);

    connect(BtGravar, &QPushButton::clicked, this, [this] { BtGravarConfigClick(); });
    // This button loads the settings again even for the company already shown, which discards
    // edits not yet saved.
    connect(BtCarregarConfig, &QPushButton::clicked, this,
            [this] { LerConfiguracao(CbEmpresa->currentText()); });
    connect(saida, &QPushButton::clicked, this, &QWidget::close);
    connect(sair, &QPushButton::clicked, this, &QWidget::close);
    connect(BtSerial, &QPushButton::clicked, this, [this] { BtSerialClick(); });
    connect(BtInicializar, &QPushButton::clicked, this, [this] { BtInicializarClick(); });
    connect(BtVerLog, &QPushButton::clicked, this, [this] { BtVerLogClick(); });
    connect(BtDefinirImpressora, &QPushButton::clicked, this, [this] { BtDefinirImpressoraClick(); });
    connect(BtConfigurarRede, &QPushButton::clicked, this, [this] { BtConfigurarRedeClick(); });
    // activated fires only when the user picks an item. Setting the index from code, as
    // configParaControles does, therefore doesn't apply the settings to the device.
    connect(CbModelo, &QComboBox::activated, this, [this] { CbModeloChange(); });
    // Only a change to another company loads settings; an empty text or the company already loaded
    // is ignored.
    connect(CbEmpresa, &QComboBox::currentTextChanged, this, [this](const QString& e) {
        if (!e.isEmpty() && e != empresa_)
            LerConfiguracao(e);
    });
    // The two boxes work as a pair with one of them on. clicked is used because setChecked doesn't
    // emit it, so neither handler sets off the other.
    connect(CkUsarFortes, &QCheckBox::clicked, this, [this](bool v) {
        CkUsarEscPos->setChecked(!v);
        HabilitarOpcoesImpressao();
    });
    connect(CkUsarEscPos, &QCheckBox::clicked, this, [this](bool v) {
        CkUsarFortes->setChecked(!v);
        HabilitarOpcoesImpressao();
    });
    // Unticking sets the page to 0 only when it is 65001, so any other code page is left alone.
    connect(CkUTF8, &QCheckBox::clicked, this, [this](bool v) {
        if (v)
            SePaginaDeCodigo->setValue(65001);
        else if (SePaginaDeCodigo->value() == 65001)
            SePaginaDeCodigo->setValue(0);
    });
    // The box follows the number: 65001 ticks it and 1252 clears it. setChecked emits no clicked,
    // so the handler above doesn't run again.
    connect(SePaginaDeCodigo, &QSpinBox::valueChanged, this,
            [this](int pagina) { CkUTF8->setChecked(pagina == 65001); });
    // Index 0 means no proxy and greys out the four fields; both other choices enable them.
    connect(CbProxy, &QComboBox::currentIndexChanged, this, [this](int i) {
        for (QWidget* c :
             std::initializer_list<QWidget*>{EdProxyIP, EdProxyUsuario, EdProxySenha, SeProxyPorta})
            c->setEnabled(i != 0);
    });
    // Emissao reports its progress through callbacks: log lines are added to MemoLog, and each
    // answer puts its session and return code in the status bar.
    Emissao.Registrar = [this](const QString& linha) { MemoLog->appendPlainText(linha); };
    Emissao.AoResponder = [this](int sessao, int codigo) {
        LbSessaoStatus->setText("Sessão:" + QString::number(sessao));
        LbRetornoStatus->setText("Cod.Retorno:" + QString::number(codigo));
    };
    Emissao.AtualizarTributacao = [](const QString& empresa, const QString& numero) {
        AtualizarTributacaoItensVenda(empresa, numero);
    };
    Emissao.Montagem.BaixarTabela = [](const QString& uf) { BaixarTabelaIBPTax(uf); };
    // Lets the window repaint between the items of a long sale. Unlike the wait for the device
    // below, this also lets keys and clicks through.
    Emissao.Montagem.EntreItens = [] { QApplication::processEvents(); };
    // While the device thinks, the screens repaint; keys and clicks wait for its answer.
    Emissao.SAT.OnAguardarResposta = [] { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };

    // The system's look: scaled to the screen, the box being typed in painted pale yellow.
    AjustarTela(this);

    // Errors no handler caught, while the screen lives, are told and logged as the SAT's.
    tratadorAnterior_ = Application::setErrorHandler([](const QString& texto, const QString&) {
        // The handler receives only texts, so the exception being handled is thrown again to learn
        // its type. When there is none, or it isn't a std::exception, the log line keeps the word
        // "Exception".
        QString classe = QStringLiteral("Exception");
        try {
            if (std::current_exception())
                std::rethrow_exception(std::current_exception());
        } catch (const std::exception& e) {
            classe = QString::fromLatin1(typeid(e).name());
        } catch (...) {
        }
        MostrarMensagem(NomeUsuario + ", aconteceu um erro inesperado: \r\n" + texto.trimmed(), "Atenção",
                        "OK", {.cor = Amarelo, .tempo = 15});
        GravarLog("SAT-ERRO", classe + " - " + texto, NomeUsuario);
    });
}

// Puts back the handler that was in force before this form was created, so errors are no longer
// logged as the SAT's.
TFormSatCFe::~TFormSatCFe()
{
    Application::setErrorHandler(std::move(tratadorAnterior_));
}

// One button both starts and stops the device. Before a start the controls are applied, so the
// device runs with what is on the screen, even if it hasn't been saved.
void TFormSatCFe::BtInicializarClick()
{
    TZEDiSAT& sat = Emissao.SAT;
    if (sat.Inicializado()) {
        sat.DesInicializar();
    } else {
        AplicarConfiguracao();
        sat.Inicializar();
    }
    // The caption comes from the component's state and not from the branch taken, so a start that
    // leaves the device off still shows "Inicializar".
    BtInicializar->setText(sat.Inicializado() ? QStringLiteral("DesInicializar")
                                              : QStringLiteral("Inicializar"));
}

// Applies the new model as soon as it is chosen, together with the other controls, without saving.
void TFormSatCFe::CbModeloChange()
{
    TZEDiSAT& sat = Emissao.SAT;
    try {
        controlesParaConfig(Emissao.Config);
        Emissao.AplicarConfiguracao();
    } catch (const std::exception& e) {
        // On a failure the list and Config.Modelo both return to the model the component still
        // reports. If only the list went back, Emissao.Config would keep the refused model.
        // setCurrentIndex doesn't emit activated, so this handler isn't entered again.
        CbModelo->setCurrentIndex(int(sat.Modelo()));
        Emissao.Config.Modelo = int(sat.Modelo());
        MostrarMensagem(NomeUsuario + ", " + QString::fromUtf8(e.what()), "Atenção", "OK", {.cor = Vermelho});
    }
}

void TFormSatCFe::BtVerLogClick()
{
    // The name comes from the box and not from the loaded settings, so a name just typed is used
    // before it is saved.
    QDesktopServices::openUrl(QUrl::fromLocalFile(ArquivoLogSat(EdArqLog->text())));
}

void TFormSatCFe::BtDefinirImpressoraClick()
{
    const Qt::WindowFlags antes = windowFlags();
    const bool noTopo = antes.testFlag(Qt::WindowStaysOnTopHint);
    if (noTopo)
        setWindowFlag(Qt::WindowStaysOnTopHint, false);
    // The printer already named is set first, so that the dialog can start from it.
    QPrinter impressora;
    if (!LbImpressora->text().trimmed().isEmpty())
        impressora.setPrinterName(LbImpressora->text().trimmed());
    const bool escolheu =
        DialogService::current().choosePrinter(impressora, {QStringLiteral("Definir Impressora"), this});
    if (noTopo)
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Cancelling, or a choice without a name, leaves the label as it was. The new name reaches the
    // settings only when the controls are copied.
    if (escolheu && !impressora.printerName().isEmpty())
        LbImpressora->setText(impressora.printerName());
}

// Copies the network page into the component's own record and leaves Emissao.Config alone, so
// sending network settings to the device doesn't save them.
void TFormSatCFe::redeParaComponente()
{
    cfe::TRede& r = Emissao.SAT.Rede;
    r.tipoInter = CbTipoInter->currentIndex() == 1 ? cfe::infWIFI : cfe::infETHE;
    // Index 1 gives PPPoE and 2 gives IPFIX; anything else, including -1 for no selection, falls
    // back to DHCP.
    r.tipoLan = CbTipoLan->currentIndex() == 1   ? cfe::lanPPPoE
                : CbTipoLan->currentIndex() == 2 ? cfe::lanIPFIX
                                                 : cfe::lanDHCP;
    r.SSID = EdSSID->text();
    r.codigo = EdSenhaWifi->text();
    static const cfe::TSegSemFio segs[] = {cfe::segNONE, cfe::segWEP, cfe::segWPA_PERSONAL,
                                           cfe::segWPA_ENTERPRISE};
    // The clamp keeps the index inside the four entries: -1, when nothing is selected, becomes 0
    // and gives segNONE.
    r.seg = segs[std::clamp(CbSeg->currentIndex(), 0, 3)];
    r.lanIP = EdLanIP->text();
    r.lanMask = EdLanMask->text();
    r.lanGW = EdLanGW->text();
    r.lanDNS1 = EdLanDNS1->text();
    r.lanDNS2 = EdLanDNS2->text();
    r.usuario = EdUsuarioPppoe->text();
    r.senha = EdSenhaPppoe->text();
    r.proxy = CbProxy->currentIndex();
    r.proxy_ip = EdProxyIP->text();
    r.proxy_porta = SeProxyPorta->value();
    r.proxy_user = EdProxyUsuario->text();
    r.proxy_senha = EdProxySenha->text();
}

void TFormSatCFe::BtConfigurarRedeClick()
{
    // The device has to be running first; otherwise the click ends before anything is copied,
    // written or sent.
    if (!iniciarSat(QStringLiteral("SAT não inicializado, verifique!"),
                    QStringLiteral("SAT-Configuração de rede")))
        return;
    // The record must be filled first, because the text shown, the copy on disk and the command
    // sent are all taken from it.
    redeParaComponente();
    TZEDiSAT& sat = Emissao.SAT;
    const QString xml = sat.Rede.AsXMLString();
    if (MemoXmlRede)
        MemoXmlRede->setPlainText(xml);
    // A slash is added only where it is missing: "/opt/loja" gives "/opt/loja/xml/Rede.xml". An
    // empty folder gives the relative path "xml/Rede.xml".
    QString pasta = PastaPrograma();
    if (!pasta.isEmpty() && !pasta.endsWith('/'))
        pasta += '/';
    // mkpath creates the missing folders and also succeeds when they are already there.
    QDir().mkpath(pasta + "xml");
    const QString arquivo = pasta + "xml/Rede.xml";
    // The copy holds the network passwords: the shop's user alone reads it.
    if (sat.Rede.SaveToFile(arquivo))
        QFile::setPermissions(arquivo, QFile::ReadOwner | QFile::WriteOwner);
    // The component sends its own network settings; its passwords never reach the command log.
    const QString resposta = sat.ConfigurarInterfaceDeRede(QString());
    if (!resposta.trimmed().isEmpty())
        MostrarMensagem(
            "Realizada a função de Configuração de rede e gerado uma cópia do XML no seguinte caminho: \r\n" +
                arquivo + "\r\n" + "Retorno: " + sat.Resposta.MensagemRetorno + " | " +
                sat.Resposta.MensagemSEFAZ,
            "SAT-Configuração de rede", "OK", {.cor = Amarelo});
}

// The counterpart of controlesParaConfig, and the two must change together. A setting copied back
// there but not shown here would be overwritten at the next save by whatever its control happened
// to hold.
void TFormSatCFe::configParaControles(const ConfiguracaoSat& c)
{
    CbModelo->setCurrentIndex(c.Modelo);
    EdArqLog->setText(c.ArqLog);
    EdNomeDLL->setText(c.NomeDLL);
    EdCodigoAtivacao->setText(c.CodigoAtivacao);
    EdCodigoUF->setText(c.CodigoUF);
    SeNumeroCaixa->setValue(c.NumeroCaixa);
    CbAmbiente->setCurrentIndex(c.Ambiente);
    SePaginaDeCodigo->setValue(c.PaginaDeCodigo);
    CkUTF8->setChecked(false);
    // Always written with a point and two decimals, as in "0.07", which controlesParaConfig can
    // read back.
    EdVersao->setText(QString::number(c.versaoDadosEnt, 'f', 2));
    CkFormatarXML->setChecked(c.FormatarXML);
    CkSalvarCFe->setChecked(c.SalvarCFe);
    CkSalvarCFeCanc->setChecked(c.SalvarCFeCanc);
    CkSalvarEnvio->setChecked(c.SalvarEnvio);
    CkSepararPorCNPJ->setChecked(c.SepararPorCNPJ);
    CkSepararPorMES->setChecked(c.SepararPorMES);
    EdIntegradorInput->setText(c.IntegradorPastaInput);
    EdIntegradorOutput->setText(c.IntegradorPastaOutput);
    CbRegTributario->setCurrentIndex(c.RegTributario);
    CbRegTribISSQN->setCurrentIndex(c.RegTribISSQN);
    CbIndRatISSQN->setCurrentIndex(c.IndRatISSQN);
    EdSerieNota->setText(c.serienota);
    EdSwHCNPJ->setText(CnpjSoftwareHouseSat());
    EdAssinatura->setText(c.Assinatura);
    CkUsarFortes->setChecked(c.UsarFortes);
    // Only UsarFortes is stored; the second box is its opposite, so the pair can't load with both
    // on or both off.
    CkUsarEscPos->setChecked(!c.UsarFortes);
    SeLargura->setValue(c.Largura);
    // Margins are edited as whole numbers: a stored 5.4 shows as 5, and the next save writes 5.
    SeMargemTopo->setValue(qRound(c.MargemTopo));
    SeMargemFundo->setValue(qRound(c.MargemFundo));
    SeMargemEsquerda->setValue(qRound(c.MargemEsquerda));
    SeMargemDireita->setValue(qRound(c.MargemDireita));
    CkPreview->setChecked(c.Preview);
    LbImpressora->setText(c.ImpressoraNome);
    CbPosModelo->setCurrentIndex(c.PosModelo);
    // The box is editable, so a stored port that isn't in the list is shown all the same.
    CbPorta->setCurrentText(c.PosPorta);
    // The serial parameters have no control on the page. They wait in ParamsSerial until
    // BtSerialClick changes them or controlesParaConfig copies them back.
    ParamsSerial = c.PosParamsString;
    SeColunas->setValue(c.PosColunas);
    SeEspacoLinhas->setValue(c.PosEspacoLinhas);
    SeLinhasEntreCupons->setValue(c.PosLinhasEntreCupons);
    CbPosPaginaDeCodigo->setCurrentIndex(c.PosPaginaDeCodigo);
    CkItemUmaLinha->setChecked(c.ImprimirItemUmaLinha);
    CkCodigoEan->setChecked(c.CodigoEanImpresso);
    CkCortarPapel->setChecked(c.CortarPapel);
    // A change of index here also runs the handlers set in the constructor, so the network rows
    // shown follow the loaded settings. The same holds for CbProxy and its four fields.
    CbTipoInter->setCurrentIndex(c.tipoInter);
    CbTipoLan->setCurrentIndex(c.tipoLan);
    EdSSID->setText(c.SSID);
    EdSenhaWifi->setText(c.codigo);
    CbSeg->setCurrentIndex(c.seg);
    EdLanIP->setText(c.lanIP);
    EdLanMask->setText(c.lanMask);
    EdLanGW->setText(c.lanGW);
    EdLanDNS1->setText(c.lanDNS1);
    EdLanDNS2->setText(c.lanDNS2);
    EdUsuarioPppoe->setText(c.usuario);
    EdSenhaPppoe->setText(c.senha);
    CbProxy->setCurrentIndex(c.proxy);
    EdProxyIP->setText(c.proxy_ip);
    EdProxyUsuario->setText(c.proxy_user);
    EdProxySenha->setText(c.proxy_senha);
    SeProxyPorta->setValue(c.proxy_porta);
}

// Copies the controls into c and changes no widget. Saving, applying and changing the model all
// start here, so what is on the screen wins over what was loaded.
void TFormSatCFe::controlesParaConfig(ConfiguracaoSat& c) const
{
    c.Modelo = CbModelo->currentIndex();
    c.ArqLog = EdArqLog->text();
    c.NomeDLL = EdNomeDLL->text();
    c.CodigoAtivacao = EdCodigoAtivacao->text();
    c.CodigoUF = EdCodigoUF->text();
    c.NumeroCaixa = SeNumeroCaixa->value();
    c.Ambiente = CbAmbiente->currentIndex();
    c.PaginaDeCodigo = SePaginaDeCodigo->value();
    c.UTF8 = CkUTF8->isChecked();
    bool ok = false;
    // A comma is accepted as the decimal sign: "0,08" is read as 0.08. A blank or a text that
    // isn't a number gives 0.07.
    const double versao = EdVersao->text().trimmed().replace(',', '.').toDouble(&ok);
    c.versaoDadosEnt = ok ? versao : 0.07;
    c.FormatarXML = CkFormatarXML->isChecked();
    c.SalvarCFe = CkSalvarCFe->isChecked();
    c.SalvarCFeCanc = CkSalvarCFeCanc->isChecked();
    c.SalvarEnvio = CkSalvarEnvio->isChecked();
    c.SepararPorCNPJ = CkSepararPorCNPJ->isChecked();
    c.SepararPorMES = CkSepararPorMES->isChecked();
    // Spaces around the folder names are removed here, while most other texts are kept as typed.
    c.IntegradorPastaInput = EdIntegradorInput->text().trimmed();
    c.IntegradorPastaOutput = EdIntegradorOutput->text().trimmed();
    c.RegTributario = CbRegTributario->currentIndex();
    c.RegTribISSQN = CbRegTribISSQN->currentIndex();
    c.IndRatISSQN = CbIndRatISSQN->currentIndex();
    // A series left blank is stored as "1"; any other text is kept as typed.
    c.serienota = EdSerieNota->text().trimmed().isEmpty() ? QStringLiteral("1") : EdSerieNota->text();
    c.Assinatura = EdAssinatura->text();
    c.UsarFortes = CkUsarFortes->isChecked();
    c.Largura = SeLargura->value();
    c.MargemTopo = SeMargemTopo->value();
    c.MargemFundo = SeMargemFundo->value();
    c.MargemEsquerda = SeMargemEsquerda->value();
    c.MargemDireita = SeMargemDireita->value();
    c.Preview = CkPreview->isChecked();
    c.ImpressoraNome = LbImpressora->text();
    c.PosModelo = CbPosModelo->currentIndex();
    c.PosPorta = CbPorta->currentText();
    // Carried over from ParamsSerial so that a save doesn't lose parameters the user never opened.
    c.PosParamsString = ParamsSerial;
    c.PosColunas = SeColunas->value();
    c.PosEspacoLinhas = SeEspacoLinhas->value();
    c.PosLinhasEntreCupons = SeLinhasEntreCupons->value();
    c.PosPaginaDeCodigo = CbPosPaginaDeCodigo->currentIndex();
    c.ImprimirItemUmaLinha = CkItemUmaLinha->isChecked();
    c.CodigoEanImpresso = CkCodigoEan->isChecked();
    c.CortarPapel = CkCortarPapel->isChecked();
    c.tipoInter = CbTipoInter->currentIndex();
    c.tipoLan = CbTipoLan->currentIndex();
    c.SSID = EdSSID->text();
    c.codigo = EdSenhaWifi->text();
    c.seg = CbSeg->currentIndex();
    c.lanIP = EdLanIP->text();
    c.lanMask = EdLanMask->text();
    c.lanGW = EdLanGW->text();
    c.lanDNS1 = EdLanDNS1->text();
    c.lanDNS2 = EdLanDNS2->text();
    c.usuario = EdUsuarioPppoe->text();
    c.senha = EdSenhaPppoe->text();
    c.proxy = CbProxy->currentIndex();
    c.proxy_ip = EdProxyIP->text();
    c.proxy_user = EdProxyUsuario->text();
    c.proxy_senha = EdProxySenha->text();
    c.proxy_porta = SeProxyPorta->value();
}

// Loads the company's settings into Emissao and then shows them, replacing whatever was in the
// controls.
void TFormSatCFe::LerConfiguracao(const QString& empresa)
{
    // Set before the box changes, because the currentTextChanged handler compares the new text
    // with it. In the other order, that handler would load the same company a second time.
    empresa_ = empresa;
    // A company missing from the list, for instance because the companies table couldn't be read,
    // is added so that it can be selected.
    if (CbEmpresa->findText(empresa) < 0)
        CbEmpresa->addItem(empresa);
    CbEmpresa->setCurrentText(empresa);
    Emissao.LerConfiguracao(empresa);
    const EmitenteSat& e = Emissao.Emitente;
    if (e.encontrado) {
        EdUF->setText(e.Uf);
        EdCNPJ->setText(e.Cnpj);
        EdIE->setText(e.IE);
        EdIM->setText(e.IM);
    }
    configParaControles(Emissao.Config);
    // Needed after the controls are filled, because setChecked doesn't emit clicked and the
    // handlers that enable the printing options haven't run.
    HabilitarOpcoesImpressao();
}

// Saves what is on the screen under empresa_, so a company must have been loaded first.
// Emissao.Config takes the new values even when the file can't be written; the result tells the
// caller which case it was.
bool TFormSatCFe::BtGravarConfigClick()
{
    controlesParaConfig(Emissao.Config);
    // A path already set in Emissao is preferred; the machine's usual settings file is used only
    // when there is none.
    const QString arquivo =
        Emissao.ArquivoConfig.isEmpty() ? ArquivoConfiguracaoSat() : Emissao.ArquivoConfig;
    const bool gravado = GravarConfiguracaoSat(arquivo, empresa_, Emissao.Config, Emissao.Emitente);
    HabilitarOpcoesImpressao();
    if (!gravado) {
        // A file left as it was is never reported as saved: a new activation code the device took
        // would otherwise be lost at the next opening.
        MostrarMensagem(NomeUsuario + ", não foi possível gravar as configurações do SAT no arquivo [" +
                            arquivo + "], verifique!",
                        "Atenção", "OK", {.cor = Vermelho});
        return false;
    }
    LbRetornoStatus->setText("Gravado " + QTime::currentTime().toString("HH:mm:ss"));
    return true;
}

// Puts the screen's settings to use without writing them to the file. The controls must be copied
// first, or Emissao would apply the earlier values.
void TFormSatCFe::AplicarConfiguracao()
{
    controlesParaConfig(Emissao.Config);
    Emissao.AplicarConfiguracao();
}

// Enables the page options for Fortes or the receipt printer options for EscPOS, and greys out the
// other group. Disabled controls keep their values and are still saved. CkItemUmaLinha is in
// neither group, so it is not changed here.
void TFormSatCFe::HabilitarOpcoesImpressao()
{
    const bool fortes = CkUsarFortes->isChecked();
    for (QWidget* c : std::initializer_list<QWidget*>{SeLargura, SeMargemTopo, SeMargemFundo,
                                                      SeMargemEsquerda, SeMargemDireita, CkPreview})
        c->setEnabled(fortes);
    for (QWidget* c : std::initializer_list<QWidget*>{CbPosModelo, CbPorta, BtSerial, SeColunas,
                                                      SeEspacoLinhas, SeLinhasEntreCupons,
                                                      CbPosPaginaDeCodigo, CkCodigoEan, CkCortarPapel})
        c->setEnabled(!fortes);
}

void TFormSatCFe::BtSerialClick()
{
    // The dialog works on copies, so cancelling leaves the port and the parameters as they were.
    // On a confirmation both are taken over together, and they are stored at the next save.
    QString porta = CbPorta->currentText();
    QString parametros = ParamsSerial;
    if (!EditarPortaSerialSat(this, porta, parametros))
        return;
    CbPorta->setCurrentText(porta);
    ParamsSerial = parametros;
}

// The settings are loaded before the window is shown, so it opens already filled in.
void TFormSatCFe::MostrarConfiguracoes(const QString& empresa)
{
    LerConfiguracao(empresa);
    Paineis->setCurrentWidget(PnConfiguracao);
    setWindowTitle(QStringLiteral("Configurações Sat"));
    show();
    raise();
}

// Shows the work panel, sends the sale through Emissao and returns whether it was authorised.
// Success closes the window; a failure keeps it open with its log.
bool TFormSatCFe::EnviarVendaSat(const QString& tabela, const QString& empresa, const QString& numero,
                                 const QString& registro, const QString& cpfDigitado)
{
    // The flags are set before show() because Qt hides a window when its flags change. While the
    // sale is sent, the window has no frame and stays above the others.
    setWindowFlag(Qt::FramelessWindowHint);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    Paineis->setCurrentWidget(PnTrabalho);
    setWindowTitle(QStringLiteral("Trabalho Sat"));
    show();
    empresa_ = empresa;
    // Runs to the end before returning; meanwhile the callbacks set in the constructor write the
    // log and keep the window painted.
    const bool autorizado = Emissao.EnviarVendaSat(tabela, empresa, numero, registro, cpfDigitado);
    // The XML that was built is kept for a failed sale too, while the CF-e held by the component
    // is copied only after an authorisation.
    MemoXmlGerado->setPlainText(Emissao.XmlGerado());
    if (autorizado)
        MemoXmlRecebido->setPlainText(Emissao.SAT.CFe.AsXMLString());
    if (autorizado) {
        // Closing also frees the form, but Qt deletes it later from the event loop, so returning
        // from here still works. The caller must not go on using the form after a true result.
        close();
        return true;
    }
    // A build that stopped or a device that failed leaves its log open for the operator to read,
    // in a window of its own the operator can move and close.
    setWindowFlag(Qt::FramelessWindowHint, false);
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    // Changing the flags has hidden the window, so it must be shown again for the log to be read.
    show();
    return false;
}

// Ties window names to the code that opens them. Callers ask by text, as PerguntaConfigurarSat
// does with the first name, so a name changed here must be changed there too.
void RegistrarJanelasSat()
{
    // A request without a company opens the settings of the user's own company.
    RegistrarAbridorDocumento(
        QStringLiteral("TFormSatCFe.MostrarConfiguracoes"), [](const PedidoDocumento& p) {
            (new TFormSatCFe)->MostrarConfiguracoes(p.empresa.isEmpty() ? EmpresaUsuario : p.empresa);
        });
    // The request's registro is passed as the sale's number, and the registro parameter stays
    // empty. The result isn't used, since the form itself stays open when the sale fails.
    RegistrarAbridorDocumento(QStringLiteral("TFormSatCFe.EnviarVendaSat"), [](const PedidoDocumento& p) {
        (new TFormSatCFe)->EnviarVendaSat(QStringLiteral("venda"), p.empresa, p.registro, {}, p.cpf);
    });
    RegistrarJanela(QStringLiteral("TFormSatCFe.MostrarMenuSat"),
                    [] { (new TFormSatCFe)->MostrarMenuSat(EmpresaUsuario); });
    // The bare form name opens the settings panel, like the first name, but always for the user's
    // company.
    RegistrarJanela(QStringLiteral("TFormSatCFe"),
                    [] { (new TFormSatCFe)->MostrarConfiguracoes(EmpresaUsuario); });
    RegistrarMenuNFCe();
    // Hands the check to the core as a function, so the cash desk can call it without including
    // the SAT code.
    InstalarVerificacaoSat([](const QString& empresa, const QString& codigo) {
        return VerificarConfiguracaoSat(empresa, codigo);
    });
}
