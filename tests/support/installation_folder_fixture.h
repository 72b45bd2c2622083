#pragma once

#include "core/db/local_server.h"
#include "core/session/globais.h"
#include "support/zefra_test.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// An empty installation folder of the test's own, named `nome`, made the installation folder
// for the test, with the family's reset of every global (the own-server switch and the
// current folder included) before and after.
class PastaInstalacaoTeste : public ZefraTestBase
{
protected:
    void SetUp() override
    {
        ZefraTestBase::SetUp();
        ASSERT_TRUE(raiz.isValid());
        PastaSistema = raiz.path() + "/" + nome;
        ASSERT_TRUE(QDir().mkpath(PastaSistema));
    }

    static QString Caminho(const QString& relativo) { return CaminhoSistema(relativo); }
    static void Gravar(const QString& relativo, const QByteArray& conteudo)
    {
        QDir().mkpath(QFileInfo(Caminho(relativo)).absolutePath());
        QFile f(Caminho(relativo));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    static QByteArray Ler(const QString& relativo)
    {
        QFile f(Caminho(relativo));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QString nome = "zefra";
    QTemporaryDir raiz;
};
