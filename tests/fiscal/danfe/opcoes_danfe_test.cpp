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
    };
    for (const CasoOpcao& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TZEDiNFeDANFeRL impresso;
        impresso.setZEDiNFe(&nfe);
        impresso.setPathPDF(Pasta("opcoes"));
        caso.configurar(impresso, Pasta());
        impresso.ImprimirDANFEPDF(&nota.NFe);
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
