/*
 * Builds a per-workstation list of products one company can send to another, then turns the
 * selected lines into a pair of stock documents. CapturarTransferencia drops and refills the work
 * table from estoque; the unit, weight and print routines work on that same table, and
 * ExecutarTransferencia reads it back, writes an entry and an exit, and empties it. The table is
 * the only state these calls share, so a capture has to come before a transfer.
 */
#include "core/documents/transferencia_estoque.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/db/table_numbers.h"
#include "core/documents/custo_entrada.h"
#include "core/documents/document_counters.h"
#include "core/documents/movement_writers.h"
#include "core/services/mensagem.h"
#include "core/services/progresso.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"

#include "platform/sql/dataset.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/transaction.h"
#include <QRegularExpression>
#include <tuple>

namespace {

// Builds the filter for one column: "grupo" with A and B gives and ( estoque.grupo='A' or
// estoque.grupo='B'). The parentheses matter because "and" binds tighter than "or"; without them
// the second value would match products of any company. An empty list adds no text, so it
// restricts nothing.
QString ListaTransferencia(const QString& coluna, const QStringList& valores)
{
    if (valores.isEmpty())
        return {};
    QStringList partes;
    for (const QString& v : valores)
        partes << " estoque." + coluna + "=" + ColocarAspas(v);
    return " and (" + partes.join(" or ") + ")";
}

void RecusaTransferencia(const QString& texto)
{
    MostrarMensagem(NomeUsuario + texto, "Atenção", "OK", {.cor = Vermelho});
}

} // namespace

// The name is joined into SQL without quotes, so characters other than letters, digits and
// underscore are removed: machine PC-01 uses transferePC01.
QString TabelaTransferencia()
{
    // One list per workstation: a capture on one machine never drops another's list.
    return "transfere" + QString(CodigoMaquina).remove(QRegularExpression("[^A-Za-z0-9_]"));
}

void CriarTabelaTransferencia()
{
    ExecutaSql(
        "create table if not exists " + TabelaTransferencia() +
            " (Recno int,Codigo varchar(11),transfere char(1),Descricao varchar(80),CodigoFornecedor "
            "varchar(22),Unidade varchar(3),Fornecedor varchar(60),PrecoCusto double(16,4),minimoOrigem "
            "double(16,4),SaldoOrigem double(16,4),DisponivelOrigem double(16,4),minimoDestino double(16,4),"
            "SaldoDestino double(16,4),sugestao double(16,4),Peso double(16,4),QtdeRelacionada double(16,4))",
        ConexaoRede(), true);
}

// Only the upper limit is tested, and the whole balance may go: 10 of 10 passes, 10.5 of 10 is
// refused. Zero or a negative quantity passes here and is skipped later by ExecutarTransferencia.
QString RecusaSugestaoTransferencia(double sugestao, double saldoOrigem)
{
    return sugestao > saldoOrigem ? ", o saldo sugerido não pode ser maior que o disponivel na Origem !!!"
                                  : QString();
}

QString CapturarTransferencia(const QString& origem, const QString& destino,
                              const FiltroTransferencia& filtro)
{
    if (origem.trimmed().isEmpty()) {
        RecusaTransferencia(", defina a Empresa Origem para capturar !!!");
        return "CbCapOrigem";
    }
    if (destino.trimmed().isEmpty()) {
        RecusaTransferencia(", defina a Empresa Destino para capturar !!!");
        return "CbCapDestino";
    }
    if (origem == destino) {
        RecusaTransferencia(", Empresa Origem não pode ser igual a Destino !!!");
        return "CbCapOrigem";
    }
    Connection* rede = ConexaoRede();
    const QString t = TabelaTransferencia();
    // MySQL commits implicitly on drop and create, so both stay outside the transaction. The
    // previous list is therefore gone even if the fill below is rolled back.
    ExecutaSql("drop table if exists " + t, rede);
    CriarTabelaTransferencia();
    // Each stage is told while it runs; the notice closes however the capture ends.
    AlertaAberto aviso("Criando Arquivo de Transferência");
    RunInTransaction(*rede, [&] {
        // recno is the origin's own stock row, and transfere starts as the product's ativo, so a
        // product starts selected when that is 'S'. The saldo values repeated after the origin's
        // balance are placeholders the updates below overwrite.
        ExecutaSql("insert into " + t +
                       " (recno,codigo,transfere,codigofornecedor,descricao,unidade,fornecedor,precocusto,"
                       "minimoorigem,"
                       "saldoorigem,disponivelorigem,minimodestino,saldodestino,sugestao,qtderelacionada,"
                       "peso) select "
                       "recno,codigo,ativo,codigofornecedor,descricao,unidade,fornecedor,precocusto,minimo,"
                       "saldo,saldo,"
                       "saldo,saldo,saldo,saldo,peso from estoque where estoque.empresa=" +
                       ColocarAspas(origem) + ListaTransferencia("fornecedor", filtro.fornecedores) +
                       ListaTransferencia("grupo", filtro.grupos) +
                       ListaTransferencia("subgrupo", filtro.subgrupos),
                   rede);
        // The available balance is computed before nulls become 0, so the order decides the
        // result: balance 10 and minimum 4 give 6, but balance 10 with a null minimum gives null
        // and then 0.
        for (const QString& sql :
             {"update " + t + " set qtderelacionada=null",
              "update " + t + " set disponivelorigem=saldoorigem-minimoorigem,saldodestino=0,sugestao=0",
              "update " + t + " set saldoorigem=0 where saldoorigem is null",
              "update " + t + " set minimoorigem=0 where minimoorigem is null",
              "update " + t + " set disponivelorigem=0 where disponivelorigem is null"})
            ExecutaSql(sql, rede);
        MostrarAlerta("Excluindo não Disponível", 0);
        // Null balances became 0 above, so those products go out here too; a null would not
        // satisfy the comparison.
        ExecutaSql("delete from " + t + " where saldoorigem<=0", rede);
        MostrarAlerta("Ajustando Saldo", 0);
        // A null minimodestino marks a product the join did not find at the destination, and the
        // delete removes it. With destination minimum 8 and balance 3 the suggestion is 5, cut to
        // 4 if the origin holds only 4. The cut uses the whole balance, so a line may take the
        // origin below its own minimum; one already below it (balance 4, minimum 6) stays listed
        // but unselected.
        for (const QString& sql :
             {"update " + t + " set saldodestino=0,minimodestino=null,sugestao=0",
              "update " + t + " inner join estoque on " + t + ".codigo=estoque.codigo set " + t +
                  ".saldodestino=estoque.saldo," + t +
                  ".minimodestino=estoque.minimo where estoque.empresa=" + ColocarAspas(destino),
              "update " + t + " set sugestao=minimodestino-saldodestino",
              "update " + t + " set sugestao=saldoorigem where sugestao>saldoorigem",
              "delete from " + t + " where sugestao<=0 or minimodestino is null",
              "update " + t + " set transfere='N' where disponivelorigem<0 or sugestao<=0"})
            ExecutaSql(sql, rede);
    });
    return {};
}

double PesoTransferencia()
{
    return SomaSql(TabelaTransferencia(), "peso*sugestao", "transfere='S'");
}

QString SqlImpressaoTransferencia()
{
    // Amounts are truncated, not rounded: cost 3.459 becomes 3.45, and 1.5 of it gives 5.175,
    // printed as 5.17. The transfer multiplies the uncut cost, so its total can differ from the
    // printed one. 'S' sorts after 'N', hence the descending order.
    return "select "
           "recno,codigo,transfere,codigofornecedor,descricao,unidade,fornecedor,truncate(precocusto,2) as "
           "precocusto,saldoorigem,disponivelorigem,minimodestino,saldodestino,sugestao,peso,truncate("
           "sugestao*"
           "truncate(precocusto,2),2) as minimoorigem from " +
           TabelaTransferencia() + " order by transfere desc";
}

void GravarUnidadeTransferencia(const QString& recno, const QString& unidade, double quantidade)
{
    ExecutaSql("update " + TabelaTransferencia() + " set unidade=" + ColocarAspas(unidade) +
                   ",qtderelacionada=" + ColocarAspas(ValorSql(quantidade)) +
                   " where recno=" + ColocarAspas(recno),
               ConexaoRede(), true);
}

ResultadoTransferencia ExecutarTransferencia(const QString& origem, const QString& destino)
{
    ResultadoTransferencia r;
    // The test compares exact texts and comes first, so two empty boxes are refused here as equal
    // and send the user to CbDestino.
    if (origem == destino) {
        RecusaTransferencia(", empresa destino não pode ser igual a origem !!!");
        r.foco = "CbDestino";
        return r;
    }
    // The list keeps no companies: opened again it shows them empty, and a transfer with one of
    // them empty would write a document of no company.
    if (origem.trimmed().isEmpty() || destino.trimmed().isEmpty()) {
        const bool semOrigem = origem.trimmed().isEmpty();
        RecusaTransferencia(semOrigem ? ", defina a Empresa Origem para transferir !!!"
                                      : ", defina a Empresa Destino para transferir !!!");
        r.foco = semOrigem ? "CbOrigem" : "CbDestino";
        return r;
    }
    Connection* rede = ConexaoRede();
    const QString t = TabelaTransferencia();
    Dataset linhas(rede);
    if (!AbrirSql(linhas, rede, "select * from " + t) || linhas.isEmpty()) {
        MostrarMensagem(NomeUsuario + ", não existe nada a ser transferido para [" + destino + "] !!!",
                        "Atenção", "OK", {.cor = Vermelho});
        return r;
    }
    // Read once from the database server, so both documents carry the same moment whatever the
    // workstation's clock says.
    const QString agora = PrimeiroCampoSql("select date_format(now(),'%d/%m/%Y %H:%i:%s')", rede);
    try {
        r = RunInTransaction(*rede, [&] {
            ResultadoTransferencia feito;
            // The numbers come from the counters, inside the unit: a rolled-back transfer leaves a
            // gap, never a number two documents share.
            CabecalhoMovimento entrada, saida;
            for (CabecalhoMovimento* c : {&entrada, &saida}) {
                c->tabela = "venda";
                c->cliente = "AJUSTE DE ESTOQUE";
                c->vendedor = "Nivaro";
                c->operador = NomeUsuario;
                c->maquina = CodigoMaquina;
            }
            entrada.empresa = destino;
            entrada.tipo = "4";
            entrada.contador = "EI";
            saida.empresa = origem;
            saida.tipo = "5";
            saida.contador = "SI";
            QString numeroSaida, numeroEntrada;
            // Both numbers are taken before either header is saved, because each header quotes the
            // other: with exit 120 and entry 87, the entry gets placa 120 and "Transferido de
            // [120]", the exit placa 87 and "Transferido Para [87]".
            ProximoNumeroDocumento(origem, "SI", "Venda", {}, numeroSaida);
            ProximoNumeroDocumento(destino, "EI", "Venda", {}, numeroEntrada);
            entrada.numeroDesejado = numeroEntrada;
            saida.numeroDesejado = numeroSaida;
            entrada.placa = numeroSaida;
            saida.placa = numeroEntrada;
            entrada.observacao = "Transferido de [" + numeroSaida + "] em " + agora;
            saida.observacao = "Transferido Para [" + numeroEntrada + "] em " + agora;
            feito.numeroEntrada = GravarCabecalhoMovimento(entrada);
            feito.numeroSaida = GravarCabecalhoMovimento(saida);
            // Throwing, rather than returning, makes the transaction undo a header that was
            // already written.
            if (feito.numeroEntrada.isEmpty() || feito.numeroSaida.isEmpty())
                throw SqlError(0, "cabeçalho da transferência não gravado");
            double total = 0;
            for (linhas.first(); !linhas.eof(); linhas.next()) {
                const double sugestao = linhas.fieldByName("sugestao").asFloat();
                if (linhas.fieldByName("transfere").asString() != "S" || sugestao <= 0)
                    continue;
                const double custo = linhas.fieldByName("PrecoCusto").asFloat();
                // A line without a positive cost still moves its quantity, at amount 0. Otherwise
                // 1.25 at 1.2345 is 1.543125, kept as 1.5431; cutting the running total to four
                // places each time keeps binary fractions from piling up.
                const double valor = custo > 0 ? Cur4(sugestao * custo) : 0;
                total = Cur4(total + valor);
                // Each line is written twice with the same quantity and amount: type 4 in the
                // destination, type 5 in the origin, under the numbers the headers returned.
                for (const auto& [empresa, numero, tipo] :
                     {std::tuple{destino, feito.numeroEntrada, QString("4")},
                      std::tuple{origem, feito.numeroSaida, QString("5")}}) {
                    ItemMovimento item;
                    item.Empresa = empresa;
                    item.Numero = numero;
                    item.Maquina = CodigoMaquina;
                    item.Tipo = tipo;
                    item.Codigo = linhas.fieldByName("Codigo").asString();
                    item.Descricao = linhas.fieldByName("Descricao").asString();
                    item.Detalhada = item.Descricao;
                    item.PrecoVenda = TextoGeral(custo);
                    item.Total = TextoGeral(valor);
                    item.Qtde = TextoGeral(sugestao);
                    item.Unidade = linhas.fieldByName("Unidade").asString();
                    item.qtderelacionada = TextoGeral(linhas.fieldByName("QtdeRelacionada").asFloat());
                    if (GravarItemMovimento("vendadet", "S", item).isEmpty())
                        throw SqlError(0, "item da transferência não gravado");
                }
            }
            // The headers were saved before the sum was known, so the same total is now put on
            // both.
            for (const auto& [empresa, numero] :
                 {std::pair{origem, feito.numeroSaida}, std::pair{destino, feito.numeroEntrada}})
                ExecutaSql("update venda set total=" + ColocarAspas(ValorSql(total)) + " where empresa=" +
                               ColocarAspas(empresa) + " and numero=" + ColocarAspas(numero),
                           rede);
            // Emptying the list inside the transaction ties it to the documents: a rollback keeps
            // the lines for another try, and a repeat after success finds nothing to send.
            // Unselected lines go as well.
            ExecutaSql("delete from " + t, rede);
            feito.total = total;
            feito.feita = true;
            return feito;
        });
    } catch (const SqlError& e) {
        MostrarMensagem(NomeUsuario + ", a transferência não foi gravada, nada foi alterado: " + e.message(),
                        "Atenção", "OK", {.cor = Vermelho});
        return {};
    }
    MostrarMensagem(NomeUsuario + ", Transferência efetivada com Sucesso, Documentos \r\n[" +
                        r.numeroEntrada + "] [" + r.numeroSaida + "] !!!",
                    "Atenção", "OK", {.cor = Verde});
    return r;
}
