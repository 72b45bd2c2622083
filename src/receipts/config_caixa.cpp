/*
 * Collects what a cash desk note prints besides the document itself, and sends finished lines to
 * the printer. The workstation's settings row is read first into a ConfigNotaCaixa, which
 * ContextoNotaCaixa then joins with the general settings, the change and the moment to make the
 * ContextoNota that the line builders take. Control characters are stripped from the shop's lines,
 * the title and the fiscal lines on the way, so they cannot reach the printer as commands.
 */
#include "receipts/config_caixa.h"

#include "core/config/settings.h"
#include "core/db/machine_tables.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"
#include "printing/raw_printer.h"
#include "receipts/texto_nota.h"

ConfigNotaCaixa LerConfigNotaCaixa()
{
    ConfigNotaCaixa c;
    Connection* local = &QvDbGlobal().Local;
    Dataset cfg(local);
    AbrirSql(cfg, local,
             "select "
             "CaixaPapel,CaixaPapelOrdemServico,TituloCaixa,TituloBalcao,ObsOrcamento,caixaviasvenda,"
             "Fiscal01,Fiscal02,"
             "Fiscal03 from " +
                 NomeTabelaConfigGrl + " limit 0,1");
    // Without a settings row the caller gets the struct as constructed, with empty texts and no
    // fiscal lines, rather than an error.
    if (!cfg.active() || cfg.isEmpty())
        return c;
    c.caixaPapel = cfg.fieldByName("CaixaPapel").asString();
    c.caixaPapelOrdemServico = cfg.fieldByName("CaixaPapelOrdemServico").asString();
    c.tituloCaixa = cfg.fieldByName("TituloCaixa").asString();
    c.tituloBalcao = cfg.fieldByName("TituloBalcao").asString();
    c.obsOrcamento = cfg.fieldByName("ObsOrcamento").asString();
    c.vias = cfg.fieldByName("caixaviasvenda").asString();
    // Once a row is found the list holds three entries in this order, empty ones included;
    // skipping the empty ones is left to whoever prints them.
    for (const char* f : {"Fiscal01", "Fiscal02", "Fiscal03"})
        c.fiscais << SemControles(cfg.fieldByName(f).asString());
    return c;
}

QString NomeEmpresaCabecalho(const QString& empresa)
{
    const QString cabecalho = Settings().text("Empresa");
    // Trimming serves the comparison alone: a letterhead already configured goes back exactly as
    // stored. A blank company name also ends here, since there would be nothing to look up.
    if (cabecalho.trimmed() != QStringLiteral("Configure Nome da Sua Empresa") || empresa.trimmed().isEmpty())
        return cabecalho;
    Dataset emp(&QvDbGlobal().Rede);
    AbrirSql(emp, &QvDbGlobal().Rede,
             "select razaosocial,descricao from empresa where descricao=" + ColocarAspas(empresa));
    const QString razao = TextoCampo(emp, "razaosocial").trimmed();
    return !razao.isEmpty() ? razao : empresa.trimmed();
}

ContextoNota ContextoNotaCaixa(const ConfigNotaCaixa& cfg, double troco, const QDateTime& momento)
{
    const SettingsStore& s = Settings();
    ContextoNota ctx;
    ctx.empresaNome = SemControles(NomeEmpresaCabecalho(EmpresaPadrao));
    ctx.empresaDados = SemControles(s.text("EnderecoEmpresa1"));
    ctx.mensagemVenda = SemControles(s.text("EnderecoEmpresa2"));
    ctx.titulo = SemControles(cfg.tituloCaixa);
    // The clock is read once, so the three texts below agree even across a minute or midnight:
    // 14:07:09 gives "14:07" in hora and ends dataHora with "14:07:09".
    const QDateTime agora = momento.isValid() ? momento : QDateTime::currentDateTime();
    ctx.data = agora.toString("dd/MM/yyyy");
    ctx.hora = agora.toString("hh:mm");
    ctx.dataHora = agora.toString("dd/MM/yyyy hh:mm:ss");
    // The installation's country names the currency ("R$", "Kz", ...).
    ctx.moeda = SimboloMoeda;
    ctx.fiscais = cfg.fiscais;
    ctx.troco = troco;
    // A local option of the workstation, as the quote note reads it.
    ctx.dadosCliente = ConfigLocalAtiva("ImprimeDadosClienteMI");
    return ctx;
}

int LinhasGourmet(const char* nome)
{
    // A setting of 0 or -2 gives 1, while 3 stays 3.
    return int(qMax<qint64>(1, TextoParaInteiro(Settings().text(nome))));
}

// The code and activity of the customer by trade name, for the acknowledgement of debt.
std::pair<QString, QString> CodigoAtividadeCliente(const QString& cliente)
{
    Connection* rede = &QvDbGlobal().Rede;
    Dataset c(rede);
    AbrirSql(c, rede, "select recno,codigo,atividade from cliente where fantasia=" + ColocarAspas(cliente));
    if (!c.active() || c.isEmpty())
        return {};
    return {SemControles(c.fieldByName("codigo").asString()),
            SemControles(c.fieldByName("atividade").asString())};
}

bool ImprimirCruPadrao(const QList<QByteArray>& linhas, const QString& titulo)
{
    TRAWPrinter impressora;
    impressora.DocumentTitle = titulo;
    if (!impressora.GetDefaultPrinter() || !impressora.Open())
        return false;
    bool ok = true;
    // After the first failed write the `&&` stops further calls, and the job is then aborted
    // instead of closed with lines missing.
    for (const QByteArray& l : linhas)
        ok = ok && impressora.WriteLine(l);
    if (!ok) {
        impressora.Abort();
        return false;
    }
    // The job counts as printed only if closing it succeeds too.
    return impressora.Close();
}

QString TituloDocumentoCaixa(const QString& tabelaCabecalho)
{
    return tabelaCabecalho.toLower() == "os"
               ? PrimeiroNaoVazio(Settings().text("TituloOrdemServico"), "Ordem de Serviço")
               : PrimeiroNaoVazio(Settings().text("TituloVenda"), "Venda");
}
