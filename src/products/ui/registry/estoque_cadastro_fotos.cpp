// The picture tabs of the product registry ("5 - Foto", "Tablet", "8 - Tarvel") and the
// food-service fields of "8 - Tarvel".
#include "products/ui/registry/estoque_cadastro.h"

#include "products/pictures/fotos_produto.h"
#include "products/ui/pictures/mkt_filme.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/services/janelas_registradas.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "widgets/figuras_fast_food.h"
#include "widgets/tools/qv_foto.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <limits>

namespace {

const char* const AvisoFotoNoBanco =
    " Importante entender que colocar a imagem no banco de dados deixa ele muito pesado então se tiver "
    "muitas "
    "fotos pra colocar é melhor usar a opção do caminho da foto no servidor, nesse caso deve ser mapeado uma "
    "unidade e uma pasta no servidor.";

const QStringList TiposImpressoraGourmet = {"",
                                            "Bematech - MP20MI",
                                            "Bematech - MP2100TH",
                                            "Bematech - MP2500TH",
                                            "Bematech - MP4000TH",
                                            "Bematech - MP4200TH",
                                            "Cartão de crédito",
                                            "Elgin",
                                            "EPSON TM-T20",
                                            "EPSON TM-T81",
                                            "Genérica",
                                            "Lx 300",
                                            "Procomp",
                                            "Procomp DOS"};

QLabel* QuadroFotoProduto(QWidget* pai, const char* nome, const QString& dica, int lado)
{
    auto* l = new QLabel(pai);
    l->setObjectName(nome);
    l->setToolTip(dica);
    l->setFixedSize(lado, lado);
    l->setFrameShape(QFrame::Box);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

QPushButton* BotaoFotoProduto(QWidget* pai, const char* nome, const QString& legenda,
                              const QString& dica = {})
{
    auto* b = new QPushButton(legenda, pai);
    b->setObjectName(nome);
    b->setToolTip(dica.isEmpty() ? legenda : dica);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

void MostrarImagemProduto(QLabel* quadro, const QImage& imagem)
{
    if (imagem.isNull())
        quadro->clear();
    else
        quadro->setPixmap(
            QPixmap::fromImage(imagem.scaled(quadro->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// The picture columns of one product, for tabs 5 and "Tablet".
bool AbrirImagemProdutoFoto(Dataset& imagem, const QString& recno)
{
    return AbrirSql(imagem, &QvDbGlobal().Rede,
                    "select recno,empresa,precovenda,fotoproduto,localfotoproduto,codigo,descricao,unidade,"
                    "codigofornecedor,saldo,codimgtablet,imgtablet from estoque where recno=" +
                        ColocarAspas(recno));
}

} // namespace

void TEstoqueCadastro::montarFotos()
{
    caminhoFoto_ = PrimeiroCampoSql("select CaminhoFotoEstoque from configgeral limit 1", nullptr).trimmed();
    Dataset* const e = &principal();
    const auto recno = [e] { return e->fieldByName("recno").asString(); };
    // Every picture command works on the stored product: a pending change is saved first.
    const auto produtoPronto = [this, e] {
        if (!e->active() || e->isEmpty())
            return false;
        if (e->state() != Dataset::State::Browse)
            GravarClick();
        return e->state() == Dataset::State::Browse;
    };
    const auto reler = [this, e, recno] {
        const QString r = recno();
        e->refresh();
        e->locate({"recno"}, {r});
        MostrarFotos();
    };

    // Tab "5 - Foto": the picture kept in the database and the one kept as a file.
    auto* foto = new QGridLayout(AreaFoto);
    auto* memo = new QPlainTextEdit(QString::fromUtf8(AvisoFotoNoBanco), AreaFoto);
    memo->setObjectName("MemoFoto");
    memo->setReadOnly(true);
    memo->setMaximumHeight(60);
    foto->addWidget(memo, 0, 0, 1, 4);
    auto* imLogo = QuadroFotoProduto(AreaFoto, "ImLogo", "Fotografia", 200);
    auto* imFotoProduto =
        BotaoFotoProduto(AreaFoto, "ImFotoProduto", {}, "Click para ver a foto em tamanho maior");
    imFotoProduto->setFlat(true);
    imFotoProduto->setIconSize(QSize(200, 200));
    imFotoProduto->setFixedSize(210, 210);
    foto->addWidget(imLogo, 1, 0);
    foto->addWidget(imFotoProduto, 1, 2);
    auto* botoesBanco = new QVBoxLayout;
    auto* botoesArquivo = new QVBoxLayout;
    foto->addLayout(botoesBanco, 1, 1);
    foto->addLayout(botoesArquivo, 1, 3);
    auto* adicionar = BotaoFotoProduto(AreaFoto, "AdicionarImagem", "Colar",
                                       "Capturar Foto de Área de Transferência / Câmera");
    auto* limpar = BotaoFotoProduto(AreaFoto, "LimparImagem", "Apagar Foto");
    auto* capturar = BotaoFotoProduto(AreaFoto, "CapturarFoto", "Pegar Foto de Arquivo");
    for (QPushButton* b : {adicionar, limpar, capturar})
        botoesBanco->addWidget(b);
    auto* locArq =
        BotaoFotoProduto(AreaFoto, "ImLocArq", "Colar", "Capturar Imagem da área de Transferência");
    auto* localFoto = BotaoFotoProduto(AreaFoto, "ImLocalFoto", "Localizar Imagens");
    auto* locLimpar = BotaoFotoProduto(AreaFoto, "ImLocLimpar", "Apagar Foto");
    for (QPushButton* b : {locArq, localFoto, locLimpar})
        botoesArquivo->addWidget(b);
    auto* localEdit = new QLineEdit(AreaFoto);
    localEdit->setObjectName("DbLocalFoto");
    localEdit->setReadOnly(true);
    localEdit->setToolTip("Local onde está o arquivo da Foto do Produto");
    localEdit->installEventFilter(this);
    foto->addWidget(new QLabel("Local onde está o arquivo da Foto do Produto", AreaFoto), 2, 0);
    foto->addWidget(localEdit, 2, 1, 1, 3);

    connect(adicionar, &QPushButton::clicked, this, [=, this] {
        if (!produtoPronto())
            return;
        const QImage colada = QGuiApplication::clipboard()->image();
        if (colada.isNull()) {
            MostrarMensagem(NomeUsuario + ", não existe imagem na área de transferência !!!", "Atenção",
                            "OK");
            return;
        }
        // A pasted picture is kept as it is: the database way has no size limit.
        constexpr int semLimite = std::numeric_limits<int>::max();
        GravarFotoBanco(recno(), "fotoproduto", colada, semLimite, semLimite);
        reler();
    });
    connect(limpar, &QPushButton::clicked, this, [=, this] {
        if (produtoPronto() && ApagarFotoBanco(recno(), "fotoproduto"))
            reler();
    });
    connect(capturar, &QPushButton::clicked, this, [=, this] {
        if (!produtoPronto())
            return;
        mostrarFotoProduto();
        TFrmQvFoto dialogo(this);
        if (dialogo.SalvarFotoBanco(this, Qt::WindowMaximized, &arquivos().EstoqueImagem, "fotoproduto", 400,
                                    400, {}, false))
            reler();
    });
    connect(locArq, &QPushButton::clicked, this, [=, this] {
        const QImage colada = QGuiApplication::clipboard()->image();
        if (!produtoPronto() || colada.isNull())
            return;
        const QString caminho = CaminhoFotoColada(caminhoFoto_, e->fieldByName("empresa").asString(),
                                                  e->fieldByName("codigo").asString());
        if (GravarFotoArquivo(recno(), colada, caminho))
            reler();
    });
    connect(localFoto, &QPushButton::clicked, this, [=, this] {
        if (!produtoPronto())
            return;
        const QString r = recno();
        TFrmQvFoto dialogo(this);
        if (!dialogo.SalvarFotoHD(this, Qt::WindowMaximized, r, 0, 0, CaminhoSistema("foto"))) {
            MostrarMensagem(NomeUsuario + ", imagem não foi definida !!!", "Atenção", "ERRO",
                            {.foco = DbgPrincipal});
            return;
        }
        if (DefinirCaminhoFoto(r, CaminhoFotoEscolhida(r)))
            reler();
    });
    connect(locLimpar, &QPushButton::clicked, this, [=, this] {
        if (produtoPronto() &&
            ApagarCaminhoFoto(e->fieldByName("empresa").asString(), e->fieldByName("codigo").asString(),
                              BtEditar->isEnabled(), localEdit))
            reler();
    });
    connect(imFotoProduto, &QPushButton::clicked, this, [imFotoProduto] {
        const QImage imagem = imFotoProduto->property("foto").value<QImage>();
        if (!imagem.isNull())
            TMktFilme::MostrarFoto(imagem, imFotoProduto->property("descricao").toString());
    });

    // Tab "Tablet": the small picture the tablet shows.
    auto* tablet = new QGridLayout(AreaTablet);
    tablet->addWidget(QuadroFotoProduto(AreaTablet, "ImTablet", "Foto que deve aparecer no tablet", 80), 0, 0,
                      2, 1);
    auto* capturarTablet = BotaoFotoProduto(AreaTablet, "CapturarFoto1", "Pegar Foto de Arquivo");
    auto* limparTablet = BotaoFotoProduto(AreaTablet, "LimparImagem1", "Apagar Foto");
    tablet->addWidget(capturarTablet, 0, 1);
    tablet->addWidget(limparTablet, 1, 1);
    connect(capturarTablet, &QPushButton::clicked, this, [=, this] {
        if (!produtoPronto())
            return;
        mostrarFotoTablet();
        TFrmQvFoto dialogo(this);
        if (dialogo.SalvarFotoBanco(this, Qt::WindowMaximized, &arquivos().EstoqueImagem, "imgtablet", 80, 80,
                                    {}, false))
            reler();
    });
    connect(limparTablet, &QPushButton::clicked, this, [=, this] {
        if (produtoPronto() && ApagarFotoBanco(recno(), "imgtablet"))
            reler();
    });

    // Tab "8 - Tarvel": the kitchen printers, the printer kind, the two options and the
    // fast-food picture.
    auto* pagina = paginas_.value("PgTarvel");
    auto* grade = static_cast<QGridLayout*>(pagina->layout());
    const auto trocar = [&](const char* coluna, QWidget* novo) {
        QLineEdit* edit = campo(coluna);
        if (!edit)
            return false;
        int linha = 0, col = 0, linhas = 0, cols = 0;
        grade->getItemPosition(grade->indexOf(edit), &linha, &col, &linhas, &cols);
        edit->hide();
        grade->addWidget(novo, linha, col);
        return true;
    };
    const auto combo = [&](const char* coluna, const char* nome, const QStringList& itens, bool editavel) {
        auto* c = new QComboBox(pagina);
        c->setObjectName(nome);
        c->setEditable(editavel);
        c->addItems(itens);
        if (!trocar(coluna, c)) {
            delete c;
            return;
        }
        const QString nomeCampo = coluna;
        connect(c, &QComboBox::activated, this, [this, c, nomeCampo](int) {
            if (PedirEdicao())
                principal().fieldByName(nomeCampo).setAsString(c->currentText().trimmed());
        });
        observarPrincipal(c, [this, c, nomeCampo](const DatasetChange&) {
            const QString valor = principal().active() && !principal().isEmpty()
                                      ? principal().fieldByName(nomeCampo).asString()
                                      : QString();
            const int i = c->findText(valor.trimmed().isEmpty() ? QString(4, ' ') : valor);
            if (i >= 0 || !c->isEditable())
                c->setCurrentIndex(i);
            else
                c->setEditText(valor);
        });
    };
    // The printers of this machine, after an item of four blanks for "none".
    const QStringList impressoras = QStringList{QString(4, ' ')} + QPrinterInfo::availablePrinterNames();
    combo("impressoragourmet", "DbImpressora", impressoras, true);
    combo("impressoragourmetrede", "DbImpressoraRede", impressoras, true);
    combo("impressoragourmetpapel", "CbPreConta", TiposImpressoraGourmet, false);
    const auto marca = [&](const char* coluna, const char* nome) {
        auto* c = new QCheckBox(pagina);
        c->setObjectName(nome);
        if (!trocar(coluna, c)) {
            delete c;
            return;
        }
        const QString nomeCampo = coluna;
        connect(c, &QCheckBox::clicked, this, [this, c, nomeCampo](bool marcado) {
            if (PedirEdicao())
                principal().fieldByName(nomeCampo).setAsString(marcado ? "S" : "N");
            else
                c->setChecked(!marcado);
        });
        observarPrincipal(c, [this, c, nomeCampo](const DatasetChange&) {
            c->setChecked(principal().active() && !principal().isEmpty() &&
                          principal().fieldByName(nomeCampo).asString() == "S");
        });
    };
    marca("imprimeprecocozinha", "DbImprimePrecoCozinha");
    marca("tarvelimpticket", "DbTarvelImpTicket");

    auto* fast = new QGridLayout(AreaTarvel);
    fast->addWidget(new QLabel(" Imagem Fast Food ", AreaTarvel), 0, 0, 1, 3);
    auto* atual = BotaoFotoProduto(AreaTarvel, "ImagemFastAtual", "Imagem Atual");
    atual->setIconSize(QSize(64, 64));
    auto* lista = new QListWidget(AreaTarvel);
    lista->setObjectName("ImagemFast");
    lista->setViewMode(QListView::IconMode);
    lista->setIconSize(QSize(48, 48));
    auto* incluir = BotaoFotoProduto(AreaTarvel, "NewIncluir", "Incluir nova imagem");
    auto* alterar = BotaoFotoProduto(AreaTarvel, "BtAlterarImagem", "Alterar imagem");
    auto* limparFast = BotaoFotoProduto(AreaTarvel, "NewLimpa", "Limpar Imagem");
    fast->addWidget(atual, 1, 0);
    fast->addWidget(lista, 1, 1, 3, 1);
    fast->addWidget(incluir, 1, 2);
    fast->addWidget(alterar, 2, 2);
    fast->addWidget(limparFast, 3, 2);
    // The food pictures are kept on the auxiliary-table screen, which registers its editor.
    for (QPushButton* b : {incluir, alterar})
        connect(b, &QPushButton::clicked, this,
                [] { AbrirJanela("TTabelasAdmin.EditarImgFastFood", "Imagens do fast food"); });
    connect(limparFast, &QPushButton::clicked, this, [=, this] {
        if (!produtoPronto() || !DefinirImagemFast(recno(), -1))
            return;
        reler();
        atual->setIcon(QIcon(CaminhoSistema("bmp/naofumante.bmp")));
    });
    // A picture is chosen by selecting it, with the mouse or the keyboard; a list emptied or
    // built again selects nothing and asks nothing.
    connect(lista, &QListWidget::itemSelectionChanged, this, [=, this] {
        const QList<QListWidgetItem*> escolhidos = lista->selectedItems();
        if (escolhidos.isEmpty())
            return;
        const int posicao = escolhidos.first()->text().toInt();
        if (!produtoPronto() || e->fieldByName("imfast").asInteger() == posicao ||
            MostrarMensagem(NomeUsuario + ", deseja alterar a imagem do fast food deste produto ?",
                            "Responda-me", "?") != "SIM")
            return;
        if (DefinirImagemFast(recno(), posicao))
            reler();
    });
    // The list is built again each time the tab is shown: pictures may have been added meanwhile.
    connect(Pagina, &QTabWidget::currentChanged, this, [this, lista](int) {
        if (Pagina->currentWidget() != paginas_.value("PgTarvel"))
            return;
        MontaImagemFast(imgFood_);
        lista->clear();
        for (int i = 0; i < imgFood_.size(); ++i)
            new QListWidgetItem(QIcon(QPixmap::fromImage(imgFood_[i])), QString::number(i), lista);
        mostrarImagemFast();
    });
}

bool TEstoqueCadastro::produtoGravadoParaFoto(const QString& mensagem)
{
    Dataset& e = principal();
    if (e.active() && !e.isEmpty() && e.state() != Dataset::State::Insert &&
        !e.fieldByName("recno").asString().isEmpty())
        return true;
    Pagina->setCurrentIndex(0);
    MostrarMensagem(NomeUsuario + mensagem, "Atenção", "ERRO");
    DbgPrincipal->setFocus();
    return false;
}

void TEstoqueCadastro::MostrarFotos()
{
    QWidget* aba = Pagina->currentWidget();
    if (aba == paginas_.value("PgFoto")) {
        if (produtoGravadoParaFoto(", Necessário Incluir ou Gravar o Registro antes Acessar essa Aba !!!"))
            mostrarFotoProduto();
    } else if (aba == paginas_.value("PgTablet")) {
        if (produtoGravadoParaFoto(", Necessário Incluir ou Gravar o registro antes acessar essa aba !!!"))
            mostrarFotoTablet();
    } else if (aba == paginas_.value("PgTarvel")) {
        mostrarImagemFast();
    }
}

void TEstoqueCadastro::mostrarFotoProduto()
{
    Dataset& imagem = arquivos().EstoqueImagem;
    if (!AbrirImagemProdutoFoto(imagem, principal().fieldByName("recno").asString()))
        return;
    MostrarImagemProduto(AreaFoto->findChild<QLabel*>("ImLogo"),
                         QImage::fromData(imagem.fieldByName("fotoproduto").asBytes()));
    const QString local = imagem.fieldByName("localfotoproduto").asString();
    AreaFoto->findChild<QLineEdit*>("DbLocalFoto")->setText(local);
    auto* botao = AreaFoto->findChild<QPushButton*>("ImFotoProduto");
    const QImage arquivo = CarregarFotoProduto(local, imagem.fieldByName("empresa").asString(),
                                               imagem.fieldByName("codigo").asString());
    botao->setProperty("descricao", imagem.fieldByName("descricao").asString());
    botao->setProperty("foto", arquivo);
    botao->setIcon(arquivo.isNull() ? QIcon() : QIcon(QPixmap::fromImage(arquivo)));
}

void TEstoqueCadastro::mostrarFotoTablet()
{
    Dataset& imagem = arquivos().EstoqueImagem;
    if (!AbrirImagemProdutoFoto(imagem, principal().fieldByName("recno").asString()))
        return;
    MostrarImagemProduto(AreaTablet->findChild<QLabel*>("ImTablet"),
                         QImage::fromData(imagem.fieldByName("imgtablet").asBytes()));
}

void TEstoqueCadastro::mostrarImagemFast()
{
    auto* atual = AreaTarvel->findChild<QPushButton*>("ImagemFastAtual");
    Dataset& e = principal();
    const int posicao = e.active() && !e.isEmpty() && !e.fieldByName("imfast").isNull()
                            ? e.fieldByName("imfast").asInteger()
                            : -1;
    atual->setProperty("posicao", posicao);
    atual->setIcon(posicao >= 0 && posicao < imgFood_.size() ? QIcon(QPixmap::fromImage(imgFood_[posicao]))
                                                             : QIcon());
    // The list's selection belongs to the product shown: another product (or this one after a
    // choice) starts with none, so any picture can be chosen for it.
    if (auto* lista = AreaTarvel->findChild<QListWidget*>("ImagemFast"))
        lista->clearSelection();
}
