/*
 * Gathers a sale, counter pre-sale, quote or delivery note from the database into a `NotaCaixaA4`,
 * then lays that record out as an A4 report. Each Montar function opens the header, customer and
 * item rows, lets PreencherCabecalhoNotaA4 fill the shared heading, and then sets the fields whose
 * rules differ: tax number, totals, memo and weight. RelatorioCaixaSimplesA4 draws only from the
 * finished record and runs no query for the note. Empty texts and flags in the record decide which
 * rows and columns appear, so a field left empty is often a choice about the layout.
 */
#include "receipts/nota_a4.h"

#include "core/business/cabecalho_empresa.h"
#include "core/business/dinheiro.h"
#include "core/business/dolar.h"
#include "core/config/config_flags.h"
#include "core/config/settings.h"
#include "core/db/machine_tables.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/text/conversoes.h"
#include "platform/report/report_model.h"
#include "platform/report/report_source.h"
#include "platform/sql/dataset.h"
#include "receipts/documento_nota.h"
#include "receipts/folha_nota.h"
#include "receipts/texto_nota.h"

#include <QFontMetricsF>
#include <QHash>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

using namespace report;

// For texts that are printed. Values used as keys in a query are read with TextoCampo directly, so
// that they are compared as stored.
QString TextoA4(Dataset& d, const QString& campo)
{
    return SemControles(TextoCampo(d, campo));
}

// A closed or empty dataset and a missing column all count as 0, which lets the different item and
// header tables share the same reading code.
double NumeroA4(Dataset& d, const QString& campo)
{
    const Field* f = d.active() && !d.isEmpty() ? d.findField(campo) : nullptr;
    return f ? f->asFloat() : 0.0;
}

// The caller owns the dataset, which stays bound to the shared network connection. It may come
// back inactive, which is why the loops in this file test `active()` before walking the rows.
std::unique_ptr<Dataset> AbrirA4(const QString& sql)
{
    auto d = std::make_unique<Dataset>(&QvDbGlobal().Rede);
    AbrirSql(*d, &QvDbGlobal().Rede, sql);
    return d;
}

// The items' weight from the products' weights, read in one statement; empty when none.
QString PesoItensA4(const QList<ItemNotaA4>& itens, const QString& empresa)
{
    // Without this return the statement would end in "in ()", which is not valid SQL.
    if (itens.isEmpty())
        return {};
    QStringList codigos;
    for (const ItemNotaA4& i : itens)
        codigos << ColocarAspas(i.codigo);
    auto est = AbrirA4("select codigo,peso from estoque where empresa=" + ColocarAspas(empresa) +
                       " and codigo in (" + codigos.join(',') + ")");
    QHash<QString, double> pesos;
    // If a code came back twice, the later row's weight would replace the earlier one.
    if (est->active())
        for (est->first(); !est->eof(); est->next())
            pesos.insert(TextoA4(*est, "codigo"), NumeroA4(*est, "peso"));
    double peso = 0;
    // A code without a stock row weighs 0, and a code listed on two lines counts on both. 2 units
    // of 0.5 and 3 of 1.2 give 1 + 3.6 = 4.6.
    for (const ItemNotaA4& i : itens)
        peso += i.qtde * pesos.value(i.codigo);
    // A weight of zero is returned as an empty text, and the sheet then leaves out the whole
    // "Peso:" field.
    return peso > 0 ? TextoGeral(peso) : QString();
}

} // namespace

// `campoTexto` names the column used as the description, so the caller chooses which text is
// printed. No row is filtered out, and the dataset is left at its end.
QList<ItemNotaA4> ItensNotaA4(Dataset& it, const QString& campoTexto)
{
    QList<ItemNotaA4> itens;
    if (!it.active())
        return itens;
    // The values are given by position, so their order here must follow the fields of
    // `ItemNotaA4`. The rows keep the order of the query.
    for (it.first(); !it.eof(); it.next())
        itens << ItemNotaA4{TextoA4(it, "codigo"),     TextoA4(it, "codigofornecedor"),
                            TextoA4(it, campoTexto),   TextoA4(it, "unidade"),
                            NumeroA4(it, "qtde"),      NumeroA4(it, "precovenda"),
                            NumeroA4(it, "acrescimo"), NumeroA4(it, "desconto"),
                            NumeroA4(it, "total")};
    return itens;
}

// Leaves number, title, items, tax number and totals to the caller. Because it also sets `NF`, a
// caller that wants that field blank has to clear it afterwards.
void PreencherCabecalhoNotaA4(NotaCaixaA4& n, const QString& empresa, Dataset& cab, Dataset& cli,
                              const QDateTime& momento)
{
    // The company's message goes into `QrDados` and its data into `QrMensagem`, crosswise to the
    // names. LinhasEmpresaNotaA4 may exchange the two, so it has to run after this call.
    CarregarEmpresa(
        empresa,
        {.nome = &n.EmpresaVenda, .mensagem = &n.QrDados, .dados = &n.QrMensagem, .logo = &n.Imagem});
    // Both dates come from one moment, so they agree around midnight. `DataVenda` is therefore the
    // moment passed in, or now, and not a date read from the header row.
    const QDateTime agora = momento.isValid() ? momento : QDateTime::currentDateTime();
    n.Emissao = agora.toString("dd/MM/yyyy hh:mm:ss");
    n.DataVenda = agora.toString("dd/MM/yyyy");
    n.moeda = SimboloMoeda;
    n.Nome = TextoA4(cab, "cliente");
    n.clienteAceite = n.Nome;
    n.vendedor = TextoA4(cab, "vendedor");
    n.NF = TextoA4(cab, "nf");
    n.responsavel = PrimeiroNaoVazio(Settings().text("titulovendedor"), "Vendedor") + ":";
    n.RSocial = TextoA4(cli, "nome");
    n.InscricaoEstadual = TextoA4(cli, "inscricaoestadual");
    n.FoneComercial = TextoA4(cli, "fonecomercial");
    n.FoneResidencial = TextoA4(cli, "foneresidencial");
    n.Fax = TextoA4(cli, "fax");
    n.Endereco = TextoA4(cli, "endereco");
    n.NumeroEndereco = TextoA4(cli, "numero");
    n.Cidade = TextoA4(cli, "cidade");
    n.Bairro = TextoA4(cli, "bairro");
    n.Estado = TextoA4(cli, "estado");
    n.Cep = TextoA4(cli, "cep");
    n.Referencia = TextoA4(cli, "referencia");
    // For this country the state registration is hidden and the tax and postal labels change; the
    // values themselves stay as read.
    if (Settings().text("Pais") == "ANGOLA") {
        n.inscricaoVisivel = false;
        n.rotuloCpf = PrimeiroNaoVazio(Settings().text("AngolaNif"), "NIF");
        n.rotuloCep = "C.P.";
    }
}

namespace {

// The sheet's two lines under the shop's name are the shop's data line and then its sale message.
// The report heading's routine, for a company with its own full name, puts the sale message first
// (as the reports want it): this note takes them the other way round.
void LinhasEmpresaNotaA4(NotaCaixaA4& n, const QString& empresa)
{
    Connection* rede = &QvDbGlobal().Rede;
    Dataset e(rede);
    AbrirSql(e, rede, "select EmpresaNomeCompleto from empresa where descricao=" + ColocarAspas(empresa));
    // The exchange is not repeatable: a second call for the same note would put the two lines back
    // as they were.
    if (!TirarEspacos(TextoCampo(e, "EmpresaNomeCompleto")).isEmpty())
        std::swap(n.QrDados, n.QrMensagem);
}

} // namespace

QString LinhaRecebimentoA4(const RecebimentoA4& r, double taxa, const QString& moeda)
{
    // A fee of 100 % (or a mistyped one above it) has no gross amount: the amount stands.
    // The gross amount worked out exactly and rounded once at the cent, halves up: 1,22 under a
    // fee of 20 is 1,525, shown 1,53 (the binary quotient, just under the half, showed 1,52).
    const bool comTaxa = taxa != 0;
    // The fee is a share of the gross amount, hence the division: 100,00 under a fee of 3 is 100 x
    // 100 / 97 = 103,09. The test for a fee below 100 also keeps the divisor above zero.
    const double valor = comTaxa && taxa < 100
                             ? RazaoMeioAcima(Dinheiro::deDouble(r.valorPrevisto), Dinheiro::deInteiro(100),
                                              Dinheiro::deDouble(100 - taxa), 2)
                                   .paraDouble()
                             : r.valorPrevisto;
    QString linha = "Doc:" + r.documento + "  Venc:" + r.vencimento + "  " + moeda + ":" +
                    ValorNota(valor, 9) + "  " + r.forma + (comTaxa ? "  Doc.:" : "  Doc:") +
                    r.numeroDocumento;
    // `valorReal` serves only to tell that the receivable was paid. The amount repeated after the
    // payment date is the same one shown earlier in the line.
    if (r.valorReal > 0)
        linha += " Pg:" + r.dataPagamento + " " + moeda + ":" + ValorNota(valor, 9);
    return linha;
}

// Also the base of the counter's note, which calls it with its own tables and then replaces
// several fields.
NotaCaixaA4 MontarNotaA4Venda(const QString& tabelaCabecalho, const QString& tabelaItens,
                              const QString& empresa, const QString& numero, const QString& titulo,
                              const QDateTime& momento)
{
    NotaCaixaA4 n;
    const QString tabCab = tabelaCabecalho.toLower(), tabItens = tabelaItens.toLower();
    // The names are joined into the SQL unquoted, so they are checked before the first query. A
    // refused name gives back a note with only its default values.
    if (!TabelaNotaValida(tabCab) || !TabelaNotaValida(tabItens))
        return n;
    const QString chave = " where empresa=" + ColocarAspas(empresa) + " and numero=" + ColocarAspas(numero);
    auto cab = AbrirA4("select * from " + tabCab + chave);
    // `recno` settles ties, so items with an equal sort value keep a fixed order from one printing
    // to the next.
    auto it =
        AbrirA4("select * from " + tabItens + chave + " order by " + OrdemItensNota(tabItens) + ",recno");
    // The customer is found by trade name, the text the sale's header keeps, so this query has to
    // follow the header's.
    auto cli = AbrirA4("select * from cliente where fantasia=" + ColocarAspas(TextoCampo(*cab, "cliente")));
    // The company stored in the header wins over the argument, which only fills in when the header
    // has none. The receivables below follow the same choice.
    PreencherCabecalhoNotaA4(n, PrimeiroNaoVazio(TextoCampo(*cab, "empresa"), empresa), *cab, *cli, momento);
    LinhasEmpresaNotaA4(n, PrimeiroNaoVazio(TextoCampo(*cab, "empresa"), empresa));
    n.itens = ItensNotaA4(*it);
    n.QrNumero = TextoA4(*cab, "numero");
    n.QrTipoNota = titulo;
    // The legal-name row: the network option, or the workstation's option of the same name, which
    // is where the settings screen offers it.
    n.razaoSocialVisivel = ConfigAtiva("ImprimeRazaoSocial") || ConfigLocalAtiva("ImprimeRazaoSocial");

    // The checkout's consumer, when one was identified by tax number, over the customer rows.
    Connection* local = &QvDbGlobal().Local;
    // The checkout record is in this machine's own database, in a table whose name ends with the
    // machine code, so another workstation's consumer does not appear here.
    Dataset cfg(local);
    AbrirSql(cfg, local, "select cpf,cliente,endereco from cfbalcao" + CodigoMaquina + " limit 1");
    // Filling `QrCpf` has an effect on the layout: the sheet then draws this box in place of all
    // the customer rows.
    if (!TextoA4(cfg, "cpf").trimmed().isEmpty())
        n.QrCpf = QStringList{"Nome:" + TextoA4(cfg, "cliente"), "Cpf / Cnpj:" + TextoA4(cfg, "cpf"),
                              "Endereço:" + TextoA4(cfg, "endereco")};
    // One digit is enough here, so a CPF made only of mask characters gives way to the CNPJ but
    // one filled with zeros is kept. The counter's note and the quote are stricter.
    const QString cpf = TextoA4(*cli, "cpf").trimmed();
    n.CpfCnpj = !cpf.isEmpty() && !SomenteNumeros(cpf).isEmpty() ? cpf : TextoA4(*cli, "cgc");

    // The count adds up quantities, not lines: 2 of one item and 1.5 of another give 3.5.
    double qtde = 0;
    for (const ItemNotaA4& i : n.itens)
        qtde += i.qtde;
    n.QtdeItens = TextoGeral(qtde);

    // The payments memo: each receivable grossed up by its form's administration fee.
    auto rec =
        AbrirA4("select documento,datavencimento,valorprevisto,formapagamento,valorreal,numerodocumento,"
                "datapagamento from recpag where documento like " +
                ColocarAspas(numero + "%") +
                " and empresa=" + ColocarAspas(PrimeiroNaoVazio(TextoCampo(*cab, "empresa"), empresa)) +
                " order by documento,recno");
    // All the fees are read once into a table instead of one query per receivable.
    auto formas = AbrirA4("select descricao,administracao from formapag");
    QHash<QString, double> taxas;
    if (formas->active())
        for (formas->first(); !formas->eof(); formas->next())
            taxas.insert(formas->fieldByName("descricao").asString(), NumeroA4(*formas, "administracao"));
    if (rec->active())
        for (rec->first(); !rec->eof(); rec->next()) {
            const RecebimentoA4 r{TextoA4(*rec, "documento"),      TextoA4(*rec, "datavencimento"),
                                  TextoA4(*rec, "formapagamento"), TextoA4(*rec, "numerodocumento"),
                                  TextoA4(*rec, "datapagamento"),  NumeroA4(*rec, "valorprevisto"),
                                  NumeroA4(*rec, "valorreal")};
            // The lookup uses the stored text on both sides, without SemControles, so equal names
            // match. A form not in the table has a fee of 0, and its amount prints unchanged.
            n.QrMemo1 << LinhaRecebimentoA4(r, taxas.value(rec->fieldByName("formapagamento").asString()),
                                            n.moeda);
        }
    const QString memoVenda = SemControlesLinhas(Settings().text("VendaMemo")).trimmed();
    // The empty line separates the shop's fixed text from the receivables; the text is split so
    // that each of its lines becomes an entry of the memo.
    if (!memoVenda.isEmpty())
        n.QrMemo1 << QString() << memoVenda.split('\n');

    // The header's total is already net, so the gross sum is worked back: 90,00 with a discount of
    // 10,00 shows 100,00, 10,00 and 90,00.
    const double total = NumeroA4(*cab, "total"), descontoTotal = NumeroA4(*cab, "descontototal");
    n.Soma = ValorNota(total + descontoTotal, 10);
    // Left empty when there is no discount, which makes the sheet skip that row.
    if (descontoTotal > 0)
        n.Desconto = ValorNota(descontoTotal, 10);
    n.Liquido = ValorNota(total, 10);
    // The day for the conversion is read back from `DataVenda`, so the heading must already be
    // filled. Elsewhere `Dolar` stays empty and its row is not drawn.
    if (Settings().text("Pais") == "ANGOLA")
        n.Dolar = ValorNota(ConverterDolar(TextoParaData(n.DataVenda), total), 10);

    // The weight only for the customised paper.
    Dataset papel(local);
    AbrirSql(papel, local, "select CaixaPapel from " + NomeTabelaConfigGrl + " limit 0,1");
    // Compared as stored, without trimming. The weight query runs only for this paper.
    if (TextoCampo(papel, "CaixaPapel") == "PERSONALIZADO")
        n.Peso = PesoItensA4(n.itens, empresa);
    return n;
}

// Starts from the complete sale note over the counter's tables and overwrites what a pre-sale
// treats differently. Anything added to MontarNotaA4Venda therefore shows up here too, unless it
// is reset below.
NotaCaixaA4 MontarNotaA4Balcao(const QString& empresa, const QString& numero, const QString& titulo,
                               const QStringList& memo, bool pesoItens, const QDateTime& momento)
{
    NotaCaixaA4 n = MontarNotaA4Venda("transito", "ittrans", empresa, numero, titulo, momento);
    // A pre-sale has no receivables: its header carries the net total and the sale's discount.
    auto cab = AbrirA4("select total,desconto,cliente from transito where empresa=" + ColocarAspas(empresa) +
                       " and numero=" + ColocarAspas(numero));
    // The discount is in the column `desconto` here, while the sale note reads `descontototal`.
    // That is why the amounts are worked out again.
    const double total = NumeroA4(*cab, "total"), desconto = NumeroA4(*cab, "desconto");
    n.Soma = ValorNota(total + desconto, 10);
    // Assigned in both cases, because the sale note may already have put a value there.
    n.Desconto = desconto > 0 ? ValorNota(desconto, 10) : QString();
    n.Liquido = ValorNota(total, 10);
    n.Dolar.clear();
    // The counter's note takes the CPF only when it starts with a number above zero, so a CPF
    // filled with zeros gives way to the CNPJ.
    auto cli =
        AbrirA4("select cpf,cgc from cliente where fantasia=" + ColocarAspas(TextoCampo(*cab, "cliente")));
    const QString cpf = TextoA4(*cli, "cpf");
    // Only the first three characters are converted: "012.345.678-90" gives 12 and is kept.
    n.CpfCnpj = TextoParaInteiro(cpf.left(3)) > 0 ? cpf : TextoA4(*cli, "cgc");
    // Replaces the whole memo, including the fixed text from the `VendaMemo` setting that the sale
    // note added.
    n.QrMemo1 = memo;
    // The caller's flag alone decides here, and it overrides the choice by paper made in the sale
    // note.
    n.Peso = pesoItens ? PesoItensA4(n.itens, empresa) : QString();
    return n;
}

// Reads the quote from the service order tables. `totalBruto` is taken from the caller and not
// worked out from the rows.
NotaCaixaA4 MontarNotaA4Orcamento(const QString& empresa, const QString& numero, const QString& titulo,
                                  double totalBruto, const QString& observacao, const QString& obsOrcamento,
                                  bool pesoItens, const QDateTime& momento)
{
    NotaCaixaA4 n;
    const QString chave = " where empresa=" + ColocarAspas(empresa) + " and numero=" + ColocarAspas(numero);
    auto cab = AbrirA4("select * from os" + chave);
    auto it = AbrirA4("select * from osdet" + chave + " order by recno");
    auto cli = AbrirA4("select * from cliente where fantasia=" + ColocarAspas(TextoCampo(*cab, "cliente")));
    // LinhasEmpresaNotaA4 is not called for quotes, so the two lines under the shop's name keep
    // the order CarregarEmpresa gave them.
    PreencherCabecalhoNotaA4(n, empresa, *cab, *cli, momento);
    n.itens = ItensNotaA4(*it);
    n.QrNumero = numero.isEmpty() ? TextoA4(*cab, "numero") : numero;
    n.QrTipoNota = titulo;
    n.NF.clear(); // a quote has no fiscal note
    const QString cpf = TextoA4(*cli, "cpf");
    // Same test as in the counter's note: a CPF whose first three characters do not make a number
    // above zero gives way to the CNPJ.
    n.CpfCnpj = TextoParaInteiro(cpf.left(3)) > 0 ? cpf : TextoA4(*cli, "cgc");
    double qtde = 0;
    for (const ItemNotaA4& i : n.itens)
        qtde += i.qtde;
    n.QtdeItens = TextoGeral(qtde);
    // Splitting an empty text gives one empty line, so a quote without remarks still gets two
    // blank lines in the memo.
    n.QrMemo1 << SemControlesLinhas(observacao).split('\n') << SemControlesLinhas(obsOrcamento).split('\n');
    const double total = NumeroA4(*cab, "total"), desconto = NumeroA4(*cab, "descontototal");
    // The gross sum is printed as received, while discount and net total come from the header. The
    // three agree only if the caller's figure does.
    n.Soma = ValorNota(totalBruto, 10);
    if (desconto > 0)
        n.Desconto = ValorNota(desconto, 10);
    n.Liquido = ValorNota(total, 10);
    if (pesoItens)
        n.Peso = PesoItensA4(n.itens, empresa);
    return n;
}

// The caller supplies complete statements. The header row is read for `empresa`, `cliente`,
// `numero`, `placa` and `observacao`, besides the heading's own columns.
NotaCaixaA4 MontarNotaExpedicao(const QString& sqlCabecalho, const QString& sqlItens, double volumes,
                                const QString& numeroMostrar, const QString& tipoNota,
                                const QDateTime& momento)
{
    NotaCaixaA4 n;
    auto cab = AbrirA4(sqlCabecalho);
    auto cli = AbrirA4("select * from cliente where fantasia=" + ColocarAspas(TextoCampo(*cab, "cliente")));
    auto it = AbrirA4(sqlItens);
    PreencherCabecalhoNotaA4(n, TextoCampo(*cab, "empresa"), *cab, *cli, momento);
    LinhasEmpresaNotaA4(n, TextoCampo(*cab, "empresa"));
    n.itens = ItensNotaA4(*it);
    // This flag makes the sheet leave out the priced columns and the totals, so no amounts are
    // filled in here.
    n.semPrecos = true;
    n.visto = "Recebido";
    const QString numero = TextoA4(*cab, "numero");
    const QString placa = TextoA4(*cab, "placa").trimmed();
    // The caller's number comes first, then the plate, then the document's own number. The title
    // below always ends with the document's number, so it is on the sheet even when the box shows
    // a plate.
    n.QrNumero = !numeroMostrar.isEmpty() ? numeroMostrar : !placa.isEmpty() ? placa : numero;
    const QString cpf = TextoA4(*cli, "cpf");
    n.CpfCnpj = !cpf.isEmpty() ? cpf : TextoA4(*cli, "cgc");
    n.tamanhoTitulo = 10;
    n.QrTipoNota = (tipoNota.isEmpty() ? QString("Expedição") : tipoNota) + " " + numero;
    // The "Qtde Itens" field shows the volumes passed in, not the sum of the item quantities as on
    // the other notes.
    n.QtdeItens = TextoGeral(volumes);
    const QString observacao = SemControlesLinhas(TextoCampo(*cab, "observacao"));
    if (!observacao.isEmpty())
        n.QrMemo1 << observacao.split('\n') << QString(100, '-');
    // The text has to match exactly, accent included; any other type gets the plain confirmation
    // of receipt.
    if (tipoNota == "Custódia")
        n.QrMemo1 << "As Mercadorias Relacionadas nesta nota de Custódia devem ser Retiradas no prazo máximo "
                     "de 5 dias. "
                  << "Atenção: O extravio desta Nota de Custódia impossibilitará a Retirada dos Materiais "
                     "acima.";
    else
        n.QrMemo1 << "Confirmo Recebimento de Todas as Mercadorias acima citadas.";
    return n;
}

namespace {

// The item columns of the sheet, walked once for the titles, the rules and the detail. The
// delivery notes drop the priced ones, move the quantity and unit right and widen the text.
struct ColunaA4
{
    // The key that ties the parts together: it names the column in the data source, the column the
    // detail element reads and the printed elements, and RelatorioCaixaSimplesA4 tests it for the
    // special cases.
    const char* campo;
    const char* titulo;
    double esquerda, largura;
    const char* mascara;
    int alinhamento;
    bool preco;
};

constexpr int Esq = Qt::AlignLeft | Qt::AlignTop, Dir = Qt::AlignRight | Qt::AlignTop,
              Centro = Qt::AlignHCenter | Qt::AlignTop;

// FonteItensA4 fills its rows by position, so adding, removing or moving a row here needs the same
// change there. The "R$" in two of the titles is replaced by the note's currency when the sheet is
// drawn.
const ColunaA4 ColunasA4[] = {
    {"codigo", "Código", 2, 63, "", Esq, false},
    {"codigofornecedor", "Código Forn", 67, 96, "", Esq, false},
    {"detalhada", "Descrição do Produto", 166, 279, "", Esq, false},
    {"unidade", "Und", 446, 41, "", Centro, false},
    {"qtde", "Qtde", 489, 56, "", Dir, false}, // as typed: "2", "1,5"
    {"precovenda", "Preço R$", 548, 61, "#,##0.00", Dir, true},
    {"acrescimo", "% Acrés", 611, 38, "0.00", Dir, true},
    {"desconto", "% Desc.", 652, 36, "0.00", Dir, true},
    {"total", "Pagar R$", 691, 61, "#,##0.00", Dir, true},
};

// The rows carry all nine values even for a delivery note; the sheet simply creates no elements
// for the priced columns.
std::shared_ptr<TableSource> FonteItensA4(const NotaCaixaA4& n)
{
    QStringList colunas;
    for (const ColunaA4& c : ColunasA4)
        colunas << c.campo;
    auto fonte = std::make_shared<TableSource>(colunas);
    // QString::number writes a decimal point whatever the locale, and 15 digits keep binary
    // remainders out: 0.1 stays "0.1". The quantity goes in as finished text, since its column has
    // no mask.
    for (const ItemNotaA4& i : n.itens)
        fonte->addRow({i.codigo, i.codigoFornecedor, i.detalhada, i.unidade, TextoGeral(i.qtde),
                       QString::number(i.precoVenda, 'g', 15), QString::number(i.acrescimo, 'g', 15),
                       QString::number(i.desconto, 'g', 15), QString::number(i.total, 'g', 15)});
    return fonte;
}

} // namespace

report::Report RelatorioCaixaSimplesA4(const NotaCaixaA4& n)
{
    Report r;
    // Five is the exact number of bands added below. `cab` is still written to after the detail
    // band is added, so one more band needs a larger reserve, or a reallocation would leave the
    // references dangling.
    r.bands.reserve(5); // the bands are filled through references kept across addBand
    r.title = n.QrTipoNota.isEmpty() ? "Nota " + n.QrNumero : n.QrTipoNota + " " + n.QrNumero;
    r.page.size = QPageSize(QPageSize::A4);
    r.page.fixedSize = true;
    r.page.marginsMm = QMarginsF(5, 8, 5, 8);
    const double largura = r.page.contentPixels().width();
    const QFont f8("DejaVu Sans", 8), f7("DejaVu Sans", 7), negrito("DejaVu Sans", 8, QFont::Bold),
        empresa("DejaVu Sans", 11, QFont::Bold), titulo("DejaVu Sans", n.tamanhoTitulo, QFont::Bold);
    // A rectangle without height draws a horizontal rule and one without width a vertical rule.
    auto linha = [](Band& b, const QString& nome, QRectF rect) {
        b.add({.kind = ElementKind::Line, .name = nome, .rect = rect});
    };

    // The heading: logo, company lines, the note's title box; then the customer rows, or the
    // checkout consumer's box over them with the band at 80 % of its height.
    const bool caixaCpf = !n.QrCpf.isEmpty();
    // The division is between integers: 191 x 80 / 100 gives 152, not 152.8.
    Band& cab = r.addBand(BandKind::PageHeader, caixaCpf ? 191 * 80 / 100 : 191, "Cabecalho");
    LogoFolha(cab, n.Imagem, {0, 0, 96, 69});
    const int centro = Qt::AlignHCenter | Qt::AlignVCenter;
    TextoFolha(cab, "EmpresaVenda", {100, 0, 451, 18}, n.EmpresaVenda, empresa, centro);
    TextoFolha(cab, "QrDados", {100, 19, 451, 14}, n.QrDados, f8, centro);
    TextoFolha(cab, "QrMensagem", {100, 33, 451, 14}, n.QrMensagem, f8, centro);
    TextoFolha(cab, "LbNaoFiscal", {100, 50, 451, 14},
               "Não é documento Fiscal - Não é Válido como Garantia de Mercadoria", negrito, centro);
    cab.add({.kind = ElementKind::Box, .name = "CaixaTitulo", .rect = {556, 0, largura - 556, 70}});
    TextoFolha(cab, "QrTipoNota", {560, 2, largura - 564, 20}, n.QrTipoNota, titulo, centro);
    TextoFolha(cab, "QrNumero", {560, 22, largura - 564, 14}, n.QrNumero, negrito, centro);
    TextoFolha(cab, "LbEmissao", {560, 38, largura - 564, 14}, "Emissão: " + n.Emissao, f7);
    TextoFolha(cab, "LbPagina", {560, 53, largura - 564, 14}, "Página: [PAGE]/[PAGES]", f7);
    linha(cab, "Linha1", {0, 74, largura, 0});
    if (caixaCpf) {
        cab.add({.name = "QrCpf",
                 .rect = {0, 77, largura, 46},
                 .text = n.QrCpf.join('\n'),
                 .font = QFont("DejaVu Sans", 9, QFont::Bold),
                 .alignment = Qt::AlignLeft | Qt::AlignTop});
    } else {
        // Label and value pairs by row: x, label width, value width.
        struct Campo
        {
            const char* nome;
            QString rotulo, valor;
            double x, rotuloLargura, valorLargura;
            bool visivel = true;
        };
        // The trim removes the joining space when only one of the two numbers is filled in.
        const QString fones = (n.FoneComercial + " " + n.FoneResidencial).trimmed();
        // The x positions are fixed, so a hidden field leaves its gap and its neighbours do not
        // move. Each value starts 2 after its label: "Nome:" takes 0 to 34 and the name starts at
        // 36.
        const std::vector<std::vector<Campo>> linhas = {
            {{"Nome", "Nome:", n.Nome, 0, 34, 300},
             {"QrNome", "R.Social:", n.RSocial, 338, 48, 250, n.razaoSocialVisivel},
             {"DataVenda", "Data:", n.DataVenda, 640, 30, 86}},
            {{"CpfCnpj", n.rotuloCpf, n.CpfCnpj, 0, 58, 150},
             {"InscricaoEstadual", "Insc.Est.:", n.InscricaoEstadual, 212, 52, 120, n.inscricaoVisivel},
             {"Fone", "Fone:", fones, 388, 30, 190},
             {"Fax", "FAX:", n.Fax, 612, 26, 118}},
            {{"Endereco", "Endereço:", n.Endereco, 0, 52, 420},
             {"NumeroEndereco", "N.", n.NumeroEndereco, 476, 14, 60},
             {"Cidade", "-", n.Cidade, 552, 10, 200}},
            {{"Bairro", "Bairro:", n.Bairro, 0, 40, 230},
             {"Estado", "UF:", n.Estado, 274, 20, 40},
             {"Cep", n.rotuloCep, n.Cep, 338, 30, 90},
             {"QrPEso", "Peso:", n.Peso, 462, 30, 80, !n.Peso.isEmpty()},
             {"NF", "N.F.:", n.NF, 612, 30, 110}},
            {{"Referencia", "Referência:", n.Referencia, 0, 58, 690}},
        };
        double y = 77;
        for (const auto& campos : linhas) {
            for (const Campo& c : campos) {
                if (!c.visivel)
                    continue;
                TextoFolha(cab, QString("Lb") + c.nome, {c.x, y, c.rotuloLargura, 13}, c.rotulo, negrito);
                TextoFolha(cab, c.nome, {c.x + c.rotuloLargura + 2, y, c.valorLargura, 13}, c.valor, f8);
            }
            y += 14;
        }
    }
    // The title row must end inside the band: 127 + 22 = 149 of 152 with the consumer's box, and
    // 166 + 22 = 188 of 191 with the customer rows.
    const double topo = caixaCpf ? 127 : 166;
    linha(cab, "LinhaTitulos", {0, topo, largura, 0});
    linha(cab, "LinhaTitulos2", {0, topo + 22, largura, 0});

    // The columns: titles, the rules between them and the detail, from the one table.
    r.source = FonteItensA4(n);
    Band& det = r.addBand(BandKind::Detail, 16, "BandaDados");
    bool primeira = true;
    for (const ColunaA4& c : ColunasA4) {
        // Skipping the column here removes its title, its rule and its detail element together.
        if (n.semPrecos && c.preco)
            continue;
        const QString campo = c.campo;
        double x = c.esquerda, w = c.largura;
        QString rotulo = QString::fromUtf8(c.titulo);
        if (campo == "precovenda")
            rotulo = "Preço " + n.moeda;
        else if (campo == "total")
            rotulo = "Pagar " + n.moeda;
        // Without prices, quantity and unit take the places of the total and the discount, and the
        // description grows to 166 + 481 = 647, just short of the unit's new start at 652.
        if (n.semPrecos && campo == "qtde")
            x = 691, w = 61;
        else if (n.semPrecos && campo == "unidade")
            x = 652, w = 36;
        else if (n.semPrecos && campo == "detalhada")
            w = 481;
        TextoFolha(cab, "Lb" + campo, {x, topo + 3, w, 16}, rotulo, negrito,
                   Qt::AlignHCenter | Qt::AlignVCenter);
        // Each rule stands 2 to the left of its column, and the first column has none before it.
        if (!primeira)
            linha(cab, "Col" + campo, {x - 2, topo, 0, 22});
        primeira = false;
        ReportElement e{.name = "Qr" + campo,
                        .rect = {x, 1, w - 1, 14},
                        .column = campo,
                        .mask = QString::fromLatin1(c.mascara),
                        .font = campo == "codigofornecedor" ? f7 : f8,
                        .alignment = c.alinhamento,
                        .caption = rotulo};
        // Codes and descriptions may wrap and make the row taller; the other columns stay on one
        // line.
        if (campo == "codigo" || campo == "codigofornecedor" || campo == "detalhada")
            e.wordWrap = e.autoHeight = true;
        det.add(std::move(e));
    }

    // The summary: who answers for the sale, the signatures, the counts and the totals.
    Band& tot = r.addBand(BandKind::Summary, 150, "RLBand1");
    linha(tot, "LinhaTotais", {0, 2, largura, 0});
    // The shop's word for who answers ("Responsável / Vendedor" on a new installation) takes the
    // width it needs, the name beside it: a caption wider than its box was drawn over the name.
    const double responsavel =
        std::clamp(std::ceil(QFontMetricsF(negrito, &MeasureDevice()).horizontalAdvance(n.responsavel)) + 2,
                   90.0, 200.0);
    TextoFolha(tot, "QrResponsavel", {0, 8, responsavel, 14}, n.responsavel, negrito);
    // The name gets what the caption leaves and ends at 312 whatever the caption's width, clear of
    // the counts that start at 330.
    TextoFolha(tot, "QrNomeVendedor", {responsavel + 2, 8, 310 - responsavel, 14}, n.vendedor, negrito);
    linha(tot, "LinhaVisto", {0, 52, 300, 0});
    TextoFolha(tot, "QrVisto", {0, 54, 300, 14}, n.visto, negrito);
    linha(tot, "LinhaAceite", {0, 96, 300, 0});
    TextoFolha(tot, "LbAceite", {0, 98, 300, 14}, "Aceite do Cliente:", negrito);
    TextoFolha(tot, "QrCliente", {0, 112, 300, 14}, n.clienteAceite, f8);
    TextoFolha(tot, "LbQtdeItens", {330, 8, 90, 14}, "Qtde Itens", negrito);
    TextoFolha(tot, "QtdeItens", {420, 8, 90, 14}, n.QtdeItens, f8, Qt::AlignRight | Qt::AlignVCenter);
    TextoFolha(tot, "LbVolumes", {330, 36, 90, 14}, "Volumes", negrito);
    linha(tot, "LinhaVolumes", {420, 50, 90, 0});
    if (!n.semPrecos) {
        struct Total
        {
            const char* nome;
            QString rotulo, valor;
        };
        // Rows are collected first and placed afterwards, so a missing discount or dollar value
        // leaves no gap. All four rows end at 8 + 3 x 16 + 14 = 70.
        std::vector<Total> totais{{"Soma", "Total  da Nota R$:", n.Soma}};
        if (!n.Desconto.isEmpty())
            totais.push_back({"Desconto", "Outros Desc." + n.moeda + ":", n.Desconto});
        if (!n.Dolar.isEmpty())
            totais.push_back({"QrDolar", "Valor em US$:", n.Dolar});
        totais.push_back({"Liquido", "Total a Pagar " + n.moeda + ":", n.Liquido});
        double y = 8;
        for (const Total& t : totais) {
            TextoFolha(tot, QString("Lb") + t.nome, {530, y, 120, 14}, t.rotulo, negrito);
            TextoFolha(tot, t.nome, {650, y, largura - 650, 14}, t.valor, negrito,
                       Qt::AlignRight | Qt::AlignVCenter);
            y += 16;
        }
    }
    TextoFolha(tot, "LbAutenticacao", {0, 132, largura, 14}, "É vedada a autenticação deste documento", f8,
               Qt::AlignHCenter | Qt::AlignVCenter);

    // The memo has a band of its own because its length varies: it can grow with the text without
    // running into the fixed positions of the totals.
    Band& memo = r.addBand(BandKind::Summary, 16, "QrMemo1");
    memo.add({.name = "QrMemo1",
              .rect = {0, 0, largura, 16},
              .text = n.QrMemo1.join('\n'),
              .font = f8,
              .alignment = Qt::AlignLeft | Qt::AlignTop,
              .wordWrap = true,
              .autoHeight = true});
    Band& marca = r.addBand(BandKind::Summary, 12, "QrMkt");
    QFont italico("DejaVu Sans", 6);
    italico.setItalic(true);
    TextoFolha(marca, "QrMkt", {0, 0, largura, 12}, "Zefra - gestão para farmácias", italico,
               Qt::AlignRight | Qt::AlignVCenter);
    return r;
}
