/*
 * Shows text on a two-line, twenty-column customer display: a frame with position and plain ASCII
 * text is built first, then sent over a port opened and closed for that one write.
 */
#include "devices/display_cliente.h"

#include "devices/device_error.h"
#include "devices/zedi_device.h"

#include <exception>

namespace {

constexpr int ColunasDisplayCliente = 20;
constexpr int LinhasDisplayCliente = 2;

// The display's font has no accents: "Balcão" is shown as "Balcao".
QByteArray AsciiDoDisplay(const QString& texto)
{
    QByteArray saida;
    // Decomposition splits "ã" into "a" and a combining tilde, which is skipped; what is still not
    // printable ASCII becomes "?".
    for (const QChar c : texto.normalized(QString::NormalizationForm_D)) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        saida.append(c.unicode() >= 0x20 && c.unicode() < 0x7F ? char(c.unicode()) : '?');
    }
    return saida;
}

} // namespace

QByteArray QuadroDisplayCliente(int linha, int coluna, const QString& texto)
{
    if (linha < 1 || linha > LinhasDisplayCliente || coluna < 1 || coluna > ColunasDisplayCliente)
        return {};
    QByteArray quadro;
    if (linha == 1 && coluna == 1)
        quadro.append('\x0C');
    quadro.append("\x1F\x24");
    quadro.append(char(coluna));
    quadro.append(char(linha));
    // Cuts at the line's end: column 15 leaves 20 - 15 + 1 = 6 characters.
    quadro.append(AsciiDoDisplay(texto).left(ColunasDisplayCliente - coluna + 1));
    return quadro;
}

bool EscreverDisplayCliente(const QString& porta, int linha, int coluna, const QString& texto, QString* erro)
{
    if (porta.trimmed().isEmpty())
        return true;
    const QByteArray quadro = QuadroDisplayCliente(linha, coluna, texto);
    // A position off the display counts as success, like an empty port: nothing is sent and `erro`
    // stays untouched.
    if (quadro.isEmpty())
        return true;
    try {
        TZEDiDevice dispositivo;
        dispositivo.SetPorta(porta.trimmed());
        dispositivo.SetTimeOutMilissegundos(1000);
        dispositivo.Ativar();
        dispositivo.EnviaString(quadro);
        dispositivo.Desativar();
        return true;
    } catch (const std::exception& e) {
        if (erro)
            *erro = QString::fromUtf8(e.what());
        return false;
    }
}
