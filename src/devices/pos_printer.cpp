/*
 * Turns text with formatting tags into the bytes of a printer's command set and sends them through
 * Device. Imprimir joins the buffered lines with the new text, encodes them, has the tags
 * translated and passes the result to EnviarStringDevice, which adds the start-up command when it
 * is due. `comandos_` points at the command set in use, either the object's own or an outside one,
 * and SetModelo swaps it. Two states are kept apart: `ativo_` says the printer is active, while
 * the port beneath it may be closed between sends under ControlePorta. Status and information
 * readings open what they need and restore it afterwards.
 */
#include "devices/pos_printer.h"

#include "devices/code_page.h"
#include "devices/device_log.h"
#include "devices/pos_printer_tags_p.h"
#include "devices/printer_hook.h"
#include "devices/usb_devices.h"
#include "platform/sql/clock.h"

void TZEDiPosBuffer::Add(const QString& linha)
{
    linhas_ << linha;
    // Called after the line is in, since the handler may print and empty the buffer.
    if (AoAlterarBuffer)
        AoAlterarBuffer();
}

void TZEDiPosBuffer::Append(const QStringList& linhas)
{
    linhas_ << linhas;
    // One call for the whole batch, so a limit on the lines is checked only after all of them are
    // in.
    if (AoAlterarBuffer)
        AoAlterarBuffer();
}

TZEDiPosPrinter::TZEDiPosPrinter()
{
    Device.SetTimeOutMilissegundos(300);
    Device.DispositivoWinUSB()->FiltroTipoDispositivo = 1;
    proprio_ = std::make_unique<TZEDiPosPrinterClass>(this);
    proprio_->RazaoColunaFonte = {1.0, 1.0};
    comandos_ = proprio_.get();
    registrarTags();
    // These handlers hold `this`, so the object must stay where it was built. They look up
    // `comandos_` on each call and so follow a change of model.
    tags_.OnTraduzirTag = [this](const TZEDiTag& tag) { return traduzirTag(tag.Nome(), tag.Codigo); };
    tags_.OnTraduzirTagBloco = [this](const TZEDiTag& tag, const QByteArray& conteudo, QByteArray& texto) {
        texto = traduzirTagBloco(tag.Nome(), tag.Codigo, conteudo);
    };
    tags_.OnTrechoTexto = [this](QByteArrayView trecho) { comandos_->TrechoTexto(trecho); };
    Buffer.AoAlterarBuffer = [this] {
        // With a limit of 10 the eleventh line sends all eleven; zero turns this off.
        if (LinhasBuffer > 0 && Buffer.Count() > LinhasBuffer)
            Imprimir({}, false, true, true, 1);
    };
}

TZEDiPosPrinter::~TZEDiPosPrinter()
{
    // An exception leaving a destructor would end the program.
    try {
        Desativar();
    } catch (...) {
    }
    // Comes after Desativar, because closing a hooked port still calls into the hook.
    liberarHook();
    if (comandos_ != proprio_.get() && enviarSalvo_)
        OnEnviarStringDevice = enviarSalvo_;
}

void TZEDiPosPrinter::registrarTags()
{
    for (const TagImpressora& t : VocabularioTags()) {
        TZEDiTag* tag = tags_.Tags.Novo();
        tag->SetNome(QString::fromLatin1(t.nome));
        tag->Ajuda = QString::fromUtf8(t.ajuda);
        tag->Bloco = t.bloco;
        // The number comes back in the tag handlers as `tag.Codigo`, which is how a translated tag
        // finds its command.
        tag->Codigo = int(t.tag);
    }
}

void TZEDiPosPrinter::RegistrarLog(const QString& linha, bool carimbo)
{
    bool tratado = false;
    // A handler that sets `tratado` takes the line over, and it is not written to the file.
    if (OnGravarLog)
        OnGravarLog(linha, tratado);
    if (!tratado && !ArqLOG.isEmpty())
        AnexarLinhaLog(ArqLOG, carimbo ? "-- " + CarimboLog() + " - " + linha : linha);
}

// ---- columns and heights ---------------------------------------------------------------------

int TZEDiPosPrinter::GetColunasFonteCondensada() const
{
    // The ratio is a character's width relative to the normal font: 48 columns at 0.75 give 64.
    // Fractions are cut off, so 42 at 0.8 gives 52.
    return int(ColunasFonteNormal / comandos_->RazaoColunaFonte.Condensada);
}

int TZEDiPosPrinter::GetColunasFonteExpandida() const
{
    return int(ColunasFonteNormal / comandos_->RazaoColunaFonte.Expandida);
}

int TZEDiPosPrinter::ColunasFonteAtual() const
{
    // Condensed wins when both styles are on.
    if (FonteStatus.contem(ftCondensado))
        return GetColunasFonteCondensada();
    if (FonteStatus.contem(ftExpandido))
        return GetColunasFonteExpandida();
    return ColunasFonteNormal;
}

int TZEDiPosPrinter::CalcularAlturaTexto(int linhas) const
{
    // A spacing of zero stands for 60: three lines take 3 * (60 + 2) = 186, and with a spacing of
    // 30 they take 96.
    return linhas * ((EspacoEntreLinhas == 0 ? 60 : EspacoEntreLinhas) + 2);
}

int TZEDiPosPrinter::CalcularAlturaQRCode(const QString& texto) const
{
    // Each pair is a length limit, itself excluded, and the modules on a side. A text of 50 bytes
    // is below 61, so it has 29 modules and a height of (29 + 10) * 8 = 312. From 600 bytes on the
    // call throws.
    static const std::pair<int, int> faixas[] = {{20, 21},  {38, 25},  {61, 29},  {90, 33},  {122, 37},
                                                 {154, 41}, {178, 45}, {221, 49}, {262, 53}, {311, 57},
                                                 {366, 61}, {419, 65}, {483, 69}, {528, 73}, {600, 77}};
    // The length of the text as the printer gets it, in its code page: one byte a letter on the
    // single-byte pages, more for an accented letter in UTF-8.
    const qsizetype tamanho = CodificarPaginaDeCodigo(texto).size();
    for (const auto& [limite, modulos] : faixas)
        if (tamanho < limite)
            return (modulos + 10) * 8;
    throw EPosPrinterException(QStringLiteral("QRCode muito grande"));
}

QString TZEDiPosPrinter::ConfigurarModoPagina(int esquerda, int topo, int altura, int largura,
                                              TZEDiPosDirecao direcao) const
{
    // For "<mp_topo>" and 10 this gives "<mp_topo>10</mp_topo>".
    auto montarTag = [](const QString& tag, int valor) {
        QString fecho = tag;
        fecho.replace(QLatin1Char('<'), QLatin1String("</"));
        return tag + QString::number(valor) + fecho;
    };
    return montarTag(QStringLiteral("<mp_direcao>"), int(direcao)) +
           montarTag(QStringLiteral("<mp_esquerda>"), esquerda) +
           montarTag(QStringLiteral("<mp_topo>"), topo) + montarTag(QStringLiteral("<mp_altura>"), altura) +
           montarTag(QStringLiteral("<mp_largura>"), largura) +
           montarTag(QStringLiteral("<mp_espaco>"), EspacoEntreLinhas) + QStringLiteral("</mp_configurar>");
}

namespace {

// Every line end (CR LF, then a lone CR, then a lone LF) written as the family's line feed.
QByteArray TrocarFinsDeLinha(const QByteArray& texto, const QByteArray& pulo)
{
    if (pulo == "\n") {
        // The usual case, in one pass: CR LF and CR become LF.
        if (!texto.contains('\r'))
            return texto;
        QByteArray saida;
        saida.reserve(texto.size());
        // "a\r\nb\rc" becomes "a\nb\nc": the LF right after a CR is skipped, so the pair counts as
        // one line end.
        for (qsizetype i = 0; i < texto.size(); ++i) {
            if (texto[i] != '\r') {
                saida += texto[i];
                continue;
            }
            saida += '\n';
            if (i + 1 < texto.size() && texto[i + 1] == '\n')
                ++i;
        }
        return saida;
    }
    QByteArray saida = texto;
    if (pulo != "\r\n")
        saida.replace("\r\n", pulo);
    if (pulo != "\r")
        saida.replace('\r', pulo);
    if (pulo != "\n")
        saida.replace('\n', pulo);
    return saida;
}

} // namespace

QByteArray TZEDiPosPrinter::CodificarPaginaDeCodigo(const QString& texto) const
{
    return TextoNaPaginaDeCodigo(texto, PaginaDeCodigo);
}

// ---- life -----------------------------------------------------------------------------------

void TZEDiPosPrinter::SetModelo(TZEDiPosPrinterModelo modelo)
{
    if (modelo == modelo_)
        return;
    // The port is closed while the old command set is still in place. The printer is not activated
    // again here; that is left to the caller.
    if (ativo_)
        Desativar();
    RegistrarLog("SetModelo(" + NomeModeloImpressora(modelo) + ")");
    // Checked before the old command set is released, so a failure leaves `comandos_` pointing at
    // a living object.
    if (modelo == ppExterno && !ModeloExterno)
        throw EPosPrinterException(QStringLiteral("Nenhum Modelo Externo atribuído"));
    // An outside command set may have taken the send event for itself: it gets it back.
    if (comandos_ != proprio_.get())
        OnEnviarStringDevice = enviarSalvo_;
    proprio_.reset();
    if (modelo == ppExterno) {
        // Saved before the outside set is put to use. That set is not owned here, and it must live
        // as long as `comandos_` points to it.
        enviarSalvo_ = OnEnviarStringDevice;
        comandos_ = ModeloExterno;
    } else {
        proprio_ = std::make_unique<TZEDiPosPrinterClass>(this, FamiliaDoModelo(modelo));
        if (modelo == ppTexto)
            proprio_->RazaoColunaFonte = {1.0, 1.0};
        comandos_ = proprio_.get();
    }
    modelo_ = modelo;
}

void TZEDiPosPrinter::SetAtivo(bool ativo)
{
    if (ativo)
        Ativar();
    else
        Desativar();
}

void TZEDiPosPrinter::Ativar()
{
    if (ativo_)
        return;
    if (LogAtivo()) {
        QStringList bloco{QString(),
                          QString(80, QLatin1Char('-')),
                          "ATIVAR - " + CarimboLog(true),
                          "  - Modelo.: " + comandos_->NomeModelo,
                          "  - TimeOut: " + QString::number(Device.TimeOutMilissegundos()) + " milissegundos",
                          "  - Porta..: " + Porta(),
                          "  - Tipo...: " + NomeTipoDispositivo(Device.DeviceType()).mid(2)};
        if (Device.EhPortaSerial())
            bloco << "  - Params.: " + Device.DeviceToString(false);
        bloco << QString(80, QLatin1Char('-'));
        RegistrarLog(bloco.join(QStringLiteral("\r\n")), false);
    }
    // Must come before Device.Ativar, which needs the hook functions in place for a hook port. It
    // may also change the model, and the USB query below may change it again.
    configurarHook();
    // If the query leaves `tipo` untouched, the starting value passes the test below.
    int tipo = 1, modelo = 0;
    Device.ConsultarDispositivoUSB(tipo, modelo);
    if (tipo > 1)
        throw EPosPrinterException("Porta: " + Porta() + " não está conectada a uma Impressora");
    // The protocol comes from the USB id list, a file the shop may edit: a number that names no
    // command set leaves the model as it was.
    if (modelo > ppTexto && modelo <= ppExterno)
        SetModelo(TZEDiPosPrinterModelo(modelo));
    Device.Ativar();
    // Set only once the port is open, so a failed opening leaves the printer inactive. SetModelo
    // above also relies on it being false, or it would call Desativar.
    ativo_ = true;
    comandos_->Configurar();
    Inicializada = false;
    // -2 means not asked yet; CaracteristicaCheque loads the values when it finds it.
    Guilhotina = Cheque = Autenticacao = MICR = -2;
}

void TZEDiPosPrinter::Desativar()
{
    if (!ativo_)
        return;
    if (LogAtivo())
        RegistrarLog(QStringList{QString(), QString(80, QLatin1Char('-')), "DESATIVAR - " + CarimboLog(true),
                                 QString(80, QLatin1Char('-'))}
                         .join(QStringLiteral("\r\n")),
                     false);
    Device.Desativar();
    ativo_ = false;
    Inicializada = false;
    Guilhotina = Cheque = Autenticacao = MICR = -2;
}

// Opens only the port and leaves `ativo_` alone. Under ControlePorta it is paired with
// desativarPorta around each send.
void TZEDiPosPrinter::ativarPorta()
{
    if (Device.Ativo())
        return;
    RegistrarLog("Ativando a porta: " + Porta());
    Device.Ativar();
}

void TZEDiPosPrinter::desativarPorta()
{
    if (!Device.Ativo())
        return;
    RegistrarLog("Desativando a porta: " + Porta());
    Device.Desativar();
    // After reopening, a port other than a serial one gets the start-up command again with the
    // next send; a serial one does not.
    if (!Device.EhPortaSerial())
        Inicializada = false;
}

// ---- printing -------------------------------------------------------------------------------

void TZEDiPosPrinter::Imprimir(const QString& texto, bool pulaLinha, bool decodificarTags,
                               bool codificarPagina, int copias)
{
    // Empties the buffer on every way out, exceptions included. Lines of a failed print are
    // therefore gone and do not turn up in the next one.
    struct EsvaziarBuffer
    {
        TZEDiPosBuffer& b;
        ~EsvaziarBuffer() { b.Clear(); }
    } esvaziar{Buffer};

    // Under ControlePorta an inactive printer is activated on demand; otherwise the caller must
    // have done it.
    if (!ControlePorta && !ativo_)
        throw EPosPrinterException(QStringLiteral("Não está Ativo"));
    if (!ativo_)
        Ativar();
    // The order decides which message is given when several flags are set: an open cover is named
    // before missing paper.
    if (VerificarImpressora) {
        const TZEDiPosPrinterStatus status = LerStatusImpressora(1);
        if (status.contem(stTampaAberta))
            throw EPosPrinterException(QStringLiteral("Impressora com Tampa Aberta"));
        if (status.contem(stSemPapel))
            throw EPosPrinterException(QStringLiteral("Impressora Sem Papel"));
        if (status.contem(stOffLine))
            throw EPosPrinterException(QStringLiteral("Impressora Desligada"));
        if (status.contem(stErro))
            throw EPosPrinterException(QStringLiteral("Impressora em Erro"));
    }
    const QByteArray pulo = comandos_->Comandos.PuloDeLinha;
    // No line feed is put between the last buffered line and `texto`: lines "A" and "B" with the
    // text "C" print as "A" and "BC".
    QString completo = Buffer.Linhas().join(QString::fromLatin1(pulo)) + texto;

    if (LogAtivo()) {
        RegistrarLog(QStringLiteral("Imprimir, Copias:%1, DecodificarTags:%2, TraduzirTags:%3")
                         .arg(copias)
                         .arg(decodificarTags ? "SIM" : "NAO", TraduzirTags() ? "SIM" : "NAO"));
        RegistrarLog(TraduzirControles(completo.toUtf8()));
    }

    QByteArray bytes = codificarPagina ? CodificarPaginaDeCodigo(completo) : completo.toLatin1();
    // Runs before the tags are translated, so that bytes of printer commands equal to CR or LF are
    // not rewritten.
    bytes = TrocarFinsDeLinha(bytes, pulo);
    if (pulaLinha)
        bytes += pulo;
    if (decodificarTags) {
        comandos_->PreProcessar(bytes);
        bytes = tags_.TraduzirTexto(bytes);
        comandos_->PosProcessar(bytes);
    }
    // Zero copies send nothing, yet the buffer is still emptied.
    for (int i = 0; i < copias; ++i)
        EnviarStringDevice(bytes);
}

void TZEDiPosPrinter::EnviarStringDevice(const QByteArray& recebido)
{
    if (recebido.isEmpty())
        return;
    ativarPorta();
    QByteArray texto = recebido;
    if (!Inicializada) {
        const QByteArray inicio = comandos_->ComandoInicializa();
        // The start-up command is not added when the set has none or the text already contains it.
        Inicializada = inicio.isEmpty() || texto.contains(inicio);
        // A text that is exactly the reset command goes out alone and leaves `Inicializada` false,
        // so the next text gets the start-up command.
        if (!Inicializada && texto != comandos_->Comandos.Zera) {
            if (LogAtivo())
                RegistrarLog("EnviarStringDevice - Inicializando: " + TraduzirControles(inicio));
            texto.prepend(inicio);
            Inicializada = true;
        }
    }
    bool tratado = false;
    if (OnEnviarStringDevice)
        OnEnviarStringDevice(texto, tratado);
    // Under ControlePorta the port is closed on both ways out below, and also when the send
    // throws.
    struct FecharPorta
    {
        TZEDiPosPrinter& p;
        ~FecharPorta()
        {
            if (p.ControlePorta)
                p.desativarPorta();
        }
    } fechar{*this};
    // The event's handler has taken care of the bytes, so they must not reach the device as well.
    if (tratado) {
        if (LogAtivo())
            RegistrarLog("OnEnviarStringDevice(" + TraduzirControles(texto) + ")");
        return;
    }
    if (LogAtivo())
        RegistrarLog("EnviarStringDevice(" + TraduzirControles(texto) + ")");
    Device.EnviaString(texto);
}

// ---- reading from the printer ---------------------------------------------------------------

bool TZEDiPosPrinter::PodeLerDaPorta() const
{
    const TZEDiDeviceType tipo = Device.DeviceType();
    return tipo != dtFile && tipo != dtParallel && tipo != dtRawPrinter;
}

// `bytesOuTerminador` has two readings: 10 asks for ten bytes, but with `usarTerminador` it asks
// for everything up to a byte of value 10, a line feed. The port must already be open, as this
// method does not open it.
QByteArray TZEDiPosPrinter::TxRx(const QByteArray& comando, int bytesOuTerminador, int timeOut,
                                 bool usarTerminador)
{
    // Bytes left from an earlier exchange would otherwise be taken for the answer to this command.
    Device.Limpar();
    if (LogAtivo())
        RegistrarLog("TX -> " + TraduzirControles(comando));
    int espera = timeOut;
    if (espera <= 0) {
        espera = Device.TimeOutMilissegundos();
        // The minimum applies only when the caller gave no time: a device time-out of 300 becomes
        // 1500 on TCP, while an explicit 500 stays 500.
        if (Device.EhPortaTCP())
            espera = std::max(espera, 1500);
    }
    const int timeOutSalvo = Device.TimeOutMilissegundos();
    const int intervaloSalvo = Device.SendBytesInterval;
    // Puts the device's time-out and send interval back even when the exchange throws.
    struct Restaurar
    {
        TZEDiDevice& d;
        int timeOut;
        int intervalo;
        ~Restaurar()
        {
            d.SetTimeOutMilissegundos(timeOut);
            d.SendBytesInterval = intervalo;
        }
    } restaurar{Device, timeOutSalvo, intervaloSalvo};
    Device.SetTimeOutMilissegundos(espera);
    if (!comando.isEmpty()) {
        // The command goes out without the pauses meant for long prints.
        Device.SendBytesInterval = 0;
        Device.EnviaString(comando);
        Clock::pause(10);
    }
    const QByteArray resposta =
        usarTerminador ? Device.LeString(espera, 0, QByteArray(1, char(uint8_t(bytesOuTerminador))))
                       : Device.LeString(espera, bytesOuTerminador, {});
    if (LogAtivo())
        RegistrarLog("RX <- " + TraduzirControles(resposta));
    return resposta;
}

void TZEDiPosPrinter::comAPortaAberta(const std::function<void()>& leitura)
{
    // Whatever happens, the printer goes back to the state it was found in.
    struct Voltar
    {
        TZEDiPosPrinter& p;
        bool ativo;
        ~Voltar()
        {
            try {
                // A printer found inactive is deactivated again. One found active stays so, and
                // only its port is closed under ControlePorta. Errors are swallowed because this
                // may run while another exception is on its way.
                p.SetAtivo(ativo);
                if (p.ControlePorta)
                    p.desativarPorta();
            } catch (...) {
            }
        }
    } voltar{*this, ativo_};
    Ativar();
    // Ativar does nothing for a printer that is already active, though its port may have been
    // closed since the last send.
    ativarPorta();
    leitura();
}

TZEDiPosPrinterStatus TZEDiPosPrinter::LerStatusImpressora(int tentativas)
{
    tentativas = std::max(tentativas, 1);
    if (LogAtivo())
        RegistrarLog("LerStatusImpressora( " + QString::number(tentativas) + " )");
    // A port that cannot be read is not an error here: the answer is the write-only flag alone,
    // and the printer is not activated.
    if (!PodeLerDaPorta())
        return TZEDiPosPrinterStatus{stApenasEscrita};
    TZEDiPosPrinterStatus status;
    comAPortaAberta([&] {
        for (int i = 0; i < tentativas; ++i) {
            // Each attempt starts empty, so a read error from an earlier one does not stay in the
            // result.
            status = {};
            comandos_->LerStatus(status);
            if (!status.contem(stErroLeitura))
                break;
        }
        if (ConfigGaveta.SinalInvertido)
            status.alternar(stGavetaAberta);
    });
    if (!status.vazio() && LogAtivo()) {
        QString nomes;
        // Relies on the status values being consecutive from stErro to stBOF.
        for (int s = stErro; s <= stBOF; ++s)
            if (status.contem(TZEDiPosTipoStatus(s)))
                nomes += NomeTipoStatus(TZEDiPosTipoStatus(s)) + QStringLiteral(", ");
        RegistrarLog("   " + nomes);
    }
    return status;
}

QString TZEDiPosPrinter::LerInfoImpressora()
{
    RegistrarLog(QStringLiteral("LerInfoImpressora"));
    if (!PodeLerDaPorta())
        throw EPosPrinterException("Leitura de Informações não disponível na porta: " +
                                   NomeTipoDispositivo(Device.DeviceType()));
    QString info;
    // `comandos_` is looked up inside the function, after activation, which may have replaced the
    // command set.
    comAPortaAberta([&] { info = comandos_->LerInfo(); });
    if (!info.isEmpty() && LogAtivo())
        RegistrarLog("   " + TraduzirControles(info.toUtf8()));
    return info;
}

void TZEDiPosPrinter::carregarCaracteristicas()
{
    if (!PodeLerDaPorta()) {
        // -1 differs from the -2 of "not asked yet", so a write-only port is not tried again on
        // each call.
        Guilhotina = Cheque = Autenticacao = MICR = -1;
        return;
    }
    // Its text is not used here; the values are then taken from the command set by key. It must
    // run first for two more reasons: activation may replace the object behind `comandos_`, and
    // activating or deactivating sets these fields back to -2.
    LerInfoImpressora();
    const TZEDiPosPrinterClass& c = *comandos_;
    Guilhotina = c.Info(QStringLiteral("Guilhotina")).toInt();
    Cheque = c.Info(QStringLiteral("Cheque")).toInt();
    Autenticacao = c.Info(QStringLiteral("Autenticacao")).toInt();
    MICR = c.Info(QStringLiteral(" MICR")).toInt();
}

int TZEDiPosPrinter::CaracteristicaCheque()
{
    if (Cheque == -2)
        carregarCaracteristicas();
    return Cheque;
}

// ---- vendor library hooks -------------------------------------------------------------------

void TZEDiPosPrinter::liberarHook()
{
    if (!hook_)
        return;
    // The functions hold a plain pointer to the hook, so they are removed from the device before
    // the hook is destroyed.
    Device.HookAtivar = nullptr;
    Device.HookDesativar = nullptr;
    Device.HookEnviaString = nullptr;
    Device.HookLeString = nullptr;
    hook_.reset();
    marcaHook_.clear();
}

void TZEDiPosPrinter::configurarHook()
{
    if (Device.DeviceType() != dtHook) {
        liberarHook();
        return;
    }
    const QString porta = Porta().toUpper();
    const qsizetype doisPontos = porta.indexOf(QLatin1Char(':'));
    // The brand is what follows the first colon of the port name. It is in capitals here, which is
    // why later comparisons ignore case.
    QString marca = doisPontos < 0 ? QString() : porta.mid(doisPontos + 1).trimmed();
    if (marca.isEmpty()) {
        // Without a brand in the name, the first registered hook whose library is found is taken.
        for (const ClasseHookImpressora& c : HooksRegistrados())
            if (c.bibliotecaExiste && c.bibliotecaExiste()) {
                marca = c.marca;
                break;
            }
        if (marca.isEmpty())
            throw EPosPrinterException(QStringLiteral("Nenhuma biblioteca de modo USB encontrada"));
    }
    // The same brand keeps its hook, and the model is not set again.
    if (hook_ && marcaHook_.compare(marca, Qt::CaseInsensitive) == 0)
        return;
    liberarHook();
    const ClasseHookImpressora* classe = nullptr;
    for (const ClasseHookImpressora& c : HooksRegistrados())
        if (c.marca.compare(marca, Qt::CaseInsensitive) == 0)
            classe = &c;
    if (!classe)
        throw EPosPrinterException("Marca " + marca + ", não tem suporte em modo USB");
    hook_ = classe->criar();
    marcaHook_ = classe->marca;
    // The hook's default model replaces the one chosen before.
    SetModelo(TZEDiPosPrinterModelo(hook_->ModeloPadrao));
    hook_->Inicializar();
    // A plain pointer, valid only while `hook_` holds the object; liberarHook is the place that
    // ends both together.
    TZEDiPosPrinterHook* hook = hook_.get();
    Device.HookAtivar = [hook](const QString& p, const QString&) { hook->Conectar(p); };
    Device.HookDesativar = [hook](const QString&) { hook->Desconectar(); };
    Device.HookEnviaString = [hook](const QByteArray& dados) { hook->EnviarDados(dados); };
    Device.HookLeString = [hook](int bytes, int timeOut, QByteArray& retorno) {
        retorno = hook->LerDados(bytes, timeOut);
    };
}
