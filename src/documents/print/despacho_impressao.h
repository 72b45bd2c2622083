#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;
class TEstoqueArq;

// The print dispatcher of the documents screen without its panel: the layouts a document type
// offers, the contact printed on them, and the routine each layout name hands the current
// document to. The screen fills the values below from its controls and calls `SigaImprimir`.
struct ImpressaoMovimento
{
    TEstoqueArq* arq = nullptr;
    QString tipoNome;     // the type box's text ("Adesão")
    QString nomeTipoBase; // the catalogue's name of the type ("Ordem de Serviço")
    QString att;          // "Atenção de": the contact printed on the layouts
    QString modo = "V";   // "P" prints, "V" previews
    QString csll = "1,00", pis = "0,65", cofins = "3,00"; // withholdings of the complete invoice
    QString ordemDetalhe; // the item order of the screen's grid; empty: the type's own
    QString valorDevolvido, totalConsignacao; // the consignment's returned value and total
    QWidget* tela = nullptr;  // the documents screen (minimised while a sheet prints)
    QWidget* lista = nullptr; // the layout list, focused when a template is missing
    // The screen's own routines a layout may run.
    std::function<void()> boleto;            // the boletos of the document's receivables
    std::function<void()> etiquetas;         // the address labels of the listed documents
    std::function<void()> fecharPainel;      // hides the print panel
    std::function<void()> focarCliente;      // the documents grid on its customer column
};

// What a layout name runs, in the order the names are tested; the first that matches decides.
enum class RotinaImpressao
{
    ListagemProdutos,
    CompromissoDeposito,
    Modelo, // a built-in report template (`modelo` names it)
    ContratoKav,
    NotaExpedicao,
    NotaCustodia,
    NotaLocacao,
    Contrato,
    UnidadeRelacionada,
    NotaA5,
    NotaA5Letter,
    ModeloNovo,
    NotaA4,
    CartaRapidaComprimida,
    FaturaPreImpressa,
    FaturaCompleta,
    Recibo,
    Etiqueta,
    Bobina12,
    Bobina10,
    CaixaNotaVenda, // the cash-desk note in the layout named
    CaixaTermica48,
    CaixaTermica41,
    ComprovanteServico,
    CartaRapido,
    NotaA4Foto,
    Boleto,
    Personalizado, // a shop's own layout of `impressaotipo`
};

struct DestinoLayout
{
    RotinaImpressao rotina;
    QString modelo; // the template of a built-in template layout
};

// The routine of a layout name.
DestinoLayout DestinoDoLayout(const QString& layout);
// The routine's name as the system calls it, for messages and tests ("Bobina10", "NotaA4").
QString NomeRotina(RotinaImpressao rotina);

// The layouts the panel offers for a type, sorted without regard to case: the enabled entries
// of the catalogue (the network's `TipoImpressao`, else the whole catalogue) whose bracketed
// name is the type's base name, the active extra prints of "venda", and in the "Zuzuverida"
// edition the contract layouts of its types.
QStringList LayoutsDoTipo(const QString& nomeTipoBase, const QString& tipoNome);

// The contact printed under "Atenção de": a supplier's `contato` for the supplier types, else
// the customer's `apelido`, the prospect's or the reseller's.
QString ContatoDocumento(const QString& tipoNome, const QString& cliente);

// The printed title of a type ("Pedido Fornecedor"; a setting of `configgeral` for the types
// whose title the shop names).
QString TituloDocumentoImpresso(const QString& tipoNome);

// Prints the current document of `ctx` on the layout named. Answers the routine that ran.
RotinaImpressao SigaImprimir(const QString& layout, ImpressaoMovimento& ctx);
