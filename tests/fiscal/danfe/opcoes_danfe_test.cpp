// The settings of the portrait DANFE read back from the PDF: the stub's layout and place,
// continuous forms, the payment, ISSQN and approximate-tax boxes, the item's separate information,
// the logo, the watermark and the fonts.

#include "support/ambiente_impressos.h"
#include "support/leitura_impressos.h"

#include "notas_exemplo.h"

#include <QProcess>
#include <algorithm>
#include <optional>

namespace {

using exemplo::D;

// A long text of numbered words ending in "ultimapalavra", for additional information that runs on.
std::string PalavrasNumeradas(int palavras)
{
    std::string t;
    for (int i = 0; i < palavras; ++i)
        t += "palavra" + std::to_string(i) + " ";
    return t + "ultimapalavra";
}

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
         [](nfe::TNFe& n) { n.InfAdic.infCpl = PalavrasNumeradas(200); }},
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

// The landscape's taxes and instalments stand where its layout puts them: the upper row of taxes
// with the products' total at 790 of the band, each field to its left 152 wide with the
// approximate taxes, 190 wide without them; the instalments' grid of five to a row.
TEST_F(OpcoesDanfe, ImpostosEDuplicatasDaPaisagemEmSuasPosicoes)
{
    struct Caso
    {
        const char* nome;
        const char* tributos;
        std::vector<std::pair<QString, double>> divisorias;
    };
    const Caso casos[] = {
        {"com os tributos aproximados",
         "10.00",
         {{"VALOR DO ICMS", 182},
          {"BASE CÁLC. ICMS SUBSTITUIÇÃO", 334},
          {"VALOR DO ICMS SUBSTITUIÇÃO", 486},
          {"VALOR APROXIMADO DOS TRIBUTOS", 638},
          {"VALOR TOTAL DOS PRODUTOS", 790}}},
        {"sem eles",
         "0",
         {{"VALOR DO ICMS", 220},
          {"BASE CÁLC. ICMS SUBSTITUIÇÃO", 410},
          {"VALOR DO ICMS SUBSTITUIÇÃO", 600},
          {"VALOR TOTAL DOS PRODUTOS", 790}}},
    };
    int numero = 480;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        NotaFiscal& nota = NotaAssinada(numero++, [&caso](nfe::TNFe& n) {
            n.Det[0].Imposto.vTotTrib = D(caso.tributos);
            n.Total.ICMSTot.vTotTrib = D(caso.tributos);
        });
        nfe::TNFe copia = nota.NFe;
        copia.Cobr.dup.Clear();
        for (int i = 1; i <= 6; ++i) {
            auto& d = copia.Cobr.dup.New();
            d.nDup = QStringLiteral("D%1").arg(i).toStdString();
            d.dVenc = {2025, 5, i};
            d.vDup = D("1");
        }
        const report::PreparedReport paginas = TfrlDANFeRLPaisagem(copia, danfe)->Preparar();
        ASSERT_FALSE(paginas.pages.empty());
        const auto esquerda = [&paginas](const QString& titulo) {
            for (const report::PreparedItem& item : paginas.pages[0].items)
                if (item.text == titulo)
                    return item.rect.left();
            ADD_FAILURE() << titulo.toStdString();
            return -1.0;
        };
        // The first field starts at the box's left line, 26 into the band (its title on its side
        // before it); every title keeps the same distance to its own divider.
        const double primeiro = esquerda("BASE DE CÁLCULO DO ICMS");
        for (const auto& [titulo, divisoria] : caso.divisorias)
            EXPECT_NEAR(esquerda(titulo) - primeiro, divisoria - 26, 0.01) << titulo.toStdString();

        // The instalments: five to a row, 193 apart across and 12 down, the first row 15 below the
        // band's top (its titles 1 below it).
        const auto item = [&paginas](const QString& texto) -> QRectF {
            for (const report::PreparedItem& i : paginas.pages[0].items)
                if (i.text == texto)
                    return i.rect;
            ADD_FAILURE() << texto.toStdString();
            return {};
        };
        const QRectF titulo = item("Nº DUPLICATA"), d1 = item("D1"), d2 = item("D2"), d6 = item("D6");
        EXPECT_NEAR(d1.top() - titulo.top(), 15 - 1, 0.01);
        EXPECT_NEAR(d2.left() - d1.left(), 193, 0.01);
        EXPECT_NEAR(d6.top() - d1.top(), 12, 0.01);
        EXPECT_NEAR(d6.left(), d1.left(), 0.01);
    }

    // With the EAN column, its divider stands 2 after its value and the description 2 after that
    // divider; the description still ends where it ends without the EAN.
    NotaFiscal& nota = NotaAssinada(numero);
    double fimDescricao[2] = {};
    for (const bool ean : {false, true}) {
        SCOPED_TRACE(ean);
        TZEDiNFeDANFeRL comEan;
        comEan.setZEDiNFe(&nfe);
        comEan.setTipoDANFE(tiPaisagem);
        comEan.setExibeEAN(ean);
        const report::PreparedReport paginas = TfrlDANFeRLPaisagem(nota.NFe, comEan)->Preparar();
        ASSERT_FALSE(paginas.pages.empty());
        QRectF codigo, colunaEan, descricao;
        for (const report::PreparedItem& i : paginas.pages[0].items) {
            if (i.text.startsWith("CÓDIGO DO PROD") && codigo.isNull())
                codigo = i.rect;
            if (i.text == "EAN" && colunaEan.isNull())
                colunaEan = i.rect;
            if (i.text.startsWith("DESCRIÇÃO DO PRODUTO") && descricao.isNull())
                descricao = i.rect;
        }
        ASSERT_FALSE(codigo.isNull());
        ASSERT_FALSE(descricao.isNull());
        EXPECT_EQ(colunaEan.isNull(), !ean);
        EXPECT_NEAR(codigo.width(), comEan.LarguraCodProd, 0.01);
        // The code column ends at its divider; the EAN's divider stands 2 after the EAN.
        if (ean) {
            EXPECT_NEAR(colunaEan.left() - codigo.right(), 2, 0.01);
            EXPECT_NEAR(colunaEan.width(), 70, 0.01);
            EXPECT_NEAR(descricao.left() - colunaEan.right(), 4, 0.01);
        } else {
            EXPECT_NEAR(descricao.left() - codigo.right(), 2, 0.01);
        }
        fimDescricao[ean] = descricao.right();
    }
    EXPECT_NEAR(fimDescricao[0], fimDescricao[1], 0.01);
}

// The items of a prepared page with the given text, top to bottom.
std::vector<report::PreparedItem> ItensComTexto(const report::PreparedReport& r, const QString& texto)
{
    std::vector<report::PreparedItem> achados;
    for (const report::PreparedItem& i : r.pages.at(0).items)
        if (i.text == texto)
            achados.push_back(i);
    std::sort(achados.begin(), achados.end(),
              [](const report::PreparedItem& a, const report::PreparedItem& b) {
                  return a.rect.top() < b.rect.top();
              });
    return achados;
}

std::vector<report::PreparedItem> ItensDoTipo(const report::PreparedReport& r, report::ElementKind tipo)
{
    std::vector<report::PreparedItem> achados;
    for (const report::PreparedItem& i : r.pages.at(0).items)
        if (i.kind == tipo)
            achados.push_back(i);
    std::sort(achados.begin(), achados.end(),
              [](const report::PreparedItem& a, const report::PreparedItem& b) {
                  return a.rect.top() < b.rect.top();
              });
    return achados;
}

// The stub with the key's bars: its divider spans the frame, the bars stand 3 below it and 3 right
// of the right-hand divider (where "NF-e" starts, 3 after that divider), as tall as the header's
// bars as far as the frame holds them.
TEST_F(OpcoesDanfe, CanhotoComBarrasEmSeusLugares)
{
    NotaFiscal& nota = NotaAssinada(490);
    for (const bool resumo : {false, true}) {
        SCOPED_TRACE(resumo);
        TZEDiNFeDANFeRL d;
        d.setZEDiNFe(&nfe);
        d.PosCanhotoLayout = prlBarra;
        d.ExibeResumoCanhoto = resumo;
        const report::PreparedReport r = TfrlDANFeRLRetrato(nota.NFe, d)->Preparar();
        ASSERT_FALSE(r.pages.empty());
        const auto data = ItensComTexto(r, "DATA DE RECEBIMENTO");
        const auto nfe = ItensComTexto(r, "NF-e");
        const auto barras = ItensDoTipo(r, report::ElementKind::Barcode);
        ASSERT_FALSE(data.empty());
        ASSERT_FALSE(nfe.empty());
        ASSERT_GE(barras.size(), 2u);
        // The stub's bars come first on the page, the header's next.
        const QRectF canhoto = barras[0].rect, cabecalho = barras[1].rect;
        const double divisor = data[0].rect.top() - 1;
        EXPECT_NEAR(canhoto.top(), divisor + 3, 0.01);
        // The bars' own rectangle leaves a quiet zone of 6% of the area on each side.
        EXPECT_NEAR(canhoto.left() - canhoto.width() * 0.06 / 0.88, nfe[0].rect.left(), 0.01);
        // The stub's frame is the page's first box; the bars end 2 above its bottom at most.
        const auto caixas = ItensDoTipo(r, report::ElementKind::Box);
        ASSERT_FALSE(caixas.empty());
        const double moldura = resumo ? 85 : 65;
        EXPECT_NEAR(caixas[0].rect.height(), moldura, 0.01);
        EXPECT_NEAR(canhoto.height(),
                    std::min(cabecalho.height(), caixas[0].rect.top() + moldura - canhoto.top() - 2), 0.01);
        bool divisorInteiro = false;
        for (const report::PreparedItem& l : ItensDoTipo(r, report::ElementKind::Line))
            divisorInteiro =
                divisorInteiro || (std::abs(l.rect.top() - divisor) < 0.01 && l.rect.width() > 740);
        EXPECT_TRUE(divisorInteiro);
    }
}

// The emitter box of the landscape keeps one arrangement: the logo's own size plays no part, and
// the expanded logo takes the name's and address's place whenever it is asked for.
TEST_F(OpcoesDanfe, LogoDaPaisagemSemTamanhoProprio)
{
    QImage desenho(60, 40, QImage::Format_RGB32);
    desenho.fill(Qt::darkBlue);
    ASSERT_TRUE(desenho.save(Pasta("logo.png")));
    NotaFiscal& nota = NotaAssinada(491);
    struct Caso
    {
        bool paisagem, expande;
        bool enderecoVisivel;
        // How the logo fills its place when it keeps its own (the expanded one follows its settings).
        std::optional<Qt::AspectRatioMode> aspecto;
    };
    const Caso casos[] = {
        {true, true, false, std::nullopt},
        {true, false, true, Qt::KeepAspectRatio},
        // The portrait stretches a logo of its own size, and keeps name and address beside it.
        {false, true, true, Qt::IgnoreAspectRatio},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(::testing::Message() << c.paisagem << c.expande);
        TZEDiNFeDANFeRL d;
        d.setZEDiNFe(&nfe);
        d.Logo = Pasta("logo.png");
        d.TamanhoLogoWidth = 80;
        d.TamanhoLogoHeight = 40;
        d.ExpandeLogoMarca = c.expande;
        const report::PreparedReport r =
            (c.paisagem ? TfrlDANFeRLPaisagem(nota.NFe, d) : TfrlDANFeRLRetrato(nota.NFe, d))->Preparar();
        ASSERT_FALSE(r.pages.empty());
        bool endereco = false;
        for (const report::PreparedItem& i : r.pages[0].items)
            endereco = endereco || i.text.contains("TEL: ") || i.text.contains("(11)3333-4444");
        EXPECT_EQ(endereco, c.enderecoVisivel);
        const auto imagens = ItensDoTipo(r, report::ElementKind::Picture);
        ASSERT_EQ(imagens.size(), 1u);
        if (c.aspecto) {
            EXPECT_EQ(imagens[0].aspect, *c.aspecto);
        }
    }
}

// Fonts and heights the two layouts give: with Courier the header's number 3 points smaller on
// the portrait and 2 on the landscape, and 1 lower; the landscape's CST title in 4 ("CSOSN" over
// "/ CST") or 5 ("CST"); the landscape's taxes band its frame and one point more.
TEST_F(OpcoesDanfe, FontesEAlturasDosDoisLeiautes)
{
    NotaFiscal& nota = NotaAssinada(492);
    const QString numero = "Nº 000.000.492";
    for (const bool paisagem : {false, true}) {
        SCOPED_TRACE(paisagem);
        double topoArial = 0;
        for (const TNomeFonte fonte : {nfArial, nfCourierNew}) {
            TZEDiNFeDANFeRL d;
            d.setZEDiNFe(&nfe);
            d.Fonte.Nome = fonte;
            const report::PreparedReport r =
                (paisagem ? TfrlDANFeRLPaisagem(nota.NFe, d) : TfrlDANFeRLRetrato(nota.NFe, d))->Preparar();
            // The landscape's stub stands on its side: its number is not the header's.
            auto numeros = ItensComTexto(r, numero);
            std::erase_if(numeros, [](const report::PreparedItem& i) { return i.rotation != 0; });
            ASSERT_FALSE(numeros.empty());
            // The header's number, below the stub's on the portrait.
            const report::PreparedItem& n = numeros.back();
            if (fonte == nfArial) {
                EXPECT_DOUBLE_EQ(n.font.pointSizeF(), 9);
                topoArial = n.rect.top();
            } else {
                EXPECT_DOUBLE_EQ(n.font.pointSizeF(), paisagem ? 7 : 6);
                EXPECT_NEAR(n.rect.top(), topoArial + 1, 0.01);
            }
        }
    }

    struct CasoCst
    {
        nfe::TCRT crt;
        const char* titulo;
        double tamanho;
    };
    for (const CasoCst& c :
         {CasoCst{nfe::crtSimplesNacional, "CSOSN\n/ CST", 4}, CasoCst{nfe::crtRegimeNormal, "CST", 5}}) {
        SCOPED_TRACE(c.titulo);
        nfe::TNFe copia = nota.NFe;
        copia.Emit.CRT = c.crt;
        TZEDiNFeDANFeRL d;
        d.setZEDiNFe(&nfe);
        const report::PreparedReport r = TfrlDANFeRLPaisagem(copia, d)->Preparar();
        const auto titulos = ItensComTexto(r, c.titulo);
        ASSERT_FALSE(titulos.empty());
        EXPECT_DOUBLE_EQ(titulos[0].font.pointSizeF(), c.tamanho);
    }

    for (const int altura : {30, 24}) {
        SCOPED_TRACE(altura);
        TZEDiNFeDANFeRL d;
        d.setZEDiNFe(&nfe);
        d.AltLinhaComun = altura;
        const report::PreparedReport r = TfrlDANFeRLPaisagem(nota.NFe, d)->Preparar();
        const auto frete = ItensComTexto(r, "VALOR DO FRETE"), razao = ItensComTexto(r, "RAZÃO SOCIAL");
        ASSERT_EQ(frete.size(), 1u);
        ASSERT_EQ(razao.size(), 1u);
        // The freight's title 1 into the lower row (H + 1 into the band); the carrier's 1 into
        // the next band, which starts 2H + 2 into the taxes band.
        EXPECT_NEAR(razao[0].rect.top() - frete[0].rect.top(), (2 * altura + 2 + 1) - (altura + 1 + 1), 0.01);
    }
}

// The item columns and the taxes' fields where the layouts put them: the description's value 24
// narrower than the gap between its dividers (its title 3), ending at the same place with or
// without the EAN; the landscape's total divider 3 before the total; the taxes' titles 3 right of
// their dividers.
TEST_F(OpcoesDanfe, ColunasDosItensEImpostosEmSeusLugares)
{
    NotaFiscal& nota = NotaAssinada(493);
    const QString produto = QString::fromStdString(nota.NFe.Det[0].Prod.xProd);
    struct Caso
    {
        const char* nome;
        bool paisagem, ean;
        // The description's left divider and the NCM's, in the item line.
        double divisor, divisorNCM;
    };
    const Caso casos[] = {
        {"retrato", false, false, 56, 240},
        {"paisagem", true, false, 56, 362},
        {"paisagem com EAN", true, true, 130, 362},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TZEDiNFeDANFeRL d;
        d.setZEDiNFe(&nfe);
        // The EAN column belongs to the landscape.
        if (c.paisagem)
            d.setTipoDANFE(tiPaisagem);
        d.setExibeEAN(c.ean);
        const report::PreparedReport r =
            (c.paisagem ? TfrlDANFeRLPaisagem(nota.NFe, d) : TfrlDANFeRLRetrato(nota.NFe, d))->Preparar();
        ASSERT_FALSE(r.pages.empty());
        QRectF titulo, valor;
        for (const report::PreparedItem& i : r.pages[0].items) {
            if (i.text.startsWith("DESCR") && titulo.isNull())
                titulo = i.rect;
            if (i.text.startsWith(produto) && valor.isNull())
                valor = i.rect;
        }
        ASSERT_FALSE(titulo.isNull());
        ASSERT_FALSE(valor.isNull());
        EXPECT_NEAR(titulo.width(), c.divisorNCM - c.divisor - 3, 0.01);
        EXPECT_NEAR(valor.width(), c.divisorNCM - c.divisor - 24, 0.01);
        EXPECT_NEAR(valor.left(), titulo.left(), 0.01);

        if (c.paisagem) {
            const auto totais = ItensComTexto(r, "VALOR\nTOTAL");
            ASSERT_FALSE(totais.empty());
            const double x = totais[0].rect.left();
            bool em3 = false, em2 = false;
            for (const report::PreparedItem& l : ItensDoTipo(r, report::ElementKind::Line)) {
                if (l.rect.width() > 0.01 || l.rect.bottom() < totais[0].rect.top() ||
                    l.rect.top() > totais[0].rect.bottom())
                    continue;
                em3 = em3 || std::abs(l.rect.left() - (x - 3)) < 0.01;
                em2 = em2 || std::abs(l.rect.left() - (x - 2)) < 0.01;
            }
            EXPECT_TRUE(em3);
            EXPECT_FALSE(em2);
        } else {
            const auto banda = ItensComTexto(r, "CÁLCULO DO IMPOSTO"),
                       base = ItensComTexto(r, "BASE DE CÁLCULO DO ICMS"),
                       frete = ItensComTexto(r, "VALOR DO FRETE");
            ASSERT_EQ(banda.size(), 1u);
            ASSERT_EQ(base.size(), 1u);
            ASSERT_EQ(frete.size(), 1u);
            EXPECT_NEAR(base[0].rect.left() - banda[0].rect.left(), 3, 0.01);
            EXPECT_NEAR(frete[0].rect.left() - banda[0].rect.left(), 3, 0.01);
            // With the discount column the unit value stands at 405 and its divider at 404.
            const auto unitarios = ItensComTexto(r, "VALOR\nUNITÁRIO");
            ASSERT_EQ(unitarios.size(), 1u);
            const double x = unitarios[0].rect.left();
            EXPECT_NEAR(x - banda[0].rect.left(), 405, 0.01);
            bool divisor = false;
            for (const report::PreparedItem& l : ItensDoTipo(r, report::ElementKind::Line))
                divisor = divisor || (l.rect.width() < 0.01 && l.rect.top() <= unitarios[0].rect.top() &&
                                      std::abs(l.rect.left() - (x - 1)) < 0.01);
            EXPECT_TRUE(divisor);
        }
    }
}

// Additional information that grows with its text takes its frames along: from the title's top
// to the memo's bottom and 10 more on the portrait, 2 more on the landscape.
TEST_F(OpcoesDanfe, DadosAdicionaisQueCrescemLevamSuasMolduras)
{
    NotaFiscal& nota = NotaAssinada(494, [](nfe::TNFe& n) { n.InfAdic.infCpl = PalavrasNumeradas(300); });
    for (const bool paisagem : {false, true}) {
        SCOPED_TRACE(paisagem);
        TZEDiNFeDANFeRL d;
        d.setZEDiNFe(&nfe);
        d.ExpandirDadosAdicionaisAuto = true;
        const report::PreparedReport r =
            (paisagem ? TfrlDANFeRLPaisagem(nota.NFe, d) : TfrlDANFeRLRetrato(nota.NFe, d))->Preparar();
        ASSERT_FALSE(r.pages.empty());
        const auto titulos = ItensComTexto(r, "INFORMAÇÕES COMPLEMENTARES");
        ASSERT_EQ(titulos.size(), 1u);
        const QRectF titulo = titulos[0].rect;
        QRectF memo;
        for (const report::PreparedItem& i : r.pages[0].items)
            if (i.text.contains("ultimapalavra"))
                memo = i.rect;
        ASSERT_FALSE(memo.isNull());
        ASSERT_GT(memo.height(), 120);
        bool moldura = false;
        for (const report::PreparedItem& c : ItensDoTipo(r, report::ElementKind::Box))
            if (std::abs(c.rect.top() - (titulo.top() - 1)) < 0.01 && c.rect.left() <= titulo.left() &&
                c.rect.right() >= titulo.right()) {
                EXPECT_NEAR(c.rect.height(), memo.bottom() - titulo.top() + (paisagem ? 2 : 10), 0.01);
                moldura = true;
            }
        EXPECT_TRUE(moldura);
        if (paisagem) {
            // The rotated "DADOS" / "ADIC." 2 below the frame's top and 4 shorter than it.
            const auto rotulos = ItensComTexto(r, "DADOS\nADIC.");
            ASSERT_EQ(rotulos.size(), 1u);
            const double altura = memo.bottom() - titulo.top() + 2;
            EXPECT_NEAR(rotulos[0].rect.width(), altura - 4, 0.01);
            EXPECT_NEAR(rotulos[0].rect.center().y(), titulo.top() - 1 + 2 + (altura - 4) / 2, 0.01);
        }
    }
}

// On the portrait the logo on top takes its place last: an expanded logo stands where the logo on
// top stands (258 x 42 at 8, 16), with name and address still hidden.
TEST_F(OpcoesDanfe, LogoEmCimaPrevaleceSobreOExpandido)
{
    QImage desenho(60, 40, QImage::Format_RGB32);
    desenho.fill(Qt::darkBlue);
    ASSERT_TRUE(desenho.save(Pasta("logo.png")));
    NotaFiscal& nota = NotaAssinada(495);
    QRectF lugar[2];
    for (const bool expande : {false, true}) {
        SCOPED_TRACE(expande);
        TZEDiNFeDANFeRL d;
        d.setZEDiNFe(&nfe);
        d.Logo = Pasta("logo.png");
        d.LogoemCima = true;
        d.ExpandeLogoMarca = expande;
        const report::PreparedReport r = TfrlDANFeRLRetrato(nota.NFe, d)->Preparar();
        const auto imagens = ItensDoTipo(r, report::ElementKind::Picture);
        ASSERT_EQ(imagens.size(), 1u);
        lugar[expande] = imagens[0].rect;
        EXPECT_NEAR(lugar[expande].width(), 258, 0.01);
        EXPECT_NEAR(lugar[expande].height(), 42, 0.01);
        bool endereco = false;
        for (const report::PreparedItem& i : r.pages[0].items)
            endereco = endereco || i.text.contains("TEL: ");
        EXPECT_EQ(endereco, !expande);
    }
    EXPECT_EQ(lugar[0], lugar[1]);
}

// The continuation of the additional information closes its frame 2 below its memo, on both
// layouts and however far the memo grows.
TEST_F(OpcoesDanfe, ContinuacaoFechaSuaMoldura)
{
    NotaFiscal& nota = NotaAssinada(496, [](nfe::TNFe& n) {
        // Within the field's 5000 characters.
        n.InfAdic.infCpl = PalavrasNumeradas(400);
    });
    for (const bool paisagem : {false, true}) {
        SCOPED_TRACE(paisagem);
        TZEDiNFeDANFeRL d;
        d.setZEDiNFe(&nfe);
        d.ImprimeContinuacaoDadosAdicionaisPrimeiraPagina = true;
        const report::PreparedReport r =
            (paisagem ? TfrlDANFeRLPaisagem(nota.NFe, d) : TfrlDANFeRLRetrato(nota.NFe, d))->Preparar();
        bool achou = false;
        for (const report::PreparedPage& pagina : r.pages) {
            QRectF titulo, memo;
            for (const report::PreparedItem& i : pagina.items)
                if (i.text.startsWith("CONTINUAÇÃO DAS INFORMAÇÕES COMPLEMENTARES"))
                    titulo = i.rect;
            // The continued text, 13 below the band's title.
            for (const report::PreparedItem& i : pagina.items)
                if (!titulo.isNull() && i.kind == report::ElementKind::Text && i.text.startsWith("palavra") &&
                    std::abs(i.rect.top() - (titulo.top() + 13)) < 0.01)
                    memo = i.rect;
            if (titulo.isNull() || memo.isNull())
                continue;
            for (const report::PreparedItem& c : pagina.items)
                if (c.kind == report::ElementKind::Box &&
                    std::abs(c.rect.top() - (titulo.top() + 11)) < 0.01) {
                    EXPECT_NEAR(c.rect.bottom(), memo.bottom() + 2, 0.01);
                    achou = true;
                }
        }
        EXPECT_TRUE(achou);
    }
}

// The items of one page of a prepared report with the given text.
std::vector<report::PreparedItem> ItensDaPagina(const report::PreparedPage& pagina, const QString& texto)
{
    std::vector<report::PreparedItem> achados;
    for (const report::PreparedItem& i : pagina.items)
        if (i.text == texto)
            achados.push_back(i);
    return achados;
}

// The grey of every second item line lies under that line alone: on page 1 of the landscape it
// leaves the stub standing at the left of the items untouched.
TEST_F(OpcoesDanfe, CorAlternadaDosItensSoSobASuaLinha)
{
    NotaFiscal& nota = NotaAssinada(497, [](nfe::TNFe& n) {
        exemplo::TrocarItensPorVenda(n, 4);
        n.Cobr = nfe::TCobr();
    });
    for (const bool paisagem : {false, true}) {
        SCOPED_TRACE(paisagem);
        TZEDiNFeDANFeRL d;
        d.setZEDiNFe(&nfe);
        d.AlternaCoresProdutos = true;
        const report::PreparedReport r =
            (paisagem ? TfrlDANFeRLPaisagem(nota.NFe, d) : TfrlDANFeRLRetrato(nota.NFe, d))->Preparar();
        ASSERT_EQ(r.pages.size(), 1u);
        const auto titulo = ItensDaPagina(r.pages[0], "DADOS DO PRODUTO / SERVIÇOS");
        ASSERT_EQ(titulo.size(), 1u);
        std::vector<QRectF> cinzas;
        for (const report::PreparedItem& i : r.pages[0].items)
            if (i.kind == report::ElementKind::Box && i.background == QColor(0xE5, 0xE5, 0xE5))
                cinzas.push_back(i.rect);
        // The 2nd and the 4th line.
        ASSERT_EQ(cinzas.size(), 2u);
        for (const QRectF& c : cinzas) {
            EXPECT_NEAR(c.left(), titulo[0].rect.left(), 0.01);
            EXPECT_NEAR(c.right(), titulo[0].rect.right(), 0.01);
            EXPECT_GT(c.top(), titulo[0].rect.bottom());
        }
    }
}

// The continued additional information stands where the items stand on its page: right of the
// landscape's stub on page 1, across the stub's room on the later pages, and never past the
// other boxes' right edge.
TEST_F(OpcoesDanfe, ContinuacaoDaPaisagemNaLarguraDaSuaPagina)
{
    NotaFiscal& nota = NotaAssinada(498, [](nfe::TNFe& n) {
        // A little more than the box holds, and no invoice: the continuation fits page 1 when
        // it may start there.
        n.InfAdic.infCpl = PalavrasNumeradas(150);
        n.Cobr = nfe::TCobr();
    });
    for (const bool naPrimeira : {true, false}) {
        SCOPED_TRACE(naPrimeira);
        TZEDiNFeDANFeRL d;
        d.setZEDiNFe(&nfe);
        d.ImprimeContinuacaoDadosAdicionaisPrimeiraPagina = naPrimeira;
        const report::PreparedReport r = TfrlDANFeRLPaisagem(nota.NFe, d)->Preparar();
        bool achou = false;
        for (std::size_t p = 0; p < r.pages.size(); ++p) {
            const auto continuacao = ItensDaPagina(r.pages[p], "CONTINUAÇÃO DAS INFORMAÇÕES COMPLEMENTARES");
            if (continuacao.empty())
                continue;
            achou = true;
            EXPECT_EQ(p == 0, naPrimeira);
            const auto itens = ItensDaPagina(
                r.pages[p], p == 0 ? QStringLiteral("DADOS DO PRODUTO / SERVIÇOS")
                                   : QStringLiteral("CONTINUAÇÃO DOS DADOS DO PRODUTO / SERVIÇOS"));
            ASSERT_EQ(itens.size(), 1u);
            const QRectF titulo = continuacao[0].rect;
            EXPECT_NEAR(titulo.left(), itens[0].rect.left(), 0.01);
            bool moldura = false;
            for (const report::PreparedItem& c : r.pages[p].items)
                if (c.kind == report::ElementKind::Box &&
                    std::abs(c.rect.top() - (titulo.top() + 11)) < 0.01) {
                    EXPECT_NEAR(c.rect.left(), itens[0].rect.left(), 0.01);
                    EXPECT_NEAR(c.rect.right(), itens[0].rect.right(), 0.01);
                    moldura = true;
                }
            EXPECT_TRUE(moldura);
        }
        EXPECT_TRUE(achou);
    }
}

// Items that run past page 1 continue on the next pages, each printed once and in order, under the
// continued items header, above page 1's footers and within every page.
TEST_F(OpcoesDanfe, ItensQuePassamDaPrimeiraPaginaContinuamTodos)
{
    const int quantos = 70;
    NotaFiscal& nota = NotaAssinada(499, [](nfe::TNFe& n) { exemplo::TrocarItensPorVenda(n, quantos); });
    for (const bool paisagem : {false, true}) {
        SCOPED_TRACE(paisagem);
        TZEDiNFeDANFeRL d;
        d.setZEDiNFe(&nfe);
        const report::PreparedReport r =
            (paisagem ? TfrlDANFeRLPaisagem(nota.NFe, d) : TfrlDANFeRLRetrato(nota.NFe, d))->Preparar();
        ASSERT_GE(r.pages.size(), 2u);
        std::vector<QString> codigos;
        for (std::size_t p = 0; p < r.pages.size(); ++p) {
            SCOPED_TRACE(p);
            const report::PreparedPage& pagina = r.pages[p];
            const auto titulo =
                ItensDaPagina(pagina, p == 0 ? QStringLiteral("DADOS DO PRODUTO / SERVIÇOS")
                                             : QStringLiteral("CONTINUAÇÃO DOS DADOS DO PRODUTO / SERVIÇOS"));
            ASSERT_EQ(titulo.size(), 1u);
            const auto adicionais = ItensDaPagina(pagina, "INFORMAÇÕES COMPLEMENTARES");
            EXPECT_EQ(adicionais.size(), p == 0 ? 1u : 0u);
            const double fim =
                adicionais.empty() ? r.page.contentPixels().bottom() : adicionais[0].rect.top();
            std::vector<std::pair<double, QString>> daPagina;
            for (const report::PreparedItem& i : pagina.items)
                if (i.kind == report::ElementKind::Text && i.text.size() == 4 && i.text.startsWith('9') &&
                    i.rect.top() > titulo[0].rect.bottom()) {
                    daPagina.emplace_back(i.rect.top(), i.text);
                    EXPECT_LT(i.rect.bottom(), fim);
                }
            EXPECT_FALSE(daPagina.empty());
            std::sort(daPagina.begin(), daPagina.end());
            for (const auto& [y, codigo] : daPagina)
                codigos.push_back(codigo);
        }
        ASSERT_EQ(int(codigos.size()), quantos);
        for (int i = 0; i < quantos; ++i)
            EXPECT_EQ(codigos[std::size_t(i)], QString::number(9000 + i));
    }
}

// The watermark stands centred between the tops of the items header and of the additional data on
// page 1 (halves truncated), also when the ISSQN box stands between the items and that band.
TEST_F(OpcoesDanfe, MarcaDaguaCentradaEntreItensEDadosAdicionais)
{
    QImage desenho(60, 40, QImage::Format_RGB32);
    desenho.fill(Qt::lightGray);
    ASSERT_TRUE(desenho.save(Pasta("marca.png")));
    NotaFiscal& nota = NotaAssinada(500);
    for (const bool issqn : {false, true}) {
        SCOPED_TRACE(issqn);
        TZEDiNFeDANFeRL d;
        d.setZEDiNFe(&nfe);
        d.MarcadAgua = Pasta("marca.png");
        d.ExibeDadosISSQN = issqn;
        const report::PreparedReport r = TfrlDANFeRLRetrato(nota.NFe, d)->Preparar();
        ASSERT_FALSE(r.pages.empty());
        const auto imagens = ItensDoTipo(r, report::ElementKind::Picture);
        ASSERT_EQ(imagens.size(), 1u);
        const auto itens = ItensComTexto(r, "DADOS DO PRODUTO / SERVIÇOS");
        const auto adicionais = ItensComTexto(r, "DADOS ADICIONAIS");
        ASSERT_EQ(itens.size(), 1u);
        ASSERT_EQ(adicionais.size(), 1u);
        EXPECT_EQ(ItensComTexto(r, "CÁLCULO DO ISSQN").size(), issqn ? 1u : 0u);
        const double topo = itens[0].rect.top();
        const double esperado = topo + std::trunc((adicionais[0].rect.top() - topo) / 2) - 117;
        EXPECT_NEAR(imagens[0].rect.top(), esperado, 0.01);
        EXPECT_NEAR(imagens[0].rect.height(), 234, 0.01);
    }
}

} // namespace
