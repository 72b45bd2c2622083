/*
 * Builds a database, an authority and a configured MDF-e component anew for each case, then lets
 * the case drive the register through emissao and read the results back through campo. SetUp fills
 * the shared tables, novoManifesto adds one complete manifest on top of them, and the case sends,
 * closes, prints or deletes it by its recno. Rows are inserted through db, while the rules work
 * over rede, so what a case reads back has crossed from one connection to the other. TearDown adds
 * a check to every case by validating the signed XML kept in the numbered rows.
 */
#pragma once

// The manifest register's cases: the shop's tables emptied, a company, two towns and two vehicles,
// the MDF-e component configured for the authority stand-in with its DAMDFE, and the rules over a
// connection of their own.

#include "esquema_mdfe.h"
#include "fiscal/danfe/damdfe_rl.h"
#include "fiscal/mdfe/component/zedi_mdfe.h"
#include "fiscal/mdfe/issuing/emissao_mdfe.h"
#include "support/chave_teste.h"
#include "support/componente_mdfe_teste.h"
#include "support/leitura_impressos.h"
#include "support/zefra_test.h"

#include "core/session/globais.h"
#include "platform/sql/connection.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>

// Emptied by SetUp before it inserts its own rows. The counter table is among them, so numbers
// left by an earlier case do not carry over: one case inserts id 41 and expects the next id to be
// 42.
inline const QStringList TabelasMDFe{"danfemdfe",   "contador",        "empresa",
                                     "cidade",      "veiculofiscal",   "localcargadescarga",
                                     "ufpercurso",  "condutores",      "relacaoreboque",
                                     "valepedagio", "notareferencia",  "unidadetransportecarga",
                                     "lacres",      "autorizadownload"};

class EmissaoMDFeTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        // Runs first because db, used just below, comes from the base fixture.
        ZefraTest::SetUp();
        tabelasVazias(TabelasMDFe);
        // The register writes its XML copies under this folder; cases look for them in nfe/
        // followed by the key.
        UnidadeSistema = pasta.path();
        PastaSistema = QString();
        // The empty seriemdfe is deliberate: the sending case expects series 1 from it. Both
        // accountant documents are filled so that the case can check that the CNPJ goes into the
        // XML and the CPF does not.
        db->exec(
            "insert into empresa (descricao,cnpj,razaosocial,SiglaEstado,Cidade,seriemdfe,SpedContadorCnpj,"
            "SpedContadorCpf) values ('LOJA','11222333000181','FARMACIA TESTE LTDA','SP','SAO PAULO','',"
            "'11444777000161','98765432100')");
        db->exec("insert into cidade (cidade,cidadecodigo) values ('SAO PAULO','3550308'),('BELO "
                 "HORIZONTE','3106200')");
        // Ids 7 and 8 are fixed because novoManifesto names them, 7 as the vehicle and 8 as the
        // trailer.
        db->exec(
            "insert into veiculofiscal (id_veiculo,tipoveiculo,placa,tipocarroceria,tiporodado,capacidadekg,"
            "capacidadem3,tarakg,renavam,uf) values (7,'Veículo "
            "Tração','ABC1D23','Fechada/Baú','Truck',12000,40,"
            "8000,'123456789','SP'),(8,'Reboque','REB1A11','Aberta','Truck',9000,30,4000,'987654321','SP')");
        // Must come before the component is configured, which takes a pointer to it.
        autoridade = IniciarAutoridadeMDFe();
        ConfigurarComponenteMDFe(componente, pasta, autoridade.get());
        componente.setDAMDFE(&damdfe);
        damdfe.MostraPreview = false;
        rede = db->connect();
        emissao = std::make_unique<EmissaoMDFe>(componente, *rede);
        EmitenteMDFe& e = emissao->Emitente;
        e.Cnpj = "11222333000181";
        e.IE = "110042490114";
        e.RazaoSocial = "FARMACIA TESTE LTDA";
        e.Endereco = "RUA DAS ACACIAS";
        e.Numero = "120";
        e.Bairro = "CENTRO";
        e.CodigoCidade = "3550308";
        e.Cidade = "SAO PAULO";
        e.Cep = "01001-000";
        e.Uf = "SP";
    }
    void TearDown() override
    {
        // Every manifest a case built for a numbered row is kept signed in it: each one is a
        // document the authority's schemas take, whether or not the case sent it. (A row printed
        // before its first sending has no number yet: its preview is no document to send.)
        // (A case that takes the table away to provoke a failure leaves nothing to check.)
        if (rede && value("select count(*) from information_schema.tables where table_schema=database() "
                          "and table_name='danfemdfe'") == "1") {
            // Both conditions matter: a row with XML but no number is only a preview, and is left
            // out.
            const ResultSet r = rede->query(
                "select recno,xml from danfemdfe where coalesce(xml,'')<>'' and coalesce(nf,'')<>''");
            for (const auto& l : r.rows) {
                QString erros;
                EXPECT_TRUE(ManifestoValido(l[1].value_or(QString()), &erros))
                    << "recno " << l[0].value_or(QString()).toStdString() << ": " << erros.toStdString();
            }
        }
        // Detaches the printer while both objects live: damdfe is declared after componente, so it
        // is destroyed first.
        componente.setDAMDFE(nullptr);
        ZefraTest::TearDown();
    }

    // A road manifest with its detail rows: loading and unloading towns, route, driver, trailer,
    // toll voucher, two NF-e keys with a transport unit, its seal and cargo unit, and own seals.
    QString novoManifesto(const QString& empresa = "LOJA")
    {
        ManifestoTela m;
        m.empresa = empresa;
        m.idVeiculo = "7";
        m.emissao = "04/05/2026 10:30";
        m.inicioViagem = "04/05/2026 11:00";
        m.uf = "SP";
        m.ufDescarregamento = "MG";
        m.emitente = "Transporta Carga Própria";
        m.modalidade = "Rodoviário";
        m.valorTotalCarga = "15230,50";
        m.pesoTotalCarga = "1250,125";
        m.undMedidaPeso = "KG";
        m.rntrc = "12345678";
        m.ciot = "123456789012";
        m.observacao = "Entrega em horário comercial";
        // An empty answer means saved. The call also fills in m.recno, which the next query and
        // the return value depend on.
        EXPECT_EQ(emissao->GravarManifesto(m), QString());
        // Detail rows refer to id_mdfe, not to recno, so the id has to be read back first.
        const QString id = value("select id_mdfe from danfemdfe where recno=" + m.recno);
        auto det = [&](const QString& sql) { db->exec(sql.arg(id)); };
        // The deletion case counts the rows made from here on, for example two places and four
        // seals per manifest, so adding or removing an insert changes its expected list.
        det("insert into localcargadescarga (id_tabela,tipo,cargadescarga,cidade,uf) values "
            "(%1,'MDFe','C','SAO PAULO','SP')");
        det("insert into localcargadescarga (id_tabela,tipo,cargadescarga,cidade,uf) values "
            "(%1,'MDFe','D','BELO HORIZONTE','MG')");
        det("insert into ufpercurso (id_tabela,tipo,uf) values (%1,'MDFe','RJ')");
        det("insert into condutores (id_tabela,tipo,nome,cpf) values (%1,'MDFe','JOSE DA "
            "SILVA','123.456.789-09')");
        det("insert into relacaoreboque (id_tabela,tipo,id_veiculo) values (%1,'MDFe',8)");
        det("insert into valepedagio "
            "(id_tabela,tipo,cnpjfornecvale,numcomprovantecompra,cnpjresponsavelpagto,valorvale) "
            "values (%1,'MDFe','11.444.777/0001-61','998877','11.222.333/0001-81',85.4)");
        // The manifest's own seals carry its id in id_undtransporte and are told apart by
        // destinolacre. L-1 goes in before L-2 because a case expects the newest first in the XML.
        det("insert into lacres (id_undtransporte,tipo,numerolacre,destinolacre) values "
            "(%1,'MDFe','L-1','Cabeçalho')");
        det("insert into lacres (id_undtransporte,tipo,numerolacre,destinolacre) values "
            "(%1,'MDFe','L-2','Cabeçalho')");
        det("insert into autorizadownload (id_tabela,tipo,cpf_cnpj) values (%1,'MDFe','01.027.058/0001-91')");
        // Notes hang from the unloading town's row, not from the manifest, hence this second
        // lookup.
        const QString descarga =
            value("select recno from localcargadescarga where cargadescarga='D' and id_tabela=" + id);
        // Spreads the ids so that manifests in one case do not collide. With id 3, the notes are
        // 300 and 301, the transport unit 350 and the cargo unit 360, while the keys are made from
        // 30 and 31.
        const int base = id.toInt() * 100;
        for (int i = 0; i < 2; ++i) {
            const QString chave = ChaveNFeTeste(id.toInt() * 10 + i);
            db->exec(QString("insert into notareferencia (id_tabela,tipo,id_referencia,chave) values "
                             "(%1,'MDFe',%2,'%3')")
                         .arg(descarga)
                         .arg(base + i)
                         .arg(chave));
        }
        // Here %1 appears twice: it is the transport unit's own id and also the cargo unit's
        // parent. The chain is note 300, unit 350, cargo unit 360, so only the first note has a
        // unit.
        db->exec(
            QString("insert into unidadetransportecarga "
                    "(id_undtransporte,id_referencia,tipo,destino,tipotransporte,"
                    "identificacao,qtderateada) values (%1,%2,'MDFe','T','Rodoviário tração','abc1d23',1),"
                    "(%3,%1,'MDFe','C','Container','cont001',1)")
                .arg(base + 50)
                .arg(base)
                .arg(base + 60));
        db->exec(QString("insert into lacres (id_undtransporte,tipo,numerolacre,destinolacre) values "
                         "(%1,'MDFe','LT-1',"
                         "'Transporte'),(%2,'MDFe','LC-1','Carga')")
                     .arg(base + 50)
                     .arg(base + 60));
        return m.recno;
    }
    // The column text goes into the query as written, so an expression such as
    // coalesce(xmlcancelado,'') works too.
    QString campo(const QString& recno, const QString& c)
    {
        return value("select " + c + " from danfemdfe where recno=" + recno);
    }

    // Order matters, as members are destroyed from last to first: emissao goes before the
    // connection and the component it works on.
    ServicosMDFeInstalados servicos;
    QTemporaryDir pasta;
    std::unique_ptr<AutoridadeNFe> autoridade;
    TZEDiMDFe componente;
    TZEDiMDFeDAMDFeRL damdfe;
    std::unique_ptr<Connection> rede;
    std::unique_ptr<EmissaoMDFe> emissao;
};
