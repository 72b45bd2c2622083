#pragma once

#include "boleto/engine/boleto_fc.h"

#include "platform/report/prepared_report.h"

#include <QImage>
#include <functional>
#include <memory>

// The print component of the boleto: the report of the chosen layout, one pass per title of
// the linked boleto component (or the single title of IndiceImprimirIndividual), to the preview,
// the printer, or a PDF (locked by PdfSenha when set), HTML or JPEG file as Filtro says.
class TZEDiBoletoFCFortes : public TZEDiBoletoFCClass
{
public:
    explicit TZEDiBoletoFCFortes(QObject* owner = nullptr);

    void Imprimir() override;
    // Only into a PDF: "Impressão por Stream apenas para o Filtro PDF." otherwise.
    void ImprimirStream(QIODevice* saida) override;

    // Supplies the bank logo instead of the logo file.
    std::function<void(QImage& logo, int numeroBanco)> OnObterLogo;
    void CarregarLogo(QImage& logo, int numeroBanco);

    // The pages of the current layout over the titles to print, without any output: what every
    // output of the print paints.
    std::shared_ptr<report::PreparedReport> PrepararRelatorio();

private:
    void imprimir(QIODevice* saida);
};

// Prints prepared boleto pages on a printer of this machine (the default one when the name is
// empty), `copias` times when above zero, confirming the printer first when `confirmar` says
// so (the print box of the dialog service). False when the user gave up; throws EZEDiBoleto when the printer
// refused the job.
bool ImprimirBoletos(const report::PreparedReport& paginas, const QString& impressora, int copias,
                     bool confirmar, const QString& tituloTrabalho);
