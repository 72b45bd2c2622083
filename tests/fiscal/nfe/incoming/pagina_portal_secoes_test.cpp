// The sections of the portal's page, each case a flattened page (cells joined by "|&|") read into
// the note model.

#include "fiscal/nfe/incoming/nota_compra.h"
#include "fiscal/nfe/incoming/pagina_portal.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Puts the separator between cells only, never after the last one, so a caller that appends
// another section has to add its own "|&|". An empty list gives an empty string.
QString Celulas(const QStringList& celulas)
{
    return celulas.join("|&|");
}

// The products section: its title and heading take the 87 characters the reading skips.
QString Produtos(const QStringList& celulas)
{
    // The title and headings come to 55 characters, so 32 dots fill them up to 87 and the first
    // product cell starts right after the separator that follows. leftJustified pads but does not
    // cut: a heading longer than 87 would push its tail into the first item. An empty list still
    // yields the section's heading, which gives a page with the section but no items.
    return QString("Dados dos Produtos e Serviços|&|Num.|&|Descrição|&|Qtd.").leftJustified(87, '.') + "|&|" +
           Celulas(celulas) + "|&|";
}

// Builds one product row in the order the reading expects: number, description, quantity, unit and
// unit value, followed by the detail cells. Quantity, unit and value are the same in every row, so
// a case differs only by its number, description and details. Consecutive numbers matter, since a
// gap in them ends the conversion.
QString Linha(int n, const QString& descricao, const QStringList& detalhe)
{
    return Celulas(QStringList{QString::number(n), descricao, "1,0000", "UN", "10,00"} + detalhe);
}

// Amounts are compared as text with a dot and two decimals, so the page's "1,6500" is checked as
// "1.65" and "5,000" as "5.00". A difference beyond the second decimal can go unnoticed here.
std::string D(const nfe::Decimal& d)
{
    return d.formatar(2);
}

// One row of the table: a page and the check of the note read from it. The name identifies the
// case in a failure message, because all the cases run inside a single test.
struct Caso
{
    const char* nome;
    QString pagina;
    // Returns void because the ASSERT macros of GoogleTest need it. A failed ASSERT inside the
    // check leaves only that check, and the loop goes on to the next case.
    std::function<void(const nfe::TNFe&)> conferir;
};

} // namespace

// Table of pages that must convert without an exception. Each page carries just the sections its
// case is about, so the expectations also show which fields stay empty or zero when their cells
// are absent.
TEST(PaginaPortalSecoes, CadaSecaoNoModelo)
{
    // Label and value share one cell with nothing between them, as in "UFSP". The text ends with a
    // separator so that the next section can be appended directly. The address has two commas and
    // the country code is not a number, which the first case relies on.
    const QString emitente = "Dados do Emitente|&|Nome / Razão SocialFARMA SUL|&|EndereçoAV BRASIL, 10, SALA 2|&|"
                             "Município3509502 - CAMPINAS|&|UFSP|&|PaísXX - EXTERIOR|&|";
    const std::vector<Caso> casos = {
        {"endereço com e sem vírgula, município e país ilegível",
         emitente + "Dados do Destinatário|&|Nome / Razão socialCLINICA|&|EndereçoSEM NUMERO|&|"
                    "País1058 - BRASIL|&|Dados do Transporte|&|",
         [](const nfe::TNFe& n) {
             EXPECT_EQ(n.Emit.xNome, "FARMA SUL");
             // The last comma divides street from number: "AV BRASIL, 10, SALA 2" gives "AV
             // BRASIL, 10" and "SALA 2". Splitting at the first comma would leave only "AV BRASIL"
             // as the street.
             EXPECT_EQ(n.Emit.EnderEmit.xLgr, "AV BRASIL, 10");
             EXPECT_EQ(n.Emit.EnderEmit.nro, "SALA 2");
             EXPECT_EQ(n.Emit.EnderEmit.cMun, 3509502);
             EXPECT_EQ(n.Emit.EnderEmit.xMun, "CAMPINAS");
             // No cell gives the state's code by itself. 35 is São Paulo's IBGE code, which is
             // also how the municipality code 3509502 begins.
             EXPECT_EQ(n.Ide.cUF, 35);
             // "XX" is no country code, yet the conversion goes on and the issuer ends up with
             // 1058, the code for Brazil. Here an unreadable value does not raise an error, unlike
             // the amounts and dates of the next test.
             EXPECT_EQ(n.Emit.EnderEmit.cPais, 1058);
             // With no comma in the address there is nothing to split, so the whole text goes to
             // the number and the street stays empty.
             EXPECT_EQ(n.Dest.EnderDest.xLgr, "");
             EXPECT_EQ(n.Dest.EnderDest.nro, "SEM NUMERO");
             EXPECT_EQ(n.Dest.EnderDest.xPais, "BRASIL");
         }},
        {"página sem o emitente: tudo buscado no texto inteiro",
         "Dados Gerais|&|Número77|&|Nome / Razão SocialFARMA NORTE|&|CNPJ11.222.333/0001-81|&|",
         [](const nfe::TNFe& n) {
             EXPECT_EQ(n.Ide.nNF, 77);
             EXPECT_EQ(n.Emit.xNome, "FARMA NORTE");
             // The punctuation of the CNPJ is dropped, leaving its 14 digits.
             EXPECT_EQ(n.Emit.CNPJCPF, "11222333000181");
         }},
        {"nota cancelada: protocolo e hora do evento",
         "Dados Gerais|&|Eventos da NF-e|&|Evento|&|Protocolo|&|Data Autorização|&|Cancelamento pelo "
         "emitente|&|"
         "135250000000099|&|12/03/2025 às 09:15:00|&|" +
             emitente,
         [](const nfe::TNFe& n) {
             EXPECT_EQ(n.procNFe.cStat, 101);
             EXPECT_EQ(n.procNFe.xMotivo, "Cancelamento de NF-e homologado");
             // The event's values come after its three headings, so the protocol is the second
             // cell of the row, past the event's description.
             EXPECT_EQ(n.procNFe.nProt, "135250000000099");
             // The page writes the day first: 12/03/2025 is 12 March, not 3 December.
             EXPECT_EQ(n.procNFe.dhRecbto.dataHora(), "2025-03-12T09:15:00");
         }},
        {"ICMS cobrado antes por ST: só os campos retidos, nada do PIS",
         emitente +
             Produtos({Linha(1, "DIPIRONA",
                             {"ICMS Normal e ST", "Origem da Mercadoria0 - Nacional",
                              "Tributação do ICMS60 - Cobrado anteriormente por substituição tributária",
                              "Valor da BC do ICMS ST retido8,00", "Valor do ICMS ST retido1,44", "PIS",
                              "CST01 - Operação Tributável", "Base de Cálculo10,00", "Alíquota1,6500",
                              "Valor0,17"})}),
         [](const nfe::TNFe& n) {
             ASSERT_EQ(n.Det.Count(), 1u);
             const auto& icms = n.Det[0].Imposto.ICMS;
             EXPECT_EQ(icms.CST, cst60);
             EXPECT_EQ(D(icms.vBCSTRet), "8.00");
             EXPECT_EQ(D(icms.vICMSSTRet), "1.44");
             // The PIS block that follows has its own "Alíquota1,6500" and "Valor0,17". If the
             // ICMS reading ran past the "PIS" title, these two fields would show 1.65 and 0.17
             // instead of zero.
             EXPECT_EQ(D(icms.pICMS), "0.00");
             EXPECT_EQ(D(icms.vICMS), "0.00");
             // The amounts withheld earlier belong to their own fields; 8,00 and 1,44 must not be
             // copied into the ordinary ST base and value as well.
             EXPECT_EQ(D(icms.vBCST), "0.00");
             EXPECT_EQ(D(icms.vICMSST), "0.00");
             const auto& pis = n.Det[0].Imposto.PIS;
             EXPECT_EQ(pis.CST, nfe::pis01);
             EXPECT_EQ(D(pis.vBC), "10.00");
             EXPECT_EQ(D(pis.pPIS), "1.65");
             EXPECT_EQ(D(pis.vPIS), "0.17");
         }},
        {"Simples Nacional com crédito; o valor do ICMS na célula após a alíquota",
         emitente + Produtos({Linha(1, "LUVA",
                                    {"ICMS Normal e ST", "Origem da Mercadoria0 - Nacional",
                                     "Código de Situação da Operação - Simples Nacional101 - Tributada com "
                                     "permissão de crédito",
                                     "Alíquota aplicável de cálculo do crédito1,2500",
                                     "Valor de crédito do ICMS0,62", "PIS",
                                     "CST07 - Operação Isenta da Contribuição"}),
                              Linha(2, "GAZE",
                                    {"ICMS Normal e ST", "Tributação do ICMS00 - Tributada integralmente",
                                     "Base de Cálculo10,00", "Alíquota18,00", "Valor1,80"})}),
         [](const nfe::TNFe& n) {
             ASSERT_EQ(n.Det.Count(), 2u);
             const auto& a = n.Det[0].Imposto.ICMS;
             // Under the Simples Nacional the situation code is a CSOSN of three digits, found
             // under a different label from the two-digit CST that the second item uses.
             EXPECT_EQ(a.CSOSN, csosn101);
             EXPECT_EQ(D(a.pCredSN), "1.25");
             EXPECT_EQ(D(a.vCredICMSSN), "0.62");
             const auto& b = n.Det[1].Imposto.ICMS;
             EXPECT_EQ(b.CST, cst00);
             EXPECT_EQ(D(b.vBC), "10.00");
             EXPECT_EQ(D(b.pICMS), "18.00");
             // The label here is just "Valor", which other taxes use too, so the position right
             // after the rate's cell is what ties 1,80 to the ICMS.
             EXPECT_EQ(D(b.vICMS), "1.80");
         }},
        {"IPI não tributado não toma a base do PIS que o segue",
         emitente + Produtos({Linha(1, "SERINGA",
                                    {"Imposto Sobre Produtos Industrializados", "Código de Enquadramento999",
                                     "CST53 - Saída não tributada", "PIS", "CST01 - Operação Tributável",
                                     "Base de Cálculo10,00", "Alíquota1,6500", "Valor0,17"})}),
         [](const nfe::TNFe& n) {
             ASSERT_EQ(n.Det.Count(), 1u);
             const auto& ipi = n.Det[0].Imposto.IPI;
             EXPECT_EQ(ipi.cEnq, "999");
             EXPECT_EQ(ipi.CST, nfe::ipi53);
             // CST 53 comes with no base or rate of its own. The next "Base de Cálculo10,00" is
             // past the "PIS" title, so it has to appear in the PIS alone.
             EXPECT_EQ(D(ipi.vBC), "0.00");
             EXPECT_EQ(D(ipi.pIPI), "0.00");
             EXPECT_EQ(D(n.Det[0].Imposto.PIS.vBC), "10.00");
         }},
        {"veículo novo",
         emitente +
             Produtos({Linha(1, "AUTOMOVEL",
                             {"Chassi do veículo 9BWZZZ377VT004251", "Cor 01", "Descrição da cor PRATA",
                              "Serial (Série) 123", "Tipo de Combustível 16", "Número de Motor ABC123",
                              "Ano Modelo de Fabricação 2024", "Ano de Fabricação 2023"})}),
         [](const nfe::TNFe& n) {
             ASSERT_EQ(n.Det.Count(), 1u);
             const auto& v = n.Det[0].Prod.veicProd;
             // The cells of this group have a space between label and value, unlike "UFSP"; the
             // value must come out without it.
             EXPECT_EQ(v.chassi, "9BWZZZ377VT004251");
             EXPECT_EQ(v.cCor, "01");
             EXPECT_EQ(v.xCor, "PRATA");
             EXPECT_EQ(v.nSerie, "123");
             EXPECT_EQ(v.tpComb, "16");
             EXPECT_EQ(v.nMotor, "ABC123");
             // Two labels that look alike carry different years: "Ano Modelo de Fabricação" is the
             // model's, 2024, and "Ano de Fabricação" the manufacture's, 2023. Distinct values
             // reveal a swap.
             EXPECT_EQ(v.anoMod, 2024);
             EXPECT_EQ(v.anoFab, 2023);
         }},
        {"página 3.10: medicamentos à moda antiga, sem pagamentos, duplicatas até as informações adicionais",
         "Dados Gerais|&|Versão XML3.10|&|" + emitente +
             "Dados do Destinatário|&|Dados do Transporte|&|Duplicatas|&|Número|&|Vencimento|&|Valor|&|001|&|"
             "10/04/2025|&|10,00|&|Informações Adicionais|&|" +
             Produtos({Linha(1, "AMOXICILINA",
                             {"Detalhamento específico dos medicamentos", "Medicamento 1", "Nro. do Lote L1",
                              "Quantidade de produtos no lote 5,000", "Data de fabricação 01/01/2025",
                              "Data de validade 31/12/2026", "Preço Máximo Consumidor 12,00", "Medicamento 2",
                              "Nro. do Lote", "Medicamento 3", "Nro. do Lote L3"})}),
         [](const nfe::TNFe& n) {
             EXPECT_EQ(n.pag.Count(), 0u);
             // Three headings come before the values, and each instalment takes three cells. The
             // title "Informações Adicionais" closes the list, so 001, 10/04/2025 and 10,00 make
             // exactly one instalment.
             ASSERT_EQ(n.Cobr.dup.Count(), 1u);
             EXPECT_EQ(D(n.Cobr.dup[0].vDup), "10.00");
             ASSERT_EQ(n.Det.Count(), 1u);
             const auto& med = n.Det[0].Prod.med;
             ASSERT_EQ(med.Count(), 3u);
             EXPECT_EQ(med[0].nLote, "L1");
             // The comma is the decimal mark: "5,000" is five units, not five thousand.
             EXPECT_EQ(D(med[0].qLote), "5.00");
             EXPECT_EQ(med[0].dFab.data(), "2025-01-01");
             EXPECT_EQ(med[0].dVal.data(), "2026-12-31");
             EXPECT_EQ(D(med[0].vPMC), "12.00");
             // A medicine whose lot cell has only the label is kept with an empty lot. Dropping it
             // would move the third medicine to index 1 and break the count of three.
             EXPECT_EQ(med[1].nLote, "");
             EXPECT_EQ(med[2].nLote, "L3");
         }},
        {"duplicatas sem o título que as encerra: uma parcela vazia; nota avulsa",
         "Dados Gerais|&|Versão XML4.00|&|" + emitente +
             "Dados do Destinatário|&|Dados do Transporte|&|Duplicatas|&|Número|&|Vencimento|&|Valor|&|001|&|"
             "10/04/2025|&|10,00|&|Dados de Nota Fiscal Avulsa|&|Órgão EmitenteSEFAZ SP|&|"
             "CNPJ11.222.333/0001-81|&|Repartição Fiscal do Emitente01|&|Matrícula do Funcionário123|&|"
             "Nome do FuncionárioJOSE|&|Fone / Fax1133334444|&|UFSP|&|Número do Documento Arrecadação999|&|"
             "Valor Total do Documento Arrecadação10,50|&|Data de Emissão do Documento "
             "Arrecadação01/03/2025|&|" +
             Produtos({}),
         [](const nfe::TNFe& n) {
             ASSERT_EQ(n.Cobr.dup.Count(), 1u);
             // The page does list instalment 001 for 10,00, but without the closing title none of
             // it is read: the single entry stays blank rather than taking cells from the section
             // that follows.
             EXPECT_EQ(n.Cobr.dup[0].nDup, "");
             EXPECT_EQ(D(n.Cobr.dup[0].vDup), "0.00");
             EXPECT_EQ(n.Avulsa.xOrgao, "SEFAZ SP");
             // This CNPJ belongs to the issuing agency's section and goes to that group, reduced
             // to its digits.
             EXPECT_EQ(n.Avulsa.CNPJ, "11222333000181");
             EXPECT_EQ(n.Avulsa.repEmi, "01");
             EXPECT_EQ(n.Avulsa.matr, "123");
             EXPECT_EQ(n.Avulsa.xAgente, "JOSE");
             EXPECT_EQ(n.Avulsa.UF, "SP");
             EXPECT_EQ(n.Avulsa.nDAR, "999");
             EXPECT_EQ(D(n.Avulsa.vDAR), "10.50");
             EXPECT_EQ(n.Avulsa.dEmi.data(), "2025-03-01");
         }},
        {"pagamentos com o cabeçalho repetido antes do segundo",
         "Dados Gerais|&|Versão XML4.00|&|" + emitente +
             "Dados do Destinatário|&|Dados do Transporte|&|Formas de Pagamento|&|" +
             Celulas({"Forma de Pagamento",
                      "Valor do Pagamento",
                      "Tipo de Integração",
                      "CNPJ da Credenciadora",
                      "Bandeira da operadora",
                      "Número de autorização",
                      "01",
                      "10,00",
                      "-",
                      "-",
                      "-",
                      "-",
                      "Forma de Pagamento",
                      "Valor do Pagamento",
                      "Tipo de Integração",
                      "CNPJ da Credenciadora",
                      "Bandeira da operadora",
                      "Número de autorização",
                      "03",
                      "5,50",
                      "1",
                      "-",
                      "-",
                      "-"}) +
             "|&|Informações Adicionais|&|" + Produtos({}),
         [](const nfe::TNFe& n) {
             // Six headings precede each group of six values. The second run of headings has to be
             // skipped as a whole; read as values, it would count as a payment of its own and
             // shift the cells after it.
             ASSERT_EQ(n.pag.Count(), 2u);
             EXPECT_EQ(n.pag[0].tPag, nfe::fpDinheiro);
             EXPECT_EQ(D(n.pag[0].vPag), "10.00");
             EXPECT_EQ(n.pag[1].tPag, nfe::fpCartaoCredito);
             EXPECT_EQ(D(n.pag[1].vPag), "5.50");
             EXPECT_EQ(n.pag[1].tpIntegra, tiPagNaoIntegrado);
         }},
        {"transportador com as letras \"uf\" no nome e no endereço: a UF é a da sua célula",
         emitente + "Dados do Destinatário|&|Dados do Transporte|&|" +
             Celulas({"Modalidade do Frete0 - Contratação do Frete por conta do Remetente (CIF)",
                      "Transportador", "CNPJ22.333.444/0001-81", "Razão Social / NomeTRANSPORTES BUFALO LTDA",
                      "Inscrição Estadual111222333444", "Endereço CompletoRUA RUFINO, 20", "MunicípioJUNDIAI",
                      "UFSP", "Veículo", "PlacaABC1D23", "UFSP"}) +
             "|&|" + Produtos({}),
         [](const nfe::TNFe& n) {
             EXPECT_EQ(n.Transp.transporta.xNome, "TRANSPORTES BUFALO LTDA");
             // The carrier's address is kept in one piece, comma included, while the issuer's is
             // split into street and number.
             EXPECT_EQ(n.Transp.transporta.xEnder, "RUA RUFINO, 20");
             EXPECT_EQ(n.Transp.transporta.UF, "SP");
             EXPECT_EQ(n.Transp.veicTransp.placa, "ABC1D23");
             EXPECT_EQ(n.Transp.veicTransp.UF, "SP");
         }},
        {"transportador com \"placa\" no nome: a placa é a da sua célula",
         emitente + "Dados do Destinatário|&|Dados do Transporte|&|" +
             Celulas({"Modalidade do Frete0 - Contratação do Frete por conta do Remetente (CIF)",
                      "Transportador", "CNPJ22.333.444/0001-81", "Razão Social / NomePLACAR TRANSPORTES LTDA",
                      "UFSP", "Veículo", "PlacaABC1D23", "UFSP"}) +
             "|&|" + Produtos({}),
         [](const nfe::TNFe& n) {
             // A plain search for the letters "placa" that ignores case would stop inside this
             // name and give "R TRANSPORTES LTDA" as the plate.
             EXPECT_EQ(n.Transp.transporta.xNome, "PLACAR TRANSPORTES LTDA");
             EXPECT_EQ(n.Transp.veicTransp.placa, "ABC1D23");
         }},
        {"as letras \"cep\" num nome ou numa rua não são o CEP",
         "Dados do Emitente|&|Nome / Razão SocialFARMACIA RECEPCAO|&|EndereçoRUA CEPEL, 5|&|CEP13010-000|&|"
         "Dados do Destinatário|&|Nome / Razão socialCLINICA DA RECEPCAO|&|CEP01001-000|&|Dados do "
         "Transporte|&|" +
             Produtos({}),
         [](const nfe::TNFe& n) {
             EXPECT_EQ(n.Emit.xNome, "FARMACIA RECEPCAO");
             EXPECT_EQ(n.Emit.EnderEmit.xLgr, "RUA CEPEL");
             EXPECT_EQ(n.Emit.EnderEmit.CEP, 13010000);
             // The CEP is held as a number, so the leading zero of 01001-000 is lost and 1001000
             // is expected. Code that prints it has to pad it back to eight digits.
             EXPECT_EQ(n.Dest.EnderDest.CEP, 1001000);
         }},
        {"veículo cujo modelo começa pelas letras \"cor\": a cor é a da sua célula",
         emitente + Produtos({Linha(1, "COROLLA XEI",
                                    {"Código do ProdutoCORSA1", "Chassi do veículo 9BWZZZ377VT004251",
                                     "Cor 01", "Descrição da cor PRATA"})}),
         [](const nfe::TNFe& n) {
             ASSERT_EQ(n.Det.Count(), 1u);
             // Both the description "COROLLA XEI" and the product code "CORSA1" come before the
             // colour's cell and contain its label's letters, so the first match of "cor" is not
             // the right one.
             EXPECT_EQ(n.Det[0].Prod.veicProd.cCor, "01");
             EXPECT_EQ(n.Det[0].Prod.veicProd.xCor, "PRATA");
         }},
        {"informações adicionais na última célula de cada item, não só do último",
         emitente + Produtos({Linha(1, "DIPIRONA",
                                    {"PIS", "CST07 - Operação Isenta da Contribuição",
                                     "Informações adicionais do produto", "DescriçãoLOTE A1 VAL 12/2026"}),
                              Linha(2, "GAZE",
                                    {"Valor do Desconto1,25", "Informações adicionais do produto",
                                     "DescriçãoCAIXA COM 10"}),
                              Linha(3, "LUVA", {"Código do ProdutoP3"})}),
         [](const nfe::TNFe& n) {
             ASSERT_EQ(n.Det.Count(), 3u);
             EXPECT_EQ(n.Det[0].infAdProd, "LOTE A1 VAL 12/2026");
             EXPECT_EQ(n.Det[1].infAdProd, "CAIXA COM 10");
             EXPECT_EQ(D(n.Det[1].Prod.vDesc), "1.25");
             // An item without the additional information title stays empty and does not inherit
             // the text of the item before it.
             EXPECT_EQ(n.Det[2].infAdProd, "");
         }},
        {"uma célula do item 1 com só o número 2 começa ali o item 2",
         emitente + Produtos({Linha(1, "A", {"Código do ProdutoP1", "CFOP5102", "2", "Código NCM30049099"}),
                              Linha(2, "B", {"Código do ProdutoP2"})}),
         [](const nfe::TNFe& n) {
             // A bare number equal to the next item's is taken as the start of that item. The row
             // that follows, with its own "2", does not open a third one.
             ASSERT_EQ(n.Det.Count(), 2u);
             EXPECT_EQ(n.Det[0].Prod.cProd, "P1");
             EXPECT_EQ(n.Det[0].Prod.NCM, "");
             EXPECT_EQ(n.Det[1].Prod.nItem, 2);
             // The cell right after the stray "2" takes the description's place, so the NCM is
             // missing from item 1 and its whole cell, label included, becomes the description of
             // item 2.
             EXPECT_EQ(n.Det[1].Prod.xProd, "Código NCM30049099");
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new note for each page, so that a field filled by one case cannot satisfy the
        // expectations of another.
        nfe::TNFe n;
        // An exception here ends the whole test, and the cases after it do not run; a failed check
        // inside conferir does not have that effect.
        ASSERT_NO_THROW(MontarNFePortal(c.pagina, n));
        c.conferir(n);
    }
}

// What the page gives and cannot be read ends the conversion instead of reaching the purchase as
// zero, as an empty date or as an item other than the page's.
TEST(PaginaPortalSecoes, ValorIlegivelEncerraAConversao)
{
    const QString emitente = "Dados do Emitente|&|Nome / Razão SocialFARMA SUL|&|";
    const QString gerais = "Dados Gerais|&|Versão XML4.00|&|";
    // Places a single cell between the recipient and the transport sections of an otherwise
    // readable page, so the cell is the only thing that can stop the conversion.
    const auto totais = [&](const QString& celula) {
        return gerais + emitente + "Dados do Destinatário|&|" + celula + "|&|Dados do Transporte|&|" +
               Produtos({});
    };
    const auto item = [&](const QStringList& detalhe) {
        return emitente + Produtos({Linha(1, "DIPIRONA", detalhe)});
    };
    // Each page has one defect. In the row without its unit, "10,00" lands in the unit's place and
    // "Código do ProdutoP1" in the value's, which is no number. In the last two pages the
    // numbering breaks: 1 is followed by 3, or by a lone 7, whereas a lone 2 would have been
    // accepted as the next item.
    const QStringList paginas = {
        item({"Chassi do veículo 9BWZZZ377VT004251", "Ano Modelo de Fabricação 20X4"}),
        "Dados Gerais|&|Versão XML3.10|&|" + emitente +
            Produtos({Linha(1, "AMOXICILINA",
                            {"Detalhamento específico dos medicamentos", "Medicamento 1", "Nro. do Lote L1",
                             "Data de validade 31/13/2026"})}),
        // Amounts with separators out of place, a letter for a digit, more than a note holds.
        totais("Valor Total da NFe6,9,18"),
        totais("Valor Total dos Produtos1O,OO"),
        totais("Valor Total da NFe123456789012345678901234567890,00"),
        item({"Quantidade Comercial3,00,00"}),
        // The row's unit cell left blank: the page drops it and the value's cell moves up.
        emitente + Produtos({Celulas({"1", "DIPIRONA", "1,0000", "10,00", "Código do ProdutoP1"})}),
        // Dates that are no day of the calendar.
        gerais + "Data de Emissão31/02/2025|&|" + emitente,
        gerais + "Data/Hora de Saída ou da Entrada10/03/2025 às 25:00:00|&|" + emitente,
        gerais + emitente +
            "Dados do Destinatário|&|Dados do Transporte|&|Duplicatas|&|Número|&|Vencimento|&|Valor|&|001|&|"
            "31/04/2025|&|10,00|&|Formas de Pagamento|&|" +
            Produtos({}),
        item({"Código de Produto da ANVISA1234567890123", "Número do Lote do produtoL1",
              "Data de validade2026-13-31"}),
        // A row whose number cell went missing, and a stray number that would start an item.
        emitente + Produtos({Linha(1, "A", {}), Celulas({"B", "1,0000", "UN", "10,00"}), Linha(3, "C", {})}),
        emitente + Produtos({Linha(1, "A", {"7"}), Linha(2, "B", {})}),
    };
    for (const QString& p : paginas) {
        nfe::TNFe n;
        // Only ErroConversaoPortal counts; another type of exception fails the test as well.
        // EXPECT lets the remaining pages run, and the page's text is printed because these cases
        // have no names.
        EXPECT_THROW(MontarNFePortal(p, n), ErroConversaoPortal) << p.toStdString();
    }
}

// The page's version belongs to that page alone: a page without its general block is not read as
// the older layout because the page read before it was one.
TEST(PaginaPortalSecoes, VersaoDeUmaPaginaNaoPassaParaAProxima)
{
    const QString emitente = "Dados do Emitente|&|Nome / Razão SocialFARMA SUL|&|";
    // The same medicines block goes into both pages, so the general block with its version is the
    // only difference between them.
    const QString medicamentos =
        Produtos({Linha(1, "AMOXICILINA", {"Detalhamento específico dos medicamentos", "Medicamento 1",
                                           "Nro. do Lote L1", "Data de validade 31/12/2026"})});
    nfe::TNFe antiga, seguinte;
    // The 3.10 page must be read first: a version left over from it could only show in a later
    // conversion.
    MontarNFePortal("Dados Gerais|&|Versão XML3.10|&|" + emitente + medicamentos, antiga);
    // Confirms that the block is readable in the older layout; without this, the zero expected
    // below would prove nothing.
    ASSERT_EQ(antiga.Det[0].Prod.med.Count(), 1u);
    MontarNFePortal(emitente + medicamentos, seguinte);
    ASSERT_EQ(seguinte.Det.Count(), 1u);
    // The item itself is read, but its medicines in the 3.10 form are not, since this page states
    // no version. A count of 1 would mean the earlier page's version was still in use.
    EXPECT_EQ(seguinte.Det[0].Prod.med.Count(), 0u);
}
