#include "admin/ui/configuracao_global.h"

#include "admin/areas_configuracao.h"
#include "admin/consultas_configuracao.h"
#include "admin/importacao_txt.h"
#include "admin/impressao_conversao.h"
#include "admin/ui/modelos_contrato.h"
#include "admin/ui/tela_impressao_extra.h"
#include "admin/ui/ajuda_controles.h"
#include "admin/ui/frm_escolher_maquina.h"
#include "admin/ui/modelos_contrato.h"
#include "admin/ui/tela_impressao_extra.h"
#include "admin/ui/visualizar.h"
#include "core/db/machine_tables.h"
#include "core/db/qv_db.h"
#include "core/documents/catalogo_impressao.h"
#include "core/files/ajuda.h"
#include "core/services/funcao_indisponivel.h"
#include "core/services/janelas_registradas.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "devices/leitor_teste.h"
#include "platform/sql/dataset.h"
#include "platform/sql/sql_error.h"
#include "platform/ui/dialog_service.h"
#include "printing/printer_list.h"
#include "registries/ui/abrir_cadastro.h"
#include "widgets/dialogs/f3_ajuda_sql.h"
#include "widgets/screen_helpers.h"
#include "widgets/screen_lists.h"
#include "widgets/tools/bipe.h"
#include "widgets/tools/qv_foto.h"

#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The tables the screen reads when it opens; the others are read on entering their area.
const char* const TabelasAoAbrirConfig[] = {"configgeral",   "configgrl",      "configpramvex",
                                            "zuvizorureriv", "configproducao", "configdolmex",
                                            "configoficina", "contador"};

struct EntradaAreaConfig
{
    const char* area;
    QStringList reabrir;    // read again whole, pending edits dropped
    QStringList seFechadas; // read when not yet open
};

const EntradaAreaConfig EntradasAreaConfig[] = {
    {"Email", {"configgeral"}, {}},
    {"Cobrança", {"configdolmex", "configpramvex"}, {}},
    {"Produção", {"configproducao"}, {}},
    {"Relatórios", {"configdolmex"}, {}},
    {"Parlenk", {"configdolmex"}, {}},
    {"Imposto", {}, {"configsped"}},
    {"Sped Fiscal dados contador", {}, {"configsped"}},
    {"Vantos", {}, {"configvantos"}},
    {"Pet clínica", {}, {"configpet"}},
    {"Sindicato", {}, {"configsindicato"}},
    {"Tarvel", {}, {"configtablet"}},
    {"Cliente", {}, {"configtablet"}},
    {"Importar TXT", {}, {"migratxt"}},
};

// The caption of the group that holds an area's settings, where the area has one.
const std::pair<const char*, const char*> GruposAreaConfig[] = {
    {"FTP Antena", " Dados para Transferência de dados entre Empresas via Internet  - Antena "},
    {"Vendedor móvel", "Essas configurações são sincronizadas com todo o sistema"},
    {"Tele Marketing", " Dias para Gerar Pós Venda "},
};

const QStringList ListasQueAvancamConfig = {
    "trempori1", "trempori2", "trempori3", "trempori4", "trempdes1",     "trempdes2",
    "trempdes3", "trempdes4", "trnat1",    "trnat2",    "trnat3",        "trnat4",
    "pizzasubgrupo", "gourmetsubgrupotela", "formapagamentofidelidade", "empresalocal", "dolmexlogin"};

const QStringList AreasNaPrimeiraAbaConfig = {"Contrato",   "Oficina",    "Micro Local", "Frente de Caixa",
                                              "Tarvel",     "Relatórios", "Financeiro"};

// The screen's topic in the general help.
constexpr int ContextoAjudaConfig = 157;

// Navy for the network's settings, teal for this workstation's.
void PintarLegendaConfig(QLabel* legenda, bool local)
{
    legenda->setAutoFillBackground(true);
    legenda->setStyleSheet(local ? "color: white; background: teal;" : "color: white; background: navy;");
}

void PintarFlagConfig(QTreeWidgetItem* no)
{
    const int imagem = no->data(0, PapelImagemArvore).toInt();
    if (imagem < 1)
        return;
    const QStyle* estilo = no->treeWidget()->style();
    const bool ligado = imagem == 2 || imagem == 4;
    no->setIcon(0,
                estilo->standardIcon(ligado ? QStyle::SP_DialogApplyButton : QStyle::SP_DialogCancelButton));
    no->setForeground(0, imagem >= 3 ? QBrush(Qt::red) : QBrush());
}

void PintarArvoreConfig(QTreeWidgetItem* no)
{
    PintarFlagConfig(no);
    for (int i = 0; i < no->childCount(); ++i)
        PintarArvoreConfig(no->child(i));
}

} // namespace

TConfiguracaoGlobal::TConfiguracaoGlobal(QWidget* parent) : QDialog(parent)
{
    setObjectName("ConfiguracaoGlobal");
    // The version in the caption tells the support which program the settings were made on.
    setWindowTitle(" Configuração Global (" + VersaoSistema + ")");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // The areas of an edition read its word: the module logged into gives it.
    EstadoVariaveis().SistemaAtivo =
        SistemaAtivoDoModulo(EstadoVariaveis().NomeModulo, EstadoVariaveis().SistemaAtivo);

    auto* painel = new QWidget(this);
    painel->setObjectName("PnIcones");
    auto* barra = new QHBoxLayout(painel);
    auto botao = [&](const char* nome, const QString& texto, const QString& dica) {
        auto* b = new QToolButton(painel);
        b->setObjectName(nome);
        b->setText(texto);
        b->setToolTip(dica);
        barra->addWidget(b);
        return b;
    };
    BtDel = botao("BtDel", "Excluir", "Excluir a logomarca");
    BtLocalizar = botao("BtLocalizar", "&Busca", "Localizar");
    BtSalvar = botao("BtSalvar", "&Salvar", "Salvar configuração (Alt + S)");
    BtSaida = botao("BtSaida", "Saída", "Saída ( esc )");
    LbBusca = new QLabel("Digite conteúdo localizar + Enter", painel);
    EdBusca = new QLineEdit(painel);
    EdBusca->setObjectName("EdBusca");
    barra->addWidget(LbBusca);
    barra->addWidget(EdBusca);
    LbBusca->hide();
    EdBusca->hide();
    barra->addStretch();
    auto* rede = new QLabel(" Cor das variaveis globais todos os micros da rede", painel);
    auto* local = new QLabel(" Cor das variaveis micro local apenas", painel);
    PintarLegendaConfig(rede, false);
    PintarLegendaConfig(local, true);
    barra->addWidget(rede);
    barra->addWidget(local);

    tree = new QTreeWidget(this);
    tree->setObjectName("tree");
    tree->setHeaderHidden(true);
    tree->setRootIsDecorated(false);
    for (const QString& area : AreasConfiguracao())
        tree->addTopLevelItem(new QTreeWidgetItem(QStringList{area}));
    tree->setMaximumWidth(260);

    PgConfig = new QStackedWidget(this);
    PgConfig->setObjectName("PgConfig");

    auto* corpo = new QHBoxLayout;
    corpo->addWidget(tree);
    corpo->addWidget(PgConfig, 1);
    auto* tudo = new QVBoxLayout(this);
    tudo->addWidget(painel);
    tudo->addLayout(corpo, 1);

    connect(tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* no) {
        if (no)
            MostrarArea(no->text(0));
    });
    connect(BtSalvar, &QToolButton::clicked, this, &TConfiguracaoGlobal::GravarConfigClick);
    connect(BtSaida, &QToolButton::clicked, this, &QDialog::reject);
    connect(BtLocalizar, &QToolButton::clicked, this, &TConfiguracaoGlobal::BtLocalizarClick);
    connect(BtDel, &QToolButton::clicked, this, &TConfiguracaoGlobal::DelClick);
    connect(EdBusca, &QLineEdit::returnPressed, this, &TConfiguracaoGlobal::Buscar);

    for (const char* t : TabelasAoAbrirConfig)
        dados_.Abrir(t);
    // The system's form behaviour: Esc closes, the box being typed in is pale yellow, Enter on a
    // button presses it. The fields and the search box take their own Enter (below).
    AjustarTela(this);
    EdBusca->setProperty("enterProprio", true);
    // The right button on a caption, a button or a list pops the help up for that control.
    InstalarAjudaControles(this);
    tree->setFocus();
}

// The reader test's port closes with the screen.
TConfiguracaoGlobal::~TConfiguracaoGlobal() = default;

bool TConfiguracaoGlobal::Executar()
{
    TConfiguracaoGlobal tela;
    tela.setWindowState(Qt::WindowMaximized);
    ExecModal(tela);
    // A stored logo becomes the running program's company logo.
    Dataset logo(&QvDbGlobal().Rede);
    logo.setSql("select logomarca from configgeral limit 1");
    try {
        logo.open();
        QImage imagem;
        if (!logo.isEmpty() && !logo.field(0).isNull() && imagem.loadFromData(logo.field(0).asBytes()))
            EstadoVariaveis().EmpresaLogo = imagem;
    } catch (const SqlError&) {
    }
    return tela.dados_.ConfiguracaoAlterada;
}

QString TConfiguracaoGlobal::AreaAtual() const
{
    return areaAtual_;
}

bool TConfiguracaoGlobal::MostrarArea(const QString& area)
{
    if (!AreasConfiguracao().contains(area))
        return false;
    LbBusca->hide();
    EdBusca->hide();
    QWidget* pagina = paginas_.value(area);
    if (!pagina) {
        pagina = MontarPagina(area);
        paginas_.insert(area, pagina);
        PgConfig->addWidget(pagina);
    }
    areaAtual_ = area;
    // These areas open on their first tab each time they are entered.
    if (AreasNaPrimeiraAbaConfig.contains(area))
        if (auto* abas = pagina->findChild<QTabWidget*>())
            abas->setCurrentIndex(0);
    AoEntrarNaArea(area);
    PgConfig->setCurrentWidget(pagina);
    const QList<QTreeWidgetItem*> nos = tree->findItems(area, Qt::MatchExactly);
    if (!nos.isEmpty() && tree->currentItem() != nos.first()) {
        const QSignalBlocker bloqueio(tree);
        tree->setCurrentItem(nos.first());
    }
    return true;
}

void TConfiguracaoGlobal::AoEntrarNaArea(const QString& area)
{
    for (const EntradaAreaConfig& e : EntradasAreaConfig) {
        if (QString::fromUtf8(e.area) != area)
            continue;
        for (const QString& t : e.reabrir)
            dados_.Abrir(t);
        for (const QString& t : e.seFechadas)
            if (!dados_.Aberta(t))
                dados_.Abrir(t);
    }
    MostrarValores();
    if (area == "Balança")
        AplicarBalanca(dados_.Valor("configgrl", "balanca"), false);
    if (area == "Importar TXT") {
        // The maps live in the table's one row: a table left empty gets it here.
        if (dados_.Aberta("migratxt") && dados_.Valor("migratxt", "recno").isEmpty()) {
            try {
                QvDbGlobal().Rede.execute("insert into migratxt (estoque) values ('')");
            } catch (const SqlError&) {
            }
            dados_.Abrir("migratxt");
        }
        LxArquivoClick();
    }
    if (!ArvoresDaArea(area).empty()) {
        // A tree is read once a screen; the mobile seller's is read again at each entry.
        for (QTreeWidget* arvore : arvores_.value(area))
            if (arvore->topLevelItemCount() == 0 || area == "Vendedor móvel")
                MontarArvore(arvore, {});
        LbBusca->show();
        EdBusca->show();
    }
}

QWidget* TConfiguracaoGlobal::MontarPagina(const QString& area)
{
    auto* pagina = new QWidget;
    pagina->setObjectName(NomePaginaConfig(area));
    auto* layout = new QVBoxLayout(pagina);
    auto* titulo = new QLabel(area, pagina);
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    layout->addWidget(titulo);
    for (const auto& [nome, grupo] : GruposAreaConfig)
        if (area == QString::fromUtf8(nome)) {
            auto* legenda = new QLabel(QString::fromUtf8(grupo), pagina);
            legenda->setObjectName("LbGrupo");
            layout->addWidget(legenda);
        }

    QTabWidget* abas = nullptr;
    QHash<QString, QFormLayout*> formularios;
    auto formulario = [&](const QString& aba) -> QFormLayout* {
        if (QFormLayout* f = formularios.value(aba))
            return f;
        QWidget* dono = pagina;
        if (!aba.isEmpty()) {
            if (!abas) {
                abas = new QTabWidget(pagina);
                layout->addWidget(abas, 1);
            }
            dono = new QWidget;
            abas->addTab(dono, aba);
        }
        auto* f = new QFormLayout;
        if (aba.isEmpty())
            layout->addLayout(f);
        else
            dono->setLayout(f);
        formularios.insert(aba, f);
        return f;
    };

    const std::vector<ArvoreConfig> arvoresArea = ArvoresDaArea(area);
    for (size_t i = 0; i < arvoresArea.size(); ++i) {
        const ArvoreConfig& arvore = arvoresArea[i];
        auto* t = new QTreeWidget;
        t->setObjectName(arvore.nome.isEmpty() ? "Tree" + NomePaginaConfig(area).mid(2) : arvore.nome);
        t->setHeaderHidden(true);
        t->setProperty("arvore", static_cast<int>(i));
        t->setProperty("area", area);
        connect(t, &QTreeWidget::itemDoubleClicked, this, &TConfiguracaoGlobal::AlternarFlag);
        arvores_[area].append(t);
        const std::vector<const CampoConfig*> campos = CamposDaArea(area);
        const bool abaRede =
            std::any_of(campos.begin(), campos.end(), [](const CampoConfig* c) { return *c->aba; });
        if (abaRede || arvoresArea.size() > 1) {
            if (!abas) {
                abas = new QTabWidget(pagina);
                layout->addWidget(abas, 1);
            }
            abas->addTab(t, !arvore.aba.isEmpty()       ? arvore.aba
                            : arvore.tabela == "cfblob" ? QStringLiteral("Rede")
                                                        : QStringLiteral("Micro Local"));
        } else {
            layout->addWidget(t, 1);
        }
    }

    for (const CampoConfig* c : CamposDaArea(area)) {
        QFormLayout* f = formulario(QString::fromUtf8(c->aba));
        auto* legenda = new QLabel(QString::fromUtf8(c->legenda));
        legenda->setObjectName("Lb_" + QString::fromUtf8(c->tabela) + "_" + QString::fromUtf8(c->coluna));
        legenda->setWordWrap(true);
        PintarLegendaConfig(legenda, QString(c->tabela) == ConfiguracaoGlobalDados::TabelaMaquina);
        QWidget* controle = CriarControle(*c, pagina);
        QWidget* linha = controle;
        // A field with a button of its own (folder picker, lookup, table opener) shows it beside.
        if (auto* botao = qobject_cast<QWidget*>(controle->property("escolher").value<QObject*>())) {
            linha = new QWidget(pagina);
            auto* h = new QHBoxLayout(linha);
            h->setContentsMargins(0, 0, 0, 0);
            h->addWidget(controle, 1);
            h->addWidget(botao);
        }
        f->addRow(legenda, linha);
        ligacoes_.push_back({c, controle});
    }
    if (area == "Contrato")
        for (int n = 1; n <= 4; ++n) {
            QFormLayout* f = formulario("Modelo contrato " + QString::number(n));
            EdClienteContrato[n - 1] = new QLineEdit(pagina);
            EdClienteContrato[n - 1]->setObjectName("EdClienteContrato" + QString::number(n));
            // Entering the box lists the customers to choose from.
            EdClienteContrato[n - 1]->installEventFilter(this);
            f->addRow("Cliente para teste", EdClienteContrato[n - 1]);
            auto* fonte = new QPushButton("Fonte", pagina);
            fonte->setObjectName("FonteContrato" + QString::number(n));
            auto* previa = new QPushButton("Preview", pagina);
            previa->setObjectName("PreviewContrato" + QString::number(n));
            previa->setToolTip("Previsualizar o Contrato");
            f->addRow(fonte, previa);
            connect(fonte, &QPushButton::clicked, this, [this, n] { FonteContratoClick(n); });
            connect(previa, &QPushButton::clicked, this, [this, n] { PreviewContratoClick(n); });
        }
    if (area == "Importar TXT")
        MontarLayoutImportacao(pagina);
    if (area == "Balança") {
        auto* modelo = qobject_cast<QComboBox*>(Controle("configgrl", "balanca"));
        auto* restaurar = new QPushButton("&Restaurar Padrão", pagina);
        restaurar->setObjectName("CxCfBtRestauraBalanca");
        layout->addWidget(restaurar);
        if (modelo) {
            connect(modelo, &QComboBox::currentTextChanged, this,
                    [this](const QString& m) { AplicarBalanca(m, true); });
            connect(restaurar, &QPushButton::clicked, this,
                    [this, modelo] { AplicarBalanca(modelo->currentText(), true); });
        }
    }
    if (area == "Movimentação de Estoque")
        formulario("Impressão e Conversão")->addRow(MontarImpressaoConversao());
    if (area == "Oficina" && abas)
        abas->addTab(MontarImpressaoOficina(), "Tipo de Impressão");
    if (QFormLayout* som = area == "Frente de Caixa" ? formularios.value("Som") : nullptr)
        for (const bool pesavel : {true, false}) {
            auto* testar = new QPushButton("Testar som", pagina);
            testar->setObjectName(pesavel ? "BeepPesavel" : "BeepNaoPesavel");
            som->addRow(pesavel ? "Produto pesável" : "Produto não pesável", testar);
            connect(testar, &QPushButton::clicked, this, [this, pesavel] { TestarSomClick(pesavel); });
        }
    if (area == "Configuração de Formulário") {
        // The payment booklet's layout belongs to the customer account, which registers it.
        auto* carne = new QPushButton("Configurar Carnê", pagina);
        carne->setObjectName("BtConfigurarCarne");
        layout->addWidget(carne);
        connect(carne, &QPushButton::clicked, this,
                [] { AbrirJanela("TDefineCarne", "Definição do Carnê"); });
    }
    if (area == "Impressão Extra") {
        ImpressaoExtra = new TImpressaoExtra(pagina);
        layout->addWidget(ImpressaoExtra, 1);
    }
    if (area == "Leitor Serial") {
        auto* testar = new QPushButton("Testar Leitor", pagina);
        testar->setObjectName("CxCfBtTestarLeitor");
        LeitorResultado = new QLineEdit(pagina);
        LeitorResultado->setObjectName("LeitorResultado");
        LeitorResultado->setReadOnly(true);
        layout->addWidget(testar);
        layout->addWidget(LeitorResultado);
        connect(testar, &QPushButton::clicked, this, &TConfiguracaoGlobal::TestarLeitorClick);
    }
    if (area == "Botões de Atalho") {
        // The pictures of the five buttons, in the files the utilities area reads them from.
        auto* linha = new QHBoxLayout;
        for (int n = 1; n <= 5; ++n) {
            auto* botao = new QToolButton(pagina);
            botao->setObjectName("Botao" + QString::number(n));
            botao->setToolTip("Duplo Click limpa Imagem");
            botao->setIconSize(QSize(48, 48));
            botao->setMinimumSize(56, 56);
            const QString arquivo = CaminhoSistema("bmp/botao" + QString::number(n) + ".bmp");
            if (QFile::exists(arquivo))
                botao->setIcon(QIcon(QPixmap(arquivo)));
            connect(botao, &QToolButton::clicked, this, [this, botao, arquivo] {
                const QString escolhido = ChooseOpenFile(this, "Imagem do botão", CaminhoSistema("bmp"),
                                                         "Imagens (*.bmp *.jpg *.jpeg *.png)");
                QImage imagem;
                // A file that cannot be read as a picture is ignored.
                if (escolhido.isEmpty() || !imagem.load(escolhido))
                    return;
                QDir().mkpath(QFileInfo(arquivo).absolutePath());
                if (imagem.save(arquivo, "BMP"))
                    botao->setIcon(QIcon(QPixmap::fromImage(imagem)));
            });
            if (n == 1)
                botao->installEventFilter(this);
            linha->addWidget(botao);
        }
        linha->addStretch();
        layout->addLayout(linha);
    }
    if (area == "Logomarca") {
        // The special logo is a file of the program folder that replaces the main screen's
        // background; this tab only shows it, read again each time the tab is entered.
        auto* especial = new QLabel(pagina);
        especial->setObjectName("LogoEspecial");
        especial->setMinimumSize(300, 150);
        especial->setFrameShape(QFrame::Box);
        formulario("Logo Especial")->addRow(especial);
        auto mostrar = [especial] {
            const QString arquivo = CaminhoSistema("logoespecial.jpg");
            especial->setPixmap(QFile::exists(arquivo) ? QPixmap(arquivo) : QPixmap());
        };
        mostrar();
        if (abas)
            connect(abas, &QTabWidget::currentChanged, especial, [abas, especial, mostrar](int indice) {
                if (abas->widget(indice) && abas->widget(indice)->isAncestorOf(especial))
                    mostrar();
            });
    }
    if (area == "Clínica") {
        // The clinic's logo lives in a file of the program folder, chosen through the photo
        // service within 300 by 150 and shown again after the choice.
        auto* logo = new QToolButton(pagina);
        logo->setObjectName("ImagemClinica");
        logo->setToolTip("Logomarca da clínica");
        logo->setIconSize(QSize(300, 150));
        logo->setMinimumSize(304, 154);
        const QString arquivo = CaminhoSistema("imagem/logodental.bmp");
        auto mostrar = [logo, arquivo] {
            // The photo service writes its JPEG beside the name it is given; a BMP put there by
            // hand is shown when no JPEG was chosen.
            const QString jpeg = QFileInfo(arquivo).path() + "/logodental.jpg";
            const QString existente = QFile::exists(jpeg) ? jpeg : QFile::exists(arquivo) ? arquivo : QString();
            logo->setIcon(existente.isEmpty() ? QIcon() : QIcon(QPixmap(existente)));
        };
        mostrar();
        connect(logo, &QToolButton::clicked, this, [this, arquivo, mostrar] {
            QDir().mkpath(QFileInfo(arquivo).absolutePath());
            TFrmQvFoto foto(this);
            if (foto.SalvarFotoBanco(this, windowState(), nullptr, {}, 300, 150, arquivo, false))
                mostrar();
        });
        formulario("Geral")->addRow("Logomarca", logo);
    }
    if (area == "Backup Programado")
        layout->addWidget(new QLabel(
            "O backup completo é feito apenas no servidor; uma estação guarda só os arquivos de configuração "
            "dos documentos fiscais. Deixe o backup automático apenas no servidor, e faça sempre uma cópia "
            "em "
            "mídia externa.",
            pagina));
    layout->addStretch();
    // The pages are built on first entry: their captions, buttons and lists get the help then.
    InstalarAjudaControles(pagina);
    return pagina;
}

QWidget* TConfiguracaoGlobal::CriarControle(const CampoConfig& c, QWidget* pai)
{
    const QString tabela = QString::fromUtf8(c.tabela);
    const QString coluna = QString::fromUtf8(c.coluna);
    QWidget* controle = nullptr;
    switch (c.tipo) {
    case 'M': {
        auto* memo = new QPlainTextEdit(pai);
        memo->setMaximumHeight(120);
        connect(memo, &QPlainTextEdit::textChanged, this,
                [this, memo, tabela, coluna] { dados_.Alterar(tabela, coluna, memo->toPlainText()); });
        controle = memo;
        break;
    }
    case 'F': {
        auto* figura = new QLabel(pai);
        figura->setMinimumSize(150, 75);
        figura->setFrameShape(QFrame::Box);
        auto* localizar = new QPushButton("Localizar imagem", figura);
        localizar->setObjectName("BtLogo_" + coluna);
        localizar->move(2, 2);
        connect(localizar, &QPushButton::clicked, this,
                [this, tabela, coluna] { LocalizarImagem(tabela, coluna); });
        controle = figura;
        break;
    }
    case 'O': {
        // One choice among a few, each writing its value (an empty value is the blank choice).
        auto* grupo = new QWidget(pai);
        auto* h = new QHBoxLayout(grupo);
        h->setContentsMargins(0, 0, 0, 0);
        // The workshop's kind shows each kind beside its icon and is written at once.
        const bool oficina = coluna.compare("tipooficina", Qt::CaseInsensitive) == 0;
        static const QHash<QString, QString> icones = {
            {"VEICULO", "carro"}, {"IMPRESSORA", "impressora"}, {"INFORMATICA", "micro"}, {"CELULAR", "celular"},
            {"FAX", "fax"},       {"MOTO", "moto"},             {"REFRIGERACAO", "refrigera"}};
        for (const QString& par : QString::fromUtf8(c.lista).split(';')) {
            const QString valor = par.section('=', 0, 0).trimmed();
            auto* opcao = new QRadioButton(par.section('=', 1).trimmed(), grupo);
            opcao->setProperty("valor", valor);
            if (oficina) {
                opcao->setObjectName("CkOficina_" + valor);
                const QString icone = PastaPrograma() + "/bmp/" + icones.value(valor) + ".bmp";
                if (QFileInfo::exists(icone))
                    opcao->setIcon(QIcon(icone));
            }
            h->addWidget(opcao);
            if (oficina)
                connect(opcao, &QRadioButton::clicked, this, [this, opcao, tabela, coluna, valor] {
                    if (dados_.GravarColuna(tabela, coluna, valor))
                        return;
                    MostrarMensagem(NomeUsuario + ", não foi possível gravar o tipo da oficina, ele continua como "
                                                  "estava !!!",
                                    "Atenção", "OK", {.cor = Vermelho});
                    for (const Ligacao& l : ligacoes_)
                        if (l.controle->isAncestorOf(opcao))
                            MostrarValor(l);
                });
            else
                connect(opcao, &QRadioButton::clicked, this,
                        [this, tabela, coluna, valor] { dados_.Alterar(tabela, coluna, valor); });
        }
        h->addStretch();
        controle = grupo;
        break;
    }
    case 'H': {
        // The clauses keep their formatting: the column holds the editor's HTML.
        auto* texto = new QTextEdit(pai);
        connect(texto, &QTextEdit::textChanged, this,
                [this, texto, tabela, coluna] { dados_.Alterar(tabela, coluna, texto->toHtml()); });
        controle = texto;
        break;
    }
    case 'L': {
        auto* lista = new QComboBox(pai);
        lista->setEditable(true);
        const QString fonte = QString::fromUtf8(c.lista);
        if (fonte == "@impressoras") {
            lista->addItem("    ");
            lista->addItems(ListaImpressoras());
        } else if (fonte == "@papelcaixa") {
            lista->addItems(PapeisCaixa());
        } else if (fonte == "@papelexpedicao") {
            lista->addItems(PapeisExpedicao());
        } else if (fonte == "@impressaomovimento") {
            lista->addItems(ImpressoesPadraoMovimento());
        } else if (fonte == "@conta") {
            CarregarListaDistinta(lista, &QvDbGlobal().Rede, "conta", "clienteconta",
                                  "tipo<>'I' and ativa<>'N'", true);
        } else if (fonte.startsWith('@')) {
            const QStringList partes = fonte.mid(1).split('.');
            const QString col = partes.value(1, "descricao");
            CarregarListaDistinta(lista, &QvDbGlobal().Rede, partes.value(0), col,
                                  col + "<>'' and " + col + " is not null", true);
        } else {
            lista->addItems(fonte.split(';'));
        }
        connect(lista, &QComboBox::currentTextChanged, this,
                [this, tabela, coluna](const QString& texto) { dados_.Alterar(tabela, coluna, texto); });
        // A choice from these lists (seven rows high) goes on to the next field; the pet status
        // lists (ten rows) keep the focus.
        if (ListasQueAvancamConfig.contains(coluna.toLower())) {
            lista->setMaxVisibleItems(7);
            connect(lista, &QComboBox::activated, this, [this] { focusNextChild(); });
        } else if (coluna.startsWith("situacao", Qt::CaseInsensitive) && tabela == "configpet") {
            lista->setMaxVisibleItems(10);
        }
        // Del empties the setting of a list (Ctrl+Del does nothing), whatever is selected in it;
        // F1 opens the screen's help.
        lista->setProperty("listaConfig", true);
        lista->installEventFilter(this);
        if (QLineEdit* linha = lista->lineEdit()) {
            linha->setProperty("listaConfig", true);
            linha->installEventFilter(this);
        }
        // A list of another table's rows takes typed text too: what is typed must name one of
        // those rows as the field's rule says, and the field's search window sits beside it.
        if (QLineEdit* linha = lista->lineEdit();
            linha && (ConsultaDoCampo(tabela, coluna) || !RegraExistenciaDoCampo(tabela, coluna).vazia())) {
            lista->setInsertPolicy(QComboBox::NoInsert);
            AjudasDoCampo(linha, tabela, coluna);
            lista->setProperty("escolher", linha->property("escolher"));
        }
        if (coluna.compare("tipotef", Qt::CaseInsensitive) == 0) {
            // A type typed in is judged when the field is left, chosen from the list at once: one
            // that names no gateway would stop every card payment.
            const auto julgar = [this, lista, tabela, coluna] {
                const QString recusa = RecusaTipoTef(lista->currentText());
                if (recusa.isEmpty())
                    return;
                lista->setCurrentText(QString());
                MostrarMensagem(NomeUsuario + recusa, "Atenção", "OK", {.cor = Vermelho});
            };
            connect(lista, &QComboBox::activated, this, julgar);
            if (QLineEdit* linha = lista->lineEdit())
                connect(linha, &QLineEdit::editingFinished, this, julgar);
        }
        controle = lista;
        break;
    }
    default: {
        auto* edit = new QLineEdit(pai);
        if (c.tipo == 'S' || c.tipo == 'C')
            edit->setEchoMode(QLineEdit::Password);
        if (c.tipo == 'R' || c.tipo == 'P')
            edit->setReadOnly(true);
        if (c.tipo == 'P') {
            // The contracts' server folder is written at once; the exams' photo folder waits for
            // "Salvar" like the rest of its area.
            auto* escolher = new QPushButton("Escolher pasta", pai);
            connect(escolher, &QPushButton::clicked, this, [this, edit, tabela, coluna] {
                // Starts in the stored folder when it is there, else in the program's.
                const QString inicio =
                    !edit->text().isEmpty() && QDir(edit->text()).exists() ? edit->text() : PastaPrograma();
                const QString pasta = ChooseFolder(this, TituloEscolherPasta(coluna), inicio);
                if (pasta.isEmpty())
                    return;
                edit->setText(pasta);
                if (coluna.compare("pastaarquivoservidor", Qt::CaseInsensitive) == 0)
                    dados_.GravarColuna(tabela, coluna, pasta);
                else
                    dados_.Alterar(tabela, coluna, pasta);
            });
            edit->setProperty("escolher", QVariant::fromValue<QObject*>(escolher));
        }
        if (c.tipo == 'N') {
            // A counter is written once its number is whole: written at each key, typing 1500
            // would store 1, 15 and 150 on the way, numbers another workstation could draw.
            connect(edit, &QLineEdit::editingFinished, this,
                    [this, edit, tabela, coluna] { ContadorText(edit, tabela, coluna); });
        } else if (c.tipo != 'C')
            connect(edit, &QLineEdit::textEdited, this, [this, edit, tabela, coluna](const QString& texto) {
                CampoEditado(edit, tabela, coluna, texto);
            });
        if (c.tipo == 'T' || c.tipo == 'R')
            AjudasDoCampo(edit, tabela, coluna);
        if (coluna.compare("tarvelimagembalcao", Qt::CaseInsensitive) == 0) {
            // The lookup icon beside the path shows the counter picture, or says why it cannot.
            auto* ver = new QToolButton(pai);
            ver->setObjectName("ImBalcao");
            ver->setText("...");
            connect(ver, &QToolButton::clicked, this, [edit] {
                const QString recusa = RecusaImagemBalcao(edit->text());
                if (recusa.isEmpty() && MostrarImagem(edit->text().trimmed()))
                    return;
                MostrarMensagem(NomeUsuario + (recusa.isEmpty() ? ", [" + edit->text() +
                                                                      "] caminho da imagem não encontrada !!!"
                                                                : recusa),
                                "Atenção", "OK", {.cor = Vermelho});
                edit->setFocus();
            });
            edit->setProperty("escolher", QVariant::fromValue<QObject*>(ver));
        }
        if (coluna.compare("arquivoconfiguracaotef", Qt::CaseInsensitive) == 0) {
            // The gateways' files and programs of this machine: picked or typed, and said at once
            // when the file is not there (the path is kept for the operator to mend).
            auto* escolher = new QPushButton("Escolher arquivo", pai);
            escolher->setObjectName("BtArquivoTef");
            const auto julgar = [edit] {
                const QString recusa = RecusaArquivoTef(edit->text());
                if (!recusa.isEmpty())
                    MostrarMensagem(NomeUsuario + recusa, "Atenção", "OK", {.cor = Vermelho});
            };
            connect(escolher, &QPushButton::clicked, this, [this, edit, tabela, coluna, julgar] {
                const QString atual = edit->text().trimmed();
                const QString inicio = !atual.isEmpty() && QFileInfo(atual).absoluteDir().exists()
                                           ? QFileInfo(atual).absolutePath()
                                           : PastaPrograma();
                const QString arquivo = ChooseOpenFile(this, "Arquivo de configuração do TEF", inicio,
                                                       "Configuração (*.ini);;Todos (*)");
                if (arquivo.isEmpty())
                    return;
                edit->setText(arquivo);
                CampoEditado(edit, tabela, coluna, arquivo);
                julgar();
            });
            connect(edit, &QLineEdit::editingFinished, this, julgar);
            edit->setProperty("escolher", QVariant::fromValue<QObject*>(escolher));
        }
        controle = edit;
        break;
    }
    }
    controle->setObjectName(tabela + "_" + coluna);
    // A field takes its own Enter first (a counter is written as it is finished), then the
    // screen goes on to the next field.
    controle->setProperty("enterProprio", true);
    if (auto* lista = qobject_cast<QComboBox*>(controle); lista && lista->lineEdit())
        lista->lineEdit()->setProperty("enterProprio", true);
    return controle;
}

void TConfiguracaoGlobal::MostrarValor(const Ligacao& l)
{
    const QString tabela = QString::fromUtf8(l.campo->tabela);
    const QString coluna = QString::fromUtf8(l.campo->coluna);
    const bool existe = dados_.ExisteColuna(tabela, coluna);
    l.controle->setEnabled(existe);
    const QString valor = dados_.Valor(tabela, coluna);
    const QSignalBlocker bloqueio(l.controle);
    if (l.campo->tipo == 'F') {
        // Pictures are read as bytes from their row, not through the text values.
        auto* figura = static_cast<QLabel*>(l.controle);
        QImage imagem;
        Dataset ds(&QvDbGlobal().Rede);
        ds.setSql("select " + coluna + " from " + tabela + " limit 1");
        try {
            ds.open();
            if (!ds.isEmpty() && !ds.field(0).isNull())
                imagem.loadFromData(ds.field(0).asBytes());
        } catch (const SqlError&) {
        }
        figura->setPixmap(imagem.isNull() ? QPixmap()
                                          : QPixmap::fromImage(imagem.scaled(300, 150, Qt::KeepAspectRatio)));
    } else if (auto* rico = qobject_cast<QTextEdit*>(l.controle)) {
        if (rico->toHtml() != valor)
            rico->setHtml(valor);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(l.controle)) {
        if (memo->toPlainText() != valor)
            memo->setPlainText(valor);
    } else if (auto* lista = qobject_cast<QComboBox*>(l.controle)) {
        lista->setCurrentText(valor);
    } else if (auto* edit = qobject_cast<QLineEdit*>(l.controle)) {
        // The automatic-login password is kept as a verifier only: nothing to show.
        edit->setText(l.campo->tipo == 'C' ? QString() : valor);
    } else if (l.campo->tipo == 'O') {
        // A value none of the choices holds leaves them all clear (an exclusive button cannot be
        // cleared while it is exclusive).
        for (QRadioButton* opcao : l.controle->findChildren<QRadioButton*>()) {
            const QSignalBlocker bloqueioOpcao(opcao);
            opcao->setAutoExclusive(false);
            opcao->setChecked(
                opcao->property("valor").toString().compare(valor.trimmed(), Qt::CaseInsensitive) == 0);
            opcao->setAutoExclusive(true);
        }
    }
}

void TConfiguracaoGlobal::MostrarValores()
{
    for (const Ligacao& l : ligacoes_)
        MostrarValor(l);
    CarregaLabelImposto();
}

void TConfiguracaoGlobal::CarregaLabelImposto()
{
    const QWidget* pagina = paginas_.value("Imposto");
    if (!pagina)
        return;
    for (const Ligacao& l : ligacoes_) {
        const QString coluna = QString::fromUtf8(l.campo->coluna);
        if (QString::fromUtf8(l.campo->area) != "Imposto" || !coluna.startsWith("per_", Qt::CaseInsensitive))
            continue;
        auto* legenda = pagina->findChild<QLabel*>("Lb_configsped_" + coluna);
        if (!legenda)
            continue;
        // An emptied name keeps the field's own caption.
        const QString nome = dados_.Valor("configsped", "lb_" + coluna.mid(4)).trimmed();
        legenda->setText(nome.isEmpty() ? QString::fromUtf8(l.campo->legenda) : nome);
    }
}

QWidget* TConfiguracaoGlobal::Controle(const QString& tabela, const QString& coluna) const
{
    // A column shown on more than one area: the control of the area in front.
    QWidget* achado = nullptr;
    for (const Ligacao& l : ligacoes_)
        if (QString::fromUtf8(l.campo->tabela) == tabela &&
            QString::fromUtf8(l.campo->coluna).compare(coluna, Qt::CaseInsensitive) == 0) {
            if (QString::fromUtf8(l.campo->area) == areaAtual_)
                return l.controle;
            if (!achado)
                achado = l.controle;
        }
    return achado;
}

QTreeWidget* TConfiguracaoGlobal::Arvore(const QString& area, const QString& aba) const
{
    const QList<QTreeWidget*> lista = arvores_.value(area);
    const std::vector<ArvoreConfig> a = ArvoresDaArea(area);
    for (QTreeWidget* t : lista) {
        const size_t i = static_cast<size_t>(t->property("arvore").toInt());
        if (aba.isEmpty() || (i < a.size() && a[i].aba == aba))
            return t;
    }
    return nullptr;
}

QTreeWidget* TConfiguracaoGlobal::ArvoreAtual() const
{
    // The tree on the tab shown, where the area has several.
    for (QTreeWidget* t : arvores_.value(areaAtual_)) {
        QTabWidget* abas = nullptr;
        for (QWidget* w = t->parentWidget(); w && !abas; w = w->parentWidget())
            abas = qobject_cast<QTabWidget*>(w);
        if (!abas || abas->currentWidget() == t || abas->indexOf(t) < 0)
            return t;
    }
    return nullptr;
}

int TConfiguracaoGlobal::MontarArvore(const QString& area, const QString& busca)
{
    QTreeWidget* arvore = area == areaAtual_ ? ArvoreAtual() : Arvore(area);
    return arvore ? MontarArvore(arvore, busca) : 0;
}

int TConfiguracaoGlobal::MontarArvore(QTreeWidget* arvore, const QString& busca)
{
    const std::vector<ArvoreConfig> todas = ArvoresDaArea(arvore->property("area").toString());
    const size_t indice = static_cast<size_t>(arvore->property("arvore").toInt());
    if (indice >= todas.size())
        return 0;
    const ArvoreConfig& a = todas[indice];
    const bool local = a.tabela != "cfblob";
    const QString tabela = local ? NomeTabelaCfgrlblob : a.tabela;
    // The general tree opens collapsed; a search opens every tree whole.
    const int achados = MontarArvoreConfig(
        arvore, nullptr, nullptr, local ? &QvDbGlobal().Local : &QvDbGlobal().Rede,
        "select recno,id_cfblob,principal,secundario,terciario,quaternario,nome,status from " + tabela +
            a.condicao + " order by principal,secundario,terciario,quaternario ",
        !busca.isEmpty() || !a.geral, false, busca);
    for (int i = 0; i < arvore->topLevelItemCount(); ++i)
        PintarArvoreConfig(arvore->topLevelItem(i));
    arvore->show();
    return achados;
}

void TConfiguracaoGlobal::AlternarFlag(QTreeWidgetItem* no)
{
    if (!no || !no->text(0).contains('[') || !no->treeWidget())
        return;
    const QString texto = no->text(0);
    const QString id = texto.mid(texto.indexOf('[') + 1, texto.indexOf(']') - texto.indexOf('[') - 1);
    const int imagem = no->data(0, PapelImagemArvore).toInt();
    const bool ligar = imagem == 1 || imagem == 3;
    // The tree the flag stands in says whose it is: the network's or this workstation's.
    const QTreeWidget* arvore = no->treeWidget();
    const std::vector<ArvoreConfig> todas = ArvoresDaArea(arvore->property("area").toString());
    const size_t indice = static_cast<size_t>(arvore->property("arvore").toInt());
    if (indice >= todas.size())
        return;
    const ArvoreConfig& a = todas[indice];
    // A flag that could not be written says so and keeps showing what is stored: a node showing
    // "on" over a flag still off would be a setting the shop believes it has.
    QString erro;
    if (!dados_.AlternarFlag(a.tabela != "cfblob", QString::number(id.toInt()), ligar, a.geral, &erro)) {
        MostrarMensagem(NomeUsuario + ", não foi possível alterar a configuração [" + id.trimmed() +
                            "], ela continua como estava: " + erro,
                        "Atenção", "OK", {.cor = Vermelho});
        return;
    }
    no->setData(0, PapelImagemArvore, ligar ? 2 : 1);
    PintarFlagConfig(no);
}

void TConfiguracaoGlobal::BtLocalizarClick()
{
    if (!ArvoreAtual()) {
        MostrarMensagem(NomeUsuario +
                            ", a função de localizar só deve ser usada nas telas com caixa de marcar  !!!",
                        "Atenção", "OK");
        return;
    }
    MostrarMensagem(NomeUsuario +
                        ", digite o texto ou parte do texto que deseja encontrar no campo focado em "
                        "amarelo e tecle (Enter) !!!",
                    "Atenção", "OK");
    EdBusca->setFocus();
}

void TConfiguracaoGlobal::Buscar()
{
    QTreeWidget* arvore = ArvoreAtual();
    const QString texto = EdBusca->text();
    if (!arvore)
        return;
    const int achados = MontarArvore(arvore, texto);
    if (achados > 0) {
        MostrarMensagem(NomeUsuario + ", foram encontrados [" + QString::number(achados) + "] eventos com [" +
                            texto + "] e todos foram marcados de vermelho !!!",
                        "Atenção", "OK", {.cor = Verde});
        arvore->setFocus();
    } else {
        MostrarMensagem(NomeUsuario + ", não foi encontrado nenhum texto com [" + texto + "] !!!", "Atenção",
                        "OK");
        EdBusca->setFocus();
    }
}

void TConfiguracaoGlobal::ContadorText(QLineEdit* edit, const QString& tabela, const QString& coluna)
{
    if (!edit->isModified())
        return;
    edit->setModified(false);
    const QString texto = edit->text().trimmed();
    const std::optional<qlonglong> numero = NumeroContador(texto);
    if (numero)
        dados_.GravarColuna(tabela, coluna, QString::number(*numero));
    else if (!texto.isEmpty())
        MostrarMensagem(NomeUsuario + ", [" + texto +
                            "] não é um número, o contador continua com o número gravado !!!",
                        "Atenção", "OK", {.cor = Vermelho});
    // A cleared or refused field shows the stored number again.
    if (!numero) {
        const QSignalBlocker bloqueio(edit);
        edit->setText(dados_.Valor(tabela, coluna));
    }
}

void TConfiguracaoGlobal::GravarConfigClick()
{
    // On the extra prints' page "Salvar" is that grid's: its row is written through its checks
    // and nothing else of the screen is saved (the grid tells its own refusal).
    if (areaAtual_ == "Impressão Extra" && ImpressaoExtra) {
        dados_.ConfiguracaoAlterada = true;
        ImpressaoExtra->BtImpExtraSalvarClick();
        ImpressaoExtra->Grade->setFocus();
        return;
    }
    // A counter still being typed is taken first.
    for (const Ligacao& l : ligacoes_)
        if (l.campo->tipo == 'N')
            ContadorText(static_cast<QLineEdit*>(l.controle), QString::fromUtf8(l.campo->tabela),
                         QString::fromUtf8(l.campo->coluna));
    for (const Ligacao& l : ligacoes_)
        if (l.campo->tipo == 'C')
            dados_.AlterarSenhaLoginAutomatico(static_cast<QLineEdit*>(l.controle)->text());
    const ConfiguracaoGlobalDados::Recusa r = dados_.Gravar();
    MostrarValores();
    if (!r.vazia()) {
        MostrarMensagem(NomeUsuario + r.mensagem, r.titulo, "OK", {.cor = Vermelho});
        for (const Ligacao& l : ligacoes_)
            if (QString::fromUtf8(l.campo->coluna).compare(r.coluna, Qt::CaseInsensitive) == 0 &&
                QString::fromUtf8(l.campo->tabela) == r.tabela) {
                MostrarArea(QString::fromUtf8(l.campo->area));
                l.controle->setFocus();
                break;
            }
        return;
    }
    // The front-and-back picture is written out when its tab is the one shown.
    if (areaAtual_ == "Oficina")
        if (const auto* abas = paginas_.value(areaAtual_)->findChild<QTabWidget*>();
            abas && abas->tabText(abas->currentIndex()) == "Logomarca Ordem de Serviço Frente e Verso")
            GravarLogoVerso();
    MostrarMensagem("Alterações Gravadas !!!", "Atenção", "OK");
    tree->setFocus();
}

void TConfiguracaoGlobal::GravarLogoVerso()
{
    // The front-and-back service order prints its top picture from these files.
    QImage imagem;
    Dataset ds(&QvDbGlobal().Rede);
    ds.setSql("select logomarcaoficina from configoficina limit 1");
    try {
        ds.open();
        if (!ds.isEmpty() && !ds.field(0).isNull())
            imagem.loadFromData(ds.field(0).asBytes());
    } catch (const SqlError&) {
    }
    if (imagem.isNull())
        return;
    QDir().mkpath(CaminhoSistema("bmp"));
    imagem.save(CaminhoSistema("bmp/logoverso.bmp"), "BMP");
    imagem.save(CaminhoSistema("bmp/logoverso.jpg"), "JPG");
}

void TConfiguracaoGlobal::DelClick()
{
    if (areaAtual_ != "Logomarca")
        return;
    dados_.GravarColuna("configgeral", "logomarca", {});
    for (const char* arquivo : {"bmp/logotipo.bmp", "bmp/logotipo.jpg"})
        QFile::remove(CaminhoSistema(arquivo));
}

bool TConfiguracaoGlobal::eventFilter(QObject* objeto, QEvent* evento)
{
    // A double click on the first shortcut button clears its picture.
    if (evento->type() == QEvent::MouseButtonDblClick && objeto->objectName() == "Botao1") {
        auto* botao = static_cast<QToolButton*>(objeto);
        // No file is no picture, for this screen and for the utilities area alike.
        botao->setIcon(QIcon());
        QFile::remove(CaminhoSistema("bmp/botao1.bmp"));
        return true;
    }
    auto* edit = qobject_cast<QLineEdit*>(objeto);
    if (edit && evento->type() == QEvent::FocusIn &&
        std::find(std::begin(EdClienteContrato), std::end(EdClienteContrato), edit) !=
            std::end(EdClienteContrato)) {
        if (!edit->completer()) {
            QStringList clientes;
            try {
                for (const auto& linha :
                     QvDbGlobal()
                         .Rede
                         .query("select distinct fantasia from cliente where fantasia<>'' order by fantasia")
                         .rows)
                    clientes << linha.at(0).value_or(QString());
            } catch (const SqlError&) {
            }
            auto* lista = new QCompleter(clientes, edit);
            lista->setCaseSensitivity(Qt::CaseInsensitive);
            lista->setMaxVisibleItems(7);
            lista->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
            edit->setCompleter(lista);
        }
        edit->completer()->complete();
    }
    if (evento->type() == QEvent::KeyPress && objeto->property("listaConfig").toBool() &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F1 &&
        static_cast<QKeyEvent*>(evento)->modifiers() == Qt::NoModifier) {
        AbrirAjuda(QString::number(ContextoAjudaConfig), {});
        return true;
    }
    if (evento->type() == QEvent::KeyPress && objeto->property("listaConfig").toBool() &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Delete) {
        auto* lista = qobject_cast<QComboBox*>(objeto);
        if (!lista && edit)
            lista = qobject_cast<QComboBox*>(edit->parentWidget());
        if (lista && !(static_cast<QKeyEvent*>(evento)->modifiers() & Qt::ControlModifier))
            lista->setCurrentText(QString());
        return true;
    }
    if (edit && evento->type() == QEvent::KeyPress && edit->property("apagarGravando").toBool() &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Delete) {
        edit->clear();
        for (const Ligacao& l : ligacoes_)
            if (l.controle == edit)
                dados_.GravarColuna(QString::fromUtf8(l.campo->tabela), QString::fromUtf8(l.campo->coluna),
                                    {});
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void TConfiguracaoGlobal::keyPressEvent(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) &&
        !qobject_cast<QPlainTextEdit*>(focusWidget()) && focusWidget() != EdBusca) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void TConfiguracaoGlobal::MontarLayoutImportacao(QWidget* pagina)
{
    auto* f = new QFormLayout;
    LxArquivo = new QComboBox(pagina);
    LxArquivo->setObjectName("LxArquivo");
    LxArquivo->addItems({"Cliente", "Estoque", "Fornecedor"});
    LxArquivo->setCurrentText("Estoque");
    CkCampo = new QListWidget(pagina);
    CkCampo->setObjectName("CkCampo");
    PosicaoInicial = new QLineEdit(pagina);
    PosicaoInicial->setObjectName("PosicaoInicial");
    PosicaoFinal = new QLineEdit(pagina);
    PosicaoFinal->setObjectName("PosicaoFinal");
    Descartar = new QLineEdit(pagina);
    Descartar->setObjectName("Descartar");
    GravarImportacao = new QPushButton("&Salvar", pagina);
    GravarImportacao->setObjectName("GravarImportacao");
    GravarImportacao->setToolTip("Gravar daos da Importação");
    f->addRow("Arquivo destino alvo", LxArquivo);
    f->addRow("Campo destino", CkCampo);
    f->addRow("Posição do campo no arquivo TXT", PosicaoInicial);
    f->addRow("Comprimento do  campo no arquivo TXT", PosicaoFinal);
    f->addRow("Não importar linhas começadas por :colocar entre virgulas", Descartar);
    f->addRow(GravarImportacao);
    static_cast<QVBoxLayout*>(pagina->layout())->addLayout(f);
    connect(LxArquivo, &QComboBox::currentTextChanged, this, &TConfiguracaoGlobal::LxArquivoClick);
    connect(CkCampo, &QListWidget::currentRowChanged, this, &TConfiguracaoGlobal::CkCampoClickCheck);
    connect(GravarImportacao, &QPushButton::clicked, this, &TConfiguracaoGlobal::GravarImportacaoClick);
}

void TConfiguracaoGlobal::LxArquivoClick()
{
    const TipoImportacaoTxt* tipo = TipoImportacaoPorNome(LxArquivo->currentText());
    if (!tipo)
        return;
    const QString mapa = dados_.Valor("migratxt", QString::fromUtf8(tipo->colunaMapa));
    CkCampo->clear();
    for (const LinhaLayoutTxt& l : LinhasLayoutTxt(*tipo, mapa)) {
        auto* item = new QListWidgetItem(l.linha, CkCampo);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(l.marcada ? Qt::Checked : Qt::Unchecked);
    }
    Descartar->setText(MapaImportacaoTxt::Ler(mapa).descartar.join(','));
    if (CkCampo->count() > 0)
        CkCampo->setCurrentRow(0);
    CkCampoClickCheck();
    PosicaoInicial->setFocus();
}

void TConfiguracaoGlobal::CkCampoClickCheck()
{
    CampoMapaTxt c;
    if (!CkCampo->currentItem() || !MapaImportacaoTxt::LerLinha(CkCampo->currentItem()->text(), c))
        return;
    PosicaoInicial->setText(QString("%1").arg(c.inicio, 3, 10, QChar('0')));
    PosicaoFinal->setText(QString("%1").arg(c.tamanho, 3, 10, QChar('0')));
}

void TConfiguracaoGlobal::GravarImportacaoClick()
{
    const TipoImportacaoTxt* tipo = TipoImportacaoPorNome(LxArquivo->currentText());
    if (!tipo)
        return;
    std::vector<LinhaLayoutTxt> linhas;
    for (int i = 0; i < CkCampo->count(); ++i)
        linhas.push_back({CkCampo->item(i)->text(), CkCampo->item(i)->checkState() == Qt::Checked});
    QString recusa;
    const QString mapa = ComporMapaTxt(linhas, CkCampo->currentRow(), PosicaoInicial->text().toInt(),
                                       PosicaoFinal->text().toInt(), Descartar->text(), recusa);
    if (!recusa.isEmpty()) {
        MostrarMensagem(NomeUsuario + recusa, "Atenção", "OK");
        (recusa.contains("Posição") ? PosicaoInicial : PosicaoFinal)->setFocus();
        return;
    }
    if (CkCampo->currentItem())
        CkCampo->currentItem()->setText(linhas[size_t(CkCampo->currentRow())].linha);
    dados_.GravarColuna("migratxt", QString::fromUtf8(tipo->colunaMapa), mapa);
}

void TConfiguracaoGlobal::FonteContratoClick(int modelo)
{
    auto* editor =
        qobject_cast<QTextEdit*>(Controle("configpramvex", "modelocontrato" + QString::number(modelo)));
    if (!editor)
        return;
    FontRequest pedido;
    pedido.initial = editor->currentFont();
    pedido.parent = this;
    if (const std::optional<QFont> fonte = DialogService::current().chooseFont(pedido))
        editor->setCurrentFont(*fonte);
}

void TConfiguracaoGlobal::PreviewContratoClick(int modelo)
{
    QLineEdit* cliente = EdClienteContrato[modelo - 1];
    QString recusa;
    if (PreviewContrato(modelo, cliente->text(), cliente, recusa) || recusa.isEmpty())
        return;
    MostrarMensagem(NomeUsuario + recusa, "Atenção", "OK");
    if (recusa.contains("cliente"))
        cliente->setFocus();
    else if (QWidget* editor = Controle("configpramvex", "modelocontrato" + QString::number(modelo)))
        editor->setFocus();
}

void TConfiguracaoGlobal::CampoEditado(QLineEdit* edit, const QString& tabela, const QString& coluna,
                                       const QString& texto)
{
    QString valor = texto;
    if (UsaVirgulaDecimal(coluna) && valor.contains('.')) {
        const int cursor = edit->cursorPosition();
        valor.replace('.', ',');
        edit->setText(valor);
        edit->setCursorPosition(cursor);
    }
    if (coluna.compare("redescartoestef", Qt::CaseInsensitive) == 0 && valor.contains(',')) {
        // Networks parted by commas would reach the payment methods' list as one network.
        const int cursor = edit->cursorPosition();
        valor = RedesCartaoGravadas(valor);
        edit->setText(valor);
        edit->setCursorPosition(cursor);
    }
    if (coluna.compare("tipoprecoaplicar", Qt::CaseInsensitive) == 0) {
        const QString recusa = RecusaTipoPrecoAplicar(valor);
        if (!recusa.isEmpty()) {
            MostrarMensagem(NomeUsuario + recusa, "Atenção", "ERRO");
            edit->setText(dados_.Valor(tabela, coluna));
            edit->setFocus();
            return;
        }
    }
    dados_.Alterar(tabela, coluna, valor);
}

void TConfiguracaoGlobal::AjudasDoCampo(QLineEdit* edit, const QString& tabela, const QString& coluna)
{
    QToolButton* botao = nullptr;
    auto novoBotao = [&](const QString& dica) {
        botao = new QToolButton(edit->parentWidget());
        botao->setText("...");
        botao->setToolTip(dica);
        botao->setObjectName("Captura_" + coluna.toLower());
        edit->setProperty("escolher", QVariant::fromValue<QObject*>(botao));
    };
    if (const ConsultaCampo* consulta = ConsultaDoCampo(tabela, coluna)) {
        novoBotao("Ver Tabela de " + QString::fromUtf8(consulta->titulo));
        connect(botao, &QToolButton::clicked, this,
                [this, edit, tabela, coluna] { CapturaClick(edit, tabela, coluna); });
    }
    const QString c = coluna.toLower();
    if (c == "titulograde1" || c == "titulograde2") {
        // The grid's title opens the table of that grid's descriptions.
        const QString auxiliar = c == "titulograde1" ? "gradedesc1" : "gradedesc2";
        novoBotao("Ver Tabela " + auxiliar);
        connect(botao, &QToolButton::clicked, this,
                [edit, auxiliar] { AbrirCadastroTabela(auxiliar, {}, auxiliar + "ver", edit); });
    }
    if (c.startsWith("execbotao")) {
        // The program a shortcut button runs, chosen from the program's folder.
        novoBotao("Informe a pasta onde sstá o Programa");
        connect(botao, &QToolButton::clicked, this, [this, edit, tabela, coluna] {
            const QString programa =
                ChooseOpenFile(this, "Informe a pasta onde sstá o Programa", PastaPrograma(),
                               "Executáveis (*.exe *.com *.bat *.sh);;Todos os arquivos (*)");
            if (programa.isEmpty())
                return;
            edit->setText(programa);
            dados_.Alterar(tabela, coluna, programa);
        });
    }
    if (c == "numerocaixa" && edit->isReadOnly()) {
        // The workstation's code is changed through its chooser; the row of the new code shows.
        novoBotao("Número da Máquina");
        connect(botao, &QToolButton::clicked, this, [this] {
            if (!TFrmEscolherMaquina::Executar())
                return;
            dados_.Abrir(ConfiguracaoGlobalDados::TabelaMaquina);
            MostrarValores();
        });
    }
    if (!RegraExistenciaDoCampo(tabela, coluna).vazia())
        connect(edit, &QLineEdit::editingFinished, this,
                [this, edit, tabela, coluna] { SaidaDbEdit(edit, tabela, coluna); });
    if (c == "backupprogramado") {
        // Del empties the time and writes it at once.
        edit->setProperty("apagarGravando", true);
        edit->installEventFilter(this);
    }
    if (c == "backupprogramado")
        connect(edit, &QLineEdit::editingFinished, this, [this, edit, tabela, coluna] {
            const QString aceito = HorarioBackupAceito(edit->text());
            if (aceito != edit->text())
                edit->setText(aceito);
            dados_.Alterar(tabela, coluna, aceito);
        });
}

void TConfiguracaoGlobal::CapturaClick(QLineEdit* edit, const QString& tabela, const QString& coluna)
{
    const ConsultaCampo* k = ConsultaDoCampo(tabela, coluna);
    if (!k)
        return;
    const QString extra = QString::fromUtf8(k->colunaExtra);
    const QString extra2 = QString::fromUtf8(k->colunaExtra2);
    const QString escolha = AbrirAjudaF3(
        QString::fromUtf8(k->tabela), k->local ? "local" : "rede", QString::fromUtf8(k->colunaBusca), extra,
        extra2, QString::fromUtf8(k->titulo), 60, extra.isEmpty() ? 0 : 40, extra2.isEmpty() ? 0 : 20, 300, {},
        QString::fromUtf8(k->colunaBusca), QString::fromUtf8(k->condicao), edit, {}, true,
        QString::fromUtf8(k->edicao), QString::fromUtf8(k->direito));
    // Closed without a choice: the setting stays as it was.
    if (escolha.isEmpty())
        return;
    edit->setText(escolha);
    dados_.Alterar(tabela, coluna, escolha);
}

void TConfiguracaoGlobal::SaidaDbEdit(QLineEdit* edit, const QString& tabela, const QString& coluna)
{
    if (conferindoCampo_)
        return;
    const QString valor = edit->text();
    bool existe = true;
    try {
        existe = ValorExiste(QvDbGlobal().Rede, RegraExistenciaDoCampo(tabela, coluna), valor);
    } catch (const SqlError&) {
        existe = true; // a table this installation lacks checks nothing
    }
    if (existe)
        return;
    conferindoCampo_ = true;
    edit->clear();
    dados_.Alterar(tabela, coluna, {});
    MostrarMensagem(NomeUsuario + MensagemConteudoInexistente(valor), "Atenção", "ERRO");
    edit->setFocus();
    conferindoCampo_ = false;
}

std::pair<int, int> TConfiguracaoGlobal::BipeConfigurado(bool pesavel) const
{
    const QString tipo = pesavel ? "beepprodutopesavel" : "beepprodutonaopesavel";
    return {int(TextoParaInteiro(dados_.Valor(ConfiguracaoGlobalDados::TabelaMaquina, tipo + "frequencia"))),
            int(TextoParaInteiro(dados_.Valor(ConfiguracaoGlobalDados::TabelaMaquina, tipo + "duracao")))};
}

void TConfiguracaoGlobal::TestarSomClick(bool pesavel)
{
    // The field being typed in writes its value as it changes: the beep is the one stored.
    const auto [frequencia, duracao] = BipeConfigurado(pesavel);
    TocarBipe(frequencia, duracao);
}

void TConfiguracaoGlobal::TestarLeitorClick()
{
    const QString t = ConfiguracaoGlobalDados::TabelaMaquina;
    for (const char* coluna : {"leitorserial", "leitorporta", "leitorbaudrate", "leitordatabits",
                               "leitorstopbits", "leitorparity"})
        if (dados_.ExisteColuna(t, coluna))
            dados_.GravarColuna(t, coluna, dados_.Valor(t, coluna));
    if (!leitor_) {
        leitor_ = std::make_unique<TesteLeitorSerial>();
        connect(leitor_.get(), &TesteLeitorSerial::Recebido, this, [this](const QByteArray& dados) {
            recebidoLeitor_ += QString::fromLatin1(dados);
            LeitorResultado->setText(TesteLeitorSerial::TextoDoTeste(recebidoLeitor_));
        });
    }
    recebidoLeitor_.clear();
    LeitorResultado->clear();
    QString erro;
    if (!leitor_->Abrir(dados_.Valor(t, "leitorporta"), dados_.Valor(t, "leitorbaudrate"),
                        dados_.Valor(t, "leitordatabits"), dados_.Valor(t, "leitorstopbits"), erro,
                        dados_.Valor(t, "leitorparity"))) {
        MostrarMensagem(NomeUsuario + ", não foi possível abrir a porta [" + dados_.Valor(t, "leitorporta") +
                            "]: " + erro,
                        "Atenção", "OK", {.cor = Vermelho});
        return;
    }
}

void TConfiguracaoGlobal::AplicarBalanca(const QString& modelo, bool padroes)
{
    const ListasBalanca l = ListasDaBalanca(modelo);
    if (!l.muda)
        return;
    const QString t = ConfiguracaoGlobalDados::TabelaMaquina;
    const struct
    {
        const char* coluna;
        const QStringList& itens;
        const QString& padrao;
    } listas[] = {{"balancabaudrate", l.baud, l.padraoBaud},
                  {"balancadatabits", l.dados, l.padraoDados},
                  {"balancastopbits", l.parada, l.padraoParada},
                  {"balancaparity", l.paridade, l.padraoParidade}};
    for (const auto& lista : listas) {
        auto* combo = qobject_cast<QComboBox*>(Controle(t, lista.coluna));
        if (!combo)
            continue;
        if (QString(lista.coluna) == "balancastopbits")
            combo->setVisible(!l.toledo);
        if (lista.itens.isEmpty())
            continue;
        {
            const QSignalBlocker bloqueio(combo);
            combo->clear();
            combo->addItems(lista.itens);
        }
        if (padroes && !lista.padrao.isEmpty())
            dados_.Alterar(t, lista.coluna, lista.padrao);
        // The stored value is selected when it is one of the entries.
        const QSignalBlocker bloqueio(combo);
        const int i = combo->findText(dados_.Valor(t, lista.coluna).trimmed());
        combo->setCurrentIndex(i);
    }
}

void TConfiguracaoGlobal::LocalizarImagem(const QString& tabela, const QString& coluna)
{
    const CampoConfig* campo = nullptr;
    for (const Ligacao& l : ligacoes_)
        if (QString::fromUtf8(l.campo->tabela) == tabela && QString::fromUtf8(l.campo->coluna) == coluna)
            campo = l.campo;
    const QString recno = dados_.Valor(tabela, "recno");
    if (!campo || recno.isEmpty())
        return;
    const QStringList limites = QString::fromUtf8(campo->lista).split('x');
    Dataset linha(&QvDbGlobal().Rede, tabela);
    linha.setSql("select recno," + coluna + " from " + tabela + " where recno=" + ColocarAspas(recno));
    try {
        linha.open();
    } catch (const SqlError&) {
        return;
    }
    if (linha.isEmpty())
        return;
    linha.edit();
    TFrmQvFoto foto(this);
    foto.SalvarFotoBanco(this, windowState(), &linha, coluna, limites.value(0).toInt(),
                         limites.value(1).toInt(), {}, false);
    MostrarValores();
}

namespace {
void PreencherListaMarcada(QListWidget* lista, const std::vector<ItemMarcado>& itens)
{
    for (const ItemMarcado& i : itens) {
        auto* item = new QListWidgetItem(i.nome, lista);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(i.marcado ? Qt::Checked : Qt::Unchecked);
    }
}

QStringList TextosMarcadosDaLista(const QListWidget* lista)
{
    QStringList marcados;
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->checkState() == Qt::Checked)
            marcados << lista->item(i)->text();
    return marcados;
}
} // namespace

QWidget* TConfiguracaoGlobal::MontarImpressaoConversao()
{
    auto* aba = new QWidget;
    auto* linha = new QHBoxLayout(aba);
    auto* tipos = new QListWidget(aba);
    tipos->setObjectName("TipoMovimentacao");
    tipos->addItems(TiposMovimentacaoImpressao());
    linha->addWidget(tipos);
    struct Lista
    {
        const char* nome;
        const char* coluna;
        const QStringList* catalogo;
    };
    const Lista listas[] = {{"TipoImpressao", "TipoImpressao", &CatalogoImpressao()},
                            {"TipoConversao", "TipoConversao", &CatalogoConversao()}};
    for (const Lista& l : listas) {
        auto* marcas = new QListWidget(aba);
        marcas->setObjectName(l.nome);
        linha->addWidget(marcas, 1);
        const QString coluna = l.coluna;
        const QStringList* catalogo = l.catalogo;
        auto preencher = [this, marcas, tipos, coluna, catalogo] {
            const QSignalBlocker bloqueio(marcas);
            marcas->clear();
            if (!tipos->currentItem())
                return;
            const QStringList gravados = LinhasGravadas(dados_.Valor("configgeral", coluna));
            PreencherListaMarcada(marcas, ItensDoTipo(*catalogo, gravados, tipos->currentItem()->text()));
        };
        connect(tipos, &QListWidget::currentItemChanged, marcas, preencher);
        // Each check is written at once, not at "Salvar".
        connect(marcas, &QListWidget::itemChanged, this, [this, marcas, tipos, coluna, catalogo] {
            if (!tipos->currentItem())
                return;
            const QStringList marcados = TextosMarcadosDaLista(marcas);
            const QStringList gravados =
                MarcarItensDoTipo(*catalogo, LinhasGravadas(dados_.Valor("configgeral", coluna)),
                                  tipos->currentItem()->text(), marcados);
            dados_.GravarColuna("configgeral", coluna, TextoGravado(gravados));
        });
    }
    tipos->setCurrentRow(0);
    return aba;
}

QWidget* TConfiguracaoGlobal::MontarImpressaoOficina()
{
    auto* marcas = new QListWidget;
    marcas->setObjectName("CkImp");
    PreencherListaMarcada(marcas,
                          FormulariosOficinaMarcados(dados_.Valor("configoficina", "TipoImpressaoOficina")));
    // The checked forms, one a line, are written at once.
    connect(marcas, &QListWidget::itemChanged, this, [this, marcas] {
        const QStringList marcados = TextosMarcadosDaLista(marcas);
        dados_.GravarColuna("configoficina", "TipoImpressaoOficina", TextoGravado(marcados));
    });
    return marcas;
}
