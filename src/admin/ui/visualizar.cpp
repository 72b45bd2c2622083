/*
 * Shows text, images and web pages to the user in modal windows or the desktop's browser. The text
 * window is read-only unless its caller supplies a dataset or a table to save into, and on closing
 * it leaves its text in the shared `MemoApoio`, where the caller can pick it up. The image window
 * opens only after the file has been decoded.
 */
#include "admin/ui/visualizar.h"

#include "core/db/activity_log.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/sql/connection.h"
#include "platform/sql/dataset.h"
#include "platform/ui/dialog_service.h"
#include "widgets/screen_helpers.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

// A replaceable function, so the opening can be redirected; an empty one makes
// `ExecutarVisualizador` do nothing.
std::function<bool(const QUrl&)> AbridorPaginaWeb = [](const QUrl& endereco) {
    return QDesktopServices::openUrl(endereco);
};

TVisualizar::TVisualizar(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName("Visualizar");
    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    BtSalvar = new QPushButton("&Salvar", this);
    BtSalvar->setObjectName("BtSalvar");
    BtSalvar->setToolTip("Alt + S - Salvar");
    // Buttons in a `QDialog` are auto-default unless told otherwise, and Enter could then press
    // this one.
    BtSalvar->setAutoDefault(false);
    topo->addStretch();
    topo->addWidget(BtSalvar);
    raiz->addLayout(topo);
    MemoView = new QPlainTextEdit(this);
    MemoView->setObjectName("MemoView");
    MemoView->setStyleSheet("background: rgb(255, 255, 210);");
    raiz->addWidget(MemoView);
    connect(BtSalvar, &QPushButton::clicked, this, &TVisualizar::BtSalvarClick);
    AjustarTela(this);
}

// Saves by one of two routes. A dataset takes precedence: its current record is edited and posted,
// and the window stays open. Otherwise an update statement is run on the table, and the window
// closes only after success.
void TVisualizar::BtSalvarClick()
{
    if (!BtSalvar->isVisible())
        return;
    const QString texto = MemoView->toPlainText().trimmed();
    if (DataSetView) {
        DataSetView->edit();
        DataSetView->fieldByName(Campo).setAsString(texto);
        DataSetView->post();
        return;
    }
    QString falha;
    // Only the text is quoted here. `Tabela`, `Campo` and `Condicao` enter the statement as they
    // are, so the caller has to pass them as finished SQL.
    const QString atualizar =
        "update " + Tabela + " set " + Campo + "=" + ColocarAspas(texto) + " where " + Condicao;
    try {
        // An update that matches no row is not an error in SQL, so the rows are counted first. A
        // count of 0 sets `falha` and the update is not run; without this the user would be told
        // the text was saved.
        const ResultSet existe =
            QvDbGlobal().Rede.query("select count(*) from " + Tabela + " where " + Condicao);
        if (existe.rows.empty() || existe.rows[0][0].value_or("0").toInt() == 0)
            falha = "o registro não foi encontrado";
        else
            QvDbGlobal().Rede.execute(atualizar);
    } catch (const SqlError& e) {
        falha = e.message();
        // A write the server refused is kept in the activity log, as every statement's is.
        GravarLog("Executa Sql Rede", atualizar + CRLF + e.message());
    }
    // Only a row really written is told as saved.
    if (!falha.isEmpty()) {
        // The window stays open after a failure, so the typed text is still there to be saved
        // again.
        MostrarMensagem(NomeUsuario + ", as alterações não foram gravadas: " + falha, "Atenção", "OK",
                        {.cor = Vermelho});
        return;
    }
    MostrarMensagem(NomeUsuario + ", alterações gravadas !!!", "Atenção", "OK");
    close();
}

// Esc, the close button and `close()` all end here, so the text is handed over whether or not it
// was saved. It is split into lines untrimmed: "a\nb" gives two entries, and an empty text gives
// one empty entry.
void TVisualizar::done(int resultado)
{
    EstadoVariaveis().MemoApoio = MemoView->toPlainText().split('\n');
    if (Foco)
        Foco->setFocus();
    QDialog::done(resultado);
}

void VisualizarTexto(const QString& texto, const QString& titulo, QWidget* foco, Dataset* dataset,
                     const QString& condicao, const QString& campo, const QString& tabela)
{
    TVisualizar janela;
    janela.Foco = foco;
    janela.DataSetView = dataset;
    // Either target makes the text editable and shows the button; with neither, the window only
    // displays.
    const bool salva = dataset || !tabela.isEmpty();
    janela.BtSalvar->setVisible(salva);
    janela.BtSalvar->setEnabled(salva);
    janela.MemoView->setReadOnly(!salva);
    janela.Tabela = tabela;
    janela.Campo = campo;
    janela.Condicao = condicao;
    janela.MemoView->appendPlainText(texto.trimmed());
    // Without a screen, 1024 by 768 is assumed, which gives a window of 512 by 384.
    const QSize tela =
        QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size() : QSize(1024, 768);
    janela.resize(tela.width() / 2, tela.height() / 2);
    janela.setWindowTitle(titulo);
    // Returns only when the window is closed, so `janela` can live on the stack and `MemoApoio` is
    // filled by the time the caller continues.
    ExecModal(janela);
}

void ExecutarVisualizador(const QString& tipo, const QString& endereco)
{
    if (tipo.compare("web", Qt::CaseInsensitive) != 0)
        return;
    // Only a web page goes to the desktop's opener: a local path or another scheme would have the
    // desktop open (or run) whatever file the address names.
    const QUrl url = QUrl::fromUserInput(endereco.trimmed());
    // `fromUserInput` adds http to an address typed without a scheme, so that one passes, while a
    // local path becomes a file URL and is dropped below.
    const QString esquema = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (esquema != "http" && esquema != "https"))
        return;
    if (AbridorPaginaWeb)
        AbridorPaginaWeb(url);
}

TQvView::TQvView(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName("QvView");
    setWindowTitle("Visualizador de Imagens");
    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    BtZoomMenos = new QPushButton("-", this);
    BtZoomMenos->setObjectName("BtZoomMenos");
    BtZoomMenos->setToolTip("Voltar ao tamanho original");
    BtSaida = new QPushButton("Esc", this);
    BtSaida->setObjectName("BtSaida");
    BtSaida->setToolTip("Sair");
    for (QPushButton* b : {BtZoomMenos, BtSaida}) {
        b->setFlat(true);
        b->setAutoDefault(false);
        // Both buttons close the window; neither changes the scale of the image.
        connect(b, &QPushButton::clicked, this, &QDialog::reject);
    }
    topo->addStretch();
    topo->addWidget(BtZoomMenos);
    topo->addWidget(BtSaida);
    raiz->addLayout(topo);
    PnImagem = new QScrollArea(this);
    ImView = new QLabel;
    ImView->setObjectName("ImView");
    ImView->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The scroll area takes ownership of the label, which is why it was created without a parent.
    PnImagem->setWidget(ImView);
    PnImagem->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    raiz->addWidget(PnImagem, 1);
    AjustarTela(this);
    const QSize tela =
        QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size() : QSize(1024, 768);
    resize(tela.width() * 8 / 10, tela.height() * 8 / 10);
}

// Decodes the file and shows it at its own size. On failure it returns false and leaves the label
// as it was.
bool TQvView::CarregarImagem(const QString& arquivo)
{
    QImageReader leitor(arquivo);
    const QImage imagem = leitor.read();
    if (imagem.isNull())
        return false;
    ImView->setPixmap(QPixmap::fromImage(imagem));
    // The scroll area does not resize its widget by default, so the label is given the image's
    // size; an image larger than the window then gets scroll bars.
    ImView->resize(imagem.size());
    return true;
}

// False means the file could not be read and no window appeared; true comes only after the user
// has closed the window.
bool MostrarImagem(const QString& arquivo)
{
    TQvView janela;
    if (!janela.CarregarImagem(arquivo))
        return false;
    ExecModal(janela);
    return true;
}
