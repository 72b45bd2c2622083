#pragma once

#include <QString>
#include <vector>

// The document types of the commercial-documents form: one row each, walked by the type box,
// the numbering, the rights and the layout. A type is found by the caption the type box shows
// (the "Zuzuverida" edition shows other captions for five of them).
struct TipoDocumento
{
    QString caption;      // "Venda"
    QString captionZuzu;  // the caption in the "Zuzuverida" edition, when it differs
    QString codigo;       // the one-character `tipo`; empty for a caption without set-up
    QString tabela;       // "venda" or "os"
    QString prefixo;      // "VN-", empty when the type draws no number
    QString rotulo;       // the side label, a word per type
    QString tituloJanela; // the window caption, completed with the item count
    int ajuda = 0;
    QString tituloImpresso; // a configgeral column (starts with "Titulo") or a fixed text
    QString direitoVer;
    // Counter kind and sub-kind of ProximoNumeroDocumento; an empty kind keeps a blank number.
    QString contador;
    QString subContador = "Venda";
    // Right keys (empty: none; "sim"/"nao": fixed). The history button: empty hides it, "sim"
    // shows it to everyone (the archive is only read), a key enables it.
    QString incluir, excluir, chaveExcluir, imprimir, historico, alterar, valor, mudaAntigo, retroativo,
        converter, anular, serie, excluirItem;
    bool excluirItemSoDoTipo = false; // the general item-deletion key does not count
    // The payment button before the general payment right: "sim", "nao" or a key of the type.
    QString pagar = "sim";
};

const std::vector<TipoDocumento>& TiposDocumento();
// The type of a caption (either edition's); null for an unknown one.
const TipoDocumento* TipoPorCaption(const QString& caption);
// The base name of an edition caption ("Adesão" gives "Ordem de Serviço").
QString NomeTipoBase(const QString& caption);
// The caption of the first prefix found in a document number, empty when none.
QString CaptionPorNumero(const QString& numero);
// The key that lets the user see the type's older documents when the filter is cancelled;
// empty when the type needs none. Some types ask it here though their set-up locks no date.
QString ChaveRetroativaFiltro(const QString& caption);
// A text written down a narrow memo: one character per line, a line break kept as a blank line
// ("GRADE\n\nENT" gives GRADE, a blank line, ENT).
QString RotuloVertical(const QString& texto);
// Header and detail tables of a caption, in the active or the history mode.
QString TabelaCabecalho(const QString& caption, bool historico);
QString TabelaItens(const QString& caption, bool historico);
