#include "widgets/figuras_fast_food.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"
#include "widgets/glyphs.h"

#include <QIcon>
#include <QListWidget>
#include <QListWidgetItem>
#include <QPixmap>
#include <algorithm>

namespace {

// A table of the shared database that exists; a missing table is simply skipped (it belongs
// to an edition that did not create it). An empty one needs no probe of its own: its select
// adds nothing.
bool ExisteTabelaFiguras(const QString& tabela)
{
    return ExisteFieldMySql(&QvDbGlobal().Rede, tabela, "*");
}

// Appends the non-empty pictures of a picture table, in their number order. Pictures travel
// as hex text: field values are texts, and a picture's bytes must arrive unchanged.
void AcrescentarFigurasTabela(QList<QImage>& lista, const QString& tabela)
{
    if (!ExisteTabelaFiguras(tabela))
        return;
    Dataset ds;
    if (!AbrirSql(ds, &QvDbGlobal().Rede,
                  "select imfast,imreal from " + tabela + " where imreal<>'' order by imfast"))
        return;
    for (ds.first(); !ds.eof(); ds.next())
        lista << QImage::fromData(ds.fieldByName("imreal").asBytes());
}

} // namespace

const QList<QImage>& FigurasAlimentosBase()
{
    static const QList<QImage> figuras = DesenharFigurasBase(
        {"Lanche", "Pizza", "Porção", "Prato", "Salada", "Bebida", "Suco", "Café", "Doce", "Sorvete"});
    return figuras;
}

const QList<QImage>& FigurasGruposBase()
{
    static const QList<QImage> figuras =
        DesenharFigurasBase({"Lanches", "Pizzas", "Porções", "Pratos", "Saladas", "Bebidas", "Sucos", "Cafés",
                             "Doces", "Sorvetes"});
    return figuras;
}

void MontaImagemFast(QList<QImage>& lista)
{
    lista.clear();
    lista << FigurasAlimentosBase();
    AcrescentarFigurasTabela(lista, "imgfastfood");
}

void MontaImagemGrupoFast(QList<QImage>& lista, QListWidget* vista, bool comNomes)
{
    lista.clear();
    lista << FigurasGruposBase();
    AcrescentarFigurasTabela(lista, "imggrupofastfood");
    if (!vista)
        return;
    vista->clear();
    const auto item = [&](const QString& legenda, int figura) {
        auto* i = new QListWidgetItem(legenda, vista);
        i->setData(Qt::UserRole, figura);
        if (figura < lista.size())
            i->setIcon(QIcon(QPixmap::fromImage(lista[figura])));
    };
    if (!comNomes) {
        for (int i = 0; i < lista.size(); ++i)
            item(QString::number(i), i);
        return;
    }
    if (!ExisteTabelaFiguras("grupo"))
        return;
    Dataset ds;
    if (!AbrirSql(ds, &QvDbGlobal().Rede,
                  "select descricao,imfast from grupo where imfast>=0 order by descricao"))
        return;
    for (ds.first(); !ds.eof(); ds.next())
        item(PrimeiraMaiuscula(ds.fieldByName("descricao").asString()),
             std::max(0, ds.fieldByName("imfast").asInteger()));
}
