// The rules of an item of the current sale: refused values, price and total, the grade and the
// batch of the products that need one, the item number, and the screen afterwards.

#include "checkout/caixa_db.h"
#include "checkout/captura_balcao.h"
#include "core/documents/estornos.h"

#include "checkout/consultas_caixa.h"
#include "checkout/lancamento_venda.h"
#include "checkout/saldo_caixa.h"
#include "checkout/tom_caixa.h"
#include "checkout/venda_caixa.h"

#include "core/business/ganchos_negocio.h"
#include "core/db/activity_log.h"
#include "core/documents/movement_writers.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/ui/silent_abort.h"
#include "schema/generico_db.h"

#include <cmath>

namespace {
// The handler sits in a function-local static, built on first use, so it exists even if something
// installs a handler while the program is still starting. It comes back by reference because
// InstalarEscolhaLote swaps its content in place. It stays empty until one is installed, and
// callers test it before calling.
EscolhaLoteCaixa& EscolhaLoteAtual()
{
    static EscolhaLoteCaixa escolha;
    return escolha;
}
EscolhaGradeCaixa& EscolhaGradeAtual()
{
    static EscolhaGradeCaixa escolha;
    return escolha;
}
LeituraBalancaCaixa& LeituraBalancaAtual()
{
    static LeituraBalancaCaixa leitura;
    return leitura;
}

const QString TextoNegativo = ", não são permitidos valores negativos !!!";
} // namespace

// Puts the new handler in and gives the previous one back, so a caller can restore it later by
// installing what it received.
EscolhaLoteCaixa InstalarEscolhaLote(EscolhaLoteCaixa escolha)
{
    return std::exchange(EscolhaLoteAtual(), std::move(escolha));
}

EscolhaGradeCaixa InstalarEscolhaGrade(EscolhaGradeCaixa escolha)
{
    return std::exchange(EscolhaGradeAtual(), std::move(escolha));
}

// With no handler installed the answer is "0", the value LoteEGrade takes as no grade chosen.
QString EscolherGradeCaixa(const QString& item, const QString& codigo, const QString& empresa, double qtde,
                           const QString& tipo)
{
    return EscolhaGradeAtual() ? EscolhaGradeAtual()(item, codigo, empresa, qtde, tipo) : QStringLiteral("0");
}

LeituraBalancaCaixa InstalarLeituraBalanca(LeituraBalancaCaixa leitura)
{
    return std::exchange(LeituraBalancaAtual(), std::move(leitura));
}

// Answers "0" as text when no scale reader is installed, so a caller gets a number it can convert
// in either case.
QString LerPesoBalancaCaixa(const QString& descricao)
{
    return LeituraBalancaAtual() ? LeituraBalancaAtual()(descricao) : QStringLiteral("0");
}

// Ends a rule that failed. An open row is cancelled first, which fires afterCancel and gives the
// pay button back; then comes the message, then Abort(). Callers write no return after this call:
// they count on Abort() not coming back, otherwise they would go on and store the refused value.
void TCaixaDb::RecusarItem(const QString& texto, const QString& titulo, const QString& tipo)
{
    if (BalcaoMaq.state() == Dataset::State::Edit || BalcaoMaq.state() == Dataset::State::Insert)
        BalcaoMaq.cancel();
    MostrarMensagem(texto, titulo, tipo, {.cor = Vermelho});
    Abort();
}

// Leaves the product of this code and company in Estoque, the dataset the item rules read from.
// The query is closed before its connection and text change. A product that is not found leaves
// Estoque empty, so callers test isEmpty() before reading fields.
void TCaixaDb::LerProduto(const QString& codigo, const QString& empresa)
{
    Estoque.close();
    Estoque.setConnection(ConexaoCaixaRede());
    Estoque.setSql("select * from estoque where codigo=" + ColocarAspas(codigo) +
                   " and empresa=" + ColocarAspas(empresa) + " limit 0,1");
    Estoque.open();
}

// Hooks the rules to the datasets. Those on whole rows are set here; those on single fields are
// set in afterOpen, once the fields exist, and are looked up with findField, so a query without a
// column goes without its rule. The handlers capture this object, which must outlive their use.
void TCaixaDb::LigarRegras()
{
    VendaX.beforePost = [this](Dataset& cabecalho) {
        // Under any other active system the header is posted with the number it already has.
        static const QStringList sistemasCaixa = {"Pet", "Frente de Caixa", "Zefra", "Otica"};
        if (!sistemasCaixa.contains(EstadoVariaveis().SistemaAtivo))
            return;
        Field& numero = cabecalho.fieldByName("numero");
        const QString tipo = cabecalho.fieldByName("tipo").asString();
        numero.setRaw(NumerarVendaCaixa(tipo, cabecalho.fieldByName("empresa").asString(), numero.asString(),
                                        venda.numeroVenda));
        // A blank placa takes the sale number just given, so this must follow the numbering; type
        // "3" keeps it blank.
        if (cabecalho.fieldByName("placa").asString().trimmed().isEmpty() && tipo != "3")
            cabecalho.fieldByName("placa").setRaw(numero.asString());
    };
    // The total is worked out again at every post, over whatever was in the field: 3 at 10.00 with
    // 2.00 off and 1.00 added gives 29.00.
    VendaDetX.beforePost = [](Dataset& item) {
        auto v = [&item](const char* nome) { return item.fieldByName(nome).asFloat(); };
        item.fieldByName("TOTAL").setAsFloat(
            Arredondar2(v("QTDE") * v("PRECOVENDA") - v("VLDESCONTO") + v("VLACRESCIMO")));
    };
    // Runs before the delete because the reversal needs the row's recno, which is gone afterwards.
    VendaDetX.beforeDelete = [](Dataset& item) {
        EstornarItemExcluido("vendadet", item.fieldByName("recno").asString(), {});
    };
    Dataset& d = BalcaoMaq;
    d.afterInsert = [](Dataset& itens) { itens.fieldByName("imprimiu").setRaw(QStringLiteral("N")); };
    d.beforePost = [this](Dataset& itens) { AntesDeGravar(itens); };
    d.afterPost = [this](Dataset& itens) { DepoisDeGravar(itens); };
    // AntesDeGravar switches the pay button off; when a row is cancelled instead of posted,
    // DepoisDeGravar does not run, so the button is switched on again here.
    d.afterCancel = [this](Dataset&) {
        if (tela.pagarHabilitado)
            tela.pagarHabilitado(true);
    };
    d.beforeDelete = [this](Dataset& itens) { AntesDeExcluir(itens); };
    // The item line follows the current row, moved by the grid or by a routine.
    d.afterScroll = [this](Dataset&) { Scroll(); };
    d.afterOpen = [this](Dataset& itens) {
        // A handler that does nothing drops the typed text, so these three columns cannot be
        // changed by typing. The rules still write the total with setAsFloat.
        auto naoAltera = [](Field&, const QString&) {};
        for (const char* nome : {"codigo", "descricao", "total"})
            if (Field* f = itens.findField(nome))
                f->onSetText = naoAltera;
        // A negative number is refused in every value the cashier may type.
        auto semNegativo = [this](Field& f, const QString& texto) {
            const double v = TextoParaValor(texto);
            if (v < 0)
                RecusarItem(ComUsuario(TextoNegativo));
            f.setAsFloat(v);
        };
        // The last handler assigned to a field wins, so the order of these blocks matters.
        // ACRESCIMO, DESCONTO, vldesconto and MetroQuadrado get a more specific one further down,
        // each with its own negative check or a call to this one; VLACRESCIMO keeps this one.
        for (const char* nome : {"ACRESCIMO", "VLACRESCIMO", "DESCONTO", "vldesconto", "MetroQuadrado"})
            if (Field* f = itens.findField(nome))
                f->onSetText = semNegativo;
        // Resale and promotion prices take no further discount where the shop says so.
        auto descontoPermitido = [this, semNegativo, linhas = &itens](Field& f, const QString& texto) {
            // A query without tipopreco gives an empty type, which lets the discount through to
            // the negative check.
            const Field* tipo = linhas->findField("tipopreco");
            const QString tipoPreco = tipo ? tipo->asString().trimmed().toUpper() : QString();
            if (ConfigLocalAtiva("PromocaoDesconto") && (tipoPreco == "R" || tipoPreco == "P"))
                RecusarItem(
                    ComUsuario(", não é permitido dar desconto, nesse ítem, pois o valor é de Revenda ou "
                               "de Promoção !!!"),
                    "Alerta", "ERRO");
            semNegativo(f, texto);
        };
        for (const char* nome : {"DESCONTO", "vldesconto"})
            if (Field* f = itens.findField(nome))
                f->onSetText = descontoPermitido;
        if (Field* f = itens.findField("ACRESCIMO"))
            f->onSetText = [this](Field& campo, const QString& texto) {
                const double v = TextoParaValor(texto);
                if (v < 0)
                    RecusarItem(ComUsuario(TextoNegativo));
                campo.setAsFloat(Arredondar2(v));
            };
        if (Field* f = itens.findField("VLACRESCIMO"))
            f->onValidate = [this](Field& campo) {
                // Keeps the percentage in step with the surcharge value, measured against the unit
                // price: 5.00 on a price of 50.00 stores 10. A price of 0 stores 0 instead of
                // dividing by zero.
                Dataset& linha = BalcaoMaq;
                const double preco = linha.fieldByName("precovenda").asFloat();
                linha.fieldByName("ACRESCIMO").setAsFloat(preco > 0 ? campo.asFloat() * 100 / preco : 0);
            };
        // A quantity or a box count below zero, however it got there (a captured line, a routine
        // of a screen), would take goods and money out of the sale: the row goes.
        auto quantidadeNaoNegativa = [this](Field& campo) {
            if (campo.asFloat() < 0)
                RecusarItem(QStringLiteral("Não são permitidos valores negativos !!!"), "Atenção", "ERRO");
        };
        for (const char* nome : {"qtde", "MetroQuadrado"})
            if (Field* f = itens.findField(nome))
                f->onValidate = quantidadeNaoNegativa;
        // Boxes: the quantity of a product sold by area is typed as a number of boxes.
        if (Field* f = itens.findField("MetroQuadrado"))
            f->onSetText = [this](Field& campo, const QString& texto) {
                const double caixas = TextoParaValor(texto);
                if (caixas < 0)
                    RecusarItem(ComUsuario(TextoNegativo));
                Dataset& linha = BalcaoMaq;
                const QString codigo = linha.fieldByName("codigo").asString();
                const QString empresa = linha.fieldByName("empresa").asString().trimmed().isEmpty()
                                            ? venda.empresa
                                            : linha.fieldByName("empresa").asString();
                // The product already loaded is used again while its code matches, which saves a
                // query for each value typed in the row.
                if (Estoque.isEmpty() || Estoque.fieldByName("codigo").asString() != codigo)
                    LerProduto(codigo, empresa);
                const double area = Estoque.isEmpty() ? 0 : Estoque.fieldByName("area").asFloat();
                if (area == 0) {
                    MostrarMensagem(
                        ComUsuario(", esse produto não contempla calculo de caixa pois no cadastro do "
                                   "produto o campo área esta vazio !!!"),
                        "Alerta", "ERRO", {.cor = Vermelho});
                    // Without an area there is nothing to convert, so the box count returns to 0
                    // and the quantity stays as it was.
                    campo.setAsFloat(0);
                    return;
                }
                const QString baixa = linha.fieldByName("empresabaixa").asString().trimmed().isEmpty()
                                          ? empresa
                                          : linha.fieldByName("empresabaixa").asString();
                // The balance is checked in the product's own unit, not in boxes: 3 boxes of area
                // 2.5 ask for 7.5, and 7.5 becomes the quantity. If the balance does not allow it,
                // the quantity keeps its earlier value. The box count is not stored here;
                // AntesDeGravar derives it from the quantity when the row is posted.
                if (VerificarSaldoDisponivel("balcao", baixa, codigo, linha.fieldByName("recno").asString(),
                                             caixas * area))
                    linha.fieldByName("qtde").setAsFloat(caixas * area);
            };
        // Unit: a unit of the units table; a unit other than the product's own multiplies the
        // price by its relation, unless the table relates it to yet another unit.
        if (Field* f = itens.findField("unidade"))
            f->onSetText = [this](Field& campo, const QString& texto) {
                const QString digitada = MaiusculasSql(texto).trimmed();
                // The positions matter below: 1 is the unit this one is related to, 2 is the
                // factor between them.
                const QStringList unidade = LinhaCaixa(
                    "select recno,unidade,relacao from unidade where Descricao=" + ColocarAspas(digitada) +
                        " limit 0,1",
                    ConexaoCaixaRede());
                if (unidade.isEmpty()) {
                    MostrarMensagem(ComUsuario(" unidade não cadastrada na Tabela de Unidades !!!"),
                                    "Dados Incorretos !!!", "OK", {.cor = Vermelho});
                    // Returning without writing the field keeps the unit the row had, and its
                    // price.
                    return;
                }
                Dataset& linha = BalcaoMaq;
                const QString empresa = linha.fieldByName("empresa").asString().trimmed().isEmpty()
                                            ? venda.empresa
                                            : linha.fieldByName("empresa").asString();
                LerProduto(linha.fieldByName("codigo").asString(), empresa);
                if (Estoque.isEmpty())
                    MostrarMensagem(ComUsuario(", produto não encontrado na arquivo de estoque !!!"),
                                    "Dados Incorretos !!!", "OK", {.cor = Vermelho});
                const QString padrao =
                    Estoque.isEmpty() ? QString() : Estoque.fieldByName("unidade").asString();
                // Accepted when the typed unit is the product's own or is related to it. For a
                // product kept in UN, a CX related to UN passes, while a CX related to KG stops
                // here with unit and price unchanged.
                if (digitada != padrao && unidade.at(1) != padrao) {
                    MostrarMensagem("A unidade relacionada na Tabela de Unidade é [" + unidade.at(1) +
                                        "] e está diferente da Unidade Padrão do Arquivo de Estoque que é [" +
                                        padrao + "] Corrija este Conflito !!!",
                                    "Operação Incorreta !!!", "OK", {.cor = Vermelho});
                    return;
                }
                campo.setRaw(digitada);
                // The price follows the unit: with a relation of 12, a price of 2.00 becomes
                // 24.00.
                linha.fieldByName("precovenda")
                    .setAsFloat(linha.fieldByName("precovenda").asFloat() * unidade.at(2).toDouble());
            };
        if (Field* f = itens.findField("qtde"))
            f->onSetText = [this](Field& campo, const QString& texto) {
                const double qtde = TextoParaValor(texto);
                if (qtde < 0)
                    RecusarItem(ComUsuario(TextoNegativo));
                Dataset& linha = BalcaoMaq;
                // The balance belongs to the company the goods leave from, so empresabaixa comes
                // first and the item's own company is used only when that is blank.
                const QString empresa = linha.fieldByName("empresabaixa").asString().trimmed().isEmpty()
                                            ? linha.fieldByName("empresa").asString()
                                            : linha.fieldByName("empresabaixa").asString();
                // The counter's grid checks the balance as the counter does (a quote may go below
                // zero where the shop allows it); the cash desk as the cash desk.
                const QString origem = EstadoVariaveis().SistemaAtivo.contains(QStringLiteral("Balcão"))
                                           ? QStringLiteral("balcao")
                                           : QStringLiteral("caixa");
                // The typed quantity passes through UnidadesDoProduto with qtderelacionada before
                // the check, while the field receives the quantity as typed.
                if (VerificarSaldoDisponivel(
                        origem, empresa, linha.fieldByName("codigo").asString(),
                        linha.fieldByName("recno").asString(),
                        UnidadesDoProduto(qtde, linha.fieldByName("qtderelacionada").asFloat())))
                    campo.setAsFloat(qtde);
                const double desconto = linha.fieldByName("DESCONTO").asFloat();
                if (desconto > 0) {
                    const double preco = linha.fieldByName("precovenda").asFloat();
                    // A percentage discount has to be worked out again for the new quantity: 10%
                    // on 3 at 20.00 gives 6.00, and the total becomes 60.00 - 6.00 plus any
                    // surcharge. Without a percentage, vldesconto is left alone.
                    const double vldesconto = Arredondar2(desconto * preco * qtde / 100);
                    linha.fieldByName("vldesconto").setAsFloat(vldesconto);
                    linha.fieldByName("total").setAsFloat(
                        Arredondar2(preco * qtde - vldesconto + linha.fieldByName("VLACRESCIMO").asFloat()));
                }
            };
        if (Field* f = itens.findField("precovenda"))
            f->onSetText = [this](Field& campo, const QString& texto) {
                const double preco = TextoParaValor(texto);
                if (preco < 0)
                    RecusarItem(ComUsuario(TextoNegativo));
                Dataset& linha = BalcaoMaq;
                if (linha.state() == Dataset::State::Insert)
                    campo.setAsFloat(preco);
                linha.fieldByName("total").setAsFloat(Arredondar2(
                    linha.fieldByName("qtde").asFloat() * preco - linha.fieldByName("vldesconto").asFloat() +
                    linha.fieldByName("VLACRESCIMO").asFloat()));
            };
    };
}

// Checks and completes a row before it is stored. The order matters: the product is loaded first,
// the refusals on type and price come before the total, commission and the zero check need that
// total, and batch and grade come after the company is filled in. A refusal leaves through a
// cancel and Abort(), so nothing after it runs and the row is not posted.
void TCaixaDb::AntesDeGravar(Dataset& itens)
{
    auto f = [&itens](const char* nome) -> Field& { return itens.fieldByName(nome); };
    // A number read for an earlier row whose post was aborted could still be here; without the
    // reset this row would take it.
    numeroItemLido_.reset();
    if (tela.pagarHabilitado)
        tela.pagarHabilitado(false);
    const QString codigo = f("codigo").asString();
    QString empresaItem = f("empresa").asString().trimmed();
    if (empresaItem.isEmpty())
        empresaItem = venda.empresa;
    // The tests run from left to right, so the code is read only from an open dataset that has a
    // row.
    if (!Estoque.active() || Estoque.isEmpty() || Estoque.fieldByName("codigo").asString() != codigo)
        LerProduto(codigo, empresaItem);
    const bool temProduto = !Estoque.isEmpty();
    // This helper returns a copy of the product's field, for reading only, while f returns a
    // reference so that the row can be written.
    auto p = [this](const char* nome) { return Estoque.fieldByName(nome); };
    if (temProduto) {
        const QString tipo = p("tipoproduto").asString();
        // A consumable is sold only where the active system lets the cash desk sell it.
        const QString sistema = EstadoVariaveis().SistemaAtivo;
        const bool consumoLivre = sistema == "Pet" || QStringList{"Frente de Caixa", "Pet"}.contains(sistema);
        // Only "Consumo" can be let through, in the systems that allow it; "Patrimônio" and
        // "Locação" are refused in all of them.
        for (const QString& proibido :
             {QStringLiteral("Consumo"), QStringLiteral("Patrimônio"), QStringLiteral("Locação")})
            if (tipo == proibido && !(consumoLivre && proibido == "Consumo"))
                RecusarItem(ComUsuario(", não é possível lançar ítem do tipo [ " + proibido +
                                       " ] para comercializar !!!"));
    }
    const double qtde = f("qtde").asFloat();
    const double preco = f("precovenda").asFloat();
    const double vldesconto = f("vldesconto").asFloat();
    if (temProduto) {
        const double minimo = p("precominimo").asFloat();
        // A minimum of 0 means there is none. Both the unit price and the discounted line are held
        // against it: with a minimum of 10.00, one unit at 12.00 less 3.00 gives 9.00 and needs a
        // release, while two units give 21.00 and pass. A unit price of 9.00 needs one at any
        // quantity.
        if (minimo > 0 && (preco < minimo || preco * qtde - vldesconto < minimo)) {
            const double valor = std::min(preco * qtde, preco * qtde - vldesconto);
            // A granted release lets the row go on with its price unchanged; otherwise the row is
            // refused.
            if (!GanchosNegocio::atual().PedirLiberacao(
                    "Preço abaixo do Mínimo", "CaixaLiberaPrecoMenorMinimo",
                    "Preço de Venda do Produto [" + codigo + " " + f("descricao").asString() +
                        "] Menor Preço [" + ValorTela(minimo) + "] Preço de Venda [" + ValorTela(valor) +
                        "]"))
                RecusarItem(ComUsuario(", liberação do preço abaixo do mínimo não concedida !!!"));
        }
    }
    if (!ValidarQuantidadeInteira(empresaItem, codigo, TextoGeral(qtde))) {
        itens.cancel();
        Abort();
    }
    // A code that EtiquetaBalanca recognises keeps the total already in the row. Any other gets
    // its total here, replacing what the field handlers showed while typing, with the rounding set
    // by MetodoAproximacao.
    if (!EtiquetaBalanca(codigo)) {
        const double unitario =
            PrecoCapturado(preco, f("precounitario").asFloat(), f("MetroQuadrado").asFloat());
        const double bruto = unitario * qtde - vldesconto + f("VLACRESCIMO").asFloat();
        f("total").setAsFloat(AproximarTotalItem(MetodoAproximacao, bruto));
    }
    // The box count follows the final quantity, so both agree even if only the quantity was typed:
    // 7.5 with an area of 2.5 gives 3.
    if (temProduto && p("area").asFloat() > 0)
        f("MetroQuadrado").setAsFloat(DividirArredondandoCima(f("qtde").asFloat(), p("area").asFloat()));
    // Must come after the total is settled, since the commission is taken on it.
    f("VLCOMISSAO").setAsFloat(ComissaoItemCaixa(f("COMISSAO").asFloat(), f("total").asFloat()));
    Scroll();
    // Tests the total and not the quantity, so a row of quantity 0 can still pass when its
    // surcharge gives it a value.
    if (f("total").asFloat() == 0)
        RecusarItem(ComUsuario(", não é possível Total Zerado !!!"));
    // Filled in before LoteEGrade, which searches batches by the row's own empresa field and would
    // find none with it blank.
    if (f("empresa").asString().trimmed().isEmpty())
        f("empresa").setAsString(venda.empresa);
    // Rows marked "E", and rows that already carry a sale number, skip the choice of grade and
    // batch.
    if (f("imprimiu").asString() != "E" && f("numero").asString().trimmed().isEmpty())
        LoteEGrade(itens);
    // The beep: a weighable product with its pair, any other with the other pair.
    if (BeepPesavelFrequencia > 0 || BeepNaoPesavelFrequencia > 0) {
        const bool pesavel = temProduto && p("pesavel").asString() == "S";
        if (pesavel)
            TocarTom(BeepPesavelFrequencia, BeepPesavelDuracao);
        else
            TocarTom(BeepNaoPesavelFrequencia, BeepNaoPesavelDuracao);
    }
    // When LoteEGrade ran on an insert it has already read the number, which saves a second query;
    // otherwise ProximoNumeroItem supplies it. It is cleared right after use so that it serves one
    // row only.
    f("numero_item").setAsString(QString::number(numeroItemLido_ ? *numeroItemLido_ : ProximoNumeroItem()));
    numeroItemLido_.reset();
}

// Asks for what the product needs before the row is stored: first a cell of its grade, then a
// batch for a controlled medicine. Giving up on either choice cancels the row and aborts the post.
// It relies on Estoque holding this item's product, which AntesDeGravar ensures.
void TCaixaDb::LoteEGrade(Dataset& itens)
{
    auto f = [&itens](const char* nome) -> Field& { return itens.fieldByName(nome); };
    const QString codigo = f("codigo").asString();
    const QString empresa = f("empresa").asString();
    const double qtde = f("qtde").asFloat();
    Connection* rede = ConexaoCaixaRede();
    // For a stored row this is its own recno; a row being inserted gets the one it is expected to
    // take, worked out below.
    QString referencia = f("recno").asString();
    if (itens.state() == Dataset::State::Insert) {
        // The new row's reference and the item number it will take, in one read: nothing writes
        // the items before the number is given.
        const QString tabela = TabelaItensCaixa();
        const QStringList lidos =
            LinhaCaixa("select max(recno),(select numero_item from " + tabela +
                           " where ifnull(tipo,'')<>'D' order by recno desc limit 0,1) from " + tabela,
                       ConexaoCaixaLocal());
        // With 41 as the highest recno the new row is expected to be 42. An empty table has no
        // highest value, which converts to 0 and gives 1.
        referencia = QString::number(lidos.value(0).toLongLong() + 1);
        // Kept for AntesDeGravar, which writes it to the row at its end. Rows of tipo 'D' are left
        // out when looking for the last number.
        numeroItemLido_ = NumeroItemApos(lidos.value(1));
    }
    // Whether the item has its cell movement already and whether the product has a grade, in one
    // read.
    const QString idEstoque = Estoque.isEmpty() ? QString() : Estoque.fieldByName("recno").asString();
    // The machine code goes in front of the row's reference because grademovimento is read on the
    // network connection, where the same recno may come from several machines. With no product
    // loaded, the second answer is a fixed "0" and the grade is not searched.
    const QStringList grade =
        LinhaCaixa("select exists(select id_vendadet from grademovimento where id_vendadet=" +
                       ColocarAspas(CodigoMaquina + referencia) + " limit 0,1)," +
                       (idEstoque.isEmpty() ? QString("0")
                                            : "exists(select recno from grade where id_estoque=" +
                                                  ColocarAspas(idEstoque) + " limit 0,1)"),
                   rede);
    // An item that already has its cell movement is not asked again, for instance when a stored
    // row is edited.
    if (grade.value(0) != "1") {
        if (!idEstoque.isEmpty() && grade.value(1) == "1") {
            const QString escolha =
                EscolherGradeCaixa(CodigoMaquina + referencia, codigo, empresa, qtde, "1");
            // The machine code is taken off to leave the row's reference: with a code of C1, an
            // answer of C142 leaves 42. What remains as "0" means nothing was chosen, and the row
            // is dropped.
            const QString resultado = QString(escolha).remove(CodigoMaquina);
            if (resultado == "0") {
                itens.cancel();
                Abort();
            }
            // A new row takes the reference the grade was chosen under, so that the movement and
            // the item share the same key.
            if (f("recno").asString().isEmpty())
                f("recno").setAsString(resultado);
        }
    }
    // The column is looked up first because fieldByName is only meant for columns that exist; only
    // the value "T" asks for a batch.
    if (!Estoque.isEmpty() && Estoque.findField("sngpc") && Estoque.fieldByName("sngpc").asString() == "T") {
        if (!ExisteCaixa("select recno from validade where codigo=" + ColocarAspas(codigo) +
                             " and empresa=" + ColocarAspas(empresa) + " limit 0,1",
                         rede))
            RecusarItem(
                ComUsuario(", este produto está pré-definido no cadastro de estoque como Medicamento "
                           "Controlado, porém não existe registro de Lote associado ao Movimento de Entrada "
                           "(Compra, Entrada Interna e etc). Verifique"),
                "Atenção  !!!", "OK");
        // A batch holds the product's own units, as the sale will take them out of it: a pack
        // asks for what it holds.
        const double relacionada = itens.findField("qtderelacionada") ? f("qtderelacionada").asFloat() : 0.0;
        // Two packs with a qtderelacionada of 12 ask the batch for 24; a relation of 0 means the
        // quantity is already in the product's units.
        const double qtdeLote = relacionada > 0 ? qtde * relacionada : qtde;
        const QString loteAtual = f("lote").asString().trimmed();
        if (!loteAtual.isEmpty() && itens.state() == Dataset::State::Edit) {
            // A stored row given more: its batch must still hold all of it, once the sale's other
            // rows have taken theirs (what this row took before is back in the batch for it).
            const double guardada =
                ValorCaixa("select qtde*if(ifnull(qtderelacionada,0)>0,qtderelacionada,1) from " +
                               TabelaItensCaixa() + " where recno=" + ColocarAspas(f("recno").asString()),
                           ConexaoCaixaLocal())
                    .toDouble();
            // With 5 free in the batch and 3 stored for this row, up to 8 is accepted and 9 is
            // refused. The small margin keeps floating-point error from refusing an exact fit.
            if (qtdeLote > SaldoLivreDoLote(codigo, empresa, loteAtual) + guardada + 0.00005)
                RecusarItem(ComUsuario(", quantidade superior ao solicitado !!!"), "Atenção  !!!", "OK");
        }
        if (loteAtual.isEmpty()) {
            // With no handler installed the answer is "0", treated like a blank one: the row is
            // cancelled, so a controlled medicine is not posted without a batch.
            const QString lote =
                EscolhaLoteAtual() ? EscolhaLoteAtual()(codigo, empresa, qtdeLote) : QStringLiteral("0");
            if (lote.trimmed().isEmpty() || lote == "0") {
                itens.cancel();
                Abort();
            }
            f("lote").setAsString(lote);
        }
    }
}

// Refreshes the screen and the running sums once the row is stored. Each screen hook is tested
// before it is called, so the rules also work where a screen has not supplied it.
void TCaixaDb::DepoisDeGravar(Dataset& itens)
{
    auto f = [&itens](const char* nome) -> Field& { return itens.fieldByName(nome); };
    const double qtde = f("qtde").asFloat();
    const double total = f("total").asFloat();
    // Each item posted renews the picture beside the sale: the item's own where the shop keeps
    // pictures, else one of the program's backgrounds.
    if (ExistemFiguras) {
        if (tela.mostrarFigura)
            tela.mostrarFigura();
    } else if (tela.fundoAleatorio) {
        tela.fundoAleatorio();
    }
    if (tela.displayCliente) {
        // The name is cut to 18 characters and padded to 20, so the price part starts at the same
        // position whatever the length of the name.
        const QString descricao = f("descricao").asString().left(18).leftJustified(20, ' ');
        tela.displayCliente(descricao + "R$ " + ValorTela(f("precovenda").asFloat()) + "x" +
                            QString::number(qtde, 'g', 10) + "=" + ValorTela(total));
    }
    // A row of quantity 0 (only a surcharge) has no unit price: the margin is not checked for it.
    if (AvisoMargem && qtde != 0)
        VerificarMargemGrupo(f("codigo").asString(), f("empresa").asString(), total / qtde);
    SomaCaixa();
    if (tela.qtdeDisplay)
        tela.qtdeDisplay(QStringLiteral("1"));
    if (tela.saldoVisivel && tela.saldoVisivel())
        MostraLimite(f("imprimiu").asString() == "E" ? total : -total);
    // Comes last, so that payment stays closed until the sums above include the new item.
    if (tela.pagarHabilitado)
        tela.pagarHabilitado(true);
}
