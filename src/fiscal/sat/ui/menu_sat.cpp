// The SAT screen's device menu ("Menu Sat"): reprints, the cancellation of a recent CF-e, the
// device functions of the SAT component, the activation-code change and the contingency export.

#include "core/db/activity_log.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/text/conversoes.h"
#include "fiscal/sat/document/rede.h"
#include "fiscal/sat/issuing/cancelamento_sat.h"
#include "fiscal/sat/issuing/emissao_sat.h"
#include "fiscal/sat/issuing/empresas_estacao.h"
#include "fiscal/sat/issuing/reimpressao_sat.h"
#include "fiscal/sat/issuing/ultima_venda_caixa.h"
#include "fiscal/sat/issuing/vendas_sem_cfe_sat.h"
#include "fiscal/sat/ui/form_sat_cfe.h"
#include "platform/sql/connection.h"
#include "platform/ui/dialog_service.h"
#include "widgets/dialogs/calendario.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <tuple>

namespace {

// The menu's buttons and the right that enables each (none: always enabled).
struct BotaoMenuSat
{
    // The Qt object name given to the button in criarMenu. MostrarMenuSat finds the button again
    // by this name and uses the result without testing it for null, so the names have to stay
    // unique and both places must read them from this table.
    const char* nome;
    // Caption and dispatch key at once. The click handler passes this text to MenuSatClick, which
    // compares it literally, so a change of spelling here needs the same change there or the
    // button stops doing anything. "Cunsultar Número Sessão", for one, is matched exactly as
    // spelled.
    const char* legenda;
    // Null marks a button that MostrarMenuSat leaves alone, so it keeps the enabled state it was
    // created with.
    const char* direito;
};
// The order of the entries is the order on screen, since criarMenu fills a grid three columns wide
// from it. A new entry moves the ones after it and needs a branch of its own in MenuSatClick.
const BotaoMenuSat BotoesMenuSat[] = {
    {"BtReimprimirExtrato", "Reimprimir Extrato venda", "cfesatreimprimir"},
    {"BtReimprimirResumido", "Reimprimir ext venda Resumido", "cfesatreimprimir"},
    {"BtComunicarCertificado", "Comunicar Certificado", "cfesatcomcertificado"},
    {"BtAssociarAssinatura", "Associar Assinatura", "cfesatassociarass"},
    {"BtBloquearSat", "Bloquear SAT", "cfesatbloquear"},
    {"BtDesbloquearSat", "Desbloquear SAT", "cfesatdesbloquear"},
    {"BtTrocarCodigo", "Trocar Cód. Ativação", "cfesattrocacodigo"},
    {"BtCancelarVenda", "Cancelar Venda", "cfesatcancelavenda"},
    {"BtConsultarSessao", "Cunsultar Número Sessão", nullptr},
    {"BtAtualizarSoftware", "Atualizar Software SAT", "cfesatatualizasoft"},
    {"BtExtrairLogs", "Extrair Logs", nullptr},
    {"BtStatusOperacional", "Status Operacional", nullptr},
    {"BtConsultarSat", "Consultar SAT", nullptr},
    {"BtTesteFimAFim", "Teste Fim à Fim", nullptr},
    {"BtConfiguracoesSat", "Configurações SAT", "cfesatconfigurar"},
    {"BtContingencia", "Contingência - Extrair XML", nullptr},
    {"BtVendasSemCFe", "Vendas sem CF-e", nullptr},
    {"BtSaidaMenu", "Saída", nullptr},
};

const QString Crlf = QStringLiteral("\r\n");

// A moment the device did not supply becomes an empty text, so the status report keeps its line
// with nothing after the label.
QString DataHoraStatus(const QDateTime& d)
{
    return d.isValid() ? d.toString("dd/MM/yyyy HH:mm:ss") : QString();
}

QString PastaProgramaComBarra()
{
    // An empty folder stays empty. With a slash added to it, "SAT.LOG" would become "/SAT.LOG" in
    // the root of the file system instead of a relative name. A folder such as "/opt/app" gives
    // "/opt/app/".
    QString pasta = PastaPrograma();
    if (!pasta.isEmpty() && !pasta.endsWith('/'))
        pasta += '/';
    return pasta;
}

// The sale last posted at this cash desk (empty when none or without the machine's table).
QString UltimaVendaCaixa()
{
    // This runs inside a click handler, and Qt does not support exceptions leaving a slot. A
    // failed read therefore ends as an empty text, and the operator types the number into the
    // blank field.
    try {
        return LerUltimaVendaCaixa();
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace

// Builds the report from the status record alone, without calling the device, so the caller has to
// query first. Labels are padded with dots to 15 characters so that the values start in the same
// column; a new label should keep that width.
QString TFormSatCFe::TextoStatusSat(const TZEDiSATStatus& s)
{
    return "NSERIE.........: " + s.NSERIE + Crlf + "LAN_MAC........: " + s.LAN_MAC + Crlf +
           "STATUS_LAN.....: " + StatusLanToStr(s.STATUS_LAN) + Crlf +
           "NIVEL_BATERIA..: " + NivelBateriaToStr(s.NIVEL_BATERIA) + Crlf +
           "MT_TOTAL.......: " + s.MT_TOTAL + Crlf + "MT_USADA.......: " + s.MT_USADA + Crlf +
           "DH_ATUAL.......: " + DataHoraStatus(s.DH_ATUAL) + Crlf + "VER_SB.........: " + s.VER_SB + Crlf +
           "VER_LAYOUT.....: " + s.VER_LAYOUT + Crlf + "ULTIMO_CFe.....: " + s.ULTIMO_CFe + Crlf +
           "LISTA_INICIAL..: " + s.LISTA_INICIAL + Crlf + "LISTA_FINAL....: " + s.LISTA_FINAL + Crlf +
           "DH_CFe.........: " + DataHoraStatus(s.DH_CFe) + Crlf +
           "DH_ULTIMA......: " + DataHoraStatus(s.DH_ULTIMA) + Crlf + "CERT_EMISSAO...: " +
           (s.CERT_EMISSAO.isValid() ? s.CERT_EMISSAO.toString("dd/MM/yyyy") : QString()) + Crlf +
           "CERT_VENCIMENTO: " +
           (s.CERT_VENCIMENTO.isValid() ? s.CERT_VENCIMENTO.toString("dd/MM/yyyy") : QString()) + Crlf +
           "ESTADO_OPERACAO: " + EstadoOperacaoToStr(s.ESTADO_OPERACAO);
}

void TFormSatCFe::criarMenu()
{
    // PnMenu doubles as the mark that the panels exist. MostrarMenuSat calls this at each opening,
    // and without the test a second opening would add another set of pages to the stack and leave
    // the members pointing at the new ones.
    if (PnMenu)
        return;
    PnMenu = new QWidget(Paineis);
    PnMenu->setObjectName(QStringLiteral("PnMenu"));
    auto* grade = new QGridLayout(PnMenu);
    int i = 0;
    for (const BotaoMenuSat& b : BotoesMenuSat) {
        auto* bt = new QPushButton(QString::fromUtf8(b.legenda), PnMenu);
        bt->setObjectName(QString::fromLatin1(b.nome));
        // Fills row by row: entry 7, counted from zero, lands in row 7 / 3 = 2 and column 7 % 3 =
        // 1.
        grade->addWidget(bt, i / 3, i % 3);
        ++i;
        const QString legenda = QString::fromUtf8(b.legenda);
        // The caption is captured by value because the local variable is gone by the time of the
        // click.
        connect(bt, &QPushButton::clicked, this, [this, legenda] { MenuSatClick(legenda); });
    }
    Paineis->addWidget(PnMenu);

    // One input page shared by five functions: the two reprints, the cancellation, the session
    // query and the log extraction. MostrarPainelEntrada sets its texts for the function in use,
    // and painelEntrada_ remembers which one that is for the "Gravar" button.
    PnEntrada = new QWidget(Paineis);
    PnEntrada->setObjectName(QStringLiteral("PnEntrada"));
    LbTituloEntrada = new QLabel(PnEntrada);
    LbCampoEntrada = new QLabel(PnEntrada);
    EdEntrada = new QLineEdit(PnEntrada);
    EdEntrada->setObjectName(QStringLiteral("EdEntrada"));
    auto* gravar = new QPushButton(QStringLiteral("Gravar"), PnEntrada);
    gravar->setObjectName(QStringLiteral("BtGravarEntrada"));
    auto* saida = new QPushButton(QStringLiteral("Saída"), PnEntrada);
    saida->setObjectName(QStringLiteral("BtSaidaEntrada"));
    auto* entrada = new QVBoxLayout(PnEntrada);
    entrada->addWidget(LbTituloEntrada);
    auto* linha = new QHBoxLayout;
    linha->addWidget(LbCampoEntrada);
    linha->addWidget(EdEntrada);
    entrada->addLayout(linha);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(gravar);
    botoes->addWidget(saida);
    entrada->addLayout(botoes);
    connect(gravar, &QPushButton::clicked, this, [this] { BtGravarEntradaClick(); });
    connect(saida, &QPushButton::clicked, this, [this] { BtSaidaEntradaClick(); });
    Paineis->addWidget(PnEntrada);

    PnCodigo = new QWidget(Paineis);
    PnCodigo->setObjectName(QStringLiteral("PnCodigo"));
    CbTipoCodigo = new QComboBox(PnCodigo);
    CbTipoCodigo->setObjectName(QStringLiteral("CbTipoCodigo"));
    // The position in this list is the type number handed to the device: 1 for the activation
    // code, 2 for the emergency code. Position 0 is the blank choice, refused on saving.
    // Reordering the items would change the kind of code being replaced.
    CbTipoCodigo->addItems({QString(), QStringLiteral("1 - Código de Ativação"),
                            QStringLiteral("2 - Código de Ativação de Emergência")});
    LbCodigoAtual = new QLabel(QStringLiteral("Código de Ativação ou de Emergência:"), PnCodigo);
    EdCodigoAtual = new QLineEdit(PnCodigo);
    EdCodigoAtual->setObjectName(QStringLiteral("EdCodigoAtual"));
    EdCodigoAtual->setEchoMode(QLineEdit::Password);
    EdCodigoNovo = new QLineEdit(PnCodigo);
    EdCodigoNovo->setObjectName(QStringLiteral("EdCodigoNovo"));
    EdCodigoNovo->setEchoMode(QLineEdit::Password);
    auto* gravarCodigo = new QPushButton(QStringLiteral("Gravar"), PnCodigo);
    gravarCodigo->setObjectName(QStringLiteral("BtGravarCodigo"));
    auto* saidaCodigo = new QPushButton(QStringLiteral("Saída"), PnCodigo);
    saidaCodigo->setObjectName(QStringLiteral("BtSaidaCodigo"));
    auto* codigo = new QFormLayout(PnCodigo);
    codigo->addRow(new QLabel(QStringLiteral("SAT - Trocar código de Segurança"), PnCodigo));
    codigo->addRow(QStringLiteral("Tipo do Código:"), CbTipoCodigo);
    codigo->addRow(LbCodigoAtual, EdCodigoAtual);
    codigo->addRow(QStringLiteral("Código novo:"), EdCodigoNovo);
    codigo->addRow(gravarCodigo, saidaCodigo);
    // The activated signal comes only from the operator's own choice. Code that resets the list
    // with setCurrentIndex does not run CbTipoCodigoChange, and so does not raise its "choose a
    // type" message.
    connect(CbTipoCodigo, &QComboBox::activated, this, [this] { CbTipoCodigoChange(); });
    connect(gravarCodigo, &QPushButton::clicked, this, [this] { BtGravarCodigoClick(); });
    connect(saidaCodigo, &QPushButton::clicked, this, [this] { mostrarMenu(); });
    Paineis->addWidget(PnCodigo);

    PnContingencia = new QWidget(Paineis);
    PnContingencia->setObjectName(QStringLiteral("PnContingencia"));
    CbEmpresaContingencia = new QComboBox(PnContingencia);
    CbEmpresaContingencia->setObjectName(QStringLiteral("CbEmpresaContingencia"));
    EdEmissaoInicio = new QLineEdit(PnContingencia);
    EdEmissaoInicio->setObjectName(QStringLiteral("EdEmissaoInicio"));
    EdEmissaoFim = new QLineEdit(PnContingencia);
    EdEmissaoFim->setObjectName(QStringLiteral("EdEmissaoFim"));
    // With this mask the field's text is never empty: the separators remain when nothing was
    // typed. BtExtrairXmlClick has to look for digits to tell a blank field from a filled one.
    for (QLineEdit* e : {EdEmissaoInicio, EdEmissaoFim})
        e->setInputMask(QStringLiteral("99/99/9999 99:99"));
    auto* extrair = new QPushButton(QStringLiteral("Extrair XML"), PnContingencia);
    extrair->setObjectName(QStringLiteral("BtExtrairXml"));
    extrair->setToolTip(QStringLiteral("Extrair XML para a pasta XML"));
    auto* saidaCont = new QPushButton(QStringLiteral("Saída"), PnContingencia);
    saidaCont->setObjectName(QStringLiteral("BtSaidaContingencia"));
    auto* cont = new QFormLayout(PnContingencia);
    cont->addRow(new QLabel(QStringLiteral("Contigência - Extrair XML"), PnContingencia));
    cont->addRow(QStringLiteral("Empresa"), CbEmpresaContingencia);
    // std::tuple deduces both string literals as const char*, so the two tuples have the same type
    // even though the texts differ in length, and a braced list can hold them. The first element
    // is the address of a member, through which the loop stores the label it creates.
    for (auto [rotulo, nome, texto, campo] :
         {std::tuple{&LbEmissaoInicio, "LbEmissaoInicio", "Emissão início", EdEmissaoInicio},
          std::tuple{&LbEmissaoFim, "LbEmissaoFim", "Emissão fim", EdEmissaoFim}}) {
        *rotulo =
            RotuloCalendario(PnContingencia, QString::fromLatin1(nome), QString::fromUtf8(texto), campo);
        cont->addRow(*rotulo, campo);
    }
    cont->addRow(extrair, saidaCont);
    connect(extrair, &QPushButton::clicked, this, [this] { BtExtrairXmlClick(); });
    connect(saidaCont, &QPushButton::clicked, this, [this] { mostrarMenu(); });
    Paineis->addWidget(PnContingencia);

    PnVendasSemCFe = new QWidget(Paineis);
    PnVendasSemCFe->setObjectName(QStringLiteral("PnVendasSemCFe"));
    GradeVendasSemCFe = new QTableWidget(PnVendasSemCFe);
    GradeVendasSemCFe->setObjectName(QStringLiteral("GradeVendasSemCFe"));
    GradeVendasSemCFe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GradeVendasSemCFe->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several whole rows can be marked at once. BtEnviarVendasSatClick counts on row selection,
    // because selectedRows reports only rows that are selected in full.
    GradeVendasSemCFe->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* enviar = new QPushButton(QStringLiteral("Enviar ao SAT"), PnVendasSemCFe);
    enviar->setObjectName(QStringLiteral("BtEnviarVendasSat"));
    enviar->setToolTip(QStringLiteral("Envia ao SAT as vendas marcadas (nenhuma marcada: todas da lista)"));
    auto* saidaVendas = new QPushButton(QStringLiteral("Saída"), PnVendasSemCFe);
    saidaVendas->setObjectName(QStringLiteral("BtSaidaVendasSat"));
    auto* vendas = new QVBoxLayout(PnVendasSemCFe);
    vendas->addWidget(new QLabel(QStringLiteral("Vendas sem CF-e (últimos %1 dias)").arg(DiasVendasSemCFeSat),
                                 PnVendasSemCFe));
    vendas->addWidget(GradeVendasSemCFe);
    auto* botoesVendas = new QHBoxLayout;
    botoesVendas->addWidget(enviar);
    botoesVendas->addWidget(saidaVendas);
    vendas->addLayout(botoesVendas);
    connect(enviar, &QPushButton::clicked, this, [this] { BtEnviarVendasSatClick(); });
    connect(saidaVendas, &QPushButton::clicked, this, [this] { mostrarMenu(); });
    Paineis->addWidget(PnVendasSemCFe);
}

void TFormSatCFe::abrirPainelMenu(QWidget* painel)
{
    // The menu's own place and size come back when the panel is left.
    if (Paineis->currentWidget() == PnMenu)
        geometriaMenu_ = geometry();
    Paineis->setCurrentWidget(painel);
    ajustarAoPainel(painel);
}

void TFormSatCFe::ajustarAoPainel(QWidget* painel)
{
    // The panel's preferred size, but never below what the form's own layout needs.
    const QSize tamanho = painel->sizeHint().expandedTo(minimumSizeHint());
    // A window fitted to a small screen keeps the minimum of its largest page (the settings);
    // a panel smaller than that still gets a window of its own size.
    setMinimumSize(minimumSize().boundedTo(tamanho));
    // Has to follow the lowering of the minimum, because Qt does not let resize go below the
    // minimum size. With a minimum of 900 x 700 and a panel of 400 x 300, the minimum first drops
    // to 400 x 300 and only then can the window shrink to it.
    resize(tamanho);
}

// The common way back from the panels. It forgets the pending input function, brings the menu page
// forward and restores the window's place and title. It needs the pages that criarMenu builds.
void TFormSatCFe::mostrarMenu()
{
    painelEntrada_.clear();
    Paineis->setCurrentWidget(PnMenu);
    // Still invalid until a panel has been opened from the menu for the first time; the window
    // then keeps the geometry it has.
    if (geometriaMenu_.isValid())
        setGeometry(geometriaMenu_);
    setWindowTitle(QStringLiteral("Menu Sat"));
}

// Entry point of the menu. The configuration of the company is read first, then the pages are
// built if they are not there yet, and the rights are applied again at each opening, so a change
// of user takes effect the next time the menu is shown.
void TFormSatCFe::MostrarMenuSat(const QString& empresa)
{
    LerConfiguracao(empresa);
    criarMenu();
    for (const BotaoMenuSat& b : BotoesMenuSat)
        if (b.direito)
            PnMenu->findChild<QPushButton*>(QString::fromLatin1(b.nome))
                ->setEnabled(TemDireito(QString::fromLatin1(b.direito), false));
    // The network button lies outside the table, so it is set separately, under the same right as
    // the "Configurações SAT" entry.
    BtConfigurarRede->setEnabled(TemDireito(QStringLiteral("cfesatconfigurar"), false));
    mostrarMenu();
    show();
    // The menu's window takes the menu's size, in the middle of the screen (once shown: showing
    // fits the window to the screen first).
    ajustarAoPainel(PnMenu);
    centrarNaTela();
    raise();
}

void TFormSatCFe::centrarNaTela()
{
    if (const QScreen* tela = screen()) {
        QRect janela = frameGeometry();
        // The frame, title bar included, is what gets centred, and move also places the frame's
        // corner, so the two agree. The available area leaves out taskbars and docks.
        janela.moveCenter(tela->availableGeometry().center());
        move(janela.topLeft());
    }
}

// Gate in front of the device functions: the caller goes on only when this returns true, and on
// false the operator has already seen the message. The settings are applied at each call, also
// when the component is already started, and before it is started for the first time.
bool TFormSatCFe::iniciarSat(const QString& mensagem, const QString& titulo)
{
    TZEDiSAT& sat = Emissao.SAT;
    try {
        AplicarConfiguracao();
        if (!sat.Inicializado())
            sat.setInicializado(true);
    } catch (const std::exception& e) {
        // A library that cannot be loaded is a device that did not start: logged, then told so.
        GravarLog("SAT-ERRO", QString::fromUtf8(e.what()));
    }
    // The component's own state decides, not the absence of an exception: a start that fails
    // quietly is reported in the same way as one that throws.
    if (sat.Inicializado())
        return true;
    MostrarMensagem(mensagem, titulo, "OK", {.cor = Vermelho});
    return false;
}

// Dispatches by the button's caption. The functions that need a value typed in only open a panel
// here and do their work when it is saved; the others talk to the device at once, each behind
// iniciarSat with its own title and message.
void TFormSatCFe::MenuSatClick(const QString& botao)
{
    TZEDiSAT& sat = Emissao.SAT;
    const QString naoIniciado = QStringLiteral("SAT não inicializado, verifique!");
    const QString naoIniciado2 = QStringLiteral("Não inicializado com o SAT, verifique!");
    auto resposta = [](const QString& texto, const QString& titulo) {
        MostrarMensagem(texto, titulo, "OK", {.cor = Amarelo, .registrar = true});
    };
    // The texts passed to MostrarPainelEntrada are the keys that BtGravarEntradaClick compares
    // later, and they differ from the captions in places: "Extrair Logs" opens "Extrair Log", and
    // "Cunsultar Número Sessão" opens "Consulta nº Sessão".
    if (botao == "Reimprimir Extrato venda")
        MostrarPainelEntrada(QStringLiteral("EXTRATO COMPLETO"));
    else if (botao == "Reimprimir ext venda Resumido")
        MostrarPainelEntrada(QStringLiteral("EXTRATO RESUMIDO"));
    else if (botao == "Cancelar Venda")
        MostrarPainelEntrada(QStringLiteral("Cancelar Venda"));
    else if (botao == "Cunsultar Número Sessão")
        MostrarPainelEntrada(QStringLiteral("Consulta nº Sessão"));
    else if (botao == "Extrair Logs")
        MostrarPainelEntrada(QStringLiteral("Extrair Log"));
    else if (botao == "Bloquear SAT") {
        if (iniciarSat(naoIniciado, "SAT BLOQUEAR"))
            resposta(sat.BloquearSAT(), "SAT BLOQUEAR");
    } else if (botao == "Desbloquear SAT") {
        if (iniciarSat(naoIniciado, "SAT DESBLOQUEAR"))
            resposta(sat.DesbloquearSAT(), "SAT DESBLOQUEAR");
    } else if (botao == "Consultar SAT") {
        if (iniciarSat(naoIniciado2, "CONSULTAR SAT"))
            resposta(sat.ConsultarSAT(), "CONSULTAR SAT");
    } else if (botao == "Atualizar Software SAT") {
        if (iniciarSat(naoIniciado2, "SAT ATUALIZAR SOFTWARE"))
            resposta(sat.AtualizarSoftwareSAT(), "SAT ATUALIZAR SOFTWARE");
    } else if (botao == "Status Operacional") {
        if (iniciarSat(naoIniciado2, "STATUS OPERACIONAL")) {
            // The query comes first because the report is built from the component's Status, not
            // from a return value. Afterwards the component's network data is copied to the form's
            // network fields.
            sat.ConsultarStatusOperacional();
            resposta(TextoStatusSat(sat.Status), "STATUS OPERACIONAL");
            MostrarRedeNaTela();
        }
    } else if (botao == "Comunicar Certificado") {
        if (!iniciarSat(naoIniciado, "SAT-COMUNICAR CERTIFICADO"))
            return;
        const bool noTopo = windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        if (noTopo)
            setWindowFlag(Qt::WindowStaysOnTopHint, false);
        const QString arquivo = ChooseOpenFile(this, QStringLiteral("Comunicar Certificado"), PastaPrograma(),
                                               QStringLiteral("Certificado (*.cer);;Arquivo Texto (*.txt)"));
        if (noTopo)
            setWindowFlag(Qt::WindowStaysOnTopHint, true);
        // A cancelled file dialog gives an empty path, and nothing is sent to the device.
        if (arquivo.isEmpty())
            return;
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly))
            return;
        const QString texto = QString::fromUtf8(f.readAll());
        GravarLog("SAT-COMUNICAR CERTIFICADO", arquivo + Crlf + texto);
        sat.ComunicarCertificadoICPBRASIL(texto);
    } else if (botao == "Associar Assinatura") {
        if (!iniciarSat(naoIniciado, "SAT ASSOCIAR ASSINATURA"))
            return;
        // This form of the issuer's CNPJ is used for the question, the log and the call alike, so
        // the operator confirms exactly what the device will receive.
        const QString emitente = SomenteNumeros(Emissao.Emitente.Cnpj);
        if (MostrarMensagem(NomeUsuario + ", o CNPJ e Assinatura da SoftWare são fixos, e o CNPJ[" +
                                emitente + "] " + "do emitente para associar a assinatura no SAT. " +
                                "Deseja continuar?",
                            "Atenção", "?", {.cor = Amarelo}) != "SIM")
            return;
        const QString swh = CnpjSoftwareHouseSat();
        GravarLog("SAT-ASSOCIAR ASSINATURA", "CNPJ SW: " + swh + " CNPJ Emit: " + emitente + Crlf +
                                                 "Assinatura SoftWare: " + Emissao.Config.Assinatura);
        // The SAT expects both CNPJs as one text, the software house first and the issuer second.
        // The signature is made over that same sequence, so swapping the two would make the device
        // refuse it.
        sat.AssociarAssinatura(swh + emitente, Emissao.Config.Assinatura);
    } else if (botao == "Trocar Cód. Ativação") {
        // Back to the blank type, so the operator has to choose one each time: BtGravarCodigoClick
        // refuses type 0. The configured code is filled in as the current one, masked by the
        // field's password mode.
        CbTipoCodigo->setCurrentIndex(0);
        EdCodigoAtual->setText(Emissao.Config.CodigoAtivacao);
        EdCodigoNovo->clear();
        abrirPainelMenu(PnCodigo);
        setWindowTitle(QStringLiteral("Trocar Código de Ativação"));
    } else if (botao == "Configurações SAT") {
        MostrarConfiguracoes(EmpresaUsuario);
        // The settings page in a window of its own size (as far as the screen allows, the page
        // scrolls beyond), centred: the menu's window is smaller.
        // The form's own layout (in the scrolled page once the window was fitted to the screen).
        QSize tamanho = Paineis->parentWidget()->sizeHint().expandedTo(minimumSizeHint());
        if (const QScreen* tela = screen())
            tamanho = tamanho.boundedTo(tela->availableGeometry().size());
        resize(tamanho);
        centrarNaTela();
    } else if (botao == "Contingência - Extrair XML") {
        CbEmpresaContingencia->clear();
        CbEmpresaContingencia->addItems(EmpresasDaEstacao());
        // Proposes the company the form was opened for; another one from the station's list can be
        // chosen before the extraction.
        CbEmpresaContingencia->setCurrentText(empresa_);
        abrirPainelMenu(PnContingencia);
        setWindowTitle(QStringLiteral("Contigência - Extrair XML"));
    } else if (botao == "Vendas sem CF-e") {
        MostrarVendasSemCFe();
    } else if (botao == "Saída") {
        close();
    }
    // "Teste Fim à Fim" does nothing.
}

// Reads the sales again and rebuilds the grid. Row i of the grid is entry i of vendasSemCFe_, and
// the sending finds the sale by row number alone. Sorting the grid, or changing the list without
// refilling it, would send the wrong sales.
void TFormSatCFe::MostrarVendasSemCFe()
{
    vendasSemCFe_ = VendasSemCFeSat();
    // Clearing also removes the header texts, so the labels are set again on each filling.
    GradeVendasSemCFe->clear();
    const QStringList colunas{"Empresa", "Número", "Data", "Cliente", "Total", "XML"};
    GradeVendasSemCFe->setColumnCount(int(colunas.size()));
    GradeVendasSemCFe->setHorizontalHeaderLabels(colunas);
    GradeVendasSemCFe->setRowCount(int(vendasSemCFe_.size()));
    for (int i = 0; i < vendasSemCFe_.size(); ++i) {
        const VendaSemCFeSat& v = vendasSemCFe_.at(i);
        // The values follow the order of the column titles above; the two lists have to change
        // together.
        const QStringList textos{v.empresa, v.numero, v.data,
                                 v.cliente, v.total,  v.xmlGerado ? QStringLiteral("Gerado") : QString()};
        for (int c = 0; c < textos.size(); ++c)
            GradeVendasSemCFe->setItem(i, c, new QTableWidgetItem(textos.at(c)));
    }
    abrirPainelMenu(PnVendasSemCFe);
    setWindowTitle(QStringLiteral("Vendas sem CF-e"));
}

void TFormSatCFe::BtEnviarVendasSatClick()
{
    QList<VendaSemCFeSat> escolhidas;
    // Gives one index per marked row, whatever cell was clicked. The row number leads back to the
    // full sale record, of which the grid shows only texts.
    for (const QModelIndex& linha : GradeVendasSemCFe->selectionModel()->selectedRows())
        escolhidas << vendasSemCFe_.value(linha.row());
    // No marked row means the whole list, but only after a confirmation. An empty list is caught
    // first, so the operator is not asked to confirm the sending of nothing.
    if (escolhidas.isEmpty()) {
        if (vendasSemCFe_.isEmpty()) {
            MostrarMensagem(NomeUsuario + ", não há vendas sem CF-e para enviar!", "Atenção", "OK");
            return;
        }
        if (MostrarMensagem(NomeUsuario +
                                ", não foi marcada nenhuma venda, assim irei enviar ao SAT todas as " +
                                "vendas da lista, você confirma ?",
                            "Responda-me", "?", {.cor = Amarelo}) != "SIM")
            return;
        escolhidas = vendasSemCFe_;
    }
    const bool noTopo = windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    ReenviarVendasSat(Emissao, escolhidas);
    if (noTopo != windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        setWindowFlag(Qt::WindowStaysOnTopHint, noTopo);
    // Reads the list afresh, so that it shows the sales as they stand after the sending rather
    // than as they were before it.
    MostrarVendasSemCFe();
}

// Prepares the shared input page. The function's name is its title, its key for
// BtGravarEntradaClick and the window title, so a new function needs the same text in both
// methods. The field is filled with a likely value that the operator can overwrite.
void TFormSatCFe::MostrarPainelEntrada(const QString& funcao)
{
    painelEntrada_ = funcao;
    LbTituloEntrada->setText("SAT *** " + funcao + " **");
    EdEntrada->clear();
    if (funcao == "Consulta nº Sessão") {
        LbCampoEntrada->setText(QStringLiteral("Número sessão: "));
        AplicarConfiguracao();
        // A fresh screen has no answer of its own yet: the sale the device left unanswered is the
        // session the operator comes to ask about.
        const int sessao = Emissao.SAT.Resposta.NumeroSessao;
        const VendaSemRespostaSat perdida = Emissao.SemResposta();
        // The component's last session wins when there is one. With session 0 and a pending sale
        // of session 4711 the field shows 4711; with session 123 it shows 123 even if a sale is
        // pending; with neither it shows 0.
        EdEntrada->setText(QString::number(sessao == 0 && perdida.Pendente() ? perdida.sessao : sessao));
    } else if (funcao == "Extrair Log") {
        LbCampoEntrada->setText(QStringLiteral("Número Movimento: "));
        EdEntrada->setText(PastaProgramaComBarra() + "SAT.LOG");
    } else {
        LbCampoEntrada->setText(QStringLiteral("Número Movimento: "));
        // Proposes the sale last posted at this cash desk for the reprints and the cancellation;
        // the field stays blank when it cannot be read.
        EdEntrada->setText(UltimaVendaCaixa());
    }
    abrirPainelMenu(PnEntrada);
    setWindowTitle(funcao);
}

// Carries out the function that MostrarPainelEntrada stored. A device that does not start for the
// log extraction, or a missing value for the log or the cancellation, returns early and leaves the
// page open for another try; the other paths end at the menu.
void TFormSatCFe::BtGravarEntradaClick()
{
    const QString funcao = painelEntrada_;
    const QString valor = EdEntrada->text().trimmed();
    TZEDiSAT& sat = Emissao.SAT;
    if (funcao == "Extrair Log") {
        if (!iniciarSat(QStringLiteral("Não inicializado com o SAT, verifique!"), "SAT EXTRAIR LOGS"))
            return;
        if (valor.isEmpty()) {
            MostrarMensagem(QStringLiteral("Informe o nome do arquivo para continuar !"), "Extrair Log",
                            "OK");
            return;
        }
        sat.ExtrairLogs(valor);
        MostrarMensagem("Arquivo gerado [" + valor + "]", "Extrair Log", "OK", {.cor = Verde});
        GravarLog("SAT EXTRAIR LOGS", "Solicitado extração do LOG: " + valor);
    } else if (funcao == "Cancelar Venda") {
        if (valor.isEmpty()) {
            MostrarMensagem(QStringLiteral("Informe o número válido para realizar o cancelamento !"),
                            "Cancelar Venda", "OK");
            return;
        }
        const ResultadoCancelamentoSat r = CancelarVendaSat(Emissao, EmpresaUsuario, valor);
        // The cancellation's XML is shown only for the outcome Cancelado. Whether to report a
        // failure is a separate question, answered by Ok().
        if (r.Desfecho == DesfechoCancelamentoSat::Cancelado)
            MemoXmlRecebido->setPlainText(sat.CFeCanc.AsXMLString());
        if (!r.Ok())
            MostrarMensagem(QStringLiteral("Não foi possível realizar o cancelamento verifique!"),
                            "Cancelar Venda", "OK", {.cor = Vermelho});
    } else if (funcao == "EXTRATO COMPLETO" || funcao == "EXTRATO RESUMIDO") {
        // An empty number prints nothing and simply leads back to the menu. Both reprints share
        // this call, the last argument choosing the short form.
        if (!valor.isEmpty())
            ReimprimirExtratoSat(Emissao, empresa_, valor, funcao == "EXTRATO RESUMIDO");
    } else if (funcao == "Consulta nº Sessão") {
        if (iniciarSat(QStringLiteral("Não inicializado com o SAT, verifique!"), "CONSULTAR SESSÃO SAT")) {
            MostrarMensagem(sat.ConsultarNumeroSessao(int(TextoParaInteiro(valor))), "CONSULTAR SESSÃO SAT",
                            "OK", {.cor = Amarelo, .registrar = true});
            // The query has to come before this, as its answer is what gets recorded. The session
            // is tried as a sale first, and only when GravarVendaDaSessao returns false is it
            // tried as a cancellation.
            if (!Emissao.GravarVendaDaSessao())
                GravarCancelamentoDaSessao(Emissao);
        }
    }
    mostrarMenu();
}

void TFormSatCFe::BtSaidaEntradaClick()
{
    mostrarMenu();
}

// Keeps both code fields closed until a type is chosen, then names the current-code field after
// it: type 1 asks for the activation code, type 2 for the emergency code.
void TFormSatCFe::CbTipoCodigoChange()
{
    const int tipo = CbTipoCodigo->currentIndex();
    EdCodigoAtual->setEnabled(tipo != 0);
    EdCodigoNovo->setEnabled(tipo != 0);
    if (tipo == 0) {
        MostrarMensagem(QStringLiteral("Escolha um tipo de código para continuar!"),
                        "Trocar Código de Ativação", "OK", {.cor = Vermelho});
        return;
    }
    LbCodigoAtual->setText(tipo == 1 ? QStringLiteral("Código de Ativação:")
                                     : QStringLiteral("Código de Emergência:"));
}

void TFormSatCFe::BtGravarCodigoClick()
{
    if (!iniciarSat(QStringLiteral("SAT não inicializado, verifique!"), "Trocar Código de Ativação"))
        return;
    const QString atual = EdCodigoAtual->text().trimmed(), novo = EdCodigoNovo->text().trimmed();
    // Read from the position in the list, which the device call below takes unchanged as the type.
    const int tipo = CbTipoCodigo->currentIndex();
    if (atual.isEmpty() || novo.isEmpty() || tipo == 0) {
        EdCodigoAtual->setFocus();
        MostrarMensagem(QStringLiteral("Os três campos na tela devem ser preenchidos!"),
                        "Trocar Código de Ativação", "OK", {.cor = Vermelho});
        return;
    }
    TZEDiSAT& sat = Emissao.SAT;
    const QString texto = sat.TrocarCodigoDeAtivacao(atual, tipo, novo);
    EdCodigoAtivacao->setText(novo);
    // The change counts as done only with this return code. Any other shows the device's text
    // together with its return and SEFAZ messages, and the panel stays open.
    if (sat.Resposta.CodigoRetorno == 18000) {
        MostrarMensagem("Código de Ativação trocado com sucesso!\r\n" + texto, "Trocar Código de Ativação",
                        "OK", {.cor = Verde});
        // The codes are secrets: the log says that it changed, never what to.
        GravarLog("SAT - Troca Código ATVIVAÇÃO",
                  "Código de Ativação trocado com sucesso!\r\nTipo do código: " + QString::number(tipo));
        // From here on the device expects the new code, so the configuration is saved in the same
        // step; with the old one kept, later calls would go out with a code the device no longer
        // accepts.
        BtGravarConfigClick();
        return;
    }
    MostrarMensagem("Problema para trocar Código de Ativação verifique! \r\n" + texto + "\r\n" +
                        "Retorno: " + sat.Resposta.MensagemRetorno + " | " + sat.Resposta.MensagemSEFAZ,
                    "Trocar Código de Ativação", "OK", {.cor = Vermelho});
}

void TFormSatCFe::BtExtrairXmlClick()
{
    auto campo = [](QLineEdit* e) {
        // A field left as its mask's blanks is no date at all.
        const QString t = e->text();
        // The digits are stripped from nothing but a copy, since remove changes the string it is
        // called on and the typed text is still to be returned. A blank field, "// :", has no
        // digits and becomes an empty text; "01/02/2024 08:00" passes unchanged, and so does a
        // half-filled date.
        return QString(t).remove(QRegularExpression(QStringLiteral("[^0-9]"))).isEmpty() ? QString() : t;
    };
    ExportarXmlContingenciaSat(Emissao, CbEmpresaContingencia->currentText(), campo(EdEmissaoInicio),
                               campo(EdEmissaoFim));
}

// Copies the component's network data into the form's fields, one way only. The list positions are
// fixed by number here, so the items of these lists must keep their order.
void TFormSatCFe::MostrarRedeNaTela()
{
    const cfe::TRede& r = Emissao.SAT.Rede;
    CbTipoInter->setCurrentIndex(r.tipoInter == cfe::infWIFI ? 1 : 0);
    // PPPoE is position 1, a fixed address position 2, and any other value falls to position 0.
    CbTipoLan->setCurrentIndex(r.tipoLan == cfe::lanPPPoE ? 1 : r.tipoLan == cfe::lanIPFIX ? 2 : 0);
    EdSSID->setText(r.SSID);
    EdSenhaWifi->setText(r.codigo);
    static const cfe::TSegSemFio segs[] = {cfe::segNONE, cfe::segWEP, cfe::segWPA_PERSONAL,
                                           cfe::segWPA_ENTERPRISE};
    // The array holds the security types in the order of the list's items, so the index found is
    // the position to select. A type that is not in the array leaves the selection as it was.
    for (int i = 0; i < 4; ++i)
        if (segs[i] == r.seg)
            CbSeg->setCurrentIndex(i);
    EdLanIP->setText(r.lanIP);
    EdLanMask->setText(r.lanMask);
    EdLanGW->setText(r.lanGW);
    EdLanDNS1->setText(r.lanDNS1);
    EdLanDNS2->setText(r.lanDNS2);
    EdUsuarioPppoe->setText(r.usuario);
    EdSenhaPppoe->setText(r.senha);
    // Keeps a number from the device within the list: with three items, 5 becomes 2 and -1 becomes
    // 0. An index out of range would otherwise leave the list without a selection.
    CbProxy->setCurrentIndex(std::clamp(r.proxy, 0, CbProxy->count() - 1));
    EdProxyIP->setText(r.proxy_ip);
    SeProxyPorta->setValue(r.proxy_porta);
    EdProxyUsuario->setText(r.proxy_user);
    EdProxySenha->setText(r.proxy_senha);
}
