/*
 * Holds the catalogue of commercial document types and answers what depends on the type: the
 * tables that store it, the caption a number belongs to, the right that opens its older documents.
 * The rows are built once, at static initialisation, by a helper that turns positional arguments
 * into a TipoDocumento, and are only read afterwards. Lookups start from a caption and scan the
 * rows in order. The number prefixes, the table names and some filter rights are also listed
 * outside the rows, so a new type may need an entry there as well. RotuloVertical stands apart and
 * only reshapes label text.
 */
#include "documents/tipos_documento.h"

#include <QHash>
#include <QStringList>

namespace {

// Builds one row from positional arguments, nearly all of them strings, so two swapped arguments
// still compile and only show up later as a wrong right or label. A new row must keep the order of
// the parameters and that of the keys inside `direitos`.
TipoDocumento Tipo(QString caption, QString zuzu, QString codigo, QString tabela, QString prefixo,
                   QString rotulo, QString janela, int ajuda, QString titulo, QString ver, QString contador,
                   QString sub, QStringList direitos, QString excluirItem, QString pagar)
{
    TipoDocumento t;
    t.caption = caption;
    t.captionZuzu = zuzu;
    t.codigo = codigo;
    t.tabela = tabela;
    t.prefixo = prefixo;
    t.rotulo = rotulo;
    t.tituloJanela = janela;
    t.ajuda = ajuda;
    t.tituloImpresso = titulo;
    t.direitoVer = ver;
    t.contador = contador;
    // An empty sub-kind keeps the "Venda" that TipoDocumento declares as its default; an
    // unconditional assignment would blank it. Only the quotation and the service order pass "Os".
    if (!sub.isEmpty())
        t.subContador = sub;
    // Brings the list to twelve entries so that the fixed indexes below stay in bounds: a shorter
    // list is filled up with empty strings, which mean no key, and anything past the twelfth is
    // dropped.
    direitos.resize(12);
    // The position alone gives a key its meaning. For "Venda", index 0 is "VendaIncluir", index 8
    // "vendaretroativo" and index 11 "vendanumeroserie"; leaving a key out instead of writing ""
    // would shift the later ones onto the wrong rights.
    t.incluir = direitos[0];
    t.excluir = direitos[1];
    // Separate from `excluir` because the two can differ: "Cancelada" has "canceladaexcluir" at
    // index 1 but "VendaExcluir" here.
    t.chaveExcluir = direitos[2];
    t.imprimir = direitos[3];
    t.historico = direitos[4];
    t.alterar = direitos[5];
    t.valor = direitos[6];
    t.mudaAntigo = direitos[7];
    t.retroativo = direitos[8];
    t.converter = direitos[9];
    t.anular = direitos[10];
    t.serie = direitos[11];
    t.excluirItem = excluirItem;
    // Losses and consumption are deleted item by item only under their own key.
    t.excluirItemSoDoTipo = caption == "Perdas" || caption == "Consumo";
    // Taken as given, unlike the sub-kind: an empty argument would replace the default "sim", so
    // each row has to state its value.
    t.pagar = pagar;
    return t;
}

// A pre-order is changed under its own change key, which the master list of rights offers (with
// none, no stored pre-order could be changed by anyone).
// The item-deletion keys are spelled as the master list of rights spells them (a key it lacks
// could be granted to nobody): "movimentopedidofornecedorxcluiritem" stands so there.
// clang-format off
const std::vector<TipoDocumento> Catalogo = {
    Tipo("Venda", "", "1", "venda", "VN-", "VENDAS", "Venda de Produtos (Qtde Itens=", 186, "TituloVenda", "vendaver", "VN", "",
         {"VendaIncluir", "VendaExcluir", "VendaExcluir", "vendaImprimir", "vendahistorico", "vendaalterar", "VendaValor", "VendaMudaAntigo", "vendaretroativo", "vendaconverter", "vendacancelar", "vendanumeroserie"}, "movimentovendaexcluiritem", "sim"),
    Tipo("Compra", "", "2", "venda", "CP-", "COMPRAS", "Compra de Produtos (Qtde Itens=", 187, "TiTuloCompra", "compraver", "CP", "",
         {"compraincluir", "compraexcluir", "CompraExcluir", "compraimprimir", "CompraHistorico", "compraalterar", "compravalor", "compramudaantigo", "compraretroativo", "nao", "", "compranumeroserie"}, "movimentocompraexcluiritem", "sim"),
    Tipo("Orçamento", "", "3", "os", "OR-", "ORÇAR", "Orçamento para Cliente (Qtde Itens=", 200, "TituloOrcamento", "orcamentover", "OR", "Os",
         {"OrcamentoIncluir", "OrcamentoExcluir", "OrcamentoExcluir", "orcamentoimprimir", "", "OrcamentoAlterar", "orcamentovalor", "orcamentomudaantigo", "livre", "orcamentoconverter", "", ""}, "movimentoorcamentoexcluiritem", "orcamentolancarpagamento"),
    Tipo("Entrada Interna", "Transferência Entrada", "4", "venda", "EI-", "INTERNO", " (Qtde Itens=", 203, "TituloEntInterna", "InternoEntVer", "EI", "",
         {"InternoEntIncluir", "InternoEntExcluir", "InternoEntExcluir", "InternoEntImprimir", "InternoEntHistorico", "internoentalterar", "internoentvalor", "internoentmudaantigo", "internoentretroativo", "nao", "", "entradainternanumeroserie"}, "movimentoentradainternaexcluiritem", "sim"),
    Tipo("Saída Interna", "Transferência Saída", "5", "venda", "SI-", "INTERNO", " (Qtde Itens=", 204, "TituloSaiInterna", "InternoSaiVer", "SI", "",
         {"InternoSaiIncluir", "InternoSaiExcluir", "InternoSaiExcluir", "InternoSaiImprimir", "InternoSaiHistorico", "internosaialterar", "internosaivalor", "internasaimudaantigo", "internosairetroativo", "nao", "InternaSaiCancelar", "saidainternanumeroserie"}, "movimentosaidainternaexcluiritem", "sim"),
    Tipo("Pedido Cliente", "Desenvolvimento", "6", "venda", "PD-", "PEDIDO", "Pedido de Cliente (Qtde Itens=", 202, "TituloPedido", "pedidover", "PD", "",
         {"pedidoincluir", "pedidoexcluir", "PedidoExcluir", "pedidoimprimir", "pedidohistorico", "pedidoalterar", "pedidovalor", "pedidomudaantigo", "pedidoretroativo", "pedidoconverter", "pedidocancelar", "pedidonumeroserie"}, "movimentopedidoexcluiritem", "sim"),
    Tipo("Devolução do Cliente", "", "7", "venda", "DV-", "DEVOLVE", "Devolução do Cliente (Qtde Itens=", 205, "TituloDevCliente", "DevClienteVer", "DV", "",
         {"DevClienteIncluir", "DevClienteExcluir", "DevClienteExcluir", "devclienteimprimir", "DevClienteHistorico", "devclientealterar", "devclientevalor", "devclientemudaantigo", "devclienteretroativo", "nao", "devclientecancelar", "devolucaoclientenumeroserie"}, "movimentodevolucaoclienteexcluiritem", "nao"),
    Tipo("Devolução para Fornecedor", "", "8", "venda", "DF-", "DEVOLVE", "Devolução pro Fornecedor (Qtde Itens=", 206, "TituloDevFornecedor", "DevFornecedorVer", "DF", "",
         {"DevFornecedorIncluir", "DevFornecedorExcluir", "DevFornecedorExcluir", "devfornecedorimprimir", "DevFornecedorHistorico", "devfornecedoralterar", "sim", "devfornecedormudaantigo", "devolucaofornecedorretroativo", "nao", "devfornecedorcancelar", "devolucaofornecedornumeroserie"}, "movimentodevolucaofornecedorexcluiritem", "nao"),
    Tipo("Pedido para Fornecedor", "", "9", "venda", "PF-", "PED.FORN", "Pedido para Fornecedor (Qtde Itens=", 201, "Pedido Fornecedor", "PedidoFornVer", "PF", "",
         {"PedidoFornIncluir", "PedidoFornExcluir", "PedidoFornExcluir", "PedidoFornImprimir", "sim", "pedidofornalterar", "pedidofornvalor", "pedidofornmudaantigo", "pedidofornretroativo", "pedidofornconverter", "", ""}, "movimentopedidofornecedorxcluiritem", "sim"),
    Tipo("Ordem de Serviço", "Adesão", "0", "os", "OS-", "SERVIÇO", "Ordem de Serviço (Qtde Itens=", 197, "TituloOrdemServico", "osver", "OS", "Os",
         {"sim", "osexcluir", "OsExcluir", "osimprimir", "sim", "osalterar", "osalteravalor", "osmudaantigo", "osretroativo", "nao", "oscancelar", ""}, "movimentoosexcluiritem", "sim"),
    Tipo("Venda Consignada", "", "A", "venda", "VC-", "CONSIGNA", "Venda Consignada de Produtos (Qtde Itens=", 0, "Venda Consignada", "consignacaover", "VC", "",
         {"consignacaoincluir", "consignacaoexcluir", "consignacaoexcluir", "consignacaoimprimir", "", "consignacaoalterar", "consignacaoalteravalor", "consignacaomudaantigo", "", "consignacaoconverter", "consignacaocancelar", ""}, "movimentoconsignacaoexcluiritem", "sim"),
    Tipo("Devolução Venda Consignada", "", "B", "venda", "", "DEVOLVE", "Devolução de Consignação (Qtde Itens=", 0, "Consignação Devolvida", "DevConsignacaoVer", "CD", "",
         {"DevConsignacaoIncluir", "devconsignacaoexcluir", "devconsignacaoexcluir", "devconsignacaoimprimir", "devconsignacaohistorico", "devconsignacaoalterar", "devconsignacaovalor", "devconsignacaomudaantigo", "devconsignacaoretroativo", "devconsignacaoconverter", "", ""}, "movimentodevolucaoconsignacaoexcluiritem", "nao"),
    Tipo("Cancelada", "", "C", "venda", "", "CANCEL", "Vendas Canceladas (Qtde Itens=", 207, "Venda Cancelada", "canceladaver", "", "",
         {"nao", "canceladaexcluir", "VendaExcluir", "canceladaimprimir", "sim", "nao", "nao", "nao", "canceladaretroativo", "nao", "", ""}, "movimentovendacanceladaexcluiritem", "nao"),
    Tipo("Pré-Pedido", "Nova Versão", "D", "venda", "PP-", "PRÉ-PEDIDO", "Pré-Pedido para Cliente (Qtde Itens=", 0, "Pré-Pedido", "prepedidover", "PP", "",
         {"prepedidoincluir", "prepedidoexcluir", "prepedidoexcluir", "prepedidoimprimir", "", "prepedidoalterar", "prepedidovalor", "prepedidodata", "", "prepedidoconverter", "prepedidocancelar", ""}, "movimentoprepedidoexcluiritem", "prepedidopagar"),
    Tipo("Expedição", "", "E", "venda", "", "EXPEDIR", "Expedição (Qtde Itens=", 0, "Expedição", "ExpedicaoVer", "EX", "",
         {"nao", "expedicaoexcluir", "ExpedicaoExcluir", "expedicaoimprimir", "expedicaohistorico", "expedicaoalterar", "nao", "", "expedicaoretroativo", "nao", "", ""}, "", "nao"),
    Tipo("Compra Consignada", "", "F", "venda", "CC-", "CONSIGNA", "Compra Consignada de Produtos (Qtde Itens=", 0, "Compra Consignada", "compraconsignadaver", "CC", "",
         {"compraconsignadaincluir", "compraconsignadaexcluir", "compraconsignadaexcluir", "compraconsignadaimprimir", "sim", "compraconsignadaalterar", "compraconsignadavalor", "compraconsignadamudaantigo", "", "nao", "", ""}, "movimentocompraconsignadaexcluiritem", "sim"),
    Tipo("Reserva", "", "H", "venda", "RS-", "RESERVA", "Reserva (Qtde Itens=", 0, "Reserva", "reservaver", "RS", "",
         {"reservaincluir", "reservaexcluir", "reservaexcluir", "reservaImprimir", "nao", "reservaalterar", "reservaalterar", "sim", "livre", "reservaconverter", "", ""}, "", "nao"),
    Tipo("Grade Entrada", "", "I", "venda", "GE-", "GRADE\n\nENT", "Grade Entrada (Qtde Itens=", 0, "Grade sáida", "gradeentradaver", "GE", "",
         {"gradeentradaincluir", "gradeentradaexcluir", "gradeentradaexcluir", "gradeentradaImprimir", "gradeentradaHistorico", "gradeentradaalterar", "gradeentradaalteravalor", "gradeentradaalteradata", "gradeentradaretroativo", "nao", "", ""}, "", "nao"),
    Tipo("Reserva Cancelada", "", "J", "venda", "RC-", "RES.CANCEL", "Reserva Cancelada (Qtde Itens=", 0, "Reserva", "reservacanceladaver", "", "",
         {"nao", "reservaexcluir", "reservaexcluir", "reservacanceladaImprimir", "nao", "nao", "nao", "nao", "livre", "nao", "", ""}, "", "nao"),
    Tipo("Locação", "", "L", "venda", "", "LOCAÇÃO", "Locação (Qtde Itens=", 0, "Locação", "locacaover", "LO", "",
         {"locacaoincluir", "locacaoexcluir", "locacaoexcluir", "locacaoimprimir", "", "locacaoalterar", "locacaoalteravalor", "locacaomudaantigo", "", "locacaoconverter", "locacaocancelar", ""}, "locacaoexcluiritem", "sim"),
    Tipo("Grade Saída", "", "M", "venda", "GS-", "GRADE\n\nSAI", "Grade Saída (Qtde Itens=", 0, "Grade sáida", "gradesaidaver", "GS", "",
         {"gradesaidaincluir", "gradesaidaexcluir", "gradesaidaexcluir", "gradesaidaImprimir", "gradesaidaHistorico", "gradesaidaalterar", "gradesaidaalteravalor", "gradesaidaalteradata", "gradesaidaretroativo", "nao", "", ""}, "", "nao"),
    Tipo("Perdas", "", "P", "venda", "PE-", "PERDA", "Perda (Qtde Itens=", 0, "Perda", "perdaver", "PE", "",
         {"perdaincluir", "perdaexcluir", "perdaexcluir", "perdaImprimir", "perdaHistorico", "perdaalterar", "perdaalteravalor", "perdaalteradata", "perdaretroativo", "nao", "", ""}, "perdaexcluiritem", "sim"),
    Tipo("Frete / Remessa", "", "S", "venda", "FR-", "FRETE", "Frete Sintegra (Qtde Itens=", 0, "TiTuloCompra", "fretever", "FR", "",
         {"FreteIncluir", "freteexcluir", "freteexcluir", "freteimprimir", "fretehistorico", "fretealterar", "fretevalor", "fretemudaantigo", "", "nao", "", ""}, "movimentofreteexcluiritem", "sim"),
    Tipo("Transportes", "", "T", "venda", "TR-", "TRANSPORTE", "Transportes (Qtde Itens=", 0, "TituloVenda", "transportesver", "TR", "",
         {"transportesincluir", "transportesexcluir", "transportesexcluir", "transportesimprimir", "sim", "transportesalterar", "transportesalteravalor", "transportesmudaantigo", "", "nao", "transportescancelar", ""}, "movimentotransportesexcluiritem", "sim"),
    Tipo("Consumo", "", "U", "venda", "", "CONSUMO", "Consumo (Qtde Itens=", 0, "Consumo", "consumover", "US", "",
         {"consumoincluir", "consumoexcluir", "consumoexcluir", "consumoImprimir", "consumohistorico", "consumoalterar", "consumoalterar", "sim", "consumoretroativo", "nao", "", ""}, "movimentoconsumoexcluiritem", "sim"),
    // Listed only in the "Zuzuverida" edition; it borrows the rental's keys.
    Tipo("Teste", "", "W", "venda", "TE-", "TESTE", "Teste (Qtde Itens=", 0, "Teste", "TesteVer", "TE", "",
         {"locacaoincluir", "locacaoexcluir", "locacaoexcluir", "locacaoimprimir", "", "locacaoalterar", "locacaoalteravalor", "locacaomudaantigo", "", "locacaoconverter", "locacaocancelar", ""}, "", "nao"),
};
// clang-format on

} // namespace

// Hands out the catalogue itself, in the order of its rows. It is filled during static
// initialisation, so a static object of another source file must not call this while being
// constructed: the vector could still be empty.
const std::vector<TipoDocumento>& TiposDocumento()
{
    return Catalogo;
}

// Compares the whole caption, case and accents included, and stops at the first row that fits;
// "Transferência Saída" finds the row of "Saída Interna". The pointer leads into the constant
// catalogue, so it stays valid while the program runs and must not be freed.
const TipoDocumento* TipoPorCaption(const QString& caption)
{
    // The edition caption is compared only where a row has one. Otherwise an empty caption would
    // equal the empty `captionZuzu` of the first row and come back as "Venda" instead of null.
    for (const auto& t : Catalogo)
        if (t.caption == caption || (!t.captionZuzu.isEmpty() && t.captionZuzu == caption))
            return &t;
    return nullptr;
}

QString NomeTipoBase(const QString& caption)
{
    const TipoDocumento* t = TipoPorCaption(caption);
    // A caption without a row passes through unchanged, so the result is empty only for an empty
    // caption: "Orçamento Cancelado" comes back as it is.
    return t ? t->caption : caption;
}

// Looks for each prefix anywhere in the number, not just at its start. The order of the list
// decides, not the place in the number: a text holding both "PD-" and "VN-" gives "Venda", because
// "VN-" is listed earlier.
QString CaptionPorNumero(const QString& numero)
{
    // Separate from `prefixo` in the catalogue, so a type given a new prefix must be entered here
    // too. "OC-" leads to a caption that has no row, for which TipoPorCaption answers null. Types
    // with an empty prefix, such as "Locação", cannot be recognised by their number.
    static const char* const Ordem[][2] = {{"TE-", "Teste"},
                                           {"VN-", "Venda"},
                                           {"CP-", "Compra"},
                                           {"SI-", "Saída Interna"},
                                           {"OR-", "Orçamento"},
                                           {"OC-", "Orçamento Cancelado"},
                                           {"OS-", "Ordem de Serviço"},
                                           {"EI-", "Entrada Interna"},
                                           {"PP-", "Pré-Pedido"},
                                           {"PD-", "Pedido Cliente"},
                                           {"PF-", "Pedido para Fornecedor"},
                                           {"DF-", "Devolução para Fornecedor"},
                                           {"DV-", "Devolução do Cliente"},
                                           {"VC-", "Venda Consignada"},
                                           {"FR-", "Frete / Remessa"},
                                           {"TR-", "Transportes"},
                                           {"CC-", "Compra Consignada"},
                                           {"RS-", "Reserva"},
                                           {"RC-", "Reserva Cancelada"},
                                           {"GE-", "Grade Entrada"},
                                           {"GS-", "Grade Saída"},
                                           {"PE-", "Perdas"}};
    // Some captions hold accented letters, so the literals are decoded as UTF-8; read as Latin-1
    // they would no longer equal the captions of the catalogue.
    for (const auto& par : Ordem)
        if (numero.contains(QString::fromUtf8(par[0])))
            return QString::fromUtf8(par[1]);
    return {};
}

// Decides by caption instead of reading `tabela`, which names only the active table. "Venda" gives
// "venda" or, in history mode, "movihst"; "Orçamento" gives "os" or "oshst".
QString TabelaCabecalho(const QString& caption, bool historico)
{
    // The caption is not passed through NomeTipoBase first, so the edition caption "Adesão" has to
    // stand here beside "Ordem de Serviço".
    const bool os = caption == "Ordem de Serviço" || caption == "Orçamento" || caption == "Adesão";
    if (os)
        return historico ? "oshst" : "os";
    // Any other caption ends here, an unknown or empty one too: the caller gets a table name in
    // every case and no sign that the type was not found.
    return historico ? "movihst" : "venda";
}

// Must sort the captions exactly as TabelaCabecalho does, or a header would be read from one
// family of tables and its items from the other. "Ordem de Serviço" pairs "os" with "osdet",
// "Compra" pairs "venda" with "vendadet".
QString TabelaItens(const QString& caption, bool historico)
{
    const bool os = caption == "Ordem de Serviço" || caption == "Orçamento" || caption == "Adesão";
    if (os)
        return historico ? "osdethst" : "osdet";
    return historico ? "dethst" : "vendadet";
}

// Resolves the caption to its row, then tries the list of own keys, and only then the row's
// `retroativo`. "Adesão" thus gives "osretroativo", and "Locação" gives "locacaoretroativo" from
// the list.
QString ChaveRetroativaFiltro(const QString& caption)
{
    // These five have an empty `retroativo` in the catalogue, so without this list the filter
    // would ask no right for them. "Pré-Pedido" is empty there too but is not listed, and so needs
    // no key.
    static const QHash<QString, QString> proprias = {
        {QStringLiteral("Venda Consignada"), QStringLiteral("consignacaoretroativo")},
        {QStringLiteral("Compra Consignada"), QStringLiteral("compraconsignadaretroativo")},
        {QStringLiteral("Locação"), QStringLiteral("locacaoretroativo")},
        {QStringLiteral("Transportes"), QStringLiteral("transportesretroativo")},
        {QStringLiteral("Frete / Remessa"), QStringLiteral("freteretroativo")},
    };
    const TipoDocumento* t = TipoPorCaption(caption);
    if (!t)
        return {};
    // Searches by the row's base caption, not by the caption passed in, so an entry would also be
    // found from an edition caption.
    if (const auto p = proprias.constFind(t->caption); p != proprias.cend())
        return *p;
    // The three fixed words are not names of rights and must not reach the caller as keys:
    // "Orçamento" has "livre" and gives an empty text, "Venda" gives "vendaretroativo". An empty
    // `retroativo` comes back empty by the second branch.
    return t->retroativo == "livre" || t->retroativo == "sim" || t->retroativo == "nao" ? QString()
                                                                                        : t->retroativo;
}

// Splits the text at its line breaks, puts each character on a line of its own and joins the words
// again with one break. A single break therefore leaves no gap: "AB\nCD" gives four lines in a
// row. Only the empty word between two breaks makes a blank line.
QString RotuloVertical(const QString& texto)
{
    QStringList linhas;
    for (const QString& palavra : texto.split('\n')) {
        // Works by UTF-16 unit, so a precomposed letter such as the Ç of "SERVIÇO" stays whole.
        QStringList letras;
        for (const QChar c : palavra)
            letras << QString(c);
        linhas << letras.join('\n');
    }
    return linhas.join('\n');
}
