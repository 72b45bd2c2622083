#pragma once

#include "core/db/local_server.h"
#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "platform/sql/connection.h"
#include "shell/startup/variaveis.h"
#include "support/test_database.h"
#include "support/zefra_test.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

// A temporary installation folder whose two databases (named after the folder) live on the
// test server; the installation's own server is not used. The family's reset puts back every
// process-wide value the activation changes.
class InstalacaoTeste : public ZefraTestBase
{
protected:
    void SetUp() override
    {
        REQUIRE_TEST_SERVER();
        ZefraTestBase::SetUp();
        ASSERT_TRUE(raiz.isValid());
        nome = QString("z%1r%2")
                   .arg(QCoreApplication::applicationPid())
                   .arg(QRandomGenerator::global()->bounded(100000));
        PastaSistema = raiz.path() + "/" + nome;
        QDir().mkpath(PastaSistema);
        DefinirServidorProprio(false);
        admin.hostName = "localhost";
        admin.user = "root";
        admin.connect();
        admin.execute("create database if not exists " + nome);
        admin.execute("create database if not exists " + nome + "tmp");
        EnderecoLocal = "10.255.0.9"; // never contacted: only compared with the file's addresses
        CodigoMaquina.clear();
        // Each connection's address and login as a freshly started program holds them: the
        // activation fills in only what its mode needs, so an earlier case's (a workstation's
        // server address and login) must not carry over.
        TQvDb inicial;
        const std::vector<Connection*> globais = Conexoes(QvDbGlobal());
        const std::vector<Connection*> iniciais = Conexoes(inicial);
        for (size_t i = 0; i < globais.size(); ++i) {
            globais[i]->disconnect();
            globais[i]->copySettingsFrom(*iniciais[i]);
        }
    }

    void TearDown() override
    {
        for (Connection* c : Conexoes())
            c->disconnect();
        if (admin.connected()) {
            admin.execute("drop database if exists " + nome);
            admin.execute("drop database if exists " + nome + "tmp");
        }
        ZefraTestBase::TearDown();
    }

    static std::vector<Connection*> Conexoes(TQvDb& db = QvDbGlobal())
    {
        return {&db.Rede, &db.RedeTmp, &db.Local, &db.Tmp, &db.zCriar, &db.zComparador};
    }

    void Gravar(const QString& arquivo, const QString& texto)
    {
        QFile f(CaminhoSistema(arquivo));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(texto.toUtf8());
    }

    QString Ler(const QString& arquivo)
    {
        QFile f(CaminhoSistema(arquivo));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    static int PortaTeste() { return qEnvironmentVariableIntValue("ZEFRA_TEST_PORT"); }
    // The test server's login for its TCP port: root logs in through the socket only.
    static QString UsuarioTcp() { return qEnvironmentVariable("ZEFRA_TEST_TCP_USER"); }
    static QString SenhaTcp() { return qEnvironmentVariable("ZEFRA_TEST_TCP_PASSWORD"); }

    // Runs `acao` on the next modal dialog of type T while it is shown.
    template <typename T> static void QuandoAbrir(std::function<void(T&)> acao)
    {
        ScriptedDialogs::program().whenOpened<T>(std::move(acao));
    }

    QTemporaryDir raiz;
    QString nome;
    Connection admin{"admin"};
};
