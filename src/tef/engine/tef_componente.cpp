/*
 * Holds one object per payment gateway and sends each operation to the current one, while the
 * program's event handlers do the printing and the messages. A sale's answers wait in
 * RespostasPendentes: FinalizarCupom brings the fiscal receipt to its end, and
 * ImprimirTransacoesPendentes prints the card receipts and then confirms, erases or cancels the
 * answers. Inicializar must succeed first, since it checks the handlers that later code calls
 * without a test. The current gateway is shared state that many methods change, either when given
 * a gateway type or while walking the pending answers.
 */
#include "tef/engine/tef_componente.h"

#include "platform/sql/clock.h"
#include "tef/engine/tef_banese.h"
#include "tef/engine/tef_clidtef.h"
#include "tef/engine/tef_clisitef.h"
#include "tef/engine/tef_dial_scope.h"
#include "tef/engine/tef_gerenciador.h"
#include "tef/engine/tef_paygoweb.h"
#include "tef/engine/tef_vespague.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>
#include <algorithm>
#include <cmath>

namespace {

// Asked both when closing the sale and when printing the receipts; any answer but yes gives up and
// goes on to settle the transactions.
const QString ErroImpressao = "Erro na impressão.\r\nDeseja tentar novamente ?";

// A gateway without exchange files has no answer file to remove.
void RemoverArquivoPendente(const QString& arquivo)
{
    // The result of the removal is ignored, so a file that is already gone is no error.
    if (!arquivo.isEmpty())
        QFile::remove(arquivo);
}
// The copies of a response that go to paper, by number (1 the customer's, 2 the shop's): up to
// the gateway's count, one alone when there is no second list, and each only when it has lines.
// A gateway that hands over the shop's copy alone still has it printed as the second copy.
std::vector<int> ViasParaImprimir(const TZEDiTEFDResp& r, int numVias)
{
    // With a count of 2 and only the second list filled, the result is copy 2 alone. A count of 3
    // with both lists filled gives 1, 2 and 3, where copy 3 prints the second list again.
    const int vias = r.ImagemComprovante2aVia.isEmpty() ? std::min(numVias, 1) : numVias;
    std::vector<int> numeros;
    for (int n = 1; n <= vias; ++n)
        if (!(n == 1 ? r.ImagemComprovante1aVia : r.ImagemComprovante2aVia).isEmpty())
            numeros.push_back(n);
    return numeros;
}

} // namespace

TZEDiTEFD::TZEDiTEFD()
{
    // The program's folder is known only once the Qt application object exists; a component
    // created before it falls back to the current folder.
    const QString programa =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    pathBackup_ = programa + "/TEF";
    // The file-exchange families set the order of the list, and the other gateways are slotted in
    // beside a given family. Inicializar, AtivarGP and CancelarTransacoesPendentes walk the
    // gateways in this order.
    for (const DescricaoGerenciadorArquivos& d : FamiliaGerenciadoresArquivos()) {
        if (d.tipo == gpTefElgin)
            lista_.push_back(std::make_unique<TZEDiTEFDDialScopeGetcard>(*this));
        lista_.push_back(CriarGerenciadorArquivos(*this, d));
        if (d.tipo == gpHiperTef) {
            lista_.push_back(std::make_unique<TZEDiTEFDCliSiTef>(*this));
            lista_.push_back(std::make_unique<TZEDiTEFDVeSPague>(*this));
        }
        if (d.tipo == gpTefGpu)
            lista_.push_back(std::make_unique<TZEDiTEFDBanese>(*this));
        if (d.tipo == gpCrediShop)
            lista_.push_back(std::make_unique<TZEDiTEFDTicketCar>(*this));
        if (d.tipo == gpConvCard)
            lista_.push_back(std::make_unique<TZEDiTEFDCappta>(*this));
        if (d.tipo == gpFoxWin)
            lista_.push_back(std::make_unique<TZEDiTEFDCliDTEF>(*this));
        if (d.tipo == gpPayGo)
            lista_.push_back(std::make_unique<TZEDiTEFDPayGoWeb>(*this));
    }
    // Gives atual_ a gateway from the start, because CRT, ADM, ComandarECF and others use the
    // pointer without testing it.
    SetGPAtual(gpPayGo);
}

TZEDiTEFD::~TZEDiTEFD() = default;

TZEDiTEFDClass& TZEDiTEFD::TEF(TZEDiTEFDTipo tipo)
{
    for (const auto& gp : lista_)
        if (gp->Tipo() == tipo)
            return *gp;
    // Every named gateway is carried; only a type outside the list gets here.
    throw EZEDiTEFDErro("Gerenciador Padrão: " + NomeTipoTef(tipo).mid(2) + " não disponível");
}

void TZEDiTEFD::SetGPAtual(TZEDiTEFDTipo tipo)
{
    // Choosing no gateway changes only the recorded type: atual_ keeps pointing at the last one,
    // and the operations still go through it.
    if (tipo == gpNenhum) {
        gpAtual_ = tipo;
        return;
    }
    // The lookup comes before the type is stored, so an unavailable type throws and leaves the
    // previous choice whole.
    atual_ = &TEF(tipo);
    gpAtual_ = tipo;
}

namespace {
void RecusarComPendentes(const TZEDiTEFDRespostasPendentes& p, const char* propriedade)
{
    // These settings decide how the pending answers are settled, so they stay fixed until the list
    // is empty.
    if (p.Count() > 0)
        throw EZEDiTEFDErro(
            QString("Existem Respostas Pendentes. Não é possível alterar \"%1\"").arg(propriedade));
}
} // namespace

void TZEDiTEFD::SetMultiplosCartoes(bool v)
{
    // Only a real change is refused; setting the value already in force passes even with answers
    // pending.
    if (v != multiplosCartoes_)
        RecusarComPendentes(RespostasPendentes, "MultiplosCartoes");
    multiplosCartoes_ = v;
}

void TZEDiTEFD::SetAutoEfetuarPagamento(bool v)
{
    if (v != autoEfetuarPagamento_)
        RecusarComPendentes(RespostasPendentes, "AutoEfetuarPagamento");
    autoEfetuarPagamento_ = v;
}

void TZEDiTEFD::SetAutoFinalizarCupom(bool v)
{
    if (v != autoFinalizarCupom_)
        RecusarComPendentes(RespostasPendentes, "AutoFinalizarCupom");
    autoFinalizarCupom_ = v;
}

void TZEDiTEFD::SetAutoAtivarGP(bool v)
{
    // Reaches every gateway, whatever it had before, unlike the number of copies and the waiting
    // time below.
    autoAtivarGP_ = v;
    for (const auto& gp : lista_)
        gp->AutoAtivarGP = v;
}

void TZEDiTEFD::SetNumVias(int v)
{
    // Only gateways still on the component's old value follow the change; one given its own number
    // keeps it. Going from 2 to 3, a gateway at 2 moves to 3 and one at 1 stays. The old value
    // must therefore be stored over only after the loop.
    for (const auto& gp : lista_)
        if (gp->NumVias() == numVias_)
            gp->SetNumVias(v);
    numVias_ = v;
}

void TZEDiTEFD::SetEsperaSTS(int v)
{
    // Same rule as for the copies: a gateway whose time differs from the component's keeps its
    // own.
    for (const auto& gp : lista_)
        if (gp->EsperaSTS == esperaSTS_)
            gp->EsperaSTS = v;
    esperaSTS_ = v;
}

void TZEDiTEFD::SetEsperaSleep(int v)
{
    // In milliseconds, with 10 and 500 both accepted. AguardarTempoMinimoDeExibicao pauses this
    // long between its turns, so the value also sets how often OnAguardaResp is called there.
    if (v < 10)
        throw EZEDiTEFDErro("Valor mínimo de EsperaSleep deve ser: 10");
    if (v > 500)
        throw EZEDiTEFDErro("Valor máximo de EsperaSleep deve ser: 500");
    esperaSleep_ = v;
}

void TZEDiTEFD::SetPathBackup(const QString& v)
{
    if (atual_ && atual_->Inicializado())
        throw EZEDiTEFDErro("PathBackup não pode ser modificado com o ZEDiTEFD Inicializado");
    QString caminho = v.trimmed();
    // Trailing separators of either kind go, so a file name can be joined with one slash:
    // "C:/dados/TEF//" becomes "C:/dados/TEF".
    while (caminho.endsWith('/') || caminho.endsWith('\\'))
        caminho.chop(1);
    pathBackup_ = caminho;
}

void TZEDiTEFD::SetArqLOG(const QString& v)
{
    // A gateway given a log file of its own keeps it; the comparison needs the old name, so
    // arqLOG_ changes last.
    for (const auto& gp : lista_)
        if (gp->ArqLOG == arqLOG_)
            gp->ArqLOG = v;
    arqLOG_ = v;
}

void TZEDiTEFD::SetEstadoReq(TZEDiTEFDReqEstado e)
{
    if (e == estadoReq_)
        return;
    // Stored before the event, so a handler that reads the state sees the new one, and setting the
    // same state again from inside it ends at the test above.
    estadoReq_ = e;
    if (OnMudaEstadoReq)
        OnMudaEstadoReq(e);
}

void TZEDiTEFD::SetEstadoResp(TZEDiTEFDRespEstado e)
{
    if (e == estadoResp_)
        return;
    estadoResp_ = e;
    if (OnMudaEstadoResp)
        OnMudaEstadoResp(e);
}

void TZEDiTEFD::GravarLog(const QString& linha)
{
    if (atual_)
        atual_->GravarLog(linha);
}

// --- operations

void TZEDiTEFD::Inicializar(TZEDiTEFDTipo gp)
{
    // OnComandaECF, OnInfoECF, OnComandaECFAbreVinculado and OnComandaECFImprimeVia are called
    // later without a test, so this list is what guards those calls. OnAguardaResp is demanded
    // only when gpCliSiTef is asked for by name.
    const std::pair<bool, const char*> exigidos[] = {
        {bool(OnExibeMsg), "OnExibeMsg"},
        {bool(OnComandaECF), "OnComandaECF"},
        {gp != gpCliSiTef || bool(OnAguardaResp), "OnAguardaResp"},
        {bool(OnComandaECFAbreVinculado), "OnComandaECFAbreVinculado"},
        {bool(OnComandaECFImprimeVia), "OnComandaECFImprimeVia"},
        {bool(OnInfoECF), "OnInfoECF"},
    };
    for (const auto& [atribuido, evento] : exigidos)
        if (!atribuido)
            throw EZEDiTEFDErro(QString("Evento \"%1\" não programado").arg(evento));
    // The result of creating the folder is not looked at; the existence test that follows decides,
    // and also accepts a folder that was already there.
    QDir().mkpath(pathBackup_);
    if (!QDir(pathBackup_).exists())
        throw EZEDiTEFDErro("Diretório de Backup não existente:" + TefCRLF + pathBackup_);
    if (gp != gpNenhum) {
        SetGPAtual(gp);
        try {
            // A gateway that fails halfway is shut down again before the error goes on. It is
            // enabled only after success, which is what brings it into the operations run over all
            // enabled gateways.
            atual_->Inicializar();
        } catch (...) {
            atual_->DesInicializar();
            throw;
        }
        atual_->Habilitado = true;
        return;
    }
    // One gateway's failure does not keep the others from starting: the messages are gathered and
    // raised together at the end, when the gateways that did start are already in use.
    QString erros;
    for (const auto& g : lista_) {
        if (!g->Habilitado)
            continue;
        try {
            g->Inicializar();
        } catch (const EZEDiTEFErro& e) {
            g->DesInicializar();
            erros += e.Mensagem() + TefCRLF;
        }
    }
    if (!erros.isEmpty())
        throw EZEDiTEFDErro(erros);
}

void TZEDiTEFD::DesInicializar(TZEDiTEFDTipo gp)
{
    if (gp != gpNenhum) {
        SetGPAtual(gp);
        atual_->DesInicializar();
        return;
    }
    for (const auto& g : lista_)
        if (g->Habilitado)
            g->DesInicializar();
}

bool TZEDiTEFD::Inicializado(TZEDiTEFDTipo gp)
{
    // Asking about a named gateway also makes it the current one, so later operations go to it.
    if (gp != gpNenhum)
        SetGPAtual(gp);
    return atual_ && atual_->Inicializado();
}

void TZEDiTEFD::AtivarGP(TZEDiTEFDTipo gp)
{
    if (gp != gpNenhum) {
        SetGPAtual(gp);
        atual_->AtivarGP();
        return;
    }
    for (const auto& g : lista_)
        if (g->Habilitado)
            g->AtivarGP();
}

void TZEDiTEFD::ATV(TZEDiTEFDTipo gp)
{
    if (gp != gpNenhum)
        SetGPAtual(gp);
    atual_->ATV();
}

bool TZEDiTEFD::ADM(TZEDiTEFDTipo gp)
{
    if (gp != gpNenhum)
        SetGPAtual(gp);
    return atual_->ADM();
}

bool TZEDiTEFD::CRT(double valor, const QString& indiceECF, const QString& documentoVinculado, int moeda)
{
    // The payment operations take no gateway type: they go to the current one, which must be
    // chosen beforehand with SetGPAtual or a call that names it.
    return atual_->CRT(valor, indiceECF, documentoVinculado, moeda);
}

bool TZEDiTEFD::CHQ(double valor, const QString& indiceECF, const QString& documentoVinculado,
                    const TZEDiTEFDCheque& cheque)
{
    return atual_->CHQ(valor, indiceECF, documentoVinculado, cheque);
}

bool TZEDiTEFD::CNC(const QString& rede, const QString& nsu, const QDateTime& dataHora, double valor,
                    const QString& codigoAutorizacao)
{
    return atual_->CNC(rede, nsu, dataHora, valor, codigoAutorizacao);
}

void TZEDiTEFD::CNF(const QString& rede, const QString& nsu, const QString& finalizacao,
                    const QString& documento)
{
    atual_->CNF(rede, nsu, finalizacao, documento);
}

void TZEDiTEFD::NCN(const QString& rede, const QString& nsu, const QString& finalizacao, double valor,
                    const QString& documento)
{
    atual_->NCN(rede, nsu, finalizacao, valor, documento);
}

bool TZEDiTEFD::PRE(double valor, const QString& documento, int moeda)
{
    return atual_->PRE(valor, documento, moeda);
}

// --- the printer seen as a fiscal printer

QChar TZEDiTEFD::EstadoECF()
{
    const QString retorno = DoInfoECF(ineEstadoECF);
    // Only the first letter counts, in either case: "livre" is read as L. An unknown letter is
    // raised as a printer error, so FinalizarCupom offers the operator another try.
    const QChar estado = retorno.isEmpty() ? QChar(' ') : retorno.at(0).toUpper();
    if (!QString("CGLNOPRV").contains(estado))
        throw EZEDiTEFDECF(
            "Retorno de \"OnInfoEcf( ineEstadoECF, Retorno )\" deve ser:\r\n\"L\" = Livre\r\n\"V\" = "
            "Venda de Itens\r\n\"P\" - Pagamento (ou SubTotal efetuado)\r\n\"C\" ou \"R\" - CDC ou "
            "Cupom Vinculado\r\n\"G\" ou \"R\" - Relatório Gerencial\r\n\"N\" - Recebimento Não "
            "Fiscal\r\n\"O\" - Outro");
    return estado;
}

QString TZEDiTEFD::DoInfoECF(TZEDiTEFDInfoECF op)
{
    GravarLog("InfoECF: " + NomeInfoECF(op));
    QString retorno;
    // Asks again until the handler gives some text, so a handler must fill the answer or throw. On
    // an exception the operator chooses between another try and a printer error that carries the
    // handler's message.
    while (retorno.isEmpty()) {
        try {
            OnInfoECF(op, retorno);
        } catch (const std::exception& e) {
            const QString mensagem = QString::fromStdString(e.what());
            GravarLog((atual_ ? atual_->Name() : QString()) + "   Erro: " + mensagem);
            if (DoExibeMsg(opmYesNo, "Impressora não responde.\r\nDeseja continuar ?") != mrYes)
                throw EZEDiTEFDECF(mensagem);
            // The handler may have written something before it threw; left in place, that text
            // would end the loop as if it were the answer.
            retorno.clear();
        }
    }
    GravarLog("    Ret: " + retorno);
    return retorno;
}

double TZEDiTEFD::DoInfoECFAsDouble(TZEDiTEFDInfoECF op, double padrao)
{
    QString texto = DoInfoECF(op).trimmed();
    // The decimal comma is accepted, but a thousands separator is not: "12,50" reads as 12.50,
    // while "1.234,56" becomes "1.234.56", fails to convert and gives the default.
    texto.replace(',', '.');
    bool ok = false;
    double valor = texto.toDouble(&ok);
    if (!ok)
        valor = padrao;
    // Passing ValorInvalido as the default makes an unreadable amount an error. FinalizarCupom
    // does so for the subtotal, but passes 0 for the total to pay, where an unreadable answer then
    // counts as nothing left.
    if (valor == ValorInvalido)
        throw EZEDiTEFDErro("Erro na conversão do Valor Retornado de: OnInfoECF( " + NomeInfoECF(op) + ")");
    return ArredondarCentavos(valor);
}

void TZEDiTEFD::DoExibeQRCode(const QString& dados)
{
    if (OnExibeQRCode) {
        OnExibeQRCode(dados);
        return;
    }
    // Without a QR code display the data go to the customer's display as text; an empty code
    // (the gateway taking it away) clears that display rather than leaving "QRCODE=" on it.
    if (dados.isEmpty())
        DoExibeMsg(opmRemoverMsgCliente, {});
    else
        DoExibeMsg(opmExibirMsgCliente, "QRCODE=" + dados);
}

int TZEDiTEFD::DoExibeMsg(TZEDiTEFDOperacaoMensagem op, const QString& mensagem, bool guardarTempo)
{
    GravarLog((atual_ ? atual_->Name() : QString()) + " DoExibeMsg: Oper: " + NomeOperacaoMensagem(op) +
              " Mensagem: " + mensagem);
    // The customer's and the operator's displays keep separate start times. Only
    // opmExibirMsgCliente uses the customer's; every other operation goes by the operator's.
    QDateTime& inicio = op == opmExibirMsgCliente ? inicioMsgCliente_ : inicioMsgOperador_;
    // A start time is set only when the previous message asked for it with guardarTempo; that
    // message then stays up for its minimum time before this one replaces it.
    if (inicio.isValid())
        AguardarTempoMinimoDeExibicao(inicio);
    if (op == opmOK || op == opmYesNo || op == opmDestaqueVia)
        RestaurarFocoAplicacao();
    // The operator must be able to answer a question, so a blocked keyboard is freed for it and
    // blocked again afterwards. The need is remembered here because unblocking resets bloqueado_.
    const bool desbloquear = (op == opmOK || op == opmYesNo) && bloqueado_;
    if (desbloquear)
        BloquearMouseTeclado(false);
    int resultado = 0;
    if (OnExibeMsg)
        OnExibeMsg(op, mensagem, resultado);
    if (desbloquear)
        BloquearMouseTeclado(true);
    // Taken after the handler returns, so the minimum time starts once the message has been shown.
    // Without guardarTempo the time is cleared, and the next message need not wait.
    inicio = guardarTempo ? QDateTime::currentDateTime() : QDateTime();
    return resultado;
}

void TZEDiTEFD::AguardarTempoMinimoDeExibicao(const QDateTime& inicio)
{
    // The test works in whole seconds, as does the number given to OnAguardaResp: after 2700 ms
    // the handler gets 2 and the log says 2.70.
    while (inicio.secsTo(QDateTime::currentDateTime()) < EsperaMinimaMensagemFinal) {
        const qint64 passados = inicio.msecsTo(QDateTime::currentDateTime());
        GravarLog((atual_ ? atual_->Name() : QString()) + " AguardarTempoMinimoDeExibicao: " +
                  QString::number(passados / 1000.0, 'f', 2) + " segundos");
        bool interromper = false;
        if (OnAguardaResp)
            OnAguardaResp("TempoMinimoMensagemFinal", int(passados / 1000), interromper);
        Clock::pause(esperaSleep_);
        // The tests' clock does not sleep: the minimum display time is theirs to skip.
        if (Clock::instant())
            break;
    }
}

namespace {
// A printer command the handler left alone or failed: the reason goes to the log, under the
// gateway's name as every line of the command, before it is raised.
void ExigirRetorno(TZEDiTEFD& tef, int retorno, int minimo, const QString& naoTratado, const QString& erro)
{
    // Callers set the answer to -1 before calling the handler, so -1 still there means it was not
    // dealt with. With the minimum of 1 used in this code, 0 is a failure and 1 or more a success.
    if (retorno != -1 && retorno >= minimo)
        return;
    const QString& mensagem = retorno == -1 ? naoTratado : erro;
    tef.GravarLog(tef.TEFAtual().Name() + " " + mensagem);
    throw EZEDiTEFDECF(mensagem);
}
} // namespace

int TZEDiTEFD::ComandarECF(TZEDiTEFDOperacaoECF op)
{
    const QString nome = NomeOperacaoECF(op);
    GravarLog((atual_ ? atual_->Name() : QString()) + " ComandarECF: Oper: " + nome);
    int retorno = -1;
    // The handler receives the current gateway's response, so when several cards are printed the
    // gateway of the card in hand must be selected before the command.
    OnComandaECF(op, atual_->Resp(), retorno);
    ExigirRetorno(*this, retorno, 1, "Operação [" + nome + "] não tratada em \"OnComandaECF\"",
                  "Erro ao executar Operação: [" + nome + "]");
    return retorno;
}

void TZEDiTEFD::ECFSubtotaliza(double descAcre)
{
    GravarLog((atual_ ? atual_->Name() : QString()) +
              " ECFSubtotaliza: DescAcres: " + QString::number(descAcre, 'f', 2));
    // The subtotal handler is optional. Without it the general command does the whole step; with
    // it the payments are printed by a second command, sent only once the subtotal has succeeded.
    if (!OnComandaECFSubtotaliza) {
        ComandarECF(opeSubTotalizaCupom);
        return;
    }
    int retorno = -1;
    OnComandaECFSubtotaliza(descAcre, retorno);
    ExigirRetorno(*this, retorno, 1, "\"OnComandaECFSubtotaliza\" não tratada",
                  "Erro ao executar \"OnComandaECFSubtotaliza\"");
    ComandarECF(opeImprimePagamentos);
}

void TZEDiTEFD::ECFPagamento(const QString& indice, double valor)
{
    GravarLog((atual_ ? atual_->Name() : QString()) + " ECFPagamento: Indice: " + indice +
              " Valor: " + QString::number(valor, 'f', 2));
    // This handler is not among those Inicializar demands. When it is missing the answer stays -1,
    // and the payment is raised as not handled instead of being passed over.
    int retorno = -1;
    if (OnComandaECFPagamento)
        OnComandaECFPagamento(indice, valor, retorno);
    ExigirRetorno(*this, retorno, 1, "\"OnComandaECFPagamento\" não tratada",
                  "Erro ao executar \"OnComandaECFPagamento\"");
}

void TZEDiTEFD::ECFAbreVinculado(const QString& coo, const QString& indice, double valor)
{
    GravarLog((atual_ ? atual_->Name() : QString()) + " ECFAbreVinculado: COO: " + coo +
              " Indice: " + indice + " Valor: " + QString::number(valor, 'f', 2));
    int retorno = -1;
    // Called without a test, relying on the check made by Inicializar; the same holds for
    // OnComandaECFImprimeVia below.
    OnComandaECFAbreVinculado(coo, indice, valor, retorno);
    ExigirRetorno(*this, retorno, 1, "\"OnComandaECFAbreVinculado\" não tratado",
                  "Erro ao executar \"OnComandaECFAbreVinculado\"");
}

void TZEDiTEFD::ECFImprimeVia(TZEDiTEFDTipoRelatorio tipo, int via, const QStringList& linhas)
{
    GravarLog((atual_ ? atual_->Name() : QString()) + " ECFImprimeVia: " +
              (tipo == trGerencial ? "trGerencial" : "trVinculado") + " Via: " + QString::number(via));
    int retorno = -1;
    OnComandaECFImprimeVia(tipo, via, linhas, retorno);
    ExigirRetorno(*this, retorno, 1, "\"OnComandaECFImprimeVia\" não tratado",
                  "Erro ao executar \"OnComandaECFImprimeVia\"");
}

void TZEDiTEFD::BloquearMouseTeclado(bool bloqueia)
{
    // Recorded even when no handler blocks anything, because DoExibeMsg goes by this flag to free
    // the keyboard around its questions.
    bloqueado_ = bloqueia;
    GravarLog(QString("BloquearMouseTeclado: ") + (bloqueia ? "SIM" : "NAO"));
    bool tratado = false;
    if (OnBloqueiaMouseTeclado)
        OnBloqueiaMouseTeclado(bloqueia, tratado);
    // Without a handler nothing is blocked: this system never blocks the whole desktop.
    if (!bloqueia)
        LimparTeclado();
}

void TZEDiTEFD::LimparTeclado()
{
    bool tratado = false;
    if (OnLimpaTeclado)
        OnLimpaTeclado(tratado);
    // The keys still waiting in the program's queue were typed while the gateway had the input:
    // they must not reach the cash desk (an Enter there finishes a sale).
    if (!tratado && QCoreApplication::instance()) {
        // A null receiver removes the waiting key events of all objects. Releases go along with
        // the presses, so no widget gets a release for a key it never saw pressed. A handler that
        // sets tratado takes the place of this step.
        QCoreApplication::removePostedEvents(nullptr, QEvent::KeyPress);
        QCoreApplication::removePostedEvents(nullptr, QEvent::KeyRelease);
    }
}

void TZEDiTEFD::RestaurarFocoAplicacao()
{
    bool tratado = false;
    if (OnRestauraFocoAplicacao)
        OnRestauraFocoAplicacao(tratado);
}

std::vector<TZEDiTEFDGrupo> TZEDiTEFD::AgruparRespostasPendentes()
{
    // Adds up the answers that share form of payment and order. Answers of 50 on form 01, 30 on 02
    // and 20 on 01, all with order 0, give 70 for 01 and 30 for 02. The groups are copies: orders
    // set on the answers afterwards do not show in them.
    std::vector<TZEDiTEFDGrupo> grupos;
    for (int i = 0; i < RespostasPendentes.Count(); ++i) {
        const TZEDiTEFDResp& r = RespostasPendentes[i];
        auto it = std::find_if(grupos.begin(), grupos.end(), [&](const TZEDiTEFDGrupo& g) {
            return g.IndiceFPG_ECF == r.IndiceFPG_ECF && g.OrdemPagamento == r.OrdemPagamento;
        });
        if (it == grupos.end())
            grupos.push_back({r.IndiceFPG_ECF, r.OrdemPagamento, r.ValorTotal});
        else
            it->Total += r.ValorTotal;
    }
    // The sort is stable, so groups of equal order, such as payments still at 0, keep the order in
    // which they arrived.
    std::stable_sort(grupos.begin(), grupos.end(), [](const TZEDiTEFDGrupo& a, const TZEDiTEFDGrupo& b) {
        return a.OrdemPagamento < b.OrdemPagamento;
    });
    return grupos;
}

// --- settling the document

void TZEDiTEFD::FinalizarCupom(bool desbloquearMouseTecladoNoTermino)
{
    GravarLog(QString("FinalizarCupom") +
              (desbloquearMouseTecladoNoTermino ? ", DesbloquearMouseTecladoNoTermino" : ""));
    // True only when the receipt's loop has ended without an error. It stays false when the
    // operator gives up, and the pending transactions are then cancelled at the end.
    bool feito = false;
    try {
        // Each turn is one full try: it reads the printer's state afresh and goes on from there,
        // so steps done before a failure are not blindly repeated.
        while (!feito) {
            try {
                BloquearMouseTeclado(true);
                QChar estado = EstadoECF();
                // Fixed from the state found at the start, as the simulated phases below overwrite
                // estado while the same receipt is being closed.
                const bool naoFiscal = estado == 'N';
                QChar fase = 'N';
                bool parar = false;
                while (estado != 'L' && !parar) {
                    if (estado == 'O')
                        throw EZEDiTEFDECF("Erro ao obter Estado do ECF");
                    if (naoFiscal) {
                        // A non-fiscal receipt stays in state N, so the steps of a sale are played
                        // through in turn: subtotal (V), payment (P), then closing (N). The phase
                        // starts at N so that the first turn gives V. A real state of L ends the
                        // loop before any phase is chosen.
                        fase = fase == 'N' ? QChar('V') : fase == 'V' ? QChar('P') : QChar('N');
                        estado = fase;
                    }
                    try {
                        if (estado == 'V') {
                            ECFSubtotaliza(RespostasPendentes.TotalDesconto());
                        } else if (estado == 'P' || estado == 'N') {
                            // With automatic payment on, nothing is registered here and only the
                            // closing rule runs.
                            if (estado == 'P' && !autoEfetuarPagamento_) {
                                int ordem = 0;
                                for (const TZEDiTEFDGrupo& g : AgruparRespostasPendentes()) {
                                    // A group that already has an order keeps it; the others are
                                    // numbered on from the last. Two groups at 0 become 1 and 2.
                                    ordem = g.OrdemPagamento != 0 ? g.OrdemPagamento : ordem + 1;
                                    // The subtotal is asked again for each group, since a payment
                                    // just made may have covered the rest; the printer gets no
                                    // payment once nothing is left, nor one of zero.
                                    if (DoInfoECFAsDouble(ineSubTotal, ValorInvalido) > 0 && g.Total > 0)
                                        ECFPagamento(g.IndiceFPG_ECF, g.Total);
                                    for (int i = 0; i < RespostasPendentes.Count(); ++i) {
                                        TZEDiTEFDResp& r = RespostasPendentes[i];
                                        if (r.IndiceFPG_ECF != g.IndiceFPG_ECF)
                                            continue;
                                        if (r.Header == "CHQ" && CHQEmGerencial) {
                                            // Order 999 sorts these cheques last, and
                                            // ImprimirTransacoesPendentes prints any order above
                                            // 998 in a management report instead of a receipt tied
                                            // to the payment.
                                            r.SetOrdemPagamento(999);
                                            --ordem;
                                        } else {
                                            r.SetOrdemPagamento(ordem);
                                        }
                                    }
                                }
                            }
                            // The closing rule.
                            if (DoInfoECFAsDouble(ineSubTotal, ValorInvalido) > 0) {
                                // Reached while the printer still shows an amount open. With
                                // nothing left to pay the loop stops and leaves the receipt open:
                                // a subtotal of 20.00 with a total to pay of 0 ends here, and
                                // still counts as done. Otherwise the payments are printed and the
                                // receipt is closed only if that brings the subtotal to zero.
                                if (DoInfoECFAsDouble(ineTotalAPagar, 0) <= 0) {
                                    parar = true;
                                } else {
                                    ComandarECF(opeImprimePagamentos);
                                    if (DoInfoECFAsDouble(ineSubTotal, ValorInvalido) > 0)
                                        parar = true;
                                    else
                                        ComandarECF(opeFechaCupom);
                                }
                            } else {
                                ComandarECF(opeFechaCupom);
                            }
                        } else {
                            // States such as C, G or R have no step here. LevarECFParaLivre closes
                            // those reports itself and calls this method only for N, P and V.
                            throw EZEDiTEFDErro("ECF deve estar em Venda ou Pagamento");
                        }
                    } catch (const EZEDiTEFErro&) {
                        // The simulated sale and payment steps of a non-fiscal receipt may fail.
                        if (!naoFiscal || fase == 'N')
                            throw;
                    }
                    // The printer's own answer, not the command just sent, decides the next step.
                    if (!parar)
                        estado = EstadoECF();
                }
                feito = true;
                if (desbloquearMouseTecladoNoTermino)
                    BloquearMouseTeclado(false);
            } catch (const EZEDiTEFDECF&) {
                if (desbloquearMouseTecladoNoTermino)
                    BloquearMouseTeclado(false);
                // Yes starts another turn of the loop, which blocks the keyboard again. Otherwise
                // the receipt is cancelled as far as the printer allows: an error there is
                // ignored, because the transactions still have to be cancelled below.
                if (DoExibeMsg(opmYesNo, ErroImpressao) != mrYes) {
                    try {
                        ComandarECF(opeCancelaCupom);
                    } catch (const EZEDiTEFErro&) {
                    }
                    break;
                }
            } catch (...) {
                if (desbloquearMouseTecladoNoTermino)
                    BloquearMouseTeclado(false);
                throw;
            }
        }
    } catch (...) {
        // No error leaves this method with transactions pending: they are cancelled first, and
        // then the error goes on to the caller.
        CancelarTransacoesPendentes();
        throw;
    }
    if (!feito)
        CancelarTransacoesPendentes();
}

void TZEDiTEFD::LevarECFParaLivre(bool cancelarCupomAberto)
{
    const QChar estado = EstadoECF();
    if (estado == 'L')
        return;
    // Each open state has its own closing command. An open sale goes through FinalizarCupom only
    // when the caller allows it, with the keyboard left blocked for the caller to free.
    if (estado == 'C')
        ComandarECF(opeFechaVinculado);
    else if (estado == 'G' || estado == 'R')
        ComandarECF(opeFechaGerencial);
    else if (cancelarCupomAberto && QString("NPV").contains(estado))
        FinalizarCupom(false);
    // Asked again instead of assumed: FinalizarCupom may return with the receipt still open, and
    // state O has no command here.
    if (EstadoECF() != 'L')
        throw EZEDiTEFDECF("ECF não está LIVRE");
}

void TZEDiTEFD::ImprimirTransacoesPendentes()
{
    if (RespostasPendentes.Count() == 0)
        return;
    GravarLog("ImprimirTransacoesPendentes");
    // Comes before the grouping because FinalizarCupom sets the payment orders that the groups are
    // built on. It may also cancel and empty the list, which is why the count is taken further
    // down.
    LevarECFParaLivre(true);
    // In this mode the transactions are final before any paper comes out, and the answers are kept
    // only for printing. A printing failure can then no longer cancel them.
    if (ConfirmarAntesDosComprovantes)
        ConfirmarTransacoesPendentes(false);
    const std::vector<TZEDiTEFDGrupo> grupos = AgruparRespostasPendentes();
    BloquearMouseTeclado(true);
    bool usarGerencial = false;
    bool impresso = false;
    QString textoCheque;
    const int total = RespostasPendentes.Count();
    while (!impresso) {
        try {
            // Each try gathers the cheque texts anew, so one left by a failed try is not shown
            // again.
            textoCheque.clear();
            if (usarGerencial) {
                ImprimirEmGerencial(usarGerencial, textoCheque);
            } else {
                // Counts the answers over all groups, so that only the very last one of the run is
                // printed as the last.
                int impressas = 0;
                for (const TZEDiTEFDGrupo& g : grupos) {
                    // Stays on for the groups that follow. They are sorted by order, so those come
                    // after every group with a receipt of its own.
                    if (g.OrdemPagamento > 998)
                        usarGerencial = true;
                    bool aberto = false;
                    bool gerencialDoGrupo = usarGerencial;
                    for (int i = 0; i < total; ++i) {
                        TZEDiTEFDResp& r = RespostasPendentes[i];
                        // Each card under its own form of payment's receipt: cards whose payments
                        // were never registered one by one all keep order 0, and matched on the
                        // order alone every card would print again under every form of the sale.
                        if (r.OrdemPagamento != g.OrdemPagamento || r.IndiceFPG_ECF != g.IndiceFPG_ECF)
                            continue;
                        // Must come before the printer commands, which hand the current gateway's
                        // response to the handler.
                        SetGPAtual(r.TipoGP);
                        // One receipt per group, opened at its first matching answer and for the
                        // total of the group; a group without a match opens nothing and so closes
                        // nothing.
                        if (!aberto) {
                            if (gerencialDoGrupo)
                                ComandarECF(opeAbreGerencial);
                            else
                                ECFAbreVinculado(r.DocumentoVinculado, g.IndiceFPG_ECF, g.Total);
                            aberto = true;
                        }
                        ++impressas;
                        ImprimirResposta(r, gerencialDoGrupo ? trGerencial : trVinculado, impressas == total,
                                         {}, textoCheque);
                    }
                    if (aberto)
                        ComandarECF(gerencialDoGrupo ? opeFechaGerencial : opeFechaVinculado);
                }
            }
            impresso = true;
        } catch (const EZEDiTEFDECF&) {
            // Only printer errors lead to the question below; any other exception leaves the
            // method.
            impresso = false;
        }
        if (impresso)
            break;
        if (DoExibeMsg(opmYesNo, ErroImpressao) != mrYes)
            break;
        // After a failure all answers are printed again from the first, this time together in one
        // management report.
        usarGerencial = true;
    }
    // Three ways to settle: already confirmed answers only lose their files, printed ones are
    // confirmed now, and unprinted ones are cancelled together with the receipt.
    if (ConfirmarAntesDosComprovantes) {
        ApagarRespostasPendentes();
    } else if (impresso) {
        ConfirmarTransacoesPendentes(true);
    } else {
        try {
            // An error while cancelling the receipt is ignored, as it must not keep the
            // transactions from being cancelled.
            ComandarECF(opeCancelaCupom);
        } catch (const EZEDiTEFErro&) {
        }
        CancelarTransacoesPendentes();
    }
    BloquearMouseTeclado(false);
    if (!textoCheque.isEmpty())
        DoExibeMsg(opmOK, textoCheque);
    RespostasPendentes.Clear();
}

void TZEDiTEFD::ImprimirEmGerencial(bool& usarGerencial, QString& textoCheque)
{
    usarGerencial = true;
    // Closes a receipt or report left open by the failed try. With false an open sale is not
    // finished, and is reported as an error instead.
    LevarECFParaLivre(false);
    const int total = RespostasPendentes.Count();
    bool aberto = false;
    // Opens the report only when a first copy is about to print, so answers that carry nothing but
    // messages produce no empty report. The closing below goes by the same flag.
    const auto abrir = [this, &aberto] {
        if (!aberto)
            ComandarECF(opeAbreGerencial);
        aberto = true;
    };
    for (int i = 0; i < total; ++i)
        ImprimirResposta(RespostasPendentes[i], trGerencial, i == total - 1, abrir, textoCheque);
    if (aberto)
        ComandarECF(opeFechaGerencial);
}

// One response's part of the receipts, in either mode: with no copy to print its special texts
// are one message; otherwise they stand on their displays while its copies print (the report
// opened by `antesDaVia` before the first, when given), each copy but the run's very last
// followed by the pull-lines and the highlight message. Its cheque authentication is kept to
// be shown; one kept before it is shown first, so no cheque's text is lost.
void TZEDiTEFD::ImprimirResposta(TZEDiTEFDResp& r, TZEDiTEFDTipoRelatorio tipo, bool ultimaResposta,
                                 const std::function<void()>& antesDaVia, QString& textoCheque)
{
    SetGPAtual(r.TipoGP);
    // The number of copies belongs to the gateway that gave the answer, hence the selection just
    // before.
    const std::vector<int> vias = ViasParaImprimir(r, atual_->NumVias());
    if (vias.empty()) {
        QString texto = r.TextoEspecialOperador;
        if (!r.TextoEspecialCliente.isEmpty())
            texto += (texto.isEmpty() ? "" : TefCRLF + TefCRLF) + r.TextoEspecialCliente;
        if (!texto.isEmpty())
            DoExibeMsg(opmOK, texto);
    } else {
        // Taken before the texts are shown, so the time spent printing counts towards their
        // minimum display time: a slow printer leaves little or nothing to wait for.
        const QDateTime inicio = QDateTime::currentDateTime();
        if (!r.TextoEspecialOperador.isEmpty())
            DoExibeMsg(opmExibirMsgOperador, r.TextoEspecialOperador);
        if (!r.TextoEspecialCliente.isEmpty())
            DoExibeMsg(opmExibirMsgCliente, r.TextoEspecialCliente);
        for (const int n : vias) {
            if (antesDaVia)
                antesDaVia();
            ECFImprimeVia(tipo, n, n == 1 ? r.ImagemComprovante1aVia : r.ImagemComprovante2aVia);
            // With two answers of two copies each, the operator is asked to tear off the paper
            // three times; after the fourth copy the report is simply closed.
            if (!(ultimaResposta && n == vias.back())) {
                ComandarECF(opePulaLinhas);
                DoExibeMsg(opmDestaqueVia, QString("Destaque a %1ª Via").arg(n));
            }
        }
        if (!r.TextoEspecialOperador.isEmpty() || !r.TextoEspecialCliente.isEmpty()) {
            AguardarTempoMinimoDeExibicao(inicio);
            DoExibeMsg(opmRemoverMsgOperador, {});
            DoExibeMsg(opmRemoverMsgCliente, {});
        }
    }
    if (ExibirMsgAutenticacao && !r.Autenticacao.isEmpty()) {
        if (!textoCheque.isEmpty())
            DoExibeMsg(opmOK, textoCheque);
        textoCheque = "Favor anotar no verso do Cheque:\r\n" + r.Autenticacao;
    }
}

void TZEDiTEFD::ConfirmarTransacoesPendentes(bool apagarRespostasPendentes)
{
    GravarLog("ConfirmarTransacoesPendentes");
    for (int i = 0; i < RespostasPendentes.Count(); ++i) {
        TZEDiTEFDResp& r = RespostasPendentes[i];
        SetGPAtual(r.TipoGP);
        // Answers confirmed earlier are not sent again. The flag is set after the call returns, so
        // a confirmation that throws is not recorded as sent.
        if (!r.CNFEnviado) {
            atual_->CNF(r.Rede, r.NSU, r.Finalizacao, r.DocumentoVinculado);
            r.SetCNFEnviado(true);
        }
        if (apagarRespostasPendentes) {
            RemoverArquivoPendente(r.ArqRespPendente);
            RemoverArquivoPendente(r.ArqBackup);
        } else {
            // Confirmed before its receipts print: the backup says so at once, and the gateway's
            // answer file goes, so that a stop while printing leaves nothing a start would undo.
            r.SetConfirmadaNoFechamento(true);
            // Only a backup that already exists is rewritten; an answer without one does not get a
            // new file here.
            if (!r.ArqBackup.isEmpty() && QFile::exists(r.ArqBackup))
                r.Conteudo.GravarArquivo(r.ArqBackup, true);
            RemoverArquivoPendente(r.ArqRespPendente);
        }
    }
    // The handler gets the list before it is emptied and can still read the confirmed answers; it
    // is not called when there were none.
    if (RespostasPendentes.Count() > 0 && OnDepoisConfirmarTransacoes)
        OnDepoisConfirmarTransacoes(RespostasPendentes);
    if (apagarRespostasPendentes)
        RespostasPendentes.Clear();
}

void TZEDiTEFD::CancelarTransacoesPendentes()
{
    try {
        // Each enabled gateway cancels its own transactions. The list is emptied on both ways out,
        // so an error in one of them leaves no answer that a later sale could print or confirm.
        for (const auto& g : lista_)
            if (g->Habilitado)
                g->CancelarTransacoesPendentesClass();
    } catch (...) {
        RespostasPendentes.Clear();
        throw;
    }
    RespostasPendentes.Clear();
}

void TZEDiTEFD::ApagarRespostasPendentes()
{
    // Removes files and answers without telling the gateway anything, so it suits only
    // transactions that are already settled, as after ConfirmarAntesDosComprovantes.
    GravarLog("ApagarRespostasPendentes");
    for (int i = 0; i < RespostasPendentes.Count(); ++i) {
        TZEDiTEFDResp& r = RespostasPendentes[i];
        SetGPAtual(r.TipoGP);
        RemoverArquivoPendente(r.ArqRespPendente);
        RemoverArquivoPendente(r.ArqBackup);
    }
    RespostasPendentes.Clear();
}
