// The products section of the portal page: one row per item, each with its product, medicine,
// batch and vehicle data and its ICMS, IPI, PIS and COFINS.

#include "fiscal/nfe/incoming/leitura_portal.h"

#include <algorithm>
#include <vector>

namespace portal {

namespace {

// The titles of an item's tax blocks. A block is read from its title up to the next of these
// titles, so a label its own block lacks (the base of an IPI not taxed, the rate of an ICMS
// charged before) is never taken from the block after it.
const QStringList TitulosImpostos = {"ICMS Normal e ST", "Imposto Sobre Produtos Industrializados",
                                     "|Imposto de Importação|", "|PIS|", "|PIS ST|", "|COFINS|",
                                     "|COFINS ST|", "|ISSQN|"};

QString Bloco(const QString& linha, int inicio)
{
    int fim = int(linha.size());
    for (const QString& t : TitulosImpostos) {
        const int p = Achar(linha, t, inicio + 1);
        if (p > inicio && p < fim)
            fim = p;
    }
    // The block ends with a separator, so its last cell reads as every other.
    return linha.mid(inicio, fim - inicio) + Sep;
}

QStringList L(std::initializer_list<const char*> rotulos)
{
    QStringList l;
    for (const char* r : rotulos)
        l << QString::fromUtf8(r);
    return l;
}

// A batch date written "yyyy-mm-dd", read by its positions as the day, month and year. A batch's
// validity that cannot be read ends the conversion rather than reach the stock without it.
nfe::DataHora DataIso(const QString& t, const char* campo)
{
    const QString iso = t.trimmed();
    if (iso.isEmpty())
        return {};
    return DataDaPagina(iso.size() < 10 ? iso : iso.mid(8, 2) + "/" + iso.mid(5, 2) + "/" + iso.left(4),
                        campo);
}

void LerMedicamentosPortal(const QString& linha, nfe::TProd& p)
{
    const QString titulo = "|Detalhamento específico dos medicamentos|";
    const int inicio = Achar(linha, titulo);
    if (inicio < 0)
        return;
    const QString texto = linha.mid(inicio) + Sep;
    int quantos = 0;
    while (quantos < 999 && Achar(texto, "Medicamento " + QString::number(quantos + 1)) >= 0)
        ++quantos;
    if (quantos == 999)
        quantos = 1;
    for (int n = 1; n <= quantos; ++n) {
        const QString m = texto.mid(Achar(texto, "Medicamento " + QString::number(n)));
        auto& med = p.med.New();
        const QString lote = ValorDoRotulo(m, "|Nro. do Lote", 0);
        if (lote.trimmed().isEmpty())
            continue;
        med.nLote = S(lote);
        med.qLote = Numero(ValorDoRotulo(m, "|Quantidade de produtos no lote", 0));
        const QString fab = ValorDoRotulo(m, "|Data de fabricação", 0);
        const QString val = ValorDoRotulo(m, "|Data de validade", 0);
        if (!DataLegivel(fab) || !DataLegivel(val))
            throw ErroConversaoPortal("Data do lote do medicamento inválida: " + S(fab) + " " + S(val));
        med.dFab = LerDataHoraPortal(fab);
        med.dVal = LerDataHoraPortal(val);
        med.vPMC = Numero(ValorDoRotulo(m, "|Preço Máximo Consumidor", 0));
    }
}

int Ano(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const int ano = t.toInt(&ok);
    if (!ok)
        throw ErroConversaoPortal("Ano do veículo inválido: " + S(t));
    return ano;
}

void LerVeiculoPortal(const QString& row, nfe::TProd& p)
{
    const QString chassi = ValorDoRotulo(row, "Chassi do veículo ", 0);
    if (chassi.trimmed().isEmpty())
        return;
    // The vehicle's labels are read from its chassis on: "Cor" is also the start of a model's
    // name in the row's description ("COROLLA"), which came before it.
    const QString linha = row.mid(Achar(row, "Chassi do veículo"));
    auto& v = p.veicProd;
    v.chassi = S(chassi);
    v.cCor = S(ValorDoRotulo(linha, "Cor ", 0));
    v.xCor = S(ValorDoRotulo(linha, "Descrição da cor ", 0));
    v.nSerie = S(ValorDoRotulo(linha, "Serial (Série) ", 0));
    v.tpComb = S(ValorDoRotulo(linha, "Tipo de Combustível ", 0));
    v.nMotor = S(ValorDoRotulo(linha, "Número de Motor ", 0));
    v.anoMod = Ano(ValorDoRotulo(linha, "Ano Modelo de Fabricação ", 0));
    v.anoFab = Ano(ValorDoRotulo(linha, "Ano de Fabricação ", 0));
}

void LerIcmsItemPortal(const QString& linha, nfe::TICMS& icms)
{
    icms.orig = Codigo(nfe::StrToOrig, ValorDoRotulo(linha, "Origem da Mercadoria", 1));
    const QString csosn = ValorDosRotulos(linha,
                                          {"Código de Situação da Operação ? Simples Nacional",
                                           "|Código de Situação da Operação - Simples Nacional",
                                           "|Código de Situação da Operação "},
                                          4);
    if (!csosn.isEmpty())
        icms.CSOSN = Codigo(nfe::StrToCSOSNIcms, csosn.left(3));
    else
        icms.CST = Codigo(nfe::StrToCSTICMS, ValorDoRotulo(linha, "Tributação do ICMS", 3).right(2));
    icms.modBC = Codigo(nfe::StrToModBC, ValorDosRotulos(linha,
                                                         L({"Modalidade Definição da BC ICMS NORMAL",
                                                            "Modalidade de determinação da BC do ICMS",
                                                            "Modalidade"}),
                                                         1));
    icms.pRedBC = NumeroDoRotulo(linha, L({"Percentual Redução de BC do ICMS Normal"}));
    icms.vBC = NumeroDoRotulo(linha, L({"Base de Cálculo do ICMS Normal", "|Base de Cálculo", "Valor da BC do ICMS"}));
    icms.pICMS = NumeroDoRotulo(linha, L({"Alíquota do ICMS Normal", "Alíquota ICMS Normal", "|Alíquota"}));
    icms.vCredICMSSN = NumeroDoRotulo(linha, L({"Valor de crédito do ICMS"}));
    icms.pCredSN = NumeroDoRotulo(linha, L({"Alíquota aplicável de cálculo do crédito"}));
    icms.vICMS = NumeroDoRotulo(linha, L({"Valor do ICMS Normal", "|Valor do ICMS"}));
    if (icms.vICMS.zero()) {
        // Some pages name the value only "Valor", in the cell after the rate.
        const int aliquota = Achar(linha, "|Alíquota");
        if (aliquota >= 0)
            icms.vICMS = Numero(ValorDoRotulo(Sep + TextoApos(linha.mid(aliquota + 1), Sep), "|Valor", 0));
    }
    icms.vBCST = NumeroDoRotulo(linha, L({"Base de Cálculo do ICMS ST", "Valor da BC do ICMS ST"}));
    icms.pICMSST = NumeroDoRotulo(linha, L({"Alíquota do ICMS ST", "Alíquota do Imposto do ICMS ST"}));
    icms.vICMSST = NumeroDoRotulo(linha, L({"Valor do ICMS ST"}));
    icms.vBCSTRet = NumeroDoRotulo(linha, L({"Valor da BC do ICMS ST retido"}));
    icms.vICMSSTRet = NumeroDoRotulo(linha, L({"Valor do ICMS ST retido"}));
    icms.vBCFCP = NumeroDoRotulo(linha, L({"Valor da Base de Cálculo do FCP"}));
    icms.pFCP = NumeroDoRotulo(linha, L({"Percentual do Fundo de Combate à Pobreza (FCP)"}));
    icms.vFCP = NumeroDoRotulo(linha, L({"Valor do Fundo de Combate à Pobreza (FCP)"}));
    icms.vBCFCPST =
        NumeroDoRotulo(linha, L({"Valor da Base de Cálculo do FCP retido por Substituição Tributária"}));
    icms.pFCPST = NumeroDoRotulo(linha, L({"Percentual do FCP retido por Substituição Tributária"}));
    icms.vFCPST = NumeroDoRotulo(linha, L({"Valor do FCP retido por Substituição Tributária"}));
    icms.pMVAST = NumeroDoRotulo(
        linha, L({"Percentual da margem de valor Adicionado do ICMS ST", "Percentual do MVA do ICMS ST"}));
    icms.modBCST = Codigo(nfe::StrToModBCST, ValorDosRotulos(linha,
                                                             L({"Modalidade de Determinação da BC do ICMS ST",
                                                                "Modalidade Definição da BC ICMS ST"}),
                                                             1));
}

void LerIpiItemPortal(const QString& linha, nfe::TIPI& ipi)
{
    const int inicio = Achar(linha, "Imposto Sobre Produtos Industrializados");
    if (inicio < 0)
        return;
    const QString t = Bloco(linha, inicio);
    ipi.cEnq = S(ValorDoRotulo(t, "Código de Enquadramento", 0));
    ipi.vBC = Numero(ValorDoRotulo(t, "Base de Cálculo", 0));
    ipi.pIPI = Numero(ValorDoRotulo(t, "Alíquota", 0));
    ipi.vIPI = Numero(ValorDoRotulo(t, "Valor IPI", 0));
    ipi.CST = Codigo(nfe::StrToCSTIPI, ValorDoRotulo(t, "CST", 2));
    ipi.qUnid = Numero(ValorDoRotulo(t, "Qtd Total Unidade Padrão", 0));
    ipi.vUnid = Numero(ValorDoRotulo(t, "Valor por Unidade", 0));
    ipi.clEnq = S(ValorDoRotulo(t, "Classe de Enquadramento", 0));
    ipi.CNPJProd = S(ValorDoRotulo(t, "CNPJ do Produtor", 0));
    ipi.qSelo = Inteiro(ValorDoRotulo(t, "Qtd. Selo", 0));
    ipi.cSelo = S(ValorDoRotulo(t, "Código do Selo", 0));
}

void LerPisItemPortal(const QString& linha, nfe::TPIS& pis)
{
    const int p = Achar(linha, "|PIS|");
    if (p < 0)
        return;
    const QString t = Bloco(linha, p);
    pis.CST = Codigo(nfe::StrToCSTPIS, ValorDoRotulo(t, "CST", 2));
    pis.vBC = Numero(ValorDoRotulo(t, "|Base de Cálculo", 0));
    pis.pPIS = Numero(ValorDoRotulo(t, "|Alíquota", 0));
    pis.vPIS = Numero(ValorDoRotulo(t, "|Valor", 0));
}

void LerCofinsItemPortal(const QString& linha, nfe::TCOFINS& cofins)
{
    const int p = Achar(linha, "|COFINS|");
    if (p < 0)
        return;
    const QString t = Bloco(linha, p);
    cofins.CST = Codigo(nfe::StrToCSTCOFINS, ValorDoRotulo(t, "CST", 2));
    cofins.vBC = Numero(ValorDoRotulo(t, "|Base de Cálculo", 0));
    cofins.pCOFINS = Numero(ValorDoRotulo(t, "|Alíquota", 0));
    cofins.vCOFINS = Numero(ValorDoRotulo(t, "|Valor", 0));
}

void LerItemPortal(const QString& linha, nfe::TDetCollectionItem& item, const QString& versao)
{
    auto& p = item.Prod;
    QString resto = TextoApos(linha, Sep);
    bool ok = false;
    p.nItem = ProximaCelula(resto).toInt(&ok);
    if (!ok)
        throw ErroConversaoPortal("Número de item inválido");
    p.xProd = S(ProximaCelula(resto));
    ProximaCelula(resto); // the quantity of the row's head; the detail gives it exactly
    p.uCom = S(ProximaCelula(resto));
    // The row's value is always written: a cell that is not a number means a cell of the row went
    // missing (the page drops a blank cell) and the others moved up.
    const QString valor = ProximaCelula(resto);
    if (!nfe::Decimal::ler(QString(valor).remove('.').toStdString()))
        throw ErroConversaoPortal("Valor do item " + std::to_string(p.nItem) +
                                  " ilegível na página: " + S(valor.left(60)));
    p.vProd = Numero(valor);
    p.cProd = S(ValorDoRotulo(linha, "Código do Produto", 0));
    p.NCM = S(ValorDoRotulo(linha, "Código NCM", 0));
    p.CEST = S(ValorDoRotulo(linha, "Código CEST", 0));
    p.DefinirCFOP(S(ValorDoRotulo(linha, "CFOP", 0)));
    p.indEscala = nfe::ieRelevante;
    p.CNPJFab = S(ValorDoRotulo(linha, "CNPJ do Fabricante da Mercadoria", 0));
    p.cBenef = S(ValorDoRotulo(linha, "Código de Benefício Fiscal na UF", 0));
    p.vDesc = Numero(ValorDoRotulo(linha, "Valor do Desconto", 0));
    p.vFrete = Numero(ValorDoRotulo(linha, "Valor Total do Frete", 0));
    p.cEAN = S(ValorDoRotulo(linha, "Código EAN Comercial", 0));
    p.qCom = Numero(ValorDoRotulo(linha, "Quantidade Comercial", 0));
    p.cEANTrib = S(ValorDoRotulo(linha, "Código EAN Tributável", 0));
    p.uTrib = S(ValorDoRotulo(linha, "Unidade Tributável", 0));
    p.qTrib = Numero(ValorDoRotulo(linha, "Quantidade Tributável", 0));
    p.vUnCom = Numero(ValorDoRotulo(linha, "Valor unitário de comercialização", 0), -1);
    p.vUnTrib = Numero(ValorDoRotulo(linha, "Valor unitário de tributação", 0), -1);
    p.vOutro = Numero(ValorDoRotulo(linha, "Outras despesas acessórias", 0));
    p.xPed = S(ValorDoRotulo(linha, "Número do pedido de compra", 0));
    const QString anvisa = ValorDoRotulo(linha, "Código de Produto da ANVISA", 0);
    if (!anvisa.trimmed().isEmpty()) {
        auto& med = p.med.New();
        med.cProdANVISA = S(anvisa);
        med.vPMC = Numero(ValorDoRotulo(linha, "Preço Máximo Consumidor", 0));
        auto& r = p.rastro.New();
        r.nLote = S(ValorDoRotulo(linha, "Número do Lote do produto", 0));
        r.qLote = Numero(ValorDoRotulo(linha, "Quantidade de produto no Lote", 0));
        r.dFab =
            DataIso(ValorDoRotulo(linha, "Data de fabricação/ Produção", 0), "Data de fabricação do lote");
        r.dVal = DataIso(ValorDoRotulo(linha, "Data de validade", 0), "Data de validade do lote");
        r.cAgreg = S(ValorDoRotulo(linha, "Código de Agregação", 0));
    }
    if (versao == "3.10")
        LerMedicamentosPortal(linha, p);
    LerVeiculoPortal(linha, p);
    const int icms = Achar(linha, "ICMS Normal e ST");
    LerIcmsItemPortal(Bloco(linha, std::max(icms, 0)), item.Imposto.ICMS);
    LerIpiItemPortal(linha, item.Imposto.IPI);
    LerPisItemPortal(linha, item.Imposto.PIS);
    LerCofinsItemPortal(linha, item.Imposto.COFINS);
    const int ad = Achar(linha, "|Informações adicionais do produto");
    if (ad >= 0)
        item.infAdProd = S(ValorDoRotulo(linha.mid(ad), "|Descrição", 0));
}

} // namespace

void LerProdutosPortal(const QString& produtos, nfe::TNFe& nota, const QString& versao)
{
    struct TItens
    {
        int numero, inicio;
    };
    std::vector<TItens> linhas;
    for (int i = 1; i <= 999; ++i) {
        const int p = int(produtos.indexOf(Sep + QString::number(i) + Sep));
        if (p >= 0)
            linhas.push_back({i, p});
    }
    std::stable_sort(linhas.begin(), linhas.end(),
                     [](const TItens& a, const TItens& b) { return a.inicio < b.inicio; });
    // The rows run 1, 2, 3 ... down the page. A number out of that order is a row whose number
    // cell went missing (its item would be read into the row above) or a stray number that would
    // start an item the note does not have.
    for (std::size_t i = 0; i < linhas.size(); ++i)
        if (linhas[i].numero != int(i) + 1)
            throw ErroConversaoPortal("Itens da página fora de ordem: o item " +
                                      std::to_string(linhas[i].numero) + " aparece na posição do item " +
                                      std::to_string(i + 1));
    int sequencia = 0;
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        const int fim = i + 1 < linhas.size() ? linhas[i + 1].inicio : int(produtos.size());
        QString linha = produtos.mid(linhas[i].inicio, fim - linhas[i].inicio);
        linha = TextoApos(linha, Sep, 2); // its leading separator and its own number cell
        linha = Sep + QString::number(++sequencia) + Sep + linha;
        // A row ends where the next row's number begins, without the separator after its last
        // cell; it gets one, so that cell (the item's additional information, mostly) reads as
        // every other instead of as nothing.
        if (!linha.endsWith(Sep))
            linha += Sep;
        LerItemPortal(linha, nota.Det.New(), versao);
    }
}

} // namespace portal
