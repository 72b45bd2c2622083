/*
 * Pairs each brand name with its library test and a factory, so registering builds no hook object.
 * Calling it twice adds nothing, since RegistrarHook skips known brands.
 */
#include "devices/printer_hook_brands.h"

#include "devices/elgin_usb_printer.h"
#include "devices/epson_usb_printer.h"
#include "devices/printer_hook.h"

void RegistrarHooksDasMarcas()
{
    RegistrarHook({QString::fromLatin1(TElginUSBPrinter::Marca), &TElginUSBPrinter::BibliotecaExiste,
                   [] { return std::make_unique<TElginUSBPrinter>(); }});
    RegistrarHook({QString::fromLatin1(TEpsonUSBPrinter::Marca), &TEpsonUSBPrinter::BibliotecaExiste,
                   [] { return std::make_unique<TEpsonUSBPrinter>(); }});
}
