#pragma once

#include "tables/descricao_tabela.h"

#include <QString>
#include <QStringList>
#include <vector>

class Dataset;

// What the pick lists of a table depend on beyond the table itself: the columns the grid shows,
// this workstation's own card networks, the names the shop gives its four prices and the
// destination of a transport unit.
struct ContextoPickup
{
    QStringList colunasVisiveis; // lower case
    QString redesMaquina;        // redescartoestef of this workstation's settings
    QStringList nomesPreco;      // the sale, promotional, resale and promotional-resale names
    QString destinoUnidade;      // "T" or "C" for the transport units
};

// The 21 payment kinds a payment method is filed under (NFC-e and SPED), and the card networks
// offered to every workstation, in the order the grid lists them.
const QStringList& TiposPagamentoFiscal();
const QStringList& RedesCartaoPadrao();

// This workstation's own card networks from its settings text: upper case, split at ";", each
// part trimmed at its start (a blank before a ";" stays, an empty part is an empty item).
QStringList RedesCartaoDaMaquina(const QString& texto);

// The pick lists of the open table (the description's own ones first, then those the table's
// columns draw from the shop): the grid drops them down and their column's check reads them.
std::vector<ListaEscolha> MontaPickup(const DescricaoTabela& descricao, const ContextoPickup& contexto);

// The context as this workstation stands: its settings table, the shop's price names.
ContextoPickup ContextoPickupAtual(const QStringList& colunasVisiveis, const QString& destinoUnidade);
