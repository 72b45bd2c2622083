#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

class Connection;

// What came back of a consigned sale or rental. A return is a document of type "B" of the same
// company whose `placa` names the consignment; each of its items names the consigned item it
// returns by that item's recno in `classificacaofiscal`. Only the items of this consignment's
// returns are read (on other documents the column holds a fiscal code that may read as any
// recno), removed items ("R") left out; several returns of one item add up.
struct DevolucoesConsignacao
{
    QStringList numeros;                   // the returns, in the server's order
    QHash<QString, double> qtdeDevolvida;  // by consigned item recno
    QHash<QString, double> valorDevolvido; // the returned items' totals, by consigned item recno
};

DevolucoesConsignacao LerDevolucoesConsignacao(Connection& conexao, const QString& empresa,
                                               const QString& numeroConsignacao);

// A consigned item still with the customer, as the pick of a returned item lists it.
struct ItemConsignado
{
    QString recno, codigo, codigoFornecedor, descricao, unidade;
    double desconto = 0, vlDesconto = 0, acrescimo = 0, precoVenda = 0;
    double qtde = 0; // still out
};

struct RelacaoConsignacao
{
    bool encontrada = false; // the consigned sale exists
    QString recno;           // the consigned sale's
    QStringList devolucoes;  // the returns, in the server's order
    QString destinatario;    // "[number]" of each, as stored: those that fit the column whole
    double valorDevolvido = 0;
    double totalItens = 0;
    double total = 0; // the consigned sale's new total
    std::vector<ItemConsignado> itens;
};

// Rebuilds the relation of a consigned sale or rental with its returns: each consigned item's
// `qtde_vc_sd` (what is still with the customer) and, on the consigned sale's header, the
// returned value (`IcmsFrete`), the list of returns (`destinatario`) and the new total: surcharge
// plus (items less returned) less discount plus the items' ICMS-ST, all read from the consigned
// sale itself, whichever document the user is looking at. One unit of work; a consigned sale
// that is not found changes nothing.
RelacaoConsignacao CriaRelacaoDevolucaoConsignacao(Connection& conexao, const QString& empresa,
                                                   const QString& numeroConsignacao);
