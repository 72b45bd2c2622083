// The checkout data module: creation and settings, the totals, the item line, the customer's
// credit and what removing an item undoes.

#include "checkout/caixa_db.h"

#include "checkout/consultas_caixa.h"
#include "checkout/figura_caixa.h"

#include "core/business/dinheiro.h"
#include "core/config/config_flags.h"
#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/db/machine_tables.h"
#include "core/db/statement_routines.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/sql/sql_error.h"

#include <QDir>
#include <QRegularExpression>

#include <utility>

namespace {
TCaixaDb*& CaixaDbAtual()
{
    static TCaixaDb* atual = nullptr;
    return atual;
}

// The machine's item order is a setting typed by a person: only column names, each optionally
// followed by "asc" or "desc", reach the statement.
bool NomeSqlOrdemValido(const QString& ordem)
{
    static const QRegularExpression parte(QStringLiteral("^\\s*[A-Za-z_][A-Za-z0-9_]*(\\s+(asc|desc))?\\s*$"),
                                          QRegularExpression::CaseInsensitiveOption);
    for (const QString& p : ordem.split(','))
        if (!parte.match(p).hasMatch())
            return false;
    return true;
}

int InteiroOuZero(const QString& texto)
{
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    return ok ? v : 0;
}
} // namespace

TCaixaDb::TCaixaDb()
    : BalcaoMaq(ConexaoCaixaLocal(), "BalcaoMaq"), Estoque(ConexaoCaixaRede(), "Estoque"),
      VendaX(ConexaoCaixaRede(), "VendaX"), VendaDetX(ConexaoCaixaRede(), "VendaDetX")
{
    CaixaDbAtual() = this;
    venda.empresa = EmpresaPadrao;
    LigarRegras();
    CarregarConfiguracao();
}

TCaixaDb::~TCaixaDb()
{
    if (CaixaDbAtual() == this)
        CaixaDbAtual() = nullptr;
}

TCaixaDb* TCaixaDb::atual()
{
    return CaixaDbAtual();
}

void TCaixaDb::CarregarConfiguracao()
{
    ExigeConfirmacao = ConfigLocalAtiva("caixaexigeconfirmacao");
    MostrarFotoProduto = ConfigLocalAtiva("mostrefotoproduto");
    FiguraRandomica = ConfigLocalAtiva("FiguraRandomica");
    PedirSenhaLucroAbaixo = ConfigAtiva("vendapedirsenhalucroabaixo");
    AvisoMargem = ConfigAtiva("vendaexibirmargemabaixo");
    PrefixoFilizola = Settings().text("CodigoFilizola").trimmed();
    PrefixoToledo = Settings().text("CodigoToledo").trimmed();
    MetodoAproximacao = Settings().text("metodoaproximacao").trimmed().toUpper();
    // A missing table or column leaves the settings at their defaults: the screen opens anyway.
    try {
        const QStringList c = LinhaCaixa(
            "select BeepProdutoPesavelFrequencia,BeepProdutoPesavelDuracao,BeepProdutoNaoPesavelFrequencia,"
            "BeepProdutoNaoPesavelDuracao from " +
                NomeTabelaConfigGrl + " limit 0,1",
            ConexaoCaixaLocal());
        if (c.size() == 4) {
            BeepPesavelFrequencia = InteiroOuZero(c.at(0));
            BeepPesavelDuracao = InteiroOuZero(c.at(1));
            BeepNaoPesavelFrequencia = InteiroOuZero(c.at(2));
            BeepNaoPesavelDuracao = InteiroOuZero(c.at(3));
        }
    } catch (const SqlError&) {
    }
    // The card payments exchange their requests and answers through these folders of the
    // program's folder; a folder that exists is left as it is.
    if (!PastaPrograma().trimmed().isEmpty())
        for (const char* pasta : {"disktef/dir_soli", "disktef/dir_resp", "bcard/req", "bcard/resp"})
            QDir().mkpath(CaminhoSistema(QString::fromLatin1(pasta)));
    try {
        MaiorGrupo = ValorCaixa("select max(recno) from grupo", ConexaoCaixaRede()).toLongLong();
        ExistemFiguras = ExisteFotoProduto();
    } catch (const SqlError&) {
    }
}

void TCaixaDb::AbrirItens(const QString& ordem)
{
    BalcaoMaq.close();
    BalcaoMaq.setConnection(ConexaoCaixaLocal());
    QString sql = "select * from " + TabelaItensCaixa() + " order by recno desc";
    if (!ordem.trimmed().isEmpty() && NomeSqlOrdemValido(ordem))
        sql += "," + ordem;
    BalcaoMaq.setSql(sql);
    BalcaoMaq.open();
}

QString OrdemItensCaixa(const QString& ordemProdutos)
{
    static const std::pair<const char*, const char*> ordens[] = {
        {"CÓDIGO INTERNO", "codigo"},
        {"DESCRIÇÃO", "descricao"},
        {"CÓDIGO DE FÁBRICA", "codigofornecedor"},
    };
    const QString valor = ordemProdutos.trimmed().toUpper();
    for (const auto& [nome, coluna] : ordens)
        if (valor == QString::fromUtf8(nome))
            return QString::fromLatin1(coluna);
    return {};
}

QString OrdemItensDaMaquina()
{
    return OrdemItensCaixa(ValorCaixa(
        "select ifnull(OrdemProdutos,'') from " + NomeTabelaConfigGrl + " limit 0,1", ConexaoCaixaLocal()));
}

void TCaixaDb::SomaCaixa()
{
    Connection* local = ConexaoCaixaLocal();
    const QString tabela = TabelaItensCaixa();
    // Both sums in one pass over the items, each over the same rows in the same order as alone.
    const QStringList somas =
        LinhaCaixa("select sum(case when ifnull(imprimiu,'')<>'E' and ifnull(tipo,'')<>'D' then total end),"
                   "sum(case when tipo='D' then total end) from " +
                       tabela,
                   local);
    venda.totalItens = NumeroCaixa(somas.value(0));
    venda.totalDevolvido = NumeroCaixa(somas.value(1));
    // The net is worked out in exact cents: a binary remainder must not put a sale of exactly
    // 1.000,00 above 1.000,00 and shrink its display.
    const double liquido =
        (Dinheiro::deDouble(venda.totalItens) - Dinheiro::deDouble(venda.totalDevolvido)).paraDouble();
    int fonte = 48;
    if (tela.larguraTela == 1024 || liquido > 1000)
        fonte = 36;
    if (tela.totalDisplay)
        tela.totalDisplay(ValorTela(liquido), fonte);
}

QString TCaixaDb::LinhaItemAtual()
{
    if (!BalcaoMaq.active() || BalcaoMaq.isEmpty())
        return {};
    auto f = [this](const char* nome) { return BalcaoMaq.fieldByName(nome); };
    const double total = f("total").asFloat();
    const QString prefixo = f("detalhada").asString().contains("[Troca]") ? " [Troca] " : "  ";
    const QString qtde = TextoGeral(f("qtde").asFloat());
    if (total > 0)
        return prefixo + f("descricao").asString() + " x " + qtde + " = " + ValorTela(total);
    const QString descricao = Estoque.active() && !Estoque.isEmpty()
                                  ? Estoque.fieldByName("descricao").asString()
                                  : f("descricao").asString();
    return prefixo + descricao + " x " + qtde + " = 0,00";
}

std::pair<QString, int> TCaixaDb::MemoSerialItemAtual()
{
    if (!BalcaoMaq.active() || BalcaoMaq.isEmpty())
        return {QString(), 12};
    const QString fornecedor = BalcaoMaq.fieldByName("codigofornecedor").asString();
    QString seriais;
    try {
        const ResultSet linhas = ConexaoCaixaTmp()->query(
            "select codigofornecedor from " + TabelaSerialCaixa() +
            " where codigo=" + ColocarAspas(BalcaoMaq.fieldByName("codigo").asString()) +
            " and registro=" + ColocarAspas(BalcaoMaq.fieldByName("recno").asString()) + " order by recno");
        for (const auto& linha : linhas.rows)
            seriais += "(" + linha.at(0).value_or(QString()) + ")";
    } catch (const SqlError&) {
        // Without the serials' table the memo shows the supplier's code.
    }
    if (seriais.isEmpty())
        return {fornecedor, 12};
    return {seriais, 6};
}

void TCaixaDb::Scroll()
{
    if (tela.serialItem) {
        const auto [texto, fonte] = MemoSerialItemAtual();
        tela.serialItem(texto, fonte);
    }
    if (tela.produto)
        tela.produto(LinhaItemAtual());
    if (MostrarFotoProduto && tela.mostrarFigura)
        tela.mostrarFigura();
}

void TCaixaDb::MostraLimite(double valor)
{
    const double credito = TextoParaValor(venda.credito);
    if (credito != 0)
        venda.credito = ValorTela(credito + valor);
    if (tela.saldo)
        tela.saldo("Saldo = " + venda.credito);
}

int TCaixaDb::ProximoNumeroItem()
{
    return ProximoNumeroItemCaixa();
}

double AproximarTotalItem(const QString& metodo, double bruto)
{
    return metodo == "T" ? TruncarCasas(2, bruto) : Arredondar2(bruto);
}

double ComissaoItemCaixa(double percentual, double total)
{
    return Arredondar2(percentual * total / 100);
}

int ProximoNumeroItemCaixa()
{
    const QString ultimo = ValorCaixa("select numero_item from " + TabelaItensCaixa() +
                                          " where ifnull(tipo,'')<>'D' order by recno desc limit 0,1",
                                      ConexaoCaixaLocal());
    return NumeroItemApos(ultimo);
}

int NumeroItemApos(const QString& ultimo)
{
    bool ok = false;
    const int n = ultimo.trimmed().toInt(&ok);
    return (ok ? n : 0) + 1;
}

bool TCaixaDb::EtiquetaBalanca(const QString& codigo) const
{
    return (!PrefixoFilizola.isEmpty() && codigo.startsWith(PrefixoFilizola)) ||
           (!PrefixoToledo.isEmpty() && codigo.startsWith(PrefixoToledo));
}

// Removing an item: its collected serials leave the scratch table and go back to stock, the
// customer's credit gets its total back and its grade rows go. Its stock is only moved when the
// sale is posted.
void TCaixaDb::AntesDeExcluir(Dataset& itens)
{
    const QString codigo = itens.fieldByName("codigo").asString();
    const QString recno = itens.fieldByName("recno").asString();
    const QString serial = itens.fieldByName("codigofornecedor").asString();
    Connection* rede = ConexaoCaixaRede();
    Connection* tmp = ConexaoCaixaTmp();
    const QString doItem = " where codigo=" + ColocarAspas(codigo) + " and registro=" + ColocarAspas(recno);
    const bool balcao = EstadoVariaveis().SistemaAtivo.contains(QStringLiteral("Balcão"));
    try {
        const bool serieEmUso = ExisteCaixa("select recno from serie limit 0,1", rede);
        if (balcao) {
            // The counter's item carries the serial it was sold by, collected or not; each serial
            // collected for it goes back as well.
            if (serieEmUso)
                DevolverSerialAoEstoque(venda.empresa, codigo, serial);
            const ResultSet coletados =
                tmp->query("select codigo,codigofornecedor from " + TabelaSerialCaixa() + doItem);
            for (const auto& linha : coletados.rows)
                DevolverSerialAoEstoque(venda.empresa, linha.at(0).value_or(QString()),
                                        linha.at(1).value_or(QString()), false);
            if (!coletados.rows.empty())
                ExecutarCaixa("delete from " + TabelaSerialCaixa() + doItem, tmp);
        } else if (serieEmUso &&
                   ExisteCaixa("select recno from " + TabelaSerialCaixa() + doItem + " limit 0,1", tmp)) {
            ExecutarCaixa("delete from " + TabelaSerialCaixa() + doItem, tmp);
            DevolverSerialAoEstoque(venda.empresa, codigo, serial);
        }
    } catch (const SqlError&) {
        // The serial stays out of stock; the removal goes on.
    }
    if (tela.saldoVisivel && tela.saldoVisivel())
        MostraLimite(itens.fieldByName("total").asFloat());
    // The cash desk's screen logs its removals itself, with the salesperson.
    if (balcao)
        GravarLog("Excluir Ítem",
                  "Códido:" + codigo + "\r\nDescrição:" + itens.fieldByName("descricao").asString());
    // A grade deletion the server refuses is shown; the item goes all the same.
    ExecutaSql("delete from grademovimento where id_vendadet=" + ColocarAspas(CodigoMaquina + recno), rede,
               true);
}

void DevolverSerialAoEstoque(const QString& empresa, const QString& codigo, const QString& serial,
                             bool doProduto)
{
    Connection* rede = ConexaoCaixaRede();
    const QString produto = doProduto ? " and Codigo=" + ColocarAspas(codigo) : QString();
    if (serial.trimmed().isEmpty() ||
        ExisteCaixa("select recno from serie where Empresa=" + ColocarAspas(empresa) + produto +
                        " and CodigoBarra=" + ColocarAspas(serial) + " limit 0,1",
                    rede))
        return;
    const QStringList compra =
        LinhaCaixa("select empresa,numero from seriecp where CodigoBarra=" + ColocarAspas(serial) +
                       " and Empresa=" + ColocarAspas(empresa) + " limit 0,1",
                   rede);
    if (compra.isEmpty())
        return;
    ExecutarCaixa("insert into serie (empresa,codigobarra,codigo,numero) values (" +
                      ColocarAspas(compra.at(0)) + "," + ColocarAspas(serial) + "," + ColocarAspas(codigo) +
                      "," + ColocarAspas(compra.at(1)) + ")",
                  rede);
}
