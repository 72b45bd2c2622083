#pragma once

#include <QColor>
#include <QStringList>
#include <QTableView>
#include <map>

// The system's data grid: a table view whose column titles each carry their own colours and
// alignment, and which publishes the mouse-down event.
class ctrlTDBGrid : public QTableView
{
    Q_OBJECT
public:
    struct Titulo
    {
        Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
        QColor cor;      // invalid: the header's own colour
        QColor corFonte; // invalid: the header's own text colour
    };

    explicit ctrlTDBGrid(QWidget* parent = nullptr);
    void setModel(QAbstractItemModel* modelo) override;
    // Widens the columns narrower than their titles.
    void ajustarTitulos();
    static constexpr int LarguraMaximaTitulo = 320;

    Titulo titulo(int coluna) const;
    void setTitulo(int coluna, const Titulo& titulo);
    // The dataset field shown in a column (empty without a dataset model).
    QString nomeCampo(int coluna) const;

signals:
    void mouseDown(Qt::MouseButton botao, QPoint posicao);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::map<int, Titulo> titulos_;
    QStringList titulosAjustados_;
};
