#pragma once

#include <QString>
#include <optional>
#include <utility>
#include <vector>

// Writing documents of the stock-movement tables (`venda`/`vendadet`, `os`/`osdet` and the
// others of the same layout) without the movement form: the cash desk's payment, merged and
// converted documents, kits, transfers, purchases from a supplier's XML. Every value travels
// as the screens hold it, as text; amounts are screen numbers ("1.234,50").

// The header of a document.
struct CabecalhoMovimento
{
    QString tabela; // "venda", "os", ...
    QString empresa;
    QString maquina;
    QString placa;
    QString cliente;
    QString operador;
    QString tipo;     // the document type, one character
    QString contador; // the document kind that numbers it ("VN", "OS", ...)
    QString vendedor;
    QString descontototal;
    // The header carries no discount of its own: `descontototal` is written as null instead of 0
    // (a purchase taken from its supplier's XML).
    bool semDescontoTotal = false;
    QString acrescimototal;
    QString total;
    QString comissao; // percentage; the commission value is worked out from the total
    QString frete;
    QString serie;
    QString modelo;
    QString observacao;
    QString natureza;
    QString nf;
    QString numeroDesejado; // used as the number when not empty
    QString abertura;       // date-time text
    QString destinatario;
    QString defeitoreclamado;
    // Further columns of the header with their values (quoted as texts): the fiscal totals and
    // the access key of a purchase taken from its supplier's NF-e. Column names are the caller's
    // code, never input.
    std::vector<std::pair<QString, QString>> extras{};
};

// One item of a document. Empty texts ask the writer to fill the value in from the product
// (description, unit, tax data, commission, nature of operation) or the day (Data).
struct ItemMovimento
{
    QString Empresa;
    QString Numero;
    QString Maquina;
    QString Codigo;
    QString Tipo; // the document type: decides the stock direction and the balance check
    QString Descricao;
    QString CodigoFornecedor;
    QString Detalhada;
    QString ClassificacaoFiscal;
    QString PrecoVenda;
    QString Total;
    QString Icms;
    QString ReducaoBase;
    QString Qtde;
    QString Desconto;
    QString Acrescimo;
    QString VlDesconto;
    QString VlAcrescimo;
    QString SitTrib;
    QString Unidade;
    QString Vendedor;
    QString totalizador;
    QString indicador_cancelado;
    QString qtd_cancelado;
    QString valor_cancelado;
    QString canc_acres_item;
    QString iss;
    QString indic_arrend_truc;
    QString indic_producao;
    QString Comissao;
    QString VlComissao;
    QString converte; // first character used
    QString natureza;
    QString ipi;
    QString vlipi;
    QString Data; // empty: today
    QString inicioservico;
    QString empresabaixa; // the company whose stock moves, when not the document's
    QString IcmsSubstituicao;
    QString mva;
    QString qtderelacionada;
    QString reducaoicmssubstituicao;
    // Further columns of the row with their values (quoted as texts; none writes null): the
    // freight, ICMS values and batch of a purchase taken from its supplier's NF-e. Column names
    // are the caller's code, never input.
    std::vector<std::pair<QString, std::optional<QString>>> extras{};
};

// Inserts the header row of a document and returns its number: the wanted one, or the next of
// the counter (drawn even when the insert then fails). Empty when nothing was written.
QString GravarCabecalhoMovimento(const CabecalhoMovimento& cabecalho);

// Checks one item (kit components, balance of an exit, whole units), inserts it into the
// detail table, recalculates its taxes and, with `moverEstoque` "S", moves the stock; all of it
// or none. Returns the new row's recno; empty when a check refused it (after its message) or the
// writing failed.
QString GravarItemMovimento(const QString& tabela, const QString& moverEstoque, ItemMovimento item);

// Writes a whole document: the header and every item (each takes the document's number) with
// its taxes and stock movements, in one unit. Every item is checked before anything is written (the balance of a product against
// all its exits in the document); when a check refuses an item or any writing fails, nothing
// of the document stays. Returns the number; empty when nothing was written.
QString GravarMovimento(const CabecalhoMovimento& cabecalho, const QString& tabelaItens,
                        const QString& moverEstoque, std::vector<ItemMovimento> itens);

// Units sold only in whole quantities (the setting "UnidadeInteira"): false, after a message,
// when the product's unit is one and the quantity has a fraction.
bool ValidarQuantidadeInteira(const QString& empresa, const QString& produto, const QString& quantidade);

// The product's price at this hour of this weekday (table `precohora`, by the server's clock);
// "0" when none applies. The last matching row wins.
QString PrecoPorHorario(const QString& produto, const QString& empresa);
// The same, for the product of the stock row `recno` a caller has already found.
QString PrecoPorHorarioDoRegistro(const QString& recno);

// The ICMS code of the company (or of any company) as "[reduction](rate)"; "[-](-)" when there
// is none.
QString TributoTexto(const QString& empresa, const QString& codigo);
