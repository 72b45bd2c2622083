#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

// The hidden store of background and logo pictures from which the module screens copy
// theirs, by name (FundoZefra, FundoEscovado, LogoNivaroMenu, ...). Frees itself on closing.
class TFrmFundo : public QWidget
{
    Q_OBJECT
public:
    explicit TFrmFundo(QWidget* parent = nullptr);

    // The picture of that name; a null image for a name the store does not hold.
    QImage Imagem(const QString& nome) const;
    static const QStringList& Nomes();
};
