/*
 * Binds the program-wide names to the fields of one session object, keeps the server's clock per
 * thread, and derives database names and paths from the installation folder. The program's thread
 * keeps its clock in the session and any other thread in a copy of its own; AdotarRelogioServidor
 * and the readers choose between them by the same test, ThreadDaSessao. A worker's copy starts out
 * invalid, so it must adopt a reading of its own first. The names and paths build on PastaSistema,
 * which has to be set before they are asked for.
 */
#include "core/session/globais.h"

#include "core/session/sessao.h"

#include <QCoreApplication>
#include <QDir>
#include <QThread>

// These are references, not copies: a write through the name changes the session's field, and the
// other way round.
QString& UnidadeSistema = SessaoDoPrograma.sessao.UnidadeSistema;
QString& PastaSistema = SessaoDoPrograma.sessao.PastaSistema;
QString& VersaoSistema = SessaoDoPrograma.sessao.VersaoSistema;
QString& CodigoMaquina = SessaoDoPrograma.sessao.CodigoMaquina;
QString& SimboloMoeda = SessaoDoPrograma.sessao.SimboloMoeda;

QString& ModoRede = SessaoDoPrograma.sessao.ModoRede;
QString& EnderecoServidor = SessaoDoPrograma.sessao.EnderecoServidor;
QString& EnderecoLocal = SessaoDoPrograma.sessao.EnderecoLocal;
QString& NomeMaquinaLocal = SessaoDoPrograma.sessao.NomeMaquinaLocal;
QString& UsuarioSql = SessaoDoPrograma.sessao.UsuarioSql;
QString& SenhaLocal = SessaoDoPrograma.sessao.SenhaLocal;
QString& UsuarioRede = SessaoDoPrograma.sessao.UsuarioRede;
QString& SenhaSql = SessaoDoPrograma.sessao.SenhaSql;
QString& SenhaRede = SessaoDoPrograma.sessao.SenhaRede;
QString& MotorTabelas = SessaoDoPrograma.sessao.MotorTabelas;
QString& UnidadeMySql = SessaoDoPrograma.sessao.UnidadeMySql;
bool& ConfiguracaoRedeLida = SessaoDoPrograma.sessao.ConfiguracaoRedeLida;

QString& NomeUsuario = SessaoDoPrograma.sessao.NomeUsuario;
QString& SenhaUsuario = SessaoDoPrograma.sessao.SenhaUsuario;
QString& EmpresaUsuario = SessaoDoPrograma.sessao.EmpresaUsuario;
QString& EmpresaPadrao = SessaoDoPrograma.sessao.EmpresaPadrao;
QString& SetorUsuario = SessaoDoPrograma.sessao.SetorUsuario;
QString& TipoUsuarioAtivo = SessaoDoPrograma.sessao.TipoUsuarioAtivo;
QString& IdVendedorUsuario = SessaoDoPrograma.sessao.IdVendedorUsuario;
QString& NomeCompletoUsuario = SessaoDoPrograma.sessao.NomeCompletoUsuario;
bool& DesligamentoAnormal = SessaoDoPrograma.sessao.DesligamentoAnormal;
QString& SexoUsuario = SessaoDoPrograma.sessao.SexoUsuario;
QString& DireitoLiberacaoCliente = SessaoDoPrograma.sessao.DireitoLiberacaoCliente;
QString& AssinaturaEmailUsuario = SessaoDoPrograma.sessao.AssinaturaEmailUsuario;
QString& ContaEmailUsuario = SessaoDoPrograma.sessao.ContaEmailUsuario;
QString& SenhaEmailUsuario = SessaoDoPrograma.sessao.SenhaEmailUsuario;
QString& IdUsuario = SessaoDoPrograma.sessao.IdVendedorUsuario;
QString& TipoUsuarioAtual = SessaoDoPrograma.sessao.TipoUsuarioAtivo;
int& PosicaoProverbios = SessaoDoPrograma.sessao.PosicaoProverbios;

QDate& DataServidor = SessaoDoPrograma.sessao.DataServidor;
QString& DataServidorTexto = SessaoDoPrograma.sessao.DataServidorTexto;
QDateTime& DataHoraServidorValor = SessaoDoPrograma.sessao.DataHoraServidorValor;
QString& DataHoraServidorTexto = SessaoDoPrograma.sessao.DataHoraServidorTexto;
QString& HoraServidor = SessaoDoPrograma.sessao.HoraServidor;

namespace {
// A worker thread's clock: the session's is the program thread's alone.
RelogioServidor& RelogioDaThread()
{
    // Made at the thread's first use and gone when the thread ends; no other thread reaches it by
    // this name, so it needs no lock.
    thread_local RelogioServidor relogio;
    return relogio;
}
} // namespace

bool ThreadDaSessao()
{
    // Before the application object exists there is no thread to compare with, and the caller
    // counts as the program's own.
    return !QCoreApplication::instance() ||
           QThread::currentThread() == QCoreApplication::instance()->thread();
}

// Takes all the values together, so the dates and their texts come from the same reading.
void AdotarRelogioServidor(const RelogioServidor& lido)
{
    if (!ThreadDaSessao()) {
        RelogioDaThread() = lido;
        return;
    }
    DataServidor = lido.Data;
    DataServidorTexto = lido.DataTexto;
    DataHoraServidorValor = lido.DataHora;
    DataHoraServidorTexto = lido.DataHoraTexto;
    HoraServidor = lido.Hora;
}

QDateTime DataHoraServidorLida()
{
    return ThreadDaSessao() ? DataHoraServidorValor : RelogioDaThread().DataHora;
}

QString DataHoraServidorLidaTexto()
{
    return ThreadDaSessao() ? DataHoraServidorTexto : RelogioDaThread().DataHoraTexto;
}

QString DataServidorLidaTexto()
{
    return ThreadDaSessao() ? DataServidorTexto : RelogioDaThread().DataTexto;
}

QDate DataHoje()
{
    // On a worker the date stays invalid until that thread adopts a reading, even when the
    // program's thread already has one; until then it gets this machine's date.
    const QDate data = ThreadDaSessao() ? DataServidor : RelogioDaThread().Data;
    return data.isValid() ? data : QDate::currentDate();
}

QString& NomeTabelaLog = SessaoDoPrograma.sessao.NomeTabelaLog;

QStringList& RetornoBuscarCampo = SessaoDoPrograma.sessao.RetornoBuscarCampo;
QStringList& RetornoBuscarCampo2 = SessaoDoPrograma.sessao.RetornoBuscarCampo2;

namespace {
// One limit for every routine: a folder name longer than this is cut for the database names.
constexpr int LimiteNomeBanco = 20;
} // namespace

QString NomeBancoDados()
{
    // Asked for every table and index a structuring run declares: the name is made again only
    // when the folder is another than the last one this thread made it from.
    thread_local bool feito = false;
    // The name is kept with the whole folder it was made from, so a change of PastaSistema is
    // noticed at the next call and nothing has to reset it.
    thread_local QString pasta, feitoDaPasta;
    if (feito && pasta == PastaSistema)
        return feitoDaPasta;
    // On Linux only "/" separates folders: a backslash is part of a folder's name.
    QString nome = PastaSistema;
    // Slashes at the end go first, or the part after the last one would be empty: /opt/Minha Loja/
    // gives minha loja.
    while (nome.endsWith('/'))
        nome.chop(1);
    // Without any slash lastIndexOf gives -1, and mid(0) keeps the whole text.
    nome = nome.mid(nome.lastIndexOf('/') + 1).trimmed().toLower();
    // The cut may end on a blank, which the server refuses at a name's end.
    pasta = PastaSistema;
    // A blank in the twentieth place leaves a name of nineteen characters.
    feitoDaPasta = nome.left(LimiteNomeBanco).trimmed();
    feito = true;
    return feitoDaPasta;
}

QString MotivoNomeBancoInvalido()
{
    const QString nome = NomeBancoDados();
    const QString pasta = "a pasta de instalação (" + PastaSistema + ")";
    if (nome.isEmpty())
        return pasta + " não tem um nome que sirva de nome do banco de dados";
    // Looks at the finished name, already trimmed and cut, so a character past the limit does not
    // count. Control characters are refused, and so are those outside Unicode's basic plane, which
    // a QString holds as surrogates.
    for (const QChar c : nome)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c.isSurrogate())
            return pasta + " tem no nome um caractere que não pode ir no nome do banco de dados [" + nome +
                   "]: renomeie a pasta";
    return {};
}

QString NomeBancoTemporario()
{
    // The suffix is added after the cut, so this name may reach 23 characters: 20 and the 3 of
    // tmp.
    return NomeBancoDados().trimmed() + "tmp";
}

QString PastaPrograma()
{
    return UnidadeSistema + PastaSistema;
}

// With the program in /opt/loja, \img\logo.png gives /opt/loja/img/logo.png. Backslashes are
// turned before the leading slashes are removed, or the first one would be left as a second slash.
QString CaminhoSistema(const QString& relative)
{
    QString r = relative;
    r.replace('\\', '/');
    while (r.startsWith('/'))
        r.remove(0, 1);
    return PastaPrograma() + "/" + r;
}

QString& ParametroPrograma = SessaoDoPrograma.sessao.ParametroPrograma;
