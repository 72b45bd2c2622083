#include "compra_fixture.h"
#include "support/autoridade_nfe.h"
#include "support/componente_teste.h"

#include "fiscal/nfe/webservices/web_services.h"
#include "platform/ui/progress_service.h"

#include "core/db/activity_log.h"
#include "core/db/tabela_log.h"
#include "core/services/janelas_registradas.h"
#include "core/text/conversoes.h"
#include "fiscal/dfe/ini_file.h"
#include "fiscal/nfe/incoming/ui/associa_codigos.h"
#include "fiscal/nfe/incoming/ui/consulta_portal.h"
#include "fiscal/nfe/incoming/ui/janelas_captura.h"
#include "fiscal/nfe/incoming/ui/nota_entrada_xml.h"
#include "products/ui/grid/grade_lancamento.h"
#include "support/widgets/cores_foco.h"
#include "tables/ui/tabelas_admin.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

// A first start opens with the internal code chosen and every box clear; the options chosen are
// saved when the posting starts, even when it is then refused.
TEST_F(CompraXmlTest, TelaGuardaAsOpcoesMesmoQuandoRecusa)
{
    const QString ini = pasta.filePath("opcoes.ini");
    {
        TNotaEntradaXml tela;
        tela.ArquivoOpcoes = ini;
        tela.LerDadosTela();
        EXPECT_TRUE(tela.CkProdInterno->isChecked());
        // The note's margin is a percentage: it is divided unless the user says otherwise.
        EXPECT_TRUE(tela.CkDividirMVA->isChecked());
        EXPECT_FALSE(tela.CkUsarDetalhadaExistente->isChecked() ||
                     tela.CkNoCadastroPreencherExtra1ComCprod->isChecked());
        tela.CkFabricaEanFabrica->setChecked(true);
        tela.CkDividirMVA->setChecked(false);
        tela.BtSiga->click();
        EXPECT_TRUE(mensagens->saw("ANA, selecione uma empresa para continuar!"));
    }
    IniFile arquivo(ini);
    ASSERT_TRUE(arquivo.Carregar());
    EXPECT_EQ(arquivo.LerTexto("nfecaptura", "CkFabricaEanFabrica"), "1");
    EXPECT_EQ(arquivo.LerTexto("nfecaptura", "CkProdInterno"), "0");
    EXPECT_EQ(arquivo.LerTexto("nfecaptura", "CkDividirMVA"), "0");
    TNotaEntradaXml outra;
    outra.ArquivoOpcoes = ini;
    outra.LerDadosTela();
    EXPECT_TRUE(outra.CkFabricaEanFabrica->isChecked());
    EXPECT_FALSE(outra.CkDividirMVA->isChecked());
}

// Options that cannot be kept (the file's folder is gone) are told to the user; the posting goes
// on with the options on the screen.
TEST_F(CompraXmlTest, TelaAvisaQuandoAsOpcoesNaoPodemSerGuardadas)
{
    const QString ini = pasta.filePath("sem-pasta/opcoes.ini");
    TNotaEntradaXml tela;
    tela.ArquivoOpcoes = ini;
    tela.CkDividirMVA->setChecked(true);
    tela.BtSiga->click();
    EXPECT_TRUE(mensagens->saw("ANA, não foi possível gravar as opções da captura no arquivo " + ini));
    EXPECT_TRUE(mensagens->saw("ANA, selecione uma empresa para continuar!"));
    EXPECT_FALSE(QFileInfo::exists(ini));
}

// "Executar" posts the chosen file: the payables are asked first; the form closes saying the
// number. A file read as an empty note is refused and the form stays.
TEST_F(CompraXmlTest, TelaLancaOArquivoEscolhido)
{
    produtos(2);
    const NotaFornecedor nota = GerarNotaFornecedor(pasta, 2, 1520, 1);
    const QString arquivo = GravarArquivoTeste(pasta.filePath("nota.xml"), nota.xml);
    const QString vazio = GravarArquivoTeste(pasta.filePath("vazio.xml"), "<nfeProc/>");
    TNotaEntradaXml tela;
    tela.ArquivoOpcoes = pasta.filePath("opcoes.ini");
    tela.CbEmpresa->setCurrentText("LOJA");
    dialogos.answerFile(vazio);
    tela.BtCapturarXML->click();
    EXPECT_EQ(tela.EdNomeXml->text(), vazio);
    tela.BtSiga->click();
    EXPECT_TRUE(mensagens->saw("ANA, o XML não pode ser capturado"));
    EXPECT_EQ(tela.result(), 0);
    EXPECT_EQ(count("select count(*) from venda"), 0);

    tela.EdNomeXml->setText(arquivo);
    mensagens->answer("SIM");
    ScopedScriptedProgress progresso;
    tela.BtSiga->click();
    // The progress window follows the items and is closed at the end.
    QStringList comandos;
    for (const auto& r : progresso->reports)
        if (r.kind == "control")
            comandos << r.text + (r.number ? QString::number(r.number) : QString());
    EXPECT_EQ(comandos, (QStringList{"criar2", "andamento", "andamento", "fechar"}));
    EXPECT_TRUE(mensagens->saw("Deseja incluir o financeiro em contas à pagar referênte a esta nota?"));
    EXPECT_TRUE(mensagens->saw("ANA, Arquivo XML incluido no movimento de estoque/Compra com o número [CP-"));
    EXPECT_EQ(tela.result(), int(QDialog::Accepted));
    EXPECT_EQ(count("select count(*) from vendadet"), 2);
    EXPECT_EQ(count("select count(*) from recpag"), 1);
}

// In the relation-list mode the association lists the note's items with the products found; the
// user concludes and the items are posted through their rows; leaving the association posts nothing.
TEST_F(CompraXmlTest, TelaComListaDeRelacionamento)
{
    produtos(2);
    db->exec("update estoque set codigofornecedor='XYZ' where codigo='9001'");
    db->exec("update estoque set precovenda=15");
    associados({"9000", "9001"});
    const NotaFornecedor nota = GerarNotaFornecedor(pasta, 2);
    const QString arquivo = GravarArquivoTeste(pasta.filePath("nota.xml"), nota.xml);
    TNotaEntradaXml tela;
    tela.ArquivoOpcoes = pasta.filePath("opcoes.ini");
    tela.CbEmpresa->setCurrentText("LOJA");
    tela.EdNomeXml->setText(arquivo);
    tela.CkRelaciona->setChecked(true);
    dialogos.whenOpened<TFormAssociaCod>([](TFormAssociaCod& f) { f.BtSaida->click(); });
    tela.BtSiga->click();
    EXPECT_EQ(count("select count(*) from venda"), 0);

    QStringList codigos;
    dialogos.whenOpened<TFormAssociaCod>([this, &codigos](TFormAssociaCod& f) {
        for (int r = 0; r < f.DbGridProdutos->rowCount(); ++r)
            codigos << f.DbGridProdutos->item(r, TFormAssociaCod::Coluna("codigo"))->text();
        // The second item counts 12 shop units in each of the supplier's.
        f.DbGridProdutos->item(1, TFormAssociaCod::Coluna("qtderelacionada"))->setText("12");
        // ... in a unit that must be given first.
        f.BtConcluir->click();
        EXPECT_TRUE(mensagens->saw(
            "ANA, foi definido a quantidade de relacionamento, mais a unidade está em branco!"));
        EXPECT_EQ(f.DbGridProdutos->currentColumn(), TFormAssociaCod::Coluna("unidade"));
        f.DbGridProdutos->item(1, TFormAssociaCod::Coluna("unidade"))->setText("UN");
        // A sale price of zero is refused too.
        f.DbGridProdutos->item(0, TFormAssociaCod::Coluna("precovenda"))->setText("0");
        f.BtConcluir->click();
        EXPECT_TRUE(mensagens->saw(
            "ANA, existe itens com o preço de venda zerado ou negativo, verifique para continuar!"));
        EXPECT_EQ(f.DbGridProdutos->currentRow(), 0);
        EXPECT_EQ(f.Estado, "");
        f.DbGridProdutos->item(0, TFormAssociaCod::Coluna("precovenda"))->setText("15");
        f.BtConcluir->click();
    });
    tela.BtSiga->click();
    EXPECT_EQ(codigos, (QStringList{"9000", "9001"}));
    EXPECT_EQ(count("select count(*) from vendadet"), 2);
    EXPECT_EQ(value("select round(qtderelacionada,0) from vendadet where codigo='9001'"), "12");
    EXPECT_DOUBLE_EQ(saldo("9001"), 10 + 36);
    EXPECT_EQ(count("select count(*) from codorigfornec where fornecedor='11222333/0001-81' and codigo<>''"),
              2);
}

// The DANFE's decimal places come from the company's section of the program's INI (at least 0 for
// quantities and 2 for unit prices); while the component talks to the authority its state is a
// floating notice, closed when it is idle again.
TEST_F(CompraXmlTest, EntradaLeAsCasasDoDanfeEAvisaOEstadoDoComponente)
{
    const QString ini = pasta.filePath("opcoes.ini");
    {
        IniFile arquivo(ini);
        arquivo.GravarTexto("LOJA", "casasqtde", "4");
        arquivo.GravarTexto("LOJA", "casasvenda", "1");
        ASSERT_TRUE(arquivo.Salvar());
    }
    TNotaEntradaXml tela;
    tela.ArquivoOpcoes = ini;
    tela.CbEmpresa->setCurrentText("LOJA");
    tela.ConfigurarComponenteCaptura();
    EXPECT_EQ(tela.ZEDiNFeDANFeRL1.CasasDecimais.qCom(), 4);
    EXPECT_EQ(tela.ZEDiNFeDANFeRL1.CasasDecimais.vUnCom(), 2);
    tela.CbEmpresa->setCurrentText("FILIAL");
    tela.ConfigurarComponenteCaptura();
    EXPECT_EQ(tela.ZEDiNFeDANFeRL1.CasasDecimais.qCom(), 0);
    EXPECT_EQ(tela.ZEDiNFeDANFeRL1.CasasDecimais.vUnCom(), 2);

    AutoridadeNFe autoridade;
    ConfigurarComponente(tela.ZEDiNFe1, pasta, &autoridade, nfe::moNFe);
    tela.ZEDiNFe1.SSL().SSLType = LT_TLSv1_2;
    ScopedScriptedProgress progresso;
    EXPECT_TRUE(tela.ZEDiNFe1.WebServices().StatusServico.Executar());
    ASSERT_EQ(progresso->reports.size(), 2u);
    EXPECT_EQ(progresso->reports[0].kind, "alert");
    EXPECT_EQ(progresso->reports[0].text, "Verificando Status do servico...");
    EXPECT_EQ(progresso->reports[0].number, 0) << "kept until closed";
    EXPECT_EQ(progresso->reports[1].text, "") << "the idle state closes it";
}

// The download's component takes the chosen company's certificate and nothing else: one loaded for
// a company chosen before is released when the company chosen has none.
TEST_F(CompraXmlTest, EntradaNaoBaixaComOCertificadoDeOutraEmpresa)
{
    TNotaEntradaXml tela;
    ConfigurarComponente(tela.ZEDiNFe1, pasta, nullptr, nfe::moNFe);
    tela.ZEDiNFe1.SSL().CarregarCertificado();
    ASSERT_TRUE(tela.ZEDiNFe1.SSL().CertificadoLido());
    tela.CbEmpresa->setCurrentText("FILIAL");
    tela.ConfigurarComponenteCaptura();
    EXPECT_FALSE(tela.ZEDiNFe1.SSL().CertificadoLido());
    const TCertificadosConf& c = tela.ZEDiNFe1.Configuracoes().Certificados();
    EXPECT_TRUE(c.DadosPFX().isEmpty() && c.ArquivoPFX().isEmpty() && c.NumeroSerie().isEmpty() &&
                c.Senha().isEmpty());
}

// The download's component takes the layout 4.00 with its schemas, the model the key names in its
// 21st and 22nd places (NF-e for no key, a key of another model leaving it as it was), the
// program's NF-e folder for its files, and a normal emission.
TEST_F(CompraXmlTest, EntradaTomaOModeloDaChaveParaODownload)
{
    TNotaEntradaXml tela;
    tela.CbEmpresa->setCurrentText("FILIAL");
    TConfiguracoesNFe& conf = tela.ZEDiNFe1.Configuracoes();
    const QString chave = "3524011122233300018155001000001520100001520";
    const QString nfce = QString(chave).replace(20, 2, "65");
    const QString outra = QString(chave).replace(20, 2, "57");
    const struct
    {
        QString digitada;
        nfe::TpcnModeloDF antes, depois;
    } casos[] = {
        {"", nfe::moNFCe, nfe::moNFe},   {"NFe" + chave, nfe::moNFCe, nfe::moNFe},
        {nfce, nfe::moNFe, nfe::moNFCe}, {outra, nfe::moNFCe, nfe::moNFCe},
        {outra, nfe::moNFe, nfe::moNFe},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitada.toStdString());
        conf.Geral().setModeloDF(c.antes);
        conf.Geral().VersaoDF = nfe::ve310;
        conf.Geral().FormaEmissao = teContingencia;
        conf.Arquivos().PathEvento = conf.Arquivos().PathInu = conf.Arquivos().PathNFe = "/tmp/outra";
        tela.EdtChaveDeAcesso->setText(c.digitada);
        tela.ConfigurarComponenteCaptura();
        EXPECT_EQ(conf.Geral().ModeloDF(), c.depois);
        EXPECT_EQ(conf.Geral().VersaoDF, nfe::ve400);
        EXPECT_EQ(conf.Geral().FormaEmissao, teNormal);
        EXPECT_TRUE(QFileInfo(QDir(conf.Arquivos().PathSchemas()).filePath("leiauteNFe_v4.00.xsd")).size() >
                    0)
            << conf.Arquivos().PathSchemas().toStdString();
        const QString pastaNFe = QDir(PastaPrograma()).filePath("nfe");
        for (const QString& p :
             {conf.Arquivos().PathEvento, conf.Arquivos().PathInu, conf.Arquivos().PathNFe})
            EXPECT_EQ(QDir::cleanPath(p), QDir::cleanPath(pastaNFe));
    }
}

// An item whose product has a size/colour grid opens the grid once the purchase is posted, again
// and again while the user leaves it undistributed and asks to go back; given up, the promise to
// complete it is logged and said. Products without a grid open nothing.
TEST_F(CompraXmlTest, ItemComGradeAbreADistribuicaoAteSerFeitaOuDeixada)
{
    tabelas({"grademovimento", "gradedesc1", "gradedesc2", "produtos"});
    for (const char* t : {"grade", "grademovimento", "gradedesc1", "gradedesc2"})
        db->exec(QString("delete from ") + t);
    const QString log = NomeTabelaLogDe(QDate::currentDate());
    CriarTabelaLog(log);
    db->exec("delete from " + log);
    DescartarLogPendente();
    produtos(3);
    db->exec("insert into gradedesc1 (recno,gradedesc1) values (1,'P'),(2,'M')");
    db->exec("insert into gradedesc2 (recno,gradedesc2) values (1,'Azul')");
    // The first and the third product have a grid; the second has none.
    for (const char* codigo : {"9000", "9002"})
        db->exec(
            QString("insert into grade (id_estoque,id_gradedesc1,id_gradedesc2) select e.recno,d.recno,1 "
                    "from estoque e, gradedesc1 d where e.codigo='") +
            codigo + "'");
    const NotaFornecedor nota = GerarNotaFornecedor(pasta, 3, 1520, 0);
    const QString arquivo = GravarArquivoTeste(pasta.filePath("nota.xml"), nota.xml);
    TNotaEntradaXml tela;
    tela.ArquivoOpcoes = pasta.filePath("opcoes.ini");
    tela.CbEmpresa->setCurrentText("LOJA");
    tela.EdNomeXml->setText(arquivo);

    const auto sair = [](TGradeLancamento& g) { g.BtSairClick(); };
    // First item: left, taken back ("SIM"), then distributed whole in the first cell.
    dialogos.whenOpened<TGradeLancamento>(sair);
    mensagens->answer("SIM");
    dialogos.whenOpened<TGradeLancamento>([](TGradeLancamento& g) {
        g.DbgGradeSelecao->selectRow(0);
        // The item's grid opens on its (empty) distribution: "Incluir" lists the cells.
        g.BtIncluirItenGrade->click();
        g.DbgGradeSelecao->selectRow(0);
        g.DbgGradeSelecaoDblClick(); // the cell takes the whole quantity
        g.EfetivaTransferencia();
    });
    mensagens->answer("SIM"); // the distribution's "deseja concluir"
    // Third item: left, and not taken back.
    dialogos.whenOpened<TGradeLancamento>(sair);
    mensagens->answer("NAO");
    tela.BtSiga->click();

    EXPECT_EQ(dialogos.windowsRun, (QStringList{"TGradeLancamento", "TGradeLancamento", "TGradeLancamento"}));
    EXPECT_TRUE(mensagens->saw("ANA, a grade não foi distribuída definida para este item! Deseja voltar e "
                               "completar as informações da grade?"));
    EXPECT_TRUE(mensagens->saw("ANA, foi registrado no log o seu comprometimento de completar o lançamento, "
                               "editando o item para completar os dados da grade !!! Tecle (Enter)"));
    EXPECT_TRUE(mensagens->saw("ANA, Arquivo XML incluido no movimento de estoque/Compra com o número [CP-"));
    const QString compra = value("select numero from venda");
    // The first item's quantity went to its grid's cell, under its item row; the third has none.
    EXPECT_EQ(
        value("select group_concat(concat(m.tipo,':',d.codigo)) from grademovimento m join vendadet d on "
              "d.recno=m.id_vendadet"),
        "2:9000");
    EXPECT_EQ(count("select count(*) from grademovimento where numero=" + ColocarAspas(compra)), 1);
    EXPECT_EQ(count("select count(*) from " + log +
                    " where operacao='Captura XML' and detalhe like '%Código: 9002%' and detalhe like '%" +
                    nota.chave + "%' and detalhe like '%" + compra + "%'"),
              1);
    EXPECT_EQ(tela.result(), int(QDialog::Accepted));
}

// The company, the file and the key light up light yellow while they hold the focus, and go
// back to white when it leaves.
TEST_F(CompraXmlTest, CamposDaEntradaAcendemComOFoco)
{
    TNotaEntradaXml tela;
    for (QWidget* campo :
         std::initializer_list<QWidget*>{tela.CbEmpresa, tela.EdNomeXml, tela.EdtChaveDeAcesso}) {
        const auto [dentro, fora] = CoresDoFoco(campo);
        EXPECT_EQ(dentro, QColor(255, 255, 128)) << campo->objectName().toStdString();
        EXPECT_EQ(fora, QColor(Qt::white)) << campo->objectName().toStdString();
    }
}

// A key typed in groups, in any case, with the letters of a supplier's alphanumeric CNPJ is the key
// the portal is asked for, and the file the entry then reads is named after it.
TEST_F(CompraXmlTest, ChaveDigitadaComAsLetrasDeUmCnpjAlfanumerico)
{
    const QString chave = "35250312ABC34501DE35550010000018701100130903";
    QString digitada;
    for (qsizetype i = 0; i < chave.size(); i += 4)
        digitada += chave.mid(i, 4).toLower() + " ";
    TNotaEntradaXml tela;
    tela.ArquivoOpcoes = pasta.filePath("opcoes.ini");
    tela.CbEmpresa->setCurrentText("LOJA");
    tela.BtOnLine->click();
    tela.EdtChaveDeAcesso->setText(digitada);
    tela.RbDowMetodoMontado->setChecked(true);
    dialogos.whenOpened<TFSCConsultaNFe>([](TFSCConsultaNFe& portal) { portal.BtSaida->click(); });
    tela.BtCapturarXmlCertificado->click();
    EXPECT_EQ(tela.EdNomeXml->text(), QDir(TNotaEntradaXml::PastaXmlCompra()).filePath(chave + ".XML"));
    EXPECT_EQ(count("select count(*) from venda"), 0);
}

// The table of every supplier's code relations opens with the entry out of the way, and the entry
// comes back as it was once the table is left.
TEST_F(CompraXmlTest, RelacaoDeCodigosAbreComAEntradaMinimizada)
{
    TNotaEntradaXml tela;
    tela.show();
    QStringList editores;
    dialogos.whenOpened<TTabelasAdmin>([&](TTabelasAdmin& editor) {
        editores << editor.windowTitle();
        EXPECT_TRUE(tela.isMinimized());
        editor.close();
    });
    tela.BtEditar->click();
    ASSERT_EQ(editores.size(), 1);
    EXPECT_TRUE(editores[0].contains("Relação de Produtos - Associação entre códigos"))
        << editores[0].toStdString();
    EXPECT_FALSE(tela.isMinimized());
}

// The purchase-capture button of the documents screen opens the entry with no calling form: the
// screen underneath keeps its window as it was while the entry is open.
TEST_F(CompraXmlTest, CapturaDoMovimentoAbreAEntradaSemMinimizarATelaDeBaixo)
{
    QWidget documentos;
    documentos.show();
    QApplication::setActiveWindow(&documentos);
    ASSERT_EQ(QApplication::activeWindow(), &documentos);
    RegistrarJanelasCapturaNFe();
    bool abriu = false;
    dialogos.whenOpened<TNotaEntradaXml>([&](TNotaEntradaXml& entrada) {
        abriu = true;
        EXPECT_FALSE(documentos.isMinimized());
        entrada.BtSaida->click();
    });
    AbrirJanela("TNotaEntradaXml", "Compra pelo XML do fornecedor");
    RegistrarJanela("TNotaEntradaXml", {});
    RegistrarJanela("TFrmGerarXml", {});
    EXPECT_TRUE(abriu);
    EXPECT_FALSE(documentos.isMinimized());
}
