/*
 * Takes card payments and administrative functions through two programs that talk to the
 * application by files, and turns their answers into receipts. A request is written under a
 * temporary name and renamed to the name the program reads; the code then waits for a status file,
 * reads the answer file and deletes the exchange files. Receipt lines from the answer are either
 * printed as a management report or built into the response, copied to the pending list and
 * registered on the fiscal printer. The exchange leans on shared state: the four file paths, the
 * flag that marks a running request and the current response, which is cleared once a request
 * succeeds.
 */
#include "tef/engine/tef_banese.h"

#include "core/business/dinheiro.h"
#include "platform/sql/clock.h"
#include "tef/engine/tef_componente.h"
#include "tef/engine/tef_resposta.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QThread>
#include <QTime>

namespace {
const QString ImpressoraNaoResponde = "Impressora não responde\r\nDeseja imprimir novamente ?";
}

// --- the pending copy

bool TZEDiTEFDRespBanese::ConteudoToPropertyExtra(const TZEDiTEFLinha& linha)
{
    // For Banese this line is written by MontarRespostaPagamento as "IMPRIMINDO..."; other lines
    // go to the base class.
    if (linha.Identificacao == 899 && linha.Sequencia == 130) {
        TextoEspecialOperador = linha.Informacao.AsString;
        return true;
    }
    return TZEDiTEFDResp::ConteudoToPropertyExtra(linha);
}

void TZEDiTEFDRespBanese::ConteudoToProperty()
{
    // These three are built up below, by adding or by appending, so a second call on the same
    // object would count amounts twice and repeat receipts without the reset.
    ValorTotal = 0;
    ImagemComprovante1aVia.clear();
    ImagemComprovante2aVia.clear();
    for (int i = 0; i < Conteudo.Count(); ++i) {
        const TZEDiTEFLinha linha = Conteudo.Linha(i);
        const TZEDiTEFInformacao& v = linha.Informacao;
        switch (linha.Identificacao) {
        case 100:
            ModalidadePagto = v.AsBinary();
            break;
        case 101:
            ModalidadePagtoExtenso = v.AsBinary();
            break;
        case 102:
            ModalidadePagtoDescrita = v.AsBinary();
            break;
        case 105:
            DataHoraTransacaoComprovante = DataHoraTransacaoHost = v.AsTimeStampSQL();
            break;
        case 120:
            Autenticacao = v.AsBinary();
            break;
        // The receipt as the gateway laid it out: its blank lines stay (TicketCar's program spaces
        // its receipt with them).
        case 121:
            ImagemComprovante1aVia = LinhasTextoTef(v.AsBinary());
            break;
        case 122:
            ImagemComprovante2aVia = LinhasTextoTef(v.AsBinary());
            break;
        case 130:
            Saque = v.AsFloat();
            ValorTotal += Saque;
            break;
        case 131:
            Instituicao = v.AsBinary();
            break;
        case 133:
            CodigoAutorizacaoTransacao = v.AsString;
            break;
        case 134:
            NSU = v.AsString;
            break;
        case 501:
            // Zero gives 'J' and any other number gives 'F'.
            TipoPessoa = v.AsInteger() == 0 ? 'J' : 'F';
            break;
        case 502:
            DocumentoPessoa = v.AsBinary();
            break;
        // Instalments and a pre-dated payment are Banese's: the TicketCar program's lines of those
        // numbers are the store and the item, no count or date of the card.
        case 505:
            if (lerParcelas_)
                QtdParcelas = QuantidadeLinhasTef(v.AsInteger());
            else
                ConteudoToPropertyExtra(linha);
            break;
        case 506:
            if (lerParcelas_)
                DataPreDatado = v.AsDate();
            else
                ConteudoToPropertyExtra(linha);
            break;
        case 527:
            DataAdicional = v.AsDate();
            break;
        case 613:
            CMC7 = v.AsBinary();
            // Characters 20 to 25, counted from zero, of the CMC7 text; a shorter text gives a
            // shorter or empty cheque number, not an error.
            Cheque = CMC7.mid(20, 6);
            break;
        case 626:
            Banco = v.AsBinary();
            break;
        case 627:
            Agencia = v.AsBinary();
            break;
        case 628:
            AgenciaDC = v.AsBinary();
            break;
        case 629:
            Conta = v.AsBinary();
            break;
        case 630:
            ContaDC = v.AsBinary();
            break;
        default:
            ConteudoToPropertyExtra(linha);
            break;
        }
    }
    ImagemComprovante2aVia += ImagemComprovante1aVia;
    Parcelas.clear();
    for (int n = 1; lerParcelas_ && n <= QtdParcelas; ++n)
        Parcelas.push_back({Conteudo.LeInformacao(141, quint16(n)).AsDate(),
                            Conteudo.LeInformacao(142, quint16(n)).AsFloat(),
                            {}});
}

// --- the gateway

TZEDiTEFDBanese::TZEDiTEFDBanese(TZEDiTEFD& dono) : TZEDiTEFDClassProgramaProprio(dono, gpBanese, "Banese")
{
    // The temporary and the request lie in the same directory, so handing over is a plain rename
    // and the program meets a complete request or none.
    ProprioArqTemp = "/bcard/req/pergunta.tmp";
    ProprioArqReq = "/bcard/req/pergunta.txt";
    ProprioArqSTS = "/bcard/resp/status.txt";
    ProprioArqResp = "/bcard/resp/resposta.txt";
}

QString TZEDiTEFDBanese::LinhaRequisicao(int funcao, double valor)
{
    switch (funcao) {
    case 0: {
        // The amount travels in cents, padded with zeros on the left to twelve digits: 12.34
        // becomes 1234 and the whole line SP0001TTTTC000000001234.
        const QString v = QString::number(Dinheiro::deDouble(valor).centavos());
        return "SP0001TTTTC" + v.rightJustified(12, '0').left(12);
    }
    case 2:
        return "SP0001TTTTL";
    case 3:
        return "SP0001TTTTM";
    default:
        // Reached with -1, which CNF passes to get the confirmation line.
        return "CF0000TTTT00";
    }
}

// Skips the 24 characters ahead of the text and cuts the rest into pieces of 40, the last of which
// may be shorter. A line of 104 characters gives two pieces, from 24 and 64; one of 25 characters
// or fewer gives an empty list.
QStringList TZEDiTEFDBanese::SegmentosComprovante(const QString& primeiraLinha)
{
    QStringList segmentos;
    // 1-based positions 25, 65, ...: a start must lie before the last character.
    for (int inicio = 24; inicio + 1 < primeiraLinha.size(); inicio += 40)
        segmentos << primeiraLinha.mid(inicio, 40);
    return segmentos;
}

QStringList TZEDiTEFDClassProgramaProprio::LerLinhas(const QString& arquivo)
{
    // Read as Latin-1, one character for each byte, so the fixed columns at which the Banese
    // answer is cut count bytes. Dropping the carriage returns lets files with either kind of line
    // ending give the same lines.
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw EZEDiTEFArquivo(QString("Arquivo: %1 não encontrado").arg(arquivo));
    // Every line as it stands, blank ones among them; the break that ends the last opens none.
    return LinhasTextoTef(QString::fromLatin1(f.readAll()).remove('\r'));
}

void TZEDiTEFDClassProgramaProprio::GravarLinhas(const QString& arquivo, const QStringList& linhas)
{
    QByteArray dados;
    for (const QString& l : linhas)
        dados += (l + "\r\n").toLatin1();
    // Thrown before the caller reaches EntregarRequisicao, so a request that could not be written
    // is not handed over.
    if (!GravarArquivoSincronizado(arquivo, dados))
        throw EZEDiTEFArquivo("Erro ao gravar o arquivo:\r\n" + arquivo);
}

void TZEDiTEFDClassProgramaProprio::EntregarRequisicao(const QString& temporario, const QString& requisicao)
{
    // QFile::rename does not overwrite: it fails when the target exists. An earlier request must
    // therefore be gone first, which ApagarArquivosTroca sees to before a transaction and CNF
    // before its confirmation.
    if (!QFile::rename(temporario, requisicao))
        throw EZEDiTEFArquivo("Erro ao Renomear:" + TefCRLF + temporario + "para:" + TefCRLF + requisicao);
}

void TZEDiTEFDBanese::AtivarGP()
{
    throw EZEDiTEFDErro("CliBanese não pode ser ativado localmente");
}

bool TZEDiTEFDBanese::ADM()
{
    return TransacaoBanese("ADM", "0", 0);
}

bool TZEDiTEFDBanese::CRT(double valor, const QString& indiceECF, const QString& documentoVinculado, int)
{
    // Checked before the exchange files are touched.
    VerificarTransacaoPagamento(valor);
    if (!TransacaoBanese("CRT", documentoVinculado, valor))
        return false;
    // The result is not used: it is true whether or not the coupon kept the payment. True from CRT
    // therefore means that the program approved the charge.
    ProcessarRespostaPagamento(indiceECF, valor);
    return true;
}

bool TZEDiTEFDBanese::TransacaoBanese(const QString& header, const QString& documento, double valor)
{
    // A status or answer left by an earlier exchange would end the next wait at once and be taken
    // for the reply to this request.
    ApagarArquivosTroca();
    if (emAndamento_)
        throw EZEDiTEFDErro("Requisição anterior não concluida");
    const QString hora = QTime::currentTime().toString("HHmmss");
    int item = -1;
    bool ok = false;
    if (header == "ADM") {
        // Without a handler nothing is chosen: the operation is refused, and the operator told.
        if (OnObtemInformacao)
            OnObtemInformacao(item);
        else
            dono_.DoExibeMsg(opmOK, "Evento \"OnObtemInformacao\" não programado");
        ok = true;
        // A reprint sends no request; it works from the backup that the last approved payment or
        // cancellation left, so that file must exist.
        if (item == 1) {
            if (!QFile::exists(ArqRespBkp)) {
                dono_.DoExibeMsg(opmOK, "Não existe arquivo de resposta para imprimir");
                ok = false;
            }
        } else if (item == 2 || item == 3) {
            ok = EnviarRequisicaoBanese(item, 0);
        } else {
            ok = false;
        }
    } else if (header == "CRT") {
        ok = EnviarRequisicaoBanese(0, valor);
    }
    if (!ok)
        return false;
    // Cleared after the request has succeeded, so a refusal leaves the previous response
    // untouched.
    Resp().Clear();
    Req.Clear();
    Req.SetHeader(header);
    if (header == "ADM") {
        // A closing has a backup file of its own; reprint and cancellation read the one shared
        // with payments. The receipt comes from the backup because the answer file has been
        // deleted by now.
        ImprimirLista(SegmentosComprovante(LerLinhas(item == 3 ? ArqRespMovBkp : ArqRespBkp).value(0)), true);
        return true;
    }
    MontarRespostaPagamento(hora, SegmentosComprovante(LerLinhas(ArqRespBkp).value(0)), header, documento,
                            valor, true);
    return true;
}

bool TZEDiTEFDBanese::EnviarRequisicaoBanese(int funcao, double valor)
{
    GravarLinhas(BaneseArqTemp, {LinhaRequisicao(funcao, valor)});
    EntregarRequisicao(BaneseArqTemp, BaneseArqReq);
    return AguardarRespostaBanese(funcao);
}

// Waits for the status, then for the answer, and keeps a copy of an approved one for
// TransacaoBanese to print from. An interrupted wait is not tested here: with no answer file
// LerLinhas throws, and the handler below withdraws the request.
bool TZEDiTEFDBanese::AguardarRespostaBanese(int funcao)
{
    try {
        emAndamento_ = true;
        Esperar(BaneseArqSTS);
        QFile::remove(BaneseArqSTS);
        emAndamento_ = false;
        Esperar(BaneseArqResp);
        const QStringList linhas = LerLinhas(BaneseArqResp);
        const QString primeira = linhas.value(0);
        // Characters 18 and 19 hold the return code, and "00" means approved. The text for the
        // operator starts at 24. An empty answer has no code and so counts as refused.
        if (primeira.mid(18, 2) != "00") {
            QFile::remove(BaneseArqResp);
            QFile::remove(BaneseArqReq);
            dono_.DoExibeMsg(opmOK, primeira.mid(24));
            return false;
        }
        // Must come before the answer is deleted and before CNF. If the backup cannot be written
        // the exception leaves here, and no confirmation is sent for a receipt that would be lost.
        GravarLinhas(funcao == 3 ? ArqRespMovBkp : ArqRespBkp, linhas);
        QFile::remove(BaneseArqSTS);
        QFile::remove(BaneseArqResp);
        // Payments and cancellations are confirmed at once, while a closing is not.
        if (funcao == 0 || funcao == 2)
            CNF({}, {}, {}, {});
    } catch (...) {
        // If the flag stayed set, later transactions would be refused as unfinished. The request
        // is deleted so that the program cannot pick it up after the caller has been told of the
        // failure.
        emAndamento_ = false;
        QFile::remove(BaneseArqReq);
        throw;
    }
    QFile::remove(BaneseArqReq);
    return true;
}

void TZEDiTEFDBanese::CNF(const QString&, const QString&, const QString&, const QString&)
{
    // The confirmation is written in full before the old request is removed, which keeps the gap
    // between the two short. The four parameters are ignored, as the line carries no transaction
    // data.
    GravarLinhas(BaneseArqTemp, {LinhaRequisicao(-1, 0)});
    Clock::pause(1000);
    QFile::remove(BaneseArqReq);
    // A confirmation that never reaches the program leaves the payment to be undone there.
    EntregarRequisicao(BaneseArqTemp, BaneseArqReq);
    // The program's reaction to the confirmation is not read: after fixed pauses its answer and
    // then its status are deleted, so they cannot pass for the reply to a later request. The
    // pauses add five seconds to each confirmed transaction.
    Clock::pause(2000);
    QFile::remove(BaneseArqResp);
    Clock::pause(2000);
    QFile::remove(BaneseArqSTS);
}

// --- what the gateways of their own exchange share

void TZEDiTEFDClassProgramaProprio::ApagarArquivosTroca()
{
    for (const QString& arquivo : {ProprioArqTemp, ProprioArqReq, ProprioArqSTS, ProprioArqResp})
        ApagarArquivo(arquivo);
}

bool TZEDiTEFDClassProgramaProprio::Esperar(const QString& arquivo)
{
    // The component sees no exchange file of these gateways: the waiting event gets none.
    bool interromper = false;
    // There is no time limit here: the file or the event's interruption ends the loop. The event
    // gets whole seconds, so 2500 ms is passed as 2. At least one step is waited before the file
    // is looked for.
    QElapsedTimer relogio;
    relogio.start();
    do {
        EsperarPasso();
        if (dono_.OnAguardaResp)
            dono_.OnAguardaResp({}, int(relogio.elapsed() / 1000), interromper);
    } while (!QFile::exists(arquivo) && !interromper);
    // The value -1 tells the handler that the waiting is over. An interruption wins even if the
    // file appeared in the same step, since the result depends on the flag alone.
    if (dono_.OnAguardaResp)
        dono_.OnAguardaResp({}, -1, interromper);
    return !interromper;
}

void TZEDiTEFDClassProgramaProprio::MontarRespostaPagamento(const QString& hora,
                                                            const QStringList& comprovante,
                                                            const QString& header, const QString& documento,
                                                            double valor, bool comMensagemImpressao)
{
    QString texto;
    for (const QString& l : comprovante)
        texto += l + "\r\n";
    const QString escapado = TZEDiTEFInformacao::DeBinario(texto);
    TZEDiTEFArquivo& linhas = Resp().Conteudo;
    linhas.GravaInformacao(134, 0, hora);
    linhas.GravaInformacao(102, 0, "T.E.F.");
    linhas.GravaInformacao(121, 0, escapado);
    linhas.GravaInformacao(899, 100, header);
    linhas.GravaInformacao(899, 101, QString::number(ultimoID_));
    linhas.GravaInformacao(899, 102, documento);
    linhas.GravaInformacao(899, 103, TZEDiTEFInformacao::DeValor(valor));
    linhas.GravaInformacao(899, 104, header);
    // Banese asks for this message and TicketCar does not.
    if (comMensagemImpressao)
        linhas.GravaInformacao(899, 130, "IMPRIMINDO...");
    Resp().TipoGP = Tipo();
}

void TZEDiTEFDClassProgramaProprio::ImprimirLista(const QStringList& linhas, bool mensagem)
{
    // The copy of an administrative list lives while it prints: nothing settles it afterwards,
    // and left behind it would be taken at the next start for a card to undo or confirm.
    const QString copia = CopiarResposta();
    if (mensagem)
        dono_.BloquearMouseTeclado(true);
    bool impresso = false;
    bool tentativa = false;
    try {
        while (!impresso) {
            try {
                // A failed attempt may have left a document open on the printer, so before a retry
                // it is closed or, for a coupon, cancelled according to the state. If the printer
                // is still not in state 'L', the exception counts as one more failed attempt and
                // the operator is asked again.
                if (tentativa) {
                    const QChar estado = dono_.EstadoECF();
                    if (estado == 'C')
                        dono_.ComandarECF(opeFechaVinculado);
                    else if (estado == 'G' || estado == 'R')
                        dono_.ComandarECF(opeFechaGerencial);
                    else if (estado == 'P' || estado == 'V')
                        dono_.ComandarECF(opeCancelaCupom);
                    if (dono_.EstadoECF() != 'L')
                        throw EZEDiTEFDECF("ECF não está LIVRE");
                }
                // The message time counts from before printing, so a long report adds no further
                // wait, while a short one holds the message until five whole seconds have passed.
                const QDateTime inicio = QDateTime::currentDateTime();
                if (mensagem)
                    dono_.DoExibeMsg(opmExibirMsgOperador, "IMPRIMINDO...");
                try {
                    if (!linhas.isEmpty()) {
                        dono_.ComandarECF(opeAbreGerencial);
                        dono_.ECFImprimeVia(trGerencial, 1, linhas);
                        // Set before the report is closed, but an error while closing puts it back
                        // to false below, and the list is printed again in full if the operator
                        // agrees.
                        impresso = true;
                        dono_.ComandarECF(opeFechaGerencial);
                    }
                    // The operator reads the message a few seconds before it goes.
                    if (impresso && mensagem)
                        while (inicio.secsTo(QDateTime::currentDateTime()) <= 4 && !Clock::instant())
                            Clock::pause(dono_.EsperaSleep());
                } catch (...) {
                    if (mensagem)
                        dono_.DoExibeMsg(opmRemoverMsgOperador, {});
                    throw;
                }
                if (mensagem)
                    dono_.DoExibeMsg(opmRemoverMsgOperador, {});
            } catch (const EZEDiTEFDECF&) {
                // Printer errors alone lead to the question and a retry. Other exceptions reach
                // the outer handler, which unlocks mouse and keyboard, removes the copy and passes
                // them on.
                impresso = false;
            }
            tentativa = true;
            // A refusal ends the loop without an error, so the caller cannot tell a printed list
            // from an abandoned one.
            if (!impresso && dono_.DoExibeMsg(opmYesNo, ImpressoraNaoResponde) != mrYes)
                break;
        }
    } catch (...) {
        if (mensagem)
            dono_.BloquearMouseTeclado(false);
        QFile::remove(copia);
        throw;
    }
    if (mensagem)
        dono_.BloquearMouseTeclado(false);
    ApagarArquivo(copia);
}

QString TZEDiTEFDClassProgramaProprio::PerguntaErroImpressao() const
{
    return ImpressoraNaoResponde;
}

bool TZEDiTEFDClassProgramaProprio::ProcessarRespostaPagamento(const QString& indiceECF, double valor)
{
    // The payment index is set first so that the copies made below are taken from a response that
    // already has it.
    Resp().SetIndiceFPG_ECF(indiceECF);
    CopiarResposta();
    if (Tipo() != gpBanese)
        Resp().ViaClienteReduzida = dono_.ImprimirViaClienteReduzida;
    auto copia = NovaRespostaPendente();
    copia->Assign(Resp());
    copia->TipoGP = Tipo();
    copia->IndiceFPG_ECF = indiceECF;
    dono_.RespostasPendentes.Add(std::move(copia));
    // The list owns the copy after the move and copia is empty, so the registration works on the
    // element just added at the end.
    TZEDiTEFDResp& pendente = dono_.RespostasPendentes[dono_.RespostasPendentes.Count() - 1];
    if (dono_.AutoEfetuarPagamento()) {
        // Banese's program took the charge as confirmed the moment it approved it, and it takes no
        // undo: a payment the coupon did not keep stays charged there, and the operator is told.
        const bool confirmadaNoPrograma = Tipo() == gpBanese;
        const QString aviso =
            "A transação TEF continua confirmada e não foi cancelada:\r\nRede: " + Name() +
            " Valor: " + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor, 'f', 2) +
            "\r\nCancele-a pela função administrativa do TEF.";
        bool registrado = false;
        try {
            registrado = RegistrarPagamentoNoECF(indiceECF, valor, pendente, PerguntaErroImpressao(), false);
        } catch (...) {
            if (confirmadaNoPrograma)
                dono_.DoExibeMsg(opmOK, aviso);
            throw;
        }
        if (!registrado && confirmadaNoPrograma)
            dono_.DoExibeMsg(opmOK, aviso);
    }
    // Whatever happened to the registration, a paid coupon is finished.
    FinalizarSeQuitado();
    return true;
}

// --- TicketCar

TZEDiTEFDTicketCar::TZEDiTEFDTicketCar(TZEDiTEFD& dono)
    : TZEDiTEFDClassProgramaProprio(dono, gpTicketCar, "TicketCar")
{
    ProprioArqTemp = "/TCS/TX/INTTCS.tmp";
    ProprioArqReq = "/TCS/TX/INTTCS.001";
    ProprioArqSTS = "/TCS/RX/INTTCS.RET";
    ProprioArqResp = "/TCS/RX/INTTCS.001";
    // Started anew for each request; the Banese program is expected to be running already.
    SetGPExeName("/TCS/tcs.exe");
}

void TZEDiTEFDTicketCar::AtivarGP()
{
    throw EZEDiTEFDErro("TicketCar não pode ser ativado localmente");
}

bool TZEDiTEFDTicketCar::ADM()
{
    return TransacaoTicketCar("ADM", "0", 0);
}

bool TZEDiTEFDTicketCar::CRT(double valor, const QString& indiceECF, const QString& documentoVinculado, int)
{
    VerificarTransacaoPagamento(valor);
    if (!TransacaoTicketCar("CRT", documentoVinculado, valor))
        return false;
    ProcessarRespostaPagamento(indiceECF, valor);
    return true;
}

QStringList TZEDiTEFDTicketCar::LinhasCRT(const DadosVendaTicketCar& d, int numLoja, int numCaixa,
                                          double valor, int segundos)
{
    // Rounds instead of truncating, because 0.29 * 100 is slightly below 29 in floating point and
    // would be sent as 28.
    const auto inteiro = [](double v) { return QString::number(qRound64(v)); };
    // Numbers go without a decimal point: quantity, discount and total in hundredths, the unit
    // price in thousandths. A quantity of 2.5 is sent as 250 and a unit price of 5.799 as 5799.
    return {"500-000 = CRT",
            "501-000 = " + QString::number(segundos),
            "502-000 = " + QString::number(numCaixa),
            "503-000 = " + QString::number(d.NumGNF),
            "504-000 = " + QString::number(d.NumCOO),
            "505-000 = " + QString::number(numLoja),
            "506-000 = " + d.CodTCS,
            "507-000 = " + inteiro(d.QuantProduto * 100),
            "508-000 = " + inteiro(d.VlrDesconto * 100),
            "509-000 = " + QString::number(d.CodProduto),
            "509-001 = " + d.DescricaoProduto,
            "510-000 = " + inteiro(valor * 100),
            "518-000 = " + QString::number(d.IndProdServ),
            "519-000 = " + inteiro(d.VlrUnitario * 1000),
            "520-000 = " + QString::number(d.IndISS),
            "521-000 = " + QString::number(d.NumCNF),
            "522-000 = " + QString::number(d.PosTotalizador),
            "999-999 = 0"};
}

TZEDiTEFArquivo TZEDiTEFDTicketCar::RespostaSemDadosCartao(const TZEDiTEFArquivo& resposta)
{
    // These are the lines ConteudoToProperty reads for a TicketCar copy, plus 899; 505 and 506 are
    // left out because such copies do not read them there. A new case in that switch needs its
    // number here, or it will receive masked text.
    static const QList<quint16> lidas = {100, 101, 102, 105, 120, 121, 122, 130, 131, 133, 134,
                                         501, 502, 527, 613, 626, 627, 628, 629, 630, 899};
    QStringList linhas;
    for (const QString& linha : resposta.Linhas()) {
        // The first three characters are the line's number. Text that is not a number converts to
        // 0, which is not in the list, so such a line is masked.
        const bool lida = lidas.contains(quint16(linha.left(3).toUInt()));
        linhas << (lida ? linha : MascararDadosCartao(linha));
    }
    TZEDiTEFArquivo r;
    r.SetTexto(linhas.join("\r\n"));
    return r;
}

// Returns true or throws. A failed exchange raises an exception with an empty message, unlike
// TransacaoBanese, which returns false.
bool TZEDiTEFDTicketCar::TransacaoTicketCar(const QString& header, const QString& documento, double valor)
{
    ApagarArquivosTroca();
    if (emAndamento_)
        throw EZEDiTEFDErro("Requisição anterior não concluida");
    const QString hora = QTime::currentTime().toString("HHmmss");
    const bool ok = (header == "CRT" || header == "ADM") &&
                    EnviarRequisicaoTicketCar(header, header == "ADM" ? 0 : valor);
    // The program's own message, when there was one, has been shown already.
    if (!ok)
        throw EZEDiTEFDErro(QString());
    Resp().Clear();
    Req.Clear();
    Req.SetHeader(header);
    QStringList linhas;
    const int quantas = int(resposta_.LeInformacao(514, 0).AsInteger());
    for (int n = 1; n <= quantas; ++n) {
        const QString v = resposta_.LeInformacao(515, quint16(n)).AsString;
        // Drops the first and last characters, which enclose the text: a value of seven characters
        // keeps the middle five.
        linhas << v.mid(1, v.size() - 2);
    }
    if (header == "ADM") {
        ImprimirLista(linhas, false);
        return true;
    }
    // The program's answer is the payment's response: its other lines (the card's institution,
    // the authorisation ...) reach the pending copy under the gateway's time, kind and receipt.
    // The lines the response does not read go to the backup file and the pending card with a
    // card number cut to its first six and last four digits and the card's expiry and holder
    // hidden.
    Resp().Conteudo = RespostaSemDadosCartao(resposta_);
    // Must follow the assignment above, which replaces the whole content and would discard the
    // lines written here.
    MontarRespostaPagamento(hora, linhas, header, documento, valor, false);
    return true;
}

bool TZEDiTEFDTicketCar::EnviarRequisicaoTicketCar(const QString& header, double valor)
{
    QStringList linhas;
    // Seconds since midnight: 14:05:09 gives 50709.
    const int segundos = QTime::currentTime().msecsSinceStartOfDay() / 1000;
    // With AtualizaPrecos set, the administrative function sends a product list. The handler
    // supplies the complete request lines, and an empty list is refused like a missing handler.
    if (header == "ADM" && AtualizaPrecos) {
        if (OnObtemListaProdutos)
            OnObtemListaProdutos(linhas);
        if (linhas.isEmpty()) {
            dono_.DoExibeMsg(opmOK, "Evento \"OnObtemListaProdutos\" não programado");
            return false;
        }
    } else if (header == "ADM") {
        linhas = {"500-000 = ADM", "501-000 = " + QString::number(segundos), "999-999 = 0"};
    } else {
        // A payment without the sale's data is refused, never sent half filled.
        if (!OnObtemDadosVenda) {
            dono_.DoExibeMsg(opmOK, "Evento \"OnObtemDadosVenda\" não programado");
            return false;
        }
        DadosVendaTicketCar dados;
        OnObtemDadosVenda(dados);
        linhas = LinhasCRT(dados, NumLoja, NumCaixa, valor, segundos);
    }
    // The request is in place before the program starts, so it is there to be found. The start
    // does not wait for the program to end; its reply is awaited through the files.
    GravarLinhas(ProprioArqTemp, linhas);
    EntregarRequisicao(ProprioArqTemp, ProprioArqReq);
    QProcess::startDetached(GPExeName(), AtualizaPrecos ? QStringList{"/A"} : QStringList{}, {});
    return AguardarRespostaTicketCar();
}

bool TZEDiTEFDTicketCar::AguardarRespostaTicketCar()
{
    bool ok = false;
    try {
        emAndamento_ = true;
        Esperar(ProprioArqSTS);
        emAndamento_ = false;
        status_.LerArquivo(ProprioArqSTS);
        if (status_.LeInformacao(517, 0).AsInteger() != 0) {
            QFile::remove(ProprioArqSTS);
            dono_.DoExibeMsg(opmOK, status_.LeInformacao(517, 1).AsString);
            status_.Clear();
        } else if (!QFile::exists(ProprioArqResp)) {
            // The answer is looked for once, not awaited: it has to be there when the status
            // appears. Otherwise the request fails without a message.
            status_.Clear();
        } else {
            // Loaded before the files are deleted; TransacaoTicketCar builds the receipt from
            // resposta_ afterwards.
            resposta_.LerArquivo(ProprioArqResp);
            QFile::remove(ProprioArqSTS);
            QFile::remove(ProprioArqResp);
            ok = true;
        }
    } catch (...) {
        emAndamento_ = false;
        QFile::remove(ProprioArqReq);
        throw;
    }
    QFile::remove(ProprioArqReq);
    return ok;
}
