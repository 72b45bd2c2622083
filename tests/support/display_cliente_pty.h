#pragma once

#include <QByteArray>
#include <QString>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

// A customer display on a pseudo-terminal: `porta` is the port to configure, `lido()` what was
// written to it since the last read (waiting briefly for late bytes, never for a fixed time).
struct DisplayClientePty
{
    DisplayClientePty()
    {
        mestre = posix_openpt(O_RDWR | O_NOCTTY);
        if (mestre < 0 || grantpt(mestre) != 0 || unlockpt(mestre) != 0)
            return;
        porta = QString::fromLocal8Bit(ptsname(mestre));
        // Raw line: what the port writes arrives as sent.
        escravo = ::open(ptsname(mestre), O_RDWR | O_NOCTTY);
        termios modo{};
        if (escravo >= 0 && tcgetattr(escravo, &modo) == 0) {
            cfmakeraw(&modo);
            tcsetattr(escravo, TCSANOW, &modo);
        }
    }
    ~DisplayClientePty()
    {
        if (escravo >= 0)
            ::close(escravo);
        if (mestre >= 0)
            ::close(mestre);
    }
    DisplayClientePty(const DisplayClientePty&) = delete;
    DisplayClientePty& operator=(const DisplayClientePty&) = delete;
    bool aberto() const { return mestre >= 0 && escravo >= 0 && !porta.isEmpty(); }
    QByteArray lido() const
    {
        QByteArray tudo;
        char buf[256];
        for (;;) {
            pollfd p{mestre, POLLIN, 0};
            if (poll(&p, 1, 300) <= 0)
                break;
            const ssize_t n = ::read(mestre, buf, sizeof buf);
            if (n <= 0)
                break;
            tudo.append(buf, n);
        }
        return tudo;
    }
    // The frame the display gets for a text written from line 1, column 1.
    static QByteArray quadro(const QByteArray& texto)
    {
        return QByteArray("\x0C\x1F\x24\x01\x01", 5) + texto;
    }

    int mestre = -1;
    int escravo = -1;
    QString porta;
};
