#include "admin/intercambio_operacoes.h"

#include "admin/intercambio_pacote.h"
#include "core/config/settings.h"
#include "core/config/settings_files.h"
#include "core/db/activity_log.h"
#include "core/db/qv_db.h"
#include "core/db/trava_nomeada.h"
#include "core/documents/stock_checks.h"
#include "core/documents/stock_postings.h"
#include "core/net/ftp_routines.h"
#include "core/net/transferencia_ftp.h"
#include "core/services/funcao_indisponivel.h"
#include "core/services/mensagem.h"
#include "core/services/progresso.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/connection.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/transaction.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <functional>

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

// A package whose sales table is empty goes only when the user says so.
bool EnviarSemVendas(const std::vector<TabelaPacote>& tabelas)
{
    for (const TabelaPacote& t : tabelas) {
        if (t.tabela != "venda")
            continue;
        bool vazia = false;
        try {
            vazia = QvDbGlobal()
                        .Rede
                        .query("select 1 from venda" +
                               (t.condicao.isEmpty() ? QString() : " where " + t.condicao) + " limit 1")
                        .rows.empty();
        } catch (const SqlError&) {
            vazia = true;
        }
        if (vazia)
            return MostrarMensagem(
                       "Não existe Movimento no Arquivo de Vendas, Gostaria de Enviar o Arquivo para "
                       "a Matriz em Branco?",
                       "Atenção", "?") == "SIM";
    }
    return true;
}

QString DataLog(const QDate& d)
{
    return d.toString("dd/MM/yyyy");
}

// A flag file of the exchange: the name with ".db", one empty line.
void MarcadorIntercambio(const QString& nome)
{
    QFile f(PastaIntercambio("recebido") + nome + ".db");
    if (f.open(QIODevice::WriteOnly))
        f.write("\r\n");
}

// The log's entries of one branch, in the order its tables are merged: a table merged has the
// entry that opens it and the one that closes it with its duration (sales and fiscal documents
// close under the singular name, the fiscal documents open under the disk capture's operation);
// a table the package brought without a row of the company and period has its "empty" entry
// (sales and service orders write none; customers and fiscal documents go by their second label).
// `aberto` runs between a merged table's two entries (the documents' stock recount).
void RegistrarCapturaInternet(const QString& empresa, const QDate& inicio, const QDate& fim,
                              const QStringList& carregadas, const QStringList& feitos,
                              const QList<qint64>& duracoes,
                              const std::function<void(const QString& rotulo)>& aberto)
{
    QList<std::pair<QString, QString>> ordem = {{"caixa", "Caixa"}};
    for (const QString& t : carregadas)
        if (t.startsWith("lg"))
            ordem.append({t, t});
    ordem += {{"recpag", "Financeiro"},
              {"cliente", "Clientes"},
              {"fornec", "Fornecedor"},
              {"danfe", "Danfe"},
              {"venda", "Vendas"},
              {"os", "Ordem de Serviço"},
              {"apurado", "Apuração de Caixa"}};
    const QString texto = "Captura da Empresa=" + empresa + " Início=" + DataLog(inicio) +
                          " Fim=" + DataLog(fim) + " Arquivo [";
    for (const auto& [tabela, rotulo] : ordem) {
        if (const qsizetype i = feitos.indexOf(rotulo); i >= 0) {
            const QString fecho = rotulo == "Vendas"  ? QString("Venda")
                                  : rotulo == "Danfe" ? QString("danfe")
                                                      : rotulo;
            GravarLog(rotulo == "Danfe" ? "Capturar HD" : "Capturar Internet", texto + rotulo + "]");
            aberto(rotulo);
            GravarLog("Capturar Internet",
                      texto + fecho + "] ( Duração=" + QString::number(duracoes.value(i)) + ")");
        } else if (carregadas.contains(tabela) && tabela != "venda" && tabela != "os") {
            const QString vazio = tabela == "cliente" ? QString("Cliente")
                                  : tabela == "danfe" ? QString("danfe")
                                                      : rotulo;
            GravarLog("Capturar Internet", "Arquivo Origem Vazio, " + texto + vazio + "]");
        }
    }
}

} // namespace

// The balances of the products a merge moved, each recounted from its movement once the merge
// is written (the count reads on a connection of its own).
void RecontarMovimentados(const QList<QPair<QString, QString>>& produtos, const QString& empresa,
                          const QDate& inicio, const QDate& fim, const QString& operacao)
{
    if (produtos.isEmpty())
        return;
    if (!ContagemSaldoDisponivel()) {
        FuncaoIndisponivel("Contagem de Estoque");
        return;
    }
    const QString texto =
        "Contando Estoque da Empresa=" + empresa + " Início=" + DataLog(inicio) + " Fim=" + DataLog(fim);
    MostrarAlerta("Contando Estoque de [" + empresa + "]", 0);
    GravarLog(operacao, texto);
    const QDateTime etapa = QDateTime::currentDateTime();
    for (const auto& [c, codigo] : produtos)
        RecontarSaldo(codigo, c, false, false, nullptr);
    GravarLog(operacao,
              texto + " ( Duração=" + QString::number(etapa.secsTo(QDateTime::currentDateTime())) + ")");
}

QString NomePacote(const QString& empresa)
{
    // The FTP transfer names files in lower case on both ends; the package follows it. The name
    // comes from a company's description: a separator in it must not reach another folder.
    QString nome = PrimeiraMaiuscula(empresa.left(8)).trimmed().toLower();
    nome.replace('/', '_').replace('\\', '_');
    return nome + ".zip";
}

void LimparPastasIntercambio()
{
    for (const char* nome : {"enviar", "recebido"}) {
        const QDir pasta(PastaIntercambio(nome));
        for (const QString& arquivo : pasta.entryList(QDir::Files | QDir::Hidden))
            QFile::remove(pasta.filePath(arquivo));
    }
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
    // A date that is no date bounds nothing, as in the branch's package.
    const QString a = DataSqlPacote(inicio), b = DataSqlPacote(fim);
    std::vector<TabelaPacote> tabelas = TabelasCadastroMatriz(escolhas);
    const AlertaAberto aviso("Criando Arquivos que serão Enviados para Filiais");
    for (TabelaPacote& t : tabelas) {
        // The sales of every company in the period, each with all its items.
        if (t.tabela == "venda") {
            t.condicao = "data>=" + a + " and data<=" + b;
            t.aviso = "Apagando os Registros fora do Período Específicado";
        }
        if (t.tabela == "vendadet") {
            t.aviso = "Preparando Produtos Vendidos para Enviar para Filial";
            t.condicao = "exists (select 1 from venda h where h.empresa=vendadet.empresa and "
                         "h.numero=vendadet.numero and h.data>=" +
                         a + " and h.data<=" + b + ")";
        }
        // A receivable or payable goes when its document, due or payment date is in the period.
        if (t.tabela == "recpag")
            t.condicao = "(datadocumento>=" + a + " and datadocumento<=" + b + ") or (datavencimento>=" + a +
                         " and datavencimento<=" + b + ") or (datapagamento>=" + a +
                         " and datapagamento<=" + b + ")";
    }
    if (!EnviarSemVendas(tabelas))
        return {false, {}};
    const QString arquivo = NomePacote(EmpresaMatriz());
    const QString erro = MontarPacote(QvDbGlobal().Rede, tabelas, PastaIntercambio("enviar") + arquivo);
    if (!erro.isEmpty())
        return {false, erro};
    GravarLog("Matriz Enviar", "Enviando Início=" + DataLog(inicio) + " Fim=" + DataLog(fim) +
                                   " Arquivos FTP " + RotulosCadastroMatriz(escolhas));
    if (!EnviarPacote(arquivo))
        return {false, "Não foi possível enviar, verifique!", "OK"};
    return {true, {}};
}

ResultadoIntercambio FilialEnviarMatriz(const QDate& inicio, const QDate& fim)
{
    const QString propria = EmpresaPropria();
    const QString arquivo = NomePacote(propria);
    const std::vector<TabelaPacote> tabelas =
        TabelasMovimentoFilial(propria, inicio, fim, NomeTabelaLogDe(DataHoje()));
    const AlertaAberto aviso("Criando Arquivos que serão Enviados para Matriz");
    if (!EnviarSemVendas(tabelas))
        return {false, {}};
    const QString erro = MontarPacote(QvDbGlobal().Rede, tabelas, PastaIntercambio("enviar") + arquivo);
    if (!erro.isEmpty())
        return {false, erro};
    if (!EnviarPacote(arquivo))
        return {false, "Não foi possível enviar, verifique!", "OK"};
    return {true, {}};
}

ResultadoIntercambio FilialReceberMatriz(const QDate& inicio, const QDate& fim)
{
    const QString arquivo = NomePacote(EmpresaMatriz());
    MarcadorIntercambio(EmpresaMatriz().trimmed());
    if (!ReceberPacote(arquivo))
        return {false, "Operação mal Sucedida, tente outra vez."};
    TravaNomeada trava(QvDbGlobal().Rede, AssuntoTravaIntercambio());
    if (!trava.obtida())
        return {false, RecusaTravaIntercambio};
    QString erro;
    const QStringList carregadas =
        CarregarPacote(QvDbGlobal().Rede, PastaIntercambio("recebido") + arquivo, erro);
    if (!erro.isEmpty())
        return {false, "Operação mal Sucedida, tente outra vez."};
    const QStringList recebidos =
        SubstituirCadastrosFilial(QvDbGlobal().Rede, EmpresaPropria(), carregadas, erro);
    DescartarPacote(QvDbGlobal().Rede, carregadas);
    if (!erro.isEmpty())
        return {false, "Operação mal Sucedida, tente outra vez. " + erro};
    GravarLog("Filial Receber", "Filial Recebido FTP Início=" + DataLog(inicio) + " Fim=" + DataLog(fim) +
                                    " Arquivos=" + recebidos.join(""));
    // The flag another module of the branch tests after the panel closes.
    MarcadorIntercambio("Sucesso");
    return {true, "Sucesso na Recepção dos Arquivos Vindo da Matriz !!!"};
}

ResultadoIntercambio MatrizReceberFilial(const QStringList& filiais, const QDate& inicio, const QDate& fim)
{
    // The work list of this machine: the branches still to receive, each removed once dealt
    // with, so a receiving cut short shows what was left.
    Connection& local = ConexaoLocalOuRede(QvDbGlobal().Local, QvDbGlobal().Rede);
    try {
        Transaction lista(local);
        local.execute("delete from empresaftp");
        for (const QString& filial : filiais)
            local.execute("insert into empresaftp (descricao) values (" + ColocarAspas(filial.left(15)) +
                          ")");
        lista.commit();
    } catch (const SqlError& e) {
        return {false, e.message()};
    }
    if (filiais.isEmpty())
        return {false, "Você não definiu a Empresa que vai receber os Dados Verifique."};
    TravaNomeada trava(QvDbGlobal().Rede, AssuntoTravaIntercambio());
    if (!trava.obtida())
        return {false, RecusaTravaIntercambio};
    MarcadorIntercambio(EmpresaMatriz().trimmed());
    const AlertaAberto avisos({}); // the merges' notices close however the receiving ends
    const QDateTime operacao = QDateTime::currentDateTime();
    // Each branch's failure is told in its turn, and the receiving goes on with the next one.
    auto falha = [](const QString& texto) { MostrarMensagem(texto, "Atenção", "ERRO", {.cor = Vermelho}); };
    auto receberFilial = [&](const QString& filial) {
        const QString c = PrimeiraMaiuscula(filial).trimmed();
        const QString arquivo = NomePacote(c);
        if (!ReceberPacote(arquivo)) {
            falha("Arquivo da Filial [ " + filial + " ] não encontrado.");
            return;
        }
        QString erro;
        const QStringList carregadas =
            CarregarPacote(QvDbGlobal().Rede, PastaIntercambio("recebido") + arquivo, erro);
        if (!erro.isEmpty()) {
            falha("Arquivo da Filial [ " + filial +
                  " ] corrompido, será necessário ou a filial reenviar ou receber de novo o arquivo.");
            return;
        }
        QFile::remove(PastaIntercambio("recebido") + arquivo);
        QList<qint64> duracoes;
        const QStringList feitos = IncorporarMovimentoFilial(
            QvDbGlobal().Rede, c, inicio, fim, carregadas, erro, QuitacaoRecPag::PorDataPagamento, &duracoes);
        if (!erro.isEmpty()) {
            DescartarPacote(QvDbGlobal().Rede, carregadas);
            falha("Captura da Empresa=" + c + " não gravada: " + erro);
            return;
        }
        // The balances of the products of the sales, then of the service orders, are recounted
        // each after its documents, between their two entries in the log.
        auto movimentados = [&](const QString& cabecalho) {
            QStringList documentos;
            for (const QString& t : {cabecalho, cabecalho + "det"})
                if (carregadas.contains(t))
                    documentos << t;
            return ProdutosMovimentados(QvDbGlobal().Rede, c, inicio, fim, documentos);
        };
        const QList<QPair<QString, QString>> vendidos = movimentados("venda"), servicos = movimentados("os");
        RegistrarCapturaInternet(c, inicio, fim, carregadas, feitos, duracoes, [&](const QString& rotulo) {
            if (rotulo == "Vendas")
                RecontarMovimentados(vendidos, c, inicio, fim);
            else if (rotulo == "Ordem de Serviço")
                RecontarMovimentados(servicos, c, inicio, fim);
        });
        // The fiscal documents are told apart: a branch that sends none, or none of the period.
        if (!carregadas.contains("danfe"))
            MostrarMensagem("Arquivo [ ftpdanfe ] da empresa [" + c +
                                "] não encontrado na pasta [ captura ] !!!",
                            "Atenção", "ERRO", {.cor = Vermelho});
        else if (!feitos.contains("Danfe"))
            MostrarMensagem("Arquivo Movimento de danfe da empresa [" + c + "] está vazio !!!", "Atenção",
                            "ERRO", {.cor = Amarelo});
        DescartarPacote(QvDbGlobal().Rede, carregadas);
    };
    for (;;) {
        try {
            const ResultSet r = local.query("select descricao from empresaftp order by descricao limit 1");
            if (r.rows.empty())
                break;
            const QString filial = r.rows.front().at(0).value_or(QString());
            receberFilial(filial);
            // Dealt with, the branch leaves the list.
            local.execute("delete from empresaftp where descricao=" + ColocarAspas(filial));
        } catch (const SqlError& e) {
            return {false, e.message()};
        }
    }
    return {true, "Captura Internet concluída com Sucesso Duracao = " +
                      QString::number(operacao.secsTo(QDateTime::currentDateTime())) + " !!!"};
}
