#pragma once

#include <QDialog>
#include <QImage>
#include <QString>
#include <functional>

class Dataset;

// A picture the user chose, with the file it came from (empty for the clipboard or a camera).
struct FotoEscolhida
{
    QImage imagem;
    QString arquivo;
    bool escolhida = false;
};

// Why a picture does not fit the caller's limits (the message after the user's name), or empty
// when it fits. Limits below 1 are no limits; with `exato` the picture must have exactly that
// width and height.
QString ConferirTamanhoFoto(const QImage& imagem, int largura, int altura, bool exato);

// The shared service through which screens attach a picture: the user picks it from a file,
// the clipboard or a camera (where the machine has one), its size is checked against the
// caller's limits, and it is stored as JPEG in a picture field or in a file. The form itself is
// never shown: its methods run the choice and close it.
class TFrmQvFoto : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmQvFoto(QWidget* parent = nullptr);

    // Stores the picture in the dataset's picture field (`campo`) and posts the row; without a
    // dataset the picture is written as JPEG under `arquivo` ("bmp" in the name becomes
    // "jpg"). With a file name and a dataset, that file is read without asking. The calling
    // form is minimised while the user chooses and gets `estado` back afterwards.
    bool SalvarFotoBanco(QWidget* chamador, Qt::WindowStates estado, Dataset* dataset, const QString& campo,
                         int largura, int altura, const QString& arquivo, bool exato);
    // Writes the chosen picture as <pasta>/<nome>.jpg.
    bool SalvarFotoHD(QWidget* chamador, Qt::WindowStates estado, const QString& nome, int largura,
                      int altura, const QString& pasta);
    // Sends a picture (the file given, else one the user picks, within the limits) as `nome` to a
    // folder of the maker's download server through the file transfer: a JPEG as it is, any other
    // picture as its JPEG. True when it was sent, and when the user picked nothing.
    bool SalvarFotoWeb(QWidget* chamador, Qt::WindowStates estado, const QString& nome, int largura,
                       int altura, const QString& pastaRemota, const QString& arquivo);

    // How the user picks a picture: the choice of file, clipboard or camera by default. Tests
    // put their own in its place.
    static std::function<FotoEscolhida(const QString& filtro)>& EscolherFoto();
};

// The picture source dialog: a file, the clipboard, or the camera; with no camera on this
// machine the capture button says so.
class TEscolhaFoto : public QDialog
{
    Q_OBJECT
public:
    explicit TEscolhaFoto(const QString& filtro, QWidget* parent = nullptr);
    void ArquivoClick();
    void ColarClick();
    void CameraClick();
    FotoEscolhida escolha;

private:
    QString filtro_;
};
