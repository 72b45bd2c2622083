#include "tef/engine/tef_banese.h"

#include "platform/sql/clock.h"
#include "tef/engine/tef_componente.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QTime>

namespace {
const QString ImpressoraNaoResponde = "Impressora não responde\r\nDeseja imprimir novamente ?";
}

// --- the pending copy

bool TZEDiTEFDRespBanese::ConteudoToPropertyExtra(const TZEDiTEFLinha& linha)
{
    if (linha.Identificacao == 899 && linha.Sequencia == 130) {
        TextoEspecialOperador = linha.Informacao.AsString;
        return true;
    }
    return TZEDiTEFDResp::ConteudoToPropertyExtra(linha);
}

void TZEDiTEFDRespBanese::ConteudoToProperty()
{
    ValorTotal = 0;
    ImagemComprovante1aVia.clear();
    ImagemComprovante2aVia.clear();
    for (int i = 0; i < Conteudo.Count(); ++i) {
        const TZEDiTEFLinha linha = Conteudo.Linha(i);
        const TZEDiTEFInformacao& v = linha.Informacao;
        switch (linha.Identificacao) {
        case 105:
            DataHoraTransacaoComprovante = DataHoraTransacaoHost = v.AsTimeStampSQL();
            break;
        case 120:
            Autenticacao = v.AsBinary();
            break;
        case 121:
            ImagemComprovante1aVia = v.AsBinary().remove('\r').split('\n', Qt::SkipEmptyParts);
            break;
        case 122:
            ImagemComprovante2aVia = v.AsBinary().remove('\r').split('\n', Qt::SkipEmptyParts);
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
            TipoPessoa = v.AsInteger() == 0 ? 'J' : 'F';
            break;
        case 502:
            DocumentoPessoa = v.AsBinary();
            break;
        case 505:
            QtdParcelas = int(v.AsInteger());
            break;
        case 506:
            DataPreDatado = v.AsDate();
            break;
        case 613:
            CMC7 = v.AsBinary();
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
            if (linha.Identificacao != 100 && linha.Identificacao != 101 && linha.Identificacao != 102 &&
                linha.Identificacao != 527)
                ConteudoToPropertyExtra(linha);
            break;
        }
    }
    ImagemComprovante2aVia += ImagemComprovante1aVia;
    Parcelas.clear();
    for (int n = 1; n <= QtdParcelas; ++n)
        Parcelas.push_back({Conteudo.LeInformacao(141, quint16(n)).AsDate(),
                            Conteudo.LeInformacao(142, quint16(n)).AsFloat(),
                            {}});
}

// --- the gateway

TZEDiTEFDBanese::TZEDiTEFDBanese(TZEDiTEFD& dono) : TZEDiTEFDClass(dono, gpBanese, "Banese") {}

QString TZEDiTEFDBanese::LinhaRequisicao(int funcao, double valor)
{
    switch (funcao) {
    case 0: {
        QString v = QString::number(valor, 'f', 2).remove(',').remove('.');
        return "SP0001TTTTC" + v.rightJustified(12, '0').left(12);
    }
    case 2:
        return "SP0001TTTTL";
    case 3:
        return "SP0001TTTTM";
    default:
        return "CF0000TTTT00";
    }
}

QStringList TZEDiTEFDBanese::SegmentosComprovante(const QString& primeiraLinha)
{
    QStringList segmentos;
    // 1-based positions 25, 65, ...: a start must lie before the last character.
    for (int inicio = 24; inicio + 1 < primeiraLinha.size(); inicio += 40)
        segmentos << primeiraLinha.mid(inicio, 40);
    return segmentos;
}

QStringList TZEDiTEFDBanese::LerLinhas(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw EZEDiTEFArquivo(QString("Arquivo: %1 não encontrado").arg(arquivo));
    return QString::fromLatin1(f.readAll()).remove('\r').split('\n', Qt::SkipEmptyParts);
}

void TZEDiTEFDBanese::GravarLinhas(const QString& arquivo, const QStringList& linhas)
{
    QByteArray dados;
    for (const QString& l : linhas)
        dados += (l + "\r\n").toLatin1();
    if (!GravarArquivoSincronizado(arquivo, dados))
        throw EZEDiTEFArquivo("Erro ao gravar o arquivo:\r\n" + arquivo);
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
    VerificarTransacaoPagamento(valor);
    if (!TransacaoBanese("CRT", documentoVinculado, valor))
        return false;
    ProcessarRespostaPagamento(indiceECF, valor);
    return true;
}

bool TZEDiTEFDBanese::TransacaoBanese(const QString& header, const QString& documento, double valor)
{
    for (const QString& arquivo : {BaneseArqTemp, BaneseArqReq, BaneseArqSTS, BaneseArqResp})
        ApagarArquivo(arquivo);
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
    Resp().Clear();
    Req.Clear();
    Req.SetHeader(header);
    if (header == "ADM") {
        ImprimirListaBanese(SegmentosComprovante(LerLinhas(item == 3 ? ArqRespMovBkp : ArqRespBkp).value(0)));
        return true;
    }
    QString texto;
    for (const QString& s : SegmentosComprovante(LerLinhas(ArqRespBkp).value(0)))
        texto += s + "\r\n";
    QString escapado;
    for (const QChar c : texto)
        escapado += c.unicode() < 32 || c.unicode() > 127
                        ? "\\x" + QString::number(c.unicode() & 0xFF, 16).rightJustified(2, '0').toUpper()
                        : QString(c);
    TZEDiTEFArquivo& linhas = Resp().Conteudo;
    linhas.GravaInformacao(134, 0, hora);
    linhas.GravaInformacao(102, 0, "T.E.F.");
    linhas.GravaInformacao(121, 0, escapado);
    linhas.GravaInformacao(899, 100, header);
    linhas.GravaInformacao(899, 101, QString::number(ultimoID_));
    linhas.GravaInformacao(899, 102, documento);
    linhas.GravaInformacao(899, 103, TZEDiTEFInformacao::DeValor(valor));
    linhas.GravaInformacao(899, 104, header);
    linhas.GravaInformacao(899, 130, "IMPRIMINDO...");
    Resp().TipoGP = gpBanese;
    return true;
}

bool TZEDiTEFDBanese::EnviarRequisicaoBanese(int funcao, double valor)
{
    GravarLinhas(BaneseArqTemp, {LinhaRequisicao(funcao, valor)});
    QFile::rename(BaneseArqTemp, BaneseArqReq);
    return AguardarRespostaBanese(funcao);
}

bool TZEDiTEFDBanese::AguardarRespostaBanese(int funcao)
{
    bool interromper = false;
    const auto esperar = [&](const QString& arquivo) {
        QElapsedTimer relogio;
        relogio.start();
        do {
            EsperarPasso();
            if (dono_.OnAguardaResp)
                dono_.OnAguardaResp({}, int(relogio.elapsed() / 1000), interromper);
        } while (!QFile::exists(arquivo) && !interromper);
    };
    try {
        emAndamento_ = true;
        esperar(BaneseArqSTS);
        QFile::remove(BaneseArqSTS);
        emAndamento_ = false;
        if (dono_.OnAguardaResp)
            dono_.OnAguardaResp({}, -1, interromper);
        esperar(BaneseArqResp);
        if (dono_.OnAguardaResp)
            dono_.OnAguardaResp({}, -1, interromper);
        const QStringList linhas = LerLinhas(BaneseArqResp);
        const QString primeira = linhas.value(0);
        if (primeira.mid(18, 2) != "00") {
            QFile::remove(BaneseArqResp);
            QFile::remove(BaneseArqReq);
            dono_.DoExibeMsg(opmOK, primeira.mid(24));
            return false;
        }
        GravarLinhas(funcao == 3 ? ArqRespMovBkp : ArqRespBkp, linhas);
        QFile::remove(BaneseArqSTS);
        QFile::remove(BaneseArqResp);
        if (funcao == 0 || funcao == 2)
            CNF({}, {}, {}, {});
    } catch (...) {
        emAndamento_ = false;
        QFile::remove(BaneseArqReq);
        throw;
    }
    QFile::remove(BaneseArqReq);
    return true;
}

void TZEDiTEFDBanese::CNF(const QString&, const QString&, const QString&, const QString&)
{
    GravarLinhas(BaneseArqTemp, {LinhaRequisicao(-1, 0)});
    Clock::pause(1000);
    QFile::remove(BaneseArqReq);
    QFile::rename(BaneseArqTemp, BaneseArqReq);
    Clock::pause(2000);
    QFile::remove(BaneseArqResp);
    Clock::pause(2000);
    QFile::remove(BaneseArqSTS);
}

void TZEDiTEFDBanese::ImprimirListaBanese(const QStringList& linhas)
{
    CopiarResposta();
    dono_.BloquearMouseTeclado(true);
    bool impresso = false;
    bool tentativa = false;
    try {
        while (!impresso) {
            try {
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
                const QDateTime inicio = QDateTime::currentDateTime();
                dono_.DoExibeMsg(opmExibirMsgOperador, "IMPRIMINDO...");
                try {
                    if (!linhas.isEmpty()) {
                        dono_.ComandarECF(opeAbreGerencial);
                        dono_.ECFImprimeVia(trGerencial, 1, linhas);
                        impresso = true;
                        dono_.ComandarECF(opeFechaGerencial);
                    }
                    if (impresso)
                        while (inicio.secsTo(QDateTime::currentDateTime()) <= 4 && !Clock::instant())
                            Clock::pause(dono_.EsperaSleep());
                } catch (...) {
                    dono_.DoExibeMsg(opmRemoverMsgOperador, {});
                    throw;
                }
                dono_.DoExibeMsg(opmRemoverMsgOperador, {});
            } catch (const EZEDiTEFDECF&) {
                impresso = false;
            }
            tentativa = true;
            if (!impresso && dono_.DoExibeMsg(opmYesNo, ImpressoraNaoResponde) != mrYes)
                break;
        }
    } catch (...) {
        dono_.BloquearMouseTeclado(false);
        throw;
    }
    dono_.BloquearMouseTeclado(false);
}

bool TZEDiTEFDBanese::ProcessarRespostaPagamento(const QString& indiceECF, double valor)
{
    Resp().SetIndiceFPG_ECF(indiceECF);
    CopiarResposta();
    auto copia = std::make_unique<TZEDiTEFDRespBanese>();
    copia->Assign(Resp());
    copia->TipoGP = gpBanese;
    copia->IndiceFPG_ECF = indiceECF;
    dono_.RespostasPendentes.Add(std::move(copia));
    TZEDiTEFDResp& pendente = dono_.RespostasPendentes[dono_.RespostasPendentes.Count() - 1];
    if (dono_.AutoEfetuarPagamento()) {
        try {
            while (true) {
                try {
                    dono_.ECFPagamento(indiceECF, valor);
                    dono_.RespostasPendentes.SaldoAPagar =
                        ArredondarCentavos(dono_.RespostasPendentes.SaldoAPagar - valor);
                    pendente.SetOrdemPagamento(dono_.RespostasPendentes.Count() + 1);
                    break;
                } catch (const EZEDiTEFDECF&) {
                    if (dono_.DoExibeMsg(opmYesNo, ImpressoraNaoResponde) == mrYes)
                        continue;
                    try {
                        dono_.ComandarECF(opeCancelaCupom);
                    } catch (const EZEDiTEFErro&) {
                    }
                    dono_.CancelarTransacoesPendentes();
                    break;
                }
            }
        } catch (...) {
            dono_.CancelarTransacoesPendentes();
            throw;
        }
    }
    if (dono_.RespostasPendentes.SaldoRestante() <= 0 && dono_.AutoFinalizarCupom()) {
        dono_.FinalizarCupom(false);
        dono_.ImprimirTransacoesPendentes();
    }
    return true;
}
