/*
 * Prints raw bytes as jobs on a CUPS queue. The port name is matched against the scheduler's list,
 * once at activation so that an unknown printer fails early, and again at each send. A send is one
 * complete job: create it, start its document, write the data and finish. A step that fails
 * reports through the owner, and an unfinished job is cancelled where one was already created.
 */
#include "devices/port_raw.h"

#include "devices/zedi_device.h"
#include "platform/print/print_scheduler.h"

#include <cups/cups.h>

QStringList ImpressorasDoSpooler()
{
    // Every talk with the scheduler gives up when it stays silent: a hung scheduler lists no
    // printer and fails the print, never holding the cash desk.
    const ConexaoAgendadorImpressao conexao;
    if (!conexao)
        return {};
    cups_dest_t* destinos = nullptr;
    const int n = cupsGetDests2(conexao.http(), &destinos);
    QStringList nomes;
    // An entry with an instance is a saved set of options for a queue, so skipping it lists the
    // queue itself only.
    for (int i = 0; i < n; ++i)
        if (!destinos[i].instance)
            nomes << QString::fromUtf8(destinos[i].name);
    // The names were copied into Qt strings, so the CUPS array can be freed.
    cupsFreeDests(n, destinos);
    return nomes;
}

QString ImpressoraPadraoDoSpooler()
{
    const ConexaoAgendadorImpressao conexao;
    if (!conexao)
        return {};
    // A null name asks CUPS for the default destination.
    cups_dest_t* destino = cupsGetNamedDest(conexao.http(), nullptr, nullptr);
    if (!destino)
        return {};
    const QString nome = QString::fromUtf8(destino->name);
    cupsFreeDests(1, destino);
    return nome;
}

int TZEDiDeviceRaw::IndiceImpressora(const QString& nome, const QStringList& impressoras,
                                     const QString& padrao)
{
    // "*" means the default printer, or the first in the list when there is no default or it is
    // not listed.
    if (nome == QLatin1String("*")) {
        if (!padrao.isEmpty()) {
            const qsizetype i = impressoras.indexOf(padrao);
            if (i >= 0)
                return int(i);
        }
        if (impressoras.isEmpty())
            throw DeviceError(QStringLiteral("Erro Nenhuma impressora Padrão foi detectada"));
        return 0;
    }
    // Full names are tried over the whole list first, so an exact match wins over a shared queue
    // that stands earlier.
    for (qsizetype i = 0; i < impressoras.size(); ++i)
        if (impressoras[i].compare(nome, Qt::CaseInsensitive) == 0)
            return int(i);
    for (qsizetype i = 0; i < impressoras.size(); ++i) {
        // Failing that, the queue part of a network name is compared: both "\\srv\caixa" and
        // "caixa@srv" answer to "caixa".
        const QString& item = impressoras[i];
        QString fila;
        if (item.startsWith(QLatin1String("\\\\"))) {
            const qsizetype barra = item.indexOf(QLatin1Char('\\'), 2);
            if (barra > 0)
                fila = item.mid(barra + 1);
        } else if (item.contains(QLatin1Char('@'))) {
            fila = item.left(item.indexOf(QLatin1Char('@')));
        }
        // An item without a server part leaves fila empty and cannot match here.
        if (!fila.isEmpty() && fila.compare(nome, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    throw DeviceError(QStringLiteral("Impressora não encontrada [%1]").arg(nome));
}

namespace {

QString NomeDaFila(const QString& porta)
{
    // "RAW:*" becomes "*", and a name without the prefix passes unchanged.
    return porta.startsWith(QLatin1String("RAW:"), Qt::CaseInsensitive) ? porta.mid(4) : porta;
}

} // namespace

int TZEDiDeviceRaw::GetPrinterIndex()
{
    if (dono_->LogAtivo())
        dono_->RegistrarLog(QStringLiteral("GetPrinterIndex"));
    int indice = -1;
    try {
        indice = IndiceImpressora(NomeDaFila(porta_), ImpressorasDoSpooler(), ImpressoraPadraoDoSpooler());
    } catch (const DeviceError& e) {
        // Passed to the owner, so that a lookup error takes the same route as the other port
        // errors.
        dono_->DispararExcecao(e);
    }
    if (dono_->LogAtivo())
        dono_->RegistrarLog("  " + QString::number(indice));
    return indice;
}

void TZEDiDeviceRaw::Conectar(const QString& porta, int timeOutMs)
{
    TZEDiDeviceClass::Conectar(porta, timeOutMs);
    // The index is not kept; the call is made for the error it raises when no printer matches.
    GetPrinterIndex();
}

void TZEDiDeviceRaw::EnviaString(const QByteArray& dados)
{
    if (dono_->LogAtivo())
        dono_->RegistrarLog(QStringLiteral("  TZEDiDeviceRaw.EnviaStringWindows"));
    const QStringList impressoras = ImpressorasDoSpooler();
    const int indice = GetPrinterIndex();
    // value() gives an empty name for an index outside the list, where operator[] would be
    // invalid.
    const QString fila = impressoras.value(indice);
    const QByteArray nomeFila = fila.toUtf8();
    const ConexaoAgendadorImpressao conexao;
    if (!conexao.filaExiste(nomeFila))
        dono_->DispararExcecao(DeviceError(QStringLiteral("Impressora não encontrada [%1]").arg(fila)));
    // Every step is checked: a job the scheduler refused must not pass for a printed receipt.
    auto falhou = [&](const QString& etapa) {
        dono_->DispararExcecao(DeviceError(QStringLiteral("Erro ao imprimir na impressora [%1]: %2 - %3")
                                               .arg(fila, etapa, conexao.motivoFalha())));
    };
    const QByteArray documento = dono_->NomeDocumento().toUtf8();
    const int trabalho = conexao.criarTrabalho(nomeFila, documento);
    if (trabalho <= 0)
        falhou(QStringLiteral("trabalho não criado"));
    // The raw format sends the bytes to the printer unfiltered, which its control commands need.
    // The final 1 marks this as the job's only document, and CONTINUE means that the scheduler is
    // ready for the data.
    if (cupsStartDocument(conexao.http(), nomeFila.constData(), trabalho, documento.constData(),
                          CUPS_FORMAT_RAW, 1) != HTTP_STATUS_CONTINUE) {
        // Without this the job would stay in the queue with no document.
        cupsCancelJob2(conexao.http(), nomeFila.constData(), trabalho, 0);
        falhou(QStringLiteral("documento não iniciado"));
    }
    // Empty data skips the write but still goes through as a job.
    if (!dados.isEmpty() && cupsWriteRequestData(conexao.http(), dados.constData(),
                                                 size_t(dados.size())) != HTTP_STATUS_CONTINUE) {
        // The open request has to be ended before the cancel can go over the same connection.
        cupsFinishDocument(conexao.http(), nomeFila.constData());
        cupsCancelJob2(conexao.http(), nomeFila.constData(), trabalho, 0);
        falhou(QStringLiteral("dados não enviados"));
    }
    // Whether the scheduler accepted the document is known only at this point, after all the data
    // has gone.
    if (!conexao.terminarDocumento(nomeFila))
        falhou(QStringLiteral("trabalho não aceito"));
}
