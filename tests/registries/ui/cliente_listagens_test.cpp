/*
 * Drives the customer window's print and e-mail list panels against a real database and checks the
 * report text, the files written and the messages shown. The tests seed their rows first, open the
 * window with abrir() and then click through it. A finished report is read from one of three
 * places: PreImprime for the analytic card, RelatorioAtual() for the other built-in listings and
 * RelatorioFastAtual() for the templates. These outlive the click that fills them, so a stale one
 * has to be cleared before it could be taken for a new result. A template's preview blocks until
 * closed, so its handler must be registered before the print.
 */
#include "registries/ui/cliente_fixture.h"

#include "registries/cliente_listagens.h"

#include "platform/report/report_output.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "printing/ui/imprimir_fast.h"
#include "printing/ui/modelos_arquivo.h"
#include "printing/ui/pre_imprime_fast.h"
#include "printing/ui/pre_imprime_novo.h"
#include "widgets/form_routines.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

class ClienteListagensTest : public ClienteJanelaTest
{
protected:
    void SetUp() override
    {
        ClienteJanelaTest::SetUp();
        // A skip in the base SetUp only returns from that function, so this one has to stop by
        // itself before it uses what the base did not prepare.
        if (IsSkipped())
            return;
        pasta.setAutoRemove(true);
        PastaSistema = pasta.path();
        // imprimir() only asks whether a report exists, so one left by an earlier test in the same
        // process would be read as the new one.
        RelatorioAtual().reset();
    }
    void TearDown() override
    {
        // topLevelWidgets() returns its own list, so deleting windows does not disturb the loop.
        // The previews go before the base fixture takes down the rest.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TPreImprimeNovo*>(w))
                delete w;
        ClienteJanelaTest::TearDown();
    }
    // Prints the panel's title and answers the text of the report it previews.
    QString imprimir(const QString& titulo)
    {
        janela->ImprimirClick();
        janela->CbTipoListagem->setCurrentText(titulo);
        // A combo that is not editable keeps its old entry when the text is not in its list. This
        // check shows such a title, which would otherwise print another listing.
        EXPECT_EQ(janela->CbTipoListagem->currentText(), titulo);
        janela->SigaImprimirClick();
        // The analytic card lives in its preview window and not in RelatorioAtual(). Without a
        // report the answer is an empty string, so a test looking for a text fails instead of
        // dereferencing null.
        if (titulo == TituloAnalitica)
            return PreImprime ? PdfTexto(*PreImprime->relatorio()) : QString();
        return RelatorioAtual() ? PdfTexto(*RelatorioAtual()) : QString();
    }
    QString lista(const QString& arquivo)
    {
        // Opened without text mode, so the line breaks come back as the bytes in the file. A
        // missing file gives a text of its own, which cannot be mistaken for an empty list.
        QFile f(PastaSistema + "/txt/" + arquivo);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString("(sem arquivo)");
    }
    QTemporaryDir pasta;
};

TEST_F(ClienteListagensTest, PanelOffersTheBuiltInTitlesThenTheRegisteredModels)
{
    // Only the first row has both the module of this window and ativo 'S'. The second fails on the
    // module and the third on ativo, so just one title may follow the built-in ones.
    db->exec("insert into impressaotipo (tituloformulario,nomeformulario,modulo,ativo) values "
             "('Mala da Loja','mala.fr3','Cadastro Cliente','S'),('Outro','o.fr3','Cadastro Fornecedor','S'),"
             "('Inativo','i.fr3','Cadastro Cliente','N')");
    auto& w = abrir();
    QStringList itens;
    for (int i = 0; i < w.CbTipoListagem->count(); ++i)
        itens << w.CbTipoListagem->itemText(i);
    EXPECT_EQ(itens, TitulosListagemCliente() << "Mala da Loja");
    const QLabel* titulo = w.PnImprimir->findChild<QLabel*>();
    ASSERT_TRUE(titulo);
    EXPECT_EQ(titulo->text(), "Imprimir Clientes");
}

TEST_F(ClienteListagensTest, SyntheticListingCarriesTheSelectionAndTheRows)
{
    cliente(1, "ACME", "apelido='JOSE',email='acme@x.com'");
    cliente(2, "BETA");
    auto& w = abrir();
    QString texto = imprimir("Listagem Sintética de Clientes");
    EXPECT_TRUE(texto.contains("Cadastro de Clientes Sintético")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("(Emp=LOJ), Total de Clientes 2")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("acme@x.com")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("BETA"));
    EXPECT_FALSE(texto.contains("Total....:")) << "no totals print";
    EXPECT_FALSE(w.PnImprimir->isVisible());
    EXPECT_TRUE(w.isVisible()) << "closing nothing of the registry";

    // Without any filter condition the listing says it holds the whole file.
    for (int i = 0; i < w.CbEmpresa->count(); ++i)
        w.CbEmpresa->item(i)->setCheckState(Qt::Unchecked);
    w.SigaFiltroClick();
    texto = imprimir("Nome + Cidade + Vendedor + Limite de Crédito");
    EXPECT_TRUE(texto.contains("Todo o Arquivo, Total de Clientes 2")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Limite de Crédito"));
}

// A long value in a listing's growing column wraps and its row grows; the other columns are cut.
TEST_F(ClienteListagensTest, LongValuesWrapInTheColumnsThatGrow)
{
    const QString longo = "DROGARIA E PERFUMARIA DO POVO DA VILA MARIANA DE SANTOS";
    const QString fone = "(13) 3222-1111 / (13) 99777-2222";
    cliente(1, longo, "fonecomercial='" + fone + "',foneresidencial='" + fone + "',email='" + longo + "'");
    abrir();
    struct Caso
    {
        // cresce is the text of a cell that must wrap, cortado the text of one that must stay on a
        // single line.
        QString titulo, cresce, cortado;
    };
    // The same two texts swap roles: the phone wraps in the first listing and the long name in the
    // other three. Wrapping therefore has to come from the column and not from the length of the
    // text.
    const Caso casos[] = {
        {"Listagem Sintética de Clientes", fone, longo},
        {"Listagem Sintética com Tipo de Cliente", longo, fone},
        {"Listagem Sintética com Plano Saúde", longo, fone},
        {TituloAniversariantes, longo, fone},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo.toStdString());
        // Cleared for each case, so a listing that builds nothing stops at the assertion below and
        // does not pass on the previous report.
        RelatorioAtual().reset();
        imprimir(c.titulo);
        ASSERT_TRUE(RelatorioAtual());
        // These point at the first item holding each whole text, inside the current report's
        // pages, and are valid only until the next reset. A cut column still keeps its full text
        // in the item, which is why equality finds it.
        const report::PreparedItem *cresce = nullptr, *cortado = nullptr;
        for (const auto& pagina : RelatorioAtual()->pages)
            for (const auto& item : pagina.items) {
                if (item.text == c.cresce && !cresce)
                    cresce = &item;
                if (item.text == c.cortado && !cortado)
                    cortado = &item;
            }
        ASSERT_TRUE(cresce && cortado);
        EXPECT_TRUE(cresce->flags & Qt::TextWordWrap);
        EXPECT_GT(cresce->rect.height(), 16) << "the row grows to the wrapped text";
        EXPECT_FALSE(cortado->flags & Qt::TextWordWrap);
    }
}

TEST_F(ClienteListagensTest, BirthdayListingRunsFromTheOldestBirthDate)
{
    // By id and by name the order would be ANA, BIA, CAIO, so only sorting on the birth date gives
    // BIA, CAIO, ANA. Day and month are the same for the three, which leaves the year to decide.
    cliente(1, "ANA", "nascimento='1990-05-01'");
    cliente(2, "BIA", "nascimento='1970-05-01'");
    cliente(3, "CAIO", "nascimento='1980-05-01'");
    auto& w = abrir();
    const QString texto = imprimir(TituloAniversariantes);
    EXPECT_EQ(listados(), (QStringList{"BIA", "CAIO", "ANA"}));
    const qsizetype bia = texto.indexOf("BIA"), caio = texto.indexOf("CAIO"), ana = texto.indexOf("ANA ");
    // indexOf() answers -1 for a missing name. Testing bia against 0 and then chaining the
    // comparisons makes the three names required as well as ordered.
    EXPECT_TRUE(bia >= 0 && bia < caio && caio < ana) << texto.toStdString();
    EXPECT_TRUE(texto.contains("01/05/1970")) << texto.toStdString();
    (void)w;
}

TEST_F(ClienteListagensTest, AnalyticCardShowsTheCodeAsANumberAndTheIdentity)
{
    cliente(1, "ACME", "codigo='0000000042',identidade='RG123'");
    cliente(2, "BETA", "codigo=''");
    abrir();
    const QString texto = imprimir(TituloAnalitica);
    EXPECT_TRUE(texto.contains("Cadastro de Clientes Analítico")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("42 - ACME")) << texto.toStdString();
    // Needed beside the check above, because "0000000042 - ACME" also contains "42 - ACME". BETA
    // has an empty code and must print without the dash.
    EXPECT_FALSE(texto.contains("0000000042 - ACME"));
    EXPECT_FALSE(texto.contains("- BETA")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Identidade:") && texto.contains("RG123")) << texto.toStdString();
    EXPECT_EQ(value("select codigo from cliente where id_cliente=1"), "0000000042")
        << "a value of the print only";
}

TEST_F(ClienteListagensTest, ModelOfTheSameTitlePrintsAfterTheBuiltInListing)
{
    // The model shares its title with a built-in listing and the test writes no sintetica.fr3, so
    // one click must give both the listing and a message naming that file.
    db->exec("insert into impressaotipo (tituloformulario,nomeformulario,modulo,ativo) values "
             "('Listagem Sintética de Clientes','sintetica.fr3','Cadastro Cliente','S')");
    cliente(1, "ACME");
    abrir();
    const QString texto = imprimir("Listagem Sintética de Clientes");
    EXPECT_TRUE(texto.contains("ACME"));
    // Our program draws its own layouts: a model it has none for is told, after the listing.
    EXPECT_TRUE(mensagens->saw("sintetica.fr3"))
        << (mensagens->shown.empty() ? "" : mensagens->last().text.toStdString());
}

TEST_F(ClienteListagensTest, EmailListOfCustomersAndOfContacts)
{
    cliente(1, "ACME", "email='acme@x.com'");
    cliente(2, "BETA");
    // RUI has no address and is left out of the lists. LIA has one, but her customer BETA has
    // none, and the general list below leaves her out too.
    db->exec("insert into contat (fantasia,contato,email) values ('ACME','JOSE','jose@x.com'),"
             "('BETA','LIA','lia@x.com'),('ACME','RUI','')");
    auto& w = abrir();
    w.ListaEmailClick();
    w.NomeLista->setText("clientes");
    w.SigaListaEmailClick();
    // A name typed without an extension gets ".txt". The last entry also ends in a semicolon.
    EXPECT_EQ(lista("clientes.txt"), "ACME<acme@x.com>;ACME + JOSE<jose@x.com>;");
    EXPECT_TRUE(mensagens->saw("Arquivo [clientes.txt] Gerado na Pasta ["));

    w.ListaEmailClick();
    w.CkPularlinha->setChecked(true);
    // This name already contains ".txt", so it is used as typed. The ticked box puts a CR LF after
    // each entry.
    w.NomeLista->setText("lista.txt.bak");
    w.SigaListaEmailClick();
    EXPECT_EQ(lista("lista.txt.bak"), "ACME<acme@x.com>;\r\nACME + JOSE<jose@x.com>;\r\n");

    // The current customer's contacts alone.
    w.principal().first();
    w.ListaEmailContatoClick();
    ASSERT_TRUE(w.PnListaEmail->isVisible());
    // Ticked for the list before, so it is cleared here to get the contact on one line. In this
    // list the contact's name stands without the customer's.
    w.CkPularlinha->setChecked(false);
    w.NomeLista->setText("contatos");
    w.SigaListaEmailClick();
    EXPECT_EQ(lista("contatos.txt"), "JOSE<jose@x.com>;");

    // A name is required; a customer without contacts has no list.
    w.ListaEmailClick();
    w.NomeLista->clear();
    EXPECT_TRUE(Abortou([&] { w.SigaListaEmailClick(); }));
    EXPECT_TRUE(mensagens->saw("você deve colocar um nome da Lista que será Gerada"));
    db->exec("delete from contat");
    // The refused save left the panel open. Hidden here, it can prove at the end that the click
    // without contacts does not show it.
    w.PnListaEmail->hide();
    w.ListaEmailContatoClick();
    EXPECT_TRUE(mensagens->saw("não existem contatos para gerar arquivo para email"));
    EXPECT_FALSE(w.PnListaEmail->isVisible());
}

TEST_F(ClienteListagensTest, IndividualRecordShowsTheCustomerWithContactsAndEntries)
{
    cliente(1, "ACME", "cpf='123.456.789-09'");
    cliente(2, "BETA");
    db->exec("insert into contat (fantasia,contato,cargo) values ('ACME','JOSE','FILHO')");
    // DOC-2 goes in before DOC-1, so insertion order would fail the due date check. The value
    // 1234.5 must print as 1.234,50.
    db->exec("insert into recpag (cliente,empresa,documento,datavencimento,valorprevisto,tipo) values "
             "('ACME','LOJA','DOC-2','2024-02-10',50,'2'),('ACME','LOJA','DOC-1','2024-01-10',1234.5,'2'),"
             "('BETA','LOJA','DOC-9','2024-01-01',1,'2')");
    db->exec("delete from empresa");
    db->exec("insert into empresa (descricao,empresanomecompleto) values ('LOJA','LOJA MATRIZ LTDA')");
    auto& w = abrir();
    w.principal().locate({"fantasia"}, {"ACME"});
    // The template's preview waits for the user, who closes it.
    dialogos.whenOpened<TPreImprimeFast>([](TPreImprimeFast& previa) { previa.close(); });
    // SetUp clears only RelatorioAtual(), while this record is left in RelatorioFastAtual(). It
    // stays there after the preview closes and is read below.
    RelatorioFastAtual().reset();
    w.ImprimirClick();
    w.CbTipoListagem->setCurrentText(TituloFicha);
    w.SigaImprimirClick();
    ASSERT_TRUE(RelatorioFastAtual())
        << (mensagens->shown.empty() ? "" : mensagens->last().text.toStdString());
    const QString texto = PdfTexto(*RelatorioFastAtual());
    EXPECT_TRUE(texto.contains("LOJA MATRIZ LTDA")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("123.456.789-09")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("JOSE")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("1.234,50")) << texto.toStdString();
    EXPECT_LT(texto.indexOf("DOC-1"), texto.indexOf("DOC-2")) << "by due date";
    EXPECT_FALSE(texto.contains("DOC-9")) << "another customer's entry";
}

TEST_F(ClienteListagensTest, AModelTheShopDesignedPrintsTheListedCustomers)
{
    using namespace report;
    LayoutDocument modelo;
    // The title band prints once and the detail band once for each row of Frx01, with the
    // bracketed expressions replaced by their values.
    modelo.bands.push_back(
        {.kind = BandKind::Title,
         .height = 20,
         .elements = {{.rect = {0, 0, 400, 18}, .text = "Mala direta: [TituloPrincipal]"}}});
    modelo.bands.push_back(
        {.kind = BandKind::Detail,
         .height = 16,
         .data = "Frx01",
         .elements = {{.rect = {0, 0, 300, 16}, .text = "[Frx01.\"fantasia\"] - [Frx01.\"email\"]"}}});
    ASSERT_TRUE(GravarModeloImpressao("mala.fr3", modelo));
    db->exec("insert into impressaotipo (tituloformulario,nomeformulario,modulo,ativo) values "
             "('Mala da Loja','mala.fr3','Cadastro Cliente','S')");
    cliente(1, "ACME", "email='acme@x.com'");
    cliente(2, "BETA");
    auto& w = abrir();
    QStringList textos;
    // The handler runs inside imprimir(), while the preview is open, so the locals it captures by
    // reference are still alive. It has to close the preview or the print would not return.
    dialogos.whenOpened<TPreImprimeFast>([&](TPreImprimeFast& previa) {
        for (const auto& pagina : RelatorioFastAtual()->pages)
            for (const auto& item : pagina.items)
                textos << item.text;
        previa.close();
    });
    // Starting on the last row makes the check for row 1 meaningful after the print.
    w.principal().last();
    imprimir("Mala da Loja");
    EXPECT_EQ(w.principal().recNo(), 1) << "the grid back on its first row";
    // BETA has no e-mail, so its expression becomes empty text and the dash stays.
    EXPECT_EQ(textos, (QStringList{"Mala direta: Mala da Loja", "ACME - acme@x.com", "BETA - "}));
    EXPECT_FALSE(mensagens->saw("modelo de impressão"));
    EXPECT_TRUE(w.isVisible());
    // The window was brought back by its own preview: a preview another screen closes later
    // leaves it where the user put it.
    w.showMinimized();
    // Stands for another screen's preview closing. The window's own return was already used up, so
    // this call must not restore it.
    RetornarFormularioAnterior();
    EXPECT_TRUE(w.isMinimized());
}
