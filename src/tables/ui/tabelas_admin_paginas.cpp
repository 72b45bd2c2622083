// The page area of the lookup-table screen: memo, rich text, complementary page and picture.
#include "tables/colunas_tabela.h"
#include "tables/consultas_f3.h"
#include "tables/detalhe_tabela.h"
#include "tables/impressao_tabela.h"
#include "tables/texto_rico.h"
#include "tables/ui/grade_tabela.h"
#include "tables/ui/tabelas_admin.h"

#include "core/db/query_routines.h"
#include "core/services/funcao_indisponivel.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "platform/sql/sql_error.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/silent_abort.h"
#include "schema/declaracao_tabela.h"
#include "widgets/dialogs/f3_ajuda_sql.h"
#include "widgets/figuras_fast_food.h"
#include "widgets/tools/qv_foto.h"

#include <algorithm>

#include <QBoxLayout>
#include <QBuffer>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A page button's handler as the event dispatch runs it: a refusal has been shown already.
template <typename F> void TratarPagina(F&& f)
{
    // SilentAbort ends the handler quietly here and does not pass on to Qt's event loop. Any other
    // exception still goes through to the caller. Code that a slot runs after TratarPagina is
    // reached even when the handler was aborted, and the complementary edits rely on that.
    try {
        f();
    } catch (const SilentAbort&) {
    }
}

// The edit of the page after the first of its kind at position `i` (0: the second page, "PgMemo2"
// with "DbMemo2"), made hidden beside the pages before it when the screen has none yet.
template <class Edicao>
Edicao* EdicaoDaPaginaExtra(QTabWidget& pg, QList<Edicao*>& edicoes, QWidget* primeira, const QString& nome,
                            qsizetype i)
{
    // The loop fills every gap up to `i`, so that position in the list and number in the name stay
    // in step. With one edit in the list and i = 2 it makes numbers 3 and 4. An edit already made
    // is returned as it is.
    while (edicoes.size() <= i) {
        const QString numero = QString::number(edicoes.size() + 2);
        auto* pagina = new QWidget(&pg);
        pagina->setObjectName("Pg" + nome + numero);
        auto* layout = new QVBoxLayout(pagina);
        auto* edicao = new Edicao(pagina);
        edicao->setObjectName("Db" + nome + numero);
        layout->addWidget(edicao);
        // The list does not hold the new edit yet, so its size is the number of extra pages before
        // this one. With the first page at tab 0 and one extra page after it, the new tab goes in
        // at 0 + 1 + 1 = 2.
        pg.insertTab(pg.indexOf(primeira) + int(edicoes.size()) + 1, pagina, {});
        pg.setTabVisible(pg.indexOf(pagina), false);
        edicoes << edicao;
    }
    return edicoes[i];
}

} // namespace

void TTabelasAdmin::montarPaginas(QBoxLayout* corpo)
{
    // Kept because definirPaginas turns this layout's direction for each table: the page area
    // stands beside the grid or below it.
    corpo_ = corpo;
    Pg = new QTabWidget(this);
    Pg->setObjectName("Pg");
    corpo->addWidget(Pg);

    PgMemo1 = new QWidget(Pg);
    PgMemo1->setObjectName("PgMemo1");
    auto* memo = new QVBoxLayout(PgMemo1);
    DbMemo1 = new QPlainTextEdit(PgMemo1);
    DbMemo1->setObjectName("DbMemo1");
    memo->addWidget(DbMemo1);
    // The memo and rich-text tabs get no caption here. The caption depends on the table, and
    // definirPaginas sets it when it shows the page.
    Pg->addTab(PgMemo1, {});

    PgWord1 = new QWidget(Pg);
    PgWord1->setObjectName("PgWord1");
    auto* word = new QVBoxLayout(PgWord1);
    auto* barra = new QHBoxLayout;
    word->addLayout(barra);
    BtWordZoom1 = BotaoTabela(PgWord1, barra, "BtWordZoom1", "Zoom", "Ampliar ou reduzir área de texto");
    BtWordFoto1 = BotaoTabela(PgWord1, barra, "BtWordFoto1", "Imagem", "Adicionar imagem");
    BtWordPreview1 = BotaoTabela(PgWord1, barra, "BtWordPreview1", "Preview", "Previsualizar impressão");
    BtWordImprimir1 = BotaoTabela(PgWord1, barra, "BtWordImprimir1", "Imprimir", "Imprimir agora");
    BtWordImpressora1 = BotaoTabela(PgWord1, barra, "BtWordImpressora1", "Impressora", "Escolher Impressora");
    barra->addStretch();
    DbWord1 = new QTextEdit(PgWord1);
    DbWord1->setObjectName("DbWord1");
    word->addWidget(DbWord1);
    Pg->addTab(PgWord1, {});

    PgComplemento = new QWidget(Pg);
    PgComplemento->setObjectName("PgComplemento");
    auto* linhas = new QVBoxLayout(PgComplemento);
    // Five rows, named Pn1 to Pn5 but indexed 0 to 4. They start with nothing but a stretch.
    // MontaPaginaComplementar puts the label and edit pairs in front of that stretch, which keeps
    // them packed to the left.
    for (int p = 0; p < 5; ++p) {
        Pn[size_t(p)] = new QFrame(PgComplemento);
        Pn[size_t(p)]->setObjectName("Pn" + QString::number(p + 1));
        auto* linha = new QHBoxLayout(Pn[size_t(p)]);
        linha->setSpacing(10);
        linha->addStretch();
        linhas->addWidget(Pn[size_t(p)]);
    }
    linhas->addStretch();
    Pg->addTab(PgComplemento, "Dados Complementares");

    PgImagem = new QWidget(Pg);
    PgImagem->setObjectName("PgImagem");
    auto* imagem = new QVBoxLayout(PgImagem);
    auto* botoes = new QHBoxLayout;
    imagem->addLayout(botoes);
    AdicionarImagem = BotaoTabela(PgImagem, botoes, "AdicionarImagem", "Foto", "Capturar Foto de Câmera");
    LimparImagem = BotaoTabela(PgImagem, botoes, "LimparImagem", "Apagar", "Apagar Foto");
    botoes->addStretch();
    ImFoto = new QLabel(PgImagem);
    ImFoto->setObjectName("ImFoto");
    ImFoto->setAlignment(Qt::AlignCenter);
    imagem->addWidget(ImFoto, 1);
    PnImagemCaminho = new QFrame(PgImagem);
    PnImagemCaminho->setObjectName("PnImagemCaminho");
    auto* caminho = new QVBoxLayout(PnImagemCaminho);
    caminho->addWidget(new QLabel("Caminho Imagem", PnImagemCaminho));
    auto* linhaCaminho = new QHBoxLayout;
    caminho->addLayout(linhaCaminho);
    DbNomeImagem = new QLineEdit(PnImagemCaminho);
    DbNomeImagem->setObjectName("DbNomeImagem");
    // The path is changed through ImLocalFotoClick, which stores it in the row and loads the
    // picture with it. The edit just shows the result.
    DbNomeImagem->setReadOnly(true);
    linhaCaminho->addWidget(DbNomeImagem, 1);
    ImLocalFoto = BotaoTabela(PnImagemCaminho, linhaCaminho, "ImLocalFoto", "Localizar", "Localizar Imagens");
    ImFotoProduto = new QLabel(PnImagemCaminho);
    ImFotoProduto->setObjectName("ImFotoProduto");
    ImFotoProduto->setAlignment(Qt::AlignCenter);
    caminho->addWidget(ImFotoProduto, 1);
    imagem->addWidget(PnImagemCaminho, 1);
    Pg->addTab(PgImagem, "Imagem");

    PgTreeView = new QWidget(Pg);
    PgTreeView->setObjectName("PgTreeView");
    auto* fast = new QHBoxLayout(PgTreeView);
    ImagemFast = new QListWidget(PgTreeView);
    ImagemFast->setObjectName("ImagemFast");
    ImagemFast->setViewMode(QListView::IconMode);
    fast->addWidget(ImagemFast, 1);
    auto* atual = new QVBoxLayout;
    fast->addLayout(atual);
    atual->addWidget(new QLabel("Imagem Atual", PgTreeView));
    ImagemFastAtual = new QToolButton(PgTreeView);
    ImagemFastAtual->setObjectName("ImagemFastAtual");
    ImagemFastAtual->setIconSize(QSize(64, 64));
    atual->addWidget(ImagemFastAtual);
    auto* botoesFast = new QVBoxLayout;
    atual->addLayout(botoesFast);
    BtNewLimpa = BotaoTabela(PgTreeView, botoesFast, "BtNewLimpa", "Limpar Imagem", "Limpar Imagem");
    BtAlterarImagem =
        BotaoTabela(PgTreeView, botoesFast, "BtAlterarImagem", "Alterar imagem", "Alterar imagem");
    NewIncluir =
        BotaoTabela(PgTreeView, botoesFast, "NewIncluir", "Incluir nova imagem", "Incluir nova imagem");
    atual->addStretch();
    Pg->addTab(PgTreeView, "Imagem Grupo Fast Food");
    // The list item's text is the picture's number. It is read back with toInt, so whatever fills
    // this list has to give each item a plain number as its text.
    connect(ImagemFast, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        TratarPagina([&] { ImagemFastSelectItem(item->text().toInt()); });
    });

    PgTablet = new QWidget(Pg);
    PgTablet->setObjectName("PgTablet");
    auto* tablet = new QVBoxLayout(PgTablet);
    auto* barraTablet = new QHBoxLayout;
    tablet->addLayout(barraTablet);
    barraTablet->addWidget(new QLabel("Código da imagem", PgTablet));
    DbImagemTablet = new QLineEdit(PgTablet);
    DbImagemTablet->setObjectName("DbImagemTablet");
    DbImagemTablet->setMaxLength(3);
    barraTablet->addWidget(DbImagemTablet);
    CapturarFoto1 = BotaoTabela(PgTablet, barraTablet, "CapturarFoto1", "Arquivo", "Pegar Foto de Arquivo");
    LimparImagem1 = BotaoTabela(PgTablet, barraTablet, "LimparImagem1", "Apagar", "Apagar Foto");
    barraTablet->addStretch();
    ImTablet = new QLabel(PgTablet);
    ImTablet->setObjectName("ImTablet");
    ImTablet->setToolTip("Foto que deve aparecer no tablet");
    ImTablet->setAlignment(Qt::AlignCenter);
    tablet->addWidget(ImTablet, 1);
    Pg->addTab(PgTablet, "Imagem Tablet");
    // editingFinished also comes when the edit just loses focus. Comparing with the field first
    // keeps a mere walk through the edit from putting the row into edit.
    connect(DbImagemTablet, &QLineEdit::editingFinished, this, [this] {
        TratarPagina([&] {
            Field* f = Tabela.TabGen.findField("codimgtablet");
            if (!f || Tabela.TabGen.isEmpty() || f->asString() == DbImagemTablet->text())
                return;
            // Alterar is called from Browse only. A row already in edit or insert takes the value
            // as it is, so a new record is not turned into a change of a saved one.
            if (Tabela.TabGen.state() == Dataset::State::Browse)
                Tabela.Alterar();
            f->setAsString(DbImagemTablet->text());
        });
    });

    // This has to come before the table of actions below. That table copies the button pointers,
    // and BtIncluirAux, BtAlterarAux, BtExcluirAux and BtSalvarAux are made in montarDetalhe.
    montarDetalhe();

    const std::pair<QToolButton*, void (TTabelasAdmin::*)()> acoes[] = {
        {BtIncluirAux, &TTabelasAdmin::BtIncluirAuxClick},
        {BtAlterarAux, &TTabelasAdmin::BtAlterarAuxClick},
        {BtExcluirAux, &TTabelasAdmin::BtExcluirAuxClick},
        {BtSalvarAux, &TTabelasAdmin::BtSalvarAuxClick},
        {BtWordZoom1, &TTabelasAdmin::BtWordZoom1Click},
        {BtWordFoto1, &TTabelasAdmin::BtWordFoto1Click},
        {BtWordPreview1, &TTabelasAdmin::BtWordPreviewClick},
        {BtWordImprimir1, &TTabelasAdmin::BtWordImprimirClick},
        {BtWordImpressora1, &TTabelasAdmin::BtDefinirImpressoraClick},
        {AdicionarImagem, &TTabelasAdmin::AdicionarImagemClick},
        {LimparImagem, &TTabelasAdmin::LimparImagemClick},
        {CapturarFoto1, &TTabelasAdmin::CapturarFoto1Click},
        {LimparImagem1, &TTabelasAdmin::LimparImagem1Click},
        {ImLocalFoto, &TTabelasAdmin::ImLocalFotoClick},
        {BtNewLimpa, &TTabelasAdmin::BtLimparImagemClick},
        {BtAlterarImagem, &TTabelasAdmin::BtAlterarImagemClick},
        {NewIncluir, &TTabelasAdmin::BtAlterarImagemClick},
    };
    // The array dies with this function, so each slot keeps its own copy of the member pointer.
    // Running all of them through TratarPagina gives every button the same quiet end on a
    // SilentAbort.
    for (const auto& [botao, acao] : acoes)
        connect(botao, &QToolButton::clicked, this,
                [this, acao = acao] { TratarPagina([&] { (this->*acao)(); }); });
}

void TTabelasAdmin::botoesTextoRicoExtra(QTextEdit& texto)
{
    // Each rich-text page has the first one's picture, preview, print and printer buttons, acting on it.
    QWidget* pagina = texto.parentWidget();
    // The page's number is what follows "PgWord" in its name: "PgWord3" gives "3", and its buttons
    // become "BtWordFoto3", "BtWordZoom3" and so on. botoesZoom rebuilds the same names, so the
    // two must change together.
    const QString numero = pagina->objectName().mid(QStringLiteral("PgWord").size());
    // definirPaginas calls this for each table with extra rich text, while the pages live as long
    // as the screen. Finding the picture button means the bar is there already; without this test
    // a second bar would be added.
    if (pagina->findChild<QToolButton*>("BtWordFoto" + numero))
        return;
    auto* barra = new QHBoxLayout;
    // The cast relies on EdicaoDaPaginaExtra giving its pages a QVBoxLayout. Position 0 puts the
    // bar above the edit, which is in the layout already.
    static_cast<QVBoxLayout*>(pagina->layout())->insertLayout(0, barra);
    // Its zoom starts in the state the first page's is in: all of them move the one page area.
    auto* zoom = BotaoTabela(pagina, barra, ("BtWordZoom" + numero).toLatin1().constData(), "Zoom",
                             BtWordZoom1->toolTip());
    zoom->setIcon(BtWordZoom1->icon());
    // The slots are the first page's own. They take no page argument: the picture, preview and
    // print ones ask TextoRicoDaPaginaAtiva for the edit of the current tab, and the zoom works on
    // the whole page area.
    const std::pair<QToolButton*, void (TTabelasAdmin::*)()> acoes[] = {
        {zoom, &TTabelasAdmin::BtWordZoom1Click},
        {BotaoTabela(pagina, barra, ("BtWordFoto" + numero).toLatin1().constData(), "Imagem",
                     "Adicionar imagem"),
         &TTabelasAdmin::BtWordFoto1Click},
        {BotaoTabela(pagina, barra, ("BtWordPreview" + numero).toLatin1().constData(), "Preview",
                     "Previsualizar impressão"),
         &TTabelasAdmin::BtWordPreviewClick},
        {BotaoTabela(pagina, barra, ("BtWordImprimir" + numero).toLatin1().constData(), "Imprimir",
                     "Imprimir agora"),
         &TTabelasAdmin::BtWordImprimirClick},
        // The printer the page's print goes to, chosen as the print panel's button does.
        {BotaoTabela(pagina, barra, ("BtWordImpressora" + numero).toLatin1().constData(), "Impressora",
                     "Escolher Impressora"),
         &TTabelasAdmin::BtDefinirImpressoraClick},
    };
    barra->addStretch();
    for (const auto& [botao, acao] : acoes)
        connect(botao, &QToolButton::clicked, this,
                [this, acao = acao] { TratarPagina([&] { (this->*acao)(); }); });
}

// Takes the page area back to a blank state. definirPaginas mostly turns pages on and does not
// hide those of an earlier table, so this has to run between two tables. The extra memo and
// rich-text pages are hidden, not deleted, and are used again by position.
void TTabelasAdmin::geralPaginas()
{
    for (QWidget* p : {PgMemo1, PgWord1, PgComplemento, PgImagem, PgQuery, PgTablet, PgTreeView})
        Pg->setTabVisible(Pg->indexOf(p), false);
    for (QPlainTextEdit* m : DbMemos) {
        Pg->setTabVisible(Pg->indexOf(m->parentWidget()), false);
        m->setToolTip({});
    }
    for (QTextEdit* w : DbWords) {
        Pg->setTabVisible(Pg->indexOf(w->parentWidget()), false);
        w->setToolTip({});
    }
    Pg->hide();
    DbMemo1->setToolTip({});
    DbWord1->setToolTip({});
    for (QFrame* p : Pn)
        p->hide();
    // A slot's label and edit stay null until a table first uses that slot, hence the tests. They
    // are kept for the next table, and MontaPaginaComplementar shows them again when it needs
    // them.
    for (size_t i = 0; i < Lb.size(); ++i) {
        if (Lb[i])
            Lb[i]->hide();
        if (Db[i])
            Db[i]->hide();
    }
    Complementares = {};
    tagPg_ = 0;
    percentualPg_ = 30;
    pgAoLado_ = false;
}

// Fits the page area to the table described by `d`. TabGen must be open by now: a page is shown
// when its column is found in the dataset, so a column named in the description but absent from
// the data leaves its page hidden.
void TTabelasAdmin::definirPaginas(const DescricaoTabela& d)
{
    pgAoLado_ = d.paginaAoLado;
    tagPg_ = d.tamanhoPagina;
    // A size of 0 means the table sets none, and the area takes 30 per cent. tagPg_ keeps the raw
    // value, because the zoom is worked out from it.
    percentualPg_ = tagPg_ > 0 ? tagPg_ : 30;
    corpo_->setDirection(pgAoLado_ ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // The hint is more than help text: BtWordZoom1Click passes it to ProximoZoom to find out which
    // step comes next. Changing these words means changing them there as well.
    const QString normal = pgAoLado_ ? "expandir" : "para cima";
    const QIcon glifo(CaminhoSistema(pgAoLado_ ? "bmp/paraesquerda.bmp" : "bmp/paracima.bmp"));
    for (QToolButton* zoom : botoesZoom()) {
        zoom->setToolTip(normal);
        zoom->setIcon(glifo);
    }
    // geralPaginas leaves the whole tab widget hidden. Showing it here, along with the page, means
    // a table without pages shows no empty area.
    const auto mostrar = [&](QWidget* pagina, const QString& titulo) {
        const int i = Pg->indexOf(pagina);
        Pg->setTabText(i, titulo);
        Pg->setTabVisible(i, true);
        Pg->show();
    };
    if (!d.memo.isEmpty() && Tabela.TabGen.findField(d.memo)) {
        DbMemo1->setToolTip(d.memo);
        mostrar(PgMemo1, d.tituloMemo);
    }
    // A rich-text page is captioned with its column's caption, as the table's settings give it.
    const DescricaoTabela& efetiva = Tabela.Descricao() ? *Tabela.Descricao() : d;
    // The caption is found without regard to case. A column that is not described, or has an empty
    // caption, is shown under its own name.
    const auto legendaDe = [&efetiva](const QString& coluna) {
        for (const ColunaTabela& c : efetiva.colunas)
            if (c.nome.compare(coluna, Qt::CaseInsensitive) == 0 && !c.legenda.isEmpty())
                return c.legenda;
        return coluna;
    };
    if (!d.textoRico.isEmpty() && Tabela.TabGen.findField(d.textoRico)) {
        DbWord1->setToolTip(d.textoRico);
        mostrar(PgWord1, legendaDe(d.textoRico));
    }
    // The pages after the first ones, made the first time a table asks for them; each edit names
    // its column in its hint, as the first ones do.
    for (size_t i = 0; i < d.maisMemos.size(); ++i) {
        // The edit is made before the column is looked for, even if its page then stays hidden.
        // This keeps DbMemos[i] matched to maisMemos[i], the pairing by which carregarMemo and
        // passarPaginasAoRegistro load and store the text.
        QPlainTextEdit* memo = EdicaoDaPaginaExtra(*Pg, DbMemos, PgMemo1, "Memo", qsizetype(i));
        if (!Tabela.TabGen.findField(d.maisMemos[i].coluna))
            continue;
        memo->setToolTip(d.maisMemos[i].coluna);
        mostrar(memo->parentWidget(), d.maisMemos[i].titulo);
    }
    for (qsizetype i = 0; i < d.maisTextosRicos.size(); ++i) {
        QTextEdit* texto = EdicaoDaPaginaExtra(*Pg, DbWords, PgWord1, "Word", i);
        botoesTextoRicoExtra(*texto);
        const QString& coluna = d.maisTextosRicos.at(i);
        if (!Tabela.TabGen.findField(coluna))
            continue;
        texto->setToolTip(coluna);
        mostrar(texto->parentWidget(), legendaDe(coluna));
    }
    if (!d.campoFoto.isEmpty() && Tabela.TabGen.findField(d.campoFoto))
        mostrar(PgImagem, d.tituloFoto.isEmpty() ? QStringLiteral("Imagem") : d.tituloFoto);
    PnImagemCaminho->setVisible(d.caminhoImagem && Tabela.TabGen.findField("caminhoimagem"));
    // A record that keeps only its picture file's path has no picture of its own to capture or
    // clear.
    for (QWidget* w : std::initializer_list<QWidget*>{ImFoto, AdicionarImagem, LimparImagem})
        w->setHidden(!PnImagemCaminho->isHidden());
    // isHidden tells whether the panel itself was hidden. isVisible would also be false while its
    // tab or the screen is not showing, and the picture page would then be left out during set-up.
    if (!PnImagemCaminho->isHidden())
        mostrar(PgImagem, d.tituloFoto.isEmpty() ? QStringLiteral("Imagem") : d.tituloFoto);
    if (d.paginaTablet && Tabela.TabGen.findField("imgtablet"))
        mostrar(PgTablet, "Imagem Tablet");
    // An empty right key leaves the choice open to everyone. Otherwise the right decides whether a
    // picture can be picked from the list or cleared.
    const bool imagemFast = d.chaveImagemFast.isEmpty() || TemDireitoTabela(d.chaveImagemFast);
    ImagemFast->setEnabled(imagemFast);
    BtNewLimpa->setEnabled(imagemFast);
    if (!d.campoImagemFast.isEmpty() && Tabela.TabGen.findField(d.campoImagemFast)) {
        // Fills the picture list and ImgGrupoFood. It has to come before the carregarMemo at the
        // end, since ColocaImagem takes the row's current picture from ImgGrupoFood.
        MontaImagemGrupoFast(ImgGrupoFood, ImagemFast);
        mostrar(PgTreeView,
                d.tituloImagemFast.isEmpty() ? QStringLiteral("Imagem Grupo Fast Food") : d.tituloImagemFast);
    }
    // A slot number outside the array is skipped, so a wrong entry in the description cannot write
    // past its end.
    for (const auto& [slot, coluna] : d.complementares)
        if (slot >= 0 && slot < int(Complementares.size()))
            Complementares[size_t(slot)] = coluna;
    // This may fix the height of the area and set percentualPg_ to 0, replacing the size taken
    // from the table above. The aplicarTamanhoPg call further down then leaves that height alone.
    if (!d.complementares.empty())
        MontaPaginaComplementar();
    // A detail table another edition makes, missing here, leaves its page out (never a failed
    // read behind the screen).
    const DetalheTabela* detalhe = DetalheDe(d.tabela);
    if (detalhe && ExisteTabela(*Tabela.TabGen.connection(), detalhe->tabela)) {
        // The detail buttons by their rights, or on for the letters the table lists.
        QToolButton* botoes[] = {BtIncluirAux, BtExcluirAux, BtAlterarAux};
        // The letters stand in the same order as the buttons above and as chavesDetalhe: insert,
        // delete, edit. With ligadosDetalhe "IA", insert and edit are on without a rights check,
        // and delete needs the right at chavesDetalhe[1]. A button with neither a letter nor a key
        // stays off.
        const QString letras = "IEA";
        for (int i = 0; i < 3; ++i)
            botoes[i]->setEnabled(d.ligadosDetalhe.contains(letras.at(i)) ||
                                  (i < d.chavesDetalhe.size() && TemDireitoTabela(d.chavesDetalhe.at(i))));
        // One save button serves new and changed items, so either right turns it on. The other
        // detail methods read these buttons' enabled state as the right itself; enabling one
        // elsewhere would also open its keys.
        BtSalvarAux->setEnabled(BtIncluirAux->isEnabled() || BtAlterarAux->isEnabled());
        Tabela.PodeIncluirDetalhe = BtIncluirAux->isEnabled();
        MemoAux1->setVisible(!detalhe->memo.isEmpty());
        LbMemoAux1->setText(detalhe->tituloMemo);
        LbMemoAux1->setVisible(!detalhe->memo.isEmpty());
        mostrar(PgQuery, detalhe->titulo);
        // Cleared before the detail is opened. An order chosen by a title click in an earlier
        // table would otherwise stay set, with a column this detail may not have.
        Tabela.OrdemDetalhe.clear();
        modeloDetalhe_->colunaTitulo = d.colunaTituloDetalhe;
        abrirDetalhe();
    }
    // Pages are all made by now: the first rich-text page moves to its place.
    if (d.posicaoTextoRico >= 0 && Pg->isTabVisible(Pg->indexOf(PgWord1)))
        Pg->tabBar()->moveTab(Pg->indexOf(PgWord1), std::min(d.posicaoTextoRico, Pg->count() - 1));
    // The page the table opens on, or the first one shown.
    QWidget* inicial = d.paginaInicial.isEmpty() ? nullptr : Pg->findChild<QWidget*>(d.paginaInicial);
    // The opening page is found by its object name, so an extra page such as "PgMemo2" can be
    // named too. A name that matches no visible tab falls through to the first visible page in tab
    // order, counted after the move above.
    if (inicial && Pg->isTabVisible(Pg->indexOf(inicial)))
        Pg->setCurrentWidget(inicial);
    else
        for (int i = 0; i < Pg->count(); ++i)
            if (Pg->isTabVisible(i)) {
                Pg->setCurrentIndex(i);
                break;
            }
    // Size and contents come last: by now the direction, the percentage and the set of edits are
    // settled.
    aplicarTamanhoPg();
    carregarMemo();
}

void TTabelasAdmin::MontaPaginaComplementar()
{
    const DescricaoTabela* d = Tabela.Descricao();
    // Groups the filled slots into rows. `painel` counts from 1, so row 1 is Pn[0], and `posicoes`
    // holds indexes into Complementares, Lb and Db.
    const std::vector<LinhaComplementar> linhas = LinhasComplementares(Complementares);
    for (const LinhaComplementar& linha : linhas) {
        QFrame* painel = Pn[size_t(linha.painel - 1)];
        auto* layout = static_cast<QHBoxLayout*>(painel->layout());
        for (int s : linha.posicoes) {
            const QString coluna = Complementares[size_t(s)];
            // Each slot gets its widgets once and keeps them for later tables. The caption, width
            // and read-only state below are therefore set again on each call, outside this block.
            if (!Lb[size_t(s)]) {
                auto* par = new QWidget(painel);
                auto* pilha = new QVBoxLayout(par);
                pilha->setContentsMargins(0, 0, 0, 0);
                Lb[size_t(s)] = new QLabel(par);
                Lb[size_t(s)]->setObjectName("Lb" + QString::number(s));
                Db[size_t(s)] = new QLineEdit(par);
                Db[size_t(s)]->setObjectName("Db" + QString::number(s));
                Db[size_t(s)]->installEventFilter(this);
                pilha->addWidget(Lb[size_t(s)]);
                pilha->addWidget(Db[size_t(s)]);
                // The last item of the row is the stretch from montarPaginas. Inserting at count()
                // - 1 puts the pair just before it: in a row with two pairs, count() is 3 and the
                // new pair goes in at 2.
                layout->insertWidget(layout->count() - 1, par);
                // The typed text goes to the row's column through the column's rules.
                connect(Db[size_t(s)], &QLineEdit::editingFinished, this, [this, s] {
                    // The slot keeps the position `s` and not the column name. The same edit
                    // serves different tables, and the column is read from Complementares at the
                    // moment of typing.
                    TratarPagina([&] {
                        Field* f = Tabela.TabGen.findField(Complementares[size_t(s)]);
                        if (!f || Tabela.TabGen.isEmpty() || f->asString() == Db[size_t(s)]->text())
                            return;
                        if (Tabela.TabGen.state() == Dataset::State::Browse)
                            Tabela.Alterar();
                        f->setAsString(Db[size_t(s)]->text());
                    });
                    // Runs after TratarPagina whether or not the change was accepted. The edit
                    // then shows what the field really holds: the old value after a refusal, or
                    // the field's own form of the typed text.
                    if (const Field* f = Tabela.TabGen.findField(Complementares[size_t(s)]))
                        Db[size_t(s)]->setText(f->asString());
                });
            }
            QString legenda = coluna;
            int largura = 0;
            if (d)
                for (const ColunaTabela& c : d->colunas)
                    if (c.nome.compare(coluna, Qt::CaseInsensitive) == 0) {
                        if (!c.legenda.isEmpty())
                            legenda = c.legenda;
                        largura = c.largura;
                    }
            Lb[size_t(s)]->setText(legenda);
            // The wider of the column's set width and the caption plus 4 pixels. With a width of
            // 50 and a caption 80 pixels wide the result is 84; with a width of 120 it stays 120.
            // Without a description the caption alone decides.
            const int pixels = std::max(largura, Lb[size_t(s)]->fontMetrics().horizontalAdvance(legenda) + 4);
            Lb[size_t(s)]->setFixedWidth(pixels);
            Db[size_t(s)]->setFixedWidth(pixels);
            // A column the grid keeps from typing is no more typed into here.
            Db[size_t(s)]->setReadOnly(Tabela.TabGen.findField(coluna) == nullptr ||
                                       (modelo_ && modelo_->somenteLeitura.contains(coluna.toLower())));
            Lb[size_t(s)]->parentWidget()->show();
            Lb[size_t(s)]->show();
            Db[size_t(s)]->show();
        }
        painel->show();
    }
    // The tab is turned on by the first slot alone. A table that is to show this page must fill
    // slot 0, whatever other slots it uses.
    if (!Complementares[0].isEmpty()) {
        Pg->setTabVisible(Pg->indexOf(PgComplemento), true);
        Pg->show();
    }
    // The area follows the lowest row shown; with none shown it takes 30 per cent of the window,
    // whatever the table's own size.
    const int alturas = AlturasDaPagina(linhas);
    // The height is the count of rows times the height of the last row shown: 3 rows of 48 pixels
    // make 144. Beside the grid the area is sized by width, so neither branch touches it there.
    if (alturas > 0 && !pgAoLado_) {
        const int altura = Pn[size_t(linhas.back().painel - 1)]->sizeHint().height();
        Pg->setFixedHeight(alturas * altura);
        // Zero turns off the percentage sizing: aplicarTamanhoPg returns at once, and resizing the
        // window keeps the height just fixed.
        percentualPg_ = 0;
    } else if (!pgAoLado_) {
        percentualPg_ = 30;
        aplicarTamanhoPg();
    }
    carregarMemo();
}

// Sets the page area to a share of the window in the direction it is laid out. A percentage of 0
// or less means the size was fixed elsewhere and must stay.
void TTabelasAdmin::aplicarTamanhoPg()
{
    if (percentualPg_ <= 0)
        return;
    if (pgAoLado_) {
        // A fixed size sets both the minimum and the maximum. The limits of the other direction
        // are lifted first, or a height fixed while the area was below the grid would still hold
        // when it stands beside it.
        Pg->setMinimumHeight(0);
        Pg->setMaximumHeight(QWIDGETSIZE_MAX);
        Pg->setFixedWidth(width() * percentualPg_ / 100);
    } else {
        Pg->setMinimumWidth(0);
        Pg->setMaximumWidth(QWIDGETSIZE_MAX);
        // Multiplying before dividing keeps the integer result close: 999 * 30 / 100 is 299, while
        // 30 / 100 first would give 0.
        Pg->setFixedHeight(height() * percentualPg_ / 100);
    }
}

void TTabelasAdmin::resizeEvent(QResizeEvent* evento)
{
    QDialog::resizeEvent(evento);
    aplicarTamanhoPg();
}

// Fills the page edits from the current row; passarPaginasAoRegistro is its counterpart on the way
// back. It can run halfway through definirPaginas, from MontaPaginaComplementar, so it must cope
// with edits that are not made yet.
void TTabelasAdmin::carregarMemo()
{
    const DescricaoTabela* d = Tabela.Descricao();
    if (!d)
        return;
    Dataset& t = Tabela.TabGen;
    // A missing column or an empty dataset gives an empty text. The edits are then blanked and do
    // not go on showing the previous row.
    const auto texto = [&](const QString& coluna) {
        const Field* f = t.findField(coluna);
        return f && !t.isEmpty() ? f->asString() : QString();
    };
    if (!d->memo.isEmpty())
        DbMemo1->setPlainText(texto(d->memo));
    if (!d->textoRico.isEmpty())
        CarregarTextoRico(*DbWord1->document(), texto(d->textoRico));
    // The second bound covers the extra edits still to be made; pairs are matched by position. The
    // rich-text loop below does the same.
    for (size_t i = 0; i < d->maisMemos.size() && qsizetype(i) < DbMemos.size(); ++i)
        DbMemos[qsizetype(i)]->setPlainText(texto(d->maisMemos[i].coluna));
    for (qsizetype i = 0; i < d->maisTextosRicos.size() && i < DbWords.size(); ++i)
        CarregarTextoRico(*DbWords[i]->document(), texto(d->maisTextosRicos.at(i)));
    // A slot's edit is null until a table uses that slot. setText does not emit editingFinished,
    // so loading a row here does not write back to it.
    for (size_t s = 0; s < Complementares.size(); ++s)
        if (Db[s] && !Complementares[s].isEmpty())
            Db[s]->setText(texto(Complementares[s]));
    // Called for every table, with or without a picture column, because it is also what clears the
    // two labels.
    mostrarFoto();
    if (d->paginaTablet)
        DbImagemTablet->setText(texto("codimgtablet"));
    if (d->caminhoImagem)
        CarregarFigura();
    if (!d->campoImagemFast.isEmpty())
        ColocaImagem(texto(d->campoImagemFast));
}

namespace {

// A picture column of the row on a label; an empty or unreadable one leaves it empty.
void MostrarImagemDoCampo(QLabel& rotulo, Dataset& dados, const QString& coluna)
{
    // Cleared first, so that a null field, an unknown column or unreadable bytes cannot leave the
    // previous row's picture on the label.
    rotulo.clear();
    const Field* f = coluna.isEmpty() || dados.isEmpty() ? nullptr : dados.findField(coluna);
    QPixmap foto;
    // The label may still be tiny before its page is laid out, so the box is at least 64 by 64. A
    // label of 20 by 300 gives a box of 64 by 300, and a picture of 200 by 100 is drawn in it at
    // 64 by 32.
    if (f && !f->isNull() && foto.loadFromData(f->asBytes()))
        rotulo.setPixmap(foto.scaled(rotulo.size().expandedTo(QSize(64, 64)), Qt::KeepAspectRatio));
}

} // namespace

void TTabelasAdmin::mostrarFoto()
{
    const DescricaoTabela* d = Tabela.Descricao();
    MostrarImagemDoCampo(*ImFoto, Tabela.TabGen, d ? d->campoFoto : QString());
    MostrarImagemDoCampo(*ImTablet, Tabela.TabGen,
                         d && d->paginaTablet ? QStringLiteral("imgtablet") : QString());
}

// Returns the field ready to be written, or null for an empty name, an empty dataset or a missing
// column. Its side effect matters: a row in Browse is put into edit before the caller has a new
// value, so callers must test for null and then save.
Field* TTabelasAdmin::campoParaAlterar(const QString& coluna)
{
    Dataset& t = Tabela.TabGen;
    Field* f = coluna.isEmpty() || t.isEmpty() ? nullptr : t.findField(coluna);
    if (f && t.state() == Dataset::State::Browse)
        Tabela.Alterar();
    return f;
}

QString TTabelasAdmin::escolherFigura(const QString& filtro)
{
    const QStringList escolhido = DialogService::current().chooseFiles(
        {.kind = FileRequest::Kind::Open,
         .title = "Escolha o Símbolo que será associado a Ocorrência Dentária",
         .filter = filtro,
         .parent = this});
    // A cancelled dialog and a path that no longer exists both give an empty string, so callers
    // have a single case to test.
    return escolhido.isEmpty() || !QFileInfo::exists(escolhido.first()) ? QString() : escolhido.first();
}

void TTabelasAdmin::CapturarFoto1Click()
{
    Field* f = campoParaAlterar(QStringLiteral("imgtablet"));
    // The dialog is opened only if there is a field to receive the picture.
    const QString arquivo = f ? escolherFigura("Imagens (*.jpg *.jpeg *.bmp)") : QString();
    if (arquivo.isEmpty())
        return;
    // A bitmap is converted to JPEG in memory: no scratch files in the program folder, which two
    // screens converting at once would overwrite.
    QImage imagem;
    if (!imagem.load(arquivo)) {
        MostrarMensagem(NomeUsuario + ", o arquivo escolhido não é uma imagem !!!", "Atenção", "OK",
                        {.cor = Vermelho});
        return;
    }
    QByteArray jpeg;
    // The buffer writes straight into `jpeg`, which must therefore outlive it and is read once
    // save has finished. Every chosen file goes through this, a JPEG too, so the column gets the
    // same format whatever was picked.
    QBuffer saida(&jpeg);
    saida.open(QIODevice::WriteOnly);
    imagem.save(&saida, "JPEG");
    f->setAsBytes(jpeg);
    // Saved first, then shown: mostrarFoto reads the picture back from the field, not from the
    // file.
    GravarClick();
    mostrarFoto();
}

void TTabelasAdmin::LimparImagem1Click()
{
    // The flag true asks for the tablet picture's column; LimparImagemClick passes false. If no
    // column comes back for this table, campoParaAlterar returns null and nothing is changed.
    if (Field* f = campoParaAlterar(ColunaImagemALimpar(Tabela.NomeTabela(), true))) {
        f->clear();
        GravarClick();
        mostrarFoto();
    }
}

void TTabelasAdmin::ImLocalFotoClick()
{
    Field* f = campoParaAlterar(QStringLiteral("caminhoimagem"));
    // A cancelled choice leaves the row in edit.
    const QString arquivo = f ? escolherFigura("Imagens (*.jpg *.jpeg *.bmp *.png)") : QString();
    if (arquivo.isEmpty())
        return;
    // The absolute path is stored because CarregarFigura loads the picture directly from this
    // text. A relative one would depend on the program's working folder.
    f->setValue(QFileInfo(arquivo).absoluteFilePath());
    GravarClick();
    CarregarFigura();
}

void TTabelasAdmin::CarregarFigura()
{
    ImFotoProduto->clear();
    const Field* f = Tabela.TabGen.isEmpty() ? nullptr : Tabela.TabGen.findField("caminhoimagem");
    // The path is shown even when the file cannot be loaded. The picture then stays empty and the
    // user can still see which file the row points to.
    DbNomeImagem->setText(f ? f->asString() : QString());
    QPixmap foto;
    if (f && !f->asString().isEmpty() && foto.load(f->asString()))
        ImFotoProduto->setPixmap(
            foto.scaled(ImFotoProduto->size().expandedTo(QSize(64, 64)), Qt::KeepAspectRatio));
}

void TTabelasAdmin::passarPaginasAoRegistro()
{
    const DescricaoTabela* d = Tabela.Descricao();
    Dataset& t = Tabela.TabGen;
    if (!d || t.isEmpty())
        return;
    // Writes a value only when it differs from the field's, and puts the row into edit only then.
    // Calling this for a row nobody changed leaves it in Browse, with nothing to save.
    const auto passar = [&](const QString& coluna, const QString& valor) {
        Field* f = t.findField(coluna);
        if (!f || f->asString() == valor)
            return;
        if (t.state() == Dataset::State::Browse)
            Tabela.Alterar();
        f->setValue(valor);
    };
    // Plain memos are compared as text, and only on a visible page. The edit of a hidden page may
    // hold text that has nothing to do with this row.
    if (!d->memo.isEmpty() && Pg->isTabVisible(Pg->indexOf(PgMemo1)))
        passar(d->memo, DbMemo1->toPlainText());
    // The rich text is written back only when it was changed: its HTML is the editor's own.
    if (d->paginaTablet && Pg->isTabVisible(Pg->indexOf(PgTablet)))
        passar("codimgtablet", DbImagemTablet->text());
    if (!d->textoRico.isEmpty() && DbWord1->document()->isModified()) {
        passar(d->textoRico, DbWord1->toHtml());
        // The flag is the sole sign of a change in rich text. Resetting it once the HTML is passed
        // on keeps a second call from writing the same text again.
        DbWord1->document()->setModified(false);
    }
    for (size_t i = 0; i < d->maisMemos.size() && qsizetype(i) < DbMemos.size(); ++i)
        if (Pg->isTabVisible(Pg->indexOf(DbMemos[qsizetype(i)]->parentWidget())))
            passar(d->maisMemos[i].coluna, DbMemos[qsizetype(i)]->toPlainText());
    for (qsizetype i = 0; i < d->maisTextosRicos.size() && i < DbWords.size(); ++i)
        if (DbWords[i]->document()->isModified()) {
            passar(d->maisTextosRicos.at(i), DbWords[i]->toHtml());
            DbWords[i]->document()->setModified(false);
        }
}

void TTabelasAdmin::BtWordZoom1Click()
{
    // The first button's hint holds the zoom state for all pages, even when the press came from
    // another page's button. That is why the loop below gives every zoom button the same hint and
    // icon. No step back means nothing changes.
    const std::optional<PassoZoom> passo = ProximoZoom(BtWordZoom1->toolTip(), tagPg_);
    if (!passo)
        return;
    // The step decides which dimension is scaled and by how much. tagPg_ keeps the table's own
    // size, so later steps are still worked out from it.
    pgAoLado_ = passo->largura;
    percentualPg_ = passo->percentual;
    aplicarTamanhoPg();
    const QIcon glifo(CaminhoSistema(passo->glifo));
    for (QToolButton* zoom : botoesZoom()) {
        zoom->setToolTip(passo->dica);
        zoom->setIcon(glifo);
    }
}

QList<QToolButton*> TTabelasAdmin::botoesZoom() const
{
    QList<QToolButton*> botoes{BtWordZoom1};
    for (QTextEdit* texto : DbWords) {
        const QString numero = texto->parentWidget()->objectName().mid(QStringLiteral("PgWord").size());
        // The test is needed because an extra page joins DbWords before botoesTextoRicoExtra gives
        // it a bar. Until then it has no zoom button to find.
        if (auto* zoom = texto->parentWidget()->findChild<QToolButton*>("BtWordZoom" + numero))
            botoes << zoom;
    }
    return botoes;
}

// Null when the current tab is not a rich-text page. The picture, preview and print handlers test
// for it and do nothing.
QTextEdit* TTabelasAdmin::TextoRicoDaPaginaAtiva() const
{
    if (Pg->currentWidget() == PgWord1)
        return DbWord1;
    for (QTextEdit* texto : DbWords)
        if (Pg->currentWidget() == texto->parentWidget())
            return texto;
    return nullptr;
}

void TTabelasAdmin::BtWordFoto1Click()
{
    QTextEdit* texto = TextoRicoDaPaginaAtiva();
    if (!texto || texto->isReadOnly())
        return;
    const QStringList escolhido =
        DialogService::current().chooseFiles({.kind = FileRequest::Kind::Open,
                                              .title = "Adicionar imagem",
                                              .filter = "Imagens (*.jpg *.jpeg *.png *.bmp *.gif)",
                                              .parent = this});
    if (escolhido.isEmpty() || !QFileInfo::exists(escolhido.first()))
        return;
    // Registers the picture with this document and returns the name under which the text refers to
    // it. An empty name means the file could not be taken as an image, and the text is left
    // untouched.
    const QString url = RegistrarImagemNoTexto(*texto->document(), escolhido.first());
    if (url.isEmpty()) {
        MostrarMensagem(NomeUsuario + ", o arquivo escolhido não é uma imagem !!!", "Atenção", "OK",
                        {.cor = Vermelho});
        return;
    }
    // The picture goes in at the cursor. This marks the document as modified, which is what makes
    // passarPaginasAoRegistro write the text back.
    texto->textCursor().insertImage(url);
}

void TTabelasAdmin::BtWordPreviewClick()
{
    // Preview and print share one routine and differ in the last argument: false here, true in
    // BtWordImprimirClick.
    if (QTextEdit* texto = TextoRicoDaPaginaAtiva())
        VisualizarTextoRicoTabela(this, *texto->document(), false);
}

void TTabelasAdmin::BtWordImprimirClick()
{
    if (QTextEdit* texto = TextoRicoDaPaginaAtiva())
        VisualizarTextoRicoTabela(this, *texto->document(), true);
}

void TTabelasAdmin::AdicionarImagemClick()
{
    const DescricaoTabela* d = Tabela.Descricao();
    Dataset& t = Tabela.TabGen;
    if (!d || d->campoFoto.isEmpty() || t.isEmpty())
        return;
    // The typed pages are passed on and saved before the camera screen opens. The Cancelar and
    // refresh calls below drop whatever is pending in the row, and by then that is the picture
    // edit alone.
    passarPaginasAoRegistro();
    if (t.state() == Dataset::State::Edit || t.state() == Dataset::State::Insert)
        GravarClick();
    // The small pictures of the food-service lists must have their exact size.
    const bool pequena = d->tabela == "imggrupofastfood" || d->tabela == "imgfastfood";
    // One limit serves as both width and height: 50 by 50 for the two small picture tables, 400 by
    // 400 for the others.
    const int limite = pequena ? 50 : 400;
    if (t.state() == Dataset::State::Browse)
        Tabela.Alterar();
    TFrmQvFoto foto(this);
    // Read before the refresh, which may lose the current position. The locate at the end uses it
    // to return to the same record.
    const QString recno = t.fieldByName("recno").asString();
    bool gravou = false;
    try {
        gravou = foto.SalvarFotoBanco(this, windowState(), &t, d->campoFoto, limite, limite, {}, pequena);
    } catch (const SqlError& e) {
        // The edit is undone before the message is shown, so the row is not left half changed
        // while the user reads it.
        Tabela.Cancelar();
        MostrarMensagem(NomeUsuario + ", não foi possível gravar a imagem [" + e.message() + "] !!!",
                        "Atenção", "OK", {.cor = Vermelho});
        return;
    }
    // Nothing was saved, for instance because the user gave up, so the edit opened above is
    // undone.
    if (!gravou)
        Tabela.Cancelar();
    t.refresh();
    t.locate({"recno"}, {recno});
    mostrarFoto();
}

void TTabelasAdmin::LimparImagemClick()
{
    if (Field* f = campoParaAlterar(ColunaImagemALimpar(Tabela.NomeTabela(), false))) {
        f->clear();
        GravarClick();
        mostrarFoto();
    }
}

void TTabelasAdmin::montarDetalhe()
{
    PgQuery = new QWidget(Pg);
    PgQuery->setObjectName("PgQuery");
    auto* detalhe = new QVBoxLayout(PgQuery);
    auto* barra = new QHBoxLayout;
    detalhe->addLayout(barra);
    BtIncluirAux = BotaoTabela(PgQuery, barra, "BtIncluirAux", "Incluir", "Incluir ítem");
    BtAlterarAux = BotaoTabela(PgQuery, barra, "BtAlterarAux", "Alterar", "Alterar ítem");
    BtExcluirAux = BotaoTabela(PgQuery, barra, "BtExcluirAux", "Excluir", "Excluir ítem");
    BtSalvarAux = BotaoTabela(PgQuery, barra, "BtSalvarAux", "Salvar", "Salvar ítem");
    barra->addStretch();
    auto* lado = new QHBoxLayout;
    detalhe->addLayout(lado, 1);
    DbgQuery = new QTableView(PgQuery);
    DbgQuery->setObjectName("DbgQuery");
    DbgQuery->setItemDelegate(new DelegadoGradeTabela(DbgQuery));
    DbgQuery->installEventFilter(this);
    lado->addWidget(DbgQuery, 2);
    // The detail memo under its caption ("Descrição da pergunta").
    auto* memoAux = new QVBoxLayout;
    LbMemoAux1 = new QLabel(PgQuery);
    LbMemoAux1->setObjectName("LbMemoAux1");
    memoAux->addWidget(LbMemoAux1);
    MemoAux1 = new QPlainTextEdit(PgQuery);
    MemoAux1->setObjectName("MemoAux1");
    memoAux->addWidget(MemoAux1, 1);
    lado->addLayout(memoAux, 1);
    Pg->addTab(PgQuery, {});
    modeloDetalhe_ = new ModeloGradeTabela(Tabela.AuxGen, this);
    modeloDetalhe_->postarAoDigitar = false;
    modeloDetalhe_->gradeDetalhe = true;
    // A saved item is typed into only under the detail edit right, as its button and its F3 ask;
    // a new item is the insert right's.
    modeloDetalhe_->antesEditar = [this](Dataset&) {
        // The button's enabled state stands for the edit right worked out in definirPaginas.
        // Asking it here gives typing the same rule as the button.
        if (BtAlterarAux->isEnabled())
            return true;
        MostrarMensagem("você não tem direito a alterar essa tabela !!!", "Atenção", "ERRO",
                        {.foco = DbgQuery});
        return false;
    };
    // A new item must stay in insert, so edit is started from Browse only.
    modeloDetalhe_->aoIniciarEdicao = [](Dataset& d) {
        if (d.state() == Dataset::State::Browse)
            d.edit();
    };
    DbgQuery->setModel(modeloDetalhe_);
    // setModel gives the view a new selection model, so following the selection has to come after
    // it. Done earlier, it would follow one the view no longer uses.
    modeloDetalhe_->followSelection(DbgQuery->selectionModel());
    connect(modeloDetalhe_, &DatasetModel::currentRowChanged, this, [this](int) {
        // The detail is looked up on each row change, since one grid and one memo serve all the
        // tables. With no memo column, a closed dataset or no rows, the memo is emptied.
        const DetalheTabela* d = DetalheDe(Tabela.NomeTabela());
        const Field* f =
            d && !d->memo.isEmpty() && Tabela.AuxGen.active() ? Tabela.AuxGen.findField(d->memo) : nullptr;
        MemoAux1->setPlainText(f && !Tabela.AuxGen.isEmpty() ? f->asString() : QString());
    });
    connect(DbgQuery, &QTableView::doubleClicked, this,
            [this] { TratarPagina([&] { DbgQueryDblClick(); }); });
    connect(DbgQuery->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { TratarPagina([&] { DbgQueryTitleClick(coluna); }); });
}

void TTabelasAdmin::abrirDetalhe()
{
    const DetalheTabela* d = DetalheDe(Tabela.NomeTabela());
    if (!d)
        return;
    // Reopens the item list for the current table. If the dataset is not active afterwards, the
    // grid's columns stay as they were.
    Tabela.AbrirDetalhe();
    if (!Tabela.AuxGen.active())
        return;
    const DescricaoTabela colunas = ColunasDoDetalhe(*d);
    QStringList legendas;
    const QStringList nomes = ColunasVisiveis(Tabela.AuxGen, colunas, &legendas);
    modeloDetalhe_->tabela = d->tabela;
    modeloDetalhe_->setColumns(nomes, legendas);
    // The model is shared by all details, so the read-only set, the formats and the alignments are
    // emptied before being filled. Entries of an earlier table would otherwise apply to columns of
    // the same name.
    modeloDetalhe_->somenteLeitura.clear();
    for (const ColunaTabela& c : d->colunas)
        if (c.somenteLeitura)
            modeloDetalhe_->somenteLeitura.insert(c.nome);
    modeloDetalhe_->formatos.clear();
    modeloDetalhe_->esquerda.clear();
    for (const ColunaTabela& c : colunas.colunas) {
        if (!c.formato.isEmpty())
            modeloDetalhe_->formatos.insert(c.nome.toLower(), c.formato);
        if (c.esquerda)
            modeloDetalhe_->esquerda.insert(c.nome.toLower());
    }
    // Filled here for the row the detail opens on, without waiting for currentRowChanged to report
    // a move.
    if (!d->memo.isEmpty()) {
        const Field* f = Tabela.AuxGen.findField(d->memo);
        MemoAux1->setPlainText(f && !Tabela.AuxGen.isEmpty() ? f->asString() : QString());
    }
}

void TTabelasAdmin::BtIncluirAuxClick()
{
    Tabela.IncluirDetalhe();
    const DetalheTabela* d = DetalheDe(Tabela.NomeTabela());
    // An item with a memo starts with its text, so the memo is emptied of the previous item's and
    // gets the focus. Other details are typed straight into the grid.
    if (d && !d->memo.isEmpty()) {
        MemoAux1->clear();
        MemoAux1->setFocus();
    } else {
        DbgQuery->setFocus();
    }
}

void TTabelasAdmin::BtAlterarAuxClick()
{
    // An item already in insert or edit is left in that state; here the button just brings the
    // focus back to the grid.
    if (Tabela.AuxGen.active() && !Tabela.AuxGen.isEmpty() && Tabela.AuxGen.state() == Dataset::State::Browse)
        Tabela.AuxGen.edit();
    DbgQuery->setFocus();
}

void TTabelasAdmin::BtExcluirAuxClick()
{
    DbgQuery->setFocus();
    Tabela.ExcluirDetalhe();
}

void TTabelasAdmin::BtSalvarAuxClick()
{
    const DetalheTabela* d = DetalheDe(Tabela.NomeTabela());
    Dataset& a = Tabela.AuxGen;
    if (!d || !a.active())
        return;
    // The memo is not bound to the field, so its text must be passed on before GravarDetalhe runs.
    // A row in Browse cannot take it, and a memo that is not showing has nothing to give.
    if (!d->memo.isEmpty() && MemoAux1->isVisible() && a.state() != Dataset::State::Browse)
        if (Field* f = a.findField(d->memo))
            f->setValue(MemoAux1->toPlainText());
    // GravarDetalhe calls this with the name of the column it refuses. recNo counts from 1 and
    // model rows from 0, so record 3 is row 2; the max keeps a recNo of 0 at row 0.
    Tabela.GravarDetalhe([this](const QString& coluna) {
        // The user is sent to the column the refusal names.
        for (int i = 0; i < modeloDetalhe_->columnCount(); ++i)
            if (Tabela.AuxGen.field(modeloDetalhe_->fieldIndex(i))
                    .name()
                    .compare(coluna, Qt::CaseInsensitive) == 0)
                DbgQuery->setCurrentIndex(modeloDetalhe_->index(std::max(0, Tabela.AuxGen.recNo() - 1), i));
        DbgQuery->setFocus();
    });
    DbgQuery->setFocus();
}

void TTabelasAdmin::DbgQueryEnter()
{
    // Going into the detail grid saves a main row still being edited, so its items are not worked
    // on while that row is pending.
    const Dataset::State estado = Tabela.TabGen.state();
    if (estado == Dataset::State::Edit || estado == Dataset::State::Insert)
        GravarClick();
}

void TTabelasAdmin::DbgQueryTitleClick(int coluna)
{
    // Ordering by a title click is offered for the "ccustop" table alone; in other tables the
    // click does nothing.
    if (Tabela.NomeTabela() != "ccustop" || !Tabela.AuxGen.active())
        return;
    const int f = modeloDetalhe_->fieldIndex(coluna);
    if (f < 0 || f >= Tabela.AuxGen.fieldCount())
        return;
    // The order is set before the detail is reopened, and the clicked column is marked as the
    // title once the new list is in place.
    Tabela.OrdemDetalhe = Tabela.AuxGen.field(f).name();
    abrirDetalhe();
    modeloDetalhe_->colunaTitulo = coluna;
}

// Returns true when the key has been dealt with here, and false to leave it to the grid's own
// handling.
bool TTabelasAdmin::teclaDetalhe(QKeyEvent& tecla)
{
    Dataset& a = Tabela.AuxGen;
    if (!a.active())
        return false;
    switch (tecla.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        const QModelIndex atual = DbgQuery->currentIndex();
        // Enter walks along the row. With three columns it goes from 0 to 1 to 2, and at 2 it
        // saves and starts a new item.
        if (atual.column() < modeloDetalhe_->columnCount() - 1) {
            DbgQuery->setCurrentIndex(modeloDetalhe_->index(atual.row(), atual.column() + 1));
            return true;
        }
        // The last column saves the row and starts the next one where the insert gate allows.
        if (a.state() != Dataset::State::Browse)
            BtSalvarAuxClick();
        if (BtIncluirAux->isEnabled())
            BtIncluirAuxClick();
        DbgQuery->setCurrentIndex(modeloDetalhe_->index(std::max(0, a.recNo() - 1), 0));
        return true;
    }
    case Qt::Key_Up:
        // On a new item the Up key gives the item up instead of moving. In any other state the
        // grid moves as usual.
        if (a.state() != Dataset::State::Insert)
            return false;
        a.cancel();
        return true;
    case Qt::Key_Insert:
        // The key counts as handled even without the insert right, so the grid does not act on it.
        if (BtIncluirAux->isEnabled())
            BtIncluirAuxClick();
        return true;
    case Qt::Key_F3:
        return TeclaF3Detalhe();
    default:
        return false;
    }
}

bool TTabelasAdmin::TeclaF3Detalhe()
{
    Dataset& a = Tabela.AuxGen;
    if (!a.active() || !modeloDetalhe_)
        return false;
    const int f = modeloDetalhe_->fieldIndex(DbgQuery->currentIndex().column());
    if (f < 0 || f >= a.fieldCount())
        return false;
    const QString campo = a.field(f).name().toLower();
    // Detail lookups are registered under "detalhe " plus the main table's name, such as "detalhe
    // ccustop", with the column in lower case. A column without a lookup returns false and the key
    // goes on.
    const ConsultaF3Tabela* consulta = ConsultaF3De("detalhe " + Tabela.NomeTabela(), campo);
    if (!consulta)
        return false;
    // Abort must not return to the code after it: the last refusal below is followed directly by
    // a.edit(), which would then run without the right.
    const auto recusar = [&](const QString& texto) {
        MostrarMensagem(texto, "Atenção", "ERRO", {.foco = DbgQuery});
        Abort();
    };
    if (!BtAlterarAux->isEnabled() && a.state() == Dataset::State::Edit)
        recusar("você não tem direito a alterar essa tabela !!!");
    if (!BtIncluirAux->isEnabled() && a.state() == Dataset::State::Insert)
        recusar("você não tem direito a incluir nessa tabela !!!");
    // With no item there is nothing to fill, so the key is taken without opening the lookup.
    if (a.isEmpty() && a.state() == Dataset::State::Browse)
        return true;
    if (a.state() == Dataset::State::Browse) {
        if (!BtAlterarAux->isEnabled())
            recusar("você não tem direito a alterar essa tabela !!!");
        a.edit();
    }
    // Prepared once the row is in edit or insert, because the lookup writes its choice into this
    // same row.
    const ConsultaF3Pronta p = PrepararConsultaF3(*consulta, a);
    const QString destino = consulta->destino.isEmpty() ? campo : consulta->destino;
    // value() gives an empty text for a column the lookup does not have. With three columns the
    // fourth is blank and gets width 0; with four it gets 80. Without a right in the lookup, both
    // right arguments are left empty.
    AbrirAjudaF3(p.alvo, p.conexao, p.colunas.value(0), p.colunas.value(1), p.colunas.value(2),
                 consulta->titulo, 250, 120, 120, 500, CampoAlvo{&a, destino}, p.retorno, p.condicao, nullptr,
                 {}, true, consulta->direito.isEmpty() ? QString() : p.alvo.toLower(), consulta->direito,
                 p.colunas.value(3), p.colunas.size() > 3 ? 80 : 0);
    // An account brings its chart id along.
    const QString conta = Tabela.NomeTabela() == "ccustop" && campo == "secundario"
                              ? a.fieldByName(campo).asString()
                              : QString();
    // The chosen text in "secundario" is matched with descricao in ccustos, and id_planoconta from
    // there goes into the item. An empty account leaves the id as it was.
    if (!conta.isEmpty())
        if (Field* id = a.findField("id_planoconta"))
            id->setValue(BuscarCampo("ccustos", a.connection(), "descricao", conta, "id_planoconta"));
    DbgQuery->setFocus();
    return true;
}

void TTabelasAdmin::DbgQueryDblClick()
{
    TeclaF3Detalhe();
}

void TTabelasAdmin::ImagemFastSelectItem(int numero)
{
    const DescricaoTabela* d = Tabela.Descricao();
    Dataset& t = Tabela.TabGen;
    Field* f = d && !d->campoImagemFast.isEmpty() && !t.isEmpty() ? t.findField(d->campoImagemFast) : nullptr;
    if (!f)
        return;
    // Choosing the picture the row has asks nothing; a row that keeps none has no picture, not
    // the first one.
    const bool semImagem = f->isNull() || f->asString().trimmed().isEmpty();
    // A row holding 4 returns here on a click on 4. A row with no picture goes on to the question
    // even on a click on 0, which an empty field read as a number could seem to match.
    if (!semImagem && f->asInteger() == numero)
        return;
    const QString deste = Tabela.NomeTabela() == "kit" ? "kit" : "produto";
    // Any answer other than "SIM" leaves the row untouched; it has not been put into edit yet.
    if (MostrarMensagem(NomeUsuario + ", deseja alterar a imagem do fast food deste " + deste + " ?",
                        "Responda-me", "?") != "SIM")
        return;
    if (t.state() == Dataset::State::Browse)
        Tabela.Alterar();
    f->setAsInteger(numero);
    GravarClick();
    ColocaImagem(QString::number(numero));
}

void TTabelasAdmin::ColocaImagem(const QString& numero)
{
    bool ok = false;
    const int n = numero.toInt(&ok);
    // "7" shows picture 7 with the hint "007". An empty text, -1 or a number past the end of the
    // list shows the no-picture icon and clears the hint.
    if (ok && n >= 0 && n < ImgGrupoFood.size()) {
        ImagemFastAtual->setIcon(QIcon(QPixmap::fromImage(ImgGrupoFood.at(n))));
        ImagemFastAtual->setToolTip(numero.rightJustified(3, '0'));
    } else {
        ImagemFastAtual->setIcon(QIcon(CaminhoSistema("bmp/naofumante.bmp")));
        ImagemFastAtual->setToolTip({});
    }
}

void TTabelasAdmin::BtLimparImagemClick()
{
    const DescricaoTabela* d = Tabela.Descricao();
    if (Field* f = campoParaAlterar(d ? d->campoImagemFast : QString())) {
        // -1 is stored as the mark for no picture, because 0 is a valid position in the list.
        // ColocaImagem treats any negative number as none.
        f->setAsInteger(-1);
        GravarClick();
        ColocaImagem(QStringLiteral("-1"));
    }
}

void TTabelasAdmin::BtAlterarImagemClick()
{
    // The group pictures' editor comes with the stock tables; without it the user is told.
    if (!AbrirEditorTabela("EditarImgGrupoFastFood", "M"))
        FuncaoIndisponivel("TTabelasAdmin.EditarImgGrupoFastFood");
    // The list is built again after either outcome, so pictures changed in the editor are shown at
    // once and ImgGrupoFood matches them.
    MontaImagemGrupoFast(ImgGrupoFood, ImagemFast);
}
