#include "fiscal/nfe/issuing/totais_nfe.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/documents/impostos_movimento.h"
#include "core/text/conversoes.h"
#include "fiscal/dfe/tabelas_dfe.h"
#include "fiscal/nfce/issuing/impostos_item_nfce.h"
#include "fiscal/nfce/issuing/totais_nfce.h"
#include "fiscal/nfe/issuing/emissao_nfe.h"
#include "fiscal/nfe/model/nfe.h"
#include "fiscal/nfe/model/valor_nota_nfe.h"
#include "platform/sql/dataset.h"

#include <map>

namespace {

double ValorTotaisNFe(const nfe::Decimal& d)
{
    return ValorQuatroCasasNFCe(d);
}

nfe::Decimal DecimalTotaisNFe(double valor)
{
    return nfe::Decimal(QString::number(Arredondar2(valor), 'f', 2).toStdString());
}

bool CompraNFe(const QString& numero)
{
    return numero.size() >= 2 && QStringList{"CP", "CC", "DF"}.contains(numero.left(2));
}

bool ExteriorNFe(const EmissaoNFe& e)
{
    const QString pais = e.Documento.Partes.PaisDestinatario.trimmed().toUpper();
    return !pais.isEmpty() && pais != "BRASIL";
}

// The recipient's activity among those whose ICMS base carries the IPI (an empty activity never is).
bool AtividadeComIpiNFe(const EmissaoNFe& e, const OpcoesTotaisNFe& o)
{
    const QString atividade = e.Documento.Partes.AtividadeDestinatario.trimmed();
    if (atividade.isEmpty())
        return false;
    const QString lista =
        o.AtividadesIpi
            ? *o.AtividadesIpi
            : PrimeiroCampoSql("select atividadenfeipibaseicms from configgeral limit 1", &QvDbGlobal().Rede);
    return lista.contains(atividade);
}

// A complementary note carries the figures typed on the form: the ICMS ones on its first item and
// in the totals, the products' total, the IPI and the freight in the totals; its value is the
// header's total, or the layout's sum when the header has none.
void TotaisComplementoNFe(const EmissaoNFe& e, const CabecalhoNFe& cab, nfe::TNFe& nota)
{
    const ComplementoIcmsNFe& c = e.Complemento;
    if (nota.Det.Count() > 0) {
        auto& icms = nota.Det[0].Imposto.ICMS;
        icms.vBC = DecimalTotaisNFe(c.BaseIcms);
        icms.vICMS = DecimalTotaisNFe(c.ValorIcms);
        icms.vBCST = DecimalTotaisNFe(c.BaseIcmsSt);
        icms.vICMSST = DecimalTotaisNFe(c.ValorIcmsSt);
    }
    nfe::TICMSTot& t = nota.Total.ICMSTot;
    t.vBC = DecimalTotaisNFe(c.BaseIcms);
    t.vICMS = DecimalTotaisNFe(c.ValorIcms);
    t.vProd = DecimalTotaisNFe(c.TotalNota);
    t.vST = DecimalTotaisNFe(c.ValorIcmsSt);
    t.vBCST = DecimalTotaisNFe(c.BaseIcmsSt);
    t.vIPI = DecimalTotaisNFe(c.ValorIpi);
    t.vDesc = nfe::Decimal();
    t.vFrete = DecimalTotaisNFe(c.Frete);
    t.vOutro = DecimalTotaisNFe(TextoParaValor(e.Documento.AcrescimoTotal) +
                                TextoParaValor(e.Documento.Importacao) + ValorTotaisNFe(t.vII));
    t.vNF = cab.Total != 0 ? DecimalTotaisNFe(cab.Total)
                           : t.vProd - t.vDesc + t.vST + t.vFrete + t.vSeg + t.vOutro + t.vII + t.vIPI;
}

// An import's other expenses are its items': each carries, over its own (its surcharges), with
// `impostos` its PIS, its COFINS and its import tax, and its share of `repartido` (the import's
// value, the customs expenses) by its products' value, cut to the cent, the last item taking the
// rest. The note's are their sum as written, so the two never differ.
nfe::Decimal OutrasDespesasImportacaoNFe(nfe::TNFe& nota, bool impostos, double repartido)
{
    std::vector<std::pair<QString, double>> valores;
    for (std::size_t i = 0; i < nota.Det.Count(); ++i)
        valores.emplace_back(QString::number(i), ValorTotaisNFe(nota.Det[i].Prod.vProd));
    const QHash<QString, double> partes =
        repartido > 0 ? PartesPeloValorItens(valores, repartido) : QHash<QString, double>{};
    nfe::Decimal soma;
    for (std::size_t i = 0; i < nota.Det.Count(); ++i) {
        nfe::TDetCollectionItem& det = nota.Det[i];
        const nfe::TImposto& imp = det.Imposto;
        nfe::Decimal outro =
            det.Prod.vOutro.arredondado(2) + DecimalTotaisNFe(partes.value(QString::number(i)));
        if (impostos)
            outro +=
                imp.PIS.vPIS.arredondado(2) + imp.COFINS.vCOFINS.arredondado(2) + imp.II.vII.arredondado(2);
        det.Prod.vOutro = outro;
        soma += outro;
    }
    return soma;
}

// A note's freight no item carries (the movement's freight an alternative import takes) is shared
// over the items by their value, cut to the cent, the last item taking the rest: the note's
// freight is then its items' sum.
void FreteNosItensNFe(nfe::TNFe& nota)
{
    const nfe::Decimal frete = nota.Total.ICMSTot.vFrete;
    if (!frete.positivo() || nota.Det.Count() == 0)
        return;
    std::vector<std::pair<QString, double>> valores;
    for (std::size_t i = 0; i < nota.Det.Count(); ++i) {
        if (nota.Det[i].Prod.vFrete.positivo())
            return;
        valores.emplace_back(QString::number(i), ValorTotaisNFe(nota.Det[i].Prod.vProd));
    }
    const QHash<QString, double> partes = PartesPeloValorItens(valores, ValorTotaisNFe(frete));
    for (std::size_t i = 0; i < nota.Det.Count(); ++i)
        if (const double parte = partes.value(QString::number(i)); parte > 0)
            nota.Det[i].Prod.vFrete = DecimalTotaisNFe(parte);
}

} // namespace

namespace {

constexpr const char* ColunasCabecalhoNFeLidas[] = {
    "data",      "total",         "frete",       "useraltbasereg", "ValorBCIcms",
    "ValorIcms", "ValorBCIcmsST", "ValorIcmsST", "descontototal",  "observacao",
    "placa",     "servbaseinss",  "servinss",    "servpis",        "servcofins",
    "servir",    "servcsll",      "vfcpufdest",  "vicmsufdest",    "vicmsufremet"};

} // namespace

QString ColunasCabecalhoNFe(const QString& tabela, const QString& prefixo)
{
    QStringList colunas;
    for (const char* coluna : ColunasCabecalhoNFeLidas)
        colunas << tabela + "." + QString::fromLatin1(coluna) + " as " + prefixo +
                       QString::fromLatin1(coluna);
    return colunas.join(',');
}

CabecalhoNFe CabecalhoNFeDaLinha(Dataset& ds, const QString& prefixo)
{
    CabecalhoNFe c;
    const auto campo = [&ds, &prefixo](const char* nome) -> const Field& {
        return ds.fieldByName(prefixo + QString::fromLatin1(nome));
    };
    const auto v = [&campo](const char* nome) { return campo(nome).asFloat(); };
    c.Existe = true;
    c.Data = campo("data").asDate();
    c.Total = v("total");
    c.Frete = v("frete");
    c.IcmsDigitado = campo("useraltbasereg").asString().trimmed().toUpper() == "S";
    c.BaseIcms = v("ValorBCIcms");
    c.Icms = v("ValorIcms");
    c.BaseIcmsSt = v("ValorBCIcmsST");
    c.IcmsSt = v("ValorIcmsST");
    c.ServBaseInss = v("servbaseinss");
    c.ServInss = v("servinss");
    c.ServPis = v("servpis");
    c.ServCofins = v("servcofins");
    c.ServIr = v("servir");
    c.ServCsll = v("servcsll");
    c.FcpUfDest = v("vfcpufdest");
    c.IcmsUfDest = v("vicmsufdest");
    c.IcmsUfRemet = v("vicmsufremet");
    c.Totais = {.Total = c.Total,
                .Desconto = v("descontototal"),
                .Frete = c.Frete,
                .BaseIcms = c.BaseIcms,
                .Icms = c.Icms,
                .BaseIcmsSt = c.BaseIcmsSt,
                .IcmsSt = c.IcmsSt,
                .Observacao = TextoCampo(ds, prefixo + "observacao"),
                .Placa = TextoCampo(ds, prefixo + "placa")};
    return c;
}

CabecalhoNFe LerCabecalhoNFe(const EmissaoNFe& e, bool comIss)
{
    const DocumentoNFCe& doc = e.Documento;
    Dataset ds;
    // Without an item of ISS no service bears the withheld income tax: its base is not summed.
    const QString baseIrrf =
        comIss ? "(select coalesce(sum(d.total),0) from " + doc.Tabela +
                     "det d where d.empresa=" + ColocarAspas(doc.Empresa) +
                     " and d.numero=" + ColocarAspas(doc.Numero) +
                     " and d.tipo<>'R' and d.iss>0 and exists(select 1 from estoque e where "
                     "e.codigo=d.codigo and e.empresa=d.empresa and e.irrf>0))"
               : QStringLiteral("0");
    if (!AbrirSql(ds, &QvDbGlobal().Rede,
                  "select " + ColunasCabecalhoNFe(QStringLiteral("h"), {}) + "," + baseIrrf +
                      " as baseirrf from " + doc.Tabela + " h where h.empresa=" + ColocarAspas(doc.Empresa) +
                      " and h.numero=" + ColocarAspas(doc.Numero)) ||
        ds.isEmpty())
        return {};
    CabecalhoNFe c = CabecalhoNFeDaLinha(ds, {});
    c.BaseIrrf = ds.fieldByName("baseirrf").asFloat();
    return c;
}

SomasIcmsNFe SomarIcmsNFe(const nfe::TNFe& nota, bool simplesNacional)
{
    SomasIcmsNFe s;
    // A Simples Nacional note stands on its credit until a CSOSN 202 or 900 item carries ICMS.
    s.CreditoSimples = simplesNacional;
    // What each code says, worked out once for the note: its items share a few codes.
    struct Classe
    {
        QString codigo;
        bool soma = false, substituicao = false;
    };
    std::map<int, Classe> classes;
    for (std::size_t i = 0; i < nota.Det.Count(); ++i) {
        const nfe::TDetCollectionItem& det = nota.Det[i];
        // A service carries no ICMS.
        if (!det.Imposto.ISSQN.cListServ.empty())
            continue;
        const nfe::TICMS& c = det.Imposto.ICMS;
        const int chave = simplesNacional ? int(c.CSOSN) : int(c.CST);
        auto achada = classes.find(chave);
        if (achada == classes.end()) {
            Classe k;
            k.codigo = simplesNacional ? CSOSNIcmsToStr(c.CSOSN) : CSTICMSToStr(c.CST);
            // The origin digit in front, as the item's situation is kept: the classes tell the
            // two families by their size.
            const QString situacao = "0" + k.codigo;
            k.soma = CstSomaIcmsTotal(situacao);
            k.substituicao = CstComSubstituicaoTributaria(situacao);
            achada = classes.emplace(chave, std::move(k)).first;
        }
        const QString& codigo = achada->second.codigo;
        if (achada->second.soma) {
            s.BaseIcms += ValorTotaisNFe(c.vBC);
            s.Icms += ValorTotaisNFe(c.vICMS);
        }
        if (achada->second.substituicao) {
            (simplesNacional ? s.BaseStSimples : s.BaseSt) += ValorTotaisNFe(c.vBCST);
            s.St += ValorTotaisNFe(c.vICMSST);
        }
        if (!simplesNacional)
            continue;
        if (codigo == "202" || codigo == "900")
            s.CreditoSimples = false;
        else if ((codigo == "101" || codigo == "201" || codigo == "203") && c.vCredICMSSN.positivo())
            s.CreditoSimples = true;
        if (codigo.contains("202")) {
            s.BaseSt202 += ValorTotaisNFe(c.vBCST);
            s.St202 += ValorTotaisNFe(c.vICMSST);
        }
    }
    return s;
}

OpcoesTotaisNFe LerOpcoesTotaisNFe(const SomasItensNFCe& somas, const QString& empresa)
{
    const auto ativa = [&](const char* nome) { return OpcaoEmpresaNFCe(somas, nome, empresa); };
    return {.Simples = ativa("empresasimplesnacional"),
            .SemDestaqueIcms = ativa("nfedestacaricmsnormal"),
            .BaseComIpi = ativa("NfeBaseCalculocomIpi"),
            .CalcularRetido = ativa("CalcularIcmsRetido"),
            .ImportacaoAlternativa = ativa("nfecalcimportacaoalternativo"),
            .AtividadesIpi = std::nullopt};
}

void TotaisNFe(const EmissaoNFe& e, const SomasItensNFCe& somas, const TotaisImpostos& impostos,
               const CabecalhoNFe& cab, const OpcoesTotaisNFe& o, nfe::TNFe& nota)
{
    const DocumentoNFCe& doc = e.Documento;
    nfe::TICMSTot& t = nota.Total.ICMSTot;
    const bool compra = CompraNFe(doc.Numero);
    const bool exterior = ExteriorNFe(e);
    SomasIcmsNFe s = SomarIcmsNFe(nota, doc.Partes.Crt.trimmed() == "1");

    // The own ICMS: a Simples Nacional note with CSOSN 202 items carries none; the company may
    // leave it out; a sale takes the document computation's unless its base carries the IPI.
    double baseDocumento = impostos.TotalBaseIcms, icmsDocumento = impostos.TotalIcms;
    if (s.St202 > 0 && o.Simples) {
        baseDocumento = icmsDocumento = 0;
        s.BaseIcms = s.Icms = 0;
    }
    double vBC = s.BaseIcms, vICMS = s.Icms;
    if (o.SemDestaqueIcms) {
        vBC = vICMS = 0;
    } else if (icmsDocumento > 0 && !compra) {
        const bool semCpf = SomenteNumeros(doc.Partes.CpfDestinatario).trimmed().isEmpty();
        if ((!o.BaseComIpi && semCpf) || !AtividadeComIpiNFe(e, o)) {
            vBC = baseDocumento;
            vICMS = icmsDocumento;
        }
    }

    // The ICMS-ST: abroad the items' own, a Simples Nacional note computing the retained ICMS its
    // CSOSN 202 items', else the document computation's (summed from the items on a Simples note).
    double vBCST = 0, vST = 0;
    if (impostos.TotalIcmsSt > 0) {
        if (exterior) {
            vST = s.St;
            vBCST = s.BaseSt;
        } else if (o.CalcularRetido && o.Simples && s.St202 > 0) {
            vST = s.St202;
            vBCST = s.BaseSt202;
        } else if (doc.Partes.Crt.trimmed() == "1") {
            // A Simples Nacional note's items carry the ST their rows hold (each to the cent, or as
            // typed): the note's is their sum, never a cent apart from them.
            vST = s.St;
            vBCST = s.BaseStSimples;
        } else {
            vST = impostos.TotalIcmsSt;
            vBCST = impostos.TotalBaseIcmsSt;
        }
    }
    // A Simples Nacional issuer's credit is no ICMS of the note.
    if (s.CreditoSimples && doc.Partes.Crt.trimmed() == "1")
        vBC = vICMS = 0;
    t.vBC = DecimalTotaisNFe(vBC);
    t.vICMS = DecimalTotaisNFe(vICMS);
    t.vBCST = DecimalTotaisNFe(vBCST);
    t.vST = DecimalTotaisNFe(vST);

    double ipiDevolvido = 0;
    for (std::size_t i = 0; i < nota.Det.Count(); ++i)
        ipiDevolvido += ValorTotaisNFe(nota.Det[i].vIPIDevol);
    t.vIPIDevol = DecimalTotaisNFe(ipiDevolvido);

    // A purchase: an import adds its taxes to the other expenses and its value is the layout's
    // sum; otherwise the other expenses are the surcharges.
    const double acrescimo = TextoParaValor(doc.AcrescimoTotal);
    const double importacao = TextoParaValor(doc.Importacao);
    // An import's value is the purchase's own sum or its header's (the authority does not add up an
    // import's value); any other note's is its parts'.
    bool valorDaImportacao = false;
    if (compra) {
        if (importacao > 0) {
            valorDaImportacao = true;
            t.vOutro = OutrasDespesasImportacaoNFe(nota, true, importacao);
            t.vNF = DecimalTotaisNFe(TextoParaValor(doc.FreteValor) + ValorTotaisNFe(t.vProd) +
                                     ValorTotaisNFe(t.vOutro) + ValorTotaisNFe(t.vIPI) + vST);
        } else {
            t.vOutro = DecimalTotaisNFe(acrescimo + somas.Acrescimos);
        }
    }

    // The alternative import computation: the document's ICMS figures, the header's total and the
    // import's taxes and customs in the other expenses, over a purchase's own sums above.
    if (QStringList{"2", "F", "8"}.contains(somas.TipoUltimoItem) && exterior && o.ImportacaoAlternativa) {
        valorDaImportacao = true;
        t.vBC = DecimalTotaisNFe(impostos.TotalBaseIcms);
        t.vICMS = DecimalTotaisNFe(impostos.TotalIcms);
        t.vNF = DecimalTotaisNFe(cab.Total);
        // Over what the purchase's own import put on its items already.
        const bool jaNosItens = compra && importacao > 0;
        t.vOutro =
            OutrasDespesasImportacaoNFe(nota, !jaNosItens, (jaNosItens ? 0 : importacao) + somas.Aduaneiras);
        if (impostos.TotalIcmsSt > 0) {
            t.vST = DecimalTotaisNFe(impostos.TotalIcmsSt);
            t.vBCST = DecimalTotaisNFe(impostos.TotalBaseIcmsSt);
        }
    }

    // The services: the items' ISSQN summed, each deduction, discount and the retention apart, due
    // on the movement's date (the emission's day without a header).
    if (somas.Servicos > 0) {
        nfe::TISSQNtot& iss = nota.Total.ISSQNtot;
        double base = 0, deducao = 0, outro = 0, incondicionado = 0, condicionado = 0, retido = 0;
        for (std::size_t i = 0; i < nota.Det.Count(); ++i) {
            const nfe::TISSQN& q = nota.Det[i].Imposto.ISSQN;
            base += ValorTotaisNFe(q.vBC);
            deducao += ValorTotaisNFe(q.vDeducao);
            outro += ValorTotaisNFe(q.vOutro);
            incondicionado += ValorTotaisNFe(q.vDescIncond);
            condicionado += ValorTotaisNFe(q.vDescCond);
            retido += ValorTotaisNFe(q.vISSRet);
        }
        iss.vServ = DecimalTotaisNFe(somas.Servicos);
        iss.vBC = DecimalTotaisNFe(base);
        iss.vISS = DecimalTotaisNFe(somas.Iss);
        iss.vDeducao = DecimalTotaisNFe(deducao);
        iss.vOutro = DecimalTotaisNFe(outro);
        iss.vDescIncond = DecimalTotaisNFe(incondicionado);
        iss.vDescCond = DecimalTotaisNFe(condicionado);
        iss.vISSRet = DecimalTotaisNFe(retido);
        iss.dCompet = nota.Ide.dEmi;
        iss.dCompet.hora = iss.dCompet.minuto = iss.dCompet.segundo = 0;
        if (cab.Data.isValid()) {
            iss.dCompet = {};
            iss.dCompet.ano = cab.Data.year();
            iss.dCompet.mes = cab.Data.month();
            iss.dCompet.dia = cab.Data.day();
        }
    }
    // The income tax withheld on services is reckoned on the services of the products subject to it.
    if (cab.BaseIrrf > 0)
        nota.Total.retTrib.vBCIRRF = DecimalTotaisNFe(cab.BaseIrrf);

    // The figures the user typed on the header win, each above 0.
    if (cab.IcmsDigitado) {
        const struct
        {
            double valor;
            nfe::Decimal& campo;
        } digitados[] = {
            {cab.BaseIcms, t.vBC}, {cab.Icms, t.vICMS}, {cab.BaseIcmsSt, t.vBCST}, {cab.IcmsSt, t.vST}};
        for (const auto& d : digitados)
            if (d.valor > 0)
                d.campo = DecimalTotaisNFe(d.valor);
    }

    // The complementary note carries the figures typed on its form as they stand.
    if (e.Finalidade != FinalidadeNFe::Complementar)
        FreteNosItensNFe(nota);
    TotaisComoItensEscritosNFCe(nota);
    if (e.Finalidade == FinalidadeNFe::Complementar)
        TotaisComplementoNFe(e, cab, nota);
    else if (!valorDaImportacao)
        t.vNF = nfe::ValorPelasParcelasNFe(nota);
}
