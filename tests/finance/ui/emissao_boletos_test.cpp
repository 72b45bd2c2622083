#include "finance/ui/financeiro_fixture.h"

#include "finance/boletos_contas.h"
#include "finance/ui/emissao_boletos.h"

#include "boleto/engine/boleto.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/titulo.h"
#include "boleto/receivables/dados_banco_conta.h"
#include "boleto/receivables/janelas_boleto.h"
#include "core/config/settings_files.h"
#include "core/text/conversoes.h"
#include "schema/table_registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

// Issuing the boletos of receivables through the boleto component: the titles built from the
// work table and the account, and the remittance written under the next batch number.
class EmissaoBoletosTest : public FinanceiroTest
{
protected:
    void SetUp() override
    {
        FinanceiroTest::SetUp();
        if (IsSkipped())
            return;
        tabelasVazias({"banco", "empresa", "remessaboleto"});
        db->exec("insert into banco (descricao,codigo) values ('BRADESCO','237')");
        db->exec("insert into empresa (descricao,endereco,bairro,cep,siglaestado) values "
                 "('LOJA','RUA DA LOJA, 1','CENTRO','40000000','BA')");
        db->exec(
            "insert into conta (clienteconta,ativa,nomebanco,nomecedente,cpfcnpj,agencia,numeroconta,"
            "codigocedente,carteira,empresa,layoutcnab,modalidadecobrancaoutros,jurosmora,Multa,DiasProtesto,"
            "nossonumero) values ('BRAD','S','BRADESCO','LOJA LTDA','12345678000195','1234-5','0012345-6',"
            "'1234567','09','LOJA','CNAB400','1',3,2,5,'0')");
        db->exec("update cliente set cgc='98765432000198',endereco='RUA X',numero='10',bairro='CENTRO',"
                 "cidade='SALVADOR',uf='BA',cep='40.000-000',Extra2='s' where fantasia='MARIA'");
        db->exec(
            "insert into recpag (empresa,tipo,cliente,documento,datadocumento,datavencimento,valorprevisto,"
            "clienteconta,formapagamento,nf) values ('LOJA','2','MARIA','VN-00000123/a0','2024-06-01',"
            "'2024-07-01',150,'BRAD','BOLETO','4567')");
        trabalho = &ConexaoLocalOuRede(QvDbGlobal().Tmp, QvDbGlobal().Rede);
        ASSERT_TRUE(CriarTabelaRegistrada("CriaTmpBoleto", trabalho));
        MontarTrabalhoBoletos(QvDbGlobal().Rede, *trabalho, TabelaTrabalhoBoleto(),
                              {db->value("select recno from recpag")});
    }
    Connection* trabalho = nullptr;
};

// A fill of the work table cut short by the server leaves no part of the selection for the next
// issue to print or send; the entry numbered before the failure keeps its number.
TEST_F(EmissaoBoletosTest, TrabalhoCortadoFicaVazio)
{
    const QString primeiro = db->value("select recno from recpag");
    db->exec(
        "insert into recpag (empresa,tipo,cliente,documento,datadocumento,datavencimento,valorprevisto,"
        "clienteconta,formapagamento) values ('LOJA','2','MARIA','VN-00000124/a0','2024-06-01','2024-08-01',"
        "150,'BRAD','BOLETO')");
    const QString segundo = db->value("select max(recno) from recpag");
    db->exec("create trigger recusa_numero before update on recpag for each row begin if new.recno=" +
             segundo + " then signal sqlstate '45000' set message_text='recusado'; end if; end");
    EXPECT_THROW(
        MontarTrabalhoBoletos(QvDbGlobal().Rede, *trabalho, TabelaTrabalhoBoleto(), {primeiro, segundo}),
        SqlError);
    db->exec("drop trigger recusa_numero");
    EXPECT_EQ(trabalho->query("select count(*) from " + TabelaTrabalhoBoleto()).rows[0][0], "0");
    EXPECT_EQ(db->value("select numerodocumento from recpag where recno=" + primeiro), "1");
}

TEST_F(EmissaoBoletosTest, TituloTomaAContaOClienteEAsMensagens)
{
    TZEDiBoleto boleto;
    OpcoesTitulos o;
    o.instrucao = "Não receber após 30 dias";
    o.fantasia = true;
    o.hoje = Hoje;
    EXPECT_EQ(MontarTitulosBoleto(QvDbGlobal().Rede, *trabalho, TabelaTrabalhoBoleto(), boleto, o), "BRAD");
    EXPECT_EQ(boleto.Banco.TipoCobranca(), cobBradesco);
    EXPECT_EQ(boleto.Cedente.Agencia(), "1234");
    EXPECT_EQ(boleto.Cedente.AgenciaDigito, "5");
    ASSERT_EQ(boleto.ListadeBoletos.size(), 1u);
    const TZEDiTitulo& t = *boleto.ListadeBoletos[0];
    EXPECT_EQ(t.NossoNumero().toLongLong(), 1);
    // The digits of the document's characters 3 to 14.
    EXPECT_EQ(t.NumeroDocumento, "000001230");
    EXPECT_EQ(t.Sacado.CNPJCPF, "98765432000198");
    EXPECT_EQ(t.Sacado.CEP, "40000000");
    EXPECT_EQ(t.DataProtesto(), QDate(2024, 7, 6));
    // 150,00 at 3 % a month: 0,15 a day.
    EXPECT_EQ(t.ValorMoraJuros, Decimal::deCentavos(15));
    EXPECT_EQ(t.Mensagem,
              (QStringList{"Não receber após 30 dias", "Nome Fantasia MARIA", "Nota Fiscal 4567"}));
}

TEST_F(EmissaoBoletosTest, RemessaComOProximoLoteDaConta)
{
    EmitirBoletosContas(false, true, false, QString(), QString());
    const QString dia = QDate::currentDate().toString("ddMMyy");
    const QString primeiro = PastaPrograma() + "/txt/CB1" + dia + ".rem";
    ASSERT_TRUE(QFile::exists(primeiro))
        << (mensagens->shown.empty() ? "" : mensagens->last().text.toStdString());
    EXPECT_TRUE(mensagens->saw("Arquivo de Lote Gerado com Sucesso na Pasta"));
    QFile f(primeiro);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromLatin1(f.readAll());
    EXPECT_TRUE(texto.contains("MARIA DA SILVA")) << texto.toStdString();
    EXPECT_EQ(value("select concat(clienteconta,'/',nossonumero+0,'/',numerolote) from remessaboleto"),
              "BRAD/1/1");

    // The same selection again: its title went in batch 1, so nothing is written and no number
    // is drawn.
    mensagens->shown.clear();
    EmitirBoletosContas(true, true, false, QString(), QString());
    EXPECT_TRUE(mensagens->saw("já foram enviados ao banco em um lote anterior"));
    EXPECT_FALSE(mensagens->saw("Gerado com Sucesso"));
    EXPECT_FALSE(QFile::exists(PastaPrograma() + "/txt/CB2" + dia + ".rem"));
    EXPECT_EQ(value("select numerolote from conta where clienteconta='BRAD'"), "1");

    // A new receivable beside it: the next batch carries the new title alone, as instalment 1 of 1.
    db->exec("insert into recpag (empresa,tipo,cliente,documento,datadocumento,datavencimento,valorprevisto,"
             "clienteconta,formapagamento) values ('LOJA','2','MARIA','VN-00000124/a0','2024-06-01',"
             "'2024-08-01',75,'BRAD','BOLETO')");
    MontarTrabalhoBoletos(
        QvDbGlobal().Rede, *trabalho, TabelaTrabalhoBoleto(),
        {db->value("select min(recno) from recpag"), db->value("select max(recno) from recpag")});
    {
        TZEDiBoleto boleto;
        OpcoesTitulos o;
        o.remessa = true;
        o.hoje = Hoje;
        MontarTitulosBoleto(QvDbGlobal().Rede, *trabalho, TabelaTrabalhoBoleto(), boleto, o);
        ASSERT_EQ(boleto.ListadeBoletos.size(), 1u);
        EXPECT_EQ(boleto.ListadeBoletos[0]->NossoNumero().toLongLong(), 2);
        EXPECT_EQ(boleto.ListadeBoletos[0]->Parcela(), 1);
        EXPECT_EQ(boleto.ListadeBoletos[0]->TotalParcelas(), 1);
        // Printing leaves out nothing.
        o.remessa = false;
        MontarTitulosBoleto(QvDbGlobal().Rede, *trabalho, TabelaTrabalhoBoleto(), boleto, o);
        EXPECT_EQ(boleto.ListadeBoletos.size(), 2u);
    }
    EmitirBoletosContas(false, true, false, QString(), QString());
    ASSERT_TRUE(QFile::exists(PastaPrograma() + "/txt/CB2" + dia + ".rem"));
    EXPECT_EQ(value("select numerolote from conta where clienteconta='BRAD'"), "2");
    EXPECT_EQ(
        value("select group_concat(concat(nossonumero+0,'/',numerolote) order by recno) from remessaboleto"),
        "1/1,2/2");
    EXPECT_EQ(NomeArquivoRemessa(1, 7, QDate(2024, 3, 9)), "CBB7090324.rem");
    EXPECT_EQ(NomeArquivoRemessa(999, 7, QDate(2024, 3, 9)), "Remessa7.rem");
    EXPECT_EQ(CaracteristicaDaModalidade(""), tcDescontada);
    QDir(PastaPrograma() + "/txt").removeRecursively();
}

// A title sent before goes again when the user answered so on the boleto form: the file carries it
// under the next batch number and the send is recorded beside the first.
TEST_F(EmissaoBoletosTest, ReenvioPedidoLevaDeNovoOTituloJaEnviado)
{
    QDir(PastaPrograma() + "/txt").removeRecursively();
    const QString dia = QDate::currentDate().toString("ddMMyy");
    EmitirBoletosContas(false, true, false, QString(), QString());
    ASSERT_TRUE(QFile::exists(PastaPrograma() + "/txt/CB1" + dia + ".rem"));
    {
        const ReenvioDeBoletos reenvio(true);
        mensagens->shown.clear();
        EmitirBoletosContas(false, true, false, QString(), QString());
    }
    EXPECT_TRUE(mensagens->saw("Arquivo de Lote Gerado com Sucesso"));
    const QString segundo = PastaPrograma() + "/txt/CB2" + dia + ".rem";
    ASSERT_TRUE(QFile::exists(segundo));
    QFile f(segundo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromLatin1(f.readAll()).contains("MARIA DA SILVA"));
    EXPECT_EQ(
        value("select group_concat(concat(nossonumero+0,'/',numerolote) order by recno) from remessaboleto"),
        "1/1,1/2");
    EXPECT_FALSE(ReenviarBoletosEnviados());
    QDir(PastaPrograma() + "/txt").removeRecursively();
}

TEST_F(EmissaoBoletosTest, SemOpcaoOuSemTitulosNadaEmite)
{
    EmitirBoletosContas(false, false, false, QString(), QString());
    EXPECT_TRUE(mensagens->saw("pelo menos uma  das opções"));
    trabalho->execute("delete from " + TabelaTrabalhoBoleto());
    EmitirBoletosContas(false, true, false, QString(), QString());
    EXPECT_TRUE(mensagens->saw("não exite nenhum registro marcado ou posicionado para geração!"));
    EXPECT_EQ(value("select coalesce(numerolote,0) from conta where clienteconta='BRAD'"), "0");
}

// A remittance that is refused, or whose file cannot be written, is no success and uses up no
// batch number: the next one written takes the number the failed one would have had.
TEST_F(EmissaoBoletosTest, RemessaRecusadaNaoGastaLoteNemDizSucesso)
{
    db->exec("insert into banco (descricao,codigo) values ('SULCREDI','322')");
    db->exec("insert into conta (clienteconta,ativa,nomebanco,nomecedente,cpfcnpj,agencia,numeroconta,"
             "codigocedente,convenio,carteira,empresa,layoutcnab,nossonumero) values ('SUL','S','SULCREDI',"
             "'LOJA LTDA','12345678000195','1234-5','12345-6','1234567','314159','01','LOJA','CNAB400','0')");
    trabalho->execute("update " + TabelaTrabalhoBoleto() + " set clienteconta='SUL'");
    const QString pasta = PastaPrograma() + "/txt";
    QDir(pasta).removeRecursively();
    EmitirBoletosContas(false, true, false, QString(), QString());
    EXPECT_FALSE(mensagens->saw("Gerado com Sucesso"));
    EXPECT_EQ(value("select coalesce(numerolote,0) from conta where clienteconta='SUL'"), "0");
    EXPECT_TRUE(QDir(pasta).entryList(QDir::Files).isEmpty())
        << QDir(pasta).entryList(QDir::Files).join(' ').toStdString();

    // The Bradesco account, its folder taken by a plain file: nothing written, no number drawn.
    trabalho->execute("update " + TabelaTrabalhoBoleto() + " set clienteconta='BRAD'");
    QDir(pasta).removeRecursively();
    {
        QFile tampa(pasta);
        ASSERT_TRUE(tampa.open(QIODevice::WriteOnly));
    }
    EmitirBoletosContas(false, true, false, QString(), QString());
    EXPECT_FALSE(mensagens->saw("Gerado com Sucesso"));
    EXPECT_EQ(value("select coalesce(numerolote,0) from conta where clienteconta='BRAD'"), "0");
    QFile::remove(pasta);
    EmitirBoletosContas(false, true, false, QString(), QString());
    EXPECT_TRUE(mensagens->saw("Arquivo de Lote Gerado com Sucesso na Pasta"));
    EXPECT_EQ(value("select numerolote from conta where clienteconta='BRAD'"), "1");
    EXPECT_TRUE(QFile::exists(pasta + "/CB1" + QDate::currentDate().toString("ddMMyy") + ".rem"));
    QDir(pasta).removeRecursively();
}

// The batch number is the account's own, so another account (another bank without a prefix, or
// another account of the same bank) may have left a file of the very name the next remittance
// takes: that file stays as it was and the remittance takes the first free suffix; a name the bank
// fixes itself that is taken refuses the remittance, with nothing drawn.
TEST_F(EmissaoBoletosTest, RemessaNuncaTomaONomeDeOutroArquivo)
{
    const QString pasta = PastaPrograma() + "/txt";
    QDir(pasta).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(pasta));
    const QString dia = QDate::currentDate().toString("ddMMyy");
    const auto escrever = [&](const QString& nome) {
        QFile f(pasta + "/" + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("OUTRA CONTA\r\n");
    };
    const auto conteudo = [&](const QString& nome) {
        QFile f(pasta + "/" + nome);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    struct Caso
    {
        QStringList ocupados; // files another account left in the folder
        QString nome;         // the name asked for
        QString livre;        // the name given
    };
    const Caso casos[] = {
        {{}, "Remessa7.rem", "Remessa7.rem"},
        {{"Remessa7.rem"}, "Remessa7.rem", "Remessa7_2.rem"},
        {{"Remessa7.rem", "Remessa7_2.rem"}, "Remessa7.rem", "Remessa7_3.rem"},
        {{"Remessa17.rem"}, "Remessa7.rem", "Remessa7.rem"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ocupados.join(',').toStdString());
        for (const QString& o : c.ocupados)
            escrever(o);
        EXPECT_EQ(NomeLivreDaRemessa(pasta, c.nome), c.livre);
        for (const QString& o : c.ocupados)
            QFile::remove(pasta + "/" + o);
    }

    // The Bradesco account's first batch, its name taken by another account's file.
    const QString primeiro = "CB1" + dia + ".rem";
    escrever(primeiro);
    EmitirBoletosContas(false, true, false, QString(), QString());
    EXPECT_TRUE(mensagens->saw("Arquivo de Lote Gerado com Sucesso na Pasta"));
    EXPECT_EQ(conteudo(primeiro), "OUTRA CONTA\r\n");
    EXPECT_TRUE(conteudo("CB1" + dia + "_2.rem").contains("MARIA DA SILVA"));
    EXPECT_EQ(value("select numerolote from conta where clienteconta='BRAD'"), "1");

    // A bank without a prefix ("Remessa" + batch, the name any such bank's first batch takes)
    // takes the suffix too; bank 077 names the file after the batch itself, and a file of that
    // name stops the remittance, with nothing drawn.
    struct Outro
    {
        const char* codigo;
        const char* carteira;
        const char* livre; // the name written; null: refused
    };
    for (const Outro& f : {Outro{"089", "1", "Remessa1_2.rem"}, Outro{"077", "112", nullptr}}) {
        SCOPED_TRACE(f.codigo);
        db->exec("delete from banco where descricao='PROPRIO'");
        db->exec(QString("insert into banco (descricao,codigo) values ('PROPRIO','%1')").arg(f.codigo));
        db->exec(
            QString(
                "update conta set nomebanco='PROPRIO',carteira='%1',numerolote=0 where clienteconta='BRAD'")
                .arg(f.carteira));
        const auto remessa = [&]() -> QString {
            TZEDiBoleto boleto;
            OpcoesTitulos o;
            o.remessa = true;
            o.hoje = Hoje;
            MontarTitulosBoleto(QvDbGlobal().Rede, *trabalho, TabelaTrabalhoBoleto(), boleto, o);
            boleto.LayoutRemessa = c400;
            try {
                return GravarRemessaContas(QvDbGlobal().Rede, boleto, "BRAD", pasta, QDate::currentDate());
            } catch (const BoletoError& e) {
                return e.Mensagem();
            }
        };
        db->exec("delete from remessaboleto");
        QDir(pasta).removeRecursively();
        const QString doBanco = QFileInfo(remessa()).fileName();
        ASSERT_EQ(QDir(pasta).entryList(QDir::Files), QStringList{doBanco});
        QDir(pasta).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(pasta));
        escrever(doBanco);
        db->exec("update conta set numerolote=0 where clienteconta='BRAD'");
        db->exec("delete from remessaboleto");
        const QString segunda = remessa();
        EXPECT_EQ(conteudo(doBanco), "OUTRA CONTA\r\n");
        if (f.livre) {
            EXPECT_EQ(segunda, pasta + "/" + f.livre);
            EXPECT_TRUE(conteudo(f.livre).contains("MARIA DA SILVA"));
            EXPECT_EQ(value("select numerolote from conta where clienteconta='BRAD'"), "1");
            continue;
        }
        EXPECT_TRUE(segunda.contains("arquivo de remessa " + pasta + "/" + doBanco + " já existe"))
            << segunda.toStdString();
        EXPECT_EQ(value("select numerolote from conta where clienteconta='BRAD'"), "0");
        EXPECT_EQ(value("select count(*) from remessaboleto"), "0");
        EXPECT_EQ(QDir(pasta).entryList(QDir::Files), QStringList{doBanco});
    }
    QDir(pasta).removeRecursively();
}

// The account's interest is a percentage a month and its fine a percentage of the title: bank 089,
// which takes both only as such rates, gets the account's rates as they stand, and a title without
// interest or fine is written too; a bank that writes the fine's kind is told it is a percentage.
TEST_F(EmissaoBoletosTest, RemessaLevaJurosEMultaNoTipoQueOBancoAceita)
{
    struct Caso
    {
        const char* codigo;
        const char* carteira;
        double juros; // the account's jurosmora
        double multa; // the account's Multa
        int posicao;  // first position of the detail's field, from 1
        const char* campo;
    };
    const Caso casos[] = {
        {"089", "1", 3, 2, 161, "300000200000"},    // interest and fine rates
        {"089", "1", 0, 0, 161, "000000000000"},    // neither
        {"089", "1", 1.5, 0, 161, "150000000000"},  // interest alone
        {"643", "1", 3, 2, 90, "2000000002000001"}, // fine code 2 (percentage), 2,0000 %, after a day
    };
    const QString pasta = PastaPrograma() + "/txt";
    for (const Caso& c : casos) {
        SCOPED_TRACE(QString("%1 %2 %3").arg(c.codigo).arg(c.juros).arg(c.multa).toStdString());
        db->exec("delete from banco where descricao='PROPRIO'");
        db->exec(QString("insert into banco (descricao,codigo) values ('PROPRIO','%1')").arg(c.codigo));
        db->exec(QString("update conta set nomebanco='PROPRIO',carteira='%1',jurosmora=%2,Multa=%3,"
                         "numerolote=0 where clienteconta='BRAD'")
                     .arg(c.carteira)
                     .arg(c.juros)
                     .arg(c.multa));
        db->exec("delete from remessaboleto");
        QDir(pasta).removeRecursively();
        mensagens->shown.clear();
        EmitirBoletosContas(false, true, false, QString(), QString());
        ASSERT_TRUE(mensagens->saw("Arquivo de Lote Gerado com Sucesso na Pasta"))
            << (mensagens->shown.empty() ? "" : mensagens->last().text.toStdString());
        const QStringList arquivos = QDir(pasta).entryList(QDir::Files);
        ASSERT_EQ(arquivos.size(), 1);
        QFile f(pasta + "/" + arquivos[0]);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QStringList linhas = QString::fromLatin1(f.readAll()).split("\r\n");
        ASSERT_GE(linhas.size(), 2);
        EXPECT_EQ(linhas[1].mid(c.posicao - 1, int(qstrlen(c.campo))), c.campo) << linhas[1].toStdString();
    }
    QDir(pasta).removeRecursively();
}

// Every bank the engine describes reaches an account, by its own descriptions (637 and 643 by
// the account's wallet); a bank it does not describe is refused by name, with nothing drawn.
TEST_F(EmissaoBoletosTest, CadaBancoDoMotorChegaAConta)
{
    struct Caso
    {
        const char* codigo;
        const char* carteira;
        TZEDiTipoCobranca tipo;
    };
    const Caso casos[] = {
        {"077", "1", cobBancoInter},
        {"336", "10", cobBancoC6},
        {"403", "01", cobBancoCora},
        {"322", "01", cobBancoSulcredi},
        {"310", "1", cobBancoVortx},
        {"089", "1", cobBancoCredisan},
        {"091", "1", cobUnicredRS},
        {"136", "1", cobUnicredES},
        {"003", "1", cobBancoDaAmazonia},
        {"004", "1", cobBancoDoNordeste},
        {"637", "121", cobBancoSofisa},
        {"637", "109", cobBancoSofisaItau},
        {"637", "1", cobBancoSofisaSantander},
        {"643", "9", cobBancoPineBradesco},
        {"643", "1", cobBancoPine},
        {"237", "09", cobBradesco},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo + std::string(" ") + c.carteira);
        db->exec("delete from banco where descricao='OUTRO'");
        db->exec(QString("insert into banco (descricao,codigo) values ('OUTRO','%1')").arg(c.codigo));
        db->exec(QString("update conta set nomebanco='OUTRO',carteira='%1' where clienteconta='BRAD'")
                     .arg(c.carteira));
        TZEDiBoleto boleto;
        EXPECT_EQ(TipoCobrancaDaConta("BRAD", boleto), c.tipo);
    }
    db->exec("update banco set codigo='999' where descricao='OUTRO'");
    TZEDiBoleto boleto;
    try {
        (void)TipoCobrancaDaConta("BRAD", boleto);
        ADD_FAILURE() << "banco 999 aceito";
    } catch (const BoletoError& e) {
        EXPECT_TRUE(e.Mensagem().contains("o banco OUTRO [999] da conta [BRAD] não é atendido"))
            << e.Mensagem().toStdString();
    }
    const QString pasta = PastaPrograma() + "/txt";
    QDir(pasta).removeRecursively();
    EmitirBoletosContas(false, true, false, QString(), QString());
    EXPECT_TRUE(mensagens->saw("o banco OUTRO [999] da conta [BRAD] não é atendido"));
    EXPECT_FALSE(mensagens->saw("Gerado com Sucesso"));
    EXPECT_EQ(value("select coalesce(numerolote,0) from conta where clienteconta='BRAD'"), "0");
    EXPECT_TRUE(QDir(pasta).entryList(QDir::Files).isEmpty());
}

// The NF-e's call: the boletos saved as one PDF under the name given, read back with Poppler.
TEST_F(EmissaoBoletosTest, PdfDosBoletos)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("boletorel.pdf");
    EmitirBoletosContas(false, false, true, QString(), arquivo);
    ASSERT_TRUE(QFile::exists(arquivo))
        << (mensagens->shown.empty() ? "" : mensagens->last().text.toStdString());
    QProcess p;
    p.start("pdftotext", {"-layout", arquivo, "-"});
    p.waitForFinished(60000);
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(texto.contains("MARIA DA SILVA")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("150,00")) << texto.toStdString();
}

// The shop's option puts the customer's name into each boleto's message; without it none goes.
TEST_F(EmissaoBoletosTest, NomeFantasiaNaMensagemPelaOpcaoDaLoja)
{
    tabelasVazias({"cfblob"});
    for (const bool fantasia : {false, true}) {
        SCOPED_TRACE(fantasia);
        db->exec("delete from cfblob");
        if (fantasia)
            db->exec("insert into cfblob (nome,status) values ('boletofantasia','T')");
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath("boletorel.pdf");
        EmitirBoletosContas(false, false, true, QString(), arquivo);
        ASSERT_TRUE(QFile::exists(arquivo));
        QProcess p;
        p.start("pdftotext", {"-layout", arquivo, "-"});
        p.waitForFinished(60000);
        const QString texto = QString::fromUtf8(p.readAllStandardOutput()).simplified();
        EXPECT_EQ(texto.contains("Nome Fantasia MARIA"), fantasia) << texto.toStdString();
    }
}
