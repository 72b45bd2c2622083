#pragma once

// Registers the purchase entry from a supplier's XML ("TNotaEntradaXml") and the accountant's XML
// export ("TFrmGerarXml") under their class names, for the documents screen's "Compra" and
// "Gerar Xml".
void RegistrarJanelasCapturaNFe();
