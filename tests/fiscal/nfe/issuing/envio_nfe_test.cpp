#include "envio_nfe_fixture.h"

#include "fiscal/nfce/issuing/danfe_nfce.h"
#include "fiscal/nfe/issuing/danfe_nfe.h"

#include "core/db/activity_log.h"
#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "fiscal/dfe/issuing/config_fiscal.h"
#include "support/fuso_do_servidor.h"
#include "support/unidade_pendente.h"

#include <QDateTime>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cstdlib>

TEST_F(EnvioNfeTest, AutorizadaComONumeroDoContadorNoMovimentoENasContas)
{
    EmissaoNFe& e = carregar(VendaA);
    const ResultadoEnvioNFe r = EnviarNFe(e, pedido());
    ASSERT_EQ(r.Desfecho, DesfechoEnvioNFe::Registrada) << r.Erro.toStdString();
    EXPECT_EQ(r.Situacao, DanfeAutorizado);
    // The number from the NF-e counter, on the movement, its receivables and the row.
    EXPECT_EQ(contadorNFe(), "41");
    EXPECT_EQ(value("select concat(nf,'|',modelo,'|',tiponota,'|',emissao is not null) from venda"),
              "000041|55|E|1");
    EXPECT_EQ(value("select nf from recpag"), "000041");
    EXPECT_EQ(nfe("concat(notafiscal,'|',autorizacao,'|',ambiente,'|',maquina)"),
              "00000041|Autorizado|Homologação|a0");
    const QString xml = nfe("convert(xmlx using utf8mb4)");
    EXPECT_TRUE(xml.contains("<mod>55</mod>")) << xml.left(400).toStdString();
    EXPECT_TRUE(xml.contains("<Signature"));
    EXPECT_TRUE(xml.contains("<protNFe")) << xml.right(400).toStdString();
    EXPECT_EQ(nfe("danfe"), e.Componente().NotasFiscais[0].ChaveNumerica() + "-nfe");
    // The random code the sale keeps, written with the number, is the one of the key.
    EXPECT_EQ(value("select cnf from venda").toLongLong(), nfe("danfe").mid(35, 8).toLongLong());
    EXPECT_TRUE(QFile::exists(PastaSistema + "/nfe/backup/" + nfe("danfe") + ".xml"));
    EXPECT_EQ(raizesRecebidas().count("enviNFe"), 1);

    // A second send of the issued movement prints it again from its row; nothing is sent.
    const ResultadoEnvioNFe outra = EnviarNFe(e, pedido());
    EXPECT_EQ(outra.Desfecho, DesfechoEnvioNFe::Reimpressa);
    EXPECT_EQ(raizesRecebidas().count("enviNFe"), 1);
    EXPECT_EQ(contadorNFe(), "41");
}

TEST_F(EnvioNfeTest, PreviaNaoNumeraNemGrava)
{
    EmissaoNFe& e = carregar(VendaA);
    // The additional information as the form's page holds it, its lines kept apart in the note.
    e.Fechamento.Observacao = "ENTREGAR APOS AS 14H\nPORTARIA LATERAL";
    PedidoEnvioNFe p = pedido();
    p.Previa = true;
    const ResultadoEnvioNFe r = EnviarNFe(e, p);
    EXPECT_EQ(r.Desfecho, DesfechoEnvioNFe::Previa) << r.ErrosRegras.toStdString();
    EXPECT_TRUE(LerArquivoTexto(PastaSistema + "/xml_Previa.xml")
                    .contains("<infCpl>ENTREGAR APOS AS 14H|PORTARIA LATERAL</infCpl>"));
    EXPECT_EQ(contadorNFe(), "40");
    EXPECT_EQ(count("select count(*) from danfe"), 0);
    EXPECT_EQ(value("select concat(ifnull(nf,''),'|',ifnull(modelo,'')) from venda"), "|");
    EXPECT_TRUE(QFile::exists(PastaSistema + "/xml_Previa.xml"));
    EXPECT_EQ(raizesRecebidas(), QStringList{"consStatServ"});
}

// The preview of a note already authorised is its own DANFE printed again from its row: no new
// note is built under its number, nothing is sent and nothing is written.
TEST_F(EnvioNfeTest, PreviaDeNotaAutorizadaReimprimeSuaDanfe)
{
    EmissaoNFe& e = carregar(VendaA);
    const ResultadoEnvioNFe r = EnviarNFe(e, pedido());
    ASSERT_EQ(r.Desfecho, DesfechoEnvioNFe::Registrada) << r.Erro.toStdString();
    const QString linha = nfe("concat(notafiscal,'|',autorizacao,'|',md5(xmlx))");
    const int enviadas = raizesRecebidas().count("enviNFe");
    QFile::remove(PastaSistema + "/xml_Previa.xml");
    PedidoEnvioNFe p = pedido();
    p.Previa = true;
    const ResultadoEnvioNFe previa = EnviarNFe(e, p);
    EXPECT_EQ(previa.Desfecho, DesfechoEnvioNFe::Reimpressa) << previa.Erro.toStdString();
    EXPECT_EQ(previa.Situacao, DanfeAutorizado);
    EXPECT_FALSE(QFile::exists(PastaSistema + "/xml_Previa.xml"));
    EXPECT_EQ(raizesRecebidas().count("enviNFe"), enviadas);
    EXPECT_EQ(contadorNFe(), "41");
    EXPECT_EQ(nfe("concat(notafiscal,'|',autorizacao,'|',md5(xmlx))"), linha);
}

// With PIS and COFINS codes required, an item without them stops the preview as it stops the
// send: nothing is built, numbered or sent, and the user is told why.
TEST_F(EnvioNfeTest, ItemSemPisCofinsParaPreviaEEnvio)
{
    db->exec("insert into cfblob (nome,status) values ('nfeexigepiscofins','T')");
    for (const bool previa : {true, false}) {
        SCOPED_TRACE(previa ? "prévia" : "envio");
        db->exec("delete from venda");
        db->exec("delete from vendadet");
        db->exec("delete from recpag");
        QFile::remove(PastaSistema + "/xml_Previa.xml");
        EmissaoNFe& e = carregar(VendaA);
        db->exec("update vendadet set cofcst='' where codigo='3002'");
        mensagens->shown.clear();
        PedidoEnvioNFe p = pedido();
        p.Previa = previa;
        const ResultadoEnvioNFe r = EnviarNFe(e, p);
        EXPECT_EQ(r.Desfecho, DesfechoEnvioNFe::Parado);
        ASSERT_FALSE(mensagens->shown.empty());
        EXPECT_TRUE(mensagens->shown.back().text.contains(
            ", existem lançamentos sem definição de código Pis ou cofins, foi configurado que não é possível "
            "emitir NFE sem esses códigos !!!"))
            << mensagens->shown.back().text.toStdString();
        EXPECT_FALSE(QFile::exists(PastaSistema + "/xml_Previa.xml"));
        EXPECT_EQ(contadorNFe(), "40");
        EXPECT_EQ(count("select count(*) from danfe"), 0);
        EXPECT_EQ(raizesRecebidas().count("enviNFe"), 0);
    }
}

// Only "in operation" (107) is SEFAZ in service: a service stopped for now (108) or without a
// forecast (109) answers, and the send offers the SVC-RS contingency instead of sending to it.
TEST_F(EnvioNfeTest, ServicoParalisadoOfereceContingenciaSvcrs)
{
    for (const int cStat : {108, 109}) {
        SCOPED_TRACE(cStat);
        db->exec("delete from venda");
        db->exec("delete from vendadet");
        db->exec("delete from recpag");
        EmissaoNFe& e = carregar(VendaA);
        autoridade.Roteirizar({{"consStatServ", QJsonObject{{"rejeitar", cStat}}}});
        mensagens->shown.clear();
        mensagens->answer("NAO"); // "deseja entrar no servidor de contingência SVCRS?"
        const ResultadoEnvioNFe r = EnviarNFe(e, pedido());
        EXPECT_EQ(r.Desfecho, DesfechoEnvioNFe::Parado);
        EXPECT_TRUE(mensagens->saw("deseja entrar no servidor de contingência SVCRS?"));
        // It answered: no connection failure is told.
        EXPECT_FALSE(mensagens->saw("não foi possível conectar a Sefaz"));
        EXPECT_EQ(raizesRecebidas().count("enviNFe"), 0);
        EXPECT_EQ(contadorNFe(), "40");
    }
}

// The SVC-RS contingency the user enters starts at the database server's moment, not at the
// workstation's (here five hours apart): stored with its reason on the company's fiscal row, then
// the run stops at the contingency's confirmation with nothing numbered or sent.
TEST_F(EnvioNfeTest, EntradaNaContingenciaSvcrsDatadaPeloServidor)
{
    EmissaoNFe& e = carregar(VendaA);
    Connection& rede = QvDbGlobal().Rede;
    const FusoDoServidor fuso(rede, 5);
    autoridade.Roteirizar({{"consStatServ", QJsonObject{{"rejeitar", 108}}}});
    mensagens->answer("SIM"); // "deseja entrar no servidor de contingência SVCRS?"
    mensagens->answer("NAO"); // "... [contingência] ... deseja continuar?"
    const ResultadoEnvioNFe r = EnviarNFe(e, pedido());
    EXPECT_EQ(r.Desfecho, DesfechoEnvioNFe::Parado);
    EXPECT_TRUE(mensagens->saw("a forma de emissão fiscal está para [contingência]"));
    const ResultSet linha = rede.query(
        "select nfeformaemissao,nfemotivocontingencia,abs(timestampdiff(second,nfedatahoracontingencia,"
        "localtimestamp)),date_format(nfedatahoracontingencia,'%d/%m/%Y %H:%i:%s') from configfiscal where "
        "id_empresa=" +
        QString::number(e.Documento.Partes.IdEmpresa));
    ASSERT_EQ(linha.rows.size(), 1u);
    const auto coluna = [&linha](int i) { return linha.rows[0][i].value_or(QString()); };
    EXPECT_EQ(coluna(0), "6");
    EXPECT_EQ(coluna(1), "Sem acesso a internet");
    EXPECT_LT(coluna(2).toInt(), 600) << coluna(3).toStdString();
    EXPECT_EQ(e.Documento.Partes.DataHoraContingencia, coluna(3));
    EXPECT_EQ(e.Forma(), teSVCRS);
    EXPECT_EQ(raizesRecebidas().count("enviNFe"), 0);
    EXPECT_EQ(contadorNFe(), "40");
}

TEST_F(EnvioNfeTest, DenegadaGravadaECancelada)
{
    for (const int cStat : {110, 301}) {
        SCOPED_TRACE(cStat);
        db->exec("delete from venda");
        db->exec("delete from vendadet");
        db->exec("delete from recpag");
        db->exec("delete from danfe");
        autoridade.Roteirizar({{"enviNFe", QJsonObject{{"rejeitar", cStat}}}});
        EmissaoNFe& e = carregar(VendaA);
        PedidoEnvioNFe p = pedido();
        int cancelamentos = 0;
        bool manteve = false;
        p.CancelarDenegada = [&](EmissaoNFe&, bool manter) {
            ++cancelamentos;
            manteve = manter;
        };
        mensagens->answer("SIM"); // "Manter a venda para reemitir Nota Fiscal ?"
        const ResultadoEnvioNFe r = EnviarNFe(e, p);
        EXPECT_EQ(r.Desfecho, DesfechoEnvioNFe::Denegada) << r.Resposta.toStdString();
        EXPECT_EQ(nfe("autorizacao"), DanfeDenegada);
        EXPECT_EQ(cancelamentos, 1);
        EXPECT_TRUE(manteve);
        mensagens->shown.clear();
    }
}

TEST_F(EnvioNfeTest, RespostaPerdidaOuAtrasadaConsultadaPelaChave)
{
    // The authority processes the note and drops the connection: the key's query finds it.
    autoridade.Roteirizar({{"enviNFe", QJsonObject{{"perder", true}}}});
    EmissaoNFe& e = carregar(VendaA);
    ResultadoEnvioNFe r = EnviarNFe(e, pedido());
    EXPECT_EQ(r.Situacao, DanfeAutorizado) << r.Erro.toStdString();
    EXPECT_EQ(raizesRecebidas().count("consSitNFe"), 1);

    // A late reply is waited for.
    autoridade.Roteirizar({{"enviNFe", QJsonObject{{"atraso", 1}}}});
    EmissaoNFe& outra = carregar(VendaB);
    r = EnviarNFe(outra, pedido());
    EXPECT_EQ(r.Situacao, DanfeAutorizado) << r.Erro.toStdString();
    EXPECT_EQ(value("select group_concat(nf order by nf) from venda"), "000041,000042");
}

TEST_F(EnvioNfeTest, DuplicidadeSemNotaNaSefazFicaPendenteComONumero)
{
    for (const int cStat : {204, 539}) {
        SCOPED_TRACE(cStat);
        db->exec("delete from venda");
        db->exec("delete from vendadet");
        db->exec("delete from recpag");
        db->exec("delete from danfe");
        autoridade.Roteirizar({{"enviNFe", QJsonObject{{"rejeitar", cStat}}}});
        EmissaoNFe& e = carregar(VendaA);
        const ResultadoEnvioNFe r = EnviarNFe(e, pedido());
        EXPECT_EQ(r.Desfecho, DesfechoEnvioNFe::Falhou);
        EXPECT_EQ(nfe("autorizacao"), DanfePendente);
        EXPECT_TRUE(nfe("convert(xmlx using utf8mb4)").contains("<Signature"));
        EXPECT_TRUE(mensagens->saw("não foi possível remontar")) << cStat;
        mensagens->shown.clear();
    }
    // Each note kept its own number; none was drawn twice.
    EXPECT_EQ(contadorNFe(), "42");
}

TEST_F(EnvioNfeTest, ReferenciasAlemDoLimiteParamAntesDoNumero)
{
    EmissaoNFe& e = carregar(VendaA);
    QStringList valores;
    for (int i = 0; i < 1000; ++i)
        valores << QString("('LOJA','%1','Cupom','2D','001','%2')").arg(VendaA).arg(i + 1);
    db->exec("insert into nfeconhecimento (empresa,numero,tipo,modelo,numecf,numcoo) values " +
             valores.join(','));
    const ResultadoEnvioNFe r = EnviarNFe(e, pedido());
    EXPECT_EQ(r.Desfecho, DesfechoEnvioNFe::Parado);
    EXPECT_TRUE(mensagens->saw("Quantidade máxima de ocorrências de NFref atingido."));
    EXPECT_EQ(contadorNFe(), "40");
    EXPECT_EQ(value("select ifnull(nf,'') from venda"), "");
}

// In the SVC-RS contingency a status test that fails is made once more before the send goes on:
// SEFAZ back in operation by then, the user is offered to leave the contingency, and leaving it
// stores the normal form on the company's fiscal row.
TEST_F(EnvioNfeTest, EmContingenciaSvcrsTestaSefazDeNovoAntesDeOferecerASaida)
{
    const struct
    {
        QJsonArray sequencia;
        bool oferece;
    } casos[] = {{QJsonArray{108, 107}, true}, {QJsonArray{107}, true}, {QJsonArray{108, 108}, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(QJsonDocument(c.sequencia).toJson(QJsonDocument::Compact).toStdString());
        db->exec("delete from venda");
        db->exec("delete from vendadet");
        db->exec("delete from recpag");
        EmissaoNFe& e = carregar(VendaA);
        db->exec("update configfiscal set nfeformaemissao='6',nfemotivocontingencia='Sem acesso a internet',"
                 "nfedatahoracontingencia=now() - interval 1 hour");
        e.Documento.Partes.FormaEmissaoNFCe = teSVCRS;
        e.Documento.Partes.MotivoContingencia = "Sem acesso a internet";
        e.Componente().Configuracoes().Geral().FormaEmissao = teSVCRS;
        autoridade.Roteirizar({{"consStatServ", QJsonObject{{"sequencia", c.sequencia}}}});
        mensagens->shown.clear();
        if (c.oferece)
            mensagens->answer("SIM"); // "deseja sair da contingência?"
        else
            mensagens->answer("NAO"); // the contingency's confirmation: nothing is sent
        EnviarNFe(e, pedido());
        EXPECT_EQ(mensagens->saw("deseja sair da contingência?"), c.oferece);
        EXPECT_EQ(value("select nfeformaemissao from configfiscal where id_empresa=" +
                        QString::number(e.Documento.Partes.IdEmpresa)),
                  c.oferece ? "0" : "6");
    }
}

TEST_F(EnvioNfeTest, FormaDeEmissaoDevolvidaAposEnvioEmContingenciaQueFalha)
{
    EmissaoNFe& e = carregar(VendaA);
    db->exec("update configfiscal set nfeformaemissao='6',nfemotivocontingencia='Sem acesso a internet',"
             "nfedatahoracontingencia=now() - interval 1 hour");
    e.Documento.Partes.FormaEmissaoNFCe = teSVCRS;
    e.Documento.Partes.MotivoContingencia = "Sem acesso a internet";
    e.Componente().Configuracoes().Geral().FormaEmissao = teNormal;
    autoridade.Roteirizar(
        {{"enviNFe", QJsonObject{{"http500", true}}}, {"consSitNFe", QJsonObject{{"http500", true}}}});
    mensagens->answer("SIM"); // the contingency's confirmation
    const ResultadoEnvioNFe r = EnviarNFe(e, pedido());
    EXPECT_EQ(r.Desfecho, DesfechoEnvioNFe::Falhou);
    EXPECT_EQ(e.Componente().Configuracoes().Geral().FormaEmissao, teNormal);
}

// The security form is the contingency of a shop that cannot reach SEFAZ: with the service
// answering nothing useful, the note is issued on the form without SEFAZ being asked, and no other
// contingency is offered in its place.
TEST_F(EnvioNfeTest, FormularioDeSegurancaSemPerguntarASefaz)
{
    GravarLog("NFE", "início"); // the month's log table made
    EmissaoNFe& e = carregar(VendaA);
    emFsda(e);
    autoridade.Roteirizar({{"consStatServ", QJsonObject{{"http500", true}}}});
    mensagens->answer("SIM"); // the contingency's confirmation
    const ResultadoEnvioNFe r = EnviarNFe(e, pedido());
    EXPECT_EQ(r.Desfecho, DesfechoEnvioNFe::Contingencia) << r.Erro.toStdString();
    EXPECT_EQ(nfe("autorizacao"), "FSDA");
    EXPECT_FALSE(mensagens->saw("deseja entrar no servidor de contingência SVCRS?"));
    EXPECT_FALSE(mensagens->saw("não foi possível conectar a Sefaz"));
    EXPECT_EQ(raizesRecebidas().count("consStatServ"), 0);
    EXPECT_EQ(raizesRecebidas().count("enviNFe"), 0);
}

namespace {

// The command-line verdict of a peer tool on a file: empty when it passed, else its output.
QString Ferramenta(const QString& programa, const QStringList& argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(60000))
        return programa + " não terminou";
    return p.exitCode() == 0 ? QString()
                             : QString::fromUtf8(p.readAllStandardError() + p.readAllStandardOutput());
}

} // namespace

// A copy the folder cannot take is told as not written; the note is still kept in its row.
TEST_F(EnvioNfeTest, FormularioDeSegurancaSemCopiaDizQueNaoGravou)
{
    GravarLog("NFE", "início"); // the month's log table made
    QDir().mkpath(PastaSistema + "/nfe");
    QFile ocupado(PastaSistema + "/nfe/fsda");
    ASSERT_TRUE(ocupado.open(QIODevice::WriteOnly));
    ocupado.close();
    EmissaoNFe& e = carregar(VendaA);
    emFsda(e);
    mensagens->answer("SIM"); // the contingency's confirmation
    const ResultadoEnvioNFe r = EnviarNFe(e, pedido());
    EXPECT_EQ(r.Situacao, "FSDA");
    EXPECT_TRUE(mensagens->saw("Gerado nota em FS-DA"));
    EXPECT_FALSE(mensagens->saw("Gerado uma cópia da nota em xml"));
    EXPECT_TRUE(mensagens->saw("Não foi possível gravar a cópia da nota em xml na pasta: " + PastaSistema +
                               "/nfe/fsda/"));
    EXPECT_EQ(nfe("autorizacao"), "FSDA");
    QFile::remove(PastaSistema + "/nfe/fsda");
}

TEST_F(EnvioNfeTest, FormularioDeSegurancaAssinadoGuardadoESemTransmissao)
{
    GravarLog("NFE", "início"); // the month's log table made
    EmissaoNFe& e = carregar(VendaA);
    emFsda(e);
    mensagens->answer("SIM"); // the contingency's confirmation
    const ResultadoEnvioNFe r = EnviarNFe(e, pedido());
    EXPECT_EQ(r.Desfecho, DesfechoEnvioNFe::Contingencia) << r.Erro.toStdString();
    EXPECT_EQ(r.Situacao, "FSDA");
    EXPECT_EQ(nfe("autorizacao"), "FSDA");
    EXPECT_EQ(raizesRecebidas().count("enviNFe"), 0);
    // Told in full what FS-DA is, that the transmission's term is the shop's, and where the copy is.
    EXPECT_TRUE(mensagens->saw(
        ", Gerado nota em FS-DA - Contingência com uso do Formulário de Segurança para impressão de "
        "Documento Auxiliar do Documento Fiscal eletrônico – FS-DA – é um modelo operacional similar ao "
        "modelo operacional da contingência com uso de Formulário de Segurança – FS, A única diferença é a "
        "substituição do FS pelo FS-DA. O FS-DA foi criado para aumentar a capilaridade dos pontos de venda "
        "do Formulário de Segurança com a criação da figura do estabelecimento distribuidor do FS-DA que "
        "poderá adquirir FS-DA dos fabricantes para distribuir para os emissores de NF-e de sua região.Fique "
        "atento para o prazo legal de transmissão que é de sua responsabilidade.Gerado uma cópia da nota em "
        "xml na seguinte pasta: " +
        PastaSistema + "/nfe/fsda/"));
    EXPECT_EQ(count("select count(*) from " + NomeTabelaLog +
                    " where detalhe like '%Confirmou a utilização do modo "
                    "Contingência para a nota de número [000041]%'"),
              1);
    // The note left in nfe/fsda is valid against the shipped schema and its signature verifies.
    const QString arquivo = PastaSistema + "/nfe/fsda/" + nfe("danfe") + ".xml";
    ASSERT_TRUE(QFile::exists(arquivo)) << arquivo.toStdString();
    const QString nota = LerArquivoTexto(arquivo);
    EXPECT_TRUE(nota.contains("<tpEmis>5</tpEmis>")) << nota.left(600).toStdString();
    QTemporaryDir trabalho;
    const QString soNota = trabalho.filePath("nfe.xml");
    {
        QFile f(soNota);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const qsizetype inicio = nota.indexOf("<NFe");
        f.write(nota.mid(inicio, nota.indexOf("</NFe>") + 6 - inicio).toUtf8());
    }
    EXPECT_EQ(Ferramenta("xmllint",
                         {"--noout", "--nonet", "--schema",
                          QDir(PastaSchemasInstalados()).filePath("nfe-PL_010_V1.30/nfe_v4.00.xsd"), soNota}),
              "");
    EXPECT_EQ(Ferramenta("xmlsec1", {"--verify", "--enabled-reference-uris", "same-doc", "--id-attr:Id",
                                     "infNFe", "--trusted-pem", certs().ca, soNota}),
              "");
}

TEST_F(EnvioNfeTest, DuasEstacoesEmitindoAoMesmoTempoNuncaTiramOMesmoNumero)
{
    EmissaoNFe& a = carregar(VendaA);
    vendaPaga(VendaB);
    db->exec("update venda set modelo='',maquina='b1' where numero='" + VendaB + "'");
    const QString servicos = autoridade.TabelaServicos();
    const QString cas = a.Componente().Configuracoes().WebServices().ArquivoCAs();
    ResultadoEnvioNFe outra;
    std::unique_ptr<QThread> estacao(QThread::create([&] {
        TQvDb modulo;
        ApontarModuloDaThread(QvDbGlobal(), modulo);
        ModuloDaThread conexao(modulo);
        modulo.Rede.connect();
        {
            EmissaoNFe b;
            b.Documento = a.Documento;
            b.Documento.Numero = VendaB;
            b.Documento.NumeroNF.clear();
            b.Documento.Maquina = "b1";
            b.Documento.Recno =
                modulo.Rede.query("select recno from venda where numero=" + ColocarAspas(VendaB))
                    .rows[0][0]
                    .value_or(QString())
                    .toInt();
            ConfigurarComponente(b.Componente(), pasta, &autoridade, nfe::moNFe);
            b.Componente().Configuracoes().Arquivos().setIniServicos(servicos);
            b.Componente().Configuracoes().WebServices().setArquivoCAs(cas);
            b.Componente().Configuracoes().Arquivos().setPathSchemas(
                QDir(PastaSchemasInstalados()).filePath("nfe-PL_010_V1.30"));
            b.Componente().Configuracoes().Arquivos().PathNFe = pasta.filePath("b1");
            CarregarCertificadoEmpresa("LOJA", b.Componente());
            b.Componente().Configuracoes().WebServices().Ambiente = taHomologacao;
            b.ConsumidorFinal = true;
            outra = EnviarNFe(b, pedido());
        }
        for (Connection* c : {&modulo.Rede, &modulo.Local, &modulo.Tmp})
            c->disconnect();
    }));
    estacao->start();
    const ResultadoEnvioNFe esta = EnviarNFe(a, pedido());
    estacao->wait();
    EXPECT_EQ(esta.Situacao, DanfeAutorizado) << esta.Erro.toStdString();
    EXPECT_EQ(outra.Situacao, DanfeAutorizado) << outra.Erro.toStdString();
    EXPECT_EQ(value("select group_concat(nf order by nf) from venda"), "000041,000042");
    EXPECT_EQ(value("select group_concat(notafiscal order by notafiscal) from danfe"), "00000041,00000042");
    EXPECT_EQ(contadorNFe(), "42");
    // Each issue tells its own attachments; the session's list, which the e-mail window reads, is
    // written by the windows' thread only (two threads rewriting one list corrupt it).
    EXPECT_EQ(outra.Anexos, QStringList{CaminhoSistema("xmlrel.xml")});
    EXPECT_EQ(esta.Anexos, QStringList{CaminhoSistema("xmlrel.xml")});
    EXPECT_EQ(EstadoVariaveis().MemoEmail, esta.Anexos);
}

TEST_F(EnvioNfeTest, NotaPendenteConsultadaEReenviadaComoFoiAssinada)
{
    // The reply is lost and the query fails too: the row stays pending with the signed note.
    autoridade.Roteirizar(
        {{"enviNFe", QJsonObject{{"perder", true}}}, {"consSitNFe", QJsonObject{{"http500", true}}}});
    EmissaoNFe& e = carregar(VendaA);
    ResultadoEnvioNFe r = EnviarNFe(e, pedido());
    ASSERT_EQ(r.Desfecho, DesfechoEnvioNFe::Falhou);
    EXPECT_EQ(nfe("autorizacao"), DanfePendente);
    const QString assinada = nfe("convert(xmlx using utf8mb4)");
    const QString digest = ExtrairEntreTags(assinada, "<DigestValue>", "</DigestValue>");
    ASSERT_FALSE(digest.isEmpty());

    // The next run asks about that note first: SEFAZ had authorised it; nothing is signed anew.
    autoridade.Roteirizar({});
    r = EnviarNFe(e, pedido());
    EXPECT_EQ(r.Desfecho, DesfechoEnvioNFe::Registrada) << r.Erro.toStdString();
    EXPECT_EQ(nfe("autorizacao"), DanfeAutorizado);
    const QString gravada = nfe("convert(xmlx using utf8mb4)");
    EXPECT_EQ(ExtrairEntreTags(gravada, "<DigestValue>", "</DigestValue>"), digest);
    EXPECT_TRUE(gravada.contains("<protNFe"));
    EXPECT_EQ(raizesRecebidas().count("enviNFe"), 1);
    EXPECT_EQ(contadorNFe(), "41");
}

TEST_F(EnvioNfeTest, RespostaGravadaTodaOuNadaEConsultadaNaProximaVez)
{
    // The server refuses the movement's emission stamp after the authorisation: the row's state,
    // its XML, the ICMS figures and the stamp go together, so the row stays pending and signed.
    db->exec(
        "create trigger recusa_emissao before update on venda for each row begin if new.emissao is not null "
        "and old.emissao is null then signal sqlstate '45000' set message_text='emissao recusada'; end if; "
        "end");
    EmissaoNFe& e = carregar(VendaA);
    EXPECT_ANY_THROW(EnviarNFe(e, pedido()));
    EXPECT_EQ(nfe("autorizacao"), DanfePendente);
    EXPECT_FALSE(nfe("convert(xmlx using utf8mb4)").contains("<protNFe"));
    EXPECT_EQ(value("select concat(ifnull(emissao,'-'),'|',ifnull(tiponota,'')) from venda"), "-|E");
    EXPECT_EQ(
        count(
            "select count(*) from danfe where datahora is not null and autorizacao<>'Pendente Autorização'"),
        0);

    // The next run asks SEFAZ about the stored note and records the authorisation it finds.
    db->exec("drop trigger recusa_emissao");
    const ResultadoEnvioNFe r = EnviarNFe(e, pedido());
    EXPECT_EQ(r.Situacao, DanfeAutorizado) << r.Erro.toStdString();
    EXPECT_EQ(raizesRecebidas().count("enviNFe"), 1);
    EXPECT_EQ(value("select emissao is not null from venda"), "1");
}

// Two workstations issuing the same movement: the other one's unit, which numbered it and stored
// its note (authorised, or still pending while it is being sent), is still open when this one's
// begins, after this one found no note. This one waits, then keeps that note and its number: no
// pending note over it, no number drawn, nothing sent.
TEST_F(EnvioNfeTest, NotaEmitidaEmOutraEstacaoNaoESubstituidaPorOutra)
{
    struct Caso
    {
        QString venda;
        const char* estado;
        const char* aviso;
    };
    for (const Caso& caso : {Caso{VendaA, "Autorizado", "já foi emitida em outra estação (Autorizado)"},
                             Caso{VendaB, "Pendente", "já foi numerada em outra estação (000777)"}}) {
        SCOPED_TRACE(caso.estado);
        EmissaoNFe& e = carregar(caso.venda);
        const QString contador = contadorNFe();
        const auto enviadas = raizesRecebidas().count("enviNFe");
        UnidadePendente outra(
            *db, {"update venda set nf='000777',modelo='55' where numero='" + caso.venda + "'",
                  "insert into danfe (empresa,numero,tiponfcnfe,notafiscal,ambiente,autorizacao,xmlx) values "
                  "('LOJA','" +
                      caso.venda + "','NFE','00000777','Homologação','" + caso.estado + "','<outra/>')",
                  "select recno from empresa where descricao='LOJA' for update"});
        mensagens->shown.clear();
        const ResultadoEnvioNFe r = EnviarNFe(e, pedido());
        EXPECT_EQ(outra.terminar(), "");
        EXPECT_NE(r.Desfecho, DesfechoEnvioNFe::Registrada);
        EXPECT_TRUE(mensagens->saw(caso.aviso));
        EXPECT_EQ(
            value("select concat(notafiscal,'|',autorizacao,'|',convert(xmlx using utf8mb4)) from danfe "
                  "where numero='" +
                  caso.venda + "'"),
            QString("00000777|") + caso.estado + "|<outra/>");
        EXPECT_EQ(value("select nf from venda where numero='" + caso.venda + "'"), "000777");
        EXPECT_EQ(contadorNFe(), contador);
        EXPECT_EQ(raizesRecebidas().count("enviNFe"), enviadas);
    }
}

// A movement whose note's row was lost is found again in nfe/backup by the issuer's CNPJ in the
// file's key, letters and all: the note is printed again from the file, never sent twice.
TEST_F(EnvioNfeTest, LinhaPerdidaRefeitaDoBackupPeloCnpjComLetras)
{
    const struct
    {
        const char* cnpj; // the issuer's CNPJ as the form holds it ("" the shop's own)
    } casos[] = {{""}, {"12.ABC.345/01DE-35"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cnpj);
        db->exec("delete from venda");
        db->exec("delete from vendadet");
        db->exec("delete from recpag");
        db->exec("delete from danfe");
        EmissaoNFe& e = carregar(VendaA);
        const ResultadoEnvioNFe r = EnviarNFe(e, pedido());
        ASSERT_EQ(r.Desfecho, DesfechoEnvioNFe::Registrada) << r.Erro.toStdString();
        const QString chave = nfe("danfe");
        const int enviadas = raizesRecebidas().count("enviNFe");
        db->exec("delete from danfe");
        if (*c.cnpj) {
            // The file as the issuer of that CNPJ would have it named.
            e.Documento.Partes.CnpjEmitente = c.cnpj;
            const QString pasta = PastaSistema + "/nfe/backup/";
            ASSERT_TRUE(QFile::rename(pasta + chave + ".xml",
                                      pasta + chave.left(6) + "12ABC34501DE35" + chave.mid(20) + ".xml"));
        }
        const ResultadoEnvioNFe outra = EnviarNFe(e, pedido());
        EXPECT_EQ(outra.Desfecho, DesfechoEnvioNFe::Reimpressa) << outra.Erro.toStdString();
        EXPECT_EQ(raizesRecebidas().count("enviNFe"), enviadas);
        QDir(PastaSistema + "/nfe/backup").removeRecursively();
    }
}
