#include "tef/engine/tef_pgweb_api.h"

#include "tef/engine/tef_pgweb_nomes.h"

#include <QByteArray>
#include <QFileInfo>
#include <vector>

namespace {

constexpr std::int16_t kPgwOk = 0;
constexpr std::int16_t kPgwInvParam = -2499;
constexpr std::int16_t kPgwNotInst = -2498;
constexpr std::int16_t kPgwNoData = -2496;
constexpr std::int16_t kPgwInvCall = -2494;
constexpr std::int16_t kPgwBufOvflw = -2492;
constexpr std::int16_t kPgwCancel = -2491;
constexpr std::int16_t kPgwTimeout = -2490;
constexpr std::int16_t kPgwTrnNotInit = -2488;
constexpr std::int16_t kPgwDllNotInit = -2487;
constexpr std::int16_t kPgwPpComErr = -2484;
constexpr std::int16_t kPgwInvalidTrn = -2482;
constexpr std::uint16_t kPwInfoResultMsg = 66;
constexpr std::uint16_t kPwInfoPpInfo = 32533;
constexpr int kPgwTamanhoBuffer = 10240;

const QStringList kFuncoesPGWeb = {"PW_iInit",
                                   "PW_iGetResult",
                                   "PW_iNewTransac",
                                   "PW_iAddParam",
                                   "PW_iExecTransac",
                                   "PW_iConfirmation",
                                   "PW_iIdleProc",
                                   "PW_iGetOperations",
                                   "PW_iPPEventLoop",
                                   "PW_iPPAbort",
                                   "PW_iPPGetCard",
                                   "PW_iPPGetPIN",
                                   "PW_iPPGetData",
                                   "PW_iPPGoOnChip",
                                   "PW_iPPFinishChip",
                                   "PW_iPPConfirmData",
                                   "PW_iPPGenericCMD",
                                   "PW_iPPDisplay",
                                   "PW_iPPGetUserData",
                                   "PW_iPPWaitEvent",
                                   "PW_iPPRemoveCard",
                                   "PW_iPPGetPINBlock",
                                   "PW_iPPCommTest",
                                   "PW_iTransactionInquiry",
                                   "PW_iPPDataConfirmation",
                                   "PW_iPPTestKey",
                                   "PW_iWaitConfirmation",
                                   "PW_iGetOperationsEx",
                                   "PW_End",
                                   "PW_iPPLoadImage",
                                   "PW_iPPListImages",
                                   "PW_iPPDeleteImage",
                                   "PW_iPPDisplayLoadedImage",
                                   "PW_iPPKeepDisplayImage",
                                   "PW_iPPEndDisplayImage",
                                   "PW_iPPSetIdleImage",
                                   "PW_iPPStartMenu",
                                   "PW_iPPAddMenuOption",
                                   "PW_iPPShowMenu",
                                   "PW_iPPEndMenu"};
const QStringList kFuncoesOpcionaisPGWeb = {"PW_iPPGetPINBlock",
                                            "PW_iPPCommTest",
                                            "PW_iPPDataConfirmation",
                                            "PW_iPPTestKey",
                                            "PW_iWaitConfirmation",
                                            "PW_iGetOperationsEx",
                                            "PW_End",
                                            "PW_iPPLoadImage",
                                            "PW_iPPListImages",
                                            "PW_iPPDeleteImage",
                                            "PW_iPPDisplayLoadedImage",
                                            "PW_iPPKeepDisplayImage",
                                            "PW_iPPEndDisplayImage",
                                            "PW_iPPSetIdleImage",
                                            "PW_iPPStartMenu",
                                            "PW_iPPAddMenuOption",
                                            "PW_iPPShowMenu",
                                            "PW_iPPEndMenu"};

using PwGetResult = std::int16_t (*)(std::int16_t, char*, std::uint32_t);
using PwAddParam = std::int16_t (*)(std::uint16_t, const char*);
using PwConfirmation = std::int16_t (*)(std::uint32_t, const char*, const char*, const char*, const char*,
                                        const char*);
using PwTexto = std::int16_t (*)(const char*);
using PwSemArgumento = std::int16_t (*)();
using PwPPSetIdleImage = std::int16_t (*)(const char*, const char*);
using PwPPGetUserData = std::int16_t (*)(std::uint16_t, std::uint8_t, std::uint8_t, std::int16_t, char*);

const QString kPgwNaoInstalado = "É necessário efetuar uma transação de Instalação";
const QString kPgwNaoInicializada = "Biblioteca PGWebLib não foi inicializada";

} // namespace

TZEDiTEFPGWebAPI::TZEDiTEFPGWebAPI() = default;

QString TZEDiTEFPGWebAPI::LibFullName() const
{
    const QString caminho = qEnvironmentVariable("PathPGWebLib").trimmed();
    if (!caminho.isEmpty() && QFileInfo(caminho).isFile()) {
        EscreverLog("PathPGWebLib: " + caminho);
        return caminho;
    }
    return "PGWebLib.dll";
}

void TZEDiTEFPGWebAPI::EscreverLog(const QString& texto) const
{
    if (OnGravarLog)
        OnGravarLog(texto);
}

void TZEDiTEFPGWebAPI::LevantarErro(const QString& texto) const
{
    EscreverLog("EZEDiTEFPayGoWeb: " + texto);
    throw EZEDiTEFPayGoWeb(texto);
}

void TZEDiTEFPGWebAPI::VerificarCarregada() const
{
    if (!carregada_)
        LevantarErro("Biblioteca PGWebLib ainda NÃO foi carregada");
}

void TZEDiTEFPGWebAPI::CarregarFuncoes()
{
    if (carregada_)
        return;
    const QString arquivo = LibFullName();
    EscreverLog("TZEDiTEFPGWebAPI.LoadDLLFunctions - " + arquivo);
    if (!biblioteca_ || biblioteca_->NomeArquivo() != arquivo)
        biblioteca_ = std::make_unique<BibliotecaClienteTef>(arquivo, kFuncoesPGWeb);
    try {
        biblioteca_->Carregar(QString(), kFuncoesOpcionaisPGWeb);
    } catch (const EZEDiTEFErro& e) {
        LevantarErro(e.Mensagem());
    }
    for (const QString& nome : kFuncoesOpcionaisPGWeb)
        if (!biblioteca_->Funcao(nome))
            EscreverLog(QString("     Função não requerida: %1 não encontrada em: %2").arg(nome, arquivo));
    carregada_ = true;
}

QString TZEDiTEFPGWebAPI::LerResultado(std::uint16_t identificacao)
{
    VerificarCarregada();
    EscreverLog("PW_iGetResult( " + NomePWINFO(identificacao) + " )");
    std::vector<char> buffer(kPgwTamanhoBuffer, 0);
    const std::int16_t r = biblioteca_->Funcao<PwGetResult>("PW_iGetResult")(
        std::int16_t(identificacao), buffer.data(), std::uint32_t(buffer.size()));
    EscreverLog("  " + NomePWRET(r));
    switch (r) {
    case kPgwOk: {
        const QString valor = QString::fromLatin1(buffer.data());
        EscreverLog("  " + TraduzirParaLogPGWeb(MascararValorPGWeb(identificacao, valor)));
        return valor;
    }
    case kPgwNoData:
        return {};
    case kPgwNotInst:
        LevantarErro(kPgwNaoInstalado);
    case kPgwBufOvflw:
        LevantarErro("O valor da informação solicitada não cabe no Buffer alocado");
    case kPgwTrnNotInit:
        LevantarErro("Não foi iniciada uma Transação");
    case kPgwDllNotInit:
        LevantarErro(kPgwNaoInicializada);
    default:
        LevantarErro(NomePWRET(r));
    }
}

QString TZEDiTEFPGWebAPI::LerMensagemResultado()
{
    return LerResultado(kPwInfoResultMsg);
}

void TZEDiTEFPGWebAPI::ObterDadosDaTransacao()
{
    VerificarCarregada();
    EscreverLog("TZEDiTEFPGWebAPI.ObterDadosDaTransacao");
    dados_.clear();
    const auto getResult = biblioteca_->Funcao<PwGetResult>("PW_iGetResult");
    std::vector<char> buffer(kPgwTamanhoBuffer);
    for (std::uint32_t id = 2; id <= 49040; ++id) {
        const auto codigo = std::uint16_t(id);
        if (codigo == kPwInfoPpInfo || !PWINFOTemNome(codigo))
            continue;
        std::fill(buffer.begin(), buffer.end(), 0);
        if (getResult(std::int16_t(codigo), buffer.data(), std::uint32_t(buffer.size())) != kPgwOk)
            continue;
        const QString valor = EscaparValorPGWeb(QByteArray(buffer.data()));
        EscreverLog("  " + NomePWINFO(codigo) + "=" + MascararValorPGWeb(codigo, valor));
        dados_ << QString::number(codigo) + "=" + valor;
    }
}

QString TZEDiTEFPGWebAPI::CapturarNoPinPad(std::uint16_t mensagem, std::uint8_t minimo, std::uint8_t maximo,
                                           std::int16_t tempo)
{
    VerificarCarregada();
    EscreverLog(QString("PW_iPPGetUserData( %1, %2, %3, %4 )")
                    .arg(NomePWDPIN(mensagem))
                    .arg(minimo)
                    .arg(maximo)
                    .arg(tempo));
    std::vector<char> buffer(std::max<std::size_t>(50, maximo) + 1, 0);
    const std::int16_t r = biblioteca_->Funcao<PwPPGetUserData>("PW_iPPGetUserData")(mensagem, minimo, maximo,
                                                                                     tempo, buffer.data());
    EscreverLog("  " + NomePWRET(r));
    switch (r) {
    case kPgwOk: {
        const QString valor = QString::fromLatin1(buffer.data());
        EscreverLog("  " + MascararCapturaPGWeb(valor));
        return valor;
    }
    case kPgwNotInst:
        LevantarErro(kPgwNaoInstalado);
    case kPgwInvCall:
        LevantarErro("Não é possível capturar dados em um PIN-pad não ABECS");
    case kPgwDllNotInit:
        LevantarErro(kPgwNaoInicializada);
    case kPgwPpComErr:
        LevantarErro("Falha na comunicação com o PIN-pad.");
    case kPgwCancel:
    case kPgwTimeout:
    case -2113: // the PIN-pad's own cancel and time-out codes
    case -2112:
    case -402:
    case -400:
        return {};
    default:
        break;
    }
    // The library may have no message for its failure: the capture then ends as if it had none.
    if (const QString m = LerMensagemResultado(); !m.trimmed().isEmpty())
        LevantarErro(m);
    return {};
}

void TZEDiTEFPGWebAPI::IncluirParametro(std::uint16_t identificacao, const QString& valor)
{
    VerificarCarregada();
    EscreverLog("PW_iAddParam( " + NomePWINFO(identificacao) + ", " +
                MascararValorPGWeb(identificacao, valor) + " )");
    const std::int16_t r =
        biblioteca_->Funcao<PwAddParam>("PW_iAddParam")(identificacao, valor.toLatin1().constData());
    EscreverLog("  " + NomePWRET(r));
    switch (r) {
    case kPgwOk:
        return;
    case kPgwInvParam:
        LevantarErro(QString("Valor %1 Inválido para parâmetro %2")
                         .arg(MascararValorPGWeb(identificacao, valor), NomePWINFO(identificacao)));
    case kPgwNotInst:
        LevantarErro(kPgwNaoInstalado);
    case kPgwTrnNotInit:
        LevantarErro("Não foi iniciada uma Transação");
    case kPgwDllNotInit:
        LevantarErro(kPgwNaoInicializada);
    default:
        break;
    }
    if (const QString m = LerMensagemResultado(); !m.trimmed().isEmpty())
        LevantarErro(m);
}

void TZEDiTEFPGWebAPI::IncluirParametroDeLinha(const QString& linha)
{
    const qsizetype igual = linha.indexOf('=');
    if (igual <= 0)
        return;
    bool ok = false;
    const int codigo = linha.left(igual).trimmed().toInt(&ok);
    if (ok && codigo >= 0)
        IncluirParametro(std::uint16_t(codigo), linha.mid(igual + 1));
}

void TZEDiTEFPGWebAPI::ConfirmarOuDesfazer(std::uint32_t status, const QString& reqNum, const QString& locRef,
                                           const QString& extRef, const QString& virtMerch,
                                           const QString& authSyst)
{
    VerificarCarregada();
    EscreverLog("PW_iConfirmation( " + NomePWCNF(status) + ", " +
                QStringList{reqNum, locRef, extRef, virtMerch, authSyst}.join(", ") + " ) ");
    const std::int16_t r = biblioteca_->Funcao<PwConfirmation>("PW_iConfirmation")(
        status, reqNum.toLatin1().constData(), locRef.toLatin1().constData(), extRef.toLatin1().constData(),
        virtMerch.toLatin1().constData(), authSyst.toLatin1().constData());
    EscreverLog("  " + NomePWRET(r));
    switch (r) {
    case kPgwOk:
        return;
    case kPgwNotInst:
        LevantarErro(kPgwNaoInstalado);
    case kPgwDllNotInit:
        LevantarErro(kPgwNaoInicializada);
    case kPgwInvalidTrn:
        LevantarErro("A transação informada para confirmação não existe ou já foi confirmada anteriormente");
    default:
        break;
    }
    if (const QString m = LerMensagemResultado(); !m.trimmed().isEmpty())
        LevantarErro(m);
}

void TZEDiTEFPGWebAPI::MostrarNoPinPad(const QString& texto)
{
    VerificarCarregada();
    const QString t = QString(texto).replace('|', '\r');
    EscreverLog("PW_iPPDisplay( " + t + " )");
    const std::int16_t r = biblioteca_->Funcao<PwTexto>("PW_iPPDisplay")(t.toLatin1().constData());
    EscreverLog("  " + NomePWRET(r));
    if (r != kPgwOk)
        if (const QString m = LerMensagemResultado(); !m.trimmed().isEmpty())
            LevantarErro(m);
}

void TZEDiTEFPGWebAPI::DefinirMensagemPinPad(const QString& mensagem, const QString& imagem)
{
    VerificarCarregada();
    EscreverLog("TZEDiTEFPGWebAPI.DefinirMensagemPinPad( " + mensagem + ", " + imagem + " )");
    const auto definir = biblioteca_->Funcao<PwPPSetIdleImage>("PW_iPPSetIdleImage");
    if (!definir)
        LevantarErro(QString("Essa versão da biblioteca não possui o método %1").arg("PW_iPPSetIdleImage"));
    const std::int16_t r =
        definir(mensagem.trimmed().toLatin1().constData(), imagem.trimmed().toLatin1().constData());
    switch (r) {
    case kPgwOk:
        return;
    case kPgwInvParam:
        LevantarErro("Parâmetro Inválido");
    case kPgwNotInst:
        LevantarErro(kPgwNaoInstalado);
    case kPgwDllNotInit:
        LevantarErro(kPgwNaoInicializada);
    default:
        LevantarErro(NomePWRET(r));
    }
}

std::int16_t TZEDiTEFPGWebAPI::CancelarNoPinPad()
{
    VerificarCarregada();
    EscreverLog("PW_iPPAbort");
    const std::int16_t r = biblioteca_->Funcao<PwSemArgumento>("PW_iPPAbort")();
    EscreverLog("  " + NomePWRET(r));
    switch (r) {
    case kPgwOk:
        return kPgwCancel;
    case kPgwDllNotInit:
        LevantarErro(kPgwNaoInicializada);
    case kPgwPpComErr:
        LevantarErro("Falha na comunicação com o PIN-pad.");
    default:
        break;
    }
    if (const QString m = LerMensagemResultado(); !m.trimmed().isEmpty())
        LevantarErro(m);
    return r;
}
