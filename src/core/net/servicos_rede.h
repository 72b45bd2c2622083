#pragma once

#include <QString>
#include <QStringList>

// Where the program's network services are: the maker's download server, the internet probe,
// the CEP service, the cloud databases and the certificate authorities of TLS peers. None is
// built in: an installation names them in "servicos.ini" beside the program, and what it does
// not name keeps the default below. Passwords are kept in the file in the scrambled form of
// gensql.ini, and the file is written readable by its owner only.
//
// servicos.ini:
//   [download]  endereco, usuario, senha          (ftp host, ftp://, ftps://, http(s):// URL)
//   [internet]  host, porta                       the probe of TestarInternet
//   [cep]       endereco, chave                   the CEP service's address and access key
//   [nuvem]     host, porta, banco                the maker's cloud database
//               usuario, senha                    the general cloud login
//               usuariomigrador, senhamigrador    the login of the migration tool
//               usuariozuzuverida, senhazuzuverida
//   [videoaula] host, banco, usuario, senha, equipe (staff names that edit lessons, separated by ";")
//   [tls]       ca                                a CA file; empty: the system's store
//   [farmaciapopular] producao, homologacao         the pharmacy programme's hosts (https)
//               namespace                         its service's target namespace
//               assinador                         the station-signature command
struct LoginNuvem
{
    QString usuario;
    QString senha;
};

struct ServicosRede
{
    QString hostInternet = "www.google.com";
    int portaInternet = 80;
    QString enderecoCep;
    QString chaveCep = "free";
    QString hostNuvem;
    int portaNuvem = 3306;
    QString bancoNuvem = "taldex";
    LoginNuvem nuvemGeral, nuvemMigrador, nuvemZuzuverida;
    QString hostVideoAula; // empty: the cloud database's host
    QString bancoVideoAula = "videoaula";
    QString usuarioVideoAula = "videoaula";
    QString senhaVideoAula;
    QStringList equipeVideoAula;
    QString arquivoCa;
    QString farmaciaProducao, farmaciaHomologacao, farmaciaNamespace, farmaciaAssinador;
};

// The services of this run (main thread).
ServicosRede& Servicos();
// Reads servicos.ini of the installation folder into `Servicos()` and the download server's
// globals (`HostDownload`, `UsuarioDownload`, `SenhaDownload`), and gives the network clients
// the CA file. What the file lacks takes the defaults.
void LerServicosRede();
// Writes the current services back to servicos.ini (owner-only).
bool GravarServicosRede();
// Puts every service back to its default (no file read).
void RestaurarServicosRede();
