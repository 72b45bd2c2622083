/*
 * Carries one service from its registration to a printed NFS-e; both tests run the same journey,
 * emitirServico. Its steps hand each other the service's code, the order's number and two open
 * windows through the fixture's members, so their order is fixed. The provider's answer is
 * composed before anything is sent, and its number and verification code are then followed to the
 * screen, the order's record and the printed text. What is typed early, such as the city's code,
 * the service item and the price, is looked for again in the request the provider receives.
 */
#include "venda_caixa.h"

#include "documents/ui/estoque_saida.h"
#include "fiscal/nfse/ui/tela_nfse.h"
#include "platform/report/report_dialogs.h"
#include "registries/ui/cadastro_cliente.h"
#include "support/servidor_nfse.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

// The shop's printer dialog and preview as a person answers them: the preview's "Imprimir" pressed,
// the printer chosen the shop's queue.
class ImpressaoNaFila : public report::ReportDialogs
{
public:
    explicit ImpressaoNaFila(QString fila) : fila_(std::move(fila)) {}
    // Counts the preview even when the request brings no print action, and otherwise prints at
    // once, before returning to the caller.
    void preview(const report::PreparedReport&, const report::PreviewRequest& pedido) override
    {
        ++previas;
        if (pedido.print)
            pedido.print();
    }
    // Sets nothing but the printer's name; returning true tells the caller that the dialog was
    // accepted.
    bool setupPrinter(QPrinter& impressora) override
    {
        impressora.setPrinterName(fila_);
        return true;
    }
    // Read by the printing step, which expects it to be still 0: the screen's own button must
    // print without a preview.
    int previas = 0;

private:
    QString fila_;
};

// The XML namespace declared by the answer; it is a name to be matched, and nothing is fetched
// from it.
const QString kNs2x = QStringLiteral("http://www.abrasf.org.br/nfse.xsd");

// The provider's invoice for the RPS it took: number, verification code and the service's value.
QString notaAutorizada(const QString& rps)
{
    // The amounts agree with each other: 2.00% of 35.00 is 0.70 of ISS, and 35.00 less 0.70 leaves
    // 34.30 net. The number and the verification code are the ones the sending and printing steps
    // look for, so they change together. The two-argument arg() fills both places in one pass, so
    // a percent sign inside an inserted text is not taken for another place.
    return QStringLiteral(
               "<GerarNfseResposta xmlns=\"%1\"><ListaNfse><CompNfse><Nfse versao=\"2.02\"><InfNfse>"
               "<Numero>202600000042</Numero><CodigoVerificacao>XK7Q-2P9M</CodigoVerificacao>"
               "<DataEmissao>2026-12-30T10:15:00</DataEmissao>"
               "<ValoresNfse><BaseCalculo>35.00</BaseCalculo><Aliquota>2.00</Aliquota><ValorIss>0.70</"
               "ValorIss>"
               "<ValorLiquidoNfse>34.30</ValorLiquidoNfse></ValoresNfse>"
               "<PrestadorServico><IdentificacaoPrestador><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj>"
               "<InscricaoMunicipal>445566</InscricaoMunicipal></IdentificacaoPrestador>"
               "<RazaoSocial>FARMACIA TESTE LTDA</RazaoSocial></PrestadorServico>"
               "<DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico><Rps><IdentificacaoRps>"
               "<Numero>%2</Numero><Serie>1</Serie><Tipo>1</Tipo></IdentificacaoRps></Rps>"
               "<Servico><Valores><ValorServicos>35.00</ValorServicos></Valores><ItemListaServico>4.07"
               "</ItemListaServico><Discriminacao>APLICACAO DE INJETAVEL</Discriminacao></Servico>"
               "</InfDeclaracaoPrestacaoServico></DeclaracaoPrestacaoServico>"
               "</InfNfse></Nfse></CompNfse></ListaNfse></GerarNfseResposta>")
        .arg(kNs2x, rps);
}

} // namespace

// A service: the pharmacy of journey 1, in a city whose provider is an ABRASF 2.x one, registers a
// service on the product screen and a customer, types a service order on the documents screen and
// sends its NFS-e from the screen the order's "NFs-e" button opens; the provider's stand-in (plain
// HTTP on loopback) authorises it at once and the invoice is printed on the shop's queue.
class ServicoNFSeTest : public VendaCaixaTest
{
protected:
    // The printing step removes its dialogs itself at its end, but a failed ASSERT leaves it
    // earlier. Removing them here as well keeps them from outliving the test, and it is done
    // before the base class takes down the rest.
    void TearDown() override
    {
        report::InstallReportDialogs(nullptr);
        VendaCaixaTest::TearDown();
    }

    // An ASSERT ends only the step it stands in, so the later steps test the windows they inherit,
    // movimento and tela, before using them.
    void emitirServico(Jornada& j)
    {
        abrirLojaNova(j);
        j.passo("o supervisor volta", [&] {
            sair();
            entrar(Supervisor, SenhaSupervisor);
            ASSERT_EQ(NomeUsuario.toUpper(), Supervisor);
        });
        j.passo("a empresa na sua cidade, com a inscrição municipal", [&] {
            auto* tela = qobject_cast<TTabelaEmpresa*>(abrirPeloMenu("Tabelas", "Empresa", "TTabelaEmpresa"));
            ASSERT_TRUE(tela);
            QTest::mouseClick(tela->BtEditar, Qt::LeftButton);
            // The first pair names its type so that the plain braces after it can follow. The
            // column's name also gives the field's: "cidade" is typed into the widget "Dbcidade".
            for (const auto& [coluna, texto] :
                 {std::pair{"cidade", "BRAGANCA PAULISTA"}, {"inscricaomunicipal", "445566"}}) {
                auto* e = tela->findChild<QLineEdit*>(QString("Db") + coluna);
                ASSERT_TRUE(e) << coluna;
                e->selectAll();
                QTest::keyClicks(e, texto);
            }
            const int antes = mensagens->count();
            QTest::mouseClick(tela->BtGravar, Qt::LeftButton);
            EXPECT_EQ(mensagensDesde(antes), QStringList());
            // SP is checked as well, although this step types no state: the company must still
            // have one after its city is changed.
            EXPECT_EQ(value("select concat(cidade,'|',siglaestado,'|',inscricaomunicipal) from empresa where "
                            "descricao='" +
                            empresa + "'"),
                      "BRAGANCA PAULISTA|SP|445566");
            tela->close();
        });
        // The code given here is what the NFS-e screen later shows for the issuer's city and what
        // the request carries as CodigoMunicipio.
        j.passo("a cidade com o seu código do IBGE",
                [&] { cadastrarCidade("BRAGANCA PAULISTA", "3507605", "Braganca Paulista"); });
        j.passo("o serviço pela tela de estoque, com o item da lista de serviços", [&] {
            auto* t =
                qobject_cast<TEstoqueCadastro*>(abrirPeloMenu("Estoque", "BtEstoque", "TEstoqueCadastro"));
            ASSERT_TRUE(t);
            ctrlTDBGrid* lista = t->DbgPrincipal;
            // Turns a grid column's position into its field's name, so that EnterAteColuna can
            // look for "descricao" by name, wherever the column stands.
            const auto nome = [lista](int coluna) { return lista->nomeCampo(coluna); };
            QTest::mouseClick(t->BtIncluir, Qt::LeftButton);
            ASSERT_EQ(t->principal().state(), Dataset::State::Insert);
            // The new record has its code before anything is typed. It is kept because the order's
            // item is entered by it and the checks find the service through it.
            servico = t->principal().fieldByName("codigo").asString();
            ASSERT_TRUE(EnterAteColuna(lista, "descricao", nome));
            DigitarNaGrade(lista, "APLICACAO DE INJETAVEL");
            TeclaNaGrade(lista, Qt::Key_Return);
            digitarCampo(*t, "PgPrincipal", "unidade", "un");
            digitarCampo(*t, "PgPrincipal", "precovenda", "35");
            // Pharmaceutical services: item 4.07 of the national list, which the shop adds to its
            // list of services from the field's caption, then types.
            t->Pagina->setCurrentWidget(t->pagina("PgFiscal"));
            auto* rotulo = t->findChild<QPushButton*>("LbCodigoServico");
            // isVisibleTo() asks whether the caption would show if the screen did, so the fiscal
            // page has to be the current one before this check.
            ASSERT_TRUE(rotulo && rotulo->isVisibleTo(t)) << "the service code's caption opens no list";
            // Inside this handler lista is the list window, hiding the product grid of the same
            // name outside. The handler is set up before the click on the caption, and it saves
            // the new item before closing the window.
            dialogos.whenOpened<TTabelasAdmin>([&](TTabelasAdmin& lista) {
                QTest::mouseClick(lista.BtIncluir, Qt::LeftButton);
                digitarNaLinha(lista.Grid1, "codigo", "4.07");
                digitarNaLinha(lista.Grid1, "descricao", "SERVICOS FARMACEUTICOS", Qt::Key_Return);
                QTest::mouseClick(lista.BtGravar, Qt::LeftButton);
                lista.close();
            });
            QTest::mouseClick(rotulo, Qt::LeftButton);
            EXPECT_EQ(value("select descricao from pisservico where codigo='4.07'"),
                      "SERVICOS FARMACEUTICOS");
            // The code is typed in any case, so the step doesn't depend on the closed list having
            // filled the field.
            digitarCampo(*t, "PgFiscal", "codigoservico", "4.07");
            const int antes = mensagens->count();
            QTest::mouseClick(t->BtGravar, Qt::LeftButton);
            EXPECT_EQ(mensagensDesde(antes), QStringList());
            EXPECT_EQ(value("select concat_ws('|',descricao,round(precovenda,2),codigoservico) from estoque "
                            "where codigo='" +
                            servico + "'"),
                      "APLICACAO DE INJETAVEL|35.00|4.07");
            t->close();
        });
        j.passo("o cliente que toma o serviço", [&] {
            // The customer lives in the same city as the shop. The CPF is stored with its
            // punctuation, and the NFS-e screen is later expected to show it in the same form.
            TCadastroCliente* tela = digitarClienteMaria("BRAGANCA PAULISTA", "12900000");
            ASSERT_TRUE(tela);
            tela->GravarClick();
            EXPECT_EQ(value("select concat(nome,'|',cpf,'|',numero) from cliente where fantasia='MARIA'"),
                      "MARIA DA SILVA|111.444.777-35|25");
            tela->close();
        });
        j.passo("a ordem de serviço na tela de documentos", [&] {
            auto* tela =
                qobject_cast<TEstoqueSaida*>(abrirPeloMenu("Estoque", "BtMovimento", "TEstoqueSaida"));
            ASSERT_TRUE(tela);
            // Kept for the next step, as the NFS-e screen is opened by a button of this window;
            // for that reason the window isn't closed here.
            movimento = tela;
            // Qt gives the keyboard focus only to widgets of the active window, and the item grid
            // below is chosen by its focus.
            QApplication::setActiveWindow(tela);
            const int antes = mensagens->count();
            tela->CbTipo->setCurrentText("Ordem de Serviço");
            // On a combo that can't be edited, setCurrentText() silently keeps the old choice when
            // the text isn't in the list, so the choice is confirmed before the order is begun.
            ASSERT_EQ(tela->CbTipo->currentText(), "Ordem de Serviço");
            QTest::mouseClick(tela->BtIncluir, Qt::LeftButton);
            ASSERT_EQ(tela->arq().Venda.state(), Dataset::State::Insert);
            digitarNaLinha(tela->DbgVenda, "cliente", "MARIA", Qt::Key_Return);
            // The nature of the operation: a new installation's list has the other services' one.
            digitarNaLinha(tela->DbgVenda, "natureza", "5949", Qt::Key_Return);
            QTest::mouseClick(tela->BtGravar, Qt::LeftButton);
            // Read once the header is saved. The prefix "OS-" shows that a service order was made
            // and not another kind of document; the messages are added to the failure to tell why.
            ordem = tela->arq().Venda.fieldByName("numero").asString();
            ASSERT_TRUE(ordem.startsWith("OS-")) << ordem.toStdString() << "\n"
                                                 << mensagensDesde(antes).join("\n").toStdString();
            // The items: entered from the grid, the service typed by its code.
            tela->DbgVendaDetalhe->setFocus();
            // The same button serves both grids: before, it began a record in Venda; now, with the
            // focus on the item grid, it must begin one in Detalhe(), as the next check demands.
            QTest::mouseClick(tela->BtIncluir, Qt::LeftButton);
            ASSERT_EQ(tela->arq().Detalhe().state(), Dataset::State::Insert);
            digitarNaLinha(tela->DbgVendaDetalhe, "codigo", servico, Qt::Key_Return);
            digitarNaLinha(tela->DbgVendaDetalhe, "qtde", "1", Qt::Key_Return);
            QTest::mouseClick(tela->BtGravar, Qt::LeftButton);
            // A service order is kept in os and its items in osdet. No price is typed on the
            // order: one unit at the service's registered 35 gives 35.00.
            EXPECT_EQ(
                value("select concat_ws('|',cliente,round(total,2)) from os where numero='" + ordem + "'"),
                "MARIA|35.00");
            EXPECT_EQ(
                value("select concat_ws('|',codigo,round(qtde),round(total,2)) from osdet where numero='" +
                      ordem + "'"),
                servico + "|1|35.00");
        });
        j.passo("as configurações da NFS-e da loja", [&] {
            ASSERT_TRUE(movimento);
            // The answer is fixed in advance for RPS 000001, the number the order's record is
            // expected to hold after the sending. The server is a member, not a local, because it
            // must still be answering in the next step.
            provedor = std::make_unique<ServidorNFSe>(
                QJsonObject{{"/nfse", QJsonObject{{"soap", "1.1"},
                                                  {"modo", "cdata"},
                                                  {"corpo", notaAutorizada("000001")},
                                                  {"resultado", "GerarNfseResult"}}}},
                false);
            const int antes = mensagens->count();
            QTest::mouseClick(movimento->BtNfse, Qt::LeftButton);
            // Found by its class after the click has returned, so this screen too is driven
            // directly and stays open for the next two steps.
            tela = qobject_cast<TNFSEletronica*>(janelaAberta("TNFSEletronica"));
            ASSERT_TRUE(tela) << mensagensDesde(antes).join("\n").toStdString();
            EXPECT_EQ(mensagensDesde(antes), QStringList());
            EXPECT_EQ(tela->Edit("EdtNumeroDocumento")->text(), ordem);
            EXPECT_EQ(tela->Edit("edtEmitCodCidade")->text(), "3507605");
            EXPECT_EQ(tela->Edit("EdtClienteCpf")->text(), "111.444.777-35");
            EXPECT_EQ(tela->Paginas()->currentIndex(), 1) << "the screen opens on its settings";
            // The city's provider knows the company by its certificate alone.
            EXPECT_FALSE(tela->GrupoCredenciais()->isVisibleTo(tela));
            EXPECT_TRUE(tela->Edit("EdtEnderecoServico")->text().isEmpty())
                << "the program ships no address for the city";
            // The texts must match the lists to the letter, including the space that ends the
            // second one, which is expected in the database too. A text not found gives index -1
            // and an empty combo, which the ASSERT catches.
            for (const auto& [combo, texto] : {std::pair{"cbNaturezaTrib", "1 - Simples Nacional"},
                                               {"cbTipoTrib", "6 - Tributável dentro do município "},
                                               {"cbIssRetido", "2 - Não retido"},
                                               {"cbIncCultural", "2 - Não"}}) {
                QComboBox* c = tela->Combo(combo);
                c->setCurrentIndex(c->findText(texto));
                ASSERT_EQ(c->currentText(), texto) << combo;
            }
            // Each choice clicked on its caption: the buttons are wider than their words.
            for (const auto& [grupo, id] : {std::pair{"rgTipoAmb", 1}, {"rgTipoEnvio", 0}}) {
                // The second value is the button's id in its group, and it is also what gets
                // stored: 1 and 0 here come back as the "1|0" that ends the company's record
                // below.
                QAbstractButton* b = tela->Grupo(grupo)->button(id);
                QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
                ASSERT_TRUE(b->isChecked()) << grupo;
            }
            // The address is asked of the running server, so it always fits the one started above;
            // the field is cleared first so that nothing stands before it.
            QLineEdit* endereco = tela->Edit("EdtEnderecoServico");
            endereco->clear();
            QTest::keyClicks(endereco, provedor->Url("/nfse"));
            QTest::mouseClick(tela->Botao("btnSalvarConfig"), Qt::LeftButton);
            EXPECT_TRUE(mensagens->saw("configurações salvas com sucesso !!!"))
                << mensagensDesde(antes).join("\n").toStdString();
            EXPECT_EQ(value("select concat_ws('|',nfsetipo,nfseiss,nfseambiente,nfsetipoenvio) from empresa "
                            "where descricao='" +
                            empresa + "'"),
                      "6 - Tributável dentro do município |2 - Não retido|1|0");
            // The address goes into the shop's own servers file.
            EXPECT_TRUE(Ler("Arquivos/nfseServidoresHom.ini").contains(provedor->Url("/nfse")));
        });
        j.passo("a NFS-e enviada e autorizada pelo provedor", [&] {
            ASSERT_TRUE(tela);
            const int antes = mensagens->count();
            // "não foi definido Logo do Emitente. Deseja configurar agora ?"
            mensagens->answer("NAO");
            QTest::mouseClick(tela->Botao("btnCriarEnviar"), Qt::LeftButton);
            // The request has already arrived when the click returns. Exactly one is demanded, so
            // that a second sending would show, and also because the next line reads the first.
            ASSERT_EQ(provedor->Requisicoes().size(), 1) << mensagensDesde(antes).join("\n").toStdString();
            const QString pedido = provedor->Requisicoes().at(0);
            EXPECT_TRUE(pedido.contains("GerarNfseEnvio")) << pedido.toStdString();
            // Follows the typed data into the request: 4.07 from the product screen, the city's
            // code from its registration and 35.00 from the order.
            EXPECT_TRUE(pedido.contains("<ItemListaServico>4.07</ItemListaServico>")) << pedido.toStdString();
            EXPECT_TRUE(pedido.contains("<CodigoMunicipio>3507605</CodigoMunicipio>"))
                << pedido.toStdString();
            EXPECT_TRUE(pedido.contains("<ValorServicos>35.00</ValorServicos>")) << pedido.toStdString();
            EXPECT_EQ(tela->Edit("EdtNumeroNF")->text(), "202600000042");
            EXPECT_TRUE(tela->Memo("mmTipado")->toPlainText().contains("Código de Verificação: XK7Q-2P9M"))
                << tela->Memo("mmTipado")->toPlainText().toStdString();
            // The invoice's number comes from the provider's answer, and the RPS must be the one
            // that answer was composed for.
            EXPECT_EQ(value("select concat_ws('|',nf,tiponota,rps) from os where numero='" + ordem + "'"),
                      "202600000042|E|000001");
        });
        j.passo("a NFS-e impressa na fila da loja", [&] {
            ASSERT_TRUE(tela);
            // The process number in the queue's name keeps apart two runs of this program on the
            // same machine.
            ASSERT_TRUE(fila.criar(QString("Servico_%1").arg(QCoreApplication::applicationPid())));
            auto dialogosImpressao = std::make_unique<ImpressaoNaFila>(fila.nome);
            // The plain pointer is taken before ownership moves to the report dialogs. It serves
            // for reading the count and must not be used once they are replaced at the end of the
            // step.
            ImpressaoNaFila* impressao = dialogosImpressao.get();
            report::InstallReportDialogs(std::move(dialogosImpressao));
            // The screen's print button goes straight to the default printer: the shop's queue.
            OpcoesImpressoraGuardadas opcoes;
            ASSERT_TRUE(OpcoesImpressoraGuardadas::definirPadrao(fila.nome));
            QTest::mouseClick(tela->Botao("btnImprimir"), Qt::LeftButton);
            EXPECT_EQ(impressao->previas, 0);
            const QByteArray trabalho = fila.trabalho();
            // Both the queue's raw job and its form are checked here: only a PDF can go on to the
            // text extraction below.
            ASSERT_TRUE(trabalho.startsWith("%PDF")) << trabalho.left(20).toStdString();
            const QString texto =
                TextoCorridoDoPdf(GravarArquivo(pastaImpresso.path(), "nfse.pdf", trabalho));
            // The number and the code come from the provider's answer, so finding them on paper
            // closes the way from reply to print. The texts are decoded from UTF-8 because the
            // title has accents.
            for (const char* trecho :
                 {"NOTA FISCAL ELETRÔNICA DE SERVIÇO - NFS-e", "202600000042", "XK7Q-2P9M", "35"})
                EXPECT_TRUE(texto.contains(QString::fromUtf8(trecho))) << trecho << "\n"
                                                                       << texto.toStdString();
            report::InstallReportDialogs(nullptr);
        });
    }

    // Both are given by the program during the journey, not chosen by the test; the later steps
    // build their queries and entries with them.
    QString servico, ordem;
    // A QPointer turns null when its window is destroyed, so a later step's check also notices a
    // window that has gone and not just one that never opened.
    QPointer<TEstoqueSaida> movimento;
    QPointer<TNFSEletronica> tela;
    std::unique_ptr<ServidorNFSe> provedor;
    // Holds the printed PDF while its text is read; the folder goes away with the fixture.
    QTemporaryDir pastaImpresso;
};

TEST_F(ServicoNFSeTest, UmServicoComSuaNFSe)
{
    Jornada j;
    emitirServico(j);
}

// Run only when GoogleTest is asked for disabled tests; it repeats the journey and then prints its
// steps.
TEST_F(ServicoNFSeTest, DISABLED_DesempenhoDoServicoComSuaNFSe)
{
    Jornada j;
    emitirServico(j);
    j.imprimir("O serviço com a sua NFS-e, passo a passo:");
}
