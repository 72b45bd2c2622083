#include "printing/utilitarios_arquivo.h"

#include "core/session/globais.h"
#include "core/text/conversoes.h"

#include <QAudioOutput>
#include <QDir>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

int ApagarArquivos(const QString& mascara)
{
    const QFileInfo info(mascara);
    QDir pasta = info.dir();
    // Without QDir::CaseSensitive the name filter ignores case, as the shop's masks expect.
    pasta.setNameFilters({info.fileName()});
    pasta.setFilter(QDir::Files | QDir::Hidden | QDir::System);
    int apagados = 0;
    for (const QString& nome : pasta.entryList())
        if (pasta.remove(nome))
            ++apagados;
    return apagados;
}

QString PastaWindows()
{
    // There is no Windows folder here: /etc holds the system configuration any program may read.
    return QStringLiteral("/etc");
}

bool TocarSom(const QString& arquivo)
{
    if (!QFileInfo(arquivo).isFile())
        return false;
    auto* player = new QMediaPlayer;
    auto* saida = new QAudioOutput(player);
    player->setAudioOutput(saida);
    // The player frees itself when the sound ends or cannot be played; nobody waits for it.
    QObject::connect(player, &QMediaPlayer::mediaStatusChanged, player,
                     [player](QMediaPlayer::MediaStatus s) {
                         if (s == QMediaPlayer::EndOfMedia || s == QMediaPlayer::InvalidMedia)
                             player->deleteLater();
                     });
    QObject::connect(player, &QMediaPlayer::errorOccurred, player, [player] { player->deleteLater(); });
    player->setSource(QUrl::fromLocalFile(QFileInfo(arquivo).absoluteFilePath()));
    player->play();
    return true;
}

QString FormatarVersaoPrograma(const QString& versao)
{
    const QStringList partes = versao.trimmed().split('.');
    auto numero = [&partes](int i) { return i < partes.size() ? partes[i].trimmed().toLongLong() : 0; };
    // The build number keeps four places and at most five characters.
    return QString::number(numero(0)) + "." + ZerosEsquerda(numero(1), 2) + "." +
           ZerosEsquerda(numero(2), 3) + "-" + ZerosEsquerda(numero(3), 4).left(5);
}

QString VersaoPrograma()
{
    return FormatarVersaoPrograma(VersaoSistema);
}
