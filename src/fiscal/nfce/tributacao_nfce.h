#pragma once

#include <QString>

class Connection;

// The item taxation of a sale refreshed from the product registry before its NFC-e (or CF-e) is
// built, the three readings of an item's ICMS situation code, and the tax-base switches of a
// movement's company.

// Rewrites the tax data of the sale's items (`vendadet`) from their products: ICMS rate and base
// reduction (from table `tributo` when it has the product's code, the company's row first),
// situation code (the consumer code before the general one) and a missing fiscal
// classification; a product without a valid 8-digit NCM gets the company's NFC-e default.
// All the changes of one sale are one unit of work.
void AtualizarTributacaoItensVenda(const QString& empresa, const QString& numero);

// A situation code is the goods' origin followed by the CST (3 characters) or the CSOSN (4).
bool CstComSubstituicaoTributaria(const QString& codigo);
bool CstIcmsCobradoAnteriormente(const QString& codigo);
bool CstSomaIcmsTotal(const QString& codigo);

struct OpcoesBaseCalculoNFe
{
    double FreteMovimento = 0, AcrescimoMovimento = 0, ImportacaoMovimento = 0;
    bool RegimeSimplesNormal = false, EmpresaSimplesNacional = false, BaseCalculoComIpi = false,
         BaseCalculoComFrete = false, BaseCalculoComAcrescimo = false, CalcularIcmsRetido = false,
         CalcImportacaoAlternativo = false, DestacarIcmsNormal = false, ObservacaoPadrao = false,
         CalcularReducaoIcmsCpf = false, AtividadeIpiBaseIcms = false, ClienteComCpf = false,
         AtividadeNaRelacao = false;
    QString UfEmpresa, RelacaoAtividadeIpiBaseIcms, UfCliente, MvaEstado;
};
OpcoesBaseCalculoNFe& OpcoesBaseCalculoNFeGlobal();

// Fills the options from the movement (`tabela` "venda" or "os") and its company.
void CarregarOpcoesBaseCalculoNFe(const QString& empresa, const QString& numero, const QString& tabela);
