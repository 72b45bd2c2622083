#pragma once

#include "fiscal/nfe/incoming/opcoes_captura.h"

#include <QString>
#include <vector>

class TZEDiNFe;

// What the purchase entry posts: the company, the lookup mode and switches, and whether the
// note's installments become payables (asked of the user before the posting starts, so that no
// question waits while the purchase holds its rows locked).
struct PedidoCompraXml
{
    QString empresa;
    OpcoesCaptura opcoes;
    bool incluirFinanceiro = false;
};

enum class DesfechoCompraXml {
    Lancada,
    Recusada, // `mensagem` says why, `foco` names the control to correct
    Falhou,   // the database refused: nothing of the purchase stayed
};

// A posted item whose product has a size/colour grid: its quantity waits to be distributed over
// the grid's cells.
struct ItemGradeCompraXml
{
    QString recnoItem, codigo, descricao, quantidade;
};

struct ResultadoCompraXml
{
    DesfechoCompraXml desfecho = DesfechoCompraXml::Recusada;
    QString numero;   // the purchase's document number
    QString mensagem; // a refusal or failure, in the user's words (after the user's name)
    QString foco;     // "CbEmpresa" or "EdNomeXml"
    QString natureza; // the operation code the last item left (relation-list mode)
    QString chave;    // the note's access key
    std::vector<ItemGradeCompraXml> itensGrade; // in the note's order
};

// The checks before posting the first note of the component: a purchase with the same access
// key (any company, any type), values the purchase cannot store as the note says them (see
// ValoresInvalidosNota), a recipient that is not the company, an item without a product
// (every mode but the relation list). Empty result message when the note may be posted.
ResultadoCompraXml VerificarCompraXml(TZEDiNFe& componente, const PedidoCompraXml& pedido);

// Posts the first note of the component as a purchase of the company: the supplier registered
// when missing, the header in `venda` (type "2", number "CP"), each item through the movement
// writer (stock in), the products refreshed from the XML, the average cost, and the payables
// when asked. All of it runs in one unit of work under a posting key made of the access key, so
// two workstations posting one note at once get one purchase: the other is refused with the
// number the first took.
ResultadoCompraXml LancarCompraXml(TZEDiNFe& componente, const PedidoCompraXml& pedido);
