/*
 * Builds a single receipt on first use and links it to or unlinks it from the shared NFC-e
 * component, with a flag that tells forms whether to give it back when their own receipt goes.
 */
#include "fiscal/nfce/ui/recibo_nfce_programa.h"

#include "fiscal/danfe/nfce_danfce.h"
#include "fiscal/nfce/issuing/contexto_nfce.h"
#include "fiscal/nfe/component/zedi_nfe.h"

#include <QFont>
#include <QString>

namespace {
bool& ReciboInstalado()
{
    static bool instalado = false;
    return instalado;
}
} // namespace

TZEDiNFeDANFCeFortes& ReciboNFCePrograma()
{
    // Built once and never deleted, so the pointer held by the component cannot dangle at program
    // exit.
    static TZEDiNFeDANFCeFortes* recibo = [] {
        // Laid out as the NFC-e screen's own receipt.
        auto* r = new TZEDiNFeDANFCeFortes;
        r->MargemInferior = 0.8;
        r->MargemSuperior = 0.8;
        r->MargemEsquerda = 0.6;
        r->MargemDireita = 0.51;
        r->CasasDecimais.Formato = tdetInteger;
        r->LarguraBobina = 280;
        r->ImprimeQRCodeLateral = true;
        r->TamanhoLogoHeight = 100;
        r->TamanhoLogoWidth = 100;
        r->FonteLinhaItem = QFont("Lucida Console", 9);
        r->Sistema = QStringLiteral("Zefra");
        // A cash desk prints the sale's receipt straight away, with no preview to close.
        r->MostraPreview = false;
        return r;
    }();
    return *recibo;
}

void InstalarReciboNFCePrograma(bool instalar)
{
    TZEDiNFe& componente = ComponenteNFCe();
    ReciboInstalado() = instalar;
    // Unlinking happens only while this receipt is the linked one: a receipt that a form has put
    // in its place stays linked.
    if (instalar)
        componente.setDANFE(&ReciboNFCePrograma());
    else if (componente.DANFE() == &ReciboNFCePrograma())
        componente.setDANFE(nullptr);
}

TZEDiDFeDANFeReport* ReciboNFCeInstalado()
{
    return ReciboInstalado() ? &ReciboNFCePrograma() : nullptr;
}
