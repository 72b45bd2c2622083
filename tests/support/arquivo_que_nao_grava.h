#pragma once

#include <QDir>
#include <QFile>
#include <QString>

// The two ways a file the program writes can fail: at once (a folder where the file should be), or
// only when its bytes reach the disk (a full one: the name links to /dev/full).
struct ArquivoQueNaoGrava
{
    const char* nome;
    bool (*bloquear)(const QString& arquivo);
};

inline constexpr ArquivoQueNaoGrava ArquivosQueNaoGravam[] = {
    {"pasta no lugar do arquivo", [](const QString& arquivo) { return QDir().mkpath(arquivo); }},
    {"disco cheio", [](const QString& arquivo) { return QFile::link(QStringLiteral("/dev/full"), arquivo); }},
};
