#pragma once

#include <QString>
#include <QStringList>

// The checks that stand between a paid sale and its NFC-e: the company, the general settings, the
// movement and its items (`ValidarEmpresaNFCe`); whether SEFAZ answers, with the question about
// entering contingency (`PerguntarContingenciaNFCe`); the explanation of an item SEFAZ rejected
// (`AvisarErroItemNFCe`); and the payment check of the movement's fiscal buttons.

// Every problem of the company `empresa` and the movement `numero` ("VN..." a sale, "OS..." a
// service order, any other prefix only the company and settings) in one list, each line ended by
// CR LF, in the order they are checked. Empty when there is none.
QString ProblemasEmissaoNFCe(const QString& empresa, const QString& numero);

// What a workstation that issues the NFC-e at the end of each sale still lacks before the note of
// a sale of the products `codigos` can be issued, each named on a line of its own, all at once:
// the company's problems above, its certificate and environment, and each product's NCM
// and PIS/COFINS codes. Empty when the note can be issued. No codes: the company's alone.
QStringList PendenciasNFCeVenda(const QString& empresa, const QStringList& codigos);

// The problem of an item that carries an ICMS-ST rate, which no NFC-e may hold.
QString ProblemaItemIcmsStNFCe(const QString& codigo);

// The problem of an item that carries IPI (a rate or a value), which no NFC-e may hold.
QString ProblemaItemIpiNFCe(const QString& codigo);

// The message that shows the problem list `lista` of the movement `numero` of `empresa`.
void MostrarInconsistenciasNFCe(const QString& empresa, const QString& numero, const QString& lista);

// True when no problem was found; with `exibir` the problems are shown in one message.
bool ValidarEmpresaNFCe(const QString& empresa, const QString& numero, bool exibir);

// True when the SEFAZ status service of the shared component answered (in service or not); with
// `repetir`, up to `tentativas` tries while it does not, each failed one followed by 3 seconds.
bool StatusServicoRespondeNFCe(bool repetir, int tentativas);

// True when SEFAZ answered the first status check. With a text, while it stays silent the user
// is asked whether to enter contingency ("SIM", also when nobody answers, ends the asking).
bool PerguntarContingenciaNFCe(const QString& texto);

// The message about an item SEFAZ rejected (the GTIN advice for a "cEAN invalido").
void AvisarErroItemNFCe(const QString& codigo, const QString& erro);

// The payment check of the movement's NF-e and NFC-e buttons: it examines no payment row, so the
// result is always empty and the callers go on.
void ValidarPagamentoSefaz(const QString& consulta, const QString& forma, QString& resultado);
