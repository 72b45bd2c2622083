#pragma once

#include "tef/engine/tef_componente.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <exception>

class QSettings;
class TZEDiTEFDPayGoWeb;

// How a typed field is taken (a PayGo Web field): its lengths count the characters typed;
// in the mask each "@" is a place typed into and every other character is shown as it stands,
// the answer being the typed characters alone. An empty answer passes the minimum when the
// field accepts it empty. The field takes digits, letters (with the blank between words) and
// other characters as its kinds say; a field that takes none is shown, not typed into: its
// initial value is the answer.
struct FormatoCampoTef
{
    int TamanhoMinimo = 0, TamanhoMaximo = 0;
    QString Mascara;
    bool Digitos = true, Letras = true, Outros = true;
    bool Oculto = false;
    bool AceitaVazio = false;

    bool SomenteLeitura() const { return !Digitos && !Letras && !Outros; }
    // The text a field without a mask takes, as a regular expression; empty when it takes any.
    QString PadraoCaracteres() const;
    // What a "@" place of the mask takes, in the edit box's mask language.
    QChar LugarMascara() const;
};
// The kinds of the PayGo Web library's field (its PWTYP byte: 1 digits, 2 letters, 4 other
// characters, added up; 0 none, the field shown only).
void TiposEntradaCampoTef(FormatoCampoTef& formato, std::uint8_t tiposEntrada);

// What the TEF form shows while the engine works; the form implements it, the rules below never
// touch a widget. Every method has a do-nothing default for a run without a window.
class PainelTef
{
public:
    virtual ~PainelTef() = default;
    virtual void AdicionarMemo(const QString&) {}
    virtual void MostrarEstado(const QString&) {} // the status bar's second panel
    virtual void MostrarEspera(const QString&) {} // the status bar's third panel
    virtual void MostrarMensagemOperador(const QString&) {}
    virtual void MostrarMensagemCliente(const QString&) {}
    // The QR code the gateway asks to be shown to the customer (a wallet or instant payment);
    // an empty text takes it away.
    virtual void MostrarQRCode(const QString&) {}
    virtual void MostrarBotaoCancelar(bool) {}
    virtual bool BotaoCancelarVisivel() const { return false; }
    virtual void Habilitar(bool) {}
    virtual void AtualizarIndicadores() {}
    // The form comes back to the front (after a dialog or an error).
    virtual void Exibir() {}
    // Whether the form stays above the other windows; a message box the engine asks for must
    // not open beneath it.
    virtual void ManterNoTopo(bool) {}
    // A gateway's menu and field requests. Without a window nothing is chosen or typed, so the
    // gateway refuses the step.
    // `inicial` is the option selected when the menu comes up.
    virtual void ExibirMenu(const QString&, const QStringList&, const QStringList&, int&, int /*inicial*/ = 0)
    {}
    // A hidden field (a password) is typed without its characters shown.
    virtual bool ObterCampo(const QString&, QString&, bool /*oculto*/ = false) { return false; }
    // A field with its lengths, mask and kind, which the dialog enforces.
    virtual bool ObterCampoFormatado(const QString&, const FormatoCampoTef&, QString&) { return false; }
    virtual void EscolherFuncaoBanese(int&) {}
    // The CliSiTef library's menus and fields may go back to its previous step (`voltar`, the
    // Retry button); a field comes with its lengths, its type and its kind (amount, cheque line...).
    virtual void ExibirMenuComRetorno(const QString&, const QStringList&, int&, bool& /*voltar*/) {}
    virtual bool ObterCampoComRetorno(const QString&, int /*minimo*/, int /*maximo*/, int /*tipoCampo*/,
                                      int /*operacao*/, QString&, bool& /*voltar*/)
    {
        return false;
    }
    // The D-TEF library's menus ("Menu Opções"), which have no way back.
    virtual void ExibirOpcoes(const QString&, const QStringList&, int&) {}
};

// The card operations of the cash desk without windows: the engine set up from the machine's
// settings, every event it raises answered as a non-fiscal document whose subtotal is the card
// total, the card receipts printed on the receipt printer and each confirmed transaction
// written to `teftemp`.
class OperacaoTef
{
public:
    explicit OperacaoTef(PainelTef* painel = nullptr);
    ~OperacaoTef();
    OperacaoTef(const OperacaoTef&) = delete;
    OperacaoTef& operator=(const OperacaoTef&) = delete;

    TZEDiTEFD ZEDiTEFD1;

    // The form's fields.
    QStringList ListaCartoes;
    QString NumeroVenda;
    QString CabecalhoNome, CabecalhoEndereco, CabecalhoCnpj;
    bool RepetirVias = false;
    bool CancelarEspera = false;
    // The sale's cards already stand in `teftemp` since their approval: their confirmation writes
    // no second row.
    bool TefTempGravado = false;
    QString EdtTotalGeral = "0";
    QString EdtRestante = "0";
    // The amount of the card being paid (0 outside a card payment): what a gateway that asks
    // for the sale's item (TicketCar) is told this card pays for.
    double ValorCartaoAtual = 0;
    // The document state reported to the engine: "L", "V", "P", "R" or "N".
    QString EstadoVenda = "N";

    // "Todos" (every enabled gateway) or the gateway type names: what `TipoTef` is matched to.
    static QStringList ListaGerenciadores();
    // The position of the machine's `TipoTef` in that list; -1 when it names no gateway.
    static int PosicaoTipoTef(const QString& tipoTef);

    void InicializarTefConfigurado();
    double CalcularSaldoRestante() const;
    void MostrarSaldoRestante();
    void ImprimirLinhas(const QStringList& linhas);
    void CortarPapel();
    // The handler of an unexpected error while this operation runs: the message, the
    // "TEF-Exception" log row, the input put back as it was.
    void TrataErros(const QString& mensagem);
    void AdicionarMemo(const QString& linha);
    // The form comes up (a card payment with cards to pay).
    void ExibirPainel() { painel_->Exibir(); }
    // A card or administrative request is about to start: a cancel pressed in an earlier one
    // is no longer pending. The gateways run in the program (PayGo Web, CliSiTef, V&SPague)
    // write no request file, so no request state change clears it for them.
    void IniciarOperacao();

    // Whether the gateway's next start confirms a card it finds approved and never confirmed
    // (PayGo Web with its setting on) instead of undoing it, as the file gateways do for a
    // form that reports an open document.
    bool ConfirmaPendenteNoInicio(const TZEDiTEFDResp& resposta);

    // The gateway selector's entry (the current gateway after a refresh).
    int PosicaoGerenciador() const { return posicaoGerenciador_; }
    void AtualizarIndicadores();

private:
    void LigarEventos();
    void ExibirMensagem(TZEDiTEFDOperacaoMensagem op, const QString& mensagem, int& resultado);
    void ComandarECF(TZEDiTEFDOperacaoECF op, int& retorno);
    void AbrirVinculado(const QString& coo, const QString& indice, double valor, int& retorno);
    void ImprimirVia(TZEDiTEFDTipoRelatorio tipo, int via, const QStringList& linhas, int& retorno);
    void ConfirmarTransacoes(TZEDiTEFDRespostasPendentes& pendentes);
    void ConfigurarGerenciadores();
    void ConfigurarPayGoWeb(TZEDiTEFDPayGoWeb& web, QSettings& ini);

    PainelTef painelVazio_;
    // The card kind the operator chose for the last D-TEF payment.
    int tipoCartaoDTEF_ = -1;
    PainelTef* painel_;
    int posicaoGerenciador_ = 0;
    QString mensagemOperador_;
};

// The machine's setting of receipt copies and options as the TEF form applies them.
int ViasTefMaquina();
// A number with "." or "," as decimal separator; 0 when it is not one.
double TextoParaValorTef(const QString& texto);
