#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The rules behind the print settings of the global configuration: which built-in layouts and
// conversions each kind of stock movement offers, the shop's own extra prints (`impressaotipo`)
// and the paper lists that show them. No window here: the screen reads its controls and calls.

// The conversions each movement kind allows, one line "[kind] conversion".
const QStringList& CatalogoConversao();
// The movement kinds the "Impressão e Conversão" tab lists, in its order.
const QStringList& TiposMovimentacaoImpressao();

struct ItemMarcado
{
    QString nome;
    bool marcado = false;
};
// The entries of a kind, in catalogue order, each checked when the stored list is empty (every
// entry enabled) or holds its whole line (compared in capitals).
std::vector<ItemMarcado> ItensDoTipo(const QStringList& catalogo, const QStringList& gravados,
                                     const QString& tipo);
// The stored list after the kind's entries were checked or unchecked: an empty list first
// becomes the whole catalogue, so every other kind stays enabled; then the kind's lines are
// replaced by its checked entries.
QStringList MarcarItensDoTipo(const QStringList& catalogo, const QStringList& gravados, const QString& tipo,
                              const QStringList& marcados);
// A stored text of lines as a list, and back (lines joined by carriage return and line feed).
QStringList LinhasGravadas(const QString& texto);
QString TextoGravado(const QStringList& linhas);

// The modules an extra print may be offered in (the pick list of `modulo`).
const QStringList& ModulosImpressaoExtra();
// A typed module is accepted when it occurs, in capitals, in the text of the pick list.
bool ModuloImpressaoAceito(const QString& texto);
// The form's file name as stored: its extension made ".fr3", in lower case.
QString NomeFormularioFr3(const QString& nome);

struct ImpressaoExtra
{
    QString modulo, titulo, nome, sintaxeSql, ativo;
};
// Checks a row before it is posted and normalises its file name; an empty answer means it may be
// posted, else the message (the user's name goes before it) and the column to focus.
struct RecusaImpressaoExtra
{
    QString mensagem;
    QString coluna;
};
RecusaImpressaoExtra ValidarImpressaoExtra(ImpressaoExtra& linha);
// Why "Alterar design" may not open the form's query; empty when it may.
QString RecusaSintaxeDesign(const QString& sintaxeSql);

// The titles of the active extra prints of a module, in the grid's order.
QStringList TitulosImpressaoExtra(const QString& modulo);
// The direct-print list of the movement screen: the active extra prints of "estoque", then the
// built-in layout names not yet in it.
QStringList ImpressoesPadraoMovimento();
// The cash-desk papers: the fixed list, then the active extra prints of "caixa" not yet in it.
QStringList PapeisCaixa();
// The dispatch papers: the fixed list, then the active extra prints of "Expedição".
QStringList PapeisExpedicao();

// The workshop forms (`configoficina`.`tipoimpressaooficina`); an empty stored text checks all.
const QStringList& FormulariosOficina();
std::vector<ItemMarcado> FormulariosOficinaMarcados(const QString& gravado);
