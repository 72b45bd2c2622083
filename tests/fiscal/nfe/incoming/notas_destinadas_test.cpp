#include "compra_fixture.h"

#include "support/autoridade_nfe.h"
#include "support/componente_teste.h"

#include "fiscal/nfe/incoming/notas_destinadas.h"
#include "fiscal/nfe/incoming/ui/nfe_destinadas.h"

#include "core/session/company_lists.h"
#include "core/session/globais.h"
#include "platform/ui/progress_service.h"
#include "widgets/dialogs/escolher_empresa.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTimer>
#include <QtTest/QTest>

namespace {

const QString NS = "http://www.portalfiscal.inf.br/nfe";

// The summary of a note issued to the company, as the distribution gives it before the full XML.
QString Resumo(const QString& chave, const QString& ie, const QString& emitente = "11222333000181")
{
    return "<resNFe xmlns=\"" + NS + "\" versao=\"1.01\"><chNFe>" + chave + "</chNFe><CNPJ>" + emitente +
           "</CNPJ><xNome>Drogaria Sao Joao</xNome><IE>" + ie +
           "</IE><dhEmi>2025-03-10T10:20:30-03:00</dhEmi><tpNF>1</tpNF><vNF>31.00</vNF>"
           "<digVal>Zm9vYmFy</digVal><dhRecbto>2025-03-10T10:21:00-03:00</dhRecbto><nProt>135250000000001</"
           "nProt>"
           "<cSitNFe>1</cSitNFe></resNFe>";
}

QString SemDeclaracao(QString xml)
{
    return xml.remove(QRegularExpression("^<\\?xml[^>]*>"));
}

class NotasDestinadasTest : public CompraXmlTest
{
protected:
    void SetUp() override
    {
        CompraXmlTest::SetUp();
        if (IsSkipped())
            return;
        ConfigurarComponente(componente, pasta, &autoridade, nfe::moNFe);
    }
    // Distributes the documents with the next request only.
    void distribuir(const QList<QPair<QString, QString>>& docs)
    {
        QJsonArray extra;
        for (const auto& [schema, conteudo] : docs)
            extra.append(QJsonArray{schema, conteudo});
        autoridade.Roteirizar({{"distDFeInt", QJsonObject{{"extra", extra}}}});
    }
    // The form's list holding the one note the authority distributes, its summary only.
    void listarParaManifestar(TFormNfe_DownXmlManifestada& form, const NotaFornecedor& nota)
    {
        db->exec("delete from danfemanifesto");
        ConfigurarComponente(form.ZEDiNFe1, pasta, &autoridade, nfe::moNFe);
        distribuir({{"resNFe_v1.01.xsd", Resumo(nota.chave, "110042490114")}});
        ASSERT_EQ(BaixarNotasDestinadas(form.ZEDiNFe1, "LOJA", "11444777000161", {}, {},
                                        pasta.filePath("XmlCompra")),
                  138);
        form.AbrirListaManifesto("select * from danfemanifesto");
        ASSERT_EQ(form.DbGridXmlManif->rowCount(), 1);
    }
    AutoridadeNFe autoridade;
    TZEDiNFe componente;
};

} // namespace

// The notes issued to the company arrive as rows of `danfemanifesto`: a summary without its XML
// ("N"), a full note with it ("C", also written to the purchase folder); the NSU runs past 32 bits
// and stays whole; a supplier's text with a quote is stored as it came.
TEST_F(NotasDestinadasTest, ListaDestinadasGuardaNsuDe64BitsEOsTextos)
{
    const NotaFornecedor completa = GerarNotaFornecedor(pasta, 2, 1600);
    QList<QPair<QString, QString>> docs;
    for (int i = 0; i < 7; ++i) {
        const NotaFornecedor n = GerarNotaFornecedor(pasta, 1, 1700 + i);
        docs.append({"resNFe_v1.01.xsd", Resumo(n.chave, i == 0 ? "110'042" : "110042490114")});
    }
    docs.append({"procNFe_v4.00.xsd", SemDeclaracao(completa.xml)});
    distribuir(docs);
    const QString pastaXml = pasta.filePath("XmlCompra");
    EXPECT_EQ(BaixarNotasDestinadas(componente, "LOJA", "11.444.777/0001-61", {}, {}, pastaXml), 138);
    autoridade.Roteirizar({});
    EXPECT_EQ(count("select count(*) from danfemanifesto where empresa='LOJA'"), 8);
    EXPECT_EQ(value("select concat_ws('|',manifdestconfirmacao,nsu,nf,situacao,fornec_cnpj,cstat) from "
                    "danfemanifesto where chavedfe='" +
                    completa.chave + "'"),
              "C|" + QString::number(2147483640LL + 8) + "|1600|Autorizada|11222333000181|138");
    EXPECT_EQ(count("select count(*) from danfemanifesto where manifdestconfirmacao='N'"), 7);
    EXPECT_EQ(count("select count(*) from danfemanifesto where fornec_ie='110''042'"), 1);
    // The issue time as the issuer wrote it (its own offset), whatever this machine's zone.
    EXPECT_EQ(count("select count(*) from danfemanifesto where manifdestconfirmacao='N' and "
                    "dhEmi='2025-03-10 10:20:30'"),
              7);
    EXPECT_TRUE(QFile::exists(pastaXml + "/" + completa.chave + ".xml"));
    // The request asked from NSU zero, for the company's CNPJ.
    const auto pedidos = autoridade.Requisicoes();
    ASSERT_FALSE(pedidos.empty());
    EXPECT_TRUE(pedidos.back().corpo.contains("<CNPJ>11444777000161</CNPJ>"))
        << pedidos.back().corpo.toStdString();

    // Asked again, the rows stay one per key.
    EXPECT_EQ(BaixarNotasDestinadas(componente, "LOJA", "11444777000161", {}, {}, pastaXml), 138);
    EXPECT_EQ(count("select count(*) from danfemanifesto"), 8);
}

// More documents than one answer holds: the list follows the answer's last NSU up to its maximum,
// so the documents past the first batch reach the list too, each once.
TEST_F(NotasDestinadasTest, ListaDestinadasSegueOsLotesAteONsuMaximo)
{
    QList<QPair<QString, QString>> docs;
    QStringList chaves;
    for (int i = 0; i < 53; ++i) {
        const NotaFornecedor n = GerarNotaFornecedor(pasta, 1, 1800 + i);
        chaves << n.chave;
        docs.append({"resNFe_v1.01.xsd", Resumo(n.chave, "110042490114")});
    }
    // The authority takes the documents with one request of its own, then answers from its store.
    distribuir(docs);
    componente.DistribuicaoDFe(35, "11444777000161", {}, "1", {});
    autoridade.Roteirizar({});
    EXPECT_EQ(
        BaixarNotasDestinadas(componente, "LOJA", "11444777000161", {}, {}, pasta.filePath("XmlCompra")),
        138);
    EXPECT_EQ(count("select count(*) from danfemanifesto where empresa='LOJA'"), 53);
    EXPECT_EQ(count("select count(distinct chavedfe) from danfemanifesto"), 53);
    EXPECT_EQ(count("select count(*) from danfemanifesto where chavedfe='" + chaves.back() + "'"), 1);
}

// A manifestation goes to the national environment for the row's key; the row is flagged and
// asked again by its NSU.
TEST_F(NotasDestinadasTest, ManifestacaoDoDestinatario)
{
    const NotaFornecedor nota = GerarNotaFornecedor(pasta, 1, 1800);
    distribuir({{"resNFe_v1.01.xsd", Resumo(nota.chave, "110042490114")}});
    const QString pastaXml = pasta.filePath("XmlCompra");
    ASSERT_EQ(BaixarNotasDestinadas(componente, "LOJA", "11444777000161", {}, {}, pastaXml), 138);
    autoridade.Roteirizar({});
    const QString recno = value("select recno from danfemanifesto");
    const Manifestacao m =
        EnviarManifestacao(componente, "LOJA", "11444777000161", recno, evManifDestCiencia, pastaXml);
    EXPECT_TRUE(m.enviado);
    EXPECT_EQ(m.cStat, 135) << m.mensagem.toStdString();
    EXPECT_TRUE(m.mensagem.contains("Chave NFe: " + nota.chave)) << m.mensagem.toStdString();
    bool achou = false;
    for (const RequisicaoRecebida& r : autoridade.Requisicoes())
        if (r.raiz == "envEvento") {
            achou = true;
            EXPECT_TRUE(r.corpo.contains("<tpEvento>210210</tpEvento>")) << r.corpo.toStdString();
            EXPECT_TRUE(r.corpo.contains("<cOrgao>91</cOrgao>"));
            EXPECT_TRUE(r.esquemaValido) << r.erros.join("; ").toStdString();
        }
    EXPECT_TRUE(achou);
    // No row: nothing is sent.
    const Manifestacao nenhum =
        EnviarManifestacao(componente, "LOJA", "11444777000161", "", evManifDestCiencia, pastaXml);
    EXPECT_FALSE(nenhum.enviado);
    EXPECT_EQ(nenhum.mensagem, "Não existe registro para manifestar, atualize a lista!");
}

// A manifestation the authority registered is told with its answer even when the request for the
// note that follows it fails: that failure is the list's, told apart, and the row stays flagged,
// so nobody is led to send the event again.
TEST_F(NotasDestinadasTest, ManifestacaoRegistradaComConsultaSeguinteQueFalha)
{
    ScopedScriptedProgress progresso;
    const NotaFornecedor nota = GerarNotaFornecedor(pasta, 1, 1850);
    TFormNfe_DownXmlManifestada form("LOJA", nullptr);
    ASSERT_NO_FATAL_FAILURE(listarParaManifestar(form, nota));
    autoridade.Roteirizar({{"distDFeInt", QJsonObject{{"http500", true}}}});
    form.RbManifDestCiencia->setChecked(true);
    form.BtSigaManifestar->click();
    autoridade.Roteirizar({});
    EXPECT_TRUE(mensagens->saw("Chave NFe: " + nota.chave));
    EXPECT_TRUE(mensagens->saw("cStat: 135"));
    EXPECT_TRUE(mensagens->saw("Não foi possível realizar a consulta, verifique: "));
    EXPECT_FALSE(mensagens->saw("Erro ao tentar"));
    EXPECT_EQ(value("select manifdestconfirmacao from danfemanifesto"), "D");
}

// A batch the authority answers without the event's own result registered nothing: the form says
// the sending failed, shows no empty answer and leaves the row's flag as it was.
TEST_F(NotasDestinadasTest, ManifestacaoSemResultadoDoEventoNaoMarcaALinha)
{
    ScopedScriptedProgress progresso;
    const NotaFornecedor nota = GerarNotaFornecedor(pasta, 1, 1860);
    TFormNfe_DownXmlManifestada form("LOJA", nullptr);
    ASSERT_NO_FATAL_FAILURE(listarParaManifestar(form, nota));
    autoridade.Roteirizar(
        {{"envEvento", QJsonObject{{"trocar", QJsonArray{QJsonArray{"<retEvento ", "<outro "},
                                                         QJsonArray{"</retEvento>", "</outro>"}}}}}});
    form.RbManifDestCiencia->setChecked(true);
    form.BtSigaManifestar->click();
    autoridade.Roteirizar({});
    EXPECT_TRUE(mensagens->saw("Erro ao tentar: \r\nA SEFAZ respondeu [128"));
    EXPECT_FALSE(mensagens->saw("Chave NFe: "));
    EXPECT_EQ(value("select manifdestconfirmacao from danfemanifesto"), "N");
}

// Alphanumeric CNPJ: a supplier's note is listed under its CNPJ with the letters and written to
// the purchase folder under its key with them; the company's own CNPJ keeps its letters in the
// list's caption and in the author of the manifestation event.
TEST_F(NotasDestinadasTest, DestinadasComCnpjAlfanumerico)
{
    db->exec("delete from danfemanifesto");
    db->exec("update empresa set cnpj='12.ABC.345/01DE-35' where descricao='LOJA'");
    ScopedScriptedProgress progresso;
    const NotaFornecedor nota = GerarNotaFornecedorMudada(
        pasta, 1, [](nfe::TNFe& n) { n.Emit.CNPJCPF = "12ABC34501DE35"; }, 1870);
    ASSERT_EQ(nota.chave.mid(6, 14), "12ABC34501DE35");
    TFormNfe_DownXmlManifestada form("LOJA", nullptr);
    ConfigurarComponente(form.ZEDiNFe1, pasta, &autoridade, nfe::moNFe);
    distribuir({{"resNFe_v1.01.xsd", Resumo(nota.chave, "110042490114", "12ABC34501DE35")},
                {"procNFe_v4.00.xsd", SemDeclaracao(nota.xml)}});
    const QString pastaXml = pasta.filePath("XmlCompra");
    ASSERT_EQ(BaixarNotasDestinadas(form.ZEDiNFe1, "LOJA", "12ABC34501DE35", {}, {}, pastaXml), 138);
    EXPECT_EQ(value("select concat_ws('|',fornec_cnpj,chavedfe,manifdestconfirmacao) from danfemanifesto"),
              "12ABC34501DE35|" + nota.chave + "|C");
    EXPECT_EQ(ArquivoXmlDestinada(pastaXml, nota.chave), pastaXml + "/" + nota.chave + ".xml");
    EXPECT_TRUE(QFile::exists(pastaXml + "/" + nota.chave + ".xml"));
    form.AbrirListaManifesto("select * from danfemanifesto");
    ASSERT_EQ(form.DbGridXmlManif->rowCount(), 1);
    EXPECT_TRUE(form.windowTitle().contains("cnpj [12ABC34501DE35]")) << form.windowTitle().toStdString();
    form.RbManifDestCiencia->setChecked(true);
    form.BtSigaManifestar->click();
    autoridade.Roteirizar({});
    bool enviado = false;
    for (const RequisicaoRecebida& r : autoridade.Requisicoes())
        if (r.raiz == "envEvento") {
            enviado = true;
            EXPECT_TRUE(r.corpo.contains("<CNPJ>12ABC34501DE35</CNPJ>")) << r.corpo.toStdString();
        }
    EXPECT_TRUE(enviado);
}

// The preview of a supplier's note shows its quantities and unit values with the four places the
// layout carries, not cut to the two of the shop's own DANFE.
TEST_F(NotasDestinadasTest, PreviaDaDestinadaComAsCasasDaNota)
{
    TFormNfe_DownXmlManifestada form("LOJA", nullptr);
    form.ConfigurarComponenteManifesto();
    EXPECT_EQ(form.ZEDiNFeDANFeRL1.CasasDecimais.qCom(), 4);
    EXPECT_EQ(form.ZEDiNFeDANFeRL1.CasasDecimais.vUnCom(), 4);
    EXPECT_EQ(form.ZEDiNFe1.DANFE(), &form.ZEDiNFeDANFeRL1);
}

// A note downloaded but not written (a file stands where the purchase folder should be) is no
// download: the user learns the file was not kept, and no file name is offered to the capture.
TEST_F(NotasDestinadasTest, DownloadPorChaveSemGravarOArquivo)
{
    const QString pastaXml = pasta.filePath("XmlCompra");
    QFile bloqueio(pastaXml);
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    const NotaFornecedor nota = GerarNotaFornecedor(pasta, 2, 1950);
    distribuir({{"procNFe_v4.00.xsd", SemDeclaracao(nota.xml)}});
    const DownloadPorChave d = BaixarXmlPorChave(componente, "11444777000161", nota.chave, pastaXml);
    autoridade.Roteirizar({});
    EXPECT_FALSE(d.baixado);
    EXPECT_TRUE(d.arquivo.isEmpty()) << d.arquivo.toStdString();
    EXPECT_TRUE(d.mensagem.contains("não foi possível gravar o arquivo " + pastaXml + "/NFe" + nota.chave))
        << d.mensagem.toStdString();
}

// A note downloaded by its key lands in the purchase folder under its Id; a key the service does
// not hold, or an answer with nothing, says why and writes nothing.
TEST_F(NotasDestinadasTest, DownloadPorChave)
{
    const QString pastaXml = pasta.filePath("XmlCompra");
    const DownloadPorChave vazio =
        BaixarXmlPorChave(componente, "11444777000161", QString(44, '3'), pastaXml);
    EXPECT_FALSE(vazio.baixado);
    EXPECT_EQ(vazio.cStat, 137);
    EXPECT_TRUE(vazio.mensagem.startsWith("Retorno: 137 - ")) << vazio.mensagem.toStdString();
    EXPECT_TRUE(vazio.mensagem.endsWith(". Não foi possível fazer o download da nota!"));

    const NotaFornecedor nota = GerarNotaFornecedor(pasta, 2, 1900);
    distribuir({{"procNFe_v4.00.xsd", SemDeclaracao(nota.xml)}});
    const DownloadPorChave d = BaixarXmlPorChave(componente, "11444777000161", nota.chave, pastaXml);
    autoridade.Roteirizar({});
    ASSERT_TRUE(d.baixado) << d.mensagem.toStdString();
    EXPECT_EQ(d.arquivo, pastaXml + "/NFe" + nota.chave + ".xml");
    TZEDiNFe lido;
    QString erro;
    EXPECT_TRUE(CarregarNotaCompra(lido, d.arquivo, erro)) << erro.toStdString();

    const DownloadPorChave outra =
        BaixarXmlPorChave(componente, "11444777000161", QString(44, '4'), pastaXml);
    EXPECT_FALSE(outra.baixado);
    EXPECT_TRUE(outra.mensagem.contains("mais não foi possível fazer o download da nota."))
        << outra.mensagem.toStdString();
}

// A key the service refuses outright (neither 137 nor 138) is a failed download: the user reads the
// service's reason and the code it answered, not a code of zero; nothing is loaded.
TEST_F(NotasDestinadasTest, DownloadPorChaveRecusadoDizOCodigoDaResposta)
{
    autoridade.Roteirizar(
        {{"distDFeInt",
          QJsonObject{
              {"trocar", QJsonArray{QJsonArray{"<cStat>137</cStat>", "<cStat>656</cStat>"},
                                    QJsonArray{"Nenhum documento localizado", "Consumo Indevido"}}}}}});
    const DownloadPorChave d =
        BaixarXmlPorChave(componente, "11444777000161", QString(44, '3'), pasta.filePath("XmlCompra"));
    autoridade.Roteirizar({});
    EXPECT_FALSE(d.baixado);
    EXPECT_EQ(d.cStat, 656);
    EXPECT_EQ(componente.NotasFiscais.Count(), 0);
    EXPECT_TRUE(d.mensagem.startsWith("Erro ao tentar iniciar o download: \n\r")) << d.mensagem.toStdString();
    EXPECT_TRUE(d.mensagem.contains("Consumo Indevido")) << d.mensagem.toStdString();
    EXPECT_TRUE(d.mensagem.endsWith("\n\r - cStat: 656")) << d.mensagem.toStdString();
}

// A key that holds a path, in the list or in a note fetched by its key, never puts the note's file
// outside the purchase folder: only its digits name the file there.
TEST_F(NotasDestinadasTest, ChaveComCaminhoNaoSaiDaPastaDeCompras)
{
    const QString pastaXml = pasta.filePath("XmlCompra");
    const NotaFornecedor listada = GerarNotaFornecedor(pasta, 1, 2000);
    const QString desviada = "../fora/" + listada.chave.mid(8);
    distribuir({{"procNFe_v4.00.xsd",
                 SemDeclaracao(listada.xml).replace("Id=\"NFe" + listada.chave, "Id=\"NFe" + desviada)}});
    EXPECT_EQ(BaixarNotasDestinadas(componente, "LOJA", "11444777000161", {}, {}, pastaXml), 138);
    EXPECT_TRUE(QFile::exists(pastaXml + "/" + listada.chave.mid(8) + ".xml"));

    // Fetched by its key: the key is checked on the first Id of the text, the name comes from the
    // note's own.
    const NotaFornecedor buscada = GerarNotaFornecedor(pasta, 1, 2001);
    const QString digitos = buscada.chave.mid(12);
    QString xml =
        SemDeclaracao(buscada.xml).replace("Id=\"NFe" + buscada.chave, "Id=\"NFe/../../fora/" + digitos);
    xml.replace("<nfeProc ", "<nfeProc xmlns:z=\"urn:z\" z:Id=\"NFe" + buscada.chave + "\" ");
    distribuir({{"procNFe_v4.00.xsd", xml}});
    const DownloadPorChave d = BaixarXmlPorChave(componente, "11444777000161", buscada.chave, pastaXml);
    autoridade.Roteirizar({});
    ASSERT_TRUE(d.baixado) << d.mensagem.toStdString();
    EXPECT_EQ(d.arquivo, pastaXml + "/NFe" + digitos + ".xml");
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath("fora")));
}

// The list of the notes issued to the company: a note declared unknown ("D") is never taken in,
// one without its XML yet is not available, each told as such, and nothing is written to the
// purchase folder. The filter takes the CNPJ's first digits (every branch of a supplier) and
// refuses a date that is no date, keeping the list it shows.
TEST_F(NotasDestinadasTest, ListaDasDestinadasRecusaACapturaEFiltraPelaRaizDoCnpj)
{
    db->exec("delete from danfemanifesto");
    db->exec("insert into danfemanifesto (empresa,fornec_cnpj,chavedfe,dhEmi,situacao,nf,xml,"
             "manifdestconfirmacao) values "
             "('LOJA','11222333000181','35250311222333000181550010000016001000016005',curdate(),'Autorizada',"
             "'1600','<nfeProc/>','D'),"
             "('LOJA','11222333000262','35250311222333000262550010000016011000016013',curdate(),'Autorizada',"
             "'1601','','N'),"
             "('LOJA','99888777000166','35250399888777000166550010000016021000016020',curdate(),'Autorizada',"
             "'1602','','C'),"
             "('LOJA','55666777000199','35250355666777000199550010000016031000016037',curdate(),'Cancelada',"
             "'1603','','C'),"
             "('LOJA','12ABC34501DE35','35250312ABC34501DE35550010000016041000016046',curdate(),'Autorizada',"
             "'1604','','N')");
    TFormNfe_DownXmlManifestada form("LOJA", nullptr);
    form.AbrirListaManifesto("select * from danfemanifesto order by nf");
    ASSERT_EQ(form.DbGridXmlManif->rowCount(), 5);
    // Each row's look, as the legend under the grid names it; the record number grey.
    const auto fundo = [&form](int linha, int coluna = 4) {
        return form.DbGridXmlManif->item(linha, coluna)->background();
    };
    EXPECT_EQ(fundo(0).color(), QColor(0xFF, 0x80, 0x00)) << "declared unknown";
    EXPECT_EQ(fundo(1).color(), QColor(0xFF, 0xFF, 0x80)) << "no manifestation yet";
    if (form.DbGridXmlManif->item(2, 0)->text().toLongLong() % 2 == 0) {
        EXPECT_EQ(fundo(2).color(), QColor(0xDF, 0xEF, 0xFF)) << "striped";
    } else {
        EXPECT_EQ(fundo(2).style(), Qt::NoBrush);
    }
    EXPECT_EQ(fundo(3).color(), QColor(Qt::red)) << "cancelled";
    EXPECT_TRUE(form.DbGridXmlManif->item(3, 4)->font().bold());
    EXPECT_EQ(fundo(3, 0).color(), QColor(0xC8, 0xC8, 0xC8));
    for (const char* legenda : {"Registro com XML", "Nota Cancelada", "Nota sem manifesto de conhecimento",
                                "Manifesto de desconhecimento"}) {
        bool achou = false;
        for (const QLabel* l : form.findChildren<QLabel*>())
            achou = achou || l->text() == QString::fromUtf8(legenda);
        EXPECT_TRUE(achou) << legenda;
    }
    const struct
    {
        int linha;
        const char* mensagem;
    } capturas[] = {
        {0, "ANA , o esta nota foi informado o Desconhecimento, neste caso não será possível continuar com a "
            "entrada dessa nota!"},
        {1, "ANA , o xml não está disponível para esta ação!"},
        {2, "ANA , o xml não está disponível para esta ação!"},
    };
    for (const auto& c : capturas) {
        SCOPED_TRACE(c.linha);
        mensagens->shown.clear();
        form.DbGridXmlManif->setCurrentCell(c.linha, 0);
        form.BtSigaCapturaEntrada->click();
        EXPECT_TRUE(mensagens->saw(c.mensagem));
    }
    EXPECT_TRUE(QDir(TNotaEntradaXml::PastaXmlCompra()).entryList({"*.xml"}, QDir::Files).isEmpty());

    form.EdtFiltroCnpj->setText("11.222.333");
    form.EdtFiltroChave->clear();
    form.BtnSigaFiltro->click();
    ASSERT_EQ(form.DbGridXmlManif->rowCount(), 2);
    EXPECT_EQ(form.DbGridXmlManif->item(0, 4)->text() + "," + form.DbGridXmlManif->item(1, 4)->text(),
              "1600,1601");

    mensagens->shown.clear();
    form.EdtEmissaoInicioFiltro->setText("32/13/2025");
    form.EdtFiltroCnpj->clear();
    form.BtnSigaFiltro->click();
    EXPECT_TRUE(mensagens->saw("ANA a data de emissão início  está Incorreta, por favor Verifique."));
    EXPECT_EQ(form.DbGridXmlManif->rowCount(), 2) << "the list shown stays";

    form.EdtEmissaoInicioFiltro->clear();
    // An alphanumeric CNPJ's root and a key with its letters, typed in any case and in groups.
    const struct
    {
        const char *cnpj, *chave;
    } alfanumericos[] = {{"12.abc.345", ""}, {"", "3525 0312 abc3 4501 de35 5500 1000 0016 0410 0001 6046"}};
    for (const auto& f : alfanumericos) {
        form.EdtFiltroCnpj->setText(f.cnpj);
        form.EdtFiltroChave->setText(f.chave);
        form.BtnSigaFiltro->click();
        ASSERT_EQ(form.DbGridXmlManif->rowCount(), 1) << f.cnpj << f.chave;
        EXPECT_EQ(form.DbGridXmlManif->item(0, 4)->text(), "1604");
    }
}

// The capture takes the note from the file it writes in the purchase folder: a file that cannot
// be written stops it with the file's name, the list stays open and no entry starts on a missing
// file or on an older copy of the note.
TEST_F(NotasDestinadasTest, CapturaParaQuandoOXmlNaoPodeSerGravado)
{
    db->exec("delete from danfemanifesto");
    const QString chave = "35250311222333000181550010000016001000016005";
    db->exec("insert into danfemanifesto (empresa,fornec_cnpj,chavedfe,dhEmi,situacao,nf,xml,"
             "manifdestconfirmacao) values ('LOJA','11222333000181','" +
             chave + "',curdate(),'Autorizada','1600','<nfeProc/>','C')");
    // A folder stands where the note's file goes.
    const QString arquivo = ArquivoXmlDestinada(TNotaEntradaXml::PastaXmlCompra(), chave);
    ASSERT_TRUE(QDir().mkpath(arquivo));
    TFormNfe_DownXmlManifestada form("LOJA", nullptr);
    form.AbrirListaManifesto("select * from danfemanifesto");
    ASSERT_EQ(form.DbGridXmlManif->rowCount(), 1);
    form.show();
    form.BtSigaCapturaEntrada->click();
    EXPECT_TRUE(mensagens->saw("ANA , não foi possível gravar o arquivo " +
                               QDir::toNativeSeparators(arquivo) + ", verifique a pasta de XML de compras!"))
        << (mensagens->count() ? mensagens->last().text.toStdString() : std::string("no message"));
    EXPECT_TRUE(form.isVisible()) << "the list stays open";
    EXPECT_NE(form.result(), int(QDialog::Accepted));
    form.close();
    QDir(arquivo).removeRecursively();
}

// The distribution request runs under the "Aguarde..." notice, closed when it ends and before
// the failure's message; Enter walks the grid's visible columns back to the first, Esc leaves.
TEST_F(NotasDestinadasTest, ListaDasDestinadasAvisoETeclas)
{
    db->exec("delete from danfemanifesto");
    ScopedScriptedProgress progresso;
    TFormNfe_DownXmlManifestada form("LOJA", nullptr);
    ConfigurarComponente(form.ZEDiNFe1, pasta, &autoridade, nfe::moNFe);
    form.AbrirListaManifesto("select * from danfemanifesto order by nf");
    const NotaFornecedor nota = GerarNotaFornecedor(pasta, 1, 2100);
    const struct
    {
        const char* caso;
        QJsonObject roteiro;
        const char* falha; // the message of a failed request, or none
    } pedidos[] = {
        {"answered",
         QJsonObject{{"distDFeInt",
                      QJsonObject{{"extra", QJsonArray{QJsonArray{"resNFe_v1.01.xsd",
                                                                  Resumo(nota.chave, "110042490114")}}}}}},
         nullptr},
        {"server fault", QJsonObject{{"distDFeInt", QJsonObject{{"http500", true}}}},
         "Não foi possível realizar a consulta, verifique: "},
    };
    for (const auto& p : pedidos) {
        SCOPED_TRACE(p.caso);
        progresso->reports.clear();
        mensagens->shown.clear();
        autoridade.Roteirizar(p.roteiro);
        form.BtnRefreshListaManifesto->click();
        autoridade.Roteirizar({});
        ASSERT_GE(progresso->reports.size(), 2u);
        EXPECT_EQ(progresso->reports.front().kind, "alert");
        EXPECT_EQ(progresso->reports.front().text, "Aguarde...");
        EXPECT_EQ(progresso->reports.front().number, 0) << "kept until closed";
        EXPECT_EQ(progresso->reports.back().kind, "alert");
        EXPECT_TRUE(progresso->reports.back().text.isEmpty()) << "the notice is closed";
        if (p.falha)
            EXPECT_TRUE(mensagens->saw(QString::fromUtf8(p.falha)));
        else
            EXPECT_EQ(mensagens->count(), 0);
    }
    ASSERT_EQ(form.DbGridXmlManif->rowCount(), 1) << "the answered summary is listed";

    form.show();
    const struct
    {
        int de, para;
    } enter[] = {{0, 1}, {4, 5}, {8, 0}};
    for (const auto& e : enter) {
        SCOPED_TRACE(e.de);
        form.DbGridXmlManif->setCurrentCell(0, e.de);
        QTest::keyClick(form.DbGridXmlManif, Qt::Key_Return);
        EXPECT_EQ(form.DbGridXmlManif->currentColumn(), e.para);
        EXPECT_EQ(form.DbGridXmlManif->currentRow(), 0);
    }
    // Each panel opens with its first control focused; leaving it gives the grid the focus back.
    const struct
    {
        QPushButton* abre;
        QWidget *painel, *primeiro;
        QPushButton* sai;
    } paineis[] = {{form.btManifesto, form.pnManifestoNota, form.RbManifDestConfirmacao, form.BtSaidaPainel},
                   {form.BtnFiltro, form.PnFiltro, form.EdtEmissaoInicioFiltro, form.BtnSairFiltro}};
    for (const auto& p : paineis) {
        SCOPED_TRACE(p.painel->objectName().toStdString());
        p.abre->click();
        EXPECT_TRUE(p.painel->isVisible());
        EXPECT_EQ(form.focusWidget(), p.primeiro);
        p.sai->click();
        EXPECT_FALSE(p.painel->isVisible());
        EXPECT_EQ(form.focusWidget(), form.DbGridXmlManif);
    }
    progresso->reports.clear();
    QTest::keyClick(form.DbGridXmlManif, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), int(QDialog::Rejected));
    ASSERT_FALSE(progresso->reports.empty());
    EXPECT_TRUE(progresso->reports.back().text.isEmpty()) << "no notice outlives the form";
}

namespace {
// The workstation's scratch database holds the list of the companies the user sees.
class NotasDestinadasEmpresasTest : public NotasDestinadasTest
{
protected:
    bool scratch() const override { return true; }
    void SetUp() override
    {
        NotasDestinadasTest::SetUp();
        if (IsSkipped())
            return;
        // This machine's databases are named after the installation folder.
        instalacao_ = "/tmp/" + db->name();
        QDir().mkpath(instalacao_);
        PastaSistema = instalacao_;
    }
    void TearDown() override
    {
        if (!instalacao_.isEmpty() && instalacao_ != "/tmp/")
            QDir(instalacao_).removeRecursively();
        NotasDestinadasTest::TearDown();
    }
    QString instalacao_;
};
} // namespace

// The company the list opens with is confirmed in the company chooser, among the companies the
// user sees; leaving the chooser opens nothing.
TEST_F(NotasDestinadasEmpresasTest, AberturaConfirmaAEmpresa)
{
    tabelas({"visiemp"});
    db->exec("delete from estado");
    db->exec("insert into estado (codigo,descricao) values ('SP','SAO PAULO')");
    db->exec("update empresa set ativo='S', siglaestado='SP'");
    MontarEmpresasVisiveis();
    const struct
    {
        const char* escolha; // null: the user leaves the chooser
        const char* abre;    // the company the list opens with, null: no list
    } casos[] = {{"FILIAL", "FILIAL"}, {"LOJA", "LOJA"}, {nullptr, nullptr}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.escolha ? c.escolha : "(sai)");
        QString preselecionada, aberta = "(nenhuma)";
        dialogos.whenOpened<TFrmEscolherEmpresa>([&](TFrmEscolherEmpresa& f) {
            preselecionada = f.CbNovaEmpresa->currentText();
            if (!c.escolha) {
                f.BtSaida->click();
                return;
            }
            f.CbNovaEmpresa->setCurrentIndex(f.CbNovaEmpresa->findText(c.escolha));
            f.BtSiga->click();
        });
        if (c.abre)
            dialogos.whenOpened<TFormNfe_DownXmlManifestada>([&](TFormNfe_DownXmlManifestada& f) {
                aberta = f.Empresa + "|" + f.Cnpj;
                f.BtSaida->click();
            });
        MostrarNfeDestinadas("LOJA", nullptr);
        EXPECT_EQ(preselecionada, "LOJA");
        EXPECT_EQ(aberta, c.abre ? QString(c.abre) + (QString(c.abre) == "LOJA" ? "|11444777000161" : "|")
                                 : QString("(nenhuma)"));
    }
}
