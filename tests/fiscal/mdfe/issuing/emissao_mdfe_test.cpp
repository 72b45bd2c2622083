// The manifest register against the private MariaDB and the MDF-e authority stand-in: issuing,
// refusals, rejection, closing, cancelling, duplicates, the open-manifest list, deletion, the
// filter, two workstations numbering at once, and the DAMDFE and event PDFs read back.

#include "emissao_mdfe_fixture.h"
#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/mdfe/mdfe_exception.h"
#include "platform/zip/zip_archive.h"
#include "support/unidade_pendente.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QThread>
#include <set>
#include <thread>
#include <utility>

namespace {

TEST_F(EmissaoMDFeTest, EmiteComNumeroDoContadorGuardaAutorizadoERecusaReenvio)
{
    const QString recno = novoManifesto();
    const RespostaMDFe r = emissao->Enviar(recno, false);
    ASSERT_TRUE(r.ok) << r.texto.toStdString();
    EXPECT_EQ(campo(recno, "autorizacao"), "Autorizado");
    EXPECT_EQ(campo(recno, "ambiente"), "Homologação");
    const QString chave = campo(recno, "chv_mdfe");
    EXPECT_EQ(chave.size(), 44);
    EXPECT_EQ(campo(recno, "serie"), "1"); // the company has no MDF-e series
    EXPECT_FALSE(campo(recno, "nf").isEmpty());
    EXPECT_TRUE(QFile::exists(QDir(pasta.path()).filePath("nfe/" + chave)));
    const QString xml = campo(recno, "xmlautorizado");
    EXPECT_TRUE(xml.contains("<nProt>"));
    // Layout 3.00 keeps the row's RNTRC, CIOT and toll voucher inside infANTT.
    EXPECT_TRUE(xml.contains("<infANTT><RNTRC>12345678</RNTRC><infCIOT><CIOT>123456789012</CIOT>"))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains("<nCompra>998877</nCompra>"));
    // Own seals newest first; the accountant's CNPJ (not the CPF) before the downloader.
    EXPECT_LT(xml.indexOf("<nLacre>L-2</nLacre>"), xml.indexOf("<nLacre>L-1</nLacre>"));
    EXPECT_LT(xml.indexOf("11444777000161"), xml.indexOf("01027058000191"));
    EXPECT_FALSE(xml.contains("98765432100"));
    EXPECT_TRUE(xml.contains("<qNFe>2</qNFe>"));
    EXPECT_TRUE(xml.contains("<idUnidTransp>ABC1D23</idUnidTransp>"));
    const size_t pedidos = autoridade->Requisicoes().size();
    for (const char* estado : {"Autorizado", "Encerrado", "Cancelado"}) {
        db->exec(QString("update danfemdfe set autorizacao='%1' where recno=%2").arg(estado, recno));
        const RespostaMDFe de_novo = emissao->Enviar(recno, false);
        EXPECT_FALSE(de_novo.ok);
        EXPECT_TRUE(de_novo.texto.contains(estado)) << de_novo.texto.toStdString();
    }
    EXPECT_EQ(autoridade->Requisicoes().size(), pedidos);
    for (const auto& q : autoridade->Requisicoes())
        EXPECT_TRUE(q.esquemaValido) << q.erros.join('\n').toStdString();
}

// An accountant, a downloader and a toll voucher's supplier and payer with an alphanumeric CNPJ
// (one typed in lower case) keep its letters in a manifest the authority's stand-in checks
// against the schema.
// The cargo's value and weight keep six whole digits: one that does not fit, or a text that is no
// number, is refused naming its field, and nothing is written (the server would have stored its
// largest value, 999.999,9999, in the place of the value typed).
TEST_F(EmissaoMDFeTest, ValorOuPesoDaCargaQueNaoCabeERecusado)
{
    struct Caso
    {
        const char* valor;
        const char* peso;
        const char* mensagem; // empty: saved
    } casos[] = {
        {"999.999,99", "1250,125", ""},
        {"1.000.000,00", "1250,125",
         ", o valor [1.000.000,00] de Valor total da mercadoria/carga transportada passa do maior que o "
         "registro guarda (999999), verifique!"},
        {"15230,50", "2000000",
         ", o valor [2000000] de Peso bruto total da carga / mercadoria tranportada passa do maior que o "
         "registro guarda (999999), verifique!"},
        {"15230,5x", "1250,125",
         ", o valor [15230,5x] de Valor total da mercadoria/carga transportada não é um número, verifique!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor);
        const int antes = count("select count(*) from danfemdfe");
        ManifestoTela m;
        m.empresa = "LOJA";
        m.idVeiculo = "7";
        m.emissao = "04/05/2026 10:30";
        m.valorTotalCarga = c.valor;
        m.pesoTotalCarga = c.peso;
        const QString esperado = *c.mensagem ? NomeUsuario + QString::fromUtf8(c.mensagem) : QString();
        EXPECT_EQ(emissao->GravarManifesto(m), esperado);
        EXPECT_EQ(count("select count(*) from danfemdfe"), antes + (*c.mensagem ? 0 : 1));
    }
    EXPECT_EQ(value("select round(max(valortotalcarga),2) from danfemdfe"), "999999.99");
}

TEST_F(EmissaoMDFeTest, CnpjAlfanumericoDasPartesLevaAsLetras)
{
    db->exec("update empresa set SpedContadorCnpj='ZZ.ZZZ.ZZZ/0001-91'");
    const QString recno = novoManifesto();
    db->exec("update autorizadownload set cpf_cnpj='12.abc.345/01de-35'");
    db->exec("update valepedagio set "
             "cnpjfornecvale='A1.B2C.3D4/0001-93',cnpjresponsavelpagto='12.ABC.345/01DE-35'");
    const RespostaMDFe r = emissao->Enviar(recno, false);
    ASSERT_TRUE(r.ok) << r.texto.toStdString();
    const QString xml = campo(recno, "xmlautorizado");
    for (const char* trecho :
         {"<autXML><CNPJ>ZZZZZZZZ000191</CNPJ></autXML>", "<autXML><CNPJ>12ABC34501DE35</CNPJ></autXML>",
          "<CNPJForn>A1B2C3D4000193</CNPJForn>", "<CNPJPg>12ABC34501DE35</CNPJPg>"})
        EXPECT_TRUE(xml.contains(QString::fromUtf8(trecho))) << trecho << "\n" << xml.toStdString();
    ASSERT_FALSE(autoridade->Requisicoes().empty());
    for (const auto& q : autoridade->Requisicoes())
        EXPECT_TRUE(q.esquemaValido) << q.erros.join('\n').toStdString();
}

// The key's numeric code is drawn at random, never the number; the send again keeps the number
// and the key the authority saw.
TEST_F(EmissaoMDFeTest, RecusaDeixaPendenteEReenvioUsaOMesmoNumeroEAMesmaChave)
{
    const QString recno = novoManifesto();
    autoridade->Roteirizar({{"MDFe", QJsonObject{{"rejeitar", 611}}}});
    const RespostaMDFe r = emissao->Enviar(recno, false);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.texto.contains("611") || r.texto.contains("nao encerrado")) << r.texto.toStdString();
    EXPECT_EQ(campo(recno, "autorizacao"), "Pendente");
    const QString nf = campo(recno, "nf");
    const QString chave = campo(recno, "chv_mdfe");
    ASSERT_EQ(chave.size(), 44);
    const int codigo = chave.mid(35, 8).toInt();
    EXPECT_TRUE(ValidarCodigoDFe(codigo, nf.toInt())) << chave.toStdString();
    EXPECT_NE(codigo, nf.toInt());
    autoridade->Roteirizar({});
    EXPECT_TRUE(emissao->Enviar(recno, false).ok);
    EXPECT_EQ(campo(recno, "nf"), nf);
    EXPECT_EQ(campo(recno, "chv_mdfe"), chave);
    EXPECT_TRUE(campo(recno, "xmlautorizado").contains("<cMDF>" + chave.mid(35, 8) + "</cMDF>"));
    EXPECT_EQ(campo(recno, "autorizacao"), "Autorizado");
}

TEST(CodigoNumericoMDFe, ChaveGuardadaDaSerieEDoNumeroDaLinha)
{
    const QString chave = "35260511222333000181580010000000421873645290"; // series 1, number 42
    struct Caso
    {
        QString chave;
        int serie, numero, codigo;
    };
    const Caso casos[] = {
        {chave, 1, 42, 87364529},
        {"MDFe" + chave, 1, 42, 87364529}, // the Id's form
        {chave, 1, 43, 0},                 // numbered again: a new code
        {chave, 2, 42, 0},
        {QString(chave).replace(20, 2, "57"), 1, 42, 0}, // another model's key
        {chave.left(43), 1, 42, 0},
        {"", 1, 42, 0},
        // An issuer with an alphanumeric CNPJ: the letters are part of the key.
        {"MDFe35260512ABC34501DE35580010000000421873645290", 1, 42, 87364529},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(CodigoNumericoMDFe(c.chave, c.serie, c.numero), c.codigo) << c.chave.toStdString();
}

// A log handler that takes the component's failures makes the send answer false instead of
// raising: the refused manifest is still pending, never recorded as authorised.
TEST_F(EmissaoMDFeTest, EnvioQueRespondeFalsoPeloTratadorDoLogFicaPendente)
{
    const QString recno = novoManifesto();
    QStringList registrados;
    componente.OnGerarLog = [&](const QString& linha, bool& tratado) {
        registrados << linha;
        tratado = linha.startsWith("ERRO: ");
    };
    autoridade->Roteirizar({{"MDFe", QJsonObject{{"rejeitar", 611}}}});
    const RespostaMDFe r = emissao->Enviar(recno, false);
    componente.OnGerarLog = nullptr;
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.texto.contains("611") || r.texto.contains("nao encerrado")) << r.texto.toStdString();
    EXPECT_EQ(campo(recno, "autorizacao"), "Pendente") << registrados.join('\n').toStdString();
    EXPECT_EQ(campo(recno, "coalesce(xmlautorizado,'')"), "");
}

// Two workstations sending the same new manifest: the other one's authorisation is recorded
// while this one's send is on its way, and SEFAZ refuses this one's. The row keeps "Autorizado".
TEST_F(EmissaoMDFeTest, EnvioRecusadoNaoMarcaPendenteOQueOutraEstacaoAutorizou)
{
    const QString recno = novoManifesto();
    autoridade->Roteirizar({{"MDFe", QJsonObject{{"rejeitar", 611}}}});
    auto outra = db->connect();
    bool gravada = false;
    // The component's first step after the row was read for the send.
    componente.OnStatusChange = [&] {
        if (!std::exchange(gravada, true))
            outra->execute("update danfemdfe set autorizacao='Autorizado' where recno=" + recno);
    };
    const RespostaMDFe r = emissao->Enviar(recno, false);
    componente.OnStatusChange = nullptr;
    ASSERT_TRUE(gravada);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(campo(recno, "autorizacao"), "Autorizado");
}

// SEFAZ authorises, then the copy of the XML cannot be written (a folder holds its name): the row
// is "Autorizado" with its XML all the same, the failure is given back, and the manifest is never
// sent again.
TEST_F(EmissaoMDFeTest, AutorizadoGuardaALinhaMesmoSemGravarOArquivo)
{
    const QString recno = novoManifesto();
    QString bloqueio;
    componente.OnStatusChange = [&] {
        if (bloqueio.isEmpty()) {
            bloqueio = QDir(pasta.path()).filePath("nfe/" + componente.Manifestos.Items(0).NumID());
            QDir().mkpath(bloqueio);
        }
    };
    const RespostaMDFe r = emissao->Enviar(recno, false);
    componente.OnStatusChange = nullptr;
    ASSERT_FALSE(bloqueio.isEmpty());
    EXPECT_TRUE(r.ok) << r.texto.toStdString();
    EXPECT_FALSE(r.erroArquivo.isEmpty());
    EXPECT_EQ(campo(recno, "autorizacao"), "Autorizado");
    EXPECT_TRUE(campo(recno, "xmlautorizado").contains("<nProt>"));
    const size_t pedidos = autoridade->Requisicoes().size();
    EXPECT_FALSE(emissao->Enviar(recno, false).ok);
    EXPECT_EQ(autoridade->Requisicoes().size(), pedidos);
}

// An event the authority refuses, its failure taken by the component's log handler (the send
// answers false instead of raising): the closing or cancelling is not recorded.
// A town's name that several states share: each place takes the code of the town in its own
// state, wherever that town stands in the table of towns; a place without its state, the town of
// that name. The closing's state and municipality follow the unloading town's code.
TEST_F(EmissaoMDFeTest, MunicipioDeNomeRepetidoTomaOCodigoDoEstadoDoLocal)
{
    db->exec(
        "insert into cidade (cidade,cidadecodigo) values ('BOM JESUS','2201903'),('BOM JESUS','4302303'),"
        "('ITAPEVA','3522406')");
    const QString recno = novoManifesto();
    const QString id = campo(recno, "id_mdfe");
    db->exec("update danfemdfe set uf='PI',ufdescarregamento='RS' where recno=" + recno);
    db->exec(
        "update localcargadescarga set cidade='BOM JESUS',uf='PI' where cargadescarga='C' and id_tabela=" +
        id);
    db->exec("insert into localcargadescarga (id_tabela,tipo,cargadescarga,cidade,uf) values (" + id +
             ",'MDFe','C','ITAPEVA','')");
    db->exec(
        "update localcargadescarga set cidade='BOM JESUS',uf='RS' where cargadescarga='D' and id_tabela=" +
        id);
    ASSERT_TRUE(emissao->Enviar(recno, false).ok);
    const QString xml = campo(recno, "xmlautorizado");
    struct Caso
    {
        const char* local;
        const char* trecho;
    };
    const Caso casos[] = {
        {"loading town of the state listed first",
         "<infMunCarrega><cMunCarrega>2201903</cMunCarrega><xMunCarrega>BOM "
         "JESUS</xMunCarrega></infMunCarrega>"},
        {"loading town without its state", "<infMunCarrega><cMunCarrega>3522406</"
                                           "cMunCarrega><xMunCarrega>ITAPEVA</xMunCarrega></infMunCarrega>"},
        {"unloading town of the state listed second",
         "<infMunDescarga><cMunDescarga>4302303</cMunDescarga><xMunDescarga>BOM JESUS</xMunDescarga>"},
    };
    for (const Caso& c : casos)
        EXPECT_TRUE(xml.contains(QString::fromUtf8(c.trecho))) << c.local << "\n" << xml.toStdString();
    ASSERT_TRUE(emissao->Encerrar(recno).ok);
    ASSERT_EQ(componente.EventoMDFe.Evento.Count(), 1);
    const mdfe::TDetEvento& encerramento = componente.EventoMDFe.Evento[0].InfEvento.detEvento;
    EXPECT_EQ(encerramento.cUF, 43);
    EXPECT_EQ(encerramento.cMun, 4302303);
}

TEST_F(EmissaoMDFeTest, EventoRecusadoQueRespondeFalsoNaoMudaOEstado)
{
    const QString recno = novoManifesto();
    ASSERT_TRUE(emissao->Enviar(recno, false).ok);
    const QString chave = campo(recno, "chv_mdfe");
    const std::pair<const char*, std::function<RespostaMDFe()>> casos[] = {
        {"encerramento", [&] { return emissao->Encerrar(recno); }},
        {"cancelamento", [&] { return emissao->Cancelar(recno, "Carga nao embarcada no veiculo"); }},
        // This one's failure goes to the screen's handler: it raises.
        {"encerramento sem XML",
         [&] {
             RespostaMDFe r;
             try {
                 r = emissao->EncerrarNaoEncerrado({chave, "935260000000001"}, "MG", "3106200");
             } catch (const std::exception& e) {
                 r.texto = QString::fromUtf8(e.what());
             }
             return r;
         }},
    };
    componente.OnGerarLog = [](const QString& linha, bool& tratado) { tratado = linha.startsWith("ERRO: "); };
    autoridade->Roteirizar({{"eventoMDFe", QJsonObject{{"rejeitar", 609}}}});
    for (const auto& [nome, operacao] : casos) {
        const RespostaMDFe r = operacao();
        EXPECT_FALSE(r.ok) << nome;
        EXPECT_FALSE(r.imprimirEvento) << nome;
        EXPECT_TRUE(r.texto.contains("609") || r.texto.contains("encerrado ou cancelado"))
            << nome << ": " << r.texto.toStdString();
        EXPECT_EQ(campo(recno, "autorizacao"), "Autorizado") << nome;
        EXPECT_EQ(campo(recno, "coalesce(xmlcancelado,'')"), "") << nome;
    }
    componente.OnGerarLog = nullptr;
}

TEST_F(EmissaoMDFeTest, EncerraCancelaEDuplicidadesMarcamOEstado)
{
    const QString a = novoManifesto(), b = novoManifesto();
    ASSERT_TRUE(emissao->Enviar(a, false).ok);
    ASSERT_TRUE(emissao->Enviar(b, false).ok);
    const RespostaMDFe enc = emissao->Encerrar(a);
    EXPECT_TRUE(enc.ok) << enc.texto.toStdString();
    EXPECT_TRUE(enc.imprimirEvento);
    EXPECT_EQ(campo(a, "autorizacao"), "Encerrado");
    // The event printout of the closing, read back.
    damdfe.setPathPDF(pasta.filePath("pdf"));
    damdfe.ImprimirEVENTOPDF();
    const QString evento = TextoCorridoDoPdf(damdfe.ArquivoPDF());
    EXPECT_TRUE(evento.contains("ENCERRAMENTO")) << evento.toStdString();
    EXPECT_TRUE(evento.contains("Protocolo do MDFe Encerrado"));
    EXPECT_TRUE(evento.contains("AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"));
    // The manifest's number grouped by three, as on the DAMDFE.
    const QString numero =
        FormatarNumeroDocumentoFiscal(QString::number(componente.Manifestos.Items(0).MDFe.ide.nMDF));
    EXPECT_TRUE(evento.contains("NÚMERO: " + numero)) << evento.toStdString();
    EXPECT_TRUE(evento.contains("DESCRIÇÃO DO EVENTO: ENCERRAMENTO")) << evento.toStdString();
    // The manifest's key also as a barcode under its data.
    const QString chave = componente.Manifestos.Items(0).MDFe.infMDFe.Id.mid(4);
    const QStringList codigosEvento = CodigosDoPdf(damdfe.ArquivoPDF());
    EXPECT_TRUE(codigosEvento.contains("CODE-128:" + chave)) << codigosEvento.join(',').toStdString();
    // Into a stream: added after what it holds, with the manifest of the event's key.
    {
        QBuffer fluxo;
        fluxo.open(QIODevice::ReadWrite);
        fluxo.write("anterior");
        damdfe.ImprimirEVENTOPDF(&fluxo, &componente.Manifestos.Items(0).MDFe);
        ASSERT_TRUE(fluxo.data().startsWith("anterior%PDF")) << fluxo.data().left(20).toStdString();
        QFile arquivo(pasta.filePath("evento_fluxo.pdf"));
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(fluxo.data().mid(8));
        arquivo.close();
        const QString doFluxo = TextoCorridoDoPdf(arquivo.fileName());
        EXPECT_TRUE(doFluxo.contains("Protocolo do MDFe Encerrado")) << doFluxo.toStdString();
        EXPECT_TRUE(doFluxo.contains("NÚMERO: " + numero)) << doFluxo.toStdString();
        try {
            damdfe.ImprimirEVENTOPDF(static_cast<QIODevice*>(nullptr));
            ADD_FAILURE() << "no stream accepted";
        } catch (const EZEDiMDFeException& e) {
            EXPECT_EQ(e.Mensagem(), "AStream precisa estar definido");
        }
    }
    // The closing date in the system's short form.
    ASSERT_EQ(componente.EventoMDFe.Evento.Count(), 1);
    const QDate encerramento = componente.EventoMDFe.Evento[0].InfEvento.detEvento.dtEnc.date();
    ASSERT_TRUE(encerramento.isValid());
    EXPECT_TRUE(evento.contains("Data do Encerramento : " + encerramento.toString("dd/MM/yy") + " "))
        << evento.toStdString();

    db->exec("update danfemdfe set autorizacao='Autorizado' where recno=" + a);
    const RespostaMDFe dup = emissao->Encerrar(a);
    EXPECT_FALSE(dup.ok);
    EXPECT_TRUE(dup.texto.startsWith("Documento já foi encerrado: ")) << dup.texto.toStdString();
    EXPECT_EQ(campo(a, "autorizacao"), "Encerrado");

    const RespostaMDFe canc = emissao->Cancelar(b, "Carga nao embarcada no veiculo");
    EXPECT_TRUE(canc.ok) << canc.texto.toStdString();
    EXPECT_EQ(canc.titulo, "Sucesso");
    EXPECT_EQ(campo(b, "autorizacao"), "Cancelado");
    EXPECT_FALSE(campo(b, "xmlcancelado").isEmpty());
    db->exec("update danfemdfe set autorizacao='Autorizado' where recno=" + b);
    EXPECT_TRUE(emissao->Cancelar(b, "Carga nao embarcada no veiculo")
                    .texto.startsWith("Documento já foi cancelado"));
    EXPECT_EQ(campo(b, "autorizacao"), "Cancelado");
}

TEST_F(EmissaoMDFeTest, ConsultaDeNaoEncerradosEncerraCadaUmEAConsultaDoProtocoloGuardaOEstado)
{
    const QString a = novoManifesto(), b = novoManifesto();
    ASSERT_TRUE(emissao->Enviar(a, false).ok);
    ASSERT_TRUE(emissao->Enviar(b, false).ok);
    QString cabecalho;
    const auto abertos = emissao->ConsultarNaoEncerrados(cabecalho);
    ASSERT_EQ(abertos.size(), 2u);
    EXPECT_TRUE(cabecalho.contains("Status Código: 111")) << cabecalho.toStdString();
    for (const auto& m : abertos)
        EXPECT_TRUE(emissao->EncerrarNaoEncerrado(m, "mg", "3106200").ok);
    EXPECT_EQ(campo(a, "autorizacao"), "Encerrado");
    EXPECT_EQ(campo(b, "autorizacao"), "Encerrado");
    EXPECT_TRUE(emissao->ConsultarNaoEncerrados(cabecalho).empty());
    db->exec("update danfemdfe set autorizacao='' where recno=" + a);
    const RespostaMDFe c = emissao->Consultar(a);
    EXPECT_TRUE(c.texto.contains("Status Código: 132")) << c.texto.toStdString();
    EXPECT_EQ(campo(a, "autorizacao"), "Encerrado");
}

// The authority authorises the manifest and its answer is lost: the row stays pending, a second
// sending is a duplicate. The protocol query then gives the row its state and the authorised XML
// (the signed build with the authority's protocol), so the manifest prints as authorised and is
// closed from the register; a row already holding its authorised XML keeps it as it is.
TEST_F(EmissaoMDFeTest, ConsultaDeAutorizadoSemRespostaGuardaOXmlAutorizado)
{
    const QString recno = novoManifesto(), outro = novoManifesto();
    ASSERT_TRUE(emissao->Enviar(outro, false).ok);
    const QString autorizadoOutro = campo(outro, "xmlautorizado");
    autoridade->Roteirizar({{"MDFe", QJsonObject{{"perder", true}}}});
    EXPECT_FALSE(emissao->Enviar(recno, false).ok);
    autoridade->Roteirizar({});
    EXPECT_FALSE(emissao->Enviar(recno, false).ok); // 204: the authority holds it
    ASSERT_EQ(campo(recno, "autorizacao"), "Pendente");
    ASSERT_EQ(campo(recno, "xmlautorizado"), "");
    struct Caso
    {
        QString recno;
        QString autorizado; // empty: the query's proc
    };
    for (const Caso& caso : {Caso{recno, {}}, Caso{outro, autorizadoOutro}}) {
        const RespostaMDFe c = emissao->Consultar(caso.recno);
        EXPECT_TRUE(c.texto.contains("Status Código: 100")) << c.texto.toStdString();
        EXPECT_EQ(campo(caso.recno, "autorizacao"), "Autorizado");
        const QString xml = campo(caso.recno, "xmlautorizado");
        if (caso.autorizado.isEmpty()) {
            EXPECT_TRUE(xml.contains("<mdfeProc")) << xml.toStdString();
            EXPECT_TRUE(xml.contains("<nProt>")) << xml.toStdString();
            EXPECT_TRUE(xml.contains("<chMDFe>" + campo(caso.recno, "chv_mdfe") + "</chMDFe>"));
        } else {
            EXPECT_EQ(xml, caso.autorizado);
        }
    }
    ASSERT_TRUE(emissao->CarregarParaImpressao(recno));
    EXPECT_EQ(componente.Manifestos.Items(0).MDFe.procMDFe.cStat, 100);
    const RespostaMDFe enc = emissao->Encerrar(recno);
    EXPECT_TRUE(enc.ok) << enc.texto.toStdString();
    EXPECT_EQ(campo(recno, "autorizacao"), "Encerrado");
}

// Another workstation closes the manifest while this one's query is at SEFAZ (its unit still
// open when the answer is to be written): the answer "authorised" does not reopen it.
TEST_F(EmissaoMDFeTest, ConsultaNaoSobrepoeEncerramentoDeOutraEstacao)
{
    const QString recno = novoManifesto();
    ASSERT_TRUE(emissao->Enviar(recno, false).ok);
    RespostaMDFe r;
    {
        UnidadePendente outra(*db, {"update danfemdfe set autorizacao='Encerrado' where recno=" + recno});
        r = emissao->Consultar(recno);
        EXPECT_EQ(outra.terminar(), "");
    }
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.texto.contains("Status Código: 100")) << r.texto.toStdString();
    EXPECT_TRUE(r.texto.contains("alterado em outra estação durante a consulta e está Encerrado"))
        << r.texto.toStdString();
    EXPECT_EQ(campo(recno, "autorizacao"), "Encerrado");
}

TEST_F(EmissaoMDFeTest, DamdfeLidoDoPdfComQRCodeEMarcaDeEncerrado)
{
    const QString recno = novoManifesto();
    ASSERT_TRUE(emissao->Enviar(recno, false).ok);
    damdfe.setPathPDF(pasta.filePath("pdf"));
    struct Caso
    {
        const char* estado;
        const char* aviso;
    };
    for (const Caso& c : {Caso{"Autorizado", ""}, Caso{"Encerrado", "MDF-e ENCERRADO"},
                          Caso{"Cancelado", "MDF-e CANCELADO"}}) {
        db->exec(QString("update danfemdfe set autorizacao='%1' where recno=%2").arg(c.estado, recno));
        ASSERT_TRUE(emissao->CarregarParaImpressao(recno));
        damdfe.ImprimirDAMDFePDF();
        const QString texto = TextoCorridoDoPdf(damdfe.ArquivoPDF());
        EXPECT_TRUE(texto.contains("DAMDFE")) << texto.toStdString();
        EXPECT_TRUE(texto.contains("MODAL RODOVIÁRIO DE CARGA"));
        EXPECT_TRUE(texto.contains("ABC-1D23 - SP"));
        EXPECT_TRUE(texto.contains("AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"));
        EXPECT_EQ(texto.contains("MDF-e ENCERRADO"), QString(c.aviso) == "MDF-e ENCERRADO") << c.estado;
        EXPECT_EQ(texto.contains("MDF-e CANCELADO"), QString(c.aviso) == "MDF-e CANCELADO") << c.estado;
    }
    // The number in three groups of three digits, in the strip and in the file's title; the
    // sheet counted by the report.
    const QString numero =
        FormatarNumeroDocumentoFiscal(QString::number(componente.Manifestos.Items(0).MDFe.ide.nMDF));
    ASSERT_EQ(numero.size(), 11);
    const QString texto = TextoCorridoDoPdf(damdfe.ArquivoPDF());
    EXPECT_TRUE(texto.contains(" " + numero + " ")) << numero.toStdString() << "\n" << texto.toStdString();
    EXPECT_TRUE(texto.contains("1/1")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("[PAGE")) << texto.toStdString();
    EXPECT_TRUE(InfoDoPdf(damdfe.ArquivoPDF()).contains("DAMDFe - MDFe nº " + numero))
        << InfoDoPdf(damdfe.ArquivoPDF()).toStdString();
    const QStringList codigos = CodigosDoPdf(damdfe.ArquivoPDF());
    const QString qr = componente.Manifestos.Items(0).MDFe.infMDFeSupl.qrCodMDFe;
    EXPECT_TRUE(codigos.contains("QR-Code:" + qr)) << codigos.join('\n').toStdString();

    // A manifest read from elsewhere whose Id holds a path: the file stays in the PDF folder,
    // named by the Id's digits.
    mdfe::TMDFe desviado = componente.Manifestos.Items(0).MDFe;
    const QString digitos = desviado.infMDFe.Id.right(36);
    desviado.infMDFe.Id = "MDFe../fora/" + digitos;
    damdfe.ImprimirDAMDFePDF(&desviado);
    EXPECT_EQ(damdfe.ArquivoPDF(), pasta.filePath("pdf") + "/" + digitos + "-mdfe.pdf");
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath("fora")));
}

namespace {

// The resolution of the first picture a PDF embeds (the logo): the larger it is drawn, the lower.
double ResolucaoDoLogo(const QString& pdf)
{
    QProcess p;
    p.start("pdfimages", {"-list", pdf});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return 0;
    // page num type width height color comp bpc enc interp object ID x-ppi ...
    const QStringList linhas = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    return linhas.value(2).split(' ', Qt::SkipEmptyParts).value(12).toDouble();
}

} // namespace

// The expanded logo fills the emitter's box in place of the emitter's texts.
// A row never sent prints from its tables: the build writes its key and signed XML into the row
// and nothing goes to the authority; a sent row prints its authorised XML as stored.
// The notes keep their text whatever line-break marker the settings give: "|" breaks the line,
// an empty marker breaks nothing (it put every letter on a line of its own).
TEST_F(EmissaoMDFeTest, ObservacaoDoDamdfeComOuSemMarcaDeQuebra)
{
    const QString recno = novoManifesto();
    ASSERT_TRUE(emissao->Enviar(recno, false).ok);
    ASSERT_TRUE(emissao->CarregarParaImpressao(recno));
    damdfe.setPathPDF(pasta.filePath("pdf"));
    componente.Manifestos.Items(0).MDFe.infAdic.infCpl = QStringLiteral("CARGA FRAGIL|EMPILHAR 3");
    for (const char* marca : {"|", ""}) {
        SCOPED_TRACE(marca);
        componente.Configuracoes().WebServices().QuebradeLinha = QString::fromLatin1(marca);
        damdfe.ImprimirDAMDFePDF();
        const QString texto = TextoDoPdf(damdfe.ArquivoPDF());
        const QString esperado = *marca ? "CARGA FRAGIL\nEMPILHAR 3" : "CARGA FRAGIL|EMPILHAR 3";
        EXPECT_TRUE(texto.contains(esperado)) << texto.toStdString();
    }
}

TEST_F(EmissaoMDFeTest, ImpressaoDeLinhaNaoEnviadaMontaDasTabelas)
{
    const QString recno = novoManifesto();
    const size_t pedidos = autoridade->Requisicoes().size();
    ASSERT_TRUE(emissao->CarregarParaImpressao(recno));
    EXPECT_EQ(autoridade->Requisicoes().size(), pedidos);
    EXPECT_EQ(campo(recno, "chv_mdfe").size(), 44);
    EXPECT_TRUE(campo(recno, "xml").contains("<Signature"));
    EXPECT_EQ(campo(recno, "xmlautorizado"), "");
    EXPECT_EQ(componente.Manifestos.Items(0).MDFe.procMDFe.cStat, 0);
    ASSERT_TRUE(emissao->Enviar(recno, false).ok);
    const QString autorizado = campo(recno, "xmlautorizado");
    db->exec("update danfemdfe set xml='' where recno=" + recno);
    ASSERT_TRUE(emissao->CarregarParaImpressao(recno));
    EXPECT_EQ(campo(recno, "xml"), ""); // loaded, not built again
    EXPECT_EQ(componente.Manifestos.Items(0).MDFe.procMDFe.cStat, 100);
    EXPECT_EQ(componente.Manifestos.Items(0).NumID(), campo(recno, "chv_mdfe"));
    EXPECT_FALSE(autorizado.isEmpty());
}

TEST_F(EmissaoMDFeTest, LogoExpandidoOcupaACaixaDoEmitente)
{
    const QString recno = novoManifesto();
    ASSERT_TRUE(emissao->Enviar(recno, false).ok);
    ASSERT_TRUE(emissao->CarregarParaImpressao(recno));
    damdfe.setPathPDF(pasta.filePath("pdf"));
    QImage figura(200, 100, QImage::Format_RGB32);
    figura.fill(Qt::darkGray);
    const QString png = pasta.filePath("logo.png");
    ASSERT_TRUE(figura.save(png));
    damdfe.Logo = png;
    double ppi[2] = {};
    for (bool expande : {false, true}) {
        SCOPED_TRACE(expande);
        damdfe.ExpandeLogoMarca = expande;
        damdfe.ImprimirDAMDFePDF();
        ppi[expande] = ResolucaoDoLogo(damdfe.ArquivoPDF());
        EXPECT_EQ(TextoCorridoDoPdf(damdfe.ArquivoPDF()).contains("FARMACIA TESTE LTDA"), !expande);
    }
    damdfe.ExpandeLogoMarca = false;
    damdfe.Logo.clear();
    ASSERT_GT(ppi[0], 0);
    ASSERT_GT(ppi[1], 0);
    EXPECT_LT(ppi[1] * 2, ppi[0]) << ppi[0] << " " << ppi[1];
}

// A list of documents longer than a sheet runs on to the next; the notes, the notices and the
// printing stamp stay on the first sheet.
TEST_F(EmissaoMDFeTest, DocumentosEmVariasFolhasComObservacaoSoNaPrimeira)
{
    const QString recno = novoManifesto();
    ASSERT_TRUE(emissao->Enviar(recno, false).ok);
    ASSERT_TRUE(emissao->CarregarParaImpressao(recno));
    mdfe::TMDFe longo = componente.Manifestos.Items(0).MDFe;
    ASSERT_GT(longo.infDoc.infMunDescarga.Count(), 0);
    auto& notas = longo.infDoc.infMunDescarga[0].infNFe;
    const QString base = notas.Count() > 0 ? notas[0].chNFe : QString(44, '5');
    for (int i = 0; i < 300; ++i)
        notas.New().chNFe = base.left(34) + QString::number(i).rightJustified(10, '0');
    damdfe.setPathPDF(pasta.filePath("pdf"));
    damdfe.ImprimirDAMDFePDF(&longo);
    ASSERT_GT(PaginasDoPdf(damdfe.ArquivoPDF()), 1);
    const QString primeira = TextoCorridoDoPdf(damdfe.ArquivoPDF(), 1);
    const QString segunda = TextoCorridoDoPdf(damdfe.ArquivoPDF(), 2);
    EXPECT_TRUE(primeira.contains("DATA / HORA DA IMPRESSÃO")) << primeira.toStdString();
    EXPECT_TRUE(primeira.contains("AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"));
    EXPECT_FALSE(segunda.contains("DATA / HORA DA IMPRESSÃO")) << segunda.toStdString();
    EXPECT_FALSE(segunda.contains("Observação")) << segunda.toStdString();
    // The list goes on to its last document, and the sheets are counted.
    EXPECT_TRUE(segunda.contains("NF-e")) << segunda.toStdString();
    EXPECT_TRUE(
        TextoCorridoDoPdf(damdfe.ArquivoPDF()).contains(FormatarChaveAcesso(notas[notas.Count() - 1].chNFe)));
    EXPECT_TRUE(segunda.contains("2/" + QString::number(PaginasDoPdf(damdfe.ArquivoPDF()))))
        << segunda.toStdString();
    // Each sheet heads the list with its titles; the modal, key and road data only on the first.
    for (const char* titulo : {"Relação dos Documentos Fiscais Eletrônicos", "Série/Nro. Documento"}) {
        EXPECT_TRUE(segunda.contains(QString::fromUtf8(titulo))) << titulo << "\n" << segunda.toStdString();
    }
    EXPECT_FALSE(segunda.contains("MODAL RODOVIÁRIO DE CARGA")) << segunda.toStdString();
    EXPECT_FALSE(segunda.contains("Chave de acesso")) << segunda.toStdString();
}

namespace {

// The pixels of the PDF's first page, drawn at 72 dots to the inch, that are black or nearly.
int PixelsEscuros(const QString& pdf)
{
    const QString base = pdf + "-pagina";
    if (QProcess::execute("pdftoppm", {"-png", "-r", "72", "-f", "1", "-l", "1", "-singlefile", pdf, base}) !=
        0)
        return -1;
    const QImage imagem(base + ".png");
    int escuros = 0;
    for (int y = 0; y < imagem.height(); ++y)
        for (int x = 0; x < imagem.width(); ++x)
            if (qGray(imagem.pixel(x, y)) < 40)
                ++escuros;
    return escuros;
}

} // namespace

// A manifest issued in contingency and not yet authorised prints the 168-hour notice in its
// protocol box, light grey on black.
// With the PDF folder separated as the files are, the DAMDFE goes under the loaded manifest's
// emitter, model and emission month; with no manifest loaded the folder stays as given.
TEST_F(EmissaoMDFeTest, PastaDoPdfSeparadaPeloEmitenteEPelaEmissaoDoManifesto)
{
    const QString recno = novoManifesto();
    ASSERT_TRUE(emissao->Enviar(recno, false).ok);
    ASSERT_TRUE(emissao->CarregarParaImpressao(recno));
    auto& arquivos = componente.Configuracoes().Arquivos();
    const auto ordemAntes = arquivos.OrdenacaoPath;
    const bool emissaoAntes = arquivos.EmissaoPathMDFe, anoAntes = arquivos.SepararPorAno,
               mesAntes = arquivos.SepararPorMes();
    arquivos.OrdenacaoPath = {opCNPJ, opModelo, opData};
    arquivos.EmissaoPathMDFe = true;
    arquivos.SepararPorAno = false;
    arquivos.setSepararPorMes(true);
    const mdfe::TMDFe m = componente.Manifestos.Items(0).MDFe;
    const QString base = pasta.filePath("pdf");
    damdfe.setPathPDF(base);
    damdfe.UsaSeparadorPathPDF = true;
    damdfe.ImprimirDAMDFePDF();
    const QString esperado = base + "/" + SomenteNumeros(m.Emit.CNPJCPF) + "/MDFe/" +
                             m.ide.dhEmi.toString("yyyyMM") + "/" + m.infMDFe.Id.mid(4) + "-mdfe.pdf";
    EXPECT_EQ(damdfe.ArquivoPDF(), esperado);
    EXPECT_TRUE(QFileInfo::exists(esperado)) << esperado.toStdString();
    componente.Manifestos.Clear();
    damdfe.ImprimirDAMDFePDF(&m);
    EXPECT_EQ(damdfe.ArquivoPDF(), base + "/" + m.infMDFe.Id.mid(4) + "-mdfe.pdf");
    damdfe.UsaSeparadorPathPDF = false;
    arquivos.OrdenacaoPath = ordemAntes;
    arquivos.EmissaoPathMDFe = emissaoAntes;
    arquivos.SepararPorAno = anoAntes;
    arquivos.setSepararPorMes(mesAntes);
}

// The DAMDFEs of all the loaded manifests go to the printer as one job, each numbering its own
// sheets from 1.
TEST_F(EmissaoMDFeTest, DamdfesDosManifestosNumTrabalhoSoComFolhasDeCadaUm)
{
    if (qEnvironmentVariableIsEmpty("CUPS_SERVER") || qEnvironmentVariableIsEmpty("ZEFRA_TEST_CUPS_OUT"))
        GTEST_SKIP() << "no private print scheduler: run through tools/test";
    const QString cups = qEnvironmentVariable("CUPS_SERVER");
    const QString fila = "mdfe_Emissao_DoisManifestos";
    const QString saida = qEnvironmentVariable("ZEFRA_TEST_CUPS_OUT") + "/" + fila + ".prn";
    QFile::remove(saida);
    ASSERT_EQ(QProcess::execute("lpadmin", {"-h", cups, "-p", fila, "-v", "capture:" + saida, "-E"}), 0);
    const QString a = novoManifesto(), b = novoManifesto();
    ASSERT_TRUE(emissao->Enviar(a, false).ok);
    ASSERT_TRUE(emissao->Enviar(b, false).ok);
    ASSERT_TRUE(emissao->CarregarParaImpressao(a));
    const mdfe::TMDFe primeiro = componente.Manifestos.Items(0).MDFe;
    ASSERT_TRUE(emissao->CarregarParaImpressao(b));
    ASSERT_EQ(componente.Manifestos.Count(), 1u);
    componente.Manifestos.Add().MDFe = primeiro;
    damdfe.Impressora = fila;
    damdfe.ImprimirDAMDFe(nullptr);
    for (int i = 0; i < 1500 && !QFile::exists(saida); ++i)
        QThread::msleep(20);
    QProcess lpstat;
    lpstat.start("lpstat", {"-h", cups, "-W", "all", "-o", fila});
    lpstat.waitForFinished(30000);
    const QStringList trabalhos =
        QString::fromUtf8(lpstat.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    QFile f(saida);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    QProcess::execute("lpadmin", {"-h", cups, "-x", fila});
    EXPECT_EQ(trabalhos.size(), 1) << trabalhos.join('\n').toStdString();
    QFile copia(pasta.filePath("trabalho.pdf"));
    ASSERT_TRUE(copia.open(QIODevice::WriteOnly));
    copia.write(pdf);
    copia.close();
    ASSERT_EQ(PaginasDoPdf(copia.fileName()), 2);
    for (int p = 1; p <= 2; ++p) {
        const QString texto = TextoCorridoDoPdf(copia.fileName(), p);
        EXPECT_TRUE(texto.contains("DAMDFE")) << p;
        EXPECT_TRUE(texto.contains("1/1")) << p << "\n" << texto.toStdString();
    }
}

// A waterway manifest prints its vessel and its terminals, one line each, and no road data.
TEST_F(EmissaoMDFeTest, ManifestoAquaviarioMostraEmbarcacaoETerminaisSemRodoviario)
{
    const QString recno = novoManifesto();
    ASSERT_TRUE(emissao->Enviar(recno, false).ok);
    ASSERT_TRUE(emissao->CarregarParaImpressao(recno));
    damdfe.setPathPDF(pasta.filePath("pdf"));
    mdfe::TMDFe m = componente.Manifestos.Items(0).MDFe;
    m.ide.modal = mdfe::moAquaviario;
    m.aquav.cEmbar = "EMB0042";
    m.aquav.xEmbar = "BALSA RIO NEGRO";
    for (const auto& [c, x] :
         {std::pair{"TC01", "TERMINAL MANAUS"}, std::pair{"TC02", "TERMINAL ITACOATIARA"}}) {
        auto& t = m.aquav.infTermCarreg.New();
        t.cTermCarreg = c;
        t.xTermCarreg = x;
    }
    auto& d = m.aquav.infTermDescarreg.New();
    d.cTermDescarreg = "TD77";
    d.xTermDescarreg = "TERMINAL SANTAREM";
    damdfe.ImprimirDAMDFePDF(&m);
    const QString texto = TextoDoPdf(damdfe.ArquivoPDF());
    for (const char* esperado :
         {"MODAL AQUAVIÁRIO DE CARGA", "Código da Embarcação", "EMB0042", "Nome da Embarcação",
          "BALSA RIO NEGRO", "Nome do Terminal de Carregamento", "TERMINAL MANAUS", "TERMINAL ITACOATIARA",
          "Nome do Terminal de Descarregamento", "TD77", "TERMINAL SANTAREM"}) {
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    }
    // The loading terminals' codes one line each.
    EXPECT_TRUE(texto.contains("TC01") && texto.contains("TC02")) << texto.toStdString();
    for (const QString& linha : texto.split('\n')) {
        EXPECT_FALSE(linha.contains("TC01") && linha.contains("TC02")) << linha.toStdString();
    }
    EXPECT_FALSE(texto.contains("ABC-1D23")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("Vale Pedágio")) << texto.toStdString();
}

TEST_F(EmissaoMDFeTest, ContingenciaSemProtocoloEmCaixaPreta)
{
    const QString recno = novoManifesto();
    ASSERT_TRUE(emissao->Enviar(recno, false).ok);
    ASSERT_TRUE(emissao->CarregarParaImpressao(recno));
    damdfe.setPathPDF(pasta.filePath("pdf"));
    mdfe::TMDFe m = componente.Manifestos.Items(0).MDFe;
    damdfe.ImprimirDAMDFePDF(&m);
    const int normal = PixelsEscuros(damdfe.ArquivoPDF());
    m.ide.tpEmis = teContingencia;
    m.procMDFe.nProt.clear();
    damdfe.ImprimirDAMDFePDF(&m);
    const QString texto = TextoCorridoDoPdf(damdfe.ArquivoPDF());
    EXPECT_TRUE(
        texto.contains("EMISSÃO EM CONTINGÊNCIA. Obrigatória a autorização em 168 horas após esta Emissão (" +
                       m.ide.dhEmi.toString("dd/MM/yyyy hh:mm") + ")"))
        << texto.toStdString();
    const int contingencia = PixelsEscuros(damdfe.ArquivoPDF());
    ASSERT_GT(normal, 0);
    // A box the width of the page and a line high turns black.
    EXPECT_GT(contingencia, normal + 3000) << normal << " " << contingencia;
}

TEST_F(EmissaoMDFeTest, ExcluirLevaAsLinhasDeDetalheSoDoManifesto)
{
    const QString a = novoManifesto(), b = novoManifesto();
    const QString idB = campo(b, "id_mdfe");
    auto contagens = [&] {
        QStringList l;
        for (const char* t :
             {"localcargadescarga", "ufpercurso", "condutores", "relacaoreboque", "valepedagio",
              "notareferencia", "unidadetransportecarga", "lacres", "autorizadownload", "danfemdfe"})
            l << QString::number(count(QString("select count(*) from %1").arg(t)));
        return l.join(',');
    };
    emissao->ExcluirManifesto(a);
    // Only b's rows remain: its detail rows are half of what two manifests made.
    EXPECT_EQ(contagens(), "2,1,1,1,1,2,2,4,1,1");
    EXPECT_EQ(value("select id_mdfe from danfemdfe"), idB);
}

TEST_F(EmissaoMDFeTest, DuasEstacoesCriandoManifestosAoMesmoTempoRecebemIdsDiferentes)
{
    db->exec("insert into danfemdfe (id_mdfe,empresa) values (41,'LOJA')"); // numbered before the counter
    std::vector<qint64> ids[2];
    auto estacao = [&](int n) {
        auto conexao = db->connect();
        EmissaoMDFe e(componente, *conexao);
        for (int i = 0; i < 25; ++i)
            ids[n].push_back(e.ProximoIdMdfe());
    };
    std::thread t1(estacao, 0), t2(estacao, 1);
    t1.join();
    t2.join();
    std::set<qint64> todos(ids[0].begin(), ids[0].end());
    todos.insert(ids[1].begin(), ids[1].end());
    EXPECT_EQ(todos.size(), 50u);
    EXPECT_EQ(*todos.begin(), 42);
}

TEST(FiltroMDFe, ClausulasComValoresEntreAspas)
{
    struct Caso
    {
        FiltroMDFe f;
        const char* clausula;
        bool erro;
    };
    const Caso casos[] = {
        {{}, "", false},
        {{"", "Autorizado", "", "", "", ""}, " where autorizacao like 'Autorizado%'", false},
        {{"12", "", "35", "O'BRIEN", "", ""},
         " where empresa='O\\'BRIEN' and nf like '%12%' and chv_mdfe like '35%'",
         false},
        {{"", "Autorizado", "", "", "01/05/2026 00:00", "31/05/2026 23:59"},
         " where emissao>='2026-05-01 00:00:00' and emissao<='2026-05-31 23:59:00' and autorizacao like "
         "'Autorizado%'",
         false},
        {{"", "", "", "", "01/05/2026 00:00", ""}, "", true},
    };
    for (const Caso& c : casos) {
        QString erro;
        EXPECT_EQ(EmissaoMDFe::ClausulaFiltro(c.f, erro), QString::fromUtf8(c.clausula));
        EXPECT_EQ(!erro.isEmpty(), c.erro);
    }
}

} // namespace

namespace {

TEST_F(EmissaoMDFeTest, ExportaUmXmlPorLinhaComXmlENoZip)
{
    const QString a = novoManifesto(), b = novoManifesto();
    novoManifesto(); // never sent: no XML, skipped
    ASSERT_TRUE(emissao->Enviar(a, false).ok);
    ASSERT_TRUE(emissao->Enviar(b, false).ok);
    const QString zip = emissao->Exportar("select * from danfemdfe", pasta.filePath("exportar"));
    const QStringList entradas = ZipEntries(zip);
    EXPECT_EQ(entradas.size(), 2);
    EXPECT_TRUE(entradas.contains(campo(a, "chv_mdfe") + "-mdfe.xml")) << entradas.join(',').toStdString();
    EXPECT_TRUE(QFileInfo(zip).fileName().startsWith("Xml_"));
}

} // namespace
