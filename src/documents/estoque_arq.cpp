/*
 * Binds the datasets of a stock-movement document to the rules that run in their events, and holds
 * the small checks those rules share. The constructor gives the datasets their statements and
 * calculated fields, then attaches the dataset events; field handlers follow at each open, because
 * the fields exist only then. Opening a header list leads on to the items of the current row,
 * their freight and the instalments. General handlers go on first and the ones named by the type's
 * layout last, so the layout's choice wins. A rule refuses by showing a message and aborting the
 * handler, while a saved status waits for the commit.
 */
#include "documents/estoque_arq.h"

#include "documents/arredondamento_item.h"
#include "documents/consultas_movimento.h"

#include "core/config/config_flags.h"
#include "core/config/settings.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/ui/silent_abort.h"

TEstoqueArq::TEstoqueArq()
    : Venda(ConexaoRede(), "Venda"), VendaDet(ConexaoRede(), "VendaDet"), OsDet(ConexaoRede(), "OsDet"),
      RecPag(ConexaoRede(), "RecPag"), Estoque(ConexaoRede(), "Estoque"), Frete(ConexaoRede(), "Frete"),
      ImpTmp(ConexaoRede(), "ImpTmp"), Etiqueta(ConexaoRede(), "Etiqueta")
{
    // Nothing is opened here. For the header and the current type's items these unfiltered
    // statements are only a start: AbrirMovimento and MontaDetalhe put their own in place before
    // they open the dataset.
    Venda.setSql("select * from venda");
    VendaDet.setSql("select * from vendadet");
    OsDet.setSql("select * from osdet");
    RecPag.setSql("select * from recpag");
    Estoque.setSql("select * from estoque order by codigo,empresa");
    // Reads the same table as VendaDet through a dataset of its own, so loading items to print
    // does not move the row or replace the statement of the items on screen.
    ImpTmp.setSql("select * from vendadet");
    Etiqueta.setSql("select * from Etiqueta");
    // Calculated fields have no column in the table. Their values come from the onCalcFields
    // handlers attached in Ligar, so a field added here also needs its value set there.
    RecPag.addCalculatedField("corrigido", FieldType::Float);
    Venda.addCalculatedField("nomecliente", FieldType::String, 60);
    for (const char* nome : {"QtdeAtual", "QtdeDev", "TotalAtual"})
        VendaDet.addCalculatedField(nome, FieldType::Float);
    for (const char* nome : {"CpPrecoVenda", "CpPrecoLiquido", "CpMargemLucro"})
        VendaDet.addCalculatedField(nome, FieldType::String, 20);
    VendaDet.addCalculatedField("dias", FieldType::Integer);
    OsDet.addCalculatedField("fornecedor", FieldType::String, 60);
    // Comes last because it hands out handlers that capture this and reach the other datasets, so
    // they must all be constructed by then.
    Ligar();
}

TEstoqueArq::~TEstoqueArq() = default;

// One value for the whole process, shared by every instance of the module and kept after any of
// them is destroyed. It is returned by reference, so a caller can both read and assign it.
QString& TEstoqueArq::VendedorUltimoItem()
{
    static QString vendedor;
    return vendedor;
}

// Attaches the events that belong to a dataset as a whole and stay across opens. The lambdas
// capture this, so the object has to stay at its address while the datasets live; the class is not
// copyable for the same reason to hold.
void TEstoqueArq::Ligar()
{
    // A header save, an item post and a deletion are each one unit of work with their cascade.
    for (Dataset* ds : {&Venda, &VendaDet, &OsDet, &Frete})
        ds->unitOfWork = true;
    Frete.beforeEdit = [this](Dataset&) { FreteBeforeEdit(); };
    Frete.afterPost = [this](Dataset&) { FreteAfterPost(); };
    Frete.afterCommit = [this](Dataset&) { FreteGravado(); };
    Venda.beforeInsert = [this](Dataset& ds) { AntesIncluir(ds); };
    Venda.afterInsert = [this](Dataset&) { VendaAfterInsert(); };
    Venda.beforeEdit = [this](Dataset&) { VendaBeforeEdit(); };
    Venda.afterEdit = [this](Dataset&) { VendaAfterEdit(); };
    Venda.beforePost = [this](Dataset&) { VendaBeforePost(); };
    Venda.afterCancel = [this](Dataset&) { Cancel(); };
    Venda.beforeDelete = [this](Dataset&) { VendaBeforeDelete(); };
    // "Gravado" only once the unit of work is stored: a failure later in the post (a lost
    // connection, a refused statement) rolls everything back and must not read as saved.
    Venda.afterCommit = [this](Dataset&) {
        // The status is shown before the list is rebuilt, and both run after the commit, so the
        // rebuilt list reads rows that are already stored.
        StatusGravado();
        ListaGravada();
    };
    RecPag.onCalcFields = [this](Dataset&) { RecPagCalcFields(); };
    Venda.onCalcFields = [this](Dataset&) { VendaCalcFields(); };
    VendaDet.onCalcFields = [this](Dataset&) { VendaDetCalcFields(); };
    OsDet.onCalcFields = [this](Dataset&) { OsDetCalcFields(); };
    RecPag.beforeDelete = [this](Dataset&) {
        // Stops the deletion of an instalment with no message of its own when the form has
        // deletion switched off.
        if (!form.excluirHabilitado)
            Abort();
    };
    // Both item tables get the same rules, so switching the type between them needs no rewiring of
    // dataset events; Detalhe() tells which one is current.
    LigarItens(VendaDet);
    LigarItens(OsDet);
    Estoque.afterOpen = [this](Dataset& ds) {
        // The field is looked up at each open since it does not exist before, and a statement that
        // does not bring precocusto simply leaves the rule out.
        if (Field* campo = ds.findField("precocusto"))
            campo->onValidate = [this](Field&) { EstoquePRECOCUSTOValidate(); };
    };
}

void TEstoqueArq::LigarItens(Dataset& itens)
{
    // The same check guards new headers and new items; the dataset passed in tells it which of the
    // two is being inserted.
    itens.beforeInsert = [this](Dataset& ds) { AntesIncluir(ds); };
    itens.afterInsert = [this](Dataset&) { VendaDetAfterInsert(); };
    itens.beforeEdit = [this](Dataset&) { VendaDetBeforeEdit(); };
    itens.afterEdit = [this](Dataset&) { VendaDetAfterEdit(); };
    itens.beforeScroll = [this](Dataset&) { DetalheScroll(); };
    itens.beforePost = [this](Dataset&) { VendaDetBeforePost(); };
    itens.afterCancel = [this](Dataset&) { Cancel(); };
    itens.beforeDelete = [this](Dataset&) { VendaDetBeforeDelete(); };
    itens.afterDelete = [this](Dataset&) { VendaDetAfterDelete(); };
    // An item's commit only updates the status. The pending rebuild of the header list belongs to
    // the header's own commit.
    itens.afterCommit = [this](Dataset&) { StatusGravado(); };
}

// The field handlers exist only once the datasets are open on their tables, so they are
// attached to the fields of each open.
void TEstoqueArq::AbrirMovimento(const QString& sql)
{
    Venda.setSql(sql);
    Venda.open();
    // The fields come back from the last open with their handlers: a handler the last type's
    // layout named goes, and each open installs this type's.
    for (int i = 0; i < Venda.fieldCount(); ++i)
        Venda.field(i).onSetText = {};
    // Both helpers skip a column the opened table does not have, so one list of names serves
    // tables with different layouts.
    auto texto = [](Dataset& ds, const char* nome, std::function<void(const QString&)> f) {
        if (Field* campo = ds.findField(nome))
            campo->onSetText = [f](Field&, const QString& t) { f(t); };
    };
    auto validar = [](Dataset& ds, const char* nome, std::function<void()> f) {
        if (Field* campo = ds.findField(nome))
            campo->onValidate = [f](Field&) { f(); };
    };
    texto(Venda, "nf", [this](const QString& t) { VendaNFSetText(t); });
    texto(Venda, "vendedor", [this](const QString& t) { VendaVendedorSetText(t); });
    // The order matters: the salesperson is validated first, and a refusal that aborts there keeps
    // the change check from running.
    validar(Venda, "vendedor", [this] {
        VendaVendedorValidate();
        VendaVENDEDORChange();
    });
    // Worked out at the open and copied into the handler. With TipoAtual "2" the cliente column is
    // checked as a supplier, with "1" as a customer; a later change of type does not alter this
    // handler until a new open or a layout name replaces it.
    const bool fornecedor = TipoAtual == "2" || TipoAtual == "8";
    validar(Venda, "cliente", [this, fornecedor] {
        if (fornecedor)
            CompraFornecedorValidate();
        else
            VendaClienteValidate();
    });
    texto(Venda, "descontototal", [this](const QString& t) { VendaDescontoTotalSetText(t); });
    validar(Venda, "descontototal", [this] { VendaDESCONTOTOTALValidate(); });
    validar(Venda, "placa", [this] { VendaPlacaValidate(); });
    validar(Venda, "destinatario", [this] { VendadestinatarioValidate(); });
    validar(Venda, "observacao", [this] { VendaOBSERVACAOChange(); });
    validar(Venda, "comissao", [this] { VendaComissaoValidate(); });
    texto(Venda, "vlcomissao", [this](const QString& t) { VendaVlComissaoSetText(t); });
    texto(Venda, "acrescimototal", [this](const QString& t) { VendaAcrescimoTotalSetText(t); });
    validar(Venda, "acrescimototal", [this] { NaoAlteraComFinanceiro(Venda); });
    texto(Venda, "frete", [this](const QString& t) { VendaFRETESetText(t); });
    LigarCamposComuns(Venda);
    // Set after the common handlers so that it replaces any they put on these columns. The handler
    // shows the notice and does nothing with the typed text.
    for (const char* grey : {"Numero", "maquina", "operador", "status", "pedidofim", "total"})
        texto(Venda, grey, [this](const QString&) {
            MostrarMensagem(Nick() + " os Campos em Cinza não podem ser Alterados !!!", "Atenção", "OK");
        });
    // Must follow all the bindings above: a handler named by the layout replaces the general one
    // on the same field.
    LigarManipuladores(Venda, ManipuladoresCabecalho);
    // The items of the row the list opens on come in the screen's item order, as at every move.
    if (form.montaDetalhe)
        form.montaDetalhe();
    else
        MontaDetalhe();
    // Runs after the header is open and its items are loaded, so the instalments are those of the
    // row the list stands on.
    Debitos();
}

void TEstoqueArq::MontaDetalhe(const QString& ordem)
{
    // Reloads the items of the current header row and binds their field handlers. It needs no open
    // header: without a row the number and company stay empty and the dataset is still opened, so
    // the grid has its columns.
    Dataset& itens = Detalhe();
    const QString numero =
        Venda.active() && !Venda.isEmpty() ? Venda.fieldByName("Numero").asString() : QString();
    const QString empresa =
        Venda.active() && !Venda.isEmpty() ? Venda.fieldByName("empresa").asString() : QString();
    // A consigned sale or rental lists what is still with the customer as its returns stand now.
    if (!numero.isEmpty() && TabelaDetalhe == "vendadet" && Venda.state() == Dataset::State::Browse &&
        TipoBox({"Venda Consignada", "Locação"}))
        CriaRelacaoDevolucaoConsignacao(empresa, numero);
    // Number and company together pick the document. The order is put into the statement as
    // written, so it must be a column list; an empty one falls back to recno, the order of entry.
    itens.setSql("select * from " + TabelaDetalhe + " where numero=" + ColocarAspas(numero) +
                 " and empresa=" + ColocarAspas(empresa) + " order by " +
                 (ordem.isEmpty() ? "recno" : ordem));
    itens.open();
    // Clears the text handlers of the last open. Without it, the total handler bound for "Compra"
    // would stay on the field when another type opens the same dataset.
    for (int i = 0; i < itens.fieldCount(); ++i)
        itens.field(i).onSetText = {};
    auto texto = [&itens](const char* nome, std::function<void(const QString&)> f) {
        if (Field* campo = itens.findField(nome))
            campo->onSetText = [f](Field&, const QString& t) { f(t); };
    };
    texto("codigo", [this](const QString& t) { VendaDetCODIGOSetText(t); });
    texto("descricao", [this](const QString& t) { VendaDetDESCRICAOSetText(t); });
    texto("codigofornecedor", [this](const QString& t) { VendaDetCODIGOFORNECEDORSetText(t); });
    texto("qtde", [this](const QString& t) { VendaDetQTDESetText(t); });
    // A typed price needs the type's values right; without it the price column refuses the text.
    texto("precovenda", [this](const QString& t) {
        // Recusar does not return, so without the right the text never reaches TotalProduto.
        if (!TipoValor)
            Recusar(Nick() + " os Campos em Cinza não podem ser Alterados !!!", "Atenção", "OK", form.gradeItens);
        TotalProduto(t);
    });
    texto("desconto", [this](const QString& t) { VendaDetDESCONTOSetText(t); });
    texto("vldesconto", [this](const QString& t) { VendaDetVLDESCONTOSetText(t); });
    texto("vendedor", [this](const QString& t) { VendaDetVENDEDORSetText(t); });
    texto("acrescimo", [this](const QString& t) { VendaDetACRESCIMOSetText(t); });
    texto("valorimportacao", [this](const QString& t) { VendaDetvalorimportacaoSetText(t); });
    texto("ipi", [this](const QString& t) { VendaDetIPISetText(t); });
    texto("vlipi", [this](const QString& t) { VendaDetVLIPISetText(t); });
    texto("unidade", [this](const QString& t) { VendaDetUNIDADESetText(t); });
    texto("vlcomissao", [this](const QString& t) { VendaDetVLCOMISSAOSetText(t); });
    texto("fornecedor", [this](const QString&) {
        MostrarMensagem(Nick() + " use F3 pra escolher o forncededor !!!", "Atenção", "OK");
    });
    // A purchase's total may be typed: the price follows from it.
    if (form.tipoNome == "Compra")
        texto("total", [this](const QString& t) { TotalInvertido(t); });
    texto("recno", [this](const QString&) {
        MostrarMensagem(Nick() + " os Campos em Cinza não podem ser Alterados !!!", "Atenção", "OK");
    });
    LigarCamposComuns(itens);
    if (Field* campo = itens.findField("codigo"))
        campo->onValidate = [this](Field&) { VendaDetCODIGOValidate(); };
    if (Field* campo = itens.findField("descricao"))
        campo->onValidate = [this](Field&) { VendaDetDESCRICAOValidate(); };
    if (Field* campo = itens.findField("vendedor"))
        campo->onValidate = [this](Field&) { VendaDetVENDEDORValidate(); };
    if (Field* campo = itens.findField("comissao"))
        campo->onValidate = [this](Field&) { VendaDetCOMISSAOValidate(); };
    if (Field* campo = itens.findField("inicioservico"))
        campo->onValidate = [this](Field&) { VendaDetServicoValidate(true); };
    if (Field* campo = itens.findField("terminoservico"))
        campo->onValidate = [this](Field&) { VendaDetServicoValidate(false); };
    // The two item tables have rules of their own here: the presumed profit is checked on VendaDet
    // only, and the height below on OsDet only, even if the other table has a column of that name.
    if (Field* campo = itens.findField("LucroPresumido"); campo && &itens == &VendaDet)
        campo->onValidate = [this](Field&) { VendaDetLUCROPRESUMIDOValidate(); };
    if (Field* campo = itens.findField("altura"); campo && &itens == &OsDet)
        campo->onValidate = [this](Field&) { OsDetALTURAValidate(); };
    // The amounts of an item already paid for stay as they were paid.
    for (const char* nome :
         {"qtde", "desconto", "vldesconto", "acrescimo", "vlacrescimo", "precovenda", "total"})
        if (Field* campo = itens.findField(nome))
            campo->onValidate = [this, &itens](Field&) { NaoAlteraComFinanceiro(itens); };
    // Last of the bindings, as in the header, so the type's layout overrides the handlers set
    // above.
    LigarManipuladores(itens, ManipuladoresItens);
    AbrirFrete();
}

void TEstoqueArq::LigarManipuladoresDoTipo()
{
    // A dataset that is not open is passed over: its next open applies the names by itself. This
    // lets the form set the names before or after opening.
    if (Venda.active())
        LigarManipuladores(Venda, ManipuladoresCabecalho);
    if (Detalhe().active())
        LigarManipuladores(Detalhe(), ManipuladoresItens);
}

void TEstoqueArq::LigarManipuladores(Dataset& ds, const QHash<QString, QString>& nomes)
{
    using Texto = std::function<void(Field&, const QString&)>;
    // Adapts a method that takes only the typed text to the handler's signature, dropping the
    // field. Handlers that need the field itself have their own lambdas in the table.
    const auto valor = [this](void (TEstoqueArq::*f)(const QString&)) -> Texto {
        return [this, f](Field&, const QString& t) { (this->*f)(t); };
    };
    // A typed price needs the type's values right; without it the price column refuses the text.
    const Texto totalProduto = [this](Field&, const QString& t) {
        if (!TipoValor)
            Recusar(Nick() + " os Campos em Cinza não podem ser Alterados !!!", "Atenção", "OK", form.gradeItens);
        TotalProduto(t);
    };
    const QHash<QString, Texto> textos = {
        {"Maiusculas", [this](Field& c, const QString& t) { Maiusculas(c, t); }},
        {"DataValida", [this](Field& c, const QString& t) { DataValida(c, t); }},
        {"MudaEmpresa", [this](Field&, const QString& t) { MudaEmpresa(t); }},
        {"VendaNFSetText", valor(&TEstoqueArq::VendaNFSetText)},
        {"VendaVendedorSetText", valor(&TEstoqueArq::VendaVendedorSetText)},
        {"VendaFRETESetText", valor(&TEstoqueArq::VendaFRETESetText)},
        {"VendaDetDESCRICAOSetText", valor(&TEstoqueArq::VendaDetDESCRICAOSetText)},
        {"VendaDetUNIDADESetText", valor(&TEstoqueArq::VendaDetUNIDADESetText)},
        {"VendaDetDESCONTOSetText", valor(&TEstoqueArq::VendaDetDESCONTOSetText)},
        {"VendaDetVLDESCONTOSetText", valor(&TEstoqueArq::VendaDetVLDESCONTOSetText)},
        {"VendaDetACRESCIMOSetText", valor(&TEstoqueArq::VendaDetACRESCIMOSetText)},
        {"VendaDetCODIGOFORNECEDORSetText", valor(&TEstoqueArq::VendaDetCODIGOFORNECEDORSetText)},
        {"TotalProduto", totalProduto},
        {"TotalInvertido", valor(&TEstoqueArq::TotalInvertido)},
    };
    // Each entry maps a field name to a handler name. For example "desconto" with
    // "VendaDetDESCONTOSetText" puts that method on the discount column.
    for (auto it = nomes.constBegin(); it != nomes.constEnd(); ++it) {
        Field* campo = ds.findField(it.key());
        // A column missing from the table or an empty handler name leaves whatever the field
        // already has.
        if (!campo || it.value().isEmpty())
            continue;
        // The customer column names its validation: the customer's or the supplier's registry.
        if (it.key() == "cliente") {
            // This column's name chooses a validation, not a text handler. Any other name keeps
            // the validation chosen at the open.
            if (it.value() == "VendaClienteValidate")
                campo->onValidate = [this](Field&) { VendaClienteValidate(); };
            else if (it.value() == "CompraFornecedorValidate")
                campo->onValidate = [this](Field&) { CompraFornecedorValidate(); };
            // Keeps the cliente column out of the lookup below, so even a name found in the table,
            // such as "Maiusculas", sets no text handler on it.
            continue;
        }
        // The issue date's own handler (its right, then a date with its time or blank) is the
        // one the layout names "DataHoraNula".
        if (const auto t = textos.constFind(it.value()); t != textos.constEnd())
            campo->onSetText = *t;
    }
}

void TEstoqueArq::ListaGravada()
{
    if (!listaPendente_)
        return;
    // Cleared before the rebuild, so a commit event raised during it would not start a second one.
    // It is also cleared when the form offers no rebuild, and the request is then dropped.
    listaPendente_ = false;
    if (!form.montaMovimento)
        return;
    // A copy is taken because the rebuild reopens the list and its events may change the member;
    // the copy still finds the saved document. If the rebuilt list lacks that row, the result of
    // the search is ignored.
    const QString recno = RecnoGravado;
    form.montaMovimento();
    Venda.locate({"recno"}, {recno}, false);
}

void TEstoqueArq::StatusGravado()
{
    if (form.status)
        form.status("Gravado");
}

QString TEstoqueArq::Nick() const
{
    return NomeUsuario;
}

QString TEstoqueArq::Q(const QString& texto) const
{
    return ColocarAspas(texto);
}

void TEstoqueArq::Recusar(const QString& texto, const QString& titulo, const QString& tipo,
                          const ControlRef& foco, bool registrar)
{
    // The shared way to refuse. Whatever the caller has to prepare, such as selecting a column,
    // must be done before the call, because control never comes back to it.
    OpcoesMensagem opcoes;
    opcoes.cor = Vermelho;
    opcoes.foco = foco;
    opcoes.registrar = registrar;
    MostrarMensagem(texto, titulo, tipo, opcoes);
    // Without a control to focus the box does not end the handler by itself.
    Abort();
}

void TEstoqueArq::PararNaGradeItens()
{
    // Gives the focus back only when the form named a grid and a focus action is installed; the
    // abort happens in either case.
    if (form.gradeItens && ControlActions::current().focus)
        ControlActions::current().focus(form.gradeItens.object());
    Abort();
}

double TEstoqueArq::Arredonda(double valor) const
{
    // Cut at the second place: formatted to two places first, 5,997 would come out 6,00.
    if (CortaCentavosItem())
        return TruncarCasas(2, valor);
    return Arredondar2(valor);
}

bool TEstoqueArq::TipoBox(std::initializer_list<const char*> nomes) const
{
    for (const char* nome : nomes)
        if (form.tipoNome == QString::fromUtf8(nome))
            return true;
    return false;
}

bool TEstoqueArq::TemPagamentos()
{
    // Instalments that are not open count as no payments, so the answer is only meaningful once
    // Debitos has loaded them for the current row.
    return RecPag.active() && !RecPag.isEmpty();
}

void TEstoqueArq::Cancel()
{
    // Serves the cancel of a header and of an item alike. The values remembered for the edit are
    // forgotten so that the next edit does not compare against those of the abandoned one, and the
    // status panel is emptied.
    ClienteAnterior.clear();
    EmpresaAnterior.clear();
    NfAnterior.clear();
    VendedorAnterior.clear();
    VendedorAtual.clear();
    if (form.status)
        form.status({});
}

void TEstoqueArq::TestaCFOP()
{
    // The field is required only when the table has it, the form shows it and the setting is on. A
    // form that gives no visibility test counts as showing it, and a value of blanks counts as
    // empty.
    if (Venda.findField("natureza") && (!form.colunaVisivel || form.colunaVisivel("natureza")) &&
        ConfigAtiva("cfopobrigatorio") && Venda.fieldByName("natureza").asString().trimmed().isEmpty()) {
        // The column is selected before the refusal, which aborts and would leave this undone.
        if (form.selecionarColunaCabecalho)
            form.selecionarColunaCabecalho("natureza");
        Recusar(Nick() + " a natureza não pode ficar em branco, " +
                    "você pode definir na configuração se esse campo deve ser obrigatório !!!",
                "Atenção", "ERRO", form.gradeCabecalho);
    }
}

void TEstoqueArq::ExisteExpedicao(const QString& empresa, const QString& numero, const ControlRef& grade,
                                  bool exclusao)
{
    // Only numbers beginning with "EX", in capitals, are looked up; any other document passes
    // without a query.
    if (!numero.startsWith("EX"))
        return;
    if (ExisteMovimento("select recno from venda where empresa=" + Q(empresa) + " and numero=" + Q(numero)))
        Recusar(
            Nick() +
                (exclusao
                     ? QStringLiteral(", não é possível excluir este movimento pois existe a expedição de "
                                      "Número [")
                     : QStringLiteral(", não é possível excluir ou cancelar pois já existe a expedição "
                                      "de Número [")) +
                numero + "], será necessário primeiro excluir esta Expedição !!!",
            "Atenção", "ERRO", grade);
}

bool TEstoqueArq::TestaVinculoConsignacao(const QString& empresa, const QString& numero, const QString& tipo)
{
    // A sale made from a consignment is found by its placa column, which holds the consignment's
    // number, among types 1 and 6 of the same company.
    const QStringList achado = LinhaMovimento("select recno,numero from venda where empresa=" + Q(empresa) +
                                              " and placa=" + Q(numero) + " and (tipo=1 or tipo=6)");
    if (achado.isEmpty())
        return true;
    // For types 1, 4, 5 and 6 the message shows the number passed in, for the others the number of
    // the sale found. The empty check is needed because every string contains the empty one.
    const QString mostrado = QString("1456").contains(tipo) && !tipo.isEmpty() ? numero : achado.value(1);
    MostrarMensagem(Nick() + " não é permitido fazer essa operação " +
                        " pois existe uma Venda consignada efetivada [" + mostrado + "] !!!",
                    "Atenção", "OK");
    // Unlike the refusals above, this one does not abort: the caller has to test the result and
    // stop by itself on false.
    return false;
}
