/*
 * Renders device bytes as readable text, stamps the time and appends lines to a log file, opening
 * and closing the file at each call.
 */
#include "devices/device_log.h"

#include <QDateTime>
#include <fcntl.h>
#include <unistd.h>

QString TraduzirControles(const QByteArray& bytes)
{
    // Codes with no name here fall through to their number: byte 4 gives "[4]".
    static const char* const nomes[32] = {
        "NUL",   "SOH",   "STX",   "ETX",   nullptr, "ENQ",   "ACK", nullptr, "BS",    "TAB",   "LF",
        nullptr, "FF",    "CR",    nullptr, nullptr, nullptr, "WAK", nullptr, nullptr, nullptr, "NAK",
        nullptr, nullptr, nullptr, nullptr, nullptr, "ESC",   "FS",  "GS",    nullptr, nullptr};
    QString texto;
    texto.reserve(bytes.size());
    for (const char c : bytes) {
        // Where char is signed, byte 200 would read as -56, pass the test below 32 and index
        // before the table.
        const auto b = static_cast<unsigned char>(c);
        if (b >= 32 && b <= 126)
            texto += QLatin1Char(c);
        else if (b < 32 && nomes[b])
            texto += QLatin1Char('[') + QLatin1String(nomes[b]) + QLatin1Char(']');
        else
            texto += QLatin1Char('[') + QString::number(b) + QLatin1Char(']');
    }
    return texto;
}

QString CarimboLog(bool comAno)
{
    return QDateTime::currentDateTime().toString(comAno ? QStringLiteral("dd/MM/yy hh:mm:ss:zzz")
                                                        : QStringLiteral("dd/MM hh:mm:ss:zzz"));
}

void AnexarLinhaLog(const QString& arquivo, const QString& linha)
{
    if (arquivo.isEmpty())
        return;
    const QByteArray caminho = arquivo.toLocal8Bit();
    // O_APPEND puts each write at the file's current end; mode 0600 counts only when the call
    // creates the file.
    const int fd = ::open(caminho.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    const QByteArray dados = linha.toUtf8() + "\r\n";
    qsizetype escrito = 0;
    // A write may accept part of the data, so the rest is sent again from `escrito`.
    while (escrito < dados.size()) {
        const ssize_t n = ::write(fd, dados.constData() + escrito, size_t(dados.size() - escrito));
        if (n <= 0)
            break;
        escrito += n;
    }
    ::close(fd);
}
