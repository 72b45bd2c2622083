// The settings of the portrait DANFE read back from the PDF: the stub's layout and place,
// continuous forms, the payment, ISSQN and approximate-tax boxes, the item's separate information,
// the logo, the watermark and the fonts.

#include "support/ambiente_impressos.h"
#include "support/leitura_impressos.h"

#include "notas_exemplo.h"

#include <QProcess>

namespace {

using exemplo::D;

// The pictures a PDF carries, as pdfimages lists them.
int ImagensDoPdf(const QString& arquivo)
{
    QProcess p;
    p.start("pdfimages", {"-list", arquivo});
    p.waitForFinished(60000);
    // Two heading lines, then one line per picture.
    return int(QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts).size()) - 2;
}

struct CasoOpcao
{
    const char* nome;
    std::function<void(TZEDiNFeDANFeRL&, const QString& pasta)> configurar;
    QStringList esperados;
    QStringList ausentes = {};
    // Texts that come in this order in the page.
    QStringList ordem = {};
    // The stub's own bar code, found in the top of the page.
    bool barrasNoCanhoto = false;
    int imagens = 0;
    // Changes the printed note itself; these cases come last, since the note stays changed.
    std::function<void(nfe::TNFe&)> nota = {};
    int paginas = 1;
};

class OpcoesDanfe : public ImpressosTeste
{
};

TEST_F(OpcoesDanfe, OpcoesDoRetratoMudamOQueSeImprime)
{
    NotaFiscal& nota = NotaAutorizada(450, [](nfe::TNFe& n) {
        n.Det[0].infAdProd = "Lote conferido|Validade 2027";
        n.Det[0].Imposto.vTotTrib = D("10.00");
        n.Total.ICMSTot.vTotTrib = D("10.00");
    });
    QImage desenho(60, 40, QImage::Format_RGB32);
    desenho.fill(Qt::darkBlue);
    ASSERT_TRUE(desenho.save(Pasta("logo.png")));
    ASSERT_TRUE(desenho.save(Pasta("marca.png")));
    const std::vector<CasoOpcao> casos{
        {"canhoto com barras e sem resumo",
         [](TZEDiNFeDANFeRL& d, const QString&) {
             d.PosCanhotoLayout = prlBarra;
             d.ExibeResumoCanhoto = false;
         },
         {"RECEBEMOS DE", "DATA DE RECEBIMENTO"},
         {"EMISSÃO: 10/03/2025"},
         {},
         true},
        {"canhoto no rodapé com resumo próprio",
         [](TZEDiNFeDANFeRL& d, const QString&) {
             d.PosCanhoto = prRodape;
             d.TextoResumoCanhoto = "Entrega combinada para sexta";
         },
         {"Entrega combinada para sexta"},
         {},
         {"DANFE", "DADOS ADICIONAIS", "RECEBEMOS DE"}},
        {"formulário contínuo",
         [](TZEDiNFeDANFeRL& d, const QString&) { d.FormularioContinuo = true; },
         {"Nº 000.000.450", "VENDA DE MERCADORIA"},
         {"DANFE", "IDENTIFICAÇAO DO EMITENTE", "RECEBEMOS DE", "CHAVE DE ACESSO"}},
        {"quadros de pagamento, ISSQN e tributos, sem fatura",
         [](TZEDiNFeDANFeRL& d, const QString&) {
             d.ExibeCampoFatura = false;
             d.ExibeCampoDePagamento = eipQuadro;
             d.ExibeDadosISSQN = true;
         },
         {"PAGAMENTO DESCRIÇÃO VALOR", "Boleto Bancário 88,68", "CÁLCULO DO ISSQN",
          "VALOR APROX. DOS TRIBUTOS"},
         {"DADOS DA FATURA"}},
        {"informação do item à parte, usuário e sistema",
         [](TZEDiNFeDANFeRL& d, const QString&) {
             d.ExibeInforAdicProduto = infSeparadamente;
             d.Usuario = "ANA";
             d.Sistema = "Zefra Farmácia";
         },
         {"Lote conferido Validade 2027", "DATA / HORA DA IMPRESSÃO:", "- ANA", "Zefra Farmácia"},
         {},
         {"Alcool gel", "Lote conferido", "Luva de procedimento"}},
        {"logo e marca d'água",
         [](TZEDiNFeDANFeRL& d, const QString& pasta) {
             d.Logo = pasta + "/logo.png";
             d.MarcadAgua = pasta + "/marca.png";
         },
         {"Drogaria Sao Joao & Filhos Ltda"},
         {},
         {},
         false,
         2},
        {"logo expandido no lugar do nome",
         [](TZEDiNFeDANFeRL& d, const QString& pasta) {
             d.Logo = pasta + "/logo.png";
             d.ExpandeLogoMarca = true;
         },
         {"DANFE"},
         {"TEL: (11)3333-4444"},
         {},
         false,
         1},
        {"fonte Courier em negrito, sem coluna de desconto",
         [](TZEDiNFeDANFeRL& d, const QString&) {
             d.Fonte.Nome = nfCourierNew;
             d.Fonte.Negrito = true;
             d.ImprimeDescAcrescItem = idaiNunca;
         },
         {"Nº 000.000.450", "VALOR TOTAL"},
         {"DESCONTO CÁLC. ICMS"}},
        {"continuação das informações na primeira página",
         [](TZEDiNFeDANFeRL& d, const QString&) { d.ImprimeContinuacaoDadosAdicionaisPrimeiraPagina = true; },
         {"CONTINUAÇÃO DAS INFORMAÇÕES COMPLEMENTARES", "ultimapalavra", "fl. 1/1"},
         {},
         {},
         false,
         0,
         [](nfe::TNFe& n) {
             std::string t;
             for (int i = 0; i < 200; ++i)
                 t += "palavra" + std::to_string(i) + " ";
             n.InfAdic.infCpl = t + "ultimapalavra";
         }},
        {"locais, volumes e duplicatas que fazem os quadros crescer",
         [](TZEDiNFeDANFeRL&, const QString&) {},
         {"INFORMAÇÕES DO LOCAL DE ENTREGA", "Deposito Central", "Rua do Porto, 10 - Galpao 3",
          "INFORMAÇÕES DO LOCAL DE RETIRADA", "Fabrica Norte", "CAIXA", "FARDO", "PALETE", "12,500",
          "10/08/2025", "fl. 1/2"},
         {},
         {},
         false,
         0,
         [](nfe::TNFe& n) {
             n.Entrega.xNome = "Deposito Central";
             n.Entrega.xLgr = "Rua do Porto";
             n.Entrega.nro = "10";
             n.Entrega.xCpl = "Galpao 3";
             n.Retirada.xNome = "Fabrica Norte";
             n.Retirada.xLgr = "Avenida Industrial";
             const char* especies[] = {"CAIXA", "FARDO", "PALETE"};
             for (const char* e : especies) {
                 auto& v = n.Transp.vol.New();
                 v.qVol = 1;
                 v.esp = e;
                 v.pesoB = D("12.5");
             }
             for (int i = 2; i <= 5; ++i) {
                 auto& d = n.Cobr.dup.New();
                 d.nDup = "00" + std::to_string(i);
                 d.dVenc = {2025, 4 + i, 10};
                 d.vDup = D("1");
             }
         },
         2},
    };
    for (const CasoOpcao& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TZEDiNFeDANFeRL impresso;
        impresso.setZEDiNFe(&nfe);
        impresso.setPathPDF(Pasta("opcoes"));
        caso.configurar(impresso, Pasta());
        if (caso.nota)
            caso.nota(nota.NFe);
        impresso.ImprimirDANFEPDF(&nota.NFe);
        EXPECT_EQ(PaginasDoPdf(impresso.ArquivoPDF()), caso.paginas);
        const QString texto = TextoCorridoDoPdf(impresso.ArquivoPDF());
        for (const QString& e : caso.esperados)
            EXPECT_TRUE(texto.contains(e)) << e.toStdString() << "\n" << texto.toStdString();
        for (const QString& a : caso.ausentes)
            EXPECT_FALSE(texto.contains(a)) << a.toStdString();
        qsizetype anterior = -1;
        for (const QString& o : caso.ordem) {
            const qsizetype onde = texto.indexOf(o, anterior + 1);
            EXPECT_GT(onde, anterior) << o.toStdString() << "\n" << texto.toStdString();
            anterior = onde;
        }
        const QString chave = "CODE-128:" + nota.ChaveNumerica();
        EXPECT_TRUE(CodigosDoPdf(impresso.ArquivoPDF()).contains(chave));
        // With the stub on top, the top 25 mm of the sheet hold the stub, not the header's code.
        if (impresso.PosCanhoto != prRodape) {
            const QStringList canhoto = CodigosDoRecorte(impresso.ArquivoPDF(), 1, QRect(0, 0, 2480, 300));
            EXPECT_EQ(canhoto.contains(chave), caso.barrasNoCanhoto) << canhoto.join(' ').toStdString();
        }
        EXPECT_EQ(ImagensDoPdf(impresso.ArquivoPDF()), caso.imagens);
    }
}

} // namespace
