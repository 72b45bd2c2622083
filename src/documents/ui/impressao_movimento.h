#pragma once

#include "documents/print/despacho_impressao.h"

#include <QFrame>

class QHBoxLayout;
class QLineEdit;
class QListWidget;
class QPushButton;
class TEstoqueSaida;

// The print panel of the documents screen and its two buttons on the toolbar: "Preview" opens
// the panel with the layouts the current type offers, "Imprima" prints the configured default
// layout at once (or opens the panel, saying why, when the type does not offer it). Confirming
// the panel hands the current document to the dispatcher.
class TImpressaoMovimento : public QFrame
{
    Q_OBJECT
public:
    TImpressaoMovimento(TEstoqueSaida* tela, QHBoxLayout* barra);

    QPushButton *PreviewGeral = nullptr, *BtImprimir = nullptr;
    QListWidget* CbTipoListagem = nullptr;
    QPushButton *BtSigaImprimir = nullptr, *BtPrint = nullptr, *BtDefineImpressora = nullptr,
                *BtSaidaImprimir = nullptr;
    QLineEdit *Att = nullptr, *EdCsll = nullptr, *EdPis = nullptr, *EdCofins = nullptr;
    QString ModoImprimir = "V";

    // The panel (direct: the default layout printed without the list).
    void PreviewGeralClick(bool direto);
    // Prints the current document on the selected layout; `imprimir` from "Imprimir na Impressora".
    void SigaImprimirClick(bool imprimir);
    void DefineImpressoraClick();
    void SaidaImprimirClick();
    // After the screen switched to a type: the list is rebuilt at the next opening, and the two
    // buttons follow the type's print right.
    void TipoDefinido(const QString& caption);
    // What the layouts get of the screen.
    ImpressaoMovimento Contexto();

private:
    void MontarLista();
    TEstoqueSaida* tela_;
};
