#pragma once

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

// Starts a copy of this test program on one case of its own (a disabled one, which no run reaches
// by itself) with `variavel` set, whatever share of the cases this process was given, and waits
// a minute at most for it to end. The caller reads how it ended and what it wrote.
inline bool ExecutarCopiaDoPrograma(QProcess& programa, const QString& caso, const QString& variavel)
{
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(variavel, QStringLiteral("1"));
    for (const char* repartir : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE"})
        ambiente.remove(QString::fromLatin1(repartir));
    programa.setProcessEnvironment(ambiente);
    programa.start(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")),
                   {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=") + caso});
    return programa.waitForFinished(60000);
}
