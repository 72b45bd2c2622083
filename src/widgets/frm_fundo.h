#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

// The hidden store of background and logo pictures from which the module screens copy
// theirs, by name (FundoZefra, FundoEscovado, LogoNivaroMenu, the edition gradients DegradeeAzul,
// ...). Frees itself on closing.
class TFrmFundo : public QWidget
{
    Q_OBJECT
public:
    explicit TFrmFundo(QWidget* parent = nullptr);

    // The picture of that name (in any case); a null image for a name the store does not
    // hold. The pictures are drawn on demand: no window is needed to read them.
    static QImage Imagem(const QString& nome);
    static const QStringList& Nomes();
};
