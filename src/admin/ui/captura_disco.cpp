#include "admin/ui/captura_disco.h"

#include "admin/intercambio_pacote.h"
#include "admin/ui/backup_tabelas.h"
#include "core/db/activity_log.h"
#include "core/db/qv_db.h"
#include "core/db/trava_codigo_produto.h"
#include "core/db/trava_nomeada.h"
#include "core/services/mensagem.h"
#include "core/services/progresso.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/connection.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/transaction.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

const QString EstoqueCaptura = "Cadastro de Estoque";
const QString PrecosCaptura = "Produtos com Alterações Cadastrais";
const QString EntradasCaptura = "Movimento de Estoque ( Entrada Interna + Compra )";
const QString MovimentoCaptura = "Movimento de Estoque";

QString PastaCapturaLocal()
{
    const QString pasta = CaminhoSistema("internet/local");
    QDir().mkpath(pasta);
    return pasta + "/";
}

bool TemArquivoCaptura(const QString& tabela)
{
    return QFile::exists(PastaCapturaLocal() + tabela + ".zip");
}

// The live table's columns (other than its key) that the table loaded from the archive lacks: an
// archive made before a structure update. Merged, the rows would come back with them emptied.
QStringList ColunasQueFaltam(Connection& conexao, const QString& tabela)
{
    QStringList faltam;
    try {
        const QStringList comuns = ColunasComuns(conexao, "ftp" + tabela, tabela);
        for (const ColumnInfo& c : conexao.query("select * from " + tabela + " limit 0").columns)
            if (c.name.compare("recno", Qt::CaseInsensitive) != 0 && !comuns.contains(c.name))
                faltam << c.name.toLower();
    } catch (const SqlError&) {
        // A table the shop lacks is told by the merge itself.
    }
    return faltam;
}

QString FaltaArquivoCaptura(const QString& tabela)
{
    return "Não foi encontrado o Arquivo [" + PastaCapturaLocal() + tabela +
           ".zip não será possível capturar !!!";
}

} // namespace

std::vector<EscolhaCaptura> EscolhasCaptura(const QString& tabelaLog)
{
    return {
        {"Apuração de Caixa", {"apurado", "apuradodet"}},
        {EstoqueCaptura, {"estoque"}},
        {"Cliente", {"cliente"}},
        {"Danfe", {"danfe"}},
        {"Fornecedor", {"fornec"}},
        {"Log de Atividades", {tabelaLog}},
        {"Movimento do Frente de Caixa", {"caixa"}},
        {MovimentoCaptura, {"venda", "vendadet"}},
        {EntradasCaptura, {"venda", "vendadet"}},
        {"Movimento Financeiro", {"recpag"}},
        {"Ordem de Serviço e Orçamento", {"os", "osdet"}},
        {PrecosCaptura, {"precos"}},
    };
}

AjusteCaptura ConferirEscolhasCaptura(const QStringList& marcadas, const QString& tabelaLog)
{
    AjusteCaptura a{marcadas, {}};
    const std::vector<EscolhaCaptura> escolhas = EscolhasCaptura(tabelaLog);
    // The archives are looked for in this order, each missing one told in its turn. The
    // movement's are checked below, once for both kinds, and the product changes' after the
    // whole stock; the fiscal documents' not at all (the capture skips what is missing).
    for (const QString& escolha :
         {EstoqueCaptura, QString("Apuração de Caixa"), QString("Cliente"), QString("Fornecedor"),
          QString("Log de Atividades"), QString("Movimento do Frente de Caixa"),
          QString("Movimento Financeiro"), QString("Ordem de Serviço e Orçamento")}) {
        const auto e = std::find_if(escolhas.begin(), escolhas.end(),
                                    [&](const EscolhaCaptura& x) { return x.escolha == escolha; });
        if (e == escolhas.end() || !a.marcadas.contains(escolha))
            continue;
        for (const QString& t : e->tabelas)
            if (!TemArquivoCaptura(t)) {
                a.mensagens << FaltaArquivoCaptura(t);
                a.marcadas.removeAll(escolha);
                break;
            }
    }
    if (a.marcadas.contains(PrecosCaptura) && a.marcadas.contains(EstoqueCaptura)) {
        a.mensagens
            << "Não tem sentido capturar [Cadastro de Estoque] e [Produtos com Alteração] pois o segunda "
               "já está contido no Primeiro !!!";
        a.marcadas.removeAll(PrecosCaptura);
    }
    if (a.marcadas.contains(PrecosCaptura) && !TemArquivoCaptura("precos")) {
        a.mensagens << FaltaArquivoCaptura("precos");
        a.marcadas.removeAll(PrecosCaptura);
    }
    if (a.marcadas.contains(MovimentoCaptura) || a.marcadas.contains(EntradasCaptura)) {
        for (const QString t : {"venda", "vendadet"})
            if (!TemArquivoCaptura(t)) {
                a.mensagens << FaltaArquivoCaptura(t);
                a.marcadas.removeAll(MovimentoCaptura);
                a.marcadas.removeAll(EntradasCaptura);
                break;
            }
        if (a.marcadas.contains(MovimentoCaptura) && a.marcadas.contains(EntradasCaptura)) {
            a.mensagens
                << "Não é possível ter marcado dois tipos de captura de Movimento escolha apenas (1) !!!";
            a.marcadas.removeAll(MovimentoCaptura);
            a.marcadas.removeAll(EntradasCaptura);
        }
    }
    return a;
}

ResultadoIntercambio CapturarArquivosDisco(const QString& empresa, const QDate& inicio, const QDate& fim,
                                           const QStringList& marcadas)
{
    if (!inicio.isValid())
        return {false, "Verifique a data de Início !!!"};
    if (!fim.isValid())
        return {false, "Verifique a data Fim !!!"};
    if (empresa.trimmed().isEmpty())
        return {false, "Defina a Empresa a Capturar !!!"};
    const QString c = empresa.trimmed();
    const QString tabelaLog = NomeTabelaLogDe(inicio);
    const QDateTime operacao = QDateTime::currentDateTime();
    Connection& rede = QvDbGlobal().Rede;
    const QString trabalho = CaminhoSistema("internet/captura");
    TravaNomeada trava(rede, AssuntoTravaIntercambio());
    if (!trava.obtida())
        return {false, RecusaTravaIntercambio};

    // Each checked choice whose archives are all there is loaded beside its live table.
    QStringList carregadas, consumidos;
    for (const EscolhaCaptura& e : EscolhasCaptura(tabelaLog)) {
        if (!marcadas.contains(e.escolha))
            continue;
        if (!std::all_of(e.tabelas.begin(), e.tabelas.end(), TemArquivoCaptura))
            continue;
        bool ok = true;
        QStringList destaEscolha;
        for (const QString& t : e.tabelas) {
            if (carregadas.contains(t))
                continue;
            const QString erro =
                RestaurarTabela(PastaCapturaLocal() + t + ".zip", t, rede, trabalho, "ftp" + t);
            if (!erro.isEmpty()) {
                // The documents' headers are told by their kind, the other archives by name.
                const QString arquivo = t == "os"           ? QString("Ordem de Serviço")
                                        : t == "venda"      ? QString("Vendas")
                                        : t == "apurado"    ? QString("[Apurado]")
                                        : t == "apuradodet" ? QString("[ApuradoDet]")
                                                            : "[" + t + "]";
                // Told as it happens; the capture goes on with the other choices.
                MostrarMensagem("Não foi possível descompactar o arquivo de " + arquivo + ". Verifique !!! " +
                                    erro,
                                "Atenção", "ERRO", {.cor = Amarelo});
                ok = false;
                break;
            }
            carregadas << t;
            destaEscolha << t;
            if (const QStringList faltam = ColunasQueFaltam(rede, t); !faltam.isEmpty()) {
                MostrarMensagem("O arquivo [" + t +
                                    ".zip] é de uma estrutura anterior da tabela, faltam as colunas (" +
                                    faltam.join(", ") + "), não será possível capturar !!!",
                                "Atenção", "ERRO", {.cor = Vermelho});
                ok = false;
                break;
            }
        }
        if (ok) {
            consumidos << e.tabelas;
            continue;
        }
        // A choice merges whole or not at all: headers without their items would replace the
        // shop's documents of those numbers, and take the shop's items with them.
        for (const QString& t : destaEscolha) {
            carregadas.removeAll(t);
            try {
                rede.execute("drop table if exists ftp" + t);
            } catch (const SqlError&) {
            }
        }
    }
    if (carregadas.isEmpty())
        return {false, "Nada a capturar !!!"};

    const AlertaAberto avisos({}); // the merges' notices close however the capture ends
    QString erro;
    // The tables merged, in order, with the seconds each took from its probe to its last statement.
    QStringList feitos;
    QList<qint64> segundos;
    QElapsedTimer etapa;
    etapa.start();
    auto feito = [&](const QString& rotulo) {
        feitos << rotulo;
        segundos << etapa.elapsed() / 1000;
    };
    const QString ce = ColocarAspas(c);
    // The company's products are replaced by the archive's: the code of each is locked until the
    // unit ends, as the registry locks the code it saves (the exchange's lock does not hold the
    // registry back), so a product another workstation is saving meanwhile is waited for and
    // replaced, never left beside the archive's row of its code.
    std::optional<TravaCodigosProduto> travaCodigos;
    try {
        if (carregadas.contains("estoque")) {
            std::vector<std::pair<QString, QString>> codigos;
            for (const auto& linha : rede.query("select codigo from ftpestoque where empresa=" + ce).rows)
                codigos.emplace_back(c, linha.at(0).value_or(QString()));
            travaCodigos.emplace(rede, codigos);
            if (!travaCodigos->obtida())
                throw SqlError(0, "Outra estação está gravando o código [" + travaCodigos->pendente() +
                                      "], tente novamente !!!");
        }
        // Only purchases and internal entries when that kind of movement was chosen (a document
        // without a type is neither).
        if (marcadas.contains(EntradasCaptura) && carregadas.contains("venda"))
            rede.execute("delete from ftpvenda where tipo is null or tipo not in ('2','4')");
        Transaction unidade(rede);
        // An archive without the company's products leaves the shop's as they are (replacing
        // them by nothing would wipe the company's registry).
        etapa.restart();
        if (carregadas.contains("estoque") &&
            !rede.query("select 1 from ftpestoque where empresa=" + ce + " limit 1").rows.empty()) {
            MostrarAlerta("Incorporando Estoque", 0);
            const QString colunas = ColunasComuns(rede, "ftpestoque", "estoque").join(',');
            rede.execute("delete from estoque where empresa=" + ce);
            rede.execute("insert into estoque (" + colunas + ") select " + colunas +
                         " from ftpestoque where empresa=" + ce);
            feito("Estoque");
        }
        etapa.restart();
        if (carregadas.contains("precos") &&
            !rede.query("select 1 from ftpprecos where empresa=" + ce + " limit 1").rows.empty()) {
            // Price changes are added to the history, never replaced.
            MostrarAlerta("Incorporando Alteração de Preços", 0);
            const QString colunas = ColunasComuns(rede, "ftpprecos", "precos").join(',');
            rede.execute("insert into precos (" + colunas + ") select " + colunas +
                         " from ftpprecos where empresa=" + ce);
            feito("Alteração de Preços");
        }
        QStringList movimento = carregadas;
        movimento.removeAll("danfe");
        QList<qint64> duracoes;
        const QStringList movidos = IncorporarMovimentoFilial(
            rede, c, inicio, fim, movimento, erro, QuitacaoRecPag::PorValorPago, &duracoes,
            marcadas.contains(EntradasCaptura) ? "Incorporando Entrada Interna e Compra"
                                               : "Incorporando Vendas");
        if (!erro.isEmpty())
            throw SqlError(0, erro);
        for (int i = 0; i < movidos.size(); ++i) {
            // The purchases-and-entries kind names its documents as such.
            const bool entradas = movidos[i] == "Vendas" && marcadas.contains(EntradasCaptura);
            const QString rotulo = entradas ? QString("Entrada Interna e Compra") : movidos[i];
            feitos << rotulo;
            segundos << (i < duracoes.size() ? duracoes[i] : 0);
        }
        etapa.restart();
        if (carregadas.contains("danfe")) {
            // The fiscal documents of the sales the shop holds for the company and period replace
            // the shop's of the same number.
            const QString daVenda = "f.empresa=" + ce +
                                    " and exists (select 1 from venda v where v.empresa=f.empresa and "
                                    "v.numero=f.numero and v.emissao>='" +
                                    inicio.toString("yyyy-MM-dd") + " 00:00:01' and v.emissao<='" +
                                    fim.toString("yyyy-MM-dd") + " 23:59:59')";
            if (!rede.query("select 1 from ftpdanfe f where " + daVenda + " limit 1").rows.empty()) {
                MostrarAlerta("Incorporando Dafe", 0);
                rede.execute(
                    "delete d from danfe d join ftpdanfe f on d.empresa=f.empresa and d.numero=f.numero "
                    "where " +
                    daVenda);
                const QString colunas = ColunasComuns(rede, "ftpdanfe", "danfe").join(',');
                rede.execute("insert into danfe (" + colunas + ") select " + colunas +
                             " from ftpdanfe f where " + daVenda);
                feito("Danfe");
            }
        }
        unidade.commit();
    } catch (const SqlError& e) {
        erro = e.message();
    }
    travaCodigos.reset();
    // The products of the service orders and of the sales, each recounted after its documents.
    auto movimentados = [&](const QString& cabecalho) {
        QStringList documentos;
        for (const QString& t : {cabecalho, cabecalho + "det"})
            if (carregadas.contains(t))
                documentos << t;
        return erro.isEmpty() ? ProdutosMovimentados(rede, c, inicio, fim, documentos)
                              : QList<QPair<QString, QString>>{};
    };
    const QList<QPair<QString, QString>> servicos = movimentados("os"), vendidos = movimentados("venda");
    for (const QString& t : carregadas) {
        try {
            rede.execute("drop table if exists ftp" + t);
        } catch (const SqlError&) {
        }
    }
    if (!erro.isEmpty())
        return {false, erro};
    // The archives merged are consumed: a second capture needs them again.
    for (const QString& t : consumidos)
        QFile::remove(PastaCapturaLocal() + t + ".zip");
    const QString periodo = " Início=" + inicio.toString("dd/MM/yyyy") + " Fim=" + fim.toString("dd/MM/yyyy");
    // The log tells the chosen tables in the order of the choices: a table merged has the entry
    // that opens it and the one that closes it with its duration (sales and fiscal documents close
    // under the singular name, the fiscal documents' entries under operations of their own); a
    // table that held no row of the company (and period) is logged and told in its place (sales
    // and service orders are not).
    struct Passo
    {
        QString tabela, feito, rotulo, prefixo; // no prefix: an empty table is not told
    };
    const QList<Passo> passos = {
        {"estoque", "Estoque", "Estoque", "Arquivo Estoque"},
        {"precos", "Alteração de Preços", "Alteração de Preços", "Arquivo Alteração Preços"},
        {"caixa", "Caixa", "Caixa", "Arquivo Movimento de Caixa"},
        {"cliente", "Clientes", "Cliente", "Arquivo Clientes"},
        {"danfe", "Danfe", "danfe", "Arquivo Movimento de danfe"},
        {"fornec", "Fornecedor", "Fornecedor", "Arquivo Fornecedor"},
        {"recpag", "Financeiro", "Financeiro", "Arquivo Financeiro"},
        {tabelaLog, tabelaLog, tabelaLog, "Arquivo " + tabelaLog},
        {"os", "Ordem de Serviço", {}, {}},
        {"apurado", "Apuração de Caixa", "Apuração de Caixa", "Arquivo Apuração de Caixa"},
        {"venda", "Entrada Interna e Compra", {}, {}},
        {"venda", "Vendas", {}, {}}};
    const QString texto = "Captura da Empresa=" + c + periodo + " Arquivo [";
    for (const Passo& p : passos) {
        if (const qsizetype i = feitos.indexOf(p.feito); i >= 0) {
            const QString& rotulo = p.feito;
            const bool danfe = rotulo == "Danfe";
            const QString fecho = rotulo == "Vendas" ? QString("Venda") : danfe ? QString("danfe") : rotulo;
            GravarLog(danfe ? "Capturar HD Danfe início" : "Capturar HD", texto + rotulo + "]");
            // The documents' stock recount goes between their two entries.
            if (p.tabela == "os")
                RecontarMovimentados(servicos, c, inicio, fim, "Capturar HD");
            else if (p.tabela == "venda")
                RecontarMovimentados(vendidos, c, inicio, fim, "Capturar HD");
            GravarLog(danfe ? "Capturar HD Danfe fim" : "Capturar HD",
                      texto + fecho + "] ( Duração=" + QString::number(segundos.value(i)) + ")");
        } else if (!p.prefixo.isEmpty() && carregadas.contains(p.tabela)) {
            GravarLog("Capturar HD", "Arquivo Origem Vazio, Captura da Empresa=" + c + periodo +
                                         " Arquivo [" + p.rotulo + "]");
            MostrarMensagem(p.prefixo + " da empresa [" + c + "] está vazio !!!", "Atenção", "ERRO",
                            {.cor = Amarelo});
        }
    }
    return {true,
            "Captura concluída com Sucesso Duracao = " +
                QString::number(operacao.secsTo(QDateTime::currentDateTime())) + " !!!",
            "ERRO", Amarelo};
}
