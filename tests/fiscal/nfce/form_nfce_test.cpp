// The NFC-e form over the private server and the authority stand-in: opened on a sale or a
// service order with its caller minimised meanwhile, the refused loads, the note sent from its
// button (and issued offline when SEFAZ is out of reach), the settings file and its proxy, the
// command line, the unattended mode, the pages of references and transport, the documents
// screen's entry.
#include "acoes_nfce_fixture.h"

#include "core/config/settings.h"
#include "core/services/janelas_registradas.h"
#include "core/services/mensagem.h"
#include "core/services/notas_fiscais_registradas.h"
#include "core/session/variaveis_estado.h"
#include "fiscal/dfe/ini_file.h"
#include "fiscal/dfe/issuing/config_fiscal.h"
#include "fiscal/nfce/issuing/config_form_nfce.h"
#include "fiscal/nfce/issuing/danfe_nfce.h"
#include "fiscal/nfce/issuing/totais_nfce.h"
#include "fiscal/nfce/ui/form_nfce.h"
#include "fiscal/nfce/ui/lista_nfce.h"
#include "platform/ui/progress_service.h"
#include "platform/widgets/application.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "support/fila_captura.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <optional>
#include <stdexcept>

namespace {

const char* ChaveNFe = "29261211222333000181550010000000421000012343";

class FormNfceTest : public AcoesNfceTest
{
protected:
    void SetUp() override
    {
        AcoesNfceTest::SetUp();
        if (IsSkipped())
            return;
        tabelas({"dadosnfa0", "nfeconhecimento", "transpor", "vendedor"});
        for (const char* t : {"dadosnfa0", "nfeconhecimento", "transpor"})
            db->exec(QString("delete from ") + t);
        db->exec("insert into dadosnfa0 (recno,TransQtde,Frete) values (1,'0','0')");
        db->exec("insert into cliente (fantasia,nome,cpf,uf) values ('JOAO','Joao da "
                 "Silva','111.444.777-35','SP')");
        EstadoVariaveis().ListaDireitos << "nfceemitir"
                                        << "nfceconfigurar";
        // The company as the form sets the component up from it: the stand-in's client certificate,
        // its CSC, the schemas in the program folder.
        EXPECT_EQ(GravarCertificadoBanco(idLoja, certs().clientePfx, certs().senha), "");
        db->exec("update empresa set NfceToken='1',NfceCSC='0123456789ABCDEF0123456789ABCDEF'");
        QDir().mkpath(PastaSistema + "/schemas");
        QFile::link(QDir(PastaSchemasInstalados()).filePath("nfe-PL_010_V1.30"),
                    PastaSistema + "/schemas/ve400");
        // The software house's responsible technician of the state, as the maker's file gives it.
        QDir().mkpath(PastaSistema + "/schemas/idcsrt");
        QFile csrt(PastaSistema + "/schemas/idcsrt/listaestados.ini");
        EXPECT_TRUE(csrt.open(QIODevice::WriteOnly));
        csrt.write("[SP]\nidcsrt=7\ncsrt=G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO\nusarhashmod65=1\n");
        csrt.close();
        auto dialogosRelatorio = std::make_unique<PreviasNfce>();
        previasForm = dialogosRelatorio.get();
        report::InstallReportDialogs(std::move(dialogosRelatorio));
    }
    void TearDown() override
    {
        report::InstallReportDialogs(nullptr);
        // What the form set on the shared component from the company goes with the case.
        auto& conf = ComponenteNFCe().Configuracoes();
        conf.RespTec().IdCSRT = 0;
        conf.RespTec().CSRT.clear();
        conf.WebServices().setProxyHost({});
        conf.WebServices().setProxyPort({});
        conf.WebServices().setProxyUser({});
        conf.WebServices().setProxyPass({});
        AcoesNfceTest::TearDown();
    }
    // The form the documents screen opens, on the sale `numero` (inserted first).
    std::unique_ptr<TNotaFiscalEletronicaConsumidor> formNaVenda(const QString& numero = Venda1)
    {
        venda(numero);
        auto form = std::make_unique<TNotaFiscalEletronicaConsumidor>();
        form->Montar = montarExemplo;
        EXPECT_TRUE(form->MostrarNotaFiscal(&chamador, "LOJA", numero, "JOAO", "codigo", false))
            << (mensagens->shown.empty() ? std::string() : mensagens->last().text.toStdString());
        return form;
    }
    // The form shown on its data pages, at the referenced documents, with the coupon kind chosen.
    static void mostrarCuponsReferenciados(TNotaFiscalEletronicaConsumidor& form)
    {
        form.show();
        form.Paginas->setCurrentWidget(form.PnGeral);
        for (QWidget* w = form.PgDados1; w && w != &form; w = w->parentWidget())
            if (form.Page->indexOf(w) >= 0)
                form.Page->setCurrentWidget(w);
        form.PgDados1->setCurrentWidget(form.NotaReferenciadas);
        form.CbTipoReferencia->setCurrentIndex(2);
    }
    QString arquivoIni() const { return ArquivoConfiguracaoNFCe(); }
    // The company, its products and the settings as a shop issuing NFC-e has them: the address
    // and phone, the city and country codes, the general settings' default codes and the
    // products' tax situation, which the documents screen's entry checks before the form opens.
    void empresaCompleta()
    {
        tabelas({"cidade", "pais", "configgeral"});
        for (const char* t : {"cidade", "pais", "configgeral"})
            db->exec(QString("delete from ") + t);
        db->exec("update empresa set Endereco='Rua Augusta',Numero='10',Bairro='Centro',Cidade='Sao Paulo',"
                 "Cep='01305-000',Telefone='1133334444'");
        db->exec("insert into cidade (cidade,cidadecodigo) values ('Sao Paulo','3550308')");
        db->exec("insert into pais (pais,codigo) values ('BRASIL','01058')");
        db->exec("insert into configgeral (caixacfopnfcecab,cstipi,cstpis,cstcofins) values "
                 "('5102','99','01','01')");
        db->exec("update estoque set tributaria='0102' where empresa='LOJA'");
    }
    QWidget chamador;
    PreviasNfce* previasForm = nullptr;
};

} // namespace

TEST_F(FormNfceTest, AbreNaVendaComChamadorMinimizadoEDevolveAoFechar)
{
    chamador.setObjectName("TEstoqueSaida");
    chamador.show();
    // The machine's consumer-note printer is named on the form's receipt for its jobs only.
    Settings().set("ImpressoraNotaConsumidor", "BOBINA");
    auto form = formNaVenda();
    ASSERT_NE(ComponenteNFCe().DANFE(), nullptr);
    EXPECT_EQ(ComponenteNFCe().DANFE()->Impressora, "BOBINA");
    EXPECT_TRUE(chamador.windowState() & Qt::WindowMinimized);
    EXPECT_EQ(form->EdtArquivo->text(), "venda");
    EXPECT_EQ(form->EdtNumeroDocumento->text(), Venda1);
    EXPECT_EQ(form->EdtEmpresa->text(), "LOJA");
    EXPECT_EQ(form->EdtClienteRazaoSocial->text(), "Joao da Silva");
    EXPECT_EQ(form->edtEmitUF->text(), "SP");
    EXPECT_TRUE(form->btnCriarEnviar->isEnabled());
    form->show();
    form->close();
    EXPECT_FALSE(chamador.windowState() & Qt::WindowMinimized);
    EXPECT_EQ(ComponenteNFCe().DANFE()->Impressora, "");
    Settings().set("ImpressoraNotaConsumidor", QString());
}

// The list's filter starts from the loaded document: the caller's company, and no state, so a
// filter applied at once lists every note of that company, pending ones too.
TEST_F(FormNfceTest, FiltroDaListaComecaNaEmpresaDoDocumento)
{
    db->exec("insert into danfe (empresa,numero,notafiscal,cliente,autorizacao,tiponfcnfe) values "
             "('LOJA','VN-7','00000007','JOAO','Pendente Autorização','NFC'),"
             "('LOJA','VN-8','00000008','JOAO','Autorizado','NFC'),"
             "('OUTRA','VN-9','00000009','JOAO','Autorizado','NFC')");
    auto form = formNaVenda();
    ListaNFCe& lista = *form->PnEscolherNota;
    EXPECT_EQ(lista.NotaFiscalEmpresa->text(), "LOJA");
    EXPECT_EQ(lista.NotaFiscalStatus->text(), "");
    lista.FiltroSiga->click();
    QStringList numeros;
    for (int l = 0; l < lista.DbgNFE->model()->rowCount(); ++l)
        numeros << lista.DbgNFE->model()->index(l, 0).data().toString();
    numeros.sort();
    EXPECT_EQ(numeros, (QStringList{"VN-7", "VN-8"}));
}

TEST_F(FormNfceTest, AbreNaOrdemDeServico)
{
    db->exec("insert into os (empresa,numero,cliente,modelo,serie,maquina) values "
             "('LOJA','OS-00000007/a0','JOAO','65','1','a0')");
    db->exec(
        "insert into osdet (empresa,numero,codigo,qtde,tipo) values ('LOJA','OS-00000007/a0','3001',2,'')");
    TNotaFiscalEletronicaConsumidor form;
    ASSERT_TRUE(form.MostrarNotaFiscal(&chamador, "LOJA", "OS-00000007/a0", "JOAO", "codigo", false));
    EXPECT_EQ(form.EdtArquivo->text(), "os");
    EXPECT_EQ(form.EdtNumeroDocumento->text(), "OS-00000007/a0");
    // The items' quantity reached the transport page.
    EXPECT_EQ(form.DbQuantidade->text().toDouble(), 2);
    // The list's row of another document reloads the form on it, the form not minimised.
    venda();
    ASSERT_TRUE(form.RecarregarDocumentoSelecionado("LOJA", Venda1, "JOAO"));
    EXPECT_EQ(form.EdtArquivo->text(), "venda");
    EXPECT_FALSE(form.windowState() & Qt::WindowMinimized);
    EXPECT_FALSE(form.RecarregarDocumentoSelecionado("LOJA", "", "JOAO"));
}

// A list row whose movement is gone (a cancelled note whose sale was undone) reloads nothing:
// the one-note buttons act on it with the form left open on its document, its caller minimised.
TEST_F(FormNfceTest, LinhaSemMovimentoNaoFechaOFormulario)
{
    chamador.show();
    auto form = formNaVenda();
    form->show();
    db->exec("insert into danfe (empresa,numero,notafiscal,cliente,autorizacao,tiponfcnfe) values "
             "('LOJA','VN-00000009/a0','00000009','JOAO','Cancelada','NFC')");
    const QString recno = value("select recno from danfe where numero='VN-00000009/a0'");
    ListaNFCe& lista = *form->PnEscolherNota;
    for (QToolButton* botao : {lista.btnConsultar, lista.btnCancNF, lista.btnInutilizar}) {
        SCOPED_TRACE(botao->objectName().toStdString());
        lista.AbrirUltimas();
        ASSERT_TRUE(lista.Localizar(recno));
        botao->click();
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(chamador.windowState() & Qt::WindowMinimized);
        EXPECT_EQ(form->EdtNumeroDocumento->text(), Venda1);
        for (QFrame* painel : {lista.PnCancelamento, lista.PnInutiliza})
            painel->hide();
    }
    form->close();
    EXPECT_FALSE(chamador.windowState() & Qt::WindowMinimized);
}

// A load the rules refuse tells why, gives the caller back at once and leaves nothing to send.
TEST_F(FormNfceTest, CargaRecusadaDevolveOChamador)
{
    struct Caso
    {
        const char* ajuste; // the sale made unfit
        const char* mensagem;
    } casos[] = {
        {"update venda set modelo='55'", "somente será possível gerar notas de modelo 65"},
        {"update venda set serie=''", "foi encontrado problemas com a configuração"},
    };
    db->exec("update empresa set serienotafiscal=''");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ajuste);
        db->exec("delete from venda");
        db->exec("delete from vendadet");
        db->exec("delete from recpag");
        venda();
        db->exec(c.ajuste);
        chamador.show();
        TNotaFiscalEletronicaConsumidor form;
        EXPECT_FALSE(form.MostrarNotaFiscal(&chamador, "LOJA", Venda1, "JOAO", "codigo", false));
        EXPECT_TRUE(mensagens->saw(QString::fromUtf8(c.mensagem)));
        EXPECT_FALSE(chamador.windowState() & Qt::WindowMinimized);
        mensagens->shown.clear();
    }
}

TEST_F(FormNfceTest, GeraEEnviaPeloBotaoEMostraARespostaIndentada)
{
    ScopedScriptedProgress progresso;
    auto form = formNaVenda();
    form->btnCriarEnviar->click();
    // The send's steps showed the progress window, closed once the component was idle again.
    EXPECT_TRUE(progresso->saw("Gerando NFCe..."));
    EXPECT_TRUE(progresso->saw("Enviando dados sefaz. (2) "));
    ASSERT_FALSE(progresso->reports.empty());
    EXPECT_EQ(progresso->reports.back().title, "fechar");
    for (const auto& m : mensagens->shown)
        ADD_FAILURE() << m.text.toStdString();
    EXPECT_EQ(danfe("autorizacao"), "Autorizado");
    EXPECT_EQ(form->EdtNumeroNF->text(), "000501");
    EXPECT_TRUE(form->WBResposta->toPlainText().contains("\n  <"))
        << form->WBResposta->toPlainText().toStdString();
    EXPECT_EQ(form->Status2->text(), "Autorizado");
    EXPECT_EQ(ComponenteNFCe().Configuracoes().RespTec().IdCSRT, 7);
    // The preview button shows only with its box, and builds without recording anything.
    EXPECT_TRUE(form->btnVisualizarNfe->isHidden());
}

// On a machine that issues the note at the end of every sale, in an edition whose cash desk does,
// the receipt prints straight away on the machine's consumer-note printer and the form goes by
// itself once its note is issued; anywhere else the receipt is shown first and the form stays
// open on the answer.
TEST_F(FormNfceTest, FormularioFechaSozinhoNaMaquinaQueEmiteNoFimDaVenda)
{
    FilaCaptura fila;
    if (!FilaCaptura::disponivel())
        GTEST_SKIP() << "no private print scheduler outside tools/test";
    ASSERT_TRUE(fila.criar("nfce_form_" + db->name()));
    Settings().set("ImpressoraNotaConsumidor", fila.nome);
    ScopedScriptedProgress progresso;
    const QString edicao = EstadoVariaveis().SistemaAtivo;
    const QStringList locais = EstadoVariaveis().ListaConfigLocal;
    const struct
    {
        const char* nome;
        const char* numero;
        const char* edicao;
        bool fimDaVenda;
        bool fecha;
    } casos[] = {
        {"pharmacy, issuing at the end of the sale", "VN-00000001/a0", "Zefra", true, true},
        {"pharmacy, not issuing at the end of the sale", "VN-00000002/a0", "Zefra", false, false},
        {"another edition", "VN-00000003/a0", "Gourmet", true, false},
    };
    for (const auto& c : casos) {
        EstadoVariaveis().SistemaAtivo = c.edicao;
        EstadoVariaveis().ListaConfigLocal = locais;
        if (c.fimDaVenda)
            EstadoVariaveis().ListaConfigLocal << "emitirnfcefinalvenda";
        auto form = formNaVenda(c.numero);
        form->show();
        const size_t previas = previasForm->previas.size();
        form->btnCriarEnviar->click();
        EXPECT_EQ(danfe("autorizacao", c.numero), "Autorizado") << c.nome;
        EXPECT_EQ(previasForm->previas.size() - previas, c.fecha ? 0u : 1u) << c.nome;
        if (c.fecha) {
            EXPECT_FALSE(fila.trabalho().isEmpty()) << c.nome;
        }
        EXPECT_EQ(form->isVisible(), !c.fecha) << c.nome;
        // The receipt keeps its own choice for the form's other prints.
        ASSERT_NE(ComponenteNFCe().DANFE(), nullptr);
        EXPECT_TRUE(ComponenteNFCe().DANFE()->MostraPreview) << c.nome;
        form->close();
    }
    EstadoVariaveis().SistemaAtivo = edicao;
    EstadoVariaveis().ListaConfigLocal = locais;
    Settings().set("ImpressoraNotaConsumidor", QString());
}

// The stock screen opens the form for its notes and the receipt is shown first there, also on a
// machine that issues the note at the end of every sale, where any other caller's prints at once.
TEST_F(FormNfceTest, ReciboDaTelaDeEstoqueMostradoAntesDeImprimir)
{
    FilaCaptura fila;
    if (!FilaCaptura::disponivel())
        GTEST_SKIP() << "no private print scheduler outside tools/test";
    ASSERT_TRUE(fila.criar("nfce_estoque_" + db->name()));
    Settings().set("ImpressoraNotaConsumidor", fila.nome);
    ScopedScriptedProgress progresso;
    const QString edicao = EstadoVariaveis().SistemaAtivo;
    const QStringList locais = EstadoVariaveis().ListaConfigLocal;
    EstadoVariaveis().SistemaAtivo = "Zefra";
    EstadoVariaveis().ListaConfigLocal << "emitirnfcefinalvenda";
    chamador.setObjectName("TEstoqueSaida");
    chamador.show();
    auto form = formNaVenda();
    form->show();
    const size_t previas = previasForm->previas.size();
    form->btnCriarEnviar->click();
    EXPECT_EQ(danfe("autorizacao", Venda1), "Autorizado");
    EXPECT_EQ(previasForm->previas.size() - previas, 1u);
    ASSERT_NE(ComponenteNFCe().DANFE(), nullptr);
    EXPECT_TRUE(ComponenteNFCe().DANFE()->MostraPreview);
    form->close();
    EstadoVariaveis().SistemaAtivo = edicao;
    EstadoVariaveis().ListaConfigLocal = locais;
    Settings().set("ImpressoraNotaConsumidor", QString());
}

// The note built by the form's own building: the progress window names the items' step and is
// closed when the send ends, whatever stopped it. Without anyone allowed to download the XML the
// building stops before the items with its message, and the form opens the page where they are
// typed; nothing is sent.
TEST_F(FormNfceTest, ConstrucaoDoFormularioMostraOPassoEAbreOsAutorizadosQuandoFaltam)
{
    auto form = formNaVenda();
    form->Montar = nullptr;
    {
        ScopedScriptedProgress progresso;
        form->LboxCpjCnpjAutXml->clear();
        form->Paginas->setCurrentIndex(0);
        form->btnCriarEnviar->click();
        EXPECT_TRUE(mensagens->saw(
            "Deve ser identificado por CPF uma entidade que poderá realizar o download do XML!"));
        EXPECT_FALSE(progresso->saw("Adicionando itens da nota..."));
        EXPECT_EQ(form->Paginas->currentWidget(), form->PnGeral);
        EXPECT_EQ(form->Page->currentWidget(), form->PgDados);
        EXPECT_EQ(form->PgDados1->currentWidget(), form->TbCpfCnpjAutXML);
        EXPECT_TRUE(danfe("autorizacao").isEmpty());
    }
    mensagens->shown.clear();
    ScopedScriptedProgress progresso;
    form->LboxCpjCnpjAutXml->addItem("52998224725");
    form->btnCriarEnviar->click();
    EXPECT_FALSE(mensagens->saw("download do XML"));
    EXPECT_TRUE(progresso->saw("Adicionando itens da nota..."));
    // This sale's items carry no tax situation: the items' step stops the note, and the window
    // it showed is closed.
    EXPECT_TRUE(mensagens->saw("ele está sem o código tributário! Operação abortada!"));
    ASSERT_FALSE(progresso->reports.empty());
    EXPECT_EQ(progresso->reports.back().title, "fechar");
}

// What the clerk corrects on the recipient's page goes into the note built: the address, the
// state registration, and the city's code found again for a city or state changed there (kept as
// loaded otherwise).
TEST_F(FormNfceTest, DestinatarioCorrigidoNaPaginaVaiParaANota)
{
    tabelas({"cidade"});
    db->exec("delete from cidade");
    db->exec("insert into cidade (cidade,cidadecodigo) values ('Campinas','3509502'),('Campinas','3100000')");
    auto form = formNaVenda();
    const int codigoCarregado = form->Documento().Partes.CodigoCidadeDestinatario;
    std::optional<ContextoNFCe> montado;
    form->Montar = [&](DocumentoNFCe& d, nfe::TNFe&, bool) {
        montado = d.Partes;
        return false;
    };
    const struct
    {
        QLineEdit* edit;
        const char* texto;
        QString ContextoNFCe::*campo;
    } casos[] = {
        {form->EdtClienteEndereco, "Rua Nova", &ContextoNFCe::EnderecoDestinatario},
        {form->EdtClienteNumero, "77", &ContextoNFCe::NumeroDestinatario},
        {form->EdtClienteBairro, "Cambui", &ContextoNFCe::BairroDestinatario},
        {form->EdtClienteCep, "13025-000", &ContextoNFCe::CepDestinatario},
        {form->EdtClienteInscricao, "ISENTO", &ContextoNFCe::IeDestinatario},
    };
    for (const auto& c : casos)
        c.edit->setText(QString::fromUtf8(c.texto));
    form->btnCriarEnviar->click();
    ASSERT_TRUE(montado);
    for (const auto& c : casos)
        EXPECT_EQ((*montado).*c.campo, QString::fromUtf8(c.texto)) << c.edit->objectName().toStdString();
    EXPECT_EQ(montado->CodigoCidadeDestinatario, codigoCarregado);

    form->EdtClienteCidade->setText("Campinas");
    form->EdtClienteUf->setText("SP");
    montado.reset();
    form->btnCriarEnviar->click();
    ASSERT_TRUE(montado);
    EXPECT_EQ(montado->CidadeDestinatario, "Campinas");
    EXPECT_EQ(montado->UfDestinatario, "SP");
    EXPECT_EQ(montado->CodigoCidadeDestinatario, 3509502);
    EXPECT_TRUE(danfe("autorizacao").isEmpty());
}

// SEFAZ out of reach, the page's "Contingência automática" checked: the note is issued offline
// without asking, printed twice by the form's receipt, and the settings page shows the
// contingency begun. Unchecked: the user is told, nothing is numbered, recorded nor printed and
// the emission form stays normal.
TEST_F(FormNfceTest, SemSefazEmiteOfflineSoComContingenciaAutomatica)
{
    for (const bool automatica : {true, false}) {
        SCOPED_TRACE(automatica ? "automatic contingency" : "no automatic contingency");
        for (const char* t : {"danfe", "venda", "vendadet", "recpag"})
            db->exec(QString("delete from ") + t);
        db->exec("update configfiscal set nfceformaemissao=0,nfcemotivocontingencia=null,"
                 "nfcedatahoracontingencia=null");
        previasForm->previas.clear();
        mensagens->shown.clear();
        auto form = formNaVenda();
        form->CkContingenciaAuto->setChecked(automatica);
        form->btnSalvarConfig2->click();
        ASSERT_EQ(form->Configuracao().ContingenciaAuto, automatica);
        autoridadeParada();
        form->btnCriarEnviar->click();
        autoridadeDeVolta();
        if (automatica) {
            EXPECT_EQ(danfe("autorizacao"), DanfeOffline);
            EXPECT_EQ(previasForm->previas.size(), 2u);
            EXPECT_EQ(form->EdtMotivoContingencia->text(), "Sem acesso a internet");
            EXPECT_FALSE(form->EdtDataHoraContingencia->text().isEmpty());
        } else {
            EXPECT_TRUE(
                mensagens->saw(", a contingência automática está desmarcada, a nota não foi enviada!"));
            EXPECT_FALSE(mensagens->saw("entrarei em contingência"));
            EXPECT_EQ(value("select count(*) from danfe"), "0");
            EXPECT_TRUE(previasForm->previas.empty());
            EXPECT_EQ(value("select nfceformaemissao from configfiscal"), "0");
            EXPECT_EQ(value("select coalesce(nf,'') from venda where numero='" + Venda1 + "'"), "")
                << "no number drawn";
        }
    }
}

// The settings pages written and read back: the proxy password encrypted in a file private to
// the shop's user, an older file's clear password still read, keys of others kept, the proxy
// given to the component, the layout always 4.00.
TEST_F(FormNfceTest, ConfiguracaoIdaEVoltaComSenhaCifradaEArquivoPrivado)
{
    {
        QFile f(arquivoIni());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Proxy]\nPass=velha\n[LOJA]\nversaoschemas=3.10\nChaveDaNFe=mantida\n");
    }
    EXPECT_EQ(LerConfiguracaoFormNFCe("LOJA").ProxySenha, "velha");
    {
        TNotaFiscalEletronicaConsumidor form;
        form.EdtEmpresa->setText("LOJA");
        form.ConfigurarComponentes();
        EXPECT_EQ(form.CbSchemas->currentText(), "4.00");
        EXPECT_EQ(form.edtProxySenha->text(), "velha");
        form.edtProxyHost->setText("127.0.0.1");
        form.edtProxyPorta->setText("3128");
        form.edtProxyUser->setText("loja");
        form.edtProxySenha->setText("s3gr'edo");
        form.EdtCasasDecimaisQTDE->setText("3");
        form.CkGerarPrevia->setChecked(true);
        form.btnSalvarConfig2->click();
    }
    QFile f(arquivoIni());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(f.readAll());
    EXPECT_FALSE(texto.contains("s3gr'edo"));
    EXPECT_TRUE(texto.contains("Pass=enc:")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("ChaveDaNFe=mantida"));
    EXPECT_EQ(f.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                                 QFileDevice::WriteOther),
              QFileDevice::Permissions());

    TNotaFiscalEletronicaConsumidor form;
    form.EdtEmpresa->setText("LOJA");
    form.ConfigurarComponentes();
    EXPECT_EQ(form.edtProxySenha->text(), "s3gr'edo");
    EXPECT_EQ(form.EdtCasasDecimaisQTDE->text(), "3");
    EXPECT_FALSE(form.btnVisualizarNfe->isHidden());
    const auto& ws = ComponenteNFCe().Configuracoes().WebServices();
    EXPECT_EQ(ws.ProxyHost(), "127.0.0.1");
    EXPECT_EQ(ws.ProxyPort(), "3128");
    EXPECT_EQ(ws.ProxyUser(), "loja");
    EXPECT_EQ(ws.ProxyPass(), "s3gr'edo");
}

// The company's setting to sum up the invoice, held by the hidden box of the "Danfe" page, reaches
// the closing of the note the form builds, with the observation typed on the form; it was loaded
// and saved, and never read.
TEST_F(FormNfceTest, FaturaDaConfiguracaoChegaAoFechamento)
{
    for (const bool informar : {true, false}) {
        {
            QFile f(arquivoIni());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QByteArray("[LOJA]\ninformarnumeroduplicata=") + (informar ? "1" : "0") + "\n");
        }
        TNotaFiscalEletronicaConsumidor form;
        form.EdtEmpresa->setText("LOJA");
        form.ConfigurarComponentes();
        EXPECT_EQ(form.CkInforDuplicata->isChecked(), informar);
        form.MemoObservacao->setPlainText("Volte sempre");
        const FormularioFechamentoNFCe fechamento = form.FechamentoDaTela();
        EXPECT_EQ(fechamento.InformarFatura, informar);
        EXPECT_EQ(fechamento.Observacao, "Volte sempre");
    }
}

TEST(CasasDecimaisNfce, ComoAPaginaMostra)
{
    const struct
    {
        const char* qtde;
        int casasQtde;
        const char* venda;
        int casasVenda;
    } casos[] = {{"-1", 0, "1", 2}, {"", 0, "", 2}, {"3", 3, "4", 4}};
    for (const auto& c : casos) {
        EXPECT_EQ(CasasQtdeNFCe(c.qtde), c.casasQtde) << c.qtde;
        EXPECT_EQ(CasasVendaNFCe(c.venda), c.casasVenda) << c.venda;
    }
}

// The settings pages (certificate, web service, proxy, receipt) change how every NFC-e of the shop
// is sent: like "Configurar", they open with its right only; the document's pages stay open.
TEST_F(FormNfceTest, PaginasDeConfiguracaoSoComODireito)
{
    struct Caso
    {
        bool direito;
    } casos[] = {{true}, {false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.direito);
        EstadoVariaveis().ListaDireitos.removeAll("nfceconfigurar");
        if (c.direito)
            EstadoVariaveis().ListaDireitos << "nfceconfigurar";
        TNotaFiscalEletronicaConsumidor form;
        EXPECT_EQ(form.BtnConfigurar->isEnabled(), c.direito);
        EXPECT_EQ(form.Page->isTabEnabled(form.Page->indexOf(form.TabSheet5)), c.direito);
        for (QPushButton* b : {form.btnSalvarConfig1, form.btnSalvarConfig2, form.BtnSalvarConfig4,
                               form.btnCertificado, form.BtDownload})
            EXPECT_EQ(b->isEnabled(), c.direito) << b->objectName().toStdString();
        EXPECT_TRUE(form.Page->isTabEnabled(form.Page->indexOf(form.PgDados)));
        EXPECT_TRUE(form.Page->isTabEnabled(form.Page->indexOf(form.TabSheet4)));
    }
}

// Saving while the emission form is another contingency puts it back to normal and writes nothing.
TEST_F(FormNfceTest, SalvarForaDeNormalOuOfflineVoltaAoNormal)
{
    TNotaFiscalEletronicaConsumidor form;
    form.EdtEmpresa->setText("LOJA");
    form.ConfigurarComponentes();
    ComponenteNFCe().Configuracoes().Geral().FormaEmissao = teSVCAN;
    form.btnSalvarConfig1->click();
    EXPECT_TRUE(mensagens->saw("NORMAL ou OFF-Line"));
    EXPECT_EQ(value("select nfceformaemissao from configfiscal"), "0");
    EXPECT_FALSE(QFile::exists(arquivoIni()));
}

TEST_F(FormNfceTest, LinhaDeComandoVendaECancela)
{
    vendaAutorizada();
    const auto argumentos = [](const char* modo) {
        return QStringList{"zefra", "",  "LOJA", Venda1, "5102",    "JOAO",   "0", "0",
                           "0",     "0", "0",    "0",    "ESTOQUE", "codigo", "",  modo};
    };
    {
        TNotaFiscalEletronicaConsumidor form(nullptr, argumentos("VENDA"));
        form.show();
        EXPECT_EQ(form.EdtNumeroDocumento->text(), Venda1);
        EXPECT_FALSE(form.PnEscolherNota->PnCancelamento->isVisible());
        form.close();
    }
    {
        TNotaFiscalEletronicaConsumidor form(nullptr, argumentos("CANCELA"));
        form.show();
        EXPECT_EQ(form.EdtNumeroDocumento->text(), Venda1);
        // The list's cancellation panel on the document's note.
        EXPECT_TRUE(form.PnEscolherNota->PnCancelamento->isVisible());
        EXPECT_EQ(form.PnEscolherNota->LbCancelamento->text(), "Cencelamento - Motivo");
        // Leaving the panel of the command line closes the form.
        form.PnEscolherNota->CancelamentoSaida->click();
        EXPECT_FALSE(form.isVisible());
    }
    {
        TNotaFiscalEletronicaConsumidor form(nullptr, argumentos(""));
        form.show();
        EXPECT_TRUE(form.EdtNumeroDocumento->text().isEmpty());
        form.close();
    }
}

// A sale of the command line that cannot be issued still leaves the form on its list with the
// company's issuer and certificate set up, for the list's own buttons.
TEST_F(FormNfceTest, LinhaDeComandoComVendaRecusadaConfiguraOsComponentes)
{
    venda();
    db->exec("update venda set modelo='55'");
    const QStringList argumentos{"zefra", "",  "LOJA", Venda1, "5102",    "JOAO",   "0", "0",
                                 "0",     "0", "0",    "0",    "ESTOQUE", "codigo", "",  "VENDA"};
    TNotaFiscalEletronicaConsumidor form(nullptr, argumentos);
    form.show();
    EXPECT_TRUE(mensagens->saw(QString::fromUtf8("somente será possível gerar notas de modelo 65")));
    ASSERT_TRUE(form.isVisible());
    EXPECT_FALSE(form.btnCriarEnviar->isEnabled());
    EXPECT_EQ(form.edtEmitCNPJ->text(), value("select cnpj from empresa where descricao='LOJA'"));
    EXPECT_FALSE(form.edtEmitCNPJ->text().isEmpty());
    EXPECT_TRUE(form.LbDadosCertificado->text().startsWith(QString::fromUtf8("Razão Social: ")))
        << form.LbDadosCertificado->text().toStdString();
    form.close();
}

// Unattended, with an expired certificate and SEFAZ out of reach: nothing is shown, the files go
// to nfe/autotemp; the program's messages come back when the form goes.
TEST_F(FormNfceTest, OrientadaNaoMostraNada)
{
    ASSERT_EQ(GravarCertificadoBanco(idLoja, certs().expiradoPfx, certs().senha), "");
    venda();
    {
        auto form = FormNFCeOrientado("LOJA");
        EXPECT_TRUE(form->Orientada());
        EXPECT_TRUE(ComponenteNFCe().Configuracoes().Arquivos().PathNFe.endsWith("nfe/autotemp/"));
        EXPECT_TRUE(QDir(PastaSistema + "/nfe/autotemp").exists());
        // An error no handler caught goes to the form's display, which drops it unattended.
        try {
            throw std::runtime_error("falha do serviço");
        } catch (const std::exception&) {
            Application::reportCurrentException("envio");
        }
        EXPECT_EQ(mensagens->count(), 0);
    }
    MostrarMensagem("de volta", "Atenção", "OK");
    EXPECT_EQ(mensagens->count(), 1);
}

// Unattended, the form prints nothing of a note SEFAZ authorised (nobody is at the counter for it),
// but a note it issues offline leaves its two receipts on the machine's consumer-note printer,
// straight to the printer: no preview waits for someone to close it.
TEST_F(FormNfceTest, OrientadaImprimeSoAsDuasViasDaNotaOffline)
{
    FilaCaptura fila;
    if (!FilaCaptura::disponivel())
        GTEST_SKIP() << "no private print scheduler outside tools/test";
    ASSERT_TRUE(fila.criar("nfce_orientada_" + db->name()));
    Settings().set("ImpressoraNotaConsumidor", fila.nome);
    // Every job the scheduler took for the queue, printed or still waiting.
    const auto trabalhosNaFila = [&] {
        QProcess lpstat;
        lpstat.start("lpstat", {"-h", qEnvironmentVariable("CUPS_SERVER"), "-W", "all", "-o", fila.nome});
        lpstat.waitForFinished(10000);
        return int(QString::fromUtf8(lpstat.readAllStandardOutput()).count(fila.nome + "-"));
    };
    const struct
    {
        const char* nome;
        const char* numero;
        bool sefazFora;
        const char* situacao;
        int trabalhos;
    } casos[] = {
        {"authorised", "VN-00000001/a0", false, "Autorizado", 0},
        {"offline", "VN-00000002/a0", true, "NFCEOFFLINE", 2},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        db->exec("update configfiscal set nfceformaemissao=0,nfcemotivocontingencia=null,"
                 "nfcedatahoracontingencia=null");
        venda(c.numero);
        previasForm->previas.clear();
        mensagens->shown.clear();
        const int antes = trabalhosNaFila();
        {
            auto form = FormNFCeOrientado("LOJA");
            form->Montar = montarExemplo;
            ASSERT_TRUE(form->MostrarNotaFiscal(nullptr, "LOJA", c.numero, "JOAO", "codigo", false));
            if (c.sefazFora)
                autoridadeParada();
            form->btnCriarEnviar->click();
            autoridadeDeVolta();
            EXPECT_FALSE(form->isVisible());
            // The receipt keeps its own choice for the form's other prints.
            ASSERT_NE(ComponenteNFCe().DANFE(), nullptr);
            EXPECT_TRUE(ComponenteNFCe().DANFE()->MostraPreview);
        }
        EXPECT_EQ(danfe("autorizacao", c.numero), c.situacao);
        EXPECT_EQ(mensagens->count(), 0);
        EXPECT_TRUE(previasForm->previas.empty());
        EXPECT_EQ(trabalhosNaFila() - antes, c.trabalhos);
        if (c.trabalhos > 0) {
            EXPECT_FALSE(fila.trabalho().isEmpty());
        }
    }
    Settings().set("ImpressoraNotaConsumidor", QString());
}

// A note SEFAZ denies while the form runs unattended: the denial is recorded and the paid sale
// stays as it is (its receivables, its number), never undone by a question nobody answers.
TEST_F(FormNfceTest, OrientadaNotaDenegadaNaoDesfazAVenda)
{
    venda();
    autoridade.Roteirizar({{"enviNFe", QJsonObject{{"rejeitar", 301}}}});
    mensagens->shown.clear();
    {
        auto form = FormNFCeOrientado("LOJA");
        form->Montar = montarExemplo;
        ASSERT_TRUE(form->MostrarNotaFiscal(nullptr, "LOJA", Venda1, "JOAO", "codigo", false));
        form->btnCriarEnviar->click();
    }
    autoridade.Roteirizar({});
    EXPECT_EQ(danfe("autorizacao"), DanfeDenegada);
    EXPECT_EQ(mensagens->count(), 0);
    EXPECT_EQ(raizesRecebidas().count("envEvento"), 0);
    EXPECT_EQ(value("select concat(count(*),'|',min(tipo)) from venda"), "1|1");
    EXPECT_EQ(value("select numero from venda"), Venda1);
    EXPECT_EQ(count("select count(*) from recpag where documento like '" + Venda1 + "%'"), 1);
}

TEST_F(FormNfceTest, EscNaoFechaOFormulario)
{
    auto form = formNaVenda();
    form->show();
    form->Paginas->setCurrentWidget(form->PnGeral);
    form->Page->setCurrentWidget(form->PgDados);
    form->PgDados1->setCurrentWidget(form->NotaReferenciadas);
    form->SpeedButton2->click();
    ASSERT_TRUE(form->PnReferencias->isVisible());
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_FALSE(form->PnReferencias->isVisible());
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible());
    form->close();
}

// The documents screen's "NFC-e" reaches the form registered under its class name, on the document,
// its items' taxes refreshed from the registry and the company and document checked first.
TEST_F(FormNfceTest, BotaoNFCeDoDocumentoAbreOFormularioNoDocumento)
{
    empresaCompleta();
    venda();
    db->exec("update vendadet set sittrib='0500' where codigo='3001'");
    RegistrarJanelasNFCe({});
    QString aberto;
    dialogos.whenOpened<TNotaFiscalEletronicaConsumidor>([&](TNotaFiscalEletronicaConsumidor& f) {
        aberto = f.EdtNumeroDocumento->text();
        f.close();
    });
    PedidoNotaFiscal p;
    p.formulario = &chamador;
    p.empresa = "LOJA";
    p.numero = Venda1;
    p.cliente = "JOAO";
    p.ordem = "codigo";
    bool mostrada = false;
    EXPECT_TRUE(AbrirNotaFiscal("TNotaFiscalEletronicaConsumidor", p, mostrada));
    EXPECT_TRUE(mostrada) << (mensagens->shown.empty() ? std::string()
                                                       : mensagens->last().text.toStdString());
    EXPECT_EQ(aberto, Venda1);
    EXPECT_EQ(value("select sittrib from vendadet where numero='" + Venda1 + "' and codigo='3001'"), "0102");

    // A company without its phone: the problem is told and no form opens.
    db->exec("update empresa set Telefone=''");
    aberto.clear();
    EXPECT_TRUE(AbrirNotaFiscal("TNotaFiscalEletronicaConsumidor", p, mostrada));
    EXPECT_FALSE(mostrada);
    EXPECT_TRUE(aberto.isEmpty());
    ASSERT_FALSE(mensagens->shown.empty());
    EXPECT_EQ(mensagens->last().title, "Dados Incorretos!");
    EXPECT_TRUE(mensagens->last().text.contains(
        "O campo FAX(telefone) não está preenchido na tabela de empresa[LOJA]"));

    LimparNotasFiscaisRegistradas();
    LimparJanelasRegistradas();
}

TEST_F(FormNfceTest, PaginasDeReferenciasETransporte)
{
    auto form = formNaVenda();
    form->CbTipoReferencia->setCurrentIndex(0);
    for (int vez = 0; vez < 2; ++vez) {
        form->SpeedButton2->click();
        form->CbRefTipoConhecimento->setCurrentText("NF-e");
        form->EdtRefChaveAcesso->setText(ChaveNFe);
        form->SpeedButton3->click();
    }
    EXPECT_EQ(count("select count(*) from nfeconhecimento where numero='" + Venda1 + "'"), 1);
    EXPECT_TRUE(mensagens->saw("Este registro já foi inserido!"));
    EXPECT_EQ(form->DBGrid1->rowCount(), 1);

    // The search beside the key lists the last NFC-e and leaves the panel.
    db->exec("insert into danfe (empresa,numero,tiponfcnfe,notafiscal,autorizacao) values "
             "('LOJA','VN-7','NFC','00000007','Autorizado'),('LOJA','VN-8','NFE','00000008','Autorizado')");
    form->SpeedButton2->click();
    form->CbRefTipoConhecimento->setCurrentText("NF-e");
    form->ImgPesqChave->click();
    EXPECT_EQ(form->Paginas->currentWidget(), form->PnEscolherNota);
    EXPECT_TRUE(form->PnReferencias->isHidden());
    ASSERT_EQ(form->PnEscolherNota->DbgNFE->model()->rowCount(), 1);
    EXPECT_EQ(form->PnEscolherNota->DbgNFE->model()->index(0, 1).data().toString(), "00000007");

    // A paper note's series and number take their formats when left.
    form->Edtref01serie->setText("1");
    form->Edtref01serieExit(form->Edtref01serie);
    EXPECT_EQ(form->Edtref01serie->text(), "001");

    // The carrier chosen fills the page; the page's texts go back as typed.
    db->exec("insert into transpor (nome,placa,endereco,municipio,uf,cnpj) values "
             "('RODO','abc1234','Rua A','Salvador','BA','11.222.333/0001-81')");
    form->CarregarTransporte();
    form->DbgTransportadora->setCurrentText("RODO");
    form->DbgTransportadoraCloseUp();
    EXPECT_EQ(form->DbPlaca->text(), "ABC1234");
    form->DbMarca->setText("D'Ávila");
    form->DbEspecie->setText("Caixa");
    form->btnSalvarConfig3->click();
    EXPECT_EQ(value("select concat_ws('|',TransNome,Placa,TransMarca,TransEspecie) from dadosnfa0"),
              "RODO|ABC1234|D'Ávila|Caixa");
    form->BtLimparDados->click();
    EXPECT_EQ(value("select concat_ws('|',TransNome,Placa,TransEspecie) from dadosnfa0"), "||");
    // "Limpar" keeps the weights the page shows, also when typed and not saved yet.
    form->DbPesoBruto->setText("7.5");
    form->DbPesoLiquido->setText("7");
    form->BtLimparDados->click();
    EXPECT_EQ(value("select concat_ws('|',TransPesoBruto,TransPesoLiquido) from dadosnfa0"), "7.5|7");
    EXPECT_EQ(form->DbPesoBruto->text(), "7.5");
}

// The list's service status: the service's message told, the general panel's "Mensagens" page on top
// and the answer on the answer pages.
TEST_F(FormNfceTest, StatusDoServicoTrazAPaginaDeMensagens)
{
    auto form = formNaVenda();
    form->show();
    form->Page->setCurrentIndex(0);
    ASSERT_NE(form->Page->currentWidget(), form->PgMensagens);
    form->Paginas->setCurrentWidget(form->PnEscolherNota);
    mensagens->shown.clear();
    QTest::mouseClick(form->PnEscolherNota->btnStatusServ, Qt::LeftButton);
    EXPECT_EQ(mensagens->count(), 1);
    EXPECT_EQ(form->Page->currentWidget(), form->PgMensagens);
    EXPECT_TRUE(form->MemoResp->toPlainText().contains("<cStat>107</cStat>"));
}

// The answer of every web-service call the form makes stays on disk as temp.xml: in the program
// folder for the user, under nfe/autotemp for the unattended form (and not in the user's).
TEST_F(FormNfceTest, UltimaRespostaFicaEmTempXml)
{
    const QString daTela = PastaSistema + "/temp.xml";
    const QString orientada = PastaSistema + "/nfe/autotemp/temp.xml";
    const auto lido = [](const QString& caminho) {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    {
        auto form = formNaVenda();
        QFile::remove(daTela);
        form->PnEscolherNota->btnStatusServ->click();
        EXPECT_TRUE(lido(daTela).contains("<cStat>107</cStat>")) << lido(daTela).toStdString();
        EXPECT_EQ(lido(daTela), form->MemoResp->toPlainText());
    }
    QFile::remove(daTela);
    QFile::remove(orientada);
    auto form = FormNFCeOrientado("LOJA");
    form->PnEscolherNota->btnStatusServ->click();
    EXPECT_TRUE(lido(orientada).contains("<cStat>107</cStat>")) << lido(orientada).toStdString();
    EXPECT_FALSE(QFile::exists(daTela));
}

// The unattended form's consultation and repair of its note work in nfe/autotemp: the XML files
// deleted first are those there (the user's in nfe stay), SEFAZ's reply is kept as temp.xml there
// and the user's temp.xml is not written; nothing is told.
TEST_F(FormNfceTest, OrientadaConsultaEReparaEmAutotemp)
{
    vendaAutorizada();
    const QString daTela = PastaSistema + "/temp.xml";
    const QString orientada = PastaSistema + "/nfe/autotemp/temp.xml";
    const QString doUsuario = PastaSistema + "/nfe/do_usuario.xml";
    const QString antiga = PastaSistema + "/nfe/autotemp/antiga.xml";
    const auto lido = [](const QString& caminho) {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    const auto gravar = [](const QString& caminho) {
        QDir().mkpath(QFileInfo(caminho).path());
        QFile f(caminho);
        return f.open(QIODevice::WriteOnly) && f.write("<x/>") > 0;
    };
    auto form = FormNFCeOrientado("LOJA");
    form->Montar = montarExemplo;
    ASSERT_TRUE(form->MostrarNotaFiscal(nullptr, "LOJA", Venda1, "JOAO", "codigo", false));
    const struct
    {
        const char* nome;
        QToolButton* ListaNFCe::*botao;
    } casos[] = {
        {"consultation", &ListaNFCe::btnConsultar},
        {"repair", &ListaNFCe::btnReparar},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        db->exec("update danfe set autorizacao='Pendente Autorização'");
        QFile::remove(daTela);
        QFile::remove(orientada);
        ASSERT_TRUE(gravar(doUsuario));
        ASSERT_TRUE(gravar(antiga));
        mensagens->shown.clear();
        form->PnEscolherNota->AbrirDocumento("LOJA", Venda1);
        (form->PnEscolherNota->*c.botao)->click();
        EXPECT_EQ(danfe("autorizacao"), "Autorizado");
        EXPECT_TRUE(lido(orientada).contains("retConsSitNFe")) << lido(orientada).toStdString();
        EXPECT_FALSE(QFile::exists(daTela));
        EXPECT_TRUE(QFile::exists(doUsuario));
        EXPECT_FALSE(QFile::exists(antiga));
        EXPECT_EQ(mensagens->count(), 0);
    }
}

// A reference typed wrong is corrected in its cell of the grid, as the clerk types it, and the row
// takes it; the movement's own number beside it is not typed over (it ties the reference to its
// sale) and the row's recno stays out of sight.
TEST_F(FormNfceTest, ReferenciaCorrigidaNaGradeComoDigitada)
{
    auto form = formNaVenda();
    form->show();
    form->CbTipoReferencia->setCurrentIndex(0);
    form->SpeedButton2->click();
    form->CbRefTipoConhecimento->setCurrentText("Nota Fiscal");
    form->Edtref01Numero->setText("000000123");
    form->Edtref01UF->setText("SP");
    form->SpeedButton3->click();
    QTableWidget* grade = form->DBGrid1;
    ASSERT_EQ(grade->rowCount(), 1);
    EXPECT_TRUE(grade->isColumnHidden(0));
    int uf = -1, numero = -1;
    for (int c = 0; c < grade->columnCount(); ++c) {
        const QString titulo = grade->horizontalHeaderItem(c)->text();
        if (titulo == "UF")
            uf = c;
        else if (titulo == "Número")
            numero = c;
    }
    ASSERT_GE(uf, 0);
    ASSERT_GE(numero, 0);
    form->PgDados1->setCurrentWidget(form->NotaReferenciadas);
    form->activateWindow();
    grade->setFocus();
    grade->setCurrentCell(0, uf);
    QTest::keyClick(grade, Qt::Key_F2);
    auto* editor = grade->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "BA");
    QTest::keyClick(editor, Qt::Key_Return);
    // The grid commits the cell it was typed in on its next turn of the event loop.
    QCoreApplication::processEvents();
    EXPECT_EQ(value("select uf from nfeconhecimento where numero='" + Venda1 + "'"), "BA");
    EXPECT_EQ(grade->item(0, uf)->text(), "BA");

    EXPECT_FALSE(grade->item(0, numero)->flags() & Qt::ItemIsEditable);
    grade->item(0, numero)->setText("VN-OUTRA");
    EXPECT_EQ(count("select count(*) from nfeconhecimento where numero='" + Venda1 + "'"), 1);
}

// The coupon panel: the model chosen with the keyboard takes the clerk on to the cash register's
// number (typed by hand) or to the period's start.
TEST_F(FormNfceTest, ModeloDoCupomLevaAoCampoSeguinte)
{
    auto form = formNaVenda();
    mostrarCuponsReferenciados(*form);
    QTest::mouseClick(form->SpeedButton2, Qt::LeftButton);
    ASSERT_TRUE(form->PnReferenciasCupom->isVisible());
    struct Caso
    {
        int tipo;
        QLineEdit* seguinte;
    } casos[] = {{1, form->EdtNumEcf}, {0, form->DocumentoInicio}};
    for (const Caso& c : casos) {
        form->CbTipoIncCupom->setCurrentIndex(c.tipo);
        EXPECT_EQ(form->CbModeloCupom->currentText(), "2C");
        QTest::keyClick(form->CbModeloCupom, Qt::Key_Down);
        EXPECT_EQ(form->CbModeloCupom->currentText(), "2D");
        EXPECT_EQ(form->focusWidget(), c.seguinte) << c.tipo;
    }
}

// The coupon period offered runs from the first of the month to today as the database server
// knows it, not as this workstation's clock has it.
TEST_F(FormNfceTest, PeriodoDosCuponsPelaDataDoServidor)
{
    auto form = formNaVenda();
    mostrarCuponsReferenciados(*form);
    DataServidor = QDate(2031, 3, 17);
    QTest::mouseClick(form->SpeedButton2, Qt::LeftButton);
    ASSERT_TRUE(form->PnReferenciasCupom->isVisible());
    EXPECT_EQ(form->DocumentoInicio->text(), "01/03/2031");
    EXPECT_EQ(form->DocumentoFim->text(), "17/03/2031");
}

// The certificate's end is near or far by the database server's clock, not by this workstation's:
// ten days or less before it the form warns, twenty days before it says nothing.
TEST_F(FormNfceTest, VencimentoDoCertificadoPeloRelogioDoServidor)
{
    QDateTime vence;
    {
        auto form = formNaVenda();
        vence = ComponenteNFCe().SSL().GetCertDataVenc();
    }
    ASSERT_TRUE(vence.isValid());
    ASSERT_GT(vence, QDateTime::currentDateTime().addDays(10)) << "the test certificate is near its end";
    EXPECT_FALSE(mensagens->saw("Verifique o vencimento do certificado selecionado!"));
    const struct
    {
        int diasAntes;
        bool avisa;
    } casos[] = {{5, true}, {20, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.diasAntes);
        mensagens->shown.clear();
        DataHoraServidorValor = vence.addDays(-c.diasAntes);
        TNotaFiscalEletronicaConsumidor form;
        form.Montar = montarExemplo;
        EXPECT_TRUE(form.MostrarNotaFiscal(&chamador, "LOJA", Venda1, "JOAO", "codigo", false));
        EXPECT_EQ(mensagens->saw("Verifique o vencimento do certificado selecionado!"), c.avisa);
    }
}

// The transport page is this machine's one row: the form opened without a document (from the
// menu) shows it before a "Salvar" writes the page back, and a table left without its row gets
// one when the form is made, so what the page saves is kept.
TEST_F(FormNfceTest, SalvarSemDocumentoGuardaOTransporteDaMaquina)
{
    db->exec("update dadosnfa0 set TransNome='RODO',Placa='ABC1234',TransPesoBruto='12.5',Frete='1'");
    {
        TNotaFiscalEletronicaConsumidor form;
        form.EdtEmpresa->setText("LOJA");
        form.show();
        EXPECT_EQ(form.DbgTransportadora->currentText(), "RODO");
        form.btnSalvarConfig1->click();
        form.close();
    }
    EXPECT_EQ(value("select concat_ws('|',TransNome,Placa,TransPesoBruto,Frete) from dadosnfa0"),
              "RODO|ABC1234|12.5|1");

    db->exec("delete from dadosnfa0");
    {
        TNotaFiscalEletronicaConsumidor form;
        EXPECT_EQ(count("select count(*) from dadosnfa0"), 1);
        form.EdtEmpresa->setText("LOJA");
        form.show();
        form.DbMarca->setText("ACME");
        form.btnSalvarConfig3->click();
        form.close();
    }
    // A second form finds the row and adds none.
    TNotaFiscalEletronicaConsumidor outro;
    EXPECT_EQ(count("select count(*) from dadosnfa0"), 1);
    EXPECT_EQ(value("select TransMarca from dadosnfa0"), "ACME");
}

// The volumes' count on the transport page is typed only when the network option
// "nfqtdetransporte" is on, from the moment the page shows the document (not only after
// "Configurar"); otherwise it stays the count computed from the items.
TEST_F(FormNfceTest, QuantidadeDoTransporteEditavelSoComAOpcao)
{
    tabelas({"cfblob"});
    for (const bool opcao : {false, true}) {
        SCOPED_TRACE(opcao ? "option on" : "option off");
        db->exec("delete from cfblob where nome='nfqtdetransporte'");
        db->exec(QString("insert into cfblob (nome,status) values ('nfqtdetransporte','%1')")
                     .arg(opcao ? "T" : "F"));
        db->exec("delete from venda");
        db->exec("delete from vendadet");
        db->exec("delete from recpag");
        auto form = formNaVenda();
        EXPECT_EQ(form->DbQuantidade->isReadOnly(), !opcao);
    }
    db->exec("delete from cfblob where nome='nfqtdetransporte'");
}

// Choosing the carrier fills its identity and address on the page and keeps what the clerk has
// already typed in the volumes' edits, which go to the row with it.
TEST_F(FormNfceTest, TransportadoraEscolhidaGuardaOQueFoiDigitado)
{
    auto form = formNaVenda();
    db->exec("insert into transpor (nome,placa,endereco,municipio,uf,cnpj) values "
             "('RODO','abc1234','Rua A','Salvador','BA','11.222.333/0001-81')");
    form->CarregarTransporte();
    form->DbEspecie->setText("Caixa");
    form->DbMarca->setText("ACME");
    form->DbPesoBruto->setText("9.5");
    form->DbgTransportadora->setCurrentText("RODO");
    form->DbgTransportadoraCloseUp();
    EXPECT_EQ(form->DbPlaca->text(), "ABC1234");
    EXPECT_EQ(form->DbMunicipio->text(), "Salvador");
    EXPECT_EQ(form->DbEspecie->text(), "Caixa");
    EXPECT_EQ(form->DbMarca->text(), "ACME");
    EXPECT_EQ(form->DbPesoBruto->text(), "9.5");
    EXPECT_EQ(
        value("select concat_ws('|',TransNome,Placa,TransEspecie,TransMarca,TransPesoBruto) from dadosnfa0"),
        "RODO|ABC1234|Caixa|ACME|9.5");
}

TEST_F(FormNfceTest, AutorizadosADescarregarOXml)
{
    TNotaFiscalEletronicaConsumidor form;
    const struct
    {
        const char* digitado;
        const char* recusa; // empty: added
    } casos[] = {
        {"11.222.333/0001-81", ""},      {"11.222.333/0001-82", "Dígito Verificador do CNPJ Incorreto"},
        {"529.982.247-25", ""},          {"529.982.247-26", "CPF Incorreto"},
        {"1234", "somente CNPJ ou CPF"},
    };
    for (const auto& c : casos) {
        mensagens->shown.clear();
        form.EdtCnpjCpfAutXML->setText(c.digitado);
        form.BtnIncluirAutXmlClick();
        if (*c.recusa)
            EXPECT_TRUE(mensagens->saw(QString::fromUtf8(c.recusa))) << c.digitado;
        else
            EXPECT_EQ(mensagens->count(), 0) << c.digitado;
    }
    EXPECT_EQ(form.LboxCpjCnpjAutXml->count(), 2);
    EXPECT_EQ(form.LboxCpjCnpjAutXml->item(0)->text(), "11222333000181");
    while (form.LboxCpjCnpjAutXml->count() < 10)
        form.LboxCpjCnpjAutXml->addItem("52998224725");
    form.EdtCnpjCpfAutXML->setText("11.222.333/0001-81");
    form.BtnIncluirAutXmlClick();
    EXPECT_TRUE(mensagens->saw("número máximo de 10 registros!"));
    EXPECT_EQ(form.LboxCpjCnpjAutXml->count(), 10);
}

// An entry from abroad shows the import tab with the items the declaration names (returned items
// left out); a sale hides it and lists nothing.
TEST_F(FormNfceTest, EntradaDoExteriorListaOsItensDaDeclaracao)
{
    const QString entrada = "CP-00000009/a0";
    venda(entrada);
    db->exec("update vendadet set codigofornecedor=concat('FAB-',codigo),descricao=concat('Item ',codigo),"
             "vldesconto=1234.5 where numero='" +
             entrada + "'");
    db->exec("insert into vendadet (empresa,numero,codigo,descricao,qtde,tipo) values ('LOJA','" + entrada +
             "','3009','Devolvido',1,'R')");
    TNotaFiscalEletronicaConsumidor form;
    form.Montar = montarExemplo;
    ASSERT_TRUE(form.MostrarNotaFiscal(&chamador, "LOJA", entrada, "JOAO", "codigo", false));
    EXPECT_TRUE(form.PgDados1->isTabVisible(form.PgDados1->indexOf(form.TbImportacao)));
    ASSERT_EQ(form.DbGridImport->columnCount(), 3);
    EXPECT_EQ(form.DbGridImport->horizontalHeaderItem(0)->text(), "Cod.Fab.");
    EXPECT_EQ(form.DbGridImport->horizontalHeaderItem(2)->text(), "Vl.Desc.");
    EXPECT_EQ(form.DbGridImport->columnWidth(1), 350);
    ASSERT_EQ(form.DbGridImport->rowCount(), 2);
    EXPECT_EQ(form.DbGridImport->item(0, 0)->text(), "FAB-3001");
    EXPECT_EQ(form.DbGridImport->item(1, 1)->text(), "Item 3002");
    EXPECT_EQ(form.DbGridImport->item(0, 2)->text(), "1.234,50");

    auto naVenda = formNaVenda();
    EXPECT_FALSE(naVenda->PgDados1->isTabVisible(naVenda->PgDados1->indexOf(naVenda->TbImportacao)));
    EXPECT_EQ(naVenda->DbGridImport->rowCount(), 0);
}
