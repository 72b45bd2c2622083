#pragma once

#include "fiscal/nfce/issuing/config_form_nfce.h"
#include "fiscal/nfce/issuing/contexto_nfce.h"
#include "fiscal/nfce/issuing/documento_nfce.h"
#include "fiscal/nfce/issuing/montar_nfce.h"
#include "fiscal/nfce/issuing/totais_nfce.h"
#include "fiscal/nfe/component/zedi_nfe.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// The state of one NF-e (model 55) being issued, as the NF-e form holds it between a movement's
// loading and its send: the loaded movement, the parties, the company's NF-e settings and the
// form's choices, and the NF-e component of its own (never the checkout's shared NFC-e one).
// Every window-free rule of the NF-e reads and writes this state; the form only fills it from
// its edits and shows what the rules leave in it.

// The purpose of the note (the form's radio buttons "Normal", "Complementar", "Carta de
// Correção", "Devolução/Retorno").
enum class FinalidadeNFe {
    Normal,
    Complementar,
    CartaCorrecao,
    Devolucao,
};

// The NF-e keys of the settings file the NFC-e screens share (config_form_nfce.h holds the
// shared ones): the send's retries and waits, the A4 DANFE's margins and the carrier's quantity.
struct ConfiguracaoEnvioNFe
{
    bool AjustarAut = false;
    QString Aguardar = QStringLiteral("0");
    QString Tentativas = QStringLiteral("5");
    QString Intervalo = QStringLiteral("0");
    QString MargemDireita = QStringLiteral("0");
    QString MargemEsquerda = QStringLiteral("0");
    bool NaoPreencherQtdeTransporte = false;
};

// The figures of the form's page "Cálculo do Imposto" for a complementary note: the ICMS ones go on
// the first item and in the totals; the IPI, the products' total and the freight in the totals.
struct ComplementoIcmsNFe
{
    double BaseIcms = 0, ValorIcms = 0, BaseIcmsSt = 0, ValorIcmsSt = 0;
    double ValorIpi = 0, TotalNota = 0, Frete = 0;
};

struct EmissaoNFe
{
    EmissaoNFe();
    ~EmissaoNFe();
    EmissaoNFe(const EmissaoNFe&) = delete;
    EmissaoNFe& operator=(const EmissaoNFe&) = delete;

    // The loaded movement (its parties in Documento.Partes): company description, movement
    // number, table ("venda" or "os"), row, note number ("0" or empty when none yet), random code,
    // CFOP, items' order, recipient text and machine.
    DocumentoNFCe Documento;

    // The company's `configfiscal` values live in Documento.Partes, where the shared routines read
    // them: environment (AmbienteNFCe: 0 production, 1 homologation), emission form
    // (FormaEmissaoNFCe, the index of TpcnTipoEmissao), the contingency's reason and start, CRT.
    FinalidadeNFe Finalidade = FinalidadeNFe::Normal;

    // The form's choices for the building the NF-e shares with the NFC-e: short descriptions,
    // the order number as xPed, vehicle sale, export place, import declaration (Montagem); the
    // additional information memo (Fechamento.Observacao).
    FormularioMontagemNFCe Montagem;
    FormularioFechamentoNFCe Fechamento;
    // The identification's choices of the form: "Consumidor Final (IndFinal=1)", the presence
    // ("Não se aplica", "Presencial", "Internet", "Teleatendimento", "Outros"), the destination
    // typed ("1", "2", "3"; empty: from the states), the freight payer (modFrete "0", "1", "2",
    // "9") and the emission date and time ("dd/MM/yyyy hh:mm:ss": the movement's emission when it
    // has one; empty: the moment the note is built).
    bool ConsumidorFinal = false;
    QString Presenca;
    QString IdDest;
    QString ModalidadeFrete = QStringLiteral("9");
    QString DataEmissao;
    QString Suframa;  // the recipient's SUFRAMA registration
    QString Drawback; // the import declaration's drawback act ("EdtDrawback")

    // The settings file's shared and NF-e keys, as the settings pages show them.
    ConfiguracaoFormNFCe Configuracao;
    ConfiguracaoEnvioNFe Envio;
    ComplementoIcmsNFe Complemento;
    // Told when the build stops for a transport row without the volumes' quantity, after the
    // message (the form then brings the carrier's page forward on the quantity).
    std::function<void()> SemQuantidadeVolumes;

    // The form's own NF-e component (model 55).
    TZEDiNFe& Componente() { return *componente_; }

    TpcnTipoEmissao Forma() const { return Documento.Partes.FormaEmissao(); }
    // "Produção" or "Homologação".
    QString TextoAmbiente() const { return Documento.Partes.TextoAmbiente(); }
    // The note number as a number (0 when none was drawn yet).
    qint64 NumeroNota() const;

private:
    std::unique_ptr<TZEDiNFe> componente_;
};

// For as long as it lives, the NFC-e routines this issue shares (the parties, the items and their
// taxes, the closing, the records) work on the NF-e's own component and parties instead of the
// checkout's: the NF-e builds on the same engine without a copy of it.
class UsoEmissaoNFe
{
public:
    explicit UsoEmissaoNFe(EmissaoNFe& emissao);

private:
    EmissaoNFCeDaThread uso_;
};
