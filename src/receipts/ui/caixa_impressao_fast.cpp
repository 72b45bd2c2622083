/*
 * Prints notes of sales and service orders in two ways: a template printed over the numbered
 * queries of the shared report data module, or text lines built in memory and sent to a printer or
 * viewer. The template methods follow one path: PrepararFast("1"), an AbrirZq for each query the
 * template reads, then ImprimirModeloFast, which prints and releases the module.
 * ImpressaoExtraCaixa does that last stage itself, and BobinaComprovanteServico uses datasets of
 * its own. Since the module is shared, one note must be printed before the queries of the next are
 * opened, the order BalcaoFastReportImp keeps when it adds the acknowledgement of debt.
 */
#include "core/config/settings.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "core/text/validacao.h"
#include "platform/sql/dataset.h"
#include "printing/db_fast_report.h"
#include "printing/ui/imprimir_fast.h"
#include "printing/ui/imprimir_memo.h"
#include "printing/ui/printer_choice.h"
#include "receipts/config_caixa.h"
#include "receipts/documento_nota.h"
#include "receipts/documentos_caixa.h"
#include "receipts/nota_balcao.h"
#include "receipts/termica_texto.h"
#include "receipts/texto_nota.h"
#include "receipts/ui/caixa_impressao.h"
#include "receipts/ui/consultas_fast.h"
#include "receipts/ui/modelos_caixa.h"
#include "printing/ui/show_memo.h"

#include <utility>

bool TCaixaImpressao::NotaBalcao(const QString& modelo, const QString& impressora, const QString& numero,
                                 const QString& empresa, double troco, int copias)
{
    if (ExisteImpressora(impressora, "N", "Impressora"))
        SelecionarImpressora(impressora, -1);
    static const QString termicas = "EPSON TM-T20,EPSON TM-T81,Bematech - MP4000TH,Bematech - MP2100TH,"
                                    "Bematech - MP20MI,Bematech - MP4200TH,Bematech - MP2500TH";
    // The empty name is ruled out first because QString::contains answers true for an empty text,
    // which would make a missing model count as thermal.
    const bool termica = !modelo.isEmpty() && termicas.contains(modelo);
    if (modelo != "Genérica" && !termica && modelo != "Térmica Fast" && modelo != "Ingresso")
        return false;
    if (modelo == "Ingresso" && impressora.toUpper() == "BEMATECH - MP2100TH")
        return false;
    const ConfigNotaCaixa cfg = LerConfigNotaCaixa();
    const ContextoNota ctx = ContextoNotaCaixa(cfg, troco, momento);
    const NotaBalcaoVenda venda = CarregarNotaBalcao(empresa, numero);
    // These two line counts come from the settings and shape only the text layouts and the
    // tickets; the template branch at the end ignores them.
    const int topo = LinhasGourmet("gourmetqtdelinhastopo"),
              rodape = LinhasGourmet("gourmetqtdelinhasRodape");
    if (modelo == "Genérica") {
        // The viewer gets the text once, whatever `copias` says; only the thermal and template
        // branches use the number of copies.
        MostrarMemo(LinhasNotaBalcao31(venda, ctx, topo, rodape), {}, {}, "Nota " + numero, impressora,
                    modelo, {}, {});
        return true;
    }
    if (termica) {
        // The copies are laid one after another in a single list, so they leave as one job. With
        // copias 3 the note's lines appear three times; with 0 or a negative number qMax still
        // gives one copy.
        QStringList memo;
        for (int i = 0; i < qMax(1, copias); ++i)
            memo += LinhasNotaBalcao31(venda, ctx, topo, rodape);
        return ImprimirMemo(modelo, 10, &memo);
    }
    if (modelo == "Ingresso") {
        // The tickets go to the default destination, as the raw printing always does.
        const QDateTime agora = momento.isValid() ? momento : QDateTime::currentDateTime();
        // The time is turned into text once, before the tickets are built, so all tickets of the
        // sale carry the same moment.
        const QList<QByteArray> ingressos =
            LinhasIngressos(venda, ctx, agora.toString("dd/MM/yyyy hh:mm:ss"), topo, rodape);
        // A sale that yields no ticket lines sends nothing to the printer and still returns true;
        // otherwise the result is that of the raw job.
        return ingressos.isEmpty() || ImprimirLinhasCru(ingressos);
    }
    // Only "Térmica Fast" gets this far, as the other accepted models have returned above. The
    // query numbers from here on are the contract with ModeloNotaBalcaoFast: moving a statement to
    // another number feeds the template the wrong data.
    PrepararFast("1");
    AbrirZq(1, SelectValores({{"empresa", ctx.empresaNome},
                              {"endereco1", ctx.empresaDados},
                              {"endereco2", ctx.mensagemVenda},
                              {"numero", numero},
                              {"garcom", venda.pedido.vendedor}}));
    AbrirZq(2, "select Qtde,tipo,codigo,detalhada,vldesconto,total,precovenda from vendadet where empresa=" +
                   ColocarAspas(EmpresaPadrao) + " and numero=" + ColocarAspas(numero) + " order by recno");
    // The template takes the items' sum and the discount; the sale's total is already net.
    AbrirZq(3, SelectTotaisFast(venda.total + venda.desconto, venda.desconto));
    AbrirZq(4, SelectPromocoesFast(ctx));
    AbrirLogoFast(5, empresa);
    AbrirZq(6, SelectPagamentosFast(venda.pedido));
    AbrirZq(7, SelectOpcionalFast("troco", troco));
    return ImprimirModeloFast(ModeloNotaBalcaoFast, ctx.empresaNome, {}, copias);
}

// Feeds the food-service template from an order already loaded by the caller. The layout of
// queries is that of the counter template with the pickup ticket inserted as query 2, so the
// items, totals, promotions, logo and payments each sit one number higher, and the credit voucher
// pushes the change to 9. The two templates therefore can't share a feed.
bool TCaixaImpressao::NotaFastFoodTemplate(const PedidoFastFood& pedido, const ContextoNota& ctx,
                                           const QString& numero, int copias, double total, double contraVale)
{
    PrepararFast("1");
    AbrirZq(1, SelectValores({{"empresa", ctx.empresaNome},
                              {"endereco1", ctx.empresaDados},
                              {"endereco2", ctx.mensagemVenda},
                              {"numero", numero},
                              {"garcom", pedido.vendedor}}));
    // The ticket is read from the member `senha_`, not from a parameter, so it has to be set
    // before this method runs.
    AbrirZq(2, SelectValores({{"senha", senha_}}));
    AbrirZq(
        3,
        "select Qtde,tipo,codigo,detalhada,vldesconto,total,precovenda,recno from vendadet where empresa=" +
            ColocarAspas(EmpresaPadrao) + " and numero=" + ColocarAspas(numero) + " order by recno");
    // SelectTotaisFast takes the discount off `total` to get the amount to pay, so `total` has to
    // be the sum before the discount.
    AbrirZq(4, SelectTotaisFast(total, pedido.desconto));
    AbrirZq(5, SelectPromocoesFast(ctx));
    AbrirLogoFast(6, EmpresaPadrao);
    AbrirZq(7, SelectPagamentosFast(pedido));
    AbrirZq(8, SelectOpcionalFast("contravale", contraVale));
    AbrirZq(9, SelectOpcionalFast("troco", ctx.troco));
    return ImprimirModeloFast(ModeloFastFoodFast, ctx.empresaNome, {}, copias);
}

bool TCaixaImpressao::BalcaoFastReportImp(const QString& tipo, const QString& tabelaCabecalho,
                                          const QString& tabelaItens, const QString& empresa,
                                          const QString& numero, const QString& fontePagamentos,
                                          const QString& observacao, double troco, int copias)
{
    const QString tabCab = tabelaCabecalho.toLower(), tabItens = tabelaItens.toLower();
    // The table names are joined into the SQL as they are, without quotes, so they must pass this
    // check before any statement is built. They are lowered first, so the same spelling is checked
    // and used.
    if (!TabelaNotaValida(tabCab) || !TabelaNotaValida(tabItens))
        return false;
    const ConfigNotaCaixa cfg = LerConfigNotaCaixa();
    ContextoNota ctx = ContextoNotaCaixa(cfg, troco, momento);
    const QString titulo = tipo.toLower() == "caixa"    ? cfg.tituloCaixa
                           : tipo.toLower() == "balcao" ? cfg.tituloBalcao
                                                        : tipo;
    // Serves both the header and the item statement, which is why both tables need the columns
    // `empresa` and `numero`.
    const QString chave = " where empresa=" + ColocarAspas(empresa) + " and numero=" + ColocarAspas(numero);
    PrepararFast("1");
    // The company's data line and sale message travel as constant columns beside the document's
    // own fields. Because the row comes from the table, a number that doesn't exist leaves query 1
    // empty, and ImprimirModeloFast then tells the user instead of printing.
    AbrirZq(1, "select empresa, numero, cliente, vendedor, descontototal, total, (" +
                   ColocarAspas(ctx.empresaDados) + ")EndEmp1, (" + ColocarAspas(ctx.mensagemVenda) +
                   ")EndEmp2 from " + tabCab + chave);
    // Copied out now because the acknowledgement at the end still needs it, after
    // ImprimirModeloFast has released the queries.
    const QString cliente = TextoCampo(DbFrp()->Zq(1), "cliente");
    AbrirZq(2,
            "select logomarca, empresanomecompleto, vendadados, vendamensagem from empresa where descricao=" +
                ColocarAspas(empresa));
    // Reached when the company has no logo, and also when it has no row at all. The installation's
    // row replaces the first result in the same query, with its columns renamed to the names the
    // template already reads.
    if (TextoCampo(DbFrp()->Zq(2), "logomarca").isEmpty())
        AbrirZq(2, "select logomarca, (" + ColocarAspas(NomeEmpresaCabecalho(empresa)) +
                       ") empresanomecompleto, (enderecoempresa2) vendadados, "
                       "(enderecoempresa1) vendamensagem, empresa from configgeral");
    AbrirZq(3, "select * from cliente where fantasia=" + ColocarAspas(cliente));
    AbrirZq(
        4, "select qtde, codigo, descricao, detalhada, unidade, vldesconto, precovenda, total, numero from " +
               tabItens + chave + " order by " + OrdemItensNota(tabItens) + ",recno");

    // The payment text: the receivables of the document's customer (distributed ones aside), or
    // the checkout's amounts; the change first.
    bool reconhecimento = false;
    QStringList pagamentos;
    // With "nao" the document isn't loaded a second time and `reconhecimento` stays false, so that
    // source prints the caller's observation and no acknowledgement of debt.
    if (fontePagamentos != "nao") {
        const DocumentoNota doc = CarregarDocumentoNota(tabCab, tabItens, empresa, numero);
        OpcoesTermica o;
        o.fontePagamentos = fontePagamentos;
        o.formasComprovante = MaiusculasSql(Settings().text("FormaPagamentoComprovante"));
        o.duasLinhas = true;       // instalments only of the listed forms, "Sem fiananceiro associado"
        o.dinheiroOriginal = true; // every receivable line of the template shows its original amount
        if (troco > 0)
            pagamentos << "   Troco: " + ValorNota(troco, 9);
        // Besides returning the payment lines, this call is what can turn `reconhecimento` on,
        // which decides about the second document below.
        pagamentos << LinhasPagamentosTermica(doc, ctx, o, reconhecimento);
    }
    AbrirZq(5, SelectValores({{"Obs", fontePagamentos != "nao" ? pagamentos.join('\n') : observacao}}));
    AbrirZq(6, SelectPromocoesFast(ctx));
    AbrirZq(7, "select substring(nomeprecovenda,1,2) moeda from configgeral");
    // When this machine doesn't have the configured printer, the selection is left as it was and
    // the note goes there.
    const QString impressora = Settings().text("ImpressoraNotaConsumidor");
    if (ExisteImpressora(impressora, "N", "Impressora"))
        SelecionarImpressora(impressora, -1);
    const bool ok = ImprimirModeloFast(ModeloTermica48Caixa, ctx.empresaNome, titulo, copias);
    // This has to wait for the receipt: the acknowledgement prepares the same data module and
    // refills query 1. It comes out on the printer selected above, since the method called doesn't
    // select one.
    if (reconhecimento)
        FastReconhecimentoDivida(numero, cliente, {}, {}, {}, impressora);
    return ok;
}

// Prints on whatever printer is selected at the moment, so a caller that wants a given one must
// select it beforehand. Its only query is made of constants, with the customer's code and activity
// looked up by name.
bool TCaixaImpressao::FastReconhecimentoDivida(const QString& numero, const QString& cliente,
                                               const QString& vencimento, const QString& valor,
                                               const QString& limite, const QString& impressora)
{
    Q_UNUSED(impressora); // printed at once on the current printer, as the template exit does
    const auto [codigo, atividade] = CodigoAtividadeCliente(cliente);
    PrepararFast("1");
    AbrirZq(1, SelectValores({{"CodCli", codigo},
                              {"AtividadeCli", atividade},
                              {"cliente", cliente},
                              {"Numero", numero},
                              {"Vencimento", vencimento},
                              {"Limite", limite},
                              {"Valor", valor}}));
    // Headed by the shop's name as every other note is.
    const ContextoNota ctx = ContextoNotaCaixa(LerConfigNotaCaixa(), 0, momento);
    return ImprimirModeloFast(ModeloReconhecimentoFast, ctx.empresaNome, {}, 1);
}

bool TCaixaImpressao::ImpressaoExtraCaixa(const QString& modelo, const QString& tabelaCabecalho,
                                          const QString& tabelaItens, const QString& empresa,
                                          const QString& numero, QWidget* foco)
{
    const QString tabCab = tabelaCabecalho.toLower(), tabItens = tabelaItens.toLower();
    if (!TabelaNotaValida(tabCab) || !TabelaNotaValida(tabItens))
        return false;
    PrepararFast("1");
    AbrirZq(1, "select * from " + tabCab + " where Empresa=" + ColocarAspas(empresa) +
                   " and numero=" + ColocarAspas(numero));
    // Both names are keys for the queries below, so the header has to be opened first.
    const QString cliente = TextoCampo(DbFrp()->Zq(1), "cliente"),
                  vendedor = TextoCampo(DbFrp()->Zq(1), "vendedor");
    // The inner join drops items whose product has no stock row in the same company. Items of type
    // R are left out, and the coalesce keeps those with a null type: null compared with a text
    // gives null, and the where clause would discard them.
    AbrirZq(2, "select * from " + tabItens + " inner join estoque on estoque.empresa=" + tabItens +
                   ".empresa and estoque.codigo=" + tabItens + ".codigo where " + tabItens + ".Empresa=" +
                   ColocarAspas(empresa) + " and " + tabItens + ".numero=" + ColocarAspas(numero) +
                   " and coalesce(" + tabItens + ".tipo,'')<>" + ColocarAspas("R"));
    AbrirZq(3, "select * from cliente where fantasia=" + ColocarAspas(cliente));
    // Receivables are found by prefix, so for number 120 a `documento` such as 120/1 is taken; the
    // customer condition narrows the result, and the due date sets the order.
    AbrirZq(4, "select * from recpag where Empresa=" + ColocarAspas(empresa) + " and documento like " +
                   ColocarAspas(numero + "%") + " and cliente=" + ColocarAspas(cliente) +
                   " order by datavencimento");
    AbrirZq(5, "select * from empresa where descricao=" + ColocarAspas(empresa));
    AbrirZq(6, "select * from vendedor where nome=" + ColocarAspas(vendedor));
    AbrirLogoFast(7, empresa);
    AbrirZq(8, "select codigo,descricao,recno,id_est,peso from estoque limit 0,1");
    const QString local = Settings().text("ImpressoraPadraoLocal");
    if (ExisteImpressora(local, "N", "Impressora"))
        SelecionarImpressora(local, -1);
    // ImprimirFast is called directly here, because ImprimirModeloFast has no way to pass the data
    // line and the focus widget. The steps that function would have done, registering the
    // templates before and releasing the module after, are therefore written out.
    RegistrarModelosCaixa();
    // The shop's name, its sale message and its data line, as the other notes head them.
    const ContextoNota ctx = ContextoNotaCaixa(LerConfigNotaCaixa(), 0, momento);
    const bool ok = ImprimirFast(modelo, ctx.empresaNome, ctx.mensagemVenda, ctx.empresaDados, foco, "P");
    PrepararFast("0");
    return ok;
}

bool TCaixaImpressao::BobinaComprovanteServico(const QString& numero, const QString& empresa)
{
    Connection* rede = &QvDbGlobal().Rede;
    const QString chave = " where numero=" + ColocarAspas(numero) + " and empresa=" + ColocarAspas(empresa);
    Dataset os(rede);
    AbrirSql(os, rede, "select * from os" + chave);
    Dataset emp(rede);
    AbrirSql(emp, rede,
             "select telefone,vendadados,empresanomecompleto from empresa where descricao=" +
                 ColocarAspas(empresa));
    Dataset itens(rede);
    AbrirSql(itens, rede,
             "select Qtde,Detalhada,tipo,PrecoVenda,total from osdet" + chave + " order by recno");
    // The delivery date is the latest end of service among the order's items: with items ending on
    // the 3rd and the 7th, the voucher shows the 7th.
    Dataset entrega(rede);
    AbrirSql(entrega, rede,
             "select max(terminoservico) as data from osdet where numero=" +
                 ColocarAspas(TextoCampo(os, "numero")) + " and empresa=" + ColocarAspas(empresa));
    const QString cliente = SemControles(TextoCampo(os, "cliente"));
    Dataset cli(rede);
    AbrirSql(cli, rede,
             "select fantasia,nome,cpf,cgc,FoneResidencial,FoneComercial from cliente where fantasia=" +
                 ColocarAspas(cliente));

    ComprovanteServico c;
    const ContextoNota ctx = ContextoNotaCaixa(LerConfigNotaCaixa(), 0, momento);
    c.numero = numero;
    // The company's own name is preferred and the configured one stands in. Trimming comes before
    // the choice, so that a name made only of spaces counts as empty.
    c.empresaNome =
        PrimeiroNaoVazio(SemControles(TextoCampo(emp, "empresanomecompleto")).trimmed(), ctx.empresaNome);
    c.empresaDados =
        PrimeiroNaoVazio(SemControles(TextoCampo(emp, "vendadados")).trimmed(), ctx.empresaDados);
    c.telefone = SemControles(TextoCampo(emp, "telefone"));
    c.cliente = cliente;
    // Kept apart from the customer's fields so the layout can tell a customer who isn't registered
    // from one whose fields are blank. A query that failed to open counts as not found.
    c.clienteEncontrado = cli.active() && !cli.isEmpty();
    c.clienteNome = SemControles(TextoCampo(cli, "nome"));
    c.clienteFantasia = SemControles(TextoCampo(cli, "fantasia"));
    c.cpf = SemControles(TextoCampo(cli, "cpf"));
    c.cgc = SemControles(TextoCampo(cli, "cgc"));
    c.foneResidencial = SemControles(TextoCampo(cli, "FoneResidencial"));
    c.foneComercial = SemControles(TextoCampo(cli, "FoneComercial"));
    // The loop runs only over a query that opened. Items of type R are skipped, as in the extra
    // document, but here in code rather than in the SQL.
    if (itens.active())
        for (itens.first(); !itens.eof(); itens.next())
            if (TextoCampo(itens, "tipo") != "R")
                c.itens << ComprovanteServico::Item{TextoGeral(itens.fieldByName("Qtde").asFloat()),
                                                    SemControles(TextoCampo(itens, "Detalhada")),
                                                    itens.fieldByName("PrecoVenda").asFloat(),
                                                    itens.fieldByName("total").asFloat()};
    c.entrega = TextoCampo(entrega, "data");
    c.desconto = TextoParaValor(TextoCampo(os, "descontototal"));
    c.total = TextoParaValor(TextoCampo(os, "total"));
    c.observacao = SemControles(TextoCampo(os, "observacao"));
    const QStringList memo = LinhasComprovanteServico(c, ctx);
    // The raw model writes to the raw printer: the default destination.
    PrintDos().PrinterName.clear();
    PrintDos().GetDefaultPrinter();
    return ImprimirMemo({}, 10, &memo);
}
