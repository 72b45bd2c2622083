/*
 * Turns a layout name chosen on the documents screen into the printing of the current document. A
 * fixed table maps names to routines; SigaImprimir looks the name up there, then hands the same
 * context, with its open sale, item and receivable datasets, to the matching layout function, to
 * the cash desk or to a callback of the screen. A name the table lacks is looked up among the
 * shop's own templates. The rest prepares what the screen shows beforehand, the layout list,
 * contact and printed title, and the plain-text layouts at the end read the document, compose its
 * lines and send them.
 */
#include "documents/print/despacho_impressao.h"
#include "documents/print/fatura_pre_impressa.h"

#include "core/config/settings.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/documents/catalogo_impressao.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/sessao.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "documents/estoque_arq.h"
#include "documents/print/layouts_movimento.h"
#include "documents/print/texto_movimento.h"
#include "documents/tipos_documento.h"
#include "finance/ui/compromisso_deposito.h"
#include "receipts/ui/caixa_impressao.h"

#include <QCollator>
#include <QRegularExpression>

namespace {

using R = RotinaImpressao;

// The layout names and what each runs, tested in this order.
struct LinhaDespacho
{
    // Compared as whole strings, accents and case included. The ContratoKav row leaves it empty
    // because DestinoDoLayout tests that row by substring instead.
    QStringList nomes;
    R rotina;
    // Filled only in the rows that run R::Modelo; elsewhere the empty default becomes an empty
    // template name.
    const char* modelo = "";
};
const std::vector<LinhaDespacho>& TabelaDespacho()
{
    // Built once, on the first call. The first matching row wins, so an exact name that holds
    // "KAV" has to stand above the ContratoKav row, or that row would take it.
    static const std::vector<LinhaDespacho> tabela = {
        {{"Listagem de Produtos por data e cliente"}, R::ListagemProdutos},
        {{"Compromisso de depósito"}, R::CompromissoDeposito},
        {{"Nota Simples A4 Produto x Serviço"}, R::Modelo, "notaprodserva4_4.fr3"},
        {{"Nota Simples matricial"}, R::Modelo, "movimentoimpressoramatricial.fr3"},
        {{"Nota Simples fr3"}, R::Modelo, "movimentonotasimplesa404062020.fr3"},
        {{"Nota A4 com total de caixas fr3"}, R::Modelo, "movimentoa4caixa09062020.fr3"},
        {{"Orçamento fr3"}, R::Modelo, "movimentoa4.fr3"},
        {{}, R::ContratoKav}, // any name holding "KAV"
        {{"Nota Expedição"}, R::NotaExpedicao},
        {{"Nota Custódia"}, R::NotaCustodia},
        {{"Nota de Locação"}, R::NotaLocacao},
        {{"Contrato"}, R::Contrato},
        {{"Nota Simples A4 com Unidade Relacionada"}, R::UnidadeRelacionada},
        {{"Nota Simples A5", "Nota Simples A5 sem Preço"}, R::NotaA5},
        {{"Nota Simples A5 Letter"}, R::NotaA5Letter},
        {{"Modelo Novo"}, R::ModeloNovo},
        {{"Nota Simples A4", "Nota Simples A4 sem Preços", "Nota Simples A4 sem Código de Fábrica",
          "Nota Simples A4 com Localização", "Nota Simples A4 com Localização Preço Venda", "Nota Simples Carta",
          "Nota Simples A4 sem Preço nos Itens", "Nota Simples Formulário Customizado",
          "Nota Simples A4 Preço de Custo", "Nota Simples A4 Restante da Venda",
          "Nota Simples sem Preço Formulário Customizado", "Carta / A4 com Dolar"},
         R::NotaA4},
        {{"Carta Rápida Comprimida"}, R::CartaRapidaComprimida},
        {{"Fatura Pré Impressa"}, R::FaturaPreImpressa},
        {{"Fatura Completa"}, R::FaturaCompleta},
        {{"Recibo"}, R::Recibo},
        {{"Etiqueta"}, R::Etiqueta},
        {{"Bobina 12 cm"}, R::Bobina12},
        {{"Bobina 10 cm"}, R::Bobina10},
        {{"Térmica 48 colunas descrição em 2 linhas", "Genérica 48 colunas descrição em 2 linhas"},
         R::CaixaNotaVenda},
        {{"Bobina Térmica 48 colunas"}, R::CaixaTermica48},
        {{"Bobina Térmica 41 colunas"}, R::CaixaTermica41},
        {{"Bobina comprovante de serviço"}, R::ComprovanteServico},
        {{"Carta Rapido"}, R::CartaRapido},
        {{"Nota Simples A4 com Imagem"}, R::NotaA4Foto},
        {{"Boleto Bancário"}, R::Boleto},
    };
    return tabela;
}

// Indexed by the integer value of RotinaImpressao, so the entries follow the enum's order one for
// one. A routine inserted in the enum needs its name at the same position here, or the names after
// it shift and the end of the array is overrun.
const char* const NomesRotinas[] = {
    "ListagemProdutos", "ImprimirCompromissoDeposito", "Modelo", "ContratoKav", "NotaExpedicao",
    "NotaCustodia", "NotaA4Locacao", "ImprimirContrato3", "NotaA4UnidadeRelacionada", "NotaA5",
    "NotaA5Letter", "GerarOrcamentoModeloNovo", "NotaA4", "CartaRapidaComprimida", "BtFaturaClick",
    "FaturaCompleta", "Recibo", "MontaEtiqueta", "Bobina12", "Bobina10", "NotaVenda",
    "TermicaBobina4200_48col_7pixs", "TermicaBobina4200_41col_8pixs", "BobinaComprovanteServico",
    "CartaRapido", "NotaA4Foto", "BtBoletoClick", "Personalizado",
};

QString Campo(TEstoqueArq& arq, const char* nome) { return TextoCampo(arq.Venda, nome); }

// The supplier types whose contact is the supplier's.
bool TipoComFornecedor(const QString& tipo)
{
    static const QStringList tipos = {"Compra",          "Pedido para Fornecedor", "Frete / Remessa",
                                      "Entrada Interna", "Transferência Entrada",  "Devolução para Fornecedor"};
    return tipos.contains(tipo);
}

// The expedition and custody notes, on the cash desk's expedition layout. The sale that refers
// to an expedition document keeps its number in `placa`.
void NotaExpedicaoCustodia(ImpressaoMovimento& ctx, bool custodia)
{
    TEstoqueArq& arq = *ctx.arq;
    const QString empresa = Campo(arq, "empresa"), numero = Campo(arq, "Numero");
    // Empty when no sale of the same company carries this document's number. The expedition note
    // prints all the same, while the custody note needs the sale.
    const QString venda = BuscarCampo2("venda", ConexaoRede(), "empresa;placa", empresa + ";" + numero, "numero");
    Dataset& itens = arq.Detalhe();
    if (!custodia) {
        Dataset soma(ConexaoRede());
        // The total comes from the database, not from the open items, so their cursor stays where
        // it was. Items without a company count as the document's own, and those of type 'R' stay
        // out of the sum.
        soma.setSql("select sum(qtde) from " + arq.TabelaDetalhe + " where numero=" + ColocarAspas(numero) +
                    " and (empresa=" + ColocarAspas(empresa) + " or empresa is null) and tipo<>'R'");
        soma.open();
        const double qtde = soma.isEmpty() ? 0 : soma.field(0).asFloat();
        TCaixaImpressao().ImpNotaExpedicao(arq.Venda.sql(), itens.sql(), "V", qtde, 1, venda, {});
        return;
    }
    // Custody compares what was ordered with what was delivered, which the items hold in
    // `LucroPresumido`. With items of 10 and 5 and deliveries of 10 and 2 the sums are 15 and 12,
    // so the note goes on; with 15 and 15 it is refused.
    double qtde = 0, entregue = 0;
    for (itens.first(); !itens.eof(); itens.next()) {
        qtde += itens.fieldByName("Qtde").asFloat();
        entregue += itens.fieldByName("LucroPresumido").asFloat();
    }
    // The loop leaves the shared item dataset at its end; it goes back to the first row before the
    // message or the note.
    itens.first();
    // Quantities are kept with four decimals: the two sums are compared at that precision, so
    // that 0,1 + 0,2 delivered as 0,3 counts as all delivered.
    if (qRound64(qtde * 10000) == qRound64(entregue * 10000)) {
        OpcoesMensagem opcoes;
        opcoes.cor = Vermelho;
        MostrarMensagem(NomeUsuario + ", todos os itens já foram entregues não é possível imprimir nota de custódia !!!",
                        "Atenção", "ERRO", opcoes);
        return;
    }
    // Without a referring sale the custody note ends here silently, with no message.
    if (!venda.isEmpty())
        TCaixaImpressao().ImpNotaExpedicao(arq.Venda.sql(), itens.sql(), "V", entregue, 1, venda, "Custódia");
}

// The receipt is only for a registered party: the supplier of a consigned purchase, the customer
// of every other type.
bool ParteCadastradaRecibo(ImpressaoMovimento& ctx)
{
    // The document holds the party by its `fantasia`, so looking that same name up and getting it
    // back proves that the record exists.
    const QString cliente = Campo(*ctx.arq, "cliente");
    const bool fornecedor = ctx.tipoNome == "Compra Consignada";
    if (!BuscarCampo(fornecedor ? "fornec" : "cliente", ConexaoRede(), "fantasia", cliente, "fantasia").isEmpty())
        return true;
    // The cursor is put on the customer column before the message appears, so the user can search
    // as soon as it closes. The callback is optional.
    if (ctx.focarCliente)
        ctx.focarCliente();
    const QString texto =
        fornecedor ? NomeUsuario + ", Fornecedor não cadastrado, use F3 para pesquisar fornecedor. " +
                         "É necessário que o fornecedor esteja cadastrado para emissão do recibo."
                   : NomeUsuario + " cliente não cadastrado, use F3 para pesquisar clientes. " +
                         "É necessário que o cliente esteja cadastrado para emissão do recibo.";
    MostrarMensagem(texto, "Atenção", "OK");
    return false;
}

// The cash desk reads the document again by table, company and number rather than from the open
// datasets. SigaImprimir sends four routines here; the default branch serves ComprovanteServico,
// so a new cash-desk routine needs a case of its own or it would print as a service receipt.
void CaixaImpressao(ImpressaoMovimento& ctx, R rotina, const QString& layout)
{
    TEstoqueArq& arq = *ctx.arq;
    const QString empresa = Campo(arq, "empresa"), numero = Campo(arq, "Numero");
    TCaixaImpressao caixa;
    switch (rotina) {
    case R::CaixaNotaVenda:
        caixa.NotaVenda(arq.TabelaMovimento, arq.TabelaDetalhe, empresa, numero, "P", 0, layout,
                        ctx.tipoNome);
        break;
    case R::CaixaTermica48:
    case R::CaixaTermica41:
        // One method serves both thermal widths; the last argument is true for the 41-column roll
        // and false for the 48-column one.
        caixa.TermicaBobina48(ctx.tipoNome,
                              CarregarDocumentoNota(arq.TabelaMovimento, arq.TabelaDetalhe, empresa, numero),
                              "recpag", {}, 0, rotina == R::CaixaTermica41);
        break;
    default:
        // The order here is number, then company, the reverse of the two calls above. Both are
        // strings, so the compiler would not notice a swap.
        caixa.BobinaComprovanteServico(numero, empresa);
        break;
    }
}

} // namespace

// "Nota Simples fr3" gives R::Modelo with its .fr3 file; "KAV contrato" matches no exact name but
// holds "KAV", so it gives ContratoKav with an empty template.
DestinoLayout DestinoDoLayout(const QString& layout)
{
    for (const auto& linha : TabelaDespacho()) {
        const bool casa = linha.rotina == R::ContratoKav ? layout.contains("KAV") : linha.nomes.contains(layout);
        if (casa)
            return {linha.rotina, QString::fromUtf8(linha.modelo)};
    }
    // An unknown name is no error: SigaImprimir then searches `impressaotipo` for it.
    return {R::Personalizado, {}};
}

// The cast relies on the enum starting at 0 without gaps, which holds as long as no enumerator is
// given a value.
QString NomeRotina(RotinaImpressao rotina) { return QString::fromLatin1(NomesRotinas[int(rotina)]); }

QStringList LayoutsDoTipo(const QString& nomeTipoBase, const QString& tipoNome)
{
    // The sources are tried in turn and the first that isn't empty is used alone: the list held in
    // the program's state, the setting, then `TotalImpressao` or the built-in catalogue. They are
    // not merged.
    QStringList fonte = EstadoVariaveis().GravaImpressao;
    if (fonte.isEmpty()) {
        // The setting holds one entry per line. Splitting on runs of line-break characters accepts
        // both Windows and Unix endings, and lines of blanks are dropped so that they don't make
        // the list look filled.
        for (const QString& linha : Settings().text("TipoImpressao").split(QRegularExpression("[\r\n]+")))
            if (!linha.trimmed().isEmpty())
                fonte << linha;
    }
    if (fonte.isEmpty())
        fonte = EstadoVariaveis().TotalImpressao.isEmpty() ? CatalogoImpressao() : EstadoVariaveis().TotalImpressao;
    QStringList lista;
    // The brackets are part of the search, so "[Venda]" does not match an entry marked "[Venda
    // Externa]".
    const QString marca = "[" + nomeTipoBase + "]";
    for (const QString& entrada : fonte)
        if (entrada.contains(marca))
            lista << entrada.mid(entrada.indexOf(']') + 2, 200);
    // These titles are added for every document type, whatever its base name. They are the names
    // SigaImprimir later finds again in `impressaotipo`, unless a built-in row matches first. If
    // the query can't be opened, the list goes on without them.
    Dataset extras(ConexaoRede());
    extras.setSql("select tituloformulario from impressaotipo where modulo=" + ColocarAspas("venda") +
                  " and ativo=" + ColocarAspas("S"));
    if (AbrirSql(extras, ConexaoRede(), extras.sql()))
        for (extras.first(); !extras.eof(); extras.next())
            lista << extras.field(0).asString();
    // Tested against the type's own caption, not the base name used for the catalogue: "Adesão" is
    // listed here even though its base name may be another type's.
    static const QStringList tiposZuzu = {"Venda",         "Adesão", "Nova Versão", "Transferência Entrada",
                                          "Transferência Saída", "Desenvolvimento"};
    if (EstadoVariaveis().NomeModulo.contains("Zuzuverida") && tiposZuzu.contains(tipoNome))
        lista << "Compromisso de depósito"
              << "KAV contrato"
              << "KAV instalação"
              << "KAV desenvolvimento"
              << "KAV responsabilidade fiscal"
              << "Nota Simples fr3";
    // Portuguese collation places accented letters beside their plain ones, where a comparison by
    // character code would send them after "z". The stable sort keeps names that compare equal in
    // the order they were added; repeated names are not removed.
    QCollator ordem(QLocale(QLocale::Portuguese, QLocale::Brazil));
    ordem.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(lista.begin(), lista.end(),
                     [&](const QString& a, const QString& b) { return ordem.compare(a, b) < 0; });
    return lista;
}

QString ContatoDocumento(const QString& tipoNome, const QString& cliente)
{
    // For supplier types the search ends here, even when the supplier has no contact; the customer
    // tables are not tried.
    if (TipoComFornecedor(tipoNome))
        return BuscarCampo("fornec", ConexaoRede(), "fantasia", cliente, "contato");
    // A table is passed over when the party is missing from it and also when its `apelido` is
    // blank, so a customer without one may still get the contact from the prospect or reseller of
    // the same name.
    for (const char* tabela : {"cliente", "clipot", "revenda"}) {
        const QString apelido = BuscarCampo(tabela, ConexaoRede(), "fantasia", cliente, "apelido");
        if (!apelido.isEmpty())
            return apelido;
    }
    return {};
}

// A type that isn't in the catalogue prints its own caption. A catalogue title beginning with
// "titulo", in any case, is not printed but taken as the key of the setting that holds the text.
QString TituloDocumentoImpresso(const QString& tipoNome)
{
    const TipoDocumento* tipo = TipoPorCaption(tipoNome);
    if (!tipo)
        return tipoNome;
    if (tipo->tituloImpresso.startsWith("titulo", Qt::CaseInsensitive))
        return Settings().text(tipo->tituloImpresso);
    return tipo->tituloImpresso;
}

RotinaImpressao SigaImprimir(const QString& layout, ImpressaoMovimento& ctx)
{
    TEstoqueArq& arq = *ctx.arq;
    // The e-mail window of the preview proposes the document's customer and its salesperson.
    SessaoDoPrograma.sessao.ClienteEmFoco = Campo(arq, "cliente");
    // Both session values are set before the layout is resolved, so they change even when nothing
    // gets printed.
    SessaoDoPrograma.sessao.VendedorDocumento = Campo(arq, "vendedor");
    const DestinoLayout destino = DestinoDoLayout(layout);
    switch (destino.rotina) {
    case R::ListagemProdutos:
        ListagemProdutosMovimento(ctx);
        break;
    case R::CompromissoDeposito:
        // Receives the query text of the receivables rather than the open dataset.
        ImprimirCompromissoDeposito(arq.RecPag.sql());
        break;
    case R::Modelo:
        ImprimirModeloMovimento(ctx, destino.modelo);
        break;
    case R::ContratoKav:
        ContratosKav(ctx, layout);
        break;
    case R::NotaExpedicao:
    case R::NotaCustodia:
        NotaExpedicaoCustodia(ctx, destino.rotina == R::NotaCustodia);
        break;
    case R::NotaLocacao:
        NotaA4Locacao(ctx);
        break;
    case R::Contrato:
        ImprimirContrato3(ctx);
        break;
    case R::UnidadeRelacionada:
        NotaA4UnidadeRelacionada(ctx);
        break;
    case R::NotaA5:
        NotaA5(ctx, layout);
        break;
    case R::NotaA5Letter:
        NotaA5Letter(ctx);
        break;
    case R::ModeloNovo:
        GerarOrcamentoModeloNovo(ctx);
        break;
    case R::NotaA4:
        NotaA4(ctx, layout);
        break;
    case R::CartaRapidaComprimida:
        CartaRapidaComprimida(ctx);
        break;
    case R::FaturaPreImpressa:
        FaturaPreImpressa(ctx);
        break;
    case R::FaturaCompleta:
        FaturaCompleta(ctx);
        break;
    case R::Recibo:
        // The receipt shares NotaA4 with the A4 notes, which tells it apart by the layout name
        // passed on. An unregistered party stops it here, after the message.
        if (ParteCadastradaRecibo(ctx))
            NotaA4(ctx, layout);
        break;
    case R::Etiqueta:
        // Labels, like the boleto below, belong to the screen. A caller that leaves the callback
        // empty gets no output and no error.
        if (ctx.etiquetas)
            ctx.etiquetas();
        break;
    case R::Bobina12:
        Bobina12(ctx);
        break;
    case R::Bobina10:
        Bobina10(ctx);
        break;
    case R::CaixaNotaVenda:
    case R::CaixaTermica48:
    case R::CaixaTermica41:
    case R::ComprovanteServico:
        CaixaImpressao(ctx, destino.rotina, layout);
        break;
    case R::CartaRapido:
        CartaRapido(ctx);
        break;
    case R::NotaA4Foto:
        NotaA4Foto(ctx);
        break;
    case R::Boleto:
        if (ctx.boleto)
            ctx.boleto();
        break;
    case R::Personalizado: {
        // A shop's own layout prints its template; a name without a row prints nothing.
        const QString modelo =
            BuscarCampo("impressaotipo", ConexaoRede(), "tituloformulario", layout, "nomeformulario");
        if (!modelo.isEmpty())
            ImprimirModeloPersonalizado(ctx, modelo);
        break;
    }
    }
    // The routine chosen is returned even if it printed nothing, as with a refused receipt or an
    // absent callback, so the result is no proof of a printout.
    return destino.rotina;
}

// --- The plain-text layouts --------------------------------------------------------------------

namespace {
// Titles of the CartaRapido layout, which doesn't use TituloDocumentoImpresso. Only these five
// types have one; the others print with an empty title.
QString TituloCarta(const QString& tipo)
{
    if (tipo == "Ordem de Serviço" || tipo == "Adesão")
        return Settings().text("TituloOrdemServico");
    if (tipo == "Orçamento")
        return Settings().text("TituloOrcamento");
    if (tipo == "Pedido Cliente" || tipo == "Desenvolvimento")
        return Settings().text("TituloPedido");
    return {};
}
} // namespace

void Bobina10(ImpressaoMovimento& ctx)
{
    // Both roll layouts work alike: the document is read into memory with its catalogue title and
    // no receivables query, the layout makes the lines, and these are sent. Only the line builder
    // differs.
    EnviarLinhasMovimento(LinhasBobina10(LerDocumentoTexto(*ctx.arq, TituloDocumentoImpresso(ctx.tipoNome), {})),
                          false);
}

void Bobina12(ImpressaoMovimento& ctx)
{
    EnviarLinhasMovimento(LinhasBobina12(LerDocumentoTexto(*ctx.arq, TituloDocumentoImpresso(ctx.tipoNome), {})),
                          false);
}

void CartaRapido(ImpressaoMovimento& ctx)
{
    TEstoqueArq& arq = *ctx.arq;
    // The trailing % takes in the instalments, whose numbers extend the document's: 1520 finds
    // 1520-F1 and 1520-F2. The customer condition leaves out other customers' documents that begin
    // with the same digits.
    const QString sql = "select * from recpag where documento like " + ColocarAspas(Campo(arq, "Numero") + "%") +
                        " and cliente=" + ColocarAspas(Campo(arq, "cliente"));
    EnviarLinhasMovimento(LinhasCartaRapido(LerDocumentoTexto(arq, TituloCarta(ctx.tipoNome), sql)), true);
}

void CartaRapidaComprimida(ImpressaoMovimento& ctx)
{
    TEstoqueArq& arq = *ctx.arq;
    // The compressed letter passes no title. Ordering by `Documento` lists the instalments by
    // their number as text.
    const QString sql = "select * from recpag where Documento like " + ColocarAspas(Campo(arq, "Numero") + "%") +
                        " order by Documento";
    EnviarLinhasMovimento(LinhasCartaRapidaComprimida(LerDocumentoTexto(arq, {}, sql)), true);
}
