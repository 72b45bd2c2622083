#pragma once

#include "platform/sql/connection.h"

#include <QDate>
#include <QString>

// The checks the account makes before it hands a customer back to the screen that asked for one:
// a negative limit, arrears past the tolerated days (or written-off entries), a limit exceeded
// by the open total, a blocked activity; and the chosen customer itself.

// The customer handed back. An empty `Fantasia` means nothing was chosen.
struct ClienteEscolhido
{
    QString Fantasia, IdCliente, IdClientePotencial, Codigo, Apelido, FoneComercial, FormaPagamento, Vendedor,
        Preco, Atividade, Vencimento, SaldoDisponivel, NomeAnimal;
};

// Reads the customer (`tabela` "cliente" or "clipot") by its name, whatever its `ativo`. False
// when there is none.
struct ClienteDaConta
{
    QString recno, fantasia, idCliente, codigo, apelido, foneComercial, formaPagamento, vendedor, preco,
        atividade, vencimento, tipocli, nome, enderecoComercial, complementoComercial, cepComercial,
        cidadeComercial, bairroComercial, assinatura;
    // The registration summary the account's footer shows.
    QString historico, extra1, extra2, endereco, bairro, referencia, diasJuros, planoSaude;
    QString foto; // the picture's bytes, one a character
    double limite = 0;
    int diasBloqueio = 0;
};
bool LerClienteDaConta(Connection& conexao, const QString& tabela, const QString& fantasia,
                       ClienteDaConta& saida);

// The chosen customer from the row: the id in `IdCliente` or `IdClientePotencial` by the table,
// the due day two digits.
ClienteEscolhido EscolhidoDaConta(const ClienteDaConta& c, const QString& tabela,
                                  const QString& saldoDisponivel);

// Arrears: the customer's own tolerance when above 0, else the shop's. With neither, any
// written-off entry (kind "8") blocks; with one, an open or written-off entry due more than that
// many days before today blocks.
struct AtrasoCliente
{
    enum Tipo { Nenhum, FundosPerdidos, Atraso } tipo = Nenhum;
    int dias = 0;
};
AtrasoCliente ChecarAtrasoCliente(Connection& conexao, const QString& fantasia, int diasCliente, int diasLoja,
                                  const QDate& hoje);
// The message of a block, after the user's name; and the release's detail.
QString MensagemAtrasoCliente(const AtrasoCliente& a, const QString& nome, const QString& direitoLiberacao);
QString DetalheAtrasoCliente(const AtrasoCliente& a, const QString& nome);

// Whether the over-limit check applies and fails: only for the callers "agenda", "movimento",
// "oficina" and "pet", a limit above 0 and an open total above it (equal passes).
bool LimiteEstourado(const QString& origem, double limite, double aberto);
QString MensagemLimiteEstourado(const QString& nome);
