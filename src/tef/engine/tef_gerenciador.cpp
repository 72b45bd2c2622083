/*
 * Talks to payment gateway programs through files: a request is written to a temporary file,
 * renamed into place, acknowledged by a status file and, for operations that need one, followed by
 * an answer file. Each operation fills Req between IniciarRequisicao and FinalizarRequisicao, then
 * reads resp_, which a later request clears, so whatever must outlive it is copied first. Answers
 * that may still need settling are kept as numbered backup files, and payments also join the
 * owner's RespostasPendentes list. Inicializar comes before the other requests and uses leftover
 * backups to confirm, undo or cancel what an earlier run left open.
 */
#include "tef/engine/tef_gerenciador.h"

#include "core/business/dinheiro.h"
#include "platform/sql/clock.h"
#include "tef/engine/tef_componente.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QTime>

namespace {

// Passes through Dinheiro so the text shows whole cents rather than a raw double; QString::number
// ignores the locale, so 12.5 gives "12.50" with a point.
QString Valor00(double v)
{
    return QString::number(Dinheiro::deDouble(v).emCentavos().paraDouble(), 'f', 2);
}

// Control characters of a logged line by their names, as the gateways' manuals print them.
QString TraduzirControles(const QString& linha)
{
    // The position in the table is the character code, so the 32 entries must stay in order and
    // complete for codes 0 to 31.
    static const char* nomes[] = {"NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "HT",  "LF",
                                  "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
                                  "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};
    QString saida;
    // A carriage return (13) comes out as "[CR]"; codes from 32 up pass unchanged, which also
    // keeps the index inside the table.
    for (const QChar c : linha)
        saida += c.unicode() < 32 ? QString("[%1]").arg(nomes[c.unicode()]) : QString(c);
    return saida;
}
} // namespace

TZEDiTEFDClass::TZEDiTEFDClass(TZEDiTEFD& dono, TZEDiTEFDTipo tipo, const QString& nome)
    : dono_(dono), tipo_(tipo), nome_(nome), resp_(std::make_unique<TZEDiTEFDResp>())
{
    // Identifiers start from the seconds since midnight, so a restart does not begin again at 1:
    // at 10:00:00 the seed is 36000 and the first request without an id of its own gets 36001.
    ultimoID_ = QTime::currentTime().msecsSinceStartOfDay() / 1000;
    resp_->TipoGP = tipo;
}

// Hands the caller an independent copy of the current answer, which stays valid after the next
// request clears resp_.
std::unique_ptr<TZEDiTEFDResp> TZEDiTEFDClass::CriarResposta() const
{
    // Ownership passes from the pointer Clonar returns to the new one through release(); the cast
    // is needed because the clone comes back as a more general type.
    auto copia = std::unique_ptr<TZEDiTEFDResp>(static_cast<TZEDiTEFDResp*>(resp_->Clonar().release()));
    // A copy is derived again from its lines, as a response loaded from its backup file would be.
    copia->ConteudoToProperty();
    // Set after the derivation, so the copy carries this gateway's type whatever the lines gave
    // it.
    copia->TipoGP = tipo_;
    return copia;
}

void TZEDiTEFDClass::VerificarInicializado() const
{
    if (!inicializado_)
        throw EZEDiTEFDGPNaoInicializado("Gerenciador Padrão: " + nome_ + " não foi inicializado");
}

// The owner's handler sees the masked text first and can set tratado to keep the line out of the
// file; the file is also skipped when ArqLOG is blank.
void TZEDiTEFDClass::GravarLog(const QString& linha, bool traduzir)
{
    // A card number or expiry date never reaches a log line, whoever writes it.
    const QString texto = MascararDadosCartao(traduzir ? TraduzirControles(linha) : linha);
    bool tratado = false;
    if (dono_.OnGravarLog)
        dono_.OnGravarLog(dono_.GPAtual(), texto, tratado);
    if (tratado || ArqLOG.trimmed().isEmpty())
        return;
    QFile f(ArqLOG);
    // The file is opened and closed for each line, with access for its owner only when it is
    // created here. If it cannot be opened the line is dropped and the operation goes on.
    if (f.open(QIODevice::Append | QIODevice::WriteOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        f.write(
            ("-- " + QDateTime::currentDateTime().toString("dd/MM HH:mm:ss:zzz") + " - " + texto + TefCRLF)
                .toUtf8());
}

void TZEDiTEFDClass::EsperarPasso() const
{
    // One step of the two waiting loops; the pause sets how often they look for the file and call
    // the progress handler.
    Clock::pause(dono_.EsperaSleep());
    // The clock of the tests does not sleep; the gateway program is a real process all the same.
    if (Clock::instant())
        QThread::msleep(2);
}

// An empty name or a missing file counts as done, so callers need not test first. A file that is
// still there after the removal raises an error, because a leftover could be taken for the reply
// to a later request.
void TZEDiTEFDClass::ApagarArquivo(const QString& arquivo) const
{
    if (arquivo.isEmpty() || !QFile::exists(arquivo))
        return;
    QFile::remove(arquivo);
    if (QFile::exists(arquivo))
        throw EZEDiTEFArquivo("Erro ao apagar o arquivo:" + TefCRLF + arquivo);
}

QStringList TZEDiTEFDClass::ArquivosBackup() const
{
    QDir pasta(dono_.PathBackup());
    QStringList arquivos;
    // The pattern holds this gateway's name, so each gateway settles its own backups. Sorting by
    // name follows the three-digit number CopiarResposta writes, so _009 comes before _010; the
    // order holds up to 999.
    for (const QString& nome : pasta.entryList({"ZEDi_" + nome_ + "_*.tef"}, QDir::Files, QDir::Name))
        arquivos << pasta.filePath(nome);
    return arquivos;
}

// --- requests

void TZEDiTEFDClass::IniciarRequisicao(const QString& header, int id)
{
    // The flag is up while a wait loop runs, so a handler called from that loop cannot start a
    // second request over the same files.
    if (emAndamento_)
        throw EZEDiTEFDErro("Requisição anterior não concluida");
    GravarLog(nome_ + " IniciarRequisicao: " + header);
    VerificarInicializado();
    // This runs before Req and resp_ are cleared because it sends requests of its own. The nested
    // CNF is not a payment header, so it does not come back into this branch.
    if (TransacaoEPagamento(header) && dono_.MultiplosCartoes())
        ConfirmarTransacoesAnteriores();
    // VerificaAtivo itself sends an ATV through this method; without the exception for that header
    // the two would call each other endlessly.
    if (header != "ATV")
        VerificaAtivo();
    dono_.SetEstadoReq(reqIniciando);
    Req.Clear();
    resp_->Clear();
    // Leftovers must go before the wait starts, since the loops look only for a file's existence
    // and would accept an old one. This also removes the answer file of an earlier payment, whose
    // data then lives in its backup.
    for (const QString& arquivo : {arqTemp_, arqReq_, arqResp_, arqSTS_})
        ApagarArquivo(arquivo);
    // A positive id from the caller is used and becomes the new base: after 50, the next request
    // without one gets 51.
    ultimoID_ = id > 0 ? id : ultimoID_ + 1;
    Req.SetHeader(header);
    Req.SetID(ultimoID_);
    // The request grows under the temporary name, and the gateway's name for it appears only with
    // the rename in FinalizarRequisicao.
    Req.Conteudo.GravarArquivo(arqTemp_);
}

void TZEDiTEFDClass::VerificarIniciouRequisicao() const
{
    if (Req.Header.isEmpty())
        throw EZEDiTEFDErro("Nenhuma Requisição Iniciada");
}

void TZEDiTEFDClass::FinalizarRequisicao()
{
    VerificarIniciouRequisicao();
    dono_.SetEstadoReq(reqCriandoArquivo);
    // The handler gets Req before the closing record is added, so this is its last chance to
    // change what is sent.
    if (dono_.OnAntesFinalizarRequisicao)
        dono_.OnAntesFinalizarRequisicao(Req);
    const QString prefixo = nome_ + " FinalizarRequisicao: " + Req.Header;
    GravarLog(prefixo + ", Fechando arquivo: " + arqTemp_);
    // Record 999-999 closes the request, so no other record may be added after it.
    Req.GravaInformacao(999, 999, "0");
    Req.Conteudo.GravarArquivo(arqTemp_, true);
    if (LogDebug)
        GravarLog(Req.Conteudo.Texto());
    GravarLog(prefixo + ", Renomeando: " + arqTemp_ + " para: " + arqReq_);
    // Renaming makes the whole request appear at once under the name the gateway watches, never
    // half written. QFile::rename does not overwrite, so it relies on IniciarRequisicao having
    // removed arqReq_.
    if (!QFile::rename(arqTemp_, arqReq_))
        throw EZEDiTEFArquivo("Erro ao Renomear:" + TefCRLF + arqTemp_ + "para:" + TefCRLF + arqReq_);
    dono_.SetEstadoReq(reqAguardandoResposta);
    QElapsedTimer relogio;
    relogio.start();
    // EsperaSTS is in seconds and the timer in milliseconds, so 7 becomes 7000; widening to qint64
    // first keeps a large setting from overflowing.
    const qint64 prazo = qint64(EsperaSTS) * 1000;
    // From here until the wait ends, IniciarRequisicao refuses new requests.
    emAndamento_ = true;
    GravarLog(prefixo + ", Aguardando: " + arqSTS_);
    bool interromper = false;
    bool recebido = false;
    try {
        while (true) {
            EsperarPasso();
            if (dono_.OnAguardaResp) {
                // Whole seconds left, rounded down: with 7000 ms allowed and 2500 elapsed the
                // handler gets 4. Past the deadline the value is held at 0, because -1 is used for
                // the end of the wait.
                const int restam = int((prazo - relogio.elapsed()) / 1000);
                dono_.OnAguardaResp(dono_.TEFAtual().ArqSTS(), std::max(restam, 0), interromper);
            }
            // The file is looked for before the deadline is tested, so a status that arrives
            // during the last step still counts.
            recebido = QFile::exists(arqSTS_);
            if (recebido || relogio.elapsed() >= prazo || interromper)
                break;
        }
    } catch (...) {
        // Without this reset, an exception from a handler would leave the flag up and block every
        // later request.
        emAndamento_ = false;
        throw;
    }
    GravarLog(prefixo + ", Fim da Espera de: " + arqSTS_ + " " + (recebido ? "Recebido" : "Não recebido"));
    emAndamento_ = false;
    // The value -1 tells the handler that waiting is over, whether the file came or not.
    if (dono_.OnAguardaResp)
        dono_.OnAguardaResp(dono_.TEFAtual().ArqSTS(), -1, interromper);
    // An interruption by the handler ends here just like a timeout, with the same exception type,
    // so VerificaAtivo reacts to both in the same way.
    if (!recebido) {
        // The request nobody took is taken back: a gateway program started later (by hand, or by
        // the automatic activation) must not act on a request the program has given up.
        ApagarArquivo(arqReq_);
        throw EZEDiTEFDGPNaoResponde(QString("O gerenciador padrão %1 não está ativo !").arg(nome_));
    }
    dono_.SetEstadoReq(reqConferindoResposta);
    GravarLog(prefixo + ", Verificando conteudo de: " + arqSTS_);
    resp_->LeArquivo(arqSTS_);
    ApagarArquivo(arqTemp_);
    ApagarArquivo(arqSTS_);
    // A status that does not match this request ends it: a possible answer file is removed and
    // both objects are cleared before the error, so nothing of it is read later.
    if (!RespostaValida()) {
        ApagarArquivo(arqResp_);
        Req.Clear();
        resp_->Clear();
        throw EZEDiTEFDSTSInvalido("Falha na comunicação com o Gereciador Padrão: " + nome_);
    }
    dono_.SetEstadoReq(reqFinalizada);
}

// For text answers the header and identifier must match the request, which rules out a reply to
// another one, and the trailer must be present, which shows the file was read to its end. Other
// answer classes are accepted without these tests.
bool TZEDiTEFDClass::RespostaValida() const
{
    if (!dynamic_cast<const TZEDiTEFDRespTXT*>(resp_.get()))
        return true;
    return resp_->Header == Req.Header && resp_->ID == Req.ID && !resp_->Trailer.isEmpty();
}

void TZEDiTEFDClass::LerRespostaRequisicao()
{
    VerificarIniciouRequisicao();
    resp_->Clear();
    const QString prefixo = nome_ + " LerRespostaRequisicao: " + Req.Header;
    try {
        // Mouse and keyboard are released for operations in which the operator may have to use the
        // gateway's dialogue. The contains test is safe from an empty header because
        // VerificarIniciouRequisicao has already refused it.
        if (!QString("CNF|ATV").contains(Req.Header) && dono_.MouseTecladoBloqueado())
            dono_.BloquearMouseTeclado(false);
        dono_.SetEstadoResp(respAguardandoResposta);
        bool lida = false;
        bool interromper = false;
        // The outer loop repeats the wait after a discarded file, and the inner one waits for a
        // file to appear; the handler can end both through interromper.
        while (!lida && !interromper) {
            QElapsedTimer relogio;
            relogio.start();
            emAndamento_ = true;
            GravarLog(prefixo + ", Aguardando: " + arqResp_);
            bool recebido = false;
            // No time limit: the gateway runs its own dialogue with the operator and the customer.
            do {
                EsperarPasso();
                // Here the handler receives the seconds elapsed, not those remaining as in
                // FinalizarRequisicao, since this wait has no deadline.
                if (dono_.OnAguardaResp)
                    dono_.OnAguardaResp(dono_.TEFAtual().ArqResp(), int(relogio.elapsed() / 1000),
                                        interromper);
                recebido = QFile::exists(arqResp_);
            } while (!recebido && !interromper);
            GravarLog(prefixo + ", Fim da Espera de: " + arqResp_ + " " +
                      (recebido ? "Recebido" : "Não recebido"));
            emAndamento_ = false;
            if (dono_.OnAguardaResp)
                dono_.OnAguardaResp(dono_.TEFAtual().ArqResp(), -1, interromper);
            GravarLog(prefixo + ", Verificando conteudo de: " + arqResp_);
            resp_->LeArquivo(arqResp_);
            if (!RespostaValida()) {
                GravarLog(prefixo + ", Arquivo inválido desprezado: \"" + arqResp_ + "\"" + TefCRLF +
                          resp_->Conteudo.Texto());
                resp_->Clear();
                // The rejected file must be deleted before waiting again, or the next step would
                // find the same one. The continue goes back to the while test, so an interruption
                // still ends the loop.
                ApagarArquivo(arqResp_);
                continue;
            }
            lida = true;
            if (LogDebug)
                GravarLog(resp_->Conteudo.Texto());
        }
    } catch (...) {
        emAndamento_ = false;
        resp_->TipoGP = tipo_;
        dono_.SetEstadoResp(respNenhum);
        // Plain QFile::remove is used because ApagarArquivo could throw and replace the exception
        // being passed on.
        QFile::remove(arqReq_);
        throw;
    }
    // The type is set again after the reading because other steps compare it, such as the choice
    // of which pending payments this gateway confirms.
    resp_->TipoGP = tipo_;
    dono_.SetEstadoResp(respNenhum);
    ApagarArquivo(arqReq_);
}

// Closes the exchange and clears both objects, so the caller must take what it needs first.
// Passing false keeps the answer file, which an approved payment still refers to through
// ArqRespPendente.
void TZEDiTEFDClass::FinalizarResposta(bool apagarArqResp)
{
    dono_.SetEstadoResp(respConcluida);
    GravarLog(nome_ + " FinalizarResposta: " + Req.Header);
    if (apagarArqResp)
        ApagarArquivo(arqResp_);
    Req.Clear();
    resp_->Clear();
}

// Stores the answer under the first free number, so gaps are filled: with 001 and 003 present it
// writes 002. The path is also kept in ArqBackup, which LiquidarRelatorio needs in order to settle
// it.
QString TZEDiTEFDClass::CopiarResposta()
{
    QString arquivo;
    for (int n = 1;; ++n) {
        arquivo =
            dono_.PathBackup() + "/ZEDi_" + nome_ + "_" + QString::number(n).rightJustified(3, '0') + ".tef";
        if (!QFile::exists(arquivo))
            break;
    }
    GravarLog(nome_ + " CopiarResposta: " + resp_->Header + " - " + QString::number(resp_->ID) +
              " Arq: " + arquivo);
    // The mark is set before the file is written so that it survives a restart along with the
    // answer.
    if (dono_.RetemAprovacoes && TransacaoEPagamento(resp_->Header))
        resp_->SetAprovacaoRetida(true);
    resp_->Conteudo.GravarArquivo(arquivo, true);
    resp_->ArqBackup = arquivo;
    return arquivo;
}

// Shows or prints the answer. Without receipt lines there is just the operator's text and perhaps
// an immediate confirmation; with them, printing decides whether the transaction is confirmed or
// undone.
void TZEDiTEFDClass::ProcessarResposta()
{
    VerificarIniciouRequisicao();
    GravarLog(nome_ + " ProcessarResposta: " + Req.Header);
    dono_.SetEstadoResp(respProcessando);
    if (resp_->QtdLinhasComprovante <= 0) {
        if (!resp_->TextoEspecialOperador.isEmpty())
            dono_.DoExibeMsg(opmOK, resp_->TextoEspecialOperador);
        // An approved administrative answer (or cancellation) that the gateway wants confirmed
        // has no report whose printing would confirm it: it is confirmed now, or the gateway
        // undoes it at its next start. Payments are confirmed on their own road.
        if (resp_->Confirmar && resp_->TransacaoAprovada() && !TransacaoEPagamento(Req.Header)) {
            // LiquidarRelatorio does nothing without a backup file, so one is written first; if
            // the gateway does not take the confirmation, that file remains for the next start.
            CopiarResposta();
            LiquidarRelatorio(true);
        }
        return;
    }
    ImprimirRelatorioPendente({});
}

void TZEDiTEFDClass::ImprimirRelatorioPendente(const std::function<void()>& antesDeImprimir)
{
    // The list holds a copy while the report prints, so the handler called afterwards can still
    // read the answer. The list is emptied on both ways out, by success or by exception.
    dono_.RespostasPendentes.Add(CriarResposta());
    try {
        if (antesDeImprimir)
            antesDeImprimir();
        ImprimirRelatorio();
        if (dono_.OnDepoisConfirmarTransacoes)
            dono_.OnDepoisConfirmarTransacoes(dono_.RespostasPendentes);
    } catch (...) {
        dono_.RespostasPendentes.Clear();
        throw;
    }
    dono_.RespostasPendentes.Clear();
}

// Registers the payment on the printer, asking the operator after each printer error whether to
// retry. It returns true once registered and false once the operator gives up, after the receipt
// and the pending transactions have been cancelled; other exceptions also cancel the pending ones
// before going on.
bool TZEDiTEFDClass::RegistrarPagamentoNoECF(const QString& indiceECF, double valor, TZEDiTEFDResp& copia,
                                             const QString& pergunta, bool bloquear)
{
    try {
        while (true) {
            // The lock is requested again on each attempt, not just on the first.
            if (bloquear)
                dono_.BloquearMouseTeclado(true);
            try {
                dono_.ECFPagamento(indiceECF, valor);
                // The subtraction is done in Dinheiro and only the result goes back to double: a
                // balance of 100.00 less 30.00 leaves 70.00. It follows ECFPagamento, so a failed
                // attempt leaves the balance untouched.
                dono_.RespostasPendentes.SaldoAPagar =
                    ArredondarCentavos(Dinheiro::deDouble(dono_.RespostasPendentes.SaldoAPagar) -
                                       Dinheiro::deDouble(valor))
                        .paraDouble();
                // Cheques printed in a management report get 999, which places them after ordinary
                // payments. ProcessarRespostaPagamento has already added the copy to the list, so
                // its first ordinary payment gets 1 + 1 = 2.
                copia.SetOrdemPagamento(copia.Header == "CHQ" && dono_.CHQEmGerencial
                                            ? 999
                                            : dono_.RespostasPendentes.Count() + 1);
                return true;
            } catch (const EZEDiTEFDECF&) {
                if (dono_.DoExibeMsg(opmYesNo, pergunta) == mrYes)
                    continue;
                // A failure to cancel the receipt is swallowed so that the pending card
                // transactions are still cancelled below.
                try {
                    dono_.ComandarECF(opeCancelaCupom);
                } catch (const EZEDiTEFErro&) {
                }
                dono_.CancelarTransacoesPendentes();
                return false;
            }
        }
    } catch (...) {
        // Errors thrown inside the inner catch arrive here too, since that block lies within the
        // outer try.
        dono_.CancelarTransacoesPendentes();
        throw;
    }
}

void TZEDiTEFDClass::FinalizarSeQuitado()
{
    // A balance below zero, as when change is given, closes the receipt just as an exact payment
    // does.
    if (dono_.AutoFinalizarCupom() && dono_.RespostasPendentes.SaldoRestante() <= 0) {
        dono_.FinalizarCupom(false);
        dono_.ImprimirTransacoesPendentes();
    }
}

// Reads the answer to a payment and takes one of two roads. An approved one is backed up, joined
// to the pending list and registered on the printer; a refused one is shown, and the operator may
// then abandon the whole sale.
bool TZEDiTEFDClass::ProcessarRespostaPagamento(const QString& indiceECF, double valor)
{
    LerRespostaRequisicao();
    GravarLog(nome_ + " ProcessarRespostaPagamento: " + resp_->Header + " - " + QString::number(resp_->ID) +
              " Indice: " + indiceECF + " Valor:" + Valor00(valor));
    const bool aprovada = resp_->TransacaoAprovada();
    // Worked out before the payment is registered, because registering lowers the balance: with
    // 50.00 left, a payment of 50.00 is the last one and 30.00 is not.
    const bool ultimaTransacao =
        Dinheiro::deDouble(valor) >= Dinheiro::deDouble(dono_.RespostasPendentes.SaldoRestante());
    if (aprovada) {
        // The payment index is set before CopiarResposta so that the backup file holds it.
        resp_->SetIndiceFPG_ECF(indiceECF);
        // The backup exists before the printer is touched, so a crash from here on still leaves a
        // file from which the next start can settle the charge.
        CopiarResposta();
        // These fields are set before CriarResposta, which clones resp_ as it stands at that
        // moment.
        resp_->ArqRespPendente = arqResp_;
        resp_->ViaClienteReduzida = dono_.ImprimirViaClienteReduzida;
        dono_.RespostasPendentes.Add(CriarResposta());
        TZEDiTEFDResp& copia = dono_.RespostasPendentes[dono_.RespostasPendentes.Count() - 1];
        bool registrado = true;
        if (dono_.AutoEfetuarPagamento()) {
            // The earlier state is remembered so that a lock placed by the caller is not released
            // here.
            const bool jaBloqueado = dono_.MouseTecladoBloqueado();
            try {
                registrado = RegistrarPagamentoNoECF(indiceECF, valor, copia,
                                                     "Erro na impressão.\r\nDeseja tentar novamente ?", true);
            } catch (...) {
                if (!jaBloqueado)
                    dono_.BloquearMouseTeclado(false);
                throw;
            }
            if (!jaBloqueado)
                dono_.BloquearMouseTeclado(false);
        }
        // Without automatic payment this stays true. When it is false the pending transactions
        // have already been cancelled, so neither the copy nor the answer is used further.
        if (registrado) {
            // The answer file is kept, since the pending copy names it in ArqRespPendente.
            // FinalizarSeQuitado comes after because it may start the printing of the pending
            // transactions.
            FinalizarResposta(false);
            FinalizarSeQuitado();
        }
    } else {
        ProcessarResposta();
        FinalizarResposta(true);
        // The question is asked only if the refused payment would have covered the balance and
        // other approved payments exist; the message comes last in the condition, so it is not
        // shown otherwise.
        if (ultimaTransacao && dono_.RespostasPendentes.Count() > 0 &&
            dono_.DoExibeMsg(opmYesNo,
                             "Gostaria de continuar a transação com outra(s) forma(s) de pagamento ?") !=
                mrYes) {
            dono_.ComandarECF(opeCancelaCupom);
            dono_.CancelarTransacoesPendentes();
        }
    }
    return aprovada;
}

// Confirms the payments already pending at this gateway before another payment starts, so the new
// request cannot leave them without a reply.
void TZEDiTEFDClass::ConfirmarTransacoesAnteriores()
{
    GravarLog("ConfirmarTransacoesAnteriores");
    for (int i = 0; i < dono_.RespostasPendentes.Count(); ++i) {
        TZEDiTEFDResp& r = dono_.RespostasPendentes[i];
        // Skipped are payments already confirmed, those of other gateways, which their own class
        // must confirm, and answers that are not payments.
        if (r.CNFEnviado || r.TipoGP != tipo_ || !TransacaoEPagamento(r.Header))
            continue;
        CNF(r.Rede, r.NSU, r.Finalizacao, r.DocumentoVinculado);
        // The flag is set only after CNF has returned, and the backup is rewritten with it. After
        // a crash, CancelarTransacoesPendentesClass then knows it must send a cancellation (CNC)
        // instead of an undoing (NCN).
        r.SetCNFEnviado(true);
        if (!r.ArqBackup.isEmpty())
            r.Conteudo.GravarArquivo(r.ArqBackup, true);
        // The CNF request may already have removed this file as a leftover; ApagarArquivo accepts
        // that.
        ApagarArquivo(r.ArqRespPendente);
    }
}

// Prints the receipt as a management report, with retries at the operator's choice, then confirms
// or undoes the transaction according to the result. Failure is reported by an exception, raised
// only after the settling and after the keyboard is released.
void TZEDiTEFDClass::ImprimirRelatorio()
{
    VerificarIniciouRequisicao();
    if (resp_->QtdLinhasComprovante <= 0)
        return;
    GravarLog(nome_ + " ImprimirRelatorio: " + Req.Header);
    if (SalvarArquivoBackup)
        CopiarResposta();
    dono_.BloquearMouseTeclado(true);
    bool impresso = false;
    try {
        // Each retry prints the report from the start; the state handling below first closes
        // whatever the failed attempt left open.
        while (!impresso) {
            try {
                QChar estado = dono_.EstadoECF();
                // The report needs a free printer ('L'). An open linked receipt or management
                // report is closed, while an open sale, payment or non-fiscal receipt is
                // cancelled.
                if (estado != 'L') {
                    if (estado == 'C')
                        dono_.ComandarECF(opeFechaVinculado);
                    else if (estado == 'G' || estado == 'R')
                        dono_.ComandarECF(opeFechaGerencial);
                    else if (estado == 'N' || estado == 'P' || estado == 'V')
                        dono_.ComandarECF(opeCancelaCupom);
                    // The state is read again because the commands may not have freed the printer;
                    // throwing the printer error leads to the same retry question as a printing
                    // failure.
                    if (dono_.EstadoECF() != 'L')
                        throw EZEDiTEFDECF("ECF não está LIVRE");
                }
                const QDateTime inicio = QDateTime::currentDateTime();
                bool mostrou = false;
                if (!resp_->TextoEspecialOperador.isEmpty()) {
                    dono_.DoExibeMsg(opmExibirMsgOperador, resp_->TextoEspecialOperador);
                    mostrou = true;
                }
                if (!resp_->TextoEspecialCliente.isEmpty()) {
                    dono_.DoExibeMsg(opmExibirMsgCliente, resp_->TextoEspecialCliente);
                    mostrou = true;
                }
                bool aberto = false;
                for (int n = 1; n <= NumVias(); ++n) {
                    // The first copy has its own image, and every later copy uses the second one.
                    const QStringList& linhas =
                        n == 1 ? resp_->ImagemComprovante1aVia : resp_->ImagemComprovante2aVia;
                    if (linhas.isEmpty())
                        continue;
                    // The report is opened by the first copy that has lines, so an answer without
                    // any for copy 1 still opens it at copy 2, and no empty report is opened.
                    if (!aberto) {
                        dono_.ComandarECF(opeAbreGerencial);
                        aberto = true;
                    } else {
                        if (n != 1)
                            dono_.ComandarECF(opePulaLinhas);
                        dono_.DoExibeMsg(opmDestaqueVia, QString("Destaque a %1ª Via").arg(n));
                    }
                    dono_.ECFImprimeVia(trGerencial, n, linhas);
                }
                if (aberto)
                    dono_.ComandarECF(opeFechaGerencial);
                // Set only once the report is closed, so a printer error while closing also counts
                // as not printed.
                impresso = true;
                if (mostrou) {
                    dono_.AguardarTempoMinimoDeExibicao(inicio);
                    dono_.DoExibeMsg(opmRemoverMsgOperador, {});
                    dono_.DoExibeMsg(opmRemoverMsgCliente, {});
                }
            } catch (const EZEDiTEFDECF&) {
                // Printer errors alone are retried; other exceptions go to the outer catch, which
                // releases the keyboard and passes them on without settling.
                impresso = false;
            }
            if (!impresso &&
                dono_.DoExibeMsg(opmYesNo, "Erro na impressão.\r\nDeseja tentar novamente ?") != mrYes)
                break;
        }
        // Runs for both results: a printed report is confirmed, and one the operator gave up is
        // undone.
        LiquidarRelatorio(impresso);
    } catch (...) {
        dono_.BloquearMouseTeclado(false);
        throw;
    }
    dono_.BloquearMouseTeclado(false);
    if (!impresso)
        throw EZEDiTEFDECF("Impressão de Relatório Falhou");
}

// Needs the backup written by CopiarResposta: without that file nothing is sent to the gateway
// here. If the answer asks for no confirmation, the backup is simply removed.
void TZEDiTEFDClass::LiquidarRelatorio(bool impresso)
{
    // The path is copied because the request sent below clears resp_.
    const QString backup = resp_->ArqBackup;
    if (backup.isEmpty() || !QFile::exists(backup))
        return;
    // A confirmation (or undoing) the gateway did not take keeps the backup: the next start
    // settles the transaction from it.
    bool resolvida = true;
    if (resp_->Confirmar) {
        try {
            // CNF and NCN reuse Req and resp_, so both the answer and the request header are saved
            // first and put back afterwards; the callers go on using them.
            const TZEDiTEFDResp copia = *resp_;
            const QString cabecalho = Req.Header;
            if (impresso)
                CNF(copia.Rede, copia.NSU, copia.Finalizacao, copia.DocumentoVinculado);
            else
                NCN(copia.Rede, copia.NSU, copia.Finalizacao, copia.ValorTotal, copia.DocumentoVinculado);
            // Assigns through the base class so that the fields are restored in the existing
            // object, which keeps its own concrete type.
            static_cast<TZEDiTEFResp&>(*resp_) = copia;
            Req.SetHeader(cabecalho);
        } catch (const EZEDiTEFErro& e) {
            GravarLog(nome_ + " ImprimirRelatorio: " + e.Mensagem() + ", mantido: " + backup);
            resolvida = false;
        }
    }
    if (resolvida)
        QFile::remove(backup);
}

// Refuses a payment before anything is sent: it checks the amount, the printer state, the balance
// and the number of cards. It also refreshes SaldoAPagar from the printer, which the later steps
// rely on.
void TZEDiTEFDClass::VerificarTransacaoPagamento(double valor)
{
    // The amount, the balance and the change allowed are compared exactly: in doubles a card
    // of 1,11 over a balance of 1,00 with 0,10 of change came out more than a cent over.
    const Dinheiro exato = Dinheiro::deDouble(valor);
    const Dinheiro centavos = ArredondarCentavos(exato);
    if (!centavos.positivo())
        throw EZEDiTEFDErro("Valor inválido");
    const QChar estado = dono_.EstadoECF();
    // There must be an open document to pay: a non-fiscal receipt, a payment or a sale.
    if (estado != 'N' && estado != 'P' && estado != 'V')
        throw EZEDiTEFDErro("ECF deve estar em Estado de \"Venda\", \"Pagamento\" ou \"Não Fiscal\"");
    const double subTotal = dono_.DoInfoECFAsDouble(ineSubTotal, TZEDiTEFD::ValorInvalido);
    const double totalAPagar = dono_.DoInfoECFAsDouble(ineTotalAPagar, 0);
    // With a subtotal of 100.00 and a second figure of 30.00 the balance becomes 70.00.
    dono_.RespostasPendentes.SaldoAPagar =
        ArredondarCentavos(Dinheiro::deDouble(subTotal) - Dinheiro::deDouble(totalAPagar)).paraDouble();
    const Dinheiro saldo = Dinheiro::deDouble(dono_.RespostasPendentes.SaldoRestante());
    if (dono_.TrocoMaximo > 0) {
        // One cent of tolerance is allowed: over a balance of 1.00 with 0.10 of change, 1.11
        // differs by exactly 0.01 and passes, while 1.12 is refused.
        if (exato - (saldo + Dinheiro::deDouble(dono_.TrocoMaximo)) > Dinheiro::deCentavos(1))
            throw EZEDiTEFDErro("Operação TEF permite Troco Máximo de R$ " + Valor00(dono_.TrocoMaximo));
    } else if (centavos > saldo) {
        throw EZEDiTEFDErro("Operação TEF deve ser limitada ao Saldo restante a Pagar");
    }
    if (dono_.MultiplosCartoes() && dono_.NumeroMaximoCartoes > 0) {
        const QString limite =
            "Multiplos Cartões Limitado a " + QString::number(dono_.NumeroMaximoCartoes) + " operações.";
        const int pendentes = dono_.RespostasPendentes.Count();
        if (pendentes >= dono_.NumeroMaximoCartoes)
            throw EZEDiTEFDErro(limite);
        // The last card allowed must pay the whole balance, as no further card could complete it:
        // with a maximum of 3 and 2 pending, 3 - 2 = 1 and the amount has to equal the balance.
        // This applies only to gateways for which TrocaArquivos holds.
        if (TrocaArquivos() && centavos != saldo && dono_.NumeroMaximoCartoes - pendentes <= 1)
            throw EZEDiTEFDErro(limite + TefCRLF + "Esta Operação TEF deve ser igual ao Saldo a Pagar");
    }
}

bool TZEDiTEFDClass::TransacaoEPagamento(const QString& header) const
{
    // A search for an empty text always succeeds, so an empty header is excluded first. The test
    // matches parts of the list and relies on headers being three letters long.
    return !header.isEmpty() && QString("CRT|CHQ").contains(header);
}

// --- start-up and pending transactions

void TZEDiTEFDClass::Inicializar()
{
    // A second call does nothing until DesInicializar has been called.
    if (inicializado_)
        return;
    // The answer file is left out on purpose: it may belong to a transaction that still has to be
    // settled below.
    for (const QString& arquivo : {arqTemp_, arqReq_, arqSTS_})
        ApagarArquivo(arquivo);
    // Must be set before the settling below, whose requests go through VerificarInicializado.
    inicializado_ = true;
    GravarLog(nome_ + " Inicializado");
    if (QFile::exists(arqResp_)) {
        resp_->LeArquivo(arqResp_);
        const QString status = resp_->Conteudo.LeInformacao(9, 0).AsString.trimmed().toUpper();
        // An answer with either of these statuses is dropped here; one with another status stays
        // for the checks of pending transactions.
        if (status == "FF" || status == "101")
            ApagarArquivo(arqResp_);
        resp_->Clear();
    }
    VerificarTransacoesPendentesClass(dono_.ConfirmarAntesDosComprovantes);
    VerificaAtivo();
}

void TZEDiTEFDClass::DesInicializar()
{
    inicializado_ = false;
    GravarLog(nome_ + " DesInicializado");
}

void TZEDiTEFDClass::AtivarGP()
{
    if (gpExeName_.isEmpty())
        throw EZEDiTEFDErro("Nome do executável do Gerenciador Padrão não definido");
    VerificarInicializado();
    GravarLog(nome_ + " AtivarGP: " + gpExeName_);
    // Started detached, so the gateway keeps running after this program ends. The result is not
    // tested; a failed start shows up when the caller's next ATV gets no status.
    QProcess::startDetached(gpExeName_, QProcess::splitCommand(GPExeParams));
    // Gives the program two seconds to come up before it is asked for a status.
    Clock::pause(2000);
    dono_.RestaurarFocoAplicacao();
}

// Makes at most one attempt to start the gateway. The second ATV lies outside the try, so if it
// also fails the exception reaches the caller.
void TZEDiTEFDClass::VerificaAtivo()
{
    try {
        ATV();
    } catch (const EZEDiTEFDGPNaoResponde&) {
        if (!AutoAtivarGP)
            throw;
        dono_.DoExibeMsg(opmOK, "O Gerenciador Padrão não está ativo e será ativado automaticamente!");
        AtivarGP();
        ATV();
    }
}

namespace {
QString MensagemTransacoesConfirmadas(const QString& nsus)
{
    return QString("Transação T.E.F. realizada com sucesso.\r\nPara reimpressão, favor "
                   "solicitar o último cupom.\r\n%1\r\nNo caso da Cielo, utilize apenas os 6 "
                   "últimos dígitos")
        .arg(nsus);
}
} // namespace

// Settles backups marked as confirmed when the document was closed: they are reported to the
// operator and deleted without a request to the gateway. It runs before the other start-up steps,
// so those do not treat these charges as open.
void TZEDiTEFDClass::LiquidarConfirmadasNoFechamento()
{
    std::vector<std::unique_ptr<TZEDiTEFDResp>> liquidadas;
    QString nsus;
    for (const QString& arquivo : ArquivosBackup()) {
        try {
            // A file that cannot be read is left in place and does not stop the others.
            resp_->LeArquivo(arquivo);
        } catch (const EZEDiTEFErro&) {
            continue;
        }
        if (!resp_->ConfirmadaNoFechamento())
            continue;
        GravarLog(nome_ + " Transação confirmada no fechamento do documento: " + arquivo);
        if (!resp_->NSU.trimmed().isEmpty())
            nsus += "NSU: " + resp_->NSU.trimmed() + TefCRLF;
        // The copy is needed for the comparison with the answer file, because resp_ is read over
        // by the next file.
        liquidadas.push_back(CriarResposta());
        ApagarArquivo(arquivo);
    }
    // The gateway's answer file of such a card is no pending transaction either.
    if (!liquidadas.empty() && QFile::exists(arqResp_)) {
        // The answer file may repeat one of the transactions just settled; left there, it would
        // join the list of those to be undone.
        bool daMesma = false;
        try {
            resp_->LeArquivo(arqResp_);
            for (const auto& l : liquidadas)
                daMesma = daMesma || MesmaTransacao(*resp_, *l);
        } catch (const EZEDiTEFErro&) {
        }
        if (daMesma)
            ApagarArquivo(arqResp_);
    }
    resp_->Clear();
    if (!liquidadas.empty())
        dono_.DoExibeMsg(opmOK, MensagemTransacoesConfirmadas(nsus));
}

void TZEDiTEFDClass::VerificarTransacoesPendentesClass(bool verificarCupom)
{
    LiquidarConfirmadasNoFechamento();
    // 'O' stands for a state that could not be learnt and is among the letters that lead to
    // cancelling, so a printer that does not answer never causes a confirmation.
    QChar estado = 'O';
    if (verificarCupom) {
        try {
            estado = dono_.EstadoECF();
        } catch (const EZEDiTEFErro&) {
            estado = 'O';
        }
        dono_.SetGPAtual(tipo_);
    }
    // With a sale, payment or non-fiscal receipt still open, the transactions are cancelled. With
    // another state, such as 'L', the document is no longer open and they are confirmed.
    if (verificarCupom && !QString("NOPV").contains(estado))
        ConfirmarEReimprimirTransacoesPendentes();
    else
        CancelarTransacoesPendentesClass();
}

void TZEDiTEFDClass::ConfirmarEReimprimirTransacoesPendentes()
{
    dono_.RespostasPendentes.Clear();
    QString nsus;
    bool achou = false;
    for (const QString& arquivo : ArquivosBackup()) {
        if (!QFile::exists(arquivo))
            continue;
        achou = true;
        resp_->LeArquivo(arquivo);
        auto copia = CriarResposta();
        // The values come from the copy, because the new request clears resp_.
        CNF(copia->Rede, copia->NSU, copia->Finalizacao, copia->DocumentoVinculado);
        // Read again for that same reason: the confirmation emptied resp_, and the list needs the
        // full answer.
        resp_->LeArquivo(arquivo);
        dono_.RespostasPendentes.Add(CriarResposta());
        if (!resp_->NSU.trimmed().isEmpty())
            nsus += "NSU: " + resp_->NSU.trimmed() + TefCRLF;
        // Deleted only after CNF has returned; if that throws, this file and the ones after it
        // remain for another start.
        ApagarArquivo(arquivo);
    }
    // The handler gets all the confirmed answers together, while the list still holds them.
    if (dono_.RespostasPendentes.Count() > 0 && dono_.OnDepoisConfirmarTransacoes)
        dono_.OnDepoisConfirmarTransacoes(dono_.RespostasPendentes);
    dono_.RespostasPendentes.Clear();
    if (achou)
        dono_.DoExibeMsg(opmOK, MensagemTransacoesConfirmadas(nsus));
}

// Puts the open transactions first, newest to oldest, then the confirmed payments, oldest to
// newest. With 001 and 002 confirmed and 003 and 004 open, the result is 004, 003, 001, 002. A
// file that cannot be read goes with the open ones.
QStringList TZEDiTEFDClass::ArquivosBackupParaAcerto(TZEDiTEFResp& leitura) const
{
    QStringList inicio, fim;
    const QStringList arquivos = ArquivosBackup();
    for (int i = arquivos.size() - 1; i >= 0; --i) {
        bool confirmada = false;
        try {
            leitura.LeArquivo(arquivos.at(i));
            confirmada = leitura.Header != "CNC" && leitura.Header != "ADM" && leitura.CNFEnviado;
        } catch (const EZEDiTEFErro&) {
        }
        // The loop runs backwards, so prepending restores ascending order for the confirmed files
        // while appending leaves the others descending.
        if (confirmada)
            fim.prepend(arquivos.at(i));
        else
            inicio << arquivos.at(i);
    }
    return inicio + fim;
}

// Decides whether two answers are the same charge, so that it is not undone twice. The first group
// compares network, NSU, finalisation and the amount in cents; the others compare only the linked
// document.
bool TZEDiTEFDClass::MesmaTransacao(const TZEDiTEFDResp& a, const TZEDiTEFDResp& b) const
{
    if (dynamic_cast<const TZEDiTEFDRespTXT*>(&a) || a.TipoGP == gpVeSPague)
        return a.Rede == b.Rede && a.NSU == b.NSU && a.Finalizacao == b.Finalizacao &&
               ArredondarCentavos(a.ValorTotal) == ArredondarCentavos(b.ValorTotal);
    return a.DocumentoVinculado == b.DocumentoVinculado;
}

void TZEDiTEFDClass::CancelarTransacoesPendentesClass()
{
    GravarLog(nome_ + " CancelarTransacoesPendentesClass ");
    // A separate object is used for sorting the files, so resp_ is not disturbed.
    TZEDiTEFDRespTXT lida;
    QStringList lista = ArquivosBackupParaAcerto(lida);
    // The answer file goes last, so if it repeats a backup already handled it is recognised as
    // such.
    if (QFile::exists(arqResp_))
        lista << arqResp_;
    std::vector<std::unique_ptr<TZEDiTEFDResp>> processadas;
    for (int i = 0; i < lista.size(); ++i) {
        const QString& arquivo = lista.at(i);
        // A request sent for an earlier entry deletes arqResp_ in IniciarRequisicao, so the file
        // may be gone by the time its turn comes.
        if (!QFile::exists(arquivo))
            continue;
        resp_->LeArquivo(arquivo);
        // Its sale stands with the charge: the next start settles it as confirmed.
        if (resp_->ConfirmadaNoFechamento())
            continue;
        bool repetida = false;
        for (const auto& p : processadas)
            repetida = repetida || MesmaTransacao(*resp_, *p);
        if (repetida) {
            // For answers that are not text, the repeated one is still given to the final handler,
            // though no second request is sent for it.
            if (!dynamic_cast<const TZEDiTEFDRespTXT*>(resp_.get()))
                processadas.push_back(CriarResposta());
            ApagarArquivo(arquivo);
            continue;
        }
        // Taken before the request is sent, since CNC and NCN clear resp_.
        auto copia = CriarResposta();
        // The handler's exceptions are ignored so that it cannot prevent the cancellation.
        if (dono_.OnAntesCancelarTransacao) {
            try {
                dono_.OnAntesCancelarTransacao(*copia);
            } catch (...) {
            }
        }
        bool ok = true;
        // A confirmed payment can no longer be undone and needs a cancellation of its own (CNC),
        // which may be refused. Unconfirmed ones, and cheques, are undone with NCN.
        if (copia->CNFEnviado && copia->Header != "CHQ") {
            try {
                ok = CNC(copia->Rede, copia->NSU, copia->DataHoraTransacaoComprovante, copia->ValorTotal,
                         copia->CodigoAutorizacaoTransacao);
            } catch (const EZEDiTEFErro&) {
                ok = false;
            }
            if (!ok) {
                if (dono_.DoExibeMsg(
                        opmYesNo,
                        "Não foi possível Cancelar a Transação TEF.\r\nDeseja tentar novamente ?") == mrYes) {
                    // The decrement offsets the loop's increment, so the same file is tried again.
                    --i;
                    continue;
                }
                // A confirmed charge is the customer's money: its backup stays, so the next start
                // and the administrative function still find it.
                if (arquivo != arqResp_) {
                    GravarLog(nome_ + " Transação confirmada mantida para cancelamento: " + arquivo);
                    dono_.DoExibeMsg(
                        opmOK,
                        "A transação TEF continua confirmada e não foi cancelada:\r\nRede: " + copia->Rede +
                            " NSU: " + copia->NSU + " Valor: " + Valor00(copia->ValorTotal) +
                            "\r\nCancele-a pela função administrativa do TEF.");
                    continue;
                }
            }
        } else {
            // This call is outside the try: if the gateway does not answer, the exception ends the
            // method before the file is deleted, and the transaction stays on disk.
            NCN(copia->Rede, copia->NSU, copia->Finalizacao, copia->ValorTotal, copia->DocumentoVinculado);
        }
        ApagarArquivo(arquivo);
        // A cancellation that failed is not reported to the handler as done.
        if (ok)
            processadas.push_back(std::move(copia));
    }
    if (dono_.OnDepoisCancelarTransacoes)
        dono_.OnDepoisCancelarTransacoes(processadas);
    // MensagemDesfeita is silent for this gateway type, so its operator gets this one message at
    // the end instead of one for each transaction.
    if (tipo_ == gpTefAuttar && !processadas.empty())
        dono_.DoExibeMsg(opmOK, "Transação TEF não Efetuada Reter o Cupom Fiscal!");
}

// --- the standard operations

bool TZEDiTEFDClass::LerEProcessarResposta()
{
    // Shared ending of the operations that are not sale payments: read, show or print, then clear
    // and delete the answer file, on success and on failure alike.
    bool aprovada = false;
    try {
        LerRespostaRequisicao();
        // Saved before ProcessarResposta, which may send a confirmation and so clear resp_.
        aprovada = resp_->TransacaoAprovada();
        ProcessarResposta();
    } catch (...) {
        FinalizarResposta(true);
        throw;
    }
    FinalizarResposta(true);
    return aprovada;
}

void TZEDiTEFDClass::ATV()
{
    // No answer is read afterwards: the arrival of the status file alone proves that the gateway
    // is running.
    IniciarRequisicao("ATV");
    FinalizarRequisicao();
}

bool TZEDiTEFDClass::ADM()
{
    IniciarRequisicao("ADM");
    AdicionarIdentificacao();
    FinalizarRequisicao();
    return LerEProcessarResposta();
}

bool TZEDiTEFDClass::CRT(double valor, const QString& indiceECF, const QString& documentoVinculado, int moeda)
{
    // Checked before the request starts, so a refused amount leaves no file behind; it also
    // updates the balance used later to tell whether this is the last payment.
    VerificarTransacaoPagamento(valor);
    IniciarRequisicao("CRT");
    // The fields are filled only after IniciarRequisicao, which clears Req.
    Req.SetDocumentoVinculado(documentoVinculado);
    Req.SetValorTotal(valor);
    Req.SetMoeda(moeda);
    AdicionarIdentificacao();
    FinalizarRequisicao();
    return ProcessarRespostaPagamento(indiceECF, valor);
}

bool TZEDiTEFDClass::CHQ(double valor, const QString& indiceECF, const QString& documentoVinculado,
                         const TZEDiTEFDCheque& cheque)
{
    VerificarTransacaoPagamento(valor);
    IniciarRequisicao("CHQ");
    Req.SetDocumentoVinculado(documentoVinculado);
    Req.SetValorTotal(valor);
    Req.SetCMC7(cheque.CMC7);
    // Only the first character of the trimmed text is sent, and a blank text leaves the field
    // unset.
    if (!cheque.TipoPessoa.trimmed().isEmpty())
        Req.SetTipoPessoa(cheque.TipoPessoa.trimmed().at(0));
    Req.SetDocumentoPessoa(cheque.DocumentoPessoa);
    Req.SetDataCheque(cheque.DataCheque);
    Req.SetDadosBancarios(cheque.Banco, cheque.Agencia, cheque.AgenciaDC, cheque.Conta, cheque.ContaDC,
                          cheque.Cheque, cheque.ChequeDC);
    Req.SetMoeda(0);
    AdicionarIdentificacao();
    FinalizarRequisicao();
    // An answer without a receipt (a consultation that only tells the operator) is shown first;
    // the payment is then taken from the same answer file.
    LerRespostaRequisicao();
    // CHQ counts as a payment, so ProcessarResposta shows the text without confirming anything. It
    // also leaves Req and the answer file as they are, which the second reading needs.
    if (resp_->QtdLinhasComprovante <= 0 && resp_->StatusTransacao == "0")
        ProcessarResposta();
    return ProcessarRespostaPagamento(indiceECF, valor);
}

bool TZEDiTEFDClass::CDP(const QString& entidadeCliente, QString& resposta)
{
    IniciarRequisicao("CDP");
    Req.GravaInformacao(6, 0, entidadeCliente);
    AdicionarIdentificacao();
    FinalizarRequisicao();
    bool aprovada = false;
    try {
        LerRespostaRequisicao();
        // Copied out before FinalizarResposta clears the answer. It is filled even when the result
        // is a refusal, so the caller must look at the return value.
        resposta = resp_->DocumentoPessoa;
        aprovada = resp_->TransacaoAprovada();
    } catch (...) {
        FinalizarResposta(true);
        throw;
    }
    FinalizarResposta(true);
    return aprovada;
}

bool TZEDiTEFDClass::PRE(double valor, const QString& documentoVinculado, int moeda)
{
    // Sent without the balance checks of a payment and never added as one to the sale; its receipt
    // is printed and settled like that of an administrative operation.
    IniciarRequisicao("PRE");
    Req.SetDocumentoVinculado(documentoVinculado);
    Req.SetValorTotal(valor);
    Req.SetMoeda(moeda);
    AdicionarIdentificacao();
    FinalizarRequisicao();
    return LerEProcessarResposta();
}

void TZEDiTEFDClass::CNF()
{
    CNF(resp_->Rede, resp_->NSU, resp_->Finalizacao, resp_->DocumentoVinculado);
}

void TZEDiTEFDClass::CNF(const QString& redeInformada, const QString& nsuInformado,
                         const QString& finalizacaoInformada, const QString& documentoInformado)
{
    // The arguments may be the current answer's own fields, which the new request clears.
    const QString rede = redeInformada, nsu = nsuInformado, finalizacao = finalizacaoInformada,
                  documentoVinculado = documentoInformado;
    IniciarRequisicao("CNF");
    Req.SetDocumentoVinculado(documentoVinculado);
    Req.SetRede(rede);
    Req.SetNSU(nsu);
    Req.SetFinalizacao(finalizacao);
    // Returning without an exception means the gateway acknowledged the confirmation; no answer
    // file is expected for it.
    FinalizarRequisicao();
}

void TZEDiTEFDClass::NCN()
{
    NCN(resp_->Rede, resp_->NSU, resp_->Finalizacao, resp_->ValorTotal, resp_->DocumentoVinculado);
}

void TZEDiTEFDClass::NCN(const QString& redeInformada, const QString& nsuInformado,
                         const QString& finalizacaoInformada, double valor, const QString& documentoInformado)
{
    // Copied for the same reason as in CNF: the arguments may refer to fields of resp_, which
    // IniciarRequisicao clears.
    const QString rede = redeInformada, nsu = nsuInformado, finalizacao = finalizacaoInformada,
                  documentoVinculado = documentoInformado;
    IniciarRequisicao("NCN");
    Req.SetDocumentoVinculado(documentoVinculado);
    Req.SetRede(rede);
    Req.SetNSU(nsu);
    Req.SetFinalizacao(finalizacao);
    FinalizarRequisicao();
    QString texto;
    if (!rede.isEmpty())
        texto += "Rede: " + rede + TefCRLF;
    if (!nsu.isEmpty())
        texto += "NSU: " + nsu + TefCRLF;
    // The amount is not part of the request; it serves only the message, and zero leaves it out.
    if (valor != 0)
        texto += "Valor: " + Valor00(valor);
    MensagemDesfeita(texto);
}

void TZEDiTEFDClass::MensagemDesfeita(const QString& texto)
{
    if (tipo_ == gpTefAuttar)
        return;
    QString mensagem = "Última Transação TEF foi cancelada";
    if (!texto.isEmpty())
        mensagem += TefCRLF + TefCRLF + texto;
    dono_.DoExibeMsg(opmOK, mensagem);
}

bool TZEDiTEFDClass::CNC()
{
    // A whole copy is taken because the new request clears resp_, from which every field below
    // comes.
    const TZEDiTEFDResp copia = *resp_;
    IniciarRequisicao("CNC");
    Req.SetDocumentoVinculado(copia.DocumentoVinculado);
    Req.SetValorTotal(copia.ValorTotal);
    Req.SetCMC7(copia.CMC7);
    // A space means that no person type was given, so the field is not sent.
    if (copia.TipoPessoa != ' ')
        Req.SetTipoPessoa(copia.TipoPessoa);
    Req.SetDocumentoPessoa(copia.DocumentoPessoa);
    Req.SetDataCheque(copia.DataCheque);
    Req.SetRede(copia.Rede);
    Req.SetNSU(copia.NSU);
    Req.SetDataHoraTransacaoComprovante(copia.DataHoraTransacaoComprovante);
    Req.SetCodigoAutorizacaoTransacao(copia.CodigoAutorizacaoTransacao);
    Req.SetDadosBancarios(copia.Banco, copia.Agencia, copia.AgenciaDC, copia.Conta, copia.ContaDC,
                          copia.Cheque, copia.ChequeDC);
    Req.SetMoeda(copia.Moeda);
    AdicionarIdentificacao();
    FinalizarRequisicao();
    return LerEProcessarResposta();
}

bool TZEDiTEFDClass::CNC(const QString& redeInformada, const QString& nsuInformado,
                         const QDateTime& dataHoraInformada, double valor, const QString& codigoInformado)
{
    // As in CNF, the values are copied before the request can clear their source.
    const QString rede = redeInformada, nsu = nsuInformado, codigoAutorizacao = codigoInformado;
    const QDateTime dataHora = dataHoraInformada;
    IniciarRequisicao("CNC");
    Req.SetValorTotal(valor);
    Req.SetRede(rede);
    Req.SetNSU(nsu);
    Req.SetDataHoraTransacaoComprovante(dataHora);
    if (!codigoAutorizacao.isEmpty())
        Req.SetCodigoAutorizacaoTransacao(codigoAutorizacao);
    AdicionarIdentificacao();
    FinalizarRequisicao();
    return LerEProcessarResposta();
}

void TZEDiTEFDClass::ExibirMensagemPinPad(const QString&)
{
    throw EZEDiTEFDErro("ExibirMensagemPinPad não disponível para: " + NomeClasseTef(tipo_));
}

TZEDiTEFDClassTXT::TZEDiTEFDClassTXT(TZEDiTEFD& dono, TZEDiTEFDTipo tipo, const QString& nome)
    : TZEDiTEFDClass(dono, tipo, nome)
{
    auto resp = std::make_unique<TZEDiTEFDRespTXT>();
    // The base constructor set the type on the answer object being replaced here, so it has to be
    // set again.
    resp->TipoGP = tipo;
    // With the text answer class in place, RespostaValida checks header, identifier and trailer,
    // and MesmaTransacao compares by network and NSU.
    SetResp(std::move(resp));
}
