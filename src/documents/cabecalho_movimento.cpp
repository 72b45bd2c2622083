// The rules of a document header: before an insert, the defaults of a new header, the
// refusals before an edit, the ordered checks of the save with the numbering, and the
// cascade after the write.

#include "documents/estoque_arq.h"

#include "core/business/limite_credito.h"
#include "documents/consultas_movimento.h"
#include "documents/liberacao_movimento.h"
#include "documents/tipos_documento.h"

#include "core/business/comissao.h"
#include "core/config/config_flags.h"
#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/db/qv_db.h"
#include "core/documents/document_counters.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/text/conversoes.h"
#include "platform/ui/control_ref.h"
#include "platform/ui/silent_abort.h"

#include <QDate>

namespace {

// Takes a header through insert, edit and save, and then carries the saved values to the tables
// that depend on it. VendaBeforeEdit, VendaAfterEdit and VendaNFSetText keep the former seller,
// total, company, customer and note; VendaBeforePost makes the checks, draws the number and hooks
// VendaAfterPost for that one save. VendaGravado then compares the stored row with the values
// kept, updates cash, instalments and items, and clears most of them. The handlers of customer,
// supplier, note and seller act while the user types and share VendedorAtual and
// EstadoParticipante with the rest, so they must leave these matching the row.
const QString TextoPagamentos =
    " não é possível alterar valores de um movimento que já tenha pagamentos associados a ele, "
    "para tal é necessário excluir todos os pagamentos referentes a [";

// The note number digits read as: one whole number (leading zeros dropped), written with
// `largura` digits at least. Taken as text, a number longer than any integer type keeps its
// digits instead of overflowing.
QString NumeroNotaDigitado(const QString& digitos, qsizetype largura)
{
    // Stops before the last digit, so "000" keeps one zero. With a width of 6, "000123" is cut to
    // "123" and padded back to "000123", while "0001234567" becomes "1234567". Empty text gives a
    // width of zeros, as size() - 1 is then -1 and the loop does not run.
    qsizetype zeros = 0;
    while (zeros < digitos.size() - 1 && digitos[zeros] == '0')
        ++zeros;
    return digitos.mid(zeros).rightJustified(largura, '0');
}

// The width of the note number's column: a longer number would be cut by the server.
constexpr qsizetype LarguraNota = 25;

} // namespace

// Serves the header and the items alike, before either gets a new row. The item rules look at the
// header the item would join: a linked movement, instalments, a note number or a past date refuse
// it.
void TEstoqueArq::AntesIncluir(Dataset& ds)
{
    if (!form.incluirVisivel)
        Abort();
    // Told apart by address: any dataset other than Venda itself is taken as the items.
    const bool item = &ds != &Venda;
    const QString placa =
        Venda.active() && !Venda.isEmpty() ? Venda.fieldByName("placa").asString() : QString();
    // With no header on screen the type falls back to the one the form works with.
    const QString tipo =
        Venda.active() && !Venda.isEmpty() ? Venda.fieldByName("tipo").asString() : TipoAtual;
    if (item && form.gradeItensAtiva) {
        // Either mark anywhere in the object means that the document is tied to another movement,
        // whose items would no longer match.
        if (placa.contains("SI") || placa.contains("EI"))
            Recusar(Nick() +
                        " não é possível incluir itens em um movimento que tenha outro movimento vínculado " +
                        "crie outra Movimento de " + form.tipoNome + " e inclua o novo ítem !!!",
                    "Atenção", "ERRO", form.gradeCabecalho);
        if (TemPagamentos())
            Recusar(Nick() +
                        " não é possível incluir itens em um movimento que já tenha pagamentos associados a "
                        "ele, " +
                        "para tal é necessário excluir todos os pagamentos referentes a [" +
                        Venda.fieldByName("Numero").asString() + "] no Módulo Financeiro.",
                    "Atenção", "ERRO", form.gradeCabecalho);
        // The string is used as a set of one-letter types. contains() answers true for an empty
        // text, and the set itself has a space in it, so both are ruled out separately.
        if (!Venda.fieldByName("nf").asString().trimmed().isEmpty() && QString("015 68A").contains(tipo) &&
            !tipo.isEmpty() && tipo != " ")
            Recusar(Nick() +
                        " não é possível incluir um ítem no movimento com documento fiscal associada !!!",
                    "Atenção", "ERRO", form.gradeItens);
    }
    // Without a header row there is no date or company to read below.
    if (!Venda.active() || Venda.isEmpty())
        return;
    const QDate data = Venda.fieldByName("data").asDate();
    // Sales and service orders have separate rights for adding to a past date; today's and later
    // documents pass. The number in brackets in the message tells which of the refusals was met.
    if (item && tipo == "1" && data.isValid() && data < HojeMovimento() &&
        !TemDireito("vendaretroativoalterar", false))
        Recusar(Nick() + " você não tem direito a alterar retroativo (1) !!!", "Atenção", "OK",
                form.gradeItens);
    if (item && tipo == "0" && data.isValid() && data < HojeMovimento() &&
        !TemDireito("osretroativoalterar", false))
        Recusar(Nick() + " você não tem direito a alterar retroativo (2) !!!", "Atenção", "OK",
                form.gradeItens);
    // The taxes of what follows need the company's state: asked for now when it is not set.
    const QString empresa = Venda.fieldByName("empresa").asString().trimmed();
    if (!empresa.isEmpty() && form.verificarEstadoEmpresa)
        form.verificarEstadoEmpresa(empresa);
}

// Fills the defaults of a new header. The reservation's expiry and the company come first, since
// without them the row is cancelled; the lookup of a consignment return comes last.
void TEstoqueArq::VendaAfterInsert()
{
    // A reservation needs an end: with DiasReservaCancelar at 5, one made on the 10th expires on
    // the 15th. A date already on the row is kept.
    if (TipoAtual == "H" && Venda.fieldByName("pedidofim").isNull()) {
        const qint64 dias = Settings().integer("DiasReservaCancelar");
        if (dias <= 0) {
            Venda.cancel();
            Recusar(
                Nick() +
                    " não é possível incluir uma reserva sem antes definir o tempo que a mesma expira pra " +
                    "ser devolvido o produto para o estoque, entre na configuração e preencha isso !!!",
                "Atenção", "ERRO", form.gradeCabecalho);
        }
        Venda.fieldByName("pedidofim").setAsDate(HojeMovimento().addDays(dias));
    }
    // The company chooser starts on this machine's company (and answers it alone when it is
    // the only one the user sees).
    const QString empresa = form.escolherEmpresa ? form.escolherEmpresa(EmpresaLocal, {}) : EmpresaLocal;
    // Also covers a chooser closed without an answer. The new row is cancelled first, so no header
    // without a company stays open.
    if (empresa.trimmed().isEmpty()) {
        Venda.cancel();
        Recusar(Nick() + ", é necessário definir a empresa antes de efetivar a solicitação !!!", "Atenção...",
                "OK", form.gradeCabecalho);
    }
    auto f = [this](const char* nome) -> Field& { return Venda.fieldByName(nome); };
    f("empresa").setRaw(empresa);
    if (form.tipoNome == "Venda" || form.tipoNome == "Devolução para Fornecedor") {
        if (f("nf").asString().trimmed().isEmpty()) {
            // For series D1 the next number is the one VendaGravado kept after the last save,
            // padded to 6 digits: "124" becomes "000124". Other series, except C1, draw from the
            // company's counter when the configuration asks for a suggestion.
            if (UltimaSerieGravada == "D1")
                f("nf").setRaw(ZerosEsquerda(TextoParaInteiro(ProximaNotaD1), 6));
            else if (UltimaSerieGravada != "C1" && ConfigAtiva("notafiscalsugerirnumero")) {
                QString numero;
                ProximoNumeroDocumento(empresa, "NFP", TabelaMovimento, {}, numero);
                f("nf").setRaw(numero);
            }
        }
    }
    if (form.status)
        form.status("Inclusão");
    // The new row starts on its customer (the company is always set by now), or on the column
    // its type is typed from first.
    auto selecionar = [this](const char* coluna) {
        if (form.selecionarColunaCabecalho)
            form.selecionarColunaCabecalho(coluna);
    };
    if (form.tipoNome == "Devolução Venda Consignada")
        selecionar("placa");
    else if (form.tipoNome == "Venda Consignada")
        selecionar("dataretorno");
    else if (form.tipoNome == "Compra")
        selecionar("emissao");
    else
        selecionar("cliente");
    f("operador").setRaw(Nick());
    f("data").setAsDate(HojeMovimento());
    f("maquina").setRaw(CodigoMaquina);
    f("tipo").setRaw(TipoAtual);
    const QString& nome = form.tipoNome;
    // The argument names a setting, not a column: its text goes into the observation, and a blank
    // setting leaves the observation alone.
    auto memo = [&](const char* coluna) {
        const QString texto = Settings().text(coluna);
        if (!texto.isEmpty())
            f("observacao").setRaw(texto);
    };
    // The default customer is stored raw, so placing it here does not start the credit and arrears
    // checks or their messages.
    if (nome == "Venda" || nome == "Locação" || nome == "Venda Consignada") {
        if (!Settings().text("VendaClientePadrao").isEmpty())
            f("cliente").setRaw(Settings().text("VendaClientePadrao"));
        memo("VendaMemo");
    } else if (nome == "Ordem de Serviço" || nome == "Adesão")
        memo("ServicoMemo");
    else if (nome == "Orçamento")
        memo("OrcamentoMemo");
    else if (nome == "Pré-Pedido" || nome == "Nova Versão")
        memo("PrePedidoMemo");
    else if (nome == "Pedido Cliente" || nome == "Desenvolvimento")
        memo("PedidoMemo");
    // Carries on with the series of the last document saved; a purchase bears the supplier's note,
    // so it does not take it.
    if (nome != "Compra" && !UltimaSerieGravada.isEmpty())
        f("serie").setRaw(UltimaSerieGravada);
    // A consignment return is typed from the consigned sale it returns: its lookup opens at once.
    // It comes last, as the sale chosen saves the new row, which holds every default by then.
    if (nome == "Devolução Venda Consignada" && form.consultaCabecalho)
        form.consultaCabecalho();
}

// Refuses the edit first and takes the former values after, so a refused edit leaves no new ones
// behind. While postandoTotais_ is set, the refusals for instalments and for past dates are
// skipped.
void TEstoqueArq::VendaBeforeEdit()
{
    const QString placa = Venda.fieldByName("placa").asString();
    // "VN" in the object marks a return already converted.
    if (form.tipoNome == "Devolução Venda Consignada" && placa.contains("VN"))
        Recusar(Nick() + " não é possível alterar uma devolução que já foi convertida !!!", "Atenção", "ERRO",
                form.gradeCabecalho);
    // A paid document keeps its values; its object may still change with its own right, and a
    // sale's observation (typed in its column) with the free-edit right.
    const QString coluna = form.colunaCabecalho ? form.colunaCabecalho().toLower() : QString();
    // The exception hangs on the column in focus when the edit starts. If the form gives no column
    // the name is blank, and neither exception applies.
    const bool livre =
        (coluna == "placa" && TemDireito("movimentoobjetoaltera", false)) ||
        (form.tipoNome == "Venda" && coluna == "observacao" && TemDireito("vendaalteralivre", false));
    if (TemPagamentos() && !TemDireito("VendaMudaVendaPaga", false) && !postandoTotais_ && !livre)
        Recusar(Nick() + TextoPagamentos + Venda.fieldByName("Numero").asString() + "] no Módulo Financeiro.",
                "Atenção", "ERRO", form.gradeCabecalho);
    // Kept in the same capitalisation that VendaGravado gives the new name, or a mere difference
    // of case would count as a change of seller.
    VendedorAnterior = PrimeiraMaiuscula(Venda.fieldByName("vendedor").asString());
    const QString tipo = Venda.fieldByName("tipo").asString();
    const QDate data = Venda.fieldByName("data").asDate();
    // A missing or invalid date does not count as past.
    const bool antiga = data.isValid() && data < HojeMovimento();
    if (!postandoTotais_) {
        if (tipo == "1" && antiga && !TemDireito("vendaretroativoalterar", false))
            Recusar(Nick() + " você não tem direito a alterar retroativo (3) !!!", "Atenção", "OK",
                    form.gradeCabecalho);
        if (tipo == "0" && antiga && !TemDireito("osretroativoalterar", false))
            Recusar(Nick() + " você não tem direito a alterar retroativo (4) !!!", "Atenção", "ERRO",
                    form.gradeCabecalho);
    }
    // VendaBeforePost checks the credit limit only when the total has moved away from this value.
    TotalAnterior = Venda.fieldByName("total").asFloat();
}

// Keeps the values that VendaGravado needs to find and correct the instalments, taken before the
// user changes anything.
void TEstoqueArq::VendaAfterEdit()
{
    if (form.status)
        form.status("Alteração");
    EmpresaAnterior = Venda.fieldByName("empresa").asString();
    if (Venda.state() != Dataset::State::Insert) {
        ClienteAnterior = Venda.fieldByName("cliente").asString();
        VendedorAtual = PrimeiraMaiuscula(Venda.fieldByName("vendedor").asString());
        // VendaGravado tests this text only for being empty: filled, it says that an edit went
        // through here and the instalments may need to follow.
        SqlPagamentosAnterior = RecPag.sql();
    }
}

// Returns the text of the refusal, or an empty string when the number is free; what to do with it
// is left to the caller. Documents of the listed types, and models other than 55 and 65, are not
// searched.
QString TEstoqueArq::NotaFiscalEmOutroDocumento(const QString& nf, const QString& modelo)
{
    const QString tipo = Venda.fieldByName("tipo").asString();
    if (nf.trimmed().isEmpty() || (!tipo.isEmpty() && QString("2479BCFS").contains(tipo)))
        return {};
    if (modelo != "55" && modelo != "65")
        return {};
    // Its own search, every time: the number is compared with this document's.
    const QString condicao = modelo == "55" ? "(danfe is null or danfe='' or SUBSTRING(danfe, 21, 2)='55')"
                                            : "(SUBSTRING(danfe, 21, 2)='65')";
    // The danfe table holds the number with at least 8 digits, so "000123" is looked for as
    // "00000123". The model is read from positions 21 and 22 of the access key; a row without a
    // key counts as model 55.
    const QStringList achado = LinhaMovimento(
        "select numero,notafiscal from danfe where empresa=" + Q(Venda.fieldByName("empresa").asString()) +
        " and notafiscal=" + Q(NumeroNotaDigitado(SomenteNumeros(nf), 8)) + " and " + condicao + " limit 1");
    const QString numero = Venda.fieldByName("Numero").asString();
    // Finding this document's own number is no conflict. A document that has no number yet can't
    // be the one found, so any hit refuses it.
    if (achado.isEmpty() || (!numero.isEmpty() && achado.value(0) == numero))
        return {};
    return Nick() + ", este número de nota fiscal [" + achado.value(1) + "] já existe no documento [" +
           achado.value(0) +
           "], no arquivo de danfe, esse número não pode ser atribuído a essa movimentação !!!";
}

// The order matters: the checks that can refuse without touching the counter come first, then the
// number, then what needs the number, such as the sums over the items. The hook for the cascade is
// set at the very end, so a refused save does not start it.
void TEstoqueArq::VendaBeforePost()
{
    auto f = [this](const char* nome) -> Field& { return Venda.fieldByName(nome); };
    auto texto = [&](const char* nome) {
        return Venda.findField(nome) ? f(nome).asString().trimmed() : QString();
    };
    auto selecionar = [this](const char* coluna) {
        if (form.selecionarColunaCabecalho)
            form.selecionarColunaCabecalho(coluna);
    };
    // The access-key refusals focus its edit and stay in the log.
    const ControlRef chave = form.chaveAcesso ? form.chaveAcesso : form.gradeCabecalho;
    const QString tipo = texto("tipo");
    const QString nf = texto("nf");
    TestaCFOP();
    // These two types carry a note issued by someone else, so its model and access key are checked
    // against what the shop accepts.
    if ((tipo == "2" || tipo == "7") && !nf.isEmpty()) {
        const QString modelos = Settings().text("modeloNfe");
        const bool modeloVisivel =
            Venda.findField("modelo") && (!form.colunaVisivel || form.colunaVisivel("modelo"));
        // A note without a model is none of the models the shop takes.
        if (modeloVisivel && !modelos.isEmpty() &&
            (texto("modelo").isEmpty() || !modelos.contains(texto("modelo")))) {
            selecionar("modelo");
            Recusar(Nick() + " o modelo só pode ser " + modelos + " você pode " +
                        "definir na configuração o modelos de nota que o sistema deve exigir !!!",
                    "Atenção", "ERRO", form.gradeCabecalho);
        }
        // The key is demanded only where the user can type it: the form must show its edit. An
        // emission of type "P" is exempt.
        if (texto("danfe").isEmpty() && texto("tipoemissaonota") != "P" && texto("modelo") == "55" &&
            form.chaveAcessoVisivel)
            Recusar(Nick() +
                        ", a chave da nota não pode ficar em branco quando o modelo for igual a 55 em compra "
                        "ou " +
                        "devolução pra cliente e emitente de Terceiros !!!",
                    "Atenção", "OK", chave, true);
    }
    // Still ahead of the numbering, and after the model and key tests above.
    ChecagensGravacaoCabecalho();
    const QString danfe = texto("danfe");
    if (!danfe.isEmpty()) {
        // Filtering the digits and comparing finds any other character, spaces inside the key
        // included. A blank key skips both tests.
        if (SomenteNumeros(danfe) != danfe)
            Recusar(Nick() + ", a chave da nota só pode conter números.", "Atenção", "OK", chave, true);
        if (danfe.size() != 44)
            Recusar(Nick() + ", a chave da nota tem que ter 44 números.", "Atenção", "OK", chave, true);
    }
    const QString vendedor = texto("vendedor");
    // A name from either table is accepted, so a document that already bears a reseller's name can
    // still be saved.
    if (!vendedor.isEmpty() && !ExisteMovimento("select recno from vendedor where nome=" + Q(vendedor)) &&
        !ExisteMovimento("select recno from revenda where nome=" + Q(vendedor))) {
        selecionar("vendedor");
        Recusar(Nick() + " funcionário/vendedor não cadastrado !!!", "Operação Incorreta !!!", "ERRO",
                form.gradeCabecalho);
    }
    const QString natureza = texto("natureza");
    const bool naturezaVisivel = !form.colunaVisivel || form.colunaVisivel("natureza");
    if (naturezaVisivel && !natureza.isEmpty()) {
        if (!ExisteMovimento("select recno from natureza where codigo=" + Q(natureza))) {
            selecionar("natureza");
            Recusar(Nick() + ", Natureza da Operação não existe, verifique !!!", "Atenção", "ERRO",
                    form.gradeCabecalho);
        }
    } else if (QString("12306").contains(tipo) && !tipo.isEmpty() && !nf.isEmpty())
        Recusar(Nick() +
                    ", natureza da operação é obrigatório deve ser preenchido quando tiver nota fiscal "
                    "associada, " +
                    "verifique !!!",
                "Atenção", "ERRO", form.gradeCabecalho);
    // A note number without its date of issue is refused for every type of document.
    if (!nf.isEmpty() && f("emissao").isNull()) {
        selecionar("emissao");
        Recusar(
            Nick() +
                ", esta movimentação tem número de nota fiscal portanto é obrigatório definir a data de " +
                "emissão, verifique !!!",
            "Atenção", "ERRO", form.gradeCabecalho);
    }
    // The number comes from the shared counter: two workstations never draw the same one.
    if (texto("Numero").isEmpty()) {
        const TipoDocumento* t = TipoPorCaption(form.tipoNome);
        // A type unknown to the table, or one without a counter, saves without a number being
        // drawn here.
        if (t && !t->contador.isEmpty()) {
            QString numero;
            ProximoNumeroDocumento(texto("empresa"), t->contador, TabelaMovimento, {}, numero);
            // An empty answer means that the counter gave nothing; going on would store a document
            // without a number.
            if (numero.isEmpty())
                Recusar(Nick() + ", não foi possível obter o número do documento, operação abortada !!!",
                        "Atenção", "ERRO", form.gradeCabecalho);
            // Stays on the row even if a check below refuses, so saving again does not draw a
            // second number.
            f("Numero").setRaw(numero);
            GravarLog("Inclusão " + numero, "Inclusão de " + numero + " Fornecedor/Cliente=" +
                                                texto("cliente") + " Nota Fiscal=" + nf);
        }
    }
    // Checked on every save that carries a note number, with a search of its own.
    for (const char* modelo : {"55", "65"}) {
        if (texto("modelo") != modelo)
            continue;
        const QString recusa = NotaFiscalEmOutroDocumento(nf, modelo);
        if (!recusa.isEmpty()) {
            // Blanked so that the refused number does not stay on the row; the rest of the edit is
            // kept.
            f("nf").setRaw(QString());
            Recusar(recusa, "Atenção !!!", "ERRO", form.gradeCabecalho);
        }
    }
    const double total = f("total").asFloat();
    // Items without a company count as this document's too, and items of tipo 'R' do not.
    const double ipi =
        TextoParaValor(ValorMovimento("select coalesce(sum(vlipi),0) from " + TabelaDetalhe +
                                      " where tipo<>'R' and Numero=" + Q(texto("Numero")) +
                                      " and (empresa=" + Q(texto("empresa")) + " or empresa is null)"));
    // Recomputed on every save, as the total may have changed since the percentage was typed: a
    // total of 1100 with 100 of IPI at 5 percent gives 50.
    if (Venda.findField("vlcomissao"))
        f("vlcomissao").setAsFloat(f("comissao").asFloat() * (total - ipi) / 100);
    const QDate data = f("data").asDate();
    // Asks instead of refusing, since a document of another year may be right. Any answer but
    // "SIM" sets the date to null and sends the user back to it.
    if (data.isValid() && data.year() != HojeMovimento().year()) {
        OpcoesMensagem pergunta;
        pergunta.cor = Amarelo;
        if (MostrarMensagem(Nick() + ", o ano da data está diferente do ano atual. Confirma ?", "Responda-me",
                            "?", pergunta) != "SIM") {
            f("data").setRaw(std::nullopt);
            selecionar("data");
            Abort();
        }
    }
    // For these types frete works as a percentage and icmsfrete as the amount: 20 on a total of
    // 200 stores 10. Without a positive total that division is not possible, so the amount is
    // worked out from the percentage instead.
    if (form.tipoNome == "Ordem de Serviço" || form.tipoNome == "Adesão") {
        if (total > 0)
            f("frete").setAsFloat(f("icmsfrete").asFloat() * 100 / total);
        else
            f("icmsfrete").setAsFloat(Arredondar2(total * f("frete").asFloat() / 100));
    }
    // Taken now and kept, because the state changes once the row is written.
    const bool inserindo = Venda.state() == Dataset::State::Insert;
    if (inserindo) {
        // A new document has no former values. Some may be left from an edit that was given up,
        // and VendaGravado would compare this document with another one's.
        ClienteAnterior.clear();
        EmpresaAnterior.clear();
        VendedorAtual.clear();
        VendedorAnterior.clear();
        NfAnterior.clear();
    }
    // The limit is looked at again only when the total changed, so an edit of, say, the
    // observation is not stopped by it.
    if ((tipo == "0" || tipo == "6" || tipo == "1" || tipo == "D") && total != TotalAnterior) {
        // Taken from the stored items, not from the header's total.
        const double itens =
            TextoParaValor(ValorMovimento("select coalesce(sum(total),0) from " + TabelaDetalhe +
                                          " where tipo<>'R' and Numero=" + Q(texto("Numero")) +
                                          " and (empresa=" + Q(texto("empresa")) + " or empresa is null)"));
        // Over the limit the document goes back to what is stored: the item being typed and the
        // header's own changes are both given up.
        if (!VerificarLimiteCreditoCliente(texto("cliente"), itens)) {
            // An item in insert or edit must be given up first; in browse there is nothing to
            // cancel.
            if (Detalhe().state() != Dataset::State::Browse)
                Detalhe().cancel();
            Venda.cancel();
            PararNaGradeItens();
        }
    }
    // VendaAfterPost runs when the dataset is no longer in insert, so the mode travels in this
    // member.
    ModoGravacao = inserindo ? "incluir" : "alterar";
    // A list joined with the items (an item-level filter) still writes its header rows itself,
    // all its columns being the header table's; the new row is logged as such.
    if (inserindo && Venda.sql().contains("inner", Qt::CaseInsensitive))
        GravarLog("Inclusão de Movimento", "Incluído " + form.tipoNome + " Número=" + texto("Numero") +
                                               " empresa=" + texto("empresa"));
    // Set for this save alone; VendaAfterPost removes it.
    Venda.afterPost = [this](Dataset&) { VendaAfterPost(); };
}

void TEstoqueArq::VendaAfterPost()
{
    // A later write of the row must not start the cascade unless it went through VendaBeforePost
    // again.
    Venda.afterPost = nullptr;
    // Read after the write, when a new row has its recno.
    RecnoGravado = Venda.fieldByName("recno").asString();
    VendaGravado(ModoGravacao.isEmpty() ? "alterar" : ModoGravacao, RecnoGravado);
}

// Adds one more condition to a chain joined by " or ", so that the list can show the document even
// outside its filter. The limit rises by one each time, so the added row does not push another
// out.
void TEstoqueArq::IncluirNaLista(const QString& documento)
{
    DocumentosIncluidos =
        DocumentosIncluidos.isEmpty() ? documento : DocumentosIncluidos + " or " + documento;
    ++LimiteRegistros;
}

// Both members go back together: the limit counts the documents added on top of the initial 10.
void TEstoqueArq::EsquecerIncluidos()
{
    DocumentosIncluidos.clear();
    LimiteRegistros = 10;
}

// Works from the row as the server stored it, not from the dataset's fields, and compares it with
// the values kept before the edit. The instalments are corrected before those values are cleared,
// and reloaded once the corrections are written.
void TEstoqueArq::VendaGravado(const QString& modo, const QString& recno)
{
    const QStringList linha =
        LinhaMovimento("select recno,serie,nf,Vendedor,tipo,empresa,numero,cliente,data from " +
                       TabelaMovimento + " where recno=" + Q(recno));
    // No such row: nothing is carried over.
    if (linha.isEmpty())
        return;
    const QString serie = linha[1], nf = linha[2], vendedor = linha[3], tipo = linha[4], empresa = linha[5],
                  numero = linha[6], cliente = linha[7], data = linha[8];
    if (modo == "incluir")
        IncluirNaLista(TabelaMovimento + ".recno=" + Q(recno));
    // VendaAfterInsert offers this series on the next new document.
    UltimaSerieGravada = serie;
    // The number after the one just saved: "000123" gives 124, which VendaAfterInsert pads again
    // to 6 digits.
    if (serie == "D1")
        ProximaNotaD1 = QString::number(TextoParaInteiro(SomenteNumeros(nf)) + 1);
    if (form.status)
        form.status("Gravado");
    // The cash entries follow the seller only on an edit, and only for these types of document.
    if (VendedorAnterior != PrimeiraMaiuscula(vendedor) && (tipo == "0" || tipo == "1" || tipo == "6") &&
        modo == "alterar")
        ExecutarMovimento("update caixa set vendedor=" + Q(vendedor) + " where Empresa=" + Q(empresa) +
                          " and Documento like " + Q(numero + "%"));
    // A new document has no instalments to correct, and an empty SqlPagamentosAnterior says that
    // no edit went through VendaAfterEdit.
    if (modo == "alterar" && (nf != NfAnterior || cliente != ClienteAnterior || empresa != EmpresaAnterior) &&
        !SqlPagamentosAnterior.isEmpty()) {
        Dataset parcelas(ConexaoRede());
        // Searched under the former company: the instalments are still filed there until the loop
        // moves them.
        parcelas.setSql("select recno,documento,nf,cliente,empresa from recpag where documento like " +
                        Q(Venda.fieldByName("Numero").asString() + "%") +
                        " and empresa=" + Q(EmpresaAnterior));
        parcelas.open();
        for (parcelas.first(); !parcelas.eof(); parcelas.next()) {
            const QString parcela = parcelas.fieldByName("recno").asString();
            const QString documento = parcelas.fieldByName("documento").asString();
            // Takes four characters from "-F" on, which keep the instalment's place: "123-F01"
            // gives "-F01", and a note 000456 is then written as "000456-F01".
            const QString sufixo = documento.mid(documento.indexOf("-F"), 4);
            // The document's note decides, not the instalment's: a first note reaches instalments
            // that had none, and a note taken off leaves theirs.
            if (!nf.trimmed().isEmpty() && ConfigAtiva("movnotafiscalalterafinanceiro"))
                ExecutarMovimento("update recpag set documento=" + Q(numero + sufixo) + ",nf=" +
                                  Q(nf + sufixo) + ",DataHoraAtualizado=now() where recno=" + Q(parcela));
            // Compared row by row, so an instalment that already has the right customer is neither
            // logged nor written again.
            if (parcelas.fieldByName("cliente").asString() != cliente) {
                GravarLog("Alteração Cliente", "Alteração de Empresa [" + ClienteAnterior + "] para [" +
                                                   cliente + "] em " + numero);
                ExecutarMovimento("update recpag set cliente=" + Q(cliente) + ",operador=" + Q(Nick()) +
                                  ",DataHoraAtualizado=now() where recno=" + Q(parcela));
            }
            // Both tests are needed: the document changed company, and this instalment is not in
            // the new one yet.
            if (EmpresaAnterior != empresa && parcelas.fieldByName("empresa").asString() != empresa) {
                GravarLog("Alteração Empresa", "Alteração de Empresa [" + EmpresaAnterior + "] para [" +
                                                   empresa + "] em " + numero);
                ExecutarMovimento("update recpag set empresa=" + Q(empresa) + ",operador=" + Q(Nick()) +
                                  ",DataHoraAtualizado=now() where recno=" + Q(parcela));
            }
        }
    }
    // Emptied once used, so the next save corrects instalments only after another pass through
    // VendaAfterEdit.
    SqlPagamentosAnterior.clear();
    NfAnterior.clear();
    ClienteAnterior.clear();
    VendedorAnterior.clear();
    VendedorAtual.clear();
    // The items carry the document's date in a column of their own, so it is rewritten here for
    // the whole document.
    ExecutarMovimento("update " + TabelaDetalhe + " set Data=" + DataSql(data) +
                      " where Numero=" + Q(numero) + " and Empresa=" + Q(empresa));
    // The instalments come back in the order the user gave their grid.
    Debitos(form.ordemParcelas ? form.ordemParcelas() : QString());
    // A filtered list keeps the saved row (a new one is already among the documents added) and
    // is rebuilt on it once the save is stored (ListaGravada). The row's condition is looked for
    // whole: a bare recno "1" is found in "maquina='b1'".
    const QString item = TabelaMovimento + ".Recno=" + Q(recno);
    // Compared without regard to case, because the documents added are written with "recno" and
    // this condition with "Recno".
    if (!form.filtroLista.isEmpty() && !form.filtroLista.contains(item, Qt::CaseInsensitive)) {
        form.filtroLista += " or " + item;
        // A new document was already added near the top; adding it twice would raise the limit
        // twice.
        if (modo != "incluir" && !DocumentosIncluidos.contains(item, Qt::CaseInsensitive))
            IncluirNaLista(item);
        listaPendente_ = true;
    }
    if (TipoBox({"Venda Consignada", "Locação"}))
        CriaRelacaoDevolucaoConsignacao(empresa, numero);
    // Only this type of document has its costs recalculated after a save.
    if (tipo == "2")
        RecalcularCusto(empresa, numero, recno);
}

// Compares the item under edit with its stored row and refuses if a discount, the price or the
// quantity differs, once the document has instalments.
void TEstoqueArq::NaoAlteraComFinanceiro(Dataset& validado)
{
    Dataset& itens = Detalhe();
    // A new item is not compared, having no stored values; AntesIncluir is where its inclusion is
    // refused.
    if (!GuardaFinanceiroItem || !TemPagamentos() || itens.state() != Dataset::State::Edit)
        return;
    // The order of these columns must match the two arrays below, which are read with the same
    // index.
    const QStringList guardado =
        LinhaMovimento("select vldesconto,desconto,precovenda,qtde from " + TabelaDetalhe +
                       " where recno=" + Q(itens.fieldByName("recno").asString()));
    if (guardado.isEmpty())
        return;
    const char* colunas[] = {"vldesconto", "desconto", "precovenda", "qtde"};
    const char* palavras[] = {" valor do desconto ", " desconto ", " preço ", " quantidade "};
    for (int i = 0; i < 4; ++i) {
        // Compared as numbers, so the same value written with other decimals is no change.
        if (TextoParaValor(guardado[i]) != itens.fieldByName(colunas[i]).asFloat()) {
            // The header's surcharge is guarded by its items too: refused, the header's edit
            // ends and the item being typed stays as it is.
            validado.cancel();
            Recusar(Nick() + " não é possível alterar o valor do [" + palavras[i] + "] de um movimento " +
                        "que já tenha pagamentos associados a ela, para tal é necessário excluir todos os " +
                        "pagamentos referentes a [" + Venda.fieldByName("Numero").asString() +
                        "] no módulo financeiro.",
                    "Atenção", "ERRO", form.gradeItens);
        }
    }
}

// Checks the customer typed and takes from its registry the seller, price type and state. Credit
// comes first, then the block, then arrears, and the row is filled only after all three have
// passed.
void TEstoqueArq::VendaClienteValidate()
{
    auto f = [this](const char* nome) -> Field& { return Venda.fieldByName(nome); };
    // Where the type may not be altered, the customer can be set while the document is new but not
    // changed afterwards.
    if (!TipoAlterar && Venda.state() != Dataset::State::Insert) {
        Venda.cancel();
        Recusar(Nick() +
                    " você não tem direito a alterar esta tabela ou está tabela não pode ser alterada por " +
                    "imposições fiscais, operação Abortada !!!",
                "Operação Incorreta !!!", "OK", form.gradeCabecalho);
    }
    const QString cliente = f("cliente").asString().trimmed();
    if (cliente.isEmpty())
        return;
    // A quote may be for a name in clipot: it brings only its seller, and the checks below are
    // skipped because they read the cliente table.
    if (form.tipoNome == "Orçamento") {
        const QStringList prospecto =
            LinhaMovimento("select vendedor from clipot where fantasia=" + Q(cliente));
        if (!prospecto.isEmpty()) {
            VendedorAtual = PrimeiraMaiuscula(prospecto[0]);
            f("vendedor").setRaw(VendedorAtual);
            return;
        }
    }
    // For these types the partner goes through none of the credit or arrears checks.
    if (TipoBox({"Compra", "Compra Consignada", "Pedido para Fornecedor", "Devolução Venda Consignada",
                 "Entrada Interna", "Transferência Saída", "Transferência Entrada", "Devolução do Cliente",
                 "Consumo"}))
        return;
    // Another customer on the row must pass the checks afresh.
    if (cliente != ClienteValidado)
        ClienteLiberado = "F";
    // Stored before the checks, so the same customer validated again on this document keeps a
    // release already given.
    ClienteValidado = cliente;
    ChecarCreditoCliente(cliente);
    // The positions are used below: 0 state, 1 price, 2 limit, 3 zona, 4 seller, 5 historico, 6
    // company, 7 the customer's own days of tolerance.
    const QStringList linha = LinhaMovimento(
        "select Estado,preco,LimiteCredito,zona,vendedor,historico,empresa,diasbloqueio from cliente where "
        "fantasia=" +
        Q(cliente));
    // A name the registry does not hold has no state: the former customer's is not kept.
    EstadoParticipante = linha.isEmpty() ? QString() : linha[0];
    if (linha.isEmpty())
        return;
    TipoPrecoAtual = linha[1];
    // A negative limit in the registry marks the customer as blocked, whatever the balance; a
    // release does not lift this.
    if (TextoParaValor(linha[2]) < 0) {
        if (form.selecionarColunaCabecalho)
            form.selecionarColunaCabecalho("cliente");
        Recusar(Nick() + " Cliente bloqueado !!!", "Operação Incorreta !!!", "OK", form.gradeCabecalho);
    }
    ChecarAtrasoCliente(cliente, TextoParaInteiro(linha[7]));
    // The customer's zona is a suggestion for the object and does not replace one already typed.
    if (f("placa").asString().trimmed().isEmpty() && !linha[3].isEmpty())
        f("placa").setRaw(linha[3]);
    // The customer's own seller replaces the one on the row. VendedorAtual is set to the same
    // name, so VendaVENDEDORChange does not see a change that needs a right. The seller from the
    // settings serves only when neither the customer nor the row has one.
    if (!linha[4].trimmed().isEmpty()) {
        VendedorAtual = PrimeiraMaiuscula(linha[4]);
        f("vendedor").setRaw(VendedorAtual);
    } else if (f("vendedor").asString().trimmed().isEmpty()) {
        VendedorAtual.clear();
        f("vendedor").setRaw(Settings().text("VendaVendedor"));
    }
    if (TipoBox({"Venda", "Orçamento", "Pedido Cliente", "Desenvolvimento", "Locação", "Venda Consignada"})) {
        // Shown as a warning; the validation goes on.
        if (!linha[5].trimmed().isEmpty())
            MostrarMensagem(linha[5], "Atenção", "ERRO");
        const QString empresa = linha[6].trimmed();
        // Asked only when the customer belongs to another company than the document's, and the
        // change is left to the user.
        if (!empresa.isEmpty() && empresa != f("empresa").asString()) {
            OpcoesMensagem pergunta;
            pergunta.cor = Amarelo;
            if (MostrarMensagem(
                    Nick() + " deseja alterar a empresa para a empresa de cadastro do cliente que é [" +
                        empresa + "] ?",
                    "Atenção !!!", "?", pergunta) == "SIM")
                f("empresa").setRaw(empresa);
        }
    }
}

// The purchase's counterpart of VendaClienteValidate: the name must be in fornec, and there is no
// offer to register it nor any credit check.
void TEstoqueArq::CompraFornecedorValidate()
{
    const QString cliente = Venda.fieldByName("cliente").asString().trimmed();
    if (cliente.isEmpty())
        return;
    const QStringList linha = LinhaMovimento("select estado from fornec where fantasia=" + Q(cliente));
    if (linha.isEmpty()) {
        Venda.fieldByName("cliente").setRaw(QString());
        Recusar(Nick() + ", Fornecedor não cadastrado, Verifique !!!", "Atenção", "OK", form.gradeCabecalho);
    }
    // The row exists here, since the refusal above does not return; on an empty list this index
    // would be out of range.
    EstadoParticipante = linha[0];
    if (Venda.fieldByName("vendedor").asString().trimmed().isEmpty())
        Venda.fieldByName("vendedor").setRaw(Settings().text("CompraVendedor"));
}

// Reads the note number typed down to its digits. For models 55 and 65 a number used elsewhere is
// refused, while for the others the user may confirm the repetition.
void TEstoqueArq::VendaNFSetText(const QString& texto)
{
    Field& nf = Venda.fieldByName("nf");
    const QString digitos = SomenteNumeros(texto);
    // The note the row holds on the server: typed twice in one edit, the field's own value would
    // already be the first number typed, and the instalments would keep the stored one.
    if (Venda.state() != Dataset::State::Insert)
        NfAnterior = ValorMovimento("select nf from " + TabelaMovimento +
                                    " where recno=" + Q(Venda.fieldByName("recno").asString()));
    // Text without digits takes the note off the document. NfAnterior is filled by then, so
    // VendaGravado can tell that it was removed.
    if (digitos.isEmpty()) {
        nf.setRaw(QString());
        return;
    }
    // At least 6 digits, so "123" is stored as "000123" and compared in that form.
    const QString numero = NumeroNotaDigitado(digitos, 6);
    // Measured once the leading zeros are gone, so a long run of zeros before a short number is
    // accepted.
    if (numero.size() > LarguraNota)
        Recusar(Nick() + ", número da nota fiscal [" + numero + "] com mais de " +
                    QString::number(LarguraNota) + " dígitos, verifique !!!",
                "Atenção !!!", "ERRO", form.gradeCabecalho);
    const QString modelo = Venda.fieldByName("modelo").asString().trimmed();
    const QString tipo = Venda.fieldByName("tipo").asString();
    // The types ruled out here still go through the softer search below.
    if ((modelo == "55" || modelo == "65") && !(QString("2479BCFS").contains(tipo) && !tipo.isEmpty())) {
        const QString recusa = NotaFiscalEmOutroDocumento(numero, modelo);
        if (!recusa.isEmpty()) {
            nf.setRaw(QString());
            Recusar(recusa, "Atenção !!!", "ERRO", form.gradeCabecalho);
        }
        nf.setRaw(numero);
        return;
    }
    const QString empresa = Venda.fieldByName("empresa").asString();
    const QString recno = Venda.fieldByName("recno").asString();
    const QString meu = Venda.fieldByName("Numero").asString();
    // A note may have been used by a sale or by a service order, so both tables are searched
    // whichever one this document is in. The first hit asks the question and ends the search.
    for (const char* tabela : {"venda", "os"}) {
        const QStringList achado = LinhaMovimento(
            QString("select recno,numero from ") + tabela + " where empresa=" + Q(empresa) +
            " and nf=" + Q(numero) + " and recno<>" + Q(recno) + " and numero<>" + Q(meu) + " limit 1");
        if (!achado.isEmpty()) {
            OpcoesMensagem pergunta;
            pergunta.cor = Amarelo;
            if (MostrarMensagem(Nick() + ", número da nota fiscal já existe no documento [" + achado[1] +
                                    "], tem certeza que quer repetir ?",
                                "Atenção !!!", "?", pergunta) == "SIM") {
                nf.setRaw(numero);
            } else {
                // Not repeated: the number is typed again in its column.
                nf.setRaw(QString());
                if (form.selecionarColunaCabecalho)
                    form.selecionarColunaCabecalho("nf");
            }
            return;
        }
    }
    nf.setRaw(numero);
}

// Accepts only a registered seller who has not been dismissed. The other cases show a message and
// return without storing, so the row keeps its former seller.
void TEstoqueArq::VendaVendedorSetText(const QString& texto)
{
    Field& vendedor = Venda.fieldByName("vendedor");
    // The commission depends on the company as well as on the seller (ComissaoDoVendedor), so the
    // company has to be known first.
    if (Venda.fieldByName("empresa").asString().trimmed().isEmpty()) {
        MostrarMensagem(Nick() + " defina primeiro a Empresa !!!", "Atenção", "ERRO");
        return;
    }
    const QString nome = texto.trimmed();
    if (nome.isEmpty()) {
        vendedor.setRaw(QString());
        // Without a seller no percentage or amount of commission may remain.
        Venda.fieldByName("comissao").clear();
        Venda.fieldByName("vlcomissao").clear();
        return;
    }
    const QStringList funcionario = LinhaMovimento("select demissao from vendedor where nome=" + Q(nome));
    if (!funcionario.isEmpty()) {
        // Any date in demissao means that the employee has left.
        if (!funcionario[0].trimmed().isEmpty()) {
            MostrarMensagem(Nick() +
                                ", Funcionário/Vendedor foi demitido não será possível usar esse nome !!!",
                            "Atenção", "OK");
            return;
        }
        // Stored through the field and not raw, so the seller's rules run and the commission
        // follows.
        vendedor.setAsString(PrimeiraMaiuscula(nome));
        return;
    }
    // Found among the resellers the name gets its own message, but it is still not taken;
    // VendaBeforePost accepts such a name already on the row.
    if (ExisteMovimento("select recno from revenda where nome=" + Q(nome))) {
        MostrarMensagem(Nick() + ", Revenda descredenciada não será possível usar esse nome !!!", "Atenção",
                        "OK");
        return;
    }
    MostrarMensagem(Nick() + ", Funcionário/Vendedor não Cadastrado !!!", "Atenção", "OK");
}

// Asks for a release when the seller of an existing document is replaced by a user without the
// right for that type.
void TEstoqueArq::VendaVENDEDORChange()
{
    struct AlteracaoVendedor
    {
        const char* tipo;
        const char* direito;
        const char* titulo;
        const char* texto;
    };
    // One line for each type with a right of its own: the type, the right, the title of the
    // release and the text that goes with it. A type not listed changes its seller freely.
    static const AlteracaoVendedor alteracoes[] = {
        {"0", "osalterarvendedor", "Alteração vendedor O.S.",
         "Alteração de vendedor Ordem de serviço número:"},
        {"3", "orcamentoalterarvendedor", "Alteração vendedor Orçamento",
         "Alteração de vendedor Orçamento número:"},
        {"1", "vendaalterarvendedor", "Alteração vendedor venda", "Alteração de vendedor venda número:"},
        {"6", "pedidoalterarvendedor", "Alteração vendedor pedido", "Alteração de vendedor pedido número:"},
        {"D", "prepedidoalterarvendedor", "Alteração vendedor pré-pedido",
         "Alteração de vendedor pré-pedido número:"},
    };
    const QString novo = PrimeiraMaiuscula(Venda.fieldByName("vendedor").asString());
    const QString tipo = Venda.fieldByName("tipo").asString().trimmed();
    for (const AlteracaoVendedor& a : alteracoes) {
        if (tipo != QLatin1String(a.tipo))
            continue;
        const QString direito = QString::fromLatin1(a.direito);
        // The release is last in the chain, so its dialog opens only when the right is missing, a
        // former seller is known and the name really differs.
        if (!TemDireito(direito, false) && !VendedorAtual.trimmed().isEmpty() && novo != VendedorAtual &&
            !PedirLiberacaoMovimento(QString::fromUtf8(a.titulo), direito,
                                     QString::fromUtf8(a.texto) + Venda.fieldByName("Numero").asString())) {
            // The cancel restores the stored row and the edit opens it again, so the user stays in
            // the document; the other changes of that edit are lost too.
            Venda.cancel();
            Venda.edit();
            Abort();
        }
        break;
    }
    // The accepted name becomes the reference, so setting it again does not ask for another
    // release.
    VendedorAtual = novo;
}

// Sets the commission that goes with the seller, or clears it when there is none.
void TEstoqueArq::VendaVendedorValidate()
{
    if (!TipoAlterar && Venda.state() != Dataset::State::Insert) {
        Venda.cancel();
        Recusar(Nick() + " você não tem direito a alterar o vendedor/funcionário neste tipo de movimento, " +
                    "operação Abortada !!!",
                "Operação Incorreta !!!", "OK", form.gradeCabecalho);
    }
    const QString vendedor = Venda.fieldByName("vendedor").asString().trimmed();
    if (vendedor.isEmpty()) {
        Venda.fieldByName("comissao").clear();
        Venda.fieldByName("vlcomissao").clear();
        return;
    }
    // Stored through the field, so the rule of the percentage can bring the amount up to date.
    Venda.fieldByName("comissao").setAsFloat(ComissaoDoVendedor(vendedor));
}

// Takes the number out of the text ComissaoItem answers. For "[5(x)]" the bracket goes first,
// leaving "5(x)]", the cut at the parenthesis leaves "5", and the result is 5. For "[5]" the
// closing bracket is removed at the end.
double TEstoqueArq::ComissaoDoVendedor(const QString& vendedor)
{
    QString comissao = ComissaoItem(vendedor, {}, Venda.fieldByName("empresa").asString());
    if (comissao.contains("["))
        comissao = comissao.mid(1, 15);
    const int fim = comissao.indexOf('(');
    if (fim >= 0)
        comissao = comissao.left(fim);
    return TextoParaValor(comissao.remove('[').remove(']'));
}
