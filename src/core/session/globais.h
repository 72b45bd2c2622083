#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

// Process-wide values of the system, set at start-up, by the settings files, at login and
// by the database routines. Each is the system's name for a value of the session
// (core/session/sessao.h). Main thread only: a worker that reads them must be serialised
// with the main thread by its caller.

// Installation folder: `UnidadeSistema` is empty on this platform and `PastaSistema` the
// absolute folder, without a trailing slash. Paths are UnidadeSistema + PastaSistema + "/" + name.
extern QString& UnidadeSistema;
extern QString& PastaSistema;
extern QString& VersaoSistema;
extern QString& CodigoMaquina; // this workstation's code, default "a0"
extern QString& SimboloMoeda;  // default "R$"

// Connection settings read before the database opens.
extern QString& ModoRede; // "UNICO", "SERVIDOR" or "ESTACAO"
extern QString& EnderecoServidor;
extern QString& EnderecoLocal;
extern QString& NomeMaquinaLocal;
extern QString& UsuarioSql;
extern QString& SenhaLocal;
extern QString& UsuarioRede;
extern QString& SenhaSql;
extern QString& SenhaRede;
extern QString& MotorTabelas; // storage engine for new tables, default "myisam"
extern QString& UnidadeMySql;
extern bool& ConfiguracaoRedeLida;

// Login values.
extern QString& NomeUsuario;
extern QString& SenhaUsuario;
extern QString& EmpresaUsuario;
extern QString& EmpresaPadrao;
extern QString& SetorUsuario;
extern QString& TipoUsuarioAtivo;
extern QString& IdVendedorUsuario;
extern QString& NomeCompletoUsuario;
extern bool& DesligamentoAnormal;
extern QString& SexoUsuario;
extern QString& DireitoLiberacaoCliente;
extern QString& AssinaturaEmailUsuario;
extern QString& ContaEmailUsuario;
extern QString& SenhaEmailUsuario;
// The company lists' names for the same two login values, so they can never drift apart.
extern QString& IdUsuario;        // IdVendedorUsuario
extern QString& TipoUsuarioAtual; // TipoUsuarioAtivo ("Revenda": a reseller's login)
extern int& PosicaoProverbios;    // where the verse window of a good login opens

// The server's date and time, refreshed on every connect of the shared connection.
extern QDate& DataServidor;
extern QString& DataServidorTexto;
extern QDateTime& DataHoraServidorValor;
extern QString& DataHoraServidorTexto;
extern QString& HoraServidor;
// Today as the server knows it; this machine's date before the server's clock was first read.
QDate DataHoje();

// The server's clock as the calling thread last read it. The values above are the program
// thread's, which reads and writes them all the time; a worker thread (the background re-send of
// notes) that reads the clock keeps what it read apart, in its own copy, and its routines read
// that one. On the program's thread these are the values above.
struct RelogioServidor
{
    QDate Data;
    QString DataTexto;
    QDateTime DataHora;
    QString DataHoraTexto;
    QString Hora;
};
// Whether the calling thread is the program's own, the one the session's values belong to.
bool ThreadDaSessao();
// Takes a clock just read as the calling thread's.
void AdotarRelogioServidor(const RelogioServidor& lido);
QDateTime DataHoraServidorLida(); // invalid before the first read
QString DataHoraServidorLidaTexto();
QString DataServidorLidaTexto();

// The month's activity-log table ("lg" + month + year).
extern QString& NomeTabelaLog;

// The extra fields of the last lookups (15 slots each, index 1..15 used; slot 0 unused).
extern QStringList& RetornoBuscarCampo;
extern QStringList& RetornoBuscarCampo2;

// The shop database's name (the installation folder's last name, lower-cased and cut to
// the length limit) and the scratch database's (that name + "tmp").
QString NomeBancoDados();
// Why the installation folder's name cannot name the shop's database (a name the server would
// refuse), empty when it can.
QString MotivoNomeBancoInvalido();
QString NomeBancoTemporario();
// The installation folder, without a final slash, and a file in it.
QString PastaPrograma();
QString CaminhoSistema(const QString& relative);

// The program's first command-line parameter (empty without one), set at start-up: any
// parameter forces the start-up structuring, and "BUSCA" hides the customer logo of the login.
extern QString& ParametroPrograma;
