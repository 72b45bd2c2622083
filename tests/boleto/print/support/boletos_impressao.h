#pragma once

#include "support/boleto_teste.h"

#include "boleto/print/boleto_fc_fortes.h"

#include <QTemporaryDir>
#include <memory>

// A boleto component of the bank 237 profile with its print component, titles whose payer,
// beneficiary address, messages and PIX text are filled, and files written into a folder of
// the test's own.
struct BoletoImpressao
{
    explicit BoletoImpressao(int titulos = 2, TZEDiBoletoLayOut layout = lPadrao,
                             TZEDiTipoCobranca tipo = cobBradesco);
    TZEDiTitulo& titulo(int i) { return *boleto->ListadeBoletos.at(size_t(i)); }
    QString arquivo(const QString& nome) const { return pasta.filePath(nome); }
    // The prepared pages' texts, page by page.
    QStringList textosDaPagina(int pagina);

    QTemporaryDir pasta;
    std::unique_ptr<TZEDiBoleto> boleto;
    std::unique_ptr<TZEDiBoletoFCFortes> fc;
};

// A PIX copy-and-paste text the QR of the tests carries.
QString PixDeTeste(int i);
