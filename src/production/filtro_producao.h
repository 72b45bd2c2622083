#pragma once

#include "production/producao_db.h"

#include <QDate>
#include <QString>

// The production screen's filter panel as plain values, the WHERE clauses and description it
// builds, the order list's statement and caption, and each order's profit. Every typed value
// reaches SQL escaped (quotes, backslashes and the LIKE wildcards), so a filter text only ever
// filters.

struct FiltroProducao
{
    QString documento, registro, orcamento, objeto;
    bool atraso = false, naoConcluida = false;
    QString emissaoInicio, emissaoFim; // "dd/mm/yyyy"
    QString cliente, titulo, destino, funcionario, empresa, notaFiscal, responsavel, ocorrencia;
    QString prazoInicio, prazoFim;
    QString conclusaoInicio, conclusaoFim; // "dd/mm/yyyy hh:mm"
    // Raw materials.
    enum class Situacao { Ambos, Pendente, Concluido };
    QString codigoMateriaPrima;
    Situacao materiaPrima = Situacao::Ambos;
    // Process steps (described; no list applies them).
    Situacao processo = Situacao::Ambos;
    QString atividade, maquina, operador;
    // Listing options.
    bool limitar50 = false, decrescente = false, lucroNegativo = false;
};

struct CondicoesProducao
{
    QString filtro;       // CondicaoFiltroProducao
    QString descricao;    // DescricaoFiltroProducao ("Todo o Arquivo" when nothing is filled)
    QString materiaPrima; // CondicaoMateriaPrimaProducao
    QString processo;     // CondicaoProcessoProducao
};

// The kind condition of a view: "(producao.Tipo='Z')".
QString CondicaoTipoProducao(VisaoProducao visao, const QString& tabela);
// The conditions of the filled fields, joined by " and ", with their description.
CondicoesProducao MontarFiltroProducao(const FiltroProducao& f, VisaoProducao visao, const QString& tabela,
                                       const QDate& hoje);
// The list condition: the kind condition, and the filter's when there is one.
QString CondicaoListaProducao(VisaoProducao visao, const QString& tabela, const CondicoesProducao& c);

// The order list: the orders of the list condition (and with a raw material of the raw-material
// condition), sorted by a plain column name; with `lucroNegativo` only the orders whose own
// profit (below) is negative.
QString SqlListaProducao(const TabelasProducao& t, const QString& condicaoLista,
                         const QString& condicaoMateria, const QString& ordem, const FiltroProducao& f);
// "Ordem de Produção Qtde=( 3 )" and its variants.
QString TituloListaProducao(VisaoProducao visao, bool historico, int linhas, bool limitar50);

// An order's costs (its raw materials' totals and its process steps' costs) against its total.
struct LucroOrdem
{
    double custos = 0;
    double lucro = 0;      // total - costs
    double percentual = 0; // profit / total x 100; 0 for a total of 0
};
LucroOrdem CalcularLucroOrdem(const TProducaoDb& db, const QString& empresa, const QString& numero,
                              double total);
