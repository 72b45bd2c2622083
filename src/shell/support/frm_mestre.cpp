#include "shell/support/frm_mestre.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/net/internet.h"
#include "core/net/servicos_rede.h"
#include "core/services/mensagem.h"
#include "core/services/progresso.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset_model.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "platform/ui/dialog_service.h"
#include "widgets/screen_helpers.h"
#include "widgets/window_helpers.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QUrl>

namespace {
// Rows of an even record number on pale yellow; the focused selected cell yellow with black text.
class CoresLinhas : public QStyledItemDelegate
{
public:
    CoresLinhas(Dataset& dados, QObject* parent) : QStyledItemDelegate(parent), dados_(dados) {}
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override
    {
        QStyledItemDelegate::initStyleOption(opcao, indice);
        const int coluna = dados_.findField("recno") ? dados_.fieldByName("recno").index() : -1;
        const auto recno = coluna >= 0 ? dados_.rawAt(indice.row(), coluna) : std::nullopt;
        if (recno && recno->toLongLong() % 2 == 0)
            opcao->backgroundBrush = QColor(255, 255, 170);
        if ((opcao->state & QStyle::State_Selected) && (opcao->state & QStyle::State_HasFocus)) {
            opcao->backgroundBrush = QColor(255, 255, 0);
            opcao->palette.setColor(QPalette::HighlightedText, Qt::black);
            opcao->palette.setColor(QPalette::Highlight, QColor(255, 255, 0));
        }
    }

private:
    Dataset& dados_;
};
} // namespace

std::function<bool(const QUrl&)> TFrmMestre::AbridorEndereco = [](const QUrl& url) {
    return QDesktopServices::openUrl(url);
};

TFrmMestre::TFrmMestre(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName("TFrmMestre");
    auto* grade = new QGridLayout(this);
    grade->addWidget(new QLabel("Escolha um Módulo para assistir as aulas", this), 0, 0);
    CbModulo = new QComboBox(this);
    CbModulo->setObjectName("CbModulo");
    grade->addWidget(CbModulo, 0, 1);
    LbAulas = new QLabel(this);
    LbAulas->setObjectName("LbAulas");
    grade->addWidget(LbAulas, 1, 0, 1, 2);
    DbgGeral = new ctrlTDBGrid(this);
    DbgGeral->setObjectName("DbgGeral");
    DbgGeral->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbgGeral->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbgGeral->setItemDelegate(new CoresLinhas(VideoAula, DbgGeral));
    grade->addWidget(DbgGeral, 2, 0, 1, 2);
    DbTitulo = new QLineEdit(this);
    DbTitulo->setObjectName("DbTitulo");
    DbTitulo->setMaxLength(100);
    grade->addWidget(new QLabel("Título", this), 3, 0);
    grade->addWidget(DbTitulo, 3, 1);
    DbLocal = new QLineEdit(this);
    DbLocal->setObjectName("DbLocal");
    DbLocal->setMaxLength(200);
    grade->addWidget(new QLabel("Local", this), 4, 0);
    grade->addWidget(DbLocal, 4, 1);
    DbModulo = new QLineEdit(this);
    DbModulo->setObjectName("DbModulo");
    DbModulo->setMaxLength(50);
    grade->addWidget(DbModulo, 5, 1);
    MemoDescricao = new QPlainTextEdit(this);
    MemoDescricao->setObjectName("MemoDescricao");
    grade->addWidget(MemoDescricao, 6, 0, 1, 2);
    auto* botoes = new QHBoxLayout;
    BtIncluir = new QPushButton("Incluir", this);
    BtCancelar = new QPushButton("Cance&Lar", this);
    BtGravar = new QPushButton("&Salvar", this);
    BtExcluir = new QPushButton("&Excluir", this);
    BtPlay = new QPushButton("Tocar", this);
    BtSaida = new QPushButton("Sair (esc)", this);
    for (QPushButton* b : {BtIncluir, BtCancelar, BtGravar, BtExcluir, BtPlay, BtSaida}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    grade->addLayout(botoes, 7, 0, 1, 2);
    connect(BtIncluir, &QPushButton::clicked, this, &TFrmMestre::BtIncluirClick);
    connect(BtCancelar, &QPushButton::clicked, this, &TFrmMestre::BtCancelarClick);
    connect(BtGravar, &QPushButton::clicked, this, &TFrmMestre::BtGravarClick);
    connect(BtExcluir, &QPushButton::clicked, this, &TFrmMestre::BtExcluirClick);
    connect(BtPlay, &QPushButton::clicked, this, &TFrmMestre::BtPlayClick);
    connect(BtSaida, &QPushButton::clicked, this, &QDialog::close);
    FormCreate();
}

TFrmMestre::~TFrmMestre()
{
    DbgGeral->setModel(nullptr);
    modelo_.reset();
    VideoAula.close();
    QvDbGlobal().Net.disconnect();
}

void TFrmMestre::desligarEdicao()
{
    edicao_ = false;
    for (QWidget* w : {static_cast<QWidget*>(BtIncluir), static_cast<QWidget*>(BtExcluir),
                       static_cast<QWidget*>(BtCancelar), static_cast<QWidget*>(BtGravar),
                       static_cast<QWidget*>(DbModulo)})
        w->hide();
    DbTitulo->setReadOnly(true);
    DbLocal->setReadOnly(true);
    MemoDescricao->setReadOnly(true);
}

void TFrmMestre::FormCreate()
{
    if (!TestarInternet(true)) {
        MostrarMensagem(NomeUsuario + ", não é possível acessar as vídeo aulas pois " +
                            "seu dispositivo não está conectado a internet !!!",
                        "Atenção", "OK", {.cor = Vermelho});
        return;
    }
    Connection& net = QvDbGlobal().Net;
    const ServicosRede& s = Servicos();
    net.disconnect();
    net.database = s.bancoVideoAula;
    if (!EstadoVariaveis().NomeModulo.contains("Zuzuverida")) {
        net.hostName = s.hostVideoAula.isEmpty() ? s.hostNuvem : s.hostVideoAula;
        net.port = s.portaNuvem;
        net.user = s.usuarioVideoAula;
        net.password = s.senhaVideoAula;
        CbModulo->clear();
        Dataset q;
        if (AbrirSql(q, &net, "select modulo from videoaula group by modulo"))
            for (q.first(); !q.eof(); q.next())
                CbModulo->addItem(q.fieldByName("modulo").asString());
        desligarEdicao();
    } else {
        CbModulo->clear();
        CbModulo->addItems({"estoque", "utilidades"});
        const Connection& google = QvDbGlobal().Google;
        const Connection& rede = QvDbGlobal().Rede;
        net.hostName = google.hostName;
        net.port = google.port;
        net.user = rede.user;
        net.password = rede.password;
        if (!Servicos().equipeVideoAula.contains(NomeUsuario))
            desligarEdicao();
    }
    connect(CbModulo, &QComboBox::currentIndexChanged, this, &TFrmMestre::CbModuloChange);
    connect(DbgGeral->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFrmMestre::MontaIndice);
    AjustarTela(this);
    // Enter in the list and in the address box follows the window's own order, not the next control.
    for (QWidget* w :
         {static_cast<QWidget*>(this), static_cast<QWidget*>(DbgGeral), static_cast<QWidget*>(DbLocal)})
        w->setProperty("enterProprio", true);
    setWindowTitle(" Você está conectado ao servidor aerovo da Nivaro na Google");
    criada_ = true;
    if (CbModulo->count() > 0) {
        CbModulo->setCurrentIndex(0);
        CbModuloChange();
    }
}

void TFrmMestre::AbrirVideoAulas(QWidget* parent)
{
    TFrmMestre janela(parent);
    if (janela.criada())
        ExecModal(janela);
}

void TFrmMestre::listar(const QString& ordem)
{
    DbgGeral->setModel(nullptr);
    modelo_.reset();
    AbrirSql(VideoAula, &QvDbGlobal().Net,
             "select * from videoaula where modulo=" + ColocarAspas(CbModulo->currentText()) + " order by " +
                 ordem);
    modelo_ = std::make_unique<DatasetModel>(VideoAula);
    modelo_->setColumns({"datahora", "titulo"}, {"Data hora atualizado", "Título da vídeo aula"});
    DbgGeral->setModel(modelo_.get());
    connect(DbgGeral->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual) {
                if (atual.isValid() && VideoAula.active()) {
                    VideoAula.setRecNo(atual.row() + 1);
                    mostrarAtual();
                }
            });
    LbAulas->setText("Vídeo aula = " + QString::number(VideoAula.active() ? VideoAula.recordCount() : 0));
    DefinirTela();
    if (VideoAula.active() && !VideoAula.isEmpty())
        VideoAula.first();
    mostrarAtual();
}

void TFrmMestre::mostrarAtual()
{
    const bool linha = VideoAula.active() && !VideoAula.isEmpty();
    DbTitulo->setText(linha ? VideoAula.fieldByName("titulo").asString() : QString());
    DbLocal->setText(linha ? VideoAula.fieldByName("localweb").asString() : QString());
    DbModulo->setText(linha ? VideoAula.fieldByName("modulo").asString() : QString());
    MemoDescricao->setPlainText(linha ? VideoAula.fieldByName("resumo").asString() : QString());
}

void TFrmMestre::CbModuloChange()
{
    incluindo_ = false;
    listar("datahora desc");
    FormatarTitulosGrade(DbgGeral, QColor(128, 0, 0), Qt::white, 0);
}

void TFrmMestre::MontaIndice(int coluna)
{
    const QString campo = coluna == 0 ? "datahora" : "titulo";
    listar(campo);
    FormatarTitulosGrade(DbgGeral, QColor(128, 0, 0), Qt::white, coluna);
}

void TFrmMestre::DefinirTela()
{
    const int largura = width();
    DbgGeral->setColumnWidth(0, largura * 20 / 100);
    DbgGeral->setColumnWidth(1, largura * 70 / 100);
}

void TFrmMestre::BtPlayClick()
{
    if (!VideoAula.active() || VideoAula.isEmpty())
        return;
    const QString endereco = VideoAula.fieldByName("localweb").asString().trimmed();
    if (endereco.isEmpty())
        return;
    // Only a web address is handed to the desktop: a lesson row never starts a program.
    const QUrl url(endereco, QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != "http" && url.scheme() != "https")) {
        MostrarMensagem(NomeUsuario + ", o local da vídeo aula (" + endereco +
                            ") não é um endereço da web (http ou https) !!!",
                        "Atenção", "OK", {.cor = Vermelho});
        return;
    }
    MostrarAlerta("Um momento enquanto conecto com YouTube...", 5);
    showMinimized();
    AbridorEndereco(url);
}

void TFrmMestre::BtIncluirClick()
{
    if (!edicao_ || !VideoAula.active())
        return;
    DbgGeral->setFocus();
    VideoAula.append();
    VideoAula.fieldByName("modulo").setAsString(CbModulo->currentText());
    VideoAula.fieldByName("datahora").setAsString(DataHoraServidorTexto);
    incluindo_ = true;
    mostrarAtual();
    DbModulo->setText(CbModulo->currentText());
}

void TFrmMestre::BtGravarClick()
{
    if (!edicao_ || !VideoAula.active())
        return;
    if (VideoAula.state() == Dataset::State::Browse) {
        if (VideoAula.isEmpty())
            return;
        VideoAula.edit();
    }
    VideoAula.fieldByName("titulo").setAsString(DbTitulo->text());
    VideoAula.fieldByName("localweb").setAsString(DbLocal->text());
    VideoAula.fieldByName("resumo").setAsString(MemoDescricao->toPlainText());
    if (!DbModulo->text().isEmpty())
        VideoAula.fieldByName("modulo").setAsString(DbModulo->text());
    VideoAula.post();
    VideoAula.applyUpdates();
    incluindo_ = false;
}

void TFrmMestre::BtCancelarClick()
{
    if (!VideoAula.active())
        return;
    VideoAula.cancel();
    incluindo_ = false;
    mostrarAtual();
}

void TFrmMestre::BtExcluirClick()
{
    if (!VideoAula.active() || VideoAula.isEmpty()) {
        MostrarMensagem(NomeUsuario + ", não existem dados para excluir !!!", "Atenção", "OK",
                        {.cor = Vermelho});
        DbgGeral->setFocus();
        return;
    }
    if (MostrarMensagem(NomeUsuario + ", deseja excluir a vídeo aula  [" +
                            VideoAula.fieldByName("titulo").asString() + "] ?",
                        "Responda-me", "?", {.cor = Amarelo, .padrao = "SIM"}) == "SIM") {
        VideoAula.remove();
        VideoAula.applyUpdates();
        LbAulas->setText("Vídeo aula = " + QString::number(VideoAula.recordCount()));
        mostrarAtual();
    }
    DbgGeral->setFocus();
}

void TFrmMestre::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (focusWidget() == DbLocal) {
            MemoDescricao->setFocus();
            return;
        }
        if (focusWidget() == DbgGeral && DbgGeral->model()) {
            const QModelIndex atual = DbgGeral->currentIndex();
            const int ultima = DbgGeral->model()->columnCount() - 1;
            if (atual.isValid() && atual.column() < ultima) {
                DbgGeral->setCurrentIndex(atual.sibling(atual.row(), atual.column() + 1));
            } else if (incluindo_) {
                DbLocal->setFocus();
            } else {
                if (edicao_)
                    BtGravarClick();
                if (atual.isValid())
                    DbgGeral->setCurrentIndex(atual.sibling(atual.row(), 0));
            }
            return;
        }
        if (incluindo_) {
            DbLocal->setFocus();
            return;
        }
        focusNextChild();
        return;
    }
    if (event->key() == Qt::Key_Insert && focusWidget() == DbgGeral && edicao_ && BtIncluir->isVisible()) {
        BtIncluirClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFrmMestre::closeEvent(QCloseEvent* event)
{
    VideoAula.close();
    QvDbGlobal().Net.disconnect();
    QDialog::closeEvent(event);
}
