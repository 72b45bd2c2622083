// The printouts of the NF-e events and of a voiding, from events and voidings the authority
// stand-in registered: their texts with and without the note, their files and the key's bar code.

#include "support/ambiente_impressos.h"
#include "support/leitura_impressos.h"

#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/nfe/messages/inutilizacao.h"
#include "fiscal/nfe/webservices/web_services.h"

#include <QBuffer>

namespace {

class EventosImpressos : public ImpressosTeste
{
public:
    nfe::TInfEventoCollectionItem& CartaDeCorrecao(const NotaFiscal& nota)
    {
        auto& item = nfe.EventoNFe.Evento.New();
        item.InfEvento.chNFe = nota.ChaveNumerica().toStdString();
        item.InfEvento.tpEvento = evCCe;
        item.InfEvento.nSeqEvento = 1;
        item.InfEvento.dhEvento = nfe::DataHora{2025, 3, 11, 9, 30, 0};
        item.InfEvento.detEvento.xCorrecao = "Endereco de entrega: Rua B, 12|Referencia: portao azul";
        return item;
    }
};

TEST_F(EventosImpressos, CartaDeCorrecaoComENotaESemElaEmArquivosDoEvento)
{
    NotaFiscal& nota = NotaAutorizada(701);
    const QString chave = nota.ChaveNumerica();
    CartaDeCorrecao(nota);
    ASSERT_TRUE(nfe.EnviarEvento(1));
    ASSERT_EQ(nfe.EventoNFe.Evento[0].RetInfEvento.cStat, 135);
    danfe.setPathPDF(Pasta("eventos"));
    danfe.Usuario = "ANA";
    danfe.ImprimirEVENTOPDF(nullptr);
    const QString arquivo = Pasta("eventos") + "/110110" + chave + "01-procEventoNFe.pdf";
    EXPECT_EQ(danfe.ArquivoPDF(), arquivo);
    const QString texto = TextoCorridoDoPdf(arquivo);
    for (const QString& e :
         {QString("CARTA DE CORREÇÃO ELETRÔNICA"),
          QString("Não possui valor fiscal. Simples representação do evento indicado abaixo."),
          QString("CONSULTE A AUTENTICIDADE NO SITE DA SEFAZ AUTORIZADORA."),
          QString("NOTA FISCAL ELETRÔNICA"),
          QString("MODELO SÉRIE NÚMERO MÊS / ANO DA EMISSÃO CHAVE DE ACESSO 55 001 000.000.701 03/25 ") +
              FormatarChaveAcesso(chave),
          QString("HOMOLOGAÇÃO - SEM VALOR FISCAL"), QString("11/03/2025 09:30:00"), QString("110110"),
          QString("135 - Evento registrado e vinculado a NF-e"), QString("CONDIÇÕES DE USO"),
          QString("A Carta de Correcao e disciplinada pelo paragrafo 1o-A do art. 7o do Convenio S/N, de 15 "
                  "de dezembro de 1970 e pode ser utilizada para regularizacao de erro ocorrido na emissao "
                  "de documento fiscal, desde que o erro nao esteja relacionado com:"),
          QString("CORREÇÃO"), QString("Endereco de entrega: Rua B, 12 Referencia: portao azul"),
          QString("EMITENTE"), QString("Drogaria Sao Joao & Filhos Ltda"),
          QString("DESTINATÁRIO / REMETENTE"), QString("DATA / HORA DA IMPRESSÃO:"), QString("- ANA"),
          QString("Projeto ZEDi")})
        EXPECT_TRUE(texto.contains(e)) << e.toStdString() << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains("JUSTIFICATIVA"));
    EXPECT_TRUE(InfoDoPdf(arquivo).contains("Evento - Nota fiscal nº 000.000.701"));
    EXPECT_TRUE(CodigosDoPdf(arquivo).contains("CODE-128:" + chave));

    // The plain number in the title when numbers are printed unformatted.
    danfe.FormatarNumeroDocumento = false;
    danfe.ImprimirEVENTOPDF(&nota.NFe);
    EXPECT_TRUE(InfoDoPdf(arquivo).contains("Evento - Nota fiscal nº 701\n"))
        << InfoDoPdf(arquivo).toStdString();

    // Without the note loaded: the note's block still comes from the key, without the parties.
    nfe.NotasFiscais.Clear();
    danfe.FormatarNumeroDocumento = false;
    danfe.ImprimirEVENTOPDF(nullptr);
    const QString semNota = TextoCorridoDoPdf(arquivo);
    EXPECT_TRUE(semNota.contains("55 001 000.000.701 03/25"));
    EXPECT_FALSE(semNota.contains("EMITENTE"));
    EXPECT_FALSE(semNota.contains("DESTINATÁRIO"));
}

TEST_F(EventosImpressos, CancelamentoSemRespostaECadaEventoComSuaNota)
{
    NotaFiscal& primeira = NotaAutorizada(711);
    NotaFiscal& segunda = NotaAutorizada(712);
    auto& cancelamento = nfe.EventoNFe.Evento.New().InfEvento;
    cancelamento.chNFe = segunda.ChaveNumerica().toStdString();
    cancelamento.tpEvento = evCancelamento;
    cancelamento.nSeqEvento = 1;
    cancelamento.detEvento.xJust = "Mercadoria devolvida antes da entrega";
    CartaDeCorrecao(primeira);

    // Never sent: no status and no registration date.
    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    danfe.ImprimirEVENTOPDF(&stream, &segunda.NFe);
    const QString texto = TextoCorridoDoPdf(GravarArquivo(Pasta(), "cancelamento.pdf", stream.data()));
    EXPECT_TRUE(texto.contains("CANCELAMENTO DE NF-E"));
    EXPECT_TRUE(texto.contains("JUSTIFICATIVA Mercadoria devolvida antes da entrega"));
    EXPECT_FALSE(texto.contains("CONDIÇÕES DE USO"));
    EXPECT_FALSE(texto.contains(" - Evento"));
    EXPECT_TRUE(texto.contains("Nº 000.000.712") || texto.contains("000.000.712"));

    // A note whose key matches no event: the first event, alone.
    NotaFiscal& outra = NotaAutorizada(713);
    danfe.ImprimirEVENTOPDF(&stream, &outra.NFe);
    const QString sozinho = TextoCorridoDoPdf(GravarArquivo(Pasta(), "sozinho.pdf", stream.data()));
    EXPECT_TRUE(sozinho.contains("CANCELAMENTO DE NF-E"));
    EXPECT_FALSE(sozinho.contains("EMITENTE"));

    // Each event in its own job, with its own note.
    danfe.MostraPreview = true;
    danfe.ImprimirEVENTO(nullptr);
    ASSERT_EQ(dialogos->previas.size(), 2u);
    EXPECT_EQ(dialogos->previas[0].documento, segunda.ChaveNumerica());
    EXPECT_EQ(dialogos->previas[1].documento, primeira.ChaveNumerica());
}

// The correction of a correction letter has a sheet of its own: the first carries the boxes of the
// note and the event and the conditions of use, the second the correction under the same header.
TEST_F(EventosImpressos, CorrecaoDaCartaNaFolhaSeguinte)
{
    NotaFiscal& nota = NotaAutorizada(731);
    CartaDeCorrecao(nota);
    danfe.setPathPDF(Pasta("correcao"));
    danfe.ImprimirEVENTOPDF(&nota.NFe);
    const QString arquivo = danfe.ArquivoPDF();
    ASSERT_EQ(PaginasDoPdf(arquivo), 2);
    const QString primeira = TextoCorridoDoPdf(arquivo, 1), segunda = TextoCorridoDoPdf(arquivo, 2);
    for (const QString& e : {QString("NOTA FISCAL ELETRÔNICA"), QString("CONDIÇÕES DE USO"),
                             QString("EMITENTE"), QString("CORREÇÃO")})
        EXPECT_TRUE(primeira.contains(e)) << e.toStdString() << "\n" << primeira.toStdString();
    EXPECT_FALSE(primeira.contains("Rua B, 12")) << primeira.toStdString();
    EXPECT_TRUE(segunda.contains("CARTA DE CORREÇÃO ELETRÔNICA")) << segunda.toStdString();
    EXPECT_TRUE(segunda.contains("Endereco de entrega: Rua B, 12 Referencia: portao azul"))
        << segunda.toStdString();
    EXPECT_FALSE(segunda.contains("CONDIÇÕES DE USO")) << segunda.toStdString();
}

// The watermark stands centred across the first sheet: for the correction letter over the sheet
// down to the correction's box (the boxes standing one under the other), for the cancellation
// down to the recipient's box, half that height less half its own; other events keep it behind
// the note's box. The later sheets carry none.
TEST_F(EventosImpressos, MarcaDaguaDoEventoPeloSeuTipo)
{
    QImage desenho(60, 40, QImage::Format_RGB32);
    desenho.fill(Qt::lightGray);
    ASSERT_TRUE(desenho.save(Pasta("marca.png")));
    danfe.MarcadAgua = Pasta("marca.png");
    NotaFiscal& nota = NotaAutorizada(741);
    auto& cancelamento = nfe.EventoNFe.Evento.New();
    cancelamento.InfEvento.chNFe = nota.ChaveNumerica().toStdString();
    cancelamento.InfEvento.tpEvento = evCancelamento;
    cancelamento.InfEvento.nSeqEvento = 1;
    cancelamento.InfEvento.detEvento.xJust = "Mercadoria devolvida antes da entrega";
    auto& outro = nfe.EventoNFe.Evento.New();
    outro.InfEvento.chNFe = nota.ChaveNumerica().toStdString();
    outro.InfEvento.tpEvento = evCancComprEntregaNFe;
    outro.InfEvento.nSeqEvento = 1;
    const nfe::TInfEventoCollectionItem& carta = CartaDeCorrecao(nota);

    auto marcas = [](const report::PreparedPage& pagina) {
        std::vector<QRectF> r;
        for (const auto& item : pagina.items)
            if (item.kind == report::ElementKind::Picture && item.rect.size() == QSizeF(327, 234))
                r.push_back(item.rect);
        return r;
    };
    auto item = [](const report::PreparedPage& pagina, const QString& texto, report::ElementKind tipo) {
        for (const auto& i : pagina.items)
            if (i.kind == tipo && (texto.isEmpty() || i.text == texto))
                return i.rect;
        ADD_FAILURE() << "sem " << texto.toStdString();
        return QRectF();
    };
    const QRectF conteudo = report::PageSettings{.marginsMm = {danfe.MargemEsquerda, danfe.MargemSuperior,
                                                               danfe.MargemDireita, danfe.MargemInferior}}
                                .contentPixels();
    const double x = conteudo.left() + (conteudo.width() - 327) / 2;

    // Cancellation: the recipient's box is three rows of fields under its title, and the band
    // ends 4 pixels below them.
    {
        const report::PreparedReport r = TfrlDANFeEventoRLRetrato(danfe, cancelamento, &nota.NFe);
        ASSERT_EQ(r.pages.size(), 1u);
        const auto m = marcas(r.pages[0]);
        ASSERT_EQ(m.size(), 1u);
        const double fundo = item(r.pages[0], "DESTINATÁRIO / REMETENTE", report::ElementKind::Text).top() -
                             conteudo.top() + 13 + 3 * 26 + 4;
        EXPECT_NEAR(m[0].top(), conteudo.top() + fundo / 2 - 117, 0.01);
        EXPECT_NEAR(m[0].left(), x, 0.01);
    }
    // Correction letter: down to the correction's box, which prints on the next sheet.
    {
        const report::PreparedReport r = TfrlDANFeEventoRLRetrato(danfe, carta, &nota.NFe);
        ASSERT_EQ(r.pages.size(), 2u);
        const auto m = marcas(r.pages[0]);
        ASSERT_EQ(m.size(), 1u);
        EXPECT_TRUE(marcas(r.pages[1]).empty());
        // The conditions end 15 pixels under their "CORREÇÃO" label; the correction's band is
        // its box and 4 pixels more.
        const double condicoes =
            item(r.pages[0], "CORREÇÃO", report::ElementKind::Text).top() - conteudo.top() + 15;
        double caixa = 0;
        for (const auto& i : r.pages[1].items)
            if (i.kind == report::ElementKind::Box && i.rect.top() >= conteudo.top() + 70)
                caixa = std::max(caixa, i.rect.height());
        ASSERT_GT(caixa, 0);
        EXPECT_NEAR(m[0].top(), conteudo.top() + (condicoes + caixa + 4) / 2 - 117, 0.01);
        EXPECT_NEAR(m[0].left(), x, 0.01);
    }
    // Any other event: behind the note's box, 60 pixels under the header's 70.
    {
        const report::PreparedReport r = TfrlDANFeEventoRLRetrato(danfe, outro, &nota.NFe);
        const auto m = marcas(r.pages[0]);
        ASSERT_EQ(m.size(), 1u);
        EXPECT_NEAR(m[0].top(), conteudo.top() + 130, 0.01);
    }
}

// The font family and the bold of the data labels: the event's data follow Negrito, the voiding's
// keep their plain weight whatever it says; Courier prints a point smaller in both.
TEST_F(EventosImpressos, FonteDosDadosNoEventoENaInutilizacao)
{
    NotaFiscal& nota = NotaAutorizada(721);
    const nfe::TInfEventoCollectionItem& carta = CartaDeCorrecao(nota);
    TinutNFe inutilizacao;
    inutilizacao.cUF = 35;
    inutilizacao.ano = 25;
    inutilizacao.mod = 55;
    inutilizacao.serie = 1;
    inutilizacao.nNFIni = 30;
    inutilizacao.nNFFin = 35;
    inutilizacao.xJust = "Numeracao pulada por falha do sistema";
    auto dado = [](const report::PreparedReport& r, const QString& texto) {
        for (const auto& pagina : r.pages)
            for (const auto& item : pagina.items)
                if (item.text == texto)
                    return item.font;
        ADD_FAILURE() << "sem " << texto.toStdString();
        return QFont();
    };
    struct Caso
    {
        TNomeFonte nome;
        bool negrito;
        const char* familia;
        double tamanho;
    };
    for (const Caso& c : {Caso{nfArial, true, "Arial", 8}, Caso{nfCourierNew, true, "Courier New", 7},
                          Caso{nfTimesNewRoman, false, "Times New Roman", 8}}) {
        danfe.Fonte.Nome = c.nome;
        danfe.Fonte.Negrito = c.negrito;
        const QFont evento = dado(TfrlDANFeEventoRLRetrato(danfe, carta, &nota.NFe), "110110");
        EXPECT_EQ(evento.family(), c.familia);
        EXPECT_EQ(evento.pointSizeF(), c.tamanho) << c.familia;
        EXPECT_EQ(evento.bold(), c.negrito) << c.familia;
        const QFont faixa = dado(TfrmNFeDAInutRLRetrato(danfe, inutilizacao, nullptr), "30 a 35");
        EXPECT_EQ(faixa.family(), c.familia);
        EXPECT_EQ(faixa.pointSizeF(), c.tamanho) << c.familia;
        EXPECT_FALSE(faixa.bold()) << c.familia;
    }
}

TEST_F(EventosImpressos, InutilizacaoDaFaixaRegistrada)
{
    Autoridade();
    nfe.WebServices().Inutiliza("11222333000181", "Numeracao pulada por falha do sistema", 2025, 55, 1, 30,
                                35);
    TNFeInutilizacao& inu = nfe.WebServices().Inutilizacao;
    ASSERT_EQ(inu.cStat, 102);
    // The voiding as the forms hold it: the request and the answer read from its stored document.
    nfe.InutNFe.Id = inu.ID;
    nfe.InutNFe.xJust = inu.Justificativa();
    nfe.InutNFe.RetInutNFe.XmlRetorno = inu.XMLProcInutNFe;
    ASSERT_TRUE(nfe.InutNFe.RetInutNFe.LerXml());
    danfe.setPathPDF(Pasta("inu"));
    danfe.Sistema.clear();
    danfe.ImprimirINUTILIZACAOPDF(nullptr);
    EXPECT_EQ(danfe.ArquivoPDF(), Pasta("inu") + "/" + QString(inu.ID).remove("ID") + "-procInutNFe.pdf");
    const QString texto = TextoCorridoDoPdf(danfe.ArquivoPDF());
    for (const QString& e :
         {QString("INUTILIZAÇÃO DE NUMERAÇÃO DA NF-E"),
          QString("Não possui valor fiscal, simples representação do fato indicado abaixo."),
          QString("HOMOLOGAÇÃO - SEM VALOR FISCAL"), QString("30 a 35"),
          QString("102 - Inutilizacao de numero homologado"), inu.Protocolo,
          QString("JUSTIFICATIVA Numeracao pulada por falha do sistema"),
          QString("DATA E HORA DA IMPRESSÃO:"), QString("Desenvolvido por Projeto ZEDi")})
        EXPECT_TRUE(texto.contains(e)) << e.toStdString() << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains("EMITENTE"));
}

} // namespace
