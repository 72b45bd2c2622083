/*
 * Opens the data that the listing templates read and delivers the finished report. The Abrir
 * functions each fill one numbered query of the shared report module and call PrepararFast("1")
 * first, so they can run in any order. EntregarListagem comes last: it needs the listing rows in
 * query 1, and its PrepararFast("0") ends the use of every query opened before.
 */
#include "products/ui/listings/entrega_listagem.h"

#include "core/config/settings.h"
#include "core/db/machine_tables.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "printing/db_fast_report.h"
#include "printing/ui/imprimir_fast.h"
#include "products/labels/tabela_etiquetas.h"
#include "products/ui/listings/modelos_listagem.h"

#include <QApplication>
#include <QWidget>

QString TabelaMovimentListagem()
{
    return TabelaDaMaquina("tempmoviment");
}

QString TabelaTotaisListagem()
{
    return TabelaDaMaquina("tempmovitot");
}

QString TabelaItensListagem()
{
    return TabelaDaMaquina("tempvendadet");
}

void AbrirEmpresaListagem(int zq, const QString& empresa, bool semReserva)
{
    PrepararFast("1");
    Dataset& q = DbFrp()->Zq(zq);
    AbrirSql(q, &QvDbGlobal().Rede,
             "select logomarca,empresanomecompleto from empresa where descricao=" + ColocarAspas(empresa));
    // The fallback reopens the same numbered query, so the template finds its row in one place;
    // the name column is then `empresa` instead of `empresanomecompleto`.
    if (!semReserva && (q.isEmpty() || q.fieldByName("logomarca").asBytes().isEmpty()))
        AbrirSql(q, &QvDbGlobal().Rede, "select logomarca,empresa from configgeral");
}

void AbrirMoedaListagem(int zq)
{
    PrepararFast("1");
    // Only the first two characters of the price name are taken: "R$ Venda" gives "R$".
    AbrirSql(DbFrp()->Zq(zq), &QvDbGlobal().Rede,
             "select substring(nomeprecovenda,1,2) moeda from configgeral");
}

void AbrirTotaisListagem(int zq, bool semHistorico)
{
    PrepararFast("1");
    // The form without history leaves out valorentrada and saldohistorico, so a template that
    // prints them needs the other one. Sums without grouping give one row even over an empty
    // table, with null values.
    AbrirSql(DbFrp()->Zq(zq), &QvDbGlobal().Tmp,
             semHistorico ? "SELECT sum(saldo)saldo, sum(qtdeentrada) qtdeentrada, sum(qtdesaida) qtdesaida, "
                            "sum(valorsaida) valorsaida FROM " +
                                TabelaTotaisListagem()
                          : "SELECT sum(saldo)saldo, sum(qtdeentrada) qtdeentrada, sum(qtdesaida) qtdesaida, "
                            "sum(valorentrada) valorentrada, sum(valorsaida) valorsaida, sum(saldohistorico) "
                            "saldohistorico FROM " +
                                TabelaTotaisListagem());
}

void AvisarListagemSemDados()
{
    OpcoesMensagem aviso;
    aviso.cor = Vermelho;
    aviso.tempo = 2;
    MostrarMensagem(NomeUsuario + " não existem dados para serem impressos !!!", "Atenção", "OK", aviso);
}

bool EntregarListagem(const QString& modelo, const QString& titulo, const QString& cabecalho,
                      const ContextoListagem& ctx)
{
    PrepararFast("1");
    QApplication::restoreOverrideCursor();
    Dataset& linhas = DbFrp()->Zq(1);
    // A query that was never opened or failed to open counts as having no data, and isEmpty is
    // asked only of an open one.
    if (!linhas.active() || linhas.isEmpty()) {
        PrepararFast("0");
        AvisarListagemSemDados();
        return false;
    }
    RegistrarModelosListagem(ctx.nomes);
    if (ctx.tela)
        ctx.tela->showMinimized();
    // The result is kept so that the module can be freed and the window restored before returning.
    const bool impresso = ImprimirFast(modelo, titulo, cabecalho, {}, ctx.foco, ctx.modo);
    PrepararFast("0");
    if (ctx.tela)
        ctx.tela->showNormal();
    return impresso;
}
