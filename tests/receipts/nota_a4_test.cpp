#include "core/config/settings.h"
#include "core/session/variaveis_estado.h"
#include "nota_caixa_fixture.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report_model.h"
#include "printing/ui/imprimir_fast.h"
#include "printing/ui/pre_imprime_novo.h"
#include "receipts/nota_a4.h"
#include "receipts/ui/caixa_impressao.h"

#include <QApplication>
#include <QFontMetricsF>

namespace {

// Every text of a laid-out report, in the order drawn.
QStringList TextosRelatorio(const report::PreparedReport& r)
{
    QStringList textos;
    for (const report::PreparedPage& p : r.pages)
        for (const report::PreparedItem& i : p.items)
            if (i.kind == report::ElementKind::Text)
                textos << i.text;
    return textos;
}

// The previews the notes open, closed by the test as the person would.
int FecharPrevias()
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TPreImprimeNovo*>(w)) {
            delete w;
            ++n;
        }
    return n;
}

} // namespace

TEST(NotaA4, PaymentLinesGrossUpByTheAdministrationFee)
{
    const RecebimentoA4 pago{"000123-1", "15/12/2026", "CARTÃO", "778", "15/12/2026", 95, 95};
    const RecebimentoA4 aberto{"000123-2", "15/01/2027", "BOLETO", "", "", 1234.5, 0};
    struct Caso
    {
        RecebimentoA4 r;
        double taxa;
        QString linha;
    } casos[] = {
        {pago, 5, "Doc:000123-1  Venc:15/12/2026  R$:100,00  CARTÃO  Doc.:778 Pg:15/12/2026 R$:100,00"},
        {aberto, 0, "Doc:000123-2  Venc:15/01/2027  R$:1.234,50  BOLETO  Doc:"},
        // A fee of 100 % or more has no gross amount: the amount stands, never a division by zero.
        {aberto, 100, "Doc:000123-2  Venc:15/01/2027  R$:1.234,50  BOLETO  Doc.:"},
        {aberto, 250, "Doc:000123-2  Venc:15/01/2027  R$:1.234,50  BOLETO  Doc.:"},
        // 1,22 grossed up by 20 % is 1,525 exactly: the half cent goes up, on both parts.
        {RecebimentoA4{"000124-1", "15/12/2026", "CARTÃO", "9", "15/12/2026", 1.22, 1.22}, 20,
         "Doc:000124-1  Venc:15/12/2026  R$:1,53  CARTÃO  Doc.:9 Pg:15/12/2026 R$:1,53"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(LinhaRecebimentoA4(c.r, c.taxa, "R$"), c.linha) << c.taxa;
}

// The sale note and the delivery notes drawn from one sheet: what each shows and hides.
TEST(NotaA4, DeliveryNotesDropThePricedColumnsAndTotals)
{
    NotaCaixaA4 n;
    n.QrTipoNota = "Venda";
    n.QrNumero = "9";
    n.itens = {{"1", "F1", "DIPIRONA", "UN", 2, 7.9, 0, 0, 15.8}};
    n.Soma = n.Liquido = "15,80";
    report::Report venda = RelatorioCaixaSimplesA4(n);
    n.semPrecos = true;
    report::Report entrega = RelatorioCaixaSimplesA4(n);
    for (const char* nome : {"Lbprecovenda", "Lbacrescimo", "Lbdesconto", "Lbtotal", "Liquido", "Soma"}) {
        EXPECT_NE(venda.band(nome == QString("Liquido") || nome == QString("Soma") ? "RLBand1" : "Cabecalho")
                      ->find(nome),
                  nullptr)
            << nome;
        EXPECT_EQ(entrega.band("Cabecalho")->find(nome), nullptr) << nome;
        EXPECT_EQ(entrega.band("RLBand1")->find(nome), nullptr) << nome;
    }
    // The quantity takes the pay column's place, the unit the discount's, the text widens.
    EXPECT_EQ(entrega.band("BandaDados")->find("Qrqtde")->rect.x(), 691);
    EXPECT_EQ(entrega.band("BandaDados")->find("Qrunidade")->rect.x(), 652);
    EXPECT_EQ(entrega.band("Cabecalho")->find("Lbdetalhada")->rect.width(), 481);
    EXPECT_EQ(venda.band("Cabecalho")->find("Lbdetalhada")->rect.width(), 279);
    EXPECT_EQ(venda.band("Cabecalho")->height, 191);
}

class NotaA4Test : public NotaCaixaTest
{
protected:
    void SetUp() override
    {
        NotaCaixaTest::SetUp();
        if (IsSkipped())
            return;
        tabelas({"formapag", "estoque"});
        db->exec("update configgrla0 set CaixaPapel='A4'");
        db->exec("update vendadet set detalhada=descricao,unidade='UN'");
        db->exec("update venda set observacao='Entregar pela manhã',placa='' where numero='000123'");
        db->exec(
            "insert into cliente (fantasia,nome,cpf,cgc,endereco,numero,cidade,estado,cep,inscricaoestadual)"
            " values ('JOSÉ DA SILVA','JOSÉ DA SILVA LTDA','','12.345.678/0001-95','Rua B','5','Recife',"
            "'PE','50000-000','ISENTO')");
        db->exec("insert into formapag (descricao,administracao) values ('CARTÃO',5),('DINHEIRO',0)");
        db->exec("insert into recpag (documento,empresa,cliente,formapagamento,valorprevisto,valororiginal,"
                 "valorreal,datavencimento,datapagamento,numerodocumento) values "
                 "('000123-1','LOJA','JOSÉ DA SILVA','CARTÃO',95,95,95,'2026-12-15','2026-12-15','778'),"
                 "('000123-2','LOJA','JOSÉ DA SILVA','DINHEIRO',1158.30,1158.30,0,'2027-01-15',null,''),"
                 "('000123-3','OUTRA','JOSÉ DA SILVA','DINHEIRO',7,7,0,'2027-01-15',null,'')");
    }
    void TearDown() override
    {
        FecharPrevias();
        RelatorioAtual().reset();
        NotaCaixaTest::TearDown();
    }
};

// The A4 layout with two copies prints both at once on the default destination; the page read
// back carries the heading, the customer, the items, the grossed-up payments and the totals.
TEST_F(NotaA4Test, SaleNotePrintsItsCopiesOnTheDefaultDestination)
{
    const QString out = addQueue();
    tornarPadrao(queueName());
    TCaixaImpressao imp;
    imp.momento = QDateTime(QDate(2026, 12, 15), QTime(9, 5));
    ASSERT_TRUE(imp.NotaVenda("Venda", "VendaDet", "LOJA", "000123", "P", 0));
    EXPECT_EQ(imp.escolha().layout, LayoutNota::A4);
    const QString texto = TextoPdf(esperarTrabalhos(queueName(), out, 2)).simplified();
    for (const char* t : {"Venda", "000123", "Emissão: 15/12/2026 09:05:00", "Página: 1/1", "JOSÉ DA SILVA",
                          "12.345.678/0001-95", "ISENTO", "Não é documento Fiscal", "DIPIRONA GOTAS 20ML",
                          "PAPEL TOALHA FOLHA DUPLA 1000", "826,00", "1.234,50",
                          "R$:100,00 CARTÃO Doc.:778 Pg:15/12/2026 R$:100,00",
                          "Venc:15/01/2027 R$:1.158,30 DINHEIRO Doc:", "Total a Pagar R$:", "1.253,30", "3,5",
                          "É vedada a autenticação deste documento"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains("Outros Desc.")); // no discount: neither the line nor its label
    EXPECT_FALSE(texto.contains("000123-3"));     // another company's receivable
    EXPECT_FALSE(texto.contains(QChar(0x1b)));
    EXPECT_EQ(FecharPrevias(), 0);
}

// The note's variants by what the sale and the installation hold.
TEST_F(NotaA4Test, ConsumerBoxDiscountCountryAndWeight)
{
    const QDateTime momento(QDate(2026, 12, 15), QTime(9, 5));
    NotaCaixaA4 n = MontarNotaA4Venda("venda", "vendadet", "LOJA", "000123", "Venda", momento);
    EXPECT_TRUE(n.QrCpf.isEmpty());
    EXPECT_TRUE(n.Desconto.isEmpty());
    EXPECT_TRUE(n.Dolar.isEmpty());
    EXPECT_TRUE(n.Peso.isEmpty()); // weight only on the customised paper
    EXPECT_EQ(n.rotuloCep, "CEP:");

    // A consumer identified at the checkout: the bold box over the customer rows, the heading 20 % shorter.
    db->exec("update cfbalcaoa0 set cpf='123.456.789-09',cliente='ANA',endereco='Rua C'");
    db->exec("update venda set descontototal=10 where numero='000123'");
    db->exec("update configgrla0 set CaixaPapel='PERSONALIZADO'");
    db->exec("insert into estoque (empresa,codigo,peso) values ('LOJA','123',0.25),('LOJA','123456',2),"
             "('OUTRA','123',100)");
    Settings().set("Pais", "ANGOLA");
    SimboloMoeda = "Kz"; // as the settings' loader sets it with the country
    Settings().set("AngolaNif", "NIF:");
    n = MontarNotaA4Venda("venda", "vendadet", "LOJA", "000123", "Venda", momento);
    EXPECT_EQ(n.QrCpf, QStringList({"Nome:ANA", "Cpf / Cnpj:123.456.789-09", "Endereço:Rua C"}));
    EXPECT_EQ(n.Soma, "1.263,30");
    EXPECT_EQ(n.Desconto, "10,00");
    EXPECT_EQ(n.Liquido, "1.253,30");
    EXPECT_EQ(n.Peso, "3,5"); // 2 × 0,25 + 1,5 × 2; the other company's product counts nothing
    EXPECT_EQ(n.rotuloCep, "C.P.");
    EXPECT_EQ(n.rotuloCpf, "NIF:");
    EXPECT_FALSE(n.inscricaoVisivel);
    EXPECT_FALSE(n.Dolar.isEmpty());
    report::Report r = RelatorioCaixaSimplesA4(n);
    EXPECT_EQ(r.band("Cabecalho")->height, 152);
    EXPECT_EQ(r.band("Cabecalho")->find("Nome"), nullptr);
    EXPECT_NE(r.band("Cabecalho")->find("QrCpf"), nullptr);
    const QStringList textos = TextosRelatorio(report::Prepare(r));
    for (const char* t : {"Outros Desc.Kz:", "10,00", "Valor em US$:", "Total a Pagar Kz:", "Preço Kz"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(t))) << t << "\n" << textos.join('|').toStdString();
}

// The two lines under the shop's name: its data line, then its sale message, for a company with
// its own texts (sale and delivery notes alike), a company with a legal name only (its address)
// and an installation without the company's row.
TEST_F(NotaA4Test, HeadingShowsTheShopsDataThenItsSaleMessage)
{
    tabelas({"empresa"});
    const QDateTime momento(QDate(2026, 12, 15), QTime(9, 5));
    const QString cab = "select * from venda where empresa='LOJA' and numero='000123'";
    const QString itens = "select * from vendadet where empresa='LOJA' and numero='000123'";
    const struct
    {
        const char* empresa;
        const char* dados;
        const char* mensagem;
    } casos[] = {
        {"('LOJA','FARMÁCIA SÃO JOÃO LTDA','','Av. Central, 99 - Centro','Obrigado pela preferência')",
         "Av. Central, 99 - Centro", "Obrigado pela preferência"},
        {"('LOJA','','FARMÁCIA SÃO JOÃO LTDA','','')", "Rua B", " Cep:50000-000 Tel.:"},
        {nullptr, "Rua A, 10", "Volte sempre"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.dados);
        db->exec("delete from empresa");
        if (c.empresa)
            db->exec(QString("insert into empresa (descricao,empresanomecompleto,razaosocial,vendadados,"
                             "vendamensagem) values ") +
                     QString::fromUtf8(c.empresa));
        db->exec("update empresa set endereco='Rua B',cep='50000-000'");
        for (const NotaCaixaA4& n :
             {MontarNotaA4Venda("venda", "vendadet", "LOJA", "000123", "Venda", momento),
              MontarNotaExpedicao(cab, itens, 1, "", "", momento)}) {
            EXPECT_EQ(n.QrDados, QString::fromUtf8(c.dados));
            EXPECT_EQ(n.QrMensagem, QString::fromUtf8(c.mensagem));
        }
    }
}

// The legal-name row of the customer block follows the workstation's option, where the settings
// screen offers it (off: the row is hidden).
TEST_F(NotaA4Test, LegalNameRowFollowsTheWorkstationsOption)
{
    const QDateTime momento(QDate(2026, 12, 15), QTime(9, 5));
    const QStringList antigas = EstadoVariaveis().ListaConfigLocal;
    for (const bool ligada : {false, true}) {
        SCOPED_TRACE(ligada);
        EstadoVariaveis().ListaConfigLocal = antigas;
        if (ligada)
            EstadoVariaveis().ListaConfigLocal << "imprimerazaosocial";
        const NotaCaixaA4 n = MontarNotaA4Venda("venda", "vendadet", "LOJA", "000123", "Venda", momento);
        EXPECT_EQ(n.razaoSocialVisivel, ligada);
        EXPECT_EQ(n.RSocial, "JOSÉ DA SILVA LTDA");
    }
    EstadoVariaveis().ListaConfigLocal = antigas;
}

// One copy previews the note: nothing reaches the queue, the preview shows the laid-out pages.
TEST_F(NotaA4Test, OneCopyOpensThePreview)
{
    addQueue();
    tornarPadrao(queueName());
    db->exec("update configgrla0 set caixaviasvenda='1'");
    TCaixaImpressao imp;
    ASSERT_TRUE(imp.NotaVenda("venda", "vendadet", "LOJA", "000123", "P", 0));
    ASSERT_TRUE(RelatorioAtual());
    EXPECT_TRUE(TextosRelatorio(*RelatorioAtual()).contains("DIPIRONA GOTAS 20ML"));
    EXPECT_EQ(FecharPrevias(), 1);
    EXPECT_EQ(trabalhosNaFila(queueName()), 0);
}

// The custody note prints its copies at once, without prices; the delivery note without a kind
// takes the given mode with one copy.
TEST_F(NotaA4Test, CustodyAndDeliveryNotes)
{
    const QString out = addQueue();
    tornarPadrao(queueName());
    const QString cab = "select * from venda where empresa='LOJA' and numero='000123'";
    const QString itens = "select * from vendadet where empresa='LOJA' and numero='000123' order by recno";
    TCaixaImpressao imp;
    imp.ImpNotaExpedicao(cab, itens, "V", 4, 3, "", "Custódia");
    const QString texto = TextoPdf(esperarTrabalhos(queueName(), out, 3)).simplified();
    for (const char* t : {"Custódia 000123", "Entregar pela manhã", "DIPIRONA GOTAS 20ML", "Recebido",
                          "devem ser Retiradas no prazo máximo de 5 dias.",
                          "Atenção: O extravio desta Nota de Custódia impossibilitará"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    for (const char* t : {"826,00", "1.253,30", "Preço", "Total a Pagar", "Confirmo Recebimento"})
        EXPECT_FALSE(texto.contains(QString::fromUtf8(t))) << t;

    db->exec("update venda set placa='ABC1234',observacao='' where numero='000123'");
    imp.ImpNotaExpedicao(cab, itens, "V", 2, 1, "", "");
    ASSERT_TRUE(RelatorioAtual());
    const QStringList textos = TextosRelatorio(*RelatorioAtual());
    EXPECT_TRUE(textos.contains("Expedição 000123"));
    EXPECT_TRUE(textos.contains("ABC1234")); // the plate stands for the number
    EXPECT_TRUE(textos.contains("Confirmo Recebimento de Todas as Mercadorias acima citadas."));
    EXPECT_TRUE(textos.contains("2"));
    EXPECT_EQ(FecharPrevias(), 1);
    EXPECT_EQ(trabalhosNaFila(queueName()), 3);
}

// The A5 layout of the cash desk printed at once: the receivables in the memo with what was
// paid, the item discounts in the totals, the memo and footer heights by the payment lines.
TEST_F(NotaA4Test, A5SaleNotePrintsTheReceivablesAndTheItemDiscounts)
{
    const QString out = addQueue();
    tornarPadrao(queueName());
    db->exec("update configgrla0 set CaixaPapel='A5'");
    db->exec("update venda set nf='4567' where numero='000123'");
    TCaixaImpressao imp;
    ASSERT_TRUE(imp.NotaVenda("venda", "vendadet", "LOJA", "000123", "P", 0));
    const QString texto = TextoPdf(esperarTrabalhos(queueName(), out, 1)).simplified();
    for (const char* t :
         {"Venda", "Doc.: 000123", "N.F.: 4567", "DIPIRONA GOTAS 20ML",
          "Pag Doc:000123-1 Venc:15/12/2026 R$:95,00 CARTÃO Doc.:778 Pago:15/12/2026 R$:95,00", "1.257,80",
          "4,50", "1.253,30"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();

    const NotaCaixaA4 n = MontarNotaA5Venda("venda", "vendadet", "LOJA", "000123", "Venda", {});
    EXPECT_EQ(n.QrMemo1.size(), 2); // the other company's receivable is not this note's
    EXPECT_EQ(n.alturaMemo, 80);
    EXPECT_EQ(n.alturaRodape, 190);
}

// The customer's tax number on the A5 sheets: the counter's takes the CNPJ only when its digits
// are a number above zero, else the CPF; the cash desk's sale note takes any CNPJ with digits.
TEST_F(NotaA4Test, A5DoBalcaoSoLevaCnpjComValor)
{
    tabelas({"transito", "ittrans"});
    db->exec("delete from transito");
    db->exec("insert into transito (empresa,numero,cliente,total,desconto,origem) values "
             "('LOJA','OR-00000001/01','JOSÉ DA SILVA',10,0,'B')");
    struct Caso
    {
        const char* cgc;
        const char* balcao;
        const char* venda;
    };
    const Caso casos[] = {
        {"12.345.678/0001-95", "12.345.678/0001-95", "12.345.678/0001-95"},
        {"00.000.000/0000-00", "123.456.789-09", "00.000.000/0000-00"},
        {"", "123.456.789-09", "123.456.789-09"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cgc);
        db->exec(QString("update cliente set cpf='123.456.789-09',cgc='") + c.cgc +
                 "' where fantasia='JOSÉ DA SILVA'");
        EXPECT_EQ(MontarNotaA5Balcao("LOJA", "OR-00000001/01", "BALCAO", {}, {}).CpfCnpj.toStdString(),
                  c.balcao);
        EXPECT_EQ(MontarNotaA5Venda("venda", "vendadet", "LOJA", "000123", "Venda", {}).CpfCnpj.toStdString(),
                  c.venda);
    }
}

// The counter's A4 note shows the CPF only when it starts with a number above zero; a CPF that is
// blank or all zeros gives way to the CNPJ.
TEST_F(NotaA4Test, A4DoBalcaoSoLevaCpfComValor)
{
    tabelas({"transito", "ittrans"});
    db->exec("delete from transito");
    db->exec("insert into transito (empresa,numero,cliente,total,desconto,origem) values "
             "('LOJA','OR-00000001/01','JOSÉ DA SILVA',10,0,'B')");
    struct Caso
    {
        const char* cpf;
        const char* mostrado;
    };
    const Caso casos[] = {
        {"123.456.789-09", "123.456.789-09"},
        {"000.000.000-00", "12.345.678/0001-95"},
        {"", "12.345.678/0001-95"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cpf);
        db->exec(QString("update cliente set cgc='12.345.678/0001-95',cpf='") + c.cpf +
                 "' where fantasia='JOSÉ DA SILVA'");
        EXPECT_EQ(MontarNotaA4Balcao("LOJA", "OR-00000001/01", "BALCAO", {}, false, {}).CpfCnpj.toStdString(),
                  c.mostrado);
    }
}

// Who answers for the sale reads whole beside the name: the shop's word for it ("Responsável /
// Vendedor" on a new installation, or a short one) fits its caption, the name starts after it.
TEST_F(NotaA4Test, ResponsavelCabeAntesDoNomeDoVendedor)
{
    const QDateTime momento(QDate(2026, 12, 15), QTime(9, 5));
    const QString antes = Settings().text("titulovendedor");
    for (const char* titulo : {"Responsável / Vendedor", "Vendedor"}) {
        SCOPED_TRACE(titulo);
        Settings().set("titulovendedor", QString::fromUtf8(titulo));
        NotaCaixaA4 n = MontarNotaA4Venda("venda", "vendadet", "LOJA", "000123", "Venda", momento);
        n.vendedor = "GERENTE";
        report::Report r = RelatorioCaixaSimplesA4(n);
        const report::ReportElement* rotulo = r.band("RLBand1")->find("QrResponsavel");
        const report::ReportElement* nome = r.band("RLBand1")->find("QrNomeVendedor");
        ASSERT_TRUE(rotulo && nome);
        EXPECT_EQ(rotulo->text, QString::fromUtf8(titulo) + ":");
        const double largura =
            QFontMetricsF(rotulo->font, &report::MeasureDevice()).horizontalAdvance(rotulo->text);
        EXPECT_LE(largura, rotulo->rect.width());
        EXPECT_GE(nome->rect.left(), rotulo->rect.right());
        EXPECT_GE(nome->rect.width(),
                  QFontMetricsF(nome->font, &report::MeasureDevice()).horizontalAdvance("GERENTE"));
    }
    Settings().set("titulovendedor", antes);
}
