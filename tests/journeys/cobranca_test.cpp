/*
 * Runs one receivable through the real screens as a single chain of steps in cobrar, from the
 * customer's registration to a bank return imported twice, and checks the database or the files
 * along the way. Each step relies on rows and windows left by earlier ones, so their order is
 * fixed. The due date and the return file's path travel between steps in the fixture's fields.
 * Both tests run the same chain; the disabled one also calls the journey's imprimir at the end.
 */
#include "loja_nova.h"

#include "boleto/print/boleto_preview.h"
#include "boleto/receivables/boleto_bancario.h"
#include "core/db/qv_db.h"
#include "finance/ui/baixa_multipla.h"
#include "finance/ui/cpr_contas.h"
#include "platform/report/report_preview.h"
#include "platform/sql/dataset.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "registries/ui/cadastro_cliente.h"
#include "tables/ui/tabelas_admin.h"
#include "widgets/dialogs/f3_ajuda_sql.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// Collection: the shop's customer owes a receivable; the supervisor registers the bank account,
// issues the receivable's boleto and writes the remittance; the bank's return of its payment is
// imported and settles the title once; the same return imported again settles nothing more.
class CobrancaTest : public LojaNovaTest
{
protected:
    // Types into a cell of a dataset grid as a clerk does: the cell chosen, the first key opens its
    // editor, the rest goes to the editor, `fim` leaves it.
    static void digitarCelula(QAbstractItemView* grade, int coluna, const QString& texto,
                              Qt::Key fim = Qt::Key_Return)
    {
        // A column that was not found arrives as -1 and stops here, before a key is typed. The
        // ASSERT leaves this helper only; the caller goes on.
        ASSERT_GE(coluna, 0);
        grade->setFocus();
        // A grid without a current row gives -1, and typing then starts in the first row.
        const int linha = grade->currentIndex().row() < 0 ? 0 : grade->currentIndex().row();
        grade->setCurrentIndex(grade->model()->index(linha, coluna));
        QTest::keyClicks(grade, texto.left(1));
        // A column with a list opens it, and the keys choose the item they begin.
        for (QComboBox* lista : grade->viewport()->findChildren<QComboBox*>())
            if (lista->isVisible()) {
                // An editable list may already hold the first key. Selecting its text lets the
                // whole word typed next replace it, where the plain editor below gets only the
                // rest.
                if (lista->lineEdit())
                    lista->lineEdit()->selectAll();
                QTest::keyClicks(lista, texto);
                EXPECT_EQ(lista->currentText(), texto);
                QTest::keyClick(lista, fim);
                return;
            }
        // Editors of cells already left may still hang on the viewport, so only a visible one
        // counts.
        QLineEdit* editor = nullptr;
        for (QLineEdit* e : grade->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible())
                editor = e;
        ASSERT_TRUE(editor) << "the cell opened no editor";
        // The first character went to the grid: for "BRADESCO COBRANCA" the grid gets "B" and the
        // editor "RADESCO COBRANCA".
        QTest::keyClicks(editor, texto.mid(1));
        QTest::keyClick(editor, fim);
    }
    // Finds a column by its heading, ignoring case and outer spaces. It returns -1 when no heading
    // matches, which digitarCelula refuses.
    static int colunaDe(QAbstractItemView* grade, const QString& titulo)
    {
        for (int c = 0; c < grade->model()->columnCount(); ++c)
            if (grade->model()
                    ->headerData(c, Qt::Horizontal)
                    .toString()
                    .trimmed()
                    .compare(titulo, Qt::CaseInsensitive) == 0)
                return c;
        return -1;
    }

    // The whole journey. Each step is a lambda, so a failed ASSERT leaves that lambda and not this
    // method. The receivables window opened in the bank account step stays open, and the later
    // steps find it again by its class name.
    void cobrar(Jornada& j)
    {
        abrirLojaNova(j);
        j.passo("o supervisor volta", [&] {
            sair();
            entrar(Supervisor, SenhaSupervisor);
            ASSERT_EQ(NomeUsuario.toUpper(), Supervisor);
        });
        j.passo("o cliente do boleto", [&] {
            TCadastroCliente* tela = digitarClienteMaria("SAO PAULO", "01002000");
            ASSERT_TRUE(tela);
            // Counting the messages before the click lets the comparison see only those the click
            // causes; the same pattern returns in the later steps.
            const int antes = mensagens->count();
            tela->GravarClick();
            // A new installation's table of postcodes is empty: the registry says so and saves.
            EXPECT_EQ(
                mensagensDesde(antes),
                QStringList{"DONA, não encontrei o CEP [01002000] na tabela de CEP assim que for possível "
                            "faça o cadastro desse novo CEP !!!"});
            // One joined string checks all the columns at once. In MariaDB concat gives null if
            // one part is null, so a column left unset fails the comparison too.
            EXPECT_EQ(value("select concat(nome,'|',cpf,'|',endereco,'|',cep,'|',uf) from cliente where "
                            "fantasia='MARIA'"),
                      "MARIA DA SILVA|111.444.777-35|RUA DAS PALMEIRAS|01002000|SP");
            tela->close();
        });
        j.passo("a conta do banco", [&] {
            auto* contas = qobject_cast<TCprContas*>(abrirPeloMenu("Módulos", "BtFinanceiro", "TCprContas"));
            ASSERT_TRUE(contas);
            // The account's table opens from the click on its label in the entry's details.
            QTest::mouseClick(contas->LbDeposito, Qt::LeftButton);
            auto* tabela = qobject_cast<TTabelasAdmin*>(janelaAberta("TTabelasAdmin"));
            ASSERT_TRUE(tabela) << mensagensDesde(0).join("\n").toStdString();
            EXPECT_TRUE(tabela->windowTitle().contains("Conta Corrente"))
                << tabela->windowTitle().toStdString();
            // Focus and typed keys need an active window, and opening one in a test does not
            // guarantee that.
            QApplication::setActiveWindow(tabela);
            QTest::mouseClick(tabela->BtIncluir, Qt::LeftButton);
            QTableView* g = tabela->Grid1;
            // The cells in the grid's order; the last one's Enter would save the row before the
            // complementary page is typed.
            const std::pair<QString, QString> celulas[] = {{"Empresa [ F3 ]", empresa},
                                                           {"Nome da Conta", "BRADESCO COBRANCA"},
                                                           {"Número da Conta", "0012345-6"},
                                                           {"Agência", "1234-5"},
                                                           {"Tipo (C/I)", "C"},
                                                           {"CNAB", "400"},
                                                           {"Ativa (S/N)", "S"}};
            for (const auto& [titulo, texto] : celulas) {
                SCOPED_TRACE(titulo.toStdString());
                digitarCelula(g, colunaDe(g, titulo), texto);
            }
            // The bank only from its table, and the company from the group's, by F3: the row
            // chosen with a double click.
            for (const auto& [titulo, escolha] :
                 {std::pair<QString, QString>{"Nome do Banco [ F3 ]", "BRADESCO"},
                  {"Empresa [ F3 ]", empresa}}) {
                // The handler must be in place before F3 is pressed, because it acts on the lookup
                // when that opens.
                dialogos.whenOpened<TF3AjudaSql>([escolha](TF3AjudaSql& f) {
                    // locate moves the lookup's cursor to the wanted row, and the double click
                    // then takes the current row.
                    EXPECT_TRUE(f.Query.locate({"descricao"}, {escolha})) << escolha.toStdString();
                    f.DbgF3DblClick();
                });
                // Only the column changes: the row stays the one being inserted.
                g->setCurrentIndex(g->model()->index(g->currentIndex().row(), colunaDe(g, titulo)));
                QTest::keyClick(g, Qt::Key_F3);
                // The lookup had the activation, so the table gets it back before the next key.
                QApplication::setActiveWindow(tabela);
            }
            // The beneficiary's data on the complementary page; the account's boletos are numbered
            // up to 1 (the box's number of the first title, below), which makes it collect.
            for (const auto& [indice, texto] :
                 {std::pair{0, "FARMACIA TESTE LTDA"}, {2, "1234567"}, {11, "09"}, {18, Cnpj}, {24, "1"}}) {
                QLineEdit* e = tabela->Db[size_t(indice)];
                ASSERT_TRUE(e) << indice;
                // A field on a hidden page cannot take the focus, so its page comes to the front
                // first.
                tabela->Pg->setCurrentWidget(tabela->PgComplemento);
                e->setFocus();
                e->selectAll();
                QTest::keyClicks(e, QString::fromUtf8(texto));
                // Tab moves the focus away and so ends the edit before the next field or the save.
                QTest::keyClick(e, Qt::Key_Tab);
            }
            const int antes = mensagens->count();
            QTest::mouseClick(tabela->BtGravar, Qt::LeftButton);
            EXPECT_EQ(mensagensDesde(antes), QStringList());
            // The row must hold both halves of the entry: the cells typed in the grid and the
            // fields of the complementary page.
            EXPECT_EQ(
                value("select concat(nomebanco,'|',agencia,'|',numeroconta,'|',layoutcnab,'|',ativa,'|',"
                      "empresa,'|',nomecedente,'|',codigocedente,'|',carteira,'|',cpfcnpj) from conta "
                      "where clienteconta='BRADESCO COBRANCA'"),
                "BRADESCO|1234-5|0012345-6|400|S|" + empresa + "|FARMACIA TESTE LTDA|1234567|09|" + Cnpj);
            tabela->close();
        });
        j.passo("o título a receber", [&] {
            auto* contas = qobject_cast<TCprContas*>(janelaAberta("TCprContas"));
            ASSERT_TRUE(contas);
            contas->CbTipoConta->setCurrentText("Receber");
            // Qt emits activated only for a user's choice, not for setCurrentText, so the signal
            // is sent by hand for the screen to react to the new type.
            emit contas->CbTipoConta->activated(contas->CbTipoConta->currentIndex());
            QApplication::setActiveWindow(contas);
            QTest::mouseClick(contas->BtIncluir, Qt::LeftButton);
            // The typing below is meant for a new row, so the dataset has to be inserting first.
            ASSERT_EQ(contas->arq().RecPag.state(), Dataset::State::Insert);
            ctrlTDBGrid* g = contas->DbgRecPag;
            // Looks the column up by its field name, where colunaDe goes by the heading. A missing
            // field again gives -1.
            const auto campo = [g](const char* nome) {
                for (int c = 0; c < g->model()->columnCount(); ++c)
                    if (g->nomeCampo(c).compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
                        return c;
                return -1;
            };
            // Thirty days on, on a weekday: a due date on a weekend makes the screen ask whether to
            // move it to the Monday, which is another case than this journey's.
            vencimento = QDate::currentDate().addDays(30);
            // Qt counts Monday as 1 and Sunday as 7. A Saturday (6) moves on to Sunday (7) and
            // then to Monday (1), where the loop ends; a Friday (5) stays.
            while (vencimento.dayOfWeek() > Qt::Friday)
                vencimento = vencimento.addDays(1);
            for (const auto& [nome, texto] : {std::pair{"cliente", QString("MARIA")},
                                              {"documento", QString("VN-00000123/a0")},
                                              {"datavencimento", vencimento.toString("dd/MM/yyyy")},
                                              {"valorprevisto", QString("150,00")}}) {
                SCOPED_TRACE(nome);
                digitarCelula(g, campo(nome), texto);
            }
            // The details, the codes of the new installation's own tables; the boleto's number in
            // its box ("Bol").
            for (const auto& [e, texto] : {std::pair{contas->ECustoPrincipal, "VENDAS"},
                                           {contas->ECustoSecundario, "VENDA DE PRODUTOS"},
                                           {contas->EformaPagamento, "BOLETO"},
                                           {contas->EContaCorrente, "BRADESCO COBRANCA"},
                                           {contas->ECheque, "1"}}) {
                e->setFocus();
                e->selectAll();
                QTest::keyClicks(e, texto);
                QTest::keyClick(e, Qt::Key_Tab);
            }
            contas->EHistorico->setFocus();
            QTest::keyClicks(contas->EHistorico, "VENDA A PRAZO NO BOLETO");
            // Moving the focus to the grid ends the edit of EHistorico before the save is clicked,
            // as Tab did for the fields above.
            contas->DbgRecPag->setFocus();
            const int antes = mensagens->count();
            QTest::mouseClick(contas->BtGravar, Qt::LeftButton);
            EXPECT_EQ(mensagensDesde(antes), QStringList());
            // The amount typed as "150,00" is stored as 150.00. The type is 2 while the title is
            // open; the return's step expects 4 once it is paid.
            EXPECT_EQ(
                value("select concat(tipo,'|',cliente,'|',round(valorprevisto,2),'|',formapagamento,'|',"
                      "clienteconta,'|',datavencimento) from recpag where documento='VN-00000123/a0'"),
                "2|MARIA|150.00|BOLETO|BRADESCO COBRANCA|" + vencimento.toString(Qt::ISODate));
        });
        j.passo("o boleto impresso", [&] {
            auto* contas = qobject_cast<TCprContas*>(janelaAberta("TCprContas"));
            ASSERT_TRUE(contas);
            QTest::mouseClick(contas->BtBoleto, Qt::LeftButton);
            auto* b = qobject_cast<TBoletoBancario*>(janelaAberta("TBoletoBancario"));
            ASSERT_TRUE(b) << "the boleto form did not open: " << mensagensDesde(0).join("\n").toStdString();
            // A check box reacts only to clicks on its box or text. The default click in the
            // widget's middle could miss both when the widget is wide, so this one lands 8 pixels
            // from the left edge.
            QTest::mouseClick(b->CkBoletoLazer, Qt::LeftButton, {},
                              QPoint(8, b->CkBoletoLazer->height() / 2));
            ASSERT_TRUE(b->CkBoletoLazer->isChecked());
            const int antes = mensagens->count();
            QTest::mouseClick(b->SigaBoleto, Qt::LeftButton);
            EXPECT_EQ(mensagensDesde(antes), QStringList());
            auto* preview = qobject_cast<TZEDiBoletoPreview*>(janelaAberta("TZEDiBoletoPreview"));
            ASSERT_TRUE(preview) << "no preview of the boleto";
            // The boleto's page, shown to be printed or saved.
            EXPECT_EQ(preview->preview()->pageCount(), 1);
            EXPECT_TRUE(preview->windowTitle().startsWith("Boleto - "))
                << preview->windowTitle().toStdString();
            EXPECT_TRUE(preview->windowTitle().contains("Ag:1234-5")) << preview->windowTitle().toStdString();
            preview->close();
            // The title keeps the number typed in its box as its nosso número.
            EXPECT_EQ(value("select numerodocumento from recpag where documento='VN-00000123/a0'"), "1");
        });
        j.passo("o boleto e a remessa ao banco", [&] {
            auto* contas = qobject_cast<TCprContas*>(janelaAberta("TCprContas"));
            ASSERT_TRUE(contas);
            QTest::mouseClick(contas->BtBoleto, Qt::LeftButton);
            auto* b = qobject_cast<TBoletoBancario*>(janelaAberta("TBoletoBancario"));
            ASSERT_TRUE(b) << "the boleto form did not open: " << mensagensDesde(0).join("\n").toStdString();
            EXPECT_TRUE(b->LbBanco->text().contains("Bradesco")) << b->LbBanco->text().toStdString();
            // The form must list just this title, or the file checked below would hold more than
            // one title record.
            ASSERT_EQ(b->DbgRecPag->model()->rowCount(), 1);
            QTest::mouseClick(b->CkLote, Qt::LeftButton, {}, QPoint(8, b->CkLote->height() / 2));
            ASSERT_TRUE(b->CkLote->isChecked());
            const int antes = mensagens->count();
            QTest::mouseClick(b->SigaBoleto, Qt::LeftButton);
            const QString pasta = CaminhoSistema("txt");
            EXPECT_EQ(mensagensDesde(antes),
                      QStringList{"DONA, Arquivo de Lote Gerado com Sucesso na Pasta " + pasta + " !!!"});
            // The title keeps the number typed in its box as its nosso número.
            nossoNumero = value("select numerodocumento from recpag where documento='VN-00000123/a0'");
            EXPECT_EQ(nossoNumero, "1");
            const QStringList arquivos = QDir(pasta).entryList(QDir::Files);
            // The folder must hold exactly one file, since the first entry is taken as the
            // remittance.
            ASSERT_EQ(arquivos.size(), 1) << arquivos.join(",").toStdString();
            QFile f(QDir(pasta).filePath(arquivos.first()));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            // Latin-1 turns each byte into one character, so the string lengths and positions
            // below are the file's own columns. Skipping empty parts drops the piece after the
            // last line end.
            const QStringList linhas = QString::fromLatin1(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
            // Header, the title, trailer; each 400 characters.
            ASSERT_EQ(linhas.size(), 3) << linhas.join("\n").toStdString();
            // The fields are read by position, so a record of another length would shift them.
            for (const QString& l : linhas)
                EXPECT_EQ(l.size(), 400) << l.toStdString();
            EXPECT_TRUE(linhas[0].startsWith("01REMESSA01COBRANCA")) << linhas[0].toStdString();
            // mid counts from 0 and the layout from 1: position 76 is column 77, where the bank's
            // code 237 stands.
            EXPECT_EQ(linhas[0].mid(76, 3), "237");
            const QString& t = linhas[1];
            EXPECT_EQ(t.left(1), "1");
            // The number 1 fills its eleven columns with leading zeros.
            EXPECT_EQ(t.mid(70, 11), "00000000001") << "the nosso número";
            EXPECT_EQ(t.mid(120, 6), vencimento.toString("ddMMyy")) << "the due date";
            // The amount goes in cents without a separator: 150,00 becomes 15000, padded to 13
            // digits.
            EXPECT_EQ(t.mid(126, 13), "0000000015000") << "the amount";
            // The CPF 111.444.777-35 loses its punctuation, and its 11 digits are padded to 14,
            // the length of a CNPJ.
            EXPECT_EQ(t.mid(220, 14), "00011144477735") << "the payer's CPF";
            EXPECT_TRUE(t.mid(234, 40).startsWith("MARIA DA SILVA"));
            EXPECT_TRUE(linhas[2].startsWith("9"));
        });
        j.passo("o retorno do banco: o título pago", [&] {
            // The file is written only now because it carries the due date chosen when the title
            // was entered. Both imports read this same file.
            retorno = retornoDoBanco();
            const QStringList relatorio = importarRetorno();
            // The payment date is today because retornoDoBanco writes today's date into the
            // title's record.
            EXPECT_EQ(
                value("select concat(tipo,'|',round(valorreal,2),'|',datapagamento,'|',conciliado) from "
                      "recpag where documento='VN-00000123/a0'"),
                "4|150.00|" + QDate::currentDate().toString(Qt::ISODate) + "|SIM");
            // contains on a string list compares whole lines, so the leading space is part of the
            // expected text.
            EXPECT_TRUE(relatorio.contains(" Localizado Boleto número:1"))
                << relatorio.join("\n").toStdString()
                << "\nmessages: " << mensagensDesde(0).join("\n").toStdString();
        });
        j.passo("o mesmo retorno outra vez: nada mais", [&] {
            // Every receivable is taken in a fixed order, so an added, lost or changed row shows
            // up as a different string. concat_ws leaves out nulls, where concat would make the
            // row's whole text null.
            const QString antes =
                value("select group_concat(concat_ws('|',recno,tipo,valorreal,datapagamento) "
                      "order by recno) from recpag");
            const QStringList relatorio = importarRetorno();
            EXPECT_EQ(value("select group_concat(concat_ws('|',recno,tipo,valorreal,datapagamento) order by "
                            "recno) from recpag"),
                      antes)
                << "the second import changed the receivables";
            // The unchanged rows alone could also mean that nothing was read; this line shows that
            // the title was found and recognised as settled.
            EXPECT_TRUE(relatorio.contains(" Título encontra-se baixado número:1"))
                << relatorio.join("\n").toStdString();
        });
    }

    // The bank's return of the title's settlement as the bank writes it (CNAB 400): the header,
    // the title's record with occurrence 06 (paid) for the amount due today, the trailer.
    QString retornoDoBanco()
    {
        // Columns count from 1 as in the bank's layout. The text replaces as many characters as it
        // has, so a record keeps its 400 as long as the text ends by column 400: six digits from
        // 395 fill it exactly.
        const auto campo = [](QString& linha, int inicio, const QString& texto) {
            linha.replace(inicio - 1, texto.size(), texto);
        };
        const QString hoje = QDate::currentDate().toString("ddMMyy");
        QString cabecalho(400, ' ');
        campo(cabecalho, 1, "02RETORNO01COBRANCA");
        // The beneficiary's code 1234567 from the account's complementary page, padded with zeros
        // up to the name at column 47.
        campo(cabecalho, 27, "00000000000001234567");
        campo(cabecalho, 47, "FARMACIA TESTE LTDA");
        campo(cabecalho, 77, "237BRADESCO");
        campo(cabecalho, 95, hoje);
        campo(cabecalho, 395, "000001");
        // This record starts out filled with zeros, not spaces, so the numeric fields left unset
        // read as zero.
        QString titulo(400, '0');
        campo(titulo, 1, "102");
        campo(titulo, 4, "11222333000181");
        // The digits repeat the account typed earlier, each part padded and without its check
        // digit: carteira 09, agency 1234, account 0012345.
        campo(titulo, 21, "0009012340012345");
        // The nosso número stands in columns 71 to 81, the same place where the remittance carried
        // it, with one more character after it.
        campo(titulo, 71, "00000000001P");
        campo(titulo, 109, "06" + hoje);
        campo(titulo, 147, vencimento.toString("ddMMyy") + "0000000015000");
        // The amount paid, in cents like the title's own amount above; it equals it, so the title
        // is settled for 150.00.
        campo(titulo, 254, "0000000015000");
        campo(titulo, 296, hoje);
        // The last six columns number the records in file order: 1 for the header, 2 here, 3 for
        // the trailer.
        campo(titulo, 395, "000002");
        QString rodape(400, ' ');
        campo(rodape, 1, "9201237");
        campo(rodape, 395, "000003");
        // On 12 March the name is CB120301.RET: day, month and a fixed 01.
        const QString arquivo = pastaBanco.filePath("CB" + QDate::currentDate().toString("ddMM") + "01.RET");
        QFile f(arquivo);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // The records are joined by the same line ends and encoding that the remittance check
        // reads. The file is closed when f goes out of scope, so it is complete before the caller
        // uses the path.
        f.write((cabecalho + "\r\n" + titulo + "\r\n" + rodape + "\r\n").toLatin1());
        return arquivo;
    }

    // The return imported on the multiple settlement's page for the bank's file: the file chosen,
    // the account, Siga; the report the page shows.
    QStringList importarRetorno()
    {
        // ASSERT works only in functions that return nothing, so this one checks with EXPECT and
        // leaves by hand.
        auto* contas = qobject_cast<TCprContas*>(janelaAberta("TCprContas"));
        EXPECT_TRUE(contas);
        if (!contas)
            return {};
        QStringList relatorio;
        // The handler runs during the click on BtBaixa below, while relatorio still exists, so
        // capturing by reference is sound.
        dialogos.whenOpened<TBaixaMultipla>([&](TBaixaMultipla& b) {
            // The answer for the file dialog is set before the click on LbPis that asks for the
            // file.
            dialogos.answerFile(retorno);
            QTest::mouseClick(b.LbPis, Qt::LeftButton);
            EXPECT_EQ(b.EdArquivoBanco->text(), retorno);
            b.CbBancoConta->setCurrentText("BRADESCO COBRANCA");
            QTest::mouseClick(b.SigaBaixaAutomatica, Qt::LeftButton);
            relatorio = b.MeBaixaMultipla->toPlainText().split('\n');
            // The report is copied out first, since the page may not outlive its closing.
            b.close();
        });
        QTest::mouseClick(contas->BtBaixa, Qt::LeftButton);
        // Splitting even an empty text gives one element, so an empty list means that the handler
        // never ran.
        EXPECT_FALSE(relatorio.isEmpty()) << "the multiple settlement did not open";
        return relatorio;
    }

    // Deleted with the fixture, so the return file lasts through both imports.
    QTemporaryDir pastaBanco;
    QString retorno;
    QString nossoNumero;
    // Set when the title is entered; the remittance check and the return's record both use it, so
    // it is computed only once.
    QDate vencimento;
};

} // namespace

TEST_F(CobrancaTest, UmBoletoSuaRemessaEORetornoDoBanco)
{
    Jornada j;
    cobrar(j);
}

// GoogleTest skips names that begin with DISABLED_ unless asked to run them, so this second pass
// costs an ordinary run nothing.
TEST_F(CobrancaTest, DISABLED_DesempenhoDaCobranca)
{
    Jornada j;
    cobrar(j);
    j.imprimir("Cobrança: um boleto, a remessa e o retorno do banco");
}
