#pragma once

#include <QString>
#include <QStringList>

class Connection;
class Dataset;

// The NFC-e list of the NFC-e form, without its window: the filter ("Filtrar Danfe") turned into
// the list's condition and the text that tells it, the list's statement with the dates and nature
// of each row's own movement, the row's state picture, and the writing of an edited or removed row.

// What the filter panel holds, as typed.
struct FiltroNFCe
{
    QString Numero{};        // "Número da NF": part of the note number
    QString EmissaoInicio{}; // "Emissão início": dd/mm/yyyy, optionally followed by hh:mm[:ss]
    QString EmissaoFim{};    // "Emissão fim"
    QString Status{};        // "Status da NF": the start of the state text
    QString Cliente{};       // "Cliente / Fornecedor": the start of the name
    QString Empresa{};       // "Empresa"
    QString Tipo{QStringLiteral("NFC")}; // the rows' kind: "NFC", or "NFE" for the NF-e form's list
    QString Movimento{}; // "Número movimento" (the NFC-e menu's list): the start of the movement number
};

// The filter's condition and its description, made together from the same values: every value
// between quotes goes through the escaping helper and every date through DataHoraSql. A period
// needs both ends (a date alone covers its whole day: from 00:00:00 to 23:59:59; a time typed to
// the minute covers that minute); half a period, an unreadable date or a start after the end is
// refused with the message in `Recusa` and nothing else.
struct CondicaoFiltroNFCe
{
    bool Valida = false;
    QString Onde;      // the conditions after "where" (the NFC-e kind always among them)
    QString Descricao; // "Status: Autorizado; Empresa: LOJA; ..." or "Todas as NFC-e"
    QString Recusa;
};

CondicaoFiltroNFCe MontarFiltroNFCe(const FiltroNFCe& filtro);

// The states a note's row may read, offered by the filter's "Status da NF".
QStringList EstadosFiltroNFCe();

// The list's statement for a condition (MontarFiltroNFCe's `Onde`): the `danfe` columns the list
// shows (not the XML: the actions read the row themselves), and the columns of the row's own sale
// or service order the calculated fields are worked out from.
// `final`: its order (and limit), by default the order the rows were recorded in.
QString SqlListaNFCe(const QString& onde, const QString& final = QStringLiteral("order by danfe.recno"));
// The end of the list of the last 50 NFC-e, for the search of a referenced note.
inline const QString FinalUltimasNFCe = QStringLiteral("order by danfe.notafiscal desc limit 0,50");
// The condition of the list opened on one movement's NFC-e rows.
QString OndeDocumentoNFCe(const QString& empresa, const QString& numero);

// Prepares the list's dataset: the calculated fields "DataVenda", "DataHoraEmissao" and
// "Natureza" of the row's own movement (sale, else service order), which is also marked as
// electronically issued ("tiponota" E) once when it is not yet; a row without a movement leaves
// them blank and marks nothing. Edited and inserted rows are written by quoted statements on
// `danfe` (only its own columns, by the row's recno), never by the dataset itself.
void PrepararListaNFCe(Dataset& lista);

// The picture of a row's state, first match on the state in upper case.
enum class FiguraNFCe {
    Emitida,      // "AUTORIZADO"
    Pendente,     // "PENDENTE", and anything not matched ("NFCEOFFLINE", "Inutilizada", "Denegada")
    Contingencia, // "DPEC", "FSDA"
    Cancelada,    // "CANCELADA"
};
FiguraNFCe FiguraEstadoNFCe(const QString& autorizacao);

// Removes the list's row `recno` from `danfe` (after the release the list asks for).
void ExcluirLinhaListaNFCe(const QString& recno, Connection* conexao = nullptr);
