/*
 * Loads and saves one workstation's label settings over the local connection, and tells the
 * settings screen which layouts exist and which fields each one uses. Loading and saving resolve
 * the table name the same way, so both reach the same settings. The layout list joins built-in
 * names with template titles read over the network connection.
 */
#include "products/labels/configuracao_etiqueta.h"

#include "core/db/machine_tables.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"

const char* const CamposConfiguracaoEtiqueta =
    "DISTANCIALINHAS,ALTURAETIQUETA,IMPRIMEDESC2LINHAS,IMPRIMEPRECO,ImprimePrecoAcima,ImprimePrecoAbaixo,"
    "tipoeancodbarra,etqfontepreco,etqfonte,imprimeprecodireitabarra,impressorabarra,alturarodape,"
    "qtdecolunas,"
    "topobarra,leftbarra,alturabarra,comprimentobarra,distanciabarras,alturapapelbarra,imprimenomebarra";

namespace {

// A table name already set in the session wins; otherwise the name is built from the machine code,
// so code "07" gives configgrl07.
QString TabelaConfig()
{
    return NomeTabelaConfigGrl.isEmpty() ? "configgrl" + CodigoMaquina : NomeTabelaConfigGrl;
}

} // namespace

// A query that fails and a table without rows both return the struct's defaults, so the caller
// cannot tell them apart.
ConfiguracaoEtiqueta CarregarConfiguracaoEtiqueta()
{
    ConfiguracaoEtiqueta c;
    Dataset q(&QvDbGlobal().Local);
    if (!AbrirSql(q, &QvDbGlobal().Local,
                  QString("select ") + CamposConfiguracaoEtiqueta + " from " + TabelaConfig() +
                      " limit 0,1") ||
        q.isEmpty())
        return c;
    auto texto = [&](const char* campo) { return TirarEspacos(TextoCampo(q, campo)); };
    // The decimal point becomes a comma before the conversion, and int() then drops the fraction:
    // "12.7" ends as 12.
    auto inteiro = [&](const char* campo) { return int(TextoParaValor(texto(campo).replace('.', ','))); };
    // From here the row replaces every default, even where a column is blank.
    c.ImpressoraBarra = texto("impressorabarra");
    c.QtdeColunas = inteiro("qtdecolunas");
    c.AlturaBarra = inteiro("alturabarra");
    c.ComprimentoBarra = inteiro("comprimentobarra");
    c.DistanciaBarras = inteiro("distanciabarras");
    // Kept as a double, so the page height is the one length here that retains its fraction.
    c.AlturaPapelBarra = TextoParaValor(texto("alturapapelbarra").replace('.', ','));
    c.TopoBarra = inteiro("topobarra");
    c.LeftBarra = inteiro("leftbarra");
    c.DistanciaLinhas = inteiro("distancialinhas");
    c.AlturaEtiqueta = inteiro("alturaetiqueta");
    c.AlturaRodape = inteiro("alturarodape");
    c.EtqFontePreco = texto("etqfontepreco");
    c.EtqFonte = texto("etqfonte");
    c.ImprimePreco = texto("imprimepreco");
    c.ImprimeNomeBarra = texto("imprimenomebarra");
    c.ImprimePrecoDireitaBarra = texto("imprimeprecodireitabarra");
    c.ImprimePrecoAcima = texto("imprimeprecoacima");
    c.ImprimePrecoAbaixo = texto("imprimeprecoabaixo");
    c.tipoeancodbarra = texto("tipoeancodbarra");
    return c;
}

// The table must already hold a row, since an update adds none. With no key in the statement,
// limit 1 confines the change to a single row.
bool GravarConfiguracaoEtiqueta(const ConfiguracaoEtiqueta& c)
{
    auto n = [](double v) { return ColocarAspas(ValorSql(v)); };
    // Used for the two font fields only: an empty one is stored as null, while the other texts are
    // written quoted even when empty.
    auto vazio = [](const QString& t) { return t.isEmpty() ? QString("null") : ColocarAspas(t); };
    const QString sql =
        "update " + TabelaConfig() + " set impressorabarra=" + ColocarAspas(c.ImpressoraBarra) +
        ",qtdecolunas=" + n(c.QtdeColunas) + ",alturabarra=" + n(c.AlturaBarra) +
        ",comprimentobarra=" + n(c.ComprimentoBarra) + ",distanciabarras=" + n(c.DistanciaBarras) +
        ",alturapapelbarra=" + n(c.AlturaPapelBarra) + ",topobarra=" + n(c.TopoBarra) +
        ",leftbarra=" + n(c.LeftBarra) + ",distancialinhas=" + n(c.DistanciaLinhas) +
        ",alturaetiqueta=" + n(c.AlturaEtiqueta) + ",alturarodape=" + n(c.AlturaRodape) +
        ",etqfontepreco=" + vazio(c.EtqFontePreco) + ",etqfonte=" + vazio(c.EtqFonte) +
        ",imprimepreco=" + ColocarAspas(c.ImprimePreco) +
        ",imprimenomebarra=" + ColocarAspas(c.ImprimeNomeBarra) +
        ",imprimeprecodireitabarra=" + ColocarAspas(c.ImprimePrecoDireitaBarra) +
        ",imprimeprecoacima=" + ColocarAspas(c.ImprimePrecoAcima) +
        ",imprimeprecoabaixo=" + ColocarAspas(c.ImprimePrecoAbaixo) +
        ",tipoeancodbarra=" + ColocarAspas(c.tipoeancodbarra) + " limit 1";
    return ExecutaSqlLocal(sql);
}

QStringList LayoutsOferecidos()
{
    using namespace layout_etiqueta;
    QStringList lista{
        "",       DuasColunas,  TresLinhas, TresLinhasII, DuasLinhas, TresLinhasGrade, TresBarrasGrade,
        Generica, VariosPrecos, ""};
    Dataset q(&QvDbGlobal().Rede);
    // If this query fails, the list still returns with the built-in entries.
    if (AbrirSql(q, &QvDbGlobal().Rede,
                 "select tituloformulario from impressaotipo where modulo=" + ColocarAspas("etiquetas") +
                     " and ativo=" + ColocarAspas("S") + " order by modulo,tituloformulario"))
        for (q.first(); !q.eof(); q.next())
            lista << q.fieldByName("tituloformulario").asString();
    return lista;
}

CamposLayoutEtiqueta CamposDoLayout(const QString& layout)
{
    using namespace layout_etiqueta;
    CamposLayoutEtiqueta c;
    // Any name outside these three, including a blank or a template title, leaves the geometry
    // fields in use.
    c.geometriaBarra = layout != TresLinhas && layout != TresLinhasGrade && layout != TresBarrasGrade;
    c.simbologia = layout == Generica;
    return c;
}

QString AvisoSimbologia(const QString& simbologia)
{
    // The match is exact and case-sensitive, so an empty kind also gets the warning.
    if (simbologia == "bcCode39")
        return {};
    return NomeUsuario + ", Para este tipo de código de barra o sistema somente aceitará números para formar "
                         "o código de barra!!!";
}
