#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class Connection;

// The deliveries of the commercial documents (`etentrega`), the assembly of their items
// (`etmontagem`), the technical assistance (`etmanutencao`) and factory returns (`etfabrica`)
// of each assembled item: the delivery window's filter, its automatic assembly items, the
// deletion rules and what its listings and the assembly note print.

// The filter panel's boxes: dates as typed ("dd/mm/yyyy"; a box whose first character is a
// blank counts as empty); the assistance option 0 "Pendente com atraso", 1 "Pendente sem
// atraso", 2 "Concluído com atraso", 3 "Concluído no prazo"; `hoje` the date the options
// compare deadlines with.
struct FiltroEntrega
{
    QString numero, empresa, nomeCliente, motorista, montador;
    QString prazoInicio, prazoFim, entregaInicio, entregaFim, montagemInicio, montagemFim;
    bool entregaAtrasada = false;
    QString assistenciaInicio, assistenciaFim;
    int opcaoAssistencia = 0;
    bool comObservacao = false;
    QString hoje;
};

struct ConsultaEntrega
{
    QString sql;
    QString descricao; // the readable filter, the listings' subtitle
};

// The delivery list: every delivery that matches once, also one without assembly items or with
// several; the driver's and the fitter's names are compared on joins of their own.
ConsultaEntrega MontarConsultaEntregas(const FiltroEntrega& filtro);

// After a delivery with a planned assembly date is saved: one assembly item for each item of
// its document whose product is flagged "montar" and that has none yet, in one unit of work.
// Returns the items added.
int AdicionarMontagensAutomaticas(Connection& conexao, const QString& recnoEntrega, const QString& empresa,
                                  const QString& numero, const QString& idUsuario);

// Why a delivery (or an assembly item) cannot be deleted yet, empty when it can.
QString RecusaExcluirEntrega(Connection& conexao, const QString& recnoEntrega);
QString RecusaExcluirMontagem(Connection& conexao, const QString& recnoMontagem);

// "Tipo ocorrência" takes only one of its pick-list entries, compared in capitals: the entry as
// typed, or the refusal's message.
const QStringList& TiposOcorrencia();
QString RecusaTipoOcorrencia(const QString& digitado);

// The telephone line of the assembly note: home, business and mobile numbers, each present one
// after a comma when the line already has one.
QString TelefonesNotaMontagem(const QString& residencial, const QString& comercial, const QString& celular);
// The document number as the assembly note prints it: from its fourth character, at most ten.
QString NumeroNotaMontagem(const QString& numero);

// One line of the assistance listing: the delivery, its newest assembly item and the latest
// deadline of that item's assistance.
struct LinhaAssistencia
{
    QString documento, cliente, fone, tipo, prazo, solucionado, produto;
};
std::vector<LinhaAssistencia> LinhasAssistencia(Connection& conexao, const QString& sqlEntregas);

// The manufacturer filter of the assembly grid: empty with no manufacturer typed; otherwise the
// condition keeping only the delivery's assembly items whose product (in the delivery's
// company) has that supplier, compared with apostrophes dropped and accented capitals lowered.
// A product without a supplier is left out.
QString NomeFabricanteComparado(const QString& nome);
QString CondicaoFabricanteMontagem(Connection& conexao, const QString& recnoEntrega, const QString& empresa,
                                   const QString& fabricante);
