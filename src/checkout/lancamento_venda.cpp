/*
 * Checks, completes and writes the lines of the current sale. LancarItemVenda is the centre: it
 * reads the product, applies a related unit, collects the reasons for refusal, then settles
 * weight, price, tax and commission before it either adds to an existing line or inserts a new
 * one. LancarKitVenda sends each kit component it finds in the registry through it inside one
 * local transaction, and RecusaItemCapturado applies the shared refusal rules without writing a
 * line. Products, kits and batches are read from the connection of ConexaoCaixaRede while the
 * sale's lines live on that of ConexaoCaixaLocal, so batch balances are worked out from two
 * separate queries.
 */
#include "checkout/lancamento_venda.h"

#include "checkout/caixa_db.h"
#include "checkout/consultas_caixa.h"
#include "checkout/saldo_caixa.h"

#include "core/business/dolar.h"
#include "core/config/config_flags.h"
#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/documents/movement_writers.h"
#include "core/documents/precos_venda.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/connection.h"
#include "platform/sql/transaction.h"

#include <algorithm>

namespace {
// The product's row, its values read by column name.
struct ProdutoLancamento
{
    // In the order of `colunas`, whose names form the select list; empty when no product was
    // found.
    QStringList valores;
    static inline const QStringList colunas =
        QStringLiteral(
            "recno,tipoproduto,saldo,ativo,icms,CobrarIcms,reducaobase,detalhada,unidade,descricao,"
            "tributaria,pesavel,area,ClassificacaoFiscal,ComissaoProduto,ComissaoValorProduto,"
            "Observacao,minimo,precovenda,codigofornecedor,codigo,empresa")
            .split(',');
    bool achado() const { return !valores.isEmpty(); }
    QString texto(const QString& coluna) const
    {
        // The name must match `colunas` in upper and lower case too. An unknown one gives an empty
        // text, and 0 through numero, without any error.
        const qsizetype i = colunas.indexOf(coluna);
        return i >= 0 && i < valores.size() ? valores.at(i) : QString();
    }
    double numero(const QString& coluna) const { return texto(coluna).toDouble(); }
};

// The condition goes into the statement as it is, so callers quote their values with ColocarAspas
// first.
ProdutoLancamento LerProdutoLancamento(const QString& condicao)
{
    return {LinhaCaixa("select " + ProdutoLancamento::colunas.join(',') + " from estoque where " + condicao +
                           " limit 0,1",
                       ConexaoCaixaRede())};
}

// The related unit's quantity and price go into the item (the total follows the price, unless a
// scale label fixed it).
void AplicarUnidade(const UnidadeRelacionadaCaixa& unidade, ItemVendaCaixa& item)
{
    // A quantity or price of 0 means the unit has none to impose and the item keeps its own. A
    // unit price of 24 with a quantity of 2 makes the total 48.
    if (unidade.qtde > 0)
        item.QtdeRelacionada = unidade.qtde;
    if (unidade.preco > 0) {
        item.precovenda = unidade.preco;
        if (!item.etiquetaBalanca)
            item.total = Arredondar2(unidade.preco * item.qtde);
    }
}

// The weight of a weighable product; a machine without a scale cannot sell it.
double PesoDoLancamento(const QString& descricao)
{
    // -1 tells the caller that no scale is configured, as distinct from 0, which means that no
    // weight was accepted.
    if (Settings().text("Balanca").trimmed().isEmpty())
        return -1;
    if (TCaixaDb* caixa = TCaixaDb::atual())
        return ConferirPesoBalanca(*caixa, descricao);
    // Clamped at 0 so that a negative reading cannot be taken for the -1 above.
    return std::max(0.0, TextoParaValor(LerPesoBalancaCaixa(descricao)));
}

// The reasons the item routine refuses a product found in the registry for `item`: inactive, sold
// by its serial only, and, for a capture or a kit where the origin may not sell below zero, short
// of balance (only when nothing else was said). Each goes to `recusar`.
template <typename Recusar>
void RecusasDoProduto(const QString& origem, const QString& modo, const ProdutoLancamento& p,
                      const ItemVendaCaixa& item, Recusar recusar, const QString& motivos)
{
    // Only an explicit "N" blocks the product; a blank value counts as active.
    if (p.texto("ativo") == "N")
        recusar(" Está desativado no cadastro de estoque." + CRLF);
    // A single serial row for the product in this company is enough to refuse its plain code,
    // unless the setting allows it.
    if (!ConfigAtiva("caixavendasemserial") &&
        ExisteCaixa("select recno from serie where codigo=" + ColocarAspas(item.codigo) +
                        " and empresa=" + ColocarAspas(item.Empresa) + " limit 0,1",
                    ConexaoCaixaRede()))
        recusar("Só pode ser lançado pelo código de Serial." + CRLF);
    const bool servico = p.texto("tipoproduto").startsWith('S');
    // Each origin answers to its own setting: the counter to "estoquenegativoorcamento", every
    // other origin to "EstoqueNegativo".
    const bool semNegativo = (!ConfigAtiva("EstoqueNegativo") && origem != "balcao") ||
                             (!ConfigAtiva("estoquenegativoorcamento") && origem == "balcao");
    // `motivos` refers to the same text that `recusar` appends to, so a reason given just above
    // already silences this one. Mode "item" is left out because LancarItemVenda runs
    // VerificarSaldoDisponivel for it. In a capture, a balance of 3 against a quantity of 5 is
    // refused.
    if (!servico && modo != "item" && origem != "capturaos" && semNegativo && p.numero("saldo") < item.qtde &&
        motivos.isEmpty())
        recusar(QStringLiteral("Saldo insuficiente."));
}

QString OperacaoDoLog(const QString& modo)
{
    if (modo == "captura")
        return QStringLiteral("Captura orçamento");
    if (modo == "kit")
        return QStringLiteral("Kit ítem local");
    return QStringLiteral("Inclusão ítem local");
}
} // namespace

// The first source that applies gives the rate: none when the product charges no ICMS, then the
// product's own rate, the customer's state rate, and last the rate in the tax text. `reducao` goes
// in and out: it is filled from the text only when it arrives as 0 and the product has no rate of
// its own. With the text "[10](18)" the reduction becomes 10 and the rate 18; a state rate of 7
// would replace the 18 but keep the 10.
double IcmsDoItemCaixa(const QString& cobraIcms, double icmsProduto, const QString& empresa,
                       const QString& tributaria, double icmsEstadoCliente, double& reducao)
{
    if (cobraIcms != "T")
        return 0;
    if (icmsProduto > 0)
        return icmsProduto;
    const QString texto = TributoTexto(empresa, tributaria);
    // A dash as the second character marks a text that carries no rate, so neither number is
    // looked for in it.
    const bool comTaxa = texto.size() >= 2 && texto.at(1) != '-';
    // "[reduction](rate)": the text between two marks, 0 when they are missing.
    auto entre = [&texto](QChar abre, QChar fecha) {
        const qsizetype i = texto.indexOf(abre);
        const qsizetype j = texto.indexOf(fecha, i + 1);
        return i >= 0 && j > i ? TextoParaValor(texto.mid(i + 1, j - i - 1)) : 0.0;
    };
    if (reducao == 0 && comTaxa)
        reducao = entre('[', ']');
    if (icmsEstadoCliente != 0)
        return icmsEstadoCliente;
    return comTaxa ? entre('(', ')') : 0.0;
}

// `item` is a copy, so the caller does not see the price, weight or tax worked out here. On false
// nothing was written and `erro` says why. `modo` is compared exactly as given, while the origin
// is put in lower case first.
bool LancarItemVenda(const QString& origemDada, const QString& modo, bool agrupar, ItemVendaCaixa item,
                     QString& erro)
{
    erro.clear();
    const QString origem = origemDada.toLower();
    if (item.imprimiu.trimmed().isEmpty())
        item.imprimiu = QStringLiteral("N");
    Connection* rede = ConexaoCaixaRede();
    Connection* local = ConexaoCaixaLocal();
    const bool usaUnidade = UnidadeRelacionadaEmUso();
    const QString tipoPreco = item.tipopreco.trimmed().isEmpty() ? QStringLiteral("1") : item.tipopreco;
    UnidadeRelacionadaCaixa unidade;

    ProdutoLancamento p = LerProdutoLancamento("codigo=" + ColocarAspas(item.codigo) +
                                               " and empresa=" + ColocarAspas(item.Empresa));
    if (p.achado()) {
        // Filled only when the caller left it at 0 and the product has an area, which also keeps
        // the divisor above zero.
        if (p.numero("area") > 0 && item.MetroQuadrado == 0)
            item.MetroQuadrado = DividirArredondandoCima(item.qtde, p.numero("area"));
        if (usaUnidade) {
            unidade = EscolherUnidadeCaixa(p.texto("recno"), {}, tipoPreco, item.Empresa);
            AplicarUnidade(unidade, item);
        }
    } else {
        // A related unit's own code sells its product.
        unidade = EscolherUnidadeCaixa({}, item.codigo, tipoPreco, item.Empresa);
        if (!unidade.recno.isEmpty()) {
            p = LerProdutoLancamento("recno=" + ColocarAspas(unidade.recno));
            if (p.achado()) {
                // From here on the item carries the product's own code: the stock check, the
                // grouping and the row written all work with it, not with the unit's code.
                item.codigo = p.texto("codigo");
                if (usaUnidade)
                    AplicarUnidade(unidade, item);
            }
        }
    }

    // Built after the code may have been replaced, so the message names the product and not the
    // unit.
    const QString linhaItem = " Ítem = " + item.codigo + " " + item.descricao + " " + item.Empresa + CRLF;
    QString motivos;
    // The item's heading goes in with the first reason only. An empty `motivos` therefore still
    // means accepted, which the steps below test.
    auto recusar = [&motivos, &linhaItem](const QString& motivo) {
        if (motivos.isEmpty())
            motivos = linhaItem;
        motivos += motivo;
    };
    QString recnoAgrupado;
    if (!p.achado()) {
        motivos = "Ítem = " + item.codigo + " " + item.descricao + " " + item.Empresa + CRLF +
                  " não foi encontrado no cadastro de estoque desta empresa." + CRLF;
    } else {
        item.descricao = item.descricao.left(70);
        RecusasDoProduto(origem, modo, p, item, recusar, motivos);
        // The weight from the scale replaces whatever quantity came in; a missing scale or a
        // weight of 0 refuses the item.
        if (p.texto("pesavel") == "S") {
            const double peso = PesoDoLancamento(p.texto("descricao"));
            if (peso < 0) {
                MostrarMensagem(NomeUsuario + ", Produto definido como " +
                                    "pesavel não pode ser vendido sem utilização da balança. " +
                                    "Verifique no Cadastro de Estoque !!!",
                                "Atenção", "OK", {.cor = Vermelho});
                recusar(QStringLiteral("Configurar balança."));
            } else {
                item.qtde = peso;
                if (peso == 0)
                    recusar(QStringLiteral("Peso não estabilizou."));
            }
        }
    }

    // Looked up after the related unit was applied, because QtdeRelacionada is part of the match:
    // a box of 12 must not join a line of single pieces.
    if (agrupar && p.achado())
        recnoAgrupado = ItemParaAgrupar(item.codigo, item.Empresa, item.QtdeRelacionada);
    const bool agrupado = !recnoAgrupado.isEmpty();

    // Captures and kits skip this block: they bring their own price, and their balance was tested
    // in RecusasDoProduto.
    if (p.achado() && modo == "item" && motivos.isEmpty()) {
        if (!p.texto("Observacao").trimmed().isEmpty())
            MostrarMensagem(p.texto("Observacao"), "Informativo", "OK", {.cor = Amarelo});
        // The balance check has spoken to the user already: nothing more is logged or written.
        if (origem != "capturaos" &&
            !VerificarSaldoDisponivel(origem, item.Empresa, item.codigo, {},
                                      UnidadesDoProduto(item.qtde, item.QtdeRelacionada))) {
            erro = QStringLiteral("Não existe saldo para o item !");
            return false;
        }
        // Reached once the balance was accepted; its result is not tested, so it does not hold the
        // item back.
        AvisarEstoqueMinimo(item.codigo, item.Empresa);
        // A price already set by the caller or the related unit stays. A joined item needs none,
        // since AgruparNoItem uses the price of the existing row.
        if (!agrupado && item.precovenda == 0) {
            double cotacao = CotacaoDolar(DataServidorTexto, "N");
            // Without a positive rate the price is taken as it stands; multiplying by 0 would wipe
            // it out. A price of 10 at a rate of 5.2 becomes 52.00.
            if (cotacao <= 0)
                cotacao = 1;
            item.precovenda =
                Arredondar2(PrecoVendaProduto(item.cliente, item.codigo, item.Empresa, tipoPreco) * cotacao);
            if (!item.etiquetaBalanca)
                item.total = Arredondar2(item.precovenda * item.qtde);
        }
    }

    if (motivos.isEmpty() && !agrupado) {
        // A unit picked from the product's list carries no product of its own (only a unit found by
        // its barcode does): its unit name tells that one was chosen.
        const bool comUnidade = !unidade.recno.isEmpty() || !unidade.unidade.trimmed().isEmpty();
        // A blank description marks an item still to be filled from the registry. One that arrives
        // with a description keeps its own texts, tax situation, ICMS rate and base reduction.
        if (item.descricao.trimmed().isEmpty()) {
            item.unidade = comUnidade ? unidade.unidade : p.texto("unidade");
            if (comUnidade && unidade.preco > 0)
                item.precovenda = unidade.preco;
            item.descricao = p.texto("descricao").left(70);
            item.detalhada = comUnidade ? unidade.descricao : p.texto("detalhada");
            if (item.codigofornecedor.trimmed().isEmpty())
                item.codigofornecedor = p.texto("codigofornecedor");
            item.SitTrib = p.texto("tributaria");
            if (item.ReducaoBase == 0)
                item.ReducaoBase = p.numero("reducaobase");
            // The ICMS of the row; none, and no base reduction, when the product charges none.
            item.icms = IcmsDoItemCaixa(p.texto("CobrarIcms"), p.numero("icms"), item.Empresa,
                                        p.texto("tributaria"), 0, item.ReducaoBase);
            // IcmsDoItemCaixa returns early for such a product and leaves the reduction as it was,
            // so it has to be cleared here.
            if (p.texto("CobrarIcms") != "T")
                item.ReducaoBase = 0;
        }
        // Outside the block above on purpose of effect: items that came with a description also
        // take the classification from the registry.
        item.ClassificacaoFiscal = p.texto("ClassificacaoFiscal");
        // Commission: the salesperson's percentage, replaced, cleared or turned into a value per
        // unit by the product's own.
        if (!item.Vendedor.trimmed().isEmpty()) {
            const double percentual =
                ValorCaixa("select Percentual from vendedor where Empresa=" + ColocarAspas(item.Empresa) +
                               " and Nome=" + ColocarAspas(item.Vendedor) + " limit 0,1",
                           rede)
                    .toDouble();
            // The product's commission rules count only for a salesperson with a percentage above
            // 0; otherwise the values the caller sent remain.
            if (percentual > 0) {
                item.Comissao = percentual;
                // For a salesperson at 5%: a product percentage of 3 gives 3%, a negative one
                // gives no commission, and 0 with a product value of 2 gives the value 2 and no
                // percentage.
                const double doProduto = p.numero("ComissaoProduto");
                if (doProduto > 0) {
                    item.Comissao = doProduto;
                } else if (doProduto < 0) {
                    item.Comissao = 0;
                    item.VlComissao = 0;
                } else if (p.numero("ComissaoValorProduto") > 0) {
                    item.VlComissao = p.numero("ComissaoValorProduto");
                    item.Comissao = 0;
                }
            }
        }
        // Turns the percentage into money unless a value is already there: 5% of a total of 80
        // gives 4.
        if (item.Comissao > 0 && item.VlComissao == 0)
            item.VlComissao = ArredondarCasas(0, 2, item.Comissao * item.total / 100);
    }

    // The one place where collected reasons are logged. It stands before both ways of writing, so
    // a refused item neither joins a line nor creates one.
    if (!motivos.isEmpty()) {
        GravarLog(OperacaoDoLog(modo), motivos);
        erro = motivos;
        return false;
    }
    // Only the quantity is passed on; the existing row keeps its price, texts and salesperson.
    if (agrupado) {
        AgruparNoItem(recnoAgrupado, item.qtde);
        return true;
    }
    // The stock company is recorded only when it differs from the item's company, ignoring case
    // and accents.
    if (RemoverAcentos(item.EmpresaBaixa).compare(RemoverAcentos(item.Empresa), Qt::CaseInsensitive) == 0)
        item.EmpresaBaixa.clear();
    // The values follow the column list strictly by position, in alternating groups of numbers
    // (ValorSql) and quoted texts (ListaAspas). A new column has to be added at the same place in
    // both.
    ExecutarCaixa(
        "insert into " + TabelaItensCaixa() +
            " (qtde,total,vldesconto,vlacrescimo,codigo,codigofornecedor,descricao,detalhada,unidade,"
            "QtdeRelacionada,icms,Desconto,Acrescimo,ClassificacaoFiscal,lote,Vendedor,Comissao,VlComissao,"
            "ReducaoBase,EmpresaBaixa,Empresa,SitTrib,Altura,Largura,precovenda,precounitario,MetroQuadrado,"
            "tipo,tipoproduto,imprimiu,numero,tipopreco,maquina,numero_item) values (" +
            QStringList{ValorSql(item.qtde), ValorSql(item.total), ValorSql(item.vldesconto),
                        ValorSql(item.vlacrescimo)}
                .join(',') +
            "," +
            ListaAspas({item.codigo, item.codigofornecedor, item.descricao, item.detalhada, item.unidade}) +
            "," +
            QStringList{ValorSql(item.QtdeRelacionada), ValorSql(item.icms), ValorSql(item.Desconto),
                        ValorSql(item.Acrescimo)}
                .join(',') +
            "," + ListaAspas({item.ClassificacaoFiscal, item.lote, item.Vendedor}) + "," +
            QStringList{ValorSql(item.Comissao), ValorSql(item.VlComissao), ValorSql(item.ReducaoBase)}.join(
                ',') +
            "," + ListaAspas({item.EmpresaBaixa, item.Empresa, item.SitTrib}) + "," +
            QStringList{ValorSql(item.Altura), ValorSql(item.Largura), ValorSql(item.precovenda),
                        ValorSql(item.precounitario), ValorSql(item.MetroQuadrado)}
                .join(',') +
            "," +
            ListaAspas({item.tipo, item.tipoproduto, item.imprimiu, item.numero, item.tipopreco,
                        CodigoMaquina, QString::number(ProximoNumeroItemCaixa())}) +
            ")",
        local);
    return true;
}

// Tells in advance whether a captured item would be refused: an empty text means it may go in. The
// sale is not touched, but a refusal is logged. The product is looked up by its own code alone,
// with no search among related units.
QString RecusaItemCapturado(const QString& origemDada, const ItemVendaCaixa& dado)
{
    const QString origem = origemDada.toLower();
    ItemVendaCaixa item = dado;
    item.descricao = item.descricao.left(70);
    const ProdutoLancamento p = LerProdutoLancamento("codigo=" + ColocarAspas(item.codigo) +
                                                     " and empresa=" + ColocarAspas(item.Empresa));
    QString motivos;
    if (!p.achado()) {
        motivos = "Ítem = " + item.codigo + " " + item.descricao + " " + item.Empresa + CRLF +
                  " não foi encontrado no cadastro de estoque desta empresa." + CRLF;
    } else {
        const QString linhaItem = " Ítem = " + item.codigo + " " + item.descricao + " " + item.Empresa + CRLF;
        RecusasDoProduto(
            origem, QStringLiteral("captura"), p, item,
            [&motivos, &linhaItem](const QString& motivo) {
                if (motivos.isEmpty())
                    motivos = linhaItem;
                motivos += motivo;
            },
            motivos);
    }
    if (!motivos.isEmpty())
        GravarLog(OperacaoDoLog(QStringLiteral("captura")), motivos);
    return motivos;
}

namespace {
// The rows sold in that related unit (0: the product's own), to four places as it is stored.
QString NaMesmaUnidade(double qtdeRelacionada)
{
    // Both sides are rounded because the stored value has four places: 0.33333 would otherwise not
    // match its own row, saved as 0.3333. NULL counts as 0.
    return " and round(ifnull(qtderelacionada,0),4)=round(" + ValorSql(qtdeRelacionada) + ",4)";
}
} // namespace

// Gives the recno of the oldest matching line, leaving out the types 'D', 'E' and '*'. An empty
// text means there is none, and LancarItemVenda then inserts a new row.
QString ItemParaAgrupar(const QString& codigo, const QString& empresa, double qtdeRelacionada)
{
    return ValorCaixa("select recno from " + TabelaItensCaixa() + " where codigo=" + ColocarAspas(codigo) +
                          " and empresa=" + ColocarAspas(empresa) + NaMesmaUnidade(qtdeRelacionada) +
                          " and ifnull(tipo,'') not in ('D','E','*') order by recno limit 0,1",
                      ConexaoCaixaLocal());
}

// Stricter than ItemParaAgrupar: the line must have a batch, and that batch must still have room
// for the added quantity. The first such line by recno wins; the result is empty when none has
// room.
QString ItemParaAgruparNoLote(const QString& codigo, const QString& empresa, double qtde,
                              double qtdeRelacionada)
{
    const ResultSet linhas = ConexaoCaixaLocal()->query(
        "select recno,lote,ifnull(qtderelacionada,0) from " + TabelaItensCaixa() +
        " where codigo=" + ColocarAspas(codigo) + " and empresa=" + ColocarAspas(empresa) +
        NaMesmaUnidade(qtdeRelacionada) + " and ifnull(tipo,'') not in ('D','E','*') order by recno");
    for (const auto& linha : linhas.rows) {
        const QString lote = linha.at(1).value_or(QString()).trimmed();
        if (lote.isEmpty())
            continue;
        const double relacionada = TextoParaValor(linha.at(2).value_or(QString()));
        // Batch balances count single units: 2 boxes of 12 need 24, while a related quantity of 0
        // counts as 1.
        const double unidades = qtde * (relacionada > 0 ? relacionada : 1);
        // Quantities carry four places: a difference below that is no shortage.
        if (unidades <= SaldoLivreDoLote(codigo, empresa, lote) + 0.00005)
            return linha.at(0).value_or(QString());
    }
    return {};
}

// Adds up, in single units, what the sale's lines take from the batch: 2 boxes of 12 and 3 single
// pieces make 27. Lines of type 'D' or with imprimiu 'E' are left out, and no lines at all give 0.
double QtdeTomadaDoLote(const QString& codigo, const QString& empresa, const QString& lote)
{
    return ValorCaixa("select ifnull(sum(qtde*if(ifnull(qtderelacionada,0)>0,qtderelacionada,1)),0) from " +
                          TabelaItensCaixa() + " where codigo=" + ColocarAspas(codigo) +
                          " and empresa=" + ColocarAspas(empresa) + " and lote=" + ColocarAspas(lote) +
                          " and ifnull(tipo,'')<>'D' and ifnull(imprimiu,'')<>'E'",
                      ConexaoCaixaLocal())
        .toDouble();
}

// With 30 in the batch and 27 already on the sale's lines, 3 are free. The result turns negative
// when the lines take more than the batch holds, and an unknown batch counts as a balance of 0.
double SaldoLivreDoLote(const QString& codigo, const QString& empresa, const QString& lote)
{
    return ValorCaixa("select saldo from validade where empresa=" + ColocarAspas(empresa) +
                          " and codigo=" + ColocarAspas(codigo) + " and lote=" + ColocarAspas(lote),
                      ConexaoCaixaRede())
               .toDouble() -
           QtdeTomadaDoLote(codigo, empresa, lote);
}

// The sum is done inside the update, from the quantity and price in the row itself, so nothing has
// to be read beforehand. A recno that is not there changes nothing.
void AgruparNoItem(const QString& recno, double qtde)
{
    // The assignments run left to right: the total takes the quantity just added. It ends in
    // cents, halves up, as a new row's does: the columns hold four places, and worked out in
    // exact decimals 1,5 × 0,99 is 1,485 and makes 1,49 (as a double it is 1,4849...).
    ExecutarCaixa("update " + TabelaItensCaixa() + " set Qtde=Qtde+" + ValorSql(qtde) +
                      ",total=round(cast(Qtde as decimal(20,4))*cast(precovenda as decimal(20,4)),2) "
                      "where recno=" +
                      ColocarAspas(recno),
                  ConexaoCaixaLocal());
}

// True when at least one component went into the sale. A component that is missing or refused is
// reported to the user and passed over, and the others still go in; a kit without components gives
// false before any transaction starts.
bool LancarKitVenda(const QString& origem, const QString& kit, const QString& empresa, bool agrupar,
                    const QString& vendedor, const QString& quantidade)
{
    Connection* rede = ConexaoCaixaRede();
    const ResultSet componentes = rede->query(
        "select codigoproduto,tipopreco,valor,kitdoubleqtde from kit where kitcodigo=" + ColocarAspas(kit) +
        " and empresa=" + ColocarAspas(empresa) + " order by recno");
    if (componentes.rows.empty())
        return false;
    const double kits = TextoParaValor(quantidade);
    bool algum = false;
    // Covers the local lines of the whole kit, which are committed together after the loop.
    // Refused components do not prevent that commit.
    Transaction unidade(*ConexaoCaixaLocal());
    for (const auto& linha : componentes.rows) {
        const QString codigo = linha.at(0).value_or(QString());
        QString tipoPreco = linha.at(1).value_or(QStringLiteral("1")).left(1);
        const double valor = linha.at(2).value_or(QString("0")).toDouble();
        const QStringList precos = LinhaCaixa(
            "select precovenda,precopromocao,precorevenda,PrecoPromocaoRevenda from estoque where codigo=" +
                ColocarAspas(codigo) + " and empresa=" + ColocarAspas(empresa) + " limit 0,1",
            rede);
        if (precos.isEmpty()) {
            MostrarMensagem(NomeUsuario + " ítem [" + codigo + " " + empresa +
                                "] do kit não encontrado no cadastro de estoque",
                            "Atenção", "OK", {.cor = Vermelho});
            continue;
        }
        double preco = 0;
        // A value above 0 on the kit's row is the component's fixed price and resets the price
        // type to "1". At exactly 0 the price comes from the registry by type.
        if (valor > 0) {
            preco = valor;
            tipoPreco = QStringLiteral("1");
        } else if (valor == 0) {
            // "1" sale, "2" promotion, "3" resale, "4" resale promotion.
            const int i = tipoPreco.toInt() - 1;
            // Type "3" gives index 2, precorevenda. A type that is not a number gives -1, and the
            // test keeps it from reading outside the list; the price then stays 0.
            if (i >= 0 && i < 4)
                preco = precos.at(i).toDouble();
        }
        // The description is left blank, which makes LancarItemVenda fill in the texts, unit and
        // tax data from the registry.
        ItemVendaCaixa item;
        item.tipopreco = tipoPreco;
        item.Empresa = empresa;
        item.tipoproduto = QStringLiteral("P");
        item.tipo = QStringLiteral("C");
        item.precovenda = preco;
        item.Vendedor = vendedor;
        item.codigo = codigo;
        // Two kits with 3 of the component each make 6; a NULL quantity in the kit counts as 1.
        item.qtde = kits * linha.at(3).value_or(QString("1")).toDouble();
        item.total = Arredondar2(preco * item.qtde);
        QString erro;
        if (LancarItemVenda(origem, QStringLiteral("kit"), agrupar, item, erro))
            algum = true;
        else
            MostrarMensagem(NomeUsuario + " " + erro, "Atenção", "OK", {.cor = Vermelho});
    }
    unidade.commit();
    return algum;
}
