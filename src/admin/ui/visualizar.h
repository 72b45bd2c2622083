#pragma once

#include <QDialog>
#include <QUrl>
#include <functional>

class Dataset;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;

// The shared long-text viewer: shows a text in a large box and, when the caller gives a dataset
// or a table row, lets the user save the edited text there. The final text is left in
// MemoApoio whether saved or not.
class TVisualizar : public QDialog
{
    Q_OBJECT
public:
    explicit TVisualizar(QWidget* parent = nullptr);

    // Saves the box's text: into the dataset's field (the viewer stays open), or into the
    // table row (the viewer closes after telling whether it was written).
    void BtSalvarClick();

    QPlainTextEdit* MemoView;
    QPushButton* BtSalvar;
    QWidget* Foco = nullptr;
    Dataset* DataSetView = nullptr;
    QString Tabela;
    QString Campo;
    QString Condicao;

protected:
    void done(int resultado) override;
};

// Shows the text modally (saving possible with a dataset or a table). `condicao`, `campo` and
// `tabela` are the program's own, never typed by the user.
void VisualizarTexto(const QString& texto, const QString& titulo, QWidget* foco = nullptr,
                     Dataset* dataset = nullptr, const QString& condicao = {}, const QString& campo = {},
                     const QString& tabela = {});

// Opens a web page (http or https; any other address is left alone) in the desktop's browser
// (kind "web"; any other kind does nothing). The
// opener is replaceable: a program without a desktop sets its own.
extern std::function<bool(const QUrl& endereco)> AbridorPaginaWeb;
void ExecutarVisualizador(const QString& tipo, const QString& endereco);

// "Visualizador de Imagens": a picture at its own size, from the top left, in a window 80% of
// the screen (scrolled when larger). Both buttons and Esc close it.
class TQvView : public QDialog
{
    Q_OBJECT
public:
    explicit TQvView(QWidget* parent = nullptr);

    // Loads the picture file into ImView; false when it is not a picture that can be read.
    bool CarregarImagem(const QString& arquivo);

    QScrollArea* PnImagem;
    QLabel* ImView;
    QPushButton* BtZoomMenos;
    QPushButton* BtSaida;
};

// Shows the picture file modally in the picture viewer; false (nothing shown) when the file is
// missing or not a picture.
bool MostrarImagem(const QString& arquivo);
