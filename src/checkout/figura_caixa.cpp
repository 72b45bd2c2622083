/*
 * Finds the picture to show beside the sale, using read-only lookups on the connection
 * ConexaoCaixaRede gives. FiguraDoItemCaixa makes the choice between a product photo, a random
 * group picture, the program's logo and the item's group picture, and the other functions fetch
 * what it settles on. The draw is passed in as a function, so a fixed list of numbers exercises
 * the same rules as the real generator. Finding nothing is a normal outcome here and comes back as
 * an empty picture.
 */
#include "checkout/figura_caixa.h"

#include "checkout/consultas_caixa.h"

#include "core/text/conversoes.h"
#include "platform/sql/connection.h"

#include <QRandomGenerator>
#include <algorithm>

namespace {
// A missing row and a NULL column both give empty bytes. toLatin1 makes one byte of each
// character, so the picture survives only while the connection delivers the column one character
// per byte.
QByteArray JpegCaixa(const QString& sql)
{
    const ResultSet figura = ConexaoCaixaRede()->query(sql);
    return figura.rows.empty() ? QByteArray() : figura.rows.front().at(0).value_or(QString()).toLatin1();
}
} // namespace

FiguraItemCaixa FiguraDoProduto(const QString& codigo, const QString& empresa)
{
    FiguraItemCaixa f;
    if (codigo.trimmed().isEmpty())
        return f;
    const ResultSet produto = ConexaoCaixaRede()->query(
        "select fotoproduto,LocalFotoProduto from estoque where codigo=" + ColocarAspas(codigo) +
        " and empresa=" + ColocarAspas(empresa) + " limit 0,1");
    if (produto.rows.empty())
        return f;
    f.imagem = produto.rows.front().at(0).value_or(QString()).toLatin1();
    // Stored bytes win; the file path is read only when there are none.
    if (f.imagem.isEmpty())
        f.arquivo = produto.rows.front().at(1).value_or(QString()).trimmed();
    return f;
}

FiguraItemCaixa FiguraDoGrupo(const QString& codigo, const QString& empresa)
{
    FiguraItemCaixa f;
    if (codigo.trimmed().isEmpty())
        return f;
    const ResultSet produto =
        ConexaoCaixaRede()->query("select subgrupo,grupo from estoque where codigo=" + ColocarAspas(codigo) +
                                  " and empresa=" + ColocarAspas(empresa) + " limit 0,1");
    if (produto.rows.empty())
        return f;
    const QString subgrupo = produto.rows.front().at(0).value_or(QString()).trimmed();
    const QString grupo = produto.rows.front().at(1).value_or(QString()).trimmed();
    // The group is consulted only when the subgroup is blank; a subgroup without a picture leaves
    // the result empty.
    if (!subgrupo.isEmpty())
        f.imagem =
            JpegCaixa("select jpeg from subgrupo where Descricao=" + ColocarAspas(subgrupo) + " limit 0,1");
    else if (!grupo.isEmpty())
        f.imagem = FiguraDoGrupoDescrito(grupo);
    return f;
}

QByteArray FiguraDoGrupoDescrito(const QString& grupo)
{
    if (grupo.trimmed().isEmpty())
        return {};
    return JpegCaixa("select jpeg from grupo where Descricao=" + ColocarAspas(grupo.trimmed()) +
                     " limit 0,1");
}

qint64 SortearFigura(qint64 n)
{
    // Zero and negatives are answered before the cast, which would turn a negative into a huge
    // bound. For n = 3 the draw gives 0, 1 or 2.
    return n <= 0 ? 0 : qint64(QRandomGenerator::global()->bounded(quint64(n)));
}

bool ExisteFotoProduto()
{
    Connection* rede = ConexaoCaixaRede();
    return ExisteCaixa("select recno from grupo where length(jpeg)>0 limit 0,1", rede) ||
           ExisteCaixa("select recno from subgrupo where length(jpeg)>0 limit 0,1", rede) ||
           ExisteCaixa("select recno from estoque where length(fotoproduto)>0 or trim(LocalFotoProduto)<>'' "
                       "limit 0,1",
                       rede);
}

FiguraItemCaixa FiguraDoItemCaixa(const QString& codigo, const QString& empresa, bool existemFiguras,
                                  bool fotoProduto, bool figuraRandomica, qint64 maiorGrupo,
                                  const SorteioFigura& sorteio)
{
    if (!existemFiguras)
        return {};
    if (fotoProduto)
        return FiguraDoProduto(codigo, empresa);
    // Drawn before the modes part, so random mode takes a second draw from `sorteio` when it goes
    // on to pick a group.
    const qint64 r = sorteio(maiorGrupo);
    if (figuraRandomica) {
        // 22 gives an empty result; 0 is a multiple of 11 too, hence the test above 1.
        if (r > 1 && r % 11 == 0)
            return {};
        FiguraItemCaixa f;
        // The draw is a row offset, not a recno, and an offset past the last group finds no
        // picture. The floor of 1 keeps the draw's range from being empty.
        f.imagem = JpegCaixa("select jpeg from grupo order by recno limit " +
                             QString::number(sorteio(std::max<qint64>(maiorGrupo, 1))) + ",1");
        return f;
    }
    if (r == 1) {
        FiguraItemCaixa logo;
        logo.logoDoPrograma = true;
        return logo;
    }
    return FiguraDoGrupo(codigo, empresa);
}
