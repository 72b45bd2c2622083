#pragma once

#include "production/producao_db.h"

#include <QString>
#include <optional>

// How raw materials are measured and costed (by unit, by area or by weight), an item's quantity
// from its dimensions, and the price calculator with its rolling-door sizing.

enum class MedidaMateriaPrima { Unidade, Area, Peso };
MedidaMateriaPrima MedidaDe(const OpcoesProducao& opcoes);

// The measured columns of one raw material.
struct ValoresMateriaPrima
{
    double qtdeUnitaria = 0; // QTDEUNITARIA
    double qtde = 0;         // QTDE
    double altura = 0;       // ALTURA, shown as "Comprimento"
    double largura = 0;      // LARGURA
    double metroQuadrado = 0;
    double fatorCusto = 0; // PRECOVENDA, "F.C.(custo)"
    double precoUnitario = 0;
    double total = 0;
};

// The typing of each measured column, in the column's own way.
void DigitarQtdeMateriaPrima(ValoresMateriaPrima& v, double qtde);
void DigitarUnidadesMateriaPrima(ValoresMateriaPrima& v, double unidades, double qtdeItem);
// A dimension typed (`largura` or the length); a cost factor of 0 takes the product's sale price.
void DigitarDimensaoMateriaPrima(ValoresMateriaPrima& v, bool largura, double valor,
                                 double precoVendaProduto);
void DigitarFatorCusto(ValoresMateriaPrima& v, double fator);
// May the cost factor be typed: free when the area is hidden, else the view's right (a refusal
// shows its message and answers false).
bool PodeDigitarFatorCusto(VisaoProducao visao, bool areaVisivel);

// The weight routine: lengths and widths of 0 count as 1; a weight of 0 counts as 1 and `pesoZerado`
// is set. Quantity = units × weight × length × width, unit cost = weight × length × width × factor,
// total = unit cost × units.
void CalcularPesoMateriaPrima(ValoresMateriaPrima& v, double peso, bool* pesoZerado = nullptr);
// The same over the product (weight and type of its code in the company): a service is left alone,
// and a zero weight warns the user and is logged.
void MatPrimaCalcularPeso(const TProducaoDb& db, ValoresMateriaPrima& v, const QString& empresa,
                          const QString& codigo, const QString& descricao);
// The total a post writes.
void TotalAoGravarMateriaPrima(ValoresMateriaPrima& v, MedidaMateriaPrima medida, bool larguraVisivel);

// Items.
double QtdePorDimensoes(double largura, double altura, double unidades);
// The sale price from a cost surcharge, when the cost is above 0 (else nullopt: the price stays).
std::optional<double> PrecoComAcrescimo(double custo, double acrescimoPercentual);
double CustoPorUnidade(double custo, double qtde);
// An item's total: quantity × price less its discount percent, at the cent with the halves up.
double TotalItemProducao(double qtde, double preco, double descontoPercentual);

// The calculator's percentages.
struct PercentuaisPreco
{
    double margemContribuicao = 0;    // custooperacional
    double comissaoVendedor = 0;      // the order's COMISSAO (not saved)
    double comissaoRepresentante = 0; // custofrete
    double creditoIcms = 0;           // CreditoIcms
    double margemLucro = 0;           // MargemLucro
    double desconto = 0;              // DebitoIcms
    double impostos = 0;              // Impostos
    double ipi = 0;                   // IPI
    double soma() const;
};
// (materials + processes) / (1 - sum/100) at the cent, halves up; nothing when the percentages sum
// to 100 or more and leave nothing to divide.
std::optional<double> PrecoCalculado(double materiais, double processos, const PercentuaisPreco& p);

// The rolling door's measures, in millimetres.
struct MedidasPorta
{
    double hr = 0, hva = 0, lva = 0, hpl = 0, hg = 0, rg = 0;
    bool dentroDoVao = false; // "Dentro do vão"; "Fora do vão" otherwise
    bool fechado = false;     // profile "Fechado"; "Transvision" otherwise
    QString motor, portinhola, pintura, acessorios;
};
struct PartesPorta
{
    double cp = 0, cr = 0, cs = 0, cg = 0, qp = 0, area = 0, peso = 0;
    double cpMetros = 0, crMetros = 0, csMetros = 0, cgMetros = 0, cpVezesQp = 0;
};
PartesPorta CalcularPorta(const MedidasPorta& m);
// The detailed description that keeps the measures, and their reading back.
QString DetalhadaPorta(const QString& descricao, const MedidasPorta& m);
double MedidaDaDetalhada(const QString& detalhada, const QString& chave); // chave "HR=", "LVA=", ...
MedidasPorta MedidasDaDetalhada(const QString& detalhada);

// The calculator opened on an item.
struct CalculadoraPreco
{
    QString recnoItem, recnoProduto;
    double qtdeItem = 0;
    double materiais = 0, processos = 0;
    PercentuaisPreco percentuais; // as the product holds them, the order's commission included
    MedidasPorta porta;
};
// Refused when the order has no items or the item's product is missing.
CalculadoraPreco AbrirCalculadoraPreco(const TProducaoDb& db, const LinhaSql& ordem, const LinhaSql& item);
// "Siga" on the price page: refuses percentages summing to 100 or more; otherwise saves them on
// the product and the price (and its total) on the item, in one unit of work. Answers the price.
double SigaCalcularPreco(const TProducaoDb& db, const CalculadoraPreco& calc, const PercentuaisPreco& p);
// "Siga" on the door page: the measures go to the item's detailed description.
PartesPorta SigaCalcularPorta(const TProducaoDb& db, const LinhaSql& item, const MedidasPorta& m);
