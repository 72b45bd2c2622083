// The NF-e form offscreen: opened on a sale with its registry checks and its NF-e list, refused for
// a movement whose recorded note is of another model, the cancellation panel on a denied note, the
// authorised readers and the places. Every message and question goes through the scripted service.
#include "nfe_operacoes_fixture.h"

#include "core/net/peers.h"
#include "core/net/servicos_rede.h"
#include "core/services/mensagem.h"
#include "core/services/notas_fiscais_registradas.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "fiscal/nfce/issuing/danfe_nfce.h"
#include "fiscal/nfe/issuing/config_nfe.h"
#include "fiscal/nfe/issuing/emissao_nfe.h"
#include "fiscal/nfe/ui/form_nfe.h"
#include "platform/net/net_options.h"
#include "widgets/dialogs/f3_ajuda_sql.h"
#include "widgets/screen_helpers.h"

#include <QApplication>
#include <QBrush>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

namespace {

class FormNfeTest : public NfeOperacoesTest
{
protected:
    void SetUp() override
    {
        NfeOperacoesTest::SetUp();
        if (IsSkipped())
            return;
        tabelas({"cidade"});
        db->exec("delete from cidade");
        db->exec("insert into cidade (cidade,cidadecodigo) values ('SAO PAULO','3550308'),('CAMPINAS','3509502')");
        db->exec("update empresa set razaosocial='LOJA LTDA',fantasia='LOJA',cidade='SAO PAULO',endereco='RUA A',"
                 "numero='1',bairro='CENTRO',cep='01001-000',telefone='1133334444'");
        db->exec("insert into cliente (id_cliente,fantasia,nome,cgc,cep,endereco,numero,bairro,cidade,uf,email) values "
                 "(7,'JOAO','JOAO DA SILVA','11.222.333/0001-81','13010-000','RUA B','2','CENTRO','CAMPINAS','SP',"
                 "'joao@example.com')");
    }
    // A `danfe` row of the sale (kind NFE) holding an XML of the model given.
    void linhaNFe(const QString& modelo, const QString& estado = "Autorizado")
    {
        db->exec("insert into danfe (empresa,numero,notafiscal,tiponfcnfe,danfe,xmlx,autorizacao,cliente) values "
                 "('LOJA','" + Venda1 + "','00000077','NFE','35260111222333000181550010000000771000005390-nfe',"
                 "'<nfeProc><NFe><infNFe><ide><mod>" + modelo + "</mod><cNF>10000539</cNF><nNF>77</nNF></ide>"
                 "</infNFe></NFe></nfeProc>','" + estado + "','JOAO')");
    }
    // The texts of the messages shown, one per line, for a failed expectation to tell.
    std::string mensagensVistas()
    {
        std::string vistas;
        for (const MessageRequest& m : mensagens->shown)
            vistas += m.text.toStdString() + "\n";
        return vistas;
    }
};

} // namespace

TEST_F(FormNfeTest, AbreNoMovimentoComAsPartesEALista)
{
    venda(Venda1);
    db->exec("update venda set modelo='55' where numero='" + Venda1 + "'");
    linhaNFe("55");
    EstadoVariaveis().ListaDireitos << "notaeletronicaemitir";
    TNotaFiscalEletronica form;
    EXPECT_TRUE(form.MostrarNotaFiscal(nullptr, "LOJA", Venda1, "JOAO", "codigo"));
    EXPECT_TRUE(form.MemoNfe->toPlainText().isEmpty()) << form.MemoNfe->toPlainText().toStdString();
    ASSERT_EQ(form.DbgNFE->rowCount(), 1);
    EXPECT_EQ(form.DbgNFE->item(0, 1)->text(), "00000077");
    EXPECT_EQ(form.EdtClienteRazaoSocial->text(), "JOAO DA SILVA");
    EXPECT_EQ(form.EdtDestIdDest->text(), "1");
    // The movement follows the random code and number of its recorded NF-e.
    EXPECT_EQ(value("select concat(cnf,'|',nf) from venda where numero='" + Venda1 + "'"), "10000539|000077");
    EXPECT_TRUE(form.btnCriarEnviar->isEnabled());
}

// The pages show the rest of the header and of both registries as the note takes them: the
// issuer's registration in digits, the recipient's address, the exit date and time of the movement's
// emission, the random code the movement keeps and the recipient's search key ("&" as "%").
TEST_F(FormNfeTest, PaginasMostramCabecalhoECadastrosDasPartes)
{
    venda(Venda1);
    db->exec("update venda set modelo='55',cnf='4321',maquina='07',emissao='2026-01-10 14:25:30',"
             "acrescimototal=1234.5 where numero='" + Venda1 + "'");
    db->exec("update empresa set inscricaoestadual='110.042.490.114',inscricaomunicipal='12.345-6',"
             "complemento='SALA 2'");
    db->exec("update cliente set fantasia='JOAO & FILHOS',inscricaoestadual='ISENTO',fonecomercial='1912345678',"
             "pais='BRASIL' where id_cliente=7");
    TNotaFiscalEletronica form;
    ASSERT_TRUE(form.MostrarNotaFiscal(nullptr, "LOJA", Venda1, "JOAO & FILHOS", "codigo"))
        << form.MemoNfe->toPlainText().toStdString();
    const std::pair<QLineEdit*, const char*> esperados[] = {
        {form.EdtArquivo, "venda"},
        {form.Edt_cNF, "4321"},
        {form.EdtMaquina, "07"},
        {form.EdtDataEmissao, "10/01/2026 14:25:30"},
        {form.EdtDataSaida, "10/01/2026"},
        {form.EdtHoraSaida, "14:25:30"},
        {form.EdtAcrescimoTotal, "1.234,50"},
        {form.edtEmitIE, "110042490114"},
        {form.edtEmitIM, "123456"},
        {form.edtEmitFantasia, "LOJA"},
        {form.edtEmitLogradouro, "RUA A"},
        {form.edtEmitNumero, "1"},
        {form.edtEmitComp, "SALA 2"},
        {form.edtEmitBairro, "CENTRO"},
        {form.edtEmitFone, "1133334444"},
        {form.EdtClienteInscricao, "ISENTO"},
        {form.EdtClienteEndereco, "RUA B"},
        {form.EdtClienteNumero, "2"},
        {form.EdtClienteBairro, "CENTRO"},
        {form.EdtClienteTelefone, "1912345678"},
        {form.EdtClientePais, "BRASIL"},
        {form.EdtClienteBase, "JOAO % FILHOS"},
    };
    for (const auto& [campo, texto] : esperados) {
        SCOPED_TRACE(campo->objectName().toStdString());
        EXPECT_EQ(campo->text(), QString::fromUtf8(texto));
    }
    EXPECT_EQ(form.EdtRecno->text(), value("select recno from venda where numero='" + Venda1 + "'"));
}

// Leaving asks first: "SIM" closes the form; any other answer keeps it, back on the list. Esc on
// the list asks the same.
TEST_F(FormNfeTest, SairPerguntaEFicaNaListaSemOSim)
{
    TNotaFiscalEletronica form;
    QSignalSpy fechado(&form, &QDialog::rejected);
    for (const bool pelaTecla : {false, true}) {
        SCOPED_TRACE(pelaTecla ? "Esc" : "Sair");
        mensagens->shown.clear();
        form.BtFiltro->setFocus();
        mensagens->answer("NAO");
        if (pelaTecla)
            QTest::keyClick(&form, Qt::Key_Escape);
        else
            form.BtSaida->click();
        EXPECT_TRUE(mensagens->saw(", deseja sair da nota fiscal eletrônica ?"));
        EXPECT_EQ(fechado.count(), 0);
        EXPECT_EQ(form.focusWidget(), form.DbgNFE);
    }
    mensagens->answer("SIM");
    form.BtSaida->click();
    EXPECT_EQ(fechado.count(), 1);
}

// "Gera e envia" on a form just opened works for the company's own environment (production here,
// which the stand-in does not serve, so the status check fails and the user declines the
// contingency): the component is set up for the company before anything is asked of SEFAZ.
TEST_F(FormNfeTest, GeraEEnviaPreparaOComponenteParaAEmpresa)
{
    EstadoVariaveis().ListaDireitos << "notaeletronicaemitir";
    venda(Venda1);
    db->exec("update venda set modelo='55' where numero='" + Venda1 + "'");
    db->exec("update configfiscal set nfeambiente='0'");
    TNotaFiscalEletronica form;
    ASSERT_TRUE(form.MostrarNotaFiscal(nullptr, "LOJA", Venda1, "JOAO", "codigo"));
    const auto& ws = form.Emissao().Componente().Configuracoes().WebServices();
    ASSERT_EQ(ws.Ambiente, taHomologacao);
    mensagens->fallbackAnswer = "NAO"; // no contingency
    form.btnCriarEnviarClick(false);
    EXPECT_EQ(ws.Ambiente, taProducao);
    EXPECT_EQ(value("select ifnull(nf,'') from venda where numero='" + Venda1 + "'"), "");
}

// The NF-e form's export of an empty list speaks its own words, in red, and writes nothing.
TEST_F(FormNfeTest, ExportacaoDeListaVaziaComAsPalavrasDaNFe)
{
    venda(Venda1);
    db->exec("update venda set modelo='55' where numero='" + Venda1 + "'");
    TNotaFiscalEletronica form;
    ASSERT_TRUE(form.MostrarNotaFiscal(nullptr, "LOJA", Venda1, "JOAO", "codigo"));
    ASSERT_EQ(form.DbgNFE->rowCount(), 0);
    mensagens->shown.clear();
    form.DanfExportarClick();
    ASSERT_EQ(mensagens->shown.size(), 1u);
    EXPECT_EQ(mensagens->last().text, NomeUsuario + ", não existem Nota Fiscal para gerar XML !!!");
    EXPECT_EQ(mensagens->last().colour, Vermelho);
}

// The movement's observation, after the salesperson's line when the option asks for it, is the
// note's additional information: shown on "Observações", completed there, and handed to the build.
TEST_F(FormNfeTest, ObservacaoDoMovimentoVaiParaANotaComoCompletada)
{
    tabelasVazias({"cfblob", "vendedor"});
    venda(Venda1);
    db->exec("update venda set modelo='55',vendedor='BETO',observacao='ENTREGAR APOS AS 14H' where numero='" +
             Venda1 + "'");
    db->exec("insert into vendedor (nome,fonecomercial) values ('BETO','1133330000')");
    struct Caso
    {
        bool vendedor;
        QString memo;
    };
    for (const Caso& c : {Caso{false, "ENTREGAR APOS AS 14H"},
                          Caso{true, "Vendedor:BETO Tel:1133330000\nENTREGAR APOS AS 14H"}}) {
        SCOPED_TRACE(c.vendedor);
        db->exec(QString("delete from cfblob"));
        if (c.vendedor)
            db->exec("insert into cfblob (nome,status) values ('nfeexibirvendedorobs','T')");
        TNotaFiscalEletronica form;
        ASSERT_TRUE(form.MostrarNotaFiscal(nullptr, "LOJA", Venda1, "JOAO", "codigo"));
        ASSERT_NE(form.MemoObservacao, nullptr);
        EXPECT_EQ(form.MemoObservacao->toPlainText(), c.memo);
        form.MemoObservacao->appendPlainText("PORTARIA LATERAL");
        form.TransferirEscolhas();
        // What the note's build takes as its `infCpl`.
        EXPECT_EQ(form.Emissao().Fechamento.Observacao, c.memo + "\nPORTARIA LATERAL");
    }
}

// "Consumidor Final (IndFinal=1)" starts as the recipient's registry says: checked unless it is a
// taxpayer ("T"); its SUFRAMA registration is the note's. The user's choice of the final consumer
// and of the buyer's presence goes to the build.
TEST_F(FormNfeTest, ConsumidorFinalESuframaPeloCadastroDoDestinatario)
{
    venda(Venda1);
    db->exec("update venda set modelo='55' where numero='" + Venda1 + "'");
    struct Caso
    {
        const char* contribuinte;
        const char* suframa;
        bool consumidor;
    };
    for (const Caso& c : {Caso{"T", "200123456", false}, Caso{"F", "", true}, Caso{"", "", true}}) {
        SCOPED_TRACE(c.contribuinte);
        db->exec(QString("update cliente set contribuinte='%1',suframa='%2' where fantasia='JOAO'")
                     .arg(c.contribuinte, c.suframa));
        const bool consumidor = c.consumidor;
        TNotaFiscalEletronica form;
        ASSERT_TRUE(form.MostrarNotaFiscal(nullptr, "LOJA", Venda1, "JOAO", "codigo"));
        ASSERT_NE(form.CkConsumidorFinal, nullptr);
        EXPECT_EQ(form.CkConsumidorFinal->isChecked(), consumidor);
        EXPECT_EQ(form.EdtClienteSuframa->text(), c.suframa);
        EXPECT_EQ(form.Emissao().Suframa, c.suframa);
        form.TransferirEscolhas();
        EXPECT_EQ(form.Emissao().ConsumidorFinal, consumidor);
        form.CkConsumidorFinal->setChecked(!consumidor);
        form.CbIndPress->setCurrentText("Internet");
        form.TransferirEscolhas();
        EXPECT_EQ(form.Emissao().ConsumidorFinal, !consumidor);
        EXPECT_EQ(form.Emissao().Presenca, "Internet");
    }
}

// A purchase opens with the page "Importação": its items (supplier's code, description, discount,
// in the items' order) beside the import declaration typed for the note, which goes to the build. A
// sale has no such page.
TEST_F(FormNfeTest, PaginaDeImportacaoSoNasComprasComADeclaracaoParaANota)
{
    const QString compra = QStringLiteral("CP-00000001/a0");
    venda(compra);
    venda(Venda1);
    db->exec("update venda set modelo='55'");
    db->exec("update vendadet set codigofornecedor=concat('F-',codigo),descricao=concat('ITEM ',codigo),"
             "vldesconto=if(codigo='3001',1.5,0) where numero='" + compra + "'");
    db->exec("insert into fornec (fantasia,nome,cgc,cep,endereco,numero,bairro,cidade,uf,pais) values "
             "('JOAO','JOAO IMPORT','11.222.333/0001-81','13010-000','RUA B','2','CENTRO','CAMPINAS','SP',"
             "'ALEMANHA')");
    for (const QString& numero : {compra, Venda1}) {
        SCOPED_TRACE(numero.toStdString());
        const bool importacao = numero == compra;
        TNotaFiscalEletronica form;
        form.MostrarNotaFiscal(nullptr, "LOJA", numero, "JOAO", "codigo desc");
        EXPECT_EQ(form.PgDados1->isTabVisible(form.PgDados1->indexOf(form.TbImportacao)), importacao);
        if (!importacao) {
            EXPECT_EQ(form.DbGridImport->rowCount(), 0);
            continue;
        }
        // "codigo desc" is no column name: the items come by code.
        ASSERT_EQ(form.DbGridImport->rowCount(), 2);
        EXPECT_EQ(form.DbGridImport->item(0, 0)->text(), "F-3001");
        EXPECT_EQ(form.DbGridImport->item(0, 1)->text(), "ITEM 3001");
        EXPECT_EQ(form.DbGridImport->item(0, 2)->text(), "1,50");
        EXPECT_EQ(form.DbGridImport->item(1, 0)->text(), "F-3002");
        form.EdtDeclaNumerodi->setText("2612345678");
        form.EdtDeclaDatadi->setText("05/01/2026");
        form.EdtDeclaLocal->setText("Porto de Santos");
        form.EdtDeclaUF->setText("SP");
        form.EdtDeclaDataDesem->setText("07/01/2026");
        form.EdtDeclaCodExportador->setText("EXP01");
        form.EdtCodigoFabricante->setText("FAB9");
        form.EdtDrawback->setText("20230000001");
        form.TransferirEscolhas();
        const FormularioMontagemNFCe& m = form.Emissao().Montagem;
        EXPECT_EQ(QStringList({m.DeclaracaoNumero, m.DeclaracaoData, m.DeclaracaoLocal, m.DeclaracaoUF,
                               m.DeclaracaoDataDesembaraco, m.DeclaracaoExportador, m.CodigoFabricante,
                               form.Emissao().Drawback}),
                  QStringList({"2612345678", "05/01/2026", "Porto de Santos", "SP", "07/01/2026", "EXP01",
                               "FAB9", "20230000001"}));
    }
}

// The freight typed on the carrier page, for a movement whose items carry none, is the one the
// note's build shares over the items; items with their own freight keep it, the field read-only.
TEST_F(FormNfeTest, FreteDigitadoVaiParaANota)
{
    venda(Venda1);
    db->exec("update venda set modelo='55' where numero='" + Venda1 + "'");
    for (const bool dosItens : {false, true}) {
        SCOPED_TRACE(dosItens);
        db->exec(QString("update vendadet set valorfrete=%1").arg(dosItens ? "2.5" : "0"));
        TNotaFiscalEletronica form;
        ASSERT_TRUE(form.MostrarNotaFiscal(nullptr, "LOJA", Venda1, "JOAO", "codigo"));
        EXPECT_EQ(form.EdtFreteValor->isReadOnly(), dosItens);
        if (!dosItens) {
            form.EdtFreteValor->setText("1500,5");
            emit form.EdtFreteValor->editingFinished();
            EXPECT_EQ(form.EdtFreteValor->text(), "1.500,50");
        }
        form.TransferirEscolhas();
        EXPECT_EQ(TextoParaValor(form.Emissao().Documento.FreteValor), dosItens ? 5.0 : 1500.5);
    }
}

// The form keeps the note's carrier data in this machine's one row: a table left without it gets
// it when the form is created (no volumes), and the carrier page's "Salvar" then writes there.
TEST_F(FormNfeTest, LinhaDoTransporteCriadaQuandoFalta)
{
    tabelasVazias({"dadosnfa0"});
    {
        TNotaFiscalEletronica form;
        EXPECT_EQ(value("select concat(count(*),'|',max(transqtde)) from dadosnfa0"), "1|0");
    }
    TNotaFiscalEletronica form;
    EXPECT_EQ(count("select count(*) from dadosnfa0"), 1);
    venda(Venda1);
    db->exec("update venda set modelo='55' where numero='" + Venda1 + "'");
    ASSERT_TRUE(form.MostrarNotaFiscal(nullptr, "LOJA", Venda1, "JOAO", "codigo"));
    form.TransMarca->setText("ZEFRA");
    form.SalvarTransporteClick();
    EXPECT_EQ(value("select TransMarca from dadosnfa0"), "ZEFRA");
}

// Opening a movement loads the approximate-tax table of the company's state (the file the
// installation keeps for it) before the item taxes are computed.
TEST_F(FormNfeTest, AbrirOMovimentoCarregaATabelaIbptDoEstadoDaEmpresa)
{
    db->exec("drop table if exists ibptax");
    QFile arquivo(PastaSistema + "/TabelaIBPTaxSP15.1.B.csv");
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(
        "codigo;ex;tipo;descricao;nacionalfederal;importadosfederal;estadual;municipal;vigenciainicio;"
        "vigenciafim;chave;versao;fonte\r\n"
        "30049099;;0;Outros "
        "medicamentos;13.45;15.20;18.00;0.00;01/01/2027;30/06/2027;A1B2C3;26.2.A;IBPT\r\n");
    arquivo.close();
    venda(Venda1);
    db->exec("update venda set modelo='55' where numero='" + Venda1 + "'");
    TNotaFiscalEletronica form;
    ASSERT_TRUE(form.MostrarNotaFiscal(nullptr, "LOJA", Venda1, "JOAO", "codigo"));
    EXPECT_EQ(value("select concat(codigo,'|',aliqest) from ibptax"), "30049099|18.0000");
}

// A party whose city has no code but whose CEP is filled is looked up at the CEP service before the
// registry is checked: a code found is the party's (the field shows it, the city table keeps it, no
// line tells of it); a CEP the service does not know is told ahead of the registry's lines. A party
// with its code is never asked for.
TEST_F(FormNfeTest, CodigoDaCidadeQueFaltaBuscadoPeloCep)
{
    TestCa ca;
    HttpsPeer https{ca};
    ASSERT_GT(https.port, 0);
    const ServicosRede servicosAntes = Servicos();
    const QString caAntes = NetOptions::caFile();
    NetOptions::setCaFile(ca.ca());
    Servicos().enderecoCep = https.address();
    WriteFile(https.file("cep/13270000.xml"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><webservicecep><resultado>1</resultado>"
              "<cep>13270-000</cep><logradouro>Rua Um</logradouro><bairro>Centro</bairro>"
              "<cidade>VALINHOS</cidade><uf>SP</uf><cod_ibge_municipio>3556206</cod_ibge_municipio>"
              "<cod_ibge_estado>35</cod_ibge_estado></webservicecep>");
    // The CEPs the service was asked for, in order.
    const auto consultas = [&] {
        QStringList ceps;
        for (const QString& q : QString::fromUtf8(ReadFile(https.file("cep/consultas.txt"))).split('\n'))
            if (const qsizetype i = q.indexOf("val="); i >= 0)
                ceps << q.mid(i + 4);
        return ceps;
    };
    venda(Venda1);
    db->exec("update venda set modelo='55'");

    // Both parties with their codes: the service is not asked.
    {
        TNotaFiscalEletronica form;
        EXPECT_TRUE(form.MostrarNotaFiscal(nullptr, "LOJA", Venda1, "JOAO", "codigo"));
        EXPECT_EQ(form.EdtClienteCodigoCidade->text(), "3509502");
        EXPECT_EQ(form.edtEmitCodCidade->text(), "3550308");
        EXPECT_TRUE(consultas().isEmpty()) << consultas().join(' ').toStdString();
    }

    // The recipient's city is missing from the table: the service gives its code.
    db->exec("update cliente set cidade='VALINHOS',cep='13270-000' where fantasia='JOAO'");
    {
        TNotaFiscalEletronica form;
        EXPECT_TRUE(form.MostrarNotaFiscal(nullptr, "LOJA", Venda1, "JOAO", "codigo"));
        EXPECT_TRUE(form.MemoNfe->toPlainText().isEmpty()) << form.MemoNfe->toPlainText().toStdString();
        EXPECT_EQ(form.EdtClienteCodigoCidade->text(), "3556206");
        EXPECT_EQ(form.Emissao().Documento.Partes.CodigoCidadeDestinatario, 3556206);
        EXPECT_EQ(count("select count(*) from cidade where cidade='VALINHOS' and cidadecodigo='3556206'"), 1);
        EXPECT_EQ(consultas(), QStringList{"13270000"}) << "the issuer has its code";
    }

    // Neither CEP is known to the service: each party's line comes first, then the registry's.
    db->exec("delete from cidade where cidade='VALINHOS'");
    db->exec("update cliente set cep='13999-999' where fantasia='JOAO'");
    db->exec("update empresa set cidade='OSASCO',cep='06999-999'");
    mensagens->shown.clear();
    {
        TNotaFiscalEletronica form;
        EXPECT_FALSE(form.MostrarNotaFiscal(nullptr, "LOJA", Venda1, "JOAO", "codigo"));
        EXPECT_EQ(
            form.MemoNfe->toPlainText().split('\n'),
            (QStringList{" O código da cidade [VALINHOS] do destinatário não está preenchido!",
                         " O código da cidade [OSASCO] do emitente não está preenchido!",
                         " O cadastro do destinatário está faltando a CIDADE para que seja obtido o CÓDIGO "
                         "DA CIDADE verifique!",
                         " O cadastro do EMITENTE está faltando o CÓDIGO DA CIDADE verifique!"}));
        EXPECT_TRUE(form.EdtClienteCodigoCidade->text().isEmpty());
        EXPECT_TRUE(mensagens->saw("foi constatado a falta de dados que influênciará na geração da nota"));
        EXPECT_EQ(consultas().mid(1), (QStringList{"13999999", "06999999"}));
    }
    EXPECT_EQ(count("select count(*) from cidade"), 2) << "nothing kept for a CEP the service does not know";
    Servicos() = servicosAntes;
    NetOptions::setCaFile(caAntes);
}

// "Gera e envia" takes the right to issue: without it the button is greyed, and the complementary
// note's send (which goes through the same routine) is refused with the rights message and sends
// nothing.
TEST_F(FormNfeTest, GeraEEnviaSoComODireitoDeEmitir)
{
    venda(Venda1);
    db->exec("update venda set modelo='55' where numero='" + Venda1 + "'");
    for (const bool direito : {false, true}) {
        SCOPED_TRACE(direito ? "with the right" : "without the right");
        EstadoVariaveis().ListaDireitos.removeAll("notaeletronicaemitir");
        if (direito)
            EstadoVariaveis().ListaDireitos << "notaeletronicaemitir";
        TNotaFiscalEletronica form;
        // Opened on its list (the menus, the command line) as on a movement.
        EXPECT_EQ(form.btnCriarEnviar->isEnabled(), direito);
        ASSERT_TRUE(form.MostrarNotaFiscal(nullptr, "LOJA", Venda1, "JOAO", "codigo"));
        EXPECT_EQ(form.btnCriarEnviar->isEnabled(), direito);
        if (!direito) {
            form.DanfEnviarComplementarClick();
            EXPECT_TRUE(mensagens->saw("você não tem direito a usar essa função"));
            EXPECT_EQ(value("select count(*) from danfe"), "0") << "nothing recorded";
        }
    }
}

TEST_F(FormNfeTest, NotaDeOutroModeloOuCadastroIncompletoNaoAbre)
{
    venda(Venda1);
    linhaNFe("65");
    {
        TNotaFiscalEletronica form;
        EXPECT_FALSE(form.MostrarNotaFiscal(nullptr, "LOJA", Venda1, "JOAO", "codigo"));
        EXPECT_TRUE(mensagens->saw("impossivél gerar a NFe modelo 55 pois este movimento está associado ao xml de "
                                   "modelo 65"));
        EXPECT_FALSE(form.btnCriarEnviar->isEnabled());
    }
    db->exec("delete from danfe");
    db->exec("update venda set modelo='55'");
    db->exec("update cliente set cep='', bairro=''");
    mensagens->shown.clear();
    TNotaFiscalEletronica form;
    EXPECT_FALSE(form.MostrarNotaFiscal(nullptr, "LOJA", Venda1, "JOAO", "codigo"));
    EXPECT_TRUE(form.MemoNfe->toPlainText().contains("O cadastro do destinatário está faltando o BAIRRO verifique!"));
    EXPECT_TRUE(mensagens->saw("foi constatado a falta de dados que influênciará na geração da nota"));
}

// The list holds every NF-e row of the movement: the note cancelled is the one chosen in it (the
// one the question names), not the movement's first row.
TEST_F(FormNfeTest, CanceladaPeloPainelANotaEscolhidaNaLista)
{
    venda(Venda1);
    db->exec("update venda set modelo='55'");
    db->exec("insert into danfe (empresa,numero,notafiscal,tiponfcnfe,danfe,xmlx,autorizacao,cliente) values "
             "('LOJA','" + Venda1 + "','00000076','NFE','35260111222333000181550010000000761000005380-nfe',"
             "'<nfeProc><NFe><infNFe><ide><mod>55</mod><nNF>76</nNF></ide></infNFe></NFe></nfeProc>',"
             "'Pendente Autorização','JOAO')");
    linhaNFe("55", DanfeDenegada);
    TNotaFiscalEletronica form;
    ASSERT_TRUE(form.MostrarNotaFiscal(nullptr, "LOJA", Venda1, "JOAO", "codigo"));
    form.btnCancNF->click();
    ASSERT_EQ(form.DbgNFE->rowCount(), 2);
    form.DbgNFE->setFocus();
    for (int i = 0; i < 2 && form.DbgNFE->currentRow() != 1; ++i)
        QTest::keyClick(form.DbgNFE, Qt::Key_Down);
    ASSERT_EQ(form.DbgNFE->currentRow(), 1);
    form.EdMotivoCancelamento->setPlainText("Nota denegada pela SEFAZ");
    form.CkApagarNota->setChecked(true);
    mensagens->answer("SIM");
    const size_t antes = autoridade.Requisicoes().size();
    form.findChild<QPushButton*>("BtCancelamentoSiga")->click();
    EXPECT_TRUE(mensagens->saw("tem certeza que deseja cancelar a nota fiscal [ 00000077 ]"));
    EXPECT_EQ(autoridade.Requisicoes().size(), antes) << "a denied note is cancelled here only";
    const QString cancelada = value("select numero from venda where tipo='C'");
    ASSERT_FALSE(cancelada.isEmpty());
    EXPECT_EQ(value("select group_concat(concat(notafiscal,':',autorizacao) order by recno) from danfe where numero='" +
                    cancelada + "'"),
              "00000076:Pendente Autorização,00000077:Denegada");
}

// The list may show the search of a note to reference (every NF-e) while the panel is open: the
// note cancelled is still one of the document the form shows, never the other movement's row
// chosen there, and the list leaves its reference mode (a double click picks no reference).
TEST_F(FormNfeTest, CanceladaSoUmaNotaDoDocumentoMostrado)
{
    venda(Venda1);
    db->exec("update venda set modelo='55'");
    linhaNFe("55", DanfeDenegada);
    db->exec("insert into danfe (empresa,numero,notafiscal,tiponfcnfe,danfe,xmlx,autorizacao,cliente) values "
             "('LOJA','VN-OUTRA','00000099','NFE','35260111222333000181550010000000991000005400-nfe',"
             "'<nfeProc><NFe><infNFe><ide><mod>55</mod><nNF>99</nNF></ide></infNFe></NFe></nfeProc>',"
             "'Denegada','MARIA')");
    TNotaFiscalEletronica form;
    ASSERT_TRUE(form.MostrarNotaFiscal(nullptr, "LOJA", Venda1, "JOAO", "codigo"));
    // The cancel mode (the command line's "CANCELA").
    form.CancelarNotaMovimento();
    EXPECT_EQ(form.LbCancelamento->text(), "Cencelamento - Motivo");
    EXPECT_EQ(form.PnTipo->text(), "Cancelar");
    form.ImgPesqChaveClick();
    ASSERT_EQ(form.DbgNFE->rowCount(), 2);
    ASSERT_EQ(form.DbgNFE->item(0, 0)->text(), "VN-OUTRA");
    form.DbgNFE->selectRow(0);
    form.EdMotivoCancelamento->setPlainText("Nota denegada pela SEFAZ");
    form.CkApagarNota->setChecked(true);
    mensagens->answer("SIM");
    form.findChild<QPushButton*>("BtCancelamentoSiga")->click();
    EXPECT_TRUE(mensagens->saw("tem certeza que deseja cancelar a nota fiscal [ 00000077 ] associado ao movimento "
                               "de número [ " + Venda1 + " ]"));
    EXPECT_FALSE(mensagens->saw("00000099"));
    EXPECT_EQ(value("select concat(numero,':',autorizacao) from danfe where notafiscal='00000099'"),
              "VN-OUTRA:Denegada");
    EXPECT_EQ(value("select numero from danfe where notafiscal='00000077'"),
              value("select numero from venda where tipo='C'"));
    EXPECT_EQ(form.PnTipo->text(), "Cancelar");
    form.EdtRefChaveAcesso->clear();
    form.DbgNFEDuploClique();
    EXPECT_TRUE(form.EdtRefChaveAcesso->text().isEmpty());
}

TEST_F(FormNfeTest, CancelamentoDeNotaDenegadaPeloPainel)
{
    venda(Venda1);
    db->exec("update venda set modelo='55'");
    linhaNFe("55", DanfeDenegada);
    TNotaFiscalEletronica form;
    ASSERT_TRUE(form.MostrarNotaFiscal(nullptr, "LOJA", Venda1, "JOAO", "codigo"));
    form.btnCancNF->click();
    ASSERT_TRUE(form.PnCancelamento->isVisibleTo(&form));
    // No choice yet: refused, the focus on the keep option.
    form.EdMotivoCancelamento->setPlainText("Nota denegada pela SEFAZ");
    form.findChild<QPushButton*>("BtCancelamentoSiga")->click();
    EXPECT_TRUE(mensagens->saw("Defina se a venda deve ser mantida ou não !!!"));
    EXPECT_EQ(form.LbCaracteresCancelar->text(), "Caracteres digitados: 24, mínimo obrigatório já foi atingindo");
    form.CkApagarNota->setChecked(true);
    mensagens->answer("SIM");
    const size_t antes = autoridade.Requisicoes().size();
    form.findChild<QPushButton*>("BtCancelamentoSiga")->click();
    EXPECT_EQ(autoridade.Requisicoes().size(), antes) << "a denied note is cancelled here only";
    EXPECT_FALSE(form.PnCancelamento->isVisibleTo(&form));
    EXPECT_EQ(count("select count(*) from venda where tipo='C'"), 1);
    EXPECT_EQ(count("select count(*) from recpag"), 0);
    ASSERT_EQ(form.DbgNFE->rowCount(), 1);
    EXPECT_EQ(form.DbgNFE->item(0, 0)->text(), value("select numero from venda where tipo='C'"));
}

TEST_F(FormNfeTest, LeitoresAutorizadosELocais)
{
    venda(Venda1);
    db->exec("update venda set modelo='55'");
    TNotaFiscalEletronica form;
    ASSERT_TRUE(form.MostrarNotaFiscal(nullptr, "LOJA", Venda1, "JOAO", "codigo"));
    form.EdtCnpjCpfAutXML->setText("123456789012");
    form.findChild<QPushButton*>("BtnIncluirAutXml")->click();
    EXPECT_TRUE(mensagens->saw("somente CNPJ ou CPF devem ser informados nesse campo!"));
    EXPECT_EQ(form.LboxCpjCnpjAutXml->count(), 0);
    form.EdtCnpjCpfAutXML->setText("11.222.333/0001-81");
    form.findChild<QPushButton*>("BtnIncluirAutXml")->click();
    ASSERT_EQ(form.LboxCpjCnpjAutXml->count(), 1);
    EXPECT_EQ(form.Emissao().Documento.Partes.LeitoresXml, QStringList{"11222333000181"});
    // The movement loaded again (as before a query or a print): without the company's accountant
    // the readers listed stay, for the list and for the note; the accountant's CNPJ replaces them.
    ASSERT_TRUE(form.MostrarNotaFiscal(nullptr, "LOJA", Venda1, "JOAO", "codigo"));
    ASSERT_EQ(form.LboxCpjCnpjAutXml->count(), 1);
    EXPECT_EQ(form.LboxCpjCnpjAutXml->item(0)->text(), "11222333000181");
    EXPECT_EQ(form.Emissao().Documento.Partes.LeitoresXml, QStringList{"11222333000181"});
    db->exec("update empresa set SpedContadorCnpj='11.444.777/0001-61'");
    ASSERT_TRUE(form.MostrarNotaFiscal(nullptr, "LOJA", Venda1, "JOAO", "codigo"));
    ASSERT_EQ(form.LboxCpjCnpjAutXml->count(), 1);
    EXPECT_EQ(form.LboxCpjCnpjAutXml->item(0)->text(), "11444777000161");
    EXPECT_EQ(form.Emissao().Documento.Partes.LeitoresXml, QStringList{"11444777000161"});
    db->exec("update empresa set SpedContadorCnpj=null");

    form.EdtLocalId[1]->setText("7");
    form.findChild<QPushButton*>("BtnLocalEntregaAtualizar")->click();
    EXPECT_EQ(form.EdtLocalNome[1]->text(), "JOAO DA SILVA");
    EXPECT_EQ(form.EdtLocalCnpjCpf[1]->text(), "11.222.333/0001-81");
    form.findChild<QPushButton*>("BtnLocalEntregaLimpar")->click();
    EXPECT_TRUE(form.EdtLocalNome[1]->text().isEmpty());
    EXPECT_EQ(count("select count(*) from enderecodanfe"), 0);
}

// The place pages' search: the customers' registry by name; a second search for the same kind
// rewrites the movement's one row; a registry row with a CPF shows it, one without the CNPJ; a
// search closed without a choice keeps the place; "Limpar" on one page removes that kind only.
TEST_F(FormNfeTest, LocaisPesquisadosNoCadastro)
{
    venda(Venda1);
    db->exec("update venda set modelo='55'");
    db->exec("insert into cliente (id_cliente,fantasia,nome,cgc,cpf,inscricaoestadual,cep) values "
             "(8,'MARIA','MARIA SOUZA','','123.456.789-09','','13020-000')");
    TNotaFiscalEletronica form;
    ASSERT_TRUE(form.MostrarNotaFiscal(nullptr, "LOJA", Venda1, "JOAO", "codigo"));
    EXPECT_EQ(form.findChild<QPushButton*>("BtnLocalRetiradaLocalizar")->toolTip(),
              "Alterar / pesquisar dados do local de retirada");
    EXPECT_EQ(form.findChild<QPushButton*>("BtnLocalEntregaLimpar")->toolTip(),
              "Limpar dados do local de entrega");
    const auto escolher = [&](const char* botao, const QString& nome) {
        QString titulo;
        dialogos.whenOpened<TF3AjudaSql>([&](TF3AjudaSql& a) {
            titulo = a.windowTitle();
            if (nome.isEmpty()) {
                a.reject();
                return;
            }
            ASSERT_TRUE(a.Query.locate({"nome"}, {nome}));
            a.DbgF3DblClick();
        });
        form.findChild<QPushButton*>(botao)->click();
        return titulo;
    };
    EXPECT_TRUE(escolher("BtnLocalRetiradaLocalizar", "JOAO DA SILVA").contains("Relação de clientes"));
    EXPECT_EQ(form.EdtLocalId[0]->text(), "7");
    EXPECT_EQ(form.EdtLocalCnpjCpf[0]->text(), "11.222.333/0001-81");
    escolher("BtnLocalRetiradaLocalizar", "MARIA SOUZA");
    EXPECT_EQ(form.EdtLocalNome[0]->text(), "MARIA SOUZA");
    EXPECT_EQ(form.EdtLocalCnpjCpf[0]->text(), "123.456.789-09");
    EXPECT_EQ(form.EdtLocalCep[0]->text(), "13020-000");
    EXPECT_EQ(count("select count(*) from enderecodanfe where retiradaentrada=1 and id_clifor=8 and "
                    "tabelacadastro='cliente' and tabelamov='venda'"),
              1);
    escolher("BtnLocalRetiradaLocalizar", {});
    EXPECT_EQ(form.EdtLocalNome[0]->text(), "MARIA SOUZA")
        << "a search left without a choice changes nothing";
    escolher("BtnLocalEntregaLocalizar", "JOAO DA SILVA");
    EXPECT_EQ(count("select count(*) from enderecodanfe"), 2);
    form.findChild<QPushButton*>("BtnLocalEntregaLimpar")->click();
    EXPECT_TRUE(form.EdtLocalNome[1]->text().isEmpty());
    EXPECT_EQ(form.EdtLocalNome[0]->text(), "MARIA SOUZA");
    EXPECT_EQ(count("select count(*) from enderecodanfe where retiradaentrada=1"), 1);
    EXPECT_EQ(count("select count(*) from enderecodanfe"), 1);
    // Reading the settings reads the places again: a delivery place chosen for the movement from
    // another workstation shows.
    db->exec("insert into enderecodanfe (id_clifor,tabelacadastro,id_movimento,tabelamov,retiradaentrada) "
             "select 8,'cliente',recno,'venda',2 from venda where numero='" +
             Venda1 + "'");
    form.LerConfiguracao();
    EXPECT_EQ(form.EdtLocalNome[1]->text(), "MARIA SOUZA");
    EXPECT_EQ(form.EdtLocalNome[0]->text(), "MARIA SOUZA");
}

// The note takes the movement's emission as its own (a date typed on the movement): emission, exit
// date and exit time. A movement without one leaves the note to be dated when it is built, also
// when the form held a dated movement before (the reload never keeps the earlier date).
TEST_F(FormNfeTest, NotaDatadaPelaEmissaoDoMovimento)
{
    struct Caso
    {
        const char* emissao;
        const char* dataEmissao;
        const char* dataSaida;
        const char* horaSaida;
    };
    const Caso casos[] = {
        {"'2026-12-28 08:15:42'", "28/12/2026 08:15:42", "28/12/2026", "08:15:42"},
        {"'2025-01-02 23:59:00'", "02/01/2025 23:59:00", "02/01/2025", "23:59:00"},
        {"null", "", nullptr, nullptr},
    };
    venda(Venda1);
    TNotaFiscalEletronica form;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.emissao);
        db->exec(QString("update venda set modelo='55',emissao=%1 where numero='%2'").arg(c.emissao, Venda1));
        ASSERT_TRUE(form.MostrarNotaFiscal(nullptr, "LOJA", Venda1, "JOAO", "codigo"));
        const EmissaoNFe& e = form.Emissao();
        EXPECT_EQ(e.DataEmissao, c.dataEmissao);
        if (c.dataSaida) {
            EXPECT_EQ(e.Documento.DataSaida, c.dataSaida);
            EXPECT_EQ(e.Documento.HoraSaida, c.horaSaida);
        }
    }
}

// The list's "Carta de Correção" button brings the letter's page forward over the list, with the
// letters of the selected note; going back to "Normal" hides the page again.
TEST_F(FormNfeTest, CartaDeCorrecaoTrazSuaPaginaParaFrente)
{
    venda(Venda1);
    db->exec("update venda set modelo='55' where numero='" + Venda1 + "'");
    linhaNFe("55");
    db->exec("insert into danfecc (danfe,correcao,nseqevento,xmlresp) values "
             "('35260111222333000181550010000000771000005390-nfe','Corrige o endereco do destinatario',1,"
             "'<cStat>135</cStat>')");
    TNotaFiscalEletronica form;
    ASSERT_TRUE(form.MostrarNotaFiscal(nullptr, "LOJA", Venda1, "JOAO", "codigo"));
    auto* paginas = form.findChild<QTabWidget*>("Page");
    ASSERT_NE(paginas, nullptr);
    paginas->setCurrentIndex(0);
    form.findChild<QPushButton*>("ImCartaDeCorrecao")->click();
    EXPECT_TRUE(form.RdNotaCartaDeCorrecao->isChecked());
    EXPECT_EQ(paginas->currentWidget()->objectName(), "PnDados");
    const int carta = form.PgDados1->indexOf(form.findChild<QWidget*>("TbCartaDeCorrecao"));
    EXPECT_EQ(form.PgDados1->currentIndex(), carta);
    EXPECT_TRUE(form.PgDados1->isTabVisible(carta));
    ASSERT_EQ(form.DbgDanfeCC->rowCount(), 1);
    form.RdNotaNormal->setChecked(true);
    EXPECT_FALSE(form.PgDados1->isTabVisible(carta));
}

// "Carta de Correção" brings its page forward every time it is pressed, and the page lists the
// letters of the note chosen in the list whenever it is shown again: the letter is sent for that
// note, so the list never shows another note's letters.
TEST_F(FormNfeTest, CartasListadasSaoAsDaNotaEscolhida)
{
    venda(Venda1);
    db->exec("update venda set modelo='55' where numero='" + Venda1 + "'");
    const QString chaves[2] = {"35260111222333000181550010000000761000005380-nfe",
                               "35260111222333000181550010000000771000005390-nfe"};
    for (int i = 0; i < 2; ++i) {
        const QString xml = "<nfeProc><NFe><infNFe><ide><mod>55</mod></ide></infNFe></NFe></nfeProc>";
        db->exec("insert into danfe (empresa,numero,notafiscal,tiponfcnfe,danfe,xmlx,autorizacao,cliente) "
                 "values ('LOJA','" +
                 Venda1 + "','0000007" + QString::number(6 + i) + "','NFE','" + chaves[i] + "','" + xml +
                 "','Autorizado','JOAO')");
        // The first note has one letter, the second two.
        for (int seq = 1; seq <= i + 1; ++seq)
            db->exec("insert into danfecc (danfe,correcao,nseqevento,xmlresp) values ('" + chaves[i] +
                     "','Corrige o endereco do destinatario'," + QString::number(seq) +
                     ",'<cStat>135</cStat>')");
    }
    TNotaFiscalEletronica form;
    ASSERT_TRUE(form.MostrarNotaFiscal(nullptr, "LOJA", Venda1, "JOAO", "codigo"));
    auto* paginas = form.findChild<QTabWidget*>("Page");
    ASSERT_NE(paginas, nullptr);
    ASSERT_EQ(form.DbgNFE->rowCount(), 2);
    auto* botao = form.findChild<QPushButton*>("ImCartaDeCorrecao");
    QWidget* carta = form.findChild<QWidget*>("TbCartaDeCorrecao");
    const struct
    {
        int linha;
        int cartas;
    } casos[] = {{0, 1}, {1, 2}, {0, 1}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.linha);
        paginas->setCurrentIndex(0);
        form.DbgNFE->selectRow(c.linha);
        botao->click();
        EXPECT_EQ(paginas->currentWidget()->objectName(), "PnDados");
        EXPECT_EQ(form.PgDados1->currentWidget(), carta);
        EXPECT_EQ(form.DbgDanfeCC->rowCount(), c.cartas);
    }
    // Another note chosen while the page is away: shown again, it lists that note's letters.
    form.DbgNFE->selectRow(1);
    form.PgDados1->setCurrentIndex(0);
    form.PgDados1->setCurrentWidget(carta);
    ASSERT_EQ(form.DbgDanfeCC->rowCount(), 2);
    // Letters of an even record number are drawn on light blue, the others as the grid draws them.
    for (int i = 0; i < 2; ++i) {
        const QString recno = value("select recno from danfecc where danfe='" + chaves[1] +
                                    "' and nseqevento=" + form.DbgDanfeCC->item(i, 0)->text());
        SCOPED_TRACE(recno.toStdString());
        for (int c = 0; c < 3; ++c) {
            const QBrush fundo = form.DbgDanfeCC->item(i, c)->background();
            if (recno.toLongLong() % 2 == 0) {
                EXPECT_EQ(fundo.color(), QColor(223, 240, 255));
            } else {
                EXPECT_EQ(fundo.style(), Qt::NoBrush);
            }
        }
    }
}

// While the component talks to SEFAZ the status bar tells what it does, and is emptied when it is
// idle again.
TEST_F(FormNfeTest, BarraDeStatusAcompanhaOComponente)
{
    venda(Venda1);
    db->exec("update venda set modelo='55' where numero='" + Venda1 + "'");
    TNotaFiscalEletronica form;
    ASSERT_TRUE(form.MostrarNotaFiscal(nullptr, "LOJA", Venda1, "JOAO", "codigo"));
    QStringList vistos;
    TZEDiNFe& componente = form.Emissao().Componente();
    const std::function<void()> doFormulario = componente.OnStatusChange;
    ASSERT_TRUE(doFormulario);
    componente.OnStatusChange = [&] {
        doFormulario();
        vistos << form.Status->text();
    };
    // Without the company's certificate the query stops before anything leaves the workstation:
    // the bar still follows the component into the query and back to idle.
    form.findChild<QPushButton*>("btnStatusServ")->click();
    componente.OnStatusChange = doFormulario;
    EXPECT_EQ(vistos, (QStringList{"Verificando Status do serviço aguarde...", ""}));
    // A failure that is not the secure channel's is its own message, under "Atenção"; the check
    // shows the "Mensagens" page.
    ASSERT_FALSE(mensagens->shown.empty());
    EXPECT_EQ(mensagens->last().title, "Atenção");
    EXPECT_FALSE(mensagens->last().text.isEmpty());
    EXPECT_FALSE(mensagens->saw("erro ao consultar")) << mensagens->last().text.toStdString();
    EXPECT_EQ(form.findChild<QTabWidget*>("Page")->currentWidget(), form.MemoNfe);
}

TEST_F(FormNfeTest, RegistradoParaOBotaoNFeDosDocumentos)
{
    RegistrarJanelasNFe();
    EXPECT_TRUE(NotaFiscalRegistrada("TNotaFiscalEletronica"));
    RegistrarNotaFiscal("TNotaFiscalEletronica", {});
}

// A return CFOP stops "Gera e envia" where the user asked to complete it: the purpose
// "Devolução/Retorno" (a return note, chosen on the form) with no referenced document brings the
// references' page forward; the same CFOP under "Normal" brings the settings page on its
// "WebService" tab. Nothing is numbered or sent.
TEST_F(FormNfeTest, CfopDeDevolucaoLevaAPaginaACompletar)
{
    tabelasVazias({"nfeconhecimento"});
    struct Caso
    {
        const char* finalidade;
        const char* pergunta;
        const char* pagina;
        const char* abaInterna;
    };
    const Caso casos[] = {
        {"RdDevolucao", "você está emitindo uma nota de devolução sem informar a nota(s) de referência.",
         "PnDados", "NotaReferenciadas"},
        {"RdNotaNormal", "você está utilizando uma natureza(CFOP) de devolução [5.202]", "TbConfiguracao",
         "TbWebService"},
    };
    // The settings page comes forward for whoever may change the settings.
    EstadoVariaveis().ListaDireitos << "notaeletronicaemitir" << "notaeletronicaconfigurar";
    venda(Venda1);
    db->exec("update venda set modelo='55',natureza='5.202' where numero='" + Venda1 + "'");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.finalidade);
        mensagens->shown.clear();
        TNotaFiscalEletronica form;
        ASSERT_TRUE(form.MostrarNotaFiscal(nullptr, "LOJA", Venda1, "JOAO", "codigo"));
        auto* finalidade = form.findChild<QRadioButton*>(c.finalidade);
        ASSERT_NE(finalidade, nullptr);
        finalidade->setChecked(true);
        const size_t antes = autoridade.Requisicoes().size();
        mensagens->answer("SIM"); // abort and complete it first
        form.btnCriarEnviarClick(false);
        EXPECT_TRUE(mensagens->saw(c.pergunta));
        const auto* paginas = form.findChild<QTabWidget*>("Page");
        ASSERT_NE(paginas, nullptr);
        EXPECT_EQ(paginas->currentWidget()->objectName(), c.pagina);
        const auto* interna = QString(c.pagina) == "PnDados" ? form.PgDados1
                                                             : form.findChild<QTabWidget*>("PgConfiguracao");
        ASSERT_NE(interna, nullptr);
        EXPECT_EQ(interna->currentWidget()->objectName(), c.abaInterna);
        EXPECT_EQ(autoridade.Requisicoes().size(), antes) << "nothing sent";
        EXPECT_EQ(value("select ifnull(nf,'') from venda where numero='" + Venda1 + "'"), "");
    }
}

// A note with no one named to download its XML stops before anything is numbered or sent: the
// message in red, and the data page comes forward on the readers' tab with the field to type one.
TEST_F(FormNfeTest, SemLeitorDoXmlLevaALista)
{
    EstadoVariaveis().ListaDireitos << "notaeletronicaemitir";
    venda(Venda1);
    db->exec("update venda set modelo='55' where numero='" + Venda1 + "'");
    TNotaFiscalEletronica form;
    ASSERT_TRUE(form.MostrarNotaFiscal(nullptr, "LOJA", Venda1, "JOAO", "codigo"));
    auto* lista = form.findChild<QListWidget*>("LboxCpjCnpjAutXml");
    auto* excluir = form.findChild<QPushButton*>("BtnExcluirAutXml");
    ASSERT_NE(lista, nullptr);
    ASSERT_NE(excluir, nullptr);
    while (lista->count() > 0) {
        lista->setCurrentRow(0);
        excluir->click();
    }
    const size_t antes = autoridade.Requisicoes().size();
    mensagens->shown.clear();
    // The form's component has no certificate here, so SEFAZ cannot be reached: the user takes the
    // SVC-RS contingency, confirms issuing in it, and the build goes on to the readers.
    mensagens->answer("SIM");
    mensagens->answer("SIM");
    form.findChild<QPushButton*>("btnCriarEnviar")->click();
    const QString texto = "Deve ser identificado por CNPJ ou CPF uma entidade que poderá realizar o download do XML!";
    ASSERT_TRUE(mensagens->saw(texto)) << mensagensVistas();
    for (const MessageRequest& m : mensagens->shown)
        EXPECT_TRUE(!m.text.contains(texto) || m.colour == Vermelho);
    const auto* paginas = form.findChild<QTabWidget*>("Page");
    ASSERT_NE(paginas, nullptr);
    EXPECT_EQ(paginas->currentWidget()->objectName(), "PnDados");
    EXPECT_EQ(form.PgDados1->currentWidget()->objectName(), "TbCpfCnpjAutXML");
    EXPECT_EQ(autoridade.Requisicoes().size(), antes) << "nothing sent";
    EXPECT_EQ(value("select ifnull(nf,'') from venda where numero='" + Venda1 + "'"), "");
}

// A transport row without the volumes' quantity (the shop fills it by hand) stops the note before
// anything is numbered or sent: the message in red, and the carrier's page comes forward on the
// quantity to type it.
TEST_F(FormNfeTest, SemQuantidadeDosVolumesLevaAoTransporte)
{
    EstadoVariaveis().ListaDireitos << "notaeletronicaemitir";
    venda(Venda1);
    db->exec("update venda set modelo='55' where numero='" + Venda1 + "'");
    // The accountant may download the note's XML; the shop is in the Simples Nacional, as its
    // items' codes are.
    db->exec("update empresa set SpedContadorCnpj='11.444.777/0001-61'");
    db->exec("update configfiscal set crt='1'");
    TNotaFiscalEletronica form;
    ASSERT_TRUE(form.MostrarNotaFiscal(nullptr, "LOJA", Venda1, "JOAO", "codigo"));
    // The shop types the volumes' quantity itself: the movement opened again leaves it blank.
    form.Emissao().Envio.NaoPreencherQtdeTransporte = true;
    ASSERT_TRUE(GravarConfiguracaoNFe(form.Emissao()));
    ASSERT_TRUE(form.MostrarNotaFiscal(nullptr, "LOJA", Venda1, "JOAO", "codigo"));
    ASSERT_TRUE(form.DbQuantidade->text().trimmed().isEmpty()) << form.DbQuantidade->text().toStdString();
    const size_t antes = autoridade.Requisicoes().size();
    mensagens->shown.clear();
    // No certificate here, so SEFAZ cannot be reached: the user takes the SVC-RS contingency and
    // confirms issuing in it, gives the items the movement's CFOP, and the build goes on to the
    // volumes.
    for (int i = 0; i < 3; ++i)
        mensagens->answer("SIM");
    form.findChild<QPushButton*>("btnCriarEnviar")->click();
    const QString texto = "O campo quantidade está vazio na aba de dados da transportadora !";
    ASSERT_TRUE(mensagens->saw(texto)) << mensagensVistas();
    for (const MessageRequest& m : mensagens->shown)
        EXPECT_TRUE(!m.text.contains(texto) || (m.colour == Vermelho && m.title == "Atenção!"));
    const auto* paginas = form.findChild<QTabWidget*>("Page");
    ASSERT_NE(paginas, nullptr);
    EXPECT_EQ(paginas->currentWidget()->objectName(), "PnDados");
    EXPECT_EQ(form.PgDados1->currentWidget()->objectName(), "TbTransportadora");
    EXPECT_EQ(autoridade.Requisicoes().size(), antes) << "nothing sent";
    EXPECT_EQ(value("select ifnull(nf,'') from venda where numero='" + Venda1 + "'"), "");
}

// An export's shipping fields are shown only for a CFOP of export (7...), and the state and place
// the goods leave the country by, typed there, are what the note's build puts in its `exporta`.
TEST_F(FormNfeTest, CamposDeExportacaoSoNaExportacaoEVaoParaANota)
{
    venda(Venda1);
    const char* campos[] = {"ExportarEdtUF", "ExportarEdtLocalEmbarq", "ExportarEdtUFSaida", "ExportarEdtLocalSaida"};
    const std::pair<const char*, bool> casos[] = {{"5.102", false}, {"7.101", true}};
    for (const auto& [cfop, exportacao] : casos) {
        SCOPED_TRACE(cfop);
        db->exec(QString("update venda set modelo='55',natureza='%1' where numero='%2'").arg(cfop, Venda1));
        TNotaFiscalEletronica form;
        ASSERT_TRUE(form.MostrarNotaFiscal(nullptr, "LOJA", Venda1, "JOAO", "codigo"));
        for (const char* nome : campos) {
            auto* campo = form.findChild<QLineEdit*>(nome);
            ASSERT_NE(campo, nullptr) << nome;
            EXPECT_EQ(!campo->isHidden(), exportacao) << nome << " CFOP " << form.EdtCfop->text().toStdString();
        }
        if (!exportacao)
            continue;
        form.findChild<QLineEdit*>("ExportarEdtUFSaida")->setText("SP");
        form.findChild<QLineEdit*>("ExportarEdtLocalSaida")->setText("Porto de Santos");
        form.TransferirEscolhas();
        // What the note's build takes as the export's `UFSaidaPais` and `xLocExporta`.
        EXPECT_EQ(form.Emissao().Montagem.ExportarUF, "SP");
        EXPECT_EQ(form.Emissao().Montagem.ExportarLocalEmbarque, "Porto de Santos");
    }
}

// "Enviar contingência" re-sends only a note issued in contingency, and only while the emission
// form is normal again: otherwise the settings page comes forward on its "WebService" tab beside
// the message. Either refusal sends nothing and leaves the row as it was.
TEST_F(FormNfeTest, ReenvioDeContingenciaRecusadoComAPaginaACorrigir)
{
    struct Caso
    {
        const char* estado;
        const char* forma;
        const char* mensagem;
        bool configuracao;
    };
    const Caso casos[] = {
        {"Autorizado", "0", "esta nota não está pendente de envio para Sefaz", false},
        {"FSDA", "6", "Mude o modo de emissão para normal, antes de usar esta função!", true},
    };
    // The settings page comes forward for whoever may change the settings.
    EstadoVariaveis().ListaDireitos << "notaeletronicaconfigurar";
    venda(Venda1);
    db->exec("update venda set modelo='55' where numero='" + Venda1 + "'");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.estado);
        db->exec("delete from danfe");
        linhaNFe("55", c.estado);
        db->exec(QString("update configfiscal set nfeformaemissao='%1'").arg(c.forma));
        mensagens->shown.clear();
        TNotaFiscalEletronica form;
        ASSERT_TRUE(form.MostrarNotaFiscal(nullptr, "LOJA", Venda1, "JOAO", "codigo"));
        const size_t antes = autoridade.Requisicoes().size();
        form.findChild<QPushButton*>("DanfEnviaContingencia")->click();
        EXPECT_TRUE(mensagens->saw(c.mensagem));
        const auto* paginas = form.findChild<QTabWidget*>("Page");
        ASSERT_NE(paginas, nullptr);
        if (c.configuracao) {
            EXPECT_EQ(paginas->currentWidget()->objectName(), "TbConfiguracao");
            EXPECT_EQ(form.findChild<QTabWidget*>("PgConfiguracao")->currentWidget()->objectName(),
                      "TbWebService");
        } else {
            EXPECT_EQ(paginas->currentIndex(), 0);
        }
        EXPECT_EQ(autoridade.Requisicoes().size(), antes) << "nothing sent";
        EXPECT_EQ(value("select autorizacao from danfe"), c.estado);
    }
    db->exec("update configfiscal set nfeformaemissao='0'");
}

// The clerk's right button on the list's and panels' main buttons pops up the operational help for
// that button; a filter field or the cancellation reason entered turns light yellow, white again
// when left.
TEST_F(FormNfeTest, AjudaPeloBotaoDireitoECorDoCampoEmEdicao)
{
    ControlesGlobais& globais = ControlesTela();
    const ControlesGlobais antes = globais;
    QMenu ajuda;
    globais.CursoMenu = &ajuda;
    globais.HelpFoco = ajuda.addAction("Ajuda deste item");
    globais.HelpTotal = ajuda.addAction("Ajuda geral");
    TNotaFiscalEletronica form;
    for (const char* nome : {"BtFiltro", "BtPreviaNfe", "BtSaida", "btnImprimir", "BtIncluirReferenciada",
                             "BtExcluirReferenciada", "BtSigaReferenciada", "BtSaidaConfiguracao",
                             "EdtDanfeLinha", "EdtEmpresaLinha", "EdtAmbienteLinha"}) {
        SCOPED_TRACE(nome);
        auto* botao = form.findChild<QWidget*>(nome);
        ASSERT_NE(botao, nullptr);
        ajuda.hide();
        form.setProperty("helpFile", QVariant());
        QTest::mousePress(botao, Qt::RightButton);
        QTest::mouseRelease(botao, Qt::RightButton);
        EXPECT_TRUE(ajuda.isVisible());
        // A control without a hint of its own leaves the action showing its text.
        EXPECT_EQ(globais.HelpFoco->toolTip(),
                  botao->toolTip().isEmpty() ? "Ajuda deste item" : botao->toolTip());
        EXPECT_TRUE(form.property("helpFile").toString().endsWith("help/help_nivaro_operacional.chm"));
    }
    ajuda.hide();
    globais = antes;

    form.BtFiltro->click();
    for (QWidget* campo : std::initializer_list<QWidget*>{
             form.NotaFiscalEmpresa, form.NotaFiscalNumero, form.NotaFiscalCliente, form.NotaFiscalStatus,
             form.EdMotivoCancelamento, form.EdtDanfeLinha, form.EdtEmpresaLinha, form.EdtAmbienteLinha}) {
        SCOPED_TRACE(campo->objectName().toStdString());
        QFocusEvent entra(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(campo, &entra);
        EXPECT_TRUE(campo->styleSheet().contains("rgb(255, 255, 128)")) << campo->styleSheet().toStdString();
        QFocusEvent sai(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(campo, &sai);
        EXPECT_TRUE(campo->styleSheet().contains("white")) << campo->styleSheet().toStdString();
    }
}
