#pragma once

#include <QDate>
#include <QString>

// A promotion is a header row of `promocoes` (no product code) with its item rows (one product
// each), all sharing one company and one title; the items carry the header's period.
struct CabecalhoPromocao
{
    QString recno; // empty for a new header
    QString empresa;
    QString nomePromocao;
    QDate dataInicio, dataFim;
    QString horaInicio, horaFim;
};

struct ItemPromocao
{
    QString recno; // empty for a new item
    QString codigo;
    QString descricao;
    double precoVenda = 0;
};

// The refusal of a header, or empty: company, title and period required, a start not after the
// end, a company the user may see. Its products may be in other promotions of the period too.
QString ValidarCabecalhoPromocao(const CabecalhoPromocao& cabecalho);
// The refusal of an item of the promotion, or empty: product, description, a price above zero,
// and the product not yet in this promotion (other promotions of the period may hold it).
QString ValidarItemPromocao(const CabecalhoPromocao& cabecalho, const ItemPromocao& item);

// The subject of the server lock under which a company's promotions are checked and saved.
QString AssuntoTravaPromocoes(const QString& empresa);
// Saves the header and carries its period and the change stamp to every row of the promotion,
// in one unit. Returns the header's recno; empty after the refusal's or the database's message.
// `anterior` is the title and company the rows carried before (empty for a new header).
QString GravarCabecalhoPromocao(const CabecalhoPromocao& cabecalho, const CabecalhoPromocao& anterior = {});
// Saves one item of the promotion after its checks, with the stamp on every row, in one unit.
// Returns its recno; empty after a message.
QString GravarItemPromocao(const CabecalhoPromocao& cabecalho, const ItemPromocao& item);
// Deletes the promotion with its items in one unit.
bool ExcluirPromocao(const CabecalhoPromocao& cabecalho);

// The start of a change to a header or an item: the user and the moment go on every row of the
// promotion at once, whether or not the change is saved.
void CarimbarAlteracaoPromocao(const QString& empresa, const QString& nomePromocao);
// Deletes one item row.
bool ExcluirItemPromocao(const QString& recno);

// The filter of the header list: titles beginning with `nome`, and each period only when both of
// its dates are given. Restricted to header rows; the values escaped.
QString CondicaoFiltroPromocao(const QString& nome, const QDate& inicioDe, const QDate& inicioAte,
                               const QDate& fimDe, const QDate& fimAte);

// The product of the company by its code or, failing that, its supplier code; false after the
// message when neither finds one.
bool ProdutoPromocao(const QString& empresa, const QString& digitado, ItemPromocao& item);
