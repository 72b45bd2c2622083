#include "sat_fixture.h"

#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "devices/pos_printer.h"
#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/dfe/ini_file.h"
#include "fiscal/dfe/tabelas_dfe.h"
#include "fiscal/sat/device/integrador.h"
#include "fiscal/sat/device/sat_registros.h"
#include "fiscal/sat/document/cfe.h"
#include "fiscal/sat/document/cfe_canc.h"
#include "fiscal/sat/issuing/cfe_venda_sat.h"
#include "fiscal/sat/issuing/danfecfe_sat.h"
#include "fiscal/sat/issuing/emissao_sat.h"
#include "fiscal/sat/issuing/extrato_sat_escpos.h"
#include "fiscal/sat/issuing/extrato_sat_fortes.h"
#include "fiscal/sat/issuing/vendas_sem_cfe_sat.h"
#include "fiscal/sat/support/emulador.h"
#include "fiscal/sat/support/integrador_simulado.h"
#include "platform/report/report_model.h"
#include "support/fila_captura.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

QString TextoDoPdf(const QString& arquivo)
{
    QProcess p;
    p.start("pdftotext", {"-layout", arquivo, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class EmissaoSatTest : public SatTest
{
protected:
    void SetUp() override
    {
        SatTest::SetUp();
        if (IsSkipped())
            return;
        emissao.ArquivoConfig = arquivoConfig();
        emissao.Registrar = [this](const QString& l) { log << l; };
    }
    // The receipt printer writing to a file of the case's folder.
    bool bobinaEmArquivo()
    {
        IniFile ini(arquivoConfig());
        ini.Carregar();
        ini.GravarTexto("PosPrinter", "Porta", pasta.path() + "/bobina.prn");
        return ini.Salvar();
    }
    // The receipt printer on a capture queue of the private scheduler, as a raw printer port.
    bool impressoraNaFila()
    {
        if (!FilaCaptura::disponivel() || !fila.criar("SatExtrato"))
            return false;
        IniFile ini(arquivoConfig());
        ini.Carregar();
        ini.GravarTexto("PosPrinter", "Porta", "RAW:" + fila.nome);
        return ini.Salvar();
    }
    // The sale `numero` of LOJA built into the CF-e's input XML under the configuration read
    // anew (empty when the build refuses it).
    QString montarVenda(const QString& numero)
    {
        emissao.LerConfiguracao("LOJA");
        emissao.AplicarConfiguracao();
        return montarDeNovo(numero);
    }
    // The same build under the configuration already read, from a fresh CF-e.
    QString montarDeNovo(const QString& numero)
    {
        emissao.SAT.InicializarCFe();
        DocumentoSat doc;
        doc.empresa = "LOJA";
        doc.numero = numero;
        return MontarXmlVenda(emissao.SAT.CFe, emissao.Config, emissao.Emitente, doc);
    }
    TEmissaoSat emissao;
    DispositivoSatTeste dispositivo;
    QStringList log;
    FilaCaptura fila;
};

TEST_F(EmissaoSatTest, MontaCFeDaVendaComDescontoCestEPagamentos)
{
    produto("P9", "21069090", "0300700");
    venda("VN1", 1, {"DINHEIRO", "CARTAO DEBITO"});
    db->exec("insert into vendadet "
             "(empresa,numero,codigo,descricao,qtde,unidade,PrecoVenda,total,natureza,sittrib,"
             "piscst,cofcst,tipo) values ('LOJA','VN1','P9','X',3,'UN',3.33,9,'5102','0102','49','49','')");
    const QString xml = montarVenda("VN1");
    ASSERT_FALSE(xml.isEmpty());
    const auto& det = emissao.SAT.CFe.det;
    ASSERT_EQ(det.Count(), 2u);
    const int p9 = det[0].prod.cProd == "P9" ? 0 : 1;
    EXPECT_EQ(det[p9].prod.xProd, "#0300700#21069090#X");
    EXPECT_EQ(QString::fromStdString(det[p9].prod.vDesc.formatar(2)), "0.99");
    EXPECT_TRUE(det[1 - p9].prod.vDesc.zero());
    EXPECT_EQ(det[1 - p9].imposto.ICMS.CSOSN, csosn102);
    EXPECT_DOUBLE_EQ(det[1 - p9].prod.qCom, 2);
    EXPECT_DOUBLE_EQ(det[1 - p9].prod.vUnCom, 5);
    const auto& pgto = emissao.SAT.CFe.pgto;
    ASSERT_EQ(pgto.Count(), 2u);
    EXPECT_EQ(pgto[0].cMP, mpDinheiro);
    EXPECT_EQ(pgto[1].cMP, mpCartaodeDebito);
    EXPECT_EQ(emissao.SAT.CFe.dest.CNPJCPF, "11144477735");
    EXPECT_EQ(count("select count(*) from danfecfe where numero='VN1' and ambiente='Homologação'"), 1);
    // Built again, the stored input XML comes back as it was and no second row appears.
    EXPECT_EQ(montarDeNovo("VN1"), xml);
    EXPECT_EQ(count("select count(*) from danfecfe"), 1);
}

// Each receivable's means of payment comes from its form's type; the registry offers "OUTROS"
// where the CF-e's table names "OUTRAS", and either is the CF-e's "other" (never cash).
TEST_F(EmissaoSatTest, MeioDePagamentoPeloTipoDaForma)
{
    const struct
    {
        const char* tipo;
        const char* cMP;
    } casos[] = {
        {"DINHEIRO", "01"},         {"CHEQUE", "02"},        {"CRÉDITO", "03"},
        {"DÉBITO", "04"},           {"Débito", "04"},        {"CRÉDITO LOJA", "05"},
        {"VALE ALIMENTAÇÃO", "10"}, {"VALE REFEIÇÃO", "11"}, {"VALE PRESENTE", "12"},
        {"VALE COMBUSTÍVEL", "13"}, {"OUTRAS", "99"},        {"OUTROS", "99"},
        {"BOLETO BANCÁRIO", "01"},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        const QString forma = QString("FORMA %1").arg(++n);
        const QString numero = QString("VM%1").arg(n);
        db->exec("insert into formapag (descricao,tipopagamento) values (" + ColocarAspas(forma) + "," +
                 ColocarAspas(QString::fromUtf8(c.tipo)) + ")");
        venda(numero, 1, {forma});
        ASSERT_FALSE(montarVenda(numero).isEmpty());
        const auto& pgto = emissao.SAT.CFe.pgto;
        ASSERT_EQ(pgto.Count(), 1u);
        EXPECT_EQ(CodigoMPToStr(pgto[0].cMP), QString(c.cMP));
    }
}

// The device values each item from the quantity and unit price as written and the item's rule:
// the CF-e it signs totals what the customer paid, with no change that was never given, whether
// the item's total holds a discount, a surcharge or a unit price of more places than the field,
// or the sale's header carries a surcharge of its own.
TEST_F(EmissaoSatTest, CFeAssinadoTotalizaOQueOClientePagou)
{
    ASSERT_TRUE(bobinaEmArquivo());
    produto("P1");
    const struct
    {
        const char* numero;
        const char* regra; // configgeral.metodoaproximacao
        const char *qtde, *preco, *total;
        const char *desconto, *acrescimo; // the header's descontototal and AcrescimoTotal
        const char* pago;
    } casos[] = {
        {"VT1", "A", "3", "3.33", "9.00", "0", "0", "9.00"},       // discount, rounding
        {"VT2", "T", "1.234", "9.99", "12.00", "0", "0", "12.00"}, // discount, truncation
        {"VT3", "A", "3", "3.333", "10.00", "0", "0", "10.00"},    // a unit price of three places
        {"VT4", "A", "2", "5", "10.50", "0", "0", "10.50"},        // a surcharge on the item
        {"VT5", "T", "0.335", "7.5", "2.60", "0", "0", "2.60"},    // a surcharge under truncation
        {"VT6", "A", "2", "5", "10.00", "0", "1.50", "11.50"},     // a surcharge on the sale
        {"VT7", "A", "2", "5", "10.00", "2.00", "1.50", "9.50"},   // a discount and a surcharge on it
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero);
        db->exec(QString("update configgeral set metodoaproximacao='%1'").arg(c.regra));
        db->exec(
            QString("insert into vendadet (empresa,numero,codigo,descricao,qtde,unidade,PrecoVenda,total,"
                    "natureza,sittrib,piscst,cofcst,tipo) values ('LOJA','%1','P1','Produto P1',%2,'UN',"
                    "%3,%4,'5102','0102','49','49','')")
                .arg(c.numero, c.qtde, c.preco, c.total));
        db->exec(
            QString("insert into venda (empresa,numero,cliente,total,natureza,descontototal,AcrescimoTotal) "
                    "values ('LOJA','%1','JOAO',%2,'5102',%3,%4)")
                .arg(c.numero, c.pago, c.desconto, c.acrescimo));
        db->exec(
            QString("insert into recpag (Cliente,empresa,tipolancamento,Documento,formapagamento,"
                    "valorprevisto,valororiginal) values ('JOAO','LOJA','NORMAL','%1-1','DINHEIRO',%2,%2)")
                .arg(c.numero, c.pago));
        ASSERT_TRUE(emissao.EnviarVendaSat("venda", "LOJA", c.numero));
        const QString xml =
            value(QString("select xmlautorizado from danfecfe where numero='%1'").arg(c.numero));
        const auto vCFe = QRegularExpression("<vCFe>([^<]*)</vCFe>").match(xml);
        ASSERT_TRUE(vCFe.hasMatch()) << xml.toStdString();
        EXPECT_EQ(vCFe.captured(1), QString(c.pago));
        const auto troco = QRegularExpression("<vTroco>([^<]*)</vTroco>").match(xml);
        EXPECT_EQ(troco.captured(1), QStringLiteral("0.00"));
    }
}

// A cash desk that sends no payment made at once to the receivables has it only in the till's
// rows of the sale: the CF-e takes the forms the receivables lack from there (the cash less its
// change, a card in full), never one the receivables already hold.
TEST_F(EmissaoSatTest, PagamentoSoNoCaixaChegaAoCFe)
{
    ASSERT_TRUE(bobinaEmArquivo());
    const struct
    {
        const char* numero;
        bool cartaoNoReceber; // the card's receivable was written (sold on credit)
        // Its expected and original values: the card fee routine's full-value row of a card paid
        // at the counter holds the amount net of the fee as expected and no original value.
        const char* previsto;
        const char* original;
        const char* meios; // cMP:vMP of the signed CF-e, in order
    } casos[] = {
        {"VP1", false, "4", "4", "01:6.00|04:4.00"},
        {"VP2", true, "4", "4", "04:4.00|01:6.00"},
        {"VP3", true, "3.88", "null", "01:6.00|04:4.00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero);
        venda(c.numero, 1, {});
        if (c.cartaoNoReceber)
            db->exec(QString("insert into recpag (Cliente,empresa,tipolancamento,Documento,formapagamento,"
                             "valorprevisto,valororiginal) values ('JOAO','LOJA','NORMAL','%1-2','CARTAO "
                             "DEBITO',%2,%3)")
                         .arg(c.numero, c.previsto, c.original));
        db->exec(
            QString("insert into caixa (empresa,Documento,NumeroDocumento,FormaPagamento,Valor) values "
                    "('LOJA','%1-F01','PRODUTO','DINHEIRO',6),('LOJA','%1-F02','PRODUTO','CARTAO DEBITO',4),"
                    "('LOJA','%1-F03','TROCO','DINHEIRO',-4)")
                .arg(c.numero));
        ASSERT_TRUE(emissao.EnviarVendaSat("venda", "LOJA", c.numero));
        const QString xml =
            value(QString("select xmlautorizado from danfecfe where numero='%1'").arg(c.numero));
        QStringList meios;
        auto it = QRegularExpression("<cMP>([^<]*)</cMP>\\s*<vMP>([^<]*)</vMP>").globalMatch(xml);
        while (it.hasNext()) {
            const auto m = it.next();
            meios << m.captured(1) + ":" + m.captured(2);
        }
        EXPECT_EQ(meios.join('|'), QString(c.meios)) << xml.toStdString();
        EXPECT_TRUE(xml.contains("<vTroco>0.00</vTroco>")) << xml.toStdString();
    }
}

// The CF-e's layout takes a consumer's CNPJ of digits only: a customer whose CNPJ holds letters is
// told so and no CF-e is built, where his digits alone would name another company.
TEST_F(EmissaoSatTest, CnpjDoClienteComLetrasNaoCabeNoCFe)
{
    struct Caso
    {
        const char* cgc;
        const char* dest; // null: the build stops
    };
    const Caso casos[] = {{"11.222.333/0001-81", "11222333000181"}, {"12.ABC.345/01DE-35", nullptr}};
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cgc);
        const QString numero = QString("VN%1").arg(++n);
        db->exec(QString("update cliente set cpf='',cgc='%1' where fantasia='JOAO'").arg(c.cgc));
        venda(numero, 1);
        const QString xml = montarVenda(numero);
        if (c.dest) {
            EXPECT_FALSE(xml.isEmpty());
            EXPECT_EQ(emissao.SAT.CFe.dest.CNPJCPF, c.dest);
        } else {
            EXPECT_TRUE(xml.isEmpty());
            EXPECT_TRUE(
                mensagens->saw("o CNPJ alfanumérico [12ABC34501DE35] do cliente JOAO não cabe no CF-e"));
            EXPECT_EQ(count("select count(*) from danfecfe where numero='" + numero + "'"), 0);
        }
    }
}

// The approximate tax of an item is the state's share plus one federal share, the national or the
// imported rate by the goods' origin: adding both would declare the federal tax twice.
TEST_F(EmissaoSatTest, TributoAproximadoTomaUmaAliquotaFederalPelaOrigem)
{
    QFile f(pasta.path() + "/TabelaIBPTaxSP15.1.B.csv");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("codigo;ex;tipo;descricao;nacionalfederal;importadosfederal;estadual;municipal;vigenciainicio;"
            "vigenciafim;chave;versao;fonte\n"
            "30049099;;0;Medicamentos;13,45;15,45;18,00;2,00;01/01/2026;31/12/2099;ABC;26.1.A;IBPT\n");
    f.close();
    venda("VN1", 3);
    db->exec("update vendadet set qtde=1,PrecoVenda=100,total=100");
    db->exec("update vendadet set sittrib='2102' where codigo='P2'");
    db->exec("update vendadet set sittrib='1102' where codigo='P3'");
    ASSERT_FALSE(montarVenda("VN1").isEmpty());
    const auto& det = emissao.SAT.CFe.det;
    ASSERT_EQ(det.Count(), 3u);
    for (size_t i = 0; i < det.Count(); ++i) {
        SCOPED_TRACE(det[i].prod.cProd.toStdString());
        EXPECT_EQ(QString::fromStdString(det[i].imposto.vItem12741.formatar(2)),
                  QString(det[i].prod.cProd == "P1" ? "31.45" : "33.45"));
    }
    EXPECT_EQ(QString::fromStdString(emissao.SAT.CFe.total.vCFeLei12741.formatar(2)), QString("98.35"));
}

TEST_F(EmissaoSatTest, SemCstDePisPadraoParaSemGravarLinha)
{
    venda("VN1", 1);
    db->exec("update vendadet set piscst=''");
    db->exec("update configgeral set cstpis=''");
    emissao.LerConfiguracao("LOJA");
    EXPECT_TRUE(montarDeNovo("VN1").isEmpty());
    EXPECT_TRUE(mensagens->saw("defina código CST padrão para PIS e COFINS"));
    EXPECT_EQ(count("select count(*) from danfecfe"), 0);
}

// A sale whose first send stopped before its CF-e was built is sent again later, when the
// checkout row already holds the next sale's consumer (or none): the CF-e names the number typed
// for this sale. A header whose recipient holds no tax number leaves the registry's CPF.
TEST_F(EmissaoSatTest, ReenvioGuardaOCpfDigitadoParaAVenda)
{
    struct Caso
    {
        const char* nome;
        const char* digitado;     // typed at the checkout's prompt for the sale
        const char* destinatario; // the header's recipient before the first send
        bool semBiblioteca;       // the first send stops at the settings, else at the build
        const char* linhaDoCaixa; // the checkout row's CPF at the re-send
        const char* esperado;
    };
    const Caso casos[] = {
        {"build parado, linha da próxima venda", "529.982.247-25", "", false, "39053344705",
         "<CPF>52998224725</CPF>"},
        {"sem biblioteca, linha vazia", "52998224725", "", true, "", "<CPF>52998224725</CPF>"},
        {"CNPJ digitado", "11.222.333/0001-81", "", false, "39053344705", "<CNPJ>11222333000181</CNPJ>"},
        {"devolução no destinatário", "", "[000123]", false, "", "<CPF>11144477735</CPF>"},
    };
    ASSERT_TRUE(bobinaEmArquivo());
    db->exec("create table cfbalcaoa0 (cpf varchar(20))");
    EstadoVariaveis().SistemaAtivo = "Zefra";
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString numero = "VR" + QString::number(++n);
        venda(numero, 1);
        db->exec("update venda set destinatario='" + QString(c.destinatario) + "' where numero='" + numero +
                 "'");
        db->exec("delete from cfbalcaoa0");
        db->exec("insert into cfbalcaoa0 (cpf) values ('" + SomenteNumeros(c.digitado) + "')");
        IniFile ini(arquivoConfig());
        ini.Carregar();
        ini.GravarTexto("SAT", "NomeDLL", c.semBiblioteca ? "" : ZEFRA_TESTE_SAT);
        ASSERT_TRUE(ini.Salvar());
        if (!c.semBiblioteca)
            db->exec("update configgeral set cstpis=''"), db->exec("update vendadet set piscst=''");
        EXPECT_FALSE(emissao.EnviarVendaSat("venda", "LOJA", numero, {}, c.digitado));
        EXPECT_EQ(count("select count(*) from danfecfe where numero='" + numero + "'"), 0);

        configurarSat(1);
        ASSERT_TRUE(bobinaEmArquivo());
        db->exec("update configgeral set cstpis='49'");
        db->exec("update vendadet set piscst='49'");
        db->exec("update cfbalcaoa0 set cpf='" + QString(c.linhaDoCaixa) + "'");
        VendaSemCFeSat venda;
        venda.empresa = "LOJA";
        venda.numero = numero;
        const ResultadoReenvioSat r = ReenviarVendasSat(emissao, {venda});
        EXPECT_EQ(r.autorizadas, 1);
        const QString enviado = value("select xmlvenda from danfecfe where numero='" + numero + "'");
        EXPECT_TRUE(enviado.contains(c.esperado)) << enviado.toStdString();
    }
}

// The number typed at the cash desk for the sale names the consumer on every edition of the
// program, the counter's included; without one the registry's CPF does.
TEST_F(EmissaoSatTest, CpfDigitadoNoCaixaChegaAoCFeEmQualquerEdicao)
{
    ASSERT_TRUE(bobinaEmArquivo());
    const struct
    {
        const char* edicao;
        const char* digitado;
        const char* esperado;
    } casos[] = {
        {"Zefra", "529.982.247-25", "<CPF>52998224725</CPF>"},
        {"Balcão", "52998224725", "<CPF>52998224725</CPF>"},
        {"Beauty", "11.444.777/0001-61", "<CNPJ>11444777000161</CNPJ>"},
        {"Beauty", "", "<CPF>11144477735</CPF>"},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.edicao) + " " + c.digitado);
        EstadoVariaveis().SistemaAtivo = QString::fromUtf8(c.edicao);
        const QString numero = "VE" + QString::number(++n);
        venda(numero, 1);
        ASSERT_TRUE(emissao.EnviarVendaSat("venda", "LOJA", numero, {}, c.digitado));
        const QString enviado = value("select xmlvenda from danfecfe where numero='" + numero + "'");
        const auto dest =
            QRegularExpression("<dest>(.*)</dest>", QRegularExpression::DotMatchesEverythingOption)
                .match(enviado);
        EXPECT_TRUE(dest.captured(1).contains(c.esperado)) << enviado.toStdString();
    }
}

// A paid sale becomes an authorised CF-e, stored once with the header's fiscal fields, and its
// receipt reaches the receipt printer as ESC/POS bytes.
TEST_F(EmissaoSatTest, VendaAutorizadaGravadaUmaVezEImpressaNaBobina)
{
    if (!impressoraNaFila())
        GTEST_SKIP() << "sem o agendador de impressão dos testes";
    venda("VN1", 3);
    ASSERT_TRUE(emissao.EnviarVendaSat("venda", "LOJA", "VN1"));
    EXPECT_EQ(count("select count(*) from danfecfe"), 1);
    const QString chave = value("select CHV_CFE from danfecfe where numero='VN1'");
    EXPECT_EQ(chave.size(), 44);
    EXPECT_EQ(value("select ambiente from danfecfe"), "Homologação");
    EXPECT_FALSE(value("select xmlautorizado from danfecfe").isEmpty());
    const QString cnf = value("select cnf from danfecfe");
    EXPECT_EQ(cnf.size(), 6);
    EXPECT_EQ(value("select nf from venda where numero='VN1'"), cnf);
    EXPECT_EQ(value("select modelo from venda where numero='VN1'"), "59");
    EXPECT_EQ(value("select serie from venda where numero='VN1'"), "1");
    EXPECT_TRUE(log.contains("Autorizado XML"));
    const QByteArray bytes = fila.trabalho();
    EXPECT_TRUE(bytes.contains("EXTRATO No. ")) << bytes.left(400).toStdString();
    EXPECT_TRUE(bytes.contains("do CUPOM FISCAL"));
    EXPECT_TRUE(bytes.contains((chave.left(4) + " " + chave.mid(4, 4)).toLatin1()));

    // Sent again, the authorised sale is not sent a second time: the header is restored and the
    // receipt printed again.
    db->exec("update venda set nf='',modelo=''");
    log.clear();
    ASSERT_TRUE(emissao.EnviarVendaSat("venda", "LOJA", "VN1"));
    EXPECT_FALSE(log.contains("Enviando XML"));
    EXPECT_EQ(value("select nf from venda where numero='VN1'"), cnf);
    EXPECT_EQ(count("select count(*) from danfecfe"), 1);
}

// A production workstation records its CF-e as production, both when the row is first written
// and when the authorised CF-e is stored.
TEST_F(EmissaoSatTest, AmbienteDeProducaoNuncaGravadoComoHomologacao)
{
    configurarSat(0);
    IniFile ini(arquivoConfig());
    ini.Carregar();
    ini.GravarLogico("Fortes", "UsarFortes", true);
    ini.GravarLogico("Fortes", "Preview", false);
    ini.GravarTexto("Printer", "Name", "impressora-ausente");
    ASSERT_TRUE(ini.Salvar());
    venda("VN2", 2);
    // The receipt's printer is missing: the print fails after the CF-e was stored.
    EXPECT_TRUE(emissao.EnviarVendaSat("venda", "LOJA", "VN2"));
    EXPECT_EQ(value("select ambiente from danfecfe where numero='VN2'"), "Produção");
    EXPECT_EQ(count("select count(*) from danfecfe where ambiente='Homologação'"), 0);
    EXPECT_FALSE(value("select xmlautorizado from danfecfe").isEmpty());
    EXPECT_TRUE(mensagens->saw("no momento estou aguardando o témino da impressão"));
}

// A sale authorised while the workstation tested in homologation and sent again once it issues in
// production gets a production row of its own; the homologation row keeps its CF-e and its
// environment, never overwritten with the production one.
TEST_F(EmissaoSatTest, AutorizadaEmProducaoNaoSobrescreveALinhaDeHomologacao)
{
    ASSERT_TRUE(bobinaEmArquivo());
    venda("VN6", 1);
    ASSERT_TRUE(emissao.EnviarVendaSat("venda", "LOJA", "VN6"));
    const QString homologacao = value("select xmlautorizado from danfecfe where numero='VN6'");
    const QString chaveHomologacao = value("select CHV_CFE from danfecfe where numero='VN6'");
    ASSERT_FALSE(homologacao.isEmpty());

    configurarSat(0);
    ASSERT_TRUE(bobinaEmArquivo());
    ASSERT_TRUE(emissao.EnviarVendaSat("venda", "LOJA", "VN6"));
    EXPECT_EQ(count("select count(*) from danfecfe where numero='VN6'"), 2);
    EXPECT_EQ(value("select xmlautorizado from danfecfe where ambiente='Homologação'"), homologacao);
    EXPECT_EQ(value("select CHV_CFE from danfecfe where ambiente='Homologação'"), chaveHomologacao);
    EXPECT_EQ(count("select count(*) from danfecfe where ambiente='Produção'"), 1);
    EXPECT_NE(value("select CHV_CFE from danfecfe where ambiente='Produção'"), chaveHomologacao);

    // A sale whose only row is of the other environment (the setting changed while its answer was
    // awaited) still gets the CF-e stored in that row.
    db->exec("insert into danfecfe (empresa,numero,xmlvenda,ambiente) values "
             "('LOJA','VN7','<CFe/>','Homologação')");
    venda("VN7", 1);
    DocumentoSat doc;
    doc.tabela = "venda";
    doc.empresa = "LOJA";
    doc.numero = "VN7";
    CFeAutorizado autorizado;
    autorizado.xml = "<CFe>assinado</CFe>";
    autorizado.chave = QString(44, '1');
    autorizado.cnf = "000123";
    autorizado.nserieSAT = "900004019";
    autorizado.dataHoraEmissao = "04/01/2027 10:00:00";
    GravarCFeAutorizado(doc, autorizado, "1", "Produção");
    EXPECT_EQ(value("select xmlautorizado from danfecfe where numero='VN7'"), autorizado.xml);
    EXPECT_EQ(value("select nf from venda where numero='VN7'"), "000123");
}

// A refused sale keeps its input XML; the next call sends that same text and is authorised.
TEST_F(EmissaoSatTest, RecusaGuardaXmlEReenvioMandaOMesmoTexto)
{
    venda("VN3", 2);
    dispositivo.Configurar("modo", "recusa");
    EXPECT_FALSE(emissao.EnviarVendaSat("venda", "LOJA", "VN3"));
    EXPECT_TRUE(mensagens->saw("não foi possível inicializar o SAT:"));
    const QString guardado = value("select xmlvenda from danfecfe where numero='VN3'");
    ASSERT_FALSE(guardado.isEmpty());
    EXPECT_TRUE(value("select xmlautorizado from danfecfe").isEmpty());
    EXPECT_TRUE(value("select nf from venda where numero='VN3'").isEmpty());

    // The sale's rows change; the re-send still sends the stored text.
    db->exec("update vendadet set descricao='Mudou'");
    dispositivo.Configurar("modo", "");
    ASSERT_TRUE(bobinaEmArquivo());
    ASSERT_TRUE(emissao.EnviarVendaSat("venda", "LOJA", "VN3"));
    EXPECT_EQ(emissao.XmlGerado(), guardado);
    EXPECT_EQ(count("select count(*) from danfecfe"), 1);
    EXPECT_EQ(value("select xmlvenda from danfecfe"), guardado);
    EXPECT_FALSE(value("select xmlautorizado from danfecfe").isEmpty());
}

// "Arq.Log:" names a file of the program folder, or any file by its full path: the component's
// log lines reach that file.
TEST_F(EmissaoSatTest, ArquivoDeLogPeloNomeOuPeloCaminhoInteiro)
{
    const QString inteiro = pasta.path() + "/registro-sat.log";
    for (const auto& [digitado, esperado] :
         {std::pair<QString, QString>{"ZEDiSAT.log", QDir(PastaPrograma()).filePath("ZEDiSAT.log")},
          std::pair<QString, QString>{inteiro, inteiro}, std::pair<QString, QString>{"  ", QString()}}) {
        IniFile ini(arquivoConfig());
        ini.Carregar();
        ini.GravarTexto("SAT", "ArqLog", digitado);
        ASSERT_TRUE(ini.Salvar());
        emissao.LerConfiguracao("LOJA");
        emissao.AplicarConfiguracao();
        EXPECT_EQ(emissao.SAT.ArqLOG, esperado) << digitado.toStdString();
    }
    IniFile ini(arquivoConfig());
    ini.Carregar();
    ini.GravarTexto("SAT", "ArqLog", inteiro);
    ASSERT_TRUE(ini.Salvar());
    emissao.LerConfiguracao("LOJA");
    emissao.AplicarConfiguracao();
    emissao.SAT.setInicializado(true);
    emissao.SAT.ConsultarSAT();
    QFile arquivo(inteiro);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(arquivo.readAll()).contains("Resposta:")) << inteiro.toStdString();
}

// The screen's status shows the session and code of the answer just come, a refusal's too, not
// those of the command before.
TEST_F(EmissaoSatTest, SituacaoMostraASessaoEOCodigoDaUltimaResposta)
{
    venda("VN4", 1);
    QList<QPair<int, int>> mostradas;
    emissao.AoResponder = [&mostradas](int sessao, int codigo) { mostradas << qMakePair(sessao, codigo); };
    dispositivo.Configurar("modo", "recusa");
    EXPECT_FALSE(emissao.EnviarVendaSat("venda", "LOJA", "VN4"));
    ASSERT_FALSE(mostradas.isEmpty());
    EXPECT_EQ(emissao.SAT.Resposta.CodigoRetorno, 6010);
    EXPECT_EQ(mostradas.last(), qMakePair(emissao.SAT.Resposta.NumeroSessao, 6010));
    emissao.SAT.ConsultarSAT();
    EXPECT_EQ(mostradas.last(), qMakePair(emissao.SAT.NumeroSessao(), 8000));
}

// A workstation whose settings name no device library is told which setting to fill; nothing is
// sent and the sale keeps no half-made row.
TEST_F(EmissaoSatTest, SemBibliotecaDefinidaDizQualConfiguracaoPreencher)
{
    IniFile ini(arquivoConfig());
    ini.Carregar();
    ini.GravarTexto("SAT", "NomeDLL", "");
    ASSERT_TRUE(ini.Salvar());
    venda("VN5", 1);
    EXPECT_FALSE(emissao.EnviarVendaSat("venda", "LOJA", "VN5"));
    EXPECT_TRUE(mensagens->saw(
        "ANA, a biblioteca do equipamento SAT não foi definida: informe o caminho em \"Nome DLL\" nas "
        "Configurações SAT!"));
    EXPECT_EQ(count("select count(*) from danfecfe"), 0);
}

// A reply that names another session is never taken for the sale's: the device is asked for the
// sale's session and, when it keeps answering another, the send fails with the input XML kept.
// The session query then answers the signed sale, which is stored for that sale.
TEST_F(EmissaoSatTest, RespostaDeOutraSessaoRecuperadaPelaConsultaDaSessao)
{
    ASSERT_TRUE(bobinaEmArquivo());
    CodigoMaquina = "a0";
    venda("VN6", 1);
    dispositivo.Configurar("modo", "sessao_estranha_sempre");
    EXPECT_FALSE(emissao.EnviarVendaSat("venda", "LOJA", "VN6"));
    EXPECT_TRUE(mensagens->saw("diferente da enviada"));
    EXPECT_FALSE(value("select xmlvenda from danfecfe where numero='VN6'").isEmpty());
    EXPECT_TRUE(value("select xmlautorizado from danfecfe where numero='VN6'").isEmpty());
    EXPECT_TRUE(value("select modelo from venda where numero='VN6'").isEmpty());

    // The sale's session, as the log shows it, asked again once the device answers it.
    QFile arquivoLog(pasta.path() + "/ZEDiSAT.log");
    ASSERT_TRUE(arquivoLog.open(QIODevice::ReadOnly));
    const QString logSat = QString::fromUtf8(arquivoLog.readAll());
    const QRegularExpressionMatch m = QRegularExpression("Consultando Sessao \\[(\\d+)\\]").match(logSat);
    ASSERT_TRUE(m.hasMatch()) << logSat.toStdString();
    dispositivo.Configurar("modo", "");
    mensagens->answer("SIM");
    emissao.SAT.ConsultarNumeroSessao(m.captured(1).toInt());
    ASSERT_TRUE(emissao.GravarVendaDaSessao());
    EXPECT_TRUE(mensagens->saw("Deseja gravá-lo na venda [VN6] ?"));
    EXPECT_FALSE(value("select xmlautorizado from danfecfe where numero='VN6'").isEmpty());
    EXPECT_EQ(value("select modelo from venda where numero='VN6'"), "59");
}

// A sale the device signed but whose reply never came: the send ends at its time limit naming the
// session, the sale keeps only its input XML, and the session query stores the signed CF-e and
// the header's fiscal fields, a service order's on its own header (the sales' table holds no such
// number).
TEST_F(EmissaoSatTest, RespostaPerdidaTerminaNoLimiteEASessaoGravaOCFe)
{
    ASSERT_TRUE(bobinaEmArquivo());
    CodigoMaquina = "a0";
    struct Caso
    {
        const char* tabela;
        const char* numero;
    };
    for (const Caso& c : {Caso{"venda", "VN9"}, Caso{"os", "OS-7"}}) {
        SCOPED_TRACE(c.numero);
        const QString numero = QString::fromLatin1(c.numero), tabela = QString::fromLatin1(c.tabela);
        if (tabela == "os")
            ordemDeServico(numero, 1);
        else
            venda(numero, 1);
        dispositivo.Configurar("modo", "mudo");
        emissao.SAT.TempoLimiteResposta = std::chrono::milliseconds(50);
        EXPECT_FALSE(emissao.EnviarVendaSat(tabela, "LOJA", numero));
        const int sessao = emissao.SAT.NumeroSessao();
        EXPECT_TRUE(mensagens->saw(QString("O SAT não respondeu em 1 segundos à sessão %1.").arg(sessao)));
        EXPECT_FALSE(value("select xmlvenda from danfecfe where numero='" + numero + "'").isEmpty());
        EXPECT_TRUE(value("select xmlautorizado from danfecfe where numero='" + numero + "'").isEmpty());
        EXPECT_TRUE(value("select nf from " + tabela + " where numero='" + numero + "'").isEmpty());

        dispositivo.Configurar("liberar", "");
        emissao.SAT.TempoLimiteResposta = std::chrono::seconds(30);
        mensagens->answer("SIM");
        emissao.SAT.ConsultarNumeroSessao(sessao);
        ASSERT_TRUE(emissao.GravarVendaDaSessao());
        EXPECT_FALSE(value("select xmlautorizado from danfecfe where numero='" + numero + "'").isEmpty());
        EXPECT_EQ(value("select concat_ws('|',modelo,length(nf)) from " + tabela + " where numero='" +
                        numero + "'"),
                  "59|6");
        EXPECT_EQ(value("select length(chv_cfe) from danfecfe where numero='" + numero + "'"), "44");
    }
}

// Sending again a sale the device never answered asks the device about that sale's session
// first: a sale it had signed is stored from the answer and never sent twice; one the device does
// not know (it lost the sale) is sent as usual.
TEST_F(EmissaoSatTest, ReenvioDaVendaSemRespostaConsultaASessaoAntes)
{
    ASSERT_TRUE(bobinaEmArquivo());
    struct Caso
    {
        const char* numero;
        const char* dispositivo; // what the device does with the held reply
        const char* ultimaChamada;
    };
    for (const Caso& c : {Caso{"VN10", "liberar", "ConsultarNumeroSessao|"},
                          Caso{"VN11", "reiniciar", "EnviarDadosVenda|"}}) {
        SCOPED_TRACE(c.numero);
        venda(c.numero, 1);
        dispositivo.Configurar("modo", "mudo");
        emissao.SAT.TempoLimiteResposta = std::chrono::milliseconds(50);
        EXPECT_FALSE(emissao.EnviarVendaSat("venda", "LOJA", c.numero));
        EXPECT_EQ(emissao.SemResposta().numero, c.numero);
        dispositivo.Configurar(c.dispositivo, "");
        dispositivo.Configurar("modo", "");
        emissao.SAT.TempoLimiteResposta = std::chrono::seconds(30);
        ASSERT_TRUE(emissao.EnviarVendaSat("venda", "LOJA", c.numero));
        EXPECT_TRUE(dispositivo.UltimaChamada().startsWith(c.ultimaChamada))
            << dispositivo.UltimaChamada().toStdString();
        EXPECT_EQ(emissao.SemResposta().sessao, 0);
        EXPECT_EQ(value(QString("select concat_ws('|',modelo,length(nf)) from venda where numero='%1'")
                            .arg(c.numero)),
                  "59|6");
        EXPECT_EQ(count(QString("select count(*) from danfecfe where numero='%1' and xmlautorizado<>''")
                            .arg(c.numero)),
                  1);
    }
}

// A sale the device signed whose CF-e the database then refused to store is not signed again: the
// next send asks the device for that session and stores the CF-e it signed.
TEST_F(EmissaoSatTest, CFeAssinadoQueNaoSeGravouNaoEAssinadoDeNovo)
{
    ASSERT_TRUE(bobinaEmArquivo());
    venda("VN20", 1);
    db->exec("alter table venda rename column modelo to modelo_fora");
    EXPECT_FALSE(emissao.EnviarVendaSat("venda", "LOJA", "VN20"));
    db->exec("alter table venda rename column modelo_fora to modelo");
    EXPECT_TRUE(value("select xmlautorizado from danfecfe where numero='VN20'").isEmpty());
    EXPECT_EQ(emissao.SemResposta().numero, "VN20");
    ASSERT_TRUE(emissao.EnviarVendaSat("venda", "LOJA", "VN20"));
    EXPECT_TRUE(dispositivo.UltimaChamada().startsWith("ConsultarNumeroSessao|"))
        << dispositivo.UltimaChamada().toStdString();
    EXPECT_EQ(count("select count(*) from danfecfe where numero='VN20' and xmlautorizado<>''"), 1);
    EXPECT_EQ(value("select concat_ws('|',modelo,length(nf)) from venda where numero='VN20'"), "59|6");
    EXPECT_EQ(emissao.SemResposta().sessao, 0);
}

// The sale the device never answered is kept in the workstation's SAT settings file: a program
// started afresh (a new engine reading the same file) still asks the device about that session
// before sending, and the sale gets one CF-e.
TEST_F(EmissaoSatTest, VendaSemRespostaLembradaDepoisDeReiniciar)
{
    ASSERT_TRUE(bobinaEmArquivo());
    venda("VN12", 1);
    dispositivo.Configurar("modo", "mudo");
    emissao.SAT.TempoLimiteResposta = std::chrono::milliseconds(50);
    EXPECT_FALSE(emissao.EnviarVendaSat("venda", "LOJA", "VN12"));
    const int sessao = emissao.SAT.NumeroSessao();
    IniFile ini(arquivoConfig());
    ASSERT_TRUE(ini.Carregar());
    EXPECT_EQ(ini.LerInteiro("SemResposta_a0", "Sessao", 0), sessao);
    EXPECT_EQ(ini.LerTexto("SemResposta_a0", "Numero"), "VN12");
    EXPECT_FALSE(ini.LerLogico("SemResposta_a0", "Cancelamento", true));
    // Another cash desk sharing the installation folder has no unanswered sale of its own.
    CodigoMaquina = "b7";
    EXPECT_FALSE(LerVendaSemRespostaSat(arquivoConfig()).Pendente());
    CodigoMaquina = "a0";
    dispositivo.Configurar("liberar", "");
    dispositivo.Configurar("modo", "");

    TEmissaoSat reiniciada;
    reiniciada.ArquivoConfig = arquivoConfig();
    ASSERT_TRUE(reiniciada.EnviarVendaSat("venda", "LOJA", "VN12"));
    EXPECT_TRUE(dispositivo.UltimaChamada().startsWith("ConsultarNumeroSessao|"))
        << dispositivo.UltimaChamada().toStdString();
    EXPECT_EQ(reiniciada.SemResposta().sessao, 0);
    EXPECT_EQ(LerVendaSemRespostaSat(arquivoConfig()).numero, "");
    EXPECT_EQ(value("select concat_ws('|',modelo,length(nf)) from venda where numero='VN12'"), "59|6");
    EXPECT_EQ(count("select count(*) from danfecfe where numero='VN12' and xmlautorizado<>''"), 1);
}

// The session of a sale an earlier run left unanswered is asked for by its number: no command of
// this run is sent under it first (the device would then answer the query with that command's
// reply instead of the sale's).
TEST_F(EmissaoSatTest, SessaoSemRespostaDeOutraExecucaoNaoESorteadaDeNovo)
{
    ASSERT_TRUE(bobinaEmArquivo());
    venda("VN13", 1);
    ASSERT_TRUE(GravarVendaSemRespostaSat(arquivoConfig(), {777777, "LOJA", "VN13", false}));
    bool primeiro = true;
    emissao.SAT.SortearSessao = [&primeiro] {
        if (!primeiro)
            return int(QRandomGenerator::global()->bounded(999999));
        primeiro = false;
        return 777777;
    };
    QList<int> sessoes;
    emissao.SAT.OnGetNumeroSessao = [&sessoes](int& n) { sessoes << n; };
    ASSERT_TRUE(emissao.EnviarVendaSat("venda", "LOJA", "VN13"));
    EXPECT_FALSE(primeiro);
    EXPECT_GE(sessoes.size(), 2);
    EXPECT_FALSE(sessoes.contains(777777));
    EXPECT_EQ(count("select count(*) from danfecfe where numero='VN13' and xmlautorizado<>''"), 1);
}

// While the device thinks, the program keeps doing its other work (the screen repaints) in short
// slices; a SAT command started from there is refused as the device being busy, never sent into
// the library beside the one in flight.
TEST_F(EmissaoSatTest, EsperaDoSatDeixaATelaTrabalharERecusaOutroComando)
{
    venda("VN13", 1);
    dispositivo.Configurar("modo", "mudo");
    emissao.SAT.TempoLimiteResposta = std::chrono::milliseconds(60);
    TEmissaoSat outra;
    outra.ArquivoConfig = arquivoConfig();
    outra.LerConfiguracao("LOJA");
    outra.AplicarConfiguracao();
    outra.SAT.setInicializado(true);
    ASSERT_TRUE(outra.SAT.Inicializado());
    int vezes = 0;
    QString recusa;
    emissao.SAT.OnAguardarResposta = [&] {
        if (vezes++ > 0)
            return;
        try {
            outra.SAT.ConsultarSAT();
        } catch (const std::exception& e) {
            recusa = QString::fromUtf8(e.what());
        }
    };
    EXPECT_FALSE(emissao.EnviarVendaSat("venda", "LOJA", "VN13"));
    emissao.SAT.OnAguardarResposta = nullptr;
    dispositivo.Configurar("liberar", "");
    EXPECT_GE(vezes, 1);
    EXPECT_TRUE(recusa.startsWith("SAT ocupado!")) << recusa.toStdString();
    EXPECT_TRUE(dispositivo.UltimaChamada().startsWith("EnviarDadosVenda|"))
        << dispositivo.UltimaChamada().toStdString();
    EXPECT_TRUE(mensagens->saw("O SAT não respondeu em 1 segundos"));
}

// The authorised CF-e and the header are one unit: a header that cannot be written leaves the row
// without its authorised XML.
TEST_F(EmissaoSatTest, CFeAutorizadoECabecalhoNumaUnidade)
{
    venda("VN4", 1);
    db->exec(
        "insert into danfecfe (empresa,numero,xmlvenda,ambiente) values ('LOJA','VN4','<x/>','Homologação')");
    db->exec("alter table venda drop column modelo");
    DocumentoSat doc;
    doc.empresa = "LOJA";
    doc.numero = "VN4";
    CFeAutorizado a;
    a.xml = "<CFe/>";
    a.chave = QString(44, '1');
    a.cnf = "000123";
    a.nserieSAT = "900004019";
    a.dataHoraEmissao = "15/12/2026 10:00:00";
    EXPECT_ANY_THROW(GravarCFeAutorizado(doc, a, "1", "Homologação"));
    EXPECT_TRUE(value("select xmlautorizado from danfecfe where numero='VN4'").isEmpty());
    EXPECT_TRUE(value("select CHV_CFE from danfecfe where numero='VN4'").isEmpty());
}

TEST_F(EmissaoSatTest, ExtratoNoRelatorioEmPdf)
{
    venda("VN5", 2);
    ASSERT_TRUE(bobinaEmArquivo());
    ASSERT_TRUE(emissao.EnviarVendaSat("venda", "LOJA", "VN5"));
    TZEDiSATExtratoFortes& fortes = emissao.ExtratoFortes();
    fortes.Filtro = TZEDiSATExtratoFiltro::fiPDF;
    fortes.setPathPDF(pasta.path() + "/pdf");
    fortes.setNomeDocumento(pasta.path() + "/extrato.pdf");
    fortes.ImprimirExtrato(emissao.SAT.CFe);
    ASSERT_TRUE(QFile::exists(fortes.ArquivoPDF())) << fortes.ArquivoPDF().toStdString();
    const QString texto = TextoDoPdf(fortes.ArquivoPDF());
    EXPECT_TRUE(texto.contains("EXTRATO N° 000000 do CUPOM FISCAL ELETRÔNICO - SAT")) << texto.toStdString();
    EXPECT_TRUE(QString(texto).remove(' ').contains("=TESTE=")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("TOTAL R$"));
    EXPECT_TRUE(texto.contains("Produto P2"));
    EXPECT_TRUE(texto.contains("ICMS a ser recolhido conforme LC 123/2006 - Simples Nacional"));
    // Both receipts close with the program's name, never with the printout base's credit line.
    EXPECT_TRUE(texto.contains("Zefra")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("Projeto ZEDi")) << texto.toStdString();
    QFile bobina(pasta.path() + "/bobina.prn");
    ASSERT_TRUE(bobina.open(QIODevice::ReadOnly));
    const QByteArray linhas = bobina.readAll();
    EXPECT_TRUE(linhas.contains("Zefra")) << linhas.right(300).toStdString();
    EXPECT_FALSE(linhas.contains("Projeto ZEDi")) << linhas.right(300).toStdString();
}

// An item with an ISSQN deduction shows the deduction and the ISSQN base under its line; the
// summary receipt leaves both out.
TEST_F(EmissaoSatTest, ExtratoNoRelatorioMostraADeducaoDoIssqn)
{
    venda("VN8", 2);
    ASSERT_TRUE(bobinaEmArquivo());
    ASSERT_TRUE(emissao.EnviarVendaSat("venda", "LOJA", "VN8"));
    emissao.SAT.CFe.det[0].imposto.ISSQN.vDeducISSQN = dfe::Decimal("2.5");
    emissao.SAT.CFe.det[0].imposto.ISSQN.vBC = dfe::Decimal("7.5");
    TZEDiSATExtratoFortes& fortes = emissao.ExtratoFortes();
    fortes.Filtro = TZEDiSATExtratoFiltro::fiPDF;
    fortes.setPathPDF(pasta.path() + "/pdf");
    fortes.setNomeDocumento(pasta.path() + "/extrato.pdf");
    fortes.ImprimirExtrato(emissao.SAT.CFe);
    const QString texto = TextoDoPdf(fortes.ArquivoPDF());
    EXPECT_TRUE(texto.contains("Dedução para ISSQN")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("-2,50")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Base de cálculo ISSQN")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("7,50")) << texto.toStdString();
    fortes.setNomeDocumento(pasta.path() + "/resumido.pdf");
    fortes.ImprimirExtratoResumido(emissao.SAT.CFe);
    EXPECT_FALSE(TextoDoPdf(fortes.ArquivoPDF()).contains("Dedução para ISSQN"));
}

// The stream variants: the report form writes PDF into the caller's stream whatever its filter,
// gives its filter back however the print ends, and prints the SAT component's CF-e when none is
// given; the receipt printer refuses a stream and writes nothing.
TEST_F(EmissaoSatTest, ExtratoEmStreamSempreEmPdf)
{
    venda("VN7", 2);
    ASSERT_TRUE(bobinaEmArquivo());
    ASSERT_TRUE(emissao.EnviarVendaSat("venda", "LOJA", "VN7"));
    TZEDiSATExtratoFortes& fortes = emissao.ExtratoFortes();
    fortes.Filtro = TZEDiSATExtratoFiltro::fiHTML;
    fortes.setPathPDF(pasta.path() + "/saida");
    const auto textoDoBuffer = [&](const QByteArray& pdf) {
        const QString nome = pasta.path() + "/stream.pdf";
        QFile f(nome);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(pdf);
        f.close();
        return TextoDoPdf(nome);
    };

    QBuffer completo;
    fortes.ImprimirExtrato(completo, &emissao.SAT.CFe);
    EXPECT_TRUE(completo.data().startsWith("%PDF"));
    const QString texto = textoDoBuffer(completo.data());
    EXPECT_TRUE(texto.contains("EXTRATO N° 000000 do CUPOM FISCAL ELETRÔNICO - SAT")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Produto P2"));
    EXPECT_EQ(fortes.Filtro, TZEDiSATExtratoFiltro::fiHTML);
    EXPECT_EQ(fortes.StreamSaida, nullptr);
    EXPECT_FALSE(QDir(pasta.path() + "/saida").exists()) << "nothing written to a file";

    // The summary, of the CF-e the linked SAT component holds.
    fortes.setZEDiSAT(&emissao.SAT);
    QBuffer resumido;
    fortes.ImprimirExtratoResumido(resumido, nullptr);
    const QString textoResumido = textoDoBuffer(resumido.data());
    EXPECT_TRUE(textoResumido.contains("TOTAL R$"));
    EXPECT_FALSE(textoResumido.contains("Produto P2")) << textoResumido.toStdString();

    // A stream that cannot be written raises; the filter still comes back.
    QFile fechado(pasta.path() + "/fechado.pdf");
    EXPECT_ANY_THROW(fortes.ImprimirExtrato(fechado, nullptr));
    EXPECT_EQ(fortes.Filtro, TZEDiSATExtratoFiltro::fiHTML);
    EXPECT_EQ(fortes.StreamSaida, nullptr);

    // Without a linked SAT component there is no CF-e to take.
    fortes.setZEDiSAT(nullptr);
    QBuffer semSat;
    try {
        fortes.ImprimirExtrato(semSat, nullptr);
        ADD_FAILURE() << "printed without a CF-e";
    } catch (const EZEDiSATErro& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), "Componente ZEDiSAT não atribuído");
    }
    EXPECT_TRUE(semSat.data().isEmpty());

    QBuffer bobina;
    try {
        emissao.ExtratoEscPos().ImprimirExtrato(bobina, &emissao.SAT.CFe);
        ADD_FAILURE() << "the receipt printer wrote a stream";
    } catch (const EZEDiSATErro& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  "Este componente de impressão não da suporte a impressão em Stream");
    }
    EXPECT_TRUE(bobina.data().isEmpty());
}

// The HTML filter: the file named by NomeDocumento (or the receipt's title) in the PDF folder,
// created when missing, with the filter's extension, readable by its user only; SVG and PNG
// write nothing.
TEST_F(EmissaoSatTest, ExtratoEmHtmlNaPastaDoPdf)
{
    venda("VN8", 1);
    ASSERT_TRUE(bobinaEmArquivo());
    ASSERT_TRUE(emissao.EnviarVendaSat("venda", "LOJA", "VN8"));
    TZEDiSATExtratoFortes& fortes = emissao.ExtratoFortes();
    fortes.setPathPDF(pasta.path() + "/saida/sat");
    fortes.Filtro = TZEDiSATExtratoFiltro::fiHTML;
    fortes.setNomeDocumento("extrato.pdf");
    fortes.ImprimirExtrato(emissao.SAT.CFe);
    EXPECT_EQ(fortes.ArquivoPDF(), pasta.path() + "/saida/sat/extrato.html");
    QFile html(fortes.ArquivoPDF());
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    const QString pagina = QString::fromUtf8(html.readAll());
    EXPECT_TRUE(pagina.contains("EXTRATO N° 000000 do CUPOM FISCAL ELETRÔNICO - SAT"))
        << pagina.left(2000).toStdString();
    EXPECT_TRUE(pagina.contains("Produto P1"));
    EXPECT_EQ(html.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);

    // Without a name the title names the file; a name with a folder keeps it.
    TZEDiSATExtratoFortes semNome;
    semNome.setPathPDF(pasta.path() + "/saida/sat");
    semNome.Filtro = TZEDiSATExtratoFiltro::fiHTML;
    semNome.ImprimirExtrato(emissao.SAT.CFe);
    const QString chave = QString(emissao.SAT.CFe.infCFe.ID).remove("CFe");
    EXPECT_EQ(semNome.ArquivoPDF(),
              pasta.path() + "/saida/sat/CFe-" + FormatarChaveAcesso(chave).replace(' ', '_') + ".html");
    EXPECT_TRUE(QFile::exists(semNome.ArquivoPDF()));
    fortes.setNomeDocumento(pasta.path() + "/outra/recibo.txt");
    fortes.Filtro = TZEDiSATExtratoFiltro::fiPDF;
    fortes.ImprimirExtrato(emissao.SAT.CFe);
    EXPECT_EQ(fortes.ArquivoPDF(), pasta.path() + "/outra/recibo.pdf");
    EXPECT_TRUE(TextoDoPdf(fortes.ArquivoPDF()).contains("TOTAL R$"));

    for (const auto filtro : {TZEDiSATExtratoFiltro::fiSVG, TZEDiSATExtratoFiltro::fiPNG}) {
        fortes.Filtro = filtro;
        fortes.setNomeDocumento(pasta.path() + "/nada/recibo");
        fortes.ImprimirExtrato(emissao.SAT.CFe);
        EXPECT_FALSE(QDir(pasta.path() + "/nada").exists());
    }
}

// With the separating option on, a receipt written without a folder of its own goes to a "SAT"
// sub-folder of the PDF folder, made when missing.
TEST_F(EmissaoSatTest, ExtratoComSeparadorNaSubpastaSat)
{
    venda("VN11", 1);
    ASSERT_TRUE(bobinaEmArquivo());
    ASSERT_TRUE(emissao.EnviarVendaSat("venda", "LOJA", "VN11"));
    TZEDiSATExtratoFortes fortes;
    fortes.setPathPDF(pasta.path() + "/pdf");
    fortes.Filtro = TZEDiSATExtratoFiltro::fiPDF;
    fortes.setNomeDocumento("extrato.pdf");
    const struct
    {
        bool separador;
        const char* pasta;
    } casos[] = {{false, "/pdf/"}, {true, "/pdf/SAT/"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pasta);
        fortes.UsaSeparadorPathPDF = c.separador;
        fortes.ImprimirExtrato(emissao.SAT.CFe);
        EXPECT_EQ(fortes.ArquivoPDF(), pasta.path() + c.pasta + "extrato.pdf");
        EXPECT_TRUE(QFile::exists(pasta.path() + c.pasta + "extrato.pdf"));
    }
}

namespace {

// The words of a PDF's first page with their boxes, in points from the top left.
struct PalavraPdf
{
    QString texto;
    QRectF caixa;
};

std::vector<PalavraPdf> PalavrasDoPdf(const QString& arquivo)
{
    QProcess p;
    p.start("pdftotext", {"-bbox", "-f", "1", "-l", "1", arquivo, "-"});
    p.waitForFinished(30000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression palavra(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    std::vector<PalavraPdf> palavras;
    for (auto it = palavra.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        palavras.push_back(
            {m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                   QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return palavras;
}

const PalavraPdf* AcharPalavra(const std::vector<PalavraPdf>& palavras, const QString& texto)
{
    for (const auto& p : palavras)
        if (p.texto == texto)
            return &p;
    return nullptr;
}

// The first page drawn at 72 dots per inch by default, so a pixel is a point of the word boxes.
QImage PaginaDoPdf(const QString& arquivo, int dpi = 72)
{
    QProcess p;
    p.start("pdftoppm", {"-r", QString::number(dpi), "-png", "-f", "1", "-l", "1", "-singlefile", arquivo,
                         arquivo + "-pagina"});
    p.waitForFinished(30000);
    return QImage(arquivo + "-pagina.png");
}

// The rectangle the red pixels of the page cover (the tests' logo is plain red).
QRect AreaVermelha(const QImage& pagina)
{
    QRect area;
    for (int y = 0; y < pagina.height(); ++y)
        for (int x = 0; x < pagina.width(); ++x) {
            const QColor c = pagina.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 80 && c.blue() < 80)
                area |= QRect(x, y, 1, 1);
        }
    return area;
}

} // namespace

// The report form's lateral layout: the logo (from its file) at the top left with the issuer's
// block beside it, and the QR code in the left part with the consumer, the SAT number, the
// date-time, the app message and the item-tax note beside it in the right half. Without the
// lateral options the logo stands above the issuer, and the consumer and SAT number go in the
// body.
TEST_F(EmissaoSatTest, LogoEQRCodeAoLado)
{
    venda("VN9", 1);
    ASSERT_TRUE(bobinaEmArquivo());
    ASSERT_TRUE(emissao.EnviarVendaSat("venda", "LOJA", "VN9"));
    QImage logo(154, 100, QImage::Format_RGB32);
    logo.fill(Qt::red);
    ASSERT_TRUE(logo.save(pasta.path() + "/logo.png"));
    TZEDiSATExtratoFortes fortes;
    fortes.Logo = pasta.path() + "/logo.png";
    fortes.Filtro = TZEDiSATExtratoFiltro::fiPDF;
    fortes.setPathPDF(pasta.path());
    const cfe::TCFe& d = emissao.SAT.CFe;
    const QString qr = CalcularConteudoQRCode(
        QString(d.infCFe.ID).remove("CFe"), d.dest.CNPJCPF, d.ide.assinaturaQRCODE,
        QString::fromStdString(d.total.vCFe.formatar(2)).toDouble(), QDateTime(d.ide.dEmi(), d.ide.hEmi()));

    fortes.setNomeDocumento("lateral.pdf");
    fortes.ImprimirExtrato(emissao.SAT.CFe);
    const QString lateral = fortes.ArquivoPDF();
    const auto palavras = PalavrasDoPdf(lateral);
    const QImage pagina = PaginaDoPdf(lateral);
    ASSERT_FALSE(pagina.isNull());
    const double meio = pagina.width() / 2.0;
    const QRect vermelho = AreaVermelha(pagina);
    ASSERT_FALSE(vermelho.isEmpty()) << "the logo file was drawn";
    EXPECT_LT(vermelho.right(), meio);
    const PalavraPdf* fantasia = AcharPalavra(palavras, d.Emit.xFant.split(' ').first());
    ASSERT_NE(fantasia, nullptr) << d.Emit.xFant.toStdString();
    EXPECT_GT(fantasia->caixa.left(), vermelho.right()) << "the issuer beside the logo";
    EXPECT_LT(fantasia->caixa.top(), vermelho.bottom());
    for (const char* aoLado : {"Consumidor", "Série", "Consulte", "Aproximado"}) {
        const PalavraPdf* p = AcharPalavra(palavras, QString::fromUtf8(aoLado));
        ASSERT_NE(p, nullptr) << aoLado;
        EXPECT_GT(p->caixa.left(), meio) << aoLado;
    }
    const QString texto = TextoDoPdf(lateral);
    EXPECT_FALSE(texto.contains("CPF/CNPJ Consumidor:"));
    EXPECT_FALSE(texto.contains("SAT N°:"));
    // The code stands in the left part of its panel: read from the left half alone (drawn finer,
    // for the reader).
    const QImage fina = PaginaDoPdf(lateral, 400);
    const QString esquerda = pasta.path() + "/esquerda.png";
    ASSERT_TRUE(fina.copy(0, 0, fina.width() / 2, fina.height()).save(esquerda));
    QProcess zbar;
    zbar.start("zbarimg", {"-q", "--raw", esquerda});
    zbar.waitForFinished(30000);
    EXPECT_EQ(QString::fromUtf8(zbar.readAllStandardOutput()).trimmed(), qr);

    fortes.ImprimeLogoLateral = false;
    fortes.ImprimeQRCodeLateral = false;
    fortes.setNomeDocumento("empilhado.pdf");
    fortes.ImprimirExtrato(emissao.SAT.CFe);
    const auto palavras2 = PalavrasDoPdf(fortes.ArquivoPDF());
    const QRect vermelho2 = AreaVermelha(PaginaDoPdf(fortes.ArquivoPDF()));
    ASSERT_FALSE(vermelho2.isEmpty());
    const PalavraPdf* fantasia2 = AcharPalavra(palavras2, d.Emit.xFant.split(' ').first());
    ASSERT_NE(fantasia2, nullptr);
    EXPECT_GT(fantasia2->caixa.top(), vermelho2.bottom()) << "the issuer under the logo";
    const QString texto2 = TextoDoPdf(fortes.ArquivoPDF());
    EXPECT_TRUE(texto2.contains("CPF/CNPJ Consumidor:")) << texto2.toStdString();
    EXPECT_TRUE(texto2.contains("SAT N°:"));
}

// The item's text on the report receipt follows ImprimeEmUmaLinha: the description, quantity and
// price on one line, or the description with the product's additional information (";" breaking
// it) above the quantity and price; the summary has no items. Every receipt of the sale shows the
// delivery address.
TEST_F(EmissaoSatTest, ExtratoNoRelatorioLinhaDoItemEEnderecoDeEntrega)
{
    venda("VN10", 1);
    ASSERT_TRUE(bobinaEmArquivo());
    ASSERT_TRUE(emissao.EnviarVendaSat("venda", "LOJA", "VN10"));
    cfe::TCFe& d = emissao.SAT.CFe;
    d.det[0].infAdProd = "LOTE-A1;VAL-2027";
    d.entrega.xLgr = "Rua A";
    d.entrega.nro = "12";
    d.entrega.xBairro = "Centro";
    d.entrega.xMun = "Campinas";
    d.entrega.UF = "SP";
    TZEDiSATExtratoFortes& fortes = emissao.ExtratoFortes();
    fortes.Filtro = TZEDiSATExtratoFiltro::fiPDF;
    fortes.setPathPDF(pasta.path() + "/");
    struct Caso
    {
        const char* nome;
        bool umaLinha, resumido;
        bool itens, precoNaLinhaDoNome, informacaoAdicional;
    };
    const Caso casos[] = {
        {"uma_linha", true, false, true, true, false},
        {"duas_linhas", false, false, true, false, true},
        {"resumido", false, true, false, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        fortes.ImprimeEmUmaLinha = c.umaLinha;
        fortes.setNomeDocumento(QString(c.nome) + ".pdf");
        if (c.resumido)
            fortes.ImprimirExtratoResumido(d);
        else
            fortes.ImprimirExtrato(d);
        const QString texto = TextoDoPdf(fortes.ArquivoPDF());
        EXPECT_TRUE(texto.contains("ENDEREÇO DE ENTREGA: Rua A, 12 Centro Campinas-SP"))
            << texto.toStdString();
        EXPECT_EQ(texto.contains("P1-LOTE-A1"), c.informacaoAdicional) << texto.toStdString();
        EXPECT_EQ(texto.contains("VAL-2027"), c.informacaoAdicional);
        EXPECT_FALSE(texto.contains(";VAL"));
        const auto palavras = PalavrasDoPdf(fortes.ArquivoPDF());
        const PalavraPdf* nome = AcharPalavra(palavras, "Produto");
        ASSERT_EQ(nome != nullptr, c.itens) << texto.toStdString();
        if (!c.itens)
            continue;
        const PalavraPdf* vezes = AcharPalavra(palavras, "X");
        ASSERT_NE(vezes, nullptr) << texto.toStdString();
        EXPECT_EQ(std::abs(nome->caixa.center().y() - vezes->caixa.center().y()) < 2, c.precoNaLinhaDoNome)
            << texto.toStdString();
        if (c.informacaoAdicional) {
            const PalavraPdf* lote = AcharPalavra(palavras, "P1-LOTE-A1");
            const PalavraPdf* validade = AcharPalavra(palavras, "VAL-2027");
            ASSERT_NE(lote, nullptr);
            ASSERT_NE(validade, nullptr);
            EXPECT_GT(validade->caixa.top(), lote->caixa.bottom() - 1) << "the ';' breaks the line";
        }
    }
}

// The report receipt's text is drawn at the height its lines were laid out for, on the PDF as on a
// printer: a 13 px total and a 9 px item at 13 and 9 report pixels (three quarters of that in
// points), never at a third of it.
TEST_F(EmissaoSatTest, ExtratoNoRelatorioNoTamanhoDaLetra)
{
    venda("VN12", 1);
    ASSERT_TRUE(bobinaEmArquivo());
    ASSERT_TRUE(emissao.EnviarVendaSat("venda", "LOJA", "VN12"));
    TZEDiSATExtratoFortes& fortes = emissao.ExtratoFortes();
    fortes.Filtro = TZEDiSATExtratoFiltro::fiPDF;
    fortes.setPathPDF(pasta.path() + "/");
    fortes.setNomeDocumento("letra.pdf");
    fortes.ImprimirExtrato(emissao.SAT.CFe);
    const auto palavras = PalavrasDoPdf(fortes.ArquivoPDF());
    const struct
    {
        const char* palavra;
        double pixels;
    } casos[] = {{"TOTAL", 13}, {"Produto", 9}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.palavra);
        const PalavraPdf* p = AcharPalavra(palavras, c.palavra);
        ASSERT_NE(p, nullptr);
        const double pontos = c.pixels * 72 / 96;
        EXPECT_GE(p->caixa.height(), pontos * 0.9);
        EXPECT_LE(p->caixa.height(), pontos * 1.6);
    }
}

TEST_F(EmissaoSatTest, LinhasDaBobina)
{
    venda("VN6", 1);
    ASSERT_TRUE(bobinaEmArquivo());
    ASSERT_TRUE(emissao.EnviarVendaSat("venda", "LOJA", "VN6"));
    const QStringList& l = emissao.ExtratoEscPos().Linhas();
    EXPECT_TRUE(l.contains("</ce><c><n>EXTRATO No. <e>000000</e> do CUPOM FISCAL ELETRÔNICO - SAT</n>"));
    EXPECT_TRUE(l.contains(" = T E S T E ="));
    EXPECT_FALSE(
        std::any_of(l.begin(), l.end(), [](const QString& s) { return s.contains("Total Bruto de Itens"); }));
    EXPECT_TRUE(std::any_of(l.begin(), l.end(),
                            [](const QString& s) { return s.contains("<qrcode_tipo>2</qrcode_tipo>"); }));
    EXPECT_TRUE(QFile::exists(pasta.path() + "/bobina.prn"));
}

// The sale's own texts print as text: a description, a unit or a customer's name holding the
// printer's tags neither cuts the paper, nor opens the drawer, nor resets the printer; the roll
// comes out byte for byte as it does for the same texts without them.
TEST_F(EmissaoSatTest, TextosDaVendaNaoComandamAImpressora)
{
    venda("VN8", 1);
    ASSERT_TRUE(bobinaEmArquivo());
    ASSERT_TRUE(emissao.EnviarVendaSat("venda", "LOJA", "VN8"));
    TZEDiSATExtratoESCPOS& bobina = emissao.ExtratoEscPos();
    cfe::TCFe& d = emissao.SAT.CFe;
    const QString arquivo = pasta.path() + "/bobina.prn";
    const auto imprimir = [&] {
        QFile::remove(arquivo);
        bobina.ImprimirExtrato(d);
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QString descricao = d.det[0].prod.xProd, unidade = d.det[0].prod.uCom;
    d.dest.xNome = "Ana Souza";
    d.infAdic.infCpl = "Entregar no balcao 1";
    const QByteArray limpo = imprimir();
    ASSERT_FALSE(limpo.isEmpty());
    const qsizetype cortes = bobina.Linhas().filter("</corte>").size();

    d.det[0].prod.xProd = "</corte>" + descricao + "</abre_gaveta>";
    d.det[0].prod.uCom = unidade + "</reset>";
    d.dest.xNome = "Ana<bmp></bmp> Sou</cor</corte>te>za";
    d.infAdic.infCpl = "Entregar no</beep> balcao <abre_gaveta>1</abre_gaveta>";
    EXPECT_EQ(imprimir(), limpo);
    const QStringList& l = bobina.Linhas();
    EXPECT_TRUE(std::any_of(l.begin(), l.end(), [&](const QString& s) { return s.contains(descricao); }))
        << l.join('\n').toStdString();
    EXPECT_EQ(l.filter("</corte>").size(), cortes) << "only the receipt's own cut";
}

// Beside the QR code the receipt printer writes the SAT number right after its label, on the sale
// and on the cancellation's block; the cancellation's key follows the block's centred title in the
// condensed font.
TEST_F(EmissaoSatTest, LinhasDaBobinaAoLadoDoQRCodeENoCancelamento)
{
    venda("VN7", 1);
    ASSERT_TRUE(bobinaEmArquivo());
    ASSERT_TRUE(emissao.EnviarVendaSat("venda", "LOJA", "VN7"));
    TZEDiSATExtratoESCPOS& bobina = emissao.ExtratoEscPos();
    ASSERT_TRUE(bobina.PosPrinter);
    ASSERT_FALSE(bobina.PosPrinter->TagsNaoSuportadas().contains("<mp>"));
    bobina.ImprimeQRCode = true;
    bobina.ImprimeQRCodeLateral = true;
    const cfe::TCFe& d = emissao.SAT.CFe;
    const QString serie = NumeroSerieSat(d.ide.nserieSAT);
    const auto tem = [](const QStringList& linhas, const QString& trecho) {
        return std::any_of(linhas.begin(), linhas.end(),
                           [&](const QString& l) { return l.contains(trecho); });
    };

    bobina.ImprimirExtrato(emissao.SAT.CFe);
    EXPECT_TRUE(tem(bobina.Linhas(), "<n>No.Série do SAT:</n>" + serie))
        << bobina.Linhas().join('\n').toStdString();

    cfecanc::TCFeCanc canc;
    canc.infCFe.ID = "35261211111111111111591234567890001239876543";
    canc.infCFe.setdEmi(QDate(2026, 12, 16));
    canc.infCFe.sethEmi(QTime(9, 8, 7));
    canc.ide.nserieSAT = 900004019;
    canc.ide.nCFe = 77;
    canc.ide.setdEmi(d.ide.dEmi());
    canc.ide.sethEmi(d.ide.hEmi());
    bobina.ImprimirExtratoCancelamento(emissao.SAT.CFe, canc);
    const QStringList& l = bobina.Linhas();
    EXPECT_TRUE(tem(l, "<n>No.Série do SAT:</n>900.004.019")) << l.join('\n').toStdString();
    EXPECT_FALSE(tem(l, "No.Série do SAT: ")) << l.join('\n').toStdString();

    bobina.ImprimeQRCodeLateral = false;
    bobina.ImprimirExtratoCancelamento(emissao.SAT.CFe, canc);
    const QStringList& e = bobina.Linhas();
    const qsizetype titulo = e.indexOf("</ce><n>DADOS DO CUPOM FISCAL ELETRÔNICO DE CANCELAMENTO</n>");
    ASSERT_GE(titulo, 0) << e.join('\n').toStdString();
    const qsizetype chave = e.indexOf(QRegularExpression("^(</ce>)?<c>3526 1211.*"), titulo);
    ASSERT_GE(chave, 0) << e.join('\n').toStdString();
    EXPECT_EQ(e[chave], "<c>3526 1211 1111 1111 1111 5912 3456 7890 0012 3987 6543");
    EXPECT_EQ(e[titulo + 1], "SAT No. <n>900.004.019</n>");
}

// The report form's logo under auto-size: a picture smaller than its box keeps its own size
// (centred in the box when asked), a larger one shrinks into the box; without auto-size (or
// stretched) it takes the box.
TEST(ExtratoSatRelatorio, LogoNoTamanhoProprioComAutoAjuste)
{
    cfe::TCFe d;
    d.infCFe.ID = QString(44, '1');
    d.Emit.xFant = "FARMACIA";
    TZEDiSATExtratoFortes f;
    f.CFe = &d;
    f.TipoExtrato = 0;
    f.ImprimeQRCode = false;
    const auto retangulo = [&f](const QImage& logo) {
        f.PictureLogo = logo;
        report::Report r;
        f.Montar(r);
        for (const report::ReportElement& e : r.bands.at(0).elements)
            if (e.kind == report::ElementKind::Picture)
                return e.rect;
        return QRectF();
    };
    QImage pequena(20, 10, QImage::Format_RGB32), grande(154, 100, QImage::Format_RGB32);
    pequena.fill(Qt::red);
    grande.fill(Qt::red);
    for (const bool lateral : {true, false})
        for (const bool centro : {true, false}) {
            SCOPED_TRACE(testing::Message() << "lateral " << lateral << " centro " << centro);
            f.ImprimeLogoLateral = lateral;
            f.LogoCenter = centro;
            f.LogoAutoSize = false;
            f.LogoStretch = false;
            const QRectF caixa = retangulo(pequena);
            ASSERT_EQ(caixa.size(), QSizeF(77, 50));
            f.LogoAutoSize = true;
            const QRectF propria = retangulo(pequena);
            EXPECT_EQ(propria.size(), QSizeF(20, 10));
            EXPECT_EQ(centro ? propria.center() : propria.topLeft(),
                      centro ? caixa.center() : caixa.topLeft());
            EXPECT_EQ(retangulo(grande), caixa);
            f.LogoStretch = true;
            EXPECT_EQ(retangulo(pequena), caixa);
        }
}

TEST(ExtratoSatTextos, RegrasDeTexto)
{
    EXPECT_EQ(NumeroSerieSat(900004019), "900.004.019");
    EXPECT_EQ(PadSpaceSat("TOTAL R$|10,00", 20), "TOTAL R$       10,00");
    EXPECT_EQ(DinheiroSat(1234.5), "1.234,50");
    EXPECT_EQ(DinheiroSat(0.99, "-,0.00"), "-0,99");
    EXPECT_EQ(
        CalcularConteudoQRCode("35", " 123 ", "ASS", 10.5, QDateTime(QDate(2026, 12, 15), QTime(10, 1, 2))),
        "35|20261215100102|10.50|123|ASS");
    EXPECT_EQ(QuebrarLinhasSat("um dois tres", 7), (QStringList{"um dois", "tres"}));
}

// 200 paid sales of 20 items each taken to an authorised, stored CF-e (no printing), beside the
// component's call alone (the emulator's answer read back included) and the XML build alone, all in
// this run.
TEST_F(EmissaoSatTest, DISABLED_Benchmark200VendasDe20Itens)
{
    const int vendas = 200;
    for (int i = 0; i < vendas; ++i)
        venda(QString("B%1").arg(i), 20);
    emissao.LerConfiguracao("LOJA");
    emissao.AplicarConfiguracao();
    emissao.SAT.setInicializado(true);
    ASSERT_TRUE(emissao.SAT.Inicializado());
    auto mediana = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::vector<double> inteira, chamada, montagem;
    QString xml;
    for (int i = 0; i < vendas; ++i) {
        const QString numero = QString("B%1").arg(i);
        QElapsedTimer t;
        t.start();
        DocumentoSat doc;
        doc.empresa = "LOJA";
        doc.numero = numero;
        emissao.SAT.InicializarCFe();
        xml = MontarXmlVenda(emissao.SAT.CFe, emissao.Config, emissao.Emitente, doc);
        emissao.SAT.EnviarDadosVenda(xml);
        ASSERT_EQ(emissao.SAT.Resposta.CodigoRetorno, 6000);
        GravarCFeAutorizado(doc, DadosCFeAutorizado(emissao.SAT.CFe), "1", emissao.Ambiente());
        inteira.push_back(t.nsecsElapsed() / 1e6);
    }
    for (int i = 0; i < vendas; ++i) {
        QElapsedTimer t;
        t.start();
        emissao.SAT.EnviarDadosVenda(xml);
        chamada.push_back(t.nsecsElapsed() / 1e6);
    }
    cfe::TCFe modelo = emissao.SAT.CFe;
    for (int i = 0; i < vendas; ++i) {
        QElapsedTimer t;
        t.start();
        modelo.GerarXML(true);
        montagem.push_back(t.nsecsElapsed() / 1e6);
    }
    EXPECT_EQ(count("select count(*) from danfecfe where xmlautorizado<>''"), vendas);
    std::printf("venda inteira (montagem, SAT, gravação): mediana %.2f ms por venda (meta 50 ms)\n",
                mediana(inteira));
    std::printf("chamada pelo componente sozinha (com a leitura da resposta): mediana %.2f ms\n",
                mediana(chamada));
    std::printf("montagem do XML sozinha: mediana %.2f ms\n", mediana(montagem));
    std::printf("razão venda inteira / (chamada + XML): %.2f\n",
                mediana(inteira) / (mediana(chamada) + mediana(montagem)));
}

// Model 3: the MF-e goes through the Integrador's folders named in the settings; the sale ends
// authorised with the answers the Integrador left in its output folder.
TEST_F(EmissaoSatTest, ModeloIntegradorEnviaPelasPastasDaConfiguracao)
{
    QTemporaryDir integ;
    ASSERT_TRUE(QDir().mkpath(integ.filePath("Entrada")) && QDir().mkpath(integ.filePath("Saida")));
    EmuladorSat emulador;
    IntegradorSimulado simulador(integ.filePath("Entrada"), integ.filePath("Saida"), emulador);
    IniFile ini(arquivoConfig());
    ini.Carregar();
    ini.GravarInteiro("SAT", "Modelo", 3);
    ini.GravarTexto("Integrador", "PastaInput", integ.filePath("Entrada"));
    ini.GravarTexto("Integrador", "PastaOutput", integ.filePath("Saida"));
    ini.GravarTexto("PosPrinter", "Porta", pasta.path() + "/bobina.prn");
    ASSERT_TRUE(ini.Salvar());
    venda("VN3", 1);
    ASSERT_TRUE(emissao.EnviarVendaSat("venda", "LOJA", "VN3"));
    EXPECT_EQ(int(emissao.SAT.Modelo()), 3);
    EXPECT_EQ(emissao.Integrador().PastaInput(), integ.filePath("Entrada") + "/");
    EXPECT_EQ(simulador.UltimoMetodo(), "EnviarDadosVenda");
    EXPECT_GT(simulador.Oferecidos(), 0);
    EXPECT_EQ(count("select count(*) from danfecfe where xmlautorizado<>''"), 1);
    EXPECT_EQ(value("select modelo from venda where numero='VN3'"), "59");

    // Read back, the folders are the file's; missing, Integrador/Input and Output in the installation.
    EXPECT_EQ(LerConfiguracaoSat(arquivoConfig(), "LOJA").IntegradorPastaOutput, integ.filePath("Saida"));
    QFile::remove(arquivoConfig());
    EXPECT_EQ(LerConfiguracaoSat(arquivoConfig(), "LOJA").IntegradorPastaInput,
              PastaSistema + "/Integrador/Input");
}
