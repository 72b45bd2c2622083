#include "fiscal/nfce/issuing/impostos_item_nfce.h"

#include "core/business/dinheiro.h"
#include "core/config/config_flags.h"
#include "core/config/opcoes_empresa.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/sql_falhas.h"
#include "core/documents/impostos_movimento.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "fiscal/nfce/issuing/documento_nfce.h"
#include "fiscal/nfce/issuing/formula_icms_nfce.h"
#include "fiscal/nfce/issuing/totais_nfce.h"
#include "fiscal/nfe/ibpt/ibptax.h"
#include "fiscal/nfe/model/nfe.h"
#include "platform/sql/dataset.h"
#include "platform/sql/plain_decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace {

// A number as the column's text gives it (a comma or a point before the decimals).
double NumeroTextoColuna(const QString& texto)
{
    return texto.trimmed().replace(',', '.').toDouble();
}

// The server's text of a column read straight when it holds plain decimals. For a float column,
// whose shown text is its number written again, only when that gives the very number the shown
// text gives: at most 15 digits, neither so small nor so large that the shown text leaves the
// plain form. False for anything else, read through the shown text.
bool NumeroDiretoColuna(const QString& bruto, bool comoMostrado, double& numero)
{
    int digitos = 0;
    if (!readPlainDecimal(bruto, numero, &digitos))
        return false;
    if (!comoMostrado)
        return true;
    if (digitos > 15)
        return false;
    const double absoluto = std::abs(numero);
    // The shown text of a negative zero has no sign.
    if (absoluto == 0)
        numero = 0;
    return absoluto == 0 || (absoluto >= 1e-4 && absoluto < 1e15);
}

bool TextoEmBranco(const QString& texto)
{
    return std::all_of(texto.begin(), texto.end(), [](QChar c) { return c.isSpace(); });
}

// One item under computation: its columns, its registry part and the note.
struct ItemEmCalculo
{
    const NotaImpostosNFCe& nota;
    const ColunasItemNFCe& colunas;
    const ProdutoImpostoNFCe& produto;
    nfe::TDetCollectionItem& det;
    SomasItensNFCe& somas;

    QString texto(const char* nome) const { return colunas.texto(nome); }
    bool vazio(const char* nome) const { return colunas.vazio(nome); }
    double valor(const char* nome) const { return colunas.valor(nome); }
    QString sitTrib() const { return texto("sittrib").trimmed(); }
    bool servico() const
    {
        return nota.ServicoPeloIss ? valor("iss") > 0 : !produto.CodigoServico.trimmed().isEmpty();
    }
    nfe::TICMS& icms() const { return det.Imposto.ICMS; }
};

// The item's share of the header's freight and surcharge.
double FreteCabecalhoNFCe(const ItemEmCalculo& i)
{
    if (i.nota.PartesCabecalho.isEmpty())
        return i.nota.FreteVenda;
    return i.nota.PartesCabecalho.value(i.texto("recno").trimmed()).frete;
}

double AcrescimoCabecalhoNFCe(const ItemEmCalculo& i)
{
    if (i.nota.PartesCabecalho.isEmpty())
        return i.nota.AcrescimoTotal;
    return i.nota.PartesCabecalho.value(i.texto("recno").trimmed()).acrescimo;
}

nfe::Decimal DecimalImpostoNFCe(double valor)
{
    return DecimalQuatroCasasNFCe(valor);
}

double ValorImpostoNFCe(const nfe::Decimal& d)
{
    return ValorQuatroCasasNFCe(d);
}

// Halves to even, as the approximate-tax shares are rounded.
// A share of `total` at `percentual` %, to the cent with halves to the even cent, worked out on
// whole ten-thousandths of the value and of the rate: a binary product would put a half cent on
// either side of it (5,75 at 18 % is 1,035, so 1,04; 7,00 at 17,5 % is 1,225, so 1,22).
double ParteCentavosParNFCe(double total, double percentual)
{
    const __int128 produto = static_cast<__int128>(std::llround(total * 10000)) *
                             static_cast<__int128>(std::llround(percentual * 10000));
    // The product is in hundred-millionths of a cent.
    constexpr __int128 cento = 100000000;
    __int128 centavos = produto / cento;
    __int128 resto = produto % cento;
    if (resto < 0) {
        resto += cento;
        --centavos;
    }
    if (resto * 2 > cento || (resto * 2 == cento && centavos % 2 != 0))
        ++centavos;
    return static_cast<double>(static_cast<long long>(centavos)) / 100;
}

// The item's money figures are worked out exactly, on the values as their columns hold them: in
// doubles a figure whose exact value ends in half a cent (18 % of 5,25 is 0,945) was held as
// 0,94499... and went to the cent below where it is rounded to cents.
using ValorNFCe = Dinheiro;

ValorNFCe ExatoNFCe(double valor)
{
    return ValorNFCe::deDouble(valor);
}

ValorNFCe ExatoNFCe(const nfe::Decimal& valor)
{
    return ValorNFCe::deDouble(ValorQuatroCasasNFCe(valor));
}

const ValorNFCe CemNFCe = ValorNFCe::deInteiro(100);

// x × taxa ÷ 100 to the millionth.
ValorNFCe PorcentoNFCe(ValorNFCe x, ValorNFCe taxa)
{
    return RazaoMeioAcima(x, taxa, CemNFCe, 6);
}

// x less `percentual` percent of it.
ValorNFCe ReduzidoImpostoNFCe(ValorNFCe base, ValorNFCe percentual)
{
    return base - PorcentoNFCe(base, percentual);
}

// x raised by a value-added margin kept as a fraction (0,40 raises by 40 %).
ValorNFCe ComMargemNFCe(ValorNFCe x, ValorNFCe margem)
{
    return x * (ValorNFCe::deInteiro(1) + margem);
}

// Rounded to cents, halves up.
ValorNFCe CentavosNFCe(ValorNFCe x)
{
    return x.emCentavos();
}

ValorNFCe AbsolutoNFCe(ValorNFCe x)
{
    return x < ValorNFCe() ? ValorNFCe() - x : x;
}

// The model keeps four decimals: the exact figure to the ten-thousandth, halves up.
nfe::Decimal DecimalImpostoNFCe(ValorNFCe valor)
{
    const ValorNFCe quatro = RazaoMeioAcima(valor, ValorNFCe::deInteiro(1), ValorNFCe::deInteiro(1), 4);
    return nfe::Decimal::deUnidades(quatro.milionesimos() / 100, 4);
}

bool PerguntaImpostoNFCe(const QString& texto, const OpcoesMensagem& opcoes = {})
{
    return MostrarMensagem(texto, "Responda-me", "?", opcoes) == "SIM";
}

bool RecusaImpostoNFCe(const QString& texto, bool vermelha = false)
{
    MostrarMensagem(NomeUsuario + texto, "Atenção", "OK",
                    vermelha ? OpcoesMensagem{.cor = Vermelho} : OpcoesMensagem{});
    return false;
}

// The approximate taxes of the IBPT table. A product's federal share is the national or the
// imported rate by its origin, never both: the two rates are the same tax for two kinds of goods.
bool IbptItemNFCe(ItemEmCalculo& i)
{
    // Without a code to look for, or a table without rows, there is nothing to find nor to ask
    // about: the item goes without its share (a service needs no NCM; goods without one are
    // stopped by the NCM's own check).
    const QString ncm = i.produto.Ncm.trimmed();
    if (!i.nota.Ibpt || !i.produto.Existe || ncm.isEmpty() || i.nota.Ibpt->Registros().empty())
        return true;
    const nfe::TZEDiIBPTaxRegistro* linha = i.nota.Ibpt->Localizar(ncm, i.produto.Servico ? 1 : 0);
    if (!linha) {
        if (!i.nota.PerguntarSemIbpt)
            return true;
        return PerguntaImpostoNFCe(QStringLiteral("Não foi encontrado o código ") +
                                       (i.produto.Servico ? "NBS" : "NCM") + " válido para o item \"" +
                                       i.texto("descricao") + "\" no cadastro de estoque. Deseja continuar?",
                                   {.cor = Vermelho});
    }
    const double total = i.valor("total");
    const bool importado = QStringLiteral("1267").contains(i.sitTrib().left(1)) && !i.sitTrib().isEmpty();
    const double federal = ParteCentavosParNFCe(total, importado ? linha->AliqImp : linha->AliqNac);
    const double estadual = ParteCentavosParNFCe(total, linha->AliqEst);
    (importado ? i.somas.IbptFederalImportado : i.somas.IbptFederalNacional) += federal;
    i.somas.IbptEstadual += estadual;
    if (federal + estadual > 0)
        i.det.Imposto.vTotTrib = DecimalImpostoNFCe(federal + estadual);
    return true;
}

bool PlausibilidadeItemNFCe(ItemEmCalculo& i)
{
    if (i.nota.Numero.startsWith("FR"))
        return true;
    const QString cfop = !i.texto("natureza").trimmed().isEmpty() ? i.texto("natureza").trimmed()
                                                                  : i.nota.CfopDocumento.trimmed();
    return ValidarCodigoTributario(i.valor("icms"), i.valor("IcmsSubstituicao"), i.nota.Entrada ? "0" : "1",
                                   cfop, i.texto("codigo"), i.sitTrib(), i.nota.CalcularRetido);
}

bool IssqnItemNFCe(ItemEmCalculo& i)
{
    nfe::TISSQN& s = i.det.Imposto.ISSQN;
    const double total = i.valor("total"), iss = i.valor("iss");
    s.vBC = DecimalImpostoNFCe(total);
    s.vAliq = DecimalImpostoNFCe(iss);
    // At the cent the note writes it with: the note's ISS total is then the sum of the items as
    // SEFAZ adds them up, never a cent apart from it.
    s.vISSQN = DecimalImpostoNFCe(iss * total / 100).arredondado(2);
    s.cMunFG = s.cMun = i.nota.CodigoCidadeEmitente;
    s.cPais = 1058;
    s.cListServ = i.produto.CodigoServico.trimmed().toStdString();
    s.cServico = i.produto.CodigoCnae.trimmed().toStdString();
    s.indISS = nfe::iisExigivel;
    s.indIncentivo = iiNao;
    return true;
}

// The item kinds of foreign goods.
bool TipoEstrangeiroNFCe(const QString& tipo)
{
    return tipo == QLatin1String("2") || tipo == QLatin1String("F") || tipo == QLatin1String("8");
}

// The import tax of goods of foreign kinds ("2", "F", "8") sold abroad.
void ImportacaoItemNFCe(ItemEmCalculo& i)
{
    if (!TipoEstrangeiroNFCe(i.texto("tipo").trimmed()) || !i.nota.Exterior())
        return;
    nfe::TII& ii = i.det.Imposto.II;
    ii.vBC = DecimalImpostoNFCe(i.valor("valorfrete") + i.valor("total") - i.valor("valorimportacao"));
    ii.vDespAdu = DecimalImpostoNFCe(i.valor("despesaaduaneira"));
    ii.vII = DecimalImpostoNFCe(i.valor("valorimportacao"));
    ii.vIOF = nfe::Decimal();
}

// The NF-e's ICMS value of an item whose figures the user typed (`useraltbasereg` "S"): the one
// on its row, its 0 too, in place of the one computed.
double IcmsDigitadoNFCe(const ItemEmCalculo& i, double calculado)
{
    return i.nota.RegrasNFe && i.texto("useraltbasereg").trimmed().toUpper() == "S" ? i.valor("ValorIcms")
                                                                                    : calculado;
}

ValorNFCe IcmsDigitadoNFCe(const ItemEmCalculo& i, ValorNFCe calculado)
{
    return i.nota.RegrasNFe && i.texto("useraltbasereg").trimmed().toUpper() == "S"
               ? ExatoNFCe(i.valor("ValorIcms"))
               : calculado;
}

// The shop's own formulas in place of the computed ICMS; nullopt when one was refused.
std::optional<bool> FormulasItemNFCe(ItemEmCalculo& i)
{
    if (!i.nota.FormulaPersonalizada)
        return false;
    const auto f = FormulasIcmsItemNFCe(i.texto("recno").toInt());
    if (!f)
        return std::nullopt;
    nfe::TICMS& c = i.icms();
    // The NF-e's Regime Normal item takes the formula's base whatever its rate.
    if (i.valor("icms") > 0 || (i.nota.RegrasNFe && i.sitTrib().size() == 3))
        c.vBC = DecimalImpostoNFCe(f->baseIcms);
    c.pICMS = DecimalImpostoNFCe(i.valor("icms"));
    c.vICMS = DecimalImpostoNFCe(IcmsDigitadoNFCe(i, f->valorIcms));
    c.vBCST = DecimalImpostoNFCe(f->baseIcmsSt);
    c.vICMSST = DecimalImpostoNFCe(f->valorIcmsSt);
    c.pICMSST = DecimalImpostoNFCe(i.valor("IcmsSubstituicao"));
    return true;
}

// The base of the own ICMS, reduced, with its rate and value; all 0 without a rate.
void IcmsProprioNFCe(ItemEmCalculo& i, ValorNFCe base)
{
    nfe::TICMS& c = i.icms();
    const double aliquota = i.valor("icms");
    if (aliquota <= 0) {
        c.vBC = c.pICMS = c.vICMS = nfe::Decimal();
        return;
    }
    const ValorNFCe vBC = ReduzidoImpostoNFCe(base, ExatoNFCe(i.valor("ReducaoBase")));
    c.vBC = DecimalImpostoNFCe(vBC);
    c.pRedBC = DecimalImpostoNFCe(i.valor("ReducaoBase"));
    c.pICMS = DecimalImpostoNFCe(aliquota);
    c.vICMS = DecimalImpostoNFCe(IcmsDigitadoNFCe(i, PorcentoNFCe(vBC, ExatoNFCe(aliquota))));
}

// The ICMS inside its own base: the sum grossed up by 100 less the rate, rounded to cents. A rate of
// 100 % or more gives no base (a division by zero, or a negative base): the note stops here, naming
// the item, before anything of it is written or sent.
std::optional<ValorNFCe> BaseComImpostoDentroNFCe(const ItemEmCalculo& i, ValorNFCe soma)
{
    const double aliquota = i.valor("icms");
    if (aliquota >= 100) {
        RecusaImpostoNFCe(QStringLiteral(", Verifique o ") + (i.nota.RegrasNFe ? "item" : "ítem") +
                              " de código interno [" + i.texto("codigo") +
                              "] ele está com a alíquota de ICMS de 100% ou mais, o ICMS da importação não "
                              "pode ser calculado, corrija a alíquota! Operação abortada!",
                          i.nota.RegrasNFe);
        return std::nullopt;
    }
    return CentavosNFCe(RazaoMeioAcima(soma, CemNFCe, CemNFCe - ExatoNFCe(aliquota), 6));
}

void SemDestaqueNFCe(ItemEmCalculo& i)
{
    if (i.nota.SemDestaqueIcms)
        i.icms().vBC = i.icms().pICMS = i.icms().vICMS = nfe::Decimal();
}

bool BaseComIpiNFCe(const ItemEmCalculo& i)
{
    return (i.nota.BaseComIpi && i.nota.DestinatarioComCpf) || i.nota.AtividadeNaListaIpi;
}

bool SimplesNacionalNFCe(ItemEmCalculo& i)
{
    nfe::TICMS& c = i.icms();
    const QString csosn = i.sitTrib().mid(1, 3);
    const double total = i.valor("total"), aliquota = i.valor("icms");
    const ValorNFCe totalExato = ExatoNFCe(total);
    if (csosn == "202" || csosn == "900") {
        const ValorNFCe frete = ExatoNFCe(i.valor("valorfrete"));
        const ValorNFCe base = BaseComIpiNFCe(i)     ? totalExato + frete + ExatoNFCe(FreteCabecalhoNFCe(i))
                               : i.nota.BaseComFrete ? totalExato + frete
                                                     : totalExato;
        IcmsProprioNFCe(i, base);
        if (aliquota > 0)
            c.modBC = nfe::mbcValorOperacao;
    } else if ((csosn == "101" || csosn == "201" || csosn == "203") && aliquota > 0 && total > 0) {
        // Only the codes "com permissão de crédito" pass the credit on to the buyer.
        c.pCredSN = DecimalImpostoNFCe(aliquota);
        c.vCredICMSSN = DecimalImpostoNFCe(PorcentoNFCe(totalExato, ExatoNFCe(aliquota)));
    }
    const double st = i.valor("IcmsSubstituicao"), mva = i.valor("mva");
    const ValorNFCe stExato = ExatoNFCe(st);
    ValorNFCe vBCST;
    if (st > 0) {
        vBCST = totalExato + ExatoNFCe(i.valor("vlipi"));
        if (mva > 0)
            vBCST = ComMargemNFCe(vBCST, ExatoNFCe(mva));
        if (const double red = i.valor("reducaoicmssubstituicao"); red > 0) {
            vBCST = ReduzidoImpostoNFCe(vBCST, ExatoNFCe(red));
            c.pRedBCST = DecimalImpostoNFCe(red);
        }
        c.pMVAST = MargemStDaNotaNFCe(mva);
        c.pICMSST = DecimalImpostoNFCe(st);
        c.vICMSST = DecimalImpostoNFCe(CentavosNFCe(PorcentoNFCe(vBCST, stExato)));
    } else {
        c.pMVAST = c.pRedBCST = c.pICMSST = nfe::Decimal();
    }
    c.vBCST = DecimalImpostoNFCe(vBCST);
    // What is retained is the substitution's, less the item's own ICMS and credit: an item without
    // substitution retains nothing (its own ICMS taken off nothing is a negative ST value, which
    // the schema refuses and no note carries).
    if (i.nota.CalcularRetido && st > 0)
        c.vICMSST = DecimalImpostoNFCe(
            CentavosNFCe(PorcentoNFCe(vBCST, stExato) - ExatoNFCe(c.vICMS) - ExatoNFCe(c.vCredICMSSN)));
    SemDestaqueNFCe(i);
    return true;
}

// False when the item's rate leaves no base (refused).
bool RegimeNormalNFCe(ItemEmCalculo& i)
{
    nfe::TICMS& c = i.icms();
    const double total = i.valor("total"), aliquota = i.valor("icms"), st = i.valor("IcmsSubstituicao"),
                 mva = i.valor("mva"), redSt = i.valor("reducaoicmssubstituicao"), ipi = i.valor("vlipi"),
                 frete = i.valor("valorfrete");
    const ValorNFCe totalExato = ExatoNFCe(total), stExato = ExatoNFCe(st), ipiExato = ExatoNFCe(ipi),
                    freteExato = ExatoNFCe(frete), aliquotaExata = ExatoNFCe(aliquota);
    const auto retido = [&](ValorNFCe vBCST) {
        const ValorNFCe bruto = PorcentoNFCe(vBCST, stExato);
        return CentavosNFCe(i.nota.CalcularRetido ? AbsolutoNFCe(bruto - ExatoNFCe(c.vICMS)) : bruto);
    };
    if (!i.nota.EntradaImportacao()) {
        ValorNFCe base = BaseComIpiNFCe(i)     ? totalExato + ipiExato
                         : i.nota.BaseComFrete ? totalExato + freteExato + ExatoNFCe(FreteCabecalhoNFCe(i))
                                               : totalExato;
        if (i.nota.BaseComAcrescimo)
            base += ExatoNFCe(AcrescimoCabecalhoNFCe(i));
        IcmsProprioNFCe(i, base);
        if (st > 0) {
            ValorNFCe vBCST =
                totalExato +
                (i.nota.BaseComFrete ? freteExato + ExatoNFCe(FreteCabecalhoNFCe(i)) : ValorNFCe());
            if (redSt > 0) {
                vBCST = ReduzidoImpostoNFCe(vBCST, ExatoNFCe(redSt));
                c.pRedBCST = DecimalImpostoNFCe(redSt);
            }
            vBCST += ipiExato;
            if (mva > 0)
                vBCST = ComMargemNFCe(vBCST, ExatoNFCe(mva));
            c.pMVAST = MargemStDaNotaNFCe(mva);
            c.pICMSST = DecimalImpostoNFCe(st);
            c.vBCST = DecimalImpostoNFCe(vBCST);
            c.vICMSST = DecimalImpostoNFCe(retido(vBCST));
            if (i.nota.RetidoNaSubstituicao) {
                c.vBCSTRet = c.vBCST;
                c.vICMSSTRet = DecimalImpostoNFCe(
                    AbsolutoNFCe(CentavosNFCe(PorcentoNFCe(vBCST, stExato) - ExatoNFCe(c.vICMS))));
            }
        }
    } else if (!i.nota.Exterior()) {
        if (aliquota > 0) {
            const ValorNFCe vBC =
                ReduzidoImpostoNFCe(totalExato, ExatoNFCe(i.valor("ReducaoBase"))) +
                (i.nota.BaseComFrete ? ExatoNFCe(FreteCabecalhoNFCe(i)) + freteExato : ValorNFCe());
            c.vBC = DecimalImpostoNFCe(vBC);
            c.pICMS = DecimalImpostoNFCe(aliquota);
            c.vICMS = DecimalImpostoNFCe(IcmsDigitadoNFCe(i, CentavosNFCe(PorcentoNFCe(vBC, aliquotaExata))));
        }
        c.pMVAST = MargemStDaNotaNFCe(mva);
        c.pRedBCST = DecimalImpostoNFCe(redSt);
        c.pICMSST = DecimalImpostoNFCe(st);
        if (st > 0) {
            const ValorNFCe vBCST = ComMargemNFCe(
                ReduzidoImpostoNFCe(totalExato + (i.nota.BaseComFrete ? freteExato : ValorNFCe()),
                                    ExatoNFCe(redSt)) +
                    ipiExato,
                ExatoNFCe(mva));
            c.vBCST = DecimalImpostoNFCe(vBCST);
            c.vICMSST = DecimalImpostoNFCe(retido(vBCST));
        }
    } else {
        // Abroad the tax is inside its own base.
        const std::optional<ValorNFCe> base = BaseComImpostoDentroNFCe(
            i, totalExato + ipiExato + ExatoNFCe(i.valor("valorimportacao")) + ExatoNFCe(i.valor("pisvpis")) +
                   ExatoNFCe(i.valor("cofvcofins")) +
                   (i.nota.BaseComFrete ? ExatoNFCe(FreteCabecalhoNFCe(i)) : ValorNFCe()));
        if (!base)
            return false;
        const ValorNFCe vBC = *base;
        c.vBC = DecimalImpostoNFCe(vBC);
        c.pICMS = DecimalImpostoNFCe(aliquota);
        c.vICMS = DecimalImpostoNFCe(IcmsDigitadoNFCe(i, CentavosNFCe(PorcentoNFCe(vBC, aliquotaExata))));
        if (mva > 0) {
            const ValorNFCe vBCST = ComMargemNFCe(vBC, ExatoNFCe(mva));
            c.pMVAST = MargemStDaNotaNFCe(mva);
            c.pICMSST = DecimalImpostoNFCe(st);
            c.vBCST = DecimalImpostoNFCe(vBCST);
            c.vICMSST = DecimalImpostoNFCe(CentavosNFCe(PorcentoNFCe(vBCST, stExato)));
        }
    }
    SemDestaqueNFCe(i);
    return true;
}

// The two families of ICMS codes: the origin digit followed by a CSOSN (Simples Nacional) or by
// a CST (Regime Normal), each demanding its CRT of the company.
struct RegimeIcmsNFCe
{
    int Tamanho;
    const char* Crt;
    const char* Recusa; // between the user's name and the company, and after it
    const char* RecusaFim;
    const char* RecusaNFe; // the NF-e's, after the user's name
    bool (*Calcular)(ItemEmCalculo&);
};

const RegimeIcmsNFCe RegimesIcmsNFCe[] = {
    {4, "1", ", o código CRT deve ser 1 para empresa (",
     ") for do regime simples Nacional. Vá na aba configuração / certificado e mude para 1!",
     ", o código CRT deve ser 1 para empresa for do regime simples Nacional. Vá na aba configuração / "
     "certificado e mude para 1!",
     SimplesNacionalNFCe},
    {3, "3", ", o código CRT deve ser 3 para empresa (",
     ") do Regime Normal. Vá na aba configuração/Certificado e mude para 3!",
     ", o código CRT deve ser 3 para empresa do Regime Normal. Vá na aba configuração/Certificado e mude "
     "para 3!",
     RegimeNormalNFCe},
};

bool IcmsItemNFCe(ItemEmCalculo& i)
{
    const QString sit = i.sitTrib();
    const RegimeIcmsNFCe& regime = sit.size() == 4 ? RegimesIcmsNFCe[0] : RegimesIcmsNFCe[1];
    // The NF-e compares the setting as it is written; the NFC-e by the code its issuer declares.
    const QString crt = i.nota.RegrasNFe ? i.nota.Crt.trimmed() : QString::number(CodigoCrtNFCe(i.nota.Crt));
    if (crt != regime.Crt) {
        if (!i.nota.RegrasNFe)
            return RecusaImpostoNFCe(regime.Recusa + i.nota.Empresa + regime.RecusaFim);
        MostrarMensagem(NomeUsuario + regime.RecusaNFe, "Atenção", "OK", {.cor = Vermelho});
        return false;
    }
    ImportacaoItemNFCe(i);
    nfe::TICMS& c = i.icms();
    bool ok = false;
    c.orig = nfe::StrToOrig(ok, sit.left(1).toStdString());
    if (regime.Tamanho == 4)
        c.CSOSN = nfe::StrToCSOSNIcms(ok, sit.mid(1, 3).toStdString());
    else
        c.CST = nfe::StrToCSTICMS(ok, sit.mid(1, 2).toStdString());
    const std::optional<bool> formulas = FormulasItemNFCe(i);
    if (!formulas)
        return false;
    return *formulas || regime.Calcular(i);
}

bool IpiItemNFCe(ItemEmCalculo& i)
{
    nfe::TIPI& ipi = i.det.Imposto.IPI;
    bool ok = false;
    ipi.CST = nfe::StrToCSTIPI(ok, i.texto("ipicst").trimmed().toStdString());
    ipi.vIPI = DecimalImpostoNFCe(i.valor("vlipi"));
    ipi.pIPI = DecimalImpostoNFCe(i.valor("ipi"));
    if (i.valor("icms") > 0)
        ipi.vBC = DecimalImpostoNFCe(i.valor("total"));
    return true;
}

bool ImportacaoEntradaNFCe(ItemEmCalculo& i)
{
    nfe::TII& ii = i.det.Imposto.II;
    const double total = i.valor("total"), aliquota = i.valor("icms");
    if (i.nota.EntradaImportacao() && i.nota.Exterior()) {
        if (aliquota > 0)
            ii.vBC = DecimalImpostoNFCe(i.valor("valorfrete") + total - i.valor("valorimportacao"));
        ii.vII = DecimalImpostoNFCe(i.valor("valorimportacao"));
        ii.vDespAdu = ii.vIOF = nfe::Decimal();
    }
    if (!i.nota.ImportacaoAlternativa || !TipoEstrangeiroNFCe(i.texto("tipo").trimmed()) ||
        !i.nota.Exterior())
        return true;
    // The item's shares of the movement's import value and freight, by its part of the items' total.
    // The freight's is one the item carries: to the cent, the document's last item taking what the
    // cents leave (the header's shares), so the items' freights add up to the movement's.
    const double parte = i.nota.TotalItens > 0 ? total / i.nota.TotalItens : 0;
    const double frete = !i.nota.PartesCabecalho.isEmpty()
                             ? FreteCabecalhoNFCe(i)
                             : CentavosNFCe(RazaoMeioAcima(ExatoNFCe(i.nota.FreteVenda), ExatoNFCe(total),
                                                           ExatoNFCe(i.nota.TotalItens), 6))
                                   .paraDouble();
    i.somas.ParteFreteImportacao = frete;
    nfe::TICMS& c = i.icms();
    const std::optional<ValorNFCe> base = BaseComImpostoDentroNFCe(
        i, ExatoNFCe(total + frete + i.valor("vlipi") + i.nota.ImportacaoTotal * parte + i.valor("pisvpis") +
                     i.valor("cofvcofins") + i.valor("despesaaduaneira")));
    if (!base)
        return false;
    const ValorNFCe vBC = *base;
    const ValorNFCe vICMS = IcmsDigitadoNFCe(i, CentavosNFCe(PorcentoNFCe(vBC, ExatoNFCe(aliquota))));
    c.vBC = DecimalImpostoNFCe(vBC);
    c.vICMS = DecimalImpostoNFCe(vICMS);
    c.pICMS = DecimalImpostoNFCe(aliquota);
    if (const double mva = i.valor("mva"); mva > 0 && CstComSubstituicaoTributaria(i.sitTrib())) {
        const ValorNFCe base = ReduzidoImpostoNFCe(ComMargemNFCe(vBC, ExatoNFCe(mva)),
                                                   ExatoNFCe(i.valor("reducaoicmssubstituicao")));
        c.vBCST = DecimalImpostoNFCe(base);
        c.vICMSST = DecimalImpostoNFCe(PorcentoNFCe(base, ExatoNFCe(aliquota)) - vICMS);
    }
    return true;
}

// PIS and COFINS: the same rule over each one's columns and model fields.
struct ValoresContribuicaoNFCe
{
    double Base = 0, Aliquota = 0, Valor = 0, Quantidade = 0, AliquotaProduto = 0;
};

// Where a group of the model keeps the five values.
struct CamposContribuicaoNFCe
{
    nfe::Decimal *Base, *Aliquota, *Valor, *Quantidade, *AliquotaProduto;
};

void GravarContribuicaoNFCe(const CamposContribuicaoNFCe& c, const ValoresContribuicaoNFCe& v)
{
    *c.Base = DecimalImpostoNFCe(v.Base);
    *c.Aliquota = DecimalImpostoNFCe(v.Aliquota);
    *c.Valor = DecimalImpostoNFCe(v.Valor);
    *c.Quantidade = DecimalImpostoNFCe(v.Quantidade);
    *c.AliquotaProduto = DecimalImpostoNFCe(v.AliquotaProduto);
}

struct ContribuicaoNFCe
{
    const char *Cst, *Calculo, *Base, *Aliquota, *Valor, *AliquotaProduto;
    const char *CalculoSt, *BaseSt, *AliquotaSt, *ValorSt, *AliquotaProdutoSt;
    QString NotaImpostosNFCe::*Padrao;
    void (*GravarCst)(nfe::TImposto&, const QString& cst);
    CamposContribuicaoNFCe (*Campos)(nfe::TImposto&);
    CamposContribuicaoNFCe (*CamposSt)(nfe::TImposto&);
};

const ContribuicaoNFCe ContribuicoesNFCe[] = {
    {"piscst", "tipodecalculopis", "pisvbc", "pisppis", "pisvpis", "pisvaliqprod", "tipodecalculopisst",
     "pisstvbc", "pisstppis", "pisstvpis", "pisstvaliqprod", &NotaImpostosNFCe::CstPisPadrao,
     [](nfe::TImposto& m, const QString& cst) {
         bool ok = false;
         m.PIS.CST = nfe::StrToCSTPIS(ok, cst.toStdString());
     },
     [](nfe::TImposto& m) {
         return CamposContribuicaoNFCe{&m.PIS.vBC, &m.PIS.pPIS, &m.PIS.vPIS, &m.PIS.qBCProd,
                                       &m.PIS.vAliqProd};
     },
     [](nfe::TImposto& m) {
         return CamposContribuicaoNFCe{&m.PISST.vBC, &m.PISST.pPIS, &m.PISST.vPIS, &m.PISST.qBCProd,
                                       &m.PISST.vAliqProd};
     }},
    {"cofcst", "tipodecalculocofins", "cofvbc", "cofpcofins", "cofvcofins", "cofvaliqprod",
     "tipodecalculocofinsst", "cofstvbc", "cofstpcofins", "cofstvcofins", "cofstvaliqprod",
     &NotaImpostosNFCe::CstCofinsPadrao,
     [](nfe::TImposto& m, const QString& cst) {
         bool ok = false;
         m.COFINS.CST = nfe::StrToCSTCOFINS(ok, cst.toStdString());
     },
     [](nfe::TImposto& m) {
         return CamposContribuicaoNFCe{&m.COFINS.vBC, &m.COFINS.pCOFINS, &m.COFINS.vCOFINS, &m.COFINS.qBCProd,
                                       &m.COFINS.vAliqProd};
     },
     [](nfe::TImposto& m) {
         return CamposContribuicaoNFCe{&m.COFINSST.vBC, &m.COFINSST.pCOFINS, &m.COFINSST.vCOFINS,
                                       &m.COFINSST.qBCProd, &m.COFINSST.vAliqProd};
     }},
};

bool ContribuicaoItemNFCe(ItemEmCalculo& i, const ContribuicaoNFCe& d)
{
    QString cst = i.texto(d.Cst).trimmed();
    ValoresContribuicaoNFCe v;
    if (cst.isEmpty()) {
        cst = (i.nota.*d.Padrao).trimmed();
        if (cst.isEmpty())
            return RecusaImpostoNFCe(
                ", defina código CST padrão para PIS e COFINS nas configurações gerais do "
                "sistema aba Nota Fiscal Eletrônica.",
                i.nota.RegrasNFe);
        d.GravarCst(i.det.Imposto, cst);
        GravarContribuicaoNFCe(d.Campos(i.det.Imposto), v);
        return true;
    }
    const QString calculo = i.texto(d.Calculo).trimmed().toUpper();
    if (calculo == "PERCENTUAL" && i.valor(d.Base) > 0 && i.valor(d.Aliquota) > 0 && i.valor(d.Valor) > 0) {
        v.Base = i.valor(d.Base);
        v.Aliquota = i.valor(d.Aliquota);
        v.Valor = i.valor(d.Valor);
    } else if (calculo == "EM VALOR" && i.valor("qtde") > 0 && i.valor(d.AliquotaProduto) > 0 &&
               i.valor(d.Valor) > 0) {
        v.Quantidade = i.valor("qtde");
        v.AliquotaProduto = i.valor(d.AliquotaProduto);
        v.Valor = i.valor(d.Valor);
    }
    d.GravarCst(i.det.Imposto, cst);
    GravarContribuicaoNFCe(d.Campos(i.det.Imposto), v);
    const QString calculoSt = i.texto(d.CalculoSt).trimmed().toUpper();
    if (calculoSt == "PERCENTUAL")
        GravarContribuicaoNFCe(d.CamposSt(i.det.Imposto),
                               {i.valor(d.BaseSt), i.valor(d.AliquotaSt), i.valor(d.ValorSt), 0, 0});
    else if (calculoSt == "EM VALOR")
        GravarContribuicaoNFCe(d.CamposSt(i.det.Imposto),
                               {0, 0, i.valor(d.ValorSt), i.valor("qtde"), i.valor(d.AliquotaProdutoSt)});
    return true;
}

// The values typed on the item win over the computed ones: a blank column leaves the computed.
bool ValoresGravadosNFCe(ItemEmCalculo& i)
{
    nfe::TICMS& c = i.icms();
    const struct
    {
        const char* coluna;
        nfe::Decimal nfe::TICMS::*campo;
    } gravados[] = {{"ValorBCIcms", &nfe::TICMS::vBC},
                    {"ValorIcms", &nfe::TICMS::vICMS},
                    {"ValorBCIcmsST", &nfe::TICMS::vBCST},
                    {"ValorIcmsST", &nfe::TICMS::vICMSST}};
    for (const auto& g : gravados)
        if (i.nota.RegrasNFe ? i.valor(g.coluna) > 0 : !i.vazio(g.coluna))
            c.*g.campo = DecimalImpostoNFCe(i.valor(g.coluna));
    // A Simples Nacional item of CSOSN 202 carries the figures of the document tax computation.
    if (i.nota.RegrasNFe && i.sitTrib().size() == 4 && i.sitTrib().mid(1).contains("202") && !i.servico())
        for (const auto& g : gravados)
            c.*g.campo = DecimalImpostoNFCe(i.valor(g.coluna));
    if (!i.nota.RetidoNaSubstituicao || !c.vBCSTRet.positivo()) {
        c.vBCSTRet = c.vBCST;
        c.vICMSSTRet =
            DecimalImpostoNFCe(CentavosNFCe(AbsolutoNFCe(ExatoNFCe(c.vICMSST) - ExatoNFCe(c.vICMS))));
    }
    // The NF-e counts the ST base of the sales' Regime Normal items whose code has substitution.
    if (!i.nota.RegrasNFe || (i.sitTrib().size() == 3 && !i.nota.EntradaImportacao() && !i.servico() &&
                              CstComSubstituicaoTributaria(i.sitTrib())))
        i.somas.BaseStItens += ValorImpostoNFCe(c.vBCST);
    if (i.somas.AliquotaIcmsReferencia <= 0 && i.valor("icms") > 0)
        i.somas.AliquotaIcmsReferencia = i.valor("icms");
    i.somas.TipoUltimoItem = i.texto("tipo").trimmed();
    return true;
}

// The groups of an item in their order: when each applies and what it does.
struct GrupoImpostoNFCe
{
    const char* Nome;
    bool (*Aplica)(const ItemEmCalculo&);
    bool (*Calcular)(ItemEmCalculo&);
};

bool SempreNFCe(const ItemEmCalculo&)
{
    return true;
}

const GrupoImpostoNFCe GruposImpostoNFCe[] = {
    {"vTotTrib", SempreNFCe, IbptItemNFCe},
    {"plausibilidade", SempreNFCe, PlausibilidadeItemNFCe},
    {"ISSQN", [](const ItemEmCalculo& i) { return i.servico(); }, IssqnItemNFCe},
    {"ICMS", [](const ItemEmCalculo& i) { return !i.servico(); }, IcmsItemNFCe},
    {"IPI", [](const ItemEmCalculo& i) { return i.valor("ipi") > 0 || i.nota.Numero.startsWith("CP"); },
     IpiItemNFCe},
    {"II", SempreNFCe, ImportacaoEntradaNFCe},
    {"PIS", SempreNFCe, [](ItemEmCalculo& i) { return ContribuicaoItemNFCe(i, ContribuicoesNFCe[0]); }},
    {"COFINS", SempreNFCe, [](ItemEmCalculo& i) { return ContribuicaoItemNFCe(i, ContribuicoesNFCe[1]); }},
    {"valores gravados", SempreNFCe, ValoresGravadosNFCe},
};

} // namespace

dfe::Decimal DecimalQuatroCasasNFCe(double valor)
{
    // The four decimals QString::number gives, without its text conversions: the standard
    // conversion rounds an exact half to even and keeps the sign of a zero, so those go the long way.
    const double dobro = valor * 20000;
    const bool meio =
        std::fma(valor, 20000, -dobro) == 0 && std::trunc(dobro) == dobro && std::fmod(dobro, 2) != 0;
    if (valor == 0)
        return dfe::Decimal();
    char texto[48];
    if (std::isfinite(valor) && !meio) {
        const auto [fim, erro] =
            std::to_chars(texto, texto + sizeof texto, valor, std::chars_format::fixed, 4);
        if (erro == std::errc() && fim - texto <= 19) {
            // Digits and the point: the count of ten-thousandths, which a long long holds.
            long long decimos = 0;
            for (const char* c = texto; c != fim; ++c)
                if (*c >= '0' && *c <= '9')
                    decimos = decimos * 10 + (*c - '0');
            return dfe::Decimal::deUnidades(texto[0] == '-' ? -decimos : decimos, 4);
        }
        if (erro == std::errc())
            return dfe::Decimal(std::string_view(texto, size_t(fim - texto)));
    }
    return dfe::Decimal(QString::number(valor, 'f', 4).toStdString());
}

int CodigoCrtNFCe(const QString& crt)
{
    const QString texto = crt.trimmed();
    return texto == QLatin1String("1") ? 1 : texto == QLatin1String("2") ? 2 : 3;
}

dfe::Decimal MargemStDaNotaNFCe(double mva)
{
    return DecimalQuatroCasasNFCe(mva * 100);
}

double ValorQuatroCasasNFCe(const dfe::Decimal& valor)
{
    const std::string texto = valor.formatar(4);
    double numero = 0;
    const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), numero);
    return erro == std::errc() && fim == texto.data() + texto.size()
               ? numero
               : QString::fromStdString(texto).toDouble();
}

ColunasItemNFCe::ColunasItemNFCe(std::initializer_list<std::pair<QString, QString>> textos)
{
    for (const auto& [nome, texto] : textos)
        textos_.insert(nome.toLower(), texto);
}

ColunaItemForaDaLeituraNFCe::ColunaItemForaDaLeituraNFCe(const char* nome)
    : std::runtime_error(std::string("Coluna do item fora da leitura: ") + nome)
{}

ColunasItemNFCe::ColunasItemNFCe(const Dataset& linhas, bool colunasEscolhidas)
    : linhas_(&linhas), colunasEscolhidas_(colunasEscolhidas)
{
    std::vector<QString> nomes;
    nomes.reserve(size_t(linhas.fieldCount()));
    for (int c = 0; c < linhas.fieldCount(); ++c)
        nomes.push_back(linhas.field(c).name());
    // A name repeated in the record: the last column of that name is the one read.
    nomes_.assign(std::move(nomes), CaseFoldedNames::Repeated::Last);
}

const Field* ColunasItemNFCe::campo(const char* nome) const
{
    if (!linhas_)
        return nullptr;
    if (const int indice = nomes_.find(nome); indice >= 0)
        return &linhas_->field(indice);
    if (colunasEscolhidas_)
        throw ColunaItemForaDaLeituraNFCe(nome);
    return nullptr;
}

const QString* ColunasItemNFCe::dado(const char* nome) const
{
    if (textos_.isEmpty())
        return nullptr;
    const auto achado = textos_.constFind(QString::fromLatin1(nome).toLower());
    return achado == textos_.cend() ? nullptr : &achado.value();
}

QString& ColunasItemNFCe::operator[](const QString& nome)
{
    return textos_[nome.toLower()];
}

QString ColunasItemNFCe::texto(const char* nome) const
{
    if (const QString* t = dado(nome))
        return *t;
    const Field* f = campo(nome);
    return f ? f->asString() : QString();
}

bool ColunasItemNFCe::vazio(const char* nome) const
{
    if (const QString* t = dado(nome))
        return TextoEmBranco(*t);
    const Field* f = campo(nome);
    if (!f)
        return true;
    switch (f->type()) {
    case FieldType::Date:
    case FieldType::DateTime:
    case FieldType::Blob:
        return TextoEmBranco(f->asString());
    default:
        // The shown text of any other column is its stored text, or a float's number, never blank.
        return !f->raw() || TextoEmBranco(*f->raw());
    }
}

double ColunasItemNFCe::valor(const char* nome) const
{
    if (const QString* t = dado(nome))
        return NumeroTextoColuna(*t);
    const Field* f = campo(nome);
    if (!f)
        return 0;
    const std::optional<QString>& bruto = f->raw();
    if (!bruto)
        return 0;
    double numero = 0;
    switch (f->type()) {
    case FieldType::Date:
    case FieldType::DateTime:
    case FieldType::Blob:
        break;
    default:
        if (NumeroDiretoColuna(*bruto, f->type() == FieldType::Float, numero))
            return numero;
    }
    return NumeroTextoColuna(f->asString());
}

bool NotaImpostosNFCe::Exterior() const
{
    const QString pais = PaisDestinatario.trimmed().toUpper();
    return !pais.isEmpty() && pais != "BRASIL";
}

bool NotaImpostosNFCe::EntradaImportacao() const
{
    // Asked for every item: the movement's first two letters compared without forming a list.
    return Numero.startsWith(QLatin1String("CP")) || Numero.startsWith(QLatin1String("CC")) ||
           Numero.startsWith(QLatin1String("DF"));
}

namespace {

QString OndeMovimentoNFCe(const DocumentoNFCe& doc)
{
    return " where numero=" + ColocarAspas(doc.Numero) + " and empresa=" + ColocarAspas(doc.Empresa);
}

} // namespace

QString ColunasSomasNotaNFCe(const DocumentoNFCe& doc, const QString& venda, bool semTotal)
{
    const QString onde = OndeMovimentoNFCe(doc);
    const QString itens = semTotal
                              ? QStringLiteral("null")
                              : "(select sum(total) from " + doc.Tabela + "det" + onde + " and tipo<>'R')";
    if (!venda.isEmpty() && doc.Tabela == "venda" && !doc.Empresa.isEmpty() && !doc.Numero.isEmpty())
        return venda + ".frete," + itens + "," + venda + ".descontototal";
    // The movement's own freight: a service order's is on its own header, never on a sale's row.
    return "(select frete from " + doc.Tabela + onde + " limit 1)," + itens + ",(select descontototal from " +
           doc.Tabela + onde + " limit 1)";
}

namespace {

// The shop's options of a build by name, each as ConfigAtiva reads it: its first row.
constexpr const char* OpcoesLojaMontagemNFCe[] = {"usarformulapersonalizadaicm", "nfceenviarcodfornecedor",
                                                  "nfeexibirseriaisitens", "cfopobrigatorionositens"};

// Their names as the list of an `in`, with another one where given.
QString NomesOpcoesLojaNFCe(const char* outra = nullptr)
{
    QStringList nomes;
    for (const char* nome : OpcoesLojaMontagemNFCe)
        nomes << "'" + QString::fromLatin1(nome) + "'";
    if (outra)
        nomes << "'" + QString::fromLatin1(outra) + "'";
    return nomes.join(',');
}

// An option's row: its name (lower case, blanks aside) sets the option it names.
void OpcaoLojaNFCe(OpcoesLojaNFCe& o, const QString& nome, bool ativa)
{
    if (nome == QLatin1String(OpcoesLojaMontagemNFCe[0]))
        o.FormulaPersonalizada = ativa;
    else if (nome == QLatin1String(OpcoesLojaMontagemNFCe[1]))
        o.CodigoFornecedor = ativa;
    else if (nome == QLatin1String(OpcoesLojaMontagemNFCe[2]))
        o.Seriais = ativa;
    else if (nome == QLatin1String(OpcoesLojaMontagemNFCe[3]))
        o.CfopObrigatorio = ativa;
}

} // namespace

QString ColunasOpcoesLojaNFCe(const DocumentoNFCe& doc, const char* outra)
{
    // The options in one subquery, "nome=status" by commas, each by its first row (the one its own
    // lookup would find; a name's later rows left out, so no repeated row pushes another option out
    // of the list), and the defaults' first row in another, its columns apart by a character the
    // texts never hold.
    return "(select group_concat(c.nome,'=',coalesce(c.status,'') separator ',') from cfblob c where c.nome "
           "in (" +
           NomesOpcoesLojaNFCe(outra) +
           ") and not exists(select 1 from cfblob o where o.nome=c.nome and o.recno<c.recno)),(select "
           "concat_ws(char(31),coalesce(atividadenfeipibaseicms,''),coalesce(cstpis,''),coalesce(cstcofins,''"
           ")) "
           "from configgeral limit 1),(select count(*) from nfeconhecimento" +
           OndeMovimentoNFCe(doc) + ")";
}

QStringList ColunasOpcoesLojaJuntadasNFCe(const DocumentoNFCe& doc)
{
    // Each option's row as "nome=status", as the subquery lists them (an option without a row is
    // left out); the defaults as one text, none without their row.
    QStringList opcoes;
    for (size_t i = 0; i < std::size(OpcoesLojaMontagemNFCe); ++i) {
        const QString o = "vop" + QString::number(i);
        opcoes << "concat(" + o + ".nome,'='," + "coalesce(" + o + ".status,''))";
    }
    return {"concat_ws(','," + opcoes.join(',') + ")",
            "if(vger.recno is null,null,concat_ws(char(31),coalesce(vger.atividadenfeipibaseicms,''),"
            "coalesce(vger.cstpis,''),coalesce(vger.cstcofins,'')))",
            "(select count(*) from nfeconhecimento" + OndeMovimentoNFCe(doc) + ")"};
}

QString JuncoesOpcoesLojaNFCe()
{
    // By its index, each option's rows in the order of their ids: the reading's first row has each
    // one's first.
    QString juncoes;
    for (size_t i = 0; i < std::size(OpcoesLojaMontagemNFCe); ++i) {
        const QString o = "vop" + QString::number(i);
        juncoes += " left join cfblob " + o + " on " + o + ".nome='" +
                   QString::fromLatin1(OpcoesLojaMontagemNFCe[i]) + "'";
    }
    return juncoes + " left join configgeral vger on true";
}

void OpcoesLojaDaLinhaNFCe(const std::function<QString(int)>& celula, LeiturasPreparoNFCe& lido,
                           const char* outra, QString* statusOutra)
{
    OpcoesLojaNFCe o;
    if (statusOutra)
        statusOutra->clear();
    // Each option by its name as the server compares it (case and blanks aside); an option without
    // a row is off.
    for (const QString& linha : celula(0).split(',', Qt::SkipEmptyParts)) {
        const qsizetype separador = linha.lastIndexOf('=');
        if (separador < 0)
            continue;
        const QString nome = linha.left(separador).trimmed().toLower();
        if (outra && statusOutra && nome == QLatin1String(outra))
            *statusOutra = linha.mid(separador + 1);
        else
            OpcaoLojaNFCe(o, nome, linha.mid(separador + 1) == "T");
    }
    const QStringList geral = celula(1).split(QChar(31));
    o.AtividadesIpi = geral.value(0);
    o.CstPis = geral.value(1);
    o.CstCofins = geral.value(2);
    lido.Opcoes = std::move(o);
    lido.Referencias = celula(2).toLongLong();
}

std::optional<ResultSet> LeituraComOpcoesLojaNFCe(Connection& rede, const QString& sql)
{
    if (rede.inTransaction())
        return std::nullopt;
    try {
        return rede.queryKept(sql);
    } catch (const SqlError& e) {
        if (!FalhaTabelaAusente(e))
            throw;
    }
    return std::nullopt;
}

OpcoesMontagemNFCe LerOpcoesMontagemNFCe(const QString& empresa, const QHash<QString, QString>* empresaLida,
                                         const OpcoesLojaNFCe* loja)
{
    OpcoesMontagemNFCe o;
    Connection* rede = &QvDbGlobal().Rede;
    // The shop's options, unless the caller has them, in one reading, each by its first row; an
    // option without a row is off.
    OpcoesLojaNFCe lidas;
    if (!loja) {
        Dataset ds;
        if (AbrirSql(ds, rede,
                     "select nome,status from cfblob where nome in (" + NomesOpcoesLojaNFCe() + ")")) {
            QStringList vistas;
            for (ds.first(); !ds.eof(); ds.next()) {
                const QString nome = ds.fieldByName("nome").asString().trimmed().toLower();
                if (vistas.contains(nome))
                    continue;
                vistas << nome;
                OpcaoLojaNFCe(lidas, nome, ds.fieldByName("status").asString() == "T");
            }
        }
        loja = &lidas;
    }
    o.FormulaPersonalizada = loja->FormulaPersonalizada;
    o.CodigoFornecedor = loja->CodigoFornecedor;
    o.Seriais = loja->Seriais;
    o.CfopObrigatorio = loja->CfopObrigatorio;
    // The company's options and codes in another, unless the caller has them.
    if (empresaLida && empresaLida->contains("codigocnae")) {
        const auto ativa = [empresaLida](const char* nome) { return empresaLida->value(nome) == "T"; };
        o.BaseComIpi = ativa("nfebasecalculocomipi");
        o.BaseComFrete = ativa("nfebasecalculocomfrete");
        o.BaseComAcrescimo = ativa("nfebasecalculocomacrescimo");
        o.CalcularRetido = ativa("calcularicmsretido");
        o.SemDestaqueIcms = ativa("nfedestacaricmsnormal");
        o.ImportacaoAlternativa = ativa("nfecalcimportacaoalternativo");
        o.Cnae = empresaLida->value("codigocnae").trimmed();
        o.InscricaoMunicipal = empresaLida->value("inscricaomunicipal").trimmed();
        return o;
    }
    Dataset emp;
    if (AbrirSql(
            emp, rede,
            "select "
            "NfeBaseCalculocomIpi,nfebasecalculocomfrete,nfebasecalculocomacrescimo,CalcularIcmsRetido,"
            "nfedestacaricmsnormal,nfecalcimportacaoalternativo,CodigoCnae,inscricaomunicipal from empresa "
            "where descricao=" +
                ColocarAspas(empresa)) &&
        !emp.isEmpty()) {
        const auto ativa = [&emp](int c) { return emp.field(c).asString() == "T"; };
        o.BaseComIpi = ativa(0);
        o.BaseComFrete = ativa(1);
        o.BaseComAcrescimo = ativa(2);
        o.CalcularRetido = ativa(3);
        o.SemDestaqueIcms = ativa(4);
        o.ImportacaoAlternativa = ativa(5);
        o.Cnae = emp.field(6).asString().trimmed();
        o.InscricaoMunicipal = emp.field(7).asString().trimmed();
    }
    return o;
}

NotaImpostosNFCe LerNotaImpostosNFCe(const DocumentoNFCe& doc)
{
    return LerNotaImpostosNFCe(doc, LerOpcoesMontagemNFCe(doc.Empresa));
}

NotaImpostosNFCe LerNotaImpostosNFCe(const DocumentoNFCe& doc, const OpcoesMontagemNFCe& opcoes,
                                     const LeiturasPreparoNFCe* preparo)
{
    Connection& rede = QvDbGlobal().Rede;
    NotaImpostosNFCe n;
    n.Empresa = doc.Empresa;
    n.Numero = doc.Numero;
    n.Crt = doc.Partes.Crt;
    n.CfopDocumento = doc.Cfop;
    n.PaisDestinatario = doc.Partes.PaisDestinatario;
    n.Entrada = doc.Numero.size() >= 2 && QStringLiteral("CP,DV,EI,CC").contains(doc.Numero.left(2));
    n.DestinatarioComCpf = !SomenteNumeros(doc.Partes.CpfDestinatario).trimmed().isEmpty();
    n.CodigoCidadeEmitente = doc.Partes.CodigoCidadeEmitente;
    n.AcrescimoTotal = TextoParaValor(doc.AcrescimoTotal);
    n.ImportacaoTotal = TextoParaValor(doc.Importacao);
    // The sale's freight, the items' total and the header's discount in one reading.
    if (preparo) {
        n.FreteVenda = preparo->FreteVenda;
        n.TotalItens = preparo->TotalItens;
        n.DescontoTotal = preparo->DescontoTotal;
    } else if (const ResultSet somas = rede.query("select " + ColunasSomasNotaNFCe(doc));
               !somas.rows.empty()) {
        n.FreteVenda = somas.rows[0][0].value_or(QString()).toDouble();
        n.TotalItens = somas.rows[0][1].value_or(QString()).toDouble();
        n.DescontoTotal = somas.rows[0][2].value_or(QString()).toDouble();
    }
    // The header's freight and surcharge are shared over the items as the document's tax
    // computation shares them, so each item's base and the note's agree.
    if (n.FreteVenda != 0 || n.AcrescimoTotal != 0)
        n.PartesCabecalho = PartesCabecalhoDocumento(doc.Tabela + "det", doc.Empresa, doc.Numero,
                                                     n.FreteVenda, n.AcrescimoTotal);
    n.FormulaPersonalizada = opcoes.FormulaPersonalizada;
    n.BaseComIpi = opcoes.BaseComIpi;
    n.BaseComFrete = opcoes.BaseComFrete;
    n.BaseComAcrescimo = opcoes.BaseComAcrescimo;
    n.CalcularRetido = opcoes.CalcularRetido;
    n.SemDestaqueIcms = opcoes.SemDestaqueIcms;
    n.ImportacaoAlternativa = opcoes.ImportacaoAlternativa;
    const QString atividade = doc.Partes.AtividadeDestinatario.trimmed();
    if (preparo && preparo->Opcoes) {
        n.AtividadeNaListaIpi = !atividade.isEmpty() && preparo->Opcoes->AtividadesIpi.contains(atividade);
        n.CstPisPadrao = preparo->Opcoes->CstPis;
        n.CstCofinsPadrao = preparo->Opcoes->CstCofins;
        return n;
    }
    const ResultSet geral =
        rede.query("select atividadenfeipibaseicms,cstpis,cstcofins from configgeral limit 1");
    if (!geral.rows.empty()) {
        const auto celula = [&geral](int c) { return geral.rows[0][c].value_or(QString()); };
        n.AtividadeNaListaIpi = !atividade.isEmpty() && celula(0).contains(atividade);
        n.CstPisPadrao = celula(1);
        n.CstCofinsPadrao = celula(2);
    }
    return n;
}

bool ImpostosItemNFCe(const NotaImpostosNFCe& nota, const ColunasItemNFCe& item,
                      const ProdutoImpostoNFCe& produto, nfe::TDetCollectionItem& det, SomasItensNFCe& somas)
{
    ItemEmCalculo i{nota, item, produto, det, somas};
    for (const GrupoImpostoNFCe& g : GruposImpostoNFCe)
        if (g.Aplica(i) && !g.Calcular(i))
            return false;
    return true;
}

bool ValidarCodigoTributario(double icms, double icmsSt, const QString& tipoNota, const QString& cfop,
                             const QString& codigo, const QString& sitTrib, bool calcularRetido)
{
    Q_UNUSED(codigo);
    const QString primeiro = cfop.trimmed().left(1);
    const auto abortar = [&](const QString& texto) {
        return PerguntaImpostoNFCe(NomeUsuario + ", você está utilizando o código [" + cfop + texto);
    };
    if (!primeiro.isEmpty() && QStringLiteral("123").contains(primeiro) && tipoNota != "0") {
        if (abortar("] que não é utilizado para documentos de saída. A CFOP que começam com 1,2 ou 3 é "
                    "destinado a "
                    "entrada de mercadorias! Deseja abortar o processo?"))
            return false;
    } else if (!primeiro.isEmpty() && QStringLiteral("567").contains(primeiro) && tipoNota != "1") {
        if (abortar("] que não é utilizado para documentos de Entrada. A CFOP que começam com 5,6 ou 7 é "
                    "destinado "
                    "a saída de mercadorias! Deseja abortar o processo?"))
            return false;
    }
    // The question of a CST without ICMS rate is the NF-e's: a consumer note never asks it.
    if (sitTrib.trimmed().size() == 3 && icms > 0 && icmsSt > 0 && calcularRetido && icms > icmsSt &&
        PerguntaImpostoNFCe(
            NomeUsuario + ", o percentual do ICMS está maior que a do ICMS-ST desta forma quando calcular o "
                          "retido ICMS retido o valor será negativo. Deseja abortar o processo?"))
        return false;
    return true;
}
