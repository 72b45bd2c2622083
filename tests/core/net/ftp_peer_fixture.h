#pragma once

#include "core/net/servicos_rede.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "peers.h"
#include "platform/net/net_options.h"
#include "support/zefra_test.h"

#include <QDir>
#include <QTemporaryDir>

// A database test whose program folder is a fresh temporary one and whose download and
// internet services point at a local FTP peer, with the shop's download login. A fixture that
// sets up more checks HasFatalFailure() after this one's SetUp.
class FtpPeerTest : public ZefraTest
{
protected:
    void SetUp() override
    {
        ZefraTest::SetUp();
        RestaurarServicosRede();
        PastaSistema = pasta.path();
        NomeUsuario = "ANA";
        ASSERT_GT(ftp.port, 0);
        HostDownload = ftp.address();
        UsuarioDownload = "loja";
        SenhaDownload = "segredo";
        Servicos().hostInternet = "127.0.0.1";
        Servicos().portaInternet = ftp.port;
    }
    void TearDown() override
    {
        RestaurarServicosRede();
        QDir::setCurrent(QDir::tempPath());
        ZefraTest::TearDown();
    }
    QTemporaryDir pasta;
    FtpPeer ftp;
};

// The same with the download server an HTTPS peer whose certificate a test CA signs: a digest
// read over plain FTP proves nothing, so downloads checked against their digest come from here.
class HttpsPeerTest : public FtpPeerTest
{
protected:
    void SetUp() override
    {
        FtpPeerTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_GT(https.port, 0);
        NetOptions::setCaFile(ca.ca());
        HostDownload = https.address();
        UsuarioDownload.clear();
        SenhaDownload.clear();
        Servicos().portaInternet = https.port;
    }
    void TearDown() override
    {
        NetOptions::setCaFile({});
        FtpPeerTest::TearDown();
    }
    TestCa ca;
    HttpsPeer https{ca};
};
