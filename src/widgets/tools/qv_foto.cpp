#include "widgets/tools/qv_foto.h"

#include "core/net/transferencia_ftp.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "platform/sql/dataset.h"
#include "platform/ui/dialog_service.h"
#include "widgets/screen_helpers.h"

#include <QApplication>
#include <QBuffer>
#include <QCamera>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageCapture>
#include <QImageReader>
#include <QLabel>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMimeData>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVideoWidget>

namespace {

const char* FiltroFotos = "JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;Bitmap (*.Bmp *.bmp)";

QByteArray Jpeg(const QImage& imagem)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "JPEG", 90);
    return bytes;
}

// The calling form out of the way while the user chooses, and back in its state afterwards.
class ChamadorMinimizado
{
public:
    ChamadorMinimizado(QWidget* chamador, Qt::WindowStates estado) : chamador_(chamador), estado_(estado)
    {
        if (chamador_)
            chamador_->setWindowState(Qt::WindowMinimized);
    }
    ~ChamadorMinimizado()
    {
        if (chamador_)
            chamador_->setWindowState(estado_);
    }
    ChamadorMinimizado(const ChamadorMinimizado&) = delete;
    ChamadorMinimizado& operator=(const ChamadorMinimizado&) = delete;

private:
    QWidget* chamador_;
    Qt::WindowStates estado_;
};

// The size check, told to the user; false when the picture does not fit.
bool TamanhoAceito(const QImage& imagem, int largura, int altura, bool exato)
{
    const QString falta = ConferirTamanhoFoto(imagem, largura, altura, exato);
    if (falta.isEmpty())
        return true;
    MostrarMensagem(NomeUsuario + falta, "Atenção", "OK", {.cor = Vermelho});
    return false;
}

// A picture file: its extension must be one of the formats the service takes.
bool FormatoAceito(const QString& arquivo)
{
    const QString extensao = QFileInfo(arquivo).suffix().toLower();
    if (arquivo.isEmpty() || QString(".jpg.jpeg.bmp").contains("." + extensao))
        return true;
    MostrarMensagem(NomeUsuario + " formato da imagem não compatível " +
                        "use (Bmp ou Jpg ou JPEG). Verifique !!!",
                    "Atenção", "OK", {.cor = Vermelho});
    return false;
}

// The name a picture is stored under is a file name inside the folder it is given: a name with
// a folder in it, or one that climbs out of the folder, is refused with its reason.
bool NomeFotoAceito(const QString& nome)
{
    const QString n = nome.trimmed();
    if (!n.isEmpty() && n != "." && n != ".." && !n.contains(u'/') && !n.contains(u'\\'))
        return true;
    MostrarMensagem(NomeUsuario + " nome da imagem [" + nome + "] não pode ter pasta. Verifique !!!",
                    "Atenção", "OK", {.cor = Vermelho});
    return false;
}

bool EhJpeg(const QString& arquivo)
{
    const QString extensao = QFileInfo(arquivo).suffix().toLower();
    return !arquivo.isEmpty() && (extensao == "jpg" || extensao == "jpeg");
}

// A picture file copied over the one stored under its name. The file chosen may be that stored
// one itself: it stays as it is (removing it first would lose it).
bool CopiarFoto(const QString& origem, const QString& destino)
{
    if (QFileInfo::exists(destino) &&
        QFileInfo(origem).canonicalFilePath() == QFileInfo(destino).canonicalFilePath())
        return true;
    QFile::remove(destino);
    return QFile::copy(origem, destino);
}

QImage LerFoto(const QString& arquivo)
{
    QImageReader leitor(arquivo);
    leitor.setAutoTransform(true);
    return leitor.read();
}

} // namespace

QString ConferirTamanhoFoto(const QImage& imagem, int largura, int altura, bool exato)
{
    if (exato && largura > 0 && altura > 0 && (imagem.width() != largura || imagem.height() != altura))
        return " largura tem que ser =  " + QString::number(largura) +
               " e altura tem que ser = " + QString::number(altura) + " pixels. Verifique !!!";
    if (largura > 0 && imagem.width() > largura)
        return " largura limite da imagem tem que ser " + QString::number(largura) + " pixels. Verifique !!!";
    if (altura > 0 && imagem.height() > altura)
        return " altura limite da imagem tem que ser " + QString::number(altura) + " pixels. Verifique !!!";
    return {};
}

std::function<FotoEscolhida(const QString&)>& TFrmQvFoto::EscolherFoto()
{
    static std::function<FotoEscolhida(const QString&)> escolher = [](const QString& filtro) {
        TEscolhaFoto dialogo(filtro, QApplication::activeWindow());
        ExecModal(dialogo);
        return dialogo.escolha;
    };
    return escolher;
}

TFrmQvFoto::TFrmQvFoto(QWidget* parent) : QDialog(parent)
{
    setObjectName("FrmQvFoto");
    setWindowTitle("Adicionar foto em arquivo");
}

bool TFrmQvFoto::SalvarFotoBanco(QWidget* chamador, Qt::WindowStates estado, Dataset* dataset,
                                 const QString& campo, int largura, int altura, const QString& arquivo,
                                 bool exato)
{
    FotoEscolhida foto;
    {
        ChamadorMinimizado minimizado(chamador, estado);
        if (!arquivo.isEmpty() && dataset) {
            foto = {LerFoto(arquivo), arquivo, true};
        } else {
            foto = EscolherFoto()(FiltroFotos);
            // A cancelled choice with a given name takes that file.
            if (!foto.escolhida && !arquivo.isEmpty())
                foto = {LerFoto(arquivo), arquivo, true};
        }
    }
    if (!foto.escolhida)
        return false;
    if (foto.imagem.isNull()) {
        MostrarMensagem(NomeUsuario + " não foi possível ler a imagem " + QFileInfo(foto.arquivo).fileName() +
                            ". Verifique !!!",
                        "Atenção", "OK", {.cor = Vermelho});
        return false;
    }
    // The exact size is asked of a bitmap the user picks (a pasted or captured picture is one
    // too); a JPEG file, or a file the caller names, is held to the limits only.
    const bool jpeg = !foto.arquivo.isEmpty() && !foto.arquivo.toUpper().contains(".BMP");
    const bool exatoAqui = exato && arquivo.isEmpty() && !jpeg;
    if (!TamanhoAceito(foto.imagem, largura, altura, exatoAqui) || !FormatoAceito(foto.arquivo))
        return false;
    if (!dataset) {
        // The picture is always written as a JPEG: a ".bmp" name takes ".jpg". Only the
        // extension changes, never a folder whose name holds those letters.
        QString destino = arquivo;
        if (destino.endsWith(".bmp", Qt::CaseInsensitive))
            destino.replace(destino.size() - 3, 3, "jpg");
        return !destino.isEmpty() && foto.imagem.save(destino, "JPEG", 90);
    }
    if (dataset->state() == Dataset::State::Browse)
        dataset->edit();
    dataset->fieldByName(campo).setAsBytes(Jpeg(foto.imagem));
    dataset->post();
    return true;
}

bool TFrmQvFoto::SalvarFotoHD(QWidget* chamador, Qt::WindowStates estado, const QString& nome, int largura,
                              int altura, const QString& pasta)
{
    if (!NomeFotoAceito(nome))
        return false;
    FotoEscolhida foto;
    {
        ChamadorMinimizado minimizado(chamador, estado);
        foto = EscolherFoto()(FiltroFotos);
    }
    if (!foto.escolhida || foto.imagem.isNull())
        return false;
    if (!TamanhoAceito(foto.imagem, largura, altura, false))
        return false;
    QDir().mkpath(pasta);
    const QString destino = QDir(pasta).filePath(nome + ".jpg");
    // A chosen JPEG file is copied as it is (no second compression); any other picture goes as
    // its JPEG.
    if (EhJpeg(foto.arquivo))
        return CopiarFoto(foto.arquivo, destino);
    return foto.imagem.save(destino, "JPEG", 90);
}

bool TFrmQvFoto::SalvarFotoWeb(QWidget* chamador, Qt::WindowStates estado, const QString& nome, int largura,
                               int altura, const QString& pastaRemota, const QString& arquivo)
{
    // The picture goes up from the installation's tmp/img folder under the name given.
    if (!NomeFotoAceito(nome))
        return false;
    const QString pastaLocal = CaminhoSistema("tmp/img") + "/";
    QDir().mkpath(pastaLocal);
    const QString local = pastaLocal + nome;
    FotoEscolhida foto;
    if (!arquivo.isEmpty()) {
        foto = {LerFoto(arquivo), arquivo, true};
    } else {
        {
            ChamadorMinimizado minimizado(chamador, estado);
            foto = EscolherFoto()(FiltroFotos);
        }
        // Nothing chosen is nothing to send, and no failure.
        if (!foto.escolhida || foto.imagem.isNull())
            return true;
        if (!TamanhoAceito(foto.imagem, largura, altura, false))
            return false;
    }
    // A JPEG file goes as it is; any other picture as its JPEG.
    const bool copiado = EhJpeg(foto.arquivo) ? CopiarFoto(foto.arquivo, local)
                                              : !foto.imagem.isNull() && foto.imagem.save(local, "JPEG", 90);
    if (!copiado) {
        MostrarMensagem(NomeUsuario + " não foi possível ler a imagem " + QFileInfo(foto.arquivo).fileName() +
                            ". Verifique !!!",
                        "Atenção", "OK", {.cor = Vermelho});
        return false;
    }
    const auto janela = CriarJanelaTransferencia ? CriarJanelaTransferencia() : nullptr;
    ResultadoTransferencia.clear();
    TransferenciaFtp(janela.get()).InternetEnviar(pastaLocal, pastaRemota, nome);
    // The transfer's own outcome: a failed send is not reported as done.
    return ResultadoTransferencia == "S";
}

TEscolhaFoto::TEscolhaFoto(const QString& filtro, QWidget* parent) : QDialog(parent), filtro_(filtro)
{
    setObjectName("EscolhaFoto");
    setWindowTitle("Adicionar foto em arquivo");
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(new QLabel("De onde vem a foto ?", this));
    auto* botoes = new QHBoxLayout;
    auto* arquivo = new QPushButton("&Arquivo", this);
    arquivo->setObjectName("BtArquivo");
    auto* colar = new QPushButton("C&olar", this);
    colar->setObjectName("BtColar");
    auto* camera = new QPushButton("&Câmera", this);
    camera->setObjectName("BtCamera");
    auto* saida = new QPushButton("Esc", this);
    for (QPushButton* b : {arquivo, colar, camera, saida})
        botoes->addWidget(b);
    raiz->addLayout(botoes);
    connect(arquivo, &QPushButton::clicked, this, &TEscolhaFoto::ArquivoClick);
    connect(colar, &QPushButton::clicked, this, &TEscolhaFoto::ColarClick);
    connect(camera, &QPushButton::clicked, this, &TEscolhaFoto::CameraClick);
    connect(saida, &QPushButton::clicked, this, &QDialog::reject);
    AjustarTela(this);
}

void TEscolhaFoto::ArquivoClick()
{
    const QString arquivo = ChooseOpenFile(this, "Adicionar foto em arquivo", {}, filtro_);
    if (arquivo.isEmpty() || !QFileInfo::exists(arquivo))
        return;
    escolha = {LerFoto(arquivo), arquivo, true};
    accept();
}

void TEscolhaFoto::ColarClick()
{
    const QImage imagem = QApplication::clipboard()->image();
    if (imagem.isNull()) {
        MostrarMensagem(NomeUsuario + ", não há imagem copiada para colar !!!", "Atenção", "OK",
                        {.cor = Vermelho});
        return;
    }
    escolha = {imagem, {}, true};
    accept();
}

void TEscolhaFoto::CameraClick()
{
    if (QMediaDevices::videoInputs().isEmpty()) {
        MostrarMensagem(NomeUsuario + ", nenhuma câmera foi encontrada neste computador !!!", "Atenção", "OK",
                        {.cor = Vermelho});
        return;
    }
    QDialog captura(this);
    captura.setWindowTitle("Câmera");
    auto* raiz = new QVBoxLayout(&captura);
    auto* video = new QVideoWidget(&captura);
    video->setMinimumSize(640, 480);
    raiz->addWidget(video);
    auto* capturar = new QPushButton("&Capturar", &captura);
    raiz->addWidget(capturar);
    QCamera camera(QMediaDevices::defaultVideoInput());
    QImageCapture imagem;
    QMediaCaptureSession sessao;
    sessao.setCamera(&camera);
    sessao.setImageCapture(&imagem);
    sessao.setVideoOutput(video);
    connect(capturar, &QPushButton::clicked, &imagem, [&imagem] { imagem.capture(); });
    connect(&imagem, &QImageCapture::imageCaptured, &captura, [this, &captura](int, const QImage& foto) {
        escolha = {foto, {}, true};
        captura.accept();
    });
    connect(&camera, &QCamera::errorOccurred, &captura, [&captura](QCamera::Error, const QString& texto) {
        MostrarMensagem(NomeUsuario + ", a câmera não pôde ser usada (" + texto + ") !!!", "Atenção", "OK",
                        {.cor = Vermelho});
        captura.reject();
    });
    camera.start();
    if (ExecModal(captura) == QDialog::Accepted)
        accept();
}
