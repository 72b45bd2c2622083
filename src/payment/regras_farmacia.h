#pragma once

#include "payment/servico_farmacia.h"

#include <QString>
#include <QStringList>
#include <functional>

class Dataset;

// The phases of a pharmacy-programme request over the rows of `farmaciapopular` (one per
// medicine, the rows of a request sharing its 8-digit code): the request from the checkout
// items, the confirmation when the sale is paid, the receipt confirmation with its linked
// receipt, and the reversal. Messages go through the message service.

// How the company's programme password, stored sealed by the companies' registry, is opened.
// The payment's screens install the installation's opener; without one the stored text is used.
using AberturaSenhaFarmacia = std::function<QString(const QString& guardada)>;
void InstalarAberturaSenhaFarmacia(AberturaSenhaFarmacia abertura);

// The credentials of the calls: the company's programme user and password, the logged-in user's
// CPF and programme password.
UsuarioFarmaciaDTO MontarUsuarioFarmacia(const QString& empresa);

// The next request code of the company, 8 digits. Run inside the unit that inserts the rows: the
// highest code is read locked, so two workstations never draw the same one.
QString ProximoCodigoSolicitacao(const QString& empresa);

// "ABRIR": the rows of a new request from this machine's checkout items, in one unit; nothing
// when the company already has an open request. False (after the message) without items.
bool AbrirSolicitacaoFarmacia(const QString& empresa, const QString& ambiente);

// The station signature: the configured signature command (servicos.ini, [farmaciapopular]
// assinador) run directly
// with its arguments (never through a shell), its output being the signature. Empty, after the
// message "ERRO ", when it cannot run.
QString GerarDnaEstacao(const QString& cpf, const QString& cnpj, const QString& crm, const QString& uf,
                        const QString& dataReceita);

// Phase 1 for the request `codigo`: checks, then the request (a second call when the first is
// refused); accepted rows become "Pré-Autorizado". True when accepted. The checks and the
// patient, prescriber and prescription sent are those of the row `recnoAtual` (the one the
// cashier stands on), of the request's first row when it names none of the request.
bool EnviarSolicitacaoFarmacia(const ServicoSolicitacaoWS& servico, const QString& empresa,
                               const QString& codigo, const QString& recnoAtual = {});

// Phase 2 ("CONFIRMAR") for a sale number: confirms the authorisation with the next NFC-e number,
// stores each medicine's authorised amounts (matched to the rows by barcode) and splits the
// checkout record's payment between the programme (row 2, `farmaciapagamento`) and the patient
// (cash). False after a refusal's message.
bool ConfirmarAutorizacaoFarmacia(const ServicoSolicitacaoWS& servico, const QString& empresa,
                                  const QString& numero);

// Phase 3 ("VINCULADO"): confirms the receipt and stores the linked receipt; the lines to print
// (summary, then the receipt twice) are returned, empty when nothing is to be printed. A reply
// with another code is said and gives nothing to print (the sale goes on); a call that failed
// (transport, SOAP fault) is said too and then thrown on as FalhaServicoFarmacia, so the sale
// is not posted while the programme does not know of it.
QStringList ConfirmarRecebimentoFarmacia(const ServicoSolicitacaoWS& servico, const QString& empresa,
                                         const QString& numero);

// The reversal of the request `codigo` with the returned quantities typed on its rows.
bool EstornarSolicitacaoFarmacia(const ServicoSolicitacaoWS& servico, const QString& empresa,
                                 const QString& codigo);

// The linked receipt's lines: every "@" ends a line; text after the last "@" is dropped.
QStringList CarregarCupomVinculado(const QString& texto);

// What the screen types on a medicine row: the prescription's date, the prescriber's CRM and its
// state, the quantities prescribed, requested and returned.
struct DadosReceitaFarmacia
{
    QString datareceita; // "dd/mm/yyyy hh:mm:ss"
    QString crm, crmuf;
    double qtdeprescrita = 0, qtdesolicitada = 0, qtdedevolvida = 0;
};
// Stores them on the row `recno`. A cancelled row is refused; a row past "Aberto" takes only the
// returned quantity, and only in the edit mode of the reversal. False after the message.
bool GravarDadosReceitaFarmacia(const QString& recno, const DadosReceitaFarmacia& d, bool modoEstorno);
// The request's date and the patient's CPF are typed in the list on a row still "Aberto": what
// was sent to the programme stays as sent. The refusal's text for a row of that status, or empty.
QString RecusaGradeFarmacia(const QString& status);
// A medicine row added by hand ("Incluir"), completed as it is stored (inside the unit that
// writes it): the company, this machine, the checkout record's salesperson and the status
// "Aberto". A row without request code joins the request of the row the cashier stood on
// (`codigoJunto`) while that one is still "Aberto" (`statusJunto`); otherwise, with no such row
// or one already sent, it opens a request of its own under the next code: a row without code
// would belong to no request and could never be sent.
void CompletarLinhaIncluidaFarmacia(Dataset& linha, const QString& empresa, const QString& codigoJunto,
                                    const QString& statusJunto);
// The status of the row `recno` as stored, read under the row's lock (inside the unit that writes).
QString StatusTravadoFarmacia(const QString& recno);

// The query of a request's state: the same request sent again (the patient and prescription of
// the row `recnoAtual`, as for phase 1), its message shown; nothing written.
void ConsultarStatusSolicitacao(const ServicoSolicitacaoWS& servico, const QString& empresa,
                                const QString& codigo, const QString& recnoAtual = {});

// Giving up the unsent requests: every "Aberto" row of the company, in one statement.
void DesistirSolicitacoesAbertas(const QString& empresa);
