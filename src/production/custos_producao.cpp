/*
 * Works out production costs and prices: the values of a raw material line, an item's sale price
 * from its costs and percentages, and the derived measures of a door. The arithmetic sits in
 * functions that touch no database, while those taking a TProducaoDb load its inputs or store its
 * results. For a price, AbrirCalculadoraPreco gathers costs and percentages, PrecoCalculado
 * computes, and SigaCalcularPreco saves the percentages and the price. A door's measures are kept
 * as text in the item's `detalhada`, which DetalhadaPorta writes and MedidasDaDetalhada reads
 * back.
 */
#include "production/custos_producao.h"

#include "core/business/dinheiro.h"
#include "core/db/activity_log.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/text/conversoes.h"
#include "platform/sql/transaction.h"
#include "production/regras_campos.h"

#include <QLocale>

namespace {

QString NumeroPorta(double valor)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor, 'f', 2);
}

} // namespace

// Weight mode wins over area when both are on; Unidade is what remains.
MedidaMateriaPrima MedidaDe(const OpcoesProducao& opcoes)
{
    if (opcoes.modoPeso())
        return MedidaMateriaPrima::Peso;
    return opcoes.porArea ? MedidaMateriaPrima::Area : MedidaMateriaPrima::Unidade;
}

// Here the total comes straight from the cost factor; the unit price is neither used nor changed.
void DigitarQtdeMateriaPrima(ValoresMateriaPrima& v, double qtde)
{
    v.qtde = qtde;
    v.total = v.fatorCusto * v.qtde;
}

// The units are per produced item: 3 units for 4 items make a quantity of 12, and at a unit price
// of 2.50 a total of 30.
void DigitarUnidadesMateriaPrima(ValoresMateriaPrima& v, double unidades, double qtdeItem)
{
    v.qtdeUnitaria = unidades;
    v.qtde = unidades * qtdeItem;
    v.total = v.qtde * v.precoUnitario;
}

void DigitarDimensaoMateriaPrima(ValoresMateriaPrima& v, bool largura, double valor, double precoVendaProduto)
{
    v.metroQuadrado = (largura ? v.altura : v.largura) * valor;
    // A line without a cost factor takes the product's sale price as its factor, and keeps it for
    // later edits.
    if (v.fatorCusto == 0)
        v.fatorCusto = precoVendaProduto;
    v.precoUnitario = v.metroQuadrado * v.fatorCusto;
    (largura ? v.largura : v.altura) = valor;
    v.total = v.qtde * v.precoUnitario;
}

// The area must already be set: while it is 0, any factor gives a unit price and total of 0.
void DigitarFatorCusto(ValoresMateriaPrima& v, double fator)
{
    v.precoUnitario = fator * v.metroQuadrado;
    v.total = v.qtde * v.precoUnitario;
    v.fatorCusto = fator;
}

bool PodeDigitarFatorCusto(VisaoProducao visao, bool areaVisivel)
{
    // Without the area column the factor is free to edit and no right is asked for; with it, the
    // right checked depends on the view.
    if (!areaVisivel)
        return true;
    const bool direito = visao == VisaoProducao::Producao
                             ? TemDireito("materiaprimaalterarfc", false)
                             : TemDireito("orcamentomateriaprimaalterarfc", false);
    if (!direito)
        MostrarMensagem("Você não tem Direito a Alterar este Campo", "Atenção", "OK", {.cor = Vermelho});
    return direito;
}

// Height 2, width 1.5 and weight 8 give a factor of 24. With 3 units and a cost factor of 5, the
// quantity is 72, the unit price 120 and the total 360. Zero sides are replaced by 1 in the line
// itself, a zero weight only for this calculation.
void CalcularPesoMateriaPrima(ValoresMateriaPrima& v, double peso, bool* pesoZerado)
{
    if (v.altura == 0)
        v.altura = 1;
    if (v.largura == 0)
        v.largura = 1;
    // Must be noted before the next step turns a zero weight into 1, or the caller could not tell.
    if (pesoZerado)
        *pesoZerado = peso == 0;
    if (peso == 0)
        peso = 1;
    const double fator = peso * v.altura * v.largura;
    v.qtde = v.qtdeUnitaria * fator;
    v.precoUnitario = fator * v.fatorCusto;
    v.total = v.precoUnitario * v.qtdeUnitaria;
}

void MatPrimaCalcularPeso(const TProducaoDb& db, ValoresMateriaPrima& v, const QString& empresa,
                          const QString& codigo, const QString& descricao)
{
    const LinhaSql produto = db.Produto(empresa, codigo);
    // Services have no weight to apply, so their line keeps its values and no warning is shown.
    if (produto.value("tipoproduto") == QStringLiteral("Serviço"))
        return;
    bool zerado = false;
    // The line is calculated even when the weight is zero; the warning and the log entry come on
    // top of values worked out with weight 1.
    CalcularPesoMateriaPrima(v, produto.value("peso").toDouble(), &zerado);
    if (!zerado)
        return;
    MostrarMensagem(NomeUsuario + " o peso para a matéria prima [" + codigo + " " + descricao +
                        "] está zerado no cadastro de estoque não tenho como calcular a baixa " +
                        "corrija isso junto ao pessoal do estoque !!!",
                    "Atenção", "OK", {.cor = Vermelho});
    GravarLog("Peso zerado matéria prima",
              "Operador avisado peso zerado matéria prima " + codigo + " " + descricao);
}

void TotalAoGravarMateriaPrima(ValoresMateriaPrima& v, MedidaMateriaPrima medida, bool larguraVisivel)
{
    if (medida == MedidaMateriaPrima::Peso)
        return; // the weight routine has set it
    // With the width shown, the unit price already includes the area, so it is the one multiplied;
    // otherwise the cost factor is the price.
    v.total = larguraVisivel ? v.qtde * v.precoUnitario : v.qtde * v.fatorCusto;
}

double QtdePorDimensoes(double largura, double altura, double unidades)
{
    return largura * altura * unidades;
}

// A cost of zero or less gives no price at all, not a price of 0. A cost of 80 with 25 percent
// gives 100.
std::optional<double> PrecoComAcrescimo(double custo, double acrescimoPercentual)
{
    if (custo <= 0)
        return std::nullopt;
    return custo * (1 + acrescimoPercentual / 100);
}

double CustoPorUnidade(double custo, double qtde)
{
    // A zero or negative quantity gives 0, which avoids the division by zero.
    return qtde > 0 ? custo / qtde : 0;
}

double TotalItemProducao(double qtde, double preco, double descontoPercentual)
{
    // 3 at 10.50 with a 10 percent discount: 31.50 × 90 / 100 = 28.35. The rounding to two places
    // comes once, at the end.
    return RazaoMeioAcima(Dinheiro::deDouble(qtde) * Dinheiro::deDouble(preco),
                          Dinheiro::deInteiro(100) - Dinheiro::deDouble(descontoPercentual),
                          Dinheiro::deInteiro(100), 2)
        .paraDouble();
}

namespace {

// The eight percentages added exactly: typed with their cents (49,47 + 40,04 + 10,49) they make
// 100, where the same sum in doubles falls just short of it.
Dinheiro SomaExata(const PercentuaisPreco& p)
{
    Dinheiro s;
    for (const double v : {p.margemContribuicao, p.comissaoVendedor, p.comissaoRepresentante, p.creditoIcms,
                           p.margemLucro, p.desconto, p.impostos, p.ipi})
        s += Dinheiro::deDouble(v);
    return s;
}

} // namespace

double PercentuaisPreco::soma() const
{
    // Meant for display; PrecoCalculado compares the exact sum, not this double.
    return SomaExata(*this).paraDouble();
}

std::optional<double> PrecoCalculado(double materiais, double processos, const PercentuaisPreco& p)
{
    const Dinheiro s = SomaExata(p);
    // At 100 percent the divisor would be zero and above it the price negative, so there is no
    // price. The percentages are shares of the sale price, not of the cost: costs of 400 with 20
    // percent give 500, of which 20 percent is 100 and 400 remains.
    if (s >= Dinheiro::deInteiro(100))
        return std::nullopt;
    // (materials + processes) × 100 / (100 − s), worked out exactly and rounded once at the cent:
    // the price the box shows is the one the item keeps.
    return RazaoMeioAcima(Dinheiro::deDouble(materiais) + Dinheiro::deDouble(processos),
                          Dinheiro::deInteiro(100), Dinheiro::deInteiro(100) - s, 2)
        .paraDouble();
}

PartesPorta CalcularPorta(const MedidasPorta& m)
{
    PartesPorta p;
    // The guide counts on both sides, and only when the roll is outside the opening. With lva 3000
    // and hg 150, g is 300, so cp is 3280, cr 3220 and cs 3200.
    const double g = m.dentroDoVao ? 0 : 2 * m.hg;
    p.cp = m.lva + g - 20;
    p.cr = m.lva + g - 80;
    p.cs = m.lva + g - 100;
    p.cg = (m.hr - 243) * 2;
    // hr is in millimetres, hence the division: 3400 gives (3.4 + 0.6) × 13 = 52. With cp 3280 the
    // area is 46.39232, and the weight of a door not `fechado` is 127.57888.
    p.qp = (m.hr / 1000 + 0.6) * 13;
    p.area = p.cp * 0.272 / 1000 * p.qp;
    p.peso = p.area / 2 * (m.fechado ? 6.86 : 5.5);
    p.cpMetros = p.cp / 1000;
    p.crMetros = p.cr / 1000;
    p.csMetros = p.cs / 1000;
    p.cgMetros = p.cg / 1000;
    p.cpVezesQp = p.qp * p.cpMetros;
    return p;
}

QString DetalhadaPorta(const QString& descricao, const MedidasPorta& m)
{
    // This text is also read back by program: each measure needs its key with "=" before the
    // number and ";" right after it, or MedidasDaDetalhada finds 0.
    return descricao + "  " + CRLF + "Altura do Rolo Porta(mm) HR=" + NumeroPorta(m.hr) + "; " + CRLF +
           "Altura do vão acabado(mm) HVA=" + NumeroPorta(m.hva) + "; " + CRLF +
           "Largura do vão acabado(mm) LVA=" + NumeroPorta(m.lva) + "; " + CRLF +
           "Altura do piso a lage(mm) HPL=" + NumeroPorta(m.hpl) + "; " + CRLF +
           "Altura da Guia(mm) HG=" + NumeroPorta(m.hg) + "; " + CRLF +
           "Ressalto da Guia(mm) RG=" + NumeroPorta(m.rg) + "; " + CRLF +
           "Posisão do Rolo=" + (m.dentroDoVao ? "Dentro do vão" : "Fora do vão") + ";" + CRLF +
           "Motor=" + m.motor + ";" + CRLF + "Portinhola=" + m.portinhola + ";" + CRLF +
           "Pintura=" + m.pintura + ";" + CRLF + "Acessórios=" + m.acessorios + ";";
}

double MedidaDaDetalhada(const QString& detalhada, const QString& chave)
{
    const int inicio = detalhada.indexOf(chave);
    if (inicio < 0)
        return 0;
    // The ";" must fall within ten characters after the key: "12.345,00;" just fits, while
    // "123.456,00;" is too long and gives 0. A missing key also gives 0.
    const QString trecho = detalhada.mid(inicio + chave.size(), 10);
    const int fim = trecho.indexOf(';');
    return fim < 0 ? 0 : TextoParaValor(trecho.left(fim).trimmed());
}

MedidasPorta MedidasDaDetalhada(const QString& detalhada)
{
    // Only the six numbers are read back; the roll position, motor and the other choices keep the
    // defaults of MedidasPorta.
    MedidasPorta m;
    m.hr = MedidaDaDetalhada(detalhada, "HR=");
    m.hva = MedidaDaDetalhada(detalhada, "HVA=");
    m.lva = MedidaDaDetalhada(detalhada, "LVA=");
    m.hpl = MedidaDaDetalhada(detalhada, "HPL=");
    m.hg = MedidaDaDetalhada(detalhada, "HG=");
    m.rg = MedidaDaDetalhada(detalhada, "RG=");
    return m;
}

CalculadoraPreco AbrirCalculadoraPreco(const TProducaoDb& db, const LinhaSql& ordem, const LinhaSql& item)
{
    const QString empresa = ordem.value("empresa"), numero = ordem.value("numero");
    // The code after each refusal relies on RecusarProducao not returning.
    if (item.value("recno").isEmpty() || db.Itens(empresa, numero).empty())
        RecusarProducao(
            NomeUsuario +
            ", necessário salvar um produto no orçamento antes de solicitar calcular de preço !!!");
    const QString codigo = item.value("codigo");
    const LinhaSql produto = db.Produto(item.value("empresa"), codigo);
    if (produto.isEmpty())
        RecusarProducao(NomeUsuario + ", não foi encontrato esse ítem [" + codigo +
                        "] no cadastro de estoque !!!");
    CalculadoraPreco c;
    c.recnoItem = item.value("recno");
    c.recnoProduto = produto.value("recno");
    c.qtdeItem = item.value("qtde").toDouble();
    // Several columns hold a percentage under another name, such as `custofrete` for the
    // representative's commission and `debitoicms` for the discount. SigaCalcularPreco writes the
    // same pairs, so both must change together. The seller's commission comes from the order and
    // is not written back.
    PercentuaisPreco& p = c.percentuais;
    p.margemContribuicao = produto.value("custooperacional").toDouble();
    p.comissaoRepresentante = produto.value("custofrete").toDouble();
    p.desconto = produto.value("debitoicms").toDouble();
    p.impostos = produto.value("impostos").toDouble();
    p.creditoIcms = produto.value("creditoicms").toDouble();
    p.margemLucro = produto.value("margemlucro").toDouble();
    p.ipi = produto.value("ipi").toDouble();
    p.comissaoVendedor = ordem.value("comissao").toDouble();
    const TabelasProducao& t = db.tabelas();
    c.materiais = db.Valor("select coalesce(sum(total),0) from " + t.matprima +
                           " where id_produto=" + AspasProducao(c.recnoItem))
                      .toDouble();
    // Every item of the order with this product shares these steps in the sum.
    c.processos = db.Valor("select coalesce(sum(custo),0) from " + t.processo +
                           " where Empresa=" + AspasProducao(empresa) +
                           " and Numero=" + AspasProducao(numero) + " and Codigo=" + AspasProducao(codigo))
                      .toDouble();
    // A text without door measures gives zeros here.
    c.porta = MedidasDaDetalhada(item.value("detalhada"));
    return c;
}

// The costs come from `calc` but the percentages from `p`, not from `calc.percentuais`. A refused
// sum stops before anything is written.
double SigaCalcularPreco(const TProducaoDb& db, const CalculadoraPreco& calc, const PercentuaisPreco& p)
{
    const std::optional<double> preco = PrecoCalculado(calc.materiais, calc.processos, p);
    if (!preco)
        RecusarProducao(NomeUsuario + ", a soma dos percentuais [" + NumeroPorta(p.soma()) +
                            "] precisa ser menor que 100 para calcular o preço de venda !!!",
                        "ERRO");
    // The product's percentages and the item's price are saved together or not at all.
    RunInTransaction(db.conexao(), [&] {
        db.Executar("update estoque set custooperacional=" + AspasProducao(ValorSql(p.margemContribuicao)) +
                    ",custofrete=" + AspasProducao(ValorSql(p.comissaoRepresentante)) +
                    ",CreditoIcms=" + AspasProducao(ValorSql(p.creditoIcms)) +
                    ",DebitoIcms=" + AspasProducao(ValorSql(p.desconto)) +
                    ",MargemLucro=" + AspasProducao(ValorSql(p.margemLucro)) + ",Impostos=" +
                    AspasProducao(ValorSql(p.impostos)) + ",IPI=" + AspasProducao(ValorSql(p.ipi)) +
                    " where recno=" + AspasProducao(calc.recnoProduto));
        // The item's total at the new price is the one its own post writes: quantity times price less
        // the item's discount, so the discount typed on it is not lost until the item is posted again.
        const LinhaSql item = db.Item(calc.recnoItem);
        // Quantity and discount come from the row just read, not from `calc.qtdeItem`, which dates
        // from when the calculator was opened.
        const double total =
            TotalItemProducao(item.value("qtde").toDouble(), *preco, item.value("desconto").toDouble());
        db.Executar("update " + db.tabelas().produtos + " set precovenda=" + ValorSql(*preco) +
                    ",total=" + ValorSql(total) + " where recno=" + AspasProducao(calc.recnoItem));
    });
    return *preco;
}

// Only the text of the measures is stored, replacing the former `detalhada` whole; the computed
// parts are just returned.
PartesPorta SigaCalcularPorta(const TProducaoDb& db, const LinhaSql& item, const MedidasPorta& m)
{
    const PartesPorta partes = CalcularPorta(m);
    db.Executar("update " + db.tabelas().produtos +
                " set detalhada=" + AspasProducao(DetalhadaPorta(item.value("descricao"), m)) +
                " where recno=" + AspasProducao(item.value("recno")));
    return partes;
}
