#include "envio_nfe_fixture.h"

#include "core/db/qv_db.h"
#include "esquema.h"
#include "fiscal/nfe/issuing/montar_nfe.h"
#include "fiscal/nfe/model/nfe.h"
#include "platform/sql/transaction.h"

#include <QDateTime>
#include <QScopeGuard>

namespace {

// The NF-e of the sale built (not sent) with the recipient and the form's choices each case sets.
class MontarNfeTest : public EnvioNfeTest
{
protected:
    bool montar(EmissaoNFe& e)
    {
        UsoEmissaoNFe uso(e);
        nota = {};
        return MontarNFe(e, nota, true);
    }
    nfe::TNFe nota;
};

} // namespace

TEST_F(MontarNfeTest, DestinatarioContribuinteIsentoOuEstrangeiro)
{
    EmissaoNFe& e = carregar(VendaA);
    ContextoNFCe& p = e.Documento.Partes;
    struct Caso
    {
        const char *cnpj, *cpf, *ie, *uf;
        TpcnindIEDest indicador;
        const char* ieEscrita;
        nfe::TidDest destino;
    };
    const Caso casos[] = {
        {"11.222.333/0001-81", "", "ISENTA", "SP", inIsento, "", nfe::doInterna},
        {"11.222.333/0001-81", "", "110.042.490.114", "SP", inContribuinte, "110042490114", nfe::doInterna},
        {"11.222.333/0001-81", "", "", "RJ", inNaoContribuinte, "", nfe::doInterestadual},
        {"11.222.333/0001-81", "", "110.042.490.114", "EX", inNaoContribuinte, "110042490114",
         nfe::doExterior},
        {"", "111.444.777-35", "isenta", "SP", inIsento, "", nfe::doInterna},
        {"", "111.444.777-35", "110.042.490.114", "SP", inContribuinte, "110042490114", nfe::doInterna},
        {"", "111.444.777-35", "", "SP", inNaoContribuinte, "", nfe::doInterna},
        // A registration kept as "ISENTO" is exempt too: the layout takes no such word as a
        // recipient's registration.
        {"11.222.333/0001-81", "", "ISENTO", "SP", inIsento, "", nfe::doInterna},
        {"", "111.444.777-35", " Isento ", "SP", inIsento, "", nfe::doInterna},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.cnpj) + c.cpf + " " + c.ie + " " + c.uf);
        p.CnpjDestinatario = c.cnpj;
        p.CpfDestinatario = c.cpf;
        p.IeDestinatario = c.ie;
        p.UfDestinatario = c.uf;
        ASSERT_TRUE(montar(e));
        EXPECT_EQ(nota.Dest.indIEDest, c.indicador);
        EXPECT_EQ(nota.Dest.IE, c.ieEscrita);
        EXPECT_EQ(nota.Dest.CNPJCPF,
                  SomenteNumeros(QString(c.cnpj).isEmpty() ? c.cpf : c.cnpj).toStdString());
        EXPECT_EQ(nota.Ide.idDest, c.destino);
        EXPECT_EQ(nota.Ide.mod, 55);
    }

    // Sent, the company kept as "ISENTO" is an exempt recipient without a registration, in a note
    // the schema accepts.
    p.CnpjDestinatario = "11.222.333/0001-81";
    p.CpfDestinatario.clear();
    p.IeDestinatario = "ISENTO";
    p.UfDestinatario = "SP";
    const ResultadoEnvioNFe r = EnviarNFe(e, pedido());
    ASSERT_EQ(r.Desfecho, DesfechoEnvioNFe::Registrada) << r.Erro.toStdString();
    const QStringList enviadas = notasEnviadas();
    ASSERT_EQ(enviadas.size(), 1);
    const QString xml = "<NFe" + enviadas[0] + "</NFe>";
    const QString destinatario = ExtrairEntreTags(xml, "<dest>", "</dest>");
    EXPECT_TRUE(destinatario.contains("<indIEDest>2</indIEDest>")) << destinatario.toStdString();
    EXPECT_FALSE(destinatario.contains("<IE>")) << destinatario.toStdString();
    EXPECT_EQ(esquema::Validar(xml.toStdString(), esquema::Pacote::ReformaTributaria), "");
}

// Each freight payer of the form's "FRETE POR CONTA", by the code it hands over, is the note's
// `modFrete`.
TEST_F(MontarNfeTest, FretePorContaDoFormularioNaNota)
{
    EmissaoNFe& e = carregar(VendaA);
    const std::pair<const char*, nfe::TmodFrete> casos[] = {{"0", nfe::mfContaEmitente},
                                                             {"1", nfe::mfContaDestinatario},
                                                             {"2", nfe::mfContaTerceiros},
                                                             {"9", nfe::mfSemFrete}};
    for (const auto& [codigo, modalidade] : casos) {
        SCOPED_TRACE(codigo);
        e.ModalidadeFrete = QString::fromLatin1(codigo);
        ASSERT_TRUE(montar(e));
        EXPECT_EQ(nota.Transp.modFrete, modalidade);
    }
}

TEST_F(MontarNfeTest, EscolhasDoFormularioNaIdentificacao)
{
    EmissaoNFe& e = carregar(VendaA);
    e.ConsumidorFinal = false;
    e.Presenca = "Internet";
    e.IdDest = "2";
    e.ModalidadeFrete = "1 - Por conta do destinatário/remetente";
    e.DataEmissao = "10/05/2026 09:30:00";
    ASSERT_TRUE(montar(e));
    EXPECT_EQ(nota.Ide.indFinal, nfe::cfNao);
    EXPECT_EQ(nota.Ide.indPres, nfe::pcInternet);
    EXPECT_EQ(nota.Ide.idDest, nfe::doInterestadual);
    EXPECT_EQ(nota.Ide.finNFe, nfe::fnNormal);
    EXPECT_EQ(nota.Transp.modFrete, nfe::mfContaDestinatario);
    EXPECT_EQ(nota.Ide.dEmi.dia, 10);
    EXPECT_EQ(nota.Ide.dEmi.hora, 9);
    EXPECT_EQ(nota.Ide.tpImp, tiRetrato);

    // The municipal registration as its digits, as the form shows it.
    db->exec("update empresa set inscricaomunicipal='1.234.567-8'");
    ASSERT_TRUE(montar(e));
    EXPECT_EQ(nota.Emit.IM, "12345678");

    // A complementary note carries the typed ICMS on its first item and in its totals.
    e.Finalidade = FinalidadeNFe::Complementar;
    e.Complemento = {100, 18, 0, 0};
    ASSERT_TRUE(montar(e));
    EXPECT_EQ(nota.Ide.finNFe, nfe::fnComplementar);
    EXPECT_EQ(nota.Det[0].Imposto.ICMS.vICMS.formatar(2), "18.00");
    EXPECT_EQ(nota.Total.ICMSTot.vBC.formatar(2), "100.00");
}

// The pickup and delivery places chosen for the movement go in the note from the registry row the
// place names (a customer's or a supplier's): name, CNPJ or else CPF, state registration, address
// with the reference as complement, the city's IBGE code, the country's code from the `pais` table
// or Brazil's when the table lacks it, and the phone. A movement without places has neither group,
// a place whose registry row is gone is left out, and the note with both is one the schema accepts.
TEST_F(MontarNfeTest, LocaisDeRetiradaEEntregaDoMovimento)
{
    EmissaoNFe& e = carregar(VendaA);
    tabelasVazias({"enderecodanfe"});
    db->exec("delete from fornec");
    db->exec(
        "insert into cliente (id_cliente,fantasia,nome,cgc,cpf,inscricaoestadual,endereco,numero,referencia,"
        "bairro,cidade,uf,pais,fonecomercial) values (7,'DEPOSITO','Deposito Central Ltda',"
        "'11.222.333/0001-81','111.444.777-35','110.042.490.114','Rua do Porto','300','Galpao 2','Bras',"
        "'Sao Paulo','SP','BRASIL','1122223333')");
    db->exec(
        "insert into fornec (id_fornecedor,fantasia,nome,cgc,cpf,inscricaoestadual,endereco,numero,bairro,"
        "cidade,uf,pais,fonecomercial) values (9,'ENTREPOSTO','Maria Souza','','529.982.247-25','',"
        "'Av. Paulista','1000','Bela Vista','Sao Paulo','SP','ARGENTINA','1144445555')");
    const QString movimento = QString::number(e.Documento.Recno);
    const auto local = [&](const char* tipo, const char* tabela, const char* id) {
        db->exec(
            "insert into enderecodanfe (id_movimento,tabelamov,retiradaentrada,tabelacadastro,id_clifor) "
            "values ('" +
            movimento + "','venda','" + tipo + "','" + tabela + "','" + id + "')");
    };

    ASSERT_TRUE(montar(e));
    EXPECT_EQ(nota.Retirada.xLgr, "");
    EXPECT_EQ(nota.Entrega.xLgr, "");

    local("1", "cliente", "7");
    local("2", "fornec", "9");
    ASSERT_TRUE(montar(e));
    struct Esperado
    {
        const nfe::TLocal& local;
        const char *cnpjCpf, *nome, *ie, *lgr, *nro, *cpl, *bairro, *pais, *fone;
    };
    const Esperado esperados[] = {
        {nota.Retirada, "11222333000181", "Deposito Central Ltda", "110042490114", "Rua do Porto", "300",
         "Galpao 2", "Bras", "BRASIL", "1122223333"},
        {nota.Entrega, "52998224725", "Maria Souza", "", "Av. Paulista", "1000", "", "Bela Vista",
         "ARGENTINA", "1144445555"},
    };
    for (const Esperado& c : esperados) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(c.local.CNPJCPF, c.cnpjCpf);
        EXPECT_EQ(c.local.xNome, c.nome);
        EXPECT_EQ(c.local.IE, c.ie);
        EXPECT_EQ(c.local.xLgr, c.lgr);
        EXPECT_EQ(c.local.nro, c.nro);
        EXPECT_EQ(c.local.xCpl, c.cpl);
        EXPECT_EQ(c.local.xBairro, c.bairro);
        EXPECT_EQ(c.local.cMun, 3550308);
        EXPECT_EQ(c.local.xMun, "Sao Paulo");
        EXPECT_EQ(c.local.UF, "SP");
        EXPECT_EQ(c.local.cPais, 1058); // "BRASIL" is 01058 in the table; "ARGENTINA" is not there
        EXPECT_EQ(c.local.xPais, c.pais);
        EXPECT_EQ(c.local.fone, c.fone);
        EXPECT_EQ(c.local.CEP, 0);
    }

    // Sent, the note carries both places and the schema accepts it.
    const ResultadoEnvioNFe r = EnviarNFe(e, pedido());
    ASSERT_EQ(r.Desfecho, DesfechoEnvioNFe::Registrada) << r.Erro.toStdString();
    const QStringList enviadas = notasEnviadas();
    ASSERT_EQ(enviadas.size(), 1);
    const QString xml = "<NFe" + enviadas[0] + "</NFe>";
    EXPECT_TRUE(xml.contains("<retirada><CNPJ>11222333000181</CNPJ>")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<entrega><CPF>52998224725</CPF>")) << xml.toStdString();
    EXPECT_EQ(esquema::Validar(xml.toStdString(), esquema::Pacote::ReformaTributaria), "");

    // A place whose registry row is gone is left out; the other stays.
    db->exec("delete from fornec");
    ASSERT_TRUE(montar(e));
    EXPECT_EQ(nota.Retirada.xNome, "Deposito Central Ltda");
    EXPECT_EQ(nota.Entrega.xLgr, "");
}

// The parties with an alphanumeric CNPJ (the recipient typed in lower case, a pick-up place, a
// downloader) keep its letters, in upper case, in a note the schema accepts; the shop's own
// alphanumeric CNPJ is the issuer's as it stands.
TEST_F(MontarNfeTest, PartesComCnpjAlfanumericoLevamAsLetras)
{
    EmissaoNFe& e = carregar(VendaA);
    tabelasVazias({"enderecodanfe"});
    db->exec(
        "insert into cliente (id_cliente,fantasia,nome,cgc,cpf,inscricaoestadual,endereco,numero,referencia,"
        "bairro,cidade,uf,pais,fonecomercial) values (7,'DEPOSITO','Deposito Central Ltda',"
        "'A1.B2C.3D4/0001-93','','','Rua do Porto','300','Galpao 2','Bras','Sao Paulo','SP','BRASIL',"
        "'1122223333')");
    db->exec("insert into enderecodanfe (id_movimento,tabelamov,retiradaentrada,tabelacadastro,id_clifor) "
             "values ('" +
             QString::number(e.Documento.Recno) + "','venda','1','cliente','7')");
    ContextoNFCe& p = e.Documento.Partes;
    p.CnpjDestinatario = "12.abc.345/01de-35";
    p.CpfDestinatario.clear();
    p.LeitoresXml << "ZZ.ZZZ.ZZZ/0001-91";

    const QString proprio = p.CnpjEmitente;
    p.CnpjEmitente = "12.ABC.345/01DE-35";
    ASSERT_TRUE(montar(e));
    EXPECT_EQ(nota.Emit.CNPJCPF, "12ABC34501DE35");
    p.CnpjEmitente = proprio;

    ASSERT_TRUE(montar(e));
    EXPECT_EQ(nota.Dest.CNPJCPF, "12ABC34501DE35");
    EXPECT_EQ(nota.Retirada.CNPJCPF, "A1B2C3D4000193");
    const ResultadoEnvioNFe r = EnviarNFe(e, pedido());
    ASSERT_EQ(r.Desfecho, DesfechoEnvioNFe::Registrada) << r.Erro.toStdString();
    const QStringList enviadas = notasEnviadas();
    ASSERT_EQ(enviadas.size(), 1);
    const QString xml = "<NFe" + enviadas[0] + "</NFe>";
    for (const char* trecho : {"<dest><CNPJ>12ABC34501DE35</CNPJ>", "<retirada><CNPJ>A1B2C3D4000193</CNPJ>",
                               "<autXML><CNPJ>ZZZZZZZZ000191</CNPJ></autXML>"})
        EXPECT_TRUE(xml.contains(trecho)) << trecho;
    EXPECT_EQ(esquema::Validar(xml.toStdString(), esquema::Pacote::ReformaTributaria), "");
}

TEST_F(MontarNfeTest, SemLeitorDoXmlNaoMonta)
{
    EmissaoNFe& e = carregar(VendaA);
    e.Documento.Partes.LeitoresXml.clear();
    EXPECT_FALSE(montar(e));
    EXPECT_TRUE(mensagens->saw(
        "Deve ser identificado por CNPJ ou CPF uma entidade que poderá realizar o download do XML!"));
}

TEST_F(MontarNfeTest, FormulasPropriasDoIcmsPeloAvaliadorNuncaComoSql)
{
    EmissaoNFe& e = carregar(VendaA);
    tabelasVazias({"impostoformula"});
    db->exec("insert into cfblob (nome,status) values ('usarformulapersonalizadaicm','T')");
    db->exec("insert into impostoformula (recno,baseicms,valoricms,baseicmsst,valoricmsst) values "
             "(1,'total','total*icms/200','0','0')");
    ASSERT_TRUE(montar(e));
    EXPECT_EQ(nota.Det[0].Imposto.ICMS.vICMS.formatar(2), "0.90");
    // A Regime Normal item without a rate carries the formula's base all the same.
    db->exec("update vendadet set icms=0 where codigo='3002'");
    ASSERT_TRUE(montar(e));
    EXPECT_EQ(nota.Det[1].Imposto.ICMS.vBC.formatar(2), "10.00");
    db->exec("update vendadet set icms=18 where codigo='3002'");

    // A formula that is not arithmetic over the item is refused and never reaches the server.
    db->exec("update impostoformula set valoricms='(select count(*) from venda); delete from venda'");
    EXPECT_FALSE(montar(e));
    EXPECT_EQ(count("select count(*) from venda"), 1);
}

// What one build asks the server does not grow with the items: whatever an item needs beyond its
// row is read once for the whole note. Each sale is built once before counting, so the first
// build's writing of the tax figures is not counted.
TEST_F(MontarNfeTest, ComandosDaMontagemNaoCrescemComOsItens)
{
    const auto perguntas = [] {
        const ResultSet r = QvDbGlobal().Rede.query("show session status like 'Questions'");
        return r.rows.empty() ? -1 : r.rows[0][1].value_or(QString()).toLongLong();
    };
    qint64 comandos[2] = {};
    const std::pair<QString, int> vendas[] = {{VendaA, 2}, {VendaB, 100}};
    for (int i = 0; i < 2; ++i) {
        EmissaoNFe& e = carregar(vendas[i].first, vendas[i].second);
        ASSERT_TRUE(montar(e));
        const qint64 antes = perguntas();
        ASSERT_TRUE(montar(e));
        comandos[i] = perguntas() - antes;
        EXPECT_EQ(nota.Det.Count(), std::size_t(vendas[i].second));
    }
    EXPECT_GT(comandos[0], 1);
    EXPECT_EQ(comandos[1], comandos[0]);
}

// This machine's transport row gives the note its carrier and volume whether the note's first
// reading brings it (the machine's base is the network's) or it is read on its own (another base,
// or a unit of work open); an older row without a column is kept, that figure left empty.
TEST_F(MontarNfeTest, TransporteDaMaquinaComAPrimeiraLeituraOuSozinho)
{
    tabelas({"transpor"});
    db->exec("insert into transpor (nome,cnpj) values ('RODOVIAS','11222333000181')");
    EmissaoNFe& e = carregar(VendaA);
    db->exec("update dadosnfa0 set TransNome='RODOVIAS',TransQtde='3',TransEspecie='CX',TransMarca='ZF',"
             "TransNumero='7',TransPesoBruto='12.5',TransPesoLiquido='10.25'");
    const auto volume = [this] {
        if (nota.Transp.vol.Count() != 1)
            return std::string("sem volume");
        const nfe::TVolCollectionItem& v = nota.Transp.vol[0];
        return std::to_string(v.qVol) + "|" + v.esp + "|" + v.marca + "|" + v.nVol + "|" +
               v.pesoL.formatar(3) + "|" + v.pesoB.formatar(3) + "|" + nota.Transp.transporta.xNome;
    };
    Connection& local = QvDbGlobal().Local;
    const QString base = local.database;
    // The selects this machine's connection ran in its session.
    const auto selecoes = [&local] {
        return local.query("show session status like 'Com_select'").rows[0][1].value_or(QString()).toInt();
    };

    struct Caso
    {
        const char* nome;
        const char* antes; // prepares the case
        bool emUnidade;    // built inside a unit of work on the network's connection
        bool outraBase;    // this machine's connection on a base of its own
        int sozinhas;      // selects on this machine's connection: the row read on its own
        const char* volume;
    };
    const Caso casos[] = {
        {"same base: with the first reading", "", false, false, 0, "3|CX|ZF|7|10.250|12.500|RODOVIAS"},
        {"a unit of work open: on its own", "", true, false, 1, "3|CX|ZF|7|10.250|12.500|RODOVIAS"},
        {"the machine's own base: its row there", "", false, true, 1, "5|SC|ZF|7|10.250|12.500|RODOVIAS"},
        {"an older row without the brand", "alter table dadosnfa0 drop column TransMarca", false, false, 0,
         "3|CX||7|10.250|12.500|RODOVIAS"},
    };
    db->exec("create database if not exists " + db->name() + "maq");
    const auto apagar = qScopeGuard([this] { db->exec("drop database if exists " + db->name() + "maq"); });
    db->exec("create table " + db->name() + "maq.dadosnfa0 as select * from dadosnfa0");
    db->exec("update " + db->name() + "maq.dadosnfa0 set TransQtde='5',TransEspecie='SC'");
    for (const Caso& c : casos) {
        if (*c.antes)
            db->exec(c.antes);
        if (c.outraBase) {
            local.disconnect();
            local.database = db->name() + "maq";
        }
        const int antes = selecoes();
        bool montou = false;
        if (c.emUnidade)
            RunInTransaction(QvDbGlobal().Rede, [&] { montou = montar(e); });
        else
            montou = montar(e);
        const int sozinhas = selecoes() - antes;
        if (c.outraBase) {
            local.disconnect();
            local.database = base;
        }
        ASSERT_TRUE(montou) << c.nome;
        EXPECT_EQ(volume(), c.volume) << c.nome;
        EXPECT_EQ(sozinhas, c.sozinhas) << c.nome;
    }
    // The older row was read, not rebuilt.
    EXPECT_EQ(value("select concat(TransNome,'|',TransQtde) from dadosnfa0"), "RODOVIAS|3");
}
