#pragma once

#include <QString>

struct ConfiguracaoEnvioNFe;
struct EmissaoNFe;
class TZEDiNFe;

// The NF-e's settings and its component's set-up: the settings file's keys (the file the NFC-e
// screens share, config_form_nfce.h), the company's `configfiscal` row (config_fiscal.h), and the
// form's component prepared for model 55 with the company's certificate before any signing or
// sending.

// Reads the settings file's keys of the company into the issue (missing keys give margins "0",
// tries "5", waits "0", every option off) and the company's `configfiscal` values (environment,
// emission form, contingency reason and start, CRT).
void LerConfiguracaoNFe(EmissaoNFe& emissao);

// Writes the settings file's keys of the issue; false when the file cannot be written.
bool GravarConfiguracaoNFe(const EmissaoNFe& emissao);

// Checks the emission form and the contingency fields before a save: empty when they may be
// saved, else the message (after the user's name and ", ") and the emission form put back to
// normal when it is not one the NF-e allows.
QString ValidarContingenciaNFe(EmissaoNFe& emissao);

// Writes one of the NF-e columns of the company's `configfiscal` row (crt, nfeambiente,
// nfetipodanfe, nfeformaemissao, nfemotivocontingencia, nfedatahoracontingencia), named in any
// case, and mirrors it in the issue; any other column is refused.
bool GravarConfigFiscalNFe(EmissaoNFe& emissao, const QString& coluna, const QString& valor);

// The component set up for model 55, layout 4.00, the schema folder, environment, emission form
// and contingency, the retries, the proxy and the company's certificate. False, with the user
// told, when the company's certificate cannot be loaded.
bool PrepararComponenteNFe(EmissaoNFe& emissao);

// The settings page's "Retorno de Envio de NFe" given to the component: the wait before the first
// receipt query and the interval between tries are seconds below 1000, else milliseconds; a text
// that is no number takes the component's current value back (so the page shows what is used).
void AplicarRetornoEnvioNFe(TZEDiNFe& componente, ConfiguracaoEnvioNFe& envio);

// The certificate's data as the settings page shows it (company, serial number, issuer, expiry),
// with the warning of a certificate that expires within 10 days of the program's date (empty
// warning otherwise).
struct DadosCertificadoNFe
{
    QString Texto;
    QString Aviso;
};
DadosCertificadoNFe LerDadosCertificadoNFe(EmissaoNFe& emissao);

// True when SEFAZ's status service answers; up to `tentativas` calls, 3 seconds apart after a
// failure, the user told when the last one fails.
bool AvisarFalhaSefazNFe(EmissaoNFe& emissao, int tentativas);
