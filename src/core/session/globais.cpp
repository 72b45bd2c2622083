#include "core/session/globais.h"

#include <QDir>

QString UnidadeSistema;
QString PastaSistema;
QString VersaoSistema = "1.0.0.0";
QString CodigoMaquina = "a0";
QString SimboloMoeda = "R$";

QString ModoRede = "UNICO";
QString EnderecoServidor;
QString EnderecoLocal;
QString NomeMaquinaLocal;
QString UsuarioSql = "root";
QString SenhaLocal;
QString UsuarioRede = "root";
QString SenhaSql;
QString SenhaRede;
QString MotorTabelas = "myisam";
QString UnidadeMySql;
bool ConfiguracaoRedeLida = false;

QString NomeUsuario;
QString SenhaUsuario;
QString EmpresaUsuario;
QString EmpresaPadrao;
QString SetorUsuario;
QString TipoUsuarioAtivo;
QString IdVendedorUsuario;
QString NomeCompletoUsuario;
bool DesligamentoAnormal = false;
QString SexoUsuario;
QString AssinaturaEmailUsuario;
QString ContaEmailUsuario;
QString SenhaEmailUsuario;
QString& IdUsuario = IdVendedorUsuario;
QString& TipoUsuarioAtual = TipoUsuarioAtivo;
int PosicaoProverbios = 0;

QDate DataServidor;
QString DataServidorTexto;
QDateTime DataHoraServidorValor;
QString DataHoraServidorTexto;
QString HoraServidor;

QDate DataHoje()
{
    return DataServidor.isValid() ? DataServidor : QDate::currentDate();
}

QString NomeTabelaLog;

QStringList RetornoBuscarCampo(16);
QStringList RetornoBuscarCampo2(16);

namespace {
// One limit for every routine: a folder name longer than this is cut for the database names.
constexpr int LimiteNomeBanco = 20;
} // namespace

QString NomeBancoDados()
{
    // On Linux only "/" separates folders: a backslash is part of a folder's name.
    QString nome = PastaSistema;
    while (nome.endsWith('/'))
        nome.chop(1);
    nome = nome.mid(nome.lastIndexOf('/') + 1).trimmed().toLower();
    // The cut may end on a blank, which the server refuses at a name's end.
    return nome.left(LimiteNomeBanco).trimmed();
}

QString MotivoNomeBancoInvalido()
{
    const QString nome = NomeBancoDados();
    const QString pasta = "a pasta de instalação (" + PastaSistema + ")";
    if (nome.isEmpty())
        return pasta + " não tem um nome que sirva de nome do banco de dados";
    for (const QChar c : nome)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c.isSurrogate())
            return pasta + " tem no nome um caractere que não pode ir no nome do banco de dados [" + nome +
                   "]: renomeie a pasta";
    return {};
}

QString NomeBancoTemporario()
{
    return NomeBancoDados().trimmed() + "tmp";
}

QString PastaPrograma()
{
    return UnidadeSistema + PastaSistema;
}

QString CaminhoSistema(const QString& relative)
{
    QString r = relative;
    r.replace('\\', '/');
    while (r.startsWith('/'))
        r.remove(0, 1);
    return PastaPrograma() + "/" + r;
}

QString ParametroPrograma;
