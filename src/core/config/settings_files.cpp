/*
 * Reads and writes the small ini files of the installation folder and turns their contents into
 * host, database, user and password of the connections held by QvDbGlobal(). ProblemaNivaroIni and
 * ProblemaGenSqlIni judge a file before it is used and answer with a text for the user, empty when
 * there is nothing to tell. LerNomeMaquina sets EnderecoLocal, which ModoEstacao compares with the
 * server's address to tell a workstation from the other machines. AtivaSqlClient then points the
 * four connections and opens Local, and ConectarServidorRede redirects the two shared ones to the
 * server.
 */
#include "core/config/settings_files.h"

#include "core/db/local_server.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/sessao.h"
#include "core/text/conversoes.h"
#include "core/text/password_transform.h"
#include "platform/sql/clock.h"
#include "platform/ui/silent_abort.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <netdb.h>
#include <sys/stat.h>
#include <unistd.h>

std::function<void(const QString& modo)>& AbrirConfiguracaoMySql =
    SessaoDoPrograma.sessao.AbrirConfiguracaoMySql;

void DefinirPastaSistema(const QString& pasta)
{
    UnidadeSistema.clear();
    // Made absolute here, so a later change of the process's current folder does not move the
    // installation folder.
    PastaSistema = QDir(pasta).absolutePath();
}

// A file that cannot be opened gives the same empty list as a missing one. The callers here read
// with value(0), which gives an empty text when the line is not there.
QStringList LerLinhasIni(const QString& arquivo, int maximo)
{
    QFile f(CaminhoSistema(arquivo));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    // Files written on the original platform are in the Windows code page; ours in UTF-8.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString texto = utf8(bytes);
    // Latin-1 accepts any bytes and so can only be the second choice: a lone E7 byte is an error
    // in UTF-8 and is then read as "ç".
    if (utf8.hasError())
        texto = QString::fromLatin1(bytes);
    // A final line end makes split() give one piece too many: "a\r\nb\r\n" becomes "a\r", "b\r"
    // and an empty text. The empty piece is dropped and each "\r" cut, which leaves "a" and "b".
    // An empty file keeps one empty line.
    QStringList linhas = texto.split('\n');
    if (!texto.isEmpty() && texto.endsWith('\n'))
        linhas.removeLast();
    for (QString& l : linhas)
        if (l.endsWith('\r'))
            l.chop(1);
    return linhas.mid(0, maximo);
}

bool GravarLinhasIni(const QString& arquivo, const QStringList& linhas, bool somenteDono)
{
    const QString caminho = CaminhoSistema(arquivo);
    QByteArray conteudo;
    for (const QString& l : linhas)
        conteudo += l.toUtf8() + "\r\n";
    // Written beside the file and put in its place whole: a stop or a full disk half-way leaves
    // the file as it was, never a cut one that blocks the next start.
    QSaveFile f(caminho);
    // Unbuffered, so that a write the disk cuts short is told here, not lost in a later flush.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    // The login is never readable by others, not even for a moment: the new file is narrowed
    // to its owner before anything is written in it (an existing file's wider mode is not kept).
    if (somenteDono && ::fchmod(f.handle(), S_IRUSR | S_IWUSR) != 0) {
        f.cancelWriting();
        return false;
    }
    // A write cut short (a full disk) is no file: the one there stays.
    if (f.write(conteudo) != conteudo.size() || f.error() != QFileDevice::NoError) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

namespace {
// Both files hold one or two short lines; anything this big is something else.
constexpr qint64 TamanhoMaximoIni = 4096;

QString NomeNaPasta(const QString& arquivo)
{
    return "O arquivo " + arquivo + " da pasta " + PastaSistema;
}

// A line shown inside a message: its first characters, with anything unprintable as "?".
QString Trecho(const QString& linha)
{
    QString t = linha.left(60);
    for (QChar& c : t)
        if (!c.isPrint())
            c = '?';
    return linha.size() > 60 ? t + "..." : t;
}

// Asked of the file system before any reading, because LerLinhasIni loads the whole file whatever
// number of lines is wanted. A missing file has size 0 and passes.
QString ProblemaTamanho(const QString& arquivo)
{
    const qint64 tamanho = QFileInfo(CaminhoSistema(arquivo)).size();
    if (tamanho <= TamanhoMaximoIni)
        return {};
    return NomeNaPasta(arquivo) + " tem " + QString::number(tamanho) +
           " bytes: é grande demais para ser um arquivo de configuração do sistema.";
}

// Checks the form only, not whether the machine answers. Host names and IP addresses pass; an
// empty text, a blank or a quote does not.
bool Endereco(const QString& texto)
{
    static const QRegularExpression forma("^[A-Za-z0-9._:-]{1,253}$");
    return forma.match(texto).hasMatch();
}

// The scrambled text of gensql.ini: decimal digits, three per character.
bool Embaralhado(const QString& texto)
{
    // An empty text matches too, so a blank password or user counts as well formed. "012045"
    // passes as two groups, "01204" does not.
    static const QRegularExpression forma("^([0-9]{3})*$");
    return forma.match(texto).hasMatch();
}
} // namespace

bool ExisteNivaroIni()
{
    return QFile::exists(CaminhoSistema("nivaro.ini"));
}

QString ProblemaNivaroIni()
{
    if (!ExisteNivaroIni())
        return {};
    if (const QString grande = ProblemaTamanho("nivaro.ini"); !grande.isEmpty())
        return grande;
    // A file without a first line gives an empty text here, which the test below accepts.
    const QString linha = LerLinhasIni("nivaro.ini", 1).value(0).trimmed();
    // One or more blanks may stand before IPLOCAL, as GravarConfiguracaoRede writes two. The
    // address after it may be missing: "REDE IPSERVIDOR=servidor  IPLOCAL=" captures "servidor"
    // and an empty text and is valid.
    static const QRegularExpression rede("^REDE IPSERVIDOR=([^ ]+) +IPLOCAL=([^ ]*)$");
    const QRegularExpressionMatch r = rede.match(linha);
    // "SERVIDOR IP" is 11 characters long: a line of exactly that length names no address, and in
    // a longer one mid(11) is the address that follows without a blank.
    const bool valida =
        linha.isEmpty() || linha == "LOCAL IP" ||
        (linha.startsWith("SERVIDOR IP") && (linha.size() == 11 || Endereco(linha.mid(11)))) ||
        (r.hasMatch() && Endereco(r.captured(1)) && (r.captured(2).isEmpty() || Endereco(r.captured(2)))) ||
        Endereco(linha); // the older form: the server's address alone
    if (valida)
        return {};
    return NomeNaPasta("nivaro.ini") + " não diz onde estão os dados. A primeira linha é [" + Trecho(linha) +
           "] e deveria ser \"LOCAL IP\" (somente esta máquina), \"SERVIDOR IP\" (esta máquina é o "
           "servidor) ou \"REDE IPSERVIDOR=<endereço do servidor>  IPLOCAL=<endereço desta máquina>\".";
}

QString ProblemaGenSqlIni()
{
    if (!QFile::exists(CaminhoSistema("gensql.ini")))
        return {};
    if (const QString grande = ProblemaTamanho("gensql.ini"); !grande.isEmpty())
        return grande;
    const QStringList linhas = LerLinhasIni("gensql.ini", 2);
    const QString primeira = linhas.value(0).trimmed();
    // Takes what follows the first colon. Without a colon indexOf() gives -1, so mid(0) returns
    // the whole line.
    const auto valor = [](const QString& linha) { return linha.mid(linha.indexOf(':') + 1).trimmed(); };
    // A first line without the word "senha" is the older form: the line itself is the scrambled
    // password, and no user is looked for.
    const bool antiga = !primeira.contains("senha");
    const QString senha = antiga ? primeira : valor(primeira);
    const QString segunda = linhas.value(1).trimmed();
    const QString usuario = !antiga && segunda.startsWith("usuario") ? valor(segunda) : QString();
    // In the form with labels the second line may be missing or blank, but if it holds something
    // it has to start with "usuario".
    if (!Embaralhado(senha) || (!antiga && !segunda.isEmpty() && !segunda.startsWith("usuario")) ||
        !Embaralhado(usuario))
        return NomeNaPasta("gensql.ini") + " não está no formato que o sistema grava (\"senha:\" e "
                                           "\"usuario:\", cada um seguido do seu texto transformado).";
    // The user is unscrambled and trimmed before the test, so a name made only of blanks counts as
    // no user and raises no complaint about the password.
    if (senha.isEmpty() && !DesembaralharTextoIni(usuario).trimmed().isEmpty())
        return NomeNaPasta("gensql.ini") + " tem o usuário [" +
               Trecho(DesembaralharTextoIni(usuario).trimmed()) +
               "] mas não tem a senha: o banco de dados não aceita esse usuário sem senha.";
    return {};
}

bool PorDeLadoIni(const QString& arquivo)
{
    const QString origem = CaminhoSistema(arquivo);
    const QString destino = origem + ".invalido";
    // QFile::rename does not replace an existing file, so an older copy has to go first.
    QFile::remove(destino);
    return QFile::rename(origem, destino);
}

// The labels are the ones ProblemaGenSqlIni looks for, and the last argument limits the file to
// its owner.
bool GravarGenSqlIni(const QString& senha, const QString& usuario)
{
    return GravarLinhasIni(
        "gensql.ini", {"senha:" + EmbaralharTextoIni(senha), "usuario:" + EmbaralharTextoIni(usuario)}, true);
}

// When the file cannot be created, the read that follows gives an empty text and the answer is
// still "myisam".
QString LerMotorTabelas()
{
    if (!QFile::exists(CaminhoSistema("engene.ini")))
        GravarLinhasIni("engene.ini", {"myisam"});
    const QString motor = LerLinhasIni("engene.ini", 1).value(0).trimmed();
    MotorTabelas = motor.isEmpty() ? QString("myisam") : motor;
    return MotorTabelas;
}

bool MySqlInstalado()
{
    return QFile::exists(CaminhoSistema("mysqlon.ini"));
}

bool GravarMySqlInstalado(const QString& quando)
{
    return GravarLinhasIni("mysqlon.ini", {"instalado " + quando});
}

bool ModoEstacao()
{
    // Both addresses are trimmed, so a stray blank does not turn a machine into a workstation of
    // itself.
    return !EnderecoServidor.trimmed().isEmpty() && EnderecoServidor.trimmed() != EnderecoLocal.trimmed();
}

namespace {
// Leaves the host name alone; the callers set it apart where it has to change.
void Apontar(Connection& c, const QString& banco, const QString& usuario, const QString& senha)
{
    c.database = banco;
    c.user = usuario;
    c.password = senha;
}

// Opens the connection; empty when it opened, otherwise the server's text.
QString Abrir(Connection& c)
{
    try {
        c.connect();
        return {};
    } catch (const SqlError& e) {
        return e.message();
    }
}
} // namespace

void LerConfiguracaoRede(const QString&)
{
    // Without nivaro.ini the flag stays unset, so a call made after the file has been written
    // still does the work.
    if (ConfiguracaoRedeLida || !QFile::exists(CaminhoSistema("nivaro.ini")))
        return;
    TQvDb& db = QvDbGlobal();
    db.LerIP();
    db.LerSenha();
    ConfiguracaoRedeLida = true;
    Connection& local = db.Local;
    local.disconnect();
    local.hostName = "localhost";
    // The stored login is used when the mode is not "ESTACAO" and there is a password. A
    // workstation, or a machine without a password, opens its own database as root with a blank
    // one.
    if (ModoRede != "ESTACAO" && !SenhaSql.isEmpty())
        Apontar(local, NomeBancoDados(), UsuarioRede, SenhaSql);
    else
        Apontar(local, NomeBancoDados().trimmed(), "root", {});
    // The flag is taken back when Local does not open, so the next call reads the files and tries
    // again.
    if (!Abrir(local).isEmpty())
        ConfiguracaoRedeLida = false;
}

// Only Local is opened here; the other three connections are just pointed. After a first failure
// the path depends on the password of Rede. With one, the same login is tried again, then root
// with a blank password after each of two server starts. Without one, the login stays and there
// are two starts, the second with a longer pause. The first success returns.
void AtivaSqlClient()
{
    TQvDb& db = QvDbGlobal();
    const QString banco = NomeBancoDados();
    const QString bancoTmp = banco.trimmed() + "tmp";
    for (Connection* c : {&db.Tmp, &db.Local, &db.Rede, &db.RedeTmp})
        c->disconnect();
    Apontar(db.Tmp, bancoTmp, UsuarioSql, SenhaLocal);
    Apontar(db.Local, banco, UsuarioSql, SenhaLocal);
    if (ModoEstacao()) {
        // On a workstation two logins are in use: this machine's for Tmp and Local, the server's
        // for Rede and RedeTmp, with root where no network user is set.
        const QString usuario = UsuarioRede.trimmed().isEmpty() ? QString("root") : UsuarioRede;
        Apontar(db.Rede, banco, usuario, SenhaRede);
        Apontar(db.RedeTmp, bancoTmp, usuario, SenhaRede);
    } else {
        Apontar(db.Rede, banco, UsuarioSql, SenhaLocal);
        Apontar(db.RedeTmp, bancoTmp, UsuarioSql, SenhaLocal);
        // The hosts are set only when the machine is not a workstation. For a workstation,
        // ConectarServidorRede gives Rede and RedeTmp the server's address.
        for (Connection* c : {&db.Tmp, &db.Local, &db.Rede, &db.RedeTmp})
            c->hostName = "localhost";
    }

    QString erro = Abrir(db.Local);
    if (erro.isEmpty())
        return;
    MostrarMensagem("MySql Retornou :" + erro, "Atenção (A1) !!!", "OK");
    // Starting the server: this installation's own server program, with the pause it needs
    // to accept connections.
    const auto iniciarServidor = [](int pausa) {
        IniciarServidorLocal();
        Clock::pause(pausa);
    };
    // Outside workstation mode Rede was given SenhaLocal above, so this asks whether this machine
    // has a password. On a workstation it asks about the server's.
    if (!db.Rede.password.isEmpty()) {
        Apontar(db.Local, banco, UsuarioSql, SenhaLocal);
        if ((erro = Abrir(db.Local)).isEmpty())
            return;
        MostrarMensagem("MySql Retornou :" + erro, "Atenção (A2) !!!", "OK");
        // From here on Local carries root and a blank password, and a later success leaves it with
        // that login.
        db.Local.password.clear();
        db.Local.user = "root";
        iniciarServidor(500);
        if ((erro = Abrir(db.Local)).isEmpty())
            return;
        MostrarMensagem("MySql Retornou :" + erro, "Atenção (A3) !!!", "OK");
        iniciarServidor(4000);
        if ((erro = Abrir(db.Local)).isEmpty())
            return;
        MostrarMensagem(NomeUsuario + ", " + erro, "Atenção (A4) !!!", "OK");
        Abort();
    }
    iniciarServidor(500);
    if ((erro = Abrir(db.Local)).isEmpty())
        return;
    MostrarMensagem("(AtivaSqlClient) " + erro, "Atenção (A5) !!!", "OK");
    iniciarServidor(3000);
    if ((erro = Abrir(db.Local)).isEmpty())
        return;
    MostrarMensagem(NomeUsuario + ", não foi possível iniciar o servidor de banco de dados desta " +
                        "máquina (mariadbd) na pasta " + PastaServidorLocal() + ". As mensagens do " +
                        "servidor estão no arquivo " + ArquivoLogServidorLocal() + ", " +
                        "por favor verifique e Reentre !!!",
                    "Atenção (03) !!!", "OK");
    Abort();
}

void ConectarServidorRede()
{
    if (EnderecoServidor.isEmpty())
        return;
    TQvDb& db = QvDbGlobal();
    const QString endereco = EnderecoServidor.trimmed();
    db.Rede.disconnect();
    db.RedeTmp.disconnect();
    db.Rede.hostName = endereco;
    db.RedeTmp.hostName = endereco;
    db.Rede.database = NomeBancoDados();
    // The user given by AtivaSqlClient is kept only when there is a password to go with it.
    if (db.Rede.password.isEmpty())
        db.Rede.user = "root";
    const QString erro = Abrir(db.Rede);
    if (erro.isEmpty()) {
        // The opening was only a test: the connection is closed again and keeps its settings for
        // the next use.
        db.Rede.disconnect();
        return;
    }
    MostrarMensagem(NomeUsuario + ", " + erro, "Atenção (02H) !!!", "OK");
    const QString resposta = MostrarMensagem(
        "Não consigo Acessar o Servidor de Endereço IP = [" + endereco +
            "], para resolver este problema execute os seguintes passos:\r\n\r\n"
            " 1 - Verifique se o Servidor ativo\r\n"
            " 2 - Se estiver tente se logar outra vez na rede\r\n"
            " 3 - Verifique se o Programa já foi ativado no Servidor\r\n"
            " 4 - Verifique se FireWall bloqueando o acesso ao IP do servidor de dados \r\n"
            " 5 - Verifique se o servidor aceita conexões da rede na porta 3306 \r\n"
            " 6 - Confirme se o IP do Servidor está Correto [" +
            endereco +
            "]\r\n\r\n Este é um problema da sua rede local, se você quiser voltar a usar o sistema Local "
            " será necessário excluir redefinir os parâmetros de Configuração. Vou abrir a Tela de "
            "Configuração "
            "se  você não sabe executar tal operação click em (não) caso você seja administrador do Sistema "
            "click em (Sim)",
        "Erro de Acesso a Rede (01) !!!", "?", {.cor = Amarelo, .padrao = "SIM"});
    if (resposta == "SIM") {
        // The function is empty until the dialog's module installs it, and calling an empty
        // std::function throws.
        if (AbrirConfiguracaoMySql)
            AbrirConfiguracaoMySql("EDICAO");
        Abort();
    }
    FatalStop::now();
}

QString PastaBaseMySql()
{
    // The server's own settings file lives in the Windows folder, which does not exist here;
    // ask the server for its base folder instead.
    Connection temporaria("PastaBaseMySql");
    // A connection of its own leaves the settings and the state of the shared ones untouched.
    temporaria.hostName = "localhost";
    temporaria.database = "mysql";
    temporaria.user = UsuarioSql;
    temporaria.password = SenhaLocal;
    try {
        temporaria.connect();
        const ResultSet r = temporaria.query("SHOW VARIABLES");
        for (const auto& linha : r.rows) {
            // The first variable with "basedir" in its name decides. Short rows are skipped, and a
            // NULL name counts as an empty text.
            if (linha.size() < 2 || !linha[0].value_or(QString()).contains("basedir", Qt::CaseInsensitive))
                continue;
            // "C:/mysql" gives "C:", while a path such as "/usr" has no colon in second place and
            // gives an empty text.
            const QString pasta = linha[1].value_or(QString()).trimmed();
            // Only a drive letter and a colon make a drive.
            return pasta.size() >= 2 && pasta.at(1) == ':' ? pasta.left(2).trimmed() : QString();
        }
    } catch (const SqlError&) {
    }
    return {};
}

void LerNomeMaquina()
{
    char nome[256] = {};
    // One byte less than the zeroed buffer is offered, so even a name cut short ends in a zero.
    if (gethostname(nome, sizeof nome - 1) != 0) {
        NomeMaquinaLocal.clear();
        EnderecoLocal.clear();
        return;
    }
    // The plain host name stands until the resolver offers a canonical one. If the lookup fails,
    // the name is kept and the address stays empty.
    NomeMaquinaLocal = QString::fromLocal8Bit(nome);
    EnderecoLocal.clear();
    addrinfo dica{};
    dica.ai_family = AF_INET;
    dica.ai_flags = AI_CANONNAME;
    addrinfo* resultado = nullptr;
    if (getaddrinfo(nome, nullptr, &dica, &resultado) != 0 || !resultado)
        return;
    if (resultado->ai_canonname && *resultado->ai_canonname)
        NomeMaquinaLocal = QString::fromLocal8Bit(resultado->ai_canonname);
    char texto[NI_MAXHOST] = {};
    // NI_NUMERICHOST asks for the address in digits, without a reverse lookup. Only the first
    // result of the list is used.
    if (getnameinfo(resultado->ai_addr, resultado->ai_addrlen, texto, sizeof texto, nullptr, 0,
                    NI_NUMERICHOST) == 0)
        EnderecoLocal = QString::fromLatin1(texto);
    // The list belongs to this routine and has to be released once the name and the address have
    // been copied out of it.
    freeaddrinfo(resultado);
}

Connection& ConexaoLocalOuRede(Connection& porMaquina, Connection&)
{
    return porMaquina;
}

// Copies settings only: the connection is neither opened nor closed here, which is left to the
// caller.
void CopiarConexaoRede(Connection& conexao)
{
    const Connection& rede = QvDbGlobal().Rede;
    conexao.hostName = rede.hostName;
    conexao.database = rede.database;
    conexao.user = rede.user;
    conexao.password = rede.password;
    conexao.protocol = rede.protocol;
}

void DesconectarBases()
{
    TQvDb& db = QvDbGlobal();
    db.Rede.disconnect();
    db.Local.disconnect();
    db.Tmp.disconnect();
}

// "servidor" counts only when "usaRede" is true. On the server the line keeps the typed address,
// while the address returned is this machine's own.
QString GravarConfiguracaoRede(bool usaRede, bool servidor, const QString& enderecoServidor)
{
    QString linha;
    QString endereco = enderecoServidor;
    if (!usaRede) {
        linha = "LOCAL IP";
    } else if (servidor) {
        linha = "SERVIDOR IP" + enderecoServidor;
        endereco = EnderecoLocal;
    } else {
        linha = "REDE IPSERVIDOR=" + enderecoServidor + "  IPLOCAL=" + EnderecoLocal;
    }
    GravarLinhasIni("nivaro.ini", {linha});
    return endereco;
}

bool ConcederDireitosBanco(const QString& login, const QString& senha)
{
    const auto identificador = [](const QString& nome) {
        // A backtick inside the name is doubled, so it cannot end the quoted identifier early: a`b
        // becomes `a``b`.
        return "`" + QString(nome).replace("`", "``") + "`";
    };
    // Two hosts times two databases make four grants. The call stands before the "&&", so a
    // refused grant does not keep the others from being tried, yet the result stays false.
    bool concedidos = true;
    for (const QString& host : {QString("%"), QString("localhost")})
        for (const QString& banco : {NomeBancoDados(), NomeBancoTemporario()}) {
            const QString grant = "grant all on " + identificador(banco) + ".* to " + ColocarAspas(login) +
                                  "@" + ColocarAspas(host) + " identified by ";
            // The password never shows in a message about the statement.
            concedidos =
                ExecutaSqlLocalMostrando(grant + ColocarAspas(senha), grant + "'********'") && concedidos;
        }
    return concedidos;
}
