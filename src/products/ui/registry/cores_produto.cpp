#include "products/ui/registry/cores_produto.h"

#include "platform/sql/dataset.h"
#include "platform/sql/dataset_model.h"

#include <QAbstractItemView>

CoresCelulaCadastro CorCelulaProduto(const CelulaProduto& c)
{
    CoresCelulaCadastro cor;
    const QString coluna = c.coluna.toLower();
    if (c.linha % 2 == 0)
        cor.fundo = QColor(223, 239, 255);
    if (c.somenteLeitura || coluna == "saldo")
        cor.fundo = QColor(192, 192, 192);
    if (coluna == "codigo" && c.codigoTravado)
        cor.fundo = QColor(192, 192, 192);
    if (c.tipo == "Serviço")
        cor = {QColor(138, 138, 255), Qt::white};
    else if (c.tipo == "Locação")
        cor = {QColor(255, 168, 125), Qt::black};
    else if (c.tipo == "Matéria Prima")
        cor = {QColor(149, 255, 149), Qt::black};
    else if (c.tipo == "Patrimônio")
        cor = {QColor(128, 0, 128), Qt::white};
    else if (c.tipo == "Consumo")
        cor = {QColor(0, 255, 255), Qt::black};
    if (c.ativo != "S")
        cor = {QColor(255, 255, 128), Qt::black};
    if (coluna == "saldo") {
        if (c.minimo > c.saldo)
            cor = {Qt::white, Qt::red};
        if (c.saldo < 0)
            cor = {Qt::red, Qt::white};
    }
    if (c.focada)
        cor = {Qt::yellow, Qt::black};
    return cor;
}

CoresProduto::CoresProduto(QObject* parent, Dataset& estoque, bool codigoTravado)
    : CoresGrade(parent, {}, {}), estoque_(estoque), codigoTravado_(codigoTravado)
{}

void CoresProduto::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const
{
    const auto* grade = qobject_cast<const QAbstractItemView*>(option.widget);
    const auto* modelo = grade ? qobject_cast<const DatasetModel*>(grade->model()) : nullptr;
    CelulaProduto c;
    c.linha = index.row() + 1;
    c.focada = grade && grade->hasFocus() && grade->currentIndex() == index;
    if (modelo && estoque_.active()) {
        const int campo = const_cast<DatasetModel*>(modelo)->fieldIndex(index.column());
        if (campo >= 0) {
            c.coluna = estoque_.field(campo).name();
            c.somenteLeitura = c.coluna.compare("recno", Qt::CaseInsensitive) == 0 ||
                               c.coluna.compare("saldohistorico", Qt::CaseInsensitive) == 0 ||
                               c.coluna.compare("reservado", Qt::CaseInsensitive) == 0;
        }
        c.codigoTravado = codigoTravado_;
        const auto valor = [&](const char* nome) {
            const Field* f = estoque_.findField(nome);
            return f ? estoque_.rawAt(index.row(), f->index()).value_or(QString()) : QString();
        };
        c.tipo = valor("tipoproduto");
        c.ativo = valor("ativo");
        c.saldo = valor("saldo").toDouble();
        c.minimo = valor("minimo").toDouble();
    }
    pintar(painter, option, index, CorCelulaProduto(c), c.focada);
}
