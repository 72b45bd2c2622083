#include "fiscal/nfe/incoming/ui/janelas_captura.h"

#include "core/services/janelas_registradas.h"
#include "fiscal/nfe/incoming/ui/gerar_xml_contabil.h"
#include "fiscal/nfe/incoming/ui/nota_entrada_xml.h"
#include "platform/ui/dialog_service.h"

#include <QApplication>

void RegistrarJanelasCapturaNFe()
{
    // The documents screen opens the purchase entry with no calling form: the screen stays as it is
    // under the modal entry.
    RegistrarJanela(QStringLiteral("TNotaEntradaXml"),
                    [] { TNotaEntradaXml::NotaEletronicaCompra(nullptr); });
    RegistrarJanela(QStringLiteral("TFrmGerarXml"), [] {
        TFrmGerarXml janela(QApplication::activeWindow());
        ExecModal(janela);
    });
}
