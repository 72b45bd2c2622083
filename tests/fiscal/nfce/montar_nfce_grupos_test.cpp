#include "montar_nfce_fixture.h"

#include "core/db/qv_db.h"
#include "core/session/variaveis_estado.h"
#include "fiscal/nfce/issuing/totais_nfce.h"
#include "fiscal/nfe/ibpt/ibptax.h"

#include <QFile>

namespace {

class MontarGruposNfceTest : public MontarNfceTest
{
protected:
    // VN1 loaded and built with the form's choices.
    bool montarCom(const FormularioMontagemNFCe& form, nfe::TNFe& nota, SomasItensNFCe& somas,
                   const std::function<void(DocumentoNFCe&)>& ajuste = {})
    {
        doc = {};
        EXPECT_EQ(MostrarDocumentoNFCe(doc, "LOJA", "VN1", "JOAO", "codigo", {}, "Vendas"),
                  CargaNFCe::Carregada);
        if (ajuste)
            ajuste(doc);
        return MontarNFCe(doc, form, nota, true, somas);
    }
};

} // namespace

TEST_F(MontarGruposNfceTest, ContingenciaPedeMotivo)
{
    item("P1", "");
    db->exec("insert into configfiscal (id_empresa,nfceformaemissao,nfcemotivocontingencia,"
             "nfcedatahoracontingencia) values (" +
             QString::number(idLoja) + ",'8','',null)");
    nfe::TNFe nota;
    SomasItensNFCe somas;
    EXPECT_FALSE(montarCom({}, nota, somas));
    EXPECT_EQ(mensagens->last().text,
              "ANA, para contingência é necessário preencher o motivo, data e hora que "
              "entrou em contingência. Operação abortada!");

    db->exec("update configfiscal set nfcemotivocontingencia='Sem comunicação com a SEFAZ',"
             "nfcedatahoracontingencia='2026-12-15 09:30:00'");
    ASSERT_TRUE(montarCom({}, nota, somas));
    EXPECT_EQ(nota.Ide.xJust, "Sem comunicação com a SEFAZ");
    EXPECT_EQ(nota.Ide.dhCont.ano, 2026);
    EXPECT_EQ(nota.Ide.dhCont.hora, 9);
    EXPECT_EQ(nota.Ide.dhCont.minuto, 30);

    // The normal form carries neither.
    db->exec("update configfiscal set nfceformaemissao='0'");
    ASSERT_TRUE(montarCom({}, nota, somas));
    EXPECT_TRUE(nota.Ide.xJust.empty());
}

TEST_F(MontarGruposNfceTest, FreteRateadoEntreItens)
{
    item("P1", "");
    item("P9", "", "total=4");
    nfe::TNFe nota;
    SomasItensNFCe somas;
    // The typed freight of 10,00 is shared evenly; the items' own freight is sent as it is.
    ASSERT_TRUE(montarCom({}, nota, somas, [](DocumentoNFCe& d) {
        d.FreteValor = "10,00";
        d.FreteSomenteLeitura = false;
    }));
    ASSERT_EQ(nota.Det.Count(), 2u);
    EXPECT_EQ(nota.Det[0].Prod.vFrete, nfe::Decimal("5"));
    EXPECT_EQ(nota.Det[1].Prod.vFrete, nfe::Decimal("5"));

    ASSERT_TRUE(montarCom({}, nota, somas, [](DocumentoNFCe& d) { d.FreteValor = "3,00"; }));
    EXPECT_EQ(nota.Det[0].Prod.vFrete, nfe::Decimal("1.5"));

    db->exec("update vendadet set valorfrete=2 where codigo='P9'");
    ASSERT_TRUE(montarCom({}, nota, somas));
    EXPECT_TRUE(doc.FreteSomenteLeitura);
    EXPECT_TRUE(nota.Det[0].Prod.vFrete.zero());
    EXPECT_EQ(nota.Det[1].Prod.vFrete, nfe::Decimal("2"));
}

// Foreign goods sold abroad under the alternative import computation: each item carries its own
// share of the sale's freight, by value and to the cent, the last item what the cents leave, so
// the items' freights add up to the note's. The share was carried by the item after it, unrounded:
// three items sharing 10,00 wrote 3,33 each (9,99), seven sharing 0,05 wrote 0,06.
TEST_F(MontarGruposNfceTest, FreteDaImportacaoAlternativaRateadoNoCentavo)
{
    db->exec("update empresa set nfecalcimportacaoalternativo='T'");
    const struct
    {
        const char* frete;
        int itens;
        const char* fretes;
    } casos[] = {
        {"10.00", 3, "3.33 3.33 3.34"},
        {"0.05", 7, "0.00 0.00 0.00 0.00 0.00 0.00 0.05"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.frete);
        db->exec("delete from vendadet");
        for (int n = 0; n < c.itens; ++n)
            item("X" + QString::number(n + 1), "", "tipo='2',total=11.25,vldesconto=0");
        db->exec(QStringLiteral("update venda set frete=") + c.frete);
        nfe::TNFe nota;
        SomasItensNFCe somas;
        ASSERT_TRUE(montarCom({}, nota, somas, [&c](DocumentoNFCe& d) {
            d.FreteValor = QString(c.frete).replace('.', ',');
            d.FreteSomenteLeitura = false;
            d.Partes.PaisDestinatario = "Argentina";
        })) << (mensagens->count() ? mensagens->last().text : QString()).toStdString();
        ASSERT_EQ(nota.Det.Count(), std::size_t(c.itens));
        QStringList fretes;
        nfe::Decimal soma;
        for (std::size_t i = 0; i < nota.Det.Count(); ++i) {
            fretes << QString::fromStdString(nota.Det[i].Prod.vFrete.formatar(2));
            soma = soma + nota.Det[i].Prod.vFrete;
        }
        EXPECT_EQ(fretes.join(' ').toStdString(), c.fretes);
        EXPECT_EQ(soma.formatar(4), nfe::Decimal(c.frete).formatar(4));
    }
}

TEST_F(MontarGruposNfceTest, DescricaoPedidoLoteEVeiculo)
{
    item("P1", "", "lote='L77',numero='VN1'");
    db->exec("update venda set placa='PED-991'");
    db->exec("insert into validade (empresa,codigo,lote,validade) values ('LOJA','P1','L77','2027-05-31')");
    nfe::TNFe nota;
    SomasItensNFCe somas;

    FormularioMontagemNFCe form;
    form.NumeroPedido = true;
    form.VendaVeiculos = true;
    ASSERT_TRUE(montarCom(form, nota, somas));
    const nfe::TProd& p = nota.Det[0].Prod;
    EXPECT_EQ(p.xPed, "PED-991");
    // A normal note shows the detailed description; the lot and expiry follow it.
    EXPECT_EQ(QString::fromStdString(p.xProd).section('\r', 0, 0), "Dipirona 500mg");
    EXPECT_TRUE(QString::fromStdString(p.xProd).contains("Lote        |  DtVal\r       L77 | "));
    EXPECT_TRUE(p.veicProd.chassi.empty());
    // The detailed description in the item's place is not repeated in its additional text.
    EXPECT_TRUE(nota.Det[0].infAdProd.empty());

    // A long description keeps room for nothing past the field's 120 characters.
    db->exec("update vendadet set detalhada=repeat('x',118)");
    ASSERT_TRUE(montarCom(form, nota, somas));
    EXPECT_EQ(QString::fromStdString(nota.Det[0].Prod.xProd), QString(118, 'x') + "\rL");
    db->exec("update vendadet set detalhada='Dipirona 500mg'");

    // Short descriptions send the plain one, and no order number unless asked.
    form = {};
    form.DescricaoResumida = true;
    ASSERT_TRUE(montarCom(form, nota, somas));
    EXPECT_EQ(QString::fromStdString(nota.Det[0].Prod.xProd).section('\r', 0, 0), "Dipirona");
    EXPECT_TRUE(nota.Det[0].Prod.xPed.empty());
    EXPECT_EQ(nota.Det[0].infAdProd, "Dipirona 500mg");

    // With the serials shown, they go into a consumer note's description.
    db->exec("insert into cfblob (nome,status) values ('nfeexibirseriaisitens','T')");
    db->exec("insert into serievn (empresa,codigo,numero,codigobarra) values ('LOJA','P1','VN1','SN-1'),"
             "('LOJA','P1','VN1','SN-2')");
    db->exec("update vendadet set lote=''");
    ASSERT_TRUE(montarCom(form, nota, somas));
    EXPECT_EQ(nota.Det[0].Prod.xProd, "Dipirona\r\nSeriais: SN-1 | SN-2");
    EXPECT_EQ(nota.Det[0].infAdProd, "Dipirona 500mg");
}

TEST_F(MontarGruposNfceTest, ExportacaoPaisEDeclaracaoDeImportacao)
{
    item("P1", "");
    db->exec("insert into pais (codigo,pais) values ('5860','PARAGUAI')");
    FormularioMontagemNFCe form;
    form.ExportarUF = "PR";
    form.ExportarLocalEmbarque = "Foz do Iguaçu";
    form.DeclaracaoNumero = "DI-123";
    form.DeclaracaoData = "10/12/2026";
    form.DeclaracaoLocal = "Santos";
    form.DeclaracaoUF = "SP";
    form.DeclaracaoDataDesembaraco = "12/12/2026";
    form.DeclaracaoExportador = "EXP9";
    form.CodigoFabricante = "FAB1";
    nfe::TNFe nota;
    SomasItensNFCe somas;

    ASSERT_TRUE(montarCom(form, nota, somas, [](DocumentoNFCe& d) {
        d.Cfop = "7102";
        d.Partes.PaisDestinatario = "PARAGUAI";
    }));
    EXPECT_EQ(nota.exporta.UFSaidaPais, "PR");
    EXPECT_EQ(nota.exporta.xLocExporta, "Foz do Iguaçu");
    EXPECT_EQ(nota.Dest.EnderDest.xPais, "PARAGUAI");
    EXPECT_EQ(nota.Dest.EnderDest.cPais, 5860);
    EXPECT_EQ(nota.Det[0].Prod.DI.Count(), 0u) << "a sale declares no import";

    // A country the table does not know is Brazil; a sale in Brazil exports nothing.
    ASSERT_TRUE(
        montarCom(form, nota, somas, [](DocumentoNFCe& d) { d.Partes.PaisDestinatario = "ATLANTIDA"; }));
    EXPECT_EQ(nota.Dest.EnderDest.xPais, "BRASIL");
    EXPECT_EQ(nota.Dest.EnderDest.cPais, 1058);
    EXPECT_TRUE(nota.exporta.UFSaidaPais.empty());

    // A purchase from abroad declares each item's import, numbered through the note.
    db->exec("update venda set numero='CP1'");
    db->exec("update vendadet set numero='CP1'");
    item("P9", "", "numero='CP1'");
    db->exec("update estoque set CodigoFabricanteImportacao='FAB-REG' where codigo='P1'");
    doc = {};
    ASSERT_EQ(MostrarDocumentoNFCe(doc, "LOJA", "CP1", "JOAO", "codigo", {}, "Vendas"), CargaNFCe::Carregada);
    doc.Partes.PaisDestinatario = "PARAGUAI";
    doc.Cfop = "1102";
    ASSERT_TRUE(MontarNFCe(doc, form, nota, true, somas));
    ASSERT_EQ(nota.Det.Count(), 2u);
    const nfe::TDICollectionItem& di = nota.Det[0].Prod.DI[0];
    EXPECT_EQ(di.nDI, "DI-123");
    EXPECT_EQ(di.dDI.dia, 10);
    EXPECT_EQ(di.xLocDesemb, "Santos");
    EXPECT_EQ(di.UFDesemb, "SP");
    EXPECT_EQ(di.dDesemb.dia, 12);
    EXPECT_EQ(di.cExportador, "EXP9");
    EXPECT_EQ(di.adi[0].nAdicao, 1);
    EXPECT_EQ(di.adi[0].cFabricante, "FAB-REG");
    EXPECT_EQ(di.adi[0].vDescDI, nfe::Decimal("1"));
    EXPECT_EQ(nota.Det[1].Prod.DI[0].adi[0].nSeqAdic, 2);
    EXPECT_EQ(nota.Det[1].Prod.DI[0].adi[0].cFabricante, "FAB1") << "no product row: the form's maker";
}

TEST_F(MontarGruposNfceTest, ImpostosESomasDosItens)
{
    // A Simples Nacional shop: the items' CSOSN groups and the reference rate of the closing.
    db->exec("insert into configfiscal (id_empresa,crt) values (" + QString::number(idLoja) + ",'1')");
    item("P1", "", "sittrib='0102',icms=0");
    item("P9", "", "sittrib='0101',icms=2.56,total=100");
    nfe::TNFe nota;
    SomasItensNFCe somas;
    ASSERT_TRUE(montarCom({}, nota, somas));
    EXPECT_EQ(nota.Emit.CRT, nfe::crtSimplesNacional);
    ASSERT_EQ(nota.Det.Count(), 2u);
    EXPECT_EQ(nota.Det[0].Imposto.ICMS.CSOSN, csosn102);
    EXPECT_FALSE(nota.Det[0].Imposto.ICMS.vCredICMSSN.positivo()) << "102 passes no credit on";
    EXPECT_EQ(nota.Det[1].Imposto.ICMS.CSOSN, csosn101);
    EXPECT_EQ(nota.Det[1].Imposto.ICMS.vCredICMSSN, nfe::Decimal("2.56"));
    EXPECT_DOUBLE_EQ(somas.AliquotaIcmsReferencia, 2.56);
    EXPECT_EQ(CSTPISToStr(nota.Det[0].Imposto.PIS.CST), "49") << "the shop's default";

    // An item whose code is of the other regime stops the note.
    db->exec("update configfiscal set crt='3'");
    EXPECT_FALSE(montarCom({}, nota, somas));
    EXPECT_TRUE(mensagens->last().text.contains("o código CRT deve ser 1 para empresa (LOJA)"));
}

TEST_F(MontarGruposNfceTest, CombustivelELeituraDaBomba)
{
    tabelas({"pisanp"});
    db->exec("delete from pisanp");
    db->exec("insert into pisanp (codigo,descricao) values ('320102001','GASOLINA C COMUM')");
    db->exec("update estoque set codigoanp='320102001' where codigo='P1'");
    item("P1", "", "natureza='5656'");
    nfe::TNFe nota;
    SomasItensNFCe somas;

    // An edition without the pump tables sends the fuel group alone, without a word.
    const int antes = mensagens->count();
    ASSERT_TRUE(montarCom({}, nota, somas, [](DocumentoNFCe& d) { d.Partes.UfDestinatario = "BA"; }));
    const nfe::TComb& comb = nota.Det[0].Prod.comb;
    EXPECT_EQ(comb.cProdANP, 320102001);
    EXPECT_EQ(comb.descANP, "GASOLINA C COMUM");
    EXPECT_EQ(comb.UFCons, "BA");
    EXPECT_EQ(comb.encerrante.nBico, 0);
    EXPECT_EQ(mensagens->count(), antes);
    EXPECT_TRUE(somas.TextoBomba.isEmpty());
    // A consumer without a state buys at the counter, in the issuer's state.
    ASSERT_TRUE(montarCom({}, nota, somas, [](DocumentoNFCe& d) {
        d.Partes.UfDestinatario = "";
        d.Partes.UfEmitente = "SE";
    }));
    EXPECT_EQ(nota.Det[0].Prod.comb.UFCons, "SE");

    // With the pump's reading of the movement: cut to whole litres, and its text for the closing.
    db->exec(
        "create table moviment (recno int auto_increment primary key,empresa varchar(15),numero varchar(15),"
        "bomba varchar(10),tanque varchar(10),iniciolitros double,fimlitros double)");
    db->exec("create table bomba (recno int auto_increment primary key,nome varchar(10),bombamecanica "
             "varchar(5))");
    db->exec("insert into moviment (empresa,numero,bomba,tanque,iniciolitros,fimlitros) values "
             "('LOJA','VN1','3','2',1000.9,1042.7)");
    db->exec("insert into bomba (nome,bombamecanica) values ('3','7')");
    const bool montou = montarCom({}, nota, somas);
    db->exec("drop table moviment");
    db->exec("drop table bomba");
    ASSERT_TRUE(montou);
    const nfe::Tencerrante& e = nota.Det[0].Prod.comb.encerrante;
    EXPECT_EQ(e.nBico, 3);
    EXPECT_EQ(e.nBomba, 7);
    EXPECT_EQ(e.nTanque, 2);
    EXPECT_EQ(e.vEncIni, nfe::Decimal("1000"));
    EXPECT_EQ(e.vEncFin, nfe::Decimal("1042"));
    EXPECT_EQ(somas.TextoBomba, "nBico:3 vEncIni:1000 vEncFin:1042 ");

    // Not a fuel CFOP: no group.
    db->exec("update vendadet set natureza='5102'");
    ASSERT_TRUE(montarCom({}, nota, somas));
    EXPECT_EQ(nota.Det[0].Prod.comb.cProdANP, 0);
}

TEST_F(MontarGruposNfceTest, TabelaIbptDoEstado)
{
    nfe::TZEDiIBPTax tabela;
    EXPECT_FALSE(AbrirTabelaIbptNFCe("BA", tabela)) << "no file and no download server";
    QFile f(PastaSistema + "/TabelaIBPTaxBA15.1.B.csv");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("codigo;ex;tipo;descricao;nacionalfederal;importadosfederal;estadual;municipal;vigenciainicio;"
            "vigenciafim;chave;versao;fonte\n"
            "30049099;;0;Medicamentos;13,45;20,00;18,00;0,00;01/01/2026;31/12/2026;ABC;26.1.A;IBPT\n");
    f.close();
    ASSERT_TRUE(AbrirTabelaIbptNFCe("BA", tabela));

    // The shares go into the items and the sums of the closing.
    item("P1", "", "total=100");
    FormularioMontagemNFCe form;
    form.Ibpt = &tabela;
    nfe::TNFe nota;
    SomasItensNFCe somas;
    ASSERT_TRUE(montarCom(form, nota, somas));
    EXPECT_EQ(nota.Det[0].Imposto.vTotTrib, nfe::Decimal("31.45"));
    EXPECT_DOUBLE_EQ(somas.IbptFederalNacional, 13.45);
    EXPECT_DOUBLE_EQ(somas.IbptEstadual, 18);
}

TEST_F(MontarGruposNfceTest, CodigoNumericoEMomentoDaEmissao)
{
    item("P1", "");
    nfe::TNFe nota;
    SomasItensNFCe somas;
    // The random code the loader drew is kept on the movement.
    db->exec("update venda set cNF=null");
    ASSERT_TRUE(montarCom({}, nota, somas));
    EXPECT_GT(nota.Ide.cNF, 0);
    EXPECT_EQ(value("select cnf from venda").toInt(), nota.Ide.cNF);

    // A new note is issued now; one issued offline keeps the moment it was issued.
    const auto emitir = [&](const char* situacao) {
        db->exec("delete from danfe");
        if (*situacao)
            db->exec(QString("insert into danfe (empresa,numero,tiponfcnfe,autorizacao) values "
                             "('LOJA','VN1','NFC','%1')")
                         .arg(situacao));
        doc = {};
        EXPECT_EQ(MostrarDocumentoNFCe(doc, "LOJA", "VN1", "JOAO", "codigo", {}, "Vendas"),
                  CargaNFCe::Carregada);
        doc.DataHoraEmissao = "01/02/2025 08:09:10";
        EXPECT_TRUE(MontarNFCe(doc, FormularioMontagemNFCe{}, nota, false, somas)) << situacao;
        return nota.Ide.dEmi.ano;
    };
    EXPECT_EQ(emitir(""), QDate::currentDate().year());
    EXPECT_EQ(emitir("Pendente Autorização"), QDate::currentDate().year());
    // Its moment is the database server's, the clock every workstation shares, in this machine's
    // time: the server's session clock set to an instant of its own gives the note that instant.
    const qint64 instante = 1583298367; // 04/03/2020 05:06:07 UTC
    QvDbGlobal().Rede.execute("set timestamp=" + QString::number(instante));
    const int anoServidor = emitir("");
    QvDbGlobal().Rede.execute("set timestamp=default");
    const nfe::DataHora& d = nota.Ide.dEmi;
    EXPECT_EQ(anoServidor, 2020);
    EXPECT_EQ(QDateTime(QDate(d.ano, d.mes, d.dia), QTime(d.hora, d.minuto, d.segundo)),
              QDateTime::fromSecsSinceEpoch(instante).toLocalTime());
    EXPECT_EQ(emitir("NFCEOFFLINE"), 2025);
    EXPECT_EQ(emitir("Autorizado"), 2025);
}

TEST_F(MontarGruposNfceTest, PerguntaDoNcmForaDaTabela)
{
    nfe::TZEDiIBPTax tabela;
    tabela.Arquivo =
        QStringList{"codigo;ex;tipo;descricao;nacionalfederal;importadosfederal;estadual;municipal;"
                    "vigenciainicio;vigenciafim;chave;versao;fonte",
                    "30041011;;0;Outro;1,00;1,00;1,00;0,00;01/01/2026;31/12/2026;ABC;26.1.A;IBPT"};
    ASSERT_EQ(tabela.InterpretarTabela(), 1);
    item("P1", "");
    FormularioMontagemNFCe form;
    form.Ibpt = &tabela;
    struct EdicaoRestaurada
    {
        QString edicao = EstadoVariaveis().SistemaAtivo;
        ~EdicaoRestaurada() { EstadoVariaveis().SistemaAtivo = edicao; }
    } restaurada;
    struct Caso
    {
        const char* edicao;
        bool contingencia;
        bool pergunta;
    } casos[] = {
        {"Mercado", false, true}, {"Zefra", false, false}, {"OTICA", false, false}, {"Mercado", true, false}};
    for (const Caso& c : casos) {
        EstadoVariaveis().SistemaAtivo = c.edicao;
        form.PainelContingencia = c.contingencia;
        nfe::TNFe nota;
        SomasItensNFCe somas;
        const int antes = mensagens->count();
        // Unanswered, the question stops the note.
        EXPECT_EQ(montarCom(form, nota, somas), !c.pergunta) << c.edicao;
        EXPECT_EQ(mensagens->count() - antes, c.pergunta ? 1 : 0) << c.edicao;
    }
}

TEST_F(MontarGruposNfceTest, OpcoesDaEmpresaNosImpostos)
{
    // The company's options and the sale's freight reach the items' taxes; the values the
    // loader's tax computation stores on the item are cleared, so the note computes its own.
    item("P1", "", "icms=10,valorfrete=1");
    db->exec("update venda set frete=5");
    const auto semGravados = [this](DocumentoNFCe&) {
        db->exec("update vendadet set ValorBCIcms=null,ValorIcms=null,ValorBCIcmsST=null,ValorIcmsST=null");
    };
    nfe::TNFe nota;
    SomasItensNFCe somas;
    ASSERT_TRUE(montarCom({}, nota, somas, semGravados));
    EXPECT_EQ(nota.Det[0].Imposto.ICMS.vBC, nfe::Decimal("9"));
    db->exec("update empresa set nfebasecalculocomfrete='T'");
    ASSERT_TRUE(montarCom({}, nota, somas, semGravados));
    EXPECT_EQ(nota.Det[0].Imposto.ICMS.vBC, nfe::Decimal("15")) << "9 + the item's 1 + the sale's 5";
    EXPECT_EQ(nota.Det[0].Imposto.ICMS.vICMS, nfe::Decimal("1.5"));
    db->exec("update empresa set nfedestacaricmsnormal='T'");
    ASSERT_TRUE(montarCom({}, nota, somas, semGravados));
    EXPECT_TRUE(nota.Det[0].Imposto.ICMS.vICMS.zero());
    // Values stored on the item still win.
    ASSERT_TRUE(montarCom({}, nota, somas, [this](DocumentoNFCe&) {
        db->exec("update vendadet set ValorBCIcms=null,ValorIcms=0.75");
    }));
    EXPECT_EQ(nota.Det[0].Imposto.ICMS.vICMS, nfe::Decimal("0.75"));
    EXPECT_TRUE(nota.Det[0].Imposto.ICMS.vBC.zero());
}
