/*
 * Turns the work tables of received cash into a grouped report and previews it.
 * RelatorioDetalheRecebimento has the tables filled over QvDbGlobal().Tmp, and
 * MontarRecebimentoDetalhado then reads them back over that same connection, so the builder called
 * on its own lists whatever the tables hold at that moment. TGenerico02 pairs the group rows with
 * the entry rows by their description.
 */
#include "till/ui/recebimento_detalhado_relatorio.h"

#include "core/config/settings.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "platform/sql/dataset.h"
#include "platform/ui/wait_cursor.h"
#include "printing/generico02.h"
#include "printing/ui/report_dispatch.h"

#include <QApplication>

report::Report MontarRecebimentoDetalhado(const QString& resumo)
{
    Connection* trabalho = &QvDbGlobal().Tmp;
    Dataset moviTot(trabalho), moviment(trabalho);
    AbrirSql(moviTot, trabalho,
             "select descricao,valorentrada from " + TabelaGruposRecebimento() + " order by descricao");
    // Every group's rows at once: the listing hands each group the rows of its key, in this order.
    AbrirSql(moviment, trabalho,
             "select Descricao,date_format(Data,'%d/%m/%Y') as Data,Nome,Grupo,ValorSaida,Desconto from " +
                 TabelaLancamentosRecebimento() + " order by Grupo");
    TGenerico02 g(moviTot, moviment, "descricao", "Descricao");
    g.Imagem = EstadoVariaveis().EmpresaLogo;
    g.TituloPrincipal = "Recebimento Detalhado no Caixa";
    g.TituloSecundario = Settings().text("Empresa");
    g.TituloTerciario = resumo;
    g.MasterLabel = "Forma";
    g.MasterDb = "descricao";
    g.Colunas[0] = {.cabecalho = "Data", .largura = 80, .campo = "Data"};
    g.Colunas[1] = {.cabecalho = "Cliente", .largura = 330, .campo = "Nome"};
    g.Colunas[2] = {
        .cabecalho = "Documento", .largura = 100, .alinhamento = Qt::AlignHCenter, .campo = "Grupo"};
    g.Colunas[3] = {.cabecalho = "Desconto",
                    .largura = 60,
                    .alinhamento = Qt::AlignRight,
                    .campo = "Desconto",
                    .mascara = "#,##0.00"};
    g.Colunas[4] = {.cabecalho = "Valor " + SimboloMoeda,
                    .largura = 90,
                    .alinhamento = Qt::AlignRight,
                    .campo = "ValorSaida",
                    .mascara = "#,##0.00",
                    .fonte = 10};
    // Subtotal and grand total both add ValorSaida as stored; the discount column is listed but
    // not summed.
    g.SomaParcial[0] = "ValorSaida";
    g.Soma[0] = "ValorSaida";
    return g.Montar();
}

void RelatorioDetalheRecebimento(const FiltroRelatorioCaixa& filtro, QWidget* janela,
                                 const ProgressoRelatorio& progresso)
{
    WaitCursor espera;
    PreencherRecebimentoDetalhado(filtro, QvDbGlobal().Tmp, progresso);
    // Only the summary text of the condition is used here, as the third title. The builder's
    // queries have no where clause, so the filter has to be applied while the tables are filled.
    report::Report r = MontarRecebimentoDetalhado(MontarCondicaoRelatorioCaixa(filtro).resumo);
    // Given back before the preview; otherwise the wait cursor would last until this function
    // ends, after the preview call.
    espera.release();
    // Nothing follows the preview in the selection, so there is no handler to end.
    ImprimirRelatorioFortes(janela, r, "N", "V");
}
