#include "tef/engine/tef_vespague.h"

#include "platform/sql/clock.h"
#include "tef/engine/tef_componente.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <arpa/inet.h>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The client's error codes are the socket codes of its own platform: the gateway acts on them.
constexpr int ErroReset = 10054;
constexpr int ErroNaoConectado = 10057;
constexpr int ErroTempo = 10060;
constexpr int ErroRecusado = 10061;

// Maps errno to the codes above. Transmitir reconnects on ErroReset and ErroNaoConectado, and
// Inicializar starts the client program on ErroRecusado, so moving a case to another group changes
// what the gateway does next.
int CodigoErroSocket(int erro)
{
    switch (erro) {
    case 0:
        return 0;
    case ECONNRESET:
        return ErroReset;
    case ENOTCONN:
    case EPIPE:
    case EBADF:
        return ErroNaoConectado;
    case ETIMEDOUT:
        return ErroTempo;
    case ECONNREFUSED:
        return ErroRecusado;
    default:
        // Passed through unmapped, which is why TextoErroSocket can hand its default case to
        // strerror.
        return erro;
    }
}

QString TextoErroSocket(int codigo)
{
    switch (codigo) {
    case 0:
        return "OK";
    case ErroReset:
        return "Conexão reiniciada pelo outro lado";
    case ErroNaoConectado:
        return "Socket não conectado";
    case ErroTempo:
        return "Tempo esgotado";
    case ErroRecusado:
        return "Conexão recusada";
    default:
        return QString::fromLocal8Bit(std::strerror(codigo));
    }
}

QString Aspas(const QString& texto)
{
    return "\"" + texto + "\"";
}

// Reads yyyy-mm-dd or dd/mm/yyyy by position, with the time located by its first colon. In
// "25/12/2023 14:30:05" the colon is at 13, so the hour starts at 11, the minute at 14 and the
// second at 17. Without a time the result is midnight; with an invalid or missing date it is a
// null QDateTime.
QDateTime DataHoraVeSPague(const QString& texto)
{
    QDate data;
    if (texto.contains('-'))
        data = QDate(texto.mid(0, 4).toInt(), texto.mid(5, 2).toInt(), texto.mid(8, 2).toInt());
    else if (texto.contains('/'))
        data = QDate(texto.mid(6, 4).toInt(), texto.mid(3, 2).toInt(), texto.mid(0, 2).toInt());
    QTime hora(0, 0);
    const int p = int(texto.indexOf(':'));
    if (p >= 2)
        hora = QTime(texto.mid(p - 2, 2).toInt(), texto.mid(p + 1, 2).toInt(), texto.mid(p + 4, 2).toInt(),
                     texto.mid(p + 7, 3).toInt());
    if (!data.isValid() || !hora.isValid())
        return {};
    return QDateTime(data, hora);
}

// Takes a decimal comma or point. Text that is not one finite number gives 0, and that includes a
// value with a thousands separator: "1.234,56" becomes "1.234.56", which does not parse.
double NumeroVeSPague(const QString& texto)
{
    QString t = texto.trimmed();
    t.replace(',', '.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0;
}

} // namespace

// --- the message

void TZEDiTEFDVeSPagueCmd::Limpar()
{
    // Also resets Coleta, which decides the name of the sequence field. Whoever builds a
    // collection message must therefore set Coleta after this call and before DefinirSequencial.
    // SequencialInicial is left as it was.
    linhas_.clear();
    sequencial_ = 0;
    Coleta = false;
}

void TZEDiTEFDVeSPagueCmd::DefinirValor(const QString& nome, const QString& texto)
{
    // The equals sign is part of the match, so setting "transacao" does not touch
    // "transacao_valor". An existing line is replaced in its place, which keeps the order of the
    // message and one line per name.
    const QString prefixo = nome + "=";
    for (int i = 0; i < linhas_.size(); ++i)
        if (linhas_.at(i).startsWith(prefixo)) {
            linhas_[i] = prefixo + Aspas(texto);
            return;
        }
    linhas_ << prefixo + Aspas(texto);
}

QString TZEDiTEFDVeSPagueCmd::ValorBruto(const QString& nome) const
{
    // The first line with the name wins, in whatever case the client wrote it. The result still
    // has its quotes and escapes, which ValorLista needs to find the item borders.
    const QString prefixo = nome + "=";
    for (const QString& l : linhas_)
        if (l.startsWith(prefixo, Qt::CaseInsensitive))
            return l.mid(prefixo.size());
    return {};
}

// Turns \xHH into the character with that code: \x0A becomes a line feed. A sequence that is cut
// short or has no valid hex digits is copied as it stands.
QString TZEDiTEFDVeSPagueCmd::Desescapar(const QString& texto)
{
    QString saida;
    for (int i = 0; i < texto.size(); ++i) {
        if (texto.at(i) == '\\' && i + 3 < texto.size() + 0 && texto.at(i + 1) == 'x') {
            bool ok = false;
            const int c = texto.mid(i + 2, 2).toInt(&ok, 16);
            if (ok) {
                saida += QChar(c);
                // Three here and one from the loop skip the four characters of the escape.
                i += 3;
                continue;
            }
        }
        saida += texto.at(i);
    }
    return saida;
}

QString TZEDiTEFDVeSPagueCmd::Valor(const QString& nome) const
{
    // The quotes come off before the escapes are decoded, so a quote that belongs to the value,
    // written as \x22 at its edge, is kept.
    QString v = ValorBruto(nome).trimmed();
    if (v.startsWith('"'))
        v.remove(0, 1);
    if (v.endsWith('"'))
        v.chop(1);
    return Desescapar(v);
}

qint64 TZEDiTEFDVeSPagueCmd::ValorInteiro(const QString& nome) const
{
    bool ok = false;
    const qint64 n = Valor(nome).toLongLong(&ok);
    // A missing field and one that is not a number both read as 0. Sequencial and Interpretar rely
    // on this to mean "no number given".
    return ok ? n : 0;
}

QStringList TZEDiTEFDVeSPagueCmd::ValorLista(const QString& nome) const
{
    QStringList itens;
    // Splitting at the whole quote-semicolon-quote group keeps a semicolon inside an item.
    // "Sim";"Não" splits into "Sim and Não", and the quotes left at the ends are removed below.
    for (QString item : ValorBruto(nome).trimmed().split("\";\"")) {
        if (item.startsWith('"'))
            item.remove(0, 1);
        if (item.endsWith('"'))
            item.chop(1);
        itens << Desescapar(item);
    }
    // Splitting an empty text yields one empty item. It is dropped because ColetarDados tells a
    // typed field from a menu by whether the list of options is empty.
    if (itens.size() == 1 && itens.first().isEmpty())
        itens.clear();
    return itens;
}

int TZEDiTEFDVeSPagueCmd::Sequencial() const
{
    // Read from the lines once and then cached, with 0 meaning not read yet. The field depends on
    // Coleta, so Coleta has to be right before the first call.
    if (sequencial_ == 0)
        sequencial_ = int(ValorInteiro(Coleta ? "automacao_coleta_sequencial" : "sequencial"));
    return sequencial_;
}

void TZEDiTEFDVeSPagueCmd::DefinirSequencial(int s)
{
    DefinirValorInteiro(Coleta ? "automacao_coleta_sequencial" : "sequencial", s);
    sequencial_ = s;
    // Remembers the numbers of service messages and leaves out those of collection steps.
    // VerificarRetorno goes back to this number when the client answers 9.
    if (!Coleta)
        SequencialInicial = s;
}

void TZEDiTEFDVeSPagueCmd::NovoServico(const QString& nome)
{
    // Taken before Limpar, which would lose it: after message 41 the new service goes out as 42.
    // The return code starts at 1, and CNF and NCN replace both it and the number afterwards.
    const int seq = Sequencial();
    Limpar();
    Coleta = false;
    DefinirSequencial(seq + 1);
    DefinirRetorno(1);
    DefinirValor("servico", nome);
}

QString TZEDiTEFDVeSPagueCmd::Texto() const
{
    QString texto;
    for (const QString& l : linhas_)
        texto += l + "\r\n";
    // Values are held escaped or plain; decoding the whole text at the end puts the real
    // characters on the wire.
    return Desescapar(texto);
}

// Splits a received text into its lines although values may contain line breaks themselves. A
// break directly after a closing quote ends an entry, and the others belong to the value: a
// receipt of many lines stays one entry.
void TZEDiTEFDVeSPagueCmd::Interpretar(const QString& entrada)
{
    QString t = entrada;
    t.replace("\r\n", "\n");
    // A value that begins with a line break has its opening quote right before it. Escaping that
    // break first keeps the next replacement from taking the opening quote for a closing one.
    t.replace("=\"\n", "=\"\\x0A");
    t.replace("\"\n", "\"[LineBreak]");
    // The entry ends are held as a marker during the conversion and become CR LF again after it,
    // so the split below sees the entry ends and not the breaks inside values.
    QString escapado = TZEDiTEFInformacao::DeBinario(t);
    escapado.replace("[LineBreak]", "\r\n");
    linhas_.clear();
    sequencial_ = 0;
    for (const QString& l : escapado.split("\r\n", Qt::SkipEmptyParts))
        if (l.contains('='))
            linhas_ << l;
    // A collection number above zero is what marks the message as a question to the operator. It
    // is read by its full name because Sequencial would choose the field by the very flag being
    // set here.
    Coleta = ValorInteiro("automacao_coleta_sequencial") > 0;
}

// --- the answer

void TZEDiTEFDRespVeSPague::ConteudoToProperty()
{
    // Reads two kinds of line: the client's own names, in any case, and the numbered lines that
    // ExecutarTransacao wrote. The latter match none of the names and end in the last two
    // branches.
    QStringList valoresParcela, vencimentosParcela;
    bool temValores = false, temVencimentos = false;
    // The amount is derived from the lines alone: 899-103 adds to it, so a copy derived again
    // (a pending card, its backup) would otherwise count the transaction twice when the client's
    // answer carries no "transacao_valor".
    ValorTotal = 0;
    ImagemComprovante1aVia.clear();
    ImagemComprovante2aVia.clear();
    for (int i = 0; i < Conteudo.Count(); ++i) {
        const TZEDiTEFLinha linha = Conteudo.Linha(i);
        const QString bruto = Conteudo.Linhas().at(i);
        const int p = int(bruto.indexOf(" = "));
        const QString nome = p > 0 ? bruto.left(p).toLower() : QString();
        const QString valorBruto = p > 0 ? bruto.mid(p + 3) : QString();
        const QString valor = TZEDiTEFDVeSPagueCmd::Desescapar(valorBruto);
        if (nome == "transacao_administradora") {
            NomeAdministradora = Rede = NFCeSAT.Bandeira = valor;
        } else if (nome == "transacao_autorizacao") {
            CodigoAutorizacaoTransacao = NFCeSAT.Autorizacao = valor;
        } else if (nome == "transacao_codigo_vespague" || nome == "transacao_codigo_vspague") {
            NumeroLoteTransacao = valor.toLongLong();
        } else if (nome == "transacao_comprovante_1via") {
            ImagemComprovante1aVia = QString(valor).remove('\r').split('\n');
        } else if (nome == "transacao_comprovante_2via") {
            ImagemComprovante2aVia = QString(valor).remove('\r').split('\n');
        } else if (nome == "transacao_data") {
            DataHoraTransacaoComprovante = DataHoraVeSPague(valor);
        } else if (nome == "transacao_financiado") {
            // Instalments financed by the shop give 0; whatever else the client says gives 1.
            TipoParcelamento = valor.toLower() == "estabelecimento" ? 0 : 1;
        } else if (nome == "transacao_nsu") {
            NSU = valor;
        } else if (nome == "transacao_pagamento") {
            ModalidadePagto = valor;
        } else if (nome == "transacao_produto") {
            ModalidadePagtoDescrita = valor;
        } else if (nome == "transacao_vencimento") {
            DataAdicional = DataHoraVeSPague(valor).date();
        } else if (nome == "transacao_comprovante_resumido" || nome == "transacao_valor_taxa_embarque" ||
                   nome == "transacao_valor_taxa_servico") {
            // Not kept by the response.
        } else if (nome == "transacao_parcela") {
            QtdParcelas = valor.toInt();
        } else if (nome == "transacao_parcela_valor") {
            temValores = true;
            // The list is wrapped as a one-line message so that ValorLista can split it. The
            // stored value has already lost its outer quotes, which is no obstacle because quotes
            // are removed where they are present.
            TZEDiTEFDVeSPagueCmd lista;
            lista.Interpretar("x=" + valorBruto);
            valoresParcela = lista.ValorLista("x");
        } else if (nome == "transacao_parcela_vencimento") {
            temVencimentos = true;
            TZEDiTEFDVeSPagueCmd lista;
            lista.Interpretar("x=" + valorBruto);
            vencimentosParcela = lista.ValorLista("x");
        } else if (nome == "transacao_tipo_cartao") {
            // A card that is neither "debito" nor "credito" still gets type 10, but leaves both
            // flags false.
            TipoTransacao = valor.toLower() == "debito" ? 20 : 10;
            Debito = valor.toLower() == "debito";
            Credito = valor.toLower() == "credito";
        } else if (nome == "transacao_valor") {
            ValorTotal = NumeroVeSPague(valor);
        } else if (nome == "transacao_valor_ajuste") {
            Desconto = NumeroVeSPague(valor);
        } else if (nome == "transacao_valor_saque") {
            Saque = NumeroVeSPague(valor);
        } else if (nome == "estabelecimento") {
            TextoAdicional2 = valor;
        } else if (nome == "transacao_rede_cnpj") {
            NFCeSAT.CNPJCredenciadora = valor;
        } else if (nome == "transacao_cartao_numero") {
            // Still correct after ProcessarRetorno has masked the number, since masking keeps the
            // last four digits.
            NFCeSAT.UltimosQuatroDigitos = valor.right(4);
        } else if (linha.Identificacao == 27 && linha.Sequencia == 0) {
            Finalizacao = linha.Informacao.AsString;
        } else {
            ConteudoToPropertyExtra(linha);
        }
    }
    // ProcessarResposta decides by this count whether there is a receipt to print, so an answer
    // that brings just the second copy must count too.
    QtdLinhasComprovante = int(!ImagemComprovante1aVia.isEmpty() ? ImagemComprovante1aVia.size()
                                                                 : ImagemComprovante2aVia.size());
    Parcelas.clear();
    // Amounts and due dates are paired by position, so lists of different lengths give no
    // instalments at all. Entry 0 of both is skipped: lists of three entries make two instalments.
    if (temValores && temVencimentos && valoresParcela.size() == vencimentosParcela.size())
        for (int i = 1; i < valoresParcela.size(); ++i)
            Parcelas.push_back({DataHoraVeSPague(vencimentosParcela.at(i)).date(),
                                NumeroVeSPague(valoresParcela.at(i)),
                                {}});
}

// --- the gateway

TZEDiTEFDVeSPague::TZEDiTEFDVeSPague(TZEDiTEFD& dono) : TZEDiTEFDClass(dono, gpVeSPague, "VeSPague")
{
    // The response has to be of this gateway's own type, because ProcessarRetorno depends on its
    // ConteudoToProperty to read the client's named lines.
    auto resp = std::make_unique<TZEDiTEFDRespVeSPague>();
    resp->TipoGP = gpVeSPague;
    SetResp(std::move(resp));
    TZEDiTEFDClass::SetNumVias(2);
}

TZEDiTEFDVeSPague::~TZEDiTEFDVeSPague()
{
    Desconectar();
}

QString TZEDiTEFDVeSPague::Terminador()
{
    // Ends a message in both directions: EnviarComando appends it and Ler cuts at it.
    return "\r\n\t\t\r\n\t\t\t\r\n\t\t\r\n\t";
}

void TZEDiTEFDVeSPague::SetTimeOut(int ms)
{
    // In milliseconds, for one whole call of Ler. It also sets how often a waiting operator gets
    // the chance to interrupt, since Transmitir asks after each timeout.
    if (ms < 100)
        throw EZEDiTEFDErro("Valor mínimo deve ser 100");
    timeOut_ = ms;
}

QString TZEDiTEFDVeSPague::ErroEndereco(const QString& titulo, int codigo) const
{
    return titulo + TefCRLF + "Endereço: " + EnderecoIP + TefCRLF + "Porta: " + Porta + TefCRLF +
           "Erro: " + QString::number(codigo) + "-" + TextoErroSocket(codigo);
}

// Returns 0 or an error code and does not throw, so that Inicializar can decide whether to start
// the client and try again. Bytes left from an earlier connection are dropped, or they would be
// joined to the first answer of the new one.
int TZEDiTEFDVeSPague::Conectar()
{
    Desconectar();
    recebido_.clear();
    addrinfo dica{};
    dica.ai_family = AF_UNSPEC;
    dica.ai_socktype = SOCK_STREAM;
    addrinfo* enderecos = nullptr;
    // A name that can't be resolved is reported as a refused connection, which lets Inicializar go
    // on to start the client program.
    if (getaddrinfo(EnderecoIP.toUtf8().constData(), Porta.toUtf8().constData(), &dica, &enderecos) != 0)
        return ultimoErro_ = ErroRecusado;
    ultimoErro_ = ErroRecusado;
    for (addrinfo* a = enderecos; a; a = a->ai_next) {
        const int s = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (s < 0)
            continue;
        if (::connect(s, a->ai_addr, a->ai_addrlen) == 0) {
            socket_ = s;
            ultimoErro_ = 0;
            break;
        }
        // Saved before close, which may change errno. When no address connects, the error of the
        // last one tried is the result.
        ultimoErro_ = CodigoErroSocket(errno);
        ::close(s);
    }
    freeaddrinfo(enderecos);
    return ultimoErro_;
}

int TZEDiTEFDVeSPague::Desconectar()
{
    if (socket_ >= 0)
        ::close(socket_);
    // Marks the connection as gone, which makes a second call harmless and lets Transmitir and
    // EnviarComando notice it.
    socket_ = -1;
    return 0;
}

void TZEDiTEFDVeSPague::EnviarComando()
{
    // Built from the real values before anything is masked; the copy made below serves the log
    // alone.
    const QByteArray mensagem = (cmdEnvio_.Texto() + Terminador()).toLatin1();
    if (ocultarDigitado_ && !cmdEnvio_.Valor("automacao_coleta_informacao").isEmpty()) {
        // A typed field may be a password or a card's code: the log shows its length only.
        TZEDiTEFDVeSPagueCmd oculto = cmdEnvio_;
        oculto.DefinirValor("automacao_coleta_informacao",
                            QString(cmdEnvio_.Valor("automacao_coleta_informacao").size(), '*'));
        GravarLog("TRANSMITINDO ->" + TefCRLF + oculto.Texto() + Terminador());
    } else {
        GravarLog("TRANSMITINDO ->" + TefCRLF + QString::fromLatin1(mensagem));
    }
    ultimoErro_ = socket_ < 0 ? ErroNaoConectado : 0;
    qint64 enviado = 0;
    while (ultimoErro_ == 0 && enviado < mensagem.size()) {
        // send may accept part of the message, so the loop continues from the bytes already taken.
        // MSG_NOSIGNAL turns a connection closed by the other side into an error code instead of a
        // signal that would end the program.
        const ssize_t n =
            ::send(socket_, mensagem.constData() + enviado, size_t(mensagem.size() - enviado), MSG_NOSIGNAL);
        if (n <= 0)
            ultimoErro_ = CodigoErroSocket(errno);
        else
            enviado += n;
    }
    GravarLog("  TRANSMITIDO, (" + QString::number(ultimoErro_) + ") " + TextoErroSocket(ultimoErro_) +
              TefCRLF);
    // ultimoErro_ keeps the code after the throw, and Transmitir reads it to choose between
    // reconnecting and giving up.
    if (ultimoErro_ != 0)
        throw EZEDiTEFDErro(ErroEndereco("Erro ao Transmitir Comando para V&SPague", ultimoErro_));
}

// Delivers one message without its terminator. On a timeout it returns false, but the bytes
// received so far stay in recebido_ and the next call carries on from them.
bool TZEDiTEFDVeSPague::Ler(QByteArray& texto)
{
    const QByteArray fim = Terminador().toLatin1();
    QElapsedTimer relogio;
    relogio.start();
    while (!recebido_.contains(fim)) {
        // The time left is worked out again on every pass, so an answer arriving in small pieces
        // can't stretch the wait beyond timeOut_.
        const int resta = timeOut_ - int(relogio.elapsed());
        if (resta <= 0) {
            ultimoErro_ = ErroTempo;
            return false;
        }
        pollfd p{socket_, POLLIN, 0};
        const int pronto = ::poll(&p, 1, resta);
        if (pronto == 0)
            continue;
        char buffer[4096];
        const ssize_t n = pronto < 0 ? -1 : ::recv(socket_, buffer, sizeof buffer, 0);
        if (n <= 0) {
            // Zero bytes mean that the other side closed the connection; it is reported as a
            // reset.
            ultimoErro_ = n == 0 ? ErroReset : CodigoErroSocket(errno);
            return false;
        }
        recebido_.append(buffer, int(n));
    }
    const qsizetype p = recebido_.indexOf(fim);
    texto = recebido_.left(p);
    // Bytes after the terminator already belong to the next message and stay for the next call.
    recebido_.remove(0, p + fim.size());
    ultimoErro_ = 0;
    return true;
}

// Tells the client with return 9 that the step is abandoned, under the number after the last one
// sent. It does not wait for an answer.
void TZEDiTEFDVeSPague::EnviarCancelamentoColeta()
{
    const int seq = cmdEnvio_.Sequencial();
    cmdEnvio_.Limpar();
    cmdEnvio_.Coleta = true;
    cmdEnvio_.DefinirSequencial(seq + 1);
    cmdEnvio_.DefinirRetorno(9);
    EnviarComando();
}

void TZEDiTEFDVeSPague::Transmitir()
{
    if (socket_ < 0)
        throw EZEDiTEFDErro("TEF " + Name() + " não inicializado");
    // Emptied before sending, so that a caller catching a failure does not take the previous
    // answer for this one; NCN looks at the return code in just that case.
    cmdResposta_.Limpar();
    try {
        EnviarComando();
    } catch (const EZEDiTEFDErro&) {
        // A lost connection gets one new attempt, other failures go to the caller. The result of
        // Conectar needs no test here: without a socket EnviarComando throws again.
        if (ultimoErro_ != ErroReset && ultimoErro_ != ErroNaoConectado)
            throw;
        GravarLog("** Tentando Re-conexao");
        Desconectar();
        Clock::pause(1000);
        Conectar();
        EnviarComando();
    }
    while (true) {
        GravarLog("Aguardando Resposta do V&SPague");
        QByteArray texto;
        Ler(texto);
        if (ultimoErro_ != 0) {
            GravarLog("<- ERRO, (" + QString::number(ultimoErro_) + ") " + TextoErroSocket(ultimoErro_));
            // A timeout is not a failure, because the customer may still be at the card reader.
            // The loop goes on waiting, and even after an interruption it waits for the client's
            // answer to the cancellation.
            if (ultimoErro_ != ErroTempo)
                throw EZEDiTEFDErro(ErroEndereco("Erro ao Receber resposta do V&SPague", ultimoErro_));
            bool interromper = false;
            if (dono_.OnAguardaResp)
                dono_.OnAguardaResp("23", 0, interromper);
            if (interromper) {
                GravarLog("** Interrompido pelo usuário **");
                EnviarCancelamentoColeta();
            }
            continue;
        }
        GravarLog("<- RECEBIDO" + TefCRLF + QString::fromLatin1(texto));
        cmdResposta_.Interpretar(QString::fromLatin1(texto));
        // The client refused the number of the message: its own number is taken over and the same
        // command is sent again.
        if (cmdResposta_.Retorno() == 2) {
            cmdEnvio_.DefinirSequencial(cmdResposta_.Sequencial());
            EnviarComando();
            continue;
        }
        if (cmdResposta_.Retorno() == 9) {
            GravarLog("** Erro de dados inválidos **");
            EnviarCancelamentoColeta();
        }
        VerificarRetorno(cmdResposta_.Retorno());
        break;
    }
}

// Lets 0, 1 and 3 pass and throws for other codes, with the client's message or a default one. A
// code with neither, such as 4 without a message, returns normally, so callers still have to look
// at the return code.
void TZEDiTEFDVeSPague::VerificarRetorno(int r)
{
    if (r == 0 || r == 1 || r == 3)
        return;
    // Read first, because FinalizarSessao below replaces cmdResposta_ with the answer to its own
    // message.
    QString texto = cmdResposta_.Valor(cmdResposta_.Coleta ? "automacao_coleta_mensagem" : "mensagem");
    if (texto.isEmpty())
        texto = r == 2               ? "Sequencial Inválido"
                : (r == 5 || r == 9) ? "Parâmetros insuficientes ou inválidos"
                : r == 8             ? "Tempo limite de espera excedido"
                                     : QString();
    if (texto.isEmpty())
        return;
    // Goes back to the number of the last service message and closes the session before reporting.
    // FinalizarSessao comes back here through Transmitir, but its flag is already set by then, so
    // a second 9 does not start another round.
    if (r == 9) {
        cmdEnvio_.DefinirSequencial(cmdEnvio_.SequencialInicial);
        FinalizarSessao();
    }
    throw EZEDiTEFDSTSInvalido(texto);
}

void TZEDiTEFDVeSPague::IniciarSessao()
{
    // Repeats until the client answers 1 for this same service; with a session already open it
    // does nothing.
    while (sessaoFechada_) {
        sessaoFechada_ = false;
        cmdEnvio_.NovoServico("iniciar");
        cmdEnvio_.DefinirValor("aplicacao", Aplicacao);
        cmdEnvio_.DefinirValor("versao", AplicacaoVersao);
        cmdEnvio_.DefinirValor("aplicacao_tela", AplicacaoTela);
        cmdEnvio_.DefinirValor("terminal", Terminal);
        Transmitir();
        // A lower number from the client is taken over: if 10 was sent and 7 comes back, the next
        // service goes out as 8. A higher one is ignored.
        if (cmdResposta_.Sequencial() < cmdEnvio_.Sequencial())
            cmdEnvio_.DefinirSequencial(cmdResposta_.Sequencial());
        if (!(cmdResposta_.Retorno() == 1 && cmdResposta_.Servico() == cmdEnvio_.Servico()))
            sessaoFechada_ = true;
    }
}

void TZEDiTEFDVeSPague::FinalizarSessao()
{
    if (sessaoFechada_)
        return;
    // Set before sending, so the session counts as closed even when the exchange fails and a
    // nested call returns at once.
    sessaoFechada_ = true;
    cmdEnvio_.NovoServico("finalizar");
    Transmitir();
    if (cmdResposta_.Sequencial() < cmdEnvio_.Sequencial())
        cmdEnvio_.DefinirSequencial(cmdResposta_.Sequencial());
}

// Sends the transaction and returns the client's first code. After 0 or 1 the response holds the
// lines needed to settle it later; after 0 the callers go on to ProcessarRetorno.
int TZEDiTEFDVeSPague::ExecutarTransacao(const QString& transacao, const QString& operacao,
                                         const QString& linhas, const QString& documento, double valor)
{
    // The flag is up while ProcessarRetorno runs, so this stops a new transaction started from one
    // of the operator dialogs.
    if (emAndamento_)
        throw EZEDiTEFDErro("Requisição anterior não concluida");
    cancelamentoEmCurso_ = transacao.toUpper() == "ADMINISTRACAO CANCELAR";
    IniciarSessao();
    cmdEnvio_.NovoServico("executar");
    cmdEnvio_.DefinirValor("transacao", transacao);
    // Administrative transactions come with 0 and send no amount.
    if (valor > 0)
        cmdEnvio_.DefinirValorNumero("transacao_valor", valor);
    if (!TransacaoOpcao.isEmpty())
        cmdEnvio_.DefinirValor("transacao_opcao", TransacaoOpcao);
    if (transacao == TransacaoCRT)
        cmdEnvio_.DefinirValorInteiro("transacao_valor_ajuste", 0);
    // Added after the fixed fields, so a request line of the same name replaces the value set
    // above.
    for (const QString& l : linhas.split("\r\n", Qt::SkipEmptyParts)) {
        // The request's own lines go as they are: name = value, or name="value".
        const int p = int(l.indexOf('='));
        if (p > 0) {
            QString v = l.mid(p + 1).trimmed();
            // DefinirValor puts its own quotes on; those already there would otherwise be doubled.
            if (v.startsWith('"') && v.endsWith('"') && v.size() >= 2)
                v = v.mid(1, v.size() - 2);
            cmdEnvio_.DefinirValor(l.left(p).trimmed(), v);
        }
    }
    Transmitir();
    const int r = cmdResposta_.Retorno();
    // Cleared after the exchange, so a Transmitir that throws leaves the response as it was.
    Resp().Clear();
    if (r == 0 || r == 1) {
        const int seq = cmdEnvio_.Sequencial();
        Resp().Conteudo.GravaInformacao(899, 100, operacao);
        Resp().Conteudo.GravaInformacao(899, 101, QString::number(seq));
        Resp().Conteudo.GravaInformacao(899, 102,
                                        documento.isEmpty() ? QString::number(ultimoID_) : documento);
        Resp().Conteudo.GravaInformacao(899, 103, TZEDiTEFInformacao::DeValor(valor));
        // CNF and NCN split this text at the bar to address the same transaction: "Digital
        // Pagar|42" gives the name to repeat and the number 42.
        Resp().Conteudo.GravaInformacao(27, 0, transacao + "|" + QString::number(seq));
        Resp().TipoGP = gpVeSPague;
        // Drops the lines gathered for this request, such as those CNC writes, so that they don't
        // go out with the next one.
        Req.Clear();
        Req.SetHeader(operacao);
        Req.SetID(seq);
        Req.SetDocumentoVinculado(documento);
        Req.SetValorTotal(valor);
    }
    return r;
}

// Finishes an exchange that ExecutarTransacao began. Mouse and keyboard are blocked meanwhile, and
// both ways out release them and lower emAndamento_; otherwise an error would leave the till
// locked and the next transaction refused.
int TZEDiTEFDVeSPague::ProcessarRetorno()
{
    emAndamento_ = true;
    dono_.BloquearMouseTeclado(true);
    try {
        int r = cmdResposta_.Retorno();
        if (cmdResposta_.Coleta) {
            ColetarDados();
            // The questions replaced cmdResposta_ several times, so the code that counts is the
            // one of the last answer.
            r = cmdResposta_.Retorno();
        }
        if (r < 2) {
            Resp().Conteudo.GravaInformacao(899, 101, QString::number(cmdResposta_.Sequencial()));
            const QString ignorados = "retorno,sequencial,servico";
            for (const QString& l : cmdResposta_.Linhas()) {
                const QString nome = l.section('=', 0, 0);
                if (nome.isEmpty() || ignorados.contains(nome))
                    continue;
                QString valor = cmdResposta_.Valor(nome);
                // The answer's lines go to the backup file and the pending list: a full card
                // number is kept there as its first six and last four digits.
                if (nome.compare("transacao_cartao_numero", Qt::CaseInsensitive) == 0)
                    valor = MascararDadosCartao(valor);
                Resp().Conteudo.GravaInformacao(nome, TZEDiTEFInformacao::DeBinario(valor));
            }
            // With an empty 027-000, CNF sends no confirmation and NCN just closes the request.
            // This applies to a receipt that comes with return 1.
            if (cmdResposta_.Linhas().join('\n').contains("transacao_comprovante_") && r == 1)
                Resp().Conteudo.GravaInformacao(27, 0, {});
            // Has to follow the copying, since the fields are derived from the stored lines.
            Resp().ConteudoToProperty();
        }
        emAndamento_ = false;
        dono_.BloquearMouseTeclado(false);
        return r;
    } catch (...) {
        emAndamento_ = false;
        dono_.BloquearMouseTeclado(false);
        throw;
    }
}

// Answers the client's questions one after another: each Transmitir sends an answer and leaves the
// next question in cmdResposta_. It ends when the client stops asking or returns something other
// than 0.
void TZEDiTEFDVeSPague::ColetarDados()
{
    // Questions have a numbering of their own. The service's number is put back on both ways out,
    // so that the next NovoServico counts on from it.
    const int seqSalvo = cmdEnvio_.Sequencial();
    // Answers by the number of their question. The cancellation text takes the sale's date from 3,
    // its document from 4, its amount from 5 and the amount to cancel from 7.
    QMap<int, QString> coletados;
    bool cancelamentoConfirmado = false;
    const auto perguntaCancelamento = [&](bool comValorCancelar) {
        QString texto = "Data da Venda: " + coletados.value(3) + TefCRLF +
                        "Valor da Venda: " + coletados.value(5) + TefCRLF;
        if (comValorCancelar)
            texto += "Valor a Cancelar: " + coletados.value(7) + TefCRLF;
        texto +=
            "Docto: " + coletados.value(4) + TefCRLF + TefCRLF + "Confirma o cancelamento desta transação?";
        return dono_.DoExibeMsg(opmYesNo, texto) == mrYes;
    };
    try {
        while (cmdResposta_.Coleta && cmdResposta_.Retorno() == 0) {
            QString mensagem = cmdResposta_.Valor("automacao_coleta_mensagem");
            const QString mascara = cmdResposta_.Valor("automacao_coleta_mascara");
            const QString tipoTexto = cmdResposta_.Valor("automacao_coleta_tipo");
            const QChar tipo = tipoTexto.isEmpty() ? QChar(' ') : tipoTexto.at(0);
            const QStringList opcoes = cmdResposta_.ValorLista("automacao_coleta_opcao");
            const QStringList memo =
                cmdResposta_.Valor("automacao_coleta_video_mensagem").split('\n', Qt::SkipEmptyParts);
            QString resposta;
            bool cancelado = false, digitou = false;
            // Last chance to stop a cancellation that did not ask for an amount;
            // cancelamentoConfirmado keeps the operator from being asked twice.
            if (cancelamentoEmCurso_ && mensagem.toUpper().contains("SOLICITANDO") &&
                !cancelamentoConfirmado) {
                cancelamentoConfirmado = true;
                if (!perguntaCancelamento(false)) {
                    mensagem.clear();
                    cancelado = true;
                } else {
                    // Stays off until ProcessarResposta turns it on again after the receipt.
                    SalvarArquivoBackup = false;
                }
            }
            if (!cancelado) {
                if (opcoes.isEmpty()) {
                    // Without a type and without options the client is just informing: the message
                    // is shown and an empty answer goes back.
                    if (tipo == ' ') {
                        if (!mensagem.isEmpty())
                            dono_.DoExibeMsg(opmExibirMsgOperador, mensagem);
                    } else {
                        // ProcessarRetorno blocked the keyboard, so it is released while the
                        // operator types or chooses and blocked again afterwards.
                        dono_.BloquearMouseTeclado(false);
                        bool digitado = false;
                        OnObtemCampo(mensagem, mascara, tipo, resposta, digitado);
                        dono_.BloquearMouseTeclado(true);
                        cancelado = !digitado;
                        digitou = digitado;
                    }
                } else if (opcoes.size() == 1) {
                    // A single option leaves nothing to choose and is sent back without asking.
                    resposta = opcoes.first();
                } else if (opcoes.size() == 2 && opcoes.at(0) == "Sim" && opcoes.at(1) == "Não") {
                    const int r = dono_.DoExibeMsg(opmYesNo, mensagem);
                    if (r == mrYes)
                        resposta = "Sim";
                    else if (r == mrNo)
                        resposta = "Não";
                    else
                        cancelado = true;
                } else {
                    dono_.BloquearMouseTeclado(false);
                    // Starts outside the list, so a menu closed without a choice counts as
                    // cancelled.
                    int item = -1;
                    OnExibeMenu(mensagem, opcoes, memo, item);
                    dono_.BloquearMouseTeclado(true);
                    if (item < 0 || item >= opcoes.size())
                        cancelado = true;
                    else
                        resposta = opcoes.at(item);
                }
            }
            const int seqResposta = cmdResposta_.Sequencial();
            cmdEnvio_.Limpar();
            // Limpar has just reset the flag. It must be set before the number, or the answer
            // would go out with the service's sequence field; the number itself repeats the one of
            // the question.
            cmdEnvio_.Coleta = true;
            cmdEnvio_.DefinirSequencial(seqResposta);
            if (!resposta.isEmpty()) {
                // Numeric fields are normalised first: a typed "10,50" becomes 10.5 before it is
                // written as a number.
                if (tipo == 'N')
                    cmdEnvio_.DefinirValorNumero("automacao_coleta_informacao", NumeroVeSPague(resposta));
                else
                    cmdEnvio_.DefinirValor("automacao_coleta_informacao", resposta);
                coletados.insert(seqResposta, resposta);
            }
            // Comes after the answer was stored, because the text shows the amount just typed next
            // to the sale's own.
            if (cancelamentoEmCurso_ && mensagem.toUpper() == "VALOR CANCELAMENTO" &&
                !cancelamentoConfirmado) {
                cancelamentoConfirmado = true;
                if (!perguntaCancelamento(true))
                    cancelado = true;
                else
                    SalvarArquivoBackup = false;
            }
            // A step the operator cancelled tells the client so, instead of answering it empty.
            cmdEnvio_.DefinirRetorno(cancelado ? 9 : 0);
            // Hides what was typed and leaves menu choices readable in the log. It is lowered
            // after the exchange on both ways out, so later messages are logged in full.
            ocultarDigitado_ = digitou && !resposta.isEmpty();
            try {
                Transmitir();
            } catch (...) {
                ocultarDigitado_ = false;
                throw;
            }
            ocultarDigitado_ = false;
        }
    } catch (...) {
        cmdEnvio_.Limpar();
        cmdEnvio_.Coleta = false;
        cmdEnvio_.DefinirSequencial(seqSalvo);
        throw;
    }
    cmdEnvio_.Limpar();
    cmdEnvio_.Coleta = false;
    cmdEnvio_.DefinirSequencial(seqSalvo);
}

// Connects, opens the session and then deals with pending transactions, in that order, since
// settling them needs a session. Both callbacks are required up front because ColetarDados calls
// them without a test.
void TZEDiTEFDVeSPague::Inicializar()
{
    if (inicializado_)
        return;
    if (!OnExibeMenu)
        throw EZEDiTEFDErro("Evento \"OnExibeMenu\" não programado");
    if (!OnObtemCampo)
        throw EZEDiTEFDErro("Evento \"OnObtemCampo\" não programado");
    int erro = Conectar();
    if (erro == ErroRecusado && AutoAtivarGP && !GPExeName().isEmpty() && !GPExeParams.isEmpty()) {
        // Raised while the client program starts, so a nested call to Inicializar returns at once.
        // It is lowered again because the connection does not exist yet.
        inicializado_ = true;
        try {
            AtivarGP();
        } catch (...) {
            inicializado_ = false;
            throw;
        }
        inicializado_ = false;
        // Up to ten attempts about a second apart, as long as the connection is refused while the
        // client starts. Another kind of error ends the wait.
        for (int tentativa = 0; tentativa < 10 && erro == ErroRecusado; ++tentativa) {
            Clock::pause(1000);
            if (Clock::instant())
                QThread::msleep(100);
            GravarLog("Tentativa de conexão " + QString::number(tentativa));
            Desconectar();
            erro = Conectar();
        }
    }
    if (erro != 0)
        throw EZEDiTEFDErro(ErroEndereco("Erro ao conectar no V&SPague", erro));
    GravarLog(Name() + " Inicializado VeSPague");
    IniciarSessao();
    // Set before the pending check, so that VerificaAtivo called from there does not start the
    // initialisation again.
    inicializado_ = true;
    VerificarTransacoesPendentesClass(true);
}

void TZEDiTEFDVeSPague::DesInicializar()
{
    Desconectar();
    // The session ended with the socket; marking it closed makes the next IniciarSessao open a new
    // one.
    sessaoFechada_ = true;
    TZEDiTEFDClass::DesInicializar();
}

void TZEDiTEFDVeSPague::AtivarGP()
{
    if (GPExeName().isEmpty())
        throw EZEDiTEFDErro("Linha de comando de execuçao do V&SPague Cliente não definida");
    if (GPExeParams.isEmpty())
        throw EZEDiTEFDErro("Parametros de Execução para o V&SPague Cliente não informados" + TefCRLF +
                            "Informe o endereço e a porta do servidor V&SPague" + TefCRLF +
                            "Exemplo: 192.168.0.10:60906");
    GravarLog("Ativando V&SPague Client: " + GPExeName() + " " + GPExeParams);
    // Detached, so the client keeps running when this program ends. The pause gives it time to
    // start before the first new connection.
    QProcess::startDetached(GPExeName(), QProcess::splitCommand(GPExeParams));
    Clock::pause(2000);
    dono_.RestaurarFocoAplicacao();
}

void TZEDiTEFDVeSPague::VerificaAtivo()
{
    if (inicializado_)
        TZEDiTEFDClass::VerificaAtivo();
    else
        Inicializar();
}

void TZEDiTEFDVeSPague::VerificarTransacoesPendentesClass(bool)
{
    // Comes first: these charges belong to sales already closed and must not reach the cancelling
    // branch below.
    LiquidarConfirmadasNoFechamento();
    // The state assumed when the printer can't be read. It is one of the four tested below, so an
    // unknown state leads to undoing the pending cards and not to confirming them.
    QChar estado = 'O';
    try {
        estado = dono_.EstadoECF();
    } catch (const EZEDiTEFErro&) {
    }
    if (QString("NOPV").contains(estado)) {
        if (!ArquivosBackup().isEmpty()) {
            dono_.DoExibeMsg(opmOK, "Há pelo menos uma transação PENDENTE." + TefCRLF +
                                        "Favor realizar o DESFAZIMENTO no menu Administrativo -> pedende." +
                                        TefCRLF + "Cancelar o cupom fiscal!");
            CancelarTransacoesPendentesClass();
        }
    } else {
        ConfirmarEReimprimirTransacoesPendentes();
    }
}

// A session opened and closed again shows that the client answers.
void TZEDiTEFDVeSPague::ATV()
{
    IniciarSessao();
    FinalizarSessao();
}

bool TZEDiTEFDVeSPague::ADM()
{
    bool resultado = true;
    QString transacao = TransacaoADM.trimmed();
    if (transacao.isEmpty()) {
        IniciarSessao();
        cmdEnvio_.NovoServico("consultar");
        Transmitir();
        if (cmdResposta_.Retorno() == 1) {
            const QStringList todas = cmdResposta_.ValorLista("transacao");
            QStringList filtradas;
            // Compares the first six letters, the length of both words, to leave card and cheque
            // payments out of the administrative menu.
            for (const QString& t : todas)
                if (!QString("Cartao|Cheque").contains(t.left(6)))
                    filtradas << t;
            if (!filtradas.isEmpty()) {
                filtradas.sort();
                dono_.BloquearMouseTeclado(false);
                // Starts past the end of the filtered list, so a menu that sets nothing chooses
                // nothing. ADM then returns true without running a transaction.
                int item = int(todas.size());
                OnExibeMenu("Escolha a Transação", filtradas, {}, item);
                if (item >= 0 && item < filtradas.size())
                    transacao = filtradas.at(item);
            }
        }
    }
    if (!transacao.isEmpty()) {
        int r = ExecutarTransacao(transacao, "ADM", Req.Conteudo.Texto(), {}, 0);
        // Return 1 is processed here too, unlike in CRT, so an administrative answer that comes
        // complete at once still has its receipt read.
        if (r == 0 || r == 1)
            r = ProcessarRetorno();
        resultado = r < 2;
        ProcessarResposta();
        FinalizarSessao();
    }
    return resultado;
}

bool TZEDiTEFDVeSPague::CRT(double valor, const QString& indiceECF, const QString& documentoVinculado, int)
{
    VerificarTransacaoPagamento(valor);
    const QString transacao =
        TransacaoPix.toLower() == "digital pagar" ? QString("Digital Pagar") : TransacaoCRT;
    int r = ExecutarTransacao(transacao, "CRT", Req.Conteudo.Texto(), documentoVinculado, valor);
    if (r == 0)
        r = ProcessarRetorno();
    // Codes 0 and 1 count as approved and the payment becomes pending; others close the request
    // without one.
    if (r < 2)
        ProcessarRespostaPagamento(indiceECF, valor);
    else
        FinalizarRequisicao();
    return r < 2;
}

bool TZEDiTEFDVeSPague::CHQ(double valor, const QString& indiceECF, const QString& documentoVinculado,
                            const TZEDiTEFDCheque&)
{
    VerificarTransacaoPagamento(valor);
    // Same course as CRT, but with no request lines passed on.
    int r = ExecutarTransacao(TransacaoCHQ, "CHQ", {}, documentoVinculado, valor);
    if (r == 0)
        r = ProcessarRetorno();
    if (r < 2)
        ProcessarRespostaPagamento(indiceECF, valor);
    else
        FinalizarRequisicao();
    return r < 2;
}

void TZEDiTEFDVeSPague::CNF(const QString&, const QString& nsu, const QString& finalizacao, const QString&)
{
    const QString nsuConfirmado = nsu;
    if (!finalizacao.isEmpty()) {
        cmdEnvio_.NovoServico("executar");
        cmdEnvio_.DefinirValor("transacao", finalizacao.section('|', 0, 0));
        // NovoServico has set return 1 and a new number. Both are replaced: 0 confirms, and the
        // number is the one the transaction was sent with.
        cmdEnvio_.DefinirRetorno(0);
        cmdEnvio_.DefinirSequencial(finalizacao.section('|', 1).toInt());
        Transmitir();
    }
    const auto& pendentes = dono_.RespostasPendentes;
    // With several cards pending the session stays open until the last of them is confirmed;
    // closing it earlier would cut off the others.
    if (pendentes.Count() == 1 ||
        (pendentes.Count() > 0 && pendentes[pendentes.Count() - 1].NSU == nsuConfirmado))
        FinalizarRequisicao();
}

void TZEDiTEFDVeSPague::NCN(const QString&, const QString& nsu, const QString& finalizacao, double valor,
                            const QString&)
{
    const QString nsuDesfeito = nsu;
    // No transaction to name to the client, so closing the request is all that is left.
    if (finalizacao.isEmpty()) {
        FinalizarRequisicao();
        return;
    }
    cmdEnvio_.NovoServico("executar");
    cmdEnvio_.DefinirValor("transacao", finalizacao.section('|', 0, 0));
    // Same message as in CNF, but 9 undoes the transaction instead of confirming it.
    cmdEnvio_.DefinirRetorno(9);
    cmdEnvio_.DefinirSequencial(finalizacao.section('|', 1).toInt());
    try {
        Transmitir();
    } catch (const EZEDiTEFDErro&) {
        // When the client answers the undo with 5, the transaction is looked for among its pending
        // ones by NSU; other failures go to the caller.
        if (cmdResposta_.Retorno() != 5)
            throw;
        DesfazerPendente(nsuDesfeito, valor);
        return;
    }
    FinalizarRequisicao();
}

bool TZEDiTEFDVeSPague::CNC(const QString&, const QString& nsu, const QDateTime& dataHora, double valor,
                            const QString&)
{
    // Written with quotes, which ExecutarTransacao takes off again when it copies the lines into
    // the message.
    if (!nsu.trimmed().isEmpty())
        Req.Conteudo.GravaInformacao("transacao_nsu", Aspas(nsu.trimmed()));
    if (dataHora.isValid())
        Req.Conteudo.GravaInformacao("transacao_data", Aspas(dataHora.toString("dd/MM/yyyy")));
    int r = ExecutarTransacao(TransacaoCNC, "CNC", Req.Conteudo.Texto(), {}, valor);
    if (r == 0)
        r = ProcessarRetorno();
    ProcessarResposta();
    return r < 2;
}

void TZEDiTEFDVeSPague::DesfazerPendente(const QString& nsu, double valor)
{
    const QString extra = nsu.trimmed().isEmpty() ? QString() : "transacao_nsu=" + Aspas(nsu.trimmed());
    if (TemPendencias)
        TransacaoOpcao = "Confirmar";
    if (ExecutarTransacao(TransacaoPendente, "ADM", extra, {}, valor) == 0)
        ProcessarRetorno();
    if (TemPendencias) {
        // Lowered first because FinalizarPendente may throw, and the next attempt must not find it
        // still set.
        TemPendencias = false;
        FinalizarPendente();
    } else {
        ProcessarResposta();
    }
}

void TZEDiTEFDVeSPague::FinalizarRequisicao()
{
    // Questions still open are answered before the session is closed.
    if (cmdResposta_.Retorno() == 0 && cmdResposta_.Coleta)
        ColetarDados();
    // Kept now, since closing the session replaces cmdResposta_; it is shown at the end, when the
    // client is no longer waiting.
    const QString mensagem =
        cmdResposta_.Valor(cmdResposta_.Coleta ? "automacao_coleta_mensagem" : "mensagem");
    // The client answers the session end with 1; one that never does is reported after a few
    // tries instead of holding the cash desk forever.
    int tentativas = 0;
    do {
        // The previous attempt marked the session as closed, and FinalizarSessao would return
        // without sending anything.
        if (tentativas > 0)
            sessaoFechada_ = false;
        try {
            FinalizarSessao();
        } catch (const EZEDiTEFErro&) {
        }
        ++tentativas;
    } while (cmdResposta_.Retorno() != 1 && tentativas < TentativasFimSessao);
    if (cmdResposta_.Retorno() != 1) {
        GravarLog(Name() + " Sessão não finalizada após " + QString::number(tentativas) + " tentativas");
        dono_.DoExibeMsg(opmOK, "O V&SPague não confirmou o fim da sessão após " +
                                    QString::number(tentativas) + " tentativas.");
    }
    if (!mensagem.isEmpty())
        dono_.DoExibeMsg(opmOK, mensagem);
}

void TZEDiTEFDVeSPague::FinalizarPendente()
{
    // Read before FinalizarRequisicao overwrites the answer. The exception tells the caller that
    // the undo has to be run again.
    const bool desfeita = cmdResposta_.Retorno() == 9;
    FinalizarRequisicao();
    if (desfeita)
        throw EZEDiTEFDErro("A operação de desfazimento será reiniciada.");
}

void TZEDiTEFDVeSPague::ProcessarResposta()
{
    VerificarIniciouRequisicao();
    GravarLog(Name() + " ProcessarResposta: " + Req.Header);
    dono_.SetEstadoResp(respProcessando);
    // No receipt: the operator's text is shown and the request closed at once. With one, a
    // cancellation is confirmed through the callback given to the printing below.
    if (Resp().QtdLinhasComprovante <= 0) {
        if (!Resp().TextoEspecialOperador.isEmpty())
            dono_.DoExibeMsg(opmOK, Resp().TextoEspecialOperador);
        FinalizarRequisicao();
        return;
    }
    ImprimirRelatorioPendente([this] {
        if (cancelamentoEmCurso_)
            dono_.CNF(Resp().Rede, Resp().NSU, Resp().Finalizacao, Resp().DocumentoVinculado);
    });
    SalvarArquivoBackup = true;
}

bool TZEDiTEFDVeSPague::ProcessarRespostaPagamento(const QString& indiceECF, double valor)
{
    // Set before the response is copied, so the copies carry the payment index too.
    Resp().SetIndiceFPG_ECF(indiceECF);
    CopiarResposta();
    Resp().ViaClienteReduzida = dono_.ImprimirViaClienteReduzida;
    dono_.RespostasPendentes.Add(CriarResposta());
    TZEDiTEFDResp& copia = dono_.RespostasPendentes[dono_.RespostasPendentes.Count() - 1];
    // Returns true even when the payment could not be registered on the printer: the card was
    // approved and its response stays in the pending list to be settled.
    if (dono_.AutoEfetuarPagamento() &&
        !RegistrarPagamentoNoECF(indiceECF, valor, copia,
                                 "Impressora não responde" + TefCRLF + "Deseja imprimir novamente ?", false))
        return true;
    FinalizarSeQuitado();
    return true;
}
