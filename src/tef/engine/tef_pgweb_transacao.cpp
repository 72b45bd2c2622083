// The PayGo Web library's transaction loop: each call of PW_iExecTransac ends the transaction or
// hands back the data it needs, which the binding obtains through the application's events or
// the library's PIN-pad functions, adds, and calls again.
#include "fiscal/dfe/validador.h"
#include "platform/sql/clock.h"
#include "tef/engine/tef_pgweb_api.h"
#include "tef/engine/tef_pgweb_nomes.h"

#include <QRegularExpression>
#include <cstring>
#include <vector>

namespace {

// Records the request buffer has room for: one more than the 10 offered to the library on each
// call. ExecutarTransacao also uses it as the ceiling for the count that comes back.
constexpr int kPedidosPGWeb = 11;
// Handed to Clock::pause between two polls, in the transaction loop and in the PIN-pad event loop,
// so that neither spins while the library answers PWRET_NOTHING.
constexpr int kEsperaPGWeb = 300;

using PwExecTransac = std::int16_t (*)(char*, std::int16_t*);
using PwIndice = std::int16_t (*)(std::uint16_t);
using PwSemArgumentoTransacao = std::int16_t (*)();
using PwTextoTransacao = std::int16_t (*)(const char*);
using PwEventLoop = std::int16_t (*)(char*, std::uint32_t);

QString SimNaoPGWeb(bool v)
{
    return v ? "True" : "False";
}

// Works on a copy, since remove() changes the string in place. "12.345/67" becomes "1234567".
QString ApenasDigitosPGWeb(const QString& texto)
{
    return QString(texto).remove(QRegularExpression("[^0-9]"));
}

// Recomputes the check digit over all characters but the last and compares it with that last one,
// so at least two characters are needed. The callers strip non-digits first.
bool ValidarModulo10PGWeb(const QString& numero)
{
    if (numero.size() < 2)
        return false;
    TZEDiCalcDigito calculo;
    calculo.CalculoPadrao();
    calculo.PesoFinal = 1;
    calculo.RegraDigito = rdModulo10;
    calculo.TextoDigitos = numero.left(numero.size() - 1);
    calculo.Calcular();
    return QString::number(calculo.DigitoResultado) == numero.right(1);
}

// DDMMYY with the century of `hoje`.
bool DataValidaPGWeb(const QString& ddmmaa, const QDate& hoje)
{
    if (ddmmaa.size() != 6)
        return false;
    // With `hoje` in 2025 the century is 2000, so "150330" is 15 March 2030 and "310230" fails
    // because February has no day 31. Dates in the past pass: only the calendar is checked.
    const int ano = hoje.year() / 100 * 100 + ddmmaa.mid(4, 2).toInt();
    return QDate(ano, ddmmaa.mid(2, 2).toInt(), ddmmaa.left(2).toInt()).isValid();
}

// Indexed directly by the value of the operation, so the order here must follow the enum's, and a
// new operation needs its name in the same place.
const char* const kNomesOperacaoPinPad[] = {
    "ppGetCard",     "ppGetPIN",     "ppGetData",          "ppGoOnChip", "ppFinishChip",
    "ppConfirmData", "ppGenericCMD", "ppDataConfirmation", "ppDisplay",  "ppGetUserData",
    "ppWaitEvent",   "ppRemoveCard", "ppGetPINBlock",      "ppTestKey",  "ppLerQRCode"};

// Indexed by the terminal's enum value, with the same demand on order.
const char* const kNomesTerminal[] = {"tmTodas", "tmOperador", "tmCliente"};

} // namespace

QString NomeOperacaoPinPad(TZEDiTEFPGWebAPIOperacaoPinPad operacao)
{
    return kNomesOperacaoPinPad[operacao];
}

// The identification is the first two bytes of the record, in the machine's byte order. It is
// copied out because a record inside a char buffer need not be aligned for a 16-bit read.
std::uint16_t PWGetDataPGWeb::Identificador() const
{
    std::uint16_t v = 0;
    std::memcpy(&v, bytes, 2);
    return v;
}

// Stops at the first NUL or at the field's width, whichever comes first, so a field filled to its
// last byte does not run on into the next one.
QString PWGetDataPGWeb::Texto(int deslocamento, int tamanho) const
{
    return QString::fromLatin1(bytes + deslocamento, int(qstrnlen(bytes + deslocamento, uint(tamanho))));
}

std::uint32_t PWGetDataPGWeb::Inteiro32(int deslocamento) const
{
    std::uint32_t v = 0;
    std::memcpy(&v, bytes + deslocamento, 4);
    return v;
}

// Turns the library's raw record into the field definition that OnObtemCampo receives. The numbers
// are byte offsets into the record; RegistrarPWGetData and PerguntarCartaoDigitado use the same
// ones, so a change of layout has to be made in all three.
TZEDiTEFPGWebAPIDefinicaoCampo ConverterDefinicaoCampoPGWeb(const PWGetDataPGWeb& p)
{
    TZEDiTEFPGWebAPIDefinicaoCampo c;
    c.Prompt = p.Prompt().trimmed();
    c.Mascara = p.Texto(11968, 41).trimmed();
    // Capped at the highest type the binding names, PWTYP_AlfaNumEsp: a byte of 9 is taken as 7.
    c.TiposEntrada = std::min<std::uint8_t>(p.Byte(12009), 7);
    c.TamanhoMinimo = p.Byte(12010);
    c.TamanhoMaximo = p.Byte(12011);
    c.ValorMinimo = p.Inteiro32(12012);
    c.ValorMaximo = p.Inteiro32(12016);
    c.OcultarDigitacao = p.Byte(12020) == 1;
    // A validation above 6 is unknown here and becomes 0, no check. This also keeps the library's
    // values apart from the 100 to 102 set below.
    c.Validacao = p.Byte(12021) > 6 ? 0 : p.Byte(12021);
    c.AceitaVazio = p.Byte(12022) == 1;
    c.ValorInicial = p.Texto(12023, 41).trimmed();
    c.TeclasAtalho = p.Byte(12064) == 1;
    c.MsgValidacao = p.Texto(12065, 84).trimmed();
    c.MsgConfirmacao = p.Texto(12149, 84).trimmed();
    c.MsgDadoMaior = p.Texto(12233, 84).trimmed();
    c.MsgDadoMenor = p.Texto(12317, 84).trimmed();
    c.TipoEntradaCodigoBarras = p.Byte(12494);
    c.OmitirAlerta = p.Byte(12495) == 1;
    // Some identifications get a validation code of the binding's own, which the application sees
    // in the field definition. ValidarDadoCapturadoPGWeb has no case for these codes; they land in
    // its default branch, where the numeric limits still hold for a numeric field such as the
    // number of installments.
    switch (p.Identificador()) {
    case PWINFO_INSTALLMENTS:
        c.Validacao = 102;
        break;
    case PWINFO_AUTHMNGTUSER:
    case PWINFO_AUTHTECHUSER: {
        const bool gerente = p.Identificador() == PWINFO_AUTHMNGTUSER;
        c.Validacao = gerente ? 100 : 101;
        c.TiposEntrada = PWTYP_AlfaNumEsp;
        // Hidden whatever the record says. PerguntarDigitado converts the record again to learn
        // this flag, so the password is hidden in its log line as well.
        c.OcultarDigitacao = true;
        if (c.Prompt.isEmpty())
            c.Prompt = gerente ? "INFORME A SENHA DO GERENTE" : "INFORME A SENHA TÉCNICA";
        break;
    }
    default:
        break;
    }
    return c;
}

// An empty return means the answer is accepted; otherwise the return is the text to show before
// asking again. `resposta` is in and out: the digit-based checks rewrite it, and the caller sends
// on the rewritten form.
QString ValidarDadoCapturadoPGWeb(QString& resposta, const TZEDiTEFPGWebAPIDefinicaoCampo& campo,
                                  const QDate& hoje)
{
    QString mensagem = campo.MsgValidacao.trimmed();
    bool valido = true;
    switch (campo.Validacao) {
    case PWVAL_Modulo10:
    case PWVAL_CPF_CNPJ:
    case PWVAL_MMAA:
    case PWVAL_DDMMAA:
        // Punctuation goes before the check, so "12/27" is checked, and later sent, as "1227".
        resposta = ApenasDigitosPGWeb(resposta);
        if (campo.Validacao == PWVAL_Modulo10)
            valido = ValidarModulo10PGWeb(resposta);
        else if (campo.Validacao == PWVAL_CPF_CNPJ)
            valido = ValidarCNPJouCPF(resposta).isEmpty();
        else if (campo.Validacao == PWVAL_MMAA)
            valido = resposta.size() == 4 && DataValidaPGWeb("01" + resposta, hoje);
        else
            valido = DataValidaPGWeb(resposta, hoje);
        break;
    default:
        if (campo.Validacao == PWVAL_NaoVazio && resposta.isEmpty())
            valido = false;
        // A limit of 0 means no limit. With limits 1 and 12, "13" gets the too-large text and "0"
        // the too-small one.
        if (valido && campo.TiposEntrada == PWTYP_Numerico) {
            bool ok = false;
            qint64 numero = resposta.toLongLong(&ok);
            // Text that is not a number counts as -1, which falls below a nonzero minimum but
            // passes when no minimum is set.
            if (!ok)
                numero = -1;
            if (campo.ValorMaximo != 0 && numero > qint64(campo.ValorMaximo)) {
                valido = false;
                mensagem = campo.MsgDadoMaior.trimmed();
            } else if (campo.ValorMinimo != 0 && numero < qint64(campo.ValorMinimo)) {
                valido = false;
                mensagem = campo.MsgDadoMenor.trimmed();
            }
        }
        break;
    }
    return valido ? QString() : mensagem;
}

// --- event callers

void TZEDiTEFPGWebAPI::ExibirMensagemTerminal(QString texto, TZEDiTEFPGWebAPITerminalMensagem terminal,
                                              int tempo)
{
    // Logged before the leading carriage return is dropped, so the log keeps the text as the
    // library gave it.
    EscreverLog("  OnExibeMensagem( " + TraduzirParaLogPGWeb(texto) + ", " + kNomesTerminal[terminal] + ", " +
                QString::number(tempo) + " )");
    // Just one leading carriage return is removed; line breaks further on belong to the layout and
    // stay.
    if (texto.startsWith('\r'))
        texto.remove(0, 1);
    if (OnExibeMensagem)
        OnExibeMensagem(texto, terminal, tempo);
}

void TZEDiTEFPGWebAPI::MostrarQRCode(const QString& texto)
{
    EscreverLog("  OnExibeQRCode( " + texto + " )");
    if (OnExibeQRCode)
        OnExibeQRCode(texto);
}

void TZEDiTEFPGWebAPI::ChamarOnAguardaPinPad(TZEDiTEFPGWebAPIOperacaoPinPad operacao, bool& cancelar)
{
    // Reset before the event, so a missing handler, or one that leaves the flag alone, means carry
    // on.
    cancelar = false;
    EscreverLog("  OnAguardaPinPad( " + NomeOperacaoPinPad(operacao) + " )");
    if (OnAguardaPinPad)
        OnAguardaPinPad(operacao, cancelar);
    EscreverLog("    Cancelado: " + SimNaoPGWeb(cancelar));
}

// --- the loop

bool TZEDiTEFPGWebAPI::ExecutarTransacao()
{
    EscreverLog("TZEDiTEFPGWebAPI.ExecutarTransacao");
    VerificarCarregada();
    // Both outlive a call and would carry over from the previous transaction: a leftover QR text
    // could keep an identical new one from being shown.
    ultimoQRCode_.clear();
    pinPadUsado_ = false;
    // Stands until the loop starts, so an error raised while preparing is reported as a
    // cancellation and not as success.
    std::int16_t resultado = PWRET_CANCEL;
    QString mensagemFinal;
    // Closes the transaction however the block below is left, by its end or by an exception. It
    // holds `resultado` by reference and so stores the final value. The library errors are caught
    // inside, because an exception leaving a destructor during unwinding would end the program.
    struct AoTerminar
    {
        TZEDiTEFPGWebAPI* api;
        std::int16_t& resultado;
        ~AoTerminar()
        {
            try {
                api->ObterDadosDaTransacao();
            } catch (const EZEDiTEFErro&) {
            }
            // The result goes in as the first line under identification 0, replacing a line the
            // library may have given for it: a cancelled transaction starts with "0=-2491". The
            // "=" in the prefix keeps lines such as "01=" out of the match.
            const QString prefixo = QString::number(PWINFO_RET) + "=";
            api->dados_.erase(std::remove_if(api->dados_.begin(), api->dados_.end(),
                                             [&](const QString& l) { return l.startsWith(prefixo); }),
                              api->dados_.end());
            api->dados_.prepend(prefixo + QString::number(resultado));
            try {
                api->SetEmTransacao(false);
            } catch (const EZEDiTEFErro&) {
                // Should the regular way of ending the state fail, the flag is lowered directly,
                // so the object does not stay in a transaction.
                api->emTransacao_ = false;
            }
        }
    };
    {
        // Declared before the try so that it is destroyed after the messages and the undo below,
        // when `resultado` has its final value.
        AoTerminar aoTerminar{this, resultado};
        try {
            if (const QString processo = LerResultado(PWINFO_PROCESSMSG).trimmed(); !processo.isEmpty())
                ExibirMensagemTerminal(processo, tmCliente, -1);
            std::vector<char> pedidos(std::size_t(kPedidosPGWeb) * PWGetDataPGWeb::Tamanho, 0);
            const auto execTransac = biblioteca_->Funcao<PwExecTransac>("PW_iExecTransac");
            // PWRET_OK plays two parts here. Coming from ObterDados it means the data was added
            // and the library must be called again; coming from PW_iExecTransac itself it means
            // the transaction is complete, and the break leaves the loop.
            resultado = PWRET_OK;
            while (resultado == PWRET_OK || resultado == PWRET_NOTHING || resultado == PWRET_MOREDATA) {
                // In and out: the room offered going in, the number of requests coming back. It
                // must be set again on each pass, or the last answer would become the next offer.
                std::int16_t quantidade = 10;
                EscreverLog("PW_iExecTransac()");
                const std::int16_t r = execTransac(pedidos.data(), &quantidade);
                EscreverLog("  " + NomePWRET(r) + ", NumParams: " + QString::number(quantidade));
                if (r == PWRET_MOREDATA) {
                    // The count is kept within the buffer, since ObterDados walks the records by
                    // it. A result other than PWRET_OK, such as a cancelled menu, ends the loop
                    // without another library call.
                    resultado = ObterDados(pedidos.data(), std::clamp<int>(quantidade, 0, kPedidosPGWeb));
                } else if (r == PWRET_NOTHING) {
                    resultado = r;
                    Clock::pause(kEsperaPGWeb);
                } else {
                    resultado = r;
                    break;
                }
            }
            switch (resultado) {
            case PWRET_OK:
                break;
            case PWRET_NOMANDATORY:
                mensagemFinal = "Parâmetros obrigatórios não informados";
                break;
            case PWRET_DLLNOTINIT:
                mensagemFinal = "Biblioteca PGWebLib não foi inicializada";
                break;
            case PWRET_NOTINST:
                mensagemFinal = "É necessário efetuar uma transação de Instalação";
                break;
            case PWRET_TRNNOTINIT:
                mensagemFinal = "Não foi iniciada uma Transação";
                break;
            case PWRET_CANCEL:
                mensagemFinal = LerResultado(PWINFO_CNCDSPMSG);
                break;
            default:
                mensagemFinal = LerMensagemResultado();
                break;
            }
        } catch (const EZEDiTEFErro& e) {
            // An exception from ObterDados skips the assignment to `resultado`, which therefore
            // still holds the value of an earlier step, often PWRET_OK. The correction after the
            // undo below deals with that.
            mensagemFinal = e.Mensagem();
        }
        // The QR code leaves the display also when the capture broke off.
        if (!ultimoQRCode_.isEmpty()) {
            ultimoQRCode_.clear();
            MostrarQRCode({});
        }
        // A final message that is not blank marks the transaction as failed: it is shown, the
        // PIN-pad gets its own text if the library has one, and the transaction is undone. This
        // part is outside the try, so an error here leaves the method, with AoTerminar still doing
        // its work.
        if (!mensagemFinal.trimmed().isEmpty()) {
            ExibirMensagemTerminal(mensagemFinal, tmOperador, 5000);
            if (const QString pinpad = LerResultado(PWINFO_CNCPPMSG).trimmed(); !pinpad.isEmpty()) {
                EscreverLog("xPW_iPPDisplay( " + pinpad + " )");
                const std::int16_t r =
                    biblioteca_->Funcao<PwTextoTransacao>("PW_iPPDisplay")(pinpad.toLatin1().constData());
                EscreverLog("  " + NomePWRET(r));
            }
            EstornarTransacaoEmAndamento();
            // Reached when an exception broke off the capture after a good step. Without this the
            // method would return true for a transaction it has just undone.
            if (resultado == PWRET_OK)
                resultado = PWRET_INVCALL;
        }
    }
    // Runs after AoTerminar, with the results already gathered and the transaction ended. The
    // method still returns false: resolving the pending transaction does not complete this one.
    if (resultado == PWRET_FROMHOSTPENDTRN)
        ResolverTransacaoPendente();
    return resultado == PWRET_OK;
}

// Serves the requests in the order given and stops at the first that does not end in PWRET_OK;
// that code goes back to the loop in ExecutarTransacao, which ends on it.
std::int16_t TZEDiTEFPGWebAPI::ObterDados(char* dados, int quantidade)
{
    EscreverLog("TZEDiTEFPGWebAPI.ObterDados( " + QString::number(quantidade) + " )");
    std::int16_t r = PWRET_OK;
    for (int i = 0; i < quantidade && r == PWRET_OK; ++i) {
        // A view into the shared buffer, not a copy: record 2 starts at 2 * Tamanho. The index `i`
        // must stay the record's position, as the PIN-pad functions are given it to find their
        // request.
        const PWGetDataPGWeb pedido{dados + std::size_t(i) * PWGetDataPGWeb::Tamanho};
        RegistrarPWGetData(pedido, i);
        // What the binding already knows is added without a message or a question to the operator.
        if (PreencherAutomaticamente(pedido))
            continue;
        if (const QString previa = pedido.Texto(12410, 84).trimmed(); !previa.isEmpty())
            ExibirMensagemTerminal(previa, tmOperador, 5000);
        // A count of 0 still means one capture; 2 repeats the same question, unless the first one
        // fails.
        const int capturas = std::max<int>(1, pedido.Byte(12409));
        for (int passo = 1; passo <= capturas && r == PWRET_OK; ++passo) {
            const std::uint8_t tipo = pedido.TipoDeDado();
            EscreverLog("   Loop:" + QString::number(passo) + ", TipoDeDado:" + NomePWDAT(tipo));
            switch (tipo) {
            case 0:
                break;
            case PWDAT_MENU:
                r = PerguntarMenu(pedido);
                break;
            case PWDAT_TYPED:
            case PWDAT_USERAUTH:
                r = PerguntarDigitado(pedido);
                break;
            case PWDAT_CARDINF:
                r = PerguntarCartao(pedido, i);
                break;
            case PWDAT_PPENTRY:
                r = OperarPinPad(i, ppGetData);
                break;
            case PWDAT_PPENCPIN:
                r = OperarPinPad(i, ppGetPIN);
                break;
            case PWDAT_CARDOFF:
                r = OperarPinPad(i, ppGoOnChip);
                break;
            case PWDAT_CARDONL:
                r = OperarPinPad(i, ppFinishChip);
                break;
            case PWDAT_PPCONF:
                r = OperarPinPad(i, ppConfirmData);
                break;
            case PWDAT_BARCODE:
                r = PerguntarCodigoDeBarras(pedido);
                break;
            case PWDAT_PPREMCRD:
                if (pinPadUsado_) {
                    ExibirMensagemTerminal("REMOVER O CARTAO", tmTodas, -1);
                    pinPadUsado_ = false;
                }
                r = OperarPinPad(i, ppRemoveCard);
                break;
            case PWDAT_PPGENCMD:
                r = OperarPinPad(i, ppGenericCMD);
                break;
            case PWDAT_PPDATAPOSCNF:
                r = OperarPinPad(i, ppDataConfirmation);
                break;
            case PWDAT_DSPCHECKOUT:
                r = ExibirCheckOut(pedido);
                break;
            case PWDAT_TSTKEY:
                r = OperarPinPad(i, ppTestKey);
                break;
            case PWDAT_DSPQRCODE:
                // The library can ask for the display again while the customer is paying, so the
                // event is raised just when the text differs from the last one shown.
                if (const QString qr = LerResultado(PWINFO_AUTHPOSQRCODE); qr != ultimoQRCode_) {
                    ultimoQRCode_ = qr;
                    MostrarQRCode(qr);
                }
                r = ExibirCheckOut(pedido);
                break;
            default:
                LevantarErro(QString("Não sei tratar Tipo de Dado: %1").arg(tipo));
            }
        }
    }
    return r;
}

void TZEDiTEFPGWebAPI::RegistrarPWGetData(const PWGetDataPGWeb& p, int indice) const
{
    EscreverLog(" PW_GetData: " + QString::number(indice));
    auto linha = [this](const char* nome, const QString& valor) {
        EscreverLog(QString("  ") + nome + ": " + TraduzirParaLogPGWeb(valor));
    };
    auto numero = [&](const char* nome, long long v) { linha(nome, QString::number(v)); };
    linha("wIdentificador", NomePWINFO(p.Identificador()));
    linha("bTipoDeDado", NomePWDAT(p.TipoDeDado()));
    linha("szPrompt", p.Prompt());
    // The count byte is logged as it came, while the loop below goes by NumOpcoesMenu().
    numero("bNumOpcoesMenu", p.Byte(87));
    for (int i = 0; i < p.NumOpcoesMenu(); ++i) {
        EscreverLog("  vszTextoMenu_" + QString::number(i) + ": " + TraduzirParaLogPGWeb(p.TextoMenu(i)));
        EscreverLog("  vszValorMenu_" + QString::number(i) + ": " + TraduzirParaLogPGWeb(p.ValorMenu(i)));
    }
    linha("szMascaraDeCaptura", p.Texto(11968, 41));
    linha("bTiposEntradaPermitidos", NomePWTYP(p.Byte(12009)));
    numero("bTamanhoMinimo", p.Byte(12010));
    numero("bTamanhoMaximo", p.Byte(12011));
    numero("ulValorMinimo", p.Inteiro32(12012));
    numero("ulValorMaximo", p.Inteiro32(12016));
    numero("bOcultarDadosDigitados", p.Byte(12020));
    linha("bValidacaoDado", NomePWVAL(p.Byte(12021)));
    numero("bAceitaNulo", p.Byte(12022));
    // The initial value of a card field or of a hidden one may carry card data or a secret.
    linha("szValorInicial", p.Byte(12020) == 1 ? MascararCapturaPGWeb(p.Texto(12023, 41))
                                               : MascararValorPGWeb(p.Identificador(), p.Texto(12023, 41)));
    numero("bTeclasDeAtalho", p.Byte(12064));
    linha("szMsgValidacao", p.Texto(12065, 84));
    linha("szMsgConfirmacao", p.Texto(12149, 84));
    linha("szMsgDadoMaior", p.Texto(12233, 84));
    linha("szMsgDadoMenor", p.Texto(12317, 84));
    numero("bCapturarDataVencCartao", p.Byte(12401));
    numero("ulTipoEntradaCartao", p.Inteiro32(12404));
    numero("bItemInicial", p.Byte(12408));
    numero("bNumeroCapturas", p.Byte(12409));
    linha("szMsgPrevia", p.Texto(12410, 84));
    numero("bTipoEntradaCodigoBarras", p.Byte(12494));
    numero("bOmiteMsgAlerta", p.Byte(12495));
    numero("bIniciaPelaEsquerda", p.Byte(12496));
    numero("bNotificarCancelamento", p.Byte(12497));
    numero("bAlinhaPelaDireita", p.Byte(12498));
}

bool TZEDiTEFPGWebAPI::PreencherAutomaticamente(const PWGetDataPGWeb& pedido)
{
    const std::uint8_t tipo = pedido.TipoDeDado();
    // Other types need the PIN-pad, a reader or the display, and a configured value cannot stand
    // in for them.
    if (tipo != PWDAT_MENU && tipo != PWDAT_TYPED && tipo != PWDAT_USERAUTH)
        return false;
    QString valor;
    switch (pedido.Identificador()) {
    case PWINFO_POSID:
        valor = pontoCaptura_;
        break;
    case PWINFO_MERCHCNPJCPF:
        valor = ApenasDigitosPGWeb(cnpj_);
        break;
    case PWINFO_USINGPINPAD:
        // A negative port means no PIN-pad: -1 answers "0", while 3 answers "1" here and "3" to
        // the question for the port.
        valor = PortaPinPad >= 0 ? "1" : "0";
        break;
    case PWINFO_PPCOMMPORT:
        valor = QString::number(PortaPinPad);
        break;
    default:
        break;
    }
    // Nothing configured, or an identification not listed above: the question goes to the
    // operator.
    if (valor.isEmpty())
        return false;
    EscreverLog("  ParametrosAdicionais");
    // Where the library offers a menu, the configured value must be one of its option values. A
    // mismatch raises an error and does not fall back to asking, so a wrong setting shows up at
    // once.
    if (pedido.NumOpcoesMenu() > 0) {
        bool achou = false;
        for (int i = 0; i < pedido.NumOpcoesMenu(); ++i)
            achou = achou || pedido.ValorMenu(i) == valor;
        if (!achou)
            LevantarErro(QString("ParametrosAdicionais: Valor %1 é inválido para %2")
                             .arg(valor, NomePWINFO(pedido.Identificador())));
    }
    IncluirParametro(pedido.Identificador(), valor);
    return true;
}

std::int16_t TZEDiTEFPGWebAPI::PerguntarMenu(const PWGetDataPGWeb& pedido)
{
    QStringList opcoes;
    // The shortcut numbers start at 1 but `item` starts at 0: "1 - " stands before option 0.
    const bool atalho = pedido.Byte(12064) == 1;
    for (int i = 0; i < pedido.NumOpcoesMenu(); ++i)
        opcoes << (atalho ? QString::number(i + 1) + " - " : QString()) + pedido.TextoMenu(i).trimmed();
    // The record's initial item goes in as the preselection, and a handler that leaves it alone
    // thereby chooses it.
    int item = pedido.Byte(12408);
    bool cancelado = false;
    EscreverLog("  OnExibeMenu( " + pedido.Prompt() + " )");
    OnExibeMenu(pedido.Prompt().trimmed(), opcoes, item, cancelado);
    EscreverLog("    Resposta: " + QString::number(item) + ", Cancelado: " + SimNaoPGWeb(cancelado));
    // An index outside the list counts as a cancellation, so a menu without options ends that way
    // too. What is sent is the option's value, not the label shown.
    if (cancelado || item < 0 || item >= opcoes.size())
        return PWRET_CANCEL;
    IncluirParametro(pedido.Identificador(), pedido.ValorMenu(item));
    return PWRET_OK;
}

// Asks until the answer is accepted or the operator cancels; false means cancelled. After a
// refusal the handler gets the refused answer back in `resposta`, so the operator can correct it.
bool TZEDiTEFPGWebAPI::PerguntarCampo(const PWGetDataPGWeb& pedido, QString& resposta)
{
    TZEDiTEFPGWebAPIDefinicaoCampo campo = ConverterDefinicaoCampoPGWeb(pedido);
    resposta = campo.ValorInicial;
    QString primeira;
    bool primeiraDigitada = false;
    bool validado = false, cancelado = false;
    while (true) {
        EscreverLog("  OnObtemCampo");
        OnObtemCampo(campo, resposta, validado, cancelado);
        EscreverLog("    Resposta: " +
                    (campo.OcultarDigitacao ? QString(resposta.size(), '*')
                                            : MascararValorPGWeb(pedido.Identificador(), resposta)) +
                    ", Valido: " + SimNaoPGWeb(validado) + ", Cancelado: " + SimNaoPGWeb(cancelado));
        // A handler that sets `validado` has done the checking itself: its answer is taken as it
        // is, without trimming, the checks below or the second typing.
        if (validado || cancelado)
            break;
        resposta = resposta.trimmed();
        QString erro;
        if (campo.Validacao == PWVAL_DuplaDigitacao) {
            if (!primeiraDigitada) {
                primeira = resposta;
                // A flag of its own, because an empty first answer could not be told from no
                // answer yet.
                primeiraDigitada = true;
                campo.Prompt = pedido.Texto(12149, 84).trimmed();
                resposta = campo.ValorInicial;
                continue;
            }
            // The first typing is kept after a mismatch: with "1234" and then "1243", the next
            // answer is again compared with "1234".
            if (resposta != primeira)
                erro = campo.MsgValidacao;
        } else {
            erro = ValidarDadoCapturadoPGWeb(resposta, campo, QDate::currentDate());
        }
        if (erro.isEmpty())
            break;
        // Suppressing the alert hides just the message; the question is still asked again.
        if (!campo.OmitirAlerta)
            ExibirMensagemTerminal(erro, tmOperador, 5000);
    }
    return !cancelado;
}

std::int16_t TZEDiTEFPGWebAPI::PerguntarDigitado(const PWGetDataPGWeb& pedido)
{
    QString resposta;
    if (!PerguntarCampo(pedido, resposta))
        return PWRET_CANCEL;
    // Digits only, the same form PreencherAutomaticamente sends.
    if (pedido.Identificador() == PWINFO_MERCHCNPJCPF)
        resposta = ApenasDigitosPGWeb(resposta);
    // A field typed hidden (a card's security code, a password) stays hidden in the log too.
    IncluirParametro(pedido.Identificador(), resposta, ConverterDefinicaoCampoPGWeb(pedido).OcultarDigitacao);
    return PWRET_OK;
}

std::int16_t TZEDiTEFPGWebAPI::PerguntarCodigoDeBarras(const PWGetDataPGWeb& pedido)
{
    QString resposta;
    if (!PerguntarCampo(pedido, resposta))
        return PWRET_CANCEL;
    // The answer goes under the bar code's own identification, whatever the record carries,
    // followed by the entry mode taken from the record.
    IncluirParametro(PWINFO_BARCODE, resposta);
    IncluirParametro(PWINFO_BARCODENTMODE, QString::number(pedido.Byte(12494)));
    return PWRET_OK;
}

std::int16_t TZEDiTEFPGWebAPI::PerguntarCartao(const PWGetDataPGWeb& pedido, int indice)
{
    // 1 goes straight to typing. Otherwise the reader is tried, and a fallback leads to typing
    // even with 2. A cancelled reading leads there only with a value other than 2 and the
    // application's option set: with 3 and the option on the operator may type, with 2 the
    // cancellation stands.
    const std::uint32_t entrada = pedido.Inteiro32(12404);
    if (entrada == 1)
        return PerguntarCartaoDigitado(pedido);
    const std::int16_t r = OperarPinPad(indice, ppGetCard);
    if (r == PWRET_FALLBACK ||
        (entrada != 2 && r == PWRET_CANCEL && PerguntarCartaoDigitadoAposCancelarLeitura))
        return PerguntarCartaoDigitado(pedido);
    return r;
}

std::int16_t TZEDiTEFPGWebAPI::PerguntarCartaoDigitado(const PWGetDataPGWeb& pedido)
{
    // The record is changed below, so the work is done on a copy and the library's buffer stays as
    // it was. `cartao` is a view of that copy: each later change to `copia` is seen through it.
    std::vector<char> copia(pedido.bytes, pedido.bytes + PWGetDataPGWeb::Tamanho);
    if (copia[12009] == 0)
        copia[12009] = char(PWTYP_Numerico);
    // Asked under the card number's identification, so the typed number is masked in the log.
    const std::uint16_t numeroCartao = PWINFO_CARDFULLPAN;
    std::memcpy(copia.data(), &numeroCartao, 2);
    const PWGetDataPGWeb cartao{copia.data()};
    QString resposta;
    if (!PerguntarCampo(cartao, resposta))
        return PWRET_CANCEL;
    IncluirParametro(PWINFO_CARDFULLPAN, resposta);
    // Zero asks for the expiry date as well; another value ends with the number alone.
    if (pedido.Byte(12401) == 0) {
        auto escrever = [&copia](int deslocamento, int tamanho, const char* texto) {
            std::memset(copia.data() + deslocamento, 0, std::size_t(tamanho));
            // Copies at most one character less than the width into a field just zeroed, so a
            // terminator remains.
            std::strncpy(copia.data() + deslocamento, texto, std::size_t(tamanho - 1));
        };
        escrever(3, 84, "VENCIMENTO CARTAO");
        escrever(11968, 41, "@@/@@");
        // The expiry fills the mask's four places: the card number's lengths (13 to 19 digits)
        // would refuse every expiry the operator types.
        copia[12010] = 4;
        copia[12011] = 4;
        // This check strips the slash and wants four digits. It does not read the numeric limits,
        // so those left over from the card number do no harm.
        copia[12021] = char(PWVAL_MMAA);
        // PerguntarCampo starts from the initial value, and the card number's must not turn up in
        // the expiry field.
        escrever(12023, 41, "");
        const std::uint16_t vencimento = PWINFO_CARDEXPDATE;
        std::memcpy(copia.data(), &vencimento, 2);
        if (!PerguntarCampo(cartao, resposta))
            return PWRET_CANCEL;
        IncluirParametro(PWINFO_CARDEXPDATE, resposta);
    }
    return PWRET_OK;
}

std::int16_t TZEDiTEFPGWebAPI::ExibirCheckOut(const PWGetDataPGWeb& pedido)
{
    if (const QString prompt = pedido.Prompt().trimmed(); !prompt.isEmpty())
        ExibirMensagemTerminal(prompt, tmCliente, -1);
    bool cancelar = false;
    ChamarOnAguardaPinPad(ppLerQRCode, cancelar);
    if (cancelar)
        return CancelarNoPinPad();
    // The empty value serves as the acknowledgement: the operator did not cancel, and the loop
    // calls the library again.
    IncluirParametro(pedido.Identificador(), {});
    return PWRET_OK;
}

// Starts one PIN-pad operation and, if the library accepts it, waits for its outcome. The return
// is PWRET_OK, a cancellation, a timeout or a fallback, or the code CancelarNoPinPad gives; other
// codes raise an error.
std::int16_t TZEDiTEFPGWebAPI::OperarPinPad(int indice, TZEDiTEFPGWebAPIOperacaoPinPad operacao)
{
    pinPadUsado_ = true;
    std::int16_t r = PWRET_CANCEL;
    static const std::pair<TZEDiTEFPGWebAPIOperacaoPinPad, const char*> funcoes[] = {
        {ppGetCard, "PW_iPPGetCard"},       {ppGetPIN, "PW_iPPGetPIN"},
        {ppGetData, "PW_iPPGetData"},       {ppGoOnChip, "PW_iPPGoOnChip"},
        {ppFinishChip, "PW_iPPFinishChip"}, {ppConfirmData, "PW_iPPConfirmData"},
        {ppGenericCMD, "PW_iPPGenericCMD"}, {ppDataConfirmation, "PW_iPPDataConfirmation"},
        {ppTestKey, "PW_iPPTestKey"}};
    // Tells an operation missing from the table, which is an error, from a listed one whose entry
    // the library lacks, which leaves `r` as a cancellation.
    bool conhecida = false;
    for (const auto& [op, nome] : funcoes) {
        if (op != operacao)
            continue;
        conhecida = true;
        if (const auto f = biblioteca_->Funcao<PwIndice>(nome)) {
            EscreverLog(QString(nome) + "( " + QString::number(indice) + " )");
            r = f(std::uint16_t(indice));
            EscreverLog("  " + NomePWRET(r));
        }
    }
    // Kept out of the table because its entry takes no index.
    if (operacao == ppRemoveCard) {
        conhecida = true;
        EscreverLog("PW_iPPRemoveCard");
        r = biblioteca_->Funcao<PwSemArgumentoTransacao>("PW_iPPRemoveCard")();
        EscreverLog("  " + NomePWRET(r));
    }
    if (!conhecida)
        LevantarErro("Parâmetros obrigatórios não informados");
    // The cases without a break rely on LevantarErro not returning.
    switch (r) {
    case PWRET_INVPARAM:
        LevantarErro("O valor de uiIndex informado não corresponde a uma captura de dados deste tipo.");
    case PWRET_DLLNOTINIT:
        LevantarErro("Biblioteca PGWebLib não foi inicializada");
    case PWRET_OK:
        // PWRET_OK here means just that the operation has begun; its outcome comes from the event
        // loop.
        return AguardarPinPad(operacao);
    case PWRET_CANCEL:
        // Also what an entry the library does not export leaves.
        return r;
    default:
        LevantarErroResultado(r);
    }
}

std::int16_t TZEDiTEFPGWebAPI::AguardarPinPad(TZEDiTEFPGWebAPIOperacaoPinPad operacao)
{
    const auto eventLoop = biblioteca_->Funcao<PwEventLoop>("PW_iPPEventLoop");
    std::vector<char> tela(512);
    bool cancelar = false;
    while (!cancelar) {
        // Cleared on each pass, so a text from an earlier event cannot be taken for a new one.
        std::fill(tela.begin(), tela.end(), 0);
        EscreverLog("PW_iPPEventLoop");
        const std::int16_t r = eventLoop(tela.data(), std::uint32_t(tela.size()));
        EscreverLog("  " + NomePWRET(r));
        switch (r) {
        case PWRET_OK:
        case PWRET_CANCEL:
        case PWRET_TIMEOUT:
        case PWRET_FALLBACK:
            // The operation's outcome, left to the callers: PerguntarCartao turns a fallback into
            // typing, while a timeout passes through ObterDados and ends the transaction with the
            // library's own message.
            return r;
        case PWRET_DISPLAY:
            ExibirMensagemTerminal(QString::fromLatin1(tela.data()), tmTodas, -1);
            break;
        case PWRET_NOTHING:
            Clock::pause(kEsperaPGWeb);
            break;
        case PWRET_INVCALL:
            LevantarErro("Não há captura de dados no PIN-pad em curso.");
        case PWRET_DLLNOTINIT:
            LevantarErro("Biblioteca PGWebLib não foi inicializada");
        case PWRET_PPCOMERR:
            LevantarErro("Falha na comunicação com o PIN-pad.");
        default:
            LevantarErroResultado(r);
        }
        // Reached after a display text or an idle pause, which gives the application a chance to
        // cancel on each pass that has no outcome yet.
        ChamarOnAguardaPinPad(operacao, cancelar);
    }
    // Reached only when the application cancelled.
    return CancelarNoPinPad();
}
