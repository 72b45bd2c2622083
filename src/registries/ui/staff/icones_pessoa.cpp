/*
 * Marks the people of a staff list with a picture of their kind. The delegate passes the index's
 * row to TipoPessoaDaLinha, which works out the kind from the row's values, and IconeTipoPessoa
 * returns the ready icon for initStyleOption to place in the cell.
 */
#include "registries/ui/staff/icones_pessoa.h"

#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"

#include <QPainter>
#include <QPixmap>
#include <array>

QIcon IconeTipoPessoa(TipoPessoa tipo)
{
    // A coloured disc with the kind's letter: drawn once per kind.
    static const std::array<QIcon, 5> icones = [] {
        struct Desenho
        {
            QColor cor;
            const char* letra;
        };
        // The position here is the numeric value of TipoPessoa that the return line indexes with,
        // so a change in the enum's order or size must be matched here.
        const Desenho desenhos[] = {{QColor(128, 128, 128), "V"},
                                    {QColor(178, 34, 34), "D"},
                                    {QColor(0, 100, 0), "U"},
                                    {QColor(0, 0, 139), "F"},
                                    {QColor(205, 133, 0), "L"}};
        std::array<QIcon, 5> feitos;
        for (size_t i = 0; i < feitos.size(); ++i) {
            QPixmap figura(22, 22);
            // A new pixmap holds undefined pixels, so the area around the disc must be cleared
            // first.
            figura.fill(Qt::transparent);
            QPainter p(&figura);
            p.setRenderHint(QPainter::Antialiasing);
            p.setBrush(desenhos[i].cor);
            p.setPen(Qt::NoPen);
            p.drawEllipse(1, 1, 20, 20);
            p.setPen(Qt::white);
            QFont fonte("DejaVu Sans", 9, QFont::Bold);
            p.setFont(fonte);
            p.drawText(QRect(0, 0, 22, 22), Qt::AlignCenter, desenhos[i].letra);
            // The painter must let go of the pixmap before the icon takes it.
            p.end();
            feitos[i] = QIcon(figura);
        }
        return feitos;
    }();
    return icones[size_t(tipo)];
}

TipoPessoa TipoPessoaDaLinha(const Dataset& lista, int linha)
{
    const auto valor = [&](const char* coluna) {
        // Names match whatever their case; a missing column and a null value both give an empty
        // text.
        const QStringList nomes = lista.fieldNames();
        for (int i = 0; i < nomes.size(); ++i)
            if (nomes[i].compare(coluna, Qt::CaseInsensitive) == 0)
                return lista.rawAt(linha, i).value_or(QString());
        return QString();
    };
    // The list carries whether a password is set, never the password.
    const bool senha = TextoParaInteiro(valor("temsenha")) != 0;
    // A salary read as "1234.56" goes to TextoParaValor as "1234,56".
    return TipoDaPessoa(valor("nome"), valor("demissao"), TextoParaValor(valor("salario").replace('.', ',')),
                        valor("setor"), senha ? "S" : "");
}

// The dataset is kept by reference, so it must outlive the delegate.
IconePessoaDelegate::IconePessoaDelegate(const Dataset& lista, QObject* parent)
    : QStyledItemDelegate(parent), lista_(lista)
{}

QIcon IconePessoaDelegate::icone(const QModelIndex& index) const
{
    if (!index.isValid() || !lista_.active() || index.row() >= lista_.recordCount())
        return {};
    // The view's row number serves as the dataset's, so both must keep the same order.
    return IconeTipoPessoa(TipoPessoaDaLinha(lista_, index.row()));
}

void IconePessoaDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    // The base call fills the whole option, so the icon must be set after it.
    QStyledItemDelegate::initStyleOption(option, index);
    const QIcon figura = icone(index);
    if (figura.isNull())
        return;
    option->features |= QStyleOptionViewItem::HasDecoration;
    option->icon = figura;
    option->decorationSize = QSize(22, 22);
}
