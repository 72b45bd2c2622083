/*
 * Routes the work of one device port to one of seven port objects, created in the constructor and
 * owned for the device's whole life. Naming the port deduces its kind, and SetDeviceType then
 * points atual_ at the matching object; opening, closing, sending, reading and clearing go through
 * that pointer. The serial line settings live in the serial object whatever the current kind, so
 * they can be set before the port is named. The usual order is port name, settings, Ativar, then
 * the exchange of bytes; the name cannot change again until Desativar. The settings can also be
 * loaded from, and written to, a single parameter text.
 */
#include "devices/zedi_device.h"

#include "devices/device_log.h"
#include "devices/port_hook.h"
#include "devices/port_lpt.h"
#include "devices/port_raw.h"
#include "devices/port_serial.h"
#include "devices/port_tcp.h"
#include "devices/port_usb.h"

// Each port object receives this device while it is still being built. atual_ is declared after
// nula_ in the class, so nula_ already exists when its pointer is taken.
TZEDiDevice::TZEDiDevice()
    : nula_(std::make_unique<TZEDiDeviceClass>(this)), serial_(std::make_unique<TZEDiDeviceSerial>(this)),
      tcp_(std::make_unique<TZEDiDeviceTCP>(this)), lpt_(std::make_unique<TZEDiDeviceLPT>(this)),
      hook_(std::make_unique<TZEDiDeviceHook>(this)), raw_(std::make_unique<TZEDiDeviceRaw>(this)),
      usb_(std::make_unique<TZEDiDeviceWinUSB>(this)), atual_(nula_.get())
{
    SetDefaultValues();
}

TZEDiDevice::~TZEDiDevice()
{
    RegistrarLog(QStringLiteral("Destroy"));
    // Each close has its own try, so a port that fails to close does not keep the next ones from
    // closing, and no exception from Desconectar leaves the destructor, which would end the
    // program.
    for (TZEDiDeviceClass* p :
         {static_cast<TZEDiDeviceClass*>(serial_.get()), static_cast<TZEDiDeviceClass*>(tcp_.get()),
          static_cast<TZEDiDeviceClass*>(usb_.get())})
        try {
            p->Desconectar(true);
        } catch (...) {
        }
}

void TZEDiDevice::RegistrarLog(const QString& mensagem) const
{
    if (arqLog_.isEmpty())
        return;
    AnexarLinhaLog(arqLog_, "-- " + CarimboLog() + QLatin1Char(' ') + mensagem);
}

void TZEDiDevice::DispararExcecao(const DeviceError& erro) const
{
    // The log gets the error's class name, but what is thrown is a new DeviceError built from the
    // message alone. Callers therefore catch that one type and cannot tell kinds of failure apart
    // by it.
    RegistrarLog(QString::fromLatin1(erro.Classe()) + QStringLiteral(": ") + erro.Mensagem());
    throw DeviceError(erro.Mensagem());
}

// The result is never null: kinds without an object of their own get nula_, so atual_ can be used
// without a check. The pointer is not owned by whoever receives it. Files and parallel ports share
// lpt_.
TZEDiDeviceClass* TZEDiDevice::portaDoTipo(TZEDiDeviceType tipo) const
{
    switch (tipo) {
    case dtFile:
    case dtParallel:
        return lpt_.get();
    case dtSerial:
        return serial_.get();
    case dtTCP:
        return tcp_.get();
    case dtRawPrinter:
        return raw_.get();
    case dtHook:
        return hook_.get();
    case dtUSB:
        return usb_.get();
    case dtNenhum:
    case dtBlueTooth:
        break;
    }
    return nula_.get();
}

TZEDiDeviceType TZEDiDevice::DeduzirTipoPorta(const QString& nome)
{
    RegistrarLog("DeduzirTipoPorta(" + nome + ")");
    const QString u = nome.toUpper();
    TZEDiDeviceType tipo = dtNenhum;
    // The first match wins, so the order of the tests matters. "LPT1.TXT" is a file because the
    // .TXT ending is tested before the LPT prefix, while "TCP:A.TXT" is TCP. The spooler is asked
    // before the slash test, so a printer with a slash in its name still counts as a printer. A
    // name that matches nothing, the empty one included, stays dtNenhum.
    if (nome == QLatin1String("*"))
        tipo = dtRawPrinter;
    else if (u.startsWith(QLatin1String("NULL")))
        tipo = dtNenhum;
    else if (u.startsWith(QLatin1String("TCP:")))
        tipo = dtTCP;
    else if (u.startsWith(QLatin1String("RAW:")))
        tipo = dtRawPrinter;
    else if (u.startsWith(QLatin1String("BTH:")))
        tipo = dtBlueTooth;
    else if (u.endsWith(QLatin1String(".TXT")))
        tipo = dtFile;
    else if (u.startsWith(QLatin1String("FILE:")))
        tipo = dtFile;
    else if (u.startsWith(QLatin1String("LPT")))
        tipo = dtParallel;
    else if (u.startsWith(QLatin1String("COM")))
        tipo = dtSerial;
    // The kernel's names of the same devices: terminals, USB printers, parallel ports.
    else if (nome.startsWith(QLatin1String("\\\\.\\")) || nome.startsWith(QLatin1String("/dev/tty")))
        tipo = dtSerial;
    else if (u.startsWith(QLatin1String("DLL")))
        tipo = dtHook;
    else if (u.startsWith(QLatin1String("USB")))
        tipo = dtUSB;
    else if (nome.toLower().startsWith(QLatin1String("\\\\?\\usb")) ||
             nome.startsWith(QLatin1String("/dev/usb/")))
        tipo = dtUSB;
    else if (nome.startsWith(QLatin1String("/dev/lp")) || nome.startsWith(QLatin1String("/dev/parport")))
        tipo = dtParallel;
    else if (!nome.isEmpty() && ImpressorasDoSpooler().contains(nome, Qt::CaseInsensitive))
        tipo = dtRawPrinter;
    else if (nome.contains(QLatin1Char('\\')) || nome.contains(QLatin1Char('/')))
        tipo = dtFile;
    if (LogAtivo())
        RegistrarLog("  " + NomeTipoDispositivo(tipo));
    return tipo;
}

void TZEDiDevice::SetPorta(const QString& porta)
{
    if (porta == porta_)
        return;
    RegistrarLog("SetPorta(" + porta + ")");
    // This comes after the equality test, so setting the same name again on an active device is
    // accepted quietly.
    if (ativo_)
        DispararExcecao(DeviceError(QStringLiteral("Não é possível mudar a Porta com o Dispositivo Ativo")));
    // " com3 " becomes "COM3". Other names keep their case, because they may be file paths or
    // device files, where case counts.
    QString nome = porta.trimmed();
    if (nome.startsWith(QLatin1String("LPT"), Qt::CaseInsensitive) ||
        nome.startsWith(QLatin1String("COM"), Qt::CaseInsensitive))
        nome = nome.toUpper();
    // The name has to be stored before the type is set, since SetDeviceType deduces the kind again
    // from porta_ to check the one it is given.
    porta_ = nome;
    SetDeviceType(DeduzirTipoPorta(porta_));
}

void TZEDiDevice::SetDeviceType(TZEDiDeviceType tipo)
{
    if (tipo == tipo_)
        return;
    if (LogAtivo())
        RegistrarLog("SetDeviceType(" + NomeTipoDispositivo(tipo) + ")");
    // dtNenhum and dtParallel are accepted for any port name. dtFile and dtSerial may stand in for
    // each other: with "COM3" both pass, while dtTCP is refused.
    bool aceito = tipo == dtNenhum || tipo == dtParallel;
    if (!aceito) {
        const TZEDiDeviceType deduzido = DeduzirTipoPorta(porta_);
        if (tipo == dtFile || tipo == dtSerial)
            aceito = deduzido == dtFile || deduzido == dtSerial;
        else
            aceito = tipo == deduzido;
    }
    if (!aceito)
        DispararExcecao(
            DeviceError(QStringLiteral("Tipo de dispositivo informado não condiz com o valor da Porta")));
    // tipo_ and atual_ must change together; the rest of the class reads the kind from one and
    // works through the other.
    tipo_ = tipo;
    atual_ = portaDoTipo(tipo);
}

void TZEDiDevice::Ativar()
{
    if (ativo_)
        return;
    if (LogAtivo())
        RegistrarLog("Ativar - Porta " + NomeTipoDispositivo(tipo_).mid(2) + ": " + porta_);
    // dtNenhum can be opened only under a name starting with NULL, which connects nula_. Any other
    // name whose kind is dtNenhum stops here.
    if (porta_.isEmpty() ||
        (tipo_ == dtNenhum && !porta_.startsWith(QLatin1String("NULL"), Qt::CaseInsensitive)))
        DispararExcecao(DeviceError(QStringLiteral("Porta não definida")));
    atual_->Conectar(porta_, timeOutMs_);
    // Set only once Conectar has returned, so a failed connection leaves the device inactive and
    // Ativar can be called again.
    ativo_ = true;
}

void TZEDiDevice::Desativar()
{
    if (!ativo_)
        return;
    RegistrarLog(QStringLiteral("Desativar"));
    // A failure to close is swallowed so that the device still ends inactive and its port name can
    // be changed.
    try {
        atual_->Desconectar(true);
    } catch (...) {
    }
    ativo_ = false;
}

void TZEDiDevice::SetTimeOut(int segundos)
{
    // Whole seconds with a floor of one: 0 or a negative number gives 1000 ms, and 5 gives 5000.
    // SetTimeOutMilissegundos has no such floor.
    const int ms = std::max(segundos, 1) * 1000;
    if (ms == timeOutMs_)
        return;
    RegistrarLog("SetTimeOut(" + QString::number(segundos) + ")");
    timeOutMs_ = ms;
    // Only the current port object is told now. One selected later receives timeOutMs_ through
    // Conectar when the device is activated.
    atual_->SetTimeOutMilissegundos(ms);
}

void TZEDiDevice::SetTimeOutMilissegundos(int milissegundos)
{
    if (milissegundos == timeOutMs_)
        return;
    RegistrarLog("SetTimeOutMilissegundos(" + QString::number(milissegundos) + ")");
    timeOutMs_ = milissegundos;
    atual_->SetTimeOutMilissegundos(milissegundos);
}

int TZEDiDevice::Baud() const
{
    return serial_->parametros.baud;
}
int TZEDiDevice::Data() const
{
    return serial_->parametros.data;
}
TZEDiHandShake TZEDiDevice::HandShake() const
{
    return serial_->parametros.handShake;
}
bool TZEDiDevice::SoftFlow() const
{
    return serial_->parametros.softFlow;
}
bool TZEDiDevice::HardFlow() const
{
    return serial_->parametros.hardFlow;
}
TZEDiSerialStop TZEDiDevice::Stop() const
{
    return TZEDiSerialStop(serial_->parametros.stop);
}

TZEDiSerialParity TZEDiDevice::Parity() const
{
    switch (serial_->parametros.paridade) {
    case 'E':
        return pEven;
    case 'M':
        return pMark;
    case 'O':
        return pOdd;
    case 'S':
        return pSpace;
    // Any letter other than E, M, O or S reads as no parity.
    default:
        return pNone;
    }
}

void TZEDiDevice::configurarSerial()
{
    serial_->ConfigurarSerial();
}

void TZEDiDevice::SetBaud(int baud)
{
    if (baud == Baud())
        return;
    RegistrarLog("SetBaud(" + QString::number(baud) + ")");
    // The range is tested before the value is stored, so a refused speed leaves the previous one
    // in place.
    if (baud < 50 || baud > 4000000)
        DispararExcecao(DeviceError(QStringLiteral("Valor deve estar na faixa de 50 a 4000000.\n"
                                                   "Normalmente os equipamentos Seriais utilizam: 9600")));
    serial_->parametros.baud = baud;
    configurarSerial();
}

void TZEDiDevice::SetData(int data)
{
    if (data == Data())
        return;
    RegistrarLog("SetData(" + QString::number(data) + ")");
    if (data < 5 || data > 8)
        DispararExcecao(DeviceError(QStringLiteral("Valor deve estar na faixa de 5 a 8.\n"
                                                   "Normalmente os equipamentos Seriais utilizam: 7 ou 8")));
    serial_->parametros.data = data;
    configurarSerial();
}

void TZEDiDevice::SetParity(TZEDiSerialParity paridade)
{
    if (paridade == Parity())
        return;
    RegistrarLog("SetParity(" + NomeParidade(paridade) + ")");
    // Indexed by the enum's value, so the letters must stay in the order of TZEDiSerialParity and
    // match the cases in Parity.
    static const char letras[] = {'N', 'O', 'E', 'M', 'S'};
    serial_->parametros.paridade = letras[paridade];
    configurarSerial();
}

void TZEDiDevice::SetStop(TZEDiSerialStop stop)
{
    if (stop == Stop())
        return;
    RegistrarLog("SetStop(" + NomeStop(stop) + ")");
    serial_->parametros.stop = int(stop);
    configurarSerial();
}

void TZEDiDevice::SetHandShake(TZEDiHandShake handshake)
{
    RegistrarLog("SetHandShake(" + NomeHandShake(handshake) + ")");
    ParametrosSerial& p = serial_->parametros;
    // Both flags are derived from the chosen handshake, so at most one of them is on afterwards;
    // hsDTR_DSR turns both off.
    p.hardFlow = handshake == hsRTS_CTS;
    p.softFlow = handshake == hsXON_XOFF;
    p.handShake = handshake;
    configurarSerial();
}

void TZEDiDevice::SetHardFlow(bool ligado)
{
    RegistrarLog(QStringLiteral("SetHardFlow(%1)").arg(ligado ? "True" : "False"));
    ParametrosSerial& p = serial_->parametros;
    // Turning it off clears the handshake only if it was hsRTS_CTS, so an hsXON_XOFF or hsDTR_DSR
    // choice survives the call.
    if (ligado)
        p.handShake = hsRTS_CTS;
    else if (p.handShake == hsRTS_CTS)
        p.handShake = hsNenhum;
}

void TZEDiDevice::SetSoftFlow(bool ligado)
{
    RegistrarLog(QStringLiteral("SetSoftFlow(%1)").arg(ligado ? "True" : "False"));
    ParametrosSerial& p = serial_->parametros;
    if (ligado)
        p.handShake = hsXON_XOFF;
    else if (p.handShake == hsXON_XOFF)
        p.handShake = hsNenhum;
}

int TZEDiDevice::MaxBandwidth() const
{
    return atual_->GetMaxBandwidth();
}

void TZEDiDevice::SetMaxBandwidth(int bytesPorSegundo)
{
    RegistrarLog("SetMaxBandwidth(" + QString::number(bytesPorSegundo) + ")");
    atual_->SetMaxBandwidth(bytesPorSegundo);
}

void TZEDiDevice::SetDefaultValues()
{
    RegistrarLog(QStringLiteral("SetDefaultValues"));
    // Only the serial line settings are replaced; port name, time-out and chunking stay as they
    // are.
    serial_->parametros = ParametrosSerial{};
}

QString TZEDiDevice::NomeDocumento() const
{
    return nomeDocumento_.isEmpty() ? QStringLiteral("TZEDiDevice") : nomeDocumento_;
}

void TZEDiDevice::SetArqLOG(const QString& arquivo)
{
    arqLog_ = arquivo;
    // The USB object keeps a log file name of its own, so both have to be set together.
    usb_->usb.ArqLOG = arquivo;
}

TZEDiUSBWinDeviceAPI* TZEDiDevice::DispositivoWinUSB() const
{
    // Points into usb_, so it is valid only while this device exists.
    return &usb_->usb;
}

void TZEDiDevice::EnviaString(const QByteArray& dados)
{
    if (LogAtivo())
        RegistrarLog("EnviaString(" + TraduzirControles(dados) + ")");
    atual_->EnviaString(dados);
}

QByteArray TZEDiDevice::LeString(int timeOut, int numBytes, const QByteArray& terminador)
{
    const int espera = timeOut > 0 ? timeOut : timeOutMs_;
    if (LogAtivo())
        RegistrarLog(QStringLiteral("LeString(%1, %2, %3)")
                         .arg(espera)
                         .arg(numBytes)
                         .arg(TraduzirControles(terminador)));
    const QByteArray lido = atual_->LeString(espera, numBytes, terminador);
    if (LogAtivo())
        RegistrarLog("  " + TraduzirControles(lido));
    return lido;
}

void TZEDiDevice::Limpar()
{
    RegistrarLog(QStringLiteral("Limpar"));
    atual_->Limpar();
}

int TZEDiDevice::BytesParaLer()
{
    const int n = atual_->BytesParaLer();
    if (LogAtivo())
        RegistrarLog("BytesParaLer: " + QString::number(n));
    return n;
}

namespace {

// The value of a key in a parameter text: after the key's first occurrence, at most 200
// characters, trimmed, a leading "=" dropped, up to the first blank.
QString ValorDoParametro(const QString& texto, const QString& chave)
{
    // In "BAUD = 19200 DATA=7" the text after BAUD is trimmed to "= 19200 DATA=7", then loses its
    // "=" and the blank to give "19200 DATA=7", and is cut at the next blank to "19200".
    const qsizetype i = texto.indexOf(chave);
    if (i < 0)
        return {};
    QString valor = texto.mid(i + chave.size(), 200).trimmed();
    if (valor.startsWith(QLatin1Char('=')))
        valor = valor.mid(1).trimmed();
    const qsizetype branco = valor.indexOf(QLatin1Char(' '));
    return (branco < 0 ? valor : valor.left(branco)).trimmed();
}

// The whole text must be an integer: "9600" gives 9600, while an empty text or "9600X" gives
// padrao.
int InteiroOu(const QString& texto, int padrao)
{
    bool ok = false;
    const int n = texto.toInt(&ok);
    return ok ? n : padrao;
}

} // namespace

void TZEDiDevice::SetParamsString(const QString& texto)
{
    RegistrarLog("SetParamsString(" + texto + ")");
    ParametrosSerial& p = serial_->parametros;
    const ParametrosSerial padrao;
    // The line settings go back to their defaults first, so a key missing from the text means the
    // default and not the value of the previous text. MAXBANDWIDTH, SENDBYTESCOUNT and
    // SENDBYTESINTERVAL are not reset and keep their current values when missing.
    p.baud = padrao.baud;
    p.data = padrao.data;
    p.paridade = padrao.paridade;
    p.stop = padrao.stop;
    p.handShake = padrao.handShake;
    p.hardFlow = p.softFlow = false;
    const QString s = texto.trimmed().toUpper();
    // Baud() is already the default here, so a missing or unreadable BAUD changes nothing. A
    // number out of range throws, and the keys after it are not read.
    SetBaud(InteiroOu(ValorDoParametro(s, QStringLiteral("BAUD")), Baud()));
    const QString paridade = ValorDoParametro(s, QStringLiteral("PARITY"));
    // Only the first letter counts, so "EVEN" gives 'E'; a letter outside the set leaves the
    // default.
    if (!paridade.isEmpty() && QStringLiteral("EMNOS").contains(paridade.at(0)))
        p.paridade = paridade.at(0).toLatin1();
    SetData(InteiroOu(ValorDoParametro(s, QStringLiteral("DATA")), Data()));
    const QString stop = ValorDoParametro(s, QStringLiteral("STOP"));
    // The half stop bit is written with a comma, "1,5". Anything but that or "2", a missing key
    // included, means one stop bit.
    SetStop(stop == QLatin1String("1,5") ? s1eMeio : stop == QLatin1String("2") ? s2 : s1);
    SetHardFlow(s.contains(QLatin1String("HARDFLOW")));
    SetSoftFlow(s.contains(QLatin1String("SOFTFLOW")));
    const QString handshake = ValorDoParametro(s, QStringLiteral("HANDSHAKE"));
    // Read after the two flow words, so an explicit HANDSHAKE prevails over them. When its value
    // is empty, the word that follows is read instead; if it matches none of these names, the
    // handshake stays as it was.
    if (handshake == QLatin1String("XON/XOFF"))
        SetHandShake(hsXON_XOFF);
    else if (handshake == QLatin1String("DTR/DSR"))
        SetHandShake(hsDTR_DSR);
    else if (handshake == QLatin1String("RTS/CTS"))
        SetHandShake(hsRTS_CTS);
    SetMaxBandwidth(InteiroOu(ValorDoParametro(s, QStringLiteral("MAXBANDWIDTH")), MaxBandwidth()));
    SendBytesCount = InteiroOu(ValorDoParametro(s, QStringLiteral("SENDBYTESCOUNT")), SendBytesCount);
    SendBytesInterval =
        InteiroOu(ValorDoParametro(s, QStringLiteral("SENDBYTESINTERVAL")), SendBytesInterval);
    // The parity was written straight into the settings, and setters skip the line when their
    // value has not changed, so the complete set is applied once more here.
    configurarSerial();
}

QString TZEDiDevice::DeviceToString(bool somenteDiferentes)
{
    const ParametrosSerial& p = serial_->parametros;
    QString texto;
    auto chave = [&](const QString& nome, const QString& valor, bool padrao) {
        if (!somenteDiferentes || !padrao)
            texto += QLatin1Char(' ') + nome + QLatin1Char('=') + valor;
    };
    // The values treated as defaults here must agree with those of ParametrosSerial: a key left
    // out of the text is filled from there when SetParamsString reads it back.
    chave(QStringLiteral("BAUD"), QString::number(p.baud), p.baud == 9600);
    chave(QStringLiteral("DATA"), QString::number(p.data), p.data == 8);
    chave(QStringLiteral("PARITY"), QString(QLatin1Char(p.paridade)), p.paridade == 'N');
    // Indexed by the stored stop value, which must be 0, 1 or 2. The handshake names below
    // likewise depend on the order of TZEDiHandShake.
    static const char* const stops[] = {"1", "1,5", "2"};
    chave(QStringLiteral("STOP"), QLatin1String(stops[p.stop]), p.stop == 0);
    static const char* const handshakes[] = {"", "XON/XOFF", "RTS/CTS", "DTR/DSR"};
    chave(QStringLiteral("HANDSHAKE"), QLatin1String(handshakes[p.handShake]), p.handShake == hsNenhum);
    if (p.hardFlow)
        texto += QStringLiteral(" HARDFLOW");
    if (p.softFlow)
        texto += QStringLiteral(" SOFTFLOW");
    const int banda = MaxBandwidth();
    chave(QStringLiteral("MAXBANDWIDTH"), QString::number(banda), banda <= 0);
    chave(QStringLiteral("SENDBYTESCOUNT"), QString::number(SendBytesCount), SendBytesCount <= 0);
    chave(QStringLiteral("SENDBYTESINTERVAL"), QString::number(SendBytesInterval), SendBytesInterval <= 0);
    // Every entry is added with a blank in front, so the first one has to be removed. With all
    // settings at their defaults and somenteDiferentes on, the result is empty.
    texto = texto.trimmed();
    RegistrarLog("  DeviceToString: " + texto);
    return texto;
}

QString TZEDiDevice::GetParamsString()
{
    return DeviceToString(true);
}

void TZEDiDevice::AcharPortasSeriais(QStringList& lista, int maximo)
{
    RegistrarLog("AcharPortasSeriais(" + QString::number(maximo) + ")");
    TZEDiDeviceSerial::AcharPortasSeriais(lista, maximo);
}

void TZEDiDevice::ConsultarDispositivoUSB(int& tipoDispositivo, int& modelo)
{
    // Cleared before the test of the kind, so for other kinds of port modelo comes back 0 and
    // tipoDispositivo keeps the caller's value.
    modelo = 0;
    if (tipo_ != dtSerial && tipo_ != dtUSB)
        return;
    QString portaSerial;
    // Only a USB port moves to the serial name found; a port that is already serial keeps its own.
    // SetPorta refuses a different name while the device is active, so the query can throw then.
    if (usb_->ConsultarDispositivo(porta_, tipoDispositivo, modelo, portaSerial) && tipo_ == dtUSB &&
        !portaSerial.isEmpty())
        SetPorta(portaSerial);
}

void TZEDiDevice::Assign(const TZEDiDevice& origem)
{
    // Going through the setters logs the changes, checks the ranges and passes new values on to
    // the serial object, which plain copies of the fields would not do.
    SetBaud(origem.Baud());
    SetData(origem.Data());
    SetParity(origem.Parity());
    SetStop(origem.Stop());
    SetMaxBandwidth(origem.MaxBandwidth());
    SendBytesCount = origem.SendBytesCount;
    SendBytesInterval = origem.SendBytesInterval;
    SetHandShake(origem.HandShake());
    SetSoftFlow(origem.SoftFlow());
    SetHardFlow(origem.HardFlow());
    ProcessMessages = origem.ProcessMessages;
    // The callbacks are copied, but whatever they capture by pointer or reference is still the
    // same object, which must outlive this device's use of them too.
    OnStatus = origem.OnStatus;
    HookEnviaString = origem.HookEnviaString;
    HookLeString = origem.HookLeString;
    HookAtivar = origem.HookAtivar;
    HookDesativar = origem.HookDesativar;
}
