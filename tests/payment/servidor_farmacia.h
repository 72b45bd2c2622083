/*
 * Runs a Python server as a child process and points the process-wide network and service settings
 * at it. The child prints its port as the first line of output, the guard object builds the host
 * setting from that port, and the JSON lines of the child's log can be read back as objects. The
 * settings are global, so two guards alive at once would overwrite each other's values.
 */
#pragma once

#include "core/net/peers.h"

#include "core/net/servicos_rede.h"
#include "platform/net/net_options.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <memory>

inline const QString NsFarmaciaTeste = QStringLiteral("http://teste.farmaciapopular.local/autorizador");

// The programme's service of the tests, under the test authority.
struct ServidorFarmacia : LocalPeer
{
    explicit ServidorFarmacia(const TestCa& ca)
    {
        process.start("/usr/bin/python3",
                      {QStringLiteral(ZEFRA_TESTS_DIR "/payment/support/servidor_farmacia.py"),
                       root.path(), ca.cert(), ca.key(), NsFarmaciaTeste});
        // Waits up to 30 seconds for output; without any, port keeps the value it already had.
        if (process.waitForReadyRead(30000))
            port = QString::fromUtf8(process.readLine()).trimmed().toInt();
    }
    QList<QJsonObject> pedidos() const
    {
        QList<QJsonObject> r;
        // The newline that ends the log leaves an empty last piece after the split, which must not
        // become an empty request.
        for (const QByteArray& linha : ReadFile(file("pedidos.log")).split('\n'))
            if (!linha.trimmed().isEmpty())
                r << QJsonDocument::fromJson(linha).object();
        return r;
    }
};

// The programme's server started under a test authority and the system pointed at it (the
// homologation host, the namespace, the signature script) for as long as this lives.
struct ProgramaFarmaciaTeste
{
    ProgramaFarmaciaTeste()
    {
        // Read before it is replaced, so that the destructor can put it back.
        caAnterior = NetOptions::caFile();
        NetOptions::setCaFile(ca.ca());
        Servicos().farmaciaHomologacao = "127.0.0.1:" + QString::number(servidor->port);
        Servicos().farmaciaNamespace = NsFarmaciaTeste;
        Servicos().farmaciaAssinador =
            QStringLiteral(ZEFRA_TESTS_DIR "/payment/support/assinador_farmacia.sh");
        qputenv("ZEFRA_ASSINADOR_LOG", servidor->file("assinador.log").toUtf8());
    }
    ~ProgramaFarmaciaTeste()
    {
        qunsetenv("ZEFRA_ASSINADOR_LOG");
        Servicos().farmaciaHomologacao.clear();
        Servicos().farmaciaNamespace.clear();
        Servicos().farmaciaAssinador.clear();
        NetOptions::setCaFile(caAnterior);
    }
    ProgramaFarmaciaTeste(const ProgramaFarmaciaTeste&) = delete;
    ProgramaFarmaciaTeste& operator=(const ProgramaFarmaciaTeste&) = delete;

    TestCa ca;
    // Must stay declared after ca: members are built in this order, and the server takes its
    // certificate and key from it.
    std::unique_ptr<ServidorFarmacia> servidor = std::make_unique<ServidorFarmacia>(ca);
    QString caAnterior;
};
