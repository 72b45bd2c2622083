#pragma once

#include <QString>
#include <QStringList>

class Connection;

// The size and colour grid prints: the grid quantities of an order's items (`grademovimento`),
// one line per product code and pair of grid descriptions, written into a work table that the
// template's queries read.

enum class TipoGradeProducao { Producao, Orcamento, ProducaoListagem, OrcamentoListagem };

struct PedidoGradeProducao
{
    TipoGradeProducao tipo = TipoGradeProducao::Producao;
    QString destino; // the destination written on every line (empty: none)
    QString numero;  // the order (one order or quote)
    QString empresa;
    QString condicaoLista; // the order list's WHERE (listings)
    bool foto = false;     // the photo variant: pictures, flagged items only
    QStringList marcados;  // photo variant: the flagged items' record numbers (at most ten)
    // The history view: the orders, items and raw materials are read from their archive copies
    // (the grid quantities have none and stay in `grademovimento`).
    bool historico = false;
};

struct GradeProducao
{
    QString recusa; // why nothing is printed (the user's name goes before it); empty: printed
    QString tabela; // the work table written
    int linhas = 0; // grid rows written
    QString modelo; // the template name
    QString titulo;
    // The query of the template's lines, one per group.
    QString consultaLinhas;
};

// The work table of the grid print (this machine's database) and of the photo variant's
// fixed name before the random one is drawn.
inline const QString TabelaGradeProducao = "ImpProducaoGradetemp";

// Builds the grid lines. `destinoFinanceiro` picks the valued template of the photo variant.
// The work table is made on `trabalho` (this machine's database, or the scratch one for the
// photo variant under `tabelaFoto`), in one unit of work; the order rows are read on `rede`.
GradeProducao MontarGradeProducao(Connection& rede, Connection& trabalho, const PedidoGradeProducao& pedido,
                                  bool destinoFinanceiro = false, const QString& tabelaFoto = {});
// The items flagged in the production screen: the record numbers of this machine's flags table
// (`marca` + the machine code) of the scratch database; none when the table is not there.
QStringList LerMarcadosGrade(Connection& tmp);
// The refusal of the photo variant's flags: eleven or more; none prints every item (with the
// notice `aviso`).
QString RecusaMarcadosGrade(const QStringList& marcados, QString* aviso = nullptr);
