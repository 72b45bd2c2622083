/*
 * Prepares the values of new production rows and vets what is typed into them, level by level from
 * the order header down to its process steps. The builders return a CamposProducao for the caller
 * to insert, copying company, number or dates down from the parent row. The checks compare the
 * view, the user's rights and the stored rows, and either return normally or leave through
 * RecusarProducao, so code after a check may assume that it passed. A few functions answer with
 * false or a blank date instead, and there the caller must test the result. Because child rows
 * hold copies of header values, a changed header date or invoice number is carried over by the
 * Propagar functions, which do the only table updates here.
 */
#include "production/regras_campos.h"

#include "core/db/activity_log.h"
#include "core/db/busca_sql.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/text/conversoes.h"
#include "platform/sql/connection.h"
#include "platform/sql/transaction.h"
#include "platform/ui/silent_abort.h"

#include <cmath>

namespace {

// A stored date or date-time counts as filled when it is a real one: the system wrote blanks as
// dates before 1859-04-12 in older rows.
bool DataHoraPreenchidaProducao(const QString& texto)
{
    // Takes the first ten characters, so "2024-03-05" and "2024-03-05 14:30:00" read alike. Text
    // that is no calendar date, such as "0000-00-00", counts as blank, and so does 1859-04-12
    // itself, because the comparison is strict.
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return false;
    const QDate d = QDate::fromString(t.left(10), "yyyy-MM-dd");
    return d.isValid() && d > QDate(1859, 4, 12);
}

// Compares whole days: an order dated today is not earlier, whatever the hour. A missing or
// unreadable date answers false, so such an order never calls for the earlier-date right.
bool OrdemAnteriorHoje(const LinhaSql& ordem)
{
    const QDate data = QDate::fromString(ordem.value("data").left(10), "yyyy-MM-dd");
    return data.isValid() && data < HojeProducao();
}

// The comparison is exact, accents and capitals included. Both the lookup of a typed code and the
// final check before posting use this test, so the two agree on what may be a raw material.
bool TipoAceitoMateriaPrima(const LinhaSql& produto, const OpcoesProducao& opcoes)
{
    const QString tipo = produto.value("tipoproduto");
    return tipo == QStringLiteral("Matéria Prima") || tipo == QStringLiteral("Serviço") ||
           (opcoes.matPrimaAceitaProduto && tipo == QStringLiteral("Produto"));
}

} // namespace

// Abort must not return, since this function is declared noreturn. The checks below depend on
// that: they go straight on to the next test with no else or return after a refusal, and would run
// on with bad data if control came back.
void RecusarProducao(const QString& texto, const QString& tipo, const QString& titulo)
{
    MostrarMensagem(texto, titulo, tipo, {.cor = Vermelho});
    Abort();
}

QString TextoCampoProducao(const QString& texto)
{
    return MaiusculasSql(texto);
}

// Blank text matches none of the formats either, so it shows the message too; a caller that allows
// an empty box has to test for that first.
QDate DataDigitada(const QString& texto)
{
    const QString t = texto.trimmed();
    for (const char* formato : {"dd/MM/yyyy", "dd/MM/yy", "yyyy-MM-dd"}) {
        QDate d = QDate::fromString(t, formato);
        if (d.isValid()) {
            // The two-digit format reads years as 19yy, which moves the split to 1950: 24 is read
            // as 1924 and becomes 2024, while 75 stays 1975.
            if (QString(formato) == "dd/MM/yy" && d.year() < 1950)
                d = d.addYears(100);
            return d;
        }
    }
    MostrarMensagem("Data Invalida !!!", "Atenção", "OK", {.cor = Vermelho});
    return {};
}

namespace {

// Shows no message itself, because its two callers word the failure differently. The first format
// that fits the whole text wins, and a date typed without a time gets midnight.
QDateTime LerDataHoraProducao(const QString& texto)
{
    // Also shrinks inner runs of spaces to one, so "05/03/2024   14:30" still fits a format that
    // has a single space.
    const QString t = texto.simplified();
    for (const char* formato : {"dd/MM/yyyy hh:mm:ss", "dd/MM/yyyy hh:mm", "dd/MM/yy hh:mm", "dd/MM/yyyy",
                                "dd/MM/yy", "yyyy-MM-dd hh:mm:ss", "yyyy-MM-dd"}) {
        QDateTime d = QDateTime::fromString(t, formato);
        if (d.isValid()) {
            if (QString(formato).contains("yy ") || QString(formato).endsWith("/yy"))
                if (d.date().year() < 1950)
                    d = d.addYears(100);
            return d;
        }
    }
    return {};
}

} // namespace

QDateTime DataHoraConclusaoDigitada(const QString& texto)
{
    bool numero = false;
    // Tells a box left empty from a wrong date. An untouched mask such as "  /  /" has no leading
    // number and gives a blank silently, whereas "45/01/2024" passes this test, fails to parse and
    // shows the message.
    const int dia = texto.trimmed().left(2).toInt(&numero);
    if (!numero || dia == 0)
        return {};
    const QDateTime d = LerDataHoraProducao(texto);
    if (!d.isValid())
        MostrarMensagem("Data Invalida !!!", "Atenção", "OK", {.cor = Vermelho});
    return d;
}

// Unlike DataHoraConclusaoDigitada, an empty box is not let through quietly here: it fails to
// parse and shows the message.
QDateTime DataHoraDigitada(const QString& texto)
{
    const QDateTime d = LerDataHoraProducao(texto);
    if (!d.isValid())
        MostrarMensagem("Data hora invalida !!!", "Atenção", "OK", {.cor = Vermelho});
    return d;
}

// --- Header -----------------------------------------------------------------------------------

CamposProducao NovaOrdem(VisaoProducao visao, const ConfiguracaoProducao& config, const QString& empresa)
{
    // The cancelled view falls on the quote side for the note, the same side TipoNovoCabecalho
    // puts it on, so note and Tipo match. Numero is not among the values set here.
    const bool producao = visao == VisaoProducao::Producao;
    CamposProducao c;
    c("Empresa", empresa)("Data", HojeProducao())("Ocorrencia", config.tipoServicoPadrao)(
        "Tipo", TipoNovoCabecalho(visao))("Observacao",
                                          producao ? config.observacaoProducao : config.observacaoOrcamento);
    return c;
}

// The order of the tests decides which message appears. Cancellation is judged by the row's own
// Tipo and no right overrides it; the date test applies in the production view only, and needs its
// right in addition to the general one below.
void VerificarEdicaoOrdem(VisaoProducao visao, const LinhaSql& ordem)
{
    if (ordem.value("tipo") == TipoProducaoCancelada)
        RecusarProducao(NomeUsuario + " não é possível alterar uma Ordem de Produção Cancelada.");
    if (visao == VisaoProducao::Producao && OrdemAnteriorHoje(ordem) &&
        !TemDireito("ProducaoAlterarAnterior", false))
        RecusarProducao(NomeUsuario + " você não tem Direito a Alterar dados em OP com data Anterior.");
    if ((visao == VisaoProducao::Producao && !TemDireito("ProducaoAlterar", false)) ||
        (visao == VisaoProducao::Orcamento && !TemDireito("OrProducaoAlterar", false)))
        RecusarProducao(NomeUsuario + " você não tem direito a Alterar este Arquivo");
}

void VerificarTrocaEmpresa(const TProducaoDb& db, const LinhaSql& ordem, const QString& novaEmpresa)
{
    const QString atual = ordem.value("empresa");
    // A header not yet stored has no recno and may change company freely, as may one set to the
    // company it already has.
    if (ordem.value("recno").isEmpty() || atual == novaEmpresa)
        return;
    // Items are found by company and number together, so moving the header alone would leave them
    // under the old company, where the order no longer finds them.
    if (!db.Itens(atual, ordem.value("numero")).empty())
        RecusarProducao(
            "Não é possível alterar a Empresa com produtos já Lançados será necessário Excluir os "
            "Produtos e depois fazer a alteração",
            "ERRO");
}

// Items and raw materials get their own copy of the date when they are created, so a new header
// date has to be written to both. The transaction keeps one table from changing without the other.
// The header itself is not written here.
void PropagarDataEmissao(const TProducaoDb& db, const QString& empresa, const QString& numero,
                         const QDate& data)
{
    const QString onde = " where Empresa=" + AspasProducao(empresa) + " and Numero=" + AspasProducao(numero);
    const QString literal = CamposProducao::Literal(data);
    RunInTransaction(db.conexao(), [&] {
        db.Executar("update " + db.tabelas().produtos + " set Data=" + literal + onde);
        db.Executar("update " + db.tabelas().matprima + " set Data=" + literal + onde);
    });
}

QString ComissaoFuncionario(const TProducaoDb& db, const QString& nome)
{
    return db.Valor("select Percentual from vendedor where nome=" + AspasProducao(nome) + " limit 1");
}

// Clearing the situation of an order still being inserted passes with no right tested and nothing
// logged. In the other accepted cases the log entry is written here, before the caller gets its
// answer.
bool AceitarSituacao(const QString& numero, const QString& situacao, bool inserindo)
{
    const QString log = "Alterado situação da Ordem de Produção [" + numero + "] para [" + situacao + "]";
    if (!situacao.trimmed().isEmpty()) {
        if (!TemDireito("ProducaoAlteraOcorrencia", false)) {
            MostrarMensagem("Você não tem Direito a Alterar este Campo", "Atenção", "OK", {.cor = Vermelho});
            return false;
        }
        GravarLog("Alteração Produção", log);
    } else if (!inserindo) {
        if (!TemDireito("ProducaoIncluiOcorrencia", false)) {
            MostrarMensagem("Você não tem Direito a Incluir dados neste Campo", "Atenção", "OK",
                            {.cor = Vermelho});
            return false;
        }
        GravarLog("Alteração Produção", log);
    }
    return true;
}

// The two names are not compared, so an entry is written even when they are equal; calling it only
// on a real change is up to the caller.
void RegistrarTrocaResponsavel(const QString& numero, const QString& antes, const QString& depois)
{
    GravarLog("Alteração",
              "Alterado Responsável de " + numero + " (Antes= " + antes + ") (Depois= " + depois + ")");
}

void PropagarNotaFiscal(const TProducaoDb& db, const QString& empresa, const QString& numero,
                        const QString& nf)
{
    db.Executar("update " + db.tabelas().financeiro + " set nf=" + AspasProducao(nf) + " where empresa=" +
                AspasProducao(empresa) + " and documento like " + PadraoComecaCom(numero));
}

// --- Items ------------------------------------------------------------------------------------

QString ProximoItemDepois(const QString& maior)
{
    const QString texto = maior.trimmed();
    bool inteiro = false;
    const qint64 valor = texto.toLongLong(&inteiro);
    // Keeps the width of zero-padded numbers: "09" gives "10", "007" gives "008" and "99" grows to
    // "100". "7" fails the comparison with "07" and goes on to the decimal branch, which answers
    // "8" without padding.
    if (inteiro && valor > 0) {
        const int largura = std::max<int>(2, texto.size());
        if (QString::number(valor).rightJustified(largura, '0') == texto)
            return QString::number(valor + 1).rightJustified(largura, '0');
    }
    // A number not written zero-padded (7) or a sub-item (1.1): the point is the decimal mark.
    bool numero = false;
    const double decimal = texto.toDouble(&numero);
    if (numero && decimal > 0) {
        // A sub-item advances by a tenth and a whole number by one: "1.1" gives "1.2". Rounding to
        // four places matches the scale that ProximoItem uses when it compares items.
        const bool fracao = texto.contains('.');
        const double proximo = std::round((decimal + (fracao ? 0.1 : 1.0)) * 10000.0) / 10000.0;
        return QString::number(proximo, 'g', 12);
    }
    // Reached when there is no item yet, or when the greatest one is zero or not a number. The
    // result is padded to at least two digits.
    return QString::number(TextoParaInteiro(texto) + 1).rightJustified(2, '0');
}

// Numbers written differently can tie in the cast, and then the text order decides: of "07" and
// "7", "7" comes first, so the next item is "8" and not "08".
QString ProximoItem(const TProducaoDb& db, const QString& empresa, const QString& numero)
{
    // The greatest item as a number: in text order "99" sorts after "100".
    const QString maior =
        db.Valor("select item from " + db.tabelas().produtos + " where Empresa=" + AspasProducao(empresa) +
                 " and Numero=" + AspasProducao(numero) +
                 " order by cast(item as decimal(14,4)) desc, item desc limit 1");
    return ProximoItemDepois(maior);
}

CamposProducao NovoItem(const TProducaoDb& db, VisaoProducao visao, const LinhaSql& ordem,
                        const OpcoesProducao& opcoes)
{
    CamposProducao c;
    // The unit count starts at one in the layouts that use it.
    if (opcoes.itensComDimensoes || opcoes.qtdeUnMostrada())
        c("qtdeun", 1.0);
    // The order's delivery date becomes midnight of that day on the item; when it is missing or
    // unreadable the item gets null rather than an invalid date.
    const QDate prazo = QDate::fromString(ordem.value("prazoentrega").left(10), "yyyy-MM-dd");
    c("DataEntrega", prazo.isValid() ? QVariant(QDateTime(prazo, QTime(0, 0))) : QVariant());
    c("Empresa", ordem.value("empresa"))("Numero", ordem.value("numero"));
    const QDate data = QDate::fromString(ordem.value("data").left(10), "yyyy-MM-dd");
    c("Data", data.isValid() ? QVariant(data) : QVariant());
    c("Tipo", TipoNovoItem(visao))("Maquina", CodigoMaquina);
    // Only stored rows are seen, so the previous item must be inserted before the next one is
    // prepared, or both get the same number.
    c("Item", ProximoItem(db, ordem.value("empresa"), ordem.value("numero")));
    return c;
}

// Goes by the item's own Tipo, not the header's. The general and earlier-date rights matter in the
// production view only, but the last test holds in every view: a concluded item can be edited only
// with the right to undo its conclusion.
void VerificarEdicaoItem(VisaoProducao visao, const LinhaSql& ordem, const LinhaSql& item)
{
    if (item.value("tipo") == TipoProducaoCancelada)
        RecusarProducao(NomeUsuario + " não é possível alterar Produtos " +
                        "de uma Ordem de Produção Cancelada.");
    if (visao == VisaoProducao::Producao && !TemDireito("ProdutosAlterar", false))
        RecusarProducao("Você não tem Direito a Alterar este Arquivo");
    if (visao == VisaoProducao::Producao && OrdemAnteriorHoje(ordem) &&
        !TemDireito("ProducaoAlterarAnterior", false))
        RecusarProducao("Você não tem Direito a Alterar dados em OP com data Anterior.");
    if (DataHoraPreenchidaProducao(item.value("dataconclusao")) && !TemDireito("produtosdesconcluir", false))
        RecusarProducao(NomeUsuario + ", você não tem direito a desconcluir um produto !!!");
}

// The three product lookups return a row that is never empty, so callers need no test of their
// own.
LinhaSql ProdutoDoItemPorCodigo(const TProducaoDb& db, const QString& empresa, const QString& codigo)
{
    const LinhaSql produto = db.Produto(empresa, TextoCampoProducao(codigo));
    if (produto.isEmpty())
        RecusarProducao("Código de Produto não Existe !!!");
    return produto;
}

// The text is trimmed and put in capitals, but not passed through TextoCampoProducao; quoting is
// left to AspasProducao.
LinhaSql ProdutoDoItemPorFabrica(const TProducaoDb& db, const QString& empresa, const QString& fabrica)
{
    const LinhaSql produto =
        db.Linha("select * from estoque where Empresa=" + AspasProducao(empresa) +
                 " and codigofornecedor=" + AspasProducao(fabrica.trimmed().toUpper()) + " limit 1");
    if (produto.isEmpty())
        RecusarProducao("Código do fornecedor de Produto não Existe !!!");
    return produto;
}

// The description is compared as passed in, with no trimming or change to capitals.
LinhaSql ProdutoDoItemPorDescricao(const TProducaoDb& db, const QString& empresa, const QString& descricao)
{
    const LinhaSql produto = db.Linha("select * from estoque where Empresa=" + AspasProducao(empresa) +
                                      " and descricao=" + AspasProducao(descricao) + " limit 1");
    if (produto.isEmpty())
        RecusarProducao("[" + descricao + "] descrição de Produto não Existe !!!");
    return produto;
}

// The kind of value changes only the wording; quantity and price follow the same rule. The sale is
// tested first, so an order both sold and concluded shows the sale's number.
void VerificarValorItem(const LinhaSql& ordem, ValorItem valor)
{
    const QString inicio =
        NomeUsuario + (valor == ValorItem::Quantidade ? " não é possível alterar quantidade "
                                                      : " não é possível alterar preço ");
    const QString venda = ordem.value("vendagerada").trimmed();
    if (!venda.isEmpty())
        RecusarProducao(inicio + "em uma Ordem de Produção que já foi gerado venda  [" + venda + "]");
    if (DataHoraPreenchidaProducao(ordem.value("conclusao")))
        RecusarProducao(inicio + "em uma Ordem de Produção concluída !!!");
}

// A blank salesperson earns nothing and is not an error. A named one must be registered in the
// item's company even when the product supplies the rate, since that test comes first.
ComissaoItem ComissaoDoItem(const TProducaoDb& db, const QString& empresa, const QString& vendedor,
                            const QString& codigo, double qtde)
{
    ComissaoItem c;
    if (vendedor.trimmed().isEmpty())
        return c;
    const LinhaSql funcionario =
        db.Linha("select Percentual from vendedor where Empresa=" + AspasProducao(empresa) +
                 " and Nome=" + AspasProducao(vendedor) + " limit 1");
    if (funcionario.isEmpty())
        RecusarProducao(NomeUsuario + ", Funcionário [" + empresa + " " + vendedor + "]" +
                        " não Cadastrado !!!");
    const LinhaSql produto = db.Produto(empresa, codigo);
    const double valorFixo = produto.value("comissaovalorproduto").toDouble();
    const double percentualProduto = produto.value("comissaoproduto").toDouble();
    // A fixed value wins over both percents: 2.50 on 4 units gives valor 10.00 with porValor set
    // and percentual left at 0. Without one, a product percent of 3 beats a salesperson's 5, and
    // the 5 applies only when the product has neither.
    if (valorFixo > 0) {
        c.porValor = true;
        c.valor = valorFixo * qtde;
    } else if (percentualProduto > 0) {
        c.percentual = percentualProduto;
    } else {
        c.percentual = funcionario.value("percentual").toDouble();
    }
    return c;
}

void VerificarItemPreenchido(const QString& item)
{
    if (item.trimmed().isEmpty())
        RecusarProducao("Item não pode ficar em Branco !!!");
}

// --- Raw materials ----------------------------------------------------------------------------

CamposProducao NovaMateriaPrima(const LinhaSql& ordem, const LinhaSql& item)
{
    CamposProducao c;
    c("Tipo", TipoMateriaPrima)("id_produto", item.value("recno").toLongLong())(
        "Numero", ordem.value("numero"))("Empresa", ordem.value("empresa"))("CodigoRelacao",
                                                                            item.value("codigo"));
    c("Maquina", CodigoMaquina);
    const QDate data = QDate::fromString(ordem.value("data").left(10), "yyyy-MM-dd");
    c("Data", data.isValid() ? QVariant(data) : QVariant());
    return c;
}

void VerificarEdicaoMateriaPrima(VisaoProducao visao, const LinhaSql& ordem, const LinhaSql& materia)
{
    if (visao == VisaoProducao::Producao) {
        // No right lifts this refusal, unlike a concluded item, which the proper right can reopen.
        // The other views skip both this test and the date test, and check a right of their own.
        if (DataHoraPreenchidaProducao(materia.value("dataconclusao")))
            RecusarProducao("Não é possível alterar um lançamento concluído !!!");
        if (!TemDireito("materiaprimaalterar", false))
            RecusarProducao("Você não tem Direito a Alterar este Arquivo");
    } else if (!TemDireito("orcamentomateriaprimaalterar", false)) {
        RecusarProducao("Você não tem Direito a Alterar este Arquivo");
    }
    if (visao == VisaoProducao::Producao && OrdemAnteriorHoje(ordem) &&
        !TemDireito("ProducaoAlterarAnterior", false))
        RecusarProducao("Você não tem Direito a Alterar dados em OP com data Anterior.");
}

// The cleaned code is used for the search and in the messages, so the user sees exactly what was
// looked up. An unknown code and a code of the wrong type get different messages.
LinhaSql ProdutoMateriaPrima(const TProducaoDb& db, const QString& empresa, const QString& codigo,
                             const OpcoesProducao& opcoes)
{
    const QString limpo = TextoCampoProducao(codigo);
    const LinhaSql produto = db.Produto(empresa, limpo);
    if (produto.isEmpty())
        RecusarProducao("[" + empresa + " " + limpo + "] código não encontrado !!!");
    if (!TipoAceitoMateriaPrima(produto, opcoes))
        RecusarProducao("[" + empresa + " " + limpo + "] esse código não é de Matéria Prima nem serviço");
    return produto;
}

void VerificarMateriaPrimaAntesGravar(const TProducaoDb& db, VisaoProducao visao,
                                      const OpcoesProducao& opcoes, const MateriaPrimaDigitada& m,
                                      RecusaMateriaPrima* recusa)
{
    // The reason has to be stored before each refusal, because control does not come back
    // afterwards. After a successful run it holds Outra, so it means something only when the post
    // was refused.
    const auto motivo = [recusa](RecusaMateriaPrima r) {
        if (recusa)
            *recusa = r;
    };
    motivo(RecusaMateriaPrima::Cancelada);
    // A new row skips the right tests here.
    if (!m.nova) {
        if (visao == VisaoProducao::Producao && !TemDireito("materiaprimaalterar", false))
            RecusarProducao(NomeUsuario + " Você não tem direito a alterar " +
                            "matéria prima, operação Abortarda !!!");
        if (visao != VisaoProducao::Producao && !TemDireito("orcamentomateriaprimaalterar", false))
            RecusarProducao(NomeUsuario +
                            " Você não tem Direito a Alterar esta Tabela, operação Abortarda !!!");
    }
    // From here on a refusal keeps the typed row, unless a test below sets another reason first.
    motivo(RecusaMateriaPrima::Outra);
    if (m.empresaBaixaVisivel) {
        if (m.empresaBaixa.trimmed().isEmpty())
            RecusarProducao(NomeUsuario +
                            " empresa da Produção da Matéria Prima não pode ficar em branco, verifique !!!");
        if (db.Valor("select recno from empresa where descricao=" + AspasProducao(m.empresaBaixa) +
                     " limit 1")
                .isEmpty())
            RecusarProducao(NomeUsuario + " empresa [" + m.empresaBaixa + "] não encontrada, verifique !!!");
    }
    // Code and description are fixed once stored. A changed code drops the row's changes, while a
    // changed description is refused with the reason still Outra.
    if (!m.nova) {
        if (m.codigo != m.codigoGuardado) {
            motivo(RecusaMateriaPrima::Cancelada);
            RecusarProducao(
                "Não é Permitido alterar um Código Digitado !!! Exclua o Registro e inclua Outro.");
        }
        if (m.descricao != m.descricaoGuardada)
            RecusarProducao(
                "Não é Permitido alterar uma Descrição já Digitado !!! Exclua o Registro e inclua Outro.");
    }
    if (m.codigo.trimmed().isEmpty())
        RecusarProducao("Código do Produto não pode Ficar em Branco !!!");
    // The fallback can happen only while the production company is hidden, since a visible blank
    // one was refused above.
    const QString empresa = m.empresaBaixa.trimmed().isEmpty() ? m.empresa : m.empresaBaixa;
    const LinhaSql produto = db.Produto(empresa, m.codigo);
    if (produto.isEmpty())
        RecusarProducao("[" + empresa + " " + m.codigo + "]" +
                        " código da matéria prima/serviço não Existe !!!");
    // Also runs for stored rows, so a product accepted while the option was on can no longer be
    // posted once it is off.
    if (!TipoAceitoMateriaPrima(produto, opcoes))
        RecusarProducao("[" + empresa + " " + m.codigo + "] não é uma Matéria Prima !!!");
    if (m.qtde <= 0) {
        motivo(RecusaMateriaPrima::Quantidade);
        RecusarProducao("Quantidade do Produto tem que ser Maior que Zero !!!");
    }
    // The salesperson is optional, but a name that is given must belong to someone with no
    // dismissal date, and to the production company when that is shown.
    if (!m.vendedor.trimmed().isEmpty()) {
        QString sql = "select recno from vendedor where Nome=" + AspasProducao(m.vendedor) +
                      " and (demissao is null or demissao='')";
        if (m.empresaBaixaVisivel)
            sql += " and Empresa=" + AspasProducao(m.empresaBaixa);
        if (db.Valor(sql + " limit 1").isEmpty())
            RecusarProducao("Funcionário não localizado !!!");
    }
    // The kit holds a quantity per unit of the item, which is not compared when materials go by
    // weight. It is looked up under m.empresa, not under the production company used for the
    // product above.
    if (!opcoes.porPeso) {
        const double receita =
            db.Valor("select Qtde from kitprima where Empresa=" + AspasProducao(m.empresa) +
                     " and Codigo=" + AspasProducao(m.codigo) +
                     " and CodigoProduto=" + AspasProducao(m.codigoItem) + " limit 1")
                .toDouble();
        // With 0.5 per unit and 10 items the kit suggests 5: typing 5 passes and typing 6 asks.
        // The tolerance absorbs binary rounding, as 0.1 times 3 is not exactly 0.3. A recipe of
        // zero asks nothing.
        if (receita != 0 && std::abs(receita * m.qtdeItem - m.qtde) > 1e-9) {
            const QString pergunta = "Quantidade do Produto está diferente que a sugerida no Kit que é de [" +
                                     ValorSql(receita) + " mat prima X " + ValorSql(m.qtdeItem) +
                                     " produtos] Total=[" + ValorSql(receita * m.qtdeItem) + "] " +
                                     "confirma quantidade informada ?";
            if (MostrarMensagem(pergunta, "Responda-me", "?", {.cor = Amarelo}) != "SIM") {
                // The question has already been shown, so this leaves through Abort directly
                // rather than through RecusarProducao, which would show a second message.
                motivo(RecusaMateriaPrima::Kit);
                Abort();
            }
        }
    }
}

// --- Process steps ----------------------------------------------------------------------------

CamposProducao NovoProcesso(const LinhaSql& item)
{
    CamposProducao c;
    c("Empresa", item.value("empresa"))("Numero", item.value("numero"))("Codigo", item.value("codigo"))(
        "id_produto", item.value("recno").toLongLong());
    // Needs a full date and time: "2024-03-05 00:00:00" is copied as the forecast, while a date
    // with no time gives null.
    const QDateTime entrega = QDateTime::fromString(item.value("dataentrega"), "yyyy-MM-dd hh:mm:ss");
    c("Previsao", entrega.isValid() ? QVariant(entrega) : QVariant());
    return c;
}

// Steps are checked in the production view only; in the other two this function refuses nothing.
void VerificarEdicaoProcesso(VisaoProducao visao, const LinhaSql& ordem)
{
    if (visao != VisaoProducao::Producao)
        return;
    if (!TemDireito("ProcessosAlterar", false))
        RecusarProducao("Você não tem Direito a Alterar este Arquivo");
    if (OrdemAnteriorHoje(ordem) && !TemDireito("ProducaoAlterarAnterior", false))
        RecusarProducao("Você não tem Direito a Alterar dados em OP com data Anterior.");
}

double CustoProcesso(const TProducaoDb& db, const QString& idAtividade, double qtde)
{
    // An id of "0" counts as no activity, just as a blank does. With a cost of 12.50 and a
    // quantity of 4 the step costs 50.00.
    if (idAtividade.trimmed().isEmpty() || idAtividade.trimmed() == "0")
        RecusarProducao(NomeUsuario + " A Atividade não pode Ficar em Branco !!!");
    return db.Valor("select Custo from prodativ where id_prodativ=" + AspasProducao(idAtividade) + " limit 1")
               .toDouble() *
           qtde;
}

NomesProcesso NomesDoProcesso(const TProducaoDb& db, const LinhaSql& processo)
{
    NomesProcesso n;
    // Each query ends at its equals sign so that the quoted id can be added. A blank id gives a
    // blank name without a query, as a step may lack a machine or an operator.
    auto nome = [&](const QString& coluna, const QString& sql) {
        const QString id = processo.value(coluna);
        return id.isEmpty() ? QString() : db.Valor(sql + AspasProducao(id) + " limit 1");
    };
    n.atividade = nome("id_prodativ", "select Atividade from prodativ where id_prodativ=");
    n.maquina = nome("id_maquina", "select Maquina from maquina where id_maquina=");
    n.operador = nome("id_operador", "select Operador from operador where id_operador=");
    return n;
}

// Shows the message but does not abort, so the calling handler keeps running and has to act on
// false itself.
bool PodeAlterarInicioProcesso()
{
    if (TemDireito("ProcessosAlterarDataComeco", false))
        return true;
    MostrarMensagem("Você não tem Direito a Alterar este Arquivo", "Atenção", "OK", {.cor = Vermelho});
    return false;
}
