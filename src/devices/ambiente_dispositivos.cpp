/*
 * Translates port names such as COM3 into device paths and back, with the entries of "portas.ini"
 * taking precedence over the on-board numbering. The functions consult one shared settings object
 * and open the file at each call, so a changed folder or entry counts from the next call without a
 * restart.
 */
#include "devices/ambiente_dispositivos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

AmbienteDispositivos& AmbienteDispositivosAtual()
{
    static AmbienteDispositivos ambiente;
    return ambiente;
}

QString PastaProgramaDispositivos()
{
    const QString& pasta = AmbienteDispositivosAtual().pastaPrograma;
    if (!pasta.isEmpty())
        return pasta;
    // Qt knows the program's folder only once an application object exists; before that the
    // working directory serves.
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

namespace {

struct PortaSistema
{
    QString prefixo; // "COM" or "LPT"
    // 0 means the text was not a port name; the pattern below admits no number starting with 0.
    int numero = 0;
};

PortaSistema PortaDoSistema(const QString& nome)
{
    // Takes "com3" and "LPT1:", but not "COM0" or "COM01".
    static const QRegularExpression padrao(QStringLiteral("^(COM|LPT)([1-9][0-9]{0,2}):?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    const auto m = padrao.match(nome.trimmed());
    if (!m.hasMatch())
        return {};
    return {m.captured(1).toUpper(), m.captured(2).toInt()};
}

QString CaminhoPadrao(const PortaSistema& p)
{
    const QString dev = AmbienteDispositivosAtual().raizDev;
    // The kernel counts from 0, so COM3 is ttyS2.
    return p.prefixo == QLatin1String("COM") ? dev + "/ttyS" + QString::number(p.numero - 1)
                                             : dev + "/lp" + QString::number(p.numero - 1);
}

QString ArquivoPortas()
{
    return QDir(PastaProgramaDispositivos()).filePath(QStringLiteral("portas.ini"));
}

} // namespace

QString CaminhoDaPorta(const QString& porta)
{
    const PortaSistema p = PortaDoSistema(porta);
    if (p.numero == 0)
        return porta;
    const QString nome = p.prefixo + QString::number(p.numero);
    if (QFileInfo::exists(ArquivoPortas())) {
        QSettings ini(ArquivoPortas(), QSettings::IniFormat);
        ini.beginGroup(QStringLiteral("Portas"));
        for (const QString& chave : ini.childKeys())
            if (chave.compare(nome, Qt::CaseInsensitive) == 0) {
                const QString caminho = ini.value(chave).toString().trimmed();
                // An entry left blank counts as not listed, and the on-board path applies.
                if (!caminho.isEmpty())
                    return caminho;
            }
    }
    return CaminhoPadrao(p);
}

QString NomeSistemaDaPorta(const QString& caminho)
{
    if (caminho.isEmpty())
        return {};
    if (QFileInfo::exists(ArquivoPortas())) {
        QSettings ini(ArquivoPortas(), QSettings::IniFormat);
        ini.beginGroup(QStringLiteral("Portas"));
        for (const QString& chave : ini.childKeys())
            if (ini.value(chave).toString().trimmed() == caminho && PortaDoSistema(chave).numero > 0)
                return chave.toUpper();
    }
    const QString dev = AmbienteDispositivosAtual().raizDev;
    static const QRegularExpression onboard(QStringLiteral("^/(ttyS|lp)([0-9]+)$"));
    if (!caminho.startsWith(dev))
        return {};
    // The remainder keeps its leading slash, which the pattern expects.
    const auto m = onboard.match(caminho.mid(dev.size()));
    if (!m.hasMatch())
        return {};
    // "/dev/ttyS2" gives COM3, but if the file says COM3=/dev/ttyUSB0 the check below returns
    // empty.
    const QString nome =
        (m.captured(1) == QLatin1String("ttyS") ? QStringLiteral("COM") : QStringLiteral("LPT")) +
        QString::number(m.captured(2).toInt() + 1);
    // A name the file gives to another device is not this one's.
    return CaminhoDaPorta(nome) == caminho ? nome : QString();
}
