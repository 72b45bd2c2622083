// A card gateway program of our own for the tests: it watches its request folder as the shops'
// gateway programs do, acknowledges each request with a status file and answers the operations
// that need one with an answer file, following a script the test writes.
//
// Usage: simulador_tef <script.ini>
//   [arquivos] requisicao, resposta, status: the exchange files; registro: where each request
//              received is appended (one block per request, "----" after it).
//              formato: "linhas" (the usual exchange), "banese" (one-line requests and answers)
//              or "ticketcar" (the TCS program's status and receipt lines).
//   [roteiro]  respostas: the answers to give, in order, one per CRT/CHQ/ADM/CNC/PRE request:
//              aprovada[:REDE], negada, sem_comprovante, lenta:<ms> (then approved);
//              espacada (an approved answer with a blank line: Banese after its first line,
//              TicketCar among its receipt lines); vazia_primeiro (Banese: a blank first line,
//              then an approved one);
//              status: "normal", "nenhum" (never acknowledges) or "id_errado".
//              extras: lines added to every approved answer, separated by ";" (a gateway's own
//              lines, such as PayGo's network code and receipt copies).
//              A CDP request (a customer datum typed on the pin-pad) is answered with the CPF
//              111.444.777-35 in 007-000.
// It stops when its script file is removed, or after two idle minutes.

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QSettings>
#include <QStringList>
#include <QThread>

namespace {

QMap<QString, QString> LerLinhas(const QByteArray& dados)
{
    QMap<QString, QString> linhas;
    for (const QByteArray& l : dados.split('\n')) {
        const QString linha = QString::fromLatin1(l).remove('\r');
        const int p = linha.indexOf(" = ");
        if (p > 0)
            linhas.insert(linha.left(p), linha.mid(p + 3));
    }
    return linhas;
}

// Written aside and renamed, as a real gateway does, so the reader never sees half a file.
void Gravar(const QString& arquivo, const QStringList& linhas)
{
    const QString temporario = arquivo + ".sim";
    QFile f(temporario);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    for (const QString& l : linhas)
        f.write((l + "\r\n").toLatin1());
    f.close();
    QFile::remove(arquivo);
    QFile::rename(temporario, arquivo);
}

QStringList Resposta(const QString& roteiro, const QMap<QString, QString>& req, int numero,
                     const QStringList& extras)
{
    const QString tipo = roteiro.section(':', 0, 0);
    const QString rede =
        tipo == "aprovada" && !roteiro.section(':', 1).isEmpty() ? roteiro.section(':', 1) : "REDECARD";
    const QString nsu = QString::number(100000 + numero);
    QStringList r{"000-000 = " + req.value("000-000"), "001-000 = " + req.value("001-000")};
    if (req.contains("002-000"))
        r << "002-000 = " + req.value("002-000");
    if (req.contains("003-000"))
        r << "003-000 = " + req.value("003-000");
    if (tipo == "negada") {
        r << "009-000 = 5"
          << "030-000 = TRANSACAO NEGADA";
    } else {
        const QDateTime agora = QDateTime::currentDateTime();
        r << "009-000 = 0"
          << "010-000 = " + rede << "011-000 = 10"
          << "012-000 = " + nsu << "013-000 = AUT" + QString::number(numero)
          << "022-000 = " + agora.toString("ddMMyyyy") << "023-000 = " + agora.toString("HHmmss")
          << "027-000 = FIN" + QString::number(numero)
          << "030-000 = TRANSACAO APROVADA"
          // The card as some gateways report it in the clear, and its expiry.
          << "300-001 = 1229"
          << "740-000 = 4111111111111111";
        if (tipo != "sem_comprovante")
            r << "028-000 = 3"
              << "029-001 = \"" + rede + " COMPROVANTE\""
              << "029-002 = \"CARTAO 411111******1111\""
              << "029-003 = \"NSU " + nsu + "\"";
        r << extras;
    }
    r << "999-999 = 0";
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QString roteiroArquivo = QString::fromLocal8Bit(argv[1]);
    QSettings config(roteiroArquivo, QSettings::IniFormat);
    const QString requisicao = config.value("arquivos/requisicao").toString();
    const QString resposta = config.value("arquivos/resposta").toString();
    const QString status = config.value("arquivos/status").toString();
    const QString registro = config.value("arquivos/registro").toString();
    QStringList respostas = config.value("roteiro/respostas").toString().split(',', Qt::SkipEmptyParts);
    const QString modoStatus = config.value("roteiro/status", "normal").toString();
    const QStringList extras = config.value("roteiro/extras").toString().split(';', Qt::SkipEmptyParts);
    const bool banese = config.value("arquivos/formato").toString() == "banese";
    const bool ticketCar = config.value("arquivos/formato").toString() == "ticketcar";
    int numero = 0;
    QElapsedTimer ocioso;
    ocioso.start();
    while (QFile::exists(roteiroArquivo) && ocioso.elapsed() < 120000) {
        QThread::msleep(3);
        QFile f(requisicao);
        if (!f.exists() || !f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray dados = f.readAll();
        f.close();
        if (!dados.contains(banese ? "\r\n" : "999-999"))
            continue;
        QFile::remove(requisicao);
        ocioso.restart();
        QFile log(registro);
        if (log.open(QIODevice::Append | QIODevice::WriteOnly))
            log.write(dados + "----\r\n");
        log.close();
        if (banese) {
            // The Banese program: a status file whose content nobody reads, then the answer's
            // first line: 18 characters, the return code, 4 characters, then the message or the
            // receipt in segments of 40.
            const QString pedido = QString::fromLatin1(dados).trimmed();
            if (pedido.startsWith("CF"))
                continue;
            Gravar(status, {"STATUS"});
            ++numero;
            const QString roteiro = respostas.isEmpty() ? QString("aprovada") : respostas.takeFirst();
            const QString cabeca = QString(18, 'X');
            const QString aprovada = cabeca + "00XXXX" + QString("BANESE CARD").leftJustified(40) +
                                     QString("PEDIDO " + pedido.mid(10)).leftJustified(40) + "NSU " +
                                     QString::number(100000 + numero);
            if (roteiro == "negada")
                Gravar(resposta, {cabeca + "05XXXXCARTAO BLOQUEADO"});
            else if (roteiro == "vazia_primeiro")
                Gravar(resposta, {QString(), aprovada});
            else if (roteiro == "espacada")
                Gravar(resposta, {aprovada, QString(), "FIM"});
            else
                Gravar(resposta, {aprovada});
            continue;
        }
        const auto req = LerLinhas(dados);
        if (ticketCar) {
            // The TCS program: a status (517-000 = 0, or an error and its text), then the receipt
            // lines counted in 514-000.
            ++numero;
            const QString roteiro = respostas.isEmpty() ? QString("aprovada") : respostas.takeFirst();
            if (roteiro == "negada") {
                Gravar(status, {"517-000 = 5", "517-001 = CARTAO SEM SALDO", "999-999 = 0"});
                continue;
            }
            QStringList linhas{"514-000 = 2", "515-001 = \"TICKETCAR " + req.value("500-000") + "\"",
                               "515-002 = \"VALOR " + req.value("510-000") + "\""};
            if (roteiro == "espacada")
                linhas = QStringList{"514-000 = 3", "515-001 = \"TICKETCAR " + req.value("500-000") + "\"",
                                     "515-002 = \"\"", "515-003 = \"VALOR " + req.value("510-000") + "\""};
            Gravar(resposta, linhas << extras << "999-999 = 0");
            Gravar(status, {"517-000 = 0", "999-999 = 0"});
            continue;
        }
        const QString header = req.value("000-000");
        if (modoStatus == "nenhum")
            continue;
        const QString id = modoStatus == "id_errado" ? QString::number(req.value("001-000").toInt() + 7)
                                                     : req.value("001-000");
        Gravar(status, {"000-000 = " + header, "001-000 = " + id, "999-999 = 0"});
        if (header == "CDP") {
            Gravar(resposta, {"000-000 = CDP", "001-000 = " + req.value("001-000"), "007-000 = 11144477735",
                              "009-000 = 0", "999-999 = 0"});
            continue;
        }
        if (header != "CRT" && header != "CHQ" && header != "ADM" && header != "CNC" && header != "PRE")
            continue;
        ++numero;
        const QString roteiro = respostas.isEmpty() ? QString("aprovada") : respostas.takeFirst();
        if (roteiro.startsWith("lenta:"))
            QThread::msleep(roteiro.section(':', 1).toULong());
        Gravar(resposta, Resposta(roteiro, req, numero, extras));
    }
    return 0;
}
