#pragma once

#include "platform/sql/connection.h"
#include "platform/sql/dataset.h"

#include <QString>
#include <memory>

// Dataset and table utilities shared by the screens: closing the queries a routine made,
// copying records, the next free code of a registry, sums over an open query, and a few
// repairs run as plain SQL over shared tables.

// The auto-increment key of the row last added by ClonarRegistro.
extern QString& UltimoRecno;

namespace record_utilities_detail {
void Fechar(Dataset* dataset) noexcept;
inline void Liberar(Dataset* dataset) noexcept
{
    Fechar(dataset);
}
inline void Liberar(Dataset& dataset) noexcept
{
    Fechar(&dataset);
}
inline void Liberar(std::unique_ptr<Dataset>& dataset) noexcept
{
    Fechar(dataset.get());
    dataset.reset();
}
inline void Liberar(std::nullptr_t) noexcept {}
} // namespace record_utilities_detail

// Closes each given query (and frees those held by a unique_ptr), ignoring every failure:
// it may be given queries that are closed, half-opened or missing (nullptr).
template <typename... Datasets> void LiberarDatasets(Datasets&&... datasets) noexcept
{
    (record_utilities_detail::Liberar(datasets), ...);
}

// Copies rows of `origem` into `tabela` on the connection (nullptr: Rede). Columns named
// coluna1/coluna2 take valor1/valor2. modo "1": the current row only (tipo "update": a
// registry record cloned by statements, see the source); modo "0": every row with every
// column; any other modo: every row without recno and idc_perfil. False when a row or column
// could not be written (the message was shown); inside a unit of work that failure also fails
// the unit, so what was written of the copy goes with it. True when the table cannot be opened.
bool ClonarRegistro(Dataset& origem, Connection* conexao, const QString& tabela, const QString& coluna1,
                    const QString& valor1, const QString& coluna2, const QString& valor2, const QString& modo,
                    const QString& tipo);

// The columns of `origem` (except recno) that also exist in `destino`, lower-case, as
// " a , b , c ". Connection words: "rede", "tmp", "local", "captura" (others: rede).
QString CamposComuns(const QString& destino, const QString& origem, const QString& conexaoDestino,
                     const QString& conexaoOrigem);

// The next free numeric code of "estoque" (of a company, up to an optional limit whose length
// pads the result; all zeros when none is free), "cliente" or "pet"; empty for others. Each
// call hands out a code no other call (on any workstation) has handed out.
QString ProximoCodigo(const QString& registro, const QString& empresa, const QString& limite);
// Draws the next code of a register and company on the server in one step: above `maiorUsado`
// (the greatest code stored) and above every earlier draw. Uses only the given connection.
qint64 SortearCodigoLivre(Connection& conexao, const QString& registro, const QString& empresa,
                          qint64 maiorUsado);
// Makes the table of drawn codes when it is missing. A draw inside a unit of work cannot make it
// (a table's creation ends the unit): such callers make sure of it before the unit opens.
void CriarTabelaProximoCodigo(Connection& conexao);
// The next participant code, shared by customers and suppliers: above every code they hold and
// every code handed out before, on any workstation. The second form draws on the given
// connection alone; the first on the shared one (0 when it cannot be reached).
qint64 ProximoCodigoParticipante();
qint64 ProximoCodigoParticipante(Connection& conexao);

// The sum of a float field over the rows of the dataset (those matching `filtro` when one is
// given: conditions "campo op valor" joined by "and"). A closed dataset is opened. The
// dataset is left on its first row. With a caption the progress window shows it, advances
// once per row (the row count as its maximum) and is closed at the end.
double SomarCampoDataset(Dataset& dataset, const QString& campo, const QString& filtro = {},
                         const QString& legenda = {});

// Rebuilds the reserved quantities of the products from the open reservations (document type H).
void RecalcularReservas();
// Gives receivables of service orders and production orders the customer of their document.
void IntegridadeFinanceiro();

// The column a label tag ("[CLIENTE]", "[DATA]", ...) stands for; empty when none.
QString CampoDaEtiqueta(const QString& etiqueta);

// A date field shown in the date format the shop chose (the network setting FormatoData,
// read each time it is drawn); its typed text and stored value are untouched.
void ExibirDataNoFormatoDaLoja(Field& campo);
