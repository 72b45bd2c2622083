#pragma once

#include <QString>
#include <optional>

// Interstate ICMS sharing of document items: a sale to a final consumer of another state who
// pays no ICMS shares the difference between the destination's internal rate and the
// interstate rate between the two states, and the destination's poverty fund (FCP) takes its
// own percentage. All rates are percentages.

// What the sharing of one item is computed from.
struct DadosPartilhaIcms
{
    double icmsItem = 0;        // the item's ICMS rate
    double valorBcIcms = 0;     // the item's ICMS base; the total is the base when it is not above 0
    double total = 0;           // the item's total
    double aliquotaDestino = 0; // internal rate of the destination state
    double aliquotaInter = 0;   // interstate rate of the origin state
    double partilhaDestino = 0; // the destination state's share of the difference
    double fcpDestino = 0;      // the destination's poverty fund percentage
};

// The values stored on the item.
struct PartilhaIcms
{
    double vbcufdest = 0;
    double picmsufdest = 0;
    double picmsinter = 0;
    double picmsinterpart = 0;
    double pfcpufdest = 0;
    double vfcpufdest = 0;
    double vicmsufdest = 0;
    double vicmsufremet = 0;
};

// The sharing of one item; nothing when the item is left as it is (no interstate rate). An
// item without ICMS keeps only the interstate rate and the sharing percentage.
std::optional<PartilhaIcms> CalcularPartilhaIcms(const DadosPartilhaIcms& dados);

// A customer who pays no ICMS: a CPF with a contributor mark "F" or blank, or a CNPJ without a
// state registration and with that mark.
bool ConsumidorFinalNaoContribuinte(const QString& cpf, const QString& cgc, const QString& inscricaoEstadual,
                                    const QString& contribuinte);

// Computes the sharing of one item of a document (`venda`/`vendadet`, `os`/`osdet` or
// `moviment`/`movdet`, named by either table) and the totals of its header. Items typed by the
// user (`useraltbasereg` other than "N" or blank) and items of type "R" are left alone. The
// header recno may be empty: it is found from the item.
void CalcularDifalItem(const QString& tabela, const QString& recnoCabecalho, const QString& recnoItem);
// Whether the items of the document `recnoCabecalho` (of the header table of `tabela`) share
// their ICMS at all: a final consumer who pays no ICMS, of another state than the company's.
// CalcularDifalItem leaves every item of a document that does not alone.
bool DocumentoPartilhaIcms(const QString& tabela, const QString& recnoCabecalho);

// The `recno` of the PIS/COFINS tax code of the company, else of the first row of that code
// whatever its company; empty when there is none.
QString LocalizarTribPisCofins(const QString& empresa, const QString& codigo);
