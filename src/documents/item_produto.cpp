// The product of an item found by what the user typed: a supplier code, a barcode of a
// reference, a related unit or a serial number; a description; a code entered twice.

#include "documents/estoque_arq.h"

#include "documents/consultas_movimento.h"

#include "core/config/config_flags.h"
#include "core/config/settings.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/sessao.h"
#include "core/text/conversoes.h"
#include "platform/ui/silent_abort.h"

// Turns what the user types into an item row into a product of the sale's company. The handlers
// first require a row still being inserted; otherwise they cancel the edit and go to Recusar, and
// the code that follows relies on Recusar not returning. A typed supplier code is tried in a fixed
// order, from the consigned sale down to related units, and the first match fills the row and ends
// the search. ProdutoPorCodigoFornecedor is the state left behind for the rest of the class. A
// code typed directly is only checked for being entered twice.
void TEstoqueArq::VendaDetCODIGOValidate()
{
    Dataset& itens = Detalhe();
    if (!Inserindo(itens)) {
        itens.cancel();
        Recusar(Nick() +
                    ", não é possível alterar um ítem já digitado será necessário excluir e depois incluir "
                    "outra vez.",
                "Operação Incorreta !!!", "ERRO", form.gradeItens);
    }
    // Without this setting a repeated code is accepted with no question.
    if (!ConfigAtiva("movimentoitemjalancado"))
        return;
    const QString codigo = itens.fieldByName("codigo").asString();
    if (codigo.trimmed().isEmpty())
        return;
    // Rows of tipo 'R' do not count as already entered. The null test is needed because in SQL
    // null<>'R' is not true, so rows without a tipo would drop out of the search.
    const bool lancado = ExisteMovimento(
        "select recno from " + TabelaDetalhe + " where numero=" + Q(Venda.fieldByName("Numero").asString()) +
        " and empresa=" + Q(Venda.fieldByName("empresa").asString()) + " and codigo=" + Q(codigo) +
        " and (tipo is null or tipo<>'R') limit 0,1");
    // Only the answer "SIM" keeps the repeated code, and then the same product stands on two rows.
    // With any other answer the row is cancelled before Abort.
    if (lancado && MostrarMensagem(Nick() + ", código [" + codigo + "] já lançado, deseja lançar outra vez ?",
                                   "Responda-me", "?", {.cor = Amarelo}) != "SIM") {
        itens.cancel();
        Abort();
    }
}

// Accepts a description only if a product of the sale's company has it. Only descricao is written
// here; the product code is left alone.
void TEstoqueArq::VendaDetDESCRICAOSetText(const QString& texto)
{
    Dataset& itens = Detalhe();
    if (!Inserindo(itens)) {
        itens.cancel();
        Recusar(
            Nick() +
                " não é permitido alterar uma descrição já digitada !!! exclua o registro e inclua outro.",
            "Operação Incorreta !!!", "OK", form.gradeItens);
    }
    const QString empresa = Venda.fieldByName("empresa").asString();
    if (!ExisteMovimento("select recno from estoque where descricao=" + Q(texto) +
                         " and empresa=" + Q(empresa) + " limit 0,1")) {
        // The column is selected before Recusar, since nothing after that call is reached. The
        // callback is optional, hence the test.
        if (form.selecionarColuna)
            form.selecionarColuna("descricao");
        Recusar(Nick() + ", Descrição de Produto não Existe !!!", "Operação Incorreta !!!", "OK",
                form.gradeItens, true);
    }
    itens.fieldByName("descricao").setAsString(MaiusculasSql(texto));
}

// The checks run from the narrowest case to the widest, and each one that settles the row returns,
// so moving a block changes which product wins when a code exists in two places.
void TEstoqueArq::VendaDetCODIGOFORNECEDORSetText(const QString& texto)
{
    Dataset& itens = Detalhe();
    auto f = [&itens](const char* nome) -> Field& { return itens.fieldByName(nome); };
    if (!Inserindo(itens)) {
        itens.cancel();
        Recusar(Nick() + " não é permitido alterar um código digitado !!! Exclua o registro e inclua outro.",
                "Operação incorreta !!!", "OK", form.gradeItens);
    }
    // Cleared on each lookup so that an earlier match cannot linger. It becomes true only for a
    // reference barcode or a related unit; a direct supplier code leaves it false.
    ProdutoPorCodigoFornecedor = false;
    QString codigo = MaiusculasSql(texto);
    const QString empresa = Venda.fieldByName("empresa").asString();
    // Empties the rejected supplier code before the message, because the row itself stays open
    // here.
    auto recusar = [&](const QString& mensagem) {
        f("codigofornecedor").setRaw(QString());
        Recusar(Nick() + mensagem, "Atenção", "OK", form.gradeItens);
    };
    // Such a return never searches the stock table, and the digits to discard are not applied to
    // its code.
    if (form.tipoNome == "Devolução Venda Consignada") {
        DevolucaoConsignadaPorCodigo(codigo);
        return;
    }
    // Drops leading characters and keeps at most 30 of the rest: with DescartarDigitos = 2,
    // "00ABC123" becomes "ABC123". The shortened code must exist in estoque as a supplier code.
    // Zero or a negative setting leaves the code whole.
    if (const int descartar = int(Settings().number("DescartarDigitos")); descartar > 0) {
        codigo = codigo.mid(descartar, 30).toUpper();
        if (!codigo.trimmed().isEmpty() &&
            !ExisteMovimento("select recno from estoque where codigofornecedor=" + Q(codigo) +
                             " and empresa=" + Q(empresa) + " limit 0,1"))
            recusar(" código do produto do fabricante [" + codigo + "] não existe");
    }
    // A serial number typed for a product already chosen.
    if (!f("codigo").asString().trimmed().isEmpty()) {
        // Serial numbers are checked only for a row in Edit state and when seriecp has at least
        // one row. Otherwise the text is stored as typed and the chosen product stays.
        if (itens.state() != Dataset::State::Edit ||
            !ExisteMovimento("select recno from seriecp limit 0,1")) {
            f("codigofornecedor").setRaw(codigo);
            return;
        }
        // The serial number must belong to this very product; existing under another code is not
        // enough.
        if (!ExisteMovimento("select recno from seriecp where codigobarra=" + Q(codigo) +
                             " and codigo=" + Q(f("codigo").asString()) + " limit 0,1"))
            recusar(" número de série não encontrado !!!");
        return;
    }
    // Used by the three product lookups below, so that code, supplier code and description change
    // together.
    auto escrever = [&](const QString& codigoProduto, const QString& fornecedor, const QString& descricao) {
        f("codigo").setRaw(codigoProduto);
        f("codigofornecedor").setRaw(fornecedor);
        f("descricao").setAsString(descricao);
    };
    // The results are read by position, from produto[1] for ativo to produto[6] for tipoproduto,
    // so a change in the column order must be followed below.
    const QStringList produto =
        LinhaMovimento("select recno,ativo,codigofornecedor,codigo,descricao,saldo,tipoproduto from estoque "
                       "where codigofornecedor=" +
                       Q(codigo) + " and empresa=" + Q(empresa) + " limit 0,1");
    if (!produto.isEmpty()) {
        if (produto[1] == "N")
            recusar(", Produto [" + produto[2] + "] Inativo. Verifique no Cadastro de Estoque !!!");
        // The entry types take the product without a balance check; freight notes check it here.
        if (!TipoEntradaDeItem(form.tipoNome) || form.tipoNome == "Frete / Remessa") {
            const double saldo = TextoParaValor(produto[5]);
            // A quotation has its own setting, and a balance of exactly 0 already counts as
            // insufficient. The whole row is cancelled here, while the refusals around it only
            // empty the supplier code.
            if (saldo <= 0 && form.tipoNome == "Orçamento" &&
                !ConfigAtiva("estoquenegativoorcamentomovimento")) {
                MostrarMensagem("Produto com Saldo Insuficiente = " + TextoGeral(saldo) + " !!!", "Atenção",
                                "OK");
                itens.cancel();
                Abort();
            }
            // A balance of 0 with EstoqueNegativo off stops the product, unless it is a "Serviço"
            // or the document is one of the four listed types.
            if (saldo <= 0 && !ConfigAtiva("EstoqueNegativo") && produto[6] != "Serviço" &&
                !TipoBox({"Orçamento", "Pedido para Fornecedor", "Pré-Pedido", "Nova Versão"}))
                recusar(" produto com saldo insuficiente = " + TextoGeral(saldo) + " !!!");
        }
        escrever(produto[3], codigo, produto[4]);
        return;
    }
    // A barcode of a reference of the product.
    const QString referencia = ValorMovimento(
        "select id_estoque from estoquereferencia where codigobarra=" + Q(codigo) + " limit 0,1");
    // The reference holds the recno of the product, so the stock row is read by that key and not
    // by the typed code.
    if (!referencia.isEmpty()) {
        const QStringList p =
            LinhaMovimento("select codigo,descricao from estoque where recno=" + Q(referencia));
        if (p.isEmpty())
            recusar(" código de produto do fabricante não existe !!!");
        ProdutoPorCodigoFornecedor = true;
        escrever(p[0], codigo, p[1]);
        return;
    }
    // A related unit (a box, a pack) by its own barcode.
    if (ConfigAtiva("xmlignoraunidrelacionada") ||
        ExisteMovimento("select recno from estoqueunidade limit 0,1")) {
        // The choice comes back through the session and not as a return value. An empty id means
        // no unit was chosen, and the search ends in the refusal below.
        if (form.unidadeRelacionada)
            form.unidadeRelacionada({}, codigo, TipoPrecoAtual, empresa);
        const QString recno = SessaoDoPrograma.sessao.IdEstoqueUnidadeEscolhida;
        if (!recno.isEmpty()) {
            const QStringList p =
                LinhaMovimento("select codigo,descricao from estoque where recno=" + Q(recno));
            // An id without a stock row ends the lookup with no message and no change to the row.
            if (p.isEmpty())
                return;
            ProdutoPorCodigoFornecedor = true;
            // Unlike the two matches above, the typed barcode is not kept as supplier code.
            escrever(p[0], QString(), p[1]);
            return;
        }
    }
    recusar(" código de produto do fabricante não existe.");
}

// A consigned item returned by its supplier code: the item is copied from the consigned sale
// the header's object names.
void TEstoqueArq::DevolucaoConsignadaPorCodigo(const QString& codigo)
{
    Dataset& itens = Detalhe();
    const QString numero = Venda.fieldByName("Numero").asString();
    const QString empresa = Venda.fieldByName("empresa").asString();
    const QString placa = Venda.fieldByName("placa").asString();
    // A supplier code can be returned once per document; a second row with it is refused.
    if (ExisteMovimento("select recno from vendadet where Numero=" + Q(numero) +
                        " and Empresa=" + Q(empresa) + " and CodigoFornecedor=" + Q(codigo))) {
        itens.fieldByName("codigofornecedor").setRaw(QString());
        Recusar(Nick() + " já existe um ítem com esse código lançado !!!", "Atenção", "OK", form.gradeItens);
    }
    // The header's placa carries the number of the consigned sale. If that sale has the code on
    // several rows, say recno 10 and 25, the values come from 25.
    const QStringList linha = LinhaMovimento(
        "select descricao,codigo,detalhada,PrecoVenda,Unidade,Qtde from vendadet where Numero=" + Q(placa) +
        " and Empresa=" + Q(empresa) + " and CodigoFornecedor=" + Q(codigo) +
        " order by recno desc limit 0,1");
    if (linha.isEmpty()) {
        // Only a message is shown here; the row is neither changed nor cancelled.
        MostrarMensagem(Nick() + " código do produto não existe na venda consignada de número [" + placa +
                            "] !!!",
                        "Atenção", "OK");
        return;
    }
    // Price, unit and quantity come from the sale, not from the product's record. The quantity
    // starts as the one on the consigned row.
    itens.fieldByName("codigofornecedor").setRaw(codigo);
    itens.fieldByName("codigo").setRaw(linha[1]);
    itens.fieldByName("descricao").setRaw(linha[0]);
    itens.fieldByName("detalhada").setRaw(linha[2]);
    itens.fieldByName("precovenda").setRaw(linha[3]);
    itens.fieldByName("unidade").setRaw(linha[4]);
    itens.fieldByName("qtde").setRaw(linha[5]);
}
