#pragma once

#include "core/session/globais.h"
#include "core/db/local_server.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// An empty installation folder of the test's own, named `nome`, made the installation folder
// for the test; the folder, the current folder and the own-server switch come back afterwards.
class PastaInstalacaoTeste : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(raiz.isValid());
        anterior = QDir::currentPath();
        unidadeAnterior = UnidadeSistema;
        pastaAnterior = PastaSistema;
        servidorAnterior = ServidorProprio();
        UnidadeSistema.clear();
        PastaSistema = raiz.path() + "/" + nome;
        ASSERT_TRUE(QDir().mkpath(PastaSistema));
    }

    void TearDown() override
    {
        QDir::setCurrent(anterior);
        UnidadeSistema = unidadeAnterior;
        PastaSistema = pastaAnterior;
        DefinirServidorProprio(servidorAnterior);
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
    QString anterior, unidadeAnterior, pastaAnterior;
    bool servidorAnterior = true;
};
