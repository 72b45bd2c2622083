#include "documents/conversao_movimento.h"
#include "documents/estoque_arq.h"
#include "documents/linhas_documento.h"
#include "documents/parte_cabecalho.h"
#include "documents/seriais_item.h"

#include "core/business/dinheiro.h"
#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/db/qv_db.h"
#include "core/db/record_utilities.h"
#include "core/documents/customer_helpers.h"
#include "core/documents/document_counters.h"
#include "core/documents/impostos_movimento.h"
#include "core/documents/pis_cofins.h"
#include "core/documents/stock_postings.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"
#include "platform/sql/transaction.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <optional>

namespace {

QString ItensDaTabela(const QString& tabela)
{
    return tabela == "os" ? "osdet" : "vendadet";
}

QString Assinatura(const LinhaDocumento& cabecalho, const std::vector<LinhaDocumento>& itens)
{
    QStringList partes{cabecalho.value("numero"), cabecalho.value("tipo"), cabecalho.value("nf")};
    for (const auto& i : itens)
        partes << i.value("recno") + ":" + i.value("qtde") + ":" + i.value("altura") + ":" +
                      i.value("qtd_cancelado") + ":" + i.value("converte");
    return partes.join('|');
}

// A quantity of an item in the product's own units, as its balance holds them: a related unit (a
// box of 12) counts what it holds.
double EmUnidadesDoProduto(const LinhaDocumento& item, double qtde)
{
    const double relacionada = ValorLinha(item, "qtderelacionada");
    return relacionada > 0 ? qtde * relacionada : qtde;
}

// The batch of a converted item moves with its stock, as the document's own postings move it
// and its later deletion gives it back: a purchase brings its batch in (creating it when new), an
// exit takes it out. A batch that cannot move (none recorded, a rental or a service) leaves the
// new item, as a document's own item loses it.
void MoverLoteConvertido(Connection& conexao, const LinhaDocumento& item, const QString& tipoNovo,
                         const QString& sinal, double qtde, const QString& itensNovos,
                         const QString& recnoItem)
{
    const QString lote = item.value("lote").trimmed();
    if (lote.isEmpty())
        return;
    const QString empresa =
        item.value("empresa").trimmed().isEmpty() ? item.value("empresabaixa") : item.value("empresa");
    const QString onde = " where empresa=" + ColocarAspas(empresa) +
                         " and codigo=" + ColocarAspas(item.value("codigo")) +
                         " and lote=" + ColocarAspas(lote);
    const auto produto =
        LinhasDocumento(conexao, "select tipoproduto from estoque where empresa=" + ColocarAspas(empresa) +
                                     " and codigo=" + ColocarAspas(item.value("codigo")) + " limit 1");
    const QString tipoProduto = produto.empty() ? QString() : produto[0].value("tipoproduto");
    bool moveu = false;
    if (tipoProduto != "Serviço" && tipoProduto != "Locação") {
        if (tipoNovo == "2" &&
            LinhasDocumento(conexao, "select recno from validade" + onde + " for update").empty())
            conexao.execute("insert into validade (empresa,codigo,lote,saldo) values (" +
                            ColocarAspas(empresa) + "," + ColocarAspas(item.value("codigo")) + "," +
                            ColocarAspas(lote) + ",0)");
        moveu = conexao.execute("update validade set saldo=saldo" + sinal + ValorSql(qtde) + onde) > 0;
    }
    if (!moveu)
        conexao.execute("update " + itensNovos + " set lote='' where recno=" + ColocarAspas(recnoItem));
}

bool ItemMarcado(const LinhaDocumento& item)
{
    return item.value("converte") == "*" || ValorLinha(item, "altura") > 0;
}

// The supplier order a quote turned into a service order leaves for what the stock cannot
// cover: written on the first shortfall, its total the sum of its items.
struct PedidoFornecedorConversao
{
    QString numero, recno;
    double total = 0;
};

// False when no number could be drawn for the order.
bool PedirFaltaAoFornecedor(Connection& conexao, const PedidoConversao& p, const LinhaDocumento& item,
                            double qtde, const QString& hoje, PedidoFornecedorConversao& pedido)
{
    const QString empresa = item.value("empresa");
    const auto prod = LinhasDocumento(
        conexao, "select precocompra,saldo,tipoproduto from estoque where empresa=" + ColocarAspas(empresa) +
                     " and codigo=" + ColocarAspas(item.value("codigo")) + " limit 1");
    if (prod.empty() || prod[0].value("tipoproduto").startsWith("S"))
        return true;
    // The balance already holds the item's own movement.
    const double saldo = ValorLinha(prod[0], "saldo");
    const double falta = saldo < 0 ? qtde : qtde - saldo;
    if (falta <= 0)
        return true;
    if (pedido.numero.isEmpty()) {
        QString numero;
        pedido.numero = ProximoNumeroDocumento(empresa, "PF", "venda", {}, numero);
        if (pedido.numero.isEmpty())
            return false;
        const LinhaDocumento cab{
            {"empresa", empresa},
            {"maquina", p.maquina},
            {"numero", pedido.numero},
            {"tipo", "9"},
            {"data", hoje},
            {"cliente", "Defina nome do Fornecedor"},
            {"operador", p.operador},
            {"vendedor", p.operador},
            {"placa", p.numeroNovo},
            {"observacao", "Lançamento automático Pedido de Fornecedor para atender a O.S. [" + p.numeroNovo +
                               "] Empresa:" + empresa},
            {"descontototal", "0"},
            {"acrescimototal", "0"},
            {"total", "0"}};
        pedido.recno = InserirLinha(conexao, "venda", ColunasTabela(conexao, "venda"), cab);
    }
    const double preco = ValorLinha(prod[0], "precocompra");
    const LinhaDocumento linha{{"empresa", empresa},
                               {"maquina", p.maquina},
                               {"numero", pedido.numero},
                               {"tipo", "9"},
                               {"data", hoje},
                               {"codigo", item.value("codigo")},
                               {"descricao", item.value("descricao")},
                               {"codigofornecedor", item.value("codigofornecedor")},
                               {"detalhada", item.value("detalhada")},
                               {"unidade", item.value("unidade")},
                               {"qtde", ValorSql(falta)},
                               {"precovenda", ValorSql(preco)},
                               {"total", ValorSql(preco * falta)}};
    InserirLinha(conexao, "vendadet", ColunasTabela(conexao, "vendadet"), linha);
    pedido.total += preco * falta;
    return true;
}

// The grid quantities of the source's items, by product code, read once.
QHash<QString, std::vector<LinhaDocumento>> GradesOrigem(Connection& conexao, const QString& empresa,
                                                         const QString& numeroOrigem)
{
    QHash<QString, std::vector<LinhaDocumento>> grades;
    for (auto& g :
         LinhasDocumento(conexao, "select recno,empresa,codigo,id_grade,qtde from grademovimento "
                                  "where numero=" +
                                      ColocarAspas(numeroOrigem) + " and empresa=" + ColocarAspas(empresa)))
        grades[g.value("codigo")].push_back(std::move(g));
    return grades;
}

// The grid quantities of a source item follow the new item: copied when the source keeps the
// item, moved otherwise. Each row follows the first converted item of its product only, so a product
// listed twice does not copy its rows twice.
void LevarGradeItem(Connection& conexao, const PedidoConversao& p, const std::vector<LinhaDocumento>& grade,
                    const QString& recnoItem, const QString& tipoItem, bool copiar)
{
    for (const auto& g : grade) {
        const QStringList valores{g.value("empresa"), p.numeroNovo,        p.maquina, g.value("codigo"),
                                  recnoItem,          g.value("id_grade"), tipoItem,  g.value("qtde")};
        if (copiar) {
            QStringList aspas;
            for (const QString& v : valores)
                aspas << ColocarAspas(v);
            conexao.execute("insert into grademovimento (empresa,numero,maquina,codigo,id_vendadet,id_grade,"
                            "tipo,qtde) values(" +
                            aspas.join(',') + ")");
        } else {
            static const char* const colunas[] = {"empresa",     "numero",   "maquina", "codigo",
                                                  "id_vendadet", "id_grade", "tipo",    "qtde"};
            QStringList sets;
            for (int k = 0; k < valores.size(); ++k)
                sets << QString(colunas[k]) + "=" + ColocarAspas(valores[k]);
            conexao.execute("update grademovimento set " + sets.join(',') +
                            " where recno=" + ColocarAspas(g.value("recno")));
        }
    }
}

ResultadoConversao Recusa(const QString& mensagem, const QString& titulo = "Atenção",
                          const QString& tipo = "ERRO")
{
    ResultadoConversao r;
    r.mensagem = mensagem;
    r.titulo = titulo;
    r.tipo = tipo;
    return r;
}

} // namespace

const std::vector<OpcaoConversao>& OpcoesConversao()
{
    static const std::vector<OpcaoConversao> opcoes = {
        {"Devolução Venda Consignada", "Devolução de Venda Consignada -> Pedido", "6", "PD", "venda", true},
        {"Devolução Venda Consignada", "Devolução de Venda Consignada -> Venda", "1", "VN", "venda", true},
        {"Orçamento", "Orçamento -> Consignação", "A", "VC", "venda"},
        {"Orçamento", "Orçamento -> Ordem de Serviço", "0", "OS", "os"},
        {"Orçamento", "Orçamento -> Pedido", "6", "PD", "venda"},
        {"Orçamento", "Orçamento -> Pedido de Fornecedor", "9", "PF", "venda"},
        {"Orçamento", "Orçamento -> Pré-Pedido", "D", "PP", "venda"},
        {"Orçamento", "Orçamento -> Reserva", "H", "RS", "venda"},
        {"Orçamento", "Orçamento -> Saída Interna", "5", "SI", "venda"},
        {"Orçamento", "Orçamento -> Venda", "1", "VN", "venda"},
        {"Pedido Cliente", "Pedido Cliente -> Simples Remessa", "S", "FR", "venda"},
        {"Pedido Cliente", "Pedido Cliente -> Venda", "1", "VN", ""},
        {"Pedido para Fornecedor", "Pedido Fornecedor -> Compra", "2", "CP", "venda"},
        {"Pedido para Fornecedor", "Pedido Fornecedor -> Entrada Interna", "4", "EI", "venda"},
        {"Pré-Pedido", "Pré-Pedido -> Ordem de Serviço", "0", "OS", "os"},
        {"Pré-Pedido", "Pré-Pedido -> Pedido", "6", "PD", "venda"},
        {"Pré-Pedido", "Pré-Pedido -> Venda", "1", "VN", "venda"},
        {"Pré-Pedido", "Pré-Pedido -> Venda Única", "1", "VN", "venda"},
        {"Reserva", "Reserva -> Pedido", "6", "PD", ""},
        {"Reserva", "Reserva -> Venda", "1", "VN", ""},
        {"Venda Consignada", "Venda Consignada -> Pedido", "6", "PD", "venda", true},
        {"Venda Consignada", "Venda Consignada -> Venda", "1", "VN", "venda", true},
        {"Venda", "Venda -> Simples Remessa", "S", "FR", "venda"},
        // Added for the "Zuzuverida" edition; converts as a service order.
        {"Orçamento", "Orçamento -> Adesão", "0", "OS", "os"},
    };
    return opcoes;
}

const OpcaoConversao* OpcaoPorTexto(const QString& texto)
{
    for (const auto& o : OpcoesConversao())
        if (o.texto == texto)
            return &o;
    return nullptr;
}

QStringList OpcoesDoTipo(const QString& tipoOrigem, const QString& conversoesHabilitadas)
{
    QStringList linhas;
    const QStringList habilitadas =
        conversoesHabilitadas.split(QRegularExpression("[\r\n]+"), Qt::SkipEmptyParts);
    if (!habilitadas.isEmpty()) {
        linhas = habilitadas;
    } else {
        for (const auto& o : OpcoesConversao())
            if (o.texto != "Orçamento -> Adesão")
                linhas << "[" + o.origem + "] " + o.texto;
    }
    QStringList opcoes;
    for (const QString& l : linhas) {
        if (!l.contains("[" + tipoOrigem + "]"))
            continue;
        const int fim = l.indexOf(']');
        opcoes << l.mid(fim + 1).trimmed().left(200);
    }
    return opcoes;
}

QString AssinaturaOrigem(Connection& conexao, const QString& tabelaOrigem, const QString& recnoOrigem)
{
    const auto cab =
        LinhasDocumento(conexao, "select * from " + QString(tabelaOrigem == "os" ? "os" : "venda") +
                                     " where recno=" + ColocarAspas(recnoOrigem));
    if (cab.empty())
        return {};
    const auto itens = LinhasDocumento(
        conexao, "select * from " + ItensDaTabela(tabelaOrigem) +
                     OndeDocumento(cab[0].value("empresa"), cab[0].value("numero")) + " order by recno");
    return Assinatura(cab[0], itens);
}

QString NumeroConversao(const OpcaoConversao& opcao, const QString& empresa, const QString& numeroOrigem,
                        bool numeracaoSimilar)
{
    if (numeracaoSimilar && !numeroOrigem.isEmpty() &&
        (opcao.texto == "Orçamento -> Ordem de Serviço" || opcao.texto == "Orçamento -> Adesão")) {
        const QString similar = "OS-" + numeroOrigem.mid(3, 11);
        if (LinhasDocumento(QvDbGlobal().Rede,
                            "select recno from os" + OndeDocumento(empresa, similar) + " limit 1")
                .empty())
            return similar;
    }
    QString numero;
    return ProximoNumeroDocumento(empresa, opcao.contador,
                                  opcao.tabelaNova.isEmpty() ? "venda" : opcao.tabelaNova, {}, numero);
}

namespace {

// An item the run left out for lack of balance: logged once the unit of work is over, whatever
// its outcome, as the refusal itself happened.
struct FaltaConversao
{
    QString detalhe, aviso;
};

ResultadoConversao ConverterNaUnidade(Connection& conexao, const PedidoConversao& p,
                                      std::vector<FaltaConversao>& faltas)
{
    const OpcaoConversao* op = OpcaoPorTexto(p.opcao);
    if (!op || op->consignacao)
        return Recusa("Opção de conversão inválida [" + p.opcao + "].");
    if (p.numeroNovo.trimmed().isEmpty())
        return Recusa("Não foi possível obter o número do novo documento, conversão não executada.");
    const QString tabela = p.tabelaOrigem == "os" ? "os" : "venda";
    const QString tabelaItens = ItensDaTabela(tabela);
    const bool orcamento = p.tipoOrigem == "Orçamento";
    const bool noLugar = op->tabelaNova.isEmpty();

    Transaction unidade(conexao);
    // The source's header and items are locked first: a second workstation converting the same
    // document waits here and then finds it changed.
    const auto cabs = LinhasDocumento(
        conexao, "select * from " + tabela + " where recno=" + ColocarAspas(p.recnoOrigem) + " for update");
    if (cabs.empty())
        return Recusa(
            "O documento não existe mais: foi convertido ou excluído em outra estação, conversão não "
            "executada.");
    const LinhaDocumento& cab = cabs[0];
    const QString empresa = cab.value("empresa");
    const QString numeroOrigem = cab.value("numero");
    const auto itens =
        LinhasDocumento(conexao, "select * from " + tabelaItens + OndeDocumento(empresa, numeroOrigem) +
                                     " order by recno for update");
    if (!p.assinatura.isEmpty() && Assinatura(cab, itens) != p.assinatura)
        return Recusa(
            "O documento [" + numeroOrigem +
            "] foi alterado em outra estação desde que a conversão foi aberta, conversão não executada.");

    if (p.opcao == "Pré-Pedido -> Venda Única" && cab.value("nf").left(2) == "VN")
        return Recusa(p.operador + " este Pré-Pedido ja foi convertido !!!", "Atenção !!!", "OK");

    // The customer's credit and the stock are checked for the options that hand goods to a
    // customer; a quote turned into a supplier order or a pre-order hands over nothing yet.
    const bool verificaCliente = (p.tipoOrigem == "Orçamento" || p.tipoOrigem == "Reserva") &&
                                 p.opcao != "Orçamento -> Pedido de Fornecedor" &&
                                 p.opcao != "Orçamento -> Pré-Pedido";
    if (verificaCliente) {
        const auto cli = LinhasDocumento(conexao, "select limitecredito from cliente where fantasia=" +
                                                      ColocarAspas(cab.value("cliente")) + " limit 1");
        const double limite = cli.empty() ? 0 : ValorLinha(cli[0], "limitecredito");
        if (limite < 0)
            return Recusa(
                "O cliente está com limite de crédito negativo não será possível fazer conversão !!!");
        if (limite > 0) {
            const auto soma = LinhasDocumento(
                conexao, "select (select coalesce(sum(valorprevisto),0) from recpag where cliente=" +
                             ColocarAspas(cab.value("cliente")) +
                             " and tipo='2')+(select coalesce(sum(total),0) from osdet" +
                             OndeDocumento(empresa, numeroOrigem) + ") as divida");
            const double divida = ValorLinha(soma[0], "divida");
            if (limite < divida &&
                !(p.liberarLimite &&
                  p.liberarLimite("Liberada venda com limite de crédito estourado cliente " +
                                  cab.value("cliente"))))
                return Recusa({});
        }
    }

    bool marcados = false;
    for (const auto& i : itens)
        if (i.value("tipo") != "R" && ItemMarcado(i))
            marcados = true;
    const auto converteItem = [&](const LinhaDocumento& i) {
        return i.value("tipo") != "R" && (!marcados || ItemMarcado(i));
    };

    if (verificaCliente && !noLugar && !p.estoqueNegativo) {
        for (const auto& i : itens) {
            if (!converteItem(i))
                continue;
            const auto prod =
                LinhasDocumento(conexao, "select saldo,descricao,tipoproduto from estoque where codigo=" +
                                             ColocarAspas(i.value("codigo")) +
                                             " and empresa=" + ColocarAspas(i.value("empresa")) + " limit 1");
            const double qtde =
                EmUnidadesDoProduto(i, orcamento && ValorLinha(i, "altura") > 0 ? ValorLinha(i, "altura")
                                                                                : ValorLinha(i, "qtde"));
            if (prod.empty()) {
                if (marcados)
                    return Recusa("O ítem [" + i.value("descricao") +
                                  "] não encontrado no arquivo de Estoque.");
                continue;
            }
            if (prod[0].value("tipoproduto") != "Serviço" && ValorLinha(prod[0], "saldo") < qtde)
                return Recusa("O ítem [" + prod[0].value("descricao") +
                              "] não tem saldo suficiente em estoque conversão abortada.");
        }
    }

    // A number kept from the source may have been taken meanwhile by another workstation.
    if (!noLugar &&
        !LinhasDocumento(conexao, "select recno from " + op->tabelaNova +
                                      OndeDocumento(empresa, p.numeroNovo) + " limit 1 for update")
             .empty())
        return Recusa("O número [" + p.numeroNovo + "] já existe, conversão não executada.");

    ResultadoConversao r;
    r.numeroNovo = p.numeroNovo;
    const QString natureza = p.natureza.trimmed().isEmpty() ? cab.value("natureza") : p.natureza.trimmed();

    if (noLugar) {
        // The source is renumbered and retyped where it is; its stock stays as its type left it.
        QString datas;
        if (p.tipoOrigem == "Reserva")
            datas = ",data=curdate()";
        conexao.execute("update venda set numero=" + ColocarAspas(p.numeroNovo) +
                        ",tipo=" + ColocarAspas(op->tipoNovo) + ",placa=" + ColocarAspas(numeroOrigem) +
                        datas + " where recno=" + ColocarAspas(p.recnoOrigem));
        conexao.execute("update vendadet set numero=" + ColocarAspas(p.numeroNovo) + ",tipo=" +
                        ColocarAspas(op->tipoNovo) + OndeDocumento(empresa, numeroOrigem) + " and tipo<>'R'");
        conexao.execute("update vendadet set numero=" + ColocarAspas(p.numeroNovo) +
                        OndeDocumento(empresa, numeroOrigem) + " and tipo='R'");
        // The items' serial numbers and grid quantities are kept by the document's number: they
        // follow it, or the renumbered items would show their serials missing and their grid empty.
        conexao.execute("update serievn set numero=" + ColocarAspas(p.numeroNovo) +
                        " where numero=" + ColocarAspas(numeroOrigem) +
                        " and (empresa=" + ColocarAspas(empresa) + " or empresa='' or empresa is null)");
        conexao.execute("update grademovimento set numero=" + ColocarAspas(p.numeroNovo) +
                        OndeDocumento(empresa, numeroOrigem));
        if (p.tipoOrigem == "Pedido Cliente")
            conexao.execute("update recpag set documento=concat(" + ColocarAspas(p.numeroNovo) +
                            ",substring(documento,15,4)) where documento like " +
                            ColocarAspas(numeroOrigem + "%") + " and empresa=" + ColocarAspas(empresa));
        // A reservation turned into an order or a sale no longer holds its goods: a sale's
        // goods would otherwise count as sold and reserved at once.
        if (p.tipoOrigem == "Reserva")
            RecalcularReservas();
    } else {
        const QString tabelaNova = op->tabelaNova;
        const QString itensNovos = ItensDaTabela(tabelaNova);
        const QString agora = conexao.query("select now()").rows[0][0].value_or(QString());
        const QString hoje = conexao.query("select curdate()").rows[0][0].value_or(QString());

        LinhaDocumento novo;
        for (const char* campo :
             {"empresa", "cliente", "id_cliente", "id_empresa", "id_vendedor", "id_fornecedor", "vendedor",
              "comissao", "vlcomissao", "descontototal", "acrescimototal"})
            novo.insert(campo, cab.value(campo));
        if (tabelaNova == "os")
            for (const char* campo :
                 {"numeropaf", "defeitoreclamado", "previsaoservico", "tiposervico", "destinatario", "km"})
                if (cab.contains(campo))
                    novo.insert(campo, cab.value(campo).trimmed());
        novo.insert("data", hoje);
        novo.insert("nf", p.opcao.startsWith("Pré-Pedido") && p.manterOrigem ? QString() : cab.value("nf"));
        novo.insert("tipo", op->tipoNovo);
        novo.insert("operador", p.operador);
        novo.insert("maquina", p.maquina);
        novo.insert("observacao", cab.value("observacao") + "\r\nconvertido de [" + numeroOrigem + "] em " +
                                      agora + "\r\n data orcamento original [" + cab.value("data") + "]");
        novo.insert("placa", p.opcao == "Pré-Pedido -> Venda" ? numeroOrigem : cab.value("placa"));
        if (p.opcao == "Orçamento -> Reserva")
            novo.insert(
                "pedidofim",
                conexao.query("select curdate() + interval " + QString::number(p.diasReserva) + " day")
                    .rows[0][0]
                    .value_or(QString()));
        novo.insert("natureza", natureza);
        novo.insert("numero", p.numeroNovo);
        novo.insert("total", "0");
        const QString recnoNovo = InserirLinha(conexao, tabelaNova, ColunasTabela(conexao, tabelaNova), novo);

        const QStringList colunasItens = ColunasTabela(conexao, itensNovos);
        bool parcial = false;
        for (const auto& i : itens)
            if (i.value("tipo") != "R" &&
                (ValorLinha(i, "qtd_cancelado") != 0 || i.value("converte") == "*" ||
                 (orcamento && ValorLinha(i, "altura") > 0)))
                parcial = true;

        int convertidos = 0;
        QStringList recnosConvertidos;
        // The items' value the source held and the part of it the new document took: the
        // header's discount and surcharge are shared between them in that proportion.
        Dinheiro valorOrigem, valorConvertido;
        for (const auto& i : itens)
            if (i.value("tipo") != "R")
                valorOrigem += Dinheiro::deDouble(ValorLinha(i, "total"));
        const bool automatico = p.pedidoFornecedorAutomatico && p.opcao == "Orçamento -> Ordem de Serviço";
        PedidoFornecedorConversao pedidoFornecedor;
        auto grades = GradesOrigem(conexao, empresa, numeroOrigem);
        QStringList semPisCofins; // new items whose PIS/COFINS come from their products
        // The sources whose items wait to be served, and which a whole conversion deletes.
        const bool servidaPelaConversao = (p.opcao.contains("Orçamento -") && orcamento) ||
                                          p.opcao.contains("Pedido Fornecedor -") ||
                                          p.opcao.startsWith("Pré-Pedido -");
        // In a partial conversion an item goes when it is flagged: marked, given a height in a
        // quote, or given a quantity to serve (a supplier order's cancelled quantity); the others
        // stay whole in the source, neither copied nor posted.
        const auto converteNaRodada = [&](const LinhaDocumento& i) {
            return i.value("tipo") != "R" &&
                   (!parcial || i.value("converte") == "*" || ValorLinha(i, "qtd_cancelado") != 0 ||
                    (orcamento && ValorLinha(i, "altura") > 0));
        };
        for (const auto& i : itens) {
            if (!converteNaRodada(i))
                continue;
            const double qtdeOrigem = ValorLinha(i, "qtde");
            const double cancelado = ValorLinha(i, "qtd_cancelado");
            const double altura = ValorLinha(i, "altura");
            double qtde = qtdeOrigem;
            if (!orcamento && cancelado != 0)
                qtde = cancelado;
            else if (orcamento && altura > 0)
                qtde = altura;
            // The part of the item converted takes its share of the line's amounts; the line's
            // discount is the whole line's, never one per unit.
            const LinhaDocumento parte = ParteDaLinha(i, qtde, qtdeOrigem);
            // A sale, an order, a service order or a consignment takes only what the balance
            // still holds, after the items converted before it took theirs.
            if (!p.estoqueNegativo && QStringList{"1", "6", "0", "A"}.contains(op->tipoNovo)) {
                const auto prod =
                    LinhasDocumento(conexao, "select saldo,tipoproduto from estoque where empresa=" +
                                                 ColocarAspas(i.value("empresa")) + " and codigo=" +
                                                 ColocarAspas(i.value("codigo")) + " limit 1");
                if (!prod.empty() && prod[0].value("tipoproduto") != "Serviço" &&
                    ValorLinha(prod[0], "saldo") < EmUnidadesDoProduto(i, qtde)) {
                    faltas.push_back({"[" + p.numeroNovo + "] Ítem " + i.value("codigo") +
                                          " não foi convertido por falta de saldo !!!",
                                      p.operador + " não existe saldo para  [" + i.value("descricao") +
                                          "] nao será feita conversão desse ítem foi gerado log da "
                                          "ocorrência !!!"});
                    continue;
                }
            }
            LinhaDocumento item = i;
            item.insert("numero", p.numeroNovo);
            item.insert("data", hoje);
            item.insert("qtde", ValorSql(qtde));
            for (auto it = parte.begin(); it != parte.end(); ++it)
                item.insert(it.key(), it.value());
            item.insert("tipo", op->tipoNovo);
            item.insert("maquina", p.maquina);
            item.insert("lucropresumido", QString());
            item.insert("altura", "0");
            item.insert("qtd_cancelado", "0");
            if (item.value("converte") == "*")
                item.insert("converte", QString());
            // What the source item applied to its product's costs is not the new item's: a
            // purchase item that seemed applied would never move them.
            for (const char* aplicado : {"custoaplicado", "qtdecustoaplicado", "customedioaplicado",
                                         "custoanterior", "customedioanterior"})
                item.remove(aplicado);
            const QString recnoItem = InserirLinha(conexao, itensNovos, colunasItens, item);
            ++convertidos;
            valorConvertido += Dinheiro::deDouble(ValorLinha(item, "total"));
            recnosConvertidos << ColocarAspas(i.value("recno"));

            // The new item's stock, by the sign of the new type and in the product's own units, as
            // every other posting and the stock count move it; services never move.
            const QString sinal = TipoNaLista(TiposEntradaEstoque, op->tipoNovo) ? "+"
                                  : TipoNaLista(TiposSaidaEstoque, op->tipoNovo) ? "-"
                                                                                 : QString();
            if (!sinal.isEmpty()) {
                const QString baixa = i.value("empresabaixa").trimmed().isEmpty() ? i.value("empresa")
                                                                                  : i.value("empresabaixa");
                conexao.execute(
                    "update estoque set saldo=saldo" + sinal + ValorSql(EmUnidadesDoProduto(i, qtde)) +
                    " where empresa=" + ColocarAspas(baixa) +
                    " and codigo=" + ColocarAspas(i.value("codigo")) + " and tipoproduto<>'Serviço'");
                MoverLoteConvertido(conexao, i, op->tipoNovo, sinal, EmUnidadesDoProduto(i, qtde), itensNovos,
                                    recnoItem);
            }
            if (op->tipoNovo == "H")
                conexao.execute("update estoque set reservado=reservado+" +
                                ValorSql(EmUnidadesDoProduto(i, qtde)) +
                                " where empresa=" + ColocarAspas(i.value("empresa")) +
                                " and codigo=" + ColocarAspas(i.value("codigo")));
            if (automatico && !PedirFaltaAoFornecedor(conexao, p, i, qtde, hoje, pedidoFornecedor))
                return Recusa("Não foi possível obter o número do pedido para fornecedor, conversão não "
                              "executada.");

            // A serial sold out of the store leaves the serials in stock (an entry brings it in).
            const QString serial = i.value("codigofornecedor").trimmed();
            if (op->tipoNovo != "2" && op->tipoNovo != "4" && !serial.isEmpty() &&
                !QStringList{"4", "2", "9"}.contains(i.value("tipo")))
                conexao.execute("delete from serie where " +
                                (i.value("empresa").isEmpty()
                                     ? QString()
                                     : "Empresa=" + ColocarAspas(i.value("empresa")) + " and ") +
                                "CodigoBarra=" + ColocarAspas(serial));

            // A purchase names its supplier and price in the product of the company whose stock it
            // moved.
            if (op->tipoNovo == "2") {
                const QString baixa = i.value("empresabaixa").trimmed().isEmpty() ? i.value("empresa")
                                                                                  : i.value("empresabaixa");
                QStringList sets;
                if (p.compraAlteraFornecedor && !cab.value("cliente").trimmed().isEmpty())
                    sets << "fornecedor=" + ColocarAspas(cab.value("cliente"));
                if (p.compraMudaValor)
                    sets << "precocompra=" + ValorSql(ValorLinha(i, "precovenda"));
                sets << "atualizado=" + ColocarAspas(hoje) << "validade=" + ColocarAspas(hoje);
                conexao.execute("update estoque set " + sets.join(',') + " where empresa=" +
                                ColocarAspas(baixa) + " and codigo=" + ColocarAspas(i.value("codigo")));
            }

            // The source keeps what is still to be served, and what its line amounts held beyond
            // the part converted.
            // In a partial conversion of a document still to be served (a quote, a pre-order, a
            // supplier order) an item taken whole is served: it leaves the source, or a second
            // conversion would take it again. A supplier order written from a quote serves nothing
            // of it yet.
            const bool saiDaOrigem =
                parcial && servidaPelaConversao && op->tipoNovo != "9" && qtde >= qtdeOrigem;
            if (saiDaOrigem) {
                conexao.execute("delete from " + tabelaItens +
                                " where recno=" + ColocarAspas(i.value("recno")));
            } else if (op->tipoNovo != "9") {
                double resta = -1;
                QString zera;
                if (!orcamento && cancelado != 0) {
                    resta = qtdeOrigem - cancelado;
                    zera = "qtd_cancelado=0";
                } else if (orcamento && altura > 0 && qtdeOrigem != altura) {
                    resta = qtdeOrigem - altura;
                    zera = "altura=0";
                }
                if (resta >= 0) {
                    QString valores;
                    for (auto it = parte.begin(); it != parte.end(); ++it)
                        if (i.contains(it.key()))
                            valores += "," + it.key() + "=" +
                                       ValorSql((Dinheiro::deDouble(ValorLinha(i, it.key())) -
                                                 Dinheiro::deDouble(it.value().toDouble()))
                                                    .paraDouble());
                    conexao.execute("update " + tabelaItens + " set qtde=" + ValorSql(resta) + valores + "," +
                                    zera + " where recno=" + ColocarAspas(i.value("recno")));
                }
            }

            // The serials picked for an item that leaves the source go with it to the new
            // document, on this machine as its header is: they were already taken out of the stock's
            // list, and the new item's count ("G") says they are there. Between two exit lists only.
            const auto entradaSerial = [](const QString& tipo) {
                return tipo.size() == 1 && QString(LancamentoSeriais::TiposComSerieDeEntrada).contains(tipo);
            };
            if (servidaPelaConversao && op->tipoNovo != "9" && (parcial || !p.manterOrigem) &&
                qtde >= qtdeOrigem && !entradaSerial(i.value("tipo")) && !entradaSerial(op->tipoNovo))
                conexao.execute("update serievn set numero=" + ColocarAspas(p.numeroNovo) + ",maquina=" +
                                ColocarAspas(p.maquina) + " where numero=" + ColocarAspas(numeroOrigem) +
                                " and codigo=" + ColocarAspas(i.value("codigo")) + " and (empresa=" +
                                ColocarAspas(empresa) + " or empresa='' or empresa is null)");

            LevarGradeItem(conexao, p, grades.take(i.value("codigo")), recnoItem, op->tipoNovo,
                           p.manterOrigem && !saiDaOrigem);
            if (i.value("piscst").trimmed().isEmpty())
                semPisCofins << recnoItem;
        }
        RecalcularPisCofinsDocumento(semPisCofins, op->tipoNovo, recnoNovo, false);
        if (convertidos == 0 && !itens.empty())
            return Recusa(p.operador +
                              " nenhum ítem atendeu ao processo de conversão, operação não foi executada !!!",
                          "Atenção", "OK");

        // The source's payments follow the new number.
        const bool fornecedor = numeroOrigem.contains("PF-");
        for (const auto& conta : LinhasDocumento(
                 conexao,
                 "select recno,documento,tipo,datapagamento from recpag where documento like " +
                     ColocarAspas(numeroOrigem + "%") + " and empresa=" + ColocarAspas(empresa) +
                     (fornecedor ? " and (tipo=1 or tipo=3)" : " and (tipo=0 or tipo=2 or tipo=4)"))) {
            const QString doc = conta.value("documento");
            const QString sufixo = fornecedor
                                       ? doc.mid(14, 4)
                                       : (doc.indexOf("-F") >= 0 ? doc.mid(doc.indexOf("-F"), 4) : QString());
            QString tipoConta = conta.value("tipo");
            if (p.opcao.contains("Orçamento -") && tipoConta == "0")
                tipoConta =
                    conta.value("datapagamento").isEmpty() || conta.value("datapagamento").startsWith("0000")
                        ? "2"
                        : "4";
            conexao.execute("update recpag set documento=" + ColocarAspas(p.numeroNovo + sufixo) +
                            ",maquina=" + ColocarAspas(p.maquina) + ",operador=" + ColocarAspas(p.operador) +
                            ",tipo=" + ColocarAspas(tipoConta) +
                            (cab.value("nf").trimmed().isEmpty() ? ",nf=''" : "") +
                            ",datahoraatualizado=now() where recno=" + ColocarAspas(conta.value("recno")));
        }

        // The source afterwards.
        const QString onde = OndeDocumento(empresa, numeroOrigem);
        const bool apagaOrigem = !parcial && !p.manterOrigem && servidaPelaConversao;
        if (apagaOrigem && !faltas.empty()) {
            // The items left out for lack of balance stay to be served: only what was
            // converted leaves the source.
            conexao.execute("delete from " + tabelaItens + " where recno in (" + recnosConvertidos.join(',') +
                            ")");
        } else if (apagaOrigem) {
            conexao.execute("delete from " + tabelaItens + onde);
            conexao.execute("delete from " + tabela + " where recno=" + ColocarAspas(p.recnoOrigem));
        } else if (parcial &&
                   (p.opcao.contains("Pedido Fornecedor -") || p.opcao.startsWith("Pré-Pedido -"))) {
            conexao.execute("delete from " + tabelaItens + onde + " and qtde=0");
        }

        // A document's total: items and their freight, IPI, substitution, its header's surcharge
        // less its discount.
        const auto totalDocumento = [&](const QString& tabelaItensDoc, const QString& numero,
                                        const ParteCabecalho& cabecalho) {
            const auto soma = LinhasDocumento(
                conexao,
                "select coalesce(sum(total+coalesce(valorfrete,0)),0) as a,coalesce(sum(vlipi),0) as i,"
                "coalesce(sum(icmssubstituicao*(total*mva+total+coalesce(valorfrete,0))/100),0) as s from " +
                    tabelaItensDoc + OndeDocumento(empresa, numero) + " and tipo<>'R'");
            double substituicao = ValorLinha(soma[0], "s");
            // With the withheld ICMS on, the document's own tax computation gives its total
            // (never what the last computation of another document left behind).
            if (p.icmsRetido) {
                const TotaisImpostos impostos =
                    CalcularImpostosMovimento(tabelaItensDoc, cab.value("cliente"), empresa, numero, {});
                if (impostos.TotalIcmsSt > 0)
                    substituicao = impostos.TotalIcmsSt;
            }
            return Arredondar2(ValorLinha(soma[0], "a") + ValorLinha(soma[0], "i") +
                               cabecalho.acrescimo.paraDouble() - cabecalho.desconto.paraDouble() +
                               substituicao);
        };
        // The new document takes the header's discount and surcharge in proportion to the
        // value it took; a source reduced by the conversion keeps the rest, and its total
        // follows what it still holds, so the discount is never given twice.
        const ParteCabecalho parteNova = ParteDoCabecalho(cab, valorConvertido, valorOrigem);
        conexao.execute("update " + tabelaNova +
                        " set total=" + ValorSql(totalDocumento(itensNovos, p.numeroNovo, parteNova)) +
                        ",descontototal=" + ValorSql(parteNova.desconto.paraDouble()) +
                        ",acrescimototal=" + ValorSql(parteNova.acrescimo.paraDouble()) +
                        " where recno=" + ColocarAspas(recnoNovo));
        const bool origemReduzida = op->tipoNovo != "9" &&
                                    (parcial || (!faltas.empty() && !p.manterOrigem)) &&
                                    !(apagaOrigem && faltas.empty());
        if (origemReduzida) {
            const ParteCabecalho todo = ParteDoCabecalho(cab, {}, {});
            const ParteCabecalho resto{todo.desconto - parteNova.desconto,
                                       todo.acrescimo - parteNova.acrescimo};
            conexao.execute("update " + tabela +
                            " set total=" + ValorSql(totalDocumento(tabelaItens, numeroOrigem, resto)) +
                            ",descontototal=" + ValorSql(resto.desconto.paraDouble()) +
                            ",acrescimototal=" + ValorSql(resto.acrescimo.paraDouble()) +
                            " where recno=" + ColocarAspas(p.recnoOrigem));
        }
        if (!pedidoFornecedor.recno.isEmpty())
            conexao.execute("update venda set total=" + ValorSql(Arredondar2(pedidoFornecedor.total)) +
                            " where recno=" + ColocarAspas(pedidoFornecedor.recno));
        r.pedidoFornecedor = pedidoFornecedor.numero;

        // A purchase moves its products' costs as an entered one does, each item keeping what it
        // applied so a later save of the purchase does not apply it again.
        if (op->tipoNovo == "2") {
            TEstoqueArq compra;
            compra.TabelaMovimento = "venda";
            compra.TabelaDetalhe = "vendadet";
            compra.RecalcularCusto(empresa, p.numeroNovo, recnoNovo);
        }
    }
    unidade.commit();

    r.convertido = true;
    QString rotulo;
    if (p.opcao == "Pedido Cliente -> Venda")
        rotulo = "Pedido cliente (";
    else if (p.tipoOrigem == "Reserva")
        rotulo = "Reserva (";
    else if (p.opcao == "Pedido Cliente -> Simples Remessa")
        rotulo = "Pedido Cliente (";
    else if (p.opcao == "Venda -> Simples Remessa")
        rotulo = "Venda (";
    else if (p.opcao.startsWith("Pedido Fornecedor"))
        rotulo = "Pedido para Fornecedor (";
    else if (orcamento)
        rotulo = "Orçamento (";
    else if (p.tipoOrigem == "Nova Versão")
        rotulo = "Nova versão (";
    if (!rotulo.isEmpty())
        r.mensagem = rotulo + numeroOrigem + ") convertido para (" + p.numeroNovo + ")";
    return r;
}

} // namespace

ResultadoConversao ConverterMovimento(Connection& conexao, const PedidoConversao& p)
{
    std::vector<FaltaConversao> faltas;
    ResultadoConversao r;
    try {
        r = ConverterNaUnidade(conexao, p, faltas);
    } catch (...) {
        for (const auto& f : faltas)
            GravarLog("Conversão " + p.opcao, f.detalhe, p.operador);
        throw;
    }
    for (const auto& f : faltas) {
        GravarLog("Conversão " + p.opcao, f.detalhe, p.operador);
        r.avisos << f.aviso;
    }
    return r;
}

QString RecusaAbrirConversao(const QString& tipoNome, const QString& destinatario, const QString& operador)
{
    if ((tipoNome == "Venda Consignada" || tipoNome == "Locação") && !destinatario.trimmed().isEmpty())
        return operador + " não é possível converter pois já existe devolução em andamento " + destinatario +
               " !!!";
    return {};
}

ClienteConversao SituacaoClienteConversao(const QString& cliente)
{
    Connection& rede = QvDbGlobal().Rede;
    if (!LinhasDocumento(rede,
                         "select recno from cliente where fantasia=" + ColocarAspas(cliente) + " limit 1")
             .empty())
        return ClienteConversao::Cadastrado;
    if (!LinhasDocumento(rede,
                         "select recno from clipot where fantasia=" + ColocarAspas(cliente) + " limit 1")
             .empty())
        return ClienteConversao::Prospecto;
    return ClienteConversao::Desconhecido;
}

bool ConverterProspectoDaConversao(const QString& cliente)
{
    Connection& rede = QvDbGlobal().Rede;
    Transaction unidade(rede);
    Dataset prospecto(&rede);
    prospecto.setSql("select * from clipot where fantasia=" + ColocarAspas(cliente));
    prospecto.open();
    if (prospecto.isEmpty() || !ConverterClientePotencial(prospecto))
        return false;
    rede.execute("delete from clipot where fantasia=" + ColocarAspas(cliente));
    unidade.commit();
    return true;
}
