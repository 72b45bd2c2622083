/*
 * Writes a TCFe as XML text through a TGerador and gathers an alert for content that breaks a
 * layout rule. TCFeW::GerarXML resets the Gerador, opens the root and calls the section methods in
 * the order the elements must appear; each appends to the same Gerador, so that call order is the
 * document's order. whole() separates the full document from the input data alone, and the
 * versaoDadosEnt of the document decides which fields its layout has. Fields go through campo, and
 * amounts through decimal, each with a Regra that carries the id, tag, type, sizes and
 * description. An alert does not stop the writing.
 */
#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/sat/document/cfe_xml.h"

#include <cmath>

namespace cfe {

namespace {

QString TxCFe(const char* texto)
{
    // The literals hold accented letters as UTF-8, so they must be decoded as such; read as
    // Latin-1, each accented letter would turn into two characters.
    return QString::fromUtf8(texto);
}

// The one place where a description text of the layout becomes a QString.
struct Regra
{
    // The texts are borrowed, not owned. A rule whose id is built at run time needs the string
    // behind it to live until the field is written, which is why the callers keep std::string
    // variables for them.
    const char* id;
    const char* tag;
    // The type also fixes how many decimals an amount gets, because decimal derives them from it.
    TpcnTipoCampo tipo;
    int minimo, maximo, ocorrencias;
    const char* descricao;
};

bool algumPositivo(std::initializer_list<Currency> valores)
{
    // Zero and negative amounts do not count. Optional groups are opened on this test, so a group
    // whose amounts are all zero is left out.
    for (const Currency& v : valores)
        if (v.positivo())
            return true;
    return false;
}

} // namespace

QString TextoDecimal(const Currency& valor, int casas)
{
    return QString::fromStdString(valor.formatar(casas));
}

// The document is held by reference and must outlive the writer. Writing also changes it:
// GerarProd sets the rule of each item, and GerarAssinatura sets the URI of the signature.
TCFeW::TCFeW(TCFe& cfe) : CFe(cfe)
{
    Gerador.GruposForaDoCaminho = QStringLiteral("|?xml version|CFe xmlns|infCFe versao|obsCont|obsFisco|");
}

namespace {

// Writes one field under its rule: decimals go as their exact text, so no binary fraction
// decides a rounding.
void campo(TGerador& g, const Regra& r, const QVariant& valor)
{
    g.wCampo(r.tipo, TxCFe(r.id), TxCFe(r.tag), qint16(r.minimo), qint16(r.maximo), qint16(r.ocorrencias),
             valor, TxCFe(r.descricao));
}

void decimal(TGerador& g, const Regra& r, const Currency& valor)
{
    // The amount becomes text here with the decimals of the rule's type, so the type in a rule
    // decides both the check and the rounding. Changing ctDec2 to ctDec3 in a rule changes the
    // written value.
    campo(g, r, TextoDecimal(valor, CasasDecimais(r.tipo)));
}

QDateTime soData(const DataHoraCFe& d)
{
    // A QVariant carries a full date and time, so the half that the field does not show is filled
    // with a fixed value: midnight here, DataZero() in soHora.
    return QDateTime(d.dEmi(), QTime(0, 0));
}

QDateTime soHora(const DataHoraCFe& d)
{
    return QDateTime(DataZero(), d.hEmi());
}

QString versao(const Currency& v)
{
    // Version attributes carry two decimals, so 0.1 is written as 0.10.
    return TextoDecimal(v, 2);
}

// The quantity and the unit price are held as binary reals: the price 2.675 is held as
// 2.67499999..., whose cent rounded as it stands would be 2.67. Ten decimals of the real are the
// value that was typed, and that value is rounded half up to the places of the field.
Currency ValorDoReal(double valor)
{
    // Infinity and NaN have no decimal form and become zero. For 2.675 the text made below is
    // "2.6750000000", which is read back as the exact decimal 2.675; the rounding to the field's
    // places follows later, in decimal.
    if (!std::isfinite(valor))
        return {};
    return Currency::ler(QString::number(valor, 'f', 10).toStdString()).value_or(Currency());
}

} // namespace

bool TCFeW::GerarXML(bool ApenasDadosEntrada)
{
    // This must be set before any section runs, because the sections ask whole() which fields to
    // write.
    apenasDadosEntrada_ = ApenasDadosEntrada;
    // Text and alerts of an earlier call are dropped, so the same writer can be used again and the
    // result reflects this call alone. The line break is cleared too.
    Gerador.ArquivoFormatoXML.clear();
    Gerador.ArquivoFormatoTXT.clear();
    Gerador.ListaDeAlertas.clear();
    Gerador.Opcoes.QuebraLinha.clear();

    Gerador.wGrupo(QStringLiteral("CFe"));
    // This call opens infCFe and leaves it open; the closing tag is written below, after the last
    // section. A new section belongs between the two.
    GerarInfCFe();
    GerarIde();
    GerarEmit();
    GerarDest();
    GerarEntrega();
    GerarDet();
    GerarTotal();
    GerarPgto();
    GerarInfAdic();
    // From kVersao008 the obsFisco entries are a group of their own after infAdic. GerarInfAdic
    // writes the older form up to kVersao007 from its own list, so the two conditions must stay
    // complementary or the entries would appear twice or not at all.
    if (whole() && CFe.infCFe.versaoDadosEnt >= kVersao008)
        GerarObsFisco(CFe.obsFisco, QStringLiteral("ZA01"), QStringLiteral("ZA02"), QStringLiteral("ZA03"));
    Gerador.wGrupo(QStringLiteral("/infCFe"));
    // The signature goes after the closed infCFe and before the root is closed, as a sibling of
    // the information group.
    GerarAssinatura();
    Gerador.wGrupo(QStringLiteral("/CFe"));
    // False means that there are alerts, not that the text is missing: the document has been
    // written to its end in either case.
    return Gerador.ListaDeAlertas.isEmpty();
}

void TCFeW::GerarInfCFe()
{
    const auto atributo = [](const char* nome, const QString& valor) {
        // Each attribute brings its own leading blank, so they can be appended to the tag name one
        // after another. The value is escaped, which keeps a quote in it from ending the attribute
        // early.
        return QLatin1Char(' ') + TxCFe(nome) + QStringLiteral("=\"") + EscaparXml(valor) + QLatin1Char('"');
    };
    // Input data gets versaoDadosEnt alone. The full document puts versao before it, and versaoSB
    // and Id after it. versaoSB is filled with zeros to six digits, so 10100 becomes 010100.
    QString abertura = QStringLiteral("infCFe");
    if (whole())
        abertura += atributo("versao", versao(CFe.infCFe.versao));
    abertura += atributo("versaoDadosEnt", versao(CFe.infCFe.versaoDadosEnt));
    if (whole()) {
        abertura += atributo("versaoSB", InteiroComZeros(CFe.infCFe.versaoSB, 6));
        abertura += atributo("Id", CFe.infCFe.ID);
    }
    Gerador.wGrupo(abertura);
}

void TCFeW::GerarIde()
{
    TGerador& g = Gerador;
    const Tide& ide = CFe.ide;
    g.wGrupo(QStringLiteral("ide"), QStringLiteral("B01"));
    // These fields belong to the full document; the input data carries just the software house's
    // CNPJ, signAC and the cash register number from this group.
    if (whole()) {
        campo(g, {"B02", "cUF", ctInteiro, 2, 2, 0, "Código IBGE da UF"}, ide.cUF);
        // The size rule accepts any number of two digits, so the code is checked against the known
        // states separately. The field has been written by then; the check just adds an alert.
        if (!ValidarCodigoUF(ide.cUF))
            g.wAlerta(QStringLiteral("B02"), QStringLiteral("cUF"), TxCFe("Código IBGE da UF"),
                      TxCFe("Conteúdo inválido"));
        campo(g, {"B03", "cNF", ctInteiro, 6, 6, 0, "Código do Documento Fiscal"}, ide.cNF);
        campo(g, {"B04", "mod", ctInteiro, 2, 2, 0, "Modelo do Documento Fiscal"}, ide.mod);
        campo(g, {"B05", "nserieSAT", ctInteiro, 9, 9, 0, "Série do Documento Fiscal"}, ide.nserieSAT);
        campo(g, {"B06", "nCFe", ctInteiro, 6, 6, 0, "Número do Cupom Fiscal Eletronico"}, ide.nCFe);
        // The date and the time are two fields fed by the one Emissao value, each with its own
        // half.
        campo(g, {"B07", "dEmi", ctDataCompacta, 8, 8, 0, "Data de emissão"}, soData(ide.Emissao));
        campo(g, {"B08", "hEmi", ctHoraCompacta, 6, 6, 0, "Hora de emissão"}, soHora(ide.Emissao));
        campo(g, {"B09", "cDV", ctInteiro, 1, 1, 0, "Digito Verificador"}, ide.cDV);
        campo(g, {"B10", "tpAmb", ctTexto, 1, 1, 0, "Identificação do Ambiente"}, TpAmbToStr(ide.tpAmb));
    }
    g.wCampoCNPJCPF(QStringLiteral("B11"), QStringLiteral("B11"), ide.CNPJ, 1, true);
    campo(g, {"B12", "signAC", ctTexto, 1, 344, 1, "Assinatura do Aplicativo Comercial"}, ide.signAC);
    if (whole())
        campo(g, {"B13", "assinaturaQRCODE", ctTexto, 344, 344, 0, "Assinatura Digital para uso em QRCODE"},
              ide.assinaturaQRCODE);
    campo(g, {"B14", "numeroCaixa", ctInteiro, 3, 3, 1, "Número do Caixa ao qual o SAT está conectado"},
          ide.numeroCaixa);
    g.wGrupo(QStringLiteral("/ide"));
}

void TCFeW::GerarEmit()
{
    TGerador& g = Gerador;
    const TEmit& Emit = CFe.Emit;
    g.wGrupo(QStringLiteral("emit"), QStringLiteral("C01"));
    g.wCampoCNPJCPF(QStringLiteral("C02"), QStringLiteral("C02"), Emit.CNPJ, 1, true);
    // The name and address of the issuer go into the full document only. The CNPJ above and the
    // registrations below are part of both forms.
    if (whole()) {
        campo(g, {"C03", "xNome", ctTexto, 1, 60, 0, "Razão social ou Nome"}, Emit.xNome);
        campo(g, {"C04", "xFant", ctTexto, 1, 60, 0, "Razão social ou Nome"}, Emit.xFant);
        const TenderEmit& e = Emit.enderEmit;
        g.wGrupo(QStringLiteral("enderEmit"), QStringLiteral("C05"));
        campo(g, {"C06", "xLgr", ctTexto, 2, 60, 0, "Logradouro"}, e.xLgr);
        // The number may be adjusted before it is written, as the AjustarTagNro option says; the
        // stored value stays as it is. GerarEntrega treats its own number in the same way.
        campo(g, {"C07", "nro", ctTexto, 1, 60, 0, "Número do Logradouro"},
              ExecutarAjusteTagNro(Opcoes.AjustarTagNro, e.nro));
        campo(g, {"C08", "xCpl", ctTexto, 1, 60, 0, "Complemento"}, e.xCpl);
        campo(g, {"C09", "xBairro", ctTexto, 2, 60, 0, "Bairro"}, e.xBairro);
        campo(g, {"C10", "xMun", ctTexto, 2, 60, 0, "Nome do município"}, e.xMun);
        campo(g, {"C11", "CEP", ctInteiro, 8, 8, 0, "CEP"}, e.CEP);
        g.wGrupo(QStringLiteral("/enderEmit"));
    }
    // The size check sees the registration filled with blanks to twelve, so only an empty or an
    // over-long one is flagged; the value itself is written trimmed.
    const QString ie = SomenteNumeros(Emit.IE).trimmed();
    campo(g, {"C12", "IE", ctTexto, ie.isEmpty() ? 2 : 0, 14, 1, "Inscrição Estadual"}, ie);
    // The municipal registration decides two fields: without it, neither IM nor the special ISSQN
    // regime is written, even when a regime is set.
    const bool temIM = !Emit.IM.trimmed().isEmpty();
    if (temIM)
        campo(g, {"C13", "IM", ctTexto, 1, 15, 1, "Inscrição Municipal"}, Emit.IM);
    if (whole())
        campo(g, {"C14", "cRegTrib", ctInteiro, 1, 1, 1, "Código de Regime Tributário"},
              RegTribToStr(Emit.cRegTrib));
    if (temIM && Emit.cRegTribISSQN != RTISSNenhum)
        campo(g, {"C15", "cRegTribISSQN", ctInteiro, 1, 1, 1, "Regime Especial de Tributação do ISSQN"},
              RegTribISSQNToStr(Emit.cRegTribISSQN));
    campo(g,
          {"C16", "indRatISSQN", ctTexto, 1, 1, 1,
           "Indicador de rateio do Desconto sobre subtotal entre itens sujeitos à tributação pelo ISSQN."},
          indRatISSQNToStr(Emit.indRatISSQN));
    g.wGrupo(QStringLiteral("/emit"));
}

void TCFeW::GerarDest()
{
    TGerador& g = Gerador;
    // The group is opened without a condition, so a sale with no identified buyer still has a dest
    // element. GerarEntrega differs: it leaves its group out when there is no address.
    g.wGrupo(QStringLiteral("dest"), QStringLiteral("E01"));
    g.wCampoCNPJCPF(QStringLiteral("E02"), QStringLiteral("E03"), CFe.dest.CNPJCPF, 0, true);
    campo(g, {"E04", "xNome", ctTexto, 1, 60, 0, "Razão social ou Nome"}, CFe.dest.xNome);
    g.wGrupo(QStringLiteral("/dest"));
}

void TCFeW::GerarEntrega()
{
    const TEntrega& e = CFe.entrega;
    // The test comes before the opening tag, since several fields of the group have an occurrence
    // of 1 and an empty address would otherwise reach those rules.
    if (e.vazia())
        return;
    TGerador& g = Gerador;
    g.wGrupo(QStringLiteral("entrega"), QStringLiteral("G01"));
    campo(g, {"G02", "xLgr", ctTexto, 2, 60, 1, "Logradouro"}, e.xLgr);
    campo(g, {"G03", "nro", ctTexto, 1, 60, 1, "Número do Logradouro"},
          ExecutarAjusteTagNro(Opcoes.AjustarTagNro, e.nro));
    campo(g, {"G04", "xCpl", ctTexto, 1, 60, 0, "Complemento"}, e.xCpl);
    campo(g, {"G05", "xBairro", ctTexto, 1, 60, 1, "Bairro"}, e.xBairro);
    campo(g, {"G06", "xMun", ctTexto, 2, 60, 1, "Nome do município"}, e.xMun);
    campo(g, {"G07", "UF", ctTexto, 2, 2, 1, "Sigla da UF"}, e.UF);
    // Two letters satisfy the size rule, so the abbreviation itself is checked here, as the
    // numeric state code is in GerarIde.
    if (!ValidarUF(e.UF))
        g.wAlerta(QStringLiteral("G07"), QStringLiteral("UF"), TxCFe("Sigla da UF"),
                  TxCFe("Conteúdo inválido"));
    g.wGrupo(QStringLiteral("/entrega"));
}

void TCFeW::GerarDet()
{
    TGerador& g = Gerador;
    // The items are taken by non-const reference because GerarProd updates indRegra in them. They
    // are written in list order with the nItem each one holds; nothing is renumbered here.
    for (TDetCollectionItem& item : CFe.det) {
        g.wGrupo(QStringLiteral("det nItem=\"%1\"").arg(item.nItem), QStringLiteral("H01"));
        GerarProd(item);
        GerarImposto(item);
        campo(g, {"V01", "infAdProd", ctTexto, 1, 500, 0, "Informações adicionais do Produto"},
              item.infAdProd);
        g.wGrupo(QStringLiteral("/det"));
    }
    // Five hundred items pass, and from 501 on a single alert is added. The surplus items have
    // already been written; they are not cut off.
    if (CFe.det.Count() > 500)
        g.wAlerta(QStringLiteral("H02"), QStringLiteral("nItem"), TxCFe("Numero do item"),
                  TxCFe("Número de ocorrências maior que o máximo permitido - Máximo ") +
                      QStringLiteral("500"));
}

void TCFeW::GerarProd(TDetCollectionItem& item)
{
    TGerador& g = Gerador;
    TProd& p = item.prod;
    const Currency& v = CFe.infCFe.versaoDadosEnt;
    const bool desde010 = v >= kVersao010;
    // The flag is the source and indRegra is overwritten from it on every call, so setting
    // indRegra alone has no effect on the text. TCFeR::LerXml sets the flag from the rule it
    // reads.
    p.indRegra = p.regraTruncamento ? irgT : irgA;

    g.wGrupo(QStringLiteral("prod"), QStringLiteral("I01"));
    campo(g, {"I02", "cProd", ctTexto, 1, 60, 1, "Código do produto ou serviço"}, p.cProd);
    // From kVersao010 the barcode has an occurrence of 1, and an item without one says so in
    // words. "SEM GTIN" has eight characters, which just meets the minimum size of the rule below.
    // In older layouts the empty code is passed on as it is.
    const QString cEAN = desde010 && p.cEAN.trimmed().isEmpty() ? QStringLiteral("SEM GTIN") : p.cEAN;
    campo(g, {"I03", "cEAN", ctTexto, 8, 14, desde010 ? 1 : 0, "Código de Barra do Item"}, cEAN);
    campo(g, {"I04", "xProd", ctTexto, 1, 120, 1, "Descrição do Produto ou Serviço"}, p.xProd);
    campo(g, {"I05", "NCM", ctTexto, 2, 8, desde010 ? 1 : 0, "Código NCM"}, p.NCM);
    if (v >= kVersao008)
        campo(g, {"I05w", "CEST", ctTexto, 7, 7, 0, "Código Identificador da Substitução Tributária"},
              p.CEST);
    // Only the digits go out, so a code typed as "5.102" is written as 5102 and meets the size of
    // four.
    campo(g, {"I06", "CFOP", ctDigitos, 4, 4, 1, "CFOP"}, SomenteNumeros(p.CFOP));
    campo(g, {"I07", "uCom", ctTexto, 1, 6, 1, "Unidade Comercial"}, p.uCom);
    decimal(g, {"I08", "qCom", ctDec4, 5, 15, 1, "Quantidade Comercial"}, ValorDoReal(p.qCom));
    // The truncation flag sets the precision of the unit price: three decimals with it, two
    // without. A price of 1.999 is written as 1.999 under truncation and as 2.00 otherwise.
    decimal(g,
            {"I09", "vUnCom", p.regraTruncamento ? ctDec3 : ctDec2, 3, 15, 1,
             "Valor Unitário de Comercialização"},
            ValorDoReal(p.vUnCom));
    // The gross value is written in the full document alone, as are the net value and the shares
    // of discount and surcharge below. In the input data the item carries quantity, unit price,
    // discount and other expenses.
    if (whole())
        decimal(g, {"I10", "vProd", ctDec2, 3, 15, 1, "Valor Total Bruto dos Produtos ou Serviços"}, p.vProd);
    campo(g, {"I11", "indRegra", ctTexto, 1, 1, 1, ""}, indRegraToStr(p.indRegra));
    decimal(g, {"I12", "vDesc", ctDec2, 3, 15, 0, "Valor do desconto"}, p.vDesc);
    decimal(g, {"I13", "vOutro", ctDec2, 3, 15, 0, "Outras Despesas Acessórias"}, p.vOutro);
    if (whole()) {
        decimal(g, {"I14", "vItem", ctDec2, 3, 15, 1, "Valor líquido do Item"}, p.vItem);
        decimal(g, {"I15", "vRatDesc", ctDec2, 3, 15, 0, "Rateio do desconto sobre subtotal"}, p.vRatDesc);
        decimal(g, {"I16", "vRatAcr", ctDec2, 3, 15, 0, "Rateio do acréscimo sobre subtotal"}, p.vRatAcr);
    }
    for (const TobsFiscoDetCollectionItem& o : p.obsFiscoDet) {
        // The field name goes into an attribute: escaped, so no text of it can close the element.
        g.wGrupo(QStringLiteral("obsFiscoDet xCampoDet=\"") + EscaparXml(o.xCampoDet) + QLatin1Char('"'),
                 QStringLiteral("I18"));
        campo(g, {"I19", "xTextoDet", ctTexto, 1, 60, 1, "Conteúdo do Campo"}, o.xTextoDet);
        g.wGrupo(QStringLiteral("/obsFiscoDet"));
    }
    // Older layouts have no such tag, so a code held in the item is left out for them.
    if (desde010)
        campo(g, {"I20", "cANP", ctInteiro64, 9, 9, 0, "Código ANP referente ao Produto"}, qint64(p.cANP));
    g.wGrupo(QStringLiteral("/prod"));
}

void TCFeW::GerarImposto(const TDetCollectionItem& item)
{
    TGerador& g = Gerador;
    const TImposto& i = item.imposto;
    g.wGrupo(QStringLiteral("imposto"), QStringLiteral("M01"));
    decimal(g,
            {"M02", "vItem12741", ctDec2, 3, 15, 0,
             "Valor aproximado dos tributos do Produto ou serviço – Lei 12741/12"},
            i.vItem12741);
    // An item is taxed by one of the two: an operation nature of 1 or more makes it a service with
    // ISSQN, and otherwise it gets ICMS. Values filled in for the other tax are not written.
    if (i.ISSQN.cNatOp < 1)
        GerarICMS(i.ICMS);
    else
        GerarISSQN(i.ISSQN);
    // The four calls are made for each item. The PIS and COFINS groups are opened in any case,
    // while the two ST groups appear only when one of their values is positive.
    GerarPIS(i.PIS);
    GerarPISST(i.PISST);
    GerarCOFINS(i.COFINS);
    GerarCOFINSST(i.COFINSST);
    g.wGrupo(QStringLiteral("/imposto"));
}

void TCFeW::GerarICMS(const TICMS& icms)
{
    TGerador& g = Gerador;
    const auto orig = [&] {
        campo(g, {"N06", "Orig", ctTexto, 1, 1, 1, "Origem da mercadoria"}, OrigToStr(icms.Orig));
    };
    // The rate is part of both forms; the amount of the tax joins it in the full document alone.
    // The other small functions here likewise write one field each, so that the branches below can
    // combine them in the order of their group.
    const auto aliquota = [&] {
        decimal(g, {"N08", "pICMS", ctDec2, 3, 5, 1, "Alíquota do imposto"}, icms.pICMS);
        if (whole())
            decimal(g, {"N09", "vICMS", ctDec2, 3, 15, 1, "Valor do ICMS"}, icms.vICMS);
    };
    const auto cst = [&] {
        campo(g, {"N07", "CST", ctTexto, 2, 2, 1, "Código da situação tributária "}, CSTICMSToStr(icms.CST));
    };
    const auto csosn = [&] {
        campo(g, {"N10", "CSOSN", ctTexto, 3, 3, 1, "Código de Situação da Operação – Simples Nacional"},
              CSOSNIcmsToStr(icms.CSOSN));
    };

    g.wGrupo(QStringLiteral("ICMS"), QStringLiteral("N01"));
    // The issuer's regime chooses the code that counts: CST for the normal regime, CSOSN for the
    // others. The code of the other kind is ignored, even when it is set. The outer ICMS group is
    // opened before this choice and closed after it.
    if (CFe.Emit.cRegTrib == RTRegimeNormal) {
        // Only the members written and read as these codes: the partition and transfer members
        // (read from "10part", "90part", "41rep", "60rep", "91") leave the group empty.
        switch (icms.CST) {
        case cst00:
        case cst20:
        case cst90:
            g.wGrupo(QStringLiteral("ICMS00"), QStringLiteral("N02"));
            orig();
            cst();
            aliquota();
            g.wGrupo(QStringLiteral("/ICMS00"));
            break;
        case cst30:
        case cst40:
        case cst41:
        case cst50:
        case cst60:
        case cst61:
            g.wGrupo(QStringLiteral("ICMS40"), QStringLiteral("N03"));
            orig();
            cst();
            g.wGrupo(QStringLiteral("/ICMS40"));
            break;
        default:
            break;
        }
    } else {
        // Codes without a tax rate share ICMSSN102 and keep their own code inside: csosn500 also
        // goes there. Only csosn900 brings a rate. A code outside this list leaves the ICMS group
        // empty.
        switch (icms.CSOSN) {
        case csosn102:
        case csosn300:
        case csosn400:
        case csosn500:
            g.wGrupo(QStringLiteral("ICMSSN102"), QStringLiteral("N04"));
            orig();
            csosn();
            g.wGrupo(QStringLiteral("/ICMSSN102"));
            break;
        case csosn900:
            g.wGrupo(QStringLiteral("ICMSSN900"), QStringLiteral("N05"));
            orig();
            csosn();
            aliquota();
            g.wGrupo(QStringLiteral("/ICMSSN900"));
            break;
        default:
            break;
        }
    }
    g.wGrupo(QStringLiteral("/ICMS"));
}

namespace {

// PIS and COFINS share one shape: the tags, ids and descriptions differ.
struct FormaContribuicao
{
    // The name is both the outer group and the stem of the inner ones: "PIS" with the suffix
    // "Aliq" gives PISAliq.
    const char* grupo;       // "PIS"
    const char* idGrupo;     // "Q01"
    const char* letra;       // "Q"
    const char* tagAliquota; // "pPIS"
    const char* descAliquota;
    const char* tagValor; // "vPIS"
    const char* descValor;
    const char* descOutr;
};

struct ValoresContribuicao
{
    // Callers fill this by position, and the five amounts share one type, so the compiler does not
    // notice two of them swapped. The order is base, rate, tax amount, quantity, rate per unit.
    // The ST groups pass an empty cst.
    QString cst;
    Currency vBC, aliquota, valor, qBCProd, vAliqProd;
};

QString id(const char* letra, int n)
{
    // The number is filled with a zero to two places: "Q" and 7 give Q07, while 10 gives Q10.
    return TxCFe(letra) + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

void gerarContribuicao(TGerador& g, bool whole, const FormaContribuicao& f, const ValoresContribuicao& v)
{
    const auto rotulo = [&](int n) { return id(f.letra, n).toStdString(); };
    // The labels are kept in variables of this function because a Regra stores bare pointers. A
    // pointer taken from the result of rotulo directly would dangle as soon as the rule had been
    // built into a variable.
    const std::string idCST = rotulo(7), idBC = rotulo(8), idAliq = rotulo(9), idValor = rotulo(10),
                      idQtde = rotulo(11), idAliqProd = rotulo(12);
    const auto cst = [&] {
        campo(g, {idCST.c_str(), "CST", ctTexto, 2, 2, 1, "Código da situação tributária "}, v.cst);
    };
    const auto base = [&] {
        decimal(g, {idBC.c_str(), "vBC", ctDec2, 3, 15, 1, "Valor da BC do ICMS"}, v.vBC);
        decimal(g, {idAliq.c_str(), f.tagAliquota, ctDec4, 5, 5, 1, f.descAliquota}, v.aliquota);
    };
    // The minimum size is a parameter since it differs between groups, and the same goes for the
    // tax amount below. The rate per unit has a fixed minimum of 5.
    const auto quantidade = [&](int minimo) {
        decimal(g, {idQtde.c_str(), "qBCProd", ctDec4, minimo, 16, 1, "BC da CIDE"}, v.qBCProd);
        decimal(g, {idAliqProd.c_str(), "vAliqProd", ctDec4, 5, 15, 1, "Valor da alíquota (em reais)"},
                v.vAliqProd);
    };
    const auto valor = [&](int minimo) {
        // The tax amount is left out of the input data here, once for all the groups that call
        // this.
        if (whole)
            decimal(g, {idValor.c_str(), f.tagValor, ctDec2, minimo, 15, 1, f.descValor}, v.valor);
    };
    const auto grupo = [&](const char* sufixo, int n) {
        g.wGrupo(TxCFe(f.grupo) + TxCFe(sufixo), id(f.letra, n));
    };
    const auto fecha = [&](const char* sufixo) {
        g.wGrupo(QLatin1Char('/') + TxCFe(f.grupo) + TxCFe(sufixo));
    };

    g.wGrupo(TxCFe(f.grupo), TxCFe(f.idGrupo));
    const QString& c = v.cst;
    // The CST code picks one inner group, which holds just the fields that kind of taxation needs:
    // base and rate, quantity and rate per unit, or the code alone. A code that matches no branch
    // leaves the outer group empty.
    if (c == QLatin1String("01") || c == QLatin1String("02") || c == QLatin1String("05")) {
        grupo("Aliq", 2);
        cst();
        base();
        valor(1);
        fecha("Aliq");
    } else if (c == QLatin1String("03")) {
        grupo("Qtde", 3);
        cst();
        quantidade(1);
        valor(3);
        fecha("Qtde");
    } else if (c == QLatin1String("04") || c == QLatin1String("06") || c == QLatin1String("07") ||
               c == QLatin1String("08") || c == QLatin1String("09")) {
        grupo("NT", 4);
        cst();
        fecha("NT");
    } else if (c == QLatin1String("49")) {
        grupo("SN", 5);
        cst();
        fecha("SN");
    } else if (c.toInt() >= 50) {
        // Codes from 50 up can be given by base or by quantity. One positive value of the pair is
        // enough to choose quantity, and quantity wins: with base 100, rate 1.65 and quantity 2 an
        // alert is added and qBCProd and vAliqProd are written, without the base. With no values
        // at all the base fields are written as zeros.
        const bool porQuantidade = (v.qBCProd + v.vAliqProd).positivo();
        if ((v.vBC + v.aliquota).positivo() && porQuantidade)
            g.wAlerta(id(f.letra, 6), TxCFe(f.grupo) + QStringLiteral("Outr"),
                      TxCFe("Grupo PIS outras operações"),
                      TxCFe("As TAG <vBC> e <") + TxCFe(f.tagAliquota) +
                          TxCFe("> não podem ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>"));
        grupo("Outr", 6);
        cst();
        if (porQuantidade) {
            decimal(g, {idQtde.c_str(), "qBCProd", ctDec4, 5, 16, 1, "BC da CIDE"}, v.qBCProd);
            decimal(g, {idAliqProd.c_str(), "vAliqProd", ctDec4, 5, 15, 1, "Valor da alíquota (em reais)"},
                    v.vAliqProd);
        } else {
            base();
        }
        valor(3);
        fecha("Outr");
    }
    g.wGrupo(QLatin1Char('/') + TxCFe(f.grupo));
}

// The entries are matched to the struct by position. The letter must agree with the group id,
// since the field ids are built from it: Q here, S for COFINS.
const FormaContribuicao kPIS{"PIS",
                             "Q01",
                             "Q",
                             "pPIS",
                             "Alíquota do PIS (em percentual)",
                             "vPIS",
                             "Valor do PIS",
                             "Grupo PIS outras operações"};
const FormaContribuicao kCOFINS{"COFINS",
                                "S01",
                                "S",
                                "pCOFINS",
                                "Alíquota da COFINS (em percentual)",
                                "vCOFINS",
                                "Valor do COFINS",
                                "Grupo PIS outras operações"};

// The ST groups: written only when a value is there; by quantity or by base.
void gerarContribuicaoST(TGerador& g, bool whole, const char* grupo, const char* letra,
                         const char* tagAliquota, const char* descAliquota, const char* tagValor,
                         const char* descValor, int minimoQtde, int minimoValor, int ocorrenciaValor,
                         const ValoresContribuicao& v)
{
    // The tax amount counts as well, so a group that has nothing but a computed amount is still
    // opened.
    if (!algumPositivo({v.vBC, v.aliquota, v.qBCProd, v.vAliqProd, v.valor}))
        return;
    const auto rotulo = [&](int n) { return id(letra, n).toStdString(); };
    // These ids number the fields of an ST group from 2 to 6 in its own letter, so they do not
    // follow the 7 to 12 of the plain groups. They are kept in variables for the same reason as
    // there.
    const std::string idBC = rotulo(2), idAliq = rotulo(3), idQtde = rotulo(4), idAliqProd = rotulo(5),
                      idValor = rotulo(6);
    g.wGrupo(TxCFe(grupo), id(letra, 1));
    // Quantity takes precedence over base here too, but without an alert when both are given: the
    // base and the rate are then left out.
    if ((v.qBCProd + v.vAliqProd).positivo()) {
        decimal(g, {idQtde.c_str(), "qBCProd", ctDec4, minimoQtde, 16, 0, "BC da CIDE"}, v.qBCProd);
        decimal(g,
                {idAliqProd.c_str(), "vAliqProd", ctDec4, minimoQtde, 15, 0, "Valor da alíquota (em reais)"},
                v.vAliqProd);
    } else {
        decimal(g, {idBC.c_str(), "vBC", ctDec2, 3, 15, 0, "Valor da BC do ICMS"}, v.vBC);
        decimal(g, {idAliq.c_str(), tagAliquota, ctDec4, 5, 5, 0, descAliquota}, v.aliquota);
    }
    if (whole)
        decimal(g, {idValor.c_str(), tagValor, ctDec2, minimoValor, 15, ocorrenciaValor, descValor}, v.valor);
    g.wGrupo(QLatin1Char('/') + TxCFe(grupo));
}

} // namespace

void TCFeW::GerarPIS(const TPIS& pis)
{
    gerarContribuicao(Gerador, whole(), kPIS,
                      {CSTPISToStr(pis.CST), pis.vBC, pis.pPIS, pis.vPIS, pis.qBCProd, pis.vAliqProd});
}

void TCFeW::GerarPISST(const TPISST& st)
{
    // The three numbers are the minimum size of the quantity fields, the minimum size of the tax
    // amount and its occurrence. COFINSST passes 4, 1 and 0, so the two taxes are checked
    // differently although they share the code.
    gerarContribuicaoST(Gerador, whole(), "PISST", "R", "pPIS", "Alíquota do PIS (em percentual)", "vPIS",
                        "Valor do PIS", 5, 3, 1, {{}, st.vBC, st.pPIS, st.vPIS, st.qBCProd, st.vAliqProd});
}

void TCFeW::GerarCOFINS(const TCOFINS& cofins)
{
    gerarContribuicao(Gerador, whole(), kCOFINS,
                      {CSTCOFINSToStr(cofins.CST), cofins.vBC, cofins.pCOFINS, cofins.vCOFINS, cofins.qBCProd,
                       cofins.vAliqProd});
}

void TCFeW::GerarCOFINSST(const TCOFINSST& st)
{
    gerarContribuicaoST(Gerador, whole(), "COFINSST", "T", "pCOFINS", "Alíquota da COFINS (em percentual)",
                        "vCOFINS", "Valor do COFINS", 4, 1, 0,
                        {{}, st.vBC, st.pCOFINS, st.vCOFINS, st.qBCProd, st.vAliqProd});
}

void TCFeW::GerarISSQN(const TISSQN& i)
{
    // Without a positive amount nothing is written, not even an empty group, which differs from
    // GerarICMS.
    if (!algumPositivo({i.vDeducISSQN, i.vBC, i.vAliq, i.vISSQN}))
        return;
    TGerador& g = Gerador;
    g.wGrupo(QStringLiteral("ISSQN"), QStringLiteral("U01"));
    decimal(g, {"U02", "vDeducISSQN", ctDec2, 3, 15, 1, "Valor das deduções para ISSQN"}, i.vDeducISSQN);
    // The base and the tax amount go into the full document alone; the deductions and the rate are
    // in both forms.
    if (whole())
        decimal(g, {"U03", "vBC", ctDec2, 3, 15, 1, "Valor da Base de Cálculo do ISSQN"}, i.vBC);
    decimal(g, {"U04", "vAliq", ctDec2, 5, 5, 1, "Alíquota"}, i.vAliq);
    if (whole())
        decimal(g, {"U05", "vISSQN", ctDec2, 3, 15, 1, "Valor do Imposto sobre Serviço de Qualquer Natureza"},
                i.vISSQN);
    campo(g, {"U06", "cMunFG", ctInteiro, 7, 7, 0, "Código do Município FG"}, i.cMunFG);
    if (!ValidarMunicipio(i.cMunFG))
        g.wAlerta(QStringLiteral("U06"), QStringLiteral("cMunFG"), TxCFe("Código do Município FG"),
                  TxCFe("Conteúdo inválido"));
    campo(g, {"U07", "cListServ", ctTexto, 5, 5, 0, "Lista Prestação de Serviços"}, i.cListServ);
    // The service code is looked up by its digits as one number, so "14.01" is checked as 1401.
    // The lookup depends on an option, and a blank code is not looked up.
    if (Opcoes.ValidarListaServicos && !i.cListServ.trimmed().isEmpty() &&
        !ValidarListaServicos(SomenteNumeros(i.cListServ).toInt()))
        g.wAlerta(QStringLiteral("U07"), QStringLiteral("cListServ"), TxCFe("Lista Prestação de Serviços"),
                  TxCFe("Conteúdo inválido"));
    campo(g, {"U08", "cServTribMun", ctTexto, 20, 20, 0, "Codigo de tributação pelo ISSQN do municipio"},
          i.cServTribMun);
    campo(g, {"U09", "cNatOp", ctInteiro, 2, 2, 1, "Natureza da Operação de ISSQN"}, i.cNatOp);
    campo(g, {"U10", "indIncFisc", ctTexto, 1, 1, 1, "Indicador de Incentivo Fiscal do ISSQN"},
          indIncentivoToStr(i.indIncFisc));
    g.wGrupo(QStringLiteral("/ISSQN"));
}

void TCFeW::GerarTotal()
{
    TGerador& g = Gerador;
    const TTotal& t = CFe.total;
    g.wGrupo(QStringLiteral("total"), QStringLiteral("W01"));
    const TICMSTot& i = t.ICMSTot;
    // The totals by tax need both conditions: the full document and at least one positive amount.
    // Once the group is opened, all of its fields are written, zeros included.
    if (whole() &&
        algumPositivo({i.vICMS, i.vProd, i.vDesc, i.vPIS, i.vCOFINS, i.vPISST, i.vCOFINSST, i.vOutro})) {
        g.wGrupo(QStringLiteral("ICMSTot"), QStringLiteral("W02"));
        decimal(g, {"W03", "vICMS", ctDec2, 3, 15, 1, "Valor Total do ICMS"}, i.vICMS);
        decimal(g, {"W04", "vProd", ctDec2, 3, 15, 1, "Valor Total dos Produtos e Serviços"}, i.vProd);
        decimal(g, {"W05", "vDesc", ctDec2, 3, 15, 1, "Valor Total dos Descontos"}, i.vDesc);
        decimal(g, {"W06", "vPIS", ctDec2, 3, 15, 1, "Valor Total do PIS"}, i.vPIS);
        decimal(g, {"W07", "vCOFINS", ctDec2, 3, 15, 1, "Valor Total do COFINS"}, i.vCOFINS);
        decimal(g, {"W08", "vPISST", ctDec2, 3, 15, 1, "Valor Total do PIS ST"}, i.vPISST);
        decimal(g, {"W09", "vCOFINSST", ctDec2, 3, 15, 1, "Valor Total do COFINS ST"}, i.vCOFINSST);
        decimal(g, {"W10", "vOutro", ctDec2, 3, 15, 1, "Valor Total de Outros"}, i.vOutro);
        g.wGrupo(QStringLiteral("/ICMSTot"));
    }
    if (whole())
        decimal(g, {"W11", "vCFe", ctDec2, 3, 15, 1, "Valor Total do CF-e"}, t.vCFe);
    const TISSQNtot& s = t.ISSQNtot;
    // The service totals repeat tag names of ICMSTot, such as vPIS and vCOFINS. Their own group
    // keeps them apart, and the reader relies on that.
    if (whole() && algumPositivo({s.vBC, s.vISS, s.vPIS, s.vCOFINS, s.vPISST, s.vCOFINSST})) {
        g.wGrupo(QStringLiteral("ISSQNtot"), QStringLiteral("W12"));
        decimal(g, {"W13", "vBC", ctDec2, 3, 15, 1, "Base de Cálculo do ISSQN"}, s.vBC);
        decimal(g, {"W14", "vISS", ctDec2, 3, 15, 1, "Valor Total do ISSQN"}, s.vISS);
        decimal(g, {"W15", "vPIS", ctDec2, 3, 15, 1, "Valor Total do PIS sobre serviços"}, s.vPIS);
        decimal(g, {"W16", "vCOFINS", ctDec2, 3, 15, 1, "Valor Total do COFINS sobre serviços"}, s.vCOFINS);
        decimal(g, {"W17", "vPISST", ctDec2, 3, 15, 1, "Valor Total do PIS ST sobre serviços"}, s.vPISST);
        decimal(g, {"W18", "vCOFINSST", ctDec2, 3, 15, 1, "Valor Total do COFINS ST sobre serviços"},
                s.vCOFINSST);
        g.wGrupo(QStringLiteral("/ISSQNtot"));
    }
    const TDescAcrEntr& d = t.DescAcrEntr;
    // The discount and the surcharge on the subtotal do not depend on whole(), so they reach the
    // input data too. They are left out when both are zero.
    if (algumPositivo({d.vDescSubtot, d.vAcresSubtot})) {
        g.wGrupo(QStringLiteral("DescAcrEntr"), QStringLiteral("W19"));
        decimal(g, {"W20", "vDescSubtot", ctDec2, 3, 15, 0, "Valor de Desconto sobre Subtotal"},
                d.vDescSubtot);
        decimal(g, {"W21", "vAcresSubtot", ctDec2, 3, 15, 0, "Valor de Acréscimo sobre Subtotal"},
                d.vAcresSubtot);
        g.wGrupo(QStringLiteral("/DescAcrEntr"));
    }
    // The approximate tax total closes the group in both forms, after the subgroups, while
    // vItem12741 gives the same kind of figure for each item.
    decimal(
        g,
        {"W22", "vCFeLei12741", ctDec2, 3, 15, 1, "Valor aproximado dos tributos do CFe-SAT – Lei 12741/12."},
        t.vCFeLei12741);
    g.wGrupo(QStringLiteral("/total"));
}

void TCFeW::GerarPgto()
{
    TGerador& g = Gerador;
    g.wGrupo(QStringLiteral("pgto"), QStringLiteral("WA01"));
    // Ten payments pass and the eleventh raises the alert. As with the items, the surplus ones are
    // still written.
    if (CFe.pgto.Count() > 10)
        g.wAlerta(QStringLiteral("WA02"), QStringLiteral("MP"),
                  TxCFe("Grupo de informações sobre Pagamento do CFe"),
                  TxCFe("Número de ocorrências maior que o máximo permitido - Máximo ") +
                      QStringLiteral("10"));
    for (const TMPCollectionItem& mp : CFe.pgto) {
        g.wGrupo(QStringLiteral("MP"), QStringLiteral("WA02"));
        campo(g, {"WA03", "cMP", ctTexto, 2, 2, 0, "Código do Meio de Pagamento"}, CodigoMPToStr(mp.cMP));
        decimal(g, {"WA04", "vMP", ctDec2, 3, 15, 1, "Valor do Meio de Pagamento"}, mp.vMP);
        campo(g, {"WA05", "cAdmC", ctInteiro, 3, 3, 0, "Credenciadora de cartão de débito ou crédito"},
              mp.cAdmC);
        // The authorisation number exists from kVersao009 on; a number held in the payment is left
        // out of older layouts. The reader applies the same limit, but to versao.
        if (CFe.infCFe.versaoDadosEnt >= kVersao009)
            campo(g, {"WA07", "cAut", ctTexto, 1, 20, 0, "Número da Autorização"}, mp.cAut);
        g.wGrupo(QStringLiteral("/MP"));
    }
    // The change follows the payments and is part of the full document alone.
    if (whole())
        decimal(g, {"WA06", "vTroco", ctDec2, 3, 15, 1, "Valor do troco"}, CFe.pgto.vTroco);
    g.wGrupo(QStringLiteral("/pgto"));
}

void TCFeW::GerarInfAdic()
{
    const TInfAdic& a = CFe.infAdic;
    // The whole group is left out when there is neither a complementary text with content nor an
    // entry in its own list. A text of blanks counts as none.
    if (a.infCpl.trimmed().isEmpty() && a.obsFisco.empty())
        return;
    TGerador& g = Gerador;
    g.wGrupo(QStringLiteral("infAdic"), QStringLiteral("Z01"));
    // The complementary text keeps its runs of blanks (a receipt's own layout).
    const bool retirarEspacos = g.Opcoes.RetirarEspacos;
    // The option belongs to the shared Gerador, so it must go back to its former value on both
    // ways out. If the exception path did not restore it, later fields written with the same
    // Gerador would keep their runs of blanks.
    g.Opcoes.RetirarEspacos = false;
    try {
        campo(
            g,
            {"Z02", "infCpl", ctTexto, 1, 5000, 0, "Informações complementares de interesse do Contribuinte"},
            a.infCpl);
    } catch (...) {
        g.Opcoes.RetirarEspacos = retirarEspacos;
        throw;
    }
    g.Opcoes.RetirarEspacos = retirarEspacos;
    // The limit is the counterpart of the one in GerarXML: up to kVersao007 the entries are
    // written here from infAdic.obsFisco, with the Z ids instead of the ZA ones.
    if (whole() && CFe.infCFe.versaoDadosEnt <= kVersao007)
        GerarObsFisco(a.obsFisco, QStringLiteral("Z03"), QStringLiteral("Z04"), QStringLiteral("Z05"));
    g.wGrupo(QStringLiteral("/infAdic"));
}

void TCFeW::GerarObsFisco(const TobsFiscoCollection& lista, const QString& idConta, const QString& idGrupo,
                          const QString& idTexto)
{
    TGerador& g = Gerador;
    // More than ten entries raise one alert for the list, under the id the caller passes, and all
    // of them are written. The ids are parameters because the group sits in two places of the
    // layout with different numbering.
    if (lista.Count() > 10)
        g.wAlerta(idConta, QStringLiteral("obsFisco"), TxCFe("Observações de interesse do Fisco"),
                  TxCFe("Número de ocorrências maior que o máximo permitido - Máximo ") +
                      QStringLiteral("10"));
    // The id is converted once, before the loop, and kept in a variable because the rule of each
    // entry points into it.
    const std::string id = idTexto.toStdString();
    for (const TobsFiscoCollectionItem& o : lista) {
        const QString xCampo = o.xCampo.trimmed();
        g.wGrupo(QStringLiteral("obsFisco xCampo=\"") + EscaparXml(xCampo) + QLatin1Char('"'), idGrupo);
        // The length is measured on the trimmed name before escaping, so an ampersand counts as
        // one character against the limit of 20. An attribute does not pass through campo, so its
        // size and its absence are checked here by hand.
        if (xCampo.size() > 20)
            g.wAlerta(idGrupo, QStringLiteral("xCampo"), TxCFe("Identificação do Campo"),
                      TxCFe("Tamanho maior que o máximo permitido"));
        else if (xCampo.isEmpty())
            g.wAlerta(idGrupo, QStringLiteral("xCampo"), TxCFe("Identificação do Campo"),
                      TxCFe("Nenhum valor informado"));
        campo(g, {id.c_str(), "xTexto", ctTexto, 1, 60, 1, "Conteúdo do Campo"}, o.xTexto);
        g.wGrupo(QStringLiteral("/obsFisco"));
    }
}

void TCFeW::GerarAssinatura()
{
    TSignature& s = CFe.Signature;
    // The two flags are not opposites: a signature with just one or two of its three parts is
    // neither empty nor full. It is then written only under taSempre.
    const bool vazia = s.DigestValue.isEmpty() && s.SignatureValue.isEmpty() && s.X509Certificate.isEmpty();
    const bool cheia =
        !s.DigestValue.isEmpty() && !s.SignatureValue.isEmpty() && !s.X509Certificate.isEmpty();
    bool gerar = false;
    switch (Opcoes.GerarTagAssinatura) {
    case taNunca:
        break;
    case taSomenteSeAssinada:
        gerar = cheia;
        break;
    case taSomenteParaNaoAssinada:
        gerar = vazia;
        break;
    case taSempre:
        gerar = true;
        break;
    }
    if (!gerar)
        return;
    // The reference gets the digits of the document's key, so an ID with letters in front of the
    // key gives the same URI as one without them.
    s.URI = SomenteNumeros(CFe.infCFe.ID);
    // The signature is built by its own Gerador, so the indentation setting is copied over first,
    // and the finished text is then inserted into this document as it stands.
    s.Gerador.Opcoes.IdentarXML = CFe.IdentarXML;
    s.GerarXML();
    Gerador.wTexto(s.Gerador.ArquivoFormatoXML);
}

} // namespace cfe
