// The documents screen's lookups: F3 and F4 on the list and the items grid by the column
// selected, the double click of both grids, the product search and the customer picker.

#include "documents/ui/estoque_saida.h"

#include "core/config/settings.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/documents/precos_venda.h"
#include "core/services/funcao_indisponivel.h"
#include "core/services/mensagem.h"
#include "core/session/company_lists.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "documents/ui/estoque_alterar_preco.h"
#include "documents/consultas_movimento.h"
#include "platform/sql/dataset_model.h"
#include "platform/ui/silent_abort.h"
#include "widgets/dialogs/estoque_escolher_preco.h"
#include "widgets/dialogs/f3_ajuda_sql.h"
#include "widgets/modelo_grade_editavel.h"

#include <QComboBox>
#include <QDate>
#include <QTableView>

namespace {

// The customer picker is kept as a function-local static, so it is built on first use and one copy
// serves every caller. It starts out empty, which is why ChamaCliente tests it before calling it.
ClienteMovimento& ClienteMovimentoAtual()
{
    static ClienteMovimento cliente;
    return cliente;
}

// Holds the product search in the same way: one shared copy, empty until InstalarProdutoMovimento
// fills it.
ProdutoMovimento& ProdutoMovimentoAtual()
{
    static ProdutoMovimento produto;
    return produto;
}

// The active salespeople and resellers: those never dismissed.
const QString FiltroAtivos = " where Demissao<" + ColocarAspas("1867-10-01") + " or Demissao is null";

// Moves a browsed row into edit so a lookup can write to it. A row already in edit or insert is
// left as it is, and an empty dataset is not touched, so callers may use this without checking the
// state first.
void Editar(Dataset& ds)
{
    if (ds.state() == Dataset::State::Browse && !ds.isEmpty())
        ds.edit();
}

// The lookup, with the dialog leaving through a silent abort taken as "nothing chosen".
QString Consultar(const QString& tabela, const QString& conexao, const QString& busca, const QString& coluna2,
                  const QString& coluna3, const QString& titulo, const CampoAlvo& alvo, const QString& chave,
                  const QString& condicao, QWidget* controle, const QString& edicao = {},
                  const QString& direito = {})
{
    // The lookup writes into the field; a control given to it would take the text instead, so
    // the grid only gets the focus back afterwards.
    QString escolhido;
    // A silent abort leaves escolhido empty, which callers read as "nothing chosen". Any other
    // exception still goes up to the caller.
    try {
        // The widths are percents of the base width: the listed columns share it, the name or
        // code first, a description beside it in full.
        const int primeira = coluna2.isEmpty() ? 100 : coluna3.isEmpty() ? 35 : 30;
        // The three widths add up to 100 in each case: 100/0/0 with one column, 35/65/0 with two,
        // 30/40/30 with three.
        const int segunda = coluna2.isEmpty() ? 0 : coluna3.isEmpty() ? 65 : 40;
        escolhido = AbrirAjudaF3(tabela, conexao, busca, coluna2, coluna3, titulo, primeira, segunda,
                                 coluna3.isEmpty() ? 0 : 30, 450, alvo, chave, condicao, nullptr, {}, true,
                                 edicao, direito);
    } catch (const SilentAbort&) {
    }
    // Runs after an abort too, so the grid gets the keyboard back whether or not something was
    // picked.
    if (controle)
        controle->setFocus();
    return escolhido;
}

// Exact, case-sensitive match against a list of type names. The literals are decoded as UTF-8
// because several of them carry accents, such as "Orçamento".
bool TipoEntre(const QString& tipo, std::initializer_list<const char*> tipos)
{
    for (const char* t : tipos)
        if (tipo == QString::fromUtf8(t))
            return true;
    return false;
}

} // namespace

// Replaces whichever picker was installed before; the screen uses the new one from its next call
// on.
void InstalarClienteMovimento(ClienteMovimento cliente)
{
    ClienteMovimentoAtual() = std::move(cliente);
}

// Gives back the shared object itself, not a copy. Test it as a condition before calling it, as
// ChamaCliente does.
ClienteMovimento& ClienteInstalado()
{
    return ClienteMovimentoAtual();
}

// Replaces the product search that VerProdutosClick calls; until this has run, that method only
// reports the function as unavailable.
void InstalarProdutoMovimento(ProdutoMovimento produto)
{
    ProdutoMovimentoAtual() = std::move(produto);
}

ProdutoMovimento& ProdutoInstalado()
{
    return ProdutoMovimentoAtual();
}

// Moves the current cell n columns along its row, stopping at the first or last column: with 10
// columns, from column 8 a move of 3 ends on 9. Without a current cell nothing moves, but the grid
// still takes the focus.
void TEstoqueSaida::MoverColuna(QTableView* grade, int n)
{
    const QModelIndex atual = grade->currentIndex();
    if (atual.isValid()) {
        const int coluna = std::clamp(atual.column() + n, 0, grade->model()->columnCount() - 1);
        grade->setCurrentIndex(atual.siblingAtColumn(coluna));
    }
    grade->setFocus();
}

// Opens the customer picker for the current document and returns the choice without writing
// anything to the row. Every refusal returns an empty result, so callers test nome before they
// copy any field.
ClienteEscolhidoMovimento TEstoqueSaida::ChamaCliente(const QString& modo)
{
    Dataset& v = arq_->Venda;
    // The test for an empty type is needed because contains() is true for an empty string: a
    // document with a fiscal number but no type would otherwise be refused.
    const QString tipo = v.fieldByName("tipo").asString();
    if (!v.fieldByName("nf").asString().trimmed().isEmpty() && !tipo.isEmpty() &&
        QString("01568A").contains(tipo)) {
        MostrarMensagem(NomeUsuario + " não é possível alterar o nome do " +
                            "cliente com documento fiscal associado !!!",
                        "Atenção", "ERRO");
        return {};
    }
    if (!ClienteInstalado()) {
        FuncaoIndisponivel("TVidaCliente.VidaMostrar");
        return {};
    }
    // Only types "W" and "3" pass the caller's modo on. For the others the picker gets "C", so the
    // "P" sent by F4Lista has no effect on them.
    const bool teste = tipo == "W" || tipo == "3";
    // The screen is minimised while the picker is open and comes back maximised, whatever its size
    // was before.
    showMinimized();
    const ClienteEscolhidoMovimento escolhido =
        ClienteInstalado()(v.fieldByName("cliente").asString(), v.fieldByName("empresa").asString(),
                           teste ? "teste" : "movimento", teste ? modo : QString("C"));
    showMaximized();
    return escolhido;
}

// F4 on the list: the salespeople of the document, the prospect of a quote.
bool TEstoqueSaida::F4Lista()
{
    Dataset& v = arq_->Venda;
    if (!v.active())
        return false;
    // Returns true although nothing was looked up: the key has been answered by the message, and
    // the selection goes to the first field, where the company is asked for.
    if (v.isEmpty() || v.fieldByName("empresa").asString().trimmed().isEmpty()) {
        arq_->form.selecionarColunaCabecalho(v.field(0).name());
        MostrarMensagem(NomeUsuario + " defina primeiro a Empresa !!!", "Atenção", "ERRO");
        return true;
    }
    const QString coluna = ColunaAtualDaGrade(DbgVenda);
    if (coluna == "vendedor") {
        // The salespeople table has to be filled before the lookup, which lists it through the
        // "tmp" connection.
        MontarTabelaVendedores({});
        Editar(v);
        // The returned text is not needed here, as the lookup itself writes the choice into
        // vendedor.
        Consultar(TabelaVendedoresTemporaria(), "tmp", "nome", "id", {}, "Tabela de Vendedores",
                  CampoAlvo{&v, "vendedor"}, "nome", {}, DbgVenda);
        MoverColuna(DbgVenda, 1);
        return true;
    }
    if ((coluna == "cliente" || coluna == "nomecliente") &&
        TipoEntre(arq_->form.tipoNome, {"Orçamento", "Teste"})) {
        Editar(v);
        const ClienteEscolhidoMovimento c = ChamaCliente("P");
        // Leaving the picker without a choice keeps the old names and ids. When there is a choice,
        // the name and both ids are written together, so they describe the same person.
        if (!c.nome.isEmpty()) {
            v.fieldByName("cliente").setAsString(c.nome);
            v.fieldByName("id_cliente").setRaw(c.idCliente);
            v.fieldByName("id_clipot").setRaw(c.idClientePotencial);
            // The recipient is replaced only when the picker names an animal; otherwise the one
            // already on the document stays.
            if (!c.animal.isEmpty())
                v.fieldByName("destinatario").setAsString(c.animal);
        }
        return true;
    }
    return false;
}

// F4 on the items grid: the reseller of the item.
bool TEstoqueSaida::F4Itens()
{
    Dataset& itens = arq_->Detalhe();
    if (ColunaAtualDaGrade(DbgVendaDetalhe) != "vendedor" || itens.isEmpty())
        return false;
    // The lookup writes straight into the item, so the row must be in edit before it opens.
    Editar(itens);
    Consultar("Revenda", "rede", "Fantasia", "Estado", "RazaoSocial", "Relação de Revendas",
              CampoAlvo{&itens, "vendedor"}, "Fantasia", FiltroAtivos, DbgVendaDetalhe);
    return true;
}

// One row of the list's F3 table; true when the key is taken there.
bool TEstoqueSaida::ConsultaLista(const QString& coluna)
{
    Dataset& v = arq_->Venda;
    // The caption of the "cliente" column decides whether F3 there means supplier or customer.
    // With no such column in the layout the caption is empty and neither branch is taken.
    const ColunaLayout* colunaCliente = layout.colunaCabecalho("cliente");
    const QString rotulo = colunaCliente ? colunaCliente->caption : QString();
    if (coluna == "empresa") {
        const QString atual = v.fieldByName("empresa").asString();
        // A new row simply takes the chosen company. For a saved row the document number goes to
        // escolherEmpresa as well, and the company is not written here: the row is read again
        // instead.
        if (v.state() == Dataset::State::Insert) {
            const QString escolhida = arq_->form.escolherEmpresa(atual, {});
            if (!escolhida.isEmpty())
                v.fieldByName("empresa").setRaw(escolhida);
        } else {
            // Pending changes are posted first, because the cancel further down would throw them
            // away.
            if (v.state() != Dataset::State::Browse)
                v.post();
            // recno is read before the refresh, so that locate can put the cursor back on the same
            // document afterwards.
            const QString recno = v.fieldByName("recno").asString();
            const QString escolhida = arq_->form.escolherEmpresa(atual, v.fieldByName("Numero").asString());
            if (!escolhida.isEmpty() && escolhida != atual) {
                v.cancel();
                v.refresh();
                v.locate({"recno"}, {recno}, false);
            }
        }
        MoverColuna(DbgVenda, 3);
        return true;
    }
    // A caption that offers both "Fornecedor [F3]" and "Cliente [F3]" is left to the customer
    // branch below.
    if ((coluna == "cliente" || coluna == "nomecliente") && rotulo.contains("Fornecedor [F3]") &&
        !rotulo.contains("Cliente [F3]")) {
        Editar(v);
        const QString id = Consultar("Fornec", "rede", "Fantasia", {}, {}, "Relação de Fornecedores",
                                     CampoAlvo{&v, "id_fornecedor"}, "id_fornecedor", {}, DbgVenda, "fornec",
                                     "AeiIncluirFornec");
        if (!id.isEmpty()) {
            // The row chosen hands back its id; after "Aceite" the lookup hands back the name typed.
            QString fantasia = BuscarCampo2("fornec", nullptr, "id_fornecedor", id, "fantasia");
            QString idFornecedor = id;
            // An empty name means the value returned is not a known id, so it is tried as a name.
            // For example, "ACME" finds no id_fornecedor; the search by fantasia then gives both
            // the stored name and its id.
            if (fantasia.isEmpty()) {
                fantasia = BuscarCampo2("fornec", nullptr, "fantasia", id, "fantasia");
                idFornecedor = BuscarCampo2("fornec", nullptr, "fantasia", id, "id_fornecedor");
            }
            // When neither search finds the supplier, the name and id are not written here.
            if (!fantasia.isEmpty()) {
                v.fieldByName("id_fornecedor").setRaw(idFornecedor);
                v.fieldByName("cliente").setAsString(fantasia);
            }
        }
        // Returns false even after a choice, so F3Lista goes on: it opens the resellers if the
        // caption also says "Revenda [F4]", then selects the salesperson column.
        return false;
    }
    if ((coluna == "cliente" || coluna == "nomecliente") && rotulo.contains("Cliente [F3]")) {
        Editar(v);
        // The selection moves on before the picker opens, so it has advanced by one column even
        // when nothing is chosen.
        MoverColuna(DbgVenda, 1);
        const ClienteEscolhidoMovimento c = ChamaCliente("C");
        if (!c.nome.isEmpty()) {
            v.fieldByName("cliente").setAsString(c.nome);
            v.fieldByName("id_cliente").setRaw(c.idCliente);
            // Clears the prospect id that F4Lista may have stored, so the document does not point
            // to a prospect and a customer at once.
            v.fieldByName("id_clipot").setRaw(QString());
            if (!c.animal.isEmpty())
                v.fieldByName("destinatario").setAsString(c.animal);
        }
        DbgVenda->setFocus();
        return true;
    }
    if (coluna == "natureza") {
        Editar(v);
        Consultar("Natureza", "rede", "Codigo", "Descricao", {}, "Natureza da Operação",
                  CampoAlvo{&v, "natureza"}, "Codigo", {}, DbgVenda, "natureza", "vernatureza");
        MoverColuna(DbgVenda, 1);
        return true;
    }
    if (coluna == "placa" && arq_->form.tipoNome == "Devolução Venda Consignada") {
        // The consigned sales not yet turned into a sale: those whose object names no sale, a
        // never written one (null) included.
        Editar(v);
        // In SQL, locate over a null gives null, which a where clause does not accept as true;
        // hence the separate null test. A placa of "VN12" gives 1 and is left out, while an empty
        // one gives 0 and is listed.
        Consultar("Venda", "rede", "Numero", "Empresa", "Cliente", "Vendas Consignadas",
                  CampoAlvo{&v, "placa"}, "Numero",
                  "where Tipo=" + ColocarAspas("A") + " and (placa is null or locate(" + ColocarAspas("VN") +
                      ",placa)=0)",
                  DbgVenda);
        const QString placa = v.fieldByName("placa").asString();
        if (!placa.isEmpty()) {
            // The chosen sale is saved before the refresh, which reads the rows again. The cursor
            // then goes back by recno and the focus passes to the items, where the returned goods
            // are picked.
            if (v.state() != Dataset::State::Browse)
                v.post();
            const QString recno = v.fieldByName("recno").asString();
            v.refresh();
            v.locate({"recno"}, {recno}, false);
            if (DbgVendaDetalhe->model()->columnCount() > 0 && DbgVendaDetalhe->currentIndex().isValid())
                DbgVendaDetalhe->setCurrentIndex(DbgVendaDetalhe->currentIndex().siblingAtColumn(0));
            DbgVendaDetalhe->setFocus();
        }
        return true;
    }
    if (coluna == "destinatario") {
        Editar(v);
        const ClienteEscolhidoMovimento c = ChamaCliente("C");
        // Only the name is taken: the recipient is plain text here, and the document's customer
        // and its ids do not change.
        if (!c.nome.isEmpty())
            v.fieldByName("destinatario").setAsString(c.nome);
        // Returns false so that F3Lista moves the selection to the salesperson column next.
        return false;
    }
    if (coluna == "vendedor") {
        Editar(v);
        Consultar("Vendedor", "rede", "Nome", "Tipo", {}, "Relação de Funcionários",
                  CampoAlvo{&v, "vendedor"}, "Nome", FiltroAtivos, DbgVenda);
        MoverColuna(DbgVenda, 1);
        return true;
    }
    return false;
}

// F3 on the list, by the column selected: the company, customer or supplier, nature, consigned
// sale, recipient or salesperson; where the row does not end it, the reseller and then the
// salesperson column.
bool TEstoqueSaida::F3Lista()
{
    Dataset& v = arq_->Venda;
    if (!v.active())
        return false;
    if (v.isEmpty() || v.fieldByName("empresa").asString().trimmed().isEmpty()) {
        arq_->form.selecionarColunaCabecalho(v.field(0).name());
        MostrarMensagem(NomeUsuario + " defina primeiro a Empresa !!!", "Atenção", "ERRO");
        return true;
    }
    // True means the column's own lookup settled where the selection goes. False covers the
    // supplier, the recipient and the columns with no lookup, which all continue below.
    if (ConsultaLista(ColunaAtualDaGrade(DbgVenda)))
        return true;
    const ColunaLayout* colunaCliente = layout.colunaCabecalho("cliente");
    if (colunaCliente && colunaCliente->caption.contains("Revenda [F4]")) {
        Editar(v);
        Consultar("Revenda", "rede", "Fantasia", {}, {}, "Relação de Revendas", CampoAlvo{&v, "cliente"},
                  "Fantasia", {}, DbgVenda);
    }
    // Reached for columns without a lookup as well, so F3 there works as a jump to the
    // salesperson.
    arq_->form.selecionarColunaCabecalho("vendedor");
    return true;
}

// F3 on the items grid, by the column selected.
bool TEstoqueSaida::F3Itens()
{
    Dataset& itens = arq_->Detalhe();
    Dataset& v = arq_->Venda;
    if (!itens.active() || !v.active() || v.isEmpty())
        return false;
    const QString coluna = ColunaAtualDaGrade(DbgVendaDetalhe);
    const bool devolucao = arq_->form.tipoNome == "Devolução Venda Consignada";
    // The item's own company comes before the document's. An empty grid passes an empty text, so
    // no field is read from a row that does not exist.
    const QString empresa =
        PrimeiroNaoVazio(itens.isEmpty() ? QString() : itens.fieldByName("empresa").asString(),
                         v.fieldByName("empresa").asString());
    if (coluna == "fornecedor" && !itens.isEmpty()) {
        Editar(itens);
        Consultar("fornec", "rede", "fantasia", "id_fornecedor", {}, "Tabela de Fornecedores",
                  CampoAlvo{&itens, "id_fornecedor"}, "id_fornecedor", {}, DbgVendaDetalhe);
        return true;
    }
    // On a consignment return the code is not searched among all products; the last branch of this
    // method offers the items of the consigned sale instead.
    if ((coluna == "descricao" || coluna == "codigo") && !devolucao) {
        // The search fills a new item: one is appended unless the item is already being typed;
        // when nothing is chosen the row appended for it goes again.
        const bool acrescentado = itens.state() != Dataset::State::Insert;
        if (acrescentado)
            AcrescentarItemDaTela();
        VerProdutosClick();
        // The row is dropped only if it was appended here, is still being inserted and has no
        // code. A row the user had already begun is kept even when the search is left without a
        // choice.
        if (acrescentado && itens.state() == Dataset::State::Insert &&
            itens.fieldByName("codigo").asString().trimmed().isEmpty()) {
            itens.cancel();
            DbgVendaDetalhe->setFocus();
            return true;
        }
        arq_->form.selecionarColuna("qtde");
        DbgVendaDetalhe->setFocus();
        return true;
    }
    if (coluna == "unidade" && !itens.isEmpty()) {
        Editar(itens);
        Consultar("Unidade", "rede", "descricao", "unidade", "relacao", "Unidade Relacionada",
                  CampoAlvo{&itens, "unidade"}, "descricao", {}, DbgVendaDetalhe);
        return true;
    }
    if (coluna == "ipicst" && !itens.isEmpty()) {
        Editar(itens);
        Consultar("ipi", "rede", "Codigoipi", "DescricaoIpi", {}, "Situação tributária do IPI",
                  CampoAlvo{&itens, "ipicst"}, "Codigoipi", {}, DbgVendaDetalhe, "ipi", "ipiver");
        MoverColuna(DbgVendaDetalhe, 1);
        return true;
    }
    if (coluna == "sittrib" && !itens.isEmpty()) {
        Editar(itens);
        Consultar("tributo", "rede", "Codigo", "empresa", "Descricao", "Situação tributária",
                  CampoAlvo{&itens, "sittrib"}, "Codigo", {}, DbgVendaDetalhe, "tributo", "vertributo");
        MoverColuna(DbgVendaDetalhe, 1);
        return true;
    }
    if (coluna == "lote" && !itens.isEmpty()) {
        Editar(itens);
        // The lots offered depend on the item's product, the company, the document type and
        // today's date.
        Consultar("Validade", "rede", "Lote", "Saldo", "Validade", "Lote de Validade",
                  CampoAlvo{&itens, "lote"}, "Lote",
                  CondicaoLoteF3(itens.fieldByName("codigo").asString(), empresa, arq_->form.tipoNome,
                                 DataHoje()),
                  DbgVendaDetalhe);
        return true;
    }
    if (coluna == "vendedor") {
        const ColunaLayout* colunaEmpresa = layout.colunaCabecalho("empresa");
        if (colunaEmpresa && colunaEmpresa->visivel &&
            v.fieldByName("empresa").asString().trimmed().isEmpty()) {
            MostrarMensagem(NomeUsuario + " defina primeiro a Empresa !!!", "Atenção", "ERRO");
            arq_->form.selecionarColunaCabecalho(v.field(0).name());
            DbgVenda->setFocus();
            return true;
        }
        // With no items yet, a row is appended to give the lookup somewhere to write. Editar then
        // leaves it alone, since it is already in insert.
        if (itens.isEmpty())
            itens.append();
        Editar(itens);
        Consultar("Vendedor", "rede", "Nome", "Tipo", "Empresa", "Relação de Funcionários",
                  CampoAlvo{&itens, "vendedor"}, "Nome", FiltroAtivos, DbgVendaDetalhe);
        return true;
    }
    if (coluna == "codigo" && devolucao) {
        EscolherItemConsignado();
        return true;
    }
    return false;
}

// The returned item of a consignment return: one of the consigned sale's items still out.
void TEstoqueSaida::EscolherItemConsignado()
{
    Dataset& itens = arq_->Detalhe();
    Dataset& v = arq_->Venda;
    const QString empresa = v.fieldByName("empresa").asString(), placa = v.fieldByName("placa").asString();
    if (itens.isEmpty())
        itens.append();
    // The lookup lists the scratch table `detx`: the consigned items still out, as the relation
    // just rebuilt gives them (made here, so the pick never meets it missing).
    const RelacaoConsignacao relacao = arq_->CriaRelacaoDevolucaoConsignacao(empresa, placa);
    // Dropped and made again on each call, so items from an earlier pick, perhaps of another sale,
    // cannot show up in the list.
    ExecutaSqlTmp("drop table if exists detx");
    ExecutaSqlTmp("create table detx (Codigo varchar(30),Qtde double,descricao varchar(120),"
                  "codigofornecedor varchar(60),classificacaofiscal varchar(20),Unidade varchar(10),"
                  "Desconto double,VlDesconto double,Acrescimo double,PrecoVenda double)",
                  true);
    QStringList linhas;
    // Items with quantity 0 are skipped, having nothing left to return. The item's recno is stored
    // in the classificacaofiscal column, which serves as the row's key: the same code can appear
    // twice and still be told apart.
    for (const ItemConsignado& i : relacao.itens)
        if (i.qtde != 0)
            linhas << "(" + ListaAspas({i.codigo, ValorSql(i.qtde), i.descricao, i.codigoFornecedor, i.recno,
                                        i.unidade, ValorSql(i.desconto), ValorSql(i.vlDesconto),
                                        ValorSql(i.acrescimo), ValorSql(i.precoVenda)}) +
                          ")";
    // An insert with no rows after "values" is not valid SQL. When nothing is out, the table stays
    // empty and the lookup opens on an empty list.
    if (!linhas.isEmpty())
        ExecutaSqlTmp("insert into detx (Codigo,Qtde,descricao,codigofornecedor,classificacaofiscal,Unidade,"
                      "Desconto,VlDesconto,Acrescimo,PrecoVenda) values " +
                          linhas.join(","),
                      true);
    Editar(itens);
    const QString recno = Consultar(
        "detx", "tmp", "Codigo", "Qtde", "descricao", "Relação de Itens Consignados na Venda [" + placa + "]",
        CampoAlvo{&itens, "classificacaofiscal"}, "classificacaofiscal", {}, DbgVendaDetalhe);
    // The lookup gives back only the key, so the row is read again from detx to fill the other
    // fields. The state is checked because fields can be written only in edit or insert.
    if (!recno.isEmpty() && itens.state() != Dataset::State::Browse) {
        Dataset linha(&QvDbGlobal().Tmp);
        // Each name is used on both sides, so it must exist in detx and in the items dataset.
        const char* campos[] = {"CodigoFornecedor",
                                "Unidade",
                                "Desconto",
                                "VlDesconto",
                                "Acrescimo",
                                "PrecoVenda",
                                "Descricao",
                                "classificacaofiscal",
                                "codigo"};
        if (AbrirSql(linha, &QvDbGlobal().Tmp,
                     "select * from detx where classificacaofiscal=" + ColocarAspas(recno) + " limit 0,1") &&
            !linha.isEmpty())
            for (const char* campo : campos)
                itens.fieldByName(campo).setRaw(linha.fieldByName(campo).asString());
        // The quantity still out is not copied: the item starts at 0, and the selection goes to
        // Qtde for the returned amount to be typed.
        itens.fieldByName("Qtde").setRaw("0");
    }
    arq_->form.selecionarColuna("Qtde");
}

// An item appended by the screen, not by a key in the grid: the guard of the grid's inserts does
// not apply to it.
void TEstoqueSaida::AcrescentarItemDaTela()
{
    // The earlier value is kept rather than assuming true, so a call made while the guard is
    // already off leaves it off. It is put back on failure too, before the exception goes on.
    const bool antes = arq_->form.gradeItensAtiva;
    arq_->form.gradeItensAtiva = false;
    try {
        arq_->Detalhe().append();
    } catch (...) {
        arq_->form.gradeItensAtiva = antes;
        throw;
    }
    arq_->form.gradeItensAtiva = antes;
}

// "Produto": the product search; the chosen product fills the item being typed, or a new one
// when an item is being edited; a product only browsed writes nothing.
void TEstoqueSaida::VerProdutosClick()
{
    Dataset& v = arq_->Venda;
    if (!v.active() || v.isEmpty())
        return;
    if (!ProdutoInstalado()) {
        FuncaoIndisponivel("TListaProdutosCaixa");
        return;
    }
    const QString empresa = v.fieldByName("empresa").asString();
    // These three types may use consumption products, so their search has no filter; for the
    // others such products are left out.
    const bool comConsumo = TipoEntre(arq_->form.tipoNome, {"Consumo", "Pedido para Fornecedor", "Compra"});
    const ProdutoEscolhidoMovimento escolha =
        ProdutoInstalado()(empresa, EstadoVariaveis().NomeModulo,
                           comConsumo ? QString() : "tipoproduto<>" + ColocarAspas("Consumo"));
    if (escolha.codigo.isEmpty())
        return;
    // The values are read by position below, from produto[0] for codigo to produto[5] for iss, so
    // the order of the columns in this select must not change alone.
    const QStringList produto =
        LinhaMovimento("select codigo,descricao,tipoproduto,ipi,codigoipi,iss from estoque where codigo=" +
                       ColocarAspas(escolha.codigo) + " and empresa=" + ColocarAspas(empresa) + " limit 0,1");
    if (produto.isEmpty()) {
        MostrarMensagem(NomeUsuario + " produto [" + escolha.codigo + " " + empresa + "] não encontrado !!!",
                        "Atenção", "ERRO", {.foco = DbgVendaDetalhe});
        return;
    }
    Dataset& itens = arq_->Detalhe();
    // With items present and none being typed, the search served only to look at a product, and
    // the selected item stays as it was.
    if (itens.state() == Dataset::State::Browse && !itens.isEmpty())
        return;
    // Browse can only mean an empty grid here, after the return above. An item in edit is not
    // overwritten, as a new one is appended; one in insert is filled directly.
    if (itens.state() == Dataset::State::Edit || itens.state() == Dataset::State::Browse)
        AcrescentarItemDaTela();
    itens.fieldByName("Codigo").setAsString(produto[0]);
    itens.fieldByName("Descricao").setAsString(produto[1]);
    itens.fieldByName("CodigoFornecedor").setRaw(escolha.codigoFornecedor);
    // Goods take the IPI rate and code from the product, while a service takes only the ISS rate.
    if (produto[2] != QString::fromUtf8("Serviço")) {
        itens.fieldByName("Ipi").setRaw(produto[3]);
        itens.fieldByName("ipicst").setRaw(produto[4]);
    } else {
        // A positive rate is used as it is, a negative one means no ISS, and zero falls back on
        // the configured default: 3 gives 3, -1 gives 0, and 0 gives the value of IssPadrao.
        const double iss = TextoParaValor(produto[5]);
        itens.fieldByName("Iss").setAsFloat(iss > 0   ? iss
                                            : iss < 0 ? 0
                                                      : TextoParaValor(Settings().text("IssPadrao")));
    }
}

// Double click on the list or the items grid.
void TEstoqueSaida::DuploClick(QTableView* grade)
{
    Dataset& v = arq_->Venda;
    Dataset& itens = arq_->Detalhe();
    if (grade == DbgVenda) {
        const QString coluna = ColunaAtualDaGrade(DbgVenda);
        // Double click answers only on these columns. Elsewhere on the list it does nothing, so it
        // does not make the jump to the salesperson that F3 makes.
        if (coluna != "empresa" && coluna != "cliente" && coluna != "nomecliente" && coluna != "natureza" &&
            coluna != "vendedor" &&
            !(coluna == "placa" && arq_->form.tipoNome == "Devolução Venda Consignada"))
            return;
        if (v.readOnly || arq_->form.historico) {
            MostrarMensagem(NomeUsuario + " essa tabela não pode ser alterada " +
                                "por imposições fiscais !!!",
                            "Atenção !!!", "ERRO");
            return;
        }
        F3Lista();
        return;
    }
    if (!itens.active() || itens.isEmpty())
        return;
    const QString coluna = ColunaAtualDaGrade(DbgVendaDetalhe);
    // For the types listed, these three columns do not open a search; the double click goes on to
    // mark the item, as on the other columns.
    if (!TipoEntre(arq_->form.tipoNome, {"Orçamento", "Venda Consignada", "Locação", "Pré-Pedido",
                                         "Nova Versão", "Pedido para Fornecedor"}) &&
        (coluna == "descricao" || coluna == "vendedor" || coluna == "codigo")) {
        // As F3 there: nothing on items that may not be changed.
        if (!itens.readOnly && !arq_->form.historico)
            F3Itens();
        return;
    }
    if (itens.readOnly || arq_->form.historico) {
        MostrarMensagem(NomeUsuario + " essa tabela não pode ser alterada por imposições fiscais !!!",
                        "Atenção", "ERRO");
        return;
    }
    if (itens.fieldByName("tipo").asString() == "R") {
        MostrarMensagem(NomeUsuario + " esse registro está excluído !!!", "Atenção", "ERRO");
        return;
    }
    if (coluna == "precovenda" || coluna == "cpprecovenda") {
        if (arq_->TipoAtual == "2") {
            DuploClickPreco();
            return;
        }
        // The price is the type's values right's to change, as a typed one is: a price chosen
        // from the product's list is a price changed.
        const ColunaLayout* preco = layout.colunaItem(coluna == "precovenda" ? "PrecoVenda" : "CpPrecoVenda");
        if (!arq_->TipoValor || (preco && preco->somenteLeitura)) {
            MostrarMensagem(NomeUsuario + " você não tem direito a " + "alterar o preço !!!", "Atenção",
                            "ERRO");
            return;
        }
        const QString empresa = itens.fieldByName("empresa").asString();
        // The field names and the values are both joined with ";" in the same order, code and then
        // company, because the same code can exist in more than one company.
        const QString recnoProduto =
            BuscarCampo2("estoque", nullptr, "codigo;empresa",
                         itens.fieldByName("codigo").asString() + ";" + empresa, "recno");
        if (recnoProduto.isEmpty())
            return;
        Editar(itens);
        // The price comes back as text in PrecoEscolhidoTexto and is used only if the dialog was
        // accepted and the value is above zero. It goes to PrecoVenda whichever of the two price
        // columns was clicked.
        if (EscolherPrecoProduto(recnoProduto, v.fieldByName("data").asDate()) &&
            TextoParaValor(PrecoEscolhidoTexto) > 0)
            itens.fieldByName("PrecoVenda").setAsFloat(TextoParaValor(PrecoEscolhidoTexto));
        return;
    }
    // Any other column marks the item for a partial conversion, or unmarks it; on an order to a
    // supplier the mark is the quantity cancelled.
    Editar(itens);
    // Any quantity already cancelled goes back to 0, and 0 becomes the whole quantity. With qtde
    // 5, a cancelled 0 turns into 5, while 5 or a partial 2 turns into 0.
    if (arq_->form.tipoNome == "Pedido para Fornecedor")
        itens.fieldByName("qtd_cancelado")
            .setAsFloat(
                itens.fieldByName("qtd_cancelado").asFloat() != 0 ? 0 : itens.fieldByName("qtde").asFloat());
    else
        itens.fieldByName("Converte").setRaw(itens.fieldByName("Converte").asString() == "*" ? " " : "*");
    // Posted at once, so the mark does not wait for the user to leave the row.
    itens.post();
}
