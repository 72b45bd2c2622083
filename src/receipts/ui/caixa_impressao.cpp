/*
 * Prints the cash desk's papers: sale notes, fast-food orders, change slips, credit vouchers and
 * acknowledgements of debt, and opens the drawer. A call reads the configuration, builds the lines
 * or the report for the chosen layout and sends them by one of four routes: raw printer job, memo
 * page, report or the direct port. The copy count is read once, in the constructor, while the
 * title and other settings are read again by the calls that need them. EstadoVariaveis().MemoApoio
 * is shared by the memo pages: ImprimirReconhecimentoDivida appends to it, so callers must set or
 * clear it first and print it afterwards.
 */
#include "receipts/ui/caixa_impressao.h"

#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/db/machine_tables.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"
#include "printing/ui/imprimir_memo.h"
#include "printing/ui/pre_imprime.h"
#include "printing/ui/printer_choice.h"
#include "printing/ui/report_dispatch.h"
#include "receipts/bobina_texto.h"
#include "receipts/config_caixa.h"
#include "receipts/documento_nota.h"
#include "receipts/documentos_caixa.h"
#include "receipts/nota_a4.h"
#include "receipts/nota_fast_food.h"
#include "receipts/termica_texto.h"
#include "receipts/texto_nota.h"

#include <QDateTime>
#include <QFile>

namespace {

// The parallel-port printer takes plain lines ended by CR LF, written to its device.
bool GravarNaPorta(const QString& porta, const QStringList& linhas)
{
    // Unbuffered, so that the count write returns is what the device took and not what was queued
    // in a buffer.
    QFile dispositivo(porta);
    if (!dispositivo.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        OpcoesMensagem opcoes;
        opcoes.cor = Vermelho;
        MostrarMensagem("Não foi possível abrir a porta da impressora " + porta + ": " +
                            dispositivo.errorString(),
                        "Atenção", "ERRO", opcoes);
        return false;
    }
    QByteArray bytes;
    for (const QString& l : linhas)
        bytes += CampoImpressora(l) + "\r\n";
    // The whole receipt goes in one write. A short count or −1 comes back as false, which makes
    // NotaVenda stop before the remaining copies.
    return dispositivo.write(bytes) == bytes.size();
}

} // namespace

// The first ImpressaoDos call opens the job on the shared PrintDos() printer and the last one
// closes it, with the two final flags swapped. Lines may only be written between them, and the
// result of the closing call is the result of the whole job.
bool ImprimirLinhasCru(const QList<QByteArray>& linhas)
{
    if (!ImpressaoDos("P", "", {}, false, {}, true, false))
        return false;
    TRAWPrinter& impressora = PrintDos();
    for (const QByteArray& linha : linhas)
        if (!impressora.WriteLine(linha)) {
            // A job cut short is dropped whole rather than printed in part.
            impressora.Abort();
            return false;
        }
    return ImpressaoDos("P", "", {}, false, {}, false, true);
}

// The same job on a printer given by name, through an object of its own, so the shared PrintDos()
// printer is left as it was. A blank name falls back to the shared one.
bool ImprimirLinhasCru(const QList<QByteArray>& linhas, const QString& impressora)
{
    if (impressora.trimmed().isEmpty())
        return ImprimirLinhasCru(linhas);
    TRAWPrinter destino;
    destino.PrinterName = impressora.trimmed();
    bool ok = destino.Open();
    // The first line that fails ends the loop, and Close is then skipped because `ok` is already
    // false. Abort therefore covers a failed open, a failed line and a failed close alike.
    for (qsizetype i = 0; ok && i < linhas.size(); ++i)
        ok = destino.WriteLine(linhas.at(i));
    ok = ok && destino.Close();
    if (!ok) {
        // A job cut short is dropped whole rather than printed in part.
        destino.Abort();
        AvisarFalhaImpressao(destino);
    }
    return ok;
}

// The copy count and the budget note are fixed here for the life of the object. A change to them
// in the settings is seen only by an object created afterwards.
TCaixaImpressao::TCaixaImpressao()
    : portaDireta(PrimeiroNaoVazio(Settings().text("PortaImpressoraDireta"), "/dev/lp0").trimmed())
{
    const ConfigNotaCaixa cfg = LerConfigNotaCaixa();
    obsOrcamento_ = cfg.obsOrcamento;
    copias_ = CopiasNotaVenda(cfg.vias);
}

// Chooses the layout, loads the document and runs the one branch that belongs to the layout. False
// means that nothing was printed or that a copy failed; copies sent before the failure stay
// printed. The A5 and A4 branches return true as soon as the report call comes back.
bool TCaixaImpressao::NotaVenda(const QString& tabelaCabecalho, const QString& tabelaItens,
                                const QString& empresa, const QString& numero, const QString& modo,
                                double troco, const QString& layoutSubstituto, const QString& tipoDocumento)
{
    const ConfigNotaCaixa cfg = LerConfigNotaCaixa();
    escolha_ = EscolherLayoutNotaVenda(cfg.caixaPapel, layoutSubstituto, tabelaCabecalho,
                                       cfg.caixaPapelOrdemServico);
    const QString consumidor = Settings().text("ImpressoraNotaConsumidor");
    // Done before any branch prints. With the setting empty the current printer choice is left
    // alone.
    if (!consumidor.isEmpty())
        EscolherImpressoraDos(consumidor, "Caixa", "laser");

    DocumentoNota doc = CarregarDocumentoNota(tabelaCabecalho, tabelaItens, empresa, numero);
    // Without a consumer identification the sale's customer becomes the checkout's, so the
    // layouts that print the checkout customer print the sale's. The checkout keeps it whatever
    // the layout, even one that prints nothing.
    if (doc.encontrado && doc.consumidorCpf.isEmpty() && doc.consumidorNome != doc.cliente) {
        // The document was loaded before this update, so the fields below are changed by hand to
        // match the row. When both names are already equal the block is skipped, and the checkout
        // customer's code stays as loaded.
        ExecutaSqlLocal("update cfbalcao" + CodigoMaquina + " set cliente=" + ColocarAspas(doc.cliente));
        doc.consumidorNome = doc.cliente;
        // The customer's code printed under the name is then the sale customer's too.
        doc.codigoConsumidor = doc.codigoCliente;
    }
    // Has to stay below the customer update, which would otherwise be lost for these two layouts.
    if (escolha_.layout == LayoutNota::Nenhum || escolha_.layout == LayoutNota::Bobina15)
        return false;
    const ContextoNota ctx = ContextoNotaCaixa(cfg, troco, momento);
    if (escolha_.layout == LayoutNota::TermicaBobina41) {
        // The title "Venda" is printed as it stands, and "recpag" limits the payments to the
        // receivables. The last argument asks for the 41-column form.
        for (int i = 0; i < copias_; ++i)
            if (!TermicaBobina48("Venda", doc, "recpag", {}, troco, true))
                return false;
        return true;
    }
    if (escolha_.layout == LayoutNota::Bematech4200DuasLinhas) {
        OpcoesTermica o;
        o.duasLinhas = true;
        o.formasComprovante = Settings().text("FormaPagamentoComprovante");
        o.omitirTrocas = Settings().flag("vendanotasimplesnaoimprimetroca");
        for (int i = 0; i < copias_; ++i) {
            bool reconhecimento = false;
            // The memo is assigned again for each copy because the acknowledgement below is
            // appended to it. Built once outside the loop, it would give the second copy the
            // acknowledgement twice.
            EstadoVariaveis().MemoApoio = LinhasTermica46(doc, ctx, o, reconhecimento);
            // The acknowledgement goes on the same page, after the receipt.
            if (reconhecimento)
                ImprimirReconhecimentoDivida(doc.numero, doc.cliente, {}, {}, {}, "Bematech - MP4200TH");
            // No list is passed, so the page is taken from MemoApoio, where the receipt and its
            // acknowledgement were put together. The other memo layouts pass their own list.
            if (!ImprimirMemo("BEMATECH - MP4200TH", 7))
                return false;
        }
        return true;
    }
    if (escolha_.layout == LayoutNota::EpsonT20) {
        // Always the cash-desk title, the checkout's amounts when no receivable exists.
        OpcoesTermica o;
        o.epsonT20 = true;
        // The function needs somewhere to put its answer, but nothing reads it here: no payment
        // forms are listed in the options, so no acknowledgement is asked for. The same lines can
        // then serve all the copies.
        bool semReconhecimento = false;
        const QStringList memo = LinhasTermica46(doc, ctx, o, semReconhecimento);
        for (int i = 0; i < copias_; ++i)
            if (!ImprimirMemo("Bematech - MP4200TH", 7, &memo))
                return false;
        return true;
    }
    if (escolha_.layout == LayoutNota::TermicaBobina48 || escolha_.layout == LayoutNota::Bematech4200) {
        // The two layouts share the printing and differ in title and payments. "Venda" is printed
        // literally with the receivables only, while "Caixa" is replaced in TermicaBobina48 by the
        // configured title, and its empty source lets the payments fall back to the checkout's
        // amounts.
        const bool venda = escolha_.layout == LayoutNota::TermicaBobina48;
        for (int i = 0; i < copias_; ++i)
            if (!TermicaBobina48(venda ? "Venda" : "Caixa", doc, venda ? "recpag" : "", {}, troco))
                return false;
        return true;
    }
    if (escolha_.layout == LayoutNota::Generica48Desc2Linhas ||
        escolha_.layout == LayoutNota::Termica48Desc2Linhas) {
        // Unlike TermicaBobina48, DescricaoDuasLinhas does not translate the title: "Caixa" is
        // printed literally on the generic layout. On the thermal one an empty tipoDocumento keeps
        // the title that came with the context.
        const bool generica = escolha_.layout == LayoutNota::Generica48Desc2Linhas;
        for (int i = 0; i < copias_; ++i)
            if (!DescricaoDuasLinhas(generica ? "Caixa" : tipoDocumento, doc, "recpag", generica, troco))
                return false;
        return true;
    }
    if (escolha_.layout == LayoutNota::PerfilMI) {
        const QString formas = Settings().text("FormaPagamentoComprovante");
        const QList<QByteArray> nota =
            LinhasPerfilMI(doc, ctx, formas, Settings().flag("vendanotasimplesnaoimprimetroca"));
        // Each copy is printed `vias` times. With 2 copies and 2 vias there are four prints, and
        // the pause message comes after the first and the third; with 1 via there is no pause at
        // all.
        const int vias = ViasPerfilMI(doc, formas);
        for (int i = 0; i < copias_; ++i)
            for (int via = 1; via <= vias; ++via) {
                if (via < vias) {
                    // The signed copy: the first print is torn off before the second starts.
                    if (!ImprimirCruPadrao(nota + QList<QByteArray>(10, ""), "Cupom"))
                        return false;
                    OpcoesMensagem opcoes;
                    opcoes.cor = Amarelo;
                    MostrarMensagem("Pausa para Retirar Documento !!!", "Atenção", "OK", opcoes);
                } else if (!ImprimirCruPadrao(nota, "Cupom")) {
                    return false;
                }
            }
        return true;
    }
    if (escolha_.layout == LayoutNota::Cartao) {
        const QStringList memo = LinhasBobinaCartao(doc, ctx);
        for (int i = 0; i < copias_; ++i)
            if (!ImprimirMemo("cartaocredito", 7, &memo))
                return false;
        return true;
    }
    // The copy count is handed to the report call instead of being looped over here. It takes the
    // table names and the number rather than `doc`.
    if (escolha_.layout == LayoutNota::FastReportOrdemServico ||
        escolha_.layout == LayoutNota::FastReportVenda)
        return BalcaoFastReportImp(
            escolha_.layout == LayoutNota::FastReportVenda ? "Venda" : "Ordem de serviço", tabelaCabecalho,
            tabelaItens, empresa, numero, "recpag", {}, troco, copias_);
    if (escolha_.layout == LayoutNota::A5) {
        // One call prints the report with the caller's `modo`; copias_ is not used on this layout.
        report::Report r = RelatorioNotaA5(MontarNotaA5Venda(tabelaCabecalho, tabelaItens, empresa, numero,
                                                             TituloDocumentoCaixa(tabelaCabecalho), momento));
        ImprimirRelatorioQR(nullptr, r, {}, {}, {}, modo);
        return true;
    }
    if (escolha_.layout == LayoutNota::A4) {
        ImprimirNotaA4(tabelaCabecalho, tabelaItens, empresa, numero);
        return true;
    }
    if (escolha_.layout == LayoutNota::BobinaDiretoImpressora) {
        // These are text lines, not bytes: GravarNaPorta encodes them and adds the line ends.
        const QStringList texto = LinhasBobinaDireta(doc, ctx);
        for (int i = 0; i < copias_; ++i)
            if (!GravarNaPorta(portaDireta, texto))
                return false;
        return true;
    }
    // A case below either fills `linhas` and breaks, to be printed by the loop at the end through
    // ImprimirLinhasCru, or prints through ImprimirCruPadrao and returns. A new case must do one
    // or the other; breaking with `linhas` still empty would send jobs without any text.
    QList<QByteArray> linhas;
    switch (escolha_.layout) {
    case LayoutNota::Bobina7:
        linhas = LinhasBobina7cm(doc, ctx);
        break;
    case LayoutNota::Bobina:
        linhas = LinhasBobinaMargem(doc, ctx);
        break;
    case LayoutNota::Bobina12:
        linhas = LinhasBobina12cm(doc, ctx);
        break;
    case LayoutNota::Bobina16:
        for (int i = 0; i < copias_; ++i)
            if (!ImprimirCruPadrao(LinhasBobina16(doc, ctx), "Cupom"))
                return false;
        return true;
    case LayoutNota::CartaRapido:
        for (int i = 0; i < copias_; ++i)
            if (!ImprimirCruPadrao(LinhasCartaRapido(doc, ctx, obsOrcamento_), "Cupom"))
                return false;
        return true;
    case LayoutNota::CartaRapidoComprimida:
        for (int i = 0; i < copias_; ++i)
            if (!ImprimirCruPadrao(
                    LinhasCartaRapidoComprimida(doc, ctx, ConfigLocalAtiva("imprimeassinaturaclientecaixa")),
                    "Cupom"))
                return false;
        return true;
    case LayoutNota::Bobina10: {
        // Must run before the lines are built: it works on `doc` itself, which LinhasBobina10cm
        // then reads.
        LerLocalizacoesItens(doc);
        const QList<QByteArray> nota = LinhasBobina10cm(doc, ctx);
        for (int i = 0; i < copias_; ++i)
            if (!ImprimirCruPadrao(nota, "Cupom"))
                return false;
        return true;
    }
    case LayoutNota::PerfilTermica:
        // The whole note goes to the spooler as one job, so the old per-line pauses for the
        // printer's buffer have nothing to wait for.
        for (int i = 0; i < copias_; ++i)
            if (!ImprimirCruPadrao(
                    LinhasPerfilTermica(doc, ctx, Settings().flag("vendanotasimplesnaoimprimetroca")),
                    "Cupom"))
                return false;
        return true;
    case LayoutNota::PerfilCI:
        // The profile writes to the raw printer itself, without the job's opening line.
        for (int i = 0; i < copias_; ++i)
            if (!ImprimirCruPadrao(
                    LinhasPerfilCI(doc, ctx, Settings().flag("vendanotasimplesnaoimprimetroca")), "Cupom"))
                return false;
        return true;
    default:
        // Every layout above has its own branch: nothing is left to print here.
        return false;
    }
    for (int i = 0; i < copias_; ++i)
        if (!ImprimirLinhasCru(linhas))
            return false;
    return true;
}

// Checks the model, loads the order and prints by one of three routes: the template for "Térmica
// Fast", a 41-column memo for the listed thermal models, or 48-column raw lines for "Genérica".
bool TCaixaImpressao::NotaFastFood(const QString& numero, const QString& modelo, bool senhaAleatoria,
                                   int copias, double troco, double total, double contraVale)
{
    static const QString termicas = "EPSON TM-T20,EPSON TM-T81,Bematech - MP4000TH,Bematech - MP2100TH,"
                                    "Bematech - MP20MI,Bematech - MP4200TH,Bematech - MP2500TH";
    // An empty model would be "inside" every list: it names no printer, so nothing prints.
    const bool termica = !modelo.isEmpty() && termicas.contains(modelo);
    // `termicas` is one string, so the test above looks for the model's text within it, upper and
    // lower case included. A model added to the list must be spelled as the callers pass it.
    if (!termica && modelo != "Térmica Fast" && modelo != "Genérica")
        return false;
    // Leaves before the order is read and the number drawn, so senha_ keeps the value of the
    // previous call.
    if (copias <= 0)
        return false;
    const ConfigNotaCaixa cfg = LerConfigNotaCaixa();
    const PedidoFastFood pedido = CarregarPedidoFastFood(EmpresaPadrao, numero);
    // Worked out once, before the copies are built. Inside the loops a random number could differ
    // from one copy to the next, and from the one kept in senha_.
    senha_ = SenhaFastFood(numero, senhaAleatoria);
    ValoresFastFood v;
    v.senha = senha_;
    v.total = total;
    v.troco = troco;
    v.contraVale = contraVale;
    v.linhasTopo = LinhasGourmet("gourmetqtdelinhastopo");
    v.linhasRodape = LinhasGourmet("gourmetqtdelinhasRodape");
    const ContextoNota ctx = ContextoNotaCaixa(cfg, troco, momento);
    if (modelo == "Térmica Fast")
        return NotaFastFoodTemplate(pedido, ctx, numero, copias, total, contraVale);
    if (termica) {
        // All the copies are joined in one memo and go out as a single page job: 2 copies put the
        // order's lines in it twice. The raw route below does the same with one raw job.
        QStringList memo;
        for (int i = 0; i < copias; ++i)
            memo += LinhasFastFood41(pedido, ctx, v);
        return ImprimirMemo(modelo, 8, &memo);
    }
    QList<QByteArray> linhas;
    for (int i = 0; i < copias; ++i)
        linhas += LinhasFastFood48(pedido, ctx, v);
    return ImprimirLinhasCru(linhas);
}

// Used by NotaVenda for the A4 layout. Several copies go out in one report call with mode "P";
// otherwise a single one is made with "V".
void TCaixaImpressao::ImprimirNotaA4(const QString& tabelaCabecalho, const QString& tabelaItens,
                                     const QString& empresa, const QString& numero)
{
    const QString titulo = TituloDocumentoCaixa(tabelaCabecalho);
    report::Report r = RelatorioCaixaSimplesA4(
        MontarNotaA4Venda(tabelaCabecalho, tabelaItens, empresa, numero, titulo, momento));
    if (copias_ > 1)
        ImprimirRelatorioFortes(nullptr, r, "N", "P", copias_);
    else
        ImprimirRelatorioFortes(nullptr, r, "N", "V", 1);
}

// The queries come ready from the caller instead of table names. The caller's `modo` counts only
// when `copias` is 1 or less: with 2 or more it is ignored and "P" is used.
void TCaixaImpressao::ImpNotaExpedicao(const QString& sqlCabecalho, const QString& sqlItens,
                                       const QString& modo, double volumes, int copias,
                                       const QString& numeroMostrar, const QString& tipoNota)
{
    report::Report r = RelatorioCaixaSimplesA4(
        MontarNotaExpedicao(sqlCabecalho, sqlItens, volumes, numeroMostrar, tipoNota, momento));
    if (copias > 1)
        ImprimirRelatorioFortes(nullptr, r, "N", "P", copias);
    else
        ImprimirRelatorioFortes(nullptr, r, "N", modo, 1);
}

bool TCaixaImpressao::ImprimirTroco(const QString& valor)
{
    // The context gets a change of 0 because the amount reaches the slip as the text in `valor`.
    return ImprimirCruPadrao(LinhasTroco(ContextoNotaCaixa(LerConfigNotaCaixa(), 0, momento), valor),
                             "Troco");
}

// Records the voucher in the cash desk first and prints it second, so no paper goes out without
// its entry. A false result can come from either step: when it is the printing that failed, the
// entry has already been written.
bool TCaixaImpressao::ImprimirContraVale(const QString& layout, const QString& impressora,
                                         const QString& numeroVenda, const QString& valor,
                                         const QString& cliente, const QString& vendedor,
                                         const QString& numeroDocumento)
{
    LancamentoContraVale l;
    l.empresa = Settings().text("EmpresaLocal");
    l.cliente = cliente;
    l.maquina = CodigoMaquina;
    l.numeroDocumento = numeroDocumento;
    l.numeroVenda = numeroVenda;
    l.vendedor = vendedor;
    l.operador = NomeUsuario;
    l.valor = TextoParaValor(valor);
    l.momento = momento;
    if (!GravarContraVale(l)) {
        OpcoesMensagem opcoes;
        opcoes.cor = Vermelho;
        MostrarMensagem("O contra vale não foi gravado no caixa e não será impresso.", "Atenção", "ERRO",
                        opcoes);
        return false;
    }
    // An unknown printer name is not an error: the selection is skipped and the voucher goes to
    // the printer already chosen.
    if (ExisteImpressora(impressora, "N", "Impressora"))
        SelecionarImpressora(impressora, -1);
    ValeCaixa v;
    v.numeroVenda = numeroVenda;
    v.operador = NomeUsuario;
    // Taken from the recorded entry and not converted from the text again, so the paper and the
    // cash desk show the same amount.
    v.valor = l.valor;
    v.linhasTopo = LinhasGourmet("gourmetqtdelinhastopo");
    v.linhasRodape = LinhasGourmet("gourmetqtdelinhasRodape");
    const ContextoNota ctx = ContextoNotaCaixa(LerConfigNotaCaixa(), 0, momento);
    // The layout decides the route: a 31-column memo for the thermal ones, 48-column raw lines for
    // the rest.
    if (LayoutTermicoCaixa(layout)) {
        const QStringList memo = LinhasContraVale31(ctx, v);
        return ImprimirMemo(layout, 10, &memo);
    }
    return ImprimirLinhasCru(LinhasContraVale48(ctx, v));
}

// Does one of two different things. For the page layouts listed below it prints nothing: it
// appends the text to MemoApoio and the caller prints it. For "BEMATECH - MP20MI" it prints at
// once. Any other name does nothing, and no result tells the caller.
void TCaixaImpressao::ImprimirReconhecimentoDivida(const QString& numero, const QString& cliente,
                                                   const QString& vencimento, const QString& valor,
                                                   const QString& creditoRestante, const QString& layout)
{
    const auto [codigo, atividade] = CodigoAtividadeCliente(cliente);
    static const QStringList paginas{"Térmica 48 colunas descrição em 2 linhas",
                                     "Genérica 48 colunas descrição em 2 linhas", "EPSON TM-T20",
                                     "Bematech - MP4200TH"};
    // The match is exact, case included: "BEMATECH - MP4200TH", which NotaVenda passes to
    // ImprimirMemo, would not be found here. The due date, amount and remaining credit are not
    // used on this path, which is why the callers in this class pass them empty.
    if (paginas.contains(layout)) {
        EstadoVariaveis().MemoApoio += LinhasReconhecimentoDivida(
            numero, cliente, codigo, atividade, ContextoNotaCaixa(LerConfigNotaCaixa(), 0, momento));
    } else if (layout == "BEMATECH - MP20MI") {
        ImprimirCruPadrao(LinhasReconhecimentoDividaMI(numero, cliente, vencimento, TextoParaValor(valor),
                                                       creditoRestante, codigo, atividade),
                          "Reconhecimento de divida");
    }
}

// Prints one receipt and, when a listed payment form asks for it, the acknowledgement as a second
// page. NotaVenda calls it once per copy, so each copy brings its own acknowledgement.
bool TCaixaImpressao::TermicaBobina48(const QString& titulo, const DocumentoNota& doc,
                                      const QString& fontePagamentos, const QString& observacoes,
                                      double troco, bool quarentaUma)
{
    const ConfigNotaCaixa cfg = LerConfigNotaCaixa();
    ContextoNota ctx = ContextoNotaCaixa(cfg, troco, momento);
    // "caixa" and "balcao" are keys, matched in any case and replaced by the configured titles.
    // Any other text, such as "Venda", is itself the title.
    if (titulo.compare("caixa", Qt::CaseInsensitive) == 0)
        ctx.titulo = cfg.tituloCaixa;
    else if (titulo.compare("balcao", Qt::CaseInsensitive) == 0)
        ctx.titulo = SemControles(cfg.tituloBalcao);
    else
        ctx.titulo = titulo;
    OpcoesTermica o;
    o.fontePagamentos = fontePagamentos;
    o.observacoes = observacoes;
    o.formasComprovante = Settings().text("FormaPagamentoComprovante");
    o.omitirTrocas = Settings().flag("vendanotasimplesnaoimprimetroca");
    o.quarentaUma = quarentaUma;
    bool reconhecimento = false;
    const QStringList memo = LinhasTermica46(doc, ctx, o, reconhecimento);
    if (!ImprimirMemo("Bematech - MP4200TH", quarentaUma ? 8 : 7, &memo))
        return false;
    // From here on the receipt is already on paper. A failure on the second page still returns
    // false and stops the copies that remain.
    if (!reconhecimento)
        return true;
    // The signed acknowledgement of debt follows as a page of its own.
    EstadoVariaveis().MemoApoio.clear();
    ImprimirReconhecimentoDivida(doc.numero, doc.cliente, {}, {}, {}, "Bematech - MP4200TH");
    return ImprimirMemo("Bematech - MP4200TH", 7);
}

// Keeps the receipt in two forms: `linhas` as bytes for the generic printer and `memo` as text for
// the thermal page. Whatever is added to one must be added to the other.
bool TCaixaImpressao::DescricaoDuasLinhas(const QString& titulo, const DocumentoNota& doc,
                                          const QString& fontePagamentos, bool generica, double troco)
{
    const ConfigNotaCaixa cfg = LerConfigNotaCaixa();
    ContextoNota ctx = ContextoNotaCaixa(cfg, troco, momento);
    if (!titulo.isEmpty())
        ctx.titulo = SemControles(titulo);
    OpcoesTermica o;
    o.fontePagamentos = fontePagamentos;
    o.formasComprovante = Settings().text("FormaPagamentoComprovante");
    bool reconhecimento = false;
    QList<QByteArray> linhas = LinhasDescricaoDuasLinhas(doc, ctx, o, generica, reconhecimento);
    QStringList memo;
    for (const QByteArray& l : linhas)
        memo << QString::fromLatin1(l);
    // A listed form: the acknowledgement of debt follows the receipt on the same page, and the
    // page prints twice, one copy signed for the shop and one for the customer.
    if (reconhecimento) {
        EstadoVariaveis().MemoApoio.clear();
        ImprimirReconhecimentoDivida(doc.numero, doc.cliente, {}, {}, {},
                                     generica ? "Genérica 48 colunas descrição em 2 linhas"
                                              : "Térmica 48 colunas descrição em 2 linhas");
        for (const QString& l : EstadoVariaveis().MemoApoio) {
            // The acknowledgement arrives as text, so it is encoded for the raw printer here,
            // while the memo takes it unchanged.
            linhas << CampoImpressora(l);
            memo << l;
        }
    }
    // This doubling is on top of the caller's loop: 2 copies of a sale that needs the
    // acknowledgement come to four prints.
    for (int via = 0; via < (reconhecimento ? 2 : 1); ++via) {
        // The generic printer takes the lines as they are, its DC2 included.
        const bool ok =
            generica ? ImprimirCruPadrao(linhas, "Cupom") : ImprimirMemo("Bematech - MP4200TH", 7, &memo);
        if (!ok)
            return false;
    }
    return true;
}

bool TCaixaImpressao::AbrirGavetaEpsonRede()
{
    // The length is given because the third byte is zero: built from the literal alone, the array
    // would end there with two bytes.
    return ImprimirCruPadrao({QByteArray("\x1b\x70\x00\x0a\x64", 5)}, "Gaveta");
}

// Takes the layout name to decide how the drawer is reached. Neither path reports a result.
void TCaixaImpressao::AbrirGavetaNaoFiscal(const QString& layout)
{
    // The name is upper-cased first, so "Epson" in any case matches. The command goes out twice,
    // as two separate jobs.
    if (MaiusculasSql(layout).contains("EPSON")) {
        AbrirGavetaEpsonRede();
        AbrirGavetaEpsonRede();
        return;
    }
    // A list with one empty line, not an empty list: no drawer bytes are sent on this path, only a
    // memo page without text.
    const QStringList vazia{QString()};
    ImprimirMemo("Bematech - MP4200TH", 7, &vazia);
}

// False means that the setting is off, and then nothing is logged or sent. True means that the
// opening was requested, not that the drawer moved.
bool AbrirGavetaCaixa()
{
    if (!Settings().flag("GavetaNaoFiscal"))
        return false;
    // Logged before the command is sent, so the entry is there even if the printer fails.
    GravarLog("Gaveta de dinheiro Aberta", " Caixa = " + CodigoMaquina + " Operador=" + NomeUsuario);
    TCaixaImpressao().AbrirGavetaNaoFiscal(LerConfigNotaCaixa().caixaPapel);
    return true;
}
