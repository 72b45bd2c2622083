/*
 * Picks the background and font colour of grid cells for orders, items, raw materials and process
 * steps, and looks up an item's complexity surcharge. Each colour function starts from the grid's
 * own background, lets later rules overwrite earlier ones and ends in FinalProducao, so read-only
 * and selected cells look alike in the four cases. MontaComplexidade stands apart: it queries the
 * database and writes its result back.
 */
#include "production/cores_producao.h"

#include "core/text/conversoes.h"

#include <QLocale>
#include <cmath>

namespace {

const QColor PrataProducao(192, 192, 192);

// Only the first ten characters count, so a time after the date does no harm. Empty text, an
// invalid date and 1859-04-12 or earlier mean not filled.
bool PreenchidaProducao(const QString& texto)
{
    const QDate d = QDate::fromString(texto.left(10), "yyyy-MM-dd");
    return d.isValid() && d > QDate(1859, 4, 12);
}

// Must run last, as it overrides what the row rules chose; a cell both read-only and selected ends
// yellow.
void FinalProducao(CorCelulaProducao& c, bool somenteLeitura, bool selecionada)
{
    if (somenteLeitura)
        c = {PrataProducao, Qt::black};
    if (selecionada)
        c = {Qt::yellow, Qt::black};
}

} // namespace

CorCelulaProducao CorCelulaOrdem(const LinhaSql& o, VisaoProducao visao, const QDate& hoje,
                                 bool somenteLeitura, bool selecionada, const QColor& fundo)
{
    CorCelulaProducao c{fundo, Qt::black};
    const QDate prazo = QDate::fromString(o.value("prazoentrega").left(10), "yyyy-MM-dd");
    const bool concluida = PreenchidaProducao(o.value("conclusao"));
    // An order due today is not late; it turns red from the next day, and only in the Producao
    // view.
    if (visao == VisaoProducao::Producao && prazo.isValid() && !concluida && prazo < hoje)
        c = {Qt::white, Qt::red};
    if (concluida)
        c = {Qt::white, QColor(0, 128, 0)};
    // Comes after the green, so a cancelled order is silver even when concluded.
    if (o.value("tipo") == TipoProducaoCancelada)
        c = {PrataProducao, Qt::black};
    FinalProducao(c, somenteLeitura, selecionada);
    return c;
}

CorCelulaProducao CorCelulaItem(const LinhaSql& item, bool somenteLeitura, bool selecionada,
                                const QColor& fundo)
{
    CorCelulaProducao c{fundo, Qt::black};
    if (item.value("marca") == "*")
        c = {Qt::cyan, Qt::black};
    if (item.value("tipo") == TipoProducaoCancelada)
        c = {PrataProducao, Qt::black};
    FinalProducao(c, somenteLeitura, selecionada);
    return c;
}

CorCelulaProducao CorCelulaMateriaPrima(const QString& campo, bool porPeso, bool larguraVisivel,
                                        bool somenteLeitura, bool selecionada, const QColor& fundo)
{
    CorCelulaProducao c{fundo, Qt::black};
    if (!porPeso && campo.compare("qtde", Qt::CaseInsensitive) == 0 && larguraVisivel)
        c = {PrataProducao, Qt::black};
    FinalProducao(c, somenteLeitura, selecionada);
    return c;
}

CorCelulaProducao CorCelulaProcesso(bool somenteLeitura, bool selecionada, const QColor& fundo)
{
    CorCelulaProducao c{fundo, Qt::black};
    FinalProducao(c, somenteLeitura, selecionada);
    return c;
}

ComplexidadeItem MontaComplexidade(const TProducaoDb& db, const QString& recnoItem)
{
    ComplexidadeItem c;
    const QString recno = ColocarAspas(recnoItem);
    c.processos =
        db.Valor("select count(recno) from " + db.tabelas().processo + " where id_produto=" + recno).toInt();
    const LinhaSql item =
        db.Linha("select qtde,total from " + db.tabelas().produtos + " where recno=" + recno);
    // Only whole units are looked up: 2.9 becomes 2, and 0.5 becomes 0, which leads to "falta
    // dados".
    c.qtde = int(std::trunc(item.value("qtde").toDouble()));
    if (c.processos != 0 && c.qtde != 0) {
        const LinhaSql achada = db.Linha(
            "select recno,acrescimopercentual from prodcomplexidade where qtprocesso=" +
            QString::number(c.processos) + " and qtproduzir=" + QString::number(c.qtde) + " limit 1");
        c.encontrada = !achada.isEmpty();
        if (c.encontrada) {
            c.percentual = achada.value("acrescimopercentual").toDouble();
            // A total of 12345 at 10 percent gives "1.234,50".
            c.custo = QLocale(QLocale::Portuguese, QLocale::Brazil)
                          .toString(item.value("total").toDouble() * c.percentual / 100, 'f', 2);
        } else {
            c.custo = "não encontrado";
        }
    } else {
        c.custo = "falta dados";
    }
    // Runs whatever the lookup gave, so a percent stored earlier returns to 0 when no row matches
    // or data is missing.
    db.Executar("update " + db.tabelas().produtos + " set complexidadecusto=" + ValorSql(c.percentual) +
                " where recno=" + recno);
    return c;
}
