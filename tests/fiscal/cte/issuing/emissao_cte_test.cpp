// The transport-document register against the private MariaDB and the CT-e authority stand-in:
// issuing with the counters, refusals of rows already issued, rejection, the situation query,
// the cancellation and its duplicate, the status service, the export, the deletion with its
// detail rows, the filter and the settings file.

#include "core/session/company_lists.h"
#include "emissao_cte_fixture.h"
#include "fiscal/cte/issuing/detalhe_cte.h"
#include "fiscal/cte/model/cte.h"
#include "platform/ui/progress_service.h"
#include "platform/zip/zip_archive.h"
#include "support/unidade_pendente.h"

#include <QDirIterator>
#include <QFileInfo>
#include <set>
#include <thread>
#include <utility>

namespace {

TEST_F(EmissaoCTeTest, EmiteComNumerosDosContadoresERecusaReenvioDeEmitidos)
{
    const QString recno = novoConhecimento();
    const QString recno2 = novoConhecimento();
    // `id_cte` comes from the counter, one per row.
    EXPECT_EQ(count("select count(distinct id_cte) from danfecte"), 2);
    EXPECT_EQ(campo(recno, "serie"), "1");        // the company has no CT-e series
    EXPECT_EQ(campo(recno, "rntrc"), "87654321"); // the company's RNTRC
    EXPECT_EQ(campo(recno, "operador"), NomeUsuario);
    const RespostaCTe r = emissao->Enviar(recno, false);
    ASSERT_TRUE(r.ok) << r.texto.toStdString();
    EXPECT_EQ(campo(recno, "autorizacao"), "Autorizado");
    EXPECT_EQ(campo(recno, "ambiente"), "Homologação");
    EXPECT_FALSE(campo(recno, "nf").isEmpty());
    const QString chave = campo(recno, "chv_cte");
    ASSERT_EQ(chave.size(), 44);
    EXPECT_TRUE(QFile::exists(QDir(pasta.path()).filePath("cte/" + chave + "-cte.xml")));
    const QString xml = campo(recno, "xmlautorizado");
    for (const char* trecho :
         {"<nProt>", "<CFOP>5353</CFOP>", "<natOp>PRESTACAO DE SERVICO DE TRANSPORTE</natOp>",
          "<cMunIni>3550308</cMunIni>", "<cMunFim>3106200</cMunFim>", "<toma3><toma>0</toma></toma3>",
          "<xPass>CAMPINAS</xPass>", "<xFant>REMETENTE SA</xFant>", "<CNPJ>01027058000191</CNPJ>",
          "<vTPrest>850.00</vTPrest>", "<indSN>1</indSN>", "<cUnid>01</cUnid>", "<RNTRC>87654321</RNTRC>",
          "<idUnidTransp>ABC1D23</idUnidTransp>", "<tpUnidCarga>1</tpUnidCarga>", "<nLacre>LC-1</nLacre>",
          "<xCaracAd>REFRIGERADO</xCaracAd>", "<proPred>MEDICAMENTOS</proPred>"})
        EXPECT_TRUE(xml.contains(QString::fromUtf8(trecho))) << trecho;
    // Only the NF-e key is a document; the accountant's CNPJ goes before the downloader.
    EXPECT_EQ(xml.count("<infNFe>"), 1);
    EXPECT_LT(xml.indexOf("11444777000161"), xml.indexOf("60701190000104"));
    EXPECT_FALSE(xml.contains("98765432100"));
    // A second row gets the next number.
    ASSERT_TRUE(emissao->Enviar(recno2, false).ok);
    EXPECT_EQ(campo(recno2, "nf").toInt(), campo(recno, "nf").toInt() + 1);
    const size_t pedidos = autoridade->Requisicoes().size();
    for (const char* estado : {"Autorizado", "Cancelado", "Encerramento"}) {
        db->exec(QString("update danfecte set autorizacao='%1' where recno=%2").arg(estado, recno));
        const RespostaCTe de_novo = emissao->Enviar(recno, false);
        EXPECT_FALSE(de_novo.ok);
        EXPECT_TRUE(de_novo.texto.contains(estado)) << de_novo.texto.toStdString();
    }
    EXPECT_EQ(autoridade->Requisicoes().size(), pedidos);
    for (const auto& q : autoridade->Requisicoes())
        EXPECT_TRUE(q.esquemaValido) << q.erros.join('\n').toStdString();
}

// Parties with an alphanumeric CNPJ (one typed in lower case) keep its letters in the document,
// which the authority's stand-in checks against the schema.
TEST_F(EmissaoCTeTest, PartesComCnpjAlfanumericoLevamAsLetras)
{
    db->exec("update cliente set cgc='12.abc.345/01de-35' where fantasia='REMETENTE SA'");
    db->exec("update cliente set cgc='A1.B2C.3D4/0001-93' where fantasia='DESTINO LTDA'");
    db->exec("update empresa set SpedContadorCnpj='ZZ.ZZZ.ZZZ/0001-91'");
    const QString recno = novoConhecimento();
    db->exec("update autorizadownload set cpf_cnpj='12.ABC.345/01DE-35'");
    const RespostaCTe r = emissao->Enviar(recno, false);
    ASSERT_TRUE(r.ok) << r.texto.toStdString();
    const QString xml = campo(recno, "xmlautorizado");
    for (const char* trecho :
         {"<rem><CNPJ>12ABC34501DE35</CNPJ>", "<dest><CNPJ>A1B2C3D4000193</CNPJ>",
          "<autXML><CNPJ>ZZZZZZZZ000191</CNPJ></autXML>", "<autXML><CNPJ>12ABC34501DE35</CNPJ></autXML>"})
        EXPECT_TRUE(xml.contains(QString::fromUtf8(trecho))) << trecho;
    ASSERT_FALSE(autoridade->Requisicoes().empty());
    for (const auto& q : autoridade->Requisicoes())
        EXPECT_TRUE(q.esquemaValido) << q.erros.join('\n').toStdString();
}

TEST_F(EmissaoCTeTest, DuasEstacoesGravandoAoMesmoTempoRecebemIdsDiferentes)
{
    db->exec("insert into danfecte (id_cte,empresa) values (41,'LOJA')"); // numbered before the counter
    std::vector<qint64> ids[2];
    auto estacao = [&](int n) {
        auto conexao = db->connect();
        EmissaoCTe e(componente, *conexao);
        for (int i = 0; i < 25; ++i)
            ids[n].push_back(e.ProximoIdCte());
    };
    std::thread t1(estacao, 0), t2(estacao, 1);
    t1.join();
    t2.join();
    std::set<qint64> todos(ids[0].begin(), ids[0].end());
    todos.insert(ids[1].begin(), ids[1].end());
    EXPECT_EQ(todos.size(), 50u);
    EXPECT_EQ(*todos.begin(), 42);
    // The two first draws on an empty counter table made one counter row between them.
    EXPECT_EQ(count("select count(*) from contador"), 1);
}

TEST_F(EmissaoCTeTest, RejeicaoDeixaPendenteComONumeroEReenvioAutoriza)
{
    const QString recno = novoConhecimento();
    autoridade->Roteirizar({{"CTe", QJsonObject{{"rejeitar", 539}}}});
    const RespostaCTe r = emissao->Enviar(recno, false);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.texto.isEmpty());
    EXPECT_EQ(campo(recno, "autorizacao"), "Pendente");
    const QString nf = campo(recno, "nf");
    EXPECT_FALSE(nf.isEmpty());
    EXPECT_FALSE(campo(recno, "emissao").isEmpty());
    // The attempt's XML is written all the same.
    EXPECT_TRUE(QFile::exists(QDir(pasta.path()).filePath("cte/" + campo(recno, "chv_cte") + "-cte.xml")));
    autoridade->Roteirizar({});
    EXPECT_TRUE(emissao->Enviar(recno, false).ok);
    EXPECT_EQ(campo(recno, "nf"), nf);
    EXPECT_EQ(campo(recno, "autorizacao"), "Autorizado");
}

// Two workstations sending the same new CT-e: the other one's authorisation is recorded while
// this one's send is on its way, and SEFAZ refuses this one's. The row keeps "Autorizado".
TEST_F(EmissaoCTeTest, EnvioRecusadoNaoMarcaPendenteOQueOutraEstacaoAutorizou)
{
    const QString recno = novoConhecimento();
    autoridade->Roteirizar({{"CTe", QJsonObject{{"rejeitar", 539}}}});
    auto outra = db->connect();
    bool gravada = false;
    // The component's first step after the row was read for the send.
    componente.OnStatusChange = [&] {
        if (!std::exchange(gravada, true))
            outra->execute("update danfecte set autorizacao='Autorizado' where recno=" + recno);
    };
    const RespostaCTe r = emissao->Enviar(recno, false);
    componente.OnStatusChange = nullptr;
    ASSERT_TRUE(gravada);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(campo(recno, "autorizacao"), "Autorizado");
}

// SEFAZ authorises, then the copy of the XML cannot be written (a folder holds its name): the row
// is "Autorizado" with its XML all the same, the failure is given back, and the CT-e is never
// sent again.
TEST_F(EmissaoCTeTest, AutorizadoGuardaALinhaMesmoSemGravarOArquivo)
{
    const QString recno = novoConhecimento();
    QString bloqueio;
    componente.OnStatusChange = [&] {
        if (bloqueio.isEmpty()) {
            bloqueio =
                QDir(pasta.path()).filePath("cte/" + componente.Conhecimentos.Items(0).NumID() + "-cte.xml");
            QDir().mkpath(bloqueio);
        }
    };
    const RespostaCTe r = emissao->Enviar(recno, false);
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

TEST_F(EmissaoCTeTest, ContingenciaSemMotivoNaoGeraXml)
{
    const QString recno = novoConhecimento();
    ConfiguracaoCTeTela c = LerConfiguracaoCTe(emissao->ArquivoConfiguracao, "LOJA");
    c.FormaEmissao = 1; // EPEC
    c.MotivoContingencia = "  ";
    ASSERT_TRUE(GravarConfiguracaoCTe(emissao->ArquivoConfiguracao, "LOJA", c));
    QString aviso;
    EXPECT_FALSE(emissao->GerarCTe(campo(recno, "id_cte"), &aviso));
    EXPECT_TRUE(aviso.contains("para contingência é necessário preencher o motivo")) << aviso.toStdString();
    EXPECT_TRUE(campo(recno, "xml").isEmpty());
    EXPECT_TRUE(autoridade->Requisicoes().empty());
    // An id no row has builds nothing.
    EXPECT_FALSE(emissao->GerarCTe("999999"));
    EXPECT_EQ(componente.Conhecimentos.Count(), 0);
}

// A contingency CT-e needs its reason and the moment it entered contingency: either missing stops
// the build with the message; both given put them in the signed XML.
TEST_F(EmissaoCTeTest, ContingenciaPedeMotivoEDataHora)
{
    struct Caso
    {
        const char* motivo;
        const char* dataHora;
        bool gera;
    } casos[] = {
        {"QUEDA DO SERVICO DA SEFAZ", "", false},
        {"QUEDA DO SERVICO DA SEFAZ", "31/02/2026 10:00:00", false},
        {"QUEDA DO SERVICO DA SEFAZ", "2026-12-31 10:00", false},
        {"", "31/12/2026 10:00:00", false},
        {"QUEDA DO SERVICO DA SEFAZ", " 31/12/2026 10:15:30 ", true},
    };
    const QString recno = novoConhecimento();
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.motivo) + " | " + k.dataHora);
        ConfiguracaoCTeTela c = LerConfiguracaoCTe(emissao->ArquivoConfiguracao, "LOJA");
        c.FormaEmissao = 2; // FSDA: the layout writes the moment and the reason in its identification
        c.MotivoContingencia = QString::fromUtf8(k.motivo);
        c.DataHoraContingencia = QString::fromUtf8(k.dataHora);
        ASSERT_TRUE(GravarConfiguracaoCTe(emissao->ArquivoConfiguracao, "LOJA", c));
        QString aviso;
        EXPECT_EQ(emissao->GerarCTe(campo(recno, "id_cte"), &aviso), k.gera) << aviso.toStdString();
        const QString xml = campo(recno, "xml");
        if (k.gera) {
            EXPECT_TRUE(xml.contains("<dhCont>2026-12-31T10:15:30")) << xml.toStdString();
            EXPECT_TRUE(xml.contains("<xJust>QUEDA DO SERVICO DA SEFAZ</xJust>"));
        } else {
            EXPECT_TRUE(aviso.contains("para contingência é necessário preencher o motivo, data e hora"))
                << aviso.toStdString();
            EXPECT_TRUE(xml.isEmpty());
        }
    }
    EXPECT_TRUE(autoridade->Requisicoes().empty());
}

TEST_F(EmissaoCTeTest, EmpresaIncompletaParaAntesDeMontar)
{
    struct Caso
    {
        const char* sql;
        const char* mensagem;
    } casos[] = {
        {"update empresa set cnpj=''", ", CNPJ da empresa (LOJA) não pode ficar em branco"},
        {"update empresa set FaxEstado=' '", ", Telefone da empresa (LOJA) não pode ficar em branco"},
        {"update empresa set Cidade='ATLANTIDA'", ", código da cidade (ATLANTIDA) está incorreto"},
        {"update empresa set SiglaEstado='XX'", ", a sigla do estado (XX) está incorreta"},
    };
    const QString recno = novoConhecimento();
    for (const auto& c : casos) {
        db->exec("delete from empresa");
        inserirEmpresa();
        db->exec(c.sql);
        QString aviso;
        EXPECT_FALSE(emissao->GerarCTe(campo(recno, "id_cte"), &aviso)) << c.sql;
        EXPECT_TRUE(aviso.contains(QString::fromUtf8(c.mensagem))) << aviso.toStdString();
    }
}

TEST_F(EmissaoCTeTest, ConsultaGravaOEstadoDaResposta)
{
    const QString recno = novoConhecimento();
    ASSERT_TRUE(emissao->Enviar(recno, false).ok);
    struct Caso
    {
        int cStat;
        const char* estado; // after the query
    } casos[] = {{132, "Encerramento"}, {100, "Autorizado"}, {217, "Autorizado"}, {101, "Cancelado"}};
    for (const auto& c : casos) {
        autoridade->Roteirizar({{"consSitCTe", QJsonObject{{"cStat", c.cStat}}}});
        const RespostaCTe r = emissao->Consultar(recno);
        EXPECT_TRUE(r.texto.contains("Status Código: " + QString::number(c.cStat))) << r.texto.toStdString();
        EXPECT_TRUE(r.texto.contains("Dados msn: <consSitCTe")) << r.texto.toStdString();
        EXPECT_EQ(campo(recno, "autorizacao"), c.estado) << c.cStat;
    }
    // A key that is not a key never leaves.
    db->exec("update danfecte set chv_cte='123' where recno=" + recno);
    EXPECT_THROW(emissao->Consultar(recno), std::exception);
}

// Another workstation cancels the CT-e while this one's query is at SEFAZ (its unit still open
// when the answer is to be written): the answer "authorised" does not undo the cancellation.
TEST_F(EmissaoCTeTest, ConsultaNaoSobrepoeCancelamentoDeOutraEstacao)
{
    const QString recno = novoConhecimento();
    ASSERT_TRUE(emissao->Enviar(recno, false).ok);
    autoridade->Roteirizar({{"consSitCTe", QJsonObject{{"cStat", 100}}}});
    RespostaCTe r;
    {
        UnidadePendente outra(*db, {"update danfecte set autorizacao='Cancelado' where recno=" + recno});
        r = emissao->Consultar(recno);
        EXPECT_EQ(outra.terminar(), "");
    }
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.texto.contains("Status Código: 100")) << r.texto.toStdString();
    EXPECT_TRUE(r.texto.contains("alterado em outra estação durante a consulta e está Cancelado"))
        << r.texto.toStdString();
    EXPECT_EQ(campo(recno, "autorizacao"), "Cancelado");
}

TEST_F(EmissaoCTeTest, CancelamentoEDuplicidadeMarcamCancelado)
{
    const QString recno = novoConhecimento();
    ASSERT_TRUE(emissao->Enviar(recno, false).ok);
    const RespostaCTe r = emissao->Cancelar(recno, "  Frete contratado em duplicidade  ");
    ASSERT_TRUE(r.ok) << r.texto.toStdString();
    EXPECT_EQ(r.titulo, "Sucesso");
    EXPECT_TRUE(r.imprimirEvento);
    EXPECT_TRUE(r.texto.contains("Status Código: 135"));
    EXPECT_EQ(campo(recno, "autorizacao"), "Cancelado");
    EXPECT_TRUE(campo(recno, "xmlcancelado").contains("<nProt>"));
    const auto eventos = [&] {
        std::vector<RequisicaoRecebida> e;
        for (const auto& q : autoridade->Requisicoes())
            if (q.raiz == "eventoCTe")
                e.push_back(q);
        return e;
    }();
    ASSERT_EQ(eventos.size(), 1u);
    EXPECT_TRUE(eventos[0].esquemaValido) << eventos[0].erros.join('\n').toStdString();
    EXPECT_TRUE(eventos[0].corpo.contains("<xJust>Frete contratado em duplicidade</xJust>"));
    // The same event again: the authority answers a duplicate, the row stays cancelled.
    db->exec("update danfecte set autorizacao='Autorizado' where recno=" + recno);
    const RespostaCTe dup = emissao->Cancelar(recno, "Frete contratado em duplicidade");
    EXPECT_FALSE(dup.ok);
    EXPECT_TRUE(dup.texto.startsWith("Documento já foi cancelado: ")) << dup.texto.toStdString();
    EXPECT_EQ(campo(recno, "autorizacao"), "Cancelado");
    // A justification too short is refused before it leaves.
    const size_t antes = autoridade->Requisicoes().size();
    const RespostaCTe curta = emissao->Cancelar(recno, "curta");
    EXPECT_FALSE(curta.ok);
    EXPECT_EQ(autoridade->Requisicoes().size(), antes);
}

// The cancellation records the environment the authority answered from, also when it answers a
// duplicate: a component set for production that reaches the homologation stand-in records
// "Homologação" both times.
TEST_F(EmissaoCTeTest, CancelamentoGravaOAmbienteDaResposta)
{
    ConfiguracaoCTeTela c;
    c.Ambiente = 0; // production
    c.NumSerie = "01";
    ASSERT_TRUE(GravarConfiguracaoCTe(emissao->ArquivoConfiguracao, "LOJA", c));
    const QString recno = novoConhecimento();
    ASSERT_TRUE(emissao->Enviar(recno, false).ok);
    EXPECT_EQ(campo(recno, "ambiente"), "Produção"); // the send records the configured one
    ASSERT_TRUE(emissao->Cancelar(recno, "Frete contratado em duplicidade").ok);
    EXPECT_EQ(campo(recno, "ambiente"), "Homologação");
    db->exec("update danfecte set autorizacao='Autorizado',ambiente='Produção' where recno=" + recno);
    const RespostaCTe dup = emissao->Cancelar(recno, "Frete contratado em duplicidade");
    EXPECT_TRUE(dup.texto.startsWith("Documento já foi cancelado: ")) << dup.texto.toStdString();
    EXPECT_EQ(campo(recno, "autorizacao"), "Cancelado");
    EXPECT_EQ(campo(recno, "ambiente"), "Homologação");
}

// Every kind of CT-e the form builds, sent under the layout in force (4.00): the authority's
// stand-in checks each document against the shipped schema, the row turns "Autorizado" and the
// document carries the group its kind needs. Then the events the engine sends for it.
TEST_F(EmissaoCTeTest, CadaTipoDoFormularioEOsEventosPassamNoEsquema)
{
    const QString original = novoConhecimento();
    ASSERT_TRUE(emissao->Enviar(original, false).ok);
    const QString chave = campo(original, "chv_cte");
    ASSERT_EQ(chave.size(), 44);
    struct Caso
    {
        const char* alteracao; // columns of danfecte; %1 is the original's key
        QStringList trechos;   // in the authorised XML
        QStringList ausentes;
    } casos[] = {
        {"tipoemissao='Normal'", {"<tpCTe>0</tpCTe>", "<infCTeNorm>"}, {"<infCteComp>", "<infCteSub>"}},
        {"tipoemissao='Complemento',chv_cte_complementar='%1'",
         {"<tpCTe>1</tpCTe>", "<infCteComp><chCTe>" + chave + "</chCTe></infCteComp>"},
         {"<infCTeNorm>"}},
        {"tipoemissao='Substituto',chv_cte_referenciada='%1',indicadortomador=1",
         {"<tpCTe>3</tpCTe>", "<infCteSub><chCte>" + chave + "</chCte>"},
         {"<infCteComp>"}},
    };
    for (const auto& c : casos) {
        const QString recno = novoConhecimento();
        db->exec(QString("update danfecte set %1 where recno=%2")
                     .arg(QString::fromUtf8(c.alteracao).replace("%1", chave), recno));
        const size_t antes = autoridade->Requisicoes().size();
        const RespostaCTe r = emissao->Enviar(recno, false);
        EXPECT_TRUE(r.ok) << c.alteracao << ": " << r.texto.toStdString();
        EXPECT_EQ(campo(recno, "autorizacao"), "Autorizado") << c.alteracao;
        const auto pedidos = autoridade->Requisicoes();
        ASSERT_GT(pedidos.size(), antes) << c.alteracao;
        for (size_t i = antes; i < pedidos.size(); ++i)
            EXPECT_TRUE(pedidos[i].esquemaValido)
                << c.alteracao << ": " << pedidos[i].erros.join('\n').toStdString();
        const QString xml = campo(recno, "xmlautorizado");
        for (const QString& t : c.trechos)
            EXPECT_TRUE(xml.contains(t)) << c.alteracao << " lacks " << t.toStdString();
        for (const QString& t : c.ausentes)
            EXPECT_FALSE(xml.contains(t)) << c.alteracao << " has " << t.toStdString();
    }

    // The events: the correction letter of the engine and the form's cancellation. The envelope
    // leaves the detail unchecked, so the detail is checked against its own schema here.
    auto detalhe = [](const QString& corpo, const QString& elemento) {
        const qsizetype inicio = corpo.indexOf('<' + elemento);
        const qsizetype fim = corpo.indexOf("</" + elemento + '>');
        if (inicio < 0 || fim < 0)
            return QString();
        QString d = corpo.mid(inicio, fim + elemento.size() + 3 - inicio);
        if (!d.left(d.indexOf('>')).contains("xmlns="))
            d.insert(elemento.size() + 1, QStringLiteral(" xmlns=\"http://www.portalfiscal.inf.br/cte\""));
        return d;
    };
    auto ultimoEvento = [&] {
        const auto pedidos = autoridade->Requisicoes();
        for (auto it = pedidos.rbegin(); it != pedidos.rend(); ++it)
            if (it->raiz == "eventoCTe")
                return *it;
        return RequisicaoRecebida{};
    };
    // The correction letter goes from the engine, for the authorised document it has loaded.
    ASSERT_EQ(emissao->CarregarEmpresa("LOJA"), QString());
    componente.Conhecimentos.Clear();
    componente.Conhecimentos.LoadFromString(campo(original, "xmlautorizado"), false);
    componente.EventoCTe.Evento.Clear();
    cte::TInfEvento& cce = componente.EventoCTe.Evento.New().InfEvento;
    cce.chCTe = chave.toStdString();
    cce.CNPJ = "11222333000181";
    cce.dhEvento = dfe::DataHora::ler("2026-05-04T11:00:00");
    cce.tpEvento = evCCe;
    cce.nSeqEvento = 1;
    auto& correcao = cce.detEvento.infCorrecao.New();
    correcao.grupoAlterado = "compl";
    correcao.campoAlterado = "xObs";
    correcao.valorAlterado = "Entregar pela doca 2";
    EXPECT_TRUE(componente.EnviarEvento(1));
    const RequisicaoRecebida carta = ultimoEvento();
    EXPECT_TRUE(carta.esquemaValido) << carta.erros.join('\n').toStdString();
    const QString detCarta = detalhe(carta.corpo, "evCCeCTe");
    ASSERT_FALSE(detCarta.isEmpty()) << carta.corpo.toStdString();
    EXPECT_EQ(ValidarEsquema(detCarta, "evCCeCTe_v4.00.xsd"), QString()) << detCarta.toStdString();

    const RespostaCTe cancelamento = emissao->Cancelar(original, "Frete contratado em duplicidade");
    EXPECT_TRUE(cancelamento.ok) << cancelamento.texto.toStdString();
    const RequisicaoRecebida canc = ultimoEvento();
    EXPECT_TRUE(canc.esquemaValido) << canc.erros.join('\n').toStdString();
    const QString detCanc = detalhe(canc.corpo, "evCancCTe");
    ASSERT_FALSE(detCanc.isEmpty()) << canc.corpo.toStdString();
    EXPECT_EQ(ValidarEsquema(detCanc, "evCancCTe_v4.00.xsd"), QString()) << detCanc.toStdString();
}

// Each ICMS situation the tax page offers goes out in its own group, whatever the company's
// default, and the authority's stand-in finds the document valid against the shipped schema.
TEST_F(EmissaoCTeTest, CadaSituacaoDoIcmsSaiNoSeuGrupoEPassaNoEsquema)
{
    const struct
    {
        int item;
        const char* grupo;
    } casos[] = {{0, "<ICMS00>"},
                 {1, "<ICMS20>"},
                 {2, "<ICMS45><CST>40</CST>"},
                 {3, "<ICMS45><CST>41</CST>"},
                 {4, "<ICMS45><CST>51</CST>"},
                 {5, "<ICMS60>"},
                 {6, "<ICMS90>"},
                 {7, "<ICMSOutraUF>"},
                 {8, "<ICMSSN>"}};
    const LinhaSql valores{{"vbc", "1000,00"},      {"predbc", "10,00"},     {"picms", "12,00"},
                           {"vicms", "108,00"},     {"vbcstret", "1000,00"}, {"vicmsstret", "120,00"},
                           {"picmsstret", "12,00"}, {"vcred", "5,00"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.grupo);
        const QString recno = novoConhecimento();
        emissao->GravarImposto(campo(recno, "id_cte"), c.item, valores);
        const size_t antes = autoridade->Requisicoes().size();
        const RespostaCTe r = emissao->Enviar(recno, false);
        EXPECT_TRUE(r.ok) << r.texto.toStdString();
        const auto pedidos = autoridade->Requisicoes();
        ASSERT_GT(pedidos.size(), antes);
        for (size_t i = antes; i < pedidos.size(); ++i)
            EXPECT_TRUE(pedidos[i].esquemaValido) << pedidos[i].erros.join('\n').toStdString();
        EXPECT_TRUE(campo(recno, "xmlautorizado").contains(c.grupo))
            << campo(recno, "xmlautorizado").toStdString();
    }
}

// Layout 4.00 has no annulling CT-e: the send is refused by name of the layout before anything
// leaves, and the row stays as it was; under 3.00 the same row still builds.
TEST_F(EmissaoCTeTest, AnulacaoRecusadaNoLeiaute400)
{
    const QString recno = novoConhecimento();
    db->exec("update danfecte set tipoemissao='Anulação',chv_cte_referenciada='" +
             QString(ChaveNFeTeste(1, "57")) + "',dataemissreferenciada='2026-04-30' where recno=" + recno);
    const RespostaCTe r = emissao->Enviar(recno, false);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.texto.contains("o leiaute 4.00 do CT-e não tem o CT-e de anulação"))
        << r.texto.toStdString();
    EXPECT_FALSE(r.texto.contains("xsd")) << r.texto.toStdString();
    EXPECT_TRUE(autoridade->Requisicoes().empty());
    EXPECT_NE(campo(recno, "autorizacao"), "Pendente");
    EXPECT_TRUE(campo(recno, "xml").isEmpty());
    ConfiguracaoCTeTela c = LerConfiguracaoCTe(emissao->ArquivoConfiguracao, "LOJA");
    c.VersaoDF = 1; // 3.00
    ASSERT_TRUE(GravarConfiguracaoCTe(emissao->ArquivoConfiguracao, "LOJA", c));
    QString aviso;
    EXPECT_TRUE(emissao->GerarCTe(campo(recno, "id_cte"), &aviso)) << aviso.toStdString();
    EXPECT_TRUE(campo(recno, "xml").contains("<infCteAnu>"));
}

// The settings' "enviar em modo sincrono": layout 4.00 has only the synchronous reception; in the
// older layout the box chooses between it and the batch whose receipt is then queried.
TEST_F(EmissaoCTeTest, ModoSincronoDasConfiguracoesEscolheARecepcao)
{
    const struct
    {
        int versao; // index of the version list
        bool sincrono;
        const char* raiz; // of the document's request
        bool consultaRecibo;
    } casos[] = {
        {2, false, "CTe", false},
        {2, true, "CTe", false},
        // (3.00 with the box ticked goes to the synchronous service of the state's table, which the
        // test authority's table does not list.)
        {1, false, "enviCTe", true},
    };
    // The 3.00 schemas are not shipped: for that layout the document and its road modal are
    // checked against stand-ins that take any content, so the send reaches the authority.
    const QString esquemas300 = pasta.filePath("esquemas300");
    ASSERT_TRUE(QDir().mkpath(esquemas300));
    for (const auto& [arquivo, raiz] :
         {std::pair{"cte_v3.00.xsd", "CTe"}, {"cteModalRodoviario_v3.00.xsd", "rodo"}}) {
        QFile f(QDir(esquemas300).filePath(arquivo));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral(
                    "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
                    "targetNamespace=\"http://www.portalfiscal.inf.br/cte\" "
                    "elementFormDefault=\"qualified\"><xs:element name=\"%1\"><xs:complexType>"
                    "<xs:sequence><xs:any processContents=\"skip\" minOccurs=\"0\" "
                    "maxOccurs=\"unbounded\"/></xs:sequence><xs:anyAttribute processContents=\"skip\"/>"
                    "</xs:complexType></xs:element></xs:schema>")
                    .arg(QLatin1String(raiz))
                    .toUtf8());
    }
    const QString esquemasPadrao = LerConfiguracaoCTe(emissao->ArquivoConfiguracao, "LOJA").PathSchemas;
    for (const auto& c : casos) {
        ConfiguracaoCTeTela conf = LerConfiguracaoCTe(emissao->ArquivoConfiguracao, "LOJA");
        conf.VersaoDF = c.versao;
        conf.Sincrono = c.sincrono;
        conf.PathSchemas = c.versao == 1 ? esquemas300 + "/" : esquemasPadrao;
        ASSERT_TRUE(GravarConfiguracaoCTe(emissao->ArquivoConfiguracao, "LOJA", conf));
        const QString recno = novoConhecimento();
        const size_t antes = autoridade->Requisicoes().size();
        const RespostaCTe resposta = emissao->Enviar(recno, false);
        QStringList raizes;
        const auto pedidos = autoridade->Requisicoes();
        for (size_t i = antes; i < pedidos.size(); ++i)
            raizes << pedidos[i].raiz;
        const std::string caso = std::to_string(c.versao) + (c.sincrono ? " síncrono" : " lote");
        ASSERT_FALSE(raizes.isEmpty()) << caso << ": " << resposta.texto.toStdString();
        EXPECT_EQ(raizes.front().toStdString(), c.raiz) << caso << ": " << raizes.join(',').toStdString();
        EXPECT_EQ(raizes.contains("consReciCTe"), c.consultaRecibo)
            << caso << ": " << raizes.join(',').toStdString();
    }
}

TEST_F(EmissaoCTeTest, StatusDoServicoETextos)
{
    ASSERT_EQ(emissao->CarregarEmpresa("LOJA"), QString());
    const RespostaCTe s = emissao->StatusServico();
    EXPECT_TRUE(s.ok);
    EXPECT_TRUE(s.texto.startsWith("Status Serviço\nAmbiente: Homologação")) << s.texto.toStdString();
    EXPECT_TRUE(s.texto.contains("Status Código: 107"));
    EXPECT_TRUE(s.resposta.contains("retConsStatServCTe"));
    EXPECT_EQ(EmissaoCTe::TextoCancelamentoContador(14),
              "Caracteres digitados: 14, Não atingiu o mínimo obrigatório de 15");
    EXPECT_EQ(EmissaoCTe::TextoCancelamentoContador(15),
              "Caracteres digitados: 15, mínimo obrigatório já foi atingindo");
    struct
    {
        const char* estado;
        const char* icone;
    } icones[] = {{"Autorizado", "BtImagemNfe"},
                  {"Pendente", "NfePendente"},
                  {"", "NfePendente"},
                  {"Cancelado", "NfeCancelada"},
                  {"FSDA", "NfeContingencia"}};
    for (const auto& i : icones)
        EXPECT_EQ(EmissaoCTe::IconeEstado(i.estado), i.icone) << i.estado;
}

TEST_F(EmissaoCTeTest, ExportaOsXmlDoFiltroNumZip)
{
    const QString a = novoConhecimento();
    const QString b = novoConhecimento();
    novoConhecimento(); // never sent: no XML, skipped
    ASSERT_TRUE(emissao->Enviar(a, false).ok);
    ASSERT_TRUE(emissao->Enviar(b, false).ok);
    ASSERT_TRUE(emissao->Cancelar(b, "Frete contratado em duplicidade").ok);
    db->exec("update danfecte set xmlautorizado=null where recno=" + b); // the cancelled copy is read
    // A key under an alphanumeric CNPJ names its file with its letters.
    const QString alfanumerica = "35250612ABC34501DE35570010000000431100003017";
    db->exec("update danfecte set chv_cte='" + alfanumerica + "' where recno=" + a);
    QTemporaryDir destino;
    ScopedScriptedProgress progresso;
    const QString zip = emissao->Exportar("select * from danfecte order by recno", destino.path());
    EXPECT_TRUE(zip.startsWith("Xml_") && zip.endsWith(".zip")) << zip.toStdString();
    // The floating notice while the files are extracted, then while they are packed, then closed.
    std::vector<std::pair<QString, int>> avisos;
    for (const auto& r : progresso->reports)
        if (r.kind == "alert")
            avisos.emplace_back(r.text, r.number);
    const std::vector<std::pair<QString, int>> esperados{{"Extraindo arquivos aguarde...", 0},
                                                         {"Comprimindo arquivos[" + zip + "], aguarde...", 0},
                                                         {QString(), 0}};
    EXPECT_EQ(avisos, esperados);
    const QStringList nomes = ZipEntries(QDir(destino.path()).filePath(zip));
    EXPECT_EQ(nomes.size(), 2) << nomes.join(',').toStdString();
    for (const QString& r : {a, b})
        EXPECT_TRUE(nomes.join(',').contains(campo(r, "chv_cte") + "-cte.xml"));
    EXPECT_TRUE(nomes.join(',').contains(alfanumerica + "-cte.xml")) << nomes.join(',').toStdString();
    // A filter that finds nothing writes no file.
    QTemporaryDir vazio;
    const QString nada = emissao->Exportar("select * from danfecte where 1=0", vazio.path());
    EXPECT_FALSE(QFile::exists(QDir(vazio.path()).filePath(nada)));
    EXPECT_TRUE(QDir(vazio.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST_F(EmissaoCTeTest, ExcluirLevaAsLinhasDeDetalheJuntas)
{
    const QString recno = novoConhecimento();
    const QString outro = novoConhecimento();
    const QString id = campo(recno, "id_cte");
    db->exec("insert into impostocte (id_cte,cst) values (" + id + ",'00')");
    // An MDF-e row under the same number stays.
    db->exec("insert into condutores (id_tabela,tipo,nome) values (" + id + ",'MDFe','OUTRO')");
    auto total = [&] {
        int n = 0;
        for (const char* t : {"codpass", "obscontribuinte", "condutores", "relacaoreboque", "valepedagio",
                              "seguro", "detalhecarga", "autorizadownload", "notareferencia",
                              "unidadetransportecarga", "lacres", "impostocte"})
            n += count(QString("select count(*) from %1").arg(t));
        return n;
    };
    const int antes = total();
    emissao->ExcluirConhecimento(recno);
    EXPECT_EQ(count("select count(*) from danfecte where recno=" + recno), 0);
    // The other CT-e keeps its 15 detail rows, the MDF-e its driver.
    EXPECT_EQ(antes, 32);
    EXPECT_EQ(total(), 16);
    EXPECT_EQ(count("select count(*) from condutores where tipo='MDFe'"), 1);
    EXPECT_EQ(count("select count(*) from lacres where id_undtransporte=" + campo(outro, "id_cte")), 1);
}

TEST_F(EmissaoCTeTest, FiltroPeriodoEstadosEEmpresasVisiveis)
{
    struct Caso
    {
        FiltroCTe f;
        const char* clausula;
    } casos[] = {
        {{"", "", "", "", "01/05/2026 00:00", "31/05/2026 23:59"},
         " where emissao>='2026-05-01 00:00:00' and emissao<='2026-05-31 23:59:00'"},
        {{"12", "Autorizado", "", "LOJA", "", ""},
         " where autorizacao like 'Autorizado%' and empresa='LOJA' and nf like '%12%'"},
        // The list offers "Encerrado"; the query writes "Encerramento".
        {{"", "Encerrado", "3526", "", "", ""},
         " where autorizacao like 'Encerra%' and CHV_CTe like '3526%'"},
        {{"", "", "", "", "", ""}, ""},
        {{"x'or'1", "", "", "", "", ""}, R"( where nf like '%x\'or\'1%')"},
    };
    for (const auto& c : casos) {
        QString erro;
        EXPECT_EQ(EmissaoCTe::ClausulaFiltro(c.f, erro), c.clausula);
        EXPECT_TRUE(erro.isEmpty());
    }
    QString erro;
    EmissaoCTe::ClausulaFiltro({"", "", "", "", "01/05/2026 00:00", "  /  /       :  "}, erro);
    EXPECT_TRUE(erro.contains("quando escolher o período defina o início e fim")) << erro.toStdString();
    // The closed state a query writes is found by the filter's "Encerrado".
    const QString recno = novoConhecimento();
    db->exec("update danfecte set autorizacao='Encerramento' where recno=" + recno);
    EXPECT_EQ(count("select count(*) from danfecte " +
                    EmissaoCTe::ClausulaFiltro({"", "Encerrado", "", "", "", ""}, erro)),
              1);
    // "Cancelar filtro" shows only the companies the user may see.
    db->exec("insert into danfecte (id_cte,empresa) values (900,'OUTRA')");
    const QString antes = FiltroEmpresas;
    FiltroEmpresas = "(Empresa='LOJA')";
    EXPECT_EQ(count("select count(*) from (" + EmissaoCTe::SqlSemFiltro() + ") t"), 1);
    FiltroEmpresas = QString();
    EXPECT_EQ(count("select count(*) from (" + EmissaoCTe::SqlSemFiltro() + ") t"), 0);
    FiltroEmpresas = antes;
}

TEST_F(EmissaoCTeTest, GravacaoRecusaEmpresaENaturezaInvalidas)
{
    struct Caso
    {
        const char* empresa;
        const char* natureza;
        const char* mensagem;
        const char* valorCarga = "";
    } casos[] = {{"", "5353", ", o campo empresa está em branco, deve ser preenchido!"},
                 {"LOJA", "9999", ", Natureza da Operação não existe, verifique !!!"},
                 // The cargo's value keeps six whole digits: the server would store 999.999,9999
                 // in the place of a larger one.
                 {"LOJA", "",
                  ", o valor [1.000.000,00] de Valor da carga passa do maior que o registro guarda (999999), "
                  "verifique!",
                  "1.000.000,00"},
                 {"LOJA", "", ", o valor [12,5x] de Valor da carga não é um número, verifique!", "12,5x"}};
    for (const auto& c : casos) {
        ConhecimentoTela t;
        t.empresa = c.empresa;
        t.natureza = c.natureza;
        t.valortotalcarga = c.valorCarga;
        EXPECT_EQ(emissao->GravarConhecimento(t), NomeUsuario + QString::fromUtf8(c.mensagem));
        EXPECT_TRUE(t.recno.isEmpty());
    }
    EXPECT_EQ(count("select count(*) from danfecte"), 0);
    // A row read back gives what was stored.
    const QString recno = novoConhecimento();
    const ConhecimentoTela lida = emissao->LerConhecimento(recno);
    EXPECT_EQ(lida.emissao, "04/05/2026 10:30");
    EXPECT_EQ(lida.dataentregainicio, "10/05/2026");
    EXPECT_EQ(lida.fantasiaremetente, "REMETENTE SA");
    EXPECT_EQ(lida.indicadortomador, "1");
    // Saved again as it was read, the amounts stay what they were (the server's "850.00" read as
    // typed text would have become 85.000,00).
    ConhecimentoTela deNovo = lida;
    EXPECT_EQ(emissao->GravarConhecimento(deNovo), QString());
    EXPECT_EQ(
        value("select concat(round(valortotalcarga,2),'|',vtprest,'|',vrec) from danfecte where recno=" +
              recno),
        "15230.50|850.00|850.00");
}

// The service's total, the amount to receive and the cargo's value are worked out in exact
// decimals: a typed figure with more places than its column keeps is stored and sent rounded once,
// halves up (the doubles of 1,005 and 0,105 fall short of the half and the server stored 1.00 and
// 0.10), and the size check takes the value as the column rounds it (99.999.999.999,995 is a cent
// past the eleven whole digits, where its double passed as 99.999.999.999,99).
TEST_F(EmissaoCTeTest, ValoresDaPrestacaoEmDecimaisExatos)
{
    struct Caso
    {
        const char* vtprest;
        const char* vrec;
        const char* carga;
        const char* mensagem;       // empty: saved
        const char* gravado = "";   // the columns as stored
        const char* documento = ""; // in the document built
    } casos[] = {
        {"1,005", "0,105", "1,00005", "", "1.01|0.11|1.0001", "<vTPrest>1.01</vTPrest><vRec>0.11</vRec>"},
        {"0,3", "0,30", "0,1", "", "0.30|0.30|0.1000", "<vTPrest>0.30</vTPrest><vRec>0.30</vRec>"},
        {"99.999.999.999,99", "1.234,565", "999.999,9999", "", "99999999999.99|1234.57|999999.9999",
         "<vTPrest>99999999999.99</vTPrest><vRec>1234.57</vRec>"},
        {"99.999.999.999,995", "850,00", "15230,50",
         ", o valor [99.999.999.999,995] de Valor total da prestação passa do maior que o registro guarda "
         "(99999999999), verifique!"},
        {"850,00", "850,00", "999.999,99995",
         ", o valor [999.999,99995] de Valor da carga passa do maior que o registro guarda (999999), "
         "verifique!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.vtprest);
        const QString recno = novoConhecimento();
        ConhecimentoTela t = emissao->LerConhecimento(recno);
        t.vtprest = c.vtprest;
        t.vrec = c.vrec;
        t.valortotalcarga = c.carga;
        const QString esperado = *c.mensagem ? NomeUsuario + QString::fromUtf8(c.mensagem) : QString();
        ASSERT_EQ(emissao->GravarConhecimento(t), esperado);
        const QString colunas = value("select concat(vtprest,'|',vrec,'|',valortotalcarga) from danfecte "
                                      "where recno=" +
                                      recno);
        if (*c.mensagem) {
            EXPECT_EQ(colunas, "850.00|850.00|15230.5000");
            continue;
        }
        EXPECT_EQ(colunas, c.gravado);
        ASSERT_TRUE(emissao->GerarCTe(campo(recno, "id_cte")));
        const QString xml = campo(recno, "xml");
        EXPECT_TRUE(xml.contains(QString::fromUtf8(c.documento))) << xml.toStdString();
    }
}

// The amounts typed in the detail grids and on the tax page are stored at the cent, rounded once
// halves up, and the document is built from that figure; a quantity and a rate keep their four
// places. The grids sent four places to the columns of cents: 10,125 was 10,125 to the document
// built from a column of four places while the cent column held the server's own rounding of it.
TEST_F(EmissaoCTeTest, ValoresDasGradesEDoImpostoNoCentavoEQuantidadesNasQuatroCasas)
{
    const QString recno = novoConhecimento();
    const QString id = campo(recno, "id_cte");
    db->exec("delete from seguro where id_tabela=" + id);
    db->exec("delete from detalhecarga where id_tabela=" + id);
    const DetalheCTe* seguro = DetalheCTePorGrade("seguro");
    const DetalheCTe* carga = DetalheCTePorGrade("detalhecarga");
    ASSERT_TRUE(seguro && carga);
    GravarLinhasDetalheCTe(*rede, *seguro, id,
                           {{"",
                             {{"respseg", "Remetente"},
                              {"xseg", "SEGURADORA"},
                              {"napol", "1"},
                              {"naver", "2"},
                              {"vcarga", "10,125"}}},
                            {"",
                             {{"respseg", "Remetente"},
                              {"xseg", "SEGURADORA"},
                              {"napol", "3"},
                              {"naver", "4"},
                              {"vcarga", "1.000,005"}}}});
    GravarLinhasDetalheCTe(*rede, *carga, id,
                           {{"", {{"cunid", "KG"}, {"tpmed", "PESO BRUTO"}, {"qcarga", "10,1255"}}}});
    emissao->GravarImposto(id, 0, {{"vbc", "1.000,125"}, {"picms", "12,1255"}, {"vicms", "121,265"}});
    EXPECT_EQ(value("select group_concat(format(vcarga,4) order by napol separator '|') from seguro where "
                    "id_tabela=" +
                    id),
              "10.1300|1,000.0100");
    EXPECT_EQ(value("select sum(vcarga) from seguro where id_tabela=" + id).toDouble(), 1010.14);
    EXPECT_EQ(value("select format(qcarga,4) from detalhecarga where id_tabela=" + id), "10.1255");
    EXPECT_EQ(value("select concat(format(vbc,4),'|',format(picms,4),'|',format(vicms,4)) from impostocte "
                    "where id_cte=" +
                    id),
              "1,000.1300|12.1255|121.2700");
    ASSERT_TRUE(emissao->GerarCTe(id));
    const QString xml = campo(recno, "xml");
    EXPECT_TRUE(xml.contains("<vBC>1000.13</vBC><pICMS>12.13</pICMS><vICMS>121.27</vICMS>"))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains("<qCarga>10.1255</qCarga>")) << xml.toStdString();
}

} // namespace

namespace {

// One column typed in the register's grid: stored with the row's checks, or refused with its message.
TEST_F(EmissaoCTeTest, CampoDigitadoNaListaComAsVerificacoesDaLinha)
{
    NomeUsuario = "ANA";
    const QString recno = novoConhecimento();
    struct Caso
    {
        const char *coluna, *valor, *gravado, *recusa; // recusa: empty when stored
    } casos[] = {
        {"serie", "7", "7", ""},
        {"serie", "  ", "7", "série deve ser preenchida!"},
        {"nf", "1234", "1234", ""},
        {"natureza", "9999", "5353", "Natureza da Operação não existe"},
        {"emissao", "05/06/2026 14:30", "2026-06-05 14:30:00", ""},
        {"emissao", "31/02/2026 10:00", "2026-06-05 14:30:00", "data de emissão inválida"},
        {"empresa", "", "LOJA", "o campo empresa está em branco"},
        {"autorizacao", "Autorizado", "", "não pode ser alterado na lista"},
        {"nf", "x'or'1", "x'or'1", ""},
    };
    db->exec("update danfecte set natureza='5353' where recno=" + recno);
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.coluna) + "=" + c.valor);
        const QString erro = emissao->GravarCampoRegistro(recno, c.coluna, c.valor);
        EXPECT_EQ(erro.isEmpty(), !*c.recusa) << erro.toStdString();
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.recusa))) << erro.toStdString();
        if (QString(c.coluna) != "autorizacao") {
            EXPECT_EQ(campo(recno, c.coluna), QString::fromUtf8(c.gravado));
        }
    }
    EXPECT_EQ(campo(recno, "autorizacao"), "");
}

} // namespace
