#pragma once

// A sale's CF-e from end to end, without a window: the settings of the company read and applied
// to the SAT component, the CF-e built (or the stored input XML taken again), sent to the device,
// the authorised CF-e stored with the sale header, and its receipt printed on the receipt printer
// or on the report form the settings choose. The SAT screen drives it and shows its log lines.

#include "fiscal/sat/device/zedi_sat.h"
#include "fiscal/sat/issuing/cfe_venda_sat.h"
#include "fiscal/sat/issuing/config_sat.h"

#include <QString>
#include <functional>
#include <memory>

class TZEDiIntegradorPastas;
class TZEDiPosPrinter;
class TZEDiSATExtratoESCPOS;
class TZEDiSATExtratoFortes;

// A receipt print that failed (the printer took too long): the operator is asked to wait for it,
// and the activity log gets `operacao` with the document and the reason.
void AvisarImpressaoSatDemorada(const QString& operacao, const QString& empresa, const QString& numero);
// The component's log file of the settings' "Arq.Log:": a bare name lies in the program folder,
// a full path is taken as typed; empty when no log is wanted.
QString ArquivoLogSat(const QString& arqLog);

// This workstation's last sale (or cancellation) the device never answered: the device may have
// signed it. It is kept in the SAT settings file, in a section of this workstation's own
// (SecaoSemRespostaSat: "SemResposta_" and the machine code, so an installation folder shared by
// several cash desks keeps each device's apart), and a restart of the program still knows it.
// The SAT menu's session query offers its session, and sending the sale (or cancelling it) again
// asks the device about that session first, so one sale never gets two CF-e nor a cancelled CF-e
// a movement left as sold. Cleared once the device has told.
struct VendaSemRespostaSat
{
    int sessao = 0;
    QString empresa, numero;
    // The call left unanswered was the sale's cancellation (else its send).
    bool cancelamento = false;
    bool Pendente() const { return sessao > 0 && !numero.isEmpty(); }
    bool Da(const QString& e, const QString& n, bool canc) const
    {
        return Pendente() && empresa == e && numero == n && cancelamento == canc;
    }
};
QString SecaoSemRespostaSat();
VendaSemRespostaSat LerVendaSemRespostaSat(const QString& arquivo);
// An empty record clears it. False when the file cannot be written.
bool GravarVendaSemRespostaSat(const QString& arquivo, const VendaSemRespostaSat& venda);

class TEmissaoSat
{
public:
    TEmissaoSat();
    ~TEmissaoSat();
    TEmissaoSat(const TEmissaoSat&) = delete;
    TEmissaoSat& operator=(const TEmissaoSat&) = delete;

    TZEDiSAT SAT;
    TZEDiPosPrinter& PosPrinter() { return *posPrinter_; }
    TZEDiSATExtratoESCPOS& ExtratoEscPos() { return *escpos_; }
    TZEDiSATExtratoFortes& ExtratoFortes() { return *fortes_; }
    // The Integrador client the MF-e (model 3) sends through; its folders come from the settings.
    TZEDiIntegradorPastas& Integrador() { return *integrador_; }

    QString Empresa;
    ConfiguracaoSat Config;
    EmitenteSat Emitente;
    // The settings file read (default: the installation's).
    QString ArquivoConfig;

    // A line of the command log; the status of the last answer (session and return code).
    std::function<void(const QString&)> Registrar;
    std::function<void(int sessao, int codigo)> AoResponder;
    // Refreshes the items' tax data from the product registry before a build (the NFC-e area's).
    std::function<void(const QString& empresa, const QString& numero)> AtualizarTributacao;
    GanchosMontagemSat Montagem;

    // Reads the company's emitter data and settings (the printer's own values as defaults).
    void LerConfiguracao(const QString& empresa);
    // Copies the settings into the component before a device operation.
    void AplicarConfiguracao();
    // Copies the printing settings into the chosen receipt and links it to the component.
    void ConfigurarImpressao();

    // The environment text of the settings: "Homologação" or "Produção".
    QString Ambiente() const { return Config.TextoAmbiente(); }

    // Issues the CF-e of the document; true when it ends authorised (now or earlier). A refusal,
    // a build that stopped or a component error shows its message and answers false.
    // `cpfDigitado`: the consumer's tax number typed at the cash desk for this sale.
    bool EnviarVendaSat(const QString& tabela, const QString& empresa, const QString& numero,
                        const QString& registro = {}, const QString& cpfDigitado = {});

    // After a session query ("Consultar Número Sessão") whose answer is an authorised sale: offers
    // to store that CF-e for this workstation's last sale still waiting for one (the device
    // signed it, but its reply was lost). True when stored. An answer that is the cancellation
    // left unanswered is stored by the cancellation's own road (GravarCancelamentoDaSessao).
    bool GravarVendaDaSessao();

    // The settings file in use and the unanswered sale kept in it.
    QString ArquivoEmUso() const
    {
        return ArquivoConfig.isEmpty() ? ArquivoConfiguracaoSat() : ArquivoConfig;
    }
    VendaSemRespostaSat SemResposta() const { return LerVendaSemRespostaSat(ArquivoEmUso()); }
    void GuardarSemResposta(const VendaSemRespostaSat& venda);

    // The input XML of the last build or of the stored row.
    const QString& XmlGerado() const { return xmlGerado_; }

private:
    void registrar(const QString& linha);
    // The sale's CF-e asked of the device by the session its send was never answered under; true
    // when the device had signed it (stored and printed as an answer to the send would be).
    bool recuperarDaSessao(const DocumentoSat& doc, const QString& serie, const QString& ambiente,
                           int sessao);
    void imprimir(const DocumentoSat& doc);

    std::unique_ptr<TZEDiIntegradorPastas> integrador_;
    std::unique_ptr<TZEDiPosPrinter> posPrinter_;
    std::unique_ptr<TZEDiSATExtratoESCPOS> escpos_;
    std::unique_ptr<TZEDiSATExtratoFortes> fortes_;
    QString xmlGerado_;
};
