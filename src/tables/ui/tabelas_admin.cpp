#include "tables/ui/tabelas_admin.h"

#include "tables/colunas_tabela.h"
#include "tables/consultas_f3.h"
#include "tables/filtro_tabela.h"
#include "tables/impressao_tabela.h"
#include "tables/listagens_tabela.h"
#include "tables/operacoes_tabela.h"
#include "tables/ui/grade_tabela.h"

#include "core/config/config_flags.h"
#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/db/linhas_sql.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/files/ajuda.h"
#include "core/files/file_routines.h"
#include "core/services/funcao_indisponivel.h"
#include "core/services/janelas_registradas.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/text/conversoes.h"
#include "core/text/mascara_edicao.h"
#include "platform/sql/connection.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/silent_abort.h"
#include "widgets/dialogs/f3_ajuda_sql.h"
#include "widgets/dialogs/f3_combo_sql.h"
#include "widgets/figuras_fast_food.h"
#include "widgets/form_routines.h"
#include "widgets/painel_flutuante.h"
#include "widgets/screen_helpers.h"
#include "widgets/window_helpers.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QFocusEvent>
#include <QFont>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <utility>

QToolButton* BotaoTabela(QWidget* pai, QLayout* barra, const char* nome, const QString& legenda,
                         const QString& dica)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(legenda);
    b->setToolTip(dica);
    b->setAutoRaise(true);
    barra->addWidget(b);
    return b;
}

namespace {

// Runs a handler as the event dispatch would: a refusal has been shown and ends it quietly.
template <typename F> void Tratar(F&& f)
{
    try {
        f();
    } catch (const SilentAbort&) {
    }
}

} // namespace

TTabelasAdmin::TTabelasAdmin(QWidget* parent) : QDialog(parent)
{
    setObjectName("TabelasAdmin");
    setWindowTitle("Acesso a tabelas");
    // The box being typed in is light yellow, a read-only one grey; leaving it gives it back the
    // window's colour (grey still when read-only). Masked boxes, rich text and lists keep theirs.
    corFoco_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* antes, QWidget* agora) {
        CorDoFoco(antes, false);
        CorDoFoco(agora, true);
    });
    // The messenger's window is brought forward, so a conversation stays in sight of the screen.
    if (ConfigLocalAtiva("troperativo"))
        FormAbertoPorNome("TropperUsuario", 0, true);
    Tabela.figurasProprias = [](const QString& tabela) {
        return int(tabela == "imggrupofastfood" ? FigurasGruposBase().size() : FigurasAlimentosBase().size());
    };
    setAttribute(Qt::WA_DeleteOnClose);
    auto* geral = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    geral->addLayout(barra);
    BtExcluir = BotaoTabela(this, barra, "BtExcluir", "&Excluir", "Excluir dados ( Alt + &E )");
    BtCancelar = BotaoTabela(this, barra, "BtCancelar", "Cance&La", "Cancelar última alteração ( Alt + L )");
    BtIncluir = BotaoTabela(this, barra, "BtIncluir", "Incluir", "Incluir ítem ( insert )");
    BtGravar = BotaoTabela(this, barra, "BtGravar", "&Salvar", "Salvar Registro ( Alt + &S )");
    BtImprimir = BotaoTabela(this, barra, "BtImprimir", "&Preview", "Preview de Impressão ( Alt + P )");
    BtEditar = BotaoTabela(this, barra, "BtEditar", "Alterar", "Editar ou alterar dados");
    BtFiltro = BotaoTabela(this, barra, "BtFiltro", "&Filtro", "Filtrar");
    BtRefresh = BotaoTabela(this, barra, "BtRefresh", "&Refresh", {});
    BtGeraNumero = BotaoTabela(this, barra, "BtGeraNumero", "Gerar Números",
                               "Cria Númeração em função da Faixa Informada");
    BtBloqueio = BotaoTabela(this, barra, "BtBloqueio", "Bloqueio", "Bloquear acesso de usuários");
    BtDesbloqueio = BotaoTabela(this, barra, "BtDesbloqueio", "Desbloqueio", {});
    BtClonar = BotaoTabela(this, barra, "BtClonar", "Clonar", "Clonar registro");
    BtLimpar = BotaoTabela(this, barra, "BtLimpar", "Limpar", "Limpar conteúdo de imagem");
    BtValidar = BotaoTabela(this, barra, "BtValidar", "Validar", "Validar erros detectados pelo sistema");
    // Alt+K, as on the other screens' organizer buttons: Alt+P stays the preview's.
    BtParlenkOrganizer = BotaoTabela(this, barra, "BtParlenkOrganizer", "parlen&k",
                                     "Acesso a Ocorrências do Parlenk - Alt + K");
    BtSaida = BotaoTabela(this, barra, "BtSaida", "Saída", "Saída ( esc )");
    barra->addStretch();

    PnFiltrar = new QFrame(this);
    PnFiltrar->setObjectName("PnFiltrar");
    PnFiltrar->setFrameShape(QFrame::Box);
    auto* filtro = new QVBoxLayout(PnFiltrar);
    auto* tituloFiltro = new QLabel(" Filtrar", PnFiltrar);
    tituloFiltro->setObjectName("LbTituloFiltrar");
    filtro->addWidget(tituloFiltro);
    auto* campos = new QFormLayout;
    campos->setObjectName("CamposFiltro");
    filtro->addLayout(campos);
    NumeroInicial = new QLineEdit(PnFiltrar);
    NumeroInicial->setObjectName("NumeroInicial");
    NumeroFinal = new QLineEdit(PnFiltrar);
    NumeroFinal->setObjectName("NumeroFinal");
    auto* botoesFiltro = new QHBoxLayout;
    filtro->addLayout(botoesFiltro);
    SigaFiltrar = BotaoTabela(PnFiltrar, botoesFiltro, "SigaFiltrar", "Filtrar", "Executar");
    FtCancelar = BotaoTabela(PnFiltrar, botoesFiltro, "FtCancelar", "Cancelar", "Cancelar filtro");
    SaidaFiltrar = BotaoTabela(PnFiltrar, botoesFiltro, "SaidaFiltrar", "Esc", "Sair");
    PnFiltrar->hide();
    geral->addWidget(PnFiltrar);
    // The floating panels are dragged by their body or their title.
    ArrastarPeloFundo(PnFiltrar, {tituloFiltro});

    PnImprimir = new QFrame(this);
    PnImprimir->setObjectName("PnImprimir");
    PnImprimir->setFrameShape(QFrame::Box);
    PnImprimir->resize(412, 216);
    auto* imprimir = new QVBoxLayout(PnImprimir);
    auto* lbImprimir = new QLabel("  Imprimir", PnImprimir);
    lbImprimir->setObjectName("LbImprimir");
    imprimir->addWidget(lbImprimir);
    CbTipoListagem = new QListWidget(PnImprimir);
    CbTipoListagem->setObjectName("CbTipoListagem");
    CbTipoListagem->setSortingEnabled(true);
    CbTipoListagem->setFixedHeight(150);
    CbTipoListagem->installEventFilter(this);
    imprimir->addWidget(CbTipoListagem);
    auto* botoesImprimir = new QHBoxLayout;
    imprimir->addLayout(botoesImprimir);
    BtDefinirImpressora =
        BotaoTabela(PnImprimir, botoesImprimir, "BtDefinirImpressora", "Impressora", "Escolher Impressora");
    BtPreview = BotaoTabela(PnImprimir, botoesImprimir, "BtPreview", "Preview", "Impressão em Tela");
    BtSaidaImprimir = BotaoTabela(PnImprimir, botoesImprimir, "BtSaidaImprimir", "Esc", "Sair");
    PnImprimir->hide();
    geral->addWidget(PnImprimir);
    ArrastarPeloFundo(PnImprimir, {lbImprimir});

    Grid1 = new QTableView(this);
    Grid1->setObjectName("Grid1");
    Grid1->setItemDelegate(new DelegadoGradeTabela(Grid1));
    connect(Grid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { Tratar([&] { Grid1TitleClick(coluna); }); });
    Grid1->installEventFilter(this);
    connect(Grid1, &QTableView::doubleClicked, this, [this] { Tratar([&] { Grid1DblClick(); }); });
    auto* corpo = new QBoxLayout(QBoxLayout::TopToBottom);
    geral->addLayout(corpo, 1);
    corpo->addWidget(Grid1, 1);
    montarPaginas(corpo);
    montarOperacoes(geral);
    // The status bar: the editing mode on the left, the Caps Lock and Num Lock state on the right.
    BarraStatus = new QStatusBar(this);
    BarraStatus->setObjectName("BarraStatus");
    BarraStatus->setSizeGripEnabled(false);
    Status = new QLabel(BarraStatus);
    Status->setObjectName("Status");
    Status->setMinimumWidth(70);
    Status->setAlignment(Qt::AlignCenter);
    BarraStatus->addWidget(Status);
    geral->addWidget(BarraStatus);
    StatusTeclado(BarraStatus);
    Tabela.aoMudarStatus = [this] { Status->setText(Tabela.Status); };
    Tabela.aoRecusarDetalhe = [this] { DbgQuery->setFocus(); };
    Tabela.aoRecusarColuna = [this](const QString& coluna) {
        // The refused column becomes the grid's current one, on the pending row.
        if (modelo_ && !coluna.isEmpty())
            for (int i = 0; i < modelo_->columnCount(); ++i)
                if (Tabela.TabGen.field(modelo_->fieldIndex(i)).name().compare(coluna, Qt::CaseInsensitive) ==
                    0)
                    Grid1->setCurrentIndex(modelo_->index(std::max(0, Tabela.TabGen.recNo() - 1), i));
        Grid1->setFocus();
    };

    const std::pair<QToolButton*, void (TTabelasAdmin::*)()> acoes[] = {
        {BtExcluir, &TTabelasAdmin::ExcluirClick},
        {BtCancelar, &TTabelasAdmin::CancelarClick},
        {BtIncluir, &TTabelasAdmin::IncluirClick},
        {BtGravar, &TTabelasAdmin::GravarClick},
        {BtImprimir, &TTabelasAdmin::ImprimirClick},
        {BtEditar, &TTabelasAdmin::AlterarClick},
        {BtFiltro, &TTabelasAdmin::FiltroClick},
        {BtRefresh, &TTabelasAdmin::RefreshClick},
        {BtGeraNumero, &TTabelasAdmin::BtGeraNumeroClick},
        {BtLimpar, &TTabelasAdmin::LimparClick},
        {BtBloqueio, &TTabelasAdmin::BtBloqueioClick},
        {BtDesbloqueio, &TTabelasAdmin::BtDesbloqueioClick},
        {BtParlenkOrganizer, &TTabelasAdmin::BtParlenkClick},
        {SigaFiltrar, &TTabelasAdmin::SigaFiltrarClick},
        {FtCancelar, &TTabelasAdmin::FtCancelarClick},
        {SaidaFiltrar, &TTabelasAdmin::SaidaFiltrarClick},
        {BtDefinirImpressora, &TTabelasAdmin::BtDefinirImpressoraClick},
        {BtPreview, &TTabelasAdmin::SigaImprimirClick},
        {BtSaidaImprimir, &TTabelasAdmin::SaidaFiltrarClick},
    };
    for (const auto& [botao, acao] : acoes)
        connect(botao, &QToolButton::clicked, this,
                [this, acao = acao] { Tratar([&] { (this->*acao)(); }); });
    connect(BtSaida, &QToolButton::clicked, this, &QDialog::close);

    // A right click on any button or caption of the screen opens the help at the topic named
    // after it.
    AjudaPeloBotaoDireito(this);
}

void TTabelasAdmin::CorDoFoco(QWidget* controle, bool entrando)
{
    if (!controle || controle->window() != this)
        return;
    bool leitura = false;
    if (auto* e = qobject_cast<QLineEdit*>(controle);
        e && e->metaObject() == &QLineEdit::staticMetaObject && e->inputMask().isEmpty())
        leitura = e->isReadOnly();
    else if (auto* m = qobject_cast<QPlainTextEdit*>(controle);
             m && m->metaObject() == &QPlainTextEdit::staticMetaObject)
        leitura = m->isReadOnly();
    else
        return;
    // A grid's cell box is painted with its cell.
    for (QWidget* p = controle->parentWidget(); p && p != this; p = p->parentWidget())
        if (qobject_cast<QAbstractItemView*>(p))
            return;
    static const QColor Cinza{200, 200, 200};
    static const QColor Amarelo{255, 255, 128};
    PintarFundo(controle, leitura    ? Cinza
                          : entrando ? Amarelo
                                     : QApplication::palette().color(QPalette::Base));
}

TTabelasAdmin::~TTabelasAdmin()
{
    // The boxes going with the screen must not be painted as the focus leaves them.
    disconnect(corFoco_);
    // The grid models watch the data module's datasets, which go before the child widgets.
    Grid1->setModel(nullptr);
    DbgQuery->setModel(nullptr);
    delete modeloDetalhe_;
    delete modelo_;
}

void TTabelasAdmin::Geral()
{
    for (QToolButton* b : {BtEditar, BtIncluir, BtExcluir, BtFiltro, BtImprimir})
        b->setEnabled(false);
    BtGravar->setEnabled(true);
    for (QToolButton* b :
         {BtGeraNumero, BtBloqueio, BtDesbloqueio, BtClonar, BtValidar, BtLimpar, BtParlenkOrganizer})
        b->hide();
    BtParlenkOrganizer->setEnabled(false);
    geralPaginas();
    PnFiltrar->hide();
    PnImprimir->hide();
    PnClonar->hide();
    PnAjustarPreco->hide();
    CbTipoListagem->clear();
    CondicaoFiltro.clear();
    DescricaoFiltro.clear();
    TecnologiaFiltro.clear();
}

void TTabelasAdmin::Editar(const DescricaoTabela& d, const QString& modo, const QString& registroDado)
{
    Geral();
    // Rights: the formed keys (or the ones the table writes out) gate E, I, P and A.
    QToolButton* botoes[] = {BtExcluir, BtIncluir, BtImprimir, BtEditar};
    const char* verbos[] = {"excluir", "incluir", "imprimir", "alterar"};
    const QString letras = "EIPA";
    for (int i = 0; i < 4; ++i) {
        const QChar letra = letras.at(i);
        if (d.ligados.contains(letra))
            botoes[i]->setEnabled(true);
        else if (d.protegidos.contains(letra)) {
            const QString chave = i < d.chaves.size() && !d.chaves.at(i).isEmpty()
                                      ? d.chaves.at(i)
                                      : d.direito + QString::fromLatin1(verbos[i]);
            botoes[i]->setEnabled(TemDireitoTabela(chave));
        }
        // A button the table leaves on for everyone stays on.
        if (d.somenteSupervisor && letra != 'P' && !d.ligados.contains(letra))
            botoes[i]->setEnabled(TipoUsuarioAtivo.toUpper() == "SUPERVISOR");
    }
    BtFiltro->setEnabled(d.ligados.contains('F'));
    CbTipoListagem->addItems(d.tiposListagem);
    if (d.tabela == "usuario" || d.tabela == "ibptax" || d.semGravar)
        BtGravar->setEnabled(false);
    // The approximate-tax table and the appointments' history are read only: nothing to save or
    // to cancel.
    if (d.tabela == "ibptax" || d.tabela == "agnhst")
        BtCancelar->setEnabled(false);
    BtGeraNumero->setVisible(d.geraNumero);
    BtGeraNumero->setEnabled(TemDireito("caixaenvelopegerarnumeracao", false));
    BtClonar->setVisible(d.clonar);
    BtLimpar->setVisible(d.limparSimbolo);
    BtValidar->setVisible(d.validar);
    PnAjustarPreco->setVisible(d.ajustePreco);
    BtBloqueio->setVisible(d.bloqueio);
    BtDesbloqueio->setVisible(d.bloqueio);
    BtParlenkOrganizer->setVisible(d.organizador);
    BtParlenkOrganizer->setEnabled(
        d.organizador &&
        (d.chaveOrganizador.isEmpty() ? d.organizadorLigado : TemDireitoTabela(d.chaveOrganizador)));
    Tabela.PodeIncluir = BtIncluir->isEnabled();
    Tabela.PodeAlterar = BtEditar->isEnabled();
    Tabela.PodeExcluir = BtExcluir->isEnabled();
    Tabela.ConfirmaExclusao = ConfigAtiva("confirmaexclusao");

    // The grids' point sizes, titles included, before the columns take their widths from them.
    const auto fonte = [](QTableView* grade, int pontos) {
        QFont f;
        if (pontos > 0)
            f.setPointSize(pontos);
        grade->setFont(f);
        grade->horizontalHeader()->setFont(f);
    };
    fonte(Grid1, d.fonteGrade);
    fonte(DbgQuery, d.fonteDetalhe);

    // One record: the caller's number, or a positive number given as the mode; its row alone
    // until a filter reads the table again.
    QString registro = registroDado;
    if (registro.isEmpty() && d.registroUnico && modo.toInt() > 0)
        registro = modo;
    // A number that is none reads no row (the server would take the digits it starts with).
    if (d.registroUnico && !registro.isEmpty())
        Tabela.Abrir(d, "where recno=" + ColocarAspas(QString::number(registro.trimmed().toLongLong())));
    else
        Tabela.Abrir(d);
    montarGrade();
    modelo_->colunaTitulo = d.colunaTitulo;
    montarFiltro();
    definirPaginas(d);
    atualizarTitulo();
    const bool modal = d.modo == ModoEditor::Modal ||
                       (d.modo == ModoEditor::Chamador && !modo.isEmpty() && modo.toInt() <= 0);
    // Sixty per cent of the screen high; as wide as its columns and a margin each side, within the
    // screen; a table that asks for a share of the screen's width takes it.
    if (const QScreen* tela = screen()) {
        const QRect area = tela->availableGeometry();
        int colunas = 80;
        for (int i = 0; i < modelo_->columnCount(); ++i)
            if (!Grid1->isColumnHidden(i))
                colunas += Grid1->columnWidth(i);
        const int largura =
            d.larguraTela > 0 ? area.width() * d.larguraTela / 100 : std::min(area.width() - 30, colunas);
        resize(largura, area.height() * 60 / 100);
    }
    // The envelope numbers' window ends just after its bar's last button (the number generation
    // and the exit beside it).
    if (d.geraNumero) {
        layout()->activate();
        resize(minimumSizeHint().width(), height());
    }
    if (modal) {
        if (d.ajusteMax)
            setWindowState(Qt::WindowMaximized);
        setWindowModality(Qt::ApplicationModal);
        DialogService::current().exec(*this);
    } else {
        if (d.maximizar || d.ajusteMax)
            setWindowState(Qt::WindowMaximized);
        show();
        Grid1->setFocus();
    }
}

void TTabelasAdmin::montarGrade()
{
    const DescricaoTabela& d = *Tabela.Descricao();
    if (!modelo_) {
        modelo_ = new ModeloGradeTabela(Tabela.TabGen, this);
        modelo_->postarAoDigitar = false;
        modelo_->aoIniciarEdicao = [this](Dataset&) { Tabela.Alterar(); };
        modelo_->aoCancelar = [this](Dataset&) { Tabela.Cancelar(); };
        Grid1->setModel(modelo_);
        modelo_->followSelection(Grid1->selectionModel());
        // The pages follow the master row, moved by the data module or by the grid's cursor.
        const auto linhaMudou = [this] {
            carregarMemo();
            if (Pg->isTabVisible(Pg->indexOf(PgQuery)))
                Tratar([&] { abrirDetalhe(); });
        };
        connect(modelo_, &DatasetModel::currentRowChanged, this, linhaMudou);
        connect(Grid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, linhaMudou);
    }
    modelo_->tabela = d.tabela;
    modelo_->pintor = PintorDaTabela(d.tabela);
    QStringList legendas;
    const QStringList colunas = ColunasVisiveis(Tabela.TabGen, d, &legendas);
    modelo_->setColumns(colunas, legendas);
    // A column with a pick list drops it down; what is typed in its box still meets the column's
    // rule.
    modelo_->limparEditores();
    for (const ListaEscolha& l : d.escolhas) {
        EditorColuna editor;
        editor.lista = l.opcoes;
        editor.listaLivre = true;
        modelo_->definirEditor(l.coluna, editor);
    }
    modelo_->somenteLeitura.clear();
    for (const ColunaTabela& c : d.colunas)
        if (c.somenteLeitura || c.regra == RegraEntrada::ReadOnly)
            modelo_->somenteLeitura.insert(c.nome);
    if (d.gradeSomenteLeitura)
        for (const QString& c : colunas)
            modelo_->somenteLeitura.insert(c);
    for (const auto& [coluna, chave] : d.colunasComDireito)
        if (!TemDireitoTabela(chave))
            modelo_->somenteLeitura.insert(coluna);
    // The pick lists drop down in their cells: closed where the column takes only its options.
    modelo_->limparEditores();
    for (const ListaEscolha& l : Tabela.Escolhas()) {
        bool exige = l.exige;
        for (const ColunaTabela& c : d.colunas)
            if (c.nome.compare(l.coluna, Qt::CaseInsensitive) == 0 && c.regra == RegraEntrada::ExigePickup)
                exige = true;
        EditorColuna editor;
        editor.lista = l.opcoes;
        editor.listaLivre = !exige;
        modelo_->definirEditor(l.coluna, editor);
    }
    // The display patterns of the cells and the edit masks of the columns typed without a list.
    modelo_->formatos.clear();
    modelo_->esquerda.clear();
    for (const ColunaTabela& c : d.colunas) {
        if (!c.formato.isEmpty())
            modelo_->formatos.insert(c.nome.toLower(), c.formato);
        if (c.esquerda)
            modelo_->esquerda.insert(c.nome.toLower());
        const bool temLista =
            std::any_of(Tabela.Escolhas().begin(), Tabela.Escolhas().end(), [&](const ListaEscolha& l) {
                return l.coluna.compare(c.nome, Qt::CaseInsensitive) == 0;
            });
        if (!c.mascara.isEmpty() && !temLista) {
            EditorColuna editor;
            editor.mascara = MascaraDoEditor(c.mascara);
            modelo_->definirEditor(c.nome, editor);
        }
    }
    const int zero = Grid1->fontMetrics().horizontalAdvance('0');
    for (int i = 0; i < colunas.size(); ++i)
        for (const ColunaTabela& c : d.colunas)
            if (c.nome == colunas.at(i) && c.largura > 0)
                Grid1->setColumnWidth(i,
                                      std::max(c.largura * zero + 4,
                                               Grid1->fontMetrics().horizontalAdvance(legendas.at(i)) + 4));
}

void TTabelasAdmin::Grid1TitleClick(int coluna)
{
    if (!modelo_ || !modelo_->hasDataset())
        return;
    const int f = modelo_->fieldIndex(coluna);
    if (f < 0 || f >= Tabela.TabGen.fieldCount())
        return;
    const QString campo = Tabela.TabGen.field(f).name();
    struct Focar
    {
        QTableView* grade;
        ~Focar() { grade->setFocus(); }
    } focar{Grid1};
    const Field* chave = Tabela.TabGen.findField("recno");
    const QString recno = chave && !Tabela.TabGen.isEmpty() ? chave->asString() : QString();
    if (Tabela.Ordenar(campo) < 0)
        return;
    modelo_->colunaTitulo = coluna;
    montarGrade();
    // Laying the columns out again resets the grid, which would take the first row.
    if (!recno.isEmpty() && Tabela.TabGen.locate({"recno"}, {recno}))
        Grid1->setCurrentIndex(modelo_->index(Tabela.TabGen.recNo() - 1, coluna));
    atualizarTitulo();
}

bool TTabelasAdmin::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == LbMargemLucro && evento->type() == QEvent::MouseButtonPress)
        LbMargemLucroClick();
    if (objeto == DbgQuery && evento->type() == QEvent::FocusIn)
        Tratar([&] { DbgQueryEnter(); });
    if (objeto == DbgQuery && evento->type() == QEvent::KeyPress) {
        bool tratada = true;
        Tratar([&] {
            auto& tecla = *static_cast<QKeyEvent*>(evento);
            tratada = atalhoTeclado(tecla) || teclaDetalhe(tecla);
        });
        return tratada;
    }
    // The focus coming back when the list closes (the window active again) opens no new list.
    if (evento->type() == QEvent::FocusIn && objeto &&
        (objeto == FtKitPrimaGrupo || objeto == FtKitPrimaSubGrupo || objeto == FtKitPrimaDescricao) &&
        static_cast<QFocusEvent*>(evento)->reason() != Qt::ActiveWindowFocusReason &&
        static_cast<QFocusEvent*>(evento)->reason() != Qt::PopupFocusReason) {
        auto* campo = static_cast<QLineEdit*>(objeto);
        const QString tabela = campo == FtKitPrimaGrupo      ? "grupo"
                               : campo == FtKitPrimaSubGrupo ? "subgrupo"
                                                             : "estoque";
        // Under the edit, as wide as it and ten edits tall; the chosen description fills it.
        const QPoint baixo = campo->mapToGlobal(QPoint(0, campo->height()));
        try {
            AbrirComboF3(tabela, "rede", "descricao", {}, campo->width(), baixo.x(), baixo.y(),
                         campo->height() * 10, campo, true, {}, campo->font().pointSize(), nullptr, {}, {},
                         nullptr, false);
        } catch (const SilentAbort&) {
            // The list is open under the edit and writes the choice into it.
        }
        return QDialog::eventFilter(objeto, evento);
    }
    if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F3 &&
        objeto == FiltroProprio.value("FtClienteVacina")) {
        auto* cliente = static_cast<QLineEdit*>(objeto);
        Tratar([&] {
            const QString escolhido =
                AbrirAjudaF3("cliente", "rede", "Fantasia", "nome", {}, "Relação de clientes", 250, 250, 0,
                             500, CampoAlvo{}, "Fantasia", {}, nullptr, {}, true, {}, {});
            if (escolhido.isEmpty())
                return;
            cliente->setText(escolhido);
            // The chosen customer's animals at once, as leaving the edit offers them.
            if (QLineEdit* animal = FiltroProprio.value("FtAnimalVacina"))
                AnimaisDoClienteDaDose(*cliente, *animal);
        });
        return true;
    }
    // Esc in the list of listings leaves the print panel, never the screen.
    if (objeto == CbTipoListagem && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape) {
        SaidaFiltrarClick();
        return true;
    }
    if (objeto == Grid1 && evento->type() == QEvent::KeyPress) {
        // A key whose handling stopped after its message is spent.
        bool tratada = true;
        Tratar([&] {
            auto& tecla = *static_cast<QKeyEvent*>(evento);
            tratada = atalhoTeclado(tecla) || teclaGrade(tecla);
        });
        return tratada;
    }
    return QDialog::eventFilter(objeto, evento);
}

void TTabelasAdmin::keyPressEvent(QKeyEvent* evento)
{
    // The page's edits and lists leave these keys to the screen.
    bool tratada = true;
    Tratar([&] { tratada = atalhoTeclado(*evento); });
    if (!tratada)
        QDialog::keyPressEvent(evento);
}

bool TTabelasAdmin::atalhoTeclado(QKeyEvent& tecla)
{
    const Qt::KeyboardModifiers mods = tecla.modifiers() & ~Qt::KeypadModifier;
    if (tecla.key() == Qt::Key_Delete && mods == Qt::ControlModifier)
        return true;
    if (tecla.key() == Qt::Key_F1 && mods == Qt::NoModifier) {
        AbrirAjuda({}, {});
        return true;
    }
    StatusTeclado(BarraStatus);
    if (mods != Qt::AltModifier)
        return false;
    struct Atalho
    {
        int tecla;
        QToolButton* botao;
        void (TTabelasAdmin::*acao)();
    };
    const Atalho atalhos[] = {
        {Qt::Key_R, BtRefresh, &TTabelasAdmin::RefreshClick},
        {Qt::Key_F, BtFiltro, &TTabelasAdmin::FiltroClick},
        {Qt::Key_P, BtImprimir, &TTabelasAdmin::ImprimirClick},
        {Qt::Key_S, BtGravar, &TTabelasAdmin::GravarClick},
        {Qt::Key_L, BtCancelar, &TTabelasAdmin::CancelarClick},
        {Qt::Key_E, BtExcluir, &TTabelasAdmin::ExcluirClick},
    };
    for (const Atalho& a : atalhos) {
        if (a.tecla != tecla.key())
            continue;
        // The refresh is always at hand; the filter opens once; the others follow their button.
        const bool pode =
            a.botao == BtRefresh || (a.botao->isEnabled() && (a.botao != BtFiltro || PnFiltrar->isHidden()));
        if (pode)
            (this->*a.acao)();
        return true;
    }
    return false;
}

QString TTabelasAdmin::campoAtual() const
{
    if (!modelo_ || !modelo_->hasDataset())
        return {};
    const int f = modelo_->fieldIndex(Grid1->currentIndex().column());
    return f < 0 || f >= Tabela.TabGen.fieldCount() ? QString() : Tabela.TabGen.field(f).name();
}

bool TTabelasAdmin::teclaGrade(QKeyEvent& tecla)
{
    Dataset& t = Tabela.TabGen;
    switch (tecla.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        if (!modelo_)
            return false;
        const QModelIndex atual = Grid1->currentIndex();
        const int ultima = modelo_->columnCount() - 1;
        if (atual.column() >= ultima) {
            // Enter in the last column saves the row and goes back to the first column.
            if (t.state() == Dataset::State::Browse && !t.isEmpty())
                Tabela.Alterar();
            GravarClick();
            Grid1->setCurrentIndex(modelo_->index(std::max(0, t.recNo() - 1), 0));
        } else {
            Grid1->setCurrentIndex(modelo_->index(atual.row(), atual.column() + 1));
        }
        return true;
    }
    case Qt::Key_Escape:
        // A row being edited keeps the screen open.
        if (t.state() != Dataset::State::Browse)
            return true;
        if (PnFiltrar->isVisible() || PnImprimir->isVisible())
            SaidaFiltrarClick();
        else
            close();
        return true;
    case Qt::Key_Up:
        if (t.state() != Dataset::State::Insert)
            return false;
        CancelarClick();
        return true;
    case Qt::Key_Insert:
        if (BtIncluir->isEnabled())
            IncluirClick();
        return true;
    case Qt::Key_Down:
        // Down on an empty table starts its first row for a user who may include; on a table
        // with rows it only moves.
        if (t.state() != Dataset::State::Browse || !t.isEmpty())
            return false;
        if (BtIncluir->isEnabled() && !BtIncluir->isHidden())
            IncluirClick();
        return true;
    case Qt::Key_F3:
        return TeclaF3();
    default:
        return false;
    }
}

bool TTabelasAdmin::TeclaF3()
{
    const QString campo = campoAtual();
    const ConsultaF3Tabela* consulta = ConsultaF3De(Tabela.NomeTabela(), campo);
    if (!consulta)
        return false;
    Dataset& t = Tabela.TabGen;
    if (Tabela.NomeTabela() == "kit" && campo.compare("codigoproduto", Qt::CaseInsensitive) == 0) {
        int coluna = -1;
        for (int i = 0; i < modelo_->columnCount(); ++i)
            if (t.field(modelo_->fieldIndex(i)).name().compare("empresa", Qt::CaseInsensitive) == 0)
                coluna = i;
        const Field* empresa = t.findField("empresa");
        if (coluna >= 0 && empresa && empresa->asString().isEmpty()) {
            Grid1->setCurrentIndex(modelo_->index(Grid1->currentIndex().row(), coluna));
            MostrarMensagem(NomeUsuario + ", defina primeiro qual a empresa !!!", "Atenção", "ERRO");
            Abort();
        }
    }
    if (t.state() == Dataset::State::Browse)
        Tabela.Alterar();
    if (t.state() == Dataset::State::Browse)
        return true;
    const ConsultaF3Pronta p = PrepararConsultaF3(*consulta, t);
    const QString destino = consulta->destino.isEmpty() ? campo : consulta->destino;
    // A column written only by F3 refuses every text typed into it: the lookup's own choice is
    // written past that rule.
    struct SemRegraDigitada
    {
        Field* campo = nullptr;
        std::function<void(Field&, const QString&)> regra;
        ~SemRegraDigitada()
        {
            if (campo)
                campo->onSetText = std::move(regra);
        }
    } semRegra;
    for (const ColunaTabela& c : Tabela.Descricao()->colunas)
        if (c.regra == RegraEntrada::UseF3 && c.nome.compare(destino, Qt::CaseInsensitive) == 0)
            if (Field* f = t.findField(destino)) {
                semRegra.campo = f;
                semRegra.regra = std::exchange(f->onSetText, nullptr);
            }
    const QString escolhido =
        AbrirAjudaF3(p.alvo, p.conexao, p.colunas.value(0), p.colunas.value(1), p.colunas.value(2),
                     consulta->titulo, 250, 120, 120, 500, CampoAlvo{&t, destino}, p.retorno, p.condicao,
                     nullptr, {}, true, consulta->direito.isEmpty() ? QString() : p.alvo.toLower(),
                     consulta->direito, p.colunas.value(3), p.colunas.size() > 3 ? 80 : 0);
    if (!escolhido.isEmpty()) {
        // A supplier's code brings the product's description along.
        if (Tabela.NomeTabela() == "codorigfornec" && campo.compare("codigo", Qt::CaseInsensitive) == 0)
            if (Field* descricao = t.findField("descricaoproduto"))
                descricao->setValue(
                    BuscarCampo("estoque", t.connection(), "codigo", escolhido, "descricao",
                                " and empresa=" + ColocarAspas(t.fieldByName("empresa").asString())));
        if (consulta->avancaColuna) {
            const QModelIndex atual = Grid1->currentIndex();
            Grid1->setCurrentIndex(
                modelo_->index(atual.row(), std::min(atual.column() + 1, modelo_->columnCount() - 1)));
        }
    }
    Grid1->setFocus();
    return true;
}

void TTabelasAdmin::Grid1DblClick()
{
    Dataset& t = Tabela.TabGen;
    // A system message about a product opens the product registry on it, on its fiscal page.
    if (Tabela.NomeTabela() == "sysint" && !t.isEmpty()) {
        const Field* tela = t.findField("descricaotela");
        if (tela && tela->asString().trimmed().compare("estoque", Qt::CaseInsensitive) == 0) {
            PedidoDocumento pedido;
            pedido.registro = t.fieldByName("id_registro").asString();
            pedido.formulario = this;
            if (!AbrirDocumentoRegistrado("TEstoqueCadastro", pedido))
                FuncaoIndisponivel("TEstoqueCadastro");
            Grid1->setFocus();
        }
        return;
    }
    if (DuploCliqueBuscaComoF3(Tabela.NomeTabela())) {
        TeclaF3();
        return;
    }
    if (Tabela.NomeTabela() != "correio" || t.isEmpty())
        return;
    const QString campo = campoAtual().toLower();
    if (campo != "datahoraenvio" && campo != "datahoraconfirmacao")
        return;
    Field& f = t.fieldByName(campo);
    if (!f.asString().isEmpty() && !f.isNull())
        return;
    Tabela.Alterar();
    DataHoraServidor(t.connection());
    f.setAsDateTime(DataHoraServidorValor);
    if (campo == "datahoraconfirmacao")
        if (Field* quem = t.findField("quemconfirmou"))
            quem->setValue(NomeUsuario);
}

void TTabelasAdmin::atualizarTitulo()
{
    setWindowTitle(" " + TituloDaTabela(*Tabela.Descricao()) + TextoTitulo + " - " +
                   QString::number(Tabela.TabGen.recordCount()) + " Registro(s)");
}

void TTabelasAdmin::montarFiltro()
{
    auto* campos = PnFiltrar->findChild<QFormLayout*>("CamposFiltro");
    while (campos->rowCount() > 0)
        campos->removeRow(0);
    CamposFiltro.clear();
    CaixasFiltro.clear();
    NumeroInicial = new QLineEdit(PnFiltrar);
    NumeroInicial->setObjectName("NumeroInicial");
    NumeroFinal = new QLineEdit(PnFiltrar);
    NumeroFinal->setObjectName("NumeroFinal");
    MemoNumeros = new QPlainTextEdit(PnFiltrar);
    MemoNumeros->setObjectName("MemoNumeros");
    MemoNumeros->setReadOnly(true);
    if (const PaginaFiltro* p = PaginaFiltroDe(Tabela.NomeTabela()))
        for (const CriterioFiltro& c : p->criterios) {
            auto* campo = new QLineEdit(PnFiltrar);
            campo->setObjectName(c.campo);
            using T = CriterioFiltro::Tipo;
            const bool comHora = c.tipo == T::DataHoraMaiorIgual || c.tipo == T::DataHoraMenorIgual;
            if (comHora || c.tipo == T::DataMaiorIgual || c.tipo == T::DataMenorIgual ||
                c.tipo == T::DataIgual || c.tipo == T::DiaInteiro)
                linhaDataFiltro(campos, c.rotulo, campo, comHora);
            else
                campos->addRow(c.rotulo, campo);
            campo->setText(c.inicial);
            CamposFiltro << campo;
        }
    if (const PaginaFiltro* p = PaginaFiltroDe(Tabela.NomeTabela()))
        for (const CaixaFiltro& c : p->caixas) {
            auto* caixa = new QCheckBox(c.rotulo, PnFiltrar);
            caixa->setObjectName(c.campo);
            caixa->setChecked(c.marcada);
            campos->addRow(caixa);
            CaixasFiltro << caixa;
        }
    FtKitPrimaCodigo = FtKitPrimaDescricao = FtKitPrimaGrupo = FtKitPrimaSubGrupo = nullptr;
    if (Tabela.NomeTabela() == "kitprima") {
        // Typing in one empties the others it excludes, without their own emptying running.
        const auto edicao = [&](const char* nome, const QString& rotulo) {
            auto* e = new QLineEdit(PnFiltrar);
            e->setObjectName(nome);
            campos->addRow(rotulo, e);
            return e;
        };
        FtKitPrimaCodigo = edicao("FtKitPrimaCodigo", "Código");
        FtKitPrimaDescricao = edicao("FtKitPrimaDescricao", "Descrição");
        FtKitPrimaGrupo = edicao("FtKitPrimaGrupo", "Grupo");
        FtKitPrimaSubGrupo = edicao("FtKitPrimaSubGrupo", "Sub Grupo");
        const auto esvaziar = [](QLineEdit* e) {
            const QSignalBlocker parado(e);
            e->clear();
        };
        const std::pair<QLineEdit*, std::vector<QLineEdit*>> exclusoes[] = {
            {FtKitPrimaDescricao, {FtKitPrimaCodigo}},
            {FtKitPrimaCodigo, {FtKitPrimaDescricao, FtKitPrimaGrupo, FtKitPrimaSubGrupo}},
            {FtKitPrimaGrupo, {FtKitPrimaCodigo, FtKitPrimaDescricao, FtKitPrimaSubGrupo}},
            {FtKitPrimaSubGrupo, {FtKitPrimaCodigo, FtKitPrimaDescricao, FtKitPrimaGrupo}},
        };
        // Group, subgroup and description drop their registry's list on entry.
        for (QLineEdit* e : {FtKitPrimaDescricao, FtKitPrimaGrupo, FtKitPrimaSubGrupo})
            e->installEventFilter(this);
        for (const auto& [editado, outros] : exclusoes)
            connect(editado, &QLineEdit::textChanged, this, [esvaziar, outros = outros] {
                for (QLineEdit* e : outros)
                    if (!e->text().isEmpty())
                        esvaziar(e);
            });
    }
    montarFiltroProprio(campos);
    campos->addRow("Inicial", NumeroInicial);
    campos->addRow("Final", NumeroFinal);
    campos->addRow("Números já Existentes", MemoNumeros);
    campos->setRowVisible(NumeroInicial, false);
    campos->setRowVisible(NumeroFinal, false);
    campos->setRowVisible(MemoNumeros, false);
}

void TTabelasAdmin::IncluirClick()
{
    Tabela.Incluir();
    Grid1->setFocus();
}

void TTabelasAdmin::AlterarClick()
{
    Tabela.Alterar();
    Grid1->setFocus();
}

void TTabelasAdmin::GravarClick()
{
    passarPaginasAoRegistro();
    Tabela.Gravar();
    atualizarTitulo();
    // On the detail page the save goes on to the detail row typed there.
    const Dataset::State detalhe = Tabela.AuxGen.active() ? Tabela.AuxGen.state() : Dataset::State::Browse;
    if (Pg->currentWidget() == PgQuery && Pg->isTabVisible(Pg->indexOf(PgQuery)) &&
        (detalhe == Dataset::State::Insert || detalhe == Dataset::State::Edit))
        BtSalvarAuxClick();
}

void TTabelasAdmin::CancelarClick()
{
    Tabela.Cancelar();
    carregarMemo();
}

void TTabelasAdmin::RefreshClick()
{
    Tabela.TabGen.refresh();
}

void TTabelasAdmin::ExcluirClick()
{
    Tabela.Excluir();
    atualizarTitulo();
}

void TTabelasAdmin::LimparClick()
{
    // Only the dental symbol tables keep a symbol to clear; the row goes through its edit gate
    // and is saved as any other change.
    static const QStringList simbolos = {"anomalia", "periodonto", "outros", "procede",
                                         "motivo",   "periapic",   "orgaodt"};
    if (!simbolos.contains(Tabela.NomeTabela()))
        return;
    if (Field* f = campoParaAlterar(QStringLiteral("simbolo"))) {
        f->clear();
        GravarClick();
        mostrarFoto();
    }
}

void TTabelasAdmin::FiltroClick()
{
    if (!PaginaFiltroDe(Tabela.NomeTabela()) && !FtKitPrimaCodigo && FiltroProprio.isEmpty() &&
        RbModulos.isEmpty())
        return;
    gerandoNumeros_ = false;
    PnFiltrar->show();
    if (!CamposFiltro.isEmpty())
        CamposFiltro.first()->setFocus();
    else if (FtKitPrimaCodigo)
        FtKitPrimaCodigo->setFocus();
    else if (QLineEdit* inicio = FiltroProprio.value("FtDataInicioVacina"))
        // The vaccine doses' page starts at the planned start date.
        inicio->setFocus();
}

void TTabelasAdmin::SigaFiltrarClick()
{
    if (gerandoNumeros_) {
        // A range runs upward from a number above zero; a refusal keeps the panel open on the
        // field to mend.
        const qint64 inicial = NumeroInicial->text().trimmed().toLongLong();
        const qint64 final = NumeroFinal->text().trimmed().toLongLong();
        if (inicial >= final) {
            MostrarMensagem(NomeUsuario + ", o Número Final deve ser maior que o Número Inicial !!!",
                            "Atenção", "ERRO", {.cor = Vermelho});
            NumeroFinal->setFocus();
            return;
        }
        if (inicial == 0) {
            MostrarMensagem(NomeUsuario + ", o Número Inicial não pode ser igual a zero !!!", "Atenção",
                            "ERRO", {.cor = Vermelho});
            NumeroInicial->setFocus();
            return;
        }
        const NumeracaoEnvelope r = GerarNumerosEnvelope(*Tabela.TabGen.connection(), inicial, final);
        // The page keeps the numbers found already there, for when it is opened again.
        MemoNumeros->setPlainText(r.existentes.join('\n'));
        if (!r.existentes.isEmpty())
            MostrarMensagem(NomeUsuario + ", números já existentes: " + r.existentes.join(", "), "Atenção",
                            "OK", {.cor = Vermelho});
        GravarLog("Númeração de Envelope",
                  "Geração de Numeração de " + NumeroInicial->text() + " até " + NumeroFinal->text());
        MostrarMensagem(NomeUsuario + ", Geração de Números concluída com sucesso !!!", "Atenção", "ERRO",
                        {.cor = Verde});
        Tabela.TabGen.refresh();
        atualizarTitulo();
        SaidaFiltrarClick();
        return;
    }
    if (filtrarProprio()) {
        montarGrade();
        SaidaFiltrarClick();
        return;
    }
    if (FtKitPrimaCodigo) {
        CondicaoFiltro = CondicaoKitMateriaPrima(*Tabela.TabGen.connection(), FtKitPrimaCodigo->text(),
                                                 FtKitPrimaDescricao->text(), FtKitPrimaGrupo->text(),
                                                 FtKitPrimaSubGrupo->text());
        const int linhas = Tabela.Filtrar(CondicaoFiltro);
        montarGrade();
        setWindowTitle(" Kit de Matéria Prima - " + QString::number(linhas) + " Registro(s)");
        SaidaFiltrarClick();
        return;
    }
    const PaginaFiltro* p = PaginaFiltroDe(Tabela.NomeTabela());
    if (!p)
        return;
    QStringList valores;
    for (QLineEdit* c : CamposFiltro) {
        // A date box left blank holds only its mask's separators: it is not filled.
        const bool vazia =
            !c->inputMask().isEmpty() && QString(c->text()).remove('/').remove(':').trimmed().isEmpty();
        valores << (vazia ? QString() : c->text());
    }
    if (p->somentePreenchido &&
        std::ranges::all_of(valores, [](const QString& v) { return v.trimmed().isEmpty(); })) {
        SaidaFiltrarClick();
        return;
    }
    QList<bool> marcadas;
    for (QCheckBox* c : CaixasFiltro)
        marcadas << c->isChecked();
    CondicaoFiltro = MontarCondicaoFiltro(*p, valores, marcadas);
    const int linhas = Tabela.Filtrar(CondicaoFiltro);
    montarGrade();
    // A classification's page is captioned with the name the shop gave it.
    const DescricaoTabela* d = Tabela.Descricao();
    const QString nome =
        d && !d->tituloConfigurado.isEmpty() ? Settings().text(d->tituloConfigurado) : QString();
    setWindowTitle(nome + p->titulo + QString::number(linhas) + " Registro(s)");
    SaidaFiltrarClick();
}

void TTabelasAdmin::FtCancelarClick()
{
    CondicaoFiltro.clear();
    // The prints describe the rows they list: neither the dropped filter's description nor its
    // technology stays for them.
    DescricaoFiltro.clear();
    TecnologiaFiltro.clear();
    // The fields go back to how the page first showed them.
    const PaginaFiltro* p = PaginaFiltroDe(Tabela.NomeTabela());
    for (qsizetype i = 0; i < CamposFiltro.size(); ++i)
        CamposFiltro[i]->setText(p && size_t(i) < p->criterios.size() ? p->criterios[size_t(i)].inicial
                                                                      : QString());
    Tabela.Filtrar({});
    montarGrade();
    atualizarTitulo();
    BtFiltro->setToolTip("Filtrar");
    SaidaFiltrarClick();
}

void TTabelasAdmin::SaidaFiltrarClick()
{
    PnFiltrar->hide();
    PnImprimir->hide();
    PnClonar->hide();
    // Whatever closed the panels, the filter button tells whether a filter is on.
    BtFiltro->setToolTip(CondicaoFiltro.isEmpty() ? "Filtrar" : "Filtro ativo");
    Grid1->setFocus();
}

void TTabelasAdmin::ImprimirClick()
{
    Tabela.ImpTab.close();
    if (CbTipoListagem->count() > 0) {
        // The user chooses the kind in the panel and goes on with Preview.
        PnImprimir->show();
        if (!CbTipoListagem->currentItem())
            CbTipoListagem->setCurrentRow(0);
        CbTipoListagem->setFocus();
        return;
    }
    SigaImprimirClick();
}

void TTabelasAdmin::SigaImprimirClick()
{
    const DescricaoTabela& d = *Tabela.Descricao();
    const QString escolhido =
        CbTipoListagem->currentItem() ? CbTipoListagem->currentItem()->text() : QString();
    const ListagemDaTabela* listagem = ListagemDe(d.tabela);
    // "Listagem Sintética" (or the table's own entry) is the table's own listing; any other entry
    // names its print.
    const bool propria = PedeListagemPropria(d.tabela, escolhido);
    const QString tipo = !propria ? escolhido : listagem ? listagem->tipo : QString();
    Dataset* linhas = &Tabela.TabGen;
    PedidoListagemTabela pedido{
        .tela = this, .dados = *linhas, .descricao = d, .tipo = tipo, .subtitulo = DescricaoFiltro};
    // The letterhead prints the text the rich-text page shows, typed and not yet saved too.
    if (escolhido == "Papel Timbrado (1 folha)" && Pg->isTabVisible(Pg->indexOf(PgWord1)))
        pedido.textoPagina = DbWord1->toHtml();
    if (d.tabela == "modulos" && escolhido != "Papel Timbrado (1 folha)") {
        // The modules print for one technology: the one the filter chose.
        if (TecnologiaFiltro.isEmpty()) {
            MostrarMensagem(NomeUsuario + " antes de imprimir defina no filtro qual a tecnologia !!!",
                            "Atenção", "OK");
            SaidaFiltrarClick();
            return;
        }
        if (escolhido == "Download versão")
            pedido.titulo = "Módulos para download tecnologia (" + TecnologiaFiltro + ")";
        if (escolhido == "Tabela de Preços") {
            const auto marcado = [&](const QString& escolha) {
                for (QRadioButton* rb : RbModulos)
                    if (rb->text() == escolha)
                        return rb->isChecked();
                return false;
            };
            const QString coluna = marcado("Aerovo")    ? "RodapePrecoaerovo"
                                   : marcado("Rerazaz") ? "RodapePrecodesktop"
                                                        : "";
            if (!coluna.isEmpty()) {
                const std::vector<LinhaSql> r =
                    LinhasSql(*Tabela.TabGen.connection(), "select " + coluna + " from configdolmex limit 1");
                const QString rodape = r.empty() ? QString() : r.front().value(coluna.toLower());
                if (!rodape.isEmpty())
                    pedido.rodape = rodape.split('\n');
                pedido.titulo =
                    coluna == "RodapePrecoaerovo" ? "Tabela de preços Aerovo" : "Tabela de preços Rerazaz";
            }
        }
        ImprimirListagemTabela(pedido);
        return;
    }
    if (d.tabela == "kitprima") {
        // The recipes: their raw materials, one line each, through this machine's work table.
        Connection& tmp = *Tabela.ImpTab.connection();
        PrepararReceita(Tabela.TabGen, *Tabela.TabGen.connection(), tmp, escolhido == "Receita única");
        Tabela.ImpTab.close();
        Tabela.ImpTab.setSql("select * from " + TabelaTrabalhoImpressao(tmp) + " order by recno");
        Tabela.ImpTab.open();
        ImprimirListagemTabela(
            {.tela = this, .dados = Tabela.ImpTab, .descricao = d, .tipo = TipoListagemReceita(escolhido)});
        return;
    }
    if (propria && d.tabela == "petdosevacina") {
        // The doses with their owners' telephones, through this machine's general work table.
        Connection& tmp = *Tabela.ImpTab.connection();
        const QString trabalho = PrepararDosesVacina(Tabela.TabGen, *Tabela.TabGen.connection(), tmp);
        Tabela.ImpTab.close();
        Tabela.ImpTab.setSql("select * from " + trabalho + " order by recno");
        Tabela.ImpTab.open();
        linhas = &Tabela.ImpTab;
    }
    if (propria && d.tabela == "kit" && !KitDeProcedimentos(d)) {
        // The product kits with their prices, through this machine's work table (the procedure
        // kits list the grid's rows).
        Connection& tmp = *Tabela.ImpTab.connection();
        PrepararKit(Tabela.TabGen, *Tabela.TabGen.connection(), tmp);
        Tabela.ImpTab.close();
        Tabela.ImpTab.setSql("select * from " + TabelaTrabalhoImpressao(tmp) +
                             " order by custosecundario1,recno");
        Tabela.ImpTab.open();
        linhas = &Tabela.ImpTab;
    }
    if (propria && listagem && listagem->porLinha > 0) {
        // Several grid rows on one printed line, through this machine's work table.
        Connection& tmp = *Tabela.ImpTab.connection();
        EmpacotarListagem(Tabela.TabGen, d.tabela, tmp);
        Tabela.ImpTab.close();
        Tabela.ImpTab.setSql("select * from " + TabelaTrabalhoImpressao(tmp) + " order by recno");
        Tabela.ImpTab.open();
        linhas = &Tabela.ImpTab;
    }
    PedidoListagemTabela pedidoFinal{.tela = this,
                                     .dados = *linhas,
                                     .descricao = d,
                                     .tipo = tipo,
                                     .subtitulo = DescricaoFiltro,
                                     .textoPagina = pedido.textoPagina};
    if (d.tabela == "sint60a") {
        // The daily reductions under the company and the period typed on the filter's page.
        const auto texto = [&](const char* nome) {
            const auto* campo = PnFiltrar->findChild<QLineEdit*>(nome);
            return campo ? campo->text() : QString();
        };
        pedidoFinal.tituloSecundario = texto("EdEmpresa");
        pedidoFinal.subtitulo = "Período de " + texto("EdInicio") + " até " + texto("EdFim");
    }
    ImprimirListagemTabela(pedidoFinal);
}

void TTabelasAdmin::BtDefinirImpressoraClick()
{
    EscolherImpressoraTabela();
}

void TTabelasAdmin::BtGeraNumeroClick()
{
    gerandoNumeros_ = true;
    auto* campos = PnFiltrar->findChild<QFormLayout*>("CamposFiltro");
    for (QLineEdit* c : CamposFiltro)
        campos->setRowVisible(c, false);
    campos->setRowVisible(NumeroInicial, true);
    campos->setRowVisible(NumeroFinal, true);
    campos->setRowVisible(MemoNumeros, true);
    if (auto* titulo = PnFiltrar->findChild<QLabel*>("LbTituloFiltrar"))
        titulo->setText("Gerar Números");
    PnFiltrar->show();
    NumeroInicial->setFocus();
}

void TTabelasAdmin::BtBloqueioClick()
{
    Dataset& t = Tabela.TabGen;
    if (t.isEmpty())
        return;
    const QString recno = t.fieldByName("recno").asString();
    if (BloquearUsuario(*t.connection(), recno, t.fieldByName("usuario").asString(), true)) {
        t.refresh();
        t.locate({"recno"}, {recno});
    }
}

void TTabelasAdmin::BtDesbloqueioClick()
{
    Dataset& t = Tabela.TabGen;
    if (t.isEmpty())
        return;
    const QString recno = t.fieldByName("recno").asString();
    BloquearUsuario(*t.connection(), recno, t.fieldByName("usuario").asString(), false);
    t.refresh();
    t.locate({"recno"}, {recno});
}

void TTabelasAdmin::BtParlenkClick()
{
    Dataset& t = Tabela.TabGen;
    const Field* recno = t.findField("recno");
    if (t.isEmpty() || !recno || recno->asString().trimmed().isEmpty()) {
        MostrarMensagem(NomeUsuario +
                            ", é necessário gravar o registro com conteúdo para acessar o parlenk !!!",
                        "Informativo", "OK", {.foco = Grid1});
        Abort();
    }
    const auto valor = [&t](const QString& campo) {
        const Field* f = t.findField(campo);
        return f ? f->asString() : QString();
    };
    if (const std::optional<EtiquetaOrganizador> e = EtiquetaDoRegistro(Tabela.NomeTabela(), valor))
        NotificarDocumento(e->etiqueta, e->segundo);
    Grid1->setFocus();
}

bool TemDireitoTabela(const QString& chave)
{
    for (const QString& uma : chave.split('|'))
        if (TemDireito(uma, false))
            return true;
    return false;
}

bool AbrirEditorTabela(const QString& editor, const QString& modo, const QString& texto,
                       const QString& registro)
{
    const DescricaoTabela* d = DescricaoDoEditor(editor, modo);
    if (!d)
        return false;
    // The table of another edition this installation never made: the notice names its editor,
    // never a failed open behind a half-built screen.
    // Compared in lower case: a server may keep the letter case a table was created with.
    if (!d->tabela.isEmpty() && d->tabelaTrabalho.isEmpty() &&
        ConexaoDaTabela(*d)
            .query("select 1 from information_schema.tables where table_schema=database() and "
                   "lower(table_name)=" +
                   ColocarAspas(d->tabela.toLower()) + " limit 1")
            .rows.empty()) {
        FuncaoIndisponivel("TTabelasAdmin." + d->editor);
        return true;
    }
    auto* tela = new TTabelasAdmin;
    tela->TextoTitulo = texto;
    tela->Editar(*d, modo, registro);
    return true;
}
