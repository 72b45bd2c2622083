#include "checkout/entrada_caixa.h"

#include "checkout/caixa_db.h"
#include "checkout/consultas_caixa.h"
#include "checkout/lancamento_venda.h"
#include "checkout/saldo_caixa.h"

#include "core/business/dinheiro.h"
#include "core/business/dolar.h"
#include "core/config/config_flags.h"
#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/db/schema_catalogue.h"
#include "core/documents/grade_item.h"
#include "core/documents/movement_writers.h"
#include "core/documents/precos_venda.h"
#include "core/services/mensagem.h"
#include "core/services/progresso.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/text/conversoes.h"
#include "platform/sql/clock.h"
#include "platform/ui/silent_abort.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {
EscolhaUnidadeCaixa& EscolhaUnidadeAtual()
{
    static EscolhaUnidadeCaixa escolha;
    return escolha;
}

struct ProdutoAchadoCaixa
{
    QString recno;
    QString referencia; // the reference barcode that found it
};

[[noreturn]] void PararEntrada(const QString& texto, const QColor& cor = Vermelho,
                               const QString& titulo = "Atenção")
{
    MostrarMensagem(ComUsuario(texto), titulo, "OK", {.cor = cor});
    Abort();
}

QString RecnoProduto(const QString& coluna, const QString& valor, const QString& empresa)
{
    return ValorCaixa("select recno from estoque where " + coluna + "=" + ColocarAspas(valor) +
                          " and Empresa=" + ColocarAspas(empresa) + " limit 0,1",
                      ConexaoCaixaRede());
}

// The product's columns the item's rules read, here and in the checks of the row before it is
// posted (its type, minimum price, area, weighing, batch and grade): the product table has some
// two hundred and forty, whose descriptions cost the server and the program more than the row
// itself. A table lacking any of them (a shop's database not yet structured to this version) is
// read whole, as before, so that the rules find what it has, also what is added to it later.
// Decided once for each session, columns are never taken from the table.
QString ColunasProdutoEntrada(Connection& rede)
{
    static const QString usadas = QStringLiteral(
        "recno,codigo,empresa,ativo,codigofornecedor,observacao,reducaobase,cobraricms,icms,tributaria,"
        "comissaoproduto,comissaovalorproduto,precovenda,descricao,classificacaofiscal,detalhada,ipi,unidade,"
        "tipoproduto,pesavel,sngpc,precominimo,area");
    thread_local quint64 sessao = 0;
    thread_local QString colunas;
    if (!rede.connected())
        return QStringLiteral("*");
    if (sessao != rede.sessionNumber()) {
        std::optional<CatalogueTable> tabela = SchemaCatalogue::knownTable(rede, "estoque");
        if (!tabela)
            tabela = SchemaCatalogue::reloadTable(rede, "estoque");
        const QStringList nomes = usadas.split(',');
        const bool todas = tabela && std::all_of(nomes.cbegin(), nomes.cend(), [&tabela](const QString& n) {
                               return tabela->column(n) != nullptr;
                           });
        colunas = todas ? usadas : QStringLiteral("*");
        sessao = rede.sessionNumber();
    }
    return colunas;
}

// The cell movement written for an item that then never went into the sale.
struct MovimentoGradePendente
{
    QString idItem;
    MovimentoGradePendente() = default;
    MovimentoGradePendente(const MovimentoGradePendente&) = delete;
    MovimentoGradePendente& operator=(const MovimentoGradePendente&) = delete;
    ~MovimentoGradePendente()
    {
        if (idItem.isEmpty())
            return;
        try {
            ExecutarCaixa("delete from grademovimento where tipo='1' and id_vendadet=" + ColocarAspas(idItem),
                          ConexaoCaixaRede());
        } catch (const std::exception&) {
            // Leaving the entry already: a stray movement is found by the item rules' check.
        }
    }
};

// A reference barcode that sold its product is used up where the shop says so.
void ExcluirReferenciaVendida(const QString& referencia)
{
    if (!referencia.isEmpty() && ConfigAtiva("estoqueexcluirreferencia"))
        ExcluirReferencia(referencia);
}
} // namespace

void ExcluirReferencia(const QString& referencia)
{
    if (!referencia.isEmpty())
        ExecutarCaixa("delete from estoquereferencia where CodigoBarra=" + ColocarAspas(referencia),
                      ConexaoCaixaRede());
}

double ConferirPesoBalanca(TCaixaDb& caixa, const QString& descricao)
{
    if (Settings().text("Balanca").trimmed().isEmpty()) {
        MostrarMensagem(
            ComUsuario(", Produto definido como pesável não pode ser vendido sem utilização da balança. "
                       "Verifique no Cadastro de Estoque ou ative a balança !!!"),
            "Atenção", "OK", {.cor = Vermelho});
        return 0;
    }
    // A scale still settling reads nothing: four reads a second apart, then the cashier may have
    // it read again or give the item up.
    double peso = 0;
    for (;;) {
        peso = TextoParaValor(LerPesoBalancaCaixa(descricao));
        for (int tentativa = 2; peso <= 0 && tentativa <= 4; ++tentativa) {
            Clock::pause(1000);
            MostrarAlerta("Tentativa ler Balaça == " + QString::number(tentativa), 0);
            peso = TextoParaValor(LerPesoBalancaCaixa(descricao));
        }
        MostrarAlerta({}, 0);
        if (peso > 0)
            break;
        if (MostrarMensagem(
                ComUsuario(" o peso capturado da balança parece incorreto [" + QString::number(peso, 'f', 3) +
                           "] deseja que eu tente novamente ? se responder (NÃO) a inclusão do ítem na "
                           "compra sera cancelado !!! "),
                "Responda-me", "?", {.cor = Amarelo}) != "SIM")
            return 0;
    }
    const QString anterior = QString::number(caixa.venda.pesoAnterior, 'f', 3);
    const QString atual = QString::number(peso, 'f', 3);
    if (caixa.venda.pesoAnterior != peso) {
        GravarLog("Balança", "anterior = " + anterior + " atual = " + atual);
        caixa.venda.pesoAnterior = peso;
        return peso;
    }
    // The same weight twice in a row is usually the scale not yet settled on the new item.
    if (MostrarMensagem(
            ComUsuario(" a pesagem anterior [" + anterior + "] está igual a pesagem atual [" + atual +
                       "] você autoriza continuar ? se responder (NÃO) terá que refazer a pesagem !!!"),
            "Responda-me !!!", "?", {.cor = Amarelo}) == "SIM") {
        GravarLog("Balança Autorizada", "Peso anterior = " + anterior + " igual ao peso atual = " + atual +
                                            " liberado pelo usuário " + NomeUsuario);
        return peso;
    }
    GravarLog("Balança Erro", "Peso anterior = " + anterior + " igual ao peso atual = " + atual +
                                  " não liberado pelo usuário " + NomeUsuario);
    return 0;
}

EscolhaUnidadeCaixa InstalarEscolhaUnidade(EscolhaUnidadeCaixa escolha)
{
    return std::exchange(EscolhaUnidadeAtual(), std::move(escolha));
}

UnidadeRelacionadaCaixa EscolherUnidadeCaixa(const QString& idEstoque, const QString& codigo,
                                             const QString& tipoPreco, const QString& empresa)
{
    return EscolhaUnidadeAtual() ? EscolhaUnidadeAtual()(idEstoque, codigo, tipoPreco, empresa)
                                 : UnidadeRelacionadaCaixa{};
}

bool TEntradaCaixa::Entrar(const QString& textoDigitado, bool doPainelSerial)
{
    const QString texto = textoDigitado.trimmed();
    if (texto.isEmpty())
        return false;
    // The counter words the multiplier's refusals as it always has, the cash desk in its own case.
    const bool balcao = origem == QStringLiteral("balcao");
    const QString semQuantidade = balcao ? QStringLiteral(", Informe a Quantidade a multiplicar !!!")
                                         : QStringLiteral(", informe a quantidade a multiplicar !!!");
    const QString negativa = balcao
                                 ? QStringLiteral(", a Quantidade a multiplicar não pode ser negativa !!!")
                                 : QStringLiteral(", a quantidade a multiplicar não pode ser negativa !!!");
    try {
        if (texto.startsWith('*')) {
            const double q = TextoParaValor(texto.mid(1, 10));
            if (q == 0)
                PararEntrada(semQuantidade);
            if (q < 0)
                PararEntrada(negativa);
            caixa_.venda.multiplicador = q;
            if (caixa_.tela.qtdeDisplay)
                caixa_.tela.qtdeDisplay(QString::number(q, 'g', 10));
            return false;
        }
        QString codigo = texto;
        bool naLinha = false;
        if (const int estrela = texto.indexOf('*'); estrela > 0) {
            // A quantity typed with the code is the item's; none or a negative one enters nothing
            // (it used to enter one unit).
            const double q = TextoParaValor(texto.mid(estrela + 1));
            if (q == 0)
                PararEntrada(semQuantidade);
            if (q < 0)
                PararEntrada(negativa);
            caixa_.venda.multiplicador = q;
            naLinha = true;
            codigo = texto.left(estrela);
        }
        if (ItemPendente())
            return false;
        const bool lancado = EntrarCodigo(codigo, naLinha, doPainelSerial);
        empresaBaixa.clear();
        precoEscolhido.clear();
        return lancado;
    } catch (const SilentAbort&) {
        empresaBaixa.clear();
        precoEscolhido.clear();
        return false;
    }
}

bool TEntradaCaixa::EntrarCodigo(QString codigo, bool naLinha, bool doPainelSerial)
{
    TCaixaDb& cx = caixa_;
    const bool balcao = origem == QStringLiteral("balcao");
    // The network options every item asks (some more than once), read once for this item.
    const LeituraConfigRede opcoes(
        {"caixavendasemserial", "EstoqueNegativo", "estoquenegativoorcamento", "converterdolar"});
    const QString empresa = empresaBaixa.trimmed().isEmpty() ? cx.venda.empresa : empresaBaixa;
    Connection* rede = ConexaoCaixaRede();
    ProdutoAchadoCaixa achado;
    UnidadeRelacionadaCaixa unidade;
    bool etiqueta = false;
    // A size/colour cell's barcode sells its product, the cell's movement recorded for the item
    // about to be added; an entry refused after that takes the movement back.
    MovimentoGradePendente grade;
    if (QString produtoGrade; LancarGradeItem(
            codigo, empresa, QString::number(cx.venda.multiplicador, 'g', 10), "caixa", produtoGrade)) {
        codigo = produtoGrade;
        grade.idItem =
            CodigoMaquina +
            ValorCaixa("select coalesce(max(recno),0)+1 from " + TabelaItensCaixa(), ConexaoCaixaLocal());
    }
    // 1. The supplier's code, whole; read with the internal code as typed (step 3), the code most
    // often entered. The counter tries it only after the internal code and the reference barcode.
    const QString doFornecedor = " from estoque where CodigoFornecedor=" + ColocarAspas(codigo) +
                                 " and Empresa=" + ColocarAspas(empresa) + " limit 0,1)";
    const QStringList lidos =
        LinhaCaixa("select (select recno" + doFornecedor + ",(select codigofornecedor" + doFornecedor +
                       ",(select recno from estoque where Codigo=" + ColocarAspas(codigo) +
                       " and Empresa=" + ColocarAspas(empresa) + " limit 0,1)",
                   rede);
    const bool peloFornecedor = !lidos.value(0).isEmpty() && lidos.value(1).size() == codigo.size();
    if (!balcao && peloFornecedor)
        achado.recno = lidos.value(0);
    // 2. A scale label: its product key is in the first 7 (or 5) characters.
    const bool pesagemAutomatica = !Settings().text("codigopesagemautomatico").trimmed().isEmpty();
    if (achado.recno.isEmpty() &&
        ((!pesagemAutomatica && !cx.PrefixoFilizola.isEmpty() && codigo.startsWith(cx.PrefixoFilizola)) ||
         (!cx.PrefixoToledo.isEmpty() && codigo.startsWith(cx.PrefixoToledo)))) {
        etiqueta = true;
        // The counter reads the label's product key in its first 7 characters only, as an
        // internal code first; the cash desk also tries the first 5.
        using Chave = std::pair<const char*, int>;
        const std::vector<Chave> chaves =
            balcao ? std::vector<Chave>{{"Codigo", 7}, {"CodigoFornecedor", 7}}
                   : std::vector<Chave>{
                         {"CodigoFornecedor", 7}, {"Codigo", 7}, {"Codigo", 5}, {"CodigoFornecedor", 5}};
        for (const auto& [coluna, largura] : chaves) {
            achado.recno = RecnoProduto(coluna, codigo.left(largura), empresa);
            if (!achado.recno.isEmpty())
                break;
        }
        if (achado.recno.isEmpty() && balcao)
            PararEntrada(", Código do produto [" + codigo.left(7) + "] empresa [" + empresa +
                             "] não encontrado.",
                         Amarelo);
        if (achado.recno.isEmpty())
            PararEntrada(", Código de balança do produto [" + codigo.left(7) + "] e [" + codigo.left(5) +
                             "] empresa [" + empresa + "] não encontrado.",
                         Amarelo);
    }
    // 3. The internal code, as typed or with up to five leading zeros.
    for (int zeros = 0; achado.recno.isEmpty() && !etiqueta && zeros <= 5; ++zeros)
        achado.recno =
            zeros == 0 ? lidos.value(2) : RecnoProduto("Codigo", QString(zeros, '0') + codigo, empresa);
    // 4. A reference barcode.
    if (achado.recno.isEmpty()) {
        const QString id =
            ValorCaixa("select id_estoque from estoquereferencia where Codigobarra=" + ColocarAspas(codigo) +
                           " limit 0,1",
                       rede);
        if (!id.isEmpty() && ExisteCaixa("select recno from estoque where recno=" + ColocarAspas(id), rede)) {
            achado.recno = id;
            achado.referencia = codigo;
        }
    }
    if (achado.recno.isEmpty() && !etiqueta && balcao && peloFornecedor)
        achado.recno = lidos.value(0);
    if (achado.recno.isEmpty()) {
        // 5. A kit of the company.
        if (ExisteCaixa("select recno from kit where kitcodigo=" + ColocarAspas(codigo) +
                            " and empresa=" + ColocarAspas(empresa) + " limit 0,1",
                        rede))
            return LancarKit(codigo, empresa);
        // 6. A range of serial codes.
        const bool serieEmUso = ExisteCaixa("select recno from serie limit 0,1", rede);
        if (serieEmUso && codigo.contains('-')) {
            const int traco = codigo.indexOf('-');
            return LancarFaixa(codigo.left(traco), codigo.mid(traco + 1, 20));
        }
        // 7. A serial barcode has its own button.
        if (serieEmUso && ExisteCaixa("select recno from serie where Empresa=" + ColocarAspas(empresa) +
                                          " and CodigoBarra=" + ColocarAspas(codigo) + " limit 0,1",
                                      rede))
            PararEntrada(", este é um número de série que deve ser lançado através do botão LANÇAR SÉRIAL na "
                         "tela principal do caixa!");
        // 8. A related unit's own code.
        if (UnidadeRelacionadaEmUso()) {
            unidade = EscolherUnidadeCaixa(
                {}, codigo, cx.venda.tipoPreco.isEmpty() ? QStringLiteral("1") : cx.venda.tipoPreco, empresa);
            achado.recno = unidade.recno;
        }
        if (achado.recno.isEmpty())
            PararEntrada(", código do produto [" + codigo + "] não existe, verifique !!!");
    }

    // The product.
    cx.Estoque.close();
    cx.Estoque.setConnection(rede);
    cx.Estoque.setSql("select " + ColunasProdutoEntrada(*rede) +
                      " from estoque where recno=" + ColocarAspas(achado.recno));
    cx.Estoque.open();
    auto p = [&cx](const char* nome) { return cx.Estoque.fieldByName(nome); };
    const QString produto = p("codigo").asString();
    const QString empresaProduto = p("empresa").asString();
    if (!doPainelSerial && !ConfigAtiva("caixavendasemserial") &&
        !ExisteCaixa("select codigo from " + TabelaSerialCaixa() + " where codigo=" + ColocarAspas(produto) +
                         " limit 0,1",
                     ConexaoCaixaTmp()) &&
        ExisteCaixa("select recno from serie where codigo=" + ColocarAspas(produto) +
                        " and empresa=" + ColocarAspas(cx.venda.empresa) + " limit 0,1",
                    rede))
        PararEntrada(", este produto [" + produto +
                     "] só pode ser lançado pelo código de serial, verifique !!!");
    if (p("ativo").asString() == "N")
        PararEntrada(", produto [" + produto + "] inativo. verifique no cadastro de estoque !!!");
    // At the counter a product found by its own code offers its related units, where the shop has
    // them: the one taken sells in its unit, Esc in the product's own.
    if (balcao && unidade.recno.isEmpty() && UnidadeRelacionadaEmUso())
        unidade = EscolherUnidadeCaixa(
            achado.recno, {}, cx.venda.tipoPreco.isEmpty() ? QStringLiteral("1") : cx.venda.tipoPreco,
            empresa);
    const QString referencia =
        achado.referencia.isEmpty() ? p("codigofornecedor").asString() : achado.referencia;
    if (!p("observacao").asString().trimmed().isEmpty())
        MostrarMensagem(p("observacao").asString(), "Informativo", "OK", {.cor = Amarelo});
    // A related unit found by its barcode sells that many of the product's own units.
    const double relacionada = unidade.recno.isEmpty() ? 0.0 : unidade.qtde;
    EstoqueLidoNoSaldo lidoNoSaldo;
    if (!cx.EtiquetaBalanca(codigo) &&
        !VerificarSaldoDisponivel(origem, empresaProduto, produto, {},
                                  UnidadesDoProduto(cx.venda.multiplicador, relacionada), &lidoNoSaldo))
        Abort();
    AvisarEstoqueMinimo(produto, empresaProduto, lidoNoSaldo);

    // The rate of the customer's state and the salesperson's commission (marked, so that a
    // salesperson without one is told from none), in one read.
    const QStringList clienteVendedor = LinhaCaixa(
        "select " + SqlIcmsVendaCliente(cx.venda.cliente) +
            ",(select concat('=',ifnull(Percentual,'')) from vendedor where Empresa=" +
            ColocarAspas(cx.venda.empresa) + " and Nome=" + ColocarAspas(cx.venda.vendedor) + " limit 0,1)",
        rede);
    double reducao = p("reducaobase").asFloat();
    const double icms =
        IcmsDoItemCaixa(p("cobraricms").asString(), p("icms").asFloat(), p("empresa").asString(),
                        p("tributaria").asString(), NumeroCaixa(clienteVendedor.value(0)), reducao);

    // Commission of the salesperson, by the product.
    double comissao = 0, comissaoUnidade = 0;
    const QString vendedor = clienteVendedor.value(1);
    if (!vendedor.startsWith('=')) {
        // Told as it is, without the user's name before it.
        MostrarMensagem("Vendedor [" + cx.venda.vendedor + "] Empresa [" + cx.venda.empresa +
                            "] não Encontrado !!! Cadastre na Tabela de Vendedores !!!",
                        "Atenção", "ERRO", {.cor = Vermelho});
        // The cashier is taken to the sale's items, away from the entry that cannot sell.
        if (cx.tela.focarGrade)
            cx.tela.focarGrade();
        Abort();
    }
    const double percentual = vendedor.mid(1).toDouble();
    const double comissaoProduto = p("COMISSAOPRODUTO").asFloat();
    const double comissaoValor = p("comissaovalorproduto").asFloat();
    if ((percentual > 0 && comissaoProduto >= 0) || comissaoValor != 0) {
        comissao = comissaoProduto > 0 ? comissaoProduto : percentual;
        if (comissaoValor > 0) {
            comissaoUnidade = comissaoValor;
            comissao = 0;
        }
    }

    // Price: the product's, in the day's dollar rate, then the customer's price for the list.
    double cotacao = CotacaoDolar(DataServidorTexto, "N");
    if (cotacao <= 0)
        cotacao = 1;
    double unitario = Arredondar2(p("PRECOVENDA").asFloat() * cotacao);
    const QString tipoPreco = cx.venda.tipoPreco.isEmpty() ? QStringLiteral("1") : cx.venda.tipoPreco;
    if (const double daLista = PrecoVendaProduto(cx.venda.cliente, produto, empresaProduto, tipoPreco);
        daLista > 0)
        unitario = Arredondar2(daLista);
    if (unidade.preco > 0)
        unitario = Arredondar2(unidade.preco * cotacao);
    // The price follows the payment form: the one chosen with it in the search, when there is one.
    const bool precoPorForma = ConfigLocalAtiva("PagamentoPrecoPercentual");
    if (precoPorForma && !precoEscolhido.trimmed().isEmpty())
        unitario = Arredondar2(TextoParaValor(precoEscolhido));

    // The dialog shows the product's own factory code, also for an item found by a reference
    // barcode (which the line still records as its code).
    if (cx.ExigeConfirmacao && confirmarProduto &&
        !confirmarProduto(produto, p("descricao").asString(), empresa, ValorTela(unitario),
                          p("codigofornecedor").asString()))
        Abort();
    if (VerificacaoSatInstalada() && !VerificacaoSatInstalada()(cx.venda.empresa, produto))
        PararEntrada(", problemas de integridade defina o solicitado anteriormente para continuar!");
    ExecutarCaixa("update " + TabelaRegistroCaixa() + " set tipovenda=''", ConexaoCaixaLocal());

    Dataset& itens = cx.BalcaoMaq;
    if (!itens.active())
        cx.AbrirItens();
    itens.append();
    auto f = [&itens](const char* nome) -> Field& { return itens.fieldByName(nome); };
    f("codigo").setRaw(produto);
    f("codigofornecedor").setRaw(referencia);
    f("empresa").setRaw(cx.venda.empresa);
    f("empresabaixa").setRaw(empresa == cx.venda.empresa ? QString() : empresa);
    f("classificacaofiscal").setRaw(p("classificacaofiscal").asString());
    f("descricao").setRaw(p("descricao").asString().left(70));
    f("detalhada").setRaw(unidade.recno.isEmpty() ? p("DETALHADA").asString() : unidade.descricao);
    f("IPI").setAsFloat(p("IPI").asFloat());
    f("ICMS").setAsFloat(icms);
    f("reducaobase").setAsFloat(reducao);
    f("sittrib").setRaw(p("tributaria").asString());
    f("unidade").setRaw(unidade.recno.isEmpty() ? p("unidade").asString() : unidade.unidade);
    if (!unidade.recno.isEmpty())
        f("qtderelacionada").setAsFloat(unidade.qtde);
    f("tipo").setRaw(tipoLinha);
    f("vendedor").setRaw(cx.venda.vendedor);
    f("tipoproduto").setRaw(p("tipoproduto").asString().left(1));
    f("formapagamento").setRaw(formaPagamentoPreco);
    f("maquina").setRaw(CodigoMaquina);

    auto cancelar = [&itens] {
        itens.cancel();
        Abort();
    };
    double qtde = cx.venda.multiplicador;
    double total = 0;
    if (etiqueta) {
        f("precovenda").setAsFloat(unitario);
        if (ConfigAtiva("caixacodbalancapeso")) {
            qtde = codigo.mid(7, 5).toInt() / 1000.0;
            total = Arredondar2(qtde * unitario);
        } else {
            // A label priced at nothing is weighed, when the product is weighable and the machine
            // has a scale; a reading of nothing sells nothing.
            const double doRotulo = TextoParaValor(codigo.mid(7, 3) + "," + codigo.mid(10, 2));
            if (doRotulo <= 0 && p("pesavel").asString() == "S" &&
                !Settings().text("Balanca").trimmed().isEmpty()) {
                qtde = ConferirPesoBalanca(cx, p("descricao").asString());
                if (qtde <= 0)
                    cancelar();
            }
            // A quantity of its own (typed, multiplied or weighed) prices the label by the unit;
            // otherwise the label's amount gives the quantity.
            if (qtde != 1) {
                total = Arredondar2(qtde * unitario);
            } else if (unitario > 0) {
                // The label's amount is sold in thousandths of the unit (the stock counts no
                // finer), the quantity whose price comes to that amount.
                qtde = QuantidadePorValor(unitario, doRotulo);
                total = doRotulo;
            }
        }
        if (!VerificarSaldoDisponivel(origem, empresaProduto, produto, {},
                                      UnidadesDoProduto(qtde, relacionada)))
            cancelar();
        // A label worth nothing sells one unit at the price.
        if (total <= 0) {
            qtde = cx.venda.multiplicador > 0 ? cx.venda.multiplicador : 1;
            total = unitario;
        }
        cx.venda.multiplicador = qtde;
    } else {
        f("precovenda").setAsFloat(unitario);
        if (p("pesavel").asString() == "S" && !naLinha) {
            qtde = ConferirPesoBalanca(cx, p("descricao").asString());
            if (qtde <= 0)
                cancelar();
            if (cx.tela.pesoAceito)
                cx.tela.pesoAceito();
            cx.venda.multiplicador = qtde;
        }
        total = Arredondar2(qtde * unitario);
    }
    f("qtde").setAsFloat(qtde);
    f("total").setAsFloat(total);
    f("COMISSAO").setAsFloat(comissao);
    if (comissaoUnidade > 0) {
        f("VLCOMISSAO").setAsFloat(Arredondar2(qtde * comissaoUnidade));
        f("COMISSAO").setAsFloat(total != 0 ? f("VLCOMISSAO").asFloat() * 100 / total : 0);
    } else if (comissao > 0) {
        f("VLCOMISSAO").setAsFloat(ComissaoItemCaixa(comissao, total));
    }
    // The price follows the payment form: it is chosen in the product search, never typed.
    if (precoPorForma && formaPagamentoPreco.trimmed().isEmpty()) {
        itens.cancel();
        MostrarMensagem(
            ComUsuario(
                ", foi definido na configuração local [Frente de Caixa > Geral > Preço em Função da Forma "
                "de Pagamento], desta forma o lançamento do ítem deve ser feito pela tela de busca do "
                "produto para que seja escolhido o preço pela forma de pagamento! ") +
                "\nNo momento de pagar a forma de pagamento tem que ser a mesma que foi escolhida para o "
                "preço "
                "do(s) item(s).",
            "Alerta", "ERRO", {.cor = Vermelho});
        cx.venda.multiplicador = 1;
        if (buscarPrecoPorForma)
            buscarPrecoPorForma(empresa, "codigo=" + ColocarAspas(produto));
        return false;
    }
    if (cx.tela.produto)
        cx.tela.produto("  " + p("descricao").asString() + " x " +
                        QString::number(cx.venda.multiplicador, 'g', 10) + " = " +
                        ValorTela(p("PRECOVENDA").asFloat() * cx.venda.multiplicador));
    cx.venda.multiplicador = 1;
    if (juntarItens) {
        // A controlled medicine's batch must hold the whole quantity of its row: the entry joins a
        // row whose batch still has it, else it is a row of its own and asks for its batch.
        const bool controlado = cx.Estoque.findField("sngpc") && p("sngpc").asString() == "T";
        const QString junto = controlado
                                  ? ItemParaAgruparNoLote(produto, f("empresa").asString(), qtde, relacionada)
                                  : ItemParaAgrupar(produto, f("empresa").asString(), relacionada);
        if (!junto.isEmpty()) {
            itens.cancel();
            // The cell movement belongs to the line the quantity went into.
            if (!grade.idItem.isEmpty())
                ExecutarCaixa("update grademovimento set id_vendadet=" + ColocarAspas(CodigoMaquina + junto) +
                                  " where tipo='1' and id_vendadet=" + ColocarAspas(grade.idItem),
                              ConexaoCaixaRede());
            grade.idItem.clear();
            AgruparNoItem(junto, qtde);
            ExcluirReferenciaVendida(achado.referencia);
            cx.AbrirItens();
            if (cx.tela.qtdeDisplay)
                cx.tela.qtdeDisplay(QStringLiteral("1"));
            return true;
        }
    }
    referenciaPendente_ = achado.referencia;
    // The row waits, unposted, for the supplier's code of this unit; an item entered by its serials
    // carries its serial in that column and is posted at once, so that each serial is linked to it.
    if (ConfigLocalAtiva("CaixaPedeCodFab") && pedirCodigoFabrica && !doPainelSerial) {
        pedirCodigoFabrica();
        grade.idItem.clear();
        return true;
    }
    GravarItemPendente();
    grade.idItem.clear();
    return true;
}

bool TEntradaCaixa::ItemPendente() const
{
    const auto estado = caixa_.BalcaoMaq.state();
    return estado == Dataset::State::Edit || estado == Dataset::State::Insert;
}

void TEntradaCaixa::GravarItemPendente(const QString& codigoFabrica)
{
    if (!ItemPendente())
        return;
    Dataset& itens = caixa_.BalcaoMaq;
    if (!codigoFabrica.trimmed().isEmpty())
        itens.fieldByName("codigofornecedor").setRaw(codigoFabrica.trimmed());
    if (itens.fieldByName("empresa").asString().isEmpty())
        itens.fieldByName("empresa").setRaw(caixa_.venda.empresa);
    ExcluirReferenciaVendida(referenciaPendente_);
    referenciaPendente_.clear();
    itens.post();
    if (caixa_.tela.qtdeDisplay)
        caixa_.tela.qtdeDisplay(QStringLiteral("1"));
}

// A kit's components go into the sale together, in one unit of work: a component missing from
// the stock or refused is said and skipped, the others are written.
bool TEntradaCaixa::LancarKit(const QString& kit, const QString& empresa)
{
    TCaixaDb& cx = caixa_;
    const bool algum = LancarKitVenda(origem, kit, empresa, juntarItens, cx.venda.vendedor,
                                      QString::number(cx.venda.multiplicador, 'g', 10).replace('.', ','));
    cx.venda.multiplicador = 1;
    cx.AbrirItens();
    cx.SomaCaixa();
    return algum;
}

// "first-last": every code between them, written as wide as the first one; nothing when the last
// comes before the first.
bool TEntradaCaixa::LancarFaixa(const QString& inicio, const QString& fim)
{
    const qint64 primeiro = inicio.trimmed().toLongLong();
    const qint64 ultimo = fim.trimmed().toLongLong();
    bool algum = false;
    for (qint64 n = primeiro; n <= ultimo && n - primeiro < 10000; ++n) {
        const QString codigo = QString::number(n).rightJustified(int(inicio.trimmed().size()), '0');
        try {
            algum = EntrarCodigo(codigo, false, false) || algum;
        } catch (const SilentAbort&) {
            // That code was refused with its message; the range goes on.
        }
    }
    caixa_.SomaCaixa();
    return algum;
}
