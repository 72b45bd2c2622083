/*
 * Prepares the state a CT-e case starts from and hands out ready documents on request. SetUp seeds
 * rows through db, links the component to the authority and to a recorder of report previews, then
 * creates emissao on a second connection. novoConhecimento saves a document through emissao, adds
 * its detail rows with plain SQL and returns the recno by which cases send, cancel and read it
 * back. Names tie the rows together: the company 'LOJA', the customers' fantasia and the town
 * names must match between the inserts, the settings and the document.
 */
#pragma once

// The transport-document register's cases: the shop's tables emptied, a company with its settings
// file, towns, customers, a vehicle, the CT-e component with the test certificate pointed at the
// authority stand-in, and the rules over a connection of their own.

#include "fiscal/cte/component/zedi_cte.h"
#include "fiscal/cte/issuing/emissao_cte.h"
#include "fiscal/danfe/dacte_rl.h"
#include "platform/report/report_dialogs.h"
#include "support/certificados_teste.h"
#include "support/chave_teste.h"
#include "support/componente_cte_teste.h"
#include "support/zefra_test.h"

#include "core/session/globais.h"
#include "platform/sql/connection.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>

// A table the fixture or a case writes to belongs here, since cases count whole tables without a
// filter. "contador" matters too: one case expects the first number drawn to follow the highest
// id_cte already in danfecte.
inline const QStringList TabelasCTe{"danfecte",
                                    "contador",
                                    "empresa",
                                    "cidade",
                                    "cliente",
                                    "natureza",
                                    "pais",
                                    "veiculofiscal",
                                    "condutores",
                                    "relacaoreboque",
                                    "valepedagio",
                                    "notareferencia",
                                    "unidadetransportecarga",
                                    "lacres",
                                    "autorizadownload",
                                    "codpass",
                                    "obscontribuinte",
                                    "obsfisco",
                                    "ordemcoleta",
                                    "detalhecarga",
                                    "seguro",
                                    "impostocte",
                                    "configfiscal"};

// The report dialogs answered by the case: each preview is recorded with its caption and pages.
class PreviasCTe : public report::ReportDialogs
{
public:
    // Appends one entry to each of the three lists, so the same index means the same preview in
    // all of them. A caption "X" with two pages is recorded as "X/2".
    void preview(const report::PreparedReport& relatorio, const report::PreviewRequest& pedido) override
    {
        previas << pedido.caption + QLatin1Char('/') + QString::number(relatorio.pageCount());
        QStringList itens;
        // Items without text are skipped, so a line's position in the joined text is not the
        // item's position on the page.
        for (const auto& pagina : relatorio.pages)
            for (const auto& item : pagina.items)
                if (!item.text.isEmpty())
                    itens << item.text;
        textos << itens.join(QLatin1Char('\n'));
        relatorios.push_back(relatorio);
    }
    bool setupPrinter(QPrinter&) override { return false; }
    QStringList previas;
    QStringList textos; // each preview's texts, one line per item
    std::vector<report::PreparedReport> relatorios; // each preview's pages as laid out
};

class EmissaoCTeTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        // The base goes first because the steps below already use db.
        ZefraTest::SetUp();
        tabelasVazias(TabelasCTe);
        UnidadeSistema = pasta.path();
        PastaSistema = QString();
        inserirEmpresa();
        // The town codes end up in the document: loading in SAO PAULO gives cMunIni 3550308,
        // unloading in BELO HORIZONTE gives cMunFim 3106200. The company's own town must be listed
        // as well, or the build stops with a message.
        db->exec("insert into cidade (cidade,cidadecodigo) values ('SAO PAULO','3550308'),('BELO HORIZONTE',"
                 "'3106200'),('CAMPINAS','3509502')");
        db->exec(
            "insert into natureza (codigo,descricao) values ('5353','PRESTACAO DE SERVICO DE TRANSPORTE')");
        db->exec("insert into pais (codigo,pais) values ('1058','BRASIL')");
        db->exec("insert into cliente "
                 "(fantasia,nome,cgc,inscricaoestadual,endereco,numero,bairro,cidade,uf,cep,pais,"
                 "fonecomercial,referencia) values ('REMETENTE SA','REMETENTE SOCIEDADE ANONIMA',"
                 "'01.027.058/0001-91','111222333444','AV PAULISTA','1000','BELA VISTA','SAO PAULO','SP',"
                 "'01310-100','BRASIL','1130001000','SALA 5'),('DESTINO LTDA','DESTINO COMERCIO LTDA',"
                 "'33.000.167/0001-01','062307904.00-81','RUA DA BAHIA','50','CENTRO','BELO HORIZONTE','MG',"
                 "'30160-010','BRASIL','3130002000','')");
        // The id is fixed at 7 because novoConhecimento links the vehicle by that number.
        db->exec(
            "insert into veiculofiscal (id_veiculo,tipoveiculo,placa,tipocarroceria,tiporodado,capacidadekg,"
            "capacidadem3,tarakg,renavam,uf,cpfcnpj,proprietario,tipoproprietario) values (7,'Veículo "
            "Tração',"
            "'ABC1D23','Fechada/Baú','Truck',12000,40,8000,'123456789','SP','11222333000181',"
            "'TRANSPORTES TESTE LTDA','TAC agregado')");
        autoridade = AutoridadeCTe();
        ConfigurarCTe(componente, pasta, autoridade.get());
        auto dialogosRelatorio = std::make_unique<PreviasCTe>();
        // The raw pointer is taken before the move; afterwards the local unique_ptr is empty.
        previas = dialogosRelatorio.get();
        report::InstallReportDialogs(std::move(dialogosRelatorio));
        dacte.setZEDiCTe(&componente);
        componente.SetDACTE(&dacte);
        rede = db->connect();
        // The same test certificate is given whatever name is asked for.
        emissao = std::make_unique<EmissaoCTe>(componente, *rede, [](const QString&) {
            return CertificadoCTe{CertificadosTeste::Obter().clientePfx, CertificadosTeste::Obter().senha};
        });
        // Set before the settings are saved below, as that call writes to this path. Cases that
        // change a setting read and rewrite the same file under "LOJA".
        emissao->ArquivoConfiguracao = pasta.filePath("NivaroCTeConfig.ini");
        ConfiguracaoCTeTela c;
        c.Ambiente = 1; // the stand-in answers as the homologation environment
        c.NumSerie = "01";
        // A fatal failure here makes GoogleTest skip the case's body, so no case runs on
        // half-written settings.
        ASSERT_TRUE(GravarConfiguracaoCTe(emissao->ArquivoConfiguracao, "LOJA", c));
    }
    void TearDown() override
    {
        // dacte is declared after componente and so is destroyed first; unlinking it here keeps
        // the component from holding the address of a destroyed object.
        componente.SetDACTE(nullptr);
        report::InstallReportDialogs(nullptr);
        ZefraTest::TearDown();
    }

    // Kept apart from SetUp because a case deletes the company and inserts it again before each
    // broken variant. The empty seriecte makes a new document take series 1, and of the
    // accountant's two numbers the CNPJ is the one that reaches the XML.
    void inserirEmpresa()
    {
        db->exec(
            "insert into empresa (descricao,cnpj,razaosocial,fantasia,InscricaoEstadual,inscricaomunicipal,"
            "FaxEstado,cep,Endereco,Numero,Bairro,SiglaEstado,Cidade,seriecte,rntrc,SpedContadorCnpj,"
            "SpedContadorCpf) values ('LOJA','11.222.333/0001-81','TRANSPORTES TESTE LTDA','TRANSTESTE',"
            "'110.042.490.114','12345','1133334444','01001-000','RUA DAS ACACIAS','120','CENTRO','SP',"
            "'SAO PAULO','','87654321','11444777000161','98765432100')");
    }

    // A road CT-e from the sender to the recipient with its detail rows: passage, observations,
    // a driver, the vehicle, a toll voucher, a header seal, insurance, cargo quantity, an NF-e key
    // with its transport unit, cargo unit and seals, an authorised downloader.
    QString novoConhecimento()
    {
        // Each call leaves 15 detail rows, a figure the deletion case checks in its totals (32
        // before, 16 after), so adding or removing a row here changes those numbers.
        ConhecimentoTela c;
        c.empresa = "LOJA";
        c.natureza = "5353";
        c.emissao = "04/05/2026 10:30";
        c.tiposervico = "Normal";
        c.modalidade = "Rodoviário";
        c.tipoemissao = "Normal";
        c.cidade = "SAO PAULO";
        c.uf = "SP";
        c.cidadedescarregamento = "BELO HORIZONTE";
        c.ufdescarregamento = "MG";
        c.tipocte = "0";
        c.tipotomador = "Remetente";
        c.fantasiaremetente = "REMETENTE SA";
        c.fantasiadestinatario = "DESTINO LTDA";
        c.indicadortomador = "1";
        c.tipodataentrega = "Na Data";
        c.dataentregainicio = "10/05/2026";
        c.tipohoraentrega = "Sem Hora";
        c.valortotalcarga = "15230,50";
        c.propred = "MEDICAMENTOS";
        c.vtprest = "850,00";
        c.vrec = "850,00";
        c.xCaracAd = "REFRIGERADO";
        c.observacao = "Entregar em horario comercial";
        // EXPECT and not ASSERT, because GoogleTest's fatal assertions need a function returning
        // void. Saving also fills c.recno, which the next query uses.
        EXPECT_EQ(emissao->GravarConhecimento(c), QString());
        // recno finds the row in danfecte, while id_cte, drawn from the counter, is what the
        // detail rows refer to.
        const QString id = value("select id_cte from danfecte where recno=" + c.recno);
        auto det = [&](const QString& sql) { db->exec(sql.arg(id)); };
        det("insert into codpass (id_tabela,tipo,xpass) values (%1,'CTe','CAMPINAS')");
        det("insert into obscontribuinte (id_tabela,tipo,xcampo,xtexto) values (%1,'CTe','PEDIDO','4471')");
        det("insert into condutores (id_tabela,tipo,nome,cpf) values (%1,'CTe','JOSE DA "
            "SILVA','12345678909')");
        det("insert into relacaoreboque (id_tabela,tipo,id_veiculo) values (%1,'CTe',7)");
        det("insert into valepedagio "
            "(id_tabela,tipo,cnpjfornecvale,numcomprovantecompra,cnpjresponsavelpagto,"
            "valorvale) values (%1,'CTe','11.444.777/0001-61','998877','11.222.333/0001-81',85.4)");
        // A header seal carries the CT-e's own id in id_undtransporte; the seals of units further
        // down carry the unit's id.
        det("insert into lacres (id_undtransporte,tipo,numerolacre,destinolacre) values "
            "(%1,'CTe','L-1','Cabeçalho')");
        det("insert into seguro (id_tabela,tipo,respseg,xseg,napol,naver,vcarga) values (%1,'CTe','Emitente "
            "CTe',"
            "'SEGURADORA DE CARGAS DO BRASIL E DO MERCOSUL SA','AP-1','AV-1',15230.5)");
        det("insert into detalhecarga (id_tabela,tipo,cunid,tpmed,qcarga) values (%1,'CTe','kg','PESO "
            "BRUTO',1250.125)");
        det("insert into autorizadownload (id_tabela,tipo,cpf_cnpj) values (%1,'CTe','60.701.190/0001-04')");
        // Spaces the ids by a hundred per document so two documents never share one: id_cte 3 uses
        // 300 and 301 for its keys, 350 and 360 for its units, and id_cte 4 starts at 400.
        const int base = id.toInt() * 100;
        // The second key is built with "57" and must stay out of the document, where one infNFe is
        // expected.
        db->exec(
            QString(
                "insert into notareferencia (id_tabela,tipo,id_referencia,chave) values (%1,'CTe',%2,'%3'),"
                "(%1,'CTe',%4,'%5')")
                .arg(id)
                .arg(base)
                .arg(ChaveNFeTeste(id.toInt()))
                .arg(base + 1)
                .arg(ChaveNFeTeste(id.toInt(), "57")));
        // The rows form a chain through id_referencia: for id_cte 3, transport unit 350 points to
        // key 300 and cargo unit 360 points to transport unit 350.
        db->exec(
            QString("insert into unidadetransportecarga (id_undtransporte,id_referencia,tipo,destino,"
                    "tipotransporte,identificacao,qtderateada) values (%1,%2,'CTe','T','Rodoviário tração',"
                    "'ABC1D23',1),(%3,%1,'CTe','C','outros','CONT001',1)")
                .arg(base + 50)
                .arg(base)
                .arg(base + 60));
        db->exec(QString("insert into lacres (id_undtransporte,tipo,numerolacre,destinolacre) values "
                         "(%1,'CTe','LT-1','Transporte'),(%2,'CTe','LC-1','Carga')")
                     .arg(base + 50)
                     .arg(base + 60));
        return c.recno;
    }
    // Both arguments go into the SQL as they are, so recno must be a non-empty number.
    QString campo(const QString& recno, const QString& c)
    {
        return value("select " + c + " from danfecte where recno=" + recno);
    }

    ServicosInstalados servicos;
    QTemporaryDir pasta;
    std::unique_ptr<AutoridadeNFe> autoridade;
    TZEDiCTe componente;
    TZEDiCTeDACTeRL dacte;
    // Not owned here: the installed dialogs belong to the report module until TearDown replaces
    // them.
    PreviasCTe* previas = nullptr;
    std::unique_ptr<Connection> rede;
    // Declared last so that it is destroyed first, before the connection and the component it was
    // built on.
    std::unique_ptr<EmissaoCTe> emissao;
};
