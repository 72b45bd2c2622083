// The customer window's photo (beside the list) and signature (credit analysis page).

#include "registries/cadastro_cliente.h"
#include "registries/cliente_fotos.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/sql_error.h"
#include "platform/ui/ctrl_tdb_grid.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Builds an image box above its three buttons and reports a click as the button's index, 0 to 2.
// `caixa` is a reference to the caller's pointer, set here before any button can be pressed.
QWidget* PainelFoto(QWidget* pai, QLabel*& caixa, const QString& nome, const QString& dica,
                    const std::function<void(int)>& botao)
{
    auto* painel = new QWidget(pai);
    auto* l = new QVBoxLayout(painel);
    caixa = new QLabel(painel);
    caixa->setObjectName(nome);
    caixa->setToolTip(dica);
    caixa->setFixedSize(160, 160);
    // The picture is stretched to the fixed square: one of 320 x 240 is shown as 160 x 160.
    caixa->setScaledContents(true);
    caixa->setFrameShape(QFrame::Box);
    l->addWidget(caixa);
    auto* botoes = new QHBoxLayout;
    l->addLayout(botoes);
    const char* legendas[] = {"Capturar Foto de Câmera", "Pegar Foto de Arquivo", "Apagar Foto"};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(painel);
        // The index ends the object name: "ImLogo0", "ImLogo1", "ImLogo2".
        b->setObjectName(nome + QString::number(i));
        b->setToolTip(legendas[i]);
        // The first word of the hint is the caption: "Apagar Foto" gives "Apagar".
        b->setText(QString(legendas[i]).section(' ', 0, 0));
        b->setFocusPolicy(Qt::NoFocus);
        botoes->addWidget(b);
        // The handler is copied into the lambda because the parameter is gone once this function
        // returns. With the panel as context, the connection ends when the panel does.
        QObject::connect(b, &QPushButton::clicked, painel, [botao, i] { botao(i); });
    }
    return painel;
}

} // namespace

void TCadastroCliente::montarFotos()
{
    // Takes the address of the member, not its value, since the label does not exist yet when the
    // handler is built; it is read at the click. Index 0 takes the clipboard's image, 1 asks for a
    // file, and 2 clears.
    const auto acao = [this](QLabel** caixa) {
        return [this, caixa](int i) {
            if (i == 0)
                AdicionarImagemClick(*caixa);
            else if (i == 1)
                CapturarFotoClick(*caixa);
            else
                LimparImagemClick(*caixa);
        };
    };
    // The photo stands beside the list grid.
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    auto* lado = new QWidget(this);
    auto* hl = new QHBoxLayout(lado);
    hl->setContentsMargins(0, 0, 0, 0);
    // The position is read before the grid is taken out; afterwards indexOf would give -1 and the
    // place would be lost.
    const int indice = layout->indexOf(DbgPrincipal);
    layout->removeWidget(DbgPrincipal);
    hl->addWidget(DbgPrincipal, 1);
    hl->addWidget(PainelFoto(lado, ImLogo, "ImLogo", "Fotografia", acao(&ImLogo)));
    layout->insertWidget(indice, lado, 3);
    // The credit analysis page must already exist, with a form layout, when this runs.
    QWidget* analise = pagina("PgAnalise");
    static_cast<QFormLayout*>(analise->layout())
        ->addRow("Assinatura",
                 PainelFoto(analise, ImAssinatura, "ImAssinatura", "Assinatura", acao(&ImAssinatura)));
    mostrarFotos();
}

void TCadastroCliente::mostrarFotos()
{
    // The list may move before montarFotos has built the boxes.
    if (!ImLogo)
        return;
    Dataset& f = *cliFoto_;
    // Closed first, so that a list without a current row leaves no picture behind: both boxes are
    // emptied and gravarFoto finds nothing to write to.
    f.close();
    const bool temLinha = principal().active() && !principal().isEmpty();
    if (temLinha)
        AbrirSql(f, &QvDbGlobal().Rede,
                 "select recno,id_cliente,foto,assinatura from cliente where recno=" +
                     ColocarAspas(principal().fieldByName("recno").asString()));
    for (auto [caixa, coluna] : {std::pair{ImLogo, "foto"}, std::pair{ImAssinatura, "assinatura"}}) {
        // A fresh pixmap for each box: a null column, or bytes that cannot be decoded, clears the
        // previous customer's picture.
        QPixmap imagem;
        if (f.active() && !f.isEmpty() && !f.fieldByName(coluna).isNull())
            imagem.loadFromData(f.fieldByName(coluna).asBytes());
        caixa->setPixmap(imagem);
    }
}

// Writes through cliFoto_, the dataset mostrarFotos opened for the current row, and not through
// the list. Empty bytes or no open row end it silently.
void TCadastroCliente::gravarFoto(QLabel* caixa, const QByteArray& jpeg)
{
    Dataset& f = *cliFoto_;
    if (jpeg.isEmpty() || !f.active() || f.isEmpty())
        return;
    // The picture is stored at once, without the customer's checks, as the picture of this row.
    try {
        f.edit();
        // The box decides the column: ImLogo is "foto", the other one "assinatura".
        f.fieldByName(caixa == ImLogo ? "foto" : "assinatura").setAsBytes(jpeg);
        f.post();
    } catch (const SqlError& e) {
        // Leaves the edit state before the message, so the next attempt can start with edit()
        // again.
        f.cancel();
        MostrarMensagem(NomeUsuario + ", não foi possível gravar a imagem !!! " + e.message(), "ERRO", "OK",
                        {.cor = Vermelho});
        return;
    }
    // The list's copy of the row is read again, so a later save compares with what is stored.
    principal().refresh();
    // Shows what the database now holds, not the bytes just sent.
    mostrarFotos();
}

void TCadastroCliente::AdicionarImagemClick(QLabel* caixa)
{
    const QImage imagem = QApplication::clipboard()->image();
    if (imagem.isNull()) {
        MostrarMensagem(NomeUsuario + ", não existe imagem na área de transferência !!!", "Atenção", "OK",
                        {.cor = Vermelho});
        return;
    }
    // As with a file, a pending change is saved and the picture must be added again.
    if (principal().state() == Dataset::State::Edit || principal().state() == Dataset::State::Insert) {
        GravarClick();
        return;
    }
    gravarFoto(caixa, JpegDeImagem(imagem));
}

void TCadastroCliente::CapturarFotoClick(QLabel* caixa)
{
    // The window stays out of the way while the dialog is open. It comes back maximized before the
    // answer is tested, so a cancelled dialog restores it too.
    showMinimized();
    const QString arquivo = QFileDialog::getOpenFileName(
        this, {}, UnidadeSistema + PastaSistema + "/bmp",
        "JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;Bitmap (*.Bmp *.bmp)");
    showMaximized();
    if (arquivo.isEmpty() || !QFileInfo::exists(arquivo))
        return;
    CapturarFotoArquivo(caixa, arquivo);
}

// Stores a picture from a given path. The path is tested here as well, so the method does not
// depend on the dialog having run.
void TCadastroCliente::CapturarFotoArquivo(QLabel* caixa, const QString& arquivo)
{
    if (arquivo.isEmpty() || !QFileInfo::exists(arquivo))
        return;
    // A pending change of the customer is saved first, and that save ends the action.
    if (principal().state() == Dataset::State::Edit || principal().state() == Dataset::State::Insert) {
        GravarClick();
        return;
    }
    QString erro;
    // Failure is told by empty bytes, with the reason in `erro`.
    const QByteArray jpeg = FotoDeArquivo(arquivo, &erro);
    if (jpeg.isEmpty()) {
        MostrarMensagem(NomeUsuario + ", " + erro + " !!!", "Atenção", "OK", {.cor = Vermelho});
        return;
    }
    gravarFoto(caixa, jpeg);
}

void TCadastroCliente::LimparImagemClick(QLabel* caixa)
{
    // Clearing goes through the customer's save: its checks, its writing and its log.
    if (!editarCliente())
        return;
    // The column becomes null in the list's own dataset, not in cliFoto_, so that GravarClick
    // finds it among the row's changes.
    principal().fieldByName(caixa == ImLogo ? "foto" : "assinatura").clear();
    GravarClick();
}
