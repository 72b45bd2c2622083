// The life of an item row: its defaults and guards, the ordered checks of its post, the
// effects once stored (taxes, header total, stock, batch, reservation) and its deletion with
// the reversal of those effects. The item dataset posts and deletes as one unit of work, so a
// refusal or a failure anywhere leaves neither the row nor its effects.

#include "documents/estoque_arq.h"

#include "core/business/limite_credito.h"
#include "documents/arredondamento_item.h"
#include "documents/consultas_movimento.h"
#include "documents/liberacao_movimento.h"

#include "core/config/config_flags.h"
#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/db/qv_db.h"
#include "core/db/record_utilities.h"
#include "core/documents/estornos.h"
#include "core/documents/materia_prima.h"
#include "core/documents/pis_cofins.h"
#include "core/documents/stock_postings.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/session/sessao.h"
#include "core/text/conversoes.h"
#include "platform/ui/silent_abort.h"

#include <QDate>
#include <QScopeGuard>

namespace {

QString QuantidadeTela(double valor)
{
    return QString::number(valor, 'f', 4).replace('.', ',');
}

const QString TextoItemPagamentos =
    " não é possível alterar valores de um movimento que já tenha pagamentos associados "
    "a ela, para tal é necessário excluir todos os pagamentos referentes a [";

} // namespace

void TEstoqueArq::EsquecerEscolhasDoItem()
{
    TSessao& sessao = SessaoDoPrograma.sessao;
    sessao.UnidadeEscolhida.clear();
    sessao.QtdeUnidadeEscolhida.clear();
    sessao.PrecoUnidadeEscolhida.clear();
    sessao.IdEstoqueUnidadeEscolhida.clear();
    sessao.DescricaoUnidadeEscolhida.clear();
    ProdutoPorCodigoFornecedor = false;
}

void TEstoqueArq::VendaDetAfterInsert()
{
    Dataset& itens = Detalhe();
    // An item given up may have left its related unit or its barcode's product: a new item
    // starts from what is typed into it.
    EsquecerEscolhasDoItem();
    if (TemPagamentos() && !TemDireito("VendaMudaVendaPaga", false)) {
        itens.cancel();
        Recusar(Nick() + TextoItemPagamentos + Venda.fieldByName("Numero").asString() +
                    "] no Módulo Financeiro.",
                "Atenção", "ERRO", form.gradeItens);
    }
    if (form.status)
        form.status("Inclusão");
    if (form.colunaNovoItem)
        form.colunaNovoItem();
    auto f = [&itens](const char* nome) -> Field& { return itens.fieldByName(nome); };
    f("data").setRaw(Venda.fieldByName("data").raw());
    f("numero").setRaw(Venda.fieldByName("Numero").asString());
    QtdeBaseAnterior = 0;
    LoteAnterior.clear();
    if (!VendedorUltimoItem().isEmpty())
        f("vendedor").setAsString(VendedorUltimoItem());
    f("empresa").setRaw(Venda.fieldByName("empresa").asString());
    f("maquina").setRaw(Venda.fieldByName("maquina").asString());
    if (TipoBox({"Venda Consignada", "Locação"}) && itens.findField("inicioservico"))
        // Today as every rule of the documents counts it: the server's date.
        f("inicioservico").setRaw(HojeMovimento().toString("yyyy-MM-dd") + " 00:00:00");
    if (TipoBox({"Orçamento", "Pré-Pedido", "Nova Versão"}) && itens.findField("LucroPresumido")) {
        const double ultimo =
            TextoParaValor(ValorMovimento("select LucroPresumido from " + TabelaDetalhe +
                                          " where Numero=" + Q(Venda.fieldByName("Numero").asString()) +
                                          " and Empresa=" + Q(Venda.fieldByName("empresa").asString()) +
                                          " order by lucropresumido desc limit 0,1"));
        const double proximo =
            ultimo <= 0 ? 1 : (ultimo == std::floor(ultimo) ? ultimo + 1 : ArredondarN(1, ultimo + 0.1));
        f("LucroPresumido").setAsFloat(proximo);
    }
}

void TEstoqueArq::VendaDetBeforeEdit()
{
    Dataset& itens = Detalhe();
    QtdeAnterior = itens.fieldByName("qtde").asFloat();
    if (itens.fieldByName("tipo").asString() == "R")
        Recusar(Nick() + " não é possível alterar uma ítem excluído !!!", "Atenção", "ERRO", form.gradeItens);
    if (itens.fieldByName("detalhada").asString().contains("[Troca]"))
        Recusar(
            Nick() +
                " não é possível alterar esse ítem ele é uma troca ver referência em devolução do cliente [" +
                Venda.fieldByName("placa").asString() + "] !!!",
            "Atenção", "ERRO", form.gradeItens);
    if (TemPagamentos() && !TemDireito("VendaMudaVendaPaga", false))
        Recusar(Nick() + TextoItemPagamentos + Venda.fieldByName("Numero").asString() +
                    "] no Módulo Financeiro.",
                "Atenção", "ERRO", form.gradeItens);
    // Without the change right, the price-and-seller right still edits those two columns.
    const QString coluna = form.colunaItem ? form.colunaItem().toLower() : QString();
    if (!TipoAlterar && !(TipoValor && (coluna == "precovenda" || coluna == "vendedor")))
        Recusar(
            Nick() +
                " você não tem direito a alterar os produtos/serviços deste movimento, operação abortada !!!",
            "Operação Incorreta !!!", "ERRO", form.gradeItens);
    if (form.tipoNome == "Devolução Venda Consignada") {
        const QString placa = Venda.fieldByName("placa").asString();
        if (placa.contains("VN"))
            Recusar(Nick() + " não é possível alterar uma devolução que já foi convertida !!!", "Atenção",
                    "ERRO", form.gradeItens);
        // The consigned sale turned into a sale carries the return's object; the return itself
        // carries it too, so only the other documents count.
        if (NomeUsuario != "SUPERVISOR" && !placa.trimmed().isEmpty() &&
            ExisteMovimento("select recno from venda where empresa=" +
                            Q(Venda.fieldByName("empresa").asString()) + " and Placa=" + Q(placa) +
                            " and Numero<>" + Q(Venda.fieldByName("Numero").asString()) + " limit 0,1")) {
            MostrarMensagem(Nick() +
                                " não é possível alterar mais este devolução de consignação pois a venda "
                                "consignada já foi convertida em venda !!!",
                            "Atenção !!!", "OK");
            Cancel();
            Abort();
        }
    }
    const QString tipo = Venda.fieldByName("tipo").asString();
    const QDate data = Venda.fieldByName("data").asDate();
    const bool antiga = data.isValid() && data < HojeMovimento();
    if ((tipo == "1" && antiga && !TemDireito("vendaretroativoalterar", false)) ||
        (tipo == "0" && antiga && !TemDireito("osretroativoalterar", false)))
        Recusar(Nick() + " você não tem direito a alterar retroativo no ítem !!!", "Atenção", "ERRO",
                form.gradeItens);
    // An item's taxes read the company's state: one without it is asked for it now.
    const QString empresa = Venda.fieldByName("empresa").asString().trimmed();
    if (!empresa.isEmpty() && form.verificarEstadoEmpresa)
        form.verificarEstadoEmpresa(empresa);
}

void TEstoqueArq::VendaDetAfterEdit()
{
    Dataset& itens = Detalhe();
    if (form.status)
        form.status("Alteração");
    QtdeBaseAnterior =
        itens.fieldByName("qtde").asFloat() * std::max(1.0, itens.fieldByName("qtderelacionada").asFloat());
    LoteAnterior = itens.findField("lote") ? itens.fieldByName("lote").asString().trimmed() : QString();
    EmpresaAnterior = Venda.fieldByName("empresa").asString();
    if (Venda.state() != Dataset::State::Insert)
        VendedorAtual = PrimeiraMaiuscula(Venda.fieldByName("vendedor").asString());
}

void TEstoqueArq::DetalheScroll()
{
    if (form.status)
        form.status({});
}

// The days of a rental or consigned item: calendar days from its service start to its end, as
// its note prints them; -1 while either date is missing.
int DiasServicoItem(Dataset& itens)
{
    const Field* inicio = itens.findField("inicioservico");
    const Field* fim = itens.findField("terminoservico");
    if (!inicio || !fim || inicio->isNull() || fim->isNull())
        return -1;
    const QDate a = inicio->asDate(), b = fim->asDate();
    return a.isValid() && b.isValid() ? int(a.daysTo(b)) : -1;
}

void TEstoqueArq::TotalItem()
{
    Dataset& itens = Detalhe();
    // The amounts in exact decimals, rounded once at the cent: the binary product of 3 x 1,005
    // lies below the half cent it is.
    auto v = [&itens](const char* nome) { return Dinheiro::deDouble(itens.fieldByName(nome).asFloat()); };
    const Dinheiro acrescimo = v("vlacrescimo"), desconto = v("vldesconto"), preco = v("precovenda"),
                   qtde = v("qtde");
    Dinheiro total;
    if (TipoBox({"Venda Consignada", "Locação"})) {
        const Dinheiro cancelado = itens.findField("qtd_cancelado") ? v("qtd_cancelado") : Dinheiro();
        // Priced by its days, one at least (no end yet, or back the same day).
        const int dias = std::max(1, DiasServicoItem(itens));
        // The discount is the whole line's, never one per unit: the quantity that stays takes
        // its share of it, to the cent, the part cancelled the rest.
        const Dinheiro fica = qtde - cancelado;
        const Dinheiro descontoFica =
            cancelado.zero() || qtde.zero() ? desconto : RazaoMeioAcima(desconto, fica, qtde, 2);
        total = ArredondaItem(fica * Dinheiro::deInteiro(dias) * preco - descontoFica + acrescimo);
    } else {
        total = ArredondaItem(qtde * preco - desconto + acrescimo);
    }
    itens.fieldByName("total").setRaw(ValorSql(total.paraDouble()));
}

void TEstoqueArq::VendaDetBeforePost()
{
    // The amounts filled below are the post's own, not the user's change.
    GuardaFinanceiroItem = false;
    const auto religar = qScopeGuard([this] { GuardaFinanceiroItem = true; });
    Dataset& itens = Detalhe();
    auto f = [&itens](const char* nome) -> Field& { return itens.fieldByName(nome); };
    auto s = [&itens](const char* nome) { return itens.fieldByName(nome).asString().trimmed(); };
    const QString tipo = Venda.fieldByName("tipo").asString();
    const QString empresa = Venda.fieldByName("empresa").asString();
    if (form.historico) {
        MostrarMensagem("Não é Permitido alterar Histórico !!!", "Operação Incorreta !!!", "OK");
        itens.cancel();
        Abort();
    }
    // A refusal names its column: the grid stands on it when the message closes.
    auto selecionar = [this](const char* coluna) {
        if (form.selecionarColuna)
            form.selecionarColuna(coluna);
    };
    const QString codigo = s("codigo");
    if (codigo.isEmpty()) {
        selecionar("codigo");
        Recusar(Nick() + " código do produto não pode ficar em branco !!!", "Operação Incorreta !!!", "ERRO",
                form.gradeItens);
    }
    const QStringList produto = LinhaMovimento(
        "select recno,saldo,detalhada,unidade,precominimo,customedio,precocusto,tipoproduto,"
        "pis,cofins,precocustoantigo,atualizado,cobraricmssubstituicao from estoque where codigo=" +
        Q(codigo) + " and empresa=" + Q(empresa));
    if (produto.isEmpty()) {
        selecionar("codigo");
        Recusar(Nick() + " código de Produto não Existe !!!", "Operação Incorreta !!!", "ERRO",
                form.gradeItens);
    }
    if (tipo == "0" && ConfigAtiva("petcomissionadoexige") && s("vendedor").isEmpty() &&
        (!form.colunaVisivel || form.colunaVisivel("vendedor"))) {
        selecionar("vendedor");
        Recusar(Nick() + " comissionado configurado como obrigatório !!!", "atenção !!!", "ERRO",
                form.gradeItens);
    }
    if (s("descricao").isEmpty()) {
        selecionar("descricao");
        Recusar(Nick() + " descrição do Produto não pode ficar em branco !!!", "Operação Incorreta !!!",
                "ERRO", form.gradeItens);
    }
    ChecarSerieItem(itens);
    if (itens.findField("mva") && f("mva").asFloat() > 0.99 &&
        MostrarMensagem(Nick() + " o valor do Mva nao pode ser maior que 1, " +
                            "se por exemplo for 35% represente como 0,35 , mas se você tem " +
                            "certeza do valor responda (sim)",
                        "Responda-me !!!", "?") != "SIM" &&
        form.selecionarColuna)
        form.selecionarColuna("Mva"); // a warning: the item is stored all the same
    ChecarLimiteDevolucao(itens);
    ChecarLoteItem(itens);
    const double qtde = f("qtde").asFloat();
    if (qtde <= 0) {
        selecionar("qtde");
        Recusar(Nick() + " quantidade do Produto tem que ser Maior que zero !!!", "Operação Incorreta !!!",
                "ERRO", form.gradeItens);
    }
    if (itens.findField("qtd_cancelado")) {
        const double real = f("qtd_cancelado").asFloat();
        if (real < 0 || (real != 0 && real > qtde))
            selecionar("qtd_cancelado");
        if (real < 0)
            Recusar(Nick() + " quantidade real não pode ser negativa !!!", "Operação Incorreta !!!", "ERRO",
                    form.gradeItens);
        if (real != 0 && real > qtde)
            Recusar(Nick() + " quantidade real não pode ser maior que a quantidade prevista !!!",
                    "Operação Incorreta !!!", "ERRO", form.gradeItens);
    }
    const QString natureza = itens.findField("natureza") ? s("natureza") : QString();
    if (!natureza.isEmpty() && !ExisteMovimento("select recno from natureza where codigo=" + Q(natureza)))
        Recusar(Nick() + ", Natureza da Operação não existe, verifique !!!", "Atenção", "ERRO",
                form.gradeItens);
    ChecarSituacoesTributarias(itens);
    ChecarDevolvidoConsignacao(itens);
    if (s("detalhada").isEmpty())
        f("detalhada")
            .setRaw(!s("codigofornecedor").isEmpty() && ConfigAtiva("NotaFiscalCodigoBarra")
                        ? produto[2].trimmed() + " (" + s("codigofornecedor") + ")"
                        : s("descricao"));
    if (tipo == "0" || tipo == "6" || tipo == "1" || tipo == "D") {
        const double outros = TextoParaValor(
            ValorMovimento("select coalesce(sum(total),0) from " + TabelaDetalhe +
                           " where tipo<>'R' and Numero=" + Q(Venda.fieldByName("Numero").asString()) +
                           " and empresa=" + Q(empresa) + " and recno<>" + Q(s("recno"))));
        if (!VerificarLimiteCreditoCliente(Venda.fieldByName("cliente").asString(),
                                           f("total").asFloat() + outros)) {
            itens.cancel();
            if (Venda.state() != Dataset::State::Browse)
                Venda.cancel();
            Abort();
        }
    }
    const QString unidade = s("unidade");
    if (!unidade.isEmpty() && !ExisteMovimento("select recno from unidade where descricao=" + Q(unidade))) {
        selecionar("unidade");
        Recusar("Unidade não Cadastrada !!!", "Operação Incorreta !!!", "ERRO", form.gradeItens);
    }
    ChecarUnidadeRelacionada(itens, produto[3]);
    const double preco = f("precovenda").asFloat();
    if (itens.findField("acrescimo"))
        f("vlacrescimo").setAsFloat(qtde * preco * f("acrescimo").asFloat() / 100);
    if (preco * qtde > 0)
        f("desconto").setAsFloat(Arredondar2(f("vldesconto").asFloat() * 100 / (qtde * preco)));
    f("empresa").setRaw(empresa);
    f("tipo").setRaw(tipo);
    if (!TotalDigitado)
        TotalItem();
    const double total = f("total").asFloat();
    if (itens.findField("ipi")) {
        const double base = BaseIpiItem(itens, empresa);
        double vlipi = 0;
        if (f("ipi").asFloat() > 0)
            vlipi = f("ipi").asFloat() * base / 100;
        else if (f("vlipi").asFloat() > 0 && total > 0) {
            vlipi = f("vlipi").asFloat();
            f("ipi").setAsFloat(vlipi / base * 100);
        }
        if (vlipi > 0)
            f("vlipi").setRaw(ValorSql(Arredonda(vlipi)));
        else
            f("vlipi").setRaw(std::nullopt);
    }
    if (f("comissao").asFloat() > 0)
        f("vlcomissao").setAsFloat(Arredondar2(total * f("comissao").asFloat() / 100));
    const double minimo = TextoParaValor(produto[4]);
    if (minimo > 0 && QString("0136AD").contains(tipo) && !tipo.isEmpty() && qtde > 0 &&
        Truncar2(total / qtde) < minimo) {
        MostrarMensagem("O Valor unitário do Produto [" + TextoFixo(total / qtde, 4, 15) +
                            "] está menor que o mínimo definido no cadastro de estoque que é [" +
                            TextoFixo(minimo, 2, 15) + "] !!!",
                        "Atenção !!!", "OK");
        selecionar("precovenda");
        PararNaGradeItens();
    }
    if (total < 0)
        Recusar(Nick() + ", o total do ítem está negativo, não é permitido!", "Operação Incorreta !!!",
                "ERRO", form.gradeItens);
    if (total == 0 && !ConfigAtiva("movpermitevalorzerado"))
        Recusar(Nick() + ", o total do ítem está zerado, não é permitido!", "Operação Incorreta !!!", "ERRO",
                form.gradeItens);
    AvisarIcmsSubstituicao(produto);
    // Purchases: the batch is created before the row, so the stock effect finds it. The check
    // reads locked: another workstation creating the same batch is waited for and then seen,
    // where a plain read would let both create it.
    const QString lote = itens.findField("lote") ? s("lote") : QString();
    if (!lote.isEmpty() && TipoBox({"Compra", "Compra Consignada"}) &&
        !ExisteMovimento("select recno from validade where empresa=" + Q(empresa) +
                         " and codigo=" + Q(codigo) + " and lote=" + Q(lote) + " for update"))
        ExecutarMovimento("insert into validade (empresa,codigo,lote,saldo) values (" + Q(empresa) + "," +
                          Q(codigo) + "," + Q(lote) + ",'0')");
    itens.afterPost = [this](Dataset& ds) { DetGravado(ds); };
    TotalDigitado = false;
}

void TEstoqueArq::MoverEstoqueItem(Dataset& itens, bool entrada)
{
    auto s = [&itens](const char* nome) { return itens.fieldByName(nome).asString().trimmed(); };
    const QString empresa =
        s("empresa").isEmpty() && itens.findField("empresabaixa") ? s("empresabaixa") : s("empresa");
    const QStringList produto =
        LinhaMovimento("select recno,tipoproduto,reservado from estoque where codigo=" + Q(s("codigo")) +
                       " and empresa=" + Q(empresa));
    if (produto.isEmpty() || produto[1] == "Serviço")
        return;
    const double base =
        itens.fieldByName("qtde").asFloat() * std::max(1.0, itens.fieldByName("qtderelacionada").asFloat());
    const double diferenca = base - QtdeBaseAnterior;
    if (!entrada && !s("unidade").isEmpty() &&
        !ExisteMovimento("select recno from unidade where descricao=" + Q(s("unidade"))))
        Recusar(Nick() + " Unidade não Cadastrada !!!", "Atenção", "OK", form.gradeItens);
    const QString lote = itens.findField("lote") ? s("lote") : QString();
    // A stored item given another batch: the batch it had gets back what the item moved in it,
    // and the new one moves the whole quantity; the difference alone would stay in the old one.
    const bool outroLote = lote != LoteAnterior;
    if (outroLote && !LoteAnterior.isEmpty())
        AtualizarValidade(entrada ? "-" : "+", empresa, s("codigo"), LoteAnterior, {}, produto[1],
                          Truncar2(QtdeBaseAnterior));
    if (!lote.isEmpty() && !AtualizarValidade(entrada ? "+" : "-", empresa, s("codigo"), lote, {}, produto[1],
                                              Truncar2(outroLote ? base : diferenca)))
        ExecutarMovimento("update " + TabelaDetalhe + " set lote='' where recno=" + Q(s("recno")));
    AtualizarSaldoEstoque(produto[0], empresa, {}, {}, QuantidadeTela(diferenca), s("tipo"), {});
    // The reserved quantity is the product's own units, as its balance: a box of 12 reserves 12.
    if (form.tipoNome == "Reserva")
        ExecutarMovimento(
            "update estoque set reservado=" + ValorSql(Truncar2(TextoParaValor(produto[2]) + diferenca)) +
            " where recno=" + Q(produto[0]));
}

void TEstoqueArq::DetGravado(Dataset& itens)
{
    itens.afterPost = nullptr;
    const QString numero = Venda.fieldByName("Numero").asString();
    const QString empresa = Venda.fieldByName("empresa").asString();
    if (!LancarGradeItem(itens))
        Abort();
    QtdeAnterior = 0;
    VendedorUltimoItem() = itens.fieldByName("vendedor").asString();
    EsquecerEscolhasDoItem();
    RecalcularPisCofins(itens.fieldByName("recno").asString(), itens.fieldByName("tipo").asString(), true);
    if (TipoBox({"Compra", "Compra Consignada", "Entrada Interna", "Transferência Entrada",
                 "Devolução Venda Consignada", "Devolução do Cliente"})) {
        // The balance first: the weighted average cost reads it with this purchase in it, and
        // the costs before the product's date is stamped, so the old cost is kept once a day.
        MoverEstoqueItem(itens, true);
        if (Venda.fieldByName("tipo").asString() == "2")
            RecalcularCusto(empresa, numero, Venda.fieldByName("recno").asString(),
                            itens.fieldByName("recno").asString());
        AtualizarProdutoEntrada(itens);
    } else if (form.tipoNome != "Orçamento" &&
               TipoBox({"Venda", "Venda Consignada", "Locação", "Pedido Cliente", "Desenvolvimento",
                        "Consumo", "Perdas", "Reserva", "Ordem de Serviço", "Adesão",
                        "Devolução para Fornecedor", "Transferência Saída", "Saída Interna"})) {
        MoverEstoqueItem(itens, false);
    }
    if (form.tipoNome == "Reserva")
        RecalcularReservas();
    AjustarTransferenciaVinculada(itens);
    // The raw materials of a produced item are items of the document too: written before the
    // header's total, taxes and commission are worked out, so these count them.
    LancarComponentesKit(itens);
    // The header total follows the items; its own save rules do not run for it. A consigned
    // sale's total also takes off what came back.
    TotalizaMovimento();
    if (TipoBox({"Venda Consignada", "Locação"}))
        CriaRelacaoDevolucaoConsignacao(empresa, numero);
    AbaterDescontoComissao(itens);
    const QString tipo = Venda.fieldByName("tipo").asString();
    if (tipo == "E")
        ExecutarMovimento("update " + TabelaMovimento +
                          " set serie='OK' where recno=" + Q(Venda.fieldByName("recno").asString()));
    QtdeBaseAnterior = 0;
    LoteAnterior.clear();
    GravarLog("Inclusão de detalhe Movimento", "Incluído detalhe " + numero + " empresa=" + empresa +
                                                   " Código=" + itens.fieldByName("codigo").asString() +
                                                   "  Qtde=" + itens.fieldByName("qtde").asString());
    // Prompts last: nothing of the post waits on them.
    AvisosPosGravacao(itens);
    if (form.tipoNome == "Compra" && ConfigAtiva("compracalculavenda") && form.calcularPreco)
        form.calcularPreco();
}

void TEstoqueArq::VendaDetBeforeDelete()
{
    Dataset& itens = Detalhe();
    auto s = [&itens](const char* nome) { return itens.fieldByName(nome).asString().trimmed(); };
    const QString tipo = Venda.fieldByName("tipo").asString();
    const QString numero = Venda.fieldByName("Numero").asString();
    const QString empresa = Venda.fieldByName("empresa").asString();
    if (TemPagamentos())
        Recusar(
            Nick() +
                " não é possível excluir itens de um movimento que já tenha pagamentos associados a ele, " +
                "para tal é necessário excluir todos os pagamentos referentes a [" + numero +
                "] no Módulo Financeiro.",
            "Atenção", "ERRO", form.gradeCabecalho);
    if (form.gradeItensAtiva) {
        if (s("tipo") == "R")
            Recusar(Nick() + " esse ítem já foi excluído !!!", "Atenção", "ERRO", form.gradeItens);
        if (QString("015 68A").contains(tipo) && !tipo.isEmpty() && tipo != " " &&
            !Venda.fieldByName("nf").asString().trimmed().isEmpty())
            Recusar(Nick() + " não é possível excluir um ítem do movimento com nota fiscal associada !!!",
                    "Atenção", "ERRO", form.gradeItens);
    }
    ChecarVinculosExclusaoItem();
    if (form.historico)
        Recusar(Nick() + " não é permitido excluir histórico !!!", "Operação Incorreta !!!", "OK",
                form.gradeCabecalho);
    const double base =
        itens.fieldByName("qtde").asFloat() * std::max(1.0, itens.fieldByName("qtderelacionada").asFloat());
    if (!ConfigAtiva("EstoqueNegativo") && QString("247BF").contains(tipo) && !tipo.isEmpty() &&
        !VerificarSaldoNegativo(s("empresa"), s("codigo"), s("tipo"), base))
        Abort();
    TestaCFOP();
    if (s("tipo") == "R")
        Abort();
    if (tipo != "E")
        ExisteExpedicao(empresa, Venda.fieldByName("placa").asString(), form.gradeItens);
    if (!form.excluirHabilitado)
        Abort();
    if (!TemDireito("MovimentoExcluirItem", false) && !form.exclusaoItemPeloTipo && !ExclusaoItemLiberada &&
        !PedirLiberacaoMovimento("Exclusão de Ítem", "MovimentoExcluirItem",
                                 "Liberada Exclusão do ítem" + s("codigo") + " do Movimento=" + numero +
                                     " Cliente / Fornecedor = " + Venda.fieldByName("cliente").asString()))
        Abort();
    for (const char* tabela : {"serievn", "seriecp"}) {
        const bool saida = QString(tabela) == "serievn";
        if ((saida && QString("0156 8AUPLH").contains(s("tipo")) && !s("tipo").isEmpty()) ||
            (!saida && QString("247BCFJ").contains(s("tipo")) && !s("tipo").isEmpty()))
            if (ExisteMovimento(QString("select recno from ") + tabela + " where empresa=" + Q(empresa) +
                                " and numero=" + Q(numero) + " and codigo=" + Q(s("codigo"))))
                Recusar(Nick() + " será necessário apagar os seriais associados a " + numero +
                            " antes de excluir o produto !!!",
                        "Atenção", "OK", form.gradeCabecalho);
    }
    ChecarDevolucaoEmUso(itens);
    ChecarUnidadeEstorno(itens);
    if (tipo == "2")
        DevolverCustoItem(s("recno"));
    EstornarItem(TabelaDetalhe, {});
    // A produced item sold at the cash desk took its raw materials out in write-off documents of
    // its own: they come back with it.
    EstornarBaixaMateriaPrima(TabelaMovimento, s("numero").isEmpty() ? numero : s("numero"), s("recno"),
                              s("empresa").isEmpty() ? empresa : s("empresa"));
    DevolverSerieExclusao(itens);
    ExcluirGemeoTransferencia(itens);
    ExecutarMovimento("delete from grademovimento where numero=" + Q(numero) +
                      " and codigo=" + Q(s("codigo")) + " and empresa=" + Q(s("empresa")));
    GravarLog("Excluir Ítem",
              "Número:" + numero + "\r\nCódido:" + s("codigo") + "\r\nDescrição:" + s("descricao"));
    const QString placa = Venda.fieldByName("placa").asString().trimmed();
    if (placa.startsWith("DV"))
        ExcluirDevolucao(placa, empresa, numero);
    if (form.tipoNome == "Pedido Cliente")
        ExecutarMovimento("update vendadet set tipo='R'  where recno=" + Q(s("recno")));
}

// The stock given back by a deletion is counted in the item's unit: an item of a product that
// moves stock whose unit is no longer registered stays, before anything is changed.
void TEstoqueArq::ChecarUnidadeEstorno(Dataset& itens)
{
    auto s = [&itens](const char* nome) { return itens.fieldByName(nome).asString().trimmed(); };
    if (s("tipo") == "R" || s("unidade").isEmpty() ||
        !TipoBox({"Venda", "Perdas", "Venda Consignada", "Locação", "Pedido Cliente", "Desenvolvimento",
                  "Ordem de Serviço", "Adesão", "Reserva", "Consumo", "Devolução para Fornecedor",
                  "Saída Interna", "Transferência Saída", "Compra", "Compra Consignada",
                  "Devolução Venda Consignada", "Entrada Interna", "Transferência Entrada",
                  "Devolução do Cliente"}))
        return;
    const QString empresa =
        s("empresa").isEmpty() && itens.findField("empresabaixa") ? s("empresabaixa") : s("empresa");
    const QStringList produto = LinhaMovimento(
        "select tipoproduto from estoque where codigo=" + Q(s("codigo")) + " and empresa=" + Q(empresa));
    if (produto.isEmpty() || produto[0] == "Serviço")
        return;
    if (!ExisteMovimento("select recno from unidade where descricao=" + Q(s("unidade"))))
        Recusar(Nick() + " Unidade não Cadastrada !!!", "Atenção", "OK", form.gradeCabecalho);
}

// Gives back the stock of one item: the current row of the item dataset (empty recno) or a
// stored row, which is then deleted as well.
void TEstoqueArq::EstornarItem(const QString& tabela, const QString& recno)
{
    QString codigo, empresa, tipo, lote;
    double qtde = 0, relacionada = 0;
    if (recno.isEmpty()) {
        Dataset& itens = Detalhe();
        auto s = [&itens](const char* nome) { return itens.fieldByName(nome).asString().trimmed(); };
        codigo = s("codigo");
        empresa =
            s("empresa").isEmpty() && itens.findField("empresabaixa") ? s("empresabaixa") : s("empresa");
        tipo = s("tipo");
        lote = itens.findField("lote") ? s("lote") : QString();
        qtde = itens.fieldByName("qtde").asFloat();
        relacionada = itens.fieldByName("qtderelacionada").asFloat();
    } else {
        const QStringList linha =
            LinhaMovimento("select codigo,empresa,tipo,lote,qtde,qtderelacionada from " + tabela +
                           " where recno=" + Q(recno));
        if (linha.isEmpty())
            return;
        codigo = linha[0], empresa = linha[1], tipo = linha[2], lote = linha[3];
        qtde = TextoParaValor(linha[4]);
        relacionada = TextoParaValor(linha[5]);
    }
    const QStringList produto =
        LinhaMovimento("select recno,tipoproduto,reservado from estoque where codigo=" + Q(codigo) +
                       " and empresa=" + Q(empresa));
    if (!produto.isEmpty() && produto[1] != "Serviço" && tipo != "R") {
        const double base = qtde * (relacionada == 0 ? 1 : relacionada);
        const bool entrada = TipoNaLista(TiposEntradaEstoque, tipo);
        if (!lote.isEmpty())
            AtualizarValidade(entrada ? "-" : "+", empresa, codigo, lote, {}, produto[1], Truncar2(base));
        AtualizarSaldoEstoque(produto[0], empresa, {}, {}, QuantidadeTela(base), tipo, "excluir");
        if (tipo == "H")
            ExecutarMovimento(
                "update estoque set reservado=" + ValorSql(Truncar2(TextoParaValor(produto[2]) - base)) +
                " where recno=" + Q(produto[0]));
    }
    if (!recno.isEmpty())
        ExecutarMovimento("delete from " + tabela + " where recno=" + Q(recno));
}

void TEstoqueArq::VendaDetAfterDelete()
{
    const QString numero = Venda.fieldByName("Numero").asString();
    const QString empresa = Venda.fieldByName("empresa").asString();
    // The items left are worth what they are worth when one is stored: their ICMS-ST as the
    // document's taxes work it (margin, own ICMS, reductions), exchange items left out, a
    // return's freight and IPI given back, a purchase's import costs. Summed here apart, the
    // ICMS-ST rate on the bare item total made another total of the same items.
    TotalizaMovimento();
    if (form.tipoNome == "Reserva")
        RecalcularReservas();
    if (TipoBox({"Venda Consignada", "Locação"}))
        CriaRelacaoDevolucaoConsignacao(empresa, numero);
}
