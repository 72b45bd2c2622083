/*
 * Desktop screen for issuing and following manifests: a grid over the danfemdfe table, a toolbar,
 * and panels for filter, cancelling, settings and detail that stay hidden until called. Toolbar
 * actions run through tratar, which turns exceptions into a logged message, and pass the recno of
 * the current row to emissao_, which does the work through componente_. AbrirRegistro remembers
 * its query in sql_, so actions that change a record can reload the same selection. DefinirEmpresa
 * loads issuer, settings and certificate into the component, so it has to run before anything is
 * sent for that company.
 */
#include "fiscal/mdfe_ui/tela_mdfe.h"

#include "core/db/activity_log.h"
#include "core/db/qv_db.h"
#include "core/services/funcao_indisponivel.h"
#include "core/services/janelas_registradas.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "fiscal/mdfe/component/zedi_mdfe.h"
#include "platform/sql/connection.h"
#include "platform/ui/dialog_service.h"
#include "widgets/dialogs/senha_liberacao.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Holds the single open screen. A QPointer turns null when its widget is destroyed, so after the
// window closes the next opening sees no screen and creates one. It is returned by reference so
// the caller can also assign it.
QPointer<TFrmMDFe>& TelaAberta()
{
    static QPointer<TFrmMDFe> tela;
    return tela;
}

// Database columns in grid order, matched one by one with the titles below. Other methods use
// fixed positions: 0 is the recno, 1 the company and 6 the note number, so moving a column means
// changing those too.
const QStringList ColunasRegistroMDFe{"recno", "empresa", "id_veiculo",  "emissao",  "inicioviagem",
                                      "serie", "nf",      "autorizacao", "ambiente", "chv_mdfe"};
const QStringList TitulosRegistroMDFe{
    "",      "Empresa [F3]", "id_veiculo [F3]", "Emissão",  "Início Viagem",
    "Série", "Nota fiscal",  "Autorização",     "Ambiente", "Chave de acesso"};

QIcon IconeEstadoRegistroMDFe(IconeMDFe icone)
{
    static const std::map<IconeMDFe, QColor> cores{{IconeMDFe::Emitida, Qt::darkGreen},
                                                   {IconeMDFe::Pendente, QColor(0xFF, 0xA5, 0x00)},
                                                   {IconeMDFe::Contingencia, Qt::blue},
                                                   {IconeMDFe::Cancelada, Qt::red}};
    // A plain 16 by 16 square of the state's colour. The lookup with at() throws for a state
    // without an entry, so a new IconeMDFe value needs a colour in the map.
    QPixmap p(16, 16);
    p.fill(cores.at(icone));
    return QIcon(p);
}

QFrame* PainelMDFe(QWidget* dono, const QString& titulo)
{
    auto* p = new QFrame(dono);
    p->setFrameShape(QFrame::Box);
    // The title serves as the object name by which the panel can be found; it is not shown to the
    // user.
    p->setObjectName(titulo);
    p->hide();
    return p;
}

} // namespace

// The order of construction matters. The component exists before emissao_, which receives a
// reference to it; the main layout before montarBarra, which adds to it; the toolbar before
// montarPaineis, which looks up its buttons; and the panels before DefinirEmpresa, which fills
// their fields.
TFrmMDFe::TFrmMDFe(LeitorCertificadoMDFe certificado, QWidget* parent)
    : QWidget(parent), certificado_(std::move(certificado)), componente_(std::make_unique<TZEDiMDFe>())
{
    setObjectName(QStringLiteral("TFrmMDFe"));
    // Closing destroys the widget, which is also what empties the pointer kept by TelaAberta().
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("MDF-e"));
    componente_->setDAMDFE(&damdfe_);
    // The connection is dereferenced here, so it has to exist before the screen is created.
    emissao_ = std::make_unique<EmissaoMDFe>(*componente_, *ConexaoRede());
    auto* raiz = new QVBoxLayout(this);
    montarBarra();
    grade_ = new QTableWidget(this);
    grade_->setObjectName(QStringLiteral("DbgNFE"));
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Key presses and other grid events pass through this object's event filter before the table
    // sees them.
    grade_->installEventFilter(this);
    raiz->addWidget(grade_);
    auto* legenda = new QHBoxLayout;
    for (const auto& [icone, texto] : {std::pair{IconeMDFe::Emitida, "Emitida"},
                                       {IconeMDFe::Contingencia, "Contingência"},
                                       {IconeMDFe::Pendente, "Pendente de Autorização"},
                                       {IconeMDFe::Cancelada, "Cancelada"}}) {
        auto* figura = new QLabel(this);
        figura->setPixmap(IconeEstadoRegistroMDFe(icone).pixmap(16, 16));
        legenda->addWidget(figura);
        legenda->addWidget(new QLabel(QString::fromUtf8(texto), this));
    }
    legenda->addStretch();
    raiz->addLayout(legenda);
    montarPaineis();
    // A missing schema folder is told; the screen stays open (nothing is downloaded: the schemas
    // ship with the program).
    if (!SchemasMDFePresentes(PastaSchemasPadraoMDFe()))
        MostrarMensagem(NomeUsuario +
                            QStringLiteral(", é necessário a existência da pasta de schemas atualizado no "
                                           "seguinte caminho:") +
                            PastaSchemasPadraoMDFe(),
                        QStringLiteral("Atenção"), QStringLiteral("OK"), {.cor = Vermelho});
    // Only the 50 newest records load on opening; cancelling the filter runs the same query
    // without that limit.
    AbrirRegistro(QStringLiteral("select * from danfemdfe order by recno desc limit 50"));
    // The newest record's company becomes the current one. With an empty table no company is set,
    // and the settings panel has none selected.
    if (grade_->rowCount() > 0)
        DefinirEmpresa(grade_->item(0, 1)->text());
}

TFrmMDFe::~TFrmMDFe()
{
    // Members are destroyed after this body runs, so the component lets go of damdfe_ first and
    // cannot reach it once it is gone.
    componente_->setDAMDFE(nullptr);
}

QToolButton* TFrmMDFe::Botao(const QString& nome) const
{
    // Looks up by object name and gives null when no button has it, so the names in the
    // montarBarra table must match those used in the connections.
    return findChild<QToolButton*>(nome);
}

// Builds the buttons from a table. A row with an action is wired here through tratar; a null
// action means the button gets its own connection, either below for leaving and vehicles, or in
// montarPaineis for filter, settings and cancelling.
void TFrmMDFe::montarBarra()
{
    auto* barra = new QHBoxLayout;
    // Relies on the constructor having already installed a vertical layout on the screen.
    static_cast<QVBoxLayout*>(layout())->addLayout(barra);
    const struct
    {
        const char *nome, *legenda, *dica;
        void (TFrmMDFe::*acao)();
    } botoes[] = {
        {"btnCriarEnviar", "Gerar", "Gera e envia a Nota Fiscal", &TFrmMDFe::gerar},
        {"btnSalvarDanfe", "Gravar", "Salvar dados ", &TFrmMDFe::salvarDetalhe},
        {"btnVeiculosMenu", "Veículos", "Veículos de tração", nullptr},
        {"BtMdfeSaida", "Esc", "Saída", nullptr},
        {"btnConsultarNaoEncerrado", "Não Encerrado", "Pesquisar não encerrado", &TFrmMDFe::naoEncerrados},
        {"BtnEncerrar", "Encerrar", "Encerrar registro", &TFrmMDFe::encerrar},
        {"btnIncluir", "Incluir", "Incluir novo registro", &TFrmMDFe::incluir},
        {"BtnConfigurar", "Configurar", "Configurar funcionamento geral", nullptr},
        {"ImExcluir", "Excluir", "Excluir danfe", &TFrmMDFe::excluir},
        {"btnConsultar", "Consulta", "Consultar manifesto", &TFrmMDFe::consultar},
        {"DanfFiltroOn", "Filtrar", "Filtrar danfe", nullptr},
        {"Detalhar", "Editar", "Editar / detalhe do registro focado", &TFrmMDFe::editar},
        {"btnImprimir", "Imprimir", "Preview de Impressão", &TFrmMDFe::imprimir},
        {"btnCancNF", "Cancelar", "Cancelamento", nullptr},
        {"DanfExportar", "Gerar Xml", "Gerar XML dos manifestos em tela, use o filtro para selecionar",
         &TFrmMDFe::exportar},
        {"btnStatusServ", "Sefaz on ?", "Verifica se o serviço da SEFAZ está ativo",
         &TFrmMDFe::statusServico},
    };
    for (const auto& b : botoes) {
        auto* t = new QToolButton(this);
        t->setObjectName(QString::fromLatin1(b.nome));
        t->setText(QString::fromUtf8(b.legenda));
        t->setToolTip(QString::fromUtf8(b.dica));
        barra->addWidget(t);
        if (b.acao)
            connect(t, &QToolButton::clicked, this,
                    [this, a = b.acao] { tratar([this, a] { (this->*a)(); }); });
    }
    // Leaving with the detail open offers to keep its changes first.
    connect(Botao(QStringLiteral("BtMdfeSaida")), &QToolButton::clicked, this, [this] {
        if (pnDetalhe_->isVisible() &&
            MostrarMensagem(QStringLiteral("salvar as alterações?"), QStringLiteral("Responda"),
                            QStringLiteral("?"), {.cor = Amarelo}) == QLatin1String("SIM"))
            tratar([this] { salvarDetalhe(); });
        close();
    });
    // From the toolbar the registry opens alone; the panel's own button refreshes its vehicle.
    connect(Botao(QStringLiteral("btnVeiculosMenu")), &QToolButton::clicked, this,
            [this] { abrirEditor(QStringLiteral("TTabelasAdmin.EditarVeiculoFiscal"), {}); });
}

// Creates the panels and their connections. Each is added to the main layout while hidden, so it
// takes up no space until it is shown.
void TFrmMDFe::montarPaineis()
{
    auto* raiz = static_cast<QVBoxLayout*>(layout());
    auto edit = [](QWidget* dono, const QString& nome) {
        auto* e = new QLineEdit(dono);
        e->setObjectName(nome);
        return e;
    };
    // Filter.
    pnFiltro_ = PainelMDFe(this, QStringLiteral("PnFiltro"));
    auto* f = new QFormLayout(pnFiltro_);
    // The assignment inside the call both stores the field for filtrar and hands it to the form.
    f->addRow(QStringLiteral("Número da MDFe"), filtroNumero_ = edit(pnFiltro_, "edtFiltroNumero"));
    f->addRow(QStringLiteral("Status da NF"), filtroStatus_ = edit(pnFiltro_, "edtFiltroStatus"));
    // The filter starts on authorised manifests, so pending or cancelled ones need this field
    // changed.
    filtroStatus_->setText(QStringLiteral("Autorizado"));
    f->addRow(QStringLiteral("Chave de acesso"), filtroChave_ = edit(pnFiltro_, "edtFiltroChave"));
    f->addRow(QStringLiteral("Empresa"), filtroEmpresa_ = edit(pnFiltro_, "NotaFiscalEmpresa"));
    f->addRow(QStringLiteral("Emissão início"), filtroInicio_ = edit(pnFiltro_, "edtFiltroInicio"));
    f->addRow(QStringLiteral("Emissão fim"), filtroFim_ = edit(pnFiltro_, "edtFiltroFim"));
    auto* siga = new QPushButton(QStringLiteral("Filtrar"), pnFiltro_);
    siga->setObjectName(QStringLiteral("FiltroSiga"));
    auto* cancela = new QPushButton(QStringLiteral("Cancelar filtro"), pnFiltro_);
    cancela->setObjectName(QStringLiteral("CancelaFiltro"));
    f->addRow(siga, cancela);
    connect(siga, &QPushButton::clicked, this, [this] { tratar([this] { filtrar(); }); });
    connect(cancela, &QPushButton::clicked, this, [this] {
        // Goes back to the whole table, without the limit of 50 used on opening.
        AbrirRegistro(QStringLiteral("select * from danfemdfe order by recno desc"));
        pnFiltro_->hide();
    });
    connect(Botao(QStringLiteral("DanfFiltroOn")), &QToolButton::clicked, this, [this] {
        pnFiltro_->show();
        filtroNumero_->setFocus();
    });
    raiz->addWidget(pnFiltro_);

    // Cancelling.
    pnCancelamento_ = PainelMDFe(this, QStringLiteral("PnCancelamento"));
    auto* c = new QVBoxLayout(pnCancelamento_);
    c->addWidget(new QLabel(QStringLiteral("  Motivo do Cancelamento"), pnCancelamento_));
    motivo_ = new QPlainTextEdit(pnCancelamento_);
    motivo_->setObjectName(QStringLiteral("EdMotivoCancelamento"));
    contador_ = new QLabel(QStringLiteral("Caracteres digitados: 0 , mínimo de 15"), pnCancelamento_);
    contador_->setObjectName(QStringLiteral("LbCaracteresCancelar"));
    auto* executar = new QPushButton(QStringLiteral("Executar"), pnCancelamento_);
    executar->setObjectName(QStringLiteral("CancelamentoSiga"));
    c->addWidget(motivo_);
    c->addWidget(contador_);
    c->addWidget(executar);
    connect(motivo_, &QPlainTextEdit::textChanged, this, [this] {
        // The count only informs the user; cancelar passes the reason on as typed, without
        // checking its length itself.
        contador_->setText(EmissaoMDFe::TextoCancelamentoContador(int(motivo_->toPlainText().size())));
    });
    connect(executar, &QPushButton::clicked, this, [this] { tratar([this] { cancelar(); }); });
    connect(Botao(QStringLiteral("btnCancNF")), &QToolButton::clicked, this, [this] {
        // With nothing listed there is nothing to cancel, so the panel is not opened.
        if (grade_->rowCount() == 0) {
            MostrarMensagem(NomeUsuario +
                                QStringLiteral(", não existem registros em tela para serem cancelados !!!"),
                            QStringLiteral("Atenção"), QStringLiteral("OK"), {.cor = Amarelo});
            return;
        }
        pnCancelamento_->show();
        motivo_->setFocus();
    });
    raiz->addWidget(pnCancelamento_);

    // Settings per company.
    pnConfiguracao_ = PainelMDFe(this, QStringLiteral("PnConfiguracao"));
    auto* s = new QFormLayout(pnConfiguracao_);
    cbEmpresa_ = new QComboBox(pnConfiguracao_);
    cbEmpresa_->setObjectName(QStringLiteral("CbEmpresa"));
    // The list is read once, when the screen is built; a company added later appears only after
    // the screen is reopened.
    for (const auto& l :
         LinhasSql(*ConexaoRede(), QStringLiteral("select descricao from empresa order by descricao")))
        cbEmpresa_->addItem(l.value(QStringLiteral("descricao")));
    // A combo box selects its first item by itself. Clearing that lets gravarConfiguracao tell
    // that no company was chosen.
    cbEmpresa_->setCurrentIndex(-1);
    s->addRow(QStringLiteral("Descrição Empresa"), cbEmpresa_);
    // Each name serves as label, object name and key in campos_. DefinirEmpresa and
    // gravarConfiguracao use the same keys, so a renamed field has to change in all three.
    for (const char* n : {"edtNumSerie", "edtLogoMarca", "edtPathSchemas", "edtProxyHost", "edtProxyPorta",
                          "edtProxyUser", "edtProxySenha"})
        s->addRow(QString::fromLatin1(n), campos_[QString::fromLatin1(n)] = edit(pnConfiguracao_, n));
    campos_["edtProxySenha"]->setEchoMode(QLineEdit::Password);
    auto* gravar = new QPushButton(QStringLiteral("Gravar"), pnConfiguracao_);
    gravar->setObjectName(QStringLiteral("BtGravarConfig"));
    s->addRow(gravar);
    // The activated signal fires only for a choice made by the user, so the setCurrentIndex inside
    // DefinirEmpresa does not call it again.
    connect(cbEmpresa_, &QComboBox::activated, this,
            [this] { tratar([this] { DefinirEmpresa(cbEmpresa_->currentText()); }); });
    connect(gravar, &QPushButton::clicked, this, [this] { tratar([this] { gravarConfiguracao(); }); });
    connect(Botao(QStringLiteral("BtnConfigurar")), &QToolButton::clicked, this,
            [this] { pnConfiguracao_->show(); });
    raiz->addWidget(pnConfiguracao_);

    // Has to come before the next line, which adds the panel it builds.
    montarDetalhe();
    raiz->addWidget(pnDetalhe_);
}

// Runs the query and rebuilds the grid from it. The query stays in sql_, so callers can refresh
// with AbrirRegistro(sql_), and exportar hands over the same selection the user sees.
void TFrmMDFe::AbrirRegistro(const QString& sql)
{
    sql_ = sql;
    const auto linhas = LinhasSql(*ConexaoRede(), sql);
    grade_->clear();
    grade_->setColumnCount(int(ColunasRegistroMDFe.size()));
    // Set again on every load because clear() removes the headers along with the items.
    grade_->setHorizontalHeaderLabels(TitulosRegistroMDFe);
    // The recno is hidden but still filled, since RecnoAtual reads it from this column.
    grade_->setColumnHidden(0, true);
    grade_->setRowCount(int(linhas.size()));
    for (int i = 0; i < int(linhas.size()); ++i)
        for (int c = 0; c < int(ColunasRegistroMDFe.size()); ++c)
            grade_->setItem(i, c, new QTableWidgetItem(linhas[size_t(i)].value(ColunasRegistroMDFe[c])));
    // The state's icon beside the number.
    const int nf = int(ColunasRegistroMDFe.indexOf(QStringLiteral("nf")));
    for (int i = 0; i < int(linhas.size()); ++i) {
        const IconeMDFe icone = IconeEstadoMDFe(linhas[size_t(i)].value(QStringLiteral("autorizacao")));
        grade_->item(i, nf)->setIcon(IconeEstadoRegistroMDFe(icone));
        // The state is also stored as a number in the cell, so it can be read back without
        // comparing pictures.
        grade_->item(i, nf)->setData(Qt::UserRole, int(icone));
    }
    // Every reload moves the selection back to the first row, so an action that still needs the
    // old record must take its recno beforehand. An empty result leaves no current row.
    if (!linhas.empty())
        grade_->selectRow(0);
}

QString TFrmMDFe::RecnoAtual() const
{
    const int l = grade_->currentRow();
    // An empty string means no row is selected; the actions test for it before calling emissao_.
    return l < 0 || !grade_->item(l, 0) ? QString() : grade_->item(l, 0)->text();
}

// Makes a company current: reads its issuer and settings, shows them in the panel and configures
// the component with its certificate. Issuer and settings come first because the component's
// configuration is built from both.
void TFrmMDFe::DefinirEmpresa(const QString& empresa)
{
    // Case is ignored, so going from "Filial A" to "FILIAL A" reloads nothing. The second test
    // lets the first call through even when the name is blank.
    if (empresa_.toUpper() == empresa.toUpper() && !empresa_.isEmpty())
        return;
    empresa_ = empresa;
    // The search is exact and case-sensitive; a name not in the list gives -1 and leaves the combo
    // with no selection.
    cbEmpresa_->setCurrentIndex(cbEmpresa_->findText(empresa));
    LerEmitenteMDFe(*ConexaoRede(), empresa, emissao_->Emitente);
    configuracao_ = LerConfiguracaoMDFe(ArquivoConfiguracaoMDFe(), empresa);
    campos_["edtNumSerie"]->setText(configuracao_.NumSerie);
    campos_["edtLogoMarca"]->setText(configuracao_.LogoMarca);
    campos_["edtPathSchemas"]->setText(configuracao_.PathSchemas);
    campos_["edtProxyHost"]->setText(configuracao_.Host);
    campos_["edtProxyPorta"]->setText(configuracao_.Porta);
    campos_["edtProxyUser"]->setText(configuracao_.User);
    campos_["edtProxySenha"]->setText(configuracao_.Pass);
    // Without a certificate reader an empty certificate is used. That leads to the warning below,
    // but the component is still configured, so the screen stays usable for work that needs none.
    const CertificadoMDFe cert = certificado_ ? certificado_(empresa) : CertificadoMDFe{};
    if (cert.Arquivo.trimmed().isEmpty()) {
        MostrarMensagem(NomeUsuario +
                            QStringLiteral(", nenhum certificado foi informado, vá em configuração em "
                                           "seguida na aba de certificado!"),
                        QStringLiteral("Atenção"), QStringLiteral("OK"), {.cor = Vermelho});
    }
    const QDateTime validade =
        ConfigurarComponenteMDFe(*componente_, configuracao_, emissao_->Emitente, cert);
    if (CertificadoVencendo(validade, QDate::currentDate()))
        MostrarMensagem(NomeUsuario +
                            QStringLiteral(", Verifique o vencimento do certificado selecionado! Em breve "
                                           "ele irá vencer, validade para a data ") +
                            validade.toString(QStringLiteral("dd/MM/yy")) + QStringLiteral("."),
                        QStringLiteral("Atenção"), QStringLiteral("OK"), {.cor = Vermelho});
}

void TFrmMDFe::gravarConfiguracao()
{
    if (cbEmpresa_->currentIndex() < 0) {
        MostrarMensagem(NomeUsuario + QStringLiteral(", selecione uma empresa!"), QStringLiteral("Atenção"),
                        QStringLiteral("OK"), {.cor = Vermelho});
        return;
    }
    // Starts from the loaded settings so that values with no field on this panel are written back
    // unchanged.
    ConfiguracaoMDFeTela c = configuracao_;
    c.NumSerie = campos_["edtNumSerie"]->text();
    c.LogoMarca = campos_["edtLogoMarca"]->text();
    c.PathSchemas = campos_["edtPathSchemas"]->text();
    c.Host = campos_["edtProxyHost"]->text();
    c.Porta = campos_["edtProxyPorta"]->text();
    c.User = campos_["edtProxyUser"]->text();
    c.Pass = campos_["edtProxySenha"]->text();
    GravarConfiguracaoMDFe(ArquivoConfiguracaoMDFe(), cbEmpresa_->currentText(), c);
    MostrarMensagem(NomeUsuario + QStringLiteral(", configurações salvas!"), QStringLiteral("Atenção"),
                    QStringLiteral("OK"), {.cor = Verde, .tempo = 5});
    pnConfiguracao_->hide();
}

// Runs an operation and turns a standard exception into a log entry and a message. Qt does not
// support exceptions leaving a slot, so connections to work that may fail should go through here.
// The operation stops where it threw, and its remaining steps are skipped.
void TFrmMDFe::tratar(const std::function<void()>& operacao)
{
    // The screen's failures are told here and logged; no handler of the whole program is replaced.
    try {
        operacao();
    } catch (const std::exception& e) {
        const QString texto = QString::fromUtf8(e.what()).trimmed();
        GravarLog(QStringLiteral("MDFe-ERRO"), texto);
        MostrarMensagem(NomeUsuario + QStringLiteral(", aconteceu o seguinte erro: \r\n") + texto,
                        QStringLiteral("Atenção"), QStringLiteral("OK"), {.cor = Amarelo, .tempo = 15});
    }
}

void TFrmMDFe::mostrarResposta(const RespostaMDFe& r)
{
    // Green for success and yellow for refusal; the offer to print comes after the user has read
    // the answer.
    MostrarMensagem(r.texto, r.titulo, QStringLiteral("OK"), {.cor = r.ok ? Verde : Amarelo});
    if (r.imprimirEvento)
        perguntarImpressaoEvento();
}

void TFrmMDFe::perguntarImpressaoEvento()
{
    if (MostrarMensagem(QStringLiteral("Deseja imprimir este evento?"), QStringLiteral("Responda"),
                        QStringLiteral("?"), {.cor = Amarelo}) == QLatin1String("SIM"))
        componente_->ImprimirEvento();
}

// Sends the selected manifest. The recno is taken first, since the reload selects the first row
// again, and the company is switched to the row's own so that its certificate and settings are in
// use.
void TFrmMDFe::gerar()
{
    const QString recno = RecnoAtual();
    if (recno.isEmpty())
        return;
    DefinirEmpresa(grade_->item(grade_->currentRow(), 1)->text());
    const RespostaMDFe r = emissao_->Enviar(recno, true);
    // Reloaded before any message, so the grid already shows the new state behind the dialog.
    AbrirRegistro(sql_);
    if (!r.ok)
        MostrarMensagem(r.texto, QStringLiteral("Atenção"), QStringLiteral("OK"), {.cor = Amarelo});
    else if (!r.erroImpressao.isEmpty())
        MostrarMensagem(NomeUsuario + QStringLiteral(", o manifesto foi autorizado, mas não foi impresso: ") +
                            r.erroImpressao,
                        QStringLiteral("Atenção"), QStringLiteral("OK"), {.cor = Amarelo});
}

void TFrmMDFe::imprimir()
{
    if (!RecnoAtual().isEmpty())
        emissao_->Imprimir(RecnoAtual());
}

void TFrmMDFe::encerrar()
{
    if (RecnoAtual().isEmpty())
        return;
    const RespostaMDFe r = emissao_->Encerrar(RecnoAtual());
    // The answer is already held in r, so reloading first does not affect what is shown.
    AbrirRegistro(sql_);
    mostrarResposta(r);
}

void TFrmMDFe::cancelar()
{
    if (!RecnoAtual().isEmpty())
        mostrarResposta(emissao_->Cancelar(RecnoAtual(), motivo_->toPlainText()));
    // Reached only when cancelling did not throw; after an exception the panel stays open with the
    // typed reason, ready for another try.
    pnCancelamento_->hide();
    AbrirRegistro(sql_);
}

// Asks about each open manifest in turn. Any answer but SIM moves on to the next one, while giving
// up on the state or city prompt ends the whole round without offering the rest.
void TFrmMDFe::naoEncerrados()
{
    QString cabecalho;
    // The call runs once, before the first pass, and fills cabecalho, which each question then
    // shows at its end.
    for (const ManifestoNaoEncerrado& m : emissao_->ConsultarNaoEncerrados(cabecalho)) {
        const QString pergunta =
            QStringLiteral(
                "Foi encontrado manifesto sem encerrar, deseja encerrar o manifesto a abaixo listado, "
                "lembrando que será necessário informar a UF e Código do municipio de encerramento? \n\r"
                "Chave: ") +
            m.chave + QStringLiteral("\n\rnProt: ") + m.protocolo + QStringLiteral("\n\r") + cabecalho;
        if (MostrarMensagem(pergunta, QStringLiteral("Responda"), QStringLiteral("?"), {.cor = Amarelo}) !=
            QLatin1String("SIM"))
            continue;
        InputRequest pedido;
        pedido.title = QStringLiteral("Encerramento sem XML");
        pedido.label = QStringLiteral("UF do estado de Encerramento: ");
        const auto uf = DialogService::current().input(pedido);
        if (!uf)
            return;
        // The same request is used again with only its label changed, so the title stays the same
        // for both prompts.
        pedido.label = QStringLiteral("Cód. município IBGE de Encerramento: ");
        const auto mun = DialogService::current().input(pedido);
        if (!mun)
            return;
        const RespostaMDFe r = emissao_->EncerrarNaoEncerrado(m, *uf, *mun);
        if (r.imprimirEvento)
            perguntarImpressaoEvento();
    }
    AbrirRegistro(sql_);
}

void TFrmMDFe::statusServico()
{
    // The status text is shown in yellow whatever it says, so the colour tells nothing about the
    // service.
    MostrarMensagem(emissao_->StatusServico(), QStringLiteral("Atenção"), QStringLiteral("OK"),
                    {.cor = Amarelo, .tempo = 30});
}

void TFrmMDFe::consultar()
{
    if (RecnoAtual().isEmpty())
        return;
    const RespostaMDFe r = emissao_->Consultar(RecnoAtual());
    // Shown in yellow for success and failure alike; only the text tells the outcome. The reload
    // then picks up a state the query may have changed.
    MostrarMensagem(r.texto, QStringLiteral("Atenção"), QStringLiteral("OK"), {.cor = Amarelo});
    AbrirRegistro(sql_);
}

void TFrmMDFe::exportar()
{
    if (MostrarMensagem(QStringLiteral("Será exportado os XML filtrados em tela, deseja continuar?"),
                        QStringLiteral("Responda"), QStringLiteral("?"),
                        {.cor = Amarelo}) != QLatin1String("SIM"))
        return;
    FileRequest pedido;
    pedido.kind = FileRequest::Kind::Folder;
    pedido.title = QStringLiteral("Selecione a pasta gerar a exportação");
    const QStringList pasta = DialogService::current().chooseFiles(pedido);
    // No folder chosen, or a blank one, ends the export before anything is written.
    if (pasta.isEmpty() || pasta.front().isEmpty())
        return;
    // Uses the query behind the grid, so on a freshly opened screen its limit of 50 records goes
    // along with it.
    const QString zip = emissao_->Exportar(sql_, pasta.front());
    MostrarMensagem(NomeUsuario + QStringLiteral(", fim da exportação, arquivo gerado e compactado [") + zip +
                        QStringLiteral("]!"),
                    QStringLiteral("Atenção"), QStringLiteral("OK"), {.cor = Verde, .tempo = 5});
    QDesktopServices::openUrl(QUrl::fromLocalFile(pasta.front()));
}

// Deletes the selected record after a release is granted. The company and note number from columns
// 1 and 6 go into the request so that it names the record concerned.
void TFrmMDFe::excluir()
{
    const int l = grade_->currentRow();
    if (l < 0)
        return;
    const QString detalhe = QStringLiteral("excluído danfe do movimento [") + grade_->item(l, 1)->text() +
                            QLatin1Char(' ') + grade_->item(l, 6)->text() + QLatin1Char(']');
    if (!PedirLiberacao(QStringLiteral("Excluir danfe"), QStringLiteral("notaeletronicaexcluirdanfe"),
                        detalhe, false, Vermelho, 0, QString()))
        return;
    emissao_->ExcluirManifesto(RecnoAtual());
    AbrirRegistro(sql_);
}

void TFrmMDFe::incluir()
{
    // An empty recno stands for a new record; editar passes the selected one.
    Detalhar(QString());
}

void TFrmMDFe::editar()
{
    if (!RecnoAtual().isEmpty())
        Detalhar(RecnoAtual());
}

void TFrmMDFe::filtrar()
{
    // Number and key are put in upper case here, while the other fields go as typed.
    FiltroMDFe f{filtroNumero_->text().toUpper(), filtroStatus_->text(), filtroChave_->text().toUpper(),
                 filtroEmpresa_->text(),          filtroInicio_->text(), filtroFim_->text()};
    QString erro;
    const QString clausula = EmissaoMDFe::ClausulaFiltro(f, erro);
    // Problems come back in erro instead of as an exception; the panel then stays open so the
    // values can be corrected.
    if (!erro.isEmpty()) {
        MostrarMensagem(erro, QStringLiteral("Atenção"), QStringLiteral("OK"), {.cor = Vermelho});
        return;
    }
    // The clause is appended straight after the table name, so it has to bring its own keywords.
    // The resulting query also becomes the one used by later reloads and exports.
    AbrirRegistro(QStringLiteral("select * from danfemdfe ") + clausula);
    pnFiltro_->hide();
}

// Registers how the screen is opened, allowing one at a time: an existing window is restored and
// brought to the front, otherwise a new one is created. The certificate reader is captured by copy
// because the registered function outlives this call.
void RegistrarJanelasMDFe(LeitorCertificadoMDFe certificado)
{
    RegistrarJanela(QStringLiteral("TFrmMDFe"), [certificado] {
        if (TelaAberta()) {
            TelaAberta()->showNormal();
            TelaAberta()->raise();
            TelaAberta()->activateWindow();
            return;
        }
        // Created without a parent; the screen deletes itself when closed.
        TelaAberta() = new TFrmMDFe(certificado);
        TelaAberta()->show();
    });
}
