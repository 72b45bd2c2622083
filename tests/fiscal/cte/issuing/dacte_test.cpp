// The DACTE and the cancellation event's printout of a CT-e sent to the authority stand-in, read
// back from their PDFs as a person (Poppler's text) and a scanner (zbarimg) would.

#include "emissao_cte_fixture.h"
#include "fiscal/cte/model/cte.h"
#include "fiscal/dfe/chave_dfe.h"
#include "support/leitura_impressos.h"

#include <QBuffer>
#include <QProcess>
#include <QRegularExpression>
#include <functional>
#include <memory>

namespace {

using DacteTest = EmissaoCTeTest;

// A CT-e of the current layout held by the component alone, in homologation, with its sender named.
cte::TCTe& CTeEmMemoria(TZEDiCTe& componente, int modelo, int numero)
{
    // The list is emptied first, so it holds this one document and a print without an argument
    // would print it alone. The reference returned is to the document inside the list, and the
    // next call clears that list, so every case in the loops below takes a new reference instead
    // of keeping the old one.
    componente.Conhecimentos.Clear();
    cte::TCTe& c = componente.Conhecimentos.Add().CTe;
    // Layout 4 is the default, and a case about an older layout sets versao to 2 in its own
    // filling, which runs after this. Leaving the 4 in place there would bring other bands: the
    // vehicles' band and the "ICMS ST" column are expected by the cases that set 2.
    c.infCte.versao = 4;
    c.ide.mod = modelo;
    c.ide.nCT = numero;
    c.ide.tpAmb = taHomologacao;
    // This sender's CNPJ is also looked for in print. The paper notes of the documents band have
    // no emitter set, and their test expects "33.000.167/0001-01" in the "CNPJ/CPF EMITENTE"
    // column, so changing the number here breaks that case.
    c.rem.CNPJCPF = "33000167000101";
    return c;
}

// Every expected passage in the text and none of the refused ones.
void ConfereTrechos(const QString& texto, const QStringList& presentes, const QStringList& ausentes)
{
    // The checks are EXPECT, so one run reports every passage that fails, each with the whole text
    // read. They are case-sensitive substring checks: "CT-e NÃO ENVIADO, SEM VALOR FISCAL" is also
    // found inside the same notice ending in " - HOMOLOGAÇÃO", which is why the production case
    // refuses "HOMOLOGAÇÃO" as well. An empty list checks nothing.
    for (const QString& p : presentes)
        EXPECT_TRUE(texto.contains(p)) << p.toStdString() << "\n" << texto.toStdString();
    for (const QString& x : ausentes)
        EXPECT_FALSE(texto.contains(x)) << x.toStdString() << "\n" << texto.toStdString();
}

// A case of the DACTE: a CT-e of the model filled by the case, the passages its PDF shows and not.
struct CasoDacte
{
    // Goes into the SCOPED_TRACE of a failure and has no part in what is printed.
    const char* nome;
    // The value of ide.mod: 57 for the CT-e and 67 for the CT-e OS. It is given to CTeEmMemoria
    // before preencher runs.
    int modelo;
    // Runs on a document that already has the defaults of CTeEmMemoria, so it sets just what the
    // case is about and may overwrite a default, such as the layout version or the environment.
    std::function<void(cte::TCTe&)> preencher;
    QStringList presentes, ausentes;
};

// A CT-e of the model filled by the case, printed to PDF and read back for its passages.
void ConfereDacte(TZEDiCTe& componente, TZEDiCTeDACTeRL& dacte, int modelo, int numero,
                  const std::function<void(cte::TCTe&)>& preencher, const QStringList& presentes,
                  const QStringList& ausentes)
{
    // The order matters: the defaults first, the case's filling over them, then the print. Paper,
    // stub, flags and the PDF folder belong to dacte and are taken as they stand, so the caller
    // sets them before this call and puts them back after its loop.
    cte::TCTe& c = CTeEmMemoria(componente, modelo, numero);
    preencher(c);
    dacte.ImprimirDACTEPDF(&c);
    // ArquivoPDF is read straight after the print because the next print replaces it. In the list
    // test below it holds the second document's path once both have been written.
    ConfereTrechos(TextoCorridoDoPdf(dacte.ArquivoPDF()), presentes, ausentes);
}

// Follows one CT-e from the database row through sending, loading for print and the PDF, then
// checks the result from outside: file name, permissions, page count, title, text and codes. The
// expected key comes from the row itself, so sheet and database must agree.
TEST_F(DacteTest, DacteDoCTeAutorizadoLidoDoPdf)
{
    const QString recno = novoConhecimento();
    // ASSERT, since the key read from the row further down is worth nothing if the sending failed.
    ASSERT_TRUE(emissao->Enviar(recno, true).ok);
    // The authorised send prints through the preview.
    EXPECT_EQ(previas->previas, QStringList{"DACT-e /1"});
    // Brings the row's CT-e back for printing, and the print call without an argument below then
    // works on what was loaded. The PDF folder is set before that call, because the file is
    // written during it.
    ASSERT_TRUE(emissao->CarregarParaImpressao(recno));
    dacte.setPathPDF(pasta.filePath("pdf"));
    dacte.ImprimirDACTEPDF();
    const QString pdf = dacte.ArquivoPDF();
    const QString chave = campo(recno, "chv_cte");
    EXPECT_TRUE(pdf.endsWith(chave + "-cte.pdf")) << pdf.toStdString();
    // The mask keeps the read bits of the group and of the others, so a result of zero means that
    // neither of them may read the file.
    EXPECT_EQ(QFile(pdf).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
    // In the 44-digit access key the nine digits of the document number begin at index 25, after
    // state (2), year and month (4), CNPJ (14), model (2) and series (3). A key with 000001234
    // there gives "000.001.234".
    EXPECT_EQ(PaginasDoPdf(pdf), 1);
    // The file's title names the document by its number of nine digits.
    const QString nove = chave.mid(25, 3) + "." + chave.mid(28, 3) + "." + chave.mid(31, 3);
    // The line feed at the end of the expected text makes the number close the title line; a title
    // with anything after the number would fail.
    EXPECT_TRUE(InfoDoPdf(pdf).contains("DACTE - Conhecimento nº " + nove + "\n")) << InfoDoPdf(pdf).toStdString();
    const QString texto = TextoCorridoDoPdf(pdf);
    // The taker's name is expected as the fixed phrase of the test environment, while the address
    // and the CNPJ beside it are the real ones. The key is compared in the grouped form that
    // FormatarChaveAcesso gives, not as 44 digits in a row.
    for (const QString& trecho :
         {QString("DACTE"), QString("TRANSPORTES TESTE LTDA"), FormatarChaveAcesso(chave),
          QString("RODOVIÁRIO"), QString("5353 - PRESTACAO DE SERVICO DE TRANSPORTE"),
          QString("SAO PAULO - SP"), QString("BELO HORIZONTE - MG"), QString("01.027.058/0001-91"),
          QString("MEDICAMENTOS"), QString("15.230,50"), QString("850,00"), QString("90 - SIMPLES NACIONAL"),
          QString("RNTRC DA EMPRESA"), QString("87654321"),
          QString("CT-e SEM VALOR FISCAL - AMBIENTE DE HOMOLOGAÇÃO"),
          QString("TOMADOR DO SERVIÇO: CTE EMITIDO EM AMBIENTE DE HOMOLOGACAO"),
          QString("ENDEREÇO: AV PAULISTA, 1000 - SALA 5 - BELA VISTA"), QString("CNPJ/CPF: 33.000.167/0001-01")})
        EXPECT_TRUE(texto.contains(trecho)) << trecho.toStdString() << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains("CT-e CANCELADO"));
    // Each code is read as its type, a colon and its content, so the bar code must match exactly
    // as "CODE-128:" plus the bare key.
    const QStringList codigos = CodigosDoPdf(pdf);
    EXPECT_TRUE(codigos.contains("CODE-128:" + chave)) << codigos.join(',').toStdString();
    // The QR code carries more than the key, so it is looked for by its type and by the chCTe
    // parameter, in whatever place the scanner lists it.
    bool qr = false;
    for (const QString& c : codigos)
        qr = qr || (c.startsWith("QR-Code:") && c.contains("chCTe=" + chave));
    EXPECT_TRUE(qr) << codigos.join(',').toStdString();
}

// The documents of the list print as one job (one preview of every sheet, each DACTE numbering its
// own), and to PDF one file each, every document keeping the name of its own file.
TEST_F(DacteTest, ListaImprimeNumSoTrabalhoECadaDocumentoGuardaSeuPdf)
{
    dacte.setPathPDF(pasta.filePath("pdf"));
    componente.Conhecimentos.Clear();
    for (int numero : {41, 42}) {
        // The documents are added directly rather than through CTeEmMemoria, which clears the list
        // and would leave just number 42 in it.
        cte::TCTe& c = componente.Conhecimentos.Add().CTe;
        c.infCte.versao = 4;
        // The file names expected below are the key followed by "-cte.pdf", that is, this Id
        // without its "CTe" prefix. Different numbers give different keys and so two files.
        c.infCte.Id = "CTe" + ChaveNFeTeste(numero, "57").toStdString();
        c.ide.mod = 57;
        c.ide.nCT = numero;
        c.ide.tpAmb = taHomologacao;
    }
    // The recorder of previews is emptied so that the comparison below sees what this one call
    // adds.
    previas->previas.clear();
    // A null document means the whole list. Two documents of one sheet each give a single preview
    // recorded as "DACT-e /2", where the single CT-e of the test above gave "DACT-e /1".
    dacte.ImprimirDACTE(nullptr);
    EXPECT_EQ(previas->previas, QStringList{"DACT-e /2"});
    dacte.ImprimirDACTEPDF();
    const QString primeiro = componente.Conhecimentos.Items(0).NomeArqPDF,
                  segundo = componente.Conhecimentos.Items(1).NomeArqPDF;
    EXPECT_TRUE(primeiro.endsWith(ChaveNFeTeste(41, "57") + "-cte.pdf")) << primeiro.toStdString();
    EXPECT_TRUE(segundo.endsWith(ChaveNFeTeste(42, "57") + "-cte.pdf")) << segundo.toStdString();
    EXPECT_TRUE(QFile::exists(primeiro));
    // After a list the printer's own path is that of the last document; the earlier ones are found
    // through NomeArqPDF of their list items.
    EXPECT_EQ(dacte.ArquivoPDF(), segundo);
    // The PDF folder split by the file settings after the list's first document: its CNPJ, its
    // emission's year and the model's literal.
    {
        TArquivosConfCTe& arquivos = componente.Configuracoes().Arquivos();
        cte::TCTe& c = componente.Conhecimentos.Items(0).CTe;
        // The CNPJ and the emission date set here supply the first two folders of the expected
        // path, 11222333000181 and 2024; the third, CTe, is the model's literal.
        c.Emit.CNPJCPF = "11222333000181";
        c.ide.dhEmi = dfe::DataHora::ler("2024-03-05T10:00:00");
        arquivos.SepararPorCNPJ = true;
        arquivos.SepararPorAno = true;
        arquivos.AdicionarLiteral = true;
        arquivos.EmissaoPathCTe = true;
        arquivos.OrdenacaoPath.clear();
        // Makes the PDF path follow the split set just above. The first print of this test ran
        // without it, and this one writes the same two documents again.
        dacte.UsaSeparadorPathPDF = true;
        dacte.ImprimirDACTEPDF();
        const QString esperado = QDir(pasta.filePath("pdf")).filePath("11222333000181/2024/CTe/") +
                                 ChaveNFeTeste(41, "57") + "-cte.pdf";
        // Just the first document was given a CNPJ and a date, so its path alone is checked. Both
        // sides go through cleanPath, so a doubled or trailing separator makes no difference.
        EXPECT_EQ(QDir::cleanPath(componente.Conhecimentos.Items(0).NomeArqPDF), QDir::cleanPath(esperado));
        dacte.UsaSeparadorPathPDF = false;
        arquivos.SepararPorCNPJ = arquivos.SepararPorAno = arquivos.AdicionarLiteral = arquivos.EmissaoPathCTe =
            false;
        arquivos.OrdenacaoPath.clear();
    }
    // An empty list prints nothing and writes no file.
    componente.Conhecimentos.Clear();
    previas->previas.clear();
    dacte.ImprimirDACTE(nullptr);
    EXPECT_TRUE(previas->previas.isEmpty());
    dacte.ImprimirDACTEPDF();
    // With nothing to print the path comes back empty, not left over from the print before, so a
    // caller can tell that no file was written.
    EXPECT_TRUE(dacte.ArquivoPDF().isEmpty());
}

// Linking the DACTE to a component makes it that component's printer; linking it to another one
// takes it from the first (a DACTE the first was given meanwhile stays), and the same one again
// changes nothing.
TEST_F(DacteTest, VinculoComOComponenteNosDoisSentidos)
{
    // Declared before segundo, so it is destroyed after it. The links are taken apart by hand at
    // the end of the test all the same, which puts the fixture's pair back together.
    TZEDiCTe outro;
    // One call changes three ends: the printer now points to outro, outro points to the printer,
    // and the fixture's component is left with none.
    dacte.setZEDiCTe(&outro);
    EXPECT_EQ(dacte.ZEDiCTe(), &outro);
    EXPECT_EQ(outro.DACTE(), &dacte);
    EXPECT_EQ(componente.DACTE(), nullptr);
    dacte.setZEDiCTe(&outro);
    EXPECT_EQ(outro.DACTE(), &dacte);
    TZEDiCTeDACTeRL segundo;
    // outro receives another printer before dacte goes back to componente. The move must then
    // leave outro alone, since the printer it holds is no longer dacte; clearing it without that
    // comparison would lose segundo.
    outro.SetDACTE(&segundo);
    dacte.setZEDiCTe(&componente);
    EXPECT_EQ(outro.DACTE(), &segundo);
    EXPECT_EQ(componente.DACTE(), &dacte);
    // A null component unlinks both ends. The next line links them again, so the null case ends
    // with the fixture's pair as it was.
    dacte.setZEDiCTe(nullptr);
    EXPECT_EQ(componente.DACTE(), nullptr);
    dacte.setZEDiCTe(&componente);
    outro.SetDACTE(nullptr);
    // Whichever of the two is freed first, the other forgets it.
    {
        // Held by a unique_ptr so that it can be freed while avulso is still alive. With two plain
        // locals the printer, declared second, would go first and this order would go untested.
        auto efemero = std::make_unique<TZEDiCTe>();
        TZEDiCTeDACTeRL avulso;
        avulso.setZEDiCTe(efemero.get());
        efemero.reset();
        EXPECT_EQ(avulso.ZEDiCTe(), nullptr);
        // The opposite order: the component lives in the outer block and the printer in the inner
        // one, so the printer's end must clear the pointer that the component holds.
        TZEDiCTe restante;
        {
            TZEDiCTeDACTeRL breve;
            breve.setZEDiCTe(&restante);
            EXPECT_EQ(restante.DACTE(), &breve);
        }
        EXPECT_EQ(restante.DACTE(), nullptr);
    }
}

// Linking from the component's side links the DACTE too: it prints for that component, the one
// linked before (when it printed for it) for none, and whichever of the two is freed first the
// other forgets.
TEST_F(DacteTest, VinculoPeloComponenteLigaOsDoisLados)
{
    TZEDiCTe outro;
    TZEDiCTeDACTeRL segundo;
    // The same three ends as the setZEDiCTe call of the test above, now moved from the component's
    // side: printer to outro, outro to printer, and componente left without one.
    outro.SetDACTE(&dacte);
    EXPECT_EQ(dacte.ZEDiCTe(), &outro);
    EXPECT_EQ(componente.DACTE(), nullptr);
    // Replacing the printer must also reset the one replaced. If dacte kept pointing to outro, it
    // would go on printing for a component that no longer holds it.
    outro.SetDACTE(&segundo);
    EXPECT_EQ(segundo.ZEDiCTe(), &outro);
    EXPECT_EQ(dacte.ZEDiCTe(), nullptr);
    outro.SetDACTE(nullptr);
    EXPECT_EQ(segundo.ZEDiCTe(), nullptr);
    {
        TZEDiCTe restante;
        {
            TZEDiCTeDACTeRL breve;
            restante.SetDACTE(&breve);
            EXPECT_EQ(breve.ZEDiCTe(), &restante);
        }
        EXPECT_EQ(restante.DACTE(), nullptr);
        // Freed by reset while segundo, declared further out, is alive. segundo had been unlinked
        // just above, so it is used again here as a free printer.
        auto efemero = std::make_unique<TZEDiCTe>();
        efemero->SetDACTE(&segundo);
        efemero.reset();
        EXPECT_EQ(segundo.ZEDiCTe(), nullptr);
    }
}

// The portrait's protocol area by the form of emission and the reply's status: the portal lines
// with the protocol's caption, or the contingency data under "DADOS DO CT-E".
TEST_F(DacteTest, RetratoAreaDoProtocoloPorFormaDeEmissao)
{
    dacte.setPathPDF(pasta.filePath("pdf"));
    const QString portal = "Consulta de autenticidade no portal nacional do CT-e",
                  autorizacao = "PROTOCOLO DE AUTORIZAÇÃO DE USO", dados = "DADOS DO CT-E";
    // How the rows divide: normal emission shows the portal line, with a caption chosen by status.
    // FSDA shows it once authorised and the contingency data before that. EPEC shows the
    // contingency data even with status 100. SVC-AN and off-line show the portal line with the
    // neutral caption "N. PROTOCOLO", and SVC-AN leaves the protocol number out although the reply
    // carries one.
    const struct
    {
        const char* nome;
        TpcnTipoEmissao forma;
        // The status of the authority's reply; 0 stands for no reply, and then no protocol number
        // is filled in either.
        int status;
        QStringList presentes, ausentes;
    } casos[] = {
        {"normal, authorised", teNormal, 100, {portal, autorizacao, "135260000054321"}, {dados}},
        {"normal, cancelled", teNormal, 101, {portal, "PROTOCOLO DE HOMOLOGAÇÃO DE CANCELAMENTO"}, {dados}},
        {"normal, denied", teNormal, 110, {portal, "PROTOCOLO DE DENEGAÇÃO DE USO"}, {dados}},
        {"normal, not sent", teNormal, 0, {portal, "N. PROTOCOLO"}, {dados, autorizacao}},
        {"FSDA, authorised", teFSDA, 100, {portal, autorizacao}, {dados}},
        {"FSDA, not sent", teFSDA, 0, {dados}, {portal}},
        {"EPEC, authorised", teDPEC, 100, {dados}, {portal, autorizacao}},
        {"SVC-AN", teSVCAN, 100, {portal, "N. PROTOCOLO"}, {dados, autorizacao, "135260000054321"}},
        {"off-line", teOffLine, 0, {portal, "N. PROTOCOLO"}, {dados}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        cte::TCTe& c = CTeEmMemoria(componente, 57, 33);
        c.ide.tpEmis = caso.forma;
        c.ide.cUF = 35;
        // The key is built for number 33, the number given to CTeEmMemoria, so the Id and ide.nCT
        // name the same document.
        c.infCte.Id = "CTe" + ChaveNFeTeste(33, "57").toStdString();
        c.protCTe.cStat = caso.status;
        // A protocol exists only with a reply. Filling it for status 0 would describe a document
        // that was sent, and the "not sent" rows would no longer test that state.
        if (caso.status > 0)
            c.protCTe.nProt = "135260000054321";
        dacte.ImprimirDACTEPDF(&c);
        ConfereTrechos(TextoCorridoDoPdf(dacte.ArquivoPDF()), caso.presentes, caso.ausentes);
    }
    // The component's stored protocol is no document's: each sheet prints its own document's reply.
    dacte.Protocolo = "999888777666555";
    // Run on both papers. The document's own protocol must be printed while the printer's
    // Protocolo field, set to another number, must appear on neither.
    for (TpcnTamanhoPapel papel : {tpA4, tpA5}) {
        SCOPED_TRACE(int(papel));
        dacte.TamanhoPapel = papel;
        cte::TCTe& c = CTeEmMemoria(componente, 57, 33);
        c.ide.cUF = 35;
        c.infCte.Id = "CTe" + ChaveNFeTeste(33, "57").toStdString();
        c.protCTe.cStat = 100;
        c.protCTe.nProt = "135260000054321";
        dacte.ImprimirDACTEPDF(&c);
        ConfereTrechos(TextoCorridoDoPdf(dacte.ArquivoPDF()), {"135260000054321"}, {"999888777666555"});
    }
    // Emptied again after the loop, and the paper goes back to A4, so that later additions to this
    // test start from the usual settings.
    dacte.Protocolo.clear();
    dacte.TamanhoPapel = tpA4;
}

// The portrait's notices over the observations: the document's state by the reply (and the row's
// cancelled mark), the environment's by the protocol; and the contingency lines, the EPEC's only
// when the authority received it.
TEST_F(DacteTest, RetratoAvisosDaSituacaoDoAmbienteEDaContingencia)
{
    dacte.setPathPDF(pasta.filePath("pdf"));
    const QString homologacaoEnviado = "CT-e SEM VALOR FISCAL - AMBIENTE DE HOMOLOGAÇÃO",
                  homologacaoNaoEnviado = "CT-e NÃO ENVIADO, SEM VALOR FISCAL - HOMOLOGAÇÃO",
                  producaoNaoEnviado = "CT-e NÃO ENVIADO, SEM VALOR FISCAL",
                  problemas = "Impresso em decorrência de problemas técnicos.",
                  epec = "EPEC regularmente recebida pela Receita Federal do Brasil";
    // Writes the authority's reply in one place: environment, status, reason, and a protocol just
    // when the status is above 0. The cases need that pairing, since the homologation and
    // production notices change between "sent" and "NÃO ENVIADO" along with it.
    auto resposta = [](cte::TCTe& c, TpcnTipoAmbiente ambiente, int estado, const char* motivo = "") {
        c.ide.tpAmb = ambiente;
        c.protCTe.cStat = estado;
        c.protCTe.xMotivo = motivo;
        if (estado > 0)
            c.protCTe.nProt = "135260000012345";
    };
    // Read the rows as an order of precedence. The reply decides first: 110 prints "CT-e DENEGADO"
    // and 204 prints its reason even when the row is marked cancelled. With status 100 the row's
    // mark turns the notice into "CT-e CANCELADO". The reason text is refused for 100 and 110, so
    // those two do not print it. The contingency lines are separate from this.
    const struct
    {
        const char* nome;
        // cancelada goes to dacte.Cancelada and stands for the row's mark; epecEnviado goes to
        // dacte.EPECEnviado. They are properties of the printer, not of the CT-e, so a filling
        // cannot set them.
        bool cancelada, epecEnviado;
        std::function<void(cte::TCTe&)> preencher;
        QStringList presentes, ausentes;
    } casos[] = {
        {"homologation, sent",
         false,
         false,
         [&](cte::TCTe& c) { resposta(c, taHomologacao, 100); },
         {homologacaoEnviado},
         {homologacaoNaoEnviado, "CT-e CANCELADO", "SEM AUTORIZAÇÃO"}},
        {"homologation, not sent",
         false,
         false,
         [&](cte::TCTe& c) { resposta(c, taHomologacao, 0); },
         {homologacaoNaoEnviado},
         {homologacaoEnviado}},
        {"production, not sent",
         false,
         false,
         [&](cte::TCTe& c) { resposta(c, taProducao, 0); },
         {producaoNaoEnviado},
         {"HOMOLOGAÇÃO", "SEM AUTORIZAÇÃO"}},
        {"production, authorised",
         false,
         false,
         [&](cte::TCTe& c) { resposta(c, taProducao, 100, "Autorizado o uso do CT-e"); },
         {},
         {"SEM VALOR FISCAL", "CT-e CANCELADO", "CT-e DENEGADO", "Autorizado o uso do CT-e"}},
        {"production, cancelled",
         false,
         false,
         [&](cte::TCTe& c) { resposta(c, taProducao, 101); },
         {"CT-e CANCELADO"},
         {"SEM VALOR FISCAL"}},
        {"production, the row cancelled",
         true,
         false,
         [&](cte::TCTe& c) { resposta(c, taProducao, 100); },
         {"CT-e CANCELADO"},
         {}},
        {"production, the row cancelled, denied by the reply",
         true,
         false,
         [&](cte::TCTe& c) { resposta(c, taProducao, 110, "Uso Denegado"); },
         {"CT-e DENEGADO"},
         {"CT-e CANCELADO"}},
        {"production, the row cancelled, rejected by the reply",
         true,
         false,
         [&](cte::TCTe& c) { resposta(c, taProducao, 204, "Rejeicao: Duplicidade de CT-e"); },
         {"Rejeicao: Duplicidade de CT-e"},
         {"CT-e CANCELADO", "CT-e DENEGADO"}},
        {"production, denied",
         false,
         false,
         [&](cte::TCTe& c) { resposta(c, taProducao, 110, "Uso Denegado"); },
         {"CT-e DENEGADO"},
         {"Uso Denegado", "CT-e CANCELADO"}},
        {"production, another status",
         false,
         false,
         [&](cte::TCTe& c) { resposta(c, taProducao, 204, "Rejeicao: Duplicidade de CT-e"); },
         {"Rejeicao: Duplicidade de CT-e"},
         {"CT-e CANCELADO", "CT-e DENEGADO"}},
        {"EPEC not received",
         false,
         false,
         [&](cte::TCTe& c) {
             // EPEC issued, but neither flagged as received nor answered: the line about technical
             // problems prints alone.
             resposta(c, taProducao, 0);
             c.ide.tpEmis = teDPEC;
         },
         {problemas},
         {epec, "DPEC regularmente"}},
        {"EPEC received, no reply yet",
         false,
         true,
         [&](cte::TCTe& c) {
             // With the flag on and still no reply, both lines print, the one about technical
             // problems and the one about the EPEC received.
             resposta(c, taProducao, 0);
             c.ide.tpEmis = teDPEC;
         },
         {problemas, epec},
         {"DPEC regularmente"}},
        {"EPEC received, authorised",
         false,
         true,
         [&](cte::TCTe& c) {
             // Once the reply has come, the line about technical problems goes and the EPEC's
             // stays. The first depends on the missing reply, the second on the flag together with
             // teDPEC; the next row sets the flag on a normal emission and gets neither.
             resposta(c, taProducao, 100);
             c.ide.tpEmis = teDPEC;
         },
         {epec},
         {problemas}},
        {"normal emission ignores the EPEC flag",
         false,
         true,
         [&](cte::TCTe& c) { resposta(c, taProducao, 100); },
         {},
         {epec, problemas}},
        {"FSDA without a reply",
         false,
         false,
         [&](cte::TCTe& c) {
             // Another form of contingency without a reply prints the technical problems line too,
             // so that line is not tied to the EPEC.
             resposta(c, taProducao, 0);
             c.ide.tpEmis = teFSDA;
         },
         {problemas},
         {epec}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Both flags are written for every case, also when false, so that a row never inherits
        // them from the row before.
        dacte.Cancelada = c.cancelada;
        dacte.EPECEnviado = c.epecEnviado;
        ConfereDacte(componente, dacte, 57, 51, c.preencher, c.presentes, c.ausentes);
    }
    dacte.Cancelada = false;
    dacte.EPECEnviado = false;
}

// The DACTE has a portrait layout only: the landscape choice marks the CT-e's print type and
// the sheet stays upright.
TEST_F(DacteTest, PaisagemEscolhidaImprimeNaFolhaEmPe)
{
    dacte.setPathPDF(pasta.filePath("pdf"));
    // The same document is printed with each choice and must give the same upright sheet both
    // times.
    for (TpcnTipoImpressao tipo : {tiRetrato, tiPaisagem}) {
        SCOPED_TRACE(int(tipo));
        dacte.TipoDACTe = tipo;
        cte::TCTe& c = CTeEmMemoria(componente, 57, 12);
        dacte.ImprimirDACTEPDF(&c);
        const QString info = InfoDoPdf(dacte.ArquivoPDF());
        // Width comes first: 595 points wide by 842 high is A4 standing. A sheet turned on its
        // side would read 842 x 595.
        EXPECT_TRUE(info.contains("595 x 842 pts (A4)")) << info.toStdString();
        EXPECT_EQ(PaginasDoPdf(dacte.ArquivoPDF()), 1);
    }
    dacte.TipoDACTe = tiRetrato;
}

// The half sheet of a CT-e that was really sent: its size, the road and reserved boxes, the key's
// bar code, and no QR code, which the full sheet of the first test does carry.
TEST_F(DacteTest, MeiaFolhaSemQRCodeComDadosRodoviariosEReservadoAoFisco)
{
    const QString recno = novoConhecimento();
    // The observation is inserted before the sending. The box is expected to join its two columns
    // as "REGIME: Especial 12", xcampo before the colon and xtexto after it.
    db->exec("insert into obsfisco (id_tabela,tipo,xcampo,xtexto) values (" + campo(recno, "id_cte") +
             ",'CTe','REGIME','Especial 12')");
    ASSERT_TRUE(emissao->Enviar(recno, false).ok);
    ASSERT_TRUE(emissao->CarregarParaImpressao(recno));
    dacte.setPathPDF(pasta.filePath("pdf"));
    // Set after the calls that send and load. In the settings tests above, CarregarEmpresa puts
    // tpA4_2vias over whatever paper was chosen, so a paper set before a call that loads the
    // company would be lost.
    dacte.TamanhoPapel = tpA5;
    dacte.ImprimirDACTEPDF();
    const QString pdf = dacte.ArquivoPDF();
    // A5 lying down: as wide as the A4 sheet, 595 points, and 420 high, which is about half of
    // 842.
    EXPECT_TRUE(InfoDoPdf(pdf).contains("595 x 420 pts (A5)")) << InfoDoPdf(pdf).toStdString();
    EXPECT_EQ(PaginasDoPdf(pdf), 1);
    const QString texto = TextoCorridoDoPdf(pdf);
    for (const char* trecho :
         {"LOTAÇÃO", "ESSE CT-e DE TRANSP. ATENDE", "Observações - Informações Complementares",
          "RESERVADO AO FISCO", "REGIME: Especial 12", "TOMADOR DO SERVIÇO", "SÉRIE: 001",
          "AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(trecho))) << trecho << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains("INDICADOR DO CT-E GLOBALIZADO"));
    const QStringList codigos = CodigosDoPdf(pdf);
    EXPECT_TRUE(codigos.contains("CODE-128:" + campo(recno, "chv_cte"))) << codigos.join(',').toStdString();
    for (const QString& c : codigos)
        EXPECT_FALSE(c.startsWith("QR-Code:")) << c.toStdString();
}

// Cancels a CT-e that was really sent and reads first the event's printout, then the DACTE, whose
// mark follows the row's autorizacao. The key is used in both its forms: grouped in the heading,
// and as bare digits in the text of the conditions and in the bar code.
TEST_F(DacteTest, CanceladoMarcaODacteEOEventoTrazAJustificativa)
{
    const QString recno = novoConhecimento();
    ASSERT_TRUE(emissao->Enviar(recno, false).ok);
    // The cancellation needs the authorised CT-e from the line above. The event it leaves in the
    // component is what the print call without an argument shows next.
    ASSERT_TRUE(emissao->Cancelar(recno, "Frete contratado em duplicidade").ok);
    dacte.setPathPDF(pasta.filePath("pdf"));
    dacte.ImprimirEVENTOPDF();
    const QString evento = TextoCorridoDoPdf(dacte.ArquivoPDF());
    const QString chave = campo(recno, "chv_cte");
    for (const QString& trecho :
         {QString("CANCELAMENTO"),
          QString("Não possui valor fiscal, simples representação do evento indicado abaixo."),
          QString("CONHECIMENTO DE TRANSPORTE ELETRÔNICO - CT-e"), FormatarChaveAcesso(chave),
          QString("TOMADOR DO SERVIÇO"), QString("01.027.058/0001-91"), QString("DESCRIÇÃO"),
          QString("Motivo do Cancelamento : Frete contratado em duplicidade"),
          QString("Chave do CTe Cancelado : ") + chave, QString("HOMOLOGAÇÃO - SEM VALOR FISCAL"),
          QString("135 - Evento registrado e vinculado a CT-e")})
        EXPECT_TRUE(evento.contains(trecho)) << trecho.toStdString() << "\n" << evento.toStdString();
    EXPECT_TRUE(CodigosDoPdf(dacte.ArquivoPDF()).contains("CODE-128:" + chave));
    // The file's title names the cancelled document.
    const QString info = InfoDoPdf(dacte.ArquivoPDF());
    // The same nine digits as in the first test, from index 25 of the key: the event's PDF is
    // titled after the document it cancels, not after the event.
    const QString nove = chave.mid(25, 3) + "." + chave.mid(28, 3) + "." + chave.mid(31, 3);
    EXPECT_TRUE(info.contains("DACTE - Conhecimento nº " + nove + "\n")) << info.toStdString();
    // The row's state in other letters is not the cancelled state.
    for (const auto& [estado, marcado] : {std::pair{"Cancelado", true}, {"CANCELADO", false}}) {
        // The row is changed directly, and only CarregarParaImpressao after it can bring the new
        // state into dacte.Cancelada. The comparison is by exact letters: "Cancelado" marks the
        // sheet and "CANCELADO" does not.
        db->exec(QString("update danfecte set autorizacao='%1' where recno=%2").arg(estado, recno));
        ASSERT_TRUE(emissao->CarregarParaImpressao(recno));
        EXPECT_EQ(dacte.Cancelada, marcado) << estado;
        dacte.ImprimirDACTEPDF();
        EXPECT_EQ(TextoCorridoDoPdf(dacte.ArquivoPDF()).contains("CT-e CANCELADO"), marcado) << estado;
    }
}

// Events printed without any CT-e, from the component's batch alone, followed by the voiding of a
// range of numbers, which has its own record and print call.
TEST_F(DacteTest, EventosSemCTeCartaDeCorrecaoEInutilizacao)
{
    dacte.setPathPDF(pasta.filePath("pdf"));
    struct Caso
    {
        TpcnTpEvento tipo;
        TpcnTipoAmbiente ambiente;
        QStringList presentes, ausentes;
    } casos[] = {
        // Outside the named kinds, in production: no conditions band.
        {evRegistroPassagem, taProducao, {"PRODUÇÃO"}, {"SEM VALOR FISCAL", "CONHECIMENTO DE", "CONDIÇÕES"}},
        // In homologation the band shows only the test line.
        {evRegistroPassagem, taHomologacao, {"AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"}, {"CONDIÇÕES"}},
        {evCCe,
         taProducao,
         {"CARTA DE CORREÇÃO ELETRÔNICA", "CONDIÇÕES DE USO", "III - a data de emissão ou de saída.",
          "CORREÇÃO", "ITEM GRUPO CAMPO VALOR", "ide", "xObs", "Texto corrigido"},
         {"SEM VALOR"}},
    };
    for (const auto& c : casos) {
        // The print call takes what is in the batch, so the event of the case before is removed
        // first.
        componente.EventoCTe.Evento.Clear();
        auto& item = componente.EventoCTe.Evento.New();
        cte::TInfEvento& e = item.InfEvento;
        // The Id and the key stay the same in all the cases. What differs between the printouts
        // comes from tpEvento and tpAmb.
        e.Id = "ID1101113526051122233300018157001000000001100000001301";
        e.chCTe = "35260511222333000181570010000000011000000013";
        e.tpEvento = c.tipo;
        e.tpAmb = c.ambiente;
        e.nSeqEvento = 1;
        // The three corrections are made so that each expected word sits in one row alone: "ide"
        // in the first, "xObs" in the second, "Texto corrigido" in the third. Finding all three
        // therefore shows that all three rows were printed, not just the first.
        for (int i = 1; i <= 3; ++i) {
            auto& cc = e.detEvento.infCorrecao.New();
            cc.nroItemAlterado = i;
            cc.grupoAlterado = i == 1 ? "ide" : "compl";
            cc.campoAlterado = i == 2 ? "xObs" : "xCaracAd";
            cc.valorAlterado = i == 3 ? "Texto corrigido" : "Outro";
        }
        dacte.ImprimirEVENTOPDF();
        const QString texto = TextoCorridoDoPdf(dacte.ArquivoPDF());
        for (const QString& p : c.presentes)
            EXPECT_TRUE(texto.contains(p)) << p.toStdString() << "\n" << texto.toStdString();
        for (const QString& a : c.ausentes)
            EXPECT_FALSE(texto.contains(a)) << a.toStdString() << "\n" << texto.toStdString();
        // The conditions memo's heading "DESCRIÇÃO" never comes for a kind outside the named ones.
        if (c.tipo == evRegistroPassagem) {
            // The one occurrence allowed is the heading that this printout has anyway. A second
            // one would be the memo's, which this kind of event must not have.
            EXPECT_EQ(texto.count("DESCRIÇÃO"), 1) << texto.toStdString();
        }
    }
    // The voiding of a range of numbers.
    cte::TinutCTe& inut = componente.InutCTe;
    inut.tpAmb = taHomologacao;
    // The file is named after these digits without the "ID" prefix, followed by
    // "-procInutCTe.pdf".
    inut.ID = "ID35261122233300018157001000000010000000020";
    inut.RetInutCTe.cUF = 35;
    inut.RetInutCTe.ano = 26;
    inut.RetInutCTe.modelo = 57;
    inut.RetInutCTe.serie = 1;
    // The first and last numbers print together as the range "10 a 20".
    inut.RetInutCTe.nCTIni = 10;
    inut.RetInutCTe.nCTFin = 20;
    inut.RetInutCTe.cStat = 102;
    inut.RetInutCTe.xMotivo = "Inutilizacao de numero homologado";
    inut.RetInutCTe.nProt = "135260000000099";
    inut.RetInutCTe.xJust = "Numeracao pulada por falha do sistema";
    // The record's id names the file, also when the reply carries an id of its own.
    inut.RetInutCTe.Id = "ID135260000000099";
    dacte.ImprimirINUTILIZACAOPDF();
    EXPECT_TRUE(dacte.ArquivoPDF().endsWith("35261122233300018157001000000010000000020-procInutCTe.pdf"))
        << dacte.ArquivoPDF().toStdString();
    const QString texto = TextoCorridoDoPdf(dacte.ArquivoPDF());
    for (const char* p : {"INUTILIZAÇÃO DE NUMERAÇÃO DO CT-E", "NÚMERAÇÃO INUTILIZADA", "10 a 20",
                          "HOMOLOGAÇÃO - SEM VALOR FISCAL", "102 - Inutilizacao de numero homologado",
                          "Numeracao pulada por falha do sistema"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(p))) << p << "\n" << texto.toStdString();
}

// The amounts and coordinates of the event kinds' conditions memo print with the decimal comma.
TEST_F(DacteTest, EventosComValoresECoordenadasEmVirgula)
{
    dacte.setPathPDF(pasta.filePath("pdf"));
    struct Caso
    {
        TpcnTpEvento tipo;
        QStringList presentes, ausentes;
    } casos[] = {
        {evEPEC,
         {"Valor do ICMS : 153,00", "Valor da Prestação : 850,00", "Valor da Carga : 15230,50",
          "UF de inicio/fim da prestação: SP / MG"},
         {"153.00", "850.00", "15230.50"}},
        {ev110180, {"Latitude : -23,550520", "Longitude: -46,633308"}, {"-23.550520", "-46.633308"}},
        {evInsucessoEntregaCTe,
         {"Tentativa: 2", "Latitude : -23,550520", "Longitude: -46,633308"},
         {"-23.550520", "-46.633308"}},
    };
    // All the cases use the same event data and differ in tpEvento, so each printout shows which
    // of the fields its kind picks.
    for (const auto& c : casos) {
        SCOPED_TRACE(int(c.tipo));
        componente.EventoCTe.Evento.Clear();
        cte::TInfEvento& e = componente.EventoCTe.Evento.New().InfEvento;
        e.Id = "ID1101133526051122233300018157001000000001100000001301";
        e.chCTe = "35260511222333000181570010000000011000000013";
        e.tpEvento = c.tipo;
        e.tpAmb = taProducao;
        e.nSeqEvento = 1;
        // Filled alike for every kind: amounts for the EPEC, coordinates and the attempt for the
        // others. Each case also refuses the same figures with a point, so a value printed without
        // conversion is caught.
        cte::TDetEvento& d = e.detEvento;
        d.xJust = "FALHA NA COMUNICACAO COM A SEFAZ";
        // ler gives a result that is dereferenced at once, without a test, which is right just for
        // literals known to parse, as these are.
        d.vICMS = *dfe::Decimal::ler("153.00");
        d.vTPrest = *dfe::Decimal::ler("850.00");
        // In this memo the amount prints as "15230,50", with the decimal comma and no thousands
        // separator, unlike the DACTE itself, where the same figure is expected as "15.230,50".
        d.vCarga = *dfe::Decimal::ler("15230.50");
        d.UFIni = "SP";
        d.UFFim = "MG";
        d.nDoc = "12345678";
        d.xNome = "RECEBEDOR DA CARGA";
        // Six decimals are kept in print, the last zero included: -23.550520 becomes "-23,550520".
        d.latitude = *dfe::Decimal::ler("-23.550520");
        d.longitude = *dfe::Decimal::ler("-46.633308");
        d.nTentativa = 2;
        dacte.ImprimirEVENTOPDF();
        // The memo's runs of blanks read back as one.
        const QString texto = TextoCorridoDoPdf(dacte.ArquivoPDF()).simplified();
        for (const QString& p : c.presentes)
            EXPECT_TRUE(texto.contains(p)) << p.toStdString() << "\n" << texto.toStdString();
        for (const QString& a : c.ausentes)
            EXPECT_FALSE(texto.contains(a)) << a.toStdString() << "\n" << texto.toStdString();
    }
}

// The event printouts into a stream: with a CT-e, the event of its key goes with the document
// (its bands and the PDF's title), else the batch's first event alone; the event's credit line is
// the owner's system and user even when both are empty, while the voiding keeps its own text then.
TEST_F(DacteTest, EventoNoStreamComSeuCTeERodapeDoSistema)
{
    dacte.setPathPDF(pasta.filePath("pdf"));
    const std::string chave = "35260511222333000181570010000000231000000231",
                      outra = "35260511222333000181570010000000991000000999";
    cte::TCTe& c = CTeEmMemoria(componente, 57, 23);
    c.infCte.Id = "CTe" + chave;
    c.dest.xNome = "DESTINATARIO DO STREAM";
    componente.EventoCTe.Evento.Clear();
    // The event of the other key goes in first on purpose. The fallback to the first event then
    // gives a different text from the match by key, and the two cases cannot be mistaken for each
    // other.
    for (const std::string& k : {outra, chave}) {
        auto& e = componente.EventoCTe.Evento.New().InfEvento;
        e.chCTe = k;
        e.tpEvento = evCancelamento;
        e.tpAmb = taProducao;
        e.nSeqEvento = 1;
        // The justification ends in the last ten digits of its key, so the text tells which event
        // was printed: "JUSTIFICATIVA 1000000231" is the event of chave and "JUSTIFICATIVA
        // 1000000999" that of outra.
        e.detEvento.xJust = "JUSTIFICATIVA " + k.substr(k.size() - 10);
    }
    dacte.Sistema.clear();
    dacte.Usuario.clear();
    // A null stream is refused with the component's exception. The cast gives the null the
    // stream's type, so the call goes to the form that takes a stream and a CT-e.
    EXPECT_THROW(dacte.ImprimirEVENTOPDF(static_cast<QIODevice*>(nullptr), &c), EZEDiCTeException);
    const struct
    {
        const char* nome;
        bool comCTe; // the CT-e given is the one of the second event
        QStringList presentes, ausentes;
    } casos[] = {
        {"its own event", true, {"CONHECIMENTO DE TRANSPORTE ELETRÔNICO - CT-e", "JUSTIFICATIVA 1000000231"},
         {"JUSTIFICATIVA 1000000999", "Zefra"}},
        {"no event of the key: the first alone", false, {"JUSTIFICATIVA 1000000999"},
         {"CONHECIMENTO DE TRANSPORTE ELETRÔNICO", "JUSTIFICATIVA 1000000231"}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Its key matches neither event of the batch, so the print has to fall back to the first
        // event and leave out the CT-e's bands.
        cte::TCTe alheio;
        alheio.infCte.Id = "CTe35260511222333000181570010000000551000000555";
        QBuffer buffer;
        ASSERT_TRUE(buffer.open(QIODevice::ReadWrite));
        dacte.ImprimirEVENTOPDF(&buffer, caso.comCTe ? &c : &alheio);
        // The tools that read the PDF work on files, so the bytes collected in the buffer are
        // written to one first.
        const QString arquivo = GravarArquivo(pasta.path(), QStringLiteral("stream.pdf"), buffer.data());
        ConfereTrechos(TextoCorridoDoPdf(arquivo), caso.presentes, caso.ausentes);
        // The title with the document's name is checked only when the CT-e went with its event.
        // The "000" ending the expected text is the start of number 23 written as 000.000.023.
        if (caso.comCTe) {
            EXPECT_TRUE(InfoDoPdf(arquivo).contains(QStringLiteral("Evento - Nota fiscal nº 000")))
                << InfoDoPdf(arquivo).toStdString();
        }
    }
    cte::TinutCTe& inut = componente.InutCTe;
    inut.ID = "ID35261122233300018157001000000010000000020";
    // System and user are still empty here, and this printout falls back to a text of its own,
    // where the event's footer above printed none.
    dacte.ImprimirINUTILIZACAOPDF();
    EXPECT_TRUE(TextoCorridoDoPdf(dacte.ArquivoPDF()).contains("Zefra"));
    dacte.Usuario = "OPERADORAX";
    dacte.ImprimirEVENTOPDF();
    // For a batch ArquivoPDF holds one path per event, separated by a carriage return and line
    // feed, and the first is taken. With the system empty and a user set, the footer still has the
    // separator: " - OPERADORAX".
    EXPECT_TRUE(TextoCorridoDoPdf(dacte.ArquivoPDF().split("\r\n").front()).contains(" - OPERADORAX"));
    dacte.Usuario.clear();
}

// Printing the event batch: while the list holds documents each event goes with the list's document
// of its key, or alone when none has it, the CT-e given set aside; with an empty list every event goes
// with the CT-e given.
TEST_F(DacteTest, EventosImpressosComODocumentoDaListaDeSuaChave)
{
    const std::string daLista = "35260511222333000181570010000000311000000311",
                      semDocumento = "35260511222333000181570010000000321000000322";
    // This CT-e stays outside the component's list. Both cases pass it to the print call, so any
    // difference between them comes from the list.
    cte::TCTe dado;
    dado.infCte.versao = 4;
    dado.infCte.Id = "CTe35260511222333000181570010000000331000000333";
    dado.ide.mod = 57;
    dado.ide.nCT = 33;
    dado.Emit.xNome = "EMITENTE DO CTE DADO";
    componente.EventoCTe.Evento.Clear();
    // The event without a document is added first, so textos[0] below is that event and textos[1]
    // is the one whose key is in the list.
    for (const std::string& k : {semDocumento, daLista}) {
        auto& e = componente.EventoCTe.Evento.New().InfEvento;
        e.chCTe = k;
        e.tpEvento = evCancelamento;
        e.tpAmb = taProducao;
        e.nSeqEvento = 1;
        e.detEvento.xJust = "JUSTIFICATIVA " + k.substr(k.size() - 10);
    }
    const QString banda = "CONHECIMENTO DE TRANSPORTE ELETRÔNICO - CT-e", doDado = "EMITENTE DO CTE DADO",
                  daListaNome = "EMITENTE DA LISTA";
    const struct
    {
        const char* nome;
        bool comLista;
        QStringList primeiroPresentes, primeiroAusentes, segundoPresentes, segundoAusentes;
    } casos[] = {
        {"documents in the list: paired by key",
         true,
         {"JUSTIFICATIVA 1000000322"},
         {banda, doDado, daListaNome},
         {"JUSTIFICATIVA 1000000311", banda, daListaNome},
         {doDado}},
        {"empty list: the CT-e given", false, {banda, doDado}, {daListaNome}, {banda, doDado}, {daListaNome}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        componente.Conhecimentos.Clear();
        if (caso.comLista) {
            cte::TCTe& c = CTeEmMemoria(componente, 57, 31);
            c.infCte.Id = "CTe" + daLista;
            c.Emit.xNome = "EMITENTE DA LISTA";
        }
        // Previews and texts are recorded side by side and both are emptied, so that the indexes 0
        // and 1 mean the two events of this case.
        previas->previas.clear();
        previas->textos.clear();
        dacte.ImprimirEVENTO(&dado);
        // Each event is a preview of its own with one sheet, unlike the list of documents, which
        // makes one job. ASSERT, because the two texts are indexed next.
        ASSERT_EQ(previas->previas, (QStringList{"DACTe/1", "DACTe/1"}));
        ConfereTrechos(previas->textos[0], caso.primeiroPresentes, caso.primeiroAusentes);
        ConfereTrechos(previas->textos[1], caso.segundoPresentes, caso.segundoAusentes);
    }
    componente.Conhecimentos.Clear();
    componente.EventoCTe.Evento.Clear();
}

// The documents band lists every kind of document a CT-e refers to, two to a row, under the column
// titles the kinds call for; the emitter's and the authority's reserved fields have their own box.
TEST_F(DacteTest, DocumentosOriginariosDeCadaTipoEReservadoAoEmissor)
{
    dacte.setPathPDF(pasta.filePath("pdf"));
    // The keys give the numbers expected in print. From index 25 they hold 000001234, 000005678
    // and 000009999, shown as "NF-E 000001234" and so on. The model before the series is 55 for
    // the two NF-e, 65 for the NFC-e and 57 for the previous CT-e.
    const std::string nfe1 = "35260511222333000181550010000012341000012345",
                      nfe2 = "35260511222333000181550010000056781000056789",
                      nfce = "35260511222333000181650010000099991000099995",
                      cteAnterior = "35260599888777000166570010000004321000004321";
    struct Caso
    {
        const char* nome;
        std::function<void(cte::TCTe&)> preencher;
        QStringList presentes, ausentes;
    };
    const Caso casos[] = {
        {"paper notes keep the series column",
         [](cte::TCTe& c) {
             // A paper note has no key, so its series and number print joined, "1-4455", with the
             // CNPJ of the sender from CTeEmMemoria. One key in the list would change the column
             // titles, as the next case shows.
             auto& n = c.infCTeNorm.infDoc.infNF.New();
             n.serie = "1";
             n.nDoc = "4455";
         },
         {"CNPJ/CPF EMITENTE", "SÉRIE/NRO. DOCUMENTO", "NF", "33.000.167/0001-01", "1-4455"},
         {"CHAVE DO DF-e"}},
        {"three keys: two rows, keys in the wide column",
         [&](cte::TCTe& c) {
             // Three keys at two to a row make two rows, the second with one entry. The same key
             // is given twice and is not rejected as a repeat.
             for (const auto& k : {nfe1, nfe2, nfe1})
                 c.infCTeNorm.infDoc.infNFe.New().chave = k;
         },
         {"CHAVE DO DF-e", "NF-E 000001234", "NF-E 000005678",
          FormatarChaveAcesso(QString::fromStdString(nfe1)),
          FormatarChaveAcesso(QString::fromStdString(nfe2))},
         {"SÉRIE/NRO. DOCUMENTO"}},
        {"other documents: the NFC-e spelt by its column, the rest by kind",
         [&](cte::TCTe& c) {
             auto& d = c.infCTeNorm.infDoc.infOutros;
             // The order of these five entries matters, because they fill the rows left, right,
             // left and so on. The two NFC-e fall in the second and third places, one in each
             // column, and that is how both spellings, "NFC-E" and "NFC-e", come out.
             auto& a = d.New();
             a.tpDoc = cte::tdDeclaracao;
             a.nDoc = "77";
             auto& b = d.New();
             b.tpDoc = cte::tdNFCe;
             // The key is surrounded by blanks here and bare in the next entry; both must be
             // recognised and printed in the grouped form.
             b.descOutros = " " + nfce + " ";
             auto& e = d.New();
             e.tpDoc = cte::tdNFCe;
             e.descOutros = nfce;
             auto& f = d.New();
             f.tpDoc = cte::tdOutros;
             // The description is longer than its space. It is cut before "numerado" and followed
             // by the number, giving "Romaneio de carga avulsa Doc.: 9".
             f.descOutros = "Romaneio de carga avulsa numerado";
             f.nDoc = "9";
             auto& g = d.New();
             g.tpDoc = cte::tdDutoviario;
             g.nDoc = "31";
         },
         {"DECLAR", "N. Doc.: 77", "NFC-E 000009999", "NFC-e 000009999",
          FormatarChaveAcesso(QString::fromStdString(nfce)), "Outros", "Romaneio de carga avulsa Doc.: 9",
          "DUTO", "Dutoviário Doc.: 31", "CNPJ/CPF EMITENTE"},
         {"SÉRIE/NRO. DOCUMENTO", "CHAVE DO DF-e", "numerado"}},
        {"previous documents: paper by code, code 13 left out, then the electronic ones",
         [&](cte::TCTe& c) {
             auto& e = c.infCTeNorm.docAnt.emiDocAnt.New();
             e.CNPJCPF = "99888777000166";
             auto& id = e.idDocAnt.New();
             // The daBL entry, number 503, has to be missing from the sheet, while the entries
             // around it print as series and number, such as "2-501".
             for (auto [tipo, numero] : {std::pair{cte::daCTRC, "501"},
                                         {cte::daTIF, "502"},
                                         {cte::daBL, "503"},
                                         {cte::daOutros, "504"}}) {
                 auto& p = id.idDocAntPap.New();
                 p.tpDoc = tipo;
                 p.serie = "2";
                 p.nDoc = numero;
             }
             // The electronic document goes in the same group as the paper ones, and its key
             // brings the title "CHAVE DO DF-e" even though paper documents are listed too.
             id.idDocAntEle.New().chCTe = cteAnterior;
         },
         {"CTRC", "2-501", "TIF", "2-502", "Outros", "2-504", "99.888.777/0001-66", "CT-E",
          FormatarChaveAcesso(QString::fromStdString(cteAnterior)), "CHAVE DO DF-e"},
         {"2-503"}},
        {"reserved box: the emitter's fields and the authority's notes",
         [](cte::TCTe& c) {
             // The emitter's field prints as name, colon and text. The authority's box gathers two
             // sources: the free text of infAdFisco and the ObsFisco entries, which have the same
             // form as the emitter's.
             auto& o = c.Compl.ObsCont.New();
             o.xCampo = "PEDIDO";
             o.xTexto = "A-991";
             c.imp.infAdFisco = "Regime especial 12";
             auto& f = c.Compl.ObsFisco.New();
             f.xCampo = "PORTARIA";
             f.xTexto = "334/2026";
         },
         {"USO EXCLUSIVO DO EMISSOR DO CT-E", "RESERVADO AO FISCO", "PEDIDO: A-991", "Regime especial 12",
          "PORTARIA: 334/2026"},
         {}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        cte::TCTe& c = CTeEmMemoria(componente, 57, 15);
        c.Emit.xNome = "TRANSPORTES TESTE LTDA";
        caso.preencher(c);
        dacte.ImprimirDACTEPDF(&c);
        const QString texto = TextoCorridoDoPdf(dacte.ArquivoPDF());
        for (const QString& p : caso.presentes)
            EXPECT_TRUE(texto.contains(p)) << p.toStdString() << "\n" << texto.toStdString();
        for (const QString& a : caso.ausentes)
            EXPECT_FALSE(texto.contains(a)) << a.toStdString() << "\n" << texto.toStdString();
    }
}

// The trip insurance of a multimodal CT-e prints on every sheet of its DACTE, the continuation
// pages of its documents too; the components of the value on the first alone.
TEST_F(DacteTest, SeguroDaViagemEmTodasAsFolhas)
{
    dacte.setPathPDF(pasta.filePath("pdf"));
    cte::TCTe& c = CTeEmMemoria(componente, 57, 17);
    c.ide.modal = mdMultimodal;
    auto& s = c.infCTeNorm.seg.New();
    s.xSeg = "SEGURADORA ALFA", s.nApol = "APOLICE77";
    c.vPrest.Comp.New().xNome = "FRETE PESO";
    // Twenty-one notes are one more than the first sheet takes, so exactly one, 3-9021, goes over
    // to a second sheet.
    for (int i = 1; i <= 21; ++i) {
        auto& n = c.infCTeNorm.infDoc.infNF.New();
        n.serie = "3", n.nDoc = std::to_string(9000 + i);
    }
    dacte.ImprimirDACTEPDF(&c);
    const QString pdf = dacte.ArquivoPDF();
    // The page count has to be right before the two pages are read apart, so this one stops the
    // test.
    ASSERT_EQ(PaginasDoPdf(pdf), 2) << TextoDoPdf(pdf).toStdString();
    // Notes 3-9001 to 3-9020 stay on the first sheet. The insurance is looked for on both, the
    // component "FRETE PESO" on the first alone.
    ConfereTrechos(TextoCorridoDoPdf(pdf, 1), {"SEGURO DA VIAGEM", "SEGURADORA ALFA", "FRETE PESO", "3-9020"},
                   {"3-9021"});
    ConfereTrechos(TextoCorridoDoPdf(pdf, 2), {"SEGURO DA VIAGEM", "SEGURADORA ALFA", "APOLICE77", "3-9021"},
                   {"FRETE PESO", "3-9001"});
}

// Past ten rows the documents go on continuation pages, under the header and without the other bands.
TEST_F(DacteTest, DocumentosAlemDeDezLinhasSeguemEmPaginaDeContinuacao)
{
    dacte.setPathPDF(pasta.filePath("pdf"));
    struct Caso
    {
        // The counts sit on both sides of each limit. At two notes to a row the first sheet holds
        // 20. A continuation sheet holds 118, so 20 + 118 = 138 notes still fit in two sheets and
        // the 139th opens a third.
        int notas, paginas;
    } casos[] = {{20, 1}, {21, 2}, {138, 2}, {139, 3}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.notas);
        cte::TCTe& c = CTeEmMemoria(componente, 57, 16);
        for (int i = 1; i <= caso.notas; ++i) {
            auto& n = c.infCTeNorm.infDoc.infNF.New();
            n.serie = "3";
            // Starting from 9001 keeps every number at four digits, up to 9139 in the largest
            // case. None is then the beginning of another, and counting "3-9001" cannot also count
            // a longer number.
            n.nDoc = std::to_string(9000 + i);
        }
        dacte.ImprimirDACTEPDF(&c);
        const QString pdf = dacte.ArquivoPDF();
        ASSERT_EQ(PaginasDoPdf(pdf), caso.paginas);
        // Every note once, the tenth row's last on the first page, the next one after it.
        QString todas;
        for (int p = 1; p <= caso.paginas; ++p)
            todas += TextoCorridoDoPdf(pdf, p);
        // Exactly one occurrence over all the sheets together catches both a note lost at a page
        // break and one printed again on the next sheet.
        for (int i = 1; i <= caso.notas; ++i)
            EXPECT_EQ(todas.count(QString("3-%1").arg(9000 + i)), 1) << i;
        // Each sheet's header numbers it within the DACTE: "01/02", "02/02" ("010/012" past nine).
        for (int p = 1; p <= caso.paginas; ++p) {
            // The sheet count must stand between blanks or at the ends of the text, so that it is
            // not found inside a date or a longer number. For the second sheet of three it looks
            // for "02/03".
            const QRegularExpression folha(QString("(^|\\s)0%1/0%2(\\s|$)").arg(p).arg(caso.paginas));
            EXPECT_TRUE(folha.match(TextoCorridoDoPdf(pdf, p)).hasMatch()) << p;
        }
        const QString primeira = TextoCorridoDoPdf(pdf, 1);
        EXPECT_TRUE(primeira.contains("3-9020"));
        EXPECT_TRUE(primeira.contains("OBSERVAÇÕES"));
        // A document of one sheet has no second page to read, so these checks are for the longer
        // cases.
        if (caso.paginas > 1) {
            const QString segunda = TextoCorridoDoPdf(pdf, 2);
            EXPECT_FALSE(primeira.contains("3-9021"));
            for (const char* trecho : {"DACTE", "DOCUMENTOS ORIGINÁRIOS", "3-9021"})
                EXPECT_TRUE(segunda.contains(QString::fromUtf8(trecho))) << trecho << "\n"
                                                                         << segunda.toStdString();
            for (const char* trecho : {"OBSERVAÇÕES", "REMETENTE:", "DECLARO QUE RECEBI"})
                EXPECT_FALSE(segunda.contains(QString::fromUtf8(trecho))) << trecho << "\n"
                                                                          << segunda.toStdString();
        }
    }
}

// The number of the layout text's line holding a word, -1 when absent.
int LinhaDoTrecho(const QString& texto, const QString& trecho)
{
    // Works on text that keeps the sheet's layout, as TextoDoPdf gives it. Two passages printed
    // side by side then have the same line number, and one printed lower has a higher one. The
    // first line with the passage counts, from 0.
    const QStringList linhas = texto.split('\n');
    for (int i = 0; i < linhas.size(); ++i)
        if (linhas[i].contains(trecho))
            return i;
    return -1;
}

// The complement, annulment and substitute CT-e name the CT-e they refer to in their own band.
TEST_F(DacteTest, ComplementoAnulacaoESubstitutoNomeiamOCTeReferido)
{
    dacte.setPathPDF(pasta.filePath("pdf"));
    const std::string a = "35260511222333000181570010000004441000004449",
                      b = "35260511222333000181570010000005551000005558";
    const QString ka = FormatarChaveAcesso(QString::fromStdString(a)),
                  kb = FormatarChaveAcesso(QString::fromStdString(b));
    // The document number printed before a key is taken from the key itself: a holds 000000444 and
    // b holds 000000555. The substitute appears with both models, and model 67 changes the
    // captions to "CT-E OS" and drops the list of documents.
    struct Caso
    {
        cte::TtpCTe tipo;
        int modelo;
        QStringList presentes, ausentes;
    } casos[] = {
        {cte::tcNormal, 57, {"DOCUMENTOS ORIGINÁRIOS"}, {"COMPLEMENTADO", "ANULADO"}},
        {cte::tcComplemento,
         57,
         {"CT-e COMPLEMENTADO", "CHAVE DO CT-E COMPLEMENTADO", ka, kb, "DOCUMENTOS ORIGINÁRIOS"},
         {"ANULADO"}},
        // Neither an annulment nor a CT-e OS carries goods: no list of documents.
        {cte::tcAnulacao,
         57,
         {"ANULADO / SUBSTITUÍDO", "CHAVE CT-E ANUALADO", "000000444 " + ka},
         {"DE ANULAÇÃO", "DOCUMENTOS ORIGINÁRIOS"}},
        {cte::tcSubstituto,
         67,
         {"CHAVE CT-E OS SUBSTITUÍDO", "CHAVE CT-E OS DE ANULAÇÃO", "000000555 " + kb, "000000444 " + ka},
         {"COMPLEMENTADO", "DOCUMENTOS ORIGINÁRIOS"}},
        {cte::tcSubstituto, 57, {"CHAVE CT-E SUBSTITUÍDO", "DOCUMENTOS ORIGINÁRIOS"}, {"CT-E OS"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(int(caso.tipo));
        cte::TCTe& c = CTeEmMemoria(componente, caso.modelo, 17);
        c.ide.tpCTe = caso.tipo;
        // Every kind of reference is filled in every case, whatever the type. What prints is then
        // decided by tpCTe alone, and a band that showed a reference belonging to another type
        // would be caught.
        c.infCteCompList.New().chCTe = a;
        c.infCteCompList.New().chCTe = b;
        c.infCteAnu.chCte = a;
        c.infCTeNorm.infCteSub.chCte = b;
        c.infCTeNorm.infCteSub.refCteAnu = a;
        dacte.ImprimirDACTEPDF(&c);
        ConfereTrechos(TextoCorridoDoPdf(dacte.ArquivoPDF()), caso.presentes, caso.ausentes);
    }
    // The complemented keys go to two columns under their own captions, in turns.
    {
        // A third key makes the second row: a goes left, b right and k3 left again under a.
        const std::string k3 = "35260511222333000181570010000006661000006667";
        cte::TCTe& c = CTeEmMemoria(componente, 57, 17);
        c.ide.tpCTe = cte::tcComplemento;
        for (const std::string& k : {a, b, k3})
            c.infCteCompList.New().chCTe = k;
        dacte.ImprimirDACTEPDF(&c);
        const QString texto = TextoDoPdf(dacte.ArquivoPDF());
        const QString k3f = FormatarChaveAcesso(QString::fromStdString(k3));
        // The caption's line is the origin for the other positions. It must exist, as it is used
        // next to index the list of lines.
        const int titulos = LinhaDoTrecho(texto, "CHAVE DO CT-E COMPLEMENTADO");
        ASSERT_GE(titulos, 0) << texto.toStdString();
        // Both columns have the caption, so it is found twice on that one line.
        EXPECT_EQ(texto.split('\n')[titulos].count("CHAVE DO CT-E COMPLEMENTADO"), 2) << texto.toStdString();
        EXPECT_EQ(LinhaDoTrecho(texto, ka), titulos + 1);
        EXPECT_EQ(LinhaDoTrecho(texto, kb), titulos + 1);
        EXPECT_EQ(LinhaDoTrecho(texto, k3f), titulos + 2);
        const QString linha = texto.split('\n')[titulos + 1];
        // Equal line numbers do not tell which key is on the left; the position within the line
        // does.
        EXPECT_LT(linha.indexOf(ka), linha.indexOf(kb));
    }
    // The substituted CT-e is named on every sheet, the continuation pages too.
    {
        cte::TCTe& c = CTeEmMemoria(componente, 57, 17);
        c.ide.tpCTe = cte::tcSubstituto;
        c.infCTeNorm.infCteSub.chCte = b;
        // Twenty-one notes once more, which forces the second sheet on which the substituted CT-e
        // must be named again.
        for (int i = 1; i <= 21; ++i) {
            auto& n = c.infCTeNorm.infDoc.infNF.New();
            n.serie = "3";
            n.nDoc = std::to_string(9000 + i);
        }
        dacte.ImprimirDACTEPDF(&c);
        ASSERT_EQ(PaginasDoPdf(dacte.ArquivoPDF()), 2);
        for (int p = 1; p <= 2; ++p)
            EXPECT_TRUE(TextoCorridoDoPdf(dacte.ArquivoPDF(), p).contains("CHAVE CT-E SUBSTITUÍDO")) << p;
    }
}

// The service components go by position to three name-and-value columns, twelve at most, the
// simplified CT-e's by each of its details in turn.
TEST_F(DacteTest, ComponentesDoValorEmTresColunasAteDoze)
{
    dacte.setPathPDF(pasta.filePath("pdf"));
    struct Caso
    {
        // The counts cover nothing at all, one more than a full row of three, and one more than
        // the twelve that fit.
        int componentes;
        bool simplificado;
    } casos[] = {{0, false}, {4, false}, {13, false}, {4, true}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.componentes);
        cte::TCTe& c = CTeEmMemoria(componente, 57, 18);
        // The simplified CT-e has its components inside a detail, so one detail is created and its
        // list filled; the other types use the list under vPrest. From here on the loop does not
        // care which one it has.
        auto& comps = caso.simplificado ? c.det.New().Comp : c.vPrest.Comp;
        if (caso.simplificado)
            c.ide.tpCTe = cte::tcSimplificado;
        for (int i = 1; i <= caso.componentes; ++i) {
            auto& k = comps.New();
            // The number has two digits and is closed by an X, so "PARCELA01X" cannot be taken for
            // part of another component's name.
            k.xNome = QString("PARCELA%1X").arg(i, 2, 10, QChar('0')).toStdString();
            // Component i is worth i thousand and 25 cents, so the fourth prints as "4.000,25".
            k.vComp = dfe::Decimal(QString("%1.25").arg(1000 * i).toStdString());
        }
        dacte.ImprimirDACTEPDF(&c);
        const QString texto = TextoDoPdf(dacte.ArquivoPDF());
        EXPECT_EQ(texto.contains("COMPONENTES DO VALOR DA PRESTAÇÃO DE SERVIÇO"), caso.componentes > 0);
        // Covers both sides in one comparison: the first twelve must be there and the thirteenth
        // must not.
        for (int i = 1; i <= caso.componentes; ++i)
            EXPECT_EQ(texto.contains(QString("PARCELA%1X").arg(i, 2, 10, QChar('0'))), i <= 12) << i;
        if (caso.componentes >= 4) {
            // 1, 2, 3 on the first line of the three columns; 4 under the first.
            const int l1 = LinhaDoTrecho(texto, "PARCELA01X");
            EXPECT_EQ(LinhaDoTrecho(texto, "PARCELA02X"), l1);
            EXPECT_EQ(LinhaDoTrecho(texto, "PARCELA03X"), l1);
            EXPECT_GT(LinhaDoTrecho(texto, "PARCELA04X"), l1);
            // Measures the distance from the line break before the word. On the very first line
            // lastIndexOf gives -1, and the result then has the same offset as on any other line.
            auto coluna = [&](const char* trecho) {
                const int i = texto.indexOf(trecho);
                return i - texto.lastIndexOf('\n', i);
            };
            // The text layout places words by approximate character position, so the same column
            // is accepted within 3 characters and the next one has to begin more than 10 further
            // on.
            EXPECT_NEAR(coluna("PARCELA04X"), coluna("PARCELA01X"), 3);
            EXPECT_GT(coluna("PARCELA02X"), coluna("PARCELA01X") + 10);
            EXPECT_TRUE(texto.contains("4.000,25")) << texto.toStdString();
        }
    }
}

// The portrait's footer carries the time of the printout (and the user) only when the shop asks for
// it, the system's name only when it has one; the observations, the emitter's and the fisco's fields
// break their lines at the component's line-break marker, in the half sheet too.
TEST_F(DacteTest, RetratoRodapeHoraDaImpressaoEQuebraDeLinhaDasObservacoes)
{
    dacte.setPathPDF(pasta.filePath("pdf"));
    // The marker belongs to the component's settings, not to the printer, and is put back at the
    // end of the test.
    const QString marcaAntes = componente.Configuracoes().WebServices().QuebradeLinha;
    const struct
    {
        const char* nome;
        TpcnTamanhoPapel papel;
        bool horaSaida;
        const char *sistema, *usuario, *marca;
        QStringList presentes, ausentes;
    } casos[] = {
        {"portrait, no time asked", tpA4, false, "", "OPERADORAX", "|", {"OBSLINHAUM"},
         {"HORA DA IMPRESSÃO", "OPERADORAX", "OBSLINHAUM|OBSLINHADOIS"}},
        {"portrait, time and user", tpA4, true, "Zefra Farmácia", "OPERADORAX", "|",
         {"DATA / HORA DA IMPRESSÃO:", " - OPERADORAX", "Zefra Farmácia"}, {"DATA E HORA DA IMPRESSÃO"}},
        {"portrait, time without user", tpA4, true, "", "", ";", {"DATA / HORA DA IMPRESSÃO:"},
         {"OBSLINHAUM;OBSLINHADOIS"}},
        {"half sheet", tpA5, false, "Zefra", "OPERADORAX", "|", {"OBSLINHAUM"}, {"OBSLINHAUM|OBSLINHADOIS"}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        dacte.TamanhoPapel = caso.papel;
        dacte.ImprimirHoraSaida = caso.horaSaida;
        dacte.Sistema = caso.sistema;
        dacte.Usuario = caso.usuario;
        // The marker has to be the same one that goes into the texts below, and must be set before
        // printing. One case uses ";" instead of "|", so a marker fixed in the printing code would
        // fail it.
        componente.Configuracoes().WebServices().QuebradeLinha = caso.marca;
        cte::TCTe& c = CTeEmMemoria(componente, 57, 23);
        const std::string m = caso.marca;
        c.Compl.xObs = "OBSLINHAUM" + m + "OBSLINHADOIS";
        auto& cont = c.Compl.ObsCont.New();
        cont.xCampo = "Pedido";
        cont.xTexto = "EMISSORUM" + m + "EMISSORDOIS";
        auto& fisco = c.Compl.ObsFisco.New();
        fisco.xCampo = "Regime";
        fisco.xTexto = "FISCOUM" + m + "FISCODOIS";
        dacte.ImprimirDACTEPDF(&c);
        // The layout text is needed here, because the checks that follow compare line numbers.
        const QString texto = TextoDoPdf(dacte.ArquivoPDF());
        ConfereTrechos(texto, caso.presentes, caso.ausentes);
        EXPECT_GT(LinhaDoTrecho(texto, "OBSLINHADOIS"), LinhaDoTrecho(texto, "OBSLINHAUM")) << texto.toStdString();
        // The emitter's and the authority's boxes are compared on the full sheet only; on the half
        // sheet the observations stand for the rule.
        if (caso.papel == tpA4) {
            EXPECT_GT(LinhaDoTrecho(texto, "EMISSORDOIS"), LinhaDoTrecho(texto, "EMISSORUM"));
            EXPECT_GT(LinhaDoTrecho(texto, "FISCODOIS"), LinhaDoTrecho(texto, "FISCOUM"));
        }
        // Without a user the time ends the footer's line.
        if (caso.horaSaida && QString(caso.usuario).isEmpty()) {
            // Looks for date and time followed by nothing but blanks up to the end of the line, so
            // a separator left behind by an empty user name would fail.
            const QRegularExpression hora("DATA / HORA DA IMPRESSÃO: \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d *(\\n|$)");
            EXPECT_TRUE(hora.match(texto).hasMatch()) << texto.toStdString();
        }
    }
    componente.Configuracoes().WebServices().QuebradeLinha = marcaAntes;
    dacte.TamanhoPapel = tpA4;
    dacte.ImprimirHoraSaida = false;
}

// Dangerous goods, new vehicles, and for the CT-e OS the service rendered and the federal taxes:
// each band prints its entries one line apiece, and only when the document carries them.
TEST_F(DacteTest, PerigososVeiculosNovosServicoETributosFederais)
{
    dacte.setPathPDF(pasta.filePath("pdf"));
    const CasoDacte casos[] = {
        {"nada",
         57,
         [](cte::TCTe&) {},
         {},
         {"PRODUTOS PERIGOSOS", "VEÍCULOS NOVOS", "PRESTAÇÃO DO SERVIÇO", "VALOR DO PIS"}},
        {"perigosos",
         57,
         [](cte::TCTe& c) {
             // The first entry fills every field and the second just two, so a row with empty
             // boxes must print beside a full one.
             auto& p = c.infCTeNorm.peri.New();
             p.nONU = "1203", p.xNomeAE = "GASOLINA", p.xClaRisco = "3", p.grEmb = "II", p.qTotProd = "500 L";
             auto& q = c.infCTeNorm.peri.New();
             q.nONU = "1993", q.xNomeAE = "ALCOOL ETILICO";
         },
         {"INFORMAÇÕES SOBRE OS PRODUTOS PERIGOSOS", "NRO. ONU", "1203", "GASOLINA", "500 L", "1993",
          "ALCOOL ETILICO", "GRUPO DE EMBALAGEM"},
         {"VEÍCULOS NOVOS"}},
        {"veiculos",
         57,
         [](cte::TCTe& c) {
             auto& v = c.infCTeNorm.veicNovos.New();
             v.chassi = "9BWZZZ377VT004251", v.cCor = "01", v.xCor = "VERMELHO", v.cMod = "FIAT/UNO";
             // In this band the amounts come without a thousands separator: 85000.50 prints as
             // "85000,50", and the case refuses "85.000,50".
             v.vUnit = dfe::Decimal("85000.50");
             v.vFrete = dfe::Decimal("1250.00");
         },
         {"INFORMAÇÕES SOBRE OS VEÍCULOS NOVOS TRANSPORTADOS", "9BWZZZ377VT004251", "01 - VERMELHO",
          "FIAT/UNO", "85000,50", "1250,00", "FRETE UNITARIO"},
         {"85.000,50", "PRODUTOS PERIGOSOS"}},
        {"os",
         67,
         [](cte::TCTe& c) {
             // The quantity prints with four decimals, 12.5 as "12,5000", and the last case shows
             // that a quantity left at zero prints nothing rather than "0,0000".
             c.infCTeNorm.infServico.xDescServ = "FRETAMENTO EVENTUAL";
             c.infCTeNorm.infServico.qCarga = dfe::Decimal("12.5");
             // These taxes do take the separator and two decimals: 75 becomes "75,00" and 1234.5
             // becomes "1.234,50". The income tax and INSS captions print although no value was
             // given for them.
             c.imp.infTribFed.vPIS = dfe::Decimal("16.25");
             c.imp.infTribFed.vCOFINS = dfe::Decimal("75");
             c.imp.infTribFed.vCSLL = dfe::Decimal("1234.5");
         },
         {"INFORMAÇÕES DA PRESTAÇÃO DO SERVIÇO", "DESCRIÇÃO DOS SERVIÇOS PRESTADOS", "FRETAMENTO EVENTUAL",
          "12,5000", "VALOR DO PIS", "16,25", "VALOR COFINS", "75,00", "VALOR DO IMPOSTO DE RENDA",
          "VALOR DO INSS", "VALOR DO CSLL", "1.234,50"},
         {"PRODUTOS PERIGOSOS"}},
        {"os sem quantidade",
         67,
         [](cte::TCTe& c) { c.infCTeNorm.infServico.xDescServ = "FRETAMENTO EVENTUAL"; },
         {"FRETAMENTO EVENTUAL"},
         {"0,0000"}},
    };
    for (const CasoDacte& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ConfereDacte(componente, dacte, caso.modelo, 19, caso.preencher, caso.presentes, caso.ausentes);
    }
}

// The stub's summary line names the emitter, the date, the taker the document chooses and the
// amount due (a simplified CT-e's from its own totals); it prints only when asked for.
TEST_F(DacteTest, ResumoNoCanhotoNomeiaOTomadorEscolhido)
{
    dacte.setPathPDF(pasta.filePath("pdf"));
    struct Caso
    {
        bool exibe;
        cte::Ttoma toma;
        const char* outro; // toma4's name, which wins when set
        // Null in the case that does not ask for the summary, where it is not used. A case with
        // exibe set must give a name here, since it is joined to the expected text.
        const char* tomador;
        bool simplificado = false;
    } casos[] = {
        {false, cte::tmRemetente, "", nullptr},
        {true, cte::tmRemetente, "", "REMETENTE SA"},
        {true, cte::tmExpedidor, "", "EXPEDIDOR SA"},
        {true, cte::tmRecebedor, "", "RECEBEDOR SA"},
        {true, cte::tmDestinatario, "", "DESTINO SA"},
        {true, cte::tmDestinatario, "OUTRO TOMADOR SA", "OUTRO TOMADOR SA"},
        {true, cte::tmDestinatario, "", "DESTINO SA", true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(int(caso.toma));
        cte::TCTe& c = CTeEmMemoria(componente, 57, 20);
        c.Emit.xNome = "TRANSPORTES TESTE LTDA";
        c.ide.dhEmi = dfe::DataHora::ler("2026-05-04T10:20:30-03:00");
        c.ide.toma03.toma = caso.toma;
        // An empty string leaves the choice to toma03; a name here wins over it, as in the case
        // where the chosen addressee gives way to "OUTRO TOMADOR SA". It must be a string and not
        // null, because it is assigned to the document.
        c.ide.toma4.xNome = caso.outro;
        c.rem.xNome = "REMETENTE SA", c.exped.xNome = "EXPEDIDOR SA", c.receb.xNome = "RECEBEDOR SA",
        c.dest.xNome = "DESTINO SA";
        // The same amount goes to a different place by type: the simplified CT-e has it in its own
        // totals, the others in vPrest. The expected line is identical for both.
        if (caso.simplificado) {
            c.ide.tpCTe = cte::tcSimplificado;
            c.total.vTRec = dfe::Decimal("1850.5");
        } else {
            c.vPrest.vRec = dfe::Decimal("1850.5");
        }
        dacte.ExibeResumoCanhoto = caso.exibe;
        dacte.ImprimirDACTEPDF(&c);
        // Switched off straight after the print, before the checks and the continue below, so
        // every way out of the loop leaves it off.
        dacte.ExibeResumoCanhoto = false;
        const QString texto = TextoCorridoDoPdf(dacte.ArquivoPDF());
        EXPECT_TRUE(texto.contains("DECLARO QUE RECEBI")) << texto.toStdString();
        // The receipt's declaration prints with or without the summary; it is "EMIT:" that must be
        // missing. The continue also keeps the null taker's name out of the text built next.
        if (!caso.exibe) {
            EXPECT_FALSE(texto.contains("EMIT:")) << texto.toStdString();
            continue;
        }
        const QString resumo = QString("EMIT: TRANSPORTES TESTE LTDA - EMISSÃO: 04/05/2026 - TOMADOR: ") +
                               caso.tomador + " - VALOR A RECEBER: R$ 1.850,50";
        // simplified turns line breaks and runs of blanks into one blank, so the summary is found
        // even where it wraps on the sheet.
        EXPECT_TRUE(texto.simplified().contains(resumo)) << resumo.toStdString() << "\n"
                                                         << texto.toStdString();
    }
    // The amount follows the printout's unit-value decimals.
    cte::TCTe& c = CTeEmMemoria(componente, 57, 20);
    c.vPrest.vRec = dfe::Decimal("1850.5");
    dacte.ExibeResumoCanhoto = true;
    // With three decimals 1850.5 prints as "1.850,500" instead of "1.850,50". The setting is put
    // back to 2 as soon as the file is written.
    dacte.CasasDecimais.setvUnCom(3);
    dacte.ImprimirDACTEPDF(&c);
    dacte.CasasDecimais.setvUnCom(2);
    dacte.ExibeResumoCanhoto = false;
    const QString texto = TextoCorridoDoPdf(dacte.ArquivoPDF()).simplified();
    EXPECT_TRUE(texto.contains("VALOR A RECEBER: R$ 1.850,500")) << texto.toStdString();
}

// The pictures a PDF embeds, one line each, as Poppler lists them; after two heading lines.
QStringList ListaDeImagens(const QString& pdf)
{
    QProcess p;
    p.start("pdfimages", {"-list", pdf});
    // An empty list is returned when the tool fails or takes more than 30 seconds. A successful
    // run has at least the two heading lines, so callers can tell the two apart.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

int ImagensDoPdf(const QString& pdf)
{
    // The two heading lines are taken off. A failed run gives 0 - 2 = -2, a negative count that
    // the ASSERT_GE on the first count below stops at.
    return int(ListaDeImagens(pdf).size()) - 2;
}

// The watermark prints behind the parties when its file exists; a missing or unreadable file
// prints the document as without one.
TEST_F(DacteTest, MarcaDaguaSoQuandoOArquivoExiste)
{
    dacte.setPathPDF(pasta.filePath("pdf"));
    QImage figura(120, 60, QImage::Format_RGB32);
    figura.fill(Qt::lightGray);
    const QString png = pasta.filePath("marca.png"), ruim = pasta.filePath("ruim.png");
    ASSERT_TRUE(figura.save(png));
    // A file that exists but holds plain text instead of a picture, the third situation besides a
    // good file and a missing one.
    GravarArquivo(pasta.path(), "ruim.png", "não é figura");
    cte::TCTe& c = CTeEmMemoria(componente, 57, 21);
    dacte.ImprimirDACTEPDF(&c);
    // The count without a watermark is the base, so the cases speak of extra pictures and do not
    // depend on how many the sheet embeds of its own.
    const int sem = ImagensDoPdf(dacte.ArquivoPDF());
    ASSERT_GE(sem, 0);
    struct Caso
    {
        // The good file adds one picture; the missing and the unreadable one add none, and the
        // document must print all the same.
        QString arquivo;
        int extras;
    } casos[] = {{png, 1}, {pasta.filePath("falta.png"), 0}, {ruim, 0}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.arquivo.toStdString());
        dacte.MarcadAgua = caso.arquivo;
        dacte.ImprimirDACTEPDF(&c);
        // Emptied before the checks, so that each round sets the watermark from nothing.
        dacte.MarcadAgua.clear();
        EXPECT_EQ(ImagensDoPdf(dacte.ArquivoPDF()), sem + caso.extras);
        EXPECT_TRUE(TextoCorridoDoPdf(dacte.ArquivoPDF()).contains("DACTE"));
    }
    // The printout of an event about that CT-e carries it behind the taker too.
    componente.EventoCTe.Evento.Clear();
    cte::TInfEvento& e = componente.EventoCTe.Evento.New().InfEvento;
    e.Id = "ID1101113526051122233300018157001000000021100000021301";
    e.chCTe = "35260511222333000181570010000000211000000213";
    e.tpEvento = evCancelamento;
    e.nSeqEvento = 1;
    dacte.ImprimirEVENTOPDF(&c);
    // The event's printout is a different sheet with its own number of pictures, so it gets a base
    // count of its own before the same three cases run on it.
    const int semNoEvento = ImagensDoPdf(dacte.ArquivoPDF());
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.arquivo.toStdString());
        dacte.MarcadAgua = caso.arquivo;
        dacte.ImprimirEVENTOPDF(&c);
        dacte.MarcadAgua.clear();
        EXPECT_EQ(ImagensDoPdf(dacte.ArquivoPDF()), semNoEvento + caso.extras);
        EXPECT_TRUE(TextoCorridoDoPdf(dacte.ArquivoPDF()).contains("TOMADOR DO SERVIÇO"));
    }
    componente.EventoCTe.Evento.Clear();
}

// The resolution of the first picture a PDF embeds: the larger it is drawn, the lower.
double ResolucaoDaPrimeiraImagem(const QString& pdf)
{
    // page num type width height color comp bpc enc interp object ID x-ppi ...
    return ListaDeImagens(pdf).value(2).split(' ', Qt::SkipEmptyParts).value(12).toDouble();
}

// The expanded logo fills the emitter box in place of the emitter's texts.
TEST_F(DacteTest, LogoExpandidoOcupaACaixaDoEmitente)
{
    dacte.setPathPDF(pasta.filePath("pdf"));
    QImage figura(200, 100, QImage::Format_RGB32);
    figura.fill(Qt::darkGray);
    const QString png = pasta.filePath("logo.png");
    ASSERT_TRUE(figura.save(png));
    cte::TCTe& c = CTeEmMemoria(componente, 57, 22);
    c.Emit.xNome = "TRANSPORTES TESTE LTDA";
    dacte.Logo = png;
    // Indexed by the expande flag: 0 is the resolution of the normal logo, 1 that of the expanded
    // one.
    double ppi[2] = {};
    for (bool expande : {false, true}) {
        SCOPED_TRACE(expande);
        dacte.ExpandeLogoMarca = expande;
        dacte.ImprimirDACTEPDF(&c);
        ppi[expande] = ResolucaoDaPrimeiraImagem(dacte.ArquivoPDF());
        EXPECT_EQ(TextoCorridoDoPdf(dacte.ArquivoPDF()).contains("TRANSPORTES TESTE LTDA"), !expande);
    }
    dacte.ExpandeLogoMarca = false;
    dacte.Logo.clear();
    // Zero means that no picture was found. Without these two checks a logo missing from the
    // expanded sheet would satisfy the comparison below, since 0 is smaller than any resolution.
    ASSERT_GT(ppi[0], 0);
    ASSERT_GT(ppi[1], 0);
    // The same picture drawn larger has fewer points per inch. Less than half the resolution means
    // that it is drawn more than twice as large as beside the emitter's texts.
    EXPECT_LT(ppi[1] * 2, ppi[0]) << ppi[0] << " " << ppi[1];
}

} // namespace

namespace {

// The modal bands by layout and modal: the road band's title and boxes by version, the full load
// of the older layouts, the air, waterway and cargo-flow bands, and the trip's insurance.
TEST_F(DacteTest, BandasDoModalPorVersaoEFluxoDaCarga)
{
    dacte.setPathPDF(pasta.filePath("pdf"));
    const CasoDacte casos[] = {
        {"rodoviario 2.00 lotacao",
         57,
         [](cte::TCTe& c) {
             // The older layout is what brings the full-load title, the CIOT, the vehicles, the
             // toll vouchers and the seals. The layout 4 case further down sets CIOT and lota too
             // and refuses all of that.
             c.infCte.versao = 2;
             cte::TRodo& r = c.infCTeNorm.rodo;
             r.lota = cte::ltSim, r.CIOT = "123456789012";
             auto& t = r.veic.New();
             t.tpVeic = cte::tvTracao, t.placa = "ABC1D23", t.UF = "SP", t.prop.RNTRC = "11112222";
             auto& rb = r.veic.New();
             rb.tpVeic = cte::tvReboque, rb.placa = "REB1A11", rb.UF = "MG";
             // Two vouchers with different suppliers and the same payer: both supplier numbers
             // must be in print, so a band that stopped at the first would fail.
             for (const char* f : {"11222333000181", "33000167000101"}) {
                 auto& v = r.valePed.New();
                 v.CNPJForn = f, v.nCompra = "77", v.CNPJPg = "11444777000161";
             }
             auto& m = r.moto.New();
             m.xNome = "JOAO MOTORISTA", m.CPF = "52998224725";
             // The seals are joined with a slash after each one, the last included, which gives
             // "A1/B2/".
             r.lacRodo.New().nLacre = "A1";
             r.lacRodo.New().nLacre = "B2";
         },
         {"DADOS ESPECÍFICOS DO MODAL RODOVIÁRIO - LOTAÇÃO", "CIOT", "123456789012", "SIM",
          "ESTE CONHECIMENTO DE TRANSPORTE", "IDENTIFICAÇÃO DO CONJ. TRANSPORTADOR", "Tração", "Reboque",
          "ABC1D23", "REB1A11", "11112222", "INFORMAÇÕES REFERENTES AO VALE-PEDÁGIO", "11.222.333/0001-81",
          "33.000.167/0001-01", "11.444.777/0001-61", "JOAO MOTORISTA", "529.982.247-25", "A1/B2/"},
         {"MODAL AÉREO", "FLUXO DA CARGA"}},
        {"rodoviario 2.00 fracionado",
         57,
         [](cte::TCTe& c) { c.infCte.versao = 2; },
         {"DADOS ESPECÍFICOS DO MODAL RODOVIÁRIO - CARGA FRACIONADA", "LOTAÇÃO", "NÃO"},
         {"CONJ. TRANSPORTADOR"}},
        {"rodoviario 4.00",
         57,
         [](cte::TCTe& c) {
             // Both fields are filled and must still be missing from the sheet. In layout 4 the
             // band shows other boxes, among them the planned delivery date set below.
             c.infCTeNorm.rodo.CIOT = "123456789012";
             c.infCTeNorm.rodo.lota = cte::ltSim;
             c.Compl.Entrega.comData.dProg = dfe::DataHora::ler("2026-12-20");
         },
         {"DADOS ESPECÍFICOS DO MODAL RODOVIÁRIO", "DATA PREVISTA DE ENTREGA", "20/12/2026"},
         {"CIOT", "123456789012", "CARGA FRACIONADA", "CONJ. TRANSPORTADOR", "SEGURO DA VIAGEM"}},
        {"os rodoviario do proprietario",
         67,
         [](cte::TCTe& c) {
             // The registration is given twice, at the road group and at the vehicle's owner. The
             // owner's, 123456789012, is the one printed, and the 999999999999 of the group must
             // not appear.
             cte::TRodoOS& r = c.infCTeNorm.rodoOS;
             r.TAF = "999999999999", r.veic.placa = "OSV1A23", r.veic.RENAVAM = "12345678901";
             r.veic.prop.TAF = "123456789012", r.veic.prop.NroRegEstadual = "RE-55",
             r.veic.prop.CNPJCPF = "11444777000161";
             auto& s = c.infCTeNorm.seg.New();
             s.respSeg = cte::rsTomadorServico, s.xSeg = "SEGURADORA XYZ", s.nApol = "AP-321";
         },
         {"TERMO AUTORIZAÇÃO DE FRETAMENTO", "123456789012", "RE-55", "OSV1A23", "12345678901",
          "11444777000161", "SEGURO DA VIAGEM", "Tomador", "SEGURADORA XYZ", "AP-321"},
         {"999999999999", "RNTRC DA EMPRESA"}},
        {"os sem partes, com percurso e tomador",
         67,
         [](cte::TCTe& c) {
             // Town, state and town code print as one passage, "CAMPINAS - SP - 3509502". The
             // states of the route are joined in the order added, "SP - PR".
             c.ide.xMunIni = "CAMPINAS", c.ide.UFIni = "SP", c.ide.cMunIni = 3509502;
             c.ide.xMunFim = "CURITIBA", c.ide.UFFim = "PR", c.ide.cMunFim = 4106902;
             for (const char* uf : {"SP", "PR"})
                 c.ide.infPercurso.New().UFPer = uf;
             // The CT-e OS takes its taker from this group of its own. The sender's and
             // addressee's boxes are refused for it, although CTeEmMemoria has given the sender a
             // CNPJ.
             c.toma.xNome = "VIAGENS ALFA LTDA", c.toma.CNPJCPF = "11444777000161", c.toma.IE = "ISENTO";
             c.toma.enderToma.xLgr = "RUA DOS IPES", c.toma.enderToma.nro = "45";
         },
         {"INÍCIO DA PRESTAÇÃO", "CAMPINAS - SP - 3509502", "CURITIBA - PR - 4106902", "PERCURSO DO VEÍCULO",
          "SP - PR", "TOMADOR DO SERVIÇO: VIAGENS ALFA LTDA", "RUA DOS IPES, 45", "11.444.777/0001-61",
          "INSCRIÇÃO ESTADUAL: ISENTO"},
         {"REMETENTE:", "DESTINATÁRIO:"}},
        {"simplificado com as notas de cada item",
         57,
         [](cte::TCTe& c) {
             c.ide.tpCTe = cte::tcSimplificado;
             // A note placed where a normal CT-e keeps its own. The simplified one must pass over
             // it and list the notes found inside its details.
             c.infCTeNorm.infDoc.infNFe.New().chave =
                 ChaveNFeTeste(901).toStdString(); // not the simplified's
             for (int n : {902, 903})
                 c.det.New().infNFe.New().chave = ChaveNFeTeste(n).toStdString();
         },
         {"CHAVE DA NF-e", FormatarChaveAcesso(ChaveNFeTeste(902)), FormatarChaveAcesso(ChaveNFeTeste(903)),
          "NF-E 000000902"},
         {FormatarChaveAcesso(ChaveNFeTeste(901)), "CHAVE DO DF-e"}},
        {"aereo com tres passagens",
         57,
         [](cte::TCTe& c) {
             c.ide.modal = mdAereo;
             c.ide.retira = cte::rtNao, c.ide.xDetRetira = "RETIRAR NO TERMINAL 2";
             cte::TAereo& a = c.infCTeNorm.aereo;
             // The air waybill's number is filled with zeros to ten digits: 4321 prints as
             // "0000004321".
             a.nMinu = 4321, a.nOCA = "OCA-77", a.xLAgEmi = "LOJA GRU", a.IdT = "CC-9";
             a.tarifa.CL = "G", a.tarifa.cTar = "T1", a.tarifa.vTar = dfe::Decimal("1234.5");
             c.Compl.fluxo.xOrig = "GRU", c.Compl.fluxo.xDest = "POA";
             // Three intermediate airports between origin and destination; all five codes must
             // appear in the flow band.
             for (const char* p : {"CNF", "BSB", "CWB"})
                 c.Compl.fluxo.pass.New().xPass = p;
         },
         {"INFORMAÇÕES ESPECÍFICAS DO MODAL AÉREO", "0000004321", "OCA-77", "LOJA GRU", "CC-9", "1.234,50",
          "NÃO", "RETIRAR NO TERMINAL 2", "PREVISÃO DO FLUXO DA CARGA", "GRU", "CNF", "BSB", "CWB", "POA"},
         {"MODAL RODOVIÁRIO", "MODAL AQUAVIÁRIO"}},
        {"aquaviario ao sul com duas balsas",
         57,
         [](cte::TCTe& c) {
             c.ide.modal = mdAquaviario;
             cte::TAquav& a = c.infCTeNorm.aquav;
             a.prtEmb = "SANTOS", a.prtDest = "MANAUS", a.xNavio = "NAVIO AZUL", a.direc = cte::drSul;
             a.tpNav = tnCabotagem, a.vPrest = dfe::Decimal("5000"), a.vAFRMM = dfe::Decimal("125.5");
             // The barges are joined with a slash between them and none at the end, "B1/B2",
             // unlike the seals of the road band.
             a.balsa.New().xBalsa = "B1";
             a.balsa.New().xBalsa = "B2";
         },
         {"DADOS ESPECÍFICOS DO MODAL AQUAVIÁRIO", "SANTOS", "MANAUS", "NAVIO AZUL", "5.000,00", "125,50",
          "CABOTAGEM", "SUL", "B1/B2"},
         {"MODAL RODOVIÁRIO", "FLUXO DA CARGA"}},
    };
    for (const CasoDacte& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ConfereDacte(componente, dacte, caso.modelo, 23, caso.preencher, caso.presentes, caso.ausentes);
    }
}

} // namespace

namespace {

// The quantities go to their column by unit and measure (tons as kilograms, volumes with their
// measure and unit); the ICMS columns follow the situation and the layout's version.
TEST_F(DacteTest, QuantidadesPorUnidadeEIcmsPorVersao)
{
    dacte.setPathPDF(pasta.filePath("pdf"));
    struct Caso
    {
        const char* nome;
        std::function<void(cte::TCTe&)> preencher;
        QStringList presentes, ausentes;
    } casos[] = {
        {"quantidades",
         [](cte::TCTe& c) {
             // Each call adds one measured quantity. The unit and the name of the measure together
             // choose the column, so the four calls below fill four different places. Tons are
             // turned into kilograms, 2.5 into "2.500,0000", and "2,5000" is refused in case the
             // figure were printed unconverted.
             auto quantidade = [&](TpcnUnidMed u, const char* medida, const char* q) {
                 auto& i = c.infCTeNorm.infCarga.infQ.New();
                 i.cUnid = u, i.tpMed = medida, i.qCarga = dfe::Decimal(q);
             };
             quantidade(uTON, "peso bruto", "2.5");
             quantidade(uUNIDADE, "CAIXAS", "10");
             quantidade(uM3, "VOLUME", "3.25");
             quantidade(uKG, "PESO BC", "120");
         },
         {"CUBAGEM (M3)", "PESO BRUTO (Kg)", "PESO BASE CÁLC. (Kg)", "PESO AFERIDO (Kg)",
          "QTDE. VOLUMES (Unid)", "2.500,0000", "CAIXAS: 10,0000 UND", "3,2500", "120,0000"},
         {"2,5000"}},
        {"st retido na versao 4",
         [](cte::TCTe& c) {
             // Situation 60 puts the withheld values in the base, rate and tax columns of layout
             // 4. The next case uses the same situation in layout 2, where the tax has a column
             // "ICMS ST" of its own.
             c.imp.ICMS.SituTrib = cst60;
             c.imp.ICMS.ICMS60.vBCSTRet = dfe::Decimal("1000");
             c.imp.ICMS.ICMS60.pICMSSTRet = dfe::Decimal("12");
             c.imp.ICMS.ICMS60.vICMSSTRet = dfe::Decimal("120");
         },
         {"60 - ICMS COBRADO POR SUBSTITUIÇÃO TRIBUTÁRIA", "1.000,00", "12,00", "120,00", "% RED.BC.CALC."},
         {"ICMS ST"}},
        {"st retido na versao 2 com seguro",
         [](cte::TCTe& c) {
             c.infCte.versao = 2;
             c.imp.ICMS.SituTrib = cst60;
             c.imp.ICMS.ICMS60.vICMSSTRet = dfe::Decimal("120");
             // In layout 2 a road CT-e shows its insurance by insurer and endorsement number. The
             // case after it, left in layout 4, refuses the insurer's caption.
             auto& s = c.infCTeNorm.seg.New();
             s.respSeg = cte::rsRemetente, s.xSeg = "SEGURADORA ANTIGA", s.nApol = "AP-1", s.nAver = "AV-2";
         },
         {"ICMS ST", "120,00", "NOME DA SEGURADORA", "SEGURADORA ANTIGA", "NÚMERO DA AVERBAÇÃO", "AV-2"},
         {}},
        {"reducao na situacao 20",
         [](cte::TCTe& c) {
             // With situation 20 the base and the reduction are read from the ICMS20 group: 33.33
             // prints as "33,33".
             c.imp.ICMS.SituTrib = cst20;
             c.imp.ICMS.ICMS20.vBC = dfe::Decimal("800");
             c.imp.ICMS.ICMS20.pRedBC = dfe::Decimal("33.33");
         },
         {"20 - TRIBUTAÇÃO COM REDUÇÃO DE BC DO ICMS", "800,00", "33,33", "ALÍQ. ICMS"},
         {"NOME DA SEGURADORA"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ConfereDacte(componente, dacte, 57, 29, caso.preencher, caso.presentes, caso.ausentes);
    }
}

} // namespace

namespace {

// Which receipt a sheet carries: the standard stub for the CT-e that carry goods by land or
// water, the air consignment receipt for a normal or complement CT-e by air, the bar-code stub
// (when chosen) for every CT-e.
TEST_F(DacteTest, ReciboPorModalETipoEOCanhotoDeBarrasParaTodos)
{
    dacte.setPathPDF(pasta.filePath("pdf"));
    const QString padrao = "ASSINATURA / CARIMBO", barras = "IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR",
                  aereo = "O Transporte coberto por este conhecimento se rege pelo código Brasileiro de Aeronáutica";
    // The air text and the stub are independent. A substitute by air with the standard stub gets
    // no receipt at all, the bar-code stub appears even for a substitute by road, and a normal
    // CT-e by air with the bar-code stub carries both receipts.
    const struct
    {
        const char* nome;
        TpcnTpModal modal;
        cte::TtpCTe tipo;
        TPosReciboLayout modelo;
        QStringList presentes, ausentes;
    } casos[] = {
        {"road, normal", mdRodoviario, cte::tcNormal, prlPadrao, {padrao}, {aereo, barras}},
        {"air, normal", mdAereo, cte::tcNormal, prlPadrao,
         {aereo, "EXPEDIDOR / REMETENTE", "DESTINATÁRIO / RECEBEDOR", "DATA / HORA"}, {padrao, barras}},
        {"air, complement", mdAereo, cte::tcComplemento, prlPadrao, {aereo}, {padrao}},
        {"air, substitute", mdAereo, cte::tcSubstituto, prlPadrao, {}, {aereo, padrao, barras}},
        {"road, substitute, bar-code stub", mdRodoviario, cte::tcSubstituto, prlBarra, {barras}, {padrao, aereo}},
        {"air, normal, bar-code stub", mdAereo, cte::tcNormal, prlBarra, {barras, aereo}, {padrao}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Set for every case, as the rows mix the two layouts; the standard one is put back after
        // the loop.
        dacte.PosCanhotoLayout = caso.modelo;
        cte::TCTe& c = CTeEmMemoria(componente, 57, 32);
        c.ide.modal = caso.modal;
        c.ide.tpCTe = caso.tipo;
        dacte.ImprimirDACTEPDF(&c);
        ConfereTrechos(TextoCorridoDoPdf(dacte.ArquivoPDF()), caso.presentes, caso.ausentes);
    }
    dacte.PosCanhotoLayout = prlPadrao;
}

// The receipt stub by layout and place: the bar-code stub carries the key a second time, and a
// stub at the page's foot prints under the document's observations.
TEST_F(DacteTest, CanhotoComCodigoDeBarrasENoRodape)
{
    dacte.setPathPDF(pasta.filePath("pdf"));
    const struct
    {
        TPosRecibo lugar;
        TPosReciboLayout modelo;
        bool resumo;
        int barras; // key bar codes the scanner reads on the stub's strip
        bool noRodape;
        const char* presente;
    } casos[] = {
        {prCabecalho, prlPadrao, false, 0, false, "ASSINATURA / CARIMBO"},
        {prCabecalho, prlBarra, false, 1, false, "IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR"},
        {prCabecalho, prlBarra, true, 1, false, "DATA DE RECEBIMENTO"},
        {prRodape, prlBarra, false, 1, true, "DATA DE RECEBIMENTO"},
        {prRodape, prlPadrao, false, 0, true, "CHEGADA DATA/HORA"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::to_string(caso.lugar) + "/" + std::to_string(caso.modelo) + "/" +
                     std::to_string(caso.resumo));
        dacte.PosCanhoto = caso.lugar;
        dacte.PosCanhotoLayout = caso.modelo;
        dacte.ExibeResumoCanhoto = caso.resumo;
        cte::TCTe& c = CTeEmMemoria(componente, 57, 31);
        c.ide.cUF = 35, c.ide.serie = 1;
        // The stub's bar code is compared with this key, so the Id must be that of number 31, the
        // number the standard stub prints as "N. 000.000.031".
        c.infCte.Id = "CTe" + ChaveNFeTeste(31, "57").toStdString();
        dacte.ImprimirDACTEPDF(&c);
        const QString texto = TextoCorridoDoPdf(dacte.ArquivoPDF());
        EXPECT_TRUE(texto.contains(QString::fromUtf8(caso.presente))) << texto.toStdString();
        // In the running text, a declaration that comes after the observations belongs to a stub
        // at the foot. The declaration must be found first, or its -1 would pass for a stub at the
        // top.
        const qsizetype declaracao = texto.indexOf("DECLARO QUE RECEBI"), obs = texto.indexOf("OBSERVAÇÕES");
        ASSERT_GE(declaracao, 0);
        EXPECT_EQ(declaracao > obs, caso.noRodape) << texto.toStdString();
        // The standard stub names the number and the series; the bar-code stub prints them bare.
        const bool rotulados = caso.modelo == prlPadrao;
        EXPECT_EQ(texto.contains("N. 000.000.031"), rotulados) << texto.toStdString();
        EXPECT_EQ(texto.contains("SÉRIE: 1"), rotulados) << texto.toStdString();
        // The stub's strip of the page (300 dpi A4: its top or its foot) holds the key only on the
        // bar-code stub; the header's own bar code lies outside it.
        const QRect faixa = caso.noRodape ? QRect(0, 3508 - 420, 2480, 420) : QRect(0, 0, 2480, 300);
        // Counted rather than just found, so that a key printed twice on the stub would show up as
        // 2 instead of 1.
        int barras = 0;
        for (const QString& codigo : CodigosDoRecorte(dacte.ArquivoPDF(), 1, faixa))
            barras += codigo == "CODE-128:" + ChaveNFeTeste(31, "57");
        EXPECT_EQ(barras, caso.barras);
    }
    dacte.PosCanhoto = prCabecalho;
    dacte.PosCanhotoLayout = prlPadrao;
    dacte.ExibeResumoCanhoto = false;
}

// The dotted divider lies under a stub at the page's top and over a stub at its foot or in the
// design's place, where the divider comes first.
TEST_F(DacteTest, DivisorPontilhadoDoCanhotoPorSeuLugar)
{
    for (const auto& [lugar, acima] : {std::pair{prCabecalho, false}, {prEsquerda, true}, {prRodape, true}}) {
        SCOPED_TRACE(int(lugar));
        dacte.PosCanhoto = lugar;
        cte::TCTe& c = CTeEmMemoria(componente, 57, 51);
        previas->relatorios.clear();
        // Goes through the preview, not the PDF, because the recorded report keeps each item's
        // kind, pen and position, which this test compares.
        dacte.ImprimirDACTE(&c);
        ASSERT_EQ(previas->relatorios.size(), 1u);
        std::vector<double> divisores;
        double declaracao = -1;
        for (const report::PreparedItem& item : previas->relatorios[0].pages.at(0).items) {
            // The pen's style tells the divider from the solid lines of the boxes. All dotted
            // lines of the page are collected, so that a second divider would be noticed below.
            if (item.kind == report::ElementKind::Line && item.pen.style() == Qt::DotLine)
                divisores.push_back(item.rect.top());
            if (item.text.startsWith("DECLARO QUE RECEBI"))
                declaracao = item.rect.top();
        }
        ASSERT_EQ(divisores.size(), 1u);
        ASSERT_GE(declaracao, 0);
        // Positions grow downwards, so a smaller top means higher on the sheet.
        EXPECT_EQ(divisores[0] < declaracao, acima) << divisores[0] << " " << declaracao;
    }
    dacte.PosCanhoto = prCabecalho;
}

} // namespace

namespace {

// The half sheet keeps the standard stub without its summary, only for a normal CT-e, and none at
// the left.
TEST_F(DacteTest, MeiaFolhaSoComOCanhotoPadrao)
{
    dacte.setPathPDF(pasta.filePath("pdf"));
    dacte.TamanhoPapel = tpA5;
    // The bar-code stub and the summary are both asked for, and the half sheet must ignore the two
    // choices: it prints the standard stub, and the cases refuse "DATA DE RECEBIMENTO" and "EMIT:
    // ".
    dacte.PosCanhotoLayout = prlBarra;
    dacte.ExibeResumoCanhoto = true;
    const struct
    {
        TPosRecibo lugar;
        cte::TtpCTe tipo;
        bool canhoto;
        const char* numero; // the number's label differs at the foot
    } casos[] = {{prCabecalho, cte::tcNormal, true, "No 000.000.037"},
                 {prRodape, cte::tcNormal, true, "N° 000.000.037"},
                 {prEsquerda, cte::tcNormal, false, ""},
                 {prCabecalho, cte::tcComplemento, false, ""}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::to_string(caso.lugar) + "/" + std::to_string(caso.tipo));
        dacte.PosCanhoto = caso.lugar;
        // The lists are built from the case's flag. With a stub they ask for its texts and the
        // number with the label of its place, "No" at the top and "N°" at the foot; without one
        // they refuse the declaration itself.
        ConfereDacte(
            componente, dacte, 57, 37, [&](cte::TCTe& c) { c.ide.tpCTe = caso.tipo; },
            caso.canhoto
                ? QStringList{"DECLARO QUE RECEBI", "CHEGADA DATA/HORA", QString::fromUtf8(caso.numero)}
                : QStringList{},
            caso.canhoto ? QStringList{"DATA DE RECEBIMENTO", "EMIT: "}
                         : QStringList{"DECLARO QUE RECEBI", "DATA DE RECEBIMENTO"});
    }
    // Its blocks are the normal road and air CT-e's: no dangerous goods, but the air data.
    dacte.PosCanhoto = prCabecalho;
    ConfereDacte(componente, dacte, 57, 38,
                 [](cte::TCTe& c) {
                     // An air CT-e that also carries dangerous goods: the first must bring its
                     // band and the second must not, although the full sheet prints both kinds.
                     c.ide.modal = mdAereo;
                     c.infCTeNorm.aereo.nOCA = "OCA-88";
                     c.infCTeNorm.peri.New().nONU = "1203";
                 },
                 {"INFORMAÇÕES ESPECÍFICAS DO MODAL AÉREO", "OCA-88"}, {"PRODUTOS PERIGOSOS"});
    dacte.TamanhoPapel = tpA4;
    dacte.PosCanhotoLayout = prlPadrao;
    dacte.ExibeResumoCanhoto = false;
}

} // namespace

namespace {

// Every pair of passages appears, the first before the second.
void ConfereOrdem(const QString& texto, const std::vector<std::pair<QString, QString>>& ordem)
{
    for (const auto& [antes, depois] : ordem) {
        // First occurrences are compared. The first check matters as much as the second: if antes
        // were missing, its -1 would lie before anything found, and the order alone would seem
        // right.
        const qsizetype a = texto.indexOf(antes), b = texto.indexOf(depois);
        EXPECT_GE(a, 0) << antes.toStdString() << "\n" << texto.toStdString();
        EXPECT_GT(b, a) << antes.toStdString() << " / " << depois.toStdString() << "\n"
                        << texto.toStdString();
    }
}

// The half sheet's own band order: the stub at the top or at the end, the air receipt and band,
// the expedidor and recebedor apart, the documents' captions and the contingency forms.
TEST_F(DacteTest, MeiaFolhaNaOrdemDasSuasBandas)
{
    dacte.setPathPDF(pasta.filePath("pdf"));
    dacte.TamanhoPapel = tpA5;
    // System and user print joined as "Zefra - operador" on the half sheet, which the first case
    // looks for.
    dacte.Sistema = "Zefra";
    dacte.Usuario = "operador";
    const struct
    {
        const char* nome;
        TPosRecibo canhoto;
        std::function<void(cte::TCTe&)> preencher;
        QStringList presentes, ausentes;
        std::vector<std::pair<QString, QString>> ordem;
    } casos[] = {
        {"stub at the top, parties with their country",
         prCabecalho,
         [](cte::TCTe& c) {
             c.rem.xNome = "FARMACIA REMETENTE";
             c.rem.enderReme.xPais = "BRASIL";
             c.dest.xNome = "DROGARIA DESTINO";
             c.dest.enderDest.xPais = "ARGENTINA";
         },
         {"No 000.000.037", "PAIS: BRASIL", "PAIS: ARGENTINA", "Zefra - operador",
          "DATA E HORA DA IMPRESSÃO:", "01/01", "SÉRIE: 037"},
         {"EXPEDIDOR", "RECEBEDOR", "N° 000.000.037", "TOMADOR DO SERVIÇO: "},
         {{"DECLARO QUE RECEBI", "DACTE"}, {"REMETENTE: FARMACIA REMETENTE", "PRODUTO PREDOMINANTE"}}},
        {"stub at the end, the expedidor in its own band",
         prRodape,
         [](cte::TCTe& c) {
             // Only a party with data gets its band: the expedidor filled here brings his own
             // between the addressee and the cargo, while the recebedor, left empty, must not
             // appear.
             c.exped.xNome = "ARMAZEM EXPEDIDOR";
             c.exped.enderExped.xPais = "BRASIL";
         },
         {"N° 000.000.037", "EXPEDIDOR: ARMAZEM EXPEDIDOR"},
         {"No 000.000.037", "RECEBEDOR:"},
         {{"DESTINATÁRIO", "EXPEDIDOR: ARMAZEM EXPEDIDOR"},
          {"EXPEDIDOR: ARMAZEM EXPEDIDOR", "PRODUTO PREDOMINANTE"},
          {"DOCUMENTOS ORIGINÁRIOS", "DECLARO QUE RECEBI"}}},
        {"air: its receipt on top, the road fields empty, the air band after the documents",
         prCabecalho,
         [](cte::TCTe& c) {
             c.ide.modal = mdAereo;
             // The half sheet keeps its road fields even by air, and lotação reads "NÃO". The air
             // data, found by this OCA number, come in a band after the documents.
             c.infCTeNorm.aereo.nOCA = "OCA-88";
             c.infCTeNorm.infDoc.infNFe.New().chave = ChaveNFeTeste(5).toStdString();
         },
         {"O Transporte coberto por este conhecimento", "EXPEDIDOR / REMETENTE", "DESTINATÁRIO / RECEBEDOR",
          "OCA-88"},
         {"CHEGADA DATA/HORA", "No 000.000.037"},
         {{"LOTAÇÃO", "NÃO"},
          {"NÃO", "Observações - Informações Complementares"},
          {"DOCUMENTOS ORIGINÁRIOS", "INFORMAÇÕES ESPECÍFICAS DO MODAL AÉREO"},
          {FormatarChaveAcesso(ChaveNFeTeste(5)), "INFORMAÇÕES ESPECÍFICAS DO MODAL AÉREO"}}},
        {"DPEC: the registration caption, empty, and its note",
         prCabecalho,
         [](cte::TCTe& c) { c.ide.tpEmis = teDPEC; },
         {"NÚMERO DE REGISTRO DPEC",
          "DACTE em Contingência - DPEC regularmente recebida pela Receita Federal do "
          "Brasil"},
         {},
         {}},
        {"complement: no stub, no cargo, no rows",
         prCabecalho,
         [](cte::TCTe& c) {
             c.ide.tpCTe = cte::tcComplemento;
             // The note is filled in but must not be listed: a complement keeps the title of the
             // documents band and loses its rows, the cargo and the stub.
             c.infCTeNorm.infDoc.infNFe.New().chave = ChaveNFeTeste(6).toStdString();
         },
         {"DOCUMENTOS ORIGINÁRIOS"},
         {"DECLARO QUE RECEBI", "PRODUTO PREDOMINANTE", FormatarChaveAcesso(ChaveNFeTeste(6))},
         {}},
        {"other documents: the half sheet's captions, the NFC-e left out",
         prCabecalho,
         [](cte::TCTe& c) {
             auto& d = c.infCTeNorm.infDoc.infOutros;
             auto& declaracao = d.New();
             declaracao.tpDoc = cte::tdDeclaracao;
             declaracao.nDoc = "77";
             auto& outro = d.New();
             outro.tpDoc = cte::tdOutros;
             // Leading blanks are dropped and the text is cut shorter than on the full sheet:
             // "DEPOSITO" is lost and "ROMANEIO DE CARGA DO Doc.: 12" is printed.
             outro.descOutros = "  ROMANEIO DE CARGA DO DEPOSITO";
             outro.nDoc = "12";
             auto& nfce = d.New();
             nfce.tpDoc = cte::tdNFCe;
             // On this sheet the NFC-e is left out altogether, while the full sheet lists it with
             // its key.
             nfce.descOutros = ChaveNFeTeste(8, "65").toStdString();
         },
         {"DECLAR", "Declaração Doc.: 77", "ROMANEIO DE CARGA DO Doc.: 12", "CNPJ/CPF EMITENTE",
          "SÉRIE/NRO. DOCUMENTO"},
         {"NFC-", "DEPOSITO", "N. Doc.: 77"},
         {}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        dacte.PosCanhoto = caso.canhoto;
        cte::TCTe& c = CTeEmMemoria(componente, 57, 37);
        // The series prints with three digits, so 37 is expected as "SÉRIE: 037". The stub's
        // number, 000.000.037, has the same ending but comes from nCT.
        c.ide.serie = 37;
        caso.preencher(c);
        dacte.ImprimirDACTEPDF(&c);
        const QString pdf = dacte.ArquivoPDF();
        EXPECT_TRUE(InfoDoPdf(pdf).contains("595 x 420 pts (A5)")) << InfoDoPdf(pdf).toStdString();
        const QString texto = TextoCorridoDoPdf(pdf);
        ConfereTrechos(texto, caso.presentes, caso.ausentes);
        ConfereOrdem(texto, caso.ordem);
    }
    dacte.PosCanhoto = prCabecalho;
    dacte.TamanhoPapel = tpA4;
}

// Nine documents make five rows: four on the first sheet, one on the second, the header with the
// key's bar code and the sheet count on both.
TEST_F(DacteTest, MeiaFolhaQuatroLinhasDeDocumentosPorFolha)
{
    dacte.setPathPDF(pasta.filePath("pdf"));
    dacte.TamanhoPapel = tpA5;
    dacte.PosCanhoto = prRodape;
    cte::TCTe& c = CTeEmMemoria(componente, 57, 41);
    c.infCte.Id = ("CTe" + ChaveNFeTeste(41, "57")).toStdString();
    // Two documents to a row and four rows to a sheet put eight on the first sheet and leave the
    // ninth for the second.
    for (int n = 1; n <= 9; ++n)
        c.infCTeNorm.infDoc.infNFe.New().chave = ChaveNFeTeste(100 + n).toStdString();
    dacte.ImprimirDACTEPDF(&c);
    const QString pdf = dacte.ArquivoPDF();
    ASSERT_EQ(PaginasDoPdf(pdf), 2);
    const QString primeira = TextoCorridoDoPdf(pdf, 1), segunda = TextoCorridoDoPdf(pdf, 2);
    const QString chave = FormatarChaveAcesso(ChaveNFeTeste(41, "57"));
    for (int n = 1; n <= 9; ++n) {
        SCOPED_TRACE(n);
        const QString documento = FormatarChaveAcesso(ChaveNFeTeste(100 + n));
        EXPECT_EQ(primeira.contains(documento), n <= 8) << primeira.toStdString();
        EXPECT_EQ(segunda.contains(documento), n == 9) << segunda.toStdString();
    }
    // The first sheet has the cargo and no receipt, though the stub was chosen for the foot: the
    // closing bands wait for the last sheet.
    ConfereTrechos(primeira, {"01/02", chave, "TP DOC.", "PRODUTO PREDOMINANTE"},
                   {"02/02", "DECLARO QUE RECEBI"});
    // The second sheet: the header and the documents' titles again, then the closing bands.
    ConfereTrechos(segunda, {"02/02", chave, "TP DOC.", "DECLARO QUE RECEBI", "N° 000.000.041"},
                   {"01/02", "PRODUTO PREDOMINANTE"});
    for (int pagina : {1, 2})
        EXPECT_TRUE(CodigosDoPdf(pdf, pagina).contains("CODE-128:" + ChaveNFeTeste(41, "57"))) << pagina;
    dacte.PosCanhoto = prCabecalho;
    dacte.TamanhoPapel = tpA4;
}

// A logo that names no readable picture stops the run with its message; a stream gets the portrait.
TEST_F(DacteTest, MeiaFolhaLogoIlegivelEFluxoEmRetrato)
{
    dacte.setPathPDF(pasta.filePath("pdf"));
    dacte.TamanhoPapel = tpA5;
    cte::TCTe& c = CTeEmMemoria(componente, 57, 42);
    dacte.Logo = pasta.filePath("sem-logo.png");
    // On the half sheet a logo that cannot be read is an error, whereas a watermark that cannot be
    // read is just left out of the print, as tested further up.
    EXPECT_THROW(dacte.ImprimirDACTEPDF(&c), EZEDiCTeException);
    dacte.Logo.clear();
    QBuffer fluxo;
    fluxo.open(QIODevice::WriteOnly);
    // The half sheet is still chosen at this point, yet the stream form prints A4. The logo was
    // cleared before, so that this run is not stopped by it.
    dacte.ImprimirDACTEPDF(&fluxo, &c);
    const QString pdf = GravarArquivo(pasta.path(), "fluxo.pdf", fluxo.data());
    EXPECT_TRUE(InfoDoPdf(pdf).contains("(A4)")) << InfoDoPdf(pdf).toStdString();
    dacte.TamanhoPapel = tpA4;
}

} // namespace

namespace {

// The portrait's parties band: the operation with its four-digit CFOP, where the service starts
// and ends with the towns' codes, each party's address with its complement, CEP, town, documents,
// country and phone, and the taker's block with the chosen party's fields; the half sheet shows the
// same party lines with "PAIS".
TEST_F(DacteTest, PartesComEnderecoCompletoETomadorComSeusDados)
{
    dacte.setPathPDF(pasta.filePath("pdf"));
    // The same filling serves both papers, so the difference between the two lists of passages is
    // the layout's own.
    auto preencher = [](cte::TCTe& c) {
        // Given as a number the operation code loses its leading zero; it must print with four
        // digits, "0932".
        c.ide.CFOP = 932, c.ide.natOp = "FRETE";
        c.ide.xMunIni = "CAMPINAS", c.ide.UFIni = "SP", c.ide.cMunIni = 3509502;
        c.ide.xMunFim = "CURITIBA", c.ide.UFFim = "PR", c.ide.cMunFim = 4106902;
        c.rem.xNome = "REMETENTE SA", c.rem.IE = "111222333444", c.rem.fone = "1130001000";
        // Filled by position, so the order must follow the fields of the address: street, number,
        // complement, district, town code, town, CEP, state, country code, country. The CEP is a
        // number too and regains its zero, 1310100 as "01310-100".
        c.rem.enderReme = {"AV PAULISTA", "1000", "SALA 5", "BELA VISTA", 3550308, "SAO PAULO", 1310100, "SP",
                           1058, "BRASIL"};
        c.dest.xNome = "DESTINO LTDA", c.dest.CNPJCPF = "11444777000161", c.dest.IE = "ISENTO";
        // Ten digits print as area code and number, "(31)3000-2000".
        c.dest.fone = "3130002000";
        c.dest.enderDest = {"RUA DA BAHIA", "50", "FUNDOS", "CENTRO", 3106200, "BELO HORIZONTE", 30160010, "MG",
                            1058, "BRASIL"};
        // The addressee is chosen as taker, so the taker's block has to repeat his name, address,
        // documents, country and phone rather than the sender's.
        c.ide.toma03.toma = cte::tmDestinatario;
        c.imp.ICMS.SituTrib = cstICMSSN;
    };
    struct Caso
    {
        const char* nome;
        TpcnTamanhoPapel papel;
        QStringList presentes, ausentes;
    } casos[] = {
        {"retrato",
         tpA4,
         {"0932 - FRETE", "ORIGEM DA PRESTAÇÃO", "CAMPINAS - SP - 3509502", "DESTINO DA PRESTAÇÃO",
          "CURITIBA - PR - 4106902", "ENDEREÇO: AV PAULISTA, 1000", "SALA 5 - BELA VISTA",
          "CEP: 01310-100 MUNICÍPIO: SAO PAULO - SP", "INSCRIÇÃO ESTADUAL: 111222333444", "PAÍS: BRASIL",
          "PAIS: BRASIL", "FUNDOS - CENTRO", "TOMADOR DO SERVIÇO: DESTINO LTDA",
          "ENDEREÇO: RUA DA BAHIA, 50 - FUNDOS - CENTRO", "CNPJ/CPF: 11.444.777/0001-61 INSCRIÇÃO ESTADUAL: ISENTO",
          "ISENTO PAÍS: BRASIL FONE: (31)3000-2000", "90 - SIMPLES NACIONAL"},
         {"INÍCIO DA PRESTAÇÃO", "TÉRMINO DA PRESTAÇÃO"}},
        {"meia folha",
         tpA5,
         {"0932 - FRETE", "ORIGEM DA PRESTAÇÃO", "CAMPINAS - SP - 3509502", "ENDEREÇO: AV PAULISTA, 1000",
          "SALA 5 - BELA VISTA", "PAIS: BRASIL", "INSCRIÇÃO ESTADUAL: ISENTO"},
         {"PAÍS: BRASIL", "INÍCIO DA PRESTAÇÃO"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        dacte.TamanhoPapel = caso.papel;
        ConfereDacte(componente, dacte, 57, 41, preencher, caso.presentes, caso.ausentes);
    }
    dacte.TamanhoPapel = tpA4;
}

} // namespace

namespace {

// The portrait's road band: a simplified CT-e shows the road data of its own modal group; a
// complement prints no road band.
TEST_F(DacteTest, BandaRodoviariaDoSimplificadoENenhumaNoComplemento)
{
    dacte.setPathPDF(pasta.filePath("pdf"));
    const CasoDacte casos[] = {
        {"simplificado",
         57,
         [](cte::TCTe& c) {
             c.ide.tpCTe = cte::tcSimplificado;
             // Both groups carry a registration, and the one printed shows which group was read:
             // the simplified CT-e takes infModal and the normal one infCTeNorm.
             c.infModal.rodo.RNTRC = "SIMPL123";
             c.infCTeNorm.rodo.RNTRC = "NORMAL77";
         },
         {"RNTRC DA EMPRESA", "SIMPL123"},
         {"NORMAL77"}},
        {"complemento",
         57,
         [](cte::TCTe& c) {
             c.ide.tpCTe = cte::tcComplemento;
             // The data are there, and the band must be missing all the same, since the type
             // decides and not the content.
             c.infCTeNorm.rodo.RNTRC = "COMPL999";
         },
         {},
         {"RNTRC DA EMPRESA", "COMPL999", "DADOS ESPECÍFICOS DO MODAL RODOVIÁRIO"}},
        {"normal",
         57,
         [](cte::TCTe& c) { c.infCTeNorm.rodo.RNTRC = "NORMAL77"; },
         {"RNTRC DA EMPRESA", "NORMAL77", "DADOS ESPECÍFICOS DO MODAL RODOVIÁRIO"},
         {}},
    };
    for (const CasoDacte& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ConfereDacte(componente, dacte, caso.modelo, 43, caso.preencher, caso.presentes, caso.ausentes);
    }
}

} // namespace

namespace {

// The portrait's cargo: the simplified CT-e's own cargo and totals; no cargo for the CT-e OS, a
// complement or an annulment, whose values and taxes still print.
TEST_F(DacteTest, CargaETotaisDoSimplificadoENenhumaCargaNoOSENoComplemento)
{
    dacte.setPathPDF(pasta.filePath("pdf"));
    // Gives the document both cargos and both sets of totals at once, so that each case proves
    // which one its type reads: the simplified CT-e shows 123,45 and not 999,99, the others the
    // reverse.
    auto cargas = [](cte::TCTe& c) {
        c.infCTeNorm.infCarga.proPred = "CARGA DO NORMAL";
        c.infCarga.proPred = "CARGA DO SIMPLIFICADO";
        c.vPrest.vTPrest = dfe::Decimal("999.99");
        c.total.vTPrest = dfe::Decimal("123.45");
        c.total.vTRec = dfe::Decimal("120.40");
    };
    const CasoDacte casos[] = {
        {"simplificado",
         57,
         [&](cte::TCTe& c) {
             cargas(c);
             c.ide.tpCTe = cte::tcSimplificado;
         },
         {"CARGA DO SIMPLIFICADO", "123,45", "120,40", "VALOR TOTAL DO SERVIÇO"},
         {"CARGA DO NORMAL", "999,99"}},
        {"os", 67, cargas, {"VALOR TOTAL DO SERVIÇO", "999,99", "SITUAÇÃO TRIBUTÁRIA"}, {"PRODUTO PREDOMINANTE"}},
        {"complemento",
         57,
         [&](cte::TCTe& c) {
             cargas(c);
             c.ide.tpCTe = cte::tcComplemento;
         },
         {"VALOR TOTAL DO SERVIÇO", "999,99"},
         {"PRODUTO PREDOMINANTE", "CARGA DO NORMAL"}},
        {"normal", 57, cargas, {"PRODUTO PREDOMINANTE", "CARGA DO NORMAL", "999,99"}, {"CARGA DO SIMPLIFICADO"}},
    };
    for (const CasoDacte& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ConfereDacte(componente, dacte, caso.modelo, 45, caso.preencher, caso.presentes, caso.ausentes);
    }
}

} // namespace

namespace {

// Where a word starts on the PDF's first page (points from the left), by pdftotext's word boxes;
// -1 when it is not there.
double EsquerdaDaPalavra(const QString& pdf, const QString& palavra)
{
    QProcess p;
    // Asks for the first page alone, with the box of each word in points, written to the standard
    // output.
    p.start(QStringLiteral("pdftotext"), {"-bbox", "-f", "1", "-l", "1", pdf, "-"});
    p.waitForFinished(60000);
    // The word is escaped, so that signs such as a point or a parenthesis in it are taken as they
    // are. It has to be a whole word of the PDF as the tool splits it, not part of one.
    const QRegularExpression palavraNaCaixa(QStringLiteral("<word xMin=\"([0-9.]+)\"[^>]*>") +
                                            QRegularExpression::escape(palavra) + QStringLiteral("</word>"));
    const QRegularExpressionMatch m = palavraNaCaixa.match(QString::fromUtf8(p.readAllStandardOutput()));
    // The first box found counts. If the tool fails, its output is empty and the result is -1 as
    // well, so callers must check the value before comparing it.
    return m.hasMatch() ? m.captured(1).toDouble() : -1;
}

// On the half sheet the emitter's data keep their place whether or not a logo prints beside them.
TEST_F(DacteTest, MeiaFolhaEmitenteNoMesmoLugarComOuSemLogo)
{
    dacte.setPathPDF(pasta.filePath("pdf"));
    QImage figura(200, 100, QImage::Format_RGB32);
    figura.fill(Qt::darkGray);
    const QString png = pasta.filePath("logo.png");
    ASSERT_TRUE(figura.save(png));
    dacte.TamanhoPapel = tpA5;
    double esquerda[2] = {};
    for (const bool comLogo : {false, true}) {
        SCOPED_TRACE(comLogo);
        // The logo is written in both rounds, empty in the first, so neither depends on a setting
        // left from elsewhere.
        dacte.Logo = comLogo ? png : QString();
        cte::TCTe& c = CTeEmMemoria(componente, 57, 47);
        c.Emit.xNome = "TRANSPORTES TESTE LTDA", c.Emit.CNPJCPF = "11222333000181";
        dacte.ImprimirDACTEPDF(&c);
        esquerda[comLogo] = EsquerdaDaPalavra(dacte.ArquivoPDF(), "CNPJ:");
        // Guards the comparison at the end: had the word been missing in both rounds, the two -1
        // would be equal and the test would pass for nothing.
        ASSERT_GT(esquerda[comLogo], 0);
    }
    dacte.Logo.clear();
    dacte.TamanhoPapel = tpA4;
    // Half a point, under 0.2 mm, leaves room for rounding and nothing more.
    EXPECT_NEAR(esquerda[0], esquerda[1], 0.5);
}

// The half sheet's emitter block carries the portrait's fields (the address's complement too), and
// gives way to the expanded logo whether or not a picture loads, as the portrait does.
TEST_F(DacteTest, MeiaFolhaEmitenteComComplementoECedeAoLogoExpandido)
{
    dacte.setPathPDF(pasta.filePath("pdf"));
    dacte.TamanhoPapel = tpA5;
    for (const bool expande : {false, true}) {
        SCOPED_TRACE(expande);
        // No logo is set in this test, so the emitter's texts must give way to the option itself
        // and not to a picture that was loaded.
        dacte.ExpandeLogoMarca = expande;
        cte::TCTe& c = CTeEmMemoria(componente, 57, 48);
        c.Emit.xNome = "TRANSPORTES TESTE LTDA";
        // Street, number, complement and district are expected on one line, "RUA DAS FLORES, 12 -
        // GALPAO 3 - CENTRO".
        c.Emit.enderEmit.xLgr = "RUA DAS FLORES", c.Emit.enderEmit.nro = "12";
        c.Emit.enderEmit.xCpl = "GALPAO 3", c.Emit.enderEmit.xBairro = "CENTRO";
        dacte.ImprimirDACTEPDF(&c);
        const QString texto = TextoCorridoDoPdf(dacte.ArquivoPDF());
        if (expande) {
            ConfereTrechos(texto, {}, {"TRANSPORTES TESTE LTDA", "RUA DAS FLORES", "GALPAO 3"});
        } else {
            ConfereTrechos(texto, {"TRANSPORTES TESTE LTDA", "RUA DAS FLORES, 12 - GALPAO 3 - CENTRO"}, {});
        }
    }
    dacte.ExpandeLogoMarca = false;
    dacte.TamanhoPapel = tpA4;
}

// A bill of lading among the previous documents has no caption: it is not listed, yet keeps its
// place in the rows of two, so the document after it goes to the right-hand column.
TEST_F(DacteTest, ConhecimentoDeEmbarqueNaoListadoGuardaSeuLugar)
{
    dacte.setPathPDF(pasta.filePath("pdf"));
    cte::TCTe& c = CTeEmMemoria(componente, 57, 49);
    auto& id = c.infCTeNorm.docAnt.emiDocAnt.New().idDocAnt.New();
    // The unlisted document goes first, in the left-hand place. If it did not hold that place, the
    // CTRC after it would print on the left and the position check at the end would fail.
    for (auto [tipo, numero] : {std::pair{cte::daBL, "601"}, {cte::daCTRC, "602"}}) {
        auto& p = id.idDocAntPap.New();
        p.tpDoc = tipo, p.serie = "4", p.nDoc = numero;
    }
    dacte.ImprimirDACTEPDF(&c);
    const QString pdf = dacte.ArquivoPDF();
    ConfereTrechos(TextoCorridoDoPdf(pdf), {"CTRC", "4-602"}, {"4-601"});
    // The right-hand column begins past the middle of the A4 sheet (595 points wide).
    EXPECT_GT(EsquerdaDaPalavra(pdf, "CTRC"), 300);
}

} // namespace

namespace {

// The portrait's bands follow the layout's order down the first sheet: parties and cargo, dangerous
// goods, the values (components, totals, ICMS), the documents, the observations with the state's
// notice, new vehicles, the road bands, the reserved observations.
TEST_F(DacteTest, RetratoNaOrdemDasSuasBandas)
{
    cte::TCTe& c = CTeEmMemoria(componente, 57, 52);
    // The older layout, full load and a vehicle are needed together for the vehicles' band; the
    // layout 4 case of the modal test refuses that band.
    c.infCte.versao = 2;
    c.ide.modal = mdRodoviario;
    // Production with no reply gives the notice without its homologation ending, the text looked
    // for in the list of the order below.
    c.ide.tpAmb = taProducao;
    c.infCTeNorm.rodo.lota = cte::ltSim;
    c.infCTeNorm.rodo.veic.New().placa = "ABC1D23";
    c.infCTeNorm.infCarga.proPred = "MEDICAMENTOS";
    c.infCTeNorm.peri.New().nONU = "1234";
    c.vPrest.Comp.New().xNome = "FRETE PESO";
    c.infCTeNorm.veicNovos.New().chassi = "9BWZZZ377VT004251";
    auto& n = c.infCTeNorm.infDoc.infNF.New();
    n.serie = "1", n.nDoc = "777";
    c.Compl.xObs = "ENTREGAR NA DOCA 2";
    auto& o = c.Compl.ObsCont.New();
    o.xCampo = "PEDIDO", o.xTexto = "A-1";
    previas->relatorios.clear();
    dacte.ImprimirDACTE(&c);
    ASSERT_EQ(previas->relatorios.size(), 1u);
    // The top of the first item of each text on the first sheet.
    auto topo = [&](const QString& inicio) {
        // Items are searched by how their text begins, and the first match of the first sheet
        // counts. When there is none the result is -1, which the loop below refuses before
        // comparing.
        for (const report::PreparedItem& item : previas->relatorios[0].pages.at(0).items)
            if (item.text.startsWith(inicio))
                return item.rect.top();
        return -1.0;
    };
    // Each text begins a band and stands for its place. Every one of these bands needs the data
    // filled in above, so adding a band to the list means filling its data as well.
    const QStringList ordem{"PRODUTO PREDOMINANTE",
                            "INFORMAÇÕES SOBRE OS PRODUTOS PERIGOSOS",
                            "COMPONENTES DO VALOR DA PRESTAÇÃO DE SERVIÇO",
                            "VALOR TOTAL DO SERVIÇO",
                            "SITUAÇÃO TRIBUTÁRIA",
                            "DOCUMENTOS ORIGINÁRIOS",
                            "OBSERVAÇÕES",
                            "CT-e NÃO ENVIADO, SEM VALOR FISCAL",
                            "INFORMAÇÕES SOBRE OS VEÍCULOS NOVOS TRANSPORTADOS",
                            "DADOS ESPECÍFICOS DO MODAL RODOVIÁRIO",
                            "IDENTIFICAÇÃO DO CONJ. TRANSPORTADOR",
                            "USO EXCLUSIVO DO EMISSOR DO CT-E"};
    double anterior = -1;
    for (const QString& texto : ordem) {
        SCOPED_TRACE(texto.toStdString());
        const double y = topo(texto);
        ASSERT_GE(y, 0);
        // Strictly greater: two of these texts starting at the same height would fail, not just
        // two in the wrong order.
        EXPECT_GT(y, anterior);
        anterior = y;
    }
}

} // namespace
