#include "fiscal/nfse/engine/proxy_nfse.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "support/provedor_teste.h"
#include "support/servidor_nfse.h"

#include <QDir>

// INFISC against the provider stand-in (golden texts: the provider ships no schema): each inner
// request signed whole (xmlsec1) inside the provider's operation, the range query, the note state,
// the PNG range and the invalidation of a range; the lote from the screen's TX2 signed, sent, its
// number the protocol and its pointer files; the lote query's state by "sit" and the repair of a
// refused lote's reasons; the cancellation's verdict; what the provider does not offer refused.

namespace {

// Goes into the configuration in SetUp and is expected again as xmlns:ws around the invalidation
// request, so both sides follow this one constant.
const QString kNsInfisc = QStringLiteral("http://ws.pc.gif.com.br/");

} // namespace

class ProvedorInfiscTest : public ProvedorTeste
{
protected:
    // The city name must be the one ComponenteInfisc asks for; changing one without the other
    // leaves the component without its settings.
    ProvedorInfiscTest() : ProvedorTeste({{"CAXIASDOSULRS", "INFISC", "Id"}}) {}
    void SetUp() override
    {
        ProvedorTeste::SetUp();
        // The namespace line is appended after the text for the cities, and in an INI file a key
        // belongs to the section above it. With a single city that is enough; with several, only
        // the last section would receive it.
        Escrever(QStringLiteral("nfseLocais.ini"),
                 LocaisDasCidades(cidades_) + QStringLiteral("NameSpaceCidade=%1\n").arg(kNsInfisc));
    }
    // Needs a server that is already constructed, since its URLs go into the files. All four
    // operations get an address even when a test registers a reply for only one path, or for none.
    void Rotas(const ServidorNFSe& s)
    {
        Servicos({{"NFSeRecepcionarLoteRps", s.Url("/lote")},
                  {"NFSeConsultarLoteRps", s.Url("/lote-consulta")},
                  {"NFSeConsultarNfse", s.Url("/nfse")},
                  {"NFSeCancelarNfse", s.Url("/cancela")}});
    }
    // Puts the model line just before SALVARRPS, so it falls inside the RPS being edited. The 98
    // comes back later as <mod>98</mod> and as the end of the pointer file's name. If the marker
    // line were missing, replace would return the text unchanged and those checks would fail.
    static QString Tx2Infisc()
    {
        return Tx2DaTela().replace(QStringLiteral("SALVARRPS\n"),
                                   QStringLiteral("ModeloNfse=98\nSALVARRPS\n"));
    }
    std::unique_ptr<TznNFSe> ComponenteInfisc() { return Componente(QStringLiteral("CAXIASDOSULRS")); }
    // Sets the listed parameters on the item and runs that same item. It clears nothing itself, so
    // a caller that reuses a component passes empty strings for values an earlier call may have
    // set.
    static QString Executar(TznNFSe& c, const QString& apelido,
                            const std::vector<std::pair<QString, QString>>& p)
    {
        for (const auto& [nome, valor] : p)
            c.ObterItem(apelido).Parametros().SetParamValue(nome, valor);
        return c.ExecutarComando(apelido);
    }
};

// One server and one component serve the whole table, so requests pile up and each case is
// measured against the count taken just before it.
TEST_F(ProvedorInfiscTest, PedidosAssinadosNaOperacaoDoProvedor)
{
    // Queries, note state, PNG and invalidation all share /nfse and get the same accepted reply.
    // That is enough because the table discards what the operations return and examines the
    // requests.
    ServidorNFSe servidor(
        {{"/nfse", RotaProvedor(QStringLiteral("<resPedidoNFSe><sit>100</sit></resPedidoNFSe>"))},
         {"/cancela", RotaProvedor(QStringLiteral("<resCancelaNFSe><sit>100</sit></resCancelaNFSe>"))},
         {"/lote-consulta", RotaProvedor(QStringLiteral("<confirmaLote><sit>100</sit></confirmaLote>"))}});
    Rotas(servidor);
    auto c = ComponenteInfisc();
    TznProxyNFSe proxy(c.get());
    // {case, operation, path, signed element ("" unsigned), wrapper, texts the request holds}
    const std::vector<
        std::tuple<const char*, std::function<QString()>, QString, QString, QString, QStringList>>
        casos{
            {"uma nota pelo número",
             [&] { return proxy.ConsultarNota("15", QString()); },
             "/nfse",
             "pedidoNFSe",
             "obterNotaFiscal",
             {"<CNPJ>11222333000181</CNPJ><chvAcessoNFS-e>15</chvAcessoNFS-e>"}},
            {"só o número inicial é uma nota",
             [&] {
                 // With an initial number and no final one, the request stays the single-note
                 // pedidoNFSe with 16 as its key, not the range request pedidoLoteNFSe.
                 return Executar(*c, "ConsultarNFSe", {{"NumeroNfse", "16"}, {"NumeroNfseInicial", "16"}});
             },
             "/nfse",
             "pedidoNFSe",
             "obterNotaFiscal",
             {"<chvAcessoNFS-e>16</chvAcessoNFS-e>"}},
            {"a série sozinha pede a faixa",
             [&] {
                 // Both numbers are blanked, leaving the series as the only filter. The request
                 // then becomes pedidoLoteNFSe, and its two number limits and two date limits go
                 // out as empty elements instead of being omitted.
                 return Executar(*c, "ConsultarNFSe",
                                 {{"NumeroNfse", ""}, {"NumeroNfseInicial", ""}, {"SerieNfse", "S"}});
             },
             "/nfse",
             "pedidoLoteNFSe",
             "obterLoteNotaFiscal",
             {"<notaInicial/><notaFinal/><emissaoInicial/><emissaoFinal/><serieNotaFiscal>S</"
              "serieNotaFiscal>"}},
            {"lote pelo protocolo",
             [&] { return proxy.ConsultarLote("4411", QString()); },
             "/lote-consulta",
             "pedidoStatusLote",
             "obterCriticaLote",
             {"<cLote>4411</cLote>"}},
            {"cancelamento sem acentos no motivo",
             [&] { return proxy.CancelarNota("15", "Cabecalho=true;MotivoCancelamento=Emissão errada"); },
             "/cancela",
             "pedCancelaNFSe",
             "cancelarNotaFiscal",
             {"<chvAcessoNFS-e>15</chvAcessoNFS-e><motivo>Emissao errada</motivo>"}},
            {"estado da nota pela chave",
             [&] {
                 return Executar(*c, "ConsultarStatusNota", {{"ChaveAcesso", "4321"}});
             },
             "/nfse",
             "",
             "consultarStatusNota",
             {"<CNPJ>11222333000181</CNPJ><chvAcessoNFS-e>4321</chvAcessoNFS-e>"}},
            {"PNG de uma faixa",
             [&] {
                 // The CNPJ given as a parameter goes into the request. The state query above and
                 // the invalidation below pass none and carry 11222333000181 instead.
                 return Executar(
                     *c, "ConsultarLotePng",
                     {{"CNPJ", "99888777000166"}, {"NumeroNfseInicial", "3"}, {"NumeroNfseFinal", "9"}});
             },
             "/nfse",
             "",
             "obterNotasEmPNG",
             {"<CNPJ>99888777000166</CNPJ><notaInicial>3</notaInicial><notaFinal>9"}},
            {"inutilização de uma faixa",
             [&] {
                 // The range is inclusive and expanded one element per number: 5 to 7 gives 5, 6
                 // and 7. The series is written as an attribute, so its quote must become &quot;
                 // or the document would break. The signature follows directly after the last
                 // number.
                 return Executar(
                     *c, "InutilizarNumeracao",
                     {{"NumeroNfseInicial", "5"}, {"NumeroNfseFinal", "7"}, {"SerieNfse", "A\"1"}});
             },
             "/nfse",
             "solicitacaoInutilizacao",
             "inutilizacao",
             {"<CNPJ>11222333000181</CNPJ>", "<ws:inutilizacao xmlns:ws=\"" + kNsInfisc + "\"><xml>",
              "<inutilizar numero=\"5\" serie=\"A&quot;1\"/><inutilizar numero=\"6\" serie=\"A&quot;1\"/>"
              "<inutilizar numero=\"7\" serie=\"A&quot;1\"/><Signature"}},
        };
    for (const auto& [nome, operacao, caminho, assinado, envoltorio, contem] : casos) {
        SCOPED_TRACE(nome);
        const qsizetype antes = servidor.Requisicoes().size();
        operacao();
        // Exactly one request may leave per operation. This has to stop the case on failure,
        // because the lines below read the new request by position.
        ASSERT_EQ(servidor.Requisicoes().size(), antes + 1);
        // The count before the call is also the zero-based index of the new request: with three
        // already recorded, the new one is at index 3.
        EXPECT_EQ(servidor.Cabecalhos(int(antes)).value("caminho").toString(), caminho);
        const QString requisicao = servidor.Requisicoes().last();
        EXPECT_FALSE(ElementoDaRequisicao(requisicao, envoltorio).isEmpty()) << requisicao.toStdString();
        for (const QString& trecho : contem)
            EXPECT_TRUE(requisicao.contains(trecho)) << trecho.toStdString() << "\n"
                                                     << requisicao.toStdString();
        // The signed element is cut out of the provider's operation and verified on its own, with
        // exactly one signature. For unsigned cases the word must be absent from the whole
        // request, wrapper included.
        if (!assinado.isEmpty())
            VerificarAssinaturas(ElementoDaRequisicao(requisicao, assinado), "Id", 1);
        else
            EXPECT_FALSE(requisicao.contains("Signature"));
    }
    // Only the invalidation of one number: one element.
    Executar(*c, "InutilizarNumeracao",
             {{"NumeroNfseInicial", "8"}, {"NumeroNfseFinal", "8"}, {"SerieNfse", "1"}});
    // Equal ends are a valid range of one; only an initial number greater than the final one is
    // refused.
    EXPECT_EQ(servidor.Requisicoes().last().count("<inutilizar "), 1);

    // The accents go as the company's setting says: kept when it keeps them.
    c->RemoverAcentos = false;
    // The proxy works on the component it was given, so a setting changed after the proxy was
    // created still applies to its next call.
    proxy.CancelarNota("15", "MotivoCancelamento=Emissão errada");
    EXPECT_TRUE(servidor.Requisicoes().last().contains("<motivo>Emissão errada</motivo>"))
        << servidor.Requisicoes().last().toStdString();
    // Verified again because the signed content now holds non-ASCII text, which must reach the
    // server in the same form in which it was signed.
    VerificarAssinaturas(ElementoDaRequisicao(servidor.Requisicoes().last(), "pedCancelaNFSe"), "Id", 1);
}

// Follows one note through conversion, signing, sending and printing, each step taking the result
// of the one before.
TEST_F(ProvedorInfiscTest, LoteDoTx2AssinadoEnviadoEImpresso)
{
    ServidorNFSe servidor(
        {{"/lote",
          RotaProvedor(QStringLiteral("<confirmaLote><cLote>4411</cLote><sit>100</sit></confirmaLote>"))}});
    Rotas(servidor);
    auto c = ComponenteInfisc();
    // Set on the class and not on c, so the value is not tied to this component. It must come
    // before the send, whose pointer file is looked for in this directory.
    TznCustomNFSe::setDiretorioXmlImpressao(Caminho("Impressao"));
    TznProxyNFSe proxy(c.get());

    // The delimiter asked for here appears in front of the note in the converted text. It is not
    // part of the XML, which is why it is removed before signing.
    const QString convertido = proxy.GerarXMLPorTX2(Tx2Infisc(), "Delimitador=@@");
    EXPECT_TRUE(convertido.contains("@@<NFS-e><infNFSe><Id><mod>98</mod><serie>1</serie><nNFS-e>77</nNFS-e>"))
        << convertido.toStdString();
    EXPECT_FALSE(convertido.contains("NFS_e"));
    const QString lote = proxy.AssinarXML(QString(convertido).remove("@@"), QString());
    VerificarAssinaturas(lote, "Id", 1);
    EXPECT_EQ(proxy.Enviar(lote, QString()), "4411");
    const QString requisicao = servidor.Requisicoes().last();
    EXPECT_FALSE(ElementoDaRequisicao(requisicao, "enviarLoteNotas").isEmpty()) << requisicao.toStdString();
    // The signature was already verified on the text AssinarXML returned; verifying it again on
    // the element taken from the request shows that wrapping and transport left the signed content
    // intact.
    VerificarAssinaturas(ElementoDaRequisicao(requisicao, "envioLote"), "Id", 1);
    // The name joins the CNPJ, the note number padded to nine digits (77 becomes 000000077) and
    // the model 98. Comparing the whole list also rules out extra files.
    EXPECT_EQ(QDir(Caminho("Impressao")).entryList({"*.txt"}, QDir::Files),
              QStringList{"11222333000181_000000077_98.txt"});

    // The note of a query reply finds its lote's note through that pointer file.
    c->ConfiguracoesImpressao.ModoImpressao = 3;
    // This note carries the three values that make up the pointer file's name: CNPJ, number
    // 000000077 and model 98.
    c->ObterItem("GerarRegisterXml")
        .Parametros()
        .SetParamValue("XML",
                       "<resPedidoNFSe><NFS-e><infNFSe><Id><nNFS-e>000000077</nNFS-e><mod>98</mod></Id>"
                       "<emit><CNPJ>11222333000181</CNPJ></emit></infNFSe></NFS-e></resPedidoNFSe>");
    const QString impressao = c->ExecutarComando("GerarRegisterXml");
    // The order of the elements tells the two notes apart. In the reply above, Id starts with
    // nNFS-e; in the lote it starts with mod. Finding mod first inside Rps therefore shows that
    // the lote's note was fetched, not the reply's copied.
    EXPECT_TRUE(impressao.contains("<Rps><NFS-e><infNFSe><Id><mod>98</mod>")) << impressao.toStdString();
}

// The lote query with the header: its state by the notes' "sit"; a refused lote's reasons made
// a document again.
TEST_F(ProvedorInfiscTest, SituacaoDoLotePeloSit)
{
    // Only 100 gives state 4, a mix of 100 and 300 gives 5, only 200 gives 3, and no "sit" leaves
    // the state empty. The <x> after the reason shows that the repair drops the brackets inside
    // mot and leaves the element after it alone.
    const std::vector<std::tuple<const char*, QString, QString, QString>> casos{
        {"notas aceitas", "<sit>100</sit>", "Cabecalho=true",
         "<TipoRetorno>LoteNotas</TipoRetorno><SituacaoLote>4<"},
        {"aceitas e recusadas", "<sit>100</sit><sit>300</sit>", "Cabecalho=true",
         "<TipoRetorno>LoteNotasTratamentoIndividual</TipoRetorno><SituacaoLote>5<"},
        {"recusadas com marcação no motivo", "<sit>200</sit><mot>Campo <cServ> inválido</mot><x>fim</x>",
         "Cabecalho=true", "<TipoRetorno>ListaErros</TipoRetorno><SituacaoLote>3<"},
        {"sem sit", "<cLote>4411</cLote>", "Cabecalho=true",
         "<TipoRetorno>undefined</TipoRetorno><SituacaoLote></SituacaoLote>"},
        {"sem cabeçalho, o motivo reparado", "<sit>200</sit><mot>a <b> c</mot><x>fim</x>", "",
         "<mot>a b c</mot><x>fim</x>"},
    };
    for (const auto& [nome, corpo, extras, esperado] : casos) {
        SCOPED_TRACE(nome);
        // The reply is fixed when the server is built, so each case needs its own server, then new
        // URLs in the files, then a new component.
        ServidorNFSe servidor(
            {{"/lote-consulta", RotaProvedor("<confirmaLote>" + corpo + "</confirmaLote>")}});
        Rotas(servidor);
        auto c = ComponenteInfisc();
        TznProxyNFSe proxy(c.get());
        const QString r = proxy.ConsultarLote("4411", extras);
        EXPECT_TRUE(r.contains(esperado)) << r.toStdString();
        // Selects a case by the start of its name: "aceitas e recusadas" does not match. Renaming
        // the refused case would silently drop this check, which shows the reason is repaired with
        // the header too.
        if (QString(nome).startsWith("recusadas")) {
            EXPECT_TRUE(r.contains("<mot>Campo cServ inválido</mot><x>fim</x>")) << r.toStdString();
        }
    }
}

TEST_F(ProvedorInfiscTest, VereditoDoCancelamento)
{
    // The verdict is read under either root, resCancelaNFSe or resAnulaNFSe. 100 is true, 200 is
    // false with the reason copied to Obs, and a code such as 999 is neither, so it must not be
    // reported as a refusal.
    const std::vector<std::tuple<const char*, QString, QString>> casos{
        {"cancelada", "<resCancelaNFSe><sit>100</sit></resCancelaNFSe>",
         "<Cancelada>true</Cancelada><Obs></Obs>"},
        {"recusada", "<resAnulaNFSe><sit>200</sit><mot>Nota já cancelada</mot></resAnulaNFSe>",
         "<Cancelada>false</Cancelada><Obs>Nota já cancelada</Obs>"},
        {"sem veredito", "<resCancelaNFSe><sit>999</sit></resCancelaNFSe>",
         "<Cancelada>undefined</Cancelada>"},
    };
    for (const auto& [nome, corpo, esperado] : casos) {
        SCOPED_TRACE(nome);
        ServidorNFSe servidor({{"/cancela", RotaProvedor(corpo)}});
        Rotas(servidor);
        auto c = ComponenteInfisc();
        TznProxyNFSe proxy(c.get());
        const QString r = proxy.CancelarNota("15_X", "Cabecalho=true");
        EXPECT_TRUE(r.contains(esperado)) << r.toStdString();
    }
}

TEST_F(ProvedorInfiscTest, RecusasAntesDeEnviar)
{
    // No path has a reply, because nothing may arrive; the empty request list after the table
    // confirms it.
    ServidorNFSe servidor({});
    Rotas(servidor);
    auto c = ComponenteInfisc();
    TznProxyNFSe proxy(c.get());
    // Builds the action for a table row. The limits are captured by value because the returned
    // closure runs after this call has ended, when references to its arguments would dangle.
    auto inutilizar = [&](const QString& de, const QString& ate) {
        return [&c, de, ate] {
            Executar(*c, "InutilizarNumeracao",
                     {{"NumeroNfseInicial", de}, {"NumeroNfseFinal", ate}, {"SerieNfse", "1"}});
        };
    };
    // From 1 to 1000000000 is a thousand million numbers against a limit of 100000, so the size
    // must be checked before the range is expanded into elements.
    const std::vector<Recusa> recusas{
        {"consulta por RPS", [&] { proxy.ConsultarNFSePorRPS("77", "1", "1", QString()); },
         "Essa operação não é suportada para cidades do padrão INFISC"},
        {"envio síncrono", [&] { proxy.EnviarSincrono("<envioLote/>", QString()); },
         "Envio Síncrono de NFS-e não disponível para este padrão"},
        {"faixa invertida", inutilizar("5", "3"),
         "O número inicial deve ser menor ou igual ao número final."},
        {"número que não é inteiro", inutilizar("5a", "7"), "'5a' não é um valor inteiro válido"},
        {"faixa grande demais", inutilizar("1", "1000000000"),
         "A faixa a inutilizar não pode ter mais de 100000 números."},
        {"consulta de lote sem protocolo",
         [&] {
             // A single space counts as no value, and the message names the parameter in capitals
             // although it was set in lower case.
             Executar(*c, "ConsultarLoteRPS", {{"protocolo", " "}});
         },
         "Parâmetro \"PROTOCOLO\" não possui valor"},
    };
    VerificarRecusas(recusas);
    EXPECT_TRUE(servidor.Requisicoes().isEmpty());
    EXPECT_EQ(c->ExecutarComando("RetornaStringQuebraDeLinha"), "\r\n");

    // Without the city's signature the lote goes back as it came, its names untouched.
    Escrever(QStringLiteral("nfseLocais.ini"), LocaisDasCidades(cidades_) + "GerarAssinaturaXml=0\n");
    // A second component is created after the file is rewritten, since c was built under the
    // earlier settings.
    auto semAssinatura = ComponenteInfisc();
    TznProxyNFSe proxySemAssinatura(semAssinatura.get());
    const QString lote = "<envioLote><CNPJ>1</CNPJ><NFS_e>x</NFS_e></envioLote>";
    EXPECT_EQ(proxySemAssinatura.AssinarXML(lote, QString()).toStdString(), lote.toStdString());
}
