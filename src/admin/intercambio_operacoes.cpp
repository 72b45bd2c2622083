#include "admin/intercambio_operacoes.h"

#include "admin/intercambio_pacote.h"
#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/db/qv_db.h"
#include "core/net/ftp_routines.h"
#include "core/net/transferencia_ftp.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"

#include <QDir>
#include <QFile>

namespace {

QString PastaIntercambio(const QString& nome)
{
    const QString pasta = CaminhoSistema("internet/" + nome);
    QDir().mkpath(pasta);
    return pasta + "/";
}

QString EmpresaMatriz()
{
    return Settings().text("matrizftp").left(8);
}

QString EmpresaPropria()
{
    return Settings().text("filialftp").left(8);
}

bool EnviarPacote(const QString& arquivo)
{
    return EnviarArquivoFtp(PastaIntercambio("enviar"), "/", arquivo, Settings().text("enderecoftp"),
                            Settings().text("usuarioftp"), Settings().text("senhaftp")) &&
           ResultadoTransferencia == "S";
}

bool ReceberPacote(const QString& arquivo)
{
    QFile::remove(PastaIntercambio("recebido") + arquivo);
    ReceberArquivoFtp(PastaIntercambio("recebido"), "/", arquivo, Settings().text("enderecoftp"),
                      Settings().text("usuarioftp"), Settings().text("senhaftp"));
    return QFile::exists(PastaIntercambio("recebido") + arquivo);
}

QString DataLog(const QDate& d)
{
    return d.toString("dd/MM/yyyy");
}

} // namespace

QString NomePacote(const QString& empresa)
{
    // The FTP transfer names files in lower case on both ends; the package follows it.
    return (PrimeiraMaiuscula(empresa.left(8)).trimmed() + ".zip").toLower();
}

QString FaltaConfiguracaoIntercambio()
{
    for (const char* s : {"enderecoftp", "senhaftp", "usuarioftp", "filialftp", "matrizftp"})
        if (Settings().text(s).trimmed().isEmpty())
            return "É necessário Configurar os Dados referentes a Conexão com a Internet, Endereço FTP, "
                   "Usuário FTP, "
                   "Senha FTP, Empresa Local e Empresa Matriz. Verifique.";
    return {};
}

ResultadoIntercambio MatrizEnviarFilial(const QStringList& escolhas, const QDate& inicio, const QDate& fim)
{
    std::vector<TabelaPacote> tabelas = TabelasCadastroMatriz(escolhas);
    for (TabelaPacote& t : tabelas)
        if (t.tabela == "venda" || t.tabela == "vendadet")
            t.condicao = "data>='" + inicio.toString("yyyy-MM-dd") + "' and data<='" +
                         fim.toString("yyyy-MM-dd") + "'";
    const QString arquivo = NomePacote(EmpresaMatriz());
    const QString erro = MontarPacote(QvDbGlobal().Rede, tabelas, PastaIntercambio("enviar") + arquivo);
    if (!erro.isEmpty())
        return {false, erro};
    GravarLog("Matriz Enviar", "Enviando Início=" + DataLog(inicio) + " Fim=" + DataLog(fim) +
                                   " Arquivos FTP " + escolhas.join(""));
    if (!EnviarPacote(arquivo))
        return {false, "Não foi possível enviar, verifique!"};
    return {true, {}};
}

ResultadoIntercambio FilialEnviarMatriz(const QDate& inicio, const QDate& fim)
{
    const QString propria = EmpresaPropria();
    const QString arquivo = NomePacote(propria);
    const QString erro = MontarPacote(QvDbGlobal().Rede, TabelasMovimentoFilial(propria, inicio, fim),
                                      PastaIntercambio("enviar") + arquivo);
    if (!erro.isEmpty())
        return {false, erro};
    GravarLog("Filial Enviar", "Enviando Início=" + DataLog(inicio) + " Fim=" + DataLog(fim));
    if (!EnviarPacote(arquivo))
        return {false, "Não foi possível enviar, verifique!"};
    return {true, {}};
}

ResultadoIntercambio FilialReceberMatriz(const QDate& inicio, const QDate& fim)
{
    const QString arquivo = NomePacote(EmpresaMatriz());
    if (!ReceberPacote(arquivo))
        return {false, "Operação mal Sucedida, tente outra vez."};
    QString erro;
    const QStringList carregadas =
        CarregarPacote(QvDbGlobal().Rede, PastaIntercambio("recebido") + arquivo, erro);
    if (!erro.isEmpty())
        return {false, "Operação mal Sucedida, tente outra vez."};
    const QStringList recebidos =
        SubstituirCadastrosFilial(QvDbGlobal().Rede, EmpresaPropria(), carregadas, erro);
    if (!erro.isEmpty())
        return {false, "Operação mal Sucedida, tente outra vez. " + erro};
    GravarLog("Filial Receber", "Filial Recebido FTP Início=" + DataLog(inicio) + " Fim=" + DataLog(fim) +
                                    " Arquivos=" + recebidos.join(""));
    // The flag another module of the branch tests after the panel closes.
    {
        QFile sucesso(PastaIntercambio("recebido") + "Sucesso.db");
        if (sucesso.open(QIODevice::WriteOnly))
            sucesso.write("\r\n");
    }
    return {true, "Sucesso na Recepção dos Arquivos Vindo da Matriz !!!"};
}

ResultadoIntercambio MatrizReceberFilial(const QStringList& filiais, const QDate& inicio, const QDate& fim)
{
    if (filiais.isEmpty())
        return {false, "Você não definiu a Empresa que vai receber os Dados Verifique."};
    QStringList falhas;
    for (const QString& filial : filiais) {
        const QString c = PrimeiraMaiuscula(filial).trimmed();
        const QString arquivo = NomePacote(c);
        if (!ReceberPacote(arquivo)) {
            falhas << "Arquivo da Filial [ " + filial + " ] não encontrado.";
            continue;
        }
        QString erro;
        const QStringList carregadas =
            CarregarPacote(QvDbGlobal().Rede, PastaIntercambio("recebido") + arquivo, erro);
        if (!erro.isEmpty()) {
            falhas << "Arquivo da Filial [ " + filial +
                          " ] corrompido, será necessário ou a filial reenviar ou receber de novo o arquivo.";
            continue;
        }
        QFile::remove(PastaIntercambio("recebido") + arquivo);
        const QStringList feitos =
            IncorporarMovimentoFilial(QvDbGlobal().Rede, c, inicio, fim, carregadas, erro);
        if (!erro.isEmpty()) {
            falhas << "Captura da Empresa=" + c + " não gravada: " + erro;
            continue;
        }
        GravarLog("Capturar Internet", "Captura da Empresa=" + c + " Início=" + DataLog(inicio) +
                                           " Fim=" + DataLog(fim) + " Arquivo [" + feitos.join("][") + "]");
    }
    if (!falhas.isEmpty())
        return {false, falhas.join(CRLF)};
    return {true, "Captura Internet concluída com Sucesso !!!"};
}

ResultadoIntercambio CapturarDoDisco(const QString& empresa, const QDate& inicio, const QDate& fim)
{
    const QString c = PrimeiraMaiuscula(empresa).trimmed();
    const QString arquivo = PastaIntercambio("local") + NomePacote(c);
    if (!QFile::exists(arquivo))
        return {false, "Arquivo da Filial [ " + empresa + " ] não encontrado."};
    QString erro;
    const QStringList carregadas = CarregarPacote(QvDbGlobal().Rede, arquivo, erro);
    if (!erro.isEmpty())
        return {false, erro};
    const QStringList feitos = IncorporarMovimentoFilial(QvDbGlobal().Rede, c, inicio, fim, carregadas, erro);
    if (!erro.isEmpty())
        return {false, erro};
    GravarLog("Capturar HD", "Captura da Empresa=" + c + " Início=" + DataLog(inicio) +
                                 " Fim=" + DataLog(fim) + " Arquivo [" + feitos.join("][") + "]");
    return {true, "Captura concluída com Sucesso !!!"};
}
