/*
 * Prepares what the product registry needs for its tax fields: the source of the subgroup list,
 * the tax situation filter, the NCM and CEST tables and the captions of the taxes tab. The two
 * list functions only describe a query, which the caller runs. The two Preparar functions are to
 * be called before their table is opened, and they load data only when the table is found empty or
 * missing.
 */
#include "products/lookups/consultas_fiscais.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/net/download.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"
#include "schema/scripts_carga.h"

#include <QDir>
#include <QFile>

// A group counts as having its own list when the lookup in `grusub` finds a subgroup for it. Table
// and column change together: `grusub` names it `subgrupo`, while the full table holds it in
// `descricao`.
ListaConsulta ListaSubgrupos(const QString& grupo)
{
    if (!grupo.trimmed().isEmpty() && !BuscarCampo("grusub", nullptr, "grupo", grupo, "subgrupo").isEmpty())
        return {"grusub", "subgrupo", " where grupo=" + ColocarAspas(grupo)};
    return {"subgrupo", "descricao", {}};
}

QString FiltroSituacaoTributaria(const QString& empresa)
{
    return " where tributo.empresa=" + ColocarAspas(empresa) + " or tributo.empresa is null or empresa=''";
}

bool PrepararTabelaNcm(const QString& empresa)
{
    // Trimmed and in lower case, so " AM " reaches the hook as "am" and a state of blanks counts
    // as missing.
    const QString uf =
        BuscarCampo2("empresa", nullptr, "descricao", empresa, "siglaestado").trimmed().toLower();
    if (uf.isEmpty()) {
        MostrarMensagem(
            NomeUsuario + ", a sigla do estado (" + empresa +
                ") na tabela de empresa está em branco. não é possível carregar a tabela de ibptax.csv !!!",
            "Atenção", "ERRO");
        return false;
    }
    Connection* local = &QvDbGlobal().Local;
    // The existence test comes first, so that the row test is not run on a table that is not
    // there.
    if (!ExisteArquivoMySql(local, "select codigo from ibptax limit 0,1") ||
        TabelaSemRegistros("ibptax", "NivaroLocal", "codigo"))
        GanchosConfiguracao::atual().TabelaIbptaxAusente(uf);
    // True says that the company has a state; the outcome of the load is not part of it.
    return true;
}

// Gives no result: when the download fails the table stays empty, and the next call tries again.
void PrepararTabelaCest()
{
    if (!TabelaVazia("tabcest", "cest"))
        return;
    if (!QFile::exists(CaminhoSistema("tabcest.sql")) &&
        !BaixarArquivo(PastaSistema + "/", "/public/util/tabcest.sql", "tabcest.sql"))
        return;
    ExecutarScriptCarga("tabcest.sql", "tabcest");
}

QList<std::pair<QString, QString>> LegendasImposto()
{
    const std::pair<const char*, const char*> colunas[] = {{"Lb_Suframa", "LbImp08"},
                                                           {"Lb_Cssl", "LbImp11"},
                                                           {"Lb_Uea", "LbImp12"},
                                                           {"Lb_Fmpes", "LbImp13"},
                                                           {"Lb_CreditoEstimulo", "LbImp14"},
                                                           {"Lb_Fti", "LbImp15"},
                                                           {"Lb_Ext01", "LbImp27"},
                                                           {"Lb_Ext02", "LbImp28"},
                                                           {"Lb_Ext03", "LbImp29"},
                                                           {"Lb_Ext04", "LbImp30"}};
    Dataset ds;
    // A failed query or a table without rows still gives all ten pairs, with empty captions. The
    // column test does the same for a single column that `configsped` does not have.
    const bool lido = AbrirSql(ds, nullptr, "select * from configsped") && !ds.isEmpty();
    QList<std::pair<QString, QString>> legendas;
    for (const auto& [coluna, rotulo] : colunas)
        legendas.append(
            {rotulo, lido && ExisteCampoDataset(ds, coluna) ? ds.fieldByName(coluna).asString() : QString()});
    return legendas;
}
