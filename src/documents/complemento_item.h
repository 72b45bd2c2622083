#pragma once

#include <QString>
#include <optional>

class Dataset;

// The fiscal complement of one document item, window-free: how the PIS and COFINS type of
// calculation and tax code fill the item, the returned IPI of a return to a supplier, and the
// checks of a save (ICMS figures typed by hand, tax codes missing from the registry).

// The PIS or COFINS fields of an item and of the tax-situation registry.
struct TributoItem
{
    const char* nome; // "Pis", "Cofins"
    const char* cst;
    const char* tipo;
    const char* base;
    const char* aliquota;
    const char* valorUnidade;
    const char* valor;
    const char* registroValor;    // tribpiscofins
    const char* registroAliquota; // tribpiscofins
    bool pis;                     // PIS locks its type box on "Em Valor" and "Isento"
};
extern const TributoItem TributoPisItem;
extern const TributoItem TributoCofinsItem;

// Which of a tax's edits take typing after a rule.
struct EdicaoTributo
{
    bool aliquota = false;
    bool base = false;
    bool valorUnidade = false;
    bool total = true;
    bool tipo = true; // the type box
};

// The type of calculation of the item (its `tipo` field, set by the caller): "Percentual" puts
// the item total into an empty base and empties the value per unit; "Em Valor" empties base and
// rate; "Isento" empties base, rate, value per unit and tax value. The item is put in edit.
EdicaoTributo TipoCalculoTributo(Dataset& item, const TributoItem& tributo);
// The substitution part's type only switches edits.
EdicaoTributo TipoCalculoTributoSt(const QString& tipo);

// The tax code typed into the item, looked up in the registry: a value per unit makes it
// "Em Valor", a rate "Percentual", neither empties the type and the tax; `descricao` receives the
// registry's text. Nothing (after a message that closes itself) when the code is not registered:
// the code stays.
std::optional<EdicaoTributo> CstTributo(Dataset& item, const TributoItem& tributo, QString& descricao);

// The returned IPI of a return to a supplier: a percentage from 0 to 100 sets the value over
// the item total; a value up to the item total sets the percentage. False, after the message and
// with the item unchanged, when the figure is out of range.
bool PercentualDevolucaoIpi(Dataset& item, double percentual);
bool ValorDevolucaoIpi(Dataset& item, double valor);

// The four ICMS figures of a row, as they stood when editing began.
struct FigurasIcms
{
    double base = 0, icms = 0, baseSt = 0, st = 0;
    bool operator==(const FigurasIcms&) const = default;
};
FigurasIcms LerFigurasIcms(Dataset& linha);

// The item's save, in order: the ICMS figures typed by hand on another page ask first (anything
// but "SIM" drops the item's changes and stops); then both tax codes must be registered (the
// message names the one missing and `paginaRecusada` receives its page). When the figures were
// kept, `manual` is set: the automatic ICMS calculation must leave the item alone from then on.
// `descricoes`, when given, receives the registry's text of each code found (PIS, then COFINS).
bool ChecarGravacaoItem(Dataset& item, const FigurasIcms& inicio, bool naPaginaIcms, bool& manual,
                        QString& paginaRecusada, QString* descricoes = nullptr);
// The header's save: its ICMS figures typed by hand ask first; anything but "SIM" drops the
// header's changes. `manual` as for the item.
bool ChecarGravacaoCabecalho(Dataset& cabecalho, const FigurasIcms& inicio, bool& manual);

// The header table of an item table (vendadet venda, dethst movihst, osdethst oshst, osdet os,
// produtos producao, prodthst prodhst).
QString TabelaCabecalhoDoItem(const QString& tabelaItens);

// The new-vehicle row of the item, created at once when it has none; its recno.
QString LinhaVeiculoItem(const QString& recnoItem);

// The code a vehicle box stores for the text chosen: the digits of its first `largura`
// characters.
QString CodigoVeiculo(const QString& texto, int largura);
