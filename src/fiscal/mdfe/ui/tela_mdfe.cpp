/*
 * Drives the MDF-e screen: a register of the danfemdfe table, a toolbar, and panels for filtering,
 * cancelling, company settings and the detail of a row. A toolbar action picks a row's recno,
 * hands it to emissao_, which was built on componente_ and the network connection, and then
 * reloads the register by passing sql_ to AbrirRegistro again. Sending needs the row's company
 * loaded first: DefinirEmpresa and CarregarEmpresa fill the issuer, the settings and the
 * component. The constructor builds toolbar, panels and register in that order, since the later
 * steps use widgets made by the earlier ones.
 */
#include "fiscal/mdfe/ui/tela_mdfe.h"

#include "core/db/activity_log.h"
#include "core/db/linhas_sql.h"
#include "core/db/qv_db.h"
#include "core/services/funcao_indisponivel.h"
#include "core/services/janelas_registradas.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "fiscal/dfe/tipos_ssl.h"
#include "fiscal/mdfe/component/zedi_mdfe.h"
#include "platform/sql/connection.h"
#include "platform/ui/dialog_service.h"
#include "widgets/dialogs/calendario.h"
#include "widgets/dialogs/senha_liberacao.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The order of colunas is relied on by position: column 0 is read as the recno, column 1 as the
// company and column 6 as the note number, and an edited cell finds its field name through its
// column index. titulos runs parallel to colunas, so a column added to one needs its entry at the
// same place in the other.
const DescricaoTelaTransporte TelaMDFe{
    .objeto = QStringLiteral("TFrmMDFe"),
    .titulo = QStringLiteral("MDF-e"),
    .log = QStringLiteral("MDFe-ERRO"),
    .colunas = {"recno", "empresa", "id_veiculo", "emissao", "inicioviagem", "serie", "nf", "autorizacao",
                "ambiente", "chv_mdfe"},
    .titulos = {"", "Empresa [F3]", "id_veiculo [F3]", "Emissão", "Início Viagem", "Série", "Nota fiscal",
                "Autorização", "Ambiente", "Chave de acesso"},
    // The dates, the series and the number are typed in the grid itself; the company and the
    // vehicle only through F3.
    .editaveis = {"emissao", "inicioviagem", "serie", "nf"},
    .mascaras = {{"emissao", "99/99/9999 99:99"}, {"inicioviagem", "99/99/9999 99:99"}},
    .tamanhos = {{"serie", 3}, {"nf", 25}},
    .corTitulo = QColor(0, 0, 128), // navy
    .corFonteTitulo = Qt::white,
};

// One source of colour for both the register's rows and the legend under it, so the two cannot
// disagree.
QColor CorEstadoMDFe(IconeMDFe icone)
{
    static const std::map<IconeMDFe, QColor> cores{{IconeMDFe::Emitida, Qt::darkGreen},
                                                   {IconeMDFe::Pendente, QColor(0xFF, 0xA5, 0x00)},
                                                   {IconeMDFe::Contingencia, Qt::blue},
                                                   {IconeMDFe::Cancelada, Qt::red}};
    // at() throws std::out_of_range for a state without an entry, so a new IconeMDFe value needs
    // its colour in the map as well.
    return cores.at(icone);
}

// The settings panel's controls: each is one key of the company's section, on its page.
struct CampoConfiguracaoMDFe
{
    const char* nome;
    const char* legenda;
    const char* pagina;
    // Just one of texto, marcado and indice is set for an entry, and that choice decides the
    // control: a text box, a check box or a radio group. The loops test them in that order and
    // take indice as what is left, so an entry with none of them set would dereference a null
    // member pointer.
    QString ConfiguracaoMDFeTela::*texto = nullptr;
    bool ConfiguracaoMDFeTela::*marcado = nullptr;
    int ConfiguracaoMDFeTela::*indice = nullptr;
    // Used with indice alone: the position of an option is its button id and also the number
    // stored in the settings, so reordering the options changes what stored files mean.
    std::vector<const char*> opcoes = {};
};
// The order here is the order of the rows on each page. montarPaineis inserts two extra rows at
// fixed positions (1 on "Geral", 2 on "WebService"), so entries added near the top of those pages
// shift them. pagina has to match a tab title exactly.
const std::vector<CampoConfiguracaoMDFe> CamposConfiguracaoMDFe{
    {"edtNumSerie", "Número de Série", "Certificado", &ConfiguracaoMDFeTela::NumSerie},
    {"edtPathSchemas", "Caminho dos Schemas", "Certificado", &ConfiguracaoMDFeTela::PathSchemas},
    {"edtLogoMarca", "Logo Marca", "Geral", &ConfiguracaoMDFeTela::LogoMarca},
    {"ckSalvar", "Salvar Arquivos de Envio e Resposta", "Geral", nullptr, &ConfiguracaoMDFeTela::Salvar},
    {"rgTipoDAMDFe",
     "DAMDFe",
     "Geral",
     nullptr,
     nullptr,
     &ConfiguracaoMDFeTela::DAMDFe,
     {"Retrato", "Paisagem"}},
    {"rgFormaEmissao",
     "Forma de Emissão",
     "Geral",
     nullptr,
     nullptr,
     &ConfiguracaoMDFeTela::FormaEmissao,
     {"Normal", "Contingência"}},
    {"rgVersaoDF",
     "Versão do Documento Fiscal",
     "Geral",
     nullptr,
     nullptr,
     &ConfiguracaoMDFeTela::VersaoDF,
     {"1.00", "3.00"}},
    {"ckExpandirLogo", "Expandir logo", "Geral", nullptr, &ConfiguracaoMDFeTela::ExpandirLogo},
    {"ckVisualizar", "Visualizar Mensagem", "WebService", nullptr, &ConfiguracaoMDFeTela::Visualizar},
    {"rgTipoAmb",
     "Selecione o Ambiente de Destino",
     "WebService",
     nullptr,
     nullptr,
     &ConfiguracaoMDFeTela::Ambiente,
     {"Produção", "Homologação"}},
    {"edtProxyHost", "Host", "WebService", &ConfiguracaoMDFeTela::Host},
    {"edtProxyPorta", "Porta", "WebService", &ConfiguracaoMDFeTela::Porta},
    {"edtProxyUser", "Usuário", "WebService", &ConfiguracaoMDFeTela::User},
    {"edtProxySenha", "Senha", "WebService", &ConfiguracaoMDFeTela::Pass},
};

} // namespace

TFrmMDFe::TFrmMDFe(LeitorCertificadoMDFe certificado, QWidget* parent)
    : TelaTransporte(TelaMDFe, parent), certificado_(std::move(certificado)),
      componente_(std::make_unique<TZEDiMDFe>())
{
    // The component is given the address of a member of this screen, which the destructor takes
    // back.
    componente_->setDAMDFE(&damdfe_);
    // The screen's security library (OpenSSL here): without one the company's certificate could not
    // be read, not even for its expiry at the company's set-up.
    componente_->Configuracoes().Geral().setSSLLib(libOpenSSL);
    // Built after the component because it receives a reference to it; componente_ must therefore
    // stay the same object for as long as emissao_ is in use.
    emissao_ = std::make_unique<EmissaoMDFe>(*componente_, *ConexaoRede());
    // The cast is unchecked: it holds as long as the base class has installed a QVBoxLayout as the
    // widget's own layout.
    auto* raiz = static_cast<QVBoxLayout*>(layout());
    montarBarra();
    grade_->installEventFilter(this);
    raiz->addWidget(grade_);
    // A cell typed in the register is stored at once, with the row's checks; a refused one is read back.
    connect(grade_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // Row and column are copied out first because the register is reloaded further down; the
        // item itself is not touched after that reload.
        const int linha = item->row(), coluna = item->column();
        tratar([this, item, linha, coluna] {
            const QString recno = grade_->item(linha, 0)->text();
            // The field name comes from the column's position, so column 3 is stored as "emissao".
            // The result is an error text, and an empty one means the value was accepted.
            const QString erro =
                emissao_->GravarCampoRegistro(recno, TelaMDFe.colunas.value(coluna), item->text());
            if (!erro.isEmpty())
                MostrarMensagem(erro, QStringLiteral("Atenção"), QStringLiteral("OK"), {.cor = Vermelho});
            // The row shows what was stored (a blank series is the company's), on the same cell.
            AbrirRegistro(sql_);
            // The reload can bring fewer rows than before, for example when the changed value no
            // longer matches the filter in force, so the old row index is checked before it is
            // used.
            if (linha < grade_->rowCount())
                grade_->setCurrentCell(linha, coluna);
        });
    });
    auto* legenda = new QHBoxLayout;
    for (const auto& [icone, texto] : {std::pair{IconeMDFe::Emitida, "Emitida"},
                                       {IconeMDFe::Contingencia, "Contingência"},
                                       {IconeMDFe::Pendente, "Pendente de Autorização"},
                                       {IconeMDFe::Cancelada, "Cancelada"}}) {
        auto* figura = new QLabel(this);
        QPixmap p(16, 16);
        p.fill(CorEstadoMDFe(icone));
        figura->setPixmap(p);
        legenda->addWidget(figura);
        legenda->addWidget(new QLabel(QString::fromUtf8(texto), this));
    }
    legenda->addStretch();
    raiz->addLayout(legenda);
    // Needs the toolbar already built, since the panels attach themselves to its buttons through
    // Botao, and has to come before DefinirEmpresa, which writes into the combos and boxes made
    // here.
    montarPaineis();
    // A missing schema folder is told; the screen stays open (nothing is downloaded: the schemas
    // ship with the program).
    if (!SchemasMDFePresentes(PastaSchemasPadraoMDFe()))
        MostrarMensagem(NomeUsuario +
                            QStringLiteral(", é necessário a existência da pasta de schemas atualizado no "
                                           "seguinte caminho:") +
                            PastaSchemasPadraoMDFe(),
                        QStringLiteral("Atenção"), QStringLiteral("OK"), {.cor = Vermelho});
    // Opening is limited to the 50 newest rows; "Cancelar filtro" runs the same query without the
    // limit.
    AbrirRegistro(QStringLiteral("select * from danfemdfe order by recno desc limit 50"));
    // A company that cannot be set up (its certificate unreadable) is told by the screen's handler;
    // the screen opens all the same, its settings within reach.
    if (grade_->rowCount() > 0)
        tratar([this] { DefinirEmpresa(grade_->item(0, 1)->text()); });
}

TFrmMDFe::~TFrmMDFe()
{
    // damdfe_ is a member, so it dies after this body along with the component. Detaching it while
    // both are alive keeps the component from holding a pointer to a destroyed object, whatever
    // the order in which the members are declared.
    componente_->setDAMDFE(nullptr);
}

void TFrmMDFe::montarBarra()
{
    // An entry with {} gets no action from this table. BtMdfeSaida and btnVeiculosMenu are
    // connected just below, DanfFiltroOn and BtnConfigurar in montarPaineis, next to the panels
    // they open. Two buttons read "Cancelar": BtCancelar drops what was typed in the detail, while
    // btnCancNF is about cancelling the manifest.
    TelaTransporte::montarBarra({
        {"btnCriarEnviar", "Gerar", "Gera e envia a Nota Fiscal", [this] { gerar(); }},
        {"btnSalvarDanfe", "Gravar", "Salvar dados ", [this] { salvarDetalhe(); }},
        {"btnVeiculosMenu", "Veículos", "Veículos de tração", {}},
        {"BtMdfeSaida", "Esc", "Saída", {}},
        {"btnConsultarNaoEncerrado", "Não Encerrado", "Pesquisar não encerrado", [this] { naoEncerrados(); }},
        {"BtnEncerrar", "Encerrar", "Encerrar registro", [this] { encerrar(); }},
        {"btnIncluir", "Incluir", "Incluir novo registro", [this] { incluir(); }},
        {"BtCancelar", "Cancelar", "Cancelar última alteração", [this] { cancelarAlteracao(); }},
        {"BtnConfigurar", "Configurar", "Configurar funcionamento geral", {}},
        {"ImExcluir", "Excluir", "Excluir danfe", [this] { excluir(); }},
        {"btnConsultar", "Consulta", "Consultar manifesto", [this] { consultar(); }},
        {"DanfFiltroOn", "Filtrar", "Filtrar danfe", {}},
        {"Detalhar", "Editar", "Editar / detalhe do registro focado", [this] { editar(); }},
        {"btnImprimir", "Imprimir", "Preview de Impressão", [this] { imprimir(); }},
        // The manifest's XML is not mailed from this screen: the button is there and does nothing.
        {"ImEmail", "E-mail", "Enviar email com xml", {}},
        {"btnCancNF", "Cancelar", "Cancelamento", {}},
        {"DanfExportar", "Gerar Xml", "Gerar XML dos manifestos em tela, use o filtro para selecionar",
         [this] { exportar(); }},
        {"btnStatusServ", "Sefaz on ?", "Verifica se o serviço da SEFAZ está ativo",
         [this] { statusServico(); }},
    });
    // Leaving with changes typed in the detail (or a new row there) offers to keep them first; a
    // store refused by its checks (or failed) keeps the screen open with what was typed.
    connect(Botao(QStringLiteral("BtMdfeSaida")), &QToolButton::clicked, this, [this] {
        // Any answer other than "SIM" goes on to close the screen without storing.
        if (DetalheEmEdicao() &&
            MostrarMensagem(QStringLiteral("salvar as alterações?"), QStringLiteral("Responda"),
                            QStringLiteral("?"), {.cor = Amarelo}) == QLatin1String("SIM")) {
            // Starts false and is set inside the handler, so a store that throws leaves it false,
            // just like one refused with an empty recno. Both cases then keep the screen open.
            bool gravado = false;
            tratar([this, &gravado] { gravado = !gravarDetalhe().isEmpty(); });
            if (!gravado)
                return;
        }
        close();
    });
    // From the toolbar the registry opens alone; the panel's own button refreshes its vehicle.
    connect(Botao(QStringLiteral("btnVeiculosMenu")), &QToolButton::clicked, this,
            [this] { abrirEditor(QStringLiteral("TTabelasAdmin.EditarVeiculoFiscal"), {}); });
}

// Builds the filter, the cancelling panel, the settings and the detail, and adds its own panels to
// the main layout in that sequence. Controls get object names; those of the settings are also kept
// in campos_, marcas_ and grupos_ under the same names, which is how the reading and writing loops
// find them again.
void TFrmMDFe::montarPaineis()
{
    auto* raiz = static_cast<QVBoxLayout*>(layout());
    auto edit = [](QWidget* dono, const QString& nome) {
        auto* e = new QLineEdit(dono);
        e->setObjectName(nome);
        return e;
    };
    // Filter.
    pnFiltro_ = painel(QStringLiteral("PnFiltro"));
    auto* f = new QFormLayout(pnFiltro_);
    f->addRow(new QLabel(QStringLiteral("Filtrar Danfe"), pnFiltro_));
    f->addRow(QStringLiteral("Número da MDFe"), filtroNumero_ = edit(pnFiltro_, "edtFiltroNumero"));
    // The status is typed or chosen among the register's states.
    filtroStatus_ = new QComboBox(pnFiltro_);
    filtroStatus_->setObjectName(QStringLiteral("edtFiltroStatus"));
    filtroStatus_->setEditable(true);
    filtroStatus_->addItems({QStringLiteral("Autorizado"), QStringLiteral("Cancelado"),
                             QStringLiteral("Encerrado"), QStringLiteral("Pendente")});
    filtroStatus_->setCurrentText(QStringLiteral("Autorizado"));
    f->addRow(QStringLiteral("Status da NF"), filtroStatus_);
    f->addRow(QStringLiteral("Chave de acesso"), filtroChave_ = edit(pnFiltro_, "edtFiltroChave"));
    filtroEmpresa_ = new QComboBox(pnFiltro_);
    filtroEmpresa_->setObjectName(QStringLiteral("NotaFiscalEmpresa"));
    filtroEmpresa_->addItems(EmpresasDaEstacao());
    // Filling an empty combo selects its first item by itself. Going back to -1 makes
    // currentText() empty, so the filter starts with no company instead of silently narrowing to
    // the first one.
    filtroEmpresa_->setCurrentIndex(-1);
    f->addRow(QStringLiteral("Empresa"), filtroEmpresa_);
    filtroInicio_ = edit(pnFiltro_, "edtFiltroInicio");
    filtroFim_ = edit(pnFiltro_, "edtFiltroFim");
    for (QLineEdit* data : {filtroInicio_, filtroFim_})
        data->setInputMask(QStringLiteral("99/99/9999 99:99"));
    // The period's captions pop the calendar up for their box.
    f->addRow(RotuloCalendario(pnFiltro_, QStringLiteral("LbEmissaoInicio"), QStringLiteral("Emissão início"),
                               filtroInicio_),
              filtroInicio_);
    f->addRow(RotuloCalendario(pnFiltro_, QStringLiteral("LbEmissaoFim"), QStringLiteral("Emissão fim"),
                               filtroFim_),
              filtroFim_);
    for (QLineEdit* e : {filtroNumero_, filtroChave_, filtroInicio_, filtroFim_})
        e->installEventFilter(this);
    // The number and the key are typed in upper case.
    for (QLineEdit* e : {filtroNumero_, filtroChave_})
        connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
            // textEdited fires for the user's typing and not for setText, so the correction does
            // not call this handler again. setText moves the cursor to the end, so it is put back:
            // typing "b" between A and C gives "AbC" with the cursor at 2, and after the change to
            // "ABC" it is at 2 again instead of 3.
            if (t != t.toUpper()) {
                const int cursor = e->cursorPosition();
                e->setText(t.toUpper());
                e->setCursorPosition(cursor);
            }
        });
    auto* siga = new QPushButton(QStringLiteral("Filtrar"), pnFiltro_);
    siga->setObjectName(QStringLiteral("FiltroSiga"));
    auto* cancela = new QPushButton(QStringLiteral("Cancelar filtro"), pnFiltro_);
    cancela->setObjectName(QStringLiteral("CancelaFiltro"));
    siga->setToolTip(QStringLiteral("Gerar XML de todas as notas fiscais selecionadas"));
    cancela->setToolTip(QStringLiteral("Cancelar filtro"));
    f->addRow(siga, cancela);
    auto* saidaFiltro = new QPushButton(QStringLiteral("Saída"), pnFiltro_);
    saidaFiltro->setObjectName(QStringLiteral("FiltroSaida"));
    saidaFiltro->setToolTip(QStringLiteral("Saída"));
    f->addRow(saidaFiltro);
    connect(saidaFiltro, &QPushButton::clicked, this, [this] { saidaGeral(); });
    connect(siga, &QPushButton::clicked, this, [this] { tratar([this] { filtrar(); }); });
    connect(cancela, &QPushButton::clicked, this, [this] {
        // Goes back to the whole table, newest first. The filter's boxes keep their contents, so
        // the same filter can be applied again.
        AbrirRegistro(QStringLiteral("select * from danfemdfe order by recno desc"));
        pnFiltro_->hide();
    });
    connect(Botao(QStringLiteral("DanfFiltroOn")), &QToolButton::clicked, this, [this] {
        pnFiltro_->show();
        filtroNumero_->setFocus();
    });
    raiz->addWidget(pnFiltro_);

    montarCancelamento([this] { cancelar(); }, [this] { saidaGeral(); });
    contador_->setText(QStringLiteral("Caracteres digitados: 0 , mínimo de 15"));

    // Settings per company.
    pnConfiguracao_ = painel(QStringLiteral("PnConfiguracao"));
    auto* s = new QFormLayout(pnConfiguracao_);
    cbEmpresa_ = new QComboBox(pnConfiguracao_);
    cbEmpresa_->setObjectName(QStringLiteral("CbEmpresa"));
    cbEmpresa_->addItems(EmpresasDaEstacao());
    // No company is chosen until one is loaded or picked; gravarConfiguracao relies on this -1 to
    // refuse storing settings under no company.
    cbEmpresa_->setCurrentIndex(-1);
    s->addRow(QStringLiteral("Descrição Empresa"), cbEmpresa_);
    // Three pages as the settings file groups them; every control is one key of the company's section.
    auto* pgConfig = new QTabWidget(pnConfiguracao_);
    pgConfig->setObjectName(QStringLiteral("PgConfig"));
    s->addRow(pgConfig);
    // Keyed by tab title, the same text each settings entry carries in pagina. The lookups use
    // at(), so a misspelt page throws while the screen is being built instead of losing a control.
    std::map<QString, QFormLayout*> paginas;
    for (const auto& [nome, titulo] :
         {std::pair{"PgCertificado", "Certificado"}, std::pair{"PgGeral", "Geral"},
          std::pair{"PgWebService", "WebService"}}) {
        auto* pagina = new QWidget(pgConfig);
        pagina->setObjectName(QString::fromLatin1(nome));
        pgConfig->addTab(pagina, QString::fromUtf8(titulo));
        paginas[QString::fromUtf8(titulo)] = new QFormLayout(pagina);
    }
    QGroupBox* proxy = nullptr;
    for (const auto& c : CamposConfiguracaoMDFe) {
        QFormLayout* pagina = paginas.at(QString::fromUtf8(c.pagina));
        if (QString::fromLatin1(c.nome).startsWith(QStringLiteral("edtProxy"))) {
            // The box is made when the first edtProxy entry comes by, here edtProxyHost, and the
            // port, user and password that follow join it. Its place on the page is thus that of
            // the first proxy entry.
            if (!proxy) {
                proxy = new QGroupBox(QStringLiteral("Proxy"), pagina->parentWidget());
                proxy->setObjectName(QStringLiteral("GbProxy"));
                // A layout constructed with a widget as its parent installs itself there, which is
                // why the pointer is not kept and proxy->layout() finds it afterwards.
                new QFormLayout(proxy);
                pagina->addRow(proxy);
            }
            pagina = static_cast<QFormLayout*>(proxy->layout());
        }
        const QString nome = QString::fromLatin1(c.nome);
        const QString legenda = QString::fromUtf8(c.legenda);
        if (c.texto) {
            // The box is registered in campos_ while it is added to the page, under the key that
            // is also its object name.
            pagina->addRow(legenda, campos_[nome] = edit(pagina->parentWidget(), nome));
        } else if (c.marcado) {
            auto* ck = new QCheckBox(legenda, pagina->parentWidget());
            ck->setObjectName(nome);
            marcas_[nome] = ck;
            pagina->addRow(ck);
        } else {
            auto* rg = new QGroupBox(legenda, pagina->parentWidget());
            rg->setObjectName(nome);
            auto* linha = new QHBoxLayout(rg);
            auto* grupo = new QButtonGroup(rg);
            int i = 0;
            for (const char* opcao : c.opcoes) {
                auto* r = new QRadioButton(QString::fromUtf8(opcao), rg);
                // The id is given explicitly so that it equals the option's position:
                // "Homologação" gets 1 and Ambiente is then stored as 1. Ids that Qt assigns by
                // itself are negative, and gravarConfiguracao takes a negative checkedId() to mean
                // that nothing is marked.
                grupo->addButton(r, i++);
                linha->addWidget(r);
            }
            grupos_[nome] = grupo;
            pagina->addRow(rg);
        }
    }
    campos_["edtProxySenha"]->setEchoMode(QLineEdit::Password);
    // Shown, not kept: the certificate's expiry as read at the company's set-up, and the folder the
    // manifests' files go to.
    validadeCertificado_ = edit(paginas.at(QStringLiteral("Certificado"))->parentWidget(),
                                QStringLiteral("EdtValidadeCertificado"));
    validadeCertificado_->setReadOnly(true);
    paginas.at(QStringLiteral("Certificado"))
        ->addRow(QStringLiteral("Certificado válido até"), validadeCertificado_);
    pastaLogs_ = edit(paginas.at(QStringLiteral("Geral"))->parentWidget(), QStringLiteral("edtPathLogs"));
    pastaLogs_->setReadOnly(true);
    // Row 1 puts the folder right below "Logo Marca", which is row 0 of this page.
    paginas.at(QStringLiteral("Geral"))->insertRow(1, QStringLiteral("Caminho de Gravação Log"), pastaLogs_);
    // The schema folder and the logo are chosen in their boxes beside their fields (or typed).
    const auto botaoAoLado = [&](const QString& campo, const QString& nome, auto acao) {
        // The lambda swaps a field already in the form for a holder with the field and a "..."
        // button side by side, keeping the row and its caption. It has to run after the settings
        // loop, which creates the field it looks up in campos_.
        auto* b = new QToolButton(campos_[campo]->parentWidget());
        b->setObjectName(nome);
        b->setText(QStringLiteral("..."));
        // Any field other than edtPathSchemas is taken to be on "Geral"; a browse button for a
        // field on another page needs its own case here.
        QFormLayout* pagina =
            paginas.at(campo == QLatin1String("edtPathSchemas") ? QStringLiteral("Certificado")
                                                                : QStringLiteral("Geral"));
        int linha = -1;
        QFormLayout::ItemRole papel{};
        // The row is asked for before the field is taken out, because the form no longer knows the
        // position afterwards. It is not a fixed number since insertRow may have shifted the rows.
        pagina->getWidgetPosition(campos_[campo], &linha, &papel);
        auto* junto = new QWidget(pagina->parentWidget());
        auto* h = new QHBoxLayout(junto);
        h->setContentsMargins(0, 0, 0, 0);
        // removeWidget takes the field out of the form's management without deleting it or its
        // label; adding it to the inner layout then gives it the holder as its parent.
        pagina->removeWidget(campos_[campo]);
        h->addWidget(campos_[campo]);
        h->addWidget(b);
        pagina->setWidget(linha, QFormLayout::FieldRole, junto);
        connect(b, &QToolButton::clicked, this, acao);
    };
    botaoAoLado(QStringLiteral("edtPathSchemas"), QStringLiteral("sbPathSchemas"),
                [this] { escolherPastaSchemas(); });
    botaoAoLado(QStringLiteral("edtLogoMarca"), QStringLiteral("sbtnLogoMarca"), [this] { escolherLogo(); });
    // The authority that authorises the manifests: the company's state, or another chosen here.
    ufWebService_ = new QComboBox(pnConfiguracao_);
    ufWebService_->setObjectName(QStringLiteral("EdtUfEmitenteWebService"));
    ufWebService_->setToolTip(QStringLiteral("Selecione UF da SEFAZ-Autorizadora (Emitente):"));
    ufWebService_->addItems(UfsDetalheMDFe);
    // Done before the signal is connected, so setting up the combo does not write an empty state
    // into the issuer.
    ufWebService_->setCurrentIndex(-1);
    // Row 2 falls after "Visualizar Mensagem" and the environment choice, and before the proxy
    // box.
    paginas.at(QStringLiteral("WebService"))->insertRow(2, QStringLiteral("UF"), ufWebService_);
    // currentTextChanged also fires when code changes the combo, not just the user;
    // CarregarEmpresa has to allow for that when it shows a company's state.
    connect(ufWebService_, &QComboBox::currentTextChanged, this,
            [this](const QString& uf) { emissao_->Emitente.UfWebService = uf; });
    auto* gravar = new QPushButton(QStringLiteral("Gravar"), pnConfiguracao_);
    gravar->setObjectName(QStringLiteral("BtGravarConfig"));
    auto* sairConfig = new QPushButton(QStringLiteral("Saída"), pnConfiguracao_);
    sairConfig->setObjectName(QStringLiteral("imgSairConfig"));
    s->addRow(gravar, sairConfig);
    connect(sairConfig, &QPushButton::clicked, this, [this] { saidaGeral(); });
    // A company picked in the combo is read again even when it is the one loaded: that is how
    // the settings just stored take effect.
    connect(cbEmpresa_, &QComboBox::activated, this,
            [this] { tratar([this] { CarregarEmpresa(cbEmpresa_->currentText()); }); });
    connect(gravar, &QPushButton::clicked, this, [this] { tratar([this] { gravarConfiguracao(); }); });
    connect(Botao(QStringLiteral("BtnConfigurar")), &QToolButton::clicked, this, [this, pgConfig] {
        // The serial number box is on the first page, so that page is brought up before the box is
        // given the focus.
        pgConfig->setCurrentIndex(0);
        pnConfiguracao_->show();
        campos_.at(QStringLiteral("edtNumSerie"))->setFocus();
    });
    raiz->addWidget(pnConfiguracao_);

    // Has to come before the next line, which puts pnDetalhe_ into the layout.
    montarDetalhe();
    raiz->addWidget(pnDetalhe_);
}

// Gives a row's colour together with its state as a number, both from the authorisation text
// alone, so that the row matches the legend.
std::pair<QColor, QVariant> TFrmMDFe::estadoRegistro(const QString& autorizacao) const
{
    const IconeMDFe icone = IconeEstadoMDFe(autorizacao);
    return {CorEstadoMDFe(icone), int(icone)};
}

QString TFrmMDFe::textoRegistro(const QString& coluna, const QString& valor) const
{
    // The emission and the trip's start shown as they are typed: "dd/mm/yyyy hh:mm".
    if (coluna != QLatin1String("emissao") && coluna != QLatin1String("inicioviagem"))
        return valor;
    // Qt's ISO format is given a "T" between date and time where the value has a blank:
    // "2024-03-05 14:30:00" becomes "2024-03-05T14:30:00" and is shown as "05/03/2024 14:30", the
    // layout of the column's edit mask. The replacement is made on a copy, since an empty or
    // unreadable value is returned as it came.
    const QDateTime d =
        QDateTime::fromString(QString(valor).replace(QLatin1Char(' '), QLatin1Char('T')), Qt::ISODate);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy hh:mm")) : valor;
}

// Loads a company unless it is the current one, ignoring case, so that successive sends for the
// same company skip the set-up. An empty empresa_ stands for "nothing loaded" and goes through to
// the load even when the name asked for is empty too.
void TFrmMDFe::DefinirEmpresa(const QString& empresa)
{
    if (empresa_.toUpper() == empresa.toUpper() && !empresa_.isEmpty())
        return;
    CarregarEmpresa(empresa);
}

// Reads everything about a company and configures the component with it, even if that company is
// already loaded. The order matters: the issuer and the settings must be in place before
// ConfigurarComponenteMDFe uses them, and a failure there goes on to the caller so that a send
// stops before it starts.
void TFrmMDFe::CarregarEmpresa(const QString& empresa)
{
    empresa_ = empresa;
    // A name that is not in the combo gives -1 and leaves it without a selection;
    // gravarConfiguracao then asks for a company.
    cbEmpresa_->setCurrentIndex(cbEmpresa_->findText(empresa));
    LerEmitenteMDFe(*ConexaoRede(), empresa, emissao_->Emitente);
    {
        // Moving the combo triggers its handler, which overwrites UfWebService with the combo's
        // text. The value read is therefore copied and put back: " sp " shows as "SP" but stays "
        // sp " in the issuer, and a state missing from the list shows as blank without being
        // wiped.
        const QString uf = emissao_->Emitente.UfWebService;
        ufWebService_->setCurrentIndex(ufWebService_->findText(uf.trimmed().toUpper()));
        emissao_->Emitente.UfWebService = uf;
    }
    QDir().mkpath(PastaMDFe());
    pastaLogs_->setText(PastaMDFe());
    // A company without a serial number keeps the one on the panel.
    const QString numSerie = configuracao_.NumSerie;
    configuracao_ = LerConfiguracaoMDFe(ArquivoConfiguracaoMDFe(), empresa);
    // The panel's text wins, then the serial number of the settings loaded before, saved above
    // because configuracao_ has just been replaced. This must precede MostrarConfiguracao, which
    // rewrites that same box. With both empty the number stays blank.
    if (configuracao_.NumSerie.trimmed().isEmpty())
        configuracao_.NumSerie = campos_.at(QStringLiteral("edtNumSerie"))->text().isEmpty()
                                     ? numSerie
                                     : campos_.at(QStringLiteral("edtNumSerie"))->text();
    MostrarConfiguracao(configuracao_);
    // A screen made without a certificate reader gets an empty certificate and so takes the same
    // path as a company that has none: the user is told, and the set-up below is still attempted.
    const CertificadoMDFe cert = certificado_ ? certificado_(empresa) : CertificadoMDFe{};
    if (cert.Arquivo.trimmed().isEmpty()) {
        MostrarMensagem(NomeUsuario +
                            QStringLiteral(", nenhum certificado foi informado, vá em configuração em "
                                           "seguida na aba de certificado!"),
                        QStringLiteral("Atenção"), QStringLiteral("OK"), {.cor = Vermelho});
    }
    QDateTime validade;
    try {
        validade = ConfigurarComponenteMDFe(*componente_, configuracao_, emissao_->Emitente, cert);
    } catch (...) {
        // Not loaded after all: the next send or company choice tries the company again.
        empresa_.clear();
        // Otherwise the panel would go on showing the expiry date of the company loaded before.
        validadeCertificado_->clear();
        throw;
    }
    // An invalid date is shown as an empty box.
    validadeCertificado_->setText(validade.isValid() ? validade.toString(QStringLiteral("dd/MM/yy"))
                                                     : QString());
    // This is a notice alone: the company is already set up at this point and stays usable.
    if (CertificadoVencendo(validade, QDate::currentDate()))
        MostrarMensagem(NomeUsuario +
                            QStringLiteral(", Verifique o vencimento do certificado selecionado! Em breve "
                                           "ele irá vencer, validade para a data ") +
                            validade.toString(QStringLiteral("dd/MM/yy")) + QStringLiteral("."),
                        QStringLiteral("Atenção"), QStringLiteral("OK"), {.cor = Vermelho});
}

// The counterpart of the loop in gravarConfiguracao: both walk the same table and test texto,
// marcado and the rest in the same order, so a new setting of an existing kind needs just a table
// entry.
void TFrmMDFe::MostrarConfiguracao(const ConfiguracaoMDFeTela& c)
{
    for (const auto& d : CamposConfiguracaoMDFe) {
        const QString nome = QString::fromLatin1(d.nome);
        if (d.texto) {
            campos_.at(nome)->setText(c.*d.texto);
        } else if (d.marcado) {
            // button() returns null when no option has that id, which leads to the branch that
            // clears the group.
            marcas_.at(nome)->setChecked(c.*d.marcado);
        } else if (QAbstractButton* b = grupos_.at(nome)->button(c.*d.indice)) {
            b->setChecked(true);
        } else {
            // An index out of the choices (a hand-edited file) leaves no choice marked.
            grupos_.at(nome)->setExclusive(false);
            // An exclusive group does not let its checked button be unchecked, hence the switch
            // off and on around this loop. With Ambiente at 5, for instance, where the ids are 0
            // and 1, neither button stays marked from the company shown before.
            for (QAbstractButton* r : grupos_.at(nome)->buttons())
                r->setChecked(false);
            grupos_.at(nome)->setExclusive(true);
        }
    }
}

void TFrmMDFe::gravarConfiguracao()
{
    if (cbEmpresa_->currentIndex() < 0) {
        MostrarMensagem(NomeUsuario + QStringLiteral(", selecione uma empresa!"), QStringLiteral("Atenção"),
                        QStringLiteral("OK"), {.cor = Vermelho});
        // Focused here rather than through the message, whose focus ends the handler as an error.
        cbEmpresa_->setFocus();
        return;
    }
    // Starting from the loaded settings keeps the values that no control covers and those of
    // groups with nothing marked. It is a copy: configuracao_ and the component go on as they were
    // until the company is loaded again.
    ConfiguracaoMDFeTela c = configuracao_;
    for (const auto& d : CamposConfiguracaoMDFe) {
        const QString nome = QString::fromLatin1(d.nome);
        if (d.texto)
            c.*d.texto = campos_.at(nome)->text();
        else if (d.marcado)
            c.*d.marcado = marcas_.at(nome)->isChecked();
        else if (grupos_.at(nome)->checkedId() >= 0) // none marked: the file's value stays
            c.*d.indice = grupos_.at(nome)->checkedId();
    }
    // The section written is that of the company in the combo, not empresa_.
    GravarConfiguracaoMDFe(ArquivoConfiguracaoMDFe(), cbEmpresa_->currentText(), c);
    MostrarMensagem(NomeUsuario + QStringLiteral(", configurações salvas!"), QStringLiteral("Atenção"),
                    QStringLiteral("OK"), {.cor = Verde, .tempo = 5});
    saidaGeral();
}

// The common way out of the panels: it closes them all whichever one was open, so a caller need
// not know, and returns the focus to the register. It is also what drops a new row that was not
// stored.
void TFrmMDFe::saidaGeral()
{
    fecharDetalhe();
    pnFiltro_->hide();
    pnCancelamento_->hide();
    pnConfiguracao_->hide();
    grade_->setFocus();
}

void TFrmMDFe::escolherPastaSchemas()
{
    FileRequest pedido;
    pedido.kind = FileRequest::Kind::Folder;
    pedido.title = QStringLiteral("Selecione a pasta onde está o schemas");
    pedido.folder = campos_["edtPathSchemas"]->text();
    pedido.parent = this;
    const QStringList escolha = DialogService::current().chooseFiles(pedido);
    // A dismissed dialog may answer with an empty list or with an empty first entry; both count as
    // no choice.
    if (!escolha.isEmpty() && !escolha.front().isEmpty()) {
        campos_["edtPathSchemas"]->setText(escolha.front());
        return;
    }
    // No folder chosen: the schemas shipped with the program.
    const QString padrao = PastaSchemasPadraoMDFe();
    // The default replaces even a path that was already in the box. Just the box changes here; the
    // file is written by "Gravar".
    campos_["edtPathSchemas"]->setText(padrao);
    MostrarMensagem(NomeUsuario + QStringLiteral(", nenhuma pasta foi selecionada, será definida a padrão[") +
                        padrao + QStringLiteral("]!"),
                    QStringLiteral("Atenção"), QStringLiteral("OK"), {.cor = Amarelo});
}

void TFrmMDFe::escolherLogo()
{
    FileRequest pedido;
    pedido.kind = FileRequest::Kind::Open;
    pedido.title = QStringLiteral("Selecione o Logo");
    pedido.folder = PastaPrograma();
    pedido.filter = QStringLiteral("Arquivos BMP (*.bmp);;Todos os Arquivos (*.*)");
    pedido.parent = this;
    const QStringList escolha = DialogService::current().chooseFiles(pedido);
    // Dismissing this dialog leaves the logo as it was, unlike the schema folder, which falls back
    // to a default.
    if (!escolha.isEmpty() && !escolha.front().isEmpty())
        campos_["edtLogoMarca"]->setText(escolha.front());
}

// Shows an answer in green when it succeeded and amber otherwise, and offers to print the event
// after the message has been shown.
void TFrmMDFe::mostrarResposta(const RespostaMDFe& r)
{
    MostrarMensagem(r.texto, r.titulo, QStringLiteral("OK"), {.cor = r.ok ? Verde : Amarelo});
    if (r.imprimirEvento)
        perguntarImpressaoEvento();
}

void TFrmMDFe::perguntarImpressaoEvento()
{
    // No event is passed to the component, so callers ask this straight after the operation whose
    // answer set imprimirEvento, before starting another one.
    if (ImprimirEvento())
        componente_->ImprimirEvento();
}

void TFrmMDFe::gerar()
{
    // With the detail open, its row is the one issued, as the panel shows it: the fields typed
    // there are stored first (a refused check stops the issuing), a new row included.
    const bool detalhe = pnDetalhe_->isVisible();
    // Three cases: detail closed, the register's current row; detail open with changes, the recno
    // returned by the store, empty if it was refused; detail open and unchanged, the recno the
    // panel carries.
    const QString recno = !detalhe            ? RecnoAtual()
                          : DetalheEmEdicao() ? gravarDetalhe()
                                              : pnDetalhe_->property("recno").toString();
    // Covers an empty register, a refused store and a new row in which nothing was typed.
    if (recno.isEmpty())
        return;
    // The company is read from the table by recno rather than from the register, whose current row
    // may not be the one open in the detail.
    const auto linha = LinhasSql(
        *ConexaoRede(), QStringLiteral("select empresa from danfemdfe where recno=") + ColocarAspas(recno));
    if (linha.empty())
        return;
    // Must come before the send: it gives the component this company's certificate, environment
    // and issuer. If the set-up throws, nothing is sent.
    DefinirEmpresa(linha.front().value(QStringLiteral("empresa")));
    // The issuing gives the row its number and date: the open panel shows them afterwards, so a
    // later "Salvar" does not write its stale fields over them.
    const auto reabrir = [&] {
        AbrirRegistro(sql_);
        if (detalhe)
            Detalhar(recno);
    };
    RespostaMDFe r;
    try {
        r = emissao_->Enviar(recno, true);
    } catch (...) {
        // A send that throws may already have changed the row, so the screen is refreshed before
        // the error goes on to the caller.
        reabrir();
        throw;
    }
    reabrir();
    if (!r.ok)
        MostrarMensagem(r.texto, QStringLiteral("Atenção"), QStringLiteral("OK"), {.cor = Amarelo});
    else if (!r.erroImpressao.isEmpty())
        MostrarMensagem(NomeUsuario + QStringLiteral(", o manifesto foi autorizado, mas não foi impresso: ") +
                            r.erroImpressao,
                        QStringLiteral("Atenção"), QStringLiteral("OK"), {.cor = Amarelo});
    // Tested on its own, because the file can fail to be written whether or not the printing did;
    // two messages may then follow each other. An issuing without any of these problems ends here
    // without a message.
    if (!r.erroArquivo.isEmpty())
        MostrarMensagem(NomeUsuario +
                            QStringLiteral(", o XML do manifesto não foi gravado na pasta do sistema: ") +
                            r.erroArquivo,
                        QStringLiteral("Atenção"), QStringLiteral("OK"), {.cor = Amarelo});
}

// An empty result means there is no stored row to act on, and the callers then skip their call to
// emissao_. Unlike gerar, they do not store what is being typed: they work on the row as it is in
// the table.
QString TFrmMDFe::recnoEmUso() const
{
    // With the detail open its row is the one the toolbar acts on, as the panel shows it, though
    // the register's current row may have moved meanwhile; a new row not yet stored has none.
    return pnDetalhe_->isVisible() ? pnDetalhe_->property("recno").toString() : RecnoAtual();
}

void TFrmMDFe::imprimir()
{
    if (const QString recno = recnoEmUso(); !recno.isEmpty())
        emissao_->Imprimir(recno);
}

void TFrmMDFe::encerrar()
{
    const QString recno = recnoEmUso();
    if (recno.isEmpty())
        return;
    const RespostaMDFe r = emissao_->Encerrar(recno);
    // Reloaded before the message, so the register behind it already shows the row's new state.
    AbrirRegistro(sql_);
    mostrarResposta(r);
}

void TFrmMDFe::cancelar()
{
    // The panel closes however the cancelling ends.
    try {
        // The reason is read here, while the panel is still open. The message and the printing of
        // the event are inside the try as well, so a failure in them also closes the panel and
        // reloads the register.
        if (const QString recno = recnoEmUso(); !recno.isEmpty())
            mostrarResposta(emissao_->Cancelar(recno, motivo_->toPlainText()));
    } catch (...) {
        saidaGeral();
        AbrirRegistro(sql_);
        // Passed on after the clean-up so that the caller still gets the error.
        throw;
    }
    saidaGeral();
    AbrirRegistro(sql_);
}

// Goes through the manifests reported as still open and offers to close each one, asking for the
// state and the municipality code, as there is no stored row to take them from in this path.
void TFrmMDFe::naoEncerrados()
{
    QString cabecalho;
    // The query runs once, before the first pass, and fills cabecalho by reference; that is why
    // the header can already be used in the first question.
    for (const ManifestoNaoEncerrado& m : emissao_->ConsultarNaoEncerrados(cabecalho)) {
        const QString pergunta =
            QStringLiteral(
                "Foi encontrado manifesto sem encerrar, deseja encerrar o manifesto a abaixo listado, "
                "lembrando que será necessário informar a UF e Código do municipio de encerramento? \n\r"
                "Chave: ") +
            m.chave + QStringLiteral("\n\rnProt: ") + m.protocolo + QStringLiteral("\n\r") + cabecalho;
        // Any answer but "SIM" skips this manifest alone and goes on to the next.
        if (MostrarMensagem(pergunta, QStringLiteral("Responda"), QStringLiteral("?"), {.cor = Amarelo}) !=
            QLatin1String("SIM"))
            continue;
        InputRequest pedido;
        pedido.title = QStringLiteral("Encerramento sem XML");
        pedido.label = QStringLiteral("UF do estado de Encerramento: ");
        const auto uf = DialogService::current().input(pedido);
        // Leaving either input box ends the whole round, the manifests still to come included.
        // Just the absence of a value is tested: an empty text that was confirmed goes on to
        // EncerrarNaoEncerrado.
        if (!uf)
            return;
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
    MostrarMensagem(emissao_->StatusServico(), QStringLiteral("Atenção"), QStringLiteral("OK"),
                    {.cor = Amarelo, .tempo = 30});
}

void TFrmMDFe::consultar()
{
    const QString recno = recnoEmUso();
    if (recno.isEmpty())
        return;
    const RespostaMDFe r = emissao_->Consultar(recno);
    MostrarMensagem(r.texto, QStringLiteral("Atenção"), QStringLiteral("OK"), {.cor = Amarelo});
    // Reads the rows again in case the query brought a new state for the manifest.
    AbrirRegistro(sql_);
}

void TFrmMDFe::exportar()
{
    // What is exported follows the register's query, not the selected row: with a filter in force,
    // the filtered set.
    exportarRegistro([this](const QString& pasta) { return emissao_->Exportar(sql_, pasta); });
}

void TFrmMDFe::excluir()
{
    // Works on the register's current row, whether or not the detail is open on another one.
    const int l = grade_->currentRow();
    if (l < 0)
        return;
    // Columns 1 and 6 are the company and the note number, giving for example "excluído danfe do
    // movimento [MATRIZ 123]". Reordering TelaMDFe.colunas would change what this text says.
    const QString detalhe = QStringLiteral("excluído danfe do movimento [") + grade_->item(l, 1)->text() +
                            QLatin1Char(' ') + grade_->item(l, 6)->text() + QLatin1Char(']');
    // The deletion goes ahead only if the release is granted; a false result leaves the row
    // untouched.
    if (!PedirLiberacao(QStringLiteral("Excluir danfe"), QStringLiteral("notaeletronicaexcluirdanfe"),
                        detalhe, false, Vermelho, 0, QString()))
        return;
    emissao_->ExcluirManifesto(RecnoAtual());
    AbrirRegistro(sql_);
}

// Clears the way for another row to take over the detail. True means the caller may go on, either
// because nothing was pending or because it was stored; false means the store was refused and the
// panel must stay as it is.
bool TFrmMDFe::gravarPendente(QString& alvo)
{
    if (!DetalheEmEdicao())
        return true;
    // The panel's row is stored first; a new one becomes the row to go on with.
    const bool nova = pnDetalhe_->property("recno").toString().isEmpty();
    // Whether the row is new was asked before this call, because once stored the panel may already
    // carry its recno.
    const QString gravado = gravarDetalhe();
    if (gravado.isEmpty())
        return false;
    // With changes pending in stored row 10 and row 12 current in the register, 10 is stored and
    // alvo stays 12, so editar opens 12. If the panel held a new row stored as 13, alvo becomes 13
    // and that one is opened.
    if (nova)
        alvo = gravado;
    return true;
}

// An empty recno asks Detalhar for a new row. alvo is needed just to call gravarPendente, as the
// row stored by it is not opened again.
void TFrmMDFe::incluir()
{
    QString alvo;
    if (gravarPendente(alvo))
        Detalhar(QString());
}

void TFrmMDFe::cancelarAlteracao()
{
    if (!pnDetalhe_->isVisible())
        return;
    // The panel's typing is dropped: a stored row shows what it holds, a new one is not kept.
    const QString recno = pnDetalhe_->property("recno").toString();
    if (recno.isEmpty())
        saidaGeral();
    else
        Detalhar(recno);
}

void TFrmMDFe::editar()
{
    // Taken before anything is stored, since the store reloads the register and the current row
    // could then be a different one.
    QString alvo = RecnoAtual();
    // The order of the two tests matters: with an empty register, alvo starts empty and
    // gravarPendente can still fill it with the new row it has just stored.
    if (!gravarPendente(alvo) || alvo.isEmpty())
        return;
    // The store read the register again: the row asked for stays its current one.
    for (int i = 0; i < grade_->rowCount(); ++i)
        if (grade_->item(i, 0)->text() == alvo)
            grade_->selectRow(i);
    Detalhar(alvo);
}

void TFrmMDFe::filtrar()
{
    // The values are matched to the members of FiltroMDFe by position. A date box left untouched
    // does not give an empty text: with an input mask, text() still returns the separators, and
    // that is what ClausulaFiltro receives.
    FiltroMDFe f{filtroNumero_->text().toUpper(), filtroStatus_->currentText(),
                 filtroChave_->text().toUpper(),  filtroEmpresa_->currentText(),
                 filtroInicio_->text(),           filtroFim_->text()};
    QString erro;
    const QString clausula = EmissaoMDFe::ClausulaFiltro(f, erro);
    // The panel stays open with what was typed, so the user can correct it.
    if (!erro.isEmpty()) {
        MostrarMensagem(erro, QStringLiteral("Atenção"), QStringLiteral("OK"), {.cor = Vermelho});
        return;
    }
    // The clause is appended straight after the table name, so it has to bring its own "where" and
    // ordering; the blank at the end of the literal keeps the two apart.
    AbrirRegistro(QStringLiteral("select * from danfemdfe ") + clausula);
    pnFiltro_->hide();
}

// Makes the screen available under its name. The factory keeps its own copy of the certificate
// reader, so it can be called long after this function returns, and hands out a new screen without
// a parent, whose lifetime is up to the one who asked for it.
void RegistrarJanelasMDFe(LeitorCertificadoMDFe certificado)
{
    RegistrarTelaTransporte(
        QStringLiteral("TFrmMDFe"), [certificado] { return new TFrmMDFe(certificado); }, true);
}
