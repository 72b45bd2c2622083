// The settings of the printouts and the texts every layout prints the same way: number formats,
// PDF names and folders, item texts, the item-detail and additional-information texts.

#include "support/ambiente_impressos.h"

#include "fiscal/nfe/component/nfe_exception.h"
#include "notas_exemplo.h"

#include <QDir>

namespace {

using exemplo::D;

struct CasoMascara
{
    const char* numero;
    const char* mascara;
    const char* esperado;
};

TEST(NumerosImpressos, MascarasComVirgulaDecimalEPontoDeMilharArredondandoMetadeParaCima)
{
    // In a mask the comma asks for thousands separators and the point marks the decimals, whatever
    // the printed signs are. "0" pads and "#" prints a digit only if needed, so 1234.5000 under
    // ",0.0###" gives 1.234,5. The numbers are text because 2.675 must give 2,68, while the
    // nearest double lies just below it and would round to 2,67. A value that rounds to zero loses
    // its minus sign, and an empty mask gives two decimals.
    const CasoMascara casos[] = {
        {"1234.5", ",0.00", "1.234,50"},
        {"2.675", ",0.00", "2,68"},
        {"0.005", ",0.00", "0,01"},
        {"999.995", ",0.00", "1.000,00"},
        {"-0.001", ",0.00", "0,00"},
        {"1", "-,0.00", "-1,00"},
        {"1", "+,0.00", "+1,00"},
        {"123", "000,000,000", "000.000.123"},
        {"3.0000", "0", "3"},
        {"1234567", "0", "1234567"},
        {"12.5", "", "12,50"},
        {"1234.5678", ",0.0###", "1.234,5678"},
        {"1234.5000", ",0.0###", "1.234,5"},
        {"-1234.5", ",0.00", "-1.234,50"},
    };
    for (const CasoMascara& c : casos)
        EXPECT_EQ(FormatarComMascara(c.numero, c.mascara), QString::fromUtf8(c.esperado))
            << c.numero << " " << c.mascara;
}

TEST(NumerosImpressos, QuantidadesValoresEAliquotasPelasCasasOuPelasMascaras)
{
    TZEDiDFeReport r;
    // With false a whole quantity drops its decimals while a fraction keeps them; with true it
    // prints the configured number of them, as in 3,000 below.
    EXPECT_EQ(r.FormatarQuantidade(3, false), "3");
    EXPECT_EQ(r.FormatarQuantidade(1234.5, false), "1.234,50");
    r.CasasDecimais.setqCom(3);
    EXPECT_EQ(r.FormatarQuantidade(3, true), "3,000");
    // With no decimals a whole quantity prints whole, a fraction as far as it goes, never rounded
    // to a whole.
    r.CasasDecimais.setqCom(0);
    EXPECT_EQ(r.FormatarQuantidade(3, false), "3");
    EXPECT_EQ(r.FormatarQuantidade(3, true), "3");
    EXPECT_EQ(r.FormatarQuantidade(1.5, false), "1,5");
    EXPECT_EQ(r.FormatarQuantidade(1234.125, true), "1.234,125");
    r.CasasDecimais.setqCom(3);
    // The three decimals just set for quantities have no effect on the unit price, which stays at
    // two until vUnCom itself is raised.
    EXPECT_EQ(r.FormatarValorUnitario("19.9900000001"), "19,99");
    r.CasasDecimais.setvUnCom(10);
    EXPECT_EQ(r.FormatarValorUnitario("19.9900000001"), "19,9900000001");
    // From here the masks decide and the counts do not: 2.5 prints four decimals although qCom is
    // still three.
    r.CasasDecimais.Formato = tdetMascara;
    r.CasasDecimais.MaskqCom = ",0.0000";
    r.CasasDecimais.MaskAliquota = "0.0";
    EXPECT_EQ(r.FormatarQuantidade(2.5, false), "2,5000");
    EXPECT_EQ(r.FormatarAliquota(18), "18,0");
    // Out-of-range counts keep the nearest bound; a negative copy count is ignored.
    r.CasasDecimais.setqCom(7);
    r.CasasDecimais.setvUnCom(12);
    r.CasasDecimais.setAliquota(-1);
    EXPECT_EQ(r.CasasDecimais.qCom(), 4);
    EXPECT_EQ(r.CasasDecimais.vUnCom(), 10);
    EXPECT_EQ(r.CasasDecimais.Aliquota(), 0);
    r.setNumCopias(3);
    r.setNumCopias(-1);
    EXPECT_EQ(r.NumCopias(), 3);
}

// The empty class gives these cases a suite name of their own on the shared fixture, so each one
// starts with a fresh folder and services.
class NomesDePdf : public ImpressosTeste
{
};

TEST_F(NomesDePdf, PastaENomeDoDocumentoSeSeparamEGanhamExtensao)
{
    // This report is linked to no component, so its default folder comes from the services SetUp
    // installed, which answer with the case's temporary folder.
    TZEDiDFeReport r;
    // Without a folder of its own the PDFs go to the installation's pdf folder.
    EXPECT_EQ(r.PathPDF(), QDir(Pasta()).filePath("pdf") + "/");
    // A document name that carries a path is split in two: the folder goes to PathPDF with a
    // closing slash, and the last part, trimmed, gains the extension.
    r.setNomeDocumento("  " + Pasta("saida") + "/nota  ");
    EXPECT_EQ(r.PathPDF(), Pasta("saida") + "/");
    EXPECT_EQ(r.NomeDocumento(), "nota.pdf");
    // An empty name is ignored and the earlier one stays, as does the folder when an empty path is
    // set further down.
    r.setNomeDocumento("");
    EXPECT_EQ(r.NomeDocumento(), "nota.pdf");
    // A folder written the Windows way keeps its parts.
    r.setPathPDF("C:\\saida\\danfe.pdf");
    EXPECT_EQ(r.PathPDF(), "C:/saida/");
    EXPECT_EQ(r.NomeDocumento(), "danfe.pdf");
    r.setPathPDF("");
    EXPECT_EQ(r.PathPDF(), "C:/saida/");
    // A document name already set wins over the name proposed by the caller; `semNome` below has
    // none and takes the proposal.
    EXPECT_EQ(r.NomeArquivoPDF("1234-nfe.pdf"), "C:/saida/danfe.pdf");
    TZEDiDFeReport semNome;
    // With no .pdf at its end the whole path is a folder, even though it does not exist yet.
    semNome.setPathPDF(Pasta("x"));
    EXPECT_EQ(semNome.NomeArquivoPDF("1234-nfe.pdf"), Pasta("x") + "/1234-nfe.pdf");
}

TEST_F(NomesDePdf, SeparadorDePastaSegueOsArquivosDoComponente)
{
    NotaFiscal& n = NotaAssinada(31);
    (void)n;
    // SepararPorCNPJ belongs to the component, and the printout follows it only with
    // UsaSeparadorPathPDF on. The subfolder is there once the path has been set and read, with
    // nothing printed.
    nfe.Configuracoes().Arquivos().SepararPorCNPJ = true;
    danfe.UsaSeparadorPathPDF = true;
    danfe.setPathPDF(Pasta("pdfs"));
    EXPECT_EQ(danfe.PathPDF(), Pasta("pdfs") + "/11222333000181/");
    EXPECT_TRUE(QDir(Pasta("pdfs/11222333000181")).exists());
}

TEST(TextosDoDanfe, CodigoNomeCstEValoresDosItens)
{
    TZEDiNFeDANFEClass d;
    // The item's own code is printed trimmed. The barcode replaces it only when ImprimeCodigoEan
    // is on and there is one, and "SEM GTIN" counts as none.
    EXPECT_EQ(d.TextoCodigoProduto("7891000315507", " 1001 "), "1001");
    d.ImprimeCodigoEan = true;
    EXPECT_EQ(d.TextoCodigoProduto("7891000315507", "1001"), "7891000315507");
    EXPECT_EQ(d.TextoCodigoProduto("SEM GTIN", "1001"), "1001");
    EXPECT_EQ(d.TextoNomeEmitente("Razão", "Fantasia"), "Razão");
    d.ImprimeNomeFantasia = true;
    EXPECT_EQ(d.TextoNomeEmitente("Razão", "Fantasia"), "Fantasia");
    // With no trade name to print, the text falls back to the legal name even though the option is
    // on.
    EXPECT_EQ(d.TextoNomeEmitente("Razão", ""), "Razão");
    // An issuer under Simples Nacional or MEI prints the CSOSN, but the CST 15 and 61 cases below
    // print the CST instead. The regular regime prints the CST and ignores the CSOSN it is given.
    EXPECT_EQ(d.TextoCSTCSOSN(nfe::crtSimplesNacional, csosn102, cst00), "102");
    EXPECT_EQ(d.TextoCSTCSOSN(nfe::crtSimplesNacional, csosn102, cst15), "15");
    EXPECT_EQ(d.TextoCSTCSOSN(nfe::crtMEI, csosn500, cst61), "61");
    EXPECT_EQ(d.TextoCSTCSOSN(nfe::crtRegimeNormal, csosn102, cst10), "10");
    // Fourteen characters are labelled as a CNPJ and eleven as a CPF. The leading blank is part of
    // the text, and an empty value gives no label.
    EXPECT_EQ(d.TextoCNPJCPF("11222333000181"), " CNPJ: 11.222.333/0001-81");
    EXPECT_EQ(d.TextoCNPJCPF("12345678909"), " CPF: 123.456.789-09");
    EXPECT_EQ(d.TextoCNPJCPF(""), "");
    // A second quantity of zero adds no line, so the cell has two lines only when both units
    // matter.
    EXPECT_EQ(d.TextoQuantidades(D("2"), D("0")), "2,00");
    EXPECT_EQ(d.TextoQuantidades(D("2"), D("24")), "2,00\r\n24,00");
    EXPECT_EQ(d.TextoUnidades(" CX ", " UN "), "CX\r\nUN");

    nfe::TNFe n;
    auto& item = n.Det.New();
    item.Prod.xProd = "Produto";
    item.Prod.vProd = D("100");
    item.Prod.vDesc = D("10");
    item.Prod.vFrete = D("3");
    item.Prod.vSeg = D("1");
    item.Prod.vOutro = D("2");
    item.Imposto.ICMS.vICMSDeson = D("2");
    item.infAdProd = "Linha um|linha DOIS";
    item.Prod.xPed = "PED-9";
    item.Prod.nItemPed = "3";
    // The flags build up the net value from 100: less the discount of 10 is 90, plus freight 3 and
    // insurance 1 is 94, plus other costs 2 is 96.
    EXPECT_EQ(d.ValorLiquidoItem(n, 0, plDesconto), D("90"));
    EXPECT_EQ(d.ValorLiquidoItem(n, 0, plDesconto | plFreteSeguro), D("94"));
    EXPECT_EQ(d.ValorLiquidoItem(n, 0, plDesconto | plFreteSeguro | plOutros), D("96"));
    // An index past the last item gives zero instead of failing.
    EXPECT_EQ(d.ValorLiquidoItem(n, 5, plDesconto), D("0"));
    d.ExibeICMSDesoneradoComoDesconto = true;
    // The relieved ICMS now counts as a further discount: 100 - 10 - 2 = 88.
    EXPECT_EQ(d.ValorLiquidoItem(n, 0, plDesconto), D("88"));
    d.ImprimeDetalhamentoEspecifico = false;
    // With no component linked, "|" in the item's information still separates lines and is printed
    // as a break.
    EXPECT_EQ(d.DescricaoProduto(n, 0), "Produto\r\nLinha um\r\nlinha DOIS");
    // With line breaks off the same parts are joined by " - ", and the order number and its item
    // come last.
    d.QuebraLinhaEmDetalhamentos = false;
    d.ImprimeXPedNItemPed = true;
    EXPECT_EQ(d.DescricaoProduto(n, 0), "Produto - Linha um - linha DOIS - N.Pedido = PED-9  N.Item = 3");
    // Information printed separately is left out of the text that goes with the product.
    d.ExibeInforAdicProduto = infSeparadamente;
    EXPECT_EQ(d.TextoInfAdProd(n, 0), "");
    // The discount passed in is ignored until ImprimeTotalLiquido is on, when 100 becomes 90.
    EXPECT_EQ(d.TextoValorTotalItem(D("100"), D("10")), "100,00");
    d.ImprimeTotalLiquido = true;
    EXPECT_EQ(d.TextoValorTotalItem(D("100"), D("10")), "90,00");
}

TEST(TextosDoDanfe, DetalhesDeVeiculoMedicamentoCombustivelERastro)
{
    TZEDiNFeDANFEClass d;
    nfe::TNFe n;
    // The layout version is set because the medicine and batch texts depend on it, as the step to
    // 3.10 further down shows.
    n.infNFe.versao = 4.0;
    auto& carro = n.Det.New().Prod;
    carro.veicProd.chassi = "9BWZZZ377VT004251";
    carro.veicProd.xCor = "PRATA";
    carro.veicProd.nSerie = "004251";
    carro.veicProd.tpComb = "16";
    carro.veicProd.nMotor = "ABC123";
    carro.veicProd.anoMod = 2025;
    carro.veicProd.anoFab = 2024;
    carro.veicProd.tpPint = "S";
    carro.veicProd.tpVeic = 6;
    carro.veicProd.pot = "110";
    const QString veiculo = d.TextoVeiculos(n, 0);
    EXPECT_EQ(
        veiculo,
        "\r\nCHASSI: 9BWZZZ377VT004251\r\nNOME DA COR: PRATA\r\nNÚMERO DE SÉRIE: 004251\r\nCOMBUSTÍVEL: " +
            QString::fromStdString(nfe::CombustivelVeiculoToDescStr("16")) +
            "\r\nNÚMERO DO MOTOR: ABC123\r\nANO DO MODELO: 2025\r\nANO DE FABRICAÇÃO: 2024\r\n"
            "TIPO DE PINTURA: S\r\nTIPO DE VEÍCULO: " +
            QString::fromStdString(nfe::TipoVeiculoToDescStr(6)) + "\r\n");
    // `pot` was given a value above, so its absence comes from the default settings and not from
    // an empty field.
    EXPECT_FALSE(veiculo.contains("POTÊNCIA"));

    nfe::TNFe m;
    exemplo::Medicamento(m);
    // Under 4.00 the medicine text holds only the registration and the price; the batch is printed
    // by TextoRastros.
    EXPECT_EQ(d.TextoMedicamentos(m, 0), "\r\nRegistro ANVISA 1234567890123\r\nPMC: R$41,37\r\n");
    EXPECT_EQ(d.TextoRastros(m, 0),
              "\r\nLOTE: LT2025A\r\nQTD: 2,000\r\nFAB: 15/01/2025\r\nVAL: 15/01/2027\r\n");
    m.infNFe.versao = 3.10;
    // Only the batch name and quantity are filled in, so both dates print as zeros. The
    // registration line seen under 4.00 is absent here.
    m.Det[0].Prod.med[0].nLote = "L9";
    m.Det[0].Prod.med[0].qLote = D("1.5");
    EXPECT_EQ(d.TextoMedicamentos(m, 0),
              "\r\nLOTE: L9\r\nQTD: 1,500\r\nFAB: 00/00/0000\r\nVAL: 00/00/0000\r\nPMC: R$41,37\r\n")
        << "before 4.00 the batch data comes from the medicine group";

    nfe::TNFe c;
    auto& comb = c.Det.New().Prod.comb;
    comb.cProdANP = 320102001;
    comb.UFCons = "SP";
    comb.encerrante.nBico = 2;
    comb.encerrante.nTanque = 1;
    comb.encerrante.vEncIni = D("1000.5");
    comb.encerrante.vEncFin = D("1040.25");
    // Emptying the set drops the lines for the ANP code and the state, though both fields are
    // filled in.
    d.DetCombustiveis.clear();
    // The pump meter prints whatever the flags say; without a pump number there is no pump line.
    EXPECT_EQ(d.TextoCombustiveis(c, 0),
              "\r\nENCERRANTE\r\nBICO: 2\r\nTANQUE: 1\r\nNO INÍCIO: 1.000,500\r\nNO FINAL: 1.040,250\r\n");
    // The two flags bring their lines back, ahead of the pump meter, and the pump number set next
    // adds its own line between nozzle and tank.
    d.DetCombustiveis = {dc_cProdANP, dc_UFCons};
    comb.encerrante.nBomba = 4;
    EXPECT_TRUE(d.TextoCombustiveis(c, 0).startsWith(
        "\r\nCÓD. PRODUTO ANP: 320102001\r\nUF DE CONSUMO: SP\r\nENCERRANTE\r\nBICO: 2\r\nBOMBA: 4\r\n"));
    EXPECT_EQ(d.TextoCombustiveis(c, 3), "");
}

TEST(TextosDoDanfe, DescontoPercentualTributosEDocumentosReferenciados)
{
    TZEDiNFeDANFEClass d;
    EXPECT_EQ(d.ValorDescontoImpresso(D("5"), D("2"), D("25")), D("5"));
    d.ImprimeDescPorPercentual = true;
    // As a percentage, 5 off 2 x 25 = 50 is 10. A quantity of zero leaves no base to divide by,
    // and the result is zero.
    EXPECT_EQ(d.ValorDescontoImpresso(D("5"), D("2"), D("25")), D("10"));
    EXPECT_EQ(d.ValorDescontoImpresso(D("5"), D("0"), D("25")), D("0"));
    // With idaiComValor the discount shows only when it is not zero, and one cent is enough.
    d.ImprimeDescAcrescItem = idaiComValor;
    EXPECT_FALSE(d.DescontoAcrescimoVisivel(D("0")));
    EXPECT_TRUE(d.DescontoAcrescimoVisivel(D("0.01")));

    // The base starts as the products' value, so 10 of 50 is 20%; on the note's value, 10 of 100
    // is 10%.
    EXPECT_DOUBLE_EQ(d.PercentualTributos(D("10"), D("50"), D("100")), 20);
    d.setTributosPercentual(ptValorNF);
    EXPECT_DOUBLE_EQ(d.PercentualTributos(D("10"), D("50"), D("100")), 10);
    // The base at this point is ptValorNF, so the percentage is refused. Below, the custom base is
    // chosen first and the same call takes effect.
    d.setTributosPercentualPersonalizado(7);
    EXPECT_DOUBLE_EQ(d.TributosPercentualPersonalizado(), 0) << "only a custom base holds a percentage";
    d.setTributosPercentual(ptPersonalizado);
    d.setTributosPercentualPersonalizado(7);
    EXPECT_DOUBLE_EQ(d.PercentualTributos(D("10"), D("50"), D("100")), 7);
    // Leaving the custom base also clears its percentage, so it must be set again after coming
    // back.
    d.setTributosPercentual(ptValorProdutos);
    EXPECT_DOUBLE_EQ(d.TributosPercentualPersonalizado(), 0);

    nfe::TNFe n;
    auto& item = n.Det.New();
    item.Prod.vProd = D("200");
    // A tax total of zero prints nothing even with the option on. With 30 on products of 200 the
    // share is 15%.
    item.Imposto.vTotTrib = D("0");
    d.ExibeTotalTributosItem = true;
    EXPECT_EQ(d.TextoTributosAproximadosItem(n, 0), "");
    item.Imposto.vTotTrib = D("30");
    EXPECT_EQ(d.TextoTributosAproximadosItem(n, 0), "\r\nVal Aprox Tributos: 30,00 (15,00%)");

    // The model is in digits 21 and 22 of the key, 55 for an NF-e and 65 for an NFC-e. The label
    // is printed again only when the model changes, so the second key has none, and the keys are
    // printed in groups of four.
    n.Ide.NFref.New().refNFe = "35250311222333000181550010000015201123456787";
    n.Ide.NFref.New().refNFe = "35250311222333000181550010000015211123456787";
    n.Ide.NFref.New().refNFe = "35250311222333000181650010000015221123456787";
    EXPECT_EQ(d.TextoDocumentosReferenciados(n),
              "NFe Ref.:(3525 0311 2223 3300 0181 5500 1000 0015 2011 2345 6787), "
              "(3525 0311 2223 3300 0181 5500 1000 0015 2111 2345 6787), "
              "NFCe Ref.:(3525 0311 2223 3300 0181 6500 1000 0015 2211 2345 6787)\r\n");
    // The NFC-e of an issuer with an alphanumeric CNPJ is known by the model at its own places.
    nfe::TNFe alfa;
    alfa.Ide.NFref.New().refNFe = "35250312ABC34501DE35650010000015231123456787";
    EXPECT_EQ(d.TextoDocumentosReferenciados(alfa),
              "NFCe Ref.:(3525 0312 ABC3 4501 DE35 6500 1000 0015 2311 2345 6787)\r\n");
    // The same note, with its three references, gives an empty text once the option is off.
    d.ExibeDadosDocReferenciados = false;
    EXPECT_EQ(d.TextoDocumentosReferenciados(n), "");
}

TEST(TextosDoDanfe, DadosAdicionaisNaOrdemComQuebrasEContingencia)
{
    TZEDiNFeDANFEClass d;
    nfe::TNFe n;
    exemplo::VendaSimplesNacional(n);
    n.Dest.ISUF = "123456789";
    // This text ends in its own line break, and the expected result has no second one after it.
    n.InfAdic.infAdFisco = "Fisco\r\n";
    n.InfAdic.obsCont.New() = {"Pedido", "77"};
    n.InfAdic.procRef.New().nProc = "PROC-1";
    n.InfAdic.infCpl = "Linha A|Linha B";
    n.Ide.tpEmis = teContingencia;
    n.procNFe.cStat = 100;
    n.procNFe.nProt = "135250000000001";
    n.procNFe.dhRecbto = nfe::DataHora{2025, 3, 10, 11, 0, 5};
    d.ExibeCampoDePagamento = eipAdicionais;
    // The expected text fixes the order: protocol, SUFRAMA registration, payments, text for the
    // tax authority, process, issuer's remarks, free text, contingency. Payments are here because
    // eipAdicionais sends them to this field, and "|" in the free text becomes a break.
    EXPECT_EQ(d.DadosAdicionais(n),
              QString::fromUtf8("PROTOCOLO DE AUTORIZAÇÃO DE USO: 135250000000001 10/03/2025 11:00:05\r\n"
                                "INSCRIÇÃO SUFRAMA: 123456789\r\n"
                                "Pagamento(s): (Boleto Bancário R$88,68)\r\n"
                                "Fisco\r\n"
                                "PROCESSO OU ATO CONCESSÓRIO Nº: PROC-1 - ORIGEM: SEFAZ\r\n "
                                "Pedido: 77\r\n Linha A\r\nLinha B"
                                "DANFE EM CONTINGÊNCIA, IMPRESSO EM DECORRÊNCIA DE PROBLEMAS TÉCNICOS\r\n"));
    // Off-line issue drops the protocol line although procNFe still holds one, so the text starts
    // with the next entry.
    n.Ide.tpEmis = teOffLine;
    EXPECT_TRUE(d.DadosAdicionais(n).startsWith("INSCRIÇÃO SUFRAMA"));
    n.Ide.tpEmis = teDPEC;
    // With no start time or reason the labels still print, followed by blanks, and
    // TextoContingencia returns its "|" marks without turning them into breaks.
    n.Ide.xJust.clear();
    EXPECT_TRUE(d.TextoContingencia(n).endsWith("DATA/HORA INÍCIO:  |MOTIVO CONTINGÊNCIA:  |"))
        << d.TextoContingencia(n).toStdString();
}

class TextosComComponente : public ImpressosTeste
{
};

// A component whose settings leave the line separator empty breaks no free text: the item's
// information and the additional data print as the note carries them, not a break between every
// letter.
TEST_F(TextosComComponente, SeparadorDeLinhaVazioDeixaOsTextosLivresComoEstao)
{
    nfe.Configuracoes().WebServices().QuebradeLinha = QString();
    // The empty separator reaches the printout through this link; an unlinked one still breaks
    // lines at "|", as the cases above show, so the case stops here if the link is missing.
    ASSERT_EQ(danfe.ZEDiNFe(), &nfe);
    nfe::TNFe n;
    exemplo::VendaSimplesNacional(n);
    n.Det[0].infAdProd = "Lote 7|Val 12/27";
    n.InfAdic.infCpl = "Obrigado|Volte sempre";
    danfe.ImprimeDetalhamentoEspecifico = false;
    EXPECT_EQ(danfe.TextoInfAdProd(n, 0), "\r\nLote 7|Val 12/27");
    EXPECT_EQ(danfe.DescricaoProduto(n, 0),
              QString::fromStdString(n.Det[0].Prod.xProd) + "\r\nLote 7|Val 12/27");
    EXPECT_EQ(danfe.DadosAdicionais(n), "Obrigado|Volte sempre");
    // Linking the receipt takes the component away from `danfe`, so this comes after the checks on
    // `danfe`.
    recibo.setZEDiNFe(&nfe);
    EXPECT_EQ(recibo.TextoInfAdProd(n, 0), "\r\nLote 7|Val 12/27");
}

TEST_F(NomesDePdf, VinculoComOComponenteEOperacoesQueCadaImpressoNaoTem)
{
    // Only an NF-e component can be linked.
    class OutroDFe : public TZEDiDFe
    {
    };
    OutroDFe outro;
    try {
        danfe.setZEDiNFe(&outro);
        FAIL();
    } catch (const EZEDiNFeException& e) {
        EXPECT_EQ(e.Mensagem(), "ZEDiDANFE.NFE deve ser do tipo TZEDiNFe");
    }
    // A refused link leaves the earlier one in place on both sides.
    EXPECT_EQ(danfe.ZEDiNFe(), &nfe);
    EXPECT_EQ(nfe.DANFE(), &danfe);
    // The component holds one printout at a time: linking the receipt also clears the link held by
    // `danfe`.
    recibo.setZEDiNFe(&nfe);
    EXPECT_EQ(nfe.DANFE(), &recibo);
    EXPECT_EQ(danfe.ZEDiNFe(), nullptr);

    struct Caso
    {
        std::function<void()> operacao;
        const char* mensagem;
    };
    // By now `danfe` has no component, which the last entry relies on for its message. The entry
    // before it shows that a null stream is reported ahead of the missing component.
    const Caso casos[] = {
        {[&] { danfe.ImprimirDANFEResumido(nullptr); },
         "ImprimirDANFEResumido não implementado em: TZEDiNFeDANFeRL"},
        {[&] { danfe.ImprimirDANFEResumidoPDF(nullptr); },
         "ImprimirDANFEResumidoPDF não implementado em: TZEDiNFeDANFeRL"},
        {[&] { danfe.ImprimirCupomVerde(nullptr, {}); },
         "ImprimirCupomVerde não implementado em: TZEDiNFeDANFeRL"},
        {[&] { recibo.ImprimirINUTILIZACAO(nullptr); },
         "ImprimirINUTILIZACAO não implementado em: TZEDiNFeDANFCeFortes"},
        {[&] { recibo.ImprimirINUTILIZACAOPDF(nullptr); },
         "ImprimirINUTILIZACAOPDF não implementado em: TZEDiNFeDANFCeFortes"},
        {[&] { danfe.ImprimirDANFEPDF(static_cast<QIODevice*>(nullptr), nullptr); },
         "AStream precisa estar definido"},
        {[&] { danfe.ImprimirEVENTO(nullptr); }, "Componente ZEDiNFe não atribuído"},
    };
    for (const Caso& c : casos) {
        try {
            c.operacao();
            // This is reached only when the operation returns without throwing, and the message
            // tells which entry it was.
            ADD_FAILURE() << c.mensagem;
        } catch (const EZEDiNFeException& e) {
            EXPECT_EQ(e.Mensagem(), QString::fromUtf8(c.mensagem));
        }
    }
}

TEST(TextosDoRecibo, PagamentosLinhasDoItemEColunaEan)
{
    TZEDiNFeDANFCeFortes r;
    nfe::TpagCollectionItem dinheiro;
    dinheiro.tPag = nfe::fpDinheiro;
    // The blank after the name belongs to the text, and it stays when nothing follows.
    EXPECT_EQ(r.TextoPagamento(dinheiro), "Dinheiro ");
    nfe::TpagCollectionItem cartao;
    cartao.tPag = nfe::fpCartaoCredito;
    cartao.tBand = nfe::bcMasterCard;
    cartao.cAut = "A1B2C3";
    // By default the authorization code is left out although the card has one; it prints once
    // icaAutorizacao is in the set.
    EXPECT_EQ(r.TextoPagamento(cartao), "Cartão de Crédito MasterCard ");
    r.DescricaoPagamentos = {icaTipo, icaBandeira, icaAutorizacao};
    EXPECT_EQ(r.TextoPagamento(cartao), "Cartão de Crédito MasterCard - Aut: A1B2C3");
    // The two layouts exclude each other, so asking for two lines switches off the single line.
    // Switching two lines off again does not bring the single line back, and both end up off.
    r.setImprimeEmUmaLinha(true);
    r.setImprimeEmDuasLinhas(true);
    EXPECT_FALSE(r.ImprimeEmUmaLinha());
    r.setImprimeEmDuasLinhas(false);
    EXPECT_FALSE(r.ImprimeEmUmaLinha());
    EXPECT_FALSE(r.ImprimeEmDuasLinhas());

    TZEDiNFeDANFeRL d;
    // The barcode column exists only in landscape, so the orientation must be chosen first. Going
    // to portrait clears the setting, and switching it on there has no effect.
    d.setTipoDANFE(tiPaisagem);
    d.setExibeEAN(true);
    EXPECT_TRUE(d.ExibeEAN());
    d.setTipoDANFE(tiRetrato);
    EXPECT_FALSE(d.ExibeEAN());
    d.setExibeEAN(true);
    EXPECT_FALSE(d.ExibeEAN());
}

} // namespace
