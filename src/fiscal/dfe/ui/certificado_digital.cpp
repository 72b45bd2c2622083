/*
 * Builds and runs the dialog that edits one company's certificate, its security libraries and its
 * NF-e and NFC-e settings. Controls are filled from the stored record, and each save hands their
 * values to the config functions, which answer with a refusal text or an empty string. After a
 * successful save the page is read back from the record, so the screen shows what was stored.
 * Combo positions double as enumeration values or stored codes throughout. The flag carregando_
 * and blocked signals keep a load from being taken for a user's choice.
 */
#include "fiscal/dfe/ui/certificado_digital.h"

#include "core/db/activity_log.h"
#include "core/services/mensagem.h"
#include "core/services/progresso.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "fiscal/nfe/component/zedi_nfe.h"
#include "platform/ui/dialog_service.h"
#include "widgets/screen_helpers.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <exception>

namespace {

// Each list follows the order of its enumeration, because a combo's position is cast straight to
// the enumerator: position 3 of NomesHttpLib is "httpOpenSSL", and httpOpenSSL is 3. A name added,
// removed or moved on one side only would make the combo select another library.
const QStringList NomesSSLLib{"libNone",     "libOpenSSL", "libCapicom", "libCapicomDelphiSoap",
                              "libWinCrypt", "libCustom"};
const QStringList NomesCryptLib{"cryNone", "cryOpenSSL", "cryCapicom", "cryWinCrypt"};
const QStringList NomesHttpLib{"httpNone", "httpWinINet", "httpWinHttp", "httpOpenSSL", "httpIndy"};
const QStringList NomesXmlSignLib{"xsNone", "xsXmlSec", "xsMsXml", "xsMsXmlCapicom", "xsLibXml2"};
const QStringList NomesSSLType{"LT_all",     "LT_SSLv2",   "LT_SSLv3",   "LT_TLSv1",
                               "LT_TLSv1_1", "LT_TLSv1_2", "LT_TLSv1_3", "LT_SSHv2"};
// The position in this list is also what SalvarPagina stores as text, so the order is part of the
// saved data: "teOffLine" is stored as "8". CarregarPagina limits what it reads to 0..8, a bound
// that has to grow with the list.
const QStringList NomesFormaEmissao{"teNormal", "teContingencia", "teSCAN",  "teDPEC",   "teFSDA",
                                    "teSVCAN",  "teSVCRS",        "teSVCSP", "teOffLine"};

// Fills the combo before the caller can connect to it, so the jump to the first item that addItems
// causes reaches no handler. The name may be null when the caller sets a composed one afterwards.
QComboBox* Combo(QWidget* pai, const char* nome, const QStringList& itens)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(nome);
    c->addItems(itens);
    return c;
}

QPushButton* Botao(QWidget* pai, const char* nome, const QString& texto, const QString& dica = {})
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setToolTip(dica);
    return b;
}

// A radio group of two choices.
QGroupBox* DuasOpcoes(QWidget* pai, const QString& nome, const QString& titulo, const QString& primeira,
                      const QString& segunda, QRadioButton*& a, QRadioButton*& b)
{
    auto* g = new QGroupBox(titulo, pai);
    g->setObjectName(nome);
    auto* l = new QHBoxLayout(g);
    // The two buttons exclude each other because they share the group box as parent. They go back
    // to the caller through the pointer references, while the group box keeps ownership.
    a = new QRadioButton(primeira, g);
    b = new QRadioButton(segunda, g);
    l->addWidget(a);
    l->addWidget(b);
    return g;
}

// Shows a stored choice, or `padrao` when the record has none. Signals are blocked because a
// change of position would otherwise run AtualizaSSLLibsCombo and write to the record during a
// mere load.
void Selecionar(QComboBox* c, const std::optional<int>& v, int padrao)
{
    const QSignalBlocker b(c);
    c->setCurrentIndex(v.value_or(padrao));
}

// The password is typed masked; it is never shown back.
std::optional<QString> PedirSenhaCertificado(QWidget* pai)
{
    InputRequest pedido;
    pedido.kind = InputRequest::Kind::Password;
    pedido.title = "Certificado";
    pedido.label = "Digite a senha";
    pedido.parent = pai;
    return DialogService::current().input(pedido);
}

} // namespace

// The order of construction matters: the tab widget and the outer layout come first because
// CriarPagina adds to both, the signals are connected once the controls exist, and the loads come
// last because they write to controls of the finished pages.
TCertificadoDigital::TCertificadoDigital(const EmpresaFiscal& empresa, QWidget* parent)
    : QDialog(parent), empresa_(empresa)
{
    setObjectName("TCertificadoDigital");
    setWindowTitle(" Certificado digital da empresa (" + empresa.descricao + ")");
    PgConfig = new QTabWidget(this);
    PgConfig->setObjectName("PgConfig");
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(PgConfig);

    PgNFe = CriarPagina(ModeloConfigFiscal::NFe);
    PgNFCe = CriarPagina(ModeloConfigFiscal::NFCe);

    // Created without a parent; the addTab call further down hands it to the tab widget, which
    // then owns it and its controls.
    PgCertificado = new QWidget;
    PgCertificado->setObjectName("PgCertificado");
    auto* cert = new QVBoxLayout(PgCertificado);
    auto* libs = new QFormLayout;
    cbSSLLib = Combo(PgCertificado, "cbSSLLib", NomesSSLLib);
    cbCryptLib = Combo(PgCertificado, "cbCryptLib", NomesCryptLib);
    cbHttpLib = Combo(PgCertificado, "cbHttpLib", NomesHttpLib);
    cbXmlSignLib = Combo(PgCertificado, "cbXmlSignLib", NomesXmlSignLib);
    cbSSLType = Combo(PgCertificado, "cbSSLType", NomesSSLType);
    cbSSLType->setToolTip("Depende de configuração de  SSL.HttpLib");
    libs->addRow("SSLLib", cbSSLLib);
    libs->addRow("CryptLib", cbCryptLib);
    libs->addRow("HttpLib", cbHttpLib);
    libs->addRow("XMLSignLib", cbXmlSignLib);
    libs->addRow("SSLType", cbSSLType);
    cert->addLayout(libs);
    // One handler serves the five combos. It tells whether the library itself was chosen, since
    // AtualizaSSLLibsCombo then lets the library decide the providers instead of the other way
    // round. While carregando_ is set the change comes from a load and is ignored.
    for (QComboBox* c : {cbSSLLib, cbCryptLib, cbHttpLib, cbXmlSignLib, cbSSLType})
        connect(c, &QComboBox::currentIndexChanged, this, [this, c] {
            if (!carregando_)
                AtualizaSSLLibsCombo(c == cbSSLLib);
        });

    auto* g1 = new QGroupBox("1 -Certificado PFX/P12 em um repositório local", PgCertificado);
    auto* l1 = new QHBoxLayout(g1);
    DbeEdtCaminhoCertificado = new QLineEdit(g1);
    DbeEdtCaminhoCertificado->setObjectName("DbeEdtCaminhoCertificado");
    btnCertificadoCaminho = Botao(g1, "btnCertificadoCaminho", "...",
                                  "Selecionar certificado determinando um caminho pfx deve informar a senha");
    l1->addWidget(DbeEdtCaminhoCertificado);
    l1->addWidget(btnCertificadoCaminho);
    auto* g2 = new QGroupBox("2 - Certificado PFX/P12 alocado no banco de dados ", PgCertificado);
    auto* l2 = new QHBoxLayout(g2);
    btnCertificadoBanco =
        Botao(g2, "btnCertificadoBanco", "...",
              "Carregar no banco de dados o certificado A1 por arquivo pfx deve informar a senha");
    ImageCertificado = new QLabel("Certificado no banco de dados", g2);
    ImageCertificado->setObjectName("ImageCertificado");
    l2->addWidget(btnCertificadoBanco);
    l2->addWidget(ImageCertificado);
    // The Windows store's place: the certificates of the tokens and smart cards (PKCS#11).
    auto* g3 =
        new QGroupBox("3 - Certificado instalado na máquina A1/A3 identificado no token ou cartão (PKCS#11) ",
                      PgCertificado);
    auto* l3 = new QHBoxLayout(g3);
    DbeEdtSerialCertificado = new QLineEdit(g3);
    DbeEdtSerialCertificado->setObjectName("DbeEdtSerialCertificado");
    btnCertificadoSerial =
        Botao(g3, "btnCertificadoSerial", "...", "Selecionar o certificado do token ou cartão");
    l3->addWidget(DbeEdtSerialCertificado);
    l3->addWidget(btnCertificadoSerial);
    cert->addWidget(g1);
    cert->addWidget(g2);
    cert->addWidget(g3);
    auto* senha = new QFormLayout;
    // Typed, never shown back: the row keeps it encrypted.
    DbEdtSenhaCertificado = new QLineEdit(PgCertificado);
    DbEdtSenhaCertificado->setObjectName("DbEdtSenhaCertificado");
    DbEdtSenhaCertificado->setEchoMode(QLineEdit::Password);
    senha->addRow("Senha certificado - Obrigatório para A3 ou uma das opções PFX/P12", DbEdtSenhaCertificado);
    cert->addLayout(senha);
    LbDadosCertificado = new QLabel(PgCertificado);
    LbDadosCertificado->setObjectName("LbDadosCertificado");
    cert->addWidget(LbDadosCertificado);
    auto* botoes = new QHBoxLayout;
    BtnLimparCertificado = Botao(PgCertificado, "BtnLimparCertificado", "Retirar certificado");
    BtSalvarCertificado = Botao(PgCertificado, "BtSalvarCertificado", "Salvar");
    botoes->addWidget(BtnLimparCertificado);
    botoes->addWidget(BtSalvarCertificado);
    cert->addLayout(botoes);
    // A child of the dialog rather than of the page, so it stays readable when AplicarDireitos
    // disables the page. It sits below the tabs and is therefore seen whichever tab is open.
    Label10 = new QLabel("Você não tem direito de alterar as configurações de Certificado", this);
    Label10->setObjectName("Label10");
    raiz->addWidget(Label10);
    PgConfig->addTab(PgCertificado, "Certificados");

    connect(btnCertificadoCaminho, &QPushButton::clicked, this, [this] { btnCertificadoCaminhoClick(); });
    connect(btnCertificadoBanco, &QPushButton::clicked, this, [this] { btnCertificadoBancoClick(); });
    connect(btnCertificadoSerial, &QPushButton::clicked, this, [this] { btnCertificadoSerialClick(); });
    connect(BtnLimparCertificado, &QPushButton::clicked, this, [this] { BtnLimparCertificadoClick(); });
    connect(BtSalvarCertificado, &QPushButton::clicked, this, [this] { BtSalvarCertificadoClick(); });
    connect(PgNFe.salvar, &QPushButton::clicked, this, [this] { btnSalvarNFeClick(); });
    connect(PgNFCe.salvar, &QPushButton::clicked, this, [this] { btnNFCeClick(); });
    // Connected after the tabs are added: the first addTab makes its page current and emits this
    // signal, when PgNFe's pointers would still be null. Each change of tab reads the record
    // again, so edits left unsaved on a page are gone when the user returns to it.
    connect(PgConfig, &QTabWidget::currentChanged, this, [this](int i) {
        if (PgConfig->widget(i) == PgCertificado)
            CarregarDadosCertificado();
        else
            CarregarPagina(PgConfig->widget(i) == PgNFe.pagina ? ModeloConfigFiscal::NFe
                                                               : ModeloConfigFiscal::NFCe);
    });

    // The system's form behaviour: the box being typed in (the certificate's path, serial and
    // password among them) painted pale yellow, Enter to the next box, Esc to close.
    AjustarTela(this);
    // Rights act on whole pages and the loads act on single boxes, so the loads that follow can
    // enable a box without opening a page the user may not change.
    AplicarDireitos();
    CarregarDadosCertificado();
    CarregarDadosNFCe();
    CarregarDadosNFe();
}

// Builds one fiscal page and returns its control pointers by value; Qt's parents own the widgets.
// Both kinds share the layout and differ in the name suffix and in the three sale defaults that
// only the NFC-e page has.
TCertificadoDigital::PaginaFiscal TCertificadoDigital::CriarPagina(ModeloConfigFiscal modelo)
{
    const bool nfe = modelo == ModeloConfigFiscal::NFe;
    const QString sufixo = nfe ? "NFe" : "NFCe";
    PaginaFiscal p;
    p.pagina = new QWidget;
    p.pagina->setObjectName("Pg" + sufixo);
    auto* f = new QFormLayout(p.pagina);
    f->addRow(DuasOpcoes(p.pagina, "rgTipoAmb" + sufixo, "Selecione o Ambiente de Destino", "Produção",
                         "Homologação", p.producao, p.homologacao));
    p.formaEmissao = Combo(p.pagina, nullptr, NomesFormaEmissao);
    p.formaEmissao->setObjectName("cbFormaEmissao" + sufixo);
    f->addRow("Forma de emissão", p.formaEmissao);
    f->addRow(
        DuasOpcoes(p.pagina, "rgTipoDanfe" + sufixo, "DANFE", "Retrato", "Paisagem", p.retrato, p.paisagem));
    p.dataHoraContingencia = new QLineEdit(p.pagina);
    p.dataHoraContingencia->setObjectName("EdtDataHoraContingencia" + sufixo);
    // The mask's separators belong to the text: with nothing typed, text() gives "// ::" and not
    // an empty string, which matters to whatever tests this field for being blank.
    p.dataHoraContingencia->setInputMask("99/99/9999 99:99:99");
    f->addRow("Data e Hora ocorrência Contingência", p.dataHoraContingencia);
    p.motivoContingencia = new QLineEdit(p.pagina);
    // The two names differ in their first letter as well as in the suffix:
    // "EdtMotivoContingenciaNFe" and "edtMotivoContingenciaNFCe". A search by object name is
    // case-sensitive.
    p.motivoContingencia->setObjectName((nfe ? "EdtMotivoContingencia" : "edtMotivoContingencia") + sufixo);
    f->addRow("Motivo Contingência", p.motivoContingencia);
    p.crt =
        Combo(p.pagina, nullptr,
              {"1 - Simples nacional ", "2 - Simples nacional - Excesso sublime ... ", "3 - Regime normal"});
    p.crt->setObjectName("cbCrt" + sufixo);
    p.crt->setToolTip(
        "código CRT 1 - Simples nacional / 2 - Simples Nacional - Excesso sublime de Receita / 3 - "
        "Regime normal");
    f->addRow("CRT", p.crt);
    // Display only: it has a single entry, is disabled, and is neither loaded nor saved by the
    // page's methods.
    p.schemas = Combo(p.pagina, nullptr, {"4.00"});
    p.schemas->setObjectName("CbSchemas" + sufixo);
    p.schemas->setEnabled(false);
    f->addRow("Layout schemas", p.schemas);
    // These three members are set only here, for the NFC-e page; CarregarPagina and SalvarPagina
    // touch them under the same condition.
    if (!nfe) {
        const QString dica = "Quando preenchido e for necessário na venda pelo caixa o sistema usa o código "
                             "preenchido neste campo";
        // Takes the member pointer by reference, so the new box is stored in the dialog's own
        // field and not in a local copy.
        const auto edit = [&](QLineEdit*& e, const char* nome, const char* rotulo) {
            e = new QLineEdit(p.pagina);
            e->setObjectName(nome);
            e->setToolTip(dica);
            f->addRow(rotulo, e);
        };
        edit(edtNcmPadraoVendaNFCe, "edtNcmPadraoVendaNFCe", "NCM padrão para venda");
        edit(edtCstPadraoVendaNFCe, "edtCstPadraoVendaNFCe", "CST/CSOSN Padrão para venda");
        edit(edtCfopPadraoVendaNFCe, "edtCfopPadraoVendaNFCe", "CFOP Padrão para venda");
    }
    p.salvar = Botao(p.pagina, nfe ? "btnSalvarNFe" : "GravarNFCe", "&Salvar", "Salvar Registro ( Alt + S )");
    f->addRow(p.salvar);
    p.semDireito = new QLabel("Você não tem direito de alterar as configurações de " + sufixo, this);
    p.semDireito->setObjectName(nfe ? "Label1" : "Label8");
    layout()->addWidget(p.semDireito);
    PgConfig->addTab(p.pagina, sufixo);
    return p;
}

void TCertificadoDigital::AplicarDireitos()
{
    // Disabling a page disables everything inside it, even a box that is later enabled by itself,
    // because Qt treats a child as disabled while its parent is. The label is the opposite of the
    // page: visible exactly when the right is missing.
    const auto aplicar = [](QWidget* pagina, QLabel* rotulo, const char* direito) {
        const bool pode = TemDireito(direito, false);
        pagina->setEnabled(pode);
        rotulo->setVisible(!pode);
    };
    aplicar(PgNFe.pagina, PgNFe.semDireito, "nfealteraconfigfiscal");
    aplicar(PgNFCe.pagina, PgNFCe.semDireito, "nfcealteraconfigfiscal");
    aplicar(PgCertificado, Label10, "certificadoalteraconfigfiscal");
}

// Runs in two stages: the boxes and combos are filled from the record, then, if the record holds a
// certificate, it is opened to show its owner, serial number, issuer and expiry. Typed values that
// were not saved are replaced, and the password box is emptied.
void TCertificadoDigital::CarregarDadosCertificado()
{
    carregando_ = true;
    const ConfigFiscal c = LerConfigFiscal(empresa_.recno);
    ImageCertificado->hide();
    LbDadosCertificado->setText("Certificado não selecionado");
    DbeEdtCaminhoCertificado->setText(c.caminho);
    DbeEdtSerialCertificado->setText(c.serial);
    DbEdtSenhaCertificado->clear();
    for (QLineEdit* e : {DbeEdtCaminhoCertificado, DbeEdtSerialCertificado, DbEdtSenhaCertificado})
        e->setEnabled(true);
    // The PFX libraries stand in for each choice the record lacks. All five are dereferenced
    // unchecked, so BibliotecasPfx must fill every one of them.
    const BibliotecasSsl padrao = BibliotecasPfx();
    Selecionar(cbSSLLib, c.bibliotecas.sslLib, *padrao.sslLib);
    Selecionar(cbCryptLib, c.bibliotecas.cryptLib, *padrao.cryptLib);
    Selecionar(cbHttpLib, c.bibliotecas.httpLib, *padrao.httpLib);
    Selecionar(cbXmlSignLib, c.bibliotecas.xmlSignLib, *padrao.xmlSignLib);
    Selecionar(cbSSLType, c.bibliotecas.sslType, *padrao.sslType);
    // The TLS version can be chosen only with the WinHttp or OpenSSL provider, positions 2 and 3
    // of the combo. This has to follow the selection of cbHttpLib above.
    cbSSLType->setEnabled(cbHttpLib->currentIndex() == httpWinHttp ||
                          cbHttpLib->currentIndex() == httpOpenSSL);
    carregando_ = false;
    if (!c.temCertificado())
        return;
    const bool banco = !c.arquivo.isEmpty();
    ImageCertificado->setVisible(banco);
    // Leaves open only the box of the source in use. With a stored path and no serial, the path
    // stays editable and the serial is locked; with a certificate in the database both are locked.
    // BtSalvarCertificadoClick relies on these states to pick what to save.
    DbeEdtCaminhoCertificado->setEnabled(!banco && c.serial.isEmpty());
    DbeEdtSerialCertificado->setEnabled(!banco && c.caminho.isEmpty());
    try {
        TZEDiNFe componente;
        CarregarCertificadoEmpresa(empresa_.descricao, componente);
        TDFeSSL& ssl = componente.SSL();
        ssl.CarregarCertificado();
        LbDadosCertificado->setText("Razão Social: " + ssl.GetCertRazaoSocial() + "\r\n" +
                                    "Série Certificado: " + ssl.GetCertNumeroSerie() + "\r\n" +
                                    ssl.GetCertIssuerName() + "\r\n" +
                                    "Validade: " + ssl.GetCertDataVenc().toString("dd/MM/yyyy"));
    } catch (const std::exception& e) {
        MostrarMensagem(QString::fromUtf8(e.what()), "Atenção", "ERRO", {.cor = Vermelho});
        // A certificate that does not open is taken off, so the next opening starts clean.
        if (banco) {
            // Only a certificate kept in the database is removed; a path or serial that fails
            // stays in the record. The nested load depends on the removal leaving temCertificado()
            // false, or it would open the same certificate and fail again.
            RetirarCertificado(empresa_.recno);
            CarregarDadosCertificado();
        }
    }
}

void TCertificadoDigital::AtualizaSSLLibsCombo(bool bibliotecaEscolhida)
{
    // The component settles the choices (a library sets its providers; a provider recomputes
    // the library); a choice it refuses is told and nothing is stored.
    TZEDiNFe componente;
    auto& geral = componente.Configuracoes().Geral();
    try {
        // The providers go in first and a chosen library last, so the library's own providers
        // replace those still shown in the combos. When only a provider changed, cbSSLLib is not
        // read, and the library stored below is the one the component worked out.
        geral.setSSLCryptLib(TSSLCryptLib(cbCryptLib->currentIndex()));
        geral.setSSLHttpLib(TSSLHttpLib(cbHttpLib->currentIndex()));
        geral.setSSLXmlSignLib(TSSLXmlSignLib(cbXmlSignLib->currentIndex()));
        if (bibliotecaEscolhida)
            geral.setSSLLib(TSSLLib(cbSSLLib->currentIndex()));
    } catch (const std::exception& e) {
        MostrarMensagem(QString::fromUtf8(e.what()), "Atenção", "ERRO", {.cor = Vermelho});
        // Puts the combos back to the stored choices, since the refused one is still selected on
        // screen.
        CarregarDadosCertificado();
        return;
    }
    // The libraries are read back from the component and not from the combos, because setting one
    // may have changed others. The TLS version does not pass through the component; it goes from
    // its combo through TipoSslSeguro.
    const BibliotecasSsl b{geral.SSLLib(), geral.SSLCryptLib(), geral.SSLHttpLib(), geral.SSLXmlSignLib(),
                           TipoSslSeguro(cbSSLType->currentIndex())};
    GarantirConfigFiscal(empresa_.recno, b);
    GravarBibliotecasSsl(empresa_.recno, b);
    CarregarDadosCertificado();
}

void TCertificadoDigital::Responder(const QString& recusa)
{
    // The refusal is completed into a sentence, user name first and "!" last, so the texts
    // returned by the certificate writers have to read well after a comma and carry no final mark
    // of their own.
    if (!recusa.isEmpty())
        MostrarMensagem(NomeUsuario + ", " + recusa + "!", "Atenção", "ERRO", {.cor = Vermelho});
    CarregarDadosCertificado();
    DbEdtSenhaCertificado->setFocus();
}

void TCertificadoDigital::EscolherArquivo(bool noBanco)
{
    const QString arquivo = ChooseOpenFile(this, "Selecione o Certificado", CaminhoSistema({}),
                                           "Arquivos PFX (*.pfx);;Todos os Arquivos (*.*)");
    if (arquivo.isEmpty())
        return;
    // The test is on the optional, not on the text: a missing answer stops here with nothing
    // stored, while a password left blank goes on to the writer, which accepts or refuses it.
    const auto senha = PedirSenhaCertificado(this);
    if (!senha)
        return;
    Responder(noBanco ? GravarCertificadoBanco(empresa_.recno, arquivo, *senha)
                      : GravarCertificadoCaminho(empresa_.recno, arquivo, *senha));
}

void TCertificadoDigital::btnCertificadoSerialClick()
{
    QString serial;
    try {
        TZEDiNFe componente;
        // The selection runs on a temporary component set to libWinCrypt whatever library the
        // combos show; the record and the combos are not changed by it.
        componente.Configuracoes().Geral().setSSLLib(libWinCrypt);
        serial = componente.SSL().SelecionarCertificado();
    } catch (const std::exception& e) {
        MostrarMensagem(QString::fromUtf8(e.what()), "Atenção", "ERRO", {.cor = Vermelho});
        return;
    }
    if (serial.isEmpty())
        return;
    // The serial is written only together with an answered password question; without one, the
    // choice just made is dropped and the record stays as it was.
    const auto pin = PedirSenhaCertificado(this);
    if (pin)
        Responder(GravarCertificadoToken(empresa_.recno, serial, *pin));
}

void TCertificadoDigital::BtnLimparCertificadoClick()
{
    RetirarCertificado(empresa_.recno);
    CarregarDadosCertificado();
}

// Saves what was typed by hand, the path before the serial when both are filled and enabled. A box
// locked by CarregarDadosCertificado is skipped, so with a certificate in the database nothing is
// written. Path and serial are trimmed but the password is not, since blanks may belong to it. The
// box is emptied at each load, so a password not typed again is passed as blank.
void TCertificadoDigital::BtSalvarCertificadoClick()
{
    const QString senha = DbEdtSenhaCertificado->text();
    const QString caminho = DbeEdtCaminhoCertificado->text().trimmed();
    const QString serial = DbeEdtSerialCertificado->text().trimmed();
    if (!caminho.isEmpty() && DbeEdtCaminhoCertificado->isEnabled())
        Responder(GravarCertificadoCaminho(empresa_.recno, caminho, senha));
    else if (!serial.isEmpty() && DbeEdtSerialCertificado->isEnabled())
        Responder(GravarCertificadoToken(empresa_.recno, serial, senha));
}

void TCertificadoDigital::CarregarPagina(ModeloConfigFiscal modelo)
{
    const ConfigFiscal c = LerConfigFiscal(empresa_.recno);
    // A reference into `c`, valid only while that local record lives.
    const PaginaConfigFiscal& g = c.pagina(modelo);
    PaginaFiscal& p = Pagina(modelo);
    if (modelo == ModeloConfigFiscal::NFCe) {
        edtNcmPadraoVendaNFCe->setText(c.ncmPadraoVenda);
        edtCstPadraoVendaNFCe->setText(c.cstPadraoVenda);
        edtCfopPadraoVendaNFCe->setText(c.cfopNfceCab);
    }
    // The CRT belongs to the record and not to one page, so both pages show the same value. Codes
    // 1 to 3 become positions 0 to 2: "3" gives 2, "9" is held at 2, and a text that is no number
    // gives 0. In the choices below, an empty environment selects homologation, so production
    // needs a stored value other than "1".
    p.crt->setCurrentIndex(c.crt.isEmpty() ? 0 : qBound(0, c.crt.toInt() - 1, 2));
    (g.ambiente.isEmpty() || g.ambiente == "1" ? p.homologacao : p.producao)->setChecked(true);
    (g.tipoDanfe == "1" ? p.paisagem : p.retrato)->setChecked(true);
    // Empty or non-numeric text gives teNormal, and a number past the list is held at the last
    // entry: "12" selects position 8.
    p.formaEmissao->setCurrentIndex(g.formaEmissao.isEmpty() ? 0 : qBound(0, g.formaEmissao.toInt(), 8));
    p.dataHoraContingencia->setText(g.dataHoraContingencia);
    p.motivoContingencia->setText(g.motivoContingencia);
}

void TCertificadoDigital::SalvarPagina(ModeloConfigFiscal modelo)
{
    PaginaFiscal& p = Pagina(modelo);
    // A form the NFC-e does not take is refused before anything else: nothing saved, nothing logged.
    if (const QString recusa =
            RecusaFormaEmissaoConfigFiscal(modelo, QString::number(p.formaEmissao->currentIndex()));
        !recusa.isEmpty()) {
        MostrarMensagem(recusa, "Alerta", "ERRO", {.cor = Vermelho});
        p.formaEmissao->setFocus();
        return;
    }
    if (p.formaEmissao->currentIndex() < 0 || p.crt->currentIndex() < 0)
        return;
    // The entry names the emission form of both pages as their combos stand, whichever page is
    // being saved. It is written before the record, so it also remains when the save below is
    // refused.
    GravarLog("NFCe NFe Configuração",
              " Tipo de emissão escolhida pelo usuário NFCe[" + PgNFCe.formaEmissao->currentText() + "] " +
                  "e Tipo de emissão escolhida pelo usuário NFe [" + PgNFe.formaEmissao->currentText() + "]");
    GravacaoPaginaFiscal g;
    // These codes mirror what CarregarPagina reads: "0" is production and "1" homologation, "0" is
    // portrait and "1" landscape. Both methods have to change together.
    g.pagina.ambiente = p.producao->isChecked() ? "0" : "1";
    g.pagina.formaEmissao = QString::number(p.formaEmissao->currentIndex());
    g.pagina.tipoDanfe = p.paisagem->isChecked() ? "1" : "0";
    g.pagina.dataHoraContingencia = p.dataHoraContingencia->text();
    g.pagina.motivoContingencia = p.motivoContingencia->text();
    // Undoes the shift made on loading: position 2, the normal regime, is stored as "3".
    g.crt = QString::number(p.crt->currentIndex() + 1);
    if (modelo == ModeloConfigFiscal::NFCe) {
        g.ncmPadraoVenda = edtNcmPadraoVendaNFCe->text();
        g.cstPadraoVenda = edtCstPadraoVendaNFCe->text();
        g.cfopNfceCab = edtCfopPadraoVendaNFCe->text();
    }
    const QString recusa = GravarPaginaConfigFiscal(empresa_.recno, modelo, g, AgoraConfigFiscal());
    // On a refusal the page is not reloaded, so the user's entries stay on screen to be corrected.
    if (!recusa.isEmpty()) {
        MostrarMensagem(recusa, "Alerta", "ERRO", {.cor = Vermelho});
        p.formaEmissao->setFocus();
        return;
    }
    CarregarPagina(modelo);
}

// Reads the company by its description and ends without a dialog when none is found. The dialog's
// constructor already loads the certificate, so a message about one that does not open appears
// before the window itself. The dialog keeps its own copy of the company data.
void ConfigurarCertificadoEmpresa(const QString& empresa, QWidget* dono)
{
    MostrarAlerta("Carregando dados...", 0);
    const auto e = LerEmpresaFiscal(empresa);
    MostrarAlerta({}, 0);
    if (!e)
        return;
    TCertificadoDigital dialogo(*e, dono);
    ExecModal(dialogo);
}
