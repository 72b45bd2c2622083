#include "fiscal/nfe/incoming/ui/janelas_captura.h"

#include "core/services/janelas_registradas.h"
#include "fiscal/nfe/incoming/ui/gerar_xml_contabil.h"
#include "fiscal/nfe/incoming/ui/nota_entrada_xml.h"
#include "platform/ui/dialog_service.h"

#include <QApplication>

void RegistrarJanelasCapturaNFe()
{
    RegistrarJanela(QStringLiteral("TNotaEntradaXml"),
                    [] { TNotaEntradaXml::NotaEletronicaCompra(QApplication::activeWindow()); });
    RegistrarJanela(QStringLiteral("TFrmGerarXml"), [] {
        TFrmGerarXml janela(QApplication::activeWindow());
        ExecModal(janela);
    });
}
