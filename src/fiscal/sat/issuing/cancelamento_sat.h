#pragma once

// Cancelling a sale's CF-e on the SAT device ("Cancelar Venda"): within 30 minutes of its issue,
// the device's cancellation XML stored with the `danfecfe` row first, then, in one unit of work,
// the movement undone (receivables, cash rows, a return it took in, stock, grid rows, serial
// numbers) and renumbered as a cancelled document (kind "C", a "CV" number, the old number in
// `placa`), the row following it. A CF-e cancelled earlier whose movement was never undone (the
// unit failed) is undone then; one whose movement was undone offers its receipt again. A
// cancellation the device never answered keeps its session: cancelling the sale again first asks
// the device about it, and a cancellation it had signed is stored from that answer, never sent
// twice.

#include <QDateTime>
#include <QString>

class TEmissaoSat;

enum class DesfechoCancelamentoSat {
    NaoInicializado, // the device could not be started
    NaoEncontrado,   // no authorised CF-e of the number in the configured environment
    ForaDoPrazo,     // issued 30 minutes ago or more
    Recusado,        // the device refused (nothing changed)
    SemResposta,     // the device never answered: its session is kept to be asked before a retry
    MovimentoFalhou, // cancelled on the device, the reply stored, the movement not undone
    Cancelado,
    JaCancelado, // cancelled before: the receipt offered again
};

struct ResultadoCancelamentoSat
{
    DesfechoCancelamentoSat Desfecho = DesfechoCancelamentoSat::NaoEncontrado;
    QString NumeroCancelado; // the "CV" number the movement and the row now carry
    bool Ok() const
    {
        return Desfecho == DesfechoCancelamentoSat::Cancelado ||
               Desfecho == DesfechoCancelamentoSat::JaCancelado;
    }
};

// The cancellation of the sale (or service order, "OS-" in its number) of the company; `agora`
// is the moment the 30 minutes are counted to. The component's settings are the company's, read
// from `emissao.ArquivoConfig`; the row is looked up in their environment.
ResultadoCancelamentoSat CancelarVendaSat(TEmissaoSat& emissao, const QString& empresa, const QString& numero,
                                          const QDateTime& agora = QDateTime::currentDateTime());

// After a session query ("Consultar Número Sessão") whose answer is the cancellation this
// workstation's device left unanswered: offers to store it on that sale and undoes the movement as
// the cancellation's own answer would. Cancelado when stored and undone.
ResultadoCancelamentoSat GravarCancelamentoDaSessao(TEmissaoSat& emissao);

// Undoes the movement of a cancelled CF-e and renumbers it with the `danfecfe` row, in one unit
// of work; the new number, or empty when the movement no longer stands as sold (another
// workstation undid it meanwhile: nothing is changed). Throws when the unit fails (nothing of it
// stays).
QString DesfazerMovimentoCFeCancelado(const QString& empresa, const QString& numero,
                                      const QString& recnoDanfeCFe);
